#pragma once
// The session's steps in JV and XQ as a person takes them at the keyboard: a menu item chosen
// by keys, a status bar panel clicked, the login window filled by keys and the
// database administrator's password typed into its window.

#include "testing/klawiatura.h"
#include "testing/menuklawisze.h"
#include "testing/program.h"

#include "shell/pasekstanu.h"
#include "shell/tfrmwelcome.h"

#include <corelib/session/tfrmhaslosysdba.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace sesjaklawisze {

using klawiatura::bezLiter;
using klawiatura::litera;
using klawiatura::pusc;
// A main window's menu item by Alt, the menu's letter and the item's letter or the arrows.
using klawiatura::zMenu;

// A click on the middle of a status bar panel.
inline void kliknijPanel(shell::OknoGlowne *okno, int panel)
{
    shell::PasekStanu *s = okno->StatusBar;
    int x = 0;
    for (int i = 0; i < panel; ++i)
        x += s->width(i);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(x + s->width(panel) / 2, s->height() / 2));
    pusc();
}

// The open login window filled from the keyboard: the keyboard starts in the password; the
// user and the database are chosen with the arrows, the password typed, the date typed over
// the proposed one as a person writes it, Enter. An empty `baza` keeps the proposed database.
template <class Okno>
void zaloguj(program::Uruchomiony<Okno> &p, const QString &login, const QString &haslo, const QString &baza,
             const QDate &data)
{
    ASSERT_TRUE(shell::frmWelcome) << qPrintable(p.boxes.texts().join('|'));
    shell::TfrmWelcome *w = shell::frmWelcome;
    w->show();
    QApplication::setActiveWindow(w);
    pusc();
    ASSERT_EQ(klawiatura::fokus(), w->edtHaslo) << "the login window opens with the keyboard in the password, not in "
                                                 << (klawiatura::fokus() ? qPrintable(klawiatura::fokus()->objectName() + QLatin1Char(' ') + klawiatura::fokus()->metaObject()->className() + QLatin1Char(' ') + klawiatura::fokus()->window()->objectName()) : "nothing");
    ASSERT_TRUE(klawiatura::tabDo(w->cmbLogin));
    ASSERT_TRUE(klawiatura::strzalkamiDo([w, login] { return w->cmbLogin->currentText() == login; })) << qPrintable(login);
    ASSERT_TRUE(klawiatura::tabDo(w->edtHaslo));
    klawiatura::pisz(haslo);
    if (!baza.isEmpty()) {
        ASSERT_TRUE(klawiatura::tabDo(w->cmbBaza));
        ASSERT_TRUE(klawiatura::strzalkamiDo([w, baza] { return w->cmbBaza->currentText() == baza; })) << qPrintable(baza);
    }
    ASSERT_TRUE(klawiatura::tabDo(w->dtpData));
    klawiatura::pisz(data.toString(QStringLiteral("dd.MM.yyyy")));
    klawiatura::klawisz(Qt::Key_Return);
    p.czekajNaLogowanie();
}

// The database administrator's password window answered from the keyboard: the password typed
// where the window puts the keyboard, Enter. *wHasle tells whether the keyboard was in its field.
inline testenv::DialogHandler hasloSysdba(const QString &haslo, bool *wHasle)
{
    return testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [haslo, wHasle](QDialog *d) {
        auto *okno = static_cast<TfrmHasloSysdba *>(d);
        klawiatura::czekajNaAktywne(okno);
        *wHasle = klawiatura::fokus() == okno->edtHaslo;
        okno->edtHaslo->setFocus();
        klawiatura::pisz(haslo);
        klawiatura::klawisz(Qt::Key_Return);
    });
}

} // namespace sesjaklawisze
