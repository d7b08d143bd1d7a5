// The text report window: the saved file, the caption, and a save that fails.

#include "testing/sesja.h"

#include "corelib/cdane.h"
#include "corelib/printing/tfrmraport.h"

#include "testing/responder.h"

#include <sys/codepage.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// An unopenable file comes back as the marker "<brak pliku>", so a test that expects empty content
// still fails when the file was never created.
QByteArray zawartosc(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// Answers the save dialog with a file name.
testenv::DialogHandler wybierzPlik(const QString &plik)
{
    // The lambda holds its own copy of plik because it runs later, when the triggered action shows
    // the dialog.
    return testenv::whenDialogShown(QStringLiteral("dlgSave"), [plik](QDialog *d) {
        auto *okno = static_cast<QFileDialog *>(d);
        // The name is typed, as a user does; the dialog keeps the previous one otherwise.
        auto *nazwa = okno->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT returns from this lambda only: the dialog is then not accepted and the
        // test body goes on.
        ASSERT_NE(nazwa, nullptr);
        nazwa->setText(plik);
        // QFileDialog declares accept() protected, so the call goes through QDialog, where it is
        // public; virtual dispatch still runs the file dialog's own version.
        static_cast<QDialog *>(okno)->accept();
    });
}

// Qt destroys objects marked with deleteLater() from the event loop. No loop runs in a test body,
// so the pending deletions are sent by hand before frmRaport is checked.
void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Raport, SavesTheLinesInCodePage1250AndAsksForTheFileOnlyOnce)
{
    testenv::TempFolder folder;
    const QStringList linie{QStringLiteral("Kontrola dokumentów: żółć"), QString(), QStringLiteral("Błędów: 0")};
    // Created on the heap because the test closes the window and then flushes deferred deletion;
    // the test has no delete of its own.
    auto *okno = new TfrmRaport(nullptr, QStringLiteral("opis"), QStringLiteral("Wydruk kontroli"), &linie, false);
    // The window is built directly here and not through vRaportMDI, so the global is set by hand.
    // The last check expects it to be null once the window is gone.
    frmRaport = okno;
    EXPECT_EQ(okno->caption(), QStringLiteral("Wydruk kontroli"));

    const QString plik = folder.file(QStringLiteral("kontrola.txt"));
    {
        auto dialog = wybierzPlik(plik);
        okno->actSave->trigger();
        EXPECT_TRUE(dialog.fired());
    }
    // Each line ends with CR LF, the last one too, so the empty middle line shows as two pairs in
    // a row.
    EXPECT_EQ(zawartosc(plik), sys::toCp1250(QStringLiteral("Kontrola dokumentów: żółć\r\n\r\nBłędów: 0\r\n")));
    EXPECT_EQ(okno->caption(), QStringLiteral("Wydruk kontroli[") + plik + QLatin1Char(']'));

    // The second Ctrl+S writes to the same file without asking.
    okno->rtRaport->appendPlainText(QStringLiteral("dopisane"));
    // Should the dialog appear after all, it is rejected at once, so the test fails on fired() and
    // does not wait for a user.
    auto nieOczekiwany = testenv::whenDialogShown(QStringLiteral("dlgSave"), [](QDialog *d) { d->reject(); });
    okno->actSave->trigger();
    EXPECT_FALSE(nieOczekiwany.fired());
    nieOczekiwany.cancel();
    EXPECT_TRUE(zawartosc(plik).endsWith("dopisane\r\n"));

    okno->close();
    usunZamkniete();
    EXPECT_EQ(frmRaport, nullptr);
}

TEST(Raport, AFailedSaveIsReportedAndKeepsTheCaptionAndTheFileName)
{
    testenv::TempFolder folder;
    const QStringList linie{QStringLiteral("wiersz")};
    TfrmRaport okno(nullptr, QString(), QStringLiteral("Wydruk kontroli"), &linie, false);
    const QString dobry = folder.file(QStringLiteral("dobry.txt"));
    {
        auto dialog = wybierzPlik(dobry);
        okno.actSave->trigger();
    }
    // Taken after the good save, so it already holds the path of dobry.txt that the failed save
    // must not replace.
    const QString podpis = okno.caption();

    // Created only after the good save, so the count of one below belongs to the failing save
    // alone.
    testenv::Responder boxes;
    // A folder where no file can be created (the dialog itself accepts it).
    const QString zly = QStringLiteral("/proc/raport-kontroli.txt");
    {
        auto dialog = wybierzPlik(zly);
        okno.actSaveAs->trigger();
        EXPECT_TRUE(dialog.fired());
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
    EXPECT_TRUE(boxes.last().text.contains(zly)) << boxes.last().text.toStdString();
    EXPECT_EQ(okno.caption(), podpis);
    EXPECT_EQ(okno.sPlik(), dobry);
    EXPECT_FALSE(QFile::exists(zly));
}

TEST(Raport, AnEmptyReportSavesAnEmptyFile)
{
    testenv::TempFolder folder;
    TfrmRaport okno(nullptr, QString(), QStringLiteral("Pusty"), nullptr, false);
    QString blad;
    const QString plik = folder.file(QStringLiteral("pusty.txt"));
    // bZapisz is called directly with a path, which leaves the dialog out; the window was given a
    // null list of lines.
    ASSERT_TRUE(okno.bZapisz(plik, &blad)) << blad.toStdString();
    EXPECT_EQ(zawartosc(plik), QByteArray());
}

TEST(Raport, ASecondReportWindowIsRefused)
{
    sesja::Sesja s;
    ui::MdiMainWindow glowne;
    glowne.show();
    const QStringList pierwsze{QStringLiteral("pierwszy")};
    dmMain->vRaportMDI(nullptr, QString(), QStringLiteral("Pierwszy"), &pierwsze);
    ASSERT_NE(frmRaport, nullptr);
    // The pointer is kept to prove that the refused call left the first window in place and did
    // not swap it for a new one.
    TfrmRaport *otwarty = frmRaport;

    testenv::Responder boxes;
    const QStringList drugie{QStringLiteral("drugi")};
    dmMain->vRaportMDI(nullptr, QString(), QStringLiteral("Drugi"), &drugie);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Okno raportu jest już otwarte!"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Komunikat"));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    EXPECT_EQ(frmRaport, otwarty);
    EXPECT_EQ(otwarty->rtRaport->toPlainText(), QStringLiteral("pierwszy"));
    EXPECT_EQ(glowne.mdiChildCount(), 1);
    glowne.closeAllChildren();
    usunZamkniete();
    EXPECT_EQ(frmRaport, nullptr);
}

TEST(Raport, TheWindowWithOnlyAnOwnerHasTheUnknownReportTitle)
{
    TfrmRaport okno(nullptr);
    // The date in the title is year, day, month: 5 March 2026 reads 2026-05-03.
    EXPECT_EQ(okno.caption(), QStringLiteral("Nieznany raport ") + QDate::currentDate().toString(QStringLiteral("yyyy-dd-MM")));
    EXPECT_TRUE(okno.bModalne());
}

} // namespace
