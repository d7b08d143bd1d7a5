// The chart of accounts as the chart window lists it: every account with its flags, synthetic
// accounts boxed between two lines (W1), or the synthetic accounts only (W2).
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>

namespace {

// A null dataset, a missing column and a null flag all count as not synthetic.
bool bSyntetyczne(fb::DataSet *ds)
{
    fb::Field *f = ds ? ds->findField(QStringLiteral("SYNTETYCZNE")) : nullptr;
    return f && !f->isNull() && f->asInteger() == 1;
}

// One class serves both lists. The constructor flag picks the heights, frames, alignment and
// title, and bndDataBeforePrint uses the stored copy to choose between filtering rows and framing
// them.
class Tfrm001 : public TfrmWydruk {
public:
    Tfrm001(QWidget *owner, fb::Query *query, bool bTylkoSyntetyczne) : TfrmWydruk(owner), m_bTylkoSynt(bTylkoSyntetyczne)
    {
        bndHeader->height = bTylkoSyntetyczne ? 40 : 20;
        bndColumn->height = 29;
        bndData->height = bTylkoSyntetyczne ? 15 : 19;
        // In the synthetic list the bottom line is fixed here for all rows. In the full list it is
        // set again row by row before printing.
        bndData->frameBottom = bTylkoSyntetyczne;
        const Qt::Alignment flaga = bTylkoSyntetyczne ? Qt::AlignLeft : Qt::AlignHCenter;
        kolumna(QStringLiteral("Konto"), 2, 167);
        kolumna(QStringLiteral("Nazwa"), 170, 279);
        kolumna(QStringLiteral("Data założenia"), 450, 69, Qt::AlignHCenter);
        pole(QStringLiteral("NAZWA_WYSWIETLANA"), 2, 167);
        pole(QStringLiteral("NAZWA"), 170, 279);
        pole(QStringLiteral("DATA_ZALOZENIA"), 450, 69, dmMain ? sesjaMain()->PobierzFormatDaty() : QString(), Qt::AlignHCenter);
        // Caption, field and left edge stand together so that a heading and its flag column cannot
        // drift apart. The captions carry a line break, hence the word wrap below.
        const struct { const char *napis, *pole; qreal x; } flagi[] = {
            {"Rozrach\nunkowe", "ROZRACHUNKOWE", 520}, {"Bilan\nsowe", "BILANSOWE", 585}, {"Walu\ntowe", "WALUTOWE", 650}};
        for (const auto &f : flagi) {
            report::Label *l = kolumna(QString::fromLatin1(f.napis), f.x, 64, Qt::AlignHCenter);
            l->wordWrap = true;
            poleTakNie(QString::fromLatin1(f.pole), f.x, 64)->alignment = flaga | Qt::AlignVCenter;
        }
        // The end marker alone in the footer, on the last page only.
        bndFoot->height = 20;
        lblKoniec->enabled = false;
        napis(bndFoot, QStringLiteral("KONIEC WYDRUKU"), 2, 4, 200, 12, 8);
        bndFoot->beforePrint = [](report::Band &b, bool &print) { print = b.report()->dataFinished(); };
        rep()->title = QStringLiteral("PLAN KONT ") + (dmRep ? dmRep->sRokObrachunkowy() : QString())
                       + (bTylkoSyntetyczne ? QStringLiteral(" SYNTETYCZNIE") : QStringLiteral(" ANALITYCZNIE"));
        vPrzygotujDane(query);
    }

private:
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        // The full list assigns both frames on each row, false included; otherwise the lines of a
        // synthetic account would stay on for the analytic rows after it. The synthetic list only
        // decides whether the row prints and keeps the frame from the constructor.
        const bool synt = bSyntetyczne(band.report()->dataSet);
        if (m_bTylkoSynt)
            print = synt;
        else
            band.frameTop = band.frameBottom = synt;
    }

    bool m_bTylkoSynt;
};

// Both names are registered during static initialisation and create the same class; only the last
// argument differs.
const RejestracjaWydruku rejestracja001(QStringLiteral("Tfrm001"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm001(a.owner, a.query, false);
});
const RejestracjaWydruku rejestracja002(QStringLiteral("Tfrm002"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm001(a.owner, a.query, true);
});

} // namespace
