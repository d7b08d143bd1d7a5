/*
 * Builds the list of correspondence addressees and the editor for a single one. The list describes
 * its table, sorting and texts to the shared list base, then creates the editor on demand with its
 * own query and data source, so both windows work on the same record. Field links tie the edits to
 * that record, and vSprawdz checks the record rather than the widgets. The launchers at the end
 * open the list stand-alone or for choosing, optionally with a field and a value.
 */
#include "tfrmadresat.h"

#include "corelib/lists/tytulypol.h"

#include "tdmkartoteka.h"
#include "uruchamianie.h"

#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TfrmAdresat *frmAdresat = nullptr;
TfrmAdresatDane *frmAdresatDane = nullptr;

namespace {
// Goes both into the list's Opis and to kartoteka::otworz, so one constant keeps the two names
// equal.
const QString kKlasa = QStringLiteral("TfrmAdresat");
}

TfrmAdresatDane::TfrmAdresatDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmAdresatDane"), QStringLiteral("Adresaci : "),
                             QStringLiteral("Nowy Adresat"), QStringLiteral("NAZWA"), QStringLiteral("GEN_KL_ADRESAT_ID")})
{
    // The newest editor takes over this pointer; the destructor clears it only if no later editor
    // has replaced it.
    frmAdresatDane = this;
    // Creates an edit limited to dlugosc characters and ties it to a column of dscData. The limits
    // are written by hand in the calls below, so they have to be kept in step with the table.
    auto pole = [this](const char *nazwa, const char *kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit(pnlDane), QLatin1String(nazwa));
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, dscData, QLatin1String(kolumna));
        return e;
    };
    edtNazwa = pole("edtNazwa", "NAZWA", 60);
    edtNazwa2 = pole("edtNazwa2", "NAZWA_2", 60);
    edtNazwa3 = pole("edtNazwa3", "NAZWA_3", 60);
    auto *grpAdres = ui::named(new QGroupBox(QStringLiteral(" Adres : "), pnlDane), QStringLiteral("grpAdres"));
    edtKodPoczt = pole("edtKodPoczt", "KOD_POCZT", 6);
    edtPoczta = pole("edtPoczta", "POCZTA", 60);
    edtMiejscowosc = pole("edtMiejscowosc", "MIEJSCOWOSC", 60);
    edtUlica = pole("edtUlica", "ULICA", 60);
    edtBudynek = pole("edtBudynek", "BUDYNEK", 6);
    edtLokal = pole("edtLokal", "LOKAL", 10);
    edtTelefon = pole("edtTelefon", "TELEFON", 30);

    auto *siatka = new QGridLayout(pnlDane);
    auto *lblNazwa = new QLabel(QStringLiteral("Nazwa linia 1"), pnlDane);
    QFont f = lblNazwa->font();
    // The underline marks the one field that vSprawdz insists on.
    f.setUnderline(true);
    lblNazwa->setFont(f);
    siatka->addWidget(lblNazwa, 0, 0);
    siatka->addWidget(edtNazwa, 0, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Nazwa linia 2"), pnlDane), 1, 0);
    siatka->addWidget(edtNazwa2, 1, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Nazwa linia 3"), pnlDane), 2, 0);
    siatka->addWidget(edtNazwa3, 2, 1);
    siatka->addWidget(grpAdres, 3, 0, 1, 2);
    // The address edits were created under pnlDane; adding them to this layout moves them under
    // grpAdres. The grid has six columns, 0 to 5: edtPoczta starts at 3 and spans 3,
    // edtMiejscowosc starts at 1 and spans 5, so both end level with edtLokal.
    auto *adres = new QGridLayout(grpAdres);
    adres->addWidget(new QLabel(QStringLiteral("Kod Pocztowy :"), grpAdres), 0, 0);
    adres->addWidget(edtKodPoczt, 0, 1);
    adres->addWidget(new QLabel(QStringLiteral("Poczta :"), grpAdres), 0, 2);
    adres->addWidget(edtPoczta, 0, 3, 1, 3);
    adres->addWidget(new QLabel(QStringLiteral("Miejscowość :"), grpAdres), 1, 0);
    adres->addWidget(edtMiejscowosc, 1, 1, 1, 5);
    adres->addWidget(new QLabel(QStringLiteral("Ulica :"), grpAdres), 2, 0);
    adres->addWidget(edtUlica, 2, 1);
    adres->addWidget(new QLabel(QStringLiteral("Nr"), grpAdres), 2, 2);
    adres->addWidget(edtBudynek, 2, 3);
    adres->addWidget(new QLabel(QStringLiteral("Lokal"), grpAdres), 2, 4);
    adres->addWidget(edtLokal, 2, 5);
    adres->addWidget(new QLabel(QStringLiteral("Telefon :"), grpAdres), 3, 0);
    adres->addWidget(edtTelefon, 3, 1, 1, 5);
    adres->setColumnStretch(1, 1);
    // Column 1 takes the spare width for the street; the cap keeps the postal code from growing
    // with it.
    edtKodPoczt->setMaximumWidth(70);
    edtBudynek->setMaximumWidth(60);
    edtLokal->setMaximumWidth(60);
    siatka->setColumnStretch(1, 1);
    setMinimumSize(520, 300);
    resize(minimumSize());
}

TfrmAdresatDane::~TfrmAdresatDane()
{
    if (frmAdresatDane == this)
        frmAdresatDane = nullptr;
}

// Only the first name line is required. Trimming makes a name of nothing but spaces count as
// empty.
void TfrmAdresatDane::vSprawdz()
{
    if (queData->fieldByName(QStringLiteral("NAZWA")).asString().trimmed().isEmpty())
        vBlad(QStringLiteral(". Nazwa adresata nie może być puste! "), edtNazwa);
}

// The lambda is called on the spot because the base constructor needs the finished description
// before this body runs.
TfrmAdresat::TfrmAdresat(QWidget *owner, bool choice, const QString &sPole, const QString &sWartosc)
    : TfrmKartotekaLista(owner, choice, [] {
          Opis o;
          o.sKlasa = kKlasa;
          o.sTytul = QStringLiteral("Adresaci korespondencji");
          o.sTabela = QStringLiteral("KL_ADRESAT");
          o.sSortowanie = QStringLiteral("NAZWA");
          o.sPrefiks = QStringLiteral("frmAdresat");
          o.sNazwaUpdate = QStringLiteral("updOwnAdresat");
          o.wzor = dmKartoteka ? dmKartoteka->updAdresat : nullptr;
          o.sPytanieUsun = QStringLiteral("Usunąć wybranego adresata ?");
          o.bezWyboru = BezWyboru::IdZnalezionego;
          return o;
      }(), sPole, sWartosc)
{
    QList<ui::GridColumn> kolumny;
    for (const char *k : {"ID", "NAZWA", "NAZWA_2", "NAZWA_3", "MIEJSCOWOSC", "POCZTA", "KOD_POCZT", "ULICA", "BUDYNEK",
                          "LOKAL", "TELEFON", "DODAL", "DATA_DODANIA", "ZMIENIL", "DATA_ZMIANY"}) {
        const QString s = QLatin1String(k);
        // ID gets 40, the name columns 200 and the others 90: NAZWA_2 starts with NAZWA and gets
        // 200, KOD_POCZT falls through to 90.
        const int szer = s == QLatin1String("ID") ? 40 : s.startsWith(QLatin1String("NAZWA")) ? 200 : 90;
        const QString tytul = sTytulPola(s);
        kolumny << ui::GridColumn(s, tytul.isEmpty() ? s : tytul, szer);
    }
    grdGrid->setColumns(kolumny);
}

TfrmAdresat::~TfrmAdresat()
{
    if (frmAdresat == this)
        frmAdresat = nullptr;
}

TfrmKartotekaDane *TfrmAdresat::utworzEdytor(bool bEdycja)
{
    return new TfrmAdresatDane(this, bEdycja, queData, dscData);
}

void TfrmAdresat::vBladUsuwania(const std::exception &blad)
{
    ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można wykonać operacji usuwania.\n\n Błąd : ") + CTeksty::sOpisBledu(blad),
                         ui::MessageBox::Icon::Warning);
    // Has to be cleared before vOdswiez, or the refresh would still run with the old setting.
    bPozycjonuj = false;
    vOdswiez();
}

namespace {

void vOtworzAdresatow(const char *sNazwa, QWidget *owner, bool choice, const QString &sPole = {},
                      const QString &sWartosc = {})
{
    // The arguments after the empty fourth one follow the TfrmAdresat constructor, which is why
    // owner is passed twice.
    kartoteka::otworz<TfrmAdresat>(sNazwa, kKlasa, owner, {}, owner, choice, sPole, sWartosc);
}

} // namespace

void TdmKartoteka::AdresatMDI(QObject *)
{
    vOtworzAdresatow("AdresatMDI", nullptr, false);
}

void TdmKartoteka::AdresatModalne(QWidget *owner)
{
    vOtworzAdresatow("AdresatModalne", owner, true);
}

void TdmKartoteka::AdresatModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    vOtworzAdresatow("AdresatModalneTekst", owner, true, sPole, sWartosc);
}
