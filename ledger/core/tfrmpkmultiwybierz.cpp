/*
 * Runs a dialog in which the user ticks any number of synthetic accounts and gets them back as one
 * string of three-character codes, each followed by a semicolon. The constructor builds the
 * actions and buttons, loads the rows from JV_PLANKONT through the caller's database and
 * transaction, then ticks the rows named in the incoming selection. Loading has to come first,
 * because ticking works on the existing rows and also makes the list visible again. Applying
 * rebuilds the result from the check boxes; cancelling leaves it alone.
 */
#include "tfrmpkmultiwybierz.h"

#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Selected items white on maroon (dark grey without the focus), the others on alternating
// light rows; the text 5 pixels from the left edge.
class Malowanie : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        // The option arrives const, so the colours and state are changed on a copy.
        QStyleOptionViewItem o(opcje);
        initStyleOption(&o, indeks);
        const bool bWybrany = o.state & QStyle::State_Selected;
        const bool bFokus = o.state & QStyle::State_HasFocus;
        // Selection wins over the striping: row 0 is white, row 1 light grey, and a selected row
        // takes neither.
        const QColor tlo = bWybrany ? (bFokus ? QColor(128, 0, 0) : QColor(0x52, 0x52, 0x52))
                                    : (indeks.row() % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
        p->fillRect(o.rect, tlo);
        // The check box as the style draws it, then the text.
        o.backgroundBrush = Qt::NoBrush;
        // Without this the style would paint its own highlight over the background just filled.
        o.state &= ~QStyle::State_Selected;
        const QString sTekst = o.text;
        o.text.clear();
        QStyledItemDelegate::paint(p, o, indeks);
        QFont f = o.font;
        f.setBold(bWybrany);
        p->setFont(f);
        p->setPen(bWybrany ? Qt::white : Qt::black);
        // With a decoration width of 16 the text starts 5 + 16 + 18 = 39 pixels from the left,
        // clear of the check box.
        const int x = o.rect.left() + 5 + o.decorationSize.width() + 18;
        p->drawText(QRect(x, o.rect.top(), o.rect.right() - x, o.rect.height()), Qt::AlignVCenter | Qt::AlignLeft, sTekst);
    }
};

} // namespace

