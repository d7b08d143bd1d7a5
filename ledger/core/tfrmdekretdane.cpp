/*
 * Runs the window in which one posting of a document is added, changed, cloned or, in settlement
 * mode, given its invoice number and payment date. The static openers create the window, load or
 * copy the row of the caller's query and show the window over its disabled owner. The edits write
 * into that row through field links, while an event filter looks up typed accounts, tasks,
 * paragraphs and text numbers as the cursor leaves them. Pick lists answer later: iOczekiwanyWybor
 * notes which answer is awaited and vZakonczWybor applies the ID found in m_tag. Saving checks the
 * row before it is committed, and closing() drops an unsaved row, tags the owner with the
 * posting's ID and enables the owner again.
 */
#include "tfrmdekretdane.h"

#include "bledydekretu.h"
#include "cjvadmin.h"
#include "tdmfinanse.h"
#include "tfrmrozrachuneklista.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <stdexcept>
#include <QDate>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window created last. The destructor clears it only while it still points to the
// window being destroyed, so closing an older window leaves the newer one reachable, and it can be
// null while an older one is still open.
TfrmDekretDane *frmDekretDane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmDekretDane");
const QColor kTlo(226, 226, 226);
const QColor kInfo(255, 255, 225); // the info-tip colour of the fields settlement mode keeps

// Null and invalid values both become an empty text, so a missing column and an empty one compare
// equal to an empty edit.
QString sTekst(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Null, a text that is not a number and a value beyond the range of int all give brak. With the
// default, an absent ID or flag reads as 0, which the rest of the window takes as "none".
int iLiczba(const QVariant &v, int brak = 0)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isNull() || !ok ? brak : i;
}

