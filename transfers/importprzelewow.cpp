/*
 * Turns a comma-separated transfer file into rows of PR_PRZELEWY. The text is decoded and split
 * into lines, and each line is checked on its own against the symbols and accounts loaded
 * beforehand into a Kartoteka. Accepted lines can then be compared with earlier imports, and the
 * list handed to bZapisz is inserted as a whole. Database work runs in the session's main
 * transaction.
 */
#include "importprzelewow.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <sys/settings.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <sys/formats.h>

namespace importprzelewow {

namespace {

// Written to NR_FAKTURY of each imported order and searched for by juzZaimportowane, so orders
// stored under another text are not recognised as imports.
const QString kNrFaktury = QStringLiteral("Import ");

// Makes the key under which accounts are compared: "12 3456-78" and "12345678" both give 12345678.
// The second test drops digits of other scripts, which isDigit also accepts.
QString sTylkoCyfry(const QString &t)
{
    QString c;
    for (const QChar z : t)
        if (z.isDigit() && z.unicode() < 128)
            c += z;
    return c;
}

// The field without its quotes: the quotes that open and close a quoted part go, and a doubled
// quote inside one, the way a quoted field writes a quote of its text, is one quote. A field cut
// at a comma inside its quotes keeps what it holds up to the comma.
QString sBezCudzyslowow(const QString &t)
{
    QString w;
    w.reserve(t.size());
    const QChar cudzyslow(QLatin1Char('"'));
    bool bWCudzyslowie = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != cudzyslow) {
            // The field "a ""b""" gives a "b": the first quote opens, each inner pair yields one
            // quote and the last one closes.
            w += t[i];
        } else if (bWCudzyslowie && i + 1 < t.size() && t[i + 1] == cudzyslow) {
            w += cudzyslow;
            ++i;
        } else {
            bWCudzyslowie = !bWCudzyslowie;
        }
    }
    return w;
}

// A byte-order mark decides the encoding and is cut off before decoding. Bytes without one are
// taken as code page 1250, so UTF-8 has to carry its mark to be recognised.
QString sTekstPliku(const QByteArray &b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        QStringDecoder d(b.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d.decode(b.mid(2));
    }
    return sys::fromCp1250(b);
}

} // namespace

// A missing key, a blank value and an exception all end at the fixed name below.
QString sSystemPlacowy()
{
    try {
        sys::Registry r(sys::Root::LocalMachine);
        if (r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm\\Przelewy"))) {
            const QString s = r.readString(QStringLiteral("SystemPlacowy")).trimmed();
            if (!s.isEmpty())
                return s;
        }
    } catch (...) {
        // An unreadable setting names the usual source.
    }
    return QStringLiteral("VESMAR (DOS)");
}

bool bWczytajPlik(const QString &sPlik, QStringList *wiersze, QString *blad)
{
    const QString sNazwa = QFileInfo(sPlik).fileName();
    QFile f(sPlik);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = QStringLiteral("Plik %1: nie można go odczytać (%2).").arg(sNazwa, f.errorString());
        return false;
    }
    QString tekst = sTekstPliku(f.readAll());
    // readAll reports a failure only through the file's error state, so this test keeps a partly
    // read file from passing as a short one.
    if (f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = QStringLiteral("Plik %1: nie można go odczytać (%2).").arg(sNazwa, f.errorString());
        return false;
    }
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList w = tekst.split(QLatin1Char('\n'));
    // An empty file splits into one empty string, which goes here and leads to the message below.
    // Blank lines elsewhere stay, so positions in the list still match the lines of the file.
    if (!w.isEmpty() && w.last().isEmpty())
        w.removeLast(); // the line end of the last line
    if (w.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Plik %1: nie zawiera żadnego przelewu.").arg(sNazwa);
        return false;
    }
    *wiersze = w;
    return true;
}

// Rows come in order of ID and the first holder of a symbol wins, so of two contacts with the same
// KOD_JV the lower ID is used. Accounts keep every owner under one digits-only key, since several
// counterparties may have the same number on record.
Kartoteka::Kartoteka()
{
    fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    s.setSql(QStringLiteral("select ID, KOD_JV from KL_KONTAKT where KOD_JV is not null order by ID"));
    for (s.execQuery(); !s.eof(); s.next())
        if (!m_kontrahenci.contains(s.field(1).asString()))
            m_kontrahenci.insert(s.field(1).asString(), s.field(0).asInteger());
    s.close();
    s.setSql(QStringLiteral("select ID, ID_KONTR, KONTO from KL_BANK_KONTO where ID_KONTR > 0 order by ID"));
    for (s.execQuery(); !s.eof(); s.next())
        m_konta[sTylkoCyfry(s.field(2).asString())].append({s.field(0).asInteger(), s.field(1).asInteger()});
    s.close();
}

int Kartoteka::iKontrahent(const QString &sSymbol) const
{
    // An unknown symbol gives 0, the hash's default value, which sprawdzLinie treats as not found.
    return m_kontrahenci.value(sSymbol);
}

