#pragma once
// The stockroom clerk on an installation as Administrator makes it: the first login with its
// upgrade, the dictionaries the office keeps (the chart's synthetic accounts, two warehouses open
// from January, two items, a supplier, the posting table and its code), and the documents
// window reached by keys with a document's header and lines typed into its editors.

#include "program.h"

#include "xq/tmainform.h"

#include "stockroom/slownik.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdekretacja.h"
#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokumentypozycje.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmzamkniecie.h"

#include "testing/installation.h"
#include "testing/klawiatura.h"
#include "testing/sesjaklawisze.h"
#include "testing/responder.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/decimal.h>
#include <ui/dbgrid.h>

#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <sys/formats.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace magazynier {

using klawiatura::fokus;
using testenv::Button;
using sys::Decimal;

constexpr int kRok = testenv::kInstallationYear;

inline Decimal d(const char *s) { return *Decimal::parse(QString::fromLatin1(s)); }
inline QString zl(const Decimal &k) { return k.rounded(2).toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

using sesjaklawisze::litera;

using klawiatura::bezLiter;
using klawiatura::zMenu;

// The print key pressed where the focus is; the preview saved by its keys and read back.
inline QString wydrukujKlawiszem(const QString &plik, const QKeySequence &klawisze = QKeySequence(Qt::CTRL | Qt::Key_P))
{
    testenv::UzyciePodgladu podglad(plik);
    QTest::keySequence(fokus(), klawisze);
    for (int i = 0; i < 400 && !podglad.seen(); ++i)
        QTest::qWait(10);
    for (int i = 0; i < 50 && frmPreview; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(podglad.seen()) << "no preview came up";
    EXPECT_TRUE(podglad.uwagi().isEmpty()) << podglad.uwagi().join(QLatin1Char('|')).toStdString();
    return podglad.seen() ? testenv::pdfText(plik) : QString();
}

// Amounts, prices and quantities as the printouts write them.
inline QString kwota(const Decimal &k)
{
    return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), k.rescaled(2));
}
inline QString sCena(const Decimal &k)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), k.rescaled(2));
}
inline QString sIlosc(const Decimal &k)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.###"), k.rescaled(3));
}
inline QString sIlosc3(const Decimal &k)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.000"), k.rescaled(3));
}

// The window of a stock dictionary the menu opened, by its class.
template <class Okno>
Okno *oknoSlownika(program::Program &m, const char *klasa)
{
    return qobject_cast<Okno *>(m.okno->findMdiChild(QLatin1String(klasa)));
}

// The editor the list opened with Ins, its fields typed in order with Enter between them; a
// list's field (a QComboBox) is reached with the arrows to the entry beginning with the text.
struct Wpis {
    const char *pole;
    QString tekst;
};
inline void wypelnij(TfrmSlownikXQDane *e, std::initializer_list<Wpis> wpisy)
{
    bool bPierwszy = true;
    for (const Wpis &w : wpisy) {
        QWidget *k = e->kontrolka(QLatin1String(w.pole));
        ASSERT_TRUE(k) << w.pole;
        if (!bPierwszy && klawiatura::fokus() != k)
            klawiatura::klawisz(Qt::Key_Return);
        bPierwszy = false;
        ASSERT_EQ(klawiatura::fokus(), k) << "Enter did not reach " << w.pole << ", the keyboard is in "
                              << qPrintable(klawiatura::fokus() ? klawiatura::fokus()->objectName() : QString());
        if (auto *c = qobject_cast<QComboBox *>(k)) {
            ASSERT_TRUE(klawiatura::strzalkamiDo([c, &w] { return c->currentText().startsWith(w.tekst); })) << w.pole;
        } else if (auto *l = qobject_cast<QLineEdit *>(k)) {
            l->selectAll();
            klawiatura::pisz(w.tekst);
        }
    }
}

class Magazynier : public program::Program {
public:
    Magazynier() : program::Program(false) {}
    // On the demo installation as scripts/demo.sh makes it.
    explicit Magazynier(program::ZDemo d) : program::Program(d) {}

