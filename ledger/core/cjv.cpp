/*
 * Finds or creates analytic accounts under a synthetic one in JV_PLANKONT, and builds an account's
 * full symbol from its parts. Creation reads the synthetic row, returns an account that already
 * carries the wanted symbol, and otherwise inserts a new row that inherits the synthetic account's
 * settings. The two public switches decide who commits and how a database failure is reported; the
 * static entry for counterparties sets both so that the work stays in the caller's transaction.
 * Symbol building reads the separator settings and the account's linked rows, then leaves the
 * joining to a helper that needs no database.
 */
#include "cjv.h"

#include "corelib/session/sesja.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDateTime>
#include <memory>

namespace {

// A null column reads as an empty string, which the symbol code treats as a missing part.
QString tekst(const fb::Sql &s, int i)
{
    return s.field(i).isNull() ? QString() : s.field(i).asString();
}

} // namespace

// The pointers are kept but not owned, so the database and the transaction must outlive this
// object.
CJV::CJV(QObject *owner, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik)
    : m_owner(owner), m_db(db), m_tr(tr), m_uzytkownik(sUzytkownik)
{
}

// Works in three steps: read the synthetic account, look for an existing account with the same
// symbol, insert a new one. A repeated call with the same number gets the existing ID back and
// writes nothing.
int CJV::iDodajKontoAnalityczne(int iSyntetykaId, const QString &sSyntetyka, const QString &sAnalityka,
                                const QString &sNazwa, int iSlownikId)
{
    // Settings copied from the synthetic row into the new account; they must be read in full
    // before the insert, which has no other source for them.
    struct {
        int id = 0, slownikRodzaj = 0, bilansowe = 0, rozrachunkowe = 0, walutowe = 0, saldoDwustronne = 0;
        int boNarastajaco = 0, blokada = 0, nalezZob = 0;
        QVariant walutaId;
        QString numer;
    } s;
    try {
        const QString sql = QStringLiteral(
            "SELECT FIRST 1 ID, SLOWNIK_RODZAJ, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, SALDO_DWUSTRONNE, BO_NARASTAJACO, "
            "BLOKADA, WALUTA_ID, NALEZ_ZOB, NUMER FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ")
            + (iSyntetykaId >= 1 ? QStringLiteral("ID = ?") : QStringLiteral("NUMER = ?")) + QStringLiteral(" ORDER BY ID");
        // An ID of 1 or more wins over the number; the SQL text and the parameter are switched by
        // the same test and must stay in step.
        auto q = fb::executeQuery(m_db, m_tr, sql, {iSyntetykaId >= 1 ? QVariant(iSyntetykaId) : QVariant(sSyntetyka)});
        if (!q->open() || q->eof())
            return 0;
        auto liczba = [&](int i) { return q->field(i).isNull() ? 0 : q->field(i).asInteger(); };
        s.id = liczba(0);
        s.slownikRodzaj = liczba(1);
        s.bilansowe = liczba(2);
        s.rozrachunkowe = liczba(3);
        s.walutowe = liczba(4);
        s.saldoDwustronne = liczba(5);
        s.boNarastajaco = liczba(6);
        s.blokada = liczba(7);
        s.walutaId = q->field(8).value();
        s.nalezZob = liczba(9);
        s.numer = tekst(*q, 10);
        // Without the synthetic number the symbol would begin with a bare dash, so this counts as
        // a missing account.
        if (s.numer.isEmpty())
            return 0;
        const QString sSymbol = s.numer + QLatin1Char('-') + sAnalityka;
        // "ID + 0": the symbol's index finds the row and the few matches are sorted; ordering by the
        // key itself would walk the whole chart along it.
        auto jest = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ? ORDER BY ID + 0"),
                           {sSymbol});
        if (jest->open() && !jest->eof())
            return jest->field(0).asInteger();
    } catch (const std::exception &e) {
        if (bRzucaj)
            throw;
        ui::error(nullptr, QString(), ui::failureText(e));
        return 0;
    }

    int iSlownik = iSlownikId;
    QString sNumer = sAnalityka;
    QString sNazwaKonta = sNazwa;
    // A settlement account's analytic part ends with a five-character counterparty code. For
    // example "1-00015" gives the code "00015" and the number "1-", whose trailing dash is then
    // cut to leave "1"; a part of five characters or fewer is taken whole as the code.
    if (s.rozrachunkowe == 1) {
        QString sKod;
        if (sAnalityka.size() > 5) {
            sKod = sAnalityka.right(5);
            sNumer = sAnalityka.left(sAnalityka.size() - 5);
        } else {
            sKod = sAnalityka;
            sNumer.clear();
        }
        if (sNumer.endsWith(QLatin1Char('-')))
            sNumer.chop(1);
        // Here the counterparty is looked up by its code and also supplies the account's name,
        // replacing the one passed in.
        if (iSlownikId == -100) {
            try {
                auto k = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT FIRST 1 ID, NAZWA_JV FROM KL_KONTAKT WHERE KOD_JV = ? ORDER BY ID"),
                                {sKod});
                if (k->open() && !k->eof()) {
                    iSlownik = k->field(0).asInteger();
                    sNazwaKonta = tekst(*k, 1);
                } else {
                    // An unknown code does not stop the work: the account is still made, with no
                    // dictionary link and a marker in its name, and the user is told even when
                    // bRzucaj is on.
                    iSlownik = 0;
                    sNazwaKonta = sNazwa + QStringLiteral(" __ BEZ KONTRAHENTA !! ");
                    ui::error(nullptr, QStringLiteral("Nie mogę dodać konta"),
                              QStringLiteral("Konto rozrachunkowe dodaję bez kartoteki ") + sSyntetyka + sNumer + sKod
                                  + QStringLiteral(" !! "));
                }
            } catch (const std::exception &e) {
                if (bRzucaj)
                    throw;
                ui::error(nullptr, QString(), ui::failureText(e));
                return 0;
            }
        }
    }
    // A -100 that was not resolved, as on an account that is not a settlement one, must not reach
    // SLOWNIK_ID.
    if (iSlownik < 0)
        iSlownik = 0;
    try {
        // The ID is drawn before the insert, so it can be returned without reading the row back.
        const int id = int(fb::generatorNext(*m_db, *m_tr, QStringLiteral("GEN_JV_PLANKONT_ID")));
        const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
        // The name is cut to 60 characters. NUMER gets the shortened number when a dictionary
        // entry is linked, because sUtworzSymbolKonta adds that entry's code itself; otherwise it
        // gets the whole analytic part.
        fb::executeQuery(m_db, m_tr, QStringLiteral(
            "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
            "SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, BO_NARASTAJACO, SALDO_DWUSTRONNE, "
            "NALEZ_ZOB, DOZ_KSIEG, DATA_ZALOZENIA, DATA_DODANIA, DODAL, WALUTA_ID) "
            "VALUES (?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
               {id, s.id, sNazwaKonta.left(60), s.numer + QLatin1Char('-') + sAnalityka,
                iSlownik > 0 ? sNumer : sAnalityka, s.slownikRodzaj, iSlownik, s.rozrachunkowe, s.blokada, s.bilansowe,
                s.walutowe, s.boNarastajaco, s.saldoDwustronne, s.nalezZob, tDzis, tDzis, m_uzytkownik,
                s.walutaId.toInt() >= 1 ? s.walutaId : QVariant()});
        if (bZatwierdzaj)
            m_tr->commitRetaining();
        return id;
    } catch (const std::exception &e) {
        if (bRzucaj)
            throw;
        ui::error(nullptr, QString(), ui::failureText(e));
        return 0;
    }
}

