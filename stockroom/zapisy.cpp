// The writers that lower stock layers outside the FIFO issue (a manual issue, a receipt
// position changed or deleted, a receipt moved to another date), the cancelled posting and the
// assignment of items to warehouses.

#include "tdmm.h"

#include "fifo.h"
#include "wydanie.h"

#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <sys/formats.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <sys/decimal.h>

#include <QMap>
#include <algorithm>
#include <set>

namespace {

using Warstwy = QMap<QString, sys::Decimal>;

// Joins the parts that tell one layer from another into map-key text: unit 5, series A1 and price
// text 2.50 with no receipt date give "5|A1|2.50|". Series, price and date are filled in by a
// single arg call, so a percent sign inside a series is not taken for a placeholder. Keys are
// compared as text, so both sides of a comparison must build the price the same way, through
// dziesietna and toString.
QString sKlucz(int iMiara, const QString &sSeria, const QString &sCena, const QDateTime &t)
{
    return QStringLiteral("%1|%2|%3|%4").arg(iMiara).arg(sSeria, sCena, t.isValid() ? t.toString(Qt::ISODate) : QString());
}

// NULL counts as zero, so sums and comparisons further on need no null checks.
sys::Decimal dziesietna(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal() : f.asDecimal();
}

// The item's layers of one warehouse and stock period, by unit, series, price and receipt date.
Warstwy warstwy(fb::Database *db, fb::Transaction *tr, int iOkres, int iMag, int iIndeks)
{
    // Each row is assigned, not added, so the result relies on XQ_WARSTWY giving one row per unit,
    // series, price and receipt date.
    Warstwy w;
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT ID_MIARY, SERIA, CENA, DATA_PRZ, ILOSC FROM XQ_WARSTWY "
                                             "WHERE ID_MAGAZYNU = ? AND ID_OKRESU = ? AND ID_INDEKSU = ?"),
                              {iMag, iOkres, iIndeks});
    for (; !q->eof(); q->next())
        w[sKlucz(q->field(0).asInteger(), q->field(1).asString(), dziesietna(q->field(2)).toString(),
                 q->field(3).isNull() ? QDateTime() : q->field(3).asDateTime())] = dziesietna(q->field(4));
    return w;
}

// True when a layer the write lowered ended below zero.
bool bUjemnaPoZapisie(const Warstwy &przed, const Warstwy &po)
{
    // A layer absent from the earlier map counts as zero there, so one that appears at -1 is
    // refused just as one that falls from 3 to -1. A layer that was already negative and stays or
    // rises, say from -2 to -1, passes, so old shortages do not block a write that improves them.
    for (auto it = po.begin(); it != po.end(); ++it) {
        const sys::Decimal dawniej = przed.value(it.key());
        if (it.value() < dawniej && it.value() < sys::Decimal())
            return true;
    }
    return false;
}

// Told when bZablokujIndeksy fails, both when positions are saved and when a receipt is moved or
// deleted.
const QString kZajety = QStringLiteral("Ten asortyment jest właśnie zmieniany na innym stanowisku.\n"
                                       "Nie zapisano pozycji - spróbuj ponownie.");

// Locks the items' rows in a fixed order, so two writers never wait for each other in turn.
bool bZablokujIndeksy(fb::Database *db, fb::Transaction *tr, std::set<int> indeksy)
{
    try {
        // The set iterates in ascending ID order, and that is the fixed order. A plain list in the
        // caller's order would let one writer hold item 3 and wait for 8 while another holds 8 and
        // waits for 3. The locks last until the transaction ends.
        for (int i : indeksy)
            fb::executeQuery(db, tr, QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE ID = ? WITH LOCK"), {i});
        return true;
    } catch (const std::exception &) {
        // Any database failure ends here, not just a lock held elsewhere, and the callers report
        // it as the item being in use.
        return false;
    }
}

// The wording for position writers; document writers use sMagazynZamykany, which speaks of the
// document instead.
const QString kZamykany = QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                                         "Nie zapisano pozycji - spróbuj ponownie.");

// A warehouse row locked to the writer's commit, as the month closing locks it from its stock
// check to its commit: neither writes into the other's month (a short wait, none in the
// session's shared transaction).
bool bZablokujMagazyn(fb::Database *db, fb::Transaction *tr, int iMag)
{
    try {
        fb::executeQuery(db, tr, QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"), {iMag});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The stored document's warehouse row locked so.
bool bZablokujMagazynDokumentu(fb::Database *db, fb::Transaction *tr, int iIdDokumentu)
{
    try {
        // The warehouse is read from the stored row, not from an edited header, so the lock falls
        // on the warehouse the stock is in now.
        auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT ID_MAGAZYNU FROM XQ_DOKUMENTY WHERE ID = ?"), {iIdDokumentu});
        // With no such document, or one without a warehouse, there is no row to lock and the
        // answer is success. Callers that need the document to exist learn that it is missing from
        // sBlokadaDokumentu.
        if (q->eof() || q->field(0).isNull())
            return true;
        const int iMag = q->field(0).asInteger();
        // The number is copied out first, because the field belongs to the dataset released here.
        q.reset();
        return bZablokujMagazyn(db, tr, iMag);
    } catch (const std::exception &) {
        return false;
    }
}

// Returns the transaction configured but not started; the caller starts it, and with a null owner
// must also delete it. Read committed matters for the stock checks: a statement run after a lock
// is granted sees what the previous holder committed, where a snapshot would still show the older
// layers. A lock is waited for up to 3 seconds, then the statement throws.
fb::Transaction *nowaTransakcja(fb::Database *db, QObject *wlasciciel)
{
    auto *tr = new fb::Transaction(db, wlasciciel);
    tr->setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                   QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
    return tr;
}

// The columns that make up a position's snapshot. Their order is the order of the list stanWiersza
// returns, and bTakieSame compares by index, so both snapshots must come from this text. The
// author and modification date columns are left out and do not count as a change.
const QString kKolumnyStanu = QStringLiteral("SELECT ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK, ID_MIARY, ILOSC, "
                                              "CENA, WARTOSC, SERIA, ID_KONTA_JV, DATA_PRZ, DATA_ROZ, LICZ_CENE "
                                              "FROM XQ_DOK_POZ WHERE ID = ?");

// An empty list means the row no longer exists. With bZBlokada the row is also locked until the
// transaction ends, so what was read stays true until the caller writes.
QVariantList stanWiersza(fb::Database *db, fb::Transaction *tr, int iIdPozycji, bool bZBlokada)
{
    QVariantList w;
    auto q = fb::executeQuery(db, tr, bZBlokada ? kKolumnyStanu + QStringLiteral(" WITH LOCK") : kKolumnyStanu, {iIdPozycji});
    if (!q->eof())
        for (int i = 0; i < q->fieldCount(); ++i)
            w << q->field(i).value();
    return w;
}

bool bTakieSame(const QVariantList &a, const QVariantList &b)
{
    // A deleted row gives an empty list against 13 stored values, so a deletion counts as a change
    // too.
    if (a.size() != b.size())
        return false;
    const int dec = qMetaTypeId<sys::Decimal>();
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Two nulls are equal, while a null against a value is a change; a quantity of 0 is
        // therefore not the same as no quantity.
        const bool an = a[i].isNull() || !a[i].isValid(), bn = b[i].isNull() || !b[i].isValid();
        if (an || bn) {
            // Decimals are taken out and compared with their own operator, so equality is that of
            // the decimal type rather than whatever QVariant makes of a custom type.
            if (an != bn)
                return false;
        } else if (a[i].metaType().id() == dec && b[i].metaType().id() == dec) {
            if (a[i].value<sys::Decimal>() != b[i].value<sys::Decimal>())
                return false;
        } else if (a[i] != b[i])
            return false;
    }
    return true;
}

// The header's value is its positions' value, set in the transaction that changed them.
void vWartoscNaglowka(fb::Database *db, fb::Transaction *tr, int iIdDokumentu)
{
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT SUM(WARTOSC) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {iIdDokumentu});
    // SUM over no rows is NULL, so deleting the last position sets the header to 0.00 instead of
    // leaving it empty.
    const sys::Decimal suma = q->eof() || q->field(0).isNull() ? sys::Decimal(0, 2) : q->field(0).asDecimal().rounded(2);
    q.reset();
    // IS DISTINCT FROM also compares with NULL, so an empty value is replaced, while a header that
    // already holds the sum is not written again.
    fb::executeQuery(db, tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = ? WHERE ID = ? AND WARTOSC IS DISTINCT FROM ?"),
                     {suma.toString(), iIdDokumentu, suma.toString()});
}

} // namespace

