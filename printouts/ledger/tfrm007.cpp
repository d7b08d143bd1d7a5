// The states and turnovers of the synthetic accounts: ten amounts a line, the raw amounts summed.
#include "blokkwot.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>

namespace {

// Prints one line per account from a single query, with no detail bands. The constructor pairs
// captions, fields and sums by index, then attaches the query; before a line prints,
// bndDataBeforePrint decides from the opening balances and turnovers whether it appears.
// Parameters arrive later through vPodstawParametry, when the layout already exists.
class Tfrm007 : public TfrmWydruk {
public:
    Tfrm007(QWidget *owner, fb::Query *query) : TfrmWydruk(owner, true)
    {
        const char *naglowki[] = {"BO WN", "BO MA", "Obroty Miesięczne WN", "Obroty Miesięczne MA",
                                  "Obroty Naras- tające WN", "Obroty Naras- tające MA", "Saldo począt- kowe WN",
                                  "Saldo począt- kowe MA", "Saldo końcowe WN", "Saldo końcowe MA"};
        // The order has to match naglowki, because index i picks caption, field and sum together;
        // moving one entry alone would put amounts under the wrong heading.
        const auto pola = blok::pola(true, QStringLiteral("SALDO_WN_P"), QStringLiteral("SALDO_MA_P"),
                                     QStringLiteral("SALDO_WN_K"), QStringLiteral("SALDO_MA_K"));
        bndColumn->height = 30;
        napis(bndColumn, QStringLiteral("Konto"), 2, 2, 80, 26, 13);
        napis(bndColumn, QStringLiteral("Nazwa"), 84, 2, 160, 26, 13);
        pole(QStringLiteral("KONTO"), 2, 80);
        pole(QStringLiteral("NAZWA"), 84, 160);
        for (int i = 0; i < 10; ++i) {
            // Steps of 79 with a width of 77 leave a gap of 2: the first column starts at 248, the
            // tenth at 959 and ends at 1036.
            const qreal x = 248 + i * 79;
            napis(bndColumn, QString::fromUtf8(naglowki[i]), x, 2, 77, 26, 9, false, Qt::AlignHCenter)->wordWrap = true;
            pole(pola[std::size_t(i)], x, 77, QStringLiteral("### ##0.00"), Qt::AlignRight);
            vDodajSume(pola[std::size_t(i)], x, 77);
        }
        vPrzygotujDane(query);
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        rep()->title = QStringLiteral("KSIĘGA GŁÓWNA - Wykaz stanów i obrotów kont syntetycznych w okresie ")
                       + (dmRep && okres ? dmRep->sOkresNazwa(okres->value().toInt()) : QString());
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        bLiniePionowe();
    }

private:
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        // An account prints with an opening balance or a turnover; a missing figure counts.
        fb::DataSet *ds = band.report()->dataSet;
        // The incoming value is discarded and one hit among the six is enough: five zeros and
        // MIES_WN 120.00 print the line. The SALDO fields are not consulted.
        print = false;
        for (const char *p : {"BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA"}) {
            fb::Field *f = ds ? ds->findField(QString::fromLatin1(p)) : nullptr;
            if (!f || f->isNull() || !f->asDecimal().isZero())
                print = true;
        }
    }
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm007"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm007(a.owner, a.query);
});

} // namespace
