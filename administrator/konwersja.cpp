/*
 * Carries a folder of DOS .dbf files into a Firebird database: counterparties, document kinds, the
 * chart of accounts, an opening balance, monthly documents with their postings, and settlements.
 * Each import opens its file through otworz, reads fields with small typed readers, and writes
 * through wykonaj, which reuses statements cached by their text. A record that cannot be carried
 * over ends in odmowa, whose exception stops the import; bWTransakcji turns that into a rollback
 * and a message. The steps build on each other in the order vKonwertujJV gives: accounts and kinds
 * first, then documents that look up their IDs, then settlements made from the postings. Maps of
 * accounts, kinds and tasks are kept between calls and must be marked unread when another step may
 * have changed their tables.
 */
#include "konwersja.h"

#include "tdmsql.h"

#include <sys/formats.h>
#include <fb/error.h>
#include <sys/codepage.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <ui/failures.h>

namespace {

const QString kKropki = QStringLiteral(" .......... ");

// Dates are bound as midnight timestamps, so a date from a file and today's date reach the
// statements in one form.
QDateTime dzien(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The key form of a document kind. Both filling and searching m_rodzaje must go through it, so
// that "fv " in a file finds "FV" in the database.
QString naglowek(const QString &sKod) { return sKod.trimmed().toUpper(); }

} // namespace

// The text is held twice: as UTF-8 for what(), and as a QString in sKomunikat, which bWTransakcji
// shows without converting it back.
BladKonwersji::BladKonwersji(const QString &sTekst) : std::runtime_error(sTekst.toStdString()), sKomunikat(sTekst) {}

// The database and the transaction are kept as pointers and must outlive this object. Final
// separators are cut until one character is left, so "C:\dane\\" becomes "C:\dane" while a lone
// "/" stays the root.
CKonwersja::CKonwersja(fb::Database *db, fb::Transaction *tr, const QString &sFolder, int iKodowanie)
    : m_db(db), m_tr(tr), m_folder(sFolder), m_kodowanie(iKodowanie)
{
    // The folder may be typed with a final separator, as DOS users do.
    while (m_folder.size() > 1 && (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QLatin1Char('\\'))))
        m_folder.chop(1);
}

CKonwersja::~CKonwersja() = default;

// --- shared rules ------------------------------------------------------------------------------

namespace {

sys::PolishLetters standardLiter(int iKodowanie)
{
    // Code 1 is Mazovia and 2 is Latin2; any other number means no standard, which is how
    // bSprawdzLitery asks for the bytes as read by passing 0.
    return iKodowanie == 1 ? sys::PolishLetters::Mazovia : iKodowanie == 2 ? sys::PolishLetters::Latin2 : sys::PolishLetters::None;
}

} // namespace

QString CKonwersja::sKonwertujZnaki(const QByteArray &tekst, int iKodowanie)
{
    // Files read with different standards can meet in one import, so the code has to come from the
    // file being read, not from a shared setting.
    return sys::fromDosLetters(tekst, standardLiter(iKodowanie));
}

bool CKonwersja::bSprawdzLitery()
{
    // The letter table is shown byte by byte as read: no standard is chosen for it.
    const auto plik = otworz(QStringLiteral("litery.dbf"), false, false);
    // A missing file is an ordinary answer here: the result is false and nothing goes onto the
    // list of missing files. True means the file was walked, even if no line was logged.
    if (!plik)
        return false;
    const dbf::Table &t = plik->t;
    for (int r = 0; r < t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        QByteArray odczyt;
        try {
            odczyt = t.raw(r, QStringLiteral("AAAA"));
        } catch (const std::exception &e) {
            odmowa(*plik, r, e);
        }
        // The same bytes are read twice, with no standard and as Mazovia, so the log line shows
        // both readings side by side whatever standard the conversion itself is set to.
        const QString przeczytany = sKonwertujZnaki(odczyt, 0), skonwertowany = sKonwertujZnaki(odczyt, 1);
        QString lista;
        for (int i = 0; i < odczyt.size(); ++i) {
            // A byte above 127 stays above 127 whatever the letters make of it; the log shows both.
            const auto b = static_cast<unsigned char>(odczyt[i]);
            // The character is taken at the byte's own position, so the reading must give one
            // character for one byte. A byte of 134 adds "[", its character and "-134],".
            if (b > 127)
                lista += QLatin1Char('[') + przeczytany[i] + QLatin1Char('-') + QString::number(b) + QStringLiteral("],");
        }
        // A record of plain ASCII leaves the list empty and logs nothing.
        if (!lista.isEmpty() && log)
            log(lista + QStringLiteral(" -- ") + przeczytany + QStringLiteral(" -- ") + skonwertowany
                + QStringLiteral("\n\n-----------------------------------"));
    }
    return true;
}

QString CKonwersja::sMaskaKontaBankowego(const QString &sTekst)
{
    // Keeps the digits and drops the rest, so spaces and dashes typed in the source do not matter.
    // The groups are two digits, then fours: 26 digits give "12-3456-7890-..." with 32 characters
    // in all.
    QString wynik;
    for (const QChar c : sTekst) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        wynik += c;
        // The length counts the dashes already put in, which is why the stops are 5 apart: 2
        // digits, then dash and 4 digits make 7, then 12, and so on. After 27 no more dashes are
        // added and further digits extend the last group.
        const int n = int(wynik.size());
        if (n == 2 || n == 7 || n == 12 || n == 17 || n == 22 || n == 27)
            wynik += QLatin1Char('-');
    }
    return wynik;
}

QString CKonwersja::sSymbolKonta(const QString &sDos)
{
    // DOS symbols carry no dash after the three-character synthetic number: "20112345" becomes
    // "201-12345", while "201" stays as it is. Accounts are searched by display name, so symbols
    // from balance and posting files must pass through here before iPobierzIdKonta.
    const QString s = sDos.trimmed();
    if (s.size() <= 3)
        return s;
    return s.left(3) + QLatin1Char('-') + s.mid(3);
}

QStringList CKonwersja::lstPodzielTekst(const QString &sTekst, QChar cSeparator)
{
    // An empty piece between two separators is kept, but a final separator adds none: "a,,b" gives
    // "a", "", "b" and "a," gives just "a". Empty text gives an empty list. The callers trim the
    // pieces and skip the blank ones.
    QStringList lista;
    QString kawalek;
    for (int i = 0; i < sTekst.size(); ++i) {
        if (sTekst[i] == cSeparator) {
            lista << kawalek;
            kawalek.clear();
            continue;
        }
        kawalek += sTekst[i];
        // The last piece has no separator after it to close it, so it is added when the last
        // character is reached.
        if (i == sTekst.size() - 1)
            lista << kawalek;
    }
    return lista;
}

bool CKonwersja::bWPozabilansowych(const QString &sSymbol, const QString &sPozabilans)
{
    // An entry covers the account itself and the accounts below it. Blanks around the commas and
    // empty entries do no harm.
    for (const QString &k : lstPodzielTekst(sPozabilans, QLatin1Char(','))) {
        const QString p = k.trimmed();
        if (p.isEmpty())
            continue;
        // The dash is part of the test so that "20" does not take in "201-5"; "201" does match
        // "201-5".
        if (sSymbol == p || sSymbol.startsWith(p + QLatin1Char('-')))
            return true;
    }
    return false;
}

int CKonwersja::iBilansowe(const QString &sNumer, int iStart, const QString &sPozabilans)
{
    // The start value holds unless a later rule replaces it. With a start of 1, "201" stays 1,
    // "091" becomes 0 for its second character 9, and "290" is one of four numbers that stay
    // balance accounts in spite of the 9.
    int b = iStart;
    if (sNumer.size() >= 2 && sNumer[1] == QLatin1Char('9'))
        b = (sNumer == QLatin1String("290") || sNumer == QLatin1String("490") || sNumer == QLatin1String("790")
             || sNumer == QLatin1String("791"))
                ? 1
                : 0;
    // Tested last so that the list given for the run outweighs the built-in rule: "290" named in
    // it becomes 0.
    if (bWPozabilansowych(sNumer, sPozabilans))
        b = 0;
    return b;
}

// --- files and values --------------------------------------------------------------------------

std::optional<CKonwersja::Plik> CKonwersja::otworz(const QString &sNazwa, bool bZglosBrak, bool bLitery)
{
    // With no folder set the file counts as missing and no search is made. An empty result means
    // the file was not found; a file that is found but cannot be opened throws instead.
    const QString sciezka = m_folder.isEmpty() ? QString() : dbf::findFile(m_folder, sNazwa);
    if (sciezka.isEmpty()) {
        if (bZglosBrak) {
            // The step runner in vKonwertujJV compares the length of this list before and after a
            // step, so the name must be added here for the closing line to mention the file.
            slBrakujace << sNazwa;
            const QString linia = QStringLiteral("Nie można odnaleźć pliku ........ ")
                                  + QDir::toNativeSeparators(m_folder + QLatin1Char('/') + sNazwa);
            if (status)
                status(linia);
            if (log)
                log(linia);
        }
        return std::nullopt;
    }
    Plik p;
    try {
        p = Plik{sciezka, QFileInfo(sciezka).fileName(), dbf::Table::open(sciezka), m_kodowanie};
    } catch (const dbf::Error &e) {
        // The reader's own message is passed on as it is, in the exception type that callers show
        // without further wording.
        throw BladKonwersji(e.message());
    }
    // Letters the standard would garble are asked about before any of the file is written.
    if (bLitery) {
        // The check is made against the standard set for the run. When the letters read well, no
        // question is asked and the file keeps m_kodowanie.
        const sys::PolishLetters ustawiony = standardLiter(m_kodowanie);
        const sys::LetterCheck litery = sys::checkLetters(dbf::letterTexts(p.t), ustawiony);
        if (!litery.clean) {
            const QString sPytanie = sys::letterQuestion(p.sNazwa, ustawiony, litery);
            // Without a question callback the answer counts as no, so an unattended run stops here
            // instead of writing garbled names.
            if (!pytanie || !pytanie(sPytanie))
                throw BladKonwersji(QStringLiteral("Plik %1: polskie litery nie czytają się poprawnie w standardzie %2.")
                                        .arg(QDir::toNativeSeparators(p.sSciezka), sys::letterStandardName(ustawiony)));
            // The enumerator's integer is used as the code that standardLiter reads back, so the
            // two numberings must agree. The change holds for this opened file alone; other files
            // still start from m_kodowanie. If no standard reads well, consent means going on with
            // the one set.
            if (litery.cleanIn)
                p.iKodowanie = int(*litery.cleanIn);
            if (log)
                log(QStringLiteral("Plik %1: polskie litery odczytano w standardzie %2.")
                        .arg(QDir::toNativeSeparators(p.sSciezka), sys::letterStandardName(standardLiter(p.iKodowanie))));
        }
    }
    return p;
}

void CKonwersja::odmowa(const Plik &p, int iRekord, const std::exception &e) const
{
    // All three ways out of this method throw, so code after a call to it is not reached. An error
    // already worded passes unchanged, which keeps the file and record named by an inner handler
    // when an outer one catches it again.
    if (const auto *b = dynamic_cast<const BladKonwersji *>(&e))
        throw *b;
    if (const auto *d = dynamic_cast<const dbf::Error *>(&e))
        throw BladKonwersji(d->message());
    // What is left, such as an engine error, gets the file and record added. Records count from 0
    // in the code and from 1 in messages.
    throw BladKonwersji(QStringLiteral("Plik %1, rekord %2: nie można zapisać danych.\n%3")
                            .arg(QDir::toNativeSeparators(p.sSciezka))
                            .arg(iRekord + 1)
                            .arg(ui::failureText(e)));
}

void CKonwersja::krok(int iPoz, int iMax)
{
    // Callers pass positions starting at 1 and call this before they skip a deleted record, so
    // progress still reaches the maximum. The refresh is run on positions 100, 200 and so on, as
    // doing it for each record would slow a long file.
    if (postep)
        postep(iPoz, iMax);
    if (odswiez && iPoz % 100 == 0)
        odswiez();
}

QVariant CKonwersja::tekst(const Plik &p, int r, const QString &pole, int iSzerokosc) const
{
    // A column the file lacks becomes NULL in the database, since older files may have fewer
    // columns. Otherwise the text is cut after conversion, so the width counts letters as the
    // target column does; it is not trimmed here.
    if (!p.t.hasField(pole))
        return QVariant();
    return sKonwertujZnaki(p.t.raw(r, pole), p.iKodowanie).left(iSzerokosc);
}

QString CKonwersja::tekstS(const Plik &p, int r, const QString &pole) const
{
    // The same reading for values used as keys or tested in code: a missing column gives empty
    // text, and trimming and cutting are left to the caller.
    if (!p.t.hasField(pole))
        return QString();
    return sKonwertujZnaki(p.t.raw(r, pole), p.iKodowanie);
}

