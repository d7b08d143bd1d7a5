/*
 * Edits one account of the chart, existing or new, directly in the query passed in by the chart
 * window. The constructor builds the controls, then vOtworz links them to the row's fields and
 * remembers the starting values that saving later compares with. Pickers for dictionary entries
 * and classification codes leave an ID in m_tag, and vZakonczWybor applies it when the window
 * becomes active again. Changes of number, code or classification lead to vOdswiezSymbol, which
 * rebuilds the account's displayed symbol. Saving runs through bZapisz, which checks the form with
 * sSprawdz and hands the row to TdmFinanse. closing() then keeps or cancels the row and tells the
 * chart which account to show.
 */
#include "tfrmpkdane.h"

#include "cjv.h"
#include "tdmfinanse.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "counterparties/tdmkontr.h"
#include "dictionaries/tdmkartoteka.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The editor created last, or null. The constructor sets it; closing() and the destructor clear it
// only while it still points at their own window.
TfrmPKDane *frmPKDane = nullptr;

namespace {

// Together with wartosci this splits one list of pairs into captions and values in the same order,
// so button i always belongs to value i.
QStringList teksty(const QList<std::pair<QString, int>> &pozycje)
{
    QStringList t;
    for (const auto &p : pozycje)
        t << p.first;
    return t;
}

QVariantList wartosci(const QList<std::pair<QString, int>> &pozycje)
{
    QVariantList w;
    for (const auto &p : pozycje)
        w << p.second;
    return w;
}

} // namespace

// Button index and stored value are different things: for takNie() the button at index 0 is Tak
// and stands for 1, the one at index 1 is Nie and stands for 0. The values are set right after the
// buttons exist, so that a linked field works with values.
TPKGrupa::TPKGrupa(const QString &sTytul, const QList<std::pair<QString, int>> &pozycje, QWidget *rodzic)
    : ui::RadioGroup(sTytul, teksty(pozycje), 0, rodzic)
{
    layout()->setContentsMargins(6, 2, 6, 2);
    setValues(wartosci(pozycje));
}

void TPKGrupa::vPodlacz(fb::DataSource *zrodlo, const QString &sPole)
{
    ui::FieldLink::attach(this, zrodlo, sPole);
}

// Deleting a null link does nothing, so a group that is not linked may be passed here too.
void TPKGrupa::vOdlacz()
{
    delete ui::FieldLink::of(this);
}

// Gives -1 when no button is chosen; przypisaniaAnalitycznych relies on this to leave the column
// out.
int TPKGrupa::iWartosc() const
{
    return itemIndex() < 0 ? -1 : value(itemIndex()).toInt();
}

// Takes a value and not a button index: 1 on a Tak/Nie group selects its first button.
void TPKGrupa::vUstaw(int v)
{
    setItemIndex(indexOf(v));
}

// Without a link this does nothing, so it may still be called after vOdlacz().
void TPKGrupa::vPokaz()
{
    if (ui::FieldLink *l = ui::FieldLink::of(this))
        l->reset();
}

