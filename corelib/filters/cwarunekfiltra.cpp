/*
 * Turns the rows of a user filter and the values entered for them into one SQL condition for a
 * list's statement. Rows and relations are first copied out of open datasets, then handed to the
 * constructor with the window's field catalogue, and a build works on those copies. It walks the
 * rows in order, gets one piece per active row, brackets the pieces of a group and joins what
 * remains with the stored operators. A refusal comes back as false with a Polish message and stops
 * the build at once. Groups are found by looking at neighbouring rows, so the row order must be
 * kept.
 */
#include "cwarunekfiltra.h"

#include <sys/codepage.h>
#include <fb/dataset.h>

#include <QDate>
#include <QRegularExpression>
#include <sys/formats.h>

namespace {

// Counts digits alone, so the sign and the point of a finished literal do not use up the digit
// limit: "-12.50" gives 4.
int iCyfry(const QString &sLiczba)
{
    int n = 0;
    for (const QChar c : sLiczba)
        if (c.isDigit())
            ++n;
    return n;
}

} // namespace

CWarunekFiltra::CWarunekFiltra(QList<PozycjaFiltra> pozycje, QList<RelacjaFiltra> relacje, QList<CField> katalog)
    : m_pozycje(std::move(pozycje)), m_relacje(std::move(relacje)), m_katalog(std::move(katalog))
{
}