TfrmPKMultiWybierz::TfrmPKMultiWybierz(QWidget *owner, const QString &sWybor, const ui::ImageList *obrazy, fb::Query *zrodlo)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPKMultiWybierz"));
    setWindowTitle(QStringLiteral("Wybór kont syntetycznych"));
    setSizeGripEnabled(true);
    resize(276, 525);
    chlPK = ui::named(new QListWidget(this), QStringLiteral("chlPK"));
    // A view does not take ownership of its delegate, so the list is made its parent.
    chlPK->setItemDelegate(new Malowanie(chlPK));

    actOk = ui::namedAction(this, QStringLiteral("actOk"), QStringLiteral("Za&stosuj zmiany"), QKeySequence(Qt::Key_F10),
                            QStringLiteral("F10 - Zastosuj wybrane"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj wybrane"));
    actWszystko = ui::namedAction(this, QStringLiteral("actWszystko"), QStringLiteral("Zaznacz wszystko"), QKeySequence(Qt::CTRL | Qt::Key_A));
    actNic = ui::namedAction(this, QStringLiteral("actNic"), QStringLiteral("Brak zaznaczenia"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actOdwroc = ui::namedAction(this, QStringLiteral("actOdwroc"), QStringLiteral("Odwróć zaznaczenie"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(actOk, &QAction::triggered, this, &TfrmPKMultiWybierz::actOkExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmPKMultiWybierz::actAnulujExecute);
    // Mode 1 ticks every row, 0 clears every row, and 2 inverts: a ticked row fails both tests and
    // is cleared.
    auto zaznacz = [this](int tryb) {
        for (int i = 0; i < chlPK->count(); ++i) {
            QListWidgetItem *p = chlPK->item(i);
            const bool bTak = tryb == 1 || (tryb == 2 && p->checkState() != Qt::Checked);
            p->setCheckState(bTak ? Qt::Checked : Qt::Unchecked);
        }
    };
    connect(actWszystko, &QAction::triggered, this, [zaznacz] { zaznacz(1); });
    connect(actNic, &QAction::triggered, this, [zaznacz] { zaznacz(0); });
    connect(actOdwroc, &QAction::triggered, this, [zaznacz] { zaznacz(2); });

    btnOk = ui::named(new QToolButton(this), QStringLiteral("btnOk"));
    btnOk->setDefaultAction(actOk);
    btnAnuluj = ui::named(new QToolButton(this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setDefaultAction(actAnuluj);
    for (QToolButton *b : {btnOk, btnAnuluj})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The image list may be null or short; the buttons then show text alone. Icons set on the
    // actions reach the buttons through their default action.
    if (obrazy) {
        if (obrazy->count() > 14)
            actOk->setIcon(obrazy->icon(14));
        if (obrazy->count() > 0)
            actAnuluj->setIcon(obrazy->icon(0));
    }

    auto *gora = new QWidget(this);
    gora->setFixedHeight(6);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(gora);
    uklad->addWidget(chlPK, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnOk, "F10"}, {btnAnuluj, "Esc"}}));

    vWypelnij(zrodlo);
    vZaznacz(sWybor);
}

TfrmPKMultiWybierz::~TfrmPKMultiWybierz()
{
    // Gives the owner its input back when the dialog is destroyed, however it was closed.
    if (parentWidget())
        parentWidget()->setEnabled(true);
}

void TfrmPKMultiWybierz::vWypelnij(fb::Query *zrodlo)
{
    chlPK->setVisible(false);
    m_query = new fb::Query(this);
    if (zrodlo) {
        // Sharing the transaction lists the accounts as the caller's own query sees them.
        m_query->setDatabase(zrodlo->database());
        m_query->setTransaction(zrodlo->transaction());
    }
    m_query->setSql(QStringList{QStringLiteral("SELECT ID,NAZWA_WYSWIETLANA,NAZWA FROM JV_PLANKONT"),
                                QStringLiteral("WHERE SYNTETYCZNE=1 AND ID>0"), QStringLiteral("ORDER BY NAZWA_WYSWIETLANA ASC")});
    try {
        m_query->open();
        while (!m_query->eof()) {
            // The text must begin with the display symbol: its first three characters are the key
            // that both vZaznacz and actOkExecute use.
            auto *p = new QListWidgetItem(m_query->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString() + QStringLiteral("   ")
                                              + m_query->fieldByName(QStringLiteral("NAZWA")).asString(),
                                          chlPK);
            p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so the flag alone is
            // not enough.
            p->setCheckState(Qt::Unchecked);
            m_query->next();
        }
    } catch (const std::exception &) {
        // What was read so far stays.
    }
    m_query->close();
}

// A code counts only once a semicolon or newline ends it: "010;020;" ticks the first row starting
// with 010, then the first with 020. Codes without a row are skipped, and an empty one matches
// nothing, since each text holds at least the three separating spaces.
void TfrmPKMultiWybierz::vZaznacz(const QString &sWybor)
{
    QString sToken;
    for (const QChar c : sWybor) {
        if (c == QLatin1Char(';') || c == QLatin1Char('\n')) {
            for (int i = 0; i < chlPK->count(); ++i)
                if (chlPK->item(i)->text().left(3) == sToken) {
                    chlPK->item(i)->setCheckState(Qt::Checked);
                    break;
                }
            sToken.clear();
        } else {
            sToken += c;
        }
    }
    chlPK->setVisible(true);
}

// The result follows list order, not the order of the incoming selection.
void TfrmPKMultiWybierz::actOkExecute()
{
    m_wynik.clear();
    for (int i = 0; i < chlPK->count(); ++i)
        if (chlPK->item(i)->checkState() == Qt::Checked)
            m_wynik += chlPK->item(i)->text().left(3) + QLatin1Char(';');
    // Tells an applied empty selection from a cancelled dialog, as m_wynik may be empty in both
    // cases.
    m_zastosowano = true;
    accept();
}

void TfrmPKMultiWybierz::actAnulujExecute()
{
    reject();
}
