// The list of accounting documents, one line each with its stored sums and their difference.
#include "okresdokumentow.h"
#include "printouts/formularze.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");

// Reads an amount with a missing data set, a missing field and null all giving zero, so the
// difference can be computed for an incomplete row: null minus 40.00 gives -40.00.
sys::Decimal kwota(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}

// Prints one query without detail bands. The difference is not a field: the label qrRoznica
// computes it while a line prints, and bndDataAfterPrint computes it again to feed the ROZNICA
// sum, with kwota behind both so that the printed lines and the footer agree.
class Tfrm010 : public TfrmWydruk {
public:
    Tfrm010(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        kolumna(QStringLiteral("MC"), 4, 18);
        kolumna(QStringLiteral("RD"), 24, 30);
        kolumna(QStringLiteral("Numer dokumentu"), 56, 100);
        kolumna(QStringLiteral("Data dokumentu"), 158, 60);
        kolumna(QStringLiteral("Data księg."), 220, 60);
        kolumna(QStringLiteral("Data wprow."), 282, 60);
        // Reaches the six text columns added so far; the amount columns come later and set their
        // font themselves.
        for (report::Control *c : bndColumn->controls())
            c->font = report::printFont(8);
        pole(QStringLiteral("ID_OKRESU"), 4, 18);
        pole(QStringLiteral("KOD"), 24, 30);
        pole(QStringLiteral("NUMER_DOK"), 56, 100);
        pole(QStringLiteral("DATA_DOKUMENTU"), 158, 60);
        pole(QStringLiteral("DATA_KSIEGOWANIA"), 220, 60);
        pole(QStringLiteral("DATA_WPROWADZENIA"), 282, 60);
        struct Kolumna { const char *napis, *pole; qreal x; };
        const Kolumna kwoty[] = {{"Suma WN", "SUMA_WINIEN", 344},       {"Suma MA", "SUMA_MA", 418},
                                 {"Różnica WN-MA", "ROZNICA", 492},     {"Suma WN pozab.", "SUMA_WINIEN_P", 566},
                                 {"Suma MA pozab.", "SUMA_MA_P", 640}};
        for (const Kolumna &k : kwoty) {
            kolumna(QString::fromUtf8(k.napis), k.x, 72, Qt::AlignRight)->font = report::printFont(8);
            // ROZNICA gets a heading and a sum slot but no data field; qrRoznica fills the gap at
            // the same x of 492 and width of 72.
            if (QLatin1String(k.pole) != QLatin1String("ROZNICA"))
                pole(QString::fromLatin1(k.pole), k.x, 72, kMaska, Qt::AlignRight);
            vDodajSume(QString::fromLatin1(k.pole), k.x, 72, kMaska);
        }
        qrRoznica = napis(bndData, QString(), 492, 1, 72, bndData->height - 2, 8, false, Qt::AlignRight);
        qrRoznica->setObjectName(QStringLiteral("qrRoznica"));
        bndData->frameTop = true;
        bndData->frameBottom = false;
        // Runs at print time on the report's current row: 1200.00 against 1000.00 gives a
        // difference of 200.00.
        qrRoznica->onPrint = [](report::Label &l, QString &tekst) {
            fb::DataSet *ds = l.band()->report()->dataSet;
            tekst = sys::formatNumber(kMaska, kwota(ds, "SUMA_WINIEN") - kwota(ds, "SUMA_MA"));
        };
        rep()->title = QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH ");
        vPrzygotujDane(query);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int okres = iLinia(params, 0, QStringLiteral("W10"));
        rep()->title = QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH  ") + sOkresListyDokumentow(queRep, okres);
    }

private:
    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        if (!printed)
            return;
        // The difference column sums the lines' own differences, so each of its footer rows is
        // that row's debit minus its credit.
        fb::DataSet *ds = band.report()->dataSet;
        // Lines of 100.00 against 80.00 and 50.00 against 60.00 add 20.00 and -10.00, and the
        // resulting 10.00 equals 150.00 minus 140.00.
        const sys::Decimal d = kwota(ds, "SUMA_WINIEN") - kwota(ds, "SUMA_MA");
        // The slot is found by name, so reordering kwoty does not break it.
        for (Suma &s : m_sumy)
            if (s.pole == QLatin1String("ROZNICA")) {
                s.dStrona += d;
                s.dRazem += d;
            }
    }

    report::Label *qrRoznica = nullptr;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm010"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm010(a.owner, a.query);
});

} // namespace
