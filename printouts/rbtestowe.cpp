// The working lists of an RB report's positions (302 RB-27, 300 RB-28): the positions in
// classification order with sums per chapter.
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <vector>

namespace {

// The index of a column in the list from kolumny() ties together its heading, data field, footer
// label and running sum. pole is read as Latin-1 and napis as UTF-8, which the Polish letters
// need. Both point at string literals, so copies of the struct stay valid.
struct Kolumna {
    const char *pole; // null: an empty cell
    const char *napis;
};

// One form serves both reports, and m_rb28 picks the view, columns, title, group key and report
// number. While printing, bndDataAfterPrint adds the row to m_sumyRozdzialu, the group footer
// writes the sums into its labels, and the footer's afterPrint handler clears them for the next
// group.
class TfrmRbTestowe : public TfrmWydruk {
public:
    TfrmRbTestowe(QWidget *owner, fb::Query *callerQuery, QStringList *params, bool bRb28) : TfrmWydruk(owner, true), m_rb28(bRb28)
    {
        // Index 1 of sParametry gives the ID_SPRAW value and index 2 the month; the base version
        // has to run before they are read. Without params both stay 0 and the query looks for
        // ID_SPRAW = 0.
        if (params) {
            TfrmWydruk::vPodstawParametry(params);
            m_id = parametry::iLinia(sParametry, 1, bRb28 ? 300 : 302);
            m_miesiac = parametry::iLinia(sParametry, 2, bRb28 ? 300 : 302);
        }
        vUklad();
        try {
            if (callerQuery && dmMain)
                sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
            // The view name is one of two fixed literals, as SQL cannot take an identifier as a
            // parameter; the id is bound. The sort keeps rows with the same start of KLASYFIKACJA
            // together, which the RB-27 group key relies on.
            queRep->setSql(QStringLiteral("SELECT * FROM %1 WHERE ID_SPRAW = :ID_SPRAW ORDER BY KLASYFIKACJA")
                               .arg(bRb28 ? QStringLiteral("JV_SPRAW_RB28_POZ") : QStringLiteral("JV_SPRAW_RB27_POZ")));
            queRep->paramByName(QStringLiteral("ID_SPRAW")).setValue(m_id);
            queRep->open();
            if (dmMain) {
                sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                sesjaMain()->vPodstawMaskaTime(queRep);
            }
            rep()->dataSet = queRep;
        } catch (const std::exception &e) {
            rep()->dataSet = nullptr;
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
        vPoliczRekordy();
        // The date part needs a month from 1 to 12 and the data module. Month 0, the value without
        // parameters, leaves just the year.
        m_tytulRok->caption = QStringLiteral("W ROKU ") + (dmRep ? dmRep->sRokObrachunkowy() : QString())
                              + (m_miesiac >= 1 && m_miesiac <= 12 && dmRep
                                     ? QStringLiteral(" do dnia ") + dmRep->sOstatniDzienMiesiaca(m_miesiac)
                                     : QString());
    }

    // The constructor has already called the base version by its qualified name, so a later
    // virtual call changes nothing.
    void vPodstawParametry(QStringList *) override {}

private:
    // The result depends only on m_rb28, which is set once at construction. Each call therefore
    // gives the same order and size, and an index into this list also fits m_sumyRozdzialu.
    std::vector<Kolumna> kolumny() const
    {
        if (m_rb28)
            return {{"PLAN", "Plan po zmianach"}, {"ZAANGAZOWANIE", "Zaangażowanie"}, {"WYKONANIE", "Wykonanie wydatków"},
                    {"ZOBOWIAZANIA", "Zobowiązania ogółem"}, {"ZOBOWIAZANIA_UBIEG", "Zobowiązania wymagalne"},
                    {nullptr, "Zobowiązania wobec U. S."}, {"ZOBOWIAZANIA_BIEZ", "Wydatki które nie wygasły z upływem rok"},
                    {"KOSZTY", "Koszty"}};
        return {{"PLAN", "Plan po zmianach"}, {"NALICZENIA", "Należności"}, {"POTRACENIA", "Potrącenia"},
                {"DOCHODY_WYK", "Dochody wykonane"}, {"DOCHODY_OTRZ", "Dochody otrzymane"}, {"DOCHODY_SALDO", "Saldo końcowe"}};
    }

    void vUklad()
    {
        report::Report *r = rep();
        bndHeader->height = 60;
        bndHeader->frameBottom = true;
        auto linia = [&](qreal top) {
            auto *e = bndHeader->add<report::Label>();
            e->font = report::printFont(report::pointsToPixels(10), true);
            e->autoSize = false;
            e->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            e->setGeometry(0, top, 450, 16);
            return e;
        };
        auto *tytul = linia(20);
        tytul->setObjectName(QStringLiteral("_sysTytulLinia"));
        tytul->caption = m_rb28 ? QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH")
                                : QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH");
        tytul->width = 1000;
        m_tytulRok = linia(38);
        m_tytulRok->setObjectName(QStringLiteral("_sysTytulRok"));
        m_tytulRok->width = 1000;
        bndTitle->height = 40;
        bndColumn->height = 45;
        const std::vector<Kolumna> k = kolumny();
        // The first 230 units go to the classification and the rest is shared evenly. With a band
        // 1030 wide, RB-28 gets 800 / 8 = 100 per column, so the column with index 2 starts at 430
        // and its texts are 96 wide.
        const qreal szer = (bndData->width() - 230) / qreal(k.size());
        kolumna(QStringLiteral("Klasyfikacja budżetowa"), 2, 220)->wordWrap = true;
        pole(QStringLiteral("KLASYFIKACJA"), 2, 220);
        auto *grupa = r->addBand(report::BandType::GroupHeader, 9);
        grupa->setObjectName(QStringLiteral("bndGroupParagraf"));
        // Evaluated on the current row; a changed key starts a new group. RB-28 uses the whole
        // DZIAL, RB-27 the first five characters of KLASYFIKACJA, so "75601-0010" and "75601-0350"
        // would share the key "75601". A missing field gives an empty key, hence a single group.
        grupa->groupKey = [this] {
            fb::Field *f = queRep->findField(m_rb28 ? QStringLiteral("DZIAL") : QStringLiteral("KLASYFIKACJA"));
            const QString s = f ? f->asString() : QString();
            return QVariant(m_rb28 ? s : s.left(5));
        };
        auto *stopka = r->addBand(report::BandType::GroupFooter, 16);
        stopka->setObjectName(QStringLiteral("bndFootParagraf"));
        stopka->frameBottom = true;
        grupa->groupFooter = stopka;
        m_sumyRozdzialu.assign(k.size(), sys::Decimal());
        for (std::size_t i = 0; i < k.size(); ++i) {
            const qreal l = 230 + szer * qreal(i);
            report::Label *n = kolumna(QString::fromUtf8(k[i].napis), l, szer - 4, Qt::AlignRight);
            n->wordWrap = true;
            n->height = 40;
            // A column without a field still gets its heading and footer label; its sum stays 0.
            if (k[i].pole)
                pole(QString::fromLatin1(k[i].pole), l, szer - 4,
                     !m_rb28 && i + 1 == k.size() ? QStringLiteral("### ### ##0.00") : QStringLiteral("### ### ### ### ##0.00"),
                     Qt::AlignRight);
            auto *s = stopka->add<report::Label>();
            s->setObjectName(QStringLiteral("qrlPar%1").arg(i));
            s->font = report::printFont(report::pointsToPixels(8), true);
            s->autoSize = false;
            s->alignment = Qt::AlignRight | Qt::AlignVCenter;
            s->setGeometry(l, 1, szer - 4, 14);
        }
        bndData->frameTop = true;
        // The labels are found by the names given above, from qrlPar0 upward, so that numbering
        // and the index here must agree.
        stopka->beforePrint = [this, stopka](report::Band &, bool &) {
            for (std::size_t i = 0; i < m_sumyRozdzialu.size(); ++i)
                for (report::Control *c : stopka->controls())
                    if (c->objectName() == QStringLiteral("qrlPar%1").arg(i))
                        static_cast<report::Label *>(c)->caption =
                            sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_sumyRozdzialu[i]);
        };
        stopka->afterPrint = [this](report::Band &, bool) { m_sumyRozdzialu.assign(m_sumyRozdzialu.size(), sys::Decimal()); };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // A layout that starts again at page 1 must not inherit sums from an earlier one that
        // stopped inside a group.
        if (band.report()->pageNumber() == 1)
            m_sumyRozdzialu.assign(m_sumyRozdzialu.size(), sys::Decimal());
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        // A row whose band was not printed stays out of the sums, or the footer would not match
        // the rows above it.
        if (!printed)
            return;
        const std::vector<Kolumna> k = kolumny();
        for (std::size_t i = 0; i < k.size(); ++i) {
            const fb::Field *f = k[i].pole ? queRep->findField(QString::fromLatin1(k[i].pole)) : nullptr;
            if (f && !f->isNull())
                m_sumyRozdzialu[i] += f->asDecimal();
        }
    }

    bool m_rb28;
    int m_id = 0, m_miesiac = 0;
    report::Label *m_tytulRok = nullptr;
    std::vector<sys::Decimal> m_sumyRozdzialu;
};

const RejestracjaWydruku r300(QStringLiteral("Tfrm300"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmRbTestowe(a.owner, a.query, a.params, true);
});
const RejestracjaWydruku r302(QStringLiteral("Tfrm302"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmRbTestowe(a.owner, a.query, a.params, false);
});

} // namespace