namespace {

const QString kKlasa = QStringLiteral("TfrmPKDane");
const QColor kTlo(226, 226, 226);
const QColor kZablokowane(255, 255, 225); // the info-tip colour of locked controls

QList<std::pair<QString, int>> takNie() { return {{QStringLiteral("Tak"), 1}, {QStringLiteral("Nie"), 0}}; }

// Null and invalid values both become an empty text, which also covers a closed query or a missing
// column, for which pole() returns an invalid value.
QString sTekst(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

} // namespace

// Returns a reference to one static function shared by all editors, so assigning to it replaces
// the pickers for all of them; vOtworzWybierak tests it for being empty. Kinds 1, 2 and 4 come
// from SLOWNIK_NALEZY and 11 to 14 from iKodLitery. Kinds 13 and 14 also need iRodzic, the ID of
// the entry one level up. Other kinds open nothing.
TfrmPKDane::Wybierak &TfrmPKDane::wybierak()
{
    // The dictionaries' own pickers, positioned on the typed code; each hands the chosen entry's
    // ID back to the editor's Tag.
    static Wybierak w = [](QWidget *okno, int iRodzaj, int iRodzic, const QString &sWartosc) {
        const QString sPole = QStringLiteral("KOD_JV");
        switch (iRodzaj) {
        case 1: if (dmKartoteka) dmKartoteka->BankModalneTekst(okno, sPole, sWartosc); break;
        case 2: if (dmKontr) dmKontr->KontrahentModalneTekst(okno, sPole, sWartosc); break;
        case 4: if (dmKartoteka) dmKartoteka->MiejsceKosztowModalneTekst(okno, sPole, sWartosc); break;
        case 11: if (dmKartoteka) dmKartoteka->DzialModalneTekst(okno, sPole, sWartosc); break;
        case 12: if (dmKartoteka) dmKartoteka->ParagrafModalneTekst(okno, sPole, sWartosc); break;
        case 13: if (dmKartoteka) dmKartoteka->ParagrafDaneModalneTekst(okno, iRodzic, sPole, sWartosc); break;
        case 14: if (dmKartoteka) dmKartoteka->ParagrafKosztDaneModalneTekst(okno, iRodzic, sPole, sWartosc); break;
        default: break;
        }
    };
    return w;
}

// A failure in vOtworz is shown and the window still comes up, which is why later methods test
// m_query and its state. The classification is then loaded in the order D, P, K, A, because K
// needs a paragraph and A a cost position in the row. The window is not visible yet at that point,
// so loading an upper level does not clear the ones below it.
TfrmPKDane::TfrmPKDane(ui::MdiChild *owner, bool bZmianaKsieg, QTreeWidget *tree, bool bAnalityczne, bool bEdycja,
                       fb::Query *queDane, fb::DataSource *dscDane)
    : ui::MdiChild(kKlasa), m_plan(owner), m_drzewo(tree), m_query(queDane), m_source(dscDane), m_edycja(bEdycja),
      m_analityczne(bAnalityczne), m_zmianaKsieg(bZmianaKsieg)
{
    frmPKDane = this;
    setOwnerForm(owner);
    vZbuduj();
    try {
        vOtworz();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // The codes of the classification already set.
    for (char c : {'D', 'P', 'K', 'A'})
        if (iPole(kolumnaLitery(c)) > 0)
            iSzukajKlasyfikacji(c, QString());
    // Activation is the moment a picker hands control back. It also happens without a picker;
    // m_tag and m_wybierak are then 0 and vZakonczWybor changes no data.
    qz::vPodlaczAktywacje(this, [this] {
        if (dmMain)
            dmMain->vZainstalujAppMessage();
        vZakonczWybor();
    });
}

TfrmPKDane::~TfrmPKDane()
{
    if (frmPKDane == this)
        frmPKDane = nullptr;
}

// Creates controls, actions and layout without touching data. The edit signals are connected
// before vOtworz fills the fields; their handlers test isVisible(), so the first filling is not
// taken for typing.
void TfrmPKDane::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;

    auto edycja = [this](const char *nazwa, int dlugosc = 0) {
        auto *e = ui::named(new QLineEdit(this), QString::fromLatin1(nazwa));
        if (dlugosc > 0)
            e->setMaxLength(dlugosc);
        return e;
    };
    edtNumer = edycja("edtNumer", 40);
    edtNazwa = edycja("edtNazwa", 60);
    edtZalozenia = edycja("edtZalozenia", 10);
    edtKodJV = edycja("edtKodJV", 20);
    edtKartKod = edycja("edtKartKod");
    edtKartNazwa = edycja("edtKartNazwa");
    edtKartKod->setEnabled(false);
    edtKartNazwa->setEnabled(false);
    edtDzial = edycja("edtDzial", 20);
    edtParagraf = edycja("edtParagraf", 20);
    edtParagrafKoszt = edycja("edtParagrafKoszt", 20);
    edtParagrafAnal = edycja("edtParagrafAnal", 20);
    edtOpis = ui::named(new QPlainTextEdit(this), QStringLiteral("edtOpis"));
    edtOpis->setFixedHeight(54);
    lblWysw = ui::named(new QLabel(this), QStringLiteral("lblWysw"));
    {
        QFont f = lblWysw->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        lblWysw->setFont(f);
    }
    rgpDoz = ui::named(new TPKGrupa(QStringLiteral(" Dozwolone księgowanie"), takNie(), this), QStringLiteral("rgpDoz"));
    rgpBlokada = ui::named(new TPKGrupa(QStringLiteral(" Blokada "), takNie(), this), QStringLiteral("rgpBlokada"));
    rgNalezZob = ui::named(new TPKGrupa(QStringLiteral(" Należność - zobowiązanie"),
                                        {{QStringLiteral("Brak"), 0}, {QStringLiteral("Należność"), 1}, {QStringLiteral("Zobowiązanie"), 2}},
                                        this),
                           QStringLiteral("rgNalezZob"));
    rgpRozrachunkowe = ui::named(new TPKGrupa(QStringLiteral(" Rozrachunkowe "), takNie(), this), QStringLiteral("rgpRozrachunkowe"));
    rgpBilansowe = ui::named(new TPKGrupa(QStringLiteral(" Bilansowe"), takNie(), this), QStringLiteral("rgpBilansowe"));
    rgpWalutowe = ui::named(new TPKGrupa(QStringLiteral(" Walutowe "), takNie(), this), QStringLiteral("rgpWalutowe"));
    rgpSaldoDwustronne = ui::named(new TPKGrupa(QStringLiteral(" Saldo dwustronne "), takNie(), this), QStringLiteral("rgpSaldoDwustronne"));
    rgpKartoteka = ui::named(new TPKGrupa(QStringLiteral(" Kartoteka kont analitycznych "),
                                          {{QStringLiteral("Brak"), 0}, {QStringLiteral("Banki"), 1}, {QStringLiteral("Kontrahenci"), 2},
                                           {QStringLiteral("Pracownicy"), 3}, {QStringLiteral("Miejsca Kosztów"), 4}},
                                          this),
                             QStringLiteral("rgpKartoteka"));

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz);
    };
    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    actWybierz = akcja("actWybierz", QStringLiteral("Wybierz"), QKeySequence(Qt::CTRL | Qt::Key_K));
    actDzial = akcja("actDzial", QStringLiteral("Dział"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actParagraf = akcja("actParagraf", QStringLiteral("Paragraf"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actParagrafKoszt = akcja("actParagrafKoszt", QStringLiteral("Pozycja kosztowa"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    actParagrafAnal = akcja("actParagrafAnal", QStringLiteral("Pozycja analityczna"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A));
    actAdministrator = akcja("actAdministrator", QStringLiteral("Administrator"), QKeySequence(Qt::CTRL | Qt::Key_L));
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? dmMain->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/J_V/PlanKontDane.html"));
    actHelp = pomoc.action;
    connect(actZapisz, &QAction::triggered, this, &TfrmPKDane::actZapiszExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmPKDane::actAnulujExecute);
    connect(actAdministrator, &QAction::triggered, this, &TfrmPKDane::actAdministratorExecute);
    // The action has a shortcut of its own and can fire without the button, so the lock set by
    // vBlokadaKsiegowan is tested here.
    connect(actWybierz, &QAction::triggered, this, [this] {
        if (isVisible() && m_edytowalne)
            vOtworzWybierakKartoteki();
    });
    connect(actDzial, &QAction::triggered, this, [this] { vWybierakKlasyfikacji('D'); });
    connect(actParagraf, &QAction::triggered, this, [this] { vWybierakKlasyfikacji('P'); });
    connect(actParagrafKoszt, &QAction::triggered, this, [this] { vWybierakKlasyfikacji('K'); });
    connect(actParagrafAnal, &QAction::triggered, this, [this] { vWybierakKlasyfikacji('A'); });

    btnKto = ui::named(new QToolButton(this), QStringLiteral("btnKto"));
    btnKto->setDefaultAction(actWybierz);
    if (srednie && srednie->count() > 0)
        btnKto->setIcon(srednie->icon(0));
    lblKto = new QLabel(QStringLiteral("Ctrl+K"), this);

    // The number is typed in upper case.
    connect(edtNumer, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText moves the cursor to the end, so it is put back: typing b between A and C leaves
        // the cursor at 2, the new text would move it to 3, and the last line returns it to 2.
        // textEdited is not emitted by setText, so this does not call itself again.
        const QString u = t.toUpper();
        if (u != t) {
            const int k = edtNumer->cursorPosition();
            edtNumer->setText(u);
            edtNumer->setCursorPosition(k);
        }
    });
    // textChanged also fires when the code sets the text, so a number written by the program
    // refreshes the symbol too. m_zamykanie stops this while the window closes and the row is
    // cancelled.
    connect(edtNumer, &QLineEdit::textChanged, this, [this] {
        if (isVisible() && m_edytowalne && !m_zamykanie)
            vOdswiezSymbol();
    });
    // Typing only marks the editor. The lookup waits until the focus leaves, which the event
    // filter reports, so half a code is never searched for.
    for (QLineEdit *e : {edtKodJV, edtDzial, edtParagraf, edtParagrafKoszt, edtParagrafAnal}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { vKodZmieniony(e); });
        e->installEventFilter(this);
    }

    auto *ogolne = new QGroupBox(QStringLiteral(" Właściwości ogólne "), this);
    auto *g = new QGridLayout(ogolne);
    g->addWidget(new QLabel(QStringLiteral("Numer : ")), 0, 0);
    g->addWidget(edtNumer, 0, 1);
    g->addWidget(lblWysw, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nazwa: ")), 1, 0);
    g->addWidget(edtNazwa, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data założenia")), 2, 0);
    g->addWidget(edtZalozenia, 2, 1);
    g->addWidget(rgpDoz, 3, 0, 1, 2);
    g->addWidget(rgpBlokada, 3, 2, 1, 2);
    g->addWidget(rgNalezZob, 4, 0, 1, 4);
    // The code of the bound entry gets a caption of its own: the dictionary's group below it
    // only shows what the code found.
    lblKodJV = ui::named(new QLabel(QStringLiteral("Kod kartoteki : ")), QStringLiteral("lblKodJV"));
    lblKodJV->setBuddy(edtKodJV);
    auto *kto = new QHBoxLayout;
    kto->addWidget(lblKodJV);
    kto->addWidget(edtKodJV);
    kto->addWidget(btnKto);
    kto->addWidget(lblKto);
    kto->addStretch(1);
    g->addLayout(kto, 5, 0, 1, 4);
    gbxKartoteka = ui::named(new QGroupBox(QStringLiteral(" Informacje o kartotece "), ogolne), QStringLiteral("gbxKartoteka"));
    auto *k = new QHBoxLayout(gbxKartoteka);
    k->addWidget(edtKartKod);
    k->addWidget(edtKartNazwa, 1);
    g->addWidget(gbxKartoteka, 6, 0, 1, 4);
    g->setColumnStretch(3, 1);

    rgbSynt = ui::named(new QGroupBox(QStringLiteral(" Właściwości konta syntetycznego "), this), QStringLiteral("rgbSynt"));
    auto *s = new QGridLayout(rgbSynt);
    s->addWidget(rgpRozrachunkowe, 0, 0);
    s->addWidget(rgpBilansowe, 0, 1);
    s->addWidget(rgpWalutowe, 1, 0);
    s->addWidget(rgpSaldoDwustronne, 1, 1);
    s->addWidget(rgpKartoteka, 2, 0, 1, 2);

    gbxParagraf = ui::named(new QGroupBox(QStringLiteral(" Definiowanie rodziałów i paragrafów  "), this), QStringLiteral("gbxParagraf"));
    auto *pg = new QGridLayout(gbxParagraf);
    pg->addWidget(new QLabel(QStringLiteral("Dział (Ctrl+D)")), 0, 0);
    pg->addWidget(edtDzial, 1, 0);
    pg->addWidget(new QLabel(QStringLiteral("Paragraf (Ctrl+P)")), 0, 1);
    pg->addWidget(edtParagraf, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Poz. kosztowa (Shift+Ctrl+P)")), 0, 2);
    pg->addWidget(edtParagrafKoszt, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Poz. analityczna (Shift+Ctrl+A)")), 0, 3);
    pg->addWidget(edtParagrafAnal, 1, 3);

    auto *opis = new QGroupBox(QStringLiteral(" Opis "), this);
    auto *o = new QVBoxLayout(opis);
    o->addWidget(edtOpis);

    auto *dol = ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}});
    dol->addWidget(pomoc.button);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 4);
    uklad->addWidget(ogolne);
    uklad->addWidget(rgbSynt);
    uklad->addWidget(gbxParagraf);
    uklad->addWidget(opis);
    uklad->addStretch(1);
    uklad->addLayout(dol);

    // Tab goes through the window from top to bottom, option groups included (each group's
    // items in order, the arrows choosing among them); the description lets Tab go on.
    edtOpis->setTabChangesFocus(true);
    QList<QWidget *> kolejnosc{edtNumer, edtNazwa, edtZalozenia};
    const auto grupa = [&kolejnosc](ui::RadioGroup *g) {
        for (int i = 0; i < g->count(); ++i)
            kolejnosc << g->button(i);
    };
    grupa(rgpDoz);
    grupa(rgpBlokada);
    grupa(rgNalezZob);
    kolejnosc << edtKodJV << btnKto;
    grupa(rgpRozrachunkowe);
    grupa(rgpBilansowe);
    grupa(rgpWalutowe);
    grupa(rgpSaldoDwustronne);
    grupa(rgpKartoteka);
    kolejnosc << edtDzial << edtParagraf << edtParagrafKoszt << edtParagrafAnal << edtOpis << btnZapisz << btnAnuluj
              << pomoc.button;
    for (int i = 1; i < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
}

// An invalid result means a missing query, a closed one or an unknown column. Callers treat it
// like a null field.
QVariant TfrmPKDane::pole(const char *sNazwa) const
{
    fb::Field *f = m_query && m_query->active() ? m_query->findField(QString::fromLatin1(sNazwa)) : nullptr;
    return f ? f->value() : QVariant();
}

// Null, a missing column and a closed query all give brak, so a caller chooses what an absent
// value counts as in its test.
int TfrmPKDane::iPole(const char *sNazwa, int brak) const
{
    const QVariant v = pole(sNazwa);
    return v.isNull() || !v.isValid() ? brak : v.toInt();
}

// A column the query does not have is skipped silently. Bringing the row into the editing state is
// left to the caller, through vWEdycji() or a test of isEditing().
void TfrmPKDane::vUstaw(const char *sNazwa, const QVariant &v)
{
    if (fb::Field *f = m_query ? m_query->findField(QString::fromLatin1(sNazwa)) : nullptr)
        f->setValue(v);
}

// Leaves a row already being edited alone, so it can be called before each write without losing
// earlier changes.
void TfrmPKDane::vWEdycji()
{
    if (m_query && m_query->active() && !m_query->isEditing())
        m_query->edit();
}

// Links the controls, then splits: an edit stores the starting values, a new account appends a row
// and sets its defaults. Throws without a query, and the constructor shows the text.
void TfrmPKDane::vOtworz()
{
    if (!m_query)
        throw std::runtime_error("Brak planu kont.");
    if (!m_query->active())
        m_query->open();
    ui::FieldLink *l = nullptr;
    // The links need not be kept in members: ui::FieldLink::of finds the one belonging to a
    // widget, and vOdlacz deletes it that way.
    auto link = [&](QWidget *w, const char *sPole) { l = new ui::FieldLink(w, m_source, QString::fromLatin1(sPole)); };
    link(edtNumer, "NUMER");
    link(edtNazwa, "NAZWA");
    link(edtZalozenia, "DATA_ZALOZENIA");
    link(edtOpis, "OPIS");
    Q_UNUSED(l);
    rgpBlokada->vPodlacz(m_source, QStringLiteral("BLOKADA"));
    rgpDoz->vPodlacz(m_source, QStringLiteral("DOZ_KSIEG"));
    rgpKartoteka->vPodlacz(m_source, QStringLiteral("SLOWNIK_RODZAJ"));
    rgpRozrachunkowe->vPodlacz(m_source, QStringLiteral("ROZRACHUNKOWE"));
    rgpBilansowe->vPodlacz(m_source, QStringLiteral("BILANSOWE"));
    rgpWalutowe->vPodlacz(m_source, QStringLiteral("WALUTOWE"));
    rgpSaldoDwustronne->vPodlacz(m_source, QStringLiteral("SALDO_DWUSTRONNE"));
    rgNalezZob->vPodlacz(m_source, QStringLiteral("NALEZ_ZOB"));

    // Must be read before append(), after which the new row is the current one. It names the
    // template for a new account and the row closing() returns to when nothing is saved.
    m_idStartowe = qz::iIDBiezacy(m_query, 0);
    const bool bPokazParagraf = dmFinanse && dmFinanse->bPokazParagraf;
    if (m_edycja) {
        // From here to the analytic position the values are a snapshot. bZapisz compares with it
        // and restores from it when the account has postings.
        m_id = m_idStartowe;
        m_numer0 = sTekst(pole("NUMER"));
        m_nazwa0 = sTekst(pole("NAZWA"));
        m_slownikId0 = iPole("SLOWNIK_ID");
        m_nalezZob0 = iPole("NALEZ_ZOB");
        m_dzial0 = iPole("DZIAL_ID");
        m_paragraf0 = iPole("PARAGRAF_ID");
        m_paragrafKoszt0 = iPole("PARAGRAF_KOSZT_ID");
        m_paragrafAnal0 = iPole("PARAGRAF_ANAL_ID");
        // These four are needed just for a synthetic account, where a changed value is also passed
        // down to the accounts below it.
        if (!m_analityczne) {
            m_sSynt.clear();
            m_bilansowe0 = iPole("BILANSOWE");
            m_rozrachunkowe0 = iPole("ROZRACHUNKOWE");
            m_walutowe0 = iPole("WALUTOWE");
            m_saldo0 = iPole("SALDO_DWUSTRONNE");
            gbxParagraf->setVisible(false);
        } else {
            // Finds the synthetic above the edited row. A row marked SYNTETYCZNE is its own, any
            // other names it in ID_NAD.
            const int iRodzic = iPole("SYNTETYCZNE", 0) == 1 ? m_idStartowe : iPole("ID_NAD", 0);
            try {
                auto syn = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(),
                                              QStringLiteral("SELECT ID,ID_NAD,NAZWA_WYSWIETLANA,NUMER FROM JV_PLANKONT WHERE ID = ?"),
                                              {iRodzic}, false);
                if (syn && !syn->eof()) {
                    m_idSynt = syn->field(0).asInteger();
                    m_sSynt = syn->field(2).asString();
                }
            } catch (const std::exception &) {
            }
            gbxParagraf->setVisible(bPokazParagraf);
        }
        setCaption(QStringLiteral("Plan kont edycja ") + sTekst(pole("NAZWA_WYSWIETLANA")));
        lblWysw->setText(sTekst(pole("NAZWA_WYSWIETLANA")));
    } else {
        // A negative ID marks an account not stored yet. iDekrety() then counts 0, the uniqueness
        // test excludes no stored account, and bZapisz knows that it has to draw an ID.
        m_id = -1;
        if (m_analityczne)
            vNoweAnalityczne();
        else
            vNoweSyntetyczne();
        // Defaults common to both kinds of new account, set after the append so that they land in
        // the new row.
        vUstaw("SLOWNIK_RODZAJ", 0);
        vUstaw("SLOWNIK_ID", 0);
        vUstaw("BO_NARASTAJACO", 1);
        vUstaw("DATA_ZALOZENIA", QDateTime(QDate::currentDate(), QTime(0, 0)));
        setCaption(m_analityczne ? QStringLiteral("Nowe konto analityczne w ramach syntetyki ") + m_sSynt
                                 : QStringLiteral("Nowe konto syntetyczne"));
        lblWysw->clear();
    }
    // A synthetic number is limited to the configured length, or to 3 characters without
    // dmFinanse. An analytic extension may take 40.
    const int iSynt = dmFinanse ? dmFinanse->iDlugoscSyntetyki : 3;
    edtNumer->setMaxLength(m_analityczne ? 40 : iSynt);
    rgbSynt->setVisible(!m_analityczne);
    // Reads SLOWNIK_NALEZY, which the branches above have to set first. The posting lock comes
    // last, because it disables controls whose visibility and content have just been settled.
    vCzescSlownikowa();
    vBlokadaKsiegowan();
}

// Collects everything wanted from the template row, then appends and writes it into the new one.
// Nothing may be read from the template after append(), since pole() then sees the new row.
void TfrmPKDane::vNoweAnalityczne()
{
    // The template is the chart's current row: the synthetic itself or one of its analytic accounts.
    const bool bSzablonSynt = iPole("SYNTETYCZNE", 0) == 1;
    // With the cursor on synthetic 401 (ID 12) the parent is 12; with the cursor on 401-01, whose
    // ID_NAD is 12, it is 12 again. Both ways the new account lands under the same synthetic.
    m_idSynt = bSzablonSynt ? m_idStartowe : iPole("ID_NAD", 0);
    try {
        auto syn = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(),
                                      QStringLiteral("SELECT ID,ID_NAD,NAZWA_WYSWIETLANA,NUMER FROM JV_PLANKONT WHERE ID = ?"),
                                      {m_idSynt}, false);
        if (syn && !syn->eof())
            m_sSynt = syn->field(2).asString();
    } catch (const std::exception &) {
    }
    // Only an analytic template has an extension number worth proposing; the number of a synthetic
    // is the first part of the symbol and not an extension.
    const QString sNumer = bSzablonSynt ? QString() : sTekst(pole("NUMER"));
    const QVariant roz = pole("ROZRACHUNKOWE"), bil = pole("BILANSOWE"), wal = pole("WALUTOWE"),
                   sal = pole("SALDO_DWUSTRONNE"), nz = pole("NALEZ_ZOB");
    // A synthetic states in SLOWNIK_RODZAJ which dictionary its analytic accounts use, while an
    // analytic account carries the same kind in SLOWNIK_NALEZY. The new row gets it in
    // SLOWNIK_NALEZY.
    int iRodzaj = bSzablonSynt ? iPole("SLOWNIK_RODZAJ", 0) : iPole("SLOWNIK_NALEZY", 0);
    if (iRodzaj < 0)
        iRodzaj = 0;
    // An element left invalid means that the template had no such level or that classification is
    // switched off; the loop after the append skips it and the column stays unset.
    QVariant klas[4];
    const char *kolumny[4] = {"DZIAL_ID", "PARAGRAF_ID", "PARAGRAF_KOSZT_ID", "PARAGRAF_ANAL_ID"};
    const bool bPokazParagraf = dmFinanse && dmFinanse->bPokazParagraf;
    for (int i = 0; i < 4; ++i)
        if (bPokazParagraf && iPole(kolumny[i]) > 0)
            klas[i] = iPole(kolumny[i]);
    m_query->append();
    // Without a dictionary the template's number is offered for editing. With one, the code of the
    // chosen entry identifies the account, so the code field starts empty.
    if (iRodzaj == 0)
        vUstaw("NUMER", sNumer);
    else
        edtKodJV->clear();
    vUstaw("ID_NAD", m_idSynt);
    vUstaw("SYNTETYCZNE", 0);
    vUstaw("ROZRACHUNKOWE", roz);
    vUstaw("BILANSOWE", bil);
    vUstaw("WALUTOWE", wal);
    vUstaw("SALDO_DWUSTRONNE", sal);
    vUstaw("NALEZ_ZOB", nz);
    vUstaw("BLOKADA", 0);
    vUstaw("DOZ_KSIEG", 1);
    vUstaw("SLOWNIK_NALEZY", iRodzaj);
    for (int i = 0; i < 4; ++i)
        if (klas[i].isValid())
            vUstaw(kolumny[i], klas[i]);
    gbxParagraf->setVisible(bPokazParagraf);
}

// A new synthetic has no parent (ID_NAD 0), is a balance account and takes no postings itself,
// whereas vNoweAnalityczne sets DOZ_KSIEG to 1. m_sSynt is emptied because no symbol stands in
// front of this one.
void TfrmPKDane::vNoweSyntetyczne()
{
    m_query->append();
    vUstaw("ID_NAD", 0);
    vUstaw("SYNTETYCZNE", 1);
    vUstaw("ROZRACHUNKOWE", 0);
    vUstaw("BILANSOWE", 1);
    vUstaw("WALUTOWE", 0);
    vUstaw("BLOKADA", 0);
    vUstaw("DOZ_KSIEG", 0);
    vUstaw("SLOWNIK_NALEZY", 0);
    vUstaw("SALDO_DWUSTRONNE", 0);
    vUstaw("NALEZ_ZOB", 0);
    m_sSynt.clear();
    gbxParagraf->setVisible(false);
}

// An account without a stored ID cannot have postings, so 0 is returned without asking the
// database.
int TfrmPKDane::iDekrety() const
{
    if (!dmFinanse || m_id <= 0)
        return 0;
    return dmFinanse->iIloscDekretowNaKoncie(m_id, iPole("ID_NAD", 0));
}

// Makes an account with postings read-only when the window opens. New accounts and windows opened
// with m_zmianaKsieg are exempt, and the count is asked for only after those two tests.
void TfrmPKDane::vBlokadaKsiegowan()
{
    if (!m_edycja || m_zmianaKsieg)
        return;
    if (iDekrety() <= 0)
        return;
    // These also get the colour of locked controls; the option groups and the code in the next
    // loop are just disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNumer, edtNazwa, edtZalozenia, edtOpis, rgpKartoteka, edtDzial,
                                                       edtParagraf, edtParagrafKoszt, edtParagrafAnal}) {
        w->setEnabled(false);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, kZablokowane);
        p.setColor(QPalette::Window, kZablokowane);
        w->setPalette(p);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{rgpBlokada, rgpDoz, rgpRozrachunkowe, rgpBilansowe, rgpWalutowe,
                                                       rgpSaldoDwustronne, rgNalezZob, edtKodJV})
        w->setEnabled(false);
    // Disabling widgets does not stop the shortcuts. The picker actions and the symbol refresh
    // test this flag instead.
    m_edytowalne = false;
    ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie!"), QStringLiteral("Na koncie występują księgowania. Zmiany nie sią możliwe!"),
                         ui::MessageBox::Icon::Error);
}