QVariant CKonwersja::data(const Plik &p, int r, const QString &pole) const
{
    // A missing column and a blank date both give a null value. Callers test for it where a
    // document or posting needs a date and then choose a substitute.
    if (!p.t.hasField(pole))
        return QVariant();
    const auto d = p.t.date(r, pole);
    return d ? QVariant(dzien(*d)) : QVariant();
}

QVariant CKonwersja::liczba(const Plik &p, int r, const QString &pole) const
{
    if (!p.t.hasField(pole))
        return QVariant();
    const auto d = p.t.number(r, pole);
    // Checked before binding so that the message can name the record and field. The limit applies
    // to each number read this way, exchange rates included.
    if (d)
        vSprawdzKwote(p, r, pole, *d);
    return d ? QVariant::fromValue(*d) : QVariant();
}

// With a first field 10 characters wide, "Zaklad" and "Opieki" give "Zaklad Opieki", while
// "Przedsiebi" and "orstwo" give "Przedsiebiorstwo".
QString CKonwersja::sPelnaNazwa(const Plik &p, int r, const QString &pole1, const QString &pole2) const
{
    // As the counterparty exchange with the DOS edition joins them: a first part that ends
    // before its field's width was cut at a blank (which the padding swallowed), so one blank
    // joins the two; one that fills its field was cut inside a word and joins directly.
    const QString a = tekstS(p, r, pole1), b = tekstS(p, r, pole2);
    // With one part empty there is nothing to join, and no stray blank is added.
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    // The width is in bytes and the text in characters, so the comparison counts on one character
    // for one byte. A first field missing from the file does not get this far, since its text is
    // empty.
    const int i = p.t.fieldIndex(pole1);
    return i >= 0 && a.size() >= p.t.fields()[i].length ? a + b : a + QLatin1Char(' ') + b;
}

void CKonwersja::vSprawdzKwote(const Plik &p, int r, const QString &pole, const sys::Decimal &kwota) const
{
    // The ledger's money columns are NUMERIC(15,2): thirteen digits before the point.
    static const sys::Decimal najwieksza(999'999'999'999'999, 2);
    // Both signs are limited alike: 9999999999999.99 passes and 10000000000000.00 is refused. The
    // engine would refuse it too, but without saying which field of which record.
    if (kwota > najwieksza || kwota < -najwieksza)
        throw BladKonwersji(QStringLiteral("Plik %1, rekord %2, pole %3: kwota %4 nie mieści się w kolumnie kwot (najwyżej 13 "
                                           "cyfr przed przecinkiem i 2 po przecinku).")
                                .arg(QDir::toNativeSeparators(p.sSciezka))
                                .arg(r + 1)
                                .arg(pole, sys::formatDecimal(kwota)));
}

std::optional<qint64> CKonwersja::calkowita(const Plik &p, int r, const QString &pole) const
{
    // A missing column and a blank field both mean no number, and the caller decides whether that
    // is allowed. Anything else must be a whole number or the conversion stops.
    if (!p.t.hasField(pole))
        return std::nullopt;
    // Digits and signs are the same in each letter standard, so the raw bytes are read without
    // converting letters.
    const QString s = QString::fromLatin1(p.t.raw(r, pole)).trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (ok)
        return v;
    // A number written with decimals is taken if they are zero: "12.00" gives 12, while "12.5"
    // changes when rescaled to no places and falls through to the error.
    const auto d = sys::Decimal::parse(s);
    if (d && d->rescaled(0) == *d)
        return d->rescaled(0).mantissa();
    throw BladKonwersji(QStringLiteral("Plik %1, rekord %2, pole %3: \"%4\" nie jest liczbą całkowitą.")
                            .arg(QDir::toNativeSeparators(p.sSciezka))
                            .arg(r + 1)
                            .arg(pole, s));
}

// --- statements ---------------------------------------------------------------------------------

fb::Sql &CKonwersja::sql(const QString &sTekst)
{
    // Statements are kept by their exact text, so an insert run for thousands of records is
    // prepared once. Values must therefore go in as parameters; a text with a value written into
    // it makes an entry of its own.
    auto it = m_sql.find(sTekst);
    if (it == m_sql.end()) {
        auto s = std::make_shared<fb::Sql>(m_db, m_tr);
        s->setSql(sTekst);
        it = m_sql.insert(sTekst, s);
    }
    fb::Sql &s = **it;
    // The previous run's cursor is closed before the statement is handed out again. A reference
    // from here must not be held across another call with the same text.
    s.close();
    return s;
}

void CKonwersja::wykonaj(const QString &sTekst, const QVariantList &parametry)
{
    // Values are matched to question marks by position. The loop stops at the shorter of the two
    // lists without complaint, so a caller must pass exactly one value for each question mark, in
    // the same order.
    fb::Sql &s = sql(sTekst);
    if (!s.prepared())
        s.prepare();
    for (int i = 0; i < s.params().count() && i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    s.close();
}

QVariant CKonwersja::wartosc(const QString &sTekst, const QVariantList &parametry)
{
    // Gives the first column of the first row. No row and a NULL in that column both come back as
    // a null value, so callers cannot tell them apart.
    fb::Sql &s = sql(sTekst);
    if (!s.prepared())
        s.prepare();
    for (int i = 0; i < s.params().count() && i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    // The value is taken out while the cursor is still open, as the next line closes it.
    const QVariant v = s.eof() ? QVariant() : s.field(0).value();
    s.close();
    return v;
}

int CKonwersja::iGenerator(const QString &sGenerator)
{
    // A name cannot be a parameter and has to be written into the text, so it is first checked to
    // be a plain identifier. Firebird does not give generator values back on rollback, so a failed
    // run leaves gaps in the numbers.
    if (!fb::isPlainIdentifier(sGenerator))
        throw BladKonwersji(QStringLiteral("Niepoprawna nazwa generatora: ") + sGenerator);
    return int(wartosc(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(sGenerator)).toLongLong());
}

void CKonwersja::vUstawGenerator(const QString &sGenerator, qint64 iWartosc)
{
    fb::setGenerator(*m_db, *m_tr, sGenerator, iWartosc);
}

// --- counterparties ------------------------------------------------------------------------------

void CKonwersja::vImportKontrahentow(bool bGrupy, bool bOdbiorcy)
{
    // Groups and receivers are read into maps first; then each counterparty is written, followed
    // by its bank account and its receivers, which need the new ID.
    vUstawGenerator(QStringLiteral("KOD_KONTR_KOD"), 0);
    const auto kontr = otworz(QStringLiteral("sp_kontr.dbf"));
    if (!kontr)
        return;

    // Groups: converted name -> ID, and the DOS group code -> converted name.
    QHash<QString, int> grupy;
    // Group codes are compared as raw bytes, with no letter conversion, because both files hold
    // the same code written by the same program.
    QHash<QByteArray, QString> kodyGrup;
    if (bGrupy) {
        // If the group file is missing, kodyGrup stays empty and the counterparties go into group
        // 0.
        const auto plikGrup = otworz(QStringLiteral("sp_grodb.dbf"));
        {
            // Groups already in the database are reused. Names are compared in upper case, and of
            // several equal names the one with the lowest ID is taken.
            auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, NAZWA FROM KL_KONTAKT_GRUPA ORDER BY ID"));
            for (; !q->eof(); q->next())
                if (!grupy.contains(q->field(1).asString().toUpper()))
                    grupy.insert(q->field(1).asString().toUpper(), q->field(0).asInteger());
        }
        if (plikGrup) {
            const dbf::Table &t = plikGrup->t;
            for (int r = 0; r < t.recordCount(); ++r) {
                if (t.isDeleted(r))
                    continue;
                try {
                    const QString nazwa = tekstS(*plikGrup, r, QStringLiteral("W_NAZWODB"));
                    // The code is recorded before the test for a known name, because
                    // counterparties still have to find a group that was there before this run.
                    kodyGrup.insert(t.raw(r, QStringLiteral("W_GRODB")), nazwa);
                    if (grupy.contains(nazwa.toUpper()))
                        continue; // a rerun, or a name given twice: one group
                    const int id = iGenerator(QStringLiteral("GEN_KL_KONTAKT_GRUPA_ID"));
                    wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT_GRUPA (ID, ID_NAD, NAZWA, OPIS) VALUES (?, 0, ?, '')"),
                            {id, nazwa});
                    grupy.insert(nazwa.toUpper(), id);
                } catch (const std::exception &e) {
                    odmowa(*plikGrup, r, e);
                }
            }
        }
    }

    // Receivers by the counterparty's symbol, exactly as stored.
    std::optional<Plik> odb;
    // The map holds record numbers, not data: the texts are read later from odb, which is why that
    // file stays open in the outer scope until the counterparties are done.
    QHash<QByteArray, QVector<int>> odbiorcy;
    if (bOdbiorcy) {
        odb = otworz(QStringLiteral("Sp_odb.dbf"));
        if (odb)
            for (int r = 0; r < odb->t.recordCount(); ++r)
                if (!odb->t.isDeleted(r))
                    odbiorcy[odb->t.raw(r, QStringLiteral("DX_SYM"))].append(r);
    }

    const QDateTime dzis = dzien(QDate::currentDate());
    const dbf::Table &t = kontr->t;
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        try {
            const auto &p = *kontr;
            const QString pelna = sPelnaNazwa(p, r, QStringLiteral("DO_NAZW"), QStringLiteral("DO_NAZW2"));
            const QString info = tekstS(p, r, QStringLiteral("DO_INFO"));
            // The short name comes from DO_INFO when it holds more than blanks, otherwise from the
            // start of the full name.
            const QString skrot = info.trimmed().isEmpty() ? pelna.left(60) : info.left(60);
            int grupa = 0;
            if (bGrupy) {
                // A group code the group file lacks keeps the counterparty, in the group of all.
                const auto it = kodyGrup.constFind(p.t.hasField(QStringLiteral("DO_GRUP")) ? t.raw(r, QStringLiteral("DO_GRUP"))
                                                                                            : QByteArray());
                // The way to the group is code, then name, then ID. The name is put in upper case
                // because that is how grupy was filled.
                if (it != kodyGrup.constEnd())
                    grupa = grupy.value(it->toUpper(), 0);
            }
            // Any content in the field counts as a VAT payer, whatever the character is.
            const bool vat = p.t.hasField(QStringLiteral("DO_VAT")) && !t.isEmpty(r, QStringLiteral("DO_VAT"));
            const QString blok = tekstS(p, r, QStringLiteral("DO_BLOKADA")).trimmed();
            const bool blokada = blok == QLatin1String("T") || blok == QLatin1String("t") || blok == QLatin1String("1");
            QString opis;
            // The three fields are joined without a separator, and a column the file lacks adds
            // nothing. If the whole is empty, NULL is written below.
            for (const char *pole : {"DO_BANK", "DO_ADRBANK", "DO_OPIS"})
                opis += tekstS(p, r, QString::fromLatin1(pole));
            // Both numbers are read before an ID is drawn or a row written, so a value that is not
            // whole stops the record early with its field named.
            const auto termin = calkowita(p, r, QStringLiteral("DO_TERM"));
            const auto rabat = calkowita(p, r, QStringLiteral("DO_RABAT"));
            // The register keeps 30 characters of the tax number: a longer one is cut, and said.
            if (const QString nip = tekstS(p, r, QStringLiteral("DO_UWAGI")).trimmed(); nip.size() > 30) {
                const QString linia = QStringLiteral("Plik %1, rekord %2: numer NIP kontrahenta %3 „%4” przycięto do 30 znaków.")
                                          .arg(QDir::toNativeSeparators(p.sSciezka))
                                          .arg(r + 1)
                                          .arg(tekstS(p, r, QStringLiteral("DO_SYM")).trimmed(), nip);
                if (status)
                    status(linia);
                if (log)
                    log(linia);
            }
            // This one ID ties together the counterparty row, the bank account and the receivers
            // below.
            const int id = iGenerator(QStringLiteral("GEN_KL_KONTAKT_ID"));
            // DO_MSC fills both the post office and the town. DO_SYM goes into KOD_JV, the code by
            // which the chart import later binds accounts to counterparties, so this import has to
            // come before the chart for the binding to find them.
            wykonaj(QStringLiteral(
                        "INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, PELNA, SKROT, KOD_POCZT, POCZTA, "
                        "MIEJSCOWOSC, ULICA, NIP, TELEFON, KOD_JV, NAZWA_JV, PLATNIK_VAT, ROLNIK, BLOKADA, WIDOCZNY, "
                        "TERMIN, RABAT, DODAL, DATA_DODANIA, OPIS) "
                        "VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 1, ?, ?, 'KELM', ?, ?)"),
                    {id, grupa, pelna.left(100), skrot, tekst(p, r, QStringLiteral("DO_KOD"), 6),
                     tekst(p, r, QStringLiteral("DO_MSC"), 30), tekst(p, r, QStringLiteral("DO_MSC"), 30),
                     tekst(p, r, QStringLiteral("DO_ADR"), 40), tekst(p, r, QStringLiteral("DO_UWAGI"), 30),
                     tekst(p, r, QStringLiteral("DO_TEL"), 60), tekst(p, r, QStringLiteral("DO_SYM"), 20),
                     tekst(p, r, QStringLiteral("DO_NAZWAJV"), 40), vat ? 1 : 0, blokada ? 1 : 0,
                     termin ? QVariant(*termin) : QVariant(), rabat ? QVariant(*rabat) : QVariant(), dzis,
                     opis.isEmpty() ? QVariant() : QVariant(opis)});
            if (p.t.hasField(QStringLiteral("DO_KTO")) && !t.isEmpty(r, QStringLiteral("DO_KTO"))) {
                const QString konto = sMaskaKontaBankowego(tekstS(p, r, QStringLiteral("DO_KTO"))).left(60);
                // A field without a single digit is emptied by the mask, and then no bank account
                // row is made.
                if (!konto.isEmpty())
                    wykonaj(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, DODAL, DATA_DODANIA) "
                                           "VALUES (?, ?, 0, ?, 'KELM', ?)"),
                            {iGenerator(QStringLiteral("GEN_KL_BANK_KONTO_ID")), id, konto, dzis});
            }
            if (odb) {
                // The symbol is matched byte for byte with DX_SYM. A counterparty without
                // receivers gets an empty list and the loop does nothing.
                for (const int o : odbiorcy.value(t.raw(r, QStringLiteral("DO_SYM")))) {
                    try {
                        // The name is turned into a string, so a receiver file without that column
                        // gives an empty name here, while the other fields would give NULL.
                        wykonaj(QStringLiteral("INSERT INTO KL_ODBIORCA (ID, ID_KONTR, PLATNIK, NAZWA, TELEFON, OPIS, DODAL, "
                                               "DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 'KELM', ?)"),
                                {iGenerator(QStringLiteral("GEN_KL_ODBIORCA_ID")), id,
                                 tekst(*odb, o, QStringLiteral("DX_PLATNIK"), 20),
                                 tekst(*odb, o, QStringLiteral("DX_NAZW"), 60).toString(),
                                 tekst(*odb, o, QStringLiteral("DX_TEL"), 60), tekst(*odb, o, QStringLiteral("DX_OPIS"), 255),
                                 dzis});
                    } catch (const std::exception &e) {
                        // Handled inside the loop so that the message names the receiver's file
                        // and record, not the counterparty's.
                        odmowa(*odb, o, e);
                    }
                }
            }
        } catch (const BladKonwersji &) {
            // An error already worded, such as one from a receiver, goes on untouched.
            throw;
        } catch (const std::exception &e) {
            odmowa(*kontr, r, e);
        }
    }
}

