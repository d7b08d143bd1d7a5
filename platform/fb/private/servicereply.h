#pragma once
// One answer of the service manager to a query for its next output line.

#include <QStringList>
#include <cstddef>

namespace fb::detail {

struct ServiceReply {
    enum State {
        Ended,    // an empty line and nothing else: the run is over
        More,     // lines came, more may follow
        NotReady, // the run goes on, nothing to read yet
    };
    QStringList lines; // trailing blanks cut, empty lines left out
    State state = Ended;
};

// Reads a reply buffer; throws fb::Error on one it cannot read.
ServiceReply readServiceReply(const unsigned char *buf, std::size_t size);

} // namespace fb::detail