int Kartoteka::iKonto(const QString &sKonto, int iKontrahent, bool *bObce) const
{
    const QString c = sTylkoCyfry(sKonto);
    const QList<QPair<int, int>> pasujace = c.isEmpty() ? QList<QPair<int, int>>() : m_konta.value(c);
    // Set as soon as some card holds the number and cleared again below once a card of this
    // counterparty is found. With iKontrahent 0 no card can match, because only owners above 0
    // were loaded, so a recorded account then counts as another's.
    if (bObce)
        *bObce = !pasujace.isEmpty();
    for (const auto &k : pasujace)
        if (k.second == iKontrahent) {
            if (bObce)
                *bObce = false;
            return k.first;
        }
    return 0;
}

// The checks run one after another and the first failure returns through zla, which copies r as
// filled so far. Only bDobra tells whether linia is a complete order.
WynikLinii sprawdzLinie(const QString &w, int n, const Kartoteka &k)
{
    WynikLinii r;
    r.linia.iWiersz = n;
    auto zla = [&r](const QString &t) {
        r.sPowod = t;
        return r;
    };
    if (w.trimmed().isEmpty())
        return zla(QStringLiteral("pusty wiersz."));
    const QStringList pola = w.split(QLatin1Char(','));
    if (pola.size() < 12)
        return zla(sys::countOf(pola.size(), QStringLiteral("pole"), QStringLiteral("pola"), QStringLiteral("pól")) + QStringLiteral(" zamiast co najmniej 12."));
    if (pola[0] != QLatin1String("110"))
        return zla(QStringLiteral("pole 1 (typ komunikatu) „%1” zamiast „110”.").arg(pola[0]));
    Linia &l = r.linia;
    const QString &sData = pola[1];
    l.data = QDate::fromString(sData, QStringLiteral("yyyyMMdd"));
    if (sData.size() != 8 || !l.data.isValid())
        return zla(QStringLiteral("pole 2 (data) „%1” nie jest datą w postaci RRRRMMDD.").arg(sData));
    const QString &sKwota = pola[2];
    // An amount written with a decimal comma ("12,50") splits into two fields, and every field
    // after it moves on by one: the line is refused for its amount, not for the field that
    // happens to stand where the symbol should (the payer's bank number, eight digits, follows
    // the grosze; here it comes one field late).
    auto cyfry = [](const QString &t) { return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }); };
    // At most 13 digits before the comma keep the suggested amount within 64 bits. A single digit
    // after it is padded on the right: "12,5" is 12 * 100 + 50 = 1250 grosze.
    if (pola.size() > 4 && cyfry(sKwota) && sKwota.size() <= 13 && cyfry(pola[3]) && pola[3].size() <= 2
        && cyfry(pola[4]) && pola[4].size() == 8)
        return zla(QStringLiteral("pole 3 (kwota w groszach) „%1,%2” zapisano z przecinkiem; kwota w pliku jest liczbą groszy "
                                  "bez przecinka (%1,%2 zł to %3).")
                       .arg(sKwota, pola[3], QString::number(sKwota.toLongLong() * 100 + pola[3].leftJustified(2, QLatin1Char('0')).toLongLong())));
    bool ok = false;
    const qlonglong grosze = sKwota.toLongLong(&ok);
    // toLongLong also accepts a sign and surrounding blanks, hence the digit-by-digit test. A
    // number too long for 64 bits fails through ok.
    if (!ok || sKwota.isEmpty() || !std::all_of(sKwota.begin(), sKwota.end(), [](QChar c) { return c.isDigit(); }))
        return zla(QStringLiteral("pole 3 (kwota w groszach) „%1” nie jest liczbą groszy.").arg(sKwota));
    if (grosze <= 0)
        return zla(QStringLiteral("pole 3 (kwota w groszach) „%1” nie jest większe od zera.").arg(sKwota));
    if (grosze > 999'999'999'999'999LL)
        return zla(QStringLiteral("pole 3 (kwota w groszach) „%1” przekracza największą kwotę przelewu 9 999 999 999 999,99.")
                       .arg(sKwota));
    // The whole number of grosze becomes an amount with two decimals: 1250 is 12.50.
    l.kwota = sys::Decimal(grosze, 2);
    // Both lookups run, so a line missing both says both.
    const QString sSymbol = sBezCudzyslowow(pola[8]).left(5).trimmed();
    // Indexes count from 0 and the messages from 1, so pola[8] is "pole 9". The symbol is
    // unquoted, cut to five characters and then trimmed.
    l.iKontrahent = k.iKontrahent(sSymbol);
    const QString sKonto = sBezCudzyslowow(pola[6]);
    bool bObce = false;
    l.iKontoBank = k.iKonto(sKonto, l.iKontrahent, &bObce);
    QStringList braki;
    if (l.iKontrahent < 1)
        braki << QStringLiteral("Brak kontrahenta o symbolu JV:    ") + sSymbol;
    // An account held by someone else is on record, so it is not listed as missing; the line is
    // still refused further down.
    if (l.iKontoBank < 1 && !bObce)
        braki << QStringLiteral("W kartotece kont bankowych brakuje konta :  ") + sKonto;
    r.sBrakKartoteki = braki.join(QLatin1Char('\n'));
    if (l.iKontrahent < 1)
        return zla(QStringLiteral("pole 9 (odbiorca): brak kontrahenta o symbolu JV „%1”.").arg(sSymbol));
    if (l.iKontoBank < 1)
        return zla(bObce ? QStringLiteral("pole 7 (konto odbiorcy): konto „%1” nie należy do kontrahenta o symbolu „%2”.")
                               .arg(sKonto, sSymbol)
                         : QStringLiteral("pole 7 (konto odbiorcy): w kartotece kont bankowych brakuje konta „%1”.").arg(sKonto));
    // The quotes go before the cut, so they take up none of the 120 characters.
    l.sTresc = sBezCudzyslowow(pola[11]).left(120);
    r.bDobra = true;
    return r;
}

