/*
 * Shows the postings of one account from the procedure JV_TRANSAKCJE_KONTA and totals them under
 * the grid. The class fills in the hooks of TfrmZestawienieJV: the call, the period condition, the
 * parameters, the work after opening and the lines for the printout. The constructor prepares the
 * state those hooks read and starts the base last. A click on a column title replaces the order
 * line of the statement and has the base rebuild the list. Closing gives the calling window back
 * to the user.
 */
#include "tfrmtransakcjekonta.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <sys/formats.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>

#include <QToolButton>

#include <QLineEdit>

TfrmTransakcjeKonta *frmTransakcjeKonta = nullptr;

namespace {

// Evaluated while the base class is being constructed, so it must not depend on anything in the
// window itself.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bBilans = false;
    o.bLiniaWarunku = true;
    return o;
}

// With no finance module loaded the answer is true, so documents are then ordered by NUMER_DOK
// rather than INDEKS_DOK.
bool bNumerRdok()
{
    return !dmFinanse || dmFinanse->bNumerRdok;
}

QString sKwota2(const sys::Decimal &d)
{
    return sys::formatDecimal(d, 2);
}

} // namespace

// The parameters carry other names than the members they fill: iOkresKonta goes to iOkres and
// sKody to sTypDok, the latter after sifting.
TfrmTransakcjeKonta::TfrmTransakcjeKonta(QWidget *wlasciciel, int iOkresKonta, int iKontoId, const QString &sSymbol,
                                         const QString &sNazwa, const QString &sKody)
    : TfrmZestawienieJV(QStringLiteral("TfrmTransakcjeKonta"), opcje()), iKonto(iKontoId), sSymbolKonta(sSymbol),
      sNazwaKonta(sNazwa), m_wlasciciel(wlasciciel)
{
    setCaption(QStringLiteral(" Transakcje konta ") + sSymbol + QStringLiteral("  ") + sNazwa);
    sTematPomocy = QStringLiteral("HTML/J_V/TransakcjeKonta.html");
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie Transakcji dla konta ") + sNazwa + QStringLiteral("\n");
    sKomunikatPrzebudowy = QStringLiteral("frmTransakcjeKonta->actSQL(...) .\n\n");
    sKomunikatSortowania = QStringLiteral("frmTransakcjeKonta->TitleClick(...) \n\n");
    sPolaCheckbox.clear();
    sPoleSortowania = QStringLiteral("OKRES");
    sSzukana = sPoleSortowania;
    // Any negative period is stored as -1, the value that stands for all periods.
    iOkres = iOkresKonta < 0 ? -1 : iOkresKonta;
    // Only digits and commas of the code list reach the statement's parameter.
    QStringList kody;
    for (const QString &s : sKody.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool bLiczba = false;
        const int id = s.trimmed().toInt(&bLiczba);
        if (bLiczba)
            kody << QString::number(id);
    }
    // Pieces that are not whole numbers are dropped and the rest written afresh: "3, x,07" becomes
    // "3,7". If nothing is left the text is empty, which vUstawParametry passes on as NULL.
    sTypDok = kody.join(QLatin1Char(','));
    grdGrid->setColumns({{QStringLiteral("ID_OKRESU"), QStringLiteral("Okres"), 60, false},
                         {QStringLiteral("OKRES"), QStringLiteral("Okres"), 86},
                         {QStringLiteral("RODZAJ_DOK"), QStringLiteral("Typ. dok"), 66},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Dokument"), 118},
                         {QStringLiteral("LP"), QStringLiteral("Lp"), 42},
                         {QStringLiteral("NUMER_DZIENNIKA"), QStringLiteral("Nr dziennika"), 80},
                         {QStringLiteral("DATA_OP"), QStringLiteral("Data op. gosp."), 88},
                         {QStringLiteral("DATA_DOK"), QStringLiteral("Data dok."), 70},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 93},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 82},
                         {QStringLiteral("KONTO_PRZECIW"), QStringLiteral("Konto przecistawne"), 114},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Nr. rach."), 150},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść"), 250}});
    // The fields come back in the order of the titles given here, and the four assignments below
    // rely on that order.
    const QList<QLineEdit *> pola =
        vPolaSum({QStringLiteral("Suma WN"), QStringLiteral("Suma MA"), QStringLiteral("Saldo WN"),
                  QStringLiteral("Saldo MA")},
                 100);
    edtWN = ui::named(pola[0], QStringLiteral("edtWN"));
    edtMA = ui::named(pola[1], QStringLiteral("edtMA"));
    edtSaldoWN = ui::named(pola[2], QStringLiteral("edtSaldoWN"));
    edtSaldoMA = ui::named(pola[3], QStringLiteral("edtSaldoMA"));
    for (QLineEdit *e : pola)
        e->setText(QStringLiteral("0.00"));
    // The starting order runs by period, then document, then line. The document-number setting
    // decides whether the document is compared by its number or by its index.
    sKolejnoscPoczatkowa = bNumerRdok() ? QStringLiteral(" ORDER BY ID_OKRESU ASC,NUMER_DOK ASC,LP ASC")
                                        : QStringLiteral(" ORDER BY ID_OKRESU ASC,INDEKS_DOK ASC,LP ASC");
    // The button shows by its picture whether the list is narrowed to some document types: 43 when
    // sTypDok is empty, 44 when it holds codes. The number is also kept in the property iObraz,
    // even when there is no image list to draw from.
    if (btnKodDok) {
        btnKodDok->setProperty("iObraz", sTypDok.isEmpty() ? 43 : 44);
        if (dmMain && sesjaMain()->PobierzPrzyciski())
            btnKodDok->setIcon(sesjaMain()->PobierzPrzyciski()->icon(sTypDok.isEmpty() ? 43 : 44));
    }
    // Kept as the last step: the hooks of this class read iOkres, sTypDok and the sum fields, so
    // all of them must be set by now.
    vUruchom();
}

