// Every posting on one account, two lines each, with a summary after each period: the period's
// turnovers, the turnovers accumulated from the start of the year and their balance.
#include "naglowekkonta.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <memory>

namespace {

// Prints the postings of one account grouped by period, with a footer after each group. The
// constructor makes the account header block and the bands, then has the data prepared;
// vPodstawParametry reads the account and the period and fetches the opening sums. While printing,
// bndDataAfterPrint adds the row's amounts to two pairs of sums: the period pair, cleared after
// each footer, and the running pair, which carries on from group to group. The bands have to be
// built first, because the print handlers and the parameter step write to objects created with
// them.
const QString kMaska = QStringLiteral("### ### ##0.00");
const QString kMaskaSum = QStringLiteral("### ### ### ##0.00");

// Gives zero for a null dataset, a missing field or a null value, so callers can add the result
// without checks.
sys::Decimal kwota(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}

class Tfrm016 : public TfrmWydruk {
public:
    Tfrm016(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        m_konto = std::make_unique<NaglowekKonta>(bndHeader);
        vUklad();
        vPrzygotujDane(query);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int iKonto = iLinia(params, 0, QStringLiteral("W16"));
        const int iKsieg = iLinia(params, 1, QStringLiteral("W16"));
        m_iOkres = iLinia(params, 2, QStringLiteral("W16"));
        m_bwWn = m_bwMa = sys::Decimal();
        if (m_iOkres > 0) {
            // The turnovers of the earlier periods, with the same booking criterion and codes.
            fb::Param *typ = queRep->params().find(QStringLiteral("TYP_DOK"));
            // The values are bound by position, so their order must follow the question marks. A
            // sum without grouping returns one row even when nothing matches, with nulls in it,
            // and kwota turns those into zero. For period 3 the sums cover identifiers below 3;
            // with m_iOkres at 0 or less they stay zero.
            auto q = zapytanie(QStringLiteral("select sum(a.kwota_wn) AS W, sum(a.kwota_ma) AS M\n"
                                              "from jv_transakcje_konta(?, ?, ?) a\n"
                                              "where a.id_okresu < ?"),
                               {iKonto, iKsieg, typ && !typ->isNull() ? typ->value() : QVariant(), m_iOkres});
            if (!q->eof()) {
                m_bwWn = kwota(q.get(), "W");
                m_bwMa = kwota(q.get(), "M");
            }
        }
        m_narWn = m_bwWn;
        m_narMa = m_bwMa;
        m_konto->vUstaw(queRep, iKonto);
        rep()->title = QStringLiteral("ZESTAWIENIE WSZYSTKICH KSIĘGOWAŃ(TRANSAKCJI)    ")
                       + (dmRep ? dmRep->sOkresNazwa(m_iOkres) : QString());
    }

private:
    void vUklad()
    {
        bndColumn->height = 30;
        // The member t is the text line inside the band: 0 puts a caption at 2 and its field at 1,
        // 1 puts them at 15 and 12. A null maska becomes an empty mask, which the text columns
        // use.
        const struct { const char *napis, *pole; qreal x, t, w; Qt::Alignment a; const char *maska; } kolumny[] = {
            {"Miesiąc", "OKRES", 4, 0, 80, Qt::AlignLeft, nullptr},
            {"Rodz.", "RODZAJ_DOK", 86, 0, 30, Qt::AlignLeft, nullptr},
            {"Nr dok", "NUMER_DOK", 118, 0, 110, Qt::AlignLeft, nullptr},
            {"LP", "LP", 230, 0, 24, Qt::AlignLeft, nullptr},
            {"Data", "DATA_OP", 256, 0, 64, Qt::AlignLeft, nullptr},
            {"Nr rach", "NR_RACH", 322, 0, 150, Qt::AlignLeft, nullptr},
            {"Kwota WN", "KWOTA_WN", 476, 0, 115, Qt::AlignRight, "### ### ##0.00"},
            {"Kwota MA", "KWOTA_MA", 596, 0, 118, Qt::AlignRight, "### ### ##0.00"},
            {"Konto przecistawne", "KONTO_PRZECIW", 4, 1, 220, Qt::AlignLeft, nullptr},
            {"Treść", "TRESC", 230, 1, 484, Qt::AlignLeft, nullptr}};
        bndData->height = 24;
        for (const auto &k : kolumny) {
            napis(bndColumn, QString::fromUtf8(k.napis), k.x, 2 + k.t * 13, k.w, 12, 9, false, k.a);
            report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w, k.maska ? QString::fromLatin1(k.maska) : QString(), k.a);
            p->setGeometry(k.x, 1 + k.t * 11, k.w, 10);
        }

