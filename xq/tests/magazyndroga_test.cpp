// The storekeeper's day in XQ's windows that the other roads pass by, by keys on an installation
// as Administrator makes it: a position typed from field to field with Enter, the stock
// parameters' deviations account, the posting table's rules typed cell by cell and printed,
// and the document codes, each window opened from XQ's menus by their access letters and what
// it wrote read back from the database or from its printout.

#include "magazynier.h"

#include "stockroom/slownik.h"
#include "stockroom/tfrmkontrolnaxq.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/zmianadaty.h"
#include "stockroom/tfrmparametry.h"
#include "stockroom/tfrmtabdekrety.h"
#include "stockroom/tfrmzestawienieslownikow.h"

#include "testing/tools.h"
#include "testing/windowchecks.h"

#include <sys/formats.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStandardItemModel>

namespace drogamagazynu {

using namespace magazynier;
using klawiatura::fokus;
using klawiatura::klawisz;

QString bledy(const Magazynier &m) { return m.boxes.texts().join(QLatin1Char('|')); }

QString nazwa(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<nic>"); }

void usunOdlozone()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The MDI child of a class, when one is open.
template <class T> T *okno(Magazynier &m, const char *klasa)
{
    for (ui::MdiChild *c : m.okno->mdiChildren())
        if (c->formClassName() == QLatin1String(klasa))
            return qobject_cast<T *>(c);
    return nullptr;
}

// A position typed from its first field to its save with Enter alone: the cursor goes to the next
// field a person can type into, passing by the field the warehouse's price rule locks (the value
// computed from the price, or the price from the value), and after the last field to Zapisz.
TEST(DrogaMagazynu, EnterTakesAPositionFromFieldToFieldPastTheLockedOneToZapisz)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    // The second warehouse works out a receipt's price from the invoice's value.
    m.firmaWartosc(QStringLiteral("UPDATE KL_MAGAZYNY SET SPB_LICZENIA_CENY = 1 WHERE ID = ?"), {Magazynier::kDrugi});
    m.boxes.clear();

    struct Przypadek {
        const char *opis;
        int magazyn;
        bool bCenaZWartosci;   // the warehouse's rule: the price from the value
        const char *wpisana;   // what is typed into the open one of price and value
        const char *zapisana;  // the position as stored: quantity, price, value
    };
    const Przypadek przypadki[] = {
        {"value from the price", Magazynier::kGlowny, false, "2,50", "CEM-1 4.0000 2.50 10.0000"},
        {"price from the value", Magazynier::kDrugi, true, "9,00", "CEM-1 4.0000 2.25 9.0000"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TfrmDokXQ *o = m.dokumenty(p.magazyn);
        ASSERT_TRUE(o);
        TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
        ASSERT_TRUE(g);
        const int dok = g->iIdDokumentu;
        m.akcja(g, "actDodaj")->trigger();
        TfrmDokumentyPozycje *poz = frmDokumentyPozycje;
        ASSERT_TRUE(poz);
        // The offscreen screen leaves no window active after the header's save: the main
        // window made active again, as a click on its frame would.
        QApplication::setActiveWindow(m.okno.get());
        for (int i = 0; i < 300 && !fokus(); ++i)
            QTest::qWait(10);
        EXPECT_EQ(fokus(), poz->cmbIndeks) << "the editor opens in the item, not in " << nazwa(fokus()).toStdString();
        klawiatura::kliknijW(poz->cmbIndeks);
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("CEM-1")));
        klawisz(Qt::Key_Return);
        EXPECT_EQ(poz->cmbIndeks->currentData().toInt(), Magazynier::kCement) << "Enter took no item";
        ASSERT_EQ(fokus(), poz->edtIlosc) << nazwa(fokus()).toStdString();
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("4")));
        klawisz(Qt::Key_Return);
        ASSERT_EQ(fokus(), poz->cmbMiaryWprowadz) << nazwa(fokus()).toStdString();
        klawisz(Qt::Key_Return);
        QLineEdit *otwarte = p.bCenaZWartosci ? poz->edtWartosc : poz->edtCena;
        QLineEdit *zamkniete = p.bCenaZWartosci ? poz->edtCena : poz->edtWartosc;
        EXPECT_FALSE(zamkniete->isEnabled());
        ASSERT_EQ(fokus(), otwarte) << "Enter from the unit went to " << nazwa(fokus()).toStdString();
        otwarte->selectAll();
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QLatin1String(p.wpisana)));
        klawisz(Qt::Key_Return);
        ASSERT_NE(fokus(), zamkniete);
        ASSERT_EQ(fokus(), poz->spbLicz) << nazwa(fokus()).toStdString();
        EXPECT_EQ(poz->spbLicz->isChecked(), p.bCenaZWartosci);
        klawisz(Qt::Key_Return);
        EXPECT_EQ(poz->spbLicz->isChecked(), p.bCenaZWartosci) << "Enter ticked the price rule";
        ASSERT_EQ(fokus(), poz->btnZapisz) << nazwa(fokus()).toStdString();
        klawisz(Qt::Key_Return);
        usunOdlozone();
        EXPECT_FALSE(frmDokumentyPozycje) << bledy(m).toStdString();
        EXPECT_EQ(m.pozycje(dok), QStringList{QLatin1String(p.zapisana)}) << bledy(m).toStdString();
        m.zamknijNaglowek(g);
        o->close();
        usunOdlozone();
    }

    // An issue's line: the price is open for the layer's, and Enter after it goes to Zapisz,
    // never to "Automat", which would issue by layers at a key meant for moving on.
    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *rw = m.naglowek(o, 7, m.dostawca);
    ASSERT_TRUE(rw);
    m.akcja(rw, "actDodaj")->trigger();
    TfrmDokumentyPozycje *poz = frmDokumentyPozycje;
    ASSERT_TRUE(poz);
    klawiatura::kliknijW(poz->cmbIndeks);
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("PIA-2")));
    for (QWidget *nastepny : std::initializer_list<QWidget *>{poz->edtIlosc, poz->cmbMiaryWprowadz, poz->edtCena, poz->btnZapisz}) {
        klawisz(Qt::Key_Return);
        ASSERT_EQ(fokus(), nastepny) << "Enter went to " << nazwa(fokus()).toStdString() << " instead of "
                                     << nazwa(nastepny).toStdString();
        if (nastepny == poz->edtIlosc) {
            ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("3")));
        }
    }
    EXPECT_TRUE(poz->spbAutomatemWybierz->isVisible());
    EXPECT_TRUE(m.pozycje(rw->iIdDokumentu).isEmpty()) << "Enter issued something";
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    m.zamknijNaglowek(rw);
    o->close();
    usunOdlozone();
}

