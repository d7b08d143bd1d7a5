/*
 * Replaces a line edit's text with its capitals on each change; setText also moves the cursor to
 * the end.
 */
#include "wielkielitery.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace vat {

void vWielkieLitery(QLineEdit *edtSzukaj)
{
    QObject::connect(edtSzukaj, &QLineEdit::textChanged, edtSzukaj, [edtSzukaj](const QString &t) {
        if (t != t.toUpper()) {
            const QSignalBlocker b(edtSzukaj);
            edtSzukaj->setText(t.toUpper());
        }
    });
}

} // namespace vat
