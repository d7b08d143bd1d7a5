// Pictures of the selection window and of the preview of a printout, as a person sees them,
// made by the printouts' picture program (scripts/pictures.sh).
#include "ksiegowe.h"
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

// Drives the selection window and the preview as a user would and saves pictures of them. Each
// picture test prepares a session, then installs a handler for frmSelect and a polling timer for
// frmPreview before it calls ShowSelectWindow(), because both windows are worked from inside that
// call. The handler picks a printout and starts it; the timer waits until the preview is ready,
// saves it and closes it. The closing count of saved pictures shows whether both callbacks ran
// through.
KELM_PICTURE(Obrazy, SelectionWindowAndPreview)
{
    const QString folder = testenv::pictureFolder();
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    // Three rows for ID_FIRMA 0: the first is bold at size 10, the other two are size 8 and leave
    // CZCIONKA_BOLD out, so that column takes its default.
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, "
                           "WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC) VALUES (1, 0, 'Arial', 10, 1, 0, 220, "
                           "'Urząd Gminy Żółkiewka')"));
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, WYROWNANIE, "
                           "WARTOSC_DLUGOSC, WARTOSC) VALUES (2, 0, 'Arial', 8, 0, 220, 'ul. Lubelska 12, 22-335 Żółkiewka')"));
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, WYROWNANIE, "
                           "WARTOSC_DLUGOSC, WARTOSC) VALUES (3, 0, 'Arial', 8, 0, 220, 'NIP 564-17-55-887')"));
    Responder boxes;
    CRep modul(nullptr);
    // While this registration stands, Tfrm103 is built by the lambda as a TfrmProba over the
    // calling window's query, with a fixed title. It has to be in place before the print starts.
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
    // PARAMS_END and SORT_END split the list: four parameter lines, two lines between the markers,
    // then two lines of readable text.
    QStringList parametry{"0", "12-05-2010", "2010-05-12", "0", "PARAMS_END", "A_Konto", "KONTO", "SORT_END",
                          "Konto w ramach : 201", "Wybrana data : Data operacji gospodarczej."};
    // Two pictures are taken here, before and after a row is chosen; the print is triggered last
    // because it moves on from this window.
    auto h = whenDialogShown(QStringLiteral("frmSelect"), [&obrazy](QDialog *d) {
        auto *sel = static_cast<TfrmSelect *>(d);
        ui::WindowPictures::settle(400);
        obrazy.save(sel, QStringLiteral("wybor-wydruku"));
        // Chosen by position, the third row counted from 0, so the picture depends on the order of
        // the list.
        sel->lstWydruk->setCurrentRow(2);
        ui::WindowPictures::settle(200);
        obrazy.save(sel, QStringLiteral("wybor-wydruku-zaznaczony"));
        sel->actPrint->trigger();
    });
    QTimer czekaj;
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        // The pointer is tested before it is used, as there may be no preview yet. Returning early
        // leaves the timer running, so the check repeats 50 ms later.
        if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
            return;
        // Stopped before the pauses below: if events run during them, another tick could start the
        // same pictures again.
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
    // Takes the substitute form out again, so that it does not stay registered after this picture
    // test.
    vUsunFormularz(QStringLiteral("Tfrm103"));
    // Two pictures of the selection window and three of the preview: as first shown, at 100 % and
    // on the last page.
    EXPECT_EQ(obrazy.count(), 5);
}

