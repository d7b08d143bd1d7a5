// The session object and its data module: construction, settings, button images, the
// connect guards and the small classes of the library.

#include "testing/sesja.h"

#include "corelib/filters/cfield.h"
#include "corelib/lists/tfrmcolumns.h"
#include "corelib/session/crejestrwindows.h"

#include "testing/responder.h"

#include <fb/error.h>
#include <sys/formats.h>
#include <sys/settings.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Stores one string under the user's Kelm key; the true argument lets openKey make the key when it
// is not there yet. ASSERT_TRUE returns only from this helper, so after a failed open the calling
// test still runs on.
void ustawUzytkownika(const QString &nazwa, const QString &wartosc)
{
    sys::Registry r(sys::Root::CurrentUser);
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
    r.writeString(nazwa, wartosc);
}

// Pins what construction alone leaves behind: the administration database is open with its three
// transactions running, while the company database is closed and the user and period numbers are
// still 0.
TEST(CDane, ConstructionOpensTheAdministrationDatabaseAndSetsTheSession)
{
    sesja::Sesja s;
    ASSERT_NE(dmMain, nullptr);
    // The text is the prefix handed to the constructor followed by the program's numbers.
    // ProgramVersionInfo() gives the same numbers joined by dots, so a new version changes both
    // expectations.
    EXPECT_EQ(dmMain->PobierzVersion(), QStringLiteral("Norvik - JV ver. 4.1 kompilacja 17.05"));
    EXPECT_EQ(TdmMain::ProgramVersionInfo(), QStringLiteral("4.1.17.05"));
    EXPECT_TRUE(dmMain->dbRodzic->connected());
    EXPECT_TRUE(dmMain->tsnRodzic->inTransaction());
    EXPECT_TRUE(dmMain->tsnForm->inTransaction());
    EXPECT_TRUE(dmMain->tsnFiltr->inTransaction());
    // The form and filter queries share one connection but run in separate transactions, so ending
    // one does not close what the other has open.
    EXPECT_EQ(dmMain->queForm->database(), dmMain->dbRodzic);
    EXPECT_EQ(dmMain->queForm->transaction(), dmMain->tsnForm);
    EXPECT_EQ(dmMain->queFiltrPoz->transaction(), dmMain->tsnFiltr);
    EXPECT_FALSE(dmMain->queForm->active());
    EXPECT_FALSE(dmMain->dbGlowna->connected());
    EXPECT_EQ(dmMain->PobierzSciezkeAdmin(), s.inst.adminDb);
    EXPECT_EQ(dmMain->sSciezkaInstalacji, s.inst.folder);
    EXPECT_EQ(dmMain->PobierzUzytkownikID(), 0);
    EXPECT_EQ(dmMain->PobierzOkresJV(), 0);
    EXPECT_EQ(dmMain->iProgCzekania, 2);
    EXPECT_EQ(dmMain->PobierzFormatDaty(), QStringLiteral("dd/mm/yyyy"));
    // The library-wide date format has to agree with the module's own, because date text is made
    // through either of them.
    EXPECT_EQ(sys::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    // The first part of the mask has the ten positions of dd/mm/yyyy, so the format and the mask
    // have to change together.
    EXPECT_EQ(dmMain->PobierzMaska(), QStringLiteral("99/99/9999;1;_"));
    EXPECT_EQ(dmMain->PobierzJV_KontrKodStart(), 8000);
    EXPECT_EQ(dmMain->PobierzJV_ParagrafKodDlugosc(), 5);
    EXPECT_EQ(dmMain->PobierzRozmiarCzcionkiGrid(), 8);
    EXPECT_EQ(dmMain->clPobierzParzysty(), QColor(245, 245, 200));
    EXPECT_EQ(dmMain->clPobierzNieparzysty(), QColor(225, 225, 200));
    EXPECT_EQ(dmMain->clZaznaczenieAktywne, QColor(128, 0, 0));
    EXPECT_EQ(dmMain->clZaznaczenieNieaktywne, QColor(82, 82, 82));
    EXPECT_EQ(dmMain->sBrakPodgladu, QStringLiteral(" Nie masz uprawnień do podglądu tego okna."));
    EXPECT_EQ(dmMain->sBrakDopisuEdycji, QStringLiteral(" Nie masz uprawnień do dopisu/edycji w tym oknie."));
    EXPECT_EQ(dmMain->sBrakUsuwania, QStringLiteral(" Nie masz uprawnień do usuwania w tym oknie."));
    // The offscreen screen is neither 1280 wide nor taller than 800 together.
    EXPECT_EQ(dmMain->PobierzWysokosc(), 600);
    EXPECT_EQ(dmMain->PobierzSzerokosc(), 900);

    // The session object's destruction takes the data module with it.
    s.usunDane();
    EXPECT_EQ(dmMain, nullptr);
}

// The column chooser works on a grid of the session: deleting the session closes and frees it.
TEST(CDane, DeletingTheSessionClosesAnOpenColumnChooser)
{
    sesja::Sesja s;
    // The QPointer turns null by itself when the window is destroyed. That lets the test tell a
    // freed window from one that was only closed; a plain pointer would be left dangling here.
    QPointer<TfrmColumns> okno = new TfrmColumns(nullptr, QString(), QString(), nullptr);
    okno->show();
    // Checked before the session goes, so that the nullptr expected at the end proves the global
    // was cleared and not that it was never set.
    ASSERT_EQ(frmColumns, okno.data());
    s.usunDane();
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_TRUE(okno.isNull());
    EXPECT_EQ(frmColumns, nullptr);
}

TEST(CDane, ThirdConstructorKeepsTheFolders)
{
    sesja::Sesja s(true, false);
    // Declared after the session, so it is destroyed first, while the installation whose database
    // it has open still exists.
    CDane dane(-1, -1, s.inst.adminDb, QStringLiteral("/opt/firebird"), QStringLiteral("/srv/archiwum"),
               QStringLiteral("Norvik - XQ ver. "));
    EXPECT_EQ(dmMain->sKatalogFirebird, QStringLiteral("/opt/firebird"));
    EXPECT_EQ(dmMain->sKatalogArchiwum, QStringLiteral("/srv/archiwum"));
    // Only the prefix differs from the JV text; the numbers after it come from the program and not
    // from the caller.
    EXPECT_EQ(dmMain->PobierzVersion(), QStringLiteral("Norvik - XQ ver. 4.1 kompilacja 17.05"));
}

TEST(CDane, AnUnreachableAdministrationDatabaseIsReportedAndTheModuleStillExists)
{
    testenv::TempFolder folder;
    // The responder has to stand before the session object is made, because the error box already
    // appears during construction.
    testenv::Responder boxes;
    const QString brak = folder.file(QStringLiteral("brak.fdb"));
    CDane dane(-1, -1, brak, QString(), QString(), QStringLiteral("Norvik - JV ver. "));
    // The failure is told once and does not leave the constructor as an exception. The assertion
    // also guards last(), which needs at least one box.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ERROR OPENING DATABASE : ") + brak);
    ASSERT_NE(dmMain, nullptr);
    EXPECT_FALSE(dmMain->dbRodzic->connected());
    // Trying to connect must not leave a new file at the missing path.
    EXPECT_FALSE(QFile::exists(brak));
}

// A positive number is taken as it stands, zero and negative numbers become 10000, and a missing,
// empty or non-numeric value falls back to 5. So "7" gives 7, "-3" gives 10000 and "co tydzień"
// gives 5.
TEST(CDane, BackupIntervalFromTheSettings)
{
    struct Przypadek {
        const char *wartosc; // nullptr: no value
        int dni;
    };
    const Przypadek przypadki[] = {{nullptr, 5}, {"7", 7}, {"0", 10000}, {"-3", 10000}, {"co tydzień", 5}, {"", 5}};
    for (const Przypadek &p : przypadki) {
        // Each row has a session of its own, and the value is written before utworzDane() so that
        // it is already there when the module looks for its settings.
        sesja::Sesja s(true, false);
        if (p.wartosc)
            ustawUzytkownika(QStringLiteral("ArchCoDni"), QString::fromUtf8(p.wartosc));
        s.utworzDane();
        EXPECT_EQ(dmMain->PobierzArchCoDni(), p.dni) << (p.wartosc ? p.wartosc : "(none)");
    }
}

// Without the setting the installation is the folder the program runs in, as the shell finds it.
TEST(CDane, WithoutTheSettingsKeyTheInstallFolderIsWhereTheProgramRuns)
{
    testenv::TempFolder folder;
    testenv::Installation inst = testenv::copyInstallation(folder, true, false);
    CDane dane(-1, -1, inst.adminDb, QString(), QString(), QString());
    // The fallback is the working folder of the process, which need not be the folder holding the
    // executable.
    EXPECT_EQ(dmMain->sSciezkaInstalacji, QDir::currentPath());
    // A missing key ends in the same 5 days as a missing value under an existing key.
    EXPECT_EQ(dmMain->PobierzArchCoDni(), 5);
    // The options key is made for the accounting program's settings.
    sys::Registry r(sys::Root::CurrentUser);
    EXPECT_TRUE(r.keyExists(QStringLiteral("\\Software\\Kelm\\JV\\Ustawienia")));
    EXPECT_EQ(dmMain->rejUstawienia->kluczPelny(), QStringLiteral("\\Software\\Kelm\\JV\\Ustawienia"));
}

// A window's yes/no setting written after the user's settings file was removed while the
// program ran: the key is made again and the value lands, instead of the close failing.
TEST(CDane, YesNoSettingLandsWhenTheSettingsFileWentSinceItsKeyWasOpened)
{
    testenv::TempFolder folder;
    // Given \Software\Kelm, the object works in the JV\Ustawienia key below it, which is where the
    // value is read back at the end.
    CRejestrWindows rej(QStringLiteral("\\Software\\Kelm"));
    // This first write makes the key and leaves it open in rej, so removing the file afterwards
    // pulls the storage from under an open key.
    ASSERT_TRUE(rej.bZapiszLogiczna(QStringLiteral("frmDekretyPanelSzukaj"), false));
    ASSERT_TRUE(QFile::remove(folder.userSettings()));
    // The bare write shows that the key is really lost; without this the next line could pass with
    // no recovery at all. It has to come before bZapiszLogiczna(), which makes the key again.
    EXPECT_THROW(rej.rejestr().writeBool(QStringLiteral("frmDekretyPanelSaldo"), true), sys::RegistryError);
    EXPECT_TRUE(rej.bZapiszLogiczna(QStringLiteral("frmDekretyPanelSaldo"), true));
    // A second registry object reads the value, so the check rests on what was stored and not on
    // anything rej remembers.
    sys::Registry r(sys::Root::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm\\JV\\Ustawienia")));
    EXPECT_TRUE(r.readBool(QStringLiteral("frmDekretyPanelSaldo")));
}

TEST(CDane, ButtonImagesFillTheListsInTheirOrder)
{
    sesja::Sesja s;
    // Images are picked by their position, so one added or dropped in the middle moves all that
    // follow. The counts and the sizes catch a library that no longer fits.
    EXPECT_EQ(dmMain->PobierzPrzyciski()->count(), 54);
    EXPECT_EQ(dmMain->PobierzPrzyciski()->width(), 96);
    EXPECT_EQ(dmMain->PobierzPrzyciski()->height(), 22);
    EXPECT_EQ(dmMain->PobierzPrzyciski()->objectName(), QStringLiteral("imlPrzyciski"));
    EXPECT_EQ(dmMain->PobierzSrednie()->count(), 6);
    EXPECT_EQ(dmMain->PobierzFiltry()->count(), 6);
    EXPECT_EQ(dmMain->PobierzFiltrEdit()->count(), 6);
    EXPECT_EQ(dmMain->PobierzPopUp()->count(), 9);
    // This list exists after construction but has no images put into it, so 0 is the right count
    // here.
    EXPECT_EQ(dmMain->PobierzMale()->count(), 0);
    // The save-file face stands at 13 and again at 30.
    EXPECT_EQ(dmMain->PobierzPrzyciski()->image(13), dmMain->PobierzPrzyciski()->image(30));
    // Two null images would also compare equal, so the neighbour at 14 is compared to show that 13
    // holds a picture of its own.
    EXPECT_NE(dmMain->PobierzPrzyciski()->image(13), dmMain->PobierzPrzyciski()->image(14));
    // Pop-up icons take black as their transparent colour.
    EXPECT_TRUE(dmMain->PobierzPopUp()->transparentDrawing());
    const QImage pop = dmMain->PobierzPopUp()->image(0);
    // A null image has no alpha channel either; stopping here keeps a missing icon apart from one
    // without transparency.
    ASSERT_FALSE(pop.isNull());
    EXPECT_TRUE(pop.hasAlphaChannel());
}

TEST(CDane, WithoutTheButtonLibraryTheListsStayEmpty)
{
    // The file name is static and so shared by every test in the program. It is changed before the
    // session builds the module and put back before the first expectation, so later tests load the
    // real library whatever happens here.
    const QString dawna = TdmMain::sPlikPrzyciskow;
    TdmMain::sPlikPrzyciskow = QStringLiteral("brak-przyciskow");
    sesja::Sesja s;
    TdmMain::sPlikPrzyciskow = dawna;
    EXPECT_EQ(dmMain->PobierzPrzyciski()->count(), 0);
    EXPECT_EQ(dmMain->PobierzSrednie()->count(), 0);
    EXPECT_EQ(dmMain->PobierzFiltry()->count(), 0);
    EXPECT_EQ(dmMain->PobierzFiltrEdit()->count(), 0);
    // Asking an empty list for a position it does not have gives a null pixmap instead of failing.
    EXPECT_TRUE(dmMain->PobierzPrzyciski()->pixmap(30).isNull());
}

TEST(CDane, ConstructionAndDestructionAreLogged)
{
    sesja::Sesja s;
    // The module has to be gone before the log is read, because the last two lines are written
    // while it is being taken down.
    s.usunDane();
    QDir log(s.inst.folder + QStringLiteral("/log"));
    const QStringList pliki = log.entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    QFile f(log.filePath(pliki.front()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR and LF. Splitting at LF leaves the CR on each piece, which is why the
    // expected endings below carry it.
    const QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_GE(linie.size(), 4);
    // The log is compared as bytes because its Polish letters are single bytes and not UTF-8: \xea
    // is ę and \xb3 is ł. What stands before the " : " is left unchecked.
    EXPECT_TRUE(linie[0].endsWith(" : Rozpocz\xea\x74o prac\xea z JV\r")) << linie[0].constData();
    EXPECT_TRUE(linie[1].endsWith(" : Utworzono modu\xb3 dmMain\r"));
    EXPECT_TRUE(linie[2].endsWith(" : Koniec pracy z systemem\r"));
    EXPECT_TRUE(linie[3].endsWith(" : \r"));
}

TEST(CDane, ReachabilityTestAndConnectGuard)
{
    sesja::Sesja s;
    // An empty name and a missing file both count as unreachable, and asking must not create the
    // file, which the last of these checks confirms.
    EXPECT_FALSE(TdmMain::MyFileExists(QString()));
    EXPECT_FALSE(TdmMain::MyFileExists(s.folder.file(QStringLiteral("brak.fdb"))));
    EXPECT_TRUE(TdmMain::MyFileExists(s.inst.companyDb));
    EXPECT_FALSE(QFile::exists(s.folder.file(QStringLiteral("brak.fdb"))));

    // The guard does not stop the attempt: the engine's own error reaches the caller and the
    // database stays closed.
    dmMain->dbGlowna->setDatabaseName(s.folder.file(QStringLiteral("brak.fdb")));
    EXPECT_THROW(dmMain->dbGlowna->open(), fb::Error);
    EXPECT_FALSE(dmMain->dbGlowna->connected());
    // The same connection object is used again after the failed open, so a failure must leave it
    // ready for another name and another attempt.
    dmMain->dbGlowna->setDatabaseName(s.inst.companyDb);
    dmMain->dbGlowna->open();
    EXPECT_TRUE(dmMain->dbGlowna->connected());
}

TEST(CDane, ProgramDateDropsFractionsOfASecond)
{
    sesja::Sesja s;
    // The fraction is cut off and not rounded: 15.640 seconds become 15, where rounding would give
    // 16.
    dmMain->UstalProgramData(QDateTime(QDate(2010, 5, 12), QTime(14, 30, 15, 640)));
    EXPECT_EQ(dmMain->PobierzProgramData(), QDateTime(QDate(2010, 5, 12), QTime(14, 30, 15)));
}

TEST(CDane, DateTimeFieldsShowNothingBefore1900)
{
    sesja::Sesja s;
    fb::Query q(dmMain->dbRodzic, dmMain->tsnRodzic);
    // RDB$DATABASE holds a single row, so the query returns one record with a date-time, a NULL
    // date-time and a plain date. The casts give the parameters their types.
    q.setSql(QStringLiteral("SELECT CAST(? AS TIMESTAMP) AS T, CAST(NULL AS TIMESTAMP) AS N, CAST(? AS DATE) AS D "
                            "FROM RDB$DATABASE"));
    struct Przypadek {
        QDateTime wartosc;
        QString tekst;
    };
    // The limit itself is shown: 31 December 1899 gives an empty text and 1 January 1900 gives
    // 01/01/1900. The hour does not appear, so 8:00 on 12 May 2010 reads 12/05/2010.
    const Przypadek przypadki[] = {{QDateTime(QDate(1899, 12, 31), QTime(0, 0)), QString()},
                                   {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QStringLiteral("01/01/1900")},
                                   {QDateTime(QDate(2010, 5, 12), QTime(8, 0)), QStringLiteral("12/05/2010")}};
    for (const Przypadek &p : przypadki) {
        // The query is closed on each pass so that the new parameter values take effect when it is
        // opened again.
        q.close();
        q.params()[0].setValue(p.wartosc);
        q.params()[1].setValue(p.wartosc.date());
        q.open();
        // The x marks a text nobody has touched. It separates a handler that set an empty text
        // from one that left the text alone.
        QString tekst = QStringLiteral("x");
        dmMain->vDateTimeGetText(q.fieldByName(QStringLiteral("T")), tekst, true);
        EXPECT_EQ(tekst, p.tekst) << p.wartosc.toString().toStdString();
        tekst = QStringLiteral("x");
        dmMain->vDateTimeGetText(q.fieldByName(QStringLiteral("N")), tekst, true);
        EXPECT_EQ(tekst, QString());
        // Date fields are not date-time fields: their text stays.
        tekst = QStringLiteral("x");
        dmMain->vDateTimeGetText(q.fieldByName(QStringLiteral("D")), tekst, true);
        EXPECT_EQ(tekst, QStringLiteral("x"));
    }
}

TEST(CField, TrimmedTextsAndNumbering)
{
    // Trailing blanks are cut from the name and the text, while the blank inside "Nazwa
    // kontrahenta" stays. The number is not always taken as given: -1 becomes 3, 1 becomes 0 and 7
    // stays 7. Without a fourth argument the kind is 'n'.
    const CField a(QStringLiteral("NAZWA   "), -1, QStringLiteral("Nazwa kontrahenta  "));
    EXPECT_EQ(a.sNazwa, QStringLiteral("NAZWA"));
    EXPECT_EQ(a.sTekst, QStringLiteral("Nazwa kontrahenta"));
    EXPECT_EQ(a.iNumer, 3);
    EXPECT_EQ(a.cRodzaj, 'n');
    const CField b(QStringLiteral("DATA "), 1, QStringLiteral("Data"), 'd');
    EXPECT_EQ(b.sNazwa, QStringLiteral("DATA"));
    EXPECT_EQ(b.iNumer, 0);
    EXPECT_EQ(b.cRodzaj, 'd');
    EXPECT_EQ(CField(QStringLiteral("X"), 7, QString()).iNumer, 7);
}

} // namespace
