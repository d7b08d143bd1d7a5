// The result of the document control window: every field of its result dataset as a column,
// laid out from the fields' labels and widths, with a closing line of the circle sums.
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <map>

namespace {

// Capitals by the plain rule: only the letters a to z change.
QString sDuzeProste(const QString &s)
{
    QString w = s;
    for (QChar &c : w)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return w;
}

QString sMaskaKwoty()
{
    return dmRep ? dmRep->sMaska() : QStringLiteral("### ### ### ### ##0.00");
}

// "K1" ... "K6": the number of a circle column, 0 for any other name (KWOTA among them).
int iNumerKregu(const QString &sPole)
{
    if (sPole.size() < 2 || sPole[0] != QLatin1Char('K') || sPole[1] == QLatin1Char('W'))
        return 0;
    bool ok = false;
    const int n = sPole.mid(1).toInt(&ok);
    return ok ? n : 0;
}

class Tfrm031 : public TfrmWydruk {
public:
    Tfrm031(QWidget *owner, fb::Query *query, QStringList *params) : TfrmWydruk(owner, true)
    {
        if (params && !params->isEmpty())
            m_sKontrola = params->first();
        if (query && query->active()) {
            query->first();
            rep()->dataSet = query;
        }
        vPrzygotujKolumny(query);
        vPoliczRekordy();
    }

private:
    void vPrzygotujKolumny(fb::Query *query)
    {
        bndGroupFoot = rep()->addBand(report::BandType::Summary, 18);
        bndGroupFoot->setObjectName(QStringLiteral("bndGroupFoot"));
        bndGroupFoot->frameTop = true;
        bndGroupFoot->beforePrint = [this](report::Band &, bool &print) { vPodsumowanie(print); };
        auto *lblPodsumowanie = bndGroupFoot->add<report::Label>(QStringLiteral("PODSUMOWANIE"));
        lblPodsumowanie->font = report::printFont(report::pointsToPixels(8), true);
        lblPodsumowanie->setGeometry(4, 2, 120, 13);
        qreal x = 1;
        for (int i = 0; query && query->active() && i < query->fieldCount(); ++i) {
            fb::Field *f = query->field(i);
            const bool bKwota = f->type() == fb::FieldType::Decimal;
            // Display widths are in characters; about seven pixels each at this font.
            const qreal w = std::max(3, f->displayWidth > 0 ? f->displayWidth : 10) * 7;
            auto *p = bndData->add<report::DBText>(query, f->fieldName());
            p->setObjectName(QStringLiteral("qr") + f->fieldName());
            p->font = rep()->font;
            p->autoSize = false;
            // The window shows its amounts ungrouped; printed, they take the printouts' amount mask.
            p->mask = bKwota ? sMaskaKwoty() : QString();
            p->alignment = (bKwota ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p->setGeometry(x, 1, w - 2, bndData->height - 2);
            auto *k = bndColumn->add<report::Label>(f->label());
            k->font = report::printFont(8);
            k->autoSize = false;
            k->color = report::fromBgr(14869218);
            k->alignment = (bKwota ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            k->setGeometry(x, 2, w - 2, bndColumn->height - 4);
            // "Okres" holds "KR" too: only the circle columns K1 ... K6 are summed.
            if (sDuzeProste(f->label()).contains(QLatin1String("KR")) && iNumerKregu(f->fieldName()) > 0) {
                auto *s = bndGroupFoot->add<report::Label>(QStringLiteral("0.00"));
                s->setObjectName(QStringLiteral("qrl") + f->fieldName());
                s->font = report::printFont(8, true);
                s->autoSize = false;
                s->color = Qt::white;
                s->alignment = Qt::AlignRight | Qt::AlignVCenter;
                s->setGeometry(x, 2, w - 2, 13);
                m_etykiety[iNumerKregu(f->fieldName())] = s;
            }
            x += w + (bKwota ? 5 : 0);
        }
        rep()->title = QStringLiteral("WYNIK KONTROLI ") + sDuzeProste(m_sKontrola) + QStringLiteral(" DOKUMENTÓW KSIĘGOWYCH  ");
    }

    void vPodsumowanie(bool &print)
    {
        if (m_etykiety.empty()) {
            print = false;
            return;
        }
        for (auto &[n, etykieta] : m_etykiety)
            etykieta->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_sumy031[n]);
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Every run starts from zero, so the closing line totals all rows of that run.
        if (band.report()->pageNumber() == 1)
            m_sumy031.clear();
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        fb::DataSet *ds = band.report()->dataSet;
        if (!printed || !ds || m_etykiety.empty())
            return;
        for (int i = 0; i < ds->fieldCount(); ++i) {
            fb::Field *f = ds->field(i);
            const int n = iNumerKregu(f->fieldName());
            if (n > 0 && !f->isNull())
                m_sumy031[n] += f->asDecimal();
        }
    }

    QString m_sKontrola;
    report::Band *bndGroupFoot = nullptr;
    std::map<int, report::Label *> m_etykiety;
    std::map<int, sys::Decimal> m_sumy031;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm031"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm031(a.owner, a.query, a.params);
});

} // namespace
