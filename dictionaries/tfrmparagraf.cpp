/*
 * Shows the paragraphs in a list that holds no query of its own making: vUstawOkno creates a
 * paragraph editor, attaches it, and the deletion and searches here then work on that editor's
 * queDane. The TdmKartoteka methods below either open the list, alone or for choosing, or skip it
 * and show the editor of a single paragraph or cost position. Field names given by callers are
 * tested with bIdentyfikator before use.
 */
#include "tfrmparagraf.h"

#include "tdmkartoteka.h"
#include "tfrmparagrafdane.h"
#include "tfrmparagrafkosztdane.h"
#include "uruchamianie.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

TfrmParagraf *frmParagraf = nullptr;

// vUstawOkno is virtual, but a call made from a constructor reaches this class's version, not one
// from a class derived further.
TfrmParagraf::TfrmParagraf(QWidget *owner, bool choice)
    : TfrmQZGrid(owner, choice, QStringLiteral("TfrmParagraf"))
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    setCaption(QStringLiteral("Paragrafy"));
    vUstawOkno();
}

TfrmParagraf::~TfrmParagraf()
{
    if (frmParagraf == this)
        frmParagraf = nullptr;
}

// The cast is unchecked. It holds because the editor vUstawOkno attaches is a TfrmParagrafDane;
// attaching another type would break it. A null pointer stays null, so callers have to test the
// result.
TfrmParagrafDane *TfrmParagraf::dane() const
{
    return static_cast<TfrmParagrafDane *>(frmDane.data());
}

void TfrmParagraf::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    auto *edytor = new TfrmParagrafDane(this, QStringLiteral("GEN_JV_PARAGRAFY_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 70),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 330),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis "), 200),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczDane(edytor);
    // Ascending by KOD_JV matches the ORDER BY in the editor's query, so the list's sorting state
    // agrees with the rows first loaded.
    bRosnaco = true;
    sSzukana = QStringLiteral("KOD_JV");
    sPolaCheckbox.clear();
    sTekst.clear();
    sUserTekst.clear();
    iAktywacja = -1000;
}

// The conditions run from left to right: an open query with a row, then the right to delete, and
// only then the question. Nobody is asked to confirm a deletion that could not start.
void TfrmParagraf::vUsun()
{
    if (!frmDane)
        return;
    fb::Query *q = frmDane->queDane;
    if (q->active() && !q->isEmpty() && qz::bMaPrawo(this, formClassName(), qz::Prawo::Usuwanie)
        && ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Usunąć wybrany paragraf?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
               == ui::MessageBox::Button::Yes) {
        try {
            TdmKartoteka::vUsunWiersz(q, false);
        } catch (const fb::Error &) {
            // The row stays; the transaction keeps the session's other work.
            ui::MessageBox::show(this, QStringLiteral("Błąd usuwania."),
                                 QStringLiteral("Kartoteka może być używana w planie kont przy konstrukcji kont paragrafowych."),
                                 ui::MessageBox::Icon::Error);
            frmDane->vOdswiez();
        }
    }
    // Reached whether the row was deleted, refused or kept by a "No", so the keyboard returns to
    // the grid after the message boxes.
    activateWindow();
    grdGrid->setFocus();
}

namespace {

TfrmParagraf *otworzParagraf(const char *sLauncher, QWidget *owner, bool bWybor)
{
    // The trailing owner and bWybor are the constructor's arguments; the owner before them is null
    // unless a row is being chosen.
    return kartoteka::otworz<TfrmParagraf>(sLauncher, QStringLiteral("TfrmParagraf"), bWybor ? owner : nullptr, {},
                                           owner, bWybor);
}

} // namespace

void TdmKartoteka::ParagrafMDI(QObject *)
{
    otworzParagraf("ParagrafMDI", nullptr, false);
}

void TdmKartoteka::ParagrafModalne(QWidget *owner)
{
    otworzParagraf("ParagrafModalne", owner, true);
}

// Opens the picker, then moves it to the row whose sPole equals sWartosc. With "KOD_JV" and "421"
// it lands on that paragraph, or on the first row if there is none. An empty value or a rejected
// field name leaves the picker open where it stands.
void TdmKartoteka::ParagrafModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    TfrmParagraf *okno = otworzParagraf("ParagrafModalneTekst", owner, true);
    if (!okno || sWartosc.isEmpty() || !qz::bIdentyfikator(sPole) || !okno->frmDane)
        return;
    fb::Query *q = okno->frmDane->queDane;
    try {
        if (!q->locate(sPole, sWartosc, fb::LocateOptions{true, false}))
            q->first();
    } catch (const std::exception &e) {
        kartoteka::vBlad("ParagrafModalneTekst", e, nullptr);
    }
}

// Shows one paragraph without the list. A field name that fails bIdentyfikator is replaced by an
// empty one, while the ID and the value are still passed on.
void TdmKartoteka::ParagrafDaneModalneTekst(QWidget *owner, int id, const QString &sPole, const QString &sWartosc)
{
    try {
        auto *okno = new TfrmParagrafDane(owner, QStringLiteral("GEN_JV_PARAGRAFY_ID"));
        okno->vPokazRekord(id, qz::bIdentyfikator(sPole) ? sPole : QString(), sWartosc);
    } catch (const std::exception &e) {
        kartoteka::vBlad("ParagrafDaneModalneTekst", e, owner);
    }
}

void TdmKartoteka::ParagrafKosztDaneModalneTekst(QWidget *owner, int id, const QString &sPole, const QString &sWartosc)
{
    try {
        // The same generator name as TfrmParagrafDane gives its own cost-position editor, so
        // positions added by either route draw their IDs from one sequence.
        auto *okno = new TfrmParagrafKosztDane(owner, QStringLiteral("GEN_JV_PARAGRAFY_KOSZT_ID"));
        okno->vPokazRekord(id, qz::bIdentyfikator(sPole) ? sPole : QString(), sWartosc);
    } catch (const std::exception &e) {
        kartoteka::vBlad("ParagrafKosztDaneModalneTekst", e, owner);
    }
}
