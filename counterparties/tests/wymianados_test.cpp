// The register's exchanges with the DOS edition and the invoicing system: at start-up, from
// the list's pop-up menu and from the card's save.

#include "kontrahenci.h"

#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmkontrahent.h"

#include "testing/dbfpython.h"

#include <fb/query.h>
#include <ui/fieldlink.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using kontr::ostatnie;
using namespace dbfpython;

// Field list of the DOS register in the form zapiszDbf takes: name, type and size. A row is a
// string of values in this same order, so a field added here needs a value in dos() too.
const QString kSpKontr = QStringLiteral("DO_SYM C(5); DO_NAZW C(40); DO_NAZW2 C(64); DO_NAZWAJV C(40); DO_INFO C(15); "
                                        "DO_KOD C(6); DO_MSC C(30); DO_ADR C(40); DO_TERM N(3,0); DO_KTO C(40)");
// The invoicing system's table with five fields; rows for it are written out in the tests, such as
// '32','Z faktur','','Radom',''.
const QString kFakt = QStringLiteral("SYM_KONTR C(8); NAZ_KONTR C(40); NAZ_KONT1 C(40); MIEJSC C(30); NR_KONTA C(40)");

// One row for kSpKontr: ten values for its ten fields, text in quotes and the DO_TERM number, 7,
// bare. The values are pasted in unescaped, so kod and nazwa must not contain an apostrophe.
QString dos(const QString &kod, const QString &nazwa)
{
    return QStringLiteral("'%1','%2','','','','00-001','Warszawa','Polna 1',7,''").arg(kod, nazwa);
}

// Answers the next file dialog by choosing the given file and accepting. The returned handler is
// to be kept in a variable across the trigger() that opens the dialog; the tests hold it in a
// block of its own so that it is gone before the next one is set up.
testenv::DialogHandler wybierzPlik(const QString &plik)
{
    return testenv::whenDialogShown([plik](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(plik);
        d->accept();
    });
}

TEST(WymianaDos, StartUpTakesTheSwitchedOnFilesAndSaysHowMany)
{
    Kontrahenci k;
    const QString sp = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    zapiszDbf(sp, kSpKontr, QStringLiteral("cp852"), {dos(QStringLiteral("00031"), QStringLiteral("Z DOS"))});
    const QString fakt = k.folder.file(QStringLiteral("kontrah.dbf"));
    zapiszDbf(fakt, kFakt, QStringLiteral("cp852"), {QStringLiteral("'32','Z faktur','','Radom',''")});
    // Switches both exchanges on and gives their paths. This has to be stored before the module is
    // built again, because the exchange runs during its construction.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 1, SCIEZKA_DOS_KONTR = ?, AKT_DOS_FAKT = 1, "
                         "SCIEZKA_DOS_FAKT = ?, STANDART_ZNAK_KONTR = 2, STANDART_ZNAK_FAKT = 2 WHERE ID = 0"),
          {sp, fakt});
    // The module that came with the fixture started before these settings existed, so it is
    // dropped first and a new one stands for the program's next start.
    k.modul.reset();
    k.boxes.clear();
    k.modul = std::make_unique<CKontrahent>();
    // The whole list is compared, so the order counts as well: the DOS register first, then the
    // invoicing system, each with one counterparty.
    EXPECT_EQ(k.boxes.texts(), (QStringList{QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :1"),
                                            QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu TARVISTO :1")}));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Informacja aktualizacji"));
    // The invoicing file holds the symbol as 32 and the register stores it as 00032, filled up to
    // five characters. DODAL tells the two sources apart: KELM for the DOS row, IMPORT for the
    // invoicing one.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KOD_JV, SKROT, DODAL FROM KL_KONTAKT WHERE KOD_JV IN ('00031', '00032') ORDER BY KOD_JV")),
              (QStringList{QStringLiteral("00031 Z DOS KELM"), QStringLiteral("00032 Z faktur IMPORT")}));
    // The module's register shows them.
    ASSERT_TRUE(dmKontr->queKontr->locate(QStringLiteral("KOD_JV"), QVariantList{QStringLiteral("00032")}));

    // Everything in step: the next start says nothing.
    k.modul.reset();
    // The files are unchanged since the first start, so any message now would mean that rows
    // already taken were counted again.
    k.boxes.clear();
    k.modul = std::make_unique<CKontrahent>();
    EXPECT_EQ(k.boxes.count(), 0);
}

