/*
 * Shows settlement items as of one day for an optional range of accounts, read through the stored
 * procedure JV_ROZRACHUNKI_NA_DZIEN. The base list supplies the query and the grid; the overrides
 * here give it the statement, fill its parameters from the window, and total the amounts once rows
 * are there. The day lives in sDzien, written by the constructor and the calendar and read by the
 * query and the printouts, while the account bounds are read from their two edits each time. A new
 * day or an applied filter goes through vPrzebuduj.
 */
#include "tfrmrozrachunkinadzien.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/tdmrep.h"

#include <fb/query.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRozrachunkiNaDzien *frmRozrachunkiNaDzien = nullptr;

TfrmRozrachunkiNaDzien::TfrmRozrachunkiNaDzien(const QDate &dzien)
    : TfrmZestawienieJV(QStringLiteral("TfrmRozrachunkiNaDzien"), Opcje{false, false, false, false, false, false, true})
{
    frmRozrachunkiNaDzien = this;
    setCaption(QStringLiteral(" Rozrachunki na wybrany dzień..."));
    sKomunikatOtwarcia = QStringLiteral("frmRozrachunkiNaDzien->actSQL(...) \n\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = sKomunikatOtwarcia;
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sPolaCheckbox.clear();
    sPoleSortowania = QStringLiteral("DATA_PLATNOSCI");
    sSzukana = sPoleSortowania;
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY DATA_PLATNOSCI");
    // The starting day is written with slashes, a day picked later with dashes; vUstawParametry
    // accepts both, so another format here would need a change there too.
    sDzien = dzien.toString(QStringLiteral("yyyy/MM/dd"));

    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(2, 2, 2, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Konto od :"), pnlLeft));
    edtKontoOd = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtKontoOd"));
    lewy->addWidget(edtKontoOd);
    lewy->addWidget(new QLabel(QStringLiteral("Konto do :"), pnlLeft));
    edtKontoDo = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtKontoDo"));
    lewy->addWidget(edtKontoDo);
    actZastosujFiltr = ui::namedAction(this, QStringLiteral("actZastosujFiltr"), QStringLiteral("Zastosuj filtr"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F10), QStringLiteral("Zastosuj wybrany filtr"));
    actCzyscFiltr = ui::namedAction(this, QStringLiteral("actCzyscFiltr"), QString(), QKeySequence());
    actAnulujFiltr = ui::namedAction(this, QStringLiteral("actAnulujFiltr"), QStringLiteral("Anuluj filtr"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Anuluj wybrany filtr"));
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    auto *przyciski = new QHBoxLayout;
    btnCzyscFiltr = ui::named(new QToolButton(pnlLeft), QStringLiteral("btnCzyscFiltr"));
    btnCzyscFiltr->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    btnZastosuj = ui::named(new QToolButton(pnlLeft), QStringLiteral("btnZastosuj"));
    btnZastosuj->setToolTip(QStringLiteral("Zastosuj kryterium szybkiego wyszukiwania"));
    if (srednie) {
        btnCzyscFiltr->setIcon(srednie->icon(1));
        btnZastosuj->setIcon(srednie->icon(2));
    }
    przyciski->addWidget(btnCzyscFiltr);
    przyciski->addWidget(btnZastosuj);
    przyciski->addStretch(1);
    lewy->addLayout(przyciski);
    calData = ui::named(new QCalendarWidget(pnlLeft), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calData->setSelectedDate(dzien);
    lewy->addWidget(calData);
    lewy->addStretch(1);
    pnlLeft->setMinimumWidth(230);
    m_lewy = edtKontoOd;
    // The frame's Ctrl+D is this window's panel action.
    actPanel = actDrzewko;
    actPanel->setObjectName(QStringLiteral("actPanel"));
    actPanel->setText(QStringLiteral("Panel"));
    vPozycjeMenu({actOdswiez}, {actZastosujFiltr});
    // The tool bar holds printing only; Esc closes.
    btnAnuluj->hide();
    lblAnuluj->hide();

    // The isVisible test ignores triggers that come before the window is shown or after it is
    // hidden. The button and Enter in either edit go through this same action, so there is one
    // place that applies the filter.
    connect(actZastosujFiltr, &QAction::triggered, this, [this] { if (isVisible()) vPrzebuduj(); });
    connect(btnZastosuj, &QToolButton::clicked, actZastosujFiltr, &QAction::trigger);
    connect(edtKontoOd, &QLineEdit::returnPressed, actZastosujFiltr, &QAction::trigger);
    connect(edtKontoDo, &QLineEdit::returnPressed, actZastosujFiltr, &QAction::trigger);
    // Clearing empties the edits and the stored bounds but reads nothing: the rows stay as they
    // were until the next rebuild, which then runs without a range.
    connect(actCzyscFiltr, &QAction::triggered, this, [this] {
        edtKontoOd->clear();
        edtKontoDo->clear();
        sKontoOd = sKontoDo = QStringLiteral("NULL");
    });
    connect(btnCzyscFiltr, &QToolButton::clicked, actCzyscFiltr, &QAction::trigger);
    connect(actAnulujFiltr, &QAction::triggered, this, [this] { vCzysc(); });
    // Stores the day before rebuilding, since vUstawParametry takes it from sDzien and not from
    // the calendar.
    const auto wybranyDzien = [this](const QDate &d) {
        if (!isVisible())
            return;
        sDzien = d.toString(QStringLiteral("yyyy-MM-dd"));
        vPrzebuduj();
    };
    connect(calData, &QCalendarWidget::clicked, this, wybranyDzien);
    // Enter on a day the arrows reached takes it as a click does.
    connect(calData, &QCalendarWidget::activated, this, wybranyDzien);

    // The order of the captions fixes the order of the returned edits, so the three indices below
    // must follow it.
    const QList<QLineEdit *> sumy = vPolaSum({QStringLiteral("Suma WN"), QStringLiteral("Suma MA"), QStringLiteral("Saldo WN")}, 120);
    edtSumaWN = ui::named(sumy[0], QStringLiteral("edtSumaWN"));
    edtSumaMA = ui::named(sumy[1], QStringLiteral("edtSumaMA"));
    edtSaldo = ui::named(sumy[2], QStringLiteral("edtSaldo"));
    // The balance caption is changed with the sign of the balance, so the label is looked up at
    // row 0, column 2 of the totals grid. If the layout is another kind or the cell is empty,
    // lblSaldo stays null, and vPoOtwarciu tests for that.
    if (auto *siatka = qobject_cast<QGridLayout *>(pnlSumy->layout()))
        if (QLayoutItem *e = siatka->itemAtPosition(0, 2))
            lblSaldo = ui::named(qobject_cast<QLabel *>(e->widget()), QStringLiteral("lblSaldo"));

    grdGrid->setColumns({{QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płat"), 75},
                         {QStringLiteral("RACH_PAR"), QStringLiteral("Numer rach."), 120},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 75},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 75},
                         {QStringLiteral("OKRES_NAZWA"), QStringLiteral("Okres"), 90},
                         {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data oper."), 75},
                         {QStringLiteral("DATA_ROZLICZENIA"), QStringLiteral("Data rozl."), 75},
                         {QStringLiteral("DOK_NUMER_DOK"), QStringLiteral("Numer dok."), 120},
                         {QStringLiteral("DEKRET_LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("KONTO_KONTO"), QStringLiteral("Konto"), 150},
                         {QStringLiteral("KONTO_NAZWA"), QStringLiteral("Konto nazwa"), 250},
                         {QStringLiteral("DOK_ID"), QStringLiteral("Id dokumentu"), 60},
                         {QStringLiteral("ROZ_ID"), QString(), 40, false},
                         {QStringLiteral("KONTO_ID"), QString(), 40, false},
                         {QStringLiteral("DEKRET_ID"), QString(), 40, false},
                         {QStringLiteral("OKRES_ID"), QString(), 40, false}});
    // Stands last because the overrides of this class use the account edits and the total edits,
    // which must exist before the list is started.
    vUruchom();
}

// Clears the global pointer only if it still points here, so closing an older window does not lose
// a newer one.
TfrmRozrachunkiNaDzien::~TfrmRozrachunkiNaDzien()
{
    if (frmRozrachunkiNaDzien == this)
        frmRozrachunkiNaDzien = nullptr;
}

QString TfrmRozrachunkiNaDzien::sLiteral(const QString &sTekst)
{
    if (sTekst.isEmpty())
        return QStringLiteral("NULL");
    // Doubles each apostrophe so the text cannot end the literal early: 20'1 becomes '20''1', and
    // a plain 201 becomes '201'.
    QString s = sTekst;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString TfrmRozrachunkiNaDzien::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_NA_DZIEN(:DZIEN,:KONTO_START,:KONTO_KONIEC)");
}

// Refreshes the literals kept for printing and sets the three parameters named in sWywolanie. The
// query gets the typed text itself, not the quoted literal, because a bound value with quotes
// would be compared with the quotes in it.
void TfrmRozrachunkiNaDzien::vUstawParametry()
{
    sKontoOd = sLiteral(edtKontoOd->text());
    sKontoDo = sLiteral(edtKontoDo->text());
    QString s = sDzien;
    s.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    // A day that cannot be parsed is passed as an empty variant; a valid one is passed as midnight
    // of that day.
    queData->paramByName(QStringLiteral("DZIEN")).setValue(d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
    // Sets one account bound; an empty edit clears the parameter, so the procedure gets no value
    // instead of an empty string.
    auto granica = [this](const char *p, const QString &t) {
        if (t.isEmpty())
            queData->paramByName(QLatin1String(p)).clear();
        else
            queData->paramByName(QLatin1String(p)).setAsString(t);
    };
    granica("KONTO_START", edtKontoOd->text());
    granica("KONTO_KONIEC", edtKontoDo->text());
}

// Adds up the debit and credit columns of the rows read and shows the difference as a positive
// amount, with its side in the caption. With WN 1500.00 and MA 1200.00 the caption is SALDO WN and
// the balance 300.00; with 200.00 and 500.00 it is SALDO MA and again 300.00.
void TfrmRozrachunkiNaDzien::vPoOtwarciu()
{
    const QList<sys::Decimal> sumy = TdmFinanse::sumyKolumn(queData, {QStringLiteral("KWOTA_WN"), QStringLiteral("KWOTA_MA")});
    // A missing sum counts as zero with two decimal places, so the comparison below has two values
    // to work with.
    const sys::Decimal wn = sumy.value(0, sys::Decimal(0, 2)), ma = sumy.value(1, sys::Decimal(0, 2));
    edtSumaWN->setText(TdmFinanse::sKwotaSumy(wn));
    edtSumaMA->setText(TdmFinanse::sKwotaSumy(ma));
    // Both fields are emptied first, so equal totals leave no caption or amount from the previous
    // list.
    edtSaldo->clear();
    if (lblSaldo)
        lblSaldo->clear();
    if (wn != ma) {
        if (lblSaldo)
            lblSaldo->setText(wn > ma ? QStringLiteral("SALDO WN") : QStringLiteral("SALDO MA"));
        edtSaldo->setText(TdmFinanse::sKwotaSumy(wn > ma ? wn - ma : ma - wn));
    }
}

// The values are positional: day, lower bound, upper bound, then the user filter's condition,
// which is an empty string when no filter is chosen, so the count stays at four.
void TfrmRozrachunkiNaDzien::vPozycjeWydruku(QStringList &linie) const
{
    linie << sDzien << sLiteral(edtKontoOd->text()) << sLiteral(edtKontoDo->text()) << (m_filtr.iId > 0 ? m_filtr.sWarunek : QString());
}

// Builds one line describing the range. Both edits empty gives WSZYSTKIE; a single bound prints
// only its own part, so a lower bound of 201 alone adds OD '201'.
void TfrmRozrachunkiNaDzien::vOpisyWydruku(QStringList &linie) const
{
    QString s = QStringLiteral("Zakres kont : ");
    if (edtKontoOd->text().isEmpty() && edtKontoDo->text().isEmpty())
        s += QStringLiteral("WSZYSTKIE");
    if (!edtKontoOd->text().isEmpty())
        s += QStringLiteral(" OD ") + sLiteral(edtKontoOd->text());
    if (!edtKontoDo->text().isEmpty())
        s += QStringLiteral(" DO ") + sLiteral(edtKontoDo->text());
    linie << s;
}

// Builds the parameter list in a fixed order: values, the PARAMS_END mark, the sorting, the
// description, then the lines of the user filter. The list is cleared first because it is kept
// between printouts, and old entries would shift the positions.
void TfrmRozrachunkiNaDzien::vDrukuj()
{
    lstParametryWydruku->clear();
    vPozycjeWydruku(*lstParametryWydruku);
    *lstParametryWydruku << QStringLiteral("PARAMS_END");
    if (dmMain)
        dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    vOpisyWydruku(*lstParametryWydruku);
    if (m_filtr.iId > 0 && dmMain)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

void TfrmRozrachunkiNaDzien::vDrzewko()
{
    // A hidden window must not take the focus, so the key does nothing then.
    if (!isVisible())
        return;
    if (grdGrid->hasFocus())
        edtKontoOd->setFocus();
    else
        grdGrid->setFocus();
}
