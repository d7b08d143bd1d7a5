/*
 * Sets up a logged-in ledger session on a copied installation and offers shortcuts for writing
 * test data. The constructor prepares the databases, logs in through dmMain, opens the main
 * connection and its transaction, and starts the ledger module last. The helpers go round that
 * session: sql(), wartosc() and wiersze() run on m_firma, and the methods that add accounts,
 * documents and postings are built on them and return the new row's ID.
 */
#include "ksiegi.h"

#include "dbfixture.h"
#include "prawa.h"

#include <fb/sql.h>

#include <stdexcept>

namespace ksiegi {

// Members are initialised in the order the class declares them: folder first, then inst copied
// into it, and later m_firma from inst.companyDb. Moving one of them in the class breaks this
// chain.
Ksiegi::Ksiegi(bool wykresKont) : inst(testenv::copyInstallation(folder, true))
{
    // Comes before the chart, whose statements are written for the current schema.
    testenv::podstawBazeAktualna(inst.companyDb);
    boxes.setFallback(testenv::Button::Yes);
    if (wykresKont) {
        const int k201 = konto(QStringLiteral("201"), 0, 1, 1, 2);
        Q_UNUSED(k201);
        konto(QStringLiteral("401"));
        konto(QStringLiteral("501"));
        konto(QStringLiteral("490"));
        konto(QStringLiteral("130"));
        konto(QStringLiteral("990"), 0, 0, 0);
        // Parents have to exist by now, because idKonta() finds them by symbol.
        konto(QStringLiteral("401-12"), idKonta(QStringLiteral("401")));
        konto(QStringLiteral("401-13"), idKonta(QStringLiteral("401")));
        konto(QStringLiteral("501-12"), idKonta(QStringLiteral("501")));
        // In the chart 401-12 has a counterpart 501-12, while 401-13 has none under 501.
        sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, DODAL, DATA_DODANIA, "
                           "AKTYWNY, WYLACZ_5_NA_4) VALUES (GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1), '401-aa', 'WN', '501-aa', "
                           "'WN', 'TEST', CURRENT_TIMESTAMP, 1, 0)"));
    }
    dane = std::make_unique<CDane>(-1, -1, inst.adminDb, QString(), QString(), QStringLiteral("Norvik - JV ver. "));
    TdmMain *m = dmMain;
    m->UstalBazaID(testenv::runStatement(inst.adminDb, QStringLiteral("SELECT MIN(ID) FROM AD_BAZY")).toInt());
    m->UstalUzytkownikID(0);
    // If this throws, ~Ksiegi() does not run; the members already built, dane among them, are
    // destroyed in reverse order of declaration.
    if (!m->vPobierzUzytkownika(testenv::installationAdminPassword(), true))
        throw std::runtime_error("the fixture's login was refused");
    m->UstalZalogowany(true);
    m->vPobierzFirme(0);
    m->vPobierzBaze();
    // 15 March of the fixture's year lies in period 3, the one set below and the default of
    // dokument().
    const QDateTime data(QDate(kRok, 3, 15), QTime(0, 0));
    m->UstalProgramData(data);
    m->dbGlowna->open();
    m->tsnGlowna->start();
    m->vPobierzParametry(true);
    m->vUstalOkresJV(kRok, 3);
    finanse = std::make_unique<CFinanse>();
}

// The ledger module goes before the session it was started on, and both go while boxes and the
// temporary folder still exist.
Ksiegi::~Ksiegi()
{
    finanse.reset();
    dane.reset();
}

// Only the session's user ID changes; no new login runs here.
void Ksiegi::uzytkownikZPrawami(const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
{
    dmMain->UstalUzytkownikID(testenv::uzytkownikZPrawami(inst.adminDb, klasa, podglad, edycja, dopis, usuwanie));
}

void Ksiegi::sql(const QString &tekst, const QVariantList &parametry) { m_firma.run(tekst, parametry); }
QVariant Ksiegi::wartosc(const QString &tekst, const QVariantList &parametry) { return m_firma.run(tekst, parametry); }
QStringList Ksiegi::wiersze(const QString &tekst, const QVariantList &parametry)
{
    QStringList w;
    m_firma.run(tekst, parametry, &w);
    return w;
}

// MIN gives one row even when nothing matches, so an unknown symbol yields NULL and hence 0, the
// value konto() takes as "no parent".
int Ksiegi::idKonta(const QString &symbol)
{
    return wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {symbol}).toInt();
}

// The ID is drawn first so that it can be both inserted and returned. With a parent, NUMER is the
// part after the first dash: "401-12" is stored with NUMER "12" and the full symbol as its
// displayed name. Without one, NUMER is the whole symbol.
int Ksiegi::konto(const QString &symbol, int idNad, int rozrachunkowe, int bilansowe, int slownikRodzaj)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
    const QString numer = idNad ? symbol.mid(symbol.indexOf(QLatin1Char('-')) + 1) : symbol;
    sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                       "ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'TEST', CURRENT_TIMESTAMP)"),
        {id, idNad, idNad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, numer, slownikRodzaj, rozrachunkowe, bilansowe});
    return id;
}

// The ID is the highest one plus 1, or 1 in an empty table, and no generator is advanced.
int Ksiegi::kontrahent(const QString &kod, const QString &nazwa)
{
    const int id = wartosc(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
    sql(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, KOD_JV, DODAL, DATA_DODANIA) "
                       "VALUES (?, 0, 1, 1, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {id, nazwa, nazwa, kod});
    return id;
}

// The new ID also fills the three index columns, which keeps them different from one document to
// the next.
int Ksiegi::dokument(int okres, int kod)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
    sql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                       "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, ?, 'T', ?, ?, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
        {id, okres, kod, id, QString::number(id), id});
    return id;
}

// Call it after the last dekret() of the document: the update reaches only postings already there,
// and dekret() does not set ZAKSIEGOWANY.
void Ksiegi::zaksieguj(int dokument)
{
    sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dokument});
    sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_DOKUMENTU = ?"), {dokument});
}

int Ksiegi::dekret(int dokument, int lp, const QString &wn, const QString &ma, const QString &kwota, const QString &nrRach)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1) FROM RDB$DATABASE")).toInt();
    // The period is copied from the document, so the two agree.
    const int okres = wartosc(QStringLiteral("SELECT ID_OKRESU FROM JV_DOKUMENTY WHERE ID = ?"), {dokument}).toInt();
    // Line numbers are unique in a document: one the rules' transfer postings took gives way to
    // the next past the last, as the posting service does.
    if (wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = ?"), {dokument, lp}).toInt() > 0)
        lp = wartosc(QStringLiteral("SELECT MAX(LP) + 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dokument}).toInt();
    // An empty side is written as account 0 with a NULL name. The amount travels as text and is
    // cast in the statement, so it does not pass through a binary fraction.
    sql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                       "NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_RACH, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, ?, ?, 'Dekret', ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CURRENT_TIMESTAMP, ?, 'TEST', "
                       "CURRENT_TIMESTAMP)"),
        {id, dokument, okres, lp, wn.isEmpty() ? 0 : idKonta(wn), wn.isEmpty() ? QVariant() : QVariant(wn),
         ma.isEmpty() ? 0 : idKonta(ma), ma.isEmpty() ? QVariant() : QVariant(ma), kwota,
         nrRach.isEmpty() ? QVariant() : QVariant(nrRach)});
    return id;
}

} // namespace ksiegi
