// Turnovers and balances: a ledger of a few hundred postings over several months, and every
// figure of the turnover, balance and account-state procedures against the same figures worked
// out here from the posting rows (amounts in whole grosze, so the comparison is exact).

#include "testing/ksiegi.h"

#include "testing/dbfixture.h"
#include "testing/responder.h"

#include "ledger/core/cjvadmin.h"

#include <fb/sql.h>

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

using Grosze = qint64;

// A row of the chart. The fields stand in the column order of the SELECT in wczytaj, which fills
// them by position, so a new field needs its column at the same place. idNad is 0 for a synthetic
// account.
struct Konto {
    int id = 0, idNad = 0, syntetyczne = 0, rozrachunkowe = 0, bilansowe = 1, dwustronne = 0;
    QString symbol, nazwa;
};

struct Dekret {
    // wn and ma are account identifiers, 0 where a posting has one side only. The period is kept
    // twice, the posting's own and its document's, because the turnovers are worked out from the
    // first and the daily balance from the second. The booking flag is the posting's; the code and
    // the date are the document's.
    int wn = 0, ma = 0, okres = 0, zaksiegowany = 0, rodzaj = 0, okresDokumentu = 0;
    Grosze kwota = 0;
    QString nazwaWn, nazwaMa;
    QDate data;
};

// The pair rule: both sides non-zero leave the difference on the larger side; a lone side stays.
std::pair<Grosze, Grosze> netto(Grosze wn, Grosze ma)
{
    // With 10000 and 3000 the result is 7000 and 0; with 3000 and 10000 it is 0 and 7000; equal
    // sides give 0 and 0. A lone 3000 passes through unchanged on its side.
    if (wn != 0 && ma != 0)
        return wn > ma ? std::make_pair(wn - ma, Grosze(0)) : std::make_pair(Grosze(0), ma > wn ? ma - wn : 0);
    return {wn, ma};
}

// Whole grosze without a decimal point, the same form as the CAST to BIGINT in wynik, so both
// sides of a comparison are plain integers as text.
QString zl(Grosze g) { return QString::number(g); }

QString syntetyka(const QString &symbol)
{
    // The part before the first dash, but five characters at most: "201-01-01" gives "201",
    // "4010123" gives "40101" and "-01" gives an empty string. The last test here holds the
    // database's own function to the same rule.
    const int kreska = symbol.indexOf(QLatin1Char('-'));
    return symbol.left(kreska >= 0 ? std::min<int>(kreska, 5) : 5);
}

struct Kryteria {
    // A negative period means the whole year. For ksieg, 0 takes unbooked postings, 1 booked ones
    // and another value both.
    int okres;
    int ksieg;
    QVariant rodzaje; // NULL or a list of code identifiers
    const char *opis;
};

// What a call counts of a posting.
struct Wybor {
    // The limit is 100 for the whole year, above the periods used here, while okres stays
    // negative: the cumulative sums then take every period, and the month's turnover matches none
    // and stays zero.
    int limit, okres, ksieg;
    QList<int> rodzaje;
    explicit Wybor(const Kryteria &k) : limit(k.okres < 0 ? 100 : k.okres), okres(k.okres), ksieg(k.ksieg)
    {
        // "3,5" becomes 3 and 5. NULL and an empty text both leave the list empty, which liczy
        // reads as no restriction by code.
        if (!k.rodzaje.isNull())
            for (const QString &r : k.rodzaje.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                rodzaje << r.trimmed().toInt();
    }
    bool liczy(const Dekret &d) const
    {
        return d.okres >= 0 && d.okres <= limit && (ksieg < 0 || ksieg > 1 || d.zaksiegowany == ksieg) &&
               (rodzaje.isEmpty() || rodzaje.contains(d.rodzaj));
    }
};

// An account's own turnovers under a call's criteria.
struct Obroty {
    // Debit and credit of the opening period, of the asked period and of the whole stretch up to
    // it. The stretch includes the opening, so nar less mies is the state before the period and
    // nar less bo the turnovers without the opening.
    Grosze boWn = 0, boMa = 0, miesWn = 0, miesMa = 0, narWn = 0, narMa = 0;
};

class ObrotyTest : public ::testing::Test {
protected:
    // Static members of the base class are shared with the fixtures derived from it, so one
    // suite's set-up replaces the previous one's ledger. The stage tests also point baza and
    // dekrety at another stage; a test reading them must have them set for its own database.
    static inline testenv::TempFolder *folder = nullptr;
    static inline QString baza;
    static inline std::vector<Konto> konta;
    static inline std::vector<Dekret> dekrety;

