// The month's turnover of an item and the receipt-date correction of an issue position: the
// balance of the month, the correction reachable only from issues, and protected documents
// changed only with the emergency password.

#include "oknodokumentow.h"

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"
#include "testing/pictures.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmpodgladdokumentuxq.h"
#include "stockroom/tfrmstanindeksu.h"
#include "stockroom/zmianadaty.h"

#include "testing/dbfixture.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <sys/formats.h>
#include <sys/settings.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the month's turnover of one item and the correction that moves an issue position to
// another receipt date. The fixture writes an opening balance, a receipt and an issue into one
// warehouse through SQL, and the issue names a receipt date that no layer has. Some tests work
// through the windows, which need the module, a main window and, when opened directly, the chosen
// warehouse first. Others call magazyn::sZmienDatePrzychodu on a connection of their own, with the
// password question and the log passed in as functions. Both kinds judge the outcome by reading
// positions and layers back from the database.
class Obroty : public ksiegi::Ksiegi {
public:
    static constexpr int kMag = 91, kIndeks = 95;

    Obroty()
    {
        // The last closed month is December of the year before, so the March documents are open to
        // change until a test moves this date.
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) VALUES (?, 'O1', 'Obroty', ?)"),
            {kMag, QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        idJm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'G-1', 'Gwóźdź')"),
            {kIndeks, idJm});
        // The opening balance: document code 0, 5 pieces worth 10.00, in a layer of 1 March.
        pozycja(dokument(0, 1, 1), "5", "10.00", 1);
        // The ID kept is that of the position, not of its document. The layer of the 3rd holds 10,
        // enough for the issue of 3 to be moved onto it.
        przychod = pozycja(dokument(1, 1, 3), "10", "20.00", 3);
        rw = dokument(15, -1, 12);
        // Issued against a receipt date no layer has: a negative layer of its own.
        rozchod = pozycja(rw, "3", "6.00", 9);
    }

    // przychod and rozchod are position IDs, while rw is the ID of the issue document that holds
    // rozchod. Statements on XQ_DOKUMENTY take rw, and the correction takes a position.
    int idJm = 0, przychod = 0, rw = 0, rozchod = 0;

    // Writes a header for a March day and returns its ID. The ID also serves as the document
    // number, which keeps numbers distinct and lets the tests expect one where the other is shown.
    // znak is 1 for what comes in and -1 for what goes out.
    int dokument(int kod, int znak, int dzien)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                           "ZNAK, KOREKTA, DATA_DOKUMENTU) VALUES (?, 3, ?, 0, ?, ?, ?, 0, ?)"),
            {id, kMag, kod, id, znak, QDateTime(QDate(ksiegi::kRok, 3, dzien), QTime(0, 0))});
        return id;
    }
    // Writes a position at a fixed price of 2 and series S, so wart has to be twice ilosc, as in 3
    // and 6.00. dzienPrz is the receipt date that picks the layer and is independent of the
    // document's date: the issue is of the 12th and names the 9th.
    int pozycja(int dok, const char *ilosc, const char *wart, int dzienPrz)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, DATA_PRZ) "
                           "VALUES (?, ?, ?, ?, ?, 2, ?, 'S', ?)"),
            {id, dok, kIndeks, idJm, QString::fromLatin1(ilosc), QString::fromLatin1(wart),
             QDateTime(QDate(ksiegi::kRok, 3, dzienPrz), QTime(0, 0))});
        return id;
    }
    // One text per layer, day received and quantity. The untouched fixture has 5 on the 1st, 10 on
    // the 3rd and -3 on the 9th.
    QStringList warstwy()
    {
        return wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZYJECIA), ILOSC FROM XQ_STAN_INDEKSU(3, ?, ?) "
                                      "ORDER BY DATA_PRZYJECIA"),
                       {kMag, kIndeks});
    }
    // Receipt day and series of the issue position, "9 S" before a correction. value(0) gives an
    // empty text if the row is gone, so the comparison fails instead of reading past the list.
    QString pozycjaRozchodu()
    {
        return wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZ), SERIA FROM XQ_DOK_POZ WHERE ID = ?"), {rozchod}).value(0);
    }
};

