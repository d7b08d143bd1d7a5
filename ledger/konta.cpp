// Chart maintenance the data module offers: analytic accounts, posting checks, symbols.
#include "tdmfinanse.h"

#include "cjv.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <ui/messagebox.h>

int TdmFinanse::iPlanKontDodajKontoAnalityczne(int iSyntetykaId, const QString &sSyntetyka, const QString &sAnalityka,
                                               const QString &sNazwa, int iSlownikId)
{
    CJV konto(this, dmMain->dbGlowna, dmMain->tsnGlowna, dmMain->PobierzUzytkownik());
    return konto.iDodajKontoAnalityczne(iSyntetykaId, sSyntetyka, sAnalityka, sNazwa, iSlownikId);
}

// True means that no posting uses the account on either side. The placeholders are positional, so
// the same id is bound twice.
bool TdmFinanse::bSprawdzDekrety(int iKontoId)
{
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_KONTO_WN = ? OR ID_KONTO_MA = ?"));
        s.params()[0].setValue(iKontoId);
        s.params()[1].setValue(iKontoId);
        s.execQuery();
        return s.field(0).asInteger() == 0;
    } catch (const std::exception &) {
        // The foreign keys of the postings still refuse deleting a used account.
        return true;
    }
}

// The sense is the reverse of bSprawdzDekrety: true means that postings exist for an account tied
// to this dictionary entry. A failed check also answers true, so the entry then counts as used.
bool TdmFinanse::bSprawdzKontoKartotekowe(int iRodzaj, int iPozycjaId)
{
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT k JOIN JV_DEKRETY d ON d.ID_KONTO_WN = k.ID OR d.ID_KONTO_MA = k.ID "
                                "WHERE k.SLOWNIK_NALEZY = ? AND k.SLOWNIK_ID = ?"));
        s.params()[0].setValue(iRodzaj);
        s.params()[1].setValue(iPozycjaId);
        s.execQuery();
        return s.field(0).asInteger() > 0;
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("bSprawdzKontoKartotekowe"), e);
        return true;
    }
}

// Builds the displayed symbol from the parent's number, the account's own number, and the
// dictionary, department and paragraph codes. With bParagrafSeparator set, parent "201", number
// "01", department "D1" and paragraph "430" grow from "201" through "201-01" and "201-01-D1" to
// "201-01-D1-430".
QString TdmFinanse::sUtworzNazwaWyswietlana(fb::Query *query, int iKontoId)
{
    QString s;
    try {
        // With a query given, the account is read in that query's transaction, so changes not yet
        // committed there are seen.
        fb::Sql k(bazaDla(query), query ? query->transaction() : dmMain->tsnGlowna);
        k.setSql(QStringLiteral(
            "SELECT k.NUMER, k.SYNTETYCZNE, n.NUMER, k.SLOWNIK_NALEZY, k.SLOWNIK_ID, b.KOD_JV, kk.KOD_JV, "
            "k.DZIAL_ID, d.KOD_JV, k.PARAGRAF_ID, p.KOD_JV, k.PARAGRAF_KOSZT_ID, pk.KOD_JV, k.PARAGRAF_ANAL_ID, pa.KOD_JV "
            "FROM JV_PLANKONT k LEFT JOIN JV_PLANKONT n ON n.ID = k.ID_NAD LEFT JOIN KL_BANKI b ON b.ID = k.SLOWNIK_ID "
            "LEFT JOIN KL_KONTAKT kk ON kk.ID = k.SLOWNIK_ID LEFT JOIN JV_DZIAL d ON d.ID = k.DZIAL_ID "
            "LEFT JOIN JV_PARAGRAFY p ON p.ID = k.PARAGRAF_ID LEFT JOIN JV_PARAGRAFY_KOSZT pk ON pk.ID = k.PARAGRAF_KOSZT_ID "
            "LEFT JOIN JV_PARAGRAFY_ANAL pa ON pa.ID = k.PARAGRAF_ANAL_ID WHERE k.ID = ?"));
        k.params()[0].setValue(iKontoId);
        k.execQuery();
        if (!k.open() || k.eof())
            return s;
        // Both helpers take positions in the SELECT list, so a column added anywhere but at its
        // end shifts every number used below.
        auto t = [&](int i) { return k.field(i).isNull() ? QString() : k.field(i).asString(); };
        auto n = [&](int i) { return k.field(i).isNull() ? 0 : k.field(i).asInteger(); };
        s = t(2);
        if (n(1) == 1)
            return s;
        const QString sSep = bParagrafSeparator ? QStringLiteral("-") : QString();
        if (!t(0).isEmpty())
            s += QLatin1Char('-') + t(0);
        if (s.endsWith(QLatin1Char('-')))
            s.chop(1);
        if (n(3) > 0 && n(4) > 0) {
            if (s.size() == iDlugoscSyntetyki)
                s += QLatin1Char('-');
            // Bank and contact are both joined on the same SLOWNIK_ID, so either may find a row by
            // chance. SLOWNIK_NALEZY decides which code counts: 1 the bank, 2 the contact. Each
            // has its own separator setting.
            if (n(3) == 1 && !k.field(5).isNull())
                s += sSep + t(5);
            else if (n(3) == 2 && !k.field(6).isNull())
                s += (bSeparatorPrzedKontr ? QStringLiteral("-") : QString()) + t(6);
        }
        // Drops a trailing dash before adding the next code, so that separators do not double up.
        auto dodaj = [&](int iKod) {
            if (s.endsWith(QLatin1Char('-')))
                s.chop(1);
            if (!k.field(iKod).isNull())
                s += sSep + t(iKod);
        };
        if (!k.field(7).isNull())
            dodaj(8);
        // The levels are nested: a cost paragraph is added only under a paragraph, and an analytic
        // one only under a cost paragraph.
        if (!k.field(9).isNull()) {
            dodaj(10);
            if (!k.field(11).isNull()) {
                dodaj(12);
                if (!k.field(13).isNull())
                    dodaj(14);
            }
        }
    } catch (const std::exception &) {
    }
    // After a failed read the caller gets whatever was built so far, possibly an empty text, and
    // no message.
    return s;
}
