/*
 * Lists the printouts registered for the calling window and turns the chosen line into a report.
 * The constructor fills the list through BuildReportTree(), which keeps m_numery parallel to the
 * rows. actPrintExecute() refreshes the working copy of the parameters, finds the number of the
 * selected row and hands it to vWykonaj(), whose switch picks the form class and its argument for
 * zbuduj(). The form ends up in m_formularz and its report in m_raport; with a report the dialog
 * closes with 6 and the report waits for takeReport(). A failure is shown and the dialog stays
 * open.
 */
#include "tfrmselect.h"

#include "crepitem.h"
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include <corelib/cdane.h>
#include <corelib/printing/tfrmdynamic.h>

#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/buttonlibrary.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

TfrmSelect *frmSelect = nullptr;

namespace {

constexpr int kWysokoscPozycji = 17;

// Lines keep their closing line feed; each shows as one line of the fixed item height.
class PozycjaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height is fixed because the closing line feed would otherwise count as a second line of
    // text.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kWysokoscPozycji};
    }
    // Only the drawn text is cut, the item keeps its own: " - Opis (W12).\n" is painted as " -
    // Opis (W12).".
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The view shows a line feed as a line separator; neither is drawn.
        while (option->text.endsWith(QLatin1Char('\n')) || option->text.endsWith(QChar::LineSeparator))
            option->text.chop(1);
    }
};