// Shows the controls of the dictionary an analytic account is bound to, or hides them when
// SLOWNIK_NALEZY is 0. For an edited account it also reads the bound entry.
void TfrmPKDane::vCzescSlownikowa()
{
    rgNalezZob->setVisible(true);
    const int iRodzaj = iPole("SLOWNIK_NALEZY", 0);
    const bool bKartoteka = iRodzaj > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{gbxKartoteka, lblKodJV, edtKodJV, btnKto, lblKto})
        w->setVisible(bKartoteka);
    if (!bKartoteka) {
        edtNumer->setVisible(true);
    } else {
        const bool bRoz = dmFinanse && dmFinanse->bRozSyntKartoteka;
        // A dictionary account normally takes its extension from the entry's code, so the number
        // is hidden. With bRozSyntKartoteka a number may be given as well.
        edtNumer->setVisible(bRoz);
        int iDlugosc = 20;
        QString sPodpowiedz;
        if (dmMain) {
            switch (iRodzaj) {
            case 1: iDlugosc = dmMain->PobierzJV_BankKodDlugosc(); sPodpowiedz = QStringLiteral(" Wybierz bank "); break;
            case 2: iDlugosc = dmMain->PobierzJV_KontrKodDlugosc(); sPodpowiedz = QStringLiteral(" Wybierz kontrahenta "); break;
            case 3: sPodpowiedz = QStringLiteral(" Wybierz pracownika "); break;
            case 4: iDlugosc = dmMain->PobierzJV_MiejsceKodDlugosc(); sPodpowiedz = QStringLiteral(" Wybierz miejsce kosztów "); break;
            case 5: iDlugosc = dmMain->PobierzJV_ParagrafKodDlugosc(); sPodpowiedz = QStringLiteral(" Wybierz paragraf "); break;
            default: break;
            }
        }
        // A configured length of 0 or less is ignored, and the limit of 20 set in vZbuduj remains.
        if (iDlugosc > 0)
            edtKodJV->setMaxLength(iDlugosc);
        btnKto->setToolTip(sPodpowiedz);
    }
    edtKodJV->clear();
    edtKartKod->clear();
    edtKartNazwa->clear();
    m_sNazwaKartoteki.clear();
    // A new account has no entry bound yet, so the fields stay empty.
    if (!m_edycja || !bKartoteka)
        return;
    // Indexed by dictionary kind. The empty places 0 and 3 have nothing to read. Columns 0 to 2 of
    // each statement must stay ID, code and name, because the code below reads them by position.
    static const char *const kOdczyt[] = {
        nullptr,
        "SELECT ID,KOD_JV,NAZWA AS NAPIS FROM KL_BANKI WHERE ID = ?",
        "SELECT ID,KOD_JV,NAZWA_JV AS NAPIS,PELNA FROM KL_KONTAKT WHERE ID = ?",
        nullptr,
        "SELECT ID,KOD_JV,NAZWA AS NAPIS FROM JV_MIEJSCAKOSZTOW WHERE ID = ?",
        "SELECT ID,KOD_JV,NAZWA AS NAPIS FROM JV_PARAGRAFY WHERE ID = ?"};
    // The upper bound is tested before the table is indexed; the return above has already ruled
    // out 0 and negative kinds.
    if (iRodzaj > 5 || !kOdczyt[iRodzaj])
        return;
    try {
        auto k = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(), QString::fromLatin1(kOdczyt[iRodzaj]),
                                    {iPole("SLOWNIK_ID", 0)}, false);
        if (k && !k->eof() && k->field(0).asInteger() != 0) {
            edtKodJV->setText(k->field(1).asString());
            edtKartKod->setText(k->field(1).asString());
            if (!k->field(2).isNull())
                edtKartNazwa->setText(k->field(2).asString());
            m_sNazwaKartoteki = edtKartNazwa->text();
        }
    } catch (const std::exception &) {
    }
    // Kept together with m_sNazwaKartoteki so that bZapisz can show the old entry again when it
    // takes a change back.
    m_kodKart0 = edtKodJV->text();
}