// The deviations account in the stock parameters: reached in its open list, which shows each
// account's symbol and name, it shows its symbol in the closed list and its name beside it, as
// saved and as opened again.
TEST(DrogaMagazynu, TheDeviationsAccountShowsItsSymbolAndItsNameBeside)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();
    const int k761 = m.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '761'")).toInt();

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("System"), QStringLiteral("Ustawienia systemu :  XQ")));
    TfrmParametry *par = frmParametry;
    ASSERT_TRUE(par) << bledy(m).toStdString();
    EXPECT_TRUE(par->lblNazwaKontaOdchylen->text().isEmpty()) << "no account yet";
    klawiatura::kliknijW(par->btnModyfikuj);
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(par->cmbKontoOdchylen->isEnabled()) << bledy(m).toStdString();
    klawiatura::kliknijW(par->cmbKontoOdchylen);
    const auto *model = qobject_cast<const QStandardItemModel *>(par->cmbKontoOdchylen->model());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->columnCount(), 2) << "the open list shows the symbol and the name";
    const int wiersz = par->cmbKontoOdchylen->findData(k761);
    ASSERT_GT(wiersz, 0);
    EXPECT_EQ(model->item(wiersz, 0)->text() + QLatin1Char('|') + model->item(wiersz, 1)->text(), QStringLiteral("761|Konto 761"));
    ASSERT_TRUE(klawiatura::zListy(wiersz - par->cmbKontoOdchylen->currentIndex(), Qt::Key_Return));
    EXPECT_EQ(par->cmbKontoOdchylen->currentText(), QStringLiteral("761"));
    EXPECT_EQ(par->lblNazwaKontaOdchylen->text(), QStringLiteral("Konto 761"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    ASSERT_FALSE(frmParametry) << bledy(m).toStdString();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID_KONTA_JV_ODCHYLEN FROM XQ_PARAMETRY WHERE ID = 1")), QString::number(k761));

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("System"), QStringLiteral("Ustawienia systemu :  XQ")));
    par = frmParametry;
    ASSERT_TRUE(par);
    EXPECT_EQ(par->cmbKontoOdchylen->currentText(), QStringLiteral("761"));
    EXPECT_EQ(par->lblNazwaKontaOdchylen->text(), QStringLiteral("Konto 761"));
    EXPECT_TRUE(testenv::cutTexts(par).isEmpty()) << testenv::cutTexts(par).join(QLatin1Char('|')).toStdString();
    klawiatura::kliknijW(par->btnModyfikuj);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmParametry);
}