QLabel *etykieta(const QString &tekst, QWidget *rodzic)
{
    auto *l = new QLabel(tekst, rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// --- entries --------------------------------------------------------------------------------

TfrmDekretDane::TfrmDekretDane(ui::MdiChild *owner, bool bEdycja, fb::DataSet *naglowek, fb::Query *dekrety,
                               fb::DataSource *zrodlo)
    : ui::MdiChild(kKlasa), bTrybEdycji(bEdycja), m_owner(owner), m_naglowek(naglowek), m_dekrety(dekrety),
      m_zrodlo(zrodlo)
{
    frmDekretDane = this;
    setOwnerForm(owner);
    setCaption(QStringLiteral("Dekret"));
    // vInicjuj links and filters the edits that vZbuduj creates, so the two cannot change places.
    vZbuduj();
    vInicjuj();
    // vZakonczWybor returns at once while iOczekiwanyWybor is 0, so running it with no pick list
    // pending changes nothing.
    qz::vPodlaczAktywacje(this, [this] { vZakonczWybor(); });
}

TfrmDekretDane::~TfrmDekretDane()
{
    if (frmDekretDane == this)
        frmDekretDane = nullptr;
}

// The document's ID has to be set before vWczytajDekret, because a new row takes its number from
// the count of that document's postings. With bZmiana the query's current row is edited; without
// it a row is appended.
TfrmDekretDane *TfrmDekretDane::pDodajZmien(ui::MdiChild *owner, int iIdDokumentu, bool bZmiana, fb::DataSet *naglowek,
                                            fb::Query *dekrety, fb::DataSource *zrodlo)
{
    auto *okno = new TfrmDekretDane(owner, true, naglowek, dekrety, zrodlo);
    okno->iIdDokumentu = iIdDokumentu;
    okno->vWczytajDekret(bZmiana);
    okno->vPokaz();
    return okno;
}

// No document ID is passed in: vKopiujDekret reads it from the row being cloned, so the query must
// stand on that row.
TfrmDekretDane *TfrmDekretDane::pKlonuj(ui::MdiChild *owner, fb::DataSet *naglowek, fb::Query *dekrety,
                                        fb::DataSource *zrodlo)
{
    auto *okno = new TfrmDekretDane(owner, true, naglowek, dekrety, zrodlo);
    okno->vKopiujDekret(true);
    okno->vPokaz();
    return okno;
}

// Settlement mode: bEdycja is false and there is no header, so the account, amount and operation
// date edits are locked and the date comparison in bSprawdzDane gets no dates. The row is loaded
// as an existing one.
TfrmDekretDane *TfrmDekretDane::pRozrachunek(ui::MdiChild *owner, fb::Query *dekret, fb::DataSource *zrodlo)
{
    auto *okno = new TfrmDekretDane(owner, false, nullptr, dekret, zrodlo);
    okno->iIdDokumentu = iLiczba(dekret->fieldByName(QStringLiteral("ID_DOKUMENTU")).value());
    okno->vWczytajDekret(true);
    okno->vPokaz();
    return okno;
}

// --- building -------------------------------------------------------------------------------

void TfrmDekretDane::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;

    // A width of 0 leaves the edit free to stretch with its column. The edits start as children of
    // the window; the layouts that take them later move them under their group box or panel.
    auto edycja = [this](const char *nazwa, int szerokosc = 0) {
        auto *e = ui::named(new QLineEdit(this), QString::fromLatin1(nazwa));
        if (szerokosc > 0)
            e->setFixedWidth(szerokosc);
        return e;
    };
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podp = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz, podp);
    };
    auto przycisk = [this](const char *nazwa, QAction *a) {
        auto *b = ui::named(new QToolButton(this), QString::fromLatin1(nazwa));
        // A button's caption drops a trailing ellipsis unless it is given as such.
        a->setIconText(a->text());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(26);
        // Without a focus policy a click leaves the cursor in the edit, so no focus-out look-up
        // runs ahead of the button's own action and the action still sees the text as typed.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    actNowy = akcja("actNowy", QStringLiteral("Zapisz i nowy"), QKeySequence(Qt::CTRL | Qt::Key_N),
                    QStringLiteral("Ctrl+N - Zapisz zmiany i dodaj nowy dekret"));
    btnNowy = ui::named(new QToolButton(this), QStringLiteral("btnNowy"));
    btnNowy->setDefaultAction(actNowy);
    btnNowy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actWn = akcja("actWn", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("Ctrl+W - wybierz konto WN"));
    actMa = akcja("actMa", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("Ctrl+M - wybierz konto MA"));
    actRachPodp = akcja("actRachPodp", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                        QStringLiteral("Ctrl+L -pokaż numer rachunku"));
    actTresc = akcja("actTresc", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("Ctrl+T - wybierz treść"));
    actParagraf = akcja("actParagraf", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                        QStringLiteral("Ctrl+P - wybierz paragraf"));
    actZadanie = akcja("actZadanie", QStringLiteral("..."), QKeySequence(Qt::CTRL | Qt::Key_Z),
                       QStringLiteral("Ctrl+Z - wybierz zadanie"));
    actPrzenies4Na130 = akcja("actPrzenies4Na130", QStringLiteral("Przeniesienie na 130"), QKeySequence(Qt::Key_F6));
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? dmMain->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/J_V/Dekrety.html"));
    actHelp = pomoc.action;
    btnHelp = pomoc.button;

    connect(actZapisz, &QAction::triggered, this, [this] { vZapis(true); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actNowy, &QAction::triggered, this, [this] { vZapiszNowy(); });
    connect(actWn, &QAction::triggered, this, [this] {
        // vInicjuj hides the account buttons in settlement mode but leaves their actions enabled,
        // so the action checks the mode itself.
        if (!bTrybEdycji)
            return;
        if (!edtWN->text().trimmed().isEmpty())
            vWybierzKonto(edtWN, QStringLiteral("NAZWA_WYSWIETLANA"), true);
        else if (!edtOpisWN->text().isEmpty())
            vWybierzKonto(edtWN, QStringLiteral("NAZWA"), true);
        else
            vWybierzKonto(edtWN, {}, true);
    });
    connect(actMa, &QAction::triggered, this, [this] {
        if (!bTrybEdycji)
            return;
        if (!edtMA->text().trimmed().isEmpty())
            vWybierzKonto(edtMA, QStringLiteral("NAZWA_WYSWIETLANA"), false);
        else if (!edtOpisMA->text().isEmpty())
            vWybierzKonto(edtMA, QStringLiteral("NAZWA"), false);
        else
            vWybierzKonto(edtMA, {}, false);
    });
    connect(actRachPodp, &QAction::triggered, this, [this] { vPokazRozrachunki(); });
    connect(actTresc, &QAction::triggered, this, [this] { vWybierzTresc(QStringLiteral("TRESC"), edtTresc->toPlainText()); });
    connect(actParagraf, &QAction::triggered, this, [this] { vWybierzParagraf(); });
    connect(actZadanie, &QAction::triggered, this, [this] { vWybierzZadanie(); });
    connect(actPrzenies4Na130, &QAction::triggered, this, [this] { vPrzenies4Na130(); });

    edtPozycja = edycja("edtPozycja", 60);
    edtWN = edycja("edtWN", 160);
    edtOpisWN = edycja("edtOpisWN");
    edtMA = edycja("edtMA", 160);
    edtOpisMA = edycja("edtOpisMA");
    edtKwota = edycja("edtKwota", 140);
    edtKwota->setAlignment(Qt::AlignRight);
    edtOperacji = edycja("edtOperacji", 110);
    edtNumer = edycja("edtNumer", 220);
    edtPlatnosc = edycja("edtPlatnosc", 110);
    edtNumerZd = edycja("edtNumerZd", 70);
    edtParagraf = edycja("edtParagraf", 220);
    edtKodZadanie = edycja("edtKodZadanie", 70);
    edtNazwaZadanie = edycja("edtNazwaZadanie");
    edtTresc = ui::named(new QPlainTextEdit(this), QStringLiteral("edtTresc"));
    edtTresc->setTabChangesFocus(true);
    edtTresc->setFixedHeight(54);
    // The position and the operation date are reached by the mouse only.
    edtPozycja->setFocusPolicy(Qt::ClickFocus);
    edtOperacji->setFocusPolicy(Qt::ClickFocus);

    btnWN = przycisk("btnWN", actWn);
    btnMA = przycisk("btnMA", actMa);
    btnPodpowiedz = przycisk("btnPodpowiedz", actRachPodp);
    btnTresc = przycisk("btnTresc", actTresc);
    btnParagraf = przycisk("btnParagraf", actParagraf);
    btnZadanie = przycisk("btnZadanie", actZadanie);
    auto *actOpGosp = akcja("actOpGosp", QStringLiteral("..."), {}, QStringLiteral("Kalendarz"));
    auto *actPlatnosc = akcja("actPlatnosc", QStringLiteral("..."), {}, QStringLiteral("Kalendarz"));
    btnOpGosp = przycisk("btnOpGosp", actOpGosp);
    btnPlatnosc = przycisk("btnPlatnosc", actPlatnosc);
    connect(actOpGosp, &QAction::triggered, this, [this] {
        // The operation date is locked in settlement mode, so its calendar is refused there. The
        // payment date calendar below has no such test, because that date may be changed in both
        // modes.
        if (bTrybEdycji && dmMain && m_dekrety)
            dmMain->vPokazKalendarz(edtOperacji, m_dekrety->findField(QStringLiteral("DATA_OP_GOSP")));
    });
    connect(actPlatnosc, &QAction::triggered, this, [this] {
        if (dmMain && m_dekrety)
            dmMain->vPokazKalendarz(edtPlatnosc, m_dekrety->findField(QStringLiteral("DATA_PLATNOSCI")));
    });

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 4);
    uklad->setSpacing(6);

    auto *gora = new QGridLayout;
    gora->setHorizontalSpacing(6);
    gora->addWidget(etykieta(QStringLiteral("Dekret nr : "), this), 0, 0);
    gora->addWidget(edtPozycja, 0, 1, Qt::AlignLeft);
    auto *lblWn = etykieta(QStringLiteral("Konto WN "), this);
    auto *lblMa = etykieta(QStringLiteral("Konto MA "), this);
    gora->addWidget(lblWn, 1, 0);
    gora->addWidget(edtWN, 1, 1);
    gora->addWidget(btnWN, 1, 2);
    gora->addWidget(edtOpisWN, 1, 3);
    gora->addWidget(ui::named(new QLabel(QStringLiteral("Ctrl+W"), this), QStringLiteral("lblWN")), 1, 4);
    // The amount between the two accounts: the cursor goes from the Wn account to the amount
    // and on to the Ma account, as the rows stand.
    auto *lblKwota = etykieta(QStringLiteral("Kwota "), this);
    gora->addWidget(lblKwota, 2, 0);
    gora->addWidget(edtKwota, 2, 1);
    auto *data = new QHBoxLayout;
    data->addStretch(1);
    auto *lblOperacji = new QLabel(QStringLiteral("Data operacji gospodarczej"), this);
    data->addWidget(lblOperacji);
    data->addWidget(edtOperacji);
    data->addWidget(btnOpGosp);
    gora->addLayout(data, 2, 3, 1, 2);
    gora->addWidget(lblMa, 3, 0);
    gora->addWidget(edtMA, 3, 1);
    gora->addWidget(btnMA, 3, 2);
    gora->addWidget(edtOpisMA, 3, 3);
    gora->addWidget(ui::named(new QLabel(QStringLiteral("Ctrl+M"), this), QStringLiteral("lblMA")), 3, 4);
    // A message about a field names it by its label.
    lblWn->setBuddy(edtWN);
    lblMa->setBuddy(edtMA);
    lblKwota->setBuddy(edtKwota);
    lblOperacji->setBuddy(edtOperacji);
    gora->setColumnStretch(3, 1);
    uklad->addLayout(gora);

    // Hiding this box hides the invoice number and payment date with it, since its layout makes
    // them its children. vPrzyciskRozrachunku decides when it is shown.
    gbxRozrach = ui::named(new QGroupBox(QStringLiteral(" Dane rozrachunku "), this), QStringLiteral("gbxRozrach"));
    auto *roz = new QGridLayout(gbxRozrach);
    auto *lblNumer = etykieta(QStringLiteral("Numer rachunku : "), gbxRozrach);
    lblNumer->setBuddy(edtNumer);
    roz->addWidget(lblNumer, 0, 0);
    roz->addWidget(edtNumer, 0, 1);
    roz->addWidget(btnPodpowiedz, 0, 2);
    roz->addWidget(ui::named(new QLabel(QStringLiteral("Ctrl+L"), gbxRozrach), QStringLiteral("lblPodpowiedz")), 0, 3);
    auto *lblPlatnosc = etykieta(QStringLiteral("Data płatności"), gbxRozrach);
    lblPlatnosc->setBuddy(edtPlatnosc);
    roz->addWidget(lblPlatnosc, 0, 4);
    roz->addWidget(edtPlatnosc, 0, 5);
    roz->addWidget(btnPlatnosc, 0, 6);
    roz->setColumnStretch(3, 1);
    uklad->addWidget(gbxRozrach);

    auto *gbxTresc = ui::named(new QGroupBox(QStringLiteral(" Treść zdarzenia "), this), QStringLiteral("gbxTresc"));
    auto *tr = new QGridLayout(gbxTresc);
    tr->addWidget(new QLabel(QStringLiteral("Numer zdarzenia"), gbxTresc), 0, 0);
    tr->addWidget(edtNumerZd, 0, 1);
    tr->addWidget(btnTresc, 0, 2);
    tr->addWidget(new QLabel(QStringLiteral("Ctrl+T"), gbxTresc), 0, 3);
    tr->setColumnStretch(4, 1);
    tr->addWidget(edtTresc, 1, 0, 1, 5);
    uklad->addWidget(gbxTresc);

    pnlParagraf = ui::named(new QWidget(this), QStringLiteral("pnlParagraf"));
    auto *par = new QHBoxLayout(pnlParagraf);
    par->setContentsMargins(0, 0, 0, 0);
    auto *lblParagraf = new QLabel(QStringLiteral("Paragraf "), pnlParagraf);
    lblParagraf->setBuddy(edtParagraf);
    par->addWidget(lblParagraf);
    par->addWidget(edtParagraf);
    par->addWidget(btnParagraf);
    par->addWidget(new QLabel(QStringLiteral("Ctrl+P"), pnlParagraf));
    par->addStretch(1);
    uklad->addWidget(pnlParagraf);

    pnlZadanie = ui::named(new QGroupBox(QStringLiteral("Wydział JV"), this), QStringLiteral("pnlZadanie"));
    auto *zad = new QHBoxLayout(pnlZadanie);
    zad->addWidget(edtKodZadanie);
    zad->addWidget(edtNazwaZadanie, 1);
    zad->addWidget(btnZadanie);
    zad->addWidget(new QLabel(QStringLiteral("Ctrl+Z"), pnlZadanie));
    uklad->addWidget(pnlZadanie);
    uklad->addStretch(1);

    pnlPrzyciski = ui::named(new QWidget(this), QStringLiteral("pnlPrzyciski"));
    auto *dol = new QHBoxLayout(pnlPrzyciski);
    dol->setContentsMargins(0, 0, 8, 0);
    auto *klawisze = ui::keyedButtonRow({{btnNowy, "Ctrl+N"}, {btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}});
    dol->addLayout(klawisze, 1);
    dol->addWidget(btnHelp, 0, Qt::AlignRight | Qt::AlignBottom);
    uklad->addWidget(pnlPrzyciski);

    // The chain follows the rows on screen and leaves out the position and the operation date,
    // which take focus by click alone. The text box can stand in the middle because it passes Tab
    // on instead of inserting it.
    setTabOrder(edtWN, edtOpisWN);
    setTabOrder(edtOpisWN, edtKwota);
    setTabOrder(edtKwota, edtMA);
    setTabOrder(edtMA, edtOpisMA);
    setTabOrder(edtOpisMA, edtNumer);
    setTabOrder(edtNumer, edtPlatnosc);
    setTabOrder(edtPlatnosc, edtNumerZd);
    setTabOrder(edtNumerZd, edtTresc);
    setTabOrder(edtTresc, edtParagraf);
    setTabOrder(edtParagraf, edtKodZadanie);
    setTabOrder(edtKodZadanie, edtNazwaZadanie);

    // A typed account text differing from its field marks the edit changed, an empty one emptied.
    auto znacznik = [this](QLineEdit *e, const char *sPole, int *m) {
        connect(e, &QLineEdit::textChanged, this, [this, e, sPole, m](const QString &t) {
            if (t != sTekst(pole(sPole)))
                *m = t.isEmpty() ? -1 : 1;
        });
    };
    znacznik(edtWN, "NAZWA_WN", &m_znacznikWn);
    znacznik(edtOpisWN, "WN", &m_znacznikOpisWn);
    znacznik(edtMA, "NAZWA_MA", &m_znacznikMa);
    znacznik(edtOpisMA, "MA", &m_znacznikOpisMa);
    // textEdited fires for the user's typing and not for setText, so filling the two edits from
    // iUstawZadanie does not count as a change.
    connect(edtKodZadanie, &QLineEdit::textEdited, this, [this] { m_zmianaKodZadania = true; });
    connect(edtNazwaZadanie, &QLineEdit::textEdited, this, [this] { m_zmianaNazwyZadania = true; });
    resize(720, 470);
}

