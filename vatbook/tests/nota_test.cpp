// Correction notes of purchase invoices: the numbered validation, the link from the invoice,
// a link naming no note, removal, a closed VAT month, and the printout of original and copy.

#include "faktury.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmfznota.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Drives the correction-note window of a purchase invoice through a shown MDI main window and a
// test database. The fixture gives the contractor an address and adds one invoice; nota() then
// opens the invoice list, finds that invoice and opens its note. Tests type the note with
// wypelnij(), save or print it, and check the outcome in the window, in the recorded message boxes
// and by SQL on DOK_FZ and DOK_FZ_NOTA. An answer to a question must be given to f.boxes before
// the step that asks it. Windows go through zamknij(), so the global form pointers are settled
// before the next opening.
class Noty : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        // The invoice is booked in the month the session itself reports, and the tests build their
        // note dates from the same number.
        okres = dmMain->PobierzOkresJV();
        rej = f.rejestr(1, QStringLiteral("Zakupy"));
        f.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Hurtownia Wisła sp. z o.o.', NIP = '525-000-11-22', ULICA = 'Długa', "
                             "BUDYNEK = '5', LOKAL = '2', KOD_POCZT = '00-950', MIEJSCOWOSC = 'Warszawa' WHERE ID = ?"),
              {f.idKontrahenta});
        fz = f.faktura(false, rej, QStringLiteral("FV/123/2026"), okres);
        // The invoice is dated the 10th, the fixed point for the date rule: a note of the 9th is
        // too early, one of the 12th passes.
        f.sql(QStringLiteral("UPDATE DOK_FZ SET DATA_WYSTAWIENIA = '%1-%2-10' WHERE ID = ?").arg(ksiegi::kRok).arg(okres), {fz});
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        // Outside a running event loop processEvents() does not deliver DeferredDelete events, so
        // they are sent by hand. The closed windows are thus gone before the main window is
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
    }
    // Returns null when the list did not open or does not hold the invoice, so callers assert on
    // the result before using it. On success the list stays open behind the note, and a later call
    // can follow once the note is closed.
    TfrmFZNota *nota(int faktura)
    {
        CRejestr::vFZMDI(nullptr);
        if (!frmFZ)
            return nullptr;
        // The period is set before the search, so that locate() runs on the rows chosen here; the
        // row it stops at is the invoice vNota() opens the note for.
        frmFZ->vWybierzOkres(0);
        if (!DM->queFZ->locate(QStringLiteral("ID"), faktura))
            return nullptr;
        frmFZ->vNota();
        return frmFZNota;
    }
    // Fills the four fields the validation asks for, only the first line of each of the two
    // contents, and leaves the date alone. A test that needs a certain date sets it on the dataset
    // itself.
    void wypelnij(TfrmFZNota *n)
    {
        for (auto [e, t] : {std::pair{n->edtNrNoty, "NK/1"}, std::pair{n->edtMiesiac, "marzec"},
                            std::pair{n->edtTrescKor[0], "Nazwa: Hurtownia Wisla"}, std::pair{n->edtTresc[0], "Nazwa: Hurtownia Wisła"}}) {
            e->setText(QString::fromUtf8(t));
            // setText() raises neither textEdited nor editingFinished, so both are emitted by hand
            // and the window's handlers run as they would after typing.
            emit e->textEdited(e->text());
            emit e->editingFinished();
        }
    }
    // Closes a window and carries out its deferred deletion at once. Without the last step a form
    // that deletes itself later would still be there when a test checks its pointer or opens the
    // next note.
    void zamknij(QWidget *w)
    {
        w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The company's data in the administration database, read again by the session.
    void firma(const QString &nazwa, const QString &ulica, const QString &kod, const QString &miejscowosc, const QString &nip)
    {
        // There is no WHERE: every row gets the same data, so the row picked by FIRST 1 below
        // carries it whichever it is. The building is always '1', even when the street is empty.
        fb::executeImmediate(*dmMain->dbRodzic, *dmMain->tsnRodzic,
                             QStringLiteral("UPDATE AD_FIRMA SET NAZWA = ?, ULICA = ?, BUDYNEK = '1', LOKAL = NULL, KOD_POCZT = ?, "
                                            "MIEJSCOWOSC = ?, NIP = ?"),
                             {nazwa, ulica, kod, miejscowosc, nip});
        // The change is committed while the transaction stays open for the query that follows.
        dmMain->tsnRodzic->commitRetaining();
        auto id = fb::executeQuery(dmMain->dbRodzic, dmMain->tsnRodzic, QStringLiteral("SELECT FIRST 1 ID FROM AD_FIRMA"));
        const int iId = id->field(0).asInteger();
        // The query is let go before the company is loaded again through the same session; only
        // the copied number is still needed.
        id.reset();
        dmMain->vPobierzFirme(iId);
    }
    // A company with name, address and NIP all given, which the printout tests need because a note
    // is not printed while any of these is lacking.
    void firmaUzupelniona()
    {
        firma(QStringLiteral("Gminny Ośrodek Kultury"), QStringLiteral("Polna"), QStringLiteral("05-800"), QStringLiteral("Pruszków"),
              QStringLiteral("534-111-22-33"));
    }
    // Returns 0 when the invoice has no note, whether the column is NULL or zero.
    int idNoty(int faktura) { return f.wartosc(QStringLiteral("SELECT COALESCE(ID_NOTY, 0) FROM DOK_FZ WHERE ID = ?"), {faktura}).toInt(); }

    // Members are destroyed in reverse order, so the database helper outlives the main window,
    // whose closing children may still use it.
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int okres = 0, rej = 0, fz = 0;
};

