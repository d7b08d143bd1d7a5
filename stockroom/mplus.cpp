/*
 * Turns an M- transfer document into its matching M+ in the target warehouse. One transaction
 * checks the M- and the target, links the M- to an id drawn beforehand, finds a free number,
 * copies the header and then the positions, and stores the number in the counter. The link is
 * written before the copying, so two runs on one M- cannot both go through. A refusal or an
 * exception rolls the whole run back and returns a result with only the error text set.
 */
#include "mplus.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <vector>
#include <ui/failures.h>

namespace magazyn {

namespace {

// NULL reads as 0, so a column where NULL has its own meaning has to be tested with isNull()
// separately, as the target warehouse and the existing link are below.
int liczba(const fb::SqlField &f) { return f.isNull() ? 0 : f.asInteger(); }

} // namespace

// iRok and iMiesiac only select the row of the number counter; the period and date of the new
// document come from the M-. poPozycji may be empty.
WynikMPlus utworzMPlus(fb::Database *db, const Blokady &b, const QString &sUzytkownik, int iIdMMinus, bool bNumeryAuto,
                       int iRok, int iMiesiac, const std::function<void(int)> &poPozycji)
{
    WynikMPlus w;
    fb::Transaction tr(db);
    // With read_committed each statement sees what other stations have committed by then, which
    // the claim below relies on. A row locked by another transaction is waited for up to 3
    // seconds, then the statement fails.
    tr.setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                  QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
    // The one way out on failure. The transaction may not be active if start() itself threw, hence
    // the test. Resetting w drops fields filled before the refusal, such as sMagazynNumer.
    const auto odmowa = [&](const QString &s) {
        if (tr.inTransaction())
            tr.rollback();
        w = WynikMPlus();
        w.sBlad = s;
        return w;
    };
    try {
        tr.start();
        auto mm = fb::executeQuery(db, &tr,
                                   QStringLiteral("SELECT ID_KODU_DOK, ID_DOKUMENTU_MM, ID_MAGAZYNU, ID_MAGAZYNU_MM, ID_OKRESU, "
                                                  "NR_DOKUMENTU, UNIKALNA_NUMERACJA, KOREKTA, ZATWIERDZONY FROM XQ_DOKUMENTY "
                                                  "WHERE ID = ?"),
                                   {iIdMMinus});
        if (mm->eof())
            return odmowa(QStringLiteral("Nie stoimy na rekordzie główki"));
        if (liczba(mm->field(0)) != 101 || mm->field(0).isNull())
            return odmowa(QStringLiteral("Dokument M+ możemy utworzyć tylko z dokumentu  M-  "));
        // An early answer for the usual case only: this read locks nothing, so the conditional
        // UPDATE further down decides.
        if (!mm->field(1).isNull())
            return odmowa(QStringLiteral("Z tego M-   już utworzono M+  "));
        const int iZrodlo = liczba(mm->field(2));
        const int iCel = liczba(mm->field(3));
        const int iOkres = liczba(mm->field(4));
        // The number of the M- is the starting point for the M+ when automatic numbering is off.
        int iNumer = liczba(mm->field(5));
        const int iZakres = liczba(mm->field(6));
        const int iKorekta = liczba(mm->field(7));
        const int iZatwierdzony = liczba(mm->field(8));
        // Kept apart because liczba() has already turned a missing target into 0.
        const bool bBezCelu = mm->field(3).isNull();
        mm.reset();

        auto cel = fb::executeQuery(db, &tr,
                                    QStringLiteral("SELECT NR_MAGAZYNU, DATA_ZAMKNIECIA, BLOKADA_BO FROM KL_MAGAZYNY WHERE ID = ?"),
                                    {iCel});
        if (bBezCelu || iCel == iZrodlo || cel->eof())
            return odmowa(QStringLiteral("Dokument M- nie wskazuje innego magazynu, do którego przenosi towar."));
        w.sMagazynNumer = cel->field(0).asString();
        // A warehouse with no closing date passes an invalid QDateTime.
        const int iMcZamk = TDMM::iMiesiacZamkniety(cel->field(1).isNull() ? QDateTime() : cel->field(1).asDateTime(), b.iRokBazy);
        const int iBlokadaBO = liczba(cel->field(2));
        cel.reset();
        // The new header under the target warehouse's locks: its closed month, and the approval
        // the copy would carry.
        TDMM::Naglowek n;
        // The M+ inherits the approval of the M-, so the lock check has to judge it with that
        // value, not as a fresh unapproved document.
        n.iZatwierdzony = iZatwierdzony;
        n.iIdKoduDok = 102;
        n.iIdOkresu = iOkres;
        n.iIdDokumentuMM = iIdMMinus;
        const QString sBlokada = TDMM::sBlokadaZmiany(n, b.bBezBlokad, true, iBlokadaBO, iMcZamk);
        if (!sBlokada.isEmpty())
            return odmowa(sBlokada);

        // Drawn before the header exists because the claim has to write it into the M-. A
        // generator is not rolled back, so a refusal after this leaves a gap in the ids.
        const int iIdMPlus = int(fb::generatorNext(*db, tr, QStringLiteral("GEN_XQ_DOKUMENTY_ID")));
        // The claim: one M- gets one M+, whoever comes second finds it linked or waits and fails.
        try {
            // The IS NULL condition makes test and link one step. If another station committed its
            // link first, no row matches and nothing is returned; if its transaction is still
            // open, this statement waits on the row.
            auto link = fb::executeQuery(db, &tr,
                                         QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_MM = ?, ID_MAGAZYNU_MM = ? "
                                                        "WHERE ID = ? AND ID_DOKUMENTU_MM IS NULL RETURNING ID"),
                                         {iIdMPlus, iCel, iIdMMinus});
            if (link->eof() || link->field(0).isNull())
                return odmowa(QStringLiteral("Z tego M-   już utworzono M+  "));
        } catch (const std::exception &) {
            return odmowa(QStringLiteral("Dokument M+ z tego M- tworzy właśnie inne stanowisko.\n"
                                         "Nie utworzono dokumentu M+ - spróbuj ponownie."));
        }

        // The counter holds the last number issued, so 41 gives 42; with no counter row numbering
        // starts at 1.
        if (bNumeryAuto) {
            auto licznik = fb::executeQuery(db, &tr,
                                            QStringLiteral("SELECT NR_WYSTAWIONY FROM XQ_NUMERY_DOK WHERE ID_MAGAZYNU = ? AND "
                                                           "ROK = ? AND MC = ? AND ID_KODU_DOK = 102"),
                                            {iCel, iRok, iMiesiac});
            iNumer = (licznik->eof() ? 0 : liczba(licznik->field(0))) + 1;
        }
        // Moves on to the first number free among the M+ of the target warehouse with the same
        // numbering range and correction flag. Starting at 42 with 42 and 43 taken, it stops at
        // 44.
        for (;;) {
            auto zajety = fb::executeQuery(db, &tr,
                                           QStringLiteral("SELECT 1 FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND NR_DOKUMENTU = ? AND "
                                                          "ID_KODU_DOK = 102 AND UNIKALNA_NUMERACJA = ? AND KOREKTA = ?"),
                                           {iCel, iNumer, iZakres, iKorekta});
            if (zajety->eof())
                break;
            ++iNumer;
        }

        // The warehouses swap roles: the target becomes ID_MAGAZYNU and the source ID_MAGAZYNU_MM,
        // while ID_DOKUMENTU_MM points back to the M-, so the two documents refer to each other.
        // The sign is 1, and the user name is cut to 10 characters.
        fb::executeImmediate(
            *db, tr,
            QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, ID_KONTRAHENTA, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                           "ID_DOKUMENTU_JV, NR_FAKTURY, ID_FAKTURY, ZNAK, NR_DOKUMENTU, DATA_DOKUMENTU, KOREKTA, KOREKTA_DO_NR, "
                           "KOREKTA_DO_DATY, ZATWIERDZONY, BLOKADA, WARTOSC, ID_MAGAZYNU_MM, ID_DOKUMENTU_MM, DODAL, "
                           "DATA_DODANIA, ZMIENIL, DATA_ZMIANY, WARTOSC_FAKTURY) "
                           "SELECT ?, ID_OKRESU, ?, ID_KONTRAHENTA, UNIKALNA_NUMERACJA, 102, NULL, NR_FAKTURY, ID_FAKTURY, 1, ?, "
                           "DATA_DOKUMENTU, KOREKTA, KOREKTA_DO_NR, KOREKTA_DO_DATY, ZATWIERDZONY, BLOKADA, WARTOSC, ?, ?, ?, "
                           "CURRENT_DATE, NULL, NULL, WARTOSC_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"),
            {iIdMPlus, iCel, iNumer, iZrodlo, iIdMMinus, sUzytkownik.left(10), iIdMMinus});