// The snapshot an editor takes on opening a position. Passed back as the earlier state in a
// Zmiana, it lets sZapiszPozycje notice a change made meanwhile. It is read without a lock, so an
// open editor does not hold up other workstations.
QVariantList TDMM::stanPozycji(int iIdPozycji) const
{
    if (!dmMain)
        return {};
    return stanWiersza(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iIdPozycji, false);
}

// The exception is built only for its text and is not thrown, so this refusal reads the same as a
// changed row reported by the database layer.
QString TDMM::sPozycjaZmieniona()
{
    return ui::failureText(fb::RowChangedError(QStringLiteral("XQ_DOK_POZ")));
}

bool TDMM::bPrawo(QWidget *okno, const QString &sKlasa, int iMinimum) const
{
    if (!dmMain)
        return false;
    // Levels are ordered: a higher one includes the lower. A required level of 3 or more is
    // refused with the text about deleting, a lower one with the text about editing. The message
    // is shown here, so the caller only has to stop.
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(sKlasa) >= iMinimum)
        return true;
    ui::MessageBox::show(okno, QStringLiteral("Brak uprawnień"), iMinimum >= 3 ? sBrakUprawnienKasowania : sBrakUprawnienEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

// Does two jobs in one read: returns the reason the document may not be changed, empty when it
// may, and fills d with the period, warehouse, sign and dates the writers go on to use. Callers
// lock the warehouse row first, so the closing date read here cannot change before they commit.
QString magazyn::sBlokadaDokumentu(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, const Blokady &b,
                                   TDMM::Dokument &d)
{
    // The LEFT JOIN keeps a header that has no warehouse; its closing date and block flag then
    // read as null and are handled below as no date and 0.
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT D.ID_OKRESU, D.ID_MAGAZYNU, D.ZNAK, D.DATA_DOKUMENTU, D.ZATWIERDZONY, "
                                             "D.ID_KODU_DOK, D.ID_DOKUMENTU_JV, D.ID_DOKUMENTU_MM, M.DATA_ZAMKNIECIA, "
                                             "M.BLOKADA_BO, D.KOREKTA, D.KOREKTA_DO_DATY FROM XQ_DOKUMENTY D "
                                             "LEFT JOIN KL_MAGAZYNY M ON M.ID = D.ID_MAGAZYNU WHERE D.ID = ?"),
                              {iIdDokumentu});
    // Here d is left untouched, so its content is of use only when the header was found.
    if (q->eof())
        return QStringLiteral("Nie stoimy na rekordzie główki");
    const auto liczba = [&](int i) { return q->field(i).isNull() ? 0 : q->field(i).asInteger(); };
    d.iOkres = liczba(0);
    d.iMagazyn = liczba(1);
    d.iZnak = liczba(2);
    d.tData = q->field(3).isNull() ? QDateTime() : q->field(3).asDateTime();
    // A correction (KOREKTA = 1) takes its receipt date from KOREKTA_DO_DATY when that is filled
    // in; other documents use their own date.
    d.tDataPrzyjecia = liczba(10) == 1 && !q->field(11).isNull() ? q->field(11).asDateTime() : d.tData;
    TDMM::Naglowek n;
    n.iZatwierdzony = liczba(4);
    n.iIdKoduDok = liczba(5);
    n.iIdOkresu = d.iOkres;
    n.bZaksiegowany = !q->field(6).isNull();
    n.iIdDokumentuMM = liczba(7);
    // The closing date is turned into a closed month relative to the year in b, and sBlokadaZmiany
    // weighs it together with the header's state.
    const int iMcZamk = TDMM::iMiesiacZamkniety(q->field(8).isNull() ? QDateTime() : q->field(8).asDateTime(), b.iRokBazy);
    return TDMM::sBlokadaZmiany(n, b.bBezBlokad, b.bKasowanieMM, liczba(9), iMcZamk);
}

// Supplies this module's own block settings to the free function, so that code without a TDMM can
// run the same check by passing its own.
QString TDMM::sBlokadaDokumentu(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, Dokument &d) const
{
    return magazyn::sBlokadaDokumentu(db, tr, iIdDokumentu, magazyn::blokady(*this), d);
}