void TfrmDekretDane::vInicjuj()
{
    // Without the finance module both panels stay hidden, and the look-ups for paragraph and task
    // return early on the same switches.
    const bool bParagraf = dmFinanse && dmFinanse->bPokazParagraf;
    const bool bZadanie = dmFinanse && dmFinanse->bPokazZadanie;
    pnlParagraf->setVisible(bParagraf);
    pnlZadanie->setVisible(bZadanie);

    // These are the fields settlement mode locks. The four linked after the loop stay open in both
    // modes.
    const std::pair<QLineEdit *, const char *> wiazane[] = {
        {edtPozycja, "LP"}, {edtOperacji, "DATA_OP_GOSP"}, {edtWN, "NAZWA_WN"}, {edtOpisWN, "WN"},
        {edtKwota, "KWOTA"}, {edtMA, "NAZWA_MA"}, {edtOpisMA, "MA"}};
    for (const auto &[e, sPole] : wiazane) {
        new ui::FieldLink(e, m_zrodlo, QString::fromLatin1(sPole));
        e->setEnabled(bTrybEdycji);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, bTrybEdycji ? QColor(Qt::white) : kInfo);
        // A disabled edit paints with the Disabled colour group, so setting Base alone would leave
        // the locked edits in the style's own grey.
        p.setColor(QPalette::Disabled, QPalette::Base, bTrybEdycji ? QColor(Qt::white) : kInfo);
        e->setPalette(p);
    }
    new ui::FieldLink(edtNumer, m_zrodlo, QStringLiteral("NR_RACH"));
    new ui::FieldLink(edtPlatnosc, m_zrodlo, QStringLiteral("DATA_PLATNOSCI"));
    new ui::FieldLink(edtTresc, m_zrodlo, QStringLiteral("TRESC"));
    new ui::FieldLink(edtParagraf, m_zrodlo, QStringLiteral("PARAGRAF"));
    // Installed after the field links, so that a leaving edit is looked up (and the amount
    // rounded) before its link writes the typed text into the row.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);

    if (!bTrybEdycji) {
        for (QWidget *w : {static_cast<QWidget *>(btnOpGosp), static_cast<QWidget *>(btnWN),
                           static_cast<QWidget *>(btnMA), static_cast<QWidget *>(btnPodpowiedz)})
            w->hide();
        for (const char *n : {"lblWN", "lblMA", "lblPodpowiedz"})
            if (auto *l = findChild<QLabel *>(QString::fromLatin1(n)))
                l->hide();
        btnNowy->hide();
    }
    // The text number has no column in the posting and no field link. It is filled by code when a
    // template is taken and is not stored with the row.
    edtNumerZd->clear();
}

// Disabling the owner makes this window modal towards it, and closing() must enable it again.
// Without a main window the form opens as a window of its own.
void TfrmDekretDane::vPokaz()
{
    if (m_owner)
        m_owner->setEnabled(false);
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current()) {
        showAsMdiChild(glowne);
        if (QMdiSubWindow *ramka = subWindow()) {
            ramka->resize(ramka->sizeHint().expandedTo(QSize(740, 500)));
            if (m_owner && m_owner->subWindow()) {
                const QRect r = m_owner->subWindow()->geometry();
                // The frame is centred on the owner and kept from starting left of or above the
                // working area: with the owner's centre at x = 300 and a frame 740 wide, 300 - 370
                // = -70 becomes 0.
                ramka->move(std::max(0, r.center().x() - ramka->width() / 2),
                            std::max(0, r.center().y() - ramka->height() / 2));
            }
        }
    } else {
        show();
    }
    if (dmMain)
        dmMain->vAddWindowTab(this);
    // In settlement mode the account edits are disabled and could not take the cursor, so it
    // starts on the invoice number.
    if (bTrybEdycji)
        edtWN->setFocus();
    else
        edtNumer->setFocus();
}

// --- data -----------------------------------------------------------------------------------

QVariant TfrmDekretDane::pole(const char *sNazwa) const
{
    // A missing query, a closed one and an unknown column all give an invalid QVariant, which
    // reads as null. Callers can ask for optional columns without checking the query first.
    fb::Field *f = m_dekrety && m_dekrety->active() ? m_dekrety->findField(QString::fromLatin1(sNazwa)) : nullptr;
    return f ? f->value() : QVariant();
}

// Does nothing when the row is already being edited, so it may be called before any write.
void TfrmDekretDane::vDoEdycji()
{
    if (m_dekrety && m_dekrety->active() && !m_dekrety->isEditing())
        m_dekrety->edit();
}

// The one way this code writes into the row. The row goes into edit mode before the column is
// looked for, so even a name the query does not have starts an edit; the value itself is then
// dropped without a message.
void TfrmDekretDane::vUstaw(const char *sNazwa, const QVariant &v)
{
    if (!m_dekrety || !m_dekrety->active())
        return;
    vDoEdycji();
    if (fb::Field *f = m_dekrety->findField(QString::fromLatin1(sNazwa)))
        f->setValue(v);
}

// Null when the owner is gone or does not implement the interface. Each caller tests for it, so
// the balance panel and the recount of totals are optional services of the owner.
IDekretWlasciciel *TfrmDekretDane::wlasciciel() const { return dynamic_cast<IDekretWlasciciel *>(m_owner.data()); }

// Counts the document's rows and adds one, so three postings give 4. The count runs in the query's
// own transaction and so includes rows written there but not yet committed. Without a query or a
// result the answer is -1.
int TfrmDekretDane::iNastepnyLp() const
{
    if (!m_dekrety)
        return -1;
    auto sql = TdmMain::sqlOtworz(m_dekrety->database(), m_dekrety->transaction(),
                                  QStringLiteral("SELECT COUNT(*) AS ILE FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"),
                                  {iIdDokumentu}, false);
    if (!sql || sql->eof())
        return -1;
    try {
        return sql->field(0).asInteger() + 1;
    } catch (const std::exception &) {
        return -1;
    }
}

// The flag must be exactly 1 on at least one side; 0, null read as 0, or another value does not
// count. Call it after each change of either flag.
void TfrmDekretDane::vPrzyciskRozrachunku()
{
    gbxRozrach->setVisible(iRozrachunkoweWn == 1 || iRozrachunkoweMa == 1);
}

void TfrmDekretDane::vWczytajDekret(bool bZmiana)
{
    iZapisano = 0;
    iLiczbaZapisanych = 0;
    iOczekiwanyWybor = 0;
    iRozrachunkoweWn = iRozrachunkoweMa = 0;
    bZapisPrzeszedl = false;
    bIstniejacy = bZmiana;
    // Read before a new row is appended, so for a new posting this is the ID of the row the cursor
    // stood on. If the new row is given up, closing() goes back to it.
    iIdDekretu = iLiczba(pole("ID"));
    const QString sNumerDok = m_naglowek ? m_naglowek->fieldByName(QStringLiteral("NUMER_DOK")).asString() : QString();
    if (bZmiana) {
        if (m_naglowek)
            setCaption(QStringLiteral("Dekret ") + sNumerDok);
        // The row is put into edit mode as soon as it is opened, not at the first key, so canClose
        // asks about saving even when nothing was typed.
        vDoEdycji();
        iRozrachunkoweWn = iLiczba(pole("R_WN"));
        iRozrachunkoweMa = iLiczba(pole("R_MA"));
        dKwotaPoczatkowa = m_dekrety->fieldByName(QStringLiteral("KWOTA")).asDecimal();
        vPrzyciskRozrachunku();
        const QVariant zadanie = pole("ID_ZADANIE");
        // The last argument is false because the row already holds the task; its code and name are
        // just shown.
        if (!zadanie.isNull())
            iUstawZadanie(QStringLiteral("ID"), zadanie.toString(), false);
    } else {
        const int lp = iNastepnyLp();
        m_dekrety->append();
        vUstaw("LP", lp);
        // An account ID of 0 stands for an empty side; vWyczyscStrone and vZapis write the same
        // value.
        vUstaw("ID_KONTO_WN", 0);
        vUstaw("ID_KONTO_MA", 0);
        // The amount starts as null and not as 0, so that the checks can tell an amount not
        // entered from an entered zero.
        vUstaw("KWOTA", QVariant());
        vUstaw("ZAKSIEGOWANY", 0);
        if (m_naglowek) {
            const QVariant data = m_naglowek->fieldByName(QStringLiteral("DATA_DOKUMENTU")).value();
            vUstaw("DATA_PLATNOSCI", data);
            vUstaw("DATA_OP_GOSP", data);
            setCaption(QStringLiteral("Nowy dekret do dokumentu : ") + sNumerDok);
        }
        dKwotaPoczatkowa = sys::Decimal();
        gbxRozrach->hide();
    }
    // Cleared last, because filling the row can change the edits and raise the markers, and the
    // first focus change would then look up accounts nobody typed.
    m_znacznikWn = m_znacznikOpisWn = m_znacznikMa = m_znacznikOpisMa = 0;
}

