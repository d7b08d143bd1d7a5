/*
 * Shows the yearly figures of a single account by running one stored procedure and listing its
 * rows, with the account's symbol and name in a strip on top. The constructor fixes the account
 * and the document codes, builds the strip and the columns, and starts the list only at the end.
 * From then on the query text comes from sWywolanie and its values from vUstawParametry, which
 * reads the stored account, the booking state and the codes. On closing, control goes back to the
 * owner window.
 */
#include "tfrmprezentacjakonto.h"

#include "corelib/session/sesja.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPrezentacjaKonto *frmPrezentacjaKonto = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    // The choices of period and balance flag are switched off: the query in sWywolanie has no
    // parameter for either.
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = false;
    o.bBilans = false;
    return o;
}

QLineEdit *poleInfo(QWidget *rodzic, const QString &sNazwa, const QString &sTekst)
{
    auto *pole = ui::named(new QLineEdit(sTekst, rodzic), sNazwa);
    pole->setReadOnly(true);
    pole->setFocusPolicy(Qt::NoFocus);
    QPalette p = pole->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    pole->setPalette(p);
    // Puts the cursor at the start, so a text longer than the field shows its beginning and not
    // its end.
    pole->setCursorPosition(0);
    return pole;
}

} // namespace

TfrmPrezentacjaKonto::TfrmPrezentacjaKonto(QWidget *wlasciciel, int iKontoId, const QString &sSymbol,
                                           const QString &sNazwa, const QString &sKody)
    : TfrmZestawienieJV(QStringLiteral("TfrmPrezentacjaKonto"), opcje()), iKonto(iKontoId), sSymbolKonta(sSymbol),
      sNazwaKonta(sNazwa), m_wlasciciel(wlasciciel)
{
    setCaption(QStringLiteral(" Prezentacja stanów rocznych na koncie : ") + sSymbol);
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie prezentacji stanów -> obroty roczne .\n");
    sKomunikatPrzebudowy = QStringLiteral("frmPrezentacjaKonto->actSQL(...) \n\n");
    sKomunikatSortowania = QStringLiteral("frmPrezentacjaKonto->TitleClick(...) \n\n");
    sPolaCheckbox.clear();
    sPoleSortowania = QStringLiteral("OKRES");
    sSzukana = sPoleSortowania;
    // Rebuilds the list of codes from whole numbers alone: " 3, x,,7" becomes "3,7". A text
    // without a number ends up empty, which vUstawParametry sends as NULL.
    QStringList kody;
    for (const QString &s : sKody.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool bLiczba = false;
        const int id = s.trimmed().toInt(&bLiczba);
        if (bLiczba)
            kody << QString::number(id);
    }
    sTypDok = kody.join(QLatin1Char(','));

    // The account above the criteria.
    Panel1 = ui::named(new QWidget(this), QStringLiteral("Panel1"));
    auto *gora = new QHBoxLayout(Panel1);
    gora->setContentsMargins(4, 4, 4, 2);
    gora->addWidget(new QLabel(QStringLiteral("Symbol"), Panel1));
    edtSymbol = poleInfo(Panel1, QStringLiteral("edtSymbol"), sSymbol);
    edtSymbol->setFixedWidth(160);
    gora->addWidget(edtSymbol);
    gora->addSpacing(12);
    gora->addWidget(new QLabel(QStringLiteral("Konto"), Panel1));
    edtNazwa = poleInfo(Panel1, QStringLiteral("edtNazwa"), sNazwa);
    gora->addWidget(edtNazwa, 1);
    // Position 0 puts the strip above what the base class has already laid out.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, Panel1);

    grdGrid->setColumns({{QStringLiteral("OKRES"), QStringLiteral("Okres"), 100},
                         {QStringLiteral("MIES_WN"), QStringLiteral("Mies. WN"), 100},
                         {QStringLiteral("MIES_MA"), QStringLiteral("Mies. MA"), 100},
                         {QStringLiteral("NARAST_WN"), QStringLiteral("Narastające WN"), 100},
                         {QStringLiteral("NARAST_MA"), QStringLiteral("Narastające MA"), 100},
                         {QStringLiteral("SALDO_WN"), QStringLiteral("Saldo WN"), 100},
                         {QStringLiteral("SALDO_MA"), QStringLiteral("Saldo MA"), 100},
                         {QStringLiteral("CUR_MIES"), QStringLiteral("Miesiąc"), 60, false},
                         {QStringLiteral("ID"), QStringLiteral("ID"), 60}});
    if (btnKodDok) {
        // Picture 43 goes with an empty list of codes, 44 with a list narrowed by codes. Both uses
        // of the number must stay the same.
        btnKodDok->setProperty("iObraz", sTypDok.isEmpty() ? 43 : 44);
        if (dmMain && sesjaMain()->PobierzPrzyciski())
            btnKodDok->setIcon(sesjaMain()->PobierzPrzyciski()->icon(sTypDok.isEmpty() ? 43 : 44));
    }
    // Stays last and in this constructor: a virtual call made while the base constructor runs
    // would not reach this class's overrides.
    vUruchom();
}

TfrmPrezentacjaKonto::~TfrmPrezentacjaKonto()
{
    // Clears the global pointer only if it still points here, so a window that goes away late does
    // not wipe the pointer to a newer one.
    if (frmPrezentacjaKonto == this)
        frmPrezentacjaKonto = nullptr;
}

QString TfrmPrezentacjaKonto::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_PREZENTACJA_STAN_KONTO(:KONTO,:KSIEG,:TYP_DOK)");
}

// Does not call the base version, so every parameter named in sWywolanie has to be set here.
void TfrmPrezentacjaKonto::vUstawParametry()
{
    queData->paramByName(QStringLiteral("KONTO")).setAsInteger(iKonto);
    queData->paramByName(QStringLiteral("KSIEG")).setAsInteger(iKsieg);
    if (sTypDok.isEmpty())
        queData->paramByName(QStringLiteral("TYP_DOK")).clear();
    else
        queData->paramByName(QStringLiteral("TYP_DOK")).setAsString(sTypDok);
}

void TfrmPrezentacjaKonto::vPozycjeWydruku(QStringList &linie) const
{
    linie << QString::number(iKonto) << QString::number(iKsieg);
}

void TfrmPrezentacjaKonto::closing()
{
    TfrmZestawienieJV::closing();
    // The QPointer turns null if the owner was destroyed first, hence the test before enabling it.
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
}
