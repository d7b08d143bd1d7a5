/*
 * Supplies the libraries' wording for database errors and builds the list's WHERE line, where
 * brackets keep an OR inside the user filter from widening the list's own condition.
 */
#include "corelib/lists/cstanlisty.h"

#include "corelib/cdane.h"

CStanListy::CStanListy()
{
    opisBledu = [](const std::exception &e) { return TdmMain::sOpisBledu(e); };
}

QString CStanListy::sLiniaWarunku(const QString &sWlasny) const
{
    const bool bFiltr = m_filtr.bWlaczony();
    if (!sWlasny.isEmpty())
        return QStringLiteral("WHERE ") + sWlasny + QLatin1Char(' ')
               + (bFiltr ? QStringLiteral("AND (") + m_filtr.sWarunek + QStringLiteral(") ") : QString());
    return m_filtr.sLiniaWarunku();
}
