#pragma once
// One entry of the printout catalogue: which printout a window of which class may ask for.

#include <QString>

class CRepItem {
public:
    CRepItem(int iNumer, const QString &sKlasa, const QString &sOpis, const QString &sTytul)
        : iNumer(iNumer), sKlasa(sKlasa), sOpis(sOpis), sTytul(sTytul)
    {
    }
    CRepItem(int iNumer, const QString &sKlasa, const QString &sOpis, const QString &sTytul, int iWariant)
        : iNumer(iNumer), iWariant(iWariant), sKlasa(sKlasa), sOpis(sOpis), sTytul(sTytul)
    {
    }

    int iNumer;
    int iWariant = -1;   // -1: offered to every caller of the class
    QString sKlasa;      // exact class name of the calling window
    QString sOpis;       // the line of the selection list
    QString sTytul;      // registered with the entry; read by nothing
};
