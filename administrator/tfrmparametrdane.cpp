/*
 * A modal dialog edits the current row of dmSql->queParametry in place, with no copy of its own.
 * The first letter of TYP picks the editor shown, the reading of the typed text and the column the
 * value goes to, while WARTOSC keeps the same value as text. The first change by the user puts the
 * query into edit state; saving checks the input, fills the fields and posts the row. m_bZapisany
 * records whether the post succeeded, and the dialog result and the cancelling of a pending edit
 * on the way out both follow from it. The query therefore has to stay on the same row while the
 * dialog is open.
 */
#include "tfrmparametrdane.h"

#include "grupawyboru.h"
#include "tdmsql.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

QPointer<TfrmParametrDane> frmParametrDane;

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
// PAR_VAR is NUMERIC(15,4).
constexpr int kSkala = 4;
// The 15 digits of the column less its 4 decimals leave 11 for the whole part.
constexpr int kCyfryCalkowite = 11;

// "12,5000" -> "12,5"; "3,0000" -> "3".
QString bezZer(QString t)
{
    // Without a comma the trailing zeros are part of the number: "100" must not become "1".
    if (!t.contains(QLatin1Char(',')))
        return t;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    // Reached with a bare comma when all decimals were zeros: "3,0000" has become "3," by now.
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

} // namespace

// An empty result means that the type has no value to edit; the constructor and bSprawdz both test
// for it. A new type letter needs a case here, in sOpisTypu and in odczytaj.
QString TfrmParametrDane::sKolumna(QChar cTyp)
{
    switch (cTyp.unicode()) {
    case 'b':
    case 'i':
        return QStringLiteral("PAR_INT");
    case 'd':
        return QStringLiteral("PAR_DATE");
    case 's':
        return QStringLiteral("PAR_STRING");
    case 'v':
        return QStringLiteral("PAR_VAR");
    default:
        return QString();
    }
}

QString TfrmParametrDane::sOpisTypu(QChar cTyp)
{
    switch (cTyp.unicode()) {
    case 'b':
        return QStringLiteral(" Wartość logiczna  0  lub 1 ");
    case 'd':
        return QStringLiteral(" Parametr typu data ");
    case 'i':
        return QStringLiteral(" Liczba całkowita  ");
    case 's':
        return QStringLiteral(" Ciąg znaków ");
    case 'v':
        return QStringLiteral(" Liczba z miejscami po przecinku ");
    default:
        return QString();
    }
}

// Turns typed text into the value for the column and the normalised text for WARTOSC, or else
// fills sBlad. The messages begin with ". " because bSprawdz puts the number "1" in front. An
// unknown type gets neither a value nor an error, so callers check sKolumna first.
TfrmParametrDane::Wartosc TfrmParametrDane::odczytaj(QChar cTyp, const QString &sWpisane)
{
    Wartosc w;
    const QString t = sWpisane.trimmed();
    switch (cTyp.unicode()) {
    case 'b':
        if (t == QLatin1String("0") || t == QLatin1String("1")) {
            w.wartosc = t.toInt();
            w.sTekst = t;
        } else {
            w.sBlad = QStringLiteral(". Pole wartość musi być 0 lub 1!");
        }
        break;
    case 'd': {
        // Text that gives no valid date in the default reading gets a second attempt with the year
        // first, as in 2024-03-05.
        std::optional<QDate> d = sys::parseDate(t);
        if (!d || !d->isValid())
            d = sys::parseDate(t, QStringLiteral("yyyy-mm-dd"));
        if (d && d->isValid()) {
            w.wartosc = QDateTime(*d, QTime(0, 0));
            w.sTekst = sys::dateToStr(*d);
        } else {
            w.sBlad = QStringLiteral(". Wpisana wartość nie jest typem daty!");
        }
        break;
    }
    case 'i': {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        // The text is read as 64 bits and then held to the range of int, so 2147483648 parses but
        // is refused instead of wrapping round. The text is rebuilt from the number: "007" is kept
        // as "7".
        if (ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            w.wartosc = int(n);
            w.sTekst = QString::number(n);
        } else {
            w.sBlad = QStringLiteral(". Wpisana wartość nie jest typem liczby całkowitej!");
        }
        break;
    }
    case 's':
        // Text stays as typed, blanks included.
        w.wartosc = sWpisane;
        w.sTekst = sWpisane;
        break;
    case 'v': {
        const std::optional<sys::Decimal> d = sys::Decimal::parse(t);
        bool ok = d.has_value();
        sys::Decimal v;
        if (ok) {
            v = d->rescaled(kSkala);
            // No digit may be lost to the column's four decimals, and the whole part must fit.
            if (d->scale() > kSkala)
                ok = v.rescaled(d->scale()).toString() == d->toString();
            // The sign is dropped before counting, so -12345678901.5 has 11 whole digits and still
            // fits.
            ok = ok && v.toString().section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-')).size() <= kCyfryCalkowite;
        }
        if (ok) {
            w.wartosc = QVariant::fromValue(v);
            w.sTekst = bezZer(v.toString(QLatin1Char(',')));
        } else {
            w.sBlad = QStringLiteral(". Wpisana wartość nie jest typem liczby zmiennoprzecinkowej!");
        }
        break;
    }
    default:
        break;
    }
    return w;
}

