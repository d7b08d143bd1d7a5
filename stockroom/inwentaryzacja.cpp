/*
 * Carries a warehouse inventory from its heading through counted positions and book stock to
 * closing and the surplus (P+) and shortage (P-) documents. Each writer opens a Praca transaction,
 * and whenever the inventory exists it first locks that row, which makes writers on other
 * workstations take turns. It then checks the state, writes and commits, and returns an empty text
 * or a refusal; a return before the commit undoes the work. Book stock from stanKsiegowy is
 * matched to positions by kluczStanu. The documents need a closed inventory, and a closing can be
 * withdrawn only while no documents are marked on it.
 */
#include "inwentaryzacja.h"

#include "fifo.h"
#include "tdmm.h"

#include "corelib/lists/cstanlisty.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QHash>
#include <utility>
#include <memory>
#include <ui/failures.h>

namespace magazyn {

namespace {

// NULL reads as zero, so a position without a count takes part in the arithmetic as a count of 0.
sys::Decimal liczba(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal() : f.asDecimal();
}

int calkowita(const fb::SqlField &f)
{
    return f.isNull() ? 0 : f.asInteger();
}

QVariant tekstLubNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QDateTime polnoc(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Every writer: its own transaction, waiting a little for a row another workstation holds.
class Praca {
public:
    explicit Praca(fb::Database *db) : tr(db)
    {
        // Read committed with rec_version sees the last committed rows without waiting for their
        // writers, while a locked row is waited for up to 3 seconds before the statement fails.
        tr.setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                      QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
        tr.start();
    }
    ~Praca()
    {
        // Refusals simply return, and this undoes whatever they had written. Queries and
        // statements declared after the Praca object are destroyed before it, so they are gone by
        // the time of the rollback.
        if (tr.inTransaction())
            tr.rollback();
    }
    fb::Transaction tr;
};

const QString kZajeta = QStringLiteral("Ta inwentaryzacja jest właśnie zmieniana na innym stanowisku.\n"
                                       "Spróbuj ponownie za chwilę.");
const QString kBrak = QStringLiteral("Nie ma takiej inwentaryzacji - została usunięta na innym stanowisku.");

// The inventory's row locked in `tr`; a refusal text when it cannot be had.
QString sZablokuj(fb::Database *db, fb::Transaction &tr, int iId, Inwentaryzacja &inw)
{
    // Any exception from the locking read is reported as kZajeta, not just a lock conflict, while
    // a missing row gives kBrak. After an empty text the lock holds until the transaction ends.
    try {
        if (!bCzytaj(db, &tr, iId, inw, true))
            return kBrak;
    } catch (const std::exception &) {
        return kZajeta;
    }
    return {};
}

// A statement prepared once and run for many rows.
class Polecenie {
public:
    // Holds on to the caller's transaction, so it must be declared after the Praca object and go
    // out of scope before it.
    Polecenie(fb::Database *db, fb::Transaction &tr, const QString &sql) : m_sql(db, &tr) { m_sql.setSql(sql); }
    void operator()(const QVariantList &wartosci)
    {
        // Values are bound by position, so the list must follow the order of the question marks in
        // the SQL.
        for (int i = 0; i < wartosci.size(); ++i)
            m_sql.params()[i].setValue(wartosci[i]);
        m_sql.execQuery();
        // Closed after each row so that the same prepared statement can run again with the next
        // values.
        m_sql.close();
    }

private:
    fb::Sql m_sql;
};

} // namespace

QString sInwentaryzacjaZamknieta()
{
    return QStringLiteral("Inwentaryzacja zamknięta ! Niemożliwe wszelkie zmiany !");
}

QString sZamknietaPozycje()
{
    return QStringLiteral(" -Inwentaryzacja Zamknięta !!! Niemożliwa zmiana,dopis,kasowanie!!!");
}

QString kluczStanu(int iIdIndeksu, int iIdMiary, const sys::Decimal &cena, const QString &sSeria)
{
    // Prices are brought to 4 decimals and series trimmed, so 2.5 and 2.50, or a series with
    // trailing blanks, give the same key on the position side and the book side.
    return QStringLiteral("%1|%2|%3|%4").arg(iIdIndeksu).arg(iIdMiary).arg(cena.rescaled(4).toString(), sSeria.trimmed());
}

// With `bZablokuj` the row stays locked until `tr` ends, so the caller needs a write transaction.
// When there is no such row the result is false and `inw` keeps its old content.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iId, Inwentaryzacja &inw, bool bZablokuj)
{
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT ID_MAGAZYNU, DATA_INWENTARYZACJI, DATA_ROZALICZENIA, ID_DOKUMENTU_PPLUS, "
                                             "ID_DOKUMENTU_PMINUS FROM XQ_INWENTARYZACJA WHERE ID = ?") +
                                  (bZablokuj ? QStringLiteral(" WITH LOCK") : QString()),
                              {iId});
    if (q->eof())
        return false;
    // Cleared first so that a reused object carries nothing over from an earlier inventory.
    inw = Inwentaryzacja();
    inw.iId = iId;
    inw.iIdMagazynu = calkowita(q->field(0));
    inw.tData = q->field(1).isNull() ? QDate() : q->field(1).asDateTime().date();
    inw.tRozliczenie = q->field(2).isNull() ? QDate() : q->field(2).asDateTime().date();
    // Document marks stay QVariants because NULL has a meaning of its own: no document of that
    // kind has been made.
    inw.idPPlus = q->field(3).isNull() ? QVariant() : QVariant(q->field(3).asInteger());
    inw.idPMinus = q->field(4).isNull() ? QVariant() : QVariant(q->field(4).asInteger());
    return true;
}

