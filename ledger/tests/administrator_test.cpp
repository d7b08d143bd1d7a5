// The ledger administrator's booking and month tabs, and the two settings windows storing
// what was chosen and reading it back.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/admin/tfrmustawienia.h"
#include "ledger/admin/tfrmustawieniajv.h"

#include "testing/dbfixture.h"
#include "testing/pictures.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <ui/mdi.h>
#include <ui/tabcontrol.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// Makes a document that counts as complete: it has a number and a posting with both a debit and a
// credit account. The tests use it wherever a document must be ready for booking.
int kompletny(Ksiegi &k, int kod, const QString &numer)
{
    const int id = k.dokument(3, kod);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, id});
    k.dekret(id, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("10.00"));
    return id;
}

int zaksiegowany(Ksiegi &k, int id)
{
    return k.wartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt();
}

// Ticks the kind whose caption starts with the code and " - ". The separator matters: "FZ" must
// not also match a longer code that begins with the same letters. Kinds ticked earlier stay
// ticked, so calls add up.
void zaznaczRodzaj(TfrmKelmAdmin &o, const QString &kod)
{
    for (int i = 0; i < o.chlRodzaj->count(); ++i)
        if (o.chlRodzaj->item(i)->text().startsWith(kod + QStringLiteral(" - ")))
            o.chlRodzaj->item(i)->setCheckState(Qt::Checked);
}

