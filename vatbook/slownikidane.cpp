/*
 * Reads and writes the VAT dictionaries through one set of functions driven by a Tabela, which
 * supplies the table, generator and column names for the SQL text, while values travel as
 * parameters. wiersz returns a row as a map by column name, and iZapisz takes such a map back,
 * after checking its keys against the table's list. Writes open their own transaction on the
 * session's main database and commit as the last step, so an exception on the way leaves nothing
 * committed. The parameters row uses the same iZapisz, but has its own reader that creates the row
 * when the table is empty.
 */
#include "slownikidane.h"

#include "odczytvat.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace slownikidane {

// The header's extern declarations give these constants external linkage; a const object at
// namespace scope would otherwise be visible in this source file alone.
const Tabela kTresci{QStringLiteral("RE_TRESC"), QStringLiteral("GEN_RE_TRESC_ID"), {QStringLiteral("TRESC")}, {}};
// NADANY_KOD is not among the editable columns, so passing it to iZapisz throws. A new rate gets
// 1, the class that the VAT register spreads over its rate columns, and an update leaves the
// stored code alone.
const Tabela kStawki{QStringLiteral("RE_STAWKI_VAT"),
                     QStringLiteral("GEN_RE_STAWKI_VAT_ID"),
                     {QStringLiteral("SYMBOL"), QStringLiteral("STAWKA"), QStringLiteral("OPIS"), QStringLiteral("AKTYWNY"),
                      QStringLiteral("KOLEJNY"), QStringLiteral("KOD_FISKALNY")},
                     {{QStringLiteral("NADANY_KOD"), QStringLiteral("1")}}};
const Tabela kGrupy{QStringLiteral("RE_GRUPY_REJESTRU"),
                    QStringLiteral("GEN_RE_GRUPY_REJESTRU_ID"),
                    {QStringLiteral("OPIS"), QStringLiteral("AKTYWNY"), QStringLiteral("ID_TYPU_REJESTRU")},
                    {{QStringLiteral("SRODEK_TRWALY"), 0}}};
const Tabela kRejestry{QStringLiteral("RE_REJESTRY"),
                       QStringLiteral("GEN_RE_REJESTRY_ID"),
                       {QStringLiteral("NUMER"), QStringLiteral("OPIS"), QStringLiteral("KONTO_BRUTTO"), QStringLiteral("KONTO_GOTOWKOWE"),
                        QStringLiteral("ID_TYPU_REJESTRU"), QStringLiteral("CZY_PZ"), QStringLiteral("ID_KODU_DOK_JV"),
                        QStringLiteral("CZY_DOKUMENT_JV"), QStringLiteral("RODZAJ")},
                       {}};
const Tabela kOpisyRejestru{QStringLiteral("RE_REJ_OPISY"),
                            QStringLiteral("GEN_RE_REJ_OPISY_ID"),
                            {QStringLiteral("NR_POZ"), QStringLiteral("OPIS"), QStringLiteral("ID_STAWKA_VAT"), QStringLiteral("ID_CECHA1"),
                             QStringLiteral("ODLICZANIE"), QStringLiteral("ID_GRUPA"), QStringLiteral("ID_REJESTRU")},
                            {}};
const Tabela kCechy{QStringLiteral("RE_CECHY"), QStringLiteral("GEN_RE_CECHY_ID"), {QStringLiteral("OPIS")}, {}};
const Tabela kMagazyny{QStringLiteral("KL_MAGAZYNY"), QStringLiteral("GEN_KL_MAGAZYNY_ID"),
                       {QStringLiteral("NR_MAGAZYNU"), QStringLiteral("NAZWA_MAGAZYNU")}, {}};
const Tabela kDekrety{QStringLiteral("RE_TAB_DEKRETY"),
                      QStringLiteral("GEN_RE_TAB_DEKRETY_ID"),
                      {QStringLiteral("ID_CECHA1"), QStringLiteral("WZOR_WN"), QStringLiteral("WZOR_MA"), QStringLiteral("TYP_SUMOWANIA"),
                       QStringLiteral("ID_STAWKA_VAT"), QStringLiteral("ID_REJESTRU")},
                      {}};
const Tabela kDekretyPZ{QStringLiteral("RE_TAB_DEKRETY_PZ"),
                        QStringLiteral("GEN_RE_TAB_DEKRETY_PZ_ID"),
                        {QStringLiteral("RODZAJ"), QStringLiteral("NR_MAGAZYNU"), QStringLiteral("WZOR_WN"), QStringLiteral("WZOR_MA")},
                        {}};