// Follows one note through its life: refused empty, refused with an early date, saved, opened
// again, removed, and replaced by a new one. The window title tells at each stage whether the note
// is being added or changed.
TEST_F(Noty, ANewNoteIsValidatedNumberedAndLinkedToItsInvoice)
{
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Dopis Noty"));
    // The list is disabled while its note is open and must be usable again once the note is
    // closed, which is checked further down.
    EXPECT_FALSE(frmFZ->isEnabled());
    EXPECT_TRUE(n->lblSprzedawca->text().contains(QStringLiteral("525-000-11-22")));
    // Boxes shown during opening are dropped, so last() can only be the one raised by this save.
    f.boxes.clear();
    EXPECT_FALSE(n->bZapisz());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                  "1.Pole NUMER NOTY nie może być puste !\n"
                                                  "2.Pole Miesiąc sprzedaży nie może być puste !\n"
                                                  "3.Pole TRESC KORYGOWANA nie może być puste !\n"
                                                  "4.Pole TRESC PRAWIDŁOWA nie może być puste !\n"));
    // A note dated before its invoice: the date fault is the second line.
    DM->queFZNota->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).setValue(QDateTime(QDate(ksiegi::kRok, okres, 9), QTime(0, 0)));
    EXPECT_FALSE(n->bZapisz());
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("\n2.Pole DATA WYSTAWIENIA nie może być mniejsze od daty z faktury !\n")))
        << f.boxes.last().text.toStdString();
    // The numbers count the faults found, not the rules: with the date fault inserted as 2, the
    // correct content moves from 4 to 5.
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("5.Pole TRESC PRAWIDŁOWA")));

    DM->queFZNota->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).setValue(QDateTime(QDate(ksiegi::kRok, okres, 12), QTime(0, 0)));
    wypelnij(n);
    ASSERT_TRUE(n->bZapisz()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    const int id = idNoty(fz);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_NOTY, MIESIAC, TRESC1 FROM DOK_FZ_NOTA WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("NK/1 marzec Nazwa: Hurtownia Wisła")});
    // Saving turns the open window from adding to changing without it being opened again.
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Zmiana Noty"));
    zamknij(n);
    EXPECT_EQ(frmFZNota, nullptr);
    EXPECT_TRUE(frmFZ->isEnabled());

    // Removed: the invoice forgets it, the row stays, and the next note is a new one.
    n = nota(fz);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Zmiana Noty"));
    EXPECT_EQ(n->edtNrNoty->text(), QStringLiteral("NK/1"));
    // The confirmation is answered in advance, since vUsun() asks before it returns.
    f.boxes.answer(Button::Yes);
    n->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy zlikwidować NOTE ?"));
    EXPECT_EQ(idNoty(fz), 0);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ_NOTA WHERE ID = ?"), {id}).toInt(), 1);
    zamknij(n);
    n = nota(fz);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Dopis Noty"));
    // This note was never saved, so the answer No is ready before the window is closed; after a
    // successful save the tests close without one.
    f.boxes.answer(Button::No);
    zamknij(n);
}

