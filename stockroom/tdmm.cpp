/*
 * Keeps the stock module's datasets, its parameters and the state of the working warehouse, and
 * decides whether a document may still be changed. The constructor builds the queries, hangs the
 * checks on the events of headers and positions, and loads the parameters; a check refuses by
 * throwing, which stops the edit, insert, delete or post. Choosing a warehouse compares its
 * closing date with the base's year, so the parameters must be loaded first. Document numbers are
 * proposed from a counter row, stored by a separate call, and moved up when a new header meets a
 * duplicate.
 */
#include "tdmm.h"

#include "fifo.h"
#include "wydanie.h"
#include "wspolne.h"

#include "corelib/session/nowyzbior.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

// Points to the module built last; null before the first one and after that one is destroyed.
TDMM *DMM = nullptr;

namespace {

// The names are split at the commas and not trimmed, so the lists below must hold no spaces around
// them.
QStringList listaKolumn(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(','));
}

// The columns of the table itself. Joined or computed ones, such as RODZAJ_opis, stay out because
// an update of XQ_DOKUMENTY could not write them.
const char *const kKolumnyXQ =
    "ID,ID_OKRESU,ID_MAGAZYNU,ID_KONTRAHENTA,UNIKALNA_NUMERACJA,ID_KODU_DOK,ID_DOKUMENTU_JV,NR_FAKTURY,ID_FAKTURY,ZNAK,"
    "NR_DOKUMENTU,DATA_DOKUMENTU,KOREKTA,KOREKTA_DO_NR,KOREKTA_DO_DATY,ZATWIERDZONY,BLOKADA,WARTOSC,ID_MAGAZYNU_MM,"
    "ID_DOKUMENTU_MM,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,WARTOSC_FAKTURY";
const char *const kKolumnyXQPoz =
    "ID,ID_DOKUMENTU,ID_INDEKSU,ID_MIARY_WPROWADZ,ILOSC_WPROWADZ,PRZELICZNIK,ID_MIARY,ILOSC,CENA,WARTOSC,SERIA,"
    "ID_PRZYCHODU,DATA_WAZNOSCI,ID_KONTA_JV,DATA_PRZ,DATA_ROZ,BLOKADA_POZ,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,LICZ_CENE";
const char *const kKolumnyMagazynow =
    "ID,NR_MAGAZYNU,NAZWA_MAGAZYNU,DATA_ZAMKNIECIA,CZY_SERIA,CZY_JV,CZY_NUMERY_AUTO,BLOKADA_BO,SPB_LICZENIA_CENY";
const char *const kKolumnyParametrow =
    "ID,INDEKS_MASKA,ZAKRES_NUMERACJI_DOK,CZY_KM,ID_KODU_DOK_XQ,ID_KONTA_JV_ODCHYLEN,INDEKS_AUTOMATEM,INDEKSY_DEDYKOWANE,"
    "CZY_WARTOSC_FAKTURY,MARGINES_TOP_DOK,MARGINES_LEFT_DOK,WERSJA_WYDR_DOK_PRZ,WERSJA_WYDR_DOK_ROZ";

