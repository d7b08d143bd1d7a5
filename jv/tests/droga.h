#pragma once
// What the bookkeeper's roads through JV do alike: queued work let run, a radio button chosen
// from the keyboard, an account made in the chart window, documents typed and booked, a file
// dialog answered, a printout chosen with the arrows and read back from its PDF, amounts as the
// printouts write them, the year-close wizard's conversion of the next year's dictionaries.

#include "program.h"

#include "corelib/session/tfrmaktualizacjabaza.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/analyses/tfrmprezentacjazadanie.h"
#include "ledger/analyses/tfrmwyborwarunekzadanie.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmpkdane.h"
#include "ledger/core/tfrmplankont.h"
#include "printouts/tfrmselect.h"
#include "testing/dbfixture.h"
#include "testing/klawiatura.h"
#include "testing/menuklawisze.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>

#include <QAbstractButton>
#include <QDate>
#include <QLocale>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace droga {

using klawiatura::pusc;
// The right-click menu's item by the menu key: zMenu(control, "Submenu › Item").
using klawiatura::zMenu;

// The radio button of the group captioned as given, made current and checked with the keyboard.
inline void wybierz(QWidget *grupa, const QString &pozycja)
{
    QRadioButton *b = nullptr;
    for (QRadioButton *r : grupa->findChildren<QRadioButton *>())
        if (r->text() == pozycja)
            b = r;
    ASSERT_TRUE(b) << pozycja.toStdString();
    b->setFocus();
    klawiatura::klawisz(Qt::Key_Space);
    ASSERT_TRUE(b->isChecked()) << pozycja.toStdString();
}

// The administrator's main tab brought up with Ctrl+Tab, as the keyboard turns the tabs.
inline void naZakladke(TfrmKelmAdmin *a, QWidget *zakladka)
{
    if (!klawiatura::fokus() || !a->pgAdmin->isAncestorOf(klawiatura::fokus()))
        a->pgAdmin->tabBar()->setFocus();
    for (int i = 0; i < a->pgAdmin->count() && a->pgAdmin->currentWidget() != zakladka; ++i)
        klawiatura::klawisz(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(a->pgAdmin->currentWidget(), zakladka);
}

// A button of the window reached with Tab and pressed with the space bar.
inline void nacisnij(QWidget *okno, const char *nazwa)
{
    auto *b = okno->findChild<QAbstractButton *>(QLatin1String(nazwa));
    ASSERT_TRUE(b) << nazwa;
    ASSERT_TRUE(klawiatura::tabDo(b)) << nazwa;
    klawiatura::klawisz(Qt::Key_Space);
    pusc();
}

// The ledger administrator opened from JV's menu, `kroki` run on it once it shows; Esc then
// closes it, and should it stay open it is rejected. True when it opened.
template <class Kroki>
bool wAdministratorze(program::Program &p, Kroki &&kroki)
{
    auto admin = testenv::whenDialogShown(QStringLiteral("frmKelmAdmin"), [&](QDialog *okno) {
        auto *a = static_cast<TfrmKelmAdmin *>(okno);
        kroki(a);
        if (a->isVisible()) {
            klawiatura::klawisz(Qt::Key_Escape);
            pusc();
        }
        if (a->isVisible())
            a->reject();
    });
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actJVAdmin"))->trigger();
    pusc();
    return admin.fired();
}

// The months closed in turn up to `iOkres` in the ledger administrator opened from JV's menu,
// its close button pressed by the space bar while the period is still open; true when the
// administrator opened.
inline bool zamknijMiesiaceDo(program::Program &p, int iOkres)
{
    return wAdministratorze(p, [&](TfrmKelmAdmin *a) {
        a->pgAdmin->setCurrentWidget(a->tbsZamkMies);
        auto *zamknij = a->findChild<QAbstractButton *>(QStringLiteral("btnZamknijMiesiac"));
        EXPECT_TRUE(zamknij);
        for (int i = 0; zamknij && i <= iOkres + 1 && dmFinanse->objAdmin->bMiesiacOtwarty(iOkres); ++i) {
            zamknij->setFocus();
            QTest::keyClick(zamknij, Qt::Key_Space);
            pusc();
        }
        a->close();
    });
}

// A working window opened from the main window by its menu key (Ctrl+Alt and the letter), as a
// person presses it there; null when no window of that class opened.
template <class Okno>
Okno *otworz(program::Program &p, Qt::Key litera, const QString &klasa)
{
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), litera, Qt::ControlModifier | Qt::AltModifier);
    pusc();
    return qobject_cast<Okno *>(p.okno->findMdiChild(klasa));
}

