#include "sesja.h"

#include "prawa.h"

#include <fb/sql.h>
#include <sys/passwords.h>

namespace sesja {

namespace {

QVariant wykonaj(const QString &path, const QString &text, const QVariantList &params, bool result)
{
    testenv::Connection c(path);
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(text);
    for (int i = 0; i < params.size(); ++i)
        sql.params()[i].setValue(params[i]);
    sql.execQuery();
    QVariant v;
    if (result && sql.open() && !sql.eof())
        v = sql.field(0).value();
    sql.close();
    c.tr.commit();
    return v;
}

} // namespace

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

void Sesja::admin(const QString &sql, const QVariantList &params) { wykonaj(inst.adminDb, sql, params, false); }
void Sesja::firma(const QString &sql, const QVariantList &params) { wykonaj(inst.companyDb, sql, params, false); }
QVariant Sesja::adminWartosc(const QString &sql, const QVariantList &params) { return wykonaj(inst.adminDb, sql, params, true); }
QVariant Sesja::firmaWartosc(const QString &sql, const QVariantList &params) { return wykonaj(inst.companyDb, sql, params, true); }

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
