/*
 * Carries ledger postings between DOS TRAN files in DBF form and the database. On import wczytaj
 * groups the records into documents with their postings, and iZapisz stores them all in one
 * transaction. Neither runs the checks of letters, year and amounts, so a caller has to make them
 * in between. On export iEksportuj fills a table made from the structure file with one period's
 * postings and saves it under the path given, such as sNazwaPliku builds. DBF errors are passed on
 * as Blad with a text for the user.
 */
#include "tranimport.h"

#include "ledger/core/tdmfinanse.h"
#include "ledger/core/paczkadekretow.h"
#include "corelib/lists/cstanlisty.h"
#include "corelib/session/teksty.h"

#include <sys/formats.h>
#include <dbf/table.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace tran {

namespace {

QString trimmedRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

// 201123 becomes 201-123, while 201 and shorter symbols stay as they are. sSymbolDos does the
// reverse on export.
QString sSymbol(const QString &sSymKonta)
{
    return sSymKonta.size() > 3 ? sSymKonta.left(3) + QLatin1Char('-') + sSymKonta.mid(3) : sSymKonta;
}

// Three outcomes: a valid date, a null QDate for blank text, and nullopt for text that is no date.
// 240229 gives 29 February 2024, 230229 gives nullopt. The century is fixed, so 991231 is read as
// 2099.
std::optional<QDate> tData(const QString &sTekst, bool *bPusta)
{
    const QString t = sTekst.trimmed();
    if (bPusta)
        *bPusta = t.isEmpty();
    if (t.isEmpty())
        return QDate();
    static const QRegularExpression szesc(QStringLiteral("^\\d{6}$"));
    if (!szesc.match(t).hasMatch())
        return std::nullopt;
    const QDate d(2000 + t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A byte not listed gives nullopt, which sUwagaStronyKodowej and iEksportuj take as no statement,
// not as a mismatch. The bytes iEksportuj writes for Latin2 and Mazovia must stay listed here, so
// that an exported file is recognised when read back.
std::optional<sys::PolishLetters> stronaKodowaNaglowka(quint8 bajt)
{
    switch (bajt) {
    case 0x1F: // 852, as several DOS programs mark it
    case 0x22:
    case 0x23:
    case 0x64:
    case 0x87:
        return sys::PolishLetters::Latin2;
    case 0x69:
        return sys::PolishLetters::Mazovia;
    case 0xC8:
        return sys::PolishLetters::None; // Windows-1250: the letters stay as they are
    default:
        return std::nullopt;
    }
}

QString sNazwaStandardu(sys::PolishLetters standard)
{
    switch (standard) {
    case sys::PolishLetters::Mazovia:
        return QStringLiteral("Mazovia");
    case sys::PolishLetters::Latin2:
        return QStringLiteral("Latin (852)");
    case sys::PolishLetters::None:
        break;
    }
    return QStringLiteral("BRAK (Windows-1250)");
}

QString sUwagaStronyKodowej(const QString &sSciezka, sys::PolishLetters standard)
{
    dbf::Table t;
    try {
        t = dbf::Table::open(sSciezka);
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    }
    const std::optional<sys::PolishLetters> naglowek = stronaKodowaNaglowka(t.codePageByte());
    if (!naglowek || *naglowek == standard)
        return {};
    return QStringLiteral("Nagłówek pliku %1 wskazuje polskie litery w standardzie %2, a w ustawieniach wybrano standard "
                          "%3: litery zostaną odczytane według ustawień.")
        .arg(QFileInfo(sSciezka).fileName(), sNazwaStandardu(*naglowek), sNazwaStandardu(standard));
}

void vSprawdzKwoty(const QVector<Dokument> &dokumenty, const QString &sSciezka)
{
    // NUMERIC(15,2) of the postings' amounts and of the documents' side sums.
    const sys::Decimal najwieksza(999'999'999'999'999, 2);
    const auto tekst = [](const sys::Decimal &d) { return d.toString(QLatin1Char(',')); };
    const auto pozaKolumna = [&](const sys::Decimal &d) { return d > najwieksza || d < -najwieksza; };
    const QString plik = QFileInfo(sSciezka).fileName();
    const QString sGranica = QStringLiteral("najwyżej 13 cyfr przed przecinkiem i 2 po przecinku");
    for (const Dokument &d : dokumenty) {
        sys::Decimal wn(0, 2), ma(0, 2);
        for (const Dekret &k : d.dekrety) {
            if (pozaKolumna(k.kwota))
                throw Blad(QStringLiteral("Plik %1: rekord %2, kwota %3 nie mieści się w kolumnie kwot (%4). Nic nie zostało "
                                          "zapisane.")
                               .arg(plik)
                               .arg(k.iRekord)
                               .arg(tekst(k.kwota), sGranica));
            // Both amounts fit, so their sum cannot leave the mantissa's range.
            sys::Decimal &strona = k.sWn.isEmpty() ? ma : wn;
            // A posting with no account on either side counts in neither sum; its own amount was
            // checked above all the same.
            if (k.sWn.isEmpty() && k.sMa.isEmpty())
                continue;
            strona += k.kwota;
            // Checked after every addition, so the message can name the record that crosses the
            // limit: two Wn postings of 6000000000000.00 pass one by one, but the second takes the
            // sum to 12000000000000.00 and throws. A negative amount later in the document does
            // not undo this.
            if (pozaKolumna(strona))
                throw Blad(QStringLiteral("Plik %1: dokument %2/%3 (rekord %4): suma strony %5 sięga w rekordzie %6 kwoty %7, "
                                          "która nie mieści się w kolumnie sum dokumentu (%8). Nic nie zostało zapisane.")
                               .arg(plik, d.sKod)
                               .arg(d.iNumer)
                               .arg(d.iRekord)
                               .arg(k.sWn.isEmpty() ? QStringLiteral("Ma") : QStringLiteral("Wn"))
                               .arg(k.iRekord)
                               .arg(tekst(strona), sGranica));
        }
    }
}

sys::LetterCheck sprawdzLitery(const QString &sSciezka, sys::PolishLetters standard)
{
    try {
        return sys::checkLetters(dbf::letterTexts(dbf::Table::open(sSciezka)), standard);
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    }
}

void vSprawdzRok(const QVector<Dokument> &dokumenty, const QString &sSciezka, int iRok)
{
    if (iRok <= 0)
        return;
    const auto sprawdz = [&](int iRekord, const QDate &d) {
        if (d.isValid() && d.year() != iRok)
            throw Blad(QStringLiteral("Plik %1: rekord %2, data %3 nie należy do roku obrachunkowego %4. Nic nie zostało "
                                      "zapisane.")
                           .arg(QFileInfo(sSciezka).fileName())
                           .arg(iRekord)
                           .arg(sys::dateToStr(d))
                           .arg(iRok));
    };
    for (const Dokument &d : dokumenty) {
        sprawdz(d.iRekord, d.tData);
        // The payment date is not compared: for 2024 an operation of 2 January 2025 is refused, a
        // payment due on that day is not. Null dates pass.
        for (const Dekret &k : d.dekrety)
            sprawdz(k.iRekord, k.tDataOperacji);
    }
}

// Reads by the standard given, whatever the header says. Fails as a whole: the first bad value
// throws, and no partial list is returned.
QVector<Dokument> wczytaj(const QString &sSciezka, sys::PolishLetters standard)
{
    dbf::Table t;
    try {
        t = dbf::Table::open(sSciezka);
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    }
    const QString plik = QFileInfo(sSciezka).fileName();
    const int iKropka = sSciezka.indexOf(QStringLiteral(".dbf"), 0, Qt::CaseInsensitive);
    // The two characters before the extension, in capitals, go into each document's description:
    // tran05ab.dbf gives AB. A shorter name gives what there is, a name without .dbf nothing.
    const QString sZnak = iKropka < 0 ? QString() : sSciezka.mid(qMax(0, iKropka - 2), qMin(2, iKropka)).toUpper();
    const bool bParagraf = t.hasField(QStringLiteral("PARAG"));

    // Always throws, which data relies on when it dereferences its result. r counts from 0, the
    // record numbers shown to the user from 1.
    const auto blad = [&](int r, const QString &pole) {
        throw Blad(QStringLiteral("Plik %1: rekord %2, pole %3 ma niepoprawną wartość").arg(plik).arg(r + 1).arg(pole));
    };
    const auto tekst = [&](int r, const char *pole) {
        try {
            return trimmedRight(sys::fromDosLetters(t.raw(r, QString::fromLatin1(pole)), standard));
        } catch (const dbf::Error &e) {
            throw Blad(e.message());
        }
    };
    const auto data = [&](int r, const char *pole) {
        bool bPusta = false;
        const auto d = tData(tekst(r, pole), &bPusta);
        if (!d)
            blad(r, QString::fromLatin1(pole));
        return *d;
    };

    QVector<Dokument> wynik;
    QString sPoprzedni;
    bool bPierwszy = true;
    for (int r = 0; r < t.recordCount(); ++r) {
        // Deleted records are skipped but still counted, so iRekord is the record's real place in
        // the file.
        if (t.isDeleted(r))
            continue;
        const QString sKod = tekst(r, "SYM_DOK").trimmed();
        const QString sNr = tekst(r, "NR_DOK").trimmed();
        const QString sKlucz = sKod + QLatin1Char('/') + sNr;
        // Only neighbouring records are joined: PK/1, PK/1, PK/2, PK/1 makes three documents. The
        // key compares text, so NR_DOK 7 and 007 are different documents although both get iNumer
        // 7.
        if (bPierwszy || sKlucz != sPoprzedni) {
            bool ok = false;
            Dokument d;
            d.iRekord = r + 1;
            d.sKod = sKod;
            d.iNumer = sNr.toInt(&ok);
            if (!ok)
                blad(r, QStringLiteral("NR_DOK"));
            // The first record gives the document's date; each record also gives its own DATA to
            // its posting below.
            d.tData = data(r, "DATA");
            d.sOpis = QStringLiteral(" Dokument TRAN ") + sZnak + QLatin1Char(' ') + sKlucz;
            wynik.append(d);
            sPoprzedni = sKlucz;
            bPierwszy = false;
        }
        Dekret k;
        k.iRekord = r + 1;
        const QString sKonto = sSymbol(tekst(r, "SYM_KONTA").trimmed());
        std::optional<qint64> strona;
        std::optional<sys::Decimal> kwota;
        try {
            strona = t.integer(r, QStringLiteral("STRONA"));
            kwota = t.number(r, QStringLiteral("KWOTA"));
        } catch (const dbf::Error &e) {
            throw Blad(e.message());
        }
        // A missing side equals neither 1 nor 2 and, like any other number, leaves both accounts
        // empty.
        if (strona == 1)
            k.sWn = sKonto;
        else if (strona == 2)
            k.sMa = sKonto;
        // A blank amount becomes 0.00. A minus in ZNAK then turns the sign, 150.00 into -150.00.
        k.kwota = kwota.value_or(sys::Decimal(0, 2));
        if (tekst(r, "ZNAK").trimmed() == QLatin1String("-"))
            k.kwota = -k.kwota;
        k.sTresc = tekst(r, "TRESC");
        k.tDataOperacji = data(r, "DATA");
        k.tDataPlatnosci = data(r, "DATA_REAL");
        k.sNrRach = tekst(r, "NR_RACH").trimmed();
        if (bParagraf)
            k.sParagraf = tekst(r, "PARAG").trimmed();
        wynik.last().dekrety.append(k);
    }
    return wynik;
}

// All or nothing: one transaction covers the whole file, and a failure is rolled back and thrown
// as Blad. iKody runs parallel to dokumenty, so the code at i belongs to document i; a missing one
// gives 0.
int iZapisz(fb::Database *db, int iOkres, const QVector<Dokument> &dokumenty, const QVector<int> &iKody,
            const std::function<void(int)> &postep)
{
    fb::Transaction tr(db);
    tr.start();
    // The whole file is one batch: its accounts, periods and codes looked up once.
    PaczkaDekretow paczka(dmFinanse, db, &tr);
    int iRekord = 0;
    try {
        const QDateTime teraz = QDateTime(QDate::currentDate(), QTime(0, 0));
        const auto dt = [](const QDate &d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); };
        for (int i = 0; i < dokumenty.size(); ++i) {
            const Dokument &d = dokumenty[i];
            // Kept up to date here and per posting, because the message of a failure names the
            // record being stored.
            iRekord = d.iRekord;
            const int id = paczka.iDokument(iOkres, d.iNumer, iKody.value(i), QString(), dt(d.tData), teraz, d.sOpis,
                                            d.sOpis);
            // Percent done before this document's postings: four documents report 0, 25, 50 and
            // 75, never 100. The 64-bit product cannot overflow.
            if (postep)
                postep(int(qint64(i) * 100 / dokumenty.size()));
            for (const Dekret &k : d.dekrety) {
                iRekord = k.iRekord;
                paczka.iDekret(id, k.sWn, k.sMa, k.kwota, k.sTresc, dt(k.tDataOperacji), dt(k.tDataPlatnosci), k.sNrRach,
                               0, k.sParagraf);
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        QString sTekst;
        if (const auto *b = dynamic_cast<const BladDekretu *>(&e))
            sTekst = b->tekst();
        else
            sTekst = CTeksty::sOpisBledu(e);
        // A failing rollback is swallowed, so the first error is the one reported.
        try {
            tr.rollback();
        } catch (const std::exception &) {
        }
        throw Blad(QStringLiteral("Import przerwany na rekordzie %1, nic nie zostało zapisane:\n%2").arg(iRekord).arg(sTekst));
    }
    return int(dokumenty.size());
}

// For /dane, period 5 and operator AB the result is /dane/TRAN05AB.DBF. An empty result means the
// operator's code was refused, so test for it before using the name.
QString sNazwaPliku(const QString &sKatalog, int iOkres, const QString &sOperator)
{
    // The operator's code comes from a DOS file: it names a file in the folder, never another folder.
    const QString sKod = sOperator.trimmed();
    for (const QChar c : sKod)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return {};
    QString k = sKatalog.trimmed();
    if (!k.isEmpty() && !k.endsWith(QLatin1Char('/')) && !k.endsWith(QLatin1Char('\\')))
        k += QLatin1Char('/');
    return k + QStringLiteral("TRAN") + QStringLiteral("%1").arg(iOkres, 2, 10, QLatin1Char('0')) + sKod +
           QStringLiteral(".DBF");
}

// Drops the fourth character, taken to be the dash sSymbol put in: 201-123 becomes 201123, and 201
// stays.
QString sSymbolDos(const QString &sSymbol)
{
    return sSymbol.left(3) + sSymbol.mid(4);
}

namespace {

// The form tData reads back; with two digits for the year, only 2000 to 2099 survive the round
// trip.
QString yymmdd(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyMMdd")) : QString();
}

// A value into a field of whatever type the DOS edition's structure gave it.
void ustaw(dbf::Table &t, int r, const QString &pole, const QVariant &v, sys::PolishLetters cp)
{
    const int i = t.fieldIndex(pole);
    if (i < 0)
        throw Blad(QStringLiteral("Plik struktury przeniesienia nie ma pola %1").arg(pole));
    const dbf::Field &f = t.fields()[i];
    switch (f.type) {
    case dbf::Type::Numeric:
    case dbf::Type::Float: {
        // A Decimal goes in as it is, other values by way of their text; an empty text leaves the
        // number unset.
        std::optional<sys::Decimal> liczba;
        if (v.userType() == qMetaTypeId<sys::Decimal>())
            liczba = v.value<sys::Decimal>();
        else if (!v.toString().isEmpty())
            liczba = sys::Decimal::parse(v.toString());
        t.setNumber(r, pole, liczba);
        break;
    }
    case dbf::Type::Date:
        t.setDate(r, pole, v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate()));
        break;
    case dbf::Type::Logical:
        t.setLogical(r, pole, v.isNull() ? std::nullopt : std::optional<bool>(v.toBool()));
        break;
    default:
        // Other field types take a QDate as yyMMdd and everything else as its text, in the letters
        // of cp.
        t.setRaw(r, pole, sys::toDosLetters(v.userType() == QMetaType::QDate ? yymmdd(v.toDate()) : v.toString(), cp));
        break;
    }
}

} // namespace

// Writes one record for each side with an account, so the returned count is of records, not
// postings. With jeden set, all postings of the period go out as one document under its symbol,
// number and date. The file is saved only after the query has run through, so an earlier failure
// writes nothing.
int iEksportuj(fb::Database *db, int iOkres, const QString &sStruktura, const QString &sPlik, sys::PolishLetters standard,
               const std::optional<JedenDokument> &jeden, const std::function<void(int, int)> &postep)
{
    dbf::Table t;
    try {
        t = dbf::Table::fromTemplate(sStruktura.trimmed());
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    }
    const sys::PolishLetters cp = standard;
    // The DOS edition reads the letters by its setting; a header naming another code page
    // would tell any other reader wrongly.
    const std::optional<sys::PolishLetters> naglowek = stronaKodowaNaglowka(t.codePageByte());
    // A template byte that names no known page is left alone. The 0x00 for plain letters reads
    // back as no statement.
    if (naglowek && *naglowek != standard) {
        if (standard == sys::PolishLetters::Latin2)
            t.setCodePageByte(0x64);
        else if (standard == sys::PolishLetters::Mazovia)
            t.setCodePageByte(0x69);
        else
            t.setCodePageByte(0x00); // plain letters: no code page needed
    }
    const bool bDataOg = t.hasField(QStringLiteral("DATA_OG"));
    int iPozycja = 1;
    try {
        fb::Transaction tr(db);
        tr.start();
        // The left joins keep a posting whose one side has no account in JV_PLANKONT; documents
        // without postings do not appear.
        auto q = fb::executeQuery(
            db, &tr,
            QStringLiteral("SELECT d.NUMER_DOK, d.DATA_DOKUMENTU, k.LP, k.ID_KONTO_WN, k.NAZWA_WN, k.ID_KONTO_MA, k.NAZWA_MA, "
                           "k.TRESC, k.KWOTA, k.DATA_OP_GOSP, k.DATA_PLATNOSCI, k.NR_RACH, w.ROZRACHUNKOWE AS ROZR_WN, "
                           "m.ROZRACHUNKOWE AS ROZR_MA FROM JV_DOKUMENTY d JOIN JV_DEKRETY k ON k.ID_DOKUMENTU = d.ID "
                           "LEFT JOIN JV_PLANKONT w ON w.ID = k.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = k.ID_KONTO_MA "
                           "WHERE d.ID_OKRESU = ?"),
            {iOkres});
        int iWiersz = 0;
        for (; !q->eof(); q->next()) {
            ++iWiersz;
            const QString sNumerDok = q->fieldByName(QStringLiteral("NUMER_DOK")).asString();
            // Cut at the first slash: PK/12 gives PK and 12. A number without a slash goes whole
            // into NR_DOK and leaves SYM_DOK empty.
            const int iUkosnik = sNumerDok.indexOf(QLatin1Char('/'));
            const sys::Decimal kwota = q->fieldByName(QStringLiteral("KWOTA")).asDecimal();
            for (int strona = 1; strona <= 2; ++strona) {
                const bool wn = strona == 1;
                // A side without a real account makes no record: Wn 15 and Ma 0 give one record
                // with STRONA 1.
                if (q->fieldByName(wn ? QStringLiteral("ID_KONTO_WN") : QStringLiteral("ID_KONTO_MA")).asInteger() <= 0)
                    continue;
                const int r = t.append();
                if (jeden) {
                    ustaw(t, r, QStringLiteral("SYM_DOK"), jeden->sRodzaj, cp);
                    ustaw(t, r, QStringLiteral("NR_DOK"), jeden->sNumer, cp);
                    ustaw(t, r, QStringLiteral("NR_POZ"), QString::number(iPozycja++), cp);
                    ustaw(t, r, QStringLiteral("DATA"), yymmdd(jeden->tData), cp);
                } else {
                    ustaw(t, r, QStringLiteral("SYM_DOK"), iUkosnik < 0 ? QString() : sNumerDok.left(iUkosnik), cp);
                    ustaw(t, r, QStringLiteral("NR_DOK"), iUkosnik < 0 ? sNumerDok : sNumerDok.mid(iUkosnik + 1), cp);
                    ustaw(t, r, QStringLiteral("NR_POZ"), QString::number(q->fieldByName(QStringLiteral("LP")).asInteger()), cp);
                    ustaw(t, r, QStringLiteral("DATA"), yymmdd(q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDate()), cp);
                }
                ustaw(t, r, QStringLiteral("TRESC"), q->fieldByName(QStringLiteral("TRESC")).asString(), cp);
                ustaw(t, r, QStringLiteral("SYM_KONTA"),
                      sSymbolDos(q->fieldByName(wn ? QStringLiteral("NAZWA_WN") : QStringLiteral("NAZWA_MA")).asString()), cp);
                ustaw(t, r, QStringLiteral("STRONA"), QString::number(strona), cp);
                ustaw(t, r, QStringLiteral("KWOTA"), QVariant::fromValue(kwota), cp);
                ustaw(t, r, QStringLiteral("ZNAK"), kwota.isNegative() ? QStringLiteral("-") : QStringLiteral("+"), cp);
                // Decided per side: the settlement number and payment date go only to the record
                // whose own account is a settlement one.
                const bool rozrachunkowe = q->fieldByName(wn ? QStringLiteral("ROZR_WN") : QStringLiteral("ROZR_MA")).asInteger() == 1;
                const QString sNrRach = q->fieldByName(QStringLiteral("NR_RACH")).asString();
                if (rozrachunkowe && !sNrRach.isEmpty())
                    ustaw(t, r, QStringLiteral("NR_RACH"), sNrRach, cp);
                const auto platnosc = q->fieldByName(QStringLiteral("DATA_PLATNOSCI"));
                if (rozrachunkowe && !platnosc.isNull())
                    ustaw(t, r, QStringLiteral("DATA_REAL"), yymmdd(platnosc.asDate()), cp);
                const auto operacja = q->fieldByName(QStringLiteral("DATA_OP_GOSP"));
                if (bDataOg && !operacja.isNull())
                    ustaw(t, r, QStringLiteral("DATA_OG"), operacja.asDate(), cp);
            }
            if (postep)
                postep(iWiersz, 0);
        }
        q->close();
        tr.commit();
        // A failed save gets a type of its own, so a caller can tell an unwritable target from bad
        // data.
        try {
            t.save(sPlik);
        } catch (const dbf::Error &) {
            throw BladPliku(sPlik);
        }
    } catch (const Blad &) {
        throw;
    } catch (const dbf::Error &e) {
        throw Blad(e.message());
    } catch (const std::exception &e) {
        throw Blad(CTeksty::sOpisBledu(e));
    }
    return t.recordCount();
}

// Open means the row exists, DODAL is set, there is no closing date and ZAKSIEGOWANY is not 1; an
// unknown period counts as not open.
bool bOkresOtwarty(fb::Database *db, int iOkres)
{
    fb::Transaction tr(db);
    auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT DODAL, DATA_ZAMKNIECIA, ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"),
                              {iOkres});
    return !s->eof() && !s->fieldByName(QStringLiteral("DODAL")).isNull() && s->fieldByName(QStringLiteral("DATA_ZAMKNIECIA")).isNull()
           && s->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() != 1;
}

int iKodDokumentu(fb::Database *db, const QString &sKod)
{
    fb::Transaction tr(db);
    auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE KOD = ?"), {sKod});
    // The stored code is trimmed and case is ignored, but sKod is not trimmed, so it must come
    // without spaces around it. The result 0 means not found.
    const bool bZnaleziony = !s->eof() && s->fieldByName(QStringLiteral("KOD")).asString().trimmed().toUpper() == sKod.toUpper();
    return bZnaleziony ? s->fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

QVector<Okres> okresy(fb::Database *db)
{
    fb::Transaction tr(db);
    auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID, NAZWA, OPIS FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    QVector<Okres> w;
    for (; !s->eof(); s->next())
        w.append({s->fieldByName(QStringLiteral("ID")).asInteger(), s->fieldByName(QStringLiteral("NAZWA")).asString(),
                  s->fieldByName(QStringLiteral("OPIS")).asString()});
    return w;
}

QStringList kodyDokumentow(fb::Database *db)
{
    fb::Transaction tr(db);
    // Codes come back as stored, untrimmed; the sort expression is built by CStanListy::sPoPolsku.
    auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT KOD FROM JV_KODY_DOK ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD")));
    QStringList w;
    for (; !s->eof(); s->next())
        w << s->fieldByName(QStringLiteral("KOD")).asString();
    return w;
}

} // namespace tran
