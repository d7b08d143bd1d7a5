/*
 * Sets up the datasets through which invoices, their VAT lines, the register dictionaries and the
 * VAT-7 and CIT-2 returns are read and written. The constructor pairs the editable selects with
 * update objects built from column lists, ties the queries to the main session's database and
 * hangs the rules on dataset events: defaults, formats, the closed-month guard and the returns'
 * totals. The guard compares an invoice's VAT period with the last closed one, which
 * vWczytajParametry loads, so that method has to run before edits are judged. queWybierz is a
 * scratch query shared by several methods, each of which closes it before giving it new SQL.
 */
#include "tdm.h"
#include "cfaktura.h"
#include "deklaracje.h"

#include "corelib/session/nowyzbior.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>

#include <QDate>
#include <QStringList>
#include <stdexcept>
#include <sys/formats.h>

// The module in use, reachable without a pointer to it. The constructor sets it as its last step,
// so other code does not find a half-built module here.
TDM *DM = nullptr;

namespace {

// Splits at bare commas and trims nothing, so the lists must have no spaces around the names.
QStringList kolumny(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(','));
}

// The DOK_FZ columns given to the update object. What the select adds from other tables, such as
// KONTRAHENT_NAZWA or NUMER_DOK_JV, is left out because DOK_FZ has no such columns. The literals
// are joined as they stand: without the comma at the end of a line two names would fuse into one.
const char *const kKolumnyFZ =
    "ID,ID_OKRESU,ID_OKRESU_VAT,ID_REJESTRU,ID_PRZELEWU,ID_NOTY,NR_FAKTURY,NR_WLASNY,ID_KONTRAHENTA,ID_KONTA_BANK,"
    "ID_DOKUMENTU_JV,PARAGRAF,AUTO_DEKRETACJA,KOMPLET_PZ,ID_OKRESU_KOMPL,DATA_WYSTAWIENIA,DATA_WPLYNIECIA,KOREKTA,"
    "TERMIN_DNI,TERMIN_ZAPLATY,SPOSOB_ZAPLATY,ZALICZKA,KONTO_GOT,NETTO_REJ,VAT_REJ,BRUTTO_REJ,NETTO,VAT,BRUTTO,"
    "DOKUMENT_WALUTOWY,WALUTA,KURS,KWOTA_WALUTOWA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,TRESC";
// The DOK_FS columns. Sales have DATA_SPRZEDAZY, DATA_OPERACJI and ZRODLO, and lack the purchase
// side's ID_KONTA_BANK, PARAGRAF and ID_OKRESU_KOMPL, so the two lists cannot be swapped.
const char *const kKolumnyFS =
    "ID,ID_OKRESU,ID_OKRESU_VAT,ID_REJESTRU,ID_PRZELEWU,NR_FAKTURY,ID_NOTY,NR_WLASNY,ID_KONTRAHENTA,ID_DOKUMENTU_JV,"
    "AUTO_DEKRETACJA,KOMPLET_PZ,KOREKTA,DATA_WYSTAWIENIA,DATA_SPRZEDAZY,DATA_WPLYNIECIA,TERMIN_DNI,TERMIN_ZAPLATY,"
    "SPOSOB_ZAPLATY,ZALICZKA,KONTO_GOT,DATA_OPERACJI,NETTO_REJ,VAT_REJ,BRUTTO_REJ,NETTO,VAT,BRUTTO,DOKUMENT_WALUTOWY,"
    "WALUTA,KURS,KWOTA_WALUTOWA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,ZRODLO,TRESC";
// One list serves both RE_FZ and RE_FS, so a column added here must exist in both tables. The
// looked-up VAT_SYMBOL, GRUPA_OPIS and CECHA1 are for display and stay out of it.
const char *const kKolumnyLinii =
    "ID,ID_FAKTURY,ID_DOK_JV,ID_GRUPA,ID_STAWKA_VAT,ID_REJ_OPISY,ODLICZANIE,NETTO,VAT,BRUTTO,ID_CECHA1,ID_CECHA2,"
    "ID_CECHA3,ID_CECHA4,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY";

