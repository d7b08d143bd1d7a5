/*
 * Computes the input boxes of a CIT-2 return in two passes. The parameter rows first become slots,
 * then every ledger account row is offered to every slot, and the slots' sums are gathered into
 * boxes by position. Box 41 is taken separately from the previous month's return. A bad parameter
 * row ends the work before the ledger is read, with the reason in sBlad and bOk still false.
 */
#include "cit2.h"

#include "vat7.h"

#include <fb/sql.h>

#include <QHash>
#include <QList>

namespace vat {

namespace {

// Twenty rows pass; the test runs before a row is added, so the twenty-first ends the computation.
constexpr int kParametryCIT2 = 20;

struct Slot {
    int iPozycja = 0;
    QString sSymbol, sKolumna;
    bool bPlus = true;
    sys::Decimal suma = sys::Decimal(0, 2);
};

} // namespace

const std::vector<int> &poleObliczaneCIT2()
{
    // Each of these boxes gets an entry in the result, 0.00 when no parameter feeds it. Boxes 37,
    // 39 and 41, which sumyCIT2 also reads, are not in the list.
    static const std::vector<int> p{19, 20, 21, 24, 27, 28, 29, 31, 32, 33, 40, 44, 46, 49, 50};
    return p;
}

sys::Decimal zaliczkiPoprzednie(fb::Database *db, fb::Transaction *tr, int iOkresDo)
{
    if (iOkresDo <= 1)
        return sys::Decimal(0, 2);
    auto s = fb::executeQuery(db, tr,
                              QStringLiteral("select first 1 P43 from RE_CIT2 where ID_OKRESU_DO = ? "
                                             "order by coalesce(KOREKTA, 0) desc, ID desc"),
                              {iOkresDo - 1});
    const sys::Decimal w = s->eof() || s->field(0).isNull() ? sys::Decimal(0, 2) : s->field(0).asDecimal().rescaled(2);
    s->close();
    return w;
}

WynikCIT2 obliczCIT2(fb::Database *db, fb::Transaction *tr, int iOkresDo)
{
    WynikCIT2 w;
    if (iOkresDo < 1) {
        w.sBlad = QStringLiteral("Brak okresu  deklaracji");
        return w;
    }
    QList<Slot> sloty;
    {
        auto s = fb::executeQuery(db, tr,
                                  QStringLiteral("select p.POZYCJA, p.STRONA, p.ZNAK, k.NAZWA_WYSWIETLANA from RE_CIT2_PAR p "
                                                 "join JV_PLANKONT k on k.ID = p.ID_KONTA order by p.POZYCJA, p.ID"));
        for (; !s->eof(); s->next()) {
            // The computation's table holds this many parameters; more are refused whole.
            if (sloty.size() == kParametryCIT2) {
                w.sBlad = QStringLiteral("za mala tablica na parametry");
                return w;
            }
            Slot sl;
            sl.iPozycja = s->field(0).asInteger();
            // The code is normalised before the lookup, which is case-sensitive: " mw " becomes
            // "MW" and then the column MIES_WN.
            const QString kod = s->field(1).asString().trimmed().left(2).toUpper();
            sl.sKolumna = sKolumnaObrotu(kod);
            const QString znak = s->field(2).asString().trimmed();
            sl.sSymbol = s->field(3).asString().trimmed();
            const QString sPoz = QStringLiteral("Parametr pozycji %1: ").arg(sl.iPozycja);
            if (sl.sKolumna.isEmpty()) {
                w.sBlad = QStringLiteral("Bledna nazwa pola !!");
                return w;
            }
            if (znak != QLatin1String("+") && znak != QLatin1String("-")) {
                w.sBlad = sPoz + QStringLiteral("znak „%1” zamiast „+” lub „-”.").arg(znak);
                return w;
            }
            sl.bPlus = znak == QLatin1String("+");
            sloty << sl;
        }
        s->close();
    }
    if (!sloty.isEmpty()) {
        auto s = fb::executeQuery(db, tr, QStringLiteral("select * from JV_PREZENTACJA_AGR(?, 2, '', NULL, NULL, NULL)"), {iOkresDo});
        QHash<QString, int> kolumny;
        for (int i = 0; i < s->fieldCount(); ++i)
            kolumny.insert(s->fieldName(i), i);
        const int iKonto = kolumny.value(QStringLiteral("KONTO"));
        for (; !s->eof(); s->next()) {
            const QString konto = s->field(iKonto).asString().trimmed();
            // The loop does not stop at the first match, so one account can feed several slots, of
            // the same box or of different ones.
            for (Slot &sl : sloty) {
                if (!bKontoNalezy(sl.sSymbol, konto))
                    continue;
                const fb::SqlField f = s->field(kolumny.value(sl.sKolumna));
                const sys::Decimal k = f.isNull() ? sys::Decimal(0, 2) : f.asDecimal();
                sl.suma = sl.bPlus ? sl.suma + k : sl.suma - k;
            }
        }
        s->close();
    }
    for (int n : poleObliczaneCIT2()) {
        sys::Decimal pole(0, 2);
        // Several slots may share a position: 100.00 with plus and 30.00 with minus make a box of
        // 70.00. A slot whose position is not in the list is left out.
        for (const Slot &sl : sloty)
            if (sl.iPozycja == n)
                pole = (pole + sl.suma).rescaled(2);
        w.pola[n] = pole;
    }
    w.pola[41] = zaliczkiPoprzednie(db, tr, iOkresDo);
    w.bOk = true;
    return w;
}

} // namespace vat
