#pragma once
// Internal: the engine's interfaces and a status object that throws fb::Error.

#include "client.h"
#include "error.h"

#include <firebird/Interface.h>

namespace fb::detail {

// A status wrapper for one call sequence: check() after each call, or use Throw().
class Status {
public:
    Status() : m_status(Client::master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    void check() { if (m_wrapper.isDirty() && (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS)) Client::raise(m_status); m_wrapper.clearException(); }
    bool failed() const { return (const_cast<Firebird::CheckStatusWrapper &>(m_wrapper).getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void clear() { m_wrapper.clearException(); }

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// Builds a parameter block and frees the builder.
class Xpb {
public:
    explicit Xpb(unsigned kind);
    ~Xpb();
    void tag(unsigned char t);
    void integer(unsigned char t, int v);
    void string(unsigned char t, const QByteArray &v);
    std::vector<unsigned char> bytes();

private:
    Status m_st;
    Firebird::IXpbBuilder *m_b;
};

} // namespace fb::detail
