#pragma once
// The ledger printouts' fixture: accounts, documents and postings written straight into the
// company database of a test session (before its login, so the session sees them), and the
// road of one print: the calling window's print entry, the chosen line of the selection, the
// preview saved as PDF and read back by pdftotext.

#include "okna.h"
#include "wydruki.h"

#include "testing/aktualna.h"
#include "testing/responder.h"
#include "testing/sesja.h"
#include "testing/zapispodgladu.h"

#include "printouts/tfrmselect.h"

#include <sys/formats.h>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace ksiegowe {

class Dane {
public:
    // The session's company database becomes one at the current schema.
    explicit Dane(sesja::Sesja &s) : s(s) { testenv::podstawBazeAktualna(s.inst.companyDb); }
    sesja::Sesja &s;

    // An account: synthetic when idNad is 0, its number the symbol after the last "-".
    int konto(const QString &symbol, int idNad = 0, int bilansowe = 1, int dwustronne = 0)
    {
        const int id = s.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        const QString numer = idNad ? symbol.mid(symbol.lastIndexOf(QLatin1Char('-')) + 1) : symbol;
        s.firma(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                               "SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, DODAL, "
                               "DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 1, 'TEST', CURRENT_TIMESTAMP)"),
                {id, idNad, idNad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, numer, bilansowe, dwustronne});
        m_konta.insert(symbol, id);
        return id;
    }
    // A document of the cash register (code "RK") in the period, dated in it.
    int dokument(int okres, const QString &numer, const QString &opis = QStringLiteral("Dokument próbny"), int dzien = 10)
    {
        const int id = s.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        const QDate data(testenv::kInstallationYear, std::clamp(okres, 1, 12), dzien);
        s.firma(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, "
                               "INDEKS_RDOK, OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, 101, ?, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
                {id, okres, numer, id, QString::number(id), id, opis, QDateTime(data, QTime(0, 0)),
                 QDateTime(data, QTime(12, 0))});
        return id;
    }
    void zaksieguj(int dokument)
    {
        const QDateTime data(QDate(testenv::kInstallationYear, 4, 30), QTime(0, 0));
        s.firma(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = ? WHERE ID = ?"), {data, dokument});
        s.firma(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_DOKUMENTU = ?"), {dokument});
    }
    // A posting; an empty side has no account.
    int dekret(int dokument, int lp, const QString &wn, const QString &ma, const QString &kwota,
               const QString &tresc = QStringLiteral("Dekret"))
    {
        const int id = s.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DEKRETY_ID, 1) FROM RDB$DATABASE")).toInt();
        const int okres = s.firmaWartosc(QStringLiteral("SELECT ID_OKRESU FROM JV_DOKUMENTY WHERE ID = ?"), {dokument}).toInt();
        s.firma(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                               "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CURRENT_TIMESTAMP, 'TEST', "
                               "CURRENT_TIMESTAMP)"),
                {id, dokument, okres, lp, tresc, wn.isEmpty() ? 0 : m_konta.value(wn), wn.isEmpty() ? QVariant() : QVariant(wn),
                 ma.isEmpty() ? 0 : m_konta.value(ma), ma.isEmpty() ? QVariant() : QVariant(ma), kwota});
        return id;
    }
    int idKonta(const QString &symbol) const { return m_konta.value(symbol); }

private:
    QHash<QString, int> m_konta;
};

// What one print gave: the PDF's text (null without poppler-utils, when the reader has already
// failed the test or skipped it), its page count, the preview's page count (-1: no preview)
// and the boxes shown on the way.
struct Wynik {
    QString tekst;
    int stronyPdf = -1;
    int strony = -1;
    bool podglad = false;
};

// Prints the catalogue entry `numer` from the calling window as its print action does.
inline Wynik drukuj(QWidget *okno, fb::Query *query, QStringList params, int numer, const QString &plik)
{
    Wynik w;
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [numer](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        const int wiersz = int(s->numery().indexOf(QString::number(numer)));
        if (wiersz < 0) {
            s->actCancel->trigger();
            return;
        }
        s->lstWydruk->setCurrentRow(wiersz);
        s->actPrint->trigger();
        // A refused print leaves the window open: it is closed as the user would.
        if (s->isVisible())
            s->actCancel->trigger();
    });
    {
        testenv::ZapisPodgladu zapis(plik);
        dmRep->ShowSelectWindow(okno, okno, query, &params);
        w.strony = zapis.strony();
    }
    // The preview's report went; the form follows it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.podglad = w.strony >= 0;
    if (w.podglad) {
        w.tekst = testenv::pdfText(plik);
        w.stronyPdf = testenv::pdfPages(plik);
    }
    return w;
}

// Amount texts as the printouts write them.
inline QString kwota(const QString &liczba)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), sys::Decimal::parse(liczba).value_or(sys::Decimal()));
}

// Amounts as the printouts write them, white space between them, as a pattern.
inline QString liczby(const QStringList &kwoty)
{
    QStringList czesci;
    for (const QString &k : kwoty)
        czesci << QRegularExpression::escape(kwota(k));
    return czesci.join(QStringLiteral("\\s+"));
}

inline bool ma(const QString &tekst, const QString &wzor)
{
    return QRegularExpression(wzor).match(tekst).hasMatch();
}

// A printout test's company: the session with its boxes answered, the data its SetUp writes
// before zaloguj(), which logs the administrator in and creates the printouts' module.
class Wydruki : public ::testing::Test {
protected:
    void zaloguj()
    {
        ASSERT_TRUE(s.zalogujAdmina());
        modul = std::make_unique<CRep>(nullptr);
    }
    QString plik(const char *nazwa) { return s.folder.file(QString::fromLatin1(nazwa)); }

    sesja::Sesja s;
    testenv::Responder responder;
    Dane d{s};
    std::unique_ptr<CRep> modul;
};

} // namespace ksiegowe
