/*
 * Computes the boxes of a VAT-7 return by loading the parameter rows into slots, adding amounts to
 * those slots and then folding the slots into boxes. obliczVAT7 checks and stores every row first,
 * because both later passes rely on a valid sign and kind. vRejestr then adds the grouped sales
 * and purchase lines to the slots without an account, and the ledger pass adds turnovers to those
 * with one. Both passes write to the same slot list, and a refused row returns early with bOk
 * still false.
 */
#include "vat7.h"

#include <fb/sql.h>

#include <QHash>

#include <algorithm>
#include <QList>

namespace vat {

namespace {

// One parameter row with its running total. With iKonto 0 it is matched by group and rate against
// register lines; otherwise by sSymbol against ledger accounts, taking the column sKolumna.
struct Slot {
    int iPozycja = 0, iGrupa = 0, iStawka = 0, iKonto = 0;
    QChar cTyp, cZnak;
    QString sSymbol, sKolumna;
    sys::Decimal suma = sys::Decimal(0, 4);
    // Whatever is not a plus is subtracted, so the sign has to be checked before a slot is stored.
    void dodaj(const sys::Decimal &k) { suma = cZnak == QLatin1Char('+') ? suma + k : suma - k; }
};

sys::Decimal dec(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal(0, 4) : f.asDecimal();
}

// Register lines summed per group and rate (purchase lines also per deduction code).
void vRejestr(fb::Database *db, fb::Transaction *tr, const QString &sql, int iOkres, QList<Slot> &sloty)
{
    auto s = fb::executeQuery(db, tr, sql, {iOkres});
    for (; !s->eof(); s->next()) {
        const int g = s->field(0).asInteger(), st = s->field(1).asInteger();
        const sys::Decimal netto = dec(s->field(2)), vat = dec(s->field(3)), brutto = dec(s->field(4));
        // One line is offered to all the slots, so it can feed several boxes.
        for (Slot &sl : sloty) {
            // Rate 0 in a slot takes the whole group: group 3 with rate 0 takes lines (3, 1) and
            // (3, 2), while rate 1 takes just the first.
            if (sl.iKonto != 0 || sl.iGrupa != g || (sl.iStawka != 0 && sl.iStawka != st))
                continue;
            sl.dodaj(sl.cTyp == QLatin1Char('N') ? netto : sl.cTyp == QLatin1Char('V') ? vat : brutto);
        }
    }
    s->close();
}

constexpr int kParametryVAT7 = 80;

} // namespace

int iOstatniePoleVAT7(int iRok)
{
    // A year of 0 or less falls to the later layout: 2009 gives 50, while 2010 and 0 give 54.
    return iRok > 0 && iRok < 2010 ? 50 : 54;
}

bool bKontoNalezy(const QString &sSymbol, const QString &sKonto)
{
    // An empty symbol is a prefix of every account and would take them all.
    if (sSymbol.isEmpty() || !sKonto.startsWith(sSymbol))
        return false;
    // Past the prefix test the account is longer than the symbol unless the sizes are equal, so
    // at() stays in range. "201-" takes "201-01" through its own hyphen.
    return sKonto.size() == sSymbol.size() || sSymbol.endsWith(QLatin1Char('-')) || sKonto.at(sSymbol.size()) == QLatin1Char('-');
}

WynikVAT7 obliczVAT7(fb::Database *db, fb::Transaction *tr, int iOkres, int iRok)
{
    WynikVAT7 w;
    QList<Slot> sloty;
    {
        // The inner join drops parameter rows whose ID_KONTA is not in JV_PLANKONT, so register
        // rows, which carry 0 there, need a row with ID 0 in it.
        auto s = fb::executeQuery(db, tr,
                                  QStringLiteral("select p.POZYCJA, p.ID_GRUPA, p.ID_STAWKA_VAT, p.TYP_SUMOWANIA, p.ZNAK, p.ID_KONTA, "
                                                 "p.STRONA, k.NAZWA_WYSWIETLANA from RE_VAT7_PAR p join JV_PLANKONT k on k.ID = p.ID_KONTA "
                                                 "order by p.POZYCJA, p.ID"));
        for (; !s->eof(); s->next()) {
            // The computation's table holds this many parameters; more are refused whole.
            if (sloty.size() == kParametryVAT7) {
                w.sBlad = QStringLiteral("za mala tablica na parametry");
                return w;
            }
            Slot sl;
            sl.iPozycja = s->field(0).asInteger();
            sl.iGrupa = s->field(1).asInteger();
            sl.iStawka = s->field(2).asInteger();
            // The first letter alone decides the kind: "Netto" becomes N. An empty text gives a
            // null character, which the checks below refuse.
            const QString typ = s->field(3).asString().trimmed().toUpper(), znak = s->field(4).asString().trimmed();
            sl.cTyp = typ.isEmpty() ? QChar() : typ.at(0);
            sl.cZnak = znak.isEmpty() ? QChar() : znak.at(0);
            sl.iKonto = s->field(5).asInteger();
            const QString strona = s->field(6).asString().trimmed().left(2).toUpper();
            sl.sSymbol = s->field(7).asString().trimmed();
            const QString sPoz = QStringLiteral("Parametr pozycji %1: ").arg(sl.iPozycja);
            if (sl.cZnak != QLatin1Char('+') && sl.cZnak != QLatin1Char('-')) {
                w.sBlad = sPoz + QStringLiteral("znak „%1” zamiast „+” lub „-”.").arg(s->field(4).asString());
                return w;
            }
            if (sl.iKonto != 0) {
                sl.sKolumna = sKolumnaObrotu(strona);
                if (sl.sKolumna.isEmpty()) {
                    w.sBlad = QStringLiteral("Bledna nazwa pola !!");
                    return w;
                }
                // bKontoNalezy matches nothing for an empty symbol, so the row would silently add
                // zero.
                if (sl.sSymbol.isEmpty()) {
                    w.sBlad = sPoz + QStringLiteral("konto bez symbolu.");
                    return w;
                }
            } else if (sl.cTyp != QLatin1Char('N') && sl.cTyp != QLatin1Char('V') && sl.cTyp != QLatin1Char('B')) {
                w.sBlad = sPoz + QStringLiteral("nieznany rodzaj kwoty „%1” (NETTO, VAT lub BRUTTO).").arg(s->field(3).asString());
                return w;
            }
            sloty << sl;
        }
        s->close();
    }

    vRejestr(db, tr,
             QStringLiteral("select r.ID_GRUPA, r.ID_STAWKA_VAT, sum(r.NETTO), sum(r.VAT), sum(r.BRUTTO) from RE_FS r "
                            "join DOK_FS d on d.ID = r.ID_FAKTURY where d.ID_OKRESU_VAT = ? group by r.ID_GRUPA, r.ID_STAWKA_VAT"),
             iOkres, sloty);
    vRejestr(db, tr,
             QStringLiteral("select r.ID_GRUPA, r.ID_STAWKA_VAT, sum(r.NETTO), sum(r.VAT), sum(r.BRUTTO) from RE_FZ r "
                            "join DOK_FZ d on d.ID = r.ID_FAKTURY where d.ID_OKRESU_VAT = ? and r.ODLICZANIE in ('2', '3') "
                            "group by r.ID_GRUPA, r.ID_STAWKA_VAT"),
             iOkres, sloty);

    if (std::any_of(sloty.begin(), sloty.end(), [](const Slot &s) { return s.iKonto != 0; })) {
        auto s = fb::executeQuery(db, tr, QStringLiteral("select * from JV_PREZENTACJA_AGR(?, 2, '', NULL, NULL, NULL)"), {iOkres});
        // The query selects *, so columns are found by name and their order does not matter.
        QHash<QString, int> kolumny;
        for (int i = 0; i < s->fieldCount(); ++i)
            kolumny.insert(s->fieldName(i), i);
        const int iKonto = kolumny.value(QStringLiteral("KONTO"));
        for (; !s->eof(); s->next()) {
            const QString konto = s->field(iKonto).asString().trimmed();
            for (Slot &sl : sloty)
                if (sl.iKonto != 0 && bKontoNalezy(sl.sSymbol, konto))
                    sl.dodaj(dec(s->field(kolumny.value(sl.sKolumna))));
        }
        s->close();
    }

    // A box that no parameter names still gets 0; parameters for boxes outside the range have no
    // effect.
    for (int n = 20; n <= iOstatniePoleVAT7(iRok); ++n) {
        sys::Decimal pole(0, 0);
        // Rounding at each step can differ from rounding the sum: 10.40 and 10.40 give 10, then
        // 20.40, so 20, whereas 20.80 at once would give 21.
        for (const Slot &sl : sloty)
            if (sl.iPozycja == n)
                pole = (pole + sl.suma).rescaled(0);
        w.pola[n] = pole;
    }
    w.bOk = true;
    return w;
}

} // namespace vat