// Shows the window as an MDI child, fits the frame and centres it over the chart. The focus is set
// at the end because isVisible() is false until the frame is shown.
void TfrmPKDane::vPokaz()
{
    ui::MdiMainWindow *glowne = m_plan ? m_plan->mainWindow() : ui::MdiMainWindow::current();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Keeps the frame's surplus around the content. With a frame of 410 by 330, a window of
        // 400 by 300 and a hint of 600 by 500, the width is raised to 640 and the frame becomes
        // 650 by 530.
        ramka->resize(ramka->size() - size() + sizeHint().expandedTo(QSize(640, 0)));
        if (m_plan && m_plan->subWindow()) {
            const QRect r = m_plan->subWindow()->geometry();
            // Centres on the chart but never to the left of or above the area's edge: a centre at
            // x 300 and a width of 650 would give -25, so 0 is used.
            ramka->move(std::max(0, r.center().x() - ramka->width() / 2), std::max(0, r.center().y() - ramka->height() / 2));
        }
        ramka->show();
    }
    if (dmMain)
        dmMain->vAddWindowTab(this);
    // For a dictionary account without a number field the code is the first thing to fill in.
    if (edtKodJV->isVisible() && !edtNumer->isVisible())
        edtKodJV->setFocus();
    else
        edtNumer->setFocus();
}

