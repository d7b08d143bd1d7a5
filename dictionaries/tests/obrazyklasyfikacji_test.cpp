// Pictures of the bank, department, cost-centre and paragraph windows as a person sees them,
// made by the dictionaries' picture program (scripts/pictures.sh).

#include "bazaaktualna.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmparagraf.h"

#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/responder.h"

#include <fb/query.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// Finds an open window by its form class name. Closed windows can remain among the children until
// they are cleared away, so closed and hidden ones are passed over; null means none is open.
ui::MdiChild *okno(aktualna::Stol &s, const char *klasa)
{
    for (ui::MdiChild *c : s.p.glowne->mdiChildren())
        if (c->formClassName() == QLatin1String(klasa) && !c->isClosed() && c->isVisible())
            return c;
    return nullptr;
}

KELM_PICTURE(KlasyfikacjaObrazy, ListyIEdytory)
{
    const QString folder = testenv::pictureFolder();
    aktualna::Stol s;
    s.boxes.setFallback(testenv::Button::No);
    // The rows are written before the lists open. Banks, cost centres and rates get a fixed row
    // here, so that their pictures have something to show and their editors a record to open.
    s.sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, ADRES, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                         "VALUES (301, '12 1020 1026 0000 1234 5678 9012', '00001', 'Bank Śląski', 'Katowice, ul. Warszawska 14', "
                         "0, 0, 'ADMIN', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_MIEJSCAKOSZTOW (ID, KOD, KOD_JV, NAZWA, OPIS, DODAL, DATA_DODANIA) "
                         "VALUES (101, 'WAR', '01', 'Warsztat', 'Warsztat mechaniczny przy bazie', 'ADMIN', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO KL_WALUTY_KURS (ID, WALUTA_ID, NUMER, DZIEN, KURS, DODAL, DATA_DODANIA) "
                         "VALUES (301, 1, '250/A', '2010-05-12', 4.1234, 'ADMIN', CURRENT_TIMESTAMP)"));
    ui::WindowPictures obrazy(folder);
    // Takes the MDI frame when the window has one, so that its title bar is in the picture, and
    // waits for the window to settle before saving.
    auto zdjecie = [&](ui::MdiChild *o, const QString &nazwa) {
        ASSERT_NE(o, nullptr) << nazwa.toStdString();
        ui::WindowPictures::settle(400);
        obrazy.save(o->subWindow() ? static_cast<QWidget *>(o->subWindow()) : o, nazwa);
    };
    // One row per dictionary: its launcher, the form classes of list and editor, and the stem of
    // the picture names. The stem banki gives banki, banki-edycja and banki-pomoc.
    const struct {
        void (TdmKartoteka::*uruchom)(QObject *);
        const char *lista, *edytor, *nazwa;
    } okna[] = {
        {&TdmKartoteka::BankMDI, "TfrmBanki", "TfrmBankiDane", "banki"},
        {&TdmKartoteka::DzialMDI, "TfrmDzial", "TfrmDzialDane", "dzialy"},
        {&TdmKartoteka::MiejsceKosztowMDI, "TfrmMiejsce", "TfrmMiejsceDane", "miejsca-kosztow"},
        {&TdmKartoteka::ParagrafMDI, "TfrmParagraf", "TfrmParagrafDane", "paragrafy"},
        {&TdmKartoteka::WalutyMDI, "TfrmWaluta", "TfrmWalutaDane", "waluty"},
        {&TdmKartoteka::WalutyKursMDI, "TfrmWalutaKurs", "TfrmWalutaKursDane", "kursy-walut"},
    };
    for (const auto &o : okna) {
        (dmKartoteka->*o.uruchom)(nullptr);
        ui::MdiChild *lista = okno(s, o.lista);
        zdjecie(lista, QLatin1String(o.nazwa));
        // The action is found by its object name, so one loop serves six list classes without
        // knowing their types.
        if (auto *zmien = lista->findChild<QAction *>(QStringLiteral("actZmien")))
            zmien->trigger();
        ui::MdiChild *ed = okno(s, o.edytor);
        zdjecie(ed, QLatin1String(o.nazwa) + QStringLiteral("-edycja"));
        // F1 in the editor: the dictionaries' help page.
        klawiatura::kliknijW(ed->focusWidget() ? ed->focusWidget() : ed);
        klawiatura::klawisz(Qt::Key_F1);
        ui::WindowPictures::settle(400);
        if (ui::HelpWindow *pomoc = ui::HelpWindow::instance()) {
            obrazy.save(pomoc, QLatin1String(o.nazwa) + QStringLiteral("-pomoc"));
            // The help window is reached through one shared instance, so it is removed before the
            // next dictionary asks for its page.
            delete pomoc;
        }
        // The editor goes first and its list after it, each cleared away before the next step, so
        // the following round starts without them.
        ed->close();
        pulpit::usunZamkniete();
        lista->close();
        pulpit::usunZamkniete();
    }
}

} // namespace
