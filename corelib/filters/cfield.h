#pragma once
// A field of a window's query as the user-filter catalogue lists it.

#include <QString>

class CField {
public:
    // From a name, a number (-1 stands for 3) and a text; kind 'n'.
    CField(const QString &sNazwa, int iNumer, const QString &sTekst);
    // From a name, a 1-based position and a text, with the given kind.
    CField(const QString &sNazwa, int iPozycja, const QString &sTekst, char cRodzaj);

    QString sNazwa;
    int iNumer;
    QString sTekst;
    char cRodzaj;
};

// A permission holder kept for the libraries that create one.
class CUprawnienie {
public:
    explicit CUprawnienie(int iWartosc) : iWartosc(iWartosc) {}
    int iWartosc;
};
