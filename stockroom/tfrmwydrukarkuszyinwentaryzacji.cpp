/*
 * Prints the stock-taking sheets of the owner's inventory and, while bTworzenie is set, first
 * writes that inventory's positions. Both buttons lead to vDrukuj, told apart by whether the
 * proper or the spare sheets are wanted. The first successful writing clears bTworzenie, so later
 * prints from the same window only read. The inventory's ID and the order of the printed rows come
 * from the owner, so nothing is printed once it is gone.
 */
#include "tfrmwydrukarkuszyinwentaryzacji.h"

#include "tfrminwentaryzacjapozycje.h"
#include "inwentaryzacja.h"
#include "oknainwentaryzacji.h"
#include "tdmm.h"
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

TfrmWydrukArkuszyInwentaryzacji::TfrmWydrukArkuszyInwentaryzacji(TfrmInwentaryzacjaPozycje *owner, bool bTworz)
    : OknoInwentaryzacji(QStringLiteral("TfrmWydrukArkuszyInwentaryzacji"), QSize(490, 250), QPoint(250, 200)),
      bTworzenie(bTworz), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Wydruk Arkuszy Inwentaryzacji"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    lblTryb = ui::named(new QLabel(bTworzenie ? QStringLiteral("Tworzenie Arkuszy Spisu z Natury ") : QStringLiteral("Wydruk ASN "), this),
                        QStringLiteral("lblTryb"));
    auto *grpUklad = ui::named(new QGroupBox(QStringLiteral("Układ asortymentów w spisie"), this), QStringLiteral("rgUklad"));
    rbIndeks = ui::named(new QRadioButton(QStringLiteral("Wydruk w układzie :   KM, Symbol-indeksu"), grpUklad), QStringLiteral("rbIndeks"));
    rbNazwa = ui::named(new QRadioButton(QStringLiteral("Wydruk w układzie :   KM, Nazwa-indeksu"), grpUklad), QStringLiteral("rbNazwa"));
    rbIndeks->setChecked(true);
    auto *u1 = new QVBoxLayout(grpUklad);
    u1->addWidget(rbIndeks);
    u1->addWidget(rbNazwa);
    auto *grpZerowe = ui::named(new QGroupBox(QStringLiteral("Czy na ASN wykazać asortymenty ze stanem zerowym"), this),
                                QStringLiteral("rgZerowe"));
    rbZeroweNie = ui::named(new QRadioButton(QStringLiteral("Nie"), grpZerowe), QStringLiteral("rbZeroweNie"));
    rbZeroweTak = ui::named(new QRadioButton(QStringLiteral("Tak"), grpZerowe), QStringLiteral("rbZeroweTak"));
    rbZeroweNie->setChecked(true);
    auto *u2 = new QHBoxLayout(grpZerowe);
    u2->addWidget(rbZeroweNie);
    u2->addWidget(rbZeroweTak);
    // The layout and the zero-stock choice are used only when the positions are written. For an
    // inventory opened just for printing the boxes stay visible but locked.
    grpUklad->setEnabled(bTworzenie);
    grpZerowe->setEnabled(bTworzenie);
    auto *btnWydruk1 = ui::named(new QPushButton(QStringLiteral("Wydruk Arkuszy Spisu"), this), QStringLiteral("btnWydruk1"));
    auto *btnZapasowe = ui::named(new QPushButton(QStringLiteral("Wydruk Arkuszy zapasowych"), this), QStringLiteral("btnZapasowe"));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    connect(btnWydruk1, &QPushButton::clicked, this, [this] { vDrukuj(true); });
    connect(btnZapasowe, &QPushButton::clicked, this, [this] { vDrukuj(false); });
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnWydruk1);
    dol->addWidget(btnZapasowe);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(lblTryb);
    uklad->addWidget(grpUklad);
    uklad->addWidget(grpZerowe);
    uklad->addLayout(dol);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

void TfrmWydrukArkuszyInwentaryzacji::vDrukuj(bool bWlasciwe)
{
    if (!dmMain || !m_owner)
        return;
    // Spare sheets have to wait for a proper print, which writes the positions. The refusal comes
    // before the rights check and the writing, so it changes nothing.
    if (bTworzenie && !bWlasciwe) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Najpierw wydrukuj właściwe arkusze ASN "));
        return;
    }
    if (bTworzenie) {
        // The first print writes the inventory's positions: the inventories' right to add.
        if (!DMM || !DMM->bPrawo(this, kKlasa, 1))
            return;
        // The only place where the radio buttons are read. A layout other than rbNazwa counts as
        // KMIndeks, and without rbZeroweTak the zero-stock argument is false.
        const QString s = magazyn::sUtworzPozycjeASN(sesjaMain()->dbGlowna, sesjaMain()->PobierzUzytkownik(), m_owner->iIdInwentaryzacji,
                                                     rbNazwa->isChecked() ? magazyn::UkladASN::KMNazwa : magazyn::UkladASN::KMIndeks,
                                                     rbZeroweTak->isChecked());
        // Any text returned means failure: the window closes with bTworzenie still set, the
        // owner's list is not reloaded and nothing is printed.
        if (!s.isEmpty()) {
            ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
            close();
            return;
        }
        // The owner reloads its list so that it shows the new positions. After that this window
        // takes the state it would have had if opened with bTworz false: flag, label and locked
        // boxes.
        m_owner->vPokazPozycje();
        bTworzenie = false;
        lblTryb->setText(QStringLiteral("Wydruk ASN "));
        for (QGroupBox *g : findChildren<QGroupBox *>())
            g->setEnabled(false);
    }
    // First and later prints meet here. The rows are read from the database in the owner's
    // sPorzadek(), not by the radio buttons, and bWlasciwe decides only which kind of sheets is
    // made of them.
    wydrukinwentaryzacji::Naglowek n;
    std::vector<wydrukinwentaryzacji::Wiersz> w;
    wydrukinwentaryzacji::bCzytaj(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, m_owner->iIdInwentaryzacji, m_owner->sPorzadek(), false, n, w);
    wydrukinwentaryzacji::vPodglad(this, wydrukinwentaryzacji::arkusze(n, w, bWlasciwe));
}

void TfrmWydrukArkuszyInwentaryzacji::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Called last and on every closing, printed or not; the callback gets no result, so its owner
    // has to look up for itself what changed.
    if (poZamknieciu)
        poZamknieciu();
}
