// The VAT-7 and CIT-2 windows from the keyboard: in each list, with the cursor in the grid,
// Insert opens a new return, F2 the current one and Ctrl+Del asks the list's own question; the
// grid's pop-up menu holds the commands, each with an access letter. In each editor, with the
// cursor in a box, Ctrl+S saves, Enter moves on and Esc closes; its pop-up menu is lettered too,
// and a new CIT-2 return starts with the company's header. The parameters windows take the same
// keys in their grids and letter their menus; F1 and the help buttons open the returns' help.

#include "faktury.h"

#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmcit2par.h"
#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmvat7par.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using klawiatura::fokus;
using klawiatura::klawisz;
using testenv::Button;

// The texts of a control's right-click menu as shown, without the access letters' markers.
QStringList menu(const QWidget *w)
{
    QStringList t;
    for (const QAction *a : w->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(QLatin1Char('&')));
    return t;
}

class KlawiszeDeklaracji : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
        f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                             "DATA_WYPELNIENIA, NIP_FIRMY, C29) VALUES (GEN_ID(GEN_RE_VAT7_ID, 1), 3, ?, 3, 1, 10, 0, '2', '2', 'Jan', "
                             "'Nowak', CURRENT_DATE, '521-000-11-22', 0)"),
              {ksiegi::kRok});
        f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, IMIE, NAZWISKO, "
                             "DATA_WYPELNIENIA) VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, 3, 1, 0, 'Jan', 'Nowak', CURRENT_DATE)"),
              {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, 3, 31)});
    }
    void TearDown() override
    {
        f.boxes.setFallback(Button::No);
        glowne->closeAllChildren();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
    }
    struct Rodzaj {
        const char *nazwa;
        const char *tabela;
        std::function<vat::ListaDeklaracji *()> lista;
        std::function<vat::EdytorDeklaracji *()> edytor;
        QStringList menuListy;
        QString pytanieUsun;
        QStringList menuEdytora;
    };
    std::vector<Rodzaj> rodzaje()
    {
        return {
            {"VAT-7", "RE_VAT7",
             [] {
                 CRejestr::vVAT7MDI(nullptr);
                 return static_cast<vat::ListaDeklaracji *>(frmVAT7);
             },
             [] { return static_cast<vat::EdytorDeklaracji *>(frmVAT7Dane); },
             {QStringLiteral("Nowa Deklracja"), QStringLiteral("Zmiana Deklaracji"), QStringLiteral("Kasowanie deklaracji"),
              QStringLiteral("-"), QStringLiteral("Zablokuj zmiany w wybranej deklracji"), QStringLiteral("Odblokuj")},
             QStringLiteral("Usunąć wybraną deklarację?"),
             {QStringLiteral("Pobierz Dane"), QStringLiteral("Co sumowac / Parametry"),
              QStringLiteral("Pobierz tylko dane firmowe z parametrów firmy")}},
            {"CIT-2", "RE_CIT2",
             [] {
                 CRejestr::vCIT2MDI(nullptr);
                 return static_cast<vat::ListaDeklaracji *>(frmCIT2);
             },
             [] { return static_cast<vat::EdytorDeklaracji *>(frmCIT2Dane); },
             {QStringLiteral("Nowa Deklracja"), QStringLiteral("Kasowanie deklaracji"), QStringLiteral("-"),
              QStringLiteral("Zablokuj zmiany w wybranej deklracji"), QStringLiteral("Odblokuj")},
             QStringLiteral("Usunąć deklarację CIT2 ?"),
             {QStringLiteral("Pobierz Dane"), QStringLiteral("Co sumowac / Parametry"),
              QStringLiteral("Pobierz tylko dane Firmowe z parametrów formy")}},
        };
    }
    void zamknijEdytor(const Rodzaj &r)
    {
        if (vat::EdytorDeklaracji *ed = r.edytor()) {
            f.boxes.setFallback(Button::No);
            ed->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};


TEST_F(KlawiszeDeklaracji, TheListsCommandsAreKeysInTheGridAndItsPopUpMenu)
{
    for (const Rodzaj &r : rodzaje()) {
        SCOPED_TRACE(r.nazwa);
        vat::ListaDeklaracji *l = r.lista();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->DBGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(menu(l->DBGrid1), r.menuListy);
        EXPECT_EQ(testenv::popupLetterFaults(l), QStringList());
        const QString wiersze = f.wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(r.tabela))).join(QLatin1Char('|'));

        // Insert: a new return's editor over the disabled list; Esc closes it, its changes dropped.
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_Insert);
        vat::EdytorDeklaracji *ed = r.edytor();
        ASSERT_NE(ed, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ed->iTryb, 0);
        EXPECT_FALSE(l->isEnabled());
        EXPECT_EQ(menu(ed), r.menuEdytora);
        EXPECT_EQ(testenv::popupLetterFaults(ed), QStringList());
        f.boxes.clear();
        f.boxes.answer(Button::No);
        klawisz(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(r.edytor(), nullptr) << "Esc closes through the question, answered No";
        EXPECT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_TRUE(l->isEnabled());

        // F2: the current return.
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        ed = r.edytor();
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->iTryb, 1);
        zamknijEdytor(r);

        // Ctrl+Del: the list's own question; No keeps the return.
        klawiatura::kliknijW(l->DBGrid1);
        f.boxes.clear();
        f.boxes.answer(Button::No);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_EQ(f.boxes.last().text, r.pytanieUsun);
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(r.tabela))).join(QLatin1Char('|')), wiersze);
        l->close();
        QApplication::processEvents();
    }
}