// Makes a new row from the current one. With bKlon true it serves a clone asked for by the user;
// with false it prepares the next posting after "save and new", keeping the caption and the
// starting amount as they are.
void TfrmDekretDane::vKopiujDekret(bool bKlon)
{
    // The query is reopened so that the copy is made from what the database now holds. The place
    // is found again by row number, not by ID.
    const int rekord = m_dekrety->recNo();
    m_dekrety->close();
    m_dekrety->open();
    if (rekord > 0)
        m_dekrety->setRecNo(rekord);
    const QVariant zadanie = pole("ID_ZADANIE");
    if (!zadanie.isNull())
        iUstawZadanie(QStringLiteral("ID"), zadanie.toString(), false);
    iIdDekretu = iLiczba(pole("ID"));
    // Must come before iNastepnyLp, which counts the rows of iIdDokumentu; for a clone this is the
    // first place the ID is set.
    iIdDokumentu = iLiczba(pole("ID_DOKUMENTU"));
    const int lp = iNastepnyLp();
    if (dmMain)
        dmMain->DuplicateRecord(m_dekrety, true);
    else
        qz::vPowielRekord(m_dekrety);
    bIstniejacy = false;
    // Makes the next successful save ask the owner to recount the document.
    bPrzeliczSumy = true;
    iZapisano = 0;
    bZapisPrzeszedl = false;
    vUstaw("LP", lp);
    // The copy is a new posting: the journal number and the booked mark belong to the one copied.
    vUstaw("NR_DZIENNIKA", QVariant());
    vUstaw("ZAKSIEGOWANY", 0);
    iRozrachunkoweWn = iLiczba(pole("R_WN"));
    iRozrachunkoweMa = iLiczba(pole("R_MA"));
    if (bKlon) {
        if (m_naglowek)
            setCaption(QStringLiteral("Nowy dekret do dokumentu : ") +
                       m_naglowek->fieldByName(QStringLiteral("NUMER_DOK")).asString());
        dKwotaPoczatkowa = sys::Decimal();
    }
    vPrzyciskRozrachunku();
    // While the owner's balance panel is shown, its balance replaces the copied amount, so the
    // next posting proposes what is still left to post.
    if (IDekretWlasciciel *w = wlasciciel(); w && w->bPanelSaldaWidoczny())
        vUstaw("KWOTA", QVariant::fromValue(w->dSaldoPanelu()));
    m_znacznikWn = m_znacznikOpisWn = m_znacznikMa = m_znacznikOpisMa = 0;
}

// --- accounts -------------------------------------------------------------------------------

void TfrmDekretDane::vWyczyscStrone(bool bWn)
{
    // Empties one side of the posting: the account ID, the symbol, the name and both flags taken
    // from the chart.
    const char *const sId = bWn ? "ID_KONTO_WN" : "ID_KONTO_MA";
    vUstaw(sId, 0);
    // The symbol becomes one space, not null. The checks trim the edit's text before testing it,
    // so the side still counts as empty.
    vUstaw(bWn ? "NAZWA_WN" : "NAZWA_MA", QStringLiteral(" "));
    vUstaw(bWn ? "B_WN" : "B_MA", QVariant());
    vUstaw(bWn ? "WN" : "MA", QVariant());
    vUstaw(bWn ? "R_WN" : "R_MA", QVariant());
    (bWn ? iRozrachunkoweWn : iRozrachunkoweMa) = 0;
    (bWn ? m_znacznikWn : m_znacznikMa) = 0;
    (bWn ? m_znacznikOpisWn : m_znacznikOpisMa) = 0;
    // The box stays visible if the other side is still a settlement account.
    vPrzyciskRozrachunku();
}

// Puts an account on one side, together with everything that depends on it: paragraph, balance
// panel, posting text and the next cursor position. An unknown ID, or an account without a symbol,
// empties the side and returns false, so the caller need not undo anything.
bool TfrmDekretDane::bUstawKonto(int iIdKonta, bool bWn)
{
    auto sql = m_dekrety ? TdmMain::sqlOtworz(m_dekrety->database(), m_dekrety->transaction(),
                                              QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA, BILANSOWE, "
                                                             "ROZRACHUNKOWE, DOZ_KSIEG FROM JV_PLANKONT WHERE ID = ?"),
                                              {iIdKonta}, false)
                         : nullptr;
    if (!sql || sql->eof() || sql->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).isNull()) {
        vWyczyscStrone(bWn);
        return false;
    }
    const QString sSymbol = sql->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
    const int iRozr = sql->fieldByName(QStringLiteral("ROZRACHUNKOWE")).isNull()
                          ? 0
                          : sql->fieldByName(QStringLiteral("ROZRACHUNKOWE")).asInteger();
    // Null means posting is allowed; just an explicit 0 forbids it. Even then the account is taken
    // and the user gets a warning, not a refusal.
    const bool bDozwolone = sql->fieldByName(QStringLiteral("DOZ_KSIEG")).isNull() ||
                            sql->fieldByName(QStringLiteral("DOZ_KSIEG")).asInteger() != 0;
    vUstaw(bWn ? "ID_KONTO_WN" : "ID_KONTO_MA", iIdKonta);
    vUstaw(bWn ? "NAZWA_WN" : "NAZWA_MA", sSymbol);
    vUstaw(bWn ? "B_WN" : "B_MA", sql->fieldByName(QStringLiteral("BILANSOWE")).value());
    vUstaw(bWn ? "WN" : "MA", sql->fieldByName(QStringLiteral("NAZWA")).value());
    vUstaw(bWn ? "R_WN" : "R_MA", sql->fieldByName(QStringLiteral("ROZRACHUNKOWE")).value());
    (bWn ? iRozrachunkoweWn : iRozrachunkoweMa) = iRozr;
    // The query is released before the further look-ups and the possible message box, so it is not
    // held open while the user reads.
    sql.reset();

    // The paragraph is searched by account ID. A result without a match is ignored and leaves the
    // present paragraph in the row.
    iUstawParagraf(QString::number(iIdKonta), {});
    (bWn ? m_znacznikWn : m_znacznikMa) = 0;
    (bWn ? m_znacznikOpisWn : m_znacznikOpisMa) = 0;
    vUstawSaldo(QString::fromLatin1(bWn ? "NAZWA_WN" : "NAZWA_MA"));
    if (iIdKonta >= 1 && !bDozwolone)
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie księgowania."),
                             QStringLiteral("Na koncie ") + sSymbol + QStringLiteral(" księgowanie jest niezalecane "),
                             ui::MessageBox::Icon::Warning);

    // The posting text of the first template made for this account, while none is written.
    if (edtTresc->toPlainText().isEmpty() && dmMain) {
        edtNumerZd->clear();
        // The template is matched by the symbol shown in the edit, not by the account's ID, and
        // the first row returned is used. It is read through dmMain's own connection, not the one
        // of the posting.
        auto tresc = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        bWn ? QStringLiteral("SELECT NUMER, TRESC FROM JV_DEKRETY_TRESC WHERE KONTO_WN = ?")
                                            : QStringLiteral("SELECT NUMER, TRESC FROM JV_DEKRETY_TRESC WHERE KONTO_MA = ?"),
                                        {(bWn ? edtWN : edtMA)->text()}, false);
        if (tresc && !tresc->eof() && !tresc->fieldByName(QStringLiteral("TRESC")).isNull()) {
            const QString s = tresc->fieldByName(QStringLiteral("TRESC")).asString();
            if (s.isEmpty()) {
                vUstaw("TRESC", QVariant());
                edtNumerZd->clear();
            } else {
                vUstaw("TRESC", s);
                edtNumerZd->setText(tresc->fieldByName(QStringLiteral("NUMER")).asString());
            }
        }
    }
    if (bIstniejacy)
        vDoEdycji();
    vPrzyciskRozrachunku();
    // The cursor follows the order of entry: from the Wn account to the amount, from the Ma
    // account to the invoice number if the settlement box is shown, otherwise to the posting text.
    if (bWn)
        edtKwota->setFocus();
    else if (gbxRozrach->isVisibleTo(this))
        edtNumer->setFocus();
    else
        edtTresc->setFocus();
    return true;
}

