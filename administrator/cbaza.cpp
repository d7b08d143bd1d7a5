/*
 * Runs SQL scripts and single statements on one database through a transaction it is given,
 * logging and counting failed statements instead of stopping at them. Sectioned creation scripts
 * go through iWykonajSkrypt, which gathers successful statements in m_partia; plain scripts split
 * at semicolons go through vWczytajSkrypt, which counts uncommitted data statements and commits
 * definitions singly. vZatwierdz finishes both kinds of pending work, and the destructor rolls
 * back what is still pending. Log text collects in memory until vZapiszLog writes it, and the
 * first error is kept separately.
 */
#include "cbaza.h"
#include "tdmsql.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <sys/files.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QFile>
#include <stdexcept>

namespace {

// Data statements pile up in the transaction and are committed in batches: one commit per
// statement would cost a disk flush each. A failing statement is undone by the engine on
// its own (every statement is atomic), so the batch stays sound.
constexpr int iPartiaZatwierdzen = 2000;

// Carries the part of the line read before the cut failed, so that the message can show where it
// happened.
struct BladCieciaLinii : std::runtime_error {
    explicit BladCieciaLinii(const QString &czesc)
        : std::runtime_error("line cannot be cut"), sCzesc(czesc) {}
    QString sCzesc;
};

QString sPierwszeSlowo(const QString &sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (sql[i].isSpace()) { ++i; continue; }
        if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            continue;
        }
        break;
    }
    int j = i;
    while (j < n && sql[j].isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

// Statements whose objects later statements may use must be committed before those run.
bool bDefinicja(const QString &sql)
{
    // Only these words count as data statements. Anything else, an empty word included, is treated
    // as a definition, so an unrecognised statement gets a commit of its own.
    static const QStringList dml = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                    QStringLiteral("MERGE"), QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                    QStringLiteral("EXECUTE")};
    return !dml.contains(sPierwszeSlowo(sql));
}

} // namespace

bool bDopiszDoLogu(const QString &sPlik, const QString &sTekst, QString *sBlad)
{
    QByteArray dane;
    QFile f(sPlik);
    // The existing log is read whole and written back with the new text at its end. If it cannot
    // be read, nothing is written, since the rewrite would lose its earlier entries.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            if (sBlad)
                *sBlad = QStringLiteral("Nie można odczytać pliku %1.").arg(sPlik);
            return false;
        }
        dane = f.readAll();
        f.close();
    }
    QString tekst = sTekst;
    // CRLF is reduced to LF first; otherwise the second replacement would turn "\r\n" into
    // "\r\r\n".
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    dane += sys::toCp1250(tekst);
    return sys::writeFileAtomically(sPlik, dane, sBlad, sys::kOwnerOnly);
}

CBaza::CBaza(TdmSql *modul, fb::Database *baza, fb::Transaction *transakcja, const QString &plikLogu)
    : pModul(modul), pBaza(baza), pTransakcja(transakcja), sPlikLogu(plikLogu)
{
}

CBaza::~CBaza()
{
    // Every run commits at its normal end and reports a failed commit; what is still
    // pending here was cut short by an error and is undone, never committed unseen.
    if (pTransakcja && (!m_partia.empty() || m_iNiezatwierdzone > 0))
        vWycofaj();
    vZapiszLog();
    // The module, database and transaction belong to others: they are let go here, not deleted.
    pModul = nullptr;
    pBaza = nullptr;
    pTransakcja = nullptr;
}

QString CBaza::sSciezkaZasobu(const QString &sZasob)
{
    // A name with a slash is taken as a complete path; a bare name is looked up among the
    // program's script resources.
    if (sZasob.contains(QLatin1Char('/')))
        return sZasob;
    return QStringLiteral(":/skrypty/") + sZasob;
}

bool CBaza::bWczytajLinie(const QString &sZasob, QStringList *linie)
{
    QFile f(sSciezkaZasobu(sZasob));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString tekst = QString::fromUtf8(f.readAll());
    // A leading byte order mark would become part of the first line and spoil comparisons with its
    // beginning.
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    *linie = tekst.split(QLatin1Char('\n'));
    // A closing line break yields an empty last element: "a\nb\n" gives two lines, not three. An
    // empty file gives an empty list and still counts as read.
    if (!linie->isEmpty() && linie->last().isEmpty())
        linie->removeLast();
    return true;
}

