// The analyses of postings: postings split into account sides, the list of postings on
// accounts, one account's postings and one account's year by periods, with their windows,
// computed against a small ledger whose figures the tests work out from the posting rows.

#include "testing/ksiegi.h"

#include "ledger/analyses/tfrmobrotyanal.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/analyses/tfrmprezentacjakonto.h"
#include "ledger/analyses/tfrmtransakcjekonta.h"
#include "ledger/analyses/tfrmwykazdekretow.h"

#include "testing/pictures.h"
#include "testing/dbfixture.h"

#include <sys/formats.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/decimal.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using ksiegi::Ksiegi;
using sys::Decimal;

// Brings an amount to two decimals before it becomes text. The tests compare rows as strings, so
// 40 and 40.00 have to read the same; the SQL side gets the same scale from its CAST to
// NUMERIC(15,2).
QString tekst(const Decimal &d)
{
    return d.rescaled(2).toString();
}

// A posting as stored, with its document.
struct Dekret {
    // A posting has two periods and two booked flags: okresDok and ksiegDok come from its
    // document, okresDek and ksiegDek from the posting row itself. The transactions of an account
    // are checked against the document's pair, the year of an account against the posting's pair.
    // wn and ma are account keys, with 0 for a missing side.
    int id = 0, dokument = 0, okresDok = 0, okresDek = 0, lp = 0, wn = 0, ma = 0;
    // A one-sided posting has no account to join on the empty side, so the code here reads a
    // symbol only after testing that the matching key is above 0.
    QString symbolWn, symbolMa, nazwaWn, nazwaMa;
    Decimal kwota;
    // rodzaj is the key of the document code, and indeks is the document's running index, which
    // orders the list when the NUMER_RDOK parameter is 0.
    int ksiegDok = 0, ksiegDek = 0, rodzaj = 0, indeks = 0;
    QString numer;
};

// Three documents: the opening balance and May booked, March not booked but with one posting
// marked booked on its own; one-sided postings on either side, a posting on both sides of one
// account, a document code of its own. The transfer rule of the fixture adds its postings.
struct Analizy : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    // Stands in for the window that calls a launcher. The tests watch its enabled state: it is
    // disabled while the called window is open and must be enabled again after a close or a
    // refusal.
    QWidget *wolajacy = nullptr;
    int bo = 0, marzec = 0, maj = 0;
    int k401_12 = 0, k401_13 = 0;
    // Key of the 30.00 posting from 401-13 to 990. It is the one posting here given a booked flag
    // by hand while its document stays unbooked.
    int dekretKsiegowany = 0;

    // Builds the ledger first and the windows afterwards. The number, index and booked flag are
    // set by UPDATE once the postings are in, and the account keys are looked up by symbol, so no
    // test depends on a fixed key.
    Analizy()
    {
        bo = dokument(0);
        dekret(bo, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("100.00"));
        dekret(bo, 2, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("40.00"));
        // The second argument is the document code: the tests find this document again by code 7
        // and by period 3.
        marzec = dokument(3, 7);
        dekret(marzec, 1, QStringLiteral("401-12"), QStringLiteral("501-12"), QStringLiteral("50.00"));
        dekretKsiegowany = dekret(marzec, 2, QStringLiteral("401-13"), QStringLiteral("990"), QStringLiteral("30.00"));
        dekret(marzec, 3, QStringLiteral("130"), QString(), QStringLiteral("12.50"));
        dekret(marzec, 4, QString(), QStringLiteral("401-12"), QStringLiteral("7.25"));
        maj = dokument(5);
        dekret(maj, 1, QStringLiteral("501-12"), QStringLiteral("401-13"), QStringLiteral("20.00"));
        // Both sides name the same account. The split gives two rows for such a posting, the
        // account's transactions give one row, as a credit, and the yearly figures add it to both
        // sides.
        dekret(maj, 2, QStringLiteral("401-12"), QStringLiteral("401-12"), QStringLiteral("5.00"));
        // Numbers in the opposite order of the running index within the code.
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("C/1"), 3, bo});
        // The order of numbers runs against the order of periods: A/3 is May, B/2 is March and C/1
        // is the opening balance. A list sorted by number can therefore not be mistaken for one
        // sorted by period.
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("B/2"), 2, marzec});
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("A/3"), 1, maj});
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID IN (?, ?)"), {bo, maj});
        // Makes the two flags disagree on this posting. A condition on the document's flag leaves
        // it out of the booked ones, while a condition on the posting's own flag takes it in.
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dekretKsiegowany});
        k401_12 = idKonta(QStringLiteral("401-12"));
        k401_13 = idKonta(QStringLiteral("401-13"));
        // dekrety() reads through a connection of its own, and Firebird shows another connection
        // only committed rows, so the ledger has to be committed before a test asks for the
        // expected figures. Retaining keeps the transaction open for the work that follows.
        dmMain->tsnGlowna->commitRetaining();
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        // It has no parent, so no other widget deletes it and the destructor has to.
        wolajacy = new QWidget;
    }
    // Closes the child windows while the main window and the caller still exist, because closing a
    // window may still reach the owner it was opened for. Only then are the two widgets deleted.
    ~Analizy()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Objects released with deleteLater() wait for an event loop, and none runs here. Sending
        // the deferred deletions by hand destroys them before the main window goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
        delete wolajacy;
    }

    // Reads the stored postings straight from the tables, without the procedures under test, so
    // the expected figures have a source of their own. Reading them back also brings in the
    // postings that the transfer rule added. The left joins keep one-sided postings in the result.
    // No order is asked for, so a test that cares about order sorts the rows itself.
    QList<Dekret> dekrety()
    {
        QList<Dekret> d;
        testenv::Connection c(inst.companyDb);
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral(
            "SELECT K.ID, K.ID_DOKUMENTU, A.ID_OKRESU, K.ID_OKRESU, K.LP, COALESCE(K.ID_KONTO_WN, 0), "
            "COALESCE(K.ID_KONTO_MA, 0), L.NAZWA_WYSWIETLANA, M.NAZWA_WYSWIETLANA, L.NAZWA, M.NAZWA, K.KWOTA, "
            "A.ZAKSIEGOWANY, K.ZAKSIEGOWANY, A.RODZAJ_ID, A.INDEKS_RDOK, A.NUMER_DOK "
            "FROM JV_DEKRETY K JOIN JV_DOKUMENTY A ON A.ID = K.ID_DOKUMENTU "
            "LEFT JOIN JV_PLANKONT L ON L.ID = K.ID_KONTO_WN LEFT JOIN JV_PLANKONT M ON M.ID = K.ID_KONTO_MA"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            Dekret x;
            x.id = s.field(0).asInteger();
            x.dokument = s.field(1).asInteger();
            x.okresDok = s.field(2).asInteger();
            x.okresDek = s.field(3).asInteger();
            x.lp = s.field(4).asInteger();
            x.wn = s.field(5).asInteger();
            x.ma = s.field(6).asInteger();
            x.symbolWn = s.field(7).asString();
            x.symbolMa = s.field(8).asString();
            x.nazwaWn = s.field(9).asString();
            x.nazwaMa = s.field(10).asString();
            x.kwota = s.field(11).asDecimal().rescaled(2);
            x.ksiegDok = s.field(12).asInteger();
            x.ksiegDek = s.field(13).asInteger();
            x.rodzaj = s.field(14).asInteger();
            x.indeks = s.field(15).asInteger();
            x.numer = s.field(16).asString();
            d << x;
            s.next();
        }
        // The cursor is closed before its transaction ends, and both belong to the local
        // connection, which goes away with the function.
        s.close();
        c.tr.commit();
        return d;
    }

    // A user whose four flags for the class are 0: its view level is -1.
    void uzytkownikBezPrawa(const QString &klasa)
    {
        uzytkownikZPrawami(klasa, 0, 0, 0, 0);
    }

    // Turns the rows a window shows into strings: the chosen fields joined by spaces, amounts
    // through tekst() and a null as "null", so they compare directly with the output of wiersze().
    // It walks the window's own dataset, which moves the current row; the position is noted first
    // and put back at the end.
    static QStringList wierszeOkna(fb::Query *q, const QStringList &pola)
    {
        QStringList w;
        const int nr = q->recNo();
        for (q->first(); !q->eof(); q->next()) {
            QStringList k;
            for (const QString &p : pola) {
                const fb::Field &f = q->fieldByName(p);
                k << (f.isNull() ? QStringLiteral("null")
                                 : f.type() == fb::FieldType::Decimal ? tekst(f.asDecimal()) : f.asString());
            }
            w << k.join(QLatin1Char(' '));
        }
        // The tests of "the row stays current" call this between a rebuild and their check, so the
        // cursor has to return to where the window left it. With no positive record number there
        // is no row to go back to.
        if (nr > 0)
            q->setRecNo(nr);
        return w;
    }
};

