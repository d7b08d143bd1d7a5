/*
 * Edits one budget-control scheme, which compares two sides that each have a name, a balance or
 * turnover choice, an account side and a list of ticked accounts. strona() builds both halves
 * alike, and field links and option groups bind the simple fields. The ticked accounts take
 * another path: vWypelnijKonta reads them from SCHEMAT_1 and SCHEMAT_2, a click only opens edit
 * mode, and bSprawdzDane writes them back just before checking.
 */
#include "tfrmschematbudzetdane.h"

#include "schematy.h"
#include "tchecklista.h"
#include "tdbgrupaopcji.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

TfrmSchematBudzetDane *frmSchematBudzetDane = nullptr;

namespace schematbudzet {

// Reverses sTekst: each entry is closed by its own comma, so "130-4210,130-4300," gives two
// entries, while "130-4210,130-43" gives only the first. Empty pieces between commas are skipped.
QStringList lstWpisy(const QString &sSchemat)
{
    QStringList wynik;
    QStringList kawalki = sSchemat.split(QLatin1Char(','));
    // What follows the last comma is not closed, so it is no entry.
    kawalki.removeLast();
    for (const QString &k : kawalki)
        if (!k.isEmpty())
            wynik << k;
    return wynik;
}

// Closes each entry with a comma, including the last, because lstWpisy drops whatever is left
// open. An empty list gives an empty text, which bSprawdzDane uses to detect a side without
// accounts.
QString sTekst(const QStringList &wpisy)
{
    QString s;
    for (const QString &w : wpisy)
        s += w + QLatin1Char(',');
    return s;
}

} // namespace schematbudzet

namespace {

// Split at a comma followed by a space in the constructor, so that exact separator must be kept
// between the names.
const QString kKolumny = QStringLiteral("ID, NUMER, NAZWA, SALDO_1, WN_1, SCHEMAT_1, KOLUMNA_1, SALDO_2, WN_2, "
                                        "SCHEMAT_2, KOLUMNA_2, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY");

// Builds one side of the comparison and returns its group box. The pointers are taken by
// reference, so the created controls land directly in the caller's members; n gives the object
// names their suffix.
QGroupBox *strona(const QString &sTytul, const QString &sKolor, QLineEdit *&edtKolumna, TDBGrupaOpcji *&rgSaldo,
                  TDBGrupaOpcji *&rgWn, TCheckLista *&chlKonto, int n, QWidget *rodzic)
{
    auto *g = new QGroupBox(sTytul, rodzic);
    // The style sheet below selects the box by this name, so the title colour is lost if the two
    // differ.
    g->setObjectName(QStringLiteral("gbStrona") + QString::number(n));
    g->setStyleSheet(QStringLiteral("QGroupBox#gbStrona%1::title { color: %2; }").arg(n).arg(sKolor));
    auto *uklad = new QVBoxLayout(g);
    auto *wiersz = new QFormLayout;
    edtKolumna = ui::named(new QLineEdit(g), QStringLiteral("edtKolumna") + QString::number(n));
    edtKolumna->setMaxLength(30);
    wiersz->addRow(QStringLiteral("Nazwa"), edtKolumna);
    uklad->addLayout(wiersz);
    // Labels and stored values are matched by position: turnover is stored as N and balance as S.
    // In the next group MA is 0 and WN is 1.
    rgSaldo = ui::named(new TDBGrupaOpcji(QStringLiteral(" Saldo / Obroty  "),
                                          {QStringLiteral("Obroty narast."), QStringLiteral("Saldo")},
                                          {QStringLiteral("N"), QStringLiteral("S")}, 2, g),
                        QStringLiteral("rgSaldo") + QString::number(n));
    rgWn = ui::named(new TDBGrupaOpcji(QStringLiteral(" Strona konta  "), {QStringLiteral("MA"), QStringLiteral("WN")},
                                       {QStringLiteral("0"), QStringLiteral("1")}, 2, g),
                     QStringLiteral("rgWn") + QString::number(n));
    uklad->addWidget(rgSaldo);
    uklad->addWidget(rgWn);
    chlKonto = ui::named(new TCheckLista(2, g), QStringLiteral("chlKonto") + QString::number(n));
    uklad->addWidget(chlKonto, 1);
    return g;
}

} // namespace