// The issue as one complete piece of work in its own transaction: it parses the typed quantity,
// lets the overload below write the positions, sets the header's value and commits. An empty
// result means success, even when less was issued than asked; the shortage is then told through
// sBrak.
QString magazyn::sWydajFifo(fb::Database *db, const Blokady &b, const QString &sUzytkownik, int iIdDokumentu, int iIdIndeksu,
                            const QString &sIlosc, int iIdMiary, const QVariant &idKontaJV,
                            const std::function<void(int)> &poCzesci, QString *sBrak)
{
    if (sBrak)
        sBrak->clear();
    const auto ilosc = sys::Decimal::parse(sIlosc);
    // Text that is not a number, zero and a negative quantity are all refused before a transaction
    // is opened.
    if (!ilosc || *ilosc <= sys::Decimal())
        return QStringLiteral("Wprowadź ilość !");
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                  QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
    try {
        tr.start();
        WarunekWydania warunek;
        // A shortage is not a refusal here: with 7 in stock and 10 asked, 7 are issued and the
        // text in sBrak names the 7.
        warunek.bCzesciowo = true;
        bool bNiepelne = false;
        sys::Decimal wydano;
        const QString s = sWydajFifo(db, tr, b, sUzytkownik, iIdDokumentu, iIdIndeksu, *ilosc, iIdMiary, idKontaJV, warunek,
                                     poCzesci, &bNiepelne, &wydano);
        if (!s.isEmpty()) {
            // A refusal may come after the item and warehouse rows were locked; the rollback
            // releases them at once.
            tr.rollback();
            return s;
        }
        // Must come after the positions are inserted and before the commit, so that no other
        // workstation sees positions and a header value that disagree.
        vWartoscNaglowka(db, &tr, iIdDokumentu);
        tr.commit();
        // Set only after the commit, so a failed issue does not report a quantity as issued.
        if (bNiepelne && sBrak)
            *sBrak = QStringLiteral("Brak żądanej ilości na stanie !\nWydano tylko : %1  ").arg(sys::formatDecimal(wydano, 2));
        return {};
    } catch (const std::exception &e) {
        // The exception may come from start itself, when there is nothing to roll back.
        if (tr.inTransaction())
            tr.rollback();
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

// Works inside the caller's transaction and neither commits nor rolls back nor sets the header's
// value; those are left to the caller. Every refusal is returned before the first insert, but the
// locks already taken stay until the caller ends the transaction. A database failure during the
// inserts is thrown.
QString magazyn::sWydajFifo(fb::Database *db, fb::Transaction &tr, const Blokady &b, const QString &sUzytkownik,
                            int iIdDokumentu, int iIdIndeksu, const sys::Decimal &ilosc, int iIdMiary,
                            const QVariant &idKontaJV, const WarunekWydania &warunek,
                            const std::function<void(int)> &poCzesci, bool *bNiepelne, sys::Decimal *wydano)
{
    if (bNiepelne)
        *bNiepelne = false;
    if (ilosc <= sys::Decimal())
        return QStringLiteral("Wprowadź ilość !");
    try {
        // The item is locked before its layers are read. Otherwise two issues could both count the
        // same 5 pieces and both take them.
        fb::executeQuery(db, &tr, QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE ID = ? WITH LOCK"), {iIdIndeksu});
    } catch (const std::exception &) {
        return QStringLiteral("Ten asortyment jest właśnie wydawany na innym stanowisku.\n"
                              "Nie utworzono pozycji - spróbuj ponownie.");
    }
    // Locked before the header check, so a month closing cannot commit between that check and the
    // inserts.
    if (!bZablokujMagazynDokumentu(db, &tr, iIdDokumentu))
        return kZamykany;
    TDMM::Dokument dok;
    const QString sBlokada = sBlokadaDokumentu(db, &tr, iIdDokumentu, b, dok);
    if (!sBlokada.isEmpty())
        return sBlokada;
    const int iOkres = dok.iOkres;
    const int iMag = dok.iMagazyn;
    const QVariant tData = dok.tData.isValid() ? QVariant(dok.tData) : QVariant();
    auto jm = fb::executeQuery(db, &tr, QStringLiteral("SELECT PRZELICZNIK, ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?"),
                               {iIdMiary});
    // An unknown unit gives a factor of 0 and group -1 instead of failing here; the plan decides
    // what can be done with it.
    const sys::Decimal przelicznik = jm->eof() ? sys::Decimal() : dziesietna(jm->field(0));
    const int iGrupa = jm->eof() ? -1 : jm->field(1).asInteger();
    jm.reset();
    std::vector<magazyn::Warstwa> warstwy;
    // Only layers with stock left are read. The query sets no order, so the order in which layers
    // are used up is up to planWydania.
    auto q = fb::executeQuery(db, &tr,
                              QStringLiteral("SELECT S.ID_MIARY, S.SERIA, S.CENA, S.DATA_PRZ, S.ILOSC, J.PRZELICZNIK, "
                                             "J.ID_JM_NADRZ FROM XQ_WARSTWY S LEFT JOIN KL_JEDNOSTKI J ON J.ID = S.ID_MIARY "
                                             "WHERE S.ID_MAGAZYNU = ? AND S.ID_OKRESU = ? AND S.ID_INDEKSU = ? AND S.ILOSC > 0"),
                              {iMag, iOkres, iIdIndeksu});
    for (; !q->eof(); q->next()) {
        magazyn::Warstwa w;
        w.iIdMiary = q->field(0).asInteger();
        w.sSeria = q->field(1).asString();
        w.cena = dziesietna(q->field(2));
        w.tDataPrzyjecia = q->field(3).isNull() ? QDateTime() : q->field(3).asDateTime();
        w.ilosc = dziesietna(q->field(4));
        w.przelicznik = dziesietna(q->field(5));
        w.iGrupa = q->field(6).isNull() ? -1 : q->field(6).asInteger();
        // Only the layers of one price and series when the issue names them.
        if (warunek.bPartia && (w.cena != warunek.cena || w.sSeria.trimmed() != warunek.sSeria.trimmed()))
            continue;
        warstwy.push_back(w);
    }
    q.reset();
    // Short of the request (the units known to convert) and taking what there is: every layer
    // there is, whole.
    const magazyn::PlanWydania plan = magazyn::planWydania(warstwy, ilosc, przelicznik, iGrupa, warunek.bCzesciowo);
    // The plan is complete before anything is written, so an issue that cannot be made leaves no
    // positions behind.
    if (!plan.bWykonalny())
        return plan.sBlad;
    if (bNiepelne)
        *bNiepelne = plan.bNiepelne;
    // On a shortage this is the whole stock the plan found; otherwise it is the request itself,
    // kept to three decimals.
    if (wydano)
        *wydano = plan.bNiepelne ? plan.stan : ilosc.rescaled(3);
    // One position is written for each layer drawn on, because a position has room for only one
    // price, series and receipt date. An issue that spans two receipts becomes two positions.
    for (const magazyn::CzescWydania &c : plan.czesci) {
        // The ID is fetched before the insert. Generators stand outside transactions, so a
        // rollback leaves a gap in the numbers but a number is not given twice.
        auto gen = fb::executeQuery(db, &tr, QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE"), {});
        const qint64 iId = gen->field(0).asInt64();
        gen.reset();
        // The factor is kept for the record only; the quantities above are exact.
        const double dPrzelicznik = c.warstwa.przelicznik.toDouble() > 0
                                        ? przelicznik.toDouble() / c.warstwa.przelicznik.toDouble()
                                        : 0;
        // Unit, series, price and receipt date are copied from the layer unchanged: they are its
        // key, and a position that differed in one of them would not lower that layer. DATA_ROZ
        // takes the document's date.
        fb::executeQuery(db, &tr,
                         QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, "
                                        "PRZELICZNIK, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, ID_KONTA_JV, DATA_PRZ, DATA_ROZ, "
                                        "DODAL, DATA_DODANIA, LICZ_CENE) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP, 0)"),
                         {iId, iIdDokumentu, iIdIndeksu, iIdMiary, c.ilosc.toString(),
                          sys::Decimal::fromDouble(dPrzelicznik, 4).toString(), c.warstwa.iIdMiary, c.ilosc.toString(),
                          c.warstwa.cena.toString(), c.wartosc.toString(),
                          c.warstwa.sSeria.isNull() ? QVariant() : QVariant(c.warstwa.sSeria), idKontaJV,
                          c.warstwa.tDataPrzyjecia.isValid() ? QVariant(c.warstwa.tDataPrzyjecia) : QVariant(), tData,
                          sUzytkownik});
        // Reports progress counted from 1, the first piece giving 1. The number is the distance of
        // c from the start of the vector, so c has to remain a reference; a copy would have an
        // unrelated address. The transaction is still open at this point.
        if (poCzesci)
            poCzesci(int(&c - plan.czesci.data()) + 1);
    }
    return {};
}

// The single change goes through the list version, so it gets the same locks and checks. The new
// ID is handed over only after a successful insert; an update or a deletion leaves iNoweId as it
// was.
QString TDMM::sZapiszPozycje(int iIdPozycji, const Pozycja *p, int *iNoweId)
{
    std::vector<int> nowe;
    const QString s = sZapiszPozycje({{iIdPozycji, p}}, &nowe);
    if (s.isEmpty() && iNoweId && !nowe.empty())
        *iNoweId = nowe.front();
    return s;
}

// Saves a set of position changes whole or not at all. A change with an ID and data is an update,
// one with data but no positive ID an insert, and one without data a deletion. The order is:
// collect documents and items, lock the warehouse, check the document, lock the items, read the
// layers, write, read the layers again and compare.
QString TDMM::sZapiszPozycje(const std::vector<Zmiana> &zmiany, std::vector<int> *noweId)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    if (zmiany.empty())
        return {};
    fb::Database *db = sesjaMain()->dbGlowna;
    // A transaction of its own, so a refusal undoes just this save and leaves pending work in the
    // session's shared transaction alone.
    std::unique_ptr<fb::Transaction> tr(nowaTransakcja(db, nullptr));
    try {
        tr->start();
        std::set<int> indeksy;
        std::set<int> dokumenty;
        for (const Zmiana &z : zmiany) {
            if (z.iIdPozycji > 0) {
                auto q = fb::executeQuery(db, tr.get(), QStringLiteral("SELECT ID_DOKUMENTU, ID_INDEKSU FROM XQ_DOK_POZ WHERE ID = ?"),
                                          {z.iIdPozycji});
                // Deleted since the list was shown: the whole set is refused, not only this
                // change.
                if (q->eof()) {
                    tr->rollback();
                    return QStringLiteral("Pozycja została usunięta na innym stanowisku.");
                }
                dokumenty.insert(q->field(0).asInteger());
                // The stored item is collected here and the new one further down. When a position
                // changes from item 7 to item 9, both are locked and both have their layers
                // checked.
                indeksy.insert(q->field(1).asInteger());
                q.reset();
                // Another workstation's save since the editor read the row wins: this one is
                // refused whole, the header with it.
                if (!z.przed.isEmpty()) {
                    QVariantList teraz;
                    try {
                        // The row is read again with a lock, so it cannot change between this
                        // comparison and the UPDATE or DELETE below.
                        teraz = stanWiersza(db, tr.get(), z.iIdPozycji, true);
                    } catch (const std::exception &) {
                        tr->rollback();
                        return QStringLiteral("Ta pozycja jest właśnie zapisywana na innym stanowisku.\n"
                                              "Zmiany nie zostały zapisane - spróbuj ponownie.");
                    }
                    if (!bTakieSame(teraz, z.przed)) {
                        tr->rollback();
                        return sPozycjaZmieniona();
                    }
                }
            }
            if (z.p) {
                dokumenty.insert(z.p->iIdDokumentu);
                indeksy.insert(z.p->iIdIndeksu);
            }
        }
        // The positions of one document: one period and warehouse for every layer read.
        if (dokumenty.size() != 1) {
            // The set holds both the stored and the new document of each position, so moving a
            // position to another document gives two and is refused. A change with neither an ID
            // nor data gives none and is refused as well.
            tr->rollback();
            return QStringLiteral("Pozycje należą do różnych dokumentów.");
        }
        // Comes before the document check, so the closing date that check reads still holds at the
        // commit.
        if (!bZablokujMagazynDokumentu(db, tr.get(), *dokumenty.begin())) {
            tr->rollback();
            return kZamykany;
        }
        Dokument dok;
        const QString sBlokada = sBlokadaDokumentu(db, tr.get(), *dokumenty.begin(), dok);
        if (!sBlokada.isEmpty()) {
            tr->rollback();
            return sBlokada;
        }
        // The items must be locked before the first reading of their layers; a write by someone
        // else between the two readings would otherwise be taken for the effect of this one.
        if (!bZablokujIndeksy(db, tr.get(), indeksy)) {
            tr->rollback();
            return kZajety;
        }
        // The state to compare with after the writes. It lets bUjemnaPoZapisie refuse only what
        // this save made worse.
        QMap<int, Warstwy> przed;
        for (int i : indeksy)
            przed[i] = warstwy(db, tr.get(), dok.iOkres, dok.iMagazyn, i);
        const QString sUzytkownik = sesjaMain()->PobierzUzytkownik();
        std::vector<int> wstawione;
        for (const Zmiana &z : zmiany) {
            const Pozycja *p = z.p;
            if (!p) {
                fb::executeQuery(db, tr.get(), QStringLiteral("DELETE FROM XQ_DOK_POZ WHERE ID = ?"), {z.iIdPozycji});
                continue;
            }
            // The order here matches both statements below: the UPDATE appends the ID for its
            // WHERE, the INSERT puts it in front. The last value, the user, lands in ZMIENIL in
            // one and in DODAL in the other, so a new column must take the same place in all three
            // lists.
            const QVariantList wartosci = {p->iIdDokumentu, p->iIdIndeksu, p->iIdMiaryWprowadz, p->sIloscWprowadz,
                                           p->sPrzelicznik, p->iIdMiary, p->sIlosc, p->sCena, p->sWartosc, p->seria,
                                           p->idKontaJV, p->tDataPrz, p->tDataRoz, p->iLiczCene, sUzytkownik};
            if (z.iIdPozycji > 0) {
                QVariantList w = wartosci;
                w.append(z.iIdPozycji);
                fb::executeQuery(db, tr.get(),
                                 QStringLiteral("UPDATE XQ_DOK_POZ SET ID_DOKUMENTU = ?, ID_INDEKSU = ?, ID_MIARY_WPROWADZ = ?, "
                                                "ILOSC_WPROWADZ = ?, PRZELICZNIK = ?, ID_MIARY = ?, ILOSC = ?, CENA = ?, WARTOSC = ?, "
                                                "SERIA = ?, ID_KONTA_JV = ?, DATA_PRZ = ?, DATA_ROZ = ?, LICZ_CENE = ?, ZMIENIL = ?, "
                                                "DATA_ZMIANY = CURRENT_DATE WHERE ID = ?"),
                                 w);
                continue;
            }
            auto gen = fb::executeQuery(db, tr.get(), QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE"), {});
            const int iId = int(gen->field(0).asInt64());
            gen.reset();
            QVariantList w{iId};
            w.append(wartosci);
            fb::executeQuery(db, tr.get(),
                             QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
                                            "ILOSC_WPROWADZ, PRZELICZNIK, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, ID_KONTA_JV, "
                                            "DATA_PRZ, DATA_ROZ, LICZ_CENE, DODAL, DATA_DODANIA) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_DATE)"),
                             w);
            // Only inserted positions are listed, in the order of their changes, so the result can
            // be shorter than the input.
            wstawione.push_back(iId);
        }
        // Checked once after all the changes, not after each. One change may take 5 from a layer
        // and the next give 5 back; only the net result counts.
        for (int i : indeksy)
            if (bUjemnaPoZapisie(przed[i], warstwy(db, tr.get(), dok.iOkres, dok.iMagazyn, i))) {
                tr->rollback();
                return sStanUjemny();
            }
        // After the layer check but still before the commit, so positions and header value become
        // visible together.
        vWartoscNaglowka(db, tr.get(), *dokumenty.begin());
        tr->commit();
        if (noweId)
            *noweId = wstawione;
        // Remembers the account of the last change that named one, and only once the save has been
        // committed.
        for (const Zmiana &z : zmiany)
            if (z.p && z.p->idKontaJV.isValid() && !z.p->idKontaJV.isNull())
                iIdKontaJVPozycji = z.p->idKontaJV.toInt();
        return {};
    } catch (const std::exception &e) {
        if (tr->inTransaction())
            tr->rollback();
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

// Changes the receipt date on all positions of a receipt, which moves its layers to another key.
// It runs in the session's shared transaction and does not end it, so the caller has to commit or
// roll back. Documents whose sign is not above zero match no rows and pass without a change.
QString TDMM::sPrzeniesDatePrzyjecia(int iIdDokumentu, const QDateTime &tNowa)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT D.ID_OKRESU, D.ID_MAGAZYNU, P.ID_INDEKSU, P.ID_MIARY, P.SERIA, P.CENA, "
                                             "P.DATA_PRZ, SUM(P.ILOSC) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                             "ON D.ID = P.ID_DOKUMENTU WHERE D.ID = ? AND D.ZNAK > 0 "
                                             "GROUP BY 1, 2, 3, 4, 5, 6, 7"),
                              {iIdDokumentu});
    // The quantity this receipt put into one layer; positions that share a layer are summed by the
    // query's GROUP BY.
    struct Grupa {
        int iOkres, iMag, iIndeks;
        QString sKlucz;
        QDateTime tData;
        sys::Decimal ilosc;
    };
    std::vector<Grupa> grupy;
    for (; !q->eof(); q->next()) {
        const QDateTime t = q->field(6).isNull() ? QDateTime() : q->field(6).asDateTime();
        grupy.push_back({q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asInteger(),
                         sKlucz(q->field(3).asInteger(), q->field(4).asString(), dziesietna(q->field(5)).toString(), t), t,
                         dziesietna(q->field(7))});
    }
    q.reset();
    // Only groups whose date really differs need a lock and a check. None left means no positions,
    // not a receipt, or all of them already on the new date.
    std::set<int> indeksy;
    for (const Grupa &g : grupy)
        if (g.tData != tNowa)
            indeksy.insert(g.iIndeks);
    if (indeksy.empty())
        return {};
    if (!bZablokujMagazynDokumentu(db, tr, iIdDokumentu))
        return sMagazynZamykany();
    if (!bZablokujIndeksy(db, tr, indeksy))
        return kZajety;
    // Read after the locks, and once for each item, however many groups it has.
    QMap<int, Warstwy> stan;
    for (const Grupa &g : grupy)
        if (indeksy.count(g.iIndeks) && !stan.contains(g.iIndeks))
            stan[g.iIndeks] = warstwy(db, tr, g.iOkres, g.iMag, g.iIndeks);
    // The old layer must still hold all that this receipt gave it. With 10 received and 7 left, 7
    // - 10 is below zero and the move is refused. If another receipt added 5 to the same layer and
    // 12 are left, 2 remain and the move passes.
    for (const Grupa &g : grupy)
        if (g.tData != tNowa && stan[g.iIndeks].value(g.sKlucz) - g.ilosc < sys::Decimal())
            return QStringLiteral("Z tego przyjęcia wydano już asortyment - nie można zmienić daty przyjęcia.\n"
                                  "Najpierw popraw dokumenty rozchodu.");
    // The layers are not written here; they follow from the positions' DATA_PRZ.
    fb::executeQuery(db, tr, QStringLiteral("UPDATE XQ_DOK_POZ SET DATA_PRZ = ? WHERE ID_DOKUMENTU = ?"), {tNowa, iIdDokumentu});
    return {};
}

QString TDMM::sMagazynZamykany()
{
    return QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                          "Nie zapisano dokumentu - spróbuj ponownie.");
}