    static void SetUpTestSuite()
    {
        // Work goes on in a copy, since the rows are committed and the template is shared. The
        // copy takes over the permissions of its source, so writing is allowed explicitly. The
        // connection ends with this function, before the derived fixtures copy the file for their
        // stages.
        folder = new testenv::TempFolder;
        baza = folder->file(QStringLiteral("obroty.fdb"));
        ASSERT_TRUE(QFile::copy(ksiegi::bazaAktualna(), baza));
        QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
        testenv::Connection c(baza);
        zbudujKsiegi(c);
        c.tr.commit();
        c.tr.start();
        wczytaj(c);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static void zbudujKsiegi(testenv::Connection &c)
    {
        // Identifiers go up from 901 in the order of the calls, which is not the order of the
        // symbols: 130-0 comes almost last here but near the front in wgSymbolu.
        int id = 900;
        QMap<QString, int> ids;
        auto konto = [&](const QString &symbol, const QString &nad, int rozr, int bil, int dwu) {
            ids[symbol] = ++id;
            // An empty parent makes a synthetic account. A parent must be added before its
            // children, because ids.value gives 0 for a symbol not met yet and the child would be
            // stored without its parent. NUMER takes the last section, so 201-01-01 gets 01.
            const bool synt = nad.isEmpty();
            fb::executeImmediate(
                c.db, c.tr,
                QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, "
                               "BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, SLOWNIK_ID, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 'TEST', CURRENT_TIMESTAMP)"),
                {id, synt ? 0 : ids.value(nad), synt ? 1 : 0, QStringLiteral("Konto ") + symbol, symbol,
                 synt ? symbol : symbol.mid(symbol.lastIndexOf(QLatin1Char('-')) + 1), rozr, bil, dwu});
        };
        // Class 2 with and without two-sided balances; a two-sided mark outside class 2; an
        // off-balance account; an account with no postings; a grandchild of 201.
        konto(QStringLiteral("130"), {}, 0, 1, 0);
        for (const char *a : {"130-01", "130-02", "130-03"})
            konto(QLatin1String(a), QStringLiteral("130"), 0, 1, 0);
        // The two-sided mark sits on 201 itself and not on its children; 202 is built alike
        // without it, so the two show what the mark changes.
        konto(QStringLiteral("201"), {}, 1, 1, 1);
        for (const char *a : {"201-01", "201-02", "201-03", "201-04"})
            konto(QLatin1String(a), QStringLiteral("201"), 1, 1, 0);
        // Its parent is 201-01 and not 201, so the synthetic sums made from grupa leave it out,
        // while sums taken by the synthetic part of the symbol count it under 201.
        konto(QStringLiteral("201-01-01"), QStringLiteral("201-01"), 1, 1, 0);
        konto(QStringLiteral("202"), {}, 1, 1, 0);
        for (const char *a : {"202-01", "202-02"})
            konto(QLatin1String(a), QStringLiteral("202"), 1, 1, 0);
        // Marked two-sided outside class 2: the synthetic turnovers ignore the mark here, while
        // the synthetic balances honour it.
        konto(QStringLiteral("401"), {}, 0, 1, 1);
        for (const char *a : {"401-01", "401-02"})
            konto(QLatin1String(a), QStringLiteral("401"), 0, 1, 0);
        konto(QStringLiteral("490"), {}, 0, 1, 0);
        konto(QStringLiteral("701"), {}, 0, 1, 0);
        konto(QStringLiteral("701-01"), QStringLiteral("701"), 0, 1, 0);
        konto(QStringLiteral("990"), {}, 0, 0, 0);
        konto(QStringLiteral("990-01"), QStringLiteral("990"), 0, 0, 0);
        // The first accounts of their synthetic accounts, each with one posting of its own: in
        // February (booked before a month is closed) and in July, unbooked.
        konto(QStringLiteral("130-0"), QStringLiteral("130"), 0, 1, 0);
        konto(QStringLiteral("202-00"), QStringLiteral("202"), 1, 1, 0);

        // The accounts postings are drawn from. The empty string at the end yields one-sided
        // postings, 201 and 490 are synthetic accounts posted to directly, and 130-0 and 202-00
        // are left out so that each keeps the single posting written further down.
        const QStringList zKsiegowaniem = {QStringLiteral("130-01"), QStringLiteral("130-02"), QStringLiteral("130-03"),
                                           QStringLiteral("201-01"), QStringLiteral("201-02"), QStringLiteral("201-03"),
                                           QStringLiteral("201-04"), QStringLiteral("201-01-01"), QStringLiteral("202-01"),
                                           QStringLiteral("202-02"), QStringLiteral("401-01"), QStringLiteral("401-02"),
                                           QStringLiteral("490"), QStringLiteral("201"), QStringLiteral("990-01"), QString()};
        const int kody[] = {3, 5, 7, 2};
        // A fixed seed repeats the same draw from run to run. The plain remainder is used instead
        // of a standard distribution, whose results differ between libraries. The expected figures
        // do not hang on certain numbers, as they are worked out from the rows read back.
        std::mt19937 los(20101);
        fb::Sql dok(&c.db, &c.tr), dek(&c.db, &c.tr);
        dok.setSql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                  "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), "
                                  "?, ?, ?, 0, '0', ?, ?, ?, 'TEST', CURRENT_TIMESTAMP) RETURNING ID"));
        // The amount arrives in grosze and is divided in the statement: 12345 is stored as 123.45.
        dek.setSql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                                  "NAZWA_MA, KWOTA, DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES "
                                  "(GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, ?, 'Dekret', ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)) / 100, ?, ?, "
                                  "'TEST', CURRENT_TIMESTAMP)"));
        auto dekret = [&](int dokument, int okres, int lp, const QString &wn, const QString &ma, Grosze kwota, int zaksiegowany,
                          const QDateTime &data) {
            // The order is that of the question marks. A missing side is written as account 0 with
            // a NULL name, which wczytaj reads back as 0 and an empty name.
            const QVariantList w = {dokument, okres, lp, wn.isEmpty() ? 0 : ids.value(wn), wn.isEmpty() ? QVariant() : QVariant(wn),
                                    ma.isEmpty() ? 0 : ids.value(ma), ma.isEmpty() ? QVariant() : QVariant(ma), kwota, data,
                                    zaksiegowany};
            for (int i = 0; i < w.size(); ++i)
                dek.params()[i].setValue(w[i]);
            dek.execQuery();
            dek.close();
        };
        int numer = 0;
        auto dokument = [&](int okres, int kod, const QDateTime &data) {
            const QVariantList w = {okres, kod, QStringLiteral("T/%1").arg(++numer), numer, data, data};
            for (int i = 0; i < w.size(); ++i)
                dok.params()[i].setValue(w[i]);
            dok.execQuery();
            const int idDok = dok.field(0).asInteger();
            dok.close();
            return idDok;
        };
        // Periods 0 (the opening balance) to 7, several dates a month, four codes.
        for (int d = 0; d < 64; ++d) {
            // 64 documents over 8 periods make 8 in each, with 5 postings apiece: 320 drawn
            // postings, before the five fixed ones below. Period 0 is dated in January, and the
            // days fall on 1, 8, 15 or 22, so documents can share a date.
            const int okres = d % 8;
            const QDateTime data(QDate(ksiegi::kRok, std::max(1, okres), 1 + int(los() % 4) * 7), QTime(0, 0));
            const int idDok = dokument(okres, kody[los() % 4], data);
            for (int lp = 1; lp <= 5; ++lp) {
                QString wn = zKsiegowaniem[los() % zKsiegowaniem.size()];
                QString ma = zKsiegowaniem[los() % zKsiegowaniem.size()];
                // A posting with neither side would touch no account, so 490 is put on the credit
                // side.
                if (wn.isEmpty() && ma.isEmpty())
                    ma = QStringLiteral("490");
                dekret(idDok, okres, lp, wn, ma, Grosze(1 + los() % 99999), int(los() % 3 != 0), data);
            }
        }
        // Equal debit and credit on one account; one posting debiting and crediting the same one.
        const QDateTime marzec(QDate(ksiegi::kRok, 3, 20), QTime(0, 0));
        // 130-03 gets 50.00 on both sides, a pair that cancels in the balance but must stay in the
        // turnovers. 202-02 is debited and credited by one posting, which has to count on each
        // side of that account.
        const int idDok = dokument(3, 5, marzec);
        dekret(idDok, 3, 1, QStringLiteral("130-03"), QStringLiteral("490"), 5000, 1, marzec);
        dekret(idDok, 3, 2, QStringLiteral("490"), QStringLiteral("130-03"), 5000, 1, marzec);
        dekret(idDok, 3, 3, QStringLiteral("202-02"), QStringLiteral("202-02"), 1234, 0, marzec);
        const QDateTime luty(QDate(ksiegi::kRok, 2, 14), QTime(0, 0)), lipiec(QDate(ksiegi::kRok, 7, 14), QTime(0, 0));
        dekret(dokument(2, 3, luty), 2, 1, QStringLiteral("130-0"), QStringLiteral("490"), 4321, 0, luty);
        dekret(dokument(7, 2, lipiec), 7, 1, QStringLiteral("490"), QStringLiteral("202-00"), 8765, 0, lipiec);
    }

    static void wczytaj(testenv::Connection &c)
    {
        konta.clear();
        dekrety.clear();
        fb::Sql s(&c.db, &c.tr);
        // Accounts with identifier 0 or below are left out: 0 marks a missing side in the postings
        // and must not turn up as an account.
        s.setSql(QStringLiteral("SELECT ID, COALESCE(ID_NAD, 0), SYNTETYCZNE, ROZRACHUNKOWE, BILANSOWE, COALESCE(SALDO_DWUSTRONNE, 0), "
                                "NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE ID > 0"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            konta.push_back({s.field(0).asInteger(), s.field(1).asInteger(), s.field(2).asInteger(), s.field(3).asInteger(),
                             s.field(4).asInteger(), s.field(5).asInteger(), s.field(6).asString(), s.field(7).asString()});
            s.next();
        }
        s.close();
        // Every posting as stored, whatever the rules added to what was written.
        s.setSql(QStringLiteral("SELECT D.ID_KONTO_WN, D.ID_KONTO_MA, D.ID_OKRESU, D.ZAKSIEGOWANY, K.RODZAJ_ID, K.ID_OKRESU, "
                                "CAST(D.KWOTA * 100 AS BIGINT), COALESCE(D.NAZWA_WN, ''), COALESCE(D.NAZWA_MA, ''), "
                                "CAST(K.DATA_DOKUMENTU AS DATE) FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            Dekret d;
            d.wn = s.field(0).asInteger();
            d.ma = s.field(1).asInteger();
            d.okres = s.field(2).asInteger();
            d.zaksiegowany = s.field(3).asInteger();
            d.rodzaj = s.field(4).asInteger();
            d.okresDokumentu = s.field(5).asInteger();
            d.kwota = s.field(6).value().toLongLong();
            d.nazwaWn = s.field(7).asString();
            d.nazwaMa = s.field(8).asString();
            d.data = s.field(9).value().toDate();
            dekrety.push_back(d);
            s.next();
        }
        s.close();
    }

    // Rows of a selectable call; amount columns in grosze, NULL as "null".
    static QStringList wynik(const QString &procedura, const QStringList &kolumny, const QStringList &kwoty, const QVariantList &wartosci)
    {
        // kwoty names the columns to be turned into grosze and must spell them exactly as kolumny
        // does; the others are selected as written, so an expression can be passed as a column.
        // procedura is put after FROM as it stands, which lets a caller add an ORDER BY.
        QStringList lista;
        for (const QString &k : kolumny)
            lista << (kwoty.contains(k) ? QStringLiteral("CAST(%1 * 100 AS BIGINT)").arg(k) : k);
        // A connection of its own, so only what has been committed to baza is seen; a test that
        // changes rows without committing reads through jedna instead.
        testenv::Connection c(baza);
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT %1 FROM %2").arg(lista.join(QStringLiteral(", ")), procedura));
        for (int i = 0; i < wartosci.size(); ++i)
            s.params()[i].setValue(wartosci[i]);
        s.execQuery();
        QStringList out;
        while (s.open() && !s.eof()) {
            QStringList w;
            // NULL is spelled out, so it stays apart from a zero in the comparison. The rows keep
            // the order in which the procedure gave them, and that order is compared too.
            for (int i = 0; i < s.fieldCount(); ++i)
                w << (s.field(i).isNull() ? QStringLiteral("null") : s.field(i).asString());
            out << w.join(QLatin1Char(' '));
            s.next();
        }
        s.close();
        c.tr.commit();
        return out;
    }

    static Obroty obrotyKonta(int konto, const Wybor &w)
    {
        Obroty o;
        for (const Dekret &d : dekrety) {
            if (!w.liczy(d))
                continue;
            const Grosze wn = d.wn == konto ? d.kwota : 0;
            const Grosze ma = d.ma == konto ? d.kwota : 0;
            if (wn == 0 && ma == 0)
                continue;
            // Take an opening debit of 100.00 and a March credit of 30.00, asked for period 3: bo
            // is 10000 and 0, mies 0 and 3000, nar 10000 and 3000. Asked for period 0, the opening
            // posting goes into bo, mies and nar alike.
            o.narWn += wn;
            o.narMa += ma;
            if (d.okres == 0) {
                o.boWn += wn;
                o.boMa += ma;
            }
            if (d.okres == w.okres) {
                o.miesWn += wn;
                o.miesMa += ma;
            }
        }
        return o;
    }

    // The chart in the order of the display symbol.
    static std::vector<Konto> wgSymbolu(bool tylkoSyntetyczne)
    {
        std::vector<Konto> l;
        for (const Konto &k : konta)
            if (!tylkoSyntetyczne || k.syntetyczne == 1)
                l.push_back(k);
        // Compared as UTF-8 bytes, the order expected of the database, and not by QString's own
        // order. A dash sorts before digits and a prefix before its extensions: 201, 201-01,
        // 201-01-01, 201-02. The identifier settles equal symbols, so the order is fixed.
        std::sort(l.begin(), l.end(), [](const Konto &a, const Konto &b) {
            return a.symbol != b.symbol ? a.symbol.toUtf8() < b.symbol.toUtf8() : a.id < b.id;
        });
        return l;
    }

    // The synthetic account itself and the accounts directly below it.
    static std::vector<int> grupa(const Konto &s)
    {
        // The account itself comes in because synthetic accounts may be posted to directly, as 201
        // and 490 are. The test on the identifier keeps an account that names itself as its parent
        // from counting twice.
        std::vector<int> g{s.id};
        for (const Konto &k : konta)
            if (k.idNad == s.id && k.id != s.id)
                g.push_back(k.id);
        return g;
    }

    static const std::vector<Kryteria> &kryteria()
    {
        // The periods sit around the last closed month of the stages: with the year closed to May,
        // 3 and 4 lie inside the closed part, 5 is its edge, and 6, 7 and 12 go beyond it. A code
        // list and the booking flag are tried alone and together.
        static const std::vector<Kryteria> l = {
            {-1, -1, QVariant(), "whole year"},
            {0, -1, QVariant(), "opening balance"},
            {3, -1, QVariant(), "March"},
            {7, -1, QVariant(), "July, the last month with postings"},
            {12, -1, QVariant(), "December, nothing in it"},
            {5, 1, QVariant(), "booked only, to May"},
            {4, 0, QVariant(), "unbooked only, to April"},
            {7, 1, QVariant(), "booked only, to July"},
            {7, 0, QVariant(), "unbooked only, to July"},
            {-1, 2, QVariant(), "a booking argument other than 0 and 1 takes all"},
            {-1, -1, QStringLiteral("3,5"), "codes 3 and 5"},
            {6, 1, QStringLiteral("7"), "code 7, booked, to June"},
            {2, -1, QString(""), "an empty code list takes every code"},
        };
        return l;
    }

    static QVariantList argumenty(const Kryteria &k) { return {k.okres, k.ksieg, k.rodzaje}; }
};

// The turnover and balance statements read the months up to the last closed one from its
// account states, and of the later months the sums kept for their booked postings and only
// their unbooked postings. The same figures, worked out from the postings, with months closed
// and opened again by the month close: the opening balance to May closed; May and April
// opened again; a posting added to April and both months closed again; May closed, June and
// July booked, unbooked and changed as users do, two of them at once; and then June closed
// while another user's transaction holds one of its booked sums.
class ObrotyMiesiaceTest : public ObrotyTest, public ::testing::WithParamInterface<int> {
protected:
    // Stage number to database file and the postings it holds. The postings are kept beside the
    // file because the stages differ in them, so a test must switch both together.
    static inline std::map<int, std::pair<QString, std::vector<Dekret>>> etapy;
    // The closed months' booked sums a stage leaves beside one row an account: the rows a
    // transaction held while the month close folded them ("period account source").
    static inline std::map<int, QStringList> trzymane;

    // Stage 0 is made in any case; the numbers listed are the further stages. A new one also needs
    // a name in nazwaEtapu and a place in the instantiation.
    static void SetUpTestSuite() { zbudujEtapy({1, 2, 3, 4, 5}); }
    static void zbudujEtapy(std::initializer_list<int> lista)
    {
        ObrotyTest::SetUpTestSuite();
        etapy[0] = {baza, dekrety};
        for (int etap : lista) {
            const QString plik = folder->file(QStringLiteral("etap%1.fdb").arg(etap));
            // Each stage starts from the file of stage 0 and repeats the steps it needs, so no
            // stage depends on another having been built.
            ASSERT_TRUE(QFile::copy(etapy[0].first, plik));
            QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
            testenv::Connection c(plik);
            zbudujEtap(c, etap);
            c.tr.commit();
            c.tr.start();
            wczytaj(c);
            etapy[etap] = {plik, dekrety};
        }
        // The loop leaves the last stage's postings in dekrety; the base is restored so that file
        // and postings agree again.
        baza = etapy[0].first;
        dekrety = etapy[0].second;
    }
    static void TearDownTestSuite()
    {
        etapy.clear();
        ObrotyTest::TearDownTestSuite();
    }

    static void zbudujEtap(testenv::Connection &c, int etap)
    {
        testenv::Responder boxes;
        boxes.setFallback(testenv::Button::Yes);
        // A month with a document still to be booked cannot be closed.
        fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU <= 5"));
        fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU <= 5"));
        c.tr.commit();
        c.tr.start();
        CJVAdmin admin(nullptr, &c.db, &c.tr);
        const QDateTime data(QDate(ksiegi::kRok, 6, 30), QTime(0, 0));
        // Six calls close the opening balance and then January to May. The arguments name no
        // month: each call takes the one after the last closed, and m serves only the failure
        // message.
        for (int m = 0; m <= 5; ++m)
            ASSERT_GT(admin.iZamknijMiesiac(nullptr, QStringLiteral("ADMIN"), data), 0) << m;
        if (etap == 1)
            return;
        // Stages 4 and 5 keep May closed and work in June and July; 5 goes on from the state 4
        // reaches. Stages 2 and 3 open months again further down.
        if (etap >= 4) {
            zmianyOtwartychMiesiecy(c);
            if (etap == 5)
                zamkniecieCzerwca(c, admin, data);
            return;
        }
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(admin.iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
        if (etap == 2)
            return;
        auto id = [&](const char *symbol) {
            auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                      {QLatin1String(symbol)});
            return s->field(0).asInteger();
        };
        const int iWn = id("130-01"), iMa = id("201-02");
        const QDateTime kwiecien(QDate(ksiegi::kRok, 4, 28), QTime(0, 0));
        // Inserted as already booked, for a month with an unbooked document could not be closed
        // again below. The posting finds its document by the number T/KW, so that number must stay
        // unlike the T/1, T/2 and so on of the build.
        fb::executeImmediate(c.db, c.tr, QStringLiteral(
            "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
            "DATA_WPROWADZENIA, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), 4, 5, 'T/KW', 0, '0', "
            "999, ?, ?, 1, 'TEST', CURRENT_TIMESTAMP)"), {kwiecien, kwiecien});
        fb::executeImmediate(c.db, c.tr, QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
            "DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1), ID, 4, 1, 'Dopisany', ?, "
            "'130-01', ?, '201-02', 777.77, DATA_DOKUMENTU, 1, 'TEST', CURRENT_TIMESTAMP FROM JV_DOKUMENTY WHERE NUMER_DOK = 'T/KW'"),
            {iWn, iMa});
        c.tr.commit();
        c.tr.start();
        for (int m = 4; m <= 5; ++m)
            ASSERT_GT(admin.iZamknijMiesiac(nullptr, QStringLiteral("ADMIN"), data), 0) << m;
    }

    // In the open months: June booked whole and July's first document booked and taken back;
    // booked postings changed in their amount, account and period, one deleted and one added to
    // a booked document; then two connections adding booked postings on one account and month
    // at once, and two transactions of one connection doing the same.
    static void zmianyOtwartychMiesiecy(testenv::Connection &c)
    {
        auto sql = [&](fb::Transaction &tr, const QString &tekst, const QVariantList &w = {}) {
            fb::executeImmediate(c.db, tr, tekst, w);
        };
        auto id = [&](const char *symbol) {
            auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                      {QLatin1String(symbol)});
            return s->field(0).asInteger();
        };
        const int iWn = id("130-01"), iMa = id("201-02");
        // Both pick a row by its place among those now in the period, counted from 0, and are
        // worked out anew in each statement. Once the third June posting has been moved to July,
        // place 3 is what used to be the fifth: of 1, 2, 4, 5 it takes 5.
        const QString lipiec = QStringLiteral("(SELECT FIRST 1 SKIP %1 ID FROM JV_DOKUMENTY WHERE ID_OKRESU = 7 ORDER BY ID)");
        const QString czerwiec = QStringLiteral("(SELECT FIRST 1 SKIP %1 ID FROM JV_DEKRETY WHERE ID_OKRESU = 6 ORDER BY ID)");
        sql(c.tr, QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU = 6"));
        // Booked and committed here, then taken back in the next transaction, so the kept sums
        // first gain this document and then have to lose it.
        sql(c.tr, QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ") + lipiec.arg(0));
        c.tr.commit();
        c.tr.start();
        sql(c.tr, QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 0 WHERE ID = ") + lipiec.arg(0));
        // Amount, account, period and deletion are each tried on a different June posting, because
        // each has to correct the sums in its own way: a moved posting leaves one month and enters
        // another, a new debit account concerns the rows of two accounts.
        sql(c.tr, QStringLiteral("UPDATE JV_DEKRETY SET KWOTA = KWOTA + 12.34 WHERE ID = ") + czerwiec.arg(0));
        sql(c.tr, QStringLiteral("UPDATE JV_DEKRETY SET ID_KONTO_WN = ? WHERE ID = ") + czerwiec.arg(1), {iWn});
        sql(c.tr, QStringLiteral("UPDATE JV_DEKRETY SET ID_OKRESU = 7 WHERE ID = ") + czerwiec.arg(2));
        sql(c.tr, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = ") + czerwiec.arg(3));
        // Ends with an open condition, so the caller appends the document; the parameters are the
        // debit account, the credit account and the amount. The period and the date come from the
        // document itself.
        const QString dopisz = QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
            "DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1), ID, ID_OKRESU, 98, 'Dopisany', "
            "?, '130-01', ?, '201-02', ?, DATA_DOKUMENTU, 1, 'TEST', CURRENT_TIMESTAMP FROM JV_DOKUMENTY WHERE ID = ");
        sql(c.tr, dopisz + QStringLiteral("(SELECT MIN(ID) FROM JV_DOKUMENTY WHERE ID_OKRESU = 6)"), {iWn, iMa, 321.09});
        c.tr.commit();
        c.tr.start();
        {
            // Neither waits for the other's commit.
            testenv::Connection inny(c.db.databaseName());
            // Three writers, none committed before the last has written, add July postings on the
            // same two accounts. Each takes a document of its own, at places 1, 2 and 3, so what
            // they share is the accounts' sums and not a document.
            fb::executeImmediate(inny.db, inny.tr, dopisz + lipiec.arg(1), {iWn, iMa, 100.01});
            sql(c.tr, dopisz + lipiec.arg(2), {iWn, iMa, 200.02});
            fb::Transaction drugi(&c.db);
            // With nowait a lock conflict is an error at once instead of a wait, so a writer
            // blocked by the uncommitted rows of c.tr would fail the build and not hang it.
            drugi.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            drugi.start();
            sql(drugi, dopisz + lipiec.arg(3), {iWn, iMa, 300.03});
            drugi.commit();
            inny.tr.commit();
        }
        c.tr.commit();
        c.tr.start();
        auto liczba = [&](const QString &warunek) {
            auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT COUNT(DISTINCT ZRODLO) FROM JV_OBROTY_ZAKSIEGOWANE WHERE ")
                                                         + warunek, {iWn});
            return s->field(0).asInteger();
        };
        // Three writers at once on three rows: the second transaction found its connection's
        // row held and kept one of its own.
        ASSERT_GE(liczba(QStringLiteral("ID_OKRESU = 7 AND ID_KONTO = ?")), 3);
        // A source below 0 marks the row a transaction made for itself when its connection's was
        // held; drugi shares its connection with c.tr, so at least one is expected.
        ASSERT_GE(liczba(QStringLiteral("ID_OKRESU = 7 AND ID_KONTO = ? AND ZRODLO < 0")), 1);
    }

    // June closed while a second user's transaction, which added a posting to June and took it
    // back, holds that user's booked sums of June; a third user's sums of June net to zero.
    static void zamkniecieCzerwca(testenv::Connection &c, CJVAdmin &admin, const QDateTime &data)
    {
        auto id = [&](const char *symbol) {
            auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                      {QLatin1String(symbol)});
            return s->field(0).asInteger();
        };
        const int iWn = id("130-01"), iMa = id("201-02");
        // Here the posting's identifier is a parameter too, so the same posting can be deleted by
        // number afterwards. The parameters are identifier, LP, debit account, credit account and
        // amount.
        const QString dopisz = QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
            "DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) SELECT ?, ID, ID_OKRESU, ?, 'Dopisany', ?, '130-01', ?, '201-02', ?, "
            "DATA_DOKUMENTU, 1, 'TEST', CURRENT_TIMESTAMP FROM JV_DOKUMENTY WHERE ID = (SELECT MIN(ID) FROM JV_DOKUMENTY WHERE ID_OKRESU = 6)");
        testenv::Connection drugi(c.db.databaseName()), trzeci(c.db.databaseName());
        // This posting stays: 50.05 is committed under the connection's source. The later one of
        // 70.07 is added and deleted without a commit, which leaves the figures as they were but
        // keeps the sum rows locked.
        fb::executeImmediate(drugi.db, drugi.tr, dopisz, {990001, 95, iWn, iMa, 50.05});
        drugi.tr.commit();
        drugi.tr.start();
        // Adds 60.06 and takes it away again before committing, so this connection leaves a sum of
        // zero behind, which the close is expected to drop.
        fb::executeImmediate(trzeci.db, trzeci.tr, dopisz, {990002, 96, iWn, iMa, 60.06});
        fb::executeImmediate(trzeci.db, trzeci.tr, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = 990002"));
        trzeci.tr.commit();
        fb::executeImmediate(drugi.db, drugi.tr, dopisz, {990003, 97, iWn, iMa, 70.07});
        fb::executeImmediate(drugi.db, drugi.tr, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = 990003"));
        // The source number a connection writes under: its own number modulo 16, plus 1, so from 1
        // to 16. Connection 35 gives 3 and then 4. It is asked through drugi, since
        // CURRENT_CONNECTION names the session that asks.
        auto zrodlo = fb::executeQuery(&drugi.db, &drugi.tr, QStringLiteral("SELECT MOD(CURRENT_CONNECTION, 16) + 1 FROM RDB$DATABASE"));
        const QString z = zrodlo->field(0).asString();
        zrodlo.reset();
        c.tr.commit();
        c.tr.start();
        // Neither the close nor the holder waits or fails.
        ASSERT_GT(admin.iZamknijMiesiac(nullptr, QStringLiteral("ADMIN"), data), 0);
        // Committed after the close and not before: the lock has to last while June is being
        // folded, and the two rows it covers are the ones expected to remain.
        drugi.tr.commit();
        // Period, account and source, in the form AClosedMonthKeepsOneBookedSumAnAccount builds.
        // Both lists are sorted as text, which makes the order of the rows irrelevant.
        trzymane[5] = QStringList{QStringLiteral("6 %1 %2").arg(iWn).arg(z), QStringLiteral("6 %1 %2").arg(iMa).arg(z)};
        trzymane[5].sort();
    }

    void ustawEtap()
    {
        // Called first in the parameterised tests that use wynik or dekrety, because the preceding
        // parameter leaves its own stage in these static members; at throws for a stage that was
        // not built.
        baza = etapy.at(GetParam()).first;
        dekrety = etapy.at(GetParam()).second;
    }
};

std::string nazwaEtapu(const ::testing::TestParamInfo<int> &p)
{
    // Indexed by the stage number, so the order must follow the stages.
    static const char *const nazwy[] = {"NoMonthClosed", "OpeningBalanceToMayClosed", "MayAndAprilOpenedAgain",
                                        "AprilWithANewPostingAndMayClosedAgain", "JuneAndJulyBookedAndChangedByTwoUsers",
                                        "JuneClosedWhileAnotherUserHoldsItsSums"};
    return nazwy[p.param];
}

TEST_P(ObrotyMiesiaceTest, AnalyticTurnoversOfEveryAccount)
{
    ustawEtap();
    const QStringList kol = {"ID", "ID_NAD", "GRUPA", "KONTO", "NAZWA", "BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA",
                             "SALDO_WN_P", "SALDO_MA_P", "SALDO_WN_K", "SALDO_MA_K", "PERSALDO_WN", "PERSALDO_MA", "ROZRACHUNKOWE",
                             "BILANSOWE", "SALDO_DWUSTRONNE", "SYNTETYKA"};
    const QStringList kwoty = kol.mid(5, 12);
    for (const Kryteria &k : kryteria()) {
        SCOPED_TRACE(k.opis);
        const Wybor w(k);
        QStringList oczekiwane;
        for (const Konto &a : wgSymbolu(false)) {
            const Obroty o = obrotyKonta(a.id, w);
            const auto bo = netto(o.boWn, o.boMa);
            // The state before the period is the cumulative turnover less the month's. For the
            // whole year the month is zero, so before and after are equal; for period 0 nothing is
            // left and the state before is zero.
            const auto pocz = netto(o.narWn - o.miesWn, o.narMa - o.miesMa);
            const auto kon = netto(o.narWn, o.narMa);
            // One row for each account of the chart, also without postings. The group is the
            // parent, or the account itself when it has none, and the netted balance equals the
            // closing one, hence the same pair twice.
            oczekiwane << QStringList{QString::number(a.id), QString::number(a.idNad), QString::number(a.idNad == 0 ? a.id : a.idNad),
                                      a.symbol, a.nazwa, zl(bo.first), zl(bo.second), zl(o.miesWn), zl(o.miesMa), zl(o.narWn),
                                      zl(o.narMa), zl(pocz.first), zl(pocz.second), zl(kon.first), zl(kon.second), zl(kon.first),
                                      zl(kon.second), QString::number(a.rozrachunkowe), QString::number(a.bilansowe),
                                      QString::number(a.dwustronne), syntetyka(a.symbol)}
                               .join(QLatin1Char(' '));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_OBROTY_ANALITYCZNYCH(?, ?, ?)"), kol, kwoty, argumenty(k)), oczekiwane);
    }
}

TEST_P(ObrotyMiesiaceTest, SyntheticTurnoversWithTwoSidedSettlementBalances)
{
    ustawEtap();
    const QStringList kol = {"ID", "KONTO", "NAZWA", "BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA", "NARAST_WN_B_BO",
                             "NARAST_MA_B_BO", "SALDO_WN_P", "SALDO_MA_P", "SALDO_WN_K", "SALDO_MA_K", "ROZRACHUNKOWE", "BILANSOWE",
                             "SALDO_DWUSTRONNE"};
    const QStringList kwoty = kol.mid(3, 12);
    for (const Kryteria &k : kryteria()) {
        SCOPED_TRACE(k.opis);
        const Wybor w(k);
        QStringList oczekiwane;
        for (const Konto &s : wgSymbolu(true)) {
            Obroty suma;
            // Opening, before and after, each with two sides, summed from pairs netted account by
            // account. With 201-01 at 100.00 debit and 201-02 at 30.00 credit the sums are 10000
            // and 3000; netting the totals instead would give 7000 and 0.
            Grosze dwu[6] = {0, 0, 0, 0, 0, 0};
            for (int a : grupa(s)) {
                const Obroty o = obrotyKonta(a, w);
                suma.boWn += o.boWn;
                suma.boMa += o.boMa;
                suma.miesWn += o.miesWn;
                suma.miesMa += o.miesMa;
                suma.narWn += o.narWn;
                suma.narMa += o.narMa;
                const auto bo = netto(o.boWn, o.boMa);
                const auto pocz = netto(o.narWn - o.miesWn, o.narMa - o.miesMa);
                const auto kon = netto(o.narWn, o.narMa);
                const Grosze czesci[6] = {bo.first, bo.second, pocz.first, pocz.second, kon.first, kon.second};
                for (int i = 0; i < 6; ++i)
                    dwu[i] += czesci[i];
            }
            // Needs both the mark and class 2, so 401 with its mark takes the ordinary rule.
            const bool dwustronne = s.dwustronne == 1 && s.symbol.startsWith(QLatin1Char('2'));
            const auto pocz = netto(suma.narWn - suma.miesWn, suma.narMa - suma.miesMa);
            const auto kon = netto(suma.narWn, suma.narMa);
            // Without the two-sided rule the opening balance shows the plain sums of both sides,
            // whereas the balances before and after are netted. The analytic figures net the
            // opening too.
            const Grosze bo[2] = {dwustronne ? dwu[0] : suma.boWn, dwustronne ? dwu[1] : suma.boMa};
            const Grosze p[2] = {dwustronne ? dwu[2] : pocz.first, dwustronne ? dwu[3] : pocz.second};
            const Grosze kk[2] = {dwustronne ? dwu[4] : kon.first, dwustronne ? dwu[5] : kon.second};
            oczekiwane << QStringList{QString::number(s.id), s.symbol, s.nazwa, zl(bo[0]), zl(bo[1]), zl(suma.miesWn), zl(suma.miesMa),
                                      zl(suma.narWn), zl(suma.narMa), zl(suma.narWn - suma.boWn), zl(suma.narMa - suma.boMa),
                                      zl(p[0]), zl(p[1]), zl(kk[0]), zl(kk[1]), QString::number(s.rozrachunkowe),
                                      QString::number(s.bilansowe), QString::number(s.dwustronne)}
                               .join(QLatin1Char(' '));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_OBROTY_SYNTETYCZNYCH(?, ?, ?)"), kol, kwoty, argumenty(k)), oczekiwane);
    }
}

TEST_P(ObrotyMiesiaceTest, BalancesOfSyntheticAccounts)
{
    ustawEtap();
    const QStringList kol = {"ID", "KONTO", "NAZWA", "SALDO_WN", "SALDO_MA", "PERSALDO_WN", "PERSALDO_MA", "ROZRACHUNKOWE", "BILANSOWE",
                             "SALDO_DWUSTRONNE"};
    const QStringList kwoty = kol.mid(3, 4);
    for (const Kryteria &k : kryteria()) {
        SCOPED_TRACE(k.opis);
        const Wybor w(k);
        QStringList oczekiwane;
        for (const Konto &s : wgSymbolu(true)) {
            Grosze wn = 0, ma = 0;
            for (int a : grupa(s)) {
                const Obroty o = obrotyKonta(a, w);
                // An account with both sides, or one under a marked synthetic account, gives its
                // difference to the larger side: 100.00 against 30.00 adds 70.00 to the debit. A
                // lone side is added as it is.
                if ((o.narWn != 0 && o.narMa != 0) || s.dwustronne == 1) {
                    const Grosze r = o.narWn - o.narMa;
                    (r > 0 ? wn : ma) += r > 0 ? r : -r;
                } else {
                    wn += o.narWn;
                    ma += o.narMa;
                }
            }
            // Unmarked accounts are netted a second time over the group; marked ones keep both
            // sides and show the net only in PERSALDO. The class is not looked at here, so 401
            // counts as two-sided, unlike in the synthetic turnovers.
            if (s.dwustronne != 1)
                std::tie(wn, ma) = netto(wn, ma);
            const auto per = netto(wn, ma);
            oczekiwane << QStringList{QString::number(s.id), s.symbol, s.nazwa, zl(wn), zl(ma), zl(per.first), zl(per.second),
                                      QString::number(s.rozrachunkowe), QString::number(s.bilansowe), QString::number(s.dwustronne)}
                               .join(QLatin1Char(' '));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_SALDA_KONT_SYNTETYCZNYCH(?, ?, ?)"), kol, kwoty, argumenty(k)), oczekiwane);
    }
}

TEST_P(ObrotyMiesiaceTest, BalancesOfEveryAccount)
{
    ustawEtap();
    const QStringList kol = {"ID", "KONTO", "NAZWA", "SALDO_WN", "SALDO_MA", "PERSALDO_WN", "PERSALDO_MA", "ROZRACHUNKOWE", "BILANSOWE",
                             "SALDO_DWUSTRONNE", "SYNTETYKA"};
    const QStringList kwoty = kol.mid(3, 4);
    for (const Kryteria &k : kryteria()) {
        SCOPED_TRACE(k.opis);
        const Wybor w(k);
        QStringList oczekiwane;
        for (const Konto &a : wgSymbolu(false)) {
            const Obroty o = obrotyKonta(a.id, w);
            // SALDO_WN and SALDO_MA are the plain cumulative sums of each side here; the pair rule
            // goes into PERSALDO alone.
            const auto per = netto(o.narWn, o.narMa);
            oczekiwane << QStringList{QString::number(a.id), a.symbol, a.nazwa, zl(o.narWn), zl(o.narMa), zl(per.first), zl(per.second),
                                      QString::number(a.rozrachunkowe), QString::number(a.bilansowe), QString::number(a.dwustronne),
                                      syntetyka(a.symbol)}
                               .join(QLatin1Char(' '));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_SALDA_KONT_ANALITYCZNYCH(?, ?, ?)"), kol, kwoty, argumenty(k)), oczekiwane);
    }
}

// The year presentation's states of every account read the same way.
TEST_P(ObrotyMiesiaceTest, YearStatesOfEveryAccount)
{
    ustawEtap();
    const QStringList kol = {"ID", "KONTO", "NAZWA", "SUM_WN", "SUM_MA", "BILANSOWE", "ROZRACHUNKOWE", "SYNTETYKA"};
    for (const Kryteria &k : kryteria()) {
        SCOPED_TRACE(k.opis);
        const Wybor w(k);
        QStringList oczekiwane;
        for (const Konto &a : wgSymbolu(false)) {
            const Obroty o = obrotyKonta(a.id, w);
            // The synthetic part is NULL for an account without counted turnover, though its row
            // is still there with zeros. Equal debit and credit are turnover, so each side is
            // tested and not the difference.
            oczekiwane << QStringList{QString::number(a.id), a.symbol, a.nazwa, zl(o.narWn), zl(o.narMa), QString::number(a.bilansowe),
                                      QString::number(a.rozrachunkowe),
                                      o.narWn != 0 || o.narMa != 0 ? syntetyka(a.symbol) : QStringLiteral("null")}
                               .join(QLatin1Char(' '));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_PREZENTACJA_STAN_ROK(?, ?, ?)"), kol, kol.mid(3, 2), argumenty(k)), oczekiwane);
    }
}

// The twelve figures of a presentation row: the opening balance netted, the period's and the
// cumulative turnovers, the cumulative less the opening balance, the balances before and after.
QStringList figuryPrezentacji(const Obroty &o)
{
    // For an opening debit of 100.00 and a credit of 30.00 in the asked month the row reads 10000
    // 0 0 3000 10000 3000 0 3000 10000 0 7000 0. The order has to match kFiguryPrezentacji.
    const auto bo = netto(o.boWn, o.boMa);
    const auto pocz = netto(o.narWn - o.miesWn, o.narMa - o.miesMa);
    const auto kon = netto(o.narWn, o.narMa);
    return {zl(bo.first), zl(bo.second), zl(o.miesWn), zl(o.miesMa), zl(o.narWn), zl(o.narMa), zl(o.narWn - o.boWn),
            zl(o.narMa - o.boMa), zl(pocz.first), zl(pocz.second), zl(kon.first), zl(kon.second)};
}

// An account's turnovers as the presentations count them: the opening balance is never the
// period's turnover.
Obroty bezBoWMiesiacu(Obroty o, const Wybor &w)
{
    // obrotyKonta puts an opening posting of 100.00 into both bo and mies when period 0 is asked.
    // Clearing mies leaves the cumulative 10000, so the balance before the period becomes 10000 as
    // well instead of 0.
    if (w.okres == 0)
        o.miesWn = o.miesMa = 0;
    return o;
}

const QStringList kFiguryPrezentacji = {"BO_WN",        "BO_MA",        "MIES_WN",       "MIES_MA",       "NARAST_WN",    "NARAST_MA",
                                        "NARAST_WN_BO", "NARAST_MA_BO", "SALDO_POCZ_WN", "SALDO_POCZ_MA", "SALDO_KON_WN", "SALDO_KON_MA"};

// The fast presentation of every account, by the balance-sheet flag, and of one account with
// the accounts directly below it (not 201-01-01, a grandchild of 201); it takes no code list.
TEST_P(ObrotyMiesiaceTest, FastPresentationOfEveryAccountAndOfOneAccount)
{
    ustawEtap();
    QStringList kol = {"ID"};
    kol << kFiguryPrezentacji << "SYNTETYKA";
    auto konto = [](const char *symbol) {
        return *std::find_if(konta.begin(), konta.end(), [&](const Konto &k) { return k.symbol == QLatin1String(symbol); });
    };
    struct Jedno {
        const char *symbol;
        int bil;
    };
    for (const Kryteria &k : kryteria()) {
        const Wybor w(k);
        // Skips the criteria with codes, as the procedure has no parameter for them; the empty
        // code list stays in, since it restricts nothing.
        if (!w.rodzaje.isEmpty())
            continue;
        // -1 takes both kinds of account, 0 the off-balance ones and 1 the balance-sheet ones.
        for (int bil : {-1, 0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1, balance flag %2").arg(QLatin1String(k.opis)).arg(bil).toStdString());
            QStringList oczekiwane;
            for (const Konto &a : wgSymbolu(false)) {
                const Obroty o = bezBoWMiesiacu(obrotyKonta(a.id, w), w);
                // Unlike the turnover procedures, this one leaves out an account whose counted
                // sums are zero. Each side is tested, so 50.00 against 50.00 still gives a row.
                if ((o.miesWn || o.miesMa || o.narWn || o.narMa) && (bil < 0 || a.bilansowe == bil))
                    oczekiwane << (QStringList{QString::number(a.id)} << figuryPrezentacji(o) << syntetyka(a.symbol)).join(' ');
            }
            EXPECT_EQ(wynik(QStringLiteral("JV_PREZENTACJA_FAST(0, ?, ?, ?)"), kol, kFiguryPrezentacji, {k.okres, k.ksieg, bil}),
                      oczekiwane);
        }
        // 201 with flag 0 expects no rows, as that group has balance-sheet accounts only; 990 with
        // 0 looks at the off-balance pair; 401-01 has no accounts below it and stands alone.
        for (const Jedno &j : {Jedno{"201", -1}, Jedno{"201", 0}, Jedno{"990", 0}, Jedno{"401-01", 1}}) {
            SCOPED_TRACE(QStringLiteral("%1, account %2, balance flag %3").arg(QLatin1String(k.opis), QLatin1String(j.symbol)).arg(j.bil)
                             .toStdString());
            const Konto s = konto(j.symbol);
            QStringList oczekiwane;
            for (const Konto &a : wgSymbolu(false)) {
                const Obroty o = bezBoWMiesiacu(obrotyKonta(a.id, w), w);
                if ((a.id == s.id || a.idNad == s.id) && (o.miesWn || o.miesMa || o.narWn || o.narMa) && (j.bil < 0 || a.bilansowe == j.bil))
                    oczekiwane << (QStringList{QString::number(a.id)} << figuryPrezentacji(o) << syntetyka(a.symbol)).join(' ');
            }
            EXPECT_EQ(wynik(QStringLiteral("JV_PREZENTACJA_FAST(?, ?, ?, ?)"), kol, kFiguryPrezentacji, {s.id, k.okres, k.ksieg, j.bil}),
                      oczekiwane);
        }
    }
}

// The aggregated presentation: groups by a stretch of the symbol or by the whole symbol, of the
// accounts with a posting up to the period whatever its booking and code (the group's first
// account gives its identifier and flags, though nothing of it counts), a prefix of the symbol.
TEST_P(ObrotyMiesiaceTest, AggregatedPresentationByAStretchOfTheSymbol)
{
    ustawEtap();
    QStringList kol = {"ID", "KONTO", "NAZWA"};
    kol << kFiguryPrezentacji << "BILANSOWE" << "SALDO_DWUSTRONNE" << "SYNTETYKA";
    struct Grupowanie {
        // start counts from 1. A stretch from 5 for 2 takes the second section: 201-01, 201-01-01
        // and 130-01 fall under "01", while 490 is too short and goes to the group with an empty
        // key. A start or length of 0 groups by the whole symbol.
        int start, dlugosc;
        const char *przedrostek;
    };
    for (const Kryteria &k : kryteria())
        for (const Grupowanie &g : {Grupowanie{0, 0, ""}, Grupowanie{1, 3, ""}, Grupowanie{5, 2, ""}, Grupowanie{0, 0, "20"}}) {
            SCOPED_TRACE(QStringLiteral("%1, from %2 for %3, prefix '%4'")
                             .arg(QLatin1String(k.opis)).arg(g.start).arg(g.dlugosc).arg(QLatin1String(g.przedrostek)).toStdString());
            const Wybor w(k);
            const bool agreguj = g.start > 0 && g.dlugosc > 0;
            std::vector<std::pair<QString, Konto>> wgKlucza;
            for (const Konto &a : wgSymbolu(false)) {
                const bool jest = std::any_of(dekrety.begin(), dekrety.end(), [&](const Dekret &d) {
                    return (d.wn == a.id || d.ma == a.id) && d.okres >= 0 && d.okres <= w.limit;
                });
                if (jest && a.symbol.startsWith(QLatin1String(g.przedrostek)))
                    wgKlucza.push_back({agreguj ? a.symbol.mid(g.start - 1, g.dlugosc) : a.symbol, a});
            }
            // The sort must be stable: wgKlucza arrives in symbol order, and within one key that
            // order decides which account comes first and lends its identifier and flags. Under
            // "01", 130-01 goes before 201-01.
            std::stable_sort(wgKlucza.begin(), wgKlucza.end(),
                             [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
            QStringList oczekiwane;
            for (size_t i = 0; i < wgKlucza.size();) {
                const Konto &pierwsze = wgKlucza[i].second;
                Obroty s;
                size_t j = i;
                // Runs over the neighbours with the same key and leaves j on the first one beyond,
                // where the outer loop goes on. The sides are summed raw and netted once for the
                // group in figuryPrezentacji, not account by account.
                for (; j < wgKlucza.size() && wgKlucza[j].first == wgKlucza[i].first; ++j) {
                    const Obroty o = bezBoWMiesiacu(obrotyKonta(wgKlucza[j].second.id, w), w);
                    s.boWn += o.boWn;
                    s.boMa += o.boMa;
                    s.miesWn += o.miesWn;
                    s.miesMa += o.miesMa;
                    s.narWn += o.narWn;
                    s.narMa += o.narMa;
                }
                if (s.miesWn || s.miesMa || s.narWn || s.narMa)
                    oczekiwane << (QStringList{QString::number(pierwsze.id), wgKlucza[i].first, agreguj ? wgKlucza[i].first : pierwsze.nazwa}
                                   << figuryPrezentacji(s) << QString::number(pierwsze.bilansowe) << QString::number(pierwsze.dwustronne)
                                   << syntetyka(wgKlucza[i].first))
                                      .join(' ');
                i = j;
            }
            EXPECT_EQ(wynik(QStringLiteral("JV_PREZENTACJA_AGR(?, ?, ?, ?, ?, ?)"), kol, kFiguryPrezentacji,
                            {k.okres, k.ksieg, *g.przedrostek ? QVariant(QLatin1String(g.przedrostek)) : QVariant(), g.start, g.dlugosc,
                             k.rodzaje}),
                      oczekiwane);
        }
}

TEST_F(ObrotyTest, BalanceDayByDayOfAnAccountRange)
{
    struct Przypadek {
        const char *od, *doK;
        int okres;
    };
    // The ranges cover a whole group, two neighbours, several groups, a single account asked for
    // period 0, and 701, which has no postings and should give just the opening row.
    const Przypadek przypadki[] = {{"201", "201-99", 3}, {"130-01", "130-02", 5}, {"130", "490", 1}, {"201-01", "201-01", 0},
                                   {"701", "701-99", 4}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1..%2 in %3").arg(QLatin1String(p.od), QLatin1String(p.doK)).arg(p.okres).toStdString());
        const QString od = QLatin1String(p.od), doK = QLatin1String(p.doK);
        // Compared as text on the name stored in the posting, both ends included: 201 to 201-99
        // takes in 201-01-01 as well. Identifier 0 is a missing side and never falls in the range.
        auto wZakresie = [&](int id, const QString &s) { return id > 0 && s >= od && s <= doK; };
        Grosze saldo = 0;
        QMap<QDate, std::pair<Grosze, Grosze>> dni;
        for (const Dekret &d : dekrety) {
            const Grosze wn = wZakresie(d.wn, d.nazwaWn) ? d.kwota : 0;
            const Grosze ma = wZakresie(d.ma, d.nazwaMa) ? d.kwota : 0;
            // The document's period decides here, not the posting's. Earlier periods, the opening
            // included, flow into the starting balance; the postings of the month are gathered by
            // document date; later ones are passed over.
            if (d.okresDokumentu < p.okres) {
                saldo += wn - ma;
            } else if (d.okresDokumentu == p.okres) {
                dni[d.data].first += wn;
                dni[d.data].second += ma;
            }
        }
        // The opening row fills one side and leaves the other NULL: 12500 gives "null null null
        // 12500 null", and a zero balance goes to the credit side as 0. The rows of the days show
        // 0 in place of that NULL.
        QStringList oczekiwane = {QStringLiteral("null null null %1 %2")
                                      .arg(saldo > 0 ? zl(saldo) : QStringLiteral("null"), saldo > 0 ? QStringLiteral("null") : zl(-saldo))};
        // QMap runs by ascending date, which the running balance relies on. A day counts when
        // either side has turnover, even if the two cancel.
        for (auto it = dni.cbegin(); it != dni.cend(); ++it) {
            if (it->first == 0 && it->second == 0)
                continue;
            saldo += it->first - it->second;
            oczekiwane << QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(it.key().toString(QStringLiteral("yyyy-MM-dd")), zl(it->first), zl(it->second),
                                   zl(saldo > 0 ? saldo : 0), zl(saldo > 0 ? 0 : -saldo));
        }
        EXPECT_EQ(wynik(QStringLiteral("JV_KONTO_SALDO_MIESIAC(?, ?, ?)"), {"CAST(CAST(DZIEN AS DATE) AS VARCHAR(10))", "WN", "MA", "SALDO_WN", "SALDO_MA"},
                        {"WN", "MA", "SALDO_WN", "SALDO_MA"}, {od, doK, p.okres}),
                  oczekiwane);
    }
}

TEST_F(ObrotyTest, AccountStatesRebuiltUpToAClosedPeriod)
{
    // 0 rebuilds the opening alone, 12 goes on through months without postings. The rebuild has to
    // replace the former content, as the whole table is compared after each pass.
    for (int zamkniety : {0, 3, 12}) {
        SCOPED_TRACE(zamkniety);
        QStringList oczekiwane;
        std::vector<Konto> wgId = konta;
        std::sort(wgId.begin(), wgId.end(), [](const Konto &a, const Konto &b) { return a.id < b.id; });
        for (const Konto &a : wgId) {
            Grosze bo[2] = {0, 0}, nar[2] = {0, 0};
            for (int okres = 0; okres <= zamkniety; ++okres) {
                Grosze mies[2] = {0, 0};
                for (const Dekret &d : dekrety)
                    if (d.okres == okres) {
                        mies[0] += d.wn == a.id ? d.kwota : 0;
                        mies[1] += d.ma == a.id ? d.kwota : 0;
                    }
                if (okres == 0) {
                    bo[0] = mies[0];
                    bo[1] = mies[1];
                }
                nar[0] += mies[0];
                nar[1] += mies[1];
                // A posting in February alone, with the period closed to 3, gives rows for 2 and
                // 3: the second has no turnover of its own but its cumulative sums are not zero.
                // Before the first posting there is no row.
                if (mies[0] || mies[1] || nar[0] || nar[1])
                    oczekiwane << QStringList{QString::number(a.id), QString::number(okres), zl(bo[0]), zl(bo[1]), zl(mies[0]),
                                              zl(mies[1]), zl(nar[0]), zl(nar[1])}
                                      .join(QLatin1Char(' '));
            }
        }
        // The procedure returns the number of states expected in the table. It has to run first,
        // and wynik commits it, so that the next call on another connection can read the rows.
        EXPECT_EQ(wynik(QStringLiteral("JV_STANKONT_GENERUJ(?)"), {"REKORD"}, {}, {zamkniety}),
                  QStringList{QString::number(oczekiwane.size())});
        EXPECT_EQ(wynik(QStringLiteral("JV_STANKONT ORDER BY ID_KONTO, ID_OKRES"),
                        {"ID_KONTO", "ID_OKRES", "BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA"},
                        {"BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA"}, {}),
                  oczekiwane);
    }
}

// The closed months come from the stored states: a state changed by hand shows in the figures
// read through it, and not where every posting is read (a code list).
class ObrotyZeStanowTest : public ObrotyMiesiaceTest {
protected:
    static void SetUpTestSuite() { zbudujEtapy({1}); }

    // The first column of the statement's first row, read in c's transaction; -1 with no row.
    static qint64 jedna(testenv::Connection &c, const QString &sql)
    {
        // Takes the caller's connection, so a change not yet committed is seen and can be rolled
        // back afterwards.
        fb::Sql s(&c.db, &c.tr);
        s.setSql(sql);
        s.execQuery();
        const qint64 w = s.eof() ? -1 : s.field(0).value().toLongLong();
        s.close();
        return w;
    }
};

TEST_F(ObrotyZeStanowTest, AChangedStateShowsInTheFiguresReadThroughIt)
{
    const Konto &a = *std::find_if(konta.begin(), konta.end(), [](const Konto &k) { return k.symbol == "130-01"; });
    testenv::Connection c(etapy.at(1).first);
    // One zloty, 100 grosze, on the state of May, the last closed month in stage 1. Nothing in the
    // postings changes, so a figure that is 100 higher was read from the states.
    fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE JV_STANKONT SET NARAST_WN = NARAST_WN + 1 WHERE ID_OKRES = 5 AND ID_KONTO = ?"),
                         {a.id});
    // These tests have no parameter and do not call ustawEtap; obrotyKonta would otherwise count
    // the postings of stage 0, whose flags differ.
    dekrety = etapy.at(1).second;
    const Grosze narWn = obrotyKonta(a.id, Wybor({7, -1, QVariant(), ""})).narWn;
    const QString konto = QStringLiteral(" WHERE KONTO = '130-01'");
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(7, -1, NULL)") + konto),
              narWn + 100);
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(SALDO_WN * 100 AS BIGINT) FROM JV_SALDA_KONT_ANALITYCZNYCH(5, 1, NULL)") + konto),
              obrotyKonta(a.id, Wybor({5, 1, QVariant(), ""})).narWn + 100);
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_SYNTETYCZNYCH(-1, -1, NULL) "
                                   "WHERE KONTO = '130'")),
              [&] {
                  Grosze s = 0;
                  for (const Konto &k : konta)
                      if (k.symbol == "130" || k.symbol.startsWith(QStringLiteral("130-")))
                          s += obrotyKonta(k.id, Wybor({-1, -1, QVariant(), ""})).narWn;
                  return s + 100;
              }());
    // The list names the four codes the ledger uses, so the same postings count, but the procedure
    // then reads the postings and the change stays out.
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(7, -1, '2,3,5,7')") + konto),
              narWn);
    // Undone so that the next test finds the file of stage 1 unchanged.
    c.tr.rollback();
}

// The open months' booked part comes from the sums kept for it: a sum changed by hand shows in
// the figures read through it, and neither among the unbooked postings nor where every posting
// is read (a code list).
TEST_F(ObrotyZeStanowTest, AChangedBookedSumShowsInTheFiguresReadThroughIt)
{
    const Konto &a = *std::find_if(konta.begin(), konta.end(), [](const Konto &k) { return k.symbol == "130-01"; });
    testenv::Connection c(etapy.at(1).first);
    fb::executeImmediate(c.db, c.tr,
                         QStringLiteral("INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA) VALUES (6, ?, 0, 1, 0)"),
                         {a.id});
    dekrety = etapy.at(1).second;
    const QString konto = QStringLiteral(" WHERE KONTO = '130-01'");
    for (const Kryteria &k : {Kryteria{6, -1, QVariant(), "June"}, Kryteria{-1, 1, QVariant(), "booked, the whole year"}}) {
        SCOPED_TRACE(k.opis);
        const Obroty o = obrotyKonta(a.id, Wybor(k));
        EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(%1, %2, NULL)")
                            .arg(k.okres)
                            .arg(k.ksieg)
                        + konto),
                  o.narWn + 100);
        // The month's figure grows only when June itself is asked. For the whole year no month is
        // singled out and MIES_WN stays as it was.
        EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(MIES_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(%1, %2, NULL)")
                            .arg(k.okres)
                            .arg(k.ksieg)
                        + konto),
                  o.miesWn + (k.okres == 6 ? 100 : 0));
    }
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(6, 0, NULL)") + konto),
              obrotyKonta(a.id, Wybor({6, 0, QVariant(), ""})).narWn);
    EXPECT_EQ(jedna(c, QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_OBROTY_ANALITYCZNYCH(6, -1, '2,3,5,7')") + konto),
              obrotyKonta(a.id, Wybor({6, -1, QVariant(), ""})).narWn);

    // The presentations read it the same way: every account, the account with its synthetic
    // account's, the aggregations; not the unbooked postings, nor a code list.
    const QString id = QStringLiteral(" WHERE ID = %1").arg(a.id);
    struct Odczyt {
        const char *sql;
        Kryteria k;
        Grosze dodane;
    };
    const Odczyt odczyty[] = {
        {"JV_PREZENTACJA_FAST(0, 6, -1, -1)", {6, -1, QVariant(), "June"}, 100},
        {"JV_PREZENTACJA_FAST(0, -1, 1, 1)", {-1, 1, QVariant(), "booked, the whole year"}, 100},
        {"JV_PREZENTACJA_FAST(%1, 6, -1, -1)", {6, -1, QVariant(), "June"}, 100},
        {"JV_PREZENTACJA_FAST(%1, 7, 1, -1)", {7, 1, QVariant(), "booked, to July"}, 100},
        {"JV_PREZENTACJA_FAST(%1, 6, 0, -1)", {6, 0, QVariant(), "unbooked, to June"}, 0},
        {"JV_PREZENTACJA_AGR(6, -1, NULL, 0, 0, NULL)", {6, -1, QVariant(), "June"}, 100},
        {"JV_PREZENTACJA_AGR(-1, 1, '130', 0, 0, NULL)", {-1, 1, QVariant(), "booked, the whole year"}, 100},
        {"JV_PREZENTACJA_AGR(6, 0, NULL, 0, 0, NULL)", {6, 0, QVariant(), "unbooked, to June"}, 0},
        {"JV_PREZENTACJA_AGR(6, -1, NULL, 0, 0, '2,3,5,7')", {6, -1, QVariant(), "June"}, 0},
        {"JV_PREZENTACJA_AGR_FAST(6, -1, -1, NULL, 0, 0, NULL, 0)", {6, -1, QVariant(), "June"}, 100},
    };
    const int nad = a.idNad;
    for (const Odczyt &o : odczyty) {
        // %1 stands for the account above 130-01, so those calls ask for 130 and find the account
        // as its child. A plain replace leaves the texts without %1 untouched.
        const QString sql = QString::fromLatin1(o.sql).replace(QStringLiteral("%1"), QString::number(nad));
        SCOPED_TRACE(sql.toStdString());
        // The maximum over no rows is NULL, turned here into 0, since the presentations leave out
        // an account without turnover.
        EXPECT_EQ(jedna(c, QStringLiteral("SELECT COALESCE(MAX(CAST(NARAST_WN * 100 AS BIGINT)), 0) FROM ") + sql + id),
                  obrotyKonta(a.id, Wybor(o.k)).narWn + o.dodane);
    }
    c.tr.rollback();
}

