// An office sets up a new bookkeeper on the demo installation as scripts/demo.sh makes it, in
// Administrator's console from the keyboard (a user with a password, the year's company
// database, window rights of each kind, a special right, the company's data with its tax office
// and two more lines of the letterhead stamp), and that user then works in JV: the password is
// checked, the view-only chart refuses every write by its keys, the refused window does not
// open, the full-right register writes, the printouts carry the stamp and the month's VAT-7
// carries the company and its tax office.

#include "droga.h"

#include "administrator/tdmsql.h"
#include "administrator/tfrmbazawork.h"
#include "administrator/tfrmloguj.h"
#include "administrator/tfrmmain.h"
#include "administrator/tfrmparametrdane.h"
#include "administrator/tfrmpieczatka.h"
#include "administrator/tfrmuprawnienia.h"
#include "administrator/tfrmuprawnieniadane.h"
#include "administrator/tfrmuprawnieniespecjalne.h"
#include "administrator/tfrmus.h"
#include "administrator/tfrmuzytkownik.h"
#include "administrator/grupawyboru.h"

#include "corelib/session/tfrmhaslosysdba.h"
#include "shell/pasekstanu.h"
#include "testing/demo.h"
#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "vatbook/tfrmvat7.h"

#include <fb/query.h>
#include <sys/passwords.h>
#include <ui/dbgrid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

const QString kLogin = QStringLiteral("MARTA");
const QString kHaslo = QStringLiteral("Marta-2026-kwiecien");
const QString kLiniaPierwsza = QStringLiteral("Gminny Ośrodek Kultury");
const QString kLiniaDruga = QStringLiteral("ul. Lipowa 7, 20-001 Lublin");

// A modal window acted on by `krok` once it shows; left open by the keys, it is closed all the
// same (so that the road goes on) and the failure named.
testenv::DialogHandler gdyOkno(const QString &nazwa, std::function<void(QDialog *)> krok)
{
    return testenv::whenDialogShown(nazwa, [nazwa, krok](QDialog *d) {
        krok(d);
        if (d->isVisible()) {
            ADD_FAILURE() << qPrintable(nazwa) << " stayed open";
            d->reject();
        }
    });
}

// The window made the active one again, as the window manager does when a modal window over it
// closes: the keyboard goes where the window left it.
QWidget *wrocDo(QWidget *okno)
{
    okno->activateWindow();
    QApplication::setActiveWindow(okno);
    return fokus();
}

// The grid's current row moved with the arrows to the one whose field holds the text.
bool wierszem(ui::DBGrid *siatka, fb::Query *q, const QString &pole, const QString &tekst)
{
    klawiatura::kliknijW(siatka);
    return klawiatura::strzalkamiDo([&] { return q->active() && !q->eof() && q->fieldByName(pole).asString() == tekst; });
}

// One window right in the rights window's row editor: Ins, the window chosen from the list by
// the arrows, the first flag that is to say "Nie" set so, Ctrl+S.
void prawoOkna(TfrmUprawnienia *u, const QString &okno, const char *pierwszeNie)
{
    auto edytor = gdyOkno(QStringLiteral("TfrmUprawnieniaDane"), [&](QDialog *d) {
        auto *e = static_cast<TfrmUprawnieniaDane *>(d);
        EXPECT_EQ(fokus(), e->cmbForm) << qPrintable(fokus() ? fokus()->objectName() : QString());
        EXPECT_TRUE(klawiatura::wybierz(e->cmbForm, okno)) << qPrintable(okno);
        if (pierwszeNie) {
            GrupaWyboru *g = QString::fromLatin1(pierwszeNie) == QLatin1String("Przeglądanie") ? e->gbxPodglad : e->gbxEdycja;
            droga::wybierz(g, QStringLiteral("Nie"));
        }
        klawisz(Qt::Key_S, Qt::ControlModifier);
        if (d->isVisible()) {
            ADD_FAILURE() << "the row editor stayed open";
            d->reject();
        }
    });
    klawiatura::kliknijW(u->grdGrid);
    klawisz(Qt::Key_Insert);
    EXPECT_TRUE(edytor.fired()) << qPrintable(okno);
    EXPECT_EQ(wrocDo(u), u->grdGrid) << "the keyboard back in the list of window rights";
}

} // namespace