// The side rows of the postings meeting the test, as the split gives them.
QStringList strony(const QList<Dekret> &dekrety, const std::function<bool(const Dekret &)> &warunek)
{
    // A posting gives one row for each side that has an account. The first posting of the opening
    // balance becomes "401-12 100.00 0.00 490 C/1 1 1" and "490 0.00 100.00 401-12 C/1 1 1". The
    // 12.50 on 130 has no credit account and gives a single row with "-" as the opposite account.
    QStringList w;
    for (const Dekret &d : dekrety) {
        if (!warunek(d))
            continue;
        // The call with five strings fills %1 to %5 in one pass, and the two numbers then take %6
        // and %7. The order of the values must stay that of kKolumnyStron, as rows are compared as
        // whole strings.
        if (d.wn > 0)
            w << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(d.symbolWn, tekst(d.kwota), QStringLiteral("0.00"), d.ma > 0 ? d.symbolMa : QStringLiteral("-"),
                          d.numer)
                     .arg(d.lp)
                     .arg(d.ksiegDok);
        if (d.ma > 0)
            w << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(d.symbolMa, QStringLiteral("0.00"), tekst(d.kwota), d.wn > 0 ? d.symbolWn : QStringLiteral("-"),
                          d.numer)
                     .arg(d.lp)
                     .arg(d.ksiegDok);
    }
    return w;
}

// The select list that matches strony() column by column. A null or an empty opposite account both
// become "-", so a missing side reads the same from the database and from the expected rows.
const char *kKolumnyStron = "KONTO, CAST(KWOTA_WN AS NUMERIC(15,2)), CAST(KWOTA_MA AS NUMERIC(15,2)), "
                            "COALESCE(NULLIF(KONTO_PRZECIWSTAWNE, ''), '-'), NUMER_DOK, LP, ZAKSIEGOWANY";

// Each case states one condition twice, as SQL text for the procedure and as a predicate over the
// stored postings, and both must choose the same rows. The text may use the aliases a for the
// document, b for its code, k for the posting and n for the period, and a case is given for each.
TEST(Analizy, PostingsSplitIntoADebitAndACreditRowUnderTheDocumentCondition)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    ASSERT_GT(d.size(), 8) << "the transfer rule adds its postings";
    struct Przypadek {
        const char *opis;
        QString warunek;
        std::function<bool(const Dekret &)> test;
    };
    const int marzec = a.marzec;
    const Przypadek przypadki[] = {
        {"all documents", QStringLiteral("a.ID>0 "), [](const Dekret &) { return true; }},
        {"no condition", QString(), [](const Dekret &) { return true; }},
        {"one document", QStringLiteral("a.ID=") + QString::number(marzec), [=](const Dekret &x) { return x.dokument == marzec; }},
        {"the code's alias", QStringLiteral("b.ID = 7"), [](const Dekret &x) { return x.rodzaj == 7; }},
        {"the posting's alias", QStringLiteral("k.LP = 1 AND a.ZAKSIEGOWANY = 1"),
         [](const Dekret &x) { return x.lp == 1 && x.ksiegDok == 1; }},
        {"the period's alias", QStringLiteral("n.ID = 5"), [](const Dekret &x) { return x.okresDok == 5; }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QStringList oczekiwane = strony(d, p.test);
        // The case without a condition holds a null QString and is sent as an SQL NULL, not as an
        // empty text. Every other case goes as its text.
        QStringList wynik = a.wiersze(QStringLiteral("SELECT %1 FROM JV_ROZBIJ_DEKRETY(?)").arg(QLatin1String(kKolumnyStron)),
                                      {p.warunek.isNull() ? QVariant() : QVariant(p.warunek)});
        // The query has no ORDER BY, so its rows may come in any order. Both lists are sorted,
        // which compares them as sets that still count duplicates.
        std::sort(oczekiwane.begin(), oczekiwane.end());
        std::sort(wynik.begin(), wynik.end());
        EXPECT_EQ(wynik, oczekiwane);
    }
    // The running number goes from 1 over every row.
    const QStringList numery = a.wiersze(QStringLiteral("SELECT ID FROM JV_ROZBIJ_DEKRETY('a.ID>0')"));
    for (int i = 0; i < numery.size(); ++i)
        EXPECT_EQ(numery[i], QString::number(i + 1));
    // A one-sided posting's row names the document's period, the posting's data and its synthetic account
    // (the fourth posting of March, line 5: the first one's transfer posting holds line 2).
    EXPECT_EQ(a.wiersze(QStringLiteral("SELECT KONTO, ID_KONTO_NAD, SYNTETYKA, OKRES, ID_OKRESU, RODZAJ_ID, TRESC FROM "
                                       "JV_ROZBIJ_DEKRETY(?) WHERE LP = 5"),
                        {QStringLiteral("a.ID=") + QString::number(marzec)}),
              QStringList{QStringLiteral("401-12 %1 401 %2 3 7 Dekret")
                              .arg(a.idKonta(QStringLiteral("401")))
                              .arg(a.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString())});
}