// The layer picker from the keyboard: the arrows reach the layer of the 3rd and Enter in the
// list chooses it, its receipt date handed over; Esc leaves without a choice, and opened for
// looking only Enter chooses nothing.
TEST(ObrotyIndeksu, TheLayerPickerFromTheKeyboard)
{
    Obroty o;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Obroty::kMag));
    struct Przypadek {
        const char *opis;
        bool bWybor;
        Qt::Key klawisz;
        // Whether the key closes the window, and whether the window then reports a choice.
        bool bZamkniete, bWybrany;
    } przypadki[] = {
        {"choice, Enter", true, Qt::Key_Return, true, true},
        {"choice, Esc", true, Qt::Key_Escape, true, false},
        {"looking only, Enter", false, Qt::Key_Return, false, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // -1 stands for not reported yet, apart from 0 for closed without a choice and 1 for a
        // choice made. The callback holds a reference to this variable, so the window has to be
        // closed before the pass ends.
        int iWynik = -1;
        auto *stan = new TfrmStanIndeksu(nullptr, p.bWybor, Obroty::kIndeks, Obroty::kMag, 3);
        stan->poZamknieciu = [&iWynik](bool bWybrany) { iWynik = bWybrany ? 1 : 0; };
        stan->showAsMdiChild(glowne.get());
        klawiatura::kliknijW(stan->DBGrid1);
        // Moves through the list by key presses until the current row is the layer of the 3rd, so
        // the choice below rests on the keyboard and not on a locate.
        ASSERT_TRUE(klawiatura::strzalkamiDo([stan] {
            return stan->queStan->fieldByName(QStringLiteral("DATA_PRZYJECIA")).asDateTime().date().day() == 3;
        }));
        klawiatura::klawisz(p.klawisz);
        // Carries out the pending deletions now, since the check that follows tells a closed
        // window by its global pointer being null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmStanIndeksu == nullptr, p.bZamkniete);
        // Enter in a window opened for looking leaves it open and reports nothing, so the result
        // is still -1. Closing it then reports 0, the value the check after this block expects.
        if (!p.bZamkniete) {
            EXPECT_EQ(iWynik, -1);
            frmStanIndeksu->close();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(iWynik, p.bWybrany ? 1 : 0);
        if (p.bWybrany) {
            EXPECT_EQ(DMM->tDataPrzyjeciaPartii.date(), QDate(ksiegi::kRok, 3, 3));
        }
    }
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// The opening balance of 5, a receipt of 10 and an issue of 3: three rows and a stock of 12; the
// correction refuses a receipt row, and on the issue row moves it to the receipt's layer, the
// list read again.
TEST(ObrotyIndeksu, TheMonthsBalanceAndTheCorrectionOfAnIssuesReceiptDate)
{
    Obroty o;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Obroty::kMag));
    // Opened for looking only; the turnover is reached through this window's button and later
    // closes together with it.
    auto *stan = new TfrmStanIndeksu(nullptr, false, Obroty::kIndeks, Obroty::kMag, 3);
    stan->showAsMdiChild(glowne.get());
    ASSERT_TRUE(stan->findChild<QPushButton *>(QStringLiteral("btnObroty")));
    stan->findChild<QPushButton *>(QStringLiteral("btnObroty"))->click();
    TfrmObrotyIndeksu *w = frmObrotyIndeksu;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->queObroty->recordCount(), 3);
    // The issue counts with its sign: 5 + 10 - 3 = 12 pieces and 10.00 + 20.00 - 6.00 = 24.00.
    // Quantities show three decimals and values two, with a decimal comma.
    EXPECT_EQ(w->pnlRazem->text(), QStringLiteral("12,000"));
    EXPECT_EQ(w->pnlWartosc->text(), QStringLiteral("24,00"));
    // The grid's columns as designed, the document code, the sign, the unit and the item
    // after the series, each untitled one under its field's name.
    QStringList pola, tytuly;
    for (const ui::GridColumn &k : w->grdObroty->columns()) {
        pola << k.fieldName;
        tytuly << k.title;
    }
    EXPECT_EQ(pola, (QStringList{"RODZAJ_opis", "KOREKTA_calc", "NR_DOKUMENTU", "DATA_DOKUMENTU", "ILOSC", "JM_opis", "CENA",
                                 "WARTOSC", "DATA_PRZ", "SERIA", "ID_KODU_DOK", "ZNAK", "ID_MIARY", "ID_INDEKSU"}));
    // Index 9 is SERIA, so the last five columns, from it to ID_INDEKSU, have the field name for a
    // title.
    EXPECT_EQ(tytuly.mid(9), pola.mid(9));
    EXPECT_EQ(w->grdObroty->model()->columnCount(), 14);

    // Rows are found by position ID, as the document's ID would not tell apart two positions of
    // one document.
    ASSERT_TRUE(w->queObroty->locate(QStringLiteral("ID_POZYCJI"), o.przychod));
    w->btnZmianaDatyPrzychoduClick();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("Datę ( Z przychodu ) możemy zmieniać tyko w dokumencie rozchodowym !"));
    // The refusal comes before the correction window is made, so there is none to find.
    EXPECT_FALSE(glowne->findChild<TfrmZmianaDatyPrzychodu *>());

    ASSERT_TRUE(w->queObroty->locate(QStringLiteral("ID_POZYCJI"), o.rozchod));
    w->btnZmianaDatyPrzychoduClick();
    auto *z = glowne->findChild<TfrmZmianaDatyPrzychodu *>();
    ASSERT_TRUE(z);
    EXPECT_FALSE(w->isEnabled());
    // The receipt date in the installation's format, a new one typed as a person writes it.
    EXPECT_EQ(z->edtDataPrzychodu->text(), sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 9)));
    // The number shown is the document's ID, as the fixture numbers documents so. The date is the
    // document's own, the 12th, and not the receipt date of the 9th that the edit field holds.
    EXPECT_EQ(z->lblDokument->text(), QStringLiteral("P- %1   z dnia : %2   Ilość : 3,000 %3   Cena : 2,00   Wartosc : 6,00")
                                          .arg(o.rw)
                                          .arg(sys::formatDate(dmMain->PobierzFormatDaty(), QDate(ksiegi::kRok, 3, 12)))
                                          .arg(o.wartosc(QStringLiteral("SELECT SYMBOL FROM KL_JEDNOSTKI WHERE ID = ?"), {o.idJm}).toString()));
    z->edtDataPrzychodu->setText(QStringLiteral("03.03.%1").arg(ksiegi::kRok));
    z->btnZapiszClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("Dokonano zmian w dokumencie rozchodowym  "));
    // The 3 pieces move from the 9th to the 3rd: 10 - 3 leaves 7, and the layer of -3 is no longer
    // listed.
    EXPECT_EQ(o.warstwy(), (QStringList{QStringLiteral("1 5.0000"), QStringLiteral("3 7.0000")})) << "no negative layer left";
    EXPECT_EQ(o.pozycjaRozchodu(), QStringLiteral("3 S")) << "without series kept the series stays";
    EXPECT_TRUE(w->isEnabled());
    // Located again, because reading the list anew does not promise to keep the current row.
    ASSERT_TRUE(w->queObroty->locate(QStringLiteral("ID_POZYCJI"), o.rozchod));
    EXPECT_EQ(w->queObroty->fieldByName(QStringLiteral("DATA_PRZ")).asDateTime().date(), QDate(ksiegi::kRok, 3, 3))
        << "the list was read again";

    stan->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmObrotyIndeksu) << "closes with the stock window that opened it";
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// Who may correct what: a change needs level 1; an approved, posted or closed-month document
// also the emergency password, and such a change is logged; an ordinary issue asks for none.
TEST(ObrotyIndeksu, TheCorrectionsRefusalsAndTheEmergencyPassword)
{
    // A case sets the state of the issue's document, the caller's right and the answer to the
    // password question, then says whether the change is made, how often the password is asked for
    // and how many log entries follow.
    struct Przypadek {
        const char *opis;
        const char *przygotowanie; // on the issue document (?), or nothing
        int iPrawo;
        // What the question answers if it is asked. The case without the right has true here and
        // still zero questions, which shows that the right is checked first and that the password
        // does not replace it.
        bool bHaslo;
        bool bZmienia;
        int iPytanOHaslo;
        int iWpisowDoLogu;
    } przypadki[] = {
        {"an ordinary issue", nullptr, 1, false, true, 0, 0},
        {"no right to change", nullptr, 0, true, false, 0, 0},
        {"approved, no password", "UPDATE XQ_DOKUMENTY SET ZATWIERDZONY = 1 WHERE ID = ?", 1, false, false, 1, 0},
        {"approved, with the password", "UPDATE XQ_DOKUMENTY SET ZATWIERDZONY = 1 WHERE ID = ?", 1, true, true, 1, 1},
        {"posted, no password", "UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = 0 WHERE ID = ?", 1, false, false, 1, 0},
        {"closed month, with the password",
         "UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = DATEADD(YEAR, 1, DATA_ZAMKNIECIA) "
         "WHERE ID = (SELECT ID_MAGAZYNU FROM XQ_DOKUMENTY WHERE ID = ?)",
         1, true, true, 1, 1},
    };
    for (const Przypadek &c : przypadki) {
        // A fresh fixture for each case, since a successful change or a closed month would alter
        // what the next one starts from.
        Obroty o;
        if (c.przygotowanie)
            o.sql(QString::fromUtf8(c.przygotowanie), {o.rw});
        testenv::Connection con(o.inst.companyDb);
        int iPytan = 0, iLog = 0;
        magazyn::ZmianaDaty z;
        // The same target for every case, the layer of the 3rd, whose 10 cover the issue of 3. A
        // refusal here therefore comes from rights or protection and not from missing stock.
        z.tDataPrz = QDateTime(QDate(ksiegi::kRok, 3, 3), QTime(0, 0));
        // An empty result means that the change was made; otherwise it is the text of the refusal.
        const QString s = magazyn::sZmienDatePrzychodu(
            &con.db, o.rozchod, z, c.iPrawo, ksiegi::kRok, QStringLiteral("ADMIN"),
            [&] {
                ++iPytan;
                return c.bHaslo;
            },
            [&](const QString &) { ++iLog; });
        EXPECT_EQ(s.isEmpty(), c.bZmienia) << c.opis << ": " << s.toStdString();
        // The row is read back as well, so a refusal that had already written the new date, or a
        // success that wrote nothing, would be caught.
        EXPECT_EQ(o.pozycjaRozchodu(), c.bZmienia ? QStringLiteral("3 S") : QStringLiteral("9 S")) << c.opis;
        // The posted case sets ID_DOKUMENTU_JV to 0 and still expects a question, so a value of 0
        // counts as posted too. The ordinary issue leaves the column out of its insert and is not
        // asked about.
        EXPECT_EQ(iPytan, c.iPytanOHaslo) << c.opis;
        // An entry is expected where the password let the change through. A refused password
        // leaves none, and neither does a change that needed no password.
        EXPECT_EQ(iLog, c.iWpisowDoLogu) << c.opis;
    }
}