// The posting table from XQ's menu: a rule added by keys, its warehouse, code and material
// account chosen with the arrows and Enter, its masks typed cell by cell (each cell entered
// has its blank selected, so the key typed replaces it); the list's printout reads it back, and
// Ctrl+Del deletes it after the question.
TEST(DrogaMagazynu, APostingRuleTypedCellByCellIsStoredPrintedAndDeleted)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Tablica dekretacji")));
    TfrmTabDekrety *lista = frmTabDekrety;
    ASSERT_TRUE(lista) << bledy(m).toStdString();
    EXPECT_EQ(lista->caption(), QStringLiteral("Tablica dekretów"));
    EXPECT_TRUE(testenv::fieldNameTitles(lista, {QStringLiteral("grdTabDekrety: KTO_WN"), QStringLiteral("grdTabDekrety: KTO_MA"),
                                                 QStringLiteral("grdTabDekrety: ID_MAGAZYNU"), QStringLiteral("grdTabDekrety: ID_KODU_DOK"),
                                                 QStringLiteral("grdTabDekrety: ID_KM"), QStringLiteral("grdTabDekrety: ID"),
                                                 QStringLiteral("grdTabDekrety: ZNAK")})
                    .isEmpty());
    klawiatura::kliknijW(lista->grdTabDekrety);
    klawisz(Qt::Key_Insert);
    auto *e = m.okno->findChild<TfrmTabDekretyDane *>();
    ASSERT_TRUE(e) << bledy(m).toStdString();
    EXPECT_EQ(e->caption(), QStringLiteral("Tablica dekretów -Dopis"));
    EXPECT_FALSE(lista->isEnabled());

    klawiatura::kliknijW(e->cmbMagazyn);
    ASSERT_TRUE(klawiatura::strzalkamiDo([e] { return e->cmbMagazyn->currentData().toInt() == Magazynier::kGlowny; }));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), e->cmbKod) << "Enter went to " << nazwa(fokus()).toStdString();
    ASSERT_TRUE(klawiatura::strzalkamiDo([e] { return e->cmbKod->currentData().toInt() == 7; }));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), e->cmbKM) << nazwa(fokus()).toStdString();
    ASSERT_TRUE(klawiatura::strzalkamiDo([e] { return e->cmbKM->currentData().toInt() == 1; }));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), e->cmbZnak) << nazwa(fokus()).toStdString();
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), e->edtBadane[0]) << nazwa(fokus()).toStdString();
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("401")));
    EXPECT_EQ(fokus(), e->edtBadane[3]);
    // The debit and credit rows entered by a click into their first cells.
    for (const auto &[komorka, maska] : {std::pair{e->edtWn[0], "401-ZZ"}, std::pair{e->edtMa[0], "310"}}) {
        QTest::mouseClick(komorka, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(fokus(), komorka);
        EXPECT_EQ(komorka->selectedText(), QStringLiteral(" ")) << "a click selects the cell's blank";
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QLatin1String(maska)));
    }
    EXPECT_EQ(TfrmTabDekretyDane::sMaska(e->edtWn).trimmed(), QStringLiteral("401-ZZ"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    EXPECT_FALSE(m.okno->findChild<TfrmTabDekretyDane *>()) << bledy(m).toStdString();
    EXPECT_TRUE(lista->isEnabled());
    const QString sRegula = QStringLiteral("SELECT ID_KODU_DOK || ' ' || ID_MAGAZYNU || ' ' || ID_KM || ' ' || KTO_BADANE || ' ' || ZNAK || "
                                           "' ' || KTO_WN || ' ' || KTO_MA FROM XQ_TAB_DEKRETY WHERE KTO_BADANE = '401'");
    EXPECT_EQ(m.tekst(sRegula), QStringLiteral("7 %1 1 401 1 401-ZZ 310").arg(Magazynier::kGlowny));

    // Ctrl+P: the posting table's printout window, its own Ctrl+P the preview.
    klawiatura::kliknijW(lista->grdTabDekrety);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(frmZestawienieSlownikow) << bledy(m).toStdString();
    EXPECT_FALSE(lista->isEnabled());
    klawiatura::kliknijW(frmZestawienieSlownikow);
    const QString wydruk = wydrukujKlawiszem(m.folder.file(QStringLiteral("dekrety.pdf")));
    EXPECT_TRUE(wydruk.contains(QStringLiteral("Tablica dekretacji"))) << wydruk.toStdString();
    EXPECT_TRUE(wydruk.contains(QRegularExpression(QStringLiteral("01\\s+RW\\s+01\\s+401\\s+\\+\\s+401-ZZ\\s+310"))))
        << wydruk.toStdString();
    ASSERT_TRUE(frmZestawienieSlownikow);
    klawiatura::kliknijW(frmZestawienieSlownikow);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmZestawienieSlownikow);
    EXPECT_TRUE(lista->isEnabled());

    // The list still stands on the new rule: Ctrl+Del, the question, Yes.
    klawiatura::kliknijW(lista->grdTabDekrety);
    ASSERT_EQ(lista->queTabDekrety->fieldByName(QStringLiteral("KTO_BADANE")).asString(), QStringLiteral("401"));
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Usunąć wybrane konto dekretacji?"));
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_TAB_DEKRETY WHERE KTO_BADANE = '401'")), QStringLiteral("0"));
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_TAB_DEKRETY")), QStringLiteral("6")) << "the other rules stay";
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmTabDekrety);
}

