/*
 * Creates a company database for one more year and enters it in the administration register. The
 * work runs on a local TdmSql that takes the place of the global dmSql for the duration of the
 * call. The installation and the register are checked first, then the database is built under a
 * working name, renamed to firma<year>.fdb and registered with its neighbours in one transaction.
 * Once connected, failures go through one lambda that rolls back, closes the connections and
 * deletes the working file. The command-line entry parses the options and turns the outcome into
 * an exit code.
 */
#include "bazaroku.h"
#include "instalacja.h"
#include "konfiguracja.h"
#include "tdmsql.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/files.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <sys/formats.h>
#include <ui/failures.h>

namespace {

// First column of the first row. An invalid QVariant means that no row was found, which is how
// utworzBazeRoku recognises a missing neighbouring year.
QVariant wartosc(TdmSql &m, const QString &sql, const QVariantList &par = {})
{
    auto q = fb::executeQuery(m.dbAdmin, m.tsnTransakcja, sql, par);
    return q->eof() ? QVariant() : q->field(0).value();
}

// Runs in the administration transaction without committing; the caller decides when the whole
// group of changes is committed.
void wykonaj(TdmSql &m, const QString &sql, const QVariantList &par)
{
    fb::executeImmediate(*m.dbAdmin, *m.tsnTransakcja, sql, par);
}

} // namespace

