// The net balances of the analytic accounts in a period, summed a synthetic account with the
// two-sided rule, and the totals of all synthetic accounts at the end.
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");

// A missing dataset, a missing field and a NULL value all count as zero, so callers can add the
// result without checks.
sys::Decimal kwota(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}

// A printed row adds its balances to the open synthetic account and to the page sums. The
// account's footer shows them, then moves them to the totals over the synthetic accounts, which
// the closing band prints. The row's account number is kept aside, as the footer prints when the
// dataset may already stand on the next account.
class Tfrm014 : public TfrmWydruk {
public:
    Tfrm014(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        bndColumn->height = 20;
        bndData->height = 18;
        kolumna(QStringLiteral("Konto"), 2, 197);
        kolumna(QStringLiteral("Nazwa"), 200, 239);
        kolumna(QStringLiteral("Saldo WN"), 440, 79, Qt::AlignRight);
        kolumna(QStringLiteral("Saldo MA"), 520, 79, Qt::AlignRight);
        pole(QStringLiteral("KONTO"), 2, 197);
        pole(QStringLiteral("NAZWA"), 200, 239);
        pole(QStringLiteral("PERSALDO_WN"), 440, 79, {}, Qt::AlignRight);
        pole(QStringLiteral("PERSALDO_MA"), 520, 79, {}, Qt::AlignRight);
        // WN and MA are the names that bndDataAfterPrint compares with when it shares out a row's
        // figures; rename them in both places.
        vDodajSume(QStringLiteral("WN"), 440, 79, kMaska);
        vDodajSume(QStringLiteral("MA"), 520, 79, kMaska);
        vPomijajZerowe({QStringLiteral("PERSALDO_WN"), QStringLiteral("PERSALDO_MA")});

        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroupSynt"));
        // With the dataset closed, or without the field, the key is an empty value and the rows
        // are not divided.
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndFootSynt = rep()->addBand(report::BandType::GroupFooter, 15);
        bndFootSynt->setObjectName(QStringLiteral("bndFootSynt"));
        bndFootSynt->frameBottom = true;
        grupa->groupFooter = bndFootSynt;
        lblSynt = napis(bndFootSynt, QString(), 144, 1, 250, 12, 8, true, Qt::AlignRight);
        lblSyntWn = napis(bndFootSynt, QString(), 440, 1, 79, 12, 8, true, Qt::AlignRight);
        lblSyntMa = napis(bndFootSynt, QString(), 520, 1, 79, 12, 8, true, Qt::AlignRight);
        lblPersaldo = napis(bndFootSynt, QString(), 600, 1, 110, 12, 7, true, Qt::AlignRight);
        bndFootSynt->beforePrint = [this](report::Band &, bool &print) { vStopkaSynt(print); };
        // Ignores whether the footer was printed, so an account with a single row still reaches
        // the totals. The clearing waits until here because beforePrint needs the sums.
        bndFootSynt->afterPrint = [this](report::Band &, bool) {
            m_wszWn += m_sWn;
            m_wszMa += m_sMa;
            m_sWn = m_sMa = sys::Decimal();
            m_iWierszy = 0;
        };

        bndFootChild->height = 30;
        // Makes room for the "Syntetycznie" row, which takes the heights from 2 to 14.
        lblKoniec->top = 16;
        napis(bndFootChild, QStringLiteral("Syntetycznie"), 300, 2, 136, 12, 8, true, Qt::AlignRight);
        lblWszWn = napis(bndFootChild, QString(), 440, 2, 79, 12, 8, true, Qt::AlignRight);
        lblWszMa = napis(bndFootChild, QString(), 520, 2, 79, 12, 8, true, Qt::AlignRight);

        vPrzygotujDane(query);
        // Read after vPrzygotujDane, which prepares queRep. If the query has no OKRES parameter,
        // the title ends without a period.
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        rep()->title = QStringLiteral("KSIĘGA GŁÓWNA - Zestawienie sald kont analitycznych w okresie ")
                       + (dmRep && okres ? dmRep->sOkresNazwa(okres->value().toInt()) : QString());
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        bLiniePionowe();
    }

private:
    void vStopkaSynt(bool &print)
    {
        // Needs at least two printed rows and a side that is not zero. The captions are worked out
        // in either case.
        print = m_iWierszy >= 2 && (!m_sWn.isZero() || !m_sMa.isZero());
        lblSynt->caption = QStringLiteral("PODSUMOWANIE KONTA ") + m_sSyntetyka;
        if (dmRep)
            dmRep->vPodstawSaldo(dmRep->bSprawdzSaldoDwustronne(m_sSyntetyka), lblSyntWn, m_sWn, lblSyntMa, m_sMa);
        // Sums of 900 WN and 250 MA give "PERSALDO WN : " with 650. Equal sums clear the label, or
        // it would keep the text of the account before.
        if (m_sWn > m_sMa)
            lblPersaldo->caption = QStringLiteral("PERSALDO WN : ") + sys::formatNumber(kMaska, m_sWn - m_sMa);
        else if (m_sMa > m_sWn)
            lblPersaldo->caption = QStringLiteral("PERSALDO MA : ") + sys::formatNumber(kMaska, m_sMa - m_sWn);
        else
            lblPersaldo->caption.clear();
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Page 1 opens a new run, so the account's sums and the totals both return to zero; on
        // later pages they go on.
        if (band.report()->pageNumber() == 1) {
            m_sWn = m_sMa = m_wszWn = m_wszMa = sys::Decimal();
            m_iWierszy = 0;
        }
    }

