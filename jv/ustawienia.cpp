/*
 * Seeds the current user's registry settings in two independent steps: first values copied from
 * the machine's key, then defaults for JV's own subkey. Either step can fail without stopping the
 * other, and values the user already has are kept.
 */
#include "ustawienia.h"

#include <sys/settings.h>

#include <QDateTime>

namespace jv {

const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");
const QString kKluczJV = QStringLiteral("\\Software\\Kelm\\JV");

void CRejestrWindows::vKopiujUstawienia()
{
    try {
        sys::Registry maszyna(sys::Root::LocalMachine);
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        // The user's key is opened only after the machine's key has opened, so without machine
        // settings this step writes nothing.
        if (maszyna.openKeyReadOnly(kKluczKelm) && uzytkownik.openKey(kKluczKelm, true)) {
            for (const char *nazwa : {"InstallPath", "Uzytkownik", "Baza", "ArchCoDni"}) {
                const QString n = QString::fromLatin1(nazwa);
                // Existence decides, not content: a user's empty Baza still counts as present and
                // stays. If a write throws midway, the values already copied remain and the next
                // call skips them.
                if (maszyna.valueExists(n) && !uzytkownik.valueExists(n))
                    uzytkownik.writeString(n, maszyna.readString(n));
            }
        }
        maszyna.closeKey();
        uzytkownik.closeKey();
    } catch (const std::exception &) {
        // Seeding is a convenience: the program goes on with the values there are.
    }
    try {
        sys::Registry maszyna(sys::Root::LocalMachine);
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        // Nothing is copied from the machine's subkey; its existence switches the seeding on.
        if (maszyna.openKeyReadOnly(kKluczJV) && uzytkownik.openKey(kKluczJV, true)) {
            // The first run stores today at midnight; later runs find the value and leave the date
            // alone.
            if (!uzytkownik.valueExists(QStringLiteral("LastData")))
                uzytkownik.writeDateTime(QStringLiteral("LastData"), QDateTime(QDate::currentDate(), QTime(0, 0)));
            if (!uzytkownik.valueExists(QStringLiteral("WejscieOstatniaData")))
                uzytkownik.writeString(QStringLiteral("WejscieOstatniaData"), QStringLiteral("0"));
        }
        maszyna.closeKey();
        uzytkownik.closeKey();
    } catch (const std::exception &) {
    }
}

} // namespace jv
