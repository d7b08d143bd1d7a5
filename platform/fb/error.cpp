#include "error.h"

#include <algorithm>

namespace fb {

Error::Error(std::vector<std::intptr_t> codes, int sqlCode, QString message, QString exceptionName,
             QString exceptionMessage)
    : std::runtime_error(message.toStdString()), m_codes(std::move(codes)), m_sqlCode(sqlCode),
      m_message(std::move(message)), m_exceptionName(std::move(exceptionName)),
      m_exceptionMessage(std::move(exceptionMessage))
{
}

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

RowChangedError::RowChangedError(const QString &dataSet)
    : Error(QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały zapisane.")),
      m_dataSet(dataSet)
{
}

bool Error::hasCode(std::intptr_t code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

QString errorText(const std::exception &e)
{
    if (const auto *fe = dynamic_cast<const Error *>(&e))
        return fe->message();
    return QString::fromUtf8(e.what());
}

bool connectionLost(const std::exception &e)
{
    const auto *fe = dynamic_cast<const Error *>(&e);
    if (!fe)
        return false;
    for (const std::intptr_t code : {codes::network_error, codes::net_read_err, codes::net_write_err,
                                     codes::lost_db_connection, codes::conn_lost, codes::att_shutdown})
        if (fe->hasCode(code))
            return true;
    return false;
}

namespace {
ConnectionLossObserver &lossObserver()
{
    static ConnectionLossObserver observer;
    return observer;
}
} // namespace

ConnectionLossObserver setConnectionLossObserver(ConnectionLossObserver observer)
{
    ConnectionLossObserver previous = std::move(lossObserver());
    lossObserver() = std::move(observer);
    return previous;
}

namespace detail {
void notifyConnectionLoss(const Error &e)
{
    if (lossObserver() && connectionLost(e)) {
        const ConnectionLossObserver o = lossObserver();
        o(e);
    }
}
} // namespace detail

} // namespace fb
