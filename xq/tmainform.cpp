/*
 * Fills one profile record with the program's settings, menus and modules and hands it to the
 * shared shell window, which does the rest. While the main window exists, stockroom code can ask
 * it through a static callback whether document or warehouse windows are open.
 */
#include "tmainform.h"

#include "menuglowne.h"
#include "moduly.h"

#include "shell/ustawienia.h"

#include <stockroom/cmaterialowka.h>

namespace xq {

const QString kKluczXQ = QStringLiteral("\\Software\\Kelm\\XQ");

QStringList oknaDokumentowIMagazynow()
{
    // These are plain strings, so renaming a window class still compiles but leaves its entry here
    // stale.
    return {QStringLiteral("TfrmDokXQ"), QStringLiteral("TfrmDokumentyGlowka"), QStringLiteral("TfrmDokumentyPozycje"),
            QStringLiteral("TfrmFZG"), QStringLiteral("TfrmXQPZ"), QStringLiteral("TfrmMagazyny")};
}

shell::ProfilProgramu profilXQ()
{
    shell::ProfilProgramu p;
    p.sNazwa = QStringLiteral("XQ");
    p.sKluczProgramu = kKluczXQ;
    p.sWartoscBazy = QStringLiteral("Baza_XQ");
    p.bTworzKluczPrzyLogowaniu = true;
    p.kopiowaneWartosci = {QStringLiteral("InstallPath"), QStringLiteral("Awaria"), QStringLiteral("Uzytkownik"),
                           QStringLiteral("Baza_XQ"), QStringLiteral("ArchCoDni")};
    p.bSiejWejscieOstatniaData = false;
    p.sPrefiksWersji = QStringLiteral("Norvik - XQ ver. ");
    p.bBazyMalejaco = true;
    p.bKonwersjaPrzedModulami = true;
    p.minimalnyRozmiar = QSize(896, 600);
    p.menu = pozycjeMenuGlownego();
    p.menuZalogowanego = {QStringLiteral("Gospodarka magazynowa"), QStringLiteral("Zestawienia"),
                          QStringLiteral("Słowniki"), QStringLiteral("JV"), QStringLiteral("&Okno")};
    p.akcjeZalogowanego = {QStringLiteral("actWyloguj"), QStringLiteral("actSystemUstawienia"),
                           QStringLiteral("actUstawieniaOgolne"), QStringLiteral("actArchiwizacja"),
                           QStringLiteral("actPomoc")};
    p.moduly = opisyModulow();
    p.kolejnoscUsuwania = kolejnoscUsuwania();
    return p;
}

// The profile is built before the base window is constructed, so profilXQ() must not depend on any
// state of the window.
TMainForm::TMainForm(QWidget *owner)
    : shell::OknoGlowne(profilXQ(), owner)
{
    // The month closing asks the program about its open windows.
    CMaterialowka::bOknaMagazynoweOtwarte = [this] { return bOtwarteDokumentyLubMagazyny(); };
}

TMainForm::~TMainForm()
{
    // The callback holds this window's pointer; left set, it would call into a destroyed object
    // after the window is gone.
    CMaterialowka::bOknaMagazynoweOtwarte = {};
}

bool TMainForm::bOtwarteDokumentyLubMagazyny() const
{
    return bOtwarteOkno(oknaDokumentowIMagazynow());
}

} // namespace xq
