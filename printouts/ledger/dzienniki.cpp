/*
 * Looks up a period's name, refuses a period that is not closed, and lays out the sums of the page
 * footer. The name lookup turns a failed query into an empty string, while the check lets both its
 * own error and a query error reach the caller.
 */
#include "dzienniki.h"

#include <fb/field.h>
#include <fb/query.h>

#include <stdexcept>

QString TfrmDziennikBaza::sNazwaOkresu(int iOkres) const
{
    try {
        auto q = zapytanie(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        return q->eof() ? QString() : q->fieldByName(QStringLiteral("NAZWA")).asString();
    } catch (const std::exception &) {
        return {};
    }
}

void TfrmDziennikBaza::vTylkoZamkniety(int iOkres, const QString &sWydruk) const
{
    // Selecting from the one-row RDB$DATABASE gives a result row even for an unknown id. ZAMKNIETY
    // is then null, which is treated as not closed.
    auto q = zapytanie(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1) AS ZAMKNIETE, "
                                      "(SELECT MAX(ZAKSIEGOWANY) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?) AS ZAMKNIETY, "
                                      "(SELECT MAX(NAZWA) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?) AS NAZWA FROM RDB$DATABASE"),
                       {iOkres, iOkres});
    if (q->eof())
        return;
    const fb::Field &zamkniety = q->fieldByName(QStringLiteral("ZAMKNIETY"));
    if (!zamkniety.isNull() && zamkniety.asInteger() == 1)
        return;
    const int iZamknietych = q->fieldByName(QStringLiteral("ZAMKNIETE")).asInteger();
    // Id 0 is named BO in the message whatever name the table holds.
    const QString sNazwa = iOkres == 0 ? QStringLiteral("BO") : q->fieldByName(QStringLiteral("NAZWA")).asString();
    if (iZamknietych == 0)
        throw std::runtime_error(
            (QStringLiteral("Wydruk ") + sWydruk
             + QStringLiteral(": dziennik obejmuje tylko miesiące zamknięte, a żaden miesiąc roku nie jest jeszcze zamknięty.\n"
                              "Zamknij miesiąc w Administratorze JV i wydrukuj dziennik ponownie."))
                .toStdString());
    throw std::runtime_error((QStringLiteral("Wydruk ") + sWydruk + QStringLiteral(": miesiąc [") + sNazwa
                              + QStringLiteral("] nie jest zamknięty, a dziennik obejmuje tylko miesiące zamknięte."))
                                 .toStdString());
}

void TfrmDziennikBaza::vStopka(const QStringList &pola, const QStringList &napisy, qreal x0, qreal krok, qreal szerokosc)
{
    // Column i starts at x0 + i * krok: with x0 100 and krok 80 the third one starts at 260.
    for (int i = 0; i < pola.size(); ++i)
        vDodajSume(pola[i], x0 + i * krok, szerokosc, QStringLiteral("### ### ### ##0.00"));
    const bool bNapisy = !napisy.isEmpty();
    if (bNapisy) {
        // This moves whatever the footer already holds, so it must run before the captions are
        // added; they then stay in the freed strip at the top.
        for (report::Control *c : bndFoot->controls())
            c->top += 22;
        for (int i = 0; i < napisy.size(); ++i) {
            report::Label *l = napis(bndFoot, napisy[i], x0 + i * krok, 1, szerokosc, 22, 7, true, Qt::AlignRight);
            l->wordWrap = true;
        }
    }
    // The height is 60 without captions and 72 with them.
    bndFoot->height = 60 + (bNapisy ? 12 : 0);
}