TEST(Analizy, ListOfPostingsOrdersByAccountAndDocumentOrSumsBySyntheticAccountAndBookingState)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    // The first argument is the condition. The second chooses the shape of the result: 0 for a row
    // per side of a posting, 1 for sums by synthetic account. The ID is the running number of the
    // row in the result.
    const QString sql = QStringLiteral("SELECT ID, KONTO, NUMER_DOK, LP, ZAKSIEGOWANY, OKRES_ID FROM JV_WYKAZ_DEKRETOW_NA_KONTACH('a.ID>0', 0, 0)");
    for (const int numerRdok : {1, 0}) {
        SCOPED_TRACE(numerRdok);
        // This ledger parameter decides what orders documents within an account: 1 sorts by
        // document number, 0 by running index. The procedure reads it on each run, so the same SQL
        // is checked under both settings.
        a.sql(QStringLiteral("UPDATE JV_PARAMETRY SET NUMER_RDOK = ? WHERE ID = 0"), {numerRdok});
        struct Strona {
            QString konto, numer;
            int indeks, lp, ksieg, okres;
        };
        QList<Strona> s;
        for (const Dekret &x : d) {
            if (x.wn > 0)
                s << Strona{x.symbolWn, x.numer, x.indeks, x.lp, x.ksiegDok, x.okresDok};
            if (x.ma > 0)
                s << Strona{x.symbolMa, x.numer, x.indeks, x.lp, x.ksiegDok, x.okresDok};
        }
        // The expected order is account, then document by the key in force, then line. Documents
        // with an equal key fall through to the line, and the sort is stable, so complete ties
        // keep the order in which they were built.
        std::stable_sort(s.begin(), s.end(), [&](const Strona &l, const Strona &r) {
            if (l.konto != r.konto)
                return l.konto < r.konto;
            if (numerRdok == 1 && l.numer != r.numer)
                return l.numer < r.numer;
            if (numerRdok == 0 && l.indeks != r.indeks)
                return l.indeks < r.indeks;
            return l.lp < r.lp;
        });
        QStringList oczekiwane;
        // The running number is expected to follow the final order, so i + 1 is part of the row.
        // Rows numbered before the sort would fail even if they came out in the right sequence.
        for (int i = 0; i < s.size(); ++i)
            oczekiwane << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(i + 1).arg(s[i].konto, s[i].numer).arg(s[i].lp).arg(s[i].ksieg).arg(s[i].okres);
        // Rows of one posting on both sides of one account tie: only their keys are compared there.
        const QStringList wynik = a.wiersze(sql);
        EXPECT_EQ(wynik, oczekiwane);
    }

    // Synthetic sums: booked and unbooked postings of one synthetic account make two rows.
    std::map<std::pair<QString, int>, std::pair<Decimal, Decimal>> sumy;
    // The synthetic account is the part before the first hyphen, cut to at most five characters:
    // "401-12" gives "401", and "130", without a hyphen, stays whole.
    auto syntetyka = [](const QString &konto) { return konto.section(QLatin1Char('-'), 0, 0).left(5); };
    for (const Dekret &x : d) {
        // Two separate tests, not an else: a posting with both accounts adds its amount once as a
        // debit and once as a credit, perhaps under two different synthetic accounts. A new map
        // entry starts with both sums at zero.
        if (x.wn > 0)
            sumy[{syntetyka(x.symbolWn), x.ksiegDok}].first += x.kwota;
        if (x.ma > 0)
            sumy[{syntetyka(x.symbolMa), x.ksiegDok}].second += x.kwota;
    }
    QStringList oczekiwane;
    int n = 0;
    // The map runs by account and then by flag, with unbooked (0) before booked (1), and that is
    // also the order expected of the procedure. From the fixture's own postings, 130 gives 12.50
    // for March in the row with flag 0 and 40.00 for the opening balance in the row with flag 1. A
    // sum belongs to no single document, so number and line are null.
    for (const auto &[klucz, wartosc] : sumy)
        oczekiwane << QStringLiteral("%1 %2 %3 %4 %5 %6 null null")
                          .arg(++n)
                          .arg(klucz.first)
                          .arg(klucz.second)
                          .arg(tekst(wartosc.first), tekst(wartosc.second), klucz.first);
    EXPECT_EQ(a.wiersze(QStringLiteral("SELECT ID, KONTO, ZAKSIEGOWANY, CAST(KWOTA_WN AS NUMERIC(15,2)), "
                                       "CAST(KWOTA_MA AS NUMERIC(15,2)), SYNTETYKA, NUMER_DOK, LP "
                                       "FROM JV_WYKAZ_DEKRETOW_NA_KONTACH('a.ID>0', 1, 0)")),
              oczekiwane);
    // Account 401 appears twice because it has both booked and unbooked documents, and 990 once
    // because only March posts to it. The last column tells balance-sheet accounts (1) from the
    // others (0).
    EXPECT_EQ(a.wiersze(QStringLiteral("SELECT KONTO, NAZWA, BILANSOWE FROM JV_WYKAZ_DEKRETOW_NA_KONTACH('a.ID>0', 1, 0) "
                                       "WHERE KONTO IN ('401', '990') ORDER BY KONTO, ZAKSIEGOWANY")),
              (QStringList{QStringLiteral("401 Konto 401 1"), QStringLiteral("401 Konto 401 1"), QStringLiteral("990 Konto 990 0")}));
}

TEST(Analizy, AccountTransactionsFollowTheDocumentsBookingAndCodesAndListABothSidesPostingOnceAsACredit)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    struct Przypadek {
        const char *opis;
        int konto;
        int ksieg;
        QVariant kody;
    };
    // The second number selects by the booked flag of the document: 1 booked, 0 unbooked, and
    // other values, here -1 and 2, select everything. "401-13, booked documents only" must leave
    // out the 30.00 of March, whose posting is booked but whose document is not, and keep the
    // 20.00 of May.
    const Przypadek przypadki[] = {
        {"401-12, all", a.k401_12, -1, QVariant()},
        {"401-12, booked", a.k401_12, 1, QVariant()},
        {"401-12, unbooked", a.k401_12, 0, QVariant()},
        {"401-13, booked documents only", a.k401_13, 1, QVariant()},
        {"401-13, code 7", a.k401_13, 2, QStringLiteral(" 7")},
        {"401-13, codes 5,9", a.k401_13, -1, QStringLiteral("5,9")},
        {"401-13, empty code list", a.k401_13, -1, QStringLiteral("")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The code list may contain spaces, as in " 7", so they are removed before the comparison.
        // A null list and an empty one both end up empty here and mean no restriction.
        const QString kody = p.kody.toString().remove(QLatin1Char(' '));
        QList<Dekret> wybrane;
        for (const Dekret &x : d) {
            if (x.wn != p.konto && x.ma != p.konto)
                continue;
            if ((p.ksieg == 0 || p.ksieg == 1) && x.ksiegDok != p.ksieg)
                continue;
            if (!kody.isEmpty() && !kody.split(QLatin1Char(',')).contains(QString::number(x.rodzaj)))
                continue;
            wybrane << x;
        }
        // The procedure's rows are compared as they come, so its whole order is under test: period
        // of the document, number, line and finally the key of the posting, which settles the
        // remaining ties.
        std::sort(wybrane.begin(), wybrane.end(), [](const Dekret &l, const Dekret &r) {
            return std::tuple(l.okresDok, l.numer, l.lp, l.id) < std::tuple(r.okresDok, r.numer, r.lp, r.id);
        });
        QStringList oczekiwane;
        for (const Dekret &x : wybrane) {
            // The credit side is tested first, so it wins when both sides are the same account.
            // The 5.00 of May on 401-12 is expected once, with a null debit, a credit of 5.00 and
            // 401-12 itself as the opposite account.
            const bool bMa = x.ma == p.konto;
            oczekiwane << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(x.id)
                              .arg(x.okresDok)
                              .arg(x.lp)
                              .arg(bMa ? QStringLiteral("null") : tekst(x.kwota), bMa ? tekst(x.kwota) : QStringLiteral("null"),
                                   bMa ? (x.wn > 0 ? x.symbolWn : QStringLiteral("-")) : (x.ma > 0 ? x.symbolMa : QStringLiteral("-")))
                              .arg(x.ksiegDek);
        }
        EXPECT_EQ(a.wiersze(QStringLiteral("SELECT ID, ID_OKRESU, LP, CAST(KWOTA_WN AS NUMERIC(15,2)), "
                                           "CAST(KWOTA_MA AS NUMERIC(15,2)), COALESCE(NULLIF(KONTO_PRZECIW, ''), '-'), "
                                           "ZAKSIEGOWANY FROM JV_TRANSAKCJE_KONTA(?, ?, ?)"),
                            {p.konto, p.ksieg, p.kody}),
                  oczekiwane);
    }
}

