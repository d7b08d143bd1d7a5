/*
 * Lists account states for a period, or sums them by a stretch of characters of the account
 * symbol. Two spin edits hold the stretch; vUstawParametry turns them into query parameters, and
 * the print methods write the same values into the printout. Changing them has no effect until the
 * list is rebuilt, which Ctrl+F10 does with the entered values and Ctrl+Del after setting both to
 * zero. Two more actions open the postings or the months of the current row, after bWierszKonta
 * has checked that the row stands for a single account.
 */
#include "tfrmprezentacjastanow.h"

#include "ledger/core/tdmfinanse.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

TfrmPrezentacjaStanow *frmPrezentacjaStanow = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    o.iStatycznaMax = 250;
    return o;
}

} // namespace

TfrmPrezentacjaStanow::TfrmPrezentacjaStanow() : TfrmZestawienieJV(QStringLiteral("TfrmPrezentacjaStanow"), opcje())
{
    setCaption(QStringLiteral(" Prezentacja stanów "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie prezentacji stanów .\n");
    sKomunikatPrzebudowy = QStringLiteral(" Otwarcie prezentacji stanów -> obroty miesieczne .\n");
    sKomunikatSortowania = QStringLiteral("frmPrezentacjaStanow->TitleClick() \n\n");
    QList<ui::GridColumn> kolumny{{QStringLiteral("ID"), QString(), 40, false},
                                  {QStringLiteral("KONTO"), QStringLiteral("Konto"), 106},
                                  {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 116}};
    const QStringList pola{"BO_WN",        "BO_MA",        "MIES_WN",       "MIES_MA",       "NARAST_WN",    "NARAST_MA",
                           "NARAST_WN_BO", "NARAST_MA_BO", "SALDO_POCZ_WN", "SALDO_POCZ_MA", "SALDO_KON_WN", "SALDO_KON_MA"};
    const QStringList tytuly{"BO WN",          "BO MA",          "Miesięczne WN",         "Miesięczne MA",
                             "Narastające WN", "Narastające MA", "Narastające WN bez BO", "Narastające MA bez BO",
                             "Saldo pocz. WN", "Saldo pocz. MA", "Saldo kon. WN",         "Saldo kon. MA"};
    // Fields and titles are paired by index, so both lists must keep the same length and order:
    // index 6 joins NARAST_WN_BO with "Narastające WN bez BO". A field without a title would read
    // past the end of the second list.
    for (int i = 0; i < pola.size(); ++i)
        kolumny.append({pola[i], tytuly[i], 100});
    grdGrid->setColumns(kolumny);

    // The stretch of the symbol to sum by: applied by Ctrl+F10, dropped by Ctrl+Del.
    auto *pasek = ui::named(new QWidget(this), QStringLiteral("pnlAgregacja"));
    edtStartPoz = ui::named(new QSpinBox(pasek), QStringLiteral("edtStartPoz"));
    edtDlugosc = ui::named(new QSpinBox(pasek), QStringLiteral("edtDlugosc"));
    // The lower limit 0 stands for no stretch. A new spin edit starts at 0, so the window opens
    // without summing.
    for (QSpinBox *e : {edtStartPoz, edtDlugosc})
        e->setRange(0, 60);
    auto *uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(4, 2, 4, 2);
    uklad->addWidget(new QLabel(QStringLiteral(" Sumowanie od znaku na ile znaków "), pasek));
    uklad->addWidget(edtStartPoz);
    uklad->addWidget(new QLabel(QStringLiteral("przez "), pasek));
    uklad->addWidget(edtDlugosc);
    uklad->addWidget(new QLabel(QStringLiteral("znaków."), pasek));
    uklad->addStretch(1);
    // Places the strip right below the radio groups. If pnlRadioGroup is not in this layout,
    // indexOf gives -1 and the strip goes to position 0, the top.
    if (auto *glowny = qobject_cast<QVBoxLayout *>(layout()))
        glowny->insertWidget(glowny->indexOf(pnlRadioGroup) + 1, pasek);
    actAgrOK = ui::namedAction(this, QStringLiteral("actAgrOK"), QStringLiteral("Zastosuj sumowanie agregacji"),
                               QKeySequence(Qt::CTRL | Qt::Key_F10));
    actAgrCancel = ui::namedAction(this, QStringLiteral("actAgrCancel"), QStringLiteral("Anuluj sumowanie agregacji"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actTransakcje = ui::namedAction(this, QStringLiteral("actTransakcje"), QStringLiteral("Transakcje konta"),
                                    QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("Ctrl+T - Transackje konta"));
    actPodgladMies = ui::namedAction(this, QStringLiteral("actPodgladMies"), QStringLiteral("Obroty w miesiącach"),
                                     QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("Ctrl+M - Prezentacja miesięcy"));
    connect(actAgrOK, &QAction::triggered, this, [this] { vPrzebuduj(); });
    connect(actAgrCancel, &QAction::triggered, this, [this] {
        // Both edits are reset before the one rebuild, so the query runs once, with both
        // parameters NULL.
        edtStartPoz->setValue(0);
        edtDlugosc->setValue(0);
        vPrzebuduj();
    });
    connect(actTransakcje, &QAction::triggered, this, [this] { vTransakcje(); });
    connect(actPodgladMies, &QAction::triggered, this, [this] { vPodgladMiesiecy(); });
    PopUp->insertAction(PopUp->actions().value(0), actTransakcje);
    // Index 1 skips the action inserted just before, so the months follow the postings at the head
    // of the menu.
    PopUp->insertAction(PopUp->actions().value(1), actPodgladMies);
    iBilansowe = 1;
    // Must come after the spin edits are created: vUstawParametry reads them without a test for
    // null.
    vUruchom();
}

TfrmPrezentacjaStanow::~TfrmPrezentacjaStanow()
{
    if (frmPrezentacjaStanow == this)
        frmPrezentacjaStanow = nullptr;
}

QString TfrmPrezentacjaStanow::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(:OKRES,:KSIEG,:NAZWA_WYS,:START,:AGR,:TYP_DOK)");
}

void TfrmPrezentacjaStanow::vUstawParametry()
{
    // The base version is left with OKRES, KSIEG and TYP_DOK; the other three placeholders of
    // sWywolanie are set below.
    TfrmZestawienieJV::vUstawParametry();
    queData->paramByName(QStringLiteral("NAZWA_WYS")).clear();
    // The stretch from the spin edits' integers; 0 is none.
    for (const auto &[nazwa, pole] : {std::pair<QString, QSpinBox *>{QStringLiteral("START"), edtStartPoz},
                                      {QStringLiteral("AGR"), edtDlugosc}}) {
        // Each edit is judged on its own: a start of 4 with a length of 0 sends START = 4 and AGR
        // = NULL.
        if (pole->value() > 0)
            queData->paramByName(nazwa).setAsInteger(pole->value());
        else
            queData->paramByName(nazwa).clear();
    }
}

void TfrmPrezentacjaStanow::vPozycjeWydruku(QStringList &linie) const
{
    // Writes the plain numbers, so an unused stretch is printed as 0 and 0, although the query
    // receives NULL for it.
    linie << QString::number(edtStartPoz->value()) << QString::number(edtDlugosc->value());
}

void TfrmPrezentacjaStanow::vOpisyWydruku(QStringList &linie) const
{
    TfrmZestawienieJV::vOpisyWydruku(linie);
    // The line appears only when both values are set. The end is inclusive, hence the -1: from
    // character 4 for 3 characters gives "OD 4 DO 6".
    if (edtStartPoz->value() > 0 && edtDlugosc->value() > 0)
        linie << QStringLiteral("SUMOWANIE NA ZNAKI OD %1 DO %2").arg(edtStartPoz->value()).arg(edtStartPoz->value() + edtDlugosc->value() - 1);
    linie << QStringLiteral("Okres do :") + tabTop->tabText(tabTop->currentIndex());
}

// Tells whether the current row can be opened as one account. A closed or empty list gives false
// silently, while an ID below 1, as in a summed row, also shows a message.
bool TfrmPrezentacjaStanow::bWierszKonta()
{
    if (!queData->active() || queData->isEmpty())
        return false;
    if (queData->fieldByName(QStringLiteral("ID")).asInteger() < 1) {
        ui::error(this, QStringLiteral("Brak uprawnień"),
                  QStringLiteral("Przy sumowaniu agregacji nie można przeglądać obrotów w miesiącach."));
        return false;
    }
    return true;
}

void TfrmPrezentacjaStanow::vTransakcje()
{
    // bWierszKonta is tested last because it can show a message, which should not appear for a
    // hidden window or without dmFinanse.
    if (!isVisible() || !dmFinanse || !bWierszKonta())
        return;
    dmFinanse->vTransakcjeKontaModalne(this, iOkres, queData->fieldByName(QStringLiteral("ID")).asInteger(),
                                       queData->fieldByName(QStringLiteral("KONTO")).asString(),
                                       queData->fieldByName(QStringLiteral("NAZWA")).asString(), sTypDok);
}

void TfrmPrezentacjaStanow::vPodgladMiesiecy()
{
    if (!isVisible() || !dmFinanse || !bWierszKonta())
        return;
    // Here the account's ID comes before the period, the reverse of the call in vTransakcje.
    dmFinanse->vPrezentacjaKontoModalne(this, queData->fieldByName(QStringLiteral("ID")).asInteger(), iOkres,
                                        queData->fieldByName(QStringLiteral("KONTO")).asString(),
                                        queData->fieldByName(QStringLiteral("NAZWA")).asString(), sTypDok);
}
