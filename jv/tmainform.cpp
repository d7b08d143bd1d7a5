/*
 * Builds the profile that turns the shared main window into JV's and hands it to the base class.
 * The constructor then fetches three actions by name, keeps their pointers for later switching and
 * tags each with its menu item name.
 */
#include "tmainform.h"

#include "menuglowne.h"
#include "moduly.h"
#include "ustawienia.h"

#include <QAction>

namespace jv {

// Being const at namespace scope, this is private to the file; jv/ustawienia.cpp holds its own
// copy, so a changed path must be changed in both.
const QString kKluczJV = QStringLiteral("\\Software\\Kelm\\JV");

shell::ProfilProgramu profilJV()
{
    shell::ProfilProgramu p;
    p.sNazwa = QStringLiteral("JV");
    p.sKluczProgramu = kKluczJV;
    p.sWartoscBazy = QStringLiteral("Baza");
    p.kopiowaneWartosci = {QStringLiteral("InstallPath"), QStringLiteral("Uzytkownik"), QStringLiteral("Baza"),
                           QStringLiteral("ArchCoDni")};
    p.bSiejWejscieOstatniaData = true;
    p.sPrefiksWersji = QStringLiteral("Norvik - JV ver. ");
    p.bBazyMalejaco = false;
    p.minimalnyRozmiar = QSize(820, 479);
    p.menu = pozycjeMenuGlownego();
    p.menuZalogowanego = {QStringLiteral("&JV"),      QStringLiteral("&Kartoteki"), QStringLiteral("&Zestawienia JV"),
                          QStringLiteral("&Rozrachunki"), QStringLiteral("Faktury"), QStringLiteral("&VAT"),
                          QStringLiteral("&Okno"),    QStringLiteral("Przelewy"),   QStringLiteral("Sprawozdania")};
    p.akcjeZalogowanego = {QStringLiteral("actSystemUstawienia"), QStringLiteral("actWyloguj"), QStringLiteral("actPomoc")};
    p.moduly = opisyModulow();
    p.kolejnoscUsuwania = kolejnoscUsuwania();
    return p;
}

// The base constructor receives the finished profile before the three action members are
// initialised, so nothing it runs may use them.
TMainForm::TMainForm(QWidget *owner)
    : shell::OknoGlowne(profilJV(), owner)
{
    // Each lookup must yield a real action, because the pointers are dereferenced just below
    // without a null check.
    mmiJVDzial = akcja(QStringLiteral("actJVDzialy"));
    mmiJVParagraf = akcja(QStringLiteral("actParagrafy"));
    mmiJVWydzial = akcja(QStringLiteral("actJVWydzialy"));
    mmiJVDzial->setProperty("menuItem", QStringLiteral("mmiJVDzial"));
    mmiJVParagraf->setProperty("menuItem", QStringLiteral("mmiJVParagraf"));
    mmiJVWydzial->setProperty("menuItem", QStringLiteral("mmiJVWydzial"));
}

} // namespace jv
