// The end of a year as a bookkeeper walks it from the keyboard on a new installation: the chart
// made in its window, two documents entered in the register, one booked there and the other by
// the ledger administrator's booking tab after the close of its month was refused; the months
// closed in turn, the last one reopened with the emergency password and closed again, the
// document check run from the control tab, the year-close wizard walked page by page with Ctrl+D, the next year's dictionaries converted,
// and the opening balance printed in the next year and read back from the PDF. Besides: the
// program and ledger settings changed by keys and read back after reopening, and a user who may
// only look refused every change of the administrator and of the ledger settings.

#include "droga.h"
#include "program.h"

#include "corelib/printing/tfrmraport.h"
#include "corelib/session/sesja.h"
#include "corelib/session/tfrmhaslosysdba.h"
#include "corelib/session/uprawnienia.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/admin/tfrmustawienia.h"
#include "ledger/admin/tfrmustawieniajv.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "testing/aktualna.h"
#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

const QString kAwaria = QStringLiteral("Kod#Awaria1");

struct PozycjaDokumentu {
    QString wn, ma, kwota; // the amount as typed
};

// A PK document typed into the register: Ins, the code and the text of its head, each posting
// in the posting editor (Ins, the two accounts and the amount, Ctrl+S), Ctrl+S on the head.
int wpiszDokumentPK(program::Program &p, TfrmDokumenty *r, const QString &tresc, const QList<PozycjaDokumentu> &pozycje)
{
    r->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    EXPECT_TRUE(d) << p.boxes.texts().join('|').toStdString();
    if (!d)
        return 0;
    EXPECT_EQ(fokus(), d->cmbKod);
    pisz(QStringLiteral("PK"));
    EXPECT_TRUE(tabDo(d->edtTresc));
    pisz(tresc);
    for (const PozycjaDokumentu &poz : pozycje) {
        klawisz(Qt::Key_Insert);
        TfrmDekretDane *e = frmDekretDane;
        EXPECT_TRUE(e) << p.boxes.texts().join('|').toStdString();
        if (!e)
            return 0;
        EXPECT_TRUE(tabDo(e->edtWN));
        pisz(poz.wn);
        EXPECT_TRUE(tabDo(e->edtMA));
        pisz(poz.ma);
        EXPECT_TRUE(tabDo(e->edtKwota));
        pisz(poz.kwota);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << p.boxes.texts().join('|').toStdString();
    }
    const int id = d->iIdDokumentu;
    EXPECT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_TRUE(r->isEnabled()) << p.boxes.texts().join('|').toStdString();
    return id;
}

using droga::nacisnij;
using droga::naZakladke;

QString nazwaOkresu(program::Program &p, int okres)
{
    return p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {okres}).toString();
}

// The working month and the last closed one, as the parameters hold them.
QString miesiace(program::Program &p)
{
    return p.firmaWartosc(QStringLiteral("SELECT MIES_ROB_JV || ' ' || MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0")).toString();
}

// The journal numbers of the period's postings in the order of their documents and lines.
QString dzienniki(program::Program &p, int okres)
{
    return p.firmaWartosc(QStringLiteral("SELECT LIST(COALESCE(K.NR_DZIENNIKA, '-'), ' ') FROM (SELECT K.NR_DZIENNIKA FROM JV_DEKRETY K "
                                         "JOIN JV_DOKUMENTY D ON D.ID = K.ID_DOKUMENTU WHERE K.ID_OKRESU = ? "
                                         "ORDER BY D.NUMER_DOK, K.LP) K"),
                          {okres})
        .toString();
}

