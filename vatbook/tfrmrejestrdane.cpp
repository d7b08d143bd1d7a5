/*
 * Adds or changes one VAT line of an invoice directly in the data module's line dataset, so what
 * is typed or picked becomes pending field values there. The constructor binds the controls, fills
 * the lists and, for an added line, appends the row. A picked list entry or a finished amount
 * leads to vLiczVat, which recomputes VAT and gross from net and rate and offers them on buttons
 * when they differ. Saving runs the checks before edycjafaktury gets the line, while Esc and the
 * window's close button go through closeEvent, which asks about a pending edit.
 */
#include "tfrmrejestrdane.h"
#include "listyvat.h"
#include "edycjafaktury.h"
#include "obliczenia.h"
#include "tdm.h"

#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TfrmRejestrDane *frmRejestrDane = nullptr;

namespace {

const QString kBladDanych = QStringLiteral("BŁĄD  ! Nie są poprawne dane");

} // namespace

// The order of the steps matters: the controls exist before the lists are filled, because filling
// one also reads the dataset and connects a handler, and vLiczVat comes near the end, when the row
// and the buttons it writes to are there.
TfrmRejestrDane::TfrmRejestrDane(QWidget *owner, int iRodzaj, int, int iIdFaktury, int iIdRejestru, bool bKwoty, int iZmiana)
    : QDialog(owner), m_iRodzaj(iRodzaj), m_iZmiana(iZmiana), m_iIdFaktury(iIdFaktury), m_iIdRejestru(iIdRejestru)
{
    setObjectName(QStringLiteral("frmRejestrDane"));
    setMinimumSize(460, 400);
    m_linie = iRodzaj == 1 ? DM->queRFZ : DM->queRFS;
    fb::DataSource *zrodlo = iRodzaj == 1 ? DM->dscRFZ : DM->dscRFS;

    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    cmbWyborOpisu = new QComboBox(this);
    cmbWyborOpisu->setObjectName(QStringLiteral("cmbWyborOpisu"));
    cmbWyborOpisu->setToolTip(QStringLiteral("Opis pozucji rejestru"));
    cmbGrupaRejestru = new QComboBox(this);
    cmbGrupaRejestru->setObjectName(QStringLiteral("cmbGrupaRejestru"));
    cmbStawkaVat = new QComboBox(this);
    cmbStawkaVat->setObjectName(QStringLiteral("cmbStawkaVat"));
    cmbCecha1 = new QComboBox(this);
    cmbCecha1->setObjectName(QStringLiteral("cmbCecha1"));
    pola->addRow(QStringLiteral("Opis:"), cmbWyborOpisu);
    pola->addRow(QStringLiteral("Grupa podatkowa:"), cmbGrupaRejestru);
    pola->addRow(QStringLiteral("Stawka VAT:"), cmbStawkaVat);
    pola->addRow(QStringLiteral("Cecha:"), cmbCecha1);
    uklad->addLayout(pola);
    DBRadioGroup1 = new ui::RadioGroup(QStringLiteral("Odliczenie podatku naliczonego:"),
                                       {QStringLiteral("1 - Nie Odliczany"), QStringLiteral("2 - Całkowity"),
                                        QStringLiteral("3 - Rozliczany"), QStringLiteral("4 - Vat Zw.(służ.Sprz.Zwolnionej)")},
                                       0, this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBRadioGroup1->setVisible(iRodzaj == 1);
    uklad->addWidget(DBRadioGroup1);

    auto *kwoty = new QFormLayout;
    dbeNetto = new QLineEdit(this);
    dbeNetto->setObjectName(QStringLiteral("dbeNetto"));
    dbeVat = new QLineEdit(this);
    dbeVat->setObjectName(QStringLiteral("dbeVat"));
    dbeBrutto = new QLineEdit(this);
    dbeBrutto->setObjectName(QStringLiteral("dbeBrutto"));
    pnlVAT = new QWidget(this);
    pnlVAT->setObjectName(QStringLiteral("pnlVAT"));
    labVAT = new QPushButton(pnlVAT);
    labVAT->setObjectName(QStringLiteral("labVAT"));
    labVAT->setToolTip(QStringLiteral("Wstaw obliczony VAt"));
    pnlBRUTTO = new QWidget(this);
    pnlBRUTTO->setObjectName(QStringLiteral("pnlBRUTTO"));
    labBRUTTO = new QPushButton(pnlBRUTTO);
    labBRUTTO->setObjectName(QStringLiteral("labBRUTTO"));
    labBRUTTO->setToolTip(QStringLiteral("Wstaw obliczone Brutto"));
    for (QWidget *p : {pnlVAT, pnlBRUTTO}) {
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(p->findChild<QPushButton *>());
    }
    auto wiersz = [this](QLineEdit *e, QWidget *p) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(e);
        if (p)
            l->addWidget(p);
        return w;
    };
    kwoty->addRow(QStringLiteral("Netto"), wiersz(dbeNetto, nullptr));
    kwoty->addRow(QStringLiteral("Vat"), wiersz(dbeVat, pnlVAT));
    kwoty->addRow(QStringLiteral("Brutto"), wiersz(dbeBrutto, pnlBRUTTO));
    uklad->addLayout(kwoty);
    auto *przyciski = new QHBoxLayout;
    btnZapisz = new QPushButton(QStringLiteral("Zapisz  Ctrl-S"), this);
    btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj  Esc"), this);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnZapisz->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    btnHelp = ui::named(new QPushButton(QStringLiteral("Pomoc"), this), QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("F1 - pomoc"));
    btnHelp->setAutoDefault(false);
    connect(btnHelp, &QPushButton::clicked, ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html")), &QAction::trigger);
    przyciski->addWidget(btnHelp);
    uklad->addLayout(przyciski);

    ui::FieldLink::attach(dbeNetto, zrodlo, QStringLiteral("NETTO"));
    ui::FieldLink::attach(dbeVat, zrodlo, QStringLiteral("VAT"));
    ui::FieldLink::attach(dbeBrutto, zrodlo, QStringLiteral("BRUTTO"));
    if (iRodzaj == 1)
        ui::FieldLink::attach(DBRadioGroup1, zrodlo, QStringLiteral("ODLICZANIE"));
    // With bKwoty false the description is locked along with the rate and amounts, because picking
    // one would overwrite the rate; group, feature and deduction stay open.
    for (QWidget *w : {static_cast<QWidget *>(cmbWyborOpisu), static_cast<QWidget *>(cmbStawkaVat),
                       static_cast<QWidget *>(dbeNetto), static_cast<QWidget *>(dbeVat), static_cast<QWidget *>(dbeBrutto)})
        w->setEnabled(bKwoty);

    // A description fills rate, group and feature, so leaving it goes on to the net amount; the
    // classification stays reachable after the buttons (and first when amounts are fixed).
    {
        const QList<QWidget *> lancuch = {cmbGrupaRejestru, cmbStawkaVat, cmbCecha1, DBRadioGroup1, cmbWyborOpisu, dbeNetto,
                                          dbeVat, labVAT, dbeBrutto, labBRUTTO, btnZapisz, btnAnuluj, btnHelp};
        for (qsizetype i = 1; i < lancuch.size(); ++i)
            setTabOrder(lancuch.at(i - 1), lancuch.at(i));
    }

    connect(btnZapisz, &QPushButton::clicked, this, [this] {
        if (bEdycja())
            vZapisz();
        else
            close();
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, btnZapisz, &QPushButton::click);
    // Enter goes on to the next field and presses the button it stands on; the buttons that put
    // the computed VAT and gross in are pressed, not walked through. Esc stays the dialog's.
    ui::installWindowKeys(this, {.escapeCloses = false, .passedBy = {labVAT, labBRUTTO}});
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmRejestrDane::btnAnulujClick);
    // Writes the VAT alone, so both amounts have to be compared again afterwards. With net 100.00,
    // a computed VAT of 23.00 and stored amounts of 23.01 and 123.01, the VAT becomes 23.00 and
    // both buttons stay visible because of the gross.
    connect(labVAT, &QPushButton::clicked, this, [this] {
        if (!bEdycja())
            m_linie->edit();
        vPole("VAT", QVariant::fromValue(dVatWyliczony));
        vLiczVat();
    });
    connect(labBRUTTO, &QPushButton::clicked, this, [this] {
        if (!bEdycja())
            m_linie->edit();
        vPole("BRUTTO", QVariant::fromValue(dBruttoWyliczone));
        vLiczVat();
    });
    connect(dbeNetto, &QLineEdit::editingFinished, this, &TfrmRejestrDane::vLiczVat);
    connect(dbeVat, &QLineEdit::editingFinished, this, &TfrmRejestrDane::vLiczVat);
    // The gross must be turned into net and VAT before vLiczVat runs. On a new sales line with
    // only 123.00 typed as gross, vLiczVat would find net and VAT at zero, compute a gross of 0.00
    // and write it over the 123.00.
    connect(dbeBrutto, &QLineEdit::editingFinished, this, [this] {
        if (m_iRodzaj != 1)
            vLiczZBrutto();
        vLiczVat();
    });

    // The register's descriptions, the groups of its type, the active rates, the features.
    const int iTyp = iTypRejestru(iIdRejestru);
    vWypelnij(cmbWyborOpisu, [iIdRejestru] { return listyvat::opisyRejestru(iIdRejestru); }, "ID_REJ_OPISY");
    vWypelnij(cmbGrupaRejestru, [iTyp] { return listyvat::grupyTypu(iTyp); }, "ID_GRUPA");
    // The active rates, and the line's own when it has been retired since, so that it shows.
    const int iStawkaLinii = m_iZmiana != 0 && m_linie->active() && !m_linie->isEmpty() && !m_linie->fieldByName(QStringLiteral("ID_STAWKA_VAT")).isNull()
                                 ? m_linie->fieldByName(QStringLiteral("ID_STAWKA_VAT")).asInteger()
                                 : -1;
    vWypelnij(cmbStawkaVat, [iStawkaLinii] { return listyvat::stawkiAktywne(iStawkaLinii); }, "ID_STAWKA_VAT");
    vWypelnij(cmbCecha1, [] { return listyvat::cechy(); }, "ID_CECHA1");
    connect(cmbWyborOpisu, &QComboBox::activated, this, [this](int i) {
        try {
            const QList<QVariantList> w = listyvat::opisRejestru(cmbWyborOpisu->itemData(i).toInt());
            if (!w.isEmpty()) {
                // The row carries rate, group and feature in the order of pola, and the deduction
                // fourth. A null column clears its field, so nothing of an earlier description is
                // left behind.
                const QVariantList &r = w.first();
                const char *pola[] = {"ID_STAWKA_VAT", "ID_GRUPA", "ID_CECHA1"};
                for (int k = 0; k < 3; ++k)
                    vPole(pola[k], r.at(k).isNull() ? QVariant() : QVariant(r.at(k).toInt()));
                if (m_iRodzaj == 1)
                    vPole("ODLICZANIE", r.at(3).toString());
            }
            // The fields were changed directly, so the combos have to follow. setCurrentIndex does
            // not emit activated, so the values are not written back a second time; a null field
            // matches no entry and blanks its combo.
            for (auto [c, p] : {std::pair{cmbGrupaRejestru, "ID_GRUPA"}, std::pair{cmbStawkaVat, "ID_STAWKA_VAT"},
                                std::pair{cmbCecha1, "ID_CECHA1"}})
                c->setCurrentIndex(c->findData(m_linie->fieldByName(QString::fromLatin1(p)).isNull()
                                                   ? QVariant()
                                                   : QVariant(m_linie->fieldByName(QString::fromLatin1(p)).asInteger())));
            vLiczVat();
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
        }
    });

    // Add: a new row (the data module refuses it in a closed VAT month).
    if (m_iZmiana != 0) {
        setWindowTitle(QStringLiteral("Zmiana"));
    } else {
        setWindowTitle(QStringLiteral("Dopis"));
        try {
            // append puts the dataset into insert state, so the vPole calls after it fill the new
            // row instead of editing the current one. VAT and gross start at 0.00, which vLiczVat
            // takes to mean that nothing has been typed yet.
            m_linie->append();
            vPole("VAT", QVariant::fromValue(sys::Decimal(0, 2)));
            vPole("BRUTTO", QVariant::fromValue(sys::Decimal(0, 2)));
            vPole("ID_FAKTURY", m_iIdFaktury);
            vPole("DATA_DODANIA", QDateTime(QDate::currentDate(), QTime(0, 0)));
            vPole("DODAL", dmMain ? sesjaMain()->PobierzUzytkownik() : QString());
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
        }
    }
    vLiczVat();
    // A change is mostly of the amount, an added line starts with its description; a register's
    // change of classification starts with the tax group.
    if (!bKwoty)
        cmbGrupaRejestru->setFocus();
    else if (m_iZmiana != 0)
        dbeNetto->setFocus();
    else
        cmbWyborOpisu->setFocus();
    frmRejestrDane = this;
}

TfrmRejestrDane::~TfrmRejestrDane()
{
    // An older dialog destroyed after a newer one was opened must not clear the pointer, which by
    // then belongs to the newer one.
    if (frmRejestrDane == this)
        frmRejestrDane = nullptr;
}

// Takes a function instead of a finished list, so a failing read is caught here: the message is
// shown, this combo stays empty and the dialog still opens. Column 0 of a row is the identifier
// and column 1 the text. The combo goes blank when the line's field is null or its identifier is
// not in the list.
void TfrmRejestrDane::vWypelnij(QComboBox *c, const std::function<QList<QStringList>()> &odczyt, const char *pole)
{
    try {
        for (const QStringList &r : odczyt())
            c->addItem(r.value(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
    }
    const QString nazwa = QString::fromLatin1(pole);
    if (m_linie->active() && !m_linie->isEmpty() && !m_linie->fieldByName(nazwa).isNull())
        c->setCurrentIndex(c->findData(m_linie->fieldByName(nazwa).asInteger()));
    else
        c->setCurrentIndex(-1);
    // The description has its own handler, which fills several fields from one pick. The other
    // combos write their identifier straight to their field; nazwa is captured by value because
    // the lambda outlives this call.
    if (c != cmbWyborOpisu)
        connect(c, &QComboBox::activated, this, [this, c, nazwa](int i) {
            vPole(nazwa.toLatin1().constData(), c->itemData(i));
            vLiczVat();
        });
}

bool TfrmRejestrDane::bEdycja() const
{
    return m_linie->state() == fb::DataSetState::Edit || m_linie->state() == fb::DataSetState::Insert;
}

// Starts editing first if needed, but leaves a row in insert state as it is. An exception from the
// edit or the assignment goes to the caller.
void TfrmRejestrDane::vPole(const char *pole, const QVariant &v)
{
    if (!bEdycja())
        m_linie->edit();
    m_linie->fieldByName(QString::fromLatin1(pole)).setValue(v);
}

// A null field and a closed dataset both count as 0.00, so callers cannot tell an empty amount
// from a typed zero. Bringing each value to two places, 12.5 as 12.50, matches it to the computed
// amounts it is compared with.
sys::Decimal TfrmRejestrDane::kwota(const char *pole) const
{
    if (!m_linie->active())
        return sys::Decimal(0, 2);
    const fb::Field &f = m_linie->fieldByName(QString::fromLatin1(pole));
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
}

// Moves typed text into the fields first, so it works on what is on the screen, and counts a
// missing rate as 0. Net 100.00 with a computed VAT of 23.00 gives a gross of 123.00. On a changed
// line these amounts are only offered; on a new one they may also be stored.
void TfrmRejestrDane::vLiczVat()
{
    if (!m_linie->active())
        return;
    try {
        if (bEdycja())
            ui::FieldLink::updateAll(m_linie);
    } catch (const std::exception &) {
        // A text the field refuses stays in its control; the save reports it.
    }
    const fb::Field &st = m_linie->fieldByName(QStringLiteral("ID_STAWKA_VAT"));
    const sys::Decimal stawka = st.isNull() ? sys::Decimal(0, 2) : DM->stawkaProcent(st.asInteger());
    dVatWyliczony = vat::kwotaVat(kwota("NETTO"), stawka);
    dBruttoWyliczone = kwota("NETTO") + dVatWyliczony;
    // A new line with no VAT typed takes the computed amounts, at a zero rate too: its gross
    // is then its net.
    if (m_iZmiana == 0 && kwota("VAT").isZero() && bEdycja() &&
        (!dVatWyliczony.isZero() || kwota("BRUTTO") != dBruttoWyliczone)) {
        // With net 50.00 at a zero rate the VAT stays 0.00 and the gross goes from 0.00 to 50.00.
        // Once the amounts are stored the condition is false, so repeated calls do not write
        // again.
        vPole("VAT", QVariant::fromValue(dVatWyliczony));
        vPole("BRUTTO", QVariant::fromValue(dBruttoWyliczone));
    }
    labVAT->setText(sys::formatNumber(QStringLiteral(" ### ### ### ##0.00 "), dVatWyliczony));
    labBRUTTO->setText(sys::formatNumber(QStringLiteral(" ### ### ### ##0.00 "), dBruttoWyliczone));
    const bool bRozne = kwota("VAT") != dVatWyliczony || kwota("BRUTTO") != dBruttoWyliczone;
    pnlVAT->setVisible(bRozne);
    pnlBRUTTO->setVisible(bRozne);
}

// Acts only on a line whose net and VAT are both zero, so amounts already entered are not
// replaced. Text that a field refuses ends the method, because the gross in the dataset might not
// be the one on the screen.
void TfrmRejestrDane::vLiczZBrutto()
{
    try {
        if (bEdycja())
            ui::FieldLink::updateAll(m_linie);
    } catch (const std::exception &) {
        return;
    }
    if (!kwota("NETTO").isZero() || !kwota("VAT").isZero())
        return;
    const fb::Field &st = m_linie->fieldByName(QStringLiteral("ID_STAWKA_VAT"));
    const sys::Decimal stawka = st.isNull() ? sys::Decimal(0, 2) : DM->stawkaProcent(st.asInteger());
    const sys::Decimal netto = vat::nettoZBrutto(kwota("BRUTTO"), stawka);
    vPole("NETTO", QVariant::fromValue(netto));
    // The VAT is the remainder and not a new calculation, so net and VAT add up exactly to the
    // typed gross: 123.00 with a net of 100.00 leaves 23.00.
    vPole("VAT", QVariant::fromValue(kwota("BRUTTO") - netto));
}

// Returns true when the line may be saved. The first missing value puts the focus on its control
// and stops the check. A negative net passes, since only zero is refused. A differing VAT or gross
// is not an error in itself but is put to the user.
bool TfrmRejestrDane::bSprawdzDane()
{
    try {
        // Ctrl-S does not take the focus out of the field being typed in, so its text may not have
        // reached the dataset yet.
        ui::FieldLink::updateAll(m_linie);
    } catch (const std::exception &e) {
        ui::error(this, kBladDanych, CTeksty::sOpisBledu(e));
        return false;
    }
    auto brak = [this](const char *pole) { return m_linie->fieldByName(QString::fromLatin1(pole)).isNull(); };
    if (brak("ID_STAWKA_VAT")) {
        ui::error(this, kBladDanych, QStringLiteral("Brak wstawionej stawki VAT"));
        cmbStawkaVat->setFocus();
        return false;
    }
    if (brak("ID_GRUPA")) {
        ui::error(this, kBladDanych, QStringLiteral("Brak wstawionej Grupy "));
        cmbGrupaRejestru->setFocus();
        return false;
    }
    if (kwota("NETTO").isZero()) {
        ui::error(this, kBladDanych, QStringLiteral("Brak Kwoty Netto "));
        dbeNetto->setFocus();
        return false;
    }
    vLiczVat();
    if (kwota("VAT") == dVatWyliczony && kwota("BRUTTO") == dBruttoWyliczone)
        return true;
    using B = ui::MessageBox::Button;
    // The two questions are worded in opposite ways: a purchase asks whether to correct, so No
    // saves, while a sale asks whether to accept, so Yes saves.
    if (m_iRodzaj == 1)
        return ui::MessageBox::show(this, QString(), QStringLiteral("Niezgodne Kwoty -> Vat  lub Brutto !\n Czy poprawiasz  ?"),
                                    ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) == B::No;
    return ui::MessageBox::show(this, QString(), QStringLiteral("Niezgodne Kwoty Vat  lub Brutto ! Czy akceptujesz?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) == B::Yes;
}

// The dialog stays open when the checks, a false result from bZapiszLinie or an exception stop the
// save. The two flags tell bZapiszLinie whether the line is new and whether it is a purchase.
void TfrmRejestrDane::vZapisz()
{
    if (!bSprawdzDane())
        return;
    try {
        if (!edycjafaktury::bZapiszLinie(m_linie, m_iZmiana == 0, m_iRodzaj == 1, sesjaMain()->PobierzUzytkownik()))
            return;
        bZapisane = true;
        accept();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
}

// Drops the edit without asking, and with it a row that was only appended. QDialog::reject is
// called directly because the override below would go through close and its question.
void TfrmRejestrDane::btnAnulujClick()
{
    if (bEdycja())
        m_linie->cancel();
    bZapisane = false;
    QDialog::reject();
}

// QDialog calls this on Esc; turning it into close sends that key through the same question as the
// window's close button.
void TfrmRejestrDane::reject()
{
    close();
}

void TfrmRejestrDane::closeEvent(QCloseEvent *e)
{
    if (bEdycja() && !bZapisane) {
        using B = ui::MessageBox::Button;
        const B b = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w pozycjach VAT ?"),
                                         ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
        if (b == B::Yes)
            vZapisz();
        else if (b == B::No)
            m_linie->cancel();
        // Still editing here means that the user chose Cancel or the save did not go through, so
        // the window has to stay.
        if (bEdycja()) {
            e->ignore();
            return;
        }
    }
    e->accept();
    // A successful save has already set the result to Accepted, which must not be overwritten. The
    // base class is named because the override would call close again.
    if (result() != QDialog::Accepted)
        QDialog::reject();
}
