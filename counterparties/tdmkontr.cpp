/*
 * Keeps the counterparty register and its groups open for the program and gathers the rules around
 * them: numbering of codes, uniqueness checks, lookup, saving, deletion and ledger accounts.
 * Constructing a TdmKontr publishes it through the global dmKontr, binds and opens both queries,
 * then runs the exchanges with the other systems. Changes go through the caller's or the session's
 * transaction and are committed with retaining commits, and the saving methods roll back and
 * rethrow on failure. Account creation itself is delegated to a function that has to be registered
 * with vUstawDodajKonto first.
 */
#include "tdmkontr.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/dos/cdoswin.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <vector>

TdmKontr *dmKontr = nullptr;

namespace {

using Button = ui::MessageBox::Button;
using Icon = ui::MessageBox::Icon;

// The list is split on commas without trimming, so a space put after a comma would become part of
// a column name.
const char *const kKolumnyKontr =
    "ID,ID_GRUPA,DOSTAWCA,ODBIORCA,SKROT,PELNA,KOD_POCZT,POCZTA,MIEJSCOWOSC,ULICA,BUDYNEK,LOKAL,NIP,DODAL,"
    "DATA_DODANIA,ZMIENIL,DATA_ZMIANY,EMAIL,WWW,TELEFON,TELEFON_KOM,FAX,REGON,KOD_JV,PLATNIK_VAT,ROLNIK,PESEL,OPIS,"
    "BLOKADA,WIDOCZNY,TERMIN,RABAT,NAZWA_JV";

// The gauge is optional; with a null pointer progress is simply not reported.
void vPostep(ui::Gauge *g, int i)
{
    if (g)
        g->setValue(i);
}

// A query that has no database of its own falls back to the session's main one, and
// transakcjaZbioru does the same for the transaction, so a check made for a bound query sees that
// transaction's own uncommitted rows.
fb::Database *bazaZbioru(fb::Query *q)
{
    return q && q->database() ? q->database() : sesjaMain()->dbGlowna;
}

fb::Transaction *transakcjaZbioru(fb::Query *q)
{
    return q && q->transaction() ? q->transaction() : sesjaMain()->tsnGlowna;
}

// A whole text read as an integer; false for anything else.
bool bLiczba(const QString &s, long long &wynik)
{
    bool ok = false;
    wynik = s.trimmed().toLongLong(&ok);
    return ok;
}

// A static inside the function is created on first use, so the account function can be registered
// before any TdmKontr exists and outlives each of them.
TdmKontr::DodajKonto &dodajKontoFn()
{
    static TdmKontr::DodajKonto f;
    return f;
}

} // namespace

QStringList kolumnyKontrahenta()
{
    return QString::fromLatin1(kKolumnyKontr).split(QLatin1Char(','));
}

TdmKontr::TdmKontr(QObject *owner, ui::Gauge *gauge)
    : QObject(owner), m_gauge(gauge)
{
    setObjectName(QStringLiteral("dmKontr"));
    queGrupyKontr = new fb::Query(this);
    queGrupyKontr->setObjectName(QStringLiteral("queGrupyKontr"));
    queGrupyKontr->setSql(QStringLiteral("SELECT * FROM KL_KONTAKT_GRUPA"));
    updGrupyKontr = CSesja::updTabeli(this, QStringLiteral("updGrupyKontr"), QStringLiteral("KL_KONTAKT_GRUPA"),
                                       {QStringLiteral("ID"), QStringLiteral("ID_NAD"), QStringLiteral("NAZWA"),
                                        QStringLiteral("OPIS")},
                                       true);
    queGrupyKontr->setUpdateObject(updGrupyKontr);
    dscGrupyKontr = new fb::DataSource(this);
    dscGrupyKontr->setDataSet(queGrupyKontr);

    queKontr = new fb::Query(this);
    queKontr->setObjectName(QStringLiteral("queKontr"));
    queKontr->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("*"), QStringLiteral("FROM"),
                                 QStringLiteral("KL_KONTAKT"), QStringLiteral("WHERE"), QStringLiteral("ID > 0 "),
                                 QStringLiteral("ORDER BY "), QStringLiteral("SKROT ASC")});
    updKontr = CSesja::updTabeli(this, QStringLiteral("updKontr"), QStringLiteral("KL_KONTAKT"), kolumnyKontrahenta(),
                                  true);
    queKontr->setUpdateObject(updKontr);

    // The global is set before the data is loaded, so code reached from the two calls below can
    // already use it. The exchange comes second because it works on queKontr, which vPrzydzielDane
    // binds and opens.
    dmKontr = this;
    vPrzydzielDane();
    vAktualizujZDos();
}

