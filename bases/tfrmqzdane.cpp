/*
 * Forms the base of an editor window that changes one row of queDane and hands its identifier back
 * through the Tag of the window that opened it. Saving checks the data, stamps user and date,
 * draws an identifier for a new row and then writes; closing asks about unsaved changes, sets the
 * owner's Tag and hides the window. The two are linked by iZapisano: 1 means the row was saved, 0
 * that it was not. It has to be 0 before another row is edited, or closing would skip the question
 * and return iIDRekordu for unsaved work.
 */
#include "tfrmqzdane.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmQZDane *frmQZDane = nullptr;

namespace {

const QColor kSzary(0xE2, 0xE2, 0xE2);

QString sTekstBledu(const std::exception &e)
{
    return TdmMain::sOpisBledu(e);
}

} // namespace

// With no generator name, vZapisz refuses a new row that has an ID field unless sGenerator is
// filled in later; existing rows can still be changed.
TfrmQZDane::TfrmQZDane(QWidget *owner, const QString &klasa)
    : TfrmQZDane(owner, klasa, QString())
{
}

TfrmQZDane::TfrmQZDane(QWidget *owner, const QString &klasa, const QString &generator)
    : ui::MdiChild(klasa, owner), sGenerator(generator), m_owner(owner)
{
    hide();
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    vBuduj();
    // Stays at -100 until the first activation or the first completed close sets it to 0.
    iAktywacja = -100;
}

TfrmQZDane::~TfrmQZDane()
{
    // The global pointer is cleared just when it points here, since another editor may have taken
    // it over.
    if (frmQZDane == this)
        frmQZDane = nullptr;
    // The dataset, a child, closes when the window's base deletes it: by then this window's
    // own part is gone, and the list must not be painted from it.
    disconnect(dscDane, nullptr, this, nullptr);
}

QString TfrmQZDane::sNaglowekBledow()
{
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : ");
}

void TfrmQZDane::vBuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSzary);
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    setMinimumSize(400, 200);

    queDane = new fb::Query(this);
    queDane->setObjectName(QStringLiteral("queDane"));
    updDane = new fb::UpdateSql(this);
    updDane->setObjectName(QStringLiteral("updDane"));
    queDane->setUpdateObject(updDane);
    dscDane = new fb::DataSource(this);
    dscDane->setObjectName(QStringLiteral("dscDane"));
    // Editing is begun by an explicit call, such as vUstawEdycje, and not by the data source.
    dscDane->autoEdit = false;
    dscDane->setDataSet(queDane);
    // The list grid is optional, so it is tested at each change. The destructor cuts this
    // connection before the members used here are gone.
    connect(dscDane, &fb::DataSource::dataChanged, this, [this](fb::Field *) {
        if (grdLista && dmMain)
            dmMain->OnDataChange(dscDane, grdLista);
    });

    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"),
                                QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actNowy = ui::namedAction(this, QStringLiteral("actNowy"), QStringLiteral("Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N),
                              QStringLiteral("Ctrl+N - Zapisz zmiany i dodaj nowy dekret"));
    actSQL = ui::namedAction(this, QStringLiteral("actSQL"), QStringLiteral("SQL"));
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actZapisz, &QAction::triggered, this, [this] { vZapisz(true); });
    // The shortcut belongs to the action and would work with the button hidden, so the button is
    // asked first. isHidden() tells whether the button itself was hidden; isVisible() would also
    // be false while a parent is not shown.
    connect(actNowy, &QAction::triggered, this, [this] {
        if (btnNowy && !btnNowy->isHidden())
            vZapiszINowy();
    });
    connect(actSQL, &QAction::triggered, this, [this] { vOdswiez(); });

    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza nowy = qz::przycisk(this, actNowy, QStringLiteral("btnNowy"), QStringLiteral("lblNowy"),
                                                   QStringLiteral("Ctrl+N"), obrazy, 29);
    const qz::PrzyciskKlawisza zapisz = qz::przycisk(this, actZapisz, QStringLiteral("btnZapisz"), QStringLiteral("lblZapisz"),
                                                     QStringLiteral("Ctrl+S"), obrazy, 5);
    const qz::PrzyciskKlawisza anuluj = qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"), QStringLiteral("lblAnuluj"),
                                                     QStringLiteral("Esc"), obrazy, 0);
    btnNowy = nowy.przycisk;
    lblNowy = nowy.etykieta;
    btnZapisz = zapisz.przycisk;
    lblZapisz = zapisz.etykieta;
    btnAnuluj = anuluj.przycisk;
    lblAnuluj = anuluj.etykieta;
    tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {nowy, zapisz, anuluj});

    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    pnlButton = ui::named(new QWidget(this), QStringLiteral("pnlButton"));
    pnlButton->setFixedHeight(50);
    auto *dol = new QVBoxLayout(pnlButton);
    dol->setContentsMargins(0, 0, 0, 0);
    dol->addWidget(tlbToolbar);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlDane, 1);
    uklad->addWidget(pnlButton);
    move(10, 10);
}

