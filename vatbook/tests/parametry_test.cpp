// The VAT library's parameters: a database without its row gets one with every switch off,
// a change is saved within the right and read by the library at once, percentages are kept
// as typed or refused, and leaving with a change asks whether to keep it.

#include "faktury.h"

#include "vatbook/tfrmreparametry.h"

#include <ui/mdi.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

TEST(Parametry, AnEmptyTableGetsItsRowWithEverySwitchOff)
{
    Faktury f;
    f.sql(QStringLiteral("DELETE FROM RE_PARAMETRY"));
    TfrmREParametry okno;
    // The window has written the row by the time its constructor returns. COALESCE turns unset
    // document codes into 0, so NULL and 0 are both accepted for them.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID, CZY_PZ_Z_XQ, CZY_REJESTR_KASOWY, CZY_NR_WLASNY_FZ, CZY_DRUK_VAT_ZW, "
                                       "COALESCE(ID_KODU_DOK_KASOWEGO, 0), COALESCE(ID_KODU_DOK_PRZELEWU, 0) FROM RE_PARAMETRY")),
              QStringList{QStringLiteral("1 0 0 0 0 0 0")});
    EXPECT_FALSE(okno.chbCzyPzZXq->isChecked());
    // Index -1 is an empty combo box: no cash document code has been chosen yet.
    EXPECT_EQ(okno.cmbKodKasowy->currentIndex(), -1);
    EXPECT_FALSE(okno.cmbJakaTresc->isEnabled()) << "read-only until \"Zmiana ustawień\"";
}

TEST(Parametry, ASavedChangeIsReadByTheLibraryAndPercentagesStayExact)
{
    Faktury f;
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    CRejestr::vParametryMDI(nullptr);
    ASSERT_NE(frmREParametry, nullptr);
    TfrmREParametry *okno = frmREParametry;
    EXPECT_EQ(okno->edtProcentRozliczany->text(), QStringLiteral("50,45"));
    okno->btnModyfikuj->click();
    ASSERT_TRUE(okno->cmbJakaTresc->isEnabled());
    okno->cmbJakaTresc->setCurrentIndex(3);
    // setCurrentIndex doesn't emit activated, which stands for a choice made by the user, so it is
    // sent by hand. Index 3 is saved as 4, because the stored values start at 1.
    emit okno->cmbJakaTresc->activated(3);
    struct Przypadek {
        const char *wpisane;
        bool przyjete;
    };
    // The refused entries are over 100, have five decimals, or are no number. The accepted one
    // comes last, so it is what the table holds after the loop: 50,455 is stored as 50.4550, with
    // four decimals and no rounding to 50.46.
    for (const Przypadek &p : {Przypadek{"100,5", false}, Przypadek{"12,34567", false}, Przypadek{"abc", false}, Przypadek{"50,455", true}}) {
        SCOPED_TRACE(p.wpisane);
        okno->edtProcentRozliczany->setText(QString::fromUtf8(p.wpisane));
        // setText alone doesn't emit textEdited, and the window would not learn of the change as
        // it does from typing.
        emit okno->edtProcentRozliczany->textEdited(okno->edtProcentRozliczany->text());
        // bZapisz saves and leaves the window open, which lets one window serve all four cases.
        EXPECT_EQ(okno->bZapisz(), p.przyjete);
        if (!p.przyjete) {
            EXPECT_TRUE(f.boxes.last().text.startsWith(QStringLiteral("Rozliczenie VAT procent musi być liczbą od 0 do 100")));
        }
    }
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT JAKA_TRESC, PROCENT_ROZLICZANY FROM RE_PARAMETRY")),
              QStringList{QStringLiteral("4 50.4550")});
    EXPECT_EQ(DM->sJakaTresc, QStringLiteral("4")) << "the library reads the saved setting at once";
    // The button saves and closes. From here on okno must not be used, and the global pointer is
    // checked instead.
    okno->btnZapisz->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmREParametry, nullptr);
}

TEST(Parametry, LeavingWithAChangeAsksAndNoKeepsTheTable)
{
    Faktury f;
    // Read before the window opens, so the comparison at the end shows that answering No left both
    // columns untouched.
    const QStringList przed = f.wiersze(QStringLiteral("SELECT JAKA_TRESC, CZY_PZ_Z_XQ FROM RE_PARAMETRY"));
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    CRejestr::vParametryMDI(nullptr);
    ASSERT_NE(frmREParametry, nullptr);
    frmREParametry->btnModyfikuj->click();
    frmREParametry->chbCzyPzZXq->click();
    // Queued before Escape is pressed, because the question is asked while the key is being
    // handled.
    f.boxes.answer(Button::No);
    QTest::keyClick(frmREParametry, Qt::Key_Escape);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zapisać zmiany w parametrach ?"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frmREParametry, nullptr);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT JAKA_TRESC, CZY_PZ_Z_XQ FROM RE_PARAMETRY")), przed);

    // Opened only while no other window is open, and changed only with the right.
    CRejestr::vStawkiVatMDI(nullptr);
    CRejestr::vParametryMDI(nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"));
    // The refused call creates no window, so the pointer stays null while the VAT rates window is
    // open.
    EXPECT_EQ(frmREParametry, nullptr);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    // With just the first of the four rights granted the window still opens, but the change button
    // is refused and the settings stay disabled.
    f.uzytkownikZPrawami(QStringLiteral("TfrmREParametry"), 1, 0, 0, 0);
    CRejestr::vParametryMDI(nullptr);
    ASSERT_NE(frmREParametry, nullptr);
    frmREParametry->btnModyfikuj->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_FALSE(frmREParametry->cmbJakaTresc->isEnabled());
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace
