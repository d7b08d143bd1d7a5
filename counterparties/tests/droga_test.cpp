// A bookkeeper's road through the counterparty register from the keyboard: a group made in the
// tree (its twin refused), a counterparty typed on its card in the card's Tab order, its two
// additional addresses and two bank accounts (one the default, a third with a number already
// held refused and nothing lost), the account a transfer pays to chosen with F10, the
// counterparty found again by the search field and changed from there, its bank accounts
// printed through the list's pop-up menu and read back from the PDF, and a user who may only
// view refused every change.

#include "kontrahenci.h"

#include "counterparties/tadreskontrahenta.h"
#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmbankkontodane.h"
#include "counterparties/tfrmgrupadane.h"
#include "counterparties/tfrmkontrahent.h"
#include "counterparties/tfrmodbiorcadane.h"
#include "counterparties/tnamiarkontrahenta.h"

#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using kontr::ostatnie;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using testenv::Button;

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

// The pop-up menu of `w` as the menu key opens it; the open menu, null when none opened.
QMenu *menuKlawiszem(QWidget *w)
{
    const QPoint miejsce(20, 30);
    QContextMenuEvent e(QContextMenuEvent::Keyboard, miejsce, w->mapToGlobal(miejsce));
    QApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Down in the open menu until its item `cel` is the active one.
bool strzalkamiNa(QMenu *m, QAction *cel)
{
    for (int i = 0; i < m->actions().size() + 1 && m->activeAction() != cel; ++i) {
        QTest::keyClick(m, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    return m->activeAction() == cel;
}

// The object names of the fields Tab reaches from `start`, until it comes back to it or passes `koniec`.
QStringList kolejnoscTab(QWidget *start, QWidget *koniec)
{
    QStringList nazwy;
    klawiatura::kliknijW(start);
    for (int i = 0; i < 40; ++i) {
        QWidget *f = fokus();
        nazwy << f->objectName();
        if (f == koniec)
            break;
        klawisz(Qt::Key_Tab);
    }
    return nazwy;
}

TEST(DrogaKontrahenta, ACounterpartyWithAddressesAndBankAccountsKeptFromTheKeyboard)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00007"), QStringLiteral("ALFA"));
    k.dodaj(QStringLiteral("00008"), QStringLiteral("ZETA"));
    dmMain->tsnGlowna->commitRetaining();
    dmKontr->KontrahentMDI();
    TfrmKontrahent *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("Kontrahenci"));
    EXPECT_FALSE(lista->chbPodpowiedz->isVisible()) << "the narrowing box belongs to a narrowed picker";

    // A group under the root: Ctrl+Shift+Ins in the tree, its name, Ctrl+S.
    klawiatura::kliknijW(lista->tvGrupy);
    ASSERT_EQ(lista->iWybranaGrupa(), 0);
    klawisz(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    TfrmGrupaDane *grupa = frmGrupaDane;
    ASSERT_NE(grupa, nullptr);
    EXPECT_EQ(grupa->caption(), QStringLiteral("Nowa grupa kontrahentów"));
    EXPECT_EQ(grupa->lblSciezka->text(), QStringLiteral("Wszystkie>"));
    EXPECT_EQ(fokus(), grupa->edycja("edtNazwa"));
    pisz(QStringLiteral("Dostawcy"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(frmGrupaDane, nullptr) << qPrintable(k.boxes.texts().join('|'));
    const int idGrupy = k.wartosc(QStringLiteral("SELECT ID FROM KL_KONTAKT_GRUPA WHERE NAZWA = 'Dostawcy' AND ID_NAD = 0")).toInt();
    ASSERT_GT(idGrupy, 0);
    EXPECT_EQ(fokus(), lista->tvGrupy);
    // Its twin under the same parent is refused and the editor keeps what was typed; Esc, No.
    klawisz(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(frmGrupaDane, nullptr);
    pisz(QStringLiteral("Dostawcy"));
    k.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Pole nazwa grupy nie może być unikalne"));
    ASSERT_NE(frmGrupaDane, nullptr);
    EXPECT_EQ(frmGrupaDane->edycja("edtNazwa")->text(), QStringLiteral("Dostawcy"));
    k.boxes.answer(Button::No);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(frmGrupaDane, nullptr);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA WHERE NAZWA = 'Dostawcy'")).toInt(), 1);

    // The new group chosen with the arrow, the keyboard to the list with Ctrl+D.
    ASSERT_EQ(fokus(), lista->tvGrupy);
    klawisz(Qt::Key_Down);
    ASSERT_EQ(lista->iWybranaGrupa(), idGrupy);
    // Shift+F2 renames it; the tree shows the new name.
    klawisz(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_NE(frmGrupaDane, nullptr);
    EXPECT_EQ(frmGrupaDane->caption(), QStringLiteral("Grupa kontrahentów : Dostawcy"));
    ASSERT_EQ(fokus(), frmGrupaDane->edycja("edtNazwa"));
    zastap(QStringLiteral("Dostawcy krajowi"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(frmGrupaDane, nullptr) << qPrintable(k.boxes.texts().join('|'));
    EXPECT_EQ(lista->tvGrupy->currentItem()->text(0), QStringLiteral("Dostawcy krajowi"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT NAZWA FROM KL_KONTAKT_GRUPA WHERE ID = ?"), {idGrupy}).toString(),
              QStringLiteral("Dostawcy krajowi"));
    ASSERT_EQ(fokus(), lista->tvGrupy);
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), lista->grdGrid);

    // Ins: a new card in the group, the cursor in NIP, the fields in the order the card shows them.
    klawisz(Qt::Key_Insert);
    TEdycjaKontrahenta *karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr);
    EXPECT_EQ(karta->caption(), QStringLiteral("Nowy kontrahent"));
    EXPECT_EQ(fokus(), karta->edtNip);
    EXPECT_EQ(karta->cmbGrupa->currentText(), QStringLiteral("Dostawcy krajowi"));
    const QString kod = karta->edtKodJV->text();
    EXPECT_EQ(kod.size(), 5) << qPrintable(kod);
    QWidget *www = karta->findChild<QLineEdit *>(QStringLiteral("edtWww"));
    ASSERT_TRUE(www);
    EXPECT_EQ(kolejnoscTab(karta->edtNip, www).join(' '),
              QStringLiteral("edtNip edtRegon cmbGrupa chbDostawca chbOdbiorca edtKodJV btnKontaJV edtSkrot edtPelna "
                             "edtNazwaJV edtKodPoczt edtPoczta edtMiejscowosc edtUlica edtBudynek edtLokal edtTelefon "
                             "edtTelefonKom edtEmail edtWww"));

    // Typed as a person goes down the card: Space ticks the supplier, the short and ledger
    // names come from the full name when it is left.
    klawiatura::kliknijW(karta->edtNip);
    zastap(QStringLiteral("526-100-20-30"));
    zastap(QStringLiteral("141234567"));
    klawisz(Qt::Key_Tab); // the group stays
    klawisz(Qt::Key_Space);
    klawisz(Qt::Key_Tab);
    klawisz(Qt::Key_Tab); // not a customer
    ASSERT_EQ(fokus(), karta->edtKodJV);
    klawisz(Qt::Key_Tab); // the proposed code stays
    klawisz(Qt::Key_Tab); // past "Utwórz konta w JV"
    ASSERT_EQ(fokus(), karta->edtSkrot);
    klawisz(Qt::Key_Tab);
    zastap(QStringLiteral("Hurtownia Papieru Śnieżka sp. z o.o."));
    EXPECT_EQ(karta->edtSkrot->text(), QStringLiteral("Hurtownia Papieru Śnieżka sp. z o.o."));
    EXPECT_EQ(karta->edtNazwaJV->text(), QStringLiteral("Hurtownia Papieru Śnieżka sp. z o.o."));
    klawisz(Qt::Key_Tab);
    ASSERT_EQ(fokus()->objectName(), QStringLiteral("edtKodPoczt"));
    pisz(QStringLiteral("90418"));
    klawisz(Qt::Key_Tab);
    zastap(QStringLiteral("Łódź"));
    zastap(QStringLiteral("Łódź"));
    zastap(QStringLiteral("Piotrkowska"));
    zastap(QStringLiteral("12"));
    zastap(QStringLiteral("4"));
    zastap(QStringLiteral("42 630 11 22"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr) << qPrintable(k.boxes.texts().join('|'));
    const int id = k.wartosc(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = ?"), {kod}).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, NIP, REGON, KOD_POCZT, POCZTA, "
                                       "ULICA, BUDYNEK, LOKAL, TELEFON, DODAL FROM KL_KONTAKT WHERE ID = ?"),
                        {id}),
              QStringList{QStringLiteral("%1 1 0 HURTOWNIA PAPIERU ŚNIEŻKA SP. Z O.O. Hurtownia Papieru Śnieżka sp. z o.o. "
                                         "526-100-20-30 141234567 90-418 Łódź Piotrkowska 12 4 42 630 11 22 ADMIN")
                              .arg(idGrupy)});
    EXPECT_EQ(fokus(), lista->grdGrid) << "the list has the keyboard back";
    EXPECT_EQ(lista->queData->fieldByName(QStringLiteral("ID")).asInteger(), id) << "on the saved counterparty";

    // F2: the card again, in the page of addresses by its letter; two addresses by Ins.
    klawisz(Qt::Key_F2);
    karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr);
    EXPECT_EQ(karta->caption(), QStringLiteral("Kontrahent : Hurtownia Papieru Śnieżka sp. z o.o."));
    klawisz(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(karta->pgcStrony->currentIndex(), 1);
    klawiatura::kliknijW(karta->grdAdres);
    const struct {
        const char *typ, *kod, *poczta, *miejscowosc, *ulica;
    } adresy[] = {
        {"Magazyn", "95-100", "Zgierz", "Zgierz", "Łąkowa"},
        {"Korespondencja", "90-001", "Łódź", "Łódź", "Zielona"},
    };
    for (const auto &a : adresy) {
        SCOPED_TRACE(a.typ);
        klawisz(Qt::Key_Insert);
        auto *adres = ostatnie<TAdresKontrahenta>();
        ASSERT_NE(adres, nullptr);
        EXPECT_EQ(adres->caption(), QStringLiteral("Kontrahent : HURTOWNIA PAPIERU ŚNIEŻKA SP. Z O.O. edycja adresu"));
        ASSERT_EQ(fokus(), adres->edycja("edtTyp"));
        EXPECT_EQ(adres->edycja("edtTyp")->text(), QStringLiteral("Adres dodatkowy"));
        for (const char *t : {a.typ, a.kod, a.poczta, a.miejscowosc, a.ulica})
            zastap(QString::fromUtf8(t));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(ostatnie<TAdresKontrahenta>(), nullptr) << qPrintable(k.boxes.texts().join('|'));
        EXPECT_EQ(fokus(), karta->grdAdres);
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT TYP, KOD_POCZT, MIEJSCOWOSC, ULICA FROM KL_ADRES WHERE ID_KONTAKTU = ? ORDER BY ID"),
                        {id}),
              (QStringList{QStringLiteral("Magazyn 95-100 Zgierz Łąkowa"), QStringLiteral("Korespondencja 90-001 Łódź Zielona")}));

    // Two bank accounts, the second the default one: TAK chosen with the arrow in " Domyślny ".
    klawisz(Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(karta->pgcStrony->currentIndex(), 5);
    klawiatura::kliknijW(karta->grdBank);
    const struct {
        const char *bank, *konto;
        bool domyslne;
    } konta[] = {
        {"Bank Łódzki", "12 1240 3028 0000 0000 0000 0002", false},
        {"Bank Śląski", "34 1050 1461 0000 0000 0000 0001", true},
    };
    for (const auto &b : konta) {
        SCOPED_TRACE(b.konto);
        klawisz(Qt::Key_Insert);
        auto *bank = ostatnie<TfrmBankKontoDane>();
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->caption(), QStringLiteral("Kontrahent : HURTOWNIA PAPIERU ŚNIEŻKA SP. Z O.O. edycja konta bankowego."));
        ASSERT_EQ(fokus(), bank->edycja("edtNazwa"));
        zastap(QString::fromUtf8(b.bank));
        zastap(QString::fromUtf8(b.konto));
        QLineEdit *numer = bank->edycja("edtKonto");
        EXPECT_LE(numer->fontMetrics().horizontalAdvance(numer->text()), numer->contentsRect().width() - 8)
            << "the whole number shows";
        // Tab stops once in the group, after the address, on the chosen button: a new account
        // is not the default one.
        ASSERT_TRUE(klawiatura::tabDo(bank->rbNie)) << qPrintable(kolejnoscTab(bank->edycja("edtNazwa"), bank->rbNie).join(' '));
        EXPECT_TRUE(bank->rbNie->isChecked());
        klawisz(Qt::Key_Backtab);
        EXPECT_EQ(fokus(), bank->edycja("edtLokal"));
        klawisz(Qt::Key_Tab);
        ASSERT_EQ(fokus(), bank->rbNie);
        if (b.domyslne) {
            klawisz(Qt::Key_Left);
            EXPECT_TRUE(bank->rbTak->isChecked());
        }
        klawisz(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(ostatnie<TfrmBankKontoDane>(), nullptr) << qPrintable(k.boxes.texts().join('|'));
        EXPECT_EQ(fokus(), karta->grdBank);
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO, NAZWA, DOMYSLNE FROM KL_BANK_KONTO WHERE ID_KONTR = ? ORDER BY KONTO"), {id}),
              (QStringList{QStringLiteral("12 1240 3028 0000 0000 0000 0002 Bank Łódzki 0"),
                           QStringLiteral("34 1050 1461 0000 0000 0000 0001 Bank Śląski 1")}));
    // The default account is painted as a check box, and so printed.
    karta->grdBank->grab();
    EXPECT_EQ(TdmMain::sPolaCheckbox(karta->grdBank), QStringLiteral("DOMYSLNE"));
    // A third with the number of the first is refused naming its holder; Esc and No keep the two.
    klawisz(Qt::Key_Insert);
    ASSERT_NE(ostatnie<TfrmBankKontoDane>(), nullptr);
    zastap(QStringLiteral("Bank Trzeci"));
    zastap(QStringLiteral("12 1240 3028 0000 0000 0000 0002"));
    k.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n0. Podane konto już występuje w kartotece kont "
                             "bankowych!\n\n ")
                  + kod + QStringLiteral(" - Hurtownia Papieru Śnieżka sp. z o.o.\n\n"));
    ASSERT_NE(ostatnie<TfrmBankKontoDane>(), nullptr);
    EXPECT_EQ(fokus(), ostatnie<TfrmBankKontoDane>()->edycja("edtKonto"));
    k.boxes.answer(Button::No);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(ostatnie<TfrmBankKontoDane>(), nullptr);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {id}).toInt(), 2);
    // A recipient on its page by the letter; the same code again refused within the counterparty.
    klawisz(Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(karta->pgcStrony->currentIndex(), 4);
    klawiatura::kliknijW(karta->grdOdbiorca);
    for (const char *nazwa : {"Magazyn centralny", "Magazyn drugi"}) {
        SCOPED_TRACE(nazwa);
        klawisz(Qt::Key_Insert);
        auto *odbiorca = ostatnie<TfrmOdbiorcaDane>();
        ASSERT_NE(odbiorca, nullptr);
        EXPECT_EQ(odbiorca->caption(), QStringLiteral("Kontrahent : HURTOWNIA PAPIERU ŚNIEŻKA SP. Z O.O. edycja odbiorcy."));
        ASSERT_EQ(fokus(), odbiorca->edycja("edtPlatnik"));
        zastap(QStringLiteral("MC"));
        zastap(QString::fromUtf8(nazwa));
        k.boxes.clear();
        klawisz(Qt::Key_S, Qt::ControlModifier);
        if (ostatnie<TfrmOdbiorcaDane>()) {
            ASSERT_EQ(k.boxes.count(), 1);
            EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Pole kod odbiorcy "
                                                          "musi być unikalne w ramach kontrahenta !\n"));
            k.boxes.answer(Button::No);
            klawisz(Qt::Key_Escape);
        }
        EXPECT_EQ(ostatnie<TfrmOdbiorcaDane>(), nullptr);
        EXPECT_EQ(fokus(), karta->grdOdbiorca);
    }
    EXPECT_EQ(karta->queOdbiorca->recordCount(), 1);
    // A contact person on its page.
    klawisz(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(karta->pgcStrony->currentIndex(), 6);
    klawiatura::kliknijW(karta->grdNamiar);
    klawisz(Qt::Key_Insert);
    auto *namiar = ostatnie<TNamiarKontrahenta>();
    ASSERT_NE(namiar, nullptr);
    ASSERT_EQ(fokus(), namiar->edycja("edtTyp"));
    zastap(QStringLiteral("Telefon"));
    zastap(QStringLiteral("42 630 11 23"));
    zastap(QStringLiteral("Anna Kowalczyk"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ostatnie<TNamiarKontrahenta>(), nullptr) << qPrintable(k.boxes.texts().join('|'));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT TYP, NAMIAR, OSOBA FROM KL_NAMIARK WHERE ID_KONTAKTU = ?"), {id}),
              QStringList{QStringLiteral("Telefon 42 630 11 23 Anna Kowalczyk")});
    // Esc closes the unchanged card without a question.
    k.boxes.clear();
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr);
    EXPECT_EQ(k.boxes.count(), 0) << qPrintable(k.boxes.texts().join('|'));
    EXPECT_EQ(fokus(), lista->grdGrid);

    // A transfer asks for the account to pay to: the card opens on the bank accounts, the
    // arrow goes to the default one and F10 hands it back.
    QPointer<ui::MdiChild> przelew = new ui::MdiChild(QStringLiteral("TfrmPrzelewDane"));
    przelew->showAsMdiChild(k.glowne.get());
    dmKontr->vKontrahentDane(przelew, id, true);
    karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr);
    ASSERT_EQ(karta->pgcStrony->currentIndex(), 5);
    klawiatura::kliknijW(karta->grdBank);
    ASSERT_TRUE(klawiatura::strzalkamiDo([&] { return karta->queBank->fieldByName(QStringLiteral("DOMYSLNE")).asInteger() == 1; }));
    const int idKonta = karta->queBank->fieldByName(QStringLiteral("ID")).asInteger();
    klawisz(Qt::Key_F10);
    EXPECT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr);
    ASSERT_TRUE(przelew);
    EXPECT_EQ(przelew->property("Tag").toInt(), idKonta);
    EXPECT_TRUE(przelew->isEnabled());
    przelew->close();

    // The whole register by the root group; the counterparty found by the search field, and
    // F2 from there opens it: its telephone changed and saved.
    klawiatura::kliknijW(lista->tvGrupy);
    klawisz(Qt::Key_Home);
    ASSERT_EQ(lista->iWybranaGrupa(), 0);
    klawiatura::kliknijW(lista->edtTekst);
    pisz(QStringLiteral("HURT"));
    EXPECT_EQ(lista->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    ASSERT_EQ(fokus(), lista->edtTekst);
    klawisz(Qt::Key_F2);
    karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr) << "F2 reaches the list from its search field";
    EXPECT_EQ(karta->iID(), id);
    QLineEdit *telefon = karta->findChild<QLineEdit *>(QStringLiteral("edtTelefon"));
    klawiatura::kliknijW(telefon);
    zastap(QStringLiteral("42 630 99 00"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr) << qPrintable(k.boxes.texts().join('|'));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT TELEFON, ZMIENIL FROM KL_KONTAKT WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("42 630 99 00 ADMIN")});

    // The list's pop-up menu by the menu key: "Pozostałe operacje", then the bank printout.
    klawiatura::kliknijW(lista->grdGrid);
    QMenu *menu = menuKlawiszem(lista->grdGrid);
    ASSERT_EQ(menu, lista->PopUp);
    QMenu *pozostale = lista->PopUp->findChild<QMenu *>(QStringLiteral("pmiPozostale"));
    ASSERT_TRUE(pozostale);
    ASSERT_TRUE(strzalkamiNa(menu, pozostale->menuAction()));
    QTest::keyClick(menu, Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), pozostale);
    ASSERT_TRUE(strzalkamiNa(pozostale, lista->actDrukujBank));
    const QString plik = k.folder.file(QStringLiteral("banki.pdf"));
    testenv::ZapisPodgladu zapis(plik);
    k.boxes.clear();
    QTest::keyClick(pozostale, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Ta funkcja drukuje kontrahentów posiadających konta bankowe.")});
    EXPECT_EQ(zapis.strony(), 1);
    if (!testenv::requirePdftotext())
        return;
    const QStringList linie = testenv::pdfLines(plik);
    const QString tekst = linie.join('\n');
    const int kontrahent = int(linie.indexOf(QRegularExpression(QLatin1Char('^') + kod + QStringLiteral(" HURTOWNIA PAPIERU.*"))));
    ASSERT_GE(kontrahent, 0) << qPrintable(tekst);
    EXPECT_TRUE(linie.value(kontrahent + 1).startsWith(QStringLiteral("Łódź 90-418 Piotrkowska 12 4 42 630 99 00")))
        << qPrintable(tekst);
    EXPECT_TRUE(linie.value(kontrahent + 2).startsWith(QStringLiteral("12 1240 3028 0000 0000 0000 0002 Bank Łódzki")))
        << qPrintable(tekst);
    EXPECT_TRUE(linie.value(kontrahent + 3).startsWith(QStringLiteral("34 1050 1461 0000 0000 0000 0001 Bank Śląski")))
        << qPrintable(tekst);
    EXPECT_FALSE(tekst.contains(QStringLiteral("ALFA"))) << "without bank accounts it is not printed";

    // Esc in the search field closes the list.
    klawiatura::kliknijW(lista->edtTekst);
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(ostatnie<TfrmKontrahent>(), nullptr);
}

