/*
 * Turns the gathered algorithms into a flat list of text lines and lays out a report that prints
 * one detail row per line. raport fills the list and the totals first, then builds the bands, and
 * the report pulls its rows later. onNeedData moves a cursor to the next line, and the labels of
 * the detail row read their cells from that line as they print. The handlers share ownership of
 * the list and the cursor, so both outlive the call that made them.
 */
#include "rozliczeniekosztow.h"

#include <report/report.h>
#include <sys/formats.h>

#include <cmath>
#include <memory>
#include <vector>

namespace wydruk401 {

namespace {

constexpr int kKolumn = 9;

struct Linia {
    QStringList komorki;
    bool bPogrubiona = false;
    bool bDuza = false;
    bool bNowaStrona = false;
};

void dodaj(std::vector<Linia> &l, const QStringList &k, bool bPogrubiona = false, bool bDuza = false, bool bNowa = false)
{
    l.push_back({k, bPogrubiona, bDuza, bNowa});
}

} // namespace

QString sKwota(const sys::Decimal &kwota)
{
    return sys::formatDecimal(kwota, 2);
}

// The fraction is cut off, not rounded: 0.337 gives 33.7 and prints as "33%".
QString sMnoznik(double dMnoznik)
{
    if (dMnoznik == 1.0)
        return QStringLiteral("100%");
    return QString::number(static_cast<long long>(std::trunc(dMnoznik * 100))) + QLatin1Char('%');
}

std::unique_ptr<report::Report> raport(const QList<Algorytm> &algorytmy, const QString &sOkres)
{
    auto linie = std::make_shared<std::vector<Linia>>();
    sys::Decimal razemWn(0, 2), razemMa(0, 2);
    bool bPierwszy = true;
    for (const Algorytm &a : algorytmy) {
        // An algorithm without positions has nothing to show.
        if (a.pozycje.isEmpty())
            continue;
        // The heading asks for a new page except for the first algorithm shown. Algorithms skipped
        // above do not clear bPierwszy, so empty ones at the start do not cause a page break.
        dodaj(*linie, {a.sNazwa + QStringLiteral(" W OKRESIE :") + sOkres}, false, true, !bPierwszy);
        bPierwszy = false;
        dodaj(*linie, {QStringLiteral("ZMIENNE I WZORY")});
        for (const QString &w : a.wzory)
            dodaj(*linie, {w});
        dodaj(*linie, {QStringLiteral("SPOSÓB DEKRETACJI")}, true);
        dodaj(*linie, {QStringLiteral("LP"), QStringLiteral("Konto"), QStringLiteral("Konto do wzoru"), QStringLiteral("Oper."),
                       QStringLiteral("Przelicznik"), QStringLiteral("Konto wyjściowe")},
              true);
        for (const Pozycja &p : a.pozycje)
            dodaj(*linie, {p.sLp, p.sKonto, p.sKontoWskaznik, p.sTypOper, p.sKwota, p.sKontoWyjscie});
        sys::Decimal wn(0, 2), ma(0, 2);
        if (!a.dekrety.isEmpty()) {
            dodaj(*linie, {QStringLiteral("POZ"), QStringLiteral("Konto źródłowe"), QStringLiteral("Kod"),
                           QStringLiteral("Kwota podst."), QStringLiteral("Mnożnik"), QStringLiteral("Konto WN"),
                           QStringLiteral("Konto MA"), QStringLiteral("Kwota WN"), QStringLiteral("Kwota MA")},
                  true);
            int n = 0;
            for (const Dekret &d : a.dekrety) {
                // Outer blanks and letter case do not matter, so " wn " counts as WN. A posting
                // with another side is still listed, but without an account or amount and outside
                // the totals.
                const bool bWn = d.sStrona.trimmed().toUpper() == QLatin1String("WN");
                const bool bMa = d.sStrona.trimmed().toUpper() == QLatin1String("MA");
                if (bWn)
                    wn += d.kwota;
                if (bMa)
                    ma += d.kwota;
                dodaj(*linie, {QString::number(++n), d.sKontoWejscie, d.sTypOper, sKwota(d.kwotaPodstawy), sMnoznik(d.dMnoznik),
                               bWn ? d.sKontoWyjscie : QString(), bMa ? d.sKontoWyjscie : QString(),
                               bWn ? sKwota(d.kwota) : QString(), bMa ? sKwota(d.kwota) : QString()});
            }
        }
        // The empty cells push the totals into columns 7 and 8, under the amounts. The row is
        // written even without postings and then shows zeros.
        dodaj(*linie, {QStringLiteral("RAZEM [ ") + a.sNazwa + QStringLiteral(" ] : "), {}, {}, {}, {}, {}, {}, sKwota(wn), sKwota(ma)},
              true);
        razemWn += wn;
        razemMa += ma;
    }

    auto rep = std::make_unique<report::Report>();
    rep->tag = 401;
    rep->title = QStringLiteral("Rozliczenie kosztów");
    rep->font = report::printFont(9);
    // A preview lays the report out again (zoom, saving): each layout starts from the first line.
    auto wiersz = std::make_shared<int>(-1);
    auto *tytul = rep->addBand(report::BandType::Title, 1);
    tytul->beforePrint = [wiersz](report::Band &, bool &) { *wiersz = -1; };
    auto *detal = rep->addBand(report::BandType::Detail, 16);
    const qreal w = rep->printableWidth();
    const qreal kolumny[kKolumn] = {0, 0.05, 0.22, 0.32, 0.44, 0.54, 0.68, 0.82, 0.91};
    for (int i = 0; i < kKolumn; ++i) {
        auto *l = detal->add<report::Label>();
        l->left = kolumny[i] * w;
        l->top = 1;
        l->height = 14;
        const bool bKwota = i >= 7;
        l->autoSize = false;
        // The amount columns have a fixed share, since the last one has no following start to
        // measure from. With w = 1000, column 1 is 170 - 2 = 168 wide and an amount column 90 - 4
        // = 86.
        const qreal szerokosc = bKwota ? 0.09 * w - 4 : (kolumny[i + 1] - kolumny[i]) * w - 2;
        l->width = szerokosc;
        if (bKwota)
            l->alignment = Qt::AlignRight;
        // A plain pointer is enough because the handler belongs to the report; it stays valid when
        // the unique_ptr passes to the caller.
        report::Report *r = rep.get();
        l->onPrint = [linie, wiersz, i, szerokosc, w, r](report::Label &lab, QString &tekst) {
            const Linia &ln = (*linie)[size_t(*wiersz)];
            tekst = ln.komorki.value(i);
            // An algorithm's heading carries the page number at the right.
            if (ln.bDuza && i == kKolumn - 1)
                tekst = QString::number(r->pageNumber());
            // A line of one text (a heading, a formula, a total's caption) runs across the page.
            const bool bCala = i == 0 && (ln.komorki.size() == 1 || ln.komorki.value(1).isEmpty());
            // Set on every print because the same label serves all rows, and a wide heading would
            // leave its width to the next one. The 0.8 ends before column 7 at 0.82, so a total's
            // caption keeps clear of the amounts.
            lab.width = bCala ? 0.8 * w : szerokosc;
            lab.font = report::printFont(ln.bDuza && i < kKolumn - 1 ? 13 : 9, ln.bPogrubiona);
        };
    }
    auto suma = rep->addBand(report::BandType::Summary, 18);
    auto *napis = suma->add<report::Label>(QStringLiteral("RAZEM ALGORYTMY ROZLICZENIA KOSZTÓW : "));
    napis->autoSize = false;
    napis->width = 0.8 * w;
    napis->font = report::printFont(9, true);
    napis->top = 2;
    for (int i = 0; i < 2; ++i) {
        auto *l = suma->add<report::Label>(sKwota(i == 0 ? razemWn : razemMa));
        l->left = kolumny[7 + i] * w;
        l->top = 2;
        l->autoSize = false;
        l->width = 0.09 * w - 4;
        l->alignment = Qt::AlignRight;
        l->font = report::printFont(9, true);
    }
    // With three lines the cursor goes -1, 0, 1, 2 and the next call returns false. The 1 is added
    // before the cast, as -1 alone would become a huge unsigned number.
    rep->onNeedData = [linie, wiersz](report::Report &r) {
        if (size_t(*wiersz + 1) >= linie->size())
            return false;
        ++*wiersz;
        if ((*linie)[size_t(*wiersz)].bNowaStrona)
            r.newPage();
        return true;
    };
    return rep;
}

} // namespace wydruk401