    // The first login: the upgrade asks the database administrator's password and backs up.
    void zalogujZAktualizacja()
    {
        uruchom();
        auto haslo = program::podajHasloSysdba();
        zaloguj(QStringLiteral("ADMIN"), testenv::installationAdminPassword(), QDate(kRok, 1, 20));
        EXPECT_TRUE(haslo.fired());
    }

    // A road's start: the first login with its upgrade, then the office's dictionaries.
    void zalogujZeSlownikami()
    {
        zalogujZAktualizacja();
        ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        slowniki();
    }

    // What the office keeps in its dictionaries: the chart's synthetic accounts, two
    // warehouses open from January, two items, a supplier, the posting table and its code.
    void slowniki()
    {
        const auto f = [this](const QString &sql, const QVariantList &p = {}) { return firmaWartosc(sql, p); };
        for (const char *k : {"310", "202", "401", "760", "761"})
            f(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                             "ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, "
                             "?, ?, ?, 0, 0, 1, 1, 'ADMIN', CURRENT_TIMESTAMP)"),
              {QStringLiteral("Konto ") + QLatin1String(k), QLatin1String(k), QLatin1String(k)});
        const QVariant zamkniety = QDateTime(QDate(kRok - 1, 12, 31), QTime(0, 0));
        for (const auto &[id, nr, nazwa] : {std::tuple{kGlowny, "01", "Główny"}, std::tuple{kDrugi, "02", "Drugi"}})
            f(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                             "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, ?, ?, ?, 1, 0, 0, 0, 0)"),
              {id, QLatin1String(nr), QString::fromUtf8(nazwa), zamkniety});
        f(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Materiały') MATCHING (ID)"));
        kg = f(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                              "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                 .toInt();
        f(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'CEM-1', 'Cement')"), {kCement, kg});
        f(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'PIA-2', 'Piasek')"), {kPiasek, kg});
        dostawca = f(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
        f(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, KOD_JV, DODAL, DATA_DODANIA) "
                         "VALUES (?, 0, 1, 1, 'Hurtownia', 'Hurtownia Budowlana', '00042', 'ADMIN', CURRENT_TIMESTAMP)"),
          {dostawca});
        struct Regula {
            int kod;
            const char *wn, *ma;
        };
        for (const Regula &r : {Regula{1, "310", "202"}, Regula{7, "401", "310"}, Regula{101, "310-XX", "310-XX"},
                                Regula{21, "310", "401"}, Regula{14, "310", "760"}, Regula{15, "761", "310"}})
            f(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                             "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), ?, -1, -1, '', 1, ?, ?)"),
              {r.kod, QLatin1String(r.wn), QLatin1String(r.ma)});
        kodJV = f(QStringLiteral("SELECT MIN(ID) FROM JV_KODY_DOK WHERE ID > 0")).toInt();
        f(QStringLiteral("UPDATE OR INSERT INTO XQ_PARAMETRY (ID, ZAKRES_NUMERACJI_DOK, ID_KODU_DOK_XQ) VALUES (1, 0, ?) MATCHING (ID)"),
          {kodJV});
    }

    static constexpr int kGlowny = 41, kDrugi = 42, kCement = 51, kPiasek = 52;
    int kg = 0, dostawca = 0, kodJV = 0;

    QAction *akcja(QWidget *w, const char *nazwa) { return w->findChild<QAction *>(QLatin1String(nazwa)); }

    // XQ → "Wprowadzanie dokumentów", the warehouse reached in the chooser with the arrows and
    // chosen with Enter.
    TfrmDokXQ *dokumenty(int iMagazyn)
    {
        bool bOsiagniety = false, bZamkniety = false;
        auto wybor = testenv::whenDialogShown([&](QDialog *dlg) {
            auto *w = qobject_cast<TfrmWyborMagazynuModalny *>(dlg);
            if (!w)
                return;
            klawiatura::czekajNaAktywne(w);
            EXPECT_EQ(klawiatura::fokus(), w->grdMagazyny) << "the chooser opens in its list";
            EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a window manager would draw a resize handle under the button";
            w->grdMagazyny->setFocus();
            bOsiagniety = klawiatura::strzalkamiDo(
                [iMagazyn] { return DMM->queMagazyny->fieldByName(QStringLiteral("ID")).asInteger() == iMagazyn; });
            klawiatura::klawisz(Qt::Key_Return);
            bZamkniety = !dlg->isVisible();
            if (!bZamkniety)
                dlg->reject(); // so that a chooser deaf to Enter fails the road instead of hanging it
        });
        okno->akcja(QStringLiteral("actXQWprowadzanieDok"))->trigger();
        for (int i = 0; i < 20 && !wybor.fired(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(wybor.fired());
        EXPECT_TRUE(bOsiagniety) << "warehouse " << iMagazyn << " never reached with the arrows";
        EXPECT_TRUE(bZamkniety) << "Enter did not choose the warehouse";
        return bZamkniety ? frmDokXQ : nullptr;
    }
    // Ins in the list: a new header of the code, saved.
    TfrmDokumentyGlowka *naglowek(TfrmDokXQ *o, int kod, int kontrahent = 0, int magazynMM = 0)
    {
        akcja(o, "actDodaj")->trigger();
        TfrmDokumentyGlowka *g = o->frmGlowka;
        if (!g)
            return nullptr;
        g->vUstawKod(kod);
        if (kontrahent)
            g->vUstawKontrahenta(kontrahent);
        if (magazynMM) {
            // The receiving warehouse reached in its combo with the arrows.
            QApplication::setActiveWindow(okno.get());
            g->activateWindow();
            g->cmbMagMM->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(klawiatura::strzalkamiDo([g, magazynMM] { return g->cmbMagMM->currentData().toInt() == magazynMM; }))
                << "warehouse " << magazynMM << " never reached in the transfer's combo";
        }
        EXPECT_TRUE(g->bZapisz()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        return g;
    }
    // Ins in the header: the item typed by its code, the quantity and (for a receipt) the
    // price typed, then saved; an issue goes by "Automat".
    // With iKontoKosztow (an account of the chart) the line's cost account is reached in its
    // combo with the arrows before the quantity is taken.
    void pozycja(TfrmDokumentyGlowka *g, const QString &sKod, const QString &sIlosc, const QString &sCena = {},
                 int iKontoKosztow = 0)
    {
        akcja(g, "actDodaj")->trigger();
        TfrmDokumentyPozycje *p = frmDokumentyPozycje;
        ASSERT_TRUE(p);
        QApplication::setActiveWindow(okno.get());
        p->activateWindow();
        p->cmbIndeks->setFocus(Qt::TabFocusReason);
        p->cmbIndeks->lineEdit()->selectAll();
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(sKod));
        ASSERT_NO_FATAL_FAILURE(klawiatura::klawisz(Qt::Key_Tab));
        ASSERT_EQ(klawiatura::fokus(), p->edtIlosc);
        ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(sIlosc));
        ASSERT_NO_FATAL_FAILURE(klawiatura::klawisz(Qt::Key_Tab));
        if (iKontoKosztow) {
            ASSERT_TRUE(p->cmbKP->isVisible()) << "the warehouse's lines take no cost account";
            p->cmbKP->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(klawiatura::strzalkamiDo([p, iKontoKosztow] { return p->cmbKP->currentData().toInt() == iKontoKosztow; }))
                << "cost account " << iKontoKosztow << " never reached in its combo";
        }
        if (sCena.isEmpty()) {
            akcja(p, "actAutomat")->trigger();
        } else {
            p->edtCena->setFocus(Qt::TabFocusReason);
            p->edtCena->selectAll();
            ASSERT_NO_FATAL_FAILURE(klawiatura::pisz(sCena));
            ASSERT_NO_FATAL_FAILURE(klawiatura::klawisz(Qt::Key_Tab));
            QTest::mouseClick(p->btnZapisz, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(frmDokumentyPozycje) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // Ctrl+S in the header: saved and closed.
    void zamknijNaglowek(TfrmDokumentyGlowka *g)
    {
        akcja(g, "actZapiszDok")->trigger();
        QCoreApplication::processEvents();
    }
    // The month both statements and the inventory start from, typed into the main warehouse's
    // documents: cement received at 2,00 and 3,00 (10 and 5), sand at 1,50 (20), from the supplier.
    void przyjeciaMiesiaca()
    {
        TfrmDokXQ *o = dokumenty(kGlowny);
        ASSERT_TRUE(o);
        struct Przyjecie {
            const char *indeks, *ilosc, *cena;
        };
        for (const Przyjecie &p : {Przyjecie{"CEM-1", "10", "2,00"}, Przyjecie{"CEM-1", "5", "3,00"}, Przyjecie{"PIA-2", "20", "1,50"}}) {
            TfrmDokumentyGlowka *g = naglowek(o, 1, dostawca);
            ASSERT_TRUE(g);
            ASSERT_NO_FATAL_FAILURE(pozycja(g, QLatin1String(p.indeks), QLatin1String(p.ilosc), QLatin1String(p.cena)));
            zamknijNaglowek(g);
        }
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // XQ → "Zamknięcie miesiąca", the keyboard in its list of warehouses; Tab from the list
    // to a button and Space presses it.
    TfrmZamkniecieMC *zamkniecie()
    {
        okno->akcja(QStringLiteral("actXQZamkniecieMies"))->trigger();
        klawiatura::pusc(2);
        if (frmZamkniecieMC)
            klawiatura::kliknijW(frmZamkniecieMC->grdMagazyny, Qt::MouseFocusReason);
        return frmZamkniecieMC;
    }
    void nacisnij(TfrmZamkniecieMC *z, QPushButton *b)
    {
        klawiatura::kliknijW(z->grdMagazyny, Qt::MouseFocusReason);
        ASSERT_TRUE(klawiatura::tabDo(b)) << b->text().toStdString();
        klawiatura::klawisz(Qt::Key_Space);
        klawiatura::pusc(2);
    }
    // XQ → "Tworz dokumenty do JV": the first month offered, its date as given (with `dzien`,
    // that day), Space on "Dekretuj"; the run's report lines, its printout saved to `sPlik`.
    QStringList dekretuj(const QString &sPlik, const QDate &dzien = {})
    {
        okno->akcja(QStringLiteral("actXQPrzeniesienieJV"))->trigger();
        klawiatura::pusc(2);
        TfrmDekretacja *dek = frmDekretacja;
        if (!dek)
            return {QStringLiteral("no posting window")};
        EXPECT_EQ(dek->cmbOkres->currentIndex(), 0);
        if (dzien.isValid()) {
            EXPECT_EQ(dek->edtData->date(), dzien);
        }
        QStringList wiersze;
        dek->poZamknieciu = [&] { wiersze = dek->wierszeRaportu; };
        {
            testenv::ZapisPodgladu zapis(sPlik);
            klawiatura::kliknijW(dek->btnDekretuj, Qt::MouseFocusReason);
            klawiatura::klawisz(Qt::Key_Space);
        }
        klawiatura::pusc(2);
        EXPECT_FALSE(frmDekretacja);
        return wiersze;
    }
    QStringList pozycje(int dok)
    {
        QStringList w;
        testenv::runStatement(inst.companyDb,
                              QStringLiteral("SELECT I.INDEKS, P.ILOSC, P.CENA, P.WARTOSC FROM XQ_DOK_POZ P JOIN KL_INDEKSY I "
                                             "ON I.ID = P.ID_INDEKSU WHERE P.ID_DOKUMENTU = ? ORDER BY P.DATA_PRZ, P.CENA, P.ID"),
                              {dok}, &w);
        return w;
    }
    // The first column of the first row, as text.
    QString tekst(const QString &sql, const QVariantList &params = {})
    {
        QStringList w;
        testenv::runStatement(inst.companyDb, sql, params, &w);
        return w.value(0);
    }
};

} // namespace magazynier
