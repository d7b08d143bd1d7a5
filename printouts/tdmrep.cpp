/*
 * Opens the company database for printouts, reads the texts their titles need, and takes a report
 * from the choice window to the preview. Both constructors go through vUtworz, where a failed read
 * leaves a placeholder or empty value instead of stopping the login. ShowSelectWindow runs the
 * choice window, takes the finished report out of it and hands it to vPodglad, which ShowRaport
 * also uses. vPodglad stamps the report, shows it and frees the window. The global frmPreview is
 * non-null while a preview exists, and that is how a second print request is turned away.
 */
#include "tdmrep.h"

#include "tfrmreportsummary.h"

#include "crepitem.h"
#include "tfrmselect.h"

#include <corelib/cdane.h>
#include <corelib/printing/cpieczatka.h>
#include <corelib/printing/tfrmpreview.h>

#include <fb/database.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>

// The constructors do not set it, so readers must allow for null, as TfrmRbTestowe does when it
// builds its title.
TdmRep *dmRep = nullptr;

namespace {

// A function-local static is created on first use, so a form can register its dialog during
// program start whatever the order in which source files are initialized.
TdmRep::FabrykaAdresata &fabrykaAdresata()
{
    static TdmRep::FabrykaAdresata f;
    return f;
}

} // namespace

QString TdmRep::sPusteDane()
{
    return QString(56, QLatin1Char('_'));
}

TdmRep::TdmRep(QObject *owner, ui::Gauge *cgPostep) : QObject(owner)
{
    vUtworz(cgPostep, true);
}

TdmRep::TdmRep(QObject *owner) : QObject(owner)
{
    vUtworz(nullptr, false);
}

// dbYear and tsnYear are children of this object and are deleted after this body, so they can
// still be used here. A failed commit or close is caught because an exception leaving a destructor
// would end the program.
TdmRep::~TdmRep()
{
    m_pieczatka.reset();
    m_katalog.clear();
    try {
        if (tsnYear->active())
            tsnYear->commit();
        dbYear->close();
    } catch (const std::exception &) {
        dbYear->forceClose();
    }
}

void TdmRep::vUtworz(ui::Gauge *cgPostep, bool bZPostepem)
{
    setObjectName(QStringLiteral("dmRep"));
    dbMain = new fb::Database(this);
    dbMain->setObjectName(QStringLiteral("dbMain"));
    dbYear = new fb::Database(this);
    dbYear->setObjectName(QStringLiteral("dbYear"));
    tsnMain = new fb::Transaction(dbMain, this);
    tsnMain->setObjectName(QStringLiteral("tsnMain"));
    tsnYear = new fb::Transaction(dbYear, this);
    tsnYear->setObjectName(QStringLiteral("tsnYear"));
    // Printouts read what was committed up to the moment they run.
    tsnYear->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                        QStringLiteral("read")});
    dbMain->setDefaultTransaction(tsnMain);
    dbYear->setDefaultTransaction(tsnYear);
    const QStringList logowanie = TdmMain::parametryAplikacji();
    dbMain->setParams(logowanie);
    dbYear->setParams(logowanie);
    // The handlers supply the database path at connect time, so they have to be in place before
    // dbYear opens below.
    dbMain->beforeConnect = [this](fb::Database &d) { dbMainBeforeConnect(d); };
    dbYear->beforeConnect = [this](fb::Database &d) { dbYearBeforeConnect(d); };
    try {
        dbYear->open();
        tsnYear->start();
    } catch (const std::exception &) {
        // The report forms rebind their queries to the caller's connection; a form that does
        // not reports the closed connection itself.
        dbYear->forceClose();
    }

    m_postep = cgPostep;
    // The placeholders go in before vCzytajFirme, which returns early without a connection or an
    // address row and then leaves them as they are.
    m_nazwa1 = m_nazwa2 = m_miejscowosc = m_ulica = sPusteDane();
    vCzytajFirme();
    vCzytajRok();
    vRejestrujWydruki();
    if (dmMain) {
        const QString wersja = bZPostepem ? dmMain->PobierzVersion() : TdmMain::ProgramVersionInfo();
        m_pieczatka = std::make_unique<CPieczatka>(dmMain->dbRodzic, dmMain->tsnRodzic, wersja,
                                                   dmMain->PobierzFormatDaty(), CPieczatka::sStopkaInstalacji());
    } else {
        m_pieczatka = std::make_unique<CPieczatka>(nullptr, nullptr, TdmMain::ProgramVersionInfo(), QString(),
                                                   CPieczatka::sStopkaInstalacji());
    }
    m_maska = QStringLiteral("### ### ### ### ##0.00");
    vCzytajParametry();
}

