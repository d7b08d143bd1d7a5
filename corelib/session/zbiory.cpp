// Dataset and statement helpers of the session, and the key handlers of generated entry fields.
#include "corelib/cdane.h"
#include "corelib/session/generatory.h"
#include "corelib/session/teksty.h"
#include "tfrmczekaj.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/error.h>
#include <fb/services.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QLineEdit>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Ten places, '*' for a digit not yet typed, separators at places 2 and 5. The date helpers below
// rely on these positions.
const QString kSzablonDaty = QStringLiteral("**-**-****");
constexpr int kSekundDoby = 24 * 3600;

// Whole seconds between two clock readings; an opening that runs past midnight still counts
// forward.
int iSekundy(const QTime &od, const QTime &doo)
{
    // From 23:59:50 to 00:00:05, a is 86390 and b is 5; 5 - 86390 + 86400 gives 15. Equal readings
    // give 0, and whole days between the readings are lost.
    const int a = od.hour() * 3600 + od.minute() * 60 + od.second();
    const int b = doo.hour() * 3600 + doo.minute() * 60 + doo.second();
    return b >= a ? b - a : b - a + kSekundDoby;
}

// Whole seconds between two readings measured in hundredths.
int iSekundySetne(const QTime &od, const QTime &doo)
{
    // The remainder is cut off after the subtraction: from 1.50 s to 3.49 s is 349 - 150 = 199
    // hundredths, so 1 second. Readings taken from whole seconds would give 2 here.
    const int a = od.msecsSinceStartOfDay() / 10;
    const int b = doo.msecsSinceStartOfDay() / 10;
    return (b >= a ? b - a : b - a + kSekundDoby * 100) / 100;
}

fb::Field *dodajPole(fb::DataSet *zbior, const QString &sPole, fb::FieldType typ)
{
    if (!zbior)
        return nullptr;
    fb::Field *pole = zbior->addField(sPole, typ);
    // The dataset needs its object name before its fields are made: a dataset "queLista" and a
    // column "ID" give "queListaID", a nameless dataset gives "ID" alone.
    pole->name = zbior->objectName() + sPole;
    return pole;
}

// The minus of the number keys: moves the caret after an existing one, otherwise puts one in
// front of the text (the caret stays on the same character).
ui::KeyOutcome minusLiczby(const ui::KeyInput &wejscie)
{
    // With the caret at 1, "12" becomes "-12" with the caret at 2; a second minus leaves the text
    // and puts the caret at 1.
    const int i = int(wejscie.text.indexOf(QLatin1Char('-')));
    if (i >= 0)
        return ui::KeyOutcome::replace(wejscie.text, i + 1);
    return ui::KeyOutcome::replace(QLatin1Char('-') + wejscie.text, wejscie.caret + 1);
}

bool bSeparatorDziesietny(const ui::KeyInput &wejscie)
{
    return wejscie.ch == QLatin1Char('.') || wejscie.ch == QLatin1Char(',');
}

// The date template overwritten place by place with the edit's text, separators restored.
QString sRoboczaData(const QString &sTekst)
{
    // The result has ten characters whatever the edit held: "12-0" gives "12-0*-****", and text
    // beyond the tenth place is dropped. A stray character at a separator's place is copied too,
    // so callers run vPrzywrocSeparatory before handing the text back.
    QString w = kSzablonDaty;
    for (int i = 0; i < w.size() && i < sTekst.size(); ++i)
        w[i] = sTekst.at(i);
    return w;
}

void vPrzywrocSeparatory(QString &w)
{
    // Needs a string of at least six characters; sRoboczaData supplies ten.
    w[2] = QLatin1Char('-');
    w[5] = QLatin1Char('-');
}

// After a day or month digit the caret jumps over the separator to the next digit place.
int iZaCyfra(int p)
{
    // From place 1 the caret goes to 3, from 4 to 6, and from the last place 9 to 10, behind the
    // text.
    return (p == 1 || p == 4) ? p + 2 : p + 1;
}