void TdmKontr::vAktualizujZDos()
{
    // The exchanges with the DOS edition and the invoicing system run only when their switches
    // are on; otherwise they do nothing and show nothing.
    if (!dmMain || !sesjaMain()->dbGlowna || !sesjaMain()->dbGlowna->connected())
        return;
    CDosWin dos(this, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    const int iDos = dos.iKontrahentAktualizacja(m_gauge, queKontr, false, false, false);
    if (iDos > 0)
        ui::warning(nullptr, QStringLiteral("Informacja aktualizacji"),
                    QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :%1").arg(iDos));
    const int iFakt = dos.iKontrahentFaktAktualizacja(m_gauge, queKontr, false);
    if (iFakt > 0)
        ui::warning(nullptr, QStringLiteral("Informacja aktualizacji"),
                    QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu TARVISTO :%1").arg(iFakt));
    // The open list was read before the exchange, so it is refreshed only if one of the two
    // updates reported changed counterparties.
    if (iDos > 0 || iFakt > 0) {
        try {
            if (queKontr->active())
                queKontr->refresh();
        } catch (const std::exception &) {
            // The list reads the register again when it opens.
        }
    }
}

TdmKontr::~TdmKontr()
{
    // Another instance may have taken over the global in its own constructor; destroying the older
    // one must then leave the pointer alone.
    if (dmKontr == this)
        dmKontr = nullptr;
}

// Can be called again to rebind the queries: each is closed if active, attached to the session's
// main database and transaction, and reopened if there is a connection. A failure is shown to the
// user and ends the method, which leaves the separator empty because it was cleared at the start.
void TdmKontr::vPrzydzielDane()
{
    m_sSeparatorKontr.clear();
    if (!dmMain || !sesjaMain()->dbGlowna)
        return;
    try {
        vPostep(m_gauge, 16);
        if (queGrupyKontr->active())
            queGrupyKontr->close();
        sesjaMain()->vPrzydzielDane(queGrupyKontr, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        if (sesjaMain()->dbGlowna->connected())
            queGrupyKontr->open();
        vPostep(m_gauge, 33);
        if (queKontr->active())
            queKontr->close();
        sesjaMain()->vPrzydzielDane(queKontr, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        if (sesjaMain()->dbGlowna->connected())
            queKontr->open();
        vPostep(m_gauge, 50);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmKontr->vPrzydzielDane(...) \n\n") + CTeksty::sOpisBledu(e));
        return;
    }
    auto par = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("SELECT * FROM JV_PARAMETRY WHERE ID=0"), {}, false);
    if (!par)
        return;
    try {
        if (!par->eof() && par->fieldByName(QStringLiteral("SEPARATOR_PRZED_KONTR")).asInteger() == 1)
            m_sSeparatorKontr = QStringLiteral("-");
    } catch (const std::exception &) {
        // An older ledger row without the column keeps the codes unseparated.
    }
}

// Brings a number to the configured code length, by zeros on the left or by keeping just the last
// digits. With a length of 5, "123" becomes "00123" and "1234567" becomes "34567". A length of
// zero or less gives an empty string.
QString TdmKontr::sUtworzKOD_JV(const QString &sNumer) const
{
    const int iDlugosc = dmMain ? sesjaMain()->PobierzJV_KontrKodDlugosc() : 5;
    if (iDlugosc <= 0)
        return {};
    if (sNumer.size() > iDlugosc)
        return sNumer.right(iDlugosc);
    return sNumer.rightJustified(iDlugosc, QLatin1Char('0'));
}

// Proposes the next free code number by comparing the generator with the codes in use. An empty
// register returns the generator value itself; a last code that is not a number, or a failed
// query, returns 99999. The parameter is ignored.
int TdmKontr::iZnajdzNumerDok(int)
{
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        // A step of 0 reads the generator without advancing it, so asking for a proposal uses up
        // no number.
        s.setSql(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) AS ILE FROM RDB$DATABASE"));
        s.execQuery();
        const long long g = s.field(0).asInt64();
        s.close();
        s.setSql(QStringList{QStringLiteral("select a.KOD_JV AS IND, GEN_ID(KOD_KONTR_KOD, 0) AS ILE"),
                             QStringLiteral("from KL_KONTAKT a, RDB$DATABASE WHERE A.ID>0 ORDER BY a.KOD_JV")});
        s.execQuery();
        QStringList kody;
        bool bWiersze = false;
        for (; !s.eof(); s.next()) {
            bWiersze = true;
            kody << (s.field(0).isNull() ? QString() : s.field(0).asString());
        }
        if (!bWiersze)
            return int(g);
        long long ostatni = 0;
        if (!bLiczba(kody.last(), ostatni))
            return 99999;
        std::vector<long long> v;
        bool bWstawiony = false;
        for (const QString &k : std::as_const(kody)) {
            if (k.isNull())
                continue;
            // A code that is not a whole number takes part as 0, while a NULL code was skipped
            // above.
            long long n = 0;
            if (!bLiczba(k, n))
                n = 0;
            v.push_back(n);
            // The generator value g is added once, at the first step from a code not above it to
            // one above it, so a gap can be measured from g. With g = 3 and codes 1, 2, 7 the list
            // becomes 1, 2, 3, 7 and the loop below returns 4. Without the insertion the gap after
            // 2 would offer 3, which is not above g, and the result would be 8.
            if (!bWstawiony && v.back() > g && (v.size() < 2 || v[v.size() - 2] <= g)) {
                // The counter stands between the code just read and the one before it.
                v.insert(v.end() - 1, g);
                bWstawiony = true;
            }
        }
        for (std::size_t i = 1; i < v.size(); ++i) {
            const long long a = v[i - 1], b = v[i];
            if (std::llabs(b - a) > 1 && a + 1 > g)
                return int(a + 1);
        }
        // No gap lies above the generator, so the larger of g and the last code plus one wins:
        // codes 1 to 5 give 6 for g = 3, and 10 for g = 10.
        return int(g > ostatni + 1 ? g : ostatni + 1);
    } catch (const std::exception &) {
        return 99999;
    }
}

// Returns the message to show when another counterparty has the code, or an empty string when no
// clash was found, which includes a query that could not be run. The row iId is left out of the
// count so that a record does not clash with itself.
QString TdmKontr::sSprawdzKontrahentKod(fb::Query *zbior, const QString &sKod, int iId)
{
    const QString sZapytanie =
        QStringLiteral("select count(*) as ILE from kl_kontakt e where e.id!=? and e.KOD_JV=?");
    const QString sKomunikat = QStringLiteral("Pole kod kontrahenta musi być unikalne. Symbol ") + sKod;
    try {
        auto s = CSesja::sqlOtworz(bazaZbioru(zbior), transakcjaZbioru(zbior), sZapytanie, {iId, sKod}, false);
        if (!s)
            return {};
        if (s->field(0).asInteger() > 0)
            return sKomunikat + QStringLiteral(" jest juz w użyciu.");
        // Next year's database is consulted only while it is connected; a code free in the current
        // one can still be taken there.
        if (sesjaMain()->dbNast && sesjaMain()->tsnNast && sesjaMain()->dbNast->connected()) {
            auto n = CSesja::sqlOtworz(sesjaMain()->dbNast, sesjaMain()->tsnNast, sZapytanie, {iId, sKod}, false);
            if (n && n->field(0).asInteger() > 0)
                return sKomunikat + QStringLiteral(" jest juz w użyciu w bazie przyszłego roku.");
        }
    } catch (const std::exception &) {
    }
    return {};
}

// Looks for a duplicate only when the number is exactly 13 characters long; any other length, and
// a query that did not open, counts as unique.
bool TdmKontr::bUnikalnyNIP(const QString &sNip, int iId)
{
    if (sNip.size() != 13)
        return true;
    auto s = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID <> ? AND NIP = ?"), {iId, sNip},
                                false);
    return !s || s->field(0).asInteger() == 0;
}

// Returns the ID of the counterparty whose field equals the value exactly, or -1 if there is none,
// the register is being edited or an error occurs. On success queKontr is left standing on the row
// found.
int TdmKontr::iKontrahentPoPolu(QObject *, const QString &sPole, const QString &sWartosc)
{
    try {
        if (!queGrupyKontr->active())
            queGrupyKontr->open();
        if (!queKontr->active()) {
            queKontr->sql()[5] = QStringLiteral(" ID>0");
            queKontr->open();
        }
        // This has to come before the close below, since the register is reloaded for the search.
        if (queKontr->isEditing()) {
            ui::MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Zbiór kontrahentów znajduje się w trybie edycji.\nNajpierw zapisz zmiany "
                                                "w zbiorze kontrahentów!!"),
                                 Icon::Warning);
            return -1;
        }
        queKontr->close();
        // Resetting the condition makes the search cover the whole register, whatever narrower
        // condition was left in this line.
        queKontr->sql()[5] = QStringLiteral(" ID>0");
        queKontr->open();
        fb::LocateOptions opcje;
        opcje.partialKey = true;
        // The partial search may stop at a longer value, such as "ABC" for "AB", so the field is
        // compared again in full.
        if (queKontr->locate(sPole, QVariantList{sWartosc}, opcje) && queKontr->fieldByName(sPole).asString() == sWartosc)
            return queKontr->fieldByName(QStringLiteral("ID")).asInteger();
    } catch (const std::exception &) {
    }
    return -1;
}