// A missing field and a null both read as 0, so a misspelt column name gives no error here. Where
// null and 0 must differ, read the field directly, as vSprawdzZmiane does for ID_DOKUMENTU_JV.
int liczba(const fb::DataSet &d, const char *pole)
{
    const fb::Field *f = d.findField(QString::fromLatin1(pole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// The aliases a, k, c and j are those of sTabeleListy, so the two texts must change together. The
// counterparty shows its PELNA and falls back to NAZWA_JV when that is null. The columns cast from
// '' arrive empty from the server.
QString TDMM::sKolumnyListy()
{
    return QStringLiteral("a.*, k.KOD AS RODZAJ_opis, COALESCE(c.PELNA, c.NAZWA_JV) AS KONTRAHENT_nazwa, j.NUMER_DOK AS NUMER_DOK_JV_look, "
                          "IIF(a.ID_DOKUMENTU_MM > 0, 'MM', '') AS DOKUMENT_MM_calc, CAST('' AS VARCHAR(1)) AS ZATWIERDZONY_opis, "
                          "IIF(a.KOREKTA = 1, 'K', '') AS KOREKTA_opis, CAST('' AS VARCHAR(1)) AS ID_FAKTURY_opis");
}

// Left joins keep a document in the list when its code, counterparty or ledger document is
// missing; an inner join would drop the row, and the refresh after a save would not find it.
QString TDMM::sTabeleListy()
{
    return QStringLiteral("XQ_DOKUMENTY a LEFT JOIN XQ_KODY_DOK k ON k.ID = a.ID_KODU_DOK "
                          "LEFT JOIN KL_KONTAKT c ON c.ID = a.ID_KONTRAHENTA LEFT JOIN JV_DOKUMENTY j ON j.ID = a.ID_DOKUMENTU_JV");
}

TDMM::TDMM(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DMM"));
    // As built, the condition takes only headers with a negative warehouse id and the query lacks
    // the joined columns, so listing a warehouse's documents needs another text set first.
    queXQ = nowyZbior(this, "queXQ",
                      {QStringLiteral("select"), QStringLiteral("a.*"), QStringLiteral("from "), QStringLiteral("XQ_DOKUMENTY a"),
                       QStringLiteral("where "), QStringLiteral("a.ID_MAGAZYNU <0"), QStringLiteral(" and a.ID>0"),
                       QStringLiteral(" "), QStringLiteral("order by"), QStringLiteral("a.NR_DOKUMENTU"), QString()},
                      &dscXQ);
    updXQ = CSesja::updTabeli(this, QStringLiteral("updXQ"), QStringLiteral("XQ_DOKUMENTY"), listaKolumn(kKolumnyXQ));
    // A header saved shows its code and counterparty in the list at once, not after a refresh.
    updXQ->refreshSql = {QStringLiteral("SELECT ") + sKolumnyListy() + QStringLiteral(" FROM ") + sTabeleListy(),
                         QStringLiteral("WHERE a.ID = :ID")};
    queXQ->setUpdateObject(updXQ);
    // The tables are joined in the condition, so a position shows only when its item, its unit and
    // the item's material account exist. The ledger account comes from a subquery instead: without
    // one the position stays and the name is null.
    queXQPoz = nowyZbior(this, "queXQPoz",
                         {QStringLiteral("select  a.*,"),
                          QStringLiteral("b.INDEKS as INDEKS_opis,  b.NAZWA as NAZWA_INDEKSU_opis,"),
                          // The position's ledger account by the name the chart shows.
                          QStringLiteral("b.SWW as SWW_opis, c.SYMBOL as JM_opis, d.KM as KM_opis,"
                                         " (select p.NAZWA_WYSWIETLANA from JV_PLANKONT p where p.ID = a.ID_KONTA_JV)"
                                         " as KONTO_wyswietlane"),
                          QStringLiteral("     from XQ_DOK_POZ a, KL_INDEKSY b, KL_JEDNOSTKI c,"),
                          QStringLiteral("   KL_KONTA_MATERIALOWE d"),
                          QStringLiteral("where a.ID_INDEKSU=b.ID and a.ID_MIARY=c.ID  "), QStringLiteral("   and b.ID_KM=d.ID"),
                          QStringLiteral("and a.ID >0"), QStringLiteral("order by a.ID")},
                         &dscXQPoz);
    updXQPoz = CSesja::updTabeli(this, QStringLiteral("updXQPoz"), QStringLiteral("XQ_DOK_POZ"), listaKolumn(kKolumnyXQPoz));
    queXQPoz->setUpdateObject(updXQPoz);
    queMagazyny = nowyZbior(this, "queMagazyny", {QStringLiteral("select * from KL_MAGAZYNY  order by NR_MAGAZYNU")},
                            &dscMagazyny);
    updMagazyny = CSesja::updTabeli(this, QStringLiteral("updMagazyny"), QStringLiteral("KL_MAGAZYNY"),
                                     listaKolumn(kKolumnyMagazynow));
    queMagazyny->setUpdateObject(updMagazyny);
    queKody = nowyZbior(this, "queKody", {QStringLiteral("select * from XQ_KODY_DOK order by ID")}, &dscKody);
    queJMiary = nowyZbior(this, "queJMiary", {QStringLiteral("select * from kl_jednostki")}, &dscJMiary);
    queNumeryDok = nowyZbior(this, "queNumeryDok", {QStringLiteral("select * from XQ_NUMERY_DOK where ID > 0")},
                             &dscNumeryDok);
    updNumeryDok = CSesja::updTabeli(this, QStringLiteral("updNumeryDok"), QStringLiteral("XQ_NUMERY_DOK"),
                                      listaKolumn("ID,ROK,MC,ID_MAGAZYNU,ID_KODU_DOK,NR_WYSTAWIONY"));
    queNumeryDok->setUpdateObject(updNumeryDok);
    queParametry = nowyZbior(this, "queParametry", {QStringLiteral("select * from XQ_PARAMETRY ")}, &dscParametry);
    updParametry = CSesja::updTabeli(this, QStringLiteral("updParametry"), QStringLiteral("XQ_PARAMETRY"),
                                      listaKolumn(kKolumnyParametrow));
    queParametry->setUpdateObject(updParametry);
    queRok = nowyZbior(this, "queRok", {QStringLiteral("select * from JV_ROK_OBRACHUNKOWY where ID > 0 order by ID")},
                       &dscRok);

    // Without the main session the datasets exist but are tied to no database.
    for (fb::Query *q : {queXQ, queXQPoz, queJMiary, queNumeryDok, queKody, queMagazyny, queRok, queParametry})
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);

    // The same check serves headers and positions. For a position it looks at the current row of
    // queXQ, so the header dataset must stand on the document the position belongs to.
    auto zmiana = [this](fb::DataSet &) { vSprawdzZmiane(); };
    queXQ->beforeEdit = zmiana;
    queXQ->beforeDelete = zmiana;
    // Checked again at the post, because the warehouse's month may have been closed since the edit
    // began. The fields then hold the edited values: a header being set to approved is refused
    // unless the locks are lifted with ZdjecieBlokad. A non-empty text from
    // sZablokujMagazynNaglowka stops the post too.
    queXQ->beforePost = [this](fb::DataSet &) {
        vSprawdzZmiane();
        const QString s = sZablokujMagazynNaglowka();
        if (!s.isEmpty())
            throw std::runtime_error(s.toStdString());
    };
    // A new header has no values to judge yet, and vSprawdzZmiane would look at the row under the
    // cursor, so the working warehouse's month is checked instead.
    queXQ->beforeInsert = [this](fb::DataSet &) { vSprawdzNowy(); };
    // The flag columns take no null: a new header starts neither approved, blocked nor a correction.
    queXQ->onNewRecord = [](fb::DataSet &d) {
        for (const char *pole : {"KOREKTA", "ZATWIERDZONY", "BLOKADA"})
            d.fieldByName(QString::fromLatin1(pole)).setValue(0);
    };
    queXQPoz->beforeEdit = zmiana;
    queXQPoz->beforeDelete = zmiana;
    queXQPoz->beforeInsert = zmiana;

    DMM = this;
    vWczytajParametry();
    if (dmMain)
        tDataProgramu = sesjaMain()->PobierzProgramData();
}

TDMM::~TDMM()
{
    if (DMM == this)
        DMM = nullptr;
}

// Makes sure the parameter table has a row. The query is closed and opened first, to look at the
// table as it is now, and stays open afterwards. An existing row is left untouched.
void TDMM::vZalozParametry()
{
    fb::Query *q = queParametry;
    if (q->active())
        q->close();
    q->open();
    if (!q->isEmpty())
        return;
    q->append();
    const QList<QPair<const char *, QVariant>> wartosci = {
        {"ID", 1}, {"INDEKS_MASKA", QStringLiteral("999-999999999")}, {"ZAKRES_NUMERACJI_DOK", 0}, {"CZY_KM", 0},
        {"CZY_WARTOSC_FAKTURY", 0}, {"INDEKS_AUTOMATEM", 0}, {"INDEKSY_DEDYKOWANE", 0}, {"ID_KODU_DOK_XQ", 0},
        {"MARGINES_TOP_DOK", 0}, {"MARGINES_LEFT_DOK", 0}};
    for (const auto &[pole, w] : wartosci)
        q->fieldByName(QLatin1String(pole)).setValue(w);
    try {
        CSesja::vZapiszWiersz(q, sesjaMain()->tsnGlowna);
    } catch (...) {
        // Takes the dataset out of the insert before the error goes on, so the unsaved row does
        // not linger in it.
        q->cancel();
        throw;
    }
}

// Copies the parameters into fields and closes the datasets, so that the next call reads the
// tables afresh. An empty table gives zeros and an empty mask. A failure is shown, not thrown; the
// fields not yet reached keep their former values.
void TDMM::vWczytajParametry()
{
    try {
        if (!queParametry->active())
            queParametry->open();
        const bool bJest = !queParametry->isEmpty();
        iIndeksAutomatem = bJest ? liczba(*queParametry, "INDEKS_AUTOMATEM") : 0;
        sMaskaIndeksu = bJest ? queParametry->fieldByName(QStringLiteral("INDEKS_MASKA")).asString() : QString();
        // Only spaces at the end are left out of the length, while sMaskaIndeksu keeps them:
        // "999-999999999" counts 13 with or without spaces after it.
        QString sBezKonca = sMaskaIndeksu;
        while (sBezKonca.endsWith(QLatin1Char(' ')))
            sBezKonca.chop(1);
        iDlugoscMaski = int(sBezKonca.size());
        iCzyKM = bJest ? liczba(*queParametry, "CZY_KM") : 0;
        iZakresNumeracji = bJest ? liczba(*queParametry, "ZAKRES_NUMERACJI_DOK") : 0;
        iIdKoduDokXQ = bJest ? liczba(*queParametry, "ID_KODU_DOK_XQ") : 0;
        iIdKontaJVOdchylen = bJest ? liczba(*queParametry, "ID_KONTA_JV_ODCHYLEN") : 0;
        iIndeksyDedykowane = bJest ? liczba(*queParametry, "INDEKSY_DEDYKOWANE") : 0;
        iCzyWartoscFaktury = bJest ? liczba(*queParametry, "CZY_WARTOSC_FAKTURY") : 0;
        iMarginesTop = bJest ? liczba(*queParametry, "MARGINES_TOP_DOK") : 0;
        iMarginesLeft = bJest ? liczba(*queParametry, "MARGINES_LEFT_DOK") : 0;
        iWersjaWydrPrz = bJest ? liczba(*queParametry, "WERSJA_WYDR_DOK_PRZ") : 0;
        iWersjaWydrRoz = bJest ? liczba(*queParametry, "WERSJA_WYDR_DOK_ROZ") : 0;
        queParametry->close();
        if (!queRok->active())
            queRok->open();
        // The rows are ordered by ID, so the year comes from the one with the highest ID, not
        // necessarily the highest ROK. With no rows it is 0.
        queRok->last();
        iRokBazy = queRok->isEmpty() ? 0 : liczba(*queRok, "ROK");
        queRok->close();
    } catch (const std::exception &e) {
        queParametry->close();
        queRok->close();
        ui::showMessage(QStringLiteral(" DMM->vWczytajParametry() \n\n") + ui::failureText(e));
    }
}

// Proposes a number without taking it: a counter at 7 gives 8, and gives 8 again until zapiszNumer
// stores it. A null counter counts as 0. When no counter row exists, one is inserted and 1
// returned; -1 means the generator gave no usable id.
int TDMM::nastepnyNumer(fb::Database *db, fb::Transaction *tr, int iMagazyn, int iRok, int iMiesiac, int iKod, bool *bNowyLicznik)
{
    if (bNowyLicznik)
        *bNowyLicznik = false;
    // The order matters twice: it follows the question marks of the select and, after the ID,
    // those of the insert.
    const QVariantList klucze = {iMagazyn, iRok, iMiesiac, iKod};
    {
        auto wiersz = fb::executeQuery(
            db, tr,
            QStringLiteral("select ID, NR_WYSTAWIONY from XQ_NUMERY_DOK where ID_MAGAZYNU = ? AND ROK = ? AND MC = ? AND ID_KODU_DOK = ?"),
            klucze);
        if (!wiersz->eof()) {
            const fb::SqlField f = wiersz->fieldByName(QStringLiteral("NR_WYSTAWIONY"));
            return (f.isNull() ? 0 : f.asInteger()) + 1;
        }
    }
    int iId = 0;
    {
        auto g = fb::executeQuery(db, tr, QStringLiteral("SELECT GEN_ID(GEN_XQ_NUMERY_DOK_ID, 1) AS ILE FROM RDB$DATABASE"));
        iId = g->fieldByName(QStringLiteral("ILE")).asInteger();
    }
    if (iId <= 0)
        return -1;
    // The counter starts at 0 because 1 is only proposed here; storing it is the caller's next
    // step.
    fb::Sql wstaw(db, tr);
    wstaw.setSql(QStringLiteral("INSERT INTO XQ_NUMERY_DOK (ID, ID_MAGAZYNU, ROK, MC, ID_KODU_DOK, NR_WYSTAWIONY) "
                                "VALUES (?, ?, ?, ?, ?, 0)"));
    wstaw.params()[0].setValue(iId);
    // Shifted by one, since parameter 0 is the row's ID.
    for (int i = 0; i < 4; ++i)
        wstaw.params()[i + 1].setValue(klucze[i]);
    wstaw.execQuery();
    // Tells the caller that something was written and waits for a commit.
    if (bNowyLicznik)
        *bNowyLicznik = true;
    return 1;
}

// Commits only when a counter row was created. The transaction is the session's main one, so that
// commit also makes its other pending changes permanent, and the rollback after an error undoes
// them. Returns -1 without a session or after a failure.
int TDMM::iNastepnyNumer(int iMagazyn, int iRok, int iMiesiac, int iKod)
{
    if (!dmMain)
        return -1;
    try {
        bool bNowy = false;
        const int n = nastepnyNumer(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iMagazyn, iRok, iMiesiac, iKod, &bNowy);
        if (bNowy)
            sesjaMain()->tsnGlowna->commitRetaining();
        return n;
    } catch (const std::exception &e) {
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::showMessage(QStringLiteral(" DMM->iNastepnyNumer(...) \n\n") + ui::failureText(e));
    }
    return -1;
}

// An update that meets no row is not an error to the server, so the returned ID tells whether the
// counter existed: no row or a null means false. The number is written as given, even when lower
// than the stored one.
bool TDMM::zapiszNumer(fb::Database *db, fb::Transaction *tr, int iMagazyn, int iRok, int iMiesiac, int iKod, int iNumer)
{
    fb::Sql zapis(db, tr);
    zapis.setSql(QStringLiteral("UPDATE XQ_NUMERY_DOK SET NR_WYSTAWIONY = ? "
                                "WHERE ID_MAGAZYNU = ? AND ROK = ? AND MC = ? AND ID_KODU_DOK = ? RETURNING ID"));
    const QVariantList wartosci = {iNumer, iMagazyn, iRok, iMiesiac, iKod};
    for (int i = 0; i < wartosci.size(); ++i)
        zapis.params()[i].setValue(wartosci[i]);
    zapis.execQuery();
    return !zapis.eof() && !zapis.field(0).isNull();
}

// Does not commit; the number becomes permanent with the caller's commit of the main transaction.
// False comes silently when the counter row is missing, and with a message after an error.
bool TDMM::bZapiszNumer(int iMagazyn, int iRok, int iMiesiac, int iKod, int iNumer)
{
    if (!dmMain)
        return false;
    try {
        return zapiszNumer(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iMagazyn, iRok, iMiesiac, iKod, iNumer);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Bląd podczas zapisu numerow") + ui::failureText(e));
    }
    return false;
}

QString TDMM::sMiesiacZamkniety()
{
    return QStringLiteral("Miesiąc jest zamknięty !!! Niemożliwa zmiana,dopis,kasowanie!!!");
}

// Returns the first reason that forbids the change, or an empty text when it is allowed.
// bBezBlokad lifts the first four reasons but not the lock on a pair of transfer documents, which
// needs bKasowanieMM.
QString TDMM::sBlokadaZmiany(const Naglowek &dok, bool bBezBlokad, bool bKasowanieMM, int iBlokadaBO, int iMcZamkniecia)
{
    if (!bBezBlokad) {
        if (dok.iZatwierdzony == 1)
            return QStringLiteral(" -Dokument Zatwierdzony !!! Niemożliwa zmiana,dopis,kasowanie!!!");
        // Code 0 is the opening balance. A header whose code is null lands here as well, because
        // liczba reads null as 0.
        if (dok.iIdKoduDok == 0 && iBlokadaBO == 1)
            return QStringLiteral("Nie możemy zmienić -Bilansu Otwarcia- !!! Niemożliwa zmiana,dopis,kasowanie!!!");
        // The closed month itself is included: with 3 closed, a document of period 3 is refused
        // and one of period 4 passes. A closed month of 12 covers the whole year.
        if (dok.iIdOkresu <= iMcZamkniecia)
            return sMiesiacZamkniety();
        if (dok.bZaksiegowany)
            return QStringLiteral("Dokument zaksięgowany !!! Niemożliwa zmiana,dopis,kasowanie!!!");
    }
    // The link alone does not lock: a document with another code than 101 or 102 passes even when
    // it has a partner.
    if (dok.iIdDokumentuMM >= 1 && !bKasowanieMM) {
        if (dok.iIdKoduDok == 101)
            return QStringLiteral("-Dokument (M-)na jego podstwie utworzono (M+)!  Zmiana niemożliwa");
        if (dok.iIdKoduDok == 102)
            return QStringLiteral("-Dokument (M+) stworzony na podstawie (M-)!  Zmiana niemożliwa");
    }
    return {};
}

// Works out the closed month within the base's year. For base 2024, a closing on 31.03.2024 gives
// 3, one on 31.12.2023 gives 0, as nothing of 2024 is closed, and one on 31.12.2024 stays 12. A
// closing on 31.03.2023 marks the wrong year.
TDMM::Zamkniecie TDMM::zamkniecie(const QDateTime &tZamkniecie, int iRokBazy)
{
    // An invalid date is replaced by the zero day of Delphi and OLE dates, so the month and year
    // below have a value to work with.
    const QDateTime t = tZamkniecie.isValid() ? tZamkniecie : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    Zamkniecie z;
    z.iMcZamkniecia = t.date().month();
    z.iRokZamkniecia = t.date().year();
    if (z.iMcZamkniecia == 12) {
        if (z.iRokZamkniecia + 1 == iRokBazy)
            z.iMcZamkniecia = 0;
    } else if (z.iRokZamkniecia != iRokBazy) {
        z.bWlasciwyRok = false;
    }
    z.tBiezacy = tNastepnyMiesiac(t);
    z.iMcBiezacy = z.tBiezacy.date().month();
    z.iRokBiezacy = z.tBiezacy.date().year();
    return z;
}

int TDMM::iMiesiacZamkniety(const QDateTime &tZamkniecie, int iRokBazy)
{
    const Zamkniecie z = zamkniecie(tZamkniecie, iRokBazy);
    return z.bWlasciwyRok ? z.iMcZamkniecia : 12;
}

// Makes the warehouse the working one. The id is set to -1 first and to the new value last, so
// after a refusal no warehouse is chosen, although the other fields still describe the previous
// one. Test iIdMagazynu before relying on them.
bool TDMM::bWybierzMagazyn(int iId)
{
    iIdMagazynu = -1;
    if (!dmMain)
        return false;
    auto wiersz = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                     QStringLiteral("select * from KL_MAGAZYNY where ID = ?"), {iId}, true);
    if (!wiersz || wiersz->eof())
        return false;
    const fb::SqlField data = wiersz->fieldByName(QStringLiteral("DATA_ZAMKNIECIA"));
    const QDateTime tData = data.isNull() ? QDateTime() : data.asDateTime();
    const Zamkniecie z = zamkniecie(tData, iRokBazy);
    if (!z.bWlasciwyRok) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             QStringLiteral("Rok Bazy %1\nRok zamkniecia : %2\nJesteś na BAZIE z innego roku\n"
                                            "Wybierz BAZĘ z właściwym rokiem")
                                 .arg(iRokBazy)
                                 .arg(z.iRokZamkniecia),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    // A flag that is null in the table counts as 0, switched off.
    const auto pole = [&](const char *nazwa) {
        const fb::SqlField f = wiersz->fieldByName(QString::fromLatin1(nazwa));
        return f.isNull() ? 0 : f.asInteger();
    };
    iMcZamkniecia = z.iMcZamkniecia;
    iRokZamkniecia = z.iRokZamkniecia;
    iMcBiezacy = z.iMcBiezacy;
    // The working period starts at the current month of the chosen warehouse.
    iOkres = z.iMcBiezacy;
    iRokBiezacy = z.iRokBiezacy;
    tDataZamkniecia = tData;
    sMagazynNumer = wiersz->fieldByName(QStringLiteral("NR_MAGAZYNU")).asString();
    sMagazynNazwa = wiersz->fieldByName(QStringLiteral("NAZWA_MAGAZYNU")).asString();
    iNumeryAuto = pole("CZY_NUMERY_AUTO");
    iCzySeria = pole("CZY_SERIA");
    iCzyJV = pole("CZY_JV");
    iBlokadaBO = pole("BLOKADA_BO");
    iSpbLiczeniaCeny = pole("SPB_LICZENIA_CENY");
    iIdMagazynu = iId;
    return true;
}

// Reads the closing and the opening balance lock from the database, because the document may
// belong to another warehouse than the working one and its month may have been closed meanwhile.
// Without a session or a matching row, the remembered values of the working warehouse stand in.
void TDMM::vStanMagazynu(int iIdMagazynuDok, int &iMcZamk, int &iBlokada) const
{
    iMcZamk = iMcZamkniecia;
    iBlokada = iBlokadaBO;
    if (!dmMain)
        return;
    auto wiersz = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                     QStringLiteral("select DATA_ZAMKNIECIA, BLOKADA_BO from KL_MAGAZYNY where ID = ?"),
                                     {iIdMagazynuDok}, false);
    // A failed read must stop the change: going on would judge the document by remembered values
    // that may be out of date.
    if (!wiersz)
        throw std::runtime_error("Nie można odczytać stanu magazynu dokumentu");
    if (wiersz->eof())
        return;
    const fb::SqlField data = wiersz->fieldByName(QStringLiteral("DATA_ZAMKNIECIA"));
    iMcZamk = iMiesiacZamkniety(data.isNull() ? QDateTime() : data.asDateTime(), iRokBazy);
    const fb::SqlField bo = wiersz->fieldByName(QStringLiteral("BLOKADA_BO"));
    iBlokada = bo.isNull() ? 0 : bo.asInteger();
}

