/*
 * Grants users chosen window rights in the administration database, then takes the ways to a
 * window's actions as a view-only user and as a full one, and compares the outcomes. kroki lists
 * the ways from an open window as names and positions; sprawdzDrogi reopens the window for each
 * attempt and zrob finds the control again and acts on it. sprobuj runs that act under timers that
 * dismiss whatever opens, and returns the box texts and window names. The attempts share one
 * Responder, so its fallback answer is set before each and its records are cleared in between.
 */
#include "prawa.h"

#include "testing/klawiatura.h"

#include "dbfixture.h"
#include "responder.h"
#include "windowchecks.h"

#include <fb/sql.h>
#include <ui/mdi.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHash>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVariantList>
#include <algorithm>
#include <vector>

namespace testenv {

namespace {

// Binds the parameters by position and returns the first field of the first row. A statement that
// leaves no open cursor or gives no row returns a null QVariant, which looks the same as a NULL
// field. Nothing is committed here; that is left to the callers.
QVariant wykonaj(Connection &c, const QString &tekst, const QVariantList &parametry)
{
    fb::Sql s(&c.db, &c.tr);
    s.setSql(tekst);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    QVariant v = s.open() && !s.eof() ? s.field(0).value() : QVariant();
    s.close();
    return v;
}

void prawaOkna(Connection &c, int uzytkownik, const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
{
    const QString forma = QStringLiteral("SELECT MIN(ID) FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = 0");
    // MIN over no rows still gives one row holding NULL, so the test is on the value. Where
    // several rows share a class, MIN settles on one of them.
    if (wykonaj(c, forma, {klasa}).isNull())
        wykonaj(c, QStringLiteral("INSERT INTO AD_FORM (ID, FORM, UZYTKOWNIK_ID, NAZWA) VALUES (GEN_ID(GEN_AD_FORM_ID, 1), ?, 0, ?)"),
                {klasa, klasa});
    // The form's ID is looked up again because the INSERT above does not hand back the generated
    // one. Both run in the same transaction, so the uncommitted row is found.
    wykonaj(c, QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                              "VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), ?, ?, ?, ?, ?, ?)"),
            {wykonaj(c, forma, {klasa}), uzytkownik, podglad, edycja, dopis, usuwanie});
}

} // namespace

void dodajPrawaOkna(const QString &adminDb, int uzytkownik, const QString &klasa, int podglad, int edycja,
                    int dopis, int usuwanie)
{
    Connection c(adminDb);
    prawaOkna(c, uzytkownik, klasa, podglad, edycja, dopis, usuwanie);
    // Other connections see the rights from this commit on, so it must come before a session reads
    // them.
    c.tr.commit();
}

// The id is drawn from the generator first, because the login and the rights row both need it: id
// 57 gives the login JAN57. The user and the rights are committed together, so no user is left
// without a rights row.
int uzytkownikZPrawami(const QString &adminDb, const QString &klasa, int podglad, int edycja, int dopis,
                       int usuwanie)
{
    Connection c(adminDb);
    const int id = wykonaj(c, QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE"), {}).toInt();
    wykonaj(c, QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                              "VALUES (?, ?, 'x', 1, 'Jan', 'Nowak', 'ADMIN', CURRENT_TIMESTAMP)"),
            {id, QStringLiteral("JAN%1").arg(id)});
    prawaOkna(c, id, klasa, podglad, edycja, dopis, usuwanie);
    c.tr.commit();
    return id;
}

// Goes through the classes of both lists and gives the two users a rights row on each. With
// doPodgladu {A} and pelne {B}, the first user gets 1,1,1,1 on B and 1,0,0,0 on A, and the second
// gets 1,1,1,1 on both. A class in both lists counts as full, and two empty lists leave both ids
// 0.
UzytkownicyProby podgladIPelny(const QString &adminDb, const QStringList &doPodgladu, const QStringList &pelne)
{
    UzytkownicyProby u;
    for (const QString &klasa : pelne + doPodgladu) {
        const int poziom = pelne.contains(klasa) ? 1 : 0;
        // An id of 0 means that the users do not exist yet. The first class creates both, since a
        // user is made together with the rights on one class; the later classes add rows to the
        // same two users.
        if (u.podglad == 0) {
            u.podglad = uzytkownikZPrawami(adminDb, klasa, 1, poziom, poziom, poziom);
            u.pelny = uzytkownikZPrawami(adminDb, klasa, 1, 1, 1, 1);
            continue;
        }
        dodajPrawaOkna(adminDb, u.podglad, klasa, 1, poziom, poziom, poziom);
        dodajPrawaOkna(adminDb, u.pelny, klasa, 1, 1, 1, 1);
    }
    return u;
}

// Compares line by line at the same index, so both lists must come from the same reading in the
// same order. "ZAM: 3" before and "ZAM: 4" after gives "ZAM written". value(i) is empty past the
// end, so lists of different length can be compared.
QStringList zapisane(const QStringList &przed, const QStringList &po)
{
    QStringList zmiany;
    for (int i = 0; i < std::max(po.size(), przed.size()); ++i)
        if (po.value(i) != przed.value(i))
            zmiany << przed.value(i).section(QLatin1Char(':'), 0, 0) + QStringLiteral(" written");
    return zmiany;
}

namespace {

// Under ActionsContextMenu Qt builds the menu from the widget's own actions, so being in that list
// is enough to be in the menu. A null control gives false.
bool wMenu(QWidget *kontrolka, QAction *akcja)
{
    return kontrolka && kontrolka->contextMenuPolicy() == Qt::ActionsContextMenu && kontrolka->actions().contains(akcja);
}

// The keyboard in `w`, its window active and its frame the active one of its area.
void fokusW(QWidget *w)
{
    klawiatura::kliknijW(w, Qt::MouseFocusReason);
}

// The point to click: the middle of the current row, in viewport coordinates for an item view and
// in the widget's own otherwise. With no current row, or one without a visible rectangle, it is
// the middle of the viewport.
QPoint punktWiersza(QWidget *kontrolka)
{
    if (auto *v = qobject_cast<QAbstractItemView *>(kontrolka)) {
        const QRect r = v->visualRect(v->currentIndex());
        if (r.isValid())
            return r.center();
        return v->viewport()->rect().center();
    }
    return kontrolka->rect().center();
}

} // namespace

// Right-clicks `kontrolka` and chooses `akcja` in the menu that opens; why it could not, or empty.
QString wybierzZMenu(QAction *akcja, QWidget *kontrolka)
{
    if (!wMenu(kontrolka, akcja))
        return QStringLiteral("the control's menu does not hold it");
    fokusW(kontrolka);
    // Starts as a failure and is cleared in the timer's callback once the item is found usable, so
    // if no menu appears this text is what the caller gets.
    QString blad = QStringLiteral("no menu opened");
    QPointer<QAction> a(akcja);
    // Queued before the event is sent, because the menu runs its own event loop and sendEvent does
    // not return until it closes. The callback fires inside that loop and makes the choice from
    // there.
    QTimer::singleShot(0, [&blad, a] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        if (!a || !m->actions().contains(a.data()))
            blad = QStringLiteral("the menu that opened does not hold it");
        else if (!a->isVisible() || !a->isEnabled())
            blad = QStringLiteral("its item is disabled");
        else
            blad.clear();
        if (!blad.isEmpty()) {
            // The menu has to be closed on a failure too, or its loop would keep sendEvent
            // waiting.
            m->close();
            return;
        }
        m->setActiveAction(a.data());
        QTest::keyClick(m, Qt::Key_Return);
    });
    // An item view's point is in viewport coordinates, so the event goes to the viewport and is
    // mapped to the screen from there.
    QWidget *cel = kontrolka;
    if (auto *v = qobject_cast<QAbstractScrollArea *>(kontrolka))
        cel = v->viewport();
    const QPoint p = punktWiersza(kontrolka);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, cel->mapToGlobal(p));
    QApplication::sendEvent(cel, &e);
    // If no menu opened, the queued callback is still pending. It runs here, while the blad it
    // refers to still exists.
    QCoreApplication::processEvents();
    return blad;
}

