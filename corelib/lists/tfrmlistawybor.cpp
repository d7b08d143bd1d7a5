/*
 * Lets the user tick records of a query supplied by the caller and returns their identifiers as
 * comma-separated text. The constructor builds the window and calls vWypelnij, which adds one item
 * per record and keeps its identifier at the same position in m_id. Saving walks both by position,
 * stores the text for sWynik() and accepts the dialog; cancelling leaves that text empty. The
 * caller therefore has to look at the dialog's result to tell a cancelled window from one saved
 * with nothing ticked.
 */
#include "tfrmlistawybor.h"

#include "corelib/cdane.h"

#include <fb/query.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

TfrmListaWybor *frmListaWybor = nullptr;

namespace {

const int kObrazAnuluj = 0;   // D_ANULUJ
const int kObrazZastosuj = 40; // D_ZASTOSUJ
const int kObrazWyczysc = 7;  // D_WYCZYSC
const QColor kTlo(226, 226, 226);
const QColor kZaznaczonyBezFokusu(82, 82, 82);
const QColor kNieparzysty(245, 245, 245);

// Items on alternating white and light grey, the current one on maroon (dark grey without
// the focus) in white bold text.
class Malarz : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the background, the check box and the text by hand. Painting and height are all that
    // is replaced, so a click on the box is still handled by the base delegate.
    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        QStyleOptionViewItem o = opcje;
        // Copies the item's text, check state and font into o; the lines below read them from
        // there.
        initStyleOption(&o, indeks);
        const bool biezacy = o.state & QStyle::State_Selected;
        const bool fokus = o.widget && o.widget->hasFocus();
        QColor tlo = indeks.row() % 2 == 0 ? QColor(Qt::white) : kNieparzysty;
        QColor tekst = Qt::black;
        QFont czcionka = o.font;
        if (biezacy) {
            tlo = fokus ? QColor(128, 0, 0) : kZaznaczonyBezFokusu;
            tekst = Qt::white;
        } else {
            // The list's own font is bold, so the items that are not selected have to be made
            // regular here.
            czcionka.setBold(false);
        }
        p->save();
        p->fillRect(o.rect, tlo);
        QStyleOptionButton pole;
        // In a row 17 pixels high the box is min(15, 13) = 13 pixels wide, starts (17 - 13) / 2 =
        // 2 pixels from the top, and the text begins 13 + 6 = 19 pixels from the left.
        const int bok = qMin(o.rect.height() - 2, 13);
        pole.rect = QRect(o.rect.left() + 2, o.rect.top() + (o.rect.height() - bok) / 2, bok, bok);
        pole.state = QStyle::State_Enabled | (o.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        const QWidget *w = o.widget;
        (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorCheckBox, &pole, p, w);
        p->setPen(tekst);
        p->setFont(czcionka);
        p->drawText(o.rect.adjusted(bok + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, o.text);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // A fixed height for each row, which fits the uniform item sizes set on the list.
        return QSize(QStyledItemDelegate::sizeHint(o, i).width(), 17);
    }
};

} // namespace

// sZaznaczone holds the identifiers to tick at the start, separated by commas without spaces.
// sPoleId names the identifier field; sPole1 and sPole2 name the fields that make up the item
// text, and either may be empty.
TfrmListaWybor::TfrmListaWybor(QWidget *owner, const QString &sTytul, const QString &sZapytanie,
                               const QString &sZaznaczone, const QString &sPoleId, const QString &sPole1,
                               const QString &sPole2)
    : QDialog(owner), m_zapytanie(sZapytanie), m_zaznaczone(sZaznaczone), m_poleId(sPoleId), m_pole1(sPole1),
      m_pole2(sPole2)
{
    setObjectName(QStringLiteral("frmListaWybor"));
    setWindowTitle(sTytul);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);

    chlLista = ui::named(new QListWidget(this), QStringLiteral("chlLista"));
    QFont czcionka(QStringLiteral("Arial"));
    czcionka.setPixelSize(13);
    czcionka.setBold(true);
    chlLista->setFont(czcionka);
    chlLista->setItemDelegate(new Malarz(chlLista));
    chlLista->setUniformItemSizes(true);
    chlLista->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double click anywhere on a row turns its tick over, so the small box need not be hit.
    connect(chlLista, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    // The query belongs to the window and is destroyed with it. It runs in the main transaction of
    // dmMain; without dmMain it has no database.
    queLista = new fb::Query(dmMain ? dmMain->dbGlowna : nullptr, dmMain ? dmMain->tsnGlowna : nullptr, this);
    queLista->setObjectName(QStringLiteral("queLista"));

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    actHelp = ui::namedAction(this, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actZaznaczWszystko = ui::namedAction(this, QStringLiteral("actZaznaczWszystko"), QStringLiteral("Zaznacz wszystko"),
                                         QKeySequence(Qt::CTRL | Qt::Key_A));
    actWyczysc = ui::namedAction(this, QStringLiteral("actWyczysc"), QStringLiteral("Wyczyść"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actZapisz, &QAction::triggered, this, &TfrmListaWybor::actZapiszExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmListaWybor::actAnulujExecute);
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("HTML/wstep.html"));
    });
    connect(actZaznaczWszystko, &QAction::triggered, this, [this] { vZaznacz(true); });
    connect(actWyczysc, &QAction::triggered, this, [this] { vZaznacz(false); });

    popMenu = new QMenu(this);
    ui::keepAccessLetters(popMenu);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    popMenu->addAction(actZaznaczWszystko);
    popMenu->addAction(actWyczysc);
    popMenu->addSeparator();
    // F10 applies the choice as Ctrl+S does: a menu item named so is expected to.
    QAction *zastosuj = popMenu->addAction(QStringLiteral("Za&stosuj zmiany"));
    zastosuj->setObjectName(QStringLiteral("pmiZastosuj"));
    zastosuj->setShortcut(QKeySequence(Qt::Key_F10));
    // Added to the window as well as to the menu, so that F10 works while the menu is closed.
    addAction(zastosuj);
    connect(zastosuj, &QAction::triggered, this, &TfrmListaWybor::actZapiszExecute);
    popMenu->addAction(actAnuluj);
    connect(chlLista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popMenu->popup(chlLista->viewport()->mapToGlobal(pos)); });

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    btnWyczysc = ui::pictureButton(QStringLiteral("btnWyczysc"), actWyczysc, przyciski, kObrazWyczysc);
    btnZapisz = ui::pictureButton(QStringLiteral("btnZapisz"), actZapisz, przyciski, kObrazZastosuj);
    btnAnuluj = ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, przyciski, kObrazAnuluj);
    QHBoxLayout *pasek = ui::keyedButtonRow({{btnWyczysc, "Ctrl+Del"}, {btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}});

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(chlLista, 1);
    uklad->addLayout(pasek);
    resize(397, 634);

    // Comes after the list and the query have been created, as it uses both. The first row is then
    // made current, so the keyboard works at once.
    vWypelnij();
    if (chlLista->count() > 0)
        chlLista->setCurrentRow(0);
    chlLista->setFocus();
}

