/*
 * Puts a list of text lines into a plain-text editor and lets the user save or print them.
 * Buttons, shortcuts and the pop-up menu lead to the same actions, which work on the editor's
 * current text, so changes typed into it are saved and printed too. Saving runs from the choice of
 * a file through the encoding to the write, and a successful write makes that file the target of
 * later saves. Closing gives a modal window's owner back enabled and clears the global pointer.
 */
#include "tfrmraport.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <sys/codepage.h>
#include <sys/files.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QColor>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

// The constructors do not set this pointer; closing() and the destructor clear it.
TfrmRaport *frmRaport = nullptr;

namespace {

// Positions in two separate picture lists: the kObraz values index the button pictures, the kPop
// values the menu pictures, which is why saving is 30 in one and 8 in the other.
const int kObrazAnuluj = 0;  // D_ANULUJ
const int kObrazWydruk = 11; // D_WYDRUK
const int kObrazZapisz = 30; // D_ZAPISZ_PLIK
const int kPopDrukuj = 3;
const int kPopZapisz = 8;

} // namespace

TfrmRaport::TfrmRaport(QWidget *owner) : ui::MdiChild(QStringLiteral("TfrmRaport"))
{
    m_wlasciciel = owner;
    const QDate dzis = QDate::currentDate();
    // Year, day, month: the order this title has always had.
    vUtworz(QString(), QStringLiteral("Nieznany raport ") + dzis.toString(QStringLiteral("yyyy-dd-MM")), nullptr, true);
}

TfrmRaport::TfrmRaport(QWidget *owner, const QString &sOpis, const QString &sTytul, const QStringList *linie,
                       bool bModalne)
    : ui::MdiChild(QStringLiteral("TfrmRaport"))
{
    m_wlasciciel = owner;
    vUtworz(sOpis, sTytul, linie, bModalne);
}

TfrmRaport::~TfrmRaport()
{
    // The comparison keeps the pointer intact when it already names another report window.
    if (frmRaport == this)
        frmRaport = nullptr;
}

// Common part of both constructors. The lines are copied into the editor, so the caller's list is
// needed only during the call; null leaves the editor empty.
void TfrmRaport::vUtworz(const QString &sOpis, const QString &sTytul, const QStringList *linie, bool bModalne)
{
    m_opis = sOpis;
    m_tytul = sTytul;
    m_modalne = bModalne;
    setCaption(sTytul);
    // A child widget does not paint its palette's window colour unless this is on, so the grey set
    // below depends on it.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(226, 226, 226));
    setPalette(p);

    rtRaport = ui::named(new QPlainTextEdit(this), QStringLiteral("rtRaport"));
    QFont czcionka;
    czcionka.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    czcionka.setPixelSize(13);
    rtRaport->setFont(czcionka);
    rtRaport->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pr = rtRaport->palette();
    pr.setColor(QPalette::Base, Qt::white);
    rtRaport->setPalette(pr);
    if (linie)
        for (const QString &l : *linie)
            rtRaport->appendPlainText(l);
    // Brings the first line into view after the appending.
    rtRaport->moveCursor(QTextCursor::Start);

    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj - zamknij"),
                                QKeySequence(Qt::Key_Escape), QStringLiteral("Esc - anuluj i zamknij okno"));
    actSave = ui::namedAction(this, QStringLiteral("actSave"), QStringLiteral("Zapisz "), QKeySequence(Qt::CTRL | Qt::Key_S),
                              QStringLiteral("Ctrl+S - zapisz raport"));
    actSaveAs = ui::namedAction(this, QStringLiteral("actSaveAs"), QStringLiteral("Zapisz jako..."),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral("Ctrl+Shift+S - zapisz jako"));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                QStringLiteral("Ctrl+P - drukuj"));
    connect(actAnuluj, &QAction::triggered, this, &TfrmRaport::actAnulujExecute);
    connect(actSave, &QAction::triggered, this, &TfrmRaport::actSaveExecute);
    connect(actSaveAs, &QAction::triggered, this, &TfrmRaport::actSaveAsExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmRaport::actDrukujExecute);

    // Without dmMain there is no session to ask, so both lists are null and the two menu entries
    // below get no icon.
    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    ui::ImageList *popUp = dmMain ? sesjaMain()->PobierzPopUp() : nullptr;
    btnSave = ui::pictureButton(QStringLiteral("btnSave"), actSave, przyciski, kObrazZapisz);
    btnDrukuj = ui::pictureButton(QStringLiteral("btnDrukuj"), actDrukuj, przyciski, kObrazWydruk);
    btnAnuluj = ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, przyciski, kObrazAnuluj);

    popPop = new QMenu(this);
    popPop->setObjectName(QStringLiteral("popPop"));
    popPop->addAction(actAnuluj);
    // A menu-only entry that forwards to actDrukuj, as the one for saving does to actSave. The
    // menu icons set below therefore stay off the actions shared with the buttons.
    QAction *drukuj = popPop->addAction(QStringLiteral("Drukuj"));
    connect(drukuj, &QAction::triggered, actDrukuj, &QAction::trigger);
    popPop->addSeparator();
    QAction *zapisz = popPop->addAction(QStringLiteral("Zapisz "));
    connect(zapisz, &QAction::triggered, actSave, &QAction::trigger);
    popPop->addAction(actSaveAs);
    if (popUp) {
        drukuj->setIcon(popUp->icon(kPopDrukuj));
        zapisz->setIcon(popUp->icon(kPopZapisz));
    }
    rtRaport->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, so it is the viewport, not the editor's
    // frame, that maps it to the screen.
    connect(rtRaport, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popPop->popup(rtRaport->viewport()->mapToGlobal(pos)); });

    dlgSave = new QFileDialog(this, QStringLiteral("Zapisz raport"));
    dlgSave->setObjectName(QStringLiteral("dlgSave"));
    dlgSave->setAcceptMode(QFileDialog::AcceptSave);
    dlgSave->setNameFilters({QStringLiteral("Pliki tekstowe(*.txt)"), QStringLiteral("Wszystkie pliki (*.*)")});
    // Added only to a name typed without an extension: "raport" becomes "raport.txt", while
    // "raport.log" stays as it is.
    dlgSave->setDefaultSuffix(QStringLiteral("txt"));
    dlgSave->setOption(QFileDialog::DontUseNativeDialog);

    QHBoxLayout *pasek = ui::keyedButtonRow({{btnSave, "Ctrl+S"}, {btnDrukuj, "Ctrl+P"}, {btnAnuluj, "Esc"}});
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(rtRaport, 1);
    uklad->addLayout(pasek);
    resize(640, 480);
}

