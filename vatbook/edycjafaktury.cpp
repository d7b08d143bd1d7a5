/*
 * Each write to invoice headers, VAT lines, notes and transfer orders runs here as one unit of
 * work: fields are set, the dataset posted, and its transaction committed or rolled back
 * retaining. A failure usually travels the other way: the dataset is cancelled or reopened, the
 * transaction is rolled back, and the same exception goes on to the caller. Saving a header may
 * span two calls, because iZapiszNaglowek can leave the transaction uncommitted for
 * iDopiszDokument or vBezDokumentu to close. The yes/no questions and the reading of a stored
 * order go through odczytvat on the session's main database instead of a caller's query.
 */
#include "edycjafaktury.h"

#include "odczytvat.h"
#include "tdm.h"

#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"
#include "transfers/tdmp.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace edycjafaktury {

namespace {

fb::Field &poleFaktury(fb::Query *q, const char *p)
{
    return q->fieldByName(QString::fromLatin1(p));
}

// A dataset already being edited or inserted is left as it is, so what was typed so far is kept
// and the caller's values join it.
void vWEdycjiFaktury(fb::Query *q)
{
    if (!q->isEditing())
        q->edit();
}

// The failed unit of work undone; a rollback that fails as well changes nothing the caller
// could do, the first failure is the one told.
void vWycofajFakture(fb::Transaction *tr)
{
    // This runs inside the callers' catch blocks. An exception escaping here would replace the one
    // they are about to pass on with a bare throw.
    try {
        if (tr && tr->inTransaction())
            tr->rollbackRetaining();
    } catch (const std::exception &) {
    }
}

// Commits the piece of work of the post just made on q; when the commit is refused the row goes
// back to what it was before the post: edited as typed (bWpisany), or as stored.
void vZatwierdzZapis(fb::Query *q, bool bWpisany)
{
    try {
        q->transaction()->commitRetaining();
    } catch (...) {
        // The post has already closed the edit, so it must be reopened before it can be cancelled.
        // When resumeLastPost reports false there is nothing to cancel.
        if (q->resumeLastPost() && !bWpisany)
            q->cancel();
        throw;
    }
}

fb::Database *bazaFaktur()
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return sesjaMain()->dbGlowna;
}

} // namespace

void vUstawSumy(fb::Query *q, const sys::Decimal &netto, const sys::Decimal &vat, const sys::Decimal &brutto)
{
    // A null total counts as different even from zero, so a header that has never had totals gets
    // 0.00 written rather than being skipped.
    auto rowne = [q](const char *p, const sys::Decimal &d) { return !poleFaktury(q, p).isNull() && poleFaktury(q, p).asDecimal() == d; };
    if (rowne("NETTO_REJ", netto) && rowne("VAT_REJ", vat) && rowne("BRUTTO_REJ", brutto))
        return;
    vWEdycjiFaktury(q);
    poleFaktury(q, "NETTO_REJ").setValue(QVariant::fromValue(netto));
    poleFaktury(q, "VAT_REJ").setValue(QVariant::fromValue(vat));
    poleFaktury(q, "BRUTTO_REJ").setValue(QVariant::fromValue(brutto));
    // A header still being inserted stops here with the values in its fields; they reach the
    // database when iZapiszNaglowek saves the whole row.
    if (q->state() == fb::DataSetState::Edit) {
        q->post();
        vZatwierdzZapis(q, false);
    }
}

bool bZapiszWartosci(fb::Query *q, const sys::Decimal &netto, const sys::Decimal &vat, const sys::Decimal &brutto)
{
    // An empty optional never equals a Decimal, so a null column compared with 0.00 leads to a
    // write, while 0.00 against 0.00 does not.
    auto zapisane = [q](const char *p) {
        return poleFaktury(q, p).isNull() ? std::optional<sys::Decimal>() : std::optional<sys::Decimal>(poleFaktury(q, p).asDecimal());
    };
    if (zapisane("NETTO_REJ") == netto && zapisane("VAT_REJ") == vat && zapisane("BRUTTO_REJ") == brutto)
        return false;
    try {
        if (q->state() != fb::DataSetState::Edit)
            q->edit();
        poleFaktury(q, "NETTO_REJ").setValue(QVariant::fromValue(netto));
        poleFaktury(q, "VAT_REJ").setValue(QVariant::fromValue(vat));
        poleFaktury(q, "BRUTTO_REJ").setValue(QVariant::fromValue(brutto));
        q->post();
        vZatwierdzZapis(q, false);
        return true;
    } catch (...) {
        // This covers a failure before or during the post. After a refused commit vZatwierdzZapis
        // may have cancelled the edit already, hence the test.
        if (q->isEditing())
            q->cancel();
        vWycofajFakture(q->transaction());
        throw;
    }
}

