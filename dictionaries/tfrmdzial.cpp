/*
 * Supplies the JV_DZIAL dictionary with what the general list template needs: a description of its
 * table, its grid columns, its editor and its reaction to a failed delete. The TdmKartoteka entry
 * points at the end all go through vOtworzDzial and differ in owner, in picker mode and in the
 * field and value that narrow the list.
 */
#include "tfrmdzial.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "sprawdzanie.h"
#include "tdmkartoteka.h"
#include "tfrmdzialdane.h"
#include "uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

TfrmDzial *frmDzial = nullptr;

// Static because the constructor calls it while preparing the arguments of the base class, before
// the object exists.
TfrmKartotekaLista::Opis TfrmDzial::opisListy()
{
    Opis o;
    o.sKlasa = QStringLiteral("TfrmDzial");
    o.sTytul = QStringLiteral("Rozdzialy.");
    o.sTabela = QStringLiteral("JV_DZIAL");
    o.sSortowanie = QStringLiteral("KOD_JV");
    // Applies when the list opens whole. If it opens narrowed by a field, the template puts its
    // own ORDER BY on that field in place of this one.
    o.sPorzadek = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD_JV"));
    o.sPrefiks = QStringLiteral("frmDzial");
    o.sNazwaUpdate = QStringLiteral("updOwnDzial");
    o.wzor = dmKartoteka ? dmKartoteka->updDzial : nullptr;
    o.sPytanieUsun = QStringLiteral("Usunąć wybrany Dzial ?");
    o.bezWyboru = BezWyboru::IdZnalezionego;
    return o;
}

TfrmDzial::TfrmDzial(QWidget *owner, bool choice, const QString &sPole, const QString &sWartosc)
    : TfrmKartotekaLista(owner, choice, opisListy(), sPole, sWartosc)
{
    // The last four columns are the audit columns that the editor template fills: DODAL and
    // DATA_DODANIA on insert, ZMIENIL and DATA_ZMIANY on edit.
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50, false),
                         ui::GridColumn(QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 90),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 400),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 110, false),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 110, false)});
}

TfrmDzial::~TfrmDzial()
{
    if (frmDzial == this)
        frmDzial = nullptr;
}

TfrmKartotekaDane *TfrmDzial::utworzEdytor(bool bEdycja)
{
    return new TfrmDzialDane(this, bEdycja, queData, dscData);
}

// Replaces the template's version, which refreshes without returning to a row. The ID has to be
// read before vOdswiez closes the query; with bPozycjonuj set, the list comes back to the row that
// could not be deleted.
void TfrmDzial::vBladUsuwania(const std::exception &blad)
{
    kartoteka::vBladUsuwania(this, blad);
    bPozycjonuj = true;
    iZapamietaneID = qz::iIDBiezacy(queData, 0);
    vOdswiez();
}

namespace {

void vOtworzDzial(const char *sLauncher, QWidget *owner, bool bWybor, const QString &sPole, const QString &sWartosc)
{
    kartoteka::otworz<TfrmDzial>(sLauncher, QStringLiteral("TfrmDzial"), bWybor ? owner : nullptr, {}, owner, bWybor, sPole,
                          sWartosc);
}

} // namespace

void TdmKartoteka::DzialMDI(QObject *)
{
    vOtworzDzial("DzialMDI", nullptr, false, {}, {});
}

void TdmKartoteka::DzialModalne(QWidget *owner)
{
    vOtworzDzial("DzialModalne", owner, true, {}, {});
}

void TdmKartoteka::DzialModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    vOtworzDzial("DzialModalneTekst", owner, true, sPole, sWartosc);
}