TfrmListaWybor::~TfrmListaWybor()
{
    // A later window may have taken over the global pointer, so it is cleared only if it still
    // points here.
    if (frmListaWybor == this)
        frmListaWybor = nullptr;
}

void TfrmListaWybor::vWypelnij()
{
    chlLista->clear();
    m_id.clear();
    // Commas are put round the whole text so that its first and last identifiers also have one on
    // both sides: "12,20" becomes ",12,20,", where ",20," is found and ",2," is not. A space after
    // a comma would prevent a match.
    const QString ramka = QLatin1Char(',') + m_zaznaczone + QLatin1Char(',');
    try {
        queLista->close();
        queLista->setSql(m_zapytanie);
        queLista->open();
        queLista->last();
        // The count only reserves room in advance. The loop below stops at eof, so a different
        // count would do no harm.
        m_id.reserve(std::size_t(queLista->recordCount()));
        fb::Field &id = queLista->fieldByName(m_poleId);
        // The text fields are optional: an empty name or a name the query lacks gives a null
        // pointer, and that part is left out of the item text.
        fb::Field *pole1 = m_pole1.isEmpty() ? nullptr : queLista->findField(m_pole1);
        fb::Field *pole2 = m_pole2.isEmpty() ? nullptr : queLista->findField(m_pole2);
        for (queLista->first(); !queLista->eof(); queLista->next()) {
            // Read before the item is created, so a failure here adds neither an item nor an
            // identifier.
            const int identyfikator = int(id.asInteger());
            QString tekst;
            if (pole1)
                tekst += pole1->asString();
            if (pole2) {
                // The dash goes only between two parts: "A" and "B" give "A - B", while an empty
                // first part gives just "B".
                if (!tekst.isEmpty())
                    tekst += QStringLiteral(" - ");
                tekst += pole2->asString();
            }
            auto *item = new QListWidgetItem(tekst, chlLista);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Identifiers match only between commas: 2 does not tick 20.
            const bool zaznacz = pole2 && ramka.contains(QLatin1Char(',') + QString::number(identyfikator) + QLatin1Char(','));
            item->setCheckState(zaznacz ? Qt::Checked : Qt::Unchecked);
            // Keeps m_id in step with the list: entry i belongs to row i. Sorting the list or
            // removing items from it alone would break the result.
            m_id.push_back(identyfikator);
        }
    } catch (const std::exception &) {
        // The window shows what was read before the failure.
    }
}

void TfrmListaWybor::vZaznacz(bool bTak)
{
    for (int i = 0; i < chlLista->count(); ++i)
        chlLista->item(i)->setCheckState(bTak ? Qt::Checked : Qt::Unchecked);
}

// Collects the ticked rows in list order. With identifiers 3, 7 and 9 and the first and last
// ticked, the result is "3,9"; with nothing ticked it is empty and the dialog is still accepted.
void TfrmListaWybor::actZapiszExecute()
{
    QStringList wynik;
    // The second bound covers a fill that failed between adding an item and storing its
    // identifier.
    for (int i = 0; i < chlLista->count() && i < int(m_id.size()); ++i)
        if (chlLista->item(i)->checkState() == Qt::Checked)
            wynik << QString::number(m_id[std::size_t(i)]);
    m_wynik = wynik.join(QLatin1Char(','));
    done(QDialog::Accepted);
}

void TfrmListaWybor::actAnulujExecute()
{
    // m_wynik is not touched, so sWynik() stays empty.
    done(QDialog::Rejected);
}
