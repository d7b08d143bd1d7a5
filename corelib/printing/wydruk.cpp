// The default printout of a list window and the standard lines of a printout's header list.
#include "corelib/cdane.h"
#include "cpieczatka.h"
#include "tfrmdynamic.h"
#include "tfrmpreview.h"

#include <report/report.h>
#include <ui/dbgrid.h>

// Shows a list window's query as a previewed report and appends the sort, closed-month and
// value-list lines to a caller's header list. PrintData builds the report, stamps it and passes it
// to the preview, while the vDodaj methods only append, so the order of calls is the order of the
// lines. A null list is ignored, and the two methods that query the database leave their line out
// when that fails.
void TdmMain::PrintData(QWidget *owner, fb::Query *query, QStringList *header)
{
    if (!query)
        return;
    // Lives on the stack until the preview is deleted, so the form's queries are still there while
    // pages are shown.
    TfrmDynamic dynamiczny(owner, PobierzFormatDaty(), -1, query);
    auto *podglad = new TfrmPreview(owner);
    frmPreview = podglad;
    {
        CPieczatka pieczatka(dbRodzic, tsnRodzic, ProgramVersionInfo(), PobierzFormatDaty());
        pieczatka.vWstawPieczatke(dynamiczny.rep(), 5, 40, 0);
        pieczatka.vWstawStopke(dynamiczny.rep(), dynamiczny.rep()->tag, QDateTime());
        pieczatka.vWstawParametryWydruku(dynamiczny.rep(), header);
    }
    // Stamp, footer and parameters must be on the report by now, because takeReport gives it away.
    podglad->vUstawRaport(dynamiczny.takeReport());
    podglad->showMaximized();
    podglad->vPokazRaport();
    delete podglad;
}

void TdmMain::vDodajWydrukSortowanie(QStringList *lines, ui::DBGrid *grid, const QString &sPole, bool bRosnaco)
{
    if (!lines)
        return;
    // Stays empty when no column matches, yet is still appended, so the block keeps three lines.
    // Ascending on NAZWA titled "Nazwa" gives "A_Nazwa", "NAZWA", "SORT_END".
    QString linia;
    if (grid) {
        for (const ui::GridColumn &k : grid->columns()) {
            if (k.fieldName.toUpper() == sPole.toUpper()) {
                linia = (bRosnaco ? QStringLiteral("A_") : QStringLiteral("D_")) + k.title;
                break;
            }
        }
    }
    *lines << linia << sPole << QStringLiteral("SORT_END");
}

void TdmMain::vDodajWydrukMiesiacZamk(QStringList *lines)
{
    if (!lines)
        return;
    try {
        std::unique_ptr<fb::Sql> sql(ibStworzIBSQL(
            true,
            QStringLiteral("SELECT NAZWA, MAX(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1 "
                           "GROUP BY NAZWA ORDER BY 2 DESC"),
            false));
        // Rows come by highest ID first, so the first one names the latest closed entry.
        if (!sql || sql->eof())
            return;
        const QString nazwa = sql->field(0).asString();
        if (!nazwa.trimmed().isEmpty())
            *lines << QStringLiteral("Ostatni zamknięty miesiąc : ") + nazwa;
    } catch (const std::exception &) {
        // The line is simply left out.
    }
}

void TdmMain::vDodajWydrukListaID(QStringList *lines, const QString &sOpis, const QString &sZapytanie,
                                  const QString &sPole)
{
    if (!lines)
        return;
    try {
        std::unique_ptr<fb::Sql> sql(ibStworzIBSQL(true, sZapytanie, false));
        if (!sql)
            return;
        QStringList wartosci;
        for (; !sql->eof(); sql->next())
            wartosci << sql->fieldByName(sPole).asString();
        // Values 3, 7 and 12 under "Konta" become "Konta : 3,7,12"; no rows means no line.
        const QString polaczone = wartosci.join(QLatin1Char(','));
        if (!polaczone.isEmpty())
            *lines << sOpis + QStringLiteral(" : ") + polaczone;
    } catch (const std::exception &) {
    }
}

QStringList *TdmMain::CreateCompanyInfo()
{
    // The caller owns the returned list. Its six entries keep their positions even when a field is
    // empty.
    const DaneFirmy &f = m_firma;
    QString adres = f.sKodPoczt + QLatin1Char(' ') + f.sMiejscowosc + QStringLiteral(" ul. ") + f.sUlica
                    + QLatin1Char(' ') + f.sBudynek;
    if (!f.sLokal.isEmpty())
        adres += QLatin1Char(' ') + f.sLokal;
    return new QStringList{f.sNazwa, adres, f.sTelefon, f.sWww, f.sNip, f.sRegon};
}