TEST(Analizy, AccountPresentationCumulatesFromTheOpeningBalanceAndSkipsPeriodsWithoutTurnover)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    struct Przypadek {
        const char *opis;
        int konto;
        int ksieg;
        QVariant kody;
    };
    // The booked selection looks at the posting's own flag here, unlike the transactions of an
    // account. The 30.00 on 401-13 therefore counts as booked although its document is not. The
    // value 5 in the last case checks that anything but 0 and 1 selects all postings.
    const Przypadek przypadki[] = {
        {"401-12, all", a.k401_12, -1, QVariant()},
        {"401-13, booked postings", a.k401_13, 1, QVariant()},
        {"401-13, unbooked postings", a.k401_13, 0, QVariant()},
        {"401-12, code 7", a.k401_12, -1, QStringLiteral("7")},
        {"130, all", a.idKonta(QStringLiteral("130")), 5, QVariant()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Turnover by the posting's own period. The map is ordered by period, which the running
        // totals below depend on: period 0, the opening balance, has to come first.
        std::map<int, std::pair<Decimal, Decimal>> mies;
        for (const Dekret &x : d) {
            if ((p.ksieg == 0 || p.ksieg == 1) && x.ksiegDek != p.ksieg)
                continue;
            if (!p.kody.isNull() && QString::number(x.rodzaj) != p.kody.toString())
                continue;
            if (x.wn == p.konto)
                mies[x.okresDek].first += x.kwota;
            if (x.ma == p.konto)
                mies[x.okresDek].second += x.kwota;
        }
        QStringList oczekiwane;
        Decimal nWn, nMa;
        for (const auto &[okres, obroty] : mies) {
            // A period whose debit and credit are both zero gives no row. Skipping it leaves the
            // cumulative sums unchanged, so the next row simply continues from the last one shown.
            if (obroty.first == Decimal() && obroty.second == Decimal())
                continue;
            nWn += obroty.first;
            nMa += obroty.second;
            // The balance stands on one side only, and equal totals give zero on both. With the
            // fixture's own postings on 401-12: period 0 gives 100.00 and 0.00, balance 100.00;
            // period 3 adds 50.00 and 7.25, so 150.00 and 7.25, balance 142.75; period 5 adds 5.00
            // to each side, so 155.00 and 12.25, and the balance stays 142.75.
            const Decimal sWn = nWn > nMa ? nWn - nMa : Decimal();
            const Decimal sMa = nWn > nMa ? Decimal() : nMa - nWn;
            oczekiwane << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                              .arg(okres)
                              .arg(tekst(obroty.first), tekst(obroty.second), tekst(nWn), tekst(nMa), tekst(sWn),
                                   tekst(sMa))
                              .arg(okres);
        }
        // The WHERE clause is a check as well: a row whose balance differs from its _K counterpart
        // would be filtered out and missed in the comparison with the expected rows.
        EXPECT_EQ(a.wiersze(QStringLiteral("SELECT ID, CAST(MIES_WN AS NUMERIC(15,2)), CAST(MIES_MA AS NUMERIC(15,2)), "
                                           "CAST(NARAST_WN AS NUMERIC(15,2)), CAST(NARAST_MA AS NUMERIC(15,2)), "
                                           "CAST(SALDO_WN AS NUMERIC(15,2)), CAST(SALDO_MA AS NUMERIC(15,2)), CUR_MIES "
                                           "FROM JV_PREZENTACJA_STAN_KONTO(?, ?, ?) WHERE SALDO_WN = SALDO_WN_K AND SALDO_MA = SALDO_MA_K"),
                            {p.konto, p.ksieg, p.kody}),
                  oczekiwane);
    }
    EXPECT_EQ(a.wiersze(QStringLiteral("SELECT OKRES FROM JV_PREZENTACJA_STAN_KONTO(?, -1, NULL) WHERE ID = 0"), {a.k401_12}),
              QStringList{QStringLiteral("BO")})
        << "the opening balance is named as the period tabs name it";
}

// A click on the group's item, as the user makes it.
void wybierz(QWidget *grupa, int i)
{
    // Finds the option by its object name, which is the name of the group, an underscore and the
    // index from 0. ASSERT_NE leaves only this function, so after a failure the calling test goes
    // on without the click.
    auto *b = grupa->findChild<QAbstractButton *>(grupa->objectName() + QLatin1Char('_') + QString::number(i));
    ASSERT_NE(b, nullptr);
    b->click();
}

// Gives a copy of the grid's column for a field, so that a test can pass its address to
// vKliknietoTytul() as a click on the title would.
ui::GridColumn kolumna(ui::DBGrid *grid, const QString &pole)
{
    for (int i = 0; i < grid->dataColumnCount(); ++i)
        if (grid->dataColumnAt(i).fieldName == pole)
            return grid->dataColumnAt(i);
    // The fatal assertions of the test library need a function returning void. This one returns a
    // value, so it records the failure and hands back an empty column.
    ADD_FAILURE() << pole.toStdString();
    return {};
}

TEST(Analizy, LaunchersRefuseWithoutTheViewRightAndLeaveTheOwnerEnabled)
{
    struct Przypadek {
        const char *klasa;
        std::function<void(Analizy &)> otworz;
    };
    // The first three launchers are called for an owner, and the last opens the list from the menu
    // without one. Each must show the same single refusal and open no window.
    const Przypadek przypadki[] = {
        {"TfrmTransakcjeKonta",
         [](Analizy &a) { dmFinanse->vTransakcjeKontaModalne(a.wolajacy, 3, a.k401_12, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {}); }},
        {"TfrmPrezentacjaKonto",
         [](Analizy &a) { dmFinanse->vPrezentacjaKontoModalne(a.wolajacy, a.k401_12, 3, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {}); }},
        {"TfrmWykazDekretow",
         [](Analizy &a) {
             a.wolajacy->setEnabled(false); // the register disables itself before it calls
             dmFinanse->vWykazDekretowModalne(a.wolajacy, a.marzec, QStringLiteral("a.ID=%1").arg(a.marzec),
                                              QStringLiteral("DOKUMENT : B/2"), {}, dmMain->tsnGlowna);
         }},
        {"TfrmWykazDekretow", [](Analizy &) { dmFinanse->vWykazDekretowMDI(qApp); }},
    };
    Analizy a;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        a.uzytkownikBezPrawa(QString::fromUtf8(p.klasa));
        // The fixture collects every message box, so the list is emptied before each launch. The
        // count of 1 then belongs to this launcher alone.
        a.boxes.clear();
        p.otworz(a);
        ASSERT_EQ(a.boxes.count(), 1);
        EXPECT_EQ(a.boxes.last().caption, "Brak uprawnień");
        EXPECT_EQ(a.boxes.last().text, " Nie masz uprawnień do podglądu tego okna.");
        EXPECT_EQ(a.boxes.last().icon, testenv::Icon::Error);
        EXPECT_EQ(a.glowne->mdiChildCount(), 0);
        EXPECT_TRUE(a.wolajacy->isEnabled());
        // Goes back to user 0, so that the next case sets up its user without rights from the same
        // starting point.
        dmMain->UstalUzytkownikID(0);
    }
}

TEST(Analizy, AccountTransactionsWindowListsThePeriodsPostingsWithTheirTotalsAndFreesItsOwnerOnClose)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    // The launcher returns while its window is still open. The window acts as modal by disabling
    // its caller, not by blocking in a loop, which is why the test can go on working with it. The
    // period -1 stands for the whole year.
    dmFinanse->vTransakcjeKontaModalne(a.wolajacy, -1, a.k401_12, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {});
    QCoreApplication::processEvents();
    TfrmTransakcjeKonta *o = frmTransakcjeKonta;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
    EXPECT_EQ(o->caption(), " Transakcje konta 401-12  Konto 401-12");
    EXPECT_FALSE(a.wolajacy->isEnabled());
    auto *tabs = o->findChild<QTabBar *>(QStringLiteral("tabOkresy"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Wszystkie");

    // The totals of the listed postings, a posting on both sides counted as a credit.
    auto sprawdzSumy = [&](const std::function<bool(const Dekret &)> &test) {
        // Works out the expected totals from the stored postings and compares them with the row
        // count and the four fields of the window. A posting with the account on both sides goes
        // to the credit total only, as in the procedure behind the window. The balance fields show
        // the difference on the larger side and zero on the other.
        Decimal wn, ma;
        int n = 0;
        for (const Dekret &x : d) {
            if ((x.wn != a.k401_12 && x.ma != a.k401_12) || !test(x))
                continue;
            ++n;
            (x.ma == a.k401_12 ? ma : wn) += x.kwota;
        }
        EXPECT_EQ(Analizy::wierszeOkna(o->queData, {QStringLiteral("ID")}).size(), n);
        // Written as the grid writes amounts: "1 234,56", never "1234.56".
        EXPECT_EQ(o->edtWN->text(), sys::formatDecimal(wn, 2));
        EXPECT_EQ(o->edtMA->text(), sys::formatDecimal(ma, 2));
        EXPECT_EQ(o->edtSaldoWN->text(), sys::formatDecimal(wn > ma ? wn - ma : Decimal(), 2));
        EXPECT_EQ(o->edtSaldoMA->text(), sys::formatDecimal(ma > wn ? ma - wn : Decimal(), 2));
        EXPECT_FALSE(o->edtWN->text().contains(QLatin1Char('.')));
    };
    {
        SCOPED_TRACE("all periods");
        sprawdzSumy([](const Dekret &) { return true; });
    }
    // The first tab is the whole year and the opening balance follows it, so a tab's index is its
    // period plus one: index 4 is period 3, and index 0 is -1.
    tabs->setCurrentIndex(4);
    EXPECT_EQ(o->iOkres, 3);
    {
        SCOPED_TRACE("March");
        sprawdzSumy([](const Dekret &x) { return x.okresDok == 3; });
    }
    tabs->setCurrentIndex(0);
    // Option 2 selects booked documents and option 0 selects all. The tab goes back to the whole
    // year first, so that only one condition is in force at a time.
    wybierz(o->rgZaksiegowane, 2);
    {
        SCOPED_TRACE("booked documents");
        sprawdzSumy([](const Dekret &x) { return x.ksiegDok == 1; });
    }
    wybierz(o->rgZaksiegowane, 0);

    // "Okres" is the sort column already: its click sorts descending, the last period first.
    ui::GridColumn okres = kolumna(o->grdGrid, QStringLiteral("OKRES"));
    o->vKliknietoTytul(&okres);
    // The window keeps the ORDER BY clause on the third line of its query. The descending
    // direction applies to the period and to the two keys behind it.
    EXPECT_EQ(o->queData->sql().value(2), "ORDER BY ID_OKRESU DESC, NUMER_DOK DESC, LP DESC");
    const QStringList wiersze = Analizy::wierszeOkna(o->queData, {QStringLiteral("ID_OKRESU"), QStringLiteral("LP")});
    ASSERT_FALSE(wiersze.isEmpty());
    EXPECT_TRUE(wiersze.first().startsWith(QStringLiteral("5 "))) << wiersze.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();

    // The owner is looked at only after the pending events have run, so that whatever the window
    // posts while closing has been handled.
    o->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.wolajacy->isEnabled());
}

TEST(Analizy, AccountTransactionsOrderLinesFollowTheDocumentNumberSetting)
{
    struct Przypadek {
        const char *pole;
        bool tekst, rosnaco, numer;
        const char *linia;
    };
    // Each row gives the field, whether it is a text, the direction, the document number setting
    // and the exact clause. Texts sort in upper case under the Polish collation, except the
    // document number, which becomes NUMER_DOK or INDEKS_DOK according to the setting. The
    // direction covers every key in the clause. Spaces after commas differ between the forms and
    // are compared too.
    const Przypadek przypadki[] = {
        {"ID_OKRESU", false, true, false, "ORDER BY ID_OKRESU ASC,NUMER_DOK ASC, LP ASC"},
        {"NUMER_DOK", true, true, true, "ORDER BY NUMER_DOK ASC, ID_OKRESU ASC, NUMER_DOK ASC"},
        {"NUMER_DOK", true, false, false, "ORDER BY INDEKS_DOK DESC, ID_OKRESU DESC, NUMER_DOK DESC"},
        {"LP", false, false, true, "ORDER BY LP DESC, ID_OKRESU DESC, NUMER_DOK DESC"},
        {"TRESC", true, true, true, "ORDER BY UPPER(TRESC) COLLATE PXW_PLK ASC,ID_OKRESU ASC,NUMER_DOK ASC,LP ASC"},
        {"TRESC", true, false, false, "ORDER BY UPPER(TRESC) COLLATE PXW_PLK DESC,ID_OKRESU DESC,INDEKS_DOK DESC,LP DESC"},
        {"KWOTA_WN", false, true, false, "ORDER BY KWOTA_WN ASC,ID_OKRESU ASC,INDEKS_DOK ASC,LP ASC"},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(TfrmTransakcjeKonta::sKolejnosc(QLatin1String(p.pole), p.tekst, p.rosnaco, p.numer), QLatin1String(p.linia))
            << p.pole;
}

TEST(Analizy, AccountPresentationWindowShowsTheProceduresYearAndKeepsTheRowAcrossACriterionChange)
{
    Analizy a;
    const QString sql = QStringLiteral("SELECT ID, CAST(MIES_WN AS NUMERIC(15,2)), CAST(NARAST_MA AS NUMERIC(15,2)), "
                                       "CAST(SALDO_WN AS NUMERIC(15,2)) FROM JV_PREZENTACJA_STAN_KONTO(?, ?, NULL)");
    // The same columns in the same order as the SQL above, so that the rows of the window and
    // those of the procedure can be compared as strings.
    const QStringList pola{QStringLiteral("ID"), QStringLiteral("MIES_WN"), QStringLiteral("NARAST_MA"), QStringLiteral("SALDO_WN")};
    QStringList poprzednie;
    // Opens the window for March and then for the opening balance. Both times it must show the
    // full year, so the rows of the second pass are compared with those of the first.
    for (const int okres : {3, 0}) {
        SCOPED_TRACE(okres);
        dmFinanse->vPrezentacjaKontoModalne(a.wolajacy, a.k401_12, okres, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {});
        QCoreApplication::processEvents();
        TfrmPrezentacjaKonto *o = frmPrezentacjaKonto;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->caption(), " Prezentacja stanów rocznych na koncie : 401-12");
        EXPECT_EQ(o->edtSymbol->text(), "401-12");
        EXPECT_EQ(o->edtNazwa->text(), "Konto 401-12");
        EXPECT_FALSE(a.wolajacy->isEnabled());
        const QStringList wiersze = Analizy::wierszeOkna(o->queData, pola);
        EXPECT_EQ(wiersze, a.wiersze(sql, {a.k401_12, -1}));
        if (!poprzednie.isEmpty()) {
            EXPECT_EQ(wiersze, poprzednie) << "the period argument has no effect";
        }
        poprzednie = wiersze;
        // Account 401-12 has turnover in periods 0, 3 and 5. The steps below move to rows 5 and 0
        // and need both to exist.
        ASSERT_EQ(wiersze.size(), 3);

        // Each rebuild returns to the row current just before it.
        ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), 5));
        wybierz(o->rgZaksiegowane, 2);
        EXPECT_EQ(Analizy::wierszeOkna(o->queData, pola), a.wiersze(sql, {a.k401_12, 1}));
        EXPECT_EQ(o->queData->fieldByName(QStringLiteral("ID")).asInteger(), 5);
        // Another row is made current before the second rebuild. A window that had kept the row
        // from the first one would return to 5 here instead of 0.
        ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), 0));
        wybierz(o->rgZaksiegowane, 0);
        EXPECT_EQ(o->queData->fieldByName(QStringLiteral("ID")).asInteger(), 0);
        EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
        o->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(a.wolajacy->isEnabled());
    }
}

// A register's filter too long for the list's procedure (1500 characters) was refused twice in
// the engine's words, "podano 6000" for 10,000 characters: once, in Polish, with the true
// figures, and no list.
TEST(Analizy, AConditionTooLongForTheListIsRefusedOnceWithItsLength)
{
    Analizy a;
    // 1501 is the first length above the limit of 1500, and 10000 lies far beyond it.
    for (const int iZnakow : {1501, 10000}) {
        SCOPED_TRACE(iZnakow);
        a.boxes.clear();
        a.wolajacy->setEnabled(false);
        // The fixed part takes 22 characters, 21 up to and including the opening quote and one for
        // the closing quote. For 1501 the filler is therefore 1479 characters long, and the
        // assertion below confirms the total.
        const QString sWarunek = QStringLiteral("a.ID>0 AND a.OPIS = '") + QString(iZnakow - 22, QLatin1Char('x')) + QLatin1Char('\'');
        ASSERT_EQ(sWarunek.size(), iZnakow);
        dmFinanse->vWykazDekretowModalne(a.wolajacy, a.marzec, sWarunek, QStringLiteral("Wszystkie"), QString(), dmMain->tsnGlowna);
        QCoreApplication::processEvents();
        // No window may remain behind the refusal. The caller had disabled itself before the
        // launch, so the launcher has to enable it again even though nothing was opened.
        EXPECT_EQ(frmWykazDekretow, nullptr);
        ASSERT_EQ(a.boxes.count(), 1) << a.boxes.texts().join('|').toStdString();
        EXPECT_EQ(a.boxes.last().text, QStringLiteral("Warunek wykazu dekretów (okres i warunki filtra) ma %1 znaków, a wykaz "
                                                      "przyjmuje najwyżej 1500. Skróć warunki filtra i spróbuj ponownie.")
                                           .arg(iZnakow));
        EXPECT_TRUE(a.wolajacy->isEnabled());
    }
}