char CBaza::cRodzajSekcji(const QString &sLinia)
{
    if (!sLinia.startsWith(QLatin1String("/****")))
        return 'n';
    const int koniec = sLinia.indexOf(QLatin1String("****/"));
    if (koniec < 0 || koniec + 5 != sLinia.size())
        return 'n';
    for (const char *s : {"Stored Procedures", "Triggers", "Triggers for tables"})
        if (sLinia.contains(QLatin1String(s)))
            return 'p';
    for (const char *s : {"Domains", "Generators", "Tables", "Unique Constraints", "Primary Keys",
                          "Foreign Keys", "Indices", "Exceptions"})
        if (sLinia.contains(QLatin1String(s)))
            return 'l';
    return 'n';
}

void CBaza::vLoguj(const QString &sTekst)
{
    m_sLog += sTekst;
}

void CBaza::vZapiszLog()
{
    if (m_sLog.isEmpty() || sPlikLogu.isEmpty())
        return;
    QString blad;
    // The buffer is cleared only once it is on disk. After a failed write the text stays and goes
    // out with the next call.
    if (bDopiszDoLogu(sPlikLogu, m_sLog, &blad))
        m_sLog.clear();
    else if (pModul)
        pModul->vDodajStatus(blad);
}

void CBaza::vZapamietajBlad(const QString &sBlad, const QString &sInstrukcja)
{
    // Only the first error is kept; later ones go to the log and the error count.
    if (!m_sPierwszyBlad.isEmpty())
        return;
    m_sPierwszyBlad = sBlad.trimmed();
    // Only the first line of the statement is added, cut to 200 characters, so that the message
    // stays short.
    const QString poczatek = sInstrukcja.trimmed().section(QLatin1Char('\n'), 0, 0);
    if (!poczatek.isEmpty())
        m_sPierwszyBlad += QStringLiteral("\n(") + poczatek.left(200) + QLatin1Char(')');
}

void CBaza::vBladOgolny(const QString &sTekst)
{
    vZapamietajBlad(sTekst, QString());
    ++m_iBledy;
    vLoguj(sTekst + QLatin1Char('\n'));
    vZapiszLog();
}

void CBaza::vZatwierdz()
{
    // A pending batch goes through its own commit, which can replay it. The counter is reset only
    // when no exception was thrown, so after a failed commit the destructor still sees work to
    // undo.
    if (!m_partia.empty())
        vZatwierdzPartie();
    else if (pTransakcja && pTransakcja->inTransaction())
        pTransakcja->commitRetaining();
    m_iNiezatwierdzone = 0;
}

void CBaza::vWycofaj()
{
    // Tries the rollback that keeps the transaction active, then a plain one. After the plain one
    // the transaction is closed, so callers that go on check inTransaction() and start it again.
    try {
        if (pTransakcja->inTransaction())
            pTransakcja->rollbackRetaining();
        return;
    } catch (...) {
    }
    try {
        if (pTransakcja->inTransaction())
            pTransakcja->rollback();
    } catch (...) {
    }
}

bool CBaza::bBrakMiejsca(QString *sBlad)
{
    // Without the callback there is no space check. A non-empty text from it is the reason for
    // refusal, and *sBlad is written only then.
    if (!sprawdzMiejsce)
        return false;
    const QString t = sprawdzMiejsce();
    if (t.isEmpty())
        return false;
    *sBlad = t;
    return true;
}

bool CBaza::bWykonajJedno(const QString &sTekst, QString *sBlad)
{
    // Checked before each statement, replayed ones included. True means only that the statement
    // ran; committing is left to the caller.
    if (bBrakMiejsca(sBlad))
        return false;
    try {
        fb::Sql sql(pBaza, pTransakcja);
        sql.setSql(sTekst);
        sql.execQuery();
        sql.close();
        return true;
    } catch (const std::exception &e) {
        // The engine has undone the statement; the transaction goes on.
        *sBlad = ui::failureText(e);
        return false;
    }
}

