#include "instalacja.h"
#include "aktualizacjaadmin.h"
#include "konfiguracja.h"
#include "tdmsql.h"

#include <fb/client.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <sys/files.h>
#include <sys/passwords.h>
#include <sys/settings.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <sys/formats.h>
#include <ui/failures.h>

namespace {

void vZarejestrujBaze(TdmSql &m, const QString &nazwa, const QString &sciezka, int rok, const QString &host)
{
    fb::Sql sql(m.dbAdmin, m.tsnTransakcja);
    sql.setSql(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, "
                              "DATA_DODANIA, SPRAWDZ_BAZA) VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), :NAZWA, :SCIEZKA, :ROK, "
                              "1, :SIECIOWA, :HOST, :DODAL, CURRENT_DATE, 0)"));
    sql.paramByName(QStringLiteral("NAZWA")).setValue(nazwa);
    sql.paramByName(QStringLiteral("SCIEZKA")).setValue(sciezka);
    sql.paramByName(QStringLiteral("ROK")).setValue(rok);
    sql.paramByName(QStringLiteral("SIECIOWA")).setValue(host.isEmpty() ? 0 : 1);
    sql.paramByName(QStringLiteral("HOST")).setValue(host.isEmpty() ? QVariant() : QVariant(host));
    sql.paramByName(QStringLiteral("DODAL")).setValue(m.sUzytkownik);
    sql.execQuery();
    sql.close();
    m.tsnTransakcja->commitRetaining();
}

// --- an ordinary user for a new installation (--user) ------------------------------------

// The user with a hashed first password and access to the database registered at `sciezka`.
void vDodajUzytkownika(TdmSql &m, const QString &login, const QString &haslo, const QString &sciezka)
{
    fb::Sql id(m.dbAdmin, m.tsnTransakcja);
    id.setSql(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE"));
    id.execQuery();
    const int iUzytkownik = id.field(0).asInteger();
    id.close();
    fb::Sql uzytkownik(m.dbAdmin, m.tsnTransakcja);
    uzytkownik.setSql(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, "
                                     "DATA_DODANIA) VALUES (:ID, :LOGIN, :HASLO, 1, :IMIE, :NAZWISKO, :DODAL, CURRENT_DATE)"));
    uzytkownik.paramByName(QStringLiteral("ID")).setValue(iUzytkownik);
    uzytkownik.paramByName(QStringLiteral("LOGIN")).setValue(login);
    uzytkownik.paramByName(QStringLiteral("HASLO")).setValue(sys::hashPassword(haslo));
    uzytkownik.paramByName(QStringLiteral("IMIE")).setValue(login);
    uzytkownik.paramByName(QStringLiteral("NAZWISKO")).setValue(QString());
    uzytkownik.paramByName(QStringLiteral("DODAL")).setValue(m.sUzytkownik);
    uzytkownik.execQuery();
    uzytkownik.close();
    fb::Sql dostep(m.dbAdmin, m.tsnTransakcja);
    dostep.setSql(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) SELECT "
                                 "GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ID, :UZYTKOWNIK FROM AD_BAZY WHERE SCIEZKA = :SCIEZKA"));
    dostep.paramByName(QStringLiteral("UZYTKOWNIK")).setValue(iUzytkownik);
    dostep.paramByName(QStringLiteral("SCIEZKA")).setValue(sciezka);
    dostep.execQuery();
    dostep.close();
    // The stockroom's work asks for special rights (approving stock documents, running an
    // inventory) where the ledger's asks only for window rights, which a user without rows has:
    // the installation's clerk gets both, active.
    fb::Sql prawa(m.dbAdmin, m.tsnTransakcja);
    prawa.setSql(QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) SELECT "
                                "GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, :UZYTKOWNIK, 1 FROM AD_UPRAWNIENIA "
                                "WHERE NUMER IN (1500, 1510)"));
    prawa.paramByName(QStringLiteral("UZYTKOWNIK")).setValue(iUzytkownik);
    prawa.execQuery();
    prawa.close();
    m.tsnTransakcja->commitRetaining();
}

} // namespace

QString sPlikZnacznikaTworzenia(const QString &sFolder)
{
    return QDir(sFolder).filePath(QStringLiteral("tworzenie.niedokonczone"));
}

QString sNazwaRobocza(const QString &sSciezka)
{
    return sSciezka + QStringLiteral(".tworzenie");
}