// Takes one document through booking and unbooking while a second complete one of another kind
// stays untouched, which shows that only marked documents are changed.
TEST(AdministratorJV, BooksTheMarkedDocumentsOfTheMonthAndUnbooksThem)
{
    Ksiegi k;
    const int pk = kompletny(k, 5, QStringLiteral("PK/1")), fz = kompletny(k, 1, QStringLiteral("FZ/1"));
    // This one has a debit account but no credit account, so it must not show up among the two
    // rows expected below.
    const int niekompletny = k.dokument(3, 5);
    k.dekret(niekompletny, 1, QStringLiteral("130"), QString(), QStringLiteral("1.00"));
    TfrmKelmAdmin o(nullptr);
    EXPECT_EQ(o.cmbMiesiac->currentText(), k.wartosc(QStringLiteral("SELECT OPIS FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString());
    EXPECT_EQ(o.iWiersze, 2); // only the complete, unlocked, unbooked ones

    // Marking the kind marks its documents: one of the two listed is an FZ.
    zaznaczRodzaj(o, QStringLiteral("FZ"));
    EXPECT_EQ(o.iZaznaczone, 1);
    o.actZaksiegujDokumenty->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaksięgowanych dokumentów : 1"));
    EXPECT_EQ(zaksiegowany(k, fz), 1);
    EXPECT_EQ(zaksiegowany(k, pk), 0);
    // The cast drops the time, so only the day of booking is compared.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT CAST(DATA_KSIEGOWANIA AS DATE) FROM JV_DOKUMENTY WHERE ID = ?"), {fz}).toDate(),
              QDate(ksiegi::kRok, 3, 15));
    // The booked document leaves the list and its mark goes with it; a mark left behind would be
    // counted in the next run.
    EXPECT_EQ(o.iWiersze, 1);
    EXPECT_EQ(o.iZaznaczone, 0);

    // Nothing marked: nothing done, and said so.
    o.actZaksiegujDokumenty->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaksięgowanych dokumentów : 0"));
    EXPECT_EQ(zaksiegowany(k, pk), 0);

    // The list now shows booked documents instead, which is just the FZ one; PK/1 was never
    // booked.
    o.rbOdksiegowanie->setChecked(true);
    EXPECT_EQ(o.iWiersze, 1);
    o.chbOdksieguj->click();
    EXPECT_EQ(o.iZaznaczone, 1);
    o.actZaksiegujDokumenty->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość wykonanych operacji : 1"));
    EXPECT_EQ(zaksiegowany(k, fz), 0);
    // Unbooking has to clear the date as well as the flag, or the document would still carry a
    // booking day.
    EXPECT_TRUE(k.wartosc(QStringLiteral("SELECT DATA_KSIEGOWANIA FROM JV_DOKUMENTY WHERE ID = ?"), {fz}).isNull());
}

// Closes March after the question is first refused and then accepted, and finally tries with no
// working month set. The month's state is read through objAdmin as well as from the window, so a
// change of the display alone would not pass.
TEST(AdministratorJV, TheMonthTabClosesTheWorkingMonthAndRefusesWithoutOne)
{
    Ksiegi k;
    // Months 1 and 2 are set as closed and the rest as open, in agreement with the parameters
    // below: working month 3, last closed month 2.
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID < 3, 1, 0)"));
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 3, MIESIAC_ZAMK = 2"));
    const int id = kompletny(k, 5, QStringLiteral("PK/1"));
    // The document is flagged as booked directly, so the test does not depend on the booking tab.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {id});
    const QString marzec = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    EXPECT_EQ(o.edtMiesiacRob->text(), marzec);
    EXPECT_EQ(o.edtMiesiacZamk->text(), k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 2")).toString());

    // The refusal comes first: March must still be open afterwards, or the second attempt would
    // prove nothing.
    k.boxes.answer(Button::No);
    o.actZamknijMiesiac->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zamknięcie miesiąca uniemożliwi edycję dokumentów w nim zawartych. Kontynuować?"));
    EXPECT_TRUE(dmFinanse->objAdmin->bMiesiacOtwarty(3));

    // No answer is queued this time, so the question gets the recorder's default reply, and the
    // closing is expected to go through.
    o.actZamknijMiesiac->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Miesiąc [%1] zamknięty poprawnie").arg(marzec));
    EXPECT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(3));
    EXPECT_EQ(o.edtMiesiacZamk->text(), marzec);

    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = -1, MIESIAC_ZAMK = 12"));
    // The window read the months when it was set up; after the direct change in the table it has
    // to read them again.
    o.vCzytajMiesiace();
    k.boxes.clear();
    o.actZamknijMiesiac->trigger();
    // Exactly one box means that the refusal comes alone, without the question about closing
    // before it.
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie ma miesiąca który można zamknąć!"));
}

// Reads one column of the parameter row with ID 0 as text. NULL comes back as the word "null", so
// that a comparison can tell it from an empty string. The names are put into the statement itself
// because SQL parameters can carry values but not column or table names.
QString parametr(Ksiegi &k, const char *kolumna, const char *tabela = "JV_PARAMETRY")
{
    const QVariant v = k.wartosc(QStringLiteral("SELECT %1 FROM %2 WHERE ID = 0").arg(QLatin1String(kolumna), QLatin1String(tabela)));
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

QRadioButton *radio(QWidget &o, const char *nazwa)
{
    auto *r = o.findChild<QRadioButton *>(QLatin1String(nazwa));
    // EXPECT and not ASSERT, since the ASSERT macros can only be used in functions that return
    // void; the name is added to the message to show which button was not found.
    EXPECT_NE(r, nullptr) << nazwa;
    return r;
}

// Saves choices in one window and checks them twice: in the table, and in a second window that has
// to load them. The starting row is set to the opposite of each choice, so a save that wrote
// nothing would be noticed.
TEST(UstawieniaJV, StoresTheChoicesAndShowsThemAgain)
{
    Ksiegi k;
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MASKA_DOK_JV = 'K;/;CCC;', NUMER_RDOK = 1, SPOSOB_KSIEGOWANIA = 0"));
    // Kept for comparison: saving a new working month must leave the last closed month alone.
    const QString zamk = parametr(k, "MIESIAC_ZAMK");
    {
        // The block ends the pointer's scope with the save, because a settings window closes once
        // it has saved.
        auto *o = new TfrmUstawieniaJV(nullptr);
        EXPECT_TRUE(o->rbMaskaWlasna->isChecked());
        radio(*o, "NUMER_RDOK_0")->click();
        radio(*o, "SPOSOB_KSIEGOWANIA_1")->click();
        // Going from an own mask to the default one is expected to store NULL, not a copy of the
        // default text.
        o->rbMaskaDomyslna->click();
        // List position and stored value are the same number here: position 4 must come back as 4
        // in MIES_ROB_JV.
        o->cmbMiesiac->setCurrentIndex(4);
        o->actZapisz->trigger();
        EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    }
    EXPECT_EQ(parametr(k, "NUMER_RDOK"), QStringLiteral("0"));
    EXPECT_EQ(parametr(k, "SPOSOB_KSIEGOWANIA"), QStringLiteral("1"));
    EXPECT_EQ(parametr(k, "MASKA_DOK_JV"), QStringLiteral("null"));
    EXPECT_EQ(parametr(k, "MIES_ROB_JV"), QStringLiteral("4"));
    EXPECT_EQ(parametr(k, "MIESIAC_ZAMK"), zamk);
    EXPECT_EQ(parametr(k, "ZMIENIL"), QStringLiteral("ADMIN"));

    // A fresh window, so what it shows can only come from the stored row.
    auto *o = new TfrmUstawieniaJV(nullptr);
    // The receivables and payables accounts stand in their group.
    for (const char *kolumna : {"ID_KONTO_NAL", "ID_KONTO_ZOB"}) {
        auto *g = qobject_cast<QGroupBox *>(o->pola.pole(QLatin1String(kolumna))->kontrolka->parentWidget());
        ASSERT_TRUE(g) << kolumna;
        EXPECT_EQ(g->title(), QStringLiteral(" Należności i zobowiązania "));
        // The label must have the same parent as its field, or it would stand outside the group's
        // frame.
        EXPECT_EQ(o->pola.pole(QLatin1String(kolumna))->etykieta->parentWidget(), g);
    }
    EXPECT_TRUE(radio(*o, "NUMER_RDOK_0")->isChecked());
    EXPECT_TRUE(radio(*o, "SPOSOB_KSIEGOWANIA_1")->isChecked());
    EXPECT_TRUE(o->rbMaskaDomyslna->isChecked());
    EXPECT_EQ(o->cmbMiesiac->currentIndex(), 4);
    // Closing without saving asks; No leaves the row as stored.
    radio(*o, "NUMER_RDOK_1")->click();
    k.boxes.answer(Button::No);
    o->close();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(parametr(k, "NUMER_RDOK"), QStringLiteral("0"));
}

// Both settings windows told the user to start the program again before they saved, also when
// the save was then refused; refused, nothing of it is stored by the session's next commit.
TEST(UstawieniaJV, ARefusedSaveSaysSoAloneAndStoresNothing)
{
    Ksiegi k;
    testenv::makeCommitsRefusable(*dmMain->dbGlowna, [&k](const QString &sql) { k.sql(sql); });
    // Each entry gives the window to open and one column of its table. The column is changed in
    // the window and then compared in the table, so the same steps serve both windows.
    const struct {
        const char *opis;
        std::function<TfrmUstawieniaBaza *()> nowe;
        const char *pole;
        const char *tabela;
    } okna[] = {
        {"the ledger settings", [] { return new TfrmUstawieniaJV(nullptr); }, "NUMER_RDOK", "JV_PARAMETRY"},
        {"the register settings", [] { return new TfrmUstawienia(nullptr); }, "ARCH_DNI", "KL_PARAMETRY"},
    };
    for (const auto &p : okna) {
        SCOPED_TRACE(p.opis);
        // Taken before the window opens; it is both the value to differ from and the value
        // expected at the end.
        const QString przed = parametr(k, p.pole, p.tabela);
        TfrmUstawieniaBaza *o = p.nowe();
        const CPolaUstawien::Pole *pole = o->pola.pole(QLatin1String(p.pole));
        ASSERT_NE(pole, nullptr);
        // The field may be a text box or a pair of radio buttons. For the pair, the button
        // opposite to the stored value is clicked: a stored 1 clicks "_0" and anything else clicks
        // "_1". Without a real change the final comparison could not fail.
        if (auto *e = qobject_cast<QLineEdit *>(pole->kontrolka))
            e->setText(QStringLiteral("17"));
        else if (auto *r = o->findChild<QRadioButton *>(QLatin1String(p.pole) + (przed == QLatin1String("1") ? QStringLiteral("_0") : QStringLiteral("_1"))))
            r->click();
        // Set only now, after the window has been built and the field changed, so that it is the
        // save that meets the refusal.
        testenv::refuseCommit(*dmMain->dbGlowna, *sesjaMain()->tsnGlowna);
        k.boxes.clear();
        o->actZapisz->trigger();
        ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Nie zapisano ustawień"))) << k.boxes.last().text.toStdString();
        // This commit would store any row that the refused save had left pending in the shared
        // transaction, so the comparison after it shows that the save was really undone.
        sesjaMain()->tsnGlowna->commitRetaining();
        EXPECT_EQ(parametr(k, p.pole, p.tabela), przed);
        // The window still holds the unsaved change and may ask about it; No lets it close.
        k.boxes.setFallback(Button::No);
        o->close();
        // There is no running event loop here, so deletions queued with deleteLater have to be
        // delivered by hand before the next window is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Checks the two values of the program settings together because they are stored differently: the
// archive days in a table row, the counterparty start number in a generator. A generator keeps its
// new value even after a rollback, so a refused save must not have touched it.
TEST(Ustawienia, TheCounterpartyNumberingAndTheArchiveDays)
{
    Ksiegi k;
    k.sql(QStringLiteral("SET GENERATOR KOD_KONTR_KOD TO 41"));
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET ARCH_DNI = NULL"));
    {
        auto *o = new TfrmUstawienia(nullptr);
        EXPECT_EQ(o->edtKontrahentStart->text(), QStringLiteral("41"));
        o->actZapisz->trigger();
    }
    EXPECT_EQ(parametr(k, "ARCH_DNI", "KL_PARAMETRY"), QStringLiteral("0")); // empty is saved as 0
    // GEN_ID with a step of 0 reads the generator without moving it; saving an unchanged start
    // number must leave it at 41.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) FROM RDB$DATABASE")).toInt(), 41);

    auto *o = new TfrmUstawienia(nullptr);
    o->edtKontrahentStart->setText(QStringLiteral("500"));
    auto *arch = o->findChild<QLineEdit *>(QStringLiteral("pole_ARCH_DNI"));
    ASSERT_NE(arch, nullptr);
    // The start number is valid and the days are not, so the save must fail as a whole: 500 must
    // not reach the generator.
    arch->setText(QStringLiteral("-2"));
    k.boxes.clear();
    EXPECT_FALSE(o->bZapisz());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Znaleziono błędy !! \n2. Pole ilość dni archiwizacji nie może być mniejsze od 0 !"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) FROM RDB$DATABASE")).toInt(), 41);
    arch->setText(QStringLiteral("7"));
    // Now the days are valid and the start number is the only thing wrong, so its message is the
    // one expected.
    o->edtKontrahentStart->setText(QStringLiteral("12a"));
    EXPECT_FALSE(o->bZapisz());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Numer startowy kontrahenta jest nieprawidłowy"));
    o->edtKontrahentStart->setText(QStringLiteral("500"));
    // With both values valid the same window saves after two refusals; the generator and the table
    // row are both checked.
    EXPECT_TRUE(o->bZapisz()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) FROM RDB$DATABASE")).toInt(), 500);
    EXPECT_EQ(parametr(k, "ARCH_DNI", "KL_PARAMETRY"), QStringLiteral("7"));
    o->close();
}

// The program settings' file keys and their buttons: each writes the chosen file into its own
// path, and the two of the DOS exchange only while their update is switched on (the operators'
// file has no switch).
TEST(Ustawienia, TheFileKeysFillTheirOwnPathOnlyWhileTheirUpdateIsOn)
{
    Ksiegi k;
    // A null switch marks the path that can always be chosen; the other two go through an extra
    // round with their update off.
    const struct {
        const char *akcja, *przelacznik, *sciezka;
    } klawisze[] = {{"actSciezkaKoper", nullptr, "SCIEZKA_KOPER"},
                    {"actSciezkaKontr", "AKT_DOS_KONTR", "SCIEZKA_DOS_KONTR"},
                    {"actSciezkaFakt", "AKT_DOS_FAKT", "SCIEZKA_DOS_FAKT"}};
    for (const auto &c : klawisze) {
        SCOPED_TRACE(c.akcja);
        // A separate file name for each path, so a file written into the wrong box would be
        // recognised.
        const QString plik = k.folder.file(QLatin1String(c.sciezka) + QStringLiteral(".dbf"));
        {
            // The file has to exist to be selected in the dialog; the inner block closes it before
            // the dialog opens.
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // All three paths are emptied and both switches turned off for each pass, since the passes
        // share one database.
        k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 0, AKT_DOS_FAKT = 0, SCIEZKA_KOPER = NULL, "
                             "SCIEZKA_DOS_KONTR = NULL, SCIEZKA_DOS_FAKT = NULL"));
        auto *o = new TfrmUstawienia(nullptr);
        auto *akcja = o->findChild<QAction *>(QLatin1String(c.akcja));
        // The button is named after the action: "actSciezkaKoper" without its first three letters
        // gives "btnSciezkaKoper".
        ASSERT_NE(akcja, nullptr);
        // The button beside the path does what the key does.
        auto *przycisk = o->findChild<QToolButton *>(QStringLiteral("btn") + QLatin1String(c.akcja).mid(3));
        ASSERT_NE(przycisk, nullptr);
        EXPECT_EQ(przycisk->isEnabled(), c.przelacznik == nullptr);
        // Reads all three boxes, not only the expected one, so a path written into a neighbour's
        // box shows. cleanPath evens out the spelling of the paths and leaves an empty box empty.
        const auto sciezki = [o] {
            QStringList w;
            for (const char *kol : {"SCIEZKA_KOPER", "SCIEZKA_DOS_KONTR", "SCIEZKA_DOS_FAKT"})
                w << QDir::cleanPath(qobject_cast<QLineEdit *>(o->pola.pole(QLatin1String(kol))->kontrolka.data())->text());
            return w;
        };
        // Prepares the answer to the next file dialog: select the file and accept. It must be set
        // up before the action or click that opens the dialog.
        const auto wybierz = [&] {
            return testenv::whenDialogShown([plik](QDialog *d) {
                auto *fd = qobject_cast<QFileDialog *>(d);
                ASSERT_NE(fd, nullptr);
                fd->selectFile(plik);
                d->accept();
            });
        };
        if (c.przelacznik) {
            // The answer is set up although no dialog should come: if one did, it would be
            // accepted and reported as fired instead of holding up the test.
            auto nic = wybierz();
            akcja->trigger();
            EXPECT_FALSE(nic.fired()) << "the update is off";
            // Withdrawn, so that it cannot answer the dialog of the second half in place of the
            // new one.
            nic.cancel();
            // The switch is only clicked in the window and not saved; the button has to follow it
            // at once.
            o->findChild<QRadioButton *>(QLatin1String(c.przelacznik) + QStringLiteral("_1"))->click();
            EXPECT_TRUE(przycisk->isEnabled());
        }
        {
            auto dialog = wybierz();
            przycisk->click();
            EXPECT_TRUE(dialog.fired());
        }
        QStringList oczekiwane{QString(), QString(), QString()};
        // The positions 0, 1 and 2 must follow the column order in the lambda above; the two
        // remaining entries stay empty.
        oczekiwane[c.sciezka == QLatin1String("SCIEZKA_KOPER") ? 0 : (c.sciezka == QLatin1String("SCIEZKA_DOS_KONTR") ? 1 : 2)] =
            QDir::cleanPath(plik);
        EXPECT_EQ(sciezki(), oczekiwane);
        k.boxes.answer(Button::No);
        o->close();
    }
}

