/*
 * Asks for a day or a fiscal period and a yes/no on zero balances, and leaves the answers in its
 * public widgets. The constructor builds the actions and inputs, fills the period list from the
 * database, checks one radio button and lets rbDzienClick() enable the matching input. That method
 * runs again on each click and on showing, so the two rows stay in step with the buttons.
 * iTypDaty() and iOkres() return what the constructor was given; the user's choice has to be read
 * from the widgets before the dialog is freed.
 */
#include "tfrmrozrachunkisalda.h"

#include <corelib/cdane.h>

#include <fb/sql.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

TfrmRozrachunkiSalda::TfrmRozrachunkiSalda(QWidget *owner, int iTypDaty, const QDateTime &tData, int iOkres)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      m_typDaty(iTypDaty), m_okres(iOkres)
{
    setObjectName(QStringLiteral("frmRozrachunkiSalda"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kolorTla());
    setPalette(pal);
    setMinimumSize(300, 150);
    resize(330, 161);

    actOk = ui::namedAction(this, QStringLiteral("actOk"), QStringLiteral("Za&stosuj zmiany"),
                            QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ctrl+S - Zastosuj wybrane"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QString(), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj wybrane"));
    // Buttons, shortcuts and Enter in the date all end in these two actions, so the result codes
    // are set here; only closing the window goes through reject() instead.
    connect(actOk, &QAction::triggered, this, [this] { done(6); });
    connect(actAnuluj, &QAction::triggered, this, [this] { done(2); });

    auto *gora = new QWidget(this);
    gora->setObjectName(QStringLiteral("pnlTop"));
    auto *siatka = new QGridLayout(gora);
    rbDzien = new QRadioButton(gora);
    rbDzien->setObjectName(QStringLiteral("rbDzien"));
    Label1 = new QLabel(QStringLiteral("Data potwierdzenia salda "), gora);
    Label1->setObjectName(QStringLiteral("Label1"));
    dtpPlatnosc = new ui::DateEdit(gora);
    dtpPlatnosc->setObjectName(QStringLiteral("dtpPlatnosc"));
    dtpPlatnosc->setMinimumDate(QDate(1899, 12, 30));
    // An invalid tData shows as 30 December 1899, which is also the earliest date the field takes.
    dtpPlatnosc->setDate(tData.isValid() ? tData.date() : QDate(1899, 12, 30));
    dtpPlatnosc->installEventFilter(this);
    // It shares its parent with rbDzien, so Qt's automatic exclusion unchecks one when the other
    // is checked.
    rbMiesiac = new QRadioButton(gora);
    rbMiesiac->setObjectName(QStringLiteral("rbMiesiac"));
    Label2 = new QLabel(QStringLiteral("Stan na koniec miesiąca"), gora);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbOkres = new QComboBox(gora);
    cmbOkres->setObjectName(QStringLiteral("cmbOkres"));
    cmbOkres->setEditable(false);
    siatka->addWidget(rbDzien, 0, 0);
    siatka->addWidget(Label1, 0, 1);
    siatka->addWidget(dtpPlatnosc, 0, 2);
    siatka->addWidget(rbMiesiac, 1, 0);
    siatka->addWidget(Label2, 1, 1);
    siatka->addWidget(cmbOkres, 1, 2);
    // A wider dialog widens the inputs; the captions stay beside their buttons.
    siatka->setColumnStretch(2, 1);

    rgSaldo = new ui::RadioGroup(QStringLiteral(" Drukuj salda zerowe "), {QStringLiteral("&NIE"), QStringLiteral("&TAK")},
                                 2, this);
    rgSaldo->setObjectName(QStringLiteral("rgSaldo"));
    // Index 0 is the "&NIE" entry: zero balances are left out unless the user asks for them.
    rgSaldo->setItemIndex(0);

    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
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
    uklad->addWidget(rgSaldo);
    uklad->addWidget(dol);

    // The periods by position: an entry's index is its period's ID (rows 0 to 12).
    cmbOkres->clear();
    // ORDER BY ID is what makes position and ID agree, and it holds only while the IDs start at 0
    // without gaps. Without dmMain the list stays empty.
    if (dmMain) {
        std::unique_ptr<fb::Sql> sql(dmMain->ibStworzIBSQL(
            true, QStringLiteral("SELECT ID,NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID>=0 ORDER BY ID"), false));
        if (sql) {
            try {
                for (; !sql->eof(); sql->next())
                    cmbOkres->addItem(sql->fieldByName(QStringLiteral("NAZWA")).asString());
                // Set after the rows exist, since an index without a row would select nothing. An
                // iOkres of 5 selects row 5, the sixth entry; 0 or less takes the period dmMain
                // reports. If reading fails earlier, this line is skipped.
                cmbOkres->setCurrentIndex(iOkres >= 1 ? iOkres : dmMain->PobierzOkresJV());
            } catch (const std::exception &) {
                // The list stays as far as it was read.
            }
        }
    }
    (iTypDaty == 3 ? rbMiesiac : rbDzien)->setChecked(true);
    // clicked comes only from the user, not from setChecked(), hence the direct call after the two
    // connections.
    connect(rbDzien, &QRadioButton::clicked, this, [this] { rbDzienClick(); });
    connect(rbMiesiac, &QRadioButton::clicked, this, [this] { rbDzienClick(); });
    rbDzienClick();
    setWindowTitle(QStringLiteral("Określ warunki wydruku potwierdzenie salda."));
    // At 330 pixels a window manager cuts the caption: the dialog opens as wide as its
    // caption in a bold title font, with room for the frame's buttons.
    QFont tytul = font();
    tytul.setBold(true);
    // A caption 380 pixels wide gives 490, so the dialog grows from 330 to 490; one of 200 gives
    // 310 and the width stays.
    const int szerokosc = QFontMetrics(tytul).horizontalAdvance(windowTitle()) + kMiejsceNaPrzyciski;
    if (width() < szerokosc)
        resize(szerokosc, height());
}

QColor TfrmRozrachunkiSalda::kolorTla()
{
    return QColor(0xE2, 0xE2, 0xE2);
}

// Derives the state of both rows from rbDzien alone instead of toggling it, so it may be called
// any number of times.
void TfrmRozrachunkiSalda::rbDzienClick()
{
    const bool dzien = rbDzien->isChecked();
    Label1->setEnabled(dzien);
    dtpPlatnosc->setEnabled(dzien);
    Label2->setEnabled(!dzien);
    cmbOkres->setEnabled(!dzien);
    for (QWidget *w : {static_cast<QWidget *>(dtpPlatnosc), static_cast<QWidget *>(cmbOkres)}) {
        QPalette p = w->palette();
        // The colour follows isEnabled(), so this loop has to come after the setEnabled() calls.
        p.setColor(QPalette::Base, w->isEnabled() ? QColor(Qt::white) : QColor(0xE1, 0xFF, 0xFF));
        w->setPalette(p);
    }
    // The constructor's call finds the dialog hidden and leaves the focus alone; the one from
    // showEvent() puts it in the active input.
    if (isVisible())
        (dzien ? static_cast<QWidget *>(dtpPlatnosc) : static_cast<QWidget *>(cmbOkres))->setFocus();
}

void TfrmRozrachunkiSalda::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::centreOn(this, nullptr);
    rbDzienClick();
}

bool TfrmRozrachunkiSalda::eventFilter(QObject *o, QEvent *e)
{
    if (o == dtpPlatnosc && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Qt reports the main Enter key and the one on the keypad separately. Returning true keeps
        // the key from the date field and from the dialog's own handling.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            actOk->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
