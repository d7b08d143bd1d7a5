// The transfers in JV at the keyboard, on an installation as a new user makes it: the transfer
// parameters set in their window, an order typed into the editor and split, the list's report
// previewed and saved as a PDF, the batch issued into the company bank's file (read back by the
// reader of the published layout) and posted, the posting found in the ledger's documents, the
// executed transfer looked at, a payroll file imported; and a user who may only look at the
// transfers refused by every way into a change.

#include "droga.h"
#include "program.h"

#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/tools.h"
#include "testing/windowchecks.h"
#include "testing/zapispodgladu.h"

#include "transfers/tests/czytnik.h"

#include "corelib/session/sesja.h"
#include "ledger/core/tfrmdokumenty.h"
#include "transfers/tdmp.h"
#include "transfers/tfrmimportprzelewow.h"
#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"
#include "transfers/tfrmwystawprzelewy.h"
#include "transfers/tfrmzestawienia.h"
#include "transfers/tfrmzrealizowane.h"

#include <fb/query.h>
#include <sys/codepage.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using klawiatura::fokus;
using droga::naEkranie;
using droga::zMenu;
using klawiatura::klawisz;
using klawiatura::pisz;

// The helpers are named apart: the program's tests are compiled together.
namespace klawiszeprzelewow {

using klawiatura::pusc;

// Both numbers are repeated further down as bare digits: the batch file is expected to hold the
// supplier's without blanks, and the payroll lines contain both. A change here has to be carried
// into those texts as well.
const QString kKontoFirmy = QStringLiteral("61 1090 1014 0000 0712 1981 2874");
const QString kKontoDostawcy = QStringLiteral("27 1140 2004 0000 3002 0135 5387");

// The keyboard in the field, its text replaced by what is typed.
void wpisz(QWidget *pole, const QString &tekst)
{
    // The click comes first because pisz is given no widget: the text goes to whatever holds the
    // keyboard. Ctrl+A and Backspace then clear the old content, which would otherwise run
    // together with the typed text.
    klawiatura::kliknijW(pole);
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pole, Qt::Key_Backspace);
    pisz(tekst);
}

// A button pressed from the keyboard.
void nacisnij(QAbstractButton *b)
{
    // Space clicks a button that has the focus. If the click runs a modal dialog, this call does
    // not return until that dialog closes, so a callback that is to work in the dialog has to be
    // armed beforehand.
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    pusc(3);
}

// What a new installation's bookkeeper keeps before the transfers: the chart's supplier and bank
// accounts, the supplier with its bank account, the company bank with its file folder.
struct Kartoteki {
    // Row ids filled in by kartoteki. The first test puts them into the text it expects of the
    // saved order, the second into the rows it inserts itself.
    int dostawca = 0, kontoDostawcy = 0, bank = 0;
};

// Order matters inside: the supplier's row comes before its bank account and the bank's row before
// its ledger account, because each later row carries the id of the earlier one. `folder` is stored
// as the bank's transfer path, and the first test looks for the batch file there.
Kartoteki kartoteki(program::Program &p, const QString &folder)
{
    auto sql = [&p](const QString &t, const QVariantList &w = {}) { return p.firmaWartosc(t, w); };
    // Adds one ledger account and returns its id, so that a sub-account can name its parent. With
    // `nad` 0 the account is a top-level one and SYNTETYCZNE becomes 1. NUMER is the part after
    // the last dash: "202-PAPIR" gives "PAPIR", while "202", having no dash, gives "202".
    auto konto = [&](const QString &symbol, int nad, int slownik = 0, int idSlownika = 0) {
        // The id is drawn from the generator before the insert because the caller needs it back.
        // RDB$DATABASE has exactly one row, so the generator moves by one.
        const int id = sql(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, "
                           "SLOWNIK_NALEZY, SLOWNIK_ID, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {id, nad, nad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, symbol.section(QLatin1Char('-'), -1), slownik, idSlownika});
        return id;
    };
    Kartoteki k;
    // The id is kept for the supplier's sub-account, which is added only after the supplier. The
    // same symbol, 202, is typed into the parameters as the account for transfers.
    const int k202 = konto(QStringLiteral("202"), 0);
    // MAX over an empty table is null, which COALESCE turns into 0, so a first row gets id 1. The
    // bank account and the bank below get their ids the same way.
    k.dostawca = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
    // Two values here are relied on later. 'Papirus' is the short name typed into the order
    // editor, and 'PAPIR' is both the ending of account 202-PAPIR and the first word of the payee
    // in the payroll file.
    sql(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, KOD_POCZT, "
                       "MIEJSCOWOSC, ULICA, BUDYNEK, DODAL, DATA_DODANIA) VALUES (?, 0, 1, 0, 'Papirus', 'Papirus', "
                       "'Hurtownia Papieru Papirus sp. z o.o.', 'PAPIR', '87-100', 'Toruń', 'Szeroka', '12', 'TEST', CURRENT_TIMESTAMP)"),
        {k.dostawca});
    k.kontoDostawcy = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANK_KONTO")).toInt();
    // The account is entered as the supplier's default one. The order test picks only the supplier
    // and still expects this id in ID_KONTA_BANK and this bank's name in the editor.
    sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, 1, ?, 'Bank Spółdzielczy', 'TEST', CURRENT_TIMESTAMP)"),
        {k.kontoDostawcy, k.dostawca, kKontoDostawcy});
    konto(QStringLiteral("202-PAPIR"), k202);
    k.bank = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANKI")).toInt();
    sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, SCIEZKA_PRZELEWOW, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, 'B1', 'Bank Gminny', 1, 0, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {k.bank, kKontoFirmy, folder});
    // The inner call runs first and adds 131, whose id becomes the parent of 131-1. The last two
    // arguments tie 131-1 to the bank just inserted, and the posting test expects that account on
    // the credit side.
    konto(QStringLiteral("131-1"), konto(QStringLiteral("131"), 0), 1, k.bank);
    return k;
}