// --- document codes ----------------------------------------------------------------------------

int CKonwersja::iRodzajDokumentu(const QString &sKod)
{
    // The kinds are read on first use and then kept. The result is the kind's ID, or -1 when it is
    // unknown, and both imports that meet an unknown kind add it themselves.
    if (!m_rodzajeWczytane) {
        auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK ORDER BY ID"));
        for (; !q->eof(); q->next())
            if (!m_rodzaje.contains(naglowek(q->field(1).asString())))
                m_rodzaje.insert(naglowek(q->field(1).asString()), q->field(0).asInteger());
        m_rodzajeWczytane = true;
    }
    // The whole code is tried first and then its first five characters, because the imports store
    // codes cut to five: "FAKTURA" is found as "FAKTU" if no kind bears the full name.
    const auto it = m_rodzaje.constFind(naglowek(sKod));
    if (it != m_rodzaje.constEnd())
        return *it;
    const auto cut = m_rodzaje.constFind(naglowek(sKod.left(5)));
    return cut != m_rodzaje.constEnd() ? *cut : -1;
}

void CKonwersja::vImportKodowDokumentow()
{
    // A kind already in the database keeps its description and settings and has just its twelve
    // monthly numbers replaced, so the step can be repeated.
    const auto kdok = otworz(QStringLiteral("kdok.dbf"));
    if (!kdok)
        return;
    const dbf::Table &t = kdok->t;
    const QDateTime dzis = dzien(QDate::currentDate());
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        try {
            const QString kod = tekstS(*kdok, r, QStringLiteral("SYMBOL")).trimmed().left(5);
            if (kod.isEmpty())
                continue;
            QVariantList l;
            // The fields run from NR01 to NR12, two digits with a leading zero. A missing or blank
            // number is stored as NULL, not as zero.
            for (int m = 1; m <= 12; ++m) {
                const auto v = calkowita(*kdok, r, QStringLiteral("NR%1").arg(m, 2, 10, QLatin1Char('0')));
                l << (v ? QVariant(*v) : QVariant());
            }
            int id = iRodzajDokumentu(kod);
            if (id < 0) {
                id = iGenerator(QStringLiteral("GEN_JV_KODY_DOK_ID"));
                QString opis = tekstS(*kdok, r, QStringLiteral("NAZWA")).left(30);
                if (opis.trimmed().isEmpty())
                    opis = QStringLiteral("NIEZNANY");
                wykonaj(QStringLiteral("INSERT INTO JV_KODY_DOK (ID, KOD, OPIS, NUMER, DOKUMENT_VAT, SYSTEMOWY, DODAL, "
                                       "DATA_DODANIA) VALUES (?, ?, ?, 1, 1, 1, 'KELM', ?)"),
                        {id, kod, opis, dzis});
                // Each new kind gets a sequence named after its ID, for example KD_15. The name is
                // built from an integer, so it is a valid identifier.
                wykonaj(QStringLiteral("CREATE SEQUENCE KD_%1").arg(id));
                // Entered in the map at once, so that a second record with the same code updates
                // this kind instead of adding another.
                m_rodzaje.insert(naglowek(kod), id);
            }
            // The ID goes in as the thirteenth value, after the twelve numbers, to fill the WHERE
            // at the end of the statement.
            l << id;
            wykonaj(QStringLiteral("UPDATE JV_KODY_DOK SET L1 = ?, L2 = ?, L3 = ?, L4 = ?, L5 = ?, L6 = ?, L7 = ?, L8 = ?, "
                                   "L9 = ?, L10 = ?, L11 = ?, L12 = ? WHERE ID = ?"),
                    l);
        } catch (const std::exception &e) {
            odmowa(*kdok, r, e);
        }
    }
}

// --- chart of accounts ----------------------------------------------------------------------------

namespace {

// A settlement file's KONTR says the account is settled per counterparty.
bool kontrahentowe(QByteArrayView kontr)
{
    kontr = kontr.trimmed();
    return kontr == "T" || kontr == "t";
}

bool kontrahentowe(const dbf::Table *konrr, int r)
{
    // No table, no record and no KONTR column all mean the account is not settled per
    // counterparty.
    const int kontr = konrr && r >= 0 ? konrr->fieldIndex(QStringLiteral("KONTR")) : -1;
    return kontr >= 0 && kontrahentowe(konrr->view(r, kontr));
}

} // namespace

std::optional<bool> KontaRozrachunkowe::kontrahentowe(const QString &sNumer) const
{
    // There are three answers: no value when the number is not in the settlement file or there is
    // no file, false for a settlement account without counterparties, and true for one settled per
    // counterparty. The number asked for must be a synthetic one of up to three characters.
    if (!m_plik)
        return std::nullopt;
    // The file is read on the first question and kept as a map. The table is held by pointer, so
    // the opened file must live as long as this object.
    if (!m_wczytane) {
        m_numery.clear();
        for (int r = 0; r < m_plik->recordCount(); ++r) {
            if (m_plik->isDeleted(r))
                continue;
            // A file without the column fails here, as reading the column does.
            const QString k = CKonwersja::sKonwertujZnaki(m_plik->raw(r, QStringLiteral("KONTO")), m_kodowanie).trimmed();
            if (k.isEmpty())
                continue;
            // Records are gathered under their synthetic number, so "201" and "20105" both answer
            // for "201". Of several, the first one not deleted decides the flag.
            const QString numer = k.left(3);
            // The leading colons pick the free function above rather than this method of the same
            // name.
            if (!m_numery.contains(numer))
                m_numery.insert(numer, ::kontrahentowe(m_plik, r));
        }
        m_wczytane = true;
    }
    const auto it = m_numery.constFind(sNumer);
    return it != m_numery.constEnd() ? std::optional<bool>(*it) : std::nullopt;
}

void CKonwersja::vWczytajKonta(qsizetype iZapas)
{
    // Maps the full display name, compared with regard to case, to the account's ID; a name given
    // twice keeps the lowest ID. Steps that may follow changes to the chart set m_kontaWczytane to
    // false so that this runs again.
    m_konta.clear();
    auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT ORDER BY ID"));
    for (; !q->eof(); q->next())
        if (!m_konta.contains(q->field(1).asString()))
            m_konta.insert(q->field(1).asString(), q->field(0).asInteger());
    // Room made beforehand spares the map from growing repeatedly while the file's accounts are
    // added.
    if (iZapas > 0)
        m_konta.reserve(m_konta.size() + iZapas);
    m_kontaWczytane = true;
}

int CKonwersja::iPobierzIdKonta(const QString &sSymbol)
{
    // The result is 0 when the symbol is not in the chart. An account with an ID below 1 is also
    // treated as absent.
    if (!m_kontaWczytane)
        vWczytajKonta(0);
    const int id = m_konta.value(sSymbol, 0);
    return id > 0 ? id : 0;
}

// Adds one account in either of two ways. Without a parent it is synthetic: its number is its
// symbol, and the off-balance rules and the settlement file set its flags. With a parent it is
// analytic and takes the balance and currency flags from that parent, while the settlement flag
// stays as passed in.
int CKonwersja::iDodajKonto(const KontaRozrachunkowe &rozrachunkowe, const QString &sNazwa, const QString &sSymbol,
                            const QString &sNumer, int iRozrachunkowe, int iBilansowe, int iWalutowe, const QString &sNadrzedne,
                            const QString &sPozabilans)
{
    int idNad = 0, synt = 1, rozr = iRozrachunkowe, bil = iBilansowe, wal = iWalutowe, slownik = 0;
    QString numer = sNumer;
    if (sNadrzedne.isEmpty()) {
        numer = sSymbol;
        bil = CKonwersja::iBilansowe(sSymbol, iBilansowe, sPozabilans);
        // Presence in the settlement file alone makes it a settlement account, whatever the caller
        // passed. The value 2 further says that the accounts below it belong to counterparties.
        if (const auto kontr = rozrachunkowe.kontrahentowe(sSymbol)) {
            rozr = 1;
            if (*kontr)
                slownik = 2;
        }
    } else {
        auto q = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT FIRST 1 ID, BILANSOWE, WALUTOWE FROM JV_PLANKONT WHERE "
                                                 "NAZWA_WYSWIETLANA = ? AND NUMER = ? AND SYNTETYCZNE = 1 ORDER BY ID"),
                                  {sNadrzedne, sNadrzedne});
        // If the parent is not in the chart, the account keeps the values passed in and is stored
        // with no parent and marked synthetic.
        if (!q->eof()) {
            idNad = q->field(0).asInteger();
            synt = 0;
            bil = q->field(1).asInteger();
            wal = q->field(2).asInteger();
        }
    }
    const int id = iGenerator(QStringLiteral("GEN_JV_PLANKONT_ID"));
    const QDateTime dzis = dzien(QDate::currentDate());
    wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                           "SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, "
                           "DOZ_KSIEG, BO_NARASTAJACO, DATA_ZALOZENIA, DODAL, DATA_DODANIA, SALDO_DWUSTRONNE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?, ?, 1, 1, ?, ?, ?, 0)"),
            {id, idNad, synt, sNazwa.left(60), sSymbol.left(60), numer.left(40), slownik, rozr, bil, wal, dzis,
             sUzytkownik.left(10), dzis});
    // A map already read is kept up to date; one not yet read will find the new row when it is.
    if (m_kontaWczytane && !m_konta.contains(sSymbol))
        m_konta.insert(sSymbol, id);
    return id;
}

