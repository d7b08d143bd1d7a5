/*
 * Runs the modal editor of one user over the current row of queUzytkownicy, and holds the deletion
 * of that row. iPokaz creates the window, and the constructor either appends a row or shows the
 * current one through FieldLinks; the password stays outside the links and reaches the row only as
 * a hash. bZapisz checks and writes, and m_bZapisany remembers whether there is a stored result,
 * which decides the dialog's result code. Every way of giving up leads to closeEvent, which asks
 * about pending changes and cancels the row. m_bZamykanie silences that question while the code
 * itself ends the dialog.
 */
#include "tfrmuzytkownik.h"

#include "tdmsql.h"
#include "tfrmuprawnienia.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/passwords.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TfrmUzytkownik> frmUzytkownik;

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");

QLabel *podpis(const QString &tekst, bool podkreslony = false)
{
    auto *l = new QLabel(tekst);
    if (podkreslony) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// In edit mode the window works on whatever row the query stands on; iId is stored but not used to
// seek, so the caller must position queUzytkownicy beforehand.
TfrmUzytkownik::TfrmUzytkownik(QWidget *owner, bool bEdycja, int iId)
    : QDialog(owner), m_bEdycja(bEdycja), m_iId(iId)
{
    vZbuduj();
    fb::Query *q = dmSql->queUzytkownicy;
    if (!q->active())
        q->open();
    if (!m_bEdycja) {
        // The row enters insert state at once, so closing an untouched new user still has a row to
        // cancel.
        q->append();
        (*q)[QStringLiteral("DODAL")].setAsString(dmSql->sUzytkownik);
        (*q)[QStringLiteral("DATA_DODANIA")].setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        (*q)[QStringLiteral("AKTYWNY")].setAsInteger(0);
        setWindowTitle(QStringLiteral("Nowy użytkownik "));
    } else {
        setWindowTitle(QStringLiteral("Edycja użytkownika :") + (*q)[QStringLiteral("LOGIN")].asString());
        // ID is read only when there is a row to read it from; 0 is the id treated as the
        // administrator here and in actRightsExecute.
        if (!q->isEmpty() && (*q)[QStringLiteral("ID")].asInteger() == 0) {
            // The built-in administrator keeps its login.
            edtLogin->setEnabled(false);
            QPalette p = edtLogin->palette();
            p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
            edtLogin->setPalette(p);
        }
    }
    // The keyboard starts in the first field the user may change.
    (edtLogin->isEnabled() ? edtLogin : edtHaslo)->setFocus();
}

TfrmUzytkownik::~TfrmUzytkownik()
{
    if (frmUzytkownik == this)
        frmUzytkownik = nullptr;
}

// Returns the dialog's result code, with Rejected also standing for an editor that is already open
// and for an exception. A second editor is refused because both would share the one current row of
// queUzytkownicy.
int TfrmUzytkownik::iPokaz(QWidget *owner, bool bEdycja, int iId)
{
    if (frmUzytkownik)
        return QDialog::Rejected;
    int wynik = QDialog::Rejected;
    try {
        auto *w = new TfrmUzytkownik(owner, bEdycja, iId);
        frmUzytkownik = w;
        if (owner)
            owner->setEnabled(false);
        // Disabling the owner disables its children too, and this dialog is one of them, so it has
        // to be enabled again before exec().
        w->setEnabled(true);
        wynik = w->exec();
        if (owner)
            owner->setEnabled(true);
        delete w;
    } catch (const std::exception &e) {
        // The constructor can throw while opening the query, and the owner must not stay disabled
        // after that.
        if (owner)
            owner->setEnabled(true);
        ui::error(owner, kOstrzezenie,
                  QStringLiteral("frmUzytkownik->FormCreate(...)\n\n") + ui::failureText(e));
    }
    return wynik;
}

// Only creates and connects widgets; the constructor calls it before touching the row, because it
// goes on to use edtLogin and edtHaslo.
void TfrmUzytkownik::vZbuduj()
{
    setObjectName(QStringLiteral("frmUzytkownik"));
    fb::DataSource *d = dmSql->dscUzytkownicy;

    edtLogin = ui::named(new QLineEdit, QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(8);
    new ui::FieldLink(edtLogin, d, QStringLiteral("LOGIN"));
    // Typed only: the stored hash is never shown.
    // As long as the login's box takes: the stored form is a hash, and a password cut short here
    // would refuse the one typed at login.
    edtHaslo = ui::passwordEdit(QStringLiteral("edtHaslo"));
    edtHaslo->setToolTip(m_bEdycja ? QStringLiteral("Puste pole pozostawia dotychczasowe hasło")
                                   : QString());
    // The password box has no FieldLink, so typing in it has to start the edit itself. Without the
    // edit state bZapisz would have to start it later, and other code could not see the change in
    // the query.
    connect(edtHaslo, &QLineEdit::textEdited, this, [] {
        fb::Query *q = dmSql->queUzytkownicy;
        if (q->active() && !q->isEditing())
            q->edit();
    });
    chbAktywny = ui::named(new QCheckBox(QStringLiteral("Aktywny ")), QStringLiteral("chbAktywny"));
    new ui::FieldLink(chbAktywny, d, QStringLiteral("AKTYWNY"));
    edtImie = ui::named(new QLineEdit, QStringLiteral("edtImie"));
    edtImie->setMaxLength(30);
    new ui::FieldLink(edtImie, d, QStringLiteral("IMIE"));
    edtNazwisko = ui::named(new QLineEdit, QStringLiteral("edtNazwisko"));
    edtNazwisko->setMaxLength(30);
    new ui::FieldLink(edtNazwisko, d, QStringLiteral("NAZWISKO"));
    memOpis = ui::named(new QPlainTextEdit, QStringLiteral("memOpis"));
    new ui::FieldLink(memOpis, d, QStringLiteral("OPIS"));
    connect(memOpis, &QPlainTextEdit::textChanged, this, [this] {
        // The column holds 256; the editor takes 255.
        const QString t = memOpis->toPlainText();
        // Pasting 300 characters keeps the first 255 and puts the cursor after them. setPlainText
        // fires this handler again, but 255 is not above the limit, so the nesting ends there.
        if (t.size() > 255) {
            QTextCursor c = memOpis->textCursor();
            memOpis->setPlainText(t.left(255));
            c.setPosition(255);
            memOpis->setTextCursor(c);
        }
    });

    actRights = ui::namedAction(this, QStringLiteral("actRights"), QStringLiteral("Uprawnienia &okien"),
                                QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Ctrl+R - Uprawnienia okien"));
    // The key label over the button reads Ctrl+Shift+R: that key opens the rights as well.
    actRights->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    connect(actRights, &QAction::triggered, this, &TfrmUzytkownik::actRightsExecute);
    btnRights = ui::pictureButton(QStringLiteral("btnRights"), actRights, nullptr, 11);
    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    connect(actAnuluj, &QAction::triggered, this, &TfrmUzytkownik::actAnulujExecute);
    const ui::ActionButton zapisz = ui::saveButton(this, nullptr);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    connect(actZapisz, &QAction::triggered, this, &TfrmUzytkownik::actZapiszExecute);
    // Deleting gets no button in the row below; here it is bound to Ctrl+Delete alone.
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actUsun, &QAction::triggered, this, &TfrmUzytkownik::actUsunExecute);
    for (QToolButton *b : {btnRights, btnAnuluj, btnZapisz})
        b->setMinimumSize(96, 24);

    auto *grid = new QGridLayout;
    grid->addWidget(podpis(QStringLiteral("Login : "), true), 0, 0);
    grid->addWidget(edtLogin, 0, 1);
    grid->addWidget(podpis(QStringLiteral("Hasło : "), true), 1, 0);
    grid->addWidget(edtHaslo, 1, 1);
    grid->addWidget(chbAktywny, 1, 2);
    grid->addWidget(podpis(QStringLiteral("Imię : ")), 2, 0);
    grid->addWidget(edtImie, 2, 1, 1, 2);
    grid->addWidget(podpis(QStringLiteral("Nazwisko : ")), 3, 0);
    grid->addWidget(edtNazwisko, 3, 1, 1, 2);
    grid->addWidget(podpis(QStringLiteral("Opis : ")), 4, 0, Qt::AlignTop);
    grid->addWidget(memOpis, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(ui::keyedButtonRow({{btnRights, "Ctrl+Shift+R"}, {btnAnuluj, "Esc"}, {btnZapisz, "Ctrl+S"}}));
    uklad->addLayout(grid);
    setMinimumSize(440, 300);
    resize(460, 320);

    // Tab goes through the fields in their order and then to the buttons; the description
    // lets Tab go on.
    memOpis->setTabChangesFocus(true);
    // setTabOrder links pairs, so the chain must be built from front to back: the nine widgets
    // take eight calls, starting with login to password.
    const QList<QWidget *> kolejnosc{edtLogin, edtHaslo, chbAktywny, edtImie, edtNazwisko, memOpis,
                                     btnZapisz, btnAnuluj, btnRights};
    for (int i = 1; i < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
}

// Returns an empty string when the login may be saved, otherwise the text to show. An empty login
// is reported without asking the database.
QString TfrmUzytkownik::sBledy()
{
    const QString login = edtLogin->text();
    QString blad;
    if (login.isEmpty()) {
        blad = QStringLiteral(". Pole login nie może być puste!\n");
    } else {
        fb::Query *pomoc = dmSql->quePomoc;
        // quePomoc is shared with bZapisz, so it is closed before its SQL is replaced and again
        // once the count is read.
        pomoc->close();
        pomoc->setSql(QStringLiteral("SELECT COUNT(*) AS ILE FROM AD_UZYTKOWNICY WHERE LOGIN = :LOGIN AND ID <> :ID"));
        pomoc->paramByName(QStringLiteral("LOGIN")).setValue(login);
        // A new user has no ID yet: every row counts.
        const QVariant id = dmSql->queUzytkownicy->fieldByName(QStringLiteral("ID")).value();
        // Editing user 12 counts the same login only in rows other than 12, so keeping one's own
        // login is no clash.
        pomoc->paramByName(QStringLiteral("ID")).setValue(m_bEdycja && !id.isNull() ? id.toInt() : -1);
        pomoc->open();
        const int ile = pomoc->fieldByName(QStringLiteral("ILE")).asInteger();
        pomoc->close();
        if (ile != 0)
            blad = QStringLiteral(". Pole login musi być unikalne !\n");
    }
    if (blad.isEmpty())
        return QString();
    // The error text begins with a full stop, so the "1" put in front makes it read "1. Pole login
    // ...".
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + QStringLiteral("1") + blad;
}

// True means that the window may close, not that a row was stored: m_bZapisany tells that. Bad
// input, a failed hash or an exception while preparing the row return false and keep the window
// open; a refused write returns true with m_bZapisany cleared.
bool TfrmUzytkownik::bZapisz()
{
    fb::Query *q = dmSql->queUzytkownicy;
    try {
        // The links are flushed first so that the changes typed last are in the row, and the query
        // is in edit state, before the tests below look at it.
        ui::FieldLink::updateAll(q);
        const QString bledy = sBledy();
        if (!bledy.isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), bledy);
            return false;
        }
        // When editing, an empty box leaves the stored hash as it is, which is what the tooltip
        // promises.
        if (!edtHaslo->text().isEmpty() || !m_bEdycja) {
            // Stored in the form the login check proves.
            const QString skrot = sys::hashPassword(edtHaslo->text());
            // An empty result counts as failure and stops here, before a generator number is drawn
            // or anything is written.
            if (skrot.isEmpty()) {
                ui::error(this, kOstrzezenie, QStringLiteral("Nie udało się zapisać hasła użytkownika. Dane nie zostały zapisane."));
                return false;
            }
            // A field can be assigned only while the row is being edited.
            if (!q->isEditing())
                q->edit();
            (*q)[QStringLiteral("HASLO")].setAsString(skrot);
        }
        if (!m_bEdycja) {
            fb::Query *pomoc = dmSql->quePomoc;
            pomoc->close();
            // RDB$DATABASE holds exactly one row, so GEN_ID runs once and the generator moves by
            // one.
            pomoc->setSql(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID,1) AS ILE FROM RDB$DATABASE"));
            pomoc->open();
            (*q)[QStringLiteral("ID")].setAsInteger(pomoc->fieldByName(QStringLiteral("ILE")).asInteger());
            pomoc->close();
            // From here to the write the flag means that there is something to store; the write's
            // handler takes it back on failure.
            m_bZapisany = true;
        } else if (q->isEditing()) {
            (*q)[QStringLiteral("ZMIENIL")].setAsString(dmSql->sUzytkownik);
            (*q)[QStringLiteral("DATA_ZMIANY")].setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            m_bZapisany = true;
        }
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, QStringLiteral("frmUzytkownik->actZapiszExecute(...)\n\n") + ui::failureText(e));
        return false;
    }
    // An edit that changed nothing leaves the flag false, so nothing is written, no change date is
    // stamped, and the dialog ends as Rejected.
    if (m_bZapisany) {
        try {
            dmSql->vZapiszWiersz(q);
        } catch (const std::exception &e) {
            // Nothing half-written stays; the editor closes with the row dropped.
            m_bZapisany = false;
            ui::error(this, kOstrzezenie,
                      QStringLiteral("Nie udało się zapisać użytkownika.\n\n") + ui::failureText(e));
        }
    }
    return true;
}

void TfrmUzytkownik::actZapiszExecute()
{
    if (bZapisz()) {
        // Should a close event arrive while done() runs, it must not ask about changes that
        // bZapisz has already dealt with.
        m_bZamykanie = true;
        done(m_bZapisany ? QDialog::Accepted : QDialog::Rejected);
        m_bZamykanie = false;
    }
}

void TfrmUzytkownik::actAnulujExecute()
{
    close();
}

// QDialog calls this for Escape; going through close() makes that key ask about unsaved changes
// just as the cancel button does.
void TfrmUzytkownik::reject()
{
    close();
}

void TfrmUzytkownik::closeEvent(QCloseEvent *event)
{
    fb::Query *q = dmSql->queUzytkownicy;
    // Three signs count as pending: a row in edit state, text in the password box, or a login
    // whose link is modified but not yet flushed to the row. The link is tested for null before it
    // is asked.
    const bool oczekuje = !m_bZapisany && q->active()
                          && (q->isEditing() || !edtHaslo->text().isEmpty()
                              || (ui::FieldLink::of(edtLogin) && ui::FieldLink::of(edtLogin)->modified()));
    if (!m_bZamykanie && oczekuje) {
        // Cancel keeps the window, Yes saves and keeps it only if bZapisz refuses, and No goes on
        // to the cancel of the row below.
        const auto odp = ui::question(this, kOstrzezenie, QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel) {
            event->ignore();
            return;
        }
        if (odp == ui::MessageBox::Button::Yes) {
            if (!bZapisz()) {
                event->ignore();
                return;
            }
        }
    }
    // Reached after No, and also after a Yes whose write failed; the shared query must not be left
    // in edit state for the next user of it.
    if (!m_bZapisany && q->active() && q->isEditing())
        q->cancel();
    event->accept();
    // The base closeEvent is not called, because it goes through reject(), which here would call
    // close() again. done() ends exec() with the result directly.
    QDialog::done(m_bZapisany ? QDialog::Accepted : QDialog::Rejected);
}

// Works on the current row of queUzytkownicy and returns true only if that row is gone. An empty
// result is refused unless a new row is being entered.
bool TfrmUzytkownik::bUsunUzytkownika(QWidget *parent)
{
    fb::Query *q = dmSql->queUzytkownicy;
    if (!q->active() || (q->isEmpty() && !q->isEditing()))
        return false;
    if (!ui::confirm(parent, kOstrzezenie, QStringLiteral("Usunąć wybranego użytkownika ?")))
        return false;
    // A row never stored has nothing to delete on the server, so dropping the insert is the whole
    // job.
    if (q->state() == fb::DataSetState::Insert) {
        q->cancel();
        return true;
    }
    // A half-made change is dropped first, so that the deletion starts from the stored row.
    if (q->isEditing())
        q->cancel();
    try {
        dmSql->vUsunWiersz(q);
        return true;
    } catch (const std::exception &e) {
        // Rights or stored layouts still name the user: the server refuses and the user stays.
        try {
            // Rereads the row after the refusal; an error here is ignored so that the user sees
            // the reason for the refused deletion instead.
            q->refresh();
        } catch (const std::exception &) {
        }
        ui::error(parent, kOstrzezenie, ui::failureText(e));
        return false;
    }
}

void TfrmUzytkownik::actUsunExecute()
{
    if (bUsunUzytkownika(this)) {
        // With the flag set, closeEvent finds nothing pending and would also end as Accepted, the
        // same result as after a save.
        m_bZapisany = true; // nothing left to ask about
        m_bZamykanie = true;
        done(QDialog::Accepted);
        m_bZamykanie = false;
    }
}

void TfrmUzytkownik::actRightsExecute()
{
    fb::Query *q = dmSql->queUzytkownicy;
    // A closed query yields a null id and so ends in the same message as an unsaved user.
    const QVariant id = q->active() ? (*q)[QStringLiteral("ID")].value() : QVariant();
    // A new user has no rights rows to hang on until it is saved.
    if (id.isNull() || q->state() == fb::DataSetState::Insert) {
        ui::warning(this, QStringLiteral("Komunikat"),
                    QStringLiteral("Nowy użytkownik nie jest jeszcze zapisany. Zapisz go (Ctrl+S), a potem otwórz go "
                                   "ponownie i nadaj mu uprawnienia okien."));
        return;
    }
    // This test has to follow the null check: a null id converts to 0 as well, and a new user
    // would be taken for the administrator.
    if (id.toInt() == 0) {
        ui::warning(this, QStringLiteral("Komunikat"), QStringLiteral("Uprawnienia administratora systemu nie mogą być edytowane"));
        return;
    }
    TfrmUprawnienia::iPokaz(this, id.toInt(), (*q)[QStringLiteral("LOGIN")].asString(), 0);
}