void firma(program::Program &p)
{
    // Goes through p.admin, and both tests call it before p.uruchom. The name set here is looked
    // for in the printed report.
    p.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = ?, ULICA = ?, BUDYNEK = ?, KOD_POCZT = ?, MIEJSCOWOSC = ? WHERE ID = 0"),
            {QStringLiteral("Gminny Ośrodek Kultury"), QStringLiteral("Rynek"), QStringLiteral("4"), QStringLiteral("87-600"),
             QStringLiteral("Lipno")});
}

// What a person at the keyboard would find amiss in a window as it stands: a control Tab never
// reaches, a key of the window that does nothing with the cursor in a field or is ambiguous, a
// text that does not fit. The cursor goes back where it was.
QStringList usterki(QWidget *okno, QWidget *glowne)
{
    // Remembered because the checks below may move the cursor while they try Tab and the keys.
    QWidget *bylo = QApplication::focusWidget();
    // An empty list means nothing was found. Callers join it with line breaks and compare it with
    // an empty text, so a failure prints the findings themselves. `glowne` may be null, as it is
    // for the split dialog.
    QStringList u = testenv::unreachableByTab(okno) + testenv::keysFromFields(okno) + testenv::ambiguousShortcuts(okno, glowne)
                    + testenv::cutTexts(okno);
    // With no widget focused at the start there is nothing to give the cursor back to, and it
    // stays where the checks left it.
    if (bylo)
        klawiatura::kliknijW(bylo);
    return u;
}

TfrmPrzelewy *listaZMenu(program::Program &p)
{
    // Goes through the menu's action, not the window's constructor. The result is the program's
    // own global pointer, which callers check before use because it is null if the list did not
    // open.
    p.okno->akcja(QStringLiteral("actPrzelewyWystawianie"))->trigger();
    pusc(3);
    return frmPrzelewy;
}

// The lines of a printout's text that hold `szukany`, their white space folded.
QStringList wiersze(const QString &tekst, const QString &szukany)
{
    QStringList w;
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (l.contains(szukany))
            w << l.simplified();
    return w;
}