// A user who may only view the register opens it and is refused every change by its keys,
// with the focus in the list and in its search field; nothing is written.
TEST(DrogaKontrahenta, AUserWhoMayOnlyViewIsRefusedEveryChangeByKeys)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00007"), QStringLiteral("ALFA"));
    k.uzytkownikZPrawami(QStringLiteral("TfrmKontrahent"), 1, 0, 0, 0);
    dmKontr->KontrahentMDI();
    TfrmKontrahent *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    const QString dopis = QStringLiteral(" Nie masz uprawnień do dopisu/edycji w tym oknie.");
    const QString usuwanie = QStringLiteral(" Nie masz uprawnień do usuwania w tym oknie.");
    const struct {
        QWidget *pole;
        Qt::Key klawisz;
        Qt::KeyboardModifiers mod;
        QString tekst;
    } proby[] = {
        {lista->grdGrid, Qt::Key_Insert, Qt::NoModifier, dopis},
        {lista->grdGrid, Qt::Key_F2, Qt::NoModifier, dopis},
        {lista->grdGrid, Qt::Key_Delete, Qt::ControlModifier, usuwanie},
        {lista->edtTekst, Qt::Key_Insert, Qt::NoModifier, dopis},
        {lista->edtTekst, Qt::Key_F2, Qt::NoModifier, dopis},
        {lista->tvGrupy, Qt::Key_Insert, Qt::ShiftModifier, dopis},
        {lista->tvGrupy, Qt::Key_Delete, Qt::ShiftModifier, usuwanie},
    };
    for (const auto &p : proby) {
        SCOPED_TRACE(qPrintable(p.pole->objectName() + QStringLiteral(" ") + QKeySequence(p.klawisz | p.mod).toString()));
        klawiatura::kliknijW(p.pole);
        k.boxes.clear();
        klawisz(p.klawisz, p.mod);
        ASSERT_EQ(k.boxes.count(), 1) << qPrintable(k.boxes.texts().join('|'));
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(k.boxes.last().text, p.tekst);
        EXPECT_EQ(ostatnie<TEdycjaKontrahenta>(), nullptr);
        EXPECT_EQ(frmGrupaDane, nullptr);
    }
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID = ?"), {id}).toInt(), 1);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA")).toInt(), 1);
}

} // namespace
