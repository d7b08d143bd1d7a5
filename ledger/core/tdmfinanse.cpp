// Creation of the ledger's data module, its parameters and the small window services.
#include "tdmfinanse.h"

#include "cibwyjatek.h"
#include "cjvadmin.h"

#include "corelib/cdane.h"
#include "corelib/dos/cdoswin.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <ui/messagebox.h>
#include <ui/tabcontrol.h>
#include <ui/failures.h>

#include <functional>
#include <memory>

// Set by the constructor before the components are made, and cleared by the destructor of the
// instance it points to.
TdmFinanse *dmFinanse = nullptr;

namespace {

// The columns the document's update object is built from. KOD, which queDok joins in from
// JV_KODY_DOK, is left out because it is no column of JV_DOKUMENTY.
const QStringList kKolumnyDokumentu = {
    QStringLiteral("ID"), QStringLiteral("ID_OKRESU"), QStringLiteral("RODZAJ_ID"), QStringLiteral("PODRODZAJ"),
    QStringLiteral("NR_DZIENNIKA"), QStringLiteral("ID_DOKUM_ZRODL"), QStringLiteral("NUMER_DOK"),
    QStringLiteral("INDEKS_GL"), QStringLiteral("INDEKS_RJ"), QStringLiteral("INDEKS_RDOK"), QStringLiteral("OPIS"),
    QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("DATA_KSIEGOWANIA"),
    QStringLiteral("SUMA_WINIEN"), QStringLiteral("SUMA_MA"), QStringLiteral("SUMA_WINIEN_P"),
    QStringLiteral("SUMA_MA_P"), QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("ZABLOKOWANY"),
    QStringLiteral("SYSTEMOWY"), QStringLiteral("KOMPLETNY"), QStringLiteral("IMPORT_INFO"), QStringLiteral("DODAL"),
    QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")};

// The posting's own columns. The account names and flags that queDek adds under aliases such as
// WN, R_WN and B_WN belong to JV_PLANKONT and must stay out of this list.
const QStringList kKolumnyDekretu = {
    QStringLiteral("ID"), QStringLiteral("ID_DOKUMENTU"), QStringLiteral("ID_OKRESU"), QStringLiteral("LP"),
    QStringLiteral("POZYCJA_DO_LP"), QStringLiteral("TRESC"), QStringLiteral("ID_KONTO_WN"), QStringLiteral("NAZWA_WN"),
    QStringLiteral("ID_KONTO_MA"), QStringLiteral("NAZWA_MA"), QStringLiteral("KWOTA"), QStringLiteral("DATA_OP_GOSP"),
    QStringLiteral("NR_DZIENNIKA"), QStringLiteral("NR_RACH"), QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("WALUTA"),
    QStringLiteral("WAL_KWOTA"), QStringLiteral("WAL_KURS"), QStringLiteral("DATA_PIERW"), QStringLiteral("DOK_PIERW"),
    QStringLiteral("LP_PIERW"), QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("ID_PRZENIESIENIA"),
    QStringLiteral("PARAGRAF"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
    QStringLiteral("DATA_ZMIANY"), QStringLiteral("ID_ZADANIE"), QStringLiteral("DATA_FAKTURY")};

const QStringList kKolumnyKonta = {
    QStringLiteral("ID"), QStringLiteral("ID_NAD"), QStringLiteral("SYNTETYCZNE"), QStringLiteral("NAZWA"),
    QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("NUMER"), QStringLiteral("SLOWNIK_RODZAJ"),
    QStringLiteral("SLOWNIK_NALEZY"), QStringLiteral("SLOWNIK_ID"), QStringLiteral("ROZRACHUNKOWE"),
    QStringLiteral("BLOKADA"), QStringLiteral("BILANSOWE"), QStringLiteral("WALUTOWE"), QStringLiteral("DOZ_KSIEG"),
    QStringLiteral("BO_NARASTAJACO"), QStringLiteral("DATA_ZALOZENIA"), QStringLiteral("OPIS"), QStringLiteral("DZIAL_ID"),
    QStringLiteral("PARAGRAF_ID"), QStringLiteral("PARAGRAF_KOSZT_ID"), QStringLiteral("DODAL"),
    QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY"), QStringLiteral("WALUTA_ID"),
    QStringLiteral("SALDO_DWUSTRONNE"), QStringLiteral("PARAGRAF_ANAL_ID"), QStringLiteral("TEMP_NW"),
    QStringLiteral("NALEZ_ZOB")};

const QStringList kKolumnyPrzeniesienia = {
    QStringLiteral("ID"), QStringLiteral("KONTO_WE"), QStringLiteral("WE_WN"), QStringLiteral("KONTO_WY_1"),
    QStringLiteral("WY_1_WN"), QStringLiteral("KONTO_WY_2"), QStringLiteral("WY_2_WN"), QStringLiteral("KONTO_WY_3"),
    QStringLiteral("WY_3_WN"), QStringLiteral("KONTO_WY_4"), QStringLiteral("WY_4_WN"), QStringLiteral("DODAL"),
    QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY"), QStringLiteral("AKTYWNY"),
    QStringLiteral("WYLACZ_5_NA_4")};

// Settlement items in the table's column order, which the posting rules insert by position.
const QStringList kKolumnyRozrachunku = {
    QStringLiteral("ID"), QStringLiteral("ID_KONTR"), QStringLiteral("ID_DEKRET"), QStringLiteral("ID_KONTO"),
    QStringLiteral("STRONA_WN"), QStringLiteral("STRONA_MA"), QStringLiteral("KWOTA_WN"), QStringLiteral("KWOTA_MA"),
    QStringLiteral("KLUCZ"), QStringLiteral("RACH_PAR"), QStringLiteral("PAROWANY"), QStringLiteral("OPIS"),
    QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("DATA_OPERACJI"), QStringLiteral("DATA_ROZLICZENIA"),
    QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")};

const QStringList kKolumnyOdsetek = {
    QStringLiteral("ID"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"), QStringLiteral("STAWKA"),
    QStringLiteral("OPIS"), QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
    QStringLiteral("DATA_ZMIANY")};

} // namespace

TdmFinanse::TdmFinanse(QObject *owner) : TdmFinanse(owner, nullptr) {}

// The components must exist before vPrzydzielDane binds them to databases and transactions. The
// gauge may be null; it is then skipped in the progress steps, and the chart update below does not
// run.
TdmFinanse::TdmFinanse(QObject *owner, ui::Gauge *gauge) : QObject(owner), gauStart(gauge)
{
    setObjectName(QStringLiteral("dmFinanse"));
    dmFinanse = this;
    vUtworzSkladniki();
    vPrzydzielDane();
    // A program starting with its gauge brings the chart up to date from the DOS edition's
    // file when the administrator switched it on; otherwise this does nothing and shows nothing.
    if (gauge && dmMain && dmMain->dbGlowna && dmMain->dbGlowna->connected()) {
        CDosWin dos(this, dmMain->dbGlowna, dmMain->tsnGlowna);
        // Zero or a negative result is passed over in silence; only accounts really updated are
        // announced and lead to a refresh.
        const int iIlosc = dos.iPlanKontAktualizacja(gauge, quePlanKont, false);
        if (iIlosc > 0) {
            ui::warning(nullptr, QStringLiteral("Informacja aktualizacji"),
                        QStringLiteral("Liczba pozycji planu kont zaktualizowanych z systemu DOS :%1").arg(iIlosc));
            try {
                // A closed query has no rows to renew and will read the new ones when it is
                // opened.
                if (quePlanKont->active())
                    quePlanKont->refresh();
            } catch (const std::exception &) {
                // The chart is read again when its window opens.
            }
        }
    }
}

// Takes things down by dependence: statements first, then the helpers, then the datasets, then the
// open work of tsnDek. The transaction and the queries are children of this object, so they still
// exist here and are destroyed by the QObject base afterwards.
TdmFinanse::~TdmFinanse()
{
    m_polecenia.clear();
    delete objWyjatek;
    delete objAdmin;
    // vPokazBlad tests this pointer, so an error shown from here on is worded by ui::failureText
    // and does not reach a deleted object.
    objWyjatek = nullptr;
    objAdmin = nullptr;
    // The datasets end before the ledger's transaction they read in.
    for (fb::Query *q : {queDok, queDek, quePlanKont, queRozPar, quePrzeniesienie, queOdsetki, queRozrachunki,
                         queRozrachunkiDane})
        if (q)
            q->close();
    // Every writer commits its own work; what is left uncommitted here is work cut short.
    if (tsnDek && tsnDek->inTransaction()) {
        // An exception leaving a destructor would end the program, so a failed rollback is
        // swallowed.
        try {
            tsnDek->rollback();
        } catch (const std::exception &) {
            // The engine is gone: the transaction is forgotten with it.
        }
    }
    // If another instance has taken over the global pointer meanwhile, it is left as it is.
    if (dmFinanse == this)
        dmFinanse = nullptr;
}

// Only creates the objects and their SQL; no query has a database until vPrzydzielDane. Everything
// is parented to the module and carries an object name.
void TdmFinanse::vUtworzSkladniki()
{
    tsnDek = new fb::Transaction(this);
    tsnDek->setObjectName(QStringLiteral("tsnDek"));
    // Another user's uncommitted change of a document is reported at once, never waited for.
    tsnDek->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto zapytanie = [this](const char *nazwa, const QString &sql) {
        auto *q = new fb::Query(this);
        q->setObjectName(QLatin1String(nazwa));
        q->setSql(sql);
        return q;
    };
    auto wzorzec = [this](const char *nazwa, const QString &tabela, const QStringList &kolumny) {
        return TdmMain::updTabeli(this, QLatin1String(nazwa), tabela, kolumny);
    };
    // The left join keeps a document whose code is missing from JV_KODY_DOK, with KOD null. The
    // single-document query in dscDokumentKsiegowyDane joins strictly and would not return such a
    // document.
    queDok = zapytanie("queDok", QStringLiteral("SELECT a.*, b.KOD\nFROM JV_DOKUMENTY a LEFT JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID\nORDER BY a.ID ASC"));
    updDok = wzorzec("updDok", QStringLiteral("JV_DOKUMENTY"), kKolumnyDokumentu);
    // The postings of one document in line order, so ID_DOKUMENTU must be set before opening.
    // JV_PLANKONT is joined once for each side, and both joins are strict: a posting with either
    // account absent from the chart does not appear.
    queDek = zapytanie("queDek", QStringLiteral(
        "SELECT d.*, w.ROZRACHUNKOWE AS R_WN, w.BILANSOWE AS B_WN, w.NAZWA AS WN,\n"
        "m.ROZRACHUNKOWE AS R_MA, m.BILANSOWE AS B_MA, m.NAZWA AS MA\n"
        "FROM JV_DEKRETY d JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA\n"
        "WHERE d.ID_DOKUMENTU = :ID_DOKUMENTU\nORDER BY d.LP"));
    updDek = wzorzec("updDek", QStringLiteral("JV_DEKRETY"), kKolumnyDekretu);
    // Accounts with ID 0 or below are kept out of the chart's list.
    quePlanKont = zapytanie("quePlanKont", QStringLiteral("SELECT * FROM JV_PLANKONT\nWHERE ID > 0\nORDER BY NAZWA_WYSWIETLANA"));
    updPlanKont = wzorzec("updPlanKont", QStringLiteral("JV_PLANKONT"), kKolumnyKonta);
    queRozPar = zapytanie("queRozPar", QStringLiteral("SELECT * FROM JV_ROZRACHUNKI"));
    updRozPar = wzorzec("updRozPar", QStringLiteral("JV_ROZRACHUNKI"), kKolumnyRozrachunku);
    quePrzeniesienie = zapytanie("quePrzeniesienie", QStringLiteral("SELECT * FROM JV_PRZENIESIENIE"));
    updPrzeniesienie = wzorzec("updPrzeniesienie", QStringLiteral("JV_PRZENIESIENIE"), kKolumnyPrzeniesienia);
    queOdsetki = zapytanie("queOdsetki", QStringLiteral("SELECT * FROM JV_ODSETKI"));
    updOdsetki = wzorzec("updOdsetki", QStringLiteral("JV_ODSETKI"), kKolumnyOdsetek);
    // Three queries read JV_ROZRACHUNKI with the same text but not in the same transaction: this
    // one is bound to the main transaction, queRozPar and queRozrachunkiDane to tsnDek.
    // Uncommitted settlement changes made in tsnDek are therefore visible to those two and not to
    // this one.
    queRozrachunki = zapytanie("queRozrachunki", QStringLiteral("SELECT * FROM JV_ROZRACHUNKI"));
    queRozrachunkiDane = zapytanie("queRozrachunkiDane", QStringLiteral("SELECT * FROM JV_ROZRACHUNKI"));
    queDok->setUpdateObject(updDok);
    queDek->setUpdateObject(updDek);
    quePlanKont->setUpdateObject(updPlanKont);
}

// Divides the queries between two transactions: documents, postings and two of the settlement
// queries go to tsnDek, while the chart, carry-overs, interest and queRozrachunki go to the main
// one. Moving a query across changes which uncommitted rows it sees and whose commit ends its
// work. The messages, parameters and helpers follow even when the binding fails.
void TdmFinanse::vPrzydzielDane()
{
    auto postep = [this](int i) {
        if (gauStart)
            gauStart->setValue(i);
    };
    fb::Database *baza = dmMain->dbGlowna;
    fb::Transaction *glowna = dmMain->tsnGlowna;
    // The first failure ends the binding, so the queries after it stay unbound, and the gauge
    // stops at the last step reached.
    try {
        tsnDek->setDefaultDatabase(baza);
        postep(10);
        dmMain->vPrzydzielDane(queDok, baza, tsnDek, true);
        postep(20);
        dmMain->vPrzydzielDane(queDek, baza, tsnDek, false);
        postep(30);
        dmMain->vPrzydzielDane(quePlanKont, baza, glowna, true);
        postep(40);
        dmMain->vPrzydzielDane(queRozPar, baza, tsnDek, false);
        postep(70);
        dmMain->vPrzydzielDane(quePrzeniesienie, baza, glowna, false);
        postep(90);
        dmMain->vPrzydzielDane(queOdsetki, baza, glowna, false);
        dmMain->vPrzydzielDane(queRozrachunki, baza, glowna, false);
        dmMain->vPrzydzielDane(queRozrachunkiDane, baza, tsnDek, false);
        postep(100);
    } catch (const std::exception &e) {
        // While the module is being constructed objWyjatek does not exist yet, so this message
        // takes its text from ui::failureText.
        vPokazBlad(QStringLiteral("vPrzydzielDane"), e);
    }
    sDokumentZaksiegowany = QStringLiteral("Dokument księgowy jest już zaksięgowany. Nie można wykonać operacji");
    sDokumentWEdycji = QStringLiteral("Dokument księgowy jest w trybie edycji bądź dopisu. Zapisz zmiany i spróbuj ponownie");
    sBrakDokumentu = QStringLiteral("Nie znaleziono dokumentu księgowego!!");
    sPlanKontWEdycji = QStringLiteral("Plan kont jest w trybie edycji bądź dopisu. Zapisz zmiany i spróbuj ponownie");
    sBrakKonta = QStringLiteral("Nie znaleziono konta w planie kont!!");
    vPobierzParametryJV();
    // Deleting first lets the method run again without leaving a second pair of helpers; on the
    // first run both pointers are null.
    delete objAdmin;
    delete objWyjatek;
    objAdmin = new CJVAdmin(this, baza, glowna);
    objWyjatek = new CIBWyjatek(this, baza, glowna);
}

// Sets every parameter to its default and then overwrites it from the row with ID 0. The reset
// comes first so that a missing row or column gives the default and not a value left from an
// earlier call.
void TdmFinanse::vPobierzParametryJV()
{
    bNumerRdok = true;
    bPokazParagraf = bParagrafSeparator = bSeparatorPrzedKontr = bRozSyntKartoteka = false;
    bPokazZadanie = bPokazSumaZest = bPrzenies4Na130 = bNumerOkres = bPokazStatGrid = false;
    bWyswietlZatwierdzilSprawdzil = false;
    iDlugoscSyntetyki = 3;
    sMaskaDok.clear();
    iIdKontoNal = iIdKontoZob = 0;
    iParagrafStartPoz = 7;
    iParagrafDlugosc = 4;

    std::unique_ptr<fb::Sql> p(dmMain->ibStworzIBSQL(true, QStringLiteral("SELECT * FROM JV_PARAMETRY WHERE ID = 0"), false));
    if (p && p->open() && !p->eof()) {
        // An older database lacks the later columns: what comes after the first missing one
        // keeps its default.
        auto pole = [&](const char *nazwa, const std::function<void(const fb::SqlField &)> &ustaw) {
            // The returned bool says only whether the column exists; a null value still returns
            // true, so the chain goes on to the next column.
            const int i = p->fieldIndex(QLatin1String(nazwa));
            if (i < 0)
                return false;
            ustaw(p->field(i));
            return true;
        };
        // A null is treated differently by the two readers. A flag becomes false whatever its
        // default, so a null NUMER_RDOK turns bNumerRdok from true to false; a number keeps its
        // default, so a null PARAGRAF_START_POZ leaves 7.
        auto flaga = [](bool &b) { return [&b](const fb::SqlField &f) { b = !f.isNull() && f.asInteger() == 1; }; };
        auto liczba = [](int &v) { return [&v](const fb::SqlField &f) { if (!f.isNull()) v = f.asInteger(); }; };
        int iSynt4 = 0;
        // The && chain is used for its early stop, and its overall result is not needed. The order
        // matters: a column newly added to the table belongs at the end, because placed in the
        // middle it would, on a database without it, cut off the columns after it that do exist.
        pole("NUMER_RDOK", flaga(bNumerRdok)) && pole("POKAZ_PARAGRAF", flaga(bPokazParagraf))
            && pole("PARAGRAF_SEPARATOR", flaga(bParagrafSeparator))
            && pole("PARAGRAF_START_POZ", liczba(iParagrafStartPoz))
            && pole("PARAGRAF_DLUGOSC", liczba(iParagrafDlugosc)) && pole("ID_KONTO_NAL", liczba(iIdKontoNal))
            && pole("ID_KONTO_ZOB", liczba(iIdKontoZob)) && pole("SEPARATOR_PRZED_KONTR", flaga(bSeparatorPrzedKontr))
            && pole("ROZ_SYNT_KARTOTEKA", flaga(bRozSyntKartoteka)) && pole("POKAZ_JV_ZADANIE", flaga(bPokazZadanie))
            && pole("POKAZ_SUMA_ZEST", flaga(bPokazSumaZest))
            && pole("PLAN_KONT_SYNT_4_ZNAKI", [&](const fb::SqlField &f) {
                   iSynt4 = f.isNull() ? 0 : f.asInteger();
                   // The stored value counts the characters beyond three: 0 or null gives a length
                   // of 3, 1 gives 4.
                   iDlugoscSyntetyki = iSynt4 + 3;
               })
            && pole("MASKA_DOK_JV", [&](const fb::SqlField &f) {
                   // An empty mask counts as none, and sMaskaDok stays cleared.
                   if (!f.isNull() && !f.asString().isEmpty())
                       sMaskaDok = f.asString();
               })
            && pole("PRZENIES_4_NA_130", flaga(bPrzenies4Na130))
            && pole("WYSWIETL_ZATWIERDZIL_SPRAWDZIL", flaga(bWyswietlZatwierdzilSprawdzil))
            && pole("NUMER_OKRES", flaga(bNumerOkres));
    }
    // This flag lives in another table and is read on its own, so it is loaded even when the
    // ledger's row is missing or its chain stopped early.
    std::unique_ptr<fb::Sql> k(dmMain->ibStworzIBSQL(true, QStringLiteral("SELECT POKAZ_STAT_GRID FROM KL_PARAMETRY WHERE ID = 0"), false));
    if (k && k->open() && !k->eof())
        bPokazStatGrid = !k->field(0).isNull() && k->field(0).asInteger() == 1;
}

// Rebuilds the tabs from the periods in order of ID, after a first tab for all of them. A tab's
// index is therefore one more than the period's place in the list and is not its ID.
void TdmFinanse::vTabulatorOkresow(ui::TabControl *tabs)
{
    try {
        tabs->clear();
        tabs->addTab(QStringLiteral("Wszystkie"));
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, ROK, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
        s.execQuery();
        // Stays -1 when the session's period is not among the rows.
        int iWybrana = -1;
        while (s.open() && !s.eof()) {
            const int id = s.field(0).asInteger();
            // Period 0 is labelled BO whatever its NAZWA holds.
            const int i = tabs->addTab(id == 0 ? QStringLiteral("BO") : s.field(2).asString());
            if (id == dmMain->PobierzOkresJV())
                iWybrana = i;
            s.next();
        }
        s.close();
        // Selected only after the loop, when all the tabs are in place.
        tabs->setTabIndex(iWybrana);
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vTabulatorOkresow"), e);
    }
}

// Goes together with transakcjaDla: both decide by whether the query has a database, so the two
// results come from the same place. Change the condition in one and a statement could run on one
// database with another's transaction.
fb::Database *TdmFinanse::bazaDla(fb::Query *query) const
{
    return query && query->database() ? query->database() : dmMain->dbGlowna;
}

fb::Transaction *TdmFinanse::transakcjaDla(fb::Query *query) const
{
    // Without a query that has a database the work goes to tsnDek, not to the main transaction. A
    // query with a database but no transaction gives null here.
    return query && query->database() ? query->transaction() : tsnDek;
}

// Shows the failure under the operation's name, with the prefix put before everything else. The
// exception helper words it when it exists; before it is made and after it is deleted the general
// text is used.
void TdmFinanse::vPokazBlad(const QString &sOperacja, const std::exception &e, const QString &sPrzedrostek)
{
    const QString sTekst = objWyjatek ? objWyjatek->sTekstWyjatku(e) : ui::failureText(e);
    ui::showMessage(sPrzedrostek + QStringLiteral("dmFinanse->") + sOperacja + QStringLiteral("(...) \n\n") + sTekst);
}

// Tells a date really given from an empty or far-off one: the years 1980 to 2043 count, both
// included. So 31 December 1979 is refused and 31 December 2043 accepted; an invalid value fails
// before its year is read.
bool bDataPodana(const QDateTime &t)
{
    return t.isValid() && t.date().year() >= 1980 && t.date().year() <= 2043;
}
