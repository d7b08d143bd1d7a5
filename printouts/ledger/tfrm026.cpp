// The month's journal by document: one line a document in the order of its register number
// with its four sums, closed by the turnovers of the earlier months, the month, the year so far
// and the opening balance.
#include "dzienniki.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <array>

namespace {

// Prints one row per document and computes a separate five-row summary with a query of its own.
// The constructor fixes the order: the layout first creates the labels, the parameters then supply
// the period, and only after that can the rows be fetched and the summary filled in. All the
// summary captions are set before printing starts, and a second child band chained below the
// summary carries the end marker.
const QString kMaska = QStringLiteral("### ### ### ### ##0.00");

class Tfrm026 : public TfrmDziennikBaza {
public:
    Tfrm026(QWidget *owner, fb::Query *query, QStringList *params) : TfrmDziennikBaza(owner, false)
    {
        vUklad();
        // Called here because both queries below need m_iOkres. Inside the constructor the call
        // resolves to this class's own version, and the members it sets already have their initial
        // values.
        vPodstawParametry(params);
        vOtworzWlasne(query, QStringLiteral("select a.*,e.kod\n"
                                            "from jv_dokumenty a,jv_kody_dok e\n"
                                            "where   ( a.id_okresu = ? and a.rodzaj_id=e.id)\n"
                                            "order by a.indeks_rdok"),
                      {m_iOkres});
        vPodsumowanie();
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmDziennikBaza::vPodstawParametry(params);
        m_iOkres = iLinia(params, 0, QStringLiteral("W26"));
        vTylkoZamkniety(m_iOkres, QStringLiteral("W26"));
        // bLiniePionowe() is called on the first pass only; later calls just read and check the
        // period again.
        if (!m_bPytano) {
            m_bPytano = true;
            bLiniePionowe();
        }
    }

    // Five digits with leading zeros; longer numbers as they are.
    static QString sNumer(const QString &s)
    {
        // An empty number stays empty instead of becoming "00000".
        if (s.isEmpty())
            return s;
        // "42" gets three zeros and becomes "00042", while "123456" is returned unchanged.
        return s.size() >= 5 ? s : QString(5 - s.size(), QLatin1Char('0')) + s;
    }

private:
    void vUklad()
    {
        // The amount columns stop short of the page's right edge, so that the last one's figures
        // do not touch its frame.
        constexpr qreal kKwota = 90;
        bndColumn->height = 28;
        const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; } kolumny[] = {
            {"Numer dziennika", "INDEKS_RDOK", 2, 70, Qt::AlignLeft},
            {"Kod", "KOD", 74, 40, Qt::AlignLeft},
            {"Data dokumentu", "DATA_DOKUMENTU", 116, 70, Qt::AlignHCenter},
            {"Data wprowadz.", "DATA_WPROWADZENIA", 188, 70, Qt::AlignHCenter},
            {"Data księgow.", "DATA_KSIEGOWANIA", 260, 70, Qt::AlignHCenter},
            {"Bilansowe WN", "SUMA_WINIEN", 332, kKwota, Qt::AlignRight},
            {"Bilansowe MA", "SUMA_MA", 429, kKwota, Qt::AlignRight},
            {"Pozabilansowe WN", "SUMA_WINIEN_P", 526, kKwota, Qt::AlignRight},
            {"Pozabilansowe MA", "SUMA_MA_P", 623, kKwota, Qt::AlignRight}};
        for (const auto &k : kolumny) {
            report::Label *l = napis(bndColumn, QString::fromUtf8(k.napis), k.x, 2, k.w, 24, 9, true, k.a);
            l->wordWrap = true;
            report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w, {}, k.a);
            // The padding changes only the printed text; the order of the rows comes from the
            // query.
            if (QLatin1String(k.pole) == QLatin1String("INDEKS_RDOK"))
                p->onPrint = [](report::DBText &, QString &tekst) { tekst = sNumer(tekst.trimmed()); };
        }
        // Start 332, step 97 and width kKwota match the amount columns at 332, 429, 526 and 623;
        // the summary labels below use the same figures.
        vStopka({"SUMA_WINIEN", "SUMA_MA", "SUMA_WINIEN_P", "SUMA_MA_P"}, {}, 332, 97, kKwota);

