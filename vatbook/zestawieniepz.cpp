/*
 * Reads goods receipts in warehouse order and builds the printed rows and the per-warehouse groups
 * in one pass. A parameter row first chooses the source table; both reads share one transaction.
 * Each receipt goes into the last group, the grand total and, when it has no invoice, the sums of
 * receipts not invoiced.
 */
#include "zestawieniepz.h"

#include <fb/sql.h>
#include <fb/transaction.h>

void CZestawieniePZ::vWczytaj(fb::Database *db)
{
    wiersze.clear();
    magazyny.clear();
    razem = razemNiefakturowane = sys::Decimal(0, 2);
    fb::Transaction tr(db);
    auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0) FROM RE_PARAMETRY"));
    // Only the value 1 selects XQ_DOKUMENTY; an empty parameter table, null or any other number
    // falls back to RE_PZ.
    const QString sTabela = !p->eof() && p->field(0).asInteger() == 1 ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
    p->close();
    QVariantList parametry{iOd, iDo};
    QString sql = QStringLiteral("SELECT m.NR_MAGAZYNU, a.DATA_DOKUMENTU, a.NR_DOKUMENTU, a.WARTOSC, a.ID_FAKTURY, f.ID, f.NR_FAKTURY, "
                                 "d.NUMER_DOK FROM %1 a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                                 "LEFT JOIN DOK_FZ f ON f.ID = a.ID_FAKTURY LEFT JOIN JV_DOKUMENTY d ON d.ID = a.ID_DOKUMENTU_JV "
                                 "WHERE a.ID_KODU_DOK = 1 AND a.ID_OKRESU >= ? AND a.ID_OKRESU <= ?")
                      .arg(sTabela);
    // Zero is a real warehouse ID here; only a negative value means no filter.
    if (iMagazyn >= 0) {
        sql += QStringLiteral(" AND a.ID_MAGAZYNU = ?");
        parametry << iMagazyn;
    }
    // Both layouts sort by warehouse first, because the grouping below only compares a row with
    // the group before it.
    sql += uklad == Uklad::DataPZ ? QStringLiteral(" ORDER BY a.ID_MAGAZYNU, a.DATA_DOKUMENTU, a.NR_DOKUMENTU, a.ID")
                                  : QStringLiteral(" ORDER BY a.ID_MAGAZYNU, a.NR_DOKUMENTU, a.ID");
    auto q = fb::executeQuery(db, &tr, sql, parametry);
    int lp = 0;
    for (; !q->eof(); q->next()) {
        Wiersz w;
        w.lp = ++lp;
        w.magazyn = q->field(0).isNull() ? QString() : q->field(0).asString().trimmed();
        w.data = q->field(1).isNull() ? QDateTime() : q->field(1).asDateTime();
        w.nr = q->field(2).isNull() ? 0 : q->field(2).asInteger();
        w.wartosc = q->field(3).isNull() ? sys::Decimal(0, 2) : q->field(3).asDecimal();
        // Any receipt assigned to no invoice (below 0, as the picker offers them) is not invoiced;
        // one whose invoice is gone shows no number and counts as invoiced.
        w.bezFaktury = q->field(4).isNull() || q->field(4).asInteger() < 0;
        if (w.bezFaktury)
            w.faktura = QStringLiteral("------------------");
        else if (!q->field(5).isNull() && !q->field(6).isNull())
            w.faktura = q->field(6).asString().trimmed();
        w.dokumentJV = q->field(7).isNull() ? QString() : q->field(7).asString().trimmed();
        // Groups break on the warehouse number, not its ID, so neighbouring warehouses with equal
        // or missing numbers share one group.
        if (magazyny.empty() || magazyny.back().nr != w.magazyn)
            magazyny.push_back({w.magazyn, sys::Decimal(0, 2), sys::Decimal(0, 2), -1});
        // This reference holds only until the next push_back on magazyny, so it is taken anew for
        // each row.
        Magazyn &m = magazyny.back();
        // The warehouse and grand sums are kept at the grosz after each receipt; the sums of
        // receipts not invoiced are exact.
        m.suma = (m.suma + w.wartosc).rescaled(2);
        razem = (razem + w.wartosc).rescaled(2);
        if (w.bezFaktury) {
            m.niefakturowane = m.niefakturowane + w.wartosc;
            razemNiefakturowane = razemNiefakturowane + w.wartosc;
        }
        wiersze.push_back(w);
        // Overwritten by each row of the group: receipts from warehouses 1, 1 and 2 leave index 1
        // in the first group and 2 in the second.
        m.ostatni = int(wiersze.size()) - 1;
    }
    q->close();
    tr.commit();
}
