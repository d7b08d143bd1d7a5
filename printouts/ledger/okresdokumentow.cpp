/*
 * Returns the fiscal year straight away for a negative id or a null connection, and otherwise
 * looks the period's name up with a query of its own.
 */
#include "okresdokumentow.h"

#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>

QString sOkresListyDokumentow(fb::Query *polaczenie, int iOkres)
{
    // Read first because the early return and the failed query both give it back.
    const QString rok = dmRep ? dmRep->sRokObrachunkowy() : QString();
    if (iOkres < 0 || !polaczenie)
        return rok;
    try {
        fb::Query q(polaczenie->database(), polaczenie->transaction());
        q.setSql(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"));
        q.params()[0] = iOkres;
        q.open();
        return q.eof() ? QString() : q.fieldByName(QStringLiteral("NAZWA")).asString();
    } catch (const std::exception &) {
        return rok;
    }
}