// Sums signed document positions per item, unit, series and price. For the 17th of May that is
// period 5 and dates before midnight of the 18th, so documents with a time on the 17th still
// count. Groups that net to zero are returned too; the callers decide about them. An item without
// a material account keeps its row through the left join.
std::vector<StanKsiegowy> stanKsiegowy(fb::Database *db, fb::Transaction *tr, int iIdMagazynu, const QDate &dzien, UkladASN uklad)
{
    std::vector<StanKsiegowy> w;
    // Without an inventory date there is no period to ask for, so the book stock is empty.
    if (!dzien.isValid())
        return w;
    // The month's own documents up to the day's end; the month's opening balance among them.
    auto q = fb::executeQuery(
        db, tr,
        QStringLiteral("SELECT P.ID_INDEKSU, I.INDEKS, I.NAZWA, K.KM, P.ID_MIARY, P.SERIA, P.CENA, SUM(P.ILOSC * D.ZNAK), "
                       "SUM(P.WARTOSC * D.ZNAK) FROM XQ_DOKUMENTY D "
                       "JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID "
                       "JOIN KL_INDEKSY I ON I.ID = P.ID_INDEKSU "
                       "LEFT JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM "
                       "WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = ? AND D.DATA_DOKUMENTU < ? "
                       "GROUP BY P.ID_INDEKSU, I.INDEKS, I.NAZWA, K.KM, P.ID_MIARY, P.SERIA, P.CENA") +
            (uklad == UkladASN::Brak      ? QString()
             : uklad == UkladASN::KMNazwa ? QStringLiteral(" ORDER BY K.KM, ") + CStanListy::sPoPolsku(QStringLiteral("I.NAZWA"))
                                              + QStringLiteral(", I.INDEKS, P.ID_MIARY, P.SERIA, P.CENA")
                                          : QStringLiteral(" ORDER BY K.KM, I.INDEKS, I.NAZWA, P.ID_MIARY, P.SERIA, P.CENA")),
        {iIdMagazynu, dzien.month(), polnoc(dzien.addDays(1))});
    for (; !q->eof(); q->next()) {
        StanKsiegowy s;
        s.iIdIndeksu = calkowita(q->field(0));
        s.sIndeks = q->field(1).asString();
        s.sNazwa = q->field(2).asString();
        s.sKM = q->field(3).asString();
        s.iIdMiary = calkowita(q->field(4));
        s.sSeria = q->field(5).asString();
        s.cena = liczba(q->field(6));
        s.ilosc = liczba(q->field(7));
        s.wartosc = liczba(q->field(8));
        w.push_back(s);
    }
    return w;
}

