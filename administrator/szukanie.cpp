// The console's quick search: keystrokes collected into the typed text by the type of the
// search column, and the positioning of a sorted list by halving its range of record
// numbers, under the console's own character order.
#include "tdmsql.h"

#include <fb/dataset.h>
#include <ui/dbgrid.h>

#include <array>
#include <optional>

namespace {

// The console's character order: the full stop stands near the end, after the comma.
const QString kKolejnosc = QStringLiteral(
    " 0123456789AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUWXYZŻŹ~`!@#$%^&*()-=_+[]{}:;<>?,./");

// Gives a character its place in kKolejnosc counted from 1: the space is 1, '0' is 2, 'A' is 12
// and 'Ą' is 13. Zero means the character has no place there, and it then sorts before those that
// have one. Lower-case letters have none, which is why iPLStringCompare turns both texts into
// capitals first.
int ranga(QChar c)
{
    static const std::array<quint8, 0x180> rangi = [] {
        std::array<quint8, 0x180> t{};
        for (int i = 0; i < kKolejnosc.size(); ++i)
            t[kKolejnosc[i].unicode()] = quint8(i + 1);
        return t;
    }();
    const ushort u = c.unicode();
    return u < 0x180 ? rangi[u] : 0;
}

// Reads one field of one row by its record number. Record numbers count from 1 while visitRow
// counts from 0, hence nr - 1. Both pointers are borrowed, and the field must belong to the same
// data set.
struct Wiersze {
    fb::DataSet *zbior;
    fb::Field *pole;