TfrmTransakcjeKonta::~TfrmTransakcjeKonta()
{
    // The global pointer is cleared only if it still points here, so destroying one window does
    // not lose track of another that has taken its place.
    if (frmTransakcjeKonta == this)
        frmTransakcjeKonta = nullptr;
}

// The parameter names must match those filled in vUstawParametry.
QString TfrmTransakcjeKonta::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_TRANSAKCJE_KONTA(:KONTO,:KSIEG,:TYP_DOK)");
}

// A condition is returned for all periods too, and it then leaves out rows with a negative
// ID_OKRESU. Period 3 gives "WHERE ID_OKRESU = 3".
QString TfrmTransakcjeKonta::sWarunekOkna() const
{
    return iOkres < 0 ? QStringLiteral("WHERE ID_OKRESU >=0")
                      : QStringLiteral("WHERE ID_OKRESU = ") + QString::number(iOkres);
}

void TfrmTransakcjeKonta::vUstawParametry()
{
    queData->paramByName(QStringLiteral("KONTO")).setAsInteger(iKonto);
    queData->paramByName(QStringLiteral("KSIEG")).setAsInteger(iKsieg);
    // An empty code list is sent as NULL and not as an empty text; the header's "empty for all"
    // rests on this.
    if (sTypDok.isEmpty())
        queData->paramByName(QStringLiteral("TYP_DOK")).clear();
    else
        queData->paramByName(QStringLiteral("TYP_DOK")).setAsString(sTypDok);
}

// Walks through the whole opened result to add up both sides, then shows the sums and the balance.
// With the dataset closed, the sums are reset and the fields show zeros.
void TfrmTransakcjeKonta::vPoOtwarciu()
{
    dSumaWn = sys::Decimal();
    dSumaMa = sys::Decimal();
    if (queData->active()) {
        // The walk moves the dataset's cursor, so the row number is kept and restored afterwards.
        // The controls are disabled meanwhile so that the grid does not follow each step.
        const int nr = queData->recNo();
        queData->disableControls();
        for (queData->first(); !queData->eof(); queData->next()) {
            // Rows with a negative period stay out of the sums even if they are in the result.
            if (queData->fieldByName(QStringLiteral("ID_OKRESU")).asInteger() < 0)
                continue;
            const fb::Field &wn = queData->fieldByName(QStringLiteral("KWOTA_WN"));
            const fb::Field &ma = queData->fieldByName(QStringLiteral("KWOTA_MA"));
            if (!wn.isNull())
                dSumaWn = dSumaWn + wn.asDecimal();
            if (!ma.isNull())
                dSumaMa = dSumaMa + ma.asDecimal();
        }
        if (nr > 0)
            queData->setRecNo(nr);
        else
            queData->first();
        queData->enableControls();
    }
    // The balance stands on the larger side only: 150.00 WN against 100.00 MA gives Saldo WN 50.00
    // and Saldo MA 0.00. Equal sums leave both at zero.
    sys::Decimal saldoWn, saldoMa;
    if (dSumaWn > dSumaMa)
        saldoWn = dSumaWn - dSumaMa;
    else if (dSumaMa > dSumaWn)
        saldoMa = dSumaMa - dSumaWn;
    edtWN->setText(sKwota2(dSumaWn));
    edtMA->setText(sKwota2(dSumaMa));
    edtSaldoWN->setText(sKwota2(saldoWn));
    edtSaldoMA->setText(sKwota2(saldoMa));
}

