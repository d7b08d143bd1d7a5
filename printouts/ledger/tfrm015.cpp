// The sums of the postings on accounts: one line an account with its turnovers and its net
// balance, and by choice a subtotal a synthetic account.
#include "wykazdekretow.h"

#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// Columns 92 apart and 88 wide, which leaves a gap of 4 and ends the last at 714.
constexpr qreal kX[] = {350, 442, 534, 626};
constexpr qreal kW = 88;

// Of a debit and a credit figure, the larger side takes the difference.
void vNetto(const sys::Decimal &wn, const sys::Decimal &ma, sys::Decimal &naWn, sys::Decimal &naMa)
{
    // The result is added to the targets, not assigned, so a caller that wants one net passes
    // fresh zeros. 300 and 100 add 200 to naWn; equal figures add nothing.
    if (!wn.isZero() && !ma.isZero()) {
        if (wn > ma)
            naWn += wn - ma;
        else if (ma > wn)
            naMa += ma - wn;
    } else if (!wn.isZero()) {
        // A lone figure stays on its side with its sign: -50 WN with no MA adds -50 to naWn.
        naWn += wn;
    } else if (!ma.isZero()) {
        naMa += ma;
    }
}

// Rows are gathered until the account number changes, and just the last row of such a run is
// printed, carrying the account's figures. After printing they move to the synthetic account and
// the page sums. Rows of one account must therefore follow each other to make one line.
class Tfrm015 : public TfrmWykazDekretowBaza {
public:
    Tfrm015(QWidget *owner, fb::Query *query, QStringList *params)
        : TfrmWykazDekretowBaza(owner, false, QStringLiteral("W15"))
    {
        kolumna(QStringLiteral("Konto"), 4, 150);
        kolumna(QStringLiteral("Nazwa"), 158, 188);
        pole(QStringLiteral("KONTO"), 4, 150);
        pole(QStringLiteral("NAZWA"), 158, 188);
        const char *napisy[] = {"Obroty WN", "Obroty MA", "Saldo WN", "Saldo MA"};
        const char *sumy[] = {"OBROTY_WN", "OBROTY_MA", "SALDO_WN", "SALDO_MA"};
        // The order here (two turnovers, then two balances) is the order of the value arrays used
        // in printing. Heading, figure and page sum share kX[i].
        for (int i = 0; i < 4; ++i) {
            kolumna(QString::fromLatin1(napisy[i]), kX[i], kW, Qt::AlignRight);
            m_linia[i] = napis(bndData, QString(), kX[i], 1, kW, bndData->height - 2, 8, false, Qt::AlignRight);
            vDodajSume(QString::fromLatin1(sumy[i]), kX[i], kW, kMaska);
        }

        auto *synt = rep()->addBand(report::BandType::GroupHeader, 0);
        synt->setObjectName(QStringLiteral("bndGroupHead"));
        synt->groupKey = [this] { return QVariant(tekst(queRep, "SYNTETYKA")); };
        bndFootGroup = rep()->addBand(report::BandType::GroupFooter, 14);
        bndFootGroup->setObjectName(QStringLiteral("bndFootGroup"));
        bndFootGroup->frameBottom = true;
        synt->groupFooter = bndFootGroup;
        lblSynt = napis(bndFootGroup, QString(), 0, 1, kX[0] - 4, 12, 8, true, Qt::AlignRight);
        for (int i = 0; i < 4; ++i)
            m_synt[i] = napis(bndFootGroup, QString(), kX[i], 1, kW, 12, 8, true, Qt::AlignRight);
        bndFootGroup->beforePrint = [this](report::Band &, bool &print) {
            // The synthetic groups still form when the list is sorted by another column; their
            // footers are held back here. The sums stay uncleared then, until page 1 of the next
            // run.
            if (!m_bSumySynt || m_sKolumna != QLatin1String("KONTO")) {
                print = false;
                return;
            }
            // One line would equal its own subtotal. The count is of printed lines, so it is of
            // accounts and not of postings.
            print = m_iLinii >= 2;
            lblSynt->caption = QStringLiteral("W RAMACH SYNTETYCZNEGO ") + m_sSyntetyka + QLatin1Char(' ');
            m_synt[0]->caption = sys::formatNumber(kMaska, m_sWn);
            m_synt[1]->caption = sys::formatNumber(kMaska, m_sMa);
            // Has to precede the clearing below, as it reads the four sums.
            vSaldoSyntetyczne(m_sSyntetyka, m_sWn, m_sMa, m_sSaldoWn, m_sSaldoMa, m_synt[2], m_synt[3]);
            m_iLinii = 0;
            m_sWn = m_sMa = m_sSaldoWn = m_sSaldoMa = sys::Decimal();
        };

        vOtworzListe(query, params);
        if (params)
            vPodstawParametry(params);
        // The year is left out when dmRep is missing.
        rep()->title = QStringLiteral("Zestawienie sum dekretów na kontach ROK ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    void vZeruj()
    {
        m_kWn = m_kMa = m_kSaldoWn = m_kSaldoMa = m_sWn = m_sMa = m_sSaldoWn = m_sSaldoMa = sys::Decimal();
        m_iLinii = 0;
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWykazDekretowBaza::bndColumnBeforePrint(band, print);
        // Drops what an earlier run left behind; later pages continue the open account.
        if (band.report()->pageNumber() == 1)
            vZeruj();
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        const sys::Decimal wn = kwota(ds, "KWOTA_WN"), ma = kwota(ds, "KWOTA_MA");
        // Added before the decision to print, because hidden rows carry part of the account's
        // figures.
        m_kWn += wn;
        m_kMa += ma;
        vNetto(wn, ma, m_kSaldoWn, m_kSaldoMa);
        // The line closes its account when the next row, read from the buffer without moving
        // the report's dataset, is another account.
        const int n = ds ? ds->recNo() : 0;
        // recNo counts from 1 and valueAt from 0, so n is the index of the next row: on row 3 of
        // 5, valueAt(3) reads the fourth. On row 5 the test n < recordCount fails and the line
        // counts as the last of its account.
        fb::Field *konto = ds ? ds->findField(QStringLiteral("KONTO")) : nullptr;
        bool bOstatni = true;
        if (konto && n > 0 && n < ds->recordCount())
            bOstatni = ds->valueAt(n, *konto).toString() != konto->asString();
        print = bOstatni;
        m_sSyntetyka = tekst(ds, "SYNTETYKA");
        // The m_k sums stay as they are and the next row adds to them.
        if (!print)
            return;
        sys::Decimal saldoWn, saldoMa;
        // Nets the row nets once more: rows of 100 WN and 40 MA leave 100 and 40, shown as 60 on
        // WN.
        vNetto(m_kSaldoWn, m_kSaldoMa, saldoWn, saldoMa);
        const sys::Decimal wartosci[] = {m_kWn, m_kMa, saldoWn, saldoMa};
        for (int i = 0; i < 4; ++i)
            m_linia[i]->caption = sys::formatNumber(kMaska, wartosci[i]);
    }

    void bndDataAfterPrint(report::Band &, bool printed) override
    {
        // Hidden rows must leave here, or the account would be cleared before its line is printed.
        if (!printed)
            return;
        ++m_iLinii;
        m_sWn += m_kWn;
        m_sMa += m_kMa;
        sys::Decimal saldoWn, saldoMa;
        // Starts from the account's turnovers, so 100 WN and 40 MA put 60 into m_sSaldoWn.
        vNetto(m_kWn, m_kMa, saldoWn, saldoMa);
        m_sSaldoWn += saldoWn;
        m_sSaldoMa += saldoMa;
        const sys::Decimal doSum[] = {m_kWn, m_kMa, saldoWn, saldoMa};
        for (int i = 0; i < 4; ++i) {
            m_sumy[std::size_t(i)].dStrona += doSum[i];
            m_sumy[std::size_t(i)].dRazem += doSum[i];
        }
        // Comes last, after the synthetic and page sums have taken the figures, and opens the next
        // account at zero.
        m_kWn = m_kMa = m_kSaldoWn = m_kSaldoMa = sys::Decimal();
    }

    int m_iLinii = 0;
    QString m_sSyntetyka;
    // The m_k sums belong to the open account, the m_s sums to the open synthetic account.
    sys::Decimal m_kWn, m_kMa, m_kSaldoWn, m_kSaldoMa, m_sWn, m_sMa, m_sSaldoWn, m_sSaldoMa;
    report::Label *m_linia[4] = {};
    report::Band *bndFootGroup = nullptr;
    report::Label *lblSynt = nullptr;
    report::Label *m_synt[4] = {};
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm015"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm015(a.owner, a.query, a.params);
});

} // namespace