TEST(Analizy, ListOfPostingsOfOneDocumentNarrowsSwitchesToSyntheticSumsAndSortsKeepingTheRow)
{
    Analizy a;
    const QList<Dekret> d = a.dekrety();
    // Does what the register does before it opens the list: it disables itself and relies on the
    // list to enable it again on closing.
    a.wolajacy->setEnabled(false);
    dmFinanse->vWykazDekretowModalne(a.wolajacy, a.marzec, QStringLiteral("a.ID=") + QString::number(a.marzec),
                                     QStringLiteral("DOKUMENT : B/2"), QString(), dmMain->tsnGlowna);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *o = frmWykazDekretow;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
    EXPECT_EQ(o->caption(), "Wykaz dekretów na dokumentach JV ");
    EXPECT_TRUE(o->pnlInfo->text().contains(QStringLiteral("DOKUMENT : B/2")));

    const QString sql = QStringLiteral("SELECT %1 FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(?, 0, 0) WHERE 1=1 ").arg(QLatin1String(kKolumnyStron));
    const QStringList pola{QStringLiteral("KONTO"), QStringLiteral("KWOTA_WN"), QStringLiteral("KWOTA_MA"),
                           QStringLiteral("KONTO_PRZECIWSTAWNE"), QStringLiteral("NUMER_DOK"), QStringLiteral("LP"),
                           QStringLiteral("ZAKSIEGOWANY")};
    // An empty opposite account leaves two spaces next to each other in the joined row. They
    // become " - ", the form in which strony() writes a missing side.
    auto okno = [&] {
        QStringList w = Analizy::wierszeOkna(o->queData, pola);
        for (QString &s : w)
            s.replace(QStringLiteral("  "), QStringLiteral(" - "));
        return w;
    };
    QStringList wszystkie = strony(d, [&](const Dekret &x) { return x.dokument == a.marzec; });
    // Drops the rows whose own account is 990, which is not a balance-sheet account. The
    // expression looks only at the start of a row, so the 401-13 row that names 990 as its
    // opposite account stays. The assertion after it makes sure that the two lists really differ.
    QStringList bilansowe = wszystkie.filter(QRegularExpression(QStringLiteral("^(?!990 )")));
    ASSERT_LT(bilansowe.size(), wszystkie.size());
    std::sort(wszystkie.begin(), wszystkie.end());
    std::sort(bilansowe.begin(), bilansowe.end());
    QStringList w = okno();
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, bilansowe) << "balance-sheet accounts at first";
    // Option 0 shows accounts of both kinds. It stays chosen for the rest of the test, which is
    // why 990 can come first after the descending sort.
    wybierz(o->rgBilansowe, 0);
    w = okno();
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, wszystkie);

    // Sorting: "Konto" is the sort column already, so its first click sorts descending; the
    // current row stays current.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("KONTO"), QStringLiteral("130")));
    // Record numbers count from 1 and the list from 0, hence the - 1. The whole text of the row is
    // remembered, so after the sort the same posting must be current, not merely the same
    // position.
    const QString biezacy = okno().value(o->queData->recNo() - 1);
    ui::GridColumn konto = kolumna(o->grdGrid, QStringLiteral("KONTO"));
    o->vKliknietoTytul(&konto);
    // In this window the ORDER BY clause is the second line of the query. Unlike in the
    // transactions window, the line number stays ascending when the account and the document
    // number go down.
    EXPECT_EQ(o->queData->sql().value(1), "ORDER BY UPPER(KONTO) COLLATE PXW_PLK DESC, NUMER_DOK COLLATE PXW_PLK DESC, LP ASC");
    w = okno();
    EXPECT_EQ(w.first().section(QLatin1Char(' '), 0, 0), "990");
    EXPECT_EQ(w.value(o->queData->recNo() - 1), biezacy);
    ui::GridColumn lp = kolumna(o->grdGrid, QStringLiteral("LP"));
    // LP was not the sort column, so its first click sorts ascending; the descending direction of
    // the previous column is not carried over.
    o->vKliknietoTytul(&lp);
    EXPECT_EQ(o->queData->sql().value(1), "ORDER BY LP ASC, NUMER_DOK COLLATE PXW_PLK ASC, LP ASC");

    // Synthetic sums hide the summing choice, and the printout is told not to sum; the other
    // groups stay where they were, so the next click lands on the option it was aimed at.
    wybierz(o->rgSumowanie, 1);
    QCoreApplication::processEvents();
    // The positions are taken after the events have run, when the layout has settled, and compared
    // again once the summing group is hidden.
    const QList<QRect> miejsca{o->rgBilansowe->geometry(), o->rgKsiegowane->geometry(), o->rgTypKonta->geometry()};
    wybierz(o->rgTypKonta, 1);
    EXPECT_TRUE(o->rgSumowanie->isHidden());
    QCoreApplication::processEvents();
    EXPECT_EQ((QList<QRect>{o->rgBilansowe->geometry(), o->rgKsiegowane->geometry(), o->rgTypKonta->geometry()}), miejsca);
    w = Analizy::wierszeOkna(o->queData, {QStringLiteral("KONTO"), QStringLiteral("NUMER_DOK")});
    std::sort(w.begin(), w.end());
    // A single document has one booked flag, so each synthetic account gives one row here. The
    // number of the document is null in the window as well as in the procedure.
    EXPECT_EQ(w, a.wiersze(QStringLiteral("SELECT KONTO, NUMER_DOK FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(?, 1, 0) ORDER BY KONTO"),
                           {QStringLiteral("a.ID=") + QString::number(a.marzec)}));
    o->vBudujParametryWydruku();
    // The checks below read fixed positions of the print parameters: the condition at 0, its
    // description at 1, the summing flag at 3 and the end mark at 4. The size is asserted first
    // because at() needs an existing index.
    ASSERT_GE(o->lstWydruk->size(), 5);
    EXPECT_EQ(o->lstWydruk->at(0), QStringLiteral("a.ID=") + QString::number(a.marzec));
    EXPECT_EQ(o->lstWydruk->at(1), "DOKUMENT : B/2");
    // Summing was switched on above, yet the printout gets 0 while synthetic sums are shown. The
    // choice itself is kept under the hidden group: back on single accounts the same parameter is
    // 1 without another click.
    EXPECT_EQ(o->lstWydruk->at(3), "0");
    EXPECT_EQ(o->lstWydruk->at(4), "PARAMS_END");
    EXPECT_TRUE(o->lstWydruk->contains(QStringLiteral("Rodzaj konta SYNTETYCZNE")));
    wybierz(o->rgTypKonta, 0);
    EXPECT_FALSE(o->rgSumowanie->isHidden());
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstWydruk->at(3), "1");
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();

    o->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.wolajacy->isEnabled()) << "the caller is enabled again when the list closes";
}

TEST(Analizy, ListOfPostingsFromTheMenuCoversEveryDocument)
{
    Analizy a;
    dmFinanse->vWykazDekretowMDI(qApp);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *o = frmWykazDekretow;
    ASSERT_NE(o, nullptr);
    // The menu gives no document, so the window sets a condition that holds for every document key
    // above 0. The spaces around it belong to the compared text.
    EXPECT_EQ(o->sWarunek, " a.ID>0 ");
    EXPECT_EQ(o->subWindow()->pos(), QPoint(0, 0));
    // Each document shows up once per row of the list, so duplicates are removed before the three
    // numbers are compared.
    QStringList dokumenty = Analizy::wierszeOkna(o->queData, {QStringLiteral("NUMER_DOK")});
    dokumenty.removeDuplicates();
    std::sort(dokumenty.begin(), dokumenty.end());
    EXPECT_EQ(dokumenty, (QStringList{QStringLiteral("A/3"), QStringLiteral("B/2"), QStringLiteral("C/1")}));
    EXPECT_TRUE(Analizy::wierszeOkna(o->queData, {QStringLiteral("BILANSOWE")}).filter(QStringLiteral("0")).isEmpty());
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
}

