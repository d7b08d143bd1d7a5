// The postings of one accounting document, closed by the document's sums split into
// balance-sheet and off-balance-sheet amounts.
#include "dekretydokumentu.h"
#include "printouts/formularze.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <stdexcept>

namespace {

// Left edges shared by the page sums, their captions and the closing band, so the three stay in
// line. The step of 105 less the width of 100 leaves a gap of 5, and the last column ends at 615 +
// 100 = 715, where the posting's own fields end.
constexpr qreal kKolumnySum[] = {300, 405, 510, 615};
constexpr qreal kSzerokoscSumy = 100;

// Both constructors lay out the bands first and then take their rows, either by a query on the
// document's id or from the editor's open query. While printing, bndDataAfterPrint adds the four
// shares of a posting to m_sumy, and the closing band reads the totals from there.
class Tfrm011 : public TfrmWydruk {
public:
    // By document: the postings read for the list's current document.
    Tfrm011(QWidget *owner, fb::Query *query, const QVariant &idDokumentu) : TfrmWydruk(owner)
    {
        // The head labels are null until vUklad has run, and vPodstawParametry writes to them
        // unchecked, so the layout comes first.
        vUklad();
        bool ok = false;
        // A value that is not a number leaves ok false and ends in the exception, instead of a
        // search for document 0.
        m_id = idDokumentu.toInt(&ok);
        if (!ok)
            throw std::runtime_error("Wydruk W11: nie wybrano dokumentu.");
        vOtworzWlasne(query, dekrety::sSqlDekretow(), {m_id});
    }
    // By copy: the editor's postings as they stand.
    Tfrm011(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        vUklad();
        vPrzygotujDane(query);
        if (!query || !query->active())
            throw std::runtime_error("Wydruk W12: dekrety dokumentu nie są otwarte.");
        // The document is known here just by its postings, so the id comes from the first row.
        // With no rows, or a NULL id, m_id stays -1.
        if (queRep->active() && !queRep->isEmpty()) {
            queRep->first();
            if (fb::Field *f = queRep->findField(QStringLiteral("ID_DOKUMENTU")); f && !f->isNull())
                m_id = f->asInteger();
        }
    }

