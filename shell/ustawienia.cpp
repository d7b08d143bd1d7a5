/*
 * Fills the gaps in the current user's registry keys in two passes. Each pass has its own try
 * block, so a failure in the first still lets the second run. Both passes write only values the
 * user does not have yet, so running this again leaves the user's own settings as they are.
 */
#include "ustawienia.h"

#include <sys/settings.h>

#include <QDateTime>

namespace shell {

const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");

void CRejestrWindows::vKopiujUstawienia()
{
    try {
        sys::Registry maszyna(sys::Root::LocalMachine);
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        if (maszyna.openKeyReadOnly(kKluczKelm) && uzytkownik.openKey(kKluczKelm, true)) {
            for (const QString &n : m_wartosci) {
                // A name the machine key lacks is skipped rather than written empty, and a value
                // already present for the user wins over the machine's.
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
        if (maszyna.openKeyReadOnly(m_sKluczProgramu) && uzytkownik.openKey(m_sKluczProgramu, true)) {
            if (!uzytkownik.valueExists(QStringLiteral("LastData")))
                uzytkownik.writeDateTime(QStringLiteral("LastData"), QDateTime(QDate::currentDate(), QTime(0, 0)));
            // Tested apart from LastData, so a user who already has the date still receives a
            // missing switch.
            if (m_bWejscieOstatniaData && !uzytkownik.valueExists(QStringLiteral("WejscieOstatniaData")))
                uzytkownik.writeString(QStringLiteral("WejscieOstatniaData"), QStringLiteral("0"));
        }
        maszyna.closeKey();
        uzytkownik.closeKey();
    } catch (const std::exception &) {
    }
}

} // namespace shell