// While the boxes are computed the editor says "Proszę czekać ..."; a run its parameters stop
// is told with the notice still standing, and the notice is gone once the run ends either way.
TEST_F(KlawiszeDeklaracji, TheComputationStandsBehindItsWaitNotice)
{
    const int konto = f.wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_PLANKONT WHERE ID > 0")).toInt();
    const struct {
        const char *nazwa;
        const char *wiersz; // one parameter row more than the computation takes
        int ile;
    } przypadki[] = {
        {"VAT-7", "INSERT INTO RE_VAT7_PAR (ID, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, ID_KONTA, STRONA) "
                  "VALUES (GEN_ID(GEN_RE_VAT7_PAR_ID, 1), 13, 0, 'NETTO', '+', 40, 0, NULL)",
         81},
        {"CIT-2", "INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, 'MM', '+', 19)",
         21},
    };
    const std::vector<Rodzaj> r = rodzaje();
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(r[i].nazwa);
        vat::ListaDeklaracji *l = r[i].lista();
        ASSERT_NE(l, nullptr);
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        vat::EdytorDeklaracji *ed = r[i].edytor();
        ASSERT_NE(ed, nullptr);
        QAction *pobierz = nullptr;
        for (QAction *a : ed->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == QLatin1String("Pobierz Dane"))
                pobierz = a;
        ASSERT_NE(pobierz, nullptr);
        ASSERT_NE(ed->pnlCzekaj, nullptr);
        EXPECT_EQ(ed->pnlCzekaj->text(), QStringLiteral("Proszę czekać ...  trwa pobieranie danych !!!"));

        // Within the limit: the boxes are filled and the notice is gone.
        f.sql(QStringLiteral("DELETE FROM %1_PAR").arg(QLatin1String(r[i].tabela)));
        f.sql(QString::fromLatin1(przypadki[i].wiersz), i == 0 ? QVariantList{} : QVariantList{konto});
        f.boxes.clear();
        pobierz->trigger();
        EXPECT_FALSE(ed->pnlCzekaj->isVisible());
        EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();

        // Beyond it: the refusal comes while the notice stands over the editor.
        for (int n = 1; n < przypadki[i].ile; ++n)
            f.sql(QString::fromLatin1(przypadki[i].wiersz), i == 0 ? QVariantList{} : QVariantList{konto});
        QStringList przyOdmowie;
        const auto poprzedni = ui::MessageBox::setResponder([&](const ui::MessageBox::BoxInfo &b) {
            przyOdmowie << b.text.section(QLatin1Char('\n'), 0, 0) + (ed->pnlCzekaj->isVisible() ? QStringLiteral(" | czekaj") : QString());
            return ui::MessageBox::Button::Ok;
        });
        pobierz->trigger();
        ui::MessageBox::setResponder(poprzedni);
        EXPECT_EQ(przyOdmowie, QStringList{QStringLiteral("za mala tablica na parametry | czekaj")});
        EXPECT_FALSE(ed->pnlCzekaj->isVisible());
        zamknijEdytor(r[i]);
        l->close();
        QApplication::processEvents();
    }
}