TEST(WymianaDos, TheListsFourExchangeActions)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00041"), QStringLiteral("BEZ DOS"));
    dmKontr->KontrahentMDI();
    auto *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    // Captions are gathered from the menu itself and, separately, from one level of submenus: the
    // first two exchanges are expected at the top, the other two inside a submenu. The & in a
    // caption is the mnemonic mark and is part of the text compared.
    QStringList menu, pozostale;
    for (QAction *a : lista->PopUp->actions()) {
        menu << a->text();
        if (a->menu())
            for (QAction *b : a->menu()->actions())
                pozostale << b->text();
    }
    EXPECT_TRUE(menu.contains(QStringLiteral("Aktualizacja kontrahentów &DOS")));
    EXPECT_TRUE(menu.contains(QStringLiteral("Aktualizacja kontrahentów &FAKT")));
    EXPECT_TRUE(pozostale.contains(QStringLiteral("Aktualizuj SP_KONTR")));
    EXPECT_TRUE(pozostale.contains(QStringLiteral("Aktualizacja kontrahentów bez nazw")));

    const QString folder = k.folder.file(QStringLiteral("dos"));
    QDir().mkpath(folder);
    const QString sp = QDir(folder).filePath(QStringLiteral("sp_kontr.dbf"));
    zapiszDbf(sp, kSpKontr, QStringLiteral("cp852"), {dos(QStringLiteral("00042"), QStringLiteral("NOWY Z DOS"))});
    // The file's letters are 852, as the setting says.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET STANDART_ZNAK_KONTR = 2 WHERE ID = 0"));
    // Finds an action by its object name, so the steps below don't depend on captions or on the
    // place in the menu.
    const auto akcja = [&](const char *nazwa) { return lista->findChild<QAction *>(QLatin1String(nazwa)); };

    // From the DOS file, chosen in the dialog; the list shows the new counterparty.
    {
        auto d = wybierzPlik(sp);
        k.boxes.clear();
        akcja("actAktDos")->trigger();
        EXPECT_TRUE(d.fired());
        EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :1")});
        // Looks in the list's own data set, which shows that the open list was refreshed and not
        // just the table.
        EXPECT_TRUE(lista->queData->locate(QStringLiteral("KOD_JV"), QVariantList{QStringLiteral("00042")}));
    }
    // From the invoicing system's file.
    {
        const QString fakt = QDir(folder).filePath(QStringLiteral("kontr.dbf"));
        zapiszDbf(fakt, kFakt, QStringLiteral("cp852"), {QStringLiteral("'43','Z FAKTUR','','Radom',''")});
        auto d = wybierzPlik(fakt);
        k.boxes.clear();
        akcja("actAktFakt")->trigger();
        // Here the message names TARVISTODOS, whereas the one at start-up names TARVISTO; both
        // texts are compared in full.
        EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu TARVISTODOS :1")});
    }
    // To the DOS edition: after its explanation, each missing counterparty gets its exchange
    // file (no exchange program in this installation, so each says it was not sent).
    {
        // An empty table beside the chosen file, with the register's fields and two more, DO_TYP
        // and DO_JAK. The card test reads do_typ back from its exchange file, a field that
        // SP_KONTR's own structure doesn't have.
        zapiszDbf(QDir(folder).filePath(QStringLiteral("STRU_KON.DBF")), kSpKontr + QStringLiteral("; DO_TYP N(1,0); DO_JAK N(2,0)"),
                  QStringLiteral("cp852"), {});
        auto d = wybierzPlik(sp);
        k.boxes.clear();
        akcja("actAktSpKontr")->trigger();
        // Guards the reading of boxes 0 and 1. The first is the explanation, the second reports a
        // counterparty; more may follow, hence "at least".
        ASSERT_GE(k.boxes.count(), 2);
        EXPECT_EQ(k.boxes.boxes()[0].caption, QStringLiteral("Informacja."));
        EXPECT_TRUE(k.boxes.boxes()[0].text.startsWith(QStringLiteral("Ta funkcja aktualizuje kontrahentów z trybu Windows do DOS")));
        EXPECT_TRUE(k.boxes.boxes()[1].text.startsWith(QStringLiteral("Kontrahent 00041 nie został przekazany do systemu DOS")))
            << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        // The exchange file lies in the folder of the chosen register and is named K and the code:
        // 00041 gives K00041.DBF. Its single row carries the short name in do_info.
        const QList<QJsonObject> r = czytajDbf(QDir(folder).filePath(QStringLiteral("K00041.DBF")));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].value(QStringLiteral("do_info")).toString(), QStringLiteral("BEZ DOS"));
    }
    // Placeholders: after its explanation, none to offer here.
    {
        auto d = wybierzPlik(sp);
        k.boxes.clear();
        akcja("actAktBezNazw")->trigger();
        // Exactly one box, the explanation, shows that nothing was offered after it.
        EXPECT_EQ(k.boxes.count(), 1);
        EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Ta funkcja aktualizuje kontrahentów i konta planu kont")));
    }
    lista->close();
    QCoreApplication::processEvents();
}

