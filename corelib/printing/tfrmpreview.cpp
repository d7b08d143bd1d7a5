/*
 * Shows a report in a window of its own, laying it out in slices while the user can already page
 * through it, and prints, saves and exports it. A caller hands the report to vUstawRaport and then
 * calls vPokazRaport, which starts the layout and waits in a local event loop until closeEvent
 * ends it. The layout fills m_strony, the store the preview widget displays, and a non-null
 * m_engine means that it is still unfinished. Work that needs all pages first calls vDokonczUklad.
 * Printing and exports run the kept report again into a fresh store, while saving and opening a
 * stored printout work on m_strony itself.
 */
#include "tfrmpreview.h"

#include <report/engine.h>
#include <report/previewwidget.h>
#include <report/report.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QFrame>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

// The destructor sets this back to null if it points to the window being destroyed, so it does not
// outlive that window.
TfrmPreview *frmPreview = nullptr;

namespace {

// A larger value means fewer repaints during the layout but longer stretches in which the window
// does not react.
constexpr int kKrokUkladu = 300; // master rows laid out between two looks at the event loop

QString sFiltr(report::ExportFormat f)
{
    switch (f) {
    case report::ExportFormat::Pdf: return QStringLiteral("Dokument PDF (*.PDF *.pdf)");
    case report::ExportFormat::Text: return QStringLiteral("Plik tekstowy (*.TXT *.txt)");
    case report::ExportFormat::Csv: return QStringLiteral("Plik CSV (*.CSV *.csv)");
    case report::ExportFormat::Svg: return QStringLiteral("Rysunek SVG (*.SVG *.svg)");
    case report::ExportFormat::Html: return QStringLiteral("Strona HTML (*.HTML *.html *.HTM *.htm)");
    }
    return {};
}

// Compared with the result of sRozszerzenie, so it has to be in capitals and without the point.
const QString kRozszerzenieWydruku = QStringLiteral("KRP");

// The tool bar's layout: its buttons side by side in rows as wide as the bar, each row as
// high as its highest item with the others centred in it; a separator that would open a row
// is left out.
class UkladWierszami : public QLayout {
public:
    explicit UkladWierszami(QWidget *parent) : QLayout(parent)
    {
        setContentsMargins(2, 2, 2, 2);
        setSpacing(0);
    }
    ~UkladWierszami() override
    {
        // QLayout leaves its items to the derived class. Deleting an item does not delete its
        // widget, which belongs to the tool bar.
        while (QLayoutItem *i = takeAt(0))
            delete i;
    }
    // QLayout::addWidget wraps the widget in an item and ends up here; from then on the layout
    // owns the item.
    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // QLayout walks the items until it gets null, so an index past the end must give null and not
    // fail; value() does that.
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The same code that places the items runs here without moving them, so the height asked for
    // and the height used agree.
    int heightForWidth(int width) const override { return uloz(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        uloz(r, true);
    }
    // One row of everything; the window may be narrower, the rows then wrap.
    QSize sizeHint() const override
    {
        // Widths add up and the highest item counts: items of 100x40 and 60x32 give 160x40, and
        // 164x44 with the margins of 2. Hidden items are empty and take no room.
        QSize s;
        for (QLayoutItem *i : m_items)
            if (!i->isEmpty())
                s = QSize(s.width() + i->sizeHint().width(), std::max(s.height(), i->sizeHint().height()));
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize minimumSize() const override
    {
        // The widest and the highest minimum are enough, since in the narrowest case each row
        // holds a single item.
        QSize s;
        for (QLayoutItem *i : m_items)
            if (!i->isEmpty())
                s = s.expandedTo(i->minimumSize());
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    // Recognises the lines made by dodajSeparator by their shape. An item without a widget gives a
    // null cast and counts as no separator.
    static bool separator(QLayoutItem *i)
    {
        auto *f = qobject_cast<QFrame *>(i->widget());
        return f && f->frameShape() == QFrame::VLine;
    }
    // Lays the items out in `r` (when `ustaw`) and gives the height they take.
    int uloz(const QRect &r, bool ustaw) const
    {
        // The height of r plays no part in the placing, which is why heightForWidth can pass 0.
        const QRect obszar = r.marginsRemoved(contentsMargins());
        int y = obszar.y();
        QList<QLayoutItem *> wiersz;
        int szerokosc = 0, wysokosc = 0;
        // Items are collected first and placed when the row is closed, because centring needs the
        // height of the highest one.
        auto zamknijWiersz = [&] {
            int x = obszar.x();
            for (QLayoutItem *i : wiersz) {
                const QSize s = i->sizeHint();
                // In a row 40 pixels high a separator of 32 is placed 4 pixels below the row's
                // top.
                if (ustaw)
                    i->setGeometry(QRect(QPoint(x, y + (wysokosc - s.height()) / 2), s));
                x += s.width();
            }
            y += wysokosc;
            wiersz.clear();
            szerokosc = wysokosc = 0;
        };
        for (QLayoutItem *i : m_items) {
            if (i->isEmpty())
                continue;
            const QSize s = i->sizeHint();
            // With 100 pixels available, buttons of 48 go two to a row, as 96 + 48 exceeds 100. An
            // item wider than the whole bar still gets a row, because an empty row is not closed.
            if (!wiersz.isEmpty() && szerokosc + s.width() > obszar.width())
                zamknijWiersz();
            // Tested after the wrap above, so a separator that itself caused the new row is
            // dropped as well. It adds nothing to the row's width or height.
            if (wiersz.isEmpty() && separator(i)) {
                if (ustaw)
                    i->setGeometry(QRect());
                continue;
            }
            wiersz.append(i);
            szerokosc += s.width();
            wysokosc = std::max(wysokosc, s.height());
        }
        // The loop closes a row only when the next item does not fit, so the last one is still
        // open here.
        if (!wiersz.isEmpty())
            zamknijWiersz();
        // y already includes the top margin: two rows of 40 end at 82 below the top of r, and the
        // bottom margin makes it 84.
        return y - r.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem *> m_items;
};

// Once a dialog of the preview has closed, the keyboard is the preview's again.
void wrocDoPodgladu(QWidget *okno)
{
    // The preview may have been closed while the dialog was open; a hidden window must not be
    // activated.
    if (okno->isVisible()) {
        okno->raise();
        okno->activateWindow();
    }
}

} // namespace

const QList<report::ExportFormat> &TfrmPreview::formatyEksportu()
{
    // The order is part of the contract: saveDialog lists its filters in it, and vZapiszWydruk
    // turns a filter position n into entry n - 1. The list is built once, so the returned
    // reference stays valid.
    static const QList<report::ExportFormat> formaty{report::ExportFormat::Pdf, report::ExportFormat::Text,
                                                      report::ExportFormat::Csv, report::ExportFormat::Svg,
                                                      report::ExportFormat::Html};
    return formaty;
}

// The window gets no Qt parent, so the owner does not delete it; the owner is only remembered for
// the title, the stacking and the return of the focus.
TfrmPreview::TfrmPreview(QWidget *owner) : QWidget(nullptr, Qt::Window), m_owner(owner)
{
    // Noted now because showing the preview moves the focus away. closeEvent hands it back to this
    // widget.
    if (owner && owner->isAncestorOf(QApplication::focusWidget()))
        m_ownerFocus = QApplication::focusWidget();
    setObjectName(QStringLiteral("frmPreview"));
    setMinimumSize(124, 36);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, report::fromBgr(14869218));
    setPalette(pal);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    tlbRaport = new QWidget(this);
    tlbRaport->setObjectName(QStringLiteral("tlbRaport"));
    // The layout installs itself on the bar through its parent argument, and the bar must have it
    // before the first separator or button is added.
    new UkladWierszami(tlbRaport);
    tlbRaport->setAutoFillBackground(true);
    QPalette tp = tlbRaport->palette();
    tp.setColor(QPalette::Window, report::fromBgr(14606046));
    tlbRaport->setPalette(tp);
    uklad->addWidget(tlbRaport);

    // The VLine shape is what UkladWierszami::separator looks for; a separator of another shape
    // would be laid out like a button.
    auto dodajSeparator = [this] {
        auto *linia = new QFrame(tlbRaport);
        linia->setFrameShape(QFrame::VLine);
        linia->setFrameShadow(QFrame::Sunken);
        linia->setFixedSize(6, 32);
        tlbRaport->layout()->addWidget(linia);
    };

    using T = TfrmPreview;
    // The actions come before the buttons, since dodajPrzycisk takes a finished action. A null
    // handler makes an action that does nothing when triggered.
    actPrint = dodajAkcje(QStringLiteral("actPrint"), QStringLiteral("Drukuj"), QKeySequence(QStringLiteral("Ctrl+P")), &T::actPrintExecute);
    actSettings = dodajAkcje(QStringLiteral("actSettings"), QStringLiteral("Ustawienia wydruku"), QKeySequence(QStringLiteral("Ctrl+Shift+P")), &T::actSettingsExecute);
    actFit100 = dodajAkcje(QStringLiteral("actFit100"), QStringLiteral("Widok 100%"), QKeySequence(Qt::Key_F9), &T::actFit100Execute);
    actFitPage = dodajAkcje(QStringLiteral("actFitPage"), QStringLiteral("Cała strona"), QKeySequence(Qt::Key_F11), &T::actFitPageExecute);
    actFitWidth = dodajAkcje(QStringLiteral("actFitWidth"), QStringLiteral("Szerokość strony"), QKeySequence(Qt::Key_F12), &T::actFitWidthExecute);
    actFit200 = dodajAkcje(QStringLiteral("actFit200"), QStringLiteral("Widok 200%"), QKeySequence(), &T::actFit200Execute);
    actFirst = dodajAkcje(QStringLiteral("actFirst"), QStringLiteral("Pierwsza strona"), QKeySequence(QStringLiteral("Ctrl+Home")), &T::actFirstExecute);
    actPrev = dodajAkcje(QStringLiteral("actPrev"), QStringLiteral("Poprzednia strona"), QKeySequence(QStringLiteral("Ctrl+PgUp")), &T::actPrevExecute);
    actNext = dodajAkcje(QStringLiteral("actNext"), QStringLiteral("Następna strona"), QKeySequence(QStringLiteral("Ctrl+PgDown")), &T::actNextExecute);
    actLast = dodajAkcje(QStringLiteral("actLast"), QStringLiteral("Ostatnia strona"), QKeySequence(QStringLiteral("Ctrl+End")), &T::actLastExecute);
    actOpen = dodajAkcje(QStringLiteral("actOpen"), QStringLiteral("Otwórz wydruk"), QKeySequence(QStringLiteral("Ctrl+O")), &T::actOpenExecute);
    actSave = dodajAkcje(QStringLiteral("actSave"), QStringLiteral("Zapisz wydruk"), QKeySequence(QStringLiteral("Ctrl+S")), &T::actSaveExecute);
    actCancel = dodajAkcje(QStringLiteral("actCancel"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), &T::actCancelExecute);
    actSavePDF = dodajAkcje(QStringLiteral("actSavePDF"), QStringLiteral("Eksport do PDF"), QKeySequence(QStringLiteral("Ctrl+F")), &T::actSavePDFExecute);
    actSaveCSV = dodajAkcje(QStringLiteral("actSaveCSV"), QStringLiteral("Eksport do CSV"), QKeySequence(QStringLiteral("Ctrl+E")), &T::actSaveCSVExecute);
    actSaveTXT = dodajAkcje(QStringLiteral("actSaveTXT"), QStringLiteral("Eksport do pliku tekstowego"), QKeySequence(QStringLiteral("Ctrl+T")), &T::actSaveTXTExecute);
    // Text-mode printing has no counterpart here; the action stays without effect.
    actTextPrint = dodajAkcje(QStringLiteral("actTextPrint"), QStringLiteral("Wydruk tekstowy"), QKeySequence(QStringLiteral("Ctrl+Alt+T")), nullptr);
    actTextPrint->setEnabled(false);
    actHelp = dodajAkcje(QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1), nullptr);
    // The preview has no help topic of its own.
    actHelp->setEnabled(false);

    btnPrint = dodajPrzycisk(actPrint, QStringLiteral("btnPrint"), QStringLiteral("Ctrl+P\nDrukuj"), QStringLiteral("Ctrl-P - Drukuj"));
    btnSettings = dodajPrzycisk(actSettings, QStringLiteral("btnSettings"), QStringLiteral("Shift+Ctrl+P\nUstawienia"), QStringLiteral("Ustawienia wydruku"));
    btnFit100 = dodajPrzycisk(actFit100, QStringLiteral("btnFit100"), QStringLiteral("F9\n100%"), QStringLiteral("F9 - Widok 100%"));
    btnFitPage = dodajPrzycisk(actFitPage, QStringLiteral("btnFitPage"), QStringLiteral("F11\nStrona"), QStringLiteral("F11 - Cała strona"));
    btnFitWidth = dodajPrzycisk(actFitWidth, QStringLiteral("btnFitWidth"), QStringLiteral("F12\nSzerokość"), QStringLiteral("F12 - Szerokość strony"));
    btnFit200 = dodajPrzycisk(actFit200, QStringLiteral("btnFit200"), QStringLiteral("\n200"), QStringLiteral("Widok 200%"));
    // Done after dodajPrzycisk, because setDefaultAction copies the checkable state of the action,
    // and these actions are not checkable. The pressed state is kept by the buttons alone and is
    // set in vUstawZoom.
    for (QToolButton *b : {btnFit100, btnFitPage, btnFitWidth, btnFit200})
        b->setCheckable(true);
    dodajSeparator();
    btnFirst = dodajPrzycisk(actFirst, QStringLiteral("btnFirst"), QStringLiteral("Ctrl+Home\n|◀"), QStringLiteral("Pierwsza strona"));
    btnPrev = dodajPrzycisk(actPrev, QStringLiteral("btnPrev"), QStringLiteral("Ctrl+PgUp\n◀"), QStringLiteral("Poprzednia strona"));
    dodajSeparator();

    auto *pnlPage = new QWidget(tlbRaport);
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    auto *pl = new QHBoxLayout(pnlPage);
    pl->setContentsMargins(4, 0, 4, 0);
    auto *lblStronaEd = new QLabel(QStringLiteral("Strona"), pnlPage);
    edtPage = new QLineEdit(QStringLiteral("1"), pnlPage);
    edtPage->setObjectName(QStringLiteral("edtPage"));
    edtPage->setFixedWidth(48);
    edtPage->setAlignment(Qt::AlignRight);
    auto *lblPageCount = new QLabel(QStringLiteral("Z"), pnlPage);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    edtPageCount = new QLineEdit(QStringLiteral("1"), pnlPage);
    edtPageCount->setObjectName(QStringLiteral("edtPageCount"));
    edtPageCount->setReadOnly(true);
    // It only shows the count: the Tab round passes it by.
    edtPageCount->setFocusPolicy(Qt::ClickFocus);
    edtPageCount->setFixedWidth(48);
    edtPageCount->setAlignment(Qt::AlignRight);
    QPalette ip = edtPageCount->palette();
    ip.setColor(QPalette::Base, QColor(255, 255, 225));
    edtPageCount->setPalette(ip);
    pl->addWidget(lblStronaEd);
    pl->addWidget(edtPage);
    pl->addWidget(lblPageCount);
    pl->addWidget(edtPageCount);
    tlbRaport->layout()->addWidget(pnlPage);
    // textEdited reports only what the user types, so the setText calls in vPokazStrone and in the
    // handler itself do not come back here.
    connect(edtPage, &QLineEdit::textEdited, this, &TfrmPreview::vEdtPageChanged);
    connect(edtPage, &QLineEdit::returnPressed, this, &TfrmPreview::vEdtPageEnter);
    edtPage->installEventFilter(this);

    dodajSeparator();
    btnNext = dodajPrzycisk(actNext, QStringLiteral("btnNext"), QStringLiteral("Ctrl+PgDn\n▶"), QStringLiteral("Następna strona"));
    btnLast = dodajPrzycisk(actLast, QStringLiteral("btnLast"), QStringLiteral("Ctrl+End\n▶|"), QStringLiteral("Ostatnia strona"));
    dodajSeparator();
    btnOpen = dodajPrzycisk(actOpen, QStringLiteral("btnOpen"), QStringLiteral("Ctrl+O\nOtwórz"), QStringLiteral("Otwórz wydruk"));
    btnSave = dodajPrzycisk(actSave, QStringLiteral("btnSave"), QStringLiteral("Ctrl+S\nZapisz"), QStringLiteral("Zapisz wydruk"));
    btnCancel = dodajPrzycisk(actCancel, QStringLiteral("btnCancel"), QStringLiteral("Esc\nZamknij"), QStringLiteral("Esc - zamknij"));
    btnTextPrint = dodajPrzycisk(actTextPrint, QStringLiteral("btnTextPrint"), QStringLiteral("\nTekst"), QStringLiteral("Wydruk tekstowy"));
    btnPDF = dodajPrzycisk(actSavePDF, QStringLiteral("btnPDF"), QStringLiteral("Ctrl+F\nPDF"), QStringLiteral("Eksport do pliku PDF"));
    btnCSV = dodajPrzycisk(actSaveCSV, QStringLiteral("btnCSV"), QStringLiteral("Ctrl+E\nCSV"), QStringLiteral("Eksport do pliku CSV"));
    btnTXT = dodajPrzycisk(actSaveTXT, QStringLiteral("btnTXT"), QStringLiteral("Ctrl+T\nTXT"), QStringLiteral("Eksport do pliku tekstowego"));
    btnHelp = dodajPrzycisk(actHelp, QStringLiteral("btnHelp"), QStringLiteral("F1\nPomoc"), QStringLiteral("F1 - pomoc"));
    // The button is switched on by vUlozOdNowa, when there is a layout to save, and off again on
    // closing and after a stored printout has been opened.
    btnSave->setEnabled(false);

    QRPreview = new report::PreviewWidget(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QPalette pp = QRPreview->palette();
    pp.setColor(QPalette::Window, report::fromBgr(8870182));
    QRPreview->setPalette(pp);
    // Wheel and mouse events of a scroll area arrive at its viewport, so the filter has to sit
    // there.
    QRPreview->viewport()->installEventFilter(this);
    QRPreview->setFocusPolicy(Qt::StrongFocus);
    // The widget can change the page by itself, for instance while scrolling; this keeps the page
    // field, the labels and the paging actions in step.
    connect(QRPreview, &report::PreviewWidget::pageChanged, this, [this] { vPokazStrone(); });
    uklad->addWidget(QRPreview, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    lblProgress = new QLabel(QStringLiteral("   %  wykonania"), StatusBar);
    lblProgress->setMinimumWidth(120);
    lblStrona = new QLabel(QStringLiteral("Strona ? z ?"), StatusBar);
    lblStrona->setMinimumWidth(120);
    StatusBar->addWidget(lblProgress);
    StatusBar->addWidget(lblStrona);
    uklad->addWidget(StatusBar);

    vInicjuj(owner, false);
    setWindowTitle(QStringLiteral("Podgląd wydruku : "));
    resize(1000, 760);
}

// The file dialogs are made when first needed: a dialog of our own takes a good part of a
// second to make, which the first page would otherwise wait for.
QFileDialog *TfrmPreview::openDialog()
{
    // The dialog is kept for later calls and belongs to this window. Callers run this method first
    // and may then use the member directly.
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this, QStringLiteral("Otwórz wydruk"));
        OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog->setFileMode(QFileDialog::ExistingFile);
        OpenDialog->setNameFilter(QStringLiteral("Zapisany wydruk (*.KRP *.krp)"));
    }
    return OpenDialog;
}

QFileDialog *TfrmPreview::saveDialog()
{
    if (!SaveDialog) {
        SaveDialog = new QFileDialog(this, QStringLiteral("Zapisz wydruk"));
        SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
        SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
        SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog->setDefaultSuffix(QStringLiteral("KRP"));
        // The stored printout has to stay first: the position of the chosen filter is passed on as
        // the format number, and 0 means KRP.
        QStringList filtry{QStringLiteral("Zapisany wydruk (*.KRP *.krp)")};
        for (report::ExportFormat f : formatyEksportu())
            filtry << sFiltr(f);
        SaveDialog->setNameFilters(filtry);
    }
    return SaveDialog;
}

QFileDialog *TfrmPreview::exportDialog()
{
    // Suffix and filter are left out here because the three quick exports share this dialog;
    // szybkiEksport sets both before showing it.
    if (!SaveDialogPDF) {
        SaveDialogPDF = new QFileDialog(this, QStringLiteral("Eksportuj wydruk jako ..."));
        SaveDialogPDF->setObjectName(QStringLiteral("SaveDialogPDF"));
        SaveDialogPDF->setOption(QFileDialog::DontUseNativeDialog);
        SaveDialogPDF->setAcceptMode(QFileDialog::AcceptSave);
    }
    return SaveDialogPDF;
}

TfrmPreview::~TfrmPreview()
{
    if (frmPreview == this)
        frmPreview = nullptr;
    // The engine was built on the report and on m_strony, so it goes before the report.
    m_engine.reset();
    m_raport.reset();
}

void TfrmPreview::vInicjuj(QWidget *, bool)
{
    hide();
    btnCancel->setVisible(true);
}

QAction *TfrmPreview::dodajAkcje(const QString &nazwa, const QString &opis, const QKeySequence &klawisz,
                                 void (TfrmPreview::*wykonaj)())
{
    auto *a = new QAction(opis, this);
    a->setObjectName(nazwa);
    if (!klawisz.isEmpty())
        a->setShortcut(klawisz);
    // With the window context the shortcut works from any child of the preview. It depends on the
    // addAction below, not on the action having a button.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    if (wykonaj)
        connect(a, &QAction::triggered, this, wykonaj);
    return a;
}

QToolButton *TfrmPreview::dodajPrzycisk(QAction *akcja, const QString &nazwa, const QString &napis,
                                        const QString &podpowiedz)
{
    auto *b = new QToolButton(tlbRaport);
    b->setObjectName(nazwa);
    // setDefaultAction copies the action's text and tool tip to the button, so the caption and the
    // hint have to be set after it.
    b->setDefaultAction(akcja);
    b->setText(napis);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    QFont f = b->font();
    f.setBold(true);
    // A little smaller than the window's font, so the whole row fits a 1280-pixel screen.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    b->setFont(f);
    // Never narrower than the caption: a squeezed tool bar would cut the key names.
    b->setMinimumSize(std::max(48, b->sizeHint().width()), 40);
    tlbRaport->layout()->addWidget(b);
    // The action keeps its own text; the button keeps its two-line caption.
    connect(akcja, &QAction::changed, b, [b, napis] { b->setText(napis); });
    return b;
}

// --- the report -------------------------------------------------------------------------

void TfrmPreview::vUstawRaport(report::Report *raport)
{
    // Takes over the report, which may be null. The old engine goes first, as it still refers to
    // the report that the next line frees.
    m_engine.reset();
    m_raport.reset(raport);
    m_sOtwartyPlik.clear();
    // With a parent left in place the report would be deleted twice, once by the parent and once
    // by m_raport.
    if (m_raport)
        m_raport->setParent(nullptr);
    edtPage->setText(QStringLiteral("1"));
    m_wpisanaStrona = 1;
    // This only shows which button is pressed; the scaling itself is done by the next call.
    vUstawZoom(btnFitWidth);
    QRPreview->fitToWidth();
}

void TfrmPreview::vUlozOdNowa()
{
    // Starts the layout from the beginning; an engine still at work on the store is dropped first.
    // Without a report nothing else happens.
    m_engine.reset();
    if (!m_raport)
        return;
    // The engine writes into the same store the preview displays, so pages can be viewed as soon
    // as they are laid out.
    m_engine = std::make_unique<report::Engine>(*m_raport, m_strony);
    QRPreview->setPages(&m_strony);
    m_engine->start();
    btnSave->setEnabled(true);
    // The first slice runs at once and not through the timer, so vPokazRaport has something to
    // show when the window opens.
    vUkladajDalej();
}

void TfrmPreview::vUkladajDalej()
{
    // A queued timer call can arrive after the window was closed or after vDokonczUklad finished
    // the layout; it ends here.
    if (!m_engine)
        return;
    bool dalej = false;
    try {
        dalej = m_engine->step(kKrokUkladu);
    } catch (const std::exception &e) {
        // Dropped before the message, which runs an event loop of its own. The null engine also
        // ends the loop in vDokonczUklad and the chain of timer calls.
        m_engine.reset();
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), ui::failureText(e), ui::MessageBox::Icon::Error);
        return;
    }
    // Read now, because the engine is gone once the last slice is done.
    const int procent = m_engine->progress();
    QRPreview->pagesChanged();
    lblProgress->setText(QStringLiteral("  %1 % wykonania").arg(procent));
    if (!dalej) {
        // From here on the null pointer tells the other methods that the layout is complete.
        m_engine.reset();
        edtPageCount->setText(QString::number(QRPreview->pageCount()));
    }
    vPokazStrone();
    // A delay of zero returns to the event loop first, so painting, keys and closing get their
    // turn between two slices.
    if (dalej)
        QTimer::singleShot(0, this, &TfrmPreview::vUkladajDalej);
}

