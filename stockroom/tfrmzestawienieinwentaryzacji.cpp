/*
 * Shows a small dialog with three kinds of inventory printout and opens the preview of the chosen
 * one. The constructor builds the controls and ties two actions to vDrukuj and close. Printing
 * keeps no data in the window: each call reads the header and rows again for the owner's
 * inventory, in the owner's order, and passes them on with the kind. The window joins the main
 * window's tab list on creation and leaves it on closing.
 */
#include "tfrmzestawienieinwentaryzacji.h"

#include "tfrminwentaryzacjapozycje.h"
#include "wydrukinwentaryzacji.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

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

TfrmZestawienieInwentaryzacji::TfrmZestawienieInwentaryzacji(TfrmInwentaryzacjaPozycje *owner)
    : OknoInwentaryzacji(QStringLiteral("TfrmZestawienieInwentaryzacji"), QSize(370, 250), QPoint(300, 100)), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Wydruki - Inwentaryzacji"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    auto *grp = ui::named(new QGroupBox(QStringLiteral("Wybierz rodzaj zestawienia"), this), QStringLiteral("rgRodzaj"));
    rbRoznice = ui::named(new QRadioButton(QStringLiteral("Wydruk różnic z inwentaryzacji"), grp), QStringLiteral("rbRoznice"));
    rbCalosc = ui::named(new QRadioButton(QStringLiteral("Wydruk całej inwentaryzacji"), grp), QStringLiteral("rbCalosc"));
    rbPodsumowanie = ui::named(new QRadioButton(QStringLiteral("Wydruk podsumowania inwentaryzacji"), grp), QStringLiteral("rbPodsumowanie"));
    // The full printout is preselected, so one button of the group is checked from the start.
    rbCalosc->setChecked(true);
    auto *u = new QVBoxLayout(grp);
    u->addWidget(rbRoznice);
    u->addWidget(rbCalosc);
    u->addWidget(rbPodsumowanie);
    QAction *drukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(drukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnDrukuj = przycisk(this, QStringLiteral("btnDrukuj"), QStringLiteral("Drukuj (Ctrl+P)"), drukuj);
    btnDrukuj->setToolTip(QStringLiteral("Wydruk rodzajami dokumentów"));
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    auto *naglowek = new QLabel(QStringLiteral("Zestawiwnia - Inwentaryzacji"), this);
    naglowek->setAlignment(Qt::AlignCenter);
    uklad->addWidget(naglowek);
    uklad->addWidget(grp);
    uklad->addLayout(dol);
    // The window opens on the kind chosen, so that the arrows move from it and Space keeps it.
    rbCalosc->setFocus(Qt::OtherFocusReason);
    // Without dmMain there is no main window to register with; closing() makes the same test
    // before it removes the tab.
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

void TfrmZestawienieInwentaryzacji::vDrukuj()
{
    // m_owner is a QPointer and turns null once the positions window is destroyed, so a late
    // Ctrl+P does nothing instead of reading a dead object.
    if (!dmMain || !m_owner)
        return;
    wydrukinwentaryzacji::Naglowek n;
    std::vector<wydrukinwentaryzacji::Wiersz> w;
    // Every position, the hidden ones of stock found on no sheet too.
    wydrukinwentaryzacji::bCzytaj(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, m_owner->iIdInwentaryzacji, m_owner->sPorzadek(), true, n, w);
    // Only two buttons are tested; Calosc is what remains when neither is checked.
    const auto rodzaj = rbRoznice->isChecked()        ? wydrukinwentaryzacji::Rodzaj::Roznice
                        : rbPodsumowanie->isChecked() ? wydrukinwentaryzacji::Rodzaj::Podsumowanie
                                                      : wydrukinwentaryzacji::Rodzaj::Calosc;
    wydrukinwentaryzacji::vPodglad(this, wydrukinwentaryzacji::zestawienie(n, w, rodzaj));
}

void TfrmZestawienieInwentaryzacji::closing()
{
    // Undoes the registration made in the constructor.
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // The callback is optional, and calling an empty std::function would throw. It runs last, when
    // the tab is already gone.
    if (poZamknieciu)
        poZamknieciu();
}