// A synthetic balance account open to postings, made in the chart window from the keyboard; a
// settlement account keeps the counterparties' analytic accounts.
inline void konto(TfrmPlanKont *plan, const QString &symbol, const QString &nazwa, bool bKontrahenci = false)
{
    plan->setFocus();
    plan->treeKonto->setFocus();
    klawiatura::klawisz(Qt::Key_Insert, Qt::ControlModifier);
    TfrmPKDane *d = frmPKDane;
    ASSERT_TRUE(d);
    d->edtNumer->setFocus();
    klawiatura::pisz(symbol);
    ASSERT_TRUE(klawiatura::tabDo(d->edtNazwa));
    klawiatura::pisz(nazwa);
    wybierz(d->rgpDoz, QStringLiteral("Tak"));
    if (bKontrahenci) {
        wybierz(d->rgpRozrachunkowe, QStringLiteral("Tak"));
        wybierz(d->rgpKartoteka, QStringLiteral("Kontrahenci"));
    }
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc();
    EXPECT_EQ(frmPKDane, nullptr) << "saved and closed";
}

// A posting as the posting editor takes it: the two accounts and the amount as typed.
struct Wpis {
    QString wn, ma, kwota;
    qint64 grosze;
};

// Ins in the document register, the code and the description typed, each posting through the
// posting editor (Ins, Tab to each field, Ctrl+S), Ctrl+S on the head; gives the new document's ID.
inline int dokument(TfrmDokumenty *r, const QString &kod, const QString &opis, const QList<Wpis> &dekrety)
{
    int id = 0;
    [&] {
        r->grdGrid->setFocus();
        klawiatura::klawisz(Qt::Key_Insert);
        TfrmDokumentyDane *d = frmDokumentyDane;
        ASSERT_TRUE(d);
        ASSERT_EQ(klawiatura::fokus(), d->cmbKod);
        klawiatura::pisz(kod);
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        klawiatura::pisz(opis);
        for (const Wpis &k : dekrety) {
            klawiatura::klawisz(Qt::Key_Insert);
            TfrmDekretDane *e = frmDekretDane;
            ASSERT_TRUE(e);
            ASSERT_TRUE(klawiatura::tabDo(e->edtWN));
            klawiatura::pisz(k.wn);
            ASSERT_TRUE(klawiatura::tabDo(e->edtMA));
            klawiatura::pisz(k.ma);
            ASSERT_TRUE(klawiatura::tabDo(e->edtKwota));
            klawiatura::pisz(k.kwota);
            klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible());
            QCoreApplication::processEvents();
        }
        id = d->iIdDokumentu;
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
        pusc();
        ASSERT_TRUE(r->isEnabled());
    }();
    return id;
}