TEST(YearEndRoad, MonthsClosedAndReopenedThenTheYearCarriedIntoTheNextYearsOpeningBalance)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    const testenv::EnvVar awaria("KELM_EMERGENCY_PASSWORD", kAwaria.toUtf8().constData());
    const int rok = program::dataPracy().year();
    // The next year's database, made for its year and registered as the console does before
    // the year's end.
    const QString nast = p.folder.path() + QStringLiteral("/firma_nast.fdb");
    testenv::podstawBazeAktualna(nast);
    testenv::runStatement(nast, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = ?, NAZWA = REPLACE(NAZWA, ?, ?), "
                                               "OPIS = REPLACE(OPIS, ?, ?)"),
                          {rok + 1, QString::number(rok), QString::number(rok + 1), QString::number(rok), QString::number(rok + 1)});
    p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                           "SELECT MAX(ID) + 1, 'Firma nast', ?, ?, 1, 0, 'TEST', CURRENT_TIMESTAMP FROM AD_BAZY"),
            {nast, rok + 1});
    p.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ? WHERE ID = ?"), {nast, p.bazaId()});
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(sesjaMain()->dbNast->connected()) << "the next year's database is opened at login";
    const int iOkres = sesjaMain()->PobierzOkresJV();
    ASSERT_GT(iOkres, 1);

    // The chart from the menu's keys: the bank, the cost settlement and the unit's fund.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << p.boxes.texts().join('|').toStdString();
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"));
    droga::konto(plan, QStringLiteral("800"), QStringLiteral("Fundusz jednostki"));
    plan->close();
    droga::pusc();

    // Two documents of the working month; the first booked with Ctrl+K in the register.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    const int dokA = wpiszDokumentPK(p, r, QStringLiteral("Wpłata funduszu i koszty"),
                                     {{QStringLiteral("130"), QStringLiteral("800"), QStringLiteral("1000,00")},
                                      {QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("250,50")}});
    const int dokB = wpiszDokumentPK(p, r, QStringLiteral("Koszty maja"), {{QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("100,00")}});
    ASSERT_GT(dokA, 0);
    ASSERT_GT(dokB, 0);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), dokA));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    const auto zaksiegowane = [&p] {
        return p.firmaWartosc(QStringLiteral("SELECT LIST(ZAKSIEGOWANY, ' ') FROM (SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY ORDER BY ID)")).toString();
    };
    ASSERT_EQ(zaksiegowane(), QStringLiteral("1 0")) << p.boxes.texts().join('|').toStdString();
    r->close();
    droga::pusc();

    // The balances the opening balance must carry, reckoned from the postings (grosze).
    const qint64 saldo130 = 100000 - 25050 - 10000, saldo490 = 25050 + 10000, saldo800 = -100000;
    const QString maj = nazwaOkresu(p, iOkres);

    QStringList pytania;
    QString poWyborze, bilansWn, bilansMa, bilansNumer;
    int bilansWierszy = -1;
    bool bAwariaPokazana = false, bKonwersjaPokazana = false;
    const bool bAdmin = droga::wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        QApplication::setActiveWindow(a);
        // The months before the working month close one after another; the working month,
        // holding an unbooked document, is refused and stays open.
        // A month without postings is closed with no journal number given.
        naZakladke(a, a->tbsZamkMies);
        for (int m = 0; m < iOkres; ++m) {
            EXPECT_EQ(a->edtMiesiacRob->text().toStdString(), nazwaOkresu(p, m).toStdString());
            p.boxes.clear();
            nacisnij(a, "btnZamknijMiesiac");
            EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Zamknięto miesiąc %1.\nNadano numery dzienników 0 dekretom").arg(nazwaOkresu(p, m))))
                << m << ' ' << p.boxes.texts().join('|').toStdString();
        }
        EXPECT_EQ(miesiace(p), QStringLiteral("%1 %2").arg(iOkres).arg(iOkres - 1));
        EXPECT_EQ(a->edtMiesiacZamk->text(), nazwaOkresu(p, iOkres - 1));
        p.boxes.clear();
        nacisnij(a, "btnZamknijMiesiac");
        EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("W okresie [%1] występują niezaksięgowane dokumenty").arg(maj)))
            << p.boxes.texts().join('|').toStdString();
        EXPECT_EQ(a->edtMiesiacRob->text().toStdString(), maj.toStdString());

        // The booking tab: the month proposed, the unbooked document listed, all marked with
        // "Zaznacz/ odznacz wszystkie" and booked by "Wykonaj operację".
        naZakladke(a, a->tbsOdksieguj);
        EXPECT_EQ(a->cmbMiesiac->currentText(),
                  p.firmaWartosc(QStringLiteral("SELECT OPIS FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString());
        EXPECT_EQ(a->iWiersze, 1);
        {
            // The document's dates as the session writes dates.
            QAbstractItemModel *m = a->grdDokKsieg->model();
            int kol = -1;
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Data dok."))
                    kol = c;
            ASSERT_GE(kol, 0);
            EXPECT_EQ(m->data(m->index(0, kol)).toString().toStdString(), sys::dateToStr(program::dataPracy()).toStdString());
        }
        EXPECT_TRUE(tabDo(a->chbOdksieguj));
        klawisz(Qt::Key_Space);
        EXPECT_EQ(a->iZaznaczone, 1);
        p.boxes.clear();
        nacisnij(a, "btnZaksiegujDokumenty");
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ilość zaksięgowanych dokumentów : 1")});
        EXPECT_EQ(a->iWiersze, 0) << "the booked document leaves the list";

        // Now the working month closes and its postings get their journal numbers.
        naZakladke(a, a->tbsZamkMies);
        p.boxes.clear();
        nacisnij(a, "btnZamknijMiesiac");
        pytania << p.boxes.texts();
        EXPECT_EQ(a->edtMiesiacZamk->text().toStdString(), maj.toStdString());

        // Ctrl+L: the emergency password, the question, and the month open again without its
        // journal numbers.
        auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&](QDialog *d) {
            auto *h = static_cast<TfrmHasloSysdba *>(d);
            bAwariaPokazana = true;
            EXPECT_EQ(fokus(), h->edtAwaria);
            pisz(kAwaria);
            klawisz(Qt::Key_Return);
        });
        p.boxes.clear();
        klawisz(Qt::Key_L, Qt::ControlModifier);
        droga::pusc();
        EXPECT_TRUE(haslo.fired());
        // The keyboard back in the administrator, as the desktop gives it back when the
        // password window goes.
        QApplication::setActiveWindow(a);
        EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Czy chcesz przywrócić poprzednio zamknięty miesiąc. Kontynuować?")))
            << p.boxes.texts().join('|').toStdString();
        EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Miesiąc [%1] został otwarty.").arg(maj)))
            << p.boxes.texts().join('|').toStdString();
        EXPECT_EQ(a->edtMiesiacRob->text().toStdString(), maj.toStdString());
        EXPECT_EQ(dzienniki(p, iOkres), QStringLiteral("- - -"));
        EXPECT_EQ(miesiace(p), QStringLiteral("%1 %2").arg(iOkres).arg(iOkres - 1));

        // Every month to the year's last closes; after it there is none to close.
        for (int m = iOkres; m <= 12; ++m) {
            EXPECT_EQ(a->edtMiesiacRob->text().toStdString(), nazwaOkresu(p, m).toStdString());
            p.boxes.clear();
            nacisnij(a, "btnZamknijMiesiac");
            EXPECT_TRUE(p.boxes.texts().contains(m == iOkres ? QStringLiteral("Miesiąc [%1] zamknięty poprawnie").arg(maj)
                                                             : QStringLiteral("Zamknięto miesiąc %1.\nNadano numery dzienników 0 dekretom")
                                                                   .arg(nazwaOkresu(p, m))))
                << m << ' ' << p.boxes.texts().join('|').toStdString();
            if (m == iOkres)
                pytania << p.boxes.texts();
        }
        EXPECT_TRUE(a->edtMiesiacRob->text().isEmpty());
        EXPECT_EQ(a->edtMiesiacZamk->text(), nazwaOkresu(p, 12));
        p.boxes.clear();
        nacisnij(a, "btnZamknijMiesiac");
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Nie ma miesiąca który można zamknąć!")});

        // The control tab before the year's close: the document check ticked with the space
        // bar, Ctrl+Shift+K, run without a backup; the closed year's documents need no repair,
        // and the report shown is closed with Esc.
        naZakladke(a, a->tbsKontrola);
        EXPECT_TRUE(tabDo(a->chbOper));
        EXPECT_TRUE(klawiatura::strzalkamiDo([a] { return a->chbOper->currentRow() == 3; }));
        klawisz(Qt::Key_Space);
        EXPECT_EQ(a->chbOper->item(3)->checkState(), Qt::Checked);
        p.boxes.clear();
        p.boxes.answer(testenv::Button::Yes).answer(testenv::Button::No);
        bool bRaport = false;
        // The report window, once it shows, closed by its Esc.
        QTimer raport;
        raport.setInterval(20);
        QObject::connect(&raport, &QTimer::timeout, [&] {
            if (!frmRaport || !frmRaport->isVisible())
                return;
            raport.stop();
            bRaport = true;
            QApplication::setActiveWindow(frmRaport->window());
            frmRaport->setFocus();
            klawisz(Qt::Key_Escape);
        });
        raport.start();
        klawisz(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        droga::pusc();
        raport.stop();
        QApplication::setActiveWindow(a);
        EXPECT_TRUE(bRaport) << "the report window shows the lines";
        EXPECT_EQ(frmRaport, nullptr);
        QStringList kontrola;
        for (int i = 0; i < a->lstKontrola->count(); ++i)
            kontrola << a->lstKontrola->item(i)->text();
        EXPECT_EQ(kontrola, (QStringList{QStringLiteral("4. Kontrola kompletności dokumentów"),
                                         QStringLiteral("Kontrola kompletności dokumentów nie wymagała naprawy"), QString()}));
        EXPECT_FALSE(a->sPlikRaportu.isEmpty());
        EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Kontrola modułu JV zakończona.\nSzczegóły w pliku : ")
                                             + QDir::toNativeSeparators(a->sPlikRaportu)))
            << p.boxes.texts().join('|').toStdString();
        naZakladke(a, a->tbsZamkMies);

        // "Zamknięcie roku": the pages turned with Ctrl+D, the accounts ticked by their class
        // digits, 490 carried summed.
        auto *dalej = a->findChild<QWidget *>(QStringLiteral("btnDalej"));
        ASSERT_TRUE(dalej);
        EXPECT_FALSE(dalej->isVisible()) << "no wizard key before the year close starts";
        nacisnij(a, "btnZamknijRok");
        EXPECT_TRUE(a->bKreator);
        EXPECT_TRUE(dalej->isVisible());
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("WYBÓR SPOSOBU ZAMKNIĘCIA ROKU"));
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("WYBÓR KONT BILANSOWYCH"));
        for (int cyfra : {1, 4, 8}) {
            QCheckBox *c = a->strKonta[0].klasy.value(cyfra);
            EXPECT_TRUE(c && tabDo(c)) << cyfra;
            klawisz(Qt::Key_Space);
        }
        const int id490 = p.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '490'")).toInt();
        // Tab reaches the row's checked mode, the arrow the other one.
        auto *a490 = a->findChild<QRadioButton *>(QStringLiteral("rgA%1").arg(id490));
        EXPECT_TRUE(a490 && tabDo(a490));
        klawisz(Qt::Key_Right);
        EXPECT_EQ(fokus(), a->findChild<QRadioButton *>(QStringLiteral("rgS%1").arg(id490)));
        poWyborze = a->strKonta[0].edtWybor->text();
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("WYBÓR KONT POZABILANSOWYCH"));
        klawisz(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("PARAMETRY NOWEGO BILANSU OTWARCIA"));
        EXPECT_EQ(a->edtTypDok->text(), QStringLiteral("BO - Bilans otwarcia"));
        EXPECT_EQ(a->edtNumerDok->text(), QStringLiteral("BO/00001"));
        EXPECT_EQ(a->edtOpis->text(), QStringLiteral(" Dokument bilans otwarcia rok %1").arg(rok + 1));
        EXPECT_EQ(a->dtpDokumentu->date(), QDate(rok + 1, 1, 1));
        EXPECT_EQ(a->edtUzytkownik->text(), QStringLiteral("ADMIN"));
        EXPECT_TRUE(tabDo(a->edtOpis));
        klawisz(Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("Bilans otwarcia roku %1").arg(rok + 1));

        // Leaving the parameters: the conversion of the dictionaries asked for and run for the
        // ledger's group, then the opening balance made and shown.
        bKonwersjaPokazana = droga::bilansZKonwersja(p, a, pytania);
        EXPECT_EQ(a->lblTytul->text(), QStringLiteral("BILANS OTWARCIA NOWEGO ROKU"));
        bilansNumer = a->edtBONumer->text();
        bilansWn = a->edtBOWn->text();
        bilansMa = a->edtBOMa->text();
        bilansWierszy = a->grdBO->isHidden() ? -1 : a->queBO->recordCount();
        EXPECT_EQ(a->edtBOOpis->text(), QStringLiteral("Bilans otwarcia roku %1").arg(rok + 1));
        klawisz(Qt::Key_Escape);
        droga::pusc();
        EXPECT_FALSE(a->isVisible()) << "Esc closes the administrator";
    });
    ASSERT_TRUE(bAdmin);
    EXPECT_TRUE(bAwariaPokazana);
    EXPECT_TRUE(bKonwersjaPokazana);

    // The working month's close numbered its three postings in the code's journal, both times:
    // after the reopening anew from the same start.
    EXPECT_TRUE(pytania.contains(QStringLiteral("Zamknięto miesiąc %1.\nNadano numery dzienników 3 dekretom").arg(maj)))
        << pytania.join('|').toStdString();
    EXPECT_EQ(dzienniki(p, iOkres), QStringLiteral("1 2 3"));
    EXPECT_EQ(miesiace(p), QStringLiteral("-1 12"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1")).toInt(), 13);
    EXPECT_EQ(zaksiegowane(), QStringLiteral("1 1"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(DATA_KSIEGOWANIA AS DATE) FROM JV_DOKUMENTY WHERE ID = ?"), {dokB}).toDate(),
              program::dataPracy())
        << "booked on the working date";

    // The wizard: the choice kept, the question naming both databases, the success box, the
    // new document's head and its three postings.
    EXPECT_EQ(poWyborze, QStringLiteral("130A;490S;800A;"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT FIRST 1 PAR_PRZENIES FROM JV_ZAMKNIJ_ROK ORDER BY ID DESC")).toString(), poWyborze);
    EXPECT_TRUE(pytania.contains(QStringLiteral("Utworzono bilans otwarcia nowego roku."))) << pytania.join('|').toStdString();
    EXPECT_TRUE(std::any_of(pytania.cbegin(), pytania.cend(), [&](const QString &t) {
        return t.endsWith(QStringLiteral("do bazy [Firma nast] na przełomie lat %1/%2??").arg(rok).arg(rok + 1));
    })) << pytania.join('|').toStdString();
    EXPECT_EQ(bilansNumer, QStringLiteral("BO/00001"));
    EXPECT_EQ(bilansWn, QStringLiteral("1 000,00"));
    EXPECT_EQ(bilansMa, QStringLiteral("1 000,00"));
    EXPECT_EQ(bilansWierszy, 3);

    // The next year from the login window: its opening balance printed from the register and
    // read back, each account with the balance carried on its side.
    p.zamknij();
    p.boxes.clear();
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome);
    klawiatura::kliknijW(shell::frmWelcome->cmbBaza);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return shell::frmWelcome->cmbBaza->currentText() == QLatin1String("Firma nast"); }));
    p.boxes.setFallback(testenv::Button::No); // no backup of the new year's database yet
    p.zaloguj(QStringLiteral("ADMIN"), testenv::installationAdminPassword(), QDate(rok + 1, 1, 12));
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    ASSERT_EQ(sesjaMain()->PobierzRokBazy(), rok + 1);
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    const QString t = droga::wydruk(p, r->grdGrid, 4, p.folder.file(QStringLiteral("bo.pdf")), false);
    ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing";
    const QStringList linie = t.split(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("BILANS OTWARCIA KONT SYNTETYCZNYCH NA DZIEŃ %1.01.01").arg(rok + 1))) << t.toStdString();
    const auto wiersz = [](const QString &konto, const QString &nazwa, qint64 saldo) {
        const QString wn = droga::zl(saldo > 0 ? saldo : 0), ma = droga::zl(saldo < 0 ? -saldo : 0);
        return QStringList{konto, nazwa, wn, ma, wn, ma}.join(QLatin1Char(' '));
    };
    for (const QString &w : {wiersz(QStringLiteral("130"), QStringLiteral("Rachunek bieżący"), saldo130),
                             wiersz(QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"), saldo490),
                             wiersz(QStringLiteral("800"), QStringLiteral("Fundusz jednostki"), saldo800)})
        EXPECT_TRUE(linie.contains(w)) << w.toStdString() << "\n" << t.toStdString();
    r->close();
    droga::pusc();
}

