// The overdue settlements summary (114): the balances list of overdue items (or items falling
// due) condensed into one row per age bracket, with the debit, credit and balance of all its
// accounts, and a closing row over every bracket.
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include "corelib/session/sesja.h"
#include <stdexcept>

namespace {

// One mask for the sums and balances, so that the bracket rows, the group footers and the closing
// row line up digit for digit.
const QString kMaska = QStringLiteral("### ### ### ##0.00");

// The label takes its height from the band, two units less than the band's own, so the band's
// height has to be set before this is called. A band of 14 gives a label 12 high starting at 1.
report::Label *etykieta(report::Band *b, const QString &t, qreal l, qreal w, int px, bool gruba,
                        Qt::Alignment al = Qt::AlignLeft)
{
    auto *e = b->add<report::Label>(t);
    e->font = report::printFont(report::pointsToPixels(px), gruba);
    e->autoSize = false;
    // Callers choose only the horizontal side. Vertical centring is added here, so a caller's
    // value must not carry a vertical flag of its own.
    e->alignment = al | Qt::AlignVCenter;
    e->setGeometry(l, 1, w, b->height - 2);
    return e;
}

// Puts the net amount on the side that outweighs the other and a zero on the opposite one, so no
// negative figure is printed. Debit 500.00 against credit 320.00 gives 180.00 and 0.00, and equal
// sides give two zeros.
void vSaldo(const sys::Decimal &wn, const sys::Decimal &ma, report::Label *sWn, report::Label *sMa)
{
    sWn->caption = sys::formatNumber(kMaska, wn > ma ? wn - ma : sys::Decimal());
    sMa->caption = sys::formatNumber(kMaska, ma > wn ? ma - wn : sys::Decimal());
}

// The report does not print the account list record by record. The constructor adds the list up
// into six debit and six credit slots, and bWiersz then feeds the data band one bracket at a time
// from those slots.
class Tfrm114 : public TfrmWydruk {
public:
    // The layout is built first because bWiersz and the footer write into the labels that vUklad
    // creates. The sums are taken once here, and later runs only reread them.
    Tfrm114(QWidget *owner, fb::Query *callerQuery) : TfrmWydruk(owner, true)
    {
        vUklad();
        TfrmWydruk::vPrzygotujDane(callerQuery);
        // The brackets' sums over every account of the list, once.
        if (fb::DataSet *ds = rep()->dataSet) {
            // The report is detached from the data before the walk, so moving the cursor does not
            // happen under a data set the report still holds. The local pointer keeps the set
            // within reach.
            rep()->dataSet = nullptr;
            // Each account record carries up to six pairs of amounts, numbered from 1, while the
            // arrays count from 0: WN_3 is added to m_wn[2]. The loop goes through the entire list
            // before anything is printed.
            for (ds->first(); !ds->eof(); ds->next())
                for (int k = 1; k <= 6; ++k) {
                    // A field that the query does not have, or one holding NULL, adds nothing to
                    // its bracket. Lists with fewer than six pairs therefore pass through the same
                    // loop.
                    const fb::Field *wn = ds->findField(QStringLiteral("WN_%1").arg(k));
                    const fb::Field *ma = ds->findField(QStringLiteral("MA_%1").arg(k));
                    if (wn && !wn->isNull())
                        m_wn[k - 1] += wn->asDecimal();
                    if (ma && !ma->isNull())
                        m_ma[k - 1] += ma->asDecimal();
                }
            // Leaves the cursor on the first record again instead of past the end.
            ds->first();
        }
        rep()->dataSet = nullptr;
        // With no data set attached, the rows come from this callback: every true answer stands
        // for one row whose captions bWiersz has just set, and false ends the data.
        rep()->onNeedData = [this](report::Report &) { return bWiersz(); };
    }

