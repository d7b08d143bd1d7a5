// A budget unit's bookkeeper makes the month's RB-28 in JV on an installation as Administrator
// makes it: two expense accounts bound to their division and paragraph, the year's postings on
// them booked; then from the menu the reports list, a new report named and computed with the
// accounts ticked in the parameters and their side and value chosen from the keyboard, the
// lines checked, the report reopened with the same choices, printed and read back from the
// PDF. Every figure is summed here from the postings.

#include "rbdroga.h"

#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include "corelib/session/sesja.h"
#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/analyses/tfrmsprawrbdane.h"
#include "ledger/analyses/tfrmsprawrbparam.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/tfrmselect.h"

#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

using klawiatura::pusc;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using rbdroga::pokazane;
using rbdroga::Wybor;

constexpr int kRok = testenv::kInstallationYear;

QString kwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d); }
sys::Decimal liczba(const char *s) { return *sys::Decimal::parse(QString::fromLatin1(s)); }

struct Dekret {
    int miesiac;
    const char *wn, *ma, *kwota;
};

// The two classified accounts: an account text, its division and paragraph, the classification.
struct Konto {
    const char *symbol, *dzial, *paragraf;
    QString klasyfikacja() const { return QLatin1String(dzial) + QLatin1Char('-') + QLatin1String(paragraf); }
};

} // namespace

