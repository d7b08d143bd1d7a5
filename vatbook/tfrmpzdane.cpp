/*
 * Edits one goods receipt in a small form and saves it through przyjecia. The constructor fills
 * the fields, for a change from the list's current receipt, and then stores a text snapshot of
 * them. bZapisz() checks the fields, saves, renews the snapshot and closes. canClose() compares
 * the fields with the snapshot to decide whether to ask about saving, unless the window was
 * cancelled. closing() finally wakes the receipt list and passes it the saved ID, or 0 when
 * nothing was saved.
 */
#include "tfrmpzdane.h"
#include "listyvat.h"
#include "przyjecia.h"
#include "dekretacjapz.h"
#include "tdm.h"
#include "tdm2.h"
#include "tfrmpz.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/masks.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPZDane *frmPZDane = nullptr;

namespace {

using B = ui::MessageBox::Button;

// Without dmMain there is no session to ask, so the format is empty and dzien() can still fall
// back on its fixed formats.
QString formatDaty()
{
    return dmMain ? sesjaMain()->PobierzFormatDaty() : QString();
}

// The date as a person types it into the field ("9.5.2010", "09052010"), written out in full
// first as leaving the field writes it.
QDate dzien(const QString &sTekst)
{
    const QString t = ui::typedDateExit(sTekst.trimmed(), formatDaty(), QDate::currentDate()).trimmed();
    if (const std::optional<QDate> d = sys::parseDate(t, formatDaty()))
        return *d;
    // Tried in order when the session's format does not fit, day first: "09/05/2010" fails the
    // first two and is read by the third as 9 May. Text that fits none gives an invalid date,
    // which bZapisz() reports as missing.
    for (const char *format : {"dd-MM-yyyy", "dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

TfrmPZDane::TfrmPZDane(TfrmPZ *lista, int iKod, int iFaktura, int iTryb)
    : ui::MdiChild(QStringLiteral("TfrmPZDane"), nullptr), m_lista(lista), m_iKod(iKod), m_iFaktura(iFaktura), m_iTryb(iTryb)
{
    frmPZDane = this;
    setCaption(iTryb == 0 ? QStringLiteral("PZ-Dopis") : QStringLiteral("PZ-Zmiana"));
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtData = ui::named(new QLineEdit(this), QStringLiteral("edtData"));
    ui::setTypedDateEdit(edtData, formatDaty());
    edtNrDok = ui::named(new QLineEdit(this), QStringLiteral("edtNrDok"));
    edtNrDok->setValidator(new QIntValidator(0, 2147483647, edtNrDok));
    cmbMagazyn = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyn"));
    edtWartosc = ui::named(new QLineEdit(this), QStringLiteral("edtWartosc"));
    pola->addRow(QStringLiteral("Data:"), edtData);
    pola->addRow(QStringLiteral("Nr.dok."), edtNrDok);
    pola->addRow(QStringLiteral("Magazyn"), cmbMagazyn);
    pola->addRow(QStringLiteral("Wartść Netto"), edtWartosc);
    uklad->addLayout(pola);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnZapisz->setToolTip(QStringLiteral("Zapisz (Ctrl+S)"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { bZapisz(); });
    // Enter walks the fields and presses the button it stands on; Esc is the window's own cancel.
    ui::installWindowKeys(this, {.escapeCloses = false});
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        m_bAnulowany = true;
        close();
    });

    try {
        // The name is what the user sees; the number in the first column goes in as item data,
        // which bZapisz() reads back and findData() below searches.
        for (const QStringList &r : listyvat::magazyny())
            cmbMagazyn->addItem(r.value(1).trimmed(), r.value(0).toInt());
        // A combo box selects its first item by itself when it is filled. Clearing that makes the
        // user choose, otherwise a new receipt would quietly take the first warehouse.
        cmbMagazyn->setCurrentIndex(-1);
        if (iTryb != 0 && lista) {
            m_iId = lista->iBiezacy();
            const przyjecia::Przyjecie p = przyjecia::przyjecie(m_iId);
            if (p.bJest) {
                if (p.data.isValid())
                    edtData->setText(sys::formatDate(formatDaty(), p.data));
                if (p.bNr)
                    edtNrDok->setText(QString::number(p.iNr));
                // A warehouse that is not in the list also gives -1 from findData(), so the field
                // shows empty and the save asks for a choice.
                cmbMagazyn->setCurrentIndex(p.iMagazyn > 0 ? cmbMagazyn->findData(p.iMagazyn) : -1);
                if (p.bWartosc)
                    edtWartosc->setText(p.wartosc.rescaled(2).toString().replace(QLatin1Char('.'), QLatin1Char(',')));
                // The receipt's own invoice replaces the one given to the constructor, so the date
                // warning and the save use the invoice it is really on.
                m_iFaktura = p.iFaktura;
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    // Taken after the fields are filled, so loaded values do not count as changes.
    m_sZapisany = stan();
    edtData->setFocus();
}

TfrmPZDane::~TfrmPZDane()
{
    if (frmPZDane == this)
        frmPZDane = nullptr;
}

QString TfrmPZDane::stan() const
{
    // Compares what is typed, not what it means: a form reading "09.05.2010|12|0|150,00" counts as
    // changed once the value becomes "150,0". The warehouse goes in by its position, -1 for none.
    return edtData->text() + QLatin1Char('|') + edtNrDok->text() + QLatin1Char('|') + QString::number(cmbMagazyn->currentIndex())
           + QLatin1Char('|') + edtWartosc->text();
}

bool TfrmPZDane::bZmieniony() const
{
    return stan() != m_sZapisany;
}

bool TfrmPZDane::bZapisz()
{
    if (!dmMain)
        return false;
    const QDate data = dzien(edtData->text());
    const QString sNr = edtNrDok->text().trimmed();
    const int iMagazyn = cmbMagazyn->currentIndex() >= 0 ? cmbMagazyn->currentData().toInt() : 0;
    const std::optional<sys::Decimal> wartosc = sys::Decimal::parse(edtWartosc->text().trimmed());
    // The faults are gathered first and shown in one message, so the user sees them together.
    QStringList bledy;
    if (!data.isValid())
        bledy << QStringLiteral(".Brak Daty PZ !\n");
    // A receipt of another year would belong to no month of this year's database.
    else if (const QString sPoza = TDM::sDataSpozaRoku(QStringLiteral("Data PZ"), data); !sPoza.isEmpty())
        bledy << QLatin1Char('.') + sPoza + QLatin1Char('\n');
    if (sNr.isEmpty())
        bledy << QStringLiteral(".Brak Nr.dok !\n");
    if (iMagazyn <= 0)
        bledy << QStringLiteral(".Brak Nr.magazynu !\n");
    if (!wartosc)
        bledy << QStringLiteral(".Brak kwoty NETTO !\n");
    else if (wartosc->rescaled(4) != *wartosc)
        bledy << QStringLiteral(".Kwota NETTO ma więcej niż 4 miejsca po przecinku !\n");
    if (!bledy.isEmpty()) {
        QString t = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
        // Each text starts with a dot, so putting the number in front gives "1.Brak Daty PZ !",
        // "2.Brak Nr.dok !" and so on.
        for (int i = 0; i < bledy.size(); ++i)
            t += QString::number(i + 1) + bledy.at(i);
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), t);
        return false;
    }
    try {
        // Only a warning: the save goes on after it. A receipt without an invoice has nothing to
        // compare with, and one dated on the invoice's own day passes silently.
        if (m_iFaktura > 0) {
            const QDateTime tFaktury = przyjecia::tWystawieniaFaktury(m_iFaktura);
            if (tFaktury.isValid() && data < tFaktury.date())
                ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Data PZ mniejsza od Daty wystawienia faktury ...?"),
                                     ui::MessageBox::Icon::Warning);
        }
        przyjecia::Przyjecie p;
        p.data = data;
        // The field's validator keeps the number within 0 to 2147483647, so it fits an int, and an
        // empty field has been refused above.
        p.iNr = sNr.toInt();
        p.iMagazyn = iMagazyn;
        p.wartosc = *wartosc;
        // When adding, m_iId goes in as 0 and comes back as the ID that closing() gives the list.
        // An exception leaves the window open with the fields untouched.
        m_iId = przyjecia::iZapisz(m_iTryb == 0, m_iId, m_iKod, m_iFaktura, p, sesjaMain()->PobierzUzytkownik());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("frmPZDane-> \n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
    // Both are set before close(): the fresh snapshot makes canClose() pass without a question,
    // and the flag makes closing() hand over the ID.
    m_bZapisany = true;
    m_sZapisany = stan();
    close();
    return true;
}

bool TfrmPZDane::canClose()
{
    if (m_bAnulowany || !bZmieniony())
        return true;
    const B odp = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w PZ ?"), ui::MessageBox::Icon::Question,
                                       ui::MessageBox::Buttons::YesNoCancel);
    // Yes closes only if the save went through, so a failed check keeps the window open. No closes
    // without saving, and Cancel keeps it open.
    if (odp == B::Yes)
        return bZapisz() || isClosed();
    return odp == B::No;
}

void TfrmPZDane::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Marks the window as cancelled first, as the Anuluj button does, so that canClose() drops
        // the typed changes without asking.
        m_bAnulowany = true;
        close();
        return;
    }
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
        bZapisz();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmPZDane::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // An ID is passed only after a save; a cancelled change passes 0 even though m_iId is set, and
    // the list stays on its current row.
    if (m_lista && !m_lista->isClosed())
        m_lista->vPowrot(m_bZapisany ? m_iId : 0);
}