// Refreshes the book side of an open inventory in three steps: rows added by an earlier run are
// removed, the remaining positions are indexed by key, and the book stock is walked, going either
// to the matching position or into a new row. What was counted is not touched.
QString sPobierzStanKsiegowy(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji,
                             const std::function<void(int)> &poWierszu)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        if (inw.bZamknieta())
            return sInwentaryzacjaZamknieta();
        // Status -1 marks the rows this function adds itself. Removing them first makes a repeated
        // run replace them instead of doubling them, and keeps them out of the index built below.
        fb::executeImmediate(*db, p.tr, QStringLiteral("DELETE FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ? AND STATUS = -1"),
                             {iIdInwentaryzacji});
        // Every other position's book stock becomes its group's (the first position of each key)
        // or 0; only a position whose book stock changes is written.
        struct Pozycja {
            int iId = 0, iNr = 0;
            // The new amounts start at zero, so a position that no stock group reaches loses its
            // old book stock in the final update.
            sys::Decimal ilosc, wartosc, noweIlosc, noweWartosc;
        };
        std::vector<Pozycja> pozycje;
        // Holds indexes rather than pointers, because the vector moves its elements while it
        // grows.
        QHash<QString, std::size_t> pierwsze;
        {
            // In the table's order; the first of a key is the lowest position number (then ID).
            auto q = fb::executeQuery(db, &p.tr,
                                      QStringLiteral("SELECT ID, ID_INDEKSU, ID_MIARY_WPROWADZ, CENA, SERIA, ILOSC, WARTOSC, NR_POZYCJI "
                                                     "FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ?"),
                                      {iIdInwentaryzacji});
            for (; !q->eof(); q->next()) {
                Pozycja poz;
                poz.iId = q->field(0).asInteger();
                poz.iNr = calkowita(q->field(7));
                poz.ilosc = liczba(q->field(5));
                poz.wartosc = liczba(q->field(6));
                // The position's key uses the entered unit (ID_MIARY_WPROWADZ), which the inserts
                // in this code set to the same value as ID_MIARY.
                const QString k = kluczStanu(calkowita(q->field(1)), calkowita(q->field(2)), liczba(q->field(3)),
                                             q->field(4).asString());
                // One position per key receives the whole group, so the stock is not counted
                // twice: of two positions numbered 7 and 3 with the same key, number 3 gets the
                // stock and number 7 gets 0. Equal numbers are decided by the lower ID.
                const auto it = pierwsze.find(k);
                if (it == pierwsze.end())
                    pierwsze.insert(k, pozycje.size());
                else if (std::pair(poz.iNr, poz.iId) < std::pair(pozycje[it.value()].iNr, pozycje[it.value()].iId))
                    it.value() = pozycje.size();
                pozycje.push_back(poz);
            }
        }
        // Read in the same transaction after the lock. The order plays no part here, since
        // matching goes by key and new rows take position number 0.
        const std::vector<StanKsiegowy> stan = stanKsiegowy(db, &p.tr, inw.iIdMagazynu, inw.tData, UkladASN::Brak);
        Polecenie dodaj(db, p.tr,
                        QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, SERIA, "
                                       "ID_INDEKSU, ID_MIARY, ID_MIARY_WPROWADZ, CENA, ILOSC, WARTOSC, DODAL, DATA_DODANIA) "
                                       "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, -1, 0, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "CURRENT_DATE)"));
        int i = 0;
        for (const StanKsiegowy &s : stan) {
            // A group that is zero at 4 decimals adds no row, and a position with its key keeps
            // the zero set above, for the value as well.
            if (s.ilosc.rounded(4).isZero())
                continue;
            const auto it = pierwsze.constFind(kluczStanu(s.iIdIndeksu, s.iIdMiary, s.cena, s.sSeria));
            if (it != pierwsze.constEnd()) {
                pozycje[it.value()].noweIlosc = s.ilosc;
                pozycje[it.value()].noweWartosc = s.wartosc;
            } else {
                // Stock that nobody listed becomes a row with no counted quantity, so unless a
                // count is entered later it shows as a shortage of its full amount. Decimals are
                // passed as text to stay exact, and the user name is cut to 10 characters.
                dodaj({iIdInwentaryzacji, tekstLubNull(s.sSeria), s.iIdIndeksu, s.iIdMiary, s.iIdMiary, s.cena.toString(),
                       s.ilosc.toString(), s.wartosc.toString(), sUzytkownik.left(10)});
            }
            // Called once for each group that is not zero, while the transaction and the
            // inventory's lock are still held, so a slow callback keeps other workstations
            // waiting.
            if (poWierszu)
                poWierszu(++i);
        }
        Polecenie zmien(db, p.tr, QStringLiteral("UPDATE XQ_INWENTARYZACJA_POZ SET ILOSC = ?, WARTOSC = ? WHERE ID = ?"));
        for (const Pozycja &poz : pozycje)
            if (poz.noweIlosc != poz.ilosc || poz.noweWartosc != poz.wartosc)
                zmien({poz.noweIlosc.toString(), poz.noweWartosc.toString(), poz.iId});
        // Removal, new rows and updated amounts become visible together; a failure before this
        // point leaves the earlier book stock in place.
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        // By the time this handler runs the Praca object has been destroyed, so the rollback is
        // already done when the text is built.
        return QStringLiteral("frmInwentaryzacjaPozycje\n\n") + ui::failureText(e);
    }
}

// Creates the count sheet's positions from the book stock, once per inventory. The chosen layout
// decides the order in which the groups arrive, and so the position numbers.
QString sUtworzPozycjeASN(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji, UkladASN uklad, bool bZerowe,
                          int *iUtworzone)
{
    // Zeroed before any check, so that a refusal or failure leaves the caller with 0 created
    // positions.
    if (iUtworzone)
        *iUtworzone = 0;
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        if (inw.bZamknieta())
            return sInwentaryzacjaZamknieta();
        // Any position with status 0 or higher blocks the run, including those entered by hand
        // with status 1. Rows of status -1 do not, so the book stock may be fetched beforehand.
        auto jest = fb::executeQuery(db, &p.tr,
                                     QStringLiteral("SELECT FIRST 1 1 FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ? "
                                                    "AND STATUS > -1"),
                                     {iIdInwentaryzacji});
        if (!jest->eof())
            return QStringLiteral("Arkusze ASN tej inwentaryzacji już utworzono - pozycje nie zostaną utworzone ponownie.");
        // Ends the reading cursor before rows are inserted into the same table.
        jest.reset();
        Polecenie dodaj(db, p.tr,
                        QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, SERIA, "
                                       "ID_INDEKSU, ID_MIARY, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, CENA, ILOSC, WARTOSC, DODAL, "
                                       "DATA_DODANIA) VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_POZ_ID, 1), ?, 0, ?, ?, ?, ?, ?, 0, ?, "
                                       "?, ?, ?, CURRENT_DATE)"));
        int iNr = 0;
        for (const StanKsiegowy &s : stanKsiegowy(db, &p.tr, inw.iIdMagazynu, inw.tData, uklad)) {
            // Groups with no quantity are listed only on request. Skipping happens before the
            // number is raised, so the numbering has no gaps: groups of 5, 0 and 2 give positions
            // 1 and 2.
            if (!bZerowe && s.ilosc.rounded(4).isZero())
                continue;
            // The counted quantity is written as 0, which sWspomaganie later takes as not counted
            // yet.
            dodaj({iIdInwentaryzacji, ++iNr, tekstLubNull(s.sSeria), s.iIdIndeksu, s.iIdMiary, s.iIdMiary, s.cena.toString(),
                   s.ilosc.toString(), s.wartosc.toString(), sUzytkownik.left(10)});
        }
        p.tr.commit();
        // Reported after the commit, so a number above 0 means the positions are really stored.
        if (iUtworzone)
            *iUtworzone = iNr;
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("frmInwentaryzacjaPozycje\n\n") + ui::failureText(e);
    }
}