TEST_F(Noty, ALinkNamingNoNoteOpensANewOneAndLeavesOtherNotesAlone)
{
    // Another invoice's note, and this invoice pointing at a note that is gone.
    const int inna = f.faktura(false, rej, QStringLiteral("FV/2"), okres);
    // Note 500 belongs to the other invoice and is the row that must survive. No note 999 exists,
    // so the tested invoice's link leads nowhere.
    f.sql(QStringLiteral("INSERT INTO DOK_FZ_NOTA (ID, NR_NOTY, MIESIAC, TRESC_KOR1, TRESC1) VALUES (500, 'OBCA', 'maj', 'a', 'b')"));
    f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_NOTY = 500 WHERE ID = ?"), {inna});
    f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_NOTY = 999 WHERE ID = ?"), {fz});
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Brak noty"));
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Dopis Noty"));
    EXPECT_TRUE(n->edtNrNoty->text().isEmpty());
    wypelnij(n);
    ASSERT_TRUE(n->bZapisz()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Had the save kept 999, the link would still be dead; had it taken 500, two invoices would
    // share a note. The new note needs a number of its own.
    EXPECT_NE(idNoty(fz), 500);
    EXPECT_NE(idNoty(fz), 999);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_NOTY FROM DOK_FZ_NOTA WHERE ID = 500")), QStringList{QStringLiteral("OBCA")});
    zamknij(n);
}

TEST_F(Noty, InAClosedVatMonthNothingIsSavedAndTheTypedNoteStays)
{
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    // The month is closed only after the note window is open, so it is the save that meets the
    // closed month, not the opening.
    f.zamknijVat(okres);
    // The parameters are loaded again after the closing, so that the save works with the state
    // just written to the database.
    DM->vWczytajParametry();
    DM->queFZNota->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).setValue(QDateTime(QDate(ksiegi::kRok, okres, 12), QTime(0, 0)));
    wypelnij(n);
    EXPECT_FALSE(n->bZapisz());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Błąd zapisu noty ") + TDM::sMiesiacZamkniety());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ_NOTA")).toInt(), 0);
    EXPECT_EQ(idNoty(fz), 0);
    // The dataset is still inserting, so the refused note has not been lost: its number remains in
    // the field and the user can go on from there.
    EXPECT_EQ(DM->queFZNota->state(), fb::DataSetState::Insert);
    EXPECT_EQ(n->edtNrNoty->text(), QStringLiteral("NK/1"));
    f.boxes.answer(Button::No);
    zamknij(n);
}

