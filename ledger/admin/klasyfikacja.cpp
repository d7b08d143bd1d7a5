// The chart of accounts against the budget classification: the classification segments of
// the analytic accounts' symbols turned into links to the dictionaries, entries that are
// missing added first.

#include "ledger/core/cjvadmin.h"

#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QProgressBar>

namespace {

// Describes one dictionary table: its name, the column that points to the level above (null for
// the two top-level tables) and the number of characters its code column is given.
struct Slownik {
    const char *tabela;
    const char *nadrzedny; // the parent column of the two lower levels
    int dlugoscKodu;
};

// Returns null for a name not in the list. Table names cannot be SQL parameters, so
// iKlasyfikacja() puts into its statements only the names found here.
const Slownik *slownik(const QString &sTabela)
{
    static const Slownik slowniki[] = {{"JV_DZIAL", nullptr, 20},
                                       {"JV_PARAGRAFY", nullptr, 20},
                                       {"JV_PARAGRAFY_KOSZT", "PARAGRAF_ID", 10},
                                       {"JV_PARAGRAFY_ANAL", "PARAGRAF_KOSZT_ID", 20}};
    for (const Slownik &s : slowniki)
        if (sTabela == QLatin1String(s.tabela))
            return &s;
    return nullptr;
}

// Creates the value on first use. Whether the optional is set, not whether its text is empty,
// later decides if an analytic entry is looked up.
void dolacz(std::optional<QString> &cel, const QString &s)
{
    cel = cel.value_or(QString()) + s;
}

// Takes off at most one dash at each end, the separators left over when a neighbouring segment was
// recognised and removed.
void obetnijMyslniki(QString &s)
{
    if (s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char('-')))
        s.chop(1);
}

} // namespace

// Splits a symbol by segment length. The results are appended to w, so it must come in empty. For
// 130-75814-4210-01-ABC the five-character part is dzial, the four-character one paragraf, 01 is
// koszt and ABC analityka. For 201-1-00012 the 1 stays in sNumer and 00012 becomes dzial. A symbol
// of three characters or fewer leaves w untouched.
void CJVAdmin::vRozbierzSymbolKonta(const QString &sSymbol, RozbiorSymbolu &w)
{
    if (sSymbol.size() <= 3)
        return;
    QString s = sSymbol;
    // Brings 20100012 to the form 201-00012, so that the part after the account number starts at
    // index 4 in both spellings.
    if (s.at(3) != QLatin1Char('-'))
        s.insert(3, QLatin1Char('-'));
    // Segments and every dash as an element of its own.
    QStringList elementy;
    QString biezacy;
    const QString reszta = s.mid(4);
    for (const QChar c : reszta) {
        if (c == QLatin1Char('-')) {
            // Two elements are added per dash, so segments keep even indexes and dashes odd ones
            // even when two dashes meet and the segment between them is empty.
            elementy << biezacy << QStringLiteral("-");
            biezacy.clear();
        } else {
            biezacy += c;
        }
    }
    elementy << biezacy;
    bool bNumerOtwarty = true, bPoKoszcie = false;
    for (int i = 0; i < elementy.size(); ++i) {
        const QString &e = elementy.at(i);
        const bool bMyslnik = (i % 2) == 1;
        const int L = int(e.size());
        bool bRegula = false;
        if (!bMyslnik && L > 0) {
            // The order of the tests matters: the first segment of three or four characters is
            // taken as paragraf, and a three-character one can be koszt only once both dzial and
            // paragraf are known.
            if (!w.dzial && L == 5) {
                w.dzial = e;
                bRegula = true;
            } else if (!w.paragraf && (L == 4 || L == 3)) {
                w.paragraf = e;
                bRegula = true;
            } else if (w.paragraf && !w.koszt && (L == 2 || L == 1)) {
                w.koszt = e;
                bPoKoszcie = bRegula = true;
            } else if (w.paragraf && w.dzial && !w.koszt && L == 3) {
                w.koszt = e;
                bPoKoszcie = bRegula = true;
            }
        }
        if (bRegula) {
            // The first recognised segment closes the account's own number. Later text goes to
            // analityka if koszt has been found.
            bNumerOtwarty = false;
            continue;
        }
        if (bPoKoszcie && w.koszt)
            dolacz(w.analityka, e);
        else if (bNumerOtwarty)
            w.sNumer += e;
    }
    obetnijMyslniki(w.sNumer);
    if (w.analityka)
        obetnijMyslniki(*w.analityka);
}