// The program and ledger settings from the keyboard, each saved with Ctrl+S and shown again
// after reopening; then a user who may only look at the administrator and the ledger settings
// opens both and is refused every change, with the books as they were.
TEST(YearEndRoad, SettingsChangedByKeysAndAViewOnlyUserRefused)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    // The DOS edition's counterparties file in a folder of its own.
    ASSERT_TRUE(QDir().mkpath(p.folder.file(QStringLiteral("dos"))));
    const QString kontrahenci = p.folder.file(QStringLiteral("dos/sp_kontr.dbf"));
    {
        QFile f(kontrahenci);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Ustawienia systemu (Ctrl+Alt+U): the archive days typed, the counterparties' update
    // switched on with its reminder, its file chosen with Ctrl+K; Ctrl+S.
    const auto ustawienia = [&p] {
        p.okno->activateWindow();
        QApplication::setActiveWindow(p.okno.get());
        QTest::keyClick(p.okno.get(), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
        droga::pusc();
        return qobject_cast<TfrmUstawienia *>(p.okno->findMdiChild(QStringLiteral("TfrmUstawienia")));
    };
    TfrmUstawienia *u = ustawienia();
    ASSERT_TRUE(u) << p.boxes.texts().join('|').toStdString();
    auto pole = [](TfrmUstawieniaBaza *o, const char *kolumna) { return o->pola.pole(QLatin1String(kolumna))->kontrolka.data(); };
    auto *arch = qobject_cast<QLineEdit *>(pole(u, "ARCH_DNI"));
    auto *sciezka = qobject_cast<QLineEdit *>(pole(u, "SCIEZKA_DOS_KONTR"));
    ASSERT_TRUE(arch && sciezka);
    EXPECT_FALSE(sciezka->isEnabled()) << "the update is off in a new database";
    {
        // Ctrl+K does nothing while the update is off.
        arch->setFocus();
        auto nic = droga::wybierzPlik(kontrahenci);
        klawisz(Qt::Key_K, Qt::ControlModifier);
        EXPECT_FALSE(nic.fired());
        nic.cancel();
    }
    ASSERT_TRUE(tabDo(arch));
    klawisz(Qt::Key_A, Qt::ControlModifier);
    pisz(QStringLiteral("14"));
    auto *wlacz = u->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KONTR_1"));
    ASSERT_TRUE(wlacz);
    p.boxes.clear();
    // The switch's group is reached with Tab on its checked item, the arrow turns it on.
    auto *wylacz = u->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KONTR_0"));
    ASSERT_TRUE(wylacz && wylacz->isChecked());
    ASSERT_TRUE(tabDo(wylacz));
    klawisz(Qt::Key_Right);
    EXPECT_TRUE(wlacz->isChecked());
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("UWAGA!"));
    EXPECT_TRUE(sciezka->isEnabled());
    {
        auto wybor = droga::wybierzPlik(kontrahenci);
        klawisz(Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
    }
    EXPECT_EQ(QDir::cleanPath(sciezka->text()), QDir::cleanPath(kontrahenci));
    EXPECT_EQ(fokus(), sciezka) << "the cursor stands in the field the file went into";
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program.")});
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawienia")), nullptr) << "saved and closed";
    u = ustawienia();
    ASSERT_TRUE(u);
    EXPECT_EQ(qobject_cast<QLineEdit *>(pole(u, "ARCH_DNI"))->text(), QStringLiteral("14"));
    EXPECT_EQ(QDir::cleanPath(qobject_cast<QLineEdit *>(pole(u, "SCIEZKA_DOS_KONTR"))->text()), QDir::cleanPath(kontrahenci));
    EXPECT_TRUE(u->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KONTR_1"))->isChecked());
    // Esc without a change still asks; No leaves the row as saved.
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Zapisać wprowadzone zmiany ?")});
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawienia")), nullptr);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ARCH_DNI || ' ' || AKT_DOS_KONTR FROM KL_PARAMETRY WHERE ID = 0")).toString(),
              QStringLiteral("14 1"));

    // Ustawienia JV: booking by the document's date, the settlements' update on with its
    // reminder; Ctrl+S, and the window shows both again.
    const auto ustawieniaJV = [&p] {
        p.okno->activateWindow();
        QApplication::setActiveWindow(p.okno.get());
        p.okno->akcja(QStringLiteral("actSystemUstawieniaJV"))->trigger();
        droga::pusc();
        return qobject_cast<TfrmUstawieniaJV *>(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")));
    };
    TfrmUstawieniaJV *j = ustawieniaJV();
    ASSERT_TRUE(j) << p.boxes.texts().join('|').toStdString();
    auto *systemowa = j->findChild<QRadioButton *>(QStringLiteral("SPOSOB_KSIEGOWANIA_0"));
    ASSERT_TRUE(systemowa && systemowa->isChecked());
    ASSERT_TRUE(tabDo(systemowa));
    klawisz(Qt::Key_Right);
    EXPECT_TRUE(j->findChild<QRadioButton *>(QStringLiteral("SPOSOB_KSIEGOWANIA_1"))->isChecked());
    auto *knrWyl = j->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KNR_0"));
    ASSERT_TRUE(knrWyl && knrWyl->isChecked());
    ASSERT_TRUE(tabDo(knrWyl));
    p.boxes.clear();
    klawisz(Qt::Key_Right);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("UWAGA!"));
    EXPECT_TRUE(pole(j, "SCIEZKA_DOS_KNR")->isEnabled());
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program.")});
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")), nullptr) << "saved and closed";
    j = ustawieniaJV();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->findChild<QRadioButton *>(QStringLiteral("SPOSOB_KSIEGOWANIA_1"))->isChecked());
    EXPECT_TRUE(j->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KNR_1"))->isChecked());
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT SPOSOB_KSIEGOWANIA || ' ' || AKT_DOS_KNR FROM JV_PARAMETRY WHERE ID = 0")).toString(),
              QStringLiteral("1 1"));

    // A user who may look at the administrator and the ledger settings and nothing more.
    const QString login = QStringLiteral("PODGLAD");
    const int jan = p.dodajUzytkownika(login, QStringLiteral("Haslo-1p"));
    for (const char *klasa : {"TfrmKelmAdmin", "TfrmUstawieniaJV"})
        testenv::dodajPrawaOkna(p.inst.adminDb, jan, QString::fromLatin1(klasa), 1, 0, 0, 0);
    const auto stan = [&p] {
        return p.firmaWartosc(QStringLiteral("SELECT P.MIES_ROB_JV || ' ' || P.MIESIAC_ZAMK || ' ' || P.SPOSOB_KSIEGOWANIA || ' ' || "
                                             "(SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1) || ' ' || "
                                             "(SELECT COUNT(*) FROM JV_ZAMKNIJ_ROK) FROM JV_PARAMETRY P WHERE P.ID = 0"))
            .toString();
    };
    const QString przed = stan();
    p.zamknij();
    p.boxes.clear();
    p.boxes.setFallback(testenv::Button::No);
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome) << p.boxes.texts().join('|').toStdString();
    p.zaloguj(login, QStringLiteral("Haslo-1p"));
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    p.boxes.setFallback(testenv::Button::Yes);
    const QString odmowa = uprawnieniaMain()->sBrakDopisuEdycji;
    ASSERT_FALSE(odmowa.isEmpty());
    QStringList odmowy;
    bool bHasloAwaryjne = false;
    const bool bAdmin = droga::wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        QApplication::setActiveWindow(a);
        auto awaria = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&](QDialog *d) {
            bHasloAwaryjne = true;
            d->reject();
        });
        // Each change the window offers: booking, closing, reopening, rebuilding, the year.
        nacisnij(a, "btnZaksiegujDokumenty");
        odmowy << p.boxes.texts();
        naZakladke(a, a->tbsZamkMies);
        for (const char *przycisk : {"btnZamknijMiesiac", "btnGenerujStanKont", "btnZamknijRok"}) {
            p.boxes.clear();
            nacisnij(a, przycisk);
            odmowy << p.boxes.texts();
        }
        EXPECT_FALSE(a->bKreator) << "the wizard does not start";
        p.boxes.clear();
        klawisz(Qt::Key_L, Qt::ControlModifier);
        odmowy << p.boxes.texts();
        awaria.cancel();
    });
    ASSERT_TRUE(bAdmin) << "the view right opens the window";
    EXPECT_FALSE(bHasloAwaryjne) << "the reopening is refused before the emergency password is asked";
    EXPECT_EQ(odmowy, QStringList(5, odmowa));
    EXPECT_EQ(stan(), przed);

    // The ledger settings open and show; a change is refused at Ctrl+S and the window stays;
    // Esc, No: the row as it was.
    j = ustawieniaJV();
    ASSERT_TRUE(j) << p.boxes.texts().join('|').toStdString();
    auto *wprowadzenia = j->findChild<QRadioButton *>(QStringLiteral("SPOSOB_KSIEGOWANIA_1"));
    ASSERT_TRUE(wprowadzenia);
    // Tab stops on each group's chosen item; the window holds more stops than one tabDo round.
    for (int i = 0; i < 80 && fokus() != wprowadzenia; ++i)
        klawisz(Qt::Key_Tab);
    ASSERT_EQ(fokus(), wprowadzenia) << "Tab reaches the group on its chosen item";
    klawisz(Qt::Key_Right);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{odmowa});
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")), j);
    p.boxes.clear();
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")), nullptr);
    EXPECT_EQ(stan(), przed);
}

} // namespace