ui::KeyOutcome usunWDacie(const ui::KeyInput &wejscie)
{
    // Deleting any selection, even a partial one, resets the whole date to the empty template.
    if (wejscie.hasSelection())
        return ui::KeyOutcome::replace(kSzablonDaty, wejscie.caret);
    QString w = sRoboczaData(wejscie.text);
    int p = wejscie.caret;
    // In "12-05-2024" with the caret at 1 this gives "1*-05-2024" and the caret at 3. On a
    // separator the '*' is undone by the next step, so just the caret moves on. Behind the last
    // place nothing changes.
    if (p >= 0 && p < w.size()) {
        w[p] = QLatin1Char('*');
        p = iZaCyfra(p);
    }
    vPrzywrocSeparatory(w);
    return ui::KeyOutcome::replace(w, p);
}

} // namespace

// Closes the dataset, binds it to the database and transaction, and opens it if asked. Exceptions
// end here, so a caller that must know whether the opening worked has to look at the dataset's
// state; vUruchomDane lets the error through instead.
void CSesja::vPrzydzielDane(fb::DataSet *zbior, fb::Database *baza, fb::Transaction *transakcja, bool bOtworz)
{
    if (!zbior)
        return;
    try {
        const QTime tStart = QTime::currentTime();
        zbior->close();
        // A dataset that is no statement has no database or transaction to set and is just closed
        // and reopened.
        if (auto *polecenie = dynamic_cast<fb::Statement *>(zbior)) {
            polecenie->setDatabase(baza);
            polecenie->setTransaction(transakcja);
        }
        if (auto *zapytanie = dynamic_cast<fb::Query *>(zbior)) {
            // A query of the main database bound to a writing transaction gets tsnOdczyt as its
            // read transaction. Every other combination sets null, so a query bound anew does not
            // keep the read transaction of its former use.
            const bool bPisze = transakcja && !transakcja->readOnly();
            zapytanie->setReadTransaction(bPisze && baza && baza == dbGlowna ? tsnOdczyt : nullptr);
        }
        // Done before the early return: a dataset bound now may be opened later by someone else,
        // and its transaction must already be watched by then.
        vOgraniczPodtrzymanie(transakcja);
        if (!bOtworz)
            return;
        zbior->open();
        // The added 1 makes a successful opening leave at least 1. vUruchomDane compares this
        // value with iProgCzekania to decide on the wait window. A failed opening leaves the
        // former value.
        zbior->Tag = iSekundy(tStart, QTime::currentTime()) + 1;
    } catch (...) {
        // A window's dataset that does not open stays closed; the window shows it empty.
    }
}

// Enters a writing transaction in m_piszace once and sets it up to be ended when idle. Null and
// read-only transactions are left alone, and repeated calls for the same one change nothing.
void CSesja::vOgraniczPodtrzymanie(fb::Transaction *transakcja)
{
    if (!transakcja || transakcja->readOnly())
        return;
    for (const QPointer<fb::Transaction> &t : m_piszace)
        if (t == transakcja)
            return;
    // Transactions destroyed since leave null pointers behind; they are cleared out when a new one
    // is entered, which keeps the list from growing.
    m_piszace.erase(std::remove_if(m_piszace.begin(), m_piszace.end(), [](const QPointer<fb::Transaction> &t) { return !t; }),
                    m_piszace.end());
    m_piszace.emplace_back(transakcja);
    // A retained chain holds the oldest snapshot, and with it every record version since: every
    // retaining end is a real one where the transaction's own cursors allow.
    if (transakcja->retainLimit() == 0)
        transakcja->setRetainLimit(1);
    // One timer serves all the writing transactions. With an interval of 0 and a single shot it
    // fires once control is back in the event loop, so several transactions started in one handler
    // are dealt with in one pass.
    if (!m_bezczynnosc) {
        m_bezczynnosc = new QTimer(this);
        m_bezczynnosc->setSingleShot(true);
        m_bezczynnosc->setInterval(0);
        connect(m_bezczynnosc, &QTimer::timeout, this, &CSesja::vZakonczBezczynneTransakcje);
    }
    // Each start of the transaction arms the timer again, so a transaction restarted by a later
    // read is ended as well.
    connect(transakcja, &fb::Transaction::started, m_bezczynnosc, qOverload<>(&QTimer::start), Qt::UniqueConnection);
}