QString sNazwaOdlozona(const QString &sSciezka, const QDateTime &chwila)
{
    const QFileInfo info(sSciezka);
    const QString rdzen = info.dir().filePath(info.completeBaseName() + QStringLiteral(".zastapiona-")
                                              + chwila.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString rozszerzenie = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString nazwa = rdzen + rozszerzenie;
    for (int n = 2; QFileInfo::exists(nazwa); ++n)
        nazwa = rdzen + QLatin1Char('-') + QString::number(n) + rozszerzenie;
    return nazwa;
}

StanInstalacji stanInstalacji(const QString &sFolder, QString *sOpis)
{
    auto stan = [&](StanInstalacji s, const QString &opis) {
        if (sOpis)
            *sOpis = opis;
        return s;
    };
    const QDir folder(sFolder);
    if (!folder.exists())
        return stan(StanInstalacji::Brak, {});
    if (QFileInfo::exists(sPlikZnacznikaTworzenia(sFolder)))
        return stan(StanInstalacji::Niedokonczona,
                    QStringLiteral("Wcześniejsze tworzenie instalacji w folderze %1 nie zostało dokończone.")
                        .arg(QDir::toNativeSeparators(folder.absolutePath())));
    const QStringList robocze = folder.entryList({QStringLiteral("*.tworzenie")}, QDir::Files);
    if (!robocze.isEmpty())
        return stan(StanInstalacji::Niedokonczona,
                    QStringLiteral("Wcześniejsze tworzenie instalacji w folderze %1 nie zostało dokończone (pozostał "
                                   "plik %2).")
                        .arg(QDir::toNativeSeparators(folder.absolutePath()), robocze.constFirst()));
    if (QFileInfo::exists(folder.filePath(QStringLiteral("config.kcf"))))
        return stan(StanInstalacji::Gotowa,
                    QStringLiteral("W folderze %1 jest już instalacja (plik config.kcf).")
                        .arg(QDir::toNativeSeparators(folder.absolutePath())));
    if (QFileInfo::exists(folder.filePath(QStringLiteral("admin.fdb"))))
        return stan(StanInstalacji::Niedokonczona,
                    QStringLiteral("Wcześniejsze tworzenie instalacji w folderze %1 nie zostało dokończone (jest baza "
                                   "admin.fdb, brak pliku config.kcf).")
                        .arg(QDir::toNativeSeparators(folder.absolutePath())));
    return stan(StanInstalacji::Brak, {});
}

namespace {

// --- databases on a server -----------------------------------------------------------------
// A server's files cannot be moved aside from here: a database there is dropped over a
// connection, and only one that an unfinished creation of this folder made (the marker names
// them before they are made).

const QString kPrzedrostekBazySerwera = QStringLiteral("Baza na serwerze: ");

QStringList bazyZeZnacznika(const QString &folder)
{
    QFile f(sPlikZnacznikaTworzenia(folder));
    QStringList bazy;
    if (!f.open(QIODevice::ReadOnly))
        return bazy;
    for (const QString &linia : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (linia.startsWith(kPrzedrostekBazySerwera))
            bazy << linia.mid(kPrzedrostekBazySerwera.size()).trimmed();
    return bazy;
}

QStringList parametrySysdba(const QString &haslo)
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + haslo};
}

// Uszkodzona: the server answers and the file is there, but no database opens from it (a
// creation cut off while the engine wrote it). Nieznany: the server cannot be asked at all.
enum class StanBazySerwera { Brak, Jest, Uszkodzona, Nieznany };

StanBazySerwera stanBazySerwera(const QString &nazwa, const QString &haslo, QString *powod)
{
    fb::Database db;
    db.setDatabaseName(nazwa);
    db.setParams(parametrySysdba(haslo));
    try {
        db.open();
        db.close();
        return StanBazySerwera::Jest;
    } catch (const fb::Error &e) {
        db.forceClose();
        if (e.hasCode(fb::codes::io_error) && e.message().contains(QLatin1String("No such file or directory")))
            return StanBazySerwera::Brak;
        QString host;
        fb::Database::splitName(nazwa, &host, nullptr);
        if (e.hasCode(fb::codes::network_error)) {
            *powod = QStringLiteral("Serwer %1 nie odpowiada. Sprawdź, czy serwer bazy danych jest uruchomiony i czy nazwa "
                                    "serwera jest poprawna.").arg(host);
            return StanBazySerwera::Nieznany;
        }
        if (e.hasCode(fb::codes::login)) {
            *powod = QStringLiteral("Serwer %1 odrzucił hasło administratora bazy danych.").arg(host);
            return StanBazySerwera::Nieznany;
        }
        *powod = ui::failureText(e);
        return StanBazySerwera::Uszkodzona;
    }
}

bool bUsunBazeSerwera(const QString &nazwa, const QString &haslo, QString *powod)
{
    fb::Database db;
    db.setDatabaseName(nazwa);
    db.setParams(parametrySysdba(haslo));
    try {
        db.open();
        db.dropDatabase();
        return true;
    } catch (const std::exception &e) {
        db.forceClose();
        *powod = ui::failureText(e);
        return false;
    }
}

// Replaces the target in one step, so it is never absent or half there.
bool bPrzeniesNaMiejsce(const QString &zrodlo, const QString &cel)
{
    return ::rename(QFile::encodeName(zrodlo).constData(), QFile::encodeName(cel).constData()) == 0;
}

void vUsunPozostalosci(const QString &folder, const QStringList &robocze)
{
    for (const QString &plik : robocze)
        QFile::remove(plik);
    QFile::remove(sPlikZnacznikaTworzenia(folder));
}

// Room an installation needs while it is created: the two databases with their start data take
// about 7 MB, and the engine needs room beyond what it keeps.
constexpr qint64 kMiejsceNaInstalacje = 32LL * 1024 * 1024;
// Room below which a creation under way stops: the engine spins on a disk with a few MB left.
constexpr qint64 kZapasPodczasTworzenia = 8LL * 1024 * 1024;

// Free bytes for this user on the file system of `folder` or of its nearest existing parent;
// -1 when it cannot be told.
qint64 iWolneMiejsce(const QString &folder)
{
    QString gdzie = QDir(folder).absolutePath();
    while (!QFileInfo(gdzie).isDir()) {
        const QString wyzej = QFileInfo(gdzie).absolutePath();
        if (wyzej == gdzie)
            return -1;
        gdzie = wyzej;
    }
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(gdzie).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

QString sBrakMiejsca(const QString &folder, qint64 wolne)
{
    return QStringLiteral("Brak miejsca na dysku w folderze %1: wolne jest %2 MB, a utworzenie instalacji potrzebuje "
                          "co najmniej %3 MB.\nZwolnij miejsce na dysku albo wybierz inny folder i utwórz instalację "
                          "ponownie.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(QString::number(double(wolne) / (1024.0 * 1024.0), 'f', 1))
        .arg(kMiejsceNaInstalacje / (1024 * 1024));
}

// The folder's entries (a removed marker, renamed databases) reach the disk before the next step.
void vUtrwalFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool utworzInstalacje(const QString &sFolder, const OpcjeInstalacji &opcje, QString *sBladWyj, WynikInstalacji *wynik)
{
    auto blad = [&](const QString &tekst) {
        if (sBladWyj)
            *sBladWyj = tekst;
        return false;
    };
    auto postep = [&](const QString &linia) {
        if (opcje.postep)
            opcje.postep(linia);
    };
    WynikInstalacji w;
    const QString folder = QDir(sFolder).absolutePath();
    const bool bLokalna = opcje.sHost.isEmpty();
    const int rok = opcje.iRok > 0 ? opcje.iRok : QDate::currentDate().year();
    const QString sciezkaAdmin = !opcje.sSciezkaAdmin.isEmpty() ? opcje.sSciezkaAdmin
                                                                 : folder + QStringLiteral("/admin.fdb");
    const QString sciezkaFirmy = !opcje.sSciezkaFirmy.isEmpty()
                                     ? opcje.sSciezkaFirmy
                                     : folder + QStringLiteral("/firma%1.fdb").arg(rok);
    if (!bLokalna && (opcje.sSciezkaAdmin.isEmpty() || opcje.sSciezkaFirmy.isEmpty()))
        return blad(QStringLiteral("Dla bazy na serwerze trzeba podać ścieżki obu baz danych na serwerze."));
    const QString hasloSysdba = opcje.sHasloSysdba.isEmpty() ? TdmSql::sHasloSysdbaUstawienie() : opcje.sHasloSysdba;

    // --- what cannot be stored is refused before anything is made ---------------------------
    if (sciezkaFirmy.size() > kMaksDlugoscSciezkiBazy)
        return blad(QStringLiteral("Ścieżka bazy firmy %1 ma %2, a rejestr baz danych mieści najwyżej %3. "
                                   "Wybierz krótszą ścieżkę (folder bliżej początku dysku albo krótszą nazwę).")
                        .arg(QDir::toNativeSeparators(sciezkaFirmy), sys::countOf(sciezkaFirmy.size(), QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków")))
                        .arg(kMaksDlugoscSciezkiBazy));
    RekordKonfiguracji rekord;
    rekord.sHost = opcje.sHost;
    rekord.sArchiwum = QStringLiteral("Archiwum");
    rekord.sFirebird = opcje.sFolderFirebird.isEmpty() ? fb::Client::systemEngineFolder() : opcje.sFolderFirebird;
    rekord.sBazaAdmin = sciezkaAdmin;
    rekord.bSieciowa = bLokalna ? 0 : 1;
    {
        QByteArray bajty;
        QString bladRekordu;
        if (!rekord.bDoBajtow(&bajty, &bladRekordu))
            return blad(QStringLiteral("Nie można utworzyć instalacji: ") + bladRekordu);
    }
    if (opcje.sHasloAdministratora.isEmpty() && TdmSql::sHashHaslaAdministratora().isEmpty())
        return blad(QStringLiteral("Nie ustawiono pierwszego hasła administratora (zmienna KELM_ADMIN_PASSWORD albo "
                                   "ustawienie HasloAdministratora)."));

    // --- what the folder holds already ------------------------------------------------------
    QString opisStanu;
    const StanInstalacji stan = stanInstalacji(folder, &opisStanu);
    if (stan != StanInstalacji::Brak && !opcje.bZastap)
        return blad(opisStanu
                    + (stan == StanInstalacji::Niedokonczona
                           ? QStringLiteral("\nAby utworzyć instalację od nowa, uruchom tworzenie ponownie z opcją --replace "
                                            "(pliki robocze niedokończonej instalacji zostaną usunięte, a istniejące bazy "
                                            "danych przeniesione obok pod nową nazwą).")
                           : QStringLiteral("\nAby ją zastąpić, uruchom tworzenie z opcją --replace (istniejące bazy "
                                            "danych zostaną przeniesione obok pod nową nazwą).")));
    if (bLokalna && !opcje.bZastap)
        for (const QString &plik : {sciezkaAdmin, sciezkaFirmy})
            if (QFileInfo::exists(plik))
                return blad(QStringLiteral("Plik bazy danych %1 już istnieje. Aby go zastąpić, użyj opcji --replace.")
                                .arg(QDir::toNativeSeparators(plik)));
    // The engine does not fail on a full disk: it spins or aborts. So the room is looked for first.
    if (bLokalna) {
        for (const QString &plik : {sciezkaAdmin, sciezkaFirmy}) {
            const QString gdzie = QFileInfo(plik).absolutePath();
            const qint64 wolne = opcje.wolneMiejsce ? opcje.wolneMiejsce(gdzie) : iWolneMiejsce(gdzie);
            if (wolne >= 0 && wolne < kMiejsceNaInstalacje)
                return blad(sBrakMiejsca(gdzie, wolne));
        }
    }
    // On a server: a database an unfinished creation of this folder left is dropped (with
    // --replace); one it did not make is never touched, its name is given back instead.
    const QString nazwaAdmin = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaAdmin);
    const QString nazwaFirmy = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaFirmy);
    if (!bLokalna) {
        const QStringList nasze = stan == StanInstalacji::Niedokonczona ? bazyZeZnacznika(folder) : QStringList();
        for (const QString &nazwa : {nazwaAdmin, nazwaFirmy}) {
            QString powod;
            const StanBazySerwera s = stanBazySerwera(nazwa, hasloSysdba, &powod);
            if (s == StanBazySerwera::Nieznany)
                return blad(QStringLiteral("Nie można sprawdzić bazy danych %1 na serwerze %2:\n%3")
                                .arg(nazwa.section(QLatin1Char(':'), 1), opcje.sHost, powod));
            if (s == StanBazySerwera::Brak)
                continue;
            // A file the server cannot open cannot be dropped through it either: it is named.
            if (s == StanBazySerwera::Uszkodzona) {
                return blad((nasze.contains(nazwa)
                                 ? QStringLiteral("Baza danych %2 na serwerze %1, którą pozostawiło niedokończone tworzenie "
                                                  "instalacji, jest uszkodzona: serwer nie może jej otworzyć ani usunąć.")
                                 : QStringLiteral("Na serwerze %1 jest już plik %2, z którego serwer nie może otworzyć bazy "
                                                  "danych, więc nie zostanie on usunięty ani zastąpiony."))
                                .arg(opcje.sHost, nazwa.section(QLatin1Char(':'), 1))
                            + QStringLiteral("\nUsuń plik %2 na serwerze %1 i uruchom tworzenie ponownie%3.")
                                  .arg(opcje.sHost, nazwa.section(QLatin1Char(':'), 1),
                                       nasze.contains(nazwa) ? QStringLiteral(" z opcją --replace") : QString()));
            }
            if (!nasze.contains(nazwa))
                return blad(QStringLiteral("Na serwerze %1 jest już baza danych %2, której to tworzenie instalacji nie "
                                           "utworzyło, więc nie zostanie ona usunięta ani zastąpiona.\nUsuń plik %2 na "
                                           "serwerze %1 (albo podaj inną ścieżkę bazy danych) i uruchom tworzenie ponownie.")
                                .arg(opcje.sHost, nazwa.section(QLatin1Char(':'), 1)));
            if (!bUsunBazeSerwera(nazwa, hasloSysdba, &powod))
                return blad(QStringLiteral("Nie można usunąć bazy danych %1, którą na serwerze %2 pozostawiło "
                                           "niedokończone tworzenie instalacji:\n%3\nUsuń ten plik na serwerze i uruchom "
                                           "tworzenie ponownie.")
                                .arg(nazwa.section(QLatin1Char(':'), 1), opcje.sHost, powod));
            postep(QStringLiteral("Usunięcie bazy danych %1 pozostałej po niedokończonym tworzeniu .......... OK")
                       .arg(nazwa));
        }
    }
    if (!QDir().mkpath(folder))
        return blad(QStringLiteral("Nie można utworzyć folderu %1.").arg(folder));
    // The folder holds the books: others may not even list it.
    if (bLokalna) {
        QString bladFolderu;
        if (!sys::protectDataFolder(folder, &bladFolderu))
            return blad(bladFolderu);
    }

    // Local databases are built under working names; a server's files stay where the server
    // makes them and the marker alone says the creation has not finished.
    const QString roboczaAdmin = bLokalna ? sNazwaRobocza(sciezkaAdmin) : sciezkaAdmin;
    const QString roboczaFirmy = bLokalna ? sNazwaRobocza(sciezkaFirmy) : sciezkaFirmy;
    QStringList robocze;
    if (bLokalna)
        robocze = {roboczaAdmin, roboczaFirmy};
    // What an earlier run left (the caller chose to replace it).
    for (const QString &plik : QDir(folder).entryList({QStringLiteral("*.tworzenie")}, QDir::Files))
        QFile::remove(QDir(folder).filePath(plik));
    {
        QString bladZnacznika;
        QString tekst = QStringLiteral("Tworzenie instalacji rozpoczęte %1; dopóki ten plik istnieje, instalacja "
                                       "nie jest gotowa.\n")
                            .arg(QDateTime::currentDateTime().toString(Qt::ISODate));
        // The server's databases this run makes, named before they exist.
        if (!bLokalna)
            for (const QString &nazwa : {nazwaAdmin, nazwaFirmy})
                tekst += kPrzedrostekBazySerwera + nazwa + QLatin1Char('\n');
        const QByteArray tresc = tekst.toUtf8();
        if (!sys::writeFileAtomically(sPlikZnacznikaTworzenia(folder), tresc, &bladZnacznika, sys::kOwnerOnly))
            return blad(bladZnacznika);
    }

    TdmSql m;
    TdmSql *poprzedni = dmSql;
    if (!dmSql)
        dmSql = &m;
    struct Przywroc {
        TdmSql *m, *p;
        ~Przywroc() { if (dmSql == m) dmSql = p; }
    } przywroc{&m, poprzedni == &m ? nullptr : poprzedni};
    m.bPokazujKomunikaty = false;
    // The working names are this run's own.
    m.czyZastapicPlik = [](const QString &) { return true; };
    m.vUstawSciezkeInstalacji(folder);
    m.iRok = rok;
    m.sHasloAdministratoraStartowe = opcje.sHasloAdministratora;
    m.sFolderSkryptow = opcje.sFolderSkryptow;
    // The engine does not stop on a disk that fills while it writes: the scripts stop first,
    // while there is still room for the engine to undo and close.
    if (bLokalna)
        m.sprawdzMiejsce = [&opcje, miejsca = QStringList{QFileInfo(sciezkaAdmin).absolutePath(),
                                                          QFileInfo(sciezkaFirmy).absolutePath()}] {
            for (const QString &gdzie : miejsca) {
                const qint64 wolne = opcje.wolneMiejsce ? opcje.wolneMiejsce(gdzie) : iWolneMiejsce(gdzie);
                if (wolne >= 0 && wolne < kZapasPodczasTworzenia)
                    return sBrakMiejsca(gdzie, wolne);
            }
            return QString();
        };
    QObject::connect(&m, &TdmSql::statusDodany, &m, [&](const QString &linia) { postep(linia); });
    w.sPlikLogu = m.sPlikLoguImportu();
    w.sPlikKonfiguracji = m.sPlikKonfiguracji;
    w.sBazaAdmin = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaAdmin);
    w.sBazaFirmy = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaFirmy);
    // A failed run leaves nothing of itself: no working files, no databases on the server, no
    // marker. What cannot be dropped stays named in the marker for --replace.
    auto nieudane = [&](const QString &tekst) {
        try {
            // What the failed step wrote into the register is undone, not committed by the
            // connection's close: a database the server keeps holds nothing half written.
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
        bool bPozostaly = false;
        if (!bLokalna) {
            for (const QString &nazwa : {nazwaAdmin, nazwaFirmy}) {
                QString powod;
                if (stanBazySerwera(nazwa, hasloSysdba, &powod) != StanBazySerwera::Brak
                    && !bUsunBazeSerwera(nazwa, hasloSysdba, &powod))
                    bPozostaly = true;
            }
        }
        if (bPozostaly) {
            for (const QString &plik : robocze)
                QFile::remove(plik);
        } else {
            vUsunPozostalosci(folder, robocze);
        }
        // A disk that filled meanwhile is said in so many words; the engine's text follows.
        const qint64 wolne = bLokalna ? iWolneMiejsce(folder) : -1;
        if (tekst.contains(QLatin1String("No space left on device")) || (wolne >= 0 && wolne < 1024 * 1024))
            blad(sBrakMiejsca(folder, wolne) + QStringLiteral("\n\n") + tekst);
        else
            blad(tekst);
        if (wynik)
            *wynik = w;
        return false;
    };

    QElapsedTimer zegar;
    zegar.start();
    const bool okAdmin = m.bUtworzAdmin(bLokalna, hasloSysdba, opcje.sHost, roboczaAdmin, QString());
    w.iMsAdmin = zegar.elapsed();
    w.slStatus << m.slStatus;
    if (!okAdmin)
        return nieudane(m.sBladTworzenia.isEmpty() ? QStringLiteral("Nie utworzono bazy administracyjnej.") : m.sBladTworzenia);

    zegar.restart();
    const bool okFirma = m.bUtworzBazeFirmy(bLokalna, hasloSysdba, opcje.sHost, roboczaFirmy, opcje.bDaneStartowe);
    w.slStatus << m.slStatus;
    if (!okFirma) {
        w.iMsFirmy = zegar.elapsed();
        return nieudane(m.sBladTworzenia.isEmpty() ? QStringLiteral("Nie utworzono bazy firmy.") : m.sBladTworzenia);
    }
    try {
        m.vUtworzRokObrachunkowy(rok);
        m.tsnBaza->commit();
        m.dbBaza->close();
        w.iMsFirmy = zegar.elapsed();
        // The register holds the place the database will stand at, not its working name.
        vZarejestrujBaze(m, opcje.sNazwaFirmy.isEmpty() ? QStringLiteral("Firma %1").arg(rok) : opcje.sNazwaFirmy,
                         sciezkaFirmy, rok, opcje.sHost);
        if (!opcje.sLoginUzytkownika.isEmpty())
            vDodajUzytkownika(m, opcje.sLoginUzytkownika, opcje.sHasloUzytkownika, sciezkaFirmy);
        m.tsnTransakcja->commit();
        postep(QStringLiteral("Rejestracja bazy firmy .......... OK"));
        if (opcje.bAktualizujBazeAdmin) {
            // A ready installation: the administration database at the console's version.
            m.tsnTransakcja->start();
            const QString przed = sWersjaBazyAdmin(*m.dbAdmin, *m.tsnTransakcja);
            iAktualizujBazeAdmin(*m.dbAdmin, *m.tsnTransakcja, przed);
            const QString po = sWersjaBazyAdmin(*m.dbAdmin, *m.tsnTransakcja);
            if (m.tsnTransakcja->inTransaction())
                m.tsnTransakcja->commit();
            if (po != wersjeAktualizacjiAdmin().back())
                return nieudane(QStringLiteral("Aktualizacja bazy administracyjnej zatrzymała się na wersji %1.").arg(po));
            postep(QStringLiteral("Aktualizacja bazy administracyjnej .......... OK"));
        }
        m.dbAdmin->close();
    } catch (const std::exception &e) {
        return nieudane(QStringLiteral("Nie można zakończyć tworzenia instalacji: ") + ui::failureText(e));
    }

    // --- everything in place: the databases, the settings, the marker, the configuration ----
    // A stop asked for by a test leaves the folder as a kill at that point would.
    auto zatrzymane = [&](const QString &krok) {
        if (!opcje.zatrzymaj || !opcje.zatrzymaj(krok))
            return false;
        if (wynik)
            *wynik = w;
        return true;
    };
    if (bLokalna) {
        // What stands at a database's place may hold the books someone entered: it is kept
        // under a dated name, never deleted.
        const QDateTime chwila = QDateTime::currentDateTime();
        QList<QPair<QString, QString>> odlozone;
        auto cofnijOdlozone = [&] {
            for (const auto &[stara, nowa] : odlozone)
                if (!QFileInfo::exists(stara))
                    bPrzeniesNaMiejsce(nowa, stara);
        };
        for (const QString &cel : {sciezkaFirmy, sciezkaAdmin}) {
            if (!QFileInfo::exists(cel))
                continue;
            const QString obok = sNazwaOdlozona(cel, chwila);
            if (!bPrzeniesNaMiejsce(cel, obok)) {
                const QString powod = sys::systemErrorText(errno);
                cofnijOdlozone();
                return nieudane(QStringLiteral("Nie można przenieść istniejącej bazy danych %1 do %2: %3")
                                    .arg(QDir::toNativeSeparators(cel), QDir::toNativeSeparators(obok), powod));
            }
            odlozone.append({cel, obok});
        }
        if (!bPrzeniesNaMiejsce(roboczaFirmy, sciezkaFirmy) || !bPrzeniesNaMiejsce(roboczaAdmin, sciezkaAdmin)) {
            const QString powod = sys::systemErrorText(errno);
            QFile::remove(sciezkaFirmy);
            cofnijOdlozone();
            return nieudane(QStringLiteral("Nie można przenieść baz danych na miejsce w folderze %1: %2")
                                .arg(QDir::toNativeSeparators(folder), powod));
        }
        for (const auto &[stara, nowa] : odlozone) {
            const QString linia = QStringLiteral("Poprzednia baza danych %1 została przeniesiona do %2")
                                      .arg(QDir::toNativeSeparators(stara), QDir::toNativeSeparators(nowa));
            w.slOdlozone << linia;
            postep(linia);
        }
        vUtrwalFolder(folder);
        postep(QStringLiteral("Przeniesienie baz danych na miejsce .......... OK"));
    }
    if (zatrzymane(QStringLiteral("bazy na miejscu")))
        return blad(QStringLiteral("Tworzenie zatrzymane po przeniesieniu baz danych."));
    try {
        if (opcje.bZapiszSciezkeInstalacji || opcje.bZapiszHasloSysdba) {
            for (sys::Root root : {sys::Root::CurrentUser, sys::Root::LocalMachine}) {
                sys::Registry reg(root);
                if (!reg.openKey(QStringLiteral("\\Software\\Kelm"), true))
                    throw sys::RegistryError(QStringLiteral("Nie można otworzyć klucza \\Software\\Kelm."));
                if (opcje.bZapiszSciezkeInstalacji)
                    reg.writeString(QStringLiteral("InstallPath"), folder);
                // A secret of the installation: the machine-wide settings only.
                if (opcje.bZapiszHasloSysdba && root == sys::Root::LocalMachine)
                    reg.writeString(QStringLiteral("HasloSysdba"), hasloSysdba);
            }
        }
    } catch (const std::exception &e) {
        return nieudane(ui::failureText(e));
    }
    if (zatrzymane(QStringLiteral("ustawienia")))
        return blad(QStringLiteral("Tworzenie zatrzymane po zapisie ustawień."));
    // The marker goes before the configuration comes, so no moment has both: a program that
    // finds the configuration finds a finished installation.
    if (!QFile::remove(sPlikZnacznikaTworzenia(folder)) && QFileInfo::exists(sPlikZnacznikaTworzenia(folder)))
        return nieudane(QStringLiteral("Nie można usunąć pliku %1.")
                            .arg(QDir::toNativeSeparators(sPlikZnacznikaTworzenia(folder))));
    vUtrwalFolder(folder);
    if (zatrzymane(QStringLiteral("znacznik usunięty")))
        return blad(QStringLiteral("Tworzenie zatrzymane po usunięciu znacznika."));
    QString bladZapisu;
    if (!bZapiszKonfiguracje(m.sPlikKonfiguracji, rekord, &bladZapisu)) {
        // The databases stay where they are: without the configuration the folder reads as
        // unfinished (a database without config.kcf) and a rerun moves them aside, never deletes.
        blad(bladZapisu);
        if (wynik)
            *wynik = w;
        return false;
    }
    postep(QStringLiteral("Zapis pliku konfiguracyjnego .......... OK"));
    if (wynik)
        *wynik = w;
    return true;
}

bool czyTworzenieInstalacji(const QStringList &argumenty)
{
    return argumenty.contains(QStringLiteral("--create-installation"));
}

void wypiszLinie(FILE *f, const QString &sTekst)
{
    std::fputs(sTekst.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

int iRokOpcji(const QString &sWartosc)
{
    bool ok = false;
    const int rok = sWartosc.toInt(&ok);
    if (ok && rok >= 1995 && rok <= 2100)
        return rok;
    wypiszLinie(stderr, QStringLiteral("Rok musi być liczbą od 1995 do 2100."));
    return 0;
}

int uruchomTworzenieInstalacji(const QStringList &argumenty)
{
    const QString uzycie = QStringLiteral(
        "Użycie: Administrator --create-installation FOLDER [--year RRRR] [--no-start-data] [--replace]\n"
        "        [--host HOST --admin-path ŚCIEŻKA --company-path ŚCIEŻKA] [--user LOGIN]");
    QString folder;
    OpcjeInstalacji opcje;
    opcje.bZapiszSciezkeInstalacji = true;
    for (int i = 0; i < argumenty.size(); ++i) {
        const QString &a = argumenty[i];
        auto wartosc = [&](QString *cel) {
            if (i + 1 >= argumenty.size())
                return false;
            *cel = argumenty[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--create-installation")) {
            if (!wartosc(&folder)) { wypiszLinie(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--year")) {
            wartosc(&v); // a missing value is refused as no year
            opcje.iRok = iRokOpcji(v);
            if (opcje.iRok == 0)
                return 2;
        } else if (a == QLatin1String("--no-start-data")) {
            opcje.bDaneStartowe = false;
        } else if (a == QLatin1String("--replace")) {
            opcje.bZastap = true;
        } else if (a == QLatin1String("--host")) {
            if (!wartosc(&opcje.sHost)) { wypiszLinie(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--admin-path")) {
            if (!wartosc(&opcje.sSciezkaAdmin)) { wypiszLinie(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--company-path")) {
            if (!wartosc(&opcje.sSciezkaFirmy)) { wypiszLinie(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--user")) {
            // The login as the user table holds it; the password only from the environment.
            if (!wartosc(&opcje.sLoginUzytkownika)) { wypiszLinie(stderr, uzycie); return 2; }
            opcje.sLoginUzytkownika = opcje.sLoginUzytkownika.toUpper();
            opcje.sHasloUzytkownika = qEnvironmentVariable("KELM_USER_PASSWORD");
            if (opcje.sLoginUzytkownika.size() > 8 || opcje.sHasloUzytkownika.isEmpty()) {
                wypiszLinie(stderr, QStringLiteral("--user: login do 8 znaków, hasło w zmiennej KELM_USER_PASSWORD."));
                return 2;
            }
        } else {
            wypiszLinie(stderr, QStringLiteral("Nieznana opcja: ") + a + QLatin1Char('\n') + uzycie);
            return 2;
        }
    }
    if (folder.isEmpty()) {
        wypiszLinie(stderr, uzycie);
        return 2;
    }
    QString blad;
    WynikInstalacji wynik;
    // Each step is printed when it is done: a long creation shows where it is.
    opcje.postep = [&](const QString &linia) { wypiszLinie(stdout, linia); };
    const bool ok = utworzInstalacje(folder, opcje, &blad, &wynik);
    if (!ok) {
        wypiszLinie(stderr, blad);
        return 1;
    }
    wypiszLinie(stdout, QStringLiteral("Plik konfiguracyjny: ") + wynik.sPlikKonfiguracji);
    wypiszLinie(stdout, QStringLiteral("Baza administracyjna: %1 (%2 ms)").arg(wynik.sBazaAdmin).arg(wynik.iMsAdmin));
    wypiszLinie(stdout, QStringLiteral("Baza firmy: %1 (%2 ms)").arg(wynik.sBazaFirmy).arg(wynik.iMsFirmy));
    return 0;
}