// Returns an empty text when the locks are held or when there is no open header to lock for. The
// locks are taken in the shared transaction and last until it ends.
QString TDMM::sZablokujMagazynNaglowka()
{
    if (!dmMain || !queXQ->active())
        return {};
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    // The warehouse the header is written into and, for a stored document, the one it is in.
    const fb::Field &mag = queXQ->fieldByName(QStringLiteral("ID_MAGAZYNU"));
    // Comes from the dataset, so it is the warehouse as edited, possibly not saved yet.
    if (!mag.isNull() && !bZablokujMagazyn(db, tr, mag.asInteger()))
        return sMagazynZamykany();
    // A header being inserted has no stored row to look up. One moved from warehouse 1 to 2 gets
    // both locked: 2 above, from the edited field, and 1 here, from the stored row.
    const fb::Field &id = queXQ->fieldByName(QStringLiteral("ID"));
    if (queXQ->state() != fb::DataSetState::Insert && !id.isNull() && !bZablokujMagazynDokumentu(db, tr, id.asInteger()))
        return sMagazynZamykany();
    return {};
}

// Deletes through the usun callback, between two readings of the layers. The second reading needs
// the deletion done, so a refusal can be returned after the rows are already gone inside the
// transaction. The caller must therefore roll back on any text that is not empty, and commit on an
// empty one.
QString TDMM::sUsunDokumenty(const std::vector<int> &dokumenty, const std::function<void()> &usun)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    // The caller ends the shared transaction at once, so the warehouse stays locked only so long.
    for (int iDok : dokumenty)
        if (!bZablokujMagazynDokumentu(db, tr, iDok))
            return QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                                  "Nie usunięto dokumentu - spróbuj ponownie.");
    struct Klucz {
        int iOkres, iMag, iIndeks;
    };
    std::vector<Klucz> klucze;
    std::set<int> indeksy;
    // Collected before the deletion, while the positions can still be joined to their documents.
    // Two documents may give the same key; its layers are then just checked twice.
    for (int iDok : dokumenty) {
        auto q = fb::executeQuery(db, tr,
                                  QStringLiteral("SELECT DISTINCT D.ID_OKRESU, D.ID_MAGAZYNU, P.ID_INDEKSU FROM XQ_DOK_POZ P "
                                                 "JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU WHERE D.ID = ? AND D.ZNAK > 0"),
                                  {iDok});
        for (; !q->eof(); q->next())
            if (!q->field(0).isNull() && !q->field(1).isNull() && !q->field(2).isNull()) {
                klucze.push_back({q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asInteger()});
                indeksy.insert(q->field(2).asInteger());
            }
    }
    // Only receipts give stock that issues may have taken.
    if (klucze.empty()) {
        usun();
        return {};
    }
    if (!bZablokujIndeksy(db, tr, indeksy))
        return kZajety;
    std::vector<Warstwy> przed;
    // Kept in step with klucze: the entry at index i belongs to the key at index i, as the check
    // after the deletion expects.
    for (const Klucz &k : klucze)
        przed.push_back(warstwy(db, tr, k.iOkres, k.iMag, k.iIndeks));
    usun();
    for (std::size_t i = 0; i < klucze.size(); ++i)
        if (bUjemnaPoZapisie(przed[i], warstwy(db, tr, klucze[i].iOkres, klucze[i].iMag, klucze[i].iIndeks)))
            return QStringLiteral("Z przyjęć tego dokumentu wydano już asortyment - nie można go usunąć.\n"
                                  "Najpierw popraw dokumenty rozchodu.");
    return {};
}