// The header lines of an invoice list; the windows replace lines 5, 6 and 8 by index.
QStringList naglowki(const QString &sTabela, bool bSprzedaz)
{
    QStringList l = {
        QStringLiteral("SELECT a.*, b.PELNA as KONTRAHENT_NAZWA, b.NIP as KONTRAHENT_NIP, b.KOD_JV as KONTRAHENT_KOD_JV, "
                       "b.SKROT as KONTRAHENT_SKROT,b.NAZWA_JV as KONTRAHENT_NAZWA_JV,"),
        QStringLiteral("(select d.NUMER_DOK from JV_DOKUMENTY d where d.ID=a.ID_DOKUMENTU_JV) as NUMER_DOK_JV"),
        QStringLiteral("FROM"),
        QStringLiteral(" %1  a , KL_KONTAKT b").arg(sTabela),
        QStringLiteral("WHERE a.ID_KONTRAHENTA=b.ID and"),
        QStringLiteral("a.id >0 "),
        QString(),
        QStringLiteral("ORDER BY"),
        QStringLiteral("a.ID"),
        QString(),
        QString(),
    };
    // The sales list is one line longer, 12 against 11; the extra one goes at the end, so the
    // indexes above mean the same in both lists.
    if (bSprzedaz)
        l << QString();
    return l;
}

} // namespace