        // The ids are collected and the query closed before any insert; ordering by ID gives the
        // copies ascending ids in the same sequence.
        std::vector<int> pozycje;
        {
            auto q = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ? ORDER BY ID"),
                                      {iIdMMinus});
            for (; !q->eof(); q->next())
                pozycje.push_back(q->field(0).asInteger());
        }
        for (std::size_t i = 0; i < pozycje.size(); ++i) {
            const int iId = int(fb::generatorNext(*db, tr, QStringLiteral("GEN_XQ_DOK_POZ_ID")));
            // Unit, price, series and receipt date as they left: the same layers arrive.
            fb::executeImmediate(
                *db, tr,
                QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, "
                               "PRZELICZNIK, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, ID_PRZYCHODU, DATA_WAZNOSCI, ID_KONTA_JV, "
                               "DATA_PRZ, DATA_ROZ, BLOKADA_POZ, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY, LICZ_CENE) "
                               "SELECT ?, ?, ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK, ID_MIARY, ILOSC, CENA, "
                               "WARTOSC, SERIA, ID_PRZYCHODU, DATA_WAZNOSCI, ID_KONTA_JV, DATA_PRZ, DATA_ROZ, BLOKADA_POZ, DODAL, "
                               "DATA_DODANIA, ZMIENIL, DATA_ZMIANY, LICZ_CENE FROM XQ_DOK_POZ WHERE ID = ?"),
                {iId, iIdMPlus, pozycje[i]});
            // Receives the count of positions copied so far, from 1. It runs inside the open
            // transaction, so a std::exception thrown from it undoes the document.
            if (poPozycji)
                poPozycji(int(i) + 1);
        }
        // Stores the number really used, after any skipping, so the next automatic run starts
        // behind it. Being in the same transaction, it is undone along with the document.
        fb::executeImmediate(*db, tr,
                             QStringLiteral("UPDATE XQ_NUMERY_DOK SET NR_WYSTAWIONY = ? WHERE ID_MAGAZYNU = ? AND ROK = ? AND "
                                            "MC = ? AND ID_KODU_DOK = 102"),
                             {iNumer, iCel, iRok, iMiesiac});
        // The id and number are filled in only after the commit, so a caller never gets the id of
        // a document that was not saved.
        tr.commit();
        w.iIdMPlus = iIdMPlus;
        w.iNumer = iNumer;
        return w;
    } catch (const std::exception &e) {
        const QString s = ui::failureText(e);
        return odmowa(s);
    }
}

} // namespace magazyn
