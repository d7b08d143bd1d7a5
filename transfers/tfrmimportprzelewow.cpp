/*
 * Shows a payroll transfer file and turns its lines into transfer orders. The first show event
 * reads the file into m_wiersze; the Import button then checks the lines one by one, collects the
 * good ones, asks about those imported before and saves the rest with a single call. Nothing is
 * written until that call, so cancelling or failing earlier leaves no orders behind. Whichever way
 * the window closes, closing() enables the order list again.
 */
#include "tfrmimportprzelewow.h"

#include "importprzelewow.h"

#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportPrzelewow *frmImportPrzelewow = nullptr;

// Remembers the list so that closing() can enable it again; disabling it is left to whoever opens
// this window.
TfrmImportPrzelewow::TfrmImportPrzelewow(ui::MdiChild *lista, const QString &sPlik)
    : ui::MdiChild(QStringLiteral("TfrmImportPrzelewow"), lista), m_lista(lista), m_sPlik(sPlik)
{
    setObjectName(QStringLiteral("frmImportPrzelewow"));
    setOwnerForm(lista);
    setCaption(QStringLiteral("Import przelewów z systemu ") + importprzelewow::sSystemPlacowy());
    resize(520, 200);
    frmImportPrzelewow = this;
    auto *uklad = new QVBoxLayout(this);
    pnlZbioru = ui::named(new QLabel(this), QStringLiteral("pnlZbioru"));
    pnlZbioru->setFrameShape(QFrame::StyledPanel);
    pnlZbioru->setWordWrap(true);
    pnlImportu = ui::named(new QLabel(this), QStringLiteral("pnlImportu"));
    pnlImportu->setFrameShape(QFrame::StyledPanel);
    ProgressBar1 = ui::named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes Qt show a busy bar; vImportuj sets the real range once the checking
    // starts.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    uklad->addWidget(pnlZbioru);
    uklad->addWidget(pnlImportu);
    uklad->addWidget(ProgressBar1);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    btnWybierz = ui::named(new QPushButton(QStringLiteral("Import"), this), QStringLiteral("btnWybierz"));
    btnWybierz->setToolTip(QStringLiteral("Rozpocznik Import"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setToolTip(QStringLiteral("Anuluj i zamknij okno"));
    for (QPushButton *b : {btnWybierz, btnAnuluj}) {
        b->setAutoDefault(false);
        dol->addWidget(b);
    }
    uklad->addLayout(dol);
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnWybierz, "D_OK"}});
    connect(btnWybierz, &QPushButton::clicked, this, &TfrmImportPrzelewow::vImportuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc closes the window only while the focus is in it or in one of its children.
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmImportPrzelewow::~TfrmImportPrzelewow()
{
    // Compared first, so destroying an older window does not clear the pointer to a newer one.
    if (frmImportPrzelewow == this)
        frmImportPrzelewow = nullptr;
}

void TfrmImportPrzelewow::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bWczytany)
        vWczytajPlik();
}

void TfrmImportPrzelewow::vWczytajPlik()
{
    if (m_bWczytany)
        return;
    // Set before the reading, so neither a failed read nor a show event arriving while the error
    // box is open starts a second one.
    m_bWczytany = true;
    pnlZbioru->setText(m_sPlik);
    QString blad;
    m_bCzytelny = importprzelewow::bWczytajPlik(m_sPlik, &m_wiersze, &blad);
    pnlImportu->setText(QStringLiteral(" Liczba przelewów do zaimportowania: ") + QString::number(m_wiersze.size()));
    // An unreadable file leaves Import disabled; the window can then only be closed.
    btnWybierz->setEnabled(m_bCzytelny);
    btnWybierz->setFocus();
    if (!m_bCzytelny)
        ui::MessageBox::show(this, windowTitle(), blad + QStringLiteral("\n\nNie zaimportowano żadnego przelewu."),
                             ui::MessageBox::Icon::Error);
}