// Ends the writing transactions that were started but changed nothing. Errors are logged through
// an unchecked cast to TdmMain, so the session object must be one.
void CSesja::vZakonczBezczynneTransakcje()
{
    // Walks a copy, because a commit can set off code that enters another transaction in m_piszace
    // and would spoil the iteration. The copied pointers still turn null if a transaction is
    // destroyed on the way.
    for (const QPointer<fb::Transaction> &t : std::vector<QPointer<fb::Transaction>>(m_piszace)) {
        // Uncommitted changes belong to whoever made them, so such a transaction stays open until
        // that code ends it. One without a live connection could not be committed at all.
        if (!t || !t->engineActive() || t->hasChanges() || !t->defaultDatabase() || !t->defaultDatabase()->connected())
            continue;
        try {
            // Not while a statement is still being read, and not where a dataset would reopen:
            // that would start the transaction again at once.
            t->tryCommitKeepingData(false);
        } catch (const std::exception &e) {
            // Nothing was uncommitted; a dataset that could not reopen stays closed.
            static_cast<TdmMain *>(this)->vZapisLog(QStringLiteral("TRANSAKCJA"),
                                                    t->objectName() + QStringLiteral(": ") + CTeksty::sOpisBledu(e));
        }
    }
}

// Gives the path of the main database file if it is worth sweeping now, otherwise an empty string,
// which vSprzataj takes as nothing to do. The figures come from the live connection, so it has to
// be asked before that connection is closed.
QString TdmMain::sPlikDoSprzatania()
{
    if (!dbGlowna || !dbGlowna->connected())
        return QString();
    QString sHost, sPlik;
    fb::Database::splitName(dbGlowna->databaseName(), &sHost, &sPlik);
    // A name with a server part is a remote database; just a file opened directly goes further.
    if (!sHost.isEmpty() || sPlik.isEmpty())
        return QString();
    try {
        // A transaction of its own, since the monitoring tables keep showing one state for as long
        // as a transaction lasts; an older one could give outdated counts.
        fb::Transaction t(dbGlowna);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
        int iInne = 0;
        qint64 iZmiany = 0;
        {
            // A read-only read-committed transaction holds nothing back; any other does.
            auto s = fb::executeQuery(dbGlowna, &t, QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                "AND (MON$READ_ONLY = 0 OR MON$ISOLATION_MODE < 2)), "
                "r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES FROM MON$ATTACHMENTS a "
                "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
            // The first figure counts transactions of other connections that hold old record
            // versions back. The second adds up this connection's updates and deletes; inserts are
            // left out, as they leave no older version.
            iInne = s->field(0).asInteger();
            iZmiany = s->field(1).asInt64();
        }
        // The statement has gone out of scope with the block above, so nothing is still reading
        // when the transaction ends.
        t.commit();
        // What a session of few changes leaves, its next reader cleans in passing; the sweep
        // visits every page changed since the last one.
        constexpr qint64 kZmianyDoSprzatania = 1000;
        // With no other such transaction, 1000 changes give the path and 999 give an empty string;
        // a single transaction elsewhere gives an empty string whatever the number of changes.
        return iInne == 0 && iZmiany >= kZmianyDoSprzatania ? sPlik : QString();
    } catch (const std::exception &e) {
        vZapisLog(QStringLiteral("TRANSAKCJA"), sOpisBledu(e));
        return QString();
    }
}

void TdmMain::vSprzataj(const QString &sPlik)
{
    if (sPlik.isEmpty())
        return;
    // A sweep that fails is logged and does not reach the caller.
    try {
        // The embedded engine checks no password: the file's owner may sweep it.
        fb::sweepDatabase({QString(), QStringLiteral("SYSDBA"), QString()}, sPlik);
    } catch (const std::exception &e) {
        vZapisLog(QStringLiteral("TRANSAKCJA"), sPlik + QStringLiteral(": ") + sOpisBledu(e));
    }
}

// Opens a dataset, with a wait window if its earlier openings were slow. Tag holds the time
// remembered from them in seconds, plus 1, so a dataset not yet timed with Tag 0 gives no warning
// unless iProgCzekania is negative.
void TdmMain::vUruchomDane(fb::DataSet *zbior, bool, bool)
{
    if (!zbior)
        return;
    const QTime tStart = QTime::currentTime();
    // The window can be gone before the opening ends; the guarded pointer is then null, and the
    // delete below does nothing.
    QPointer<TfrmCzekaj> okno;
    if (zbior->Tag > iProgCzekania) {
        if (!frmCzekaj)
            frmCzekaj = new TfrmCzekaj(nullptr, zbior->Tag, 100);
        okno = frmCzekaj;
        okno->show();
        okno->raise();
        if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current())
            glowne->repaint();
        // The opening blocks the event loop: paint the window before it starts.
        okno->repaint();
    }
    // A failing opening reaches the caller; the wait window then closes by its own timer.
    if (!zbior->active())
        zbior->open();
    delete okno.data();
    // An opening of 2.35 s gives 2 + 1 = 3. Tag is raised but not lowered here, so one quick
    // opening does not hide the window for a dataset known to be slow; vPrzydzielDane, by
    // contrast, overwrites it.
    const int iCzas = iSekundySetne(tStart, QTime::currentTime()) + 1;
    if (iCzas > zbior->Tag)
        zbior->Tag = iCzas;
}