void CBaza::vLogujBladDdl(const Polecenie &p, const QString &sBlad)
{
    // sLinia in the entry is the script line that ended the statement, which helps to find the
    // place in the script.
    vZapamietajBlad(sBlad, p.instrukcja.join(QLatin1Char('\n')));
    ++m_iBledy;
    QString wpis = p.bTrybProcedur ? QStringLiteral("\n---\n") : QStringLiteral("---\n");
    wpis += sBlad + QStringLiteral("\n---\n") + p.sLinia + QStringLiteral("\n---\n")
            + p.instrukcja.join(QLatin1Char('\n')) + QStringLiteral("\n\n\n");
    for (const QString &l : p.instrukcja)
        wpis += l + QLatin1Char('\n');
    vLoguj(wpis);
}

// Definitions run together in one transaction, committed every few hundred: the engine lets
// later definitions use earlier uncommitted ones, and a commit costs a disk flush. Only when
// a commit refuses the batch is it replayed one statement and one commit at a time, so the
// statement at fault is the one logged and the others stand.
void CBaza::vZatwierdzPartie()
{
    if (m_partia.empty())
        return;
    try {
        pTransakcja->commitRetaining();
        m_partia.clear();
        return;
    } catch (const std::exception &) {
    }
    // Takes the database back to the last commit, so that the replay does not meet objects from
    // the refused batch.
    vWycofaj();
    if (!pTransakcja->inTransaction())
        pTransakcja->start();
    // The member is emptied before the replay, so that a later commit or the destructor does not
    // take these statements for pending ones.
    const std::vector<Polecenie> partia = std::move(m_partia);
    m_partia.clear();
    for (const Polecenie &p : partia) {
        // The batch has been rolled back by now, so statements not yet replayed at an interruption
        // are absent from the database.
        if (bPrzerwana())
            break;
        QString blad;
        if (!bWykonajJedno(p.instrukcja.join(QLatin1Char('\n')), &blad)) {
            vLogujBladDdl(p, blad);
            continue;
        }
        try {
            pTransakcja->commitRetaining();
        } catch (const std::exception &e) {
            vLogujBladDdl(p, fb::errorText(e));
            // Each replayed statement has its own commit, so this undoes only the one that was
            // refused.
            vWycofaj();
            if (!pTransakcja->inTransaction())
                pTransakcja->start();
        }
    }
}

void CBaza::vWykonajDdl(const QStringList &instrukcja, const QString &sLinia, bool bTrybProcedur)
{
    constexpr std::size_t iPartiaDefinicji = 500;
    const Polecenie p{instrukcja, sLinia, bTrybProcedur};
    const QString tekst = instrukcja.join(QLatin1Char('\n'));
    ++m_iWykonane;
    QString blad;
    if (!bWykonajJedno(tekst, &blad)) {
        // With nothing pending, an earlier commit cannot be what the statement lacks, so the
        // failure is final.
        if (m_partia.empty()) {
            vLogujBladDdl(p, blad);
            return;
        }
        // It may need what the batch defined to be committed first (data of a new table).
        vZatwierdzPartie();
        if (!bWykonajJedno(tekst, &blad)) {
            vLogujBladDdl(p, blad);
            return;
        }
    }
    // Remembered even though it has run: should the commit refuse the batch, this copy is what
    // gets replayed.
    m_partia.push_back(p);
    if (m_partia.size() >= iPartiaDefinicji)
        vZatwierdzPartie();
}