// Gathers the current header's state for sBlokadaZmiany and turns a refusal into an exception,
// which stops the dataset's operation. With no header open there is nothing to judge and the call
// passes.
void TDMM::vSprawdzZmiane()
{
    if (!queXQ->active() || queXQ->isEmpty())
        return;
    Naglowek dok;
    dok.iZatwierdzony = liczba(*queXQ, "ZATWIERDZONY");
    dok.iIdKoduDok = liczba(*queXQ, "ID_KODU_DOK");
    dok.iIdOkresu = liczba(*queXQ, "ID_OKRESU");
    // Booked means the link is not null; even a link of 0 counts, which liczba could not tell from
    // null.
    dok.bZaksiegowany = !queXQ->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull();
    dok.iIdDokumentuMM = liczba(*queXQ, "ID_DOKUMENTU_MM");
    int iMcZamk = iMcZamkniecia;
    int iBlokada = iBlokadaBO;
    // With the locks lifted, sBlokadaZmiany does not look at these two values, so the query is
    // spared.
    if (!bBezBlokad)
        vStanMagazynu(liczba(*queXQ, "ID_MAGAZYNU"), iMcZamk, iBlokada);
    const QString sBlokada = sBlokadaZmiany(dok, bBezBlokad, bKasowanieMM, iBlokada, iMcZamk);
    if (!sBlokada.isEmpty())
        throw std::runtime_error(sBlokada.toStdString());
}

