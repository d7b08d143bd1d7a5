// A bookkeeper's road through the dictionaries from the keyboard, on a database as a new
// installation brings it up to date: a department and an operation scheme, a currency with a
// rate, and a paragraph with a cost position, each added in its editor, its twin refused with
// nothing lost, found again by the list's search field, changed from there, printed and read
// back where the list prints, and deleted after the list's question.

#include "bazaaktualna.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmbanki.h"
#include "dictionaries/tfrmdzial.h"
#include "dictionaries/tfrmdzialdane.h"
#include "dictionaries/tfrmkartotekadane.h"
#include "dictionaries/tfrmkartotekalista.h"
#include "dictionaries/tfrmparagraf.h"
#include "dictionaries/tfrmparagrafdane.h"
#include "dictionaries/tfrmparagrafkosztdane.h"
#include "dictionaries/tfrmschematy_operacji.h"
#include "dictionaries/tfrmschematy_operacjidane.h"
#include "dictionaries/tfrmwaluta.h"
#include "dictionaries/tfrmwalutakurs.h"

#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/responder.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using testenv::Button;

const QString kNaglowek = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");

// The focused field's text replaced by what is typed, and left with Tab.
void zastap(const QString &tekst)
{
    QWidget *w = fokus();
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    pisz(tekst);
    klawisz(Qt::Key_Tab);
}

// What the list's Ctrl+P printed, read back from the PDF of its preview; "" without poppler.
QString drukuj(const QString &plik)
{
    // The printout's column choice comes first: its own Ctrl+P prints the columns the grid shows.
    bool bZamknieta = false;
    auto kolumny = testenv::whenDialogShown(QStringLiteral("frmDynamicPole"), [&](QDialog *d) {
        klawisz(Qt::Key_P, Qt::ControlModifier);
        bZamknieta = !d->isVisible();
        if (!bZamknieta)
            d->reject();
    });
    testenv::ZapisPodgladu zapis(plik);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(kolumny.fired());
    EXPECT_TRUE(bZamknieta) << "Ctrl+P closes the column choice";
    EXPECT_EQ(zapis.strony(), 1);
    if (!testenv::requirePdftotext())
        return {};
    return testenv::pdfLinesText(plik);
}

struct Slownik {
    const char *nazwa;
    std::function<void()> otworz;
    QString tytul, tabela, kolumnaKodu;
    // What is typed into the editor's fields in their Tab order, and the name changed later.
    QStringList pola;
    QString nowaNazwa;
    QString duplikat;     // the line refusing the same code again
    QString pytanieUsun;
};

