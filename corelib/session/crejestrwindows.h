#pragma once
// The per-user settings key of the accounting program's yes/no options
// ("<base>\JV\Ustawienia"), created when missing and held open.

#include <sys/settings.h>

#include <QString>

class CRejestrWindows {
public:
    explicit CRejestrWindows(const QString &sKluczBazowy);
    ~CRejestrWindows();
    CRejestrWindows(const CRejestrWindows &) = delete;
    CRejestrWindows &operator=(const CRejestrWindows &) = delete;

    // The open key; the ledger keeps its yes/no values under it.
    sys::Registry &rejestr() { return m_rejestr; }
    // Writes a yes/no value under the key, making the key again when it has gone from the
    // settings since it was opened (the user's settings file removed or replaced). A value that
    // cannot be written is left as it was: a window's layout is never worth a failed close.
    bool bZapiszLogiczna(const QString &sNazwa, bool bWartosc);
    const QString &kluczBazowy() const { return m_kluczBazowy; }
    const QString &kluczPelny() const { return m_kluczPelny; }

private:
    sys::Registry m_rejestr;
    QString m_kluczBazowy;
    QString m_kluczPelny;
};
