/*
 * Asks for user, password, company database and working date, and hands the answers to the main
 * window. Filling runs in a chain: the constructor lists the active users, the chosen user decides
 * which databases are listed, and the chosen database decides the description. Confirming,
 * cancelling and closing all end in vZamknij, which stores the result in the main window's
 * iStanLogowania and iTag, schedules its FormActivate and deletes the dialog. The password is only
 * passed on here, not checked.
 */
#include "tfrmwelcome.h"

#include "oknoglowne.h"

#include <corelib/cdane.h>
#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dateedit.h>
#include <ui/application.h>
#include <ui/buttonlibrary.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

// Set by the constructor and cleared in vZamknij, before the object itself is deleted.
TfrmWelcome *frmWelcome = nullptr;

namespace {

// The common head of both database lists; the WHERE and ORDER BY lines are appended where the
// query is set.
const QStringList kBazySelect = {
    QStringLiteral("SELECT ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY"),
    QStringLiteral("FROM AD_BAZY")};

} // namespace

// The owner must not be null and must already have its dbAdmin and tsnAdmin, as both queries are
// built on them and the connection is tested here.
TfrmWelcome::TfrmWelcome(OknoGlowne *owner, const QString &sOstatniUzytkownik, const QString &sOstatnia,
                         const QDateTime &dOstatniaData, bool bWejscieOstatniaData)
    : QDialog(owner), m_glowne(owner)
{
    frmWelcome = this;
    setObjectName(QStringLiteral("frmWelcome"));
    // Enter anywhere in the window logs in, on its buttons too.
    ui::keepEnterInWindow(this);
    setWindowTitle(QStringLiteral("Zaloguj do systemu "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbLogin = ui::named(new QComboBox, QStringLiteral("cmbLogin"));
    cmbLogin->setEditable(false);
    edtHaslo = ui::named(new QLineEdit, QStringLiteral("edtHaslo"));
    edtHaslo->setEchoMode(QLineEdit::Password);
    cmbBaza = ui::named(new QComboBox, QStringLiteral("cmbBaza"));
    cmbBaza->setEditable(false);
    cmbBaza->setMaxVisibleItems(18);
    dtpData = ui::named(new ui::DateEdit, QStringLiteral("dtpData"));
    lblOpis = ui::named(new QLabel, QStringLiteral("lblOpis"));
    {
        QFont f = lblOpis->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        lblOpis->setFont(f);
        QPalette p = lblOpis->palette();
        p.setColor(QPalette::WindowText, QColor(0, 128, 0));
        lblOpis->setPalette(p);
    }
    btnLoguj = ui::named(new QPushButton(QStringLiteral("Zaloguj")), QStringLiteral("btnLoguj"));
    btnLoguj->setToolTip(QStringLiteral("Zaloguj do systemu"));
    // QDialog makes its push buttons auto-default, so Enter would press the focused one; switched
    // off here and on Anuluj, Enter is left to this window's own key handling.
    btnLoguj->setAutoDefault(false);
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj")), QStringLiteral("btnAnuluj"));
    btnAnuluj->setToolTip(QStringLiteral("Anuluj logowanie i zamknij okno"));
    btnAnuluj->setAutoDefault(false);
    // Escape and the Anuluj button both trigger this action, so cancelling has one path.
    actAnuluj = new QAction(QStringLiteral("Anuluj"), this);
    actAnuluj->setObjectName(QStringLiteral("actAnuluj"));
    actAnuluj->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actAnuluj);
    actHelp = new QAction(QStringLiteral("?"), this);
    actHelp->setObjectName(QStringLiteral("actHelp"));
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actHelp->setToolTip(QStringLiteral("F1 - pomoc"));
    addAction(actHelp);
    btnHelp = ui::named(new QToolButton(this), QStringLiteral("btnHelp"));
    btnHelp->setAutoRaise(true);
    btnHelp->setDefaultAction(actHelp);
    connect(btnLoguj, &QPushButton::clicked, this, &TfrmWelcome::btnLogujClick);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    connect(actAnuluj, &QAction::triggered, this, &TfrmWelcome::btnAnulujClick);

    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Użytkownik"), cmbLogin);
    pola->addRow(QStringLiteral("Hasło"), edtHaslo);
    pola->addRow(QStringLiteral("Baza danych"), cmbBaza);
    pola->addRow(QString(), lblOpis);
    pola->addRow(QStringLiteral("Data pracy"), dtpData);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(btnLoguj);
    przyciski->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(12, 30, 12, 12);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);
    // A dialog of a fixed size, as its fields give it: the window manager draws no resize handle
    // under its buttons.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    // The queries belong to the dialog and go with it, but they share the main window's
    // transaction, which vZamknij ends.
    auto zapytanie = [&](const QString &nazwa) {
        auto *q = new fb::Query(owner->dbAdmin, owner->tsnAdmin, this);
        q->setObjectName(nazwa);
        return q;
    };
    queUser = zapytanie(QStringLiteral("queUser"));
    queUser->setSql(QStringLiteral("SELECT ID, LOGIN FROM AD_UZYTKOWNICY WHERE AKTYWNY = 1 ORDER BY LOGIN"));
    queBaza = zapytanie(QStringLiteral("queBaza"));
    queBaza->setSql(kBazySelect + QStringList{QStringLiteral("WHERE AKTYWNY = 1") + sPorzadekBaz()});

    // The help button keeps 8 pixels to the right edge (resizeEvent).
    bZatwierdzono = false;
    // Lets the first cmbLoginChange through although the window is not visible yet.
    bPierwszeWypelnienie = true;
    sOstatniaBaza = sOstatnia;
    const QDate dzis = QDate::currentDate();
    // The last working date is offered only when the setting asks for it and the date is valid;
    // otherwise today's.
    dtpData->setDate(bWejscieOstatniaData && dOstatniaData.isValid() ? dOstatniaData.date() : dzis);
    // Without the administration database there is nobody to list.
    if (owner->dbAdmin->connected()) {
        try {
            queUser->close();
            queUser->open();
            cmbLogin->blockSignals(true);
            for (queUser->first(); !queUser->eof(); queUser->next())
                cmbLogin->addItem(queUser->fieldByName(QStringLiteral("LOGIN")).asString());
            cmbLogin->setCurrentIndex(cmbLogin->count() > 0 ? 0 : -1);
            // The remembered user must match exactly, case included. When it is no longer listed,
            // findText gives -1 and no user is selected, not the first one.
            if (!sOstatniUzytkownik.isEmpty())
                cmbLogin->setCurrentIndex(cmbLogin->findText(sOstatniUzytkownik, Qt::MatchFixedString | Qt::MatchCaseSensitive));
            cmbLogin->blockSignals(false);
        } catch (const std::exception &e) {
            cmbLogin->blockSignals(false);
            ui::showMessage(this, ui::failureText(e));
        }
        // Called by hand, because the signals are connected only below. It stands outside the try
        // block, so the databases are still listed after the users could not be read.
        cmbLoginChange();
    }
    connect(cmbLogin, &QComboBox::currentIndexChanged, this, &TfrmWelcome::cmbLoginChange);
    connect(cmbBaza, &QComboBox::currentIndexChanged, this, &TfrmWelcome::vUstawLogowanie);
    connect(cmbBaza, &QComboBox::currentIndexChanged, this, &TfrmWelcome::cmbBazaChange);
    // Needed here for the case without a connection, where cmbLoginChange has not run: the empty
    // database list disables Zaloguj.
    vUstawLogowanie();
    // The pictures carry the captions; without the library the buttons keep their texts.
    {
        const ui::ButtonLibrary biblioteka(TdmMain::sPlikPrzyciskow);
        if (biblioteka.loaded()) {
            ui::setLetteredPicture(btnAnuluj, biblioteka.picture("D_ANULUJ"));
            ui::setLetteredPicture(btnLoguj, biblioteka.picture("D_LOGUJ"));
        }
    }

    // The window previews keys: Enter anywhere logs in.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    edtHaslo->setFocus();
    ui::centreOn(this, nullptr);
}

void TfrmWelcome::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred once its final size is known; later moves by the user are kept.
    if (m_pierwszePokazanie) {
        m_pierwszePokazanie = false;
        ui::centreOn(this, nullptr);
        // Opened from the System menu, the menu bar takes the keyboard back as its menu
        // closes; once that is over the window is brought up with the keyboard in the password.
        QTimer::singleShot(0, this, [this] {
            // The timer fires after control is back in the event loop, and the window may have
            // been closed by then.
            if (!isVisible() || m_zamkniete)
                return;
            // A window that already has the keyboard keeps it where it is.
            if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
                return;
            raise();
            activateWindow();
            edtHaslo->setFocus(Qt::ActiveWindowFocusReason);
        });
    }
}

// Runs on each change of the chosen database, and is called directly after a refill, when the
// combo's signals were blocked.
void TfrmWelcome::vUstawLogowanie()
{
    // A login needs a company database: none chosen (or none the user may open), no login.
    btnLoguj->setEnabled(cmbBaza->currentIndex() >= 0);
}

TfrmWelcome::~TfrmWelcome()
{
    // vZamknij clears the pointer and deletes later, so a newer login window may have entered
    // itself by now; its entry must stay.
    if (frmWelcome == this)
        frmWelcome = nullptr;
}

void TfrmWelcome::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The help button is in no layout, so it is placed by hand on each resize: in a window 300
    // wide, a button 24 wide goes to x = 268.
    btnHelp->move(width() - btnHelp->width() - 8, 4);
}

// Refills the database list for the chosen user in two steps: the user's ID is looked up through
// dmMain's connection, then queBaza is opened with the matching condition. Changes made while the
// window is hidden are ignored, apart from the constructor's first call.
void TfrmWelcome::cmbLoginChange()
{
    if (!isVisible() && !bPierwszeWypelnienie)
        return;
    bPierwszeWypelnienie = false;
    if (!dmMain)
        return;
    // 0 stands for "no such user" and selects the unrestricted list below.
    int id = 0;
    try {
        fb::Sql sql(dmMain->dbRodzic, dmMain->tsnRodzic);
        sql.setSql(QStringLiteral("SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = :LOGIN"));
        sql.paramByName(QStringLiteral("LOGIN")).setValue(cmbLogin->currentText());
        sql.execQuery();
        if (!sql.eof())
            id = sql.field(0).asInteger();
        sql.close();
    } catch (const std::exception &) {
        // Errors are not shown: an unknown user lists every active database.
        id = 0;
    }

    lblOpis->clear();
    // With signals on, clearing and adding would call cmbBazaChange, whose locate moves queBaza's
    // cursor in the middle of the loop that reads it.
    cmbBaza->blockSignals(true);
    cmbBaza->clear();
    try {
        queBaza->close();
        if (id != 0) {
            // A known user sees only the active databases that AD_BAZA_WORK links to their ID.
            queBaza->setSql(kBazySelect
                            + QStringList{QStringLiteral("WHERE AKTYWNY = 1 AND EXISTS (SELECT 1 FROM AD_BAZA_WORK W"),
                                          QStringLiteral("  WHERE W.BAZA_ID = AD_BAZY.ID AND W.UZYTKOWNIK_ID = :UZYTKOWNIK_ID)"),
                                          sPorzadekBaz()});
            queBaza->paramByName(QStringLiteral("UZYTKOWNIK_ID")).setValue(id);
        } else {
            queBaza->setSql(kBazySelect + QStringList{QStringLiteral("WHERE AKTYWNY = 1") + sPorzadekBaz()});
        }
        queBaza->open();
        for (queBaza->first(); !queBaza->eof(); queBaza->next()) {
            const QString nazwa = queBaza->fieldByName(QStringLiteral("NAZWA")).asString();
            cmbBaza->addItem(nazwa);
            // The description is read while the cursor stands on the remembered database's row;
            // after the loop it has moved past it.
            if (!sOstatniaBaza.isEmpty() && sOstatniaBaza == nazwa)
                vOpisZBiezacego();
        }
        // The first entry is the default, but a remembered name overrides it even when it is not
        // in the list. With "A" and "B" listed, "B" gives index 1, while "C" gives -1: nothing is
        // selected and Zaloguj stays disabled until a database is chosen.
        cmbBaza->setCurrentIndex(cmbBaza->count() > 0 ? 0 : -1);
        // Back to the first row, which gives the description below when the loop has set none.
        queBaza->first();
        if (!sOstatniaBaza.isEmpty())
            cmbBaza->setCurrentIndex(cmbBaza->findText(sOstatniaBaza, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (lblOpis->text().isEmpty() && !queBaza->isEmpty())
            vOpisZBiezacego();
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
    cmbBaza->blockSignals(false);
    vUstawLogowanie();
}

// The leading space lets the clause follow "WHERE AKTYWNY = 1" in the same string; as a line of
// its own it does no harm.
QString TfrmWelcome::sPorzadekBaz() const
{
    return m_glowne->profil().bBazyMalejaco ? QStringLiteral(" ORDER BY NAZWA DESCENDING") : QStringLiteral(" ORDER BY NAZWA");
}

// Reads queBaza's current row, so the caller must have positioned the query. Host "srv" and path
// "/d/x.fdb" give "srv /d/x.fdb".
void TfrmWelcome::vOpisZBiezacego()
{
    lblOpis->setText(queBaza->fieldByName(QStringLiteral("HOST")).asString() + QLatin1Char(' ')
                     + queBaza->fieldByName(QStringLiteral("SCIEZKA")).asString());
}

// The user's choice moves queBaza to the row of that name and shows its host and path. An error is
// dropped, as the text is only informative.
void TfrmWelcome::cmbBazaChange()
{
    try {
        queBaza->locate(QStringLiteral("NAZWA"), cmbBaza->currentText(), fb::LocateOptions{true, false});
        vOpisZBiezacego();
    } catch (const std::exception &) {
    }
}

// Reached from the button and from Enter. It stores the chosen user's and database's IDs first,
// then the password and the date, and closes the dialog as confirmed.
void TfrmWelcome::btnLogujClick()
{
    if (m_zamkniete)
        return;
    // Enter gets here even while Zaloguj is disabled, so the choice is tested again. The message
    // tells a list with nothing selected from an empty one.
    if (cmbBaza->currentIndex() < 0) {
        ui::warning(this, QStringLiteral("Logowanie"),
                    cmbBaza->count() > 0 ? QStringLiteral("Wybierz bazę danych, do której chcesz się zalogować.")
                                         : QStringLiteral("Nie ma bazy danych, do której ten użytkownik może się zalogować.\n"
                                                          "Uruchom program Administrator, aby dodać bazę danych firmy "
                                                          "albo nadać użytkownikowi dostęp do niej."));
        cmbBaza->setFocus();
        return;
    }
    try {
        if (queUser->active()
            && queUser->locate(QStringLiteral("LOGIN"), cmbLogin->currentText(), fb::LocateOptions{true, false}))
            m_glowne->iUzytkownikID = queUser->fieldByName(QStringLiteral("ID")).asInteger();
        else
            // No user chosen (or none listed): nobody whose password could match.
            m_glowne->iUzytkownikID = -1;
        if (queBaza->active()
            && queBaza->locate(QStringLiteral("NAZWA"), cmbBaza->currentText(), fb::LocateOptions{true, false})) {
            m_glowne->iBazaID = queBaza->fieldByName(QStringLiteral("ID")).asInteger();
            m_glowne->sBaza = cmbBaza->currentText();
        } else {
            m_glowne->iBazaID = 0;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
        // The dialog stays open after a failed lookup, so the user can try again or cancel.
        return;
    }
    // Copied before vZamknij empties the field. A date of 15 March 2024 gives midnight of that
    // day, iRok 2024 and iMiesiac 3.
    m_glowne->sHaslo = edtHaslo->text();
    m_glowne->dDataPracy = QDateTime(dtpData->date(), QTime(0, 0));
    m_glowne->iRok = dtpData->date().year();
    m_glowne->iMiesiac = dtpData->date().month();
    bZatwierdzono = true;
    vZamknij();
}

void TfrmWelcome::btnAnulujClick()
{
    bZatwierdzono = false;
    vZamknij();
}

// The single way out. The order matters: the queries are closed before their transaction ends, and
// the result is stored before FormActivate is scheduled to read it.
void TfrmWelcome::vZamknij()
{
    // A second Enter or a close request can arrive before the deferred deletion; the result must
    // be delivered only once.
    if (m_zamkniete)
        return;
    m_zamkniete = true;
    edtHaslo->clear();
    queUser->close();
    queBaza->close();
    try {
        // The login only read the users and databases: its read-only transaction just ends.
        if (m_glowne->tsnAdmin->active())
            m_glowne->tsnAdmin->rollback();
    } catch (const std::exception &) {
    }
    m_glowne->iStanLogowania = 1000;
    m_glowne->iTag = bZatwierdzono ? 1 : 0;
    hide();
    frmWelcome = nullptr;
    // Deferred, because this runs inside handlers of the dialog and its own buttons, which must
    // return before the object goes.
    deleteLater();
    // The main window takes the result as it becomes active again; it is asked at once so
    // the result does not wait for a window manager.
    QPointer<OknoGlowne> glowne(m_glowne);
    // The lambda holds only the guarded main window pointer, not the dialog, which may already be
    // deleted when it runs.
    QTimer::singleShot(0, glowne, [glowne] {
        if (glowne)
            glowne->FormActivate();
    });
}

void TfrmWelcome::closeEvent(QCloseEvent *event)
{
    // Qt must not close the window itself: the title bar's button takes the cancel path, and
    // vZamknij hides and deletes the dialog.
    event->ignore();
    btnAnulujClick();
}

// Serves keys that reach the dialog itself, which the event filter on its children does not see.
// Escape is taken here because QDialog would answer it with reject(), hiding the window without
// passing a result to the main window.
void TfrmWelcome::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnLogujClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        btnAnulujClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees a child's key press before the child does, so Enter logs in from any field, and with the
// focus on Anuluj too.
bool TfrmWelcome::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(obj);
        // Enter on a combo box whose list is open is left alone, so that it can pick the entry
        // instead of logging in.
        const bool listaOtwarta = combo && combo->view() && combo->view()->isVisible();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !listaOtwarta) {
            btnLogujClick();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

} // namespace shell
