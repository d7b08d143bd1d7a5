/*
 * Turns an invoice row into ledger postings. dekretuj reads the invoice, settles which ledger
 * document it belongs to, loads its VAT lines and the register's templates into memory, and posts
 * one sum per template. Purchase invoices then hand their goods receipts to CDekretacjaPZ, in the
 * same transaction and through the same kept statements. The invoice row is marked last, so its
 * link depends on every earlier step having succeeded. The two list methods read each invoice in a
 * short transaction first and start another for the writing, so one invoice's failure leaves the
 * others' work in place.
 */
#include "dekretacja.h"
#include "dekretacjapolecenia.h"
#include "dekretacjapz.h"
#include "tfrmtresc.h"
#include "obliczenia.h"
#include "tdm.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>

#include <QDateTime>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace {

// One row of RE_TAB_DEKRETY. In stawka and cecha a 0 (also a null in the table) matches any line,
// and a cecha of -1 makes the template sum all lines whatever its stawka says. Only the first
// letter of typ is read.
struct Szablon {
    int nr = 0; // position among the register's templates, from 1
    int stawka = 0;
    int cecha = 0;
    QString typ, wn, ma;
};

// One VAT line of the invoice with its three amounts. A template picks lines by the two IDs and
// one of the amounts by its type.
struct Linia {
    int stawka = 0;
    int cecha = 0;
    sys::Decimal netto, vat, brutto;
};

// The invoice's own account stands for a pattern starting with F; other patterns are symbols.
QString konto(const QString &wzor, const QString &sKontoGot)
{
    // The test is for a capital F only and ignores what follows it, so a ledger symbol that begins
    // with F cannot be used as a pattern. An empty pattern is passed on empty.
    return !wzor.isEmpty() && wzor.at(0) == QLatin1Char('F') ? sKontoGot : wzor;
}

// The first letter decides: B takes the gross, N the net and V the tax. Any other type, or an
// empty one, gives 0.00, so such a template sums to zero and posts nothing.
sys::Decimal kwotaLinii(const Linia &l, const QString &typ)
{
    const QChar c = typ.isEmpty() ? QChar() : typ.at(0);
    return c == QLatin1Char('B') ? l.brutto : c == QLatin1Char('N') ? l.netto : c == QLatin1Char('V') ? l.vat : sys::Decimal(0, 2);
}

// What the user is told of a failure: a ledger refusal's own text, else the error's.
QString sPowod(const std::exception &e)
{
    return dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : CTeksty::sOpisBledu(e);
}