void podwojneKlikniecie(QAbstractItemView *siatka)
{
    fokusW(siatka);
    // Taken after the focus is set, so it belongs to the row that is current by then.
    const QPoint p = punktWiersza(siatka);
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, p);
}

void enterWSiatce(QAbstractItemView *siatka)
{
    fokusW(siatka);
    // Sent to the widget that holds the focus, as a real key press is, and not to the grid
    // directly; that may be a child of the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Runs one attempt and reports what it showed. krok may block in the loop of a dialog, a preview
// or a menu, so two timers started beforehand close these from within. Working windows do not
// block and are closed afterwards. With a null glowne that last part is skipped.
Skutek sprobuj(const std::function<void()> &krok, Responder &boxes, ui::MdiMainWindow *glowne)
{
    Skutek s;
    boxes.clear();
    // Windows open before the attempt are remembered, so that they are neither reported nor closed
    // below.
    const QList<ui::MdiChild *> byly = glowne ? glowne->mdiChildren() : QList<ui::MdiChild *>{};
    {
        // Dialogs on the way, one after another: each rejected as it shows, and ended when its
        // rejection does not close it (it asks first, and the answer keeps it open).
        QTimer dialogi;
        // A QPointer goes null when the dialog is deleted, so a later dialog at the same address
        // still counts as a new one.
        QPointer<QDialog> biezacy;
        int iRazy = 0;
        QObject::connect(&dialogi, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // A dialog is recorded and rejected on the tick that first sees it. If it stays, the
            // next two ticks raise iRazy to 1 and 2, and the one after makes it 3 and ends the
            // dialog.
            if (d != biezacy) {
                biezacy = d;
                iRazy = 0;
                s.okna << (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName());
                d->reject();
            } else if (++iRazy > 2) {
                // The qualified call goes past an override of done in the dialog's class, which
                // could refuse to close again.
                d->QDialog::done(QDialog::Rejected);
            }
        });
        dialogi.start(10);
        // A print preview runs a loop of its own.
        // A pop-up menu nobody chooses from is closed after a while.
        QTimer podglad;
        int iMenu = 0;
        QObject::connect(&podglad, &QTimer::timeout, [&s, &iMenu] {
            if (QWidget *p = shownPreview()) {
                s.okna << QStringLiteral("frmPreview");
                p->close();
            }
            // Ticks with a pop-up open add up over the attempt, and the 51st closes it, after
            // about half a second at 10 ms a tick. The wait leaves wybierzZMenu and zrob time to
            // choose from the menus they open themselves.
            if (QWidget *m = QApplication::activePopupWidget(); m && ++iMenu > 50) {
                s.okna << QStringLiteral("pop-up menu");
                m->close();
                iMenu = 0;
            }
        });
        podglad.start(10);
        krok();
        // Windows that krok only queued open here, while both timers still run. The timers end
        // with this block.
        QCoreApplication::processEvents();
    }
    for (const RecordedBox &b : boxes.boxes())
        s.skrzynki << b.text.trimmed();
    boxes.clear();
    // Three rounds, since closing one window can bring up another or leave work queued.
    if (glowne)
        for (int i = 0; i < 3; ++i) {
            for (ui::MdiChild *o : glowne->mdiChildren())
                if (!byly.contains(o)) {
                    // A window that is still there in the next round is not listed twice. Two new
                    // windows of one class also give a single entry.
                    if (!s.okna.contains(o->formClassName()))
                        s.okna << o->formClassName();
                    o->close();
                }
            QCoreApplication::processEvents();
            // processEvents called outside an event loop can leave objects given to deleteLater
            // alive, so their deletion is forced here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    // The boxes the windows asked while closing are theirs, not the attempt's.
    boxes.clear();
    return s;
}

namespace {

// One way of a window, found again by names in the window as it opens for each attempt.
struct Krok {
    // Klawisz also uses klawisz, and Menu and MenuPrzycisku use iPozycja; the other kinds need the
    // control alone. No pointers are kept, because the window is opened anew for each attempt.
    enum class Rodzaj { Klawisz, Przycisk, Menu, MenuPrzycisku, Podwojne, Enter } rodzaj;
    QString opis;
    // Empty for a key pressed wherever the window's focus is.
    QString kontrolka; // objectName of the grid, field or button
    QKeySequence klawisz;
    int iPozycja = -1; // the item of the right-click menu
};

// The item's text as a person reads it: "&Zapisz\tCtrl+S" gives "Zapisz". Of a doubled ampersand
// the second is removed, so "A && B" gives "A & B".
QString bezLiter(QString t)
{
    t = t.section(QLatin1Char('\t'), 0, 0);
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t.trimmed();
}

// Escape closes the window, so kroki leaves out the keys, tool buttons and grid menu items that
// have it as their shortcut.
bool zamyka(const QKeySequence &k) { return k == QKeySequence(Qt::Key_Escape); }

// QAbstractButton has no menu of its own, so the two classes that do are asked. Null means a
// button that is simply clicked.
QMenu *menuPrzycisku(QAbstractButton *b)
{
    if (auto *t = qobject_cast<QToolButton *>(b))
        return t->menu();
    if (auto *p = qobject_cast<QPushButton *>(b))
        return p->menu();
    return nullptr;
}

// The grids a person can use in the window. isVisibleTo leaves out those on hidden pages even if
// the window itself is not shown, and a name is required because zrob finds the grid by it.
QList<QAbstractItemView *> siatki(QWidget *okno)
{
    QList<QAbstractItemView *> l;
    for (QAbstractItemView *v : okno->findChildren<QAbstractItemView *>())
        if (v->isVisibleTo(okno) && v->isEnabled() && !v->objectName().isEmpty() && v->model()
            && !qobject_cast<QMenu *>(v->parentWidget()))
            l << v;
    return l;
}

// Lists the ways from the window as it stands now, so what is disabled or hidden at this moment is
// not among them. The caller therefore opens it as the full user first.
QList<Krok> kroki(QWidget *okno, const DrogiOkna &d)
{
    QList<Krok> k;
    QList<QKeySequence> klawisze;
    // A key shared by an action and a shortcut is taken once.
    const auto dodaj = [&](const QKeySequence &key) {
        if (!key.isEmpty() && !zamyka(key) && !klawisze.contains(key))
            klawisze << key;
    };
    for (QAction *a : okno->findChildren<QAction *>())
        if (a->isEnabled() && !d.pominiete.contains(a->objectName()))
            for (const QKeySequence &key : a->shortcuts())
                dodaj(key);
    for (QShortcut *sc : okno->findChildren<QShortcut *>())
        if (sc->isEnabled() && !d.pominiete.contains(sc->objectName()))
            for (const QKeySequence &key : sc->keys())
                dodaj(key);
    const QList<QAbstractItemView *> grids = siatki(okno);
    // Each key is paired with each grid and then with the text field: 2 keys, 3 grids and a field
    // give 8 ways. The grids must come before the field, because sprawdzDrogi judges the field by
    // what the key did in the grids.
    for (const QKeySequence &key : klawisze) {
        const QString t = key.toString(QKeySequence::NativeText);
        for (QAbstractItemView *g : grids)
            k << Krok{Krok::Rodzaj::Klawisz, t + QStringLiteral(" in ") + g->objectName(), g->objectName(), key};
        if (!d.pole.isEmpty())
            k << Krok{Krok::Rodzaj::Klawisz, t + QStringLiteral(" in ") + d.pole, d.pole, key};
        // A form without a grid or a field for its keys: pressed where its focus is.
        if (grids.isEmpty() && d.pole.isEmpty())
            k << Krok{Krok::Rodzaj::Klawisz, t + QStringLiteral(" in the window"), QString(), key};
    }
    for (QAbstractButton *b : okno->findChildren<QAbstractButton *>()) {
        // Checkable buttons switch a state and are not taken as ways. A nameless one could not be
        // found again.
        if (!b->isVisibleTo(okno) || !b->isEnabled() || b->isCheckable() || b->objectName().isEmpty()
            || d.pominiete.contains(b->objectName()))
            continue;
        // A tool button can stand for an action that is itself left out or closes the window, so
        // its default action is checked as well as its own name.
        if (auto *t = qobject_cast<QToolButton *>(b); t && t->defaultAction()
            && (d.pominiete.contains(t->defaultAction()->objectName()) || zamyka(t->defaultAction()->shortcut())))
            continue;
        // findChildren also reaches into child dialogs and other top-level windows, whose buttons
        // are not this window's.
        if (b->window() != okno->window())
            continue;
        // A button that opens a menu: each of the menu's items is a way.
        if (QMenu *menu = menuPrzycisku(b)) {
            const QList<QAction *> pozycje = menu->actions();
            // The index counts separators and hidden items too, because zrob uses it on the full
            // action list.
            for (int i = 0; i < pozycje.size(); ++i)
                if (!pozycje[i]->isSeparator() && pozycje[i]->isVisible() && !d.pominiete.contains(pozycje[i]->objectName()))
                    k << Krok{Krok::Rodzaj::MenuPrzycisku,
                              QStringLiteral("menu of %1/%2").arg(b->objectName(), bezLiter(pozycje[i]->text())), b->objectName(), {}, i};
            continue;
        }
        k << Krok{Krok::Rodzaj::Przycisk, QStringLiteral("button ") + b->objectName(), b->objectName(), {}};
    }
    for (QAbstractItemView *g : grids) {
        if (g->contextMenuPolicy() == Qt::ActionsContextMenu) {
            const QList<QAction *> pozycje = g->actions();
            for (int i = 0; i < pozycje.size(); ++i) {
                QAction *a = pozycje[i];
                if (a->isSeparator() || !a->isVisible() || d.pominiete.contains(a->objectName()) || zamyka(a->shortcut()))
                    continue;
                k << Krok{Krok::Rodzaj::Menu, QStringLiteral("menu %1/%2").arg(g->objectName(), bezLiter(a->text())),
                          g->objectName(), {}, i};
            }
        }
        k << Krok{Krok::Rodzaj::Podwojne, QStringLiteral("double click in ") + g->objectName(), g->objectName(), {}};
        k << Krok{Krok::Rodzaj::Enter, QStringLiteral("Enter in ") + g->objectName(), g->objectName(), {}};
    }
    return k;
}

// Takes the way in the window as it is now; why it could not, or empty.
QString zrob(QWidget *okno, const Krok &k)
{
    QWidget *w = k.kontrolka.isEmpty() ? okno : okno->findChild<QWidget *>(k.kontrolka);
    if (!w)
        return QStringLiteral("%1 is not in the window").arg(k.kontrolka);
    switch (k.rodzaj) {
    case Krok::Rodzaj::Klawisz: {
        fokusW(w);
        QWidget *f = QApplication::focusWidget();
        // A way without a named control accepts the focus anywhere inside the window; a named
        // control must hold it itself.
        if (w == okno && f && okno->isAncestorOf(f))
            w = f;
        if (f != w)
            return QStringLiteral("the focus is not in %1").arg(k.kontrolka.isEmpty() ? QStringLiteral("the window") : k.kontrolka);
        QTest::keyClick(f, k.klawisz[0].key(), k.klawisz[0].keyboardModifiers());
        return {};
    }
    case Krok::Rodzaj::Przycisk: {
        auto *b = qobject_cast<QAbstractButton *>(w);
        // The way was listed from the full user's window. The view-only user's may show the same
        // button disabled or hidden, and that is reported instead of clicked.
        if (!b || !b->isEnabled() || !b->isVisibleTo(okno))
            return QStringLiteral("the button is not there");
        fokusW(b->window());
        QTest::mouseClick(b, Qt::LeftButton);
        return {};
    }
    case Krok::Rodzaj::Menu: {
        if (k.iPozycja >= w->actions().size())
            return QStringLiteral("the menu has no such item");
        return wybierzZMenu(w->actions().at(k.iPozycja), w);
    }
    case Krok::Rodzaj::MenuPrzycisku: {
        auto *t = qobject_cast<QAbstractButton *>(w);
        QMenu *menu = t ? menuPrzycisku(t) : nullptr;
        if (!menu || k.iPozycja >= menu->actions().size() || !t->isEnabled())
            return QStringLiteral("the button's menu has no such item");
        QPointer<QAction> a(menu->actions().at(k.iPozycja));
        QString blad = QStringLiteral("no menu opened");
        fokusW(t->window());
        // As in wybierzZMenu, the choice is queued before the click, because the click can block
        // in the menu's loop until the menu closes.
        QTimer::singleShot(0, [&blad, a] {
            auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!m)
                return;
            blad = a && a->isEnabled() ? QString() : QStringLiteral("its item is disabled");
            if (!blad.isEmpty()) {
                m->close();
                return;
            }
            m->setActiveAction(a.data());
            QTest::keyClick(m, Qt::Key_Return);
        });
        QTest::mouseClick(t, Qt::LeftButton);
        QCoreApplication::processEvents();
        return blad;
    }
    case Krok::Rodzaj::Podwojne:
    case Krok::Rodzaj::Enter: {
        auto *v = qobject_cast<QAbstractItemView *>(w);
        if (!v)
            return QStringLiteral("%1 is no grid").arg(k.kontrolka);
        k.rodzaj == Krok::Rodzaj::Podwojne ? podwojneKlikniecie(v) : enterWSiatce(v);
        return {};
    }
    }
    return {};
}

// Closes the window after an attempt, so that the next starts from the window as it opens:
// what the attempt left half done (a record in edit) is given up.
void zamknij(QPointer<QWidget> okno, Responder &boxes)
{
    // The answer No lets the window go without saving what was begun. The next attempt has to set
    // its own fallback again.
    boxes.setFallback(Button::No);
    // The QPointer stops the loop when closing deletes the window; one that refuses to close gets
    // three tries.
    for (int i = 0; i < 3 && okno && okno->isVisible(); ++i) {
        okno->close();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    boxes.clear();
}

} // namespace

// Each way is tried by both users, and the full user's attempt decides whether it is a writing
// one. That decides what the view-only attempt was allowed to show. Faults are collected and the
// walk goes on, except when the first opening fails, as there are then no ways to list. The
// session is left as the full user on either return.
WynikDrog sprawdzDrogi(const DrogiOkna &d, const std::function<void(bool)> &jako, const std::function<QStringList()> &stan,
                       const QStringList &odmowy, Responder &boxes, ui::MdiMainWindow *glowne)
{
    WynikDrog w;
    const auto blad = [&](const QString &droga, const QString &co) { w.bledy << d.nazwa + QStringLiteral(": ") + droga + QStringLiteral(": ") + co; };
    // The whole text must match after trimming. Blank refusals are skipped, so a box without text
    // does not pass for one.
    const auto odmowa = [&](const QString &t) {
        for (const QString &o : odmowy)
            if (!o.trimmed().isEmpty() && t == o.trimmed())
                return true;
        return false;
    };
    jako(true);
    QPointer<QWidget> okno = d.otworz();
    if (!okno) {
        blad(QStringLiteral("opening"), QStringLiteral("the window did not open"));
        return w;
    }
    const QList<Krok> wszystkie = kroki(okno, d);
    QHash<QString, bool> zKlawisza; // a key's way from a grid: did it write
    for (const Krok &k : wszystkie) {
        // The view-only user first: nothing written whatever the way does.
        jako(false);
        // Yes to what is asked gives a write that should be refused the chance to happen and be
        // seen.
        boxes.setFallback(Button::Yes);
        okno = d.otworz();
        if (!okno) {
            blad(k.opis, QStringLiteral("the window did not open"));
            continue;
        }
        // Read after the window has opened, so that what the opening itself writes is not counted.
        const QStringList przed = stan();
        // Why the view-only user could not take the way, empty if it was taken. The full user's
        // attempt keeps no such reason.
        QString nieMa;
        const Skutek tylkoPodglad = sprobuj([&] { nieMa = okno ? zrob(okno, k) : QStringLiteral("the window closed"); }, boxes, glowne);
        zamknij(okno, boxes);
        // Read after the window is closed, so a write made on closing counts as well.
        const QStringList zapis = zapisane(przed, stan());

        // Then the user with every right.
        jako(true);
        // No keeps the questions from being carried out: they are recorded, and the data stay as
        // they were for the ways that follow.
        boxes.setFallback(Button::No);
        okno = d.otworz();
        if (!okno) {
            blad(k.opis, QStringLiteral("the window did not open again"));
            continue;
        }
        const QStringList przedPelne = stan();
        // Copied inside the attempt, because sprobuj clears the responder before it returns and
        // Skutek keeps the texts without the buttons.
        std::vector<RecordedBox> pytania;
        const Skutek pelne = sprobuj(
            [&] {
                if (okno)
                    zrob(okno, k);
                for (const RecordedBox &b : boxes.boxes())
                    pytania.push_back(b);
            },
            boxes, glowne);
        zamknij(okno, boxes);
        const bool bZapisal = przedPelne != stan();
        bool bPytal = false;
        // A box with a choice of buttons is a question, unless its text is a refusal; a plain
        // message does not make the way a writing one.
        for (const RecordedBox &b : pytania)
            if ((b.buttons == Buttons::YesNo || b.buttons == Buttons::YesNoCancel || b.buttons == Buttons::OkCancel)
                && !odmowa(b.text.trimmed()))
                bPytal = true;
        bool bEdytor = false;
        for (const QString &o : pelne.okna)
            if (!d.doOdczytu.contains(o))
                bEdytor = true;
        // A way refused to the view-only user alone is a writing one as well (a change begun in
        // the window's own fields shows nothing else).
        bool bOdmowaPodgladu = false, bOdmowaPelnego = false;
        for (const QString &t : tylkoPodglad.skrzynki)
            bOdmowaPodgladu = bOdmowaPodgladu || odmowa(t);
        for (const QString &t : pelne.skrzynki)
            bOdmowaPelnego = bOdmowaPelnego || odmowa(t);
        // The last case is, for example, a key that starts editing in the window's own field: the
        // full user sees no box and no window, but the view-only user gets the refusal.
        const bool bZapisujaca = bZapisal || bPytal || bEdytor || (bOdmowaPodgladu && !bOdmowaPelnego);
        if (qEnvironmentVariableIsSet("KELM_DROGI"))
            qWarning().noquote() << d.nazwa << k.opis << "| view-only:" << tylkoPodglad.skrzynki << tylkoPodglad.okna
                                 << "| full:" << pelne.skrzynki << pelne.okna << bZapisal << bPytal;
        // A way that could not be taken has shown nothing to judge, so this is its only fault.
        if (!nieMa.isEmpty()) {
            blad(k.opis, nieMa);
            continue;
        }
        for (const QString &t : pelne.skrzynki)
            if (odmowa(t))
                blad(k.opis, QStringLiteral("refused to a user with every right: \"%1\"").arg(t));
        if (!zapis.isEmpty())
            blad(k.opis, QStringLiteral("a view-only user wrote: ") + zapis.join(QStringLiteral(", ")));
        if (bZapisujaca) {
            w.zapisujace << k.opis;
            // Exactly one box: a question before the refusal, or a second message after it, is a
            // fault too.
            if (tylkoPodglad.skrzynki.size() != 1 || !odmowa(tylkoPodglad.skrzynki.value(0)))
                blad(k.opis, QStringLiteral("a view-only user was not refused with the rights message, boxes: \"%1\"")
                                 .arg(tylkoPodglad.skrzynki.join(QStringLiteral("\", \""))));
            if (!tylkoPodglad.okna.isEmpty())
                blad(k.opis, QStringLiteral("a view-only user got ") + tylkoPodglad.okna.join(QStringLiteral(", ")));
        } else {
            for (const QString &o : tylkoPodglad.okna)
                if (!d.doOdczytu.contains(o))
                    blad(k.opis, QStringLiteral("a view-only user got ") + o);
        }
        // A key that does something from a grid does something from the text field too.
        if (k.rodzaj == Krok::Rodzaj::Klawisz && !d.pole.isEmpty()) {
            const QString t = k.klawisz.toString(QKeySequence::NativeText);
            const bool bCos = bZapisujaca || !pelne.skrzynki.isEmpty() || !pelne.okna.isEmpty();
            // The grids' results are joined with or, so a key that works in one grid of several is
            // expected to work in the field. Keys in klawiszePola are excused.
            if (k.kontrolka != d.pole)
                zKlawisza[t] = zKlawisza.value(t) || bCos;
            else if (zKlawisza.value(t) && !bCos && !d.klawiszePola.contains(t))
                blad(k.opis, QStringLiteral("the key does nothing in the text field, as it does in the grid"));
        }
    }
    jako(true);
    return w;
}

// Joins the results of several windows. The faults already carry the window's name from
// sprawdzDrogi, while the writing ways get it here: way "button b1" of window W becomes "W: button
// b1". glowne must not be null here, although sprobuj accepts null.
WynikDrog sprawdzOkna(const QList<DrogiOkna> &okna, const std::function<void(bool)> &jako,
                      const std::function<QStringList()> &stan, const QStringList &odmowy, Responder &boxes,
                      ui::MdiMainWindow *glowne, bool bKazdeZapisuje)
{
    WynikDrog wynik;
    for (const DrogiOkna &o : okna) {
        const WynikDrog w = sprawdzDrogi(o, jako, stan, odmowy, boxes, glowne);
        wynik.bledy << w.bledy;
        // A window without any writing way more likely means that the walk reached nothing than
        // that the rights hold, so it counts as a fault unless the caller turns this off.
        if (bKazdeZapisuje && w.zapisujace.isEmpty())
            wynik.bledy << o.nazwa + QStringLiteral(": no way writes");
        for (const QString &z : w.zapisujace)
            wynik.zapisujace << o.nazwa + QStringLiteral(": ") + z;
        boxes.setFallback(Button::No);
        // Repeated because closing can queue further work or open another window, and the next
        // window should start from an empty area.
        for (int i = 0; i < 3; ++i) {
            glowne->closeAllChildren();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return wynik;
}

} // namespace testenv
