// The console's writes to the administration database: each one unit of work in tsnTransakcja,
// whole or not at all. The editors and lists gather what was typed and call one of these.

#include "tdmsql.h"

#include <fb/dataset.h>
#include <fb/error.h>
#include <fb/sql.h>

#include <stdexcept>

namespace {

const QStringList kFlagiOkien{QStringLiteral("PODGLAD"), QStringLiteral("EDYCJA"), QStringLiteral("DOPIS"),
                              QStringLiteral("USUWANIE")};

} // namespace

void TdmSql::vWJednostce(const std::function<void()> &praca)
{
    tsnTransakcja->runRetained(praca);
}

void TdmSql::vZapiszWiersz(fb::DataSet *zbior)
{
    tsnTransakcja->postRetained(*zbior);
}

void TdmSql::vUsunWiersz(fb::DataSet *zbior)
{
    tsnTransakcja->deleteRetained(*zbior);
}

void TdmSql::vZapiszPrawaOkna(fb::DataSet *zbior, const QString &sOdczytane)
{
    auto flagi = [](auto &&pole) {
        QString s;
        for (const QString &nazwa : kFlagiOkien)
            s += pole(nazwa) > 0 ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    vWJednostce([&] {
        const QString sNowe = flagi([zbior](const QString &n) { return zbior->fieldByName(n).asInteger(); });
        if (!sOdczytane.isEmpty() && sNowe != sOdczytane) {
            auto sql = fb::executeQuery(dbAdmin, tsnTransakcja,
                                        QStringLiteral("SELECT PODGLAD, EDYCJA, DOPIS, USUWANIE FROM AD_FORM_WORK "
                                                       "WHERE ID = ? WITH LOCK"),
                                        {zbior->fieldByName(QStringLiteral("ID")).value()});
            const QString sZapisane =
                sql->eof() ? QString() : flagi([&sql](const QString &n) { return sql->fieldByName(n).asInteger(); });
            if (sZapisane != sOdczytane && sZapisane != sNowe)
                throw fb::RowChangedError(zbior->objectName());
        }
        zbior->post();
    });
}

void TdmSql::vDodajJednostkeBudzetowa()
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("INSERT INTO AD_JEDNOSTKA_BUDZETOWA (ID, NAZWA_JB, TYP_JB, SYMBOL_JB, SYMBOL_MSWIA) "
                                        "VALUES (1, NULL, NULL, NULL, NULL)"));
    });
}

void TdmSql::vZapiszJednostkeBudzetowa(const QString &sNazwa, const QVariant &typ, const QString &sSymbol,
                                       const QString &sMswia)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("UPDATE AD_JEDNOSTKA_BUDZETOWA SET NAZWA_JB = ?, TYP_JB = ?, SYMBOL_JB = ?, "
                                        "SYMBOL_MSWIA = ? WHERE ID = 1"),
                         {sNazwa, typ, sSymbol, sMswia});
    });
}

void TdmSql::vUsunBaze(fb::DataSet *zbior, int iBaza)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("DELETE FROM AD_BAZA_WORK WHERE BAZA_ID = ?"), {iBaza});
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("DELETE FROM AD_BACKUP WHERE ID_BAZY = ?"), {iBaza});
        zbior->deleteRecord();
    });
}

void TdmSql::vUsunUstawieniaOkna(fb::DataSet *zbior, int iForma)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("DELETE FROM AD_FORM_WORK WHERE ID_FORMY = ?"), {iForma});
        zbior->deleteRecord();
    });
}

void TdmSql::vZapiszOkno(const QString &sForma, const QString &sNazwa, const QVariant &wysokosc, const QVariant &szerokosc,
                         bool bBezSiatki)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("UPDATE AD_FORM SET NAZWA = ?, WYSOKOSC = ?, SZEROKOSC = ?")
                             + (bBezSiatki ? QStringLiteral(", GRID_SETTINGS = NULL") : QString())
                             + QStringLiteral(" WHERE FORM = ?"),
                         {sNazwa, wysokosc, szerokosc, sForma});
    });
}

