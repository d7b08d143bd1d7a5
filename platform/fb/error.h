#pragma once
// One exception type for every failure reported by the database engine.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace fb {

class Error : public std::runtime_error {
public:
    Error(std::vector<std::intptr_t> codes, int sqlCode, QString message,
          QString exceptionName = {}, QString exceptionMessage = {});
    // A failure of this layer itself (no engine status).
    explicit Error(const QString &message);

    // Engine (gds) codes in the order of the status vector; the first is the main one.
    const std::vector<std::intptr_t> &codes() const { return m_codes; }
    std::intptr_t errorCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(std::intptr_t code) const;
    int sqlCode() const { return m_sqlCode; }
    // The engine's texts, one status item a line, joined with "\n".
    const QString &message() const { return m_message; }
    QStringList lines() const { return m_message.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // For a named database exception (raised by EXCEPTION in a trigger or procedure).
    const QString &exceptionName() const { return m_exceptionName; }
    const QString &exceptionMessage() const { return m_exceptionMessage; }
    bool isUserException() const { return !m_exceptionName.isEmpty(); }

private:
    std::vector<std::intptr_t> m_codes;
    int m_sqlCode = 0;
    QString m_message;
    QString m_exceptionName;
    QString m_exceptionMessage;
};

// A save that found its row changed (or deleted) by someone else since it was read: nothing
// was written. Windows tell the user and show the stored row again.
class RowChangedError : public Error {
public:
    explicit RowChangedError(const QString &dataSet);
    const QString &dataSet() const { return m_dataSet; }

private:
    QString m_dataSet;
};

// The text of any failure: the engine's message lines for an fb::Error, what() otherwise.
QString errorText(const std::exception &e);

// Whether the failure says the connection to the database is gone: the server stopped or
// cannot be reached, the network failed, or the server shut the attachment down.
bool connectionLost(const std::exception &e);
// Runs with every engine failure that says so, just before it is thrown; an empty function
// removes it. Returns the one installed before.
using ConnectionLossObserver = std::function<void(const Error &)>;
ConnectionLossObserver setConnectionLossObserver(ConnectionLossObserver observer);

// Engine codes the suite tests by number (names as the engine's own message list has them).
namespace codes {
constexpr std::intptr_t deadlock = 335544336;
constexpr std::intptr_t io_error = 335544344;
constexpr std::intptr_t lock_conflict = 335544345;
constexpr std::intptr_t not_valid = 335544347;
constexpr std::intptr_t no_dup = 335544349;
constexpr std::intptr_t no_priv = 335544352;
constexpr std::intptr_t foreign_key = 335544466;
constexpr std::intptr_t login = 335544472;
constexpr std::intptr_t except = 335544517;
constexpr std::intptr_t dsql_relation_err = 335544580;
constexpr std::intptr_t unique_key_violation = 335544665;
constexpr std::intptr_t network_error = 335544721;
constexpr std::intptr_t net_read_err = 335544726;
constexpr std::intptr_t net_write_err = 335544727;
constexpr std::intptr_t lost_db_connection = 335544741;
constexpr std::intptr_t conn_lost = 335544648;
constexpr std::intptr_t att_shutdown = 335544856;
constexpr std::intptr_t update_conflict = 335544878;
constexpr std::intptr_t string_truncation = 335544914;
} // namespace codes

} // namespace fb