bool bZapiszLinie(fb::Query *linie, bool bNowa, bool bZakup, const QString &sUzytkownik)
{
    if (bNowa) {
        // An increment of 1 takes the number at once and outside the transaction, so a line whose
        // save fails later leaves a gap in the identifiers.
        const int id = generatoryMain()->iPobierzGenerator(bZakup ? QStringLiteral("SELECT GEN_ID(GEN_RE_FZ_ID,1) AS ILE FROM RDB$DATABASE")
                                                                  : QStringLiteral("SELECT GEN_ID(GEN_RE_FS_ID,1) AS ILE FROM RDB$DATABASE"));
        // No identifier, no save: the line stays open.
        if (id <= 0)
            return false;
        vWEdycjiFaktury(linie);
        poleFaktury(linie, "ID").setValue(id);
    } else {
        vWEdycjiFaktury(linie);
        // Only the day is stamped, at midnight; vZmienRejestr stamps the same column with the time
        // as well.
        poleFaktury(linie, "DATA_ZMIANY").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        poleFaktury(linie, "ZMIENIL").setValue(sUzytkownik);
    }
    linie->post();
    // Passing true reopens the line with the user's entries if the commit is refused. A post that
    // throws never gets this far, and the exception goes straight to the caller.
    vZatwierdzZapis(linie, true);
    return true;
}

void vUsunLinie(fb::Query *linie)
{
    linie->transaction()->deleteRetained(*linie);
}

int iLicznikWlasny(bool bSprzedaz)
{
    // An increment of 0 reads the counter without taking a number, so two windows can be offered
    // the same one; a number found taken is dealt with when the header is saved.
    return generatoryMain()->iPobierzGenerator(bSprzedaz ? QStringLiteral("SELECT GEN_ID(GEN_DOK_FS_WLASNY,0) AS ILE FROM RDB$DATABASE")
                                                         : QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_WLASNY,0) AS ILE FROM RDB$DATABASE"));
}

int iZapiszNaglowek(fb::Query *q, bool bSprzedaz, const ZapisNaglowka &z, const std::function<void()> &brakKonta,
                    const std::function<void()> &poZmianieNumeru)
{
    fb::Transaction *tr = q->transaction();
    try {
        // The order of the conditions matters: the account is added whenever bKonto is set and the
        // ledger is present, and brakKonta is tested last, so a missing callback does not skip the
        // call. A negative result is only reported, and the header is saved all the same.
        if (z.bKonto && dmFinanse
            && CFaktura::iKontoRozrachunkowe(q->database(), tr, z.sKonto, z.sKodJV, z.sNazwa, z.iKontrahent, z.zapis.sUzytkownik) < 0
            && brakKonta)
            brakKonta();
        const int id = CFaktura::zapiszNaglowek(q, bSprzedaz, z.zapis, poZmianieNumeru);
        // When left uncommitted, the header waits in the open transaction, and the caller must
        // follow with iDopiszDokument or vBezDokumentu.
        if (!z.bZDokumentem)
            tr->commitRetaining();
        return id;
    } catch (...) {
        vWycofajFakture(tr);
        // Nothing of the header was stored: it is edited again as typed, so that saving tries again.
        q->resumeLastPost();
        throw;
    }
}

int iDopiszDokument(fb::Query *q, const CFaktura::Dokument &d)
{
    fb::Transaction *tr = q->transaction();
    try {
        const int iDokument = CFaktura::iDopiszDokument(q, d);
        tr->commitRetaining();
        return iDokument;
    } catch (...) {
        // What the save wrote before the document stays.
        try {
            // A failure of this commit is swallowed so that the throw below still reports why the
            // document was refused.
            tr->commitRetaining();
        } catch (const std::exception &) {
        }
        throw;
    }
}

void vBezDokumentu(fb::Query *q)
{
    q->transaction()->commitRetaining();
}

