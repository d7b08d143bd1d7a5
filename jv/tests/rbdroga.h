#pragma once
// What the roads through the RB reports do alike: the accounts of the report's columns ticked
// in its parameters from the keyboard, each with the side and value it takes.

#include "droga.h"

#include "ledger/analyses/tfrmsprawrbparam.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

namespace rbdroga {

using klawiatura::fokus;
using klawiatura::klawisz;
using droga::opisFokusu;

// What a tab of the report's parameters gets: the account ticked, the side and value it then
// shows, and the Up presses in the side and the value combo that bring them from the tab's preset.
struct Wybor {
    int zakladka;
    QString konto;
    const char *strona, *obroty;
    int wGore[2];
};

// The side and value a ticked account's row shows, "WN/SALDO"; empty while they are hidden.
inline QString pokazane(QTableWidget *t, int w)
{
    auto *s = qobject_cast<QComboBox *>(t->cellWidget(w, 1));
    auto *v = qobject_cast<QComboBox *>(t->cellWidget(w, 2));
    if (!s || !v || !s->isVisibleTo(t) || !v->isVisibleTo(t))
        return QString();
    return s->currentText() + QLatin1Char('/') + v->currentText();
}

// The accounts ticked on their tabs from the keyboard (Ctrl+Tab to the tab, the arrows to the
// account, Space, Right and F2 into the side's combo, Tab to the value's, Tab back into the
// list), then Ctrl+S. What the keyboard did not do as a person expects goes to `uwagi`.
inline void parametry(TfrmSprawRBParam *o, const QList<Wybor> &wybory, QStringList &uwagi)
{
    klawiatura::kliknijW(o->tabele[0]);
    for (const Wybor &w : wybory) {
        for (int i = 0; i < 5 && o->pgcZakladki->currentIndex() != w.zakladka; ++i)
            klawisz(Qt::Key_Tab, Qt::ControlModifier);
        QTableWidget *t = o->tabele[w.zakladka];
        if (o->pgcZakladki->currentIndex() != w.zakladka || fokus() != t) {
            uwagi << QStringLiteral("Ctrl+Tab does not reach tab %1 with the keyboard in its list").arg(w.zakladka);
            klawiatura::kliknijW(t);
        }
        if (!klawiatura::strzalkamiDo([&] { return t->currentRow() >= 0 && t->item(t->currentRow(), 0)->text() == w.konto; })) {
            uwagi << QStringLiteral("%1 not reached on tab %2").arg(w.konto).arg(w.zakladka);
            continue;
        }
        const int r = t->currentRow();
        klawisz(Qt::Key_Space);
        if (t->item(r, 0)->checkState() != Qt::Checked)
            uwagi << QStringLiteral("Space does not tick %1").arg(w.konto);
        for (int c = 0; c < 2; ++c) {
            if (c == 0) {
                klawisz(Qt::Key_Right);
                klawisz(Qt::Key_F2);
            } else {
                klawisz(Qt::Key_Tab);
            }
            auto *combo = qobject_cast<QComboBox *>(t->cellWidget(r, 1 + c));
            if (!combo)
                break;
            if (fokus() != combo) {
                uwagi << QStringLiteral("combo %1 of %2 not reached (focus: %3)").arg(c).arg(w.konto, opisFokusu());
                combo->setFocus();
            }
            for (int i = 0; i < w.wGore[c]; ++i)
                klawisz(Qt::Key_Up);
        }
        const QString oczekiwane = QLatin1String(w.strona) + QLatin1Char('/') + QLatin1String(w.obroty);
        if (pokazane(t, r) != oczekiwane)
            uwagi << QStringLiteral("%1 on tab %2 shows %3").arg(w.konto).arg(w.zakladka).arg(pokazane(t, r));
        klawisz(Qt::Key_Tab);
        if (fokus() != t)
            uwagi << QStringLiteral("Tab from the value combo of %1 leaves the list").arg(w.konto);
        klawiatura::kliknijW(t);
    }
    QTest::keyClick(fokus(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (o->isVisible()) {
        uwagi << QStringLiteral("Ctrl+S left the parameters open");
        o->reject();
    }
}

} // namespace rbdroga
