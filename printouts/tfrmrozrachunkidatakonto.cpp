/*
 * Collects the parameters of a payment demand or an interest note: a date, an amount, a note
 * number and the bank accounts to be printed. The constructor builds the fields, fills chlBank
 * from KL_BANKI and sets the captions by the mode. Check marks change through actions, whether
 * started by mouse, key or menu. The amount's text becomes dKwota in edtKwotaExit, which runs when
 * a text field loses focus and once more just before the window closes with result 6. Esc closes
 * it with 2.
 */
#include "tfrmrozrachunkidatakonto.h"

#include "corelib/session/sesja.h"
#include <corelib/lists/cstanlisty.h>

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>

#include <QAction>
#include <QColor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// Only sTryb equal to "ODS" gives the interest note; any other text gives the payment demand,
// where the note number is hidden. An invalid tData is shown as 30 December 1899, the lowest date
// the field is set to take.
TfrmRozrachunkiDataKonto::TfrmRozrachunkiDataKonto(QWidget *owner, const QDateTime &tData, const QString &sTryb)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRozrachunkiDataKonto"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(pal);
    setMinimumSize(400, 400);

    actOk = ui::namedAction(this, QStringLiteral("actOk"), QStringLiteral("Za&stosuj zmiany"),
                            QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S - Zastosuj wybrane"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QString(), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj wybrane"));
    actCheck = ui::namedAction(this, QStringLiteral("actCheck"), QStringLiteral("&Zaznacz"));
    actCheckAll = ui::namedAction(this, QStringLiteral("actCheckAll"), QStringLiteral("Zaznacz &wszystkie"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A));
    actCheckNone = ui::namedAction(this, QStringLiteral("actCheckNone"), QStringLiteral("&Odznacz wszystkie"),
                                   QKeySequence(Qt::CTRL | Qt::Key_D));
    // Ctrl+S can come while the cursor is still in edtKwota, with no loss of focus before it.
    // Without this call dKwota would then keep the amount from the last exit and miss what was
    // just typed.
    connect(actOk, &QAction::triggered, this, [this] {
        edtKwotaExit();
        done(6);
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { done(2); });
    connect(actCheck, &QAction::triggered, this, [this] { vPrzelacz(); });
    connect(actCheckAll, &QAction::triggered, this, [this] { vZaznaczWszystkie(true); });
    connect(actCheckNone, &QAction::triggered, this, [this] { vZaznaczWszystkie(false); });

    auto *gora = new QWidget(this);
    gora->setObjectName(QStringLiteral("pnlTop"));
    auto *siatka = new QGridLayout(gora);
    lblData = new QLabel(gora);
    lblData->setObjectName(QStringLiteral("lblData"));
    dtpData = new ui::DateEdit(gora);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setMinimumDate(QDate(1899, 12, 30));
    dtpData->setDate(tData.isValid() ? tData.date() : QDate(1899, 12, 30));
    dtpData->installEventFilter(this);
    lblKwota = new QLabel(QStringLiteral("Kwota upomnienia"), gora);
    lblKwota->setObjectName(QStringLiteral("lblKwota"));
    edtKwota = new QLineEdit(QStringLiteral("0.00"), gora);
    edtKwota->setObjectName(QStringLiteral("edtKwota"));
    edtKwota->installEventFilter(this);
    lblParam1 = new QLabel(QStringLiteral("Numer noty odsetkowej"), gora);
    lblParam1->setObjectName(QStringLiteral("lblParam1"));
    edtParam1 = new QLineEdit(gora);
    edtParam1->setObjectName(QStringLiteral("edtParam1"));
    edtParam1->installEventFilter(this);
    siatka->addWidget(lblData, 0, 0);
    siatka->addWidget(dtpData, 0, 1);
    siatka->addWidget(lblKwota, 1, 0);
    siatka->addWidget(edtKwota, 1, 1);
    siatka->addWidget(lblParam1, 2, 0);
    siatka->addWidget(edtParam1, 2, 1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    // Without focus and selection this list serves as a plain text block above the accounts.
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    ListBox1->addItems({QString(), QStringLiteral("Z poniższej listy kont bankowych należy wybrać te, "),
                        QStringLiteral("które będą widniały na wydruku wezwania do zapłaty. ")});
    // Room for the three entries, the empty first one included, and 4 pixels over: rows of 17
    // pixels give 55.
    ListBox1->setFixedHeight(ListBox1->sizeHintForRow(0) * 3 + 4);
    QPalette pl = ListBox1->palette();
    pl.setColor(QPalette::Base, QColor(0xE2, 0xE2, 0xE2));
    ListBox1->setPalette(pl);

    chlBank = new QListWidget(this);
    chlBank->setObjectName(QStringLiteral("chlBank"));
    // The list sorts its entries by their text as they are added, so the final order is the list's
    // own and not that of the query's ORDER BY.
    chlBank->setSortingEnabled(true);
    chlBank->installEventFilter(this);
    chlBank->setContextMenuPolicy(Qt::CustomContextMenu);
    popBank = new QMenu(this);
    popBank->setObjectName(QStringLiteral("popBank"));
    popBank->addAction(actCheck);
    popBank->addAction(actCheckAll);
    popBank->addAction(actCheckNone);
    popBank->addSeparator();
    popBank->addAction(actOk);
    // The position arrives in the coordinates of the list's viewport, so it is the viewport that
    // maps it to the screen.
    connect(chlBank, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popBank->popup(chlBank->viewport()->mapToGlobal(p)); });
    // The mark changes only through actCheck: the entries are not checkable by the view itself,
    // so one click is one switch.
    connect(chlBank, &QListWidget::itemClicked, this, [this] { actCheck->trigger(); });

    ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    btnOk = ui::pictureButton(QStringLiteral("btnOk"), actOk, obrazy, 14);
    btnAnuluj = ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, obrazy, 0);
    auto *dol = new QWidget(this);
    dol->setObjectName(QStringLiteral("pnlBottom"));
    auto *dolUklad = new QVBoxLayout(dol);
    dolUklad->setContentsMargins(4, 0, 4, 4);
    dolUklad->addLayout(ui::keyedButtonRow({{btnOk, "Ctrl+S"}, {btnAnuluj, "Esc"}}));

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(gora);
    uklad->addWidget(ListBox1);
    uklad->addWidget(chlBank, 1);
    uklad->addWidget(dol);

    // Zero agrees with the "0.00" that edtKwota starts with.
    dKwota = sys::Decimal();
    if (dmMain) {
        try {
            // The query lives only within this block; the entries keep their own text and do not
            // depend on it later.
            fb::Query q(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            q.setSql(QStringLiteral("SELECT * FROM KL_BANKI WHERE ID>0 ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("NAZWA")));
            q.open();
            for (; !q.eof(); q.next()) {
                // Name and account are joined by five spaces into one text. Nothing else of the
                // row is kept in the entry, and zaznaczoneBanki returns this same text, so a
                // change of its form reaches the callers too.
                auto *w = new QListWidgetItem(q.fieldByName(QStringLiteral("NAZWA")).asString() + QString(5, QLatin1Char(' '))
                                              + q.fieldByName(QStringLiteral("KONTO")).asString());
                w->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                // The state must be set even though it is unchecked: an item that has no check
                // state is drawn without a box.
                w->setCheckState(Qt::Unchecked);
                chlBank->addItem(w);
            }
        } catch (const std::exception &) {
            // The entries read so far stay.
        }
    }

    const bool bNota = sTryb == QLatin1String("ODS");
    setWindowTitle(bNota ? QStringLiteral("Parametry wystawienia noty odsetkowej")
                         : QStringLiteral("Parametry wystawienia wezwania do zapłaty"));
    lblData->setText(bNota ? QStringLiteral("Nota z dnia ") : QStringLiteral("Data płatności "));
    lblParam1->setVisible(bNota);
    edtParam1->setVisible(bNota);
    // Comes last, since the size depends on whether the note number's row is visible; the minimum
    // of 400 by 400 still holds.
    adjustSize();
}

// Returns the texts of the marked entries in the order shown. The result is empty when nothing is
// marked or no account could be read.
QStringList TfrmRozrachunkiDataKonto::zaznaczoneBanki() const
{
    QStringList w;
    for (int i = 0; i < chlBank->count(); ++i)
        if (chlBank->item(i)->checkState() == Qt::Checked)
            w << chlBank->item(i)->text();
    return w;
}

// Reads the amount from the field into dKwota and writes it back in the mask's form. The mask
// groups thousands with spaces, so ordinary and non-breaking spaces are removed first, or the
// method could not read its own output: "1 234.50" is parsed as 1234.50. Text that does not parse
// becomes zero, and the field then shows that zero. Calling it again on its own result changes
// nothing, so it may run on each exit and on accepting.
void TfrmRozrachunkiDataKonto::edtKwotaExit()
{
    QString t = edtKwota->text();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0xA0));
    const std::optional<sys::Decimal> d = sys::Decimal::parse(t);
    dKwota = d ? *d : sys::Decimal();
    edtKwota->setText(sys::formatNumber(QStringLiteral("### ##0.00"), dKwota));
}

