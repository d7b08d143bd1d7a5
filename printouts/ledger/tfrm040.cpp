// The budget statement by scheme: per summing key the scheme's two sides and their difference,
// with a subtotal a paragraph (W40 by key, W41 by paragraph then key, one subtotal each).
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <array>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
constexpr qreal kX[] = {440, 532, 624};
constexpr qreal kW = 90;

// The paragraph subtotal runs on counters of its own: bndDataAfterPrint adds each printed row to
// m_p and m_iWierszy, the footer's beforePrint shows them, and its afterPrint clears them for the
// next paragraph.
class Tfrm040 : public TfrmWydruk {
public:
    // The order of the steps matters. The layout comes first because vTytul writes captions into
    // the labels that vUklad stores in m_naglowki, and the scheme and period must be read from
    // params before vTytul uses them.
    Tfrm040(QWidget *owner, fb::Query *query, QStringList *params, int iWariant) : TfrmWydruk(owner)
    {
        vUklad();
        TfrmWydruk::vPrzygotujDane(query);
        // The window's order line gives way to the printout's.
        rep()->dataSet = nullptr;
        // The values are copied before the statement is replaced and put back by position below.
        // This works because only the order line changes, so the parameters keep their number and
        // order.
        QVariantList wartosci;
        for (int i = 0; i < queRep->params().count(); ++i)
            wartosci << queRep->params()[i].value();
        QStringList sql = queRep->sql();
        // The search goes from the last line up and is case-sensitive, so the lowest line
        // beginning with "ORDER BY" is replaced. Without such a line the query stays as
        // vPrzygotujDane left it.
        for (int i = int(sql.size()) - 1; i >= 0; --i)
            if (sql[i].startsWith(QLatin1String("ORDER BY"))) {
                // Variant 1 sorts by PARAGRAF first to keep the rows of one paragraph together;
                // scattered rows would break the group early and give several partial subtotals.
                sql[i] = iWariant == 1 ? QStringLiteral("order by b.PARAGRAF,b.PARAGRAF_SUM ASC") : QStringLiteral("order by b.PARAGRAF_SUM ASC");
                queRep->close();
                queRep->setSql(sql);
                for (int j = 0; j < wartosci.size() && j < queRep->params().count(); ++j)
                    queRep->params()[j] = wartosci[j];
                queRep->open();
                if (dmMain)
                    sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                break;
            }
        rep()->dataSet = queRep;
        // Without params m_iSchemat stays -1 and vTytul keeps the general title.
        if (params) {
            m_iSchemat = iLinia(params, 0, QStringLiteral("W%1").arg(40 + iWariant));
            m_sOkres = sLinia(params, 1, QStringLiteral("W%1").arg(40 + iWariant));
        }
        vPoliczRekordy();
        vTytul();
    }

private:
    void vUklad()
    {
        kolumna(QStringLiteral("Konto / Paragraf"), 2, 180);
        kolumna(QStringLiteral("Nazwa"), 184, 250);
        pole(QStringLiteral("PARAGRAF_SUM"), 2, 180);
        pole(QStringLiteral("NAZWA"), 184, 250);
        const char *pola[] = {"STRONA_1", "STRONA_2", "DELTA"};
        const char *napisy[] = {"Strona 1", "Strona 2", "Różnica"};
        for (int i = 0; i < 3; ++i) {
            m_naglowki[i] = kolumna(QString::fromUtf8(napisy[i]), kX[i], kW, Qt::AlignRight);
            pole(QString::fromLatin1(pola[i]), kX[i], kW, QStringLiteral("### ##0.00"), Qt::AlignRight);
            vDodajSume(QString::fromLatin1(pola[i]), kX[i], kW, kMaska);
        }
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroup"));
        // A closed query or a missing PARAGRAF field gives a null key for each row, and so a
        // single group.
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("PARAGRAF")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndGroupFooter = rep()->addBand(report::BandType::GroupFooter, 14);
        bndGroupFooter->setObjectName(QStringLiteral("bndGroupFooter"));
        bndGroupFooter->frameTop = bndGroupFooter->frameBottom = true;
        grupa->groupFooter = bndGroupFooter;
        lblRazem = napis(bndGroupFooter, QString(), 184, 1, 250, 12, 8, true);
        for (int i = 0; i < 3; ++i)
            m_paragraf[i] = napis(bndGroupFooter, QString(), kX[i], 1, kW, 12, 8, true, Qt::AlignRight);
        bndGroupFooter->beforePrint = [this](report::Band &band, bool &print) {
            // Rows of 100.00/80.00 and 50.00/0.00 give a full footer, 14 high, with 150.00 and
            // 80.00. One row gives a band 1 high with its labels off. Two rows whose first two
            // sums are both zero print no footer; the third sum is not consulted.
            const bool bPelna = m_iWierszy >= 2 && !(m_p[0].isZero() && m_p[1].isZero());
            // A paragraph of one row gets a thin separator only.
            print = bPelna || m_iWierszy == 1;
            band.height = bPelna ? 14 : 1;
            for (report::Control *c : band.controls())
                c->enabled = bPelna;
            lblRazem->caption = QStringLiteral("Razem : ") + m_sParagraf;
            for (int i = 0; i < 3; ++i)
                m_paragraf[i]->caption = sys::formatNumber(kMaska, m_p[std::size_t(i)]);
        };
        bndGroupFooter->afterPrint = [this](report::Band &, bool) {
            m_p = {};
            m_iWierszy = 0;
        };
    }

    void vTytul()
    {
        rep()->title = QStringLiteral("Kontrola budżetowych");
        if (m_iSchemat <= 0)
            return;
        // A failed read does not stop the printout: captions not yet replaced keep their defaults.
        try {
            auto q = zapytanie(QStringLiteral("SELECT NAZWA, KOLUMNA_1, KOLUMNA_2 FROM JV_SCHEMAT_BUDZET WHERE ID = ?"), {m_iSchemat});
            if (q->eof())
                return;
            rep()->title = q->fieldByName(QStringLiteral("NAZWA")).asString() + QStringLiteral(" w okresie ") + m_sOkres;
            m_naglowki[0]->caption = q->fieldByName(QStringLiteral("KOLUMNA_1")).asString();
            m_naglowki[1]->caption = q->fieldByName(QStringLiteral("KOLUMNA_2")).asString();
        } catch (const std::exception &) {
        }
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Page 1 marks the start of a run, so nothing left over from an earlier run gets into the
        // first subtotal.
        if (band.report()->pageNumber() == 1) {
            m_p = {};
            m_iWierszy = 0;
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        const char *pola[] = {"STRONA_1", "STRONA_2", "DELTA"};
        for (int i = 0; i < 3; ++i) {
            fb::Field *f = ds->findField(QString::fromLatin1(pola[i]));
            if (f && !f->isNull())
                m_p[std::size_t(i)] += f->asDecimal();
        }
        ++m_iWierszy;
        fb::Field *p = ds->findField(QStringLiteral("PARAGRAF"));
        // Kept from the last printed row, so the footer's caption does not depend on where the
        // data set stands by then.
        m_sParagraf = p ? p->asString() : QString();
    }

    int m_iSchemat = -1, m_iWierszy = 0;
    QString m_sOkres, m_sParagraf;
    std::array<sys::Decimal, 3> m_p{};
    report::Label *m_naglowki[3] = {}, *m_paragraf[3] = {};
    report::Band *bndGroupFooter = nullptr;
    report::Label *lblRazem = nullptr;
};

// An argument that is not a number converts to 0, which selects the order by key alone.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm040"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm040(a.owner, a.query, a.params, a.argument.toInt());
});

} // namespace