// Runs when the cursor leaves an account edit and acts on that edit's marker alone. A typed text
// that matches a symbol or name exactly sets the account, anything else opens the chart at that
// text, and an emptied edit empties the whole side.
void TfrmDekretDane::vSzukajKonta(QLineEdit *edycja, bool bWn)
{
    const bool bSymbol = edycja == edtWN || edycja == edtMA;
    int &znacznik = edycja == edtWN ? m_znacznikWn
                    : edycja == edtOpisWN ? m_znacznikOpisWn
                    : edycja == edtMA ? m_znacznikMa
                                      : m_znacznikOpisMa;
    if (znacznik == 1) {
        // Lowered before the look-up, so that leaving the edit again, for instance after the chart
        // has closed, does not repeat the search.
        znacznik = 0;
        const QString sKolumna = bSymbol ? QStringLiteral("NAZWA_WYSWIETLANA") : QStringLiteral("NAZWA");
        const QString sWartosc = edycja->text();
        auto sql = m_dekrety ? TdmMain::sqlOtworz(m_dekrety->database(), m_dekrety->transaction(),
                                                  QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE ") + sKolumna +
                                                      QStringLiteral(" = ?"),
                                                  {sWartosc}, false)
                             : nullptr;
        const int iId = sql && !sql->eof() ? sql->field(0).asInteger() : -1;
        sql.reset();
        if (iId >= 0 && bUstawKonto(iId, bWn)) {
            // The link would otherwise still hold the typed text as a pending change and write it
            // over the values just set.
            if (ui::FieldLink *l = ui::FieldLink::of(edycja))
                l->reset();
            return;
        }
        vWybierzKonto(edycja, sKolumna, bWn);
    } else if (znacznik == -1) {
        znacznik = 0;
        vWyczyscStrone(bWn);
        if (ui::FieldLink *l = ui::FieldLink::of(edycja))
            l->reset();
    }
}

// Opens the chart of accounts and returns without a result; the choice is applied by
// vZakonczWybor. An empty column name shows the whole chart, otherwise the edit's text is passed
// along with the column to search in.
void TfrmDekretDane::vWybierzKonto(QLineEdit *edycja, const QString &sKolumna, bool bWn)
{
    if (!dmFinanse)
        return;
    // 303 and 304 tell vZakonczWybor which side the choice belongs to; 11, 12 and 600 stand for
    // the paragraph, the task and the posting text. The tag is zeroed so that a list closed
    // without a choice is not mistaken for an earlier one.
    iOczekiwanyWybor = bWn ? 303 : 304;
    m_tag = 0;
    // The chart disables its caller while it is open; still enabled here, it refused to open.
    if (sKolumna.isEmpty())
        dmFinanse->vPlanKontModalne(this);
    else
        dmFinanse->vPlanKontTekst(this, sKolumna, edycja->text());
    if (isEnabled())
        iOczekiwanyWybor = 0;
}

// Fills the side opposite a cost account whose symbol starts with 40. The Wn side is examined
// first, so when both start with 40 the Ma side is the one filled.
void TfrmDekretDane::vPrzenies4Na130()
{
    if (!dmFinanse || !dmFinanse->bPrzenies4Na130 || !m_dekrety)
        return;
    int iKonto = 0;
    bool bNaMa = true;
    if (edtWN->text().startsWith(QLatin1String("40"))) {
        iKonto = iLiczba(pole("ID_KONTO_WN"));
    } else if (edtMA->text().startsWith(QLatin1String("40"))) {
        iKonto = iLiczba(pole("ID_KONTO_MA"));
        bNaMa = false;
    } else {
        return;
    }
    // The counterpart starts with 130 and has the same symbol from the fifth character on:
    // 401-02-1 gives "02-1", which matches 130-02-1. The first four characters, separator
    // included, play no part in the comparison.
    auto sql = TdmMain::sqlOtworz(
        m_dekrety->database(), m_dekrety->transaction(),
        QStringLiteral("select * from jv_plankont p\n"
                       "where p.NAZWA_WYSWIETLANA starting '130'\n"
                       "and substring ( (select nazwa_wyswietlana from jv_plankont where id = ?) from 5 for 60 )=\n"
                       "substring ( p.NAZWA_WYSWIETLANA from  5 for 60 )"),
        {iKonto}, false);
    const int iId = sql && !sql->eof() ? sql->fieldByName(QStringLiteral("ID")).asInteger() : -1;
    sql.reset();
    if (iId > 0 && bUstawKonto(iId, !bNaMa))
        return;
    const bool bWn = !bNaMa;
    // Without a counterpart the opposite side is emptied, so an account left there from before is
    // not kept. The symbol is then set to an empty text in place of the single space.
    vWyczyscStrone(bWn);
    vUstaw(bWn ? "NAZWA_WN" : "NAZWA_MA", QString());
    vUstaw(bWn ? "WN" : "MA", QString());
}

// Lets the user pick an open bill of the settlement account and copies its details into the
// posting. If both sides are settlement accounts, the bills of the Ma account are listed.
void TfrmDekretDane::vPokazRozrachunki()
{
    if (!isVisible() || !bTrybEdycji || (iRozrachunkoweWn != 1 && iRozrachunkoweMa != 1))
        return;
    const int iKonto = iLiczba(pole(iRozrachunkoweMa == 1 ? "ID_KONTO_MA" : "ID_KONTO_WN"));
    auto *lista = new TfrmRozrachunekLista(this, m_dekrety, iKonto, false);
    TfrmRozrachunekLista::pokazModalnie()(lista);
    // The list is shown modally, so its result can be read on the next line. Its query is read
    // through wartosc, which gives null when no row is there.
    if (lista->iWynik == 6 && bTrybEdycji) {
        fb::Query *q = lista->queDane;
        auto wartosc = [q](const char *n) {
            fb::Field *f = q && q->active() && !q->isEmpty() ? q->findField(QString::fromLatin1(n)) : nullptr;
            return f ? f->value() : QVariant();
        };
        const bool bPrzenies = dmFinanse && dmFinanse->bPrzenies4Na130;
        edtNumer->setFocus();
        vUstaw("NR_RACH", wartosc("RACH_PAR"));
        QVariant proponowana;
        if (iRozrachunkoweWn == 1) {
            // The proposed amount comes from the opposite side of the bill: a posting on Wn takes
            // KWOTA_MA, one on Ma takes KWOTA_WN. When both sides settle, the Ma step runs later
            // and its amount stands.
            proponowana = wartosc("KWOTA_MA");
            if (!wartosc("PRZEC_WN").isNull() && bPrzenies) {
                // The edit gets the cursor first, so that moving on to the invoice number counts
                // as leaving it. With the marker raised, vSzukajKonta then looks the symbol up and
                // fills in the name and flags that are not set here.
                edtMA->setFocus();
                vUstaw("ID_KONTO_MA", wartosc("PRZEC_ID_WN"));
                edtMA->setText(wartosc("PRZEC_WN").toString());
                m_znacznikMa = 1;
            }
        }
        if (iRozrachunkoweMa == 1) {
            proponowana = wartosc("KWOTA_WN");
            if (!wartosc("PRZEC_MA").isNull() && bPrzenies) {
                edtWN->setFocus();
                vUstaw("ID_KONTO_WN", wartosc("PRZEC_ID_MA"));
                edtWN->setText(wartosc("PRZEC_MA").toString());
                m_znacznikWn = 1;
            }
        }
        if (sTekst(pole("TRESC")).isEmpty())
            vUstaw("TRESC", wartosc("TRESC"));
        edtNumer->setFocus();
        // An empty amount is filled without asking; one already entered is replaced only if the
        // user agrees.
        if (edtKwota->text().trimmed().isEmpty()) {
            vUstaw("KWOTA", proponowana);
        } else if (ui::confirm(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz zastąpić kwotę(T/N) ??"))) {
            vUstaw("KWOTA", proponowana);
        }
    }
    // The values above are read through the list's query, so the list must not be deleted before
    // this point.
    delete lista;
}

// --- amount, balance panel ----------------------------------------------------------------

sys::Decimal TfrmDekretDane::dZaokraglona(const sys::Decimal &kwota)
{
    // KWOTA × 100 to a whole number, an exact half to the even neighbour.
    std::int64_t m = kwota.mantissa();
    // Works in whole hundredths with integers, so no binary fraction takes part. A scale below 2
    // is first widened: 5 with scale 0 becomes 500 hundredths.
    int s = kwota.scale();
    while (s < 2) {
        m *= 10;
        ++s;
    }
    std::int64_t dzielnik = 1;
    for (int i = 2; i < s; ++i)
        dzielnik *= 10;
    // 12.345 is 12345 with divisor 10, so n = 1234 and the rest is 5: an exact half, and since
    // 1234 is even it stays 12.34. 12.355 gives the odd 1235 and goes to 12.36. Division truncates
    // towards zero, so -12.355 gives -1235 and is moved away from zero to -12.36.
    std::int64_t n = m / dzielnik;
    const std::int64_t reszta = m % dzielnik;
    if (reszta != 0) {
        const std::int64_t podwojona = 2 * (reszta < 0 ? -reszta : reszta);
        const bool bWiecej = podwojona > dzielnik || (podwojona == dzielnik && (n % 2 != 0));
        if (bWiecej)
            n += m < 0 ? -1 : 1;
    }
    // An amount that rounds to nothing is returned as it came: 0.004 stays 0.004 and does not turn
    // into 0.00. The caller recognises this by the value being unchanged with more than two
    // decimals.
    if (n == 0)
        return kwota;
    return sys::Decimal(n, 2);
}

void TfrmDekretDane::vZaokraglijKwote()
{
    // The amount is read from the edit as typed: the column keeps two digits and would round on its own.
    const QString s = edtKwota->text().trimmed();
    if (!s.isEmpty()) {
        if (const auto d = sys::Decimal::parse(s)) {
            const sys::Decimal r = dZaokraglona(*d);
            // 12.345 differs from its rounded 12.34, so the rounded value goes into the row. 0.004
            // comes back unchanged with three decimals and is not written; it stays with the link,
            // as does a text that is no number.
            if (r != *d || d->scale() <= 2) {
                vUstaw("KWOTA", QVariant::fromValue(r));
                if (ui::FieldLink *l = ui::FieldLink::of(edtKwota))
                    l->reset();
            }
        }
    }
    // Runs for an empty or unreadable amount as well, and passes on what the row holds, not what
    // the edit shows.
    vUstawSaldo(QStringLiteral("KWOTA"));
}

// Tells the owner's balance panel about a change of amount or account. It reads the value from the
// row, so the field must be written before the call.
void TfrmDekretDane::vUstawSaldo(const QString &sPole)
{
    IDekretWlasciciel *w = wlasciciel();
    if (!w || !w->bPanelSaldaWidoczny() || !m_dekrety || !m_dekrety->active())
        return;
    fb::Field *f = m_dekrety->findField(sPole);
    if (!f)
        return;
    // The amount is passed on just while the panel's starting balance or current balance is zero;
    // a balance being worked off is not replaced by the amount of a single posting.
    if (sPole == QLatin1String("KWOTA")) {
        if (w->dSaldoPoczatkowePanelu().isZero() || w->dSaldoPanelu().isZero())
            w->vUstawKwotePanelu(f->asDecimal());
    } else if (sPole == QLatin1String("NAZWA_WN") || sPole == QLatin1String("NAZWA_MA")) {
        const QString v = f->asString();
        if (w->sKontoPanelu().isEmpty() || w->sKontoPanelu() != v)
            w->vUstawKontoPanelu(v, sPole == QLatin1String("NAZWA_WN"));
    }
}

// --- paragraph, task, posting text --------------------------------------------------------

int TfrmDekretDane::iUstawParagraf(const QString &sIdKonta, const QString &sNazwaPar)
{
    // Returns -1 when nothing could be looked up, otherwise the KONTO_ID found; the paragraph is
    // written into the row only if that is above 0. The window must be visible, so accounts set
    // before it is shown bring no paragraph.
    if (!isVisible() || !dmFinanse || !dmFinanse->bPokazParagraf || !dmMain)
        return -1;
    vDoEdycji();
    if (edtParagraf->text().trimmed().isEmpty() && sIdKonta.isEmpty())
        return -1;
    std::unique_ptr<fb::Sql> sql;
    // A given name takes precedence over the account ID. The leaving edit searches by name, while
    // an account or a choice from the list searches by ID.
    if (!sNazwaPar.isEmpty())
        sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                 QStringLiteral("SELECT KONTO_ID, NAZWA_PAR FROM JV_DZIAL_PAR_PODP(0) WHERE NAZWA_PAR = ?"),
                                 {sNazwaPar}, false);
    else
        sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                 QStringLiteral("SELECT KONTO_ID, NAZWA_PAR FROM JV_DZIAL_PAR_PODP(0) WHERE KONTO_ID = ?"),
                                 {sIdKonta.toInt()}, false);
    if (!sql || sql->eof())
        return -1;
    const int iWynik = sql->fieldByName(QStringLiteral("KONTO_ID")).asInteger();
    if (iWynik > 0)
        vUstaw("PARAGRAF", sql->fieldByName(QStringLiteral("NAZWA_PAR")).value());
    return iWynik;
}

