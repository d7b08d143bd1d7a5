#include "konfiguracja.h"

#include <sys/codepage.h>
#include <sys/files.h>

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <sys/formats.h>

namespace {

constexpr int iOffsetHost = 8;
constexpr int iOffsetArchiwum = 108;
constexpr int iOffsetFirebird = 208;
constexpr int iOffsetBazaAdmin = 308;
constexpr int iOffsetSieciowa = 408;
constexpr int iOffsetStala3 = 412;

bool bWpiszTekst(QByteArray &dane, int offset, const QString &tekst, const QString &pole, QString *sBlad)
{
    const QByteArray bajty = sys::toCp1250(tekst);
    if (sys::fromCp1250(bajty) != tekst) {
        if (sBlad)
            *sBlad = QStringLiteral("Pole \"%1\" zawiera znaki spoza strony kodowej 1250.").arg(pole);
        return false;
    }
    if (bajty.size() >= RekordKonfiguracji::iDlugoscTekstu) {
        if (sBlad)
            *sBlad = QStringLiteral("Pole \"%1\" jest dłuższe niż %2 znaków.")
                         .arg(pole).arg(RekordKonfiguracji::iDlugoscTekstu - 1);
        return false;
    }
    // The rest of the field stays zero: the terminator and the unused bytes.
    std::memcpy(dane.data() + offset, bajty.constData(), std::size_t(bajty.size()));
    return true;
}

QString sCzytajTekst(const QByteArray &dane, int offset)
{
    const char *p = dane.constData() + offset;
    const std::size_t n = strnlen(p, RekordKonfiguracji::iDlugoscTekstu);
    return sys::fromCp1250(QByteArray(p, int(n)));
}

void vWpiszInt(QByteArray &dane, int offset, qint32 v)
{
    qToLittleEndian<qint32>(v, dane.data() + offset);
}

qint32 iCzytajInt(const QByteArray &dane, int offset)
{
    return qFromLittleEndian<qint32>(dane.constData() + offset);
}

} // namespace

QString RekordKonfiguracji::sPolaczenie() const
{
    return bSieciowa ? sHost + QLatin1Char(':') + sBazaAdmin : sBazaAdmin;
}

bool RekordKonfiguracji::bDoBajtow(QByteArray *wynik, QString *sBlad) const
{
    QByteArray dane(iRozmiar, '\0');
    vWpiszInt(dane, 0, iStala1);
    vWpiszInt(dane, 4, iStala2);
    if (!bWpiszTekst(dane, iOffsetHost, sHost, QStringLiteral("Nazwa hosta"), sBlad)
        || !bWpiszTekst(dane, iOffsetArchiwum, sArchiwum, QStringLiteral("Archiwum"), sBlad)
        || !bWpiszTekst(dane, iOffsetFirebird, sFirebird, QStringLiteral("Ścieżka do serwera Firebird"), sBlad)
        || !bWpiszTekst(dane, iOffsetBazaAdmin, sBazaAdmin, QStringLiteral("Ścieżka bazy parametrów"), sBlad))
        return false;
    dane[iOffsetSieciowa] = char(bSieciowa);
    vWpiszInt(dane, iOffsetStala3, iStala3);
    *wynik = dane;
    return true;
}

bool RekordKonfiguracji::bZBajtow(const QByteArray &dane, RekordKonfiguracji *wynik)
{
    if (dane.size() < iRozmiar)
        return false;
    RekordKonfiguracji r;
    r.iStala1 = iCzytajInt(dane, 0);
    r.iStala2 = iCzytajInt(dane, 4);
    r.sHost = sCzytajTekst(dane, iOffsetHost);
    r.sArchiwum = sCzytajTekst(dane, iOffsetArchiwum);
    r.sFirebird = sCzytajTekst(dane, iOffsetFirebird);
    r.sBazaAdmin = sCzytajTekst(dane, iOffsetBazaAdmin);
    r.bSieciowa = quint8(dane[iOffsetSieciowa]);
    r.iStala3 = iCzytajInt(dane, iOffsetStala3);
    *wynik = r;
    return true;
}

bool bZapiszKonfiguracje(const QString &sPlik, const RekordKonfiguracji &rekord, QString *sBlad)
{
    QByteArray dane;
    QString blad;
    if (!rekord.bDoBajtow(&dane, &blad)) {
        if (sBlad)
            *sBlad = QStringLiteral("Nie można zapisać pliku konfiguracyjnego %1.\n%2").arg(sPlik, blad);
        return false;
    }
    if (!sys::writeFileAtomically(sPlik, dane, &blad, sys::kOwnerOnly)) {
        if (sBlad)
            *sBlad = blad;
        return false;
    }
    return true;
}

bool bWczytajKonfiguracje(const QString &sPlik, RekordKonfiguracji *rekord, QString *sBlad)
{
    QFile f(sPlik);
    if (!f.open(QIODevice::ReadOnly)) {
        if (sBlad)
            *sBlad = QStringLiteral("Nie można otworzyć pliku konfiguracyjnego %1.").arg(sPlik);
        return false;
    }
    const QByteArray dane = f.read(RekordKonfiguracji::iRozmiar);
    if (!RekordKonfiguracji::bZBajtow(dane, rekord)) {
        if (sBlad)
            *sBlad = QStringLiteral("Plik konfiguracyjny %1 jest uszkodzony (ma %2 zamiast %3).")
                         .arg(sPlik, sys::countOf(dane.size(), QStringLiteral("bajt"), QStringLiteral("bajty"), QStringLiteral("bajtów")))
                         .arg(RekordKonfiguracji::iRozmiar);
        return false;
    }
    return true;
}
