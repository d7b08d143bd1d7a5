/*
 * Builds the search edit and its clear button, with colour and glyph taken from the session where
 * there is one. Without a session the edit keeps its default colour and the button its "X".
 */
#include "poleszukania.h"

#include "corelib/session/sesja.h"

#include <ui/mdi.h>
#include <ui/imagelist.h>

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolButton>

namespace magazyn {

PoleSzukania poleSzukania(QWidget *okno)
{
    PoleSzukania p;
    p.edtTekst = ui::named(new QLineEdit(okno), QStringLiteral("edtTekst"));
    QLineEdit *edtTekst = p.edtTekst;
    // The text shows in capitals, as the search compares.
    QObject::connect(edtTekst, &QLineEdit::textChanged, edtTekst, [edtTekst](const QString &t) {
        // The blocker keeps this setText from sending textChanged a second time. Handlers
        // connected later still receive `t` as typed, while the edit's text() is already in
        // capitals.
        if (t != t.toUpper()) {
            const QSignalBlocker b(edtTekst);
            edtTekst->setText(t.toUpper());
        }
    });
    p.btnCzysc = ui::named(new QToolButton(okno), QStringLiteral("btnCzysc"));
    p.btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    if (dmMain) {
        QPalette paleta = edtTekst->palette();
        paleta.setColor(QPalette::Base, sesjaMain()->clPobierzParzysty());
        edtTekst->setPalette(paleta);
        if (ui::ImageList *srednie = sesjaMain()->PobierzSrednie(); srednie && !srednie->icon(1).isNull())
            p.btnCzysc->setIcon(srednie->icon(1));
    }
    // Tested last, so it covers a missing session, a missing image list and an empty glyph alike.
    if (p.btnCzysc->icon().isNull())
        p.btnCzysc->setText(QStringLiteral("X"));
    return p;
}

} // namespace magazyn