void TfrmQZDane::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    // The flag keeps the link single, as a second one would run FormActivate twice per activation.
    // It stays unset while there is no main window, so a later showing tries again.
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

void TfrmQZDane::FormActivate()
{
    iAktywacja = 0;
}

void TfrmQZDane::vZerujZapisano()
{
    iZapisano = 0;
}

// Accepts the row as it stands. On false both save paths stop without a message, so a check that
// refuses has to tell the user itself. vZapiszINowy asks directly and again through vZapisz, so a
// check must bear being run twice.
bool TfrmQZDane::bSprawdzDane()
{
    return true;
}

bool TfrmQZDane::bPokazBledy(int iIlosc, const QString &sTekst)
{
    // Counts of 0 and 1 pass silently and 2 is the first to show the text, so a caller's count has
    // to stand at 1 before its first error is added.
    if (iIlosc < 2)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sTekst, ui::MessageBox::Icon::Warning);
    return false;
}

// Works in two steps: the first fills the service columns and sets iZapisano according to the
// dataset's state, the second writes the row. Failures are shown here and not thrown, so a caller
// learns the outcome from iZapisano and the dataset's state.
void TfrmQZDane::vZapisz(bool zamknij)
{
    if (!bSprawdzDane())
        return;
    const QString sUzytkownik = dmMain ? dmMain->PobierzUzytkownik() : QString();
    // Midnight of the current day: the stamps carry the date without a time.
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    // A column the query does not have is skipped, so editors of tables without these stamps can
    // use the same save.
    auto ustaw = [this](const char *sPole, const QVariant &wartosc) {
        if (fb::Field *f = queDane->findField(QLatin1String(sPole)))
            f->setValue(wartosc);
    };
    try {
        if (queDane->state() == fb::DataSetState::Edit) {
            ustaw("ZMIENIL", sUzytkownik);
            ustaw("DATA_ZMIANY", dzis);
            iZapisano = 1;
        } else if (queDane->state() == fb::DataSetState::Insert) {
            // A dataset without an ID field skips the numbering and is stored without a drawn
            // identifier.
            if (fb::Field *id = queDane->findField(QStringLiteral("ID"))) {
                // Identifiers are drawn before the insert, so a failed save never reuses one.
                const int iNowy = qz::bIdentyfikator(sGenerator) && dmMain
                                      ? dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(") + sGenerator
                                                                  + QStringLiteral(", 1) AS ILE FROM RDB$DATABASE"))
                                      : -1;
                // A bad generator name or a missing session gives -1 and ends here too, before
                // anything is written; the row stays in inserting.
                if (iNowy <= 0) {
                    ui::MessageBox::show(this, QStringLiteral("Błąd"),
                                         QStringLiteral("Nie można nadać identyfikatora nowemu rekordowi (generator \"")
                                             + sGenerator + QStringLiteral("\"). Rekord nie został zapisany."),
                                         ui::MessageBox::Icon::Error);
                    return;
                }
                iIDRekordu = iNowy;
                id->setValue(iIDRekordu);
            }
            ustaw("DODAL", sUzytkownik);
            ustaw("DATA_DODANIA", dzis);
            iZapisano = 1;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, sTekstBledu(e));
        return;
    }
    // With the dataset neither editing nor inserting, the step above leaves iZapisano alone, so at
    // 0 there is nothing to write and the window stays open.
    if (iZapisano != 1)
        return;
    try {
        // A failure here has to put iZapisano back to 0; otherwise closing would not ask about the
        // changes and would hand the owner the identifier of a row that was not stored.
        qz::vZapiszWiersz(queDane);
        iIDRekordu = iPobierzID();
    } catch (const std::exception &e) {
        // The row stays in the editor as typed: the user can mend it and save again, or close.
        iZapisano = 0;
        // A row changed by another user brings its own message, so the general error text is shown
        // just for other failures.
        if (!qz::bZmienionyPrzezInnego(this, queDane, e))
            ui::showMessage(this, sTekstBledu(e));
        return;
    }
    if (zamknij)
        close();
}