// Doubling the inner quotes keeps one of them from ending the literal early: d'or becomes 'D''OR'.
// The upper-casing pairs with the UPPER( ) that bWarunekPozycji puts around the column, which
// makes the comparison ignore case.
QString CWarunekFiltra::sLiteralTekstu(const QString &sTekst)
{
    QString s = sTekst.toUpper();
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

std::optional<QString> CWarunekFiltra::sLiteralDaty(const QString &sTekst)
{
    // The pattern fixes the shape only and the calendar check follows: 31-02-2024 matches here but
    // is refused by isValid(), while 05-03-2024 comes out as '2024-03-05'.
    static const QRegularExpression wzor(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const auto m = wzor.match(sTekst.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, the reverse of the typed order, hence the captures 3, 2, 1.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

std::optional<QString> CWarunekFiltra::sLiteralLiczby(const QString &sTekst)
{
    // Blanks go first so that grouped thousands can be read: "1 234,50" becomes "1234.50". A value
    // with both separators, such as "1,234.5", ends up with two points and fails the pattern.
    QString s;
    for (const QChar c : sTekst)
        if (!c.isSpace())
            s += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    static const QRegularExpression wzor(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = wzor.match(s);
    // Both digit parts are optional in the pattern, so an empty text, "-" and "." would match it;
    // this test refuses them while ".5" and "5." still pass.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString calosc = m.captured(2);
    // The last digit is kept even when it is zero: "007" becomes "7" and "000" becomes "0". The
    // digit count made later therefore ignores leading zeros.
    while (calosc.size() > 1 && calosc.startsWith(QLatin1Char('0')))
        calosc.remove(0, 1);
    if (calosc.isEmpty())
        calosc = QStringLiteral("0");
    QString wynik = m.captured(1) + calosc;
    if (!m.captured(3).isEmpty())
        wynik += QLatin1Char('.') + m.captured(3);
    return wynik;
}

std::optional<QString> CWarunekFiltra::sSymbolRelacji(const QString &sSymbol)
{
    static const QStringList dozwolone{
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("IS NULL"), QStringLiteral("IS NOT NULL"),
        QStringLiteral("STARTING WITH"), QStringLiteral("NOT STARTING WITH"), QStringLiteral("CONTAINING"),
        QStringLiteral("NOT CONTAINING")};
    // Case and outer blanks are ignored for the comparison only. What returns is the stored text,
    // so callers that test its ending must trim and upper-case it again.
    if (!dozwolone.contains(sSymbol.trimmed().toUpper()))
        return std::nullopt;
    return sSymbol;
}

// A row may name its column either by the catalogue's full name or by its text, for example
// "a.NAZWA" or "NAZWA". The match is exact, including case, because the column text is copied
// unquoted into the condition.
bool CWarunekFiltra::bKolumnaZKatalogu(const QString &sKolumna, const QList<CField> &katalog)
{
    if (sKolumna.trimmed().isEmpty())
        return false;
    for (const CField &p : katalog)
        if (p.sNazwa == sKolumna || p.sTekst == sKolumna)
            return true;
    return false;
}

// The pointer leads into this object's own list, so it must not outlive the object. With duplicate
// identifiers the first row wins; null means that the relation is unknown.
const RelacjaFiltra *CWarunekFiltra::relacja(int iId) const
{
    for (const RelacjaFiltra &r : m_relacje)
        if (r.iId == iId)
            return &r;
    return nullptr;
}

// With ID/ID_NAD pairs 5/5, 6/5, 7/5, 8/8 the first row is a head, because the next one has ID_NAD
// 5. The last row of the list can never be one.
bool CWarunekFiltra::bGlowaGrupy(int i) const
{
    return i + 1 < m_pozycje.size() && m_pozycje.at(i + 1).iIdNad == m_pozycje.at(i).iId;
}

bool CWarunekFiltra::bPozniejszaGlowna(int i) const
{
    for (int j = i + 1; j < m_pozycje.size(); ++j)
        if (m_pozycje.at(j).bPole && m_pozycje.at(j).bAktywny)
            return true;
    return false;
}

// Only the nearest later active row decides. Inactive rows between are skipped, and the search
// ends at the first active one even if it belongs elsewhere.
bool CWarunekFiltra::bDalejWGrupie(int i) const
{
    for (int j = i + 1; j < m_pozycje.size(); ++j)
        if (m_pozycje.at(j).bAktywny)
            return m_pozycje.at(j).iIdNad == m_pozycje.at(i).iIdNad;
    return false;
}

bool CWarunekFiltra::bWarunekPozycji(const PozycjaFiltra &p, const QString &sWartosc, QString *sKawalek,
                                     QString *sBlad) const
{
    sKawalek->clear();
    // Kind, column and relation are checked before the value is looked at, so a row that is broken
    // in the catalogue is refused even when its value was left empty.
    const char cDomena = p.cDomena();
    if (cDomena == '\0') {
        *sBlad = QStringLiteral("Warunek „%1” nie ma rodzaju pola (DOMENA).").arg(p.sNazwa);
        return false;
    }
    if (!bKolumnaZKatalogu(p.sKolumna, m_katalog)) {
        *sBlad = QStringLiteral("Kolumna „%1” warunku „%2” nie należy do pól tego okna.").arg(p.sKolumna, p.sNazwa);
        return false;
    }
    const RelacjaFiltra *r = relacja(p.iIdRelacji);
    const std::optional<QString> symbol = r ? sSymbolRelacji(r->sSymbol) : std::nullopt;
    if (!symbol) {
        *sBlad = QStringLiteral("Relacja warunku „%1” nie jest żadną z relacji filtrów.").arg(p.sNazwa);
        return false;
    }
    const QString sKolumna = QLatin1Char(' ') + p.sKolumna + QLatin1Char(' ');
    // The ending covers both IS NULL and IS NOT NULL, which take no operand. This must come before
    // the empty-value test, or such a row would be dropped for having no value.
    if (symbol->trimmed().toUpper().endsWith(QLatin1String("NULL"))) {
        *sKawalek = QStringLiteral(" (") + sKolumna + QLatin1Char(' ') + *symbol + QStringLiteral(" ) ");
        return true;
    }
    // True with an empty piece means "leave this row out", not an error; an untouched date
    // template counts as empty.
    if (sWartosc.isEmpty() || (cDomena == 'd' && sWartosc == sPustaData()))
        return true;
    switch (cDomena) {
    // The character count is tested first, so an overlong text is never converted. The 2 taken off
    // are the outer quotes: 16383 apostrophes double to 32766 bytes and still fit.
    case 's':
        // The engine takes a text literal of at most 32767 bytes; past that it answers in English.
        if (sWartosc.size() > kMaksZnakowTekstu || sLiteralTekstu(sWartosc).toUtf8().size() - 2 > kMaksBajtowLiteralu) {
            *sBlad = QStringLiteral("Tekst wpisany w warunku „%1” ma %2, a można wpisać najwyżej %3.")
                         .arg(p.sNazwa, sys::countOf(sWartosc.size(), QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków")))
                         .arg(kMaksZnakowTekstu);
            return false;
        }
        // The books keep their texts in code page 1250: a letter outside it cannot be searched for
        // (the engine refused it as a number out of range, and the list came back empty).
        if (const QString znak = sys::firstCharacterOutside(sWartosc, sys::CodePage::Windows1250); !znak.isEmpty()) {
            *sBlad = QStringLiteral("Tekst wpisany w warunku „%1” zawiera znak „%2”, którego baza danych nie może wyszukać "
                                    "(spoza polskiej strony kodowej Windows-1250).")
                         .arg(p.sNazwa, znak);
            return false;
        }
        if (p.iZnakOd > 0) {
            // Both positions are inclusive and start at 1: from 3 to 5 gives a length of 3,
            // written as FROM 3 FOR 3. A start of 0 means the whole column is compared.
            const int iDlugosc = p.iZnakDo - p.iZnakOd + 1;
            if (iDlugosc < 1) {
                *sBlad = QStringLiteral("Fragment tekstu warunku „%1” kończy się przed swoim początkiem.").arg(p.sNazwa);
                return false;
            }
            *sKawalek = QStringLiteral(" (UPPER( SUBSTRING(") + sKolumna + QStringLiteral(" FROM ")
                + QString::number(p.iZnakOd) + QStringLiteral(" FOR ") + QString::number(iDlugosc)
                + QStringLiteral(" )) ") + *symbol + QLatin1Char(' ') + sLiteralTekstu(sWartosc) + QStringLiteral(") ");
        } else {
            *sKawalek = QStringLiteral(" (UPPER(") + sKolumna + QStringLiteral(") ") + *symbol + QLatin1Char(' ')
                + sLiteralTekstu(sWartosc) + QStringLiteral(") ");
        }
        return true;
    case 'd': {
        const auto data = sLiteralDaty(sWartosc);
        if (!data) {
            *sBlad = QStringLiteral("„%1” nie jest poprawną datą (dd-mm-rrrr) w warunku „%2”.").arg(sWartosc, p.sNazwa);
            return false;
        }
        *sKawalek = QStringLiteral(" (") + sKolumna + QLatin1Char(' ') + *symbol + QLatin1Char(' ') + *data
            + QStringLiteral(") ");
        return true;
    }
    case 'b': case 'f': case 'n': case 'v': {
        const auto liczba = sLiteralLiczby(sWartosc);
        if (!liczba) {
            *sBlad = QStringLiteral("„%1” nie jest poprawną liczbą w warunku „%2”.").arg(sWartosc, p.sNazwa);
            return false;
        }
        // An exact number of the engine holds 18 digits; a longer literal is a syntax error there.
        if (iCyfry(*liczba) > kMaksCyfrLiczby) {
            *sBlad = QStringLiteral("Liczba wpisana w warunku „%1” ma %2, a można wpisać najwyżej %3.")
                         .arg(p.sNazwa, sys::countOf(iCyfry(*liczba), QStringLiteral("cyfrę"), QStringLiteral("cyfry"), QStringLiteral("cyfr")))
                         .arg(kMaksCyfrLiczby);
            return false;
        }
        *sKawalek = QStringLiteral(" (") + sKolumna + QLatin1Char(' ') + *symbol + QLatin1Char(' ') + *liczba
            + QStringLiteral(" ) ");
        return true;
    }
    default:
        return true; // no value control for other kinds
    }
}

// Reads the operator that links this row to whatever is included after it, not to what came
// before.
bool CWarunekFiltra::bOperator(const PozycjaFiltra &p, QString *sOperator, QString *sBlad) const
{
    const QString op = p.sOperator.trimmed().toUpper();
    if (op.isEmpty()) {
        // A link left without an operator would put two conditions side by side.
        *sOperator = QStringLiteral("AND");
        return true;
    }
    if (op != QLatin1String("AND") && op != QLatin1String("OR")) {
        *sBlad = QStringLiteral("Operator „%1” warunku „%2” nie jest ani AND, ani OR.").arg(p.sOperator, p.sNazwa);
        return false;
    }
    *sOperator = op;
    return true;
}

bool CWarunekFiltra::bZbuduj(const std::function<QString(const PozycjaFiltra &)> &wartosc, QString *sWarunek,
                             QString *sBlad) const
{
    sWarunek->clear();
    QString sOperatorGlowny; // operator of the last included top-level piece or group
    bool bCos = false;
    // The operator written is the one remembered from the previous included piece, and only then
    // is this piece's own remembered. With A (OR), B (AND), C the result is A OR B AND C; if B has
    // no value it is A OR C. The last operator is never written but is still checked.
    auto dolacz = [&](const QString &sKawalek, const PozycjaFiltra &p) {
        if (bCos)
            *sWarunek += sOperatorGlowny + QLatin1Char(' ');
        *sWarunek += sKawalek;
        bCos = true;
        return bOperator(p, &sOperatorGlowny, sBlad);
    };
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const PozycjaFiltra &p = m_pozycje.at(i);
        // Rows of a group are passed over here and handled through their head, so an inactive head
        // switches off its whole group.
        if (!p.bAktywny || !p.bPole)
            continue;
        if (bGlowaGrupy(i)) {
            QString sGrupa, sOperatorGrupy;
            bool bWGrupie = false;
            // The head gives no condition of its own: it lends the group its place and its
            // operator. The brackets keep an OR inside the group from mixing with an AND outside
            // it.
            for (int j = i + 1; j < m_pozycje.size() && m_pozycje.at(j).iIdNad == p.iId; ++j) {
                const PozycjaFiltra &q = m_pozycje.at(j);
                if (!q.bAktywny)
                    continue;
                QString sKawalek;
                if (!bWarunekPozycji(q, wartosc(q), &sKawalek, sBlad))
                    return false;
                if (sKawalek.isEmpty())
                    continue;
                if (bWGrupie)
                    sGrupa += sOperatorGrupy + QLatin1Char(' ');
                sGrupa += sKawalek;
                bWGrupie = true;
                if (!bOperator(q, &sOperatorGrupy, sBlad))
                    return false;
            }
            // A group whose rows were all left out adds nothing, since empty brackets would be a
            // syntax error, and its operator is not remembered either.
            if (!sGrupa.isEmpty() && !dolacz(QStringLiteral(" ( ") + sGrupa + QStringLiteral(" ) "), p))
                return false;
        } else {
            QString sKawalek;
            if (!bWarunekPozycji(p, wartosc(p), &sKawalek, sBlad))
                return false;
            if (!sKawalek.isEmpty() && !dolacz(sKawalek, p))
                return false;
        }
    }
    // Each value fits alone, but several long ones together could pass the engine's limit on
    // a statement, which it reports in English after the list has been closed.
    if (const qsizetype iBajty = sWarunek->toUtf8().size(); iBajty > kMaksBajtowWarunku) {
        *sBlad = QStringLiteral("Wartości wpisane w warunkach filtra są razem za długie: warunek zajmuje %1, a może "
                                "najwyżej %2. Skróć wartości albo zostaw część warunków pustych.")
                     .arg(sys::countOf(iBajty, QStringLiteral("bajt"), QStringLiteral("bajty"), QStringLiteral("bajtów")))
                     .arg(kMaksBajtowWarunku);
        sWarunek->clear();
        return false;
    }
    return true;
}

// A null or closed dataset gives an empty list. Fields that are absent or null read as 0 or an
// empty text, so one odd row does not stop the load.
QList<PozycjaFiltra> CWarunekFiltra::pozycjeZbioru(fb::DataSet *zbior)
{
    QList<PozycjaFiltra> wynik;
    if (!zbior || !zbior->active())
        return wynik;
    const fb::DataSet::Bookmark zakladka = zbior->bookmark();
    auto liczba = [zbior](const char *pole) {
        fb::Field *f = zbior->findField(QString::fromLatin1(pole));
        return f && !f->isNull() ? int(f->asInteger()) : 0;
    };
    auto tekst = [zbior](const char *pole) {
        fb::Field *f = zbior->findField(QString::fromLatin1(pole));
        return f ? f->asString() : QString();
    };
    // Linked controls are held still while the cursor runs over the rows; the bookmark is restored
    // before they are enabled, so they do not show the scan.
    zbior->disableControls();
    for (zbior->first(); !zbior->eof(); zbior->next()) {
        PozycjaFiltra p;
        p.iId = liczba("ID");
        p.iIdNad = liczba("ID_NAD");
        p.iIdRelacji = liczba("ID_RELACJI");
        p.bPole = liczba("CZY_POLE") != 0;
        p.bAktywny = liczba("AKTYWNY") == 1;
        p.sNazwa = tekst("NAZWA");
        p.sKolumna = tekst("KOLUMNA");
        // Trimmed because cDomena() takes the first character as the kind, and a leading blank
        // would be taken for one.
        p.sDomena = tekst("DOMENA").trimmed();
        p.sOperator = tekst("OPERATOR");
        p.sWartoscPola = tekst("WARTOSC_POLA");
        p.iZnakOd = liczba("ZNAK_OD");
        p.iZnakDo = liczba("ZNAK_DO");
        wynik.append(p);
    }
    if (zakladka && zbior->bookmarkValid(zakladka))
        zbior->gotoBookmark(zakladka);
    zbior->enableControls();
    return wynik;
}

QList<RelacjaFiltra> CWarunekFiltra::relacjeZbioru(fb::DataSet *zbior)
{
    QList<RelacjaFiltra> wynik;
    if (!zbior || !zbior->active())
        return wynik;
    const fb::DataSet::Bookmark zakladka = zbior->bookmark();
    zbior->disableControls();
    // The three values are in the order in which RelacjaFiltra declares its members; changing
    // either order would mix symbol and description.
    for (zbior->first(); !zbior->eof(); zbior->next())
        wynik.append({int(zbior->fieldByName(QStringLiteral("ID")).asInteger()),
                      zbior->fieldByName(QStringLiteral("SQL_SYMBOL")).asString(),
                      zbior->fieldByName(QStringLiteral("OPIS")).asString()});
    if (zakladka && zbior->bookmarkValid(zakladka))
        zbior->gotoBookmark(zakladka);
    zbior->enableControls();
    return wynik;
}
