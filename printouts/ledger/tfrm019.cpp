// The general ledger's turnover and balance statement: one line an account with its ten
// amounts, a subtotal a synthetic account, the page sums, and the synthetic accounts' total.
#include "blokkwot.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

namespace {

// Prints accounts with ten amounts and totals them by synthetic account, by page and overall. One
// index from 0 to 9 runs through the headings, fields, page sums, group sums and final totals,
// with WN at even and MA at odd places. bndDataAfterPrint adds a printed row to the group and page
// sums; the group footer shows the group and, once done, passes it into m_syntetycznie, which the
// foot's child band prints. The question asked in vPodstawParametry settles which fields feed
// columns 4 and 5, both on the lines and in the sums.
const QString kMaska = QStringLiteral("### ### ### ##0.00");
// Column i starts at kX0 + i * kKrok and is two units narrower than the step. Column 9 runs from
// 970 to 1046.
constexpr qreal kX0 = 268, kKrok = 78, kW = 76;

class Tfrm019 : public TfrmWydruk {
public:
    Tfrm019(QWidget *owner, fb::Query *query) : TfrmWydruk(owner, true)
    {
        vUklad();
        vPrzygotujDane(query);
        // The period is looked up after vPrzygotujDane has run, and a missing parameter or dmRep
        // leaves the title without a period name.
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        rep()->title = QStringLiteral("Zestawienie obrotów i sald księgi głównej w okresie ")
                       + (dmRep && okres ? dmRep->sOkresNazwa(okres->value().toInt()) : QString());
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Ustawienia obrotów narastających."),
                                              QStringLiteral("Pokazywać obroty narastające łącznie z Bilansem Otwarcia?"),
                                              ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
        m_bZBO = odp == ui::MessageBox::Button::Yes;
        // The layout already stands for the answer Yes, so only No changes anything. The fields
        // whose names end in _BO are the ones shown without the opening balance.
        if (!m_bZBO) {
            m_naglowki[4]->caption = QStringLiteral("Obroty Narastające WN bez BO");
            m_naglowki[5]->caption = QStringLiteral("Obroty  Narast. MA bez BO");
            m_pola[4]->fieldName = QStringLiteral("NARAST_WN_BO");
            m_pola[5]->fieldName = QStringLiteral("NARAST_MA_BO");
        }
        bLiniePionowe();
    }

private:
    void vUklad()
    {
        const char *naglowki[] = {"BO WN", "BO MA", "Obroty Miesięcz. WN", "Obroty  Miesięcz. MA", "Obroty Narast. WN",
                                  "Obroty  Narast. MA", "Saldo początk. WN", "Saldo początk. MA", "Saldo końcowe WN",
                                  "Saldo końcowe MA"};
        // The field list is the one for the default answer and must stay in the order of the
        // headings above.
        const auto pola = blok::pola(true);
        bndColumn->height = 30;
        napis(bndColumn, QStringLiteral("Konto"), 2, 2, 110, 26, 9, true);
        napis(bndColumn, QStringLiteral("Nazwa"), 114, 2, 150, 26, 9, true);
        pole(QStringLiteral("KONTO"), 2, 110);
        pole(QStringLiteral("NAZWA"), 114, 150);
        for (int i = 0; i < 10; ++i) {
            const qreal x = kX0 + i * kKrok;
            m_naglowki[i] = napis(bndColumn, QString::fromUtf8(naglowki[i]), x, 2, kW, 26, 9, true, Qt::AlignHCenter);
            m_naglowki[i]->wordWrap = true;
            m_naglowki[i]->color = report::fromBgr(14869218);
            // A line is drawn before each WN and MA pair except the first. For i = 2 it stands at
            // 268 + 156 - 2 = 422.
            if (i % 2 == 0 && i > 0) {
                auto *linia = bndColumn->add<report::Shape>(report::Shape::Kind::VerticalLine);
                linia->setGeometry(x - 2, 0, 1, bndColumn->height);
            }
            m_pola[i] = pole(pola[std::size_t(i)], x, kW, {}, Qt::AlignRight);
            // bndDataAfterPrint reaches these sums by index, so they have to be added in column
            // order.
            vDodajSume(QStringLiteral("P%1").arg(i), x, kW, kMaska);
        }

        // The header takes no space; it carries the key and the link to the subtotal band.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroup_1"));
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndSynt = rep()->addBand(report::BandType::GroupFooter, 28);
        bndSynt->setObjectName(QStringLiteral("bndSynt"));
        bndSynt->frameBottom = true;
        grupa->groupFooter = bndSynt;
        lblSynt = napis(bndSynt, QString(), 2, 1, kX0 - 6, 12, 8, true, Qt::AlignRight);
        for (int i = 0; i < 10; ++i)
            m_grupa[i] = napis(bndSynt, QString(), kX0 + i * kKrok, 1, kW, 12, 8, true, Qt::AlignRight);
        napis(bndSynt, QStringLiteral("Persaldo : "), 2, 14, kX0 + 8 * kKrok - 6, 12, 8, true, Qt::AlignRight);
        lblPersWn = napis(bndSynt, QString(), kX0 + 8 * kKrok, 14, kW, 12, 8, true, Qt::AlignRight);
        lblPersMa = napis(bndSynt, QString(), kX0 + 9 * kKrok, 14, kW, 12, 8, true, Qt::AlignRight);
        // The subtotal needs at least two printed accounts and an accumulated turnover that is not
        // zero on one side. A group with one account would only repeat its line, so it gets none.
        bndSynt->beforePrint = [this](report::Band &, bool &print) {
            print = m_iWierszy >= 2 && (!m_sumaGrupy[4].isZero() || !m_sumaGrupy[5].isZero());
            lblSynt->caption = QStringLiteral("RAZEM ") + m_sSyntetyka;
            for (int i = 0; i < 10; ++i)
                m_grupa[i]->caption = sys::formatNumber(kMaska, m_sumaGrupy[std::size_t(i)]);
            // The net balance is worked out from the group's closing balances as summed, before
            // the step after printing applies the two-sided rule.
            blok::vPersaldo(m_sumaGrupy[8], m_sumaGrupy[9], lblPersWn, lblPersMa, QStringLiteral("### ### ##0.00"));
        };
        // The printed flag is ignored, so a group whose subtotal was held back still goes into the
        // final total.
        bndSynt->afterPrint = [this](report::Band &, bool) {
            // The synthetic account's own two-sided rule on its balances, then into the total.
            const int dwustronne = dmRep && dmRep->bUstalSaldoDwustronne(m_iOstatnieId, m_sOstatnieKonto) ? 1 : 0;
            // The arguments do not follow the index order: the WN opening and closing balances (6,
            // 8) come first, then the MA ones (7, 9).
            TdmRep::vUstawSaldoDwustronne(dwustronne, m_sumaGrupy[6], m_sumaGrupy[8], m_sumaGrupy[7], m_sumaGrupy[9]);
            blok::operator+=(m_syntetycznie, m_sumaGrupy);
            m_sumaGrupy = {};
            m_iWierszy = 0;
        };

        // The end label is moved to the left so that the ten final totals fit on the same line.
        bndFootChild->height = 16;
        lblKoniec->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        lblKoniec->font = report::printFont(8, true);
        lblKoniec->setGeometry(2, 2, 100, 12);
        napis(bndFootChild, QStringLiteral("Syntetycznie"), 104, 2, kX0 - 110, 12, 8, true, Qt::AlignRight);
        for (int i = 0; i < 10; ++i)
            m_synt[i] = napis(bndFootChild, QString(), kX0 + i * kKrok, 2, kW, 12, 8, true, Qt::AlignRight);
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        if (band.report()->pageNumber() == 1) {
            // Both levels of sums are cleared on page 1, so that another run does not start with
            // the totals of the last one.
            m_sumaGrupy = {};
            m_syntetycznie = {};
            m_iWierszy = 0;
        }
    }

