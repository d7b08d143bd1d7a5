// The next year's opening balance: month 0 of the next year's database emptied and filled with
// one document holding the carried account balances and the open settlement items. Every step
// writes into one piece of work of the next year's transaction, committed once at the end, so a
// failure or a killed process leaves month 0 as it was.

#include "ledger/core/cjvadmin.h"
#include "ledger/core/numeracja.h"

#include <fb/database.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

#include <functional>

namespace {

const QString kTytulBO = QStringLiteral("Błąd tworzenia BO na nowy rok");
// dodaj() cuts the posting's text to this many characters before it is bound, so a long
// description is shortened rather than handed over whole.
constexpr int kDlugoscTresci = 255;

// A missing bar is accepted, so callers need no check of their own. Without maksimum the range
// stays as it was. With it the range runs from 0 to at least 1, because Qt shows a bar with the
// range 0..0 as a busy indicator: an empty list of accounts gives 0..1, not 0..0.
void ustaw(QProgressBar *p, int wartosc, int maksimum = -1)
{
    if (!p)
        return;
    if (maksimum >= 0)
        p->setRange(0, qMax(maksimum, 1));
    p->setValue(wartosc);
}

void pokaz(QLabel *status, const QString &tekst)
{
    if (!status)
        return;
    status->setText(tekst);
    // setText() only schedules a paint, and the loops that call this do not go back to the event
    // loop between accounts. repaint() draws the new text at once.
    if (status->parentWidget())
        status->parentWidget()->repaint();
}

// Keeps the day and drops the time: 14:35 becomes 0:00 of the same day, so document dates compare
// equal whatever the hour they were entered.
QVariant dzien(const QDateTime &t) { return QDateTime(t.date(), QTime(0, 0)); }

// The next year's chart by symbol, read once for a step instead of once per posting.
QHash<QString, int> planKont(fb::Database *db, fb::Transaction *tr)
{
    QHash<QString, int> konta;
    // A symbol held by several accounts resolves to the lowest ID, the same choice
    // iPobierzIdKonta() makes: accounts 40 and 57 under one symbol give 40. Rows without a symbol
    // are left out, as no posting could name them.
    auto s = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT NAZWA_WYSWIETLANA, MIN(ID) FROM JV_PLANKONT "
                                             "WHERE NAZWA_WYSWIETLANA IS NOT NULL GROUP BY NAZWA_WYSWIETLANA"));
    for (; !s->eof(); s->next())
        konta.insert(s->field(0).asString(), s->field(1).asInteger());
    return konta;
}