    // Feeds m_sumy itself rather than through the base method, since the figures may have changed
    // sides first.
    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        sys::Decimal wn = kwota(ds, "PERSALDO_WN"), ma = kwota(ds, "PERSALDO_MA");
        fb::Field *dwustronne = ds->findField(QStringLiteral("SALDO_DWUSTRONNE"));
        // A two-sided account's negative figure counts, made positive, on the other side.
        if (dwustronne && !dwustronne->isNull() && dwustronne->asInteger() == 1) {
            // For example -120 on WN becomes 120 on MA and WN becomes zero. MA is then positive,
            // so the mirrored test below does not move it back.
            if (wn.isNegative()) {
                ma = -wn;
                wn = sys::Decimal();
            }
            if (ma.isNegative()) {
                wn = -ma;
                ma = sys::Decimal();
            }
        }
        // An account that is not marked as two-sided enters with its sign, so a negative balance
        // lowers its own side.
        m_sWn += wn;
        m_sMa += ma;
        ++m_iWierszy;
        // Whatever is not named WN receives the MA figure, so a further sum column would need its
        // own case here.
        for (Suma &s : m_sumy) {
            const sys::Decimal &d = s.pole == QLatin1String("WN") ? wn : ma;
            s.dStrona += d;
            s.dRazem += d;
        }
        fb::Field *synt = ds->findField(QStringLiteral("SYNTETYKA"));
        // Set for printed rows only, the same ones that are counted in m_iWierszy.
        m_sSyntetyka = synt ? synt->asString() : QString();
    }

    void bndFootChildBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndFootChildBeforePrint(band, print);
        // The totals are complete once the last account's footer has run its afterPrint.
        lblWszWn->caption = sys::formatNumber(kMaska, m_wszWn);
        lblWszMa->caption = sys::formatNumber(kMaska, m_wszMa);
    }

    QString m_sSyntetyka;
    int m_iWierszy = 0;
    // The m_s pair belongs to the open synthetic account, the m_wsz pair to the whole run.
    sys::Decimal m_sWn, m_sMa, m_wszWn, m_wszMa;
    report::Band *bndFootSynt = nullptr;
    report::Label *lblSynt = nullptr, *lblSyntWn = nullptr, *lblSyntMa = nullptr, *lblPersaldo = nullptr;
    report::Label *lblWszWn = nullptr, *lblWszMa = nullptr;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm014"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm014(a.owner, a.query);
});

} // namespace
