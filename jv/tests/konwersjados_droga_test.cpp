// An office moving from the DOS edition, from the keyboard: Administrator makes the company
// database for the DOS year and converts the DOS edition's files into it through the wizard's
// pages (the folder chosen in its dialog, the status list read), JV logs in to the converted
// database and the bookkeeper finds the chart, the counterparties, a settlement account's open
// items and the balances on the printout as the DOS files had them; then the register's
// counterparties go back to the DOS edition's file. Every figure is reckoned from the files.

#include "droga.h"
#include "program.h"

#include "administrator/tdmsql.h"
#include "administrator/tfrmbaza.h"
#include "administrator/tfrmbazydane.h"
#include "administrator/tfrmbilansotwarcia.h"
#include "administrator/tfrmkonwersja.h"
#include "administrator/tfrmloguj.h"
#include "administrator/tfrmmain.h"
#include "administrator/tfrmsukces.h"
#include "administrator/tfrmwelcome.h"
#include "administrator/tests/plikidos.h"
#include "testing/klawiatura.h"
#include "shell/tfrmwelcome.h"
#include "corelib/session/sesja.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/analyses/tfrmsaldasynt.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "counterparties/tfrmkontrahent.h"
#include "counterparties/tedycjakontrahenta.h"
#include "corelib/dos/cdoswin.h"
#include "ledger/admin/tfrmustawienia.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/settlements/tfrmrozrachunkipar.h"
#include "testing/dbfpython.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <sys/settings.h>
#include <fb/query.h>
#include <fb/field.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <dbf/table.h>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using plikidos::w;

constexpr int kRokDos = 2010;

const QString kPolaKontrahentow = QStringLiteral("DO_SYM C(5); DO_NAZW C(40); DO_NAZW2 C(64); DO_INFO C(30); DO_KOD C(6); "
                                                  "DO_MSC C(30); DO_ADR C(40); DO_UWAGI C(20); DO_VAT C(1); DO_GRUP C(3); "
                                                  "DO_NAZWAJV C(40); DO_TEL C(30); DO_TERM N(3,0); DO_BLOKADA C(1); "
                                                  "DO_RABAT N(5,2); DO_OPIS C(40)");

// The DOS edition's counterparty register: two counterparties of one group; later a third one
// and the exchange structure the DOS edition ships beside its register.
void zapiszKontrahentowDos(const QString &dos, bool bPozniej)
{
    QJsonArray wiersze{w({"00015", "Hurtownia ", "Żółw Spółka z o.o.", "Hurtownia Żółw", "90-001", "Łódź", "Piotrkowska 1",
                          "725-000-11-22", "T", "G1"}),
                       w({"00016", "Ślusarnia Gęś", "", "", "00-950", "Warszawa", "Miodowa 5", "", "", "G1"})};
    QList<plikidos::Tabela> tabele;
    if (bPozniej) {
        wiersze.append(w({"00017", "Piekarnia Źródło", "", "", "30-001", "Kraków", "Rynek 2", "", "", "G1"}));
        tabele.append({QStringLiteral("STRU_KON.DBF"), kPolaKontrahentow + QStringLiteral("; DO_TYP N(1,0); DO_JAK N(2,0)"),
                       QJsonArray{}});
    }
    tabele.prepend({QStringLiteral("SP_KONTR.DBF"), kPolaKontrahentow, wiersze});
    plikidos::zapisz(dos, tabele, plikidos::Strona::Mazovia);
}

