// Stock documents printed in their three layouts and the transfer annex, read back from the PDF
// by pdftotext: the status mark, the parties, the rows, the exact total against the database's
// own sum, the signature blocks; the copy count given to the printer; the window opened from the
// documents list.

#include "oknodokumentow.h"

#include "testing/ksiegi.h"
#include "testing/pictures.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/wydrukdokumentu.h"

#include "corelib/printing/tfrmpreview.h"

#include <fb/query.h>
#include <sys/formats.h>
#include <sys/settings.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QCoreApplication>
#include <QPrinter>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using wydrukdokumentu::Wersja;

// Letter-spaced captions are compared without their blanks.
QString bezOdstepow(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

class Wydruki : public ksiegi::Ksiegi {
public:
    static constexpr int kGlowny = 71, kZapasowy = 72, kFarba = 81, kGwozdzie = 82;

    Wydruki()
    {
        {
            sys::Registry m(sys::Root::LocalMachine);
            EXPECT_TRUE(m.openKey(QStringLiteral("\\Software\\Kelm"), true));
            m.writeString(QStringLiteral("AneksMiejsce"), QStringLiteral("Łódź"));
            m.writeString(QStringLiteral("WydrukAutor"), QStringLiteral("Wystawiono w programie magazynowym"));
        }
        const QDateTime zamkniecie(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0));
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '01', 'Główny', ?, 1, 0, 0, 0, 0)"),
            {kGlowny, zamkniecie});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '02', 'Zapasowy', ?, 1, 1, 0, 0, 0)"),
            {kZapasowy, zamkniecie});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        jm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'FAR-1', 'Żółta farba ścienna')"),
            {kFarba, jm});
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'GW-2', 'Gwoździe łączeniowe')"),
            {kGwozdzie, jm});
        dostawca = kontrahent(QStringLiteral("00042"), QStringLiteral("Hurtownia Łęczyca"));
        sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = 'Hurtownia Łęczyca sp. z o.o.' WHERE ID = ?"), {dostawca});
        kontoKosztow = konto(QStringLiteral("501"));
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    ~Wydruki()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }

    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int jm = 0, dostawca = 0, kontoKosztow = 0;

    struct Poz {
        int indeks;
        const char *ilosc, *cena, *wartosc;
        int dzien = 5;
    };
    int dokument(int mag, int kod, int znak, int nr, bool zatwierdzony, const QList<Poz> &pozycje, int magMM = 0)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, ID_KONTRAHENTA, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                           "NR_DOKUMENTU, ZNAK, KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU, NR_FAKTURY, ID_MAGAZYNU_MM) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?)"),
            {id, mag, znak > 0 && kod != 102 ? QVariant(dostawca) : QVariant(), id, kod, nr, znak, zatwierdzony ? 1 : 0,
             QDateTime(QDate(ksiegi::kRok, 1, 20), QTime(0, 0)), znak > 0 ? QVariant(QStringLiteral("FV/2026/117")) : QVariant(),
             magMM ? QVariant(magMM) : QVariant()});
        for (const Poz &p : pozycje)
            sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, ID_KONTA_JV) "
                               "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, p.indeks, jm, QString::fromLatin1(p.ilosc), QString::fromLatin1(p.cena), QString::fromLatin1(p.wartosc),
                 QDateTime(QDate(ksiegi::kRok, 1, p.dzien), QTime(0, 0)), znak < 0 ? QVariant(kontoKosztow) : QVariant()});
        return id;
    }
    // The database's own sum of the document's values, as the printout formats a total.
    QString sumaBazy(int dok)
    {
        const QString s =
            wiersze(QStringLiteral("SELECT CAST(SUM(WARTOSC) AS NUMERIC(18,2)) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {dok}).value(0);
        return sys::formatNumber(QStringLiteral("### ### ##0.00"), *sys::Decimal::parse(s));
    }
    // The documents window of the main warehouse, the document made current in it and its
    // printout window opened by the window's command; null when a step fails.
    TfrmWydrukDokumentu *oknoWydruku(int dok)
    {
        magazyn::otworzDokumenty(kGlowny);
        const bool bBiezacy = frmDokXQ && DMM->queXQ->locate(QStringLiteral("ID"), dok);
        EXPECT_TRUE(bBiezacy) << "document " << dok << " current in the documents window";
        if (!bBiezacy)
            return nullptr;
        QAction *akcja = frmDokXQ->findChild<QAction *>(QStringLiteral("actWydrukDokumentu"));
        EXPECT_TRUE(akcja && akcja->isEnabled());
        if (!akcja)
            return nullptr;
        akcja->trigger();
        return frmWydrukDokumentu;
    }
    // The printout as pdftotext reads it; empty when the reader is missing.
    QString wydruk(int dok, Wersja w, bool bOryginal, const QString &nazwa)
    {
        wydrukdokumentu::Dokument d;
        QString blad;
        EXPECT_TRUE(wydrukdokumentu::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, dok, w, d, &blad)) << blad.toStdString();
        const QString plik = folder.file(nazwa + QStringLiteral(".pdf"));
        EXPECT_TRUE(wydrukdokumentu::bEksportuj(d, w, bOryginal, wydrukdokumentu::ustawienia(), plik, &blad)) << blad.toStdString();
        return testenv::pdfText(plik);
    }
};

