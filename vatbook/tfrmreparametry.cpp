/*
 * Shows one record of settings and lets it be changed after an explicit unlock. The constructor
 * builds the controls, fills them through vWczytaj() and leaves them disabled until vModyfikuj()
 * enables them. User edits set m_bZmieniony, which decides whether the save button writes through
 * bZapisz() and whether canClose() asks before closing. The save and cancel buttons set m_bZamknij
 * so that canClose() lets them through unasked. An owner handed over with bWlasciciel stays
 * disabled from the end of construction until closing().
 */
#include "tfrmreparametry.h"
#include "listyvat.h"
#include "slownikidane.h"
#include "slownikvat.h"
#include "tdm.h"

#include "corelib/cdane.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The constructor does not set this pointer; the destructor resets it when it still points to the
// window being destroyed.
TfrmREParametry *frmREParametry = nullptr;

namespace {

// One string serves both as the name given to the base class and as the key of the right check in
// vModyfikuj(), so changing it affects both.
const QString kKlasa = QStringLiteral("TfrmREParametry");

// Column names read by index in vWczytaj(), in step with the check boxes listed there: index 2,
// CZY_REJESTR_KASOWY, fills chbCzyRejestrKasowy. Reordering one list without the other would load
// flags into the wrong boxes. bZapisz() does not use this array and names the columns itself.
const char *const kFlagi[] = {"CZY_PZ_Z_XQ", "CZY_ODSWIEZAC", "CZY_REJESTR_KASOWY", "CZY_NR_WLASNY_FZ", "CZY_NR_WLASNY_FS",
                              "CZY_DRUK_VAT_ZW"};

// A stored percentage as typed: no trailing zeros, a comma.
QString procent(const QVariant &v)
{
    // Null becomes an empty field, which the other procent() turns back into null when saving.
    if (v.isNull())
        return {};
    QString t = v.value<sys::Decimal>().toString(QLatin1Char(','));
    // Zeros are cut only behind a comma, so 100 keeps its own. 12,5000 becomes 12,5, while 8,0000
    // first becomes "8," and then loses the comma as well.
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

// A typed percentage: empty is none; otherwise 0 to 100 with at most the column's four
// decimals, never rounded on the way in.
std::optional<QVariant> procent(const QLineEdit *e)
{
    // Two levels of "nothing" are returned: an empty optional means the text is refused, while an
    // optional holding a null QVariant means the field was left blank and null is to be stored.
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return QVariant();
    // The parser is given a dot, so a comma and a dot are both accepted as the decimal separator.
    // The replacement is done on a copy because t is const.
    const std::optional<sys::Decimal> d = sys::Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
    // Both limits are allowed: 0 and 100 pass, 100,0001 does not. 1,23456 is refused for its five
    // decimals instead of being shortened.
    if (!d || d->scale() > 4 || *d < sys::Decimal(0, 0) || *d > sys::Decimal(100, 0))
        return std::nullopt;
    // With at most four decimals left by the check above, rescaling only adds zeros: 23,5 is
    // stored as 23.5000.
    return QVariant::fromValue(d->rescaled(4));
}

} // namespace

// The base class gets no owner. The owner is remembered only when bWlasciciel is true; otherwise
// m_wlasciciel stays null and the owner is neither disabled here nor enabled in closing().
TfrmREParametry::TfrmREParametry(QWidget *owner, bool bWlasciciel)
    : ui::MdiChild(kKlasa, nullptr), m_wlasciciel(bWlasciciel ? owner : nullptr)
{
    setCaption(QStringLiteral("Parametry"));
    resize(540, 560);
    ui::installWindowKeys(this, {});
    auto *uklad = new QVBoxLayout(this);
    auto *naglowek = new QLabel(QStringLiteral("U s t a w i e n i a :"), this);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);
    uklad->addWidget(naglowek);

