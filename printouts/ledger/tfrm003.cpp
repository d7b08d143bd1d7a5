// The opening balance of the year: by analytic account with a summary a synthetic account
// (W3), or by synthetic account (W4); balance-sheet accounts first, the off-balance ones on a
// page of their own with their sums started again.
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <algorithm>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// Left edges of the four amount columns, 70 apart with a width of 69. Headings, rows, group
// summary and page sums share them, so they stay aligned.
constexpr qreal kX[] = {430, 500, 570, 640};
constexpr qreal kW = 69;

// A missing column or a null amount reads as zero, so the callers can compare and add without
// checks.
sys::Decimal kwota(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}

// The larger side of a debit and a credit sum shows the difference; equal sums none.
void vSaldo(const sys::Decimal &wn, const sys::Decimal &ma, sys::Decimal &sWn, sys::Decimal &sMa)
{
    // Both results are cleared first because at most one is set below. Sums of 150 and 40 give 110
    // and 0; 40 and 150 give 0 and 110.
    sWn = sMa = sys::Decimal();
    if (wn > ma)
        sWn = wn - ma;
    else if (ma > wn)
        sMa = ma - wn;
}

// Prints the opening balance in both forms, with m_bAnal choosing the query, the fields and
// whether synthetic summaries exist. For each row bndDataBeforePrint decides whether it prints,
// and bndDataAfterPrint adds only printed rows to the sums. The group bands then show and reset
// those sums.
class Tfrm003 : public TfrmWydruk {
public:
    Tfrm003(QWidget *owner, fb::Query *query, bool bAnalitycznie) : TfrmWydruk(owner), m_bAnal(bAnalitycznie)
    {
        bndColumn->height = 16;
        bndData->height = 14;
        bndData->frameBottom = !bAnalitycznie;
        kolumna(QStringLiteral("Konto"), 2, 150);
        kolumna(QStringLiteral("Nazwa"), 154, 270);
        pole(QStringLiteral("KONTO"), 2, 150);
        pole(QStringLiteral("NAZWA"), 154, 270);
        const char *napisy[] = {"Obroty BO WN", "Obroty BO MA", "BO WN", "BO MA"};
        for (int i = 0; i < 4; ++i) {
            kolumna(QString::fromLatin1(napisy[i]), kX[i], kW, Qt::AlignRight)->font = report::printFont(8);
            // The queries have no columns called S0 to S3. bndDataAfterPrint fills these sums by
            // index, so their order here must match the order of the amounts there.
            vDodajSume(QStringLiteral("S%1").arg(i), kX[i], kW, kMaska);
        }
        if (bAnalitycznie) {
            pole(QStringLiteral("BO_WN"), kX[0], kW, QStringLiteral("### ##0.00"), Qt::AlignRight);
            pole(QStringLiteral("BO_MA"), kX[1], kW, QStringLiteral("### ##0.00"), Qt::AlignRight);
            // The analytic query returns turnover only, so the two balance columns are labels that
            // bndDataBeforePrint fills with the computed difference.
            m_saldoWn = napis(bndData, QString(), kX[2], 1, kW, 12, 8, false, Qt::AlignRight);
            m_saldoMa = napis(bndData, QString(), kX[3], 1, kW, 12, 8, false, Qt::AlignRight);
        } else {
            // The synthetic source supplies both the turnover and the balances, so here BO_WN and
            // BO_MA are the balance columns, while in the analytic query they are the turnover.
            const char *pola[] = {"MIES_WN", "MIES_MA", "BO_WN", "BO_MA"};
            for (int i = 0; i < 4; ++i)
                pole(QString::fromLatin1(pola[i]), kX[i], kW, {}, Qt::AlignRight);
        }
        vGrupy();
        // Both queries sort by BILANSOWE descending and then by account. The groups depend on
        // this: it puts kind 1 before kind 0, and keeps accounts with the same first three
        // characters together within a kind.
        const QString sql = bAnalitycznie
                                ? QStringLiteral("select a.ID_KONTO ,a.BILANSOWE,a.KONTO,a.NAZWA ,sum(a.KWOTA_WN) as BO_WN, "
                                                 "sum(a.kwota_ma) as BO_MA\n"
                                                 "from JV_ROZBIJ_DEKRETY('a.id_okresu=0') a\n"
                                                 "group by a.id_konto,a.bilansowe,a.KONTO,a.NAZWA\n"
                                                 "order by a.bilansowe desc , a.konto asc")
                                : QStringLiteral("select ID,KONTO,NAZWA,BILANSOWE,MIES_WN,MIES_MA,BO_WN,BO_MA\n"
                                                 "from JV_OBROTY_SYNTETYCZNYCH(0,-1,NULL)\n"
                                                 "ORDER BY BILANSOWE DESC,KONTO ASC");
        vOtworzWlasne(query, sql);
        rep()->title = (bAnalitycznie ? QStringLiteral("BILANS OTWARCIA KONT ANALITYCZNYCH NA DZIEŃ ")
                                      : QStringLiteral("BILANS OTWARCIA KONT SYNTETYCZNYCH NA DZIEŃ "))
                       + (dmRep ? dmRep->sRokObrachunkowy() : QString()) + QStringLiteral(".01.01");
    }

private:
    void vGrupy()
    {
        // The balance-sheet kind of the accounts labels their group; the off-balance accounts
        // start a page of their own, their sums from zero.
        bndGroup = rep()->addBand(report::BandType::GroupHeader, m_bAnal ? 30 : 20);
        bndGroup->setObjectName(QStringLiteral("bndGroup"));
        bndGroup->frameBottom = true;
        // The key is read through iBilansowe, which copes with a query that is not open yet and
        // groups a null flag with the off-balance accounts.
        bndGroup->groupKey = [this] { return QVariant(iBilansowe(queRep)); };
        qrlBilans = napis(bndGroup, QString(), 2, bndGroup->height - 16, 300, 14, report::pointsToPixels(8), true);
        qrlBilans->setObjectName(QStringLiteral("qrlBilans"));
        bndGroup->beforePrint = [this](report::Band &band, bool &print) {
            // A kind none of whose accounts prints gets neither its label nor its page.
            print = bGrupaDrukuje();
            const bool bBilansowe = iBilansowe(queRep) == 1;
            qrlBilans->caption = bBilansowe ? QStringLiteral("KONTA BILANSOWE") : QStringLiteral("KONTA POZABILANSOWE");
            // Set on each group header, so the page break applies to the off-balance group only
            // and is switched off again for the balance-sheet one.
            band.forceNewPage = !bBilansowe;
        };
        bndGroup->afterPrint = [this](report::Band &band, bool printed) {
            // Taken after the page break, so the last balance-sheet page keeps its totals.
            if (printed && band.forceNewPage) {
                for (Suma &s : m_sumy)
                    s.dStrona = s.dRazem = sys::Decimal();
                bKoniec = false;
            }
        };
        // The rows of the synthetic form are already one per synthetic account, so it needs no
        // summary level below the kind.
        if (!m_bAnal)
            return;
        // A header of height 0 takes no room on the page; it is there to carry the group key and
        // its footer.
        auto *synt = rep()->addBand(report::BandType::GroupHeader, 0);
        synt->setObjectName(QStringLiteral("bndGroupSynt"));
        synt->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("KONTO")) : nullptr;
            // The first three characters form the group: 201-01 and 201-02 both fall under 201. A
            // shorter symbol is used whole.
            return QVariant(f ? f->asString().left(3) : QString());
        };
        bndGroupFooter = rep()->addBand(report::BandType::GroupFooter, 14);
        bndGroupFooter->setObjectName(QStringLiteral("bndGroupFooter"));
        bndGroupFooter->frameTop = bndGroupFooter->frameBottom = true;
        synt->groupFooter = bndGroupFooter;
        lblPodsumowanie = napis(bndGroupFooter, QString(), 154, 1, 270, 12, 8, true);
        for (int i = 0; i < 4; ++i)
            m_grupa[i] = napis(bndGroupFooter, QString(), kX[i], 1, kW, 12, 8, true, Qt::AlignRight);
        bndGroupFooter->beforePrint = [this](report::Band &, bool &print) {
            // One printed account would only be repeated by its summary, so at least two are
            // required. A group whose debit and credit turnover both add up to zero gets none
            // either, for example 50 and -50 on one side and nothing on the other.
            print = m_iWierszy >= 2 && (!m_g[0].isZero() || !m_g[1].isZero());
            lblPodsumowanie->caption = QStringLiteral("Podsumowanie : ") + m_sSynt;
            m_grupa[0]->caption = sys::formatNumber(kMaska, m_g[0]);
            m_grupa[1]->caption = sys::formatNumber(kMaska, m_g[1]);
            // m_g[2] and m_g[3] are the added balances of the single accounts, not yet set against
            // each other: accounts with 100 debit and 30 credit arrive here as 100 and 30. The
            // flag looked up for the synthetic symbol is passed along with them.
            if (dmRep)
                dmRep->vPodstawSaldo(dmRep->bSprawdzSaldoDwustronne(m_sSynt), m_grupa[2], m_g[2], m_grupa[3], m_g[3]);
        };
        // The reset ignores whether the footer printed, so a suppressed summary cannot leak its
        // amounts or row count into the next group.
        bndGroupFooter->afterPrint = [this](report::Band &, bool) {
            m_g = {};
            m_iWierszy = 0;
        };
    }

    // Whether a row of the current row's balance-sheet kind, from this row on, prints.
    bool bGrupaDrukuje() const
    {
        // Looks ahead by row index, so the dataset stays on its current row. If a needed column is
        // missing it answers true and the header prints.
        fb::Field *bil = queRep->findField(QStringLiteral("BILANSOWE"));
        // These must be the same two fields that bndDataBeforePrint tests, or the header's
        // decision and the rows' would part ways.
        fb::Field *a = queRep->findField(QString::fromLatin1(m_bAnal ? "BO_WN" : "MIES_WN"));
        fb::Field *b = queRep->findField(QString::fromLatin1(m_bAnal ? "BO_MA" : "MIES_MA"));
        if (!bil || !a || !b)
            return true;
        const QVariant rodzaj = bil->value();
        // An amount is not zero when its text holds a digit other than 0.
        auto niezero = [this](int r, const fb::Field &f) {
            const QString t = queRep->displayTextAt(r, f);
            return std::any_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
        };
        // recNo counts from 1 and the row index from 0, so record 5 starts at index 4. A record
        // number of 0 gives -1, and the loop does not run.
        for (int r = queRep->recNo() - 1; r >= 0 && r < queRep->recordCount(); ++r) {
            // The sort keeps a kind together, so the first row of another kind ends the search.
            if (queRep->valueAt(r, *bil) != rodzaj)
                break;
            if (niezero(r, *a) || niezero(r, *b))
                return true;
        }
        return false;
    }

    static int iBilansowe(fb::DataSet *ds)
    {
        fb::Field *f = ds && ds->active() ? ds->findField(QStringLiteral("BILANSOWE")) : nullptr;
        return f && !f->isNull() ? f->asInteger() : 0;
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Clears the group sums and the row count at the first page, so nothing left in the object
        // from before enters the first summary.
        if (band.report()->pageNumber() == 1) {
            m_g = {};
            m_iWierszy = 0;
        }
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        const char *a = m_bAnal ? "BO_WN" : "MIES_WN";
        const char *b = m_bAnal ? "BO_MA" : "MIES_MA";
        // An account with zero turnover on both sides is left out. One with equal non-zero sides
        // still prints, with both balances shown as 0.00.
        print = !kwota(ds, a).isZero() || !kwota(ds, b).isZero();
        if (print && m_bAnal) {
            sys::Decimal sWn, sMa;
            vSaldo(kwota(ds, "BO_WN"), kwota(ds, "BO_MA"), sWn, sMa);
            m_saldoWn->caption = sWn.isZero() ? QStringLiteral("0.00") : sys::formatNumber(kMaska, sWn);
            m_saldoMa->caption = sMa.isZero() ? QStringLiteral("0.00") : sys::formatNumber(kMaska, sMa);
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        // Skipped rows must not be counted: m_iWierszy decides whether the summary prints, and it
        // stands for rows visible on paper.
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        std::array<sys::Decimal, 4> k{};
        if (m_bAnal) {
            k[0] = kwota(ds, "BO_WN");
            k[1] = kwota(ds, "BO_MA");
            // Turnover of 300 and 100 makes k 300, 100, 200, 0. Netting is done per account before
            // adding, so debit and credit balances of different accounts are summed separately.
            vSaldo(k[0], k[1], k[2], k[3]);
            for (std::size_t i = 0; i < 4; ++i)
                m_g[i] += k[i];
            ++m_iWierszy;
            fb::Field *konto = ds->findField(QStringLiteral("KONTO"));
            // Kept from the printed row, so the footer names the group it sums even if the dataset
            // has already moved on.
            m_sSynt = konto ? konto->asString().left(3) : QString();
        } else {
            k = {kwota(ds, "MIES_WN"), kwota(ds, "MIES_MA"), kwota(ds, "BO_WN"), kwota(ds, "BO_MA")};
        }
        // Both running sums take the same amounts here, and the header of the off-balance group
        // clears both when it starts its page.
        for (std::size_t i = 0; i < 4; ++i) {
            m_sumy[i].dStrona += k[i];
            m_sumy[i].dRazem += k[i];
        }
    }

    bool m_bAnal;
    // Rows printed since the last synthetic summary; used in the analytic form only.
    int m_iWierszy = 0;
    QString m_sSynt;
    // Sums of the current synthetic group in column order: turnover debit, turnover credit,
    // balance debit, balance credit.
    std::array<sys::Decimal, 4> m_g{};
    report::Label *m_saldoWn = nullptr, *m_saldoMa = nullptr, *qrlBilans = nullptr, *lblPodsumowanie = nullptr;
    report::Label *m_grupa[4] = {};
    report::Band *bndGroup = nullptr, *bndGroupFooter = nullptr;
};

// The two registrations differ only in the last argument: true gives the analytic form, false the
// synthetic one.
const RejestracjaWydruku rejestracja003(QStringLiteral("Tfrm003"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm003(a.owner, a.query, true);
});
const RejestracjaWydruku rejestracja004(QStringLiteral("Tfrm004"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm003(a.owner, a.query, false);
});

} // namespace