// A dictionary of the stand-alone template kept from the keyboard: Ins, the fields, Ctrl+S;
// the same code again refused; found by the search field, F2 there, renamed; Ctrl+P; Ctrl+Del.
TEST(DrogaSlownikow, ADepartmentAndAnOperationSchemeAddedChangedPrintedAndDeletedByKeys)
{
    const Slownik slowniki[] = {
        {"dział", [] { dmKartoteka->DzialMDI(); }, QStringLiteral("Rozdzialy."), QStringLiteral("JV_DZIAL"),
         QStringLiteral("KOD_JV"), {QStringLiteral("92601"), QStringLiteral("Obiekty sportowe")},
         QStringLiteral("Obiekty sportowe i baseny"), QStringLiteral("1. Kod JV musi być unikalny!\n"),
         QStringLiteral("Usunąć wybrany Dzial ?")},
        {"schemat operacji", [] { dmKartoteka->SchematOperacjiMDI(); }, QStringLiteral("Schematy operacji"),
         QStringLiteral("JV_SCHEMATY_OPERACJI"), QStringLiteral("SYMBOL"),
         {QStringLiteral("wb"), QStringLiteral("Wyciąg bankowy"), QStringLiteral("Wpływy i wydatki z rachunku")},
         QStringLiteral("Wyciąg bankowy dzienny"), QStringLiteral("1. Symbol operacji księgowej musi być unikalny !\n"),
         QStringLiteral("Usunąć wybrany schemat operacji ?")},
    };
    for (const Slownik &d : slowniki) {
        SCOPED_TRACE(d.nazwa);
        aktualna::Stol s;
        d.otworz();
        auto *l = s.p.okno<TfrmKartotekaLista>();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->caption(), d.tytul);
        const QString kod = d.pola.first().toUpper();
        auto ile = [&] {
            return s.wartosc(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d.tabela, d.kolumnaKodu), {kod}).toInt();
        };

        klawiatura::kliknijW(l->grdGrid);
        klawisz(Qt::Key_Insert);
        auto *e = s.p.okno<TfrmKartotekaDane>();
        ASSERT_TRUE(e);
        const QString pierwsze = fokus()->objectName();
        for (const QString &p : d.pola)
            zastap(p);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        pulpit::usunZamkniete();
        ASSERT_FALSE(s.p.okno<TfrmKartotekaDane>()) << qPrintable(s.boxes.texts().join('|'));
        ASSERT_EQ(ile(), 1) << "the code is stored as the editor shows it: " << qPrintable(kod);
        EXPECT_EQ(fokus(), l->grdGrid);

        // The same code again: refused with the numbered line, what was typed stays; Esc, No.
        klawisz(Qt::Key_Insert);
        e = s.p.okno<TfrmKartotekaDane>();
        ASSERT_TRUE(e);
        ASSERT_EQ(fokus()->objectName(), pierwsze) << "the editor opens in its first field";
        for (const QString &p : d.pola)
            zastap(p);
        s.boxes.clear();
        klawisz(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(s.boxes.count(), 1);
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(s.boxes.last().text, kNaglowek + d.duplikat);
        ASSERT_TRUE(s.p.okno<TfrmKartotekaDane>());
        s.boxes.answer(Button::No);
        klawisz(Qt::Key_Escape);
        pulpit::usunZamkniete();
        ASSERT_FALSE(s.p.okno<TfrmKartotekaDane>());
        EXPECT_EQ(ile(), 1);
        EXPECT_EQ(s.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));

        // Found by the search field; F2 from there opens it; the name changed.
        klawiatura::kliknijW(l->edtTekst);
        pisz(kod);
        ASSERT_EQ(l->queData->fieldByName(d.kolumnaKodu).asString(), kod);
        klawisz(Qt::Key_F2);
        e = s.p.okno<TfrmKartotekaDane>();
        ASSERT_TRUE(e) << "F2 reaches the list from its search field";
        klawisz(Qt::Key_Tab);
        zastap(d.nowaNazwa);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        pulpit::usunZamkniete();
        ASSERT_FALSE(s.p.okno<TfrmKartotekaDane>()) << qPrintable(s.boxes.texts().join('|'));
        EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA || ' ' || ZMIENIL FROM %1 WHERE %2 = ?").arg(d.tabela, d.kolumnaKodu),
                            {kod})
                      .toString(),
                  d.nowaNazwa + QStringLiteral(" ADMIN"));

        // Printed from the grid: the changed row is on the page.
        klawiatura::kliknijW(l->grdGrid);
        const QString tekst = drukuj(s.p.sesja.folder.file(QStringLiteral("slownik.pdf")));
        if (!tekst.isNull()) {
            EXPECT_TRUE(tekst.contains(kod + QLatin1Char(' ') + d.nowaNazwa)) << qPrintable(tekst);
        }

        // The grid's pop-up menu by the menu key, "&Usuń" by its letter: the question, No: it stays.
        klawiatura::kliknijW(l->grdGrid);
        {
            const QPoint miejsce(20, 30);
            QContextMenuEvent e(QContextMenuEvent::Keyboard, miejsce, l->grdGrid->mapToGlobal(miejsce));
            QApplication::sendEvent(l->grdGrid, &e);
            QCoreApplication::processEvents();
        }
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, l->PopUp);
        s.boxes.clear();
        s.boxes.answer(Button::No);
        QTest::keyClick(menu, Qt::Key_U);
        QCoreApplication::processEvents();
        ASSERT_EQ(s.boxes.count(), 1) << qPrintable(s.boxes.texts().join('|'));
        EXPECT_EQ(s.boxes.last().text, d.pytanieUsun);
        EXPECT_EQ(ile(), 1);

        // Ctrl+Del from the search field, the dictionary's question, Yes: gone.
        klawiatura::kliknijW(l->edtTekst);
        s.boxes.clear();
        s.boxes.answer(Button::Yes);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(s.boxes.count(), 1) << qPrintable(s.boxes.texts().join('|'));
        EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(s.boxes.last().text, d.pytanieUsun);
        EXPECT_EQ(ile(), 0);
        // Esc in the search field closes the list.
        ASSERT_EQ(fokus(), l->edtTekst);
        klawisz(Qt::Key_Escape);
        pulpit::usunZamkniete();
        EXPECT_FALSE(s.p.okno<TfrmKartotekaLista>());
    }
}