TEST(Analizy, ListOfPostingsShowsItsColumnsUnderTheirTitlesInOrder)
{
    Analizy a;
    dmFinanse->vWykazDekretowMDI(qApp);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *o = frmWykazDekretow;
    ASSERT_NE(o, nullptr);
    QStringList tytuly;
    // Reads the titles from the grid's model and skips the hidden columns. The titles are joined
    // into one string, so a missing, renamed or moved column fails the same single comparison.
    QAbstractItemModel *m = o->grdGrid->model();
    for (int i = 0; i < m->columnCount(); ++i)
        if (!o->grdGrid->isColumnHidden(i))
            tytuly << m->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(tytuly.join(QLatin1Char('|')).toStdString(),
              "Konto|Nazwa|Nr dok.|LP|Kwota WN|Kwota MA|Konto przec.|Bilansowe|Rozrachunkowe|Data dok.|"
              "Data wprow.|Data księg.|Zaksięg.|Indeks rodz. dok|Data op. gosp.|Id okresu|Okres|Nr. dziennika|"
              "Nr. rach.|Data płat.|Paragraf|Treść|Dodał|Data dodania|Zmienił|Data zmiany|ID_ZADANIE|"
              "KOD_ZADANIE|Nazwa zadania");
}

TEST(Analizy, ListOfPostingsSwitchesTheUserFilterOffAndOnWithoutAskingAgain)
{
    Analizy a;
    dmFinanse->vWykazDekretowMDI(qApp);
    QCoreApplication::processEvents();
    TfrmWykazDekretow *o = frmWykazDekretow;
    ASSERT_NE(o, nullptr);
    // Sorted, because only the set of amounts matters here and not the order of the list.
    auto kwoty = [&] {
        QStringList w = Analizy::wierszeOkna(o->queData, {QStringLiteral("KWOTA_WN")});
        std::sort(w.begin(), w.end());
        return w;
    };
    const QStringList wszystkie = kwoty();
    // A filter chosen: its condition joins the criteria.
    o->m_filtr.iId = 7;
    // The filter is set directly in the window's fields, as if it had been chosen in the dialog,
    // and vNarrow() rebuilds the query. The condition is appended with AND to the balance-sheet
    // criterion, which is in force from the start.
    o->m_filtr.sWarunek = QStringLiteral("KWOTA_WN > 20");
    o->vNarrow();
    EXPECT_EQ(o->queData->sql().value(0), "SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE BILANSOWE=1 AND KWOTA_WN > 20");
    const QStringList filtrowane = kwoty();
    // The fixture itself debits 100.00 and 50.00 once each on 401-12; the second of each comes
    // from the postings that the transfer rule adds. The comparison is strict, so the 20.00 of May
    // falls out, and credit rows carry 0.00 in this field.
    EXPECT_EQ(filtrowane, (QStringList{QStringLiteral("100.00"), QStringLiteral("100.00"), QStringLiteral("30.00"),
                                       QStringLiteral("40.00"), QStringLiteral("50.00"), QStringLiteral("50.00")}));
    o->actFiltrOn->trigger();
    // Switching the filter off turns its id from 7 to -7. The number survives, so the next trigger
    // can bring the same filter back.
    EXPECT_EQ(o->m_filtr.iId, -7);
    EXPECT_EQ(kwoty(), wszystkie);
    o->actFiltrOn->trigger();
    EXPECT_EQ(kwoty(), filtrowane) << "the filter comes back without the choice";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Never chosen: switching only narrows again.
    o->m_filtr.iId = 0;
    o->m_filtr.sWarunek.clear();
    o->actFiltrOn->trigger();
    EXPECT_EQ(kwoty(), wszystkie);
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
}

TEST(Analizy, TurnoverStatementAndChartOfAccountsOpenTheCurrentAccountsPostingsAndYear)
{
    Analizy a;
    dmFinanse->vObrotyKontAnalitycznychMDI(qApp);
    QCoreApplication::processEvents();
    TfrmObrotyAnal *obroty = frmObrotyAnal;
    ASSERT_NE(obroty, nullptr);
    // The action opens the postings of the current row's account, so the test first moves to
    // 401-12.
    ASSERT_TRUE(obroty->queData->locate(QStringLiteral("KONTO"), QStringLiteral("401-12")));
    obroty->actPodglad->trigger();
    QCoreApplication::processEvents();
    TfrmTransakcjeKonta *t = frmTransakcjeKonta;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->iKonto, a.k401_12);
    // The turnover statement passes on its own period, here 3, so both windows speak of the same
    // month.
    EXPECT_EQ(t->iOkres, obroty->iOkres);
    EXPECT_EQ(t->iOkres, 3);
    EXPECT_EQ(t->caption(), " Transakcje konta 401-12  Konto 401-12");
    EXPECT_FALSE(obroty->isEnabled());
    t->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(obroty->isEnabled());
    // On the tab "Wszystkie" the whole year goes.
    obroty->tabTop->setCurrentIndex(0);
    // The account is located again after the change of tab, since the action works on whichever
    // row is current then.
    obroty->queData->locate(QStringLiteral("KONTO"), QStringLiteral("401-12"));
    obroty->actPodglad->trigger();
    ASSERT_NE(frmTransakcjeKonta, nullptr);
    EXPECT_EQ(frmTransakcjeKonta->iOkres, -1);
    frmTransakcjeKonta->close();
    QCoreApplication::processEvents();

    dmFinanse->vPlanKontMDI(qApp);
    QCoreApplication::processEvents();
    // The chart of accounts is looked up among the children of the main window by its class name
    // and cast to its type; a wrong type gives null and stops the test.
    auto *plan = qobject_cast<TfrmPlanKont *>(a.glowne->findMdiChild(QStringLiteral("TfrmPlanKont")));
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(plan->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("401-13")));
    plan->actTransakcjeKonta->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frmTransakcjeKonta, nullptr);
    EXPECT_EQ(frmTransakcjeKonta->iKonto, a.k401_13);
    // The chart of accounts has no period tab to take from, so the window gets the current period
    // of the ledger.
    EXPECT_EQ(frmTransakcjeKonta->iOkres, dmMain->PobierzOkresJV());
    EXPECT_FALSE(plan->isEnabled());
    // The first window is closed and its events are run before the next action, because the chart
    // of accounts is disabled until then.
    frmTransakcjeKonta->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan->isEnabled());
    plan->actTransakcjeMies->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frmPrezentacjaKonto, nullptr);
    EXPECT_EQ(frmPrezentacjaKonto->iKonto, a.k401_13);
    EXPECT_EQ(frmPrezentacjaKonto->caption(), " Prezentacja stanów rocznych na koncie : 401-13");
    frmPrezentacjaKonto->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan->isEnabled());
    EXPECT_EQ(a.boxes.count(), 0) << a.boxes.last().text.toStdString();
}

// Pictures of the three windows, on request.
KELM_PICTURE(Analizy, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Analizy a;
    // Maximizes the given window, saves a picture of the whole main window and closes the child,
    // so the next picture shows one window only. The assertion leaves just the lambda: a window
    // that did not open loses its own picture and the others are still taken.
    auto zdjecie = [&](ui::MdiChild *o, const char *nazwa) {
        ASSERT_NE(o, nullptr);
        o->subWindow()->showMaximized();
        // The grid fetches its next rows as it lays itself out.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(a.glowne->grab().save(folder + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".png")));
        o->close();
        QCoreApplication::processEvents();
    };
    dmFinanse->vTransakcjeKontaModalne(a.wolajacy, -1, a.k401_12, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {});
    zdjecie(frmTransakcjeKonta, "transakcje-konta");
    dmFinanse->vPrezentacjaKontoModalne(a.wolajacy, a.k401_12, 3, QStringLiteral("401-12"), QStringLiteral("Konto 401-12"), {});
    zdjecie(frmPrezentacjaKonto, "prezentacja-konto");
    dmFinanse->vWykazDekretowMDI(qApp);
    // Checked here as well, because the next line uses the window before zdjecie() gets to test
    // it.
    ASSERT_NE(frmWykazDekretow, nullptr);
    frmWykazDekretow->vSzczegoly();
    zdjecie(frmWykazDekretow, "wykaz-dekretow");
}

} // namespace

