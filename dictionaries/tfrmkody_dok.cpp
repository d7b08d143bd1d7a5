/*
 * Provides the document code list and its editor, where each code has a database generator of its
 * own holding the start number. The editor reads the generator when it opens, keeps the opening
 * value in iStartOtwarcia and the wanted one in iStart, checks the latter against the existing
 * documents in vSprawdz and writes it in vPrzedZapisem. Documents that use a code block its
 * deletion and lock its abbreviation and VAT flag.
 */
#include "tfrmkody_dok.h"

#include "pola.h"
#include "tdmkartoteka.h"
#include "uruchamianie.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QIntValidator>
#include <memory>

TfrmKody_Dok *frmKody_Dok = nullptr;
TfrmKody_DokDane *frmKody_DokDane = nullptr;

namespace {

// Serves both the list's description and the calls that open it, which keeps the class name
// identical in the two places.
const QString kKlasa = QStringLiteral("TfrmKody_Dok");

// Runs a query and returns the first column of its first row as a number. Both a failed statement
// and an empty result give 0; a caller that must tell them apart passes bOk, which is false only
// when the statement could not be opened.
int iLiczba(const QString &sZapytanie, const QVariantList &parametry, bool bPokazBlad, bool *bOk = nullptr)
{
    auto sql = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, sZapytanie, parametry, bPokazBlad);
    if (bOk)
        *bOk = sql != nullptr;
    return sql && !sql->eof() ? sql->field(0).asInteger() : 0;
}

int iDokumentyKodu(int iId)
{
    return iLiczba(QStringLiteral("SELECT COUNT(*) AS ILE FROM JV_DOKUMENTY WHERE RODZAJ_ID = ?"), {iId}, true);
}

} // namespace

// The code with ID 12 owns the generator KD_12. Reading and writing both take the name from here,
// so changing the pattern would cut existing codes off from their generators. The name is pasted
// into SQL text, which works unquoted because it holds only letters, an underscore and digits.
QString TfrmKody_DokDane::sGenerator(int iId)
{
    return QStringLiteral("KD_") + QString::number(iId);
}

TfrmKody_DokDane::TfrmKody_DokDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmKody_DokDane"), QStringLiteral("Kody dokumentów : "),
                             QStringLiteral("Nowy kod dokumentu"), QStringLiteral("KOD"),
                             QStringLiteral("GEN_JV_KODY_DOK_ID"), true})
{
    // The global follows the most recently created editor; the destructor clears it only if it
    // still points to the editor being destroyed, so a newer one is not lost.
    frmKody_DokDane = this;
    auto *siatka = new QGridLayout(pnlDane);
    edtKod = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKod"));
    edtKod->setMaxLength(5);
    kartoteka::vWielkieLitery(edtKod);
    edtOpis = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtOpis"));
    edtOpis->setMaxLength(30);
    chbVat = ui::named(new QCheckBox(pnlDane), QStringLiteral("chbVat"));
    lblLiczba = new QLabel(QStringLiteral("Liczba dokumentów : "), pnlDane);
    edtLiczba = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtLiczba"));
    edtLiczba->setReadOnly(true);
    edtStart = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtStart"));
    auto wiersz = [&](int r, const QString &tekst, QWidget *pole) {
        auto *l = new QLabel(tekst, pnlDane);
        l->setBuddy(pole);
        siatka->addWidget(l, r, 0);
        siatka->addWidget(pole, r, 1);
        return l;
    };
    wiersz(0, QStringLiteral("Skrót : "), edtKod);
    wiersz(1, QStringLiteral("Nazwa : "), edtOpis);
    wiersz(2, QStringLiteral("Dokument zawiera VAT : "), chbVat);
    // Added without wiersz because the label already exists as a member, which lets the new-code
    // branch below hide it together with its field.
    siatka->addWidget(lblLiczba, 3, 0);
    siatka->addWidget(edtLiczba, 3, 1);
    wiersz(4, QStringLiteral("Aktualny numer startowy "), edtStart);
    siatka->setColumnStretch(1, 1);
    siatka->setRowStretch(5, 1);
    edtKod->setMaximumWidth(80);
    edtLiczba->setMaximumWidth(120);
    edtStart->setMaximumWidth(120);
    new ui::FieldLink(edtKod, dscData, QStringLiteral("KOD"));
    new ui::FieldLink(edtOpis, dscData, QStringLiteral("OPIS"));
    auto *vat = new ui::FieldLink(chbVat, dscData, QStringLiteral("DOKUMENT_VAT"));
    // A ticked box is stored as 1 and a cleared one as 0, matching the 0 that vUstawDomyslne gives
    // a new row.
    vat->setCheckValues(1, 0);
    setMinimumSize(420, 230);
    resize(minimumSize());

    const int iId = bEdycja ? queData->fieldByName(QStringLiteral("ID")).asInteger() : -1;
    if (bEdycja) {
        // A code without its generator shows the engine's error and starts from 0.
        bool bOk = false;
        // GEN_ID with a step of 0 returns the current value without advancing the generator, and
        // RDB$DATABASE serves as a table with exactly one row.
        iStartOtwarcia = iLiczba(QStringLiteral("SELECT GEN_ID(") + sGenerator(iId)
                                     + QStringLiteral(", 0) FROM RDB$DATABASE"),
                                 {}, true, &bOk);
        iStart = iStartOtwarcia;
        iLiczbaDokumentow = iDokumentyKodu(iId);
        edtLiczba->setText(QString::number(iLiczbaDokumentow));
    } else {
        iStartOtwarcia = iStart = 1;
        lblLiczba->hide();
        edtLiczba->hide();
    }
    edtStart->setText(QString::number(iStart));
    kartoteka::vDostepne(edtLiczba, false);
    // A new code can be edited freely, and so can an existing one with no documents. With 3
    // documents, say, the abbreviation and the VAT flag are locked, while the start number stays
    // open.
    const bool bWolne = !(bEdycja && iLiczbaDokumentow > 0);
    kartoteka::vDostepne(edtKod, bWolne);
    kartoteka::vDostepne(chbVat, bWolne);

    // The start number has no FieldLink, so typing in it would not put the dataset into edit state
    // by itself. textEdited reacts to the user's typing only, so the setText calls in this class
    // do not trigger it.
    connect(edtStart, &QLineEdit::textEdited, this, [this] {
        // A changed start value is a change of the row.
        if (queData->active() && !queData->isEditing())
            queData->edit();
    });
    connect(edtStart, &QLineEdit::editingFinished, this, [this] { vStartWyjscie(); });
}