// The month close folds a closed month's booked sums into one row an account and drops those
// netting to zero; a row another transaction held stays as it was.
TEST_P(ObrotyMiesiaceTest, AClosedMonthKeepsOneBookedSumAnAccount)
{
    testenv::Connection c(etapy.at(GetParam()).first);
    QStringList inne;
    fb::Sql s(&c.db, &c.tr);
    // Looks for what should not be there in a closed month: a row under a source other than 0, or
    // one with both sides zero. MIESIAC_ZAMK gives the last closed month of the stage.
    s.setSql(QStringLiteral("SELECT B.ID_OKRESU, B.ID_KONTO, B.ZRODLO FROM JV_OBROTY_ZAKSIEGOWANE B "
                            "WHERE B.ID_OKRESU <= (SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0) "
                            "AND (B.ZRODLO <> 0 OR (B.WN = 0 AND B.MA = 0))"));
    s.execQuery();
    while (s.open() && !s.eof()) {
        inne << QStringLiteral("%1 %2 %3").arg(s.field(0).asInteger()).arg(s.field(1).asInteger()).arg(s.field(2).asString());
        s.next();
    }
    s.close();
    inne.sort();
    // Stages without an entry in trzymane get an empty list from the index operator and so expect
    // no such row; stage 5 expects the two held ones.
    EXPECT_EQ(inne, trzymane[GetParam()]);
}