void TfrmPreview::vDokonczUklad()
{
    // Ends when the last slice or a failure resets m_engine. The timer calls queued along the way
    // find no engine and return.
    while (m_engine)
        vUkladajDalej();
}

void TfrmPreview::vPokazRaport()
{
    if (!m_raport)
        return;
    try {
        // Uses the orientation of the report, so vUstawRaport must have been called before.
        vUstawZakresy(0);
        vUlozOdNowa();
        if (!isVisible())
            showMaximized();
        // Keeps the caller waiting until the preview is closed, while the windows go on handling
        // events. closeEvent ends the loop through m_petla.
        QEventLoop petla;
        m_petla = &petla;
        // The loop is ended by closeEvent, so entering it with a window that is not visible would
        // leave the caller waiting for good.
        if (isVisible())
            petla.exec();
        // petla is a local variable; the pointer must not outlast it.
        m_petla = nullptr;
        m_engine.reset();
        // The report is freed only after the loop, because printing and exports need it for as
        // long as the window is open.
        m_raport.reset();
    } catch (const std::exception &e) {
        // petla has already been destroyed when control gets here, so the pointer is cleared
        // before the message box handles further events.
        m_petla = nullptr;
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
}

void TfrmPreview::showEvent(QShowEvent *e)
{
    // Kept above the owner's window and let through while a dialog of the owner is modal.
    if (m_owner && windowHandle()) {
        // A native window handle exists only once a window has been created on the platform, hence
        // the checks on both sides.
        if (QWidget *okno = m_owner->window(); okno && okno != this && okno->windowHandle())
            windowHandle()->setTransientParent(okno->windowHandle());
    }
    QWidget::showEvent(e);
    // Every preview opens with the keyboard on the page, where the paging keys work.
    QRPreview->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
}

void TfrmPreview::closeEvent(QCloseEvent *e)
{
    // Stops the layout: a timer call still waiting finds no engine. The report stays until
    // vPokazRaport resumes after its loop.
    m_engine.reset();
    btnSave->setEnabled(false);
    hide();
    // Null when the window was shown other than through vPokazRaport; there is no caller to
    // release then.
    if (m_petla)
        m_petla->quit();
    e->accept();
    // Comes after hide, so the focus goes back to a window the preview no longer covers.
    ui::handBack(m_owner, m_ownerFocus);
}

// --- page display and entry --------------------------------------------------------------

void TfrmPreview::vPokazStrone()
{
    // The page shown by the widget is the reference: page field, count, status bar, title and
    // paging actions are all set from it. Digits typed but not confirmed are overwritten.
    const int n = QRPreview->pageNumber();
    const int iloscStron = QRPreview->pageCount();
    const QString tekst = QStringLiteral("Strona %1 z %2").arg(n).arg(iloscStron);
    edtPage->setText(QString::number(n));
    edtPageCount->setText(QString::number(iloscStron));
    lblStrona->setText(tekst);
    // On page 1 of 5 only next and last are available, on page 5 of 5 only first and previous, and
    // a single page switches off all four.
    actFirst->setEnabled(n > 1);
    actPrev->setEnabled(n > 1);
    actNext->setEnabled(n < iloscStron);
    actLast->setEnabled(n < iloscStron);
    setWindowTitle(QStringLiteral("Podgląd wydruku : ") + sTytul());
}

QString TfrmPreview::sTytul() const
{
    // An opened file names the window before the report does. If neither has a name, the title
    // comes from the owner's window.
    if (!m_sOtwartyPlik.isEmpty())
        return QFileInfo(m_sOtwartyPlik).fileName();
    if (m_raport && !m_raport->title.trimmed().isEmpty())
        return m_raport->title.trimmed();
    // Climbs from the owner to the nearest document window or dialog, as the owner may be a
    // control deep inside it. An empty text results when there is none.
    for (const QWidget *w = m_owner; w; w = w->parentWidget())
        if (qobject_cast<const ui::MdiChild *>(w) || qobject_cast<const QDialog *>(w))
            return w->windowTitle().trimmed();
    return {};
}

void TfrmPreview::vEdtPageChanged(const QString &tekst)
{
    // An emptied field is accepted, so that a new number can be typed; the remembered number falls
    // back to 1.
    if (tekst.isEmpty()) {
        m_wpisanaStrona = 1;
        return;
    }
    bool ok = false;
    const int n = tekst.toInt(&ok);
    // Zero passes here and is raised to 1 on Enter. The upper limit is also left to vEdtPageEnter,
    // because a number in progress says nothing yet.
    if (ok && n >= 0)
        m_wpisanaStrona = n;
    // Restores the last valid number: "12x" turns back into "12". Leading zeros disappear in the
    // same way, "07" becoming "7".
    edtPage->setText(QString::number(m_wpisanaStrona));
}

void TfrmPreview::vEdtPageEnter()
{
    if (edtPage->text().isEmpty())
        return;
    bool ok = false;
    int n = edtPage->text().toInt(&ok);
    if (ok) {
        // Brings the number into the range of existing pages: with 12 pages, 0 becomes 1 and 99
        // becomes 12. During the layout the limit is the number of pages made so far.
        n = std::min(std::max(n, 1), QRPreview->pageCount());
        m_wpisanaStrona = n;
        edtPage->setText(QString::number(n));
        QRPreview->setPageNumber(n);
    }
    // Also run when the text was no number, so the field shows the current page again.
    vPokazStrone();
}

bool TfrmPreview::eventFilter(QObject *o, QEvent *e)
{
    // A number typed but not confirmed with Enter is replaced by the page really shown. The event
    // itself is passed on.
    if (o == edtPage && e->type() == QEvent::FocusOut)
        edtPage->setText(QString::number(QRPreview->pageNumber()));
    if (o == QRPreview->viewport()) {
        // A click on the page takes the keyboard from the page field, so the paging keys work
        // again.
        if (e->type() == QEvent::MouseButtonPress)
            QRPreview->setFocus();
        if (e->type() == QEvent::Wheel && isVisible()) {
            auto *w = static_cast<QWheelEvent *>(e);
            // Only the direction is used: one wheel event moves one page with Shift, 25 units
            // sideways with Ctrl and 25 units up or down otherwise, however large its delta.
            const bool wDol = w->angleDelta().y() < 0;
            if (w->modifiers() & Qt::ShiftModifier)
                QRPreview->setPageNumber(QRPreview->pageNumber() + (wDol ? 1 : -1));
            else if (w->modifiers() & Qt::ControlModifier)
                QRPreview->horizontalScrollBar()->setValue(QRPreview->horizontalScrollBar()->value() + (wDol ? 25 : -25));
            else
                QRPreview->verticalScrollBar()->setValue(QRPreview->verticalScrollBar()->value() + (wDol ? 25 : -25));
            // Without this the scroll area would handle the same event too and move a second time.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- zoom --------------------------------------------------------------------------------

void TfrmPreview::vUstawZoom(QToolButton *wcisniety)
{
    // Presses the given button and releases the other three, as the buttons do not form an
    // exclusive group.
    for (QToolButton *b : {btnFit100, btnFitPage, btnFitWidth, btnFit200})
        b->setChecked(b == wcisniety);
}

void TfrmPreview::vUstawZakresy(int zoom200)
{
    // Without a report the upright values are used.
    const bool pozioma = m_raport && m_raport->orientation == QPageLayout::Landscape;
    // The values for 200% are exactly twice those for 100%, so a change to one pair has to be made
    // in the other too.
    if (zoom200)
        QRPreview->setScrollRanges(pozioma ? 2246 : 1588, pozioma ? 1588 : 3246);
    else
        QRPreview->setScrollRanges(pozioma ? 1123 : 794, pozioma ? 794 : 1623);
}

void TfrmPreview::actFit100Execute()
{
    // Does nothing while the window is hidden, so zoom, ranges and pressed button change together
    // or not at all.
    if (!isVisible())
        return;
    QRPreview->setZoom(100);
    vUstawZakresy(0);
    vUstawZoom(btnFit100);
}

void TfrmPreview::actFitPageExecute()
{
    // Unlike the two fixed zooms, the fitting modes leave the scroll ranges as they are.
    QRPreview->fitToPage();
    vUstawZoom(btnFitPage);
}

void TfrmPreview::actFitWidthExecute()
{
    QRPreview->fitToWidth();
    vUstawZoom(btnFitWidth);
}

void TfrmPreview::actFit200Execute()
{
    if (!isVisible())
        return;
    QRPreview->setZoom(200);
    // Doubles the ranges along with the zoom; actFit100Execute sets them back.
    vUstawZakresy(200);
    vUstawZoom(btnFit200);
}

// --- navigation --------------------------------------------------------------------------

void TfrmPreview::actFirstExecute() { QRPreview->setPageNumber(1); vPokazStrone(); }
// The action is disabled on page 1 and actNext on the last page, so the new number stays within
// the existing pages.
void TfrmPreview::actPrevExecute() { QRPreview->setPageNumber(QRPreview->pageNumber() - 1); vPokazStrone(); }
void TfrmPreview::actNextExecute() { QRPreview->setPageNumber(QRPreview->pageNumber() + 1); vPokazStrone(); }
void TfrmPreview::actLastExecute() { QRPreview->setPageNumber(QRPreview->pageCount()); vPokazStrone(); }

void TfrmPreview::actCancelExecute()
{
    // The window can be shown again later, so it is left on the first page.
    QRPreview->setPageNumber(1);
    close();
}

// --- printing ----------------------------------------------------------------------------

QPrinter *TfrmPreview::printer()
{
    // Made on first use and then kept, so the printer chosen in the settings dialog also serves
    // later direct printing.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void TfrmPreview::actPrintExecute()
{
    vPokazStrone();
    // The page on view is remembered and restored after printing.
    const int strona = QRPreview->pageNumber();
    QString blad;
    // Declared in this scope because wydruk may point to it and has to stay valid until printPages
    // returns.
    report::PageStore nowe;
    const report::PageStore *wydruk = stronyDoWydruku(nowe, &blad);
    // A null store means the repeated layout failed; nothing is printed and blad already holds the
    // reason.
    const bool ok = wydruk && report::printPages(*wydruk, *printer(), 1, wydruk->count(), &blad);
    if (!ok)
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), blad, ui::MessageBox::Icon::Error);
    QRPreview->setPageNumber(strona);
    vPokazStrone();
}

void TfrmPreview::actSettingsExecute()
{
    if (!m_raport)
        return;
    vPokazStrone();
    // The dialog offers the page range, so the number of pages must be final before it opens.
    vDokonczUklad();
    QPrintDialog qrDialog(printer(), this);
    qrDialog.setObjectName(QStringLiteral("qrDialog"));
    qrDialog.setOptions(QAbstractPrintDialog::PrintPageRange);
    qrDialog.setMinMax(1, QRPreview->pageCount());
    qrDialog.setFromTo(1, QRPreview->pageCount());
    const bool wybrano = qrDialog.exec() == QDialog::Accepted;
    // Called before the answer is examined, so the keyboard returns after a cancelled dialog too.
    wrocDoPodgladu(this);
    if (!wybrano)
        return;
    // Failures of this path are not reported.
    QString blad;
    report::PageStore nowe;
    const report::PageStore *wydruk = stronyDoWydruku(nowe, &blad);
    if (!wydruk)
        return;
    // All pages are printed unless the user chose a range; the limits in the dialog are taken from
    // the pages of the preview.
    int od = 1, doStrony = wydruk->count();
    if (qrDialog.printRange() == QAbstractPrintDialog::PageRange) {
        od = qrDialog.fromPage();
        doStrony = qrDialog.toPage();
    }
    report::printPages(*wydruk, *printer(), od, doStrony, &blad);
}

const report::PageStore *TfrmPreview::stronyDoWydruku(report::PageStore &nowe, QString *blad)
{
    // Two engines must not work on the same report, so the one feeding the preview finishes before
    // another is started.
    vDokonczUklad();
    if (!m_raport)
        return &m_strony;
    // Printing and exports run the kept report again from its first row.
    try {
        // Lays out everything in one go without returning to the event loop, so the window does
        // not react until it is done. The result points into nowe, which the caller has to keep
        // alive while using it.
        report::Engine(*m_raport, nowe).run();
    } catch (const std::exception &e) {
        *blad = ui::failureText(e);
        // Null tells the caller that blad contains the message; no half-made store is handed out.
        return nullptr;
    }
    return &nowe;
}

// --- files -------------------------------------------------------------------------------

QString TfrmPreview::sRozszerzenie(const QString &sPlik)
{
    // The file's own suffix: a point in a folder name does not count.
    return QFileInfo(sPlik).suffix().toUpper();
}

void TfrmPreview::actOpenExecute()
{
    openDialog()->selectFile(QString());
    if (OpenDialog->exec() == QDialog::Accepted && !OpenDialog->selectedFiles().isEmpty())
        vOtworzWydruk(OpenDialog->selectedFiles().constFirst());
    OpenDialog->selectFile(QString());
    wrocDoPodgladu(this);
}

bool TfrmPreview::vOtworzWydruk(const QString &sPlik)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The engine writes into m_strony, so it has to finish before the file is loaded into the same
    // store.
    vDokonczUklad();
    QString blad;
    const bool ok = m_strony.load(sPlik, &blad);
    // Restored before the message box, which would otherwise show the waiting cursor. The override
    // cursors form a stack, so each one set needs one restore.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ui::MessageBox::show(this, QStringLiteral("Otwórz wydruk"),
                             QStringLiteral("Nie można otworzyć wydruku %1.\n\n%2").arg(sPlik, blad),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    // Gives the store to the widget again, as its contents have been replaced.
    QRPreview->setPages(&m_strony);
    // These pages already exist as a file, so the save button is switched off.
    btnSave->setEnabled(false);
    // Set before vPokazStrone, which builds the window title from it.
    m_sOtwartyPlik = sPlik;
    vPokazStrone();
    QRPreview->fitToWidth();
    return true;
}

void TfrmPreview::actSaveExecute()
{
    saveDialog()->selectFile(QString());
    const bool wybrany = SaveDialog->exec() == QDialog::Accepted && !SaveDialog->selectedFiles().isEmpty();
    if (wybrany) {
        // The position serves as the format number: 0 is the stored printout, 1 the first entry of
        // formatyEksportu. A filter that is not found gives -1, which is raised to 0.
        const int pozycja = SaveDialog->nameFilters().indexOf(SaveDialog->selectedNameFilter());
        vZapiszWydruk(SaveDialog->selectedFiles().constFirst(), std::max(0, pozycja));
    }
    wrocDoPodgladu(this);
}

void TfrmPreview::vZapiszWydruk(const QString &sPlik, int iFormat)
{
    // With neither pages nor a report there is nothing to write; a beep is the only answer.
    if (m_strony.count() == 0 && !m_raport) {
        QApplication::beep();
        return;
    }
    // Already in capitals, so "lista.krp" and "LISTA.KRP" are treated alike.
    const QString rozszerzenie = sRozszerzenie(sPlik);
    auto zleRozszerzenie = [this] {
        ui::MessageBox::show(this, QStringLiteral("Nieprawidłowe rozszerzenie"),
                             QStringLiteral("Rozszerzenie nazwy nie odpowiada wybranemu formatowi."),
                             ui::MessageBox::Icon::Warning);
    };
    QString blad;
    bool ok = true;
    if (iFormat == 0) {
        if (rozszerzenie != kRozszerzenieWydruku) {
            zleRozszerzenie();
            return;
        }
        // Writes the pages of the preview themselves, so they must all be there first.
        vDokonczUklad();
        ok = m_strony.save(sPlik, &blad);
    } else {
        // Number n selects entry n - 1, so 5 is the last valid one with five formats. Callers must
        // not pass a negative number, which actSaveExecute rules out.
        if (iFormat > formatyEksportu().size())
            return;
        const report::ExportFormat format = formatyEksportu()[iFormat - 1];
        const QString oczekiwane = report::exportExtension(format);
        // A web page may also carry the shorter suffix HTM; the other formats accept exactly one.
        const bool pasuje = rozszerzenie == oczekiwane
                            || (format == report::ExportFormat::Html && rozszerzenie == QLatin1String("HTM"));
        if (!pasuje) {
            zleRozszerzenie();
            return;
        }
        report::PageStore nowe;
        // Exports do not use the pages on view when a report is kept; it is laid out again into
        // nowe.
        const report::PageStore *strony = stronyDoWydruku(nowe, &blad);
        ok = strony && report::exportPages(*strony, format, sPlik, &blad);
    }
    if (!ok)
        ui::MessageBox::show(this, QStringLiteral("Zapisz wydruk"), blad, ui::MessageBox::Icon::Error);
}

void TfrmPreview::vSzybkiEksport(report::ExportFormat format, const QString &sPlik)
{
    // A wrong suffix ends the export without a message, unlike in vZapiszWydruk.
    if (sRozszerzenie(sPlik) != report::exportExtension(format))
        return;
    QString blad;
    report::PageStore nowe;
    const report::PageStore *strony = stronyDoWydruku(nowe, &blad);
    // If the layout fails, the export is not attempted; either step leaves its reason in blad for
    // the one message.
    if (!strony || !report::exportPages(*strony, format, sPlik, &blad)) {
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), QStringLiteral("actSavePDFExecute\n\n") + blad,
                             ui::MessageBox::Icon::Error);
        return;
    }
    const QString rodzaj = report::exportExtension(format);
    ui::MessageBox::show(this, QStringLiteral("Plik ") + rodzaj, QStringLiteral("Utworzono plik ") + sPlik,
                         ui::MessageBox::Icon::Information);
}

