/*
 * Edits one position of a stock document, either a receipt or an issue, depending on the sign read
 * from the document's header. The constructor reads the header, builds the fields and loads the
 * row; from then on each edit runs vPrzelicz, which derives the price or the value through
 * pozycja(), the same method that builds the row for saving. bZapisz validates with sBledy and
 * passes rows to bZapiszPozycje, while bAutomat lets the data module choose the layers of an
 * issue. An issue takes its price, series and receipt date from the chosen layer in partia. The
 * pickers open as separate windows while this one is disabled and hand their choice back when they
 * close. A text snapshot of the fields, taken after loading and after each successful save,
 * decides whether closing has to ask.
 */
#include "tfrmdokumentypozycje.h"

#include "fifo.h"
#include "poleindeksu.h"
#include "slowniki.h"
#include "tfrmindeksyzestanem.h"
#include "tfrmstanindeksu.h"
#include "wspolne.h"
#include "wydanie.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/masks.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Points to the editor created last; the destructor clears it only when it still points to the
// editor being destroyed.
TfrmDokumentyPozycje *frmDokumentyPozycje = nullptr;

namespace {

// The number an edit holds at its column's scale (a quantity 3 decimals, a price and a value 2).
std::optional<sys::Decimal> liczba(const QLineEdit *e, int skala)
{
    return ui::decimalValue(e, skala);
}

// A value kept as text ("1237.00") as the editor shows numbers ("1237,00").
QString polska(const QString &s, int skala)
{
    const auto d = sys::Decimal::parse(s);
    // Text that is no number comes back unchanged. pozycja() gives an empty text for an amount
    // that does not fit its column, so the field does not show a made-up number.
    return d ? ui::polishNumber(*d, skala) : s;
}

// Column 0 of the query becomes the item's data and column 1 its visible text. Qt makes the first
// item added to an empty list the current one, so a caller that wants the old choice, or none,
// must set the index afterwards.
void vWypelnij(QComboBox *c, const QString &sql, const QVariantList &param)
{
    c->clear();
    if (!dmMain)
        return;
    auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, param, false);
    for (; q && !q->eof(); q->next())
        c->addItem(q->field(1).asString(), q->field(0).value());
}

// Ctrl+A is the window's "Automat", also while the quantity or another text field has the
// focus: the field would take it for selecting its text.
class AutomatZPola : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Qt sends ShortcutOverride before it looks for a shortcut, and a text field accepts it
        // for its own editing keys. Stopping the event here leaves it unaccepted, so the key goes
        // on to the window's action.
        if (e->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent *>(e)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_A))
            return true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Counts as a change only when editing was asked for and there is a row id; an id of 0 makes a new
// position whatever the flag says. The order of the steps below matters: header, fields, stored
// row, first computation, snapshot.
TfrmDokumentyPozycje::TfrmDokumentyPozycje(QWidget *glowka, int idPozycji, int idDokumentu, bool edycja)
    : ui::MdiChild(QStringLiteral("TfrmDokumentyPozycje")), iIdDokumentu(idDokumentu), iIdPozycji(idPozycji),
      bEdycja(edycja && idPozycji > 0), m_glowka(glowka)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmDokumentyPozycje = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(glowka))
        setOwnerForm(o);
    if (dmMain && DMM) {
        // A local copy of the locks, so the flags set below lift nothing for the data module
        // itself.
        magazyn::Blokady b = magazyn::blokady(*DMM);
        // The editor only reads the header here; its writes judge the locks again.
        b.bBezBlokad = true;
        b.bKasowanieMM = true;
        // Called for what it fills into m_dok: sign, warehouse, period and dates. Its result is
        // not looked at.
        magazyn::sBlokadaDokumentu(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iIdDokumentu, b, m_dok);
        // The document's code has to be known before vBuduj, which loads the cost accounts allowed
        // for it and hides their panel when the code is 0.
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID_KODU_DOK FROM XQ_DOKUMENTY WHERE ID = ?"), {iIdDokumentu}, false);
        if (q && !q->eof())
            m_iKod = q->field(0).asInteger();
    }
    // A negative sign means goods leave the warehouse. This is set before vBuduj, because it
    // decides which fields are shown and which are enabled.
    bRozchod = m_dok.iZnak < 0;
    vBuduj();
    // Installed after vBuduj, since findChildren sees just the fields that exist by then, nested
    // panels included.
    auto *automat = new AutomatZPola(this);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(automat);
    setCaption(bEdycja ? QStringLiteral("Zmiana pozycji dokumentu") : QStringLiteral("Dopis pozycji dokumentu"));
    if (bEdycja && dmMain) {
        // The stored row as it was read; bZapiszPozycje hands it over together with the change.
        if (DMM)
            m_przed = DMM->stanPozycji(iIdPozycji);
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, ID_MIARY, CENA, WARTOSC, "
                                                   "SERIA, ID_KONTA_JV, DATA_PRZ, LICZ_CENE FROM XQ_DOK_POZ WHERE ID = ?"),
                                    {iIdPozycji}, false);
        if (q && !q->eof()) {
            // Remembered before vUstawIndeks runs, so the stored item is not taken for a newly
            // chosen one: the layer is not reset and the item's own unit is not put in. The stored
            // unit can be selected only after that call, because the call loads the list of units.
            m_iIndeksPoprzedni = q->field(0).asInteger();
            vUstawIndeks(m_iIndeksPoprzedni);
            cmbMiaryWprowadz->setCurrentIndex(cmbMiaryWprowadz->findData(q->field(1).value()));
            edtIlosc->setText(q->field(2).isNull() ? QString() : ui::polishNumber(q->field(2).asDecimal(), 3));
            edtCena->setText(q->field(4).isNull() ? QString() : ui::polishNumber(q->field(4).asDecimal(), 2));
            edtWartosc->setText(q->field(5).isNull() ? QString() : ui::polishNumber(q->field(5).asDecimal(), 2));
            // One column holds both the series number and its expiry date, so it is split into the
            // two fields.
            const QString sSeria = q->field(6).asString();
            eSeria->setText(sSeriaZPola(sSeria).trimmed());
            eData_waznosci->setText(sDataWaznosciZPola(sSeria).trimmed());
            if (!q->field(7).isNull())
                cmbKP->setCurrentIndex(cmbKP->findData(q->field(7).value()));
            m_tDataPrzPoprzednia = q->field(8).isNull() ? QDateTime() : q->field(8).asDateTime();
            spbLicz->setChecked(!q->field(9).isNull() && q->field(9).asInteger() == 1);
            // The layer is rebuilt from the stored row, so an issue can be saved again without
            // choosing its layer anew; bZapisz refuses an issue whose layer has no unit.
            if (bRozchod) {
                partia.iIdMiary = q->field(3).asInteger();
                partia.sSeria = sSeria;
                partia.cena = q->field(4).isNull() ? sys::Decimal() : q->field(4).asDecimal();
                partia.tData = m_tDataPrzPoprzednia;
            }
        }
    } else {
        // A new receipt starts with the data module's setting for deriving the price from the
        // value. For an issue the box stays off, as its price comes from the layer.
        spbLicz->setChecked(!bRozchod && DMM && DMM->iSpbLiczeniaCeny == 1);
        if (DMM && DMM->iIdKontaJVPozycji > 0)
            cmbKP->setCurrentIndex(cmbKP->findData(DMM->iIdKontaJVPozycji));
    }
    // Until this flag is set vPrzelicz returns at once, so the signals raised while the fields are
    // being filled cannot overwrite stored amounts with ones computed from a half-loaded row.
    m_bDodatnie = true;
    vPrzelicz();
    // Taken after vPrzelicz, which may rewrite the price or the value; taken earlier, an untouched
    // window could count as changed and ask on closing.
    m_sZapisany = sStanPol();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmDokumentyPozycje::~TfrmDokumentyPozycje()
{
    // A newer editor may have taken the pointer over already, and its entry must stay.
    if (frmDokumentyPozycje == this)
        frmDokumentyPozycje = nullptr;
}