// In a box of the editor: Enter goes on to the next field, Ctrl+S saves and closes the editor,
// with the typed amount in the return.
TEST_F(KlawiszeDeklaracji, TheEditorsKeysWorkWithTheCursorInABox)
{
    struct Pole {
        const char *nazwa;
        int nr;
        const char *kolumna;
        const char *wpisane;
        const char *zapisane;
    } pola[] = {{"VAT-7", 21, "C21", "125", "125.0000"}, {"CIT-2", 19, "P19", "1234,56", "1234.5600"}};
    const std::vector<Rodzaj> r = rodzaje();
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(r[i].nazwa);
        vat::ListaDeklaracji *l = r[i].lista();
        ASSERT_NE(l, nullptr);
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        vat::EdytorDeklaracji *ed = r[i].edytor();
        ASSERT_NE(ed, nullptr);
        QLineEdit *box = i == 0 ? frmVAT7Dane->pozycje.value(pola[i].nr) : frmCIT2Dane->pozycje.value(pola[i].nr);
        ASSERT_NE(box, nullptr);
        if (i == 0)
            frmVAT7Dane->pgcStrony->setCurrentWidget(frmVAT7Dane->pgcStrony->widget(1));
        else
            frmCIT2Dane->pgcStrony->setCurrentIndex(1);
        klawiatura::kliknijW(box);
        box->selectAll();
        klawiatura::pisz(QString::fromLatin1(pola[i].wpisane));
        ASSERT_EQ(fokus(), box);
        klawisz(Qt::Key_Return);
        EXPECT_NE(fokus(), box) << "Enter moves on";
        klawiatura::kliknijW(box);
        f.boxes.clear();
        f.boxes.setFallback(Button::Ok);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(r[i].edytor(), nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(pola[i].kolumna), QLatin1String(r[i].tabela))),
                  QStringList{QString::fromLatin1(pola[i].zapisane)});
        l->close();
        QApplication::processEvents();
    }
}

// A new CIT-2 return starts with the taxpayer's header of the company record, as a VAT-7 does.
TEST_F(KlawiszeDeklaracji, ANewCit2ReturnTakesTheCompanysHeader)
{
    const QString nazwa = testenv::StatementConnection(f.inst.adminDb).run(QStringLiteral("SELECT FIRST 1 NAZWA FROM AD_FIRMA ORDER BY ID")).toString();
    ASSERT_FALSE(nazwa.isEmpty());
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    EXPECT_EQ(frmCIT2Dane->pola[QStringLiteral("NAZWA_PELNA")]->text(), nazwa.left(100));
    // Typed over, and filled again from the menu.
    frmCIT2Dane->pola[QStringLiteral("NAZWA_PELNA")]->setText(QStringLiteral("Inna"));
    frmCIT2Dane->actions().at(2)->trigger();
    EXPECT_EQ(frmCIT2Dane->pola[QStringLiteral("NAZWA_PELNA")]->text(), nazwa.left(100));
}