// The issue codes from XQ's menu: a code added by keys is stored as an issue with the shading
// on and every other flag off, listed among the issues and not among the receipts; PZ is never
// deleted; the new code is, after the question.
TEST(DrogaMagazynu, AnIssueCodeAddedByKeysIsAnIssueOnlyAndDeletedAfterTheQuestion)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Kody dokumentów Rozchodowych")));
    auto *kody = okno<TfrmSlownikXQ>(m, "TfrmKodyDokumentow");
    ASSERT_TRUE(kody) << bledy(m).toStdString();
    EXPECT_EQ(kody->caption(), QStringLiteral("Kody dokumentów Rozchodowych"));
    EXPECT_TRUE(testenv::fieldNameTitles(kody, {QStringLiteral("grdDane: ID")}).isEmpty())
        << testenv::fieldNameTitles(kody).join(QLatin1Char('|')).toStdString();
    klawiatura::kliknijW(kody->grdDane);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(kody->frmDane) << bledy(m).toStdString();
    EXPECT_EQ(kody->frmDane->caption(), QStringLiteral("Kody-Dopis"));
    EXPECT_EQ(fokus(), kody->frmDane->kontrolka(QStringLiteral("KOD")));
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("RZ2")));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), kody->frmDane->kontrolka(QStringLiteral("OPIS"))) << nazwa(fokus()).toStdString();
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("Rozchód na budowę")));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    EXPECT_FALSE(kody->frmDane) << bledy(m).toStdString();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT ID || ' ' || OPIS || ' ' || ZNAK || ' ' || CIENIOWANIE || CZY_FAKTURA || CZY_ZUZYCIE || "
                                     "CZY_DOSTAWCA_ODBIORCA || DRUKOWAC_KP || ILOSC_KOPI_WYDRUKU FROM XQ_KODY_DOK WHERE KOD = 'RZ2'")),
              QStringLiteral("103 Rozchód na budowę -1 100000"));
    EXPECT_EQ(kody->queDane->fieldByName(QStringLiteral("KOD")).asString(), QStringLiteral("RZ2")) << "the list stands on the new code";
    klawiatura::kliknijW(kody->grdDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    ASSERT_FALSE(okno<TfrmSlownikXQ>(m, "TfrmKodyDokumentow"));

    // The receipts' list: no RZ2 there; PZ is kept.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Kody dokumentów Przychodowych")));
    kody = okno<TfrmSlownikXQ>(m, "TfrmKodyDokumentow");
    ASSERT_TRUE(kody) << bledy(m).toStdString();
    EXPECT_EQ(kody->caption(), QStringLiteral("Kody dokumentów Przychodowych"));
    EXPECT_FALSE(kody->queDane->locate(QStringLiteral("KOD"), QStringLiteral("RZ2")));
    klawiatura::kliknijW(kody->grdDane);
    ASSERT_TRUE(klawiatura::strzalkamiDo([kody] { return kody->queDane->fieldByName(QStringLiteral("ID")).asInteger() == 1; }));
    m.boxes.clear();
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Kodu PZ nie kasujemy")});
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_KODY_DOK WHERE ID = 1")), QStringLiteral("1"));
    klawisz(Qt::Key_Escape);
    usunOdlozone();

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Kody dokumentów Rozchodowych")));
    kody = okno<TfrmSlownikXQ>(m, "TfrmKodyDokumentow");
    ASSERT_TRUE(kody);
    klawiatura::kliknijW(kody->grdDane);
    ASSERT_TRUE(klawiatura::strzalkamiDo([kody] { return kody->queDane->fieldByName(QStringLiteral("KOD")).asString() == QLatin1String("RZ2"); }));
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Usunąć wybrany Kod Dokumentu?")});
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_KODY_DOK WHERE KOD = 'RZ2'")), QStringLiteral("0"));
    klawisz(Qt::Key_Escape);
    usunOdlozone();
}