// Accounts are taken in symbol order, so a synthetic account such as "201" is written before
// "20112345", which copies its flags. Accounts already in the chart are left as they are, so a
// rerun adds what is missing.
void CKonwersja::vImportPlanuKont(const QString &sPozabilans, bool bSeparator)
{
    // Without the settlement account file no account is a settlement account; the chart is
    // still converted and the missing file reported.
    const auto konrrPlik = otworz(QStringLiteral("konrr.dbf"));
    // The object points into the table held by konrrPlik, so that file must stay open for the
    // whole import. The file's own letter code is passed on, since it may differ from the one set
    // for the run.
    const KontaRozrachunkowe rozrachunkowe(konrrPlik ? &konrrPlik->t : nullptr, konrrPlik ? konrrPlik->iKodowanie : m_kodowanie);
    const auto kpk = otworz(QStringLiteral("kpk.dbf"));
    if (!kpk)
        return;
    const dbf::Table &t = kpk->t;

    // What an analytic account takes over from its synthetic account.
    struct Synt {
        int id, bil, rozr, wal, slownik;
    };
    // Filled first from the database, so that analytic accounts find a synthetic account left by
    // an earlier run, and then extended as the file is read.
    QHash<QString, Synt> syntetyczne;
    {
        auto q = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT ID, NUMER, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, SLOWNIK_RODZAJ "
                                                 "FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ID > 0 ORDER BY ID"));
        for (; !q->eof(); q->next())
            if (!syntetyczne.contains(q->field(1).asString()))
                syntetyczne.insert(q->field(1).asString(),
                                   {q->field(0).asInteger(), q->field(2).asInteger(), q->field(3).asInteger(),
                                    q->field(4).asInteger(), q->field(5).asInteger()});
    }
    // Counterparties by code, exactly first, then regardless of case.
    QHash<QString, int> kontrahenci, kontrahenciWielkie;
    {
        // Two maps are kept because codes may differ by case alone. In each, the lowest ID wins
        // for a repeated code.
        auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, KOD_JV FROM KL_KONTAKT WHERE KOD_JV IS NOT NULL ORDER BY ID"));
        for (; !q->eof(); q->next()) {
            const QString kod = q->field(1).asString().trimmed();
            if (!kontrahenci.contains(kod))
                kontrahenci.insert(kod, q->field(0).asInteger());
            if (!kontrahenciWielkie.contains(kod.toUpper()))
                kontrahenciWielkie.insert(kod.toUpper(), q->field(0).asInteger());
        }
    }
    // Read ahead, with room for every account of the file.
    vWczytajKonta(t.recordCount());

    // Optional columns are looked up once before the loop instead of for each account.
    const bool maWalute = t.hasField(QStringLiteral("WALUTA"));
    const bool maDate = t.hasField(QStringLiteral("DAT_ZAL"));
    const bool maInf = t.hasField(QStringLiteral("KPK_INF"));
    const QVector<int> kolejnosc = t.ordered({QStringLiteral("SYM_KONTA")});
    const QDateTime dzis = dzien(QDate::currentDate());
    int n = 0;
    for (const int r : kolejnosc) {
        krok(++n, int(kolejnosc.size()));
        try {
            const QString symbolDos = tekstS(*kpk, r, QStringLiteral("SYM_KONTA")).trimmed();
            if (symbolDos.isEmpty())
                continue;
            int dozKsieg = 1, slRodzaj = 0, slNalezy = 0, slId = 0, bil = 1, rozr = 0, wal = 0, idNad = 0, synt = 1;
            QString wyswietlana, numer;
            const QString numerSynt = symbolDos.left(3);
            // Three characters or fewer make a synthetic account, whose flags are settled here.
            // Longer symbols take theirs from the synthetic account named by the first three
            // characters.
            if (symbolDos.size() <= 3) {
                bil = iBilansowe(numerSynt, 1, sPozabilans);
                if (maWalute && t.raw(r, QStringLiteral("WALUTA")).trimmed().toUpper() == "T")
                    wal = 1;
                if (const auto kontr = rozrachunkowe.kontrahentowe(numerSynt)) {
                    rozr = 1;
                    if (*kontr)
                        slRodzaj = 2;
                }
                wyswietlana = numer = numerSynt;
            } else {
                QString wlasna = symbolDos.mid(3);
                auto it = syntetyczne.find(numerSynt);
                // An analytic account may stand in the file without its synthetic one, which is
                // then made with a placeholder name.
                if (it == syntetyczne.end()) {
                    iDodajKonto(rozrachunkowe, QStringLiteral("KONTO SYNTETYCZNE ") + numerSynt, numerSynt, numerSynt, 0, 1, 0,
                                QString(), sPozabilans);
                    // The row is read back because iDodajKonto has decided its flags from the
                    // rules and the settlement file. Descending order picks the row just added.
                    auto q = fb::executeQuery(m_db, m_tr,
                                              QStringLiteral("SELECT FIRST 1 ID, BILANSOWE, ROZRACHUNKOWE, WALUTOWE, "
                                                             "SLOWNIK_RODZAJ FROM JV_PLANKONT WHERE NUMER = ? AND "
                                                             "SYNTETYCZNE = 1 ORDER BY ID DESC"),
                                              {numerSynt});
                    it = syntetyczne.insert(numerSynt, {q->field(0).asInteger(), q->field(1).asInteger(),
                                                        q->field(2).asInteger(), q->field(3).asInteger(),
                                                        q->field(4).asInteger()});
                }
                idNad = it->id;
                synt = 0;
                bil = it->bil;
                rozr = it->rozr;
                wal = it->wal;
                // The parent's SLOWNIK_RODZAJ, which says what kind of accounts stand below it,
                // becomes the child's SLOWNIK_NALEZY, which says what the child itself is.
                slNalezy = it->slownik;
                wyswietlana = numerSynt + QLatin1Char('-') + wlasna;
                numer = wlasna;
                // Under a synthetic account settled per counterparty, the last five characters are
                // the counterparty's code. "2010112345" has the own part "0112345": the code is
                // "12345", the number "01", and the display name "201-0112345", or "201-01-12345"
                // with the separator.
                if (slNalezy == 2) {
                    QString kod = wlasna;
                    if (wlasna.size() > 5) {
                        kod = wlasna.right(5);
                        wlasna.chop(5);
                        wyswietlana = numerSynt + QLatin1Char('-') + wlasna + (bSeparator ? QStringLiteral("-") : QString()) + kod;
                        numer = wlasna;
                    }
                    // For "20112345" the own part is just the code "12345", so no number is left
                    // and NUMER stays empty.
                    if (wlasna.size() == 5)
                        numer.clear();
                    // The exact code first; regardless of case only when no code is exactly it.
                    if (const auto k = kontrahenci.constFind(kod); k != kontrahenci.constEnd())
                        slId = *k;
                    else
                        slId = kontrahenciWielkie.value(kod.toUpper(), 0);
                }
            }
            QString nazwa = tekstS(*kpk, r, QStringLiteral("NAZW_KONTA")).trimmed();
            // The account is kept even without a name, and the marker with its symbol lets it be
            // found and named later.
            if (nazwa.isEmpty())
                nazwa = QStringLiteral("__BRAK NAZWY Z KPK !!! ") + wyswietlana;
            // An account with no opening date in the file gets this fixed date, not NULL.
            QVariant zalozenie = dzien(QDate(1899, 12, 30));
            if (maDate) {
                const QVariant d = data(*kpk, r, QStringLiteral("DAT_ZAL"));
                if (!d.isNull())
                    zalozenie = d;
            }
            // A "T" in this field stores 0 in DOZ_KSIEG; otherwise it stays 1.
            if (maInf && t.raw(r, QStringLiteral("KPK_INF")).trimmed().toUpper() == "T")
                dozKsieg = 0;
            // Compared after cutting to 60 characters, the form in which the name is stored and
            // mapped.
            if (iPobierzIdKonta(wyswietlana.left(60)) > 0)
                continue; // already in the chart: a synthetic made on the way, or a rerun
            const int id = iGenerator(QStringLiteral("GEN_JV_PLANKONT_ID"));
            wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                                   "SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, BLOKADA, BILANSOWE, "
                                   "WALUTOWE, DOZ_KSIEG, BO_NARASTAJACO, DATA_ZALOZENIA, DODAL, DATA_DODANIA, "
                                   "SALDO_DWUSTRONNE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1, ?, 'KELM', ?, 0)"),
                    {id, idNad, synt, nazwa.left(60), wyswietlana.left(60), numer.left(40), slRodzaj, slNalezy, slId,
                     rozr, bil, wal, dozKsieg, zalozenie, dzis});
            // Added at once, so a symbol repeated in the file is skipped the second time.
            m_konta.insert(wyswietlana.left(60), id);
            // Makes the new synthetic account available to the analytic ones that follow it in
            // symbol order.
            if (synt == 1)
                syntetyczne.insert(numerSynt, {id, bil, rozr, wal, slRodzaj});
        } catch (const std::exception &e) {
            odmowa(*kpk, r, e);
        }
    }
}

void CKonwersja::vKontaPozabilanse(const QString &sPozabilans)
{
    // The chart import applies the list to synthetic numbers alone. This pass also reaches entries
    // that name an analytic account, and accounts that were in the chart before.
    const QStringList kawalki = lstPodzielTekst(sPozabilans, QLatin1Char(','));
    int n = 0;
    for (const QString &k : kawalki) {
        krok(++n, int(kawalki.size()));
        const QString p = k.trimmed();
        if (p.isEmpty())
            continue; // an empty piece names no account
        // The same rule as bWPozabilansowych, put into SQL: "091" covers "091" and "091-1" but not
        // "0912".
        wykonaj(QStringLiteral("UPDATE JV_PLANKONT SET BILANSOWE = 0 WHERE ID > 0 AND (NAZWA_WYSWIETLANA = ? OR "
                               "NAZWA_WYSWIETLANA STARTING WITH ?)"),
                {p, p + QLatin1Char('-')});
    }
}

void CKonwersja::vKontaRozrachunkoweKontrahentow()
{
    // Its absence is not reported here, since vImportPlanuKont, which runs before this in the full
    // conversion, already reports the same file.
    const auto konrr = otworz(QStringLiteral("konrr.dbf"), false);
    if (!konrr)
        return;
    // The counterparties by code, regardless of case, read on the first account to be bound: an
    // account already bound by the chart asks for none.
    std::optional<QHash<QString, int>> kontrahenci;
    auto kontrahent = [&](const QString &kod) {
        if (!kontrahenci) {
            kontrahenci.emplace();
            auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, KOD_JV FROM KL_KONTAKT WHERE KOD_JV IS NOT NULL ORDER BY ID"));
            for (; !q->eof(); q->next())
                if (!kontrahenci->contains(q->field(1).asString().trimmed().toUpper()))
                    kontrahenci->insert(q->field(1).asString().trimmed().toUpper(), q->field(0).asInteger());
        }
        // A code with no counterparty gives 0, and the account is still marked as a counterparty
        // account.
        return kontrahenci->value(kod.toUpper(), 0);
    };
    const dbf::Table &t = konrr->t;
    // The flag's column found once and read without a copy: the walk passes every row of the
    // file, one for each settlement account, and binds few of them.
    const int kontr = t.fieldIndex(QStringLiteral("KONTR"));
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        // Only the accounts settled per counterparty are bound to the counterparty list.
        if (kontr < 0 || t.isDeleted(r) || !kontrahentowe(t.view(r, kontr)))
            continue;
        try {
            const QString konto = tekstS(*konrr, r, QStringLiteral("KONTO")).trimmed();
            if (konto.isEmpty())
                continue;
            // The file writes accounts without a dash, while the chart shows them with one, so the
            // symbol is converted before the search.
            const QString prefiks = sSymbolKonta(konto);
            struct Wiersz {
                int id;
                QString symbol;
            };
            // The rows are collected before they are changed, so no cursor is open on the table
            // while it is updated, and they can be sorted.
            QVector<Wiersz> wiersze;
            {
                // Read along the symbol's index and put in the order of their keys here: ordered by
                // the engine, the accounts would be walked along the key's index instead, every
                // account of the chart read to find those under the symbol.
                auto q = fb::executeQuery(m_db, m_tr,
                                          QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID > 0 AND "
                                                         "NAZWA_WYSWIETLANA STARTING WITH ? AND "
                                                         "COALESCE(SLOWNIK_NALEZY, 0) <> 2"),
                                          {prefiks});
                for (; !q->eof(); q->next())
                    wiersze.append({q->field(0).asInteger(), q->field(1).asString()});
                std::sort(wiersze.begin(), wiersze.end(), [](const Wiersz &a, const Wiersz &b) { return a.id < b.id; });
            }
            for (const Wiersz &w : wiersze) {
                // The account that matches exactly is the parent: it is marked as holding
                // counterparty accounts and is not bound to a counterparty itself.
                if (w.symbol == prefiks) {
                    wykonaj(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_RODZAJ = 2, ROZRACHUNKOWE = 1 WHERE ID = ?"), {w.id});
                    continue;
                }
                // What follows the prefix, less its leading dashes, is the counterparty's code:
                // with the prefix "201-01", the account "201-01-12345" gives "12345".
                QString kod = w.symbol.mid(prefiks.size());
                while (kod.startsWith(QLatin1Char('-')))
                    kod.remove(0, 1);
                wykonaj(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ?, ROZRACHUNKOWE = 1 WHERE ID = ?"),
                        {kontrahent(kod), w.id});
            }
        } catch (const std::exception &e) {
            odmowa(*konrr, r, e);
        }
    }
}

// --- departments, paragraphs and tasks --------------------------------------------------------------