// Null reads as 0, which the callers treat as no document, no register code or, in a template, no
// restriction.
template <class Pole>
int calkowita(const Pole &f)
{
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

// When several documents carry the number, the one with the lowest ID is taken. A database error
// is shown to the user and also gives 0, so the caller cannot tell it from a number that is not
// there.
int CDekretacja::iDokumentKasowy(int iNumer) const
{
    if (!DM || !dmMain)
        return 0;
    try {
        fb::Transaction tr(sesjaMain()->dbGlowna);
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, &tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_DOKUMENTY WHERE NUMER_DOK = ? ORDER BY ID"),
                                  {DM->sSymbolKasowego + QLatin1Char('/') + TDM::sUzupelnijZerami(iNumer)});
        // The ID is copied out before the query is closed, and the query is closed before the
        // transaction that it reads in is committed.
        const int id = s->eof() ? 0 : s->fieldByName(QStringLiteral("ID")).asInteger();
        s->close();
        tr.commit();
        return id;
    } catch (const std::exception &e) {
        ui::error(m_owner, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
        return 0;
    }
}

CDekretacja::CDekretacja(QWidget *owner)
    : m_owner(owner), m_polecenia(std::make_unique<PoleceniaDekretacji>())
{
    if (!owner)
        return;
    // Set only when there is an owner. Without one the function stays empty, and dekretuj then
    // takes DM->sWybranaTresc instead of opening a window. For a sale, leaving the window without
    // choosing gives an empty text, which becomes the posting text.
    wybierzTresc = [this](bool bSprzedaz) {
        // The purchase side waits disabled behind the window; a sales posting takes only a
        // text the user chose.
        if (!bSprzedaz)
            m_owner->setEnabled(false);
        TfrmTresc okno(m_owner);
        okno.exec();
        m_owner->setEnabled(true);
        if (bSprzedaz)
            return okno.bWybrano() ? okno.sBiezaca() : QString();
        return DM ? DM->sWybranaTresc : okno.sBiezaca();
    };
}

// Defined here because the header only declares PoleceniaDekretacji, and unique_ptr needs the
// complete type to delete it.
CDekretacja::~CDekretacja() = default;

CDekretacja::BrakFaktury::BrakFaktury()
    : std::runtime_error("Brak faktury w bazie danych")
{
}

// The order of steps matters: read the invoice, remove old postings, find or create the document,
// post the templates, post the receipts, mark the invoice. Failures leave by exception after some
// of this may have been written, so the caller must roll back whenever this throws.
CDekretacja::Dekretacja CDekretacja::dekretuj(fb::Database *db, fb::Transaction *trp, bool bSprzedaz, int iFaktura, int iNrKasowy,
                                              bool bPonownie)
{
    Dekretacja wynik;
    const QString sTabela = bSprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
    const QString sLinie = bSprzedaz ? QStringLiteral("RE_FS") : QStringLiteral("RE_FZ");
    fb::Transaction &tr = *trp;
    PoleceniaDekretacji &polecenia = *m_polecenia;
    auto f = polecenia.wykonaj(db, &tr, QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(sTabela), {iFaktura});
    if (f->eof()) {
        f.reset();
        throw BrakFaktury();
    }
    // The lambda holds f by reference, so it and data can be used only until f.reset() below.
    // Everything needed from the invoice is therefore copied into locals first.
    auto pole = [&f](const char *n) -> decltype(auto) { return f->fieldByName(QString::fromLatin1(n)); };
    const int iOkres = calkowita(pole("ID_OKRESU"));
    const int iRejestr = calkowita(pole("ID_REJESTRU"));
    const QString sNr = pole("NR_FAKTURY").asString();
    const QString sKontoGot = pole("KONTO_GOT").asString().trimmed();
    const QString sSposob = pole("SPOSOB_ZAPLATY").asString();
    const QString sTrescFaktury = pole("TRESC").asString();
    const QString sParagraf = (!bSprzedaz && DM->iPokazParagraf == 1) ? pole("PARAGRAF").asString() : QString();
    auto data = [&pole](const char *n) { return pole(n).isNull() ? QDateTime() : pole(n).asDateTime(); };
    const QDateTime tWystawienia = data("DATA_WYSTAWIENIA");
    const QDateTime tOperacji = bSprzedaz ? data("DATA_SPRZEDAZY") : tWystawienia;
    // A sale has no separate entry date and uses its issue date. If that is missing the sale date
    // is tried, and after it today at midnight; a purchase falls back from its arrival date to the
    // issue date, then to today.
    QDateTime tWprowadzenia = bSprzedaz ? tWystawienia : data("DATA_WPLYNIECIA");
    // The document's entry date is required: an invoice without one takes its document date.
    if (!tWprowadzenia.isValid())
        tWprowadzenia = (bSprzedaz ? tOperacji : tWystawienia).isValid() ? (bSprzedaz ? tOperacji : tWystawienia)
                                                                          : QDateTime(QDate::currentDate(), QTime(0, 0));
    const QDateTime tTermin = data("TERMIN_ZAPLATY");
    int iDokument = calkowita(pole("ID_DOKUMENTU_JV"));
    // Both the link and the flag are needed. An invoice with a linked document but AUTO_DEKRETACJA
    // other than 1 counts as not posted: nothing is deleted, and its postings are added to the
    // linked document.
    const bool bPosted = iDokument > 0 && calkowita(pole("AUTO_DEKRETACJA")) == 1;
    f.reset();
    if (bPosted && !bPonownie) {
        wynik.iDokument = iDokument;
        return wynik;
    }

    // The ledger document: the invoice's own, a cash one, or a new one of the register's code.
    const bool bKasowa = DM->iCzyRejestrKasowy == 1 && sSposob == QLatin1String("G");
    // Reached only with bPonownie, since a posted invoice without it has returned above.
    if (bPosted) {
        // Posting again replaces what the last posting wrote; a booked document keeps it.
        TdmFinanse::WyborDekretow wybor;
        // A cash document can hold the postings of several invoices, so the deletion is narrowed
        // to those carrying this invoice's number.
        if (bKasowa)
            wybor.nrRach = sNr;
        dmFinanse->iUsunDekrety(db, &tr, iDokument, wybor);
        // przyjeciaFaktury takes only receipts without a ledger document. Left linked, the
        // receipts would be passed over below although their postings have just been deleted.
        if (!bKasowa) {
            // The goods receipts posted into it lose their postings too and are posted again below.
            if (!bSprzedaz)
                CDekretacjaPZ(db, &tr, &polecenia).vOdlaczOdDokumentu(iDokument);
        }
    }
    // The invoice's document and postings as one batch of the ledger's posting interface.
    PaczkaDekretow paczka(dmFinanse, db, &tr);
    // An invoice that is already linked skips this block and keeps its document, even if iNrKasowy
    // names another one.
    if (iDokument <= 0) {
        // Nothing has been written at this point: without a document bPosted is false, so the
        // deletion above did not run. The result still holds document 0, which iDekretuj reports
        // as nothing done.
        if (bKasowa && iNrKasowy < 0)
            return wynik;
        if (bKasowa && iNrKasowy > 0) {
            iDokument = iNrKasowy;
        } else {
            // A cash invoice uses the cash document code from the settings. Others use the code of
            // their register, and where the register is missing or has none, code 2 for a sale and
            // 1 for a purchase.
            int iKod = bKasowa ? DM->iIdKoduDokKasowego : 0;
            if (!bKasowa) {
                auto r = polecenia.wykonaj(db, &tr, QStringLiteral("SELECT ID_KODU_DOK_JV FROM RE_REJESTRY WHERE ID = ?"),
                                           {iRejestr});
                iKod = r->eof() ? 0 : calkowita(r->fieldByName(QStringLiteral("ID_KODU_DOK_JV")));
                r.reset();
                if (iKod <= 0)
                    iKod = bSprzedaz ? 2 : 1;
            }
            iDokument = paczka.iDokument(iOkres, -1, iKod, QString(), bSprzedaz ? tOperacji : tWystawienia, tWprowadzenia,
                                         QString(), sParagraf);
        }
    }

    // The posting text by the library's setting; other settings keep the last one.
    const QString sJaka = DM->sJakaTresc.trimmed();
    // With setting 1, invoice 12/A gets the text "Faktura: 12/A". Setting 3 opens no window while
    // m_bSeria is set, so each invoice of a batch keeps the text already in m_sTresc.
    if (sJaka == QLatin1String("1"))
        m_sTresc = QStringLiteral("Faktura: ") + sNr;
    else if (sJaka == QLatin1String("2"))
        m_sTresc.clear();
    else if (sJaka == QLatin1String("3") && !m_bSeria)
        m_sTresc = wybierzTresc ? wybierzTresc(bSprzedaz) : DM->sWybranaTresc;
    else if (sJaka == QLatin1String("4"))
        m_sTresc = sTrescFaktury;

    // The lines are held in memory because each template goes through all of them. The inner block
    // ends the life of the rows, which closes their statement before the next query runs.
    std::vector<Linia> linie;
    {
        auto l = polecenia.wykonaj(db, &tr,
                                   QStringLiteral("SELECT ID_STAWKA_VAT, ID_CECHA1, NETTO, VAT, BRUTTO FROM %1 "
                                                 "WHERE ID_FAKTURY = ? ORDER BY ID")
                                      .arg(sLinie),
                                  {iFaktura});
        for (; !l->eof(); l->next()) {
            Linia x;
            x.stawka = calkowita(l->fieldByName(QStringLiteral("ID_STAWKA_VAT")));
            x.cecha = calkowita(l->fieldByName(QStringLiteral("ID_CECHA1")));
            x.netto = l->fieldByName(QStringLiteral("NETTO")).asDecimal();
            x.vat = l->fieldByName(QStringLiteral("VAT")).asDecimal();
            x.brutto = l->fieldByName(QStringLiteral("BRUTTO")).asDecimal();
            linie.push_back(x);
        }
    }
    std::vector<Szablon> szablony;
    {
        auto t = polecenia.wykonaj(db, &tr,
                                   QStringLiteral("SELECT ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA "
                                                 "FROM RE_TAB_DEKRETY WHERE ID_REJESTRU = ? ORDER BY ID"),
                                  {iRejestr});
        for (; !t->eof(); t->next()) {
            Szablon s;
            // The number is the row's position in ID order, not its ID. It is what the error
            // message and poDekrecie give, so the ORDER BY must stay for it to point at the right
            // row.
            s.nr = int(szablony.size()) + 1;
            s.stawka = calkowita(t->fieldByName(QStringLiteral("ID_STAWKA_VAT")));
            s.cecha = t->fieldByName(QStringLiteral("ID_CECHA1")).isNull() ? 0 : t->fieldByName(QStringLiteral("ID_CECHA1")).asInteger();
            s.typ = t->fieldByName(QStringLiteral("TYP_SUMOWANIA")).asString().trimmed();
            s.wn = t->fieldByName(QStringLiteral("WZOR_WN")).asString().trimmed();
            s.ma = t->fieldByName(QStringLiteral("WZOR_MA")).asString().trimmed();
            szablony.push_back(s);
        }
    }

    // Sales sums are rounded to the grosz after every line; purchase sums once at the end.
    auto suma = [&](const Szablon &s, bool bWszystkie) {
        // The moment of rounding can change the result. Two lines of 0.004 give 0.00 for a sale,
        // as each step rounds back to 0.00, but 0.01 for a purchase, where 0.008 is rounded once.
        sys::Decimal w(0, 4);
        for (const Linia &l : linie) {
            // A template's stawka and cecha must both fit where they are given. With stawka 3 and
            // cecha 0, all lines of rate ID 3 are summed whatever their cecha.
            if (!bWszystkie && ((s.stawka != 0 && s.stawka != l.stawka) || (s.cecha != 0 && s.cecha != l.cecha)))
                continue;
            w += kwotaLinii(l, s.typ);
            if (bSprzedaz)
                w = w.rescaled(2);
        }
        return w.rescaled(2);
    };
    int iDekretow = 0;
    auto dekretuj = [&](const Szablon &s, bool bWszystkie) {
        const sys::Decimal kwota = suma(s, bWszystkie);
        // A zero sum is not posted and not counted, so a template that matches no line simply
        // drops out. The count decides below whether the invoice had anything to post.
        if (kwota.isZero())
            return;
        ++iDekretow;
        // A failure names the template row being posted.
        try {
            paczka.iDekret(iDokument, konto(s.wn, sKontoGot), konto(s.ma, sKontoGot), kwota, m_sTresc, tOperacji, tTermin, sNr,
                           0, sParagraf);
            // Called inside the try, so an exception thrown by the callback is reported like a
            // ledger failure, with the row number in front.
            if (poDekrecie)
                poDekrecie(s.nr);
        } catch (const std::exception &e) {
            // Database errors are turned into BladDekretu here as well, so for a failure while
            // posting a template the caller sees that type and a text such as "Wiersz 3 tablicy
            // dekretacji: ..." with the cause.
            throw BladDekretu(QStringLiteral("Wiersz %1 tablicy dekretacji: %2").arg(s.nr).arg(sPowod(e)));
        }
    };
    // Templates over the whole invoice are posted first, then the selective ones, each group in ID
    // order. With net lines of 100.00 and 50.00 under two rates, an N template with cecha -1 posts
    // 150.00, and one for the first rate posts 100.00.
    for (const Szablon &s : szablony)
        if (s.cecha == -1)
            dekretuj(s, true);
    for (const Szablon &s : szablony)
        if (s.cecha != -1)
            dekretuj(s, false);

    // A purchase invoice takes its goods receipts of its own month that have no document yet.
    if (!bSprzedaz) {
        CDekretacjaPZ pz(db, &tr, &polecenia);
        const std::vector<CDekretacjaPZ::Przyjecie> przyjecia = pz.przyjeciaFaktury(iFaktura, iOkres);
        // iDokument is passed by reference and already holds the invoice's document, so the
        // receipts join it instead of getting one of their own. Their postings add to the count,
        // so an invoice of zero amounts with posted receipts is accepted.
        iDekretow += pz.iDekretuj(przyjecia, iDokument, iOkres, sNr);
        wynik.bezSzablonu = pz.bezSzablonu(przyjecia);
    }
    // An invoice of zero amounts has nothing to post: no ledger document without postings.
    if (iDekretow == 0) {
        // Separates an invoice without amounts from one whose amounts no template took: only the
        // first is refused. An invoice with no lines at all leaves the flag true and is refused
        // too. A document created above then goes with the caller's rollback.
        bool bZerowa = true;
        for (const Linia &l : linie)
            bZerowa = bZerowa && l.netto.isZero() && l.vat.isZero() && l.brutto.isZero();
        if (bZerowa)
            throw std::runtime_error(
                QStringLiteral("Faktura ma zerową wartość (brak kwot w pozycjach VAT) - nie ma czego dekretować.").toStdString());
    }

    // Link and flag are set together, because bPosted needs both to recognise the invoice as
    // posted next time.
    polecenia.wykonaj(db, &tr, QStringLiteral("UPDATE %1 SET ID_DOKUMENTU_JV = ?, AUTO_DEKRETACJA = 1 WHERE ID = ?").arg(sTabela),
                      {iDokument, iFaktura});
    wynik.iDokument = iDokument;
    return wynik;
}

int CDekretacja::iDekretuj(bool bSprzedaz, int iFaktura, int iNrKasowy, bool bPonownie)
{
    if (!DM || !dmMain || !dmFinanse)
        return -1;
    // Declared outside the try so that the handlers can still roll it back.
    fb::Transaction tr(sesjaMain()->dbGlowna);
    try {
        const Dekretacja w = dekretuj(sesjaMain()->dbGlowna, &tr, bSprzedaz, iFaktura, iNrKasowy, bPonownie);
        if (w.iDokument <= 0) {
            // A cash invoice whose cash document was not named: nothing was written.
            tr.rollback();
            return 0;
        }
        // The commit comes before the warning, so the transaction does not stay open while the
        // user reads it, and the posting stands whatever happens to the window.
        tr.commit();
        if (!w.bezSzablonu.isEmpty())
            ui::warning(m_owner, QStringLiteral("Nie wszystkie PZ zostaną rozksięgowane !"), CDekretacjaPZ::sBezSzablonu(w.bezSzablonu));
        return w.iDokument;
    } catch (const BrakFaktury &) {
        // This handler has to stand before the one for std::exception, from which BrakFaktury
        // derives. The check is needed because the transaction may already have ended when the
        // exception arrives.
        if (tr.inTransaction())
            tr.rollback();
        ui::error(m_owner, QStringLiteral("Nie dopisano dekretu"), QStringLiteral("Brak faktury w bazie danych"));
        return -1;
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        ui::error(m_owner, QStringLiteral("Nie dopisano dekretu"),
                  sPowod(e) + QStringLiteral("\nFaktura nie została zadekretowana, nic nie zapisano."));
        return -1;
    }
}

void CDekretacja::vDekretujPrzejete(const QList<int> &faktury)
{
    if (!DM || !dmMain)
        return;
    const QString sSystem = sesjaMain()->sPobierzParametr(QStringLiteral("SYSTEM_FAKTUROWANIA"), QStringLiteral("TARVISTO"));
    if (ui::MessageBox::show(m_owner, QStringLiteral("Dekretacja faktur z systemu %1").arg(sSystem),
                             QStringLiteral("Czy chcesz rozdekretować wszystkie faktury pochodzące z systemu <%1> ?").arg(sSystem),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // Of five invoices, one already posted, one cash and three posted now, the result is iTak 3
    // and iNie 1: the one already posted is in neither count.
    int iTak = 0, iNie = 0;
    for (int id : faktury) {
        QString sSposob;
        int iDokument = 0, iZrodlo = 0;
        try {
            // This transaction ends before iDekretuj starts its own, so the row is read again
            // there.
            fb::Transaction tr(sesjaMain()->dbGlowna);
            auto s = fb::executeQuery(sesjaMain()->dbGlowna, &tr,
                                      QStringLiteral("SELECT SPOSOB_ZAPLATY, ID_DOKUMENTU_JV, ZRODLO FROM DOK_FS WHERE ID = ?"), {id});
            if (!s->eof()) {
                sSposob = s->fieldByName(QStringLiteral("SPOSOB_ZAPLATY")).asString();
                iDokument = calkowita(s->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")));
                iZrodlo = calkowita(s->fieldByName(QStringLiteral("ZRODLO")));
            }
            s->close();
            tr.commit();
        } catch (const std::exception &) {
            ++iNie;
            continue;
        }
        // Passed over without being counted. An ID that is no longer in DOK_FS ends here too,
        // since iZrodlo stays 0.
        if (iDokument > 0 || iZrodlo != 1)
            continue;
        // The list does not post cash sales invoices under the cash register: their editor does.
        if (DM->iCzyRejestrKasowy == 1 && sSposob == QLatin1String("G")) {
            ++iNie;
            continue;
        }
        // The flag covers just this call, so a later single posting asks for its text again. Cash
        // invoices were turned away above, so the default iNrKasowy of -1 never stops a posting
        // here.
        m_bSeria = true;
        const int iWynik = iDekretuj(true, id);
        m_bSeria = false;
        // A refusal (-1) has already been shown by iDekretuj; here it is only counted, and the
        // loop goes on.
        if (iWynik > 0)
            ++iTak;
        else
            ++iNie;
    }
    QString sWynik = QStringLiteral("Rozdekretowano faktur :%1\n\n").arg(iTak);
    if (iNie > 0)
        sWynik += QStringLiteral("Nie Rozdekretowano faktur gotówkowych :%1\n\n").arg(iNie);
    ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "), sWynik, ui::MessageBox::Icon::Information);
}

void CDekretacja::vCofnijPrzejete(const QList<int> &faktury)
{
    if (!DM || !dmMain || !dmFinanse)
        return;
    const QString sSystem = sesjaMain()->sPobierzParametr(QStringLiteral("SYSTEM_FAKTUROWANIA"), QStringLiteral("TARVISTO"));
    if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Zostaną usunięte wszystkie dokumenty JV dla faktur z systemu %1 \n Czy potwierdzasz ?").arg(sSystem),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    int iTak = 0, iNie = 0;
    for (int id : faktury) {
        int iDokument = 0, iZrodlo = 0;
        try {
            fb::Transaction tr(sesjaMain()->dbGlowna);
            auto s = fb::executeQuery(sesjaMain()->dbGlowna, &tr, QStringLiteral("SELECT ID_DOKUMENTU_JV, ZRODLO FROM DOK_FS WHERE ID = ?"), {id});
            if (!s->eof()) {
                iDokument = calkowita(s->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")));
                iZrodlo = calkowita(s->fieldByName(QStringLiteral("ZRODLO")));
            }
            s->close();
            tr.commit();
        } catch (const std::exception &) {
            ++iNie;
            continue;
        }
        // Invoices without a document, or from another source, have nothing to undo and are not
        // counted.
        if (iDokument <= 0 || iZrodlo != 1)
            continue;
        // Asked before the transaction is started, so none is open while the user decides. A no
        // counts as not removed and moves on to the next invoice.
        if (!ui::confirm(m_owner, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz usunąć ten dokument księgowy?"))) {
            ++iNie;
            continue;
        }
        // The document goes and the invoice is unposted in one piece of work: both or neither.
        fb::Transaction tr(sesjaMain()->dbGlowna);
        try {
            if (dmFinanse->bUsunDokumentJV(sesjaMain()->dbGlowna, &tr, iDokument)) {
                // Clearing the link makes the invoice eligible for vDekretujPrzejete again, which
                // takes only invoices without a document.
                fb::executeImmediate(*sesjaMain()->dbGlowna, tr,
                                     QStringLiteral("UPDATE DOK_FS SET AUTO_DEKRETACJA = 0, ID_DOKUMENTU_JV = NULL WHERE ID = ?"), {id});
                tr.commit();
                ++iTak;
            } else {
                tr.rollback();
                ++iNie;
            }
        } catch (const std::exception &) {
            // The error itself is not shown: the invoice goes into the count of those not removed,
            // and the next one is tried.
            if (tr.inTransaction())
                tr.rollback();
            ++iNie;
        }
    }
    QString sWynik = QStringLiteral("Usunięto dokumenty J_V dla faktur :%1\n\n").arg(iTak);
    if (iNie > 0)
        sWynik += QStringLiteral("Nie usunieti dokumentów JV  dla faktur  :%1\n\n").arg(iNie);
    ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "), sWynik, ui::MessageBox::Icon::Information);
}
