/*
 * Builds the dictionaries' shared queries with their update objects, binds them to the session's
 * company database and opens them at start. The facade CKartoteka creates the module and publishes
 * it in dmKartoteka. The helpers in the kartoteka namespace serve the window launchers: check the
 * view right, show the window, report a failure. Deleting and saving a row go through two static
 * methods that work in the query's own transaction. The session has to exist before the module is
 * built, otherwise the queries stay closed until vPrzydzielDane is called again.
 */
#include "tdmkartoteka.h"

#include "uruchamianie.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/gauge.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QStringList>

#include <optional>

TdmKartoteka *dmKartoteka = nullptr;

namespace {

QStringList kolumny(const char *lista)
{
    // Empty parts are skipped, so the comma that kAudyt begins with adds no blank column name.
    return QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

const QString kAudyt = QStringLiteral(",DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY");

} // namespace

TdmKartoteka::TdmKartoteka(QObject *owner, ui::Gauge *gauge)
    : QObject(owner), m_gauge(gauge)
{
    setObjectName(QStringLiteral("dmKartoteka"));
    // Creates one query and its update object, both owned by this module and named after the same
    // suffix: "Bank" gives queBank and updBank. The pointers are taken by reference because the
    // members themselves are filled. Nothing is opened here, as the query has no database yet.
    auto para = [this](fb::Query *&q, fb::UpdateSql *&u, const char *nazwa, const QString &sTabela,
                       const QStringList &k, const QString &sZapytanie) {
        q = new fb::Query(this);
        q->setObjectName(QStringLiteral("que") + QLatin1String(nazwa));
        u = CSesja::updTabeli(this, QStringLiteral("upd") + QLatin1String(nazwa), sTabela, k, true);
        q->setUpdateObject(u);
        q->setSql(sZapytanie);
    };
    QStringList kody = kolumny("ID,KOD,OPIS,DOKUMENT_VAT,NUMER,SYSTEMOWY");
    // Adds the columns L1 to L12.
    for (int i = 1; i <= 12; ++i)
        kody << QStringLiteral("L%1").arg(i);
    kody << kolumny(kAudyt.toLatin1().constData());
    const QStringList bank = kolumny("ID,KONTO,KOD_JV,NAZWA,OPIS,ADRES,PROCEDURA,GRUPOWANIE,SCIEZKA_PRZELEWOW")
                             + kolumny(kAudyt.toLatin1().constData());
    // The same column list builds the SELECT and the update object, so a column added to the list
    // reaches both.
    para(queBank, updBank, "Bank", QStringLiteral("KL_BANKI"), bank,
         QStringLiteral("SELECT ") + bank.join(QStringLiteral(", ")) + QStringLiteral(" FROM KL_BANKI"));
    para(queKody, updKody, "Kody", QStringLiteral("JV_KODY_DOK"), kody,
         QStringLiteral("SELECT * FROM JV_KODY_DOK ORDER BY KOD"));
    para(queMiejsce, updMiejsce, "Miejsce", QStringLiteral("JV_MIEJSCAKOSZTOW"),
         kolumny("ID,KOD,KOD_JV,NAZWA,OPIS") + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM JV_MIEJSCAKOSZTOW ORDER BY KOD"));
    para(queParagraf, updParagraf, "Paragraf", QStringLiteral("JV_PARAGRAFY"),
         kolumny("ID,KOD_JV,NAZWA,OPIS") + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM JV_PARAGRAFY ORDER BY KOD_JV"));
    para(queRok, updRok, "Rok", QStringLiteral("JV_ROK_OBRACHUNKOWY"),
         kolumny("ID,NAZWA,OPIS,ROK,ZAKSIEGOWANY,DATA_ZAMKNIECIA,DATA_ZAMKNIECIA_VAT,DODAL,DATA_DODANIA,ZMIENIL,"
                 "DATA_ZMIANY,ZAVATOWANY"),
         QStringLiteral("SELECT * FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    para(queSchemat, updSchemat, "Schemat", QStringLiteral("JV_SCHEMATY_OPERACJI"),
         kolumny("ID,SYMBOL,NAZWA,OPIS") + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM JV_SCHEMATY_OPERACJI ORDER BY ID"));
    para(queDzial, updDzial, "Dzial", QStringLiteral("JV_DZIAL"),
         kolumny("ID,KOD_JV,NAZWA") + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM JV_DZIAL ORDER BY KOD_JV"));
    para(queParagrafKoszt, updParagrafKoszt, "ParagrafKoszt", QStringLiteral("JV_PARAGRAFY_KOSZT"),
         kolumny("ID,PARAGRAF_ID,KOD_JV,NAZWA") + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM JV_PARAGRAFY_KOSZT ORDER BY ID"));
    para(queAdresat, updAdresat, "Adresat", QStringLiteral("KL_ADRESAT"),
         kolumny("ID,NAZWA,NAZWA_2,NAZWA_3,MIEJSCOWOSC,POCZTA,KOD_POCZT,ULICA,BUDYNEK,LOKAL,TELEFON")
             + kolumny(kAudyt.toLatin1().constData()),
         QStringLiteral("SELECT * FROM KL_ADRESAT ORDER BY ID"));
    // Has to come last, since it goes through the queries created above.
    vPrzydzielDane();
}

TdmKartoteka::~TdmKartoteka()
{
    // The pointer is cleared only if it still refers to this object, so destroying another
    // instance leaves the current one reachable.
    if (dmKartoteka == this)
        dmKartoteka = nullptr;
}

void TdmKartoteka::vPrzydzielDane()
{
    if (!dmMain || !sesjaMain()->dbGlowna)
        return;
    // queDzial is left unbound: its window opens a query of its own.
    fb::Query *const kolejne[] = {queBank, queKody, queMiejsce, queParagraf, queRok, queSchemat, queParagrafKoszt,
                                   queAdresat};
    const int n = 9;
    int k = 0;
    for (fb::Query *q : kolejne) {
        ++k;
        // Integer division by 9 over the eight queries gives 11, 22, 33 and so on up to 88; the
        // call after the loop brings the gauge to 100.
        if (m_gauge)
            m_gauge->setProgress(100 * k / n);
        // The exception is caught inside the loop, so one dictionary that fails to open does not
        // keep the following ones closed.
        try {
            // This method can be called again on open queries, so each is closed before it is
            // bound anew.
            if (q->active())
                q->close();
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
            if (sesjaMain()->dbGlowna->connected())
                q->open();
        } catch (const std::exception &e) {
            ui::showMessage(QStringLiteral("dmKartoteka->vPrzydzielDane(...) \n\n") + CTeksty::sOpisBledu(e));
        }
    }
    if (m_gauge)
        m_gauge->setProgress(100);
}

int TdmKartoteka::iIDOkresu(int, int id)
{
    if (!dmMain)
        return -1;
    try {
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {id},
                                      false);
        // A failed query gives the same -1 as a missing row, so the caller cannot tell the two
        // apart.
        return sql && sql->field(0).asInteger() > 0 ? id : -1;
    } catch (const std::exception &) {
        return -1;
    }
}

int TdmKartoteka::DodajKodDokumentu(QWidget *owner, const QString &sKod)
{
    // Codes are added in their dictionary only; the person who asked for one is told so rather
    // than finding the document under the built-in code afterwards.
    ui::MessageBox::show(owner, QStringLiteral("Uwaga"),
                         QStringLiteral("Nie dopisano kodu dokumentu %1.\nKody dokumentów dopisuje się w słowniku kodów "
                                        "dokumentów; dokument otrzyma kod IN (Inny).")
                             .arg(sKod),
                         ui::MessageBox::Icon::Warning);
    return 0;
}

void TdmKartoteka::RokObrachunkowyDane(QWidget *, bool, int, bool) {}

namespace kartoteka {

bool bMoznaOtworzyc(const QString &sKlasa)
{
    // Without a session the answer is no, and the rights are not asked for.
    return dmMain && uprawnieniaMain()->bPrawoPodgladu(sKlasa);
}

void vPokaz(ui::MdiChild *okno, ui::DBGrid *grid, QWidget *owner)
{
    // The user's column layout is loaded before the window appears, and the grid gets the focus
    // only once the window is shown. The owner is disabled in between; a launcher that fails
    // afterwards has to enable it again, which vBlad does.
    if (grid)
        oknaMain()->vWczytajGrid(grid, okno->formClassName(), true);
    if (owner)
        owner->setEnabled(false);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (grid)
        grid->setFocus();
}

void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner)
{
    // Undoes the disabling done by vPokaz, otherwise the owner would stay locked with no picker
    // open to release it.
    if (owner)
        owner->setEnabled(true);
    ui::showMessage(QStringLiteral("dmKartoteka->") + QLatin1String(sLauncher) + QStringLiteral("(...) \n\n")
                    + CTeksty::sOpisBledu(e));
}

void vNaWartosci(fb::Query *q, const QString &sPole, const QString &sWartosc)
{
    // An empty value or a closed query leaves the position alone; a value that is not found moves
    // to the first row.
    if (!sWartosc.isEmpty() && q->active() && !q->locate(sPole, sWartosc, fb::LocateOptions{true, false}))
        q->first();
}

} // namespace kartoteka

CKartoteka::CKartoteka()
    : CKartoteka(nullptr)
{
}

CKartoteka::CKartoteka(ui::Gauge *gauge)
{
    // The module gets no owner, so the facade's destructor has to free it. That destructor deletes
    // whatever dmKartoteka points to at the time, which is why only one facade may exist at once.
    // During the module's construction dmKartoteka does not point to it yet.
    dmKartoteka = new TdmKartoteka(nullptr, gauge);
}

CKartoteka::~CKartoteka()
{
    delete dmKartoteka;
    dmKartoteka = nullptr;
}

void TdmKartoteka::vUsunWiersz(fb::Query *q, bool bWycofaj)
{
    fb::Transaction *t = q->transaction();
    // Tells a failure of the delete itself from a failure of the release or commit after it. Only
    // in the second case has the row already left the list and needs restoring.
    bool bUsuniety = false;
    try {
        if (t && !t->active())
            t->start();
        // Declared inside the try block, so on an exception the savepoint is destroyed before the
        // handler below restores the row or rolls back. The transaction must be active by then,
        // hence the start above.
        std::optional<fb::Savepoint> sp;
        if (t)
            sp.emplace(*t);
        q->deleteRecord();
        bUsuniety = true;
        if (t) {
            sp->release();
            // Makes the delete permanent while the transaction stays open for the other queries
            // that share it.
            t->commitRetaining();
        }
    } catch (...) {
        // A refused commit leaves the row stored: the list shows it again.
        if (bUsuniety)
            q->restoreLastDelete();
        if (bWycofaj && t && t->active()) {
            try {
                t->rollbackRetaining();
            } catch (const std::exception &) {
                // The delete's failure is the one to tell.
            }
        }
        // Rethrows the exception that ended the delete, even if the rollback has thrown one of its
        // own, because that one was caught and finished in the inner block.
        throw;
    }
}

void TdmKartoteka::vZapiszWiersz(fb::Query *q, const std::function<void()> &przed)
{
    // The query must have a transaction here; unlike vUsunWiersz, this method does not allow for a
    // null one.
    q->transaction()->postRetained(*q, przed);
}