// Compares the month remembered when the warehouse was chosen with the closing as it stands now.
// If iMcBiezacy is 4 and month 4 has been closed since, 4 <= 4 refuses the new document.
void TDMM::vSprawdzNowy()
{
    if (bBezBlokad)
        return;
    int iMcZamk = iMcZamkniecia;
    int iBlokada = iBlokadaBO;
    if (iIdMagazynu > 0)
        vStanMagazynu(iIdMagazynu, iMcZamk, iBlokada);
    if (iMcBiezacy <= iMcZamk)
        throw std::runtime_error(sMiesiacZamkniety().toStdString());
}

// Turns a server error into a readable text by looking for a fragment of a name in it, ignoring
// case. Saving and deleting have separate lists. An empty result means the error is not a known
// one, and the caller has to show it otherwise.
QString TDMM::sBladSlownika(const QString &sKomunikatSerwera, bool bKasowanie)
{
    struct Tekst {
        const char *sCzesc;
        const char *sKomunikat;
    };
    static const Tekst kZapis[] = {
        {"UNIKALNY_INDEKS", "Indeks musi być unikalny !!!"},
        {"UNIKALNE_KM", "KM  musi być unikalne !!!"},
        {"UNIKALNA_JEDNOSTKA", "Symbol J.miary  musi być unikalny !!!"},
        {"UNIKALNY_MAG", "Nr magazynu  musi być unikalny !!!"},
    };
    static const Tekst kKasowanie[] = {
        {"ASORTYMENT", "INDEKS występuje w dokumentach - Nie można go skasować"},
        {"JEDNOSTKI", "Jednostka występuje w dokumentach lub Asortymencie - Nie można jej skasować"},
        {"KONTA_MAT", "KONTO_MATERIALOWE występuje w ASORTYMENTACH - Nie można go skasować"},
        {"KOD_DOK", "KOD_DOKUMENTU występuje w danych - Nie można go skasować"},
        {"MAGAZYN", "MAGAZYN występuje w danych - Nie można go skasować"},
        {"KONTR", "KONTRAHENT występuje w danych - Nie można go skasować"},
    };
    // The first match wins, so the order of a list counts: a delete error naming both ASORTYMENT
    // and JEDNOSTKI gets the item's text, not the unit's.
    const auto szukaj = [&](const auto &lista) -> QString {
        for (const Tekst &t : lista)
            if (sKomunikatSerwera.contains(QString::fromLatin1(t.sCzesc), Qt::CaseInsensitive))
                return QString::fromUtf8(t.sKomunikat);
        return {};
    };
    return bKasowanie ? szukaj(kKasowanie) : szukaj(kZapis);
}