// Deletes the current document and, when iPara is positive, a second one with it. Both go in one
// transaction, and their layers are judged together after both deletions. This is the caller that
// commits or rolls back for sUsunDokumenty.
QString TDMM::sUsunBiezacyDokument(int iPara)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    // Read before the deletion, since the dataset no longer stands on this record afterwards.
    const int iId = queXQ->fieldByName(QStringLiteral("ID")).asInteger();
    try {
        std::vector<int> dokumenty{iId};
        if (iPara > 0)
            dokumenty.push_back(iPara);
        const QString s = sUsunDokumenty(dokumenty, [&] {
            queXQ->deleteRecord();
            if (iPara > 0)
                usunDokument(sesjaMain()->dbGlowna, tr, iPara);
        });
        // The retaining forms end the work and release the locks but keep the shared transaction
        // usable for the open datasets. A refusal needs the rollback because the rows may already
        // have been deleted.
        if (s.isEmpty())
            tr->commitRetaining();
        else
            tr->rollbackRetaining();
        return s;
    } catch (...) {
        tr->rollbackRetaining();
        throw;
    }
}

// Sets or clears the approval on the current header and commits it. On a failure the steps have an
// order: leave edit mode, roll back, then read the row again, so that the refresh shows the stored
// state and not the undone one.
void TDMM::vZatwierdzBiezacy(bool bZatwierdz)
{
    try {
        queXQ->edit();
        queXQ->fieldByName(QStringLiteral("ZATWIERDZONY")).setValue(bZatwierdz ? 1 : 0);
        queXQ->post();
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        // When the commit fails rather than the post, the record has already left edit mode and
        // there is nothing to cancel.
        if (queXQ->state() == fb::DataSetState::Edit)
            queXQ->cancel();
        sesjaMain()->tsnGlowna->rollbackRetaining();
        // A refused commit leaves the list showing what was posted: it shows the stored row again.
        try {
            queXQ->refreshRecord();
        } catch (const std::exception &) {
            // The failure thrown below is the one to tell.
        }
        throw;
    }
}