// One-sided postings of the opening-balance document through one prepared statement.
class DekretyBO {
public:
    // Reads the chart and the document's last position and date once, so that dodaj() does nothing
    // but bind and insert. The document row must already exist in this transaction for its date to
    // be found.
    DekretyBO(fb::Database *db, fb::Transaction *tr, int iDokument, const QString &sUzytkownik)
        : m_sql(db, tr), m_dokument(iDokument), m_uzytkownik(sUzytkownik.left(10)), m_konta(planKont(db, tr))
    {
        // Numbering goes on from the highest position the document holds. The three filling steps
        // each build their own object for the same document, so if the first one ended at position
        // 12, the next starts at 13 instead of repeating 1.
        auto lp = fb::executeQuery(db, tr, QStringLiteral("SELECT COALESCE(MAX(LP), 0) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"),
                                   {iDokument});
        m_lp = lp->eof() ? 0 : lp->field(0).asInteger();
        lp.reset();
        auto data = fb::executeQuery(db, tr, QStringLiteral("SELECT DATA_DOKUMENTU FROM JV_DOKUMENTY WHERE ID = ?"), {iDokument});
        // Without a document row or a date in it, today at midnight stands in, so the date columns
        // filled from m_data are not left empty.
        m_data = data->eof() || data->field(0).isNull() ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0)))
                                                          : data->field(0).value();
        // The sixteen parameters are bound by position from the list in dodaj(); a column added
        // here must be added there at the same place. The period is fixed at 0 and the posting
        // starts unbooked.
        m_sql.setSql(QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, "
            "KWOTA, DATA_OP_GOSP, DATA_PIERW, NR_RACH, DATA_PLATNOSCI, DOK_PIERW, LP_PIERW, PARAGRAF, ZAKSIEGOWANY, "
            "ID_PRZENIESIENIA, DODAL, DATA_DODANIA) "
            "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, CURRENT_TIMESTAMP)"));
    }

    // One posting with one side: bWinien says whether symbol and amount stand on the debit or on
    // the credit side. A null dataPlatnosci is replaced by the document's date, and empty texts
    // are stored as NULL.
    struct Dekret {
        QString sSymbol, sTresc, sNrRach, sDokPierw, sLpPierw, sParagraf;
        sys::Decimal kwota;
        bool bWinien = true;
        QVariant dataPlatnosci;
    };

    void dodaj(const Dekret &d)
    {
        // A symbol the next year's chart does not have gives account 0. The posting is written all
        // the same with its symbol as text, so the amount is not lost and the account can be
        // matched later, as vNaprawKontaDekretow() does for postings with a name and account 0.
        const int id = m_konta.value(d.sSymbol, 0);
        const QVariant symbol(d.sSymbol), brak;
        auto tekst = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // The order is that of the question marks in the INSERT. The side not used gets account 0
        // and a NULL symbol. The elements of a braced list are evaluated left to right, and the
        // position counter is raised exactly once per posting.
        const QVariantList wartosci{m_dokument,
                                    ++m_lp,
                                    d.sTresc.left(kDlugoscTresci),
                                    d.bWinien ? id : 0,
                                    d.bWinien ? symbol : brak,
                                    d.bWinien ? 0 : id,
                                    d.bWinien ? brak : symbol,
                                    QVariant::fromValue(d.kwota),
                                    m_data,
                                    m_data,
                                    tekst(d.sNrRach),
                                    d.dataPlatnosci.isNull() ? m_data : d.dataPlatnosci,
                                    tekst(d.sDokPierw),
                                    tekst(d.sLpPierw),
                                    tekst(d.sParagraf),
                                    m_uzytkownik};
        for (int i = 0; i < wartosci.size(); ++i)
            m_sql.params()[i].setValue(wartosci[i]);
        m_sql.execQuery();
        // Counted after the insert has gone through, so ile() gives the postings this object
        // wrote, not those the document held before.
        ++m_ile;
    }
    int ile() const { return m_ile; }

private:
    fb::Sql m_sql;
    int m_dokument;
    QString m_uzytkownik;
    QHash<QString, int> m_konta;
    int m_lp = 0;
    int m_ile = 0;
    QVariant m_data;
};

} // namespace

// Gives the lowest account ID for a symbol and 0 when there is none. A failed query also gives 0,
// so a caller cannot tell an error from an unknown symbol.
int CJVAdmin::iPobierzIdKonta(fb::Database *db, fb::Transaction *tr, const QString &sSymbol)
{
    try {
        auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {sSymbol});
        // MIN over no rows still returns one row, holding NULL, so the NULL test is what catches
        // an unknown symbol.
        return s->eof() || s->field(0).isNull() ? 0 : s->field(0).asInteger();
    } catch (const std::exception &) {
        return 0;
    }
}