    // The title is assigned anew before the number is appended at the end, so a repeated call does
    // not pile up numbers. The early return leaves the title without one.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("ZESTAWIENIE DEKRETÓW DOKUMENTU KSIĘGOWEGO ");
        if (m_id < 0)
            return; // a new document without postings: empty head lines
        // The join drops a document whose RODZAJ_ID has no row in JV_KODY_DOK, so that case ends
        // in the same exception as an unknown id.
        auto q = zapytanie(QStringLiteral("SELECT a.*,b.KOD FROM JV_DOKUMENTY a,JV_KODY_DOK b "
                                          "where a.RODZAJ_ID = b.ID and a.id=?"),
                           {m_id});
        if (q->eof())
            throw std::runtime_error(QStringLiteral("Wydruk W11: nie ma dokumentu o identyfikatorze %1.")
                                         .arg(m_id)
                                         .toStdString());
        auto tekst = [&q](const char *pole) { return q->fieldByName(QString::fromLatin1(pole)).asString(); };
        // A missing date blanks the whole caption, so that no prefix is printed with nothing after
        // it.
        auto data = [&q](const char *napis, const char *pole) {
            const QString d = sData(q->fieldByName(QString::fromLatin1(pole)));
            return d.isEmpty() ? QString() : QString::fromUtf8(napis) + d;
        };
        m_kod->caption = QStringLiteral("Kod ") + tekst("KOD");
        m_mies->caption = QStringLiteral("Miesiąc ") + tekst("ID_OKRESU");
        m_numer->caption = QStringLiteral("Numer ") + tekst("NUMER_DOK");
        m_dataDok->caption = data("Data dokumentu : ", "DATA_DOKUMENTU");
        m_dataWprow->caption = data("Data wprowadzenia : ", "DATA_WPROWADZENIA");
        m_dataKsieg->caption = data("Data księgowania : ", "DATA_KSIEGOWANIA");
        m_opis->caption = QStringLiteral("Opis ") + tekst("OPIS");
        rep()->title += tekst("NUMER_DOK");
    }

private:
    // The order of steps matters in two places: the loops over existing controls must run before
    // the second-row fields and the footer captions are added, or they would change those too.
    void vUklad()
    {
        m_kod = naglowek(QStringLiteral("_sysKod"), 0, 0, 140);
        m_mies = naglowek(QStringLiteral("_sysMies"), 150, 0, 90);
        m_numer = naglowek(QStringLiteral("_sysNumer"), 250, 0, 190);
        m_dataDok = naglowek(QStringLiteral("_sysDataDok"), 0, 12, 140);
        m_dataWprow = naglowek(QStringLiteral("_sysDataWprow"), 150, 12, 140);
        m_dataKsieg = naglowek(QStringLiteral("_sysDataKsieg"), 300, 12, 140);
        m_opis = naglowek(QStringLiteral("_sysOpis"), 0, 24, 440);

        bndColumn->height = 30;
        auto naglowekKolumny = [this](const char *napis, qreal l, qreal t, qreal w, int px, Qt::Alignment a = Qt::AlignLeft) {
            napis_(napis, l, t, w, px, a);
        };
        naglowekKolumny("LP", 4, 2, 24, 9);
        naglowekKolumny("Konto WN", 32, 2, 110, 9);
        naglowekKolumny("Nazwa konto WN", 145, 2, 150, 9);
        naglowekKolumny("Kwota", 300, 2, 100, 9, Qt::AlignRight);
        naglowekKolumny("Konto MA", 410, 2, 110, 9);
        naglowekKolumny("Nazwa konto MA", 525, 2, 190, 9);
        naglowekKolumny("Data płatności", 32, 16, 80, 8);
        naglowekKolumny("Data op gosp.", 115, 16, 80, 8);
        naglowekKolumny("Nr Rach.", 200, 16, 100, 8);
        naglowekKolumny("Treść", 305, 16, 410, 8);

        // Two rows fit in the 24: the first is cut to a height of 11 below, the second starts at
        // 12 and ends at 22.
        bndData->height = 24;
        pole(QStringLiteral("LP"), 4, 24);
        pole(QStringLiteral("NAZWA_WN"), 32, 110);
        pole(QStringLiteral("WN"), 145, 150);
        pole(QStringLiteral("KWOTA"), 300, 100, QStringLiteral("### ### ##0.00"), Qt::AlignRight);
        pole(QStringLiteral("NAZWA_MA"), 410, 110);
        pole(QStringLiteral("MA"), 525, 190);
        // Touches just the first-row fields, as the second row is not on the band yet.
        for (report::Control *c : bndData->controls())
            c->height = 11;
        // The field is created in the first row's position and then moved down to top 12 with a
        // smaller font.
        auto drugi = [this](const char *p, qreal l, qreal w) {
            report::DBText *t = pole(QString::fromLatin1(p), l, w);
            t->font = report::printFont(7);
            t->setGeometry(l, 12, w, 10);
        };
        drugi("DATA_PLATNOSCI", 32, 80);
        drugi("DATA_OP_GOSP", 115, 80);
        drugi("NR_RACH", 200, 100);
        drugi("TRESC", 305, 410);

        // Page footer: the captions over the three sum rows.
        for (int i = 0; i < 4; ++i)
            vDodajSume(QStringLiteral("SUMA_%1").arg(i), kKolumnySum[i], kSzerokoscSumy);
        // Moves the sum rows down by 11 to free the top of the footer for the captions added next.
        for (report::Control *c : bndFoot->controls())
            c->top += 11;
        // The band grows by the same 11, so the lowest sum row keeps its room.
        bndFoot->height += 11;
        for (int i = 0; i < 4; ++i)
            napis(bndFoot, QString::fromUtf8(dekrety::kNapisySum[i]), kKolumnySum[i], 2, kSzerokoscSumy, 11, 8, false,
                  Qt::AlignRight);

        // The document's sums once, after the last posting.
        qrGroupFooter = rep()->addBand(report::BandType::Summary, 26);
        qrGroupFooter->setObjectName(QStringLiteral("qrGroupFooter"));
        qrGroupFooter->frameBottom = true;
        for (int i = 0; i < 4; ++i) {
            napis(qrGroupFooter, QString::fromUtf8(dekrety::kNapisySum[i]), kKolumnySum[i], 1, kSzerokoscSumy, 11, 8,
                  true, Qt::AlignRight);
            // Created blank, because the totals are complete only when the band is about to print.
            m_suma[i] = napis(qrGroupFooter, QString(), kKolumnySum[i], 13, kSzerokoscSumy, 11, 8, true, Qt::AlignRight);
        }
        // Takes dRazem, the total over the printed postings, not dStrona.
        qrGroupFooter->beforePrint = [this](report::Band &, bool &) {
            for (int i = 0; i < 4; ++i)
                m_suma[i]->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), m_sumy[std::size_t(i)].dRazem);
        };
    }

    // Fixes the band, the height of 12 and the plain weight for column headings. The text is
    // decoded as UTF-8 because headings such as "Treść" hold Polish letters.
    void napis_(const char *tekst, qreal l, qreal t, qreal w, int px, Qt::Alignment a)
    {
        napis(bndColumn, QString::fromUtf8(tekst), l, t, w, 12, px, false, a);
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        // A posting that was not printed must not enter the sums, or they would differ from the
        // rows on paper.
        if (!printed)
            return;
        const dekrety::Udzial u = dekrety::udzial(band.report()->dataSet);
        // The index ties u.d to m_sumy, so the vDodajSume calls in vUklad must keep the order of
        // the shares.
        for (int i = 0; i < 4; ++i) {
            m_sumy[std::size_t(i)].dStrona += u.d[i];
            m_sumy[std::size_t(i)].dRazem += u.d[i];
        }
    }

    // A negative value means that no document is known, and the head lines stay empty.
    int m_id = -1;
    report::Label *m_kod = nullptr, *m_mies = nullptr, *m_numer = nullptr, *m_dataDok = nullptr,
                  *m_dataWprow = nullptr, *m_dataKsieg = nullptr, *m_opis = nullptr;
    report::Band *qrGroupFooter = nullptr;
    // Labels of the closing band, not to be mixed up with m_sumy, which holds the amounts.
    report::Label *m_suma[4] = {};
};

// A valid argument selects printing by document, even if it then proves not to be a number and
// throws. Without one the caller's query is printed.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm011"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    if (a.argument.isValid())
        return new Tfrm011(a.owner, a.query, a.argument);
    return new Tfrm011(a.owner, a.query);
});

} // namespace