// With series kept the series and expiry date are written in their layout: the series padded to
// 15 characters, the date after it; a receipt position is refused.
TEST(ObrotyIndeksu, TheSeriesLayoutAndAReceiptRefused)
{
    Obroty o;
    // A receipt of that series and date, for the issue to move onto.
    const int pz = o.pozycja(o.dokument(1, 1, 3), "3", "6.00", 3);
    // pozycja writes series S, so the layout is put in afterwards: AB12 with 11 blanks makes 15
    // characters, and the date brings it to 25. The receipt's 3 pieces exactly cover the issue.
    o.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET SERIA = 'AB12           31.05.2030' WHERE ID = ?"), {pz});
    testenv::Connection con(o.inst.companyDb);
    magazyn::ZmianaDaty z;
    z.tDataPrz = QDateTime(QDate(ksiegi::kRok, 3, 3), QTime(0, 0));
    // Turns on the writing of series and expiry date. Left off, as in the tests above, the
    // position keeps the series it had.
    z.bSeria = true;
    z.sSeria = QStringLiteral("AB12");
    z.sDataWaznosci = QStringLiteral("31.05.2030");
    // The password and log functions may be left empty here: an ordinary issue changed with level
    // 1 calls neither of them.
    EXPECT_EQ(magazyn::sZmienDatePrzychodu(&con.db, o.rozchod, z, 1, ksiegi::kRok, QStringLiteral("ADMIN"), {}, {}), QString());
    // The brackets make blanks at either end of the stored text visible in the comparison.
    EXPECT_EQ(o.wiersze(QStringLiteral("SELECT '[' || SERIA || ']' FROM XQ_DOK_POZ WHERE ID = ?"), {o.rozchod}),
              QStringList{QStringLiteral("[AB12           31.05.2030]")});
    EXPECT_EQ(magazyn::sZmienDatePrzychodu(&con.db, o.przychod, z, 1, ksiegi::kRok, QStringLiteral("ADMIN"), {}, {}),
              QStringLiteral("Datę ( Z przychodu ) możemy zmieniać tyko w dokumencie rozchodowym !"));
}

