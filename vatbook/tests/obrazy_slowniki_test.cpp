// Pictures of the register dictionaries, the tax groups, the posting texts, the parameters
// and the VAT register windows with their editors, as a bookkeeper sees them, made by the VAT
// library's picture program (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmgrupyrejestru.h"
#include "vatbook/tfrmreparametry.h"
#include "vatbook/tfrmrejestrvat.h"
#include "vatbook/tfrmslownikrejestrow.h"
#include "vatbook/tfrmtresc.h"
#include "vatbook/tfrmtyprejestru.h"

#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/responder.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Saves the next modal window the action opens, then closes it.
void zdjecieOkna(const QString &plik, const QString &nazwa, const std::function<void()> &otworz)
{
    // The handler is registered before the action runs, because a modal window keeps the action
    // from returning until it closes. Rejecting the dialog in the handler ends that wait, so
    // nothing in the window is accepted and the test goes on. The file name is captured by copy.
    auto h = testenv::whenDialogShown(nazwa, [plik](QDialog *d) {
        testenv::letPaint();
        EXPECT_TRUE(d->grab().save(plik));
        d->reject();
    });
    otworz();
    // Shows that a dialog of the given name did appear. Without this check a renamed or unopened
    // window would just leave its picture out.
    EXPECT_TRUE(h.fired()) << nazwa.toStdString();
}

