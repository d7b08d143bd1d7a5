/*
 * Closes a warehouse's month, or takes the last closing back, in Firebird transactions started
 * here. The closing locks the warehouse row, reads the month's layers in key order, refuses
 * negative stock, has the layers split into opening and residue positions, writes both documents
 * and then moves the closing date. The split compares neighbouring layers, so it depends on the
 * order of that query. For December a second transaction on the next year's database runs beside
 * the first and is committed before it. Refusals and failures come back to the caller as text, and
 * the early returns leave an open transaction to its default rollback.
 */
#include "zamkniecie.h"

#include "wspolne.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QMap>
#include <QStringList>
#include <memory>
#include <tuple>
#include <ui/failures.h>

namespace magazyn {

namespace {

// A null amount counts as zero, so the sums and sign tests on the layers need no case for null.
sys::Decimal dziesietna(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal() : f.asDecimal();
}

// A null string is stored as SQL NULL, while an empty but non-null one is passed on as text. This
// keeps the distinction tenSamKlucz makes between a layer without a series and one with an empty
// series.
QVariant tekstLubNull(const QString &s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

QVariant dataLubNull(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

// Qt's == takes a null and an empty string as equal, hence the separate isNull comparison. Prices
// are compared at 2 places: 10.001 and 10.004 belong to one key, and a merged group keeps the
// price of its first layer.
bool tenSamKlucz(const WarstwaBilansu &a, const WarstwaBilansu &b)
{
    return a.iIdIndeksu == b.iIdIndeksu && a.iIdMiary == b.iIdMiary && a.sSeria.isNull() == b.sSeria.isNull() &&
           a.sSeria == b.sSeria && a.cena.rounded(2) == b.cena.rounded(2);
}

// The transaction is handed over not yet started, so the caller must call start() inside its own
// try block. A wait for a row locked elsewhere ends after five seconds with an error, which both
// callers report as a busy warehouse when it happens on the warehouse row.
std::unique_ptr<fb::Transaction> transakcja(fb::Database *db)
{
    auto tr = std::make_unique<fb::Transaction>(db);
    tr->setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                   QStringLiteral("wait"), QStringLiteral("lock_timeout=5")});
    // Refusals in the callers return with the transaction still open and without an explicit
    // rollback; this default action is what discards their locks and changes.
    tr->setDefaultAction(fb::Transaction::Action::Rollback);
    return tr;
}

// A statement prepared once and run for every row.
class Zapis {
public:
    Zapis(fb::Database *db, fb::Transaction *tr, const QString &sql) : m_q(db, tr) { m_q.setSql(sql); }
    // Values are bound by position, so the list must match the question marks of the SQL in number
    // and order: eight for kDokumenty, thirteen for kPozycje.
    void operator()(const QVariantList &w)
    {
        for (int i = 0; i < w.size(); ++i)
            m_q.params()[i].setValue(w[i]);
        m_q.execQuery();
        m_q.close();
    }

private:
    fb::Sql m_q;
};

int generator(fb::Database *db, fb::Transaction *tr, const char *nazwa)
{
    return int(fb::generatorNext(*db, *tr, QLatin1String(nazwa)));
}

// The first of n identifiers taken from the generator at once.
int generatorBlok(fb::Database *db, fb::Transaction *tr, const char *nazwa, int n)
{
    // The generator is raised by n in one step and gives back the last value of the block. From
    // 500 with n = 3 it returns 503, so the block starts at 503 - 3 + 1 = 501. With n = 0 the
    // generator is left alone. Generators stand outside transactions: a rollback leaves a gap in
    // the numbers, and another session cannot get the same block.
    return n > 0 ? int(fb::generatorNext(*db, *tr, QLatin1String(nazwa), n)) - n + 1 : 0;
}

// Zeros are cut only behind a decimal comma: "12,500" becomes "12,5" and "3,000" becomes "3",
// while "100" has no comma and stays whole.
QString sIlosc(const sys::Decimal &d)
{
    QString s = d.toString(QLatin1Char(','));
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

// The document is inserted with a value of 0, and zamknijMiesiac puts in the sum once the
// positions are written. It is stored as already approved and blocked, so it does not show up in
// sDokumentyNiezatwierdzone.
const QString kDokumenty = QStringLiteral(
    "INSERT INTO XQ_DOKUMENTY (ID, DATA_DOKUMENTU, WARTOSC, ZNAK, ID_KODU_DOK, ID_OKRESU, NR_DOKUMENTU, ID_FAKTURY, "
    "ID_MAGAZYNU, DODAL, DATA_DODANIA, UNIKALNA_NUMERACJA, ZATWIERDZONY, KOREKTA, BLOKADA) "
    "VALUES (?, ?, 0, 1, ?, ?, ?, 0, ?, ?, CURRENT_DATE, ?, 1, 0, 1)");
// The conversion factor is fixed at 1, so the callers must pass the same unit and the same
// quantity twice, as the stock value and as the entered one.
const QString kPozycje = QStringLiteral(
    "INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ID_MIARY_WPROWADZ, PRZELICZNIK, LICZ_CENE, ILOSC, "
    "ILOSC_WPROWADZ, CENA, WARTOSC, DATA_PRZ, SERIA, ID_KONTA_JV, DATA_DODANIA, DODAL) "
    "VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?, ?, ?, CURRENT_DATE, ?)");

} // namespace

QString sMiesiacRok(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM.yyyy")) : QString();
}

// The text begins with two line breaks because it is appended to a question. The warehouse number
// is bound twice: once for the test against 0, which opens the query to all warehouses, and once
// for the match itself. A null approval flag counts as not approved. The query runs in the
// caller's transaction, which is neither committed nor rolled back here.
QString sDokumentyNiezatwierdzone(fb::Database *db, fb::Transaction *tr, int iIdMagazynu, int iOkres)
{
    // A transfer in is never posted itself: the posting of its transfer out covers it.
    constexpr int kPokazane = 10;
    QStringList dokumenty;
    int n = 0;
    try {
        auto q = fb::executeQuery(db, tr,
                                  QStringLiteral("SELECT M.NR_MAGAZYNU, K.KOD, D.NR_DOKUMENTU FROM XQ_DOKUMENTY D "
                                                 "JOIN KL_MAGAZYNY M ON M.ID = D.ID_MAGAZYNU LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK "
                                                 "WHERE D.ID_OKRESU = ? AND (? = 0 OR D.ID_MAGAZYNU = ?) AND D.ID_KODU_DOK NOT IN (0, 102) "
                                                 "AND COALESCE(D.ZATWIERDZONY, 0) = 0 AND D.ID_DOKUMENTU_JV IS NULL "
                                                 "ORDER BY M.NR_MAGAZYNU, D.ID_KODU_DOK, D.NR_DOKUMENTU"),
                                  {iOkres, iIdMagazynu, iIdMagazynu});
        // The loop runs through all rows to get the full count but keeps the first ten names. With
        // 13 documents the text says 13, lists ten and ends in ", ...".
        for (; !q->eof(); q->next(), ++n)
            if (n < kPokazane)
                dokumenty << q->field(0).asString().trimmed() + QLatin1Char(' ') + q->field(1).asString().trimmed() +
                                 QLatin1Char(' ') + QString::number(q->field(2).asInteger());
    } catch (const std::exception &) {
        // The question goes on without the notice; the closing itself reads the month anew.
        return {};
    }
    if (n == 0)
        return {};
    return QStringLiteral("\n\nDokumenty ani zatwierdzone, ani zadekretowane do JV : ") + QString::number(n) + QStringLiteral("\n") +
           dokumenty.join(QStringLiteral(", ")) + (n > kPokazane ? QStringLiteral(", ...") : QString());
}

// Layers of one key must stand next to each other. Take quantities -3, 2, 5 and 1 of one key with
// values -30, 20, 50 and 10: the first group goes from -3 to -1 to 4 with value 40 and then stops
// absorbing, so the layer of 1 becomes a position of its own. A group still negative when the key
// changes is written as it stands, so the caller has to check the stock beforehand. Empty input
// gives two empty lists.
PodzialWarstw podzialWarstw(const std::vector<WarstwaBilansu> &warstwy)
{
    PodzialWarstw out;
    // Rounding waits until a group is complete, so the sums keep their full precision. A quantity
    // of 0.0004 worth 0.02 rounds to 0.000 and 0.02 and becomes a residue position of -0.02, which
    // cancels the value left behind.
    const auto zapisz = [&out](const WarstwaBilansu &g) {
        WarstwaBilansu w = g;
        w.ilosc = g.ilosc.rounded(3);
        w.wartosc = g.wartosc.rounded(2);
        if (!w.ilosc.isZero())
            out.bo.push_back(w);
        else if (!w.wartosc.isZero()) {
            w.wartosc = -w.wartosc;
            out.rz.push_back(w);
        }
    };
    bool bGrupa = false;
    WarstwaBilansu g;
    for (const WarstwaBilansu &w : warstwy) {
        if (!bGrupa) {
            g = w;
            bGrupa = true;
        } else if (tenSamKlucz(g, w) && g.ilosc.rounded(3) < sys::Decimal()) {
            g.ilosc += w.ilosc;
            g.wartosc += w.wartosc;
            // The merged group takes the receipt date of the last layer it absorbed, the one whose
            // stock covers the shortage.
            g.tDataPrzyjecia = w.tDataPrzyjecia;
        } else {
            zapisz(g);
            g = w;
        }
    }
    if (bGrupa)
        zapisz(g);
    return out;
}

WynikZamkniecia zamknijMiesiac(fb::Database *db, fb::Database *dbNastepny, const ParametryZamkniecia &p,
                               const std::function<void(const char *)> &etap)
{
    WynikZamkniecia w;
    auto tr = transakcja(db);
    std::unique_ptr<fb::Transaction> trNastepny;
    const QString sNieZamkniety = QStringLiteral("\n Nie został zamknięty miesiąc\n");
    // Names the step under way; the catch block puts it in front of the failure text, so it must
    // be set before the statements it describes. While it is empty, a general message is used.
    QString sEtap;
    try {
        tr->start();
        // The row stays locked to the commit: a second closing waits here and then finds the
        // month already moved on.
        QString sNumer;
        QDateTime tZamkniecia;
        // This inner try turns a database error on the locking read, such as the lock timeout,
        // into the busy message. Errors in later statements go to the outer catch instead.
        try {
            auto m = fb::executeQuery(db, tr.get(),
                                      QStringLiteral("SELECT NR_MAGAZYNU, DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"),
                                      {p.iIdMagazynu});
            if (m->eof()) {
                w.sBlad = QStringLiteral("Brak magazynu w kartotece.");
                return w;
            }
            sNumer = m->field(0).asString();
            tZamkniecia = m->field(1).isNull() ? QDateTime() : m->field(1).asDateTime();
        } catch (const fb::Error &) {
            w.sBlad = QStringLiteral("Magazyn jest właśnie zamykany lub zmieniany na innym stanowisku.\n"
                                     "Zamknięcia nie dokonano - spróbuj ponownie.");
            return w;
        }
        if (!tZamkniecia.isValid()) {
            w.sBlad = QStringLiteral("Magazyn nie ma daty zamknięcia.");
            return w;
        }
        // The month to close follows from the stored closing date and not from the caller, so
        // months cannot be skipped or closed out of turn.
        const QDateTime tMiesiac = tNastepnyMiesiac(tZamkniecia);
        w.tMiesiac = tMiesiac;
        const int iM = tMiesiac.date().month(), iY = tMiesiac.date().year();
        // The period that receives the opening balance: closing March 2026 gives 4 and 2026,
        // closing December 2026 gives 1 and 2027.
        const int iMn = iM == 12 ? 1 : iM + 1, iYn = iM == 12 ? iY + 1 : iY;
        // Once December has been closed, the next month falls in the following year and is refused
        // here, because it has to be closed in that year's database.
        if (iY != p.iRokBazy) {
            w.sBlad = QStringLiteral("Nie jest to  BAZA  z właściwego Roku !\nSprawdź Daty zamknięcia !!! ");
            return w;
        }
        const bool bGrudzien = iM == 12;
        if (bGrudzien && !dbNastepny) {
            w.sBlad = QStringLiteral("Nie wskazano bazy następnego roku.");
            return w;
        }

        // The first four sort columns bring equal keys together for podzialWarstw. Quantity comes
        // next, in ascending order, so at one price the negative layers precede the positive ones
        // that make up for them.
        std::vector<WarstwaBilansu> warstwy;
        {
            auto q = fb::executeQuery(db, tr.get(),
                                      QStringLiteral("SELECT ID_INDEKSU, ID_MIARY, SERIA, CENA, DATA_PRZYJECIA, ILOSC, WARTOSC "
                                                     "FROM XQ_BILANS(?, ?) ORDER BY ID_INDEKSU, ID_MIARY, SERIA, CENA, ILOSC, "
                                                     "DATA_PRZYJECIA"),
                                      {iM, p.iIdMagazynu});
            for (; !q->eof(); q->next()) {
                WarstwaBilansu l;
                l.iIdIndeksu = q->field(0).asInteger();
                l.iIdMiary = q->field(1).asInteger();
                l.sSeria = q->field(2).isNull() ? QString() : q->field(2).asString();
                l.cena = dziesietna(q->field(3));
                l.tDataPrzyjecia = q->field(4).isNull() ? QDateTime() : q->field(4).asDateTime();
                l.ilosc = dziesietna(q->field(5));
                l.wartosc = dziesietna(q->field(6));
                warstwy.push_back(l);
            }
        }
        // Negative stock per item, unit, series and price refuses the month before anything is written.
        {
            using Klucz = std::tuple<int, int, QString, qint64>;
            // The test is on the sum per key and not on single layers: -3 and 5 at one price give
            // 2 and pass, and podzialWarstw merges them later. The price enters the key as a whole
            // number of hundredths, so 12.5 and 12.50 both become 1250.
            QMap<Klucz, sys::Decimal> stany;
            for (const WarstwaBilansu &l : warstwy)
                stany[Klucz{l.iIdIndeksu, l.iIdMiary, l.sSeria, l.cena.rescaled(2).mantissa()}] += l.ilosc;
            for (auto it = stany.cbegin(); it != stany.cend(); ++it)
                if (it.value() < sys::Decimal()) {
                    auto n = fb::executeQuery(db, tr.get(), QStringLiteral("SELECT NAZWA FROM KL_INDEKSY WHERE ID = ?"),
                                              {std::get<0>(it.key())});
                    w.ujemne << QStringLiteral("Istnieje stan ujemny indeks : ") + n->field(0).asString() +
                                    QStringLiteral("\n  Ilość : ") + sIlosc(it.value());
                }
            if (!w.ujemne.isEmpty()) {
                w.sBlad = QStringLiteral("Nie może być zamknięty miesiąc : ") + sMiesiacRok(tMiesiac) +
                          QStringLiteral(" w magazynie ") + sNumer + QStringLiteral("\n Istnieją stany ujemne");
                return w;
            }
        }
        const PodzialWarstw podzial = podzialWarstw(warstwy);

        // The opening balance is written through dbCel and trCel, which point at the next year's
        // database in December and at the current one otherwise. The residue document belongs to
        // the month being closed and therefore uses db and tr directly.
        fb::Database *dbCel = db;
        fb::Transaction *trCel = tr.get();
        if (bGrudzien) {
            trNastepny = transakcja(dbNastepny);
            trNastepny->start();
            dbCel = dbNastepny;
            trCel = trNastepny.get();
            sEtap = QStringLiteral("Błąd podczas zamykania !!!\n w bazie następnego roku\n");
            // The current year's row is locked already and the next year's follows.
            // sWycofajZamkniecie takes the two locks in the same order, so a closing and an undo
            // do not block each other crosswise.
            auto m = fb::executeQuery(dbCel, trCel, QStringLiteral("SELECT 1 FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"),
                                      {p.iIdMagazynu});
            if (m->eof()) {
                w.sBlad = QStringLiteral("W bazie następnego roku brak magazynu ") + sNumer + QStringLiteral(".\n") +
                          QStringLiteral("Zamknięcia nie dokonano !");
                return w;
            }
        }

        // The following month's old opening balances go with the new one, in the same unit of work.
        sEtap = QStringLiteral("Błąd podczas kasowania dokumentu BO  !!!") + sNieZamkniety;
        // One posted to the ledger stays: deleting it would leave its ledger document with the
        // postings of a document that is gone. Its rows are locked first, so a posting run cannot
        // mark it between this look and the deletion.
        {
            std::vector<int> dekretowane;
            {
                auto q = fb::executeQuery(dbCel, trCel,
                                          QStringLiteral("SELECT ID_DOKUMENTU_JV FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? "
                                                         "AND ID_OKRESU = ? AND ID_KODU_DOK = 0 WITH LOCK"),
                                          {p.iIdMagazynu, iMn});
                for (; !q->eof(); q->next())
                    if (!q->field(0).isNull())
                        dekretowane.push_back(q->field(0).asInteger());
            }
            // The check comes before the DELETE below, so a refusal leaves the old opening balance
            // in place.
            for (int iJV : dekretowane) {
                auto j = fb::executeQuery(dbCel, trCel, QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {iJV});
                if (j->eof())
                    continue; // its ledger document is gone already: nothing is left behind
                w.sBlad = QStringLiteral("Nie może być zamknięty miesiąc : ") + sMiesiacRok(tMiesiac) +
                          QStringLiteral(" w magazynie ") + sNumer +
                          QStringLiteral("\n Bilans otwarcia następnego miesiąca jest zadekretowany na dokument JV : ") +
                          (j->field(0).isNull() ? QString() : j->field(0).asString().trimmed()) +
                          QStringLiteral("\n Najpierw anuluj jego dekretację");
                return w;
            }
        }
        // The period is the bare month number, which is enough because a database holds one year.
        // Document code 0 limits the deletion to opening balances.
        fb::executeQuery(dbCel, trCel,
                         QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND ID_OKRESU = ? AND ID_KODU_DOK = 0"),
                         {p.iIdMagazynu, iMn});
        sEtap = QStringLiteral("Błąd podczas zapisu dokumentu BO !!!") + sNieZamkniety;
        Zapis dokumentCel(dbCel, trCel, kDokumenty);
        w.iIdBO = generator(dbCel, trCel, "GEN_XQ_DOKUMENTY_ID");
        // Closing March 2026 gives a document dated 1 April 2026 with period 4 and number 4. The
        // last value is the month, 4, when documents are numbered per month, otherwise the year,
        // 2026. The document is written even if no layer is left, and its value is then 0.00.
        dokumentCel({w.iIdBO, QDateTime(QDate(iYn, iMn, 1), QTime(0, 0)), 0, iMn, iMn, p.iIdMagazynu, p.sUzytkownik,
                     p.iZakresNumeracji != 0 ? iMn : iYn});
        sEtap = QStringLiteral("Błąd podczas zapisu pozycji na dokumencie BO !!!") + sNieZamkniety;
        w.wartoscBO = sys::Decimal(0, 2);
        {
            Zapis pozycja(dbCel, trCel, kPozycje);
            int iId = generatorBlok(dbCel, trCel, "GEN_XQ_DOK_POZ_ID", int(podzial.bo.size()));
            for (const WarstwaBilansu &l : podzial.bo) {
                // Amounts are bound as decimal text, so they do not pass through binary floating
                // point. The values added up for the document are the same rounded ones that are
                // stored, so its total agrees with its positions.
                pozycja({iId++, w.iIdBO, l.iIdIndeksu, l.iIdMiary, l.iIdMiary,
                         l.ilosc.toString(), l.ilosc.toString(), l.cena.toString(), l.wartosc.toString(),
                         dataLubNull(l.tDataPrzyjecia), tekstLubNull(l.sSeria), QVariant(), p.sUzytkownik});
                w.wartoscBO += l.wartosc;
            }
        }
        // This document is written only when there is a residue to clear; otherwise iIdRZ stays 0,
        // and the value update and the notice further down are skipped.
        if (!podzial.rz.empty()) {
            sEtap = QStringLiteral("Błąd podczas zapisu dokumentu RZ !!!") + sNieZamkniety;
            Zapis dokument(db, tr.get(), kDokumenty);
            w.iIdRZ = generator(db, tr.get(), "GEN_XQ_DOKUMENTY_ID");
            dokument({w.iIdRZ, tMiesiac, 100, iM, iM, p.iIdMagazynu, p.sUzytkownik, p.iZakresNumeracji != 0 ? iM : iY});
            sEtap = QStringLiteral("Błąd podczas zapisu pozycji na dokumencie RZ !!!") + sNieZamkniety;
            Zapis pozycja(db, tr.get(), kPozycje);
            w.wartoscRZ = sys::Decimal(0, 2);
            int iId = generatorBlok(db, tr.get(), "GEN_XQ_DOK_POZ_ID", int(podzial.rz.size()));
            for (const WarstwaBilansu &l : podzial.rz) {
                // The quantity is zero and the value already has its sign reversed by
                // podzialWarstw, so the position corrects value without moving stock. Without a
                // deviation account the column gets NULL rather than 0.
                pozycja({iId++, w.iIdRZ, l.iIdIndeksu, l.iIdMiary, l.iIdMiary,
                         QStringLiteral("0"), QStringLiteral("0"), l.cena.toString(), l.wartosc.toString(),
                         dataLubNull(l.tDataPrzyjecia), tekstLubNull(l.sSeria),
                         p.iIdKontaOdchylen > 0 ? QVariant(p.iIdKontaOdchylen) : QVariant(), p.sUzytkownik});
                w.wartoscRZ += l.wartosc;
            }
        }
        sEtap = QStringLiteral("Błąd podczas zamykania !!!\n podczas wstawiania KWOT sumarycznych\n");
        fb::executeQuery(dbCel, trCel, QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = ? WHERE ID = ?"),
                         {w.wartoscBO.toString(), w.iIdBO});
        if (w.iIdRZ > 0) {
            fb::executeQuery(db, tr.get(), QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = ? WHERE ID = ?"),
                             {w.wartoscRZ.toString(), w.iIdRZ});
            w.sUwagaRZ = QStringLiteral("Utworzono dokument RZ (różnie z zaokrądleń ) w magazynie : ") + sNumer +
                         QStringLiteral("\n");
        }
        // In December both warehouse rows get this same December date. The next year's database
        // then finds January as its next month to close.
        const QString sPrzesun = QStringLiteral("UPDATE KL_MAGAZYNY SET BLOKADA_BO = 1, DATA_ZAMKNIECIA = ? WHERE ID = ?");
        if (bGrudzien) {
            fb::executeQuery(dbCel, trCel, sPrzesun, {tMiesiac, p.iIdMagazynu});
            if (etap)
                etap("BO");
            // The next year first: a cut between the commits leaves December open here, and
            // closing it again rebuilds January there.
            trNastepny->commit();
            if (etap)
                etap("ROK");
        }
        fb::executeQuery(db, tr.get(), sPrzesun, {tMiesiac, p.iIdMagazynu});
        // In December this point was already reported before the next year's commit, hence the
        // condition. The callback runs inside the try block, so a standard exception thrown from
        // it in an ordinary month rolls the whole closing back.
        if (etap && !bGrudzien)
            etap("BO");
        tr->commit();
        w.bOk = true;
        return w;
    } catch (const std::exception &e) {
        // After the next year's commit trNastepny is no longer in a transaction, so a later
        // failure rolls back the current year alone.
        if (trNastepny && trNastepny->inTransaction())
            trNastepny->rollback();
        if (tr->inTransaction())
            tr->rollback();
        w.sBlad = (sEtap.isEmpty() ? QStringLiteral("Błąd podczas zamykania !!!\n") : sEtap) + ui::failureText(e);
        w.bOk = false;
        return w;
    }
}

} // namespace magazyn

namespace magazyn {

// The month taken back is that of the stored closing date itself, whereas zamknijMiesiac works on
// the month after it. The checks stand before the first commit, so a refusal discards whatever was
// already updated.
QString sWycofajZamkniecie(fb::Database *db, fb::Database *dbNastepny, int iIdMagazynu, int iRokBazy)
{
    auto tr = transakcja(db);
    std::unique_ptr<fb::Transaction> trNastepny;
    try {
        tr->start();
        QDateTime tZamkniecia;
        QString sNumer;
        try {
            auto m = fb::executeQuery(db, tr.get(),
                                      QStringLiteral("SELECT DATA_ZAMKNIECIA, NR_MAGAZYNU FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"),
                                      {iIdMagazynu});
            if (m->eof() || m->field(0).isNull())
                return QStringLiteral("Magazyn nie ma daty zamknięcia.");
            tZamkniecia = m->field(0).asDateTime();
            sNumer = m->field(1).isNull() ? QString() : m->field(1).asString();
        } catch (const fb::Error &) {
            return QStringLiteral("Magazyn jest właśnie zamykany lub zmieniany na innym stanowisku.");
        }
        const int iM = tZamkniecia.date().month();
        if (tZamkniecia.date().year() != iRokBazy)
            return QStringLiteral("Nie jest właściwy  rok BAZY\nWycofanie z zamknięcia trzeba wykonać na innym roku");
        const QDateTime tPoprzedni = tPoprzedniMiesiac(tZamkniecia);
        // Only the date goes back; BLOKADA_BO keeps the value the closing gave it. The same
        // statement serves both databases.
        const QString sCofnij = QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?");
        if (iM == 12) {
            if (!dbNastepny)
                return QStringLiteral("Nie wskazano bazy następnego roku.");
            trNastepny = transakcja(dbNastepny);
            trNastepny->start();
            auto n = fb::executeQuery(dbNastepny, trNastepny.get(),
                                      QStringLiteral("SELECT DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID = ? WITH LOCK"), {iIdMagazynu});
            // Closing December left a December date in the next year's row as well. Any other
            // month there, such as January after its own closing, means that year has moved on,
            // and the undo is refused.
            if (n->eof() || n->field(0).isNull() || n->field(0).asDateTime().date().month() != 12)
                return QStringLiteral("W BAZIE następnego Roku magazyn ma zamkniety styczeń\nWycofanie niemożliwe ");
            // The cursor on the locked row is released before that row is updated.
            n.reset();
            fb::executeQuery(dbNastepny, trNastepny.get(), sCofnij, {tPoprzedni, iIdMagazynu});
        }
        // The month's residue document goes, unless it is posted to the ledger: its ledger document
        // would keep the postings of a document that is gone.
        int iIdRZ = 0;
        {
            auto r = fb::executeQuery(db, tr.get(),
                                      QStringLiteral("SELECT FIRST 1 ID, ID_DOKUMENTU_JV FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? "
                                                     "AND ID_OKRESU = ? AND ID_KODU_DOK = 100 ORDER BY ID WITH LOCK"),
                                      {iIdMagazynu, iM});
            if (!r->eof()) {
                iIdRZ = r->field(0).asInteger();
                // A ledger reference alone does not block the undo: the ledger document must still
                // exist. If it is gone, no postings would be left behind and the residue document
                // may be deleted.
                if (!r->field(1).isNull()) {
                    auto j = fb::executeQuery(db, tr.get(), QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"),
                                              {r->field(1).asInteger()});
                    if (!j->eof())
                        return QStringLiteral("Nie można wycofać zamknięcia miesiąca : ") + sMiesiacRok(tZamkniecia) +
                               QStringLiteral(" w magazynie ") + sNumer +
                               QStringLiteral("\n Dokument RZ jest zadekretowany na dokument JV : ") +
                               (j->field(0).isNull() ? QString() : j->field(0).asString().trimmed()) +
                               QStringLiteral("\n Najpierw anuluj jego dekretację");
                }
            }
        }
        fb::executeQuery(db, tr.get(), sCofnij, {tPoprzedni, iIdMagazynu});
        if (iIdRZ > 0)
            fb::executeQuery(db, tr.get(), QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {iIdRZ});
        if (trNastepny)
            trNastepny->commit();
        tr->commit();
        return {};
    } catch (const std::exception &e) {
        if (trNastepny && trNastepny->inTransaction())
            trNastepny->rollback();
        if (tr->inTransaction())
            tr->rollback();
        return QStringLiteral("Błąd podczas wycofania z zamknięcia m-ca!!!\n ") + ui::failureText(e);
    }
}

} // namespace magazyn