namespace {

void szybkiEksport(TfrmPreview *okno, report::ExportFormat format, const QString &rozszerzenie, const QString &filtr)
{
    // The dialog belongs to the preview, so it is not opened for a hidden window.
    if (!okno->isVisible())
        return;
    // This call also creates the dialog, so SaveDialogPDF may be used directly from the next line
    // on.
    okno->exportDialog()->selectFile(QString());
    // A name typed without a suffix gets this one: "raport" becomes "raport.pdf". vSzybkiEksport
    // then checks the suffix.
    okno->SaveDialogPDF->setDefaultSuffix(rozszerzenie);
    okno->SaveDialogPDF->setNameFilter(filtr);
    if (okno->SaveDialogPDF->exec() == QDialog::Accepted && !okno->SaveDialogPDF->selectedFiles().isEmpty())
        okno->vSzybkiEksport(format, okno->SaveDialogPDF->selectedFiles().constFirst());
    // Reached after cancelling as well, so the preview gets the keyboard back in either case.
    wrocDoPodgladu(okno);
}

} // namespace

void TfrmPreview::actSavePDFExecute()
{
    szybkiEksport(this, report::ExportFormat::Pdf, QStringLiteral("pdf"), QStringLiteral("Pliki PDF (*.pdf)"));
}

void TfrmPreview::actSaveCSVExecute()
{
    szybkiEksport(this, report::ExportFormat::Csv, QStringLiteral("csv"), QStringLiteral("Pliki CSV (*.csv)"));
}

void TfrmPreview::actSaveTXTExecute()
{
    szybkiEksport(this, report::ExportFormat::Text, QStringLiteral("txt"), QStringLiteral("Pliki TXT (*.txt)"));
}