// Has CJV build the symbol from the texts on screen and shows and stores it only while the row is
// being edited, so merely viewing an account changes nothing. When building fails, the previous
// symbol remains.
void TfrmPKDane::vOdswiezSymbol()
{
    if (!m_query || !m_query->active())
        return;
    try {
        CJV jv(this, m_query->database(), m_query->transaction(), dmMain ? dmMain->PobierzUzytkownik() : QString());
        const QString sNumer = edtNumer->text();
        QStringList czesci;
        QString sBaza;
        // An analytic account starts from its synthetic's symbol and adds the number as the first
        // part: base 401, part 01. For a synthetic the number itself is the base and the first
        // part is empty, which keeps the positions of the later parts the same.
        if (m_analityczne) {
            czesci << sNumer;
            sBaza = m_sSynt;
        } else {
            czesci << QString();
            sBaza = sNumer;
        }
        // The order is fixed by position: number, department, paragraph, cost position, analytic
        // position, dictionary code.
        czesci << edtDzial->text() << edtParagraf->text() << edtParagrafKoszt->text() << edtParagrafAnal->text()
               << edtKodJV->text();
        const QString s = jv.sUtworzSymbolKonta(qz::iIDBiezacy(m_query, 0), &czesci, sBaza, iPole("SLOWNIK_ID", 0));
        if (m_query->isEditing()) {
            lblWysw->setText(s);
            vUstaw("NAZWA_WYSWIETLANA", s);
        }
    } catch (const std::exception &) {
    }
}

// Returns an empty text when the account may be saved, otherwise a numbered list of errors, and
// moves the focus to a field that needs correcting.
QString TfrmPKDane::sSprawdz()
{
    // Moving the focus makes a code editor leave, so a code just typed is looked up through
    // vKodOpuszczony; updateAll then pushes linked controls into the row. Both must happen before
    // the fields are read below.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(m_query);
    QStringList linie;
    bool bSymbol = false;
    const QString sNumer = edtNumer->text();
    const int iRodzaj = iPole("SLOWNIK_NALEZY", 0);
    if (iRodzaj > 0) {
        // With this option either a number or a code will do. Otherwise the row must have a bound
        // entry and the code must be filled in.
        if (dmFinanse && dmFinanse->bRozSyntKartoteka) {
            if (sNumer.isEmpty() && edtKodJV->text().isEmpty())
                linie << QStringLiteral(".Brak podpiętej kartoteki kontrahenta dla konta rozrachunkowego lub brak numer rozszerzenia konta!\n");
        } else if (iPole("SLOWNIK_ID", 0) <= 0 || edtKodJV->text().isEmpty()) {
            linie << QStringLiteral(".Brak podpiętej kartoteki kontrahenta dla konta rozrachunkowego!\n");
        }
    } else if (!sNumer.isEmpty()) {
        bSymbol = true;
        if (!m_analityczne) {
            // The hyphen separates the parts of a symbol, so a synthetic number containing one
            // could not be told from an analytic symbol.
            if (sNumer.contains(QLatin1Char('-')))
                linie << QStringLiteral(".Konto syntetyczne nie może mieć znaku '-'!\n");
            if (sNumer.size() < 3)
                linie << QStringLiteral(".Konto syntetyczne musi mieć 3 znaki!\n");
        } else {
            // The hyphen at either end is looked for in the typed number, the doubled one in the
            // whole symbol, where it can also arise between joined parts. One of the three is
            // reported at a time.
            const QString sSymbol = sTekst(pole("NAZWA_WYSWIETLANA"));
            if (sNumer.startsWith(QLatin1Char('-')))
                linie << QStringLiteral(".Symbol konta nie może rozpoczynać się znakiem -\n");
            else if (sNumer.endsWith(QLatin1Char('-')))
                linie << QStringLiteral(".Symbol konta nie może kończyć się znakiem -\n");
            else if (sSymbol.contains(QStringLiteral("--")))
                linie << QStringLiteral(".Symbol konta nie może posiadać kolejnych znaków --\n");
            // Only plain A to Z, digits and the hyphen pass; a letter such as Ł is refused. The
            // loop stops at the first bad character, so a symbol with several gives one line.
            for (const QChar c : sSymbol) {
                const bool bDobry = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    || c == QLatin1Char('-');
                if (!bDobry) {
                    linie << QStringLiteral(".Symbol konta zawiera nieprawidłowy znak+[") + c
                                 + QStringLiteral("].Dozwolne [0-9][-][A-Z]\n");
                    break;
                }
            }
        }
    } else if (iPole("DZIAL_ID") <= 0 && iPole("PARAGRAF_ID") <= 0) {
        // Without a number a symbol can still be formed from a department or a paragraph, so the
        // error is raised only when both are missing.
        bSymbol = true;
        linie << QStringLiteral(".Pole symbol nie może być puste!\n");
    }
    if (edtNazwa->text().trimmed().isEmpty()) {
        linie << QStringLiteral(".Pole nazwa konta nie może być puste!\n");
        edtNazwa->setFocus();
    }
    // The database is asked only when the form is otherwise correct, as an incomplete symbol would
    // make the count pointless.
    if (linie.isEmpty()) {
        const QString sSymbol = m_analityczne ? sTekst(pole("NAZWA_WYSWIETLANA")) : lblWysw->text();
        // Starts at 1, so a count that cannot be read blocks the save instead of passing for a
        // free symbol. The account's own row is excluded by ID.
        int n = 1;
        auto ile = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(),
                                      QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ? AND ID <> ?"),
                                      {sSymbol, m_id}, false);
        if (ile && !ile->eof())
            n = ile->field(0).asInteger();
        if (n > 0) {
            bSymbol = true;
            linie << (iRodzaj == 1 ? QStringLiteral(".Wybrany kod kartoteki jest już wykorzystany!\n")
                                   : QStringLiteral(".Symbol konta musi być unikalny!\n"));
        }
    }
    if (linie.isEmpty())
        return {};
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // Each message begins with a dot, so the first becomes, for example, 1.Pole nazwa konta nie
    // może być puste!
    for (int i = 0; i < linie.size(); ++i)
        s += QString::number(i + 1) + linie.at(i);
    // With both fields visible the code gets the focus, because it is set last.
    if (bSymbol) {
        if (edtNumer->isVisible())
            edtNumer->setFocus();
        if (edtKodJV->isVisible())
            edtKodJV->setFocus();
    }
    return s;
}