bool utworzBazeRoku(const QString &sFolder, int iRok, bool bDaneStartowe, QString *sBladWyj, WynikBazyRoku *wynik)
{
    // Returns false so that a failing check can set the message and leave the function in one
    // statement.
    auto blad = [&](const QString &tekst) {
        if (sBladWyj)
            *sBladWyj = tekst;
        return false;
    };
    const QString folder = QDir(sFolder).absolutePath();
    RekordKonfiguracji rekord;
    QString bladKonfiguracji;
    if (!bWczytajKonfiguracje(folder + QStringLiteral("/config.kcf"), &rekord, &bladKonfiguracji))
        return blad(QStringLiteral("W folderze %1 nie ma gotowej instalacji: %2").arg(QDir::toNativeSeparators(folder), bladKonfiguracji));
    if (rekord.bSieciowa || !rekord.sHost.isEmpty())
        return blad(QStringLiteral("Bazę firmy na kolejny rok instalacji z serwerem baz danych tworzy się w oknie "
                                   "Administratora (kreator bazy firmy), nie z wiersza poleceń."));
    const QString sciezka = folder + QStringLiteral("/firma%1.fdb").arg(iRok);
    // Checked before anything is created, because the path has to fit the register, where it is
    // written only at the very end.
    if (sciezka.size() > kMaksDlugoscSciezkiBazy)
        return blad(QStringLiteral("Ścieżka bazy firmy %1 ma %2, a rejestr baz danych mieści najwyżej %3.")
                        .arg(QDir::toNativeSeparators(sciezka), sys::countOf(sciezka.size(), QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków")))
                        .arg(kMaksDlugoscSciezkiBazy));

    TdmSql m;
    TdmSql *poprzedni = dmSql;
    dmSql = &m;
    // Declared after m and therefore destroyed before it: dmSql points back to the previous module
    // before the local one goes, on every way out of the function.
    struct Przywroc {
        TdmSql *p;
        ~Przywroc() { dmSql = p; }
    } przywroc{poprzedni};
    m.bPokazujKomunikaty = false;
    // Answers a question about replacing a file with yes, as nobody is there to ask. The file at
    // the final path is protected by the separate existence check below.
    m.czyZastapicPlik = [](const QString &) { return true; };
    m.vUstawSciezkeInstalacji(folder);
    m.iRok = iRok;
    QString bladPolaczenia;
    if (!m.bPolaczAdmin(rekord.sPolaczenie(), &bladPolaczenia))
        return blad(QStringLiteral("Nie można połączyć się z bazą administracyjną %1:\n%2").arg(rekord.sPolaczenie(), bladPolaczenia));
    const QString robocza = sNazwaRobocza(sciezka);
    // The failure path once the administration database is connected. Both connections are closed
    // before the working file is deleted, so that it is no longer in use; if an orderly close
    // throws, they are closed by force. After the rename the working name no longer exists and the
    // removal does nothing.
    auto nieudane = [&](const QString &tekst) {
        try {
            if (m.tsnTransakcja->inTransaction())
                m.tsnTransakcja->rollback();
            m.vRozlaczAdmin();
            if (m.tsnBaza->inTransaction())
                m.tsnBaza->rollback();
            m.dbBaza->close();
        } catch (...) {
            m.dbAdmin->forceClose();
            m.dbBaza->forceClose();
        }
        QFile::remove(robocza);
        return blad(tekst);
    };
    try {
        m.tsnTransakcja->start();
        // Looked up before the costly creation, so that a year already in the register is refused
        // at once.
        const QString zarejestrowana =
            wartosc(m, QStringLiteral("SELECT FIRST 1 NAZWA FROM AD_BAZY WHERE ROK = ? ORDER BY ID"), {iRok}).toString();
        if (!zarejestrowana.isEmpty())
            return nieudane(QStringLiteral("Baza firmy na rok %1 jest już zarejestrowana: %2.").arg(iRok).arg(zarejestrowana.trimmed()));
        // Ends the read transaction, so that none stays open while the database is being created;
        // the registration starts its own.
        m.tsnTransakcja->commit();
    } catch (const std::exception &e) {
        return nieudane(QStringLiteral("Nie można odczytać rejestru baz danych: ") + ui::failureText(e));
    }
    // What stands at the place may hold someone's books: it is never replaced.
    if (QFileInfo::exists(sciezka))
        return nieudane(QStringLiteral("Plik bazy danych %1 już istnieje.").arg(QDir::toNativeSeparators(sciezka)));

    // The database whole under its working name first, as the installation's is.
    QFile::remove(robocza);
    // Everything is created under the working name, so a run cut short leaves no half-made file at
    // the final path.
    if (!m.bUtworzBazeFirmy(true, TdmSql::sHasloSysdbaUstawienie(), QString(), robocza, bDaneStartowe))
        return nieudane(m.sBladTworzenia.isEmpty() ? QStringLiteral("Nie utworzono bazy firmy.") : m.sBladTworzenia);
    try {
        m.vUtworzRokObrachunkowy(iRok);
        // The year's periods are committed and the connection closed before the rename: the file
        // has to be complete and released when it moves.
        m.tsnBaza->commit();
        m.dbBaza->close();
    } catch (const std::exception &e) {
        return nieudane(QStringLiteral("Nie można utworzyć okresów roku %1: ").arg(iRok) + ui::failureText(e));
    }
    if (::rename(QFile::encodeName(robocza).constData(), QFile::encodeName(sciezka).constData()) != 0)
        return nieudane(QStringLiteral("Nie można przenieść bazy danych na miejsce %1: %2")
                            .arg(QDir::toNativeSeparators(sciezka), sys::systemErrorText(errno)));

    // The register in one transaction: the row, the neighbours' links and the users' access.
    WynikBazyRoku w;
    w.sSciezka = sciezka;
    w.sNazwa = QStringLiteral("Firma %1").arg(iRok);
    try {
        m.tsnTransakcja->start();
        // Generator values are not given back by a rollback, so a failed registration leaves a gap
        // in the IDs but no duplicate.
        const int id = wartosc(m, QStringLiteral("SELECT GEN_ID(GEN_AD_BAZY_ID, 1) FROM RDB$DATABASE")).toInt();
        // For 2025 these look up 2024 and 2026. Where a year has several databases, the one with
        // the lowest ID is linked.
        const QVariant poprzednia = wartosc(m, QStringLiteral("SELECT FIRST 1 ID FROM AD_BAZY WHERE ROK = ? ORDER BY ID"), {iRok - 1});
        const QVariant nastepna = wartosc(m, QStringLiteral("SELECT FIRST 1 ID FROM AD_BAZY WHERE ROK = ? ORDER BY ID"), {iRok + 1});
        // The neighbours' paths are read by sub-select within the INSERT itself; a year without a
        // neighbour leaves its link NULL.
        wykonaj(m, QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA, "
                                  "SPRAWDZ_BAZA, SCIEZKA_POP, SCIEZKA_NAST) VALUES (?, ?, ?, ?, 1, 0, NULL, ?, CURRENT_DATE, 0, "
                                  "(SELECT SCIEZKA FROM AD_BAZY WHERE ID = ?), (SELECT SCIEZKA FROM AD_BAZY WHERE ID = ?))"),
                {id, w.sNazwa, sciezka, iRok, m.sUzytkownik, poprzednia, nastepna});
        if (poprzednia.isValid()) {
            // The link has to be set on both sides: the INSERT gave the new row its neighbours,
            // and this points the neighbour back to the new file.
            wykonaj(m, QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ?, ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE WHERE ID = ?"),
                    {sciezka, m.sUzytkownik, poprzednia});
            // Copies the access rows of the year before, one new row per user. They come only from
            // that year, so without it no access is entered here.
            wykonaj(m, QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) SELECT GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, "
                                      "UZYTKOWNIK_ID FROM AD_BAZA_WORK WHERE BAZA_ID = ?"),
                    {id, poprzednia});
            w.sPoprzednia = wartosc(m, QStringLiteral("SELECT NAZWA FROM AD_BAZY WHERE ID = ?"), {poprzednia}).toString().trimmed();
        }
        if (nastepna.isValid())
            wykonaj(m, QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_POP = ?, ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE WHERE ID = ?"),
                    {sciezka, m.sUzytkownik, nastepna});
        m.tsnTransakcja->commit();
        m.vRozlaczAdmin();
    } catch (const std::exception &e) {
        const QString tekst = QStringLiteral("Nie można zarejestrować bazy %1: ").arg(QDir::toNativeSeparators(sciezka)) + ui::failureText(e);
        // An unregistered database is no one's: it goes, the register stays as it was.
        QFile::remove(sciezka);
        return nieudane(tekst);
    }
    // Filled only on success; after a failure the caller's structure is left untouched.
    if (wynik)
        *wynik = w;
    return true;
}