namespace {

// Throws instead of returning null, so the functions below can use the result without testing it.
fb::Database *bazaSlownikow()
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return sesjaMain()->dbGlowna;
}

// The columns come from the table's own list: nothing typed reaches the statement's text.
void vSprawdzKolumnySlownika(const Tabela &t, const QVariantMap &wartosci)
{
    // An unlisted key, ID included, is a mistake in the calling code and no database failure,
    // hence logic_error. iZapisz runs this check before it opens a transaction.
    for (auto i = wartosci.cbegin(); i != wartosci.cend(); ++i)
        if (!t.kolumny.contains(i.key()))
            throw std::logic_error(QStringLiteral("%1 nie ma kolumny %2").arg(t.sNazwa, i.key()).toStdString());
}

} // namespace

QVariantMap wiersz(const Tabela &t, int iId)
{
    const QList<QVariantList> w =
        odczytvat::wiersze(bazaSlownikow(), QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(t.kolumny.join(QStringLiteral(", ")), t.sNazwa), {iId});
    QVariantMap m;
    if (w.isEmpty())
        return m;
    // The values come back in the order of t.kolumny, because the SELECT was built from the same
    // list; the position is what ties a value to its name.
    for (int i = 0; i < t.kolumny.size(); ++i)
        m.insert(t.kolumny.at(i), w.first().value(i));
    return m;
}