// Returns false only when the script cannot be read or the closing commit throws. Failed
// statements show in the error count and the log while the result stays true.
bool CBaza::iWykonajSkrypt(const QString &sZasob)
{
    QStringList linie;
    if (!bWczytajLinie(sZasob, &linie)) {
        vBladOgolny(QStringLiteral("Nie można odczytać skryptu ") + sZasob);
        return false;
    }
    bool bStart = false;
    bool bProcedury = false;
    QStringList instrukcja;
    for (const QString &linia : linie) {
        if (bPrzerwana())
            break;
        if (linia.isEmpty())
            continue;
        // Everything up to this line, the script's opening part, is skipped. A script without the
        // line runs no statement.
        if (!bStart) {
            if (linia.compare(QLatin1String("DEFAULT CHARACTER SET WIN1250;"), Qt::CaseInsensitive) == 0)
                bStart = true;
            continue;
        }
        // A header switches the terminator and drops an unfinished statement, so that it does not
        // run into the next section. Other lines leave the mode as it is.
        const char rodzaj = cRodzajSekcji(linia);
        if (rodzaj == 'l' || rodzaj == 'p') {
            bProcedury = rodzaj == 'p';
            instrukcja.clear();
        }
        // SET TERM is a directive for script tools, not SQL the engine knows. The '^' terminator
        // is built into the code below instead.
        if (linia.startsWith(QLatin1String("SET TERM")))
            continue;
        if (!bProcedury) {
            instrukcja << linia;
            // The first semicolon has to be the line's last character, so a column line such as "A
            // CHAR(1) DEFAULT ';'," does not end the statement. Empty lines were skipped above, so
            // the -1 for no semicolon cannot match.
            if (linia.indexOf(QLatin1Char(';')) == linia.size() - 1) {
                vWykonajDdl(instrukcja, linia, false);
                instrukcja.clear();
            }
            continue;
        }
        bool bKoniec = false;
        // Turns "ALTER PROCEDURE X" into "CREATE OR ALTER PROCEDURE X", so it also works when the
        // stub is missing. The assignment discards lines gathered before it.
        if (linia.startsWith(QLatin1String("ALTER PROC"))) {
            // The bodies replace the stubs created earlier in the script.
            instrukcja = QStringList{QStringLiteral("CREATE OR ") + linia};
        } else if (linia.startsWith(QLatin1Char('^'))) {
            // The terminator at the start of a line ends the statement, and the rest of that line
            // is ignored.
            bKoniec = true;
        } else if (linia.indexOf(QLatin1Char('^')) == linia.size() - 1) {
            // A terminator at the end of a line is cut off and the text before it kept: "END^"
            // adds "END".
            if (linia.size() > 1)
                instrukcja << linia.left(linia.size() - 1);
            bKoniec = true;
        } else {
            instrukcja << linia;
        }
        if (bKoniec) {
            if (!instrukcja.isEmpty())
                vWykonajDdl(instrukcja, linia, true);
            instrukcja.clear();
        }
    }
    try {
        // Also reached after an interruption, so statements that had already run are committed.
        // Lines of an unterminated last statement are not run.
        vZatwierdz();
    } catch (const std::exception &e) {
        vBladOgolny(ui::failureText(e));
        return false;
    }
    vZapiszLog();
    return true;
}

QString CBaza::sPobierzLinie(const QString &sLinia, bool bZostawSrednik)
{
    QString wynik;
    bool bKomentarz = false;
    const int n = int(sLinia.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sLinia[i];
        if (c == QLatin1Char('\r'))
            break;
        if (c == QLatin1Char(';')) {
            if (bZostawSrednik) {
                if (!bKomentarz)
                    wynik += c;
            } else {
                bKoniecInstrukcji = true;
            }
            break;
        }
        if (c == QLatin1Char('/')) {
            if (i >= 2 && sLinia[i - 1] == QLatin1Char('*') && bKomentarz) {
                bKomentarz = false;
                continue;
            }
            // With no character after it, a slash cannot be told apart from the start of a
            // comment, so the line is refused. Within a line, as in "A/B", it is kept as division.
            if (i + 1 >= n)
                throw BladCieciaLinii(wynik);
            if (sLinia[i + 1] == QLatin1Char('*')) {
                bKomentarz = true;
                continue;
            }
        }
        if (bKomentarz)
            continue;
        if (c == QLatin1Char(' ') && wynik.isEmpty())
            continue;
        wynik += c;
    }
    return wynik;
}

