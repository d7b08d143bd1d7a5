#pragma once
// The programs' settings helper: copies the machine-wide defaults into the current user's keys
// once per start.

#include <QString>
#include <QStringList>

namespace shell {

extern const QString kKluczKelm; // "\Software\Kelm"

class CRejestrWindows {
public:
    // sKluczProgramu: the program's subkey ("\Software\Kelm\JV"); wartosci: the values of
    // kKluczKelm copied from the machine key, in this order; bWejscieOstatniaData: a new user
    // also gets WejscieOstatniaData "0" beside LastData.
    CRejestrWindows(QString sKluczProgramu, QStringList wartosci, bool bWejscieOstatniaData)
        : m_sKluczProgramu(std::move(sKluczProgramu)), m_wartosci(std::move(wartosci)),
          m_bWejscieOstatniaData(bWejscieOstatniaData)
    {
    }
    CRejestrWindows(const CRejestrWindows &) = delete;
    CRejestrWindows &operator=(const CRejestrWindows &) = delete;

    // Copies the values the user's key lacks from the machine-wide key; gives a new user of a
    // machine that has the program's subkey the last working date (and its switch). Never throws.
    void vKopiujUstawienia();

private:
    QString m_sKluczProgramu;
    QStringList m_wartosci;
    bool m_bWejscieOstatniaData;
};

} // namespace shell