// Saves the current header with what depends on it, in the shared transaction: a moved receipt
// date first, then the header, then the number of a new document. False with a text in sOdmowa is
// a refused date change; false without one means bZapiszNaglowek did not save. Other failures are
// thrown again after the rollback.
bool TDMM::bZapiszDokument(QWidget *okno, const QDateTime &tPrzyjecie, QString &sOdmowa)
{
    sOdmowa.clear();
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    const auto pole = [this](const char *nazwa) -> fb::Field & { return queXQ->fieldByName(QLatin1String(nazwa)); };
    const auto iPole = [&](const char *nazwa) { return pole(nazwa).isNull() ? 0 : pole(nazwa).asInteger(); };
    // Remembered now, because a successful post takes the dataset out of the insert state and the
    // number below is saved only for a new document.
    const bool bWstawiany = queXQ->state() == fb::DataSetState::Insert;
    const int iKod = iPole("ID_KODU_DOK");
    try {
        // Only document code 1 keeps a link to an invoice; with another code a leftover value is
        // reset to 0.
        if (iKod != 1 && iPole("ID_FAKTURY") != 0)
            pole("ID_FAKTURY").setValue(0);
        if (bWstawiany) {
            const int iId = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID,1) AS ILE FROM RDB$DATABASE"));
            // Without a valid ID the header must not be written, so this goes to the rollback
            // below.
            if (iId <= 0)
                throw std::runtime_error("Nie pobrano identyfikatora dokumentu");
            pole("ID").setValue(iId);
            pole("WARTOSC").setValue(0);
            // The sign is copied from the document code into the header, where the stock checks
            // read it; above zero means a receipt. An unknown code gives 0.
            auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT ZNAK FROM XQ_KODY_DOK WHERE ID = ?"), {iKod});
            pole("ZNAK").setValue(q->eof() || q->field(0).isNull() ? 0 : q->field(0).asInteger());
        } else {
            pole("ZMIENIL").setValue(dmMain->PobierzUzytkownik());
            pole("DATA_ZMIANY").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            // A receipt moved to another date takes its positions (its layers) along, unless
            // something was issued from them already.
            if (iPole("ZNAK") > 0) {
                // The same choice as the receipt date in sBlokadaDokumentu, except that a
                // correction's date is taken without a check for null.
                const QDateTime tNowa = iPole("KOREKTA") == 1 ? pole("KOREKTA_DO_DATY").asDateTime() : pole("DATA_DOKUMENTU").asDateTime();
                if (tNowa != tPrzyjecie) {
                    sOdmowa = sPrzeniesDatePrzyjecia(iPole("ID"), tNowa);
                    if (!sOdmowa.isEmpty()) {
                        tr->rollbackRetaining();
                        return false;
                    }
                }
            }
        }
        // The positions may already carry the new date, so a header that is not saved has to undo
        // them too.
        if (!bZapiszNaglowek(okno)) {
            tr->rollbackRetaining();
            return false;
        }
        // With iZakresNumeracji at 0 the month is passed as 0, otherwise as the current month. The
        // number is saved before the commit, together with the header that uses it.
        if (bWstawiany)
            bZapiszNumer(iIdMagazynu, iRokBiezacy, iZakresNumeracji != 0 ? iMcBiezacy : 0, iKod, iPole("NR_DOKUMENTU"));
        tr->commitRetaining();
        return true;
    } catch (...) {
        tr->rollbackRetaining();
        throw;
    }
}