// Returns true when the window may close and false when it has to stay open. The sequence is:
// refresh the symbol, check the form, settle numbers and names, write the row with its dependants,
// then bring the tree up to date.
bool TfrmPKDane::bZapisz()
{
    if (!m_query || !dmMain)
        return false;
    // sSprawdz tests the stored symbol and the label, so both must match the fields first.
    if (m_query->isEditing())
        vOdswiezSymbol();
    const QString sBledy = sSprawdz();
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy, ui::MessageBox::Icon::Warning);
        return false;
    }
    // Nothing was changed, so there is nothing to write. With m_zapisano false, closing() takes
    // the path that returns to the starting row.
    if (!m_query->isEditing()) {
        m_zapisano = false;
        return true;
    }
    const QString sUzytkownik = dmMain->PobierzUzytkownik();
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    bool bPrzemianuj = false;
    m_przywrocono = false;
    if (m_edycja) {
        vUstaw("DATA_ZMIANY", dzis);
        vUstaw("ZMIENIL", sUzytkownik);
        // Number, department, paragraph and cost position are compared with the snapshot taken in
        // vOtworz.
        const bool bZmiana = edtNumer->text() != m_numer0 || iPole("DZIAL_ID") != m_dzial0
            || iPole("PARAGRAF_ID") != m_paragraf0 || iPole("PARAGRAF_KOSZT_ID") != m_paragrafKoszt0;
        // The postings are counted again at save time, since some may have been entered after the
        // window opened. The old values are put back and the save goes on with the remaining
        // changes.
        if (bZmiana && !m_zmianaKsieg && iDekrety() > 0) {
            ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Na koncie występują księgowania zostanie przywrócona poprzednia wartość"),
                                 ui::MessageBox::Icon::Warning);
            vUstaw("NUMER", m_numer0);
            edtNumer->setText(m_numer0);
            // A missing level has to return as null and not as 0, which would be stored as the ID
            // of an entry.
            auto id = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
            vUstaw("DZIAL_ID", id(m_dzial0));
            vUstaw("PARAGRAF_ID", id(m_paragraf0));
            vUstaw("PARAGRAF_KOSZT_ID", id(m_paragrafKoszt0));
            // The name came from the bound entry, so name, binding and the displayed code go back
            // together.
            if (m_slownikId0 > 0) {
                vUstaw("NAZWA", m_nazwa0);
                vUstaw("SLOWNIK_ID", m_slownikId0);
                edtKodJV->setText(m_kodKart0);
                edtKartKod->setText(m_kodKart0);
                edtKartNazwa->setText(m_sNazwaKartoteki);
            }
            m_przywrocono = true;
        }
        if (!m_analityczne) {
            // A new number of a synthetic also stands at the front of its analytic symbols, so the
            // user is asked before all of those are renamed.
            if (edtNumer->text() != m_numer0 && !m_przywrocono) {
                if (ui::MessageBox::show(this, QStringLiteral(" Potwierdzenie "),
                                         QStringLiteral("Zmieniono konto syntetyczne, zmiana symbol wymaga zmiany nazwy kont analitycznych. "
                                                        "Operacja może potrwać kilka sekund. Kontynuować ?"),
                                         ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                    == ui::MessageBox::Button::Yes) {
                    vUstaw("NAZWA_WYSWIETLANA", edtNumer->text());
                    bPrzemianuj = true;
                    m_wezel = true;
                } else {
                    // Refusing the rename takes back just the number and the symbol; other
                    // changes, such as the name, are still saved.
                    vUstaw("NUMER", m_numer0);
                    vUstaw("NAZWA_WYSWIETLANA", m_numer0);
                    edtNumer->setText(m_numer0);
                }
            }
            // The tree shows the name as well, so a changed name alone calls for a new node text.
            if (edtNazwa->text() != m_nazwa0)
                m_wezel = true;
        } else {
            vUstaw("NAZWA_WYSWIETLANA", m_sSynt);
            vOdswiezSymbol();
        }
    } else {
        // An ID is drawn once per window. If the write fails and the user saves again, m_id is
        // already positive and the same ID is used.
        if (m_id < 0) {
            const int id = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID,1) AS ILE FROM RDB$DATABASE"));
            if (id <= 0) {
                ui::showMessage(this, QStringLiteral("Nie udało się nadać numeru nowemu kontu; nic nie zapisano."));
                return false;
            }
            m_id = id;
        }
        vUstaw("ID", m_id);
        vUstaw("DATA_DODANIA", dzis);
        vUstaw("DODAL", sUzytkownik);
        // A first form of the symbol, such as 401 and 01 giving 401-01; the refresh below builds
        // it again with the classification and the dictionary code.
        vUstaw("NAZWA_WYSWIETLANA", m_analityczne ? m_sSynt + QLatin1Char('-') + edtNumer->text() : edtNumer->text());
    }
    fb::Transaction *tr = m_query->transaction();
    if (!tr)
        return false;
    try {
        if (!m_przywrocono)
            vOdswiezSymbol();
        QString sPrzedrostek = m_sSynt;
        if (!edtNumer->text().isEmpty())
            sPrzedrostek += QLatin1Char('-') + edtNumer->text();
        // The row and what it changes in the accounts under it land together or not at all.
        TdmFinanse::ZapisKonta z;
        // A new account fills in just the ID, because there are no accounts under it to change.
        z.iId = m_id;
        if (m_edycja) {
            z.bPrzemianuj = bPrzemianuj;
            z.sNowyNumer = edtNumer->text();
            if (!m_analityczne)
                z.przypisania = przypisaniaAnalitycznych();
            z.bNalezZob = iPole("NALEZ_ZOB") != m_nalezZob0;
            z.iNalezZob = iPole("NALEZ_ZOB", 0);
            z.sPrzedrostek = sPrzedrostek;
        }
        // Thrown inside the try so that it takes the same path as a database error: rollback,
        // message, window left open.
        if (!dmFinanse)
            throw std::runtime_error("Brak modułu JV.");
        dmFinanse->vZapiszKonto(m_query, z);
        // The links go only after a successful write. After a failure the window stays open and
        // still needs them.
        vOdlacz();
        m_zapisano = true;
        if (m_edycja) {
            // The rename also changed rows other than the current one, so the whole query is read
            // again and then set back on this account.
            if (bPrzemianuj) {
                m_query->close();
                m_query->open();
                m_query->locate(QStringLiteral("ID"), m_id);
            }
            if (m_wezel)
                vWezelDrzewa();
        } else if (!m_analityczne) {
            // Only a new synthetic gets a node; an analytic account adds nothing to this tree.
            vNowyWezel();
        }
    } catch (const std::exception &e) {
        // Undoes the partial write but keeps the transaction in use for the open queries. An error
        // of the rollback itself is swallowed so that the original cause is the one shown.
        try {
            tr->rollbackRetaining();
        } catch (const std::exception &) {
        }
        m_zapisano = false;
        if (qz::bZmienionyPrzezInnego(this, m_query, e))
            return false;
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu"),
                             QStringLiteral("Nie udało się zapisać konta.\n\n") + TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
        // If the row has already left the editing state, it is read again so that the window shows
        // what the database holds.
        if (!m_query->isEditing() && m_query->active())
            m_query->refresh();
        return false;
    }
    return true;
}

// Lists, as column=value texts, the properties of a synthetic account that differ from the
// starting values. Changing Walutowe from Nie to Tak gives just WALUTOWE=1. A group with no chosen
// button reports -1 and is skipped, so -1 is not passed on.
QStringList TfrmPKDane::przypisaniaAnalitycznych() const
{
    QStringList przypisania;
    const std::pair<const char *, std::pair<TPKGrupa *, int>> pola[] = {
        {"BILANSOWE=", {rgpBilansowe, m_bilansowe0}},
        {"ROZRACHUNKOWE=", {rgpRozrachunkowe, m_rozrachunkowe0}},
        {"WALUTOWE=", {rgpWalutowe, m_walutowe0}},
        {"NALEZ_ZOB=", {rgNalezZob, m_nalezZob0}},
        {"SALDO_DWUSTRONNE=", {rgpSaldoDwustronne, m_saldo0}}};
    for (const auto &[sPole, grupa] : pola) {
        const int v = grupa.first->iWartosc();
        if (v >= 0 && v != grupa.second)
            przypisania << QString::fromLatin1(sPole) + QString::number(v);
    }
    return przypisania;
}

// Finds the account's node among the children of the first top node by the ID kept in
// Qt::UserRole, since the text itself may have just changed.
void TfrmPKDane::vWezelDrzewa()
{
    if (!m_drzewo)
        return;
    QTreeWidgetItem *korzen = m_drzewo->topLevelItem(0);
    for (int i = 0; korzen && i < korzen->childCount(); ++i)
        if (korzen->child(i)->data(0, Qt::UserRole).toInt() == m_id)
            korzen->child(i)->setText(0, edtNumer->text() + QStringLiteral("   ") + edtNazwa->text());
}

// Adds the node of a newly saved synthetic. The text must have the same form as in vWezelDrzewa,
// number, three spaces, name, because the position is found by comparing whole texts.
void TfrmPKDane::vNowyWezel()
{
    if (!m_drzewo)
        return;
    QTreeWidgetItem *korzen = m_drzewo->topLevelItem(0);
    if (!korzen)
        return;
    const QString sTekstWezla = edtNumer->text() + QStringLiteral("   ") + edtNazwa->text();
    int i = 0;
    // Stops at the first text that is not smaller. Between 401 and 403 a new 402 stops at index 1
    // and is inserted there; past the last child it is appended.
    while (i < korzen->childCount() && korzen->child(i)->text(0) < sTekstWezla)
        ++i;
    auto *w = new QTreeWidgetItem(QStringList{sTekstWezla});
    w->setData(0, Qt::UserRole, m_id);
    korzen->insertChild(i, w);
}

// Cuts the controls off from the row, so that closing, re-reading or moving the query no longer
// changes what they show or writes from them.
void TfrmPKDane::vOdlacz()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtNumer, edtNazwa, edtZalozenia, edtOpis})
        delete ui::FieldLink::of(w);
    for (TPKGrupa *g : {rgpBlokada, rgpDoz, rgpKartoteka, rgpRozrachunkowe, rgpBilansowe, rgpWalutowe, rgpSaldoDwustronne,
                        rgNalezZob})
        g->vOdlacz();
}

// After a successful save close() passes canClose without a question, because m_zapisano is set or
// the row is not being edited.
void TfrmPKDane::actZapiszExecute()
{
    if (bZapisz())
        close();
}

// Discards nothing by itself: canClose asks first whenever the row is being edited and not saved.
void TfrmPKDane::actAnulujExecute()
{
    close();
}

// Once the emergency window is confirmed, bZapisz no longer puts back the number and
// classification of an account with postings. The caption shows that the mode is on.
void TfrmPKDane::actAdministratorExecute()
{
    if (!dmMain || !dmMain->bOknoAwaria(this))
        return;
    m_zmianaKsieg = true;
    setCaption(caption() + QStringLiteral(" UPRAWNIENIA ADMINISTRATORA!"));
}

// Answering Yes closes only if the save succeeds, No leaves the cancelling to closing(), and any
// other answer keeps the window open with the changes intact.
bool TfrmPKDane::canClose()
{
    if (m_zapisano || !m_query || !m_query->isEditing())
        return true;
    switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return bZapisz();
    case ui::MessageBox::Button::No:
        return true;
    default:
        return false;
    }
}

// Last step of both outcomes: re-enables the chart, leaves the saved ID or 0 in its Tag and
// positions the shared query for it.
void TfrmPKDane::closing()
{
    // Comes first, so that texts changed by the clean-up below do not set off a symbol refresh.
    ++m_zamykanie;
    if (m_plan)
        m_plan->setEnabled(true);
    if (m_query) {
        if (!m_zapisano) {
            // Unlinking before cancel() keeps the controls from reacting to the row being thrown
            // away.
            vOdlacz();
            if (m_query->isEditing())
                m_query->cancel();
            if (m_plan)
                qz::vUstawTag(m_plan, 0);
            // Cancelling an appended row leaves the cursor wherever the query puts it, so the
            // account current at opening is looked up again. An ID of 0 means there was none.
            if (dmMain && m_idStartowe > 0)
                dmMain->vUstawNaDataSet(m_query, QStringLiteral("ID"), QString::number(m_idStartowe));
        } else {
            if (m_plan)
                qz::vUstawTag(m_plan, m_id);
            if (m_query->active())
                m_query->locate(QStringLiteral("ID"), m_id);
        }
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmPKDane == this)
        frmPKDane = nullptr;
    // Back in the chart the keyboard is in its grid, where Ins and Ctrl+Ins add accounts; the
    // area hands the focus back once this window has gone.
    if (m_plan) {
        QPointer<ui::MdiChild> plan = m_plan;
        // The chart is the timer's context, so the call is dropped if the chart is destroyed
        // first. A chart that has been disabled again by then does not get the focus.
        QTimer::singleShot(0, plan, [plan] {
            if (auto *siatka = plan ? plan->findChild<QWidget *>(QStringLiteral("grdGrid")) : nullptr)
                if (plan->isEnabled() && siatka->isVisible())
                    siatka->setFocus(Qt::OtherFocusReason);
        });
    }
    if (m_plan)
        m_plan->bringToFront();
}

