#include "prawa.h"

#include "dbfixture.h"

#include <fb/sql.h>

#include <QVariantList>
#include <algorithm>

namespace testenv {

namespace {

QVariant wykonaj(Connection &c, const QString &tekst, const QVariantList &parametry)
{
    fb::Sql s(&c.db, &c.tr);
    s.setSql(tekst);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    QVariant v = s.open() && !s.eof() ? s.field(0).value() : QVariant();
    s.close();
    return v;
}

void prawaOkna(Connection &c, int uzytkownik, const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
{
    const QString forma = QStringLiteral("SELECT MIN(ID) FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = 0");
    if (wykonaj(c, forma, {klasa}).isNull())
        wykonaj(c, QStringLiteral("INSERT INTO AD_FORM (ID, FORM, UZYTKOWNIK_ID, NAZWA) VALUES (GEN_ID(GEN_AD_FORM_ID, 1), ?, 0, ?)"),
                {klasa, klasa});
    wykonaj(c, QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                              "VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), ?, ?, ?, ?, ?, ?)"),
            {wykonaj(c, forma, {klasa}), uzytkownik, podglad, edycja, dopis, usuwanie});
}

} // namespace

void dodajPrawaOkna(const QString &adminDb, int uzytkownik, const QString &klasa, int podglad, int edycja,
                    int dopis, int usuwanie)
{
    Connection c(adminDb);
    prawaOkna(c, uzytkownik, klasa, podglad, edycja, dopis, usuwanie);
    c.tr.commit();
}

int uzytkownikZPrawami(const QString &adminDb, const QString &klasa, int podglad, int edycja, int dopis,
                       int usuwanie)
{
    Connection c(adminDb);
    const int id = wykonaj(c, QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE"), {}).toInt();
    wykonaj(c, QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                              "VALUES (?, ?, 'x', 1, 'Jan', 'Nowak', 'ADMIN', CURRENT_TIMESTAMP)"),
            {id, QStringLiteral("JAN%1").arg(id)});
    prawaOkna(c, id, klasa, podglad, edycja, dopis, usuwanie);
    c.tr.commit();
    return id;
}

QStringList zapisane(const QStringList &przed, const QStringList &po)
{
    QStringList zmiany;
    for (int i = 0; i < std::max(po.size(), przed.size()); ++i)
        if (po.value(i) != przed.value(i))
            zmiany << przed.value(i).section(QLatin1Char(':'), 0, 0) + QStringLiteral(" written");
    return zmiany;
}

} // namespace testenv