// The list of postings on accounts summed by synthetic account over the whole year reads the
// booked sums from the account states and the sums kept by month: the same sums per synthetic
// account and booking state as every posting's two sides give, at every stage of the month
// close, and the same rows as the walk over the postings that a narrowing condition takes.
TEST_P(ObrotyMiesiaceTest, SyntheticListOfPostingsSumsEveryPostingAtEveryStage)
{
    ustawEtap();
    std::map<int, QString> symbole;
    for (const Konto &k : konta)
        symbole[k.id] = k.symbol;
    // Rows go by their document's booking state, which the fixture's postings need not share.
    std::map<std::pair<QByteArray, int>, std::pair<Grosze, Grosze>> sumy;
    {
        testenv::Connection c(baza);
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT D.ID_KONTO_WN, D.ID_KONTO_MA, A.ZAKSIEGOWANY, CAST(D.KWOTA * 100 AS BIGINT) "
                                "FROM JV_DEKRETY D JOIN JV_DOKUMENTY A ON A.ID = D.ID_DOKUMENTU"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            const int wn = s.field(0).asInteger(), ma = s.field(1).asInteger(), stan = s.field(2).asInteger();
            const Grosze kwota = s.field(3).value().toLongLong();
            // A posting goes in once for each side it has, and both sides may fall under the same
            // key. The sums are left as they are, without netting.
            if (wn > 0)
                sumy[{syntetyka(symbole.at(wn)).toUtf8(), stan}].first += kwota;
            if (ma > 0)
                sumy[{syntetyka(symbole.at(ma)).toUtf8(), stan}].second += kwota;
            s.next();
        }
        s.close();
        c.tr.commit();
    }
    QStringList oczekiwane;
    int n = 0;
    // The map runs by key, first the bytes of the symbol and then the state, unbooked before
    // booked, and that gives the row order and the numbering from 1. %2 is used twice because the
    // account and its synthetic part are the same here.
    for (const auto &[klucz, s] : sumy)
        oczekiwane << QStringLiteral("%1 %2 %3 %4 %5 %2").arg(++n).arg(QString::fromUtf8(klucz.first)).arg(klucz.second).arg(s.first).arg(s.second);
    const QStringList kol = {"ID", "KONTO", "ZAKSIEGOWANY", "KWOTA_WN", "KWOTA_MA", "SYNTETYKA"};
    const QStringList kwoty = {"KWOTA_WN", "KWOTA_MA"};
    const QStringList rok = wynik(QStringLiteral("JV_WYKAZ_DEKRETOW_NA_KONTACH(' a.ID>0 ', 1, 0)"), kol, kwoty, {});
    EXPECT_EQ(rok, oczekiwane);
    EXPECT_EQ(wynik(QStringLiteral("JV_WYKAZ_DEKRETOW_NA_KONTACH('a.ID > 0 AND k.ID > 0', 1, 0)"), kol, kwoty, {}), rok);
}