// Builds the fields, actions and layout, and at the end shows or locks them for the kind of
// position. It relies on bRozchod, bEdycja, m_iKod and m_dok being set, and runs once, from the
// constructor.
void TfrmDokumentyPozycje::vBuduj()
{
    cmbIndeks = ui::named(new QComboBox(this), QStringLiteral("cmbIndeks"));
    vWczytajIndeksy();
    // The callback gets the place of the typed code in the list, or a negative number when there
    // is none. A found code takes the same path as a choice from the list.
    magazyn::vPoleIndeksu(cmbIndeks, [this](int i) {
        if (i < 0)
            ui::showMessage(this, QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu"));
        else
            vUstawIndeks(cmbIndeks->itemData(i).toInt());
    });
    cmbIndeks->setCurrentIndex(-1);
    // activated comes only from the person's choice, not from setCurrentIndex, so vUstawIndeks can
    // set the list without calling itself again.
    connect(cmbIndeks, &QComboBox::activated, this, [this] { vUstawIndeks(cmbIndeks->currentData().toInt()); });
    pnlJM = ui::named(new QLabel(this), QStringLiteral("pnlJM"));
    pnlPKWIU = ui::named(new QLabel(this), QStringLiteral("pnlPKWIU"));
    pnlKM = ui::named(new QLabel(this), QStringLiteral("pnlKM"));
    pnlStan = ui::named(new QLabel(this), QStringLiteral("pnlStan"));
    edtIlosc = ui::named(new QLineEdit(this), QStringLiteral("edtIlosc"));
    cmbMiaryWprowadz = ui::named(new QComboBox(this), QStringLiteral("cmbMiaryWprowadz"));
    edtCena = ui::named(new QLineEdit(this), QStringLiteral("edtCena"));
    edtWartosc = ui::named(new QLineEdit(this), QStringLiteral("edtWartosc"));
    ui::setDecimalEdit(edtIlosc, 3, false, magazyn::kCyfryKwoty);
    ui::setDecimalEdit(edtCena, 2, false, magazyn::kCyfryCeny);
    ui::setDecimalEdit(edtWartosc, 2, false, magazyn::kCyfryKwoty);
    // editingFinished comes when a field is left or Enter is pressed, not on setText, so the
    // amounts written by vPrzelicz do not start another computation.
    for (QLineEdit *e : {edtIlosc, edtCena, edtWartosc}) {
        connect(e, &QLineEdit::editingFinished, this, [this] { vPrzelicz(); });
    }
    connect(cmbMiaryWprowadz, &QComboBox::activated, this, [this] { vPrzelicz(); });
    spbLicz = ui::named(new QCheckBox(this), QStringLiteral("spbLicz"));
    spbLicz->setToolTip(QStringLiteral("Przy PZ jak liczyć --> Cenę  czy Wartość"));
    // Unlike the signals above, toggled also comes when code sets the box; during loading it is
    // m_bDodatnie that stops the computation.
    connect(spbLicz, &QCheckBox::toggled, this, [this] { vPrzelicz(); });
    pnlMiary = ui::named(new QLabel(this), QStringLiteral("pnlMiary"));
    pnlZDnia = ui::named(new QLabel(this), QStringLiteral("pnlZDnia"));
    pnlOstrzega = ui::named(new QLabel(QStringLiteral("NIEZGODNOŚĆ"), this), QStringLiteral("pnlOstrzega"));
    pnlOstrzega->setToolTip(QStringLiteral("Cena * Ilość nie daje WARTOŚCI"));
    pnlOstrzega->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    pnlSeria = ui::named(new QWidget(this), QStringLiteral("pnlSeria"));
    eSeria = ui::named(new QLineEdit(pnlSeria), QStringLiteral("eSeria"));
    eSeria->setMaxLength(12);
    eData_waznosci = ui::named(new QLineEdit(pnlSeria), QStringLiteral("eData_waznosci"));
    // Nothing typed keeps blanks and the separators, as the series is stored.
    eData_waznosci->setInputMask(QStringLiteral("99/99/9999; "));
    auto *seria = new QHBoxLayout(pnlSeria);
    seria->setContentsMargins(0, 0, 0, 0);
    seria->addWidget(new QLabel(QStringLiteral("Seria:"), pnlSeria));
    seria->addWidget(eSeria);
    seria->addWidget(new QLabel(QStringLiteral("Data ważności:"), pnlSeria));
    seria->addWidget(eData_waznosci);
    pnlKonta = ui::named(new QWidget(this), QStringLiteral("pnlKonta"));
    cmbKP = ui::named(new QComboBox(pnlKonta), QStringLiteral("cmbKP"));
    vWczytajKontaKosztow();
    // Starts with no account chosen, so that a missing one is reported by sBledy instead of the
    // first on the list being taken silently.
    cmbKP->setCurrentIndex(-1);
    auto *konta = new QHBoxLayout(pnlKonta);
    konta->setContentsMargins(0, 0, 0, 0);
    konta->addWidget(new QLabel(QStringLiteral("Konto kosztów:"), pnlKonta));
    konta->addWidget(cmbKP, 1);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &k) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, k);
    };
    QAction *actZapisz = akcja("actZapisz", QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *actAnuluj = akcja("actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    QAction *actAutomat = akcja("actAutomat", QStringLiteral("Automat"), QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction *actPartia = akcja("actPartia", QStringLiteral("Wybór ceny "), QKeySequence(Qt::CTRL | Qt::Key_N));
    // A refused save keeps the window open with everything typed. After a good one the snapshot is
    // fresh, so close() asks nothing.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actAutomat, &QAction::triggered, this, [this] {
        // The key works even when the Automat button is hidden, so the conditions of the button's
        // visibility are checked again here.
        if (bRozchod && !bEdycja && bAutomat())
            close();
    });
    connect(actPartia, &QAction::triggered, this, [this] { vWybierzPartie(); });
    QAction *actIndeks = akcja("actIndeks", QStringLiteral("Kartoteka asortymentów"), QKeySequence(Qt::CTRL | Qt::Key_I));
    QAction *actJM = akcja("actJM", QStringLiteral("Słownik jednostek miary"), QKeySequence(Qt::CTRL | Qt::Key_M));
    QAction *actKP = akcja("actKP", QStringLiteral("Słownik Konta kosztów"), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(actIndeks, &QAction::triggered, this, [this] { vSlownik(Slownik::Indeksy); });
    connect(actJM, &QAction::triggered, this, [this] { vSlownik(Slownik::Jednostki); });
    connect(actKP, &QAction::triggered, this, [this] {
        // Ctrl+K reaches the action also when the account panel is hidden, and then there is
        // nothing to choose for.
        if (pnlKonta->isVisible())
            vSlownik(Slownik::Konta);
    });
    // The button only triggers the action, so the click and the key share one path and its
    // conditions.
    auto slownik = [this](const char *nazwa, const QString &podpowiedz, QAction *a) {
        auto *b = ui::named(new QPushButton(QStringLiteral("..."), this), QLatin1String(nazwa));
        b->setToolTip(podpowiedz);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    QPushButton *spbIndeks = slownik("spbIndeks", QStringLiteral("Kartoteka asortymentów"), actIndeks);
    QPushButton *spbJM = slownik("spbJM", QStringLiteral("Słownik jednostek miary"), actJM);
    QPushButton *spbKP = slownik("spbKP", QStringLiteral("Słownik Konta kosztów"), actKP);
    konta->addWidget(spbKP);
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz (Ctrl+S)"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    spbAutomatemWybierz = ui::named(new QPushButton(QStringLiteral("Automat (Ctrl+A)"), this), QStringLiteral("spbAutomatemWybierz"));
    spbSzczegolyWybierz = ui::named(new QPushButton(QStringLiteral("Wybór ceny (Ctrl+N)"), this), QStringLiteral("spbSzczegolyWybierz"));
    spbSzczegolyWybierz->setToolTip(QStringLiteral("Wybór ceny "));
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    // "Anuluj" drops what was typed without asking; Esc and the frame ask.
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        // canClose runs inside close() and sees the flag. It is taken down right after, so a
        // window that stayed open would ask again the next time.
        m_bPorzuc = true;
        close();
        m_bPorzuc = false;
    });
    connect(spbAutomatemWybierz, &QPushButton::clicked, actAutomat, &QAction::trigger);
    connect(spbSzczegolyWybierz, &QPushButton::clicked, actPartia, &QAction::trigger);

    auto *f = new QFormLayout;
    auto *indeks = new QHBoxLayout;
    indeks->addWidget(cmbIndeks, 1);
    indeks->addWidget(pnlJM);
    auto *btnZeStanem = ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("btnIndeksyZeStanem"));
    btnZeStanem->setToolTip(QStringLiteral("Kartoteka asortymentów  z wyliczonym stanem"));
    connect(btnZeStanem, &QPushButton::clicked, this, [this] { vWybierzZeStanem(); });
    indeks->addWidget(spbIndeks);
    indeks->addWidget(btnZeStanem);
    f->addRow(QStringLiteral("Asortyment:"), indeks);
    auto *opis = new QHBoxLayout;
    opis->addWidget(pnlPKWIU, 1);
    opis->addWidget(new QLabel(QStringLiteral("Konto materiałowe:"), this));
    opis->addWidget(pnlKM, 1);
    f->addRow(QStringLiteral("PKWiU:"), opis);
    f->addRow(QStringLiteral("Stan:"), pnlStan);
    auto *ilosc = new QHBoxLayout;
    ilosc->addWidget(edtIlosc);
    ilosc->addWidget(cmbMiaryWprowadz);
    ilosc->addWidget(spbJM);
    ilosc->addWidget(pnlMiary);
    f->addRow(QStringLiteral("Ilość:"), ilosc);
    auto *cena = new QHBoxLayout;
    cena->addWidget(edtCena);
    cena->addWidget(spbSzczegolyWybierz);
    f->addRow(QStringLiteral("Cena:"), cena);
    auto *wartosc = new QHBoxLayout;
    wartosc->addWidget(edtWartosc);
    wartosc->addWidget(spbLicz);
    wartosc->addWidget(pnlOstrzega);
    f->addRow(QStringLiteral("Wartość:"), wartosc);
    f->addRow(QStringLiteral("Z przyjęcia:"), pnlZDnia);
    f->addRow(pnlSeria);
    f->addRow(pnlKonta);
    auto *dol = new QHBoxLayout;
    dol->addWidget(spbAutomatemWybierz);
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addStretch(1);
    uklad->addLayout(dol);

    pnlSeria->setVisible(DMM && DMM->iCzySeria == 1);
    // The series of an issue belongs to the layer it is taken from, so it can be read here but not
    // typed.
    eSeria->setEnabled(!bRozchod);
    eData_waznosci->setEnabled(!bRozchod);
    // Whether this panel is visible also decides if the account is required and saved: pozycja(),
    // sBledy and bAutomat all ask for it.
    pnlKonta->setVisible(DMM && DMM->iCzyJV == 1 && m_iKod != 0);
    // Automat adds issue rows for a quantity, so it is not offered when an existing row is
    // changed.
    spbAutomatemWybierz->setVisible(bRozchod && !bEdycja);
    spbSzczegolyWybierz->setVisible(bRozchod);
    spbLicz->setVisible(!bRozchod);
    pnlMiary->setVisible(bRozchod);
    // Tab and Enter go down the fields as they are laid out, then to Zapisz, so that Enter after
    // the last field saves; "Automat" and the pickers' buttons beside the fields have their keys
    // and come last. A field locked for its kind of position (the value computed from the
    // price, say) is passed by.
    QWidget *poprzedni = cmbIndeks;
    for (QWidget *w : std::initializer_list<QWidget *>{edtIlosc, cmbMiaryWprowadz, edtCena, edtWartosc, spbLicz, eSeria,
                                                       eData_waznosci, cmbKP, btnZapisz, btnAnuluj, spbAutomatemWybierz,
                                                       spbSzczegolyWybierz, spbIndeks, btnZeStanem, spbJM, spbKP}) {
        setTabOrder(poprzedni, w);
        poprzedni = w;
    }
    // Enter after a typed code moves on at once: the item's field takes the code as it is left,
    // and the completion offered while typing is not a step of its own.
    ui::installWindowKeys(this, {.escapeCloses = false,
                                 .passedBy = {spbIndeks, btnZeStanem, spbJM, spbKP, spbSzczegolyWybierz},
                                 .movesOnFrom = {cmbIndeks}});
    // The pickers' keys reach the window from its text fields too.
    const QList<QLineEdit *> pola = findChildren<QLineEdit *>();
    ui::keysOverText(QList<QWidget *>(pola.begin(), pola.end()),
                     {QKeyCombination(Qt::ControlModifier, Qt::Key_I), QKeyCombination(Qt::ControlModifier, Qt::Key_M),
                      QKeyCombination(Qt::ControlModifier, Qt::Key_K)});
    resize(570, 400);
}