// Checks first, asks next and saves last. A faulty line is reported and counted but does not stop
// the others.
void TfrmImportPrzelewow::vImportuj()
{
    // The message boxes and processEvents below run the event loop, so the disabled button also
    // serves as the mark that an import is already under way.
    if (!m_bCzytelny || !btnWybierz->isEnabled())
        return;
    btnWybierz->setEnabled(false);
    iZaimportowanych = iBlednych = 0;
    QList<importprzelewow::Linia> dobre;
    try {
        const importprzelewow::Kartoteka kartoteka;
        // The bar follows the index, so five lines give 0 to 4 and it is full at the last one.
        ProgressBar1->setRange(0, int(m_wiersze.size()) - 1);
        for (int i = 0; i < m_wiersze.size(); ++i) {
            ProgressBar1->setValue(i);
            // Lets the bar repaint while clicks and keys wait, so the window cannot be closed in
            // the middle of the loop.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const importprzelewow::WynikLinii w = importprzelewow::sprawdzLinie(m_wiersze[i], i + 1, kartoteka);
            if (w.bDobra) {
                dobre << w.linia;
                continue;
            }
            ++iBlednych;
            // A missing card-file entry gets its own warning before the general message about the
            // faulty line.
            if (!w.sBrakKartoteki.isEmpty())
                ui::MessageBox::show(this, windowTitle(), w.sBrakKartoteki, ui::MessageBox::Icon::Warning);
            ui::MessageBox::show(this, windowTitle(),
                                 QStringLiteral("Błędna struktura pliku  lub błędne dane \nNie dopisano przelewu\n\n") + m_wiersze[i]
                                     + QStringLiteral("\n\nWiersz %1: %2").arg(i + 1).arg(w.sPowod),
                                 ui::MessageBox::Icon::Error);
        }
        // A retry after mending the faulty lines would create the good ones again.
        const QList<bool> byly = importprzelewow::juzZaimportowane(dobre);
        // byly runs parallel to dobre, one flag per good line. With 10 good lines of which 4 are
        // known, Yes saves 6, No saves all 10 and Cancel saves none.
        const int iByly = int(std::count(byly.begin(), byly.end(), true));
        if (iByly > 0) {
            const ui::MessageBox::Button b = ui::MessageBox::show(
                this, windowTitle(),
                QStringLiteral("%1 z %2 poprawnych przelewów tego pliku zaimportowano już wcześniej (są na liście przelewów "
                               "jako przelewy z importu o tym samym kontrahencie, koncie, dacie, kwocie i treści).\n\n"
                               "Tak – pomiń je i zaimportuj tylko pozostałe\nNie – zaimportuj je ponownie\n"
                               "Anuluj – nie importuj niczego")
                    .arg(iByly)
                    .arg(dobre.size()),
                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel, ui::MessageBox::Button::Yes);
            if (b == ui::MessageBox::Button::Cancel) {
                close();
                return;
            }
            if (b == ui::MessageBox::Button::Yes) {
                QList<importprzelewow::Linia> nowe;
                for (int i = 0; i < dobre.size(); ++i)
                    if (!byly[i])
                        nowe << dobre[i];
                dobre = nowe;
            }
        }
    } catch (const std::exception &e) {
        // The text can promise that nothing was saved because the only write, bZapisz, comes after
        // this block.
        ui::MessageBox::show(this, windowTitle(),
                             QStringLiteral("Nie zaimportowano przelewów – nic nie zostało zapisane.\n") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        close();
        return;
    }
    QString blad;
    // With no good lines left the save is skipped, yet the summary still appears. If the save
    // fails, iZaimportowanych stays 0.
    if (!dobre.isEmpty() && !importprzelewow::bZapisz(dobre, &blad)) {
        ui::MessageBox::show(this, windowTitle(), blad, ui::MessageBox::Icon::Error);
        close();
        return;
    }
    // Lines left out as known are in neither count: 10 lines with 2 faulty and 3 skipped give 5
    // and 2.
    iZaimportowanych = int(dobre.size());
    ui::MessageBox::show(this, windowTitle(),
                         QStringLiteral("Przegrano przelewów : ") + QString::number(iZaimportowanych)
                             + QStringLiteral("\n\nBłednych przelewów : ") + QString::number(iBlednych),
                         ui::MessageBox::Icon::Information);
    close();
}

void TfrmImportPrzelewow::closing()
{
    // The pointer is a QPointer, so it is null if the list was destroyed first.
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmImportPrzelewow == this)
        frmImportPrzelewow = nullptr;
}
