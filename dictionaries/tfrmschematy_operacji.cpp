/*
 * Sets up the list window of operation schemes on top of TfrmKartotekaLista, which takes a
 * description in its constructor: table, sort column, messages and update template. The window
 * adds the grid columns, supplies the query text and creates the editor over its own query and
 * data source, so list and editor share one row. The two launchers open it either as a non-modal
 * window without an owner or modally for one.
 */
#include "tfrmschematy_operacji.h"

#include "tdmkartoteka.h"
#include "tfrmschematy_operacjidane.h"
#include "uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

TfrmSchematy_Operacji *frmSchematy_Operacji = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmSchematy_Operacji");

// Evaluated before the base part of the window exists, so it may use only constants and globals.
// Without dmKartoteka the update template is null.
TfrmKartotekaLista::Opis opisListy()
{
    TfrmKartotekaLista::Opis o;
    o.sKlasa = kKlasa;
    o.sTytul = QStringLiteral("Schematy operacji");
    o.sTabela = QStringLiteral("JV_SCHEMATY_OPERACJI");
    o.sSortowanie = QStringLiteral("SYMBOL");
    o.sPrefiks = QStringLiteral("frmSchemat");
    o.sNazwaUpdate = QStringLiteral("updOwnSchemat");
    o.wzor = dmKartoteka ? dmKartoteka->updSchemat : nullptr;
    o.sPytanieUsun = QStringLiteral("Usunąć wybrany schemat operacji ?");
    o.bezWyboru = TfrmKartotekaLista::BezWyboru::Zero;
    return o;
}

} // namespace

TfrmSchematy_Operacji::TfrmSchematy_Operacji(QWidget *owner, bool choice)
    : TfrmKartotekaLista(owner, choice, opisListy())
{
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 70),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 250),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 300),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 100),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 100)});
}

TfrmSchematy_Operacji::~TfrmSchematy_Operacji()
{
    // Only the instance the pointer refers to clears it; destroying another one leaves it in
    // place.
    if (frmSchematy_Operacji == this)
        frmSchematy_Operacji = nullptr;
}

TfrmKartotekaDane *TfrmSchematy_Operacji::utworzEdytor(bool bEdycja)
{
    return new TfrmSchematy_OperacjiDane(this, bEdycja, queData, dscData);
}

QString TfrmSchematy_Operacji::sZapytanie() const
{
    QString s = QStringLiteral(" SELECT * FROM JV_SCHEMATY_OPERACJI");
    // An active filter with an empty condition must add nothing, or the text would end in a bare
    // WHERE and be invalid SQL. The order is not part of this text: the description names SYMBOL
    // for it.
    if (m_lista.m_filtr.iId > 0 && !m_lista.m_filtr.sWarunek.isEmpty())
        s += QStringLiteral(" WHERE ") + m_lista.m_filtr.sWarunek;
    return s;
}

// --- launchers ---------------------------------------------------------------------------

void TdmKartoteka::SchematOperacjiMDI(QObject *)
{
    kartoteka::otworz<TfrmSchematy_Operacji>("SchematOperacjiMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::SchematOperacjiModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmSchematy_Operacji>("SchematOperacjiModalne", kKlasa, owner, {}, owner, true);
}
