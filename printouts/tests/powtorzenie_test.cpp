// A print started from the preview lays the report out a second time: every form with sums of
// its own (groups, synthetic totals, carried-in columns) must give the same pages again.
#include "ksiegowe.h"

#include <report/engine.h>
#include <report/page.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Provides an opening document and 40 monthly ones with three postings each, over analytic
// accounts of three synthetic ones, so that groups, subtotals and carried sums all come into play.
class PowtorzenieTest : public Wydruki {
protected:
    void SetUp() override
    {
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        const int k202 = d.konto(QStringLiteral("202"), 0, 1, 1);
        d.konto(QStringLiteral("202-01"), k202, 1, 1);
        d.konto(QStringLiteral("990-01"), d.konto(QStringLiteral("990"), 0, 0), 0);
        const int bo = d.dokument(0, QStringLiteral("BO/1"));
        d.dekret(bo, 1, QStringLiteral("130-01"), QStringLiteral("202-01"), QStringLiteral("500.00"));
        // Names a debit account alone; the credit name is empty.
        d.dekret(bo, 2, QStringLiteral("990-01"), QString(), QStringLiteral("25.00"));
        // Enough postings for several pages in every printout.
        for (int i = 0; i < 40; ++i) {
            // Even i goes to period 3 and odd i to period 2, 20 documents each. Numbers are padded
            // to three digits, RK/001 to RK/040, so that sorting them as text keeps their numeric
            // order.
            const int dok = d.dokument(i % 2 ? 2 : 3, QStringLiteral("RK/%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            // Amounts change with each document: 1.25 and 2.10 for the first, 40.25 and 41.10 for
            // the last. Pages therefore carry different sums, and a shifted or doubled one shows
            // in the comparison.
            d.dekret(dok, 1, QStringLiteral("130-01"), QStringLiteral("202-01"), QStringLiteral("%1.25").arg(i + 1));
            d.dekret(dok, 2, QStringLiteral("202-01"), QStringLiteral("130-02"), QStringLiteral("%1.10").arg(i + 2));
            d.dekret(dok, 3, QStringLiteral("990-01"), QStringLiteral("130-02"), QStringLiteral("3.00"));
        }
        // Numbers the journal entries by the postings' own ids.
        s.firma(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = ID"));
        // The journals are printed for closed months.
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 3, 1, 0)"));
        zaloguj();
    }
};

TEST_F(PowtorzenieTest, EveryFormGivesTheSamePagesWhenLaidOutAgain)
{
    // One form to lay out: its class name, the query with the values bound to it, the parameter
    // list, an extra argument, and how many message box answers to queue.
    struct Przypadek {
        const char *klasa; QString sql; QVariantList wartosci; QStringList params; QVariant argument; int odpowiedzi;
    };
    const QString agr = QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(:OKRES,:KSIEG,:NAZWA_WYS,:START,:AGR,:TYP_DOK) ");
    // Period 3, then -1, then four nulls, in the order in which the parameters stand in the agr
    // query.
    const QVariantList agrWartosci{3, -1, QVariant(), QVariant(), QVariant(), QVariant()};
    const Przypadek przypadki[] = {
        {"Tfrm003", QStringLiteral("SELECT * FROM JV_DOKUMENTY"), {}, {QStringLiteral("PARAMS_END")}, {}, 0},
        {"Tfrm008", QStringLiteral("SELECT * FROM JV_OBROTY_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)"), {3, -1, QVariant()},
         {QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("PARAMS_END")}, {}, 1},
        {"Tfrm009", QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID ORDER BY a.NUMER_DOK"), {},
         {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("PARAMS_END")}, {}, 0},
        {"Tfrm014", QStringLiteral("SELECT * FROM JV_SALDA_KONT_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)"), {3, -1, QVariant()},
         {QStringLiteral("PARAMS_END")}, {}, 1},
        {"Tfrm016", QStringLiteral("SELECT * FROM JV_TRANSAKCJE_KONTA(:KONTO,:KSIEG,:TYP_DOK) ORDER BY ID_OKRESU, NUMER_DOK, LP"),
         {d.idKonta(QStringLiteral("130-01")), -1, QVariant()},
         {QString::number(d.idKonta(QStringLiteral("130-01"))), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("PARAMS_END")}, {}, 0},
        {"Tfrm019", agr, agrWartosci, {QStringLiteral("PARAMS_END")}, {}, 2},
        {"Tfrm020", agr, agrWartosci, {QStringLiteral("PARAMS_END")}, {}, 0},
        {"Tfrm025",
         QStringLiteral("select a.id, a.numer_dok, e.kod, a.data_dokumentu, a.data_wprowadzenia, a.data_ksiegowania, b.id_konto_wn, "
                        "b.id_konto_ma, b.lp, b.nazwa_wn, c.bilansowe as b_wn, b.kwota, b.nazwa_ma, d.bilansowe as b_ma, b.tresc, "
                        "b.nr_rach, b.nr_dziennika, b.data_op_gosp from jv_dokumenty a join jv_dekrety b on b.id_dokumentu = a.id "
                        "left join jv_plankont c on c.id = b.id_konto_wn left join jv_plankont d on d.id = b.id_konto_ma "
                        "join jv_kody_dok e on e.id = a.rodzaj_id where a.id_okresu = 3 order by a.numer_dok, b.lp"),
         {}, {QStringLiteral("3"), QStringLiteral("WSZYSTKO"), QStringLiteral("PARAMS_END")}, 3, 1},
        {"Tfrm026", QStringLiteral("SELECT * FROM JV_DOKUMENTY"), {}, {QStringLiteral("3"), QStringLiteral("PARAMS_END")}, {}, 1},
    };
    // For each form the query is opened, the form is built on it and gives up its report, and that
    // one report is run twice.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        // Answers are queued before the form is created, so they are ready whenever it asks. The
        // first answer for Tfrm019 is Yes; the remaining ones, there and elsewhere, are No.
        for (int i = 0; i < p.odpowiedzi; ++i)
            responder.answer(i == 0 && QLatin1String(p.klasa) == QLatin1String("Tfrm019") ? testenv::Button::Yes : testenv::Button::No);
        // The form is created by its class name directly, so a plain widget is enough as the
        // owner. The window, the query and params are declared before the report and so outlive
        // it.
        QWidget okno;
        fb::Query q(dmMain->dbGlowna, dmMain->tsnGlowna);
        q.setSql(p.sql);
        // Values are bound by position, so their order in the table must follow the parameters in
        // the SQL text, and this has to happen before the query is opened.
        for (int i = 0; i < p.wartosci.size(); ++i)
            q.params()[i] = p.wartosci[i];
        q.open();
        QStringList params = p.params;
        ArgumentyWydruku a;
        a.owner = &okno;
        a.query = &q;
        a.params = &params;
        a.argument = p.argument;
        TfrmWydruk *f = utworzFormularz(QString::fromLatin1(p.klasa), a);
        ASSERT_NE(f, nullptr);
        // Tfrm026 goes without this step; the other forms take their parameters here, before their
        // report is handed over.
        if (QLatin1String(p.klasa) != QLatin1String("Tfrm026"))
            f->vPodstawParametry(&params);
        // The unique_ptr owns the report from here on and keeps it for both passes.
        std::unique_ptr<report::Report> rep(f->takeReport());
        std::vector<QStringList> pierwszy;
        // Each pass gets a new page store but the same report. Whatever the report's own sums hold
        // after the first pass is still there when the second starts, so a total that is not reset
        // makes the pages differ.
        for (int przebieg = 0; przebieg < 2; ++przebieg) {
            report::PageStore strony;
            report::Engine(*rep, strony).run();
            if (przebieg == 0) {
                // Without this, two empty runs would count as equal.
                EXPECT_GE(strony.count(), 1);
                // The texts are copied out because the first store is gone when its pass ends.
                for (int i = 0; i < strony.count(); ++i)
                    pierwszy.push_back(wydruki::teksty(*strony.page(i)));
                continue;
            }
            // Stops on a different page count, as the loop below indexes the first pass's pages by
            // the second pass's numbers.
            ASSERT_EQ(std::size_t(strony.count()), pierwszy.size());
            for (int i = 0; i < strony.count(); ++i)
                EXPECT_EQ(wydruki::teksty(*strony.page(i)), pierwszy[std::size_t(i)]) << "strona " << i + 1;
        }
    }
}

} // namespace
