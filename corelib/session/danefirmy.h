#pragma once
// The company record loaded at login from AD_FIRMA and copied out whole.

#include <QDateTime>
#include <QString>

struct DaneFirmy {
    QString sNazwa;            // NAZWA
    QString sSkrot;            // SKROT
    QString sNip;              // NIP
    QString sRegon;            // REGON
    QString sMiejscowosc;      // MIEJSCOWOSC
    QString sUlica;            // ULICA
    QString sKodPoczt;         // KOD_POCZT
    QString sPoczta;           // POCZTA
    QString sBudynek;          // BUDYNEK
    QString sLokal;            // LOKAL
    QString sTelefon;          // TELEFON
    QString sWww;              // WWW
    QString sEmail;            // EMAIL
    int iWojewodztwoId = 0;    // WOJEWODZTWO_ID
    int iPowiatId = 0;         // POWIAT_ID
    int iGminaId = 0;          // GMINA_ID
    QString sPesel;            // PESEL
    QString sImie;             // IMIE
    QString sImie2;            // IMIE_2
    QString sNazwisko;         // NAZWISKO
    QDateTime tDataUrodzenia;  // DATA_URODZENIA
    bool bOsobaFizyczna = false; // OSOBA_FIZYCZNA = 1
    int iIdUs = 0;             // ID_US (0 when null)
};
