#include "instalacja.h"
#include "aktualizacjaadmin.h"
#include "konfiguracja.h"
#include "tdmsql.h"

#include <fb/client.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <sys/passwords.h>
#include <sys/settings.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

void vZarejestrujBaze(TdmSql &m, const QString &nazwa, const QString &sciezka, int rok, const QString &host)
{
    fb::Sql sql(m.dbAdmin, m.tsnTransakcja);
    sql.setSql(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, "
                              "DATA_DODANIA, SPRAWDZ_BAZA) VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), :NAZWA, :SCIEZKA, :ROK, "
                              "1, :SIECIOWA, :HOST, :DODAL, CURRENT_TIMESTAMP, 0)"));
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
                                     "DATA_DODANIA) VALUES (:ID, :LOGIN, :HASLO, 1, :IMIE, :NAZWISKO, :DODAL, CURRENT_TIMESTAMP)"));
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
    m.tsnTransakcja->commitRetaining();
}

} // namespace

bool utworzInstalacje(const QString &sFolder, const OpcjeInstalacji &opcje, QString *sBladWyj, WynikInstalacji *wynik)
{
    auto blad = [&](const QString &tekst) {
        if (sBladWyj)
            *sBladWyj = tekst;
        return false;
    };
    WynikInstalacji w;
    const QString folder = QDir(sFolder).absolutePath();
    if (!QDir().mkpath(folder))
        return blad(QStringLiteral("Nie można utworzyć folderu %1.").arg(folder));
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

    TdmSql m;
    TdmSql *poprzedni = dmSql;
    if (!dmSql)
        dmSql = &m;
    struct Przywroc {
        TdmSql *m, *p;
        ~Przywroc() { if (dmSql == m) dmSql = p; }
    } przywroc{&m, poprzedni == &m ? nullptr : poprzedni};
    m.bPokazujKomunikaty = false;
    const bool bZastap = opcje.bZastap;
    m.czyZastapicPlik = [bZastap](const QString &) { return bZastap; };
    m.vUstawSciezkeInstalacji(folder);
    m.iRok = rok;
    m.sHasloAdministratoraStartowe = opcje.sHasloAdministratora;
    m.sFolderSkryptow = opcje.sFolderSkryptow;
    w.sPlikLogu = m.sPlikLoguImportu();
    w.sPlikKonfiguracji = m.sPlikKonfiguracji;
    w.sBazaAdmin = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaAdmin);
    w.sBazaFirmy = TdmSql::sNazwaPolaczenia(bLokalna, opcje.sHost, sciezkaFirmy);
    auto zakoncz = [&](bool ok) {
        if (wynik)
            *wynik = w;
        return ok;
    };

    QElapsedTimer zegar;
    zegar.start();
    const bool okAdmin = m.bUtworzAdmin(bLokalna, hasloSysdba, opcje.sHost, sciezkaAdmin, QString());
    w.iMsAdmin = zegar.elapsed();
    w.slStatus << m.slStatus;
    if (!okAdmin) {
        blad(m.sBladTworzenia.isEmpty() ? QStringLiteral("Nie utworzono bazy administracyjnej.") : m.sBladTworzenia);
        return zakoncz(false);
    }

    RekordKonfiguracji rekord;
    rekord.sHost = opcje.sHost;
    rekord.sArchiwum = QStringLiteral("Archiwum");
    rekord.sFirebird = fb::Client::systemEngineFolder();
    rekord.sBazaAdmin = sciezkaAdmin;
    rekord.bSieciowa = bLokalna ? 0 : 1;
    QString bladZapisu;
    if (!bZapiszKonfiguracje(m.sPlikKonfiguracji, rekord, &bladZapisu)) {
        blad(bladZapisu);
        return zakoncz(false);
    }

    zegar.restart();
    const bool okFirma = m.bUtworzBazeFirmy(bLokalna, hasloSysdba, opcje.sHost, sciezkaFirmy, opcje.bDaneStartowe);
    w.slStatus << m.slStatus;
    if (!okFirma) {
        w.iMsFirmy = zegar.elapsed();
        blad(m.sBladTworzenia.isEmpty() ? QStringLiteral("Nie utworzono bazy firmy.") : m.sBladTworzenia);
        return zakoncz(false);
    }
    try {
        m.vUtworzRokObrachunkowy(rok);
        m.tsnBaza->commit();
        m.dbBaza->close();
        w.iMsFirmy = zegar.elapsed();
        vZarejestrujBaze(m, opcje.sNazwaFirmy.isEmpty() ? QStringLiteral("Firma %1").arg(rok) : opcje.sNazwaFirmy,
                         sciezkaFirmy, rok, opcje.sHost);
        if (!opcje.sLoginUzytkownika.isEmpty())
            vDodajUzytkownika(m, opcje.sLoginUzytkownika, opcje.sHasloUzytkownika, sciezkaFirmy);
        m.tsnTransakcja->commit();
        if (opcje.bAktualizujBazeAdmin) {
            // A ready installation: the administration database at the console's version.
            m.tsnTransakcja->start();
            const QString przed = sWersjaBazyAdmin(*m.dbAdmin, *m.tsnTransakcja);
            iAktualizujBazeAdmin(*m.dbAdmin, *m.tsnTransakcja, przed);
            const QString po = sWersjaBazyAdmin(*m.dbAdmin, *m.tsnTransakcja);
            if (m.tsnTransakcja->inTransaction())
                m.tsnTransakcja->commit();
            if (po != wersjeAktualizacjiAdmin().back()) {
                m.dbAdmin->close();
                blad(QStringLiteral("Aktualizacja bazy administracyjnej zatrzymała się na wersji %1.").arg(po));
                return zakoncz(false);
            }
        }
        m.dbAdmin->close();
    } catch (const std::exception &e) {
        blad(QStringLiteral("Nie można zakończyć tworzenia instalacji: ") + fb::errorText(e));
        return zakoncz(false);
    }
    if (opcje.bZapiszSciezkeInstalacji) {
        try {
            sys::Registry reg(sys::Root::CurrentUser);
            if (!reg.openKey(QStringLiteral("\\Software\\Kelm"), true))
                throw sys::RegistryError(QStringLiteral("Nie można otworzyć klucza \\Software\\Kelm."));
            reg.writeString(QStringLiteral("InstallPath"), folder);
        } catch (const std::exception &e) {
            blad(QString::fromUtf8(e.what()));
            return zakoncz(false);
        }
    }
    return zakoncz(true);
}

