// Stockroom roads in XQ from the keyboard, on an installation as Administrator makes it: the
// stock-taking of a warehouse (the inventory described, its sheets and spare sheets printed, the
// counted quantities typed over the sheets' positions and a position added by hand, the
// differences printed, the inventory closed and locked, its P+ and P- made and printed, an old
// inventory deleted, the current stock and an item's turnover with them); a count taken from
// the book with a late receipt fetched into it; the stock dictionaries kept (a unit, a unit
// group, an item, a material account, a warehouse, its cost accounts, the parameters) and used
// by a receipt and an issue typed in another unit; and December closed into the next year's
// database. The figures are worked out here from the quantities and prices typed.

#include "magazynier.h"

#include "stockroom/slownik.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokumentypozycje.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrminnabaza.h"
#include "stockroom/tfrminwentaryzacja.h"
#include "stockroom/tfrminwentaryzacjadane.h"
#include "stockroom/tfrminwentaryzacjaopis.h"
#include "stockroom/tfrminwentaryzacjapozycje.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmparametry.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/tfrmwydrukarkuszyinwentaryzacji.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/tfrmzamkniecie.h"
#include "stockroom/tfrmzamknijinwentaryzacje.h"
#include "stockroom/tfrmzestawienieinwentaryzacji.h"

#include "testing/aktualna.h"
#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/radiogroup.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <tuple>

