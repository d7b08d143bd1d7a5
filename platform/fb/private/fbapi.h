#pragma once
// Internal: the engine's interfaces and a status object that throws fb::Error.
#ifndef KELM_FB_INTERNAL
#error "fb/private: the data layer's own headers, for its sources and its tests only"
#endif

#include <fb/client.h>
#include <fb/error.h>

#include <firebird/Interface.h>

namespace fb::detail {

// The client library's entry points, loading it on first use.
Firebird::IMaster *master();
Firebird::IProvider *provider();
Firebird::IUtil *util();
// Throws fb::Error built from the status when it holds an error.
void check(Firebird::IStatus *status);
[[noreturn]] void raise(Firebird::IStatus *status);
// Tells the connection-loss observer of a failure that says the connection is gone.
void notifyConnectionLoss(const Error &e);

// A status wrapper for one call sequence: check() after each call, or use Throw().
class Status {
public:
    Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    void check() { if (m_wrapper.isDirty() && (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS)) raise(m_status); m_wrapper.clearException(); }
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