TfrmSchematBudzetDane::TfrmSchematBudzetDane(QWidget *owner)
    : TfrmQZDane(owner, QStringLiteral("TfrmSchematBudzetDane"), QStringLiteral("GEN_JV_SCHEMAT_BUDZET_ID"))
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    setFixedSize(750, 500);
    queDane->setSql({QStringLiteral("SELECT * FROM JV_SCHEMAT_BUDZET"), QString(), QStringLiteral("ORDER BY NUMER")});
    updDane->setTable(CSesja::tabelaID(QStringLiteral("JV_SCHEMAT_BUDZET"), kKolumny.split(QStringLiteral(", ")), true));
    if (dmMain) {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }

    auto *uklad = new QVBoxLayout(pnlDane);
    auto *gora = new QFormLayout;
    edtNumer = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNumer"));
    edtNumer->setMaxLength(5);
    edtNumer->setMaximumWidth(80);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(128);
    gora->addRow(QStringLiteral("Numer"), edtNumer);
    gora->addRow(QStringLiteral("Nazwa"), edtNazwa);
    uklad->addLayout(gora);
    auto *strony = new QHBoxLayout;
    strony->addWidget(strona(QStringLiteral(" Pierwsza strona porównania "), QStringLiteral("green"), edtKolumna1,
                             rgSaldo1, rgWn1, chlKonto1, 1, pnlDane));
    strony->addWidget(strona(QStringLiteral(" Druga strona porównania "), QStringLiteral("blue"), edtKolumna2, rgSaldo2,
                             rgWn2, chlKonto2, 2, pnlDane));
    uklad->addLayout(strony, 1);

    // These links use the pointers that strona() has just filled, so they have to come after both
    // sides are built.
    new ui::FieldLink(edtNumer, dscDane, QStringLiteral("NUMER"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    new ui::FieldLink(edtKolumna1, dscDane, QStringLiteral("KOLUMNA_1"));
    new ui::FieldLink(edtKolumna2, dscDane, QStringLiteral("KOLUMNA_2"));
    rgSaldo1->vPodlacz(dscDane, QStringLiteral("SALDO_1"));
    rgSaldo2->vPodlacz(dscDane, QStringLiteral("SALDO_2"));
    rgWn1->vPodlacz(dscDane, QStringLiteral("WN_1"));
    rgWn2->vPodlacz(dscDane, QStringLiteral("WN_2"));
    connect(chlKonto1, &TCheckLista::klikniecieZaznaczenia, this, [this] { chlKontoClick(); });
    connect(chlKonto2, &TCheckLista::klikniecieZaznaczenia, this, [this] { chlKontoClick(); });

    kartoteka::vOtworzEdytor(this);
    // Needs the dataset to be active, otherwise it returns with empty lists, so it follows the
    // opening of the editor.
    vWypelnijKonta();
}

TfrmSchematBudzetDane::~TfrmSchematBudzetDane()
{
    // Leaves the global alone if it already refers to another editor.
    if (frmSchematBudzetDane == this)
        frmSchematBudzetDane = nullptr;
}

void TfrmSchematBudzetDane::vZerujZapisano()
{
    iZapisano = 0;
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        setCaption(QStringLiteral("Nowy schemat zestawienia budżetowego."));
        iIDRekordu = -1;
        // Neither reading is chosen until the user picks one; both sides start on credit.
        queDane->fieldByName(QStringLiteral("SALDO_1")).setValue(QStringLiteral("M"));
        queDane->fieldByName(QStringLiteral("WN_1")).setValue(0);
        queDane->fieldByName(QStringLiteral("SALDO_2")).setValue(QStringLiteral("M"));
        queDane->fieldByName(QStringLiteral("WN_2")).setValue(0);
    } else {
        bEdycja = true;
        setCaption(QStringLiteral("Edycja schematu zestawienia budżetowego ")
                   + queDane->fieldByName(QStringLiteral("NUMER")).asString() + QLatin1Char('(')
                   + queDane->fieldByName(QStringLiteral("NAZWA")).asString() + QStringLiteral(")."));
        iIDRekordu = iPobierzID();
    }
    // The groups are told to show their fields again after the values above were set, so both
    // branches end with the buttons matching the record.
    for (TDBGrupaOpcji *g : {rgSaldo1, rgSaldo2, rgWn1, rgWn2})
        g->vPokazPole();
    // Comes after bEdycja is set, because that flag decides whether stored ticks are read.
    vWypelnijKonta();
}

