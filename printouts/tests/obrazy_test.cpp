// Pictures of the selection window and of the preview of a printout, as a person sees them,
// made by the printouts' picture program (scripts/pictures.sh).
#include "wydruki.h"

#include "okna.h"

#include "testing/pictures.h"
#include "testing/responder.h"

#include "corelib/printing/tfrmpreview.h"
#include "printouts/tfrmselect.h"

#include <ui/windowpicture.h>

#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testenv;
using namespace wydruki;

namespace {

KELM_PICTURE(Obrazy, SelectionWindowAndPreview)
{
    const QString folder = testenv::pictureFolder();
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, "
                           "WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC) VALUES (1, 0, 'Arial', 10, 1, 0, 220, "
                           "'Urząd Gminy Żółkiewka')"));
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, WYROWNANIE, "
                           "WARTOSC_DLUGOSC, WARTOSC) VALUES (2, 0, 'Arial', 8, 0, 220, 'ul. Lubelska 12, 22-335 Żółkiewka')"));
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, WYROWNANIE, "
                           "WARTOSC_DLUGOSC, WARTOSC) VALUES (3, 0, 'Arial', 8, 0, 220, 'NIP 564-17-55-887')"));
    Responder boxes;
    CRep modul(nullptr);
    vRejestrujFormularz(QStringLiteral("Tfrm103"), [](const ArgumentyWydruku &a) {
        auto *f = new TfrmProba(a.owner, a.query);
        f->rep()->title = QStringLiteral("ZESTAWIENIE ROZRACHUNKÓW NA KONCIE 201-01 NA DZIEŃ 12-05-2010");
        return f;
    });
    ui::WindowPictures obrazy(folder);

    TfrmRozrachunki okno(wiersze(150));
    okno.setWindowTitle(QStringLiteral("Rozrachunki"));
    okno.resize(900, 600);
    okno.show();
    ui::WindowPictures::settle(400);
    QStringList parametry{"0", "12-05-2010", "2010-05-12", "0", "PARAMS_END", "A_Konto", "KONTO", "SORT_END",
                          "Konto w ramach : 201", "Wybrana data : Data operacji gospodarczej."};
    auto h = whenDialogShown(QStringLiteral("frmSelect"), [&obrazy](QDialog *d) {
        auto *sel = static_cast<TfrmSelect *>(d);
        ui::WindowPictures::settle(400);
        obrazy.save(sel, QStringLiteral("wybor-wydruku"));
        sel->lstWydruk->setCurrentRow(2);
        ui::WindowPictures::settle(200);
        obrazy.save(sel, QStringLiteral("wybor-wydruku-zaznaczony"));
        sel->actPrint->trigger();
    });
    QTimer czekaj;
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
            return;
        czekaj.stop();
        ui::WindowPictures::settle(600);
        obrazy.save(frmPreview, QStringLiteral("podglad"));
        frmPreview->actFit100->trigger();
        ui::WindowPictures::settle(300);
        obrazy.save(frmPreview, QStringLiteral("podglad-100"));
        frmPreview->actLast->trigger();
        ui::WindowPictures::settle(300);
        obrazy.save(frmPreview, QStringLiteral("podglad-ostatnia"));
        frmPreview->close();
    });
    czekaj.start(50);
    dmRep->ShowSelectWindow(&okno, &okno, okno.query, &parametry);
    vUsunFormularz(QStringLiteral("Tfrm103"));
    EXPECT_EQ(obrazy.count(), 5);
}

} // namespace
