// Chart maintenance the data module offers: analytic accounts, posting checks, symbols.
#include "tdmfinanse.h"

#include "cjv.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/messagebox.h>

// Deletions and saves run on the caller's query and in that query's transaction, while the posting
// checks and the CJV that adds analytic accounts use the main session's transaction. Deleting an
// account first asks bSprawdzDekrety, and for a synthetic account it goes through the analytic
// accounts below it one by one. Saving posts the edited row first, then carries the change over to
// related accounts, and commits both together. Commits are retaining, and a failed save puts the
// row back into editing before the exception goes on to the caller.
int TdmFinanse::iPlanKontDodajKontoAnalityczne(int iSyntetykaId, const QString &sSyntetyka, const QString &sAnalityka,
                                               const QString &sNazwa, int iSlownikId)
{
    CJV konto(this, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sesjaMain()->PobierzUzytkownik());
    return konto.iDodajKontoAnalityczne(iSyntetykaId, sSyntetyka, sAnalityka, sNazwa, iSlownikId);
}

// True means the account is free: no posting names it on either side. The sense is the reverse of
// bSprawdzKontoKartotekowe, so the two results can't be swapped.
bool TdmFinanse::bSprawdzDekrety(int iKontoId)
{
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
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

// True means some account tied to this dictionary entry already has postings. A failed query also
// answers true, after showing the error, so the entry counts as used when the answer is unknown.
bool TdmFinanse::bSprawdzKontoKartotekowe(int iRodzaj, int iPozycjaId)
{
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        // A posting between two matching accounts is counted twice by this join, which does no
        // harm because only zero or non-zero is tested.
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

// Builds the symbol from left to right: superior account's number, own number, bank or contact
// code, then department and paragraph codes. An unknown id gives an empty string, and an exception
// gives whatever was assembled before it.
QString TdmFinanse::sUtworzNazwaWyswietlana(fb::Query *query, int iKontoId)
{
    QString s;
    try {
        // Reading in the query's own transaction lets the symbol reflect changes made there but
        // not yet committed; without a query the main session serves.
        fb::Sql k(bazaDla(query), query ? query->transaction() : sesjaMain()->tsnGlowna);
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
        auto t = [&](int i) { return k.field(i).isNull() ? QString() : k.field(i).asString(); };
        auto n = [&](int i) { return k.field(i).isNull() ? 0 : k.field(i).asInteger(); };
        s = t(2);
        // A synthetic account has no further parts, so its symbol ends here.
        if (n(1) == 1)
            return s;
        const QString sSep = bParagrafSeparator ? QStringLiteral("-") : QString();
        if (!t(0).isEmpty())
            s += QLatin1Char('-') + t(0);
        if (s.endsWith(QLatin1Char('-')))
            s.chop(1);
        // SLOWNIK_ID is joined to banks and contacts alike, so both codes may come back filled for
        // the same number; SLOWNIK_NALEZY decides which one counts, 1 for the bank and 2 for the
        // contact.
        if (n(3) > 0 && n(4) > 0) {
            if (s.size() == iDlugoscSyntetyki)
                s += QLatin1Char('-');
            if (n(3) == 1 && !k.field(5).isNull())
                s += sSep + t(5);
            else if (n(3) == 2 && !k.field(6).isNull())
                s += (bSeparatorPrzedKontr ? QStringLiteral("-") : QString()) + t(6);
        }
        // Drops a dash left at the end before adding the next code, so an absent code leaves no
        // gap. From "201-4" with codes D1 and P2 it makes "201-4-D1-P2" when bParagrafSeparator is
        // set and "201-4D1P2" when it is not.
        auto dodaj = [&](int iKod) {
            if (s.endsWith(QLatin1Char('-')))
                s.chop(1);
            if (!k.field(iKod).isNull())
                s += sSep + t(iKod);
        };
        if (!k.field(7).isNull())
            dodaj(8);
        // The levels are nested: a cost paragraph is looked at only under a paragraph, and an
        // analytic paragraph only under a cost paragraph.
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
    return s;
}

// Refuses a blocked or used account silently, with a plain false. It doesn't commit: the delete
// runs in the chart's transaction, and bDeleteAccount decides when it becomes permanent.
bool TdmFinanse::bDeleteSingleAccount(fb::Query *chart, int iKontoId, int iBlokada)
{
    if (iBlokada != 0 || !bSprawdzDekrety(iKontoId))
        return false;
    try {
        fb::Sql s(bazaDla(chart), chart ? chart->transaction() : sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID = ?"));
        s.params()[0].setValue(iKontoId);
        s.execQuery();
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("frmPlanKont->bDeleteSingleAccount(...)  \n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// False doesn't always mean that nothing changed: for a synthetic account some analytic accounts
// may already be deleted and committed. iIdPo is the account to stand on after such a partial
// deletion.
bool TdmFinanse::bDeleteAccount(fb::Query *chart, int iIdPo)
{
    if (!chart || !chart->active() || chart->isEmpty() || !dmMain)
        return false;
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmPlanKont")) < 3) {
        ui::MessageBox::show(nullptr, QStringLiteral("Brak uprawnień"), uprawnieniaMain()->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return false;
    }
    const int iNr = chart->recNo();
    const int iId = chart->fieldByName(QStringLiteral("ID")).asInteger();
    if (ui::MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Czy chcesz usunąć wybrane konto ?? W przypadku kont syntetycznych operacja może potrwać dłużej."),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    // A missing column and a null both read as 0, so such an account is treated as analytic and
    // not blocked.
    auto pole = [&](const char *n) {
        fb::Field *f = chart->findField(QString::fromLatin1(n));
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    fb::Transaction *tr = chart->transaction();
    auto zatwierdz = [&] {
        if (tr && tr->inTransaction())
            tr->commitRetaining();
    };
    try {
        if (tr && !tr->inTransaction())
            tr->start();
        const bool bSynt = pole("SYNTETYCZNE") == 1;
        const int iBlokada = pole("BLOKADA");
        if (bSynt) {
            auto anal = CSesja::sqlOtworz(chart->database(), tr,
                                           QStringLiteral("SELECT ID, BLOKADA FROM JV_PLANKONT WHERE ID_NAD = ?"), {iId}, false);
            // Without this throw a failed read would look like an account with no analytic
            // accounts, and the synthetic one could be deleted.
            if (!anal)
                throw std::runtime_error("Nie udało się odczytać kont analitycznych.");
            // The ids are collected and the cursor is closed before the first delete, so no rows
            // are removed from under an open read.
            QList<std::pair<int, int>> konta;
            while (!anal->eof()) {
                konta.append({anal->field(0).asInteger(), anal->field(1).isNull() ? 0 : anal->field(1).asInteger()});
                anal->next();
            }
            anal.reset();
            bool bWszystkie = true, bNiektore = false;
            for (const auto &[id, blokada] : konta) {
                if (bDeleteSingleAccount(chart, id, blokada))
                    bNiektore = true;
                else
                    bWszystkie = false;
            }
            // The synthetic account goes only when nothing is left below it. With no analytic
            // accounts at all bWszystkie stays true and only its own block and postings decide.
            if (bWszystkie && iBlokada == 0 && bSprawdzDekrety(iId)) {
                chart->deleteRecord();
                zatwierdz();
                // The analytic rows were deleted by separate statements, so the chart must be
                // reopened to stop showing them.
                chart->close();
                chart->open();
                // Returns to the old position, capped at the new count: from row 10 of 12, after
                // removing the account and four analytic ones, 7 rows remain and the cursor lands
                // on 7.
                if (iNr > 1)
                    chart->setRecNo(std::min(iNr, std::max(1, chart->recordCount())));
                return true;
            }
            if (bNiektore) {
                zatwierdz();
                chart->close();
                chart->open();
                if (!chart->locate(QStringLiteral("ID"), iIdPo))
                    chart->first();
            }
            return false;
        }
        if (iBlokada == 0 && bSprawdzDekrety(iId)) {
            chart->deleteRecord();
            zatwierdz();
            if (iNr > 1 && !chart->isEmpty())
                chart->setRecNo(std::min(iNr, chart->recordCount()));
            return true;
        }
        return false;
    } catch (const std::exception &e) {
        // A rollback that fails too is swallowed, so that the message below still shows the
        // original error.
        try {
            if (tr && tr->inTransaction())
                tr->rollbackRetaining();
        } catch (const std::exception &) {
        }
        ui::showMessage(QStringLiteral("frmPlanKont->bDeleteAccount(...) \n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// A new row gets its key from the generator and the added-by stamp, an existing one the changed-by
// stamp. Without a positive key it returns false before posting, and nothing is written.
bool TdmFinanse::bZapiszPrzeniesienie(fb::Query *q, const QString &sUzytkownik)
{
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    if (q->state() == fb::DataSetState::Insert) {
        const int iId = dmMain ? dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_JV_PRZENIESIENIE_ID,1) AS ILE FROM RDB$DATABASE"))
                               : -1;
        if (iId <= 0)
            return false;
        q->fieldByName(QStringLiteral("ID")).setValue(iId);
        q->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis);
        q->fieldByName(QStringLiteral("DODAL")).setValue(sUzytkownik);
    } else {
        q->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis);
        q->fieldByName(QStringLiteral("ZMIENIL")).setValue(sUzytkownik);
    }
    q->post();
    try {
        if (fb::Transaction *t = q->transaction(); t && t->inTransaction())
            t->commitRetaining();
    } catch (...) {
        q->resumeLastPost(); // refused: nothing stored, the row is edited again as typed
        throw;
    }
    return true;
}

void TdmFinanse::vUsunPrzeniesienie(fb::Query *q)
{
    if (fb::Transaction *t = q->transaction())
        t->deleteRetained(*q);
    else
        q->deleteRecord();
}

namespace {

// What saving an account changes beside its own row (TdmFinanse::ZapisKonta), in the caller's
// unit of work.
void vDokonczZapisKonta(fb::Database *db, fb::Transaction *tr, const TdmFinanse::ZapisKonta &z)
{
    if (z.bPrzemianuj) {
        // The list is read to the end and the query closed by the inner block before the updates
        // touch the same table.
        QList<std::pair<int, QString>> konta;
        {
            auto anal = fb::executeQuery(db, tr, QStringLiteral("SELECT ID,NUMER,NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID_NAD = ?"),
                                         {z.iId});
            while (anal->open() && !anal->eof()) {
                konta.append({anal->field(0).asInteger(), anal->field(2).asString()});
                anal->next();
            }
        }
        for (const auto &[id, sStary] : konta) {
            // Only the part before the first dash is replaced: "201-5" with the new number 202
            // becomes "202-5".
            const int kreska = int(sStary.indexOf(QLatin1Char('-')));
            const QString sNowySymbol = z.sNowyNumer + (kreska >= 0 ? sStary.mid(kreska) : QString());
            fb::executeQuery(db, tr, QStringLiteral("UPDATE JV_PLANKONT SET NAZWA_WYSWIETLANA = ? WHERE ID = ?"), {sNowySymbol, id});
        }
    }
    if (!z.przypisania.isEmpty()) {
        // The values are the radio groups' own integers, never typed text; the column names are
        // the code's own.
        for (const QString &p : z.przypisania) {
            // Each entry has the form column=number. An entry without the sign gives -1 and is
            // refused below, as is one with an empty column name.
            const int r = int(p.indexOf(QLatin1Char('=')));
            const QString sKolumna = p.left(r);
            bool ok = false;
            const int v = p.mid(r + 1).toInt(&ok);
            // A column name can't be bound as a parameter and is joined into the statement, hence
            // the identifier check. Throwing here leaves vZapiszKonto before its commit.
            if (r <= 0 || !ok || !fb::isPlainIdentifier(sKolumna))
                throw std::invalid_argument("Nieprawidłowa zmiana cech kont analitycznych.");
            fb::executeQuery(db, tr, QStringLiteral("UPDATE JV_PLANKONT SET ") + sKolumna + QStringLiteral(" = ? WHERE ID_NAD = ?"),
                             {v, z.iId});
        }
    }
    // Matches on the displayed symbol, not on ID_NAD, and runs after the renaming, so the prefix
    // is compared with the new symbols.
    if (z.bNalezZob)
        fb::executeQuery(db, tr, QStringLiteral("UPDATE JV_PLANKONT P SET P.NALEZ_ZOB = ? WHERE P.NAZWA_WYSWIETLANA STARTING ?"),
                         {z.iNalezZob, z.sPrzedrostek});
}

} // namespace

// The query must have a transaction, since it is used without a null check.
void TdmFinanse::vZapiszKonto(fb::Query *q, const ZapisKonta &z)
{
    fb::Database *db = q->database();
    fb::Transaction *tr = q->transaction();
    if (!tr->inTransaction())
        tr->start();
    // Opened before the post, so that the account's row and the changes to related accounts form
    // one unit; it is released only when both have succeeded.
    fb::Savepoint sp(*tr);
    q->post();
    try {
        vDokonczZapisKonta(db, tr, z);
        sp.release();
        tr->commitRetaining();
    } catch (...) {
        // Nothing of the account was stored: it is edited again as typed.
        q->resumeLastPost();
        throw;
    }
}