    // The row is left out only when all four figures are present and zero; a missing or null one
    // makes it print.
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        // With the opening balance in either mode: an account with only that prints.
        fb::DataSet *ds = band.report()->dataSet;
        print = false;
        for (const char *p : {"NARAST_WN", "NARAST_MA", "MIES_WN", "MIES_MA"}) {
            fb::Field *f = ds ? ds->findField(QString::fromLatin1(p)) : nullptr;
            if (!f || f->isNull() || !f->asDecimal().isZero())
                print = true;
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        // The fields are chosen by the same answer as the columns, so the sums agree with the
        // printed figures.
        const blok::Kwoty k = blok::doSumy(ds, blok::pola(m_bZBO));
        // Counts printed accounts only; the footer compares it with 2.
        ++m_iWierszy;
        blok::operator+=(m_sumaGrupy, k);
        for (std::size_t i = 0; i < 10; ++i) {
            m_sumy[i].dStrona += k[i];
            m_sumy[i].dRazem += k[i];
        }
        // The group's footer prints once the next row is current.
        fb::Field *s = ds->findField(QStringLiteral("SYNTETYKA"));
        fb::Field *id = ds->findField(QStringLiteral("ID"));
        fb::Field *konto = ds->findField(QStringLiteral("KONTO"));
        m_sSyntetyka = s ? s->asString() : QString();
        // A null or missing identifier becomes 0 for the two-sided check made after the footer.
        m_iOstatnieId = id && !id->isNull() ? id->asInteger() : 0;
        m_sOstatnieKonto = konto ? konto->asString() : QString();
    }

    // Shows the groups closed so far, since a group reaches m_syntetycznie after its footer.
    void bndFootChildBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndFootChildBeforePrint(band, print);
        for (int i = 0; i < 10; ++i)
            m_synt[i]->caption = sys::formatNumber(kMaska, m_syntetycznie[std::size_t(i)]);
    }

    bool m_bZBO = true;
    int m_iWierszy = 0, m_iOstatnieId = 0;
    QString m_sSyntetyka, m_sOstatnieKonto;
    blok::Kwoty m_sumaGrupy{}, m_syntetycznie{};
    report::Label *m_naglowki[10] = {};
    report::DBText *m_pola[10] = {};
    report::Band *bndSynt = nullptr;
    report::Label *lblSynt = nullptr, *lblPersWn = nullptr, *lblPersMa = nullptr;
    report::Label *m_grupa[10] = {}, *m_synt[10] = {};
};

// Ties the name to the factory for this statement.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm019"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm019(a.owner, a.query);
});

} // namespace
