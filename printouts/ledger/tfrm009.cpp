// The documents with their postings: each document's head line, the postings under it and the
// sums stored in the document; the page sums are sums of the printed postings.
#include "dekretydokumentu.h"
#include "okresdokumentow.h"
#include "printouts/formularze.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// Steps of 105 with a width of 100; the last sum ends at 1035. The captions above the sums use the
// same array.
constexpr qreal kKolumnySum[] = {620, 725, 830, 935};
constexpr qreal kSzerokoscSumy = 100;

// Pairs a master query of documents with a postings query that is read again for each document.
// The head line prints, a child band repeats the posting captions, the detail band lists the
// postings and the group footer closes the document. Two separate kinds of sums run side by side:
// the group footer shows figures copied from the document record, while the page footer adds up
// what dekrety::udzial returns for printed postings, so the two need not agree.
class Tfrm009 : public TfrmWydruk {
public:
    Tfrm009(QWidget *owner, fb::Query *query) : TfrmWydruk(owner, true)
    {
        // Created before vUklad because the detail fields bind to this pointer.
        queTemp = new fb::Query(this);
        queTemp->setObjectName(QStringLiteral("queTemp"));
        vUklad();
        rep()->title = QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH  ");
        vPrzygotujDane(query);
        if (dmMain && queRep->database()) {
            sesjaMain()->vPrzydzielDane(queTemp, queRep->database(), queRep->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queTemp, QString());
        }
        // Set after the query has been given its database; the text's first parameter is the
        // document ID bound in onMasterRow.
        queTemp->setSql(dekrety::sSqlDekretow());
        qrDetail->dataSet = queTemp;
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int okres = iLinia(params, 0, QStringLiteral("W9"));
        rep()->title = QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH  ") + sOkresListyDokumentow(queRep, okres);
    }

private:
    void vUklad()
    {
        auto naglowekKolumny = [this](const char *napis, qreal l, qreal t, qreal w, Qt::Alignment a = Qt::AlignLeft) {
            return this->napis(bndColumn, QString::fromUtf8(napis), l, t, w, 12, 8, false, a);
        };
        bndColumn->height = 30;
        naglowekKolumny("MC", 4, 2, 20);
        naglowekKolumny("RD", 26, 2, 30);
        naglowekKolumny("Data dokumentu", 60, 2, 80);
        naglowekKolumny("Numer dokumentu", 144, 2, 130);
        naglowekKolumny("Data ksęgowania", 278, 2, 80);
        naglowekKolumny("Opis", 362, 2, 680);
        struct Kol { const char *napis, *pole; qreal x, w; Qt::Alignment a; };
        // Shared by the column header, the child band and the detail band, so x and w of a posting
        // column are changed in one place.
        const Kol dekretu[] = {{"LP", "LP", 4, 24, Qt::AlignLeft},
                               {"Konto WN", "NAZWA_WN", 30, 90, Qt::AlignLeft},
                               {"Kwota", "KWOTA", 124, 80, Qt::AlignRight},
                               {"Konto MA", "NAZWA_MA", 208, 90, Qt::AlignLeft},
                               {"Treść", "TRESC", 302, 300, Qt::AlignLeft},
                               {"Data płat.", "DATA_PLATNOSCI", 606, 60, Qt::AlignLeft},
                               {"Nr Rach.", "NR_RACH", 670, 90, Qt::AlignLeft},
                               {"Nazwa konto WN", "WN", 764, 140, Qt::AlignLeft},
                               {"Nazwa konto MA", "MA", 906, 138, Qt::AlignLeft}};
        for (const Kol &k : dekretu)
            naglowekKolumny(k.napis, k.x, 16, k.w, k.a);

        bndData->frameTop = true;
        bndData->frameBottom = false;
        pole(QStringLiteral("ID_OKRESU"), 4, 20);
        pole(QStringLiteral("KOD"), 26, 30);
        pole(QStringLiteral("DATA_DOKUMENTU"), 60, 80);
        pole(QStringLiteral("NUMER_DOK"), 144, 130);
        pole(QStringLiteral("DATA_KSIEGOWANIA"), 278, 80);
        pole(QStringLiteral("OPIS"), 362, 680);
        // The document's stored sums are taken while its line prints: its closing line prints
        // when the next document is already current.
        bndData->afterPrint = [this](report::Band &band, bool printed) {
            // The virtual method is called by hand because this lambda fills the band's handler;
            // it is empty in this class, so the call adds nothing to the sums.
            bndDataAfterPrint(band, printed);
            fb::DataSet *ds = band.report()->dataSet;
            // The order must follow dekrety::kNapisySum, which captions the same four labels by
            // index.
            const char *pola[] = {"SUMA_WINIEN", "SUMA_MA", "SUMA_WINIEN_P", "SUMA_MA_P"};
            for (int i = 0; i < 4; ++i) {
                fb::Field *f = ds ? ds->findField(QString::fromLatin1(pola[i])) : nullptr;
                // A missing or null sum prints as zero instead of leaving the previous document's
                // figure in the label.
                m_sumaDokumentu[i]->caption =
                    sys::formatNumber(kMaska, f && !f->isNull() ? f->asDecimal() : sys::Decimal());
            }
        };

        GroupHeaderBand1 = rep()->addBand(report::BandType::Child, 14);
        GroupHeaderBand1->setObjectName(QStringLiteral("GroupHeaderBand1"));
        GroupHeaderBand1->color = report::fromBgr(14606046);
        GroupHeaderBand1->frameTop = GroupHeaderBand1->frameBottom = true;
        GroupHeaderBand1->frameLeft = GroupHeaderBand1->frameRight = true;
        for (const Kol &k : dekretu)
            napis(GroupHeaderBand1, QString::fromUtf8(k.napis), k.x, 1, k.w, 12, 8, false, k.a);
        // As a child of the head line it follows that line, giving each document its own caption
        // row above the postings.
        bndData->child = GroupHeaderBand1;

        qrDetail = rep()->addBand(report::BandType::SubDetail, 12);
        qrDetail->setObjectName(QStringLiteral("qrDetail"));
        for (const Kol &k : dekretu) {
            auto *t = qrDetail->add<report::DBText>(queTemp, QString::fromLatin1(k.pole));
            t->font = report::printFont(8);
            t->autoSize = false;
            t->alignment = k.a | Qt::AlignVCenter;
            t->mask = QLatin1String(k.pole) == QLatin1String("KWOTA") ? kMaska : QString();
            t->setGeometry(k.x, 1, k.w, 10);
        }
        qrDetail->onMasterRow = [this](report::Band &band) {
            // Every document (and every run of the report) reads its postings again.
            queTemp->close();
            fb::Field *id = band.report()->dataSet ? band.report()->dataSet->findField(QStringLiteral("ID")) : nullptr;
            // Bound by position; without an ID the parameter is null rather than the previous
            // document's number.
            queTemp->params()[0] = id && !id->isNull() ? QVariant(id->asInteger()) : QVariant();
        };
        qrDetail->afterPrint = [this](report::Band &, bool printed) {
            if (!printed)
                return;
            // Adds the current posting's share to the page and report sums: shares of 100.00 and
            // 50.00 in position 0 leave 150.00 there. A suppressed posting returns above and adds
            // nothing.
            const dekrety::Udzial u = dekrety::udzial(queTemp);
            for (int i = 0; i < 4; ++i) {
                m_sumy[std::size_t(i)].dStrona += u.d[i];
                m_sumy[std::size_t(i)].dRazem += u.d[i];
            }
        };

        // One group a document, closed by its stored sums.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroupDokument"));
        // A change of ID closes the document, so rows of one document must come together in the
        // query.
        grupa->groupKey = [this] {
            fb::Field *id = queRep->active() ? queRep->findField(QStringLiteral("ID")) : nullptr;
            return id ? id->value() : QVariant();
        };
        GroupFooterBand1 = rep()->addBand(report::BandType::GroupFooter, 14);
        GroupFooterBand1->setObjectName(QStringLiteral("GroupFooterBand1"));
        GroupFooterBand1->frameBottom = true;
        grupa->groupFooter = GroupFooterBand1;
        // Each pair takes 180: caption 80 wide, value from x + 82 and 90 wide, so the pairs start
        // at 124, 304, 484 and 664.
        qreal x = 124;
        for (int i = 0; i < 4; ++i) {
            napis(GroupFooterBand1, QString::fromUtf8(dekrety::kNapisySum[i]), x, 1, 80, 12, 8, true, Qt::AlignRight);
            m_sumaDokumentu[i] = napis(GroupFooterBand1, QString(), x + 82, 1, 90, 12, 8, true, Qt::AlignRight);
            x += 180;
        }

        // SUMA_0 to SUMA_3 serve as slot names; qrDetail's afterPrint fills them by index, so
        // these four have to be the first sums registered.
        for (int i = 0; i < 4; ++i)
            vDodajSume(QStringLiteral("SUMA_%1").arg(i), kKolumnySum[i], kSzerokoscSumy, kMaska);
        // The existing footer controls move down 11 to free a row for the captions. This must run
        // before the captions are added, or they would move too.
        for (report::Control *c : bndFoot->controls())
            c->top += 11;
        bndFoot->height += 11;
        for (int i = 0; i < 4; ++i)
            napis(bndFoot, QString::fromUtf8(dekrety::kNapisySum[i]), kKolumnySum[i], 2, kSzerokoscSumy, 11, 8, false,
                  Qt::AlignRight);
    }

    // Sums of the page come from the postings, not from the document lines.
    void bndDataAfterPrint(report::Band &, bool) override {}

    fb::Query *queTemp = nullptr;
    report::Band *GroupHeaderBand1 = nullptr, *qrDetail = nullptr, *GroupFooterBand1 = nullptr;
    report::Label *m_sumaDokumentu[4] = {};
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm009"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm009(a.owner, a.query);
});

} // namespace