// Builds the order line so that rows equal in the clicked column still come in a definite order by
// period, document and line, all in the same direction. KWOTA_WN descending without the number
// setting gives "ORDER BY KWOTA_WN DESC,ID_OKRESU DESC,INDEKS_DOK DESC,LP DESC".
QString TfrmTransakcjeKonta::sKolejnosc(const QString &sPole, bool bTekst, bool bRosnaco, bool bNumer)
{
    const QString k = bRosnaco ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString sDok = bNumer ? QStringLiteral("NUMER_DOK") : QStringLiteral("INDEKS_DOK");
    // The visible column OKRES holds the period's name, so the sort goes by ID_OKRESU; sorting by
    // the name would put the periods in alphabetical order.
    if (sPole == QLatin1String("OKRES") || sPole == QLatin1String("ID_OKRESU"))
        return bRosnaco ? QStringLiteral("ORDER BY ID_OKRESU ASC,NUMER_DOK ASC, LP ASC")
                        : QStringLiteral("ORDER BY ID_OKRESU DESC, NUMER_DOK DESC, LP DESC");
    if (sPole == QLatin1String("NUMER_DOK"))
        return QStringLiteral("ORDER BY %1 %2, ID_OKRESU %2, NUMER_DOK %2").arg(sDok, k);
    if (sPole == QLatin1String("LP"))
        return QStringLiteral("ORDER BY LP %1, ID_OKRESU %1, NUMER_DOK %1").arg(k);
    // Text columns are compared in upper case, so capital and small letters do not split the
    // order. The three texts go in with one arg() call, so a percent sign inside one of them is
    // not taken for a placeholder.
    if (bTekst)
        return QStringLiteral("ORDER BY %1 %2,ID_OKRESU %2,%3 %2,LP %2").arg(CStanListy::sPoPolsku(QStringLiteral("UPPER(") + sPole + QLatin1Char(')')), k, sDok);
    return QStringLiteral("ORDER BY %1 %2,ID_OKRESU %2,%3 %2,LP %2").arg(sPole, k, sDok);
}

void TfrmTransakcjeKonta::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna)
        return;
    // A copy of the column is taken because it is still needed after the list has been rebuilt.
    ui::GridColumn k = *kolumna;
    // Only the query's own columns become part of the order line.
    const fb::Field *pole = queData->active() ? queData->findField(k.fieldName) : nullptr;
    if (!pole)
        return;
    // The current row's ID is noted before the rebuild, while the dataset still stands on it.
    iIDPowrotu = qz::iIDBiezacy(queData, 0);
    // sPoleSortowania still names the previous column here, so the call can compare the two; it is
    // replaced only after the rebuild. bRosnaco is read after this call.
    bKliknieto(k.fieldName, sPoleSortowania);
    QStringList &sql = queData->sql();
    // The order belongs in the third line of the statement; missing lines are added empty so that
    // index 2 exists.
    while (sql.size() < 3)
        sql << QString();
    sql[2] = sKolejnosc(k.fieldName, qz::bPoleTekstowe(pole), bRosnaco, bNumerRdok());
    const QString sPrzed = sKomunikatPrzebudowy;
    // For the length of this rebuild the sorting message stands in for the usual one, which is put
    // back right after.
    sKomunikatPrzebudowy = sKomunikatSortowania;
    vPrzebuduj();
    sKomunikatPrzebudowy = sPrzed;
    sPoleSortowania = k.fieldName;
    vUstawSzukanie(&k);
}

// The printout takes these values by position: account, books, period. A period of -1 goes out as
// it is.
void TfrmTransakcjeKonta::vPozycjeWydruku(QStringList &linie) const
{
    linie << QString::number(iKonto) << QString::number(iKsieg) << QString::number(iOkres);
}

void TfrmTransakcjeKonta::vOpisyWydruku(QStringList &) const
{
}

// The base finishes its own closing first. The guarded pointer turns null if the calling window
// has been destroyed, so a vanished caller is simply skipped.
void TfrmTransakcjeKonta::closing()
{
    TfrmZestawienieJV::closing();
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
}