namespace {

// The list of postings on accounts against the posting split sorted by account, document and
// line: every column, in the same order, in the document order set now.
void vWykazJakPodzial(Ksiegi &a, int numerRdok, const QString &warunek)
{
    // The two procedures name their period columns differently, ID_OKRESU and OKRES against
    // OKRES_ID and OKRES_NAZWA. The placeholders take those names, so both queries return the same
    // columns in the same places. They are filled before the list goes into the outer query, which
    // has a %1 and a %2 of its own.
    const QString kolumny = QStringLiteral(
        "INDEKS_RDOK, KONTO, NAZWA, DATA_DOKUMENTU, LP, NUMER_DOK, KWOTA_WN, KWOTA_MA, KONTO_PRZECIWSTAWNE, TRESC, "
        "ZAKSIEGOWANY, BILANSOWE, ROZRACHUNKOWE, DATA_OP_GOSP, %1, %2, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, PARAGRAF, "
        "DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY, DATA_WPROWADZENIA, DATA_KSIEGOWANIA, ID_ZADANIE, KOD_ZADANIE, "
        "NAZWA_ZADANIE, SYNTETYKA, DATA_FAKTURY");
    // The split gives the reference and is sorted by the query. One of the two IIF keys is
    // constant: with 1 the number decides and the index is 0 for every row, with 0 the number is
    // an empty text and the index decides. The running number of the split comes last, so even the
    // two rows of a posting on one account have a fixed order.
    const QStringList wzor = a.wiersze(
        QStringLiteral("SELECT %1 FROM JV_ROZBIJ_DEKRETY(?) R ORDER BY R.KONTO, IIF(%2 = 1, R.NUMER_DOK, ''), "
                       "IIF(%2 = 1, 0, R.INDEKS_RDOK), R.LP, R.ID")
            .arg(kolumny.arg(QStringLiteral("ID_OKRESU"), QStringLiteral("OKRES")))
            .arg(numerRdok),
        {warunek});
    // Two empty results would be equal and prove nothing, so the reference must hold more than
    // three rows.
    ASSERT_GT(wzor.size(), 3);
    EXPECT_EQ(a.wiersze(QStringLiteral("SELECT %1 FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(?, 0, 0)")
                            .arg(kolumny.arg(QStringLiteral("OKRES_ID"), QStringLiteral("OKRES_NAZWA"))),
                        {warunek}),
              wzor);
    const QStringList numery = a.wiersze(QStringLiteral("SELECT ID FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(?, 0, 0)"), {warunek});
    for (int i = 0; i < numery.size(); ++i)
        ASSERT_EQ(numery[i], QString::number(i + 1));
}

// The list of postings on accounts yields, without a sort of its output, what the posting
// split sorted by account, document and line gives: every column, in the same order, in both
// document orders and under a narrowing condition; the window asks for no order of its own.
TEST(Analizy, ListOfPostingsComesInTheListsOrderAsTheSortedSplitGivesIt)
{
    Analizy a;
    // More accounts and documents than the fixture holds: symbols whose order is not the order
    // of their identifiers, one posting on both sides of an account, lines of one document apart.
    a.konto(QStringLiteral("0100"));
    // Created after 0100 although it sorts before it, so a list ordered by the key of the account
    // instead of its symbol would come out differently.
    a.konto(QStringLiteral("010"));
    const int d = a.dokument(3, 7);
    a.dekret(d, 1, QStringLiteral("0100"), QStringLiteral("010"), QStringLiteral("1.10"));
    a.dekret(d, 3, QStringLiteral("010"), QStringLiteral("010"), QStringLiteral("2.20"));
    a.dekret(d, 2, QStringLiteral("130"), QStringLiteral("0100"), QStringLiteral("3.30"));
    // The document gets the same index 2 as B/2. By index the lines of both documents mix on a
    // shared account, while by number the lines of B/1 come before those of B/2.
    a.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'B/1', INDEKS_RDOK = 2 WHERE ID = ?"), {d});
    // The first condition takes every document. The second reaches the posting and the period
    // through their aliases and keeps the March postings above 5.00.
    const QString warunki[] = {QStringLiteral("a.ID>0"), QStringLiteral("k.KWOTA > 5 AND n.ID = 3")};
    for (const int numerRdok : {1, 0}) {
        a.sql(QStringLiteral("UPDATE JV_PARAMETRY SET NUMER_RDOK = ? WHERE ID = 0"), {numerRdok});
        for (const QString &warunek : warunki) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(numerRdok).arg(warunek).toStdString());
            vWykazJakPodzial(a, numerRdok, warunek);
        }
    }
}

// Each posting keeps its document's number, index and period for the list's order: they follow
// the document when it is renumbered or moved to another period and the posting when it moves
// to another document, and a writer cannot set them otherwise. Numbers with Polish letters and
// in lower case, a document without a number, one number in two periods whose lines
// interleave.
TEST(Analizy, ListOfPostingsFollowsItsDocumentsNumbersAndThePostingsMoves)
{
    Analizy a;
    // Two documents in period 3 and two in period 4, with both codes in each period.
    const int d1 = a.dokument(3, 7), d2 = a.dokument(4, 7), d3 = a.dokument(3, 5), d4 = a.dokument(4, 5);
    const int p1 = a.dekret(d1, 1, QStringLiteral("401-12"), QStringLiteral("130"), QStringLiteral("1.00"));
    a.dekret(d1, 3, QStringLiteral("130"), QStringLiteral("401-12"), QStringLiteral("3.00"));
    const int p3 = a.dekret(d2, 2, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("2.00"));
    a.dekret(d3, 1, QStringLiteral("490"), QStringLiteral("401-12"), QStringLiteral("4.00"));
    a.dekret(d4, 1, QStringLiteral("401-12"), QStringLiteral("401-12"), QStringLiteral("5.00"));
    const QVariant brak;
    // d1 and d2 get the same number and the same index in different periods. Under either setting
    // only the line and the running number are left to order their rows on a shared account.
    a.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("D/ł1"), 7, d1});
    a.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("D/ł1"), 7, d2});
    a.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {QStringLiteral("D/ą1"), 0, d3});
    // The null variant stores a document without a number, which the list must place where the
    // sorted split places it.
    a.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {brak, 6, d4});
    struct Krok {
        const char *opis, *sql;
        QVariantList parametry;
    };
    // The steps build on each other and are not undone, so every check runs on the ledger as all
    // the earlier steps left it. The first step has an empty statement and checks the postings as
    // created.
    const Krok kroki[] = {
        {"as made", "", {}},
        {"a document renumbered", "UPDATE JV_DOKUMENTY SET NUMER_DOK = 'd/a', INDEKS_RDOK = 1 WHERE ID = ?", {d3}},
        {"a document moved to another period", "UPDATE JV_DOKUMENTY SET ID_OKRESU = 5 WHERE ID = ?", {d2}},
        {"a posting moved to another document", "UPDATE JV_DEKRETY SET ID_DOKUMENTU = ?, LP = 9 WHERE ID = ?", {d4, p1}},
        {"a writer setting the copies", "UPDATE JV_DEKRETY SET DOK_NUMER = 'ZZZ', DOK_INDEKS = -5, DOK_OKRES = 0 WHERE ID = ?", {p3}},
    };
    for (const Krok &k : kroki) {
        SCOPED_TRACE(k.opis);
        if (*k.sql)
            a.sql(QLatin1String(k.sql), k.parametry);
        // Counts the postings whose copies of number, index or period differ from the document. IS
        // DISTINCT FROM takes two nulls as equal and a null against a value as different. A plain
        // <> would give neither true nor false there and would miss a lost copy of the document
        // without a number.
        EXPECT_EQ(a.wartosc(QStringLiteral(
                      "SELECT COUNT(*) FROM JV_DEKRETY K JOIN JV_DOKUMENTY A ON A.ID = K.ID_DOKUMENTU "
                      "WHERE K.DOK_NUMER IS DISTINCT FROM A.NUMER_DOK OR K.DOK_INDEKS IS DISTINCT FROM A.INDEKS_RDOK "
                      "OR K.DOK_OKRES IS DISTINCT FROM A.ID_OKRESU")).toInt(), 0);
        for (const int numerRdok : {1, 0}) {
            SCOPED_TRACE(numerRdok);
            // Both orders are checked after each step, because a stale copy of the number shows
            // only under setting 1 and a stale index only under 0.
            a.sql(QStringLiteral("UPDATE JV_PARAMETRY SET NUMER_RDOK = ? WHERE ID = 0"), {numerRdok});
            vWykazJakPodzial(a, numerRdok, QStringLiteral("a.ID>0"));
        }
    }
}

} // namespace
