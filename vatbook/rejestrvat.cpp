/*
 * Turns the invoices and lines of one VAT period into the rows, totals and summary of the
 * register. vWczytaj does the whole job in one read transaction: it loads parameters, rates and
 * groups into memory, gives the sales rates in use their columns, then walks one ordered join
 * invoice by invoice. A line that counts becomes a Kwoty, which is added to its invoice, to the
 * summary row of the invoice's category and, unless its VAT falls in a later period, to its
 * group's row. The deductible VAT of the sums is computed after the walk, so they are final only
 * when vWczytaj returns.
 */
#include "rejestrvat.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

sys::Decimal zero()
{
    return sys::Decimal(0, 4);
}

// A null amount counts as zero, so it adds nothing to the sums.
sys::Decimal kwota(const fb::Sql &q, int i)
{
    return q.field(i).isNull() ? zero() : q.field(i).asDecimal();
}

// klasa is the first character of NADANY_KOD, or a null QChar without a code; it decides which
// amounts a sales line feeds. kolejny orders the sales columns.
struct Stawka {
    QString symbol;
    QChar klasa;
    int kolejny = 0;
    int id = 0;
};

} // namespace

// Adds field by field through pairs of pointers, the two arrays separately. A field added to Kwoty
// must be listed here too, or it will be missing from the invoices, the totals line and the
// summary, which are all built through this method.
void CRejestrVat::Kwoty::dodaj(const Kwoty &k)
{
    for (auto [a, b] : {std::pair{&brutto, &k.brutto}, {&b1, &k.b1}, {&v1, &k.v1}, {&n2, &k.n2}, {&v2, &k.v2}, {&n3, &k.n3},
                        {&v3, &k.v3}, {&o3, &k.o3}, {&n4, &k.n4}, {&v4, &k.v4}, {&s0, &k.s0}, {&szw, &k.szw}, {&snp, &k.snp},
                        {&svat, &k.svat}, {&snetto, &k.snetto}})
        *a += *b;
    for (int i = 0; i < 4; ++i) {
        sn[i] += k.sn[i];
        sv[i] += k.sv[i];
    }
}

sys::Decimal CRejestrVat::odliczany(const sys::Decimal &vat, const sys::Decimal &procent)
{
    // vat x procent / 100 in one exact step, rounded once to the grosz.
    const sys::Decimal v = vat.rescaled(4), p = procent.rescaled(4);
    // With VAT 10.01 and 50 percent the mantissas are 100100 and 500000 and the product is
    // 50050000000; divided by 100000000 it gives 500 and a remainder of 50000000, exactly half, so
    // the result is 501, that is 5.01.
    const __int128 iloczyn = __int128(v.mantissa()) * p.mantissa(); // scale 8, then / 100
    const __int128 dzielnik = __int128(100) * 1000000; // from scale 8 to scale 2, and / 100
    __int128 wynik = iloczyn / dzielnik;
    const __int128 reszta = iloczyn % dzielnik;
    // The remainder has the sign of the product, so its absolute value is compared and the
    // correction follows the sign: a correction invoice's -10.01 gives -5.01, the mirror of the
    // positive amount.
    if (2 * (reszta < 0 ? -reszta : reszta) >= dzielnik)
        wynik += iloczyn < 0 ? -1 : 1;
    return sys::Decimal(std::int64_t(wynik), 2);
}

CRejestrVat::CRejestrVat(int r, int okres, int rejestr, int grupa)
    : rodzaj(r), iOkres(okres), iRejestr(rejestr), iGrupa(grupa)
{
}