// The DOS year: two counterparties in a group, the chart with the counterparties' settlement
// account, the opening balance with one open bill, January's sale and bank statement, and the
// settlement register that shows the second bill paid. Letters as the DOS edition wrote them,
// in Mazovia.
void zapiszRokDos(const QString &dos)
{
    const QString dekrety = QStringLiteral("F_TRDOK C(3); F_TOPER C(10); F_TNRD C(6); F_POZ N(4,0); F_TTRESC C(40); "
                                           "F_WN C(15); F_MA C(15); F_KW N(15,2); F_TDATA D; F_RA C(20); F_DATAPL D");
    const QString dokumenty = QStringLiteral("F_RDOK C(3); F_NRD C(6); F_OPER C(10); F_TRESC C(40); F_DATA D; "
                                             "F_DATAOP D; F_DATAKS D; F_SWN N(18,2); F_SMA N(15,2)");
    zapiszKontrahentowDos(dos, false);
    plikidos::zapisz(
        dos,
        {{QStringLiteral("SP_GRODB.DBF"), QStringLiteral("W_GRODB C(3); W_NAZWODB C(30)"),
          QJsonArray{w({"G1", "Odbiorcy krajowi"})}},
         {QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
          QJsonArray{w({"131", "Rachunek bieżący"}), w({"201", "Rozrachunki z odbiorcami"}),
                     w({"20100015", "Hurtownia Żółw"}), w({"20100016", "Ślusarnia Gęś"}),
                     w({"700", "Sprzedaż towarów"})}},
         {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"})}},
         {QStringLiteral("KSO.DBF"),
          QStringLiteral("SYM_KONTA C(15); KSO_NAZW C(40); CZY_ROZ C(1); BO_WN N(15,2); BO_MA N(15,2)"),
          QJsonArray{w({"131", "", "", 1500.25, 0}), w({"20100015", "", "R", 300, 0})}},
         {QStringLiteral("KNRBO.DBF"),
          QStringLiteral("F_KONTO C(15); F_WN C(15); F_MA C(15); F_POZ N(4,0); F_TTRESC C(40); F_KW N(15,2); F_TDATA D; "
                         "F_RA C(20); F_DATAPL D; F_TRDOK C(3); F_TNRD C(6); F_TOPER C(10)"),
          QJsonArray{w({"20100015", "20100015", "", 1, "Faktura z grudnia", 300, "2009-12-10", "FV12/09", "2010-01-09",
                        "FS", "31", "ANNA"})}},
         {QStringLiteral("KT01.DBF"), dokumenty,
          QJsonArray{w({"FS", "1", "ANNA", "Sprzedaż towarów", "2010-01-05", "2010-01-05", "2010-01-05", 1734.56, 1734.56}),
                     w({"WB", "2", "ANNA", "Wyciąg bankowy nr 1", "2010-01-20", "2010-01-20", "2010-01-20", 1500, 1500})}},
         {QStringLiteral("KTT01.DBF"), dekrety,
          QJsonArray{w({"FS", "ANNA", "1", 1, "Sprzedaż towaru", "20100015", "700", 1234.56, "2010-01-05", "FV1/10",
                        "2010-01-19"}),
                     w({"FS", "ANNA", "1", 2, "Sprzedaż usługi", "20100016", "700", 500, "2010-01-05", "FV2/10",
                        "2010-01-19"}),
                     w({"WB", "ANNA", "2", 1, "Wpłata części", "131", "20100015", 1000, "2010-01-20", "FV1/10",
                        "2010-01-20"}),
                     w({"WB", "ANNA", "2", 2, "Wpłata całości", "131", "20100016", 500, "2010-01-20", "FV2/10",
                        "2010-01-20"})}},
         {QStringLiteral("KRR.DBF"),
          QStringLiteral("F_KONTO C(15); F_RA C(20); F_KW N(15,2); F_WN C(15); F_MA C(15); F_DATAPL D; F_TRDOK C(3); "
                         "F_TNRD C(6); F_POZ N(4,0)"),
          QJsonArray{w({"20100015", "FV1/10", 1234.56, "20100015", "700", "2010-01-19", "FS", "1", 1}),
                     w({"20100015", "FV1/10", 1000, "131", "20100015", "2010-01-20", "WB", "2", 1}),
                     w({"20100016", "FV2/10", 500, "20100016", "700", "2010-01-19", "FS", "1", 2}),
                     w({"20100016", "FV2/10", 500, "131", "20100016", "2010-01-20", "WB", "2", 2})}}},
        plikidos::Strona::Mazovia);
}

// The folder dialog answered as a person answers it: the folder typed into its name field,
// Enter.
testenv::DialogHandler wybierzFolder(const QString &folder, QString *tytul)
{
    return testenv::whenDialogShown(QStringLiteral("QFileDialog"), [folder, tytul](QDialog *d) {
        *tytul = d->windowTitle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        if (auto *nazwa = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nazwa->setFocus();
        klawiatura::pisz(folder);
        klawiatura::klawisz(Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
}

// Administrator on the installation's folder, its login window answered from the keyboard.
struct Konsola {
    explicit Konsola(const QString &folder)
    {
        modul = std::make_unique<TdmSql>();
        dmSql = modul.get();
        modul->vUstawSciezkeInstalacji(folder);
        auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
            auto *l = static_cast<TfrmLoguj *>(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            l->edtHaslo->setFocus();
            klawiatura::pisz(testenv::installationAdminPassword());
            klawiatura::klawisz(Qt::Key_Return);
        });
        okno = std::make_unique<TfrmMain>();
        zalogowany = login.fired() && modul->bZalogowany;
    }
    ~Konsola()
    {
        okno.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<WizardPage *>(w))
                delete w;
        modul->vRozlaczAdmin();
        dmSql = nullptr;
        modul.reset();
        QApplication::processEvents();
    }
    std::unique_ptr<TdmSql> modul;
    std::unique_ptr<TfrmMain> okno;
    bool zalogowany = false;
};

// A text the other reader took from a Mazovia file, its letters read by the Mazovia table.
QString zMazovii(const QString &tekst)
{
    return QString::fromUtf8(testenv::runPython(dbfpython::mazoviaPython() + QStringLiteral("sys.stdout.write(demaz(sys.argv[1]))"),
                                                {tekst}));
}

QString statusy(const TdmSql &m) { return m.slStatus.join(QLatin1Char('\n')); }

// Ctrl+Shift+Ins on the databases' page, the first page for a new company database of the DOS
// year in Mazovia letters, the second one with the database's path; the database is made.
void nowaBaza(Konsola &k, program::Program &p, const QString &baza)
{
    TfrmMain *m = k.okno.get();
    m->pgAdministrator->setCurrentWidget(m->tbsBazy);
    klawiatura::kliknijW(m->pgAdministrator->currentWidget());
    klawisz(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(frmWelcome) << "Ctrl+Shift+Ins opens the new database's wizard";
    klawiatura::kliknijW(frmWelcome->rdbNowa);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(frmWelcome->rdbNowa->isChecked());
    klawiatura::zastap(frmWelcome->edtRok, QString::number(kRokDos));
    ASSERT_TRUE(klawiatura::wybierz(frmWelcome->cmbKodowanie, QStringLiteral("Mazovia")));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmBaza && frmBaza->isVisible()) << p.boxes.texts().join('|').toStdString();
    klawiatura::zastap(frmBaza->edtBaza, baza);
    klawiatura::zastap(frmBaza->edtHaslo, QStringLiteral("masterkey"));
    p.boxes.clear();
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(baza)) << p.boxes.texts().join('|').toStdString() << statusy(*k.modul).toStdString();
}

// The counterparties' page: the folder from its dialog (Space on its button), the groups
// ticked, Enter; the JV page follows.
void stronaKontrahentow(Konsola &k, program::Program &p, const QString &dos)
{
    ASSERT_TRUE(frmKontr && frmKontr->isVisible()) << p.boxes.texts().join('|').toStdString();
    TfrmKontr *kontr = frmKontr;
    EXPECT_TRUE(QTest::qWaitForWindowActive(kontr));
    EXPECT_EQ(fokus(), kontr->edtFolderKontr) << "the page opens in its first field";
    klawiatura::kliknijW(kontr->edtFolderKontr);
    ASSERT_TRUE(klawiatura::tabDo(kontr->btnKontrSciezka));
    QString tytul;
    {
        auto d = wybierzFolder(dos, &tytul);
        klawisz(Qt::Key_Space);
        EXPECT_TRUE(d.fired());
    }
    EXPECT_EQ(tytul, QStringLiteral("Wybierz katalog"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(kontr));
    EXPECT_EQ(QDir(kontr->edtFolderKontr->text()), QDir(dos));
    ASSERT_TRUE(klawiatura::tabDo(kontr->chbGrupy));
    klawisz(Qt::Key_Space);
    EXPECT_TRUE(kontr->chbGrupy->isChecked());
    p.boxes.clear();
    klawisz(Qt::Key_Return);
    EXPECT_TRUE(k.modul->slStatus.contains(QStringLiteral("Import kontrahentów ... OK"))) << statusy(*k.modul).toStdString();
    ASSERT_TRUE(frmJV && frmJV->isVisible()) << p.boxes.texts().join('|').toStdString();
}

// The accounting data's page: the folder from its dialog (Enter on its button), the chart and
// the documents ticked; Enter is left to the caller.
void stronaJV(Konsola &k, const QString &dos)
{
    TfrmJV *jv = frmJV;
    EXPECT_TRUE(QTest::qWaitForWindowActive(jv));
    EXPECT_EQ(fokus(), jv->edtFolderJV) << "the page opens in its first field";
    klawiatura::kliknijW(jv->edtFolderJV);
    ASSERT_TRUE(klawiatura::tabDo(jv->btnJVSciezka));
    QString tytul;
    {
        // Enter on the folder button opens its dialog; it does not start the conversion.
        auto d = wybierzFolder(dos, &tytul);
        klawisz(Qt::Key_Return);
        EXPECT_TRUE(d.fired());
    }
    ASSERT_TRUE(jv->isVisible()) << statusy(*k.modul).toStdString();
    EXPECT_TRUE(QTest::qWaitForWindowActive(jv));
    EXPECT_EQ(QDir(jv->edtFolderJV->text()), QDir(dos));
    ASSERT_TRUE(klawiatura::tabDo(jv->chbPK));
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(jv->edtKonto->isVisible());
    ASSERT_TRUE(klawiatura::tabDo(jv->chbDok));
    klawisz(Qt::Key_Space);
}

} // namespace

TEST(DosConversionRoad, TheDosYearIsConvertedInAdministratorAndSeenInJV)
{
    program::Program p(true);
    const QString dos = p.folder.file(QStringLiteral("DOS"));
    QDir().mkpath(dos);
    zapiszRokDos(dos);
    const QString baza = p.folder.file(QStringLiteral("firma%1.fdb").arg(kRokDos));

    {
        Konsola k(p.folder.path());
        ASSERT_TRUE(k.zalogowany) << p.boxes.texts().join('|').toStdString();
        TfrmMain *m = k.okno.get();
        ASSERT_NO_FATAL_FAILURE(nowaBaza(k, p, baza));
        ASSERT_NO_FATAL_FAILURE(stronaKontrahentow(k, p, dos));
        ASSERT_NO_FATAL_FAILURE(stronaJV(k, dos));
        p.boxes.clear();
        klawisz(Qt::Key_Return);
        // The status list says each step; the months the DOS year has not reached are no
        // missing files. The document codes' file the folder lacks is named, in the log too.
        QStringList naLiscie;
        for (int i = 0; i < m->lstStatus->count(); ++i)
            naLiscie << m->lstStatus->item(i)->text();
        const QString s = naLiscie.join(QLatin1Char('\n'));
        for (const char *linia : {"Import kodow dokumentów .......... brak pliku: kdok.dbf", "Import planu kont .......... OK",
                                  "Import transakcji nierozliczoncych .......... OK",
                                  "Import dokumentów księgowych i transakcji .......... OK",
                                  "Rozliczanie rozrachunków .......... OK", "Sprawdzanie poprawności dokumentów .......... OK"})
            EXPECT_TRUE(naLiscie.contains(QString::fromUtf8(linia))) << linia << "\n" << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("kt02.dbf"))) << s.toStdString();
        EXPECT_EQ(m->cgPostep->value(), m->cgPostep->maximum());
        {
            QFile log(k.modul->sPlikLoguImportu());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
            EXPECT_TRUE(log.readAll().contains("kdok.dbf"));
        }
        EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join('|').toStdString();
        ASSERT_TRUE(frmSukces && frmSukces->isVisible()) << s.toStdString();

        // The last page: the database added to the list under a name.
        p.boxes.clear();
        p.boxes.answer(testenv::Button::Yes);
        auto rejestracja = testenv::whenDialogShown(QStringLiteral("frmBazyDane"), [](QDialog *d) {
            auto *b = static_cast<TfrmBazyDane *>(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            klawiatura::kliknijW(b->edtNazwa);
            klawiatura::pisz(QStringLiteral("Firma z DOS %1").arg(kRokDos));
            klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
            if (d->isVisible())
                b->btnZapisz->click();
        });
        klawiatura::kliknijW(frmSukces->btnKoniec);
        klawisz(Qt::Key_Space);
        EXPECT_TRUE(rejestracja.fired());
    }
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BAZY WHERE SCIEZKA = ?"), {baza}).toInt(), 1);

    // ---- JV on the converted database ------------------------------------------------------------
    auto haslo = program::podajHasloSysdba();
    p.boxes.clear();
    // The login window filled from the keyboard: the user, the password, the converted
    // database and a working day of the DOS year.
    const auto zalogujDoBazy = [&](int rok) {
        ASSERT_TRUE(shell::frmWelcome) << p.boxes.texts().join('|').toStdString();
        shell::TfrmWelcome *l = shell::frmWelcome;
        ASSERT_TRUE(klawiatura::wybierz(l->cmbLogin, QStringLiteral("ADMIN")));
        klawiatura::kliknijW(l->edtHaslo);
        pisz(testenv::installationAdminPassword());
        ASSERT_TRUE(klawiatura::wybierz(l->cmbBaza, QStringLiteral("Firma z DOS %1").arg(rok))) << l->cmbBaza->count();
        l->dtpData->setDate(QDate(rok, 1, 31));
        klawiatura::kliknijW(l->edtHaslo);
        klawisz(Qt::Key_Return);
        p.czekajNaLogowanie();
    };
    p.uruchom();
    zalogujDoBazy(kRokDos);
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(haslo.fired()) << "the first login brings the converted database up to the program";

    // The chart: the DOS accounts with their Polish names, the counterparties' accounts under 201.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << p.boxes.texts().join('|').toStdString();
    {
        QStringList drzewo;
        for (int i = 0; i < plan->treeKonto->topLevelItem(0)->childCount(); ++i)
            drzewo << plan->treeKonto->topLevelItem(0)->child(i)->text(0).simplified();
        EXPECT_EQ(drzewo, (QStringList{QStringLiteral("131 Rachunek bieżący"), QStringLiteral("201 Rozrachunki z odbiorcami"),
                                       QStringLiteral("700 Sprzedaż towarów")}));
        EXPECT_EQ(droga::naEkranie(plan->grdGrid, {QStringLiteral("Konto"), QStringLiteral("Nazwa")}).join(QLatin1Char('\n')).toStdString(),
                  "131 | Rachunek bieżący\n201 | Rozrachunki z odbiorcami\n201-00015 | Hurtownia Żółw\n201-00016 | Ślusarnia Gęś\n"
                  "700 | Sprzedaż towarów");
    }
    plan->close();
    droga::pusc();

    // The counterparties as the DOS register had them.
    const QStringList kolumnyKontrahentow{QStringLiteral("Kod JV"), QStringLiteral("Skrót"), QStringLiteral("Nazwa"),
                                          QStringLiteral("Miejscowość")};
    const auto kontrahenci = [&]() -> TfrmKontrahent * {
        EXPECT_TRUE(droga::zMenu(p, Qt::Key_K, QStringLiteral("Kontrahenci")));
        return qobject_cast<TfrmKontrahent *>(p.okno->findMdiChild(QStringLiteral("TfrmKontrahent")));
    };
    TfrmKontrahent *lista = kontrahenci();
    ASSERT_TRUE(lista) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(droga::naEkranie(lista->grdGrid, kolumnyKontrahentow),
              (QStringList{QStringLiteral("00015 | Hurtownia Żółw | Hurtownia Żółw Spółka z o.o. | Łódź"),
                           QStringLiteral("00016 | Ślusarnia Gęś | Ślusarnia Gęś | Warszawa")}));
    lista->close();
    droga::pusc();

    // The settlements: the account of the counterparty who paid in part keeps its open items,
    // the other one's bill is settled.
    QTest::keyClick(p.okno.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    auto *rozr = qobject_cast<TfrmRozrachunki *>(p.okno->findMdiChild(QStringLiteral("TfrmRozrachunki")));
    ASSERT_TRUE(rozr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(droga::naEkranie(rozr->grdGrid, {QStringLiteral("Konto"), QStringLiteral("Saldo WN"), QStringLiteral("Nieroz. WN"),
                                               QStringLiteral("Nieroz. MA"), QStringLiteral("Roz. WN"), QStringLiteral("Roz. MA")}),
              (QStringList{QStringLiteral("201-00015 | 534,56 | 1 534,56 | 1 000,00 | 0,00 | 0,00"),
                           QStringLiteral("201-00016 | 0,00 | 0,00 | 0,00 | 500,00 | 500,00")}));
    rozr->grdGrid->setFocus();
    ASSERT_TRUE(klawiatura::strzalkamiDo(
        [rozr] { return rozr->queData->fieldByName(QStringLiteral("KONTO")).asString() == QLatin1String("201-00015"); }));
    klawisz(Qt::Key_F3);
    droga::pusc();
    auto *pary = qobject_cast<TfrmRozrachunkiPar *>(p.okno->findMdiChild(QStringLiteral("TfrmRozrachunkiPar")));
    ASSERT_TRUE(pary) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(droga::naEkranie(pary->grdGrid, {QStringLiteral("Nr dokumentu"), QStringLiteral("Nr. rach"), QStringLiteral("Kwota WN"),
                                               QStringLiteral("Kwota MA"), QStringLiteral("Data pł.")})
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "FS/1 | FV1/10 | 1 234,56 | 0,00 | 19/01/2010\nWB/2 | FV1/10 | 0,00 | 1 000,00 | 20/01/2010\n"
              "BO/00001 | FV12/09 | 300,00 | 0,00 | 09/01/2010");
    pary->close();
    droga::pusc();
    rozr->close();
    droga::pusc();

    // The balances of the synthetic accounts, printed: the DOS figures to the grosz.
    ASSERT_TRUE(droga::zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont syntetycznych")));
    TfrmSaldaSynt *salda = frmSaldaSynt;
    ASSERT_TRUE(salda) << p.boxes.texts().join('|').toStdString();
    salda->tabTop->setFocus();
    for (int i = 0; i < 20 && salda->tabTop->currentIndex() > 0; ++i)
        klawisz(Qt::Key_Left);
    {
        // (In the installation's folder: a folder of its own would stand for another machine's settings.)
        const QString t = droga::wydruk(p, salda->grdGrid, 6, p.folder.file(QStringLiteral("salda.pdf")), false);
        for (const QString &w : {QStringLiteral("131 Rachunek bieżący 3 000,25 0,00"),
                                 QStringLiteral("201 Rozrachunki z odbiorcami 534,56 0,00"),
                                 QStringLiteral("700 Sprzedaż towarów 0,00 1 734,56"), QStringLiteral("Razem 3 534,81 1 734,56")})
            EXPECT_TRUE(t.contains(w)) << w.toStdString() << "\n" << t.toStdString();
    }
    salda->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();

    // ---- the counterparty exchange with the DOS edition, kept going beside JV -----------------------
    // The DOS edition took a new counterparty meanwhile; its exchange program and structure
    // stand in the folder of its register.
    zapiszKontrahentowDos(dos, true);
    {
        sys::Registry r(sys::Root::LocalMachine);
        ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
        r.writeString(kUstawienieProgramKontr, dbfpython::programKontr(p.folder.path(), QStringLiteral("11")));
    }
    const QString spKontr = QDir(dos).filePath(QStringLiteral("SP_KONTR.DBF"));

    // The system settings: the counterparty update switched on, its file chosen with Ctrl+K,
    // the letters in Mazovia; Ctrl+S saves and asks for a restart.
    QTest::keyClick(p.okno.get(), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    auto *u = qobject_cast<TfrmUstawienia *>(p.okno->findMdiChild(QStringLiteral("TfrmUstawienia")));
    ASSERT_TRUE(u) << p.boxes.texts().join('|').toStdString();
    auto *wlacz = u->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_KONTR_1"));
    ASSERT_TRUE(wlacz);
    p.boxes.clear();
    klawiatura::kliknijW(wlacz);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(wlacz->isChecked());
    EXPECT_EQ(p.boxes.count(), 1) << "the reminder of the exchange program";
    auto *standard = qobject_cast<QComboBox *>(u->pola.pole(QStringLiteral("STANDART_ZNAK_KONTR"))->kontrolka.data());
    ASSERT_TRUE(standard);
    {
        auto wybor = droga::wybierzPlik(spKontr);
        klawisz(Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
    }
    klawiatura::kliknijW(standard);
    ASSERT_TRUE(klawiatura::strzalkamiDo([standard] { return standard->currentText() == QLatin1String("Mazovia"); }));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program.")});

    // The next start takes the DOS edition's new counterparty, its letters read as Mazovia.
    p.zamknij();
    p.boxes.clear();
    p.uruchom();
    zalogujDoBazy(kRokDos);
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :1")))
        << p.boxes.texts().join('|').toStdString();
    lista = kontrahenci();
    ASSERT_TRUE(lista) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(droga::naEkranie(lista->grdGrid, kolumnyKontrahentow)
                    .contains(QStringLiteral("00017 | Piekarnia Źródło | Piekarnia Źródło | Kraków")))
        << droga::naEkranie(lista->grdGrid, kolumnyKontrahentow).join('\n').toStdString();

    // A counterparty the office takes on in JV: Ins, its names, Ctrl+S; the card sends it to the
    // DOS edition through the exchange file, which its program takes.
    lista->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(p.okno->findMdiChild(QStringLiteral("TEdycjaKontrahenta")));
    ASSERT_TRUE(karta) << p.boxes.texts().join('|').toStdString();
    const QString kod = karta->edtKodJV->text();
    EXPECT_EQ(kod, QStringLiteral("00001")) << "the first free code is proposed";
    ASSERT_TRUE(klawiatura::tabDo(karta->edtSkrot));
    pisz(QStringLiteral("Apteka Łucja"));
    ASSERT_TRUE(klawiatura::tabDo(karta->edtPelna));
    pisz(QStringLiteral("Apteka Świętej Łucji"));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TEdycjaKontrahenta")), nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join('|').toStdString();
    const auto sprawdzWyslane = [&](int ile) {
        const QList<QJsonObject> wyslane = dbfpython::wymiany(dos);
        ASSERT_EQ(wyslane.size(), ile);
        const QJsonObject &r = wyslane.last();
        EXPECT_EQ(r.value(QStringLiteral("plik")).toString(), QStringLiteral("K%1.DBF").arg(kod));
        EXPECT_EQ(r.value(QStringLiteral("do_sym")).toString(), kod);
        EXPECT_EQ(r.value(QStringLiteral("do_typ")).toInt(), 1) << "an addition to the DOS register";
        EXPECT_EQ(zMazovii(r.value(QStringLiteral("do_nazw")).toString()), QStringLiteral("Apteka Świętej Łucji"));
        EXPECT_EQ(zMazovii(r.value(QStringLiteral("do_info")).toString()).toUpper(), QStringLiteral("APTEKA ŁUCJA"));
        EXPECT_FALSE(QFile::exists(QDir(dos).filePath(QStringLiteral("K%1.DBF").arg(kod)))) << "taken by the DOS edition";
    };
    sprawdzWyslane(1);

    // "Aktualizuj SP_KONTR" from the list's menu sends what the DOS register still lacks: the
    // explanation, the register's file chosen, the count said.
    p.boxes.clear();
    p.boxes.answer(testenv::Button::Ok);
    {
        auto wybor = droga::wybierzPlik(spKontr);
        ASSERT_TRUE(droga::zMenu(lista->grdGrid, QStringLiteral("Pozostałe operacje › Aktualizuj SP_KONTR")));
        EXPECT_TRUE(wybor.fired());
    }
    droga::pusc();
    ASSERT_GE(p.boxes.count(), 2) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.texts().front().startsWith(QStringLiteral("Ta funkcja aktualizuje kontrahentów z trybu Windows do DOS")));
    EXPECT_EQ(p.boxes.texts().last(), QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :1"));
    sprawdzWyslane(2);
    lista->close();
    droga::pusc();
}

// A damaged posting file stops the accounting page: the box names the file, nothing of the
// page is stored, and the page comes back so that the mended file is converted by Enter again.
TEST(DosConversionRoad, ADamagedFileIsNamedAndThePageRunsAgainOnceItIsMended)
{
    program::Program p(true);
    const QString dos = p.folder.file(QStringLiteral("DOS"));
    QDir().mkpath(dos);
    zapiszRokDos(dos);
    const QString dekrety = dbf::findFile(dos, QStringLiteral("ktt01.dbf"));
    ASSERT_FALSE(dekrety.isEmpty());
    QByteArray cale;
    {
        QFile f(dekrety);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        cale = f.readAll();
        f.resize(f.size() - 40);
    }
    const QString baza = p.folder.file(QStringLiteral("firma%1.fdb").arg(kRokDos));
    const auto ile = [&](const char *sql) { return testenv::runStatement(baza, QString::fromLatin1(sql)).toInt(); };

    Konsola k(p.folder.path());
    ASSERT_TRUE(k.zalogowany) << p.boxes.texts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(nowaBaza(k, p, baza));
    ASSERT_NO_FATAL_FAILURE(stronaKontrahentow(k, p, dos));
    TfrmJV *jv = frmJV;
    ASSERT_NO_FATAL_FAILURE(stronaJV(k, dos));
    p.boxes.clear();
    klawisz(Qt::Key_Return);
    ASSERT_EQ(p.boxes.count(), 1) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Błąd konwersji"));
    EXPECT_TRUE(p.boxes.last().text.contains(QFileInfo(dekrety).fileName() + QStringLiteral(" jest uszkodzony")))
        << p.boxes.last().text.toStdString();
    EXPECT_TRUE(k.modul->slStatus.contains(QStringLiteral("Konwersja przerwana, baza danych pozostała bez zmian z tego etapu.")));
    EXPECT_FALSE(frmSukces && frmSukces->isVisible());
    ASSERT_TRUE(jv->isVisible()) << "the page stays to be run again";
    EXPECT_TRUE(QTest::qWaitForWindowActive(jv));
    EXPECT_TRUE(jv->chbPK->isChecked() && jv->chbDok->isChecked()) << "its choices kept";
    // Nothing of the page was stored; the counterparties' page stays converted.
    EXPECT_EQ(ile("SELECT COUNT(*) FROM JV_DOKUMENTY"), 0);
    EXPECT_EQ(ile("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00015'"), 0);
    EXPECT_EQ(ile("SELECT COUNT(*) FROM KL_KONTAKT WHERE KOD_JV IN ('00015', '00016')"), 2);

    // The file mended, Enter on the page again: the year comes in once.
    {
        QFile f(dekrety);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cale);
    }
    klawiatura::kliknijW(jv->chbDok);
    p.boxes.clear();
    klawisz(Qt::Key_Return);
    EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join('|').toStdString();
    ASSERT_TRUE(frmSukces && frmSukces->isVisible()) << statusy(*k.modul).toStdString();
    EXPECT_EQ(ile("SELECT COUNT(*) FROM JV_DOKUMENTY"), 3);
    EXPECT_EQ(ile("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00015'"), 1);
    EXPECT_EQ(ile("SELECT COUNT(*) FROM KL_KONTAKT WHERE KOD_JV IN ('00015', '00016')"), 2);
}

// The opening balance taken into the installation's company database on its own, from the
// console's databases page (Ctrl+Alt+B): the dialog says what it lacks and where, then makes
// the opening document from the DOS folder's balances.
TEST(DosConversionRoad, TheOpeningBalanceIsAddedFromTheDatabasesPage)
{
    program::Program p(true);
    const QString dos = p.folder.file(QStringLiteral("DOS"));
    QDir().mkpath(dos);
    zapiszRokDos(dos);
    const int rok = testenv::kInstallationYear;

    Konsola k(p.folder.path());
    ASSERT_TRUE(k.zalogowany) << p.boxes.texts().join('|').toStdString();
    TfrmMain *m = k.okno.get();
    m->pgAdministrator->setCurrentWidget(m->tbsBazy);
    klawiatura::kliknijW(m->pgAdministrator->currentWidget());
    p.boxes.clear();
    bool pokazane = false;
    auto dialog = testenv::whenDialogShown(QStringLiteral("frmBilansOtwarcia"), [&](QDialog *d) {
        pokazane = true;
        auto *b = static_cast<TfrmBilansOtwarcia *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(fokus(), b->edtNumer) << "the dialog opens in its first field";
        // Enter on an empty dialog: the number is asked for first.
        klawisz(Qt::Key_Return);
        EXPECT_EQ(p.boxes.texts().value(0), QStringLiteral("Numer dokumentu JV nie może być pusty!"));
        EXPECT_EQ(fokus(), b->edtNumer);
        pisz(QStringLiteral("BO/00007"));
        klawiatura::kliknijW(b->dtpDataDok);
        QTest::keyClick(b->dtpDataDok, Qt::Key_A, Qt::ControlModifier);
        // The console shows dates year first, and takes them typed in that order.
        pisz(QStringLiteral("%1.01.01").arg(rok));
        ASSERT_TRUE(klawiatura::tabDo(b->edtOpis));
        pisz(QStringLiteral("Bilans otwarcia z DOS"));
        ASSERT_TRUE(klawiatura::tabDo(b->edtSciezka));
        pisz(p.folder.file(QStringLiteral("brak")));
        p.boxes.clear();
        klawisz(Qt::Key_Return);
        EXPECT_EQ(p.boxes.texts().value(0), QStringLiteral("Ścieżka katalogu JV nie istnieje!"));
        EXPECT_EQ(fokus(), b->edtSciezka) << "the field to mend has the keyboard";
        QTest::keyClick(b->edtSciezka, Qt::Key_A, Qt::ControlModifier);
        pisz(dos);
        ASSERT_TRUE(klawiatura::tabDo(b->cmbKodowanie));
        EXPECT_EQ(b->cmbKodowanie->currentText(), QStringLiteral("Mazovia"));
        p.boxes.clear();
        klawisz(Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    klawisz(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    ASSERT_TRUE(pokazane) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Utworzono dokument BO.")});
    const QString firma = p.inst.companyDb;
    const auto wartosc = [&](const QString &sql) { return testenv::runStatement(firma, sql).toString().toStdString(); };
    EXPECT_EQ(wartosc(QStringLiteral("SELECT NUMER_DOK || '|' || INDEKS_RJ || '|' || OPIS || '|' || CAST(DATA_DOKUMENTU AS DATE) "
                                     "FROM JV_DOKUMENTY WHERE ID_OKRESU = 0")),
              QStringLiteral("BO/00007|7-7/00|Bilans otwarcia z DOS|%1-01-01").arg(rok).toStdString());
    EXPECT_EQ(wartosc(QStringLiteral("SELECT LIST(COALESCE(NAZWA_WN, '') || '|' || COALESCE(NAZWA_MA, '') || '|' || KWOTA "
                                     "|| '|' || COALESCE(NR_RACH, ''), ';') FROM (SELECT D.* FROM JV_DEKRETY D JOIN "
                                     "JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU WHERE K.ID_OKRESU = 0 ORDER BY D.LP, D.ID)")),
              "131||1500.25|;201-00015||300.00|FV12/09");
}