// The parts form a chain on one database. The parameters supply the title's text and the account,
// the order of 1 220,00 is split into 1 000,00 and 220,00, the batch pays the first part, and its
// document is then looked up in the ledger and in the executed list. Windows are checked with
// ASSERT because the next lines use their pointers.
TEST(TransferKeys, FromTheParametersThroughAnOrderTypedAndSplitToTheLedgerAndAnImport)
{
    program::Program p(false);
    // Questions that nothing else answers get Yes, which is how the batch's "Czy akceptujesz ?" is
    // accepted further down.
    p.boxes.setFallback(testenv::Button::Yes);
    firma(p);
    // Armed before the program starts, since the password is asked for while logging in, and kept
    // to the end of the test, where fired() proves that it was asked for.
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    // The program's working date, not the computer's. The order's issue date, its due date, the
    // batch and the bank file's name are all measured against this value.
    const QDate dzien = program::dataPracy();
    p.okno->activateWindow();
    testenv::TempFolder pliki;
    const Kartoteki k = kartoteki(p, pliki.path());

    // The parameters: F2 opens them to change, Space ticks, the arrows choose the code, the
    // texts typed, Ctrl+S saves.
    p.okno->akcja(QStringLiteral("actPrzelewyParametry"))->trigger();
    pusc(3);
    TfrmParametryPrzelewow *par = frmParametryPrzelewow;
    ASSERT_TRUE(par) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(par->caption(), QStringLiteral("Parametry_Przelewów"));
    EXPECT_FALSE(par->pnlParametry->isEnabled()) << "read-only until asked to change";
    klawiatura::kliknijW(par->btnModyfikuj);
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(par->pnlParametry->isEnabled());
    // Focus is asserted and not merely expected: the keys that follow go to whatever holds the
    // keyboard, so after a wrong step they would change some other setting.
    ASSERT_EQ(fokus(), par->chbCzyPrzelewy) << "the cursor in the first setting";
    EXPECT_EQ(usterki(par, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    // Read after usterki has put the cursor back, so the comparison two lines on covers the Enter
    // key alone.
    const bool bZFaktur = par->chbCzyPrzelewy->isChecked();
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->chbKsiegPrzelewy) << "Enter goes on to the next setting";
    EXPECT_EQ(par->chbCzyPrzelewy->isChecked(), bZFaktur) << "Enter does not tick";
    // Posting ticked as the bookkeeper sees it: Space turns the box over.
    const bool bKsiegowac = par->chbKsiegPrzelewy->isChecked();
    klawisz(Qt::Key_Space);
    EXPECT_NE(par->chbKsiegPrzelewy->isChecked(), bKsiegowac);
    if (!par->chbKsiegPrzelewy->isChecked())
        klawisz(Qt::Key_Space);
    ASSERT_TRUE(par->chbKsiegPrzelewy->isChecked());
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->cmbKod);
    // Arrows are pressed until the chosen text begins with PB, and the call yields false if that
    // entry is not reached. The saved code is checked again below through the join with
    // JV_KODY_DOK.
    ASSERT_TRUE(klawiatura::strzalkamiDo([par] { return par->cmbKod->currentText().startsWith(QStringLiteral("PB")); }));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtSyntetykaPrzelewow);
    pisz(QStringLiteral("202"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtTresc);
    pisz(QStringLiteral("Zapłata"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(3);
    // The window's global pointer is null once the window has gone, so this tells that the save
    // went through. Had it been held back, the collected box texts would show the message.
    EXPECT_EQ(frmParametryPrzelewow, nullptr) << p.boxes.texts().join('|').toStdString();
    // The columns are joined into one text, so a single comparison covers the row. In SQL a null
    // in any part makes the whole text null, so an unsaved setting fails the test too.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT KSIEGOWAC_PRZELEWY || ' ' || k.KOD || ' ' || SYNTETYKA_PRZELEWOW || ' ' || TRESC_PRZELEWOW "
                                            "FROM RE_PARAMETRY r JOIN JV_KODY_DOK k ON k.ID = r.ID_KODU_DOK_PRZELEWU"))
                  .toString(),
              QStringLiteral("1 PB 202 Zapłata"));

    // The order list from the menu; Ins types an order: the short name picks the supplier, its
    // account and the debit account, Enter goes from field to field, the title follows the
    // invoice number; Ctrl+S saves.
    TfrmPrzelewy *l = listaZMenu(p);
    ASSERT_TRUE(l) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(usterki(l, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_Insert);
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    ASSERT_TRUE(ed) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(ed->caption(), QStringLiteral("Przelew-Dopis"));
    ASSERT_EQ(fokus(), ed->edtSkrot) << "the cursor in the first field";
    EXPECT_EQ(usterki(ed, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    // One short name is enough to fill the payee, the debit account and the bank, all of them
    // values that kartoteki put into the database.
    pisz(QStringLiteral("Papirus"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->DBEdit1->text(), QStringLiteral("Hurtownia Papieru Papirus sp. z o.o."));
    EXPECT_EQ(ed->DBEdit6->text(), QStringLiteral("202-PAPIR"));
    EXPECT_EQ(ed->DBEdit8->text(), QStringLiteral("Bank Spółdzielczy"));
    ASSERT_EQ(fokus(), ed->edtSymbol) << "Enter passes the picker's button by";
    // Enter is pressed through this field, the bank and the debit account without typing, so what
    // the short name filled in must survive the walk. The saved row is checked for it.
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->cmbBank);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBEdit6);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->edtNrFaktury);
    pisz(QStringLiteral("FV 7/05/2010"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->DBMemo1->toPlainText(), QStringLiteral("Zapłata FV 7/05/2010")) << "the parameter's text, a blank, the number";
    ASSERT_EQ(fokus(), ed->DBEdit2);
    EXPECT_EQ(ed->DBEdit2->text(), sys::formatDate(sesjaMain()->PobierzFormatDaty(), dzien)) << "issued on the working date, as the list writes it";
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBEdit3);
    pisz(dzien.addDays(10).toString(QStringLiteral("dd-MM-yyyy")));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBEdit4);
    // Typed the Polish way, with a blank between thousands and a decimal comma. The row read back
    // below must hold 1220.00, which proves both were understood.
    pisz(QStringLiteral("1 220,00"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBMemo1);
    // The title is a multi-line field, where Enter would ordinarily add a line break; here it must
    // leave the text alone.
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->DBMemo1->toPlainText(), QStringLiteral("Zapłata FV 7/05/2010")) << "Enter leaves the title as it is";
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(3);
    ASSERT_EQ(frmPrzelewyDane, nullptr) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(l->isEnabled());
    // The casts fix two decimals whatever the column's own type. WARTOSC_CALA and WARTOSC are
    // equal at this point because nothing has been split or paid. No WHERE is needed while this is
    // the only order.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_KONTRAHENTA || ' ' || ID_KONTA_BANK || ' ' || WN || ' ' || NR_FAKTURY || ' ' || "
                                            "CAST(WARTOSC_CALA AS NUMERIC(15,2)) || ' ' || CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || "
                                            "WPROWADZONY || ' ' || TRESC1 FROM PR_PRZELEWY"))
                  .toString(),
              QStringLiteral("%1 %2 202-PAPIR FV 7/05/2010 1220.00 1220.00 1 Zapłata FV 7/05/2010").arg(k.dostawca).arg(k.kontoDostawcy));

    // F3 marks it, from wherever the editor gave the keyboard back; F6 splits it: 1 000,00 now,
    // the rest later.
    const QString sFokus = fokus() ? fokus()->objectName() : QStringLiteral("nothing");
    klawisz(Qt::Key_F3);
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("1")) << "F3 with the keyboard in " << sFokus.toStdString();
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("1 220,00"));
    // Armed before F6, because the dialog holds up the key press until it closes and the callback
    // has to do its work in that time. The cast relies on the object name belonging to this dialog
    // class.
    auto podzial = testenv::whenDialogShown(QStringLiteral("frmPodzialKwoty"), [](QDialog *d) {
        auto *o = static_cast<TfrmPodzialKwoty *>(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Przelewy-Podział kwoty"));
        EXPECT_EQ(usterki(d, nullptr).join(QLatin1Char('\n')).toStdString(), "");
        // The proposed amount is replaced, not added to. This time the thousands are typed without
        // a blank, unlike in the order.
        wpisz(o->edtWartosc, QStringLiteral("1000,00"));
        klawisz(Qt::Key_Return);
    });
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_F6);
    // Without this check a dialog that did not appear would also skip every expectation inside the
    // callback, and nobody would notice.
    ASSERT_TRUE(podzial.fired());
    // The total of the marked orders drops from 1 220,00 to the part to be paid now; the remaining
    // 220,00 is checked once the batch is out.
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("1 000,00"));

    // The report of the orders to pay, previewed and saved from the preview as a PDF.
    const QString pdf = QDir(pliki.path()).filePath(QStringLiteral("przelewy.pdf"));
    // Declared outside the block below, because the preview's helper is gone by the time these
    // results are checked.
    QStringList uwagiPodgladu;
    bool podgladWidziany = false;
    // The report's choices open over the disabled list; Esc closes them and gives the list back.
    nacisnij(l->spbWydruk);
    TfrmZestawieniaPrzelewow *o = frmZestawieniaPrzelewow;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->caption(), QStringLiteral("Przelewy-Zestawienia"));
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(usterki(o, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    {
        // Has to exist before the print button is pressed, since the preview opens during that
        // press. The block ends its life before the keyboard is used on the next window.
        testenv::UzyciePodgladu podglad(pdf);
        nacisnij(o->btnDrukuj);
        podgladWidziany = podglad.seen();
        uwagiPodgladu = podglad.uwagi();
    }
    // The keyboard is brought back into the choices window first, so that Esc closes this window
    // and not another.
    klawiatura::kliknijW(o->edtSkrot);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_FALSE(frmZestawieniaPrzelewow);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_TRUE(podgladWidziany);
    EXPECT_EQ(uwagiPodgladu, QStringList());
    const QString tekst = testenv::pdfLines(pdf).join(QLatin1Char('\n'));
    ASSERT_FALSE(tekst.isEmpty()) << "pdftotext read nothing from " << pdf.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Przelewy do opłacenia"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Gminny Ośrodek Kultury"))) << tekst.toStdString();
    EXPECT_EQ(wiersze(tekst, QStringLiteral("Hurtownia Papieru")).size(), 1) << tekst.toStdString();
    EXPECT_EQ(wiersze(tekst, QStringLiteral("1 000,00")).size(), 2) << "the order's line and the total\n" << tekst.toStdString();
    // The leading "1. " is the order's running number on the printout. value(0) gives an empty
    // text when no line matches, so a missing line fails the check instead of reading past the
    // end.
    EXPECT_TRUE(wiersze(tekst, QStringLiteral("27 1140 2004")).value(0).startsWith(QStringLiteral("1. "))) << tekst.toStdString();

    // F5: the batch from the company bank on the working date; the file written, the batch posted.
    QString sKolejny;
    // The callback works on the test's own variables by reference: it reads `dzien` and leaves the
    // batch letter in `sKolejny` for the checks after the dialog has gone.
    auto wystaw = testenv::whenDialogShown(QStringLiteral("frmWystawPrzelewy"), [&](QDialog *d) {
        auto *o = static_cast<TfrmWystawPrzelewy *>(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Wystawianie przelewów"));
        // Its texts whole; its keys are walked below by typing the date and pressing the button.
        EXPECT_EQ(testenv::cutTexts(d).join(QLatin1Char('\n')).toStdString(), "");
        // Focus given as if by Tab puts a QDateEdit on its first section, so the typed date starts
        // from its first part.
        o->dtPrzelewu->setFocus(Qt::TabFocusReason);
        pisz(sys::formatDate(sesjaMain()->PobierzFormatDaty(), dzien));
        EXPECT_EQ(o->dtPrzelewu->date(), dzien);
        nacisnij(o->btnWybierz);
        sKolejny = o->pnlKolejny->text();
        // If the button did not close the dialog, it is rejected here; otherwise the F5 press
        // would wait for it and the test would hang.
        if (d->isVisible())
            d->reject();
    });
    // Emptied so that the comparison below sees only the messages of this batch, and can check
    // both their number and their order.
    p.boxes.clear();
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_F5);
    pusc(3);
    ASSERT_TRUE(wystaw.fired());
    EXPECT_EQ(sKolejny, QStringLiteral("A"));
    // The name is made of the working date, year first, and the batch letter that the dialog
    // showed.
    const QString plik = QDir(pliki.path()).filePath(QStringLiteral("P-%1-A.PLI").arg(dzien.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(p.boxes.texts(), (QStringList{QStringLiteral("Czy akceptujesz ?"), QStringLiteral("Stworzono plik do banku: ") + plik,
                                            QStringLiteral("Dopisano dokument JV")}));
    // 1220.00 less the 1000.00 paid leaves 220.00 open. COALESCE stands in for the empty columns,
    // as a null would wipe out the whole joined text.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(WARTOSC_WYPLACONA AS NUMERIC(15,2)) || ' ' || CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || "
                                            "COALESCE(ZAZNACZ, 0) || ' ' || COALESCE(KOLEJNY, '-') FROM PR_PRZELEWY"))
                  .toString(),
              QStringLiteral("1000.00 220.00 0 -")) << "the rest stays open, unmarked";
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("0"));
    const QJsonArray r = przelewy::rekordyZbioru(plik, 1);
    ASSERT_EQ(r.size(), 1);
    const QJsonObject z = r[0].toObject();
    // The file's amount is in grosze: 1 000,00 zł times 100 is 100000.
    EXPECT_EQ(z[QStringLiteral("grosze")].toInteger(), 100000);
    EXPECT_EQ(z[QStringLiteral("konto_odbiorcy")].toString(), QStringLiteral("27114020040000300201355387"));
    // The title is in capital letters in the bank's file, while the ledger's posting below is
    // expected to keep it as typed.
    EXPECT_EQ(z[QStringLiteral("tresc")].toArray()[0].toString(), QStringLiteral("ZAPŁATA FV 7/05/2010"));

    // The ledger's documents: the batch's document in the list, its posting debit the supplier,
    // credit the bank.
    const QString numer = p.firmaWartosc(QStringLiteral("SELECT d.NUMER_DOK FROM JV_DOKUMENTY d JOIN PR_PRZELEWY_ZREALIZOWANE z "
                                                        "ON z.ID_DOKUMENTU_JV = d.ID"))
                              .toString()
                              .trimmed();
    ASSERT_FALSE(numer.isEmpty());
    p.okno->activateWindow();
    // A shortcut is answered in the active window, so the main window is made active before
    // Ctrl+Alt+K is sent to it.
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    pusc(3);
    auto *dok = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(dok) << p.boxes.texts().join('|').toStdString();
    // The blank at the end of "Dokument " belongs to the column's title and must stay for the
    // column to be found.
    const QStringList rejestr = naEkranie(dok->grdGrid, {QStringLiteral("Rodzaj"), QStringLiteral("Dokument "), QStringLiteral("Suma WN")});
    EXPECT_EQ(rejestr, QStringList{QStringLiteral("PB | %1 | 1 000,00").arg(numer)});
    // LIST joins every posting of the document into one text, so a second posting would lengthen
    // it and fail. The debit comes from the order, the credit from the account that kartoteki tied
    // to the company bank.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(NAZWA_WN || ' ' || NAZWA_MA || ' ' || CAST(KWOTA AS NUMERIC(15,2)) || ' ' || TRESC) "
                                            "FROM JV_DEKRETY WHERE ID_DOKUMENTU = (SELECT ID_DOKUMENTU_JV FROM PR_PRZELEWY_ZREALIZOWANE)"))
                  .toString(),
              QStringLiteral("202-PAPIR 131-1 1000.00 Zapłata FV 7/05/2010"));
    dok->close();
    pusc(3);

    // The executed transfers: the batch's row with its document number; Enter shows it, Esc
    // closes the view, Esc the list.
    nacisnij(l->spbZrealizowane);
    TfrmZrealizowane *zr = frmZrealizowane;
    ASSERT_TRUE(zr);
    EXPECT_EQ(usterki(zr, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(naEkranie(zr->grdZrealizowane, {QStringLiteral("Nr dok. JV"), QStringLiteral("Kwota")}),
              QStringList{numer + QStringLiteral(" | 1 000,00")}) << "the amounts as every list writes them, thousands set apart";
    klawiatura::kliknijW(zr->grdZrealizowane);
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmZrealizowanePokaz);
    EXPECT_EQ(usterki(frmZrealizowanePokaz, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(frmZrealizowanePokaz->caption(), QStringLiteral("Przelew zrealizowany"));
    // The view is clicked first so that Esc reaches it and not the list beneath, which has an Esc
    // of its own to answer afterwards.
    klawiatura::kliknijW(frmZrealizowanePokaz);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_EQ(frmZrealizowanePokaz, nullptr);
    klawiatura::kliknijW(zr->grdZrealizowane);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_EQ(frmZrealizowane, nullptr);
    EXPECT_TRUE(l->isEnabled());

    // A payroll file of one transfer for the supplier's symbol, imported into an open order.
    const QString place = pliki.file(QStringLiteral("place.txt"));
    {
        // The inner block matters: the file is flushed and closed when `f` goes out of scope,
        // before the import reads it.
        QFile f(place);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The amount is written in grosze, so 31050 must arrive as 310.50. The title is encoded in
        // CP1250, and the row read back checks that its Polish letter survived.
        f.write("110,20100510,31050,10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\",\"GOK\",\"PAPIR HURTOWNIA\","
                "0,11402004,\"" + sys::toCp1250(QStringLiteral("Zwrot kosztów")) + "\",\"\",\"\",\"51\"\r\n");
    }
    auto wybor = testenv::whenDialogShown([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        // An ASSERT inside the callback leaves only the callback, not the test; the checks after
        // it still run.
        ASSERT_TRUE(fd);
        fd->selectFile(place);
        // QFileDialog declares accept() as protected, so it is called through the base class.
        // Being virtual, it still runs the file dialog's own version.
        static_cast<QDialog *>(fd)->accept();
    });
    p.boxes.clear();
    nacisnij(l->spbImport);
    ASSERT_TRUE(wybor.fired());
    ASSERT_TRUE(frmImportPrzelewow) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(usterki(frmImportPrzelewow, p.okno.get()).join(QLatin1Char('\n')).toStdString(), "");
    nacisnij(frmImportPrzelewow->btnWybierz);
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Przegrano przelewów : 1\n\nBłednych przelewów : 0")});
    EXPECT_EQ(frmImportPrzelewow, nullptr);
    // The invoice number 'Import ' separates the imported row from the typed order, whose rest of
    // 220,00 is still in the same table.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || TRESC1 FROM PR_PRZELEWY WHERE NR_FAKTURY = 'Import '"))
                  .toString(),
              QStringLiteral("310.50 Zwrot kosztów"));
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_Escape);
    pusc(3);
    EXPECT_EQ(frmPrzelewy, nullptr) << "Esc closes the list";
    EXPECT_TRUE(haslo.fired());
}