namespace drogainwentaryzacji {

using namespace magazynier;
using klawiatura::fokus;
using klawiatura::klawisz;

// The texts of the message boxes shown so far, on one line. They go into the failure output, where
// the program's own words tell why a window did not open or a save was refused.
QString bledy(const Magazynier &m) { return m.boxes.texts().join(QLatin1Char('|')); }

// A window closed: its frame freed and the keyboard handed back, as before a person's next key.
void usunOdlozone()
{
    // Qt does not free objects marked by deleteLater on a plain processEvents call made outside an
    // event loop, so their deletion is sent explicitly. Without it findChild would still find a
    // closed window and the checks that it is gone would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// What a person reads of a window just opened: every text whole, no column titled by its field.
void czytelne(QWidget *okno)
{
    // Pending events run first, so that the window is laid out before its texts are measured. Both
    // checks are EXPECTs: a cut text is reported with the window's name and the test goes on.
    QCoreApplication::processEvents();
    EXPECT_EQ(testenv::cutTexts(okno), QStringList()) << qPrintable(okno->objectName());
    EXPECT_EQ(testenv::fieldNameTitles(okno), QStringList()) << qPrintable(okno->objectName());
}

// Names the class and the object that hold the keyboard, for failure messages. With no focused
// widget it gives "nothing" and does not touch the null pointer.
std::string gdzie()
{
    QWidget *w = fokus();
    return w ? std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() : std::string("nothing");
}

// The positions grid's row reached with the arrows where the item and the price are these.
bool doPozycji(TfrmInwentaryzacjaPozycje *p, const QString &sIndeks, const QString &sCena)
{
    // The click puts the keyboard into the grid, since arrow keys go to whichever widget has the
    // focus.
    klawiatura::kliknijW(p->grdInwentPoz);
    // Both conditions are needed because cement stands in two rows that differ only in price. The
    // code is trimmed and the price brought to two decimals, so the caller has to pass "2.00" and
    // not "2".
    return klawiatura::strzalkamiDo([p, sIndeks, sCena] {
        return p->queInwentPoz->fieldByName(QStringLiteral("INDEKS_OPIS")).asString().trimmed() == sIndeks &&
               p->queInwentPoz->fieldByName(QStringLiteral("CENA")).asDecimal().rescaled(2).toString() == sCena;
    });
}

// The windows are walked through in the clerk's order, and each opens on what the last one left:
// the description makes the inventory, the sheets make its positions, the counts fill them, the
// closing locks them and the documents follow from the differences. Every figure comes from the
// four counts, the matching cement, cement 2 over, sand 2 short and 1 sand added by hand.
TEST(DrogaInwentaryzacji, AWarehouseCountedFromItsSheetsClosedIntoItsDocumentsByKeys)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    // The month: cement received at two prices, sand once.
    const Decimal qC1 = d("10"), cC1 = d("2.00"), qC2 = d("5"), cC2 = d("3.00"), qP = d("20"), cP = d("1.50");
    ASSERT_NO_FATAL_FAILURE(m.przyjeciaMiesiaca());
    // An earlier inventory of the other warehouse stands in the list before the new one.
    m.firmaWartosc(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ) "
                                  "VALUES (GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1), ?, ?, 'Doraźna')"),
                   {Magazynier::kDrugi, QDateTime(QDate(kRok, 1, 2), QTime(0, 0))});

    // The counts: the older cement as on the book, the newer cement 2 over, the sand 2 short.
    const Decimal spisC1 = qC1, spisC2 = d("7"), spisP = d("18");
    // The surplus is (7 - 5) * 3.00 = 6.00 and the shortage (20 - 18) * 1.50 = 3.00, both kept
    // positive. The position added by hand comes on top of the surplus later on.
    const Decimal nadwyzka = (spisC2 - qC2) * cC2, niedobor = (qP - spisP) * cP;
    // The day of the count and the day of settlement differ on purpose of the checks: the
    // inventory row has to carry the 20th and the documents made from it the 25th.
    const QDate dzien(kRok, 1, 20), rozliczenie(kRok, 1, 25);

    // "Gospodarka magazynowa" → "Inwentaryzacja" by their letters; Ins in the list.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Gospodarka magazynowa"), QStringLiteral("Inwentaryzacja")));
    TfrmInwentaryzacja *lista = frmInwentaryzacja;
    ASSERT_TRUE(lista) << bledy(m).toStdString();
    EXPECT_EQ(lista->caption(), QStringLiteral("Wybór Inwentaryzacjia"));
    EXPECT_EQ(fokus(), lista->grdInwent) << "the list opens in its grid";
    klawisz(Qt::Key_Insert);
    auto *opis = m.okno->findChild<TfrmInwentaryzacjaOpis *>();
    ASSERT_TRUE(opis);
    EXPECT_EQ(opis->caption(), QStringLiteral("Inwentaryzacja -Dopis"));
    czytelne(opis);
    // The list is disabled while its editor is open and enabled again once the editor has gone.
    // The same pairing is checked for the positions window and the windows opened from it.
    EXPECT_FALSE(lista->isEnabled());
    ASSERT_EQ(fokus(), opis->cmbMagazyn) << "the editor opens in its first field";
    // The warehouse is picked by its visible text, number and name together, so the check does not
    // depend on where it stands in the list.
    EXPECT_TRUE(klawiatura::strzalkamiDo([opis] { return opis->cmbMagazyn->currentText() == QStringLiteral("01  Główny"); }));
    // Enter goes on down the form: the date, the committee, the persons responsible, the
    // description and the kind, each typed as a person writes it.
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), opis->edtData);
    // The field opens with a date in it, so the content is selected first and the typing replaces
    // it.
    opis->edtData->selectAll();
    klawiatura::pisz(dzien.toString(QStringLiteral("dd.MM.yyyy")));
    const QStringList sklad{QStringLiteral("Anna Nowak"), QStringLiteral("Jan Kowalski")};
    const QString odpowiedzialny = QStringLiteral("Łucja Żak");
    struct Pole {
        QLineEdit *pole;
        QString tekst;
    };
    // The order of this table is the order in which Enter walks the form. Fields left empty are
    // listed as well, because Enter stops in them; leaving one out would make the focus check fail
    // at the next field.
    const Pole pola[] = {{opis->edtSklad[0], sklad[0]}, {opis->edtSklad[1], sklad[1]}, {opis->edtSklad[2], {}},
                         {opis->edtSklad[3], {}},       {opis->edtSklad[4], {}},       {opis->edtOdpow[0], odpowiedzialny},
                         {opis->edtOdpow[1], {}},       {opis->edtOdpow[2], {}},       {opis->edtOdpow[3], {}},
                         {opis->edtOdpow[4], {}},       {opis->edtOpis, QStringLiteral("Spis na koniec stycznia")},
                         {opis->edtRodzaj, QStringLiteral("Okresowa")}};
    for (const Pole &p : pola) {
        // Enter comes first and the typing after it, because the keyboard still stands in the date
        // field when the loop begins. The focus is checked before the text is typed, so a wrong
        // stop is reported and the text does not land in another field.
        klawisz(Qt::Key_Return);
        ASSERT_EQ(fokus(), p.pole) << "Enter left the form's order at " << qPrintable(fokus() ? fokus()->objectName() : QString());
        klawiatura::pisz(p.tekst);
    }
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    // The editor closing is the sign that the save went through. If it was refused the window
    // stays, and the program's messages are printed with the failure.
    ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaOpis *>()) << bledy(m).toStdString();
    // The new inventory is the row with the highest id, as ids come from a rising generator and
    // the other warehouse's inventory was inserted before it.
    const int idInw = m.firmaWartosc(QStringLiteral("SELECT MAX(ID) FROM XQ_INWENTARYZACJA")).toInt();
    // The fields are joined with separators in the query, so that one comparison covers them all
    // and a value saved in the wrong column shows at once. The cast to DATE drops the time of day.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_MAGAZYNU || ' ' || CAST(DATA_INWENTARYZACJI AS DATE) || ' ' || SKLAD1 || '/' || SKLAD2 || '/' "
                                     "|| ODPOW1 || '/' || OPIS2 || '/' || RODZAJ FROM XQ_INWENTARYZACJA WHERE ID = ?"),
                      {idInw}),
              QStringLiteral("%1 %2 %3/%4/%5/Spis na koniec stycznia/Okresowa")
                  .arg(Magazynier::kGlowny)
                  .arg(dzien.toString(Qt::ISODate), sklad[0], sklad[1], odpowiedzialny));

    // Back in the list, on the new inventory; F2 changes its texts but not its warehouse or day,
    // the keyboard in the committee; then Enter opens its positions.
    ASSERT_TRUE(lista->isEnabled());
    EXPECT_EQ(fokus(), lista->grdInwent);
    EXPECT_EQ(lista->iBiezacyId(), idInw) << "the list stays on the inventory just added";
    klawisz(Qt::Key_F2);
    opis = m.okno->findChild<TfrmInwentaryzacjaOpis *>();
    ASSERT_TRUE(opis);
    EXPECT_EQ(opis->caption(), QStringLiteral("Inwentaryzacja -Zmiana "));
    EXPECT_FALSE(opis->cmbMagazyn->isEnabled());
    EXPECT_FALSE(opis->edtData->isEnabled());
    EXPECT_EQ(opis->edtSklad[1]->text(), sklad[1]);
    ASSERT_EQ(fokus(), opis->edtSklad[0]) << "the change opens in the first field it may change, not in " << gdzie();
    // Two Enters go from the first committee field over the second, which already holds a name, to
    // the third, which is empty.
    klawisz(Qt::Key_Return);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), opis->edtSklad[2]);
    klawiatura::pisz(QStringLiteral("Ewa Wiśniewska"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaOpis *>()) << bledy(m).toStdString();
    // The warehouse is read along with the new name, to show that saving the change did not alter
    // the field that was disabled in the editor.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SKLAD3 || '/' || ID_MAGAZYNU FROM XQ_INWENTARYZACJA WHERE ID = ?"), {idInw}),
              QStringLiteral("Ewa Wiśniewska/%1").arg(Magazynier::kGlowny));
    EXPECT_EQ(lista->iBiezacyId(), idInw);
    klawiatura::kliknijW(lista->grdInwent);
    klawisz(Qt::Key_Return);
    auto *poz = m.okno->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz) << bledy(m).toStdString();
    EXPECT_EQ(poz->iIdInwentaryzacji, idInw);
    EXPECT_EQ(poz->caption(), QStringLiteral("Inwentaryzacja"));
    czytelne(poz);
    // The panel's state follows the sheets: visible now, and checked to be hidden once they have
    // been printed and their window closed.
    EXPECT_TRUE(poz->pnlBrakASN->isVisible()) << "no sheets printed yet";
    EXPECT_EQ(poz->lblMagazyn->text(), QStringLiteral("01 - Główny"));
    EXPECT_EQ(poz->lblData->text(), QStringLiteral("Inwentaryzacja na dzień : ") + sys::formatDate(dmMain->PobierzFormatDaty(), dzien));

    // "Arkusze ASN" reached with Tab and pressed with the space bar; the proper sheets printed
    // make the positions from the book stock.
    auto *btnArkusze = poz->findChild<QPushButton *>(QStringLiteral("btnArkusze"));
    ASSERT_TRUE(btnArkusze);
    klawiatura::kliknijW(poz->grdInwentPoz);
    // Reaching the button with Tab from the grid shows that it lies in the window's tab order. If
    // it does not, the test stops here and the space bar is not sent to some other widget.
    ASSERT_TRUE(klawiatura::tabDo(btnArkusze));
    klawisz(Qt::Key_Space);
    auto *ark = m.okno->findChild<TfrmWydrukArkuszyInwentaryzacji *>();
    ASSERT_TRUE(ark) << bledy(m).toStdString();
    EXPECT_EQ(ark->caption(), QStringLiteral("Wydruk Arkuszy Inwentaryzacji"));
    czytelne(ark);
    // The flag is true while the coming print is still to make the positions. After the first
    // print it has to be false, or a second print would make them again.
    EXPECT_TRUE(ark->bTworzenie);
    EXPECT_FALSE(poz->isEnabled()) << "the positions wait for the sheets window";
    auto *btnWydruk1 = ark->findChild<QPushButton *>(QStringLiteral("btnWydruk1"));
    ASSERT_TRUE(btnWydruk1);
    // The window is an MDI child, so the focused widget's window() is the main window. That is why
    // the check needs both the main window and the ancestry within ark.
    ASSERT_TRUE(fokus() && fokus()->window() == m.okno.get() && ark->isAncestorOf(fokus())) << "the keyboard is in the sheets window";
    ASSERT_TRUE(klawiatura::tabDo(btnWydruk1));
    // The helper presses the key and gives back the text of the printed PDF. The space bar is
    // passed because here the print starts from a focused button.
    const QString arkusze = wydrukujKlawiszem(m.folder.file(QStringLiteral("m100.pdf")), QKeySequence(Qt::Key_Space));
    // The patterns allow any run of white space between the columns, since the spacing in text
    // taken from a PDF depends on the layout. The rows are ordered by item and then by price,
    // which gives the numbers 1, 2 and 3 used later.
    for (const QString &w : {QStringLiteral("Arkusz Spisu z natury"), QStringLiteral("Nr\\s+1"),
                             QStringLiteral("1\\s+CEM-1\\s+Cement\\s+kg\\s+2,00"), QStringLiteral("2\\s+CEM-1\\s+Cement\\s+kg\\s+3,00"),
                             QStringLiteral("3\\s+PIA-2\\s+Piasek\\s+kg\\s+1,50"), QStringLiteral("Anna Nowak"), QStringLiteral("Łucja Żak"),
                             QStringLiteral("\\( M 100 \\)")})
        EXPECT_TRUE(arkusze.contains(QRegularExpression(w))) << w.toStdString() << "\n" << arkusze.toStdString();
    EXPECT_FALSE(ark->bTworzenie) << "a second print makes nothing";
    // The spare sheets: one page of ruled rows with no item and no sheet number.
    auto *btnZapasowe = ark->findChild<QPushButton *>(QStringLiteral("btnZapasowe"));
    ASSERT_TRUE(btnZapasowe);
    klawiatura::kliknijW(btnWydruk1);
    ASSERT_TRUE(klawiatura::tabDo(btnZapasowe));
    const QString zapasowe = wydrukujKlawiszem(m.folder.file(QStringLiteral("m100z.pdf")), QKeySequence(Qt::Key_Space));
    EXPECT_TRUE(zapasowe.contains(QStringLiteral("Arkusz Spisu z natury"))) << zapasowe.toStdString();
    EXPECT_FALSE(zapasowe.contains(QStringLiteral("Cement"))) << zapasowe.toStdString();
    EXPECT_FALSE(zapasowe.contains(QRegularExpression(QStringLiteral("Nr\\s+1")))) << zapasowe.toStdString();
    // Two prints have been made by now, the proper sheets and the spare ones, and the three
    // positions of the first print must still be all there is.
    ASSERT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ?"), {idInw}), QStringLiteral("3"))
        << "the sheets printed again make no positions";
    // The click gives the keyboard back to the sheets window, so that Esc closes this window and
    // not another.
    klawiatura::kliknijW(btnWydruk1);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(m.okno->findChild<TfrmWydrukArkuszyInwentaryzacji *>()) << "Esc closes the sheets window";
    ASSERT_TRUE(poz->isEnabled());
    EXPECT_FALSE(poz->pnlBrakASN->isVisible());
    ASSERT_EQ(poz->queInwentPoz->recordCount(), 3);

    // Each counted quantity typed over its position: Enter on the row, the quantity, Ctrl+S.
    struct Spis {
        const char *indeks;
        Decimal cena, ilosc;
    };
    for (const Spis &s : {Spis{"CEM-1", cC1, spisC1}, Spis{"CEM-1", cC2, spisC2}, Spis{"PIA-2", cP, spisP}}) {
        SCOPED_TRACE(std::string(s.indeks) + " " + s.cena.toString().toStdString());
        ASSERT_TRUE(doPozycji(poz, QLatin1String(s.indeks), s.cena.rescaled(2).toString()));
        // The id is remembered before the editor opens, so that afterwards the list can be checked
        // to stand on the same row and the database can be read for just that position.
        const int idPoz = poz->iBiezacyId();
        klawisz(Qt::Key_Return);
        auto *dane = m.okno->findChild<TfrmInwentaryzacjaDane *>();
        ASSERT_TRUE(dane) << bledy(m).toStdString();
        EXPECT_EQ(dane->caption(), QStringLiteral("-Zmiana "));
        czytelne(dane);
        ASSERT_EQ(fokus(), dane->edtIlosc) << "the quantity is the one field open to change";
        dane->edtIlosc->selectAll();
        // Decimal writes a point and the field takes a comma, so the separator is swapped before
        // typing. Whole quantities such as 7 pass unchanged.
        klawiatura::pisz(s.ilosc.toString().replace(QLatin1Char('.'), QLatin1Char(',')));
        // Leaving the field with Enter is what brings the value up to date: 7 at 3.00 shows 21,00
        // before anything is saved.
        klawisz(Qt::Key_Return);
        EXPECT_EQ(dane->edtWartosc->text(), zl(s.ilosc * s.cena)) << "the counted value follows the quantity";
        klawisz(Qt::Key_S, Qt::ControlModifier);
        usunOdlozone();
        ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaDane *>()) << bledy(m).toStdString();
        EXPECT_EQ(fokus(), poz->grdInwentPoz) << "back in the positions, not in "
                                              << (fokus() ? fokus()->metaObject()->className() + std::string(" ") +
                                                                fokus()->objectName().toStdString()
                                                          : std::string("nothing"));
        EXPECT_EQ(poz->iBiezacyId(), idPoz) << "on the position just counted";
        // The saved count reads "7.0000 21.0000" for the newer cement. The value uses the
        // position's own price, so the two cement positions are not mixed.
        EXPECT_EQ(m.tekst(QStringLiteral("SELECT ILOSC_WPROWADZ || ' ' || WARTOSC_WPROWADZ FROM XQ_INWENTARYZACJA_POZ WHERE ID = ?"), {idPoz}),
                  QStringLiteral("%1 %2").arg(s.ilosc.rescaled(4).toString(), (s.ilosc * s.cena).rescaled(4).toString()));
    }

    // A sack of sand found on no sheet, at a price of its own: Ins, the item's code typed and
    // left with Tab (its unit follows), the position's number, the quantity and the price.
    const Decimal spisDodany = d("1"), cDodana = d("2.00");
    klawiatura::kliknijW(poz->grdInwentPoz);
    klawisz(Qt::Key_Insert);
    {
        auto *dane = m.okno->findChild<TfrmInwentaryzacjaDane *>();
        ASSERT_TRUE(dane) << bledy(m).toStdString();
        EXPECT_EQ(dane->caption(), QStringLiteral("-Dopis"));
        ASSERT_EQ(fokus(), dane->cmbIndeks) << "a new position opens in its item, not in " << gdzie();
        klawiatura::pisz(QStringLiteral("PIA-2"));
        // Leaving the item with Tab makes the box complete the code to its full entry and sets the
        // unit. Both are checked before the rest is filled in.
        klawisz(Qt::Key_Tab);
        EXPECT_TRUE(dane->cmbIndeks->currentText().startsWith(QStringLiteral("PIA-2"))) << dane->cmbIndeks->currentText().toStdString();
        EXPECT_TRUE(dane->cmbJm->currentText().startsWith(QStringLiteral("kg "))) << "the item brings its unit";
        struct Pole {
            QLineEdit *pole;
            QString tekst;
        };
        for (const Pole &p : {Pole{dane->edtNrPozycji, QStringLiteral("4")}, Pole{dane->edtIlosc, QStringLiteral("1")},
                              Pole{dane->edtCena, QStringLiteral("2,00")}}) {
            // Enter is pressed only if the keyboard is not already in the wanted field. After the
            // Tab above, the number field may hold it already, and one Enter too many would skip
            // it.
            if (fokus() != p.pole)
                klawisz(Qt::Key_Return);
            ASSERT_EQ(fokus(), p.pole) << "Enter did not reach " << qPrintable(p.pole->objectName()) << ", the keyboard is in " << gdzie();
            p.pole->selectAll();
            klawiatura::pisz(p.tekst);
        }
        klawisz(Qt::Key_Return);
        EXPECT_EQ(dane->edtWartosc->text(), zl(spisDodany * cDodana));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        usunOdlozone();
        ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaDane *>()) << bledy(m).toStdString();
    }
    ASSERT_EQ(poz->queInwentPoz->recordCount(), 4);
    EXPECT_EQ(poz->queInwentPoz->fieldByName(QStringLiteral("STATUS_calc")).asString(), QStringLiteral("*"))
        << "the list stands on the position added by hand, marked so";
    // The row reads status 1, number 4, the kilogram, 1.0000 counted at 2.00 and nothing on the
    // book. COALESCE turns a book quantity left NULL into 0; without it the whole joined text
    // would be NULL.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT STATUS || ' ' || NR_POZYCJI || ' ' || ID_MIARY || ' ' || ILOSC_WPROWADZ || ' ' || CENA || ' ' || "
                                     "COALESCE(ILOSC, 0) FROM XQ_INWENTARYZACJA_POZ WHERE ID = ?"),
                      {poz->iBiezacyId()}),
              QStringLiteral("1 4 %1 1.0000 2.00 0.0000").arg(m.kg));

    // Ctrl+P: the differences alone, chosen with the arrows and printed with Ctrl+P.
    klawiatura::kliknijW(poz->grdInwentPoz);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    auto *zest = m.okno->findChild<TfrmZestawienieInwentaryzacji *>();
    ASSERT_TRUE(zest) << bledy(m).toStdString();
    EXPECT_EQ(zest->caption(), QStringLiteral("Wydruki - Inwentaryzacji"));
    czytelne(zest);
    EXPECT_FALSE(poz->isEnabled());
    EXPECT_TRUE(zest->rbCalosc->isChecked());
    EXPECT_EQ(fokus(), zest->rbCalosc) << "the window opens on the kind chosen, not on " << gdzie();
    // One step up from the full listing selects the differences alone. The radio button is checked
    // before printing, because the report that follows depends on it.
    klawisz(Qt::Key_Up);
    ASSERT_TRUE(zest->rbRoznice->isChecked());
    const QString roznice = wydrukujKlawiszem(m.folder.file(QStringLiteral("m101.pdf")));
    // After the price come three pairs of quantity and value: counted, on the book, and the
    // difference. For the newer cement that is 7 and 21,00, 5 and 15,00, 2 and 6,00; for a
    // shortage the last pair is negative.
    for (const QString &w : {QStringLiteral("2\\s+CEM-1\\s+Cement\\s+kg\\s+3,00\\s+7,000\\s+21,00\\s+5,000\\s+15,00\\s+2,000\\s+6,00"),
                             QStringLiteral("3\\s+PIA-2\\s+Piasek\\s+kg\\s+1,50\\s+18,000\\s+27,00\\s+20,000\\s+30,00\\s+-2,000\\s+-3,00"),
                             QStringLiteral("4\\s+PIA-2\\s+Piasek\\s+kg\\s+2,00\\s+1,000\\s+2,00\\s+0,000\\s+0,00\\s+1,000\\s+2,00"),
                             QStringLiteral("R\\s*A\\s*Z\\s*E\\s*M\\s*:\\s+%1\\s+%2")
                                 .arg(kwota(spisC1 * cC1 + spisC2 * cC2 + spisP * cP + spisDodany * cDodana),
                                      kwota(qC1 * cC1 + qC2 * cC2 + qP * cP)),
                             QStringLiteral("N\\s*A\\s*D\\s*W\\s*Y\\s*Ż\\s*K\\s*I na wartość :\\s+%1")
                                 .arg(kwota(nadwyzka + spisDodany * cDodana - niedobor)),
                             QStringLiteral("\\( M 101 \\)")})
        EXPECT_TRUE(roznice.contains(QRegularExpression(w))) << w.toStdString() << "\n" << roznice.toStdString();
    // The row of the older cement is missing, yet the totals still include it: 20 + 21 + 27 + 2 =
    // 70.00 counted against 65.00 on the book. The 5.00 between them is the surplus of 6.00 + 2.00
    // less the shortage of 3.00.
    EXPECT_FALSE(roznice.contains(QRegularExpression(QStringLiteral("1\\s+CEM-1\\s+Cement")))) << "a position without difference "
                                                                                                   "is left out\n"
                                                                                                << roznice.toStdString();
    klawiatura::kliknijW(zest->rbRoznice);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(m.okno->findChild<TfrmZestawienieInwentaryzacji *>());
    ASSERT_TRUE(poz->isEnabled());
    klawiatura::kliknijW(poz->grdInwentPoz);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaPozycje *>()) << "Esc closes the positions";
    ASSERT_TRUE(lista->isEnabled());

    // "Zamknięcie inwentaryzacji" by Tab and the space bar: the settlement date typed, the
    // closing button pressed.
    EXPECT_EQ(lista->iBiezacyId(), idInw);
    auto *bbZakoncz = lista->findChild<QPushButton *>(QStringLiteral("bbZakoncz"));
    ASSERT_TRUE(bbZakoncz);
    klawiatura::kliknijW(lista->grdInwent);
    ASSERT_TRUE(klawiatura::tabDo(bbZakoncz));
    klawisz(Qt::Key_Space);
    auto *zamk = m.okno->findChild<TfrmZamknijInwentaryzacje *>();
    ASSERT_TRUE(zamk) << bledy(m).toStdString();
    EXPECT_EQ(zamk->caption(), QStringLiteral("Zamknięcie - Inwentaryzacji"));
    czytelne(zamk);
    ASSERT_EQ(fokus(), zamk->edtDataRozliczenia) << "the closing window opens in its date";
    klawiatura::pisz(rozliczenie.toString(QStringLiteral("dd.MM.yyyy")));
    auto *btnZamknij = zamk->findChild<QPushButton *>(QStringLiteral("btnZamknij"));
    ASSERT_TRUE(btnZamknij);
    ASSERT_TRUE(klawiatura::tabDo(btnZamknij));
    // Cleared just before the button is pressed, so that the message read next belongs to the
    // closing and not to an earlier step.
    m.boxes.clear();
    klawisz(Qt::Key_Space);
    usunOdlozone();
    // The count is checked first because last() would have nothing to give if no message had been
    // shown.
    ASSERT_FALSE(m.boxes.count() == 0);
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Zamknięto inwentaryzacje !\nJeśli chcesz wystawic dokument PR - wykonaj funkcję -> "
                                                  "Utwórz dokument PR"))
        << bledy(m).toStdString();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT CAST(DATA_ROZALICZENIA AS DATE) FROM XQ_INWENTARYZACJA WHERE ID = ?"), {idInw}),
              rozliczenie.toString(Qt::ISODate));
    // The closing window may have gone by itself or may still stand open; both are accepted here.
    // If it is open it is closed with Esc, because the list stays disabled until then.
    if (auto *z = m.okno->findChild<TfrmZamknijInwentaryzacje *>()) {
        klawiatura::kliknijW(z->edtDataRozliczenia);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
    }
    ASSERT_FALSE(m.okno->findChild<TfrmZamknijInwentaryzacje *>());
    ASSERT_TRUE(lista->isEnabled());

    // Closed, its counts stand: F2 on a position is refused with the lock's words.
    klawiatura::kliknijW(lista->grdInwent);
    klawisz(Qt::Key_Return);
    // The earlier window was destroyed on closing, so the pointer is fetched anew. The old value
    // of poz must not be used past that point.
    poz = m.okno->findChild<TfrmInwentaryzacjaPozycje *>();
    ASSERT_TRUE(poz);
    klawiatura::kliknijW(poz->grdInwentPoz);
    m.boxes.clear();
    klawisz(Qt::Key_F2);
    // The refusal has two halves: no editor opens, and the lock's message is the single box shown.
    EXPECT_FALSE(m.okno->findChild<TfrmInwentaryzacjaDane *>());
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral(" -Inwentaryzacja Zamknięta !!! Niemożliwa zmiana,dopis,kasowanie!!!")});
    klawiatura::kliknijW(poz->grdInwentPoz);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(m.okno->findChild<TfrmInwentaryzacjaPozycje *>());

    // "Twórz dokument (P+) (P-)": the question answered Yes, the two documents made.
    auto *bbDokumentPR = lista->findChild<QPushButton *>(QStringLiteral("bbDokumentPR"));
    ASSERT_TRUE(bbDokumentPR);
    klawiatura::kliknijW(lista->grdInwent);
    EXPECT_EQ(lista->iBiezacyId(), idInw);
    ASSERT_TRUE(klawiatura::tabDo(bbDokumentPR));
    m.boxes.clear();
    // The Yes is queued before the key is pressed, because the question is answered while the key
    // press is still being handled.
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Space);
    // Two boxes are expected, the question first and the result last. The exact count also makes
    // the access to at(0) below valid.
    ASSERT_EQ(m.boxes.count(), 2) << bledy(m).toStdString();
    EXPECT_EQ(m.boxes.boxes().at(0).text, QStringLiteral("Magazyn : 01 - Główny\n\nCzy wystawić dokumenty (P+)  (P-)   dla różnic "
                                                 "inwentaryzacyjnych ?\n PR-ki będą utworzone z miesiącem :01-%1")
                                      .arg(kRok));
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("W miesiącu :  01-%1 utworzono dokumenty  (P+)     (P-)   ").arg(kRok));
    QStringList pr;
    // The header's date and value are read together with each line, so one comparison covers the
    // settlement date, the document's total and its split into items.
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT D.ID_KODU_DOK, CAST(D.DATA_DOKUMENTU AS DATE), D.WARTOSC, I.INDEKS, P.ILOSC, P.CENA "
                                         "FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU JOIN KL_INDEKSY I "
                                         "ON I.ID = P.ID_INDEKSU WHERE D.ID_KODU_DOK IN (14, 15) ORDER BY D.ID_KODU_DOK, I.INDEKS"),
                          {}, &pr);
    const QString sRozl = rozliczenie.toString(Qt::ISODate);
    // The P+ gathers every surplus of the inventory in one document: 6.00 for the cement and 2.00
    // for the sand added by hand, together 8.00.
    const Decimal wartoscPPlus = nadwyzka + spisDodany * cDodana;
    // The header's value repeats on both lines of the P+, 8.0000, beside 2.0000 cement at 3.00 and
    // 1.0000 sand at 2.00. The P- has a single line of 2.0000 sand at 1.50, worth 3.0000. The
    // cement counted as on the book appears in neither.
    EXPECT_EQ(pr, (QStringList{QStringLiteral("14 %1 %2 CEM-1 %3 %4").arg(sRozl, wartoscPPlus.rescaled(4).toString(),
                                                                          (spisC2 - qC2).rescaled(4).toString(), cC2.rescaled(2).toString()),
                               QStringLiteral("14 %1 %2 PIA-2 %3 %4").arg(sRozl, wartoscPPlus.rescaled(4).toString(),
                                                                          spisDodany.rescaled(4).toString(), cDodana.rescaled(2).toString()),
                               QStringLiteral("15 %1 %2 PIA-2 %3 %4").arg(sRozl, niedobor.rescaled(4).toString(),
                                                                          (qP - spisP).rescaled(4).toString(), cP.rescaled(2).toString())}));
    // The other warehouse's old inventory deleted with Ctrl+Del; the new one and its documents stay.
    klawiatura::kliknijW(lista->grdInwent);
    // The list holds two inventories, so any row other than the new one is the old one. Its id was
    // not kept when it was inserted and is read here for the failure message.
    ASSERT_TRUE(klawiatura::strzalkamiDo([lista, idInw] { return lista->iBiezacyId() != idInw; }));
    const int idStarej = lista->iBiezacyId();
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Usunąć całą wybraną inwentaryzację?")});
    // LIST joins the ids of all rows that are left, so the result equals the new id only if the
    // old inventory is gone and no other remains.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT LIST(ID) FROM XQ_INWENTARYZACJA WHERE ID > 0")), QString::number(idInw)) << idStarej;
    EXPECT_EQ(lista->queInwent->recordCount(), 1);
    klawiatura::kliknijW(lista->grdInwent);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(frmInwentaryzacja) << "Esc closes the list";

    // Both documents printed from the documents window: the row reached with the arrows, Ctrl+P,
    // M1 in the chooser, the first version with the space bar.
    TfrmDokXQ *dok = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(dok);
    // The code picks the document in the list, and wzory holds the patterns its printout must
    // contain.
    struct Wydruk {
        int kod;
        QStringList wzory;
    };
    // The quantity is accepted as 2 or as 2,000, so the pattern does not fix the number of
    // decimals. For the P+ the last pattern is the document's total, 8,00.
    for (const Wydruk &w : {Wydruk{14,
                                   {QStringLiteral("Cement\\s+2(,000)?\\s+kg\\s+3,00\\s+%1").arg(kwota(nadwyzka)),
                                    QStringLiteral("Piasek\\s+1(,000)?\\s+kg\\s+2,00\\s+%1").arg(kwota(spisDodany * cDodana)),
                                    kwota(wartoscPPlus)}},
                            Wydruk{15, {QStringLiteral("Piasek\\s+2(,000)?\\s+kg\\s+1,50\\s+%1").arg(kwota(niedobor))}}}) {
        SCOPED_TRACE(w.kod);
        klawiatura::kliknijW(dok->grdDok);
        ASSERT_TRUE(klawiatura::strzalkamiDo([&w] { return DMM->queXQ->fieldByName(QStringLiteral("ID_KODU_DOK")).asInteger() == w.kod; }));
        // In the list Ctrl+P would print the document itself; from the tree it opens the statements.
        klawisz(Qt::Key_D, Qt::ControlModifier);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(frmWyborZestawienXQ);
        TfrmWyborZestawienXQ *wybor = frmWyborZestawienXQ;
        klawiatura::kliknijW(wybor->treeRep);
        // The tree is searched by the number stored in the item's user data and not by its
        // caption. The null check matters because a tree can be without a current item.
        ASSERT_TRUE(klawiatura::strzalkamiDo(
            [wybor] { return wybor->treeRep->currentItem() && wybor->treeRep->currentItem()->data(0, Qt::UserRole).toInt() == 1; }));
        klawisz(Qt::Key_Return);
        ASSERT_TRUE(frmWydrukDokumentu) << bledy(m).toStdString();
        klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
        const QString t = wydrukujKlawiszem(m.folder.file(QStringLiteral("p%1.pdf").arg(w.kod)), QKeySequence(Qt::Key_Space));
        for (const QString &wzor : w.wzory)
            EXPECT_TRUE(t.contains(QRegularExpression(wzor))) << wzor.toStdString() << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(w.kod == 14 ? QStringLiteral("P+") : QStringLiteral("P-"))) << t.toStdString();
        // The windows are closed from the innermost outwards, first the print window and then the
        // chooser. Each gets a click before Esc so that the key reaches it, and both must be gone
        // before the list is used for the next document.
        klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
        ASSERT_FALSE(frmWydrukDokumentu);
        klawiatura::kliknijW(wybor->treeRep);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
        ASSERT_FALSE(frmWyborZestawienXQ);
    }
    dok->close();
    usunOdlozone();

    // The current stock holds the counts; the cement's turnover shows its surplus.
    m.boxes.clear();
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Zestawienia"), QStringLiteral("Aktualne stany w magazynie")));
    // The window is found among the main window's MDI children by name. The cast gives null for a
    // missing window and for one of another class alike, and the assertion catches both.
    auto *stany = qobject_cast<TfrmStanyWMagazynieBezKM *>(m.okno->findMdiChild(QStringLiteral("TfrmStanyWMagazynieBezKM")));
    ASSERT_TRUE(stany) << bledy(m).toStdString();
    auto *btnDrukujStany = stany->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukujStany);
    klawiatura::kliknijW(stany->grdStany);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukujStany));
    const QString tStany = wydrukujKlawiszem(m.folder.file(QStringLiteral("stany.pdf")), QKeySequence(Qt::Key_Space));
    // For the cement both layers count: 10 + 7 = 17 with a value of 20.00 + 21.00 = 41.00. These
    // are the totals the turnover window shows below.
    const Decimal cement = spisC1 + spisC2, cementWartosc = spisC1 * cC1 + spisC2 * cC2;
    // Each layer has its own row, so the sand shows 18 at 1.50 beside 1 at 2.00. The total must be
    // the counted 70.00 and not the book's 65.00, which proves that the P+ and P- reached the
    // stock.
    for (const QString &w : {QStringLiteral("CEM-1\\s+Cement\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(spisC1), sCena(cC1), kwota(spisC1 * cC1)),
                             QStringLiteral("CEM-1\\s+Cement\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(spisC2), sCena(cC2), kwota(spisC2 * cC2)),
                             QStringLiteral("PIA-2\\s+Piasek\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(spisP), sCena(cP), kwota(spisP * cP)),
                             QStringLiteral("PIA-2\\s+Piasek\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(spisDodany), sCena(cDodana),
                                                                                         kwota(spisDodany * cDodana)),
                             QStringLiteral("Razem wartość:\\s+%1").arg(kwota(cementWartosc + spisP * cP + spisDodany * cDodana))})
        EXPECT_TRUE(tStany.contains(QRegularExpression(w))) << w.toStdString() << "\n" << tStany.toStdString();
    klawiatura::kliknijW(stany->grdStany);
    // Either cement row will do, because the turnover opened from it covers the item across its
    // prices, as the totals below show.
    ASSERT_TRUE(klawiatura::strzalkamiDo(
        [&] { return stany->grdStany->dataSet()->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString().trimmed() == QStringLiteral("CEM-1"); }));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmObrotyIndeksu) << bledy(m).toStdString();
    EXPECT_EQ(frmObrotyIndeksu->pnlRazem->text(), sIlosc3(cement));
    EXPECT_EQ(frmObrotyIndeksu->pnlWartosc->text(), kwota(cementWartosc));
    auto *btnDrukujObroty = frmObrotyIndeksu->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukujObroty);
    klawiatura::kliknijW(frmObrotyIndeksu->grdObroty);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukujObroty));
    const QString tObroty = wydrukujKlawiszem(m.folder.file(QStringLiteral("obroty.pdf")), QKeySequence(Qt::Key_Space));
    // The surplus appears as P+ number 1 with 2,000 kg at 3,00, worth 6,00. The column matched by
    // \S+ may hold any text without spaces and is not checked.
    EXPECT_TRUE(tObroty.contains(QRegularExpression(QStringLiteral("P\\+\\s+1\\s+\\S+\\s+2,000 kg\\s+3,00\\s+6,00")))) << tObroty.toStdString();
    klawiatura::kliknijW(frmObrotyIndeksu->grdObroty);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    klawiatura::kliknijW(stany->grdStany);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    m.zamknij();
}

