/*
 * Shows the banks in a list that can also serve for choosing one. opisListy gives the shared list
 * base its table, filter, order and texts, and the constructor adds the grid columns. Editing goes
 * to a TfrmBankiDane that works on the list's own query and data source. The launchers at the end
 * pass through vOtworzBanki, and the stand-alone one first makes sure that queBank is open.
 */
#include "tfrmbanki.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "sprawdzanie.h"
#include "tdmkartoteka.h"
#include "tfrmbankidane.h"
#include "uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

TfrmBanki *frmBanki = nullptr;

// Static because it runs while the base class is still being constructed, when no member of this
// object may be used yet. A null dmKartoteka is allowed for and leaves the update template null.
TfrmKartotekaLista::Opis TfrmBanki::opisListy()
{
    Opis o;
    o.sKlasa = QStringLiteral("TfrmBanki");
    o.sTytul = QStringLiteral("Banki");
    o.sTabela = QStringLiteral("KL_BANKI");
    o.sWarunek = QStringLiteral("ID>0");
    o.sSortowanie = QStringLiteral("NAZWA");
    // Holds a whole clause, keyword included, whereas sSortowanie holds the bare column name. The
    // space after "by" separates the keyword from the expression that sPoPolsku returns.
    o.sPorzadek = QStringLiteral("order by ") + CStanListy::sPoPolsku(QStringLiteral("nazwa"));
    o.sPrefiks = QStringLiteral("frmBanki");
    o.sNazwaUpdate = QStringLiteral("updOwnBanki");
    o.wzor = dmKartoteka ? dmKartoteka->updBank : nullptr;
    o.sPytanieUsun = QStringLiteral("Usunąć wybrany bank ?");
    o.sPolaCheckbox = QStringLiteral("GRUPOWANIE");
    o.bKlawiszPomocy = false;
    o.bezWyboru = BezWyboru::IdZnalezionego;
    return o;
}

TfrmBanki::TfrmBanki(QWidget *owner, bool choice, const QString &sPole, const QString &sWartosc)
    : TfrmKartotekaLista(owner, choice, opisListy(), sPole, sWartosc)
{
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 180),
                         ui::GridColumn(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 70),
                         ui::GridColumn(QStringLiteral("KONTO"), QStringLiteral("Numer konta"), 230),
                         ui::GridColumn(QStringLiteral("ADRES"), QStringLiteral("Adres"), 180),
                         ui::GridColumn(QStringLiteral("PROCEDURA"), QStringLiteral("Procedura"), 70),
                         ui::GridColumn(QStringLiteral("SCIEZKA_PRZELEWOW"), QStringLiteral("Ścieżka"), 150),
                         ui::GridColumn(QStringLiteral("GRUPOWANIE"), QStringLiteral("Grupowanie"), 75),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 200),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 100),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 100)});
}

TfrmBanki::~TfrmBanki()
{
    // A window that no longer owns the global pointer must not clear it for its successor.
    if (frmBanki == this)
        frmBanki = nullptr;
}

TfrmKartotekaDane *TfrmBanki::utworzEdytor(bool bEdycja)
{
    return new TfrmBankiDane(this, bEdycja, queData, dscData);
}

void TfrmBanki::vBladUsuwania(const std::exception &blad)
{
    kartoteka::vBladUsuwania(this, blad);
    bPozycjonuj = true;
    // The ID is read before vOdswiez, while the query still stands on the bank that could not be
    // deleted.
    iZapamietaneID = qz::iIDBiezacy(queData, 0);
    vOdswiez();
}

namespace {

void vOtworzBanki(const char *sLauncher, QWidget *owner, bool bWybor, const QString &sPole, const QString &sWartosc)
{
    // Outside choice mode the window is launched without an owner, whatever the caller passed; the
    // constructor still receives owner unchanged.
    kartoteka::otworz<TfrmBanki>(sLauncher, QStringLiteral("TfrmBanki"), bWybor ? owner : nullptr, {}, owner, bWybor, sPole,
                          sWartosc);
}

} // namespace

void TdmKartoteka::BankMDI(QObject *)
{
    // If queBank can't be opened, the error is reported and no list appears.
    try {
        if (queBank && !queBank->active())
            queBank->open();
    } catch (const std::exception &e) {
        kartoteka::vBlad("BankMDI", e, nullptr);
        return;
    }
    vOtworzBanki("BankMDI", nullptr, false, {}, {});
}

void TdmKartoteka::BankModalne(QWidget *owner)
{
    vOtworzBanki("BankModalne", owner, true, {}, {});
}

void TdmKartoteka::BankModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    vOtworzBanki("BankModalneTekst", owner, true, sPole, sWartosc);
}