// Runs a query that must return a column named ILE and gives its value. A null or negative result
// counts as 0, while -1 means the query failed and the user has been told, so callers must not
// take -1 for a number.
int CGeneratory::iPobierzGenerator(const QString &sZapytanie)
{
    try {
        fb::Sql polecenie(m_sesja.dbGlowna, m_sesja.tsnGlowna);
        polecenie.setSql(sZapytanie);
        polecenie.execQuery();
        const int iIle = polecenie.fieldByName(QStringLiteral("ILE")).asInteger();
        polecenie.close();
        return iIle > 0 ? iIle : 0;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->iPobierzGenerator(...) \n\n") + ui::failureText(e));
    } catch (...) {
        ui::showMessage(QStringLiteral(" dmMain->iPobierzGenerator(...) \n\n"));
    }
    return -1;
}

// Runs one statement in the main transaction. Without bZatwierdz the change stays uncommitted
// there and shares the fate of the other work in that transaction. A failure is shown, not thrown,
// and nothing is rolled back here.
void TdmMain::vWykonajIBSQL(const QString &sZapytanie, bool bZatwierdz)
{
    const QString sNaglowek = QStringLiteral(" ERROR EXECUTING QUERY :\n") + sZapytanie
                              + QStringLiteral("\n\n WITH MESSAGE :\n");
    try {
        fb::Sql polecenie(dbGlowna, tsnGlowna);
        polecenie.setSql(sZapytanie);
        polecenie.execQuery();
        polecenie.close();
        // The commit is inside the try, so its failure is reported under the same heading.
        // Retaining keeps the transaction's context, so cursors open in it survive.
        if (bZatwierdz)
            tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::showMessage(sNaglowek + ui::failureText(e));
    } catch (...) {
        ui::showMessage(sNaglowek);
    }
}

fb::Sql *TdmMain::objUtworzTIBSQL(bool bGlowna, const QString &sZapytanie)
{
    return ibStworzIBSQL(bGlowna, sZapytanie, true);
}

fb::Sql *TdmMain::ibStworzIBSQL(bool bGlowna, const QString &sZapytanie, bool bPokazBlad)
{
    // The database and the transaction are chosen by the same flag, as a statement must run in a
    // transaction of its own database.
    std::unique_ptr<fb::Sql> polecenie =
        sqlOtworz(bGlowna ? dbGlowna : dbRodzic, bGlowna ? tsnGlowna : tsnRodzic, sZapytanie, {}, bPokazBlad);
    // The caller gets a plain pointer, null after a failure. The data module as parent deletes the
    // statement at the latest with itself; a caller done earlier may delete it.
    if (polecenie)
        polecenie->setParent(this);
    return polecenie.release();
}

void CSesja::vZapiszWiersz(fb::DataSet *zbior, fb::Transaction *transakcja)
{
    // Neither the dataset nor the transaction is checked, so both must be non-null.
    transakcja->postRetained(*zbior);
}