// The documents window's numbers and completeness check after a month of receipts: the
// receipts' counter corrected by hand in the numbers window by keys gives the next receipt its
// number, and the check then lists the numbers skipped, after its notice of the month without
// an opening balance.
TEST(DrogaMagazynu, ACounterCorrectedByKeysNumbersTheNextReceiptAndTheCheckListsTheGap)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    ASSERT_NO_FATAL_FAILURE(m.przyjeciaMiesiaca());
    m.boxes.clear();
    const QString sLicznik = QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = 1");
    ASSERT_EQ(m.tekst(sLicznik, {Magazynier::kGlowny}), QStringLiteral("3"));

    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    auto *btnNumery = o->findChild<QPushButton *>(QStringLiteral("btnNumery"));
    ASSERT_TRUE(btnNumery);
    QTest::mouseClick(btnNumery, Qt::LeftButton);
    auto *numery = okno<TfrmNumery>(m, "TfrmNumery");
    ASSERT_TRUE(numery) << bledy(m).toStdString();
    EXPECT_EQ(numery->caption(), QStringLiteral("Numery wystawione:"));
    EXPECT_FALSE(o->isEnabled());
    EXPECT_TRUE(testenv::fieldNameTitles(numery, {QStringLiteral("grdNumery: ID")}).isEmpty())
        << testenv::fieldNameTitles(numery).join(QLatin1Char('|')).toStdString();
    klawiatura::kliknijW(numery->grdNumery);
    ASSERT_TRUE(klawiatura::strzalkamiDo([numery] { return numery->queNumery->fieldByName(QStringLiteral("ID_KODU_DOK")).asInteger() == 1; }));
    klawisz(Qt::Key_F2);
    ASSERT_EQ(fokus(), numery->edtNumer) << nazwa(fokus()).toStdString();
    EXPECT_EQ(numery->edtNumer->text(), QStringLiteral("3"));
    numery->edtNumer->selectAll();
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("7")));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    EXPECT_FALSE(okno<TfrmNumery>(m, "TfrmNumery")) << bledy(m).toStdString();
    EXPECT_TRUE(o->isEnabled());
    EXPECT_EQ(m.tekst(sLicznik, {Magazynier::kGlowny}), QStringLiteral("7"));

    TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
    ASSERT_TRUE(g);
    const int dok = g->iIdDokumentu;
    ASSERT_NO_FATAL_FAILURE(m.pozycja(g, QStringLiteral("PIA-2"), QStringLiteral("5"), QStringLiteral("1,60")));
    m.zamknijNaglowek(g);
    usunOdlozone();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT NR_DOKUMENTU FROM XQ_DOKUMENTY WHERE ID = ?"), {dok}), QStringLiteral("8"));
    EXPECT_EQ(m.tekst(sLicznik, {Magazynier::kGlowny}), QStringLiteral("8"));

    // The check: the notice first, then the list of the four numbers skipped before receipt 8.
    m.boxes.clear();
    ASSERT_TRUE(o->isEnabled());
    auto *btnKontrola = o->findChild<QPushButton *>(QStringLiteral("btnKontrola"));
    ASSERT_TRUE(btnKontrola);
    QTest::mouseClick(btnKontrola, Qt::LeftButton);
    usunOdlozone();
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Brak dokumentu z Bilansem Otwarcia  BO")});
    TfrmKontrolna_XQ *k = frmKontrolna_XQ;
    ASSERT_TRUE(k) << "the check stays open with its findings";
    EXPECT_EQ(k->caption(), QStringLiteral("Kontrola kompletności - Dokumenty XQ"));
    QStringList luki;
    for (k->queKontrola->first(); !k->queKontrola->eof(); k->queKontrola->next())
        luki << k->queKontrola->fieldByName(QStringLiteral("KOD_DOK")).asString() + QLatin1Char(' ') +
                    k->queKontrola->fieldByName(QStringLiteral("NR_DOKUMENTU")).asString() + QLatin1Char(' ') +
                    k->queKontrola->fieldByName(QStringLiteral("UWAGA")).asString();
    const QString sLuka = QStringLiteral("Luka w numeracji dokumentów XQ");
    EXPECT_EQ(luki, (QStringList{QStringLiteral("PZ 4 ") + sLuka, QStringLiteral("PZ 5 ") + sLuka, QStringLiteral("PZ 6 ") + sLuka,
                                 QStringLiteral("PZ 7 ") + sLuka}));
    klawiatura::kliknijW(k->grdKontrola);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmKontrolna_XQ);
    EXPECT_TRUE(o->isEnabled());
    o->close();
    usunOdlozone();
}