// Fills both lists with the same account labels and ticks those stored for the respective side. A
// new record starts with nothing ticked. Both lists receive the same rows in the same order, and
// bSprawdzDane relies on that when it walks them with one index.
void TfrmSchematBudzetDane::vWypelnijKonta()
{
    chlKonto1->vWyczysc();
    chlKonto2->vWyczysc();
    if (!dmMain || !queDane->active())
        return;
    QSet<QString> strona1, strona2;
    if (bEdycja) {
        const QStringList w1 = schematbudzet::lstWpisy(queDane->fieldByName(QStringLiteral("SCHEMAT_1")).asString());
        const QStringList w2 = schematbudzet::lstWpisy(queDane->fieldByName(QStringLiteral("SCHEMAT_2")).asString());
        strona1 = QSet<QString>(w1.begin(), w1.end());
        strona2 = QSet<QString>(w2.begin(), w2.end());
    }
    try {
        auto sql = CSesja::sqlOtworz(queDane->database(), queDane->transaction(),
                                      QStringLiteral("SELECT S.NUMER AS SYNT, K.NUMER, K.NAZWA_WYSWIETLANA "
                                                     "FROM JV_PLANKONT K LEFT JOIN JV_PLANKONT S ON S.ID = K.ID_NAD "
                                                     "WHERE K.DZIAL_ID IS NOT NULL AND K.PARAGRAF_ID IS NOT NULL "
                                                     "ORDER BY K.NAZWA_WYSWIETLANA"),
                                      {}, false);
        QSet<QString> dodane;
        while (sql && !sql->eof()) {
            const QString sSynt = sql->fieldByName(QStringLiteral("SYNT")).asString();
            // The left join gives no parent number for an account without a parent; such rows are
            // left out.
            if (!sSynt.isEmpty()) {
                // The label is also the stored key: parent 130 and number 4210 give "130-4210".
                // Changing its form would stop existing schemes from finding their ticks, and a
                // comma in it would split the entry.
                QString sPozycja = sSynt;
                if (!sql->fieldByName(QStringLiteral("NUMER")).isNull())
                    sPozycja += QLatin1Char('-') + sql->fieldByName(QStringLiteral("NUMER")).asString();
                // Several accounts can share a parent and number, so a label already added is not
                // listed twice.
                if (!dodane.contains(sPozycja)) {
                    dodane.insert(sPozycja);
                    chlKonto1->vDodaj(sPozycja, strona1.contains(sPozycja));
                    chlKonto2->vDodaj(sPozycja, strona2.contains(sPozycja));
                }
            }
            sql->next();
        }
    } catch (...) {
        // The lists stay as far as they were filled; a side without a ticked account cannot be saved.
    }
}

// Only switches the dataset to edit mode. Without this a tick alone would leave it in browse
// state, and bSprawdzDane would not write the new selection.
void TfrmSchematBudzetDane::chlKontoClick()
{
    if (!isVisible())
        return;
    try {
        if (queDane->state() != fb::DataSetState::Edit && queDane->state() != fb::DataSetState::Insert)
            queDane->edit();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// First stores the ticks, then checks the record. The account checks read the fields and run even
// on a hidden form, unlike the number and name check.
bool TfrmSchematBudzetDane::bSprawdzDane()
{
    QString sBledy = sNaglowekBledow() + QLatin1Char('\n');
    int iIlosc = 1;
    QWidget *pierwszy = nullptr;
    auto blad = [&](const QString &s, QWidget *w) {
        sBledy += QString::number(iIlosc++) + s;
        if (!pierwszy)
            pierwszy = w;
    };
    // In browse state nothing was changed, so the stored texts are kept and checked as they are.
    if (queDane->state() == fb::DataSetState::Edit || queDane->state() == fb::DataSetState::Insert) {
        QStringList w1, w2;
        // One index serves both lists because vWypelnijKonta adds each label to both.
        for (int i = 0; i < chlKonto1->count(); ++i) {
            if (chlKonto1->bZaznaczony(i))
                w1 << chlKonto1->item(i)->text();
            if (chlKonto2->bZaznaczony(i))
                w2 << chlKonto2->item(i)->text();
        }
        queDane->fieldByName(QStringLiteral("SCHEMAT_1")).setValue(schematbudzet::sTekst(w1));
        queDane->fieldByName(QStringLiteral("SCHEMAT_2")).setValue(schematbudzet::sTekst(w2));
    }
    if (isVisible()) {
        ui::FieldLink::updateAll(queDane);
        kartoteka::vSprawdzNumerINazwe(QStringLiteral("JV_SCHEMAT_BUDZET"), iIDRekordu, edtNumer, edtNazwa, blad);
    }
    if (queDane->fieldByName(QStringLiteral("SCHEMAT_1")).asString().isEmpty())
        blad(QStringLiteral(".Nie wybrano żadnego konta 1 strony!\n"), chlKonto1);
    if (queDane->fieldByName(QStringLiteral("SCHEMAT_2")).asString().isEmpty())
        blad(QStringLiteral(".Nie wybrano żadnego konta 2 strony!\n"), chlKonto2);
    if (pierwszy && isVisible())
        pierwszy->setFocus();
    // The counter starts at 1 and grows with each message, so 1 means that no error was found.
    return bPokazBledy(iIlosc, sBledy);
}
