// The windows a posting's editor opens to choose from (its "..." and keys beside the accounts,
// the text, the task and the paragraph): each of them may write in its own right, and a user who
// may only view it is refused every way that writes, while a user with every right is never
// refused.

#include "testing/ksiegi.h"
#include "testing/prawa.h"

#include "ledger/core/tdmfinanse.h"

#include <ui/mdi.h>

#include <QApplication>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

} // namespace

TEST(PrawaZapisu, TheWindowsAPostingsEditorOpensRefuseAViewOnlyUserEveryWrite)
{
    Ksiegi k;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    // The posting's editor stands behind each of them: the chooser disables it while open.
    QWidget wolajacy;

    k.sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (GEN_ID(GEN_JV_ZADANIE_ID, 1), 'A1', 'Oświetlenie ulic', 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC, KONTO_WN, KONTO_MA) "
                         "VALUES (GEN_ID(GEN_JV_DEKRETY_TRESC_ID, 1), 7, 1, 'Zakup paliwa', '130', '490')"));
    k.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (9001, '750', 'Administracja publiczna', 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (9001, '4210', 'Zakup materiałów', 'TEST', CURRENT_TIMESTAMP)"));

    const QStringList klasy = {"TfrmPlanKont", "TfrmDekretTresc", "TfrmZadanie", "TfrmDzialParPodp"};
    const auto [podglad, pelny] = testenv::podgladIPelny(k.inst.adminDb, klasy);
    const auto jako = [&](bool bPelny) { dmMain->UstalUzytkownikID(bPelny ? pelny : podglad); };
    const auto stan = [&] {
        return k.wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA, SYNTETYCZNE FROM JV_PLANKONT ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, KOD, NAZWA FROM JV_ZADANIE ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NUMER, TRESC, KONTO_WN, KONTO_MA FROM JV_DEKRETY_TRESC ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, KOD_JV, NAZWA FROM JV_DZIAL ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, KOD_JV, NAZWA FROM JV_PARAGRAFY ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT COUNT(*) FROM JV_DZIAL_PAR_PODP(0)"));
    };
    const QStringList odmowy = {dmMain->sBrakDopisuEdycji, dmMain->sBrakUsuwania};

    // Each opened as the posting's editor opens it; found again while it stays open.
    auto droga = [&](const char *klasa, std::function<void()> otworz) {
        return [&glowne, &wolajacy, klasa, otworz]() -> QWidget * {
            if (QWidget *o = glowne.findMdiChild(QString::fromLatin1(klasa)))
                return o;
            wolajacy.setEnabled(true);
            otworz();
            QApplication::processEvents();
            return glowne.findMdiChild(QString::fromLatin1(klasa));
        };
    };
    // The windows that only show, print or choose a filter on the way: the account's transactions
    // and its presentation, the printout's fields and preview.
    const QStringList doOdczytu = {"frmPreview",          "frmColumns",           "frmDynamicPole", "TfrmFiltrWybor",
                                   "TfrmTransakcjeKonta", "TfrmPrezentacjaKonto"};
    const QStringList zamkniecie = {"actZamknij", "btnZamknij", "actAnuluj", "btnAnuluj", "actWybierz", "btnWybierz"};
    const QStringList enter = {"Return", "Enter"};
    // The chart's search field keeps Ctrl+Ins for copying its text.
    const QStringList polePlanu = {"Return", "Enter", "Ctrl+Ins"};
    const testenv::DrogiOkna okna[] = {
        {"the chart beside an account", droga("TfrmPlanKont", [&] { dmFinanse->vPlanKontModalne(&wolajacy); }), "edtTekst",
         doOdczytu, zamkniecie, polePlanu},
        {"the chart narrowed by the typed symbol",
         droga("TfrmPlanKont", [&] { dmFinanse->vPlanKontTekst(&wolajacy, QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("1")); }),
         "edtTekst", doOdczytu, zamkniecie, polePlanu},
        {"the posting texts",
         droga("TfrmDekretTresc", [&] { dmFinanse->vDekretyTrescTekst(&wolajacy, QStringLiteral("TRESC"), QStringLiteral("Zakup")); }),
         {}, doOdczytu, zamkniecie, enter},
        {"the tasks", droga("TfrmZadanie", [&] { dmFinanse->vZadanieModalne(&wolajacy); }), {}, doOdczytu, zamkniecie, enter},
        {"the paragraphs",
         droga("TfrmDzialParPodp",
               [&] { dmFinanse->vDzialParPodpModalneTekst(&wolajacy, QStringLiteral("NAZWA_PAR"), QStringLiteral("4210")); }),
         {}, doOdczytu, zamkniecie, enter},
    };
    const testenv::WynikDrog w = testenv::sprawdzOkna({std::begin(okna), std::end(okna)}, jako, stan, odmowy, k.boxes, &glowne, false);
    EXPECT_TRUE(w.bledy.isEmpty()) << qPrintable(w.bledy.join(QLatin1Char('\n'))) << "\nthe writing ways:\n  "
                                   << qPrintable(w.zapisujace.join(QStringLiteral("\n  ")));
    // The chart and the dictionaries write for the user with every right (the walk reached their
    // writes); the paragraphs' chooser only shows.
    for (const testenv::DrogiOkna &o : okna) {
        const bool bZapisuje = std::any_of(w.zapisujace.begin(), w.zapisujace.end(),
                                           [&](const QString &z) { return z.startsWith(o.nazwa + QStringLiteral(": ")); });
        EXPECT_EQ(bZapisuje, o.nazwa != QStringLiteral("the paragraphs")) << qPrintable(o.nazwa);
    }
    dmMain->UstalUzytkownikID(0);
}
