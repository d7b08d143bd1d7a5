#include "tfrmwyborzestawien.h"
#include "tfrmzestawienia.h"
#include "tfrmzestawieniafaktury.h"
#include "tfrmzestawieniapodatek.h"
#include "tfrmzestawieniavat.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

TfrmWyborZestawien *frmWyborZestawien = nullptr;

TfrmWyborZestawien::TfrmWyborZestawien(QWidget *owner, int iTryb)
    : ui::MdiChild(QStringLiteral("TfrmWyborZestawien"), nullptr), m_iTryb(iTryb)
{
    // Enter opens the chosen statement wherever the cursor stands, on the buttons too.
    ui::keepEnterInWindow(this);
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    if (iTryb == 1)
        m_wlasciciel = owner;
    setCaption(QStringLiteral("Z e s t a w i e n i a  VAT"));
    resize(400, 600);
    setMinimumSize(400, 600);
    auto *uklad = new QVBoxLayout(this);
    // The toolbar over the tree: "Drukuj" opens the chosen statement as Enter does; its
    // "Anuluj" and the help button beside it do nothing (Esc closes, F1 shows the help).
    auto *pasek = new QHBoxLayout;
    auto przycisk = [this, pasek](const char *nazwa, const QString &tekst) {
        auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
        b->setAutoDefault(false);
        // Toolbar buttons are clicked, never focused: the keyboard stays in the tree.
        b->setFocusPolicy(Qt::NoFocus);
        pasek->addWidget(b);
        return b;
    };
    btnDrukuj = przycisk("btnDrukuj", QStringLiteral("&Drukuj"));
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("&Anuluj"));
    pasek->addStretch();
    btnPomoc = przycisk("btnPomoc", QStringLiteral("Pomoc"));
    pasek->addSpacing(8);
    uklad->addLayout(pasek);
    tvZestawienia = ui::named(new QTreeWidget(this), QStringLiteral("tvZestawienia"));
    tvZestawienia->setHeaderHidden(true);
    // Long entries scroll sideways instead of being cut.
    tvZestawienia->setTextElideMode(Qt::ElideNone);
    tvZestawienia->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvZestawienia->header()->setStretchLastSection(false);
    auto *korzen = new QTreeWidgetItem(tvZestawienia, {QStringLiteral("Z e s t a w i e n i a   R E J E S T R U   V A T")});
    korzen->setData(0, Qt::UserRole, 0);
    const struct {
        int nr;
        const char *tekst;
        bool gotowe;
    } pozycje[] = {{1, "( R1 ) ... Zestawienie faktur ", true},
                   {2, "( R2 ) ... Zestawienie PZ-tek ", true},
                   {3, "( R3 ) ... Wydruk R e j e s t r u  V A T   Sprzedaż/Zakup", true},
                   {4, "( R4 ) ... Zestawienie P o d a t k u   należnego/naliczonego", true}};
    for (const auto &p : pozycje) {
        auto *w = new QTreeWidgetItem(korzen, {QString::fromUtf8(p.tekst)});
        w->setData(0, Qt::UserRole, p.nr);
        // Statements this build does not print yet are shown but cannot be chosen.
        if (!p.gotowe)
            w->setFlags(w->flags() & ~Qt::ItemIsEnabled);
    }
    tvZestawienia->expandAll();
    // Wide enough for its longest item, the statement numbers at their ends included.
    tvZestawienia->resizeColumnToContents(0);
    tvZestawienia->setMinimumWidth(tvZestawienia->columnWidth(0) + 2 * tvZestawienia->frameWidth()
                                   + tvZestawienia->verticalScrollBar()->sizeHint().width() + 8);
    tvZestawienia->setCurrentItem(korzen);
    uklad->addWidget(tvZestawienia);
    // A double click opens the statement; Enter comes to the window's own keys (the list's
    // activation as well would open the window and close it again at once).
    connect(tvZestawienia, &QTreeWidget::itemDoubleClicked, this, [this] { vOtworz(); });
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { vOtworz(); });
}

TfrmWyborZestawien::~TfrmWyborZestawien()
{
    if (frmWyborZestawien == this)
        frmWyborZestawien = nullptr;
}

void TfrmWyborZestawien::vOtworz()
{
    QTreeWidgetItem *w = tvZestawienia->currentItem();
    const int nr = w ? w->data(0, Qt::UserRole).toInt() : 0;
    if (nr <= 0 || !(w->flags() & Qt::ItemIsEnabled))
        return;
    // Any statement window open is closed first; choosing the open one closes it only.
    const bool bBylOtwarty = (nr == 1 && frmZestawieniaFaktury) || (nr == 2 && frmZestawienia) || (nr == 3 && frmZestawieniaVat)
                             || (nr == 4 && frmZestawieniaPodatek);
    for (ui::MdiChild *okno : {static_cast<ui::MdiChild *>(frmZestawieniaFaktury), static_cast<ui::MdiChild *>(frmZestawienia),
                               static_cast<ui::MdiChild *>(frmZestawieniaVat), static_cast<ui::MdiChild *>(frmZestawieniaPodatek)}) {
        if (okno) {
            okno->close();
            okno->deleteLater();
        }
    }
    if (bBylOtwarty)
        return;
    ui::MdiChild *nowe = nullptr;
    if (nr == 1)
        nowe = frmZestawieniaFaktury = new TfrmZestawieniaFaktury(this, m_iTryb);
    else if (nr == 2)
        nowe = frmZestawienia = new TfrmZestawienia(this, m_iTryb);
    else if (nr == 3)
        nowe = frmZestawieniaVat = new TfrmZestawieniaVat(this, m_iTryb);
    else if (nr == 4)
        nowe = frmZestawieniaPodatek = new TfrmZestawieniaPodatek(this, m_iTryb);
    if (!nowe)
        return;
    if (m_iTryb == 1)
        setEnabled(false);
    nowe->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    if (dmMain)
        oknaMain()->vAddWindowTab(nowe);
}

void TfrmWyborZestawien::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        vOtworz();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmWyborZestawien::closing()
{
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
