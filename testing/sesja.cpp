#include "sesja.h"

#include "prawa.h"

#include <sys/passwords.h>

namespace sesja {

Sesja::Sesja(bool startData, bool utworz)
    : inst(testenv::copyInstallation(folder, startData))
{
    if (utworz)
        utworzDane();
}

Sesja::~Sesja()
{
    usunDane();
}

void Sesja::utworzDane()
{
    usunDane();
    dane = std::make_unique<CDane>(-1, -1, inst.adminDb, QString(), QString(), QStringLiteral("Norvik - JV ver. "));
}

void Sesja::usunDane()
{
    dane.reset();
}

int Sesja::bazaId()
{
    return adminWartosc(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY")).toInt();
}

int Sesja::dodajUzytkownika(const QString &login, const QString &haslo, bool aktywny, bool dostep, bool hashed)
{
    const int id = adminWartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE")).toInt();
    admin(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'ADMIN', CURRENT_TIMESTAMP)"),
          {id, login, hashed ? sys::hashPassword(haslo) : haslo, aktywny ? 1 : 0, QStringLiteral("Imię ") + login,
           QStringLiteral("Nazwisko ") + login});
    if (dostep)
        admin(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                             "VALUES (GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, ?)"),
              {bazaId(), id});
    return id;
}

void Sesja::dodajPrawaOkna(int uzytkownik, const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
{
    testenv::dodajPrawaOkna(inst.adminDb, uzytkownik, klasa, podglad, edycja, dopis, usuwanie);
}

void Sesja::admin(const QString &sql, const QVariantList &params) { testenv::runStatement(inst.adminDb, sql, params); }
void Sesja::firma(const QString &sql, const QVariantList &params) { testenv::runStatement(inst.companyDb, sql, params); }
QVariant Sesja::adminWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.adminDb, sql, params); }
QVariant Sesja::firmaWartosc(const QString &sql, const QVariantList &params) { return testenv::runStatement(inst.companyDb, sql, params); }

bool Sesja::zaloguj(int uzytkownikId, const QString &haslo, const QDateTime &data)
{
    TdmMain *m = dmMain;
    m->UstalBazaID(bazaId());
    m->UstalUzytkownikID(uzytkownikId);
    if (!m->vPobierzUzytkownika(haslo, true))
        return false;
    m->UstalZalogowany(true);
    m->vPobierzFirme(0);
    m->vPobierzBaze();
    m->UstalProgramData(data);
    m->dbGlowna->open();
    m->tsnGlowna->start();
    if (!m->dbPop->databaseName().isEmpty()) {
        m->dbPop->open();
        m->tsnPop->start();
    }
    if (!m->dbNast->databaseName().isEmpty()) {
        m->dbNast->open();
        m->tsnNast->start();
    }
    m->vPobierzParametry(true);
    m->vUstalOkresJV(data.date().year(), data.date().month());
    return true;
}

} // namespace sesja