// XQ's Okno menu over a working day: the documents window (whose completeness check finds an
// empty month nothing to check) with a receipt's header and a position half typed, and the
// units dictionary beside them, minimised, arranged and closed at once; nothing half typed is
// stored, and the documents window opens again afterwards.
TEST(DrogaMagazynu, TheWindowMenuMinimisesArrangesAndClosesADayOfStockWindows)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    // A month without documents has nothing to check.
    auto *btnKontrola = o->findChild<QPushButton *>(QStringLiteral("btnKontrola"));
    ASSERT_TRUE(btnKontrola);
    QTest::mouseClick(btnKontrola, Qt::LeftButton);
    usunOdlozone();
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral(" Pusty zbiór")});
    EXPECT_FALSE(frmKontrolna_XQ);
    EXPECT_TRUE(o->isEnabled());
    m.boxes.clear();
    TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
    ASSERT_TRUE(g);
    const int dok = g->iIdDokumentu;
    m.akcja(g, "actDodaj")->trigger();
    TfrmDokumentyPozycje *poz = frmDokumentyPozycje;
    ASSERT_TRUE(poz);
    klawiatura::kliknijW(poz->edtIlosc);
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("12")));
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Jednostki miary")));
    ASSERT_TRUE(okno<TfrmSlownikXQ>(m, "TfrmJednostkiMiary")) << bledy(m).toStdString();
    const int iOkien = int(m.okno->mdiArea()->subWindowList().size());
    ASSERT_GE(iOkien, 4);

    // Minimised, the window active last comes back here as soon as the offscreen screen makes
    // the main window active again; under a window manager it stays minimised. The arranging
    // restores them all.
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Okno"), QStringLiteral("Minimize All")));
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Okno"), QStringLiteral("Arrange All")));
    for (QMdiSubWindow *w : m.okno->mdiArea()->subWindowList()) {
        EXPECT_FALSE(w->isMinimized()) << qPrintable(w->windowTitle());
        EXPECT_TRUE(m.okno->mdiArea()->viewport()->rect().contains(w->geometry().topLeft())) << qPrintable(w->windowTitle());
    }
    EXPECT_EQ(m.okno->mdiArea()->subWindowList().size(), iOkien);

    m.boxes.setFallback(Button::No);
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Okno"), QStringLiteral("Zamknij wszystkie")));
    usunOdlozone();
    EXPECT_EQ(m.okno->mdiChildCount(), 0) << bledy(m).toStdString();
    EXPECT_FALSE(frmDokumentyPozycje);
    EXPECT_FALSE(frmDokXQ);
    EXPECT_TRUE(m.pozycje(dok).isEmpty()) << "a position half typed was stored";

    // The day goes on: the documents window opens again on the same warehouse.
    m.boxes.setFallback(Button::None);
    m.boxes.clear();
    o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o) << bledy(m).toStdString();
    EXPECT_TRUE(m.boxes.texts().isEmpty()) << bledy(m).toStdString();
    EXPECT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), dok)) << "the header saved before is listed";
    o->close();
    usunOdlozone();
}