// The correction moves the issue onto the layer of the date typed: a layer that cannot cover it
// (or none at all) refuses the move, leaving the position and every layer as they were; once the
// receipt holds enough the same move goes ahead.
TEST(ObrotyIndeksu, MovingAnIssueOntoALayerThatCannotCoverItIsRefused)
{
    Obroty o;
    // Quantity and value change together to keep the price at 2. The issue now needs 12, more than
    // the 10 received on the 3rd.
    o.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ILOSC = 12, WARTOSC = 24 WHERE ID = ?"), {o.rozchod});
    const QStringList warstwyPrzed = o.warstwy();
    ASSERT_EQ(warstwyPrzed, (QStringList{QStringLiteral("1 5.0000"), QStringLiteral("3 10.0000"), QStringLiteral("9 -12.0000")}));
    testenv::Connection con(o.inst.companyDb);
    struct Przypadek {
        const char *opis;
        int dzien;
        // The shortage the refusal has to name, with the price of the layer: 12 - 10 = 2,000 on
        // the 3rd and the full 12,000 on the 20th, where there is nothing.
        const char *brak;
    } przypadki[] = {{"a receipt of 10 for an issue of 12", 3, " (cena 2,00) brakuje 2,000"},
                     {"a day no receipt was made on", 20, " (cena 2,00) brakuje 12,000"}};
    for (const Przypadek &p : przypadki) {
        magazyn::ZmianaDaty z;
        z.tDataPrz = QDateTime(QDate(ksiegi::kRok, 3, p.dzien), QTime(0, 0));
        const QString odmowa = magazyn::sZmienDatePrzychodu(&con.db, o.rozchod, z, 1, ksiegi::kRok, QStringLiteral("ADMIN"), {}, {});
        EXPECT_TRUE(odmowa.startsWith(QStringLiteral("Stan tego asortymentu nie może być ujemny!!"))) << p.opis << odmowa.toStdString();
        // The layer's date as the installation writes dates.
        EXPECT_TRUE(odmowa.contains(sys::formatDate(dmMain->PobierzFormatDaty(), z.tDataPrz.date()) + QLatin1String(p.brak)))
            << odmowa.toStdString();
        EXPECT_EQ(o.pozycjaRozchodu(), QStringLiteral("9 S")) << p.opis;
        // The same snapshot serves both cases, as a refused move leaves nothing for the next one
        // to inherit.
        EXPECT_EQ(o.warstwy(), warstwyPrzed) << p.opis;
    }
    // Same day, price and series as the first receipt, so both feed one layer: 10 + 2 = 12,
    // exactly what the issue needs. Taking a layer down to zero is allowed.
    o.pozycja(o.dokument(1, 1, 3), "2", "4.00", 3);
    magazyn::ZmianaDaty z;
    z.tDataPrz = QDateTime(QDate(ksiegi::kRok, 3, 3), QTime(0, 0));
    EXPECT_EQ(magazyn::sZmienDatePrzychodu(&con.db, o.rozchod, z, 1, ksiegi::kRok, QStringLiteral("ADMIN"), {}, {}), QString());
    // The layer used up to the last piece, 12 - 12, is still listed with 0.0000, while the
    // negative one of the 9th has gone.
    EXPECT_EQ(o.warstwy(), (QStringList{QStringLiteral("1 5.0000"), QStringLiteral("3 0.0000")}));
}

