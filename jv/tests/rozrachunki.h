#pragma once
// The settlement roads' common ground: the company's books with a counterparty's receivable and
// liability accounts, amounts as the printouts write them, a printout chosen with the arrows
// from a window and read back from its PDF.

#include "program.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/tfrmselect.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace rozrachunkidroga {

inline constexpr int kRok = testenv::kInstallationYear;

inline QDateTime dzien(int m, int d) { return QDateTime(QDate(kRok, m, d), QTime(0, 0)); }

inline QString zlotych(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d); }

inline sys::Decimal dziesietna(const char *s) { return *sys::Decimal::parse(QString::fromLatin1(s)); }

// The company's books as the bookkeeper found them: a counterparty with its receivable and
// liability accounts, two invoices, a purchase invoice and a payment, posted through the
// ledger's posting service.
struct Ksiegi {
    program::Program &p;
    int kontr = 0, nal = 0, zob = 0, dok = 0;

    // zDekretami: the invoices and the payment posted through the posting service as well.
    explicit Ksiegi(program::Program &p, bool zDekretami = true) : p(p)
    {
        for (const char *s : {"130", "400", "700"})
            konto(QString::fromLatin1(s), 0, 0, 0);
        nal = konto(QStringLiteral("200"), 0, 1, 1);
        zob = konto(QStringLiteral("210"), 0, 1, 2);
        kontr = p.firmaWartosc(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
        p.firmaWartosc(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, "
                                      "DODAL, DATA_DODANIA) VALUES (?, 0, 1, 1, 'Alfa', 'Alfa', 'Alfa Spółka z o.o.', '00001', "
                                      "'TEST', CURRENT_TIMESTAMP)"),
                       {kontr});
        for (const auto &[symbol, nad, strona] : {std::tuple{"200-00001", nal, 1}, std::tuple{"210-00001", zob, 2}}) {
            const int id = konto(QString::fromLatin1(symbol), nad, 1, strona);
            p.firmaWartosc(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {kontr, id});
        }
        p.firmaWartosc(QStringLiteral("UPDATE JV_PARAMETRY SET ID_KONTO_NAL = ?, ID_KONTO_ZOB = ?"), {nal, zob});
        dmFinanse->vPobierzParametryJV();
        if (!zDekretami)
            return;

        fb::Database *db = dmMain->dbGlowna;
        fb::Transaction *tr = dmMain->tsnGlowna;
        const int kod = p.firmaWartosc(QStringLiteral("SELECT MIN(ID) FROM JV_KODY_DOK WHERE KOD = 'PK'")).toInt();
        dok = dmFinanse->iWstawDokumentJV(db, tr, 3, -1, kod, QString(), dzien(3, 1), dzien(3, 1),
                                          QStringLiteral("Faktury i wpłaty"), QString());
        const struct {
            const char *wn, *ma, *kwota, *rach;
            QDateTime operacja, platnosc;
        } dekrety[] = {
            {"200-00001", "700", "1000.00", "FV/1", dzien(3, 1), dzien(3, 31)},
            {"130", "200-00001", "400.00", "W/1", dzien(3, 20), dzien(3, 20)},
            {"200-00001", "700", "300.00", "FV/2", dzien(3, 10), dzien(4, 30)},
            {"400", "210-00001", "300.00", "FZ/1", dzien(3, 12), dzien(4, 30)},
        };
        for (const auto &d : dekrety)
            dmFinanse->iWstawDekret(db, tr, dok, QString::fromLatin1(d.wn), QString::fromLatin1(d.ma), dziesietna(d.kwota),
                                    QStringLiteral("Dekret"), d.operacja, d.platnosc, QString::fromLatin1(d.rach), 0, QString());
        tr->commitRetaining();
    }
    int konto(const QString &symbol, int nad, int rozrachunkowe, int nalezZob)
    {
        const int id = p.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        p.firmaWartosc(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                                      "ROZRACHUNKOWE, NALEZ_ZOB, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
                       {id, nad, nad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol,
                        nad ? symbol.mid(symbol.indexOf(QLatin1Char('-')) + 1) : symbol, rozrachunkowe, nalezZob});
        return id;
    }
    // "bill debit credit open/paired" of the account's items, in item order.
    QStringList pozycje(const QString &konto)
    {
        QStringList w;
        auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT R.RACH_PAR, R.KWOTA_WN, R.KWOTA_MA, R.PAROWANY FROM JV_ROZRACHUNKI R "
                                                   "JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO WHERE P.NAZWA_WYSWIETLANA = ? "
                                                   "ORDER BY R.ID"),
                                    {konto}, false);
        for (; q && !q->eof(); q->next())
            w << QStringLiteral("%1 %2 %3 %4")
                     .arg(q->field(0).asString(), zlotych(q->field(1).asDecimal()), zlotych(q->field(2).asDecimal()),
                          q->field(3).asInteger() ? QStringLiteral("rozliczony") : QStringLiteral("otwarty"));
        return w;
    }
};

template <class T>
T *okno(program::Program &p, const char *klasa)
{
    QCoreApplication::processEvents();
    return qobject_cast<T *>(p.okno->findMdiChild(QString::fromLatin1(klasa)));
}

// The row of the grid's query whose field holds the text, made current as the arrows would.
inline bool naWierszu(fb::Query *q, const char *pole, const QString &tekst)
{
    return q->locate(QString::fromLatin1(pole), tekst);
}

// Ctrl+P in the window, the report chosen in the printout list, the preview saved as a PDF
// and read back; empty without poppler-utils.
inline QString wydruk(QWidget *gdzie, int numer, const QString &plik)
{
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QString::number(numer)));
        if (wiersz < 0) {
            s->actCancel->trigger();
            return;
        }
        // The printout reached with the arrows, Enter, once the chooser has the keyboard.
        klawiatura::czekajNaAktywne(s);
        EXPECT_EQ(klawiatura::fokus(), s->lstWydruk);
        s->lstWydruk->setFocus();
        EXPECT_TRUE(klawiatura::strzalkamiDo([s, wiersz] { return s->lstWydruk->currentRow() == wiersz; })) << numer;
        klawiatura::klawisz(Qt::Key_Return);
        if (s->isVisible())
            s->reject();
    });
    {
        testenv::ZapisPodgladu zapis(plik);
        QApplication::setActiveWindow(gdzie->window());
        gdzie->setFocus();
        QTest::keyClick(gdzie, Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(wybor.fired()) << numer;
        EXPECT_GE(zapis.strony(), 1) << numer;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return testenv::pdfText(plik).simplified();
}

} // namespace rozrachunkidroga
