#pragma once
// The rights of the logged-in user: a window class's level, the view right with its refusal
// box, the numbered special rights and the refusal texts the windows show. TdmMain forwards
// its names of these here; a file that needs only rights includes this header alone.

#include <QString>

class CSesja;
class QWidget;

class CUprawnienia {
public:
    explicit CUprawnienia(CSesja &sesja) : m_sesja(sesja) {}

    QString sBrakPodgladu;
    QString sBrakDopisuEdycji;
    QString sBrakUsuwania;

    int iPobierzUprawnienieOkna(const QString &sKlasaOkna);
    // The view right of a window class: below 0 the refusal box ("Brak uprawnień") and false.
    bool bPrawoPodgladu(const QString &sKlasaOkna, QWidget *owner = nullptr);
    QString sPobierzUprawnienieSpecjalne(int iNumer);
    void vPobierzUprawnienia(int) {}

private:
    CSesja &m_sesja;
};

// The rights of the current session.
CUprawnienia *uprawnieniaMain();