// Creates the queries first, then binds them to the session, then attaches the event hooks. The
// hooks capture pointers to the queries made here, so a query must exist before its hook is set.
TDM::TDM(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DM"));
    queFZ = nowyZbior(this, "queFZ", naglowki(QStringLiteral("DOK_FZ"), false), &dscFZ);
    updFZ = CSesja::updTabeli(this, QStringLiteral("updFZ"), QStringLiteral("DOK_FZ"), kolumny(kKolumnyFZ));
    queFZ->setUpdateObject(updFZ);
    queFS = nowyZbior(this, "queFS", naglowki(QStringLiteral("DOK_FS"), true), &dscFS);
    updFS = CSesja::updTabeli(this, QStringLiteral("updFS"), QStringLiteral("DOK_FS"), kolumny(kKolumnyFS));
    queFS->setUpdateObject(updFS);
    // The lines of one invoice: ID_FAKTURY has to be set before opening. The symbol and
    // descriptions come from subselects rather than joins, so a line whose rate, group or feature
    // is missing still appears, with a null text.
    queRFZ = nowyZbior(this, "queRFZ", {QStringLiteral("select a.*, (select s.SYMBOL from RE_STAWKI_VAT s where s.ID = a.ID_STAWKA_VAT) as VAT_SYMBOL, "
                                                     "(select g.OPIS from RE_GRUPY_REJESTRU g where g.ID = a.ID_GRUPA) as GRUPA_OPIS, "
                                                     "(select c.OPIS from RE_CECHY c where c.ID = a.ID_CECHA1) as CECHA1 "
                                                     "from RE_FZ a where a.ID_FAKTURY = :ID_FAKTURY order by a.ID")},
                       &dscRFZ);
    updRFZ = CSesja::updTabeli(this, QStringLiteral("updRFZ"), QStringLiteral("RE_FZ"), kolumny(kKolumnyLinii));
    queRFZ->setUpdateObject(updRFZ);
    queRFS = nowyZbior(this, "queRFS", {QStringLiteral("select a.*, (select s.SYMBOL from RE_STAWKI_VAT s where s.ID = a.ID_STAWKA_VAT) as VAT_SYMBOL, "
                                                     "(select g.OPIS from RE_GRUPY_REJESTRU g where g.ID = a.ID_GRUPA) as GRUPA_OPIS, "
                                                     "(select c.OPIS from RE_CECHY c where c.ID = a.ID_CECHA1) as CECHA1 "
                                                     "from RE_FS a where a.ID_FAKTURY = :ID_FAKTURY order by a.ID")},
                       &dscRFS);
    updRFS = CSesja::updTabeli(this, QStringLiteral("updRFS"), QStringLiteral("RE_FS"), kolumny(kKolumnyLinii));
    queRFS->setUpdateObject(updRFS);

    queRejestry = nowyZbior(this, "queRejestry", {QStringLiteral("select * from RE_REJESTRY order by ID")}, &dscRejestry);
    queStawkiVat = nowyZbior(this, "queStawkiVat", {QStringLiteral("select * from RE_STAWKI_VAT order by KOLEJNY, ID")},
                             &dscStawkiVat);
    queGrupyRejestru = nowyZbior(this, "queGrupyRejestru", {QStringLiteral("select * from RE_GRUPY_REJESTRU order by NR, ID")},
                                 &dscGrupyRejestru);
    queTypyRejestru = nowyZbior(this, "queTypyRejestru", {QStringLiteral("select * from RE_TYPY_REJESTRU order by ID")},
                                &dscTypyRejestru);
    queRok = nowyZbior(this, "queRok", {QStringLiteral("select * from JV_ROK_OBRACHUNKOWY order by ID")}, &dscRok);
    queParametry = nowyZbior(this, "queParametry",
                             {QStringLiteral("select a.*, (select k.KOD from JV_KODY_DOK k where k.ID = a.ID_KODU_DOK_KASOWEGO) "
                                             "as SYMBOL_KASOWEGO_look from RE_PARAMETRY a")},
                             &dscParametry);
    // Keyed: one row by its ID, never the whole table.
    queKontr = nowyZbior(this, "queKontr", {QStringLiteral("select * from KL_KONTAKT where ID = :ID")}, &dscKontr);
    queDok = nowyZbior(this, "queDok", {QStringLiteral("select * from JV_DOKUMENTY where ID = :ID")}, &dscDok);
    // Has no SQL of its own; each user closes it, sets the text and opens it. Two uses cannot
    // overlap, since the second would take the first one's rows away.
    queWybierz = nowyZbior(this, "queWybierz", {}, nullptr);
    queFZNota = nowyZbior(this, "queFZNota", {QStringLiteral("select * from DOK_FZ_NOTA where ID = :ID")}, &dscFZNota);
    updFZNota = CSesja::updTabeli(this, QStringLiteral("updFZNota"), QStringLiteral("DOK_FZ_NOTA"),
                                   kolumny("ID,NR_NOTY,DATA_WYSTAWIENIA,MIESIAC,TRESC_KOR1,TRESC_KOR2,TRESC_KOR3,TRESC_KOR4,"
                                           "TRESC_KOR5,TRESC1,TRESC2,TRESC3,TRESC4,TRESC5,DODAL_IMIE,DODAL_NAZWISKO"));
    queFZNota->setUpdateObject(updFZNota);

    // Must come before the loop below, which already uses queVAT7 and queCIT2 created there.
    vDeklaracje();
    for (fb::Query *q : {queFZ, queRFZ, queFS, queRFS, queTypyRejestru, queGrupyRejestru, queStawkiVat, queRejestry,
                         queRok, queParametry, queVAT7, queCIT2, queKontr, queDok, queWybierz, queFZNota}) {
        // Without a main session the queries are still built, but are given no database or
        // transaction here.
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    }

    // The flag columns take no null; a new header starts unposted, in złoty, not a correction.
    auto domyslne = [](fb::DataSet &d) {
        for (const char *pole : {"AUTO_DEKRETACJA", "DOKUMENT_WALUTOWY", "KOREKTA"})
            d.fieldByName(QString::fromLatin1(pole)).setValue(0);
    };
    queFZ->onNewRecord = domyslne;
    queFS->onNewRecord = domyslne;
    // Dates by the session's date format, amounts with grouped thousands.
    auto formaty = [](fb::DataSet &d) {
        // The fallback serves a module built without a session. One list of names covers both
        // kinds of invoice: findField lets the purchase list pass over DATA_SPRZEDAZY and
        // DATA_OPERACJI, which it does not have.
        const QString data = dmMain ? sesjaMain()->PobierzFormatDaty() : QStringLiteral("dd/mm/yyyy");
        for (const char *pole : {"DATA_WYSTAWIENIA", "DATA_WPLYNIECIA", "DATA_SPRZEDAZY", "TERMIN_ZAPLATY", "DATA_OPERACJI"})
            if (fb::Field *f = d.findField(QString::fromLatin1(pole)))
                f->displayFormat = data;
        for (const char *pole : {"NETTO_REJ", "VAT_REJ", "BRUTTO_REJ", "NETTO", "VAT", "BRUTTO"})
            if (fb::Field *f = d.findField(QString::fromLatin1(pole)))
                f->displayFormat = QStringLiteral("### ### ##0.00");
    };
    queFZ->afterOpen = formaty;
    queFS->afterOpen = formaty;
    // VAT lines are kept at the grosz: shown and edited with two decimals. Their columns are of
    // the amount domain, NUMERIC(15,4): the engine reports only its 18-digit storage, so an
    // amount the domain does not hold (and no VAT can be computed of) is refused by its field.
    auto formatyLinii = [](fb::DataSet &d) {
        for (const char *pole : {"NETTO", "VAT", "BRUTTO"})
            if (fb::Field *f = d.findField(QString::fromLatin1(pole))) {
                // Display and edit formats are set alike, so an amount does not change its look
                // when the user enters the cell.
                f->displayFormat = QStringLiteral("#0.00");
                f->editFormat = QStringLiteral("#0.00");
                f->precision = 15;
            }
    };
    queRFZ->afterOpen = formatyLinii;
    queRFS->afterOpen = formatyLinii;
    // Each lines query is paired with its own header query; crossing them would judge purchase
    // lines by the period of a sales invoice.
    vPilnujOkresu(queFZ, queRFZ);
    vPilnujOkresu(queFS, queRFS);
    // A new purchase VAT line is deducted directly unless told otherwise; sales lines likewise.
    queRFZ->afterInsert = [](fb::DataSet &d) { d.fieldByName(QStringLiteral("ODLICZANIE")).setValue(QStringLiteral("2")); };
    queRFS->afterInsert = [](fb::DataSet &d) { d.fieldByName(QStringLiteral("ODLICZANIE")).setValue(2); };
    DM = this;
}