int CJV::iDodajKontoKontrahenta(fb::Database *db, fb::Transaction *tr, int iSyntetykaId, const QString &sAnalityka,
                                const QString &sNazwa, int iKontrahent)
{
    // The dictionary ID is passed straight on, so with a real counterparty ID the lookup by code
    // is skipped.
    CJV jv(nullptr, db, tr, sesjaMain()->PobierzUzytkownik());
    jv.bZatwierdzaj = false;
    jv.bRzucaj = true;
    return jv.iDodajKontoAnalityczne(iSyntetykaId, QString(), sAnalityka, sNazwa, iKontrahent);
}

// With "201", parts "1", "", "80", "", "", "00015", a positive dictionary ID and both separators
// on, the result is "201-1-80-00015"; with both off it is "201-18000015".
QString CJV::sZlozSymbol(const QString &sSyntetyka, const QStringList &czesci, int iSlownikId, bool bSeparatorCzesci,
                         bool bSeparatorSlownika)
{
    const QString sSep = bSeparatorCzesci ? QStringLiteral("-") : QString();
    QString s;
    bool bPierwsza = true;
    for (int i = 0; i < 5 && i < czesci.size(); ++i) {
        // Blank parts are skipped together with their separator, so no double dash appears.
        if (czesci.at(i).trimmed().isEmpty())
            continue;
        if (!bPierwsza)
            s += sSep;
        s += czesci.at(i);
        bPierwsza = false;
    }
    // The sixth part counts only with a real dictionary entry, and its dash is needed only when
    // something stands before it.
    if (czesci.size() > 5 && !czesci.at(5).isEmpty() && iSlownikId > 0) {
        if (!s.isEmpty() && bSeparatorSlownika)
            s += QLatin1Char('-');
        s += czesci.at(5);
    }
    return s.isEmpty() ? sSyntetyka : sSyntetyka + QLatin1Char('-') + s;
}