// One function for both cases: iId 0 inserts, any other value updates. An update needs at least
// one column, since an empty map would leave SET without an assignment.
int iZapisz(const Tabela &t, int iId, const QVariantMap &wartosci)
{
    vSprawdzKolumnySlownika(t, wartosci);
    fb::Database *db = bazaSlownikow();
    fb::Transaction tr(db);
    // keys() and values() of a QVariantMap both follow the key order, so the n-th column matches
    // the n-th parameter. For OPIS and AKTYWNY the update reads SET AKTYWNY = ?, OPIS = ? WHERE ID
    // = ?, with iId as the last parameter.
    QStringList kolumny = wartosci.keys();
    QVariantList parametry = wartosci.values();
    if (iId != 0) {
        QStringList przypisania;
        for (const QString &k : std::as_const(kolumny))
            przypisania.append(k + QStringLiteral(" = ?"));
        fb::executeImmediate(*db, tr, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(t.sNazwa, przypisania.join(QStringLiteral(", "))),
                             parametry + QVariantList{iId});
    } else {
        // A generator is not rolled back with the transaction, so a failed insert leaves a gap in
        // the IDs.
        iId = int(fb::generatorNext(*db, tr, t.sGenerator));
        // A fixed value is used only where the caller gave none; a column named twice would make
        // the INSERT fail.
        for (auto i = t.stale.cbegin(); i != t.stale.cend(); ++i)
            if (!wartosci.contains(i.key())) {
                kolumny.append(i.key());
                parametry.append(i.value());
            }
        // The two lists must grow together, as the question marks are counted from kolumny. A
        // feature with just OPIS gives INSERT INTO RE_CECHY (OPIS, ID) VALUES (?, ?).
        kolumny.append(QStringLiteral("ID"));
        parametry.append(iId);
        fb::executeImmediate(*db, tr,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(t.sNazwa, kolumny.join(QStringLiteral(", ")),
                                      QStringList(kolumny.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                             parametry);
    }
    tr.commit();
    return iId;
}

// An ID that no longer exists matches no row, and the call still ends normally.
void vUsun(const Tabela &t, int iId)
{
    fb::Database *db = bazaSlownikow();
    fb::Transaction tr(db);
    fb::executeImmediate(*db, tr, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(t.sNazwa), {iId});
    tr.commit();
}

namespace {
// Reaches iZapisz only through vZapiszParametry, which refuses ID 0, so the insert branch and its
// generator are not used for this table.
const Tabela kParametry{QStringLiteral("RE_PARAMETRY"),
                        QString(),
                        {QStringLiteral("JAKA_TRESC"), QStringLiteral("CZY_PZ_Z_XQ"), QStringLiteral("CZY_ODSWIEZAC"),
                         QStringLiteral("CZY_REJESTR_KASOWY"), QStringLiteral("CZY_NR_WLASNY_FZ"), QStringLiteral("CZY_NR_WLASNY_FS"),
                         QStringLiteral("CZY_DRUK_VAT_ZW"), QStringLiteral("ID_KODU_DOK_KASOWEGO"), QStringLiteral("STAWKA_PODATKU"),
                         QStringLiteral("PROCENT_ROZLICZANY"), QStringLiteral("ID_KODU_DOK_ODCHYLEN"), QStringLiteral("KONTO_ODCHYLEN_PZ"),
                         QStringLiteral("KONTO_ODCHYLEN_FAKT"), QStringLiteral("ID_CECHY_TOWAROW")},
                        {}};
} // namespace

QVariantMap parametry()
{
    fb::Database *db = bazaSlownikow();
    {
        // The block ends this transaction before the row is read below, so the reading finds a new
        // row already committed.
        fb::Transaction tr(db);
        auto ile = fb::executeQuery(db, &tr, QStringLiteral("SELECT COUNT(*) FROM RE_PARAMETRY"));
        // COUNT(*) gives one row even for an empty table, so the field can be read without testing
        // eof.
        const bool bPusta = ile->field(0).asInteger() == 0;
        ile->close();
        if (bPusta) {
            // A database without its parameter row gets it with every switch off.
            fb::executeImmediate(*db, tr,
                                 QStringLiteral("INSERT INTO RE_PARAMETRY (ID, CZY_PZ_Z_XQ, CZY_ODSWIEZAC, CZY_REJESTR_KASOWY, "
                                                "CZY_NR_WLASNY_FZ, CZY_NR_WLASNY_FS, CZY_DRUK_VAT_ZW, CZY_PRZELEW, KSIEGOWAC_PRZELEWY) "
                                                "VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0)"));
            tr.commit();
        }
    }
    const QList<QVariantList> w = odczytvat::wiersze(
        db, QStringLiteral("SELECT FIRST 1 ID, %1 FROM RE_PARAMETRY ORDER BY ID").arg(kParametry.kolumny.join(QStringLiteral(", "))));
    QVariantMap m;
    if (w.isEmpty())
        return m;
    // ID is added for the caller to hand to vZapiszParametry as iId. It has to be left out of the
    // map of values there, because it is not one of the listed columns and would be rejected.
    m.insert(QStringLiteral("ID"), w.first().value(0));
    // ID stands first in the SELECT, so column i of the list is value i + 1 of the row.
    for (int i = 0; i < kParametry.kolumny.size(); ++i)
        m.insert(kParametry.kolumny.at(i), w.first().value(i + 1));
    return m;
}

void vZapiszParametry(int iId, const QVariantMap &wartosci)
{
    // Zero would make iZapisz insert a second parameters row instead of changing the existing one.
    if (iId == 0)
        throw std::logic_error("Brak wiersza parametrów.");
    iZapisz(kParametry, iId, wartosci);
}

// Looks up the accounts one by one in a single read transaction, by exact match of the displayed
// name. An account given twice and not found is reported twice.
QStringList brakujaceKonta(const QStringList &konta)
{
    return odczytvat::odczyt(bazaSlownikow(), [&konta](fb::Transaction *tr) {
        QStringList brak;
        for (const QString &k : konta) {
            auto q = fb::executeQuery(bazaSlownikow(), tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {k});
            if (q->eof())
                brak << k;
            q->close();
        }
        return brak;
    });
}

bool bUsunCeche(int iCecha)
{
    fb::Database *db = bazaSlownikow();
    fb::Transaction tr(db);
    // The four counts are added into one figure. RDB$DATABASE is Firebird's system table with a
    // single row, used here so that the SELECT returns exactly one.
    auto q = fb::executeQuery(db, &tr,
                              QStringLiteral("SELECT (SELECT COUNT(*) FROM RE_FZ WHERE ID_CECHA1 = ?) + (SELECT COUNT(*) FROM RE_FS WHERE ID_CECHA1 = ?) "
                                             "+ (SELECT COUNT(*) FROM RE_REJ_OPISY WHERE ID_CECHA1 = ?) "
                                             "+ (SELECT COUNT(*) FROM RE_TAB_DEKRETY WHERE ID_CECHA1 = ?) FROM RDB$DATABASE"),
                              {iCecha, iCecha, iCecha, iCecha});
    const bool bUzywana = q->field(0).asInteger() > 0;
    q->close();
    // Leaves without a commit, as nothing has been written. The count and the delete share one
    // transaction.
    if (bUzywana)
        return false;
    fb::executeImmediate(*db, tr, QStringLiteral("DELETE FROM RE_CECHY WHERE ID = ?"), {iCecha});
    tr.commit();
    return true;
}

} // namespace slownikidane
