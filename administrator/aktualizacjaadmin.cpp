/*
 * Brings the administration database from its recorded version to the newest by running one script
 * per version, oldest first. Each script is split into statements that run and commit one by one,
 * and only after the last of them is the version written to AD_PARAMETRY, so the record does not
 * run ahead of the scripts. Where and why a run stopped is gathered in a result structure, from
 * which the message for the user is built. The caller's transaction object is used throughout and
 * is started again before returning.
 */
#include "aktualizacjaadmin.h"

#include "cbaza.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <ui/failures.h>

namespace {

// Stands in when no version is recorded. It sorts below each entry of the upgrade list, so such a
// database gets all the scripts.
const QString kWersjaNajstarsza = QStringLiteral("4.0.10.01");

// An upgrade script: every statement is followed by a line "COMMIT;".
QStringList instrukcjeSkryptu(const QStringList &linie)
{
    QStringList wynik;
    QStringList instrukcja;
    // Joins the lines gathered so far into one statement and drops one closing semicolon, so "DROP
    // TABLE A;" is stored as "DROP TABLE A". Semicolons further inside, as in a procedure body,
    // stay. Blank text adds nothing.
    auto zamknij = [&] {
        QString tekst = instrukcja.join(QLatin1Char('\n')).trimmed();
        instrukcja.clear();
        if (tekst.endsWith(QLatin1Char(';')))
            tekst.chop(1);
        if (!tekst.trimmed().isEmpty())
            wynik << tekst;
    };
    for (const QString &linia : linie) {
        // Trimming also removes the '\r' that a CRLF file keeps after being split at '\n'; without
        // it the separator would not match.
        if (linia.trimmed().compare(QLatin1String("COMMIT;"), Qt::CaseInsensitive) == 0)
            zamknij();
        else
            instrukcja << linia;
    }
    // Closes a last statement that no COMMIT line follows.
    zamknij();
    return wynik;
}

bool wczytajSkrypt(const OpcjeAktualizacjiAdmin &opcje, const QString &sZasob, QStringList *linie)
{
    if (opcje.sFolderSkryptow.isEmpty())
        return CBaza::bWczytajLinie(sZasob, linie);
    QFile f(QDir(opcje.sFolderSkryptow).filePath(sZasob + QStringLiteral(".sql")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *linie = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    return true;
}

// Swallows errors because it runs after the outcome is already settled and must not replace it
// with an exception.
void zakonczTransakcje(fb::Transaction &tr)
{
    try {
        if (tr.inTransaction())
            tr.rollback();
    } catch (const std::exception &) {
    }
}

} // namespace

const QStringList &wersjeAktualizacjiAdmin()
{
    static const QStringList wersje{
        QStringLiteral("4.0.10.28"), QStringLiteral("4.0.11.06"), QStringLiteral("4.0.11.07"), QStringLiteral("4.0.12.07"),
        QStringLiteral("4.0.12.08"), QStringLiteral("4.1.01.05"), QStringLiteral("4.1.02.26"), QStringLiteral("4.1.03.11"),
        QStringLiteral("4.1.10.22"), QStringLiteral("4.1.12.02"), QStringLiteral("4.1.12.10"), QStringLiteral("4.1.16.26"),
        // Widens AD_UZYTKOWNICY.HASLO for password hashes; older installations keep 8 characters.
        QStringLiteral("4.1.17.05"),
    };
    return wersje;
}

QString sWersjaDocelowaAdmin()
{
    return wersjeAktualizacjiAdmin().back();
}

QString sNazwaSkryptuAktualizacjiAdmin(const QString &sWersja)
{
    QString nazwa = sWersja;
    nazwa.remove(QLatin1Char('.'));
    return QStringLiteral("T_") + nazwa;
}

QString WynikAktualizacjiAdmin::sKomunikat() const
{
    if (!bPrzerwana)
        return {};
    QString tekst = QStringLiteral("Aktualizacja bazy administracyjnej do wersji %1 została przerwana.").arg(sWersjaBledu);
    if (!sInstrukcja.isEmpty())
        tekst += QStringLiteral("\n\nInstrukcja:\n") + sInstrukcja;
    if (!sBlad.isEmpty())
        tekst += QStringLiteral("\n\nBłąd:\n") + sBlad;
    tekst += QStringLiteral("\n\nWersje wykonane wcześniej pozostają; następne logowanie wznowi aktualizację.");
    return tekst;
}

WynikAktualizacjiAdmin aktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                                           const OpcjeAktualizacjiAdmin &opcje)
{
    WynikAktualizacjiAdmin wynik;
    const QString od = sOdWersji.trimmed().isEmpty() ? kWersjaNajstarsza : sOdWersji.trimmed();
    QString instrukcja;
    try {
        // Ends a transaction the caller may have left open, since each statement below starts its
        // own.
        tr.setActive(false);
        for (const QString &wersja : wersjeAktualizacjiAdmin()) {
            if (!(wersja > od))
                continue;
            // Set before the script is tried, so after a complete run it names the last version;
            // only bPrzerwana tells that the run stopped.
            wynik.sWersjaBledu = wersja;
            QStringList linie;
            if (!wczytajSkrypt(opcje, sNazwaSkryptuAktualizacjiAdmin(wersja), &linie)) {
                wynik.bPrzerwana = true;
                wynik.sBlad = QStringLiteral("Brak skryptu ") + sNazwaSkryptuAktualizacjiAdmin(wersja) + QLatin1Char('.');
                break;
            }
            const QStringList instrukcje = instrukcjeSkryptu(linie);
            for (int i = 0; i < instrukcje.size(); ++i) {
                instrukcja = instrukcje[i];
                tr.start();
                fb::Sql sql(&db, &tr);
                // Script text goes to the engine as it stands: it binds no values.
                sql.setParamCheck(false);
                sql.setSql(instrukcja);
                sql.execQuery();
                sql.close();
                if (opcje.poInstrukcji)
                    opcje.poInstrukcji(wersja, i, false);
                tr.commit();
                if (opcje.poInstrukcji)
                    opcje.poInstrukcji(wersja, i, true);
            }
            instrukcja = QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = :WARTOSC, PAR_STRING = :PAR_STRING WHERE ID = 0");
            tr.start();
            fb::Sql sql(&db, &tr);
            sql.setSql(instrukcja);
            sql.paramByName(QStringLiteral("WARTOSC")).setValue(wersja);
            sql.paramByName(QStringLiteral("PAR_STRING")).setValue(wersja);
            sql.execQuery();
            // An UPDATE that matches no row is no error to the engine. Without this check the
            // scripts would run while the version stayed unrecorded.
            const bool zapisana = sql.rowsAffected() == 1;
            sql.close();
            if (!zapisana)
                throw std::runtime_error("Brak wiersza wersji (AD_PARAMETRY, ID 0).");
            tr.commit();
            // Cleared so that an exception thrown by poKroku is not reported with the text of the
            // version update, which has already been committed.
            instrukcja.clear();
            wynik.wykonane << wersja;
            if (opcje.poKroku)
                opcje.poKroku(wersja);
        }
    } catch (const std::exception &e) {
        // The version record holds the last version whose script completed; the statements
        // already committed are safe to run again, so the next run goes on from there.
        wynik.bPrzerwana = true;
        wynik.sInstrukcja = instrukcja;
        wynik.sBlad = ui::failureText(e);
    }
    // After a failure the broken statement's transaction is still open. It is rolled back first,
    // then a new one is started for the caller.
    zakonczTransakcje(tr);
    try {
        tr.start();
    } catch (const std::exception &) {
    }
    return wynik;
}

int iAktualizujBazeAdmin(fb::Database &db, fb::Transaction &tr, const QString &sOdWersji,
                         const std::function<void(const QString &)> &poKroku)
{
    OpcjeAktualizacjiAdmin opcje;
    opcje.poKroku = poKroku;
    // The result is dropped, so 1 comes back after a stopped run too; the caller learns of it by
    // comparing sWersjaBazyAdmin with sWersjaDocelowaAdmin.
    aktualizujBazeAdmin(db, tr, sOdWersji, opcje);
    return 1;
}

QString sWersjaBazyAdmin(fb::Database &db, fb::Transaction &tr)
{
    fb::Sql sql(&db, &tr);
    sql.setSql(QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0"));
    sql.execQuery();
    // eof() is tested first, so the field is read only when there is a row.
    const QString wersja = sql.eof() || sql.field(0).isNull() ? QString() : sql.field(0).asString().trimmed();
    sql.close();
    return wersja.isEmpty() ? kWersjaNajstarsza : wersja;
}