int TdmKontr::iKontrahentPoPoluJV(QObject *, const QString &, const QString &)
{
    ui::showMessage(QStringLiteral("Not avaliable"));
    return -1;
}

// Recognises a failed save by the constraint name in the error text. True means that a new record
// was given a fresh code and the save can be tried again; false means that the record still needs
// the user or that the error is a different one.
bool TdmKontr::bKontrPostError(fb::Query *zbior, const std::exception &blad)
{
    const QString sTekst = QString::fromUtf8(blad.what());
    bool bPonow = false;
    if (sTekst.contains(QLatin1String("UNQ_KL_KONTAKT_KOD_JV"))) {
        if (zbior->state() == fb::DataSetState::Insert) {
            // Each call advances the generator, so repeated clashes move on to a new number
            // instead of meeting the same one.
            auto s = CSesja::sqlOtworz(zbior->database(), zbior->transaction(),
                                        QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD,1) AS ILE FROM RDB$DATABASE"), {}, false);
            if (s) {
                zbior->fieldByName(QStringLiteral("KOD_JV")).setValue(sUtworzKOD_JV(QString::number(s->field(0).asInt64())));
                bPonow = true;
            }
        } else {
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd zapisu danych"),
                                 QStringLiteral(" Pole Kod JV  musi być unikalne "), Icon::Warning);
        }
    }
    if (sTekst.contains(QLatin1String("UNQ_KL_KONTAKT_SKROT"))) {
        ui::MessageBox::show(nullptr, QStringLiteral("Błąd zapisu danych"), QStringLiteral(" Pole SKROT musi być unikalne "),
                             Icon::Warning);
        // A fresh code does not cure a duplicate SKROT, so this overrides a retry decided above.
        bPonow = false;
    }
    return bPonow;
}