bool czyTworzenieBazyRoku(const QStringList &argumenty)
{
    return argumenty.contains(QStringLiteral("--create-year-database"));
}

// Expects the arguments without the program's name, because an unknown word ends the run. Exit
// codes: 0 created, 1 creation failed, 2 wrong usage.
int uruchomTworzenieBazyRoku(const QStringList &argumenty)
{
    const QString uzycie = QStringLiteral("Użycie: Administrator --create-year-database FOLDER --year RRRR [--no-start-data]");
    QString folder;
    int rok = 0;
    bool bDaneStartowe = true;
    for (int i = 0; i < argumenty.size(); ++i) {
        const QString &a = argumenty[i];
        // An option that needs a value but stands last fails this condition and falls through to
        // the unknown-option branch.
        if (a == QLatin1String("--create-year-database") && i + 1 < argumenty.size()) {
            folder = argumenty[++i];
        } else if (a == QLatin1String("--year") && i + 1 < argumenty.size()) {
            rok = iRokOpcji(argumenty[++i]);
            // Zero marks a year that was not accepted; it is also the starting value, so the check
            // after the loop catches a missing --year.
            if (rok == 0)
                return 2;
        } else if (a == QLatin1String("--no-start-data")) {
            bDaneStartowe = false;
        } else {
            wypiszLinie(stderr, QStringLiteral("Nieznana opcja: ") + a + QLatin1Char('\n') + uzycie);
            return 2;
        }
    }
    if (folder.isEmpty() || rok == 0) {
        wypiszLinie(stderr, uzycie);
        return 2;
    }
    QString blad;
    WynikBazyRoku w;
    if (!utworzBazeRoku(folder, rok, bDaneStartowe, &blad, &w)) {
        wypiszLinie(stderr, blad);
        return 1;
    }
    wypiszLinie(stdout, QStringLiteral("Baza firmy na rok %1: %2 (%3)").arg(rok).arg(w.sSciezka, w.sNazwa));
    if (!w.sPoprzednia.isEmpty())
        wypiszLinie(stdout, QStringLiteral("Baza następnego roku dla bazy [%1]: [%2]").arg(w.sPoprzednia, w.sNazwa));
    return 0;
}