// A user who may look at the transfers but change nothing: the list, its report and the
// executed transfers open, and every way into a change is refused with the rights' message,
// nothing written and no window left open.
TEST(TransferKeys, AViewOnlyUserIsRefusedEveryChangeByEveryWay)
{
    program::Program p;
    p.boxes.setFallback(testenv::Button::Yes);
    firma(p);
    // The user and the rights are written before the program starts, so they are already there
    // when this user logs in.
    const int uzytkownik = p.dodajUzytkownika(QStringLiteral("PODGLAD"), QStringLiteral("Haslo-1"));
    for (const char *klasa : {"TfrmPrzelewy", "TfrmParametryPrzelewow"})
        testenv::dodajPrawaOkna(p.inst.adminDb, uzytkownik, QString::fromLatin1(klasa), 1, 0, 0, 0);
    // The day's first login backs the database up with the administrator's password.
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zaloguj(QStringLiteral("PODGLAD"), QStringLiteral("Haslo-1"));
    ASSERT_TRUE(dmMain && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    p.okno->activateWindow();
    testenv::TempFolder pliki;
    const Kartoteki k = kartoteki(p, pliki.path());
    const QDate dzien = program::dataPracy();
    // Set straight in the database, because changing the parameters is one of the things this user
    // is refused. The values are also part of the state compared after each way.
    p.firmaWartosc(QStringLiteral("UPDATE RE_PARAMETRY SET KSIEGOWAC_PRZELEWY = 1, ID_KODU_DOK_PRZELEWU = 7, SYNTETYKA_PRZELEWOW = '202'"));
    // A marked open order and an issued, unposted batch of another.
    p.firmaWartosc(QStringLiteral("INSERT INTO PR_PRZELEWY (ID, ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, TERMIN_ZAPLATY, WARTOSC_CALA, "
                                  "WARTOSC, WPROWADZONY, WN, TRESC1, ZAZNACZ) VALUES (GEN_ID(GEN_PR_PRZELEWY_ID, 1), ?, ?, 'FV 1', ?, "
                                  "100, 100, 1, '202-PAPIR', 'Zapłata FV 1', 1)"),
                   {k.dostawca, k.kontoDostawcy, dzien});
    p.firmaWartosc(QStringLiteral("INSERT INTO PR_WYSTAWIONE (ID, DATA_REALIZACJI, KOLEJNY, ID_BANKU) VALUES (GEN_ID(GEN_PR_WYSTAWIONE_ID, 1), ?, 'A', ?)"),
                   {dzien, k.bank});
    // Belongs to the batch inserted above through the same date, letter A and bank.
    // ID_DOKUMENTU_JV is left out, so the row counts as unposted and appears as 0 in the compared
    // state.
    p.firmaWartosc(QStringLiteral("INSERT INTO PR_PRZELEWY_ZREALIZOWANE (ID, ID_KONTRAHENTA, ID_KONTA_BANK, WN, WARTOSC, ID_KONTA_FIRMY, "
                                  "DATA_REALIZACJI, KOLEJNY, TRESC1, NR_FAKTURY) VALUES (GEN_ID(GEN_PR_PRZELEWY_ZREALIZOWANE_ID, 1), ?, ?, "
                                  "'202-PAPIR', 50, ?, ?, 'A', 'Zapłata FV 0', 'FV 0')"),
                   {k.dostawca, k.kontoDostawcy, k.bank, dzien});
    const QString importu = pliki.file(QStringLiteral("place.txt"));
    {
        QFile f(importu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("110,20100510,100,10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\",\"GOK\",\"PAPIR\","
                "0,11402004,\"Premia\",\"\",\"\",\"51\"\r\n");
    }
    // Puts everything a change could touch into one list of texts: the orders with mark, amount
    // and batch letter, the executed transfers with their document, the numbers of batches and
    // ledger documents, the parameters and the folder's files. Equal lists before and after a way
    // mean that nothing was written.
    auto stan = [&] {
        QStringList s;
        for (const char *t : {"SELECT LIST(ID || ' ' || COALESCE(ZAZNACZ, 0) || ' ' || CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || "
                              "COALESCE(KOLEJNY, '-'), ',') FROM PR_PRZELEWY",
                              "SELECT LIST(ID || ' ' || COALESCE(ID_DOKUMENTU_JV, 0), ',') FROM PR_PRZELEWY_ZREALIZOWANE",
                              "SELECT COUNT(*) FROM PR_WYSTAWIONE", "SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID > 0",
                              "SELECT KSIEGOWAC_PRZELEWY || ' ' || SYNTETYKA_PRZELEWOW FROM RE_PARAMETRY"})
            s << p.firmaWartosc(QString::fromLatin1(t)).toString();
        // The folder is included because the bank's file would appear there even if the database
        // stayed the same.
        s << QDir(pliki.path()).entryList(QDir::Files).join(QLatin1Char(','));
        return s;
    };

    // Looking is allowed: the list opens and its report previews.
    TfrmPrzelewy *l = listaZMenu(p);
    ASSERT_TRUE(l) << p.boxes.texts().join('|').toStdString();
    bool podgladWidziany = false;
    nacisnij(l->spbWydruk);
    ASSERT_TRUE(frmZestawieniaPrzelewow);
    {
        testenv::ZapisPodgladu podglad(QDir(pliki.path()).filePath(QStringLiteral("raport.pdf")));
        nacisnij(frmZestawieniaPrzelewow->btnDrukuj);
        podgladWidziany = podglad.strony() > 0;
    }
    frmZestawieniaPrzelewow->close();
    pusc(3);
    EXPECT_TRUE(podgladWidziany);
    // Removed again, so that the folder goes back to holding just the payroll file.
    QFile::remove(QDir(pliki.path()).filePath(QStringLiteral("raport.pdf")));
    l->close();
    pusc(3);

    // Takes the list that is already open or opens it from the menu, so each way can run by itself
    // whatever the previous one closed. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    auto lista = [&] {
        TfrmPrzelewy *o = frmPrzelewy ? frmPrzelewy : listaZMenu(p);
        EXPECT_TRUE(o);
        return o;
    };
    // Returns the way as a function to be run later from the table. The key and its modifiers are
    // copied into it, since these parameters no longer exist by the time the loop calls it.
    auto wGridzie = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [&, k, m] {
            klawiatura::kliknijW(lista()->grdPrzelewy);
            klawisz(k, m);
        };
    };
    // Same as above but with the cursor in the search field, where a key could otherwise be taken
    // by the field itself and miss the window.
    auto wSzukaniu = [&](Qt::Key k) {
        return [&, k] {
            klawiatura::kliknijW(lista()->edtTekst);
            klawisz(k);
        };
    };
    auto menu = [&](const char *pozycja) {
        // The entry's text is converted from UTF-8 because several entries have Polish letters. A
        // menu without the entry fails here under its own name.
        return [&, pozycja] { EXPECT_TRUE(zMenu(lista()->grdPrzelewy, QString::fromUtf8(pozycja))) << pozycja; };
    };
    // Leaves two windows open, the executed list over the order list; the loop closes them after
    // the way has been checked.
    auto zrealizowane = [&] {
        nacisnij(lista()->spbZrealizowane);
        EXPECT_TRUE(frmZrealizowane);
        return frmZrealizowane;
    };
    // Each way starts from no open window and must end in exactly one message. A new command of
    // the list belongs here as its own line, with a name that tells it apart in a failure.
    const struct {
        const char *droga;
        std::function<void()> akcja;
    } drogi[] = {
        {"Ins in the grid", wGridzie(Qt::Key_Insert)},
        {"Ins in the search field", wSzukaniu(Qt::Key_Insert)},
        {"the add button", [&] { nacisnij(lista()->btnDodaj); }},
        {"the menu's add", menu("Dodaj przelew")},
        {"F2 in the grid", wGridzie(Qt::Key_F2)},
        {"F2 in the search field", wSzukaniu(Qt::Key_F2)},
        {"Enter in the grid", wGridzie(Qt::Key_Return)},
        {"the change button", [&] { nacisnij(lista()->btnModyfikuj); }},
        {"the menu's change", menu("Modyfikuj przelew")},
        {"Ctrl+Del in the grid", wGridzie(Qt::Key_Delete, Qt::ControlModifier)},
        {"the delete button", [&] { nacisnij(lista()->btnUsun); }},
        {"the menu's delete", menu("Usuń przelew")},
        {"F3 in the grid", wGridzie(Qt::Key_F3)},
        {"F3 in the search field", wSzukaniu(Qt::Key_F3)},
        {"the mark button", [&] { nacisnij(lista()->btnZaznacz); }},
        {"the menu's mark", menu("Zaznacz/odznacz przelew")},
        {"the menu's mark all", menu("Zaznacz wszystkie")},
        {"the menu's unmark all", menu("Odznacz wszystkie")},
        {"F6 in the grid", wGridzie(Qt::Key_F6)},
        {"the menu's split", menu("Częściowa opłata")},
        {"F5 in the grid", wGridzie(Qt::Key_F5)},
        {"F5 in the search field", wSzukaniu(Qt::Key_F5)},
        {"the issue button", [&] { nacisnij(lista()->btnWystaw); }},
        {"the menu's issue", menu("Wystaw przelewy")},
        {"the import button",
         [&] {
             // Refused before a file is asked for.
             auto plik = testenv::whenDialogShown(QStringLiteral("QFileDialog"), [](QDialog *d) { d->reject(); });
             // The watcher is there to prove that no file dialog came up. If one did, it would be
             // rejected, so the test would report the failure and not hang.
             nacisnij(lista()->spbImport);
             EXPECT_FALSE(plik.fired());
         }},
        {"the executed list's ledger button", [&] { nacisnij(zrealizowane()->spbJV); }},
        {"the executed list's menu's ledger document", [&] { EXPECT_TRUE(zMenu(zrealizowane()->grdZrealizowane, QStringLiteral("Dokument JV"))); }},
        {"the executed list's bank file",
         [&] {
             // The longest way: the list, the executed list and the choice of a batch all open,
             // and the refusal is due only when a batch is chosen. The batch inserted above gives
             // the choice something to offer.
             nacisnij(zrealizowane()->spbBank);
             ASSERT_TRUE(frmWyborWystawione);
             nacisnij(frmWyborWystawione->btnWybierz);
         }},
        {"F2 in the parameters",
         [&] {
             p.okno->akcja(QStringLiteral("actPrzelewyParametry"))->trigger();
             pusc(3);
             ASSERT_TRUE(frmParametryPrzelewow) << p.boxes.texts().join('|').toStdString();
             // Opening the parameters is allowed, so the single message has to come from F2, and
             // the settings must stay disabled after it.
             klawiatura::kliknijW(frmParametryPrzelewow->btnModyfikuj);
             klawisz(Qt::Key_F2);
             EXPECT_FALSE(frmParametryPrzelewow->pnlParametry->isEnabled());
         }},
    };
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        // Taken anew for every way, so a change is reported under the way that made it and not
        // under all those after it.
        const QStringList przed = stan();
        p.boxes.clear();
        d.akcja();
        pusc(3);
        EXPECT_EQ(p.boxes.count(), 1) << p.boxes.texts().join('|').toStdString();
        // last() is asked for only when there is a box; with none, the count above has already
        // failed.
        if (p.boxes.count() > 0) {
            EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień")) << p.boxes.texts().join('|').toStdString();
        }
        EXPECT_EQ(stan(), przed);
        EXPECT_EQ(frmPrzelewyDane, nullptr);
        // Every window closed again before the next way: the parameters open alone.
        if (frmPrzelewyDane)
            frmPrzelewyDane->btnAnulujClick();
        // The list stays while a window over it is open, so the windows go one after another.
        for (int i = 0; i < 3 && p.okno->mdiChildCount() > 0; ++i) {
            // Up to three passes, as a way can leave three windows stacked. The limit keeps a
            // window that refuses to close from looping forever, and the check after the loop then
            // reports it.
            p.okno->closeAllChildren();
            pusc(3);
        }
        EXPECT_EQ(p.okno->mdiChildCount(), 0);
    }
    EXPECT_TRUE(haslo.fired());
}

} // namespace klawiszeprzelewow