// Fits the picture into 22 by 22 pixels without distorting it: 44 by 22 becomes 22 by 11. A name
// the library has no image for gives a null pixmap, which the caller tests.
QPixmap obrazek(const ui::ButtonLibrary &b, const char *nazwa)
{
    const QImage i = b.image(nazwa);
    if (i.isNull())
        return {};
    return QPixmap::fromImage(i.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// m_params points at the dialog's own copy, so it is null exactly when the caller handed no list.
// The caller's list is not owned but is read again at every print, so it must outlive the dialog's
// use.
TfrmSelect::TfrmSelect(QWidget *owner, QWidget *caller, fb::Query *callerQuery, QStringList *params)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      m_caller(caller),
      m_query(callerQuery), m_zrodlo(params), m_kopia(params ? *params : QStringList()),
      m_params(params ? &m_kopia : nullptr)
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Wybierz wydruk "));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(222, 222, 222));
    setPalette(pal);
    resize(550, 662);

    m_klasa = caller ? QString::fromLatin1(caller->metaObject()->className()) : QString();
    // For these three classes the first parameter line selects the variant; for others it stays
    // -1. A line that is no number gives 0, while a missing or empty list makes linia() throw out
    // of the constructor.
    if (m_klasa == QLatin1String("TfrmSprawRB") || m_klasa == QLatin1String("TfrmSprawRBDane")
        || m_klasa == QLatin1String("TfrmOdsetkiWykaz"))
        m_wariant = linia(0).trimmed().toInt();

    actPrint = ui::namedAction(this, QStringLiteral("actPrint"), QStringLiteral("&Drukuj"),
                               QKeySequence(QStringLiteral("Ctrl+P")), QStringLiteral("Ctrl+P - Drukuj"));
    actCancel = ui::namedAction(this, QStringLiteral("actCancel"), QStringLiteral("&Anuluj"),
                                QKeySequence(Qt::Key_Escape), QStringLiteral("Esc - Anuluj"));
    actHelp = ui::namedAction(this, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1),
                              QStringLiteral("F1 - pomoc"));
    connect(actPrint, &QAction::triggered, this, &TfrmSelect::actPrintExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmSelect::actCancelExecute);
    connect(actHelp, &QAction::triggered, this, &TfrmSelect::actHelpExecute);
    // One action per printout number, as the catalogue's numbers go.
    static const std::vector<std::unique_ptr<CRepItem>> kBrak;
    for (const auto &w : dmRep ? dmRep->katalog() : kBrak) {
        const int n = w->iNumer;
        // Number 7 becomes actJV007, 104 becomes actRozrachunki104 and 300 becomes actJV300.
        const QString nazwa = (n >= 101 && n <= 152)
                                  ? QStringLiteral("actRozrachunki%1").arg(n)
                                  : QStringLiteral("actJV%1").arg(n, 3, 10, QLatin1Char('0'));
        // A number the catalogue holds more than once gets a single action, so a lookup by name
        // stays unambiguous.
        if (findChild<QAction *>(nazwa, Qt::FindDirectChildrenOnly))
            continue;
        auto *a = new QAction(this);
        a->setObjectName(nazwa);
        // Triggering such an action runs vWykonaj() alone: the parameter copy is not refreshed and
        // the dialog is not closed.
        connect(a, &QAction::triggered, this, [this, n] { vWykonaj(n); });
    }

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(41);
    auto *gora = new QHBoxLayout(pnlTop);
    gora->setContentsMargins(8, 4, 8, 4);
    gora->addStretch();
    btnHelp = ui::pictureButton(QStringLiteral("btnHelp"), actHelp, dmMain ? dmMain->PobierzFiltry() : nullptr,
                                ui::pictures::kPomoc);
    btnHelp->setAutoRaise(true);
    gora->addWidget(btnHelp);
    uklad->addWidget(pnlTop);

    auto *podzial = new QSplitter(Qt::Vertical, this);
    podzial->setObjectName(QStringLiteral("splInfo"));
    podzial->setChildrenCollapsible(false);
    scbClient = new QScrollArea(podzial);
    scbClient->setObjectName(QStringLiteral("scbClient"));
    scbClient->setWidgetResizable(true);
    scbClient->setFrameShape(QFrame::NoFrame);
    lstWydruk = new QListWidget;
    lstWydruk->setObjectName(QStringLiteral("lstWydruk"));
    lstWydruk->setFont(report::printFont(15));
    lstWydruk->setItemDelegate(new PozycjaDelegate(lstWydruk));
    lstWydruk->setUniformItemSizes(true);
    lstWydruk->installEventFilter(this);
    connect(lstWydruk, &QListWidget::itemDoubleClicked, this, [this] { actPrint->trigger(); });
    scbClient->setWidget(lstWydruk);
    pnlInfo = new QWidget(podzial);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setMinimumHeight(20);
    podzial->addWidget(scbClient);
    podzial->addWidget(pnlInfo);
    // Extra height goes to the list; the info panel keeps its size until the user drags the
    // splitter.
    podzial->setStretchFactor(0, 1);
    // The window height less the two bars and the info panel: 662 - 41 - 41 - 93 leaves 487 for
    // the list.
    podzial->setSizes({662 - 41 - 41 - 93, 93});
    uklad->addWidget(podzial, 1);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(41);
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(4, 2, 8, 2);
    dol->addStretch();
    imlSelect = new ui::ImageList(22, 22, this);
    imlSelect->setObjectName(QStringLiteral("imlSelect"));
    {
        ui::ButtonLibrary biblioteka;
        if (biblioteka.loaded()) {
            const QPixmap anuluj = obrazek(biblioteka, "M_ANULUJ");
            const QPixmap drukuj = obrazek(biblioteka, "POP_PRINT");
            // Both pictures or neither: the buttons below use fixed positions, 0 for cancel and 1
            // for print, so a single missing picture would shift the other into the wrong place.
            if (!anuluj.isNull() && !drukuj.isNull()) {
                imlSelect->add(anuluj);
                imlSelect->add(drukuj);
            }
        }
    }
    tlbSelect = new QToolBar(pnlBottom);
    tlbSelect->setObjectName(QStringLiteral("tlbSelect"));
    btnPrint = ui::pictureButton(QStringLiteral("btnPrint"), actPrint, imlSelect, 1);
    btnCancel = ui::pictureButton(QStringLiteral("btnCancel"), actCancel, imlSelect, 0);
    for (QToolButton *b : {btnPrint, btnCancel}) {
        b->setFixedSize(34, 33);
        b->setIconSize(QSize(22, 22));
    }
    tlbSelect->addWidget(btnPrint);
    tlbSelect->addSeparator();
    tlbSelect->addWidget(btnCancel);
    tlbSelect->setIconSize(QSize(22, 22));
    dol->addWidget(tlbSelect);
    uklad->addWidget(pnlBottom);

    // Comes last because it needs the list widget, m_klasa and m_wariant.
    BuildReportTree();
    lstWydruk->setFocus();
}

// Defined here, where report::Report is a complete type; the header only declares it, and the
// unique_ptr member could not be destroyed there.
TfrmSelect::~TfrmSelect() = default;

void TfrmSelect::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::centreOn(this, parentWidget());
    lstWydruk->setFocus();
}

// Row i of the list and entry i of m_numery belong together, so each addItem() has its matching
// append. With printouts 5 and 12 registered, m_numery holds "-1", "5", "12", and row 2 prints
// number 12.
void TfrmSelect::BuildReportTree()
{
    lstWydruk->clear();
    m_numery.clear();
    try {
        lstWydruk->addItem(QStringLiteral("WYDRUK DOMYŚLNY-[GRID]"));
        m_numery << QStringLiteral("-1");
        if (!dmRep)
            return;
        for (const CRepItem *w : dmRep->wpisyDla(m_klasa, m_wariant)) {
            lstWydruk->addItem(QStringLiteral(" - ") + w->sOpis + QStringLiteral(" (W") + QString::number(w->iNumer)
                               + QStringLiteral(").\n"));
            m_numery << QString::number(w->iNumer);
        }
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Error in executing ibsql : frmSelect->BuildReportTree() \n\n")
                        + ui::failureText(e));
    }
    // No line is chosen at opening, and none looks chosen: with no current line set here the
    // list would make its first line current (drawn as chosen, yet not selected) when it
    // takes the keyboard, and Enter on it would find nothing chosen.
    lstWydruk->clearSelection();
    lstWydruk->setCurrentIndex(QModelIndex());
}