void CBaza::vWykonaj(fb::Sql *sql)
{
    const QString tekst = sql->sqlText();
    // Only blanks and line breaks make an empty statement; a tab is sent (and fails).
    bool bPusta = true;
    for (const QChar c : tekst)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            bPusta = false;
    if (bPusta)
        return;
    // Counts attempts: a statement refused for lack of space, or one that fails, is included here
    // and in the error count.
    ++m_iWykonane;
    if (QString brak; bBrakMiejsca(&brak)) {
        vBladOgolny(brak);
        return;
    }
    const bool bDdl = bDefinicja(tekst);
    try {
        // Data still pending is committed before a definition, so that undoing a failed definition
        // does not take that data with it.
        if (bDdl)
            vZatwierdz();
        sql->execQuery();
        sql->close();
        // A definition is committed at once, so that later statements can use it; data waits until
        // the batch limit is reached.
        if (bDdl || ++m_iNiezatwierdzone >= iPartiaZatwierdzen)
            vZatwierdz();
    } catch (const std::exception &e) {
        vZapamietajBlad(ui::failureText(e), tekst);
        ++m_iBledy;
        try {
            // Only definitions are rolled back. For a failed data statement a rollback would also
            // discard the good statements waiting in the batch.
            if (bDdl && pTransakcja->inTransaction())
                pTransakcja->rollbackRetaining();
        } catch (...) {
        }
        vLoguj(tekst + QLatin1Char('\n'));
    }
}

// Runs a plain script through the caller's fb::Sql, which is bound to this object's database and
// transaction. Statements may span lines; each line is cut by sPobierzLinie and the pieces are
// joined until a semicolon or a "//" line.
void CBaza::vWczytajSkrypt(fb::Sql *sql, const QString &sZasob)
{
    auto pokaz = [&](const QString &tekst) {
        vZapamietajBlad(tekst, QString());
        ++m_iBledy;
        vLoguj(tekst + QLatin1Char('\n'));
        if (pModul && pModul->bPokazujKomunikaty)
            ui::showMessage(tekst);
    };
    QStringList linie;
    if (!bWczytajLinie(sZasob, &linie)) {
        pokaz(QStringLiteral("ERROR LOADING RESOURCE ") + sZasob);
        vZapiszLog();
        return;
    }
    sql->setDatabase(pBaza);
    sql->setTransaction(pTransakcja);
    QStringList instrukcja;
    bKoniecInstrukcji = false;
    auto wykonaj = [&] {
        sql->setSql(instrukcja);
        vWykonaj(sql);
        instrukcja.clear();
        bKoniecInstrukcji = false;
    };
    for (const QString &linia : linie) {
        if (bPrzerwana()) {
            instrukcja.clear();
            break;
        }
        if (linia.isEmpty())
            continue;
        // A "//" line ends the statement gathered so far. If nothing has been gathered, vWykonaj
        // sees blank text and does nothing.
        if (linia.startsWith(QLatin1String("//"))) {
            wykonaj();
            continue;
        }
        try {
            instrukcja << sPobierzLinie(linia, false);
        } catch (const BladCieciaLinii &e) {
            // A line that cannot be cut ends the script, since the statement's remaining text
            // would be unreliable. What ran before it is still committed.
            pokaz(QStringLiteral("ERROR READING RESOURCE LINE <") + e.sCzesc + QLatin1Char('>'));
            instrukcja.clear();
            try {
                vZatwierdz();
            } catch (const std::exception &blad) {
                vBladOgolny(ui::failureText(blad));
            }
            vZapiszLog();
            return;
        }
        if (bKoniecInstrukcji)
            wykonaj();
    }
    // Runs a last statement that has no semicolon. After an interruption the list is empty and
    // nothing is sent.
    wykonaj();
    try {
        vZatwierdz();
    } catch (const std::exception &e) {
        vBladOgolny(ui::failureText(e));
    }
    vZapiszLog();
}

// For statements whose failure does not matter: an error is neither logged nor counted. The commit
// covers everything pending in the shared transaction, not just this statement.
void CBaza::vWykonajPolecenie(const QString &sPolecenie)
{
    try {
        fb::Sql sql(pBaza, pTransakcja);
        sql.setSql(sPolecenie);
        sql.execQuery();
        sql.close();
        pTransakcja->commitRetaining();
    } catch (...) {
    }
}