void vUsunDekrety(fb::Query *q, int iDokument, const TdmFinanse::WyborDekretow &wybor, bool bOdlacz)
{
    if (!dmFinanse)
        throw std::runtime_error("Brak modułu księgi.");
    fb::Transaction *tr = q->transaction();
    {
        // A savepoint rather than a full rollback: undoing the postings and the header change
        // leaves other uncommitted work of the shared transaction in place. It is released before
        // the commit that follows the block.
        fb::Savepoint punkt(*tr);
        try {
            dmFinanse->iUsunDekrety(q->database(), tr, iDokument, wybor);
            vWEdycjiFaktury(q);
            if (bOdlacz)
                poleFaktury(q, "ID_DOKUMENTU_JV").setValue(QVariant());
            poleFaktury(q, "AUTO_DEKRETACJA").setValue(0);
            q->post();
            punkt.release();
        } catch (...) {
            punkt.rollback();
            throw;
        }
    }
    tr->commitRetaining();
}

void vUsunFakture(fb::Query *q, int iPrzelew)
{
    fb::Transaction *tr = q->transaction();
    try {
        q->deleteRecord();
        // The conditions in the statement are checked again at the moment of deletion. An order
        // taken by a batch since bPrzelewOtwarty was asked matches no row and stays, while the
        // invoice is still deleted.
        if (iPrzelew > 0)
            fb::executeImmediate(*q->database(), *tr,
                                 QStringLiteral("DELETE FROM PR_PRZELEWY WHERE ID = ? AND DATA_REALIZACJI IS NULL "
                                                "AND COALESCE(WARTOSC_WYPLACONA, 0) = 0"),
                                 {iPrzelew});
        tr->commitRetaining();
    } catch (...) {
        vWycofajFakture(tr);
        throw;
    }
}

bool bDokumentMaDekrety(int iDokument)
{
    // Null sums count as zero: 100.00 on each of the first two columns and null in the others
    // gives 200.00, so the answer is true. A null result means no postings.
    const QVariant s = odczytvat::wartosc(bazaFaktur(),
                                          QStringLiteral("SELECT COALESCE(SUMA_WINIEN, 0) + COALESCE(SUMA_MA, 0) + "
                                                         "COALESCE(SUMA_WINIEN_P, 0) + COALESCE(SUMA_MA_P, 0) AS S "
                                                         "FROM JV_DOKUMENTY WHERE ID = ?"),
                                          {iDokument});
    return !s.isNull() && !s.value<sys::Decimal>().rescaled(2).isZero();
}

bool bFakturaMaPrzyjecia(int iFaktura, bool bZXq)
{
    return odczytvat::wartosc(bazaFaktur(),
                              bZXq ? QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK = 1 AND ID_FAKTURY = ?")
                                   : QStringLiteral("SELECT COUNT(*) FROM RE_PZ WHERE ID_KODU_DOK = 1 AND ID_FAKTURY = ?"),
                              {iFaktura})
               .toInt()
        > 0;
}

bool bPrzelewOtwarty(int iPrzelew)
{
    // The same conditions as the DELETE in vUsunFakture; keep the two in step, or the answer given
    // beforehand will not match what is deleted.
    return odczytvat::wartosc(bazaFaktur(),
                              QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ID = ? AND DATA_REALIZACJI IS NULL "
                                             "AND COALESCE(WARTOSC_WYPLACONA, 0) = 0"),
                              {iPrzelew})
               .toInt()
        > 0;
}

std::optional<Przelew> przelew(int iPrzelew)
{
    return odczytvat::odczyt(bazaFaktur(), [iPrzelew](fb::Transaction *tr) -> std::optional<Przelew> {
        auto s = fb::executeQuery(bazaFaktur(), tr,
                                  QStringLiteral("SELECT ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, DATA_WYSTAWIENIA, TERMIN_ZAPLATY, "
                                                 "WARTOSC_CALA, PARAGRAF, TRESC1, DATA_REALIZACJI FROM PR_PRZELEWY WHERE ID = ?"),
                                  {iPrzelew});
        if (s->eof())
            return std::nullopt;
        // These readers take the column's position in the SELECT above, so adding or moving a
        // column there means renumbering the calls below. Nulls become 0, an empty text or an
        // invalid date.
        auto c = [&s](int i) { return s->field(i).isNull() ? 0 : s->field(i).asInteger(); };
        auto t = [&s](int i) { return s->field(i).isNull() ? QString() : s->field(i).asString(); };
        auto d = [&s](int i) { return s->field(i).isNull() ? QDateTime() : s->field(i).asDateTime(); };
        Przelew p;
        p.iKontrahent = c(0);
        p.iKontoBank = c(1);
        p.sNrFaktury = t(2);
        p.tWystawienia = d(3);
        p.tTermin = d(4);
        // Both branches give two decimal places, so a missing amount reads as 0.00. The account,
        // sKonto, is not among the columns and stays empty.
        p.kwota = s->field(5).isNull() ? sys::Decimal(0, 2) : s->field(5).asDecimal().rescaled(2);
        p.sParagraf = t(6);
        p.sTresc = t(7);
        p.bWystawiony = !s->field(8).isNull();
        s->close();
        return p;
    });
}