TEST_F(Noty, ThePrintoutHoldsOriginalAndCopyOnOnePage)
{
    firmaUzupelniona();
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    wypelnij(n); // printed as typed, not saved
    const QString plik = f.folder.file(QStringLiteral("nota.pdf"));
    {
        // The recorder must exist before the click, for it catches the preview that the button
        // opens. The page count is asked while it lives, and the file is read only after its scope
        // has ended.
        testenv::ZapisPodgladu zapis(plik);
        n->btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    EXPECT_TRUE(n->isEnabled());
    const QString t = testenv::pdfText(plik);
    // Without pdftotext the text cannot be checked and the test ends here, with the page count
    // already verified; TearDown closes the note.
    if (!testenv::requirePdftotext())
        return;
    for (const QString &s : {QStringLiteral("O R Y G I N A Ł"), QStringLiteral("K O P I A"), QStringLiteral("NK/1"),
                             QStringLiteral("Hurtownia Wisła sp. z o.o."), QStringLiteral("525-000-11-22"), QStringLiteral("FV/123/2026"),
                             QStringLiteral("Nazwa: Hurtownia Wisla"), QStringLiteral("S P R Z E D A W C A"), QStringLiteral("N A B Y W C A")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    // Each half carries the seller twice (seller and addressee): four times on the page.
    EXPECT_EQ(t.count(QStringLiteral("525-000-11-22")), 4);
    // The buyer, in both halves.
    for (const QString &s : {QStringLiteral("Gminny Ośrodek Kultury"), QStringLiteral("534-111-22-33"), QStringLiteral("Pruszków")})
        EXPECT_GE(t.count(s), 2) << s.toStdString() << "\n" << t.toStdString();
    f.boxes.answer(Button::No);
    zamknij(n);
}

// The invoice's data stand within their frame, a month of fifteen characters too: its last word
// ends left of the frame's right edge (the page's margins alike, so the edge stands as far from
// the right border as the frame's title from the left one, less its 2 mm).
TEST_F(Noty, TheInvoicesDataStayWithinTheirFrame)
{
    const QString pdftotext = testenv::requireProgram({QStringLiteral("pdftotext")}, QStringLiteral("poppler-utils"));
    if (pdftotext.isEmpty())
        return;
    firmaUzupelniona();
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    wypelnij(n);
    // The text has sixteen characters (eleven, a space and four), one more than the field takes,
    // so the last digit of the year is cut and "202" becomes the word to look for on the page.
    n->edtMiesiac->setText(QStringLiteral("październik 2026"));
    emit n->edtMiesiac->editingFinished();
    EXPECT_EQ(n->edtMiesiac->text(), QStringLiteral("październik 202")) << "the field holds fifteen characters";
    const QString plik = f.folder.file(QStringLiteral("nota-ramka.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        n->btnDrukuj->click();
    }
    QProcess p;
    // With -bbox the program writes the words of the page with their coordinates; the final dash
    // sends them to standard output, where the test reads them.
    p.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                        plik, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression strona(QStringLiteral("<page width=\"([0-9.]+)\""));
    // The groups are the word's left edge, its right edge and its text. The vertical positions are
    // matched but not kept.
    const QRegularExpression slowo(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const QRegularExpressionMatch mStrona = strona.match(html);
    ASSERT_TRUE(mStrona.hasMatch()) << html.left(500).toStdString();
    const double szerokosc = mStrona.captured(1).toDouble();
    // The value -1 means not found yet. Only the first match of each word is stored, and the
    // assertions after the loop stop the test if either is missing.
    double lewyTytulu = -1, prawyMiesiaca = -1;
    for (auto it = slowo.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3) == QLatin1String("DANE") && lewyTytulu < 0)
            lewyTytulu = m.captured(1).toDouble();
        if (m.captured(3) == QLatin1String("202") && prawyMiesiaca < 0)
            prawyMiesiaca = m.captured(2).toDouble();
    }
    ASSERT_GT(lewyTytulu, 0) << html.toStdString();
    ASSERT_GT(prawyMiesiaca, 0) << html.toStdString();
    // On a page 595 wide with the title starting at 60, for example, the month would have to end
    // left of 535.
    EXPECT_LT(prawyMiesiaca, szerokosc - lewyTytulu) << "the month runs past the frame";
    f.boxes.answer(Button::No);
    zamknij(n);
}

// A new installation's company is a placeholder ("Nazwa firmy", no address, no NIP): a note
// naming it as the buyer is not printed, and the message says what to fill in.
TEST_F(Noty, ANoteIsNotPrintedForAPlaceholderCompany)
{
    struct Przypadek {
        const char *nazwa, *ulica, *nip;
        const char *brak; // in the message; null: printed
    };
    // The first row lacks everything and must name all three parts in order; the next two lack one
    // part each; the last is complete and is printed.
    const Przypadek przypadki[] = {
        {"Nazwa firmy", "", "", "nazwa, adres (ulica, kod pocztowy, miejscowość), NIP"},
        {"Gminny Ośrodek Kultury", "", "534-111-22-33", "adres"},
        {"Gminny Ośrodek Kultury", "Polna", "", "NIP"},
        {"Gminny Ośrodek Kultury", "Polna", "534-111-22-33", nullptr},
    };
    TfrmFZNota *n = nota(fz);
    ASSERT_NE(n, nullptr);
    wypelnij(n);
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa + std::string(" / ") + p.ulica + " / " + p.nip);
        // An empty street also empties the postal code and the town, so the address is missing as
        // a whole. The building number that firma() still writes does not make it count as given.
        firma(QString::fromUtf8(p.nazwa), QString::fromUtf8(p.ulica), QString::fromUtf8(*p.ulica ? "05-800" : ""),
              QString::fromUtf8(*p.ulica ? "Pruszków" : ""), QString::fromUtf8(p.nip));
        f.boxes.clear();
        const QString plik = f.folder.file(QStringLiteral("nota-firma.pdf"));
        // All cases write to the same file name, so a file left by an earlier case would spoil the
        // check that nothing was printed.
        QFile::remove(plik);
        int strony = -1;
        {
            testenv::ZapisPodgladu zapis(plik);
            // Space is the key that presses a focused push button, so printing is started here
            // from the keyboard, unlike the click() of the other printout tests.
            QTest::keyClick(n->btnDrukuj, Qt::Key_Space);
            strony = zapis.strony();
        }
        if (p.brak) {
            EXPECT_EQ(strony, -1) << "no preview";
            EXPECT_FALSE(QFile::exists(plik));
            ASSERT_FALSE(f.boxes.texts().isEmpty());
            EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak danych firmy"));
            EXPECT_TRUE(f.boxes.last().text.contains(QString::fromUtf8(p.brak))) << f.boxes.last().text.toStdString();
        } else {
            EXPECT_EQ(strony, 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        // The note window must be usable again both after a refusal and after a preview.
        EXPECT_TRUE(n->isEnabled());
    }
    f.boxes.answer(Button::No);
    zamknij(n);
}

// The month of sale is typed as a month's name with its year and stored as typed; the field
// stops at what the column holds, so what is shown is what is stored.
TEST_F(Noty, TheMonthOfSaleKeepsAMonthNameWithItsYear)
{
    struct Przypadek {
        const char *wpisane, *zapisane;
    };
    // The first text has thirteen characters and fits whole; the second has sixteen and loses its
    // last one.
    for (const Przypadek &p : {Przypadek{"grudzień 2026", "grudzień 2026"}, Przypadek{"październik 2026", "październik 202"}}) {
        SCOPED_TRACE(p.wpisane);
        // In the second round the invoice already has the note saved in the first, so that note is
        // changed rather than a new one added.
        TfrmFZNota *n = nota(fz);
        ASSERT_NE(n, nullptr);
        wypelnij(n);
        n->edtMiesiac->setFocus();
        n->edtMiesiac->selectAll();
        // The month put in by wypelnij() is selected and deleted first; otherwise it would take up
        // part of the fifteen characters.
        QTest::keyClick(n->edtMiesiac, Qt::Key_Backspace);
        // The line edit inserts the text carried by the event, so one key code serves for every
        // character, Polish letters included.
        for (const QChar c : QString::fromUtf8(p.wpisane))
            QTest::sendKeyEvent(QTest::Click, n->edtMiesiac, Qt::Key_A, QString(c), Qt::NoModifier);
        EXPECT_EQ(n->edtMiesiac->text(), QString::fromUtf8(p.zapisane));
        // Leaving the field by Tab makes the line edit report the end of editing before the save
        // is clicked.
        QTest::keyClick(n->edtMiesiac, Qt::Key_Tab);
        n->btnZapisz->click();
        // The value is read through the invoice's link, so the check fails as well if the note was
        // stored but not linked.
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT n.MIESIAC FROM DOK_FZ_NOTA n JOIN DOK_FZ f ON f.ID_NOTY = n.ID WHERE f.ID = ?"), {fz})
                      .toString(),
                  QString::fromUtf8(p.zapisane))
            << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        zamknij(n);
        // The invoice list is closed too, so that the next round starts by opening it afresh.
        if (frmFZ)
            zamknij(frmFZ);
    }
}

} // namespace