// The stock dictionaries kept from the keyboard on a new installation: a unit added to the
// weights, an item kept in it, a material account, a warehouse with its closing date and the
// cost accounts of its receipts and issues, the parameters' numbering by month; then a receipt
// of the new item in the new warehouse numbered in its month, and an issue typed in kilograms.
TEST(DrogaInwentaryzacji, TheStockDictionariesKeptByKeysServeAReceiptAndAnIssueInAnotherUnit)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();
    // The save used after every dictionary editor. The editor closing and the list being enabled
    // again are what tells a stored record from a refused one, and the program's messages are
    // printed if it stays open.
    const auto zapiszKlawiszem = [&](TfrmSlownikXQ *lista) {
        klawisz(Qt::Key_S, Qt::ControlModifier);
        usunOdlozone();
        EXPECT_FALSE(lista->frmDane) << "the editor stays open: " << bledy(m).toStdString();
        EXPECT_TRUE(lista->isEnabled());
    };

    // "Słowniki" → "Jednostki miary": the weights group reached with the arrows, Ins, a sack of
    // 25 kilograms.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Jednostki miary")));
    auto *jm = oknoSlownika<TfrmSlownikXQ>(m, "TfrmJednostkiMiary");
    ASSERT_TRUE(jm) << bledy(m).toStdString();
    EXPECT_EQ(fokus(), jm->grdNad) << "the units window opens in its groups, not in " << gdzie();
    // The group is found through the kilogram's own record, so the test does not rely on a fixed
    // id for the weights.
    const int grupaKg = m.firmaWartosc(QStringLiteral("SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?"), {m.kg}).toInt();
    ASSERT_TRUE(klawiatura::strzalkamiDo([jm, grupaKg] { return jm->iIdNadrzedny() == grupaKg; }));
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(jm->frmDane) << bledy(m).toStdString();
    EXPECT_EQ(jm->frmDane->caption(), QStringLiteral("J.Miary-Dopis"));
    // The editor's fields are addressed by column name and filled with text. The factor 25 counts
    // in the group's base unit, so one sack is 25 kilograms; the issue at the end depends on it.
    ASSERT_NO_FATAL_FAILURE(wypelnij(jm->frmDane, {{"SYMBOL", QStringLiteral("wor")}, {"NAZWA", QStringLiteral("worek 25 kg")},
                                                   {"PRZELICZNIK", QStringLiteral("25")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(jm));
    // The new unit has to hang under the weights and not merely exist, since the group is what
    // lets a quantity in kilograms be turned into sacks. The last word is the login of the user
    // who added it.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_JM_NADRZ || ' ' || NAZWA || ' ' || PRZELICZNIK || ' ' || DODAL FROM KL_JEDNOSTKI "
                                     "WHERE SYMBOL = 'wor'")),
              QStringLiteral("%1 worek 25 kg 25.0000 ADMIN").arg(grupaKg));
    // The id is kept because both the item and the documents below refer to the sack by it.
    const int wor = m.firmaWartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE SYMBOL = 'wor'")).toInt();
    // A group of its own from the groups' right-click menu, and Ins there adds its first unit.
    ASSERT_TRUE(zMenu(jm->grdNad, QStringLiteral("Dodaj J.Miary Nadrzędną")));
    ASSERT_TRUE(jm->frmDane) << bledy(m).toStdString();
    EXPECT_EQ(jm->frmDane->caption(), QStringLiteral("J.Miary Podstawowa-Dopis"));
    ASSERT_NO_FATAL_FAILURE(wypelnij(jm->frmDane, {{"NAZWA", QStringLiteral("opakowania")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(jm));
    const int grupaOpakowan = m.firmaWartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI_NADRZ WHERE NAZWA = 'opakowania'")).toInt();
    ASSERT_GT(grupaOpakowan, 0);
    klawiatura::kliknijW(jm->grdNad);
    // The arrows look for the new group's id, which proves that the list of groups has been reread
    // after the save. Ins then adds to the group on which the keyboard stands.
    ASSERT_TRUE(klawiatura::strzalkamiDo([jm, grupaOpakowan] { return jm->iIdNadrzedny() == grupaOpakowan; }));
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(jm->frmDane);
    EXPECT_EQ(jm->frmDane->caption(), QStringLiteral("J.Miary-Dopis"));
    ASSERT_NO_FATAL_FAILURE(wypelnij(jm->frmDane, {{"SYMBOL", QStringLiteral("pal")}, {"NAZWA", QStringLiteral("paleta")},
                                                   {"PRZELICZNIK", QStringLiteral("1")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(jm));
    // The pallet must belong to the new group, although the sack was added to the weights a moment
    // before. This shows that the editor takes the group from the current row.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'pal'")), QString::number(grupaOpakowan));
    klawiatura::kliknijW(jm->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(oknoSlownika<TfrmSlownikXQ>(m, "TfrmJednostkiMiary")) << "Esc closes the units window";

    // "Słowniki" → "Konta materiałowe": a second material account.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Konta materiałowe")));
    auto *km = oknoSlownika<TfrmSlownikXQ>(m, "TfrmKontaMaterialowe");
    ASSERT_TRUE(km) << bledy(m).toStdString();
    klawiatura::kliknijW(km->grdDane);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(km->frmDane);
    ASSERT_NO_FATAL_FAILURE(wypelnij(km->frmDane, {{"KM", QStringLiteral("02")}, {"OPIS", QStringLiteral("Chemia budowlana")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(km));
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT OPIS FROM KL_KONTA_MATERIALOWE WHERE KM = '02'")), QStringLiteral("Chemia budowlana"));
    klawiatura::kliknijW(km->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();

    // "Słowniki" → "Kartoteka asortymentów": the plaster, kept in sacks; its code padded to the
    // mask's length.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Kartoteka asortymentów")));
    auto *ind = oknoSlownika<TfrmSlownikXQ>(m, "TfrmIndeksy");
    ASSERT_TRUE(ind) << bledy(m).toStdString();
    klawiatura::kliknijW(ind->grdDane);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(ind->frmDane);
    EXPECT_EQ(ind->frmDane->caption(), QStringLiteral("Asortyment-Dopis"));
    // The unit is chosen by the symbol of the sack made above, so the units have to be entered
    // before the item.
    ASSERT_NO_FATAL_FAILURE(wypelnij(ind->frmDane, {{"INDEKS", QStringLiteral("GIP-3")}, {"NAZWA", QStringLiteral("Gips szpachlowy")},
                                                    {"ID_MIARY", QStringLiteral("wor")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(ind));
    // The typed code of 5 characters is filled up with nine zeros to 14. From here on the item is
    // looked up by this full form, since that is what the database holds.
    const QString kodGipsu = QStringLiteral("GIP-3000000000");
    // The unit is the sack's id, and the material account is 0 because none was chosen in the
    // editor; the account 02 added before does not attach itself.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT INDEKS || ' ' || NAZWA || ' ' || ID_MIARY || ' ' || ID_KM || ' ' || DODAL FROM KL_INDEKSY "
                                     "WHERE NAZWA = 'Gips szpachlowy'")),
              QStringLiteral("%1 Gips szpachlowy %2 0 ADMIN").arg(kodGipsu).arg(wor));
    EXPECT_EQ(ind->queDane->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Gips szpachlowy"))
        << "the list stands on the item just added";
    klawiatura::kliknijW(ind->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();

    // "Słowniki" → "Magazyny": the third warehouse, open from January.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Magazyny")));
    auto *mag = oknoSlownika<TfrmSlownikXQ>(m, "TfrmMagazyny");
    ASSERT_TRUE(mag) << bledy(m).toStdString();
    klawiatura::kliknijW(mag->grdDane);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(mag->frmDane);
    EXPECT_EQ(mag->frmDane->caption(), QStringLiteral("Magazyn-Dopis"));
    ASSERT_NO_FATAL_FAILURE(wypelnij(mag->frmDane, {{"NR_MAGAZYNU", QStringLiteral("03")}, {"NAZWA_MAGAZYNU", QStringLiteral("Chemia")}}));
    klawiatura::kliknijW(mag->frmDane->kontrolka(QStringLiteral("DATA_ZAMKNIECIA")));
    // The closing date is the last day of the year before, so January is the first open month and
    // the documents entered below are accepted in it.
    klawiatura::pisz(QDate(kRok - 1, 12, 31).toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(mag));
    // The five flags were not typed, so 11100 shows what a new warehouse gets by default: the
    // first three are on, while BLOKADA_BO and SPB_LICZENIA_CENY are 0.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT NAZWA_MAGAZYNU || ' ' || CAST(DATA_ZAMKNIECIA AS DATE) || ' ' || CZY_JV || CZY_SERIA || "
                                     "CZY_NUMERY_AUTO || BLOKADA_BO || SPB_LICZENIA_CENY FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '03'")),
              QStringLiteral("Chemia %1 11100").arg(QDate(kRok - 1, 12, 31).toString(Qt::ISODate)));
    // The warehouse's id is needed three times further on: for its cost accounts, for opening its
    // documents and for its stock.
    const int idChemia = m.firmaWartosc(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '03'")).toInt();
    klawiatura::kliknijW(mag->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();

    // "Słowniki" → "Konta kosztów": the receipts (PZ) of the new warehouse go against 202, its
    // issues (RW) to 401.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Konta kosztów")));
    auto *kk = oknoSlownika<TfrmSlownikXQ>(m, "TfrmKontaJV");
    ASSERT_TRUE(kk) << bledy(m).toStdString();
    klawiatura::kliknijW(kk->grdNad);
    // The upper list is keyed by the document's code, so 1 stands for the receipts and 7, reached
    // below, for the issues.
    ASSERT_TRUE(klawiatura::strzalkamiDo([kk] { return kk->iIdNadrzedny() == 1; }));
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(kk->frmDane) << bledy(m).toStdString();
    ASSERT_NO_FATAL_FAILURE(wypelnij(kk->frmDane, {{"ID_MAGAZYNU", QStringLiteral("03")}, {"ID_KONTA_JV", QStringLiteral("202")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(kk));
    klawiatura::kliknijW(kk->grdNad);
    ASSERT_TRUE(klawiatura::strzalkamiDo([kk] { return kk->iIdNadrzedny() == 7; }));
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(kk->frmDane) << bledy(m).toStdString();
    ASSERT_NO_FATAL_FAILURE(wypelnij(kk->frmDane, {{"ID_MAGAZYNU", QStringLiteral("03")}, {"ID_KONTA_JV", QStringLiteral("401")}}));
    ASSERT_NO_FATAL_FAILURE(zapiszKlawiszem(kk));
    // The editor was filled with account numbers, while the table stores ids of the chart. The ids
    // are looked up so that the stored rows can be compared, and they are used again for the
    // positions.
    const int k202 = m.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '202'")).toInt();
    const int k401 = m.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401'")).toInt();
    // The rows are ordered in the inner query so that LIST joins them by document code. The result
    // is a text such as "1 a, 7 b", with a and b the ids of accounts 202 and 401.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT LIST(ID_KODU_DOK || ' ' || ID_KONTA_JV, ', ') FROM (SELECT ID_KODU_DOK, ID_KONTA_JV "
                                     "FROM XQ_KONTA_JV WHERE ID_MAGAZYNU = ? ORDER BY ID_KODU_DOK)"),
                      {idChemia}),
              QStringLiteral("1 %1, 7 %2").arg(k202).arg(k401));
    klawiatura::kliknijW(kk->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();

    // "System" → "Ustawienia systemu :  XQ": F2, the numbering by month, the deviations'
    // account 761, Ctrl+S.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("System"), QStringLiteral("Ustawienia systemu :  XQ")));
    ASSERT_TRUE(frmParametry) << bledy(m).toStdString();
    TfrmParametry *par = frmParametry;
    EXPECT_EQ(par->caption(), QStringLiteral("Parametry XQ"));
    EXPECT_FALSE(par->rgNumeracja->isEnabled()) << "read-only until F2";
    klawiatura::kliknijW(par->btnModyfikuj);
    klawisz(Qt::Key_F2);
    // F2 has to turn the read-only window into an editable one. Without this check the clicks
    // below would fall on disabled controls and the failure would show up much later.
    ASSERT_TRUE(par->rgNumeracja->isEnabled()) << bledy(m).toStdString();
    // The arrow toward the second choice, below or beside the first as the group lays them out.
    klawiatura::kliknijW(par->rgNumeracja->button(0));
    klawisz(par->rgNumeracja->button(1)->y() > par->rgNumeracja->button(0)->y() ? Qt::Key_Down : Qt::Key_Right);
    // Index 1 is the numbering by month. The same value is expected in the table and in DMM after
    // the save.
    EXPECT_EQ(par->rgNumeracja->itemIndex(), 1);
    klawiatura::kliknijW(par->cmbKontoOdchylen);
    // The entry is matched by the beginning of its text, so whatever follows the account's number
    // in the list does not matter.
    ASSERT_TRUE(klawiatura::strzalkamiDo([par] { return par->cmbKontoOdchylen->currentText().startsWith(QStringLiteral("761")); }));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    EXPECT_FALSE(frmParametry) << bledy(m).toStdString();
    const int k761 = m.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '761'")).toInt();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ZAKRES_NUMERACJI_DOK || ' ' || ID_KONTA_JV_ODCHYLEN FROM XQ_PARAMETRY WHERE ID = 1")),
              QStringLiteral("1 %1").arg(k761));
    // The values held by the running program must change with the save, not just the table. The
    // receipt made next in the same session is to be numbered by the new rule.
    EXPECT_EQ(DMM->iZakresNumeracji, 1);
    EXPECT_EQ(DMM->iIdKontaJVOdchylen, k761);

    // A receipt of four sacks into the new warehouse against its cost account, numbered 1 of
    // January.
    TfrmDokXQ *o = m.dokumenty(idChemia);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->lblMagazyn->text(), QStringLiteral("03  -  Chemia"));
    TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
    ASSERT_TRUE(g);
    const int pz = g->iIdDokumentu;
    // Four sacks at 30,00 make 120.00. The unit is not given, so the line has to take the item's
    // own, which is checked at the end, and the last argument is the cost account assigned above.
    ASSERT_NO_FATAL_FAILURE(m.pozycja(g, kodGipsu, QStringLiteral("4"), QStringLiteral("30,00"), k202));
    m.zamknijNaglowek(g);

    // Fifty kilograms issued by layers, typed in kilograms: two sacks leave the stock.
    TfrmDokumentyGlowka *rw = m.naglowek(o, 7, m.dostawca);
    ASSERT_TRUE(rw);
    const int dokRw = rw->iIdDokumentu;
    // The position is filled field by field here, and not through m.pozycja, because the unit has
    // to be changed between the item and the quantity.
    m.akcja(rw, "actDodaj")->trigger();
    TfrmDokumentyPozycje *p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    klawiatura::kliknijW(p->cmbIndeks);
    p->cmbIndeks->lineEdit()->selectAll();
    klawiatura::pisz(kodGipsu);
    // Tab leaves the item field, so that the units offered next are those that go with this item.
    // The kilogram is there because it shares the sack's group.
    klawisz(Qt::Key_Tab);
    klawiatura::kliknijW(p->cmbMiaryWprowadz);
    ASSERT_TRUE(klawiatura::strzalkamiDo([p] { return p->cmbMiaryWprowadz->currentText() == QStringLiteral("kg"); }))
        << "the kilogram is offered beside the sack";
    // Fifty kilograms at 25 to the sack are 50 / 25 = 2 sacks. A quantity taken without conversion
    // would ask for 50 sacks where the warehouse holds 4.
    ASSERT_NO_FATAL_FAILURE(klawiatura::zastap(p->edtIlosc, QStringLiteral("50")));
    klawiatura::kliknijW(p->cmbKP);
    // The cost account is matched by the id kept in the entry's data, so its caption plays no
    // part.
    ASSERT_TRUE(klawiatura::strzalkamiDo([p, k401] { return p->cmbKP->currentData().toInt() == k401; }));
    // This action issues the quantity from the layers and closes the form when it succeeds. The
    // form still being open is therefore reported with the program's messages.
    m.akcja(p, "actAutomat")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(frmDokumentyPozycje) << bledy(m).toStdString();
    m.zamknijNaglowek(rw);
    o->close();
    usunOdlozone();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_MIARY || ' ' || ILOSC || ' ' || ID_MIARY_WPROWADZ || ' ' || ILOSC_WPROWADZ || ' ' || CENA || ' ' "
                                     "|| WARTOSC FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"),
                      {dokRw}),
              QStringLiteral("%1 2.0000 %2 2.0000 30.00 60.0000").arg(wor).arg(m.kg))
        << "the issue by layers holds what it took in the layer's unit, the unit typed beside it";
    // Signed by the document, the stock is 4 - 2 = 2 sacks. Units are not mixed in the sum because
    // the lines hold their quantity in the item's own unit.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SUM(P.ILOSC * D.ZNAK) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                     "WHERE D.ID_MAGAZYNU = ?"),
                      {idChemia}),
              QStringLiteral("2.0000")) << "two sacks are left";
    // The receipt is number 1, and the second figure is 1 too, in line with the numbering by month
    // and a document of January. Its value is 4 * 30.00 = 120.00.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT NR_DOKUMENTU || ' ' || UNIKALNA_NUMERACJA || ' ' || WARTOSC FROM XQ_DOKUMENTY WHERE ID = ?"), {pz}),
              QStringLiteral("1 1 120.0000"));
    EXPECT_EQ(m.pozycje(pz), QStringList{QStringLiteral("%1 4.0000 30.00 120.0000").arg(kodGipsu)});
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_MIARY || ' ' || ID_KONTA_JV FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {pz}),
              QStringLiteral("%1 %2").arg(wor).arg(k202));
    m.zamknij();
}