TfrmKody_DokDane::~TfrmKody_DokDane()
{
    if (frmKody_DokDane == this)
        frmKody_DokDane = nullptr;
}

// Takes over the typed number when the field is left. Text that is empty, not a whole number or
// too large for an int is replaced by the opening value, so iStart always holds a usable number.
void TfrmKody_DokDane::vStartWyjscie()
{
    bool bOk = false;
    const int i = edtStart->text().trimmed().toInt(&bOk);
    if (bOk) {
        iStart = i;
    } else {
        iStart = iStartOtwarcia;
        edtStart->setText(QString::number(iStartOtwarcia));
    }
}

// The start number is not among these defaults because it lives in the generator, not in the row.
void TfrmKody_DokDane::vUstawDomyslne()
{
    queData->fieldByName(QStringLiteral("NUMER")).setValue(0);
    queData->fieldByName(QStringLiteral("DOKUMENT_VAT")).setValue(0);
    queData->fieldByName(QStringLiteral("SYSTEMOWY")).setValue(0);
}

// Checks the code, the name and, for an existing row, the start number. A fault in one does not
// stop the others from being checked, so several can be reported together.
void TfrmKody_DokDane::vSprawdz()
{
    const QString sKod = queData->fieldByName(QStringLiteral("KOD")).asString().trimmed().toUpper();
    // The uniqueness query leaves out the row's own ID, otherwise an unchanged code would collide
    // with itself. An inserted row passes -1, which is meant to match no stored row, so the code
    // is compared with all of them.
    const int iId = queData->state() == fb::DataSetState::Insert ? -1
                                                                  : queData->fieldByName(QStringLiteral("ID")).asInteger();
    if (sKod.isEmpty())
        vBlad(QStringLiteral(". Pole kod dokumentu nie może być puste !"), edtKod);
    else if (iLiczba(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK WHERE KOD = ? AND ID <> ?"), {sKod, iId}, false)
             > 0)
        vBlad(QStringLiteral(". Pole kod dokumentu musi być unikalne !"), edtKod);
    if (queData->fieldByName(QStringLiteral("OPIS")).asString().trimmed().isEmpty())
        vBlad(QStringLiteral(". Pole Nazwa dokumentu nie może być puste !"), edtOpis);
    if (bEdycja) {
        bool bOk = false;
        const int i = edtStart->text().trimmed().toInt(&bOk);
        if (!bOk) {
            vBlad(QStringLiteral(". Niepoprawny format cyfry."), edtStart);
        } else {
            // Reads the field again rather than relying on vStartWyjscie, so iStart matches the
            // text being checked.
            iStart = i;
            const int iMax = iLiczba(QStringLiteral("SELECT MAX(INDEKS_RDOK) AS M FROM JV_DOKUMENTY WHERE RODZAJ_ID = ?"),
                                     {iId}, true);
            // The start may equal the highest index in use but not go below it: with a maximum of
            // 57, 57 passes and 56 is refused. Stepping the generator by 1 from 57 gives 58,
            // whereas a lower start would lead back to numbers already taken.
            if (iStart < iMax)
                vBlad(QStringLiteral(". Nowy numer startowy nie może być mniejszy niż ") + QString::number(iMax), edtStart);
        }
    }
}

// Stores the start number along with the row. An inserted row must already have its ID here, since
// the generator's name is built from it; an existing row touches its generator only when the
// number differs from the opening one.
void TfrmKody_DokDane::vPrzedZapisem()
{
    fb::Field &kod = queData->fieldByName(QStringLiteral("KOD"));
    // Normalised exactly as in vSprawdz, so " ab" is stored as "AB", the form whose uniqueness was
    // checked.
    kod.setValue(kod.asString().trimmed().toUpper());
    const int iId = queData->fieldByName(QStringLiteral("ID")).asInteger();
    const QString sNazwa = sGenerator(iId);
    if (queData->state() == fb::DataSetState::Insert) {
        // In the row's own transaction: the generator is committed with the row or not at all.
        auto wykonaj = [this](const QString &sZapytanie, const QVariantList &parametry = {}) {
            auto sql = std::make_unique<fb::Sql>(queData->database(), queData->transaction());
            sql->setSql(sZapytanie);
            for (int i = 0; i < parametry.size(); ++i)
                sql->params()[i].setValue(parametry[i]);
            sql->execQuery();
            // Returning the statement keeps it alive until the end of the caller's expression,
            // long enough for the count to be read from its first field.
            return sql;
        };
        // A generator left behind by an earlier code of that ID is reused.
        const bool bIstnieje
            = wykonaj(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {sNazwa})
                  ->field(0)
                  .asInteger()
              > 0;
        // Creating a generator whose name already exists is an error, hence the count first.
        if (!bIstnieje)
            wykonaj(QStringLiteral("CREATE GENERATOR ") + sNazwa);
        // Runs for a reused generator too, replacing whatever value it was left with. The name and
        // number are joined into the text because this statement takes no parameters.
        wykonaj(QStringLiteral("SET GENERATOR ") + sNazwa + QStringLiteral(" TO ") + QString::number(iStart));
    } else if (iStart != iStartOtwarcia) {
        // The session's statement shows its own error; the row is stored either way.
        delete dmMain->objUtworzTIBSQL(true, QStringLiteral("SET GENERATOR ") + sNazwa + QStringLiteral(" TO ")
                                                 + QString::number(iStart));
    }
}

// The description is built by a lambda called on the spot, because the base class needs it
// complete before this constructor's body runs. bezWyboru keeps its default, Zero, so a picker
// closed without a choice leaves 0 in the owner's Tag.
TfrmKody_Dok::TfrmKody_Dok(QWidget *owner, bool choice)
    : TfrmKartotekaLista(owner, choice, [] {
          Opis o;
          o.sKlasa = kKlasa;
          o.sTytul = QStringLiteral("Kody dokumentów");
          o.sTabela = QStringLiteral("JV_KODY_DOK");
          o.sSortowanie = QStringLiteral("KOD");
          o.sPrefiks = QStringLiteral("frmKody_Dok");
          o.sNazwaUpdate = QStringLiteral("updOwnKodyDok");
          o.wzor = dmKartoteka ? dmKartoteka->updKody : nullptr;
          o.sPytanieUsun = QStringLiteral("Usunąć wybrany kod dokumentu ?");
          o.sPolaCheckbox = QStringLiteral("DOKUMENT_VAT,SYSTEMOWY,");
          return o;
      }())
{
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("KOD"), QStringLiteral("Kod"), 70),
                         ui::GridColumn(QStringLiteral("DOKUMENT_VAT"), QStringLiteral("Vat"), 50),
                         ui::GridColumn(QStringLiteral("SYSTEMOWY"), QStringLiteral("Systemowy"), 80),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 300)});
}

TfrmKody_Dok::~TfrmKody_Dok()
{
    if (frmKody_Dok == this)
        frmKody_Dok = nullptr;
}

// The editor works on the list's own query and data source, so it changes the list's current row
// directly rather than a copy.
TfrmKartotekaDane *TfrmKody_Dok::utworzEdytor(bool bEdycja)
{
    return new TfrmKody_DokDane(this, bEdycja, queData, dscData);
}

// Counts the current row's documents in the database at the moment of deletion; a single one is
// enough to refuse, with a message to the user.
bool TfrmKody_Dok::bMoznaUsunac()
{
    if (iDokumentyKodu(queData->fieldByName(QStringLiteral("ID")).asInteger()) > 0) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Kod dokumentu nie może być usunięty!!"),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    return true;
}

void TdmKartoteka::KodyDokMDI(QObject *)
{
    kartoteka::otworz<TfrmKody_Dok>("KodyDokMDI", kKlasa, nullptr, {}, nullptr, false);
}

// Unlike KodyDokMDI, this passes the calling window as the owner.
void TdmKartoteka::KodyDokModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmKody_Dok>("KodyDokModalne", kKlasa, owner, {}, owner, true);
}