bool czyTworzenieInstalacji(const QStringList &argumenty)
{
    return argumenty.contains(QStringLiteral("--create-installation"));
}

int uruchomTworzenieInstalacji(const QStringList &argumenty)
{
    auto wypisz = [](FILE *f, const QString &tekst) {
        std::fputs(tekst.toLocal8Bit().constData(), f);
        std::fputc('\n', f);
        std::fflush(f);
    };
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
            if (!wartosc(&folder)) { wypisz(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--year")) {
            bool ok = false;
            if (!wartosc(&v) || (opcje.iRok = v.toInt(&ok), !ok) || opcje.iRok < 1995 || opcje.iRok > 2100) {
                wypisz(stderr, QStringLiteral("Rok musi być liczbą od 1995 do 2100."));
                return 2;
            }
        } else if (a == QLatin1String("--no-start-data")) {
            opcje.bDaneStartowe = false;
        } else if (a == QLatin1String("--replace")) {
            opcje.bZastap = true;
        } else if (a == QLatin1String("--host")) {
            if (!wartosc(&opcje.sHost)) { wypisz(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--admin-path")) {
            if (!wartosc(&opcje.sSciezkaAdmin)) { wypisz(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--company-path")) {
            if (!wartosc(&opcje.sSciezkaFirmy)) { wypisz(stderr, uzycie); return 2; }
        } else if (a == QLatin1String("--user")) {
            // The login as the user table holds it; the password only from the environment.
            if (!wartosc(&opcje.sLoginUzytkownika)) { wypisz(stderr, uzycie); return 2; }
            opcje.sLoginUzytkownika = opcje.sLoginUzytkownika.toUpper();
            opcje.sHasloUzytkownika = qEnvironmentVariable("KELM_USER_PASSWORD");
            if (opcje.sLoginUzytkownika.size() > 8 || opcje.sHasloUzytkownika.isEmpty()) {
                wypisz(stderr, QStringLiteral("--user: login do 8 znaków, hasło w zmiennej KELM_USER_PASSWORD."));
                return 2;
            }
        } else {
            wypisz(stderr, QStringLiteral("Nieznana opcja: ") + a + QLatin1Char('\n') + uzycie);
            return 2;
        }
    }
    if (folder.isEmpty()) {
        wypisz(stderr, uzycie);
        return 2;
    }
    QString blad;
    WynikInstalacji wynik;
    const bool ok = utworzInstalacje(folder, opcje, &blad, &wynik);
    for (const QString &linia : wynik.slStatus)
        wypisz(stdout, linia);
    if (!ok) {
        wypisz(stderr, blad);
        return 1;
    }
    wypisz(stdout, QStringLiteral("Plik konfiguracyjny: ") + wynik.sPlikKonfiguracji);
    wypisz(stdout, QStringLiteral("Baza administracyjna: %1 (%2 ms)").arg(wynik.sBazaAdmin).arg(wynik.iMsAdmin));
    wypisz(stdout, QStringLiteral("Baza firmy: %1 (%2 ms)").arg(wynik.sBazaFirmy).arg(wynik.iMsFirmy));
    return 0;
}