void CSesja::vWJednostce(fb::Transaction *transakcja, const std::function<void()> &praca)
{
    transakcja->runRetained(praca);
}

// Gives an executed statement that the caller owns, or null if an fb::Error came from the
// parameters or the execution. With bPokazBlad false that null is the sole sign of failure.
// Exceptions of other types pass through, as does anything setSql throws before the try.
std::unique_ptr<fb::Sql> CSesja::sqlOtworz(fb::Database *baza, fb::Transaction *transakcja, const QString &sZapytanie,
                                            const QVariantList &parametry, bool bPokazBlad)
{
    auto polecenie = std::make_unique<fb::Sql>(baza, transakcja);
    polecenie->setSql(sZapytanie);
    try {
        // Values go in by position, so their order must follow the parameters in the SQL text and
        // there may be no more of them than the statement has.
        for (int i = 0; i < parametry.size(); ++i)
            polecenie->params()[i].setValue(parametry[i]);
        polecenie->execQuery();
    } catch (const fb::Error &blad) {
        if (bPokazBlad)
            ui::showMessage(QStringLiteral("Podczas wykonywania tej operacji wystąpił następujący błąd \n\n")
                            + CTeksty::sPobierzWyjatekSQL(blad));
        return nullptr;
    }
    return polecenie;
}

fb::Field *TdmMain::StworzPole(fb::DataSet *zbior, const QString &sPole, char cTyp)
{
    switch (cTyp) {
    case 'd': return dodajPole(zbior, sPole, fb::FieldType::Decimal);
    case 'i': return dodajPole(zbior, sPole, fb::FieldType::Integer);
    case 's': return dodajPole(zbior, sPole, fb::FieldType::String);
    case 't': return dodajPole(zbior, sPole, fb::FieldType::Timestamp);
    // A variant field takes the column's value as it comes.
    case 'v': return dodajPole(zbior, sPole, fb::FieldType::Unknown);
    // An unknown type letter gives null, as a null dataset does, so the result has to be tested
    // before use.
    default: return nullptr;
    }
}

fb::Field *TdmMain::StworzPoleString(fb::DataSet *zbior, const QString &sPole, const QString &)
{
    return dodajPole(zbior, sPole, fb::FieldType::String);
}

fb::Field *TdmMain::StworzPoleInteger(fb::DataSet *zbior, const QString &sPole, const QString &)
{
    return dodajPole(zbior, sPole, fb::FieldType::Integer);
}

fb::Field *TdmMain::StworzPoleNumeric(fb::DataSet *zbior, const QString &sPole, const QString &,
                                      const QString &sFormat, int iPrecyzja, int iRozmiar)
{
    fb::Field *pole = dodajPole(zbior, sPole, fb::FieldType::Decimal);
    // The pointer is null when there was no dataset; the formats are set just on a field that
    // exists.
    if (pole) {
        pole->displayFormat = sFormat;
        pole->editFormat = sFormat;
        pole->precision = iPrecyzja;
        pole->scale = iRozmiar; // the size of a decimal field is its number of decimals
    }
    return pole;
}

void TdmMain::WyczyscPola(fb::DataSet *zbior)
{
    if (zbior)
        zbior->clearFields();
}

