/*
 * Collects the choices for the report of orders to pay and hands them to raportprzelewow::vPodglad
 * as one Wybor. Using the date or the short-name field also selects the radio option it belongs
 * to, through signals and an event filter. The chosen counterparty is kept in iIdKontrahenta, -1
 * meaning none; it is set either from the typed short name or from the ID the counterparty list
 * leaves in Tag. bWybor looks the short name up once more before printing, so the report follows
 * what the field says at that moment.
 */
#include "tfrmzestawienia.h"

#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "counterparties/tdmkontr.h"

#include <fb/sql.h>
#include <ui/dialogparts.h>
#include <ui/dateedit.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/mdi.h>

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmZestawieniaPrzelewow *frmZestawieniaPrzelewow = nullptr;

TfrmZestawieniaPrzelewow::TfrmZestawieniaPrzelewow(QWidget *owner, int iOdblokuj)
    : ui::MdiChild(QStringLiteral("TfrmZestawieniaPrzelewow"), owner), m_iOdblokuj(iOdblokuj)
{
    setObjectName(QStringLiteral("frmZestawienia"));
    setOwnerForm(qobject_cast<ui::MdiChild *>(owner));
    setCaption(QStringLiteral("Przelewy-Zestawienia"));
    frmZestawieniaPrzelewow = this;
    auto *s = new QVBoxLayout(this);
    rgCzyWszystkie = ui::named(new ui::RadioGroup(QStringLiteral("Jakie:"), {QStringLiteral("Wszystkie"), QStringLiteral("Zaznaczone do wystawienia")}, 0, this),
                               QStringLiteral("rgCzyWszystkie"));
    rbWszystkie = rgCzyWszystkie->button(0);
    rbZaznaczone = rgCzyWszystkie->button(1);
    rgCzyWszystkie->setItemIndex(0);
    s->addWidget(rgCzyWszystkie);

    rgCzyTermin = ui::named(new ui::RadioGroup(QStringLiteral("Termin płatności"),
                                               {QStringLiteral("Bez uwzględniania terminu"), QStringLiteral("Z terminem płatności do :")}, 0, this),
                            QStringLiteral("rgCzyTermin"));
    rgCzyTermin->setItemIndex(0);
    DateTimePickerTermin = ui::named(new ui::DateEdit(QDate::currentDate(), rgCzyTermin), QStringLiteral("DateTimePickerTermin"));
    DateTimePickerTermin->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // Index 2 puts the date after the first two items of the group's layout. The cast is
    // unchecked, so RadioGroup has to keep a box layout.
    static_cast<QBoxLayout *>(rgCzyTermin->layout())->insertWidget(2, DateTimePickerTermin);
    s->addWidget(rgCzyTermin);

    rgCzyWybranyKontrahent = ui::named(new ui::RadioGroup(QStringLiteral("Wybór kontarhenta..."),
                                                          {QStringLiteral("Wszyscy"), QStringLiteral("Wybrany kontrahent")}, 0, this),
                                       QStringLiteral("rgCzyWybranyKontrahent"));
    rgCzyWybranyKontrahent->setItemIndex(0);
    s->addWidget(rgCzyWybranyKontrahent);
    auto *kontrahent = new QHBoxLayout;
    kontrahent->addWidget(new QLabel(QStringLiteral("Skrót :"), this));
    edtSkrot = ui::named(new QLineEdit(this), QStringLiteral("edtSkrot"));
    edtSkrot->setMaxLength(60);
    kontrahent->addWidget(edtSkrot);
    spbDajKontrahenta = ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("spbDajKontrahenta"));
    spbDajKontrahenta->setToolTip(QStringLiteral("Wybór kontrahenta"));
    spbDajKontrahenta->setAutoDefault(false);
    // Keeps the button narrow: the width of the three dots plus 16 pixels, so 12 pixels of text
    // give a button of 28.
    spbDajKontrahenta->setFixedWidth(spbDajKontrahenta->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    kontrahent->addWidget(spbDajKontrahenta);
    lbNazwaKontrahenta = ui::named(new QLabel(this), QStringLiteral("lbNazwaKontrahenta"));
    lbNazwaKontrahenta->setMinimumWidth(260);
    kontrahent->addWidget(lbNazwaKontrahenta, 1);
    s->addLayout(kontrahent);

    auto *dol = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnDrukuj->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnDrukuj, "D_WYDRUK"}, {btnAnuluj, "D_ANULUJ"}});
    dol->addStretch();
    dol->addWidget(btnDrukuj);
    dol->addWidget(btnAnuluj);
    s->addLayout(dol);

    // The date shows with the limit; choosing a date chooses the limit.
    connect(rgCzyTermin, &ui::RadioGroup::itemClicked, this, [this](int i) { DateTimePickerTermin->setVisible(i == 1); });
    connect(DateTimePickerTermin, &QDateEdit::dateChanged, this, [this] {
        if (rgCzyTermin->itemIndex() != 1)
            rgCzyTermin->setItemIndex(1);
    });
    // Everyone forgets the counterparty; typing a short name chooses it.
    connect(rgCzyWybranyKontrahent, &ui::RadioGroup::itemClicked, this, [this](int i) {
        // The ID, the text and the name go together; a short name left in the field would be
        // looked up again by edtSkrotExit and would switch the choice back to one counterparty.
        if (i == 0) {
            iIdKontrahenta = -1;
            edtSkrot->clear();
            lbNazwaKontrahenta->clear();
        }
    });
    // textEdited reports the user's typing only. The clear() above and the setText() in
    // vUstawKontrahenta do not raise it, so they cannot change the option by this route.
    connect(edtSkrot, &QLineEdit::textEdited, this, [this] {
        if (rgCzyWybranyKontrahent->itemIndex() != 1)
            rgCzyWybranyKontrahent->setItemIndex(1);
    });
    // A click into the short name chooses the counterparty, as typing does; a click into the date
    // chooses the limit.
    edtSkrot->installEventFilter(this);
    DateTimePickerTermin->installEventFilter(this);
    // A click into the text of a date editor goes to its inner line edit and not to the editor
    // itself, so the filter has to be on both.
    if (QLineEdit *e = DateTimePickerTermin->findChild<QLineEdit *>())
        e->installEventFilter(this);
    // Emitted on Enter and when the field loses the focus, so the full name appears as soon as the
    // user moves on.
    connect(edtSkrot, &QLineEdit::editingFinished, this, &TfrmZestawieniaPrzelewow::edtSkrotExit);
    connect(spbDajKontrahenta, &QPushButton::clicked, this, &TfrmZestawieniaPrzelewow::spbDajKontrahentaClick);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaPrzelewow::btnDrukujClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("actAnuluj"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc works while the focus is in this window or one of its children, and leaves the other
    // windows of the program alone.
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    // Takes the larger value in each direction: a size hint of 400 x 320 becomes 460 x 320.
    resize(sizeHint().expandedTo(QSize(460, 300)));
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawieniaPrzelewow::~TfrmZestawieniaPrzelewow()
{
    if (frmZestawieniaPrzelewow == this)
        frmZestawieniaPrzelewow = nullptr;
}

// The filter sits on the short name, the date editor and its inner line edit, so anything other
// than edtSkrot means the date. The second branch tests this again because a click into the short
// name also gets there when its option is already chosen. The event is always passed on, so the
// click still places the cursor.
bool TfrmZestawieniaPrzelewow::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::MouseButtonPress) {
        if (obiekt == edtSkrot && rgCzyWybranyKontrahent->itemIndex() != 1)
            rgCzyWybranyKontrahent->setItemIndex(1);
        else if (obiekt != edtSkrot && rgCzyTermin->itemIndex() != 1)
            rgCzyTermin->setItemIndex(1);
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmZestawieniaPrzelewow::spbDajKontrahentaClick()
{
    if (!dmKontr)
        return;
    // Tag carries the answer of the counterparty list. Reset first, it reads 0 when the list is
    // closed without a choice, and an earlier choice is not taken for a new one.
    Tag = 0;
    QWidget *okno = dmKontr->KontrahentModalne(this, 0);
    // The answer is read when the list window is destroyed. With this window as the connection's
    // context, nothing is called if this one goes first.
    if (okno)
        connect(okno, &QObject::destroyed, this, [this] { vUstawKontrahenta(Tag); });
}

void TfrmZestawieniaPrzelewow::vUstawKontrahenta(int iId)
{
    if (iId < 1) {
        // Nothing chosen: the short name typed before still says which one.
        edtSkrotExit();
        return;
    }
    // Cleared before the query, so that a row no longer there or a failed read leaves no earlier
    // counterparty behind.
    iIdKontrahenta = -1;
    try {
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("select SKROT, PELNA from KL_KONTAKT where ID = ?"), {iId});
        if (!s->eof()) {
            iIdKontrahenta = iId;
            edtSkrot->setText(s->field(0).asString());
            lbNazwaKontrahenta->setText(s->field(1).asString());
            rgCzyWybranyKontrahent->setItemIndex(1);
        }
        s->close();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"),
                             QStringLiteral("Nie można odczytać wybranego kontrahenta.\n") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
    }
}

