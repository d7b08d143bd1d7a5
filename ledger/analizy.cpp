// The ledger data module's analysis launchers: the list of postings on accounts, one
// account's postings and one account's year by periods.
#include "tdmfinanse.h"

#include "corelib/cdane.h"

#include <ui/messagebox.h>

#include <QWidget>

namespace {

// Looks the right up by the window's class name, so the text must match the key exactly. A right
// below zero gives the refusal message and false, while zero already passes. Without dmMain the
// answer is false with no message, as the text itself comes from there.
bool bMoznaOtworzyc(const QString &sKlasa)
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(sKlasa) < 0) {
        ui::MessageBox::show(nullptr, QStringLiteral("Brak uprawnień"), dmMain->sBrakPodgladu, ui::MessageBox::Icon::Error);
        return false;
    }
    return true;
}

} // namespace

void TdmFinanse::vWykazDekretowModalne(QWidget *, int, const QString &, const QString &, const QString &,
                                       fb::Transaction *)
{
    bMoznaOtworzyc(QStringLiteral("TfrmWykazDekretow"));
}

// Uses the same key as vWykazDekretowModalne, so one right governs both ways to the list.
void TdmFinanse::vWykazDekretowMDI(QObject *)
{
    bMoznaOtworzyc(QStringLiteral("TfrmWykazDekretow"));
}

void TdmFinanse::vTransakcjeKontaModalne(QWidget *, int, int, const QString &, const QString &, const QString &)
{
    bMoznaOtworzyc(QStringLiteral("TfrmTransakcjeKonta"));
}

void TdmFinanse::vPrezentacjaKontoModalne(QWidget *, int, int, const QString &, const QString &, const QString &)
{
    bMoznaOtworzyc(QStringLiteral("TfrmPrezentacjaKonto"));
}
