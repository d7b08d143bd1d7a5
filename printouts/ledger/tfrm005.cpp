// The postings on one account month by month: each month of the account presentation in bold,
// the month's postings on the account under it.
#include "naglowekkonta.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/params.h>
#include <fb/query.h>

#include <memory>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");

// A master and detail printout: the report's own query supplies the months, and queTemp supplies
// the postings under each. As the report reaches a month, onMasterRow has vOtworzDekrety set
// queTemp up for it.
class Tfrm005 : public TfrmWydruk {
public:
    Tfrm005(QWidget *owner, fb::Query *query) : TfrmWydruk(owner, true)
    {
        // Must exist before vUklad, which binds the detail texts to this query.
        queTemp = new fb::Query(this);
        queTemp->setObjectName(QStringLiteral("queTemp"));
        // vPodstawParametry uses m_konto without a check, so the header has to be created before
        // the parameters are applied.
        m_konto = std::make_unique<NaglowekKonta>(bndHeader);
        vUklad();
        rep()->title = QStringLiteral("ZESTAWIENIE KSIĘGOWAŃ NA KONCIE ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        vPrzygotujDane(query);
        if (dmMain && queRep->database()) {
            // The detail query is given the master's database and transaction, so months and
            // postings are read in the same transaction. This comes after vPrzygotujDane because
            // it needs queRep's connection.
            sesjaMain()->vPrzydzielDane(queTemp, queRep->database(), queRep->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queTemp, QString());
        }
        qrDetail->dataSet = queTemp;
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        m_iKonto = iLinia(params, 0, QStringLiteral("W5"));
        // Document-number order unless the setting says index order.
        m_bNumerDok = true;
        if (dmRep) {
            bool ok = false;
            // Only a value that parses as 0 selects index order. An empty or non-numeric setting
            // leaves ok false and keeps document-number order, as does any other number.
            const int n = dmRep->sPobierzPoleJV(QStringLiteral("1"), QStringLiteral("NUMER_RDOK")).toInt(&ok);
            m_bNumerDok = !ok || n != 0;
        }
        // Comes after m_iKonto is read, since the header looks up that account.
        m_konto->vUstaw(queRep, m_iKonto);
    }

private:
    void vUklad()
    {
        // Room for two rows of headings: the month captions at 2 and the posting captions at 16,
        // each 12 high.
        bndColumn->height = 30;
        // Captions hold Polish letters and are decoded as UTF-8; the field names in the tables are
        // plain ASCII, so Latin-1 is enough for them.
        auto kol = [this](const char *n, qreal l, qreal t, qreal w, Qt::Alignment a) {
            napis(bndColumn, QString::fromUtf8(n), l, t, w, 12, 9, false, a);
        };
        const struct { const char *napis, *pole; qreal x; } miesiac[] = {
            {"Obroty Mies. WN", "MIES_WN", 240},    {"Obroty Mies. MA", "MIES_MA", 340},
            {"Obroty Narast. WN", "NARAST_WN", 440}, {"Obroty Narast. MA", "NARAST_MA", 540},
            {"Saldo WN", "SALDO_WN", 640},           {"Saldo. MA", "SALDO_MA", 740}};
        kol("Miesiąc", 4, 2, 200, Qt::AlignLeft);
        bndData->frameTop = bndData->frameBottom = true;
        bndData->height = 15;
        pole(QStringLiteral("OKRES"), 4, 200)->font = report::printFont(9, true);
        for (const auto &m : miesiac) {
            kol(m.napis, m.x, 2, 96, Qt::AlignRight);
            pole(QString::fromLatin1(m.pole), m.x, 96, kMaska, Qt::AlignRight)->font = report::printFont(9, true);
        }
        // Each entry gives the heading and the detail text the same left edge, width and
        // alignment, so a column is moved or resized in one place. A null mask becomes an empty
        // one.
        const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; const char *maska; } dekret[] = {
            {"Rodz.", "RODZAJ_DOK", 4, 34, Qt::AlignLeft, nullptr},
            {"Nr dok", "NUMER_DOK", 40, 120, Qt::AlignLeft, nullptr},
            {"Data", "DATA_OP", 162, 66, Qt::AlignLeft, nullptr},
            {"LP", "LP", 230, 24, Qt::AlignLeft, nullptr},
            {"Kwota WN", "KWOTA_WN", 256, 90, Qt::AlignRight, "### ### ##0.00"},
            {"Kwota MA", "KWOTA_MA", 350, 90, Qt::AlignRight, "### ### ##0.00"},
            {"Konto przecistawne", "KONTO_PRZECIW", 446, 130, Qt::AlignLeft, nullptr},
            {"Nr rach", "NR_RACH", 580, 120, Qt::AlignLeft, nullptr},
            {"Treść", "TRESC", 704, 340, Qt::AlignLeft, nullptr}};
        qrDetail = rep()->addBand(report::BandType::SubDetail, 12);
        qrDetail->setObjectName(QStringLiteral("qrDetail"));
        for (const auto &d : dekret) {
            kol(d.napis, d.x, 16, d.w, d.a);
            auto *t = qrDetail->add<report::DBText>(queTemp, QString::fromLatin1(d.pole));
            t->font = report::printFont(8);
            t->autoSize = false;
            t->alignment = d.a | Qt::AlignVCenter;
            t->mask = d.maska ? QString::fromLatin1(d.maska) : QString();
            t->setGeometry(d.x, 1, d.w, 10);
        }
        // The month is taken from the report's dataset at the moment of the call, so each run sees
        // the current master row.
        qrDetail->onMasterRow = [this](report::Band &band) { vOtworzDekrety(band.report()->dataSet); };
    }

