#include "dzienniki.h"

#include <fb/field.h>
#include <fb/query.h>

QString TfrmDziennikBaza::sNazwaOkresu(int iOkres) const
{
    try {
        auto q = zapytanie(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        return q->eof() ? QString() : q->fieldByName(QStringLiteral("NAZWA")).asString();
    } catch (const std::exception &) {
        return {};
    }
}

void TfrmDziennikBaza::vStopka(const QStringList &pola, const QStringList &napisy, qreal x0, qreal krok, qreal szerokosc)
{
    for (int i = 0; i < pola.size(); ++i)
        vDodajSume(pola[i], x0 + i * krok, szerokosc, QStringLiteral("### ### ### ##0.00"));
    const bool bNapisy = !napisy.isEmpty();
    if (bNapisy) {
        for (report::Control *c : bndFoot->controls())
            c->top += 22;
        for (int i = 0; i < napisy.size(); ++i) {
            report::Label *l = napis(bndFoot, napisy[i], x0 + i * krok, 1, szerokosc, 22, 7, true, Qt::AlignRight);
            l->wordWrap = true;
        }
    }
    bndFoot->height = 60 + (bNapisy ? 12 : 0);
}