// The parameters windows from the keyboard, with the cursor in the grid: Insert opens the entry
// panel on the box field, Esc there asks about the row and No drops it, F2 opens the current
// row, Ctrl+Del asks before deleting; the grid's pop-up menu gives the same commands, lettered.
TEST_F(KlawiszeDeklaracji, TheParametersWindowsCommandsAreKeysAndAPopUpMenu)
{
    f.sql(QStringLiteral("INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, 'MM', '+', 19)"),
          {f.idKonta(QStringLiteral("130"))});
    f.sql(QStringLiteral("INSERT INTO RE_VAT7_PAR (ID, POZYCJA, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, ID_KONTA) "
                         "VALUES (GEN_ID(GEN_RE_VAT7_PAR_ID, 1), 47, 0, 0, '------', '+', ?)"),
          {f.idKonta(QStringLiteral("130"))});
    const struct {
        const char *nazwa;
        const char *tabela;
        QStringList menu;
    } okna[] = {
        {"VAT-7", "RE_VAT7_PAR",
         {QStringLiteral("Dopisz"), QStringLiteral("Zmień"), QStringLiteral("Usuń "), QStringLiteral("Drukuj parametry")}},
        {"CIT-2", "RE_CIT2_PAR", {QStringLiteral("Dopisz"), QStringLiteral("Zmień"), QStringLiteral("Usuń ")}},
    };
    const std::vector<Rodzaj> r = rodzaje();
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(okna[i].nazwa);
        vat::ListaDeklaracji *l = r[i].lista();
        ASSERT_NE(l, nullptr);
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        ASSERT_NE(r[i].edytor(), nullptr);
        if (i == 0)
            frmVAT7Dane->btnParametry->click();
        else
            frmCIT2Dane->btnParametry->click();
        vat::ParametryDeklaracji *o = i == 0 ? static_cast<vat::ParametryDeklaracji *>(frmVAT7Par) : frmCIT2Par;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(menu(o->DBGrid1), okna[i].menu);
        EXPECT_EQ(testenv::popupLetterFaults(o), QStringList());
        const QString wiersze = f.wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(okna[i].tabela))).join(QLatin1Char('|'));

        klawiatura::kliknijW(o->DBGrid1);
        klawisz(Qt::Key_Insert);
        EXPECT_TRUE(o->pnlDane->isVisible());
        EXPECT_EQ(fokus(), o->edtPozycja);
        klawiatura::pisz(QStringLiteral("19"));
        klawisz(Qt::Key_Return);
        EXPECT_NE(fokus(), o->edtPozycja) << "Enter moves on";
        f.boxes.clear();
        f.boxes.answer(Button::No);
        klawisz(Qt::Key_Escape);
        ASSERT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy Zapisać zmiany  ?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No drops the row and the window closes; it is opened again from the editor.
        EXPECT_EQ(i == 0 ? static_cast<QWidget *>(frmVAT7Par) : frmCIT2Par, nullptr);
        if (i == 0)
            frmVAT7Dane->btnParametry->click();
        else
            frmCIT2Dane->btnParametry->click();
        o = i == 0 ? static_cast<vat::ParametryDeklaracji *>(frmVAT7Par) : frmCIT2Par;
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->queParametry->locate(QStringLiteral("POZYCJA"), i == 0 ? 47 : 19));

        klawiatura::kliknijW(o->DBGrid1);
        klawisz(Qt::Key_F2);
        EXPECT_TRUE(o->pnlDane->isVisible());
        EXPECT_EQ(o->edtPozycja->text(), i == 0 ? QStringLiteral("47") : QStringLiteral("19"));
        o->btnAnuluj->click();

        klawiatura::kliknijW(o->DBGrid1);
        f.boxes.clear();
        f.boxes.answer(Button::No);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną pozycję w parametrach?"));
        EXPECT_EQ(f.wiersze(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(okna[i].tabela))).join(QLatin1Char('|')), wiersze);
        o->close();
        QApplication::processEvents();
        zamknijEdytor(r[i]);
        l->close();
        QApplication::processEvents();
    }
}

// F1 in each list and parameters window, with the cursor in its grid, and its help button, open
// the returns' help topic.
TEST_F(KlawiszeDeklaracji, F1AndTheHelpButtonOpenTheReturnsHelp)
{
    const std::vector<Rodzaj> r = rodzaje();
    for (size_t i = 0; i < r.size(); ++i) {
        vat::ListaDeklaracji *l = r[i].lista();
        ASSERT_NE(l, nullptr);
        klawiatura::kliknijW(l->DBGrid1);
        klawisz(Qt::Key_F2);
        ASSERT_NE(r[i].edytor(), nullptr);
        if (i == 0)
            frmVAT7Dane->btnParametry->click();
        else
            frmCIT2Dane->btnParametry->click();
        vat::ParametryDeklaracji *par = i == 0 ? static_cast<vat::ParametryDeklaracji *>(frmVAT7Par) : frmCIT2Par;
        ASSERT_NE(par, nullptr);
        const std::pair<QWidget *, QWidget *> okna[] = {{par, par->DBGrid1}, {l, l->DBGrid1}};
        for (const auto &[okno, siatka] : okna) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(r[i].nazwa), okno->objectName()).toStdString());
            for (bool bKlawisz : {true, false}) {
                if (bKlawisz) {
                    klawiatura::kliknijW(siatka);
                    klawisz(Qt::Key_F1);
                } else {
                    auto *b = okno->findChild<QPushButton *>(QStringLiteral("btnHelp"));
                    ASSERT_NE(b, nullptr);
                    EXPECT_EQ(b->toolTip(), QStringLiteral("F1 - pomoc"));
                    b->click();
                }
                ui::HelpWindow *pomoc = ui::HelpWindow::instance();
                ASSERT_NE(pomoc, nullptr) << bKlawisz;
                EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/RejestrVAT.html"));
                delete pomoc;
            }
            if (okno == par) {
                par->close();
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                zamknijEdytor(r[i]);
            }
        }
        l->close();
        QApplication::processEvents();
    }
}

} // namespace