void CRejestrVat::vWczytaj(fb::Database *db)
{
    const bool bZakup = rodzaj == 1;
    // The results are emptied first, so a second call on the same object does not add to the
    // figures of the first.
    faktury.clear();
    podsumowanie.clear();
    razem = Kwoty();
    inneStawkiWystapily = false;
    liniiBezOdliczenia = 0;
    for (QString &k : kolumny)
        k = QStringLiteral("------");

    fb::Transaction tr(db);
    // Read committed with rec_version takes the last committed version of a row that another
    // workstation is changing, instead of failing on it under nowait.
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    {
        auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 PROCENT_ROZLICZANY, CZY_DRUK_VAT_ZW FROM RE_PARAMETRY"));
        procentRozliczany = p->eof() ? zero() : kwota(*p, 0);
        drukVatZw = !p->eof() && !p->field(1).isNull() && p->field(1).asInteger() == 1;
        p->close();
    }
    QHash<int, Stawka> stawki;
    {
        auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID, SYMBOL, NADANY_KOD, COALESCE(KOLEJNY, 0) FROM RE_STAWKI_VAT"));
        for (; !s->eof(); s->next()) {
            Stawka x;
            x.id = s->field(0).asInteger();
            x.symbol = s->field(1).asString().trimmed();
            const QString kod = s->field(2).isNull() ? QString() : s->field(2).asString();
            // A rate without a code matches none of the classes tested below, so its sales lines
            // count in the gross only.
            x.klasa = kod.isEmpty() ? QChar() : kod.at(0);
            x.kolejny = s->field(3).asInteger();
            stawki.insert(x.id, x);
        }
        s->close();
    }
    QHash<int, QString> grupy;
    {
        auto g = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID, OPIS FROM RE_GRUPY_REJESTRU"));
        for (; !g->eof(); g->next())
            grupy.insert(g->field(0).asInteger(), g->field(1).isNull() ? QString() : g->field(1).asString());
        g->close();
    }

    const QString naglowki = bZakup ? QStringLiteral("DOK_FZ") : QStringLiteral("DOK_FS");
    const QString linie = bZakup ? QStringLiteral("RE_FZ") : QStringLiteral("RE_FS");
    // This first condition lets the others be appended with AND whether or not they apply. Their
    // values go into parametry in the order of the question marks.
    QString warunek = QStringLiteral("a.ID > 0");
    QVariantList parametry;
    if (iOkres != 0) {
        // For period 5 this admits invoices booked in 5 with VAT in 6 (category 1), booked and
        // taxed in 5 (category 2) and booked in 4 with VAT in 5 (category 3). Booked in 4 with VAT
        // in 6 also passes and is left out in the loop. The comparisons need period IDs that rise
        // with time.
        warunek += QStringLiteral(" AND a.ID_OKRESU_VAT >= ? AND a.ID_OKRESU <= ?");
        parametry << iOkres << iOkres;
    }
    if (iRejestr != 0) {
        warunek += QStringLiteral(" AND a.ID_REJESTRU = ?");
        parametry << iRejestr;
    }

    // The taxed rates the period's lines use head the sales columns, in the rates' order: a
    // rate retired since still has its column in the months it was used.
    if (!bZakup) {
        // The group filter is not part of the condition, so the columns stay the same whichever
        // group is printed.
        auto u = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT DISTINCT l.ID_STAWKA_VAT FROM %1 a JOIN %2 l ON l.ID_FAKTURY = a.ID WHERE %3")
                                      .arg(naglowki, linie, warunek),
                                  parametry);
        std::vector<Stawka> uzyte;
        for (; !u->eof(); u->next()) {
            const int id = u->field(0).isNull() ? 0 : u->field(0).asInteger();
            auto it = stawki.constFind(id);
            if (it != stawki.constEnd() && it->klasa == QLatin1Char('1'))
                uzyte.push_back(*it);
        }
        u->close();
        // The ID settles equal KOLEJNY values, so the column order does not depend on the order
        // the query returns.
        std::sort(uzyte.begin(), uzyte.end(),
                  [](const Stawka &a, const Stawka &b) { return a.kolejny != b.kolejny ? a.kolejny < b.kolejny : a.id < b.id; });
        for (std::size_t i = 0; i < uzyte.size() && i < 4; ++i)
            kolumny[i] = uzyte[i].symbol;
        QHash<int, int> kol;
        // Rates past the fourth get a place as well: the fifth has 4, which fails the column test
        // below and sends its lines to the other rates.
        for (std::size_t i = 0; i < uzyte.size(); ++i)
            kol.insert(uzyte[i].id, int(i));
        m_kolumnaStawki = kol;
    }

    // The first four rows are fixed: kategoria - 1 is the index of the first three, and index 3 is
    // the register's total. Group rows are appended behind them, so this order must not change.
    podsumowanie.resize(4);
    podsumowanie[0].etykieta = QStringLiteral("Faktury bieżące  z okresem VAT następnym ");
    podsumowanie[0].znacznik = QStringLiteral("(N)");
    podsumowanie[1].etykieta = bZakup ? QStringLiteral("Faktury bieżącego m-ca i Vat biężacego m-ca ")
                                      : QStringLiteral("Faktury bieżące i Vat  bieżącego okresu ");
    podsumowanie[1].znacznik = QStringLiteral("(B)");
    podsumowanie[2].etykieta = QStringLiteral("Faktury z Rejestru poprzedniego m-ca");
    podsumowanie[2].znacznik = QStringLiteral("(B)");
    podsumowanie[3].etykieta = bZakup ? QStringLiteral("R a z e m   R e j e s t r  VAT  - bieżący miesiąc")
                                      : QStringLiteral("R A Z E M   R E J E S T R  VAT      ->       bieżący miesiąc");
    podsumowanie[3].znacznik = QStringLiteral("(B)");
    podsumowanie[3].razem = true;
    // Indexes are kept and not pointers, because push_back may move the rows.
    QHash<int, int> wierszGrupy; // group -> index in podsumowanie

    // The fields are read below by position, so a change in the column list has to be followed
    // there. Ordering by a.ID keeps an invoice's lines together, which the loop relies on. The
    // left join of the lines still gives an invoice without lines one row, with a null l.ID.
    auto q = fb::executeQuery(
        db, &tr,
        QStringLiteral("SELECT a.ID, a.ID_OKRESU, a.ID_OKRESU_VAT, a.NR_FAKTURY, COALESCE(NULLIF(TRIM(k.PELNA), ''), k.NAZWA_JV), "
                       "k.NIP, d.NUMER_DOK, "
                       "a.DATA_WYSTAWIENIA, a.%4, COALESCE(a.KOREKTA, 0), "
                       "l.ID, l.ID_GRUPA, l.ID_STAWKA_VAT, l.ODLICZANIE, l.NETTO, l.VAT, l.BRUTTO "
                       "FROM %1 a JOIN KL_KONTAKT k ON k.ID = a.ID_KONTRAHENTA "
                       "LEFT JOIN JV_DOKUMENTY d ON d.ID = a.ID_DOKUMENTU_JV "
                       "LEFT JOIN %2 l ON l.ID_FAKTURY = a.ID "
                       "WHERE %3 ORDER BY a.ID, l.ID")
            .arg(naglowki, linie, warunek, bZakup ? QStringLiteral("DATA_WPLYNIECIA") : QStringLiteral("DATA_SPRZEDAZY")),
        parametry);

    const sys::Decimal procent = procentRozliczany;
    int lp = 1;
    // The invoice's own fields are taken from its first row; the inner loop then moves the cursor
    // past its last line, so the outer loop has no next() of its own.
    while (!q->eof()) {
        Faktura f;
        f.id = q->field(0).asInteger();
        const int P = q->field(1).isNull() ? 0 : q->field(1).asInteger();
        const int V = q->field(2).isNull() ? 0 : q->field(2).asInteger();
        f.nrFaktury = q->field(3).asString();
        f.kontrahent = q->field(4).isNull() ? QString() : q->field(4).asString();
        f.nip = q->field(5).isNull() ? QString() : q->field(5).asString();
        f.nrDokumentuJV = q->field(6).isNull() ? QString() : q->field(6).asString();
        f.data1 = q->field(7).isNull() ? QDateTime() : q->field(7).asDateTime();
        f.data2 = q->field(8).isNull() ? QDateTime() : q->field(8).asDateTime();
        f.korekta = q->field(9).asInteger() >= 1;
        // Without a period the category stays 0, and the lines then reach only the invoice, the
        // totals line and the group rows.
        if (iOkres != 0) {
            if (P == iOkres && V > iOkres)
                f.kategoria = 1;
            else if (P == iOkres && V == iOkres)
                f.kategoria = 2;
            else if (P < iOkres && V == iOkres)
                f.kategoria = 3;
        }
        f.znacznik = f.kategoria == 1 ? QStringLiteral("Nast.mc") : f.kategoria == 3 ? QStringLiteral("Pop.mc") : QString();
        // Booked before the month with its VAT after it: read, but no line of it counts here.
        const bool bPomin = iOkres != 0 && P < iOkres && V > iOkres;
        bool bLiniaWzieta = false;
        for (; !q->eof() && q->field(0).asInteger() == f.id; q->next()) {
            if (q->field(10).isNull() || bPomin)
                continue;
            const int grupa = q->field(11).isNull() ? 0 : q->field(11).asInteger();
            if (iGrupa != 0 && grupa != iGrupa)
                continue;
            const QString odl = q->field(13).isNull() ? QString() : q->field(13).asString();
            // Such a line is counted after the group filter, so the number covers only the group
            // asked for. It does not mark the invoice as having a line taken.
            if (bZakup && odl.isEmpty()) {
                ++liniiBezOdliczenia;
                continue;
            }
            bLiniaWzieta = true;
            Kwoty k;
            k.brutto = kwota(*q, 16);
            const sys::Decimal netto = kwota(*q, 14), vat = kwota(*q, 15);
            if (bZakup) {
                // Only the first character decides. Kind 1 keeps the gross where the others keep
                // the net; an unlisted kind leaves just the gross filled in above.
                switch (odl.at(0).toLatin1()) {
                case '1': k.b1 = k.brutto; k.v1 = vat; break;
                case '2': k.n2 = netto; k.v2 = vat; break;
                case '3': k.n3 = netto; k.v3 = vat; k.o3 = odliczany(vat, procent); break;
                case '4': k.n4 = netto; k.v4 = vat; break;
                default: break;
                }
            } else {
                const int idStawki = q->field(12).isNull() ? 0 : q->field(12).asInteger();
                const auto st = stawki.constFind(idStawki);
                const QChar klasa = st == stawki.constEnd() ? QChar() : st->klasa;
                // Zero-rate lines add to the net total but bring no VAT, while classes N and Z
                // below add their gross alone and stay out of snetto.
                if (klasa == QLatin1Char('0')) {
                    k.s0 = k.brutto;
                    k.snetto = netto;
                } else if (klasa == QLatin1Char('1')) {
                    k.snetto = netto;
                    k.svat = vat;
                    const int kol = m_kolumnaStawki.value(idStawki, -1);
                    if (kol >= 0 && kol < 4) {
                        k.sn[kol] = netto;
                        k.sv[kol] = vat;
                    } else {
                        // The net and VAT of a rate without a column are already in snetto and
                        // svat, so the totals remain complete although the four columns do not add
                        // up to them.
                        inneStawkiWystapily = true;
                        if (!f.inneStawki.contains(st->symbol + QLatin1Char(' ')))
                            f.inneStawki += st->symbol + QLatin1Char(' ');
                    }
                } else if (klasa == QLatin1Char('N')) {
                    k.snp = k.brutto;
                } else if (klasa == QLatin1Char('Z')) {
                    k.szw = k.brutto;
                } else if (st == stawki.constEnd()) {
                    // A rate the table does not hold any more: net and VAT to the totals.
                    k.snetto = netto;
                    k.svat = vat;
                    inneStawkiWystapily = true;
                }
            }
            f.kwoty.dodaj(k);
            if (f.kategoria >= 1)
                podsumowanie[f.kategoria - 1].kwoty.dodaj(k);
            if (f.kategoria == 1)
                continue; // next month's VAT: no group row, not in the month's register
            // The total row is the sum of rows 2 and 3. With a period given, the group rows
            // together make the same sum, since category 1 has left the loop body by here.
            if (f.kategoria == 2 || f.kategoria == 3)
                podsumowanie[3].kwoty.dodaj(k);
            auto it = wierszGrupy.constFind(grupa);
            int w = 0;
            if (it == wierszGrupy.constEnd()) {
                WierszPodsumowania r;
                r.etykieta = grupy.value(grupa);
                podsumowanie.push_back(r);
                w = int(podsumowanie.size()) - 1;
                wierszGrupy.insert(grupa, w);
            } else {
                w = *it;
            }
            podsumowanie[w].kwoty.dodaj(k);
        }
        // An invoice without a line in the chosen group is dropped before it takes a number, so lp
        // has no gaps. Without a group filter it stays listed even if no line was taken.
        if (iGrupa != 0 && !bLiniaWzieta)
            continue;
        f.lp = lp++;
        // The totals line covers what was booked in the period, row 4 of the summary what is taxed
        // in it. With gross 100 in category 1, 200 in category 2 and 50 in category 3, razem has
        // 300 and row 4 has 250.
        if (f.kategoria != 3)
            razem.dodaj(f.kwoty);
        faktury.push_back(f);
    }
    q->close();
    tr.commit();
    // The deductible VAT of sums is taken from their own VAT, as a line's is.
    razem.o3 = odliczany(razem.v3, procent);
    // Rounding once per sum can differ from adding rounded lines: at 50 percent two lines with VAT
    // 0.05 give 0.03 each, 0.06 in their invoice, while the sum's VAT of 0.10 gives 0.05.
    for (WierszPodsumowania &w : podsumowanie)
        w.kwoty.o3 = odliczany(w.kwoty.v3, procent);
}