// --- dictionary and classification binding ---------------------------------------------------

QLineEdit *TfrmPKDane::edycjaLitery(char c) const
{
    // D, P, K and A stand for department, paragraph, cost position and analytic position. The same
    // letters drive kolumnaLitery, literaEdycji and iKodLitery, so a new level has to be added to
    // all of them.
    switch (c) {
    case 'D': return edtDzial;
    case 'P': return edtParagraf;
    case 'K': return edtParagrafKoszt;
    case 'A': return edtParagrafAnal;
    default: return nullptr;
    }
}

const char *TfrmPKDane::kolumnaLitery(char c) const
{
    switch (c) {
    case 'D': return "DZIAL_ID";
    case 'P': return "PARAGRAF_ID";
    case 'K': return "PARAGRAF_KOSZT_ID";
    case 'A': return "PARAGRAF_ANAL_ID";
    default: return "";
    }
}

namespace {

// Gives 0 for any other editor, edtKodJV included; eventFilter uses that to tell classification
// codes from the dictionary code.
char literaEdycji(const TfrmPKDane *o, const QLineEdit *e)
{
    if (e == o->edtDzial)
        return 'D';
    if (e == o->edtParagraf)
        return 'P';
    if (e == o->edtParagrafKoszt)
        return 'K';
    if (e == o->edtParagrafAnal)
        return 'A';
    return 0;
}

// The numbers are the picker kinds of wybierak(). They are also kept in m_wybierak, from which
// vZakonczWybor gets the letter back, so both mappings must agree.
int iKodLitery(char c) { return c == 'D' ? 11 : c == 'P' ? 12 : c == 'K' ? 13 : c == 'A' ? 14 : 0; }

} // namespace

// Leaves a mark in the editor's Tag property: 1 for a typed code, -1 for an emptied one, while 0
// means nothing to do. Entering the editing state already here makes canClose ask about the change
// even before the code is looked up.
void TfrmPKDane::vKodZmieniony(QLineEdit *e)
{
    if (!isVisible())
        return;
    if (e == edtKodJV && iPole("SLOWNIK_NALEZY", 0) <= 0)
        return;
    vWEdycji();
    e->setProperty("Tag", e->text().isEmpty() ? -1 : 1);
}

// Acts on the mark left by typing. A typed code is looked up, an emptied one removes the value,
// and just tabbing through does nothing, so an unchanged code costs no query.
void TfrmPKDane::vKodOpuszczony(QLineEdit *e)
{
    if (!isVisible())
        return;
    const int znacznik = e->property("Tag").toInt();
    if (e == edtKodJV) {
        if (iPole("SLOWNIK_NALEZY", 0) <= 0)
            return;
        // The mark is taken down before the lookup, which may open a picker and move the focus
        // again; the second leaving then finds nothing to do.
        e->setProperty("Tag", 0);
        if (znacznik == 1)
            vSzukajKartoteki(e->text(), 0);
        else if (znacznik == -1)
            vWyczyscKartoteke();
        return;
    }
    const char c = literaEdycji(this, e);
    if (znacznik == 1) {
        // A code that is not found leads to the picker, opened on the typed text, so the user can
        // choose instead of being left with an unknown code.
        if (iSzukajKlasyfikacji(c, e->text()) > 0)
            e->setProperty("Tag", 0);
        else
            vWybierakKlasyfikacji(c);
    } else if (znacznik == -1) {
        // Null in the column means that this level is not set. The symbol is rebuilt at once,
        // because this part drops out of it.
        vWEdycji();
        vUstaw(kolumnaLitery(c), QVariant());
        e->setProperty("Tag", 0);
        vOdswiezSymbol();
    }
}

// Watches the dictionary code and the four classification codes; other objects go straight to the
// base class. Returning true keeps Enter and Delete from reaching the editor as well.
bool TfrmPKDane::eventFilter(QObject *obj, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(obj);
    if (e && (e == edtKodJV || literaEdycji(this, e))) {
        if (event->type() == QEvent::FocusIn && e == edtKodJV) {
            // Entering the dictionary code starts with a clean mark, so only typing done during
            // this visit counts.
            e->setProperty("Tag", 0);
        } else if (event->type() == QEvent::FocusOut) {
            // While a picker is open the code waits: the picker took the cursor.
            if (isEnabled())
                vKodOpuszczony(e);
        } else if (event->type() == QEvent::KeyPress && isVisible()) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Enter opens the picker at once, whether or not the typed code exists.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (e == edtKodJV) {
                    if (iPole("SLOWNIK_NALEZY", 0) > 0)
                        vOtworzWybierakKartoteki();
                } else {
                    vWybierakKlasyfikacji(literaEdycji(this, e));
                }
                return true;
            }
            // A plain Delete removes the whole code and its binding, not one character. With a
            // modifier the key keeps its usual meaning.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
                if (e == edtKodJV) {
                    if (iPole("SLOWNIK_NALEZY", 0) > 0)
                        vWyczyscKartoteke();
                } else {
                    const char c = literaEdycji(this, e);
                    vWEdycji();
                    e->clear();
                    e->setProperty("Tag", -1);
                    vUstaw(kolumnaLitery(c), QVariant());
                    vOdswiezSymbol();
                }
                return true;
            }
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

// Binds a dictionary entry to the account, either by the ID a picker returned or by a typed code,
// and copies the entry's code and name into the form. Without a dictionary kind it does nothing.
void TfrmPKDane::vSzukajKartoteki(const QString &sKod, int iIdWpisu)
{
    const int iRodzaj = iPole("SLOWNIK_NALEZY", 0);
    if (iRodzaj <= 0 || !m_query)
        return;
    vWEdycji();
    QString sZapytanie;
    switch (iRodzaj) {
    case 1: sZapytanie = QStringLiteral("SELECT ID AS MY_ID, KOD_JV AS MY_KOD, NAZWA AS MY_NAZWA, NAZWA AS MY_NAZWA2 FROM KL_BANKI "); break;
    case 2: sZapytanie = QStringLiteral("SELECT ID AS MY_ID, KOD_JV AS MY_KOD, NAZWA_JV AS MY_NAZWA, PELNA AS MY_NAZWA2 FROM KL_KONTAKT "); break;
    case 4: sZapytanie = QStringLiteral("SELECT ID AS MY_ID, KOD_JV AS MY_KOD, NAZWA AS MY_NAZWA, NAZWA AS MY_NAZWA2 FROM JV_MIEJSCAKOSZTOW "); break;
    default: return; // employees and paragraphs: a typed code binds nothing
    }
    QVariant parametr;
    // An ID takes precedence over the code. Codes are compared in upper case on both sides, so ab1
    // finds an entry stored as Ab1.
    if (iIdWpisu > 0) {
        sZapytanie += QStringLiteral("WHERE ID = ?");
        parametr = iIdWpisu;
    } else {
        sZapytanie += QStringLiteral("WHERE UPPER(KOD_JV) = ?");
        parametr = sKod.toUpper();
    }
    try {
        auto k = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(), sZapytanie, {parametr}, false);
        if (!k)
            return; // refused by the server: the binding stays as it is
        // An unknown typed code opens the picker, while an ID that no longer exists clears the
        // binding. The result is released first, so it is not held open while the picker works.
        if (k->eof() || k->field(0).isNull() || k->field(0).asInteger() <= 0) {
            k.reset();
            if (iIdWpisu > 0)
                vWyczyscKartoteke();
            else
                vOtworzWybierakKartoteki();
            return;
        }
        // The values are copied out before k.reset(), as the fields belong to the result being
        // released.
        const QString sKodWpisu = k->field(1).asString();
        const QString sNazwa = k->field(2).isNull() ? QString() : k->field(2).asString();
        const int iWpis = k->field(0).asInteger();
        k.reset();
        edtKodJV->setText(sKodWpisu);
        edtKartKod->setText(sKodWpisu);
        edtKartNazwa->setText(sNazwa);
        // The account takes over the entry's name, replacing what was in the name field.
        vUstaw("NAZWA", sNazwa);
        vUstaw("SLOWNIK_ID", iWpis);
        if (sNazwa != m_nazwa0)
            vWEdycji();
        vOdswiezSymbol();
        m_wybierak = 0;
    } catch (const std::exception &) {
        vWyczyscKartoteke();
    }
}