int CKonwersja::iZnajdzLubDodaj(const QString &sTabela, const QString &sGenerator, int iSzerokoscKodu, const QString &sKod,
                                const QString &sNazwa, const QString &sKolumnaNad, int iNad)
{
    // The code is cut before the search because it is stored cut; comparing the full code would
    // miss the stored one and add a second row. The table and column names are written into the
    // text, so they must come from fixed names like those in the methods below.
    const QString kod = sKod.left(iSzerokoscKodu);
    // Where there is a parent column, the search is limited to that parent, so the same code under
    // two parents gives two rows.
    const QString warunek = sKolumnaNad.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(sKolumnaNad);
    QVariantList p{kod};
    if (!sKolumnaNad.isEmpty())
        p << iNad;
    const QVariant v = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM %1 WHERE KOD_JV = ?%2 ORDER BY ID").arg(sTabela, warunek), p);
    if (!v.isNull() && v.toInt() > 0)
        return v.toInt();
    const int id = iGenerator(sGenerator);
    const QString kolumny = sKolumnaNad.isEmpty() ? QString() : QStringLiteral(", ") + sKolumnaNad;
    const QString znaki = sKolumnaNad.isEmpty() ? QString() : QStringLiteral(", ?");
    QVariantList w{id, kod, sNazwa.left(60), dzien(QDate::currentDate())};
    // The parent comes last here because its column and question mark are added at the end of the
    // insert.
    if (!sKolumnaNad.isEmpty())
        w << iNad;
    wykonaj(QStringLiteral("INSERT INTO %1 (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA%2) VALUES (?, ?, ?, 'KELM', ?%3)")
                .arg(sTabela, kolumny, znaki),
            w);
    return id;
}

int CKonwersja::iDzialID(const QString &sKod, const QString &sNazwa)
{
    return iZnajdzLubDodaj(QStringLiteral("JV_DZIAL"), QStringLiteral("GEN_JV_DZIAL_ID"), 20, sKod, sNazwa, QString(), 0);
}

int CKonwersja::iParagrafID(const QString &sKod, const QString &sNazwa)
{
    return iZnajdzLubDodaj(QStringLiteral("JV_PARAGRAFY"), QStringLiteral("GEN_JV_PARAGRAFY_ID"), 20, sKod, sNazwa, QString(), 0);
}

int CKonwersja::iParagrafKosztID(const QString &sKod, const QString &sNazwa, int iParagraf)
{
    // Needs a real paragraph ID: the row hangs under it, and the code is unique within that
    // paragraph alone.
    return iZnajdzLubDodaj(QStringLiteral("JV_PARAGRAFY_KOSZT"), QStringLiteral("GEN_JV_PARAGRAFY_KOSZT_ID"), 10, sKod, sNazwa,
                           QStringLiteral("PARAGRAF_ID"), iParagraf);
}

int CKonwersja::iParagrafAnalID(const QString &sKod, const QString &sNazwa, int iKoszt)
{
    return iZnajdzLubDodaj(QStringLiteral("JV_PARAGRAFY_ANAL"), QStringLiteral("GEN_JV_PARAGRAFY_ANAL_ID"), 20, sKod, sNazwa,
                           QStringLiteral("PARAGRAF_KOSZT_ID"), iKoszt);
}

// Splits what follows the synthetic number into five places: 0 a leading part, 1 department, 2
// paragraph, 3 cost, 4 the rest. "400-80101-4210-01-5" gives 80101, 4210, 01 and 5 for places 1 to
// 4. The database rows are found or added on the way, named after the account where new.
void CKonwersja::vRozbierzSymbol(const QString &sSymbol, const QString &sNazwa, QStringList &teksty, int *ids)
{
    const QString nul = QStringLiteral("NULL");
    // The text "NULL" marks an empty place. The tests below and the caller compare with it, and
    // the caller turns it into a real NULL.
    teksty = QStringList{nul, nul, nul, nul, nul};
    for (int i = 0; i < 5; ++i)
        ids[i] = 0;
    QStringList tokeny;
    // Skips the three characters of the synthetic number and the dash after them, so the symbol
    // must be in display form.
    const QString czesc = sSymbol.mid(4);
    QString seg;
    for (const QChar c : czesc) {
        if (c == QLatin1Char('-')) {
            // Dashes are kept as pieces of their own, so that a leading part or a rest made of
            // several segments can be put together again as written.
            tokeny << seg << QStringLiteral("-");
            seg.clear();
        } else {
            seg += c;
        }
    }
    if (!czesc.isEmpty())
        tokeny << seg;
    bool nicNie = true, koszt = false;
    QString prefiks, reszta;
    for (const QString &t : tokeny) {
        bool uzyty = false;
        const int L = int(t.size());
        if (t != QLatin1String("-")) {
            // The length alone decides the place, and a place once filled is not filled again.
            if (teksty[1] == nul && (L == 5 || L == 4)) {
                teksty[1] = t;
                ids[1] = iDzialID(t, sNazwa);
                uzyty = true;
            }
            if (teksty[2] == nul && (L == 4 || L == 3)) {
                teksty[2] = t;
                ids[2] = iParagrafID(t, sNazwa);
                uzyty = true;
            }
            // A cost segment is accepted after a paragraph has been found, because its row needs
            // the paragraph's ID. A short segment before that goes to the leading part.
            if (teksty[3] == nul && (L == 2 || L == 1) && ids[2] != 0) {
                teksty[3] = t;
                ids[3] = iParagrafKosztID(t, sNazwa, ids[2]);
                koszt = true;
                uzyty = true;
            }
        }
        if (uzyty) {
            nicNie = false;
            continue;
        }
        // Pieces after the cost segment form the rest, and pieces before the first recognised one
        // form the leading part. Others, such as the dash between department and paragraph, are
        // dropped.
        if (koszt && ids[3] != 0)
            reszta += t;
        else if (nicNie)
            prefiks += t;
    }
    // One dash is cut from each end: the rest in the example above is gathered as "-5" and stored
    // as "5".
    auto obetnij = [](QString s) {
        if (s.startsWith(QLatin1Char('-')))
            s.remove(0, 1);
        if (s.endsWith(QLatin1Char('-')))
            s.chop(1);
        return s;
    };
    if (!prefiks.isEmpty())
        teksty[0] = obetnij(prefiks);
    if (!reszta.isEmpty()) {
        teksty[4] = obetnij(reszta);
        // A rest that was just a dash is empty after cutting and gets no row.
        if (!teksty[4].isEmpty())
            ids[4] = iParagrafAnalID(teksty[4], sNazwa, ids[3]);
    }
}

void CKonwersja::vKonwersjaParagrafow(const QString &sLista)
{
    // The list names synthetic accounts, and the analytic accounts directly under them are split.
    // An empty list changes no account, but the parameter at the end is still set.
    QStringList numery;
    for (const QString &k : lstPodzielTekst(sLista, QLatin1Char(',')))
        if (!k.trimmed().isEmpty())
            numery << k.trimmed();
    struct Konto {
        int id;
        QString symbol, nazwa;
    };
    QVector<Konto> konta;
    if (!numery.isEmpty()) {
        // One question mark for each number, so the numbers from the list are bound as values and
        // are not written into the statement.
        QStringList znaki;
        QVariantList p;
        for (const QString &n : numery) {
            znaki << QStringLiteral("?");
            p << n;
        }
        auto q = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT A.ID, A.NAZWA_WYSWIETLANA, A.NAZWA FROM JV_PLANKONT A JOIN JV_PLANKONT S "
                                                 "ON S.ID = A.ID_NAD WHERE S.SYNTETYCZNE = 1 AND A.ID > 0 AND S.NUMER IN (%1) "
                                                 "ORDER BY A.ID")
                                      .arg(znaki.join(QStringLiteral(", "))),
                                  p);
        // Read out in full before the loop below, which updates the same table.
        for (; !q->eof(); q->next())
            konta.append({q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString()});
    }
    int n = 0;
    for (const Konto &k : konta) {
        krok(++n, int(konta.size()));
        QStringList teksty;
        int ids[5];
        vRozbierzSymbol(k.symbol, k.nazwa, teksty, ids);
        // An account in which nothing was recognised is left untouched and keeps its NUMER.
        if (ids[1] > 0 || ids[2] > 0 || ids[3] > 0) {
            auto idOrNull = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
            // NUMER is reduced to the leading part, or to NULL when there is none, because the
            // other segments now stand in columns of their own.
            wykonaj(QStringLiteral("UPDATE JV_PLANKONT SET NUMER = ?, DZIAL_ID = ?, PARAGRAF_ID = ?, PARAGRAF_KOSZT_ID = ?, "
                                   "PARAGRAF_ANAL_ID = ? WHERE ID = ?"),
                    {teksty[0] == QLatin1String("NULL") ? QVariant() : QVariant(teksty[0].left(40)), idOrNull(ids[1]),
                     idOrNull(ids[2]), idOrNull(ids[3]), idOrNull(ids[4]), k.id});
        }
    }
    wykonaj(QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_PARAGRAF = 1 WHERE ID = 0"));
}

void CKonwersja::vImportZadan()
{
    const auto plik = otworz(QStringLiteral("KWYDZ.dbf"));
    if (!plik)
        return;
    const dbf::Table &t = plik->t;
    // A file of this name without both columns is passed over without a message.
    if (!t.hasField(QStringLiteral("K_WYDZ")) || !t.hasField(QStringLiteral("K_NAZWA")))
        return;
    // Codes already in the database count as met, so the step can be repeated and a code repeated
    // in the file adds one task.
    QSet<QString> sa;
    {
        auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT KOD FROM JV_ZADANIE"));
        for (; !q->eof(); q->next())
            sa.insert(q->field(0).asString().trimmed().toUpper());
    }
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        try {
            const QString kod = tekstS(*plik, r, QStringLiteral("K_WYDZ")).trimmed();
            if (kod.isEmpty() || sa.contains(kod.toUpper()))
                continue; // a division met before keeps its one task
            // The code is refused and not cut, because iZadanieID compares whole codes: postings
            // with the long code would no longer find the task.
            if (kod.size() > 5)
                throw BladKonwersji(QStringLiteral("Plik %1, rekord %2, pole K_WYDZ: kod \"%3\" jest dłuższy niż 5 znaków.")
                                        .arg(QDir::toNativeSeparators(plik->sSciezka))
                                        .arg(r + 1)
                                        .arg(kod));
            wykonaj(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) "
                                   "VALUES (GEN_ID(GEN_JV_ZADANIE_ID, 1), ?, ?, 'KELM', CURRENT_TIMESTAMP)"),
                    {kod, tekstS(*plik, r, QStringLiteral("K_NAZWA")).left(60)});
            sa.insert(kod.toUpper());
        } catch (const std::exception &e) {
            odmowa(*plik, r, e);
        }
    }
    // The next iZadanieID call has to read the table again to see the new tasks.
    m_zadaniaWczytane = false;
}

int CKonwersja::iZadanieID(const QString &sKod)
{
    // A blank or unknown code gives 0, which the posting import stores as NULL. The tasks are read
    // once, on first use.
    const QString kod = sKod.trimmed().toUpper();
    if (kod.isEmpty())
        return 0;
    if (!m_zadaniaWczytane) {
        m_zadania.clear();
        auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, KOD FROM JV_ZADANIE ORDER BY ID"));
        for (; !q->eof(); q->next())
            if (!m_zadania.contains(q->field(1).asString().trimmed().toUpper()))
                m_zadania.insert(q->field(1).asString().trimmed().toUpper(), q->field(0).asInteger());
        m_zadaniaWczytane = true;
    }
    return m_zadania.value(kod, 0);
}

// --- opening balance -------------------------------------------------------------------------------

