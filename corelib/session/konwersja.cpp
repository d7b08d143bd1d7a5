// The year-turn conversion of dictionaries and its question at log-in.
#include "konwersja.h"

#include <ui/tabcontrol.h>
#include <ui/failures.h>

#include "corelib/cdane.h"
#include "tfrmaktualizacjabaza.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <optional>

namespace {

using Icon = ui::MessageBox::Icon;

// First argument of the session's vZapisLog; vLog puts it on every entry, so the entries of a run
// can be picked out of the log.
const QString kLog = QStringLiteral("KONWERSJA");

// The generators that record the year's own documents and postings keep their values.
const QStringList kPominiete = {QStringLiteral("GEN_JV_DEKRETY_ID"), QStringLiteral("GEN_JV_DOKUMENTY_ID"),
                                QStringLiteral("GEN_JV_ROZRACHUNKI_ID"), QStringLiteral("GEN_JV_STANKONT_ID")};

// Table and column names reach the statement text through here, because SQL takes parameters for
// values only, not for names.
QString q(const QString &sNazwa)
{
    return fb::quoteIdentifier(sNazwa);
}

// Keeps the order of the given list. The SELECT and the INSERT of a copied table are built from
// the same list, so field i of the one belongs to parameter i of the other.
QString sListaKolumn(const QStringList &kolumny)
{
    QStringList out;
    out.reserve(kolumny.size());
    for (const QString &k : kolumny)
        out << q(k);
    return out.join(QStringLiteral(", "));
}

// One question mark per column, in the order of the columns: two columns end in "VALUES (?, ?)".
// The values are bound by place, so the caller must fill the parameters in that same order.
QString sInsert(const QString &sTabela, const QStringList &kolumny)
{
    QStringList znaki;
    for (int i = 0; i < kolumny.size(); ++i)
        znaki << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + q(sTabela) + QStringLiteral(" (") + sListaKolumn(kolumny)
           + QStringLiteral(") VALUES (") + znaki.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A step of 0 returns the current value and leaves the generator where it is.
qint64 iWartoscGeneratora(fb::Database &baza, fb::Transaction &tr, const QString &sNazwa)
{
    return fb::generatorNext(baza, tr, sNazwa, 0);
}

// Sets a generator by stepping it: needs only the right to use it, not to alter it.
void vUstawGenerator(fb::Database &baza, fb::Transaction &tr, const QString &sNazwa, qint64 iWartosc)
{
    // The step is the difference, up or down: from 300 to 14000 it is 13700. Generators in
    // Firebird stand outside transaction control, so a rollback does not take the step back.
    const qint64 iTeraz = iWartoscGeneratora(baza, tr, sNazwa);
    if (iTeraz != iWartosc)
        fb::generatorNext(baza, tr, sNazwa, iWartosc - iTeraz);
}

// Catalogue names are compared exactly, so the name must be given as the database stores it, in
// capitals for a name created without quotes.
bool bJestProcedura(fb::Database &baza, fb::Transaction &tr, const QString &sNazwa)
{
    return fb::Catalogue(baza, tr).procedures().contains(sNazwa);
}

// The version text of KL_PARAMETRY row 0; nothing when it cannot be read.
std::optional<QString> sWersja(fb::Database &baza, fb::Transaction &tr)
{
    // An error here (no such table or column, for example) becomes "no version", which
    // bSprawdzWersje reports as a message of its own instead of ending the run with an exception.
    try {
        fb::Sql sql(&baza, &tr);
        sql.setSql(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0"));
        sql.execQuery();
        if (sql.eof() || sql.field(0).isNull())
            return std::nullopt;
        return sql.field(0).asString();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Meant for SELECT COUNT(*), which returns one row even for an empty table; that is why the field
// is read with no check for the end. Parameters are bound by place.
int iLiczbaWierszy(fb::Database &baza, fb::Transaction &tr, const QString &sZapytanie, const QVariantList &parametry = {})
{
    fb::Sql sql(&baza, &tr);
    sql.setSql(sZapytanie);
    for (int i = 0; i < parametry.size(); ++i)
        sql.params()[i].setValue(parametry[i]);
    sql.execQuery();
    return sql.field(0).asInteger();
}

// Runs a statement made by sZapytanieIstnienia for one value. The caller prepares it once and
// passes it for each row; closing the cursor is what lets the next call execute it again.
bool bIstnieje(fb::Sql &sprawdz, const QVariant &wartosc)
{
    sprawdz.params()[0].setValue(wartosc);
    sprawdz.execQuery();
    const bool jest = !sprawdz.eof();
    sprawdz.close();
    return jest;
}

// RDB$DATABASE holds exactly one row, so the query gives one row when the value exists and none
// when it does not, however many rows of the table match. The caller only has to look at eof.
QString sZapytanieIstnienia(const QString &sTabela, const QString &sKolumna)
{
    return QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ") + q(sTabela)
           + QStringLiteral(" WHERE ") + q(sKolumna) + QStringLiteral(" = ?)");
}

} // namespace

// The default view's box has no parent window; a view with a window of its own can override the
// parent.
void YearTurnView::showBox(const QString &caption, const QString &text, ui::MessageBox::Icon icon)
{
    ui::MessageBox::show(nullptr, caption, text, icon);
}

// The run takes the tables in this order. An entry is the table, its key and its module. The key
// decides what happens when the target already has rows below the start value: with a key only
// rows with a new key are added, with an empty one the table is left alone. The module is matched
// by bWybrana against the chosen items, so it must stay two characters long.
const std::vector<YearTurn::Entry> &YearTurn::catalogue()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Entry> katalog = {
        {"KL_BANKI", "KOD_JV", "KL"},
        {"KL_KONTA_MATERIALOWE", "KM", "KL"},
        {"KL_JEDNOSTKI_NADRZ", "NAZWA", "KL"},
        {"KL_JEDNOSTKI", "SYMBOL", "KL"},
        {"KL_INDEKSY", "INDEKS", "KL"},
        {"KL_INDEKSY_MAGAZYNY", "", "KL"},
        {"KL_MAGAZYNY", "NR_MAGAZYNU", "KL"},
        {"KL_SLOWNIKI", "", "KL"},
        {"KL_WALUTY", "SYMBOL", "KL"},
        {"KL_ADRESAT", "", "KL"},
        {"KL_KONTAKT_GRUPA", "NAZWA", "KK"},
        {"KL_KONTAKT", "KOD_JV", "KK"},
        {"KL_ADRES", "", "KK"},
        {"KL_BANK_KONTO", "KONTO", "KK"},
        {"KL_NAMIARK", "NAMIAR", "KK"},
        {"KL_ODBIORCA", "PLATNIK", "KK"},
        {"JV_SCHEMATY_OPERACJI", "SYMBOL", "JV"},
        {"JV_PARAGRAFY", "KOD_JV", "JV"},
        {"JV_PARAGRAFY_KOSZT", "KOD_JV", "JV"},
        {"JV_PARAGRAFY_ANAL", "KOD_JV", "JV"},
        {"JV_ODSETKI", "", "JV"},
        {"JV_MIEJSCAKOSZTOW", "KOD_JV", "JV"},
        {"JV_DZIAL", "KOD_JV", "JV"},
        {"JV_KODY_DOK", "KOD", "JV"},
        {"JV_PRZENIESIENIE", "", "JV"},
        {"JV_PLANKONT", "NAZWA_WYSWIETLANA", "JV"},
        {"JV_DEKRETY_TRESC", "NUMER", "JV"},
        {"JV_ZADANIE", "KOD", "JV"},
        {"JV_ALG_ROZL", "NAZWA", "JV"},
        {"JV_ALG_ROZL_POZ", "", "JV"},
        {"JV_ALG_WSKAZNIK", "", "JV"},
        {"XQ_PARAMETRY", "", "XQ"},
        {"XQ_KODY_DOK", "KOD", "XQ"},
        {"XQ_KONTA_JV", "", "XQ"},
        {"XQ_TAB_DEKRETY", "", "XQ"},
        {"RE_CIT2_PAR", "", "RE"},
        {"RE_VAT7_PAR", "", "RE"},
        {"RE_PARAMETRY", "", "RE"},
        {"RE_CECHY", "OPIS", "RE"},
        {"RE_TYPY_REJESTRU", "OPIS", "RE"},
        {"RE_GRUPY_REJESTRU", "OPIS", "RE"},
        {"RE_REJESTRY", "OPIS", "RE"},
        {"RE_REJ_OPISY", "", "RE"},
        {"RE_STAWKI_VAT", "SYMBOL", "RE"},
        {"RE_TAB_DEKRETY", "", "RE"},
        {"RE_TAB_DEKRETY_PZ", "", "RE"},
        {"RE_TRESC", "", "RE"},
        {"PR_PRZELEWY", "", "PR"},
        {"PR_PRZELEWY_ZREALIZOWANE", "", "PR"},
        {"PR_WYSTAWIONE", "", "PR"},
        {"ZE_ALGORYTMY_TYPY", "NAZWA", "ZE"},
        // An algorithm's symbol is unique within its set alone.
        {"ZE_ALGORYTM", "ID_TYP,SYMBOL", "ZE"},
        {"ZE_ALGORYTM_SKLAD", "", "ZE"},
        {"ZE_BILANS_PAR", "", "ZE"},
        {"ZE_SZABLONY", "", "ZE"},
        {"ZE_SZABLONY_WIERSZE", "", "ZE"},
        {"ZE_WYDRUKI", "", "ZE"},
        {"ZE_WYDRUKI_WIERSZE", "", "ZE"},
        {"JV_SCHEMAT_AGR", "NUMER", "JV"},
        {"JV_SCHEMAT_BUDZET", "", "JV"},
        {"FAK_DATY", "", "KL"},
        {"KL_BANK_SCHEMAT", "", "JV"},
    };
    return katalog;
}

// One table being copied: its statements and the source row it stands on.
struct YearTurn::Copy {
    QString sTabela;
    QStringList kolumny;
    // Place of the ID column in kolumny, and so also its place among the source fields and the
    // insert parameters.
    int iId = -1;
    fb::Sql *zrodlo = nullptr;
    fb::Sql *istniejeId = nullptr;
    fb::Sql *wstaw = nullptr;
    QString sGenerator; // empty: the target has no generator for the table
};

YearTurn::YearTurn(fb::Database &source, fb::Database &target, YearTurnView *view)
    : m_zrodlo(source), m_cel(target), m_widok(view ? view : &m_domyslny)
{
    // A database's default transaction is used when it has one, so the run shares the session's
    // work there. Otherwise the run makes its own and keeps it in m_wlasnaZ or m_wlasnaC; vZakoncz
    // and the destructor use those two to tell which transactions are theirs to end.
    m_tz = source.defaultTransaction();
    if (!m_tz) {
        m_wlasnaZ = std::make_unique<fb::Transaction>(&source);
        m_tz = m_wlasnaZ.get();
    }
    m_tc = target.defaultTransaction();
    if (!m_tc) {
        m_wlasnaC = std::make_unique<fb::Transaction>(&target);
        m_tc = m_wlasnaC.get();
    }
}

YearTurn::~YearTurn()
{
    // Every step commits what it wrote; what a stopped step left is undone, never committed
    // unseen (the run commits at its normal end, see vZakoncz).
    for (fb::Transaction *t : {m_wlasnaC.get(), m_wlasnaZ.get()}) {
        // A destructor must not let an exception out, and a failure on the target must not keep
        // the source's transaction from being rolled back.
        try {
            if (t && t->inTransaction())
                t->rollback();
        } catch (...) {
        }
    }
}

// A chosen item names its module in the two characters after its first bracket: an item ending in
// "(KL)" selects every table of module KL. An item without a bracket selects no table.
bool YearTurn::bWybrana(const CTabelaItem &tabela) const
{
    if (bWszystkie)
        return true;
    for (const QString &pozycja : slZaznaczone) {
        const int i = int(pozycja.indexOf(QLatin1Char('(')));
        if (i >= 0 && pozycja.mid(i + 1, 2) == tabela.sModul)
            return true;
    }
    return false;
}

// The invoices are chosen by the whole text of an item. It has no bracket, so bWybrana passes over
// it and it brings no table along.
bool YearTurn::bFaktury() const
{
    return bWszystkie || slZaznaczone.contains(QStringLiteral("FAKTURY_VAT"));
}

void YearTurn::vLinia(const QString &s)
{
    m_widok->logLine(s);
}

void YearTurn::vLog(const QString &s)
{
    // Line breaks and runs of spaces are folded into single spaces, so a message laid out for a
    // box takes one line in the log. Without dmMain nothing is logged.
    if (dmMain)
        dmMain->vZapisLog(kLog, QString(s).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
}

// Logs and shows the message but does not throw: the caller has to return or go on by itself.
void YearTurn::vStop(const QString &sTytul, const QString &sTekst)
{
    vLog(sTytul + QLatin1Char(' ') + sTekst);
    m_widok->showBox(sTytul, sTekst, Icon::Error);
}

void YearTurn::vZatwierdz()
{
    // A retaining commit keeps the transaction open with its context, so the prepared target
    // statements of iKopiujTabele and vPrzeniesFaktury can go on in the middle of their loops. The
    // source is read in another transaction and is not touched.
    m_tc->commitRetaining();
}

void YearTurn::vZakoncz()
{
    // The session's transactions stay open for the session; the run's own end here, and a
    // failed commit reaches the caller as an error of the run.
    if (m_wlasnaC && m_wlasnaC->inTransaction())
        m_wlasnaC->commit();
    else if (m_tc->inTransaction())
        m_tc->commitRetaining();
    // The source is only ended when the transaction is the run's own; the session's source
    // transaction is left as it was.
    if (m_wlasnaZ && m_wlasnaZ->inTransaction())
        m_wlasnaZ->commit();
}

// Runs in a fixed order: versions, start value, catalogue, tables, generators, invoices, final
// commit. The first two can stop the run with a result of their own. A table that fails reports
// itself and returns -1, and the run goes on with the next; an exception that gets this far is
// shown and gives Failed. An empty list stands for the whole catalogue.
YearTurn::Result YearTurn::vKonwertujBazy(const QList<CTabelaItem *> &tabele)
{
    if (!m_zrodlo.connected() || !m_cel.connected())
        return Result::NotConnected;
    // Owns the entries made from the catalogue, while lista holds plain pointers to them, so it
    // has to outlive the loop over the tables.
    std::vector<std::unique_ptr<CTabelaItem>> wlasne;
    QList<CTabelaItem *> lista = tabele;
    if (lista.isEmpty()) {
        for (const Entry &e : catalogue()) {
            wlasne.push_back(std::make_unique<CTabelaItem>(QString::fromLatin1(e.table), QString::fromLatin1(e.key),
                                                           QString::fromLatin1(e.module)));
            lista << wlasne.back().get();
        }
    }
    // Counted anew on each call, so a second run of the same object does not add to the totals of
    // the first.
    m_tabele = m_rekordy = m_faktury = m_pozycje = 0;
    try {
        m_widok->tableProgress(0, int(lista.size()));
        m_widok->clearLog();
        vLog(QStringLiteral("Start: ") + m_zrodlo.databaseName() + QStringLiteral(" -> ") + m_cel.databaseName());
        if (!bSprawdzWersje())
            return Result::VersionMismatch;
        // Must come before any table is copied: iKopiujTabele uses the value to tell rows of the
        // older year from rows added later, and the generators have to stand at it before they
        // give out identifiers.
        m_start = iUstalStart();
        if (m_start < 1)
            return Result::NoStartValue;
        // Read again at each run, even if bTabelaIstnieje has loaded it before, since the tables
        // or generators may have changed meanwhile.
        vWczytajKatalog();
        for (int i = 0; i < lista.size(); ++i) {
            const CTabelaItem &t = *lista[i];
            // Moved before the test of the choice, so tables left out count as passed and the bar
            // still reaches its end.
            m_widok->tableProgress(i + 1, int(lista.size()));
            if (!bWybrana(t))
                continue;
            vLinia(QStringLiteral(" "));
            vLinia(QStringLiteral("KONWERSJA TABELI [ ") + t.sTabela + QStringLiteral(" ]"));
            const int n = iKopiujTabele(t, i + 1, int(lista.size()));
            // Neither 0 (nothing to add) nor -1 (failure) enters the totals, so m_tabele counts
            // only tables that received rows.
            if (n > 0) {
                vLinia(QStringLiteral(" [ ") + t.sTabela + QStringLiteral(" ] - LICZBA KOPIOWANYCH REKORDÓW ")
                       + QString::number(n));
                vLinia(QStringLiteral("........."));
                ++m_tabele;
                m_rekordy += n;
            }
        }
        const QString sWynik = QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY ")
                               + QString::number(m_tabele) + QStringLiteral("\n\nLICZBA REKORDÓW ")
                               + QString::number(m_rekordy);
        vLog(sWynik);
        m_widok->showBox(QStringLiteral("Aktualizacja."), sWynik, Icon::Warning);
        // Comes after the tables, because it makes a generator for every row of JV_KODY_DOK,
        // including those just copied.
        const int g = iAktualizujGeneratory();
        if (g > 0) {
            const QString s = QStringLiteral("AKTUALIZACJA WYKONANA LICZBA GENERATORÓW W KTÓRYCH NASTĄPIŁY ZMIANY ")
                              + QString::number(g);
            vLog(s);
            m_widok->showBox(QStringLiteral("Aktualizacja."), s, Icon::Warning);
        }
        if (bFaktury())
            vPrzeniesFaktury();
        // Inside the try on purpose: if the last commit fails, the result is Failed and not Done.
        vZakoncz();
        return Result::Done;
    } catch (const std::exception &e) {
        vStop(QStringLiteral("Aktualizacja."),
              QStringLiteral(" frmAktualizacjaBaza->vKonwertujBazy(...) \n\n") + ui::failureText(e));
    }
    return Result::Failed;
}

// True only when both versions could be read and are equal. The texts are compared as stored and
// trimmed only for the message.
bool YearTurn::bSprawdzWersje()
{
    const std::optional<QString> zrodlo = sWersja(m_zrodlo, *m_tz);
    const std::optional<QString> cel = sWersja(m_cel, *m_tc);
    // Both values are tested first, since two empty optionals would compare equal and two
    // unreadable databases would pass as matching.
    if (zrodlo && cel && *zrodlo == *cel)
        return true;
    QString s = QStringLiteral("NIEZGODNE WERSJE BAZ DANYCH : \n\n");
    if (zrodlo && cel)
        s += QStringLiteral(" Wersja źródła [") + zrodlo->trimmed() + QStringLiteral("]\n Wersja celu [")
             + cel->trimmed() + QLatin1Char(']');
    else
        s += QStringLiteral(" Nie można określić wersji jednej z baz danych.");
    s += QStringLiteral("\n\n Należy zaktualizować bazy do tej samej wersji!!");
    vStop(QStringLiteral("Niezgodne wersje baz danych."), s);
    return false;
}

// Generators named GEN... except the ones in kPominiete. The KD_... generators and KOD_KONTR_KOD
// do not begin with GEN, so the start value does not touch them; iAktualizujGeneratory looks after
// those.
QStringList YearTurn::slGeneratoryObjete(fb::Database &baza, fb::Transaction &tr)
{
    QStringList out;
    for (const QString &g : fb::Catalogue(baza, tr).generators())
        if (g.startsWith(QStringLiteral("GEN")) && !kPominiete.contains(g))
            out << g;
    return out;
}

// The highest value among the generators the start value governs, or 0 when there are none.
qint64 YearTurn::iNajwyzszyGenerator(fb::Database &baza, fb::Transaction &tr)
{
    // Empty until the first value is seen, which then seeds the maximum; starting from 0 would
    // hide a set of generators that are all negative.
    std::optional<qint64> m;
    if (bJestProcedura(baza, tr, QStringLiteral("KL_GENERATOR"))) {
        fb::Sql sql(&baza, &tr);
        sql.setSql(QStringLiteral("SELECT WARTOSC FROM KL_GENERATOR(0)"));
        sql.execQuery();
        for (; !sql.eof(); sql.next())
            if (!sql.field(0).isNull())
                m = std::max(m.value_or(sql.field(0).asInt64()), sql.field(0).asInt64());
    } else {
        // A database from before the procedure: the same generators, read here.
        for (const QString &g : slGeneratoryObjete(baza, tr)) {
            const qint64 v = iWartoscGeneratora(baza, tr, g);
            m = std::max(m.value_or(v), v);
        }
    }
    return m.value_or(0);
}

// Brings all the generators of slGeneratoryObjete to one value, through the database's own
// procedure when it has one, otherwise by stepping them one at a time.
void YearTurn::vUstawGeneratory(fb::Database &baza, fb::Transaction &tr, qint64 iWartosc)
{
    if (bJestProcedura(baza, tr, QStringLiteral("KL_GENERATOR"))) {
        // The procedure sets each generator as it returns its row: read every row.
        fb::Sql sql(&baza, &tr);
        sql.setSql(QStringLiteral("SELECT GEN_NAME, WARTOSC FROM KL_GENERATOR(?)"));
        sql.params()[0].setValue(iWartosc);
        sql.execQuery();
        while (!sql.eof())
            sql.next();
        return;
    }
    for (const QString &g : slGeneratoryObjete(baza, tr))
        vUstawGenerator(baza, tr, g, iWartosc);
}

// Finds the identifier from which the target numbers its own rows, or returns -1 after showing why
// not. A value already stored in KL_PARAMETRY is used as it is; only a missing one is worked out
// from the source, stored and given to the generators. Later runs therefore work with the same
// limit as the first.
qint64 YearTurn::iUstalStart()
{
    const QString sBrak = QStringLiteral("BRAK ZDEFINIOWANEGO POLA GENERATOR_START TABELI KL_PARAMETRY!!");
    const QString sTytul = QStringLiteral("Niezgodne wersje baz danych.");
    // A target from before the column would lose its start value; stop before writing.
    if (!fb::Catalogue(m_cel, *m_tc).columnExists(QStringLiteral("KL_PARAMETRY"), QStringLiteral("GENERATOR_START"))) {
        vStop(sTytul, sBrak);
        return -1;
    }
    std::optional<qint64> start;
    {
        fb::Sql sql(&m_cel, m_tc);
        sql.setSql(QStringLiteral("SELECT GENERATOR_START FROM KL_PARAMETRY WHERE ID = 0"));
        sql.execQuery();
        if (!sql.eof() && !sql.field(0).isNull())
            start = sql.field(0).asInt64();
    }
    if (!start) {
        const qint64 m = iNajwyzszyGenerator(m_zrodlo, *m_tz);
        // Rounds down to a thousand and adds two thousand, so the start lies more than 1000 above
        // the source's highest value: 12345 gives (12 + 2) * 1000 = 14000, and 12999 gives 14000
        // as well. A source without generators gives 2000.
        const qint64 s = (m / 1000 + 2) * 1000;
        if (s < 1) {
            vStop(sTytul, sBrak);
            return -1;
        }
        fb::Sql sql(&m_cel, m_tc);
        sql.setSql(QStringLiteral("UPDATE KL_PARAMETRY SET GENERATOR_START = ?"));
        sql.params()[0].setValue(s);
        sql.execQuery();
        // The generators are moved before the commit, so a start value that has been committed
        // means they were already brought to it.
        vUstawGeneratory(m_cel, *m_tc, s);
        vZatwierdz();
        const QString sTekst = QStringLiteral("Uaktualniono pozycję startową generatora do wartości ")
                               + QString::number(s) + QLatin1Char('!');
        vLog(sTekst);
        m_widok->showBox(QStringLiteral("Generator start."), sTekst, Icon::Error);
        start = s;
    }
    // Catches a stored value of 0 or less; a calculated one was tested above.
    if (*start < 1) {
        vStop(sTytul, sBrak);
        return -1;
    }
    return *start;
}

// Kept as sets because each table is looked up by name. Generators created later in the run are
// not added here; iAktualizujGeneratory keeps a list of its own.
void YearTurn::vWczytajKatalog()
{
    const QStringList z = fb::Catalogue(m_zrodlo, *m_tz).tables();
    const QStringList c = fb::Catalogue(m_cel, *m_tc).tables();
    const QStringList g = fb::Catalogue(m_cel, *m_tc).generators();
    m_tabeleZrodla = QSet<QString>(z.begin(), z.end());
    m_tabeleCelu = QSet<QString>(c.begin(), c.end());
    m_generatoryCelu = QSet<QString>(g.begin(), g.end());
    m_katalog = true;
}

// Needs the table in both databases. The text in sBrak is written only when the result is false,
// and the pointer must not be null.
bool YearTurn::bTabelaIstnieje(const QString &sTabela, QString *sBrak)
{
    // Allows a call made before vKonwertujBazy has loaded the catalogue.
    if (!m_katalog)
        vWczytajKatalog();
    const bool z = m_tabeleZrodla.contains(sTabela);
    const bool c = m_tabeleCelu.contains(sTabela);
    if (z && c)
        return true;
    *sBrak = QStringLiteral("Tabela ") + sTabela
             + (!z && !c ? QStringLiteral(" nie istnieje w żadnej z baz.")
                : !z     ? QStringLiteral(" nie istnieje w bazie źródłowej.")
                         : QStringLiteral(" nie istnieje w bazie docelowej."));
    return false;
}

// The target's columns that the source has too, in the target's order; names as the
// database catalogue stores them.
QStringList YearTurn::slWspolneKolumny(const QString &sTabela)
{
    // A column found only in the source is dropped. One found only in the target is left out of
    // the INSERT, so the database gives it its default or null.
    QSet<QString> zrodlo;
    for (const fb::ColumnDescription &k : fb::Catalogue(m_zrodlo, *m_tz).columns(sTabela))
        zrodlo.insert(k.name);
    QStringList out;
    for (const fb::ColumnDescription &k : fb::Catalogue(m_cel, *m_tc).columns(sTabela))
        if (zrodlo.contains(k.name))
            out << k.name;
    return out;
}

// Copies one table row by row and returns the number of rows added: 0 when there was nothing to
// add, -1 when the table is absent from a database or the copying broke off. A row that cannot be
// inserted is reported by iDodajRekord and does not stop the rest. Exceptions do not leave this
// method, so the run can go on with the next table.
int YearTurn::iKopiujTabele(const CTabelaItem &tabela, int iPozycja, int iLiczba)
{
    const QString &sTabela = tabela.sTabela;
    // vKonwertujBazy has already returned when the start is below 1, so this concerns a call made
    // in another way.
    if (m_start <= 0) {
        m_widok->showBox(QStringLiteral("BŁĄD"),
                         QStringLiteral("Tabela ") + sTabela + QStringLiteral(" przekracza wartość startową ")
                             + QString::number(m_start) + QStringLiteral("\n\nSkontaktuj się z autorami systemu!!"),
                         Icon::Error);
        return 0;
    }
    int iWstawione = 0;
    // Rows inserted since the last commit, as against iWstawione, the total for the table.
    int iOczekujace = 0;
    try {
        QString sBrak;
        if (!bTabelaIstnieje(sTabela, &sBrak)) {
            vLinia(sBrak);
            return -1;
        }
        Copy kopia;
        kopia.sTabela = sTabela;
        kopia.kolumny = slWspolneKolumny(sTabela);
        // Looked up among the common columns, so the table needs an ID on both sides.
        kopia.iId = int(kopia.kolumny.indexOf(QStringLiteral("ID")));
        if (kopia.iId < 0)
            throw fb::Error(QStringLiteral("Tabela ") + sTabela + QStringLiteral(" nie ma kolumny ID."));

        bool bKlucze = false;
        {
            fb::Sql sql(&m_cel, m_tc);
            sql.setSql(QStringLiteral("SELECT MAX(ID) FROM ") + q(sTabela) + QStringLiteral(" WHERE ID < ?"));
            sql.params()[0].setValue(m_start);
            sql.execQuery();
            // MAX over no rows still returns one row, holding null. With a start of 14000, a row
            // with ID 25 makes this true, while a table whose rows all lie at 14000 or above still
            // counts as not yet filled from the older year.
            bKlucze = !sql.field(0).isNull();
        }
        // Rows of the older year are there already (a new database's own row 0 counts too):
        // only rows with a new key may follow, so a table without a key receives nothing.
        // The key's columns by their place among the copied ones (a key of several columns,
        // comma-separated in the catalogue, identifies a row by all of them together).
        QList<int> klucz;
        if (bKlucze) {
            if (tabela.sKlucz.isEmpty())
                return 0;
            // "ID_TYP,SYMBOL" gives two places. The parts are not trimmed, so a catalogue key must
            // have no space after the comma.
            for (const QString &sKolumna : tabela.sKlucz.split(QLatin1Char(','))) {
                const int i = int(kopia.kolumny.indexOf(sKolumna));
                if (i < 0)
                    throw fb::Error(QStringLiteral("Tabela ") + sTabela + QStringLiteral(" nie ma kolumny ")
                                    + sKolumna + QLatin1Char('.'));
                klucz << i;
            }
        }

        // Used for the progress display only; the copying loop runs until the source is at its
        // end.
        const int iWiersze = iLiczbaWierszy(m_zrodlo, *m_tz, QStringLiteral("SELECT COUNT(*) FROM ") + q(sTabela));
        m_widok->recordProgress(0, iWiersze);

        fb::Sql zrodlo(&m_zrodlo, m_tz);
        zrodlo.setSql(QStringLiteral("SELECT ") + sListaKolumn(kopia.kolumny) + QStringLiteral(" FROM ") + q(sTabela)
                      + QStringLiteral(" ORDER BY ID"));
        // Prepared once here and executed again for each source row with a new value.
        fb::Sql istniejeId(&m_cel, m_tc);
        istniejeId.setSql(sZapytanieIstnienia(sTabela, QStringLiteral("ID")));
        fb::Sql istniejeKlucz(&m_cel, m_tc);
        // The target's keys as text: a source key found among them exists for certain and
        // needs no query (a second run over a large table would otherwise scan it per row);
        // any other key is still asked of the target, which compares by its own rules.
        QSet<QString> klucze;
        // Stays false for a table that had no rows below the start value; then rows are not
        // compared by key and each source row goes to iDodajRekord.
        if (!klucz.isEmpty()) {
            QStringList kolumny, warunki, niepuste;
            for (int i : klucz) {
                kolumny << q(kopia.kolumny[i]);
                warunki << q(kopia.kolumny[i]) + QStringLiteral(" = ?");
                niepuste << q(kopia.kolumny[i]) + QStringLiteral(" IS NOT NULL");
            }
            istniejeKlucz.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ") + q(sTabela)
                                 + QStringLiteral(" WHERE ") + warunki.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
            fb::Sql sql(&m_cel, m_tc);
            sql.setSql(QStringLiteral("SELECT ") + kolumny.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q(sTabela)
                       + QStringLiteral(" WHERE ") + niepuste.join(QStringLiteral(" AND ")));
            for (sql.execQuery(); !sql.eof(); sql.next()) {
                QStringList wartosci;
                for (int i = 0; i < klucz.size(); ++i)
                    wartosci << sql.field(i).asString();
                // The separator keeps the parts apart: without it the keys "1", "23" and "12", "3"
                // would both read "123". The loop over the source must join its key in the same
                // way.
                klucze.insert(wartosci.join(QChar(0x1f)));
            }
        }
        fb::Sql wstaw(&m_cel, m_tc);
        wstaw.setSql(sInsert(sTabela, kopia.kolumny));
        // KL_BANKI looks for GEN_KL_BANKI_ID. Without such a generator in the target the name
        // stays empty and iDodajRekord has no new identifier to give.
        const QString sGenerator = QStringLiteral("GEN_") + sTabela + QStringLiteral("_ID");
        if (m_generatoryCelu.contains(sGenerator))
            kopia.sGenerator = sGenerator;
        kopia.zrodlo = &zrodlo;
        kopia.istniejeId = &istniejeId;
        kopia.wstaw = &wstaw;

        const QString sNaglowek = sTabela + QStringLiteral(" [") + QString::number(iPozycja) + QStringLiteral(" / ")
                                  + QString::number(iLiczba) + QStringLiteral("] ......... ") + QStringLiteral(" REKORD : [");
        const QString sKoniec = QStringLiteral("] / [") + QString::number(iWiersze) + QLatin1Char(']');
        int iRekord = 0;
        for (zrodlo.execQuery(); !zrodlo.eof(); zrodlo.next()) {
            ++iRekord;
            m_widok->statusText(sNaglowek + QString::number(iRekord) + sKoniec);
            bool bDodaj = true;
            QString sKlucz;
            if (!klucz.isEmpty()) {
                // Keys compare as text, bound as parameters; a key with a null part is no key.
                QStringList wartosci;
                for (int i = 0; i < klucz.size(); ++i) {
                    const fb::SqlField pole = zrodlo.field(klucz[i]);
                    if (pole.isNull())
                        bDodaj = false;
                    // The parameters are bound in the order of klucz, the same order in which the
                    // conditions of istniejeKlucz were joined.
                    wartosci << pole.asString();
                    istniejeKlucz.params()[i].setValue(wartosci.last());
                }
                sKlucz = wartosci.join(QChar(0x1f));
                // Three cases: a key already in the set is skipped without a query, a key not in
                // the set is added only if the target finds no match, and a key with a null part
                // takes the other branch and is skipped too.
                if (bDodaj && !klucze.contains(sKlucz)) {
                    istniejeKlucz.execQuery();
                    bDodaj = istniejeKlucz.eof();
                    istniejeKlucz.close();
                } else {
                    bDodaj = false;
                }
            }
            if (bDodaj) {
                const int n = iDodajRekord(kopia);
                // A later source row with the same key is then skipped from the set alone.
                if (n > 0 && !klucz.isEmpty())
                    klucze.insert(sKlucz);
                iWstawione += n;
                iOczekujace += n;
                // Commits in batches. With iPaczka at 500 and 1200 inserted rows there are commits
                // after 500 and 1000, and the last 200 are committed after the loop. A batch size
                // of 0 or less counts as 1 and commits every row.
                if (iOczekujace >= std::max(1, iPaczka)) {
                    vZatwierdz();
                    iOczekujace = 0;
                }
            }
            m_widok->recordProgress(iRekord, iWiersze);
        }
        vZatwierdz();
    } catch (const std::exception &e) {
        const QString s = ui::failureText(e);
        vLinia(s);
        vLog(sTabela + QStringLiteral(": ") + s);
        // The rows inserted before the failure stay, as with every other stop.
        try {
            // Only when rows are waiting. A failure of this commit is swallowed, as the first
            // error has been reported already and the result is -1 in either case.
            if (iOczekujace > 0)
                vZatwierdz();
        } catch (...) {
        }
        return -1;
    }
    return iWstawione;
}

// Inserts the source row that kopia.zrodlo stands on and returns 1, or reports it and returns 0.
// Catching the error here is what limits a bad row to itself.
int YearTurn::iDodajRekord(Copy &kopia)
{
    const QVariant idZrodla = kopia.zrodlo->field(kopia.iId).value();
    try {
        QVariant id = idZrodla;
        // A source row with ID 7 keeps 7 while the target has no such row. If 7 is taken, the row
        // goes in under the next value of the table's generator, which the start value has moved
        // above the source's numbers.
        if (bIstnieje(*kopia.istniejeId, idZrodla)) {
            // Taken in the target: the table's own generator there gives the next free one;
            // without one the insert fails for want of an identifier.
            id = kopia.sGenerator.isEmpty() ? QVariant() : QVariant(fb::generatorNext(m_cel, *m_tc, kopia.sGenerator));
        }
        fb::Params &p = kopia.wstaw->params();
        // Every column is passed on as read, apart from the ID, which may have been replaced
        // above.
        for (int i = 0; i < kopia.kolumny.size(); ++i)
            p[i].setValue(i == kopia.iId ? id : kopia.zrodlo->field(i).value());
        kopia.wstaw->execQuery();
        kopia.wstaw->close();
        return 1;
    } catch (const std::exception &e) {
        // Names the ID from the source, under which the row can be found there, even when a new
        // one had been drawn for the target.
        vLinia(kopia.sTabela + QStringLiteral(" ID: ") + idZrodla.toString() + QStringLiteral(" - ") + ui::failureText(e));
        return 0;
    }
}

// Looks after the generators that the start value does not govern: KOD_KONTR_KOD and one KD_
// generator for each document code. Returns how many were changed. An error is shown here and not
// passed on, so the changes made before it are still counted and the run goes on to the invoices.
int YearTurn::iAktualizujGeneratory()
{
    int iZmiany = 0;
    try {
        const QString sKod = QStringLiteral("KOD_KONTR_KOD");
        // Taken over from the source only while it stands at 0, so a target that has begun its own
        // numbering is not set back.
        if (iWartoscGeneratora(m_cel, *m_tc, sKod) == 0) {
            vUstawGenerator(m_cel, *m_tc, sKod, iWartoscGeneratora(m_zrodlo, *m_tz, sKod));
            vZatwierdz();
            ++iZmiany;
        }
        m_widok->statusText(QStringLiteral(" Sprawdzenie generatorów kodów dokumentów."));
        m_widok->tableProgress(0, 0);
        m_widok->recordProgress(0, 0);

        // The codes are gathered first and the query ends with its block, so no cursor is open on
        // JV_KODY_DOK while generators are created and committed below.
        QList<int> kody;
        {
            fb::Sql sql(&m_cel, m_tc);
            sql.setSql(QStringLiteral("SELECT ID FROM JV_KODY_DOK ORDER BY ID"));
            for (sql.execQuery(); !sql.eof(); sql.next())
                if (!sql.field(0).isNull())
                    kody << sql.field(0).asInteger();
        }
        const QStringList g = fb::Catalogue(m_cel, *m_tc).generators();
        QSet<QString> generatory(g.begin(), g.end());
        m_widok->recordProgress(0, int(kody.size()));
        for (int i = 0; i < kody.size(); ++i) {
            const QString sNazwa = QStringLiteral("KD_") + QString::number(kody[i]);
            // Code 12 belongs to the generator KD_12. One that exists is left alone here, whatever
            // its value.
            if (!generatory.contains(sNazwa)) {
                // The name becomes part of the statement text, as CREATE GENERATOR takes no
                // parameters, so its form is checked before it is used.
                if (!fb::isPlainIdentifier(sNazwa))
                    throw fb::Error(QStringLiteral("Niepoprawna nazwa generatora: ") + sNazwa);
                fb::executeImmediate(m_cel, *m_tc, QStringLiteral("CREATE GENERATOR ") + q(sNazwa));
                // Firebird carries out the creation at the commit; the generator can be read and
                // stepped only after it.
                vZatwierdz();
                vUstawGenerator(m_cel, *m_tc, sNazwa, 0);
                vZatwierdz();
                // Added by hand, because the pass over the documents below uses this same set and
                // has to know the new generators.
                generatory.insert(sNazwa);
                ++iZmiany;
            }
            m_widok->recordProgress(i + 1, int(kody.size()));
        }

        // Pairs of document code and number of documents with it in the target.
        QList<QPair<int, int>> uzyte;
        {
            fb::Sql sql(&m_cel, m_tc);
            sql.setSql(QStringLiteral("SELECT RODZAJ_ID, COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID IS NOT NULL "
                                      "GROUP BY RODZAJ_ID"));
            for (sql.execQuery(); !sql.eof(); sql.next())
                uzyte << qMakePair(sql.field(0).asInteger(), sql.field(1).asInteger());
        }
        for (const auto &[iKod, iIle] : uzyte) {
            const QString sNazwa = QStringLiteral("KD_") + QString::number(iKod);
            // A document may carry a code that has no row in JV_KODY_DOK and no generator; there
            // is nothing to raise then.
            if (!generatory.contains(sNazwa))
                continue;
            // Only ever raised: with 10 documents a generator at 3 goes to 10, while one at 12
            // stays, so numbers already given out are not given again.
            if (iWartoscGeneratora(m_cel, *m_tc, sNazwa) < iIle) {
                vUstawGenerator(m_cel, *m_tc, sNazwa, iIle);
                vZatwierdz();
                ++iZmiany;
            }
        }
    } catch (const std::exception &e) {
        vStop(QStringLiteral("Aktualizacja."),
              QStringLiteral(" frmAktualizacjaBaza->iAktualizujGeneratory(...) \n\n") + ui::failureText(e));
    }
    return iZmiany;
}

// Carries over the invoices whose ID_OKRESU_VAT lies above 12, each with its lines, and moves
// their periods into the target's numbering. Each invoice is its own unit of work: it is saved
// whole or undone and reported, and the next one follows.
void YearTurn::vPrzeniesFaktury()
{
    m_faktury = m_pozycje = 0;
    // A header table with the table of its lines. The try stands inside the loop, so an error in
    // the first pair does not keep the second from being carried over.
    const std::pair<const char *, const char *> pary[] = {{"DOK_FZ", "RE_FZ"}, {"DOK_FS", "RE_FS"}};
    for (const auto &[glowka, pozycje] : pary) {
        const QString sGlowka = QString::fromLatin1(glowka);
        const QString sPozycje = QString::fromLatin1(pozycje);
        try {
            QString sBrak;
            // The second table is not looked up when the first is absent, so sBrak speaks of the
            // first one found wanting.
            if (!bTabelaIstnieje(sGlowka, &sBrak) || !bTabelaIstnieje(sPozycje, &sBrak)) {
                vLinia(sBrak);
                continue;
            }
            const QStringList kolumny = slWspolneKolumny(sGlowka);
            const QStringList kolumnyPoz = slWspolneKolumny(sPozycje);
            const int iId = int(kolumny.indexOf(QStringLiteral("ID")));
            const int iOkres = int(kolumny.indexOf(QStringLiteral("ID_OKRESU")));
            const int iOkresVat = int(kolumny.indexOf(QStringLiteral("ID_OKRESU_VAT")));
            // Checked before anything is written: an index of -1 would leave the periods
            // unshifted, and without ID_FAKTURY the lines could not be found by their invoice.
            if (iId < 0 || iOkres < 0 || iOkresVat < 0 || !kolumnyPoz.contains(QStringLiteral("ID_FAKTURY")))
                throw fb::Error(QStringLiteral("Tabela ") + sGlowka + QStringLiteral(" nie ma kolumn faktury."));

            // The same condition as in the SELECT below, so the progress total fits the rows that
            // will be read.
            const int iIle = iLiczbaWierszy(m_zrodlo, *m_tz, QStringLiteral("SELECT COUNT(*) FROM ") + q(sGlowka)
                                                                 + QStringLiteral(" WHERE ID_OKRESU_VAT > 12"));
            m_widok->recordProgress(0, iIle);
            fb::Sql zrodlo(&m_zrodlo, m_tz);
            zrodlo.setSql(QStringLiteral("SELECT ") + sListaKolumn(kolumny) + QStringLiteral(" FROM ") + q(sGlowka)
                          + QStringLiteral(" WHERE ID_OKRESU_VAT > 12 ORDER BY ID"));
            fb::Sql istnieje(&m_cel, m_tc);
            istnieje.setSql(sZapytanieIstnienia(sGlowka, QStringLiteral("ID")));
            fb::Sql wstaw(&m_cel, m_tc);
            wstaw.setSql(sInsert(sGlowka, kolumny));
            fb::Sql zrodloPoz(&m_zrodlo, m_tz);
            zrodloPoz.setSql(QStringLiteral("SELECT ") + sListaKolumn(kolumnyPoz) + QStringLiteral(" FROM ")
                             + q(sPozycje) + QStringLiteral(" WHERE ID_FAKTURY = ? ORDER BY ID"));
            fb::Sql wstawPoz(&m_cel, m_tc);
            wstawPoz.setSql(sInsert(sPozycje, kolumnyPoz));

            int iRekord = 0;
            for (zrodlo.execQuery(); !zrodlo.eof(); zrodlo.next()) {
                m_widok->recordProgress(++iRekord, iIle);
                const QVariant id = zrodlo.field(iId).value();
                // An invoice already in the target is passed over with its lines, which makes a
                // repeated run harmless to it. It never gets a new identifier as in iDodajRekord,
                // since its lines refer to it through ID_FAKTURY.
                if (bIstnieje(istnieje, id))
                    continue;
                // An invoice arrives with all its lines or not at all, so a later run can
                // still bring one whose lines failed.
                fb::Savepoint punkt(*m_tc);
                try {
                    fb::Params &p = wstaw.params();
                    for (int i = 0; i < kolumny.size(); ++i) {
                        QVariant v = zrodlo.field(i).value();
                        // ID_OKRESU drops by 13 and ID_OKRESU_VAT by 12: an invoice with 12 and 14
                        // arrives with -1 and 2. As only values above 12 are read, the new
                        // ID_OKRESU_VAT is at least 1. A null period stays null.
                        if ((i == iOkres || i == iOkresVat) && !v.isNull())
                            v = v.toLongLong() - (i == iOkres ? 13 : 12);
                        p[i].setValue(v);
                    }
                    wstaw.execQuery();
                    wstaw.close();
                } catch (const std::exception &e) {
                    // Goes back to the savepoint only, so just this invoice is undone.
                    punkt.rollback();
                    m_widok->showBox(ui::applicationCaption(), QStringLiteral("Przenoszenie FAKTURY : ") + ui::failureText(e), Icon::None);
                    continue;
                }
                // Counted apart and added to m_pozycje only once the invoice is saved, so lines
                // that were undone do not appear in the total.
                int iPoz = 0;
                try {
                    zrodloPoz.params()[0].setValue(id);
                    for (zrodloPoz.execQuery(); !zrodloPoz.eof(); zrodloPoz.next()) {
                        fb::Params &p = wstawPoz.params();
                        for (int i = 0; i < kolumnyPoz.size(); ++i)
                            p[i].setValue(zrodloPoz.field(i).value());
                        wstawPoz.execQuery();
                        wstawPoz.close();
                        ++iPoz;
                    }
                    zrodloPoz.close();
                } catch (const std::exception &e) {
                    // Closed on this path as well, or the statement could not be executed for the
                    // next invoice; the header is undone together with the lines.
                    zrodloPoz.close();
                    punkt.rollback();
                    m_widok->showBox(ui::applicationCaption(), QStringLiteral("Przenoszenie POZ : ") + ui::failureText(e), Icon::None);
                    continue;
                }
                punkt.release();
                // Committed invoice by invoice, so a later failure does not take away those
                // already carried over.
                vZatwierdz();
                ++m_faktury;
                m_pozycje += iPoz;
            }
        } catch (const std::exception &e) {
            vStop(QStringLiteral("Aktualizacja."),
                  QStringLiteral(" frmAktualizacjaBaza->vPrzeniesFaktury(...) \n\n") + ui::failureText(e));
        }
    }
    // With nothing carried over there is no message.
    if (m_faktury > 0) {
        const QString s = QStringLiteral("PRZENIOSIONO ") + QString::number(m_faktury) + QStringLiteral(" FAKTUR oraz ")
                          + QString::number(m_pozycje) + QStringLiteral(" POZYCJI!");
        vLog(s);
        m_widok->showBox(QStringLiteral("Sukces."), s, Icon::None);
    }
}

// --- the question at log-in -------------------------------------------------------------

void TdmMain::vOpisBazySasiedniej(bool bPoprzednia, QString *sNazwa, QString *sRok)
{
    // The stored path comes first; the name of the neighbouring database object is used only when
    // that path is empty.
    QString sSciezka = bPoprzednia ? PobierzSciezkePop() : PobierzSciezkeNast();
    if (fb::Database *db = bPoprzednia ? dbPop : dbNast; sSciezka.isEmpty() && db)
        sSciezka = db->databaseName();
    // Kept before the host is cut off, since the query looks for both forms. With the host "srv",
    // "srv:/dane/x.fdb" is also looked for as "/dane/x.fdb"; the extra 1 removes the colon.
    const QString sPelna = sSciezka;
    if (!sHost.isEmpty() && sSciezka.startsWith(sHost + QLatin1Char(':')))
        sSciezka.remove(0, sHost.size() + 1);
    QString nazwa, rok;
    try {
        // The row registered under the path, written with its host or without it.
        fb::Sql sql(dbRodzic, tsnRodzic);
        sql.setSql(QStringLiteral("SELECT NAZWA, ROK FROM AD_BAZY WHERE SCIEZKA = ? OR SCIEZKA = ? ORDER BY ID"));
        sql.params()[0].setValue(sSciezka);
        sql.params()[1].setValue(sPelna);
        sql.execQuery();
        // If several rows match, the one with the lowest ID is used.
        if (!sql.eof()) {
            nazwa = sql.field(0).asString().trimmed();
            rok = sql.field(1).isNull() ? QString() : sql.field(1).asString();
        }
        sql.close();
    } catch (const std::exception &) {
        // An older administration database without ROK: the fallbacks below.
    }
    // With no registered name the file name from the path stands in.
    if (nazwa.isEmpty())
        nazwa = QFileInfo(sSciezka).fileName();
    // Worked out from the current year: in 2024 the previous database gets 2023 and the next one
    // 2025. When the current year is not known the text stays empty.
    if (rok.isEmpty() && PobierzRokBazy() > 0)
        rok = QString::number(PobierzRokBazy() + (bPoprzednia ? -1 : 1));
    // Either pointer may be null when the caller does not need that value.
    if (sNazwa)
        *sNazwa = nazwa;
    if (sRok)
        *sRok = rok;
}

// Asks whether to run the year-turn conversion and opens its window on a yes. True also when there
// was nothing to ask or the user declined; false means that the conversion ended in a result other
// than Done, or that an error was shown here.
bool TdmMain::vAktualizacjaBazaModalne(QObject *wlasciciel, bool bWymus)
{
    try {
        // The question can be switched off by a setting; bWymus asks it all the same.
        if (!PobierzSprawdzBaze() && !bWymus)
            return true;
        QString sPytanie = QStringLiteral("Czy chcesz dokonać aktualizacji na przełomie roku ??");
        const bool bPop = dbPop && dbPop->connected();
        // The previous year's database takes precedence: with both connected the question speaks
        // of copying from the previous one into the current one. With neither connected the
        // general wording above remains.
        const bool bNast = !bPop && dbNast && dbNast->connected();
        if (bPop || bNast) {
            QString sNazwa, sRok;
            vOpisBazySasiedniej(bPop, &sNazwa, &sRok);
            const QString sBiezaca = PobierzNazweBazy();
            const QString sRokBiezacy = QString::number(PobierzRokBazy());
            if (bPop)
                sPytanie = QStringLiteral("Czy chcesz dokonać aktualizacji bazy [") + sNazwa + QStringLiteral("] do bazy [")
                           + sBiezaca + QStringLiteral("] na przełomie lat ") + sRok + QLatin1Char('/') + sRokBiezacy
                           + QStringLiteral("??");
            else
                sPytanie = QStringLiteral("Czy chcesz dokonać aktualizacji bazy [") + sBiezaca
                           + QStringLiteral("] do bazy [") + sNazwa + QStringLiteral("] na przełomie lat ") + sRokBiezacy
                           + QLatin1Char('/') + sRok + QStringLiteral("??");
        }
        // Gives null for a null owner and for one that is not a widget; the active window is the
        // parent then.
        QWidget *rodzic = qobject_cast<QWidget *>(wlasciciel);
        if (!rodzic)
            rodzic = QApplication::activeWindow();
        if (ui::MessageBox::show(rodzic, QStringLiteral("Potwierdzenie aktualizacji."), sPytanie, Icon::Question,
                                 ui::MessageBox::Buttons::YesNo)
            != ui::MessageBox::Button::Yes)
            return true;
        // Becomes null by itself if the window is destroyed while exec runs, for example along
        // with its parent, so the lines after it do not touch a deleted object.
        QPointer<TfrmAktualizacjaBaza> okno = new TfrmAktualizacjaBaza(rodzic);
        okno->exec();
        // A window that is gone, or was closed without starting a run, counts as success; only a
        // finished run with another result than Done gives false.
        const bool bDobrze = !okno || !okno->wynik() || *okno->wynik() == YearTurn::Result::Done;
        delete okno.data();
        return bDobrze;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral(" dmMain->vAktualizacjaBazaModalne(...) \n\n") + ui::failureText(e));
    }
    return false;
}
