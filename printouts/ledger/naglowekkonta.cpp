/*
 * Puts two bold labels on a header band and fills them once the account is known. The constructor
 * creates the labels, and vUstaw reads the account's row, sets the texts and then places the name
 * by the measured width of the symbol.
 */
#include "naglowekkonta.h"

#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>

NaglowekKonta::NaglowekKonta(report::Band *naglowek, qreal top)
{
    for (report::Label **l : {&m_konto, &m_nazwa}) {
        *l = naglowek->add<report::Label>(QString());
        (*l)->font = report::printFont(11, true);
        (*l)->autoSize = false;
        (*l)->setGeometry(0, top, 300, 14);
    }
    // The stamp moves these under the title.
    m_konto->setObjectName(QStringLiteral("_sysKonto"));
    m_nazwa->setObjectName(QStringLiteral("_sysKontoNazwa"));
    m_konto->caption = QStringLiteral("KONTO ");
}

void NaglowekKonta::vUstaw(fb::Query *polaczenie, int iKonto)
{
    try {
        // A separate query on the same connection and transaction leaves the master query's own
        // SQL and rows alone.
        fb::Query q(polaczenie->database(), polaczenie->transaction());
        q.setSql(QStringLiteral("SELECT NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE ID = ?"));
        q.params()[0] = iKonto;
        q.open();
        if (!q.eof()) {
            sSymbol = q.fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
            sNazwa = q.fieldByName(QStringLiteral("NAZWA")).asString();
        }
    } catch (const std::exception &) {
        sSymbol.clear();
        sNazwa.clear();
    }
    m_konto->caption = QStringLiteral("KONTO ") + sSymbol;
    // The width must follow the new caption, because the name is placed from it: a text 98 wide
    // gives a label of 100 and a name starting 140 from the left.
    m_konto->width = report::textWidth(m_konto->font, m_konto->caption) + 2;
    m_nazwa->caption = sNazwa;
    m_nazwa->left = m_konto->left + m_konto->width + 40;
    m_nazwa->width = 520;
}