bool TfrmSelect::eventFilter(QObject *o, QEvent *e)
{
    if (o == lstWydruk && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            actPrint->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Ownership passes to the caller, and a second call returns null. A report nobody takes is deleted
// with the dialog.
report::Report *TfrmSelect::takeReport()
{
    return m_raport.release();
}

// Rows count from 0. The whole list is in range here, including lines after a PARAMS_END marker.
// The exception reaches the user through actPrintExecute().
QString TfrmSelect::linia(int i) const
{
    if (!m_params || i < 0 || i >= m_params->size())
        throw std::runtime_error(
            QStringLiteral("Lista parametrów wydruku nie ma wiersza %1.").arg(i).toStdString());
    return m_params->at(i);
}

// Needs a query; vWykonaj() returns early without one, so its cases may call this freely.
QVariant TfrmSelect::wartosc(const QString &pole) const
{
    return m_query->fieldByName(pole).value();
}

// The form gets the caller's query and, by zParametrami, the list in its constructor; czyta reads
// the list afterwards instead. The report is then moved into m_raport while the form stays alive
// beside it, since the report still draws on the form's queries.
void TfrmSelect::zbuduj(const char *klasa, const QVariant &argument, bool zParametrami, bool czyta)
{
    ArgumentyWydruku a;
    a.owner = m_caller;
    a.query = m_query;
    a.params = zParametrami ? m_params : nullptr;
    a.argument = argument;
    TfrmWydruk *f = utworzFormularz(QString::fromLatin1(klasa), a);
    // No form for this class: m_raport stays empty and actPrintExecute() tells the user.
    if (!f)
        return;
    if (czyta && m_params) {
        try {
            f->vPodstawParametry(m_params);
        } catch (...) {
            // A form that cannot read its lines prints nothing and is not kept.
            delete f;
            throw;
        }
    }
    m_formularz = f;
    m_raport.reset(f->takeReport());
}

// Maps a printout number to a form class, an argument and the way the parameters reach it. Several
// numbers may share a form and differ only in the argument. A case whose condition fails builds
// nothing, which actPrintExecute() reports as an unsupported printout.
void TfrmSelect::vWykonaj(int n)
{
    if (!m_query)
        return;
    const QVariant brak;
    const bool ZP = true, CZ = true;
    auto id = [this] { return wartosc(QStringLiteral("ID")); };
    auto przepisz = [this](const QVariant &idWiersza, int zachowaj) {
        // The lines to keep are copied before the list is cleared, and linia() throws on a short
        // list while it is still untouched. With ID 77 and zachowaj 4, lines a, b, c, d, e become
        // 77, a, b, c, d, PARAMS_END and the three sorting lines; e is dropped.
        QStringList kept;
        for (int i = 0; i < zachowaj; ++i)
            kept << linia(i);
        m_params->clear();
        *m_params << idWiersza.toString() << kept << QStringLiteral("PARAMS_END") << QStringLiteral("A_Numer rachunku")
                  << QStringLiteral("RACH_PAR") << QStringLiteral("SORT_END");
    };
    // Sixteen bytes hold "Tfrm", the longest int of 11 characters and the closing zero. Each call
    // of nazwa() overwrites the buffer, which is fine because zbuduj() copies the name at once.
    // Number 5 gives "Tfrm005".
    char klasa[16];
    auto nazwa = [&klasa](int numer) {
        std::snprintf(klasa, sizeof klasa, "Tfrm%03d", numer);
        return static_cast<const char *>(klasa);
    };
    switch (n) {
    case 1: case 2: case 3: case 4:
        zbuduj(nazwa(n), brak, false, false);
        break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 14: case 16: case 19: case 20: case 21: case 22:
    case 28: case 33: case 37: case 102: case 103: case 105: case 106: case 107: case 109: case 112: case 114:
    case 150:
        zbuduj(nazwa(n), brak, false, CZ);
        break;
    case 11: case 12:
        // From the document list the row's ID names the document; from the document's own window
        // no argument is passed. Any other caller gets no report.
        if (m_klasa == QLatin1String("TfrmDokumenty"))
            zbuduj("Tfrm011", id(), false, CZ);
        else if (m_klasa == QLatin1String("TfrmDokumentyDane"))
            zbuduj("Tfrm011", brak, false, CZ);
        break;
    case 13: case 15: case 26: case 31: case 32: case 36: case 101: case 115: case 122: case 123: case 124:
    case 301: case 302: case 303: case 304: case 305: case 306:
        zbuduj(nazwa(n), brak, ZP, false);
        break;
    case 17: case 18:
        zbuduj("Tfrm017", brak, false, CZ);
        break;
    case 23:
        zbuduj("Tfrm022", id(), false, CZ);
        break;
    case 24: case 25:
        // The first line counts only when the list has at least two: "3" followed by another line
        // passes 3, a lone "3" passes 0.
        zbuduj(nazwa(n), m_params && m_params->size() > 1 ? linia(0).trimmed().toInt() : 0, false, CZ);
        break;
    case 30:
        if (m_klasa == QLatin1String("TfrmDokumentyDane"))
            zbuduj("Tfrm030", wartosc(QStringLiteral("ID_DOKUMENTU")), false, CZ);
        break;
    case 34:
        zbuduj("Tfrm034", QString(), false, CZ);
        break;
    case 35:
        zbuduj("Tfrm034", wartosc(QStringLiteral("AGREGACJA")).toString(), false, CZ);
        break;
    case 38:
        zbuduj("Tfrm038", QString(), false, CZ);
        break;
    case 39:
        zbuduj("Tfrm038", id().toString(), false, CZ);
        break;
    case 40: case 41:
        // Printout 40 passes 0 and 41 passes 1 to the same form.
        zbuduj("Tfrm040", n - 40, ZP, false);
        break;
    case 104:
        // The rewrite has to come first, because zbuduj() makes the form read the list as soon as
        // it exists.
        if (m_params)
            przepisz(id(), 4);
        zbuduj("Tfrm103", id(), false, CZ);
        break;
    case 108:
        // Here the form is built before the list is rewritten, so reading is switched off in
        // zbuduj() and done by hand below.
        zbuduj("Tfrm107", brak, false, false);
        if (m_params)
            przepisz(id(), 3);
        // The cast holds because zbuduj() stores only TfrmWydruk forms; the test covers the case
        // where none was made.
        if (m_formularz && m_params)
            static_cast<TfrmWydruk *>(m_formularz.data())->vPodstawParametry(m_params);
        break;
    case 110:
        zbuduj("Tfrm110", linia(0).trimmed().toInt(), false, CZ);
        break;
    case 111:
        if (m_params)
            m_params->insert(0, id().toString());
        zbuduj("Tfrm110", id(), false, CZ);
        break;
    case 113:
        if (m_params) {
            // Called only for its range check: it throws when there is no second line, before the
            // index below would run past the end.
            linia(1);
            (*m_params)[1] = QString();
        }
        zbuduj("Tfrm113", brak, ZP, false);
        break;
    case 116:
        // The date travels as text in a fixed order of year, month and day, whatever format the
        // program displays.
        zbuduj("Tfrm115", wartosc(QStringLiteral("DATA_PLATNOSCI")).toDate().toString(QStringLiteral("yyyy-MM-dd")), ZP,
               false);
        break;
    case 117:
        zbuduj("Tfrm113", brak, ZP, false);
        break;
    case 118:
        // With -1 the form is not tied to a row; printout 119 passes the row's ID to the same
        // form.
        zbuduj("Tfrm118", -1, false, CZ);
        break;
    case 119:
        zbuduj("Tfrm118", id(), false, CZ);
        break;
    case 121:
        zbuduj("Tfrm113", brak, ZP, CZ);
        break;
    case 125:
        zbuduj("Tfrm125", -1, false, false);
        break;
    case 126:
        zbuduj("Tfrm125", id(), false, false);
        break;
    case 127:
        // The same form as 125 and 126, but the identifier comes from the row's ID_KOMPENSATA
        // instead of its ID.
        zbuduj("Tfrm125", wartosc(QStringLiteral("ID_KOMPENSATA")), false, false);
        break;
    case 151:
        zbuduj("Tfrm151", linia(0), false, CZ);
        break;
    case 152:
        zbuduj("Tfrm151", brak, false, CZ);
        break;
    case 300:
        zbuduj("Tfrm300", brak, ZP, CZ);
        break;
    case 307:
        // The RB-27 form of its own: the RB-28 form would print an RB-27 report under the
        // expenditure headings.
        zbuduj("Tfrm307", brak, ZP, false);
        break;
    default:
        break;
    }
}

void TfrmSelect::actPrintExecute()
{
    // Cleared first, so that a choice that fails cannot leave an earlier report behind to be
    // taken.
    m_raport.reset();
    m_formularz = nullptr;
    // Every print reads the caller's lines as they are, whatever an earlier one rewrote.
    if (m_zrodlo)
        m_kopia = *m_zrodlo;
    const int wiersz = lstWydruk->currentRow();
    // The current row alone is not enough: a list can have a current line that is not selected.
    const bool wybrany = wiersz >= 0 && wiersz < m_numery.size() && lstWydruk->item(wiersz)->isSelected();
    if (wybrany) {
        const int numer = m_numery.at(wiersz).toInt();
        try {
            if (numer < 1) {
                // The default printout is drawn from the query itself, so without one the dialog
                // closes as cancelled.
                if (!m_query) {
                    done(2);
                    return;
                }
                // Dates as the program shows them, on paper as on screen.
                auto *dyn = new TfrmDynamic(m_caller, dmMain ? dmMain->PobierzFormatDaty() : sys::shortDateFormat(), -1,
                                            m_query);
                m_formularz = dyn;
                m_raport.reset(dyn->takeReport());
                m_numer = 0;
            } else {
                m_numer = numer;
                vWykonaj(numer);
            }
        } catch (const std::exception &e) {
            // The window stays open for another choice; the half-built form goes.
            m_raport.reset();
            if (m_formularz)
                m_formularz->deleteLater();
            m_formularz = nullptr;
            ui::MessageBox::show(this, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
            return;
        }
    }
    if (m_raport) {
        m_raport->tag = m_numer;
        // The form and its queries go with its report when the preview frees it, so printing
        // again and again leaves no open cursors on the caller's connection.
        if (m_formularz)
            connect(m_raport.get(), &QObject::destroyed, m_formularz.data(), &QObject::deleteLater);
        done(6);
        return;
    }
    // Reached when no line is selected, when vWykonaj() has nothing for the number, or when the
    // form gave no report. The dialog stays open for another choice.
    ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), QStringLiteral("Nie wybrano wydruku/ wydruk jest nieobsługiwany"),
                         ui::MessageBox::Icon::Error);
}

void TfrmSelect::actCancelExecute()
{
    done(2);
}

void TfrmSelect::actHelpExecute()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QStringLiteral("html/wydruki.html"));
}
