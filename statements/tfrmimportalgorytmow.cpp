/*
 * Asks for a folder and starts the import of algorithms into the set that the owning algorithms
 * window has chosen. The import itself is done by the data module, which gets the folder, the
 * owner's iIdTypu and the answer about positions. A negative result keeps the window open for
 * another try; any other result closes it, and closing re-enables the owner and has it refresh
 * through FormActivate.
 */
#include "tfrmimportalgorytmow.h"

#include "tdmz.h"
#include "tfrmalgorytm.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/query.h>
#include <ui/actions.h>
#include <ui/filedialog.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the open window. It is cleared in closing and again in the destructor, each time only
// if it still points to the window that is going away, so a newer one is not lost.
TfrmImportAlgorytmow *frmImportAlgorytmow = nullptr;

TfrmImportAlgorytmow::TfrmImportAlgorytmow(TfrmAlgorytm *owner)
    : ui::MdiChild(QStringLiteral("TfrmImportAlgorytmow")), m_owner(owner)
{
    frmImportAlgorytmow = this;
    setOwnerForm(owner);
    setCaption(QStringLiteral("Import Algorytmów"));
    // Without an owner the name is empty, and btnWybierzClick then does nothing, since there is no
    // set to import into.
    pnlZestaw = ui::named(new QLabel(owner ? owner->sNazwaZestawu() : QString(), this), QStringLiteral("pnlZestaw"));
    QFont gruba = pnlZestaw->font();
    gruba.setBold(true);
    pnlZestaw->setFont(gruba);
    edtFolderAlgorytmu = ui::named(new QLineEdit(this), QStringLiteral("edtFolderAlgorytmu"));
    actKatalog = ui::namedAction(this, QStringLiteral("actKatalog"), QStringLiteral("..."));
    actKatalog->setIconText(QStringLiteral("...")); // a button takes the icon text, which drops the dots
    BBKatalogImportu = ui::named(new QToolButton(this), QStringLiteral("BBKatalogImportu"));
    BBKatalogImportu->setDefaultAction(actKatalog);
    rgPozycje = ui::named(new ui::RadioGroup(QStringLiteral("Przenosić oznaczenia pozycji"),
                                             {QStringLiteral("Tak"), QStringLiteral("Nie")}, 0, this),
                          QStringLiteral("rgPozycje"));
    rgPozycje->setItemIndex(0);
    pnlCzekaj = ui::named(new QLabel(QStringLiteral("Proszę czekać trwa import"), this), QStringLiteral("pnlCzekaj"));
    pnlCzekaj->setStyleSheet(QStringLiteral("color: red"));
    pnlCzekaj->hide();
    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Importuj"), {},
                                 QStringLiteral("Importuj algorytmy"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    btnWybierz = ui::named(new QToolButton(this), QStringLiteral("btnWybierz"));
    btnWybierz->setDefaultAction(actWybierz);
    btnAnuluj = ui::named(new QToolButton(this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setDefaultAction(actAnuluj);
    connect(actKatalog, &QAction::triggered, this, [this] { BBKatalogImportuClick(); });
    connect(actWybierz, &QAction::triggered, this, [this] { btnWybierzClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    auto *pasek = new QHBoxLayout;
    pasek->addWidget(btnWybierz);
    pasek->addWidget(btnAnuluj);
    pasek->addStretch(1);
    auto *folder = new QHBoxLayout;
    folder->addWidget(edtFolderAlgorytmu, 1);
    folder->addWidget(BBKatalogImportu);
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Import algorytmów  do zestawu :"), pnlZestaw);
    formularz->addRow(QStringLiteral("z folderu :"), folder);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addLayout(formularz);
    uklad->addWidget(rgPozycje);
    uklad->addWidget(pnlCzekaj);
    uklad->addStretch(1);
    resize(520, 230);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmImportAlgorytmow::~TfrmImportAlgorytmow()
{
    if (frmImportAlgorytmow == this)
        frmImportAlgorytmow = nullptr;
}

// Starts from the folder already typed, or from the desktop when there is none. An empty answer
// leaves the edit as it was.
void TfrmImportAlgorytmow::BBKatalogImportuClick()
{
    const QString start = edtFolderAlgorytmu->text().isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                              : edtFolderAlgorytmu->text();
    const QString s = ui::chooseFolder(this, QStringLiteral("Wybierz katalog importu Algorytmów:"), start);
    if (!s.isEmpty())
        edtFolderAlgorytmu->setText(s);
}

void TfrmImportAlgorytmow::btnWybierzClick()
{
    if (!m_owner)
        return;
    // Both queries are closed before the import, so neither stays on rows read before it.
    DMZ->queAlgSklad->close();
    DMZ->queAlg->close();
    pnlCzekaj->show();
    // Painted at once, because the import holds the event loop and the notice would otherwise not
    // appear until it ended.
    pnlCzekaj->repaint();
    // Blanks around the typed folder are dropped. Item 0 of the radio group is "Tak", so the
    // positions are taken over unless the user chooses "Nie".
    const int n = DMZ->vImportujAlgorytmy(edtFolderAlgorytmu->text().trimmed(), m_owner->iIdTypu, rgPozycje->itemIndex() == 0);
    pnlCzekaj->hide();
    QApplication::beep();
    if (n < 0) {
        // Nothing was imported; the folder can be corrected.
        m_owner->vWczytajAlgorytmy();
        return;
    }
    // A count of 0 also ends here: only a negative result is treated as a fault.
    close();
}

void TfrmImportAlgorytmow::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (m_owner) {
        m_owner->setEnabled(true);
        // Called directly, so the owner reads its data again with the import in it without waiting
        // to be activated.
        m_owner->FormActivate();
    }
    if (frmImportAlgorytmow == this)
        frmImportAlgorytmow = nullptr;
}