// A receipt of 41 rows in version 1: the marks, the supplier and its invoice, Polish names, every
// row, the total equal to the database's sum of the values and the receipt's three signatures;
// the warehouse is not posted, so no cost account is printed.
TEST(WydrukDokumentu, AReceiptInVersionOne)
{
    Wydruki w;
    QList<Wydruki::Poz> pozycje;
    for (int i = 0; i < 40; ++i)
        pozycje << Wydruki::Poz{i % 2 ? Wydruki::kFarba : Wydruki::kGwozdzie, "1.0010", "0.33", "0.33"};
    pozycje << Wydruki::Poz{Wydruki::kFarba, "12.5000", "1234.56", "15432.00"};
    const int dok = w.dokument(Wydruki::kGlowny, 1, 1, 7, true, pozycje);
    const QString t = w.wydruk(dok, Wersja::Pierwsza, true, QStringLiteral("pz"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("O +R +Y +G +I +N +A +Ł")))) << "letter-spaced";
    for (const QString &s : {QStringLiteral("PZ Nr 7"), QStringLiteral("Dostawca:"),
                             QStringLiteral("Hurtownia Łęczyca sp. z o.o."), QStringLiteral("Nr faktury:"), QStringLiteral("FV/2026/117"),
                             QStringLiteral("Żółta farba ścienna"), QStringLiteral("Gwoździe łączeniowe"), QStringLiteral("41."),
                             QStringLiteral("1 234,56"), QStringLiteral("15 432,00"), QStringLiteral("12,5"), QStringLiteral("1,001"),
                             QStringLiteral("Wystawiono w programie magazynowym"), QStringLiteral("Strona: 1")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(w.sumaBazy(dok), QStringLiteral("15 445,20"));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Razem:\\s+") + QRegularExpression::escape(w.sumaBazy(dok)))))
        << t.toStdString();
    const QString bez = bezOdstepow(t);
    for (const char *s : {"ORYGINAŁ", "Wystawił:", "Przyjął:", "Zatwierdził:", "Nazwaasortymentu"})
        EXPECT_TRUE(bez.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(bez.contains(QStringLiteral("Pobrał:")));
    EXPECT_FALSE(t.contains(QStringLiteral("Konto kosztów"))) << "a warehouse not posted prints no cost account";
}

// The status mark: a working print until approved, whichever copy is asked; then the original
// or the copy.
TEST(WydrukDokumentu, TheStatusMarkFollowsApprovalAndTheCopyChosen)
{
    Wydruki w;
    const int roboczy = w.dokument(Wydruki::kGlowny, 1, 1, 1, false, {{Wydruki::kFarba, "1", "2.00", "2.00"}});
    const int zatwierdzony = w.dokument(Wydruki::kGlowny, 1, 1, 2, true, {{Wydruki::kFarba, "1", "2.00", "2.00"}});
    struct Przypadek {
        const char *nazwa;
        int dok;
        bool oryginal;
        QString znak;
    } przypadki[] = {
        {"unapproved original", roboczy, true, QStringLiteral("WYDRUK ROBOCZY")},
        {"unapproved copy", roboczy, false, QStringLiteral("WYDRUK ROBOCZY")},
        {"approved original", zatwierdzony, true, QStringLiteral("O +R +Y +G +I +N +A +Ł")},
        {"approved copy", zatwierdzony, false, QStringLiteral("K +O +P +I +A")},
    };
    for (const Przypadek &p : przypadki) {
        const QString t = w.wydruk(p.dok, Wersja::Pierwsza, p.oryginal, QString::fromLatin1(p.nazwa).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (!testenv::requirePdftotext())
            return;
        for (const QString &znak : {QStringLiteral("WYDRUK ROBOCZY"), QStringLiteral("O +R +Y +G +I +N +A +Ł"), QStringLiteral("K +O +P +I +A")}) {
            EXPECT_EQ(t.contains(QRegularExpression(znak)), znak == p.znak) << p.nazwa << ": " << znak.toStdString() << "\n" << t.toStdString();
        }
    }
}

// Version 3 sums two layers of one price into one row, keeping a layer of another price apart;
// version 1 prints each layer.
TEST(WydrukDokumentu, VersionThreeSumsTheLayersOfOnePrice)
{
    Wydruki w;
    const int dok = w.dokument(Wydruki::kGlowny, 1, 1, 3, true,
                               {{Wydruki::kFarba, "2", "10.10", "20.20", 3}, {Wydruki::kGwozdzie, "1", "0.07", "0.07", 3},
                                {Wydruki::kFarba, "3", "10.10", "30.30", 9}, {Wydruki::kFarba, "1", "11.00", "11.00", 9}});
    const QString t3 = w.wydruk(dok, Wersja::Trzecia, true, QStringLiteral("v3"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t3.contains(QRegularExpression(QStringLiteral("1\\.\\s+FAR-1\\s+Żółta farba ścienna\\s+5\\s+\\S+\\s+10,10\\s+50,50"))))
        << t3.toStdString();
    EXPECT_TRUE(t3.contains(QRegularExpression(QStringLiteral("2\\.\\s+GW-2"))) ) << "groups in the order of their first layer";
    EXPECT_TRUE(t3.contains(QRegularExpression(QStringLiteral("3\\.\\s+FAR-1.*11,00\\s+11,00")))) << t3.toStdString();
    EXPECT_FALSE(t3.contains(QStringLiteral("4.")));
    EXPECT_TRUE(t3.contains(w.sumaBazy(dok))) << "61,57";
    const QString t1 = w.wydruk(dok, Wersja::Pierwsza, true, QStringLiteral("v1"));
    EXPECT_TRUE(t1.contains(QRegularExpression(QStringLiteral("4\\.\\s+FAR-1")))) << t1.toStdString();
    EXPECT_TRUE(t1.contains(QStringLiteral("20,20")));
    EXPECT_TRUE(t1.contains(QStringLiteral("61,57")));
}

// An issue of a posted warehouse prints the cost account in version 1 and the four signatures;
// version 2 prints both copies side by side, each with its signatures and account column.
TEST(WydrukDokumentu, AnIssueWithItsCostAccountInVersionsOneAndTwo)
{
    Wydruki w;
    w.sql(QStringLiteral("UPDATE XQ_KODY_DOK SET DRUKOWAC_KP = 1 WHERE ID = 7"));
    const int dok = w.dokument(Wydruki::kZapasowy, 7, -1, 4, true, {{Wydruki::kFarba, "2", "3.50", "7.00"}});
    const QString konto = w.wartosc(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?"), {w.kontoKosztow}).toString();
    const QString t1 = w.wydruk(dok, Wersja::Pierwsza, true, QStringLiteral("rw1"));
    if (!testenv::requirePdftotext())
        return;
    EXPECT_TRUE(t1.contains(QStringLiteral("Odbiorca:")));
    EXPECT_FALSE(t1.contains(QStringLiteral("Nr faktury:")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Konto kosztów")));
    EXPECT_TRUE(t1.contains(konto)) << konto.toStdString() << "\n" << t1.toStdString();
    const QString bez1 = bezOdstepow(t1);
    for (const char *s : {"Wystawił:", "Zatwierdził:", "Wydał:", "Pobrał:"})
        EXPECT_EQ(bez1.count(QString::fromUtf8(s)), 1) << s;

    const QString t2 = w.wydruk(dok, Wersja::Druga, true, QStringLiteral("rw2"));
    const QString bez2 = bezOdstepow(t2);
    for (const char *s : {"Wystawił:", "Zatwierdził:", "Wydał:", "Pobrał:"})
        EXPECT_EQ(bez2.count(QString::fromUtf8(s)), 2) << s << " under both copies";
    EXPECT_EQ(t2.count(QRegularExpression(QStringLiteral("O +R +Y +G +I +N +A +Ł"))), 2);
    EXPECT_EQ(t2.count(QStringLiteral("Konto kosztów")), 2);
    EXPECT_EQ(t2.count(QStringLiteral("7,00")), 4) << "a row and a total in each copy";

    // The issue variant of the parameters changes the order of the four.
    DMM->iWersjaWydrRoz = 2;
    const QString t3 = bezOdstepow(w.wydruk(dok, Wersja::Pierwsza, true, QStringLiteral("rw1b")));
    EXPECT_TRUE(t3.contains(QStringLiteral("Odebrał:")));
    EXPECT_FALSE(t3.contains(QStringLiteral("Pobrał:")));
}

// The annex of a transfer: an M- of warehouse 01 names this warehouse as the one stock was taken
// from and the other as the one it went to, the place from the installation's setting, the rows by
// name; other warehouses and other codes are refused.
TEST(WydrukDokumentu, TheAnnexOfATransferAndItsRefusals)
{
    Wydruki w;
    const int mMinus = w.dokument(Wydruki::kGlowny, 101, -1, 5, true,
                                  {{Wydruki::kFarba, "1", "4.00", "4.00"}, {Wydruki::kGwozdzie, "2", "0.50", "1.00"},
                                   {Wydruki::kFarba, "1", "4.00", "4.00", 9}},
                                  Wydruki::kZapasowy);
    const QString t = w.wydruk(mMinus, Wersja::Aneks, true, QStringLiteral("aneks"));
    if (!testenv::requirePdftotext())
        return;
    const QString bez = bezOdstepow(t);
    EXPECT_TRUE(bez.contains(QStringLiteral("ANEKSnr5"))) << t.toStdString();
    EXPECT_TRUE(bez.contains(QStringLiteral("UMOWYUŻYCZENIA")));
    EXPECT_TRUE(bez.contains(QStringLiteral("Zdjętozestanu:01Główny"))) << t.toStdString();
    EXPECT_TRUE(bez.contains(QStringLiteral("iwprowadzononastan:02Zapasowy")));
    EXPECT_TRUE(t.contains(QStringLiteral("Łódź, dnia")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("1\\.\\s+GW-2[^\\n]*\\n+\\s*2\\.\\s+FAR-1")))) << "by item name";
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("FAR-1\\s+Żółta farba ścienna\\s+2\\s+\\S+\\s+4,00\\s+8,00"))));
    EXPECT_TRUE(t.contains(QStringLiteral("9,00")));
    for (const char *s : {"Użyczający :", "Biorący :"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    const int mPlus = w.dokument(Wydruki::kZapasowy, 102, 1, 1, true, {{Wydruki::kFarba, "1", "4.00", "4.00"}}, Wydruki::kGlowny);
    const int pz = w.dokument(Wydruki::kGlowny, 1, 1, 6, true, {{Wydruki::kFarba, "1", "4.00", "4.00"}});
    struct Przypadek {
        int dok;
        QString odmowa;
    } przypadki[] = {{mMinus, QString()},
                     {mPlus, QStringLiteral("Aneks możemy drukować tylko z magazynu 01")},
                     {pz, QStringLiteral("Aneks Wystawiamy tylko dla kokumentów M+ i M-")}};
    for (const Przypadek &p : przypadki) {
        wydrukdokumentu::Dokument d;
        ASSERT_TRUE(wydrukdokumentu::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, p.dok, Wersja::Aneks, d, nullptr));
        EXPECT_EQ(wydrukdokumentu::sOdmowaAneksu(d), p.odmowa);
    }
}

// From the documents window: the command opens the printout window on the current document with
// the list disabled; a print goes through the preview with the code's copy count (one for a
// count of 0) and the window's choice of copy; a refused annex shows its message and previews
// nothing; closing enables the list again.
// The printout's preview answers the keyboard while the printout window, disabled until the
// preview closes, waits behind it: Ctrl+F saves the document as a PDF, Esc closes the preview and
// the printout window is usable again.
TEST(WydrukDokumentu, ThePreviewAnswersTheKeyboardWhileItsWindowWaits)
{
    Wydruki w;
    const int dok = w.dokument(Wydruki::kGlowny, 1, 1, 8, true, {{Wydruki::kFarba, "1", "2.00", "2.00"}});
    TfrmWydrukDokumentu *okno = w.oknoWydruku(dok);
    ASSERT_TRUE(okno);
    const QString plik = w.folder.file(QStringLiteral("klawisze.pdf"));
    {
        testenv::UzyciePodgladu podglad(plik);
        okno->btnWersja1->click();
        EXPECT_TRUE(podglad.seen());
        EXPECT_TRUE(podglad.uwagi().isEmpty()) << podglad.uwagi().join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_TRUE(testenv::pdfText(plik).contains(QStringLiteral("FAR-1")));
    EXPECT_EQ(frmPreview, nullptr);
    EXPECT_TRUE(okno->isEnabled());
    okno->close();
    QCoreApplication::processEvents();
}

// Enter on a version's button, reached with Tab, prints that version as Space and a click do.
TEST(WydrukDokumentu, EnterOnAVersionsButtonPrintsIt)
{
    Wydruki w;
    const int dok = w.dokument(Wydruki::kGlowny, 1, 1, 8, true, {{Wydruki::kFarba, "1", "2.00", "2.00"}});
    TfrmWydrukDokumentu *okno = w.oknoWydruku(dok);
    ASSERT_TRUE(okno);
    for (QPushButton *b : {okno->btnWersja1, okno->btnWersja3}) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QString plik = w.folder.file(b->objectName() + QStringLiteral(".pdf"));
        testenv::UzyciePodgladu podglad(plik);
        QApplication::setActiveWindow(okno->window());
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_TRUE(podglad.seen()) << "Enter printed nothing";
    }
    okno->close();
    QCoreApplication::processEvents();
}

TEST(WydrukDokumentu, PrintedFromTheDocumentsWindow)
{
    Wydruki w;
    const int dok = w.dokument(Wydruki::kGlowny, 1, 1, 8, true, {{Wydruki::kFarba, "1", "2.00", "2.00"}});
    TfrmWydrukDokumentu *okno = w.oknoWydruku(dok);
    ASSERT_TRUE(okno);
    TfrmDokXQ *o = frmDokXQ;
    EXPECT_EQ(okno->iIdDokumentu(), dok);
    EXPECT_FALSE(o->isEnabled());

    struct Przypadek {
        QVariant kopie;
        int naDrukarce;
    } przypadki[] = {{0, 1}, {QVariant(), 1}, {3, 3}};
    for (const Przypadek &p : przypadki) {
        w.sql(QStringLiteral("UPDATE XQ_KODY_DOK SET ILOSC_KOPI_WYDRUKU = ? WHERE ID = 1"), {p.kopie});
        int kopie = -1;
        QTimer kopieDrukarki;
        QObject::connect(&kopieDrukarki, &QTimer::timeout, [&] {
            if (frmPreview && frmPreview->isVisible())
                kopie = frmPreview->printer()->copyCount();
        });
        kopieDrukarki.start(1);
        const QString plik = w.folder.file(QStringLiteral("okno.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            okno->btnWersja1->click();
            EXPECT_EQ(zapis.strony(), 1);
        }
        EXPECT_EQ(kopie, p.naDrukarce) << p.kopie.toString().toStdString();
        EXPECT_TRUE(okno->isEnabled());
        EXPECT_EQ(frmPreview, nullptr);
    }
    okno->rgOryginal->setItemIndex(1);
    const QString plik = w.folder.file(QStringLiteral("kopia.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        okno->btnWersja2->click();
    }
    const QString t = testenv::pdfText(plik);
    if (!t.isEmpty()) {
        EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("K +O +P +I +A"))), 2) << t.toStdString();
    }

    w.boxes.clear();
    okno->btnAneks->click();
    EXPECT_EQ(w.boxes.last().text, QStringLiteral("Aneks Wystawiamy tylko dla kokumentów M+ i M-"));
    EXPECT_EQ(frmPreview, nullptr);
    okno->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmWydrukDokumentu, nullptr);
    EXPECT_TRUE(o->isEnabled());
}

// The header editor's print: a new document that does not pass its checks is neither saved nor
// printed; once it passes, it is saved first and its printout window opens over the editor.
TEST(WydrukDokumentu, TheHeaderEditorSavesANewDocumentBeforePrintingIt)
{
    Wydruki w;
    magazyn::otworzDokumenty(Wydruki::kGlowny);
    ASSERT_TRUE(frmDokXQ);
    frmDokXQ->vDodaj();
    TfrmDokumentyGlowka *g = frmDokXQ->frmGlowka;
    ASSERT_TRUE(g);
    g->vUstawKod(1);
    DMM->queXQ->fieldByName(QStringLiteral("DATA_DOKUMENTU")).setValue(QDateTime(QDate(ksiegi::kRok, 1, 15), QTime(0, 0)));
    QAction *druk = g->findChild<QAction *>(QStringLiteral("actWyduk"));
    ASSERT_TRUE(druk && druk->isEnabled());
    w.boxes.clear();
    druk->trigger();
    EXPECT_TRUE(w.boxes.texts().join(QString()).contains(QStringLiteral("Pole Kontrahent nie może być puste"))) << "a receipt without its supplier";
    EXPECT_EQ(frmWydrukDokumentu, nullptr);
    const QString ile = QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?");
    EXPECT_EQ(w.wartosc(ile, {Wydruki::kGlowny}).toInt(), 0);

    g->vUstawKontrahenta(w.dostawca);
    druk->trigger();
    ASSERT_TRUE(frmWydrukDokumentu) << w.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.wartosc(ile, {Wydruki::kGlowny}).toInt(), 1);
    EXPECT_EQ(frmWydrukDokumentu->iIdDokumentu(),
              w.wartosc(QStringLiteral("SELECT ID FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"), {Wydruki::kGlowny}).toInt());
    EXPECT_FALSE(g->isEnabled());
    frmWydrukDokumentu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(g->isEnabled());
}

// The printout window over the documents list, and the four layouts of a receipt, an issue and a
// transfer as PDF files beside the pictures (for a reader to look at page by page).
KELM_PICTURE(ObrazyWydrukow, DocumentPrintoutWindowAndLayouts)
{
    const QString folder = testenv::pictureFolder();
    Wydruki w;
    w.glowne->resize(1100, 760);
    w.sql(QStringLiteral("UPDATE XQ_KODY_DOK SET CIENIOWANIE = 1, DRUKOWAC_KP = 1"));
    const int pz = w.dokument(Wydruki::kGlowny, 1, 1, 12, true,
                              {{Wydruki::kFarba, "12.5", "48.90", "611.25", 3}, {Wydruki::kGwozdzie, "1500", "0.07", "105.00", 3},
                               {Wydruki::kFarba, "4", "48.90", "195.60", 9}});
    const int rw = w.dokument(Wydruki::kZapasowy, 7, -1, 3, false, {{Wydruki::kFarba, "2", "48.90", "97.80"}});
    const int mm = w.dokument(Wydruki::kGlowny, 101, -1, 4, true, {{Wydruki::kGwozdzie, "300", "0.07", "21.00"}}, Wydruki::kZapasowy);
    magazyn::otworzDokumenty(Wydruki::kGlowny);
    ASSERT_TRUE(frmDokXQ);
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), pz));
    frmDokXQ->vWydrukDokumentu();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(w.glowne->grab().save(folder + QStringLiteral("/wydruk-dokumentu.png")));
    struct Plik {
        int dok;
        Wersja wersja;
        bool oryginal;
        const char *nazwa;
    } pliki[] = {{pz, Wersja::Pierwsza, true, "pz-wersja1"}, {pz, Wersja::Druga, false, "pz-wersja2"},
                 {pz, Wersja::Trzecia, true, "pz-wersja3"}, {rw, Wersja::Pierwsza, true, "rw-wersja1"},
                 {mm, Wersja::Aneks, true, "mm-aneks"}};
    for (const Plik &p : pliki) {
        wydrukdokumentu::Dokument d;
        ASSERT_TRUE(wydrukdokumentu::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, p.dok, p.wersja, d, nullptr));
        EXPECT_TRUE(wydrukdokumentu::bEksportuj(d, p.wersja, p.oryginal, wydrukdokumentu::ustawienia(),
                                                folder + QLatin1Char('/') + QLatin1String(p.nazwa) + QStringLiteral(".pdf"), nullptr));
    }
}

} // namespace