TfrmParametrDane::TfrmParametrDane(QWidget *owner) : QDialog(owner)
{
    fb::Query *q = dmSql->queParametry;
    if (!q->active())
        q->open();
    vZbuduj();
    const QString typ = (*q)[QStringLiteral("TYP")].asString();
    // An empty TYP gives a null letter, which matches no type, so the row is handled as one
    // without a value.
    m_cTyp = typ.isEmpty() ? QChar() : typ.at(0);
    setWindowTitle(QStringLiteral(" Modyfikacja parametru ") + (*q)[QStringLiteral("SKROT")].asString());
    edtSkrot->setText((*q)[QStringLiteral("SKROT")].asString());
    edtNazwa->setText((*q)[QStringLiteral("NAZWA")].asString());
    // Index 0 is "Tak" and stands for 1, index 1 is "Nie" and stands for 0; both groups of buttons
    // use this order, the reverse of the stored numbers.
    rgAktywny->setItemIndex((*q)[QStringLiteral("AKTYWNY")].asInteger() == 1 ? 0 : 1);
    edtWartosc->setText((*q)[QStringLiteral("WARTOSC")].asString());
    edtWartosc->hide();
    rgWartosc->hide();
    const QString opis = sOpisTypu(m_cTyp);
    edtTyp->setText(opis);
    if (m_cTyp == QLatin1Char('b')) {
        fb::Field &f = (*q)[QStringLiteral("PAR_INT")];
        // PAR_INT decides when it is set; a null falls back on the text of WARTOSC.
        const QString zapisane = f.isNull() ? edtWartosc->text().trimmed() : QString::number(f.asInteger());
        // Anything but 0 or 1 leaves both buttons unselected (-1), and bSprawdz then refuses to
        // save until one is chosen.
        rgWartosc->setItemIndex(zapisane == QLatin1String("1") ? 0 : zapisane == QLatin1String("0") ? 1 : -1);
        rgWartosc->setToolTip(opis);
        rgWartosc->show();
    } else if (!sKolumna(m_cTyp).isEmpty()) {
        // For a type without a column both editors stay hidden, and only "Aktywny" can be changed.
        edtWartosc->setToolTip(opis);
        edtWartosc->show();
    }
    // The keyboard starts in the value: the key, name and type above it are only shown.
    if (edtWartosc->isVisibleTo(this))
        edtWartosc->setFocus();
    else if (QRadioButton *b = (rgWartosc->isVisibleTo(this) ? rgWartosc : rgAktywny)->przycisk(0))
        b->setFocus();
    // Changes from here on are the user's.
    connect(rgAktywny, &GrupaWyboru::zmiana, this, [this](int i) {
        // The row has to be in edit state before a field is assigned.
        vEdycja();
        (*dmSql->queParametry)[QStringLiteral("AKTYWNY")].setAsInteger(i == 0 ? 1 : 0);
    });
    connect(rgWartosc, &GrupaWyboru::zmiana, this, [this](int i) {
        vEdycja();
        if (i >= 0)
            (*dmSql->queParametry)[QStringLiteral("PAR_INT")].setAsInteger(i == 0 ? 1 : 0);
    });
    // textEdited comes only from typing, not from setText, so filling the field here or in
    // bSprawdz starts no edit. Typing only opens the edit; the value reaches the row in bSprawdz.
    connect(edtWartosc, &QLineEdit::textEdited, this, &TfrmParametrDane::vEdycja);
}

