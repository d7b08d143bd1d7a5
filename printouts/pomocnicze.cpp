// Helpers the report forms build their titles, headings and balances with.
#include "tdmrep.h"

#include <corelib/cdane.h>

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>

#include <QRegularExpression>

#include <stdexcept>

namespace {

// A statement on the company database through the session, or null when it did not run.
std::unique_ptr<fb::Sql> naFirmie(const QString &sql, const QVariantList &parametry = {})
{
    // Without the session module there is no database to ask, so callers get null, the same answer
    // they have to expect from a statement that did not run.
    if (!dmMain)
        return nullptr;
    if (parametry.isEmpty())
        return std::unique_ptr<fb::Sql>(dmMain->ibStworzIBSQL(true, sql, false));
    // Statements with values bind them as parameters in the main database and transaction; the
    // branch above runs finished text.
    return TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, sql, parametry, false);
}

// Takes over the statement and frees it on return. A null statement, an empty result and a read
// error all answer false, so an account that cannot be looked up is treated as one-sided.
bool bDwustronne(std::unique_ptr<fb::Sql> sql)
{
    if (!sql)
        return false;
    try {
        return !sql->eof() && sql->field(0).asInteger() == 1;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// Returns the day and month name with the year from m_rok appended. The year is parsed before the
// month is checked, so a year that is not a number throws even for a month outside 1 to 12; with a
// good year such a month returns the bare year.
QString TdmRep::sOstatniDzienMiesiaca(int iMiesiac) const
{
    bool liczba = false;
    const int rok = m_rok.trimmed().toInt(&liczba);
    if (!liczba)
        throw std::invalid_argument(
            QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(m_rok).toStdString());
    // The Gregorian rule: 2000 is a leap year through the 400 test, 2024 through the 4 test, while
    // 1900 fails both and keeps 28 days.
    const bool przestepny = (rok % 400 == 0) || (rok % 4 == 0 && rok % 100 != 0);
    static const char *const kDni[] = {" 31 stycznia ",  " 28 lutego ",   " 31 marca ",     " 30 kwietnia ",
                                       " 31 maja ",      " 30 czerwca ",  " 31 lipca ",     " 31 sierpnia ",
                                       " 30 września ",  " 31 października ", " 30 listopada ", " 31 grudnia "};
    if (iMiesiac < 1 || iMiesiac > 12)
        return m_rok;
    if (iMiesiac == 2 && przestepny)
        return QStringLiteral(" 29 lutego ") + m_rok;
    return QString::fromUtf8(kDni[iMiesiac - 1]) + m_rok;
}

// Starts from the session's current period name and replaces it only when the row for iOkres is
// found, so a failed or empty look-up still returns a usable title.
QString TdmRep::sOkresNazwa(int iOkres) const
{
    QString nazwa = dmMain ? dmMain->PobierzNazweOkresuJV() : QString();
    auto sql = naFirmie(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID=") + QString::number(iOkres));
    if (sql) {
        try {
            if (!sql->eof())
                nazwa = sql->fieldByName(QStringLiteral("NAZWA")).asString();
        } catch (const std::exception &) {
        }
    }
    return nazwa;
}

// Passes two gates before the column is read, the name pattern and then the system catalogue.
// Every failure on the way, and an empty value too, ends in sDomyslna, so callers never have to
// handle an error.
QString TdmRep::sPobierzPoleJV(const QString &sDomyslna, const QString &sPole) const
{
    // The name goes into the statement text, so only a plain column name is taken.
    static const QRegularExpression kNazwa(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!kNazwa.match(sPole).hasMatch())
        return sDomyslna;
    // ... and only a column the settings table has.
    auto znana = naFirmie(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'JV_PARAMETRY' "
                                         "AND TRIM(RDB$FIELD_NAME) = ?"),
                          {sPole.toUpper()});
    try {
        if (!znana || znana->eof())
            return sDomyslna;
    } catch (const std::exception &) {
        return sDomyslna;
    }
    // A column name cannot be bound as a parameter, which is why sPole is joined into the text
    // here and had to pass both checks first.
    auto sql = naFirmie(QStringLiteral("SELECT ") + sPole + QStringLiteral(" FROM JV_PARAMETRY WHERE ID=0"));
    if (!sql)
        return sDomyslna;
    QString tekst;
    try {
        if (!sql->eof())
            tekst = sql->fieldByName(sPole).asString();
    } catch (const std::exception &) {
        return sDomyslna;
    }
    return tekst.isEmpty() ? sDomyslna : tekst;
}

// Looks the flag up by account number among synthetic accounts; bUstalSaldoDwustronne does it by
// row id.
bool TdmRep::bSprawdzSaldoDwustronne(const QString &sKonto) const
{
    return bDwustronne(naFirmie(
        QStringLiteral("SELECT SALDO_DWUSTRONNE AS D FROM JV_PLANKONT WHERE NUMER = ? AND SYNTETYCZNE = 1"), {sKonto}));
}

// A three-character account number uses the flag of its own row. Any other length uses the flag of
// the row that id_nad points to, one level up and no further.
bool TdmRep::bUstalSaldoDwustronne(int iKonto, const QString &sKonto) const
{
    if (sKonto.size() == 3)
        return bDwustronne(
            naFirmie(QStringLiteral("SELECT  SALDO_DWUSTRONNE FROM JV_PLANKONT WHERE ID=") + QString::number(iKonto)));
    return bDwustronne(naFirmie(QStringLiteral("SELECT  SALDO_DWUSTRONNE FROM JV_PLANKONT WHERE ID=(select id_nad "
                                               "from jv_plankont where id = ")
                                + QString::number(iKonto) + QStringLiteral(")")));
}

// Rewrites the opening pair and the closing pair in place, each on its own. With iDwustronne equal
// to 1 only the signs are put right; with any other value each pair is netted to one side.
void TdmRep::vUstawSaldoDwustronne(int iDwustronne, sys::Decimal &dPoczWn, sys::Decimal &dKonWn, sys::Decimal &dPoczMa,
                                   sys::Decimal &dKonMa)
{
    const sys::Decimal zero;
    if (iDwustronne == 1) {
        // A negative figure moves to the other side of its pair as a positive one.
        auto przenies = [&](sys::Decimal &a, sys::Decimal &b) {
            if (a.isNegative()) {
                b = -a;
                a = zero;
            }
        };
        // Each pair is tried in both directions. An opening debit of -50 with no credit becomes
        // debit 0 and credit 50, and the second call then finds nothing negative to move back.
        przenies(dPoczWn, dPoczMa);
        przenies(dPoczMa, dPoczWn);
        przenies(dKonWn, dKonMa);
        przenies(dKonMa, dKonWn);
        return;
    }
    // Leaves the difference on the larger side: 100 against 30 becomes 70 and 0, and equal sides
    // both become zero. A pair with a zero side is already one-sided and stays as it is.
    auto netto = [&](sys::Decimal &wn, sys::Decimal &ma) {
        if (wn.isZero() || ma.isZero())
            return;
        if (wn == ma) {
            wn = ma = zero;
        } else if (wn > ma) {
            wn = wn - ma;
            ma = zero;
        } else {
            ma = ma - wn;
            wn = zero;
        }
    };
    netto(dPoczWn, dPoczMa);
    netto(dKonWn, dKonMa);
}

// Sets both captions on every call, so a label reused for the next row cannot keep an old amount.
// Unlike vUstawSaldoDwustronne it leaves the figures alone and nets only the text shown.
void TdmRep::vPodstawSaldo(bool bDwustronne, report::Label *lblWn, const sys::Decimal &dWn, report::Label *lblMa,
                           const sys::Decimal &dMa) const
{
    if (!lblWn || !lblMa)
        return;
    const QString zero = QStringLiteral("0.00");
    lblWn->caption = zero;
    lblMa->caption = zero;
    auto tekst = [this](const sys::Decimal &d) { return sys::formatNumber(m_maska, d); };
    if (dWn.isZero() && dMa.isZero())
        return;
    if (dWn.isZero() || dMa.isZero()) {
        if (!dWn.isZero())
            lblWn->caption = tekst(dWn);
        else
            lblMa->caption = tekst(dMa);
        return;
    }
    // Both sides are non-zero here. Two-sided accounts show both; otherwise 80 against 50 shows 30
    // on the debit side, and equal amounts leave both labels at 0.00.
    if (bDwustronne) {
        lblWn->caption = tekst(dWn);
        lblMa->caption = tekst(dMa);
    } else if (dWn > dMa) {
        lblWn->caption = tekst(dWn - dMa);
    } else if (dMa > dWn) {
        lblMa->caption = tekst(dMa - dWn);
    }
}

// Picks the pattern from the position of the dashes, so 2024-03-05 and 05-03-2024 are both read
// whatever the program's date format is. Failure gives a null QDateTime and a log entry, not an
// exception, so callers must check for it.
QDateTime TdmRep::tUstalData(const QString &sTekst) const
{
    auto w = [&](int i, QChar c) { return sTekst.size() > i && sTekst[i] == c; };
    QString wzor;
    if (sTekst.size() == 10 && w(4, QLatin1Char('-')) && w(7, QLatin1Char('-')))
        wzor = QStringLiteral("yyyy-MM-dd");
    else if (sTekst.size() == 10 && w(2, QLatin1Char('-')) && w(5, QLatin1Char('-')))
        wzor = QStringLiteral("dd-MM-yyyy");
    if (!wzor.isEmpty()) {
        // Text shaped like one of the two patterns is not tried in other formats: 2024-02-30 fails
        // here and goes straight to the log.
        const QDate d = QDate::fromString(sTekst, wzor);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    } else {
        // The program's date format, for this call only (no process-wide format changes).
        const QString format = dmMain ? dmMain->PobierzFormatDaty() : QString();
        if (auto d = sys::parseDate(sTekst, format))
            return QDateTime(*d, QTime(0, 0));
        if (auto dt = sys::parseDateTime(sTekst))
            return *dt;
    }
    if (dmMain)
        dmMain->vZapisLog(QStringLiteral("TdmRep::tUstalData"),
                          QStringLiteral("'%1' nie jest poprawną datą").arg(sTekst));
    return {};
}

// Fills the memo with one line per stamp row, in ID order. The memo is emptied first, so without a
// session it ends up blank instead of keeping earlier text.
void TdmRep::vUstalNazwaSprawozdanie(report::Memo *memo) const
{
    if (!memo)
        return;
    memo->lines.clear();
    if (!dmMain)
        return;
    // A database error goes to the report being built; the block stays as far as it was read.
    // A short read-committed transaction: the session's own is a snapshot of the login.
    fb::Transaction tr(dmMain->dbRodzic);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    // Declared after the transaction it uses, so it is destroyed before it, also when an exception
    // leaves the method.
    fb::Query q;
    dmMain->vPrzydzielDane(&q, dmMain->dbRodzic, &tr, false);
    q.setSql(QStringLiteral("SELECT ID,WARTOSC FROM AD_PIECZATKA WHERE ID_FIRMA=:FIRMA ORDER BY ID"));
    q.paramByName(QStringLiteral("FIRMA")).setValue(dmMain->PobierzBazaID());
    q.open();
    // A company without rows of its own gets the rows stored under company 0. The query is closed
    // first and reopened with the new parameter value.
    if (q.eof()) {
        q.close();
        q.paramByName(QStringLiteral("FIRMA")).setValue(0);
        q.open();
    }
    for (q.first(); !q.eof(); q.next())
        memo->lines << q.fieldByName(QStringLiteral("WARTOSC")).asString();
    q.close();
    tr.commit();
}

// Appends the characters from last to first, so "123" gives "321". The index is signed, so an
// empty text starts at -1 and the loop does not run.
QString TdmRep::sStringReverse(const QString &sTekst)
{
    QString wynik;
    wynik.reserve(sTekst.size());
    for (qsizetype i = sTekst.size() - 1; i >= 0; --i)
        wynik.append(sTekst[i]);
    return wynik;
}
