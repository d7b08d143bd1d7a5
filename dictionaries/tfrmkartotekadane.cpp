/*
 * Runs the edit window of a dictionary on the list's own query, so the list's current row is the
 * row being edited. The constructor starts an insert or takes the current row, the first showEvent
 * adds the defaults, and vZapisz moves the control texts into fields, runs vSprawdz, fills the ID
 * and audit columns and posts. iZapisano carries the outcome: canClose asks about unsaved changes
 * while it is 0, and closing uses it to decide between handing the new ID to the list and
 * cancelling the edit.
 */
#include "tfrmkartotekadane.h"
#include "tdmkartoteka.h"

#include "bases/qzbazy.h"
#include "tfrmkartotekalista.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QDate>
#include <QToolButton>
#include <QVBoxLayout>

TfrmKartotekaDane::TfrmKartotekaDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source,
                                     const Opis &opis)
    : ui::MdiChild(opis.sKlasa), queData(query), dscData(source), bEdycja(edycja), m_lista(owner), m_opis(opis)
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    setOwnerForm(owner);
    // Has to be read now, while the list is still enabled: the list disables itself once this
    // constructor has returned, and that takes the focus away. Only a widget inside the list is
    // remembered.
    if (QWidget *f = owner ? owner->focusWidget() : nullptr; f && owner->isAncestorOf(f))
        m_fokusListy = f;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(pal);

    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const ui::ActionButton zapisz = ui::saveButton(this, obrazy);
    const ui::ActionButton anuluj = ui::cancelButton(this, obrazy);
    actZapisz = zapisz.action;
    actAnuluj = anuluj.action;
    btnZapisz = zapisz.button;
    btnAnuluj = anuluj.button;
    connect(actZapisz, &QAction::triggered, this, [this] { vZapisz(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pnlDane, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));

    // Taken before insert(), which leaves the list's current row. closing uses it to go back there
    // when nothing was saved; 0 means there was no row to return to.
    iIDPoczatkowe = qz::iIDBiezacy(queData, 0);
    try {
        if (bEdycja) {
            iIDWynik = iIDPoczatkowe;
            fb::Field *f = queData->findField(m_opis.sPoleNazwy);
            setCaption(m_opis.sPrefiks + (f ? f->asString() : QString()));
        } else {
            queData->insert();
            setCaption(m_opis.sPrefiks + m_opis.sNowy);
            iIDWynik = -1;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

TfrmKartotekaDane::~TfrmKartotekaDane() = default;

QString TfrmKartotekaDane::sNaglowekBledow()
{
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : ");
}

// The one-time setup waits for the first show inside a main window; m_aktywacjaPodlaczona keeps
// later shows from adding a second tab or a second activation handler.
void TfrmKartotekaDane::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        // The dictionary's defaults run once its editor is whole (not from the template's constructor).
        if (!bEdycja && queData && queData->state() == fb::DataSetState::Insert) {
            try {
                vUstawDomyslne();
            } catch (const std::exception &e) {
                ui::showMessage(this, TdmMain::sOpisBledu(e));
            }
        }
        // Centres the editor over the list and keeps it from going left of or above the origin. A
        // 440 by 150 editor over a 750 by 500 list at 0,0 lands at 155,175.
        if (m_lista && m_lista->isVisible() && subWindow())
            subWindow()->move(std::max(0, m_lista->subWindow() ? m_lista->subWindow()->x() + (m_lista->width() - width()) / 2 : 0),
                              std::max(0, m_lista->subWindow() ? m_lista->subWindow()->y() + (m_lista->height() - height()) / 2 : 0));
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] {
            try {
                if (queData && !queData->active())
                    queData->open();
            } catch (const std::exception &e) {
                ui::showMessage(this, TdmMain::sOpisBledu(e));
            }
        });
    }
}

// Puts the running number in front of the text, so messages start with a dot: ". Kod JV" becomes
// "1. Kod JV". The first control passed is remembered and gets the focus when vZapisz shows the
// errors.
void TfrmKartotekaDane::vBlad(const QString &sKomunikat, QWidget *kontrolka)
{
    ++m_iloscBledow;
    m_bledy += QString::number(m_iloscBledow) + sKomunikat + QLatin1Char('\n');
    if (!m_pierwszyBlad && kontrolka)
        m_pierwszyBlad = kontrolka;
}

void TfrmKartotekaDane::vBladZapisu(const std::exception &blad)
{
    ui::MessageBox::show(this, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać zmian.\n\n") + TdmMain::sOpisBledu(blad),
                         ui::MessageBox::Icon::Error);
}