// A window opened from the menu, or by a key in a window the menu opened, while a document is
// being typed is in front with the keyboard in it: the cost accounts from the menu take the
// arrows in their codes at once, and the warehouses' Ins opens its editor on top.
TEST(DrogaMagazynu, AWindowOpenedFromTheMenuOrByAKeyIsInFrontWithTheKeyboard)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();
    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *g = m.naglowek(o, 1, m.dostawca);
    ASSERT_TRUE(g);
    klawiatura::kliknijW(g->grdPozycje);
    const auto naWierzchu = [&](ui::MdiChild *w) {
        QMdiSubWindow *aktywne = m.okno->mdiArea()->activeSubWindow();
        QWidget *f = fokus();
        return QStringLiteral("active %1, keyboard in %2 of %3")
            .arg(aktywne && aktywne->widget() ? aktywne->widget()->objectName() : QStringLiteral("<nic>"), nazwa(f),
                 f && f->window() ? nazwa(f->window()) : QStringLiteral("<nic>"))
            .toStdString();
    };
    const auto zKlawiatura = [&](ui::MdiChild *w) {
        QWidget *f = fokus();
        return w && m.okno->mdiArea()->activeSubWindow() == w->subWindow() && f && (f == w || w->isAncestorOf(f));
    };

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Konta kosztów")));
    usunOdlozone();
    auto *kk = okno<TfrmSlownikXQ>(m, "TfrmKontaJV");
    ASSERT_TRUE(kk) << bledy(m).toStdString();
    EXPECT_TRUE(zKlawiatura(kk)) << naWierzchu(kk);
    // In the codes, which the accounts beside follow: the arrows choose a code at once.
    EXPECT_EQ(fokus(), kk->grdNad) << naWierzchu(kk);
    const int iKod = kk->iIdNadrzedny();
    klawisz(Qt::Key_Down);
    EXPECT_NE(kk->iIdNadrzedny(), iKod) << "the arrow moved no code";
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(okno<TfrmSlownikXQ>(m, "TfrmKontaJV")) << "Esc reached the cost accounts";

    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Magazyny")));
    usunOdlozone();
    auto *mag = okno<TfrmSlownikXQ>(m, "TfrmMagazyny");
    ASSERT_TRUE(mag) << bledy(m).toStdString();
    EXPECT_TRUE(zKlawiatura(mag)) << naWierzchu(mag);
    klawisz(Qt::Key_Insert);
    usunOdlozone();
    ASSERT_TRUE(mag->frmDane) << bledy(m).toStdString();
    EXPECT_TRUE(zKlawiatura(mag->frmDane)) << naWierzchu(mag->frmDane);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(mag->frmDane) << "Esc reached the warehouse's editor";
}