// Returns the new document's ID, 0 when the work stopped before anything was written (no
// connection, a failed condition or a refusal by the user), or -1 on an error whose text is in
// sBladBO. It does not commit: iUtworzBilansOtwarciaRoku() does that after the postings are in.
int CJVAdmin::iUtworzBilansOtwarcia(fb::Database *dbNast, fb::Transaction *tsnNast, QProgressBar *postep,
                                    const QString &sNumer, const QString &sOpis, const QDateTime &tWprowadzenia,
                                    const QDateTime &tDokumentu, const QString &sUzytkownik)
{
    sBladBO.clear();
    if (!dbNast || !tsnNast || !dbNast->connected())
        return 0;
    // Declared outside both try blocks because the checks find the document code and the insert
    // further down uses it.
    int iKod = -1;
    try {
        // Everything that would stop the work is found before anything is written.
        auto okres = fb::executeQuery(dbNast, tsnNast, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0"));
        if (okres->eof()) {
            ui::error(nullptr, kTytulBO, QStringLiteral("W bazie nowego roku brak miesiąca zerowego."));
            return 0;
        }
        if (okres->field(0).asInteger() != 0) {
            ui::error(nullptr, kTytulBO, QStringLiteral("Miesiąc zerowy w nowym roku jest już zamknięty."));
            return 0;
        }
        okres.reset();
        auto kod = fb::executeQuery(dbNast, tsnNast, QStringLiteral("SELECT MIN(ID) FROM JV_KODY_DOK WHERE KOD = 'BO'"));
        if (kod->eof() || kod->field(0).isNull()) {
            ui::error(nullptr, kTytulBO,
                      QStringLiteral("W bazie nowego roku brak kodu dokumentu \"BO\".\nNie można utworzyć bilansu otwarcia."));
            return 0;
        }
        iKod = kod->field(0).asInteger();
        kod.reset();
        QStringList zablokowane, inne;
        auto dok = fb::executeQuery(dbNast, tsnNast,
                                    QStringLiteral("SELECT COALESCE(NUMER_DOK, ''), ZABLOKOWANY, RODZAJ_ID FROM JV_DOKUMENTY "
                                                   "WHERE ID_OKRESU = 0 ORDER BY NUMER_DOK, ID"));
        // A blocked document goes to the first list whatever its code, and that list ends the
        // work. Of the rest, those with a code other than BO go to the second list and need the
        // user's consent. An unblocked BO document lands in neither and is replaced without a
        // question.
        for (; !dok->eof(); dok->next()) {
            if (dok->field(1).asInteger() != 0)
                zablokowane << dok->field(0).asString();
            else if (dok->field(2).asInteger() != iKod)
                inne << dok->field(0).asString();
        }
        dok.reset();
        if (!zablokowane.isEmpty()) {
            ui::error(nullptr, kTytulBO,
                      QStringLiteral("W miesiącu zerowym nowego roku są dokumenty zablokowane:\n") + zablokowane.join(QLatin1Char('\n'))
                          + QStringLiteral("\nNie można zastąpić bilansu otwarcia."));
            return 0;
        }
        if (!inne.isEmpty()
            && !ui::confirm(nullptr, QStringLiteral("Bilans otwarcia."),
                            QStringLiteral("W miesiącu zerowym nowego roku są także inne dokumenty:\n") + inne.join(QLatin1Char('\n'))
                                + QStringLiteral("\nZostaną usunięte razem z poprzednim bilansem otwarcia. Kontynuować?")))
            return 0;
    } catch (const std::exception &e) {
        // Nothing has been written at this point, but the result is still -1 and not 0, so that
        // the caller shows the error text.
        sBladBO = sTekstBledu(e);
        return -1;
    }
    try {
        ustaw(postep, 0, 2);
        // Booked documents first become unbooked: the document rules refuse to delete them otherwise.
        fb::executeImmediate(*dbNast, *tsnNast, QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 0 WHERE ID_OKRESU = 0 AND ZAKSIEGOWANY <> 0"));
        // The postings go before their documents because the subquery finds them through the
        // document rows, which must still be there.
        fb::executeImmediate(*dbNast, *tsnNast,
                             QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU IN (SELECT ID FROM JV_DOKUMENTY WHERE ID_OKRESU = 0)"));
        fb::executeImmediate(*dbNast, *tsnNast, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID_OKRESU = 0"));
        ustaw(postep, 1);
        // The ID is drawn beforehand instead of inside the INSERT, since the counters and the
        // return value need it too.
        const qint64 id = fb::generatorNext(*dbNast, *tsnNast, QStringLiteral("GEN_JV_DOKUMENTY_ID"));
        // The document starts with zero sums and not complete. The document date is bound before
        // the entry date, the reverse of their order in this method's parameters.
        fb::executeImmediate(*dbNast, *tsnNast,
                             QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, OPIS, INDEKS_GL, INDEKS_RJ, "
                                            "INDEKS_RDOK, DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, "
                                            "SUMA_MA_P, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, DODAL, DATA_DODANIA) "
                                            "VALUES (?, 0, ?, ?, ?, 1, '1', 1, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, CURRENT_TIMESTAMP)"),
                             {id, iKod, sNumer, sOpis, dzien(tDokumentu), dzien(tWprowadzenia), sUzytkownik.left(10)});
        numeracja::vDosunLiczniki(dbNast, tsnNast, id, iKod, 1);
        ustaw(postep, 2);
        return int(id);
    } catch (const std::exception &e) {
        sBladBO = sTekstBledu(e);
        return -1;
    }
}

// Takes items of a three-character account number and a mode letter, each closed by a semicolon:
// "201A;400S;" carries account 201 account by account and 400 as one sum. Returns the number of
// postings written, or -1 with the text in sBladBO. Balances are read from the current year's
// database and written to the next year's. An account must not be repeated in the list, as each
// item is posted on its own.
int CJVAdmin::iBilansOtwarciaKont(fb::Database *dbNast, fb::Transaction *tsnNast, int iDokument, const QString &sKonta,
                                  const QString &sUzytkownik, QProgressBar *pgbKonta, QProgressBar *pgbWiersze, QLabel *status)
{
    sBladBO.clear();
    // Items end with ";": text after the last one is no item.
    QStringList pozycje = sKonta.split(QLatin1Char(';'));
    // split() returns at least one element, so there is always a last one to remove. An empty
    // string ends as an empty list, and "201A;400S" keeps just 201A.
    pozycje.removeLast();
    struct Wybor {
        QString sNumer;
        bool bSumowane;
    };
    QList<Wybor> wybory;
    QStringList numery;
    for (const QString &p : pozycje) {
        const QString sTryb = p.mid(3, 1).toUpper();
        // Checked for the whole list before anything is read or posted. An item shorter than four
        // characters has no mode letter; small letters are accepted through toUpper().
        if (p.size() < 4 || (sTryb != QLatin1String("A") && sTryb != QLatin1String("S"))) {
            sBladBO = QStringLiteral("Nieznany sposób przeniesienia konta \"%1\".").arg(p);
            return -1;
        }
        wybory << Wybor{p.left(3), sTryb == QLatin1String("S")};
        numery << p.left(3);
    }
    ustaw(pgbKonta, 0, int(wybory.size()));
    // No chosen accounts is a valid choice: 0 is not negative, so the year's run goes on to its
    // next step.
    if (wybory.isEmpty())
        return 0;
    try {
        // One read of the closing turnovers for every chosen account; the synthetic accounts
        // carried summed are those of the chart whose number is the item's three characters.
        QHash<QString, QList<QPair<QString, sys::Decimal>>> wiersze; // prefix -> (symbol, debit - credit)
        QSet<QString> syntetyczne;
        {
            // The procedure works out every account anyway: one call, the rows of other accounts passed over.
            const QSet<QString> wybrane(numery.begin(), numery.end());
            auto s = fb::executeQuery(m_db, m_tr,
                                      QStringLiteral("SELECT KONTO, COALESCE(NARAST_WN, 0), COALESCE(NARAST_MA, 0) "
                                                     "FROM JV_OBROTY_ANALITYCZNYCH(12, 1, NULL) ORDER BY KONTO"));
            for (; !s->eof(); s->next()) {
                const QString sKonto = s->field(0).asString();
                if (wybrane.contains(sKonto.left(3)))
                    wiersze[sKonto.left(3)].append({sKonto, s->field(1).asDecimal() - s->field(2).asDecimal()});
            }
            s.reset();
            // Numbers compared as text: a chart number that is no number is no error.
            auto p = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT DISTINCT NUMER FROM JV_PLANKONT WHERE SYNTETYCZNE = 1"));
            for (; !p->eof(); p->next())
                if (wybrane.contains(p->field(0).asString()))
                    syntetyczne.insert(p->field(0).asString());
        }
        DekretyBO dekrety(dbNast, tsnNast, iDokument, sUzytkownik);
        int iKonto = 0;
        for (const Wybor &w : wybory) {
            pokaz(status, QStringLiteral("Tworzenie bilansu otwarcia konta ") + w.sNumer);
            QList<QPair<QString, sys::Decimal>> salda;
            if (w.bSumowane) {
                // A summed account missing from the chart's synthetic accounts gets no posting and
                // no error. With balances of 150.00 on 201-1 and -50.00 on 201-2, mode S gives one
                // debit of 100.00 on 201, while mode A gives a debit of 150.00 and a credit of
                // 50.00 on the two accounts.
                if (syntetyczne.contains(w.sNumer)) {
                    sys::Decimal suma(0, 2);
                    for (const auto &r : wiersze.value(w.sNumer))
                        suma += r.second;
                    salda.append({w.sNumer, suma});
                }
            } else {
                salda = wiersze.value(w.sNumer);
            }
            ustaw(pgbWiersze, 0, int(salda.size()));
            int iWiersz = 0;
            for (const auto &r : salda) {
                // Accounts that closed at zero get no posting, though the progress bar still
                // counts them.
                if (!r.second.isZero()) {
                    DekretyBO::Dekret d;
                    d.sSymbol = r.first;
                    d.sTresc = QStringLiteral("Bilans otwarcia konta") + r.first;
                    // The balance is debit minus credit, so its sign chooses the side and the
                    // posted amount is positive: -50.00 becomes a credit of 50.00.
                    d.bWinien = r.second > sys::Decimal(0, 2);
                    d.kwota = d.bWinien ? r.second : -r.second;
                    dekrety.dodaj(d);
                }
                ustaw(pgbWiersze, ++iWiersz);
            }
            ustaw(pgbKonta, ++iKonto);
        }
        return dekrety.ile();
    } catch (const std::exception &e) {
        sBladBO = sTekstBledu(e);
        return -1;
    }
}

// Carries each open item as a posting of its own, with its payment date and source document,
// instead of one balance per account. Returns the number of postings or -1 with the text in
// sBladBO.
int CJVAdmin::iBilansOtwarciaRozrachunkow(fb::Database *dbNast, fb::Transaction *tsnNast, int iDokument,
                                          const QString &sUzytkownik, QProgressBar *pgbKonta, QProgressBar *pgbPozycje,
                                          QLabel *status)
{
    sBladBO.clear();
    try {
        // An item is open unless it carries a settlement date under a key; one ordered pass
        // brings every open item with the posting it came from.
        const QString sWarunek = QStringLiteral(
            " FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET JOIN JV_DOKUMENTY C ON C.ID = D.ID_DOKUMENTU "
            "JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO "
            "WHERE (R.DATA_ROZLICZENIA IS NULL OR COALESCE(R.KLUCZ, 0) <= 0) "
            "AND (COALESCE(R.KWOTA_WN, 0) <> 0 OR COALESCE(R.KWOTA_MA, 0) <> 0)");
        // The count uses the same condition text as the reading below, so the bars' maximums match
        // the rows that will come.
        auto ile = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COUNT(DISTINCT R.ID_KONTO), COUNT(*)") + sWarunek);
        const int iKont = ile->field(0).asInteger();
        const int iPozycji = ile->field(1).asInteger();
        ile.reset();
        ustaw(pgbKonta, 0, iKont);
        ustaw(pgbPozycje, 0, iPozycji);
        DekretyBO dekrety(dbNast, tsnNast, iDokument, sUzytkownik);
        auto s = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT P.NAZWA_WYSWIETLANA, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0), "
                                                 "R.DATA_PLATNOSCI, COALESCE(D.TRESC, ''), COALESCE(D.NR_RACH, ''), "
                                                 "COALESCE(C.NUMER_DOK, ''), D.LP, COALESCE(D.PARAGRAF, '')")
                                      + sWarunek + QStringLiteral(" ORDER BY P.NAZWA_WYSWIETLANA, R.DATA_PLATNOSCI, R.ID"));
        QString sBiezace;
        int iKonto = 0, iPozycja = 0;
        for (; !s->eof(); s->next()) {
            const QString sSymbol = s->field(0).asString();
            // The rows are ordered by symbol, so a change of symbol means a new account. The test
            // of iKonto lets the first row through even if its symbol is empty and equals the
            // initial sBiezace.
            if (sSymbol != sBiezace || iKonto == 0) {
                sBiezace = sSymbol;
                ustaw(pgbKonta, ++iKonto);
                pokaz(status, QStringLiteral("Tworzenie bilansu otwarcia konta ") + sSymbol);
            }
            DekretyBO::Dekret d;
            d.sSymbol = sSymbol;
            d.sTresc = QStringLiteral("Bilans otwarcia konta : ") + sSymbol + s->field(4).asString();
            d.sNrRach = s->field(5).asString();
            d.dataPlatnosci = s->field(3).value();
            d.sDokPierw = s->field(6).asString().left(30);
            d.sLpPierw = s->field(7).isNull() ? QString() : s->field(7).asString();
            d.sParagraf = s->field(8).asString();
            // An item with amounts on both sides becomes two postings with the same description.
            // The amounts are posted as stored: a negative one stays negative on its own side,
            // unlike in iBilansOtwarciaKont().
            for (const bool bWinien : {true, false}) {
                const sys::Decimal kwota = s->field(bWinien ? 1 : 2).asDecimal();
                if (kwota.isZero())
                    continue;
                d.bWinien = bWinien;
                d.kwota = kwota;
                dekrety.dodaj(d);
            }
            ustaw(pgbPozycje, ++iPozycja);
        }
        return dekrety.ile();
    } catch (const std::exception &e) {
        sBladBO = sTekstBledu(e);
        return -1;
    }
}