// The one path for setting the item, whether it was typed, picked, chosen with its stock or
// loaded. It refreshes the description, the unit group, the list of units, the layer, the stock
// and the amounts, in that order, as the later steps use the earlier ones.
void TfrmDokumentyPozycje::vUstawIndeks(int iIdIndeksu)
{
    cmbIndeks->setCurrentIndex(cmbIndeks->findData(iIdIndeksu));
    int iMiara = 0;
    if (dmMain) {
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT a.ID_MIARY, j.SYMBOL, a.PHWIU, k.KM FROM KL_INDEKSY a JOIN KL_JEDNOSTKI j "
                                                   "ON j.ID = a.ID_MIARY LEFT JOIN KL_KONTA_MATERIALOWE k ON k.ID = a.ID_KM "
                                                   "WHERE a.ID = ?"),
                                    {iIdIndeksu}, false);
        if (q && !q->eof()) {
            iMiara = q->field(0).asInteger();
            pnlJM->setText(q->field(1).asString());
            pnlPKWIU->setText(q->field(2).asString());
            pnlKM->setText(q->field(3).asString());
        } else {
            pnlJM->clear();
            pnlPKWIU->clear();
            pnlKM->clear();
        }
    }
    // The list may hold just the warehouse's own items, so an item that exists in the catalogue
    // can still be missing from it. An id of 0 merely empties the fields, without a message.
    if (cmbIndeks->currentIndex() < 0 && iIdIndeksu > 0)
        ui::showMessage(this, QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu"));
    // The parent unit that identifies the item's group. The list of units, the check in sBledy and
    // the summing of the stock all compare with it, so it has to be set before they run.
    iGrupaJMIndeksu = iMiara > 0 ? iJMNadrzedna(iMiara) : 0;
    vWczytajJednostki();
    // A new position, or another item, starts in the item's own unit. For the stored item the
    // constructor selects the stored unit after this call.
    if (!bEdycja || iIdIndeksu != m_iIndeksPoprzedni)
        cmbMiaryWprowadz->setCurrentIndex(cmbMiaryWprowadz->findData(iMiara));
    if (bRozchod && iIdIndeksu != m_iIndeksPoprzedni) {
        // Another item: its layer is chosen again.
        partia = Partia();
        edtCena->clear();
        edtWartosc->clear();
    }
    vPokazStan();
    vPrzelicz();
}