// Goes the whole way of a user's change: the list's edit action, typing in the card, its save
// action. The save must both store the new name in the database and write the exchange file, even
// though the sending is reported as not done.
TEST(WymianaDos, TheCardSendsTheSavedCounterpartyWhenTheRegistersAreKeptInStep)
{
    Kontrahenci k;
    const int id = k.dodaj(QStringLiteral("00051"), QStringLiteral("KARTA"));
    const QString folder = k.folder.file(QStringLiteral("dos"));
    QDir().mkpath(folder);
    zapiszDbf(QDir(folder).filePath(QStringLiteral("STRU_KON.DBF")), kSpKontr + QStringLiteral("; DO_TYP N(1,0); DO_JAK N(2,0)"),
              QStringLiteral("cp852"), {});
    // SP_KONTR.DBF isn't created in this test; its folder is what the checks use, as STRU_KON.DBF
    // is put there and K00051.DBF is expected there.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 1, SCIEZKA_DOS_KONTR = ?, STANDART_ZNAK_KONTR = 2 WHERE ID = 0"),
          {QDir(folder).filePath(QStringLiteral("SP_KONTR.DBF"))});
    dmKontr->KontrahentMDI();
    auto *lista = ostatnie<TfrmKontrahent>();
    ASSERT_NE(lista, nullptr);
    // The edit action works on the list's current row, so the row is made current first.
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), id));
    lista->actZmien->trigger();
    auto *karta = ostatnie<TEdycjaKontrahenta>();
    ASSERT_NE(karta, nullptr);
    karta->edtPelna->setFocus();
    // With everything selected, the typed text replaces the old name instead of being added to it.
    karta->edtPelna->selectAll();
    QTest::keyClicks(karta->edtPelna, QStringLiteral("Karta Lodz"));
    // Typing alone doesn't finish an edit: the field link is made to pass the text to the record,
    // and editingFinished is emitted by hand because neither Enter nor a loss of focus has caused
    // it.
    if (auto *l = ui::FieldLink::of(karta->edtPelna))
        l->updateRecord();
    emit karta->edtPelna->editingFinished();
    // Cleared just before the save, so the count of one below covers the save alone.
    k.boxes.clear();
    karta->actZapisz->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Kontrahent 00051 nie został przekazany do systemu DOS")));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT PELNA FROM KL_KONTAKT WHERE ID = ?"), {id}).toString(), QStringLiteral("Karta Lodz"));
    const QList<QJsonObject> r = czytajDbf(QDir(folder).filePath(QStringLiteral("K00051.DBF")));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("do_typ")).toInt(), 2); // a change
    // The name typed in the card, not the earlier one, so the exchange file is built from the
    // changed data.
    EXPECT_EQ(r[0].value(QStringLiteral("do_nazw")).toString(), QStringLiteral("Karta Lodz"));
    lista->close();
    QCoreApplication::processEvents();
}

} // namespace
