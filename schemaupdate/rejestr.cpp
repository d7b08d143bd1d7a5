#include "cupdate.h"

#include <sys/passwords.h>
#include <sys/settings.h>

#include <utility>

namespace {

const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");
const QString kKluczJV = QStringLiteral("\\Software\\Kelm\\JV");

// The installation's default emergency password, as the settings keep it (a hash). It is
// an installation setting (KELM_EMERGENCY_PASSWORD); without it no Awaria is written.
QString sDomyslneHasloAwaryjne()
{
    const QString haslo = qEnvironmentVariable("KELM_EMERGENCY_PASSWORD");
    return haslo.isEmpty() ? QString() : sys::hashPassword(haslo);
}

// Writes each value that the open key lacks; the ones it has stay as they are.
void vUzupelnij(sys::Registry &reg, const std::initializer_list<std::pair<const char *, QString>> &wartosci)
{
    for (const auto &[nazwa, domyslna] : wartosci) {
        const QString n = QLatin1String(nazwa);
        if (!reg.valueExists(n))
            reg.writeString(n, domyslna);
    }
}

} // namespace

void CUpdate::vAktualizujRejestr()
{
    // Each root on its own: a machine-wide key the user may not write keeps none of the
    // user's own defaults from being written.
    QString sAwaria; // hashed only when a value is actually missing
    bool bAwariaGotowa = false;
    auto awaria = [&]() -> QString {
        if (!bAwariaGotowa) {
            sAwaria = sDomyslneHasloAwaryjne();
            bAwariaGotowa = true;
        }
        return sAwaria;
    };
    for (sys::Root root : {sys::Root::LocalMachine, sys::Root::CurrentUser}) {
        try {
            sys::Registry reg(root);
            // The machine-wide key belongs to the installation: it is never created here.
            if (root == sys::Root::LocalMachine && !reg.keyExists(kKluczKelm))
                continue;
            if (!reg.openKey(kKluczKelm, root == sys::Root::CurrentUser))
                continue;
            if (!reg.valueExists(QStringLiteral("Awaria"))) {
                const QString a = awaria();
                if (!a.isEmpty())
                    reg.writeString(QStringLiteral("Awaria"), a);
            }
            vUzupelnij(reg, {{"Uzytkownik", QStringLiteral("ADMIN")}, {"Baza", QString()}, {"ArchCoDni", QStringLiteral("5")}});
            reg.closeKey();
        } catch (...) {
        }
    }
    try {
        sys::Registry reg(sys::Root::CurrentUser);
        if (reg.openKey(kKluczJV, true)) {
            vUzupelnij(reg, {{"PasekNaw", QStringLiteral("true")},
                             {"PasekOkno", QStringLiteral("true")},
                             {"LastData", QString()},
                             {"WejscieOstatniaData", QStringLiteral("0")}});
            reg.closeKey();
        }
    } catch (...) {
    }
}
