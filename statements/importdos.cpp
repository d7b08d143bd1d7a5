// The algorithms of the DOS edition taken into a set: both dBase files read whole, every
// record checked, then everything written in one transaction of its own.

#include "tdmz.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <dbf/table.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QDir>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <optional>
#include <vector>
#include <sys/formats.h>

namespace {

// One component line of an algorithm. The import fills either sMaska or sAlgorytm, never both, and
// the unused one is stored as NULL.
struct Skladnik {
    QString sSkladnik, sStrona, sMaska, sAlgorytm;
};

// One algorithm gathered from both files before anything is written. An optional number without a
// value means the field was empty or not numeric, and it goes to the database as NULL; skladniki
// keeps the order of the file.
struct Algorytm {
    QString sSymbol, sNazwa, sWarunek, sWzor;
    std::optional<int> czesc, dzial, numer, zaokraglaj;
    std::vector<Skladnik> skladniki;
};

// A record that cannot be taken over, named by its file and number (from 1).
struct BladRekordu {
    QString sTekst;
};

// Takes the zero-based index and reports it from one, so r = 0 reads "rekord 1". The throw leaves
// the reading loops for the one catch block that reports it, at a point where no transaction has
// been started yet.
[[noreturn]] void blad(const QString &sPlik, int iRekord, const QString &sTekst)
{
    throw BladRekordu{QStringLiteral("Plik %1, rekord %2: %3").arg(sPlik).arg(iRekord + 1).arg(sTekst)};
}

// The letters of the DOS files: Latin-2 where the header names one of the 852 code pages
// (Czech, Hungarian, Polish, Eastern European, Slovenian), Windows-1250 where it says 1250,
// otherwise the DOS edition's own Mazovia.
sys::CodePage kodowa(const dbf::Table &t)
{
    switch (t.codePageByte()) {
    case 0x1F:
    case 0x22:
    case 0x23:
    case 0x64:
    case 0x87: return sys::CodePage::Latin2;
    case 0xC8: return sys::CodePage::Windows1250;
    default: return sys::CodePage::Mazovia;
    }
}

// A field the table does not have reads as empty text, which lets files without optional columns
// such as ALG_IF or ALG_ROUND through. Required columns must therefore be tested with hasField
// beforehand.
QString tekst(const dbf::Table &t, int r, const QString &sPole, sys::CodePage cp)
{
    return t.hasField(sPole) ? t.text(r, sPole, cp).trimmed() : QString();
}

// A whole number of a position field; nothing when it is empty or no number (the position
// then stays empty, as a typed one would).
std::optional<int> liczba(const QString &s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Measures the decoded text, not the bytes in the file. A value exactly at the limit passes: with
// 50 allowed, 50 characters are taken and 51 stop the import.
void dlugosc(const QString &sPlik, int r, const QString &sCo, const QString &sWartosc, int iNajwyzej)
{
    if (sWartosc.size() > iNajwyzej)
        blad(sPlik, r, QStringLiteral("%1 „%2” jest dłuższy niż %3").arg(sCo, sWartosc, sys::countOf(iNajwyzej, QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków"))));
}

QVariant wartosc(const std::optional<int> &n)
{
    return n ? QVariant(*n) : QVariant();
}

QVariant tekstLubNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

// Strips stars and spaces from the end only, in any mixture: "201* *" gives "201", while the inner
// star of "2*1*" stays and gives "2*1". A mask of nothing but stars becomes empty.
QString TDMZ::sKontoZDos(const QString &sMaska)
{
    QString s = sMaska;
    while (!s.isEmpty() && (s.endsWith(QLatin1Char('*')) || s.endsWith(QLatin1Char(' '))))
        s.chop(1);
    return s;
}

// Puts a dash after the third character when more follow: "20101*" is cut to "20101" and becomes
// "201-01", while "201*" stays "201".
QString TDMZ::sMaskaZDos(const QString &sMaska)
{
    QString s = sKontoZDos(sMaska);
    if (s.size() > 3)
        s.insert(3, QLatin1Char('-'));
    return s;
}

// Returns the number of algorithms written, or -1 when nothing was taken over, so 0 is a success
// with no usable records. bPozycje decides only whether the condition and the three position
// numbers are read; everything else is imported either way.
int TDMZ::vImportujAlgorytmy(const QString &sFolder, int iIdTypu, bool bPozycje)
{
    const QString sAlg = dbf::findFile(sFolder, QStringLiteral("Krap_al.dbf"));
    const QString sAlt = dbf::findFile(sFolder, QStringLiteral("Krap_alt.dbf"));
    // Both files are tested before giving up, so a user missing both is told about both.
    if (sAlg.isEmpty())
        ui::error(nullptr, QStringLiteral("Import algorytmów"),
                  QStringLiteral("Brak zbioru: KRAP_AL.DBF w folderze: ") + QDir::toNativeSeparators(sFolder));
    if (sAlt.isEmpty())
        ui::error(nullptr, QStringLiteral("Import algorytmów"),
                  QStringLiteral("Brak zbioru: KRAP_ALT.DBF w folderze: ") + QDir::toNativeSeparators(sFolder));
    if (sAlg.isEmpty() || sAlt.isEmpty())
        return -1;

    std::vector<Algorytm> algorytmy;
    try {
        const dbf::Table tAlg = dbf::Table::open(sAlg);
        const dbf::Table tAlt = dbf::Table::open(sAlt);
        const QString sPlikAlg = QStringLiteral("Krap_al.dbf"), sPlikAlt = QStringLiteral("Krap_alt.dbf");
        // Checked before the records because tekst() would turn a missing column into empty
        // values, and the first record would be blamed instead of the file.
        for (const char *pole : {"ALG_NR", "ALG_NAZWA"})
            if (!tAlg.hasField(QString::fromLatin1(pole)))
                throw BladRekordu{QStringLiteral("Plik %1 nie ma pola %2").arg(sPlikAlg, QString::fromLatin1(pole))};
        for (const char *pole : {"TALG_NR", "TALG_LP", "TALG_WZOR", "TALG_OBROT", "TALG_KONTO"})
            if (!tAlt.hasField(QString::fromLatin1(pole)))
                throw BladRekordu{QStringLiteral("Plik %1 nie ma pola %2").arg(sPlikAlt, QString::fromLatin1(pole))};
        const sys::CodePage cpAlg = kodowa(tAlg), cpAlt = kodowa(tAlt);

        // Maps a symbol to its index in algorytmy. An index stays valid while the vector grows,
        // where a pointer to an element could dangle after push_back.
        QHash<QString, int> poSymbolu;
        for (int r = 0; r < tAlg.recordCount(); ++r) {
            // Deleted records are passed over but keep their number, so the record named in a
            // message matches its position in the file.
            if (tAlg.isDeleted(r))
                continue;
            Algorytm a;
            a.sSymbol = tekst(tAlg, r, QStringLiteral("ALG_NR"), cpAlg);
            if (a.sSymbol.size() != 4)
                blad(sPlikAlg, r, QStringLiteral("zły symbol algorytmu „%1”").arg(a.sSymbol));
            if (poSymbolu.contains(a.sSymbol))
                blad(sPlikAlg, r, QStringLiteral("symbol algorytmu %1 powtarza się w pliku").arg(a.sSymbol));
            a.sNazwa = tekst(tAlg, r, QStringLiteral("ALG_NAZWA"), cpAlg);
            dlugosc(sPlikAlg, r, QStringLiteral("Opis"), a.sNazwa, 50);
            if (bPozycje) {
                a.sWarunek = tekst(tAlg, r, QStringLiteral("ALG_IF"), cpAlg);
                dlugosc(sPlikAlg, r, QStringLiteral("Warunek"), a.sWarunek, 10);
                a.czesc = liczba(tekst(tAlg, r, QStringLiteral("CZ"), cpAlg));
                a.dzial = liczba(tekst(tAlg, r, QStringLiteral("DZ"), cpAlg));
                a.numer = liczba(tekst(tAlg, r, QStringLiteral("NR"), cpAlg));
            }
            const QString sZaokr = tekst(tAlg, r, QStringLiteral("ALG_ROUND"), cpAlg);
            if (!sZaokr.isEmpty()) {
                // Only the first character counts: "2X" is taken as 2, "X2" stops the import, and
                // an empty field leaves the value NULL.
                if (!sZaokr.at(0).isDigit())
                    blad(sPlikAlg, r, QStringLiteral("znacznik zaokrąglenia „%1” nie jest cyfrą").arg(sZaokr));
                a.zaokraglaj = sZaokr.at(0).digitValue();
            }
            poSymbolu.insert(a.sSymbol, int(algorytmy.size()));
            algorytmy.push_back(a);
        }

        for (int r = 0; r < tAlt.recordCount(); ++r) {
            if (tAlt.isDeleted(r))
                continue;
            const auto it = poSymbolu.constFind(tekst(tAlt, r, QStringLiteral("TALG_NR"), cpAlt));
            // Lines of an algorithm the file does not hold belong to nothing taken over.
            if (it == poSymbolu.constEnd())
                continue;
            Algorytm &a = algorytmy[size_t(*it)];
            const QString sLp = tekst(tAlt, r, QStringLiteral("TALG_LP"), cpAlt);
            // A line whose number starts with W or w carries the algorithm's formula, not a
            // component. If an algorithm has several such lines, the last one read replaces the
            // others.
            if (sLp.startsWith(QLatin1Char('W'), Qt::CaseInsensitive)) {
                a.sWzor = tekst(tAlt, r, QStringLiteral("TALG_WZOR"), cpAlt);
                dlugosc(sPlikAlt, r, QStringLiteral("Wzór"), a.sWzor, 100);
                continue;
            }
            Skladnik s;
            s.sSkladnik = sLp;
            // Unlike the W test above, this one is case-sensitive: "K001" passes, "k001" is
            // refused.
            if (s.sSkladnik.size() != 4 || !s.sSkladnik.startsWith(QLatin1Char('K')))
                blad(sPlikAlt, r, QStringLiteral("zły symbol składnika „%1”").arg(s.sSkladnik));
            s.sStrona = tekst(tAlt, r, QStringLiteral("TALG_OBROT"), cpAlt);
            dlugosc(sPlikAlt, r, QStringLiteral("Kod strony"), s.sStrona, 2);
            const QString sKonto = tekst(tAlt, r, QStringLiteral("TALG_KONTO"), cpAlt);
            // The first letter decides what the field means: "A010" is taken as another
            // algorithm's symbol, "20101*" as an account mask. Whether the named algorithm exists
            // is not checked here.
            if (sKonto.startsWith(QLatin1Char('A'))) {
                s.sAlgorytm = sKonto;
                if (s.sAlgorytm.size() != 4)
                    blad(sPlikAlt, r, QStringLiteral("zły symbol algorytmu składowego „%1”").arg(s.sAlgorytm));
            } else {
                s.sMaska = sMaskaZDos(sKonto);
                if (s.sMaska.isEmpty())
                    blad(sPlikAlt, r, QStringLiteral("składnik %1 nie ma konta ani algorytmu").arg(s.sSkladnik));
                // Measured after the dash is inserted, so a 30-character account has become 31 and
                // is refused.
                dlugosc(sPlikAlt, r, QStringLiteral("Konto"), s.sMaska, 30);
            }
            a.skladniki.push_back(s);
        }
    } catch (const BladRekordu &b) {
        ui::error(nullptr, QStringLiteral("Import algorytmów"), b.sTekst + QStringLiteral("\nNie zaimportowano algorytmów."));
        return -1;
    } catch (const dbf::Error &e) {
        ui::error(nullptr, QStringLiteral("Import algorytmów"), e.message() + QStringLiteral("\nNie zaimportowano algorytmów."));
        return -1;
    }

    // Declared outside the try block so that the catch below can still ask whether it is open and
    // roll it back.
    fb::Transaction tr(sesjaMain()->dbGlowna);
    try {
        tr.start();
        fb::Sql istnieje(sesjaMain()->dbGlowna, &tr);
        istnieje.setSql(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = ? AND SYMBOL = ?"));
        fb::Sql alg(sesjaMain()->dbGlowna, &tr);
        alg.setSql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WARUNEK, CZESC, DZIAL, NUMER, "
                                  "ZAOKRAGLAJ, WZOR) VALUES (GEN_ID(GEN_ZE_ALGORYTM_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                  "RETURNING ID"));
        fb::Sql skl(sesjaMain()->dbGlowna, &tr);
        skl.setSql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, "
                                  "ALGORYTM_SKLADOWY, STRONA) VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?, ?)"));
        for (const Algorytm &a : algorytmy) {
            istnieje.params()[0].setValue(iIdTypu);
            istnieje.params()[1].setValue(a.sSymbol);
            istnieje.execQuery();
            const bool bJest = istnieje.field(0).asInteger() > 0;
            // The same statement is executed again for the next algorithm, so the count is read
            // first and the result closed before that.
            istnieje.close();
            if (bJest) {
                // One symbol already in the set rejects the whole import; this also undoes the
                // algorithms inserted in earlier rounds of the loop.
                tr.rollback();
                ui::error(nullptr, QStringLiteral("Import algorytmów"),
                          QStringLiteral("Symbol algorytmu %1 już istnieje w zestawie.\nNie zaimportowano algorytmów.")
                              .arg(a.sSymbol));
                return -1;
            }
            // The order must follow the question marks of the INSERT, since values are bound by
            // position; ID is missing because the generator supplies it. sWzor is passed as it is,
            // without the NULL conversion the other optional texts get.
            const QVariantList p = {iIdTypu,         a.sSymbol,          tekstLubNull(a.sNazwa), tekstLubNull(a.sWarunek),
                                    wartosc(a.czesc), wartosc(a.dzial), wartosc(a.numer),       wartosc(a.zaokraglaj),
                                    a.sWzor};
            for (int i = 0; i < p.size(); ++i)
                alg.params()[i].setValue(p[i]);
            alg.execQuery();
            // The generated key ties the component rows to this algorithm, and it has to be read
            // before the result is closed.
            const int id = alg.field(0).asInteger();
            alg.close();
            for (const Skladnik &s : a.skladniki) {
                // The account mask goes into NAZWA_WYSWIETLANA, the third column of that INSERT's
                // list.
                const QVariantList ps = {id, s.sSkladnik, tekstLubNull(s.sMaska), tekstLubNull(s.sAlgorytm),
                                         tekstLubNull(s.sStrona)};
                for (int i = 0; i < ps.size(); ++i)
                    skl.params()[i].setValue(ps[i]);
                skl.execQuery();
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        // The failure may come from start() itself, when there is nothing to roll back.
        if (tr.inTransaction())
            tr.rollback();
        ui::error(nullptr, QStringLiteral("Import algorytmów"),
                  CTeksty::sOpisBledu(e) + QStringLiteral("\nNie zaimportowano algorytmów."));
        return -1;
    }
    return int(algorytmy.size());
}
