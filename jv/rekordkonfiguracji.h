#pragma once
// config.kcf as the accounting program reads it: one 416-byte record, little-endian, texts
// zero-terminated in code page 1250. The program reads the bytes there are over the record
// it holds and checks neither the constants nor the length.

#include <QByteArray>
#include <QString>

namespace jv {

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

    // Reads up to 416 bytes of the file over the current contents; false when the file
    // cannot be opened or read (the record then stays as it was).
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

} // namespace jv
