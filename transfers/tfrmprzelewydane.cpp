/*
 * Two windows that edit the current row of the shared order dataset DMP->quePrzelewy: an editor
 * for a whole order and a small dialog that sets how much of it the next transfer carries. The
 * editor's constructor puts the dataset into edit or insert state and copies the fields into plain
 * widgets; vZapisz checks them with sBledy, writes them back and posts the row. Pickers opened
 * from the editor hand back an id through Tag, which is read when the picker's window is
 * destroyed. Each way out of the editor either saves the row or cancels the dataset's edit.
 */
#include "tfrmprzelewydane.h"

#include "tdmp.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "counterparties/tdmkontr.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdzialparpodp.h"

#include "corelib/cdane.h"
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the editor's constructor and cleared in closing() and in the destructor, each time only
// if it still points to that same window.
TfrmPrzelewyDane *frmPrzelewyDane = nullptr;

namespace {

// The field is looked up in the dataset's current row, so reads and writes here depend on the
// shared dataset staying on the order being edited.
fb::Field &pole(const char *n)
{
    return DMP->quePrzelewy->fieldByName(QString::fromLatin1(n));
}

// A null amount counts as 0,00, so totals and paid amounts can be subtracted and compared without
// a null test. The result has two decimal places, whatever scale the field has.
sys::Decimal kwota(const fb::Field &f)
{
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
}

// As typed into an amount field: no group blanks.
QString sZl(const sys::Decimal &d)
{
    return d.rescaled(2).toString(QLatin1Char(','));
}

// Dates as the session writes them (the list's format), read as a person types them.
QString sData(const QDate &d)
{
    return sys::dateToStr(d);
}

// A null date gives an empty text, which leaves the input empty instead of showing an invented
// day.
QString sData(const fb::Field &f)
{
    return f.isNull() ? QString() : sData(f.asDate());
}

// Returns an invalid QDate when nothing fits; callers must test isValid() before using the result.
QDate dData(const QString &t)
{
    if (const auto d = sys::parseDate(t))
        return *d;
    // Tried only after the session's own parser has refused the text. The last pattern takes eight
    // digits without separators: 05032010 is 5 March 2010.
    for (const char *f : {"dd-MM-yyyy", "dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// A length of 0 sets no limit here; it is used for the two disabled display fields, which receive
// their text from the database.
QLineEdit *edycja(QWidget *w, const char *nazwa, int dlugosc)
{
    auto *e = ui::named(new QLineEdit(w), QString::fromLatin1(nazwa));
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
    return e;
}

} // namespace

// Mode 1 edits the dataset's current order, any other value inserts a new one. The signals are
// connected before the fields are filled, which is harmless for the text fields: setText neither
// emits editingFinished nor leaves the text marked as modified, so loading starts no lookup.
TfrmPrzelewyDane::TfrmPrzelewyDane(ui::MdiChild *lista, int tryb)
    : ui::MdiChild(QStringLiteral("TfrmPrzelewyDane"), lista), iTryb(tryb), m_lista(lista)
{
    setObjectName(QStringLiteral("frmPrzelewyDane"));
    setOwnerForm(lista);
    frmPrzelewyDane = this;
    // Wide enough for a 26-digit account with its bank's name beside the pickers' buttons.
    resize(520, 500);
    auto *siatka = new QGridLayout(this);
    int r = 0;
    // Adds one labelled row and moves the shared row counter r on, so the order of these calls is
    // the order on screen.
    auto wiersz = [&](const QString &opis, QWidget *w, QWidget *obok = nullptr) {
        siatka->addWidget(new QLabel(opis, this), r, 0);
        // A field without a button beside it takes the button's room too.
        siatka->addWidget(w, r, 1, 1, obok ? 1 : 2);
        if (obok)
            siatka->addWidget(obok, r, 2);
        ++r;
    };
    edtSkrot = edycja(this, "edtSkrot", 60);
    spbKontrahentSkrot = ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("spbKontrahentSkrot"));
    spbKontrahentSkrot->setToolTip(QStringLiteral("Wybór kontrahenta (Ctrl-K)"));
    spbKontrahentSkrot->setAutoDefault(false);
    spbKontrahentSkrot->setFixedWidth(spbKontrahentSkrot->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // The picker's button with its key beside it, narrow, so the fields keep the width.
    auto *wyborKontrahenta = new QWidget(this);
    auto *wk = new QHBoxLayout(wyborKontrahenta);
    wk->setContentsMargins(0, 0, 0, 0);
    wk->addWidget(spbKontrahentSkrot);
    wk->addWidget(new QLabel(QStringLiteral("Ctrl-K"), wyborKontrahenta));
    wiersz(QStringLiteral("Skrót :"), edtSkrot, wyborKontrahenta);
    edtSymbol = edycja(this, "edtSymbol", 20);
    wiersz(QStringLiteral(" Symbol :"), edtSymbol);
    DBEdit1 = edycja(this, "DBEdit1", 0);
    // Disabled because the name comes from the counterparty's record; the text is still written to
    // the order when saving.
    DBEdit1->setEnabled(false);
    wiersz(QStringLiteral(" Nazwa :"), DBEdit1);
    cmbBank = ui::named(new QComboBox(this), QStringLiteral("cmbBank"));
    spbKonto = ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("spbKonto"));
    spbKonto->setToolTip(QStringLiteral("Konta bankowe kontrahenta"));
    spbKonto->setAutoDefault(false);
    spbKonto->setFixedWidth(spbKonto->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto *kartaKonta = new QWidget(this);
    auto *kk = new QHBoxLayout(kartaKonta);
    kk->setContentsMargins(0, 0, 0, 0);
    kk->addWidget(spbKonto);
    kk->addStretch();
    wiersz(QStringLiteral("Konto bankowe"), cmbBank, kartaKonta);
    DBEdit8 = edycja(this, "DBEdit8", 0);
    // Shows the bank's name of the account selected in cmbBank. It is filled by vKontoWybrane and
    // not saved.
    DBEdit8->setEnabled(false);
    wiersz(QStringLiteral("Bank"), DBEdit8);
    DBEdit6 = edycja(this, "DBEdit6", 40);
    wiersz(QStringLiteral("K-to WN "), DBEdit6);
    edtNrFaktury = edycja(this, "edtNrFaktury", 30);
    wiersz(QStringLiteral("Nr Faktury :"), edtNrFaktury);
    DBEdit2 = edycja(this, "DBEdit2", 10);
    // The date's pattern in Polish letters ("dd-mm-rrrr").
    const QString sWzor = sData(QDate(2000, 11, 22)).replace(QStringLiteral("2000"), QStringLiteral("rrrr"))
                              .replace(QStringLiteral("22"), QStringLiteral("dd")).replace(QStringLiteral("11"), QStringLiteral("mm"));
    // The sample date's day, month and year share no digits, so each replacement hits only its own
    // part: 22-11-2000 becomes dd-mm-rrrr.
    DBEdit2->setPlaceholderText(sWzor);
    wiersz(QStringLiteral("Data wystawienia:"), DBEdit2);
    DBEdit3 = edycja(this, "DBEdit3", 10);
    DBEdit3->setPlaceholderText(sWzor);
    wiersz(QStringLiteral("Termin zapłaty"), DBEdit3);
    DBEdit4 = edycja(this, "DBEdit4", 18);
    DBEdit4->setAlignment(Qt::AlignRight);
    wiersz(QStringLiteral("Kwota"), DBEdit4);
    DBMemo1 = ui::named(new QPlainTextEdit(this), QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * 4 + 12);
    wiersz(QStringLiteral("Treść :"), DBMemo1);
    pnlParagraf = ui::named(new QWidget(this), QStringLiteral("pnlParagraf"));
    auto *par = new QHBoxLayout(pnlParagraf);
    par->setContentsMargins(0, 0, 0, 0);
    par->addWidget(new QLabel(QStringLiteral("Paragraf:"), pnlParagraf));
    edtParagraf = edycja(pnlParagraf, "edtParagraf", 40);
    par->addWidget(edtParagraf, 1);
    spbParagraf = ui::named(new QPushButton(QStringLiteral("..."), pnlParagraf), QStringLiteral("spbParagraf"));
    spbParagraf->setToolTip(QStringLiteral("Wybór paragrafu"));
    spbParagraf->setAutoDefault(false);
    spbParagraf->setFixedWidth(spbParagraf->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    par->addWidget(spbParagraf);
    siatka->addWidget(pnlParagraf, r++, 0, 1, 3);
    // Only the row's visibility depends on the parameter. The paragraph is loaded, checked and
    // saved even when hidden, so an order keeps the one it has.
    pnlParagraf->setVisible(DMP->iPokazParagraf == 1);
    connect(spbParagraf, &QPushButton::clicked, this, &TfrmPrzelewyDane::spbParagrafClick);
    connect(edtParagraf, &QLineEdit::editingFinished, this, &TfrmPrzelewyDane::edtParagrafExit);
    // Enter moves on from the title too (a single text), and passes the pickers' buttons by:
    // they are pressed, not walked through. Esc is the cancel's key, below.
    ui::WindowKeys klawisze;
    klawisze.escapeCloses = false;
    klawisze.passedBy = {spbKontrahentSkrot, spbKonto, spbParagraf};
    klawisze.movesOnFrom = {DBMemo1};
    ui::installWindowKeys(this, klawisze);
    auto *przyciski = new QHBoxLayout;
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnZapisz->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    // The library's faces carry their captions; without it the buttons keep their texts.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnZapisz, "D_ZAPISZ"}});
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    // The help button after "Anuluj" opens the page F1 opens.
    btnHelp = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html")).button;
    btnHelp->setParent(this);
    przyciski->addWidget(btnHelp);
    siatka->addLayout(przyciski, r, 0, 1, 3);
    siatka->setColumnStretch(1, 1);

    connect(btnZapisz, &QPushButton::clicked, this, &TfrmPrzelewyDane::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmPrzelewyDane::btnAnulujClick);
    // The editor's keys are its own actions, ahead of the main window's while its cursor is in it.
    auto klawisz = [this](const char *nazwa, const QKeySequence &k) {
        // The shortcut works only while the focus is in this window or one of its children, so the
        // same keys pressed elsewhere do not save or cancel this order.
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    connect(klawisz("actZapisz", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this, &TfrmPrzelewyDane::btnZapiszClick);
    connect(klawisz("actAnuluj", QKeySequence(Qt::Key_Escape)), &QAction::triggered, this, &TfrmPrzelewyDane::btnAnulujClick);
    // Shared by the button and Ctrl-K. The picker's answer is an id in Tag, read once its window
    // is destroyed; with Tag still 0 the counterparty stays as it was. The connection has the
    // editor as its context, so it is dropped if the editor goes first.
    auto wybor = [this] {
        if (!dmKontr)
            return;
        // Must be zeroed before each picker; otherwise an id left from an earlier pick would count
        // as a new choice when the picker is closed without one.
        Tag = 0;
        QWidget *okno = dmKontr->KontrahentModalne(this, m_iKontrahent);
        if (okno)
            connect(okno, &QObject::destroyed, this, [this] {
                if (Tag > 0)
                    vUstawKontrahentaId(Tag);
            });
    };
    connect(spbKontrahentSkrot, &QPushButton::clicked, this, wybor);
    connect(klawisz("actKontrahent", QKeySequence(Qt::CTRL | Qt::Key_K)), &QAction::triggered, this, wybor);
    for (QLineEdit *e : {edtSkrot, edtSymbol})
        connect(e, &QLineEdit::editingFinished, this, [this, e, wybor] {
            // editingFinished also comes when the field is merely left, so only a text the user
            // has changed starts a lookup.
            if (!e->isModified())
                return;
            // Cleared before the lookup, because a picker opened below takes the focus and can
            // make the field report the end of editing again.
            e->setModified(false);
            const QString kolumna = e == edtSkrot ? QStringLiteral("SKROT") : QStringLiteral("KOD_JV");
            // An exact match is taken at once; otherwise the picker opens with the typed text. An
            // emptied field counts as no match too, so it also leads to the picker.
            if (!bUstawKontrahenta(kolumna, e->text()) && dmKontr) {
                Tag = 0;
                QWidget *okno = dmKontr->KontrahentModalneTekst(this, kolumna, e->text());
                if (okno)
                    connect(okno, &QObject::destroyed, this, [this] {
                        if (Tag > 0)
                            vUstawKontrahentaId(Tag);
                    });
            }
        });
    // Covers the user's own choice in the list. vWczytajKonta blocks this signal while refilling
    // and calls vKontoWybrane itself.
    connect(cmbBank, &QComboBox::currentIndexChanged, this, [this] { vKontoWybrane(); });
    connect(spbKonto, &QPushButton::clicked, this, &TfrmPrzelewyDane::spbKontoClick);
    // A date typed as a person writes it ("5.3.2010", "05032010") is shown, once left, as the
    // session writes dates; what reads as no date stays as typed for the check at saving.
    for (QLineEdit *e : {DBEdit2, DBEdit3})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            const QDate d = dData(e->text());
            if (d.isValid())
                e->setText(sData(d));
        });
    // Proposes the title only while it is empty, so a text already entered is kept. With the
    // parameter "Faktura" and the number 12/2010 the title becomes "Faktura 12/2010", cut to the
    // same 120 characters as at saving.
    connect(edtNrFaktury, &QLineEdit::editingFinished, this, [this] {
        // The parameter's text before the number, a blank between them.
        if (DBMemo1->toPlainText().isEmpty() && !edtNrFaktury->text().isEmpty()) {
            QString sPrzed = DMP->sTrescPrzelewow;
            if (!sPrzed.isEmpty() && !sPrzed.back().isSpace())
                sPrzed += QLatin1Char(' ');
            DBMemo1->setPlainText((sPrzed + edtNrFaktury->text()).left(120));
        }
    });

    fb::Query *q = DMP->quePrzelewy;
    if (!q->active())
        q->open();
    if (iTryb == 1) {
        setCaption(QStringLiteral("Przelew-Zmiana "));
        // The row stays in edit state as long as the window is open; canClose and btnAnulujClick
        // test that state to know whether there is something to save or cancel.
        q->edit();
        // Has to be set before vWczytajKonta below, which reads the accounts of m_iKontrahent.
        m_iKontrahent = pole("ID_KONTRAHENTA").asInteger();
        edtSkrot->setText(pole("KONTRAHENT_SKROT").asString());
        edtSymbol->setText(pole("SYMBOL_NAZWA").asString());
        DBEdit1->setText(pole("KONTRAHENT_NAZWA").asString());
        DBEdit1->setCursorPosition(0);
        vWczytajKonta(pole("ID_KONTA_BANK").asInteger());
        DBEdit6->setText(pole("WN").asString());
        edtNrFaktury->setText(pole("NR_FAKTURY").asString());
        DBEdit2->setText(sData(pole("DATA_WYSTAWIENIA")));
        DBEdit3->setText(sData(pole("TERMIN_ZAPLATY")));
        // A null total leaves the amount empty, unlike kwota, which would show it as 0,00.
        DBEdit4->setText(pole("WARTOSC_CALA").isNull() ? QString() : sZl(kwota(pole("WARTOSC_CALA"))));
        DBMemo1->setPlainText(pole("TRESC1").asString());
        edtParagraf->setText(pole("PARAGRAF").asString());
    } else {
        setCaption(QStringLiteral("Przelew-Dopis"));
        q->insert();
        // These three fields are set straight in the new row and have no input in the window;
        // changing an order leaves them alone.
        pole("DODAL").setValue(sesjaMain()->PobierzUzytkownik());
        pole("DATA_DODANIA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        pole("WPROWADZONY").setValue(1);
        // A new order is issued on the session's working date, like the invoices of that day.
        const QDate dzien = dmMain && sesjaMain()->PobierzProgramData().isValid() ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
        DBEdit2->setText(sData(dzien));
    }
    // The tab added here is taken away in closing().
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// Covers a window destroyed without closing() having run. The comparison leaves the pointer alone
// if another editor has taken it over.
TfrmPrzelewyDane::~TfrmPrzelewyDane()
{
    if (frmPrzelewyDane == this)
        frmPrzelewyDane = nullptr;
}

// Refills the account list for m_iKontrahent and selects the account with the given id. An id not
// found, such as 0, selects the first entry, the one with the lowest ID; without accounts the
// index is -1, which sBledy reports as a missing account.
void TfrmPrzelewyDane::vWczytajKonta(int iWybrane)
{
    // Clearing and filling would fire currentIndexChanged on half-built lists; the signal is held
    // back and vKontoWybrane is called once at the end.
    const QSignalBlocker blok(cmbBank);
    cmbBank->clear();
    if (m_iKontrahent > 0) {
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("select ID, KONTO, NAZWA from KL_BANK_KONTO where ID_KONTR = ? order by ID"),
                                  {m_iKontrahent});
        // Each entry shows the account number and the bank's name and carries the list {account
        // id, bank name} as its data. Saving and the selection loop below read position 0,
        // vKontoWybrane reads position 1.
        for (; !s->eof(); s->next())
            cmbBank->addItem(s->field(1).asString() + QStringLiteral("  ") + s->field(2).asString(),
                             QVariantList{s->field(0).asInteger(), s->field(2).asString()});
        s->close();
    }
    int i = 0;
    for (int k = 0; k < cmbBank->count(); ++k)
        if (cmbBank->itemData(k).toList().value(0).toInt() == iWybrane)
            i = k;
    cmbBank->setCurrentIndex(cmbBank->count() ? i : -1);
    vKontoWybrane();
}

// Opens the counterparty's card so that an account can be picked, added or changed there. The list
// is reloaded when the card is destroyed, with or without a pick.
void TfrmPrzelewyDane::spbKontoClick()
{
    if (!dmKontr)
        return;
    if (m_iKontrahent <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Najpierw wybierz kontrahenta przelewu"),
                             ui::MessageBox::Icon::Information);
        return;
    }
    Tag = 0;
    QWidget *karta = dmKontr->vKontrahentDane(this, m_iKontrahent, true);
    if (!karta)
        return;
    connect(karta, &QObject::destroyed, this, [this] {
        // The account chosen on the card, else the one chosen before; accounts added or changed
        // on the card show in the list.
        const int iWybrane = Tag > 0 ? Tag : cmbBank->currentData().toList().value(0).toInt();
        // The id to select is worked out before this call, since the reload empties the combo box
        // it may come from.
        vWczytajKonta(iWybrane);
        // The debit account is rebuilt only after a pick, so a value typed by hand survives a card
        // closed without one.
        if (Tag > 0)
            DBEdit6->setText(DMP->sSyntetykaPrzelewow + QLatin1Char('-') + edtSymbol->text());
        Tag = 0;
    });
}

// Without a selected account the bank's name is blanked, so no name stays behind from an earlier
// counterparty.
void TfrmPrzelewyDane::vKontoWybrane()
{
    DBEdit8->setText(cmbBank->currentIndex() >= 0 ? cmbBank->currentData().toList().value(1).toString() : QString());
}

// Finds a counterparty by the exact text. The column only chooses between two fixed statements,
// KOD_JV or else SKROT, and the text goes in as a parameter. Of several matches the lowest ID
// wins; false means an empty text or no match, and nothing in the window has changed.
bool TfrmPrzelewyDane::bUstawKontrahenta(const QString &sKolumna, const QString &sTekst)
{
    if (sTekst.isEmpty())
        return false;
    const QString sql = sKolumna == QLatin1String("KOD_JV") ? QStringLiteral("select first 1 ID from KL_KONTAKT where KOD_JV = ? order by ID")
                                                            : QStringLiteral("select first 1 ID from KL_KONTAKT where SKROT = ? order by ID");
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, {sTekst});
    const int id = s->eof() ? 0 : s->field(0).asInteger();
    s->close();
    if (id < 1)
        return false;
    vUstawKontrahentaId(id);
    return true;
}

// Takes over the counterparty's names, debit account and bank accounts. An id without a record
// returns early and leaves the window as it was.
void TfrmPrzelewyDane::vUstawKontrahentaId(int iId)
{
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                              QStringLiteral("select PELNA, SKROT, KOD_JV from KL_KONTAKT where ID = ?"), {iId});
    if (s->eof())
        return;
    m_iKontrahent = iId;
    DBEdit1->setText(s->field(0).asString());
    DBEdit1->setCursorPosition(0);
    edtSkrot->setText(s->field(1).asString());
    edtSymbol->setText(s->field(2).asString());
    s->close();
    // Synthetic account, hyphen, counterparty symbol: 201 and ABC give 201-ABC. This replaces
    // whatever stood in the field.
    DBEdit6->setText(DMP->sSyntetykaPrzelewow + QLatin1Char('-') + edtSymbol->text());
    // No account is asked for, so the new counterparty's first one is selected. This must follow
    // the setting of m_iKontrahent.
    vWczytajKonta(0);
}

// Looks a paragraph up by account id when iKontoId is positive, otherwise by its trimmed name.
// Returns the account id, 0 with a beep when there is none, or -1 after a database error; callers
// treat both as not found. The name found is left in sNazwaParagrafu, which is empty after a
// failure.
int TfrmPrzelewyDane::iSprawdzParagraf(int iKontoId, const QString &sNazwa)
{
    sNazwaParagrafu.clear();
    int iWynik = 0;
    try {
        auto s = iKontoId > 0
                     ? fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("select first 1 KONTO_ID, NAZWA_PAR from JV_DZIAL_PAR_PODP(0) where KONTO_ID = ?"),
                                        {iKontoId})
                     : fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("select first 1 KONTO_ID, NAZWA_PAR from JV_DZIAL_PAR_PODP(0) where NAZWA_PAR = ?"),
                                        {sNazwa.trimmed()});
        if (!s->eof() && !s->field(0).isNull()) {
            iWynik = s->field(0).asInteger();
            sNazwaParagrafu = s->field(1).asString().trimmed();
        }
        s->close();
    } catch (const std::exception &e) {
        // The error is shown here, so callers need only look at the result.
        ui::MessageBox::show(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return -1;
    }
    if (iWynik < 1) {
        sNazwaParagrafu.clear();
        QApplication::beep();
    }
    return iWynik;
}

// The picker is reached through the global frmDzialParPodp. The first test stops a second one from
// opening over it and keeps Tag from being reset meanwhile; the test after the call covers a
// picker that did not open.
void TfrmPrzelewyDane::spbParagrafClick()
{
    if (!dmFinanse || frmDzialParPodp)
        return;
    Tag = 0;
    dmFinanse->vDzialParPodpModalne(this);
    if (!frmDzialParPodp)
        return;
    connect(frmDzialParPodp, &QObject::destroyed, this, [this] {
        // The picker returns only an id; iSprawdzParagraf turns it into the name that the next
        // line copies, so the check has to run first.
        if (Tag > 0 && iSprawdzParagraf(Tag, QString()) > 0)
            edtParagraf->setText(sNazwaParagrafu);
    });
}

// An empty paragraph is allowed. A text that matches none opens the picker straight away.
void TfrmPrzelewyDane::edtParagrafExit()
{
    const QString t = edtParagraf->text().trimmed();
    if (!t.isEmpty() && iSprawdzParagraf(0, t) < 1)
        spbParagrafClick();
}

// Returns an empty text when the order can be saved. Otherwise all the faults found are listed at
// once under one heading, so the user need not save repeatedly to discover them.
QString TfrmPrzelewyDane::sBledy()
{
    QStringList bledy;
    if (!dData(DBEdit3->text()).isValid())
        bledy << QStringLiteral(".Brak Terminu Zapłaty !\n");
    if (edtNrFaktury->text().trimmed().isEmpty())
        bledy << QStringLiteral(".Brak nr faktury \n");
    if (m_iKontrahent < 1)
        bledy << QStringLiteral(".Brak kontrahenta !\n");
    if (cmbBank->currentIndex() < 0)
        bledy << QStringLiteral(".Brak konta bankowego !\n");
    // At most one amount fault is reported, and the parsed value is used only after the test that
    // it exists. 10,50 passes, while 10,505 changes when rescaled to two places and is refused.
    // When changing an order with 100,00 already paid, 80,00 is refused and 100,00 accepted.
    const std::optional<sys::Decimal> k = sys::Decimal::parse(DBEdit4->text());
    if (DBEdit4->text().trimmed().isEmpty())
        bledy << QStringLiteral(".Brak kwoty przelewu !\n");
    else if (!k || *k <= sys::Decimal(0, 0))
        bledy << QStringLiteral(".Kwota przelewu musi być liczbą większą od zera !\n");
    else if (k->rescaled(2) != *k)
        bledy << QStringLiteral(".Kwota przelewu może mieć najwyżej dwa miejsca po przecinku !\n");
    else if (iTryb == 1 && k->rescaled(2) < kwota(pole("WARTOSC_WYPLACONA")))
        bledy << QStringLiteral(".Kwota przelewu mniejsza od kwoty już wypłaconej (%1) !\n").arg(sys::formatDecimal(kwota(pole("WARTOSC_WYPLACONA")), 2));
    if (!edtParagraf->text().trimmed().isEmpty() && iSprawdzParagraf(0, edtParagraf->text()) < 1)
        bledy << QStringLiteral(".Brak takiego PARAGRAFU w Planie Kont \n");
    // The issue date may stay empty, unlike the payment term, but a text that is entered must read
    // as a date.
    if (!DBEdit2->text().trimmed().isEmpty() && !dData(DBEdit2->text()).isValid())
        bledy << QStringLiteral(".Błędna data wystawienia !\n");
    if (bledy.isEmpty())
        return {};
    QString t = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // Each message begins with a full stop, so the number put before it gives "1.Brak nr faktury".
    for (int i = 0; i < bledy.size(); ++i)
        t += QString::number(i + 1) + bledy[i];
    return t;
}

// Returns true only when the row has been posted; on false the callers keep the window open.
bool TfrmPrzelewyDane::vZapisz()
{
    fb::Query *q = DMP->quePrzelewy;
    // The fields are written below, so the row is put back into edit state if something has ended
    // it since the window opened.
    if (!q->isEditing())
        q->edit();
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    try {
        // The parse result is used without a test because sBledy has already refused a text that
        // is not a number.
        const sys::Decimal cala = sys::Decimal::parse(DBEdit4->text())->rescaled(4);
        pole("ID_KONTRAHENTA").setValue(m_iKontrahent);
        pole("ID_KONTA_BANK").setValue(cmbBank->currentData().toList().value(0).toInt());
        pole("KONTRAHENT_NAZWA").setValue(DBEdit1->text());
        pole("KONTRAHENT_SKROT").setValue(edtSkrot->text());
        pole("SYMBOL_NAZWA").setValue(edtSymbol->text());
        pole("WN").setValue(DBEdit6->text());
        pole("NR_FAKTURY").setValue(edtNrFaktury->text());
        const QDate wyst = dData(DBEdit2->text());
        // An empty issue date is stored as null. The term on the next line needs no such case, as
        // sBledy requires a valid one.
        pole("DATA_WYSTAWIENIA").setValue(wyst.isValid() ? QVariant(QDateTime(wyst, QTime(0, 0))) : QVariant());
        pole("TERMIN_ZAPLATY").setValue(QDateTime(dData(DBEdit3->text()), QTime(0, 0)));
        pole("WARTOSC_CALA").setAsDecimal(cala);
        // The title's input has no length limit of its own, so anything past 120 characters is cut
        // here.
        pole("TRESC1").setValue(DBMemo1->toPlainText().left(120));
        pole("PARAGRAF").setValue(edtParagraf->text().isEmpty() ? QVariant() : QVariant(edtParagraf->text()));
        // WARTOSC is the next transfer. For a new order it is the whole amount. For a changed one
        // with a total of 1000,00 and 300,00 paid it becomes 700,00, even if a split had set it to
        // 200,00.
        if (q->state() == fb::DataSetState::Insert) {
            pole("WARTOSC").setAsDecimal(cala);
        } else {
            // A change undoes a split of this order: the next transfer is the unpaid rest.
            pole("WARTOSC").setAsDecimal(cala - kwota(pole("WARTOSC_WYPLACONA")).rescaled(4));
        }
        // The row may be a newly inserted one, so the generator's name goes along; the split
        // dialog, which saves only existing rows, leaves it out.
        DMP->vZapiszWiersz(q, QStringLiteral("GEN_PR_PRZELEWY_ID"));
        return true;
    } catch (const std::exception &e) {
        // The dataset is not cancelled after a failed save, so the window keeps its entries and
        // the user can correct them and try again.
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd podczas zapisu\n") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

void TfrmPrzelewyDane::btnZapiszClick()
{
    if (vZapisz()) {
        // Set before close(), so that canClose lets the window go without asking.
        m_bZamknij = true;
        close();
    }
}

void TfrmPrzelewyDane::btnAnulujClick()
{
    // The edit has to be cancelled before closing; otherwise the shared dataset would stay in edit
    // or insert state behind the list.
    if (DMP->quePrzelewy->isEditing())
        DMP->quePrzelewy->cancel();
    m_bZamknij = true;
    close();
}

// Decides about a close that came neither from a successful save nor from the cancel button. The
// dataset is in edit state from the constructor on, so the question can come even when nothing was
// typed.
bool TfrmPrzelewyDane::canClose()
{
    if (m_bZamknij || !DMP->quePrzelewy->isEditing())
        return true;
    switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w Przelewach ?"),
                         ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // A save that fails its checks or the database keeps the window open.
        return vZapisz();
    case ui::MessageBox::Button::No:
        DMP->quePrzelewy->cancel();
        return true;
    default:
        return false;
    }
}

void TfrmPrzelewyDane::closing()
{
    // Gives the list window back to the user. The list is held as a general MDI child, so its
    // panels are found by object name, and renaming them in the list would leave them hidden
    // without any error.
    if (m_lista) {
        m_lista->setEnabled(true);
        for (const char *n : {"pnlBottom", "pnlRecord"})
            if (QWidget *w = m_lista->findChild<QWidget *>(QString::fromLatin1(n)))
                w->show();
    }
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Cleared already on closing, so code that tests the pointer does not take a closed window for
    // an open editor.
    if (frmPrzelewyDane == this)
        frmPrzelewyDane = nullptr;
}

// Splits the current order: the user enters how much the next transfer carries. The dialog reads
// the dataset's current row and does not put it into edit state, so leaving it by "Anuluj" has
// nothing to undo.
TfrmPodzialKwoty::TfrmPodzialKwoty(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPodzialKwoty"));
    setWindowTitle(QStringLiteral("Przelewy-Podział kwoty"));
    auto *siatka = new QGridLayout(this);
    auto *faktura = new QLineEdit(pole("NR_FAKTURY").asString(), this);
    faktura->setEnabled(false);
    auto *cala = new QLineEdit(sys::formatDecimal(kwota(pole("WARTOSC_CALA")), 2), this);
    cala->setEnabled(false);
    edtWartosc = ui::named(new QLineEdit(sZl(kwota(pole("WARTOSC"))), this), QStringLiteral("edtWartosc"));
    edtWartosc->setAlignment(Qt::AlignRight);
    pnlZostaje = ui::named(new QLabel(this), QStringLiteral("pnlZostaje"));
    siatka->addWidget(new QLabel(QStringLiteral("Faktura :"), this), 0, 0);
    siatka->addWidget(faktura, 0, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Całkowita kwota:"), this), 1, 0);
    siatka->addWidget(cala, 1, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Podaj kwotę do przelewu:"), this), 2, 0);
    siatka->addWidget(edtWartosc, 2, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Pozostanie::"), this), 3, 0);
    siatka->addWidget(pnlZostaje, 3, 1);
    btnOK = ui::named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("btnOK"));
    // Enter in the amount confirms it.
    btnOK->setDefault(true);
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(btnOK);
    przyciski->addWidget(btnAnuluj);
    siatka->addLayout(przyciski, 4, 0, 1, 2);
    // Shows what would still be unpaid after this transfer: 1000,00 in total with 300,00 paid and
    // 200,00 entered leaves 500,00. A text that is not a number blanks the label. It is refreshed
    // when the field is finished, not at each key.
    auto pokaz = [this] {
        const auto k = sys::Decimal::parse(edtWartosc->text());
        pnlZostaje->setText(k ? sys::formatDecimal(kwota(pole("WARTOSC_CALA")) - kwota(pole("WARTOSC_WYPLACONA")) - k->rescaled(2), 2) : QString());
    };
    pokaz();
    connect(edtWartosc, &QLineEdit::editingFinished, this, pokaz);
    // The dialog closes only after a successful save; after a refusal the amount stays for
    // correction.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (vZapisz())
            accept();
    });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Accepts an amount above zero, with at most two decimal places and not above the unpaid rest, and
// writes it as the next transfer. The order's total and paid amounts are not touched.
bool TfrmPodzialKwoty::vZapisz()
{
    const sys::Decimal reszta = kwota(pole("WARTOSC_CALA")) - kwota(pole("WARTOSC_WYPLACONA"));
    const auto k = sys::Decimal::parse(edtWartosc->text());
    // The test for a missing number has to stay first, because the other two use the parsed value.
    if (!k || k->rescaled(2) != *k || *k <= sys::Decimal(0, 0)) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Podaj kwotę większą od zera, z najwyżej dwoma miejscami po przecinku."),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    // The whole rest is allowed: with 700,00 unpaid, 700,00 passes and 700,01 is refused.
    if (k->rescaled(2) > reszta) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Za duza kwota "), ui::MessageBox::Icon::Error);
        return false;
    }
    fb::Query *q = DMP->quePrzelewy;
    try {
        // The row enters edit state only after the checks, so a refused amount leaves the dataset
        // untouched.
        q->edit();
        pole("WARTOSC").setAsDecimal(k->rescaled(4));
        DMP->vZapiszWiersz(q);
        return true;
    } catch (const std::exception &e) {
        // After a failure the row is taken out of edit state, so the shared dataset is not left
        // half changed; another try calls edit() again.
        if (q->isEditing())
            q->cancel();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
}