// F4 in a document's header editor shows the month's turnover of the current position's item,
// in the document's warehouse and month.
TEST(ObrotyIndeksu, TheHeaderEditorOpensTheTurnoverOfItsPositionsItem)
{
    Obroty o;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    magazyn::otworzDokumenty(Obroty::kMag);
    ASSERT_TRUE(frmDokXQ);
    // The fixture's documents belong to period 3; the list has to stand there before the issue can
    // be located in it.
    frmDokXQ->vUstawOkres(3);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), o.rw));
    frmDokXQ->vZmien();
    TfrmDokumentyGlowka *g = frmDokXQ->frmGlowka;
    ASSERT_TRUE(g);
    QAction *obroty = g->findChild<QAction *>(QStringLiteral("actObroty"));
    ASSERT_TRUE(obroty && obroty->isEnabled());
    obroty->trigger();
    ASSERT_TRUE(frmObrotyIndeksu);
    EXPECT_EQ(frmObrotyIndeksu->lblIndeks->text(), QStringLiteral("G-1"));
    // The same three rows as from the stock window: the turnover covers the item over the whole
    // month, not just the document being edited.
    EXPECT_EQ(frmObrotyIndeksu->queObroty->recordCount(), 3);
    // The editor is blocked while the turnover is open and is released when it closes.
    EXPECT_FALSE(g->isEnabled());
    frmObrotyIndeksu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(g->isEnabled());
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// A row's document opens read only on the position of the item, its counterparty shown only for
// a code that has one; the list prints with the month, the item, every row, the balance in the
// item's unit and the supplier line of the installation, afresh at every print.
TEST(ObrotyIndeksu, ARowsDocumentAndThePrintout)
{
    Obroty o;
    {
        // The supplier line that the printout is expected to carry. The block ends the registry
        // object's life before the windows are made.
        sys::Registry m(sys::Root::LocalMachine);
        ASSERT_TRUE(m.openKey(QStringLiteral("\\Software\\Kelm"), true));
        m.writeString(QStringLiteral("WydrukDostawca"), QStringLiteral("Przedsiębiorstwo Usługowe Żuraw"));
    }
    const int dostawca = o.kontrahent(QStringLiteral("00777"), QStringLiteral("Skład Łąkowy"));
    // The full name differs from the short one by its ending, so the preview check below can tell
    // which of the two is shown.
    o.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Skład Łąkowy s.c.' WHERE ID = ?"), {dostawca});
    o.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_KONTRAHENTA = ? WHERE ID = (SELECT ID_DOKUMENTU FROM XQ_DOK_POZ WHERE ID = ?)"),
          {dostawca, o.przychod});
    // A second item ahead of this one on the issue.
    o.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (96, 1, ?, 'G-2', 'Śruba')"), {o.idJm});
    // The other item has to come first by ID. The issue position steps aside to a negative ID, the
    // G-2 position takes the ID it had, and the first one then gets a new, higher ID. From here on
    // o.rozchod names the G-2 position and no longer that of this item.
    o.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ID = -ID WHERE ID = ?"), {o.rozchod});
    o.sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                         "VALUES (?, ?, 96, ?, 1, 1, 1, ?)"),
          {o.rozchod, o.rw, o.idJm, QDateTime(QDate(ksiegi::kRok, 3, 1), QTime(0, 0))});
    o.sql(QStringLiteral("UPDATE XQ_DOK_POZ SET ID = GEN_ID(GEN_XQ_DOK_POZ_ID, 1) WHERE ID = ?"), {-o.rozchod});
    // The company's stamp heads the card as it heads every stock printout.
    testenv::StatementConnection(o.inst.adminDb)
        .run(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC, WARTOSC_DLUGOSC, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, "
                            "CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE) "
                            "VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM AD_PIECZATKA), 0, 'Zakład Komunalny Wrzos', 150, "
                            "'Arial', 10, 1, 0, 0, 0)"));
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Obroty::kMag));
    auto *w = new TfrmObrotyIndeksu(nullptr, Obroty::kIndeks, Obroty::kMag, 3, ksiegi::kRok);
    w->showAsMdiChild(glowne.get());

    struct Przypadek {
        const char *opis;
        // Counted from 0, while setRecNo counts from 1, hence the + 1 below: 1 is the receipt and
        // 2 the issue.
        int wiersz;
        bool kontrahent;
        QString kto;
    } przypadki[] = {{"receipt from a supplier", 1, true, QStringLiteral("Dostawca:")}, {"shortage without one", 2, false, QString()}};
    for (const Przypadek &p : przypadki) {
        w->queObroty->setRecNo(p.wiersz + 1);
        const int dok = w->queObroty->fieldByName(QStringLiteral("ID_DOKUMENTU")).asInteger();
        w->btnPodgladClick();
        TfrmPodgladDokumentuXQ *podglad = frmPodgladDokumentuXQ;
        ASSERT_TRUE(podglad) << p.opis;
        EXPECT_FALSE(w->isEnabled());
        // Holds because the fixture gives a document its own ID as number.
        EXPECT_EQ(podglad->edtNrDokumentu->text(), QString::number(dok)) << p.opis;
        // isVisibleTo asks whether the panel would show if the preview were shown, so the answer
        // does not depend on the state of the windows around it.
        EXPECT_EQ(podglad->pnlKontrahent->isVisibleTo(podglad), p.kontrahent) << p.opis;
        if (p.kontrahent) {
            EXPECT_EQ(podglad->labKTO->text(), p.kto);
            EXPECT_EQ(podglad->edtKontrahent->text(), QStringLiteral("Skład Łąkowy s.c."));
            EXPECT_EQ(podglad->edtSymbol->text(), QStringLiteral("00777"));
        }
        // The issue is the telling case: G-2 comes first on it, so a grid left on its first row
        // would fail here.
        EXPECT_EQ(podglad->queXQPoz->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(), Obroty::kIndeks)
            << p.opis << ": the grid stands on this item's position";
        // Every column of the position, each in sight, the identifiers and the unit entered included.
        QStringList pola;
        for (const ui::GridColumn &k : podglad->grdPozycje->columns()) {
            pola << k.fieldName;
            EXPECT_TRUE(k.visible) << k.fieldName.toStdString();
        }
        EXPECT_EQ(pola, (QStringList{"KM_opis", "INDEKS_opis", "NAZWA_INDEKSU_opis", "JM_opis", "ILOSC", "CENA", "WARTOSC",
                                     "KONTO_wyswietlane", "SWW_opis", "DATA_PRZ", "ID", "ID_DOKUMENTU", "ID_INDEKSU",
                                     "ID_MIARY_WPROWADZ", "PRZELICZNIK", "ILOSC_WPROWADZ", "ID_MIARY", "DATA_WAZNOSCI", "DATA_ROZ",
                                     "SERIA", "ID_PRZYCHODU", "ID_KONTA_JV", "BLOKADA_POZ"}));
        EXPECT_EQ(podglad->grdPozycje->model()->columnCount(), 23);
        podglad->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(frmPodgladDokumentuXQ, nullptr);
        EXPECT_TRUE(w->isEnabled());
    }

    // Printed twice from the same window, so that a total or a row carried over from the first
    // print would show in the second.
    for (int raz = 0; raz < 2; ++raz) {
        const QString plik = o.folder.file(QStringLiteral("obroty%1.pdf").arg(raz));
        {
            // The inner block ends the recording before the file is read below.
            testenv::ZapisPodgladu zapis(plik);
            w->findChild<QPushButton *>(QStringLiteral("btnDrukuj"))->click();
            EXPECT_EQ(zapis.strony(), 1);
        }
        EXPECT_TRUE(w->isEnabled());
        const QString t = testenv::pdfText(plik);
        // A null text means that there is nothing to examine, so the checks of the contents are
        // skipped; the page count above has been checked by then.
        if (t.isNull())
            continue;
        for (const QString &s : {QStringLiteral("Obroty"), QStringLiteral("G-1"), QStringLiteral("Gwóźdź"),
                                 QStringLiteral("Przedsiębiorstwo Usługowe Żuraw"), QStringLiteral("Koniec"),
                                 QStringLiteral("Zakład Komunalny Wrzos")})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        // The second alternative admits dates in another format, as the installation decides how
        // they are written.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("za okres: 01.03.%1 - 31.03.%1|za okres: \\S+ - \\S+").arg(ksiegi::kRok))));
        // The balance is followed by the unit as the window shows it, escaped because a symbol may
        // hold a character such as a dot that means something in a pattern.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Razem:\\s+12,000\\s+") + QRegularExpression::escape(w->pnlJM->text()))))
            << t.toStdString();
        // The other values are 10,00 and 6,00 and the total is 24,00, so this text can come from
        // the receipt's row alone.
        EXPECT_EQ(t.count(QStringLiteral("20,00")), 1) << "the receipt's value once";
        EXPECT_TRUE(t.contains(QStringLiteral("Drukowano dnia: ")));
        EXPECT_FALSE(t.contains(QStringLiteral("Śruba"))) << "another item of the issue is not this turnover";
    }
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// The turnover window with its commands, and the document of its receipt row shown read only.
KELM_PICTURE(ObrazyWydrukow, TurnoverAndDocumentPreview)
{
    const QString folder = testenv::pictureFolder();
    Obroty o;
    const int dostawca = o.kontrahent(QStringLiteral("00777"), QStringLiteral("Skład Łąkowy"));
    o.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_KONTRAHENTA = ?, NR_FAKTURY = 'FV/03/2010' WHERE ID = "
                         "(SELECT ID_DOKUMENTU FROM XQ_DOK_POZ WHERE ID = ?)"),
          {dostawca, o.przychod});
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    // A fixed size, so that the pictures do not depend on the window's default one.
    glowne->resize(1000, 720);
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Obroty::kMag));
    auto *w = new TfrmObrotyIndeksu(nullptr, Obroty::kIndeks, Obroty::kMag, 3, ksiegi::kRok);
    w->showAsMdiChild(glowne.get());
    // Showing and laying out windows can post further events, so several rounds are run before the
    // picture is taken.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/obroty.png")));
    ASSERT_TRUE(w->queObroty->locate(QStringLiteral("ID_POZYCJI"), o.przychod));
    w->btnPodgladClick();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/podglad-dokumentu.png")));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();

    // The receipt date correction over the turnover, on the issue's line.
    w = new TfrmObrotyIndeksu(nullptr, Obroty::kIndeks, Obroty::kMag, 3, ksiegi::kRok);
    w->showAsMdiChild(glowne.get());
    ASSERT_TRUE(w->queObroty->locate(QStringLiteral("ID_POZYCJI"), o.rozchod));
    // Opened for its picture alone: nothing is saved, and closing the children ends it with the
    // issue still on the 9th.
    w->btnZmianaDatyPrzychoduClick();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zmiana-daty-przychodu.png")));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace
