/*
 * Gives the editors of tax returns a common frame around one dataset row: reading and writing
 * dates, filling the header, and guarding the save, print and close steps. Derived editors supply
 * their own checks and columns through virtual methods that vZapisz() and btnDrukujClick() call.
 * Two flags steer the ending: m_bZmieniono marks unsaved changes, and m_bZamknij lets the window
 * close without asking. The owning list is disabled while an editor stands over it, so closing()
 * has to enable it again.
 */
#include "edytordeklaracji.h"
#include "zapisdeklaracji.h"

#include "bases/qzbazy.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QChildEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QShortcut>

namespace vat {

QString sData(const fb::Field &f)
{
    return f.isNull() ? QString() : sys::dateToStr(f.asDate());
}

// The session's own format is tried first, so an ambiguous text is read the way the session writes
// it. After that the first fixed format that fits the whole text wins: "5.3.2010" fails
// "dd.MM.yyyy", which wants two digits, and "d.M.yyyy" takes it as 5 March 2010.
QDate dData(const QString &t)
{
    const QString s = t.trimmed();
    if (const auto d = sys::parseDate(s))
        return *d;
    for (const char *f : {"dd-MM-yyyy", "d-M-yyyy", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString sWzorDaty()
{
    // The sample's year, month and day share no pair of digits, so each part is found by its
    // value: "22/11/2000" becomes "dd/mm/rrrr", whatever order the session uses.
    return sys::dateToStr(QDate(2000, 11, 22))
        .replace(QStringLiteral("2000"), QStringLiteral("rrrr"))
        .replace(QStringLiteral("22"), QStringLiteral("dd"))
        .replace(QStringLiteral("11"), QStringLiteral("mm"));
}

void vPoleDaty(QLineEdit *e)
{
    e->setPlaceholderText(sWzorDaty());
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        const QDate d = dData(e->text());
        if (d.isValid() && e->text() != sys::dateToStr(d))
            e->setText(sys::dateToStr(d));
    });
}

void wpiszDaneFirmy(const QMap<QString, QLineEdit *> &pola, QRadioButton *tak, QRadioButton *nie,
                    QLineEdit *dataUrodzenia)
{
    const QMap<QString, QString> d = daneFirmy();
    if (d.isEmpty())
        return;
    // A column without a box in `pola` yields a null pointer and is passed over.
    for (auto it = d.begin(); it != d.end(); ++it)
        if (QLineEdit *e = pola.value(it.key()))
            e->setText(it.value());
    (d.value(QStringLiteral("OSOBA_FIZYCZNA")) == QLatin1String("1") ? tak : nie)->setChecked(true);
    dataUrodzenia->setText(d.value(QStringLiteral("DATA_URODZENIA_W")));
}

EdytorDeklaracji::EdytorDeklaracji(const QString &sKlasa, ui::MdiChild *lista, int tryb, fb::Query *zbior, const QString &sPytanie)
    : ui::MdiChild(sKlasa, lista), iTryb(tryb), m_zbior(zbior), m_lista(lista), m_sPytanie(sPytanie)
{
    m_pomoc = ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    removeAction(m_pomoc);
    setOwnerForm(lista);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::keepActionLetters(this);
    ui::installWindowKeys(this, {});
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, [this] { btnZapiszClick(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, this, [this] { btnDrukujClick(); }, Qt::WidgetWithChildrenShortcut);
    pnlCzekaj = ui::named(new QLabel(QStringLiteral("Proszę czekać ...  trwa pobieranie danych !!!"), this), QStringLiteral("pnlCzekaj"));
    pnlCzekaj->setAlignment(Qt::AlignCenter);
    pnlCzekaj->setFrameShape(QFrame::Panel);
    pnlCzekaj->setAutoFillBackground(true);
    pnlCzekaj->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold; background: palette(window); padding: 16px"));
    pnlCzekaj->hide();
}

EdytorDeklaracji::Czekanie::Czekanie(EdytorDeklaracji *okno) : m_okno(okno)
{
    QLabel *p = m_okno->pnlCzekaj;
    const QSize s = p->sizeHint();
    // Centred across, a third of the free height down: a 300 by 60 panel in a 900 by 600 window
    // stands at (300, 180).
    p->setGeometry(QRect(QPoint((m_okno->width() - s.width()) / 2, (m_okno->height() - s.height()) / 3), s));
    p->show();
    p->raise();
    // repaint() draws before it returns; update() would wait for the event loop, which a running
    // computation holds up.
    p->repaint();
}

EdytorDeklaracji::Czekanie::~Czekanie()
{
    m_okno->pnlCzekaj->hide();
}

QAction *EdytorDeklaracji::akcja(const QString &sTekst, const std::function<void()> &f)
{
    auto *a = new QAction(sTekst, this);
    addAction(a);
    connect(a, &QAction::triggered, this, [f] { f(); });
    return a;
}

void EdytorDeklaracji::childEvent(QChildEvent *zdarzenie)
{
    if (zdarzenie->polished() && m_pomoc)
        if (auto *w = qobject_cast<QWidget *>(zdarzenie->child()))
            w->addAction(m_pomoc);
    ui::MdiChild::childEvent(zdarzenie);
}

bool EdytorDeklaracji::bMoznaZmieniac()
{
    if (bZablokowana()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return false;
    }
    // The editor also shows a return to a user who may only look: changing it needs the list's
    // right to change.
    return !m_lista || qz::bMaPrawo(this, m_lista->formClassName(), qz::Prawo::DopisEdycja);
}

fb::Field &EdytorDeklaracji::pole(const QString &sNazwa) const
{
    return m_zbior->fieldByName(sNazwa);
}

bool EdytorDeklaracji::bZablokowana() const
{
    // A new return has no row of its own yet, so BLOKADA of the current row could be another
    // return's; only mode 1 reads it.
    return iTryb == 1 && pole(QStringLiteral("BLOKADA")).asInteger() == 1;
}

QString EdytorDeklaracji::sBledyFormularza(const QStringList &b)
{
    if (b.isEmpty())
        return {};
    QString t = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // The number and the text are joined with nothing between them, so each entry has to bring its
    // own punctuation and line end: ". A\n" and ". B\n" give "1. A\n2. B\n" under the heading.
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

// The row is not touched until the lock and right, the return's own check and the list of faults
// have all passed. m_bZmieniono falls only after the dataset is saved, so a failed save leaves the
// changes marked and closing asks about them again.
bool EdytorDeklaracji::vZapisz()
{
    if (!bMoznaZmieniac() || !bMoznaZapisac())
        return false;
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    try {
        vZapiszDoWiersza();
        zapisdeklaracji::vZapisz(m_zbior);
        m_bZmieniono = false;
        vZapisana();
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd zapisu  ") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

void EdytorDeklaracji::btnZapiszClick()
{
    if (vZapisz()) {
        m_bZamknij = true;
        close();
    }
}

void EdytorDeklaracji::btnAnulujClick()
{
    if (m_zbior->isEditing())
        m_zbior->cancel();
    m_bZamknij = true;
    close();
}

bool EdytorDeklaracji::bRozstrzygnijZmiany()
{
    switch (ui::question(this, QString(), m_sPytanie, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return vZapisz();
    case ui::MessageBox::Button::No:
        // "No" leaves m_bZmieniono set: the caller goes on, yet the next print or close asks
        // again.
        return true;
    default:
        return false;
    }
}

void EdytorDeklaracji::btnDrukujClick()
{
    // The printout shows the saved return; a refused save prints nothing.
    if (m_bZmieniono && !bZablokowana() && !bRozstrzygnijZmiany())
        return;
    vWyborStrony();
}

bool EdytorDeklaracji::canClose()
{
    // Changes to a locked return are dropped without a question, as vZapisz() would refuse them
    // anyway.
    if (m_bZamknij || bZablokowana() || !m_bZmieniono)
        return true;
    return bRozstrzygnijZmiany();
}

void EdytorDeklaracji::vPokazParametry(ui::MdiChild *okno, const QRect &geometria)
{
    okno->setOwnerForm(this);
    // The editor is still disabled when this returns; whatever closes the parameters window has to
    // enable it again.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // The rows and the entry panel in view at once.
    if (okno->subWindow())
        okno->subWindow()->setGeometry(geometria);
}

void EdytorDeklaracji::closing()
{
    // After a "No" or a failed save the row can still be in insert or edit; cancelling keeps the
    // dataset from being left half edited.
    if (m_zbior->isEditing())
        m_zbior->cancel();
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

} // namespace vat