void TfrmQZDane::vZapiszINowy()
{
    // Checked before the controls are disabled, so that this early return cannot leave them
    // disabled.
    if (!bSprawdzDane())
        return;
    queDane->disableControls();
    // Zeroed first so that a 1 after vZapisz can come from this save alone and not from an earlier
    // one.
    iZapisano = 0;
    vZapisz(false);
    try {
        if (iZapisano == 1 && !queDane->isEditing()) {
            // The copy is made just after a completed save. iZapisano then returns to 0 because
            // the copy is a new unsaved row, about which closing has to ask.
            qz::vPowielRekord(queDane);
            iZapisano = 0;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, sTekstBledu(e));
    }
    queDane->enableControls();
}

// Counts the rows with this value whose ID differs from iIDRekordu, which therefore has to hold
// the edited row's ID, or the row would find itself. True means no duplicate was found; it is also
// the answer when the question cannot be put, as without a session, with an unfit name or after a
// failed query.
bool TfrmQZDane::bSprawdzUnikalnosc(const QString &tabela, const QString &pole, const QString &wartosc)
{
    if (!dmMain || !qz::bIdentyfikator(tabela) || !qz::bIdentyfikator(pole))
        return true;
    QVariant wartoscParametru = wartosc;
    fb::Field *f = queDane->active() ? queDane->findField(pole) : nullptr;
    // For a field that is not text the typed value is turned into a number: "12" becomes 12,
    // "12,5" fails as an integer and becomes 12.5 once the comma is a point, and "abc" stays text.
    // With no such open field the value also goes as text.
    if (f && !qz::bPoleTekstowe(f)) {
        bool ok = false;
        const qlonglong liczba = wartosc.trimmed().toLongLong(&ok);
        if (ok) {
            wartoscParametru = liczba;
        } else {
            const double d = QString(wartosc).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            wartoscParametru = ok ? QVariant(d) : QVariant(wartosc);
        }
    }
    try {
        auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela + QStringLiteral(" WHERE ")
                                          + pole + QStringLiteral(" = ? AND ID <> ?"),
                                      {wartoscParametru, iIDRekordu}, false);
        if (!sql)
            return true;
        return sql->fieldByName(QStringLiteral("N")).asInteger() <= 0;
    } catch (...) {
        return true;
    }
}

void TfrmQZDane::vOdswiez()
{
    // The ID is read before closing, since a closed dataset has no current row; locate() uses it
    // to return to the same row.
    const int iID = qz::iIDBiezacy(queDane, 0);
    queDane->disableControls();
    try {
        queDane->close();
        queDane->open();
        queDane->locate(QStringLiteral("ID"), iID, fb::LocateOptions{true, false});
    } catch (...) {
        // A failed re-read leaves the list as the query could give it.
    }
    queDane->enableControls();
}

int TfrmQZDane::iPobierzID()
{
    return qz::iIDBiezacy(queDane, -1);
}

void TfrmQZDane::vPokazNowy(bool bPokaz)
{
    // Hiding the button also switches off Ctrl+N, because the action tests this button before
    // saving.
    btnNowy->setVisible(bPokaz);
    lblNowy->setVisible(bPokaz);
}

