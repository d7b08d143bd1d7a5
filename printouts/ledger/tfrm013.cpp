// The postings on accounts, one entry a row of the list (W13 two lines, W32 three lines with
// every date), a subtotal a group of the list's sort column and, by choice, a subtotal a
// synthetic account.
#include "wykazdekretow.h"

#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");

// One class prints both lists; the flag picks the layout and the wording. A row enters the group's
// sums before it prints and the synthetic account's sums after it has printed. When a group ends,
// its footer passes the net on to the synthetic balances and clears the group, and the synthetic
// footer then shows and clears its own sums.
class Tfrm013 : public TfrmWykazDekretowBaza {
public:
    Tfrm013(QWidget *owner, fb::Query *query, QStringList *params, bool bSzczegolowy)
        : TfrmWykazDekretowBaza(owner, !bSzczegolowy, bSzczegolowy ? QStringLiteral("W32") : QStringLiteral("W13")),
          m_bSzczegolowy(bSzczegolowy)
    {
        // The layout sets m_xWn, m_xMa and m_w, which are 0 before. The group footers and the page
        // sums are placed by them, so it has to run first.
        bSzczegolowy ? vUklad032() : vUklad013();
        vGrupy();
        vDodajSume(QStringLiteral("KWOTA_WN"), m_xWn, m_w, kMaska);
        vDodajSume(QStringLiteral("KWOTA_MA"), m_xMa, m_w, kMaska);
        vOtworzListe(query, params);
        if (params)
            vPodstawParametry(params);
        // Without dmRep the title simply ends before the year.
        rep()->title = QStringLiteral("ZESTAWIENIE DEKRETÓW NA KONTACH ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    // A null pole marks the column whose text is set by code, not read from a field. The wiersz
    // counts lines from 0.
    struct Kol { const char *napis, *pole; qreal x, w; int wiersz; Qt::Alignment a; bool gruby; };

    void vKolumny(const std::initializer_list<Kol> &kolumny, int wierszy)
    {
        bndColumn->height = 4 + 13 * wierszy;
        bndData->height = 2 + 11 * wierszy;
        for (const Kol &k : kolumny) {
            napis(bndColumn, QString::fromUtf8(k.napis), k.x, 2 + 13 * k.wiersz, k.w, 12, 9, false, k.a);
            // Keeps the label for bndDataBeforePrint, which uses m_nazwa without a check, so a
            // layout needs exactly one such column.
            if (!k.pole) {
                m_nazwa = napis(bndData, QString(), k.x, 1 + 11 * k.wiersz, k.w, 10, 8, k.gruby, k.a);
                continue;
            }
            report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w, {}, k.a);
            // Puts the field on its own line of the entry, with a height of 10 inside the step of
            // 11.
            p->setGeometry(k.x, 1 + 11 * k.wiersz, k.w, 10);
            if (k.gruby)
                p->font = report::printFont(8, true);
        }
    }

    void vUklad013()
    {
        // These three repeat the position and width of the KWOTA_WN and KWOTA_MA columns below.
        // Change them together, or the subtotals no longer stand under the amounts.
        m_xWn = 690;
        m_xMa = 810;
        m_w = 110;
        vKolumny({{"Konto", "KONTO", 4, 150, 0, Qt::AlignLeft, false},
                  {"Nazwa", nullptr, 158, 250, 0, Qt::AlignLeft, false},
                  {"LP", "LP", 412, 30, 0, Qt::AlignLeft, false},
                  {"Data dokumentu", "DATA_DOKUMENTU", 446, 80, 0, Qt::AlignLeft, false},
                  {"Numer dok", "NUMER_DOK", 530, 150, 0, Qt::AlignLeft, false},
                  {"Kwota WN", "KWOTA_WN", 690, 110, 0, Qt::AlignRight, false},
                  {"Kwota MA", "KWOTA_MA", 810, 110, 0, Qt::AlignRight, false},
                  {"Konto przeciwstawne", "KONTO_PRZECIWSTAWNE", 4, 150, 1, Qt::AlignLeft, false},
                  {"Treść", "TRESC", 158, 520, 1, Qt::AlignLeft, false}},
                 2);
    }

    void vUklad032()
    {
        // Same rule as in the other layout: 514, 616 and 98 are the amount columns of the third
        // line.
        m_xWn = 514;
        m_xMa = 616;
        m_w = 98;
        vKolumny({{"Konto", "KONTO", 4, 150, 0, Qt::AlignLeft, true},
                  {"Nazwa", nullptr, 158, 300, 0, Qt::AlignLeft, false},
                  {"Konto przeciwstawne", "KONTO_PRZECIWSTAWNE", 462, 250, 0, Qt::AlignLeft, false},
                  {"Okres", "OKRES_NAZWA", 4, 70, 1, Qt::AlignLeft, false},
                  {"Numer dziennika", "NR_DZIENNIKA", 76, 50, 1, Qt::AlignLeft, false},
                  {"Numer dok", "NUMER_DOK", 128, 110, 1, Qt::AlignLeft, false},
                  {"LP", "LP", 240, 22, 1, Qt::AlignLeft, false},
                  {"Data dokumentu", "DATA_DOKUMENTU", 264, 64, 1, Qt::AlignLeft, false},
                  {"Data wprowadzenia", "DATA_WPROWADZENIA", 330, 64, 1, Qt::AlignLeft, false},
                  {"Data księgowania", "DATA_KSIEGOWANIA", 396, 64, 1, Qt::AlignLeft, false},
                  {"Data oper. gospodarczej", "DATA_OP_GOSP", 462, 64, 1, Qt::AlignLeft, false},
                  {"Data płatności", "DATA_PLATNOSCI", 528, 64, 1, Qt::AlignLeft, false},
                  {"Numer rachunku", "NR_RACH", 4, 120, 2, Qt::AlignLeft, false},
                  {"Paragraf", "PARAGRAF", 128, 80, 2, Qt::AlignLeft, false},
                  {"Treść", "TRESC", 210, 300, 2, Qt::AlignLeft, false},
                  {"Kwota WN", "KWOTA_WN", 514, 98, 2, Qt::AlignRight, true},
                  {"Kwota MA", "KWOTA_MA", 616, 98, 2, Qt::AlignRight, true}},
                 3);
        // Lowers the headings from the size 9 given by vKolumny to 8, so it must follow that call.
        for (report::Control *c : bndColumn->controls())
            c->font = report::printFont(8);
    }

    // The synthetic group encloses the analytic one. Its footer comes second because it shows
    // m_sSaldoWn and m_sSaldoMa, which the analytic footer's beforePrint has to complete first.
    void vGrupy()
    {
        auto *synt = rep()->addBand(report::BandType::GroupHeader, 0);
        synt->setObjectName(QStringLiteral("bndGroupSynt"));
        // Synthetic groups exist only for the subtotals: grouped by another column, a change of
        // synthetic account must not close the column's group.
        synt->groupKey = [this] {
            // An empty key on each row means that the key does not change, so the group stays
            // open. The synthetic footer tests the same two conditions before printing; keep both
            // tests alike.
            return m_sKolumna == QLatin1String("KONTO") && m_bSumySynt ? QVariant(tekst(queRep, "SYNTETYKA")) : QVariant();
        };
        auto *anal = rep()->addBand(report::BandType::GroupHeader, 0);
        anal->setObjectName(QStringLiteral("bndGroupAnal"));
        // The same key supplies the text kept in m_sWartoscGrupy, so the footer names the value
        // that the group was formed by.
        anal->groupKey = [this] { return kluczGrupy(); };

        bndFootAnal = rep()->addBand(report::BandType::GroupFooter, 14);
        bndFootAnal->setObjectName(QStringLiteral("bndFootAnal"));
        bndFootAnal->frameBottom = true;
        anal->groupFooter = bndFootAnal;
        lblGrupa = napis(bndFootAnal, QString(), 0, 1, m_xWn - 20, 12, 8, true, Qt::AlignRight);
        lblGrupaWn = napis(bndFootAnal, QString(), m_xWn, 1, m_w, 12, 8, true, Qt::AlignRight);
        lblGrupaMa = napis(bndFootAnal, QString(), m_xMa, 1, m_w, 12, 8, true, Qt::AlignRight);
        // Sums of 700 WN and 200 MA add 500 to m_sSaldoWn; equal sums add zero. The sums are
        // passed on and cleared even for a footer that stays hidden.
        bndFootAnal->beforePrint = [this](report::Band &, bool &print) {
            // The group's net goes to the synthetic balance whether its footer prints or not.
            if (m_gWn > m_gMa)
                m_sSaldoWn += m_gWn - m_gMa;
            else
                m_sSaldoMa += m_gMa - m_gWn;
            // A subtotal of a single row would repeat that row, so two are needed.
            print = m_iGrupa >= 2;
            lblGrupa->caption = QStringLiteral("RAZEM W RAMACH [ ") + m_sWartoscGrupy + QStringLiteral(" ]");
            lblGrupaWn->caption = sys::formatNumber(kMaska, m_gWn);
            lblGrupaMa->caption = sys::formatNumber(kMaska, m_gMa);
            // Must come after the net and the captions, which still read these sums. Left
            // uncleared, they would run into the next group.
            m_gWn = m_gMa = sys::Decimal();
            m_iGrupa = 0;
        };

        bndFootSynt = rep()->addBand(report::BandType::GroupFooter, 28);
        bndFootSynt->setObjectName(QStringLiteral("bndFootSynt"));
        bndFootSynt->frameBottom = true;
        synt->groupFooter = bndFootSynt;
        lblSynt = napis(bndFootSynt, QString(), 0, 14, m_xWn - 4, 12, 8, true, Qt::AlignRight);
        const char *napisy[] = {"SUMA WN", "SUMA MA", "SALDO WN", "SALDO MA"};
        // Indexes 0 and 1 give the sums with captions at top 1, 2 and 3 the balances at 28. The
        // value stands 13 lower, so the last one is at 41 and ends at 53, within the height of 56
        // set below.
        for (int i = 0; i < 4; ++i) {
            // The balances stand under the sums, in the same two columns.
            const qreal x = i % 2 == 0 ? m_xWn : m_xMa;
            const qreal t = i >= 2 ? 28 : 1;
            napis(bndFootSynt, QString::fromLatin1(napisy[i]), x, t, m_w, 12, 8, false, Qt::AlignRight);
            m_syntWartosci[i] = napis(bndFootSynt, QString(), x, t + 13, m_w, 12, 8, true, Qt::AlignRight);
        }
        bndFootSynt->height = 56;
        bndFootSynt->beforePrint = [this](report::Band &, bool &print) {
            // The synthetic sums are left uncleared on this path; they are not shown, and page 1
            // of the next run resets them.
            if (m_sKolumna != QLatin1String("KONTO") || !m_bSumySynt) {
                print = false;
                return;
            }
            print = m_iSynt >= 2;
            // The local variable hides the method napis inside this lambda.
            const QString napis = m_bSzczegolowy ? QStringLiteral("RAZEM ") + m_sSyntetyka + QLatin1Char(' ')
                                                  : QStringLiteral("W RAMACH KONTA SYNTETYCZNEGO ") + m_sSyntetyka
                                                        + QLatin1Char(' ');
            lblSynt->caption = napis;
            m_syntWartosci[0]->caption = sys::formatNumber(kMaska, m_sWn);
            m_syntWartosci[1]->caption = sys::formatNumber(kMaska, m_sMa);
            // Gets the turnovers and also the nets gathered group by group, so it must run before
            // the sums are cleared.
            vSaldoSyntetyczne(m_sSyntetyka, m_sWn, m_sMa, m_sSaldoWn, m_sSaldoMa, m_syntWartosci[2], m_syntWartosci[3]);
            m_sWn = m_sMa = m_sSaldoWn = m_sSaldoMa = sys::Decimal();
            m_iSynt = 0;
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWykazDekretowBaza::bndColumnBeforePrint(band, print);
        // Starts a repeated run from zero, while later pages carry their open groups on.
        if (band.report()->pageNumber() == 1) {
            m_gWn = m_gMa = m_sWn = m_sMa = m_sSaldoWn = m_sSaldoMa = sys::Decimal();
            m_iGrupa = m_iSynt = 0;
        }
    }

    // Runs while the row is current, which makes it the place to save what the group footers will
    // need.
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWykazDekretowBaza::bndDataBeforePrint(band, print);
        fb::DataSet *ds = band.report()->dataSet;
        m_gWn += kwota(ds, "KWOTA_WN");
        m_gMa += kwota(ds, "KWOTA_MA");
        // The name appears on the first row of a group. The counter rises after the row and
        // returns to 0 in the group's footer.
        m_nazwa->caption = m_iGrupa == 0 ? tekst(ds, "NAZWA") : QString();
        // The footers print once the next row is current: this row's texts are kept for them.
        const QVariant klucz = kluczGrupy();
        m_sWartoscGrupy = klucz.isNull() ? QString() : klucz.toString();
        m_sSyntetyka = tekst(ds, "SYNTETYKA");
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWykazDekretowBaza::bndDataAfterPrint(band, printed);
        // Both counters rise before the test of printed, so they count rows handled, whereas the
        // synthetic sums below take printed rows.
        ++m_iGrupa;
        ++m_iSynt;
        if (!printed)
            return;
        m_sWn += kwota(band.report()->dataSet, "KWOTA_WN");
        m_sMa += kwota(band.report()->dataSet, "KWOTA_MA");
    }

    bool m_bSzczegolowy;
    qreal m_xWn = 0, m_xMa = 0, m_w = 0;
    int m_iGrupa = 0, m_iSynt = 0;
    // The m_g sums cover the open group and the m_s ones the open synthetic account. The m_sSaldo
    // pair adds up the nets of its closed groups.
    sys::Decimal m_gWn, m_gMa, m_sWn, m_sMa, m_sSaldoWn, m_sSaldoMa;
    QString m_sWartoscGrupy, m_sSyntetyka;
    report::Label *m_nazwa = nullptr;
    report::Band *bndFootAnal = nullptr, *bndFootSynt = nullptr;
    report::Label *lblGrupa = nullptr, *lblGrupaWn = nullptr, *lblGrupaMa = nullptr, *lblSynt = nullptr;
    report::Label *m_syntWartosci[4] = {};
};

// Registered under two names: false gives the two-line W13, true the three-line W32.
const RejestracjaWydruku rejestracja013(QStringLiteral("Tfrm013"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm013(a.owner, a.query, a.params, false);
});
const RejestracjaWydruku rejestracja032(QStringLiteral("Tfrm032"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm013(a.owner, a.query, a.params, true);
});

} // namespace