// Lifts the locks for as long as the object lives, so they return even when an exception leaves
// the block.
TDMM::ZdjecieBlokad::ZdjecieBlokad(TDMM &dmm, bool bBezBlokad, bool bKasowanieMM)
    : m_dmm(dmm)
{
    m_dmm.bBezBlokad = bBezBlokad;
    m_dmm.bKasowanieMM = bKasowanieMM;
}

TDMM::ZdjecieBlokad::~ZdjecieBlokad()
{
    // Both flags go to false, not to their former values, so one such object must not live inside
    // another: the end of the inner one would bring the locks back for the outer.
    m_dmm.bBezBlokad = false;
    m_dmm.bKasowanieMM = false;
}


// An empty result means the issue succeeded; otherwise it is the text to show.
QString TDMM::sWydajFifo(int iIdDokumentu, int iIdIndeksu, const QString &sIlosc, int iIdMiary, const QVariant &idKontaJV,
                         QString *sBrak)
{
    if (!dmMain)
        return QStringLiteral("Brak połączenia z bazą");
    const QString sWynik = magazyn::sWydajFifo(sesjaMain()->dbGlowna, magazyn::blokady(*this), sesjaMain()->PobierzUzytkownik(), iIdDokumentu,
                                               iIdIndeksu, sIlosc, iIdMiary, idKontaJV, {}, sBrak);
    // The ledger account is remembered only after a successful issue, and an issue without an
    // account leaves the earlier one in place.
    if (sWynik.isEmpty() && idKontaJV.isValid() && !idKontaJV.isNull())
        iIdKontaJVPozycji = idKontaJV.toInt();
    return sWynik;
}

