// The balances of the chosen accounts day by day in a month: the opening balance in the head,
// one line a day with postings, and the month's turnovers and balance so far on every page.
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

// Builds a five-column table over the query handed to the constructor, which creates the labels,
// attaches the data and then reads the first row for the opening-balance caption. During printing
// the band handlers share four running figures: the column band clears them on page one, each
// printed data row updates them, and the foot band writes them into its labels. Rows with neither
// WN nor MA are not printed and change none of the figures.
const QString kMaska = QStringLiteral("### ### ### ##0.00");

class Tfrm021 : public TfrmWydruk {
public:
    Tfrm021(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        _sysSaldoPocz = naglowek(QStringLiteral("_sysSaldoPocz"), 0, 0, 360, 12, true);
        bndColumn->height = 20;
        bndData->height = 15;
        const struct { const char *napis, *pole; Qt::Alignment a; } kolumny[] = {
            {"Dzień miesiąca", "DZIEN", Qt::AlignHCenter}, {"Obroty WN", "WN", Qt::AlignRight},
            {"Obroty MA", "MA", Qt::AlignRight},           {"Saldo WN", "SALDO_WN", Qt::AlignRight},
            {"Saldo MA", "SALDO_MA", Qt::AlignRight}};
        qreal x = 2;
        for (const auto &k : kolumny) {
            report::Label *l = napis(bndColumn, QString::fromUtf8(k.napis), x, 2, 118, 15, 9, true, k.a);
            // x runs through 2, 122, 242, 362 and 482, so only the two balance headings are
            // coloured.
            if (x >= 362)
                l->color = report::fromBgr(14869218);
            pole(QString::fromLatin1(k.pole), x, 118, {}, k.a);
            x += 120;
        }
        bndFoot->height = 15;
        bndFoot->frameBottom = true;
        napis(bndFoot, QStringLiteral("RAZEM"), 2, 1, 118, 13, 8, true);
        // Starting at 122 with a step of 120 puts the four totals under every column but the
        // first, which holds the RAZEM label.
        for (int i = 0; i < 4; ++i)
            m_stopka[i] = napis(bndFoot, QString(), 122 + 120 * i, 1, 118, 13, 8, true, Qt::AlignRight);
        lblKoniec->font = report::printFont(8, true);

        vPrzygotujDane(query);
        // The first row holds only the opening balance.
        QString saldo = QStringLiteral("SALDO POCZĄTKOWE");
        // An exception while reading does not stop the report; the caption keeps the text it had
        // by then, at the least the bare words without an amount.
        try {
            if (queRep->active() && !queRep->isEmpty()) {
                queRep->first();
                fb::Field &wn = queRep->fieldByName(QStringLiteral("SALDO_WN"));
                fb::Field &ma = queRep->fieldByName(QStringLiteral("SALDO_MA"));
                if (!wn.isNull())
                    saldo = QStringLiteral("SALDO POCZĄTKOWE WN ") + sys::formatNumber(kMaska, wn.asDecimal());
                if (!ma.isNull())
                    saldo = QStringLiteral("SALDO POCZĄTKOWE MA ") + sys::formatNumber(kMaska, ma.asDecimal());
            }
        } catch (const std::exception &) {
        }
        _sysSaldoPocz->caption = saldo;
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("Salda wybranych kont na dzień miesiąca ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    static sys::Decimal kwota(fb::DataSet *ds, const char *pole)
    {
        // A missing data set, a missing field and a null all give a default Decimal, so callers
        // can add or assign the result unchecked.
        fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
        return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Clearing on page one only lets the totals run on over later pages, yet start afresh if
        // the report is run again.
        if (band.report()->pageNumber() == 1)
            m_wn = m_ma = m_saldoWn = m_saldoMa = sys::Decimal();
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        fb::Field *wn = ds ? ds->findField(QStringLiteral("WN")) : nullptr;
        fb::Field *ma = ds ? ds->findField(QStringLiteral("MA")) : nullptr;
        // The test is for null, not zero: a day with 0.00 still prints, while the opening row is
        // dropped here.
        print = (wn && !wn->isNull()) || (ma && !ma->isNull());
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        // Turnovers add up but balances are replaced: days with WN 100 and 50 and SALDO_WN 300 and
        // 350 leave m_wn at 150 and m_saldoWn at 350.
        m_wn += kwota(ds, "WN");
        m_ma += kwota(ds, "MA");
        // The footer shows the balance after the last day printed so far.
        m_saldoWn = kwota(ds, "SALDO_WN");
        m_saldoMa = kwota(ds, "SALDO_MA");
    }

    void bndFootBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndFootBeforePrint(band, print);
        // This order has to match m_stopka, whose labels stand under WN, MA, SALDO_WN and
        // SALDO_MA.
        const sys::Decimal w[] = {m_wn, m_ma, m_saldoWn, m_saldoMa};
        for (int i = 0; i < 4; ++i)
            m_stopka[i]->caption = sys::formatNumber(kMaska, w[i]);
    }

    sys::Decimal m_wn, m_ma, m_saldoWn, m_saldoMa;
    report::Label *_sysSaldoPocz = nullptr;
    report::Label *m_stopka[4] = {};
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm021"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm021(a.owner, a.query);
});

} // namespace
