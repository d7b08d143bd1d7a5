#pragma once
// One entry of the window-tab list: a registered window and whether it has a tab.

#include <QString>

class QObject;

class COkno {
public:
    COkno(const QString &sCaption, const QString &sNazwaFormy, bool bPokazany)
        : bPokazany(bPokazany), sCaption(sCaption), sNazwaFormy(sNazwaFormy) {}

    bool bPokazany;        // has a tab (false while a window it owns is open)
    QString sCaption;      // the caption at registration, with its number when it has one
    QString sNazwaFormy;   // the window's component name, unique among open windows
    int iNumer = 0;        // instance number
    const QObject *pOkno = nullptr; // the window itself, by which its entry goes when it does
};