// Given parts are joined as they are; without them they are read from the account's row and its
// linked tables. Failed reading of the settings leaves both separators off.
QString CJV::sUtworzSymbolKonta(int iKontoId, const QStringList *czesci, const QString &sSyntetyka, int iSlownikId)
{
    bool bSepCzesci = false;
    bool bSepSlownika = false;
    try {
        auto p = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT PARAGRAF_SEPARATOR, SEPARATOR_PRZED_KONTR FROM JV_PARAMETRY WHERE ID = 0"));
        if (p->open() && !p->eof()) {
            bSepCzesci = !p->field(0).isNull() && p->field(0).asInteger() == 1;
            bSepSlownika = !p->field(1).isNull() && p->field(1).asInteger() == 1;
        }
    } catch (const std::exception &) {
    }
    if (czesci)
        return sZlozSymbol(sSyntetyka, czesci->mid(0, 6), iSlownikId, bSepCzesci, bSepSlownika);

    QString sZapisany;
    try {
        auto k = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT k.NUMER, k.ID_NAD, n.NUMER, d.KOD_JV, p.KOD_JV, pk.KOD_JV, pa.KOD_JV, k.SLOWNIK_NALEZY, k.SLOWNIK_ID, "
            "kk.KOD_JV, b.KOD_JV, k.NAZWA_WYSWIETLANA FROM JV_PLANKONT k "
            "LEFT JOIN JV_PLANKONT n ON n.ID = k.ID_NAD LEFT JOIN JV_DZIAL d ON d.ID = k.DZIAL_ID "
            "LEFT JOIN JV_PARAGRAFY p ON p.ID = k.PARAGRAF_ID LEFT JOIN JV_PARAGRAFY_KOSZT pk ON pk.ID = k.PARAGRAF_KOSZT_ID "
            "LEFT JOIN JV_PARAGRAFY_ANAL pa ON pa.ID = k.PARAGRAF_ANAL_ID LEFT JOIN KL_KONTAKT kk ON kk.ID = k.SLOWNIK_ID "
            "LEFT JOIN KL_BANKI b ON b.ID = k.SLOWNIK_ID WHERE k.ID = ?"),
                        {iKontoId});
        if (!k->open() || k->eof())
            return QString();
        // Kept outside the try block so that a failure after this point can still answer with the
        // stored symbol.
        sZapisany = tekst(*k, 11);
        // An account with no parent is itself the top level, so its own number is the whole
        // symbol.
        if (k->field(1).isNull() || k->field(1).asInteger() < 1)
            return tekst(*k, 0);
        const int iRodzaj = k->field(7).isNull() ? 0 : k->field(7).asInteger();
        QStringList sloty = {tekst(*k, 0), tekst(*k, 3), tekst(*k, 4), tekst(*k, 5), tekst(*k, 6), QString()};
        // SLOWNIK_ID points into different tables depending on the kind: 2 takes the code from
        // KL_KONTAKT, 1 from KL_BANKI. Other kinds leave the slot empty, since a matching ID in
        // either table would be accidental.
        if (iRodzaj == 2)
            sloty[5] = tekst(*k, 9);
        else if (iRodzaj == 1)
            sloty[5] = tekst(*k, 10);
        const int iSlownik = k->field(8).isNull() ? 0 : k->field(8).asInteger();
        return sZlozSymbol(tekst(*k, 2), sloty, iSlownik, bSepCzesci, bSepSlownika);
    } catch (const std::exception &) {
        return sZapisany;
    }
}