// Each early return leaves iZapisano at 0 and the window open, and canClose relies on that to tell
// a refused save from a finished one.
void TfrmKartotekaDane::vZapisz()
{
    // Ends the editing of the current control: its text goes into the field.
    btnZapisz->setFocus();
    try {
        ui::FieldLink::updateAll(queData);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    // The error state lives in members, so it is cleared for each attempt; otherwise a second try
    // would still fail on errors already corrected.
    m_bledy.clear();
    m_iloscBledow = 0;
    m_pierwszyBlad = nullptr;
    vSprawdz();
    if (m_iloscBledow > 0) {
        if (m_pierwszyBlad)
            m_pierwszyBlad->setFocus();
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "),
                             sNaglowekBledow() + (m_opis.bDwaOdstepy ? QStringLiteral("\n\n") : QStringLiteral("\n"))
                                 + m_bledy,
                             ui::MessageBox::Icon::Warning);
        return;
    }
    const QString sUzytkownik = dmMain ? dmMain->PobierzUzytkownik() : QString();
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    // Skips a column that the query does not have, so a dictionary table without some of the audit
    // columns can use the same code.
    auto ustaw = [this](const char *sPole, const QVariant &v) {
        if (fb::Field *f = queData->findField(QLatin1String(sPole)))
            f->setValue(v);
    };
    try {
        if (queData->state() == fb::DataSetState::Insert) {
            // The generator name is joined into the SQL text, so it must pass as an identifier
            // first. A bad name or no dmMain gives -1, which ends in the message below like any
            // other number that is not positive.
            const int iNowy = qz::bIdentyfikator(m_opis.sGenerator) && dmMain
                                  ? dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(") + m_opis.sGenerator
                                                              + QStringLiteral(", 1) AS ILE FROM RDB$DATABASE"))
                                  : -1;
            if (iNowy <= 0) {
                ui::MessageBox::show(this, QStringLiteral("Błąd"),
                                     QStringLiteral("Nie można nadać identyfikatora nowemu rekordowi (generator \"")
                                         + m_opis.sGenerator + QStringLiteral("\"). Rekord nie został zapisany."),
                                     ui::MessageBox::Icon::Error);
                return;
            }
            ustaw("ID", iNowy);
            ustaw("DATA_DODANIA", dzis);
            ustaw("DODAL", sUzytkownik);
            // Set before the store because the condition below tests it; the catch block puts it
            // back to 0 if the store throws. A row in neither Insert nor Edit state leaves it at
            // 0, so nothing is posted and the window just closes.
            iZapisano = 1;
        } else if (queData->state() == fb::DataSetState::Edit) {
            ustaw("DATA_ZMIANY", dzis);
            ustaw("ZMIENIL", sUzytkownik);
            iZapisano = 1;
        }
        fb::Transaction *t = queData->transaction();
        if (iZapisano == 1 && t && t->active()) {
            TdmKartoteka::vZapiszWiersz(queData, [this] { vPrzedZapisem(); });
            // Read after the store, so a new row's -1 gives way to its real ID, which closing
            // passes to the list.
            iIDWynik = qz::iIDBiezacy(queData, 0);
        }
    } catch (const std::exception &e) {
        // Nothing of the row was stored (rolled back there): the editor stays open with what was typed.
        iZapisano = 0;
        // The general message is shown only if bZmienionyPrzezInnego does not take the error over.
        if (!qz::bZmienionyPrzezInnego(this, queData, e))
            vBladZapisu(e);
        return;
    }
    close();
}

// Asks only while the row is being edited and nothing was saved. Yes saves through vZapisz, No
// lets the close go on and closing then cancels the edit, and any other answer keeps the window
// open.
bool TfrmKartotekaDane::canClose()
{
    if (iZapisano == 0 && queData && queData->isEditing()) {
        const auto odp = ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                              QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                              ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Yes) {
            vZapisz();
            // Saved: the close goes on; refused or failed: the editor stays.
            return iZapisano == 1;
        }
        return odp == ui::MessageBox::Button::No;
    }
    return true;
}

// Gives the list back its state in a fixed order: enable it, settle the row, report the Tag, then
// restore the focus.
void TfrmKartotekaDane::closing()
{
    // Must precede the focus step at the end: a control inside a disabled list counts as disabled,
    // so the isEnabled() test there would fail.
    if (m_lista)
        m_lista->setEnabled(true);
    if (iZapisano == 1) {
        qz::vUstawTag(m_lista, iIDWynik);
        if (dmMain && queData && queData->active())
            dmMain->vUstawNaDataSet(queData, QStringLiteral("ID"), QString::number(iIDWynik));
    } else {
        try {
            // The pending edit or insert is dropped before the query moves back to the starting
            // row, so that the move does not start from a half-filled row.
            if (queData && queData->isEditing())
                queData->cancel();
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
        }
        qz::vUstawTag(m_lista, 0);
        if (dmMain && queData && queData->active() && iIDPoczatkowe > 0)
            dmMain->vUstawNaDataSet(queData, QStringLiteral("ID"), QString::number(iIDPoczatkowe));
    }
    if (dmMain) {
        dmMain->vRemoveWindowTab(this);
        if (m_lista)
            dmMain->vFindWindowTab(m_lista);
    }
    if (QWidget *f = m_fokusListy.data(); f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
}