void TdmRep::dbYearBeforeConnect(fb::Database &db)
{
    if (dmMain)
        db.setDatabaseName(dmMain->PobierzSciezke());
}

// A name that already points to an existing file is kept; otherwise the path from dmMain replaces
// it just before connecting.
void TdmRep::dbMainBeforeConnect(fb::Database &db)
{
    if (dmMain && !TdmMain::MyFileExists(db.databaseName()))
        db.setDatabaseName(dmMain->PobierzSciezkeAdmin());
}

void TdmRep::vCzytajFirme()
{
    if (!dmMain || !dmMain->dbRodzic || !dmMain->dbRodzic->connected())
        return;
    try {
        // A short read-committed transaction: the session's own is a snapshot of the login.
        fb::Transaction tr(dmMain->dbRodzic);
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.start();
        fb::Query q(dmMain->dbRodzic, &tr);
        q.setSql(QStringLiteral("SELECT * FROM AD_FIRMA"));
        q.open();
        if (q.eof()) {
            tr.commit();
            return;
        }
        const fb::Field &nazwa = q.fieldByName(QStringLiteral("NAZWA"));
        // The name is split by the declared field size, not by its own length. With size 200 the
        // first 100 characters go to m_nazwa1 and the rest to m_nazwa2, which is empty for a
        // shorter name. An unknown size counts as 255, giving 127.
        const int polowa = (nazwa.size > 0 ? nazwa.size : 255) / 2;
        const QString n = nazwa.asString();
        m_nazwa1 = n.left(polowa);
        m_nazwa2 = n.mid(polowa);
        m_miejscowosc = q.fieldByName(QStringLiteral("KOD_POCZT")).asString() + QStringLiteral("   ")
                        + q.fieldByName(QStringLiteral("MIEJSCOWOSC")).asString();
        m_ulica = q.fieldByName(QStringLiteral("ULICA")).asString() + QStringLiteral("   ")
                  + q.fieldByName(QStringLiteral("BUDYNEK")).asString();
        const fb::Field &lokal = q.fieldByName(QStringLiteral("LOKAL"));
        // The flat number is optional: "Polna", "12" and "5" give "Polna   12/5", and a null LOKAL
        // leaves "Polna   12" without the slash.
        if (!lokal.isNull())
            m_ulica += QLatin1Char('/') + lokal.asString();
        q.close();
        tr.commit();
    } catch (const std::exception &) {
        // The underscores stay; the printouts show them in place of the address.
    }
}

// A missing row or a database error leaves m_rok empty, so titles built from it print without a
// year.
void TdmRep::vCzytajRok()
{
    if (!dmMain)
        return;
    try {
        fb::Sql sql(dmMain->dbGlowna, dmMain->tsnGlowna);
        sql.setSql(QStringLiteral(" SELECT * FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0 "));
        sql.execQuery();
        if (!sql.eof())
            m_rok = sql.fieldByName(QStringLiteral("NAZWA")).asString();
        sql.close();
    } catch (const std::exception &) {
        m_rok.clear();
    }
}

// The setting is true for the value 1 alone; no session, no query, no row or an error all give
// false. The unique_ptr frees the query object that dmMain hands out.
void TdmRep::vCzytajParametry()
{
    m_numerRDok = false;
    if (!dmMain)
        return;
    std::unique_ptr<fb::Sql> sql(dmMain->ibStworzIBSQL(true, QStringLiteral("SELECT * FROM JV_PARAMETRY "), false));
    if (!sql)
        return;
    try {
        m_numerRDok = !sql->eof() && sql->fieldByName(QStringLiteral("NUMER_RDOK")).asInteger() == 1;
    } catch (const std::exception &) {
        m_numerRDok = false;
    }
}