        // The closing summary under the last page's footer, then the end marker.
        bndFootChild->height = 5 * 13 + 6;
        bndFootChild->frameTop = bndFootChild->frameBottom = true;
        // The standard end label is switched off because bndFootChild2 prints its own, below the
        // summary.
        lblKoniec->enabled = false;
        const char *wiersze[] = {"Obroty miesiący poprzednich", "Obroty aktualnego miesiąca",
                                 "Narastająco za aktualny miesiąc", "Bilans otwarcia", "Łącznie"};
        for (int w = 0; w < 5; ++w) {
            napis(bndFootChild, QString::fromUtf8(wiersze[w]), 2, 3 + 13 * w, 326, 12, 8, true);
            // Created empty here and filled by vPodsumowanie once the period is known.
            for (int i = 0; i < 4; ++i)
                m_podsumowanie[w][i] = napis(bndFootChild, QString(), 332 + 97 * i, 3 + 13 * w, kKwota, 12, 8, true, Qt::AlignRight);
        }
        bndFootChild2 = rep()->addBand(report::BandType::Child, 16);
        bndFootChild2->setObjectName(QStringLiteral("bndFootChild2"));
        bndFootChild->child = bndFootChild2;
        napis(bndFootChild2, QStringLiteral("KONIEC WYDRUKU"), 0, 2, bndFootChild2->width(), 12, report::pointsToPixels(8), true,
              Qt::AlignHCenter);
        // The band is offered for printing after other footers too, so it lets itself through only
        // when the data has run out.
        bndFootChild2->beforePrint = [](report::Band &b, bool &print) { print = b.report()->dataFinished(); };
    }

    // Every document of the periods up to the month, whatever its code or booking.
    void vPodsumowanie()
    {
        // Rows follow the captions in wiersze: earlier months, this month, year so far, opening
        // balance, total. Columns are Wn and Ma, then the off-balance Wn and Ma.
        std::array<std::array<sys::Decimal, 4>, 5> s{};
        auto q = zapytanie(QStringLiteral("select a.id_okresu,sum(a.suma_winien) as WN,sum(a.suma_ma) as MA,"
                                          "sum(a.suma_winien_p) as wn_p ,sum(a.suma_ma_p) as MA_P\n"
                                          "from jv_dokumenty a\n"
                                          "where a.id_okresu<=?\n"
                                          "group by a.id_okresu"),
                           {m_iOkres});
        for (; !q->eof(); q->next()) {
            const int okres = q->fieldByName(QStringLiteral("ID_OKRESU")).asInteger();
            std::array<sys::Decimal, 4> v{};
            const char *pola[] = {"WN", "MA", "WN_P", "MA_P"};
            for (int i = 0; i < 4; ++i) {
                fb::Field &f = q->fieldByName(QString::fromLatin1(pola[i]));
                // SQL's sum() is null when a group has only nulls in that column; this counts as
                // zero.
                v[std::size_t(i)] = f.isNull() ? sys::Decimal() : f.asDecimal();
            }
            for (int i = 0; i < 4; ++i) {
                // Period 0 is the opening balance and stays out of the monthly rows. For month 3,
                // with 100, 10, 20 and 5 in periods 0 to 3, the five rows come to 30, 5, 35, 100
                // and 135.
                if (okres > 0 && okres < m_iOkres)
                    s[0][std::size_t(i)] += v[std::size_t(i)];
                if (okres == m_iOkres)
                    s[1][std::size_t(i)] += v[std::size_t(i)];
                if (okres > 0 && okres <= m_iOkres)
                    s[2][std::size_t(i)] += v[std::size_t(i)];
                if (okres == 0)
                    s[3][std::size_t(i)] += v[std::size_t(i)];
                // Added without a condition, since the query already stops at the chosen period.
                s[4][std::size_t(i)] += v[std::size_t(i)];
            }
        }
        for (int w = 0; w < 5; ++w)
            for (int i = 0; i < 4; ++i)
                m_podsumowanie[w][i]->caption = sys::formatNumber(kMaska, s[std::size_t(w)][std::size_t(i)]);
        // The title is set here rather than in vPodstawParametry, and only if the period has a
        // name.
        const QString nazwa = sNazwaOkresu(m_iOkres);
        if (!nazwa.isEmpty())
            rep()->title = QStringLiteral("DZIENNIKI ZA MIESIĄC [") + nazwa + QStringLiteral("] ROK ")
                           + (dmRep ? dmRep->sRokObrachunkowy() : QString()) + QLatin1Char(' ');
    }

    int m_iOkres = 0;
    bool m_bPytano = false;
    report::Band *bndFootChild2 = nullptr;
    // First index is the summary row, second the amount column, as in the array computed by
    // vPodsumowanie.
    report::Label *m_podsumowanie[5][4] = {};
};

// Passes the parameter list itself, because the constructor reads the period from it.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm026"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm026(a.owner, a.query, a.params);
});

} // namespace
