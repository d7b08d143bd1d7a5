/*
 * Shows the closing page of database creation and carries out what follows from it when the user
 * finishes. In admin mode the click writes the configuration file from the result fields, which
 * must be filled in beforehand, and reconnects the main window; otherwise it offers to add the new
 * database to the list. Closing the window instead skips both and only hands control back to the
 * main window.
 */
#include "tfrmsukces.h"

#include "konfiguracja.h"
#include "tdmsql.h"
#include "tfrmbaza.h"
#include "tfrmbazydane.h"
#include "tfrmmain.h"

#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TfrmSukces> frmSukces;

TfrmSukces::TfrmSukces(QWidget *owner) : WizardPage(QStringLiteral("frmSukces"), false)
{
    (void)owner;
    vZbuduj();
}

TfrmSukces::TfrmSukces(TfrmBaza *owner, bool bTryb) : WizardPage(QStringLiteral("frmSukces"), bTryb)
{
    (void)owner;
    vZbuduj();
}

TfrmSukces::~TfrmSukces()
{
    if (frmSukces == this)
        frmSukces = nullptr;
}

void TfrmSukces::vZbuduj()
{
    setWindowTitle(QStringLiteral("Tworzenie bazy danych zakończone"));
    lblWelcome->setText(QStringLiteral("Tworzenie bazy danych zakończone"));
    setExplanation({QStringLiteral("Tworzenie bazy danych zostało zakończone. ")});
    body()->addStretch();
    btnKoniec = ui::named(new QPushButton(QStringLiteral("&Zakończ")), QStringLiteral("btnKoniec"));
    buttonRow()->addWidget(btnKoniec);
    connect(btnKoniec, &QPushButton::clicked, this, &TfrmSukces::btnKoniecClick);
    centreOnScreen();
}

TfrmMain *TfrmSukces::main() const
{
    return frmMain.data();
}

void TfrmSukces::btnKoniecClick()
{
    // Hiding sends no close event, so the 201 that closeEvent puts in iTrybInstalacji does not
    // replace the 0 set below.
    hide();
    TfrmMain *m = main();
    if (m)
        m->iTrybInstalacji = 0;
    if (bTrybAdmin) {
        RekordKonfiguracji rekord;
        rekord.sHost = sHostWyniku;
        rekord.sFirebird = sFirebirdWyniku;
        rekord.sBazaAdmin = sSciezkaWyniku;
        // An empty host means a local database and gives 0; any host name gives 1.
        rekord.bSieciowa = sHostWyniku.isEmpty() ? 0 : 1;
        QString blad;
        // A failed write is reported but does not stop the steps after it.
        if (!bZapiszKonfiguracje(dmSql->sPlikKonfiguracji, rekord, &blad))
            ui::error(this, QStringLiteral("Ostrzeżenie"),
                      QStringLiteral("Nie zapisano pliku konfiguracji ") + dmSql->sPlikKonfiguracji + QStringLiteral(".\n\n") + blad);
        if (m)
            m->setEnabled(true);
        // The present admin connection is dropped before the main window's action connects again.
        dmSql->vRozlaczAdmin();
        if (m) {
            m->actPodlaczAdminExecute();
            m->setEnabled(true);
            // Asked only after the connection attempt; the tab is left alone if the program is
            // ending.
            if (!m->koniecProgramu())
                m->pgAdministrator->setCurrentWidget(m->tbsFirma);
        }
        return;
    }
    const bool bDodaj = ui::question(this, QStringLiteral("Dodanie bazy."),
                                     QStringLiteral("Czy chcesz dodać utworzoną bazę do listy baz dostępnych z programu"))
                        == ui::MessageBox::Button::Yes;
    if (m) {
        m->setEnabled(true);
        if (bDodaj) {
            m->pgAdministrator->setCurrentWidget(m->tbsBazy);
            try {
                // An existing window is reused, otherwise one is created from the current data
                // module settings.
                if (!frmBazyDane)
                    frmBazyDane = new TfrmBazyDane(m, -1, dmSql->iRok, dmSql->bBazaLokalna, dmSql->sSciezkaBazy,
                                                   dmSql->sHostBazy);
                frmBazyDane->exec();
            } catch (const std::exception &e) {
                ui::error(m, ui::applicationCaption(), ui::failureText(e));
            }
        }
    }
    // Reached after either answer and after a caught exception; deleting a null pointer does
    // nothing.
    delete frmBazyDane.data();
    if (m)
        m->setEnabled(true);
}

// Re-enables the main window before raising it, since a disabled one could not take input.
void TfrmSukces::closeEvent(QCloseEvent *event)
{
    if (TfrmMain *m = main()) {
        m->iTrybInstalacji = 201;
        m->setEnabled(true);
        m->raise();
        m->activateWindow();
    }
    event->accept();
}
