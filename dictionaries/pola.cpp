/*
 * Helpers for input fields: one forces upper case, the other switches a field between editable and
 * read-only looks.
 */
#include "pola.h"

#include <QLineEdit>
#include <QPalette>
#include <QValidator>

namespace {

class WielkieLitery : public QValidator {
public:
    using QValidator::QValidator;
    // Rejects nothing; it rewrites the text in place, and QLineEdit takes over the changed text.
    State validate(QString &tekst, int &) const override
    {
        tekst = tekst.toUpper();
        return Acceptable;
    }
    void fixup(QString &tekst) const override { tekst = tekst.toUpper(); }
};

} // namespace

namespace kartoteka {

void vWielkieLitery(QLineEdit *pole)
{
    // setValidator does not take ownership, so the field is made the validator's parent and
    // deletes it.
    pole->setValidator(new WielkieLitery(pole));
}

void vDostepne(QWidget *pole, bool bDostepne)
{
    pole->setEnabled(bDostepne);
    QPalette pal = pole->palette();
    // The information colour of read-only fields (pale yellow).
    const QColor tlo = bDostepne ? QColor(Qt::white) : QColor(255, 255, 225);
    pal.setColor(QPalette::Base, tlo);
    pal.setColor(QPalette::Button, bDostepne ? pal.color(QPalette::Button) : tlo);
    pal.setColor(QPalette::Disabled, QPalette::Base, tlo);
    // Black instead of the usual grey keeps the values of disabled fields readable.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    pole->setPalette(pal);
    pole->setAutoFillBackground(!bDostepne);
}

} // namespace kartoteka