// Only the side effect of GEN_ID matters here. Generators stand outside transaction control in
// Firebird, so a later rollback does not give the number back.
void TdmKontr::vZuzyjLicznikKodu(fb::Database *baza, fb::Transaction *transakcja)
{
    CSesja::sqlOtworz(baza, transakcja, QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD,1) AS ILE FROM RDB$DATABASE"), {},
                       false);
}

void TdmKontr::vUstawDodajKonto(DodajKonto f)
{
    dodajKontoFn() = std::move(f);
}

const TdmKontr::DodajKonto &TdmKontr::dodajKonto()
{
    return dodajKontoFn();
}

CKontrahent::CKontrahent()
    : CKontrahent(nullptr)
{
}

CKontrahent::CKontrahent(ui::Gauge *gauge)
{
    // The pointer is not lost: the TdmKontr constructor stores itself in dmKontr, and the
    // destructor below deletes it from there.
    new TdmKontr(nullptr, gauge);
}

CKontrahent::~CKontrahent()
{
    delete dmKontr;
    dmKontr = nullptr;
}

namespace {

void vWycofaj(fb::Transaction *tr)
{
    try {
        tr->rollbackRetaining();
    } catch (const std::exception &) {
        // The first failure is the one to tell.
    }
}

} // namespace

