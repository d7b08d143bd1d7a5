/*
 * Maintains the VAT registers of one side, the description lines of each register and the features
 * that lines refer to. The list window holds the current choice, and the two editors copy what
 * they need from it when constructed, check and write their own row, and hand its ID back so that
 * it can be selected. Changing the side reloads the registers, and the current register in turn
 * decides which lines are shown. Features do not depend on either and are typed straight into the
 * window, with a hidden panel and two members marking whether an entry is under way. Adding and
 * changing need right 1, deleting needs 3.
 */
#include "tfrmslownikrejestrow.h"
#include "listyvat.h"
#include "slownikidane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/error.h>
#include <ui/accesskeys.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Cleared by the destructor if it still points to the window that is going away.
TfrmSlownikRejestrow *frmSlownikRejestrow = nullptr;

namespace {

// Passed to ui::MdiChild and to each right check in the window, so its text decides whose right is
// asked for.
const QString kKlasa = QStringLiteral("TfrmSlownikRejestrow");

QLineEdit *pole(QWidget *rodzic, const char *nazwa, int dlugosc)
{
    auto *e = ui::named(new QLineEdit(rodzic), QString::fromLatin1(nazwa));
    e->setMaxLength(dlugosc);
    return e;
}

QPushButton *przycisk(QWidget *rodzic, const QString &tekst, const char *nazwa, const QString &podpowiedz = {})
{
    auto *b = ui::named(new QPushButton(tekst, rodzic), QString::fromLatin1(nazwa));
    if (!podpowiedz.isEmpty())
        b->setToolTip(podpowiedz);
    return b;
}

// The combo's item whose data is the value (none for a null value or one not listed).
void ustaw(QComboBox *c, const QVariant &v)
{
    // Null is tested first because toInt() would turn it into 0 and could pick an item whose ID is
    // 0. The item data must be numeric for this to find anything.
    c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.toInt()));
}

// The reverse of ustaw: nothing chosen gives an empty variant, so the column is written as null
// and not as 0.
QVariant wybrane(const QComboBox *c)
{
    return c->currentIndex() < 0 ? QVariant() : c->currentData();
}

} // namespace

// ---- register editor ------------------------------------------------------------------------

