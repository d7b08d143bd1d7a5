#pragma once
// config.kcf as the programs read it: one 416-byte record, little-endian, texts
// zero-terminated in code page 1250. The constants are not checked; a file shorter than the
// record is a cut or unfinished one and counts as missing.

#include <QByteArray>
#include <QString>

namespace shell {

class RekordKonfiguracji {
public:
    static constexpr int iRozmiar = 416;
    static constexpr int iHost = 8;
    static constexpr int iArchiwum = 108;
    static constexpr int iFirebird = 208;
    static constexpr int iBazaAdmin = 308;
    static constexpr int iSieciowa = 408;
    static constexpr int iDlugoscTekstu = 100;

    RekordKonfiguracji() : m_bajty(iRozmiar, '\0') {}

    // Reads the file's 416 bytes over the current contents; false when the file cannot be
    // opened or read or holds fewer bytes (the record then stays as it was).
    bool bWczytaj(const QString &sPlik);
    // Takes up to 416 bytes over the current contents.
    void vUstawBajty(const QByteArray &bajty);
    const QByteArray &bajty() const { return m_bajty; }

    QString sHost() const { return tekst(iHost); }
    QString sArchiwum() const { return tekst(iArchiwum); }
    QString sFirebird() const { return tekst(iFirebird); }
    QString sBazaAdmin() const { return tekst(iBazaAdmin); }
    bool bSieciowa() const { return m_bajty.at(iSieciowa) != '\0'; }
    // The administration database's connection text: host + ":" + path for a network
    // record, the path alone otherwise.
    QString sPolaczenie() const;

private:
    QString tekst(int iPozycja) const;
    QByteArray m_bajty;
};

} // namespace shell
