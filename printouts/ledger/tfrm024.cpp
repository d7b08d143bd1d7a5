// The journals by register: one line a document code with its month's and accumulated
// balance-sheet and off-balance turnovers and the range of its journal numbers.
#include "dzienniki.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/query.h>

namespace {

// Prepares nearly everything in the constructor: four descriptive columns, eight amount columns
// driven by one list of field names, the footer, and finally the rows of a stored procedure called
// for the period. vPodstawParametry only checks the period and completes the title. There are no
// band handlers here, so printing and summing rest with the base class.
class Tfrm024 : public TfrmDziennikBaza {
public:
    Tfrm024(QWidget *owner, fb::Query *query, int iOkres) : TfrmDziennikBaza(owner, true), m_iOkres(iOkres)
    {
        const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; } kolumny[] = {
            {"Kod", "KOD_DOK", 2, 40, Qt::AlignLeft},
            {"Opis", "KOD_NAZWA", 44, 180, Qt::AlignLeft},
            {"Nr OD", "NR_MIN", 226, 50, Qt::AlignHCenter},
            {"Nr DO", "NR_MAX", 278, 50, Qt::AlignHCenter}};
        bndColumn->height = 28;
        for (const auto &k : kolumny) {
            napis(bndColumn, QString::fromUtf8(k.napis), k.x, 2, k.w, 24, 9, true, k.a);
            pole(QString::fromLatin1(k.pole), k.x, k.w, {}, k.a);
        }
        const QStringList pola{"BIL_WN", "BIL_MA", "BIL_NARAST_WN", "BIL_NARAST_MA",
                               "P_BIL_WN", "P_BIL_MA", "P_BIL_NARAST_WN", "P_BIL_NARAST_MA"};
        const char *napisy[] = {"Bilansowe WN", "Bilansowe MA", "Bilansowe narast. WN", "Bilansowe narast. MA",
                                "Pozabilansowe WN", "Pozabilansowe MA", "Pozabilansowe narast. WN",
                                "Pozabilansowe narast. MA"};
        for (int i = 0; i < pola.size(); ++i) {
            // A step of 89 and a width of 87 leave a gap of 2; the last column starts at 330 + 7 *
            // 89 = 953 and ends at 1040.
            const qreal x = 330 + i * 89;
            report::Label *l = napis(bndColumn, QString::fromUtf8(napisy[i]), x, 2, 87, 24, 9, true, Qt::AlignRight);
            l->wordWrap = true;
            pole(pola[i], x, 87, {}, Qt::AlignRight);
        }
        // Start, step and width repeat those of the headings above; change them together or the
        // footer no longer lines up.
        vStopka(pola, {}, 330, 89, 87);
        bndFoot->height = 61;
        vOtworzWlasne(query, QStringLiteral("SELECT * FROM JV_DZIENNIKI_ZEST_SYNT(?)"), {m_iOkres});
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmDziennikBaza::vPodstawParametry(params);
        // The rows were already fetched with m_iOkres in the constructor, so the period read here
        // serves only this check.
        vTylkoZamkniety(iLinia(params, 0, QStringLiteral("W24")), QStringLiteral("W24"));
        // Without a period name the title stays as the base class left it.
        const QString nazwa = sNazwaOkresu(m_iOkres);
        if (!nazwa.isEmpty())
            rep()->title = QStringLiteral("SYNTETYCZNE ZESTAWIENIE DZIENNIKÓW ROK ") + (dmRep ? dmRep->sRokObrachunkowy() : QString())
                           + QStringLiteral(" W OKRESIE[") + nazwa + QLatin1Char(']');
        bLiniePionowe();
    }

private:
    int m_iOkres;
};

// The argument is the period number; Qt's toInt() turns text that is no number into 0.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm024"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm024(a.owner, a.query, a.argument.toInt());
});

} // namespace