    auto *pola = new QFormLayout;
    cmbJakaTresc = ui::named(new QComboBox(this), QStringLiteral("cmbJakaTresc"));
    // The first character of each caption is the item's data, "1" to "4". That is the value
    // matched against JAKA_TRESC when loading and written back when saving, so a caption must keep
    // its leading digit.
    for (const QString &s : {QStringLiteral("1 -Treść automatem R.W......."), QStringLiteral("2 -Bez treści "),
                             QStringLiteral("3- Wybór ze słownika treści"), QStringLiteral("4-Treść z faktury")})
        cmbJakaTresc->addItem(s, s.left(1));
    pola->addRow(QStringLiteral("Treść operacji podczas dekretacji:"), cmbJakaTresc);
    auto flaga = [this](const char *nazwa, const QString &tekst) {
        return ui::named(new QCheckBox(tekst, this), QString::fromLatin1(nazwa));
    };
    chbCzyPzZXq = flaga("chbCzyPzZXq", QStringLiteral("Czy dokumenty PZ z systemu:  XQ ?"));
    chbCzyOdswiezac = flaga("chbCzyOdswiezac", QStringLiteral("Czy odświeżać ekran faktur po każdym zapisie ?"));
    chbCzyRejestrKasowy = flaga("chbCzyRejestrKasowy", QStringLiteral("Czy uwzględnić Rejestr Kasowy ?"));
    chbCzyNrWlasnyFZ = flaga("chbCzyNrWlasnyFZ", QStringLiteral("Czy uwzględnić drugi nr faktury w Zakupie"));
    chbCzyNrWlasnyFS = flaga("chbCzyNrWlasnyFS", QStringLiteral("Czy uwzględnić drugi nr faktury w Sprzedaży"));
    chbCzyDrukVatZw = flaga("chbCzyDrukVatZw", QStringLiteral("Drukować VAT(nieodliczany) w Rej. Zakupu ?"));
    cmbKodKasowy = ui::named(new QComboBox(this), QStringLiteral("cmbKodKasowy"));
    cmbKodOdchylen = ui::named(new QComboBox(this), QStringLiteral("cmbKodOdchylen"));
    cmbCechaTowarow = ui::named(new QComboBox(this), QStringLiteral("cmbCechaTowarow"));
    edtStawkaPodatku = ui::named(new QLineEdit(this), QStringLiteral("edtStawkaPodatku"));
    edtProcentRozliczany = ui::named(new QLineEdit(this), QStringLiteral("edtProcentRozliczany"));
    edtKontoOdchylenPZ = ui::named(new QLineEdit(this), QStringLiteral("edtKontoOdchylenPZ"));
    edtKontoOdchylenFakt = ui::named(new QLineEdit(this), QStringLiteral("edtKontoOdchylenFakt"));
    for (QLineEdit *e : {edtStawkaPodatku, edtProcentRozliczany})
        e->setMaxLength(12);
    for (QLineEdit *e : {edtKontoOdchylenPZ, edtKontoOdchylenFakt})
        e->setMaxLength(60);
    // Puts the edit into a small row widget with an optional label before it and a percent sign
    // after it. The layout makes that row the edit's parent, but the edit is still enabled and
    // disabled on its own through kontrolki().
    auto zProcentem = [this](QLineEdit *e, const QString &przed) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        if (!przed.isEmpty())
            l->addWidget(new QLabel(przed, w));
        e->setFixedWidth(90);
        l->addWidget(e);
        l->addWidget(new QLabel(QStringLiteral("%"), w));
        l->addStretch();
        return w;
    };
    pola->addRow(QString(), chbCzyPzZXq);
    pola->addRow(QString(), chbCzyOdswiezac);
    pola->addRow(QString(), chbCzyRejestrKasowy);
    pola->addRow(QStringLiteral("Symbol rejestru:"), cmbKodKasowy);
    pola->addRow(QString(), chbCzyNrWlasnyFZ);
    pola->addRow(QString(), chbCzyNrWlasnyFS);
    pola->addRow(QString(), chbCzyDrukVatZw);
    pola->addRow(QStringLiteral("Stawka podatku :  "), zProcentem(edtStawkaPodatku, QStringLiteral("CIT-2")));
    pola->addRow(QStringLiteral("Rozliczenie VAT procent : "), zProcentem(edtProcentRozliczany, QString()));
    uklad->addLayout(pola);
    auto *odchylenia = new QGroupBox(QStringLiteral("Odchylenia faktur i PZ"), this);
    auto *pola2 = new QFormLayout(odchylenia);
    pola2->addRow(QStringLiteral("Symbol dokumentu -> dla ODCHYLEŃ   (  faktury - PZ)"), cmbKodOdchylen);
    pola2->addRow(QStringLiteral("Konto odchyleń PZ"), edtKontoOdchylenPZ);
    pola2->addRow(QStringLiteral("Konto odchyleń zakupu"), edtKontoOdchylenFakt);
    pola2->addRow(QStringLiteral("Cecha określajaca TOWARY na fakturze"), cmbCechaTowarow);
    uklad->addWidget(odchylenia);
    uklad->addStretch();
    auto *przyciski = new QHBoxLayout;
    btnModyfikuj = ui::named(new QPushButton(QStringLiteral("Zmiana ustawień"), this), QStringLiteral("btnModyfikuj"));
    btnModyfikuj->setMinimumWidth(btnModyfikuj->fontMetrics().horizontalAdvance(btnModyfikuj->text()) + 30);
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnZapisz->setToolTip(QStringLiteral("Zapisz zmiany i zamknij okno"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setToolTip(QStringLiteral("Anuluj zmiany i zamknij okno"));
    btnPomoc = ui::named(new QPushButton(QStringLiteral("Pomoc"), this), QStringLiteral("btnPomoc"));
    // Save and cancel wear their faces; the change picture stands beside its caption.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnZapisz, "D_ZAPISZ"}});
    // The window can be built without the main data module; the button then simply has no picture.
    if (dmMain)
        ui::setListIcons(dmMain->PobierzPrzyciski(), {{btnModyfikuj, 3}});
    przyciski->addWidget(btnModyfikuj);
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    przyciski->addWidget(btnPomoc);
    uklad->addLayout(przyciski);
    // Tab and Enter take the settings in the order they are shown, not the order they were made
    // in: from "Zmiana ustawień" into the settings and from the last one on to "Zapisz".
    QWidget *kolejnosc[] = {btnModyfikuj,     cmbJakaTresc,         chbCzyPzZXq,     chbCzyOdswiezac,      chbCzyRejestrKasowy,
                            cmbKodKasowy,     chbCzyNrWlasnyFZ,     chbCzyNrWlasnyFS, chbCzyDrukVatZw,     edtStawkaPodatku,
                            edtProcentRozliczany, cmbKodOdchylen,   edtKontoOdchylenPZ, edtKontoOdchylenFakt, cmbCechaTowarow,
                            btnZapisz,        btnAnuluj,            btnPomoc};
    // Starts at 1 because each step links a widget to the one before it: 18 widgets make 17 links.
    // The links must be made in sequence, since each call continues the chain of the previous one.
    for (std::size_t i = 1; i < std::size(kolejnosc); ++i)
        QWidget::setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmREParametry::vModyfikuj);
    // Without edits the button only closes. With edits the window closes only if bZapisz()
    // succeeds; after a refused value or a failed write m_bZamknij stays unset and the window
    // remains open with its contents.
    connect(btnZapisz, &QPushButton::clicked, this, [this] {
        if (!m_bZmieniony || bZapisz()) {
            m_bZamknij = true;
            close();
        }
    });
    // m_bZmieniony may still be true here; m_bZamknij overrides it in canClose(), so the edits are
    // dropped without a question.
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        m_bZamknij = true;
        close();
    });
    connect(btnPomoc, &QPushButton::clicked, ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html")), &QAction::trigger);

    vWczytaj();
    // The settings start read-only. The buttons are not in kontrolki(), so saving, cancelling and
    // help work even while the fields are locked.
    for (QWidget *w : kontrolki())
        w->setEnabled(false);
    // The signals connected below come from user actions and not from setText(), setChecked() or
    // setCurrentIndex(), so loading does not count as a change. The flag means touched, not
    // different: picking the same combo item again or clicking a box twice also sets it.
    auto zmiana = [this] { m_bZmieniony = true; };
    for (QComboBox *c : {cmbJakaTresc, cmbKodKasowy, cmbKodOdchylen, cmbCechaTowarow})
        connect(c, &QComboBox::activated, this, zmiana);
    for (QCheckBox *c : {chbCzyPzZXq, chbCzyOdswiezac, chbCzyRejestrKasowy, chbCzyNrWlasnyFZ, chbCzyNrWlasnyFS, chbCzyDrukVatZw})
        connect(c, &QCheckBox::clicked, this, zmiana);
    for (QLineEdit *e : {edtStawkaPodatku, edtProcentRozliczany, edtKontoOdchylenPZ, edtKontoOdchylenFakt})
        connect(e, &QLineEdit::textEdited, this, zmiana);
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(false);
}