TfrmParametrDane::~TfrmParametrDane()
{
    fb::Query *q = dmSql->queParametry;
    // Drops an edit still pending when the dialog is destroyed without passing through closeEvent,
    // so the shared query is not left in edit state.
    if (!m_bZapisany && q->active() && q->isEditing())
        q->cancel();
    if (frmParametrDane == this)
        frmParametrDane = nullptr;
}

int TfrmParametrDane::iPokaz(QWidget *owner)
{
    // Only one dialog may work on the shared row; a call made while one is open returns Rejected
    // at once.
    if (frmParametrDane)
        return QDialog::Rejected;
    int wynik = QDialog::Rejected;
    try {
        auto *w = new TfrmParametrDane(owner);
        frmParametrDane = w;
        wynik = w->exec();
        delete w;
    } catch (const std::exception &e) {
        ui::error(owner, kOstrzezenie, QStringLiteral("frmParametrDane->FormCreate(...)\n\n") + ui::failureText(e));
    }
    return wynik;
}

void TfrmParametrDane::vZbuduj()
{
    setObjectName(QStringLiteral("frmParametrDane"));
    auto info = [](const char *nazwa) {
        auto *e = ui::named(new QLineEdit, QLatin1String(nazwa));
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        e->setPalette(p);
        return e;
    };
    edtSkrot = info("edtSkrot");
    edtNazwa = info("edtNazwa");
    edtTyp = info("edtTyp");
    rgAktywny = new GrupaWyboru(QStringLiteral("rgAktywny"), QStringLiteral("Aktywny"),
                                {QStringLiteral("Tak"), QStringLiteral("Nie")}, 2);
    edtWartosc = ui::named(new QLineEdit, QStringLiteral("edtWartosc"));
    edtWartosc->setMaxLength(60);
    rgWartosc = new GrupaWyboru(QStringLiteral("rgWartosc"), QString(), {QStringLiteral("Tak"), QStringLiteral("Nie")}, 2);

    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    // Cancelling goes through close(), so closeEvent can ask about unsaved changes.
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    const ui::ActionButton zapisz = ui::saveButton(this, nullptr);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    connect(actZapisz, &QAction::triggered, this, &TfrmParametrDane::actZapiszExecute);
    for (QToolButton *b : {btnAnuluj, btnZapisz})
        b->setMinimumSize(96, 24);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Skrót")), 0, 0);
    grid->addWidget(edtSkrot, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa ")), 1, 0);
    grid->addWidget(edtNazwa, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Typ")), 2, 0);
    grid->addWidget(edtTyp, 2, 1);
    grid->addWidget(rgAktywny, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wartość ")), 4, 0);
    grid->addWidget(edtWartosc, 4, 1);
    grid->addWidget(rgWartosc, 5, 1);
    grid->setColumnStretch(1, 1);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(ui::keyedButtonRow({{btnAnuluj, "Esc"}, {btnZapisz, "Ctrl+S"}}));
    uklad->addLayout(grid);
    uklad->addStretch();
    setMinimumSize(440, 280);
}

void TfrmParametrDane::vEdycja()
{
    fb::Query *q = dmSql->queParametry;
    // Safe to call on each change: edit() runs only for the first one, and later calls keep the
    // values already entered.
    if (q->active() && !q->isEditing())
        q->edit();
}

// Checks the value and, when the row is in edit state, also stores it in the typed column and in
// WARTOSC. For a 'v' parameter, 12.50 puts 12.5000 into PAR_VAR and "12,5" into WARTOSC. An
// untouched row is checked but not written.
bool TfrmParametrDane::bSprawdz()
{
    fb::Query *q = dmSql->queParametry;
    QString bledy;
    if (m_cTyp != QLatin1Char('b') && !sKolumna(m_cTyp).isEmpty()) {
        if (edtWartosc->text().isEmpty()) {
            bledy = QStringLiteral("1. Pole nazwa nie może być puste!\n");
        } else {
            const Wartosc w = odczytaj(m_cTyp, edtWartosc->text());
            if (!w.sBlad.isEmpty()) {
                bledy = QStringLiteral("1") + w.sBlad + QLatin1Char('\n');
            } else if (q->isEditing()) {
                (*q)[sKolumna(m_cTyp)].setValue(w.wartosc);
                (*q)[QStringLiteral("WARTOSC")].setAsString(w.sTekst);
                edtWartosc->setText(w.sTekst);
            }
        }
    } else if (m_cTyp == QLatin1Char('b')) {
        // WARTOSC follows the choice, so the list shows what the programs read.
        const int i = rgWartosc->itemIndex();
        if (i < 0) {
            bledy = QStringLiteral("1. Pole wartość musi być 0 lub 1!\n");
        } else if (q->isEditing()) {
            (*q)[QStringLiteral("PAR_INT")].setAsInteger(i == 0 ? 1 : 0);
            (*q)[QStringLiteral("WARTOSC")].setAsString(i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    if (bledy.isEmpty())
        return true;
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "),
                         QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + bledy);
    return false;
}

// True means that the dialog may close, not that the row was saved; m_bZapisany tells that. False
// means that the check failed and the dialog stays open with the edit pending.
bool TfrmParametrDane::bZapisz()
{
    m_bZapisany = false;
    fb::Query *q = dmSql->queParametry;
    try {
        if (!bSprawdz())
            return false;
    } catch (const std::exception &) {
        return false;
    }
    if (q->isEditing()) {
        m_bZapisany = true;
        try {
            dmSql->vZapiszWiersz(q);
        } catch (const std::exception &e) {
            // A failed post takes the flag back and abandons the edit. The method still returns
            // true, so the dialog closes with Rejected after the message.
            m_bZapisany = false;
            if (q->isEditing())
                q->cancel();
            ui::error(this, kOstrzezenie, QStringLiteral(" ERROR ON POST ERROR frmRaportDane->vZapis() \n\n") + ui::failureText(e));
        }
    }
    return true;
}

void TfrmParametrDane::actZapiszExecute()
{
    if (!bZapisz())
        return;
    // The flag keeps closeEvent from asking about changes if it is reached from done(). With
    // nothing edited there was no post, and the result is Rejected.
    m_bZamykanie = true;
    done(m_bZapisany ? QDialog::Accepted : QDialog::Rejected);
    m_bZamykanie = false;
}

// Esc in a QDialog arrives here and would hide the window without a close event; close() leads it
// to the same question as the button.
void TfrmParametrDane::reject()
{
    close();
}

void TfrmParametrDane::closeEvent(QCloseEvent *event)
{
    fb::Query *q = dmSql->queParametry;
    // Asks only about a pending edit. Yes with input that fails the check, like Cancel, keeps the
    // dialog open; No goes on to the cancel below.
    if (!m_bZamykanie && !m_bZapisany && q->active() && q->isEditing()) {
        const auto odp = ui::question(this, kOstrzezenie, QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel) {
            event->ignore();
            return;
        }
        if (odp == ui::MessageBox::Button::Yes && !bZapisz()) {
            event->ignore();
            return;
        }
    }
    if (!m_bZapisany && q->active() && q->isEditing())
        q->cancel();
    event->accept();
    // Ends exec() with the result. The base closeEvent is not called, since it may call reject(),
    // which here leads back to close().
    QDialog::done(m_bZapisany ? QDialog::Accepted : QDialog::Rejected);
}