// Removes the binding together with the name, since the name came from the entry. With SLOWNIK_ID
// null, sSprawdz refuses the save until an entry is chosen, unless the option that accepts a
// number instead is on.
void TfrmPKDane::vWyczyscKartoteke()
{
    if (iPole("SLOWNIK_NALEZY", 0) <= 0)
        return;
    vWEdycji();
    edtKodJV->clear();
    edtKodJV->setProperty("Tag", -1);
    edtNazwa->clear();
    edtNazwa->setProperty("Tag", -1);
    vUstaw("NAZWA", QString());
    edtKartKod->clear();
    edtKartNazwa->clear();
    vUstaw("SLOWNIK_ID", QVariant());
    vOdswiezSymbol();
}

// Opens the picker for the account's dictionary. The value 100 in m_wybierak tells vZakonczWybor
// that the returned ID is a dictionary entry and not a classification level.
void TfrmPKDane::vOtworzWybierakKartoteki()
{
    const int iRodzaj = iPole("SLOWNIK_NALEZY", 0);
    if (iRodzaj < 1)
        return;
    m_wybierak = 100;
    if (iRodzaj == 3) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Brak podpiętej kartoteki pracowników."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (iRodzaj == 5)
        return;
    // Reset so that an ID from an earlier choice cannot be taken for this one. If it is still 0 on
    // return, vZakonczWybor clears the binding.
    m_tag = 0;
    vOtworzWybierak(iRodzaj, 0, edtKodJV->text());
}

// Remembers the focused control, if it belongs to this window, so that vZakonczWybor can return
// the cursor there.
void TfrmPKDane::vOtworzWybierak(int iRodzaj, int iRodzic, const QString &sWartosc)
{
    QWidget *f = QApplication::focusWidget();
    m_fokusWyboru = f && isAncestorOf(f) ? f : nullptr;
    if (wybierak())
        wybierak()(this, iRodzaj, iRodzic, sWartosc);
}

// Opens the picker for one classification level. A cost position needs a paragraph and an analytic
// position needs a cost position; if the upper level is missing, the focus goes to its editor
// instead.
void TfrmPKDane::vWybierakKlasyfikacji(char c)
{
    if (!isVisible() || !m_edytowalne)
        return;
    // A hidden group means a synthetic account or classification switched off. The shortcuts still
    // fire then, so the reason is explained here.
    if (gbxParagraf->isHidden()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             c == 'D' ? QStringLiteral("Nie można definiować działów, brak konfiguracji lub konto syntetyczne")
                                      : QStringLiteral("Nie można definiować paragrafów, brak konfiguracji lub konto syntetyczne"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (c == 'K' && iPole("PARAGRAF_ID") <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), QStringLiteral("Najpierw należy wybrać paragraf."), ui::MessageBox::Icon::Error);
        edtParagraf->setFocus();
        return;
    }
    if (c == 'A' && iPole("PARAGRAF_KOSZT_ID") <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), QStringLiteral("Najpierw należy wybrać pozycję kosztową paragrafu."),
                             ui::MessageBox::Icon::Error);
        edtParagrafKoszt->setFocus();
        return;
    }
    m_wybierak = iKodLitery(c);
    QLineEdit *e = edycjaLitery(c);
    // Has to come before vOtworzWybierak, which records the focused control as the place to return
    // to.
    e->setFocus();
    m_tag = 0;
    // Limits the list to the entries under the chosen parent: the paragraph for K, the cost
    // position for A. D and P have no parent and pass 0.
    const int iRodzic = c == 'K' ? iPole("PARAGRAF_ID", 0) : c == 'A' ? iPole("PARAGRAF_KOSZT_ID", 0) : 0;
    vOtworzWybierak(m_wybierak, iRodzic, e->text());
}

// Finds an entry by its code or, with an empty code, by the ID already in the row, and fills in
// the editor. Returns the entry's ID, or 0 when nothing was found or the level above is missing.
int TfrmPKDane::iSzukajKlasyfikacji(char c, const QString &sKod)
{
    // Before the window is shown even a hidden group is loaded, so that vOdswiezSymbol, which
    // reads the editors' texts, has the codes the row already contains.
    if (gbxParagraf->isHidden() && isVisible())
        return 0;
    if (!m_query || !m_query->active())
        return 0;
    QLineEdit *e = edycjaLitery(c);
    if (!e)
        return 0;
    if (c == 'K' && iPole("PARAGRAF_ID") <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), QStringLiteral("Najpierw należy wybrać paragraf."), ui::MessageBox::Icon::Error);
        edtParagraf->setFocus();
        return 0;
    }
    if (c == 'A' && iPole("PARAGRAF_KOSZT_ID") <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Komunikat"), QStringLiteral("Najpierw należy wybrać pozycję kosztową paragrafu."),
                             ui::MessageBox::Icon::Error);
        edtParagrafKoszt->setFocus();
        return 0;
    }
    const QString sTabela = c == 'D' ? QStringLiteral("JV_DZIAL") : c == 'P' ? QStringLiteral("JV_PARAGRAFY")
                          : c == 'K' ? QStringLiteral("JV_PARAGRAFY_KOSZT") : QStringLiteral("JV_PARAGRAFY_ANAL");
    QString sZapytanie = QStringLiteral("SELECT ID, KOD_JV, NAZWA FROM ") + sTabela + QStringLiteral(" WHERE ");
    QVariantList parametry;
    if (!sKod.isEmpty()) {
        sZapytanie += QStringLiteral("KOD_JV = ?");
        parametry << sKod;
        // The code of a lower level is searched for only under its parent. For K with code 10 and
        // PARAGRAF_ID 5 the condition is KOD_JV = ? AND PARAGRAF_ID = ? with 10 and 5.
        if (c == 'K') {
            sZapytanie += QStringLiteral(" AND PARAGRAF_ID = ?");
            parametry << iPole("PARAGRAF_ID", 0);
        } else if (c == 'A') {
            sZapytanie += QStringLiteral(" AND PARAGRAF_KOSZT_ID = ?");
            parametry << iPole("PARAGRAF_KOSZT_ID", 0);
        }
    } else {
        sZapytanie += QStringLiteral("ID = ?");
        parametry << iPole(kolumnaLitery(c), 0);
    }
    int iZnalezione = 0;
    try {
        auto k = TdmMain::sqlOtworz(m_query->database(), m_query->transaction(), sZapytanie, parametry, false);
        if (k && !k->eof() && k->field(0).asInteger() > 0) {
            iZnalezione = k->field(0).asInteger();
            // While the editor is opening on an existing account the row is not being edited; the
            // ID is already in it, and writing it would make an untouched account look changed.
            if (m_query->isEditing())
                vUstaw(kolumnaLitery(c), iZnalezione);
            e->setText(k->field(1).asString());
            // The entry's name is only a proposal for an empty name and does not overwrite one the
            // user has given.
            if (edtNazwa->text().trimmed().isEmpty() && !k->field(2).isNull()) {
                vWEdycji();
                vUstaw("NAZWA", k->field(2).asString());
            }
        }
        k.reset();
        // Cost positions belong to a paragraph and analytic positions to a cost position, so a
        // lookup on an upper level voids those below. This is limited to a visible window, because
        // at opening the stored lower levels have to survive.
        if (isVisible()) {
            if (c == 'P') {
                if (m_query->isEditing()) {
                    vUstaw("PARAGRAF_KOSZT_ID", QVariant());
                    vUstaw("PARAGRAF_ANAL_ID", QVariant());
                }
                edtParagrafKoszt->clear();
                edtParagrafAnal->clear();
            } else if (c == 'K') {
                if (m_query->isEditing())
                    vUstaw("PARAGRAF_ANAL_ID", QVariant());
                edtParagrafAnal->clear();
            }
        }
        e->setProperty("Tag", 0);
        vOdswiezSymbol();
    } catch (const std::exception &) {
    }
    return iZnalezione;
}

// Applies what the last picker returned. A positive m_tag is the chosen ID, and m_wybierak says
// which level or dictionary it belongs to.
void TfrmPKDane::vZakonczWybor()
{
    const int tag = m_tag;
    if (tag > 0) {
        if (m_edycja)
            vWEdycji();
        // Turns the picker kind back into its letter, the reverse of iKodLitery: 13 gives K.
        if (m_wybierak >= 11 && m_wybierak <= 14) {
            const char c = m_wybierak == 11 ? 'D' : m_wybierak == 12 ? 'P' : m_wybierak == 13 ? 'K' : 'A';
            vWEdycji();
            // The ID goes into the row first, because the lookup with an empty code reads the
            // entry by the ID found there; it then fills in the code and clears the lower levels.
            vUstaw(kolumnaLitery(c), tag);
            iSzukajKlasyfikacji(c, QString());
        } else if (m_wybierak == 100) {
            vSzukajKartoteki(QString(), tag);
        }
    } else if (m_wybierak == 100) {
        // A dictionary picker left without a choice removes the binding. For a classification
        // level the same outcome changes nothing.
        vWyczyscKartoteke();
    }
    // Both are reset so that the next activation, which may have nothing to do with a picker, does
    // not apply the same choice again.
    m_tag = 0;
    m_wybierak = 0;
    // The remembered control may have been hidden, disabled or destroyed in the meantime; the
    // QPointer-like data() and the two tests cover that.
    if (QWidget *f = m_fokusWyboru.data(); f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
    m_fokusWyboru = nullptr;
}