// Fills in the count from the book stock, so that only the differences have to be typed by hand.
// The book stock should be fetched first, because its current amounts are what gets copied.
QString sWspomaganie(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        if (inw.bZamknieta())
            return sZamknietaPozycje();
        // Both 0 and NULL count as not entered, and other counts stay as they are. Rows of status
        // -1 are left out and so keep showing as shortages.
        fb::executeImmediate(*db, p.tr,
                             QStringLiteral("UPDATE XQ_INWENTARYZACJA_POZ SET ILOSC_WPROWADZ = ILOSC, WARTOSC_WPROWADZ = WARTOSC, "
                                            "ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE WHERE ID_INWENTARYZACJI = ? AND STATUS > -1 "
                                            "AND COALESCE(ILOSC_WPROWADZ, 0) = 0"),
                             {sUzytkownik.left(10), iIdInwentaryzacji});
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

// The two arguments choose the operation: an ID with data changes the count, an ID without data
// deletes the position, and data without an ID (0 or below) adds one. With neither, nothing is
// written and the result is still an empty text.
QString sZapiszPozycjeSpisu(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji, int iIdPozycji,
                            const PozycjaSpisu *poz, int *iNoweId)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        if (inw.bZamknieta())
            return sZamknietaPozycje();
        if (iIdPozycji > 0) {
            // The inventory is part of the condition because the lock covers just this one: a
            // position belonging to another inventory is treated as deleted.
            auto q = fb::executeQuery(db, &p.tr,
                                      QStringLiteral("SELECT STATUS FROM XQ_INWENTARYZACJA_POZ WHERE ID = ? AND "
                                                     "ID_INWENTARYZACJI = ?"),
                                      {iIdPozycji, iIdInwentaryzacji});
            if (q->eof())
                return QStringLiteral("Pozycja została usunięta na innym stanowisku.");
            const int iStatus = calkowita(q->field(0));
            // The status is copied out first, then the cursor is released before the same row is
            // changed or deleted.
            q.reset();
            if (!poz) {
                // Sheet positions (status 0) may be changed but not deleted. Those entered by hand
                // and those added from the book stock may be.
                if (iStatus == 0)
                    return QStringLiteral("Nie możemy kasować pozycji ASN \n utworzonych automatycznie podczas wydruku ASN");
                fb::executeImmediate(*db, p.tr, QStringLiteral("DELETE FROM XQ_INWENTARYZACJA_POZ WHERE ID = ?"), {iIdPozycji});
            } else {
                // The key of a position stays: only what was counted changes.
                fb::executeImmediate(*db, p.tr,
                                     QStringLiteral("UPDATE XQ_INWENTARYZACJA_POZ SET ILOSC_WPROWADZ = ?, WARTOSC_WPROWADZ = ?, "
                                                    "ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE WHERE ID = ?"),
                                     {poz->ilosc.toString(), poz->wartosc.toString(), sUzytkownik.left(10), iIdPozycji});
            }
        } else if (poz) {
            // The ID is drawn before the insert so that it can be handed back. Generators stand
            // outside transactions, so a failed insert leaves a gap in the IDs.
            const int iId = int(fb::generatorNext(*db, p.tr, QStringLiteral("GEN_XQ_INWENTARYZACJA_POZ_ID")));
            // A hand-entered position gets status 1 and no book stock, so its whole count is a
            // surplus until sPobierzStanKsiegowy finds stock with the same key.
            fb::executeImmediate(*db, p.tr,
                                 QStringLiteral("INSERT INTO XQ_INWENTARYZACJA_POZ (ID, ID_INWENTARYZACJI, STATUS, NR_POZYCJI, "
                                                "SERIA, ID_INDEKSU, ID_MIARY, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, WARTOSC_WPROWADZ, "
                                                "CENA, ILOSC, WARTOSC, DODAL, DATA_DODANIA) "
                                                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, CURRENT_DATE)"),
                                 {iId, iIdInwentaryzacji, poz->iNrPozycji, tekstLubNull(poz->sSeria), poz->iIdIndeksu,
                                  poz->iIdMiary, poz->iIdMiary, poz->ilosc.toString(), poz->wartosc.toString(),
                                  poz->cena.toString(), sUzytkownik.left(10)});
            // Set ahead of the commit, so the ID counts only when the returned text is empty.
            if (iNoweId)
                *iNoweId = iId;
        }
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

// Changes the heading's texts when an ID is given, otherwise creates a new inventory. Both
// statements share one value list, so the order of the texts must match both column lists.
QString sZapiszOpis(fb::Database *db, int iId, const Opis &o, int *iNoweId)
{
    try {
        Praca p(db);
        QVariantList w{o.sRodzaj.left(30), o.sOpis.left(30)};
        // Exactly five names are bound whatever the list's length, since value() gives an empty
        // text past its end. Each is cut to 50 characters.
        for (int i = 0; i < 5; ++i)
            w << o.sklad.value(i).left(50);
        for (int i = 0; i < 5; ++i)
            w << o.odpow.value(i).left(50);
        if (iId > 0) {
            // The row is locked but closing is not asked about, so these texts can also change on
            // a closed inventory. Warehouse and date are not in the update: once created they
            // stay, and with them the basis of the book stock.
            Inwentaryzacja inw;
            if (const QString s = sZablokuj(db, p.tr, iId, inw); !s.isEmpty())
                return s;
            w << iId;
            fb::executeImmediate(*db, p.tr,
                                 QStringLiteral("UPDATE XQ_INWENTARYZACJA SET RODZAJ = ?, OPIS2 = ?, SKLAD1 = ?, SKLAD2 = ?, "
                                                "SKLAD3 = ?, SKLAD4 = ?, SKLAD5 = ?, ODPOW1 = ?, ODPOW2 = ?, ODPOW3 = ?, ODPOW4 = ?, "
                                                "ODPOW5 = ? WHERE ID = ?"),
                                 w);
        } else {
            const int iNowe = int(fb::generatorNext(*db, p.tr, QStringLiteral("GEN_XQ_INWENTARYZACJA_ID")));
            // Prepending reverses the order, so date, warehouse and ID are added in this sequence
            // to stand as ID, warehouse, date in front of the texts.
            w.prepend(polnoc(o.tData));
            w.prepend(o.iIdMagazynu);
            w.prepend(iNowe);
            fb::executeImmediate(*db, p.tr,
                                 QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ, OPIS2, "
                                                "SKLAD1, SKLAD2, SKLAD3, SKLAD4, SKLAD5, ODPOW1, ODPOW2, ODPOW3, ODPOW4, ODPOW5) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 w);
            if (iNoweId)
                *iNoweId = iNowe;
        }
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

QString sUsun(fb::Database *db, int iId)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        // The lock keeps the inventory from being removed while another workstation is writing to
        // it, and a second deletion ends with kBrak instead of passing silently.
        if (const QString s = sZablokuj(db, p.tr, iId, inw); !s.isEmpty())
            return s;
        fb::executeImmediate(*db, p.tr, QStringLiteral("DELETE FROM XQ_INWENTARYZACJA WHERE ID = ?"), {iId});
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas usuwania\n\n") + ui::failureText(e);
    }
}

// Closing is the writing of a settlement date; from then on the position writers refuse and
// utworzDokumentyPR may run.
QString sZamknij(fb::Database *db, int iIdInwentaryzacji, const QDate &tRozliczenie)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        if (inw.bZamknieta())
            return QStringLiteral("Inwentaryzacja już zamknięta !");
        // The settlement must be strictly later than the count: a count on the 31st can be settled
        // on the 1st of the next month at the earliest, not on the same day. A missing date on
        // either side is refused with the same text.
        if (!tRozliczenie.isValid() || !inw.tData.isValid() || tRozliczenie <= inw.tData)
            return QStringLiteral("Data rozliczenia nie może byc mniejsza od daty Inwentaryzacji!");
        fb::executeImmediate(*db, p.tr, QStringLiteral("UPDATE XQ_INWENTARYZACJA SET DATA_ROZALICZENIA = ? WHERE ID = ?"),
                             {polnoc(tRozliczenie), iIdInwentaryzacji});
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

QString sAnulujZamkniecie(fb::Database *db, int iIdInwentaryzacji)
{
    try {
        Praca p(db);
        Inwentaryzacja inw;
        if (const QString s = sZablokuj(db, p.tr, iIdInwentaryzacji, inw); !s.isEmpty())
            return s;
        // Both checks use the row as read under the lock, so no document run can start between
        // them and the commit.
        if (!inw.bZamknieta())
            return QStringLiteral("Inwentaryzacja nie jest zamknięta.");
        // The marks go with the documents (deleting one clears its mark): a mark is a document.
        if (inw.bDokumenty())
            return QStringLiteral("Z tej inwentaryzacji utworzono dokumenty (P+) (P-).\n"
                                  "Zamknięcie można anulować dopiero po usunięciu tych dokumentów.");
        fb::executeImmediate(*db, p.tr, QStringLiteral("UPDATE XQ_INWENTARYZACJA SET DATA_ROZALICZENIA = NULL WHERE ID = ?"),
                             {iIdInwentaryzacji});
        p.tr.commit();
        return {};
    } catch (const std::exception &e) {
        return QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e);
    }
}

Roznica roznica(const sys::Decimal &iloscSpisu, const sys::Decimal &iloscKsiegowa, const sys::Decimal &wartoscSpisu,
                const sys::Decimal &wartoscKsiegowa)
{
    // Count minus book, so a surplus is positive. Rounding comes after the subtraction: 10.0004 -
    // 9.9996 gives 0.001, whereas rounding first would give 0.
    return {(iloscSpisu - iloscKsiegowa).rounded(3), (wartoscSpisu - wartoscKsiegowa).rounded(2)};
}

namespace {

// A P+ or P- header of the settlement day in the inventory's warehouse, numbered by the
// warehouse's counter of its code; the warehouse's locks judge it as any new document.
int iNaglowekPR(fb::Database *db, fb::Transaction &tr, const Blokady &b, const UstawieniaPR &u, const QString &sUzytkownik,
                const Inwentaryzacja &inw, int iZnak, QString *sBlad)
{
    // The sign picks the document code: 14 for a surplus, 15 for a shortage.
    const int iKod = iZnak > 0 ? 14 : 15;
    const int iMc = inw.tRozliczenie.month();
    const int iRok = inw.tRozliczenie.year();
    // Numbering runs by month or by year. For a settlement in May, monthly numbering uses counter
    // month 5 and uniqueness value 5; yearly numbering uses counter month 0 and the year itself.
    const int iMcLicznika = u.iZakresNumeracji != 0 ? iMc : 0;
    const int iUnikalna = u.iZakresNumeracji != 0 ? iMc : iRok;
    int iNumer = 1;
    QVariant idLicznika;
    {
        auto q = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT ID, NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ROK = ? "
                                                 "AND MC = ? AND ID_KODU_DOK = ?"),
                                  {inw.iIdMagazynu, iRok, iMcLicznika, iKod});
        // Without a counter row the numbering starts at 1, and the ID left invalid tells the end
        // of the function to insert a row instead of updating one.
        if (!q->eof()) {
            idLicznika = q->field(0).asInteger();
            iNumer = calkowita(q->field(1)) + 1;
        }
    }
    // The counter may lag behind the documents, so taken numbers are passed over: with a counter
    // at 7 and documents 8 and 9 present, the result is 10. Corrections do not occupy a number
    // here.
    for (;;) {
        auto zajety = fb::executeQuery(db, &tr,
                                       QStringLiteral("SELECT 1 FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND NR_DOKUMENTU = ? AND "
                                                      "ID_KODU_DOK = ? AND UNIKALNA_NUMERACJA = ? AND KOREKTA = 0"),
                                       {inw.iIdMagazynu, iNumer, iKod, iUnikalna});
        if (zajety->eof())
            break;
        ++iNumer;
    }
    const int iId = int(fb::generatorNext(*db, tr, QStringLiteral("GEN_XQ_DOKUMENTY_ID")));
    // The value starts at 0, because the positions come later; utworzDokumentyPR writes the total
    // when they are in.
    fb::executeImmediate(*db, tr,
                         QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                        "ZNAK, NR_DOKUMENTU, DATA_DOKUMENTU, KOREKTA, ZATWIERDZONY, BLOKADA, WARTOSC, ID_FAKTURY, "
                                        "DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, CURRENT_DATE)"),
                         {iId, iMc, inw.iIdMagazynu, iUnikalna, iKod, iZnak, iNumer, polnoc(inw.tRozliczenie),
                          sUzytkownik.left(10)});
    TDMM::Dokument d;
    // The check takes the document by its ID, so the header has to be inserted first. On a refusal
    // 0 is returned and the caller leaves without a commit, which removes the header again.
    const QString sBlokada = sBlokadaDokumentu(db, &tr, iId, b, d);
    if (!sBlokada.isEmpty()) {
        *sBlad = sBlokada;
        return 0;
    }
    // The counter takes the number actually used, including any that were skipped, so the next
    // document starts right after it.
    if (idLicznika.isValid())
        fb::executeImmediate(*db, tr, QStringLiteral("UPDATE XQ_NUMERY_DOK SET NR_WYSTAWIONY = ? WHERE ID = ?"),
                             {iNumer, idLicznika});
    else
        fb::executeImmediate(*db, tr,
                             QStringLiteral("INSERT INTO XQ_NUMERY_DOK (ID, ID_MAGAZYNU, ROK, MC, ID_KODU_DOK, NR_WYSTAWIONY) "
                                            "VALUES (GEN_ID(GEN_XQ_NUMERY_DOK_ID, 1), ?, ?, ?, ?, ?)"),
                             {inw.iIdMagazynu, iRok, iMcLicznika, iKod, iNumer});
    return iId;
}

