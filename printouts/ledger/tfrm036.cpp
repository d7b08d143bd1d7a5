// The postings on accounts with their task and paragraph: grouped by the paragraph the range of
// the account symbol's characters gives and by account, with subtotals of both.
#include "tfrmwyborparagraf.h"
#include "wykazdekretow.h"

#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// The posting columns, the sums and the subtotals share these positions. kXMa is kXWn + kW + 4
// (416 + 104 = 520), the same step the paragraph's footer uses for its four amounts, so the three
// values have to change together.
constexpr qreal kXWn = 416, kXMa = 520, kW = 100;

// Two nested groups over one sorted list: paragraph outside, account inside. The constructor reads
// the character range, reorders the caller's statement by it and reopens the query. Printed rows
// add to the account's and the paragraph's sums. The account's footer passes its balance up to the
// paragraph and clears its own sums, and the paragraph's footer prints and clears the rest.
class Tfrm036 : public TfrmWykazDekretowBaza {
public:
    Tfrm036(QWidget *owner, fb::Query *query, QStringList *params) : TfrmWykazDekretowBaza(owner, true, QStringLiteral("W36"))
    {
        // The range must be known before the statement is reordered below, since the sort
        // expression is built from it.
        TfrmWyborParagraf::vZakres(owner, 1, m_iOd, m_iDo);
        vUklad();
        vPrzygotujDane(query);
        // The list's order line gives way to the paragraph's characters, then the account.
        rep()->dataSet = nullptr;
        // Values can be put back by position, because only the order line is replaced and the rest
        // of the statement keeps its parameters in place.
        QVariantList wartosci;
        for (int i = 0; i < queRep->params().count(); ++i)
            wartosci << queRep->params()[i].value();
        queRep->close();
        QStringList sql = queRep->sql();
        while (sql.size() < 2)
            sql << QString();
        // The sort has to use the same characters as sParagraf, or one paragraph would break up
        // into several groups. A range of 5 to 7 gives FROM 5 for 3, counted from 1. Without a
        // range the list is sorted by account alone.
        sql[1] = bZakres() ? QStringLiteral("ORDER BY SUBSTRING( KONTO FROM %1 for %2) ASC, KONTO ASC").arg(m_iOd).arg(m_iDo - m_iOd + 1)
                           : QStringLiteral("ORDER BY KONTO ASC");
        queRep->setSql(sql);
        for (int i = 0; i < wartosci.size() && i < queRep->params().count(); ++i)
            queRep->params()[i] = wartosci[i];
        queRep->open();
        rep()->dataSet = queRep;
        vPoliczRekordy();
        // The captions are filled from the caller's lines, and their widths are measured from the
        // finished text. The qualified call then runs TfrmWydruk's own version directly. A null
        // params skips the whole step.
        if (params) {
            m_sKolumna.clear();
            _sysOkres->caption = sDuze(sLinia(params, 1, m_sWydruk));
            _sysOkres->width = report::textWidth(_sysOkres->font, _sysOkres->caption) + 4;
            _sysFiltr->caption = sDuze(sLinia(params, 2, m_sWydruk));
            _sysFiltr->width = report::textWidth(_sysFiltr->font, _sysFiltr->caption) + 4;
            TfrmWydruk::vPodstawParametry(params);
        }
        // Set after vPodstawParametry, so this title is the one that stays.
        rep()->title = QStringLiteral("ZESTAWIENIE DEKRETÓW NA KONTACH Z UWZGLĘDNIENIEM ZADAŃ I PARAGRAFÓW ")
                       + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    // Positions count from 1, so the initial 0 and 0 mean no range. Equal ends, such as 5 and 5,
    // are a valid range of one character.
    bool bZakres() const { return m_iOd > 0 && m_iDo >= m_iOd; }
    // Call it only when bZakres() holds. For a range of 5 to 7 the account 40012345 gives mid(4,
    // 3), which is "234"; an account too short for the range gives fewer characters or none.
    QString sParagraf(fb::DataSet *ds) const { return tekst(ds, "KONTO").mid(m_iOd - 1, m_iDo - m_iOd + 1); }

    void vUklad()
    {
        bndColumn->height = 30;
        napis(bndColumn, QStringLiteral("Konto"), 2, 2, 150, 12, 9, true);
        napis(bndColumn, QStringLiteral("Nazwa"), 154, 2, 400, 12, 9, true);
        const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; } kolumny[] = {
            {"Numer dok", "NUMER_DOK", 2, 130, Qt::AlignLeft},      {"Data dokumentu", "DATA_DOKUMENTU", 134, 70, Qt::AlignLeft},
            {"LP", "LP", 206, 24, Qt::AlignLeft},                  {"Zadanie", "KOD_ZADANIE", 232, 80, Qt::AlignLeft},
            {"Paragraf", "PARAGRAF", 314, 100, Qt::AlignLeft},      {"Kwota WN", "KWOTA_WN", kXWn, kW, Qt::AlignRight},
            {"Kwota MA", "KWOTA_MA", kXMa, kW, Qt::AlignRight},     {"Konto przeciwstawne", "KONTO_PRZECIWSTAWNE", 624, 140, Qt::AlignLeft},
            {"Treść", "TRESC", 768, 275, Qt::AlignLeft}};
        for (const auto &k : kolumny) {
            napis(bndColumn, QString::fromUtf8(k.napis), k.x, 16, k.w, 12, 9, false, k.a);
            pole(QString::fromLatin1(k.pole), k.x, k.w, {}, k.a)->font = report::printFont(7);
        }
        vDodajSume(QStringLiteral("KWOTA_WN"), kXWn, kW, kMaska);
        vDodajSume(QStringLiteral("KWOTA_MA"), kXMa, kW, kMaska);
        // The sums placed so far move down by 11 to make room for a heading line. The "Suma"
        // labels are added after the loop, so they stay at the top.
        for (report::Control *c : bndFoot->controls())
            c->top += 11;
        bndFoot->height += 11;
        napis(bndFoot, QStringLiteral("Suma WN"), kXWn, 2, kW, 11, 8, false, Qt::AlignRight);
        napis(bndFoot, QStringLiteral("Suma MA"), kXMa, 2, kW, 11, 8, false, Qt::AlignRight);

        // This header has no height and serves for its key and its footer. It is added ahead of
        // the account's header, which makes it the outer group. Without a range the key is the
        // same for the whole list, so there is one group, and its footer stays hidden.
        bndParagraf = rep()->addBand(report::BandType::GroupHeader, 0);
        bndParagraf->setObjectName(QStringLiteral("bndParagraf"));
        bndParagraf->groupKey = [this] { return bZakres() ? QVariant(sParagraf(queRep)) : QVariant(); };
        bndKonto = rep()->addBand(report::BandType::GroupHeader, 14);
        bndKonto->setObjectName(QStringLiteral("bndKonto"));
        bndKonto->frameBottom = true;
        bndKonto->groupKey = [this] { return QVariant(tekst(queRep, "KONTO")); };
        lblKonto = napis(bndKonto, QString(), 2, 1, 150, 12, 9, true);
        lblNazwa = napis(bndKonto, QString(), 154, 1, 400, 12, 8);
        // The header prints with the group's first row current, so it can read the query directly,
        // unlike the footers, which use kept texts.
        bndKonto->beforePrint = [this](report::Band &, bool &) {
            lblKonto->caption = tekst(queRep, "KONTO");
            lblNazwa->caption = tekst(queRep, "NAZWA");
        };

        bndFootKonto = rep()->addBand(report::BandType::GroupFooter, 14);
        bndFootKonto->setObjectName(QStringLiteral("bndFootKonto"));
        bndKonto->groupFooter = bndFootKonto;
        lblRazemKonto = napis(bndFootKonto, QString(), 2, 1, kXWn - 6, 12, 8, true, Qt::AlignRight);
        lblKontoWn = napis(bndFootKonto, QString(), kXWn, 1, kW, 12, 8, true, Qt::AlignRight);
        lblKontoMa = napis(bndFootKonto, QString(), kXMa, 1, kW, 12, 8, true, Qt::AlignRight);
        // Each account is netted to one side before it joins the paragraph: 300 WN against 100 MA
        // adds 200 to the WN balance, while 50 against 120 adds 70 to MA. The paragraph can so
        // show balances on both sides at once. This relies on the account's footer running before
        // the paragraph's.
        bndFootKonto->beforePrint = [this](report::Band &, bool &print) {
            // The account's balance joins the paragraph's whether its line prints or not.
            if (m_kWn > m_kMa)
                m_pSaldoWn += m_kWn - m_kMa;
            else
                m_pSaldoMa += m_kMa - m_kWn;
            // An account with a single posting gets no total line, which would only repeat it.
            print = m_iDekretow >= 2;
            lblRazemKonto->caption = QStringLiteral("RAZEM W RAMACH  [ ") + m_sKonto + QStringLiteral(" ]");
            lblKontoWn->caption = sys::formatNumber(kMaska, m_kWn);
            lblKontoMa->caption = sys::formatNumber(kMaska, m_kMa);
            // Cleared after the captions are made, and also when the line is not printed, or the
            // amounts would run into the next account.
            m_kWn = m_kMa = sys::Decimal();
            m_iDekretow = 0;
        };

        bndFootParagraf = rep()->addBand(report::BandType::GroupFooter, 28);
        bndFootParagraf->setObjectName(QStringLiteral("bndFootParagraf"));
        bndFootParagraf->frameBottom = true;
        bndParagraf->groupFooter = bndFootParagraf;
        qrLabel = napis(bndFootParagraf, QString(), 2, 14, kXWn - 6, 12, 8, true, Qt::AlignRight);
        const char *napisy[] = {"SUMA WN", "SUMA MA", "SALDO WN", "SALDO MA"};
        for (int i = 0; i < 4; ++i) {
            // The four amounts start at 416, 520, 624 and 728; the first two fall under the WN and
            // MA columns.
            const qreal x = kXWn + i * (kW + 4);
            napis(bndFootParagraf, QString::fromLatin1(napisy[i]), x, 1, kW, 12, 8, false, Qt::AlignRight);
            m_paragraf[i] = napis(bndFootParagraf, QString(), x, 14, kW, 12, 8, true, Qt::AlignRight);
        }
        bndFootParagraf->beforePrint = [this](report::Band &, bool &print) {
            print = bZakres();
            if (!print)
                return;
            qrLabel->caption = QStringLiteral("W RAMACH PARAGRAFU ") + m_sParagraf + QLatin1Char(' ');
            m_paragraf[0]->caption = sys::formatNumber(kMaska, m_pWn);
            m_paragraf[1]->caption = sys::formatNumber(kMaska, m_pMa);
            // The synthetic account is the first three characters of the last account kept from
            // the rows. The call takes the paragraph's turnovers and balances together with the
            // two balance labels.
            vSaldoSyntetyczne(m_sKonto.left(3), m_pWn, m_pMa, m_pSaldoWn, m_pSaldoMa, m_paragraf[2], m_paragraf[3]);
            // Has to follow the call above, as it overrides both balance texts when the paragraph
            // has no turnover on either side.
            if (m_pWn.isZero() && m_pMa.isZero())
                m_paragraf[2]->caption = m_paragraf[3]->caption = QStringLiteral("0.00");
            m_pWn = m_pMa = m_pSaldoWn = m_pSaldoMa = sys::Decimal();
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWykazDekretowBaza::bndColumnBeforePrint(band, print);
        // A new run starts from zero at both levels; otherwise a print after the preview would
        // begin with amounts left from it.
        if (band.report()->pageNumber() == 1) {
            m_kWn = m_kMa = m_pWn = m_pMa = m_pSaldoWn = m_pSaldoMa = sys::Decimal();
            m_iDekretow = 0;
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWykazDekretowBaza::bndDataAfterPrint(band, printed);
        // The count and the kept texts are updated even for a row that was not printed, while the
        // amounts below take printed rows only. The footers need the texts because the query may
        // already stand on the next group when they run.
        ++m_iDekretow;
        fb::DataSet *ds = band.report()->dataSet;
        m_sKonto = tekst(ds, "KONTO");
        m_sParagraf = bZakres() ? sParagraf(ds) : QString();
        if (!printed)
            return;
        const sys::Decimal wn = kwota(ds, "KWOTA_WN"), ma = kwota(ds, "KWOTA_MA");
        m_kWn += wn;
        m_kMa += ma;
        m_pWn += wn;
        m_pMa += ma;
    }

    int m_iOd = 0, m_iDo = 0, m_iDekretow = 0;
    QString m_sKonto, m_sParagraf;
    // The m_k pair holds the current account, the m_p pair the current paragraph, and the m_pSaldo
    // pair the netted account balances of that paragraph.
    sys::Decimal m_kWn, m_kMa, m_pWn, m_pMa, m_pSaldoWn, m_pSaldoMa;
    report::Band *bndParagraf = nullptr, *bndKonto = nullptr, *bndFootKonto = nullptr, *bndFootParagraf = nullptr;
    report::Label *lblKonto = nullptr, *lblNazwa = nullptr, *lblRazemKonto = nullptr, *lblKontoWn = nullptr,
                  *lblKontoMa = nullptr, *qrLabel = nullptr;
    report::Label *m_paragraf[4] = {};
};

// The caller's parameter lines go to the constructor here, which sets the headings itself when
// they are given.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm036"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm036(a.owner, a.query, a.params);
});

} // namespace
