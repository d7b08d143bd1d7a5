// The interest list as the interest window shows it: one line per row with a summary per
// synthetic account (122), or each account's interest rows under its heading with its total
// (123); page sums of the four amounts. In the detailed view a bill spread over several rate
// periods prints one row per period, each repeating the bill's amount: the amount counts once.
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>

#include <QSet>

namespace {

// The order is a rule: the first two are amounts of the bill, which bndDataAfterPrint counts once,
// and the last two are interest, which is added on each row. The headings, the group sums and the
// footer labels use the same indexes.
const char *const kKwoty[] = {"WN", "MA", "ODSETKI_WN", "ODSETKI_MA"};

// Builds its bands in the constructor and then lets the report step through the copied query. Each
// printed row passes through bndDataAfterPrint, which adds it to the group sums and corrects the
// base's page sums for a repeated bill. The group footer shows the group sums and then clears
// them, and the first page's column header clears everything for a new run.
class TfrmWykazOdsetek : public TfrmWydruk {
public:
    TfrmWykazOdsetek(QWidget *owner, fb::Query *callerQuery, QStringList *params, bool bSzczegolowy)
        : TfrmWydruk(owner), m_szczegolowy(bSzczegolowy)
    {
        // Called by its class name because the override below is empty. It comes first, as the
        // title is taken from sParametry.
        TfrmWydruk::vPodstawParametry(params);
        vUklad();
        vPrzygotujDane(callerQuery);
        rep()->title = sParametry.size() > 1 && !sParametry[1].isEmpty() ? sParametry[1]
                                                                          : QStringLiteral("WYKAZ NALICZONYCH ODSETEK ");
    }

    // The constructor has already taken the lines, so a later call from outside changes nothing.
    void vPodstawParametry(QStringList *) override {}

private:
    // The four amount columns start at 430, 500, 570 and 640, each 68 wide with a gap of 2.
    static constexpr qreal kX = 430, kW = 70;

