// The booking simulation of one document: per account it posts to, the document's turnovers and
// the account's accumulated turnovers and balance as they would stand after booking it.
#include "printouts/formularze.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <stdexcept>

namespace {

// The constructor lays out the bands, then opens the simulation for one document.
// vPodstawParametry fills the heading labels from a second query on the document itself. While
// rows print, bndDataAfterPrint adds up the two turnover columns, and the closing RAZEM band turns
// the sums into text when its turn comes.
class Tfrm030 : public TfrmWydruk {
public:
    Tfrm030(QWidget *owner, fb::Query *query, const QVariant &idDokumentu) : TfrmWydruk(owner)
    {
        // A null id becomes 0, and toInt gives 0 for text that is not a number as well.
        // vPodstawParametry takes 0 or less as having no document to look up.
        m_id = idDokumentu.isNull() ? 0 : idDokumentu.toInt();
        vUklad();
        vOtworzWlasne(query, QStringLiteral("SELECT * FROM JV_DOKUMENT_SYMULACJA(?) ORDER BY KONTO"), {m_id});
    }

    // The heading labels get their texts here rather than in the layout. With no document they
    // keep the empty captions and the title stays without a number, while an id above 0 that
    // yields no row ends in an exception.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("SYMULACJA KSIEGOWANIA DOKUMENTU KSIĘGOWEGO ");
        if (m_id <= 0)
            return; // a document without postings: nothing to simulate
        // The tables are joined on the document's kind, so a document whose RODZAJ_ID has no match
        // in JV_KODY_DOK returns no row and reaches the throw below too.
        auto q = zapytanie(QStringLiteral("SELECT a.*,b.KOD FROM JV_DOKUMENTY a,JV_KODY_DOK b "
                                          "where a.RODZAJ_ID = b.ID and a.id=?"),
                           {m_id});
        if (q->eof())
            throw std::runtime_error(
                QStringLiteral("Wydruk W30: nie ma dokumentu o identyfikatorze %1.").arg(m_id).toStdString());
        auto tekst = [&q](const char *pole) { return q->fieldByName(QString::fromLatin1(pole)).asString(); };
        // An empty date empties the whole label, prefix included, so no "Data księgowania : " is
        // left standing without a date. The three captions built from tekst keep their prefix even
        // when the field is empty.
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
        // The number can be appended directly because the title set above ends in a space.
        rep()->title += tekst("NUMER_DOK");
    }

private:
    void vUklad()
    {
        m_kod = naglowek(QStringLiteral("_sysKod"), 0, 0, 140, 9);
        m_mies = naglowek(QStringLiteral("_sysMies"), 150, 0, 90, 9);
        m_numer = naglowek(QStringLiteral("_sysNumer"), 250, 0, 190, 9);
        m_dataDok = naglowek(QStringLiteral("_sysDataDok"), 0, 13, 140, 9);
        m_dataWprow = naglowek(QStringLiteral("_sysDataWprow"), 150, 13, 150, 9);
        m_dataKsieg = naglowek(QStringLiteral("_sysDataKsieg"), 310, 13, 150, 9);

        bndColumn->height = 30;
        // One printed column: upper and lower heading line, the field below them, left edge and
        // width.
        struct Kol { const char *gora, *dol, *pole; qreal x, w; };
        const Kol kolumny[] = {{"Konto", "", "KONTO", 4, 160},
                               {"Dokument", "Obroty WN", "KWOTA_WN", 170, 88},
                               {"Dokument", "Obroty MA", "KWOTA_MA", 262, 88},
                               {"Po księgowaniu", "Narast. WN", "ZAKS_WN", 354, 88},
                               {"Po księgowaniu", "Narast. MA", "ZAKS_MA", 446, 88},
                               {"Po księgowaniu", "Saldo WN", "SALDO_WN", 538, 88},
                               {"Po księgowaniu", "Saldo MA", "SALDO_MA", 630, 84}};
        for (const Kol &k : kolumny) {
            // Only KONTO, at 4, lies left of 100 and is left-aligned; the amounts start at 170 and
            // are right-aligned.
            const Qt::Alignment a = k.x > 100 ? Qt::AlignRight : Qt::AlignLeft;
            napis(bndColumn, QString::fromUtf8(k.gora), k.x, 2, k.w, 12, 9, false, a);
            napis(bndColumn, QString::fromUtf8(k.dol), k.x, 15, k.w, 12, 9, false, a);
            pole(QString::fromLatin1(k.pole), k.x, k.w, {}, a);
        }

        qrGroupFooter = rep()->addBand(report::BandType::Summary, 16);
        qrGroupFooter->setObjectName(QStringLiteral("qrGroupFooter"));
        napis(qrGroupFooter, QStringLiteral("RAZEM"), 4, 2, 160, 12, 8, true);
        // These two labels repeat the left edge and width of the turnover columns (170 and 262, 88
        // wide). Moving a column in the table above means moving its total here.
        lblWn = napis(qrGroupFooter, QString(), 170, 2, 88, 12, 8, true, Qt::AlignRight);
        lblMa = napis(qrGroupFooter, QString(), 262, 2, 88, 12, 8, true, Qt::AlignRight);
        // The captions are set as the band prints, because the sums are complete only after the
        // last row.
        qrGroupFooter->beforePrint = [this](report::Band &, bool &) {
            lblWn->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), m_wn);
            lblMa->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), m_ma);
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Every run of the report (the preview, then a print) totals from zero.
        if (band.report()->pageNumber() == 1)
            m_wn = m_ma = sys::Decimal();
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        // A row that was not printed stays out of the totals, so RAZEM agrees with the lines on
        // paper.
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        // A missing data set, a missing field and a null amount count as zero: turnovers of 100,
        // null and 50 add up to 150.
        auto kwota = [ds](const char *p) {
            fb::Field *f = ds ? ds->findField(QString::fromLatin1(p)) : nullptr;
            return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
        };
        m_wn += kwota("KWOTA_WN");
        m_ma += kwota("KWOTA_MA");
    }

    int m_id = 0;
    sys::Decimal m_wn, m_ma;
    report::Label *m_kod = nullptr, *m_mies = nullptr, *m_numer = nullptr, *m_dataDok = nullptr,
                  *m_dataWprow = nullptr, *m_dataKsieg = nullptr;
    report::Band *qrGroupFooter = nullptr;
    report::Label *lblWn = nullptr, *lblMa = nullptr;
};

// The object does its work by being constructed: it ties the name to a function that builds the
// printout, with the document's id taken from the argument.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm030"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm030(a.owner, a.query, a.argument);
});

} // namespace