// Stores a window's SQL in AD_FORM for the current user and window class. A missing row is
// inserted, a row with empty SQL is filled in, and a row that already has SQL is left as it is.
// Errors are shown and do not reach the caller.
void TdmMain::vUpdateSQL(ui::MdiChild *okno, const QStringList &slSQL)
{
    if (!okno)
        return;
    QString sTekst;
    // The space before each line keeps words apart where lines meet: "SELECT A" and "FROM T" give
    // " SELECT A FROM T".
    for (const QString &sLinia : slSQL)
        sTekst += QLatin1Char(' ') + sLinia;
    // Rows are kept by the window's class; a window's component name can carry an instance
    // suffix, so the class name is what the row is written under as well.
    const QString sKlasa = okno->formClassName();
    try {
        bool bJest = false;
        bool bPuste = true;
        int iId = 0;
        {
            // The block ends the reading statement's life before tsnForm is rolled back further
            // down.
            fb::Sql wybor(dbRodzic, tsnForm);
            wybor.setSql(QStringLiteral("SELECT ID, SQL FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = :UZYTKOWNIK_ID"));
            wybor.paramByName(QStringLiteral("FORM")).setValue(sKlasa);
            wybor.paramByName(QStringLiteral("UZYTKOWNIK_ID")).setValue(PobierzUzytkownikID());
            wybor.execQuery();
            if (!wybor.eof()) {
                bJest = true;
                iId = wybor.fieldByName(QStringLiteral("ID")).asInteger();
                const fb::SqlField sql = wybor.fieldByName(QStringLiteral("SQL"));
                bPuste = sql.isNull() || sql.asString().isEmpty();
            }
            wybor.close();
        }
        if (bJest && !bPuste)
            return;
        QString sNazwa;
        if (!bJest) {
            // The number is taken before the rollback below and stays valid, because Firebird
            // generators stand outside transaction control. A failed insert just leaves a gap in
            // the numbering.
            iId = int(fb::generatorNext(*dbRodzic, *tsnForm, QStringLiteral("GEN_AD_FORM_ID")));
            sNazwa = sNazwaOkna(sKlasa, okno->caption());
        }
        try {
            // Ends the transaction the read ran in, so that the write gets a fresh one. Anything
            // else uncommitted in tsnForm is lost with it, so no other work may be pending there.
            if (tsnForm->inTransaction())
                tsnForm->rollback();
            tsnForm->start();
            fb::Sql zapis(dbRodzic, tsnForm);
            if (!bJest) {
                zapis.setSql(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA, SQL) "
                                            "VALUES (:ID, :UZYTKOWNIK_ID, :FORM, :NAZWA, :SQL)"));
                zapis.paramByName(QStringLiteral("UZYTKOWNIK_ID")).setValue(PobierzUzytkownikID());
                zapis.paramByName(QStringLiteral("FORM")).setValue(sKlasa);
                zapis.paramByName(QStringLiteral("NAZWA")).setValue(sNazwa);
            } else {
                zapis.setSql(QStringLiteral("UPDATE AD_FORM SET SQL = :SQL WHERE ID = :ID"));
            }
            // Both statements have the parameters ID and SQL, so these are set once for the insert
            // and the update.
            zapis.paramByName(QStringLiteral("ID")).setValue(iId);
            zapis.paramByName(QStringLiteral("SQL")).setValue(sTekst);
            zapis.execQuery();
            zapis.close();
            tsnForm->commit();
        } catch (const std::exception &e) {
            // A rollback that fails as well is swallowed, so the user sees the error that caused
            // it.
            try {
                if (tsnForm->inTransaction())
                    tsnForm->rollback();
            } catch (...) {
            }
            ui::showMessage(QStringLiteral(" ERROR IN POST DATA queGrid \n dmMain->vUpdateSQL(...) +\n\n") + ui::failureText(e));
        }
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vUpdateSQL(...) \n\n") + ui::failureText(e));
    }
}

fb::UpdateSql *TdmMain::updStworzUpdate(QObject *wlasciciel, const fb::UpdateSql *wzor, const QString &sNazwa)
{
    auto *upd = new fb::UpdateSql(wlasciciel);
    upd->setObjectName(sNazwa);
    // Without a template the new object stays empty but for its name, and the caller has to fill
    // it.
    if (wzor)
        upd->copyFrom(*wzor);
    return upd;
}