void CKonwersja::vImportBilansuOtwarcia(const QString &sPozabilans, const QString &sNumer, const QDate &data,
                                       const QString &sOpis)
{
    // An empty number means the full conversion, and a number given means a single opening
    // document added later. The later one leaves the document number generators alone, removes
    // marked balances only, and recalculates its own document.
    const bool konwersja = sNumer.isEmpty();
    if (konwersja)
        for (const char *g : {"KOD_JV_DOK_KOD", "KOD_JV_KLUCZ_ROZ", "KOD_JV_ROZ"})
            vUstawGenerator(QString::fromLatin1(g), 0);
    // The year is set in the object and not just here, because vRozliczRozrachunki uses it as a
    // substitute date.
    if (iRok == 0)
        iRok = 2000;
    // The opening balance stands on the first day of the year.
    const QDate dataBO = data.isValid() ? data : QDate(iRok, 1, 1);

    int okres = 0, rodzaj = 0;
    {
        // The two tables are joined without a condition between them, so a row comes back only if
        // both period 0 and the kind BO exist.
        auto q = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT R.ID, K.ID FROM JV_ROK_OBRACHUNKOWY R, JV_KODY_DOK K "
                                                 "WHERE R.ID = 0 AND K.KOD = 'BO'"));
        if (!q->eof()) {
            okres = q->field(0).asInteger();
            rodzaj = q->field(1).asInteger();
        } else {
            throw BladKonwersji(QStringLiteral("Nie udało się utworzyć dokumentu otwarcia: baza nie ma okresu zerowego "
                                               "albo rodzaju dokumentu BO."));
        }
    }
    int n = 0;
    if (!konwersja) {
        // The number is read from up to five characters after the slash: "BO/00012" gives 12. With
        // no slash the search gives -1 and reading starts at the beginning. Text that is not a
        // number gives 0.
        const int ukosnik = sNumer.indexOf(QLatin1Char('/'));
        bool ok = false;
        n = sNumer.mid(ukosnik + 1, 5).toInt(&ok);
        if (!ok)
            n = 0;
    }
    const int id = iGenerator(QStringLiteral("GEN_JV_DOKUMENTY_ID"));
    // The one argument fills both marks, so 12 gives "12-12/00".
    const QString indeksRJ = konwersja ? QStringLiteral("0-0/00") : QStringLiteral("%1-%1/00").arg(n);
    const QString opis = sOpis.isEmpty() ? QStringLiteral(" Dokument otwarcia kont rozrachunkowych") : sOpis;
    try {
        // The document is written first, with zero sums, because the postings need its ID. The
        // sums come from vPrzeliczDokumenty: at the end of this method for a single document, or
        // in the last step of vKonwertujJV for a full conversion.
        wykonaj(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, ID_DOKUM_ZRODL, INDEKS_GL, "
                               "INDEKS_RDOK, INDEKS_RJ, OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, DATA_KSIEGOWANIA, "
                               "SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY, "
                               "KOMPLETNY, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, "
                               "1, 0, 1, 0, ?, ?)"),
                {id, okres, rodzaj, konwersja ? QStringLiteral("BO/00001") : sNumer.left(40), n, n, n, indeksRJ,
                 opis.left(255), dzien(dataBO), dzien(dataBO), dzien(dataBO), sUzytkownik.left(10),
                 dzien(QDate::currentDate())});
    } catch (const std::exception &e) {
        throw BladKonwersji(QStringLiteral(" Nie udało się utworzyć dokumentu otwarcia\n\n") + ui::failureText(e));
    }
    if (status)
        status(QStringLiteral(" Dokument otwarcia został utworzony!!!"));
    // Line numbers run on from the balances into the unsettled transactions, so the counter is set
    // once, before both.
    iLp = 1;
    if (status)
        status(QStringLiteral("Tworzenie i import bilansu otwarcia") + kKropki);
    // Balances must come before the transactions, since the second import removes the balances of
    // the accounts it gives in detail.
    vImportSaldOtwarcia(id, dataBO, sPozabilans);
    if (status)
        status(QStringLiteral("Tworzenie i import bilansu otwarcia") + kKropki + QStringLiteral("OK"));
    if (status)
        status(QStringLiteral("Import transakcji nierozliczonych .........."));
    vImportTransakcjiNierozliczonych(okres, id, !konwersja);
    if (!konwersja)
        vPrzeliczDokumenty(id);
    if (status)
        status(QStringLiteral("Import transakcji nierozliczonych .......... OK"));
}

// Turns each account's opening balance into postings of the given document, adding accounts the
// chart lacks. The line counter iLp must be set by the caller.
void CKonwersja::vImportSaldOtwarcia(int iDokument, const QDate &data, const QString &sPozabilans)
{
    const auto konrrPlik = otworz(QStringLiteral("konrr.dbf"));
    const KontaRozrachunkowe rozrachunkowe(konrrPlik ? &konrrPlik->t : nullptr, konrrPlik ? konrrPlik->iKodowanie : m_kodowanie);
    const auto kso = otworz(QStringLiteral("kso.dbf"));
    if (!kso)
        return;
    // The chart may have changed since the map was read, and an account wrongly taken as missing
    // would be added twice.
    m_kontaWczytane = false;
    const dbf::Table &t = kso->t;
    const QDateTime dzis = dzien(QDate::currentDate());
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        try {
            const int rozr = t.hasField(QStringLiteral("CZY_ROZ")) && t.raw(r, QStringLiteral("CZY_ROZ")).trimmed() == "R" ? 1 : 0;
            const QString dos = tekstS(*kso, r, QStringLiteral("SYM_KONTA")).trimmed();
            if (dos.isEmpty())
                continue;
            const QString symbol = sSymbolKonta(dos);
            // A blank amount counts as zero and gives no posting.
            const auto wn = t.number(r, QStringLiteral("BO_WN")).value_or(sys::Decimal());
            const auto ma = t.number(r, QStringLiteral("BO_MA")).value_or(sys::Decimal());
            // Both amounts are checked before an account may be created for the record.
            vSprawdzKwote(*kso, r, QStringLiteral("BO_WN"), wn);
            vSprawdzKwote(*kso, r, QStringLiteral("BO_MA"), ma);
            int konto = iPobierzIdKonta(symbol);
            if (konto == 0) {
                // A missing account is built from its symbol: "201-12345" gets the number "12345"
                // and the parent "201". A symbol of three characters or fewer passes an empty
                // parent, which makes iDodajKonto treat it as synthetic.
                QString nazwa = tekstS(*kso, r, QStringLiteral("KSO_NAZW")).trimmed();
                if (nazwa.isEmpty())
                    nazwa = QStringLiteral("__BRAK NAZWY Z KSO !!!");
                // A balance account unless the off-balance rules say otherwise.
                konto = iDodajKonto(rozrachunkowe, nazwa, symbol, symbol.size() > 3 ? symbol.mid(4) : QString(),
                                    rozr, 1, 0, symbol.size() > 3 ? symbol.left(3) : QString(), sPozabilans);
                if (status)
                    status(QStringLiteral("Utworzono konto [") + symbol + QStringLiteral("]"));
            }
            // A negative balance is no opening balance the DOS edition could post: reported, not posted.
            for (const auto &[kwota, strona] : {std::pair{wn, QStringLiteral("Wn")}, std::pair{ma, QStringLiteral("Ma")}}) {
                if (kwota < sys::Decimal()) {
                    const QString linia = QStringLiteral("Plik %1, rekord %2: ujemne saldo %3 konta %4 (%5) nie zostało "
                                                         "przeniesione.")
                                              .arg(QDir::toNativeSeparators(kso->sSciezka))
                                              .arg(r + 1)
                                              .arg(strona, symbol, sys::formatDecimal(kwota));
                    if (status)
                        status(linia);
                    if (log)
                        log(linia);
                }
            }
            // Each side with a balance is a posting of its own.
            for (const bool poWn : {true, false}) {
                const sys::Decimal kwota = poWn ? wn : ma;
                if (!(kwota > sys::Decimal()))
                    continue;
                // POZYCJA_DO_LP = 1 marks the row as an opening balance until
                // vImportTransakcjiNierozliczonych has chosen which ones to remove.
                wykonaj(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, "
                                       "ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, ZAKSIEGOWANY, "
                                       "DODAL, DATA_DODANIA) VALUES (?, ?, 0, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                        {iGenerator(QStringLiteral("GEN_JV_DEKRETY_ID")), iDokument, iLp,
                         QStringLiteral(" Bilans otwarcia konta ") + symbol, poWn ? konto : 0,
                         poWn ? QVariant(symbol) : QVariant(), poWn ? 0 : konto, poWn ? QVariant() : QVariant(symbol),
                         QVariant::fromValue(kwota), dzien(data), sUzytkownik.left(10), dzis});
                // Raised after a posting is written, so skipped zero and negative amounts leave no
                // gaps in the numbering.
                ++iLp;
            }
        } catch (const std::exception &e) {
            odmowa(*kso, r, e);
        }
    }
}

// Accounts in this file have their opening balance given transaction by transaction, so their
// single balance postings are deleted first; otherwise the amounts would be counted twice.
void CKonwersja::vImportTransakcjiNierozliczonych(int iOkres, int iDokument, bool bTylkoOznaczone)
{
    const auto knrbo = otworz(QStringLiteral("knrbo.dbf"));
    if (!knrbo)
        return;
    const dbf::Table &t = knrbo->t;
    // Each account is needed once for the deletion, however many transactions it has.
    QSet<QString> konta;
    for (int r = 0; r < t.recordCount(); ++r)
        if (!t.isDeleted(r))
            konta.insert(sSymbolKonta(tekstS(*knrbo, r, QStringLiteral("F_KONTO"))));
    QStringList lista(konta.begin(), konta.end());
    // A set has no fixed order; sorting makes runs over the same file delete in the same order.
    std::sort(lista.begin(), lista.end());
    for (const QString &s : lista) {
        if (s.isEmpty())
            continue;
        // In a full conversion the postings of period 0 go, whatever their mark. For a document
        // added later the mark limits the deletion, so earlier opening documents keep their
        // postings.
        if (bTylkoOznaczone)
            wykonaj(QStringLiteral("DELETE FROM JV_DEKRETY WHERE (NAZWA_MA = ? OR NAZWA_WN = ?) AND POZYCJA_DO_LP = 1"), {s, s});
        else
            wykonaj(QStringLiteral("DELETE FROM JV_DEKRETY WHERE (NAZWA_MA = ? OR NAZWA_WN = ?) AND ID_OKRESU = 0"), {s, s});
    }
    m_kontaWczytane = false;
    const QDateTime dzis = dzien(QDate::currentDate());
    // The original document's number needs both columns; with one missing, DOK_PIERW is NULL for
    // the whole file.
    const bool maDok = t.hasField(QStringLiteral("F_TRDOK")) && t.hasField(QStringLiteral("F_TNRD"));
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        try {
            const QByteArray konto = t.raw(r, QStringLiteral("F_KONTO"));
            auto strona = [&](const QString &pole) -> QString {
                // A side is written only if it holds the record's own account, F_KONTO. With
                // F_KONTO and F_WN at "20112345" and F_MA at "700", the Wn side becomes
                // "201-12345" and the Ma side stays empty, as in a one-sided opening entry.
                if (!t.hasField(pole) || t.raw(r, pole) != konto)
                    return QString();
                return sSymbolKonta(tekstS(*knrbo, r, pole)).left(60);
            };
            const QString wn = strona(QStringLiteral("F_WN"));
            const QString ma = strona(QStringLiteral("F_MA"));
            // The line number the transaction had stays in LP_PIERW; in the opening document it
            // takes the next line after the balances.
            const auto lp = calkowita(*knrbo, r, QStringLiteral("F_POZ"));
            QVariant dataOp = data(*knrbo, r, QStringLiteral("F_TDATA"));
            // A transaction without a date takes the date of the opening document.
            if (dataOp.isNull())
                dataOp = wartosc(QStringLiteral("SELECT DATA_DOKUMENTU FROM JV_DOKUMENTY WHERE ID = ?"), {iDokument});
            QString dodal = tekstS(*knrbo, r, QStringLiteral("F_TOPER")).trimmed().left(10);
            if (dodal.isEmpty())
                dodal = sUzytkownik.left(10);
            // Joined with a dash, for example "FV-12".
            const QVariant dokPierw = maDok ? QVariant((tekstS(*knrbo, r, QStringLiteral("F_TRDOK")).trimmed() + QLatin1Char('-')
                                                        + tekstS(*knrbo, r, QStringLiteral("F_TNRD")).trimmed())
                                                           .left(30))
                                            : QVariant();
            wykonaj(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, NAZWA_WN, ID_KONTO_WN, "
                                   "NAZWA_MA, ID_KONTO_MA, KWOTA, DATA_OP_GOSP, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, "
                                   "WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY, PARAGRAF, DODAL, DATA_DODANIA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                    {iGenerator(QStringLiteral("GEN_JV_DEKRETY_ID")), iDokument, iOkres, iLp++,
                     tekst(*knrbo, r, QStringLiteral("F_TTRESC"), 255), wn.isEmpty() ? QVariant() : QVariant(wn),
                     wn.isEmpty() ? 0 : iPobierzIdKonta(wn), ma.isEmpty() ? QVariant() : QVariant(ma),
                     ma.isEmpty() ? 0 : iPobierzIdKonta(ma), liczba(*knrbo, r, QStringLiteral("F_KW")), dataOp,
                     tekst(*knrbo, r, QStringLiteral("F_RA"), 255), data(*knrbo, r, QStringLiteral("F_DATAPL")),
                     tekst(*knrbo, r, QStringLiteral("F_WALUTA"), 5), liczba(*knrbo, r, QStringLiteral("F_KWWAL")),
                     liczba(*knrbo, r, QStringLiteral("F_KURS")), dataOp, dokPierw,
                     lp ? QVariant(QString::number(*lp)) : QVariant(), tekst(*knrbo, r, QStringLiteral("F_PARAG"), 40), dodal,
                     dataOp.isNull() ? QVariant(dzis) : dataOp});
        } catch (const std::exception &e) {
            odmowa(*knrbo, r, e);
        }
    }
    // The marks have done their work. Left in place, they would let the import of a later opening
    // document delete these rows too.
    wykonaj(QStringLiteral("UPDATE JV_DEKRETY SET POZYCJA_DO_LP = NULL WHERE POZYCJA_DO_LP = 1"));
}

// --- documents and postings --------------------------------------------------------------------------

