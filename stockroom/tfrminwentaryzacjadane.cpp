/*
 * Builds and runs the form for one inventory position, either an existing row or a new one when
 * the id is 0. The constructor fills the item and unit lists, loads the row and wires the signals.
 * Leaving the quantity or price field recalculates the value, and the correction button unlocks
 * the value for a small change by hand. Saving goes through bZapisz, which recalculates, collects
 * the messages of sBledy, writes the row and then calls poZapisie. The read-only state of
 * edtWartosc tells the methods whether a correction is under way, and m_bZmiany decides whether
 * closing asks about saving.
 */
#include "tfrminwentaryzacjadane.h"

#include "tfrminwentaryzacjapozycje.h"
#include "fifo.h"
#include "inwentaryzacja.h"
#include "poleindeksu.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <ui/masks.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace inwentura;

// The order matters: the lists are filled before the row is loaded, because vUstawIndeks and
// vUstawJm can only select ids that are already in them. Without dmMain the form is built with
// blank lists and no data.
TfrmInwentaryzacjaDane::TfrmInwentaryzacjaDane(TfrmInwentaryzacjaPozycje *owner, int iId)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaDane"), QSize(900, 170), QPoint(0, 300)), iIdPozycji(iId), m_owner(owner)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    setOwnerForm(owner);
    setCaption(iId > 0 ? QStringLiteral("-Zmiana ") : QStringLiteral("-Dopis"));
    cmbIndeks = ui::named(new QComboBox(this), QStringLiteral("cmbIndeks"));
    cmbJm = ui::named(new QComboBox(this), QStringLiteral("cmbJm"));
    edtNrPozycji = ui::named(new QLineEdit(this), QStringLiteral("edtNrPozycji"));
    edtIlosc = ui::named(new QLineEdit(this), QStringLiteral("edtIlosc"));
    edtCena = ui::named(new QLineEdit(this), QStringLiteral("edtCena"));
    edtWartosc = ui::named(new QLineEdit(this), QStringLiteral("edtWartosc"));
    edtSeria = ui::named(new QLineEdit(this), QStringLiteral("edtSeria"));
    edtSeria->setMaxLength(25);
    // Quantity has three decimals, price and value two. The reads in vLiczWartosc, sBledy and
    // bZapisz use the same scales, so a change here has to be made there too.
    ui::setDecimalEdit(edtIlosc, 3, false, magazyn::kCyfryKwoty);
    ui::setDecimalEdit(edtCena, 2, false, magazyn::kCyfryCeny);
    ui::setDecimalEdit(edtWartosc, 2, false, magazyn::kCyfryKwoty);
    // The value starts locked, so it follows quantity × price until vKorekta unlocks it.
    vZablokuj(edtWartosc, true);
    btnKorekta = ui::named(new QPushButton(QStringLiteral("+-"), this), QStringLiteral("btnKorekta"));
    btnKorekta->setToolTip(QStringLiteral("Korekta wartości +- 0,05"));
    magazyn::vPoleIndeksu(cmbIndeks, [this](int i) {
        if (i < 0) {
            ui::MessageBox::show(this, QString(), QStringLiteral("Brak takiego indeksu w kartotece!!!!"), ui::MessageBox::Icon::Warning);
            return;
        }
        cmbIndeks->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so it is emitted by hand. Without it an item
        // found this way would neither mark the form as changed nor bring its unit.
        emit cmbIndeks->activated(i);
    });
    // Row 0 of both lists is blank and carries id 0. It stands for no choice: sBledy refuses it,
    // and the setters fall back to it.
    cmbIndeks->addItem(QString(), 0);
    cmbJm->addItem(QString(), 0);
    if (dmMain) {
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT i.ID, i.INDEKS, j.SYMBOL, i.NAZWA FROM KL_INDEKSY i "
                                                       "LEFT JOIN KL_JEDNOSTKI j ON j.ID = i.ID_MIARY ORDER BY i.INDEKS"),
                                        {}, false))
            for (; !q->eof(); q->next())
                cmbIndeks->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString() + QStringLiteral("  ") +
                                       q->field(3).asString(),
                                   q->field(0).asInteger());
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID, SYMBOL, NAZWA FROM KL_JEDNOSTKI ORDER BY SYMBOL"), {}, false))
            for (; !q->eof(); q->next())
                cmbJm->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString(), q->field(0).asInteger());
    }
    pnlSeria = ui::named(new QWidget(this), QStringLiteral("pnlSeria"));
    auto *seria = new QHBoxLayout(pnlSeria);
    seria->setContentsMargins(0, 0, 0, 0);
    seria->addWidget(new QLabel(QStringLiteral("Seria :"), pnlSeria));
    seria->addWidget(edtSeria);
    // The series field shows only when the warehouse of the owner's inventory has CZY_SERIA equal
    // to 1. Null, another number, a missing row or no owner all leave it hidden.
    bool bSeria = false;
    if (dmMain && owner)
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT CZY_SERIA FROM KL_MAGAZYNY WHERE ID = ?"),
                                        {owner->iIdMagazynu}, false);
            q && !q->eof())
            bSeria = !q->field(0).isNull() && q->field(0).asInteger() == 1;
    pnlSeria->setVisible(bSeria);
    if (iId > 0 && dmMain) {
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID_INDEKSU, ID_MIARY_WPROWADZ, NR_POZYCJI, ILOSC_WPROWADZ, CENA, "
                                                       "WARTOSC_WPROWADZ, SERIA, WARTOSC FROM XQ_INWENTARYZACJA_POZ WHERE ID = ?"),
                                        {iId}, false);
            q && !q->eof()) {
            vUstawIndeks(q->field(0).asInteger());
            vUstawJm(q->field(1).asInteger());
            edtNrPozycji->setText(QString::number(q->field(2).asInteger()));
            // Null amounts are shown as zero, and stored ones are brought to the scale of their
            // field.
            edtIlosc->setText(sEdycja(q->field(3).isNull() ? sys::Decimal(0, 3) : q->field(3).asDecimal().rescaled(3)));
            edtCena->setText(sEdycja(q->field(4).isNull() ? sys::Decimal(0, 2) : q->field(4).asDecimal().rescaled(2)));
            edtWartosc->setText(sEdycja(q->field(5).isNull() ? sys::Decimal(0, 2) : q->field(5).asDecimal().rescaled(2)));
            edtSeria->setText(q->field(6).asString());
            // The book value comes from WARTOSC, while the field shows WARTOSC_WPROWADZ. It is
            // kept apart because vKoniecKorekty measures a correction against it, not against the
            // text shown before.
            m_sWartoscKsiegowa = q->field(7).isNull() ? QStringLiteral("0") : q->field(7).asDecimal().rescaled(2).toString();
        }
        // In an existing position only the quantity, and the value by way of the correction
        // button, can be changed. The disabled fields are still read by sBledy and bZapisz, so
        // they have to be loaded properly.
        for (QWidget *w : std::initializer_list<QWidget *>{cmbIndeks, cmbJm, edtNrPozycji, edtCena, edtSeria})
            w->setEnabled(false);
    }
    // textEdited and activated come from the user's actions, not from setText or setCurrentIndex,
    // so loading the row or calculating the value does not count as a change.
    const auto zmiana = [this] { m_bZmiany = true; };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, zmiana);
    connect(cmbIndeks, &QComboBox::activated, this, zmiana);
    connect(cmbJm, &QComboBox::activated, this, zmiana);
    // editingFinished comes on Enter or when the field loses focus, so the value is not
    // recalculated at each keystroke.
    connect(edtIlosc, &QLineEdit::editingFinished, this, [this] { vLiczWartosc(); });
    connect(edtCena, &QLineEdit::editingFinished, this, [this] { vLiczWartosc(); });
    connect(edtWartosc, &QLineEdit::editingFinished, this, [this] { vKoniecKorekty(); });
    connect(btnKorekta, &QPushButton::clicked, this, [this] { vKorekta(); });
    // An item chosen brings its stock unit.
    connect(cmbIndeks, &QComboBox::activated, this, [this] {
        if (!dmMain)
            return;
        // The unit is filled in only while none is chosen. When the item is changed later the
        // earlier unit stays, and sBledy checks whether it still suits the new item.
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT ID_MIARY FROM KL_INDEKSY WHERE ID = ?"),
                                        {cmbIndeks->currentData()}, false);
            q && !q->eof() && cmbJm->currentData().toInt() == 0)
            vUstawJm(q->field(0).asInteger());
    });

    QAction *zapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    // A successful bZapisz clears m_bZmiany, so close does not ask again. After a failed one the
    // window stays open with the data as typed.
    connect(zapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(anuluj, &QAction::triggered, this, [this] {
        // Cleared before close, otherwise canClose would ask about saving what the user has just
        // abandoned.
        m_bZmiany = false;
        close();
    });
    auto *f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Asortyment:"), this), 0, 0);
    f->addWidget(cmbIndeks, 0, 1, 1, 5);
    f->addWidget(new QLabel(QStringLiteral("J.miary"), this), 1, 0);
    f->addWidget(cmbJm, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Nr poz."), this), 1, 2);
    f->addWidget(edtNrPozycji, 1, 3);
    f->addWidget(pnlSeria, 1, 4, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Ilość"), this), 2, 0);
    f->addWidget(edtIlosc, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("Cena"), this), 2, 2);
    f->addWidget(edtCena, 2, 3);
    f->addWidget(new QLabel(QStringLiteral("Wartość :"), this), 2, 4);
    auto *wartosc = new QHBoxLayout;
    wartosc->addWidget(edtWartosc);
    wartosc->addWidget(btnKorekta);
    f->addLayout(wartosc, 2, 5);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(przycisk(this, QStringLiteral("btnZapisz"), QStringLiteral("Zapisz (Ctrl+S)"), zapisz));
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addLayout(dol);
    vEnterPrzechodziDalej(this);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

void TfrmInwentaryzacjaDane::vUstawIndeks(int iIdIndeksu)
{
    // findData gives -1 for an id that is not in the list. The maximum with 0 turns that into the
    // blank row instead of leaving the combo with no current row.
    cmbIndeks->setCurrentIndex(std::max(0, cmbIndeks->findData(iIdIndeksu)));
}

void TfrmInwentaryzacjaDane::vUstawJm(int iIdMiary)
{
    cmbJm->setCurrentIndex(std::max(0, cmbJm->findData(iIdMiary)));
}

void TfrmInwentaryzacjaDane::vLiczWartosc()
{
    // While the value is unlocked it belongs to the user and must not be overwritten.
    if (!edtWartosc->isReadOnly())
        return;
    // When either text is not a number the value stays as it was. With quantity 2.500 and price
    // 3.20 it becomes 8.00.
    const auto ilosc = ui::decimalValue(edtIlosc, 3);
    const auto cena = ui::decimalValue(edtCena, 2);
    if (ilosc && cena) {
        // Nothing where quantity × price is more than the value column keeps: the check says so.
        const auto w = magazyn::wartoscWZakresie(*ilosc, *cena);
        edtWartosc->setText(w ? sEdycja(*w) : QString());
    }
}

void TfrmInwentaryzacjaDane::vKorekta()
{
    // Unlocking comes first, as it also stops vLiczWartosc from replacing the value while it is
    // being typed.
    vZablokuj(edtWartosc, false);
    edtWartosc->setFocus();
}

void TfrmInwentaryzacjaDane::vKoniecKorekty()
{
    // editingFinished also comes from a locked field that loses focus, and then there is no
    // correction to check.
    if (edtWartosc->isReadOnly())
        return;
    const sys::Decimal wzor = sys::Decimal::parse(m_sWartoscKsiegowa).value_or(sys::Decimal());
    const auto w = kwota(edtWartosc, 2);
    const sys::Decimal d = w ? *w - wzor : sys::Decimal::fromInt(1);
    // Decimal(5, 2) is 0.05, and the limits themselves are allowed. With a book value of 12.30,
    // 12.35 is accepted, while 12.36 gives a difference of 0.06 and the field returns to 12.30.
    // Text that is not an amount is refused the same way.
    if (!w || d > sys::Decimal(5, 2) || d < sys::Decimal(-5, 2)) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Za duża różnica !"));
        edtWartosc->setText(sEdycja(wzor.rescaled(2)));
    }
    // Locked again whether the correction was accepted or refused, so another one needs the
    // button.
    vZablokuj(edtWartosc, true);
}

QString TfrmInwentaryzacjaDane::sBledy()
{
    // Gathers all the faults into one text instead of stopping at the first. The counter rises
    // only when a line is added, so a missing number and a missing unit come out as 1 and 2. An
    // empty result means the form can be saved.
    QString s;
    int i = 0;
    const auto linia = [&](const char *t) { s += QString::number(++i) + QString::fromUtf8(t); };
    bool ok = false;
    // toInt gives 0 for text that is not a whole number, so letters, an empty field, zero and
    // negative numbers all end in the same message.
    if (edtNrPozycji->text().trimmed().toInt(&ok) <= 0 || !ok)
        linia(".Brak Nr pozycji !\n");
    const int iIndeks = cmbIndeks->currentData().toInt();
    const int iJm = cmbJm->currentData().toInt();
    if (iIndeks <= 0)
        linia(".Brak Indeksu !\n");
    // The units are compared only when both item and unit are chosen. The comparison is between
    // what iJMNadrzedna and iJMNadrzednaIndeksu return, so the unit may differ from the item's own
    // as long as those agree.
    if (iJm <= 0)
        linia(".Brak J.miary !\n");
    else if (iIndeks > 0 && iJMNadrzedna(iJm) != iJMNadrzednaIndeksu(iIndeks))
        linia(".Jednostaka Miary nie odpowiada jednostce Asortymentu !\n");
    // An empty quantity or price passes and counts as zero in the range check. Only text that is
    // present but unreadable is an error, and the range is checked once both can be read.
    const auto ilosc = ui::decimalValue(edtIlosc, 3), cena = ui::decimalValue(edtCena, 2);
    if ((!ilosc && !edtIlosc->text().trimmed().isEmpty()) || (!cena && !edtCena->text().trimmed().isEmpty()))
        linia(".Błędna ilość lub cena !\n");
    else if (!magazyn::wartoscWZakresie(ilosc.value_or(sys::Decimal()), cena.value_or(sys::Decimal())))
        s += QString::number(++i) + QStringLiteral(".Wartość pozycji (ilość x cena) przekracza ") +
             ui::largestNumberText(magazyn::kCyfryKwoty, 2) + QStringLiteral(" !\n");
    return s;
}

bool TfrmInwentaryzacjaDane::bZapisz()
{
    if (!dmMain || !m_owner)
        return false;
    // Ctrl+S can arrive while the cursor is still in quantity or price, before editingFinished, so
    // the value is brought up to date here.
    vLiczWartosc();
    const QString sB = sBledy();
    if (!sB.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "),
                             QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + sB, ui::MessageBox::Icon::Error);
        return false;
    }
    magazyn::PozycjaSpisu p;
    p.iNrPozycji = edtNrPozycji->text().trimmed().toInt();
    p.iIdIndeksu = cmbIndeks->currentData().toInt();
    p.iIdMiary = cmbJm->currentData().toInt();
    p.ilosc = *kwota(edtIlosc, 3);
    p.cena = *kwota(edtCena, 2);
    // Where the value field yields no amount, quantity × price is stored instead.
    p.wartosc = kwota(edtWartosc, 2).value_or(magazyn::wartoscPozycji(p.ilosc, p.cena));
    p.sSeria = edtSeria->text();
    int iNowe = 0;
    const QString s = magazyn::sZapiszPozycjeSpisu(sesjaMain()->dbGlowna, sesjaMain()->PobierzUzytkownik(), m_owner->iIdInwentaryzacji,
                                                   iIdPozycji, &p, &iNowe);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return false;
    }
    // A newly added row returns its id. Keeping it means that a further save from this window
    // refers to that row and does not add another.
    if (iNowe)
        iIdPozycji = iNowe;
    m_bZmiany = false;
    m_bZapisane = true;
    // The callback runs before the window closes and already gets the final id.
    if (poZapisie)
        poZapisie(iIdPozycji);
    return true;
}

bool TfrmInwentaryzacjaDane::canClose()
{
    if (!m_bZmiany)
        return true;
    const auto odp = ui::MessageBox::show(this, QString(), QStringLiteral("Czy zapisać zmiany ?"), ui::MessageBox::Icon::Question,
                                          ui::MessageBox::Buttons::YesNo);
    // A failed save returns false and so keeps the window open for the user to mend the data.
    if (odp == ui::MessageBox::Button::Yes)
        return bZapisz();
    m_bZmiany = false;
    return true;
}

void TfrmInwentaryzacjaDane::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // The owner is given back to the user however the window ends. m_owner is a QPointer, so it is
    // null if the owner was destroyed first.
    if (m_owner)
        m_owner->setEnabled(true);
}