    // The month's postings, with the presentation's own booking criterion and codes.
    void vOtworzDekrety(fb::DataSet *miesiac)
    {
        // Closed first because the SQL and parameters are replaced for each month. The method sets
        // the parameters and leaves the query closed.
        queTemp->close();
        queTemp->setSql(QStringLiteral("SELECT * FROM jv_transakcje_konta(:KONTO,:KSIEG,:TYP_DOK) WHERE ID_OKRESU=:ID\n")
                        + (m_bNumerDok ? QStringLiteral("ORDER BY ID_OKRESU,NUMER_DOK,LP")
                                       : QStringLiteral("ORDER BY ID_OKRESU,INDEKS_DOK,LP")));
        fb::Field *id = miesiac ? miesiac->findField(QStringLiteral("ID")) : nullptr;
        // The booking criterion and document types are copied from the master query's own
        // parameters, so the postings are filtered by the same values as the months above them.
        // Without a criterion -1 is passed, and without a type a null.
        fb::Param *ksieg = queRep->params().find(QStringLiteral("KSIEG"));
        fb::Param *typ = queRep->params().find(QStringLiteral("TYP_DOK"));
        queTemp->paramByName(QStringLiteral("KONTO")) = m_iKonto;
        queTemp->paramByName(QStringLiteral("KSIEG")) = ksieg && !ksieg->isNull() ? QVariant(ksieg->value().toInt()) : QVariant(-1);
        queTemp->paramByName(QStringLiteral("TYP_DOK")) = typ && !typ->isNull() ? typ->value() : QVariant();
        // A month without an id passes null. In SQL, ID_OKRESU = NULL is not true for any row, so
        // such a month gets no postings instead of those of the whole year.
        queTemp->paramByName(QStringLiteral("ID")) = id && !id->isNull() ? QVariant(id->asInteger()) : QVariant();
    }

    fb::Query *queTemp = nullptr;
    report::Band *qrDetail = nullptr;
    std::unique_ptr<NaglowekKonta> m_konto;
    int m_iKonto = 0;
    // Decides the ORDER BY of the detail query: NUMER_DOK when true, INDEKS_DOK when false, with
    // LP last in both.
    bool m_bNumerDok = true;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm005"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm005(a.owner, a.query);
});

} // namespace