TDM::~TDM()
{
    // A module created later may have taken DM over; destroying the older one must not clear the
    // pointer to the newer.
    if (DM == this)
        DM = nullptr;
}

// Puts one guard on editing and deleting headers and on editing, deleting and inserting lines.
// Inserting a header is not hooked: before an insert the current row is still another invoice. The
// refusal travels as an exception carrying the message, so code that starts such a change has to
// be ready to catch it.
void TDM::vPilnujOkresu(fb::Query *naglowki, fb::Query *linie)
{
    // The lines are judged by their invoice's VAT period.
    auto straz = [this, naglowki](fb::DataSet &) {
        // With no current header there is no period to judge by, and the change goes through.
        if (!naglowki->active() || naglowki->isEmpty())
            return;
        // A header without a VAT period counts as period 0, which bMiesiacZamkniety treats as
        // closed, so its lines are locked as well.
        const fb::Field &f = naglowki->fieldByName(QStringLiteral("ID_OKRESU_VAT"));
        if (bMiesiacZamkniety(f.isNull() ? 0 : f.asInteger()))
            throw std::runtime_error(sMiesiacZamkniety().toStdString());
    };
    naglowki->beforeEdit = straz;
    naglowki->beforeDelete = straz;
    linie->beforeEdit = straz;
    linie->beforeDelete = straz;
    linie->beforeInsert = straz;
}

bool TDM::bMiesiacZamkniety(int iIdOkresuVat) const
{
    // Compares IDs, so it relies on later periods having higher IDs. With 14 as the last closed
    // period, 13 and 14 are closed and 15 is open. When no period is closed the limit is 0: period
    // 1 is open, but 0, meaning no period, still counts as closed.
    return !(iIdOkresuVat > iOstatniOkresVat);
}

QString TDM::sMiesiacZamkniety()
{
    return QStringLiteral("Miesiąc jest zamknięty !!! Niemożliwa zmiana,dopis,kasowanie!!!");
}

QString TDM::sUzupelnijZerami(int iNumer)
{
    // Gives six characters: 42 becomes "000042". A longer number keeps its last six digits, so
    // 1234567 becomes "234567", the same text as for 234567.
    QString s = QString::number(iNumer);
    if (s.size() > 6)
        return s.right(6);
    return s.rightJustified(6, QLatin1Char('0'));
}