// The numbers must be among the stages SetUpTestSuite builds, 0 included, or ustawEtap finds no
// entry.
INSTANTIATE_TEST_SUITE_P(Etapy, ObrotyMiesiaceTest, ::testing::Values(0, 1, 2, 3, 4, 5), nazwaEtapu);

// The figures an accountant checks by hand: an opening balance with a month's credit, a
// two-sided settlement account against the same account without the mark, a range's days.
TEST(ObrotyPrzyklady, TheFiguresOfASmallLedger)
{
    testenv::TempFolder folder;
    const QString baza = folder.file(QStringLiteral("male.fdb"));
    ASSERT_TRUE(QFile::copy(ksiegi::bazaAktualna(), baza));
    QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
    testenv::Connection c(baza);
    auto sql = [&](const QString &t, const QVariantList &w = {}) { fb::executeImmediate(c.db, c.tr, t, w); };
    auto konto = [&](int id, int nad, const char *symbol, int dwu) {
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
                           "SALDO_DWUSTRONNE, DOZ_KSIEG, SLOWNIK_ID, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, 1, 0, 'TEST', "
                           "CURRENT_TIMESTAMP)"),
            {id, nad, nad ? 0 : 1, QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol), dwu});
    };
    konto(801, 0, "130", 0);
    konto(802, 801, "130-01", 0);
    konto(803, 0, "201", 1);
    konto(804, 803, "201-01", 0);
    konto(805, 803, "201-02", 0);
    konto(806, 0, "202", 0);
    konto(807, 806, "202-01", 0);
    konto(808, 806, "202-02", 0);
    konto(809, 0, "490", 0);
    auto dokument = [&](int id, int okres, const char *data) {
        sql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                           "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, ?, 5, 'T', ?, '0', ?, ?, ?, 'TEST', "
                           "CURRENT_TIMESTAMP)"),
            {id, okres, id, id, QLatin1String(data), QLatin1String(data)});
    };
    int lp = 0;
    // An account of 0 with an empty name is the missing side. Amounts are in zlotys here, passed
    // as text and cast in the statement, unlike the grosze of the large ledger.
    auto dekret = [&](int dok, int okres, int wn, const char *nazwaWn, int ma, const char *nazwaMa, const char *kwota) {
        sql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, "
                           "KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, ?, ?, ?, ?, ?, "
                           "CAST(? AS NUMERIC(15,2)), CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
            {dok, okres, ++lp, wn, QLatin1String(nazwaWn), ma, QLatin1String(nazwaMa), QLatin1String(kwota)});
    };
    dokument(9001, 0, "2010-01-01");
    dekret(9001, 0, 802, "130-01", 0, "", "100");
    dokument(9002, 3, "2010-03-05");
    dekret(9002, 3, 0, "", 802, "130-01", "30");
    dekret(9002, 3, 804, "201-01", 809, "490", "100");
    dekret(9002, 3, 807, "202-01", 809, "490", "100");
    dokument(9003, 3, "2010-03-12");
    dekret(9003, 3, 809, "490", 805, "201-02", "30");
    dekret(9003, 3, 809, "490", 808, "202-02", "30");
    dekret(9003, 3, 809, "490", 809, "490", "5");
    // wiersze opens a connection of its own and sees only committed rows.
    c.tr.commit();

    auto wiersze = [&](const QString &sql) {
        testenv::Connection k(baza);
        fb::Sql s(&k.db, &k.tr);
        s.setSql(sql);
        s.execQuery();
        QStringList out;
        while (s.open() && !s.eof()) {
            QStringList w;
            for (int i = 0; i < s.fieldCount(); ++i)
                w << (s.field(i).isNull() ? QStringLiteral("-") : s.field(i).asString());
            out << w.join(QLatin1Char(' '));
            s.next();
        }
        return out;
    };
    // The opening 100 less the March credit of 30: 100 before the month, 70 after it, and nothing
    // on the credit side.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT BO_WN, MIES_MA, NARAST_WN, NARAST_MA, SALDO_WN_P, SALDO_WN_K, SALDO_MA_K "
                                     "FROM JV_OBROTY_ANALITYCZNYCH(3, -1, NULL) WHERE KONTO = '130-01'")),
              QStringList{"100.00 30.00 100.00 30.00 100.00 70.00 0.00"});
    // 201 shows 100 and 30 because its two accounts are netted apart; 202 nets the same totals to
    // 70. The chart built above has no 701, so that symbol gives no row.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT KONTO, SALDO_WN_K, SALDO_MA_K, NARAST_WN, NARAST_MA FROM JV_OBROTY_SYNTETYCZNYCH(-1, -1, NULL) "
                                     "WHERE KONTO IN ('201', '202', '701')")),
              (QStringList{"201 100.00 30.00 100.00 30.00", "202 70.00 0.00 100.00 30.00"}));
    // 490 is credited 100, 100 and 5, together 205, and debited 30, 30 and 5, together 65, which
    // leaves 140 on the credit side. With the whole year asked, the month is 0 and before equals
    // after.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT KONTO, SALDO_WN_K, SALDO_MA_K, SALDO_WN_P, SALDO_MA_P, MIES_WN, MIES_MA "
                                     "FROM JV_OBROTY_SYNTETYCZNYCH(-1, -1, NULL) WHERE KONTO = '490'")),
              QStringList{"490 0.00 140.00 0.00 140.00 0.00 0.00"});
    EXPECT_EQ(wiersze(QStringLiteral("SELECT KONTO, SALDO_WN, SALDO_MA, PERSALDO_WN FROM JV_SALDA_KONT_SYNTETYCZNYCH(-1, -1, NULL) "
                                     "WHERE KONTO STARTING '20'")),
              (QStringList{"201 100.00 30.00 70.00", "202 70.00 0.00 70.00"}));
    // Nothing precedes March in this range, so the opening row carries 0 on the credit side. The
    // first day debits 200 over the two groups, the second credits 60, and 140 remains.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT CAST(CAST(DZIEN AS DATE) AS VARCHAR(10)), WN, MA, SALDO_WN, SALDO_MA FROM JV_KONTO_SALDO_MIESIAC('201', '202-99', 3)")),
              (QStringList{"- - - - 0.00", "2010-03-05 200.00 0.00 200.00 0.00", "2010-03-12 0.00 60.00 140.00 0.00"}));
    EXPECT_EQ(wiersze(QStringLiteral("SELECT KONTO, SYNTETYKA FROM JV_OBROTY_ANALITYCZNYCH(-1, -1, NULL) WHERE KONTO = '201-02'")),
              QStringList{"201-02 201"});
}

TEST(ObrotyPrzyklady, TheSyntheticPartOfASymbol)
{
    // On a copy: the template is shared by the run's test processes, which copy it meanwhile.
    testenv::TempFolder folder;
    testenv::Connection c(testenv::copyDatabase(ksiegi::bazaAktualna(), folder));
    // A dash within five characters, exactly five, more than five, several dashes, a short symbol,
    // an empty one and one that starts with a dash: the limits of the rule that the function
    // syntetyka follows for the expected figures.
    const std::pair<const char *, const char *> przypadki[] = {
        {"201-00025", "201"}, {"40101", "40101"}, {"4010123", "40101"}, {"201-01-003", "201"}, {"130", "130"}, {"", ""}, {"-01", ""}};
    for (const auto &[konto, syntetyka] : przypadki) {
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT SYNTETYKA FROM KL_SYNTETYKA(?)"));
        s.params()[0].setValue(QString::fromLatin1(konto));
        s.execQuery();
        EXPECT_EQ(s.field(0).asString(), QString::fromLatin1(syntetyka)) << konto;
        s.close();
    }
}

} // namespace