// December closed from the keyboard: the warehouse reached in the closing window's list with the
// arrows, its button pressed with the space bar, the next year's database chosen in its dialog
// with the arrows and Enter, and January's opening balance of the layers left written there.
TEST(DrogaInwentaryzacji, DecemberClosedByKeysOpensJanuaryInTheNextYearsDatabase)
{
    // December is the month whose closing crosses into another database, so the test needs two of
    // them prepared before the closing window opens: this year's with the documents, and next
    // year's with the warehouse and the item but no stock.
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    // The next year's database, registered beside an inactive one of the same year, holds the
    // warehouse and the item as the year's opening carries them.
    const QString nastepna = m.folder.file(QStringLiteral("nastepny.fdb"));
    // The file has to be there before the statements that fill it, and before its path is entered
    // in the administrator's database.
    testenv::podstawBazeAktualna(nastepna);
    // The last closed day is 30 November, which makes December the month to be closed next. An
    // earlier date would have the window close another month and the dialog for the year would not
    // be reached.
    const QVariant listopad = QDateTime(QDate(kRok, 11, 30), QTime(0, 0));
    // Both databases get the same warehouse under the same id. MATCHING (ID) updates the row where
    // it already exists, so the statement serves the database that has the warehouse as well as
    // one that does not.
    for (const QString &baza : {m.inst.companyDb, nastepna})
        testenv::runStatement(baza, QStringLiteral("UPDATE OR INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, "
                                                   "CZY_NUMERY_AUTO, CZY_JV, CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) "
                                                   "VALUES (?, '01', 'Główny', ?, 1, 0, 0, 1, 0) MATCHING (ID)"),
                              {Magazynier::kGlowny, listopad});
    testenv::runStatement(nastepna, QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Materiały') "
                                                   "MATCHING (ID)"));
    // The item and its unit keep the ids they have in this year's database, as the opening
    // balance's lines have to refer to the same item on the other side.
    testenv::runStatement(nastepna, QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'CEM-1', 'Cement')"),
                          {Magazynier::kCement, m.kg});
    // Both entries point to the same file and the same year and differ in their active flag. The
    // dialog must therefore offer one of them, which shows that the flag is what decides.
    for (const auto &[id, nazwa, aktywna] : {std::tuple{901, "Firma - rok zamknięty", 0}, std::tuple{902, "Firma - następny rok", 1}})
        testenv::runStatement(m.inst.adminDb, QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                                                             "VALUES (?, ?, ?, ?, ?, 0, 'ADMIN', CURRENT_TIMESTAMP)"),
                              {id, QString::fromUtf8(nazwa), nastepna, kRok + 1, aktywna});
    // December's receipts: cement at two prices, five of the dearer issued.
    const QVariant grudzien = QDateTime(QDate(kRok, 12, 5), QTime(0, 0));
    // The code and the sign go together: 1 with +1 brings stock in, 7 with -1 takes it out. The
    // amounts are kept as text so that they reach the database exactly as written.
    struct Ruch {
        int kod, znak;
        const char *ilosc, *cena;
    };
    // What the layers hold afterwards is 4 at 2.00 and 6 - 5 = 1 at 2.50. The issue is entered at
    // the dearer price directly, so the split is set here and not worked out by the program.
    for (const Ruch &r : {Ruch{1, 1, "4", "2.00"}, Ruch{1, 1, "6", "2.50"}, Ruch{7, -1, "5", "2.50"}}) {
        // The id serves as the document's number as well. The closing question further down names
        // the numbers 101 to 103, so a document made earlier in this test would shift them and
        // break that text.
        const int dok = m.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        // The value goes into both the header and its line, so the two agree by construction:
        // 8.00, 15.00 and 12.50.
        const Decimal wartosc = d(r.ilosc) * d(r.cena);
        // The documents belong to period 12 and are neither approved nor posted, which is why the
        // closing question lists all three.
        m.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                                      "ZNAK, KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_KONTRAHENTA) VALUES (?, 12, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                       {dok, Magazynier::kGlowny, kRok, r.kod, dok, r.znak, grudzien, wartosc.toString(), m.dostawca});
        m.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, "
                                      "ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, 1)"),
                       {dok, Magazynier::kCement, m.kg, QLatin1String(r.ilosc), QLatin1String(r.cena), wartosc.toString(), grudzien, m.kg,
                        QLatin1String(r.ilosc)});
    }

    // "Gospodarka magazynowa" → "Zamknięcie miesiąca"; the warehouse with the arrows, its button
    // with Tab and the space bar.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Gospodarka magazynowa"), QStringLiteral("Zamknięcie miesiąca")));
    ASSERT_TRUE(frmZamkniecieMC) << bledy(m).toStdString();
    TfrmZamkniecieMC *zam = frmZamkniecieMC;
    klawiatura::kliknijW(zam->grdMagazyny);
    ASSERT_TRUE(klawiatura::strzalkamiDo([zam] { return zam->queMagazyny->fieldByName(QStringLiteral("ID")).asInteger() == Magazynier::kGlowny; }));
    ASSERT_TRUE(klawiatura::tabDo(zam->btnZamknijMagazyn));
    QString sTytul, sWybrana;
    bool bZamkniety = false;
    // The handler is set up before the key is pressed, because the dialog keeps the key press from
    // returning until it is closed. Its findings go into variables declared outside, to be checked
    // after the dialog has gone.
    auto wybor = testenv::whenDialogShown([&](QDialog *dlg) {
        // Another dialog is passed over by the failed cast. sTytul then stays empty and the
        // comparison with the title below reports it.
        auto *b = qobject_cast<TfrmInnaBaza *>(dlg);
        if (!b)
            return;
        sTytul = b->lblTytul1->text();
        EXPECT_EQ(fokus(), b->cmbBaza) << "the dialog opens in its list";
        EXPECT_EQ(b->cmbBaza->count(), 1) << "the inactive database is not offered";
        // The result of the arrows is not tested here. The text actually reached is kept before
        // Enter and compared afterwards, which also names the wrong choice if there was one.
        klawiatura::strzalkamiDo([b] { return b->cmbBaza->currentText() == QStringLiteral("Firma - następny rok"); });
        sWybrana = b->cmbBaza->currentText();
        klawisz(Qt::Key_Return);
        bZamkniety = !dlg->isVisible();
        if (!bZamkniety)
            dlg->reject(); // a dialog deaf to Enter fails the road instead of hanging it
    });
    // The Yes is for the closing question. The choice of the database is made by the handler above
    // and takes no queued answer.
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Space);
    EXPECT_TRUE(wybor.fired());
    EXPECT_EQ(sTytul, QStringLiteral("ZAMKNIĘCIE ROKU w magazynie."));
    EXPECT_EQ(sWybrana, QStringLiteral("Firma - następny rok"));
    EXPECT_TRUE(bZamkniety) << "Enter did not choose the database";
    // At least the question and the result must have been shown. This is checked before at(0) is
    // read.
    ASSERT_GE(m.boxes.count(), 2) << bledy(m).toStdString();
    // The question names December's documents not yet approved nor posted.
    EXPECT_EQ(m.boxes.boxes().at(0).text, QStringLiteral("Czy   zamykasz   miesiąc :  12.%1\n\nw   magazynie: Główny\n\n"
                                                         "Dokumenty ani zatwierdzone, ani zadekretowane do JV : 3\n"
                                                         "01 PZ 101, 01 PZ 102, 01 RW 103")
                                              .arg(kRok));
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Zamknięcie miesiąca P O P R A W N E !")) << bledy(m).toStdString();
    klawiatura::kliknijW(zam->grdMagazyny);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmZamkniecieMC) << "Esc closes the closing window";

    // January of the next year opens with what the layers hold: 4 at 2,00 and 1 at 2,50.
    QStringList bo;
    // The opening balance is looked for in the next year's file, as document code 0 in period 1.
    // Ordering by price puts the layer at 2.00 first.
    testenv::runStatement(nastepna,
                          QStringLiteral("SELECT D.WARTOSC, P.ILOSC, P.CENA, P.WARTOSC FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = "
                                         "P.ID_DOKUMENTU WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = 1 AND D.ID_KODU_DOK = 0 ORDER BY P.CENA"),
                          {Magazynier::kGlowny}, &bo);
    // The header's value stands on both rows: 4 * 2.00 + 1 * 2.50 = 10.50. The lines keep their
    // layers' prices and are not merged into 5 at one average price.
    EXPECT_EQ(bo, (QStringList{QStringLiteral("10.5000 4.0000 2.00 8.0000"), QStringLiteral("10.5000 1.0000 2.50 2.5000")}));
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_OKRESU = 1 AND ID_KODU_DOK = 0 AND ID_MAGAZYNU = ?"),
                      {Magazynier::kGlowny}),
              QStringLiteral("0"))
        << "nothing of January goes into this year's database";
    // The closing date and the lock have to agree on both sides of the year, so the same text is
    // expected from both files.
    for (const QString &baza : {m.inst.companyDb, nastepna})
        EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT CAST(DATA_ZAMKNIECIA AS DATE) || ' ' || BLOKADA_BO FROM KL_MAGAZYNY WHERE ID = ?"),
                                        {Magazynier::kGlowny})
                      .toString(),
                  QStringLiteral("%1-12-30 1").arg(kRok))
            << baza.toStdString();
    m.zamknij();
}