// The pointers are borrowed from m_katalog and must not be kept after it is cleared. An empty
// result means that nothing matches both class and variant.
std::vector<const CRepItem *> TdmRep::wpisyDla(const QString &sKlasa, int iWariant) const
{
    std::vector<const CRepItem *> wynik;
    for (const auto &w : m_katalog)
        if (w->sKlasa == sKlasa && w->iWariant == iWariant)
            wynik.push_back(w.get());
    return wynik;
}

// The report is detached and its query closed before connection and SQL change, so the report
// never sits on a half-changed query. It is bound again as the last step; after an error it stays
// without a dataset and the user gets a message.
void TdmRep::PrepareMainDataSet(report::Report *rep, fb::Query *reportQuery, fb::Query *callerQuery)
{
    if (!rep || !reportQuery || !callerQuery)
        return;
    try {
        rep->dataSet = nullptr;
        if (reportQuery->active())
            reportQuery->close();
        reportQuery->setDatabase(callerQuery->database());
        reportQuery->setTransaction(callerQuery->transaction());
        reportQuery->setSql(callerQuery->sql());
        if (callerQuery->paramCheck() && callerQuery->params().count() > 0) {
            reportQuery->setParamCheck(true);
            reportQuery->prepare();
            // Values are copied by position, not by name, which works because both queries have
            // the same SQL. The smaller count keeps the index inside both lists.
            const int n = std::min(callerQuery->params().count(), reportQuery->params().count());
            for (int j = 0; j < n; ++j)
                reportQuery->params()[j].setValue(callerQuery->params()[j].value());
        }
        if (!reportQuery->active())
            reportQuery->open();
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(reportQuery, QString());
            dmMain->vPodstawMaskaTime(reportQuery);
        }
        rep->dataSet = reportQuery;
    } catch (const std::exception &e) {
        rep->dataSet = nullptr;
        ui::MessageBox::show(nullptr, QStringLiteral("Błąd"),
                             QStringLiteral("TdmRep::PrepareMainDataSet : ") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
    }
}

void TdmRep::PreapreControls(report::Band *band, fb::DataSet *dataSet)
{
    if (!band)
        return;
    for (report::Control *c : band->controls())
        if (auto *pole = qobject_cast<report::DBText *>(c))
            pole->dataSet = dataSet;
}

