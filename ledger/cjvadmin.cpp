/*
 * Reads the booking method once, at construction, and answers on each call whether a period is
 * open. Neither lets a standard exception out: the method falls back to 0 and the period counts as
 * closed.
 */
#include "cjvadmin.h"

#include <fb/sql.h>

CJVAdmin::CJVAdmin(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr) : m_owner(owner), m_db(db), m_tr(tr)
{
    try {
        fb::Sql s(m_db, m_tr);
        s.setSql(QStringLiteral("SELECT SPOSOB_KSIEGOWANIA FROM JV_PARAMETRY WHERE ID = 0"));
        s.execQuery();
        // A missing row or a null leaves the member's default of 0.
        if (s.open() && !s.eof() && !s.field(0).isNull())
            iSposobKsiegowania = s.field(0).asInteger();
        s.close();
    } catch (const std::exception &) {
        iSposobKsiegowania = 0;
    }
}

bool CJVAdmin::bMiesiacOtwarty(int iOkres, bool bBezNiezaksiegowanych)
{
    try {
        fb::Sql s(m_db, m_tr);
        s.setSql(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"));
        s.params()[0].setValue(iOkres);
        s.execQuery();
        // A null flag counts as not open, just like a missing row.
        const bool bOtwarty = s.open() && !s.eof() && !s.field(0).isNull() && s.field(0).asInteger() == 0;
        s.close();
        if (!bOtwarty || !bBezNiezaksiegowanych)
            return bOtwarty;
        fb::Sql n(m_db, m_tr);
        n.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ZAKSIEGOWANY = 0"));
        n.execQuery();
        // COUNT gives one row even for an empty table, so the field is read without an end check.
        const bool bBrak = n.field(0).asInteger() == 0;
        n.close();
        return bBrak;
    } catch (const std::exception &) {
        return false;
    }
}