// A count taken over from the book by "Wspomaganie...", and a receipt typed after the sheets were
// printed: "Pobierz Stan Księgowy" brings its layer in as a position on no sheet, which the
// closing settles as a shortage, since nobody counted it. Both buttons reached with Tab.
TEST(DrogaInwentaryzacji, AReceiptAfterTheSheetsIsFetchedFromTheBookAndSettledAsAShortage)
{
    // The road has two visits to the positions window with a receipt between them. The first visit
    // prints the sheets and fills in the count, and the second reads the book again, so the second
    // layer arrives when the counting is already over.
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();
    // Enters one receipt of cement, from opening the documents window to closing it. The lambda
    // returns nothing so that ASSERT can be used inside, and its callers wrap it to stop the test
    // when it fails.
    const auto przyjmij = [&m](const char *ilosc, const char *cena) {
        TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
        ASSERT_TRUE(o);
        TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
        ASSERT_TRUE(g);
        ASSERT_NO_FATAL_FAILURE(m.pozycja(g, QStringLiteral("CEM-1"), QLatin1String(ilosc), QLatin1String(cena)));
        m.zamknijNaglowek(g);
        o->close();
        usunOdlozone();
    };
    ASSERT_NO_FATAL_FAILURE(przyjmij("10", "2,00"));
    const QDate dzien(kRok, 1, 20);
    const int idInw = m.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_INWENTARYZACJA_ID, 1) FROM RDB$DATABASE")).toInt();
    // The row has no settlement date, so the inventory is open and its positions can still be made
    // and counted.
    m.firmaWartosc(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ) VALUES (?, ?, ?, 'Roczna')"),
                   {idInw, Magazynier::kGlowny, QDateTime(dzien, QTime(0, 0))});

    // The list, Enter on the inventory, the button of the positions window reached with Tab.
    const auto pozycje = [&m]() -> TfrmInwentaryzacjaPozycje * {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Failure
        // is passed on as a null pointer, which the callers assert on.
        EXPECT_TRUE(zMenu(m.okno.get(), QStringLiteral("Gospodarka magazynowa"), QStringLiteral("Inwentaryzacja")));
        if (!frmInwentaryzacja)
            return nullptr;
        klawiatura::kliknijW(frmInwentaryzacja->grdInwent);
        klawisz(Qt::Key_Return);
        return m.okno->findChild<TfrmInwentaryzacjaPozycje *>();
    };
    const auto przycisk = [](TfrmInwentaryzacjaPozycje *p, const char *nazwa) {
        auto *b = p->findChild<QPushButton *>(QLatin1String(nazwa));
        EXPECT_TRUE(b) << nazwa;
        if (!b)
            return;
        // The walk with Tab starts from the grid, so the button is reached from the same place on
        // every call. The deferred deletions at the end let a window opened or closed by the
        // button settle.
        klawiatura::kliknijW(p->grdInwentPoz);
        EXPECT_TRUE(klawiatura::tabDo(b)) << nazwa;
        klawisz(Qt::Key_Space);
        usunOdlozone();
    };
    const auto zamknijOkna = [](TfrmInwentaryzacjaPozycje *p) {
        // The positions are closed first because the list behind them takes keys again only when
        // they have gone. After this call the pointer passed in no longer refers to a window, so
        // poz has to be fetched again.
        klawiatura::kliknijW(p->grdInwentPoz);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
        ASSERT_TRUE(frmInwentaryzacja);
        klawiatura::kliknijW(frmInwentaryzacja->grdInwent);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
        ASSERT_FALSE(frmInwentaryzacja);
    };
    TfrmInwentaryzacjaPozycje *poz = pozycje();
    ASSERT_TRUE(poz) << bledy(m).toStdString();
    przycisk(poz, "btnArkusze");
    auto *ark = m.okno->findChild<TfrmWydrukArkuszyInwentaryzacji *>();
    ASSERT_TRUE(ark);
    auto *btnWydruk1 = ark->findChild<QPushButton *>(QStringLiteral("btnWydruk1"));
    ASSERT_TRUE(btnWydruk1 && klawiatura::tabDo(btnWydruk1));
    // The text of the printout is not needed here. The print is made for its effect, the one
    // position for the cement at 2.00.
    wydrukujKlawiszem(m.folder.file(QStringLiteral("asn.pdf")), QKeySequence(Qt::Key_Space));
    klawiatura::kliknijW(btnWydruk1);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_EQ(poz->queInwentPoz->recordCount(), 1);

    // "Wspomaganie...": the count is the book's.
    m.boxes.clear();
    przycisk(poz, "btnWspomaganie");
    EXPECT_EQ(m.boxes.count(), 0) << bledy(m).toStdString();
    // The book quantity of 10 has been copied into the count, so this position has no difference
    // and will not appear in the settlement.
    EXPECT_EQ(poz->queInwentPoz->fieldByName(QStringLiteral("ILOSC_WPROWADZ")).asDecimal().rescaled(4).toString(), QStringLiteral("10.0000"));
    ASSERT_NO_FATAL_FAILURE(zamknijOkna(poz));

    // Five more cement come in after the sheets; the book stock fetched brings them in unseen.
    ASSERT_NO_FATAL_FAILURE(przyjmij("5", "3,00"));
    poz = pozycje();
    ASSERT_TRUE(poz) << bledy(m).toStdString();
    m.boxes.clear();
    przycisk(poz, "btnRozlicz");
    EXPECT_EQ(m.boxes.count(), 0) << bledy(m).toStdString();
    // The window must be usable again after the book has been read, with the waiting panel hidden.
    // Both are checked because the button's work disables one and shows the other while it runs.
    EXPECT_TRUE(poz->isEnabled());
    EXPECT_FALSE(poz->pnlPobieranie->isVisible()) << "the waiting panel goes once the book is read";
    EXPECT_EQ(poz->queInwentPoz->recordCount(), 1) << "the position on no sheet is not shown";
    QStringList wiersze;
    // The database is read because the window hides the fetched position. COALESCE shows a count
    // that was not entered as 0, so both rows have the same shape.
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT STATUS, NR_POZYCJI, CENA, ILOSC, WARTOSC, COALESCE(ILOSC_WPROWADZ, 0) FROM "
                                         "XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ? ORDER BY CENA"),
                          {idInw}, &wiersze);
    // The counted position keeps its 10.0000 on both sides. The fetched one has status -1 and
    // number 0, a book quantity of 5.0000 worth 15.0000 and no count, which makes the whole of it
    // a difference.
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("0 1 2.00 10.0000 20.0000 10.0000"), QStringLiteral("-1 0 3.00 5.0000 15.0000 0.0000")}));

    // Closed on the 25th and settled: one P- of the five nobody counted.
    auto *bbZakoncz = frmInwentaryzacja->findChild<QPushButton *>(QStringLiteral("bbZakoncz"));
    klawiatura::kliknijW(poz->grdInwentPoz);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_TRUE(frmInwentaryzacja && bbZakoncz);
    TfrmInwentaryzacja *lista = frmInwentaryzacja;
    klawiatura::kliknijW(lista->grdInwent);
    ASSERT_TRUE(klawiatura::tabDo(bbZakoncz));
    klawisz(Qt::Key_Space);
    auto *zamk = m.okno->findChild<TfrmZamknijInwentaryzacje *>();
    ASSERT_TRUE(zamk);
    // The date is typed without a click, so this relies on the closing window opening with the
    // keyboard in its date field.
    klawiatura::pisz(QDate(kRok, 1, 25).toString(QStringLiteral("dd.MM.yyyy")));
    auto *btnZamknij = zamk->findChild<QPushButton *>(QStringLiteral("btnZamknij"));
    ASSERT_TRUE(btnZamknij && klawiatura::tabDo(btnZamknij));
    klawisz(Qt::Key_Space);
    usunOdlozone();
    // As the window may close by itself or stay open after the message, it is closed with Esc only
    // when it is found. The list would otherwise not take the next keys.
    if (auto *z = m.okno->findChild<TfrmZamknijInwentaryzacje *>()) {
        klawiatura::kliknijW(z->edtDataRozliczenia);
        klawisz(Qt::Key_Escape);
        usunOdlozone();
    }
    auto *bbDokumentPR = lista->findChild<QPushButton *>(QStringLiteral("bbDokumentPR"));
    ASSERT_TRUE(bbDokumentPR);
    klawiatura::kliknijW(lista->grdInwent);
    ASSERT_TRUE(klawiatura::tabDo(bbDokumentPR));
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Space);
    // With no surplus the message names (P-) alone, although the inventory has a counted position
    // as well: 10 against 10 gives nothing to settle.
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("W miesiącu :  01-%1 utworzono dokumenty  (P-)   ").arg(kRok)) << bledy(m).toStdString();
    QStringList pr;
    testenv::runStatement(m.inst.companyDb,
                          QStringLiteral("SELECT D.ID_KODU_DOK, D.WARTOSC, P.ILOSC, P.CENA FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = "
                                         "P.ID_DOKUMENTU WHERE D.ID_KODU_DOK IN (14, 15)"),
                          {}, &pr);
    // One document of one line: 5.0000 at 3.00, worth 15.0000. The uncounted layer is written off
    // at its own price and not at that of the counted cement.
    EXPECT_EQ(pr, QStringList{QStringLiteral("15 15.0000 5.0000 3.00")});
    // By sign the quantities are 10 + 5 - 5 = 10 and the values 20 + 15 - 15 = 20, so the P- takes
    // out the late layer in full and leaves the counted one whole.
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT SUM(P.ILOSC * D.ZNAK) || ' ' || SUM(P.WARTOSC * D.ZNAK) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                     "ON D.ID = P.ID_DOKUMENTU WHERE D.ID_MAGAZYNU = ?"),
                      {Magazynier::kGlowny}),
              QStringLiteral("10.0000 20.0000")) << "the stock is what was counted";
    klawiatura::kliknijW(lista->grdInwent);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    m.zamknij();
}

} // namespace drogainwentaryzacji