TfrmREParametry::~TfrmREParametry()
{
    // Compared first, so that destroying another instance does not clear a pointer to a window
    // still in use.
    if (frmREParametry == this)
        frmREParametry = nullptr;
}

// The 14 controls locked by the constructor and unlocked by vModyfikuj(). A new setting has to be
// added here, to the signal lists in the constructor, and to both vWczytaj() and bZapisz().
QList<QWidget *> TfrmREParametry::kontrolki() const
{
    return {cmbJakaTresc,     cmbKodKasowy,     cmbKodOdchylen,       cmbCechaTowarow,    chbCzyPzZXq,        chbCzyOdswiezac,
            chbCzyRejestrKasowy, chbCzyNrWlasnyFZ, chbCzyNrWlasnyFS,  chbCzyDrukVatZw,    edtStawkaPodatku,   edtProcentRozliczany,
            edtKontoOdchylenPZ, edtKontoOdchylenFakt};
}

// Called once from the constructor. An exception is reported in a message and goes no further, so
// the window still opens, with whatever had been filled in by then.
void TfrmREParametry::vWczytaj()
{
    try {
        // The lists are filled before the record is read, because findData() further down can only
        // find items already in the combo.
        slownikvat::wypelnij(cmbKodKasowy, listyvat::kodyDokumentow());
        slownikvat::wypelnij(cmbKodOdchylen, listyvat::kodyDokumentow());
        slownikvat::wypelnij(cmbCechaTowarow, listyvat::cechy());
        const QVariantMap p = slownikidane::parametry();
        // Without a record the controls keep their initial state and m_iId is left unchanged.
        if (!p.isEmpty()) {
            // A name missing from the map gives an invalid QVariant, which also counts as null, so
            // a missing column is treated like an empty one.
            auto pole = [&p](const char *n) { return p.value(QString::fromLatin1(n)); };
            auto tekst = [&pole](const char *n) { return pole(n).toString().trimmed(); };
            auto id = [&pole](const char *n) { return pole(n).isNull() ? -1 : pole(n).toInt(); };
            m_iId = pole("ID").toInt();
            cmbJakaTresc->setCurrentIndex(cmbJakaTresc->findData(tekst("JAKA_TRESC")));
            const QList<QCheckBox *> flagi{chbCzyPzZXq, chbCzyOdswiezac, chbCzyRejestrKasowy, chbCzyNrWlasnyFZ, chbCzyNrWlasnyFS,
                                           chbCzyDrukVatZw};
            // Only 1 ticks the box; null and other values leave it clear. As bZapisz() writes 0
            // for a clear box, a null flag becomes 0 with the next save.
            for (int i = 0; i < flagi.size(); ++i)
                flagi[i]->setChecked(!pole(kFlagi[i]).isNull() && pole(kFlagi[i]).toInt() == 1);
            // A null code is looked up as -1. When no item carries the stored value, findData()
            // returns -1 and the combo shows no selection.
            cmbKodKasowy->setCurrentIndex(cmbKodKasowy->findData(id("ID_KODU_DOK_KASOWEGO")));
            cmbKodOdchylen->setCurrentIndex(cmbKodOdchylen->findData(id("ID_KODU_DOK_ODCHYLEN")));
            cmbCechaTowarow->setCurrentIndex(pole("ID_CECHY_TOWAROW").isNull() ? -1 : cmbCechaTowarow->findData(id("ID_CECHY_TOWAROW")));
            edtStawkaPodatku->setText(procent(pole("STAWKA_PODATKU")));
            edtProcentRozliczany->setText(procent(pole("PROCENT_ROZLICZANY")));
            edtKontoOdchylenPZ->setText(tekst("KONTO_ODCHYLEN_PZ"));
            edtKontoOdchylenFakt->setText(tekst("KONTO_ODCHYLEN_FAKT"));
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
}

void TfrmREParametry::vModyfikuj()
{
    // When the check says no, the fields stay disabled, so nothing can be edited and m_bZmieniony
    // stays false.
    if (!slownikvat::bPrawo(this, kKlasa, 1))
        return;
    for (QWidget *w : kontrolki())
        w->setEnabled(true);
    cmbJakaTresc->setFocus();
}

// Returns true only after the write went through. On false m_bZmieniony stays set, so a later
// attempt to close asks again. Both percentages are parsed before anything is written, so a bad
// one leaves the stored record as it was.
bool TfrmREParametry::bZapisz()
{
    const std::optional<QVariant> stawka = procent(edtStawkaPodatku);
    const std::optional<QVariant> rozliczany = procent(edtProcentRozliczany);
    const QString sZakres = QStringLiteral(" musi być liczbą od 0 do 100, najwyżej z czterema miejscami po przecinku.");
    if (!stawka) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Stawka podatku CIT-2") + sZakres);
        edtStawkaPodatku->setFocus();
        return false;
    }
    if (!rozliczany) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Rozliczenie VAT procent") + sZakres);
        edtProcentRozliczany->setFocus();
        return false;
    }
    // A combo without a selection is stored as null; otherwise the data of the chosen item is
    // stored, not its caption.
    auto kod = [](const QComboBox *c) { return c->currentIndex() < 0 ? QVariant() : c->currentData(); };
    try {
        // The whole set goes out in one call under the ID read by vWczytaj(), not just the changed
        // fields. Dereferencing stawka and rozliczany is valid because the checks above have
        // returned when either is empty; each may still hold a null QVariant for a blank field.
        slownikidane::vZapiszParametry(
            m_iId, {{QStringLiteral("JAKA_TRESC"), cmbJakaTresc->currentIndex() < 0 ? QVariant() : cmbJakaTresc->currentData()},
                    {QStringLiteral("CZY_PZ_Z_XQ"), chbCzyPzZXq->isChecked() ? 1 : 0},
                    {QStringLiteral("CZY_ODSWIEZAC"), chbCzyOdswiezac->isChecked() ? 1 : 0},
                    {QStringLiteral("CZY_REJESTR_KASOWY"), chbCzyRejestrKasowy->isChecked() ? 1 : 0},
                    {QStringLiteral("CZY_NR_WLASNY_FZ"), chbCzyNrWlasnyFZ->isChecked() ? 1 : 0},
                    {QStringLiteral("CZY_NR_WLASNY_FS"), chbCzyNrWlasnyFS->isChecked() ? 1 : 0},
                    {QStringLiteral("CZY_DRUK_VAT_ZW"), chbCzyDrukVatZw->isChecked() ? 1 : 0},
                    {QStringLiteral("ID_KODU_DOK_KASOWEGO"), kod(cmbKodKasowy)},
                    {QStringLiteral("STAWKA_PODATKU"), *stawka},
                    {QStringLiteral("PROCENT_ROZLICZANY"), *rozliczany},
                    {QStringLiteral("ID_KODU_DOK_ODCHYLEN"), kod(cmbKodOdchylen)},
                    {QStringLiteral("KONTO_ODCHYLEN_PZ"), slownikvat::tekst(edtKontoOdchylenPZ)},
                    {QStringLiteral("KONTO_ODCHYLEN_FAKT"), slownikvat::tekst(edtKontoOdchylenFakt)},
                    {QStringLiteral("ID_CECHY_TOWAROW"), kod(cmbCechaTowarow)}});
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano parametrów: ") + TdmMain::sOpisBledu(e));
        return false;
    }
    // Cleared only after the write, so that closing the window next raises no question. The reload
    // through DM also has to follow the write, to pick up the new values.
    m_bZmieniony = false;
    if (DM)
        DM->vWczytajParametry();
    return true;
}

bool TfrmREParametry::canClose()
{
    // Comes before the question, so the save and cancel buttons and an untouched window close
    // silently.
    if (m_bZamknij || !m_bZmieniony)
        return true;
    // A refused check keeps the window open with what was typed.
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać zmiany w parametrach ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    // Answering no discards the edits; with the flag cleared, a further call does not ask again.
    m_bZmieniony = false;
    return true;
}

void TfrmREParametry::closing()
{
    // Counterpart of the disabling at the end of the constructor; without it the owner would stay
    // unusable after this window is gone.
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