// Returns the task's ID, -1 when no task matches and 0 when tasks are switched off or nothing was
// read. A negative result is the sign for the caller to open the list. With bUstaw false the task
// is shown without touching the row.
int TfrmDekretDane::iUstawZadanie(const QString &sKolumna, const QString &sWartosc, bool bUstaw)
{
    if (!dmFinanse || !dmFinanse->bPokazZadanie || !dmMain)
        return 0;
    m_zmianaKodZadania = m_zmianaNazwyZadania = false;
    // The column name becomes part of the statement, so it is used only when it equals one of the
    // fixed names; the value goes in as a parameter. Other names, the empty one among them, leave
    // sql null and lead to the clearing below.
    std::unique_ptr<fb::Sql> sql;
    if (sKolumna == QLatin1String("ID"))
        sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                 QStringLiteral("SELECT ID, KOD, NAZWA FROM JV_ZADANIE WHERE ID = ?"), {sWartosc.toInt()},
                                 false);
    else if (sKolumna == QLatin1String("KOD") || sKolumna == QLatin1String("NAZWA"))
        sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                 QStringLiteral("SELECT ID, KOD, NAZWA FROM JV_ZADANIE WHERE UPPER(") + sKolumna +
                                     QStringLiteral(") = UPPER(?)"),
                                 {sWartosc}, false);
    if (!sql) {
        // No read (an empty column among them): the task is cleared.
        if (bUstaw)
            vUstaw("ID_ZADANIE", QVariant());
        edtKodZadanie->clear();
        edtNazwaZadanie->clear();
        m_zmianaKodZadania = m_zmianaNazwyZadania = false;
        return 0;
    }
    // When nothing matches, the row and both edits stay as they are, so the typed text is still
    // there to open the list with.
    if (sql->eof() || sql->fieldByName(QStringLiteral("KOD")).isNull())
        return -1;
    const int iId = sql->fieldByName(QStringLiteral("ID")).asInteger();
    if (bUstaw)
        vUstaw("ID_ZADANIE", iId);
    edtKodZadanie->setText(sql->fieldByName(QStringLiteral("KOD")).asString());
    edtNazwaZadanie->setText(sql->fieldByName(QStringLiteral("NAZWA")).asString());
    m_zmianaKodZadania = m_zmianaNazwyZadania = false;
    return iId;
}

// Returns false for a text that is no whole number, for an unknown number and for a template with
// an empty text. The row is left unchanged then, and the event filter opens the list instead.
bool TfrmDekretDane::bUstawTrescNumer(const QString &sNumer)
{
    bool ok = false;
    const int iNumer = sNumer.trimmed().toInt(&ok);
    if (!ok || !dmMain)
        return false;
    auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT NUMER, TRESC FROM JV_DEKRETY_TRESC WHERE NUMER = ?"), {iNumer},
                                  false);
    if (!sql || sql->eof() || sql->fieldByName(QStringLiteral("TRESC")).asString().isEmpty())
        return false;
    vUstaw("TRESC", sql->fieldByName(QStringLiteral("TRESC")).asString());
    edtNumerZd->setText(sql->fieldByName(QStringLiteral("NUMER")).asString());
    return true;
}

// Opens a pick list that disables its caller while open; still enabled here, it refused.
void TfrmDekretDane::vWybierzTresc(const QString &sKolumna, const QString &sTekst)
{
    if (!dmFinanse)
        return;
    iOczekiwanyWybor = 600;
    m_tag = 0;
    // Must run before the list opens, because the list takes the focus away.
    vZapamietajFokus();
    dmFinanse->vDekretyTrescTekst(this, sKolumna, sTekst);
    if (isEnabled())
        iOczekiwanyWybor = 0;
}

void TfrmDekretDane::vWybierzParagraf()
{
    // Tested against this window and not the screen, so the answer depends on the panel having
    // been hidden by vInicjuj and not on whether the window is showing.
    if (!dmFinanse || !pnlParagraf->isVisibleTo(this))
        return;
    iOczekiwanyWybor = 11;
    m_tag = 0;
    vZapamietajFokus();
    dmFinanse->vDzialParPodpModalneTekst(this, QStringLiteral("NAZWA_PAR"), edtParagraf->text());
    if (isEnabled())
        iOczekiwanyWybor = 0;
}

void TfrmDekretDane::vWybierzZadanie()
{
    if (!dmFinanse || !dmFinanse->bPokazZadanie)
        return;
    iOczekiwanyWybor = 12;
    m_tag = 0;
    vZapamietajFokus();
    // The code takes precedence over the name as the text to search with; with both empty the
    // whole list is opened.
    if (!edtKodZadanie->text().isEmpty())
        dmFinanse->vZadanieModalneTekst(this, QStringLiteral("KOD"), edtKodZadanie->text());
    else if (!edtNazwaZadanie->text().isEmpty())
        dmFinanse->vZadanieModalneTekst(this, QStringLiteral("NAZWA"), edtNazwaZadanie->text());
    else
        dmFinanse->vZadanieModalne(this);
    if (isEnabled())
        iOczekiwanyWybor = 0;
}

void TfrmDekretDane::vZapamietajFokus()
{
    QWidget *f = QApplication::focusWidget();
    // Just a widget inside this window is remembered, so the focus is not later sent to another
    // form.
    m_fokusWyboru = f && isAncestorOf(f) ? f : nullptr;
}

