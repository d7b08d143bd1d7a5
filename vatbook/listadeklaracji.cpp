#include "listadeklaracji.h"

#include "corelib/cdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

namespace vat {

namespace {

bool bJestDeklaracja(QWidget *okno, fb::Query *q)
{
    if (!q->isEmpty())
        return true;
    ui::MessageBox::show(okno, QString(), QStringLiteral("Brak deklaracji"), ui::MessageBox::Icon::Information);
    return false;
}

} // namespace

void vUsunDeklaracje(QWidget *okno, fb::Query *q, const Prawo &prawo)
{
    if (!bJestDeklaracja(okno, q))
        return;
    if (q->fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1) {
        ui::MessageBox::show(okno, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return;
    }
    if (!prawo(3) || !ui::confirm(okno, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną deklarację?")))
        return;
    try {
        q->deleteRecord();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::MessageBox::show(okno, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

void vBlokujDeklaracje(QWidget *okno, fb::Query *q, bool bZablokuj, const Prawo &prawo,
                       const std::function<QString()> &okres)
{
    if (!bJestDeklaracja(okno, q) || !prawo(1))
        return;
    const QString sOkres = okres();
    if (!ui::confirm(okno, QStringLiteral("Ostrzeżenie"),
                     bZablokuj ? QStringLiteral("Zablokować zmiany w deklaracji za %1?").arg(sOkres)
                               : QStringLiteral("Odblokować deklarację za %1? Będzie ją można zmieniać i usunąć.").arg(sOkres)))
        return;
    try {
        q->edit();
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(bZablokuj ? 1 : 0);
        q->post();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        if (q->isEditing())
            q->cancel();
        ui::MessageBox::show(okno, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

} // namespace vat
