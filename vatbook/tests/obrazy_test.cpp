// Pictures of the purchase and sales invoice lists, their editors, the cash-document prompt and
// the correction note with its printout as a bookkeeper sees them, made by the VAT library's picture program (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmfznota.h"
#include "vatbook/tfrmpodajnrkasowego.h"
#include "vatbook/tfrmrejestrdane.h"

#include "testing/pictures.h"
#include "testing/zapispodgladu.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <ui/dbgrid.h>
#include <ui/radiogroup.h>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// The sample invoices are written first, then the windows are opened over them: the purchase list,
// the cash prompt, the line editor, the purchase editor with its note, and the sales list. Later
// blocks add invoices of their own and reopen the purchase list, so the first pictures show just
// the four invoices of the loop.
KELM_PICTURE(ObrazyFaktur, PurchaseAndSalesListsAndTheCashPrompt)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();
    // The period is read from the program instead of being fixed, and all the invoices below are
    // put into it.
    const int okres = dmMain->PobierzOkresJV();
    const int zakupy = f.rejestr(1, QStringLiteral("Zakupy krajowe"));
    const int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż krajowa"), 2);
    f.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'PRZEDSIĘBIORSTWO HANDLOWE „WISŁA” SP. Z O.O.', NIP = '521-000-11-22' WHERE ID = ?"),
          {f.idKontrahenta});
    // Parallel arrays: the number and the net amount at the same index belong to one invoice.
    const char *numery[] = {"FV/2010/03/0012", "FV/2010/03/0047", "12/03/2010", "FA 155/2010"};
    const char *netto[] = {"1250.00", "84.55", "12000.00", "3.25"};
    for (int i = 0; i < 4; ++i) {
        const int id = f.faktura(false, zakupy, QString::fromLatin1(numery[i]), okres, TDM::sUzupelnijZerami(i + 1));
        f.linia(false, id, QString::fromLatin1(netto[i]), QStringLiteral("0.00"));
        // The net amount is bound three times as text, and each use is cast so that the database
        // multiplies a number of known type. For 1250.00 it gives VAT 287.50 and gross 1537.50.
        // The dates move a day per invoice: the third (i = 2) is issued on 4 March, received on
        // the 6th and due on the 18th.
        f.sql(QStringLiteral("UPDATE DOK_FZ SET NETTO_REJ = CAST(? AS NUMERIC(15,2)), VAT_REJ = CAST(? AS NUMERIC(15,2)) * 0.23, "
                             "BRUTTO_REJ = CAST(? AS NUMERIC(15,2)) * 1.23, DATA_WYSTAWIENIA = ?, DATA_WPLYNIECIA = ?, "
                             "TERMIN_ZAPLATY = ? WHERE ID = ?"),
              {QString::fromLatin1(netto[i]), QString::fromLatin1(netto[i]), QString::fromLatin1(netto[i]),
               QDate(ksiegi::kRok, 3, 2 + i), QDate(ksiegi::kRok, 3, 4 + i), QDate(ksiegi::kRok, 3, 16 + i), id});
    }
    f.faktura(true, sprzedaz, QStringLiteral("S/0001/2010"), okres);
    f.zamknijVat(okres - 1);

    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->subWindow()->showMaximized();
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/faktury-zakupu.png")));
    // Sorted by the counterparty, one register chosen, a search typed and the details shown.
    frmFZ->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    // The list takes a position, not a register ID, so the ID is looked up in lstIdRejestrow
    // first.
    frmFZ->vWybierzRejestr(int(frmFZ->lstIdRejestrow.indexOf(zakupy)));
    frmFZ->grdFaktury->setFocus();
    // The search is fed one character at a time, as typing would do it. Of the four numbers only
    // FV/2010/03/0047 begins with this text, and it differs in letter case, so the picture also
    // shows a search typed in small letters.
    for (const QChar c : QStringLiteral("fv/2010/03/004"))
        frmFZ->bSzukaj(c);
    frmFZ->btnSzczegoly->click();
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/faktury-zakupu-szczegoly.png")));

    // Set before vPodajNrKasowy is called, because the timer has to fire while the prompt is up
    // and holding the test. The callback types a number, takes the picture and rejects the prompt,
    // which lets the call return.
    QTimer::singleShot(300, [&] {
        if (frmPodajNrKasowego) {
            frmPodajNrKasowego->edtNumer->setText(QStringLiteral("12"));
            testenv::letPaint();
            frmPodajNrKasowego->grab().save(folder + QStringLiteral("/rejestr-kasowy.png"));
            frmPodajNrKasowego->reject();
        }
    });
    DM->sSymbolKasowego = QStringLiteral("KP");
    vPodajNrKasowy(frmFZ);
    frmFZ->close();
    testenv::letPaint();

    // The VAT line editor over a purchase line whose typed VAT differs from the computed one.
    {
        const int fz = f.faktura(false, zakupy, QStringLiteral("FV/2010/03/0099"), okres);
        f.linia(false, fz, QStringLiteral("1250.00"), QStringLiteral("287.49"), 1);
        // The query is shared through DM, so it is closed, given the new invoice's ID and opened
        // again. The invoice has one line, which makes the current record the line whose ID the
        // editor needs.
        DM->queRFZ->close();
        DM->queRFZ->paramByName(QStringLiteral("ID_FAKTURY")).setValue(fz);
        DM->queRFZ->open();
        TfrmRejestrDane linia(glowne.get(), 1, DM->queRFZ->fieldByName(QStringLiteral("ID")).asInteger(), fz, zakupy, true, 1);
        // Shown with show() and not exec(), so the test keeps control and can grab the editor and
        // press its cancel button itself.
        linia.show();
        testenv::letPaint();
        EXPECT_TRUE(linia.grab().save(folder + QStringLiteral("/pozycja-vat.png")));
        linia.btnAnuluj->click();
        // Closes the shared query again, so that it isn't left open on this block's invoice.
        DM->queRFZ->close();
    }

    // The purchase editor on an invoice with two lines, paid by transfer.
    {
        f.sql(QStringLiteral("UPDATE RE_REJESTRY SET KONTO_BRUTTO = '202', KONTO_GOTOWKOWE = '101' WHERE ID IN (?, ?)"), {zakupy, sprzedaz});
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_NR_WLASNY_FZ = 1"));
        const int fz = f.faktura(false, zakupy, QStringLiteral("FV/2010/03/0120"), okres, QStringLiteral("000013"));
        f.linia(false, fz, QStringLiteral("1250.00"), QStringLiteral("275.00"), 1);
        f.linia(false, fz, QStringLiteral("84.55"), QStringLiteral("5.92"), 2);
        // The header agrees with the two lines: 1250.00 + 84.55 = 1334.55 net, 275.00 + 5.92 =
        // 280.92 VAT, together 1615.47. The dates agree as well: issued on 8 March with 14 days to
        // pay gives 22 March.
        f.sql(QStringLiteral("UPDATE DOK_FZ SET NETTO_REJ = 1334.55, VAT_REJ = 280.92, BRUTTO_REJ = 1615.47, KONTO_GOT = '202-000001', "
                             "DATA_WYSTAWIENIA = ?, DATA_WPLYNIECIA = ?, TERMIN_ZAPLATY = ?, TERMIN_DNI = 14, "
                             "TRESC = 'Faktura: FV/2010/03/0120 z dnia:08-03-2010', KOMPLET_PZ = 3 WHERE ID = ?"),
              {QDate(ksiegi::kRok, 3, 8), QDate(ksiegi::kRok, 3, 9), QDate(ksiegi::kRok, 3, 22), fz});
        CRejestr::vFZMDI(nullptr);
        ASSERT_NE(frmFZ, nullptr);
        frmFZ->vWybierzOkres(0);
        // vZmien and vNota take no argument and work on the list's current record, so the invoice
        // has to be found first. The assertion stops the test before another invoice gets edited.
        ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
        frmFZ->vZmien();
        ASSERT_NE(frmFZDane, nullptr);
        testenv::letPaint();
        EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/faktura-zakupu.png")));
        frmFZDane->close();
        testenv::letPaint();

        // Its correction note, typed, and the printout.
        frmFZ->vNota();
        ASSERT_NE(frmFZNota, nullptr);
        frmFZNota->edtNrNoty->setText(QStringLiteral("NK/3/2010"));
        frmFZNota->edtMiesiac->setText(QStringLiteral("marzec"));
        frmFZNota->edtTrescKor[0]->setText(QStringLiteral("Nabywca: Przedsiębiorstwo Wisła"));
        frmFZNota->edtTresc[0]->setText(QStringLiteral("Nabywca: Spółdzielnia Mleczarska Mazowsze"));
        frmFZNota->edtTrescKor[1]->setText(QStringLiteral("NIP nabywcy: 521-000-11-22"));
        frmFZNota->edtTresc[1]->setText(QStringLiteral("NIP nabywcy: 521-000-11-23"));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // and the window's handlers react as if a bookkeeper had typed the note.
        for (QLineEdit *e : frmFZNota->findChildren<QLineEdit *>())
            emit e->textEdited(e->text());
        testenv::letPaint();
        EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/nota-korygujaca.png")));
        // The preview opens from the print button pressed below, so its visitor has to be waiting
        // already. It grabs the preview, writes the same printout to a PDF and closes the window,
        // all before the test moves on to closing the note.
        QTimer::singleShot(500, [&] {
            if (frmPreview) {
                frmPreview->resize(1280, 800);
                testenv::letPaint();
                frmPreview->grab().save(folder + QStringLiteral("/nota-korygujaca-wydruk.png"));
                frmPreview->vZapiszWydruk(folder + QStringLiteral("/nota-korygujaca.pdf"), 1);
                frmPreview->close();
            }
        });
        frmFZNota->btnDrukuj->click();
        // The answer is queued before close(), because the question comes up while the window is
        // closing.
        f.boxes.answer(testenv::Button::No);
        frmFZNota->close();
        testenv::letPaint();
        frmFZ->close();
        testenv::letPaint();
    }

    CRejestr::vFSMDI(nullptr);
    ASSERT_NE(frmFS, nullptr);
    frmFS->subWindow()->showMaximized();
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/faktury-sprzedazy.png")));
    // A new sales invoice as it opens.
    frmFS->vDodaj();
    ASSERT_NE(frmFSDane, nullptr);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/faktura-sprzedazy-nowa.png")));
    // Queued ahead of the close for the same reason: the new invoice is dropped without being
    // saved.
    f.boxes.answer(testenv::Button::No);
    frmFSDane->close();
    testenv::letPaint();
    frmFS->close();
    testenv::letPaint();
}

} // namespace
