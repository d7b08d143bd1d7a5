/*
 * Supplies the shared dictionary-list base with what is particular to cost centres: the
 * description of the table and its texts, the grid columns, the editor to create and the recovery
 * after a failed delete. The TdmKartoteka methods at the end open the window through one helper,
 * either stand-alone or for choosing a row.
 */
#include "tfrmmiejsce.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "sprawdzanie.h"
#include "tdmkartoteka.h"
#include "tfrmmiejscedane.h"
#include "uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

TfrmMiejsce *frmMiejsce = nullptr;

// Static because the constructor passes its result to the base class, before this object's own
// part exists.
TfrmKartotekaLista::Opis TfrmMiejsce::opisListy()
{
    Opis o;
    o.sKlasa = QStringLiteral("TfrmMiejsce");
    o.sTytul = QStringLiteral("Miejsca kosztów");
    o.sTabela = QStringLiteral("JV_MIEJSCAKOSZTOW");
    o.sSortowanie = QStringLiteral("KOD");
    // The ORDER BY repeats the column named in sSortowanie, wrapped by sPoPolsku; change the two
    // together.
    o.sPorzadek = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD"));
    o.sPrefiks = QStringLiteral("frmMiejsce");
    o.sNazwaUpdate = QStringLiteral("updOwnMiejsce");
    // Without the data module there is no update template to copy from, so the description carries
    // null.
    o.wzor = dmKartoteka ? dmKartoteka->updMiejsce : nullptr;
    o.sPytanieUsun = QStringLiteral("Usunąć wybrane miejsce kosztów ?");
    o.bezWyboru = BezWyboru::IdZnalezionego;
    return o;
}

TfrmMiejsce::TfrmMiejsce(QWidget *owner, bool choice, const QString &sPole, const QString &sWartosc)
    : TfrmKartotekaLista(owner, choice, opisListy(), sPole, sWartosc)
{
    ui::GridColumn kodJV(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 150);
    kodJV.titleColor = ui::WinColor(6561805);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(QStringLiteral("KOD"), QStringLiteral("Kod"), 67), kodJV,
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 151),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 637),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 110),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 110)});
}

TfrmMiejsce::~TfrmMiejsce()
{
    // Cleared only when it still points here, so destroying one window does not lose the pointer
    // to another.
    if (frmMiejsce == this)
        frmMiejsce = nullptr;
}

TfrmKartotekaDane *TfrmMiejsce::utworzEdytor(bool bEdycja)
{
    return new TfrmMiejsceDane(this, bEdycja, queData, dscData);
}

void TfrmMiejsce::vBladUsuwania(const std::exception &blad)
{
    kartoteka::vBladUsuwania(this, blad);
    bPozycjonuj = true;
    // The current row's ID must be noted before vOdswiez reloads the rows, so that the refresh can
    // find its way back to the row that was not deleted.
    iZapamietaneID = qz::iIDBiezacy(queData, 0);
    vOdswiez();
}

namespace {

void vOtworzMiejsce(const char *sLauncher, QWidget *owner, bool bWybor, const QString &sPole,
                    const QString &sWartosc)
{
    // The last four arguments are those of the TfrmMiejsce constructor. The owner before them is
    // given only when choosing; a stand-alone window gets null there.
    kartoteka::otworz<TfrmMiejsce>(sLauncher, QStringLiteral("TfrmMiejsce"), bWybor ? owner : nullptr, {}, owner, bWybor, sPole,
                          sWartosc);
}

} // namespace

void TdmKartoteka::MiejsceKosztowMDI(QObject *)
{
    vOtworzMiejsce("MiejsceKosztowMDI", nullptr, false, {}, {});
}

void TdmKartoteka::MiejsceKosztowModalne(QWidget *owner)
{
    vOtworzMiejsce("MiejsceKosztowModalne", owner, true, {}, {});
}

void TdmKartoteka::MiejsceKosztowModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    vOtworzMiejsce("MiejsceKosztowModalneTekst", owner, true, sPole, sWartosc);
}