// Describes a table for fb::UpdateSql::forTable; updTabeli builds on it, so the treatment of the
// four columns named below is kept in one place.
fb::UpdateSql::Table CSesja::tabelaID(const QString &sTabela, const QStringList &kolumny, bool bOdswiezWymienione)
{
    fb::UpdateSql::Table t;
    t.name = sTabela;
    t.columns = kolumny;
    t.unchecked = {QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
                   QStringLiteral("DATA_ZMIANY")};
    t.stamp = {QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")};
    t.refreshListed = bOdswiezWymienione;
    return t;
}

fb::UpdateSql *CSesja::updTabeli(QObject *wlasciciel, const QString &sNazwa, const QString &sTabela,
                                  const QStringList &kolumny, bool bOdswiezWymienione)
{
    return fb::UpdateSql::forTable(wlasciciel, sNazwa, tabelaID(sTabela, kolumny, bOdswiezWymienione));
}

// Makes a query owned by wlasciciel. From the template it takes the database, transaction and SQL
// text; parameter values, fields and the read transaction are not carried over. An error on
// opening reaches the caller, and the query then remains with its owner.
fb::Query *TdmMain::queStworzQuery(QObject *wlasciciel, const fb::Query *wzor, const QString &sNazwa, bool bOtworz)
{
    auto *zapytanie = new fb::Query(wlasciciel);
    zapytanie->setObjectName(sNazwa);
    if (wzor) {
        zapytanie->setDatabase(wzor->database());
        zapytanie->setTransaction(wzor->transaction());
        zapytanie->setSql(wzor->sql());
    }
    if (bOtworz)
        zapytanie->open();
    return zapytanie;
}

void CSesja::vPodstawMaskaDouble(fb::Query *zapytanie, const QString &sFormat)
{
    if (!zapytanie)
        return;
    const QString sWyswietlany = sFormat.isEmpty() ? QStringLiteral("### ### ### ### ##0.00") : sFormat;
    // Works on the fields that exist at the time of the call, so the query needs its fields first;
    // with none the loop does nothing. sFormat affects the display alone, as the edit format is
    // fixed.
    for (int i = 0; i < zapytanie->fieldCount(); ++i) {
        fb::Field *pole = zapytanie->field(i);
        if (pole->type() == fb::FieldType::Decimal) {
            pole->displayFormat = sWyswietlany;
            pole->editFormat = QStringLiteral("#0.00");
        }
    }
}

void CSesja::vPodstawMaskaTime(fb::Query *zapytanie)
{
    if (!zapytanie)
        return;
    // The handler stays on the field and may run after the session object is gone; it then leaves
    // the text as it was passed in.
    QPointer<CSesja> modul(this);
    for (int i = 0; i < zapytanie->fieldCount(); ++i) {
        fb::Field *pole = zapytanie->field(i);
        if (pole->type() != fb::FieldType::Timestamp && pole->type() != fb::FieldType::Date)
            continue;
        pole->displayFormat = PobierzFormatDaty();
        pole->editMask = PobierzMaska();
        pole->onGetText = [modul](fb::Field &f, QString &tekst, bool bWyswietlany) {
            if (modul)
                modul->vDateTimeGetText(f, tekst, bWyswietlany);
        };
    }
}

ui::KeyOutcome TdmMain::StringKeyPress(const ui::KeyInput &wejscie)
{
    return ui::KeyOutcome::accept(wejscie);
}

ui::KeyOutcome TdmMain::NumericKeyPress(const ui::KeyInput &wejscie)
{
    if (wejscie.isDigit() || wejscie.isBackspace())
        return ui::KeyOutcome::accept(wejscie);
    // Delete is no typed character: the edit handles it as always.
    if (wejscie.isDelete())
        return ui::KeyOutcome::accept(wejscie);
    // If there is a point already, the caret moves behind it: "12.5" gives caret 3. Otherwise ".0"
    // goes to the end of the text wherever the caret stood, so "12" becomes "12.0" with the caret
    // at 4.
    if (bSeparatorDziesietny(wejscie)) {
        const int i = int(wejscie.text.indexOf(QLatin1Char('.')));
        if (i >= 0)
            return ui::KeyOutcome::replace(wejscie.text, i + 1);
        const QString t = wejscie.text + QStringLiteral(".0");
        return ui::KeyOutcome::replace(t, int(t.size()));
    }
    if (wejscie.ch == QLatin1Char('-'))
        return minusLiczby(wejscie);
    return ui::KeyOutcome::reject(wejscie);
}

ui::KeyOutcome TdmMain::FloatKeyPress(const ui::KeyInput &wejscie)
{
    // Separators are handled here, so NumericKeyPress, which would append ".0", gets just the
    // other keys.
    if (bSeparatorDziesietny(wejscie)) {
        const int i = int(wejscie.text.indexOf(QLatin1Char('.')));
        if (i >= 0)
            return ui::KeyOutcome::replace(wejscie.text, i + 1);
        ui::KeyInput kropka = wejscie;
        // A typed comma goes in as a point at the caret, so the text holds one kind of separator:
        // "125" with the caret at 2 becomes "12.5". The result is passed as a replacement because
        // the character differs from the key pressed.
        kropka.ch = QLatin1Char('.');
        const ui::KeyOutcome wynik = ui::applyKey(kropka);
        return ui::KeyOutcome::replace(wynik.text, wynik.caret);
    }
    return NumericKeyPress(wejscie);
}

ui::KeyOutcome TdmMain::KwotaKeyPress(const ui::KeyInput &wejscie)
{
    return FloatKeyPress(wejscie);
}

// Overwrites the ten-place template in place, so the length and separators stay the same after
// each key. A key that is neither a digit nor a deletion leaves the caret at p.
ui::KeyOutcome TdmMain::DateKeyPress(const ui::KeyInput &wejscie)
{
    if (wejscie.isDelete())
        return usunWDacie(wejscie);
    // With a selection the work starts at its beginning, and a digit overwrites that one place;
    // the rest of the selection stays.
    const int p = wejscie.hasSelection() ? wejscie.selectionStart : wejscie.caret;
    QString w = sRoboczaData(wejscie.text);
    int iKursor = p;
    if (wejscie.isDigit()) {
        // A digit 5 at place 1 of "1*-**-****" gives "15-**-****" and the caret at 3. On a
        // separator or behind the last place the digit is dropped and the caret stays.
        if (p >= 0 && p < w.size() && p != 2 && p != 5) {
            w[p] = wejscie.ch;
            iKursor = iZaCyfra(p);
        }
    } else if (wejscie.isBackspace()) {
        if (p > 0 && p <= w.size()) {
            // With the caret at 5, "15-12-2024" becomes "15-1*-2024" and the caret goes to 4.
            // Behind a separator the '*' lands on the separator and is undone below, so just the
            // caret moves, from 3 to 1 or from 6 to 4.
            w[p - 1] = QLatin1Char('*');
            iKursor = (p == 3 || p == 6) ? p - 2 : p - 1;
        }
    }
    vPrzywrocSeparatory(w);
    return ui::KeyOutcome::replace(w, iKursor);
}

// Fills the places left open from today's date: "15-**-****" on 07-03-2025 gives "15-03-2025". An
// untouched template is returned as it is, so an empty date stays empty. Filling goes place by
// place, so "1*" as the day becomes "17" on that date.
QString TdmMain::DateEditExit(const QString &sTekst, const QDate &dzis)
{
    if (sTekst == kSzablonDaty)
        return sTekst;
    const QString sDzis = dzis.toString(QStringLiteral("dd-MM-yyyy"));
    QString w = sTekst;
    for (int i = 0; i < w.size() && i < sDzis.size(); ++i) {
        if (w.at(i) == QLatin1Char('*'))
            w[i] = sDzis.at(i);
    }
    return w;
}

// Gives an edit the key rule of its domain letter; with an unknown letter or a null edit nothing
// is changed.
void TdmMain::vPodlaczKlawisze(QLineEdit *edycja, char cDomena)
{
    if (!edycja)
        return;
    switch (cDomena) {
    case 'd':
        edycja->setMaxLength(int(kSzablonDaty.size()));
        // Replaces whatever the edit held, so a stored date has to be put in after this call.
        edycja->setText(kSzablonDaty);
        edycja->setCursorPosition(0);
        edycja->setFixedWidth(80);
        // Today's date is read when the exit rule runs, not when it is installed, so a window left
        // open past midnight completes dates with the new day.
        ui::installKeyRule(edycja, &TdmMain::DateKeyPress,
                           [](const QString &sTekst) { return DateEditExit(sTekst, QDate::currentDate()); });
        break;
    case 'f': ui::installKeyRule(edycja, &TdmMain::FloatKeyPress); break;
    case 'n': ui::installKeyRule(edycja, &TdmMain::NumericKeyPress); break;
    case 's': ui::installKeyRule(edycja, &TdmMain::StringKeyPress); break;
    case 'v': ui::installKeyRule(edycja, &TdmMain::KwotaKeyPress); break;
    default: break;
    }
}
