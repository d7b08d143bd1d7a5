/*
 * Builds the bank payment file of a transfer batch in memory and then writes it to disk. Control
 * runs from bZapisz through zbior to sRekord, which checks the amount and both accounts, picks one
 * of two record layouts by the procedure number, and upper-cases the line. No state is kept
 * between calls; the sender and the transfers are passed down by reference. A refused record comes
 * back as an empty string or byte array with its reason in *blad, and each level above gives up
 * the whole file on it.
 */
#include "zbiorbankowy.h"

#include "nrb.h"

#include <sys/formats.h>
#include <sys/codepage.h>
#include <sys/files.h>

#include <QStringList>

namespace zbiorbankowy {

namespace {

// A text inside a quoted field: a double quote would end the field and a line break the
// record.
QString sCzysty(const QString &t)
{
    // Each replacement swaps one character for one, so the length stays the same and a text
    // cleaned before it is cut into 35-character pieces still breaks at the same places.
    QString w = t;
    w.replace(QLatin1Char('"'), QLatin1Char('\''));
    for (QChar &c : w)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return w;
}

// A sub-field of an Elixir record: the vertical bar separates the sub-lines and a comma ends
// a field wherever it stands, so neither may appear inside one.
QString sPodpole(const QString &t)
{
    // For the Elixir layout only: "a,b|c" becomes "a b c". The bars that do separate sub-lines
    // must be added after this call, or they would be blanked too.
    QString w = sCzysty(t);
    for (QChar &c : w)
        if (c == QLatin1Char('|') || c == QLatin1Char(','))
            c = QLatin1Char(' ');
    return w;
}

// Nothing is escaped here, so free text has to pass through sCzysty or sPodpole first.
QString sCudzyslow(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The result has four pieces whatever the length, so the number of sub-lines is fixed: 50
// characters give pieces of 35, 15, 0 and 0. Text beyond 140 characters is dropped.
QStringList czesciTresci(const QString &t)
{
    return {t.mid(0, 35), t.mid(35, 35), t.mid(70, 35), t.mid(105, 35)};
}

QString sMiejscowoscOdbiorcy(const Odbiorca &o)
{
    // A postal code that begins with a space counts as not given, and the town then stands alone.
    if (o.sKodPoczt.startsWith(QLatin1Char(' ')))
        return o.sMiejscowosc;
    return o.sKodPoczt + QStringLiteral("  ") + o.sMiejscowosc;
}

QString sUlicaOdbiorcy(const Odbiorca &o)
{
    // The slash appears only with a flat number: "Polna", "5", "2" gives "Polna 5/2", and a blank
    // flat gives "Polna 5".
    const QString s = o.sUlica + QLatin1Char(' ') + o.sBudynek;
    return o.sLokal.trimmed().isEmpty() ? s : s + QLatin1Char('/') + o.sLokal;
}

QString sNazwaOdbiorcy(const Przelew &p)
{
    return p.odbiorca.bZnaleziony ? p.odbiorca.sPelna : QString();
}

QString sRekordElixir(const Nadawca &n, const Przelew &p, const QString &sKontoFirmy, const QString &sKontoOdbiorcy)
{
    // Expects accounts already checked and reduced by sRekord, because it cuts the eight digits
    // after the two check digits out of each by position. The amount goes in grosze without a
    // separator, so 1234.50 is written as 123450.
    const Odbiorca &o = p.odbiorca;
    // Four sub-lines: name, an empty one, street, postal code with town. An unknown payee gets
    // "|||", which keeps the same four places, all empty.
    const QString sFirma = sPodpole(n.sNazwa.left(35)) + QStringLiteral("||")
                           + sPodpole(n.sUlica + QStringLiteral("  ") + n.sBudynek + QLatin1Char('/') + n.sLokal)
                           + QLatin1Char('|') + sPodpole(n.sKodPoczt + QStringLiteral("  ") + n.sMiejscowosc);
    const QString sOdbiorca = o.bZnaleziony ? sPodpole(sNazwaOdbiorcy(p).left(35)) + QStringLiteral("||")
                                                  + sPodpole(sUlicaOdbiorcy(o)) + QLatin1Char('|')
                                                  + sPodpole(sMiejscowoscOdbiorcy(o))
                                            : QStringLiteral("|||");
    // The text is cut first and joined with bars last, so a bar typed in the description cannot
    // create a fifth sub-line.
    QStringList tresc;
    for (const QString &c : czesciTresci(sCzysty(p.sTresc)))
        tresc << sPodpole(c);
    const QStringList pola{QStringLiteral("110"),
                           p.data.toString(QStringLiteral("yyyyMMdd")),
                           QString::number(p.kwota.rescaled(2).mantissa()),
                           sKontoFirmy.mid(2, 8),
                           QStringLiteral("0"),
                           sCudzyslow(sKontoFirmy),
                           sCudzyslow(sKontoOdbiorcy),
                           sCudzyslow(sFirma),
                           sCudzyslow(sOdbiorca),
                           QStringLiteral("0"),
                           sKontoOdbiorcy.mid(2, 8),
                           sCudzyslow(tresc.join(QLatin1Char('|'))),
                           QStringLiteral("\"\""),
                           QStringLiteral("\"\""),
                           QStringLiteral("\"51\"")};
    return pola.join(QLatin1Char(','));
}

QString sRekordVideotel(const Nadawca &n, const Przelew &p, const QString &sKontoOdbiorcy)
{
    const Odbiorca &o = p.odbiorca;
    const QString sep = QStringLiteral("???");
    QString sNazwa = sNazwaOdbiorcy(p).left(35);
    // The code is put in front after the name was cut to 35, so it does not shorten the name. The
    // same procedure takes only three pieces of the description, 105 characters.
    if (n.iProcedura == 3)
        sNazwa = (o.bZnaleziony ? o.sKodJv : QString()) + QLatin1Char(' ') + sNazwa;
    const QString sMiasto = o.bZnaleziony ? sMiejscowoscOdbiorcy(o) : QString();
    const QString sUlica = o.bZnaleziony ? sUlicaOdbiorcy(o) : QString();
    const QString sAdresat = sCzysty(sNazwa) + sep + sCzysty(sMiasto) + sep + sCzysty(sUlica);
    QStringList tresc = czesciTresci(sCzysty(p.sTresc));
    if (n.iProcedura == 3)
        tresc.removeLast();
    QStringList pola{sCudzyslow(sCzysty(p.sBankOdbiorcy)),
                     sCudzyslow(sAdresat),
                     sCudzyslow(sKontoOdbiorcy),
                     QStringLiteral("78"),
                     p.kwota.rescaled(2).toString(QLatin1Char('.')),
                     sCudzyslow(sCzysty(n.sNazwaBanku)),
                     sCudzyslow(sCzysty(n.sNazwa.left(35))),
                     sCudzyslow(sCzysty(n.sKonto)),
                     sCudzyslow(tresc.join(sep)),
                     QStringLiteral("\"PLN\""),
                     sCudzyslow(sCzysty(o.bZnaleziony ? o.sSkrot : QString())),
                     sCudzyslow(sAdresat),
                     QStringLiteral("\"N\""),
                     QStringLiteral("\"SF\"")};
    const QString par = sCzysty(p.sParagraf);
    if (!par.isEmpty()) {
        pola << QStringLiteral("\"\"") << QStringLiteral("\"\"") << QStringLiteral("\"\"");
        pola << sCudzyslow(par.size() > 5 ? par.left(5) + sep + par.mid(5, 4) : par.left(5));
    }
    return pola.join(QLatin1Char(' '));
}

} // namespace

QString sRozszerzenie(int iProcedura)
{
    // The ranges must match the choice of layout in sRekord, which refuses the same numbers that
    // get an empty extension here.
    if (iProcedura == 1)
        return QStringLiteral(".PLI");
    if (iProcedura >= 2 && iProcedura <= 4)
        return QStringLiteral(".IMP");
    return {};
}

bool bKwotaMiesciSie(const sys::Decimal &kwota)
{
    try {
        // Rounding comes first so that the limit is compared in whole grosze: 9999999999999.999
        // becomes 10000000000000.00 and does not fit. The limit holds for negative amounts as
        // well.
        const sys::Decimal d = kwota.rounded(2).rescaled(2);
        return d.mantissa() <= kNajwiekszeGrosze && d.mantissa() >= -kNajwiekszeGrosze;
    } catch (const std::exception &) {
        return false; // beyond what any amount holds
    }
}

QString sKwotaZaDuza(const sys::Decimal &kwota)
{
    // Thousands apart, as the lists show amounts.
    QString t;
    try {
        t = sys::formatDecimal(kwota, 2);
    } catch (const std::exception &) {
        // An amount too large to be formatted still gets into the message, as plain digits,
        // instead of an exception replacing the explanation.
        t = kwota.toString(QLatin1Char(','));
    }
    return QStringLiteral("kwota %1 przekracza największą kwotę jednego przelewu 9 999 999 999 999,99 "
                          "(pole kwoty zbioru bankowego i kolumny kwot księgi mieszczą 13 cyfr przed przecinkiem)")
        .arg(t);
}

QString sBrakiNadawcy(const Nadawca &n)
{
    // The entries are in the genitive because the message sets them after "brakuje". Street and
    // building count as missing only when both are blank, so an address with just a house number
    // passes; the flat is not checked.
    QStringList braki;
    const QString sNazwa = n.sNazwa.trimmed();
    // A new installation names its company "Nazwa firmy" until the company data are entered.
    if (sNazwa.isEmpty() || sNazwa.compare(QStringLiteral("Nazwa firmy"), Qt::CaseInsensitive) == 0)
        braki << QStringLiteral("nazwy firmy");
    if (n.sUlica.trimmed().isEmpty() && n.sBudynek.trimmed().isEmpty())
        braki << QStringLiteral("ulicy i numeru budynku");
    if (n.sKodPoczt.trimmed().isEmpty())
        braki << QStringLiteral("kodu pocztowego");
    if (n.sMiejscowosc.trimmed().isEmpty())
        braki << QStringLiteral("miejscowości");
    if (braki.isEmpty())
        return {};
    return QStringLiteral("W danych firmy brakuje %1, a zbiór do banku podaje nazwę i adres nadawcy przelewów.\n"
                          "Uzupełnij dane firmy w programie Administrator (zakładki „Dane firmowe” oraz "
                          "„Adres i pozostałe dane”) i zaloguj się ponownie.")
        .arg(braki.join(QStringLiteral(", ")));
}

QString sNazwaPliku(const QDate &data, QChar cLitera)
{
    return QStringLiteral("P-") + data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + cLitera;
}

QString sRekord(const Nadawca &n, const Przelew &p, QString *blad)
{
    const QString sKto = p.odbiorca.bZnaleziony ? p.odbiorca.sPelna : QStringLiteral("(brak kontrahenta)");
    // Returns the empty string that marks a refusal, so each check below can fill *blad and leave
    // in one statement.
    auto odmowa = [&](const QString &dlaczego) {
        if (blad)
            *blad = QStringLiteral("Przelew dla: %1 – %2.").arg(sKto, dlaczego);
        return QString();
    };
    if (p.kwota.rescaled(2) <= sys::Decimal(0, 2))
        return odmowa(QStringLiteral("kwota %1 nie jest większa od zera").arg(sys::formatDecimal(p.kwota, 2)));
    if (!bKwotaMiesciSie(p.kwota))
        return odmowa(sKwotaZaDuza(p.kwota));
    const QString sKontoOdbiorcy = nrb::sCyfry(p.sKontoOdbiorcy);
    if (const QString b = nrb::sBlad(p.sKontoOdbiorcy); !b.isEmpty())
        return odmowa(QStringLiteral("numer konta %1 %2").arg(p.sKontoOdbiorcy, b));
    const QString sKontoFirmy = nrb::sCyfry(n.sKonto);
    if (const QString b = nrb::sBlad(n.sKonto); !b.isEmpty())
        return odmowa(QStringLiteral("konto firmy %1 %2").arg(n.sKonto, b));
    QString r;
    if (n.iProcedura == 1)
        r = sRekordElixir(n, p, sKontoFirmy, sKontoOdbiorcy);
    else if (n.iProcedura >= 2 && n.iProcedura <= 4)
        r = sRekordVideotel(n, p, sKontoOdbiorcy);
    else
        return odmowa(QStringLiteral("bank ma nieznany numer procedury %1").arg(n.iProcedura));
    r = r.toUpper();
    // A letter the bank's code page lacks would reach the bank as '?'.
    if (sys::fromCp1250(sys::toCp1250(r)) != r) {
        // The whole line is known to fail; this search only finds the character to name, shown in
        // its upper-case form.
        for (const QChar c : r)
            if (sys::fromCp1250(sys::toCp1250(QString(c))) != QString(c))
                return odmowa(QStringLiteral("znak „%1” nie istnieje w stronie kodowej 1250").arg(c));
    }
    return r;
}

QByteArray zbior(const Nadawca &n, const QList<Przelew> &przelewy, QString *blad)
{
    QByteArray dane;
    for (const Przelew &p : przelewy) {
        const QString r = sRekord(n, p, blad);
        // One refused record discards the lines gathered so far. An empty list also gives empty
        // bytes but no reason, which is why bZapisz tests for it beforehand.
        if (r.isEmpty())
            return {};
        dane += sys::toCp1250(r);
        dane += "\r\n";
    }
    return dane;
}

bool bZapisz(const QString &sPlik, const Nadawca &n, const QList<Przelew> &przelewy, QString *blad)
{
    if (przelewy.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Paczka nie ma przelewów – nie utworzono pliku %1.").arg(sPlik);
        return false;
    }
    QString sPowod;
    // All bytes exist before the disk is touched. The list is not empty at this point, so an empty
    // result can only mean a refused record, and sPowod says which.
    const QByteArray dane = zbior(n, przelewy, &sPowod);
    if (dane.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Nie utworzono pliku %1:\n%2").arg(sPlik, sPowod);
        return false;
    }
    // Payees, accounts and amounts: kept from other users as the books' files are.
    QString sBlad;
    if (!sys::writeFileAtomically(sPlik, dane, &sBlad, sys::dataFilePermissions())) {
        if (blad)
            *blad = QStringLiteral("Brak katalogu dla zbiorów bankowych! \n") + sBlad;
        return false;
    }
    return true;
}

} // namespace zbiorbankowy
