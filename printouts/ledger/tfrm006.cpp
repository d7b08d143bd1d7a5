// The balances of the synthetic accounts in a period, all-zero accounts left out.
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/query.h>

namespace {

// Lists four amounts per account: the constructor lays out the columns, hands the amount fields to
// vPomijajZerowe for the zero check, then attaches the query and builds the title from its OKRES
// parameter. The class overrides nothing, so printing and summing are left to TfrmWydruk.
class Tfrm006 : public TfrmWydruk {
public:
    Tfrm006(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        bndColumn->height = 19;
        bndData->height = 15;
        kolumna(QStringLiteral("Konto"), 2, 217);
        kolumna(QStringLiteral("Nazwa"), 220, 250);
        pole(QStringLiteral("KONTO"), 2, 217);
        pole(QStringLiteral("NAZWA"), 220, 250);
        const struct { const char *napis, *pole; } kwoty[] = {
            {"Saldo WN", "SALDO_WN"}, {"Saldo MA", "SALDO_MA"}, {"Persaldo WN", "PERSALDO_WN"}, {"Persaldo MA", "PERSALDO_MA"}};
        QStringList pola;
        // Header, field and sum share x and width, which keeps the totals under their column: 473,
        // 530, 587 and 644, the last ending at 701.
        qreal x = 473;
        for (const auto &k : kwoty) {
            kolumna(QString::fromLatin1(k.napis), x, 57, Qt::AlignRight)->font = report::printFont(8);
            pole(QString::fromLatin1(k.pole), x, 57, QStringLiteral("### ##0.00"), Qt::AlignRight);
            vDodajSume(QString::fromLatin1(k.pole), x, 57);
            pola << QString::fromLatin1(k.pole);
            x += 57;
        }
        vPomijajZerowe(pola);
        vPrzygotujDane(query);
        // Without this parameter, or without dmRep, the title ends before the period's name.
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        rep()->title = QStringLiteral("KSIĘGA GŁÓWNA - Wykaz sald kont syntetycznych w okresie ")
                       + (dmRep && okres ? dmRep->sOkresNazwa(okres->value().toInt()) : QString());
    }
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm006"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm006(a.owner, a.query);
});

} // namespace