// The receipt date of an issue's line corrected from the item's turnover, reached from the
// issue's header by F4: the correction shows the line and its receipt date in the
// installation's own forms, takes a date typed short as a person writes it and stores it.
TEST(DrogaMagazynu, AnIssuesReceiptDateIsCorrectedFromTheTurnoverInTheInstallationsForms)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    ASSERT_NO_FATAL_FAILURE(m.przyjeciaMiesiaca());
    m.boxes.clear();
    TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(o);
    TfrmDokumentyGlowka *rw = m.naglowek(o, 7, m.dostawca);
    ASSERT_TRUE(rw);
    const int dok = rw->iIdDokumentu;
    ASSERT_NO_FATAL_FAILURE(m.pozycja(rw, QStringLiteral("CEM-1"), QStringLiteral("4")));
    const QString sFormat = dmMain->PobierzFormatDaty();
    const QDate przyjecie(kRok, 1, 20), bledna(kRok, 1, 18);
    const QString sDataPrz = QStringLiteral("SELECT CAST(DATA_PRZ AS DATE) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?");
    ASSERT_EQ(m.tekst(sDataPrz, {dok}), przyjecie.toString(Qt::ISODate)) << "the issue took the first receipt's layer";
    // The line booked against a receipt date no layer has, as an older issue may be: the layer of
    // the 18th goes negative, which the correction repairs.
    m.firmaWartosc(QStringLiteral("UPDATE XQ_DOK_POZ SET DATA_PRZ = ? WHERE ID_DOKUMENTU = ?"),
                   {QDateTime(bledna, QTime(0, 0)), dok});

    klawiatura::kliknijW(rw->grdPozycje);
    klawisz(Qt::Key_F4);
    TfrmObrotyIndeksu *obroty = frmObrotyIndeksu;
    ASSERT_TRUE(obroty) << bledy(m).toStdString();
    klawiatura::kliknijW(obroty->grdObroty);
    ASSERT_TRUE(klawiatura::strzalkamiDo([obroty] { return obroty->queObroty->fieldByName(QStringLiteral("ZNAK")).asInteger() < 0; }));
    auto *btnZmiana = obroty->findChild<QPushButton *>(QStringLiteral("btnZmianaDatyPrzychodu"));
    ASSERT_TRUE(btnZmiana);
    ASSERT_TRUE(klawiatura::tabDo(btnZmiana));
    klawisz(Qt::Key_Space);
    auto *z = m.okno->findChild<TfrmZmianaDatyPrzychodu *>();
    ASSERT_TRUE(z) << bledy(m).toStdString();
    EXPECT_EQ(z->caption(), QStringLiteral("Zmiana daty przychodu"));
    EXPECT_EQ(z->lblDokument->text(), QStringLiteral("RW 1   z dnia : %1   Ilość : 4,000 kg   Cena : 2,00   Wartosc : 8,00")
                                          .arg(sys::formatDate(sFormat, QDate(kRok, 1, 20))));
    EXPECT_EQ(z->edtDataPrzychodu->text(), sys::formatDate(sFormat, bledna));
    // A layer that cannot give the line's quantity is refused with its date as the installation
    // writes dates.
    klawiatura::kliknijW(z->edtDataPrzychodu);
    z->edtDataPrzychodu->selectAll();
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("19.01.%1").arg(kRok)));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("frmXQ->Zmiana daty (...) \n\nStan tego asortymentu nie może być ujemny!!\n"
                                                          "W warstwie z przychodu %1 (cena 2,00) brakuje 4,000. Nie dokonano zmian.")
                                               .arg(sys::formatDate(sFormat, QDate(kRok, 1, 19)))});
    m.boxes.clear();
    ASSERT_TRUE(m.okno->findChild<TfrmZmianaDatyPrzychodu *>());
    klawiatura::kliknijW(z->edtDataPrzychodu);
    z->edtDataPrzychodu->selectAll();
    ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(QStringLiteral("2001%1").arg(kRok)));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    usunOdlozone();
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Dokonano zmian w dokumencie rozchodowym  ")});
    EXPECT_FALSE(m.okno->findChild<TfrmZmianaDatyPrzychodu *>());
    EXPECT_EQ(m.tekst(sDataPrz, {dok}), przyjecie.toString(Qt::ISODate));
    ASSERT_TRUE(frmObrotyIndeksu);
    klawiatura::kliknijW(obroty->grdObroty);
    klawisz(Qt::Key_Escape);
    usunOdlozone();
    m.zamknijNaglowek(rw);
    o->close();
    usunOdlozone();
}

} // namespace drogamagazynu