bool bZmienPrzelew(int iPrzelew, int iFaktura, const Przelew &p)
{
    if (!DMP)
        return false;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    const int w = DMP->iZmienPrzelew(iPrzelew, iFaktura, p.iKontrahent, p.iKontoBank, p.sNrFaktury, p.sKonto, p.tWystawienia, p.tTermin,
                                     p.kwota, p.sParagraf, p.sTresc);
    // Only a positive result counts as accepted; zero or less undoes whatever the call wrote.
    if (w > 0)
        tr->commitRetaining();
    else
        tr->rollbackRetaining();
    return w > 0;
}

int iDodajPrzelew(fb::Query *q, const Przelew &p)
{
    if (!DMP)
        return 0;
    fb::Transaction *tr = q->transaction();
    // The order comes first because its identifier is what the invoice's link holds. It stays
    // uncommitted until the header is posted, so one commit keeps both.
    const int w = DMP->iDodajPrzelew(poleFaktury(q, "ID").asInteger(), p.iKontrahent, p.iKontoBank, p.sNrFaktury, p.sKonto, p.tWystawienia,
                                     p.tTermin, p.kwota, p.sParagraf, p.sTresc);
    if (w < 1) {
        vWycofajFakture(tr);
        return 0;
    }
    try {
        q->edit();
        poleFaktury(q, "ID_PRZELEWU").setValue(w);
        q->post();
        vZatwierdzZapis(q, false);
        return w;
    } catch (...) {
        if (q->isEditing())
            q->cancel();
        vWycofajFakture(tr);
        throw;
    }
}

void vZmienRejestr(fb::Query *f, const QString &sUzytkownik)
{
    try {
        // There is no edit() here: the caller must hand over f already being edited, with the new
        // register set.
        poleFaktury(f, "ZMIENIL").setValue(sUzytkownik);
        poleFaktury(f, "DATA_ZMIANY").setValue(QDateTime::currentDateTime());
        f->post();
        vZatwierdzZapis(f, true);
    } catch (...) {
        vWycofajFakture(f->transaction());
        throw;
    }
}

void vZapiszNote(fb::Query *n)
{
    n->post();
    // A refused commit reopens the note as typed, so the user can correct it and save again.
    vZatwierdzZapis(n, true);
}

int iDopiszNote(fb::Query *n, fb::Query *f, int iFaktura)
{
    fb::Transaction *tr = n->transaction();
    try {
        if (!f->active() || !f->locate(QStringLiteral("ID"), iFaktura))
            throw std::runtime_error("Brak faktury, której dotyczy nota.");
        // The invoice first: a closed VAT month refuses before anything is written.
        f->edit();
        // Drawn after the invoice has let itself be edited, so a refusal there uses up no number.
        const int id = generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_NOTA_ID,1) AS ILE FROM RDB$DATABASE"));
        if (id <= 0)
            throw std::runtime_error("Nie można nadać numeru nowej nocie.");
        poleFaktury(n, "ID").setValue(id);
        n->post();
        poleFaktury(f, "ID_NOTY").setValue(id);
        f->post();
        // One commit covers both posts. vZatwierdzZapis would bring back only one dataset, so the
        // handler below reopens the note and the invoice itself.
        tr->commitRetaining();
        return id;
    } catch (...) {
        // Refused at the commit, the note is edited again as typed and the invoice shows it stored.
        n->resumeLastPost();
        f->resumeLastPost();
        if (f->isEditing())
            f->cancel();
        vWycofajFakture(tr);
        throw;
    }
}

void vOdlaczNote(fb::Query *f, int iFaktura)
{
    try {
        if (!f->active() || !f->locate(QStringLiteral("ID"), iFaktura))
            throw std::runtime_error("Brak faktury, której dotyczy nota.");
        vWEdycjiFaktury(f);
        poleFaktury(f, "ID_NOTY").clear();
        f->post();
        // Passing false puts the stored link back on screen if the commit is refused, since
        // nothing here was typed by the user.
        vZatwierdzZapis(f, false);
    } catch (...) {
        if (f->isEditing())
            f->cancel();
        vWycofajFakture(f->transaction());
        throw;
    }
}

} // namespace edycjafaktury