// The object names of the fields Tab reaches from the focused one, `ile` presses on.
QStringList kolejnoscTab(int ile)
{
    QStringList nazwy{fokus()->objectName()};
    for (int i = 0; i < ile; ++i) {
        klawisz(Qt::Key_Tab);
        nazwy << fokus()->objectName();
    }
    return nazwy;
}

// A currency typed in its list, its twin refused, found and renamed; a rate of it typed in the
// rates list with the currency found by its symbol, changed, printed and deleted; then the
// currency deleted.
TEST(DrogaSlownikow, ACurrencyWithARateAddedChangedPrintedAndDeletedByKeys)
{
    aktualna::Stol s;
    dmKartoteka->WalutyMDI();
    auto *waluty = s.p.okno<TfrmWaluta>();
    ASSERT_TRUE(waluty);
    EXPECT_EQ(waluty->caption(), QStringLiteral("Waluty "));
    auto ile = [&] { return s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY WHERE SYMBOL = 'CHF'")).toInt(); };

    klawiatura::kliknijW(waluty->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmWalutaDane *w = waluty->dane();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->caption(), QStringLiteral("Nowa waluta."));
    ASSERT_EQ(fokus(), w->edtSymbol);
    zastap(QStringLiteral("chf"));
    ASSERT_EQ(fokus(), w->edtOpis);
    zastap(QStringLiteral("frank"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(w->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    ASSERT_EQ(ile(), 1) << "the symbol is stored in capitals";
    EXPECT_EQ(fokus(), waluty->grdGrid);
    // Its twin is refused; Esc and No leave the one.
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(w->isVisible());
    zastap(QStringLiteral("CHF"));
    zastap(QStringLiteral("drugi frank"));
    s.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, kNaglowek + QStringLiteral("2.Pole SYMBOL musi być unikalne!\n"));
    ASSERT_TRUE(w->isVisible());
    s.boxes.answer(Button::No);
    klawisz(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ile(), 1);
    // Found by the search field and renamed from there.
    klawiatura::kliknijW(waluty->edtTekst);
    pisz(QStringLiteral("CHF"));
    ASSERT_EQ(w->queDane->fieldByName(QStringLiteral("SYMBOL")).asString(), QStringLiteral("CHF"));
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(w->isVisible()) << "F2 reaches the list from its search field";
    EXPECT_EQ(w->caption(), QStringLiteral("Edycja waluty CHF."));
    klawisz(Qt::Key_Tab);
    zastap(QStringLiteral("frank szwajc."));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(w->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT OPIS FROM KL_WALUTY WHERE SYMBOL = 'CHF'")).toString(), QStringLiteral("frank szwajc."));
    const int idChf = s.wartosc(QStringLiteral("SELECT ID FROM KL_WALUTY WHERE SYMBOL = 'CHF'")).toInt();

    // A rate of it: the symbol typed finds the currency, the day stays the working day.
    dmKartoteka->WalutyKursMDI();
    auto *kursy = s.p.okno<TfrmWalutaKurs>();
    ASSERT_TRUE(kursy);
    EXPECT_EQ(kursy->caption(), QStringLiteral("Kursy walut"));
    klawiatura::kliknijW(kursy->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmWalutaKursDane *k = kursy->dane();
    ASSERT_TRUE(k->isVisible());
    EXPECT_EQ(k->caption(), QStringLiteral("Nowa kurs walutowy."));
    ASSERT_EQ(fokus(), k->edtSymbol);
    pisz(QStringLiteral("CHF"));
    EXPECT_EQ(kolejnoscTab(3).join(' '), QStringLiteral("edtSymbol edtNumer edtDzien edtKurs"))
        << "the name is skipped, the buttons have their keys";
    EXPECT_EQ(k->edtOpis->text(), QStringLiteral("frank szwajc."));
    EXPECT_FALSE(s.p.okno<TfrmWaluta>() != waluty) << "a symbol that exists opens no picker";
    klawiatura::kliknijW(k->edtNumer);
    zastap(QStringLiteral("250/A"));
    klawisz(Qt::Key_Tab);
    ASSERT_EQ(fokus(), k->edtKurs);
    zastap(QStringLiteral("4,5678"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(k->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    const QString dzien = dmMain->PobierzProgramData().date().toString(Qt::ISODate);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT WALUTA_ID || ' ' || NUMER || ' ' || CAST(DZIEN AS DATE) || ' ' || KURS "
                                       "FROM KL_WALUTY_KURS WHERE WALUTA_ID = ?"),
                        {idChf})
                  .toString(),
              QStringLiteral("%1 250/A %2 4.5678").arg(idChf).arg(dzien));
    EXPECT_EQ(fokus(), kursy->grdGrid);
    // F2 on it, the rate changed.
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(k->isVisible());
    // The day as the installation writes dates.
    EXPECT_EQ(k->caption(), QStringLiteral("Edycja kursu walutowego CHF z dnia %1.")
                                .arg(sys::formatDate(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData().date())));
    EXPECT_EQ(k->caption().section(QLatin1Char(' '), -1), k->edtDzien->text() + QLatin1Char('.'));
    klawiatura::kliknijW(k->edtKurs);
    zastap(QStringLiteral("4,6"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(k->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT '' || KURS FROM KL_WALUTY_KURS WHERE WALUTA_ID = ?"), {idChf}).toString(),
              QStringLiteral("4.6000"));
    // Printed from the grid.
    klawiatura::kliknijW(kursy->grdGrid);
    const QString tekst = drukuj(s.p.sesja.folder.file(QStringLiteral("kursy.pdf")));
    if (!tekst.isNull()) {
        EXPECT_TRUE(tekst.contains(QStringLiteral("CHF")) && tekst.contains(QStringLiteral("4,6000"))) << qPrintable(tekst);
    }
    // Ctrl+Del, "Usunąć?", Yes: the rate goes, then the currency it used.
    for (TfrmQZGrid *lista : {static_cast<TfrmQZGrid *>(kursy), static_cast<TfrmQZGrid *>(waluty)}) {
        SCOPED_TRACE(qPrintable(lista->caption()));
        klawiatura::kliknijW(lista->grdGrid);
        if (lista == waluty)
            pisz(QStringLiteral("CHF"));
        s.boxes.clear();
        s.boxes.answer(Button::Yes);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(s.boxes.count(), 1) << qPrintable(s.boxes.texts().join('|'));
        EXPECT_EQ(s.boxes.last().text, QStringLiteral("Usunąć?"));
    }
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_WALUTY_KURS WHERE WALUTA_ID = ?"), {idChf}).toInt(), 0);
    EXPECT_EQ(ile(), 0);
}

// A paragraph typed in its editor, a cost position added in the editor's grid by Ins, the
// position's twin refused, the paragraph found again by the search field and renamed, and
// deleted with its position after the list's question.
TEST(DrogaSlownikow, AParagraphWithACostPositionAddedChangedAndDeletedByKeys)
{
    aktualna::Stol s;
    dmKartoteka->ParagrafMDI();
    auto *l = s.p.okno<TfrmParagraf>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), QStringLiteral("Paragrafy"));
    klawiatura::kliknijW(l->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmParagrafDane *e = l->dane();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->caption(), QStringLiteral("Nowy paragraf JV."));
    ASSERT_EQ(fokus(), e->edtKod);
    zastap(QStringLiteral("4999"));
    ASSERT_EQ(fokus(), e->edtNazwa);
    zastap(QStringLiteral("Wydatki próbne"));
    ASSERT_EQ(fokus(), e->edtOpis);
    pisz(QStringLiteral("Na sprawdzenie"));
    // Ins in the positions' grid saves the paragraph first and opens the position's editor.
    klawiatura::kliknijW(e->grdGrid);
    klawisz(Qt::Key_Insert);
    const int idPar = s.wartosc(QStringLiteral("SELECT ID FROM JV_PARAGRAFY WHERE KOD_JV = '4999'")).toInt();
    ASSERT_GT(idPar, 0) << qPrintable(s.boxes.texts().join('|'));
    auto *poz = static_cast<TfrmParagrafKosztDane *>(e->frmPozycja.data());
    ASSERT_TRUE(poz);
    ASSERT_TRUE(poz->isVisible());
    EXPECT_EQ(poz->caption(), QStringLiteral("Nowa pozycja kosztowa paragrafu 4999"));
    ASSERT_EQ(fokus(), poz->edtKod);
    zastap(QStringLiteral("01"));
    zastap(QStringLiteral("Materiały"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(poz->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT KOD_JV || ' ' || NAZWA FROM JV_PARAGRAFY_KOSZT WHERE PARAGRAF_ID = ?"), {idPar})
                  .toString(),
              QStringLiteral("01 Materiały"));
    EXPECT_EQ(fokus(), e->grdGrid) << "the cursor is back in the positions";
    // The same code under this paragraph again: refused, Esc and No keep the one.
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(poz->isVisible());
    ASSERT_EQ(fokus(), poz->edtKod) << "the editor opens again in its first field, not "
                                     << qPrintable(fokus() ? fokus()->objectName() : QString());
    zastap(QStringLiteral("01"));
    zastap(QStringLiteral("Drugie"));
    s.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text.toStdString(), (kNaglowek + QStringLiteral("2.Pole KOD JV  musi być unikalne!\n")).toStdString());
    s.boxes.answer(Button::No);
    klawisz(Qt::Key_Escape);
    EXPECT_FALSE(poz->isVisible());
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY_KOSZT WHERE PARAGRAF_ID = ?"), {idPar}).toInt(), 1);
    EXPECT_EQ(fokus(), e->grdGrid) << "the cursor is back in the positions";
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(e->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT OPIS FROM JV_PARAGRAFY WHERE ID = ?"), {idPar}).toString(),
              QStringLiteral("Na sprawdzenie"));

    // Found by the search field, F2 there, renamed.
    klawiatura::kliknijW(l->edtTekst);
    pisz(QStringLiteral("4999"));
    ASSERT_EQ(e->queDane->fieldByName(QStringLiteral("ID")).asInteger(), idPar);
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(e->isVisible()) << "F2 reaches the list from its search field";
    EXPECT_EQ(e->caption(), QStringLiteral("Edycja paragrafu JV : 4999."));
    klawiatura::kliknijW(e->edtNazwa);
    zastap(QStringLiteral("Wydatki sprawdzone"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(e->isVisible()) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA || ' ' || ZMIENIL FROM JV_PARAGRAFY WHERE ID = ?"), {idPar}).toString(),
              QStringLiteral("Wydatki sprawdzone ADMIN"));

    // Printed from the list: the renamed paragraph is on the page.
    klawiatura::kliknijW(l->grdGrid);
    const QString tekst = drukuj(s.p.sesja.folder.file(QStringLiteral("paragrafy.pdf")));
    if (!tekst.isNull()) {
        EXPECT_TRUE(tekst.contains(QStringLiteral("4999 Wydatki sprawdzone"))) << qPrintable(tekst);
    }

    // Ctrl+Del in the list, its question, Yes: the paragraph goes with its position.
    klawiatura::kliknijW(l->grdGrid);
    s.boxes.clear();
    s.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(s.boxes.count(), 1) << qPrintable(s.boxes.texts().join('|'));
    EXPECT_EQ(s.boxes.last().caption, QStringLiteral("Usuwanie"));
    EXPECT_EQ(s.boxes.last().text, QStringLiteral("Usunąć wybrany paragraf?"));
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY WHERE ID = ?"), {idPar}).toInt(), 0);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PARAGRAFY_KOSZT WHERE PARAGRAF_ID = ?"), {idPar}).toInt(), 0);
}

// Every way to every action of these dictionaries' lists (keys in the grid and in the search
// field, buttons, the right-click menu, Enter and a double click): a user who may only view
// them is refused each writing way with the rights box and nothing is written, while a user
// with every right is never refused.
TEST(DrogaSlownikow, AUserWhoMayOnlyViewIsRefusedEveryWritingWayOfTheDictionaries)
{
    aktualna::Stol s;
    s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (90, '92601', 'Obiekty sportowe', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_SCHEMATY_OPERACJI (ID, SYMBOL, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (190, 'WB', 'Wyciąg bankowy', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO KL_WALUTY_KURS (ID, WALUTA_ID, NUMER, DZIEN, KURS, DODAL, DATA_DODANIA) "
                         "VALUES (290, 1, '1/A', '2010-05-12', 4.1234, 'TEST', CURRENT_TIMESTAMP)"));
    const QString adminDb = s.p.sesja.inst.adminDb;
    const QStringList klasy = {QStringLiteral("TfrmDzial"), QStringLiteral("TfrmSchematy_Operacji"), QStringLiteral("TfrmWaluta"),
                               QStringLiteral("TfrmWalutaKurs"), QStringLiteral("TfrmParagraf")};
    const int pelny = testenv::uzytkownikZPrawami(adminDb, klasy.first(), 1, 1, 1, 1);
    const int podglad = testenv::uzytkownikZPrawami(adminDb, klasy.first(), 1, 0, 0, 0);
    for (const QString &k : klasy.mid(1))
        testenv::dodajPrawaOkna(adminDb, podglad, k, 1, 0, 0, 0);
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    const QStringList odmowy = {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania};
    const auto stan = [&] {
        QStringList w;
        for (const char *t : {"JV_DZIAL", "JV_SCHEMATY_OPERACJI", "KL_WALUTY", "KL_WALUTY_KURS", "JV_PARAGRAFY", "JV_PARAGRAFY_KOSZT"})
            w << QString::fromLatin1(t) + QLatin1Char(':')
                     + s.wartosc(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(ID), 0) FROM %1").arg(QLatin1String(t))).toString();
        w << s.wartosc(QStringLiteral("SELECT LIST(ID || NAZWA || COALESCE(ZMIENIL, ''), ';') FROM JV_DZIAL")).toString()
          << s.wartosc(QStringLiteral("SELECT LIST(ID || SYMBOL || NAZWA || COALESCE(ZMIENIL, ''), ';') FROM JV_SCHEMATY_OPERACJI")).toString()
          << s.wartosc(QStringLiteral("SELECT LIST(ID || SYMBOL || COALESCE(OPIS, ''), ';') FROM KL_WALUTY")).toString()
          << s.wartosc(QStringLiteral("SELECT LIST(ID || KURS || COALESCE(NUMER, ''), ';') FROM KL_WALUTY_KURS")).toString()
          << s.wartosc(QStringLiteral("SELECT LIST(ID || COALESCE(ZMIENIL, ''), ';') FROM JV_PARAGRAFY")).toString();
        return w;
    };
    // Each window opened anew on the row its ways start from.
    const auto okno = [&](std::function<void()> otworz, std::function<QWidget *()> znajdz, std::function<fb::DataSet *(QWidget *)> zbior,
                          int iId) {
        return [=]() -> QWidget * {
            QWidget *w = znajdz();
            if (!w) {
                otworz();
                QCoreApplication::processEvents();
                w = znajdz();
            }
            if (!w || !zbior(w) || !zbior(w)->locate(QStringLiteral("ID"), iId))
                return nullptr;
            w->setEnabled(true);
            return w;
        };
    };
    const auto lista = [](QWidget *w) -> fb::DataSet * { return static_cast<TfrmKartotekaLista *>(w)->queData; };
    const auto siatka = [](QWidget *w) -> fb::DataSet * { return static_cast<TfrmQZGrid *>(w)->grdGrid->dataSet(); };
    const QStringList doOdczytu = {QStringLiteral("frmPreview"), QStringLiteral("frmColumns"), QStringLiteral("frmDynamicPole"),
                                   QStringLiteral("TfrmFiltrWybor")};
    const QStringList zamkniecie = {QStringLiteral("actAnuluj"), QStringLiteral("btnAnuluj"), QStringLiteral("actZamknij"),
                                    QStringLiteral("btnZamknij")};
    const testenv::DrogiOkna okna[] = {
        {"departments", okno([] { dmKartoteka->DzialMDI(); }, [&] { return static_cast<QWidget *>(s.p.okno<TfrmDzial>()); }, lista, 90),
         QStringLiteral("edtTekst"), doOdczytu, zamkniecie, {}},
        {"operation schemes",
         okno([] { dmKartoteka->SchematOperacjiMDI(); }, [&] { return static_cast<QWidget *>(s.p.okno<TfrmSchematy_Operacji>()); },
              lista, 190),
         QStringLiteral("edtTekst"), doOdczytu, zamkniecie, {}},
        {"currencies", okno([] { dmKartoteka->WalutyMDI(); }, [&] { return static_cast<QWidget *>(s.p.okno<TfrmWaluta>()); }, siatka, 1),
         QStringLiteral("edtTekst"), doOdczytu, zamkniecie, {}},
        {"exchange rates",
         okno([] { dmKartoteka->WalutyKursMDI(); }, [&] { return static_cast<QWidget *>(s.p.okno<TfrmWalutaKurs>()); }, siatka, 290),
         QStringLiteral("edtTekst"), doOdczytu, zamkniecie, {}},
        {"paragraphs", okno([] { dmKartoteka->ParagrafMDI(); }, [&] { return static_cast<QWidget *>(s.p.okno<TfrmParagraf>()); }, siatka, 104),
         QStringLiteral("edtTekst"), doOdczytu, zamkniecie, {}},
    };
    QStringList bledy, zapisujace;
    for (const testenv::DrogiOkna &o : okna) {
        const testenv::WynikDrog w = testenv::sprawdzDrogi(o, jako, stan, odmowy, s.boxes, s.p.glowne);
        bledy << w.bledy;
        if (w.zapisujace.isEmpty())
            bledy << o.nazwa + QStringLiteral(": no way writes");
        for (const QString &z : w.zapisujace)
            zapisujace << o.nazwa + QStringLiteral(": ") + z;
        s.boxes.setFallback(Button::No);
        s.p.glowne->closeAllChildren();
        pulpit::usunZamkniete();
    }
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                 << qPrintable(zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}

// The banks another window opens to choose from (the transfer orders' list, the bank account
// beside a counterparty): the list writes in its own right, refused to a user who may only view it.
TEST(DrogaSlownikow, TheBanksAnotherWindowOpensToChooseFromRefuseAViewOnlyUserEveryWrite)
{
    aktualna::Stol s;
    s.sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA) "
                         "VALUES (390, '12 1020 0000 0000 0000 0000 0001', '01', 'Bank Wiślany', 0, 0, 'TEST', CURRENT_TIMESTAMP)"));
    const QString adminDb = s.p.sesja.inst.adminDb;
    const auto [podglad, pelny] = testenv::podgladIPelny(adminDb, {QStringLiteral("TfrmBanki")});
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    const auto stan = [&] {
        return QStringList{s.wartosc(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(ID), 0) FROM KL_BANKI")).toString(),
                           s.wartosc(QStringLiteral("SELECT LIST(ID || COALESCE(ZMIENIL, ''), ';') FROM KL_BANKI")).toString()};
    };
    QWidget wolajacy;
    const auto banki = [&]() -> QWidget * {
        TfrmBanki *o = s.p.okno<TfrmBanki>();
        if (!o) {
            wolajacy.setEnabled(true);
            dmKartoteka->BankModalne(&wolajacy);
            QCoreApplication::processEvents();
            o = s.p.okno<TfrmBanki>();
        }
        if (!o || !o->queData->active() || !o->queData->locate(QStringLiteral("ID"), 390))
            return nullptr;
        return o;
    };
    const testenv::DrogiOkna okno = {"banks",
                                     banki,
                                     QStringLiteral("edtTekst"),
                                     {QStringLiteral("frmPreview"), QStringLiteral("frmColumns"), QStringLiteral("frmDynamicPole"),
                                      QStringLiteral("TfrmFiltrWybor")},
                                     {QStringLiteral("actAnuluj"), QStringLiteral("btnAnuluj"), QStringLiteral("actZamknij"),
                                      QStringLiteral("btnZamknij"), QStringLiteral("actWybierz"), QStringLiteral("btnWybierz")},
                                     {QStringLiteral("Return"), QStringLiteral("Enter")}};
    const testenv::WynikDrog w = testenv::sprawdzOkna({okno}, jako, stan, {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania}, s.boxes,
                                                      s.p.glowne);
    EXPECT_TRUE(w.bledy.isEmpty()) << qPrintable(w.bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                   << qPrintable(w.zapisujace.join(QStringLiteral("\n  ")));
    dmMain->UstalUzytkownikID(0);
}

} // namespace
