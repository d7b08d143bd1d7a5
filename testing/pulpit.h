#pragma once
// A program's desktop for the window-tab and screen-hook tests: a session, the main window
// with its tab bar in a panel of its own and its caption panel, and working windows that
// keep their tab as every window of the suite does.

#include "sesja.h"

#include "corelib/cdane.h"

#include <ui/mdi.h>
#include <ui/tabcontrol.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace pulpit {

// Registers itself when it first shows (its component name is unique by then), removes
// itself when it closes and hands the focus back to the window it was opened for.
class Okno : public ui::MdiChild {
public:
    using ui::MdiChild::MdiChild;

protected:
    void showEvent(QShowEvent *e) override
    {
        if (!m_pokazane) {
            m_pokazane = true;
            dmMain->vAddWindowTab(this);
        }
        ui::MdiChild::showEvent(e);
    }
    void closing() override
    {
        dmMain->vRemoveWindowTab(this);
        if (ownerForm())
            dmMain->vFindWindowTab(ownerForm());
    }

private:
    bool m_pokazane = false;
};

inline void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Pulpit {
    sesja::Sesja sesja;
    ui::MdiMainWindow *glowne = nullptr;
    QWidget *pnlZakladki = nullptr;
    ui::TabControl *tabWindowControl = nullptr;
    QLabel *pnlOkno = nullptr;

    // With przekaz the bar and the caption panel are handed to the session, as the program
    // does after login.
    explicit Pulpit(bool przekaz = true)
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1000, 700);
        pnlZakladki = new QWidget(glowne);
        pnlZakladki->setObjectName(QStringLiteral("pnlZakladki"));
        pnlZakladki->setGeometry(0, 0, 1000, 25);
        tabWindowControl = ui::named(new ui::TabControl(pnlZakladki), QStringLiteral("tabWindowControl"));
        tabWindowControl->setGeometry(0, 0, 1000, 25);
        pnlOkno = ui::named(new QLabel(glowne), QStringLiteral("pnlOkno"));
        glowne->show();
        QApplication::setActiveWindow(glowne);
        if (przekaz) {
            dmMain->UstalTabOkno(tabWindowControl);
            dmMain->UstalCurrentPanel(pnlOkno);
        }
    }
    ~Pulpit()
    {
        glowne->closeAllChildren();
        usunZamkniete();
        delete glowne;
    }
    Pulpit(const Pulpit &) = delete;
    Pulpit &operator=(const Pulpit &) = delete;

    // A working window with one entry field, shown and active.
    Okno *otworz(const QString &klasa, const QString &tytul, ui::MdiChild *wlasciciel = nullptr)
    {
        auto *okno = new Okno(klasa);
        okno->setCaption(tytul);
        okno->setOwnerForm(wlasciciel);
        auto *uklad = new QVBoxLayout(okno);
        uklad->addWidget(ui::named(new QLineEdit(okno), QStringLiteral("edtNazwa")));
        okno->showAsMdiChild(glowne);
        // The follow-up of the opening runs from the event loop.
        QCoreApplication::processEvents();
        return okno;
    }
    void zamknij(ui::MdiChild *okno)
    {
        okno->close();
        usunZamkniete();
    }

    // The open working windows of class W, the most recently active first.
    template <class W>
    QList<W *> okna() const
    {
        QList<W *> wynik;
        for (ui::MdiChild *c : glowne->mdiChildren())
            if (auto *w = qobject_cast<W *>(c); w && !w->isClosed())
                wynik << w;
        return wynik;
    }
    // The first of them; null when none is open.
    template <class W>
    W *okno() const
    {
        const QList<W *> l = okna<W>();
        return l.isEmpty() ? nullptr : l.first();
    }
};

} // namespace pulpit