// Switches the current entry. A mouse press makes the entry under it current before itemClicked
// comes, so a click and a key can share this method. With no current entry, as in an empty list,
// nothing happens.
void TfrmRozrachunkiDataKonto::vPrzelacz()
{
    QListWidgetItem *w = chlBank->currentItem();
    if (!w)
        return;
    w->setCheckState(w->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Sets the state outright and does not switch it, so a mixed list ends up uniform: with one of
// three entries marked, true leaves three marked and false none.
void TfrmRozrachunkiDataKonto::vZaznaczWszystkie(bool bZaznacz)
{
    for (int i = 0; i < chlBank->count(); ++i)
        chlBank->item(i)->setCheckState(bZaznacz ? Qt::Checked : Qt::Unchecked);
}

// Gives Enter and Space their meaning by the field they are pressed in and follows the focus of
// the fields. The handled keys return true, so the widget does not act on them as well; the focus
// events go on to the widget, which needs them for its own cursor and drawing.
bool TfrmRozrachunkiDataKonto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (o == dtpData && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            actOk->trigger();
            return true;
        }
        // actCheck has no shortcut of its own, so these keys switch a mark only while the list has
        // the focus.
        if (o == chlBank && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
            actCheck->trigger();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && (o == edtKwota || o == edtParam1) && isVisible()) {
        // Leaving the note number also lands here, but it is still only the amount that is read
        // and rewritten. The isVisible() test skips the focus loss that comes once the window is
        // hidden.
        edtKwotaExit();
    } else if (e->type() == QEvent::FocusIn && o == chlBank && chlBank->count() > 0) {
        // Each time the list gains focus its first row becomes current, so that Space or Enter has
        // an entry to switch. On a mouse click the focus comes first and the press then moves the
        // current row to the entry clicked.
        chlBank->setCurrentRow(0);
    }
    return QDialog::eventFilter(o, e);
}
