/*
 * Helpers shared by the statements windows: reporting a failed form check, asking for rights,
 * passing a number through a window property, committing, and placing a child window. They keep no
 * state of their own; the commit works on the session's shared transaction, so it covers whatever
 * other work is pending there.
 */
#include "okna.h"

#include "bases/qzbazy.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiArea>
#include <QVariant>
#include <algorithm>
#include <QWidget>

namespace zestawienia {

// True lets the caller go on with saving; false means the user has already seen the list.
bool ListaBledow::bPokaz(QWidget *okno, const QString &sNaglowek) const
{
    if (pusta())
        return true;
    ui::MessageBox::show(okno, QStringLiteral("Znaleziono błędy !! "), sNaglowek + tekst(), ui::MessageBox::Icon::Error);
    return false;
}

bool bPrawoZmiany(QWidget *okno, const QString &sKlasa)
{
    return qz::bMaPrawo(okno, sKlasa, qz::Prawo::DopisEdycja);
}

bool bPrawoUsuwania(QWidget *okno, const QString &sKlasa)
{
    return qz::bMaPrawo(okno, sKlasa, qz::Prawo::Usuwanie);
}

int iTag(const QWidget *okno)
{
    // A window that is null or was never given a Tag reads as 0, the same as one set to 0.
    return okno ? okno->property("Tag").toInt() : 0;
}

void vUstawTag(QWidget *okno, int iWartosc)
{
    if (okno)
        okno->setProperty("Tag", iWartosc);
}

bool bZatwierdz(QWidget *okno)
{
    if (!dmMain || !sesjaMain()->tsnGlowna)
        return false;
    try {
        if (!sesjaMain()->tsnGlowna->inTransaction())
            sesjaMain()->tsnGlowna->start();
        sesjaMain()->tsnGlowna->commitRetaining();
        return true;
    } catch (const std::exception &e) {
        try {
            sesjaMain()->tsnGlowna->rollbackRetaining();
        } catch (const std::exception &) {
            // The first failure is the one the user needs to read.
        }
        ui::error(okno, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
    return false;
}

void vPokaz(ui::MdiChild *okno, ui::MdiMainWindow *glowne, QPoint gdzie, bool bSrodek)
{
    if (!okno || !glowne)
        return;
    // Remembered before showing, because the size may change once the window sits in its frame.
    const QSize rozmiar = okno->size();
    okno->showAsMdiChild(glowne);
    if (QWidget *ramka = okno->subWindow()) {
        // With a content of 800x600 in a frame of 808x630 the border is 8x30, which is added to
        // the remembered size.
        const QSize obramowanie = ramka->size() - okno->size();
        ramka->resize(rozmiar + obramowanie);
        const QSize obszar = glowne->mdiArea()->viewport()->size();
        if (bSrodek)
            gdzie = QPoint(std::max(0, (obszar.width() - ramka->width()) / 2), std::max(0, (obszar.height() - ramka->height()) / 2));
        // Kept inside the working area where it fits.
        gdzie.setX(std::max(0, std::min(gdzie.x(), obszar.width() - ramka->width())));
        // The outer max wins when the frame is too big: area 500 minus frame 630 gives -130, which
        // becomes 0 and keeps the top edge visible.
        gdzie.setY(std::max(0, std::min(gdzie.y(), obszar.height() - ramka->height())));
        ramka->move(gdzie);
    }
}

} // namespace zestawienia