void CKonwersja::vImportDokumentow()
{
    if (status)
        status(QStringLiteral("Import dokumentow oraz transakcji zaksięgowanych .........."));
    // Earlier steps add accounts, tasks and kinds, so all three maps must be read again.
    m_kontaWczytane = false;
    m_zadaniaWczytane = false;
    m_rodzajeWczytane = false;
    // The kinds are cleared by hand because iRodzajDokumentu adds to its map without emptying it,
    // unlike the readers of accounts and tasks.
    m_rodzaje.clear();
    const auto plikMiesiaca = [](int m) { return QStringLiteral("kt%1.dbf").arg(m, 2, 10, QLatin1Char('0')); };
    // The months after the last one the DOS year has reached have no file yet; only a month
    // missing before it is reported.
    int ostatni = 0;
    // Searched from December down, stopping at the first file found. With kt01 and kt03 present
    // the last month is 3: a missing kt02 is reported, and kt04 to kt12 are passed over in
    // silence.
    for (int m = 12; m >= 1 && ostatni == 0 && !m_folder.isEmpty(); --m)
        if (!dbf::findFile(m_folder, plikMiesiaca(m)).isEmpty())
            ostatni = m;
    for (int m = 1; m <= 12; ++m) {
        const QString plikDok = plikMiesiaca(m);
        const QString plikDek = QStringLiteral("ktt%1.dbf").arg(m, 2, 10, QLatin1Char('0'));
        // When no month was found at all, each missing file is reported, since then the folder
        // itself is probably wrong.
        const auto dok = otworz(plikDok, ostatni == 0 || m < ostatni);
        if (!dok)
            continue;
        int okres = 0;
        QString nazwa;
        {
            auto q = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {m});
            if (!q->eof()) {
                okres = q->field(0).asInteger();
                nazwa = q->field(1).asString();
            }
        }
        if (status)
            status(QStringLiteral("Konwersja pliku ") + QDir::toNativeSeparators(dok->sSciezka)
                   + QStringLiteral(" okres obrachunkowy .......... ") + nazwa);
        // A month without postings has its documents without them: not an error.
        const auto dek = otworz(plikDek, false);
        // Passes a null pointer when the month has no posting file.
        vImportDokumentowMiesiaca(okres, *dok, dek ? &*dek : nullptr);
        if (status)
            status(QStringLiteral("Konwersja ") + nazwa + QStringLiteral(" .......... OK"));
    }
    if (status)
        status(QStringLiteral("Import dokumentow oraz transakcji zaksięgowanych .......... OK"));
}

// Writes one month: the postings are indexed first, then each document is written and straight
// away takes its postings, which need its ID.
void CKonwersja::vImportDokumentowMiesiaca(int iOkres, const Plik &dok, const Plik *dek)
{
    // Each document takes the postings of its kind, operator and number, wherever they stand in
    // the posting file; postings of no document are reported.
    QHash<QByteArray, QVector<int>> dekrety;
    // The unit separator keeps the parts apart, so "A" with "BC" and "AB" with "C" give different
    // keys.
    auto klucz = [](const QByteArray &a, const QByteArray &b, const QByteArray &c) { return a + '\x1f' + b + '\x1f' + c; };
    if (dek)
        for (int r = 0; r < dek->t.recordCount(); ++r)
            if (!dek->t.isDeleted(r))
                dekrety[klucz(dek->t.raw(r, QStringLiteral("F_TRDOK")), dek->t.raw(r, QStringLiteral("F_TOPER")),
                              dek->t.raw(r, QStringLiteral("F_TNRD")))]
                    .append(r);
    const dbf::Table &t = dok.t;
    const QDateTime dzis = dzien(QDate::currentDate());
    const bool maWydz = dek && dek->t.hasField(QStringLiteral("F_WYDZ"));
    for (int r = 0; r < t.recordCount(); ++r) {
        krok(r + 1, t.recordCount());
        if (t.isDeleted(r))
            continue;
        // Declared outside the try block because the postings below need the document's ID and its
        // date.
        int idDok = 0;
        QVariant dataDok;
        try {
            const QString rdok = tekstS(dok, r, QStringLiteral("F_RDOK")).trimmed();
            const QString nrdTekst = tekstS(dok, r, QStringLiteral("F_NRD")).trimmed();
            // The number is required: it is stored as an index, and it is part of the name by
            // which settlements find the document.
            const auto nrd = calkowita(dok, r, QStringLiteral("F_NRD"));
            if (!nrd)
                throw BladKonwersji(QStringLiteral("Plik %1, rekord %2, pole F_NRD: dokument nie ma numeru.")
                                        .arg(QDir::toNativeSeparators(dok.sSciezka))
                                        .arg(r + 1));
            const QString oper = tekstS(dok, r, QStringLiteral("F_OPER")).trimmed();
            int rodzaj = iRodzajDokumentu(rdok);
            if (rodzaj < 0) {
                // A kind the database does not know is added once, for this and later documents.
                rodzaj = iGenerator(QStringLiteral("GEN_JV_KODY_DOK_ID"));
                wykonaj(QStringLiteral("INSERT INTO JV_KODY_DOK (ID, KOD, OPIS, DOKUMENT_VAT, NUMER, SYSTEMOWY, DODAL, "
                                       "DATA_DODANIA) VALUES (?, ?, ?, 0, 0, 0, ?, ?)"),
                        {rodzaj, rdok.left(5), rdok.left(30), sUzytkownik.left(10), dzis});
                wykonaj(QStringLiteral("CREATE SEQUENCE KD_%1").arg(rodzaj));
                // Entered under both the full and the cut code, so the next document of this kind
                // finds it on the first search.
                m_rodzaje.insert(naglowek(rdok), rodzaj);
                m_rodzaje.insert(naglowek(rdok.left(5)), rodzaj);
            }
            idDok = iGenerator(QStringLiteral("GEN_JV_DOKUMENTY_ID"));
            dataDok = data(dok, r, QStringLiteral("F_DATA"));
            // The entry date falls back to the document's date, and then to today.
            QVariant wprowadzenie = data(dok, r, QStringLiteral("F_DATAOP"));
            if (wprowadzenie.isNull())
                wprowadzenie = dataDok.isNull() ? QVariant(dzis) : dataDok;
            // NUMER_DOK has the form "FV/12", cut to 40 characters. vRozliczRozrachunki builds the
            // same text from the register, so the two must be changed together. INDEKS_GL takes
            // the document's number when iNumeracja is 0, and otherwise its new ID.
            wykonaj(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, ID_DOKUM_ZRODL, INDEKS_GL, "
                                   "INDEKS_RDOK, INDEKS_RJ, OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, DATA_KSIEGOWANIA, "
                                   "SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY, "
                                   "KOMPLETNY, IMPORT_INFO, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, 1, 0, 1, 1, ?, ?, ?)"),
                    {idDok, iOkres, rodzaj, (rdok + QLatin1Char('/') + nrdTekst).left(40),
                     iNumeracja == 0 ? QVariant(*nrd) : QVariant(idDok), *nrd, QStringLiteral("A_%1").arg(idDok),
                     tekst(dok, r, QStringLiteral("F_TRESC"), 255), dataDok, wprowadzenie,
                     data(dok, r, QStringLiteral("F_DATAKS")), liczba(dok, r, QStringLiteral("F_SWN")),
                     liczba(dok, r, QStringLiteral("F_SMA")), liczba(dok, r, QStringLiteral("F_SWNP")),
                     liczba(dok, r, QStringLiteral("F_SMAP")),
                     (QStringLiteral("JV IMPORTOWANY RD:") + rdok + QStringLiteral(" NR:") + nrdTekst + QStringLiteral(" OPER:")
                      + oper)
                         .left(40),
                     oper.isEmpty() ? sUzytkownik.left(10) : oper.left(10), dataDok.isNull() ? QVariant(dzis) : dataDok});
        } catch (const std::exception &e) {
            odmowa(dok, r, e);
        }
        if (!dek)
            continue;
        // Built from the raw bytes of F_RDOK, F_OPER and F_NRD, in the same order as the posting
        // key above.
        const QByteArray k = klucz(t.raw(r, QStringLiteral("F_RDOK")), t.raw(r, QStringLiteral("F_OPER")),
                                   t.raw(r, QStringLiteral("F_NRD")));
        // The postings are taken out of the map, so a second document with the same key gets none,
        // and what remains after the loop belongs to no document.
        const QVector<int> wiersze = dekrety.take(k);
        for (const int d : wiersze) {
            try {
                // A blank side gives 0 and leaves the name null. A symbol missing from the chart
                // also gives 0, but its name is kept in the posting.
                auto strona = [&](const QString &pole, QVariant *nazwa) -> int {
                    const QString dos = tekstS(*dek, d, pole).trimmed();
                    if (dos.isEmpty())
                        return 0;
                    const QString s = sSymbolKonta(dos).left(60);
                    *nazwa = s;
                    return iPobierzIdKonta(s);
                };
                QVariant nazwaWn, nazwaMa;
                const int wn = strona(QStringLiteral("F_WN"), &nazwaWn);
                const int ma = strona(QStringLiteral("F_MA"), &nazwaMa);
                const auto lp = calkowita(*dek, d, QStringLiteral("F_POZ"));
                // A settlement item needs an operation date: without its own the posting takes its document's.
                QVariant dataOp = data(*dek, d, QStringLiteral("F_TDATA"));
                if (dataOp.isNull())
                    dataOp = dataDok;
                QString dodal = tekstS(*dek, d, QStringLiteral("F_TOPER")).trimmed().left(10);
                if (dodal.isEmpty())
                    dodal = sUzytkownik.left(10);
                // The column is looked for once, before the loop; without it the postings have no
                // task.
                const int zadanie = maWydz ? iZadanieID(QString::fromLatin1(dek->t.raw(d, QStringLiteral("F_WYDZ")))) : 0;
                wykonaj(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                                       "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_RACH, DATA_PLATNOSCI, WALUTA, "
                                       "WAL_KWOTA, WAL_KURS, ZAKSIEGOWANY, PARAGRAF, DODAL, DATA_DODANIA, ID_ZADANIE) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                        {iGenerator(QStringLiteral("GEN_JV_DEKRETY_ID")), idDok, iOkres, lp ? QVariant(*lp) : QVariant(),
                         tekst(*dek, d, QStringLiteral("F_TTRESC"), 255), wn, nazwaWn, ma, nazwaMa,
                         liczba(*dek, d, QStringLiteral("F_KW")), dataOp, tekst(*dek, d, QStringLiteral("F_RA"), 255),
                         data(*dek, d, QStringLiteral("F_DATAPL")), tekst(*dek, d, QStringLiteral("F_WALUTA"), 5),
                         liczba(*dek, d, QStringLiteral("F_KWWAL")), liczba(*dek, d, QStringLiteral("F_KURS")),
                         tekst(*dek, d, QStringLiteral("F_PARAG"), 40), dodal,
                         !dataOp.isNull() ? dataOp : (!dataDok.isNull() ? dataDok : QVariant(dzis)),
                         zadanie > 0 ? QVariant(zadanie) : QVariant()});
            } catch (const std::exception &e) {
                odmowa(*dek, d, e);
            }
        }
    }
    // Postings left over do not stop the conversion: their record numbers are reported so that
    // they can be looked up in the file.
    if (dek && !dekrety.isEmpty()) {
        QVector<int> sieroty;
        for (const auto &w : std::as_const(dekrety))
            sieroty += w;
        // The map gives them in no fixed order, so they are sorted to list the records in
        // ascending order.
        std::sort(sieroty.begin(), sieroty.end());
        QStringList numery;
        for (const int s : sieroty)
            numery << QString::number(s + 1);
        const QString linia =
            QStringLiteral("Plik %1: %2 bez dokumentu w pliku %3 %4 (rekordy %5).")
                .arg(QDir::toNativeSeparators(dek->sSciezka),
                     sys::countOf(sieroty.size(), QStringLiteral("dekret"), QStringLiteral("dekrety"), QStringLiteral("dekretów")), dok.sNazwa,
                     sys::pluralForm(sieroty.size(), QStringLiteral("nie został przeniesiony"), QStringLiteral("nie zostały przeniesione"),
                                     QStringLiteral("nie zostało przeniesionych")),
                     numery.join(QStringLiteral(", ")));
        if (status)
            status(linia);
        if (log)
            log(linia);
    }
}

// --- settlements ------------------------------------------------------------------------------------