// Answers in the order of the lines, one value for each. With one earlier order and two equal
// lines, the first gets true and uses the order up, and the second gets false.
QList<bool> juzZaimportowane(const QList<Linia> &linie)
{
    fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    // "is not distinct from" also holds for null against null, where "=" would not match.
    s.setSql(QStringLiteral("select count(*) from PR_PRZELEWY where NR_FAKTURY = ? and ID_KONTRAHENTA = ? and ID_KONTA_BANK = ? "
                            "and TERMIN_ZAPLATY = ? and WARTOSC_CALA = ? and TRESC1 is not distinct from ?"));
    // Earlier orders of each kind still to be matched with a line.
    QHash<QString, int> zostalo;
    QList<bool> wynik;
    for (const Linia &l : linie) {
        // Equal keys mean equal lines: the text comes last, so a "|" inside it cannot be taken for
        // a separator. The last three values go in by one arg call, so a "%1" in the text is not
        // replaced either.
        const QString klucz = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(l.iKontrahent)
                                  .arg(l.iKontoBank)
                                  .arg(l.data.toString(Qt::ISODate), l.kwota.toString(), l.sTresc);
        // The database is asked once for each distinct key; later equal lines only draw on the
        // remaining count.
        if (!zostalo.contains(klucz)) {
            const QVariantList p{kNrFaktury, l.iKontrahent, l.iKontoBank, QDateTime(l.data, QTime(0, 0)),
                                 QVariant::fromValue(l.kwota), l.sTresc};
            for (int i = 0; i < p.size(); ++i)
                s.params()[i].setValue(p[i]);
            s.execQuery();
            zostalo.insert(klucz, s.field(0).asInteger());
            s.close();
        }
        int &n = zostalo[klucz];
        wynik << (n > 0);
        if (n > 0)
            --n;
    }
    return wynik;
}

bool bZapisz(const QList<Linia> &linie, QString *blad)
{
    try {
        fb::Savepoint sp(*sesjaMain()->tsnGlowna);
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral(
            "insert into PR_PRZELEWY (ID, ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, WN, DATA_WYSTAWIENIA, TERMIN_ZAPLATY, "
            "WARTOSC, WARTOSC_CALA, WPROWADZONY, TRESC1, DODAL, DATA_DODANIA) "
            "values (GEN_ID(GEN_PR_PRZELEWY_ID, 1), ?, ?, ?, '', ?, ?, ?, ?, 0, ?, ?, ?)"));
        const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
        for (const Linia &l : linie) {
            const QDateTime d(l.data, QTime(0, 0));
            // The values must follow the order of the question marks. The line's date fills both
            // DATA_WYSTAWIENIA and TERMIN_ZAPLATY and its amount both WARTOSC and WARTOSC_CALA;
            // juzZaimportowane compares the second of each pair.
            const QVariantList p{l.iKontrahent, l.iKontoBank, kNrFaktury, d, d, QVariant::fromValue(l.kwota),
                                 QVariant::fromValue(l.kwota), l.sTresc, sesjaMain()->PobierzUzytkownik(), dzis};
            for (int i = 0; i < p.size(); ++i)
                s.params()[i].setValue(p[i]);
            s.execQuery();
        }
        // Reached only when every insert succeeded, as an exception skips both the release and the
        // commit. The commit covers the whole shared transaction, including other work pending in
        // it, and leaves it usable.
        sp.release();
        sesjaMain()->tsnGlowna->commitRetaining();
        return true;
    } catch (const std::exception &e) {
        if (blad)
            *blad = QStringLiteral("Nie zaimportowano przelewów – nic nie zostało zapisane.\n") + CTeksty::sOpisBledu(e);
        return false;
    }
}

} // namespace importprzelewow