// Takes the document's value from the XQ_WARTOSC_DOK procedure and posts it through the open
// dataset, so the list shows it as well. The dataset has to stand on the document given by
// iIdDokumentu, because warehouse, period and target field come from its current record.
void TDMM::vPrzeliczWartosc(int iIdDokumentu)
{
    fb::Field &wartosc = queXQ->fieldByName(QStringLiteral("WARTOSC"));
    try {
        // A sum the database cannot give is thrown: the stored value stays, never taken for zero.
        auto q = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("SELECT WARTOSC FROM XQ_WARTOSC_DOK(?, ?, ?)"),
                                  {queXQ->fieldByName(QStringLiteral("ID_MAGAZYNU")).asInteger(), iIdDokumentu,
                                   queXQ->fieldByName(QStringLiteral("ID_OKRESU")).asInteger()});
        const sys::Decimal suma = !q->eof() && !q->field(0).isNull() ? q->field(0).asDecimal().rounded(2) : sys::Decimal(0, 2);
        q.reset();
        const sys::Decimal dawna = wartosc.isNull() ? sys::Decimal(0, 2) : wartosc.asDecimal().rounded(2);
        // Both sides are rounded to two places, so a stored 10.004 against a sum of 10.00 counts
        // as equal and causes no post or commit.
        if (suma == dawna)
            return;
        // A record already being edited is not opened again; the post below then also saves its
        // other pending changes.
        if (queXQ->state() == fb::DataSetState::Browse)
            queXQ->edit();
        wartosc.setValue(QVariant::fromValue(suma));
        queXQ->post();
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        // The pending record is dropped before the rollback, so the dataset is not left in edit
        // mode with a value that was not saved.
        if (queXQ->state() == fb::DataSetState::Edit || queXQ->state() == fb::DataSetState::Insert)
            queXQ->cancel();
        sesjaMain()->tsnGlowna->rollbackRetaining();
        throw;
    }
}

// Cancels a posting on both sides at once: the ledger document and the links to it from stock
// documents go in one transaction, so neither is left pointing at the other.
QString TDMM::sAnulujDekretacje(int iIdDokumentuJV)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    if (!dmFinanse)
        return QStringLiteral("Brak modułu księgowego");
    fb::Database *db = sesjaMain()->dbGlowna;
    std::unique_ptr<fb::Transaction> tr(nowaTransakcja(db, nullptr));
    try {
        tr->start();
        // The ledger deletes its document with its postings (a booked one stays); the stock
        // documents posted on it, of every warehouse and month, lose their link in the same
        // piece of work.
        const bool bUsuniety = dmFinanse->bUsunDokumentJV(db, tr.get(), iIdDokumentuJV);
        fb::executeQuery(db, tr.get(), QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = ?"),
                         {iIdDokumentuJV});
        // The links were already cleared above; the rollback puts them back when the ledger had no
        // such document.
        if (!bUsuniety) {
            tr->rollback();
            return QStringLiteral("Nie znaleziono dokumentu JV - dekretacja nie została anulowana.");
        }
        tr->commit();
        return {};
    } catch (const std::exception &e) {
        if (tr->inTransaction())
            tr->rollback();
        // The pointer form of the cast gives null for other exceptions. A ledger refusal carries
        // its own text; anything else goes through the general failure text.
        const auto *b = dynamic_cast<const BladDekretu *>(&e);
        return QStringLiteral(" Błąd  -  Nie anulowano dekretacji\n\n") + (b ? b->tekst() : ui::failureText(e));
    }
}