// Returns the document's ID after a successful commit and 0 in the other cases. The steps share
// one savepoint, and their order fixes the positions in the document: balance accounts,
// off-balance accounts, then open items.
int CJVAdmin::iUtworzBilansOtwarciaRoku(fb::Database *dbNast, fb::Transaction *tsnNast, const ParametryBO &p,
                                        QProgressBar *pgb1, QProgressBar *pgb2, QLabel *status)
{
    sBladBO.clear();
    if (!dbNast || !tsnNast || !dbNast->connected()) {
        ui::error(nullptr, QStringLiteral("Błąd zamknięcia roku."),
                  QStringLiteral(" Nie można nawiązać połączenia z bazą danych na następny rok."));
        return 0;
    }
    int iDokument = 0;
    try {
        fb::Savepoint punkt(*tsnNast);
        pokaz(status, QStringLiteral("Przygotowanie bilansu otawrcia "));
        iDokument = iUtworzBilansOtwarcia(dbNast, tsnNast, pgb1, p.sNumer, p.sOpis, p.tWprowadzenia, p.tDokumentu, p.sUzytkownik);
        // The checks stopped the work before its first write, and the user has already seen the
        // reason or declined, so no further message is shown.
        if (iDokument == 0)
            return 0;
        // The lambdas hold references and run only in the loop below, one after another, because
        // each continues the position numbers left by the one before.
        const struct {
            QString sStatus;
            std::function<int()> krok;
        } kroki[] = {
            {QStringLiteral("Tworzenie bilansu otwarcia kont bilansowych "),
             [&] { return iBilansOtwarciaKont(dbNast, tsnNast, iDokument, p.sKontaBilansowe, p.sUzytkownik, pgb1, pgb2, status); }},
            {QStringLiteral("Tworzenie bilansu otwarcia kont pozabilansowych "),
             [&] { return iBilansOtwarciaKont(dbNast, tsnNast, iDokument, p.sKontaPozabilansowe, p.sUzytkownik, pgb1, pgb2, status); }},
            {QStringLiteral("Tworzenie bilansu otwarcia rozrachunków "),
             [&] { return iBilansOtwarciaRozrachunkow(dbNast, tsnNast, iDokument, p.sUzytkownik, pgb1, pgb2, status); }},
        };
        bool bBlad = iDokument < 0;
        for (int i = 0; i < 3 && !bBlad; ++i) {
            pokaz(status, kroki[i].sStatus);
            // A step that wrote no postings returns 0 and counts as done; only a negative result
            // stops the rest.
            bBlad = kroki[i].krok() < 0;
        }
        if (bBlad) {
            // Undone before the message box opens, so no half-made opening balance waits in the
            // transaction while the user reads. sBladBO still holds the failed step's text, since
            // a step clears it only when it starts.
            punkt.rollback();
            ustaw(pgb1, 0);
            ustaw(pgb2, 0);
            ui::error(nullptr, kTytulBO,
                      QStringLiteral("Bilans otwarcia nie został utworzony, miesiąc zerowy nowego roku pozostał bez zmian.\n\n")
                          + sBladBO);
            return 0;
        }
        pokaz(status, QStringLiteral("Zapis bilansu otwarcia nowego roku "));
        ustaw(pgb1, 0, 1);
        ustaw(pgb1, 1);
        punkt.release();
        try {
            // A retaining commit makes the work permanent but keeps the transaction open for the
            // caller, who owns it.
            tsnNast->commitRetaining();
        } catch (...) {
            // Work left uncommitted must not come in with a later commit of the transaction.
            tsnNast->rollbackRetaining();
            throw;
        }
    } catch (const std::exception &e) {
        ui::error(nullptr, kTytulBO,
                  QStringLiteral("Bilans otwarcia nie został utworzony, miesiąc zerowy nowego roku pozostał bez zmian.\n\n")
                      + sTekstBledu(e));
        return 0;
    }
    return iDokument;
}