// Posts the header until it succeeds or fails for a reason other than a duplicate number. A new
// header with number 7, when 7 and 8 are taken, is saved as 9, and poZmianieNumeru is told of 8
// and then 9. Each attempt runs the beforePost checks again.
void TDMM::zapiszNaglowek(const std::function<void(int)> &poZmianieNumeru)
{
    for (;;) {
        const bool bNowy = queXQ->state() == fb::DataSetState::Insert;
        try {
            queXQ->post();
            return;
        } catch (const std::exception &e) {
            // This refusal is recognised by its whole text, so a message with anything added would
            // go on as an ordinary error.
            if (fb::errorText(e) == sMagazynZamykany())
                throw Odmowa(QStringLiteral("Uwaga"), sMagazynZamykany());
            if (!fb::errorText(e).contains(QLatin1String("ZDUBLOWANY_NR")))
                throw;
            // An existing document keeps its number: it is refused rather than renumbered.
            if (!bNowy)
                throw Odmowa(QStringLiteral("Błąd zapisu danych"), QStringLiteral("Numer dokumentu musi by unikalny"));
            fb::Field &nr = queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU"));
            const int iNowy = (nr.isNull() ? 0 : nr.asInteger()) + 1;
            nr.setValue(iNowy);
            // Code 102, the receiving side of a transfer, gets its new number without notice. The
            // callback may also be empty.
            if (liczba(*queXQ, "ID_KODU_DOK") != 102 && poZmianieNumeru)
                poZmianieNumeru(iNowy);
        }
    }
}

// Shows refusals of the Odmowa kind and returns false, leaving the header uncancelled so the user
// can correct it. Other exceptions pass through, so the caller must be ready for them.
bool TDMM::bZapiszNaglowek(QWidget *okno)
{
    try {
        zapiszNaglowek([okno](int iNowy) {
            ui::MessageBox::show(okno, QStringLiteral("U w a g a "), QStringLiteral("Zmieniono Nr Dokumentu na :") + QString::number(iNowy),
                                 ui::MessageBox::Icon::Information);
        });
        return true;
    } catch (const Odmowa &o) {
        ui::MessageBox::show(okno, o.tytul(), o.tekst(), ui::MessageBox::Icon::Error);
        return false;
    }
}