// Adds the missing item and warehouse pairs found in the documents and returns how many were
// added. DISTINCT stands in the inner query and the generator outside it: beside DISTINCT, a new
// ID on every row would make each position look different and the same pair would be inserted many
// times. A repeated run adds nothing new. The caller commits.
int TDMM::przypiszDoMagazynow(fb::Database *db, fb::Transaction *tr)
{
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) "
                                             "SELECT GEN_ID(GEN_KL_INDEKSY_MAGAZYNY_ID, 1), X.ID_INDEKSU, X.ID_MAGAZYNU FROM "
                                             "(SELECT DISTINCT P.ID_INDEKSU, D.ID_MAGAZYNU FROM XQ_DOK_POZ P "
                                             "JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                             "WHERE P.ID_INDEKSU IS NOT NULL AND D.ID_MAGAZYNU IS NOT NULL AND NOT EXISTS "
                                             "(SELECT 1 FROM KL_INDEKSY_MAGAZYNY M WHERE M.ID_INDEKSU = P.ID_INDEKSU "
                                             "AND M.ID_MAGAZYNU = D.ID_MAGAZYNU)) X"),
                              {});
    return int(q->rowsAffected());
}

// Clears the link only when the ledger document it names does not exist; true means that a link
// was cleared. The test and the change are one statement, and the caller's transaction holds the
// result.
bool TDMM::odlaczOdBrakujacegoJV(fb::Database *db, fb::Transaction *tr, int iIdDokumentu)
{
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("UPDATE XQ_DOKUMENTY D SET D.ID_DOKUMENTU_JV = NULL WHERE D.ID = ? "
                                             "AND D.ID_DOKUMENTU_JV IS NOT NULL AND NOT EXISTS "
                                             "(SELECT 1 FROM JV_DOKUMENTY V WHERE V.ID = D.ID_DOKUMENTU_JV)"),
                              {iIdDokumentu});
    return q->rowsAffected() > 0;
}

int TDMM::iOdlaczOdBrakujacychJV(const QList<int> &dokumenty, const std::function<void(const QString &)> &blad)
{
    int iIle = 0;
    for (int iDok : dokumenty) {
        // Each document is a separate unit of work: a failure is handed to blad and the loop goes
        // on with the next one, keeping what was done before.
        try {
            bool bOdlaczony = false;
            CSesja::vWJednostce(sesjaMain()->tsnGlowna, [&] {
                // Only a link whose ledger document is gone: a gap's document keeps its own.
                bOdlaczony = odlaczOdBrakujacegoJV(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iDok);
            });
            // Counted only after the unit has ended without an exception, so a change that failed
            // to complete is not included.
            if (bOdlaczony)
                ++iIle;
        } catch (const std::exception &e) {
            blad(ui::failureText(e));
        }
    }
    return iIle;
}

// Runs in the caller's transaction without a commit and without any stock check; for receipts that
// check is made around it by sUsunDokumenty.
void TDMM::usunDokument(fb::Database *db, fb::Transaction *tr, int iIdDokumentu)
{
    fb::executeQuery(db, tr, QStringLiteral("delete from XQ_DOKUMENTY where ID = ?"), {iIdDokumentu});
}

void TDMM::vPrzypiszDoMagazynu(int iIdIndeksu, int iIdMagazynu)
{
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    CSesja::vWJednostce(tr, [&] {
        auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT ID FROM KL_INDEKSY_MAGAZYNY WHERE ID_MAGAZYNU = ? AND ID_INDEKSU = ?"),
                                  {iIdMagazynu, iIdIndeksu});
        // Leaves only the lambda: the pair exists already, and the unit of work ends normally with
        // nothing written.
        if (!q->eof())
            return;
        q.reset();
        fb::executeQuery(db, tr,
                         QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) "
                                        "VALUES (GEN_ID(GEN_KL_INDEKSY_MAGAZYNY_ID, 1), ?, ?)"),
                         {iIdIndeksu, iIdMagazynu});
    });
}

void TDMM::vUsunPrzypisanie(int iIdPrzypisania)
{
    CSesja::vWJednostce(sesjaMain()->tsnGlowna, [&] {
        fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("DELETE FROM KL_INDEKSY_MAGAZYNY WHERE ID = ?"),
                         {iIdPrzypisania});
    });
}

// The same rule as przypiszDoMagazynow, narrowed to one warehouse. The ID is passed twice: first
// as the value inserted, then as the filter on the documents.
void TDMM::vPrzypiszIndeksyMagazynu(int iIdMagazynu)
{
    CSesja::vWJednostce(sesjaMain()->tsnGlowna, [&] {
        fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                         QStringLiteral("INSERT INTO KL_INDEKSY_MAGAZYNY (ID, ID_INDEKSU, ID_MAGAZYNU) "
                                        "SELECT GEN_ID(GEN_KL_INDEKSY_MAGAZYNY_ID, 1), X.ID_INDEKSU, ? FROM "
                                        "(SELECT DISTINCT P.ID_INDEKSU FROM XQ_DOKUMENTY D JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID "
                                        "WHERE D.ID_MAGAZYNU = ? AND P.ID_INDEKSU IS NOT NULL AND NOT EXISTS "
                                        "(SELECT 1 FROM KL_INDEKSY_MAGAZYNY M WHERE M.ID_INDEKSU = P.ID_INDEKSU "
                                        "AND M.ID_MAGAZYNU = D.ID_MAGAZYNU)) X"),
                         {iIdMagazynu, iIdMagazynu});
    });
}

// Returns the number of new assignments; 0 means there was nothing to add, while -1 means no
// connection or a failure, which has already been shown to the user.
int TDMM::iPrzypiszDoMagazynow()
{
    if (!dmMain)
        return -1;
    try {
        const int iNowe = przypiszDoMagazynow(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        sesjaMain()->tsnGlowna->commitRetaining();
        return iNowe;
    } catch (const std::exception &e) {
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::showMessage(QStringLiteral("Nie przypisano asortymentów do magazynów.\n\n") + ui::failureText(e));
        return -1;
    }
}

// Tells whether any position uses the item; FIRST 1 stops at the first one found.
bool TDMM::bIndeksWDokumentach(int iIdIndeksu) const
{
    if (!dmMain)
        return false;
    auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT FIRST 1 1 FROM XQ_DOK_POZ WHERE ID_INDEKSU = ?"), {iIdIndeksu}, false);
    // A query that could not be opened counts as the item being in use, so a failed check does not
    // pass for an unused item.
    return !q || !q->eof();
}
