// The states and turnovers of the analytic accounts: each account's ten amounts, its postings of
// the period under it and its amounts again after them; a subtotal a synthetic account with its
// persaldo, and the synthetic accounts' total at the end.
#include "blokkwot.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"
#include <corelib/printing/cpieczatka.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/params.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// The page footer's captions stand left of the first amount column.
constexpr qreal kX0 = 96, kKrok = 62.2, kW = 60;

// The order is a contract for the whole class, since amounts, captions and labels are matched by
// index: 0 and 1 opening, 2 and 3 month, 4 and 5 cumulative, 6 and 7 starting balance, 8 and 9
// closing balance, with WN on even and MA on odd positions.
std::array<QString, 10> polaBloku()
{
    return blok::pola(true, QStringLiteral("SALDO_WN_P"), QStringLiteral("SALDO_MA_P"), QStringLiteral("SALDO_WN_K"),
                      QStringLiteral("SALDO_MA_K"));
}

// Runs a master query of accounts and, per account, a second query for its postings.
// bndDataBeforePrint decides whether the account shows, vOtworzDekrety opens the postings, and
// bndDataAfterPrint saves the amounts for the account footer and adds them to the group. The group
// footer prints and then moves its sums into m_syntetycznie, which the closing band prints.
// Footers work from the saved members, not from the query, because it may already stand on the
// next account.
class Tfrm008 : public TfrmWydruk {
public:
    Tfrm008(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        // Has to exist before vUklad, which hands the pointer to the fields of the detail band.
        // The form is its parent and deletes it.
        queTemp = new fb::Query(this);
        queTemp->setObjectName(QStringLiteral("queTemp"));
        vUklad();
        vPrzygotujDane(query);
        if (dmMain && queRep->database()) {
            sesjaMain()->vPrzydzielDane(queTemp, queRep->database(), queRep->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queTemp, QString());
            sesjaMain()->vPodstawMaskaTime(queTemp);
        }
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        // Kept for the whole report, as vOtworzDekrety binds it again for each account it opens; 0
        // when the query has no such parameter.
        m_iOkres = okres ? okres->value().toInt() : 0;
        rep()->title = QStringLiteral("KSIĘGA GŁÓWNA - Wykaz stanów i obrotów kont analitycznych w okresie ")
                       + (dmRep ? dmRep->sOkresNazwa(m_iOkres) : QString());
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        // Becomes the KSIEG parameter of the postings query, so it must be set before the first
        // account is opened; until then it is -1.
        m_iKsieg = iLinia(params, 1, QStringLiteral("W8"));
        const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Linie wydruku."),
                                              QStringLiteral("Wydruk z liniami pionowymi?"), ui::MessageBox::Icon::Question,
                                              ui::MessageBox::Buttons::YesNo);
        if (odp == ui::MessageBox::Button::Yes && dmRep && dmRep->pieczatka())
            dmRep->pieczatka()->vWstawLinie(qrDetail, true, false);
    }

