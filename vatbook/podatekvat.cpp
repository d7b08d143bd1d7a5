/*
 * Turns the VAT sums of a period range into the printed lines of the output or the input
 * statement, chosen by bNalezny. Both branches walk a sorted, grouped select and detect the end of
 * a group by comparing the row just added with the next one. The output branch adds a line per
 * rate as it reads; the input branch only sums, and its blok lambda writes three lines whenever a
 * level ends. Running sums are kept in Kwoty, and linie and procent hold the result.
 */
#include "podatekvat.h"
#include "rejestrvat.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QLocale>

namespace {

// The fields are gross, net and VAT, in that order, and are filled by position. The selects return
// VAT, net, gross, so swapped arguments would compile and give wrong columns.
struct Kwoty {
    sys::Decimal b, n, v;
    void dodaj(const Kwoty &k)
    {
        b += k.b;
        n += k.n;
        v += k.v;
    }
};

// A null sum becomes 0.00, and other values are brought to two decimal places so that the lines
// and totals add up on one scale.
sys::Decimal kwota(const fb::Sql &q, int i)
{
    return q.field(i).isNull() ? sys::Decimal(0, 2) : q.field(i).asDecimal().rescaled(2);
}

} // namespace

void CPodatekVat::vWczytaj(fb::Database *db)
{
    // Lets the same object be read again without doubling its lines.
    linie.clear();
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    if (bNalezny) {
        auto q = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT a.OPIS, a.ID, c.SYMBOL, SUM(b.VAT), SUM(b.NETTO), SUM(b.BRUTTO) "
                                                 "FROM RE_FS b JOIN RE_GRUPY_REJESTRU a ON a.ID = b.ID_GRUPA "
                                                 "JOIN RE_STAWKI_VAT c ON c.ID = b.ID_STAWKA_VAT JOIN DOK_FS d ON d.ID = b.ID_FAKTURY "
                                                 "WHERE d.ID_OKRESU_VAT BETWEEN ? AND ? GROUP BY a.OPIS, a.ID, c.SYMBOL ORDER BY a.ID, c.SYMBOL"),
                                  {iOd, iDo});
        Kwoty grupa, razem;
        int iLinii = 0;
        while (!q->eof()) {
            // Kept before q->next(), because afterwards the fields belong to the following row.
            const int id = q->field(1).asInteger();
            Linia l;
            l.etykieta = q->field(0).isNull() ? QString() : q->field(0).asString();
            l.stawka = q->field(2).isNull() ? QString() : q->field(2).asString().trimmed();
            l.vat = kwota(*q, 3);
            l.netto = kwota(*q, 4);
            l.brutto = kwota(*q, 5);
            l.podatek = l.vat;
            grupa.dodaj({l.brutto, l.netto, l.vat});
            razem.dodaj({l.brutto, l.netto, l.vat});
            ++iLinii;
            linie.push_back(l);
            q->next();
            // eof comes first, as there is no row to compare past the end. The last group is
            // closed by it too, so no extra step is needed after the loop.
            if (q->eof() || q->field(1).asInteger() != id) {
                Linia s;
                // A group with two rates gives two lines and a "Razem :" line with their sum. A
                // group with one rate would only repeat itself, so an empty separator line follows
                // instead.
                if (iLinii >= 2) {
                    s.etykieta = QStringLiteral("Razem :");
                    s.brutto = grupa.b;
                    s.netto = grupa.n;
                    s.vat = s.podatek = grupa.v;
                    s.gruby = true;
                } else {
                    s.pusty = true;
                }
                linie.push_back(s);
                grupa = Kwoty();
                iLinii = 0;
            }
        }
        q->close();
        // Without rows there is no total line either, and linie stays empty.
        if (!linie.empty()) {
            Linia r;
            r.etykieta = QStringLiteral("R a z e m");
            r.brutto = razem.b;
            r.netto = razem.n;
            r.vat = r.podatek = razem.v;
            r.gruby = r.szary = true;
            linie.push_back(r);
        }
        tr.commit();
        return;
    }

    {
        auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 PROCENT_ROZLICZANY FROM RE_PARAMETRY"));
        procent = p->eof() || p->field(0).isNull() ? sys::Decimal(0, 2) : p->field(0).asDecimal();
        p->close();
    }
    // The conversion to double serves the text only; the calculation uses the exact procent. With
    // format 'g' trailing zeros vanish: 85.00 is shown as "85 %" and 87.50 as "87,5 %".
    const QString sProcent = QLocale(QLocale::Polish).toString(procent.toDouble(), 'g', 6) + QStringLiteral(" %");
    // One level's block: together, deducted in full, apportioned with its deductible part taken
    // from the level's own apportioned VAT.
    auto blok = [this, &sProcent](const QString &etykieta, const Kwoty &k2, const Kwoty &k3, bool szary) {
        // If the full part has VAT of 100.00, the apportioned part 50.00, and odliczany returns
        // 25.00, the first line shows VAT 150.00 and tax 125.00, the second 100.00 and 100.00, the
        // third 50.00 and 25.00.
        const sys::Decimal odl = CRejestrVat::odliczany(k3.v, procent);
        Linia a;
        a.etykieta = etykieta;
        a.brutto = k2.b + k3.b;
        a.netto = k2.n + k3.n;
        a.vat = k2.v + k3.v;
        a.podatek = k2.v + odl;
        a.gruby = true;
        a.szary = szary;
        Linia b;
        b.etykieta = QStringLiteral("w tym odliczenie całkowite");
        b.brutto = k2.b;
        b.netto = k2.n;
        b.vat = b.podatek = k2.v;
        Linia c;
        c.etykieta = QStringLiteral("odliczenie częściowe:");
        c.stawka = sProcent;
        c.brutto = k3.b;
        c.netto = k3.n;
        c.vat = k3.v;
        c.podatek = odl;
        linie.push_back(a);
        linie.push_back(b);
        linie.push_back(c);
    };
    // The order by section, text, ID and deduction code keeps the rows of a group together, which
    // the break tests below depend on. A null SRODEK_TRWALY counts as section 0.
    auto q = fb::executeQuery(db, &tr,
                              QStringLiteral("SELECT COALESCE(a.SRODEK_TRWALY, 0), a.OPIS, a.ID, b.ODLICZANIE, SUM(b.VAT), SUM(b.NETTO), "
                                             "SUM(b.BRUTTO) FROM RE_FZ b JOIN RE_GRUPY_REJESTRU a ON a.ID = b.ID_GRUPA "
                                             "JOIN DOK_FZ d ON d.ID = b.ID_FAKTURY WHERE d.ID_OKRESU_VAT BETWEEN ? AND ? "
                                             "AND b.ODLICZANIE > '1' AND b.ODLICZANIE < '4' "
                                             "GROUP BY 1, a.OPIS, a.ID, b.ODLICZANIE ORDER BY 1, a.OPIS, a.ID, b.ODLICZANIE"),
                              {iOd, iDo});
    // The digit is the deduction kind, 2 in full and 3 apportioned; the letter is the level:
    // group, section, report. Each row is added to all three levels at once.
    Kwoty g2, g3, s2, s3, r2, r3;
    bool bCos = false;
    while (!q->eof()) {
        bCos = true;
        const int st = q->field(0).asInteger();
        const int id = q->field(2).asInteger();
        const QString opis = q->field(1).isNull() ? QString() : q->field(1).asString();
        const Kwoty k{kwota(*q, 6), kwota(*q, 5), kwota(*q, 4)};
        const bool bCzesciowe = q->field(3).asString() == QLatin1String("3");
        (bCzesciowe ? g3 : g2).dodaj(k);
        (bCzesciowe ? s3 : s2).dodaj(k);
        (bCzesciowe ? r3 : r2).dodaj(k);
        q->next();
        const bool bKoniec = q->eof();
        // A new section also ends the group, even if the group's ID were the same. The group's
        // block is written first and the section's after it, then the sums of each are reset.
        const bool bInnaSekcja = bKoniec || q->field(0).asInteger() != st;
        if (bInnaSekcja || q->field(2).asInteger() != id) {
            blok(opis, g2, g3, false);
            g2 = g3 = Kwoty();
        }
        if (bInnaSekcja) {
            blok(st == 1 ? QStringLiteral("Razem Nabycie towarów i usług zaliczanych do Środków Trwałych")
                         : QStringLiteral("Razem Nabycie towarów i usług pozostałych"),
                 s2, s3, false);
            s2 = s3 = Kwoty();
        }
    }
    q->close();
    // The total is written only if some row was read.
    if (bCos)
        blok(QStringLiteral("R a z e m"), r2, r3, true);
    tr.commit();
}