// The windows are visited one after another over a single main window, and each is reached through
// its global pointer once its CRejestr call has opened it. The pointer is asserted before it is
// used where the steps go on to press its buttons. Child windows are closed between pictures, so
// that a grab of the main window doesn't show the previous one.
KELM_PICTURE(ObrazySlownikowVat, DictionariesTextsParametersAndRegisterWindows)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (1, 'Zakup materiałów biurowych')"));
    f.sql(QStringLiteral("INSERT INTO RE_TRESC (ID, TRESC) VALUES (2, 'Usługi transportowe')"));
    // Takes a purchase register already in the database, the lowest ID with RODZAJ = 1, instead of
    // adding one.
    const int rej = f.wartosc(QStringLiteral("SELECT MIN(ID) FROM RE_REJESTRY WHERE RODZAJ = 1")).toInt();
    // Each of the four invoices has two lines, and the totals written on its header are their
    // sums: 1250.00 + 300.00 = 1550 net, 287.50 + 24.00 = 311.50 VAT, 1861.50 gross. Change a line
    // and the UPDATE has to change too, or the list and the positions will disagree in the
    // pictures.
    for (int i = 1; i <= 4; ++i) {
        const int id = f.faktura(false, rej, QStringLiteral("FV/%1/%2").arg(i).arg(ksiegi::kRok), 3);
        f.linia(false, id, QStringLiteral("1250.00"), QStringLiteral("287.50"), 4);
        f.linia(false, id, QStringLiteral("300.00"), QStringLiteral("24.00"), 5);
        f.sql(QStringLiteral("UPDATE DOK_FZ SET NETTO_REJ = 1550, VAT_REJ = 311.50, BRUTTO_REJ = 1861.50 WHERE ID = ?"), {id});
    }
    f.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Hurtownia Wisła Sp. z o.o.', NIP = '521-000-11-22' WHERE ID = ?"), {f.idKontrahenta});
    f.zamknijVat(2);
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();

    CRejestr::vSlownikRejestrowMDI(nullptr);
    ASSERT_TRUE(frmSlownikRejestrow);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/slownik-rejestrow.png")));
    zdjecieOkna(folder + QStringLiteral("/slownik-rejestrow-rejestr.png"), QStringLiteral("frmSlownikRejestrowDane"),
                [] { frmSlownikRejestrow->btnZmienRejestr->click(); });
    zdjecieOkna(folder + QStringLiteral("/slownik-rejestrow-opis.png"), QStringLiteral("frmSlownikRejestrowDane2"),
                [] { frmSlownikRejestrow->btnZmienOpis->click(); });
    frmSlownikRejestrow->close();
    testenv::letPaint();

    CRejestr::vGrupyRejestruMDI(nullptr);
    ASSERT_TRUE(frmGrupyRejestru);
    // Index 1 is the second top-level item. It is made current before the grab and before
    // btnZmien, which edits what is selected in the tree.
    frmGrupyRejestru->tvTypy->setCurrentItem(frmGrupyRejestru->tvTypy->topLevelItem(1));
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/grupy-rejestru.png")));
    zdjecieOkna(folder + QStringLiteral("/grupy-rejestru-zmiana.png"), QStringLiteral("frmGrupyRejestruDane"),
                [] { frmGrupyRejestru->btnZmien->click(); });
    glowne->closeAllChildren();
    CRejestr::vTypRejestruMDI(nullptr);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/typy-rejestrow.png")));
    glowne->closeAllChildren();
    testenv::letPaint();

    // TfrmTresc has no opening call here: it lives on the stack of this lambda, and exec() holds
    // it open until the handler rejects it.
    zdjecieOkna(folder + QStringLiteral("/tresci.png"), QStringLiteral("frmTresc"), [&glowne] {
        TfrmTresc t(glowne.get());
        t.exec();
    });

    CRejestr::vParametryMDI(nullptr);
    ASSERT_TRUE(frmREParametry);
    // The settings are disabled until this button is pressed, so without it the combo box clicked
    // below could not take the cursor.
    frmREParametry->btnModyfikuj->click();
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/parametry.png")));
    // Enter from the last setting: the cursor on "Zapisz".
    klawiatura::kliknijW(frmREParametry->cmbCechaTowarow);
    klawiatura::klawisz(Qt::Key_Return);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/parametry-zapisz.png")));
    glowne->closeAllChildren();
    testenv::letPaint();

    // A return's date with its calendar dropped down by Alt+Down.
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_TRUE(frmCIT2);
    klawiatura::kliknijW(frmCIT2->DBGrid1);
    klawiatura::klawisz(Qt::Key_Insert);
    ASSERT_TRUE(frmCIT2Dane);
    testenv::letPaint();
    klawiatura::kliknijW(frmCIT2Dane->edtData_do);
    klawiatura::klawisz(Qt::Key_Down, Qt::AltModifier);
    testenv::letPaint();
    // A dropped-down calendar is a top-level window of its own, so grabbing the main window would
    // miss it. The screen is grabbed instead, over the rectangle that covers both: a main window
    // 1280 by 800 at the origin with a calendar reaching down to 850 gives an area 1280 by 850.
    if (QWidget *kalendarz = QApplication::activePopupWidget()) {
        const QRect obszar = glowne->geometry().united(kalendarz->geometry());
        EXPECT_TRUE(QApplication::primaryScreen()->grabWindow(0, obszar.x(), obszar.y(), obszar.width(), obszar.height())
                        .save(folder + QStringLiteral("/cit2-kalendarz.png")));
        klawiatura::klawisz(Qt::Key_Escape);
    } else {
        // Recorded as a failure without leaving the test, so the VAT register pictures below are
        // still made.
        ADD_FAILURE() << "Alt+Down drops no calendar down";
    }
    glowne->closeAllChildren();
    testenv::letPaint();

    CRejestr::vRejestrVatZakMDI(nullptr);
    ASSERT_TRUE(frmRejestrVatZak);
    // Period 3 is the one given to the four invoices above, so the register has rows and its edit
    // buttons have something to open.
    frmRejestrVatZak->vWybierzOkres(3);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/rejestr-vat-zakup.png")));
    zdjecieOkna(folder + QStringLiteral("/rejestr-vat-zmiana.png"), QStringLiteral("frmRejestruZmiana"),
                [] { frmRejestrVatZak->btnModyfikujRejestr->click(); });
    zdjecieOkna(folder + QStringLiteral("/rejestr-vat-pozycja.png"), QStringLiteral("frmRejestrDane"),
                [] { frmRejestrVatZak->btnModyfikuj->click(); });
    glowne->closeAllChildren();
    testenv::letPaint();
}

} // namespace