private:
    void vUklad()
    {
        const char *bloku[] = {"BO WN", "BO MA", "Miesięczne WN", "Miesięczne MA", "Narastające WN", "Narastające MA",
                               "Saldo początkowe WN", "Saldo początkowe MA", "Saldo końcowe WN", "Saldo końcowe MA"};
        const char *stopki[] = {"BO WN", "BO MA", "Miesięcz WN", "Miesięcz MA", "Narast. WN", "Narast. MA",
                                "Saldo pocz WN", "Saldo pocz MA", "Saldo kon WN", "Saldo kon MA"};
        const auto pola = polaBloku();
        bndColumn->height = 66;
        napis(bndColumn, QStringLiteral("Konto"), 2, 1, 150, 11, 9, true);
        napis(bndColumn, QStringLiteral("Nazwa"), 154, 1, 400, 11, 9, true);
        bndData->height = 26;
        bndData->frameTop = bndData->frameBottom = true;
        pole(QStringLiteral("KONTO"), 2, 150)->font = report::printFont(9, true);
        pole(QStringLiteral("NAZWA"), 154, 400)->font = report::printFont(9);
        for (int i = 0; i < 10; ++i) {
            // Columns start at 96, 158.2 and so on to 655.8, each 60 wide with a gap of 2.2. The
            // account footer, group footer and closing total use the same formula, so a change to
            // kX0 or kKrok moves all of them together.
            const qreal x = kX0 + i * kKrok;
            report::Label *l = napis(bndColumn, QString::fromUtf8(bloku[i]), x, 13, kW, 22, 8, false, Qt::AlignRight);
            l->wordWrap = true;
            l->color = report::fromBgr(14869218);
            report::DBText *p = pole(pola[std::size_t(i)], x, kW, QStringLiteral("### ##0.00"), Qt::AlignRight);
            p->setGeometry(x, 13, kW, 11);
            vDodajSume(pola[std::size_t(i)], x, kW);
        }
        auto *kreska = bndColumn->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        kreska->setGeometry(0, 36, bndColumn->width(), 1);
        // One table drives both the caption in the column header and the field in the detail band.
        // wiersz picks the row: for 1 the caption sits at 38 + 13 = 51 and the field at 1 + 9 =
        // 10, which fits the heights 66 and 20.
        const struct { const char *napis, *pole; qreal x, w; int wiersz; Qt::Alignment a; const char *maska; } dekret[] = {
            {"Konto przecistawne", "KONTO_PRZECIW", 2, 140, 0, Qt::AlignLeft, nullptr},
            {"Kwota WN", "KWOTA_WN", 144, 80, 0, Qt::AlignRight, "### ### ##0.00"},
            {"Kwota MA", "KWOTA_MA", 226, 80, 0, Qt::AlignRight, "### ### ##0.00"},
            {"Numer dziennika", "NUMER_DZIENNIKA", 308, 60, 0, Qt::AlignHCenter, nullptr},
            {"Nr dok", "NUMER_DOK", 370, 120, 0, Qt::AlignLeft, nullptr},
            {"LP", "LP", 492, 24, 0, Qt::AlignHCenter, nullptr},
            {"Data oper. gosp.", "DATA_OP", 518, 98, 0, Qt::AlignHCenter, nullptr},
            {"Data dokumentu", "DATA_DOK", 618, 98, 0, Qt::AlignLeft, nullptr},
            {"Nr rach", "NR_RACH", 2, 140, 1, Qt::AlignLeft, nullptr},
            {"Treść", "TRESC", 144, 572, 1, Qt::AlignLeft, nullptr}};
        qrDetail = rep()->addBand(report::BandType::SubDetail, 20);
        qrDetail->setObjectName(QStringLiteral("qrDetail"));
        for (const auto &d : dekret) {
            napis(bndColumn, QString::fromUtf8(d.napis), d.x, 38 + 13 * d.wiersz, d.w, 12, 8, false, d.a);
            auto *t = qrDetail->add<report::DBText>(queTemp, QString::fromLatin1(d.pole));
            t->font = report::printFont(7);
            t->autoSize = false;
            t->alignment = d.a | Qt::AlignVCenter;
            t->mask = d.maska ? QString::fromLatin1(d.maska) : QString();
            t->setGeometry(d.x, 1 + 9 * d.wiersz, d.w, 9);
        }
        // Shows a posting when its ID is positive and at least one amount is not zero: ID 15 with
        // 0.00 and 200.00 prints, ID 15 with two nulls does not.
        qrDetail->beforePrint = [this](report::Band &, bool &print) {
            fb::Field *id = queTemp->findField(QStringLiteral("ID"));
            auto zero = [this](const char *p) {
                fb::Field *f = queTemp->findField(QString::fromLatin1(p));
                // A missing figure counts as zero here, the opposite of bndDataBeforePrint, where
                // it makes the account print.
                return !f || f->isNull() || f->asDecimal().isZero();
            };
            print = id && !id->isNull() && id->asInteger() > 0 && !(zero("KWOTA_WN") && zero("KWOTA_MA"));
        };
        qrDetail->onMasterRow = [this](report::Band &band) { vOtworzDekrety(band); };

        // One group a synthetic account, and inside it one an account, whose footer repeats the
        // account's amounts after its postings.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroup"));
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        auto *konto = rep()->addBand(report::BandType::GroupHeader, 0);
        konto->setObjectName(QStringLiteral("bndGroupKonto"));
        konto->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("ID")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndFootKonto = rep()->addBand(report::BandType::GroupFooter, 24);
        bndFootKonto->setObjectName(QStringLiteral("bndFootKonto"));
        konto->groupFooter = bndFootKonto;
        for (int i = 0; i < 10; ++i) {
            const qreal x = kX0 + i * kKrok;
            napis(bndFootKonto, QString::fromUtf8(stopki[i]), x, 1, kW, 10, 7, false, Qt::AlignRight);
            m_konto[i] = napis(bndFootKonto, QString(), x, 12, kW, 10, 7, false, Qt::AlignRight);
        }
        // The flag is raised by vOtworzDekrety and dropped here, so an account without postings
        // does not repeat its amounts. The figures come from m_kwotyKonta, saved when the
        // account's line printed.
        bndFootKonto->beforePrint = [this](report::Band &, bool &print) {
            print = m_bStopkaKonta;
            for (int i = 0; i < 10; ++i)
                m_konto[i]->caption = sys::formatNumber(QStringLiteral("### ##0.00"), m_kwotyKonta[std::size_t(i)]);
            m_bStopkaKonta = false;
        };

        bndFootSynt = rep()->addBand(report::BandType::GroupFooter, 26);
        bndFootSynt->setObjectName(QStringLiteral("bndFootSynt"));
        bndFootSynt->frameBottom = true;
        grupa->groupFooter = bndFootSynt;
        lblSynt = napis(bndFootSynt, QString(), 2, 1, 300, 11, 8, true);
        napis(bndFootSynt, QStringLiteral("Persaldo : "), kX0 + 6 * kKrok, 1, 2 * kKrok, 11, 8, true, Qt::AlignRight);
        lblPersWn = napis(bndFootSynt, QString(), kX0 + 8 * kKrok, 1, kW, 11, 8, true, Qt::AlignRight);
        lblPersMa = napis(bndFootSynt, QString(), kX0 + 9 * kKrok, 1, kW, 11, 8, true, Qt::AlignRight);
        for (int i = 0; i < 10; ++i)
            m_grupa[i] = napis(bndFootSynt, QString(), kX0 + i * kKrok, 13, kW, 11, 8, false, Qt::AlignRight);
        bndFootSynt->beforePrint = [this](report::Band &, bool &print) { vStopkaSynt(print); };
        // Ignores the printed flag, so the total does not depend on whether the footer was shown.
        // The two-sided balance call comes first, with the sums passed as WN starting, WN closing,
        // MA starting, MA closing; then the group is added and cleared. Clearing earlier would
        // lose it, and not clearing would carry it into the next synthetic account.
        bndFootSynt->afterPrint = [this](report::Band &, bool) {
            const int dwustronne = dmRep && dmRep->bUstalSaldoDwustronne(m_iOstatnieId, m_sOstatnieKonto) ? 1 : 0;
            TdmRep::vUstawSaldoDwustronne(dwustronne, m_sumaGrupy[6], m_sumaGrupy[8], m_sumaGrupy[7], m_sumaGrupy[9]);
            blok::operator+=(m_syntetycznie, m_sumaGrupy);
            m_sumaGrupy = {};
        };

        bndFootChild->height = 30;
        lblKoniec->top = 15;
        napis(bndFootChild, QStringLiteral("Syntetycznie"), 2, 1, 100, 11, 8, true);
        for (int i = 0; i < 10; ++i)
            m_synt[i] = napis(bndFootChild, QString(), kX0 + i * kKrok, 1, kW, 11, 7, true, Qt::AlignRight);
    }

    // Relies on the verdict bndDataBeforePrint stored for the same account. Loads the account's
    // postings of the period, or leaves the band without a data set so that nothing is listed.
    void vOtworzDekrety(report::Band &band)
    {
        queTemp->close();
        // Cleared up front, so a hidden account or an empty result leaves no rows from the
        // previous account attached.
        band.dataSet = nullptr;
        if (!m_bWierszWidoczny)
            return;
        // Parameters are looked up by name below, so the text has to be set first. The setting
        // bNumerRDok changes the order within the period from INDEKS_DOK to NUMER_DOK.
        queTemp->setSql(QStringLiteral("SELECT * FROM JV_TRANSAKCJE_KONTA(:KONTO,:KSIEG,:TYP_DOK) WHERE ID_OKRESU = :OKRES\n")
                        + (dmRep && dmRep->bNumerRDok() ? QStringLiteral("ORDER BY ID_OKRESU,NUMER_DOK,LP")
                                                        : QStringLiteral("ORDER BY ID_OKRESU,INDEKS_DOK,LP")));
        fb::Field *id = queRep->findField(QStringLiteral("ID"));
        fb::Param *typ = queRep->params().find(QStringLiteral("TYP_DOK"));
        queTemp->paramByName(QStringLiteral("KONTO")) = id && !id->isNull() ? QVariant(id->asInteger()) : QVariant();
        queTemp->paramByName(QStringLiteral("KSIEG")) = m_iKsieg;
        queTemp->paramByName(QStringLiteral("TYP_DOK")) = typ && !typ->isNull() ? typ->value() : QVariant();
        queTemp->paramByName(QStringLiteral("OKRES")) = m_iOkres;
        queTemp->open();
        fb::Field *pierwszy = queTemp->findField(QStringLiteral("ID"));
        // A first row with a null ID counts as no postings: the band stays without data and the
        // account footer is not requested.
        if (!queTemp->eof() && pierwszy && !pierwszy->isNull()) {
            band.dataSet = queTemp;
            m_bStopkaKonta = true;
        }
    }

    void vStopkaSynt(bool &print)
    {
        // The cumulative turnovers decide: if both are zero the subtotal stays hidden, whatever
        // the other eight amounts hold.
        print = !m_sumaGrupy[4].isZero() || !m_sumaGrupy[5].isZero();
        lblSynt->caption = QStringLiteral("Razem konto syntetyczne ") + m_sSyntetyka;
        const bool dwustronne = dmRep && dmRep->bSprawdzSaldoDwustronne(m_sSyntetyka);
        // Pairs 0, 3 and 4 are the cells 0-1, 6-7 and 8-9, the balances, whose presentation
        // depends on dwustronne; cells 2 to 5 are turnovers and are formatted plainly below.
        for (int para : {0, 3, 4}) {
            if (dmRep)
                dmRep->vPodstawSaldo(dwustronne, m_grupa[2 * para], m_sumaGrupy[std::size_t(2 * para)], m_grupa[2 * para + 1],
                                     m_sumaGrupy[std::size_t(2 * para + 1)]);
        }
        for (int i : {2, 3, 4, 5})
            m_grupa[i]->caption = sys::formatNumber(kMaska, m_sumaGrupy[std::size_t(i)]);
        blok::vPersaldo(m_sumaGrupy[8], m_sumaGrupy[9], lblPersWn, lblPersMa, kMaska);
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // The sums live in members and outlast a run, so the first page's header starts them from
        // zero when the same report is run again.
        if (band.report()->pageNumber() == 1) {
            m_sumaGrupy = {};
            m_syntetycznie = {};
            m_bStopkaKonta = false;
        }
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        // Opening balances are not tested: BO_WN 500.00 with four zero turnovers leaves the
        // account out.
        print = false;
        for (const char *p : {"NARAST_WN", "NARAST_MA", "MIES_WN", "MIES_MA"}) {
            fb::Field *f = ds ? ds->findField(QString::fromLatin1(p)) : nullptr;
            if (!f || f->isNull() || !f->asDecimal().isZero())
                print = true;
        }
        m_bWierszWidoczny = print;
        if (!print)
            m_bStopkaKonta = false;
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        m_kwotyKonta = blok::wiersz(ds, polaBloku());
        const blok::Kwoty k = blok::doSumy(ds, polaBloku());
        blok::operator+=(m_sumaGrupy, k);
        for (std::size_t i = 0; i < 10; ++i) {
            // Works only while vUklad calls vDodajSume in the order of polaBloku, as slot i of
            // m_sumy takes amount i. The base method is not called, so this is where the column
            // sums grow.
            m_sumy[i].dStrona += k[i];
            m_sumy[i].dRazem += k[i];
        }
        fb::Field *s = ds->findField(QStringLiteral("SYNTETYKA"));
        fb::Field *id = ds->findField(QStringLiteral("ID"));
        fb::Field *konto = ds->findField(QStringLiteral("KONTO"));
        // Identity of the last printed account, read by the group footer for its caption and for
        // the two-sided check.
        m_sSyntetyka = s ? s->asString() : QString();
        m_iOstatnieId = id && !id->isNull() ? id->asInteger() : 0;
        m_sOstatnieKonto = konto ? konto->asString() : QString();
    }

    void bndFootChildBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndFootChildBeforePrint(band, print);
        for (int i = 0; i < 10; ++i)
            m_synt[i]->caption = sys::formatNumber(kMaska, m_syntetycznie[std::size_t(i)]);
    }

    fb::Query *queTemp = nullptr;
    int m_iOkres = 0, m_iKsieg = -1, m_iOstatnieId = 0;
    bool m_bStopkaKonta = false, m_bWierszWidoczny = false;
    QString m_sSyntetyka, m_sOstatnieKonto;
    // Three stages of the same ten amounts: the last printed account, the running synthetic
    // account and the finished synthetic accounts.
    blok::Kwoty m_kwotyKonta{}, m_sumaGrupy{}, m_syntetycznie{};
    report::Band *qrDetail = nullptr, *bndFootKonto = nullptr, *bndFootSynt = nullptr;
    report::Label *m_konto[10] = {}, *m_grupa[10] = {}, *m_synt[10] = {};
    report::Label *lblSynt = nullptr, *lblPersWn = nullptr, *lblPersMa = nullptr;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm008"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm008(a.owner, a.query);
});

} // namespace