// Reads the last closed period, the program's parameters and the paragraph switch, in that order,
// within one try. An exception is shown to the user and not passed on; whatever was assigned
// before it keeps its new value, and the caller gets no sign of the failure.
void TDM::vWczytajParametry()
{
    try {
        if (!queRok->active())
            queRok->open();
        // Cleared first, so that a database with no closed period ends with 0 and an empty name,
        // not with what an earlier call left.
        iOstatniOkresVat = 0;
        sOstatniOkresVat.clear();
        // The last closed row read wins, as the month closing closes them in order.
        for (queRok->first(); !queRok->eof(); queRok->next()) {
            // The rows come in ID order: with 3, 4 and 5 marked, each overwrites the one before
            // and 5 remains.
            if (queRok->fieldByName(QStringLiteral("ZAVATOWANY")).asInteger() == 1) {
                iOstatniOkresVat = queRok->fieldByName(QStringLiteral("ID")).asInteger();
                sOstatniOkresVat = queRok->fieldByName(QStringLiteral("NAZWA")).asString();
            }
        }
        // Closed after reading, so the next call opens it again and sees periods closed in the
        // meantime.
        queRok->close();

        if (!queParametry->active())
            queParametry->open();
        auto i = [this](const char *pole) { return queParametry->fieldByName(QString::fromLatin1(pole)).asInteger(); };
        auto s = [this](const char *pole) { return queParametry->fieldByName(QString::fromLatin1(pole)).asString(); };
        // With no parameters row the members keep the values they had before the call.
        if (!queParametry->isEmpty()) {
            iCzyNrWlasnyFZ = i("CZY_NR_WLASNY_FZ");
            iCzyNrWlasnyFS = i("CZY_NR_WLASNY_FS");
            iCzyRejestrKasowy = i("CZY_REJESTR_KASOWY");
            iIdKoduDokKasowego = i("ID_KODU_DOK_KASOWEGO");
            // The select spells this alias SYMBOL_KASOWEGO_look without quotes, and Firebird turns
            // unquoted names into capitals, hence the capitals here.
            sSymbolKasowego = s("SYMBOL_KASOWEGO_LOOK");
            sJakaTresc = s("JAKA_TRESC");
            dProcentRozliczany = queParametry->fieldByName(QStringLiteral("PROCENT_ROZLICZANY")).asDecimal().toDouble();
            iCzyDrukVatZw = i("CZY_DRUK_VAT_ZW");
            iCzyPzZXq = i("CZY_PZ_Z_XQ");
            iStawkaPodatku = int(queParametry->fieldByName(QStringLiteral("STAWKA_PODATKU")).asDecimal().toInt64());
            iCzyPrzelew = i("CZY_PRZELEW");
            iCzyOdswiezac = i("CZY_ODSWIEZAC");
            iIdKoduDokOdchylen = i("ID_KODU_DOK_ODCHYLEN");
            sKontoOdchylenPZ = s("KONTO_ODCHYLEN_PZ");
            sKontoOdchylenFakt = s("KONTO_ODCHYLEN_FAKT");
            iIdCechyTowarow = i("ID_CECHY_TOWAROW");
        }
        queParametry->close();

        // The paragraph switch lives in the ledger's parameters in every database this
        // program opens (the schema is upgraded at login).
        queWybierz->close();
        // The row with the lowest ID decides; with no row at all the switch is 0.
        queWybierz->setSql(QStringLiteral("select first 1 POKAZ_PARAGRAF from JV_PARAMETRY order by ID"));
        queWybierz->open();
        iPokazParagraf = queWybierz->isEmpty() ? 0 : queWybierz->fieldByName(QStringLiteral("POKAZ_PARAGRAF")).asInteger();
        queWybierz->close();
    } catch (const std::exception &e) {
        ui::error(nullptr, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
    }
}

QString TDM::sNazwaKlucza(const fb::Error &blad)
{
    // An empty result has two meanings: the error is not about a duplicate key, or its message
    // names no key. Callers cannot tell them apart from the text alone.
    if (!blad.hasCode(fb::codes::no_dup) && !blad.hasCode(fb::codes::unique_key_violation))
        return {};
    // The engine names the index or constraint as the first quoted name of its message.
    const QString &t = blad.message();
    // Takes what stands between the first two quotes. In 'constraint "UNQ_A" on table "B"' a is 11
    // and b is 17, so five characters from position 12 give UNQ_A. With no quote, or only one, b
    // is -1, the test b > a fails and the result is empty.
    const int a = t.indexOf(QLatin1Char('"'));
    const int b = a < 0 ? -1 : t.indexOf(QLatin1Char('"'), a + 1);
    return b > a ? t.mid(a + 1, b - a - 1) : QString();
}

// Leaves the checks and the write to CFaktura::zapiszWiersz and passes it a callback that tells
// the user the own number was raised. A refusal becomes false; any other kind of exception goes on
// to the caller.
bool TDM::bZapiszNaglowek(bool bSprzedaz)
{
    try {
        CFaktura::zapiszWiersz(bSprzedaz ? queFS : queFZ, bSprzedaz, [] {
            ui::information(nullptr, QStringLiteral("Zwiększono Numer własny faktury "), QStringLiteral("Numer własny faktury musi być unikalny"));
        });
        return true;
    } catch (const CFaktura::Odmowa &o) {
        // A refusal with an empty text shows nothing here, yet the result is still false and the
        // row must not be taken as saved.
        if (!o.tekst().isEmpty())
            ui::error(nullptr, o.tytul(), o.tekst());
        return false;
    }
}

// An unknown or empty code gives "X"; the codes are matched in capitals only. A code added here
// must also go into bSposobZaplatyPoprawny and the message of sSposobZaplatyBlad.
QString TDM::sSposobZaplatyTekst(const QString &sKod)
{
    if (sKod == QLatin1String("G"))
        return QStringLiteral("G - gotówka");
    if (sKod == QLatin1String("P"))
        return QStringLiteral("P - przelew");
    if (sKod == QLatin1String("C"))
        return QStringLiteral("C - czek");
    if (sKod == QLatin1String("Z"))
        return QStringLiteral("Z - zaliczenie pocztowe");
    if (sKod == QLatin1String("I"))
        return QStringLiteral("I -inne");
    return QStringLiteral("X");
}

bool TDM::bSposobZaplatyPoprawny(const QString &sKod)
{
    // The length test is needed because contains looks for a substring: without it "GP" and the
    // empty text would pass. A small "g" is refused.
    return sKod.size() == 1 && QStringLiteral("GPCZI").contains(sKod);
}

QString TDM::sSposobZaplatyBlad()
{
    return QStringLiteral("Sposób zapłaty dopuszczalny :\n G - gotówka\n P  - przelew\n C - czek\n Z - zaliczenie "
                          "pocztowe\n I - Inny!!!");
}

// Returns 0.00 for a true zero rate, for an unknown ID and for a failed read alike, so a caller
// that must tell them apart has to check the ID itself. It takes over queWybierz, so it must not
// be called while other rows are being read from that query.
sys::Decimal TDM::stawkaProcent(int iIdStawki)
{
    try {
        queWybierz->close();
        queWybierz->setSql(QStringLiteral("select STAWKA from RE_STAWKI_VAT where ID = :ID"));
        queWybierz->paramByName(QStringLiteral("ID")).setValue(iIdStawki);
        queWybierz->open();
        // The value is taken out before the query closes, since the field speaks for the current
        // row.
        const sys::Decimal w =
            queWybierz->isEmpty() ? sys::Decimal(0, 2) : queWybierz->fieldByName(QStringLiteral("STAWKA")).asDecimal();
        queWybierz->close();
        return w;
    } catch (const std::exception &) {
        return sys::Decimal(0, 2);
    }
}

namespace {

// Collects numbered boxes into a map from number to value: with 'C', 20 and 70 it looks at C20 to
// C70. A null box or one without a field gets no entry, so what an empty box counts as is left to
// the code that sums them.
vat::Pola pola(fb::DataSet &z, QChar litera, int od, int doo)
{
    vat::Pola p;
    for (int n = od; n <= doo; ++n) {
        if (fb::Field *f = z.findField(QString(litera) + QString::number(n)); f && !f->isNull())
            p[n] = f->asDecimal();
    }
    return p;
}

// A name the dataset lacks is skipped silently, so a misspelt one shows only as a field that stays
// empty. The amount is wrapped as a Decimal and does not pass through a floating-point number on
// its way into the variant.
void ustaw(fb::DataSet &z, const char *pole, const sys::Decimal &w)
{
    if (fb::Field *f = z.findField(QString::fromLatin1(pole)))
        f->setValue(QVariant::fromValue(w));
}

// Only 2 in KOREKTA marks a correction of a return, and only 1 in BLOKADA a locked one. The texts
// fit the field sizes set in vDeklaracje, 7 and 3 characters; a longer wording needs a larger size
// there.
void opisy(fb::DataSet &z)
{
    fb::Field *k = z.findField(QStringLiteral("KOREKTA"));
    fb::Field *b = z.findField(QStringLiteral("BLOKADA"));
    if (fb::Field *f = z.findField(QStringLiteral("OpisKorekta")))
        f->setValue(k && k->asInteger() == 2 ? QStringLiteral("Korekta") : QStringLiteral("       "));
    if (fb::Field *f = z.findField(QStringLiteral("OpisBlokada")))
        f->setValue(b && b->asInteger() == 1 ? QStringLiteral("Tak") : QStringLiteral("..."));
}

// Paired by position with the w arrays in both CIT-2 hooks, and the digits name the box a total is
// stored in. A new total must go into the same place in all three lists: the loops run to this
// array's size and would read past the end of a shorter w.
const char *const kSumyCIT2[] = {"Sum22", "Sum23", "Sum25", "Sum26", "Sum30", "Sum34", "Sum35",
                                 "Sum36", "Sum38", "Sum40", "Sum42", "Sum43", "Sum45", "Sum47"};

} // namespace

// Builds the two returns' queries, their written columns and their calculated fields. The totals
// are recalculated for display in onCalcFields; for CIT-2 they are also copied into the stored
// boxes before a post, while for VAT-7 no such copying is set up here.
void TDM::vDeklaracje()
{
    queVAT7 = nowyZbior(this, "queVAT7", {QStringLiteral("SELECT * FROM  RE_VAT7")}, &dscVAT7);
    queCIT2 = nowyZbior(this, "queCIT2", {QStringLiteral("select * from RE_CIT2"), QStringLiteral("order by DATA_DO")}, &dscCIT2);
    QStringList vat7 = {QStringLiteral("ID"), QStringLiteral("ID_OKRESU"), QStringLiteral("ROK"), QStringLiteral("MC"),
                        QStringLiteral("KOLEJNY_NR"), QStringLiteral("KOREKTA"), QStringLiteral("WERSJA"), QStringLiteral("BLOKADA")};
    // Boxes C20 to C70, the same range the calculation hook reads; widening the form means
    // changing both.
    for (int n = 20; n <= 70; ++n)
        vat7 << QStringLiteral("C%1").arg(n);
    // The closing sections and the taxpayer's header are written with the boxes.
    vat7 << QString::fromLatin1("P1,P2,P3,P4,P5,P6,P7,P8,P9,WNIOSEK1,WNIOSEK2,IMIE,NAZWISKO,TELEFON,DATA_WYPELNIENIA,NIP_FIRMY,"
                                "URZAD_SKARBOWY,NAZWA_PELNA,KRAJ,WOJEWODZTWO,POWIAT,GMINA,ULICA,NR_DOMU,NR_LOKALU,MIEJSCOWOSC,"
                                "KOD_POCZTOWY,POCZTA,OSOBA_FIZYCZNA,PESEL_W,NAZWISKO_W,IMIE_W,IMIE_2_W,DATA_URODZENIA_W")
                .split(QLatin1Char(','));
    updVAT7 = CSesja::updTabeli(this, QStringLiteral("updVAT7"), QStringLiteral("RE_VAT7"), vat7);
    queVAT7->setUpdateObject(updVAT7);
    QStringList cit2 = {QStringLiteral("ID"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"), QStringLiteral("ID_OKRESU_OD"),
                        QStringLiteral("ID_OKRESU_DO"), QStringLiteral("KOLEJNY_NR"), QStringLiteral("KOREKTA"),
                        QStringLiteral("WERSJA"), QStringLiteral("BLOKADA"), QStringLiteral("STAWKA_PODATKU")};
    for (int n = 19; n <= 60; ++n)
        cit2 << QStringLiteral("P%1").arg(n);
    // The attachments, the signatory and the taxpayer's header are written with the boxes.
    cit2 << QString::fromLatin1("ZAL1,ZAL2,ZAL3,IMIE,NAZWISKO,DATA_WYPELNIENIA,TELEFON,OSOBA_FIZYCZNA,NIP_FIRMY,URZAD_SKARBOWY,"
                                "NAZWA_PELNA,KRAJ,WOJEWODZTWO,POWIAT,GMINA,ULICA,NR_DOMU,NR_LOKALU,MIEJSCOWOSC,KOD_POCZTOWY,POCZTA,"
                                "PESEL_W,NAZWISKO_W,IMIE_W,IMIE_2_W,DATA_URODZENIA_W")
                .split(QLatin1Char(','));
    updCIT2 = CSesja::updTabeli(this, QStringLiteral("updCIT2"), QStringLiteral("RE_CIT2"), cit2);
    queCIT2->setUpdateObject(updCIT2);

    // Calculated fields have no column in the table, which is why none of these names appear in
    // the lists given to updTabeli.
    for (const char *n : {"Sum40", "Sum41", "Sum50", "Sum53", "Sum55"})
        queVAT7->addField(QString::fromLatin1(n), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    for (const char *n : kSumyCIT2)
        queCIT2->addField(QString::fromLatin1(n), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    // No rule fills it: it stays empty and the stored box is left as it is.
    queCIT2->addField(QStringLiteral("Sum48"), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    for (fb::Query *q : {queVAT7, queCIT2}) {
        q->addField(QStringLiteral("OpisKorekta"), fb::FieldType::String, fb::FieldKind::Calculated, 7);
        q->addField(QStringLiteral("OpisBlokada"), fb::FieldType::String, fb::FieldKind::Calculated, 3);
    }
    // The year of the row goes into the calculation along with the boxes, and a return without one
    // is computed with year 0. The CIT-2 totals further down take the boxes alone.
    queVAT7->onCalcFields = [](fb::DataSet &z) {
        opisy(z);
        fb::Field *rok = z.findField(QStringLiteral("ROK"));
        const vat::SumyVAT7 s = vat::sumyVAT7(rok && !rok->isNull() ? rok->asInteger() : 0, pola(z, QLatin1Char('C'), 20, 70));
        ustaw(z, "Sum40", s.sum40);
        ustaw(z, "Sum41", s.sum41);
        ustaw(z, "Sum50", s.sum50);
        ustaw(z, "Sum53", s.sum53);
        ustaw(z, "Sum55", s.sum55);
    };
    queCIT2->onCalcFields = [](fb::DataSet &z) {
        opisy(z);
        const vat::SumyCIT2 s = vat::sumyCIT2(pola(z, QLatin1Char('P'), 19, 60));
        const sys::Decimal w[] = {s.sum22, s.sum23, s.sum25, s.sum26, s.sum30, s.sum34, s.sum35,
                                  s.sum36, s.sum38, s.sum40, s.sum42, s.sum43, s.sum45, s.sum47};
        for (std::size_t i = 0; i < std::size(kSumyCIT2); ++i)
            ustaw(z, kSumyCIT2[i], w[i]);
    };
    queCIT2->beforePost = [](fb::DataSet &z) {
        // The totals from the boxes as they are now, not as they were when the row was read.
        const vat::SumyCIT2 s = vat::sumyCIT2(pola(z, QLatin1Char('P'), 19, 60));
        const sys::Decimal w[] = {s.sum22, s.sum23, s.sum25, s.sum26, s.sum30, s.sum34, s.sum35,
                                  s.sum36, s.sum38, s.sum40, s.sum42, s.sum43, s.sum45, s.sum47};
        // Dropping the first three letters turns "Sum22" into "22", so that total lands in P22.
        // The temporary byte array lives until the call to ustaw returns, so the pointer into it
        // stays valid there.
        for (std::size_t i = 0; i < std::size(kSumyCIT2); ++i)
            ustaw(z, (QStringLiteral("P") + QString::fromLatin1(kSumyCIT2[i]).mid(3)).toLatin1().constData(), w[i]);
        // Shown before the row is written and only informs: it offers no choice and does not stop
        // the post. Later returns are not recalculated here, the user is told to do it.
        if (!z.isEmpty())
            ui::information(nullptr, QStringLiteral("Uwaga"),
                            QStringLiteral("Jeśli dokonano zmian w wyliczeniach\nPrzelicz deklarcje CIT2 dla następnych okresów"));
    };
}

// An empty text means no objection. It also comes back for an invalid date and when the database
// year is unknown, as without a session, so an empty result does not prove that the date is a real
// one.
QString TDM::sDataSpozaRoku(const QString &sCo, const QDate &data)
{
    const int iRok = dmMain ? sesjaMain()->PobierzRokBazy() : 0;
    if (!data.isValid() || iRok <= 0 || data.year() == iRok)
        return {};
    // The two texts are filled in together; the year needs a call of its own because the form of
    // arg with several values takes only strings.
    return QStringLiteral("%1 %2 nie należy do roku obrachunkowego %3.")
        .arg(sCo, sys::dateToStr(data))
        .arg(iRok);
}

// A date outside the year is a question, not a ban: only Yes lets the save go on, and any other
// answer gives false. When sDataSpozaRoku has no objection nothing is asked.
bool TDM::bDataWRokuLubPotwierdzona(QWidget *owner, const QString &sCo, const QDate &data, const QString &sDokument)
{
    const QString sTekst = sDataSpozaRoku(sCo, data);
    if (sTekst.isEmpty())
        return true;
    return ui::MessageBox::show(owner, QStringLiteral("Uwaga"), sTekst + QStringLiteral("\nCzy zapisać %1 z tą datą ?").arg(sDokument),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) == ui::MessageBox::Button::Yes;
}