// Each field's label stands on its field's row, before it, in both settings windows.
TEST(Ustawienia, EveryLabelStandsBeforeItsField)
{
    Ksiegi k;
    k.boxes.setFallback(Button::No);
    // Functions and not windows, so that each window is made only when its turn comes and the
    // previous one is gone.
    const std::function<TfrmUstawieniaBaza *()> okna[] = {[] { return new TfrmUstawienia(nullptr); },
                                                          [] { return new TfrmUstawieniaJV(nullptr); }};
    for (const auto &nowe : okna) {
        TfrmUstawieniaBaza *o = nowe();
        SCOPED_TRACE(o->objectName().toStdString());
        o->resize(1200, 800);
        o->show();
        // Positions are only meaningful once the shown window has been laid out, so the pending
        // events are handled before measuring.
        QCoreApplication::processEvents();
        int etykiet = 0;
        for (const CPolaUstawien::Pole &p : o->pola.pola) {
            // isHidden() is true only for a label that was hidden itself, so labels on a tab page
            // that is not in front are still measured.
            if (!p.etykieta || !p.kontrolka || p.etykieta->isHidden())
                continue;
            ++etykiet;
            // Label and field can have different parents; both are converted to the window's
            // coordinates, or the rectangles could not be compared.
            const QRect e(p.etykieta->mapTo(o, QPoint(0, 0)), p.etykieta->size());
            const QRect c(p.kontrolka->mapTo(o, QPoint(0, 0)), p.kontrolka->size());
            // Two conditions: the label ends before the field starts, and their heights overlap. A
            // label from x 10 with a width of 100 ends at 109 and passes for a field at 120.
            // Overlap is enough, since the two may differ in height.
            EXPECT_TRUE(e.right() <= c.left() && e.bottom() >= c.top() && e.top() <= c.bottom())
                << p.sKolumna.toStdString() << " label at " << e.x() << ',' << e.y() << ", field at " << c.x() << ',' << c.y();
        }
        // Without this count the test would also pass if every field had been skipped above.
        EXPECT_GT(etykiet, 5);
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Both launchers open working windows of the main window without waiting; only the program
// settings get a window tab, which goes again when the window closes.
TEST(Ustawienia, OpenAsWorkingWindowsAndOnlyTheProgramSettingsHaveATab)
{
    // Declared first and so destroyed last: dmMain is given its address below, and it must outlive
    // the fixture and the main window.
    ui::TabControl zakladki;
    Ksiegi k;
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    dmMain->UstalTabOkno(&zakladki);

    dmFinanse->vUstawieniaModalne(&glowne);
    ui::MdiChild *ogolne = glowne.findMdiChild(QStringLiteral("TfrmUstawienia"));
    ASSERT_NE(ogolne, nullptr);
    EXPECT_TRUE(ogolne->isMdiChild());
    EXPECT_EQ(zakladki.tabs(), QStringList{QStringLiteral("Ustawienia ogólne systemu KELM JV")});

    dmFinanse->vUstawieniaJVModalne(&glowne);
    ui::MdiChild *jv = glowne.findMdiChild(QStringLiteral("TfrmUstawieniaJV"));
    ASSERT_NE(jv, nullptr);
    EXPECT_TRUE(jv->isMdiChild());
    EXPECT_EQ(glowne.activeMdiChild(), jv);
    // Still one tab with two windows open: the ledger settings did not add their own.
    EXPECT_EQ(zakladki.count(), 1);
    // Centred in the working area and inside it.
    const QRect obszar = glowne.mdiArea()->viewport()->rect();
    const QRect ramka = jv->subWindow()->geometry();
    EXPECT_TRUE(obszar.contains(ramka.topLeft()));
    // Centring is checked only if the frame is narrower than the area. One pixel of difference is
    // allowed because halving an odd width rounds.
    if (ramka.width() < obszar.width()) {
        EXPECT_LE(std::abs(ramka.center().x() - obszar.center().x()), 1);
    }

    // Cancel keeps a window open; No closes it and its tab goes.
    k.boxes.answer(Button::Cancel);
    // The question is expected even though the test has changed nothing in this window.
    ogolne->close();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_FALSE(ogolne->isClosed());
    EXPECT_EQ(zakladki.count(), 1);
    k.boxes.answer(Button::No);
    ogolne->close();
    // The tab has to go on closing, before the deferred deletion below has run.
    EXPECT_EQ(zakladki.count(), 0);
    k.boxes.answer(Button::No);
    jv->close();
    // The closed windows are removed by queued deletions; they are delivered here so that the
    // count of children can reach zero.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(glowne.mdiChildCount(), 0);
}

// On a 1400 × 900 screen JV leaves about 700 pixels of working area below its menu, caption
// panel and tabs: both settings windows open whole in it, their buttons inside.
TEST(Ustawienia, FitTheWorkingAreaOfA900PixelScreen)
{
    Ksiegi k;
    k.boxes.setFallback(Button::No);
    ui::MdiMainWindow glowne;
    glowne.resize(1400, 700);
    glowne.show();
    QCoreApplication::processEvents();
    const QRect obszar = glowne.mdiArea()->viewport()->rect();
    // Pointers to the two launcher methods let the same measurements run on both windows, each
    // opened and closed before the next.
    for (auto otworz : {&TdmFinanse::vUstawieniaJVModalne, &TdmFinanse::vUstawieniaModalne}) {
        (dmFinanse->*otworz)(&glowne);
        QCoreApplication::processEvents();
        // The launcher returns nothing, so the window is taken as the active child of the main
        // window.
        auto *okno = qobject_cast<TfrmUstawieniaBaza *>(glowne.activeMdiChild());
        ASSERT_NE(okno, nullptr);
        SCOPED_TRACE(okno->objectName().toStdString());
        const QRect ramka = okno->subWindow()->geometry();
        EXPECT_TRUE(obszar.contains(ramka)) << "frame " << ramka.width() << "×" << ramka.height() << " at " << ramka.x()
                                            << ',' << ramka.y() << " in " << obszar.width() << "×" << obszar.height();
        for (const char *nazwa : {"btnZapisz", "btnAnuluj"}) {
            auto *b = okno->findChild<QWidget *>(QLatin1String(nazwa));
            ASSERT_NE(b, nullptr);
            // Mapped to the viewport, the same origin as the area it is compared with; a button
            // cut off at the bottom of the frame would fall outside.
            const QRect r(b->mapTo(glowne.mdiArea()->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(obszar.contains(r)) << nazwa << " at " << r.y() << ".." << r.bottom();
        }
        okno->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The settings hold the installation's paths and switches: a user opens them with the view
// right of the window's class and saves only with the right to change.
TEST(Ustawienia, OpenWithTheViewRightAndSaveOnlyWithTheRightToChange)
{
    Ksiegi k;
    const int jan = 7001;
    // Changes the administration database through a connection of its own and commits at once, so
    // that other connections can see the new rights. The values are bound in the order of the
    // question marks.
    auto admin = [&](const QString &sql, const QVariantList &p) {
        testenv::Connection c(k.inst.adminDb);
        fb::Sql q(&c.db, &c.tr);
        q.setSql(sql);
        for (int i = 0; i < p.size(); ++i)
            q.params()[i].setValue(p[i]);
        q.execQuery();
        c.tr.commit();
    };
    admin(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, DODAL, DATA_DODANIA) "
                         "VALUES (?, 'JAN', 'x', 1, 'ADMIN', CURRENT_TIMESTAMP)"),
          {jan});
    // The fixture's administration database stands at its creation version; the console's
    // upgrade adds the settings windows to the window catalogue.
    for (const char *klasa : {"TfrmUstawienia", "TfrmUstawieniaJV"})
        admin(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) SELECT GEN_ID(GEN_AD_FORM_ID, 1), 0, "
                             "CAST(? AS VARCHAR(40)), 'Ustawienia' FROM RDB$DATABASE WHERE NOT EXISTS "
                             "(SELECT 1 FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = 0)"),
              {QString::fromLatin1(klasa), QString::fromLatin1(klasa)});
    // Pairs the class name, under which the rights are stored and the window is found, with the
    // method that opens it.
    struct Okno {
        const char *klasa;
        void (TdmFinanse::*otworz)(QWidget *);
    };
    const Okno okna[] = {{"TfrmUstawienia", &TdmFinanse::vUstawieniaModalne},
                         {"TfrmUstawieniaJV", &TdmFinanse::vUstawieniaJVModalne}};
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    for (const Okno &o : okna) {
        SCOPED_TRACE(o.klasa);
        const QString klasa = QString::fromLatin1(o.klasa);
        // Removes the rights from the previous pass, so the user has just the row for the window
        // being tested.
        admin(QStringLiteral("DELETE FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan});
        // The row exists with all four rights at 0, so the refusal comes from the denied right and
        // not from a missing entry.
        admin(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                             "SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), ID, ?, 0, 0, 0, 0 FROM AD_FORM "
                             "WHERE FORM = ? AND UZYTKOWNIK_ID = 0"),
              {jan, klasa});
        // The session changes to the test user only after the rights are in place.
        dmMain->UstalUzytkownikID(jan);
        k.boxes.clear();
        (dmFinanse->*o.otworz)(&glowne);
        EXPECT_EQ(glowne.findMdiChild(klasa), nullptr) << "no view right: nothing opens";
        ASSERT_EQ(k.boxes.count(), 1);
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(k.boxes.last().text, dmMain->sBrakPodgladu);

        admin(QStringLiteral("UPDATE AD_FORM_WORK SET PODGLAD = 1 WHERE ID_UZYTKOWNIKA = ?"), {jan});
        k.boxes.clear();
        (dmFinanse->*o.otworz)(&glowne);
        auto *okno = qobject_cast<TfrmUstawieniaBaza *>(glowne.findMdiChild(klasa));
        ASSERT_NE(okno, nullptr) << "the view right opens the window";
        // A snapshot of who changed the settings and when, from both tables, so one comparison
        // serves both windows.
        const QStringList przed = k.wiersze(QStringLiteral("SELECT ZMIENIL, DATA_ZMIANY FROM KL_PARAMETRY")) +
                                  k.wiersze(QStringLiteral("SELECT ZMIENIL, DATA_ZMIANY FROM JV_PARAMETRY"));
        okno->actZapisz->trigger();
        ASSERT_EQ(k.boxes.count(), 1);
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        EXPECT_EQ(k.boxes.last().text, dmMain->sBrakDopisuEdycji);
        EXPECT_FALSE(okno->isClosed()) << "a refused save keeps the window open";
        // The message alone would not prove a refusal; the unchanged author and time show that
        // nothing was written.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ZMIENIL, DATA_ZMIANY FROM KL_PARAMETRY")) +
                      k.wiersze(QStringLiteral("SELECT ZMIENIL, DATA_ZMIANY FROM JV_PARAMETRY")),
                  przed);

        // With the right to change the same save goes through.
        admin(QStringLiteral("UPDATE AD_FORM_WORK SET EDYCJA = 1 WHERE ID_UZYTKOWNIKA = ?"), {jan});
        k.boxes.clear();
        okno->actZapisz->trigger();
        // Other messages may appear after a save, so the boxes are searched for the refusal's
        // caption instead of being counted.
        for (const testenv::RecordedBox &b : k.boxes.boxes())
            EXPECT_NE(b.caption, QStringLiteral("Brak uprawnień"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(glowne.findMdiChild(klasa), nullptr) << "saved and closed";
        // Gives the session back to user 0, so the next pass starts as this one did.
        dmMain->UstalUzytkownikID(0);
    }
}


// The windows as a person sees them (scripts/pictures.sh).
KELM_PICTURE(AdministratorObrazy, OknaAdministratoraIUstawien)
{
    // Only produces pictures and checks nothing: first the administrator's two tabs, then each
    // settings window inside a main window.
    const QString folder = testenv::pictureFolder();
    Ksiegi k;
    // Closing a settings window asks about saving; a standing No keeps the run from changing the
    // settings.
    k.boxes.setFallback(Button::No);
    kompletny(k, 5, QStringLiteral("PK/1"));
    kompletny(k, 1, QStringLiteral("FZ/1"));
    ui::WindowPictures obrazy(folder);
    TfrmKelmAdmin o(nullptr);
    o.show();
    // One kind is ticked so that the picture shows marked documents beside unmarked ones.
    zaznaczRodzaj(o, QStringLiteral("PK"));
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("administrator-ksiegowanie"));
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("administrator-miesiac"));
    o.hide();
    // The settings as working windows of the main window, as JV's menu opens them.
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    dmFinanse->vUstawieniaJVModalne(&glowne);
    ui::WindowPictures::settle(400);
    obrazy.save(&glowne, QStringLiteral("ustawienia-jv"));
    // Closed before the next one opens, so that it does not stand in the second picture.
    glowne.findMdiChild(QStringLiteral("TfrmUstawieniaJV"))->close();
    dmFinanse->vUstawieniaModalne(&glowne);
    ui::WindowPictures::settle(400);
    obrazy.save(&glowne, QStringLiteral("ustawienia-ogolne"));
    glowne.findMdiChild(QStringLiteral("TfrmUstawienia"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