// Returns the ID of the entry with this code, under the given parent for the two lower tables, and
// adds it if there is none. An entry already there keeps its name. Throws on failure and does not
// commit.
int CJVAdmin::iKlasyfikacja(const QString &sTabela, const QString &sKod, const QString &sNazwa, const QString &sUzytkownik,
                            int iNadrzedny)
{
    const Slownik *s = slownik(sTabela);
    if (!s)
        throw std::runtime_error("unknown classification table");
    const QString t = QString::fromLatin1(s->tabela);
    // A code longer than the dictionary holds is stored cut, so it is looked up cut as well:
    // the next run then finds the entry instead of failing on it.
    const QString sKodJV = sKod.left(s->dlugoscKodu);
    QString sWarunek = QStringLiteral("KOD_JV = ?");
    QVariantList p{sKodJV};
    if (s->nadrzedny) {
        // The same code may stand under several parents: 01 under paragraph 4210 and 01 under 4300
        // are two entries. For the top-level tables iNadrzedny is ignored.
        sWarunek += QStringLiteral(" AND ") + QString::fromLatin1(s->nadrzedny) + QStringLiteral(" = ?");
        p << iNadrzedny;
    }
    auto z = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT MIN(ID) FROM ") + t + QStringLiteral(" WHERE ") + sWarunek, p);
    if (!z->eof() && !z->field(0).isNull() && z->field(0).asInteger() > 0)
        return z->field(0).asInteger();
    z.reset();
    const qint64 id = fb::generatorNext(*m_db, *m_tr, QStringLiteral("GEN_") + t + QStringLiteral("_ID"));
    QString sKolumny = QStringLiteral("ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA");
    QString sWartosci = QStringLiteral("?, ?, ?, ?, CURRENT_TIMESTAMP");
    QVariantList w{id, sKodJV, sNazwa.left(60), sUzytkownik.left(10)};
    if (s->nadrzedny) {
        sKolumny += QStringLiteral(", ") + QString::fromLatin1(s->nadrzedny);
        sWartosci += QStringLiteral(", ?");
        w << iNadrzedny;
    }
    fb::executeImmediate(*m_db, *m_tr, QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + sKolumny + QStringLiteral(") VALUES (")
                                           + sWartosci + QLatin1Char(')'),
                         w);
    return int(id);
}

// The form for single calls from outside a larger piece of work: an error is shown to the user and
// becomes 0. The new entry is not committed here.
int CJVAdmin::iDodajKlasyfikacje(const QString &sTabela, const QString &sKod, const QString &sNazwa, const QString &sUzytkownik,
                                 int iNadrzedny)
{
    try {
        return iKlasyfikacja(sTabela, sKod, sNazwa, sUzytkownik, iNadrzedny);
    } catch (const std::exception &e) {
        ui::showMessage(sTekstBledu(e));
        return 0;
    }
}

// Works through the direct sub-accounts of the given synthetic accounts and commits once after the
// last. Returns the number of accounts updated, or -1 with the text in sBladKlasyfikacji. A number
// no synthetic account has makes the subquery NULL, which matches no row, so it is passed over.
int CJVAdmin::iPowiazKlasyfikacje(const QStringList &numery, const QString &sUzytkownik, QProgressBar *postep)
{
    sBladKlasyfikacji.clear();
    int iIle = 0;
    try {
        fb::Savepoint punkt(*m_tr);
        for (const QString &sNumer : numery) {
            // A number held by two synthetic accounts makes the subquery fail: nothing is guessed.
            auto s = fb::executeQuery(m_db, m_tr, QStringLiteral(
                "SELECT ID, COALESCE(NAZWA_WYSWIETLANA, ''), COALESCE(NAZWA, '') FROM JV_PLANKONT "
                "WHERE ID_NAD = (SELECT ID FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND NUMER = ?) ORDER BY NAZWA_WYSWIETLANA"),
                {sNumer.trimmed()});
            QList<std::tuple<int, QString, QString>> konta;
            // The accounts are read into a list and the query closed before the loop updates the
            // same table.
            for (; !s->eof(); s->next())
                konta.append({s->field(0).asInteger(), s->field(1).asString(), s->field(2).asString()});
            s.reset();
            if (postep) {
                postep->setRange(0, qMax(int(konta.size()), 1));
                postep->setValue(0);
            }
            int i = 0;
            for (const auto &[id, sSymbol, sNazwa] : konta) {
                RozbiorSymbolu r;
                vRozbierzSymbolKonta(sSymbol, r);
                int dzial = 0, paragraf = 0, koszt = 0, anal = 0;
                if (r.dzial)
                    dzial = iKlasyfikacja(QStringLiteral("JV_DZIAL"), *r.dzial, sNazwa, sUzytkownik, -1);
                // Each level needs the ID of the one above, so the chain runs downward. A new
                // entry takes the name of the first account that needs it; later accounts find it
                // by code.
                if (r.paragraf) {
                    paragraf = iKlasyfikacja(QStringLiteral("JV_PARAGRAFY"), *r.paragraf, sNazwa, sUzytkownik, -1);
                    if (paragraf > 0 && r.koszt) {
                        koszt = iKlasyfikacja(QStringLiteral("JV_PARAGRAFY_KOSZT"), *r.koszt, sNazwa, sUzytkownik, paragraf);
                        if (koszt > 0 && r.analityka)
                            anal = iKlasyfikacja(QStringLiteral("JV_PARAGRAFY_ANAL"), *r.analityka, sNazwa, sUzytkownik, koszt);
                    }
                }
                auto link = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
                // All four links are written each time, so a level the symbol no longer has is set
                // to NULL rather than keeping an old link.
                fb::executeImmediate(*m_db, *m_tr,
                                     QStringLiteral("UPDATE JV_PLANKONT SET NUMER = ?, DZIAL_ID = ?, PARAGRAF_ID = ?, PARAGRAF_KOSZT_ID = ?, "
                                                    "PARAGRAF_ANAL_ID = ? WHERE ID = ?"),
                                     {r.sNumer, link(dzial), link(paragraf), link(koszt), link(anal), id});
                ++iIle;
                if (postep)
                    postep->setValue(++i);
            }
        }
        punkt.release();
        m_tr->commitRetaining();
    } catch (const std::exception &e) {
        sBladKlasyfikacji = sTekstBledu(e);
        return -1;
    }
    return iIle;
}