TfrmSlownikRejestrowDane::TfrmSlownikRejestrowDane(TfrmSlownikRejestrow *slownik, bool bEdycja)
    : slownikvat::Edytor(slownik, QStringLiteral("Zapisać wprowadzone zmiany ?")), m_iRodzaj(slownik->iRodzaj()),
      m_iRejestr(bEdycja ? slownik->iRejestr() : 0), m_bEdycja(bEdycja)
{
    // The register's ID and side were copied from the dictionary in the initialisers, with ID 0
    // for a new register, so the editor does not depend on the list's cursor afterwards.
    setObjectName(QStringLiteral("frmSlownikRejestrowDane"));
    setWindowTitle(bEdycja ? QStringLiteral("Słownik Rejestru-Zmiana") : QStringLiteral("Słownik Rejestru-Dopis"));
    setMinimumWidth(640);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtNumer = pole(this, "edtNumer", 9);
    edtOpis = pole(this, "edtOpis", 30);
    edtKontoBrutto = pole(this, "edtKontoBrutto", 30);
    edtKontoBrutto->setToolTip(QStringLiteral("Możemy wstawić paragraf np. 201-01-PPPPP-PPPP"));
    edtKontoGotowkowe = pole(this, "edtKontoGotowkowe", 30);
    edtKontoGotowkowe->setToolTip(QStringLiteral("Możemy wstawić paragraf np. 201-01-PPPPP-PPPP"));
    cmbTyp = ui::named(new QComboBox(this), QStringLiteral("cmbTyp"));
    cmbCzyPz = ui::named(new QComboBox(this), QStringLiteral("cmbCzyPz"));
    // The item data is the text that goes into CZY_PZ, while the item order is what the loading
    // code below relies on: index 1 must remain the "1" entry.
    cmbCzyPz->addItem(QStringLiteral("0- bez PZ"), QStringLiteral("0"));
    cmbCzyPz->addItem(QStringLiteral("1- PZ -ki"), QStringLiteral("1"));
    cmbCzyPz->setToolTip(QStringLiteral("Czy w danym rejestrze prowadzimy ewidencję PZ ?"));
    cmbDokJV = ui::named(new QComboBox(this), QStringLiteral("cmbDokJV"));
    cmbDokJV->setToolTip(QStringLiteral("Kod Dokumentu JV dla faktur z tego rejestru"));
    chbCzyDokumentJV = ui::named(new QCheckBox(QStringLiteral("J -V "), this), QStringLiteral("chbCzyDokumentJV"));
    chbCzyDokumentJV->setToolTip(QStringLiteral("Czy tworzyć Dok JV automatem przy dopisie faktury"));
    pola->addRow(QStringLiteral("Nr"), edtNumer);
    pola->addRow(QStringLiteral("Nazwa Rejestru:"), edtOpis);
    pola->addRow(QStringLiteral("K-to rozrachunki"), edtKontoBrutto);
    pola->addRow(QStringLiteral("K-to gotówkowe"), edtKontoGotowkowe);
    pola->addRow(QStringLiteral("Typ rejestru"), cmbTyp);
    pola->addRow(QStringLiteral("Czy PZ ?"), cmbCzyPz);
    pola->addRow(QStringLiteral("Dok.JV."), cmbDokJV);
    pola->addRow(QStringLiteral("Czy dokument "), chbCzyDokumentJV);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski());
    for (QLineEdit *e : {edtNumer, edtOpis, edtKontoBrutto, edtKontoGotowkowe})
        vSledz(e);
    for (QComboBox *c : {cmbTyp, cmbCzyPz, cmbDokJV})
        vSledz(c);
    vSledz(chbCzyDokumentJV);
    // A failed read is reported, but the window still opens with whatever was filled up to then.
    try {
        // Only the types of the dictionary's side.
        slownikvat::wypelnij(cmbTyp, listyvat::typyRejestru(m_iRodzaj));
        slownikvat::wypelnij(cmbDokJV, listyvat::kodyDokumentowZOpisem());
        // A new register starts without goods receipts; an edited one gets its stored value below.
        cmbCzyPz->setCurrentIndex(0);
        if (bEdycja) {
            const QVariantMap w = slownikidane::wiersz(slownikidane::kRejestry, m_iRejestr);
            if (!w.isEmpty()) {
                // Trimming matters for the comparison below: a value padded to "1 " would
                // otherwise not equal "1".
                auto t = [&w](const char *k) { return w.value(QLatin1String(k)).toString().trimmed(); };
                edtNumer->setText(t("NUMER"));
                edtOpis->setText(t("OPIS"));
                edtKontoBrutto->setText(t("KONTO_BRUTTO"));
                edtKontoGotowkowe->setText(t("KONTO_GOTOWKOWE"));
                ustaw(cmbTyp, w.value(QStringLiteral("ID_TYPU_REJESTRU")));
                // Anything but "1", null included, is shown as "0- bez PZ" and is written back as
                // "0" on the next save.
                cmbCzyPz->setCurrentIndex(t("CZY_PZ") == QLatin1String("1") ? 1 : 0);
                ustaw(cmbDokJV, w.value(QStringLiteral("ID_KODU_DOK_JV")));
                chbCzyDokumentJV->setChecked(w.value(QStringLiteral("CZY_DOKUMENT_JV")).toInt() == 1);
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// Stops at the first failing field, names it and puts the cursor there. Accounts and the JV
// document code may stay empty.
bool TfrmSlownikRejestrowDane::bSprawdzDane()
{
    // Two outcomes are refused with different texts: no value at all means that the text is not a
    // whole number, a null value means that the field is empty.
    const std::optional<QVariant> numer = slownikvat::liczba(edtNumer);
    if (!numer || numer->isNull()) {
        ui::error(this, QStringLiteral(" Błąd "),
                  numer ? QStringLiteral("Brak numeru") : QStringLiteral("Numer rejestru musi być liczbą całkowitą."));
        edtNumer->setFocus();
        return false;
    }
    if (edtOpis->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral(" Błąd "), QStringLiteral("Brak opisu"));
        edtOpis->setFocus();
        return false;
    }
    if (cmbTyp->currentIndex() < 0) {
        ui::error(this, QStringLiteral(" Błąd "), QStringLiteral("Brak typu Rejestru"));
        cmbTyp->setFocus();
        return false;
    }
    return true;
}

// Returns false on a failed check or a refused write, after telling the user why.
bool TfrmSlownikRejestrowDane::bZapisz()
{
    if (!bSprawdzDane())
        return false;
    try {
        // The optional can be dereferenced without a test only because bSprawdzDane has just
        // accepted the same field. Empty accounts and unchosen codes pass through helpers, while
        // the description is known to be filled.
        QVariantMap w{{QStringLiteral("NUMER"), *slownikvat::liczba(edtNumer)},
                      {QStringLiteral("OPIS"), edtOpis->text().trimmed()},
                      {QStringLiteral("KONTO_BRUTTO"), slownikvat::tekst(edtKontoBrutto)},
                      {QStringLiteral("KONTO_GOTOWKOWE"), slownikvat::tekst(edtKontoGotowkowe)},
                      {QStringLiteral("ID_TYPU_REJESTRU"), wybrane(cmbTyp)},
                      {QStringLiteral("CZY_PZ"), cmbCzyPz->currentData()},
                      {QStringLiteral("ID_KODU_DOK_JV"), wybrane(cmbDokJV)},
                      {QStringLiteral("CZY_DOKUMENT_JV"), chbCzyDokumentJV->isChecked() ? 1 : 0}};
        // The side is written once, when the register is added; later changes leave the column
        // out, so a register cannot switch sides here.
        if (!m_bEdycja)
            w.insert(QStringLiteral("RODZAJ"), m_iRodzaj);
        // ID 0 adds a row. The returned ID is kept because vDodajRejestr selects the new register
        // by it.
        m_iRejestr = slownikidane::iZapisz(slownikidane::kRejestry, m_bEdycja ? m_iRejestr : 0, w);
        return true;
    } catch (const fb::Error &e) {
        // A failed insert leaves no ID, so iRejestr() does not name a register that was never
        // stored, and the next try inserts again.
        if (!m_bEdycja)
            m_iRejestr = 0;
        // Firebird reports a duplicate with one code for a unique constraint and another for a
        // plain unique index, so both are tested. This handler stands apart from the general one
        // below because the codes are read from fb::Error.
        const bool bNazwa = e.hasCode(fb::codes::unique_key_violation) || e.hasCode(fb::codes::no_dup);
        ui::error(this, QStringLiteral("Błąd zapisu"),
                  bNazwa ? QStringLiteral("Rejestr o nazwie \"%1\" już istnieje - nazwa rejestru musi być unikalna.")
                               .arg(edtOpis->text().trimmed())
                         : QStringLiteral("Nie zapisano rejestru: ") + CTeksty::sOpisBledu(e));
        return false;
    } catch (const std::exception &e) {
        if (!m_bEdycja)
            m_iRejestr = 0;
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano rejestru: ") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// ---- description-line editor ----------------------------------------------------------------

TfrmSlownikRejestrowDane2::TfrmSlownikRejestrowDane2(TfrmSlownikRejestrow *slownik, bool bEdycja)
    : slownikvat::Edytor(slownik, QStringLiteral("Zapisać zmiany w opisach rejestru?")), m_iRodzaj(slownik->iRodzaj()),
      m_iRejestr(slownik->iRejestr()), m_iOpis(bEdycja ? slownik->iOpis() : 0), m_bEdycja(bEdycja)
{
    // The parent register is fixed at construction, and a new line will be attached to it. The
    // line's own ID is 0 until it is stored.
    setObjectName(QStringLiteral("frmSlownikRejestrowDane2"));
    setWindowTitle(bEdycja ? QStringLiteral("Słownik Rejestrów-Zmiana") : QStringLiteral("Słownik Rejestrów-Dopis"));
    setMinimumWidth(520);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtNrPoz = pole(this, "edtNrPoz", 9);
    edtOpis = pole(this, "edtOpis", 30);
    cmbStawka = ui::named(new QComboBox(this), QStringLiteral("cmbStawka"));
    cmbCecha = ui::named(new QComboBox(this), QStringLiteral("cmbCecha"));
    cmbGrupa = ui::named(new QComboBox(this), QStringLiteral("cmbGrupa"));
    cmbOdliczanie = ui::named(new QComboBox(this), QStringLiteral("cmbOdliczanie"));
    const QStringList odliczenia{QStringLiteral("1 - Nie odliczany"), QStringLiteral("2 -Bezpośredni"), QStringLiteral("3 -Rozliczany"),
                                 QStringLiteral("4 -Vat zwolniony")};
    // The first character of the label is the stored value: "2 -Bezpośredni" gives "2". New or
    // reworded labels must keep starting with their digit.
    for (const QString &s : odliczenia)
        cmbOdliczanie->addItem(s, s.left(1));
    // Qt makes the first item added the current one; clearing that forces the user to choose,
    // which bSprawdzDane then checks on purchase lines.
    cmbOdliczanie->setCurrentIndex(-1);
    // Kept in a member because the label has to be hidden together with its combo on the sale
    // side.
    lblOdliczanie = new QLabel(QStringLiteral("Odliczanie"), this);
    pola->addRow(QStringLiteral("L.p"), edtNrPoz);
    pola->addRow(QStringLiteral("Opis"), edtOpis);
    pola->addRow(QStringLiteral("VAT"), cmbStawka);
    pola->addRow(QStringLiteral("Cecha"), cmbCecha);
    pola->addRow(lblOdliczanie, cmbOdliczanie);
    pola->addRow(QStringLiteral("Grupa:"), cmbGrupa);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski());
    // Only purchase lines say how their input VAT is deducted.
    lblOdliczanie->setVisible(m_iRodzaj == 1);
    cmbOdliczanie->setVisible(m_iRodzaj == 1);
    for (QLineEdit *e : {edtNrPoz, edtOpis})
        vSledz(e);
    for (QComboBox *c : {cmbStawka, cmbCecha, cmbGrupa, cmbOdliczanie})
        vSledz(c);
    try {
        slownikvat::wypelnij(cmbStawka, listyvat::stawki());
        slownikvat::wypelnij(cmbCecha, listyvat::cechy());
        // Only the groups of the register's own type: a line's group must fit its register.
        slownikvat::wypelnij(cmbGrupa, listyvat::grupyTypu(slownik->iTypRejestru()));
        if (bEdycja) {
            // If the line is no longer there, the map is empty and the fields stay blank.
            const QVariantMap w = slownikidane::wiersz(slownikidane::kOpisyRejestru, m_iOpis);
            if (!w.isEmpty()) {
                const QVariant odliczanie = w.value(QStringLiteral("ODLICZANIE"));
                edtNrPoz->setText(w.value(QStringLiteral("NR_POZ")).toString().trimmed());
                edtOpis->setText(w.value(QStringLiteral("OPIS")).toString().trimmed());
                ustaw(cmbStawka, w.value(QStringLiteral("ID_STAWKA_VAT")));
                ustaw(cmbCecha, w.value(QStringLiteral("ID_CECHA1")));
                // ustaw does not fit here: it searches for a number, while this combo holds its
                // values as text. Null leaves nothing chosen.
                cmbOdliczanie->setCurrentIndex(odliczanie.isNull() ? -1 : cmbOdliczanie->findData(odliczanie.toString().trimmed()));
                ustaw(cmbGrupa, w.value(QStringLiteral("ID_GRUPA")));
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    edtNrPoz->setFocus();
}

// Checks run from cheap to costly: the fields first, then, for purchases, the deduction kind, and
// last a database lookup of the rate's class.
bool TfrmSlownikRejestrowDane2::bSprawdzDane()
{
    const QString kBlad = QStringLiteral("BŁĄD! ");
    // An empty position passes, unlike a register's number: it yields a null value, which counts
    // as valid, and is stored as null.
    if (!slownikvat::liczba(edtNrPoz)) {
        ui::error(this, kBlad, QStringLiteral("L.p musi być liczbą całkowitą."));
        edtNrPoz->setFocus();
        return false;
    }
    if (edtOpis->text().trimmed().isEmpty()) {
        ui::error(this, kBlad, QStringLiteral("Brak Opisu  "));
        edtOpis->setFocus();
        return false;
    }
    // An entry with ID 0 or below is refused as if no rate had been chosen.
    if (cmbStawka->currentIndex() < 0 || cmbStawka->currentData().toInt() <= 0) {
        ui::error(this, kBlad, QStringLiteral("Brak stawki VAT"));
        cmbStawka->setFocus();
        return false;
    }
    if (cmbGrupa->currentIndex() < 0) {
        ui::error(this, kBlad, QStringLiteral("Brak grupy"));
        cmbGrupa->setFocus();
        return false;
    }
    // Sale lines have no deduction kind, so their check ends here.
    if (m_iRodzaj != 1)
        return true;
    if (cmbOdliczanie->currentIndex() < 0) {
        ui::error(this, kBlad, QStringLiteral("Brak typu odliczeń"));
        cmbOdliczanie->setFocus();
        return false;
    }
    // Kinds 2 and 3 demand a rate of class "1", while 1 and 4 go with any rate. So "3 -Rozliczany"
    // with a rate of another class is refused and the cursor goes to the rate, not to the kind.
    const QString sOdliczanie = cmbOdliczanie->currentData().toString();
    if (sOdliczanie == QLatin1String("2") || sOdliczanie == QLatin1String("3")) {
        // Deducted VAT needs a rate that carries tax.
        QString sKlasa;
        // When the class cannot be read the line is refused, because the rule could not be
        // checked.
        try {
            sKlasa = listyvat::sKlasaStawki(cmbStawka->currentData().toInt()).trimmed();
        } catch (const std::exception &e) {
            ui::error(this, kBlad, CTeksty::sOpisBledu(e));
            return false;
        }
        if (sKlasa != QLatin1String("1")) {
            ui::error(this, kBlad,
                      sOdliczanie == QLatin1String("2") ? QStringLiteral("Vat-bezposredni/odliczany -> powinna być stawka Vat")
                                                        : QStringLiteral("Vat-rozliczany -> powinna być stawka Vat"));
            cmbStawka->setFocus();
            return false;
        }
    }
    return true;
}

bool TfrmSlownikRejestrowDane2::bZapisz()
{
    if (!bSprawdzDane())
        return false;
    try {
        // On the sale side the deduction kind is written as null, since its combo is hidden there.
        // The feature is optional and becomes null when none is chosen; rate and group were
        // required by the check.
        QVariantMap w{{QStringLiteral("NR_POZ"), *slownikvat::liczba(edtNrPoz)},
                      {QStringLiteral("OPIS"), edtOpis->text().trimmed()},
                      {QStringLiteral("ID_STAWKA_VAT"), cmbStawka->currentData()},
                      {QStringLiteral("ID_CECHA1"), wybrane(cmbCecha)},
                      {QStringLiteral("ODLICZANIE"), m_iRodzaj == 1 ? cmbOdliczanie->currentData() : QVariant()},
                      {QStringLiteral("ID_GRUPA"), cmbGrupa->currentData()}};
        // The register is named only when the line is added, so an edit never moves a line to
        // another register.
        if (!m_bEdycja)
            w.insert(QStringLiteral("ID_REJESTRU"), m_iRejestr);
        // For a new line the ID given by the write is what vDodajOpis uses to find the line in the
        // reloaded list.
        m_iOpis = slownikidane::iZapisz(slownikidane::kOpisyRejestru, m_bEdycja ? m_iOpis : 0, w);
        return true;
    } catch (const std::exception &e) {
        // Keeps iOpis() at 0 after a refused insert, so nothing can be selected by an ID that does
        // not exist.
        if (!m_bEdycja)
            m_iOpis = 0;
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano opisu rejestru: ") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// ---- the dictionary -------------------------------------------------------------------------

TfrmSlownikRejestrow::TfrmSlownikRejestrow(QWidget *owner, int)
    : ui::MdiChild(kKlasa, owner)
{
    // Builds the window from top to bottom, connects the signals once the lists exist, and loads
    // the data last.
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setCaption(QStringLiteral("Słownik Rejestrów"));
    // Enter goes on to the next control or presses the button the cursor stands on; Esc is the
    // window's own key (keyPressEvent): it closes the feature's entry first.
    ui::installWindowKeys(this, {.escapeCloses = false});
    resize(890, 600);
    auto *uklad = new QVBoxLayout(this);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    // Must come before the signal is connected: the first item changes the current index, and the
    // slot would use lists that do not exist yet.
    cmbRodzaj->addItems({QStringLiteral("Rejestry  -  Zakup       "), QStringLiteral("Rejestry  -  Sprzedaż ")});
    auto *gora = new QHBoxLayout;
    gora->addWidget(cmbRodzaj);
    gora->addStretch();
    uklad->addLayout(gora);

    grdRejestry = slownikvat::lista(this, QStringLiteral("grdRejestry"),
                                    {QStringLiteral("Numer"), QStringLiteral("Opis"), QStringLiteral("Konto rozrachunkowe"),
                                     QStringLiteral("Konto gotówkowe"), QStringLiteral("Typ rejestru"), QStringLiteral("Dok.JV"),
                                     QStringLiteral("Czy PZ"), QStringLiteral("CZY_JV"), QStringLiteral("Podrodzaj"), QStringLiteral("ID")});
    uklad->addWidget(grdRejestry, 3);
    // The buttons sit in a panel of their own so that vEdytor can hide and show the group with one
    // call.
    pnlRejestry = ui::named(new QWidget(this), QStringLiteral("pnlRejestry"));
    {
        auto *l = new QHBoxLayout(pnlRejestry);
        l->setContentsMargins(0, 0, 0, 0);
        btnDodajRejestr = przycisk(pnlRejestry, QStringLiteral("Dodaj rejestr"), "btnDodajRejestr");
        btnZmienRejestr = przycisk(pnlRejestry, QStringLiteral("Zmień rejestr"), "btnZmienRejestr");
        btnUsunRejestr = przycisk(pnlRejestry, QStringLiteral("Kasuj rejestr"), "btnUsunRejestr");
        l->addWidget(btnDodajRejestr);
        l->addWidget(btnZmienRejestr);
        l->addWidget(btnUsunRejestr);
        l->addStretch();
    }
    uklad->addWidget(pnlRejestry);
    ui::keepActionLetters(grdRejestry);
    grdRejestry->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu entries click the buttons instead of calling the slots, so menu and button
    // cannot drift apart, and a disabled button disables its entry's effect as well.
    for (auto [tekst, przyc] : {std::pair{QStringLiteral("Dodaj rejestr"), btnDodajRejestr},
                                std::pair{QStringLiteral("Zmień rejestr"), btnZmienRejestr},
                                std::pair{QStringLiteral("Kasuj rejestr"), btnUsunRejestr}}) {
        auto *a = new QAction(tekst, grdRejestry);
        connect(a, &QAction::triggered, przyc, &QPushButton::click);
        grdRejestry->addAction(a);
    }

    auto *dol = new QHBoxLayout;
    auto *opisy = new QVBoxLayout;
    opisy->addWidget(new QLabel(QStringLiteral("Opisy pozycji rejestru:"), this));
    // The column positions are relied on elsewhere: vOpisy rewrites and hides column 2, so a
    // column inserted before "Odliczanie" needs that index changed too.
    grdOpisy = slownikvat::lista(this, QStringLiteral("grdOpisy"),
                                 {QStringLiteral("Lp"), QStringLiteral("Opis"), QStringLiteral("Odliczanie"), QStringLiteral("VAT"),
                                  QStringLiteral("Cecha"), QStringLiteral("Grupa"), QStringLiteral("Klasa stawki"), QStringLiteral("ID")});
    opisy->addWidget(grdOpisy);
    pnlOpisy = ui::named(new QWidget(this), QStringLiteral("pnlOpisy"));
    {
        auto *l = new QHBoxLayout(pnlOpisy);
        l->setContentsMargins(0, 0, 0, 0);
        // The tooltips name keys that keyPressEvent handles; the buttons have no shortcuts
        // themselves, so a changed key has to be changed in both places.
        btnDodajOpis = przycisk(pnlOpisy, QStringLiteral("Dodaj opis"), "btnDodajOpis", QStringLiteral("Insert"));
        btnZmienOpis = przycisk(pnlOpisy, QStringLiteral("Zmień opis"), "btnZmienOpis", QStringLiteral("F2"));
        btnUsunOpis = przycisk(pnlOpisy, QStringLiteral("Usuń opis"), "btnUsunOpis", QStringLiteral("Ctrl+Del"));
        l->addWidget(btnDodajOpis);
        l->addWidget(btnZmienOpis);
        l->addWidget(btnUsunOpis);
        l->addStretch();
    }
    opisy->addWidget(pnlOpisy);
    dol->addLayout(opisy, 3);

    auto *cechy = new QVBoxLayout;
    cechy->addWidget(new QLabel(QStringLiteral("Cechy:"), this));
    grdCechy = slownikvat::lista(this, QStringLiteral("grdCechy"), {QStringLiteral("Opis"), QStringLiteral("ID")});
    cechy->addWidget(grdCechy);
    pnlCecha = ui::named(new QWidget(this), QStringLiteral("pnlCecha"));
    {
        auto *l = new QHBoxLayout(pnlCecha);
        l->setContentsMargins(0, 0, 0, 0);
        lblCecha = ui::named(new QLabel(pnlCecha), QStringLiteral("lblCecha"));
        edtCecha = pole(pnlCecha, "edtCecha", 8);
        l->addWidget(lblCecha);
        l->addWidget(edtCecha, 1);
    }
    // Hidden means that no feature is being entered. vZapiszCeche and the Esc key both read the
    // panel's visibility as that state.
    pnlCecha->hide();
    cechy->addWidget(pnlCecha);
    pnlCechy = ui::named(new QWidget(this), QStringLiteral("pnlCechy"));
    {
        auto *l = new QHBoxLayout(pnlCechy);
        l->setContentsMargins(0, 0, 0, 0);
        btnCechy = przycisk(pnlCechy, QStringLiteral("Cechy"), "btnCechy");
        mnuCechy = ui::named(new QMenu(btnCechy), QStringLiteral("mnuCechy"));
        ui::keepAccessLetters(mnuCechy);
        connect(mnuCechy->addAction(QStringLiteral("Dodaj cechę")), &QAction::triggered, this, &TfrmSlownikRejestrow::vDodajCeche);
        connect(mnuCechy->addAction(QStringLiteral("Zmień cechę")), &QAction::triggered, this, &TfrmSlownikRejestrow::vZmienCeche);
        connect(mnuCechy->addAction(QStringLiteral("Kasuj cechę")), &QAction::triggered, this, &TfrmSlownikRejestrow::vUsunCeche);
        btnCechy->setMenu(mnuCechy);
        l->addWidget(btnCechy);
        l->addStretch();
    }
    cechy->addWidget(pnlCechy);
    dol->addLayout(cechy, 1);
    uklad->addLayout(dol, 2);

    connect(cmbRodzaj, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The combo counts from 0 and the sides from 1: purchase is 1, sale is 2.
        m_iRodzaj = i + 1;
        vOdswiez();
    });
    // The signal fires for a move between columns too; comparing rows avoids reading the same
    // lines again when the register has not changed.
    connect(grdRejestry, &QTableWidget::currentCellChanged, this, [this](int w, int, int wPoprzedni) {
        if (w != wPoprzedni)
            vOpisy();
    });
    connect(grdRejestry, &QTableWidget::cellDoubleClicked, this, [this] { vZmienRejestr(); });
    connect(grdOpisy, &QTableWidget::cellDoubleClicked, this, [this] { vZmienOpis(); });
    connect(btnDodajRejestr, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vDodajRejestr);
    connect(btnZmienRejestr, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vZmienRejestr);
    connect(btnUsunRejestr, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vUsunRejestr);
    connect(btnDodajOpis, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vDodajOpis);
    connect(btnZmienOpis, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vZmienOpis);
    connect(btnUsunOpis, &QPushButton::clicked, this, &TfrmSlownikRejestrow::vUsunOpis);
    // Qt emits this on Enter and also when the field loses focus, so clicking elsewhere stores the
    // feature as well. Only Esc abandons an entry.
    connect(edtCecha, &QLineEdit::editingFinished, this, &TfrmSlownikRejestrow::vZapiszCeche);
    // Loads the registers and, through vOpisy, the lines of the current one; the features need
    // their own call.
    vOdswiez();
    vCechy();
}

// The comparison keeps a pointer that already belongs to another instance.
TfrmSlownikRejestrow::~TfrmSlownikRejestrow()
{
    if (frmSlownikRejestrow == this)
        frmSlownikRejestrow = nullptr;
}

// 0 stands for no current register, and callers test for that before they edit or delete.
int TfrmSlownikRejestrow::iRejestr() const
{
    return grdRejestry->currentRow() < 0 ? 0 : slownikvat::idWiersza(grdRejestry);
}

int TfrmSlownikRejestrow::iOpis() const
{
    return grdOpisy->currentRow() < 0 ? 0 : slownikvat::idWiersza(grdOpisy);
}

// Asks the database for the type, as the list is not used for it. No register and a failed lookup
// both give 0, without a message; the line editor then asks for the groups of type 0.
int TfrmSlownikRejestrow::iTypRejestru() const
{
    const int id = iRejestr();
    if (id <= 0)
        return 0;
    try {
        return listyvat::iTypRejestru(id);
    } catch (const std::exception &) {
        return 0;
    }
}

// vOpisy stands outside the try and is called outright: the lines must be refreshed even if the
// registers could not be read, or if the list came back empty or with the same row current and
// sent no signal.
void TfrmSlownikRejestrow::vOdswiez()
{
    try {
        slownikvat::wypelnij(grdRejestry, listyvat::listaRejestrow(m_iRodzaj));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    vOpisy();
}

// Reads the lines of the current register, asking for ID 0 when there is none, and then replaces
// the stored deduction number with a name in the list itself.
void TfrmSlownikRejestrow::vOpisy()
{
    try {
        slownikvat::wypelnij(grdOpisy, listyvat::listaOpisowRejestru(iRejestr()));
        // The deduction kind by its name.
        static const QStringList nazwy{QStringLiteral("Nie odliczany"), QStringLiteral("Bezpośredni"), QStringLiteral("Rozliczany"),
                                       QStringLiteral("Służ.Sprz.Zw.")};
        // A cell can be missing, in which case item() returns null and the row is skipped.
        for (int w = 0; w < grdOpisy->rowCount(); ++w)
            if (QTableWidgetItem *k = grdOpisy->item(w, 2)) {
                // "3" becomes nazwy.at(2), "Rozliczany". Blank text converts to 0 and, like a
                // number above 4, gives an empty cell; the range test also keeps at() within the
                // list. The editor reads the number from the database, so losing it here does no
                // harm.
                const int n = k->text().trimmed().toInt();
                k->setText(n >= 1 && n <= 4 ? nazwy.at(n - 1) : QString());
            }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    // Sale registers have no deduction kind. Set on each load, because the side may have changed
    // since the last one.
    grdOpisy->setColumnHidden(2, m_iRodzaj != 1);
}

void TfrmSlownikRejestrow::vCechy()
{
    try {
        slownikvat::wypelnij(grdCechy, listyvat::listaCech());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// Runs the editor modally with the button panels hidden, and shows them again whatever the
// outcome. Nothing is returned: the caller owns the editor and reads result() and the new ID from
// it afterwards.
void TfrmSlownikRejestrow::vEdytor(slownikvat::Edytor &edytor)
{
    // The dictionary waits while its editor is open.
    pnlRejestry->hide();
    pnlOpisy->hide();
    pnlCechy->hide();
    edytor.exec();
    pnlRejestry->show();
    pnlOpisy->show();
    pnlCechy->show();
}

// Needs no current register, only the right.
void TfrmSlownikRejestrow::vDodajRejestr()
{
    if (!slownikvat::bPrawo(this, kKlasa, 1))
        return;
    TfrmSlownikRejestrowDane edytor(this, false);
    vEdytor(edytor);
    if (edytor.result() == QDialog::Accepted) {
        vOdswiez();
        // The new register is looked up by its ID, since its place in the reloaded list is not
        // known beforehand.
        slownikvat::wybierz(grdRejestry, edytor.iRejestr());
    }
}

// Reached from the button, the context menu and a double click. Without a current register it
// returns before the right is tested, so no refusal is shown for an empty list.
void TfrmSlownikRejestrow::vZmienRejestr()
{
    if (iRejestr() <= 0 || !slownikvat::bPrawo(this, kKlasa, 1))
        return;
    TfrmSlownikRejestrowDane edytor(this, true);
    vEdytor(edytor);
    if (edytor.result() == QDialog::Accepted)
        vOdswiez();
}

void TfrmSlownikRejestrow::vUsunRejestr()
{
    // Taken before the question, so the delete applies to the register that was current when it
    // was asked for.
    const int id = iRejestr();
    if (id <= 0 || !slownikvat::bPrawo(this, kKlasa, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"),
                             QStringLiteral("Czy chcesz usunąć wybrany rejestr wraz z pozycjami opisowymi ? ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(slownikidane::kRejestry, id);
    } catch (const fb::Error &e) {
        // The invoices that name the register, or a group of its lines, keep it: the refusing
        // constraint says which.
        const struct {
            const char *ograniczenie, *tekst;
        } powody[] = {{"DOK_FZ_REJESTR", "Rejestr występuje w Fakturach Zakupu - Nie można go skasować"},
                      {"DOK_FS_REJESTR", "Rejestr występuje w Fakturach Sprzedaży - Nie można go skasować"},
                      {"RE_FZ_GRUPA", "Grupa występuje w Fakturach Zakupu - Nie można go skasować"},
                      {"RE_FS_GRUPA", "Grupa występuje w Fakturach Sprzedaży - Nie można go skasować"}};
        // The first constraint whose name occurs in the error message decides the text. A message
        // with RE_FS_GRUPA in it, for example, tells the user that a group is used in sales
        // invoices. fromUtf8 is needed because the table holds plain char strings with Polish
        // letters.
        QString sTekst;
        for (const auto &p : powody)
            if (sTekst.isEmpty() && e.message().contains(QLatin1String(p.ograniczenie)))
                sTekst = QString::fromUtf8(p.tekst);
        // From the most exact reason to the least: a known constraint, then some other foreign
        // key, then the general description of the error.
        if (!sTekst.isEmpty())
            ui::error(this, QStringLiteral("Błąd !"), sTekst);
        else if (e.hasCode(fb::codes::foreign_key))
            ui::error(this, QStringLiteral("Błąd !"), QStringLiteral("Rejestr jest używany w innych dokumentach - Nie można go skasować"));
        else
            ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Runs after a refusal as well, so the lists again match the database.
    vOdswiez();
}

void TfrmSlownikRejestrow::vDodajOpis()
{
    // A line cannot exist without its register, so nothing happens when none is current.
    if (iRejestr() <= 0 || !slownikvat::bPrawo(this, kKlasa, 1))
        return;
    TfrmSlownikRejestrowDane2 edytor(this, false);
    vEdytor(edytor);
    if (edytor.result() == QDialog::Accepted) {
        // Only the lines are read again; the registers have not changed, and their cursor must
        // stay where it is for the new line to be in view.
        vOpisy();
        slownikvat::wybierz(grdOpisy, edytor.iOpis());
    }
}

// Also called by F2 and by a double click, so it has to cope with an empty list itself.
void TfrmSlownikRejestrow::vZmienOpis()
{
    if (iOpis() <= 0 || !slownikvat::bPrawo(this, kKlasa, 1))
        return;
    TfrmSlownikRejestrowDane2 edytor(this, true);
    vEdytor(edytor);
    if (edytor.result() == QDialog::Accepted)
        vOpisy();
}

// Also called by Ctrl+Del. Deleting asks for the higher right, 3, and then for a confirmation.
void TfrmSlownikRejestrow::vUsunOpis()
{
    const int id = iOpis();
    if (id <= 0 || !slownikvat::bPrawo(this, kKlasa, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Czy chcesz usuną pozycję ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(slownikidane::kOpisyRejestru, id);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Reloads whether or not the delete succeeded.
    vOpisy();
}

// Opens the entry panel and returns at once; the writing is done later by vZapiszCeche.
// m_bNowaCecha with m_iCecha 0 tells it to add a row.
void TfrmSlownikRejestrow::vDodajCeche()
{
    if (!slownikvat::bPrawo(this, kKlasa, 1))
        return;
    m_bNowaCecha = true;
    m_iCecha = 0;
    lblCecha->setText(QStringLiteral("Dopis"));
    edtCecha->clear();
    pnlCecha->show();
    edtCecha->setFocus();
}

void TfrmSlownikRejestrow::vZmienCeche()
{
    if (grdCechy->currentRow() < 0)
        return;
    const int id = slownikvat::idWiersza(grdCechy);
    // Features with an ID of 0 or below are built in and may not be renamed; the user is told so,
    // whatever right they have.
    if (id <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga :"), QStringLiteral("Tej cechy nie zmieniamy"), ui::MessageBox::Icon::Warning);
        return;
    }
    if (!slownikvat::bPrawo(this, kKlasa, 1))
        return;
    // Marks the entry as a change of this ID. The ID is remembered because the list's cursor may
    // move before the entry is stored.
    m_bNowaCecha = false;
    m_iCecha = id;
    lblCecha->setText(QStringLiteral("Zmiana"));
    edtCecha->setText(grdCechy->item(grdCechy->currentRow(), 0)->text());
    pnlCecha->show();
    edtCecha->setFocus();
}

// Ends the entry opened by vDodajCeche or vZmienCeche. It can be called when no entry is under
// way, since the signal also follows a loss of focus, and the first test turns such calls away.
void TfrmSlownikRejestrow::vZapiszCeche()
{
    if (pnlCecha->isHidden() || (!m_bNowaCecha && m_iCecha <= 0))
        return;
    const QString sOpis = edtCecha->text().trimmed();
    // The state is copied and cleared before the panel is hidden, because hiding takes the focus
    // from the field and can emit editingFinished again. For a change of feature 7 the copy holds
    // 7 while the members are already false and 0, so a second call returns at once and nothing is
    // stored or reported twice.
    const bool bNowa = m_bNowaCecha;
    const int iCecha = m_iCecha;
    m_bNowaCecha = false;
    m_iCecha = 0;
    pnlCecha->hide();
    // The panel is already closed here, so an empty description abandons the entry and the user
    // has to start it anew.
    if (sOpis.isEmpty()) {
        ui::error(this, QStringLiteral("BŁĄD"), QStringLiteral("Brak opisu"));
        return;
    }
    // Starts from the old ID so that a failed change still brings the cursor back to the same
    // feature; after a failed addition it is 0.
    int id = iCecha;
    try {
        id = slownikidane::iZapisz(slownikidane::kCechy, bNowa ? 0 : iCecha, {{QStringLiteral("OPIS"), sOpis}});
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano cechy: ") + CTeksty::sOpisBledu(e));
    }
    vCechy();
    slownikvat::wybierz(grdCechy, id);
    // The lines show features by name, so a renamed one must be read again there too.
    vOpisy();
}

void TfrmSlownikRejestrow::vUsunCeche()
{
    // An empty list gives 0, the same as a built-in feature, and both end without a message,
    // unlike in vZmienCeche.
    const int id = grdCechy->currentRow() < 0 ? 0 : slownikvat::idWiersza(grdCechy);
    // The built-in features stay.
    if (id <= 0 || !slownikvat::bPrawo(this, kKlasa, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Czy chcesz usunąć cechę ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // A feature in use is not an exception but a false result, so it gets its own message; the
    // handler below is for other failures.
    try {
        // VAT lines, description lines and templates that name the feature keep it.
        if (!slownikidane::bUsunCeche(id))
            ui::error(this, QStringLiteral("Usuwanie"),
                      QStringLiteral("Cecha jest używana w fakturach, opisach rejestrów lub dekretacji - nie można jej usunąć."));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    vCechy();
}

// Receives the keys that the focused control did not use up itself. Insert, F2 and Ctrl+Del work
// on the description lines, not on registers or features.
void TfrmSlownikRejestrow::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            // Esc works in two steps: with an entry open it drops the entry and keeps the window,
            // otherwise it closes the window. The state is cleared before hiding so that the
            // editingFinished caused by the lost focus finds nothing to store.
            if (!pnlCecha->isHidden()) {
                m_bNowaCecha = false;
                m_iCecha = 0;
                pnlCecha->hide();
                return;
            }
            close();
            return;
        case Qt::Key_Insert:
            vDodajOpis();
            return;
        case Qt::Key_F2:
            vZmienOpis();
            return;
        default:
            break;
        }
    }
    // Exactly Ctrl must be held: with Shift added, or with no modifier, Delete does not remove a
    // line.
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier) {
        vUsunOpis();
        return;
    }
    // Keys not handled above keep the base class's behaviour.
    ui::MdiChild::keyPressEvent(e);
}

// Takes the window off the tab list, provided that dmMain is still set.
void TfrmSlownikRejestrow::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