// The report belongs to the unique_ptr while it is being decorated, so an exception there frees
// it. release() then passes it to the preview, which is why the stamp, footer and parameters have
// to be added before that call.
void TdmRep::vPodglad(QWidget *owner, report::Report *rep, bool bPieczatka, int iFirma, const QStringList *params)
{
    std::unique_ptr<report::Report> raport(rep);
    if (!frmPreview)
        frmPreview = new TfrmPreview(owner);
    TfrmPreview *podglad = frmPreview;
    try {
        if (bPieczatka)
            m_pieczatka->vWstawPieczatke(raport.get(), 5, 20, iFirma);
        m_pieczatka->vWstawStopke(raport.get(), raport->tag, dmMain ? dmMain->PobierzProgramData() : QDateTime());
        m_pieczatka->vUstawPusteDaty(raport.get());
        if (params)
            m_pieczatka->vWstawParametryWydruku(raport.get(), params);
        podglad->vUstawRaport(raport.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
    } catch (const std::exception &e) {
        ui::MessageBox::show(owner, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
    // Runs after success and failure alike. Without resetting the global, ShowSelectWindow would
    // refuse further printouts and use a deleted window.
    delete podglad;
    frmPreview = nullptr;
}

void TdmRep::ShowRaport(QWidget *owner, report::Report *rep, bool bPieczatka)
{
    if (!rep)
        return;
    vPodglad(owner, rep, bPieczatka, 0, nullptr);
}

void TdmRep::vRejestrujAdresata(FabrykaAdresata fabryka)
{
    fabrykaAdresata() = std::move(fabryka);
}

// The list is cleared first, so a missing dialog or a result other than 6 leaves it empty rather
// than with the caller's old lines.
void TdmRep::ShowAdresatWindow(QObject *owner, QStringList *lines)
{
    if (!lines)
        return;
    try {
        lines->clear();
        if (!fabrykaAdresata())
            return;
        std::unique_ptr<QDialog> okno(fabrykaAdresata()(qobject_cast<QWidget *>(owner)));
        if (!okno)
            return;
        if (okno->exec() != 6)
            return;
        auto *panel = okno->findChild<QWidget *>(QStringLiteral("pnlAdresat"));
        if (!panel)
            return;
        // Looks at the direct children of the panel only, in the order Qt holds them; labels
        // nested deeper are not found.
        for (QObject *o : panel->children())
            if (auto *l = qobject_cast<QLabel *>(o); l && !l->text().isEmpty())
                lines->append(l->text());
    } catch (const std::exception &) {
        // What was added so far stays.
    }
}

// The arguments are both the starting values and the result. For "Q", "KONTO", 1 and 3 a cancelled
// window gives "COPY(Q.KONTO,1,3)"; choosing 4 and 2 gives "COPY(Q.KONTO,4,2)".
QString TdmRep::ShowSummaryWindow(const QString &sZbior, const QString &sPole, int &iStart, int &iDlugosc)
{
    {
        TfrmReportSummary okno(nullptr, sPole, iStart, iDlugosc);
        if (okno.exec() == TfrmReportSummary::mrYes) {
            iStart = okno.iStart();
            iDlugosc = okno.iDlugosc();
        }
    }
    return QStringLiteral("COPY(%1.%2,%3,%4)").arg(sZbior, sPole).arg(iStart).arg(iDlugosc);
}

// One preview at a time: if one exists, the user gets a message, a visible one is brought to the
// front, and no choice window opens.
void TdmRep::ShowSelectWindow(QWidget *owner, QWidget *caller, fb::Query *callerQuery, QStringList *params)
{
    if (frmPreview) {
        ui::MessageBox::show(caller, QStringLiteral("Wydruk już jest otwarty."),
                             QStringLiteral("Okno podglądu wydruku jest już otwarte."), ui::MessageBox::Icon::Error);
        if (frmPreview->isVisible()) {
            frmPreview->raise();
            frmPreview->activateWindow();
        }
        return;
    }
    report::Report *raport = nullptr;
    int wynik = 2;
    // The lines the printout was built with, which its stamp prints.
    QStringList parametry;
    {
        frmSelect = new TfrmSelect(owner, caller, callerQuery, params);
        wynik = frmSelect->exec();
        // The report is taken and the parameter lines are copied before the choice window is
        // deleted, as both are needed for the preview afterwards.
        raport = frmSelect->takeReport();
        if (frmSelect->parametry())
            parametry = *frmSelect->parametry();
        delete frmSelect;
        frmSelect = nullptr;
    }
    if (wynik != 6 || !raport)
        return;
    const int numer = raport->tag;
    static const QString kBezPieczatki =
        QStringLiteral("<106>,<107>,<108>,<109>,<110>,<111>,<301>,<303>,<304>,<305>,<306>,<307>,");
    // The angle brackets make the search match whole numbers: "<10>" is not found in "<110>",
    // while a plain "10" would be. Reports in the list are shown without the stamp.
    const bool bPieczatka = !kBezPieczatki.contains(QLatin1Char('<') + QString::number(numer) + QLatin1Char('>'));
    // The parameter lines are passed only for a stamped report whose caller gave both a query and
    // parameters; otherwise vPodglad gets null and leaves them out.
    vPodglad(caller, raport, bPieczatka, dmMain ? dmMain->PobierzBazaID() : 0,
             bPieczatka && callerQuery && params ? &parametry : nullptr);
}