void TfrmDokumentyPozycje::vWczytajIndeksy()
{
    const QVariant wybrany = cmbIndeks->currentData();
    const bool bDedykowane = DMM && DMM->iIndeksyDedykowane == 1;
    // Refilling the list must not look like a choice, so its signals are held back. The old choice
    // is found again by id, and if it is no longer listed nothing stays chosen.
    const QSignalBlocker cisza(cmbIndeks);
    // With dedicated items the warehouse's assigned ones are listed, otherwise all with a positive
    // id. The second query's test against 0 changes nothing in its result, but it lets both
    // queries take exactly one parameter.
    vWypelnij(cmbIndeks,
              bDedykowane ? QStringLiteral("SELECT a.ID, a.INDEKS || '  ' || COALESCE(a.NAZWA, '') FROM KL_INDEKSY a "
                                           "JOIN KL_INDEKSY_MAGAZYNY m ON m.ID_INDEKSU = a.ID WHERE m.ID_MAGAZYNU = ? "
                                           "ORDER BY UPPER(a.NAZWA)")
                          : QStringLiteral("SELECT a.ID, a.INDEKS || '  ' || COALESCE(a.NAZWA, '') FROM KL_INDEKSY a "
                                           "WHERE a.ID > 0 AND a.ID <> ? ORDER BY UPPER(a.NAZWA)"),
              {bDedykowane ? m_dok.iMagazyn : 0});
    cmbIndeks->setCurrentIndex(cmbIndeks->findData(wybrany));
}

void TfrmDokumentyPozycje::vWczytajKontaKosztow()
{
    const QVariant wybrane = cmbKP->currentData();
    const QSignalBlocker cisza(cmbKP);
    // Lists the accounts assigned to the document's code for this warehouse or under warehouse -1.
    // The choice made before is restored when it is still among them.
    vWypelnij(cmbKP,
              QStringLiteral("SELECT p.ID, p.NAZWA_WYSWIETLANA || '  ' || COALESCE(p.NAZWA, '') FROM JV_PLANKONT p WHERE p.ID IN "
                             "(SELECT ID_KONTA_JV FROM XQ_KONTA_JV WHERE ID_KODU_DOK = ? AND ID_MAGAZYNU IN (?, -1)) "
                             "ORDER BY p.NAZWA_WYSWIETLANA"),
              {m_iKod, m_dok.iMagazyn});
    cmbKP->setCurrentIndex(cmbKP->findData(wybrane));
}

// Offers only units of the item's group, ordered by their conversion factor. The earlier choice is
// not kept here; each caller sets the unit it needs afterwards.
void TfrmDokumentyPozycje::vWczytajJednostki()
{
    vWypelnij(cmbMiaryWprowadz, QStringLiteral("SELECT ID, SYMBOL FROM KL_JEDNOSTKI WHERE ID_JM_NADRZ = ? ORDER BY PRZELICZNIK"),
              {iGrupaJMIndeksu});
}

// Adds up the item's stock rows in the item's own unit and notes on the way whether one of them is
// negative. bAutomat runs it again just to get that flag up to date.
void TfrmDokumentyPozycje::vPokazStan()
{
    bUjemnaPartia = false;
    const int iIndeks = cmbIndeks->currentData().toInt();
    if (!dmMain || iIndeks <= 0) {
        pnlStan->clear();
        return;
    }
    // The LEFT JOIN keeps rows that have no unit. An inner join would drop them and show a smaller
    // stock without a word, while here they are caught in the loop.
    auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT s.ILOSC, j.PRZELICZNIK, j.ID_JM_NADRZ, i.PRZELICZNIK FROM "
                                               "XQ_STAN_INDEKSU(?, ?, ?) s LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY "
                                               "JOIN KL_INDEKSY x ON x.ID = ? JOIN KL_JEDNOSTKI i ON i.ID = x.ID_MIARY"),
                                {m_dok.iOkres, m_dok.iMagazyn, iIndeks, iIndeks}, false);
    sys::Decimal stan(0, 3);
    for (; q && !q->eof(); q->next()) {
        const sys::Decimal ilosc = q->field(0).isNull() ? sys::Decimal() : q->field(0).asDecimal();
        // One negative row is enough, even if the total is positive: rows of 5 and -2 show a stock
        // of 3, and Automat still refuses.
        if (ilosc < sys::Decimal())
            bUjemnaPartia = true;
        // A quantity with no unit, or with a unit of another group, cannot be converted. The total
        // is then put at 0 and the summing stops, rather than showing a partial sum as the stock.
        if (q->field(2).isNull() || q->field(2).asInteger() != iGrupaJMIndeksu) {
            ui::showMessage(this, QStringLiteral("Błąd w wyliczeniu Stanu\n Brak wstawionej ceny lub J.Miary"));
            stan = sys::Decimal(0, 3);
            break;
        }
        // Rows may be kept in different units of the group, so each is converted by its own unit's
        // factor and the item's before it is added.
        stan = stan + magazyn::przeliczIlosc(ilosc, q->field(1).asDecimal(), q->field(3).asDecimal());
    }
    pnlStan->setText(sLiczba(stan, 3));
}