// The file dialog answered as a person answers it: the path typed into its name field, Enter.
inline testenv::DialogHandler wybierzPlik(const QString &plik)
{
    return testenv::whenDialogShown(QStringLiteral("QFileDialog"), [plik](QDialog *d) {
        if (auto *nazwa = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nazwa->setFocus();
        klawiatura::pisz(plik);
        klawiatura::klawisz(Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
}

// Ctrl+P in the window, the printout chosen in the list with the arrows and Enter, the
// preview saved as a PDF and read back line by line; the question of vertical lines, which the
// printout asks unless told otherwise, answered No.
inline QString wydruk(program::Program &p, QWidget *gdzie, int numer, const QString &plik, bool bPytaOLinie = true)
{
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QString::number(numer)));
        EXPECT_GE(wiersz, 0) << numer;
        if (wiersz < 0) {
            s->actCancel->trigger();
            return;
        }
        klawiatura::czekajNaAktywne(s);
        s->lstWydruk->setFocus();
        EXPECT_TRUE(klawiatura::strzalkamiDo([s, wiersz] { return s->lstWydruk->currentRow() == wiersz; })) << numer;
        klawiatura::klawisz(Qt::Key_Return);
        if (s->isVisible())
            s->reject();
    });
    p.boxes.clear();
    if (bPytaOLinie)
        p.boxes.answer(testenv::Button::No); // no vertical lines
    {
        testenv::ZapisPodgladu zapis(plik);
        QApplication::setActiveWindow(p.okno.get());
        gdzie->setFocus();
        klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired()) << numer;
        EXPECT_EQ(zapis.strony(), 1) << numer << ' ' << p.boxes.texts().join('|').toStdString();
        EXPECT_EQ(p.boxes.pending(), 0) << numer << ": the question of vertical lines was not asked";
    }
    pusc();
    return testenv::pdfLines(plik).join(QLatin1Char('\n'));
}

// The tasks' presentation's conditions asked for by Enter in its grid: one month from start to
// end and all postings, saved with Ctrl+S. False when Enter opened no conditions.
inline bool warunkiZadan(TfrmPrezentacjaZadanie *pz, const QString &miesiac)
{
    auto warunek = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekZadanie"), [&miesiac](QDialog *d) {
        auto *w = static_cast<TfrmWyborWarunekZadanie *>(d);
        wybierz(w->rgStart, miesiac);
        wybierz(w->rgEnd, miesiac);
        wybierz(w->rgParagraf, QStringLiteral("Wszystkie transakcje"));
        klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    klawiatura::kliknijW(pz->grdGrid);
    klawiatura::klawisz(Qt::Key_Return);
    pusc();
    return warunek.fired();
}

// What the program's message boxes said, joined by "|", for a failure's message.
inline QString bledy(program::Program &p)
{
    return p.boxes.texts().join(QLatin1Char('|'));
}

// Where the keyboard is (the widget's name and class), for a failure's message.
inline QString opisFokusu()
{
    QWidget *w = klawiatura::fokus();
    return w ? w->objectName() + QLatin1Char(' ') + QLatin1String(w->metaObject()->className()) : QStringLiteral("nothing");
}

// The working window of that type open in the main window, or null.
template <class Okno>
Okno *otwarte(program::Program &p)
{
    for (QMdiSubWindow *s : p.okno->mdiArea()->subWindowList())
        if (auto *o = qobject_cast<Okno *>(s->widget()))
            return o;
    return nullptr;
}

// An amount as the printouts write it: 1 234,50.
inline QString zl(qint64 grosze)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), sys::Decimal(grosze, 2));
}

// The item of JV's main window's menu of that access letter or that title, reached by keys.
inline bool zMenu(program::Program &p, Qt::Key litera, const QString &pozycja)
{
    return klawiatura::zMenu(p.okno.get(), QChar(char16_t(litera)), pozycja);
}
inline bool zMenu(program::Program &p, const QString &tytul, const QString &pozycja)
{
    return klawiatura::zMenu(p.okno.get(), tytul, pozycja);
}

// What of `szukane` the text lacks, with the text; empty when it has all.
inline std::string brak(const QString &t, const QStringList &szukane)
{
    QStringList b;
    for (const QString &s : szukane)
        if (!t.contains(s))
            b << s;
    return b.isEmpty() ? std::string() : (b.join(QLatin1String(" || ")) + QLatin1String("\n---\n") + t).toStdString();
}

// A grid's rows as shown, the columns of these titles joined by " | ".
inline QStringList naEkranie(ui::DBGrid *g, const QStringList &tytuly)
{
    QAbstractItemModel *m = g->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    QStringList wszystkie;
    for (int c = 0; c < m->columnCount(); ++c)
        wszystkie << m->headerData(c, Qt::Horizontal).toString();
    QStringList wiersze;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList w;
        for (const QString &t : tytuly) {
            const int k = int(wszystkie.indexOf(t));
            EXPECT_GE(k, 0) << t.toStdString() << " not among " << wszystkie.join(QStringLiteral(", ")).toStdString();
            w << (k < 0 ? QString() : m->index(r, k).data().toString().trimmed());
        }
        wiersze << w.join(QStringLiteral(" | "));
    }
    return wiersze;
}