void CKonwersja::vRozliczRozrachunki()
{
    // Every settlement item again, open, from the postings on settlement accounts.
    vUstawGenerator(QStringLiteral("GEN_JV_ROZRACHUNKI_ID"), 100);
    // Settlements are rebuilt from nothing in two stages: each posting side on a settlement
    // account becomes an open item, and then the DOS register says which items are paired. Both
    // generators start again because the table is emptied.
    vUstawGenerator(QStringLiteral("KOD_JV_KLUCZ_ROZ"), 100);
    wykonaj(QStringLiteral("DELETE FROM JV_ROZRACHUNKI"));
    // One text serves both sides: marks 1 to 4 are the side flags and amounts, 5 is the account
    // column and 6 an added condition. New items get the key -1 and PAROWANY 0, which means open.
    const QString wstaw = QStringLiteral(
        "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
        "RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA) "
        "SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
        // The item names a counterparty only when its account is bound to one that exists.
        "IIF(K.SLOWNIK_NALEZY = 2 AND EXISTS (SELECT 1 FROM KL_KONTAKT C WHERE C.ID = K.SLOWNIK_ID), K.SLOWNIK_ID, NULL), "
        "D.ID, K.ID, %1, %2, %3, %4, -1, "
        "SUBSTRING(D.NR_RACH FROM 1 FOR 30), 0, D.TRESC, D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), "
        "NULL, D.DODAL, CURRENT_DATE FROM JV_DEKRETY D JOIN JV_PLANKONT K ON K.ID = D.%5 "
        "WHERE D.%5 > 0 AND K.ROZRACHUNKOWE = 1%6 ORDER BY D.ID");
    // First the Wn side. A posting of 100 with the same account on both sides gives one item here
    // with both flags set and 100 in each amount.
    wykonaj(wstaw.arg(QStringLiteral("1"), QStringLiteral("IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, 1, 0)"),
                      QStringLiteral("D.KWOTA"), QStringLiteral("IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, D.KWOTA, 0)"),
                      QStringLiteral("ID_KONTO_WN"), QString()));
    // Then the Ma side, leaving out the postings with equal sides that the first pass has covered.
    // IS DISTINCT FROM is used because a plain comparison with NULL would drop the row.
    wykonaj(wstaw.arg(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("D.KWOTA"),
                      QStringLiteral("ID_KONTO_MA"), QStringLiteral(" AND D.ID_KONTO_MA IS DISTINCT FROM D.ID_KONTO_WN")));

    // Without the register the items made above simply stay open.
    const auto krr = otworz(QStringLiteral("krr.dbf"));
    if (!krr)
        return;
    const dbf::Table &t = krr->t;

    // Open items by document number, line, amount and account.
    auto klucz = [](const QString &numer, qint64 lp, const sys::Decimal &kwota, int konto) {
        // The amount is brought to four places so that 12.5 and 12.50 give the same key.
        return numer + QLatin1Char('\x1f') + QString::number(lp) + QLatin1Char('\x1f') + kwota.rescaled(4).toString()
               + QLatin1Char('\x1f') + QString::number(konto);
    };
    // Several items can have the same key, so each key holds a list, in ID order.
    QHash<QString, QVector<int>> pozycje;
    {
        auto q = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT R.ID, K.NUMER_DOK, D.LP, D.KWOTA, R.ID_KONTO FROM JV_ROZRACHUNKI R "
                                                 "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET JOIN JV_DOKUMENTY K ON "
                                                 "K.ID = D.ID_DOKUMENTU WHERE D.LP IS NOT NULL AND D.KWOTA IS NOT NULL "
                                                 "ORDER BY R.ID"));
        for (; !q->eof(); q->next())
            pozycje[klucz(q->field(1).asString(), q->field(2).asInt64(), q->field(3).asDecimal(), q->field(4).asInteger())]
                .append(q->field(0).asInteger());
    }
    m_kontaWczytane = false;

    // One bill on one account: the sums of both sides, the earliest payment date, and the keys of
    // the items to be paired.
    struct Grupa {
        QByteArray konto;
        QString rachunek;
        QDate data;
        sys::Decimal wn, ma;
        QVector<QString> klucze;
    };
    int nieznalezione = 0;
    auto sparuj = [&](const Grupa &g) {
        // Only a bill whose sides are equal is paired: 100 on Wn against 60 and 40 on Ma settles
        // three items under one key, while 100 against 60 leaves them open.
        if (g.wn != g.ma || g.klucze.isEmpty())
            return;
        const int kluczParu = iGenerator(QStringLiteral("KOD_JV_KLUCZ_ROZ"));
        // With no payment date in the group, the first day of the year is used. iRok is set by the
        // opening balance import, which runs earlier in a full conversion.
        const QVariant data = g.data.isValid() ? QVariant(dzien(g.data)) : QVariant(dzien(QDate(iRok, 1, 1)));
        for (const QString &k : g.klucze) {
            auto it = pozycje.find(k);
            if (it == pozycje.end() || it->isEmpty()) {
                ++nieznalezione;
                continue;
            }
            // The item is taken off the list, so two identical register records settle two
            // different items.
            const int id = it->takeFirst();
            wykonaj(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, DATA_ROZLICZENIA = ? WHERE ID = ?"),
                    {kluczParu, data, id});
        }
    };

    // Records of one bill must stand together, because a group is closed as soon as the account or
    // the bill changes.
    const QVector<int> kolejnosc = t.ordered({QStringLiteral("F_KONTO"), QStringLiteral("F_RA")});
    std::optional<Grupa> g;
    int n = 0;
    for (const int r : kolejnosc) {
        krok(++n, int(kolejnosc.size()));
        try {
            const QByteArray konto = t.raw(r, QStringLiteral("F_KONTO"));
            const QString rachunek = tekstS(*krr, r, QStringLiteral("F_RA")).trimmed();
            // A pair is one bill on one account.
            if (!g || g->konto != konto || g->rachunek != rachunek) {
                if (g)
                    sparuj(*g);
                g = Grupa{konto, rachunek, QDate(), {}, {}, {}};
            }
            const auto kwota = t.number(r, QStringLiteral("F_KW")).value_or(sys::Decimal());
            // Keeps the earliest payment date found in the group.
            if (const QVariant d = data(*krr, r, QStringLiteral("F_DATAPL"));
                !d.isNull() && (!g->data.isValid() || d.toDate() < g->data))
                g->data = d.toDate();
            // The amount counts for the side that holds the record's own account, compared byte
            // for byte.
            if (t.hasField(QStringLiteral("F_WN")) && t.raw(r, QStringLiteral("F_WN")) == konto)
                g->wn += kwota;
            if (t.hasField(QStringLiteral("F_MA")) && t.raw(r, QStringLiteral("F_MA")) == konto)
                g->ma += kwota;
            // The same form as NUMER_DOK in vImportDokumentowMiesiaca, including the cut to 40
            // characters.
            const QString numer = (tekstS(*krr, r, QStringLiteral("F_TRDOK")).trimmed() + QLatin1Char('/')
                                   + tekstS(*krr, r, QStringLiteral("F_TNRD")).trimmed())
                                      .left(40);
            const auto lp = calkowita(*krr, r, QStringLiteral("F_POZ"));
            const int idKonta = iPobierzIdKonta(sSymbolKonta(sKonwertujZnaki(konto, krr->iKodowanie)));
            // The key is stored and not searched yet, since whether the group balances is known
            // only when its last record is read. A missing line number becomes -1.
            g->klucze.append(klucz(numer, lp.value_or(-1), kwota, idKonta));
        } catch (const std::exception &e) {
            odmowa(*krr, r, e);
        }
    }
    // The last group has no record after it to close it.
    if (g)
        sparuj(*g);
    // Register entries without a matching posting are counted and logged, and do not stop the run.
    if (nieznalezione > 0 && log)
        log(QStringLiteral("Plik %1: %2 pozycji rejestru rozliczeń nie odnaleziono wśród dekretów.")
                .arg(QDir::toNativeSeparators(krr->sSciezka))
                .arg(nieznalezione));
}

void CKonwersja::vPrzeliczDokumenty(int iDokument)
{
    if (status)
        status(QStringLiteral(" Przeliczanie dokumentów księgowych .........."));
    QVector<int> dokumenty;
    {
        // A positive ID recalculates that one document; anything else, such as the -1 from
        // vKonwertujJV, recalculates them all.
        auto q = iDokument > 0 ? fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID FROM JV_DOKUMENTY WHERE ID = ?"), {iDokument})
                               : fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ID FROM JV_DOKUMENTY ORDER BY ID"));
        for (; !q->eof(); q->next())
            dokumenty.append(q->field(0).asInteger());
    }
    int n = 0;
    for (const int id : dokumenty) {
        krok(++n, int(dokumenty.size()));
        // The value read is not used: the select is there to run the stored procedure.
        wartosc(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {id});
    }
    if (status)
        status(QStringLiteral(" Przeliczanie dokumentów księgowych ..........OK"));
}

// --- the accounting data run ----------------------------------------------------------------------------

void CKonwersja::vKonwertujJV(const OpcjeKonwersjiJV &o)
{
    // The closing line says "OK" only when the step found its files.
    auto krokJV = [&](const QString &przed, const QString &po, const std::function<void()> &f) {
        if (!przed.isEmpty() && status)
            status(przed);
        // The list of missing files grows over the whole run, so its length before the step shows
        // which entries belong to this step.
        const int brakPrzed = int(slBrakujace.size());
        f();
        if (!status)
            return;
        // The closing text must end in "OK", as those two characters are cut off to make room for
        // the names: "Import planu kont .......... brak pliku: kpk.dbf".
        if (slBrakujace.size() > brakPrzed)
            status(po.chopped(2) + QStringLiteral("brak pliku: ") + slBrakujace.mid(brakPrzed).join(QStringLiteral(", ")));
        else if (!po.isEmpty())
            status(po);
    };
    if (o.bPlanKont) {
        // Kept in the object because the document import later uses it to choose the value of
        // INDEKS_GL.
        iNumeracja = o.bNumeracjaWRodzaju ? 1 : 0;
        wykonaj(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 0, NUMER_RDOK = ?, POKAZ_PARAGRAF = ? WHERE ID = 0"),
                {iNumeracja, o.bParagrafy ? 1 : 0});
        krokJV(QString(), QStringLiteral("Import kodow dokumentów .......... OK"), [&] { vImportKodowDokumentow(); });
        krokJV(QStringLiteral("Import planu kont .......... "), QStringLiteral("Import planu kont .......... OK"),
               [&] { vImportPlanuKont(o.sPozabilansowe, o.bSeparatorKontr); });
        // Runs after the chart is in place, since both parts only update accounts that exist.
        krokJV(QStringLiteral("Konwersja kartoteki kontrahentów z planem kont i kont pozabilansowych.......... "),
               QStringLiteral("Konwersja kartoteki kontrahentów z planem kont i kont pozabilansowych.......... OK"), [&] {
                   vKontaPozabilanse(o.sPozabilansowe);
                   vKontaRozrachunkoweKontrahentow();
               });
        // The split works on the display names of the analytic accounts, so it too has to follow
        // the chart import.
        if (o.bParagrafy)
            krokJV(QStringLiteral("Konwersja działów I paragrafów z planem kont .......... prosze czekać"),
                   QStringLiteral("Konwersja działów I paragrafów z planem kont  .......... OK"),
                   [&] { vKonwersjaParagrafow(o.sParagrafowe.trimmed()); });
        if (o.bZadania)
            krokJV(QStringLiteral("Import planu kont .......... "), QStringLiteral("Import planu kont .......... OK"),
                   [&] { vImportZadan(); });
    }
    // The order matters here: the opening document and the monthly postings must exist before
    // settlements are built from them, and the sums are recalculated last.
    if (o.bDokumenty) {
        // The empty number selects the full conversion mode, and the invalid date means the first
        // day of iRok.
        krokJV(QStringLiteral("Import transakcji nierozliczoncych .......... "),
               QStringLiteral("Import transakcji nierozliczoncych .......... OK"),
               [&] { vImportBilansuOtwarcia(o.sPozabilansowe, QString(), QDate(), QString()); });
        krokJV(QStringLiteral("Import dokumentów księgowych .......... "),
               QStringLiteral("Import dokumentów księgowych i transakcji .......... OK"), [&] { vImportDokumentow(); });
        krokJV(QStringLiteral("Rozliczanie rozrachunków .......... prosze czekać"),
               QStringLiteral("Rozliczanie rozrachunków .......... OK"), [&] { vRozliczRozrachunki(); });
        krokJV(QStringLiteral("Sprawdzanie poprawności dokumentów .......... prosze czekać"),
               QStringLiteral("Sprawdzanie poprawności dokumentów .......... OK"), [&] { vPrzeliczDokumenty(-1); });
    }
}

QString TdmSql::sKonwertujZnaki(const QByteArray &sTekst, int iKodowanie)
{
    return CKonwersja::sKonwertujZnaki(sTekst, iKodowanie);
}

bool bWTransakcji(fb::Transaction *tr, const std::function<void()> &praca, QString *sBlad)
{
    // Runs the work and commits it, including a transaction the caller had already started. On a
    // standard exception the result is false, the message goes to sBlad if one was given, and the
    // work is rolled back.
    try {
        if (!tr->inTransaction())
            tr->start();
        praca();
        tr->commit();
        return true;
    } catch (const std::exception &e) {
        if (sBlad) {
            // A conversion error already carries its text for the user; other errors are worded by
            // ui::failureText.
            const auto *b = dynamic_cast<const BladKonwersji *>(&e);
            *sBlad = b ? b->sKomunikat : ui::failureText(e);
        }
        // An error during rollback is swallowed so that the caller still gets the message of the
        // first one.
        try {
            if (tr->inTransaction())
                tr->rollback();
        } catch (...) {
        }
        return false;
    }
}