// The accounting order of an unbooked document and the journal of a month, at 100 %.
KELM_PICTURE(Obrazy, AccountingOrderAndJournal)
{
    const QString folder = testenv::pictureFolder();
    sesja::Sesja s;
    // Dane replaces the company database, so it is made before anything is written there and
    // before the login.
    ksiegowe::Dane d(s);
    d.konto(QStringLiteral("130"));
    d.konto(QStringLiteral("201"));
    // The third argument sets BILANSOWE to 0, unlike the two accounts above.
    d.konto(QStringLiteral("990"), 0, 0);
    const int dok = d.dokument(3, QStringLiteral("RK/12/03"), QStringLiteral("Raport kasowy za marzec"));
    d.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1250.00"),
             QStringLiteral("Wpłata gotówki z rachunku bankowego na pokrycie wydatków bieżących urzędu w marcu"));
    d.dekret(dok, 2, QStringLiteral("201"), QStringLiteral("130"), QStringLiteral("310.45"), QStringLiteral("Zapłata za fakturę 17/2010"));
    // A one-sided posting: the empty credit symbol is stored as account id 0 with a NULL name.
    d.dekret(dok, 3, QStringLiteral("990"), QString(), QStringLiteral("48.00"), QStringLiteral("Zaangażowanie środków"));
    // dekret() does not fill NR_DZIENNIKA, and the journal's query below drops rows where it is
    // null.
    s.firma(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = ID WHERE ID_DOKUMENTU = ?"), {dok});
    s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET WYSWIETL_ZATWIERDZIL_SPRAWDZIL = 1"));
    // The journal is printed for closed months.
    s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 3, 1, 0)"));
    ASSERT_TRUE(s.zalogujAdmina());
    Responder boxes;
    CRep modul(nullptr);
    ui::WindowPictures obrazy(folder);
    // Prints one catalogue entry and saves one picture of its preview. The list is taken by value
    // because ShowSelectWindow() gets a pointer to it, and the timer is local, so no tick outlives
    // the call.
    auto zrob = [&](QWidget *okno, fb::Query *q, QStringList params, int numer, const QString &nazwa) {
        auto h = whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *dlg) {
            auto *sel = static_cast<TfrmSelect *>(dlg);
            // Looked up by catalogue number, so the order of the entries in the list does not
            // matter.
            sel->lstWydruk->setCurrentRow(int(sel->numery().indexOf(QString::number(numer))));
            sel->actPrint->trigger();
        });
        QTimer czekaj;
        QObject::connect(&czekaj, &QTimer::timeout, [&] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            czekaj.stop();
            frmPreview->actFit100->trigger();
            ui::WindowPictures::settle(500);
            obrazy.save(frmPreview, nazwa);
            frmPreview->close();
        });
        czekaj.start(50);
        dmRep->ShowSelectWindow(okno, okno, q, &params);
    };
    TfrmDokumenty lista(QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID WHERE a.ID = %1").arg(dok));
    zrob(&lista, lista.query, {QStringLiteral("3"), QString::number(dok), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, 17,
         QStringLiteral("polecenie-ksiegowania"));
    // Queued after the first print, so the answer is there for the journal's print and not for the
    // accounting order's.
    boxes.answer(Button::No);
    // The accounts are joined with LEFT JOIN because a side may be empty: the 990 posting has
    // credit account 0, and an inner join on it would lose the row. Aliases c and d give BILANSOWE
    // for the debit and the credit side separately.
    TfrmDzienniki dzienniki(QStringLiteral(
        "select a.id, a.numer_dok, e.kod, a.data_dokumentu, a.data_wprowadzenia, a.data_ksiegowania, b.id_konto_wn, "
        "b.id_konto_ma, b.lp, b.nazwa_wn, c.bilansowe as b_wn, b.kwota, b.nazwa_ma, d.bilansowe as b_ma, b.tresc, "
        "b.nr_rach, b.nr_dziennika, b.data_op_gosp from jv_dokumenty a join jv_dekrety b on b.id_dokumentu = a.id "
        "left join jv_plankont c on c.id = b.id_konto_wn left join jv_plankont d on d.id = b.id_konto_ma "
        "join jv_kody_dok e on e.id = a.rodzaj_id where a.id_okresu = 3 and b.nr_dziennika is not null order by a.numer_dok, b.lp"));
    zrob(&dzienniki, dzienniki.query, {QStringLiteral("3"), QStringLiteral("WSZYSTKO"), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END"),
                                       QStringLiteral("Okres : Marzec")},
         25, QStringLiteral("dziennik"));
    // One picture for each zrob() call.
    EXPECT_EQ(obrazy.count(), 2);
}

} // namespace