// After a failed commit the pending changes are rolled back before the exception goes on, so they
// do not linger in the retained transaction and slip into a later commit.
void TdmKontr::vZatwierdz(fb::Transaction *tr)
{
    try {
        tr->commitRetaining();
    } catch (...) {
        vWycofaj(tr);
        throw;
    }
}

void TdmKontr::vZakonczZapisKontrahenta(fb::Database *db, fb::Transaction *tr, bool bNowy, const QStringList &konta,
                                        const QString &sKod, const QString &sNazwa, int iIdKontrahenta)
{
    // The accounts are created before the commit, so they and the pending record are kept or
    // withdrawn together. The counter is advanced only for a new counterparty and only while
    // bKodZmieniony is not set.
    try {
        if (bNowy && !bKodZmieniony)
            vZuzyjLicznikKodu(db, tr);
        if (!konta.isEmpty())
            vUtworzKonta(konta, db, tr, sKod, sNazwa, iIdKontrahenta);
        tr->commitRetaining();
    } catch (...) {
        vWycofaj(tr);
        throw;
    }
}

void TdmKontr::vUsunKontrahenta(fb::Query *zbior)
{
    zbior->transaction()->deleteRetained(*zbior);
}

// Deletes the group iId if no counterparty belongs to any group in sLista, a comma-separated list
// of ids such as 4,7,9. False means that nothing was deleted: a group is occupied, the count did
// not open or the group was not found.
bool TdmKontr::bUsunGrupe(int iId, const QString &sLista)
{
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    try {
        auto s = CSesja::sqlOtworz(sesjaMain()->dbGlowna, tr,
                                   QStringLiteral(" SELECT COUNT(*) AS ILE FROM KL_KONTAKT WHERE ID_GRUPA IN (") + sLista
                                       + QStringLiteral(")"),
                                   {}, false);
        if (!s || s->field(0).asInteger() != 0)
            return false;
        s.reset();
        fb::Query *g = queGrupyKontr;
        if (!g->locate(QStringLiteral("ID"), iId))
            return false;
        g->deleteRecord();
        tr->commitRetaining();
        return true;
    } catch (...) {
        vWycofaj(tr);
        throw;
    }
}

// Walks the whole query from its first row, leaving it at the end, and commits once for all rows.
// The savepoint is released only after the last row has gone through, so an exception on the way
// skips both the release and the commit.
void TdmKontr::vUtworzKontaWszystkim(fb::Query *zbior, const QStringList &konta)
{
    fb::Transaction *tr = zbior->transaction();
    fb::Savepoint punkt(*tr);
    for (zbior->first(); !zbior->eof(); zbior->next())
        vUtworzKonta(konta, zbior->database(), tr, zbior->fieldByName(QStringLiteral("KOD_JV")).asString(),
                     zbior->fieldByName(QStringLiteral("NAZWA_JV")).asString(), zbior->fieldByName(QStringLiteral("ID")).asInteger());
    punkt.release();
    tr->commitRetaining();
}

// Does nothing until an account function is registered. An entry without a semicolon is a parent
// number and the account gets sKod unchanged; text after a semicolon is put before the code. With
// the separator "-" and sKod "00123", the entry "201;5" calls the function with 201 and "5-00123".
void TdmKontr::vUtworzKonta(const QStringList &lista, fb::Database *db, fb::Transaction *tr, const QString &sKod,
                            const QString &sNazwa, int iIdKontrahenta)
{
    const DodajKonto &dodaj = dodajKonto();
    if (!dodaj)
        return;
    for (const QString &wpis : lista) {
        const int sr = int(wpis.indexOf(QLatin1Char(';')));
        if (sr < 0)
            dodaj(db, tr, wpis.toInt(), sKod, sNazwa, iIdKontrahenta);
        else
            dodaj(db, tr, wpis.left(sr).toInt(), wpis.mid(sr + 1) + sSeparatorKontr() + sKod, sNazwa, iIdKontrahenta);
    }
}