// Applies the answer of the pick list opened last. A positive m_tag is the chosen ID; 0 means the
// list was closed without a choice.
void TfrmDekretDane::vZakonczWybor()
{
    const int iWybor = iOczekiwanyWybor;
    const int tag = m_tag;
    if (iWybor == 0)
        return;
    // The request is cleared before it is carried out. Setting an account can show a message box
    // and move the focus, and a second activation during that must not apply the same choice
    // twice.
    iOczekiwanyWybor = 0;
    m_tag = 0;
    // The account choice moves on to the next field itself; the others go back where they came from.
    if (QWidget *f = m_fokusWyboru.data(); f && iWybor != 303 && iWybor != 304 && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
    m_fokusWyboru = nullptr;
    switch (iWybor) {
    case 303:
    case 304: {
        const bool bWn = iWybor == 303;
        // Closing the chart without a choice empties the side, unlike the other lists, which then
        // leave their field alone. The cursor still moves on to the amount or the posting text.
        if (tag <= 0 || !bUstawKonto(tag, bWn)) {
            vWyczyscStrone(bWn);
            (bWn ? static_cast<QWidget *>(edtKwota) : static_cast<QWidget *>(edtTresc))->setFocus();
        }
        // The typed search texts are still pending in the links; resetting all four makes the
        // edits show the row again.
        for (QLineEdit *e : {edtWN, edtOpisWN, edtMA, edtOpisMA})
            if (ui::FieldLink *l = ui::FieldLink::of(e))
                l->reset();
        break;
    }
    case 11:
        if (tag > 0)
            iUstawParagraf(QString::number(tag), {});
        break;
    case 12:
        if (tag > 0)
            iUstawZadanie(QStringLiteral("ID"), QString::number(tag), true);
        break;
    case 600:
        if (tag > 0 && dmMain) {
            vDoEdycji();
            auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                          QStringLiteral("SELECT NUMER, TRESC FROM JV_DEKRETY_TRESC WHERE ID = ?"), {tag},
                                          false);
            if (sql && !sql->eof()) {
                vUstaw("TRESC", sql->fieldByName(QStringLiteral("TRESC")).value());
                edtNumerZd->setText(sql->fieldByName(QStringLiteral("NUMER")).asString());
            }
        }
        break;
    default:
        break;
    }
}

// --- checks and saving ----------------------------------------------------------------------