// One posting as the bookkeeper types it: the accounts (an empty one left empty), the amount,
// and on a settlement account the bill and its due day.
struct WpisZDniem {
    const char *wn, *ma, *kwota, *rach;
    QDate platnosc;
};

// Ins in the register; the code, the document's day, its month chosen with the arrows and its
// text typed; each posting in the posting editor (Ins, Tab to each field, Ctrl+S); Ctrl+S on the
// head. The new document's ID, or 0.
inline int dokumentZDniem(program::Program &p, TfrmDokumenty *r, const QString &kod, const QDate &dzien, const QString &tresc,
                           const QList<WpisZDniem> &wpisy)
{
    int id = 0;
    [&] {
        klawiatura::kliknijW(r->grdGrid);
        klawiatura::klawisz(Qt::Key_Insert);
        TfrmDokumentyDane *d = frmDokumentyDane;
        ASSERT_TRUE(d) << bledy(p).toStdString();
        ASSERT_EQ(klawiatura::fokus(), d->cmbKod);
        klawiatura::pisz(kod);
        ASSERT_TRUE(klawiatura::tabDo(d->edtDokumentu));
        klawiatura::pisz(dzien.toString(QStringLiteral("dd/MM/yyyy")));
        ASSERT_TRUE(klawiatura::tabDo(d->cmbOkres));
        const QString miesiac = QLocale(QLocale::Polish).standaloneMonthName(dzien.month());
        ASSERT_TRUE(klawiatura::strzalkamiDo([d, miesiac] { return d->cmbOkres->currentText().startsWith(miesiac, Qt::CaseInsensitive); }))
            << d->cmbOkres->currentText().toStdString();
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        klawiatura::pisz(tresc);
        for (const WpisZDniem &w : wpisy) {
            SCOPED_TRACE(w.rach);
            klawiatura::klawisz(Qt::Key_Insert);
            TfrmDekretDane *e = frmDekretDane;
            ASSERT_TRUE(e) << bledy(p).toStdString();
            ASSERT_TRUE(klawiatura::tabDo(e->edtWN));
            klawiatura::pisz(QLatin1String(w.wn));
            ASSERT_TRUE(klawiatura::tabDo(e->edtKwota));
            klawiatura::pisz(QLatin1String(w.kwota));
            if (*w.ma) {
                ASSERT_TRUE(klawiatura::tabDo(e->edtMA));
                klawiatura::pisz(QLatin1String(w.ma));
            }
            if (*w.rach) {
                ASSERT_TRUE(klawiatura::tabDo(e->edtNumer));
                klawiatura::pisz(QLatin1String(w.rach));
                ASSERT_TRUE(klawiatura::tabDo(e->edtPlatnosc));
                klawiatura::pisz(w.platnosc.toString(QStringLiteral("dd/MM/yyyy")));
            }
            klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
            pusc();
            ASSERT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << bledy(p).toStdString();
        }
        id = d->iIdDokumentu;
        ASSERT_TRUE(klawiatura::tabDo(d->edtTresc));
        klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
        pusc();
        ASSERT_TRUE(r->isEnabled()) << bledy(p).toStdString();
    }();
    return id;
}