TEST(RB28Road, AMonthsExpenditureReportComputedFromTheBookedPostingsAndPrinted)
{
    program::Program p(false);
    p.uruchom();
    auto haslo = program::podajHasloSysdba();
    p.zalogujAdmina();
    EXPECT_TRUE(haslo.fired());
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    const int iOkres = sesjaMain()->PobierzOkresJV();
    ASSERT_EQ(iOkres, program::dataPracy().month());

    // The budget classification and the chart: 400-01 for administration's materials, 400-02
    // for the school's services; 201 and 130 beside them.
    auto sql = [&p](const QString &t, const QVariantList &w = {}) { return p.firmaWartosc(t, w); };
    const Konto konta[] = {{"400-01", "75023", "4210"}, {"400-02", "80101", "4300"}};
    auto konto = [&](const QString &symbol, int nad) {
        const int id = sql(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, "
                           "DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
            {id, nad, nad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, nad ? symbol.section('-', 1) : symbol});
        return id;
    };
    for (const char *s : {"130", "201"})
        konto(QLatin1String(s), 0);
    const int k400 = konto(QStringLiteral("400"), 0);
    int n = 900;
    for (const Konto &k : konta) {
        ++n;
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {n, QLatin1String(k.dzial), QStringLiteral("Dział ") + QLatin1String(k.dzial)});
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {n, QLatin1String(k.paragraf), QStringLiteral("Paragraf ") + QLatin1String(k.paragraf)});
        sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = ?, PARAGRAF_ID = ? WHERE ID = ?"), {n, n, konto(QLatin1String(k.symbol), k400)});
    }

    // The year's postings through the ledger's posting service, booked; June's is after the report.
    const Dekret dekrety[] = {
        {1, "400-01", "201", "1500.00"}, {1, "400-02", "201", "820.40"}, {2, "400-01", "130", "249.99"},
        {2, "201", "400-02", "20.40"},   {3, "130", "400-01", "49.99"},  {4, "400-01", "201", "300.00"},
        {6, "400-02", "201", "77.00"},
    };
    {
        fb::Database *db = sesjaMain()->dbGlowna;
        fb::Transaction *tr = sesjaMain()->tsnGlowna;
        const int kod = sql(QStringLiteral("SELECT MIN(ID) FROM JV_KODY_DOK WHERE KOD = 'PK'")).toInt();
        for (const Dekret &d : dekrety) {
            const QDateTime dzien(QDate(kRok, d.miesiac, 10), QTime(0, 0));
            const int dok = dmFinanse->iWstawDokumentJV(db, tr, d.miesiac, -1, kod, QString(), dzien, dzien, QStringLiteral("Wydatki"),
                                                        QString());
            dmFinanse->iWstawDekret(db, tr, dok, QLatin1String(d.wn), QLatin1String(d.ma), liczba(d.kwota), QStringLiteral("Dekret"),
                                    dzien, dzien, QString(), 0, QString());
        }
        tr->commitRetaining();
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1"));
        sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = DATA_DOKUMENTU"));
    }
    // Each account's debit and credit turnover up to the report's month.
    std::map<QString, std::pair<sys::Decimal, sys::Decimal>> obroty;
    for (const Dekret &d : dekrety)
        if (d.miesiac <= iOkres) {
            obroty[QLatin1String(d.wn)].first = obroty[QLatin1String(d.wn)].first + liczba(d.kwota);
            obroty[QLatin1String(d.ma)].second = obroty[QLatin1String(d.ma)].second + liczba(d.kwota);
        }
    auto wartosc = [&](const QString &k, const QString &strona, const QString &rodzaj) {
        const auto [wn, ma] = obroty[k];
        if (rodzaj == QLatin1String("NARAST."))
            return strona == QLatin1String("WN") ? wn : ma;
        return strona == QLatin1String("WN") ? wn - ma : ma - wn;
    };

    // Sprawozdania → Sprawozdania RB: the list opens on RB 28; Ins makes a new report.
    klawiatura::kliknijW(p.okno->mdiArea()->viewport());
    p.okno->akcja(QStringLiteral("actSprawozRB"))->trigger();
    pusc(2);
    TfrmSprawRB *lista = frmSprawRB;
    ASSERT_TRUE(lista) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(lista->rgSpraw->itemIndex(), 1);
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmSprawRBDane *e = frmSprawRBDane;
    ASSERT_TRUE(e) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(e->caption(), QStringLiteral("Nowe sprawozdanie RB 28"));
    EXPECT_EQ(e->cmbOkres->currentText(),
              sql(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString());
    klawiatura::kliknijW(e->edtNazwa);
    pisz(QStringLiteral("RB-28 za maj"));

    // Ctrl+R: the parameters. Plan from 400-01's debit turnover as preset; execution from
    // 400-01's debit balance and 400-02's debit turnover, both changed from the preset credit
    // balance; costs from 400-02's debit balance as preset.
    const QList<Wybor> wybory = {
        {0, "400-01", "WN", "NARAST.", {0, 0}},
        {2, "400-01", "WN", "SALDO", {1, 0}},
        {2, "400-02", "WN", "NARAST.", {1, 1}},
        {4, "400-02", "WN", "SALDO", {0, 0}},
    };
    QStringList uwagi;
    auto parametry = testenv::whenDialogShown(QStringLiteral("frmSprawRBParam"), [&](QDialog *d) {
        auto *o = static_cast<TfrmSprawRBParam *>(d);
        if (o->pgcZakladki->currentIndex() != 0)
            uwagi << QStringLiteral("the dialog opens on tab %1").arg(o->pgcZakladki->currentIndex());
        rbdroga::parametry(o, wybory, uwagi);
    });
    p.boxes.clear();
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    pusc(2);
    ASSERT_TRUE(parametry.fired());
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();

    // The lines as summed here, by classification.
    struct Linia {
        sys::Decimal plan, wykonanie, koszty;
    };
    std::map<QString, Linia> linie;
    QString k[5];
    for (const Wybor &w : wybory) {
        const Konto &ko = *std::find_if(std::begin(konta), std::end(konta), [&](const Konto &x) { return w.konto == QLatin1String(x.symbol); });
        const sys::Decimal v = wartosc(w.konto, QLatin1String(w.strona), QLatin1String(w.obroty));
        Linia &l = linie[ko.klasyfikacja()];
        (w.zakladka == 0 ? l.plan : w.zakladka == 2 ? l.wykonanie : l.koszty) =
            (w.zakladka == 0 ? l.plan : w.zakladka == 2 ? l.wykonanie : l.koszty) + v;
        k[w.zakladka] += w.konto + (QLatin1String(w.obroty) == QLatin1String("SALDO") ? QStringLiteral("S") : QStringLiteral("N")) +
                         (QLatin1String(w.strona) == QLatin1String("WN") ? QStringLiteral("W") : QStringLiteral("M")) + QLatin1Char(',');
    }
    ASSERT_EQ(kwota(linie[QStringLiteral("75023-4210")].wykonanie), QStringLiteral("2 000,00"));
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : %1").arg(linie.size())});
    ASSERT_GT(e->iSprawozdanie, 0);
    const int id = e->iSprawozdanie;
    EXPECT_EQ(sql(QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB28 WHERE ID = ?"), {id}).toString(),
              k[0] + ';' + k[1] + ';' + k[2] + ';' + k[3] + ';' + k[4] + ';');
    // The editor's lines: classification, plan, commitments, execution, liabilities (three), costs.
    QStringList pokazaneLinie, oczekiwaneLinie;
    for (int w = 0; w < e->tblPozycje->rowCount(); ++w) {
        QStringList komorki;
        for (int c = 0; c < e->tblPozycje->columnCount(); ++c)
            komorki << e->tblPozycje->item(w, c)->text();
        pokazaneLinie << komorki.join(QLatin1Char(' '));
    }
    const QString zero = kwota(sys::Decimal());
    for (const auto &[klasa, l] : linie)
        oczekiwaneLinie << QStringList{klasa, kwota(l.plan), zero, kwota(l.wykonanie), zero, zero, zero, kwota(l.koszty)}.join(' ');
    EXPECT_EQ(pokazaneLinie, oczekiwaneLinie);

    // Ctrl+S saves and closes; the list shows the report.
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    ASSERT_FALSE(frmSprawRBDane) << p.boxes.texts().join('|').toStdString();
    klawiatura::kliknijW(lista->grdGrid);
    pusc(2);
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), id));
    EXPECT_EQ(lista->queData->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("RB-28 za maj"));

    // F2 reopens it; its parameters show the same choices, Esc leaves them.
    klawisz(Qt::Key_F2);
    e = frmSprawRBDane;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja sprawozdania RB 28"));
    QStringList odczytane;
    auto ponownie = testenv::whenDialogShown(QStringLiteral("frmSprawRBParam"), [&](QDialog *d) {
        auto *o = static_cast<TfrmSprawRBParam *>(d);
        for (int z = 0; z < 5; ++z)
            for (int w = 0; w < o->tabele[z]->rowCount(); ++w)
                if (o->tabele[z]->item(w, 0)->checkState() == Qt::Checked)
                    odczytane << QStringLiteral("%1 %2 %3").arg(z).arg(o->tabele[z]->item(w, 0)->text(), pokazane(o->tabele[z], w));
        // Ctrl+Shift+Tab from the first tab goes round to costs, the keyboard in its list.
        klawiatura::kliknijW(o->tabele[0]);
        klawisz(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        odczytane << QStringLiteral("zakładka %1 %2").arg(o->pgcZakladki->currentIndex()).arg(fokus() == o->tabele[4]);
        klawisz(Qt::Key_Escape);
        if (o->isVisible())
            o->reject();
    });
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    pusc(2);
    ASSERT_TRUE(ponownie.fired());
    QStringList wybrane;
    for (const Wybor &w : wybory)
        wybrane << QStringLiteral("%1 %2 %3/%4").arg(w.zakladka).arg(w.konto, QLatin1String(w.strona), QLatin1String(w.obroty));
    EXPECT_EQ(odczytane, wybrane << QStringLiteral("zakładka 4 1"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = ?"), {id}).toInt(), int(linie.size()))
        << "Esc in the parameters computes nothing";

    // Ctrl+P: "RB-28 sprawozdanie testowe." chosen with the arrows, the preview to PDF.
    const QString plik = p.folder.file(QStringLiteral("rb28.pdf"));
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QStringLiteral("300")));
        klawiatura::kliknijW(s->lstWydruk);
        if (wiersz < 0 || !klawiatura::strzalkamiDo([s, wiersz] { return s->lstWydruk->currentRow() == wiersz; })) {
            s->reject();
            return;
        }
        klawisz(Qt::Key_Return);
        if (s->isVisible())
            s->reject();
    });
    {
        testenv::ZapisPodgladu zapis(plik);
        klawiatura::kliknijW(e->edtNazwa);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
        EXPECT_EQ(zapis.strony(), 1);
    }
    pusc(2);
    const QString t = testenv::pdfText(plik).simplified();
    if (testenv::requirePdftotext()) {
        ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing from " << plik.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH W ROKU %1").arg(kRok)))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("do dnia 31 maja %1").arg(kRok))) << t.toStdString();
        // Each line with its seven amounts, then its division's sums (one line a division here),
        // the empty column summed as 0,00.
        for (const auto &[klasa, l] : linie) {
            const QString wiersz = QStringList{klasa, kwota(l.plan), zero, kwota(l.wykonanie), zero, zero, zero, kwota(l.koszty)}.join(' ');
            EXPECT_TRUE(t.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
            const QString suma = QStringList{kwota(l.plan), zero, kwota(l.wykonanie), zero, zero, zero, zero, kwota(l.koszty)}.join(' ');
            EXPECT_TRUE(t.contains(suma)) << suma.toStdString() << "\n" << t.toStdString();
        }
        EXPECT_FALSE(t.contains(kwota(obroty[QStringLiteral("400-02")].first + liczba("77.00")))) << "June is not in May's report";
        EXPECT_TRUE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
    }
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_FALSE(frmSprawRBDane);
    EXPECT_TRUE(lista->isEnabled());
    lista->close();
    pusc(2);
}