// An empty result means that the user gave up; both callers then leave the file, the caption and
// the remembered path alone.
QString TfrmRaport::sWybierzPlik()
{
    if (dlgSave->exec() != QDialog::Accepted || dlgSave->selectedFiles().isEmpty())
        return {};
    return dlgSave->selectedFiles().constFirst();
}

bool TfrmRaport::bZapisz(const QString &sPlik, QString *blad)
{
    QByteArray dane;
    const QTextDocument *dok = rtRaport->document();
    // Even an empty document holds one block, which would be written as a lone CR LF; the test
    // makes it a file of zero bytes. Otherwise the last line is terminated as well: "a" and "b"
    // give six bytes.
    if (!dok->isEmpty())
        for (QTextBlock b = dok->begin(); b.isValid(); b = b.next())
            dane += sys::toCp1250(b.text()) + "\r\n";
    return sys::writeFileAtomically(sPlik, dane, blad);
}

// The caption and the remembered file change only once the file is written.
void TfrmRaport::vZapiszDo(const QString &sPlik)
{
    QString blad;
    if (!bZapisz(sPlik, &blad)) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie udało się zapisać raportu do pliku ") + sPlik +
                                                    QStringLiteral(".\n\n") + blad);
        return;
    }
    m_plik = sPlik;
    // Built from m_tytul, not from the present caption, so repeated saves do not pile up brackets:
    // the title "Kontrola" saved to "a.txt" gives "Kontrola[a.txt]".
    setCaption(m_tytul + QLatin1Char('[') + m_plik + QLatin1Char(']'));
}

void TfrmRaport::actSaveExecute()
{
    // Asks for a file until one save has succeeded; after that it overwrites the same file without
    // asking.
    const QString plik = m_plik.isEmpty() ? sWybierzPlik() : m_plik;
    if (!plik.isEmpty())
        vZapiszDo(plik);
}

void TfrmRaport::actSaveAsExecute()
{
    const QString plik = sWybierzPlik();
    if (!plik.isEmpty())
        vZapiszDo(plik);
}

void TfrmRaport::actDrukujExecute()
{
    // The printer lives for this one call, so the choices made in the dialog are not kept for the
    // next printout.
    QPrinter drukarka;
    drukarka.setDocName(objectName());
    QPrintDialog okno(&drukarka, this);
    if (okno.exec() == QDialog::Accepted)
        rtRaport->print(&drukarka);
}

void TfrmRaport::actAnulujExecute()
{
    close();
}

void TfrmRaport::closing()
{
    // The owner is held by a plain pointer, so it must outlive a modal report window.
    if (m_modalne && m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    // Only a window placed in the main window's MDI area has a tab to remove.
    if (dmMain && isMdiChild())
        oknaMain()->vRemoveWindowTab(this);
    if (frmRaport == this)
        frmRaport = nullptr;
}