TEST(ConsoleRoad, AUserSetUpInTheConsoleWorksInJvWithTheRightsItWasGiven)
{
    program::Program p(program::zDemo);
    p.boxes.allowUnusedAnswers();
    const int baza = p.adminWartosc(QStringLiteral("SELECT ID FROM AD_BAZY WHERE NAZWA = ?"), {demo::bazaRoku()}).toInt();
    ASSERT_GT(baza, 0);

    // ---- Administrator ------------------------------------------------------------------
    {
        TdmSql module;
        dmSql = &module;
        module.vUstawSciezkeInstalacji(p.inst.folder);
        auto logowanie = gdyOkno(QStringLiteral("frmLoguj"), [](QDialog *d) {
            auto *w = static_cast<TfrmLoguj *>(d);
            EXPECT_EQ(fokus(), w->edtHaslo);
            pisz(demo::hasloAdmina());
            klawisz(Qt::Key_Return);
        });
        TfrmMain konsola;
        ASSERT_TRUE(module.bZalogowany) << qPrintable(p.boxes.texts().join('|'));
        konsola.show();
        klawiatura::kliknijW(konsola.grdUzytkownicy);

        // A new user: Ins on the users page, the fields typed, Ctrl+S.
        auto nowy = gdyOkno(QStringLiteral("TfrmUzytkownik"), [](QDialog *d) {
            auto *u = static_cast<TfrmUzytkownik *>(d);
            EXPECT_EQ(fokus(), u->edtLogin);
            pisz(kLogin);
            EXPECT_TRUE(tabDo(u->edtHaslo));
            pisz(kHaslo);
            EXPECT_TRUE(tabDo(u->chbAktywny));
            klawisz(Qt::Key_Space);
            EXPECT_TRUE(tabDo(u->edtImie));
            pisz(QStringLiteral("Marta"));
            EXPECT_TRUE(tabDo(u->edtNazwisko));
            pisz(QStringLiteral("Wiśniewska"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
            if (d->isVisible()) {
                ADD_FAILURE() << "the user editor stayed open";
                d->reject();
            }
        });
        klawisz(Qt::Key_Insert);
        ASSERT_TRUE(nowy.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.grdUzytkownicy);
        const int marta = p.adminWartosc(QStringLiteral("SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = ?"), {kLogin}).toInt();
        ASSERT_GT(marta, 0) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT AKTYWNY FROM AD_UZYTKOWNICY WHERE ID = ?"), {marta}).toInt(), 1);
        EXPECT_TRUE(sys::isPasswordHash(
            p.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = ?"), {marta}).toString()));

        // Her rights: F2 on her row, Ctrl+Shift+R in the editor (the key its label shows), the three pages filled by keys.
        ASSERT_TRUE(wierszem(konsola.grdUzytkownicy, module.queUzytkownicy, QStringLiteral("LOGIN"), kLogin));
        auto edycja = gdyOkno(QStringLiteral("TfrmUzytkownik"), [&](QDialog *d) {
            auto prawa = gdyOkno(QStringLiteral("TfrmUprawnienia"), [&](QDialog *o) {
                auto *u = static_cast<TfrmUprawnienia *>(o);
                EXPECT_EQ(u->windowTitle(), QStringLiteral("Uprawnienia do pracy z oknami użytkownika ") + kLogin);
                prawoOkna(u, QStringLiteral("Plan kont — JV: JV › Plan Kont; XQ: JV › Plan Kont"), "Edycja");
                prawoOkna(u, QStringLiteral("Rozrachunki — JV: Rozrachunki › Rozrachunki w systemie"), "Przeglądanie");
                prawoOkna(u, QStringLiteral("Dokumenty księgowe — JV: JV › Dokumenty Księgowe; XQ: JV › Dokumenty Księgowe"), nullptr);

                // The special right of the backups: its page by its letter, Ins, the right
                // found with the arrows, F10.
                klawisz(Qt::Key_S, Qt::AltModifier);
                ASSERT_EQ(u->pgUprawnienie->currentIndex(), 1);
                auto specjalne = gdyOkno(QStringLiteral("TfrmUprawnienieSpecjalne"), [](QDialog *s) {
                    auto *w = static_cast<TfrmUprawnienieSpecjalne *>(s);
                    klawiatura::kliknijW(w->grdGrid);
                    EXPECT_TRUE(klawiatura::strzalkamiDo([w] {
                        return w->queData->fieldByName(QStringLiteral("NUMER")).asInteger() == 12;
                    }));
                    klawisz(Qt::Key_F10);
                    if (s->isVisible())
                        s->reject();
                });
                EXPECT_EQ(fokus(), u->grdSpecjal) << "the page's letter takes the keyboard to its list";
                klawisz(Qt::Key_Insert);
                EXPECT_TRUE(specjalne.fired());
                EXPECT_EQ(wrocDo(u), u->grdSpecjal);

                // The year's company database: its page by its letter, Ins, the arrows to the
                // database, Enter.
                klawisz(Qt::Key_B, Qt::AltModifier);
                ASSERT_EQ(u->pgUprawnienie->currentIndex(), 2);
                auto bazy = gdyOkno(QStringLiteral("TfrmBazaWork"), [](QDialog *b) {
                    auto *w = static_cast<TfrmBazaWork *>(b);
                    EXPECT_TRUE(wierszem(w->grdUprBaza, w->queBazaWork, QStringLiteral("NAZWA"), demo::bazaRoku()));
                    klawisz(Qt::Key_Return);
                    if (b->isVisible())
                        b->reject();
                });
                EXPECT_EQ(fokus(), u->grdUprBaza);
                klawisz(Qt::Key_Insert);
                EXPECT_TRUE(bazy.fired());
                EXPECT_EQ(wrocDo(u), u->grdUprBaza);
                klawisz(Qt::Key_Escape);
                if (o->isVisible()) {
                    ADD_FAILURE() << "Esc left the rights window open";
                    o->reject();
                }
            });
            auto *u = static_cast<TfrmUzytkownik *>(d);
            klawiatura::kliknijW(u->edtImie);
            klawisz(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_TRUE(prawa.fired());
            EXPECT_TRUE(wrocDo(u));
            klawisz(Qt::Key_Escape);
            if (d->isVisible()) {
                ADD_FAILURE() << "Esc left the user editor open";
                d->reject();
            }
        });
        klawisz(Qt::Key_F2);
        ASSERT_TRUE(edycja.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.grdUzytkownicy);
        EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ? AND BAZA_ID = ?"),
                                 {marta, baza})
                      .toInt(),
                  1);

        // The company's data: its page by its letter, "Zmień" by Tab and the space bar, the
        // names typed, the tax office chosen in its list, "Zapisz".
        klawisz(Qt::Key_F, Qt::AltModifier);
        ASSERT_EQ(konsola.pgAdministrator->currentWidget(), konsola.tbsFirma);
        ASSERT_TRUE(tabDo(konsola.btnFirmaZmien));
        klawisz(Qt::Key_Space);
        ASSERT_TRUE(konsola.btnFirmaZapisz->isVisible());
        klawiatura::zastap(konsola.edtSkrot, QStringLiteral("GOK Lipowa"));
        klawiatura::zastap(konsola.edtNIP, QStringLiteral("7120001122"));
        klawiatura::zastap(konsola.edtNazwa, kLiniaPierwsza);
        klawiatura::kliknijW(konsola.edtNazwa);
        klawisz(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(konsola.pgFirma->currentWidget(), konsola.tbsFirma2);
        klawiatura::zastap(konsola.edtKod, QStringLiteral("20-001"));
        klawiatura::zastap(konsola.edtMiejscowosc, QStringLiteral("Lublin"));
        klawiatura::zastap(konsola.edtUlica, QStringLiteral("Lipowa"));
        klawiatura::zastap(konsola.edtBudynek, QStringLiteral("7"));
        auto urzad = gdyOkno(QStringLiteral("frmUS"), [](QDialog *d) {
            auto *w = static_cast<adm::TfrmUS *>(d);
            klawiatura::kliknijW(w->grdGrid);
            pisz(QStringLiteral("Drugi Urząd Skarbowy w Lu"));
            klawisz(Qt::Key_F10);
            if (d->isVisible())
                d->reject();
        });
        ASSERT_TRUE(tabDo(konsola.btnUrzadSkarbowy));
        klawisz(Qt::Key_Space);
        EXPECT_TRUE(urzad.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.btnUrzadSkarbowy);
        EXPECT_EQ(konsola.edtUSNazwa->text().toStdString(), "Drugi Urząd Skarbowy w Lublinie");
        ASSERT_TRUE(tabDo(konsola.btnFirmaZapisz));
        klawisz(Qt::Key_Space);
        EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT F.NAZWA || '|' || F.SKROT || '|' || F.NIP || '|' || F.MIEJSCOWOSC || '|' || U.NAZWA "
                                                "FROM AD_FIRMA F JOIN AD_URZAD_SKARBOWY U ON U.ID = F.ID_US WHERE F.ID = 0"))
                      .toString()
                      .toStdString(),
                  (kLiniaPierwsza + QStringLiteral("|GOK Lipowa|7120001122|Lublin|Drugi Urząd Skarbowy w Lublinie")).toStdString())
            << qPrintable(p.boxes.texts().join('|'));

        // The letterhead stamp: two lines more under the demo's, each Ctrl+N and its text
        // typed, Ctrl+S.
        auto pieczatka = gdyOkno(QStringLiteral("TfrmPieczatka"), [](QDialog *d) {
            auto *w = static_cast<TfrmPieczatka *>(d);
            for (const QString &tekst : {kLiniaPierwsza, kLiniaDruga}) {
                klawisz(Qt::Key_N, Qt::ControlModifier);
                EXPECT_EQ(fokus(), w->edtTemp);
                klawiatura::kliknijW(w->edtTemp);
                w->edtTemp->selectAll();
                pisz(tekst);
            }
            klawisz(Qt::Key_S, Qt::ControlModifier);
            if (d->isVisible()) {
                ADD_FAILURE() << "the stamp editor stayed open";
                d->reject();
            }
        });
        ASSERT_TRUE(tabDo(konsola.btnPieczatka));
        klawisz(Qt::Key_Space);
        EXPECT_TRUE(pieczatka.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.btnPieczatka);
        EXPECT_TRUE(p.adminWartosc(QStringLiteral("SELECT LIST(WARTOSC, '|') FROM (SELECT WARTOSC FROM AD_PIECZATKA "
                                                  "WHERE ID_FIRMA = 0 ORDER BY ID)"))
                        .toString()
                        .endsWith(QLatin1Char('|') + kLiniaPierwsza + QLatin1Char('|') + kLiniaDruga));
        const QStringList etykiety = [&] {
            QStringList l;
            for (QLabel *e : konsola.gbxPieczatka->findChildren<QLabel *>())
                l << e->text();
            return l;
        }();
        EXPECT_TRUE(etykiety.contains(kLiniaPierwsza) && etykiety.contains(kLiniaDruga)) << qPrintable(etykiety.join('|'));

        // A setting: its page by its letter, its row by the arrows, F2, the value typed, Ctrl+S.
        klawisz(Qt::Key_S, Qt::AltModifier);
        ASSERT_EQ(konsola.pgAdministrator->currentWidget(), konsola.tbsUstawienia);
        ASSERT_TRUE(wierszem(konsola.grdParametry, module.queParametry, QStringLiteral("SKROT"),
                             QStringLiteral("parKatalogRaportow")));
        auto parametr = gdyOkno(QStringLiteral("frmParametrDane"), [](QDialog *d) {
            auto *wartosc = d->findChild<QLineEdit *>(QStringLiteral("edtWartosc"));
            ASSERT_TRUE(wartosc);
            EXPECT_EQ(fokus(), wartosc) << "the editor opens in the value, its only field to type in";
            wartosc->selectAll();
            pisz(QStringLiteral("/srv/raporty"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        klawisz(Qt::Key_F2);
        EXPECT_TRUE(parametr.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.grdParametry);
        EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT PAR_STRING || '|' || WARTOSC FROM AD_PARAMETRY WHERE SKROT = ?"),
                                 {QStringLiteral("parKatalogRaportow")})
                      .toString()
                      .toStdString(),
                  "/srv/raporty|/srv/raporty");

        // A window's settings: its page by its letter, its row by the arrows, F2 opens the editor
        // in the window's name, Esc leaves it unchanged.
        klawisz(Qt::Key_O, Qt::AltModifier);
        ASSERT_EQ(konsola.pgAdministrator->currentWidget(), konsola.tbsOkno);
        ASSERT_TRUE(wierszem(konsola.grdFormy, module.queFormy, QStringLiteral("FORM"), QStringLiteral("TfrmPlanKont")));
        auto forma = gdyOkno(QStringLiteral("frmFormyDane"), [](QDialog *d) {
            EXPECT_EQ(fokus(), d->findChild<QLineEdit *>(QStringLiteral("edtNazwa")))
                << qPrintable(fokus() ? fokus()->objectName() : QString());
            klawisz(Qt::Key_Escape);
        });
        klawisz(Qt::Key_F2);
        EXPECT_TRUE(forma.fired());
        EXPECT_EQ(wrocDo(&konsola), konsola.grdFormy);

        konsola.close();
        module.vRozlaczAdmin();
        dmSql = nullptr;
    }
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT LIST(F.FORM || ':' || (W.PODGLAD + W.EDYCJA + W.DOPIS + W.USUWANIE - 1), ' ') "
                                            "FROM (SELECT * FROM AD_FORM_WORK ORDER BY ID) W JOIN AD_FORM F ON F.ID = W.ID_FORMY "
                                            "JOIN AD_UZYTKOWNICY U ON U.ID = W.ID_UZYTKOWNIKA WHERE U.LOGIN = ?"),
                             {kLogin})
                  .toString(),
              QStringLiteral("TfrmPlanKont:0 TfrmRozrachunki:-1 TfrmDokumenty:3"));

    // ---- JV -----------------------------------------------------------------------------
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    {
        shell::TfrmWelcome *w = shell::frmWelcome;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(klawiatura::wybierz(w->cmbLogin, kLogin)) << "the new active user is offered";
        EXPECT_EQ(w->cmbBaza->count(), 1) << "the one database she was given";
        EXPECT_EQ(w->cmbBaza->currentText(), p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY WHERE ID = ?"), {baza}).toString());
    }
    // A wrong password is refused and the program stays logged out.
    klawiatura::kliknijW(shell::frmWelcome->edtHaslo);
    pisz(kHaslo.toLower());
    klawisz(Qt::Key_Return);
    p.czekajNaLogowanie();
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Logowanie do systemu nie powiodło się. Niepoprawna nazwa użytkownika lub hasło"));
    EXPECT_EQ(dmMain, nullptr);
    // Her password and a working date typed as a person writes it.
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    ASSERT_NE(shell::frmWelcome, nullptr);
    {
        shell::TfrmWelcome *w = shell::frmWelcome;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(klawiatura::wybierz(w->cmbLogin, kLogin));
        klawiatura::kliknijW(w->edtHaslo);
        pisz(kHaslo);
        klawiatura::kliknijW(w->dtpData);
        pisz(QStringLiteral("14.04.%1").arg(demo::kRok));
        klawisz(Qt::Key_Return);
    }
    p.czekajNaLogowanie();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(dmMain->PobierzProgramData().date(), QDate(demo::kRok, 4, 14));
    EXPECT_EQ(p.okno->StatusBar->text(0).toStdString(), "MARTA<Marta Wiśniewska>");
    EXPECT_EQ(dmMain->sPobierzParametr(QStringLiteral("parKatalogRaportow"), QString()).toStdString(), "/srv/raporty");

    const auto plankont = [&p] {
        // The names' hashes summed: the demo's chart is long and its names Polish.
        return p.firmaWartosc(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(ID) || ' ' || SUM(MOD(HASH(NUMER || '=' || NAZWA), 1000000007)) "
                                             "FROM JV_PLANKONT"))
            .toString();
    };
    const QString planPrzed = plankont();

    // The chart, view only: every write by its keys refused with the rights box, nothing written.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_NE(plan, nullptr) << qPrintable(p.boxes.texts().join('|'));
    const struct {
        const char *droga;
        Qt::Key klucz;
        Qt::KeyboardModifiers mod;
        const char *odmowa;
    } drogi[] = {
        {"Ins", Qt::Key_Insert, Qt::NoModifier, " Nie masz uprawnień do dopisu/edycji w tym oknie."},
        {"Ctrl+Ins", Qt::Key_Insert, Qt::ControlModifier, " Nie masz uprawnień do dopisu/edycji w tym oknie."},
        {"F2", Qt::Key_F2, Qt::NoModifier, " Nie masz uprawnień do dopisu/edycji w tym oknie."},
        {"Enter", Qt::Key_Return, Qt::NoModifier, " Nie masz uprawnień do dopisu/edycji w tym oknie."},
        {"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier, " Nie masz uprawnień do usuwania w tym oknie."},
    };
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        p.boxes.clear();
        p.boxes.setFallback(testenv::Button::Yes);
        klawiatura::kliknijW(plan->grdGrid);
        ASSERT_TRUE(klawiatura::strzalkamiDo([plan] {
            return plan->queData->fieldByName(QStringLiteral("NUMER")).asString() == QLatin1String("720");
        }));
        p.boxes.clear();
        klawisz(d.klucz, d.mod);
        droga::pusc();
        ASSERT_EQ(p.boxes.count(), 1) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(p.boxes.last().text, QString::fromUtf8(d.odmowa));
        EXPECT_EQ(frmPKDane, nullptr);
        EXPECT_EQ(plankont(), planPrzed);
    }
    p.boxes.setFallback(testenv::Button::None);

    plan->close();
    droga::pusc();

    // The settlements are refused to her: the box, and no window.
    p.boxes.clear();
    EXPECT_EQ(droga::otworz<QWidget>(p, Qt::Key_R, QStringLiteral("TfrmRozrachunki")), nullptr);
    ASSERT_EQ(p.boxes.count(), 1) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral(" Nie masz uprawnień do podglądu tego okna."));
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmRozrachunki")), nullptr);

    // The register, every right: she writes a document and prints it under the stamp.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_NE(r, nullptr) << qPrintable(p.boxes.texts().join('|'));
    p.boxes.clear();
    const int dok = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Wywóz nieczystości"),
                                    {{QStringLiteral("201-00003"), QStringLiteral("720-01-90017-0830-01"), QStringLiteral("250,00"), 25000}});
    ASSERT_GT(dok, 0) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT DODAL || ' ' || OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString(),
              kLogin + QStringLiteral(" Wywóz nieczystości"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 1);
    {
        const QString t = droga::wydruk(p, r->grdGrid, 17, p.folder.file(QStringLiteral("polecenie.pdf")), false);
        EXPECT_TRUE(t.contains(kLiniaPierwsza)) << qPrintable(t);
        EXPECT_TRUE(t.contains(kLiniaDruga)) << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("250,00"))) << qPrintable(t);
    }

    // The special right given in the console lets her as far as the database administrator's
    // password of a restore, which she leaves.
    p.boxes.clear();
    auto sysdba = gdyOkno(QStringLiteral("frmHasloSysdba"), [](QDialog *d) { d->reject(); });
    p.okno->akcja(QStringLiteral("actSystemPrzywroc"))->trigger();
    droga::pusc();
    EXPECT_TRUE(sysdba.fired()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_TRUE(p.boxes.texts().filter(QStringLiteral("uprawnie")).isEmpty()) << qPrintable(p.boxes.texts().join('|'));

    // The month's VAT-7 carries the company and the tax office typed and chosen in the console.
    // The program has no form of the demo's year: the first page's printout says so, the
    // third, the annotations, prints.
    p.boxes.clear();
    p.okno->findChild<QAction *>(QStringLiteral("actSprawozVat7"))->trigger();
    droga::pusc();
    ASSERT_TRUE(frmVAT7) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(frmVAT7->btnDodajVAT7);
    klawisz(Qt::Key_Space);
    TfrmVAT7Dane *vat7 = frmVAT7Dane;
    ASSERT_TRUE(vat7) << qPrintable(p.boxes.texts().join('|'));
    const int iOkres = dmMain->PobierzOkresJV();
    klawiatura::kliknijW(vat7->cmbOkres);
    QTest::keyClick(vat7->cmbOkres, Qt::Key_Home);
    for (int i = 0; i < vat7->cmbOkres->count() && vat7->cmbOkres->currentData().toList().value(0).toInt() != iOkres; ++i)
        QTest::keyClick(vat7->cmbOkres, Qt::Key_Down);
    ASSERT_EQ(vat7->cmbOkres->currentData().toList().value(0).toInt(), iOkres);
    klawiatura::kliknijW(vat7->btnPobierz);
    klawisz(Qt::Key_Space);
    EXPECT_EQ(vat7->pola.value(QStringLiteral("URZAD_SKARBOWY"))->text(), QStringLiteral("Drugi Urząd Skarbowy w Lublinie"));
    EXPECT_EQ(vat7->pola.value(QStringLiteral("NAZWA_PELNA"))->text(), kLiniaPierwsza);
    EXPECT_EQ(QString(vat7->pola.value(QStringLiteral("NIP_FIRMY"))->text()).remove(QLatin1Char('-')), QStringLiteral("7120001122"));
    int stron = -1;
    auto wydruk = testenv::whenDialogShown([&](QDialog *d) {
        auto *okno = static_cast<TfrmWydrukVAT7 *>(d);
        klawiatura::kliknijW(okno->rbStrona[0]);
        klawisz(Qt::Key_Space);
        p.boxes.clear();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Program nie ma wzoru formularza VAT-7 na rok %1: drukuje formularze "
                                                              "deklaracji za lata 2009–2011. Deklarację za rok %1 złóż na aktualnym "
                                                              "formularzu urzędowym.")
                                                   .arg(demo::kRok)});
        klawiatura::kliknijW(okno->rbStrona[2]);
        klawisz(Qt::Key_Space);
        {
            testenv::ZapisPodgladu zapis(p.folder.file(QStringLiteral("vat7.pdf")));
            klawisz(Qt::Key_P, Qt::ControlModifier);
            stron = zapis.strony();
        }
        klawiatura::kliknijW(okno->rbStrona[0]);
        klawisz(Qt::Key_Escape);
        if (okno->isVisible())
            okno->reject();
    });
    klawiatura::kliknijW(vat7->pozycje[20]);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(wydruk.fired()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(stron, 1) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_FALSE(testenv::pdfText(p.folder.file(QStringLiteral("vat7.pdf"))).isEmpty());
}
