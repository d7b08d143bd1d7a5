/*
 * Holds the common steps of opening a small ledger window. A launcher asks for the view right
 * first, then hands the window over to be shown, and passes any exception to the error report. The
 * owner links the last two: showing disables it and the error report enables it again, while
 * enabling it after a normal close is left to others.
 */
#include "oknaslownikowe.h"

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QLineEdit>
#include <QValidator>

namespace {

class WielkieLitery : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place and always accepted, so typing is never blocked.
    State validate(QString &tekst, int &) const override
    {
        tekst = tekst.toUpper();
        return Acceptable;
    }
    void fixup(QString &tekst) const override { tekst = tekst.toUpper(); }
};

} // namespace

namespace slowniki {

bool bMoznaOtworzyc(const QString &sKlasa)
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(sKlasa) < 0) {
        ui::MessageBox::show(nullptr, QStringLiteral("Brak uprawnień"), dmMain->sBrakPodgladu,
                             ui::MessageBox::Icon::Error);
        return false;
    }
    return true;
}

void vPokaz(ui::MdiChild *okno, ui::DBGrid *grid, QWidget *owner)
{
    if (grid && dmMain)
        dmMain->vWczytajGrid(grid, okno->formClassName(), true);
    if (owner)
        owner->setEnabled(false);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (grid)
        grid->setFocus();
}

void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner)
{
    if (owner)
        owner->setEnabled(true);
    ui::showMessage(QStringLiteral("dmFinanse->") + QLatin1String(sLauncher) + QStringLiteral("(...) \n\n")
                    + TdmMain::sOpisBledu(e));
}

void vWielkieLitery(QLineEdit *pole)
{
    // The edit is the validator's parent, so Qt deletes the two together.
    pole->setValidator(new WielkieLitery(pole));
}

} // namespace slowniki