// A position whose count differs from the book stock. The difference is signed, positive for a
// surplus, so a shortage must be negated before it is issued.
struct Niezgodna {
    int iIdIndeksu = 0, iIdMiary = 0;
    QString sNazwa, sSeria;
    sys::Decimal cena, roznica;
};

} // namespace

// Turns the differences of a closed inventory into at most one P+ and one P- document, in a single
// transaction with the marks on the inventory. It checks the state, locks the warehouse, sorts the
// positions into surpluses and shortages, and writes each side that has any. A refusal at any
// position undoes both documents.
WynikPR utworzDokumentyPR(fb::Database *db, const Blokady &b, const UstawieniaPR &u, const QString &sUzytkownik,
                          int iIdInwentaryzacji, const std::function<void(int)> &poPozycji)
{
    WynikPR w;
    // Resets the whole result, so that IDs of documents about to be rolled back do not reach the
    // caller.
    const auto odmowa = [&w](const QString &s) {
        w = WynikPR();
        w.sBlad = s;
        return w;
    };
    try {
        Praca p(db);
        Inwentaryzacja inw;
        // Locks the row directly rather than through sZablokuj, to give a failure here a text of
        // its own about the document run.
        try {
            if (!bCzytaj(db, &p.tr, iIdInwentaryzacji, inw, true))
                return odmowa(kBrak);
        } catch (const std::exception &) {
            return odmowa(QStringLiteral("Dokumenty (P+) (P-) tej inwentaryzacji tworzy właśnie inne stanowisko.\n"
                                         "Nie utworzono dokumentów."));
        }
        if (!inw.bZamknieta())
            return odmowa(QStringLiteral("Najpierw należy zamknąć INWENTARYZACJE ! "));
        // The documents take the settlement date, so a count in December settled in January would
        // be booked in another year than its stock.
        if (inw.tData.year() != inw.tRozliczenie.year())
            return odmowa(QStringLiteral("Rok zakończenia inwentaryzacji nie jest zgodny z rokiem inwentaryzacji\n"
                                         " Doumenty (P+) i P(-) nie mogą być wystawione !"));
        // A base year of 0 switches this check off.
        if (b.iRokBazy != 0 && inw.tRozliczenie.year() != b.iRokBazy)
            return odmowa(QStringLiteral("Rok rozliczenia inwentaryzacji nie jest rokiem tej bazy danych.\n"
                                         " Doumenty (P+) i P(-) nie mogą być wystawione !"));
        // Judged on the locked row: a second workstation that waited for the first one finds its
        // marks here and stops.
        if (inw.bDokumenty())
            return odmowa(QStringLiteral("Dokumenty (P+) (P-) z tej inwentaryzacji zostały już utworzone.\n"
                                         "Ponowne utworzenie podwoiłoby różnice inwentaryzacyjne."));
        // The warehouse's row, as its month closing takes it: a closing under way finishes first
        // (and its month then refuses the documents), one started later waits for the run.
        try {
            // The result is not used; the statement is there for the lock, which lasts until the
            // transaction ends. The inventory is locked before the warehouse, and new code should
            // keep that order to avoid two runs blocking each other.
            fb::executeQuery(db, &p.tr, QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"), {inw.iIdMagazynu});
        } catch (const std::exception &) {
            return odmowa(QStringLiteral("Magazyn tej inwentaryzacji jest właśnie zamykany lub zmieniany na innym stanowisku.\n"
                                         "Nie utworzono dokumentów (P+) (P-) - spróbuj ponownie."));
        }
        // Both lists are complete before anything is written, so a side without differences gets
        // no header and uses no number.
        std::vector<Niezgodna> nadwyzki, niedobory;
        {
            auto q = fb::executeQuery(db, &p.tr,
                                      QStringLiteral("SELECT P.ID_INDEKSU, P.ID_MIARY, P.ILOSC_WPROWADZ, P.ILOSC, P.CENA, P.SERIA, "
                                                     "I.NAZWA FROM XQ_INWENTARYZACJA_POZ P LEFT JOIN KL_INDEKSY I "
                                                     "ON I.ID = P.ID_INDEKSU WHERE P.ID_INWENTARYZACJI = ? "
                                                     "ORDER BY P.NR_POZYCJI, P.ID"),
                                      {iIdInwentaryzacji});
            for (; !q->eof(); q->next()) {
                Niezgodna n;
                n.iIdIndeksu = calkowita(q->field(0));
                n.iIdMiary = calkowita(q->field(1));
                // Count minus book at 3 decimals, as in roznica(). A count of 12 against 10 is a
                // surplus of 2, and no count against 5 is a shortage of 5. Positions of every
                // status are read, so stock that was never listed is included.
                n.roznica = (liczba(q->field(2)) - liczba(q->field(3))).rounded(3);
                n.cena = liczba(q->field(4));
                n.sSeria = q->field(5).asString();
                n.sNazwa = q->field(6).asString();
                if (n.roznica > sys::Decimal())
                    nadwyzki.push_back(n);
                else if (n.roznica < sys::Decimal())
                    niedobory.push_back(n);
            }
        }
        int iPozycja = 0;
        QString sBlad;
        if (!nadwyzki.empty()) {
            // The header comes first because each position needs its ID.
            w.iIdPPlus = iNaglowekPR(db, p.tr, b, u, sUzytkownik, inw, 1, &sBlad);
            if (!w.iIdPPlus)
                return odmowa(sBlad);
            w.sZnaczniki += QStringLiteral("  (P+)   ");
            // The conversion factor is 1 because the entered unit and the stock unit are the same,
            // which is also why the difference is bound twice below.
            Polecenie dodaj(db, p.tr,
                            QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
                                           "ILOSC_WPROWADZ, PRZELICZNIK, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, ID_KONTA_JV, "
                                           "DATA_PRZ, DODAL, DATA_DODANIA, LICZ_CENE) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, "
                                           "?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, 0)"));
            sys::Decimal suma(0, 2);
            for (const Niezgodna &n : nadwyzki) {
                // The value is the difference times the position's price, not the difference of
                // the stored values: 2 pieces at 12.50 give 25.00. The same rounded amounts make
                // up the header's total.
                const sys::Decimal wartosc = wartoscPozycji(n.roznica, n.cena);
                suma += wartosc;
                dodaj({w.iIdPPlus, n.iIdIndeksu, n.iIdMiary, n.roznica.toString(), n.iIdMiary, n.roznica.toString(),
                       n.cena.toString(), wartosc.toString(), tekstLubNull(n.sSeria), u.idKontaJVOdchylen,
                       polnoc(inw.tRozliczenie), sUzytkownik.left(10)});
                if (poPozycji)
                    poPozycji(++iPozycja);
            }
            fb::executeImmediate(*db, p.tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = ? WHERE ID = ?"),
                                 {suma.toString(), w.iIdPPlus});
        }
        if (!niedobory.empty()) {
            w.iIdPMinus = iNaglowekPR(db, p.tr, b, u, sUzytkownik, inw, -1, &sBlad);
            if (!w.iIdPMinus)
                return odmowa(sBlad);
            w.sZnaczniki += QStringLiteral("  (P-)   ");
            // Shortages go out through the FIFO issue, narrowed to the position's own price and
            // series. A partial issue is allowed, since the stock may have shrunk since the count.
            WarunekWydania warunek;
            warunek.bPartia = true;
            warunek.bCzesciowo = true;
            for (const Niezgodna &n : niedobory) {
                warunek.cena = n.cena;
                warunek.sSeria = n.sSeria;
                bool bNiepelne = false;
                // The issue expects a positive quantity, hence the minus sign.
                const QString s = sWydajFifo(db, p.tr, b, sUzytkownik, w.iIdPMinus, n.iIdIndeksu, -n.roznica, n.iIdMiary,
                                             u.idKontaJVOdchylen, warunek, {}, &bNiepelne);
                if (!s.isEmpty())
                    return odmowa(s + QStringLiteral("\n\nAsortyment: ") + n.sNazwa +
                                  QStringLiteral("\nNie utworzono dokumentów (P+) (P-)."));
                // An item whose stock no longer covers the shortage does not stop the run; its
                // name is collected for the caller.
                if (bNiepelne)
                    w.braki << n.sNazwa;
                // The count continues from the surpluses, so the callback sees one rising number
                // across both documents.
                if (poPozycji)
                    poPozycji(++iPozycja);
            }
            // The issue writes its positions itself and may split one shortage over several
            // layers, so the total is summed from the table rather than here.
            fb::executeImmediate(*db, p.tr,
                                 QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = (SELECT COALESCE(SUM(WARTOSC), 0) FROM XQ_DOK_POZ "
                                                "WHERE ID_DOKUMENTU = ?) WHERE ID = ?"),
                                 {w.iIdPMinus, w.iIdPMinus});
        }
        // A side without a document is marked NULL. When nothing differs both marks stay NULL, and
        // the inventory can still be reopened.
        fb::executeImmediate(*db, p.tr,
                             QStringLiteral("UPDATE XQ_INWENTARYZACJA SET ID_DOKUMENTU_PPLUS = ?, ID_DOKUMENTU_PMINUS = ? "
                                            "WHERE ID = ?"),
                             {w.iIdPPlus ? QVariant(w.iIdPPlus) : QVariant(), w.iIdPMinus ? QVariant(w.iIdPMinus) : QVariant(),
                              iIdInwentaryzacji});
        // Documents, stock movements, counters and marks take effect together here, and both row
        // locks are released.
        p.tr.commit();
        return w;
    } catch (const std::exception &e) {
        return odmowa(QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e));
    }
}

} // namespace magazyn