        // The header has no height of its own; it holds the key that splits the rows and links the
        // footer to the group.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroup"));
        grupa->groupKey = [this] {
            // With a closed query or no such field the key is an invalid value that does not
            // change, so no new group starts.
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("ID_OKRESU")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndGroupFoot = rep()->addBand(report::BandType::GroupFooter, 30);
        bndGroupFoot->setObjectName(QStringLiteral("bndGroupFoot"));
        bndGroupFoot->frameBottom = true;
        grupa->groupFooter = bndGroupFoot;
        lblPodsumowanie = napis(bndGroupFoot, QString(), 4, 2, 200, 12, 9, true);
        const char *napisy[] = {"Obroty WN", "Obroty MA", "Obroty Narast. WN", "Obroty Narast. MA", "Saldo WN", "Saldo. MA"};
        for (int i = 0; i < 6; ++i) {
            // The last column starts at 206 + 5 * 85 = 631 and ends at 714, level with the right
            // edge of the amount columns above.
            const qreal x = 206 + i * 85;
            napis(bndGroupFoot, QString::fromUtf8(napisy[i]), x, 2, 83, 12, 8, false, Qt::AlignRight);
            m_stopka[i] = napis(bndGroupFoot, QString(), x, 15, 83, 12, 8, true, Qt::AlignRight);
        }
        // The balance stands on one side only. Running sums of 500 and 300 give 200 under WN and
        // zero under MA; 300 and 500 give the reverse; equal sums give zero on both.
        bndGroupFoot->beforePrint = [this](report::Band &, bool &) {
            lblPodsumowanie->caption = QStringLiteral("PODSUMOWANIE ") + m_sOkres + QStringLiteral(" : ");
            sys::Decimal saldoWn, saldoMa;
            const sys::Decimal roznica = m_narWn - m_narMa;
            if (roznica > sys::Decimal())
                saldoWn = roznica;
            else
                saldoMa = -roznica;
            const sys::Decimal wartosci[] = {m_mWn, m_mMa, m_narWn, m_narMa, saldoWn, saldoMa};
            for (int i = 0; i < 6; ++i)
                m_stopka[i]->caption = sys::formatNumber(kMaskaSum, wartosci[i]);
        };
        // Only the period's pair is cleared. The running pair must survive, or the accumulated
        // columns would restart with each period.
        bndGroupFoot->afterPrint = [this](report::Band &, bool) { m_mWn = m_mMa = sys::Decimal(); };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Every run of the report starts from the opening sums.
        if (band.report()->pageNumber() == 1) {
            // Without this a second run of the same object would go on adding to the sums left by
            // the first.
            m_mWn = m_mMa = sys::Decimal();
            m_narWn = m_bwWn;
            m_narMa = m_bwMa;
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        // A row that did not print must not enter the sums, or the footer would disagree with the
        // lines above it.
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        const sys::Decimal wn = kwota(ds, "KWOTA_WN"), ma = kwota(ds, "KWOTA_MA");
        m_mWn += wn;
        m_mMa += ma;
        m_narWn += wn;
        m_narMa += ma;
        // The period footer prints once the next period is current: its name is kept now.
        fb::Field *okres = ds ? ds->findField(QStringLiteral("OKRES")) : nullptr;
        m_sOkres = okres ? okres->asString() : QString();
    }

    std::unique_ptr<NaglowekKonta> m_konto;
    int m_iOkres = -1;
    QString m_sOkres;
    // The pairs are the opening sums (m_bw), the current period (m_m) and the running total
    // (m_nar), which starts as a copy of the opening sums.
    sys::Decimal m_bwWn, m_bwMa, m_mWn, m_mMa, m_narWn, m_narMa;
    report::Band *bndGroupFoot = nullptr;
    report::Label *lblPodsumowanie = nullptr;
    report::Label *m_stopka[6] = {};
};

// The static object ties the name to a factory; the form comes back as a plain pointer from new,
// with the owner passed to its constructor.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm016"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm016(a.owner, a.query);
});

} // namespace