// The demo's own postings, booked before any road (its opening balance in month 0, the year's
// plan in January), as the documents typed are written: debit, credit (empty on a one-sided
// posting) and the amount in grosze. Only those of month 0 with `bBilansOtwarcia`.
inline QList<Wpis> ksiegiDemo(program::Program &p, bool bBilansOtwarcia)
{
    QStringList wiersze;
    testenv::runStatement(p.inst.companyDb,
                          QStringLiteral("SELECT COALESCE(d.NAZWA_WN, '-'), COALESCE(d.NAZWA_MA, '-'), CAST(d.KWOTA * 100 AS BIGINT) "
                                         "FROM JV_DEKRETY d JOIN JV_DOKUMENTY k ON k.ID = d.ID_DOKUMENTU WHERE k.DODAL = 'DEMO' "
                                         "AND (k.ID_OKRESU = 0 OR ? = 0) ORDER BY k.ID, d.LP"),
                          {bBilansOtwarcia ? 1 : 0}, &wiersze);
    QList<Wpis> w;
    for (const QString &r : wiersze) {
        const QStringList c = r.split(QLatin1Char(' '));
        const auto konto = [](const QString &s) { return s == QLatin1String("-") ? QString() : s; };
        w << Wpis{konto(c.value(0)), konto(c.value(1)), QString(), c.value(2).toLongLong()};
    }
    return w;
}

// The grosze the demo's own postings put on one side of an account.
inline qint64 demoNaKoncie(program::Program &p, const QString &konto, bool bWn)
{
    qint64 g = 0;
    for (const Wpis &w : ksiegiDemo(p, false))
        if ((bWn ? w.wn : w.ma) == konto)
            g += w.grosze;
    return g;
}

// The account symbols' balances (debit minus credit, grosze) of the postings of the documents.
inline QMap<QString, qint64> salda(const QList<QList<Wpis>> &dokumenty)
{
    QMap<QString, qint64> s;
    for (const QList<Wpis> &d : dokumenty)
        for (const Wpis &w : d) {
            s[w.wn] += w.grosze;
            s[w.ma] -= w.grosze;
        }
    return s;
}

// Each document typed in the register by `dokument` under the code PK with its description,
// then each booked by Ctrl+K on its row. Their IDs in order; none when one was not typed or
// not found in the register.
inline QList<int> zaksiegujDokumenty(program::Program &p, TfrmDokumenty *r, const QStringList &opisy,
                                     const QList<QList<Wpis>> &dokumenty)
{
    QList<int> id;
    bool bWszystkie = false;
    [&] {
        for (qsizetype i = 0; i < dokumenty.size(); ++i) {
            id << dokument(r, QStringLiteral("PK"), opisy.value(i), dokumenty[i]);
            ASSERT_GT(id.last(), 0) << i << ' ' << bledy(p).toStdString();
        }
        for (const int d : id) {
            ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), d));
            r->grdGrid->setFocus();
            klawiatura::klawisz(Qt::Key_K, Qt::ControlModifier);
            pusc();
        }
        bWszystkie = true;
    }();
    return bWszystkie ? id : QList<int>();
}

// Ctrl+D on the year-close wizard's page of the new opening balance's parameters: the
// conversion of the next year's dictionaries it asks for, run for the ledger's group (reached
// with the arrows, ticked with the space bar, F10); the messages on the way added to `pytania`.
// True when the conversion showed.
inline bool bilansZKonwersja(program::Program &p, TfrmKelmAdmin *a, QStringList &pytania)
{
    auto konwersja = testenv::whenDialogShown(QStringLiteral("frmAktualizacjaBaza"), [](QDialog *d) {
        auto *k = static_cast<TfrmAktualizacjaBaza *>(d);
        k->chlKat->setFocus();
        EXPECT_TRUE(klawiatura::strzalkamiDo([k] { return k->chlKat->currentItem() && k->chlKat->currentItem()->text() == QLatin1String("JV(JV)"); }));
        klawiatura::klawisz(Qt::Key_Space);
        if (QListWidgetItem *grupa = k->chlKat->currentItem()) {
            EXPECT_EQ(grupa->checkState(), Qt::Checked);
        }
        klawiatura::klawisz(Qt::Key_F10);
        if (d->isVisible())
            d->reject();
    });
    p.boxes.clear();
    klawiatura::klawisz(Qt::Key_D, Qt::ControlModifier);
    pusc();
    QApplication::setActiveWindow(a);
    pytania << p.boxes.texts();
    return konwersja.fired();
}

} // namespace droga