void TdmSql::vWyczyscSiatki()
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = NULL, OBRAZ = NULL"));
    });
}

void TdmSql::vWyczyscSiatke(const QString &sForma)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = NULL WHERE FORM = ?"),
                         {sForma});
    });
}

void TdmSql::vDodajUprawnienieSpecjalne(int iUzytkownik, int iUprawnienie)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                                        "SELECT GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, ?, AKTYWNY "
                                        "FROM AD_UPRAWNIENIA WHERE ID = ?"),
                         {iUzytkownik, iUprawnienie});
    });
}

void TdmSql::vDodajBazeUzytkownika(int iUzytkownik, int iBaza)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                                        "VALUES (GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, ?)"),
                         {iBaza, iUzytkownik});
    });
}

void TdmSql::vUsunBazeUzytkownika(int iIdent)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja, QStringLiteral("DELETE FROM AD_BAZA_WORK WHERE ID = ?"), {iIdent});
    });
}

void TdmSql::vDodajWszystkieUprawnienia(bool bOkna, int iUzytkownik, int iWartosc)
{
    vWJednostce([&] {
        QList<int> brakujace;
        {
            auto sql = fb::executeQuery(
                dbAdmin, tsnTransakcja,
                bOkna
                    // One row per window class, as the row editor offers them: the catalogue's
                    // row stands for the users' copies (the first row of a class below).
                    ? QStringLiteral("SELECT F.ID FROM AD_FORM F WHERE F.FORM IS NOT NULL AND F.ID = (SELECT FIRST 1 "
                                     "G.ID FROM AD_FORM G WHERE G.FORM = F.FORM ORDER BY G.UZYTKOWNIK_ID, G.ID) AND "
                                     "F.FORM NOT IN (SELECT H.FORM FROM AD_FORM_WORK W JOIN AD_FORM H ON H.ID = W.ID_FORMY "
                                     "WHERE W.ID_UZYTKOWNIKA = ? AND H.FORM IS NOT NULL) ORDER BY F.ID")
                    : QStringLiteral("SELECT ID FROM AD_UPRAWNIENIA WHERE ID NOT IN (SELECT UPRAWNIENIE_ID FROM "
                                     "AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ? AND UPRAWNIENIE_ID IS NOT NULL) "
                                     "ORDER BY ID"),
                {iUzytkownik});
            for (; !sql->eof(); sql->next())
                brakujace << sql->field(0).asInteger();
        }
        fb::Sql wstaw(dbAdmin, tsnTransakcja);
        wstaw.setSql(bOkna ? QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, "
                                            "USUWANIE) VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), :ID, :UZYTKOWNIK, :W, :W, :W, :W)")
                           : QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                                            "VALUES (GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), :ID, :UZYTKOWNIK, :W)"));
        for (int id : brakujace) {
            try {
                wstaw.paramByName(QStringLiteral("ID")).setValue(id);
                wstaw.paramByName(QStringLiteral("UZYTKOWNIK")).setValue(iUzytkownik);
                wstaw.paramByName(QStringLiteral("W")).setValue(iWartosc);
                wstaw.execQuery();
                wstaw.close();
            } catch (const std::exception &) {
                // The engine undid that one statement; the other rows go on.
            }
        }
    });
}

void TdmSql::vUsunWszystkieUprawnienia(bool bOkna, int iUzytkownik)
{
    vWJednostce([&] {
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         bOkna ? QStringLiteral("DELETE FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?")
                               : QStringLiteral("DELETE FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"),
                         {iUzytkownik});
    });
}

void TdmSql::vUstawFlageOkien(const QString &sPole, int iUzytkownik, int iWartosc)
{
    if (!kFlagiOkien.contains(sPole))
        throw std::invalid_argument("window right flag");
    vWJednostce([&] {
        // The column comes from the fixed list above, never from what was typed.
        fb::executeQuery(dbAdmin, tsnTransakcja,
                         QStringLiteral("UPDATE AD_FORM_WORK SET %1 = ? WHERE ID_UZYTKOWNIKA = ?").arg(sPole),
                         {iWartosc, iUzytkownik});
    });
}