    void vUklad()
    {
        report::Report *r = rep();
        const QString maska = QStringLiteral(" ### ### ### ##0.00");
        // Places a heading in one of two rows: row 0 at top 2 and row 1 at top 16, so the second
        // ends at 29 within the band's 32.
        auto w = [this](report::Label *l, int wiersz) {
            l->top = 2 + 14 * wiersz;
            l->height = 13;
        };
        // In the detailed view the account and its name stand above the rows in the group header,
        // so their headings take the upper row and those of the bill's columns the lower one.
        if (m_szczegolowy) {
            bndColumn->height = 32;
            w(kolumna(QStringLiteral("Konto"), 2, 120), 0);
            w(kolumna(QStringLiteral("Nazwa"), 124, 400), 0);
            const struct { const char *t; qreal l, w; } kK[] = {{"Numer rachunku", 2, 100}, {"Ilość dni", 104, 40},
                                                                  {"Data od", 146, 60}, {"Data do", 208, 60},
                                                                  {"Stopa", 270, 50}, {"Data płat.", 322, 60}};
            // Runs parallel to kK: the field at an index prints under the heading at the same
            // index.
            const char *kP[] = {"NUMER_RACH", "ILOSC_DNI", "DATA_OD", "DATA_DO", "STOPA", "DATA_PLATNOSCI"};
            for (int i = 0; i < 6; ++i) {
                w(kolumna(QString::fromUtf8(kK[i].t), kK[i].l, kK[i].w), 1);
                pole(QString::fromLatin1(kP[i]), kK[i].l, kK[i].w);
            }
        } else {
            kolumna(QStringLiteral("Konto"), 2, 120);
            kolumna(QStringLiteral("Nazwa"), 124, 300);
            pole(QStringLiteral("KONTO"), 2, 120);
            pole(QStringLiteral("NAZWA"), 124, 300);
        }
        const char *kNapisy[] = {"Kwota WN", "Kwota MA", "Odsetki WN", "Odsetki MA"};
        for (int i = 0; i < 4; ++i) {
            report::Label *n = kolumna(QString::fromLatin1(kNapisy[i]), kX + kW * i, kW - 2, Qt::AlignRight);
            if (m_szczegolowy)
                w(n, 1);
            pole(QString::fromLatin1(kKwoty[i]), kX + kW * i, kW - 2, maska, Qt::AlignRight);
            // Adds the column to the page sums in m_sumy, which bndDataAfterPrint later corrects
            // by field name.
            vDodajSume(QString::fromLatin1(kKwoty[i]), kX + kW * i, kW - 2, dmRep ? dmRep->sMaska() : QStringLiteral("### ### ### ### ##0.00"));
        }
        auto *grupa = r->addBand(report::BandType::GroupHeader, m_szczegolowy ? 16 : 2);
        grupa->setObjectName(QStringLiteral("bndGroup"));
        // The detailed view groups by the whole account, the short one by its first three
        // characters: 201-1 and 201-2 fall together under 201. The rows have to arrive ordered by
        // account, since a group ends where the key changes.
        grupa->groupKey = [this] {
            const QString k = queRep->fieldByName(QStringLiteral("KONTO")).asString();
            return QVariant(m_szczegolowy ? k : k.left(3));
        };
        if (m_szczegolowy) {
            auto *k = grupa->add<report::DBText>(queRep, QStringLiteral("KONTO"));
            k->font = report::printFont(report::pointsToPixels(8), true);
            k->autoSize = false;
            k->setGeometry(2, 1, 120, 14);
            auto *n = grupa->add<report::DBText>(queRep, QStringLiteral("NAZWA"));
            n->font = report::printFont(report::pointsToPixels(8), true);
            n->autoSize = false;
            n->setGeometry(124, 1, 590, 14);
        }
        // The account is remembered while the query stands on the group's first row. By the time
        // the footer prints, the query may already be on the next group.
        grupa->afterPrint = [this](report::Band &, bool) {
            m_grupa = queRep->fieldByName(QStringLiteral("KONTO")).asString();
        };
        auto *stopka = r->addBand(report::BandType::GroupFooter, 16);
        stopka->setObjectName(QStringLiteral("bndGroupFoot"));
        stopka->frameTop = stopka->frameBottom = true;
        grupa->groupFooter = stopka;
        auto *synt = stopka->add<report::Label>();
        synt->setObjectName(QStringLiteral("qrlSynt"));
        synt->font = report::printFont(report::pointsToPixels(8), true);
        synt->autoSize = false;
        synt->alignment = Qt::AlignRight | Qt::AlignVCenter;
        synt->setGeometry(2, 1, kX - 6, 14);
        std::vector<report::Label *> sumy;
        for (int i = 0; i < 4; ++i) {
            auto *e = stopka->add<report::Label>();
            e->setObjectName(QStringLiteral("qrl_P%1").arg(i));
            e->font = report::printFont(report::pointsToPixels(8), true);
            e->autoSize = false;
            e->alignment = Qt::AlignRight | Qt::AlignVCenter;
            e->setGeometry(kX + kW * i, 1, kW - 2, 14);
            sumy.push_back(e);
        }
        stopka->beforePrint = [this, synt, sumy](report::Band &, bool &print) {
            // A detailed account with a single row gets no total, which would just repeat that
            // row. The short view prints its summary for one row too.
            print = !m_szczegolowy || m_wierszy >= 2;
            synt->caption = m_szczegolowy ? QStringLiteral("Razem ") + m_grupa : QStringLiteral("Podsumowanie konta ") + m_grupa.left(3);
            for (int i = 0; i < 4; ++i)
                sumy[i]->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_grupowe[i]);
        };
        // Clears without looking at the flag, so the sums of a footer that was held back do not
        // run into the next group.
        stopka->afterPrint = [this](report::Band &, bool) {
            m_wierszy = 0;
            for (sys::Decimal &d : m_grupowe)
                d = sys::Decimal();
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // A new run of the same form begins at page 1. Without this, bills remembered from the
        // preview would count as repeated and their amounts would be missing from the sums.
        if (band.report()->pageNumber() == 1) {
            m_wierszy = 0;
            for (sys::Decimal &d : m_grupowe)
                d = sys::Decimal();
            m_rachunki.clear();
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        // The base goes first, because the repeated amounts taken back below are those it has just
        // added to the page sums.
        TfrmWydruk::bndDataAfterPrint(band, printed);
        if (!printed)
            return;
        ++m_wierszy;
        // The check also records the bill, so it must run once per printed row; the short view
        // skips it.
        const bool bPowtorzony = m_szczegolowy && bRachunekPoliczony();
        for (int i = 0; i < 4; ++i) {
            const fb::Field *f = queRep->findField(QString::fromLatin1(kKwoty[i]));
            if (!f || f->isNull())
                continue;
            // The bill's amount (WN, MA) of a further rate period is taken back from the page sums too.
            if (bPowtorzony && i < 2) {
                // Example: a bill with WN 1000 and interest of 10 and 12 for two periods. The base
                // adds 1000 twice and the second row takes it back from the page and overall sums.
                // The group sum gets WN 1000 once and interest 22.
                for (Suma &s : m_sumy)
                    if (s.pole == QLatin1String(kKwoty[i])) {
                        s.dStrona -= f->asDecimal();
                        s.dRazem -= f->asDecimal();
                    }
                // Leaves the repeated amount out of the group sum as well, where it has not been
                // added yet.
                continue;
            }
            m_grupowe[i] += f->asDecimal();
        }
    }

    // True when a row of the current bill (its account, key and number) has been counted already.
    bool bRachunekPoliczony()
    {
        QString sKlucz;
        for (const char *p : {"ID", "NUMER", "NUMER_RACH"}) {
            const fb::Field *f = queRep->findField(QString::fromLatin1(p));
            // The separator keeps the parts apart: without it, 1 with 23 and 12 with 3 would give
            // the same key. A missing field adds an empty part.
            sKlucz += (f ? f->asString() : QString()) + QChar(0x1f);
        }
        if (m_rachunki.contains(sKlucz))
            return true;
        m_rachunki.insert(sKlucz);
        return false;
    }

    bool m_szczegolowy;
    QString m_grupa;
    // Rows printed in the current group; they decide whether a detailed total is shown.
    int m_wierszy = 0;
    sys::Decimal m_grupowe[4];
    // Bills already counted in this run. The set is not cleared between groups, as the key holds
    // the account's fields too.
    QSet<QString> m_rachunki;
};

// The last argument selects the view: false for one line per row with synthetic summaries, true
// for the detailed one below.
const RejestracjaWydruku r122(QStringLiteral("Tfrm122"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmWykazOdsetek(a.owner, a.query, a.params, false);
});
const RejestracjaWydruku r123(QStringLiteral("Tfrm123"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmWykazOdsetek(a.owner, a.query, a.params, true);
});

} // namespace