// Takes over a chosen layer. The entry unit becomes the layer's unit, so the quantity is at first
// typed without conversion; the person may then pick another unit of the group. partia is set
// first because vPrzelicz reads the price and the date from it.
void TfrmDokumentyPozycje::vUstawPartie(const Partia &p)
{
    partia = p;
    cmbMiaryWprowadz->setCurrentIndex(cmbMiaryWprowadz->findData(p.iIdMiary));
    edtCena->setText(ui::polishNumber(p.cena, 2));
    if (DMM && DMM->iCzySeria == 1) {
        eSeria->setText(sSeriaZPola(p.sSeria).trimmed());
        eData_waznosci->setText(sDataWaznosciZPola(p.sSeria).trimmed());
    }
    vPrzelicz();
    edtIlosc->setFocus();
}

// Lets the person choose the item from a list with computed stock. The editor is disabled while
// that window is open; the guarded pointer covers an editor that is gone before the answer comes,
// and an id of 0 leaves the item as it was.
void TfrmDokumentyPozycje::vWybierzZeStanem()
{
    auto *okno = new TfrmIndeksyZeStanem(this, cmbIndeks->currentData().toInt(), true);
    okno->poZamknieciu = [ten = QPointer<TfrmDokumentyPozycje>(this)](int iIdIndeksu) {
        if (ten && iIdIndeksu > 0)
            ten->vUstawIndeks(iIdIndeksu);
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokumentyPozycje::vWybierzPartie()
{
    // Ctrl+N works for receipts too, where there is no layer to choose, and without an item there
    // would be nothing to list.
    if (!bRozchod || cmbIndeks->currentData().toInt() <= 0)
        return;
    auto *okno = new TfrmStanIndeksu(this, true, cmbIndeks->currentData().toInt(), m_dok.iMagazyn, m_dok.iOkres);
    okno->poZamknieciu = [ten = QPointer<TfrmDokumentyPozycje>(this)](bool bWybrany) {
        // The callback only says whether a layer was chosen; its details are read from the data
        // module's fields, so they are copied into partia at once.
        if (ten && bWybrany && DMM) {
            Partia p;
            p.iIdMiary = DMM->iIdMiaryPartii;
            p.sSeria = DMM->sSeriaPartii;
            // A price that cannot be read becomes 0, and sBledy refuses to save a price that is
            // not above 0.
            p.cena = sys::Decimal::parse(DMM->sCenaPartii).value_or(sys::Decimal());
            p.tData = DMM->tDataPrzyjeciaPartii;
            ten->vUstawPartie(p);
        }
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Tells whether a price rounded to two decimals fails to give the typed value back. It concerns
// only receipts with the price derived from the value; in the other mode the value is itself the
// product.
bool TfrmDokumentyPozycje::bNiezgodnosc() const
{
    if (bRozchod || !spbLicz->isChecked())
        return false;
    const auto ilosc = liczba(edtIlosc, 3), cena = liczba(edtCena, 2), wartosc = liczba(edtWartosc, 2);
    if (!ilosc || !cena || !wartosc)
        return false;
    // For example, a quantity of 3 with the value 10,00 and the price 3,33 gives 9,99, which is a
    // mismatch. A product too large for its column comes back empty and so also differs from the
    // value.
    return magazyn::wartoscWZakresie(*ilosc, *cena) != wartosc->rounded(2);
}

// Brings the derived fields in line with the typed ones after a change of quantity, unit, price,
// value, item or layer. It writes only the field that is locked in the current mode, so what the
// person typed there is not overwritten.
void TfrmDokumentyPozycje::vPrzelicz()
{
    if (!m_bDodatnie)
        return;
    const bool bCenaZWartosci = !bRozchod && spbLicz->isChecked();
    spbLicz->setText(bCenaZWartosci ? QStringLiteral("Cena liczona z Wartości") : QStringLiteral("Wartość liczona z Ceny"));
    // Exactly one of the two fields can be typed in. The other is computed: a quantity of 2,500 at
    // the price 4,00 gives the value 10,00, while with the box ticked the value is typed and the
    // price follows.
    edtCena->setEnabled(!bCenaZWartosci);
    edtWartosc->setEnabled(bCenaZWartosci);
    const auto ilosc = liczba(edtIlosc, 3);
    if (bCenaZWartosci) {
        const auto wartosc = liczba(edtWartosc, 2);
        // Without a quantity above zero there is nothing to divide by, so the price shown stays as
        // it is.
        if (ilosc && wartosc && *ilosc > sys::Decimal())
            edtCena->setText(polska(pozycja().sCena, 2));
    } else {
        // A chosen layer supplies the price by itself, so the price field has to hold a number
        // only when there is no layer.
        if (ilosc && (liczba(edtCena, 2) || partia.iIdMiary > 0))
            edtWartosc->setText(polska(pozycja().sWartosc, 2));
    }
    const TDMM::Pozycja p = pozycja();
    // Shown only when the entry unit differs from the layer's, so the person sees how much leaves
    // the layer in its own unit.
    pnlMiary->setText(bRozchod && partia.iIdMiary > 0 && p.iIdMiary != p.iIdMiaryWprowadz
                          ? QStringLiteral("Ilość w jedn.przychodu: ") + sys::formatDecimal(sys::Decimal::parse(p.sIlosc).value_or(sys::Decimal()), 3)
                          : QString());
    // An issue shows the receipt date of its layer. A receipt shows the document's receipt date
    // or, when there is none, the document's own date; pozycja() writes the date by the same rule.
    const QDateTime tPrz = bRozchod ? partia.tData : (m_dok.tDataPrzyjecia.isValid() ? m_dok.tDataPrzyjecia : m_dok.tData);
    pnlZDnia->setText(tPrz.isValid() ? sys::dateToStr(tPrz.date()) : QString());
    pnlOstrzega->setVisible(bNiezgodnosc());
}

// Builds the row from the fields without changing any of them. The display and the save both use
// it, so what is stored is computed the same way as what was shown. Unreadable numbers count as 0
// here, and refusing them is left to sBledy.
TDMM::Pozycja TfrmDokumentyPozycje::pozycja() const
{
    TDMM::Pozycja p;
    p.iIdDokumentu = iIdDokumentu;
    p.iIdIndeksu = cmbIndeks->currentData().toInt();
    p.iIdMiaryWprowadz = cmbMiaryWprowadz->currentData().toInt();
    const sys::Decimal ilosc = liczba(edtIlosc, 3).value_or(sys::Decimal()).rounded(3);
    const sys::Decimal cena = liczba(edtCena, 2).value_or(sys::Decimal()).rounded(2);
    p.sIloscWprowadz = ilosc.toString();
    // isVisible() is true only when the window itself is shown, so the constructor's first
    // computation gets no account; it needs only the amounts and units. A hidden panel means that
    // no account is written.
    p.idKontaJV = pnlKonta->isVisible() && cmbKP->currentIndex() >= 0 ? cmbKP->currentData() : QVariant();
    if (bRozchod) {
        // Before a layer is chosen the quantity is counted in the entry unit. bAutomat works in
        // that state and uses only the entered quantity and unit.
        p.iIdMiary = partia.iIdMiary > 0 ? partia.iIdMiary : p.iIdMiaryWprowadz;
        sys::Decimal pA(1, 0), pB(1, 0);
        if (dmMain && p.iIdMiary != p.iIdMiaryWprowadz) {
            // Both factors come from one row, and only if the two units share a parent; otherwise
            // the query returns nothing.
            auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT a.PRZELICZNIK, b.PRZELICZNIK FROM KL_JEDNOSTKI a, KL_JEDNOSTKI b "
                                                       "WHERE a.ID = ? AND b.ID = ? AND a.ID_JM_NADRZ = b.ID_JM_NADRZ"),
                                        {p.iIdMiaryWprowadz, p.iIdMiary}, false);
            if (q && !q->eof()) {
                pA = q->field(0).asDecimal();
                pB = q->field(1).asDecimal();
            } else {
                // Units of different groups have no conversion. A zero factor makes the stock
                // quantity 0 instead of carrying the typed number over as if the units were the
                // same.
                pA = sys::Decimal();
            }
        }
        const sys::Decimal iloscBazy = pA.isZero() ? sys::Decimal(0, 3) : magazyn::przeliczIlosc(ilosc, pA, pB);
        // The factor from the entry unit to the layer's unit, with four decimals: factors 12 and 1
        // give 12.0000, factors 1 and 3 give 0.3333. The quantity is converted from the two
        // factors themselves, not from this rounded text.
        p.sPrzelicznik = pB.isZero() ? QStringLiteral("0") : QString::number(pA.toDouble() / pB.toDouble(), 'f', 4);
        p.sIlosc = iloscBazy.toString();
        // With a layer chosen its own price is used, not the text in the field, so an issue goes
        // out at the price of the layer it is taken from.
        p.sCena = partia.iIdMiary > 0 ? partia.cena.rounded(2).toString() : cena.toString();
        const auto wartosc = magazyn::wartoscWZakresie(iloscBazy, partia.iIdMiary > 0 ? partia.cena : cena);
        // An empty text marks a value too large for its column; sBledy recognises it and reports
        // the limit.
        p.sWartosc = wartosc ? wartosc->toString() : QString();
        p.seria = partia.sSeria.isEmpty() ? QVariant() : QVariant(partia.sSeria);
        p.tDataPrz = partia.tData.isValid() ? QVariant(partia.tData) : QVariant();
        p.tDataRoz = m_dok.tData.isValid() ? QVariant(m_dok.tData) : QVariant();
        p.iLiczCene = 0;
    } else {
        // A receipt opens stock in the unit it is entered in, so the two units and the two
        // quantities are the same.
        p.iIdMiary = p.iIdMiaryWprowadz;
        p.sIlosc = p.sIloscWprowadz;
        p.iLiczCene = spbLicz->isChecked() ? 1 : 0;
        // Nothing where quantity × price, or the price a value gives, is more than its column keeps.
        const std::optional<sys::Decimal> wartosc = p.iLiczCene == 1 ? liczba(edtWartosc, 2).value_or(sys::Decimal()).rounded(2)
                                                                     : magazyn::wartoscWZakresie(ilosc, cena);
        std::optional<sys::Decimal> cenaPozycji = cena;
        if (p.iLiczCene == 1) {
            // Emptied first, so that an overflow while dividing leaves no price. The empty text
            // then fails the check for a price above 0, instead of the exception reaching the
            // window.
            cenaPozycji.reset();
            try {
                if (wartosc)
                    cenaPozycji = magazyn::cenaZWartosci(*wartosc, ilosc);
            } catch (const std::overflow_error &) {
            }
        }
        // A price can be computed correctly and still have more digits than its column holds; it
        // is left empty as well.
        p.sCena = cenaPozycji && magazyn::bMiesciSie(*cenaPozycji, magazyn::kCyfryCeny) ? cenaPozycji->toString() : QString();
        p.sWartosc = wartosc ? wartosc->toString() : QString();
        // displayText() keeps the mask's blanks, which text() would drop. A partly typed or empty
        // date therefore keeps each character in its place in the packed series.
        if (DMM && DMM->iCzySeria == 1)
            p.seria = sSpakujSerie(eSeria->text(), eData_waznosci->displayText());
        const QDateTime tPrz = m_dok.tDataPrzyjecia.isValid() ? m_dok.tDataPrzyjecia : m_dok.tData;
        p.tDataPrz = tPrz.isValid() ? QVariant(tPrz) : QVariant();
    }
    return p;
}

// Gathers all the faults at once, so the person can correct them in one go; an empty text means
// the position may be saved. It judges the row from pozycja(), but looks at the raw fields where
// empty and zero must be told apart.
QString TfrmDokumentyPozycje::sBledy()
{
    QStringList l;
    const TDMM::Pozycja p = pozycja();
    if (p.iIdIndeksu <= 0)
        l << QStringLiteral(".Brak indeksu!\n");
    // The price of a chosen layer counts as given, whatever the field holds.
    const auto cena = bRozchod && partia.iIdMiary > 0 ? std::optional<sys::Decimal>(partia.cena) : liczba(edtCena, 2);
    const bool bCenaZWartosci = !bRozchod && spbLicz->isChecked();
    // An empty price is reported only where it is to be typed. In both modes the resulting price
    // must be above 0, which also catches a derived price that came out empty.
    if (!cena && !bCenaZWartosci)
        l << QStringLiteral(".Pole Cena nie może być puste !\n");
    else if (!(sys::Decimal::parse(p.sCena).value_or(sys::Decimal()) > sys::Decimal()))
        l << QStringLiteral(".Pole Cena nie jest poprawne !\n");
    // Reported only when quantity and price are both present, so an empty value is not blamed on
    // size when a number is simply missing.
    if (p.sWartosc.isEmpty() && liczba(edtIlosc, 3) && cena)
        l << QStringLiteral(".Wartość pozycji (ilość x cena) przekracza ") + ui::largestNumberText(magazyn::kCyfryKwoty, 2) +
                 QStringLiteral(" !\n");
    // With both fields empty there is one message about the pair. A value without a quantity
    // passes this test but fails the next one, so a quantity above 0 is needed in either case.
    if (edtIlosc->text().trimmed().isEmpty() && edtWartosc->text().trimmed().isEmpty())
        l << QStringLiteral(".Pole Ilość lub Wartość musi wystąpić !\n");
    else if (!(liczba(edtIlosc, 3).value_or(sys::Decimal()) > sys::Decimal()))
        // A quantity that is no number, or none, would be written as nothing at all.
        l << QStringLiteral(".Pole Ilość nie jest poprawne !\n");
    // A unit is converted through its group, so one with another parent than the item's cannot
    // measure this item.
    if (p.iIdMiaryWprowadz <= 0)
        l << QStringLiteral(".Brak J.miary !\n");
    else if (iJMNadrzedna(p.iIdMiaryWprowadz) != iGrupaJMIndeksu)
        l << QStringLiteral(".Jednostaka Miary nie odpowiada jednostce Asortymentu !\n");
    if (pnlKonta->isVisible() && (p.idKontaJV.isNull() || !p.idKontaJV.isValid()))
        l << QStringLiteral(".Brak Konta JV!\n");
    if (l.isEmpty())
        return {};
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // Each message begins with its own full stop, so putting the number in front gives "1.Brak
    // indeksu!".
    for (int i = 0; i < l.size(); ++i)
        s += QString::number(i + 1) + l[i];
    return s;
}

// Writes one row, or the two parts of a split receipt, in a single call to the data module. An
// empty answer means success; otherwise the message is shown and the window keeps its state as
// unsaved.
bool TfrmDokumentyPozycje::bZapiszPozycje(const std::vector<TDMM::Pozycja> &pozycje)
{
    if (!DMM)
        return false;
    std::vector<TDMM::Zmiana> zmiany;
    // Only the first row can be the one being changed, and it carries its id and its earlier
    // state; the others go with id 0 as new. The entries point into pozycje, which has to stay
    // unchanged until the call returns.
    for (std::size_t i = 0; i < pozycje.size(); ++i)
        zmiany.push_back({i == 0 && bEdycja ? iIdPozycji : 0, &pozycje[i], i == 0 && bEdycja ? m_przed : QVariantList()});
    std::vector<int> nowe;
    const QString s = DMM->sZapiszPozycje(zmiany, &nowe);
    if (!s.isEmpty()) {
        if (s == TDMM::sStanUjemny())
            ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Information);
        else
            ui::showMessage(this, s);
        return false;
    }
    // Moved only after success, so after a refusal closing still asks about the changes.
    m_sZapisany = sStanPol();
    // After a split this is the id of the second part, the last one added.
    if (!nowe.empty())
        iIdPozycji = nowe.back();
    // The stored row has just changed, so the state to be sent with the next save has to be read
    // again.
    if (bEdycja)
        m_przed = DMM->stanPozycji(iIdPozycji);
    return true;
}

// Checks first, then the layer of an issue, then the mismatch of price and value, and only then
// writes. canClose uses the result too, so false keeps the window open.
bool TfrmDokumentyPozycje::bZapisz()
{
    const QString sBledy = this->sBledy();
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy, ui::MessageBox::Icon::Warning);
        return false;
    }
    // sBledy lets through an issue with a typed price, but without a layer there is no receipt to
    // take the goods from.
    if (bRozchod && partia.iIdMiary <= 0) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Wybierz partię (Ctrl+N) lub wydaj automatem (Ctrl+A)."),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    TDMM::Pozycja p = pozycja();
    if (bNiezgodnosc()) {
        // A changed row cannot be split in two here, so a mismatch has to be corrected by the
        // person first.
        if (bEdycja) {
            ui::MessageBox::show(this, QString(), QStringLiteral("NIEZGODNOŚĆ - SPRAWDŹ  Cena * Ilość nie jest równa WARTOŚCI  ?"),
                                 ui::MessageBox::Icon::Error);
            return false;
        }
        if (ui::MessageBox::show(this, QString(),
                                 QStringLiteral("Cena * Ilość nie jest równa WARTOŚCI\n\nCzy utworzyć 2 pozycje z inną ceną ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            == ui::MessageBox::Button::Yes) {
            // A mismatch arises only for a receipt priced from its value, where both texts were
            // made from numbers, so reading them back here cannot fail. As an illustration, 3
            // pieces worth 10,00 can be held as 2 at 3,33 and 1 at 3,34.
            const magazyn::Podzial d = magazyn::podzialNaDwieCeny(*sys::Decimal::parse(p.sIlosc), *sys::Decimal::parse(p.sWartosc));
            if (d.bPotrzebny) {
                // Both parts keep the receipt date of the first: they are one receipt.
                TDMM::Pozycja p1 = p, p2 = p;
                // The first part is marked as valued from its price and the second as priced from
                // its value. In both the entered and the stock quantity are set together, since
                // they are equal on a receipt.
                p1.iLiczCene = 0;
                p1.sIloscWprowadz = p1.sIlosc = d.ilosc1.toString();
                p1.sCena = d.cena1.toString();
                p1.sWartosc = d.wartosc1.toString();
                p2.iLiczCene = 1;
                p2.sIloscWprowadz = p2.sIlosc = d.ilosc2.toString();
                p2.sCena = d.cena2.toString();
                p2.sWartosc = d.wartosc2.toString();
                return bZapiszPozycje({p1, p2});
            }
        }
    }
    // Also reached when the split was declined or not needed; the single row then keeps the typed
    // value beside the rounded price.
    return bZapiszPozycje({p});
}

// Issues a quantity without a layer being chosen here: the data module gets the item, the entered
// quantity, its unit and the account. It makes its own checks instead of calling sBledy, which
// would demand a price that is not known yet.
bool TfrmDokumentyPozycje::bAutomat()
{
    if (!DMM)
        return false;
    // The stock may have changed since it was last shown, so the flag for negative rows is worked
    // out anew before anything is issued.
    vPokazStan();
    if (bUjemnaPartia) {
        ui::showMessage(this, QStringLiteral("Uwaga !\nWystępuje pozycja z ujemną ilością w rozbiciu na Daty Przychodu.\n"
                                             "Sprawdź i popraw w rozchodzie Datę Przyjęcia"));
        return false;
    }
    const TDMM::Pozycja p = pozycja();
    if (pnlKonta->isVisible() && (p.idKontaJV.isNull() || !p.idKontaJV.isValid())) {
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "), QStringLiteral("Wprowadź Konto kosztów !"), ui::MessageBox::Icon::Warning);
        return false;
    }
    if (!(liczba(edtIlosc, 3).value_or(sys::Decimal()) > sys::Decimal())) {
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "), QStringLiteral("Wprowadź ilość !"), ui::MessageBox::Icon::Warning);
        return false;
    }
    if (p.iIdIndeksu <= 0 || p.iIdMiaryWprowadz <= 0) {
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "), QStringLiteral("Wybierz asortyment i jednostkę miary !"),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    // Two separate answers: the returned text is a refusal and nothing more is done, while sBrak
    // only tells of a shortage and the issue still counts as made.
    QString sBrak;
    const QString s = DMM->sWydajFifo(iIdDokumentu, p.iIdIndeksu, p.sIloscWprowadz, p.iIdMiaryWprowadz, p.idKontaJV, &sBrak);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "), s, ui::MessageBox::Icon::Warning);
        return false;
    }
    // The quantity now stands in the document, so the window may close without asking whether to
    // save it.
    m_sZapisany = sStanPol();
    // Less than asked was there: what there was is issued, and the person is told how much.
    if (!sBrak.isEmpty())
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "), sBrak, ui::MessageBox::Icon::Warning);
    return true;
}

// Joins the fields into one text, with a control character between them so that neighbours cannot
// run together: "1" and "23" differ from "12" and "3". The layer is included because another one
// may have the same price and unit but a different receipt date.
QString TfrmDokumentyPozycje::sStanPol() const
{
    return QStringList{cmbIndeks->currentData().toString(), edtIlosc->text(), cmbMiaryWprowadz->currentData().toString(),
                       edtCena->text(), edtWartosc->text(), spbLicz->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                       eSeria->text(), eData_waznosci->text(), cmbKP->currentData().toString(), QString::number(partia.iIdMiary),
                       partia.sSeria, partia.cena.toString(), partia.tData.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}

bool TfrmDokumentyPozycje::bZmieniona() const
{
    return sStanPol() != m_sZapisany;
}

// Opens the picker for items, units or cost accounts, after a check of the person's right to that
// window. The choice comes back through Tag and is handled by vWybranoZeSlownika.
void TfrmDokumentyPozycje::vSlownik(Slownik rodzaj)
{
    if (!DMM)
        return;
    const QString sKlasa = rodzaj == Slownik::Indeksy     ? QStringLiteral("TfrmIndeksy")
                           : rodzaj == Slownik::Jednostki ? QStringLiteral("TfrmJednostkiMiary")
                                                          : QStringLiteral("TfrmKontaJV");
    if (!DMM->bPrawo(this, sKlasa, 0))
        return;
    // Cleared first, so a picker closed without a choice leaves 0 and not the id from an earlier
    // one.
    Tag = 0;
    TfrmSlownikXQ *okno = nullptr;
    if (rodzaj == Slownik::Indeksy) {
        okno = new TfrmIndeksy(this, true);
    } else if (rodzaj == Slownik::Jednostki) {
        const magazyn::OpisSlownika grupy = magazyn::opisGrupJednostek();
        okno = new TfrmSlownikXQ(this, true, magazyn::opisJednostek(), &grupy);
    } else {
        const magazyn::OpisSlownika kody = magazyn::opisKodowDlaKont();
        okno = new TfrmSlownikXQ(this, true, magazyn::opisKontJV(), &kody);
    }
    // The picker writes its choice into Tag as it closes.
    connect(okno, &QObject::destroyed, this, [ten = QPointer<TfrmDokumentyPozycje>(this), rodzaj] {
        // By this time the picker is being destroyed, so only Tag in this window is read, not the
        // picker itself.
        if (ten)
            ten->vWybranoZeSlownika(rodzaj);
    });
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // The item being entered stands chosen in the item list.
    if (rodzaj == Slownik::Indeksy && cmbIndeks->currentData().toInt() > 0 && okno->queDane->active())
        okno->queDane->locate(QStringLiteral("ID"), cmbIndeks->currentData().toInt());
}

void TfrmDokumentyPozycje::vWybranoZeSlownika(Slownik rodzaj)
{
    // Read and cleared at once, so that one choice is used one time.
    const int iId = Tag;
    Tag = 0;
    if (iId <= 0)
        return;
    if (rodzaj == Slownik::Indeksy) {
        // An item added in the picker (or assigned to the warehouse there) is read in first.
        if (cmbIndeks->findData(iId) < 0)
            vWczytajIndeksy();
        // Still missing after the list was read again, so the item is not available to this
        // warehouse and the present one stays.
        if (cmbIndeks->findData(iId) < 0) {
            ui::showMessage(this, QStringLiteral("Brak takiego asortymentu w kartotece!!!!\nlub asortyment nie przypisany do tego magazynu"));
            return;
        }
        vUstawIndeks(iId);
        // Moves to the field to be filled next: the quantity when the price is derived, otherwise
        // the price. An issue has its price from the layer, so the focus is left alone.
        if (!bRozchod)
            (spbLicz->isChecked() ? edtIlosc : edtCena)->setFocus();
    } else if (rodzaj == Slownik::Jednostki) {
        if (cmbMiaryWprowadz->findData(iId) < 0) {
            // A unit added in the picker is read in; the one chosen before stays.
            const QVariant dawna = cmbMiaryWprowadz->currentData();
            vWczytajJednostki();
            cmbMiaryWprowadz->setCurrentIndex(cmbMiaryWprowadz->findData(dawna));
        }
        const int i = cmbMiaryWprowadz->findData(iId);
        if (i < 0) {
            // A unit of another group than the item's cannot measure it.
            auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE ID = ?"), {iId}, false);
            // The query serves only to choose the message: the unit exists but belongs to another
            // group, or it does not exist at all.
            ui::showMessage(this, q && !q->eof() ? QStringLiteral("J.miary nie tego samego typu co jednostka asortymentu")
                                                 : QStringLiteral("Brak takiej JM w JMiary"));
            return;
        }
        cmbMiaryWprowadz->setCurrentIndex(i);
        cmbMiaryWprowadz->setFocus();
    } else {
        // An account assigned in the picker may be newer than the list, so the list is read again
        // once before the account is refused. A refusal keeps the one chosen before.
        if (cmbKP->findData(iId) < 0)
            vWczytajKontaKosztow();
        const int i = cmbKP->findData(iId);
        if (i < 0)
            ui::showMessage(this, QStringLiteral("Takie konto nie przypisane dla tego typu dokumentu"));
        else
            cmbKP->setCurrentIndex(i);
        cmbKP->setFocus();
    }
}

// Asks only when something differs from the snapshot. "No" closes and drops the changes; "Yes"
// closes only if the save succeeds, so a refused row is not lost.
bool TfrmDokumentyPozycje::canClose()
{
    if (m_bPorzuc || !DMM || !bZmieniona())
        return true;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w pozycji dokumentu ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return true;
    return bZapisz();
}

void TfrmDokumentyPozycje::closing()
{
    // The header is made usable again before the callback runs, so the callback finds it taking
    // input.
    if (m_glowka)
        m_glowka->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