    QString tekst(int nr) const
    {
        // A null field leaves this text empty, and iPLStringCompare puts an empty text before any
        // other.
        QString t;
        zbior->visitRow(nr - 1, [&] {
            if (!pole->isNull())
                t = pole->text();
        });
        return t;
    }
    std::optional<double> liczba(int nr) const
    {
        // A null field stays without a value, so QuickNumericLocate can tell it from a real 0.
        std::optional<double> wynik;
        zbior->visitRow(nr - 1, [&] {
            if (!pole->isNull())
                wynik = pole->asFloat();
        });
        return wynik;
    }
};

std::optional<double> liczbaWpisana(const QString &sTekst)
{
    QString s = sTekst.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool bTekstowe(fb::FieldType t)
{
    return t == fb::FieldType::String || t == fb::FieldType::Memo;
}

// The first record (from the top of the list as sorted) for which `zaSzukanym` is false,
// given that the records where it is true come first: a plain lower bound.
int iGranica(int iOd, int iDo, const std::function<bool(int)> &przed)
{
    // hi starts one past the range, so iDo + 1 comes back when przed holds for the whole range;
    // callers must test for that before reading the row. With records 1 to 4 and przed true for
    // record 1 only, mid goes 3, 2, 1 and the result is 2.
    int lo = iOd, hi = iDo + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (przed(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Keeps the data set's controls disabled for the length of a scope; the destructor enables them
// again on an early return or an exception as well.
struct Odlaczenie {
    fb::DataSet *zbior;
    explicit Odlaczenie(fb::DataSet *z) : zbior(z) { zbior->disableControls(); }
    ~Odlaczenie() { zbior->enableControls(); }
};

} // namespace

bool TdmSql::bCheckPolishSign(QChar cKlawisz)
{
    const ushort u = cKlawisz.unicode();
    // 32 to 126 is printable ASCII, so Enter and Backspace fail this test; the Polish letters are
    // listed in both cases.
    return (u >= 32 && u <= 126) || QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż").contains(cKlawisz);
}

// Compares in capitals, so "kot" and "KOT" are equal; the first pair of characters that differs
// settles the result.
int TdmSql::iPLStringCompare(const QString &a, const QString &b)
{
    const QString A = a.toUpper(), B = b.toUpper();
    const int n = int(std::min(A.size(), B.size()));
    if (n == 0)
        return A.size() == B.size() ? 0 : (A.isEmpty() ? -1 : 1);
    for (int i = 0; i < n; ++i) {
        const int ra = ranga(A[i]), rb = ranga(B[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
        // Characters outside the order share rank 0, so their codes decide; without this, two
        // different ones would count as equal.
        if (ra == 0 && A[i] != B[i])
            return A[i] < B[i] ? -1 : 1;
    }
    // Here one text begins the other, and the shorter goes first: "KOT" before "KOTEK".
    if (A.size() == B.size())
        return 0;
    return A.size() > B.size() ? 1 : -1;
}

// Applies one key to sUserTekst and, except for dates, rebuilds sTekst as an SQL condition from
// it. True means the key was accepted; false means there is nothing new to search for.
bool TdmSql::bFindKeyPress09(QString &sUserTekst, QString &sTekst, const QString &sSzukana, QChar cKlawisz,
                             ui::DBGrid *grdGrid)
{
    QString sKolumna = sSzukana;
    if (const int kropka = int(sKolumna.indexOf(QLatin1Char('.'))); kropka >= 0)
        sKolumna = sKolumna.mid(kropka + 1);
    const ushort k = cKlawisz.unicode();
    if (k == 13)
        return false;
    bool bUsuniety = false;
    if (k == 8) {
        if (sUserTekst.isEmpty()) {
            sTekst.clear();
            return false;
        }
        sUserTekst.chop(1);
        bUsuniety = true;
    }
    // The type of the visible column decides which keys count; with no grid or no such column the
    // text rules apply.
    fb::FieldType typ = fb::FieldType::String;
    if (grdGrid && grdGrid->dataSet()) {
        for (int i = 0; i < grdGrid->dataColumnCount(); ++i) {
            const ui::GridColumn c = grdGrid->dataColumnAt(i);
            if (c.visible && c.fieldName == sKolumna) {
                if (fb::Field *f = grdGrid->dataSet()->findField(c.fieldName))
                    typ = f->type();
                break;
            }
        }
    }
    // Apostrophes are doubled so that they do not close the literal: O'K becomes 'O''K'.
    auto warunek = [&] {
        QString s = sUserTekst.toUpper();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        sTekst = QStringLiteral(" UPPER(") + sKolumna + QStringLiteral(") STARTING '") + s + QLatin1Char('\'');
    };
    // The sign goes to the front wherever it is typed: 12 and then - gives -12, and a second -
    // changes nothing.
    auto minus = [&] {
        if (!sUserTekst.startsWith(QLatin1Char('-')))
            sUserTekst.prepend(QLatin1Char('-'));
    };
    const bool bCyfra = k >= '0' && k <= '9';
    switch (typ) {
    case fb::FieldType::SmallInt:
    case fb::FieldType::Integer:
    case fb::FieldType::BigInt:
        if (!(bCyfra || k == '-' || bUsuniety))
            return false;
        if (bCyfra)
            sUserTekst += cKlawisz;
        else if (k == '-')
            minus();
        warunek();
        return true;
    case fb::FieldType::Float:
    case fb::FieldType::Double:
    case fb::FieldType::Decimal:
        // A point is stored as a comma and only the first separator is kept, so the keys 3 . 5 ,
        // leave "3,5".
        if (!(bCyfra || k == '-' || k == ',' || k == '.' || bUsuniety))
            return false;
        if (bCyfra)
            sUserTekst += cKlawisz;
        else if (k == '-')
            minus();
        else if ((k == ',' || k == '.') && !sUserTekst.contains(QLatin1Char(',')))
            sUserTekst += QLatin1Char(',');
        warunek();
        return true;
    case fb::FieldType::Timestamp:
    case fb::FieldType::Date:
        // In a date the minus is a separator and stays where it was typed. sTekst is not rebuilt
        // in this branch.
        if (!(bCyfra || k == '-' || bUsuniety))
            return false;
        if (!bUsuniety && sUserTekst.size() < 11)
            sUserTekst += cKlawisz;
        return true;
    default:
        if (!(bCheckPolishSign(cKlawisz) || bUsuniety))
            return false;
        if (!bUsuniety)
            sUserTekst += cKlawisz;
        warunek();
        return true;
    }
}

// Needs the range sorted by this field in the order of iPLStringCompare, in the direction bRosnaco
// gives. For "KO" in ALA, KOT, KOWAL, LAS the boundary is record 2, the first of the matching run.
int TdmSql::QuickStringLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                              bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    if (!pole || sTekst.isEmpty() || iOd < 1 || iDo < iOd)
        return -1;
    const Wiersze w{zbior, pole};
    const int n = int(sTekst.size());
    // Rows before the run of those beginning with the text, in the list's direction.
    auto przed = [&](int nr) {
        const int c = iPLStringCompare(w.tekst(nr).left(n), sTekst);
        return bRosnaco ? c < 0 : c > 0;
    };
    const int nr = iGranica(iOd, iDo, przed);
    // The boundary may lie past the range or on a row that merely follows the place where the text
    // would stand. The range test comes first so that no row past iDo is read.
    if (nr > iDo || !w.tekst(nr).toUpper().startsWith(sTekst.toUpper()))
        return -1;
    zbior->setRecNo(nr);
    return nr;
}

// Bisects by value but stops at the first midpoint whose shown text begins with the typed digits,
// which need not be the first such row. Without a match it settles on a neighbouring row instead
// of returning -1.
int TdmSql::QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                               bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    const std::optional<double> x = liczbaWpisana(sTekst);
    if (!pole || !x || iOd < 1 || iDo < iOd)
        return -1; // nothing to compare with (a lone minus sign): the list stays
    const Wiersze w{zbior, pole};
    const QString sSzukany = sTekst.toUpper();
    auto pasuje = [&](int nr) { return w.tekst(nr).toUpper().startsWith(sSzukany); };
    while (iDo - iOd > 1) {
        const int iSrodek = iOd + (iDo - iOd) / 2;
        if (pasuje(iSrodek)) {
            zbior->setRecNo(iSrodek);
            return iSrodek;
        }
        // Equal value but different text, such as 5 against a typed "5,0", ends the search with
        // -1.
        const std::optional<double> v = w.liczba(iSrodek);
        if (v && *v == *x)
            return -1;
        const bool bWieksza = v && *v > *x;
        // A null counts as larger than any number. Ascending, a larger middle value moves the end
        // up; descending, it moves the start down.
        if (bRosnaco == (bWieksza || !v))
            iDo = iSrodek;
        else
            iOd = iSrodek;
    }
    // The bisection ends between two rows; a row that begins with the typed digits wins over
    // the one the direction names, so typing a number that is there always finds it.
    int nr = bRosnaco ? iOd : iDo;
    // For 50 in 10, 20, 30, 40, 50 the loop stops at records 4 and 5; record 4 does not match, so
    // 5 is taken. For 35 neither 30 nor 40 matches and 30 stays.
    const int inny = bRosnaco ? iDo : iOd;
    if (!pasuje(nr) && pasuje(inny))
        nr = inny;
    zbior->setRecNo(nr);
    return nr;
}

// Works as QuickStringLocate does, on the date part alone: "2023-05" finds the first row of that
// month in the list's direction. The time of day is left out of the text.
int TdmSql::DataTimeLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                           bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    if (!pole || sTekst.isEmpty() || iOd < 1 || iDo < iOd)
        return -1;
    // Dates sort as their yyyy-mm-dd text does; the typed text is matched against it.
    auto tekst = [&](int nr) {
        QString t;
        zbior->visitRow(nr - 1, [&] {
            if (!pole->isNull())
                t = pole->asDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        });
        return t;
    };
    const int n = int(sTekst.size());
    auto przed = [&](int nr) {
        const int c = QString::compare(tekst(nr).left(n), sTekst);
        return bRosnaco ? c < 0 : c > 0;
    };
    const int nr = iGranica(iOd, iDo, przed);
    if (nr > iDo || !tekst(nr).startsWith(sTekst))
        return -1;
    zbior->setRecNo(nr);
    return nr;
}

void TdmSql::GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    if (sTekst.isEmpty() || !grdGrid)
        return;
    fb::DataSet *zbior = grdGrid->dataSet();
    // The search moves the cursor back and forth, so a one-way data set is refused, and so is one
    // with a row being edited.
    if (!zbior || !zbior->active() || zbior->isEditing() || zbior->unidirectional())
        return;
    QString sKolumna = sPole;
    if (const int kropka = int(sKolumna.indexOf(QLatin1Char('.'))); kropka >= 0)
        sKolumna = sKolumna.mid(kropka + 1);
    fb::Field *pole = zbior->findField(sKolumna);
    if (!pole)
        return;
    const int iStart = zbior->recNo();
    int iWynik = -1;
    {
        Odlaczenie odlaczenie(zbior);
        try {
            // recordCount has to cover the whole list before it can serve as the end of the range.
            zbior->fetchAll();
            const int iOstatni = zbior->recordCount();
            if (iOstatni < 1)
                return;
            if (bTekstowe(pole->type()))
                iWynik = QuickStringLocate(zbior, sKolumna, sTekst, 1, iOstatni, bRosnaco);
            else if (pole->type() == fb::FieldType::Timestamp || pole->type() == fb::FieldType::Date)
                iWynik = DataTimeLocate(zbior, sKolumna, sTekst, 1, iOstatni, bRosnaco);
            else
                iWynik = QuickNumericLocate(zbior, sKolumna, sTekst, 1, iOstatni, bRosnaco);
            // After a miss the list returns to the record it started from.
            if (iWynik < 0 && iStart > 0)
                zbior->setRecNo(iStart);
        } catch (const std::exception &) {
            if (iStart > 0)
                zbior->setRecNo(iStart);
        }
    }
    // Runs after the inner block has closed, when the controls are enabled again.
    grdGrid->selectCurrentRow();
}
