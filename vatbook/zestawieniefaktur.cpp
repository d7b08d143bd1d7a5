/*
 * Builds one query for purchase or sales invoices from the public filter fields, then walks its
 * rows once, turning each into a Wiersz and adding to the totals on the way. Purchases select
 * extra columns that decide two marks, goods in transit and non-deductible VAT, each with its own
 * total. Set the filters before calling vWczytaj, which replaces the earlier results; sFiltr
 * describes the same fields in words.
 */
#include "zestawieniefaktur.h"

#include <fb/sql.h>
#include <fb/transaction.h>

void CZestawienieFaktur::Kwoty::dodaj(const Kwoty &k)
{
    vat += k.vat;
    netto += k.netto;
    brutto += k.brutto;
}

QString CZestawienieFaktur::sFiltr() const
{
    QString s;
    if (iKontrahent > 0)
        s += QStringLiteral(" -Wybrany Kontrahent- ");
    if (korekty == Korekty::Korygujace)
        s += QStringLiteral(" -Faktury korygujące- ");
    else if (korekty == Korekty::BezKorekt)
        s += QStringLiteral(" -Faktury bez Korekt- ");
    if (bInnyOkresVat)
        s += QStringLiteral(" -Inny okres VAT- ");
    // The incomplete filter is named for purchases only, just as vWczytaj ignores it for sales.
    if (bZakup && bNiekompletne)
        s += QStringLiteral(" -Faktury niekompletne- ");
    return s;
}

void CZestawienieFaktur::vWczytaj(fb::Database *db)
{
    wiersze.clear();
    razem = nieodliczany = wDrodze = Kwoty();
    QString warunek = QStringLiteral("a.ID > 0 AND a.ID_OKRESU >= ? AND a.ID_OKRESU <= ?");
    // Values must be appended in the order their placeholders appear in the condition: first
    // period, last period, then the counterparty.
    QVariantList p{iOd, iDo};
    if (iKontrahent > 0) {
        warunek += QStringLiteral(" AND a.ID_KONTRAHENTA = ?");
        p << iKontrahent;
    }
    // A null KOREKTA counts as not a correction, so such invoices pass BezKorekt and fail
    // Korygujace.
    if (korekty == Korekty::Korygujace)
        warunek += QStringLiteral(" AND a.KOREKTA = 1");
    else if (korekty == Korekty::BezKorekt)
        warunek += QStringLiteral(" AND COALESCE(a.KOREKTA, 0) = 0");
    // In SQL a comparison with null is not true, so invoices with either period missing drop out
    // under this filter.
    if (bInnyOkresVat)
        warunek += QStringLiteral(" AND a.ID_OKRESU <> a.ID_OKRESU_VAT");
    // The ID as second key keeps the order, and so the running numbers, repeatable when dates or
    // document numbers are equal.
    const QString porzadek = uklad == Uklad::DataWystawienia ? QStringLiteral("a.DATA_WYSTAWIENIA, a.ID") : QStringLiteral("d.NUMER_DOK, a.ID");
    // Purchases: the lines of deduction kind 1 summed per invoice in the same read.
    const QString nieodl = bZakup ? QStringLiteral(", (SELECT COUNT(*) FROM RE_FZ l WHERE l.ID_FAKTURY = a.ID AND l.ODLICZANIE = '1'), "
                                                   "(SELECT SUM(l.VAT) FROM RE_FZ l WHERE l.ID_FAKTURY = a.ID AND l.ODLICZANIE = '1'), "
                                                   "(SELECT SUM(l.NETTO) FROM RE_FZ l WHERE l.ID_FAKTURY = a.ID AND l.ODLICZANIE = '1'), "
                                                   "(SELECT SUM(l.BRUTTO) FROM RE_FZ l WHERE l.ID_FAKTURY = a.ID AND l.ODLICZANIE = '1'), "
                                                   "a.KOMPLET_PZ, a.ID_OKRESU_KOMPL")
                                  : QString();
    fb::Transaction tr(db);
    // Read-only, seeing what others have committed, and failing at once on a lock conflict instead
    // of waiting.
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // Columns 0 to 12 are common to both kinds; purchases add 13 to 18. The loop reads by
    // position, so a column inserted here shifts every index after it.
    auto q = fb::executeQuery(
        db, &tr,
        QStringLiteral("SELECT COALESCE(a.KOREKTA, 0), a.NR_FAKTURY, a.NR_WLASNY, d.NUMER_DOK, COALESCE(NULLIF(TRIM(k.PELNA), ''), k.NAZWA_JV), "
                       "k.KOD_JV, a.DATA_WYSTAWIENIA, a.%2, a.TERMIN_ZAPLATY, a.VAT_REJ, a.NETTO_REJ, a.BRUTTO_REJ, a.ID_OKRESU%3 "
                       "FROM %1 a JOIN KL_KONTAKT k ON k.ID = a.ID_KONTRAHENTA LEFT JOIN JV_DOKUMENTY d ON d.ID = a.ID_DOKUMENTU_JV "
                       "WHERE %4 ORDER BY %5")
            .arg(bZakup ? QStringLiteral("DOK_FZ") : QStringLiteral("DOK_FS"),
                 bZakup ? QStringLiteral("DATA_WPLYNIECIA") : QStringLiteral("DATA_SPRZEDAZY"), nieodl, warunek, porzadek),
        p);
    auto dec = [&q](int i) { return q->field(i).isNull() ? sys::Decimal(0, 2) : q->field(i).asDecimal(); };
    auto tekst = [&q](int i) { return q->field(i).isNull() ? QString() : q->field(i).asString().trimmed(); };
    auto data = [&q](int i) { return q->field(i).isNull() ? QDateTime() : q->field(i).asDateTime(); };
    int lp = 1;
    for (; !q->eof(); q->next()) {
        Wiersz w;
        w.lp = lp++;
        w.korekta = q->field(0).asInteger() == 1;
        w.nrFaktury = tekst(1);
        w.nrWlasny = tekst(2);
        w.nrDokumentuJV = tekst(3);
        w.kontrahent = tekst(4);
        w.kodJV = tekst(5);
        w.dataWystawienia = data(6);
        w.data2 = data(7);
        w.termin = data(8);
        // The order is VAT, net, gross, as Kwoty declares its fields and as the query selects
        // them.
        w.kwoty = {dec(9), dec(10), dec(11)};
        if (bZakup) {
            const int okres = q->field(12).isNull() ? 0 : q->field(12).asInteger();
            const int komplet = q->field(17).isNull() ? 0 : q->field(17).asInteger();
            const int okresKompl = q->field(18).isNull() ? 0 : q->field(18).asInteger();
            // An invoice booked in period 5 and completed in 6 is in transit unless KOMPLET_PZ is
            // 3. A null completion period reads as 0, so it differs from any booked period above
            // 0.
            w.materialyWDrodze = komplet != 3 && okres != okresKompl;
            if (w.materialyWDrodze)
                wDrodze.dodaj(w.kwoty);
            // The count of lines decides, not their sum, so lines that add up to zero still set
            // the mark.
            w.vatNieodliczany = q->field(13).asInteger() > 0;
            if (w.vatNieodliczany)
                nieodliczany.dodaj({dec(14), dec(15), dec(16)});
        }
        razem.dodaj(w.kwoty);
        // Hidden rows keep their running numbers and count in the totals.
        if (bZakup && bNiekompletne && !w.materialyWDrodze)
            continue;
        wiersze.push_back(w);
    }
    q->close();
    tr.commit();
}
