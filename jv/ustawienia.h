#pragma once
// The accounting program's own settings helper: copies the machine-wide defaults into the
// current user's keys once per start.

#include <QString>

namespace jv {

extern const QString kKluczKelm;   // "\Software\Kelm"
extern const QString kKluczJV;     // "\Software\Kelm\JV"

class CRejestrWindows {
public:
    CRejestrWindows() = default;
    ~CRejestrWindows() = default;
    CRejestrWindows(const CRejestrWindows &) = delete;
    CRejestrWindows &operator=(const CRejestrWindows &) = delete;

    // Copies the values the user's key lacks from the machine-wide key; gives a new user of a
    // machine that has the program's subkey the last working date and its switch. Never throws.
    void vKopiujUstawienia();
};

} // namespace jv