    // Reads the parameter text by line: 0 is the mode, 2 the limits separated by commas, 3 the
    // date. The limits kept here decide how many rows bWiersz produces and what they are called.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        m_tryb = parametry::iLinia(sParametry, 0, 114);
        // The list is emptied first, so a repeated call replaces the limits instead of adding to
        // them.
        m_przedzialy.clear();
        // The window writes unset limits as NULL: they make no row ("DO NULL DNI" would bound nothing).
        for (const QString &p : parametry::sLinia(sParametry, 2, 114).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (p.trimmed() != QLatin1String("NULL"))
                m_przedzialy << p.trimmed();
        const QString sData = parametry::sLinia(sParametry, 3, 114);
        // The same limits serve the title as a joined list, so "30, 60,NULL" reads "30,60" there.
        // With no usable limit, the title says that no number of days was given.
        const QString opis = m_przedzialy.isEmpty() ? QStringLiteral(" BEZ ILOŚCI DNI ") : m_przedzialy.join(QLatin1Char(','));
        rep()->title = QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ ") + sData
                       + (m_tryb != 0 ? QStringLiteral(" DO OPŁACENIA ") : QStringLiteral(" PRZETERMINOWANE ")) + opis
                       + QStringLiteral(" ROK ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    // Prints bracket m_wiersz and moves on. Limits 30 and 60 give "DO 30 DNI", "DO 60 DNI" and
    // "PONAD 60 DNI", after which the next call returns false. Five limits give the full six rows.
    bool bWiersz()
    {
        const int i = m_wiersz;
        if (i > 5)
            return false;
        // The number of limits separates the three kinds of caption: below it a row is bounded by
        // its own limit, at it the row is open-ended and quotes the last limit, and with no limits
        // the single row is named after the mode.
        const int n = int(m_przedzialy.size());
        if (i < n)
            qrlInfo->caption = QStringLiteral("DO ") + m_przedzialy[i] + QStringLiteral(" DNI ");
        else if (i > 0)
            qrlInfo->caption = QStringLiteral("PONAD ") + m_przedzialy[i - 1] + QStringLiteral(" DNI ");
        else
            qrlInfo->caption = m_tryb == 0   ? QStringLiteral("ROZRACHUNKI PRZETERMINOWANE")
                               : m_tryb == 1 ? QStringLiteral("ROZRACHUNKI DO OPŁACENIA")
                                             : QString();
        // The amounts use the same index as the caption, so limit number i must describe the slot
        // filled from fields WN_(i+1) and MA_(i+1).
        qrlWN->caption = sys::formatNumber(kMaska, m_wn[i]);
        qrlMA->caption = sys::formatNumber(kMaska, m_ma[i]);
        vSaldo(m_wn[i], m_ma[i], qrlSaldoWN, qrlSaldoMA);
        m_wiersz = i + 1;
        // After the open-ended row the counter jumps to 6, the end mark, so unused brackets make
        // no rows. With two limits, the row at index 2 sets the counter to 3, and 2 < 3 ends the
        // list. With no limits this happens after the first row.
        if (n < m_wiersz)
            m_wiersz = 6;
        return true;
    }

    // Places five columns in the left half of the band. For a band 1000 wide, W is 500: the first
    // amount column starts at 200 and is 71 wide, the next starts at 275, which leaves a gap of 4.
    void vUklad()
    {
        const qreal W = bndData->width() / 2;
        bndHeader->frameBottom = true;
        bndTitle->frameBottom = true;
        // Every run begins with the title, so the row counter is set back here. Without it a print
        // after a preview would find the counter at 6 and have no rows. The sums stay as the
        // constructor left them.
        bndTitle->beforePrint = [this](report::Band &, bool &) { m_wiersz = 0; };
        const qreal x[] = {2, W * 0.40, W * 0.55, W * 0.70, W * 0.85};
        const qreal w = W * 0.15 - 4;
        kolumna(QStringLiteral("Okres przeterminowania"), x[0], x[1] - 6)->font = report::printFont(report::pointsToPixels(8), true);
        int k = 1;
        for (const char *t : {"WN", "MA", "Saldo WN", "Saldo MA"})
            kolumna(QString::fromLatin1(t), x[k++], w, Qt::AlignRight)->font = report::printFont(report::pointsToPixels(8), true);
        // The height has to come before the labels, because etykieta sizes them from it.
        bndData->height = 14;
        qrlInfo = etykieta(bndData, {}, x[0], x[1] - 6, 6, false);
        qrlWN = etykieta(bndData, {}, x[1], w, 6, false, Qt::AlignRight);
        qrlMA = etykieta(bndData, {}, x[2], w, 6, false, Qt::AlignRight);
        qrlSaldoWN = etykieta(bndData, {}, x[3], w, 6, false, Qt::AlignRight);
        qrlSaldoMA = etykieta(bndData, {}, x[4], w, 6, false, Qt::AlignRight);
        qrlInfo->setObjectName(QStringLiteral("qrlInfo"));

        bndFoot->height = 16;
        bndFoot->frameBottom = true;
        bndFootChild->enabled = false;
        auto *info = etykieta(bndFoot, QStringLiteral(" WSZYSTKIE "), x[0], x[1] - 6, 6, true);
        info->setObjectName(QStringLiteral("qrlSumaInfo"));
        auto *sWn = etykieta(bndFoot, {}, x[1], w, 6, true, Qt::AlignRight);
        auto *sMa = etykieta(bndFoot, {}, x[2], w, 6, true, Qt::AlignRight);
        auto *sSWn = etykieta(bndFoot, {}, x[3], w, 6, true, Qt::AlignRight);
        auto *sSMa = etykieta(bndFoot, {}, x[4], w, 6, true, Qt::AlignRight);
        // The total covers all six slots, whatever number of rows bWiersz printed. Its balance is
        // taken from the two totals and not by adding the rows' balances: brackets of 100/40 and
        // 10/50 show 60 debit and 40 credit, while the closing row has 110/90 and shows 20 debit.
        bndFoot->beforePrint = [this, sWn, sMa, sSWn, sSMa](report::Band &, bool &) {
            sys::Decimal wn, ma;
            for (int i = 0; i < 6; ++i) {
                wn += m_wn[i];
                ma += m_ma[i];
            }
            sWn->caption = sys::formatNumber(kMaska, wn);
            sMa->caption = sys::formatNumber(kMaska, ma);
            vSaldo(wn, ma, sSWn, sSMa);
        };
        // The totals are worked out afresh whenever the footer prints, so nothing has to be
        // carried or cleared after it.
        bndFoot->afterPrint = nullptr;
    }

    // Both record handlers are empty on purpose of the design: the captions are set in bWiersz,
    // and there is no current record to read or to add to page sums.
    void bndDataBeforePrint(report::Band &, bool &) override {}
    void bndDataAfterPrint(report::Band &, bool) override {}

    // Mode 0 stands for overdue items. The title treats any other value as items falling due,
    // while the single row without limits gets a caption only for 0 and 1.
    int m_tryb = 0;
    QStringList m_przedzialy;
    // Slot k holds bracket k + 1, summed over all accounts. Only the constructor writes to these
    // arrays.
    sys::Decimal m_wn[6], m_ma[6];
    // Index of the bracket to print next, 0 to 5. The value 6 means that the rows are finished.
    int m_wiersz = 0;
    report::Label *qrlInfo = nullptr, *qrlWN = nullptr, *qrlMA = nullptr, *qrlSaldoWN = nullptr, *qrlSaldoMA = nullptr;
};

// A namespace-scope object, so its constructor runs during static initialisation and registers the
// form without any call from elsewhere. The lambda creates the form only when it is invoked.
const RejestracjaWydruku r114(QStringLiteral("Tfrm114"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm114(a.owner, a.query);
});

// 112: every account of the overdue list with its sums by age bracket, a line per synthetic
// account, page sums carried from page to page and the report's totals.
class Tfrm112 : public TfrmWydruk {
public:
    // The layout must exist before the data is prepared, because vPodstawParametry writes its
    // bracket captions into the labels that vUklad collects in m_podpisy.
    Tfrm112(QWidget *owner, fb::Query *callerQuery) : TfrmWydruk(owner, true)
    {
        vUklad();
        vPrzygotujDane(callerQuery);
    }

    // Turns the limits into the title and the six bracket captions. It requires all six labels in
    // m_podpisy, since it addresses them by index.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int tryb = parametry::iLinia(sParametry, 0, 112);
        parametry::sLinia(sParametry, 1, 112);
        QStringList granice;
        // Unset limits come as NULL: they bound no bracket.
        for (const QString &p : parametry::sLinia(sParametry, 2, 112).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (p.trimmed() != QLatin1String("NULL") && granice.size() < 5)
                granice << p.trimmed();
        const QString sData = parametry::sLinia(sParametry, 3, 112);
        rep()->title = QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ ") + sData
                       + (tryb == 0 ? QStringLiteral(" PRZETERMINOWANE ") : QStringLiteral(" DO OPŁACENIA "))
                       + (granice.isEmpty() ? QStringLiteral(" BEZ ILOŚCI DNI ") : granice.join(QLatin1Char(',')))
                       + QStringLiteral(" ROK ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        // All captions are blanked first, so brackets beyond the given limits stay without a
        // heading and nothing remains from an earlier call.
        for (report::Label *l : m_podpisy)
            l->caption.clear();
        if (granice.isEmpty()) {
            m_podpisy[0]->caption = tryb == 0 ? QStringLiteral("PRZETERMINOWANE ") : QStringLiteral("DO OPŁACENIA ");
        } else {
            // Limits 30, 60 and 90 give "DO 30 DNI", "DO 60 DNI" and "DO 90 DNI" in labels 0 to 2,
            // then "PONAD 90 DNI" in label 3, while labels 4 and 5 stay empty.
            for (int k = 0; k < granice.size(); ++k)
                m_podpisy[k]->caption = QStringLiteral("DO ") + granice[k] + QStringLiteral(" DNI");
            m_podpisy[granice.size()]->caption = QStringLiteral("PONAD ") + granice.last() + QStringLiteral(" DNI");
        }
    }

private:
    // Left edge of the first amount column and the step between columns. Twelve columns end at 322
    // + 12 * 60 = 1042, and headings, rows and footers all compute their places from this pair.
    static constexpr qreal kX = 322, kW = 60;
    // Maps a column index to its field: even is debit, odd is credit, two columns to a bracket.
    // Index 0 is WN_1, 5 is MA_3 and 11 is MA_6. This name hides the base class's pole, so calls
    // to that one must be qualified.
    static QString pole(int i) { return QStringLiteral("%1_%2").arg(i % 2 == 0 ? QStringLiteral("WN") : QStringLiteral("MA")).arg(i / 2 + 1); }

    void vUklad()
    {
        report::Report *r = rep();
        qrStrona->font = report::printFont(report::pointsToPixels(6));
        bndColumn->height = 44;
        kolumna(QStringLiteral("Konto"), 2, 150)->height = 13;
        kolumna(QStringLiteral("Nazwa"), 154, 400)->height = 13;
        // Each bracket takes two amount columns: one caption over the pair and the debit and
        // credit headings below it. For k = 2 the caption starts at 322 + 240 = 562 and is 118
        // wide.
        for (int k = 0; k < 6; ++k) {
            report::Label *p = kolumna({}, kX + 2 * kW * k, 2 * kW - 2, Qt::AlignHCenter);
            p->setObjectName(QStringLiteral("qrlP%1").arg(k + 1));
            p->top = 15;
            p->height = 13;
            // The order of insertion is the bracket order on which vPodstawParametry relies when
            // it picks labels by index.
            m_podpisy.push_back(p);
            for (int s = 0; s < 2; ++s) {
                report::Label *n = kolumna(s == 0 ? QStringLiteral("WN") : QStringLiteral("MA"), kX + kW * (2 * k + s), kW - 2,
                                           Qt::AlignHCenter);
                n->top = 29;
                n->height = 13;
            }
        }
        // The row has two lines: account and name on the first, and the twelve amounts on the
        // second, from 14 down.
        bndData->height = 28;
        report::DBText *k = TfrmWydruk::pole(QStringLiteral("KONTO"), 2, 150);
        k->height = 13;
        TfrmWydruk::pole(QStringLiteral("NAZWA"), 154, 600)->height = 13;
        for (int i = 0; i < 12; ++i) {
            report::DBText *d = TfrmWydruk::pole(pole(i), kX + kW * i, kW - 2, QStringLiteral("### ### ### ##0.00"), Qt::AlignRight);
            d->top = 14;
            d->height = 13;
            // The page sum is registered with the same field, position and width as the amount
            // above it, so the sum stands directly under its column.
            vDodajSume(pole(i), kX + kW * i, kW - 2, QStringLiteral("### ### ### ##0.00"));
        }
        auto *grupa = r->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroupSynt"));
        // Accounts are grouped by the first three characters of their number, so "201-1" and
        // "201-7" share the group "201".
        grupa->groupKey = [this] { return queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        // The group's prefix is remembered while its record is current. The footer prints this
        // copy, because by then the query may already stand on an account of the next group.
        grupa->afterPrint = [this](report::Band &, bool) { m_synt = queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        auto *stopka = r->addBand(report::BandType::GroupFooter, 16);
        stopka->setObjectName(QStringLiteral("bndFootSynt"));
        stopka->frameTop = stopka->frameBottom = true;
        grupa->groupFooter = stopka;
        auto *napis = stopka->add<report::Label>();
        napis->font = report::printFont(report::pointsToPixels(7), true);
        napis->autoSize = false;
        napis->alignment = Qt::AlignRight | Qt::AlignVCenter;
        napis->setGeometry(2, 1, kX - 12 - 2, 14);
        std::vector<report::Label *> sumy;
        for (int i = 0; i < 12; ++i) {
            auto *e = stopka->add<report::Label>();
            e->font = report::printFont(report::pointsToPixels(6), true);
            e->autoSize = false;
            e->alignment = Qt::AlignRight | Qt::AlignVCenter;
            e->setGeometry(kX + kW * i, 1, kW - 2, 14);
            sumy.push_back(e);
        }
        // The label list is copied into the handler, since the local vector is gone once vUklad
        // returns. The position in the list is also the index in m_syntSumy.
        stopka->beforePrint = [this, napis, sumy](report::Band &, bool &) {
            napis->caption = QStringLiteral("RAZEM KONTO ") + m_synt;
            for (int i = 0; i < 12; ++i)
                sumy[i]->caption = sys::formatNumber(kMaska, m_syntSumy[i]);
        };
        // The sums are cleared only after the footer has shown them, so the next group starts from
        // zero.
        stopka->afterPrint = [this](report::Band &, bool) {
            for (sys::Decimal &d : m_syntSumy)
                d = sys::Decimal();
        };
    }

    // Clears the group sums on page 1 alone, so a new run does not inherit amounts from one that
    // stopped midway. On later pages they must survive, because a group may continue over a page
    // break.
    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        if (band.report()->pageNumber() == 1)
            for (sys::Decimal &d : m_syntSumy)
                d = sys::Decimal();
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        // A row that was not printed is left out, so the group sums agree with what can be read on
        // paper.
        if (!printed)
            return;
        for (int i = 0; i < 12; ++i) {
            const fb::Field *f = queRep->findField(pole(i));
            if (f && !f->isNull())
                m_syntSumy[i] += f->asDecimal();
        }
    }

    std::vector<report::Label *> m_podpisy;
    QString m_synt;
    // Running sums of the current synthetic account, in the column order given by pole.
    sys::Decimal m_syntSumy[12];
};

const RejestracjaWydruku r112(QStringLiteral("Tfrm112"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm112(a.owner, a.query);
});

// 113, 117, 121: every account of the overdue list (or one account with its sub-accounts) with
// its overdue items by age bracket, each account's sums, the synthetic accounts' sums (all
// accounts only) and page sums carried from page to page.
class Tfrm113 : public TfrmWydruk {
public:
    // The steps depend on each other: the item query must exist before vUklad binds fields to it,
    // the labels before the parameters write captions, and the parameters before the account can
    // be tested.
    Tfrm113(QWidget *owner, fb::Query *callerQuery, QStringList *params) : TfrmWydruk(owner, true)
    {
        queKonto = new fb::Query(this);
        queKonto->setObjectName(QStringLiteral("queKonto"));
        vUklad();
        vPodstawParametry(params);
        // An empty account means the whole list. The flag also decides whether the synthetic
        // accounts' sums are printed.
        m_wszystkie = m_konto.trimmed().isEmpty();
        if (callerQuery && dmMain) {
            // The item query works on the caller's database and transaction, so the items are read
            // in the same transaction as the account list.
            sesjaMain()->vPrzydzielDane(queKonto, callerQuery->database(), callerQuery->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queKonto, QString());
            sesjaMain()->vPodstawMaskaTime(queKonto);
        }
        // The parameter names here are the ones bndDataBeforePrint sets by name for each account,
        // so a change in either place needs the same change in the other.
        queKonto->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETER_POZ(:I_PRZOD,:I_KONTO,:DATA_PLAT,:P1,:P2,:P3,:P4,:P5) "
                                        "ORDER BY ID"));
        bool bJedno = false;
        if (!m_wszystkie && callerQuery) {
            try {
                bool ok = false;
                // The account arrives as text and must be a whole number. Text such as "12a"
                // raises the exception, which leads to the ordinary preparation at the end of the
                // constructor.
                const int konto = m_konto.trimmed().toInt(&ok);
                if (!ok)
                    throw std::runtime_error("konto");
                queRep->close();
                if (dmMain)
                    sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
                queRep->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETERMINOWANE(:I_PRODZ,:ID_KONTO,:DATA,:P1,:P2,:P3,:P4,:p5)"));
                queRep->prepare();
                // The caller's values are copied by position, up to the shorter of the two
                // parameter lists, so both statements must keep their parameters in the same
                // order.
                const int n = std::min(callerQuery->params().count(), queRep->params().count());
                for (int i = 0; i < n; ++i)
                    queRep->params()[i].setValue(callerQuery->params()[i].value());
                // This must follow the copying, or the caller's value in the same position would
                // replace the chosen account.
                queRep->paramByName(QStringLiteral("ID_KONTO")).setValue(konto);
                queRep->open();
                if (dmMain) {
                    sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                    sesjaMain()->vPodstawMaskaTime(queRep);
                }
                // The report receives the data set only after the query has opened, and bJedno is
                // set last, so an earlier failure still takes the general path.
                rep()->dataSet = queRep;
                vPoliczRekordy();
                bJedno = true;
            } catch (const std::exception &) {
                bJedno = false;
            }
        }
        if (!bJedno)
            vPrzygotujDane(callerQuery);
    }

    // Works like its counterpart in 112 but keeps mode, limits and date in members, because
    // bndDataBeforePrint passes them to the item query again for every account.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        m_tryb = parametry::iLinia(sParametry, 0, 113);
        m_konto = parametry::sLinia(sParametry, 1, 113);
        m_granice.clear();
        // The cap of five matches both the item query's P1 to P5 and the six captions, the last of
        // which is for the open-ended bracket.
        for (const QString &p : parametry::sLinia(sParametry, 2, 113).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (p.trimmed() != QLatin1String("NULL") && m_granice.size() < 5)
                m_granice << p.trimmed();
        const QString sData = parametry::sLinia(sParametry, 3, 113);
        m_data = dmRep ? dmRep->tUstalData(sData) : QDateTime();
        rep()->title = QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ ") + sData
                       + (m_tryb == 0 ? QStringLiteral(" PRZETERMINOWANE ") : QStringLiteral(" DO OPŁACENIA "))
                       + (m_granice.isEmpty() ? QStringLiteral(" BEZ ILOŚCI DNI ") : m_granice.join(QLatin1Char(',')))
                       + QStringLiteral(" ROK ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        for (report::Label *l : m_podpisy)
            l->caption.clear();
        if (m_granice.isEmpty()) {
            m_podpisy[0]->caption = m_tryb == 0 ? QStringLiteral("PRZETERMINOWANE ") : QStringLiteral("DO OPŁACENIA ");
        } else {
            for (int k = 0; k < m_granice.size(); ++k)
                m_podpisy[k]->caption = QStringLiteral("DO ") + m_granice[k] + QStringLiteral(" DNI");
            m_podpisy[m_granice.size()]->caption = QStringLiteral("PONAD ") + m_granice.last() + QStringLiteral(" DNI");
        }
    }

private:
    static constexpr qreal kX = 322, kW = 60;
    static QString kolumnaKwoty(int i)
    {
        return QStringLiteral("%1_%2").arg(i % 2 == 0 ? QStringLiteral("WN") : QStringLiteral("MA")).arg(i / 2 + 1);
    }

    // Returns thirteen labels: 0 to 11 are the amounts in the order of kolumnaKwoty, and 12 is the
    // caption to their left. The footer handlers rely on index 12.
    std::vector<report::Label *> wierszSum(report::Band *b)
    {
        std::vector<report::Label *> w;
        for (int i = 0; i < 12; ++i) {
            auto *e = b->add<report::Label>();
            e->font = report::printFont(report::pointsToPixels(6), true);
            e->autoSize = false;
            e->alignment = Qt::AlignRight | Qt::AlignVCenter;
            e->setGeometry(kX + kW * i, 1, kW - 2, 14);
            w.push_back(e);
        }
        auto *n = b->add<report::Label>();
        n->font = report::printFont(report::pointsToPixels(7), true);
        n->autoSize = false;
        n->alignment = Qt::AlignRight | Qt::AlignVCenter;
        n->setGeometry(2, 1, kX - 12 - 2, 14);
        w.push_back(n);
        return w;
    }

    // Builds three nested levels: the synthetic account, the single account and its items. Each
    // level has a footer with its own sums, and all amounts enter them in one place, after an item
    // is printed.
    void vUklad()
    {
        report::Report *r = rep();
        bndColumn->height = 58;
        auto naglowek = [this](const char *t, qreal l, qreal w, int wiersz, Qt::Alignment al = Qt::AlignLeft) {
            report::Label *e = kolumna(QString::fromUtf8(t), l, w, al);
            e->top = 2 + 14 * wiersz;
            e->height = 13;
            return e;
        };
        naglowek("Konto", 2, 150, 0);
        naglowek("Nazwa", 154, 400, 0);
        naglowek("Numer rachunku", 2, 150, 1);
        naglowek("Data płatności", 152, 80, 1);
        naglowek("Data operacji", 232, 80, 1);
        naglowek("Okres", 312, 80, 1);
        naglowek("Numer dokumentu", 392, 120, 1);
        naglowek("Data dokumentu", 512, 80, 1);
        naglowek("LP", 592, 30, 1);
        naglowek("Treść", 622, 420, 1);
        naglowek("Ilość dni", 262, 60, 3, Qt::AlignRight);
        for (int k = 0; k < 6; ++k) {
            report::Label *p = naglowek("", kX + 2 * kW * k, 2 * kW - 2, 2, Qt::AlignHCenter);
            p->setObjectName(QStringLiteral("qrlP%1").arg(k + 1));
            m_podpisy.push_back(p);
            naglowek("WN", kX + kW * 2 * k, kW - 2, 3, Qt::AlignHCenter);
            naglowek("MA", kX + kW * (2 * k + 1), kW - 2, 3, Qt::AlignHCenter);
        }
        // Registered in index order, because the item band's afterPrint addresses m_sumy with the
        // same index.
        for (int i = 0; i < 12; ++i)
            vDodajSume(kolumnaKwoty(i), kX + kW * i, kW - 2, kMaska);

        auto *synt = r->addBand(report::BandType::GroupHeader, 0);
        synt->setObjectName(QStringLiteral("bndGroupSynt"));
        synt->groupKey = [this] { return queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        synt->beforePrint = [](report::Band &, bool &print) { print = false; };
        // The printed flag is ignored, because the handler above always refuses to print this
        // header. Only the prefix for the footer is wanted here.
        synt->afterPrint = [this](report::Band &, bool) { m_synt = queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        auto *konto = r->addBand(report::BandType::GroupHeader, 0);
        // The record number changes with every account, so each account forms a group of its own
        // and its footer can close after its items.
        konto->groupKey = [r] { return r->recordNumber(); };
        konto->beforePrint = [](report::Band &, bool &print) { print = false; };

        bndData->height = 15;
        TfrmWydruk::pole(QStringLiteral("KONTO"), 2, 150)->font = report::printFont(report::pointsToPixels(7), true);
        TfrmWydruk::pole(QStringLiteral("NAZWA"), 154, 600)->font = report::printFont(report::pointsToPixels(7), true);

        auto *pozycje = r->addBand(report::BandType::SubDetail, 28);
        pozycje->setObjectName(QStringLiteral("bndKonto"));
        pozycje->dataSet = queKonto;
        // The item query may be open although nothing in it should appear, so the items follow the
        // decision that bndDataBeforePrint made for their account.
        pozycje->beforePrint = [this](report::Band &, bool &print) { print = m_bDrukuj; };
        const struct { const char *pole; qreal l, w; int wiersz; Qt::Alignment al; } kPola[] = {
            {"RACH_PAR", 2, 150, 0, Qt::AlignLeft}, {"DATA_PLATNOSCI", 152, 80, 0, Qt::AlignLeft},
            {"DATA_OPERACJI", 232, 80, 0, Qt::AlignLeft}, {"OKRES", 312, 80, 0, Qt::AlignLeft},
            {"NUMER_DOK", 392, 120, 0, Qt::AlignLeft}, {"DATA_DOKUMENTU", 512, 80, 0, Qt::AlignLeft},
            {"LP", 592, 30, 0, Qt::AlignLeft}, {"TRESC", 622, 420, 0, Qt::AlignLeft}, {"ILOSC_DNI", 262, 58, 1, Qt::AlignRight}};
        // The session's date format comes first. The system's short format is used when there is
        // no main module or its format is empty.
        const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
        auto dodaj = [&](const QString &pole, qreal l, qreal w, int wiersz, Qt::Alignment al, const QString &maska) {
            auto *e = pozycje->add<report::DBText>(queKonto, pole);
            e->font = report::printFont(report::pointsToPixels(6));
            e->autoSize = false;
            e->alignment = al | Qt::AlignVCenter;
            e->mask = maska;
            e->setGeometry(l, 1 + 13 * wiersz, w, 12);
        };
        // The field's name selects the mask: DATA_PLATNOSCI, DATA_OPERACJI and DATA_DOKUMENTU get
        // the date format, and the other fields in the table get none.
        for (const auto &k : kPola)
            dodaj(QString::fromLatin1(k.pole), k.l, k.w, k.wiersz, k.al,
                  QByteArray(k.pole).startsWith("DATA_") ? fmt : QString());
        for (int i = 0; i < 12; ++i)
            dodaj(kolumnaKwoty(i), kX + kW * i, kW - 2, 1, Qt::AlignRight, kMaska);
        // The only place where amounts are added. One printed item raises the page sum, the
        // report's total, the synthetic account's sum and the account's sum together, so the four
        // levels cannot drift apart.
        pozycje->afterPrint = [this](report::Band &, bool printed) {
            if (!printed)
                return;
            ++m_pozycji;
            for (int i = 0; i < 12; ++i) {
                const fb::Field *f = queKonto->findField(kolumnaKwoty(i));
                if (!f || f->isNull())
                    continue;
                const sys::Decimal d = f->asDecimal();
                m_sumy[i].dStrona += d;
                m_sumy[i].dRazem += d;
                m_syntSumy[i] += d;
                m_kontoSumy[i] += d;
            }
        };

        auto *stopkaKonta = r->addBand(report::BandType::GroupFooter, 16);
        stopkaKonta->setObjectName(QStringLiteral("bndFootKonto"));
        stopkaKonta->frameTop = stopkaKonta->frameBottom = true;
        konto->groupFooter = stopkaKonta;
        const auto k = wierszSum(stopkaKonta);
        // An account without printed items gets no footer. The number comes from the copy saved
        // when the account's row was printed, not from the query.
        stopkaKonta->beforePrint = [this, k](report::Band &, bool &print) {
            print = m_pozycji > 0;
            k[12]->caption = QStringLiteral("RAZEM KONTO ") + m_kontoDrukowane;
            for (int i = 0; i < 12; ++i)
                k[i]->caption = sys::formatNumber(kMaska, m_kontoSumy[i]);
        };
        stopkaKonta->afterPrint = [this](report::Band &, bool) {
            m_pozycji = 0;
            for (sys::Decimal &d : m_kontoSumy)
                d = sys::Decimal();
        };
        auto *stopkaSynt = r->addBand(report::BandType::GroupFooter, 16);
        stopkaSynt->setObjectName(QStringLiteral("bndFootSynt"));
        stopkaSynt->frameTop = stopkaSynt->frameBottom = true;
        synt->groupFooter = stopkaSynt;
        const auto s = wierszSum(stopkaSynt);
        // Synthetic sums make sense only for the whole list, so a report on one account leaves
        // this footer out.
        stopkaSynt->beforePrint = [this, s](report::Band &, bool &print) {
            print = m_wszystkie;
            s[12]->caption = QStringLiteral("RAZEM KONTO SYNTETYCZNE") + m_synt;
            for (int i = 0; i < 12; ++i)
                s[i]->caption = sys::formatNumber(kMaska, m_syntSumy[i]);
        };
        stopkaSynt->afterPrint = [this](report::Band &, bool) {
            for (sys::Decimal &d : m_syntSumy)
                d = sys::Decimal();
        };
    }

    // On page 1 the counter and both sets of sums start from zero, so an interrupted run leaves
    // nothing behind. Page breaks later on do not touch them.
    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        if (band.report()->pageNumber() == 1) {
            m_pozycji = 0;
            for (int i = 0; i < 12; ++i)
                m_syntSumy[i] = m_kontoSumy[i] = sys::Decimal();
        }
    }

    // Runs the item query for the current account and prints the account only when it has items.
    // The result is kept in m_bDrukuj, which the item band reads afterwards.
    void bndDataBeforePrint(report::Band &, bool &print) override
    {
        // Both flags start as false, so an exception at any later step leaves the account and its
        // items out.
        m_bDrukuj = false;
        print = false;
        try {
            queKonto->close();
            const int id = queRep->fieldByName(QStringLiteral("ID")).asInteger();
            queKonto->paramByName(QStringLiteral("I_PRZOD")).setValue(m_tryb);
            // An identifier of zero or less is replaced by -1, and the test after opening rejects
            // such a record whatever the query returns.
            queKonto->paramByName(QStringLiteral("I_KONTO")).setValue(id > 0 ? id : -1);
            queKonto->paramByName(QStringLiteral("DATA_PLAT")).setValue(m_data);
            // All five parameters are set every time. Limits 30 and 60 give P1 = 30 and P2 = 60,
            // and P3 to P5 receive NULL, so no value remains from before.
            for (int k = 0; k < 5; ++k)
                queKonto->paramByName(QStringLiteral("P%1").arg(k + 1))
                    .setValue(k < m_granice.size() ? QVariant(m_granice[k].toInt()) : QVariant());
            queKonto->open();
            // The order of the tests matters: the end of data is checked before the field is read.
            // A first row whose ID is not positive counts as no items.
            m_bDrukuj = id > 0 && !queKonto->eof() && queKonto->fieldByName(QStringLiteral("ID")).asInteger() > 0;
        } catch (const std::exception &e) {
            // The user sees the failure, and the report goes on with the next account.
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), QStringLiteral("bndDataBeforePrint\n") + ui::failureText(e),
                                 ui::MessageBox::Icon::Error);
            m_bDrukuj = false;
        }
        print = m_bDrukuj;
        if (print)
            m_kontoDrukowane = queRep->fieldByName(QStringLiteral("KONTO")).asString();
    }
    // The page sums are fed from the items, so the account's own row must add nothing here.
    void bndDataAfterPrint(report::Band &, bool) override {}

    fb::Query *queKonto = nullptr;
    int m_tryb = 0;
    QString m_konto, m_synt, m_kontoDrukowane;
    QStringList m_granice;
    QDateTime m_data;
    bool m_wszystkie = true, m_bDrukuj = false;
    // Printed items of the current account. Its footer appears only when this is above zero and
    // then clears it.
    int m_pozycji = 0;
    std::vector<report::Label *> m_podpisy;
    sys::Decimal m_syntSumy[12], m_kontoSumy[12];
};

// Unlike the two forms above, this one also receives the parameters, because its constructor needs
// the account before it can choose a query.
const RejestracjaWydruku r113(QStringLiteral("Tfrm113"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm113(a.owner, a.query, a.params);
});

} // namespace
