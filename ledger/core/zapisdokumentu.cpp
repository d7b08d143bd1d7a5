// The ledger data module's reads and writes of the document editor: the codes and periods it
// offers, its head row, the postings it deletes, renumbers and splits, and the end of its work,
// all in the transaction the head was opened on.
#include "tdmfinanse.h"

#include "numeracja.h"

#include "bases/qzbazy.h"
#include "corelib/lists/cstanlisty.h"
#include "corelib/session/sesja.h"

#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

namespace {

// A field the query does not select is passed over in silence. One save routine can therefore
// serve heads with different column lists, but a wrong column name shows up only as a value that
// never arrives.
void vUstaw(fb::Query *q, const char *sPole, const QVariant &v)
{
    if (fb::Field *f = q->findField(QString::fromLatin1(sPole)))
        f->setValue(v);
}

// A column that is absent, one that is NULL and one that holds 0 all read as 0, so callers cannot
// tell these cases apart. An id of 0 has to mean "none" wherever this is used.
int iPole(fb::Query *q, const char *sPole)
{
    fb::Field *f = q->findField(QString::fromLatin1(sPole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// The error is recognised by the constraint name in its text, quotes included, so a longer name
// that merely contains one of these does not match. 1 stands for the main index, 2 for the index
// within the document code and 0 for any other failure. Renaming a constraint in the database
// means changing it here too, or the clash is rethrown as a plain error.
int TdmFinanse::iPowtorzonyIndeksDokumentu(const std::exception &e)
{
    const QString sTekst = fb::errorText(e);
    if (sTekst.contains(QLatin1String("\"JV_DOKUMENTY_INDEKSY\"")))
        return 1;
    if (sTekst.contains(QLatin1String("\"JV_DOKUMENTY_INDEKS_RJ\"")))
        return 2;
    return 0;
}

// Call this only with a non-zero result of iPowtorzonyIndeksDokumentu: every value other than 1
// gets the second text.
QString TdmFinanse::sPowtorzonyIndeksDokumentu(int iIndeks)
{
    return iIndeks == 1 ? QStringLiteral("Indeks główny dokumentu musi być unikalny")
                        : QStringLiteral("Indeks rodzaju dokumentu musi być unikalny");
}

// Only the fields of the clashing index are filled in, so the caller must copy back the same ones.
// For code 7 the counter is the generator KD_7; if it yields 15, iRdok becomes 15 and sRj becomes
// "7-15". Firebird generators do not roll back, so a failed save leaves a gap in the numbers.
void TdmFinanse::vNastepnyIndeksDokumentu(fb::Database &db, fb::Transaction &tr, int iIndeks, int iKodId,
                                          IndeksyDokumentu &indeksy)
{
    if (iIndeks == 1) {
        indeksy.iGlowny = fb::generatorNext(db, tr, QStringLiteral("KOD_JV_DOK_KOD"));
    } else {
        indeksy.iRdok = fb::generatorNext(db, tr, QStringLiteral("KD_") + QString::number(iKodId));
        indeksy.sRj = QString::number(iKodId) + QLatin1Char('-') + QString::number(indeksy.iRdok);
    }
}

// The document iPominId is left out of the count, so a saved document does not clash with itself.
// iOkres matters only while bNumerOkres is set; otherwise the number is sought across all periods.
int TdmFinanse::iIleDokumentowONumerze(fb::Database *db, fb::Transaction *tr, const QString &sNumer, int iPominId,
                                       int iOkres)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE NUMER_DOK = ? AND ID <> ?");
    QVariantList parametry{sNumer, iPominId};
    if (bNumerOkres) {
        sql += QStringLiteral(" AND ID_OKRESU = ?");
        parametry << iOkres;
    }
    auto s = fb::executeQuery(db, tr, sql, parametry);
    return s->open() && !s->eof() ? s->field(0).asInteger() : 0;
}

// The new figures are set on the head but not posted, so the caller must post it. On false nothing
// was touched. The LEFT JOIN still gives the sums when the document row is not found, with
// KOMPLETNY then NULL.
bool TdmFinanse::bSumyDokumentuZBazy(fb::Query *queDok, int iDokumentId)
{
    // The database sums the postings and decides completeness; the head only shows its figures.
    auto s = fb::executeQuery(queDok->database(), queDok->transaction(),
                              QStringLiteral("SELECT p.S_WN, p.S_MA, p.S_WN_P, p.S_MA_P, d.KOMPLETNY "
                                             "FROM JV_DOKUMENT_PRZELICZ(?) p LEFT JOIN JV_DOKUMENTY d ON d.ID = ?"),
                              {iDokumentId, iDokumentId});
    if (!s->open() || s->eof())
        return false;
    // The values are copied out first, so the statement can be released before the head goes into
    // edit. Their order is that of the SELECT list, and the five assignments below depend on it.
    QVariantList wartosci;
    for (int i = 0; i < 5; ++i)
        wartosci << s->field(i).value();
    s.reset();
    if (queDok->active() && !queDok->isEditing())
        queDok->edit();
    vUstaw(queDok, "SUMA_WINIEN", wartosci[0]);
    vUstaw(queDok, "SUMA_MA", wartosci[1]);
    vUstaw(queDok, "SUMA_WINIEN_P", wartosci[2]);
    vUstaw(queDok, "SUMA_MA_P", wartosci[3]);
    vUstaw(queDok, "KOMPLETNY", wartosci[4]);
    return true;
}

// Two steps, each optional: pending changes of the head are posted, then with bOtworz the head is
// reopened on its own row. Nothing is committed here and no savepoint is set; the callers in this
// file do that around the call.
void TdmFinanse::vZapiszGlowkeDokumentu(fb::Query *queDok, fb::Query *queDekrety, bool bOtworz)
{
    if (queDok->isEditing()) {
        // KOD is a copy of the code that RODZAJ_ID points to, refreshed at each post so the two do
        // not drift apart. If no such code is found, the head keeps the KOD it had.
        auto k = fb::executeQuery(queDok->database(), queDok->transaction(),
                                  QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {iPole(queDok, "RODZAJ_ID")});
        if (k->open() && !k->eof())
            vUstaw(queDok, "KOD", k->field(0).asString());
        k.reset();
        if (queDok->state() == fb::DataSetState::Edit && queDekrety && queDekrety->active()) {
            // Postings written since the head was read changed the sums in the row: the head
            // never writes older ones back.
            bSumyDokumentuZBazy(queDok, iPole(queDok, "ID"));
        }
        // The loop ends only with a successful post or an exception. A new head may clash on both
        // indexes in turn: the first pass replaces INDEKS_GL, the second INDEKS_RDOK and
        // INDEKS_RJ, and the third can then succeed. Each pass changes just the index the database
        // refused.
        for (;;) {
            try {
                queDok->post();
                break;
            } catch (const std::exception &e) {
                const int iIndeks = iPowtorzonyIndeksDokumentu(e);
                if (!iIndeks)
                    throw;
                // A stored head keeps its numbers: a clash there is reported to the user as
                // BladDekretu instead of being renumbered quietly.
                if (queDok->state() != fb::DataSetState::Insert)
                    throw BladDekretu(sPowtorzonyIndeksDokumentu(iIndeks));
                // A new head takes the next free number and goes down again.
                IndeksyDokumentu nowe;
                vNastepnyIndeksDokumentu(*queDok->database(), *queDok->transaction(), iIndeks, iPole(queDok, "RODZAJ_ID"),
                                         nowe);
                if (iIndeks == 1) {
                    vUstaw(queDok, "INDEKS_GL", nowe.iGlowny);
                } else {
                    vUstaw(queDok, "INDEKS_RDOK", nowe.iRdok);
                    vUstaw(queDok, "INDEKS_RJ", nowe.sRj);
                }
            }
        }
    }
    if (bOtworz) {
        // The id is read before closing, because it is what finds the row again. For a new head
        // this is also what turns the inserted record into an ordinary opened one.
        const int id = iPole(queDok, "ID");
        queDok->close();
        // The second line of the SQL is the slot for the row condition, and the list is padded so
        // that index 1 exists. The line is replaced, not appended, so repeated saves do not pile
        // up conditions. For id 42 it reads "AND a.ID = 42", which needs a first line that already
        // has a WHERE and the alias a.
        while (queDok->sql().size() < 2)
            queDok->sql() << QString();
        queDok->sql()[1] = QStringLiteral("AND a.ID = ") + QString::number(id);
        queDok->open();
        if (dmMain) {
            sesjaMain()->vPodstawMaskaDouble(queDok, QString());
            sesjaMain()->vPodstawMaskaTime(queDok);
        }
        // KOD is filled in from the code table just before the post, so the user need not supply
        // it.
        if (fb::Field *f = queDok->findField(QStringLiteral("KOD")))
            f->required = false;
    }
}

// Both queries must be given, since the failure path uses queDekrety without checking it. The
// result is the head's ID after reopening. The work stays uncommitted in the transaction until
// something such as vZakonczPraceDokumentu commits it.
int TdmFinanse::iZapiszDokument(fb::Query *queDok, fb::Query *queDekrety, bool bOkresDekretow)
{
    fb::Transaction *tr = queDok->transaction();
    // State and ID are noted before any change: posting ends the insert state, and the failure
    // path needs the ID the head had before.
    const bool bNowy = queDok->state() == fb::DataSetState::Insert;
    const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
    const QString sUzytkownik = dmMain ? sesjaMain()->PobierzUzytkownik() : QString();
    const QVariant idPrzed = queDok->fieldByName(QStringLiteral("ID")).value();
    // The head and the postings it carries along land together or not at all; the caller's
    // other pending work in the transaction stays as it was.
    fb::Savepoint punkt(*tr);
    try {
        if (!bNowy) {
            vUstaw(queDok, "DATA_ZMIANY", tDzis);
            vUstaw(queDok, "ZMIENIL", sUzytkownik);
            // Moves the postings to the head's period together with the head. The loop walks the
            // rows queDekrety has listed, and the controls are off so that the grid does not
            // follow each step.
            if (bOkresDekretow) {
                const int iOkres = iPole(queDok, "ID_OKRESU");
                queDekrety->disableControls();
                queDekrety->first();
                while (!queDekrety->eof()) {
                    queDekrety->edit();
                    queDekrety->fieldByName(QStringLiteral("ID_OKRESU")).setValue(iOkres);
                    queDekrety->post();
                    queDekrety->next();
                }
                queDekrety->enableControls();
            }
        } else {
            // One generator value serves as ID, INDEKS_GL and INDEKS_RJ, for example 120, 120 and
            // "120". Should either index turn out to be taken, the retry in vZapiszGlowkeDokumentu
            // replaces it, while ID stays.
            const int id = int(fb::generatorNext(*queDok->database(), *tr, QStringLiteral("GEN_JV_DOKUMENTY_ID")));
            vUstaw(queDok, "ID", id);
            vUstaw(queDok, "INDEKS_GL", id);
            vUstaw(queDok, "INDEKS_RJ", QString::number(id));
            vUstaw(queDok, "DATA_DODANIA", tDzis);
            vUstaw(queDok, "DODAL", sUzytkownik);
        }
        vZapiszGlowkeDokumentu(queDok, queDekrety, true);
        // A number typed or found for the head, and a code changed, move the counters on.
        numeracja::vDosunLiczniki(queDok->database(), tr, iPole(queDok, "ID"), iPole(queDok, "RODZAJ_ID"),
                                  iPole(queDok, "INDEKS_RDOK"));
        punkt.release();
    } catch (...) {
        // An open posting is cancelled before the rollback, so no half-made edit outlives the rows
        // it was based on.
        if (queDekrety->isEditing())
            queDekrety->cancel();
        queDekrety->enableControls();
        punkt.rollback();
        // The generated ID belongs to a row that was not kept. A head still being inserted gets
        // its former value back, and the next save draws a new one.
        if (bNowy && queDok->isEditing())
            vUstaw(queDok, "ID", idPrzed);
        throw;
    }
    return iPole(queDok, "ID");
}

void TdmFinanse::vUsunDekretDokumentu(fb::Query *queDok, fb::Query *queDekrety)
{
    fb::Transaction *tr = queDok->transaction();
    fb::Savepoint punkt(*tr);
    if (queDok->isEditing())
        vZapiszGlowkeDokumentu(queDok, queDekrety, false);
    queDekrety->deleteRecord();
    punkt.release();
    try {
        // This commits everything pending in the transaction, not just the deletion. Retaining
        // keeps the transaction going for the editor's further work.
        tr->commitRetaining();
    } catch (...) {
        queDekrety->restoreLastDelete(); // refused: the posting is stored still, and listed again
        throw;
    }
}

// Pending changes of the head go down first, without reopening it. queDekrety is not reread here,
// so after the commit the caller has to refresh the list.
int TdmFinanse::iUsunDekretyDokumentu(fb::Query *queDok, fb::Query *queDekrety, int iDokumentId)
{
    fb::Transaction *tr = queDok->transaction();
    fb::Savepoint punkt(*tr);
    if (queDok->isEditing())
        vZapiszGlowkeDokumentu(queDok, queDekrety, false);
    // The ledger reads the document as stored now: one booked meanwhile keeps its postings.
    const int iUsuniete = iUsunDekrety(queDok->database(), tr, iDokumentId);
    punkt.release();
    tr->commitRetaining();
    return iUsuniete;
}

void TdmFinanse::vPrzenumerujDekrety(fb::Query *queDekrety)
{
    // The order is read first: every renumbered posting moves the rows the rules renumber.
    QList<int> id;
    queDekrety->first();
    while (!queDekrety->eof()) {
        id << queDekrety->fieldByName(QStringLiteral("ID")).asInteger();
        queDekrety->next();
    }
    // Line numbers are unique in a document: the old ones step aside first, and the whole
    // renumbering lands or none of it.
    fb::Savepoint punkt(*queDekrety->transaction());
    try {
        // Negated ids cannot collide with one another or with positive line numbers. Postings 31,
        // 28 and 40, listed in that order, first get LP -31, -28 and -40, then 1, 2 and 3.
        for (int iId : id)
            fb::executeQuery(queDekrety->database(), queDekrety->transaction(),
                             QStringLiteral("UPDATE JV_DEKRETY SET LP = -ID WHERE ID = ?"), {iId});
        for (int i = 0; i < id.size(); ++i) {
            if (!queDekrety->locate(QStringLiteral("ID"), id.at(i)))
                continue;
            // A save writes what changed since the row was read: it is read again as stepped aside.
            queDekrety->refreshRecord();
            queDekrety->edit();
            queDekrety->fieldByName(QStringLiteral("LP")).setValue(i + 1);
            fb::Field &kwota = queDekrety->fieldByName(QStringLiteral("KWOTA"));
            // Renumbering also brings the amount to two places, so 12.341 is stored as 12.34; an
            // empty amount stays empty.
            if (!kwota.isNull())
                kwota.setAsDecimal(kwota.asDecimal().rounded(2));
            queDekrety->post();
        }
        punkt.release();
    } catch (...) {
        if (queDekrety->isEditing())
            queDekrety->cancel();
        throw;
    }
}

// Splits each posting that has R_WN and R_MA both 1 and an account on both sides. Posting 50 with
// debit account 10 and credit account 20 becomes a copy, say 51, with debit 10 and credit 0, and
// posting 50 is left with debit 0 and credit 20. The ids are collected first because the splitting
// adds rows to the query being walked.
void TdmFinanse::vRozbijPodwojneRozrachunkowe(fb::Query *queDekrety, int iDokumentId)
{
    QList<int> podwojne;
    queDekrety->first();
    while (!queDekrety->eof()) {
        if (queDekrety->fieldByName(QStringLiteral("R_WN")).asInteger() == 1
            && queDekrety->fieldByName(QStringLiteral("R_MA")).asInteger() == 1
            && queDekrety->fieldByName(QStringLiteral("ID_KONTO_WN")).asInteger() > 0
            && queDekrety->fieldByName(QStringLiteral("ID_KONTO_MA")).asInteger() > 0)
            podwojne << queDekrety->fieldByName(QStringLiteral("ID")).asInteger();
        queDekrety->next();
    }
    fb::Database *db = queDekrety->database();
    fb::Transaction *tr = queDekrety->transaction();
    fb::Savepoint punkt(*tr);
    try {
        for (int id : podwojne) {
            if (!queDekrety->locate(QStringLiteral("ID"), id))
                continue;
            // The debit side stays on a copy, the credit side on the posting itself. The copy is
            // written without its debit symbol, so the transfer rule makes no second transfer
            // posting for it; the transfer postings the debit side made follow it to the copy.
            const QString sWn = queDekrety->fieldByName(QStringLiteral("NAZWA_WN")).asString();
            qz::vPowielRekord(queDekrety);
            queDekrety->fieldByName(QStringLiteral("ID_KONTO_MA")).setValue(0);
            queDekrety->fieldByName(QStringLiteral("NAZWA_MA")).setValue(QString());
            queDekrety->fieldByName(QStringLiteral("NAZWA_WN")).setValue(QString());
            vZapiszDekret(queDekrety, iDokumentId);
            const int iKopia = queDekrety->fieldByName(QStringLiteral("ID")).asInteger();
            fb::executeQuery(db, tr, QStringLiteral("UPDATE JV_DEKRETY SET NAZWA_WN = ? WHERE ID = ?"), {sWn, iKopia});
            // Only postings of this document linked to the old id are moved, and only if their
            // account is among those the debit symbol transfers to. STRONA decides whether the
            // debit or the credit account is compared. With 50 split into 51, matching links
            // change from 50 to 51 and the others stay with 50.
            fb::executeQuery(db, tr, QStringLiteral(
                "UPDATE JV_DEKRETY T SET ID_PRZENIESIENIA = ? WHERE T.ID_DOKUMENTU = ? AND T.ID_PRZENIESIENIA = ? "
                "AND EXISTS (SELECT 1 FROM JV_KONTO_PRZENIESIENIE(?, 'WN') R "
                "WHERE R.ID_KONTO = IIF(UPPER(R.STRONA) = 'WN', T.ID_KONTO_WN, T.ID_KONTO_MA))"),
                {iKopia, iDokumentId, id, sWn});
            if (!queDekrety->locate(QStringLiteral("ID"), id))
                continue;
            // The original gives up its debit side last, once the copy and its links are written.
            queDekrety->edit();
            queDekrety->fieldByName(QStringLiteral("ID_KONTO_WN")).setValue(0);
            queDekrety->fieldByName(QStringLiteral("NAZWA_WN")).setValue(QString());
            queDekrety->post();
        }
        punkt.release();
    } catch (...) {
        if (queDekrety->isEditing())
            queDekrety->cancel();
        throw;
    }
}

// Ends the work that iZapiszDokument leaves pending. A rollback reaches back only to the last
// commit, so deletions already committed by vUsunDekretDokumentu or iUsunDekretyDokumentu stay. A
// null or inactive transaction is ignored.
void TdmFinanse::vZakonczPraceDokumentu(fb::Transaction *tr, bool bZatwierdz)
{
    if (!tr || !tr->active())
        return;
    if (bZatwierdz)
        tr->commitRetaining();
    else
        tr->rollbackRetaining();
}

QList<TdmFinanse::KodDokumentu> TdmFinanse::kodyDokumentow(fb::Database *db, fb::Transaction *tr)
{
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT ID,KOD,OPIS FROM JV_KODY_DOK ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD")));
    QList<KodDokumentu> w;
    while (s->open() && !s->eof()) {
        w.append({s->field(0).asInteger(), s->field(1).asString(), s->field(2).asString()});
        s->next();
    }
    return w;
}

// A booked document is offered its own period only, so it cannot be moved. Any other gets the
// periods not yet booked, and iOkres is then ignored.
QList<QPair<int, QString>> TdmFinanse::okresyDokumentu(fb::Database *db, fb::Transaction *tr, bool bZaksiegowany, int iOkres)
{
    auto s = bZaksiegowany
                 ? fb::executeQuery(db, tr, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres})
                 : fb::executeQuery(db, tr, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 0 ORDER BY ID"));
    QList<QPair<int, QString>> w;
    while (s->open() && !s->eof()) {
        w.append({s->field(0).asInteger(), s->field(1).asString()});
        s->next();
    }
    return w;
}

// The year is kept in the row with ID 0; -1 means there is no such row or it holds no year.
int TdmFinanse::iRokObrachunkowy(fb::Database *db, fb::Transaction *tr)
{
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0"));
    return s->open() && !s->eof() && !s->field(0).isNull() ? s->field(0).asInteger() : -1;
}

QString TdmFinanse::sKodZadania(fb::Database *db, fb::Transaction *tr, int iZadanie)
{
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT KOD FROM JV_ZADANIE WHERE ID = ?"), {iZadanie});
    return s->open() && !s->eof() ? s->field(0).asString() : QString();
}