bool TfrmDekretDane::bSprawdzDane()
{
    // Leaving the edit runs its look-ups and the rounding first.
    QWidget *const opuszczona = focusWidget();
    // Saving by shortcut does not move the cursor, so without this the edit being typed in would
    // skip its look-up and the row would be checked with its old value.
    if (QWidget *f = focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    if (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    // Texts still pending are pushed into the row before it is checked. The account edits are not
    // in this list, because vSzukajKonta handles their text when they are left.
    for (QWidget *e : {static_cast<QWidget *>(edtKwota), static_cast<QWidget *>(edtTresc),
                       static_cast<QWidget *>(edtNumer), static_cast<QWidget *>(edtPlatnosc),
                       static_cast<QWidget *>(edtParagraf)})
        if (ui::FieldLink *l = ui::FieldLink::of(e); l && l->modified()) {
            try {
                l->updateRecord();
            } catch (const std::exception &blad) {
                // A text the column cannot hold (an amount with digits it would drop) stops the save;
                // the edit just left has said so already.
                e->setFocus();
                // The message is shown here just for an edit other than the one the cursor was in,
                // so the user does not get the same complaint twice.
                if (e != opuszczona)
                    ui::MessageBox::show(this, ui::applicationCaption(), TdmMain::sOpisBledu(blad),
                                         ui::MessageBox::Icon::Error);
                return false;
            }
        }

    DaneDekretu d;
    d.bBrakWn = edtWN->text().trimmed().isEmpty();
    d.bBrakMa = edtMA->text().trimmed().isEmpty();
    d.bBrakKwoty = edtKwota->text().trimmed().isEmpty();
    // Emptiness is judged by the edit's text, but this flag by the row, so a text that did not
    // reach the row can be told from an entered amount.
    d.bKwotaWpisana = !pole("KWOTA").isNull();
    d.bRozrachunkoweWn = iRozrachunkoweWn == 1;
    d.bRozrachunkoweMa = iRozrachunkoweMa == 1;
    d.iKontoWn = iLiczba(pole("ID_KONTO_WN"));
    d.iKontoMa = iLiczba(pole("ID_KONTO_MA"));
    // The dates are handed over just when both are known; without a header or with a null date
    // they keep their default values.
    if (m_naglowek) {
        const QVariant op = pole("DATA_OP_GOSP");
        const QVariant dok = m_naglowek->fieldByName(QStringLiteral("DATA_DOKUMENTU")).value();
        if (!op.isNull() && !dok.isNull()) {
            d.tOperacji = op.toDateTime();
            d.tDokumentu = dok.toDateTime();
        }
    }
    const std::vector<BladPolaDekretu> bledy = bledyDekretu(d);
    if (bledy.empty())
        return true;
    // Each failed check moves the cursor: the last one named wins.
    QWidget *fokus = nullptr;
    for (const BladPolaDekretu &b : bledy) {
        switch (b.pole) {
        case PoleDekretu::Bez: break;
        case PoleDekretu::Kwota: fokus = edtKwota; break;
        case PoleDekretu::KontoWn: fokus = edtWN; break;
        case PoleDekretu::DataOperacji: fokus = edtOperacji; break;
        }
    }
    if (fokus)
        fokus->setFocus();
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "),
                         QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + sListaBledowDekretu(bledy),
                         ui::MessageBox::Icon::Warning);
    return false;
}

// Checks the row, then writes and commits it through the finance module. With bZamknij the window
// closes after a successful save, or right away if the row passes the checks and is not being
// edited. After failed checks or a refused save it stays open.
void TfrmDekretDane::vZapis(bool bZamknij)
{
    if (!m_dekrety || !m_dekrety->active())
        return;
    // An account not chosen is stored as 0, not null, as the loading of a new row does.
    if (m_dekrety->isEditing()) {
        if (pole("ID_KONTO_WN").isNull())
            vUstaw("ID_KONTO_WN", 0);
        if (pole("ID_KONTO_MA").isNull())
            vUstaw("ID_KONTO_MA", 0);
    }
    if (!bSprawdzDane())
        return;
    bool bZamknijTeraz = false;
    if (m_dekrety->isEditing())
        iZapisano = 1;
    else if (bZamknij)
        bZamknijTeraz = true;
    fb::Transaction *tr = m_dekrety->transaction();
    if (iZapisano == 1 && tr && tr->active()) {
        try {
            // The account's bills are settled before the commit, so that the posting and the
            // settling it completes are written together.
            int iKonto = 0;
            if (iRozrachunkoweWn == 1)
                iKonto = iLiczba(pole("ID_KONTO_WN"));
            // When both sides are settlement accounts the Ma account replaces the Wn one; 0 is
            // passed when neither is.
            if (iRozrachunkoweMa == 1)
                iKonto = iLiczba(pole("ID_KONTO_MA"));
            if (!dmFinanse)
                throw std::runtime_error("Moduł księgowy nie jest uruchomiony.");
            // A refused save gives back what it took (the document's lock among it).
            dmFinanse->vZapiszDekretZatwierdz(m_dekrety, iIdDokumentu, iKonto);
            // Set after a copy and cleared by the first save that succeeds, so a refused save
            // leaves the recount due.
            if (bPrzeliczSumy) {
                if (IDekretWlasciciel *w = wlasciciel())
                    w->vPrzeliczDokument();
                bPrzeliczSumy = false;
            }
            ++iLiczbaZapisanych;
            // Read again after the save, so that closing() and the owner's tag use the ID of the
            // row now stored.
            iIdDekretu = iLiczba(pole("ID"));
            if (bZamknij)
                bZamknijTeraz = true;
        } catch (const std::exception &e) {
            // The typed row stays for correction; nothing of it reached the database.
            iZapisano = 0;
            ui::showMessage(this, QStringLiteral("frmDekretDane->vZapis(...) \n\n") + TdmMain::sOpisBledu(e));
            bZamknijTeraz = false;
        }
        // Set after a refused save too: it says that the checks were passed and a save was tried,
        // not that it succeeded. vZapiszNowy therefore tests iZapisano as well.
        bZapisPrzeszedl = true;
    }
    // When canClose started the save, the window is already closing, and a second close() from
    // here would enter canClose again.
    if (bZamknijTeraz && !m_zamykanieZapisem)
        close();
}

void TfrmDekretDane::vZapiszNowy()
{
    if (!isVisible() || !bTrybEdycji)
        return;
    bZapisPrzeszedl = false;
    vZapis(false);
    // The next row is prepared only if the save was tried, succeeded and left edit mode; otherwise
    // the typed row stays on screen. The count of saved postings is kept by the copy, so closing()
    // later knows that something was stored.
    if (bZapisPrzeszedl && iZapisano == 1 && m_dekrety && !m_dekrety->isEditing()) {
        vKopiujDekret(false);
        // The copied account chosen, so the next one typed replaces it.
        edtWN->setFocus();
        edtWN->selectAll();
    }
}

// --- closing ----------------------------------------------------------------------------

bool TfrmDekretDane::canClose()
{
    // Asks just when an unsaved row is in edit mode. After a successful save iZapisano is 1 and
    // the window closes without a question.
    if (iZapisano != 0 || !m_dekrety || !m_dekrety->active() || !m_dekrety->isEditing())
        return true;
    switch (ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                         ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        m_zamykanieZapisem = true;
        vZapis(true);
        m_zamykanieZapisem = false;
        // A failed check or a refused save keeps the window open, with the row still there to
        // correct.
        return iZapisano == 1 && !m_dekrety->isEditing();
    case ui::MessageBox::Button::No:
        // The row is not cancelled here: closing() does that when it finds iZapisano below 1.
        iZapisano = 0;
        return true;
    default:
        return false;
    }
}

// Gives the owner back its input and leaves the query on the right row. The owner's tag carries
// the result: the ID of the posting stored, or 0 when none was.
void TfrmDekretDane::closing()
{
    if (m_owner) {
        m_owner->setEnabled(true);
        // The working area would hand the focus to the window opened before the owner (the
        // disabled register); the keyboard goes on where the posting was asked for.
        QTimer::singleShot(0, m_owner.data(), [owner = m_owner] {
            // The timer fires after this window's closing has run, and by then the owner may be
            // hidden or gone.
            if (!owner || !owner->isVisible())
                return;
            if (owner->mainWindow() && owner->subWindow())
                owner->mainWindow()->mdiArea()->setActiveSubWindow(owner->subWindow());
            owner->activateWindow();
        });
    }
    try {
        if (m_dekrety && m_dekrety->active()) {
            if (iZapisano < 1) {
                if (m_dekrety->isEditing())
                    m_dekrety->cancel();
                // After "save and new" followed by a cancelled copy iZapisano is 0 again, yet the
                // count shows that postings were stored, so the tag names the last of them.
                if (m_owner)
                    qz::vUstawTag(m_owner, iLiczbaZapisanych >= 1 ? iIdDekretu : 0);
                if (!pole("ID").isNull() || iIdDekretu > 0) {
                    // Reopening drops the abandoned row and rereads the data; the cursor then
                    // returns to the posting last saved, or to the one that was current before.
                    m_dekrety->close();
                    m_dekrety->open();
                    m_dekrety->locate(QStringLiteral("ID"), iIdDekretu);
                }
            } else {
                const int iId = iLiczba(pole("ID"));
                if (m_owner)
                    qz::vUstawTag(m_owner, iId);
                if (dmMain)
                    dmMain->vUstawNaDataSet(m_dekrety, QStringLiteral("ID"), QString::number(iId));
                // In settlement mode no document window stands behind the posting, so the work on
                // the document is ended from here.
                if (!bTrybEdycji && dmFinanse)
                    dmFinanse->vZakonczPraceDokumentu(m_dekrety->transaction(), true);
            }
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // The query belongs to the caller and can outlive this window. Detached links no longer follow
    // it, and this runs even if the steps above failed, because the exception is caught.
    for (QWidget *w : findChildren<QWidget *>())
        if (ui::FieldLink *l = ui::FieldLink::of(w))
            l->setDataSource(nullptr);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}

// Handles the keys and focus changes of the line edits. Keys it acts on are swallowed; focus
// events are passed on after the look-ups, so that the links and Qt still see them.
bool TfrmDekretDane::eventFilter(QObject *obj, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(obj);
    if (!e)
        return ui::MdiChild::eventFilter(obj, event);
    const bool bKonto = e == edtWN || e == edtOpisWN || e == edtMA || e == edtOpisMA;
    const bool bWn = e == edtWN || e == edtOpisWN;
    const bool bZadanie = e == edtKodZadanie || e == edtNazwaZadanie;
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool bEnter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (bKonto && bTrybEdycji) {
            // Delete empties the whole side of the posting, not one character, and the link is
            // reset so that the old text is not written back.
            if (k->key() == Qt::Key_Delete) {
                vWyczyscStrone(bWn);
                if (ui::FieldLink *l = ui::FieldLink::of(e))
                    l->reset();
                return true;
            }
            if (bEnter) {
                const bool bSymbol = e == edtWN || e == edtMA;
                if (e->text().trimmed().isEmpty())
                    vWybierzKonto(e, {}, bWn);
                else
                    vWybierzKonto(e, bSymbol ? QStringLiteral("NAZWA_WYSWIETLANA") : QStringLiteral("NAZWA"), bWn);
                return true;
            }
        } else if (bZadanie) {
            if (k->key() == Qt::Key_Delete) {
                // An empty column name is the agreed way to clear the task in the row and in both
                // edits.
                iUstawZadanie(QString(), QString(), true);
                return true;
            }
            if (bEnter) {
                vWybierzZadanie();
                return true;
            }
        } else if (e == edtParagraf && bEnter) {
            vWybierzParagraf();
            return true;
        } else if (e == edtNumerZd && bEnter) {
            vWybierzTresc(QStringLiteral("NUMER"), e->text());
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Typing counts from the moment the cursor enters, so passing through an edit without a
        // change starts no look-up on leaving.
        if (e == edtKodZadanie)
            m_zmianaKodZadania = false;
        else if (e == edtNazwaZadanie)
            m_zmianaNazwyZadania = false;
    } else if (event->type() == QEvent::FocusOut) {
        // The look-ups that open a pick list wait while one is open: the list took the cursor.
        const bool bWolny = isEnabled();
        // Rounding the amount, in the next branch, does not depend on bWolny, because it opens no
        // list.
        if (bKonto && bTrybEdycji && bWolny)
            vSzukajKonta(e, bWn);
        else if (e == edtKwota && bTrybEdycji)
            vZaokraglijKwote();
        else if (bWolny && e == edtKodZadanie && m_zmianaKodZadania) {
            // Just a negative result opens the list; 0 means tasks are off or the task was
            // cleared, and there is nothing to choose.
            if (iUstawZadanie(QStringLiteral("KOD"), e->text(), true) < 0)
                vWybierzZadanie();
        } else if (bWolny && e == edtNazwaZadanie && m_zmianaNazwyZadania) {
            if (iUstawZadanie(QStringLiteral("NAZWA"), e->text(), true) < 0)
                vWybierzZadanie();
        } else if (bWolny && e == edtParagraf && !e->text().trimmed().isEmpty() && pnlParagraf->isVisible()) {
            // An unchanged paragraph is not searched again; without this test, walking through the
            // field with Tab would repeat the query each time.
            if (ui::FieldLink *l = ui::FieldLink::of(e); l && l->modified()) {
                if (iUstawParagraf(QString(), e->text().trimmed()) <= 0)
                    vWybierzParagraf();
            }
        } else if (bWolny && e == edtNumerZd && !e->text().trimmed().isEmpty()) {
            if (!bUstawTrescNumer(e->text()))
                vWybierzTresc(QStringLiteral("NUMER"), e->text());
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

// --- settlement-mode launcher -------------------------------------------------------------

int TdmFinanse::iDekretDaneInfoMDI(QObject *owner, fb::Query *query, int iIdDekretu)
{
    // Returns the ID it was given in every case, without waiting for the window; an error is shown
    // and not passed on.
    if (!query || !dmMain)
        return iIdDekretu;
    try {
        // The query, data source and update object are made once as named children of the module
        // and used again by later calls. They hold one posting at a time, so a new call closes the
        // row loaded before.
        auto *q = findChild<fb::Query *>(QStringLiteral("queDekretPoj"), Qt::FindDirectChildrenOnly);
        if (!q) {
            q = new fb::Query(this);
            q->setObjectName(QStringLiteral("queDekretPoj"));
        }
        auto *zrodlo = findChild<fb::DataSource *>(QStringLiteral("dscDekretPoj"), Qt::FindDirectChildrenOnly);
        if (!zrodlo) {
            zrodlo = new fb::DataSource(this);
            zrodlo->setObjectName(QStringLiteral("dscDekretPoj"));
        }
        auto *upd = findChild<fb::UpdateSql *>(QStringLiteral("updDekretPoj"), Qt::FindDirectChildrenOnly);
        if (!upd)
            upd = dmMain->updStworzUpdate(this, updDek, QStringLiteral("updDekretPoj"));
        if (q->active())
            q->close();
        dmMain->vPrzydzielDane(q, query->database(), query->transaction(), false);
        dmMain->vPodstawMaskaDouble(q, QString());
        dmMain->vPodstawMaskaTime(q);
        // Both accounts are joined by plain equality, so a posting is returned only if both its
        // account IDs exist in jv_plankont, also when one of them is 0. The aliases r_wn, b_wn, wn
        // and their Ma counterparts are the names the window reads and writes.
        q->setSql(QStringList{QStringLiteral("select a.*,"),
                              QStringLiteral("b.rozrachunkowe as r_wn,b.bilansowe as b_wn,b.nazwa as wn,"),
                              QStringLiteral("c.rozrachunkowe as r_ma,c.bilansowe as b_ma,c.nazwa as ma"),
                              QStringLiteral("from JV_DEKRETY a, jv_plankont b,jv_plankont c"),
                              QStringLiteral("where"),
                              QStringLiteral("a.id_konto_wn = b.id and a.id_konto_ma = c.id  and a.id = ") +
                                  QString::number(iIdDekretu),
                              QStringLiteral("order by a.LP")});
        q->open();
        q->setUpdateObject(upd);
        zrodlo->setDataSet(q);
        // An owner that is not an MDI child becomes null; the window then opens with no form to
        // disable, tag or return to.
        TfrmDekretDane::pRozrachunek(qobject_cast<ui::MdiChild *>(owner), q, zrodlo);
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("iDekretDaneInfoMDI"), e);
    }
    return iIdDekretu;
}