void TfrmZestawieniaPrzelewow::closing()
{
    // The owner disabled itself for this window only when it passed 1; without this step it would
    // stay locked.
    if (m_iOdblokuj == 1 && ownerForm())
        ownerForm()->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmZestawieniaPrzelewow == this)
        frmZestawieniaPrzelewow = nullptr;
}

void TfrmZestawieniaPrzelewow::edtSkrotExit()
{
    // Starts from "none", so an emptied or unknown short name leaves -1 and no full name. An empty
    // field returns before the option is touched, which lets "Wszyscy" stay chosen.
    iIdKontrahenta = -1;
    lbNazwaKontrahenta->clear();
    const QString t = edtSkrot->text().trimmed();
    if (t.isEmpty())
        return;
    if (rgCzyWybranyKontrahent->itemIndex() != 1)
        rgCzyWybranyKontrahent->setItemIndex(1);
    // The match is exact. Where several counterparties share a short name, the one with the lowest
    // ID is taken.
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                              QStringLiteral("select first 1 ID, PELNA from KL_KONTAKT where SKROT = ? order by ID"), {t});
    if (!s->eof()) {
        iIdKontrahenta = s->field(0).asInteger();
        lbNazwaKontrahenta->setText(s->field(1).asString());
    }
    s->close();
}

bool TfrmZestawieniaPrzelewow::bWybor(raportprzelewow::Wybor *w)
{
    // Besides refreshing the ID, this settles the option: any text left in the field selects
    // "Wybrany kontrahent". With "Wszyscy" still chosen afterwards the field is empty and the ID
    // is -1, so iKontrahent can be passed on below without a further test.
    edtSkrotExit();
    if (rgCzyWybranyKontrahent->itemIndex() == 1 && iIdKontrahenta < 0) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Określ prawidłowo kontrahenta "), ui::MessageBox::Icon::Warning);
        return false;
    }
    w->bTylkoZaznaczone = rbZaznaczone->isChecked();
    // A null date tells the report that there is no due-date limit.
    w->termin = rgCzyTermin->itemIndex() == 1 ? DateTimePickerTermin->date() : QDate();
    w->iKontrahent = iIdKontrahenta;
    return true;
}

void TfrmZestawieniaPrzelewow::btnDrukujClick()
{
    raportprzelewow::Wybor w;
    if (!bWybor(&w))
        return;
    // The window is locked while vPodglad runs, so a second click cannot start another preview,
    // and is released when it returns.
    setEnabled(false);
    raportprzelewow::vPodglad(this, w);
    setEnabled(true);
}
