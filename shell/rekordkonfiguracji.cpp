#include "rekordkonfiguracji.h"

#include <sys/codepage.h>

#include <QFile>

namespace shell {

bool RekordKonfiguracji::bWczytaj(const QString &sPlik)
{
    QFile plik(sPlik);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = plik.read(iRozmiar);
    if (plik.error() != QFileDevice::NoError)
        return false;
    // Read over the record, a short file would mix its bytes with what was there before.
    if (dane.size() < iRozmiar)
        return false;
    vUstawBajty(dane);
    return true;
}

void RekordKonfiguracji::vUstawBajty(const QByteArray &bajty)
{
    const int n = int(std::min<qsizetype>(bajty.size(), iRozmiar));
    for (int i = 0; i < n; ++i)
        m_bajty[i] = bajty.at(i);
}

QString RekordKonfiguracji::tekst(int iPozycja) const
{
    const char *p = m_bajty.constData() + iPozycja;
    // A field without its zero ends at the field's end.
    int n = 0;
    while (n < iDlugoscTekstu && p[n] != '\0')
        ++n;
    return sys::fromCp1250(QByteArray(p, n));
}

QString RekordKonfiguracji::sPolaczenie() const
{
    return bSieciowa() ? sHost() + QLatin1Char(':') + sBazaAdmin() : sBazaAdmin();
}

} // namespace shell