void CBaza::vNadajUprawnienia(const QString &sUzytkownik, bool bRaport)
{
    // A quoted identifier is case-sensitive, while the engine stores unquoted names in capitals,
    // hence the conversion before quoting.
    const QString kto = fb::quoteIdentifier(sUzytkownik.toUpper());
    // Grants define nothing later grants use: one commit for the lot.
    auto nadaj = [&](const QStringList &obiekty, const QString &przed, const QString &komu) {
        int ile = 0;
        for (const QString &obiekt : obiekty) {
            if (bPrzerwana())
                break;
            const QString tekst = przed + fb::quoteIdentifier(obiekt) + QStringLiteral(" TO ") + kto;
            ++ile;
            ++m_iWykonane;
            // Each grant has its own handler, so one refused object does not keep the user from
            // the rest.
            try {
                fb::Sql sql(pBaza, pTransakcja);
                sql.setSql(tekst);
                sql.execQuery();
                sql.close();
            } catch (const std::exception &e) {
                vZapamietajBlad(ui::failureText(e), tekst);
                ++m_iBledy;
                vLoguj(QStringLiteral("---\n") + fb::errorText(e) + QStringLiteral("\n---\n") + tekst + QLatin1Char('\n'));
            }
        }
        m_sRaport += QStringLiteral("Nadano uprawnienia %1 %2.\n\n").arg(ile).arg(komu);
    };
    m_sRaport.clear();
    try {
        fb::Catalogue katalog(*pBaza, *pTransakcja);
        // Tables and views take the same form of GRANT, so they go through in one sorted list.
        QStringList relacje = katalog.tables() + katalog.views();
        relacje.sort();
        nadaj(relacje, QStringLiteral("GRANT ALL ON "), QStringLiteral("tabelom"));
        nadaj(katalog.procedures(), QStringLiteral("GRANT EXECUTE ON PROCEDURE "), QStringLiteral("procedurom"));
        // The engine checks USAGE for GEN_ID and for raising an exception.
        nadaj(katalog.generators(), QStringLiteral("GRANT USAGE ON GENERATOR "), QStringLiteral("generatorom"));
        nadaj(katalog.exceptions(), QStringLiteral("GRANT USAGE ON EXCEPTION "), QStringLiteral("wyjątkom"));
        // The year-turn conversion creates the document codes' numbering generators it lacks.
        ++m_iWykonane;
        try {
            // Handled apart from the outer block: if this right is refused, the object grants
            // above are still committed below.
            fb::Sql sql(pBaza, pTransakcja);
            sql.setSql(QStringLiteral("GRANT CREATE SEQUENCE TO USER ") + kto);
            sql.execQuery();
            sql.close();
        } catch (const std::exception &e) {
            vZapamietajBlad(ui::failureText(e), QStringLiteral("GRANT CREATE SEQUENCE"));
            ++m_iBledy;
            vLoguj(QStringLiteral("---\n") + fb::errorText(e) + QStringLiteral("\n---\nGRANT CREATE SEQUENCE\n"));
        }
        vZatwierdz();
    } catch (const std::exception &e) {
        vZapamietajBlad(ui::failureText(e), QString());
        ++m_iBledy;
        vLoguj(QStringLiteral("---\n") + fb::errorText(e) + QLatin1Char('\n'));
        // Reached when reading the catalogue or the commit fails. Grants not yet committed are
        // undone, and an error in the rollback itself is ignored so that the log still gets
        // written.
        try {
            if (pTransakcja->inTransaction())
                pTransakcja->rollbackRetaining();
        } catch (...) {
        }
    }
    vZapiszLog();
    // The window needs both the caller's request and a module that allows messages, so a run
    // without windows does not stop here.
    if (bRaport && pModul && pModul->bPokazujKomunikaty)
        ui::MessageBox::show(nullptr, QStringLiteral("Komunikat uprawnień"), m_sRaport, ui::MessageBox::Icon::Warning);
}