void TfrmQZDane::vUstawEdycje(fb::DataSet *zbior)
{
    fb::DataSet *z = zbior ? zbior : queDane;
    // A dataset already in editing is left as it is, so repeated calls are harmless to the typed
    // values.
    if (z && !z->isEditing())
        z->edit();
}

void TfrmQZDane::vPokazOkno(ui::MdiMainWindow *glowne)
{
    // A window closed earlier still has its frame, and both may be hidden, so both are shown
    // again.
    if (QMdiSubWindow *ramka = subWindow()) {
        show();
        ramka->show();
    }
    showAsMdiChild(glowne ? glowne : ui::MdiMainWindow::current());
    resize(sizeHint().expandedTo(minimumSize()));
    if (QMdiSubWindow *ramka = subWindow())
        ramka->adjustSize();
    // For an existing row the control that last had the focus keeps it, if it is still inside this
    // window.
    QWidget *w = focusWidget();
    // A new row starts in the first field, wherever the cursor was when the editor last hid.
    if (!w || !isAncestorOf(w) || (queDane && queDane->state() == fb::DataSetState::Insert)) {
        // The first control of the derived editor's panel that takes the focus; a page
        // control's tabs are not a field: the cursor goes to its first page's first field.
        for (QWidget *k : pnlDane->findChildren<QWidget *>()) {
            // isVisibleTo() asks whether the control would show once the window does, which leaves
            // out controls on tab pages not in front. The search follows the order of child
            // objects, not the tab order.
            if ((k->focusPolicy() & Qt::TabFocus) && k->isEnabled() && k->isVisibleTo(this) && !qobject_cast<QTabWidget *>(k) &&
                !qobject_cast<QTabBar *>(k)) {
                w = k;
                break;
            }
        }
    }
    if (w) {
        activateWindow();
        w->setFocus();
    }
}

void TfrmQZDane::closeEvent(QCloseEvent *event)
{
    // The editor is never freed by closing: its list shows the same dataset and owns it.
    event->ignore();
    // The question asked while closing runs its own event loop, in which another close may arrive;
    // the flag drops it.
    if (m_zamykanie)
        return;
    m_zamykanie = true;
    bZamknijOkno();
    m_zamykanie = false;
}

// Returns false when the window stays open and true once it is hidden and the owner has its
// result.
bool TfrmQZDane::bZamknijOkno()
{
    if (iZapisano == 0 && queDane->isEditing()) {
        const auto odp = ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                              QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                              ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Yes) {
            // Saved here without closing: a close cannot start again from within this one.
            vZapisz(false);
            // A save that was refused or failed keeps the window open with the row as typed. An
            // answer other than Yes or No does the same.
            if (iZapisano != 1 || queDane->isEditing())
                return false;
        } else if (odp != ui::MessageBox::Button::No)
            return false;
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    // A picker returns iIDWybrany and a saved editor iIDRekordu, say 42 for row 42; otherwise the
    // pending changes are cancelled and the owner gets 0. A failed cancel is reported but does not
    // stop the closing.
    int iWynik = 0;
    if (bWybor) {
        iWynik = iIDWybrany;
    } else if (iZapisano > 0) {
        iWynik = iIDRekordu;
    } else {
        try {
            queDane->cancel();
        } catch (const std::exception &e) {
            ui::showMessage(this, sTekstBledu(e));
        }
    }
    // The Tag is set before the owner can be activated again, which reads it.
    qz::vUstawTag(m_owner, iWynik);
    // The owner is enabled before the focus goes back below: while it is disabled its controls
    // count as disabled too, and the test there would fail.
    if (m_owner)
        m_owner->setEnabled(true);
    if (QMdiSubWindow *ramka = subWindow())
        ramka->hide();
    else
        hide();
    if (auto *o = qobject_cast<ui::MdiChild *>(m_owner.data()); o && o->isMdiChild() && dmMain)
        dmMain->vFindWindowTab(o);
    // The remembered control may have been deleted, hidden or disabled in the meantime, so it is
    // tested before use, then forgotten so that the next closing does not reuse it.
    if (QWidget *f = fokusWlasciciela.data(); f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
    fokusWlasciciela = nullptr;
    iAktywacja = 0;
    return true;
}
