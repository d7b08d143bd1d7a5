/*
 * Books and unbooks ledger documents, closes and reopens accounting months, and rebuilds the
 * account balances that depend on them. The booking date rule is read once at construction and
 * used by the booking methods of the object, while the static booking method reads it afresh.
 * Closing and reopening each do their database changes under one savepoint and end in a single
 * commit, with the balance rebuild last because it relies on the closed month just written to
 * JV_PARAMETRY. Object methods mostly turn database failures into message boxes and a result code;
 * the static ones that take a connection let them through to the caller, unless they catch them
 * themselves.
 */
#include "cjvadmin.h"

#include "cibwyjatek.h"
#include "tdmfinanse.h"

#include "corelib/lists/cstanlisty.h"

#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>

#include <QHash>
#include <QProgressBar>
#include <vector>
#include <sys/formats.h>

namespace {

// Shared by booking a single document and booking all complete ones.
const QString kZamknietyMiesiac = QStringLiteral("Miesiąc jest zamknięty, nie można wykona operacji księgowych");
const QString kStanKontTytul = QStringLiteral("Generowanie stanu kont zakończone.");

// Today at midnight, so the change dates written from here carry no time of day.
QDateTime dzisiaj() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

// Callers may run without a progress bar, so a null pointer is accepted here rather than tested at
// each step.
void ustawPostep(QProgressBar *postep, int wartosc)
{
    if (postep)
        postep->setValue(wartosc);
}

} // namespace

// The query helper uses m_db and m_tr, which the initialiser list has set by the time the body
// runs. If the setting is missing, null or unreadable, the rule stays 0, the date given by the
// caller.
CJVAdmin::CJVAdmin(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr) : m_owner(owner), m_db(db), m_tr(tr)
{
    iSposobKsiegowania = 0;
    if (auto s = ibStworzIBSQL(QStringLiteral("SELECT SPOSOB_KSIEGOWANIA FROM JV_PARAMETRY")))
        if (s->open() && !s->eof() && !s->field(0).isNull())
            iSposobKsiegowania = s->field(0).asInteger();
}

// A failed query yields a null pointer instead of an exception, so the result must be tested
// before use; the cause is not passed on.
std::unique_ptr<fb::Sql> CJVAdmin::ibStworzIBSQL(const QString &sSql, const QVariantList &parametry)
{
    try {
        return fb::executeQuery(m_db, m_tr, sSql, parametry);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// One hook shared by all objects of the class; it stays null until vUstawRozliczanie registers a
// method.
CJVAdmin::Rozliczanie CJVAdmin::s_rozliczanie = nullptr;

void CJVAdmin::vUstawRozliczanie(Rozliczanie rozliczanie) { s_rozliczanie = rozliczanie; }

// Calls the registered member function on this object with both switches off. With nothing
// registered it answers 0.
int CJVAdmin::iRozliczPoDekrecie(fb::Query *zbior, int iKontoId, const QString &sUzytkownik, const QDateTime &tData)
{
    return s_rozliczanie ? (this->*s_rozliczanie)(zbior, iKontoId, false, false, sUzytkownik, tData) : 0;
}

// A null result means that preparing or, when asked for, opening failed; the two cases cannot be
// told apart by the caller.
std::unique_ptr<fb::Query> CJVAdmin::objStworzQuery(const QString &sSql, bool bOtworz)
{
    try {
        auto q = std::make_unique<fb::Query>(m_db, m_tr);
        q->setSql(sSql);
        if (bOtworz)
            q->open();
        return q;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Prefers the owner's translator of exceptions; without one, a temporary translator is built on
// this object's own connection, so the stored message can still be looked up.
QString CJVAdmin::sTekstBledu(const std::exception &e) const
{
    if (m_owner && m_owner->objWyjatek)
        return m_owner->objWyjatek->sTekstWyjatku(e);
    return CIBWyjatek(nullptr, m_db, m_tr).sTekstWyjatku(e);
}

// A period counts as open when its row exists and ZAKSIEGOWANY holds 0. A missing row, a null or a
// database failure all answer false, so doubt blocks the booking.
bool CJVAdmin::bMiesiacOtwarty(int iOkres, bool bBezNiezaksiegowanych)
{
    try {
        auto s = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        const bool bOtwarty = s->open() && !s->eof() && !s->field(0).isNull() && s->field(0).asInteger() == 0;
        if (!bOtwarty || !bBezNiezaksiegowanych)
            return bOtwarty;
        auto n = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ZAKSIEGOWANY = 0"));
        return n->field(0).asInteger() == 0;
    } catch (const std::exception &) {
        return false;
    }
}

// Toggles the current row: an unbooked document is booked, a booked one is unbooked. The dataset
// must be open, on a row and able to write its changes back; true means the change was posted.
bool CJVAdmin::iZaksiegujDokument(fb::Query *dokument, const QString &sUzytkownik, const QDateTime &tData, bool bZatwierdz)
{
    if (!dokument || !dokument->updateObject() || !dokument->active() || dokument->isEmpty()) {
        ui::warning(nullptr, QStringLiteral("Błąd"), QStringLiteral("Nie można wykonać operacji z tego miejsca."));
        return false;
    }
    try {
        // The month is tested before either direction, so unbooking in a closed month is refused
        // as well.
        if (!bMiesiacOtwarty(dokument->fieldByName(QStringLiteral("ID_OKRESU")).asInteger())) {
            ui::warning(nullptr, QStringLiteral("Zamknięty miesiąc"), kZamknietyMiesiac);
            return false;
        }
        const bool bZaksiegowany = dokument->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() != 0;
        if (bZaksiegowany) {
            // Unbooking another user's document needs a confirmation; the user's own goes through
            // without a question.
            if (dokument->fieldByName(QStringLiteral("DODAL")).asString() != sUzytkownik
                && !ui::confirm(nullptr, QStringLiteral("Potwierdzenie"),
                                QStringLiteral("Dokument został wprowadzony przez innego użytkownika. Kontynuować?")))
                return false;
        } else {
            // Only informs the user about postings without an account; the result of the check
            // does not stop the booking.
            vSprawdzDekretyBezKont(dokument->fieldByName(QStringLiteral("ID")).asInteger(),
                                   dokument->fieldByName(QStringLiteral("ID_OKRESU")).asInteger());
            // The block is reported ahead of incompleteness when both apply, and either one stops
            // the booking. Neither is tested when unbooking.
            const bool bZablokowany = dokument->fieldByName(QStringLiteral("ZABLOKOWANY")).asInteger() != 0;
            if (bZablokowany || dokument->fieldByName(QStringLiteral("KOMPLETNY")).asInteger() != 1) {
                ui::warning(nullptr, QStringLiteral("Ostrzeżenie"),
                            bZablokowany ? QStringLiteral("Dokument księgowy został zablokowany przed księgowaniem!!")
                                         : QStringLiteral("Dokument nie jest kompletny różnica pomiędzy stronami WN i MA"));
                return false;
            }
        }
        dokument->edit();
        fb::Field &data = dokument->fieldByName(QStringLiteral("DATA_KSIEGOWANIA"));
        // Unbooking removes the booking date; booking takes it from the caller, from the
        // document's date or from its entry date, according to the rule read at construction.
        if (bZaksiegowany) {
            data.clear();
        } else if (iSposobKsiegowania == 0) {
            data.setAsDateTime(tData);
        } else if (iSposobKsiegowania == 1) {
            data.setValue(dokument->fieldByName(QStringLiteral("DATA_DOKUMENTU")).value());
        } else if (iSposobKsiegowania == 2) {
            data.setValue(dokument->fieldByName(QStringLiteral("DATA_WPROWADZENIA")).value());
        }
        dokument->fieldByName(QStringLiteral("ZAKSIEGOWANY")).setAsInteger(bZaksiegowany ? 0 : 1);
        dokument->fieldByName(QStringLiteral("ZMIENIL")).setValue(sUzytkownik);
        dokument->fieldByName(QStringLiteral("DATA_ZMIANY")).setAsDateTime(dzisiaj());
        dokument->post();
        // With bZatwierdz off the posted change waits in the transaction for the caller's commit.
        if (bZatwierdz && dokument->transaction())
            dokument->transaction()->commitRetaining();
        return true;
    } catch (const std::exception &e) {
        // The row goes back to what the database holds; the failed statement changed nothing.
        if (dokument->isEditing())
            dokument->cancel();
        ui::error(nullptr, QStringLiteral("Błąd"),
                  QStringLiteral("Nie udało się zmienić stanu zaksięgowania dokumentu.\n\n")
                      + sTekstBledu(e));
        return false;
    }
}

// Looks for postings whose account ID is 0 on a side although an account name of at least two
// characters was typed there. A document or period of 0 or less leaves out that condition and
// widens the search.
void CJVAdmin::vSprawdzDekretyBezKont(int iDokument, int iOkres)
{
    try {
        QString sSql = QStringLiteral(
            "SELECT d.NUMER_DOK, k.LP, k.ID_KONTO_WN, k.NAZWA_WN, k.ID_KONTO_MA, k.NAZWA_MA "
            "FROM JV_DEKRETY k JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU "
            "WHERE ((k.ID_KONTO_WN = 0 AND CHAR_LENGTH(TRIM(COALESCE(k.NAZWA_WN, ''))) >= 2) "
            "OR (k.ID_KONTO_MA = 0 AND CHAR_LENGTH(TRIM(COALESCE(k.NAZWA_MA, ''))) >= 2))");
        QVariantList parametry;
        // Each condition adds its marker and its value together, so the values keep the order of
        // the markers in the text.
        if (iDokument > 0) {
            sSql += QStringLiteral(" AND k.ID_DOKUMENTU = ?");
            parametry << iDokument;
        }
        if (iOkres > 0) {
            sSql += QStringLiteral(" AND k.ID_OKRESU = ?");
            parametry << iOkres;
        }
        sSql += QStringLiteral(" ORDER BY d.NUMER_DOK, k.LP");
        auto s = fb::executeQuery(m_db, m_tr, sSql, parametry);
        QString sLinie;
        while (s->open() && !s->eof()) {
            // Each posting becomes one line, for example "12/03 LP [4] STRONA WN :201-1".
            QString sLinia = s->field(0).asString() + QStringLiteral(" LP [") + s->field(1).asString() + QLatin1Char(']');
            // The query matches a row when either side is faulty, so each side is tested again to
            // name the right one.
            if (s->field(2).asInteger() == 0 && !s->field(3).asString().isEmpty())
                sLinia += QStringLiteral(" STRONA WN :") + s->field(3).asString();
            if (s->field(4).asInteger() == 0 && !s->field(5).asString().isEmpty())
                sLinia += QStringLiteral(" STRONA MA :") + s->field(5).asString();
            sLinie += sLinia + QLatin1Char('\n');
            s->next();
        }
        // All lines go into one box, and nothing is shown when there are none.
        if (!sLinie.isEmpty())
            ui::error(nullptr, QStringLiteral("Ostrzeżenie."),
                      (QStringLiteral("Podczas księgowania znaleziono dekrety bez pokrycia w planie kont :\n\n") + sLinie).trimmed());
    } catch (const std::exception &) {
        // Only a warning: the booking goes on without it.
    }
}

// Books in one statement the documents of a period that are complete, not blocked and not yet
// booked. Returns how many were booked, 0 when the month is closed, the user declines or the date
// rule is unknown, and -1 on a database failure.
int CJVAdmin::iZaksiegujKompletne(int iOkres, const QString &sUzytkownik, const QDateTime &tData, bool bZatwierdz)
{
    if (!bMiesiacOtwarty(iOkres)) {
        ui::warning(nullptr, QStringLiteral("Zamknięty miesiąc"), kZamknietyMiesiac);
        return 0;
    }
    // The count shown to the user, the update and the count afterwards share this condition, so
    // they speak of the same set of documents.
    const QString sWarunek = QStringLiteral(" WHERE ID_OKRESU = ? AND KOMPLETNY = 1 AND ZABLOKOWANY = 0 AND ZAKSIEGOWANY = 0");
    try {
        auto ile = [&] {
            return fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY") + sWarunek, {iOkres})
                ->field(0)
                .asInteger();
        };
        const int n = ile();
        if (!ui::confirm(nullptr, QStringLiteral("Potwierdzenie"),
                         QStringLiteral("Ilość dokumentów gotowych do zaksięgowania : %1\n.Czy na pewno chcesz zaksiegować?").arg(n)))
            return 0;
        QString sData;
        QVariantList parametry;
        // The rule becomes an SQL expression, so each document can take its own date within the
        // single update. For rule 0 the date is a parameter, and it must be added first because
        // its marker stands before the others in the statement.
        switch (iSposobKsiegowania) {
        case 0:
            sData = QStringLiteral("CAST(? AS TIMESTAMP)");
            parametry << tData;
            break;
        case 1: sData = QStringLiteral("DATA_DOKUMENTU"); break;
        case 2: sData = QStringLiteral("DATA_WPROWADZENIA"); break;
        default:
            // No date rule to book by: nothing is booked with a wrong date.
            ui::error(nullptr, QStringLiteral("Błąd"),
                      QStringLiteral("Nieznany sposób księgowania (%1). Popraw ustawienia JV.").arg(iSposobKsiegowania));
            return 0;
        }
        // The user fills the ZMIENIL marker and the period the one in the shared condition, in
        // that order.
        parametry << sUzytkownik << iOkres;
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = ") + sData
                                 + QStringLiteral(", ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE") + sWarunek,
                             parametry);
        if (bZatwierdz)
            m_tr->commitRetaining();
        // Booked documents no longer meet the condition, so the drop in the count is the number
        // booked: 12 before and 0 after gives 12.
        return n - ile();
    } catch (const std::exception &e) {
        ui::error(nullptr, QStringLiteral("Błąd"),
                  QStringLiteral("Nie udało się zaksięgować dokumentów.\n\n") + sTekstBledu(e));
        return -1;
    }
}

// Rebuilds the balances up to the closed month stored in the settings and returns the record count
// reported by the procedure. It neither commits nor catches, so it can be part of a larger piece
// of work; a missing or null month gives 0 and rebuilds nothing.
int CJVAdmin::iPrzeliczStanKont(fb::Database *db, fb::Transaction *tr)
{
    auto p = fb::executeQuery(db, tr, QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0"));
    if (!p->open() || p->eof() || p->field(0).isNull())
        return 0;
    const int iZamk = p->field(0).asInteger();
    // The settings query is released before the procedure starts.
    p.reset();
    auto g = fb::executeQuery(db, tr, QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(?)"), {iZamk});
    if (!g->open() || g->eof() || g->field(0).isNull())
        return 0;
    return g->field(0).asInteger();
}

void CJVAdmin::vPokazStanKont(int iRekordy)
{
    // Rebuilt inside the close's own transaction: with no postings up to the month there is
    // nothing to rebuild, which is no failure.
    if (iRekordy < 0)
        ui::error(nullptr, kStanKontTytul, QStringLiteral("GENEROWANIE STANU KONT NIE POWIODŁO SIĘ!"));
    else
        ui::warning(nullptr, kStanKontTytul, QStringLiteral("WYGENEROWANO NA NOWO %1 REKORDÓW STANU KONT!").arg(iRekordy));
}

// The rebuild as a piece of work of its own, with its own commit. A failure is shown and answered
// with -1, the kind of value vPokazStanKont reports as a failed rebuild.
int CJVAdmin::iGenerujStanKont(fb::Database *db, fb::Transaction *tr)
{
    try {
        fb::Savepoint sp(*tr);
        const int n = iPrzeliczStanKont(db, tr);
        sp.release();
        tr->commitRetaining();
        return n;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("iGenerujStanKont : ") + sTekstBledu(e));
        return -1;
    }
}

// Checks first, then numbers the postings, closes the period, moves the working month and
// refreshes the balances, all in one commit. Returns 0 when the month was not closed, otherwise
// the count of numbered postings, or 1 when numbering was declined.
int CJVAdmin::iZamknijMiesiac(QProgressBar *postep, const QString &sUzytkownik, const QDateTime &tDataZamkniecia)
{
    const QString kTytulBledu = QStringLiteral("Błąd zamknięcia miesiąca.");
    int m = -1;
    QString sNazwa;
    bool bRodzaj = false;
    try {
        auto p = fb::executeQuery(m_db, m_tr, QStringLiteral(
            "SELECT p.MIES_ROB_JV, p.NUMER_RDOK, r.NAZWA, r.ZAKSIEGOWANY "
            "FROM JV_PARAMETRY p LEFT JOIN JV_ROK_OBRACHUNKOWY r ON r.ID = p.MIES_ROB_JV WHERE p.ID = 0"));
        // A negative working month is what closing month 12 leaves behind, and a null name means
        // the working month has no period row; in both cases there is nothing to close.
        if (!p->open() || p->eof() || p->field(0).isNull() || p->field(0).asInteger() < 0 || p->field(2).isNull()) {
            ui::error(nullptr, kTytulBledu, QStringLiteral("Nie ma miesiąca który można zamknąć!"));
            return 0;
        }
        m = p->field(0).asInteger();
        // Chooses the numbering: 1 gives each document kind its own sequence, anything else one
        // sequence for all.
        bRodzaj = !p->field(1).isNull() && p->field(1).asInteger() == 1;
        sNazwa = p->field(2).asString();
        // A working month set back onto a closed one would get a second set of journal numbers.
        if (p->field(3).asInteger() != 0) {
            ui::error(nullptr, kTytulBledu, QStringLiteral("Miesiąc [%1] jest już zamknięty.").arg(sNazwa));
            return 0;
        }
        p.reset();
        // Every unbooked document of the period stops the close, including incomplete and blocked
        // ones.
        auto n = fb::executeQuery(m_db, m_tr,
                                  QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID_OKRESU = ? AND ZAKSIEGOWANY = 0"), {m});
        if (n->field(0).asInteger() > 0) {
            ui::error(nullptr, kTytulBledu, QStringLiteral("W okresie [%1] występują niezaksięgowane dokumenty").arg(sNazwa));
            return 0;
        }
    } catch (const std::exception &e) {
        ui::error(nullptr, kTytulBledu, QStringLiteral("Nie można odczytać miesiąca roboczego.\n\n") + sTekstBledu(e));
        return 0;
    }

    // The question is put only for month 0, the opening balance; other months are numbered without
    // asking.
    const bool bNumeruj =
        m != 0 || ui::confirm(nullptr, QStringLiteral("Potwierdzenie numeracji BO"),
                              QStringLiteral("Czy chcesz nadać numery dzienników w Bilansie otwarcia?"));
    int iLicznik = 0;
    int iRekordy = 0;
    try {
        // Everything from here lands in one commit: a failure or a killed process leaves the
        // month open, unnumbered and the account states as they were.
        fb::Savepoint sp(*m_tr);
        // The states can be carried on from the month before when they describe it: it is
        // the last month closed and nothing of it can change any more.
        bool bStanyMiesiaca = false;
        {
            // Reads the closed month, the period just before this one, whether that period is
            // closed, and the period the stored balances reach.
            auto z = fb::executeQuery(m_db, m_tr, QStringLiteral(
                "SELECT p.MIESIAC_ZAMK, (SELECT MAX(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ID < ?), "
                "(SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = (SELECT MAX(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ID < ?)), "
                "(SELECT OKRES_ID FROM JV_STANKONT_ZAKRES WHERE ID = 0) "
                "FROM JV_PARAMETRY p WHERE p.ID = 0"), {m, m});
            if (z->open() && !z->eof()) {
                const QVariant zamk = z->field(0).value(), poprzedni = z->field(1).value(), zakres = z->field(3).value();
                // Closing month 5 with 4 as the previous period, the carry-on is allowed when the
                // closed month is 4, the balances reach 4 and period 4 is closed. If the balances
                // reached only 3, month 4 would be missing from them, so a full rebuild is done.
                // With no earlier period there is nothing to carry on from, and the month alone is
                // enough.
                bStanyMiesiaca = poprzedni.isNull()
                                 || (!zamk.isNull() && !zakres.isNull() && zamk.toInt() == poprzedni.toInt()
                                     && zakres.toInt() == poprzedni.toInt() && z->field(2).asInteger() == 1);
            }
        }
        const int iKroki = 4;
        if (postep) {
            postep->setRange(0, iKroki);
            postep->setValue(0);
        }
        if (bNumeruj) {
            // One statement numbers the month: each journal goes on from the highest number
            // the closed months gave it, kept per month and code. The block's markers are its
            // own variables, so the month and the mode are written in as numbers.
            const QString sKolejnosc =
                bRodzaj ? QStringLiteral("JOIN JV_KODY_DOK c ON c.ID = d.RODZAJ_ID WHERE k.ID_OKRESU = :M ORDER BY ")
                              + CStanListy::sPoPolsku(QStringLiteral("c.KOD")) + QStringLiteral(", c.ID, d.NUMER_DOK, d.ID, k.LP, k.ID")
                        : QStringLiteral("WHERE k.ID_OKRESU = :M ORDER BY d.INDEKS_RDOK, d.ID, k.LP, k.ID");
            // Parameter parsing must be off, or names such as :NR inside the block would be taken
            // for parameters to fill from outside.
            fb::Sql blok(m_db, m_tr);
            blok.setParamCheck(false);
            // If the highest stored number is 140, the first posting gets 141. In the mode by kind
            // the sequence restarts from that kind's own maximum whenever the kind changes, which
            // works because the ordering keeps each kind together. BIEZACY starts as null, and IS
            // DISTINCT FROM makes the first posting count as a change. At the end the month's
            // highest numbers replace its old rows in JV_DZIENNIK_NUMERY, where the next close
            // will look for them.
            blok.setSql(QStringLiteral(
                "EXECUTE BLOCK RETURNS (N INTEGER) AS\n"
                "DECLARE ID_DEKRETU INTEGER; DECLARE KOD INTEGER; DECLARE BIEZACY INTEGER; DECLARE NR INTEGER;\n"
                "DECLARE M INTEGER; DECLARE RODZAJ INTEGER;\n"
                "BEGIN\n"
                "  M = ") + QString::number(m) + QStringLiteral(";\n"
                "  RODZAJ = ") + QString::number(bRodzaj ? 1 : 0) + QStringLiteral(";\n"
                "  N = 0;\n"
                "  IF (RODZAJ = 0) THEN\n"
                "    SELECT COALESCE(MAX(NR_DZIENNIKA), 0) + 1 FROM JV_DZIENNIK_NUMERY INTO :NR;\n"
                "  FOR SELECT k.ID, COALESCE(d.RODZAJ_ID, -1) FROM JV_DEKRETY k JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU\n"
                "  ") + sKolejnosc + QStringLiteral("\n"
                "  INTO :ID_DEKRETU, :KOD DO\n"
                "  BEGIN\n"
                "    IF (RODZAJ <> 0 AND KOD IS DISTINCT FROM BIEZACY) THEN\n"
                "    BEGIN\n"
                "      BIEZACY = KOD;\n"
                "      SELECT COALESCE(MAX(NR_DZIENNIKA), 0) + 1 FROM JV_DZIENNIK_NUMERY WHERE RODZAJ_ID = :KOD INTO :NR;\n"
                "    END\n"
                "    UPDATE JV_DEKRETY SET NR_DZIENNIKA = :NR WHERE ID = :ID_DEKRETU;\n"
                "    NR = NR + 1;\n"
                "    N = N + 1;\n"
                "  END\n"
                "  DELETE FROM JV_DZIENNIK_NUMERY WHERE ID_OKRESU = :M;\n"
                "  INSERT INTO JV_DZIENNIK_NUMERY (ID_OKRESU, RODZAJ_ID, NR_DZIENNIKA)\n"
                "  SELECT :M, COALESCE(d.RODZAJ_ID, -1), MAX(k.NR_DZIENNIKA) FROM JV_DEKRETY k\n"
                "    JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU\n"
                "   WHERE k.ID_OKRESU = :M AND k.NR_DZIENNIKA IS NOT NULL GROUP BY 2;\n"
                "  SUSPEND;\n"
                "END"));
            blok.execQuery();
            // The block returns one row, with the number of postings it numbered.
            iLicznik = blok.eof() ? 0 : blok.field(0).asInteger();
            blok.close();
        }
        ustawPostep(postep, 1);
        // The period is marked closed after the numbering, the reverse of the order in
        // iOtworzMiesiac, where the period must be open before its documents are changed.
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1, DATA_ZAMKNIECIA = ?, ZMIENIL = ?, "
                                            "DATA_ZMIANY = ? WHERE ID = ?"),
                             {QDateTime(tDataZamkniecia.date(), QTime(0, 0)), sUzytkownik, dzisiaj(), m});
        ustawPostep(postep, 2);
        // The last month has no successor: the working month becomes -1, which the check at the
        // start refuses, until iOtworzMiesiac brings month 12 back.
        if (m > 11) {
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = -1, MIESIAC_ZAMK = 12 WHERE ID = 0"));
        } else {
            // The next working month is the lowest later period, so a gap in the IDs does no harm.
            // MIN returns a row even with no match, hence the test for null; the settings then
            // stay as they were.
            auto s = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ID > ?"), {m});
            if (!s->field(0).isNull())
                fb::executeImmediate(*m_db, *m_tr,
                                     QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = ?, MIESIAC_ZAMK = ? WHERE ID = 0"),
                                     {s->field(0).asInteger(), m});
        }
        ustawPostep(postep, 3);
        // The states then describe the months up to the closed one; a month the parameters
        // did not close (no later period) is rebuilt as before.
        auto zamk = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0"));
        // The shorter procedure needs both the earlier balances and a closed month that really is
        // this one; otherwise everything is rebuilt from the stored closed month.
        if (bStanyMiesiaca && zamk->open() && !zamk->eof() && !zamk->field(0).isNull() && zamk->field(0).asInteger() == m) {
            zamk.reset();
            auto g = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT REKORD FROM JV_STANKONT_MIESIAC(?)"), {m});
            iRekordy = (!g->open() || g->eof() || g->field(0).isNull()) ? 0 : g->field(0).asInteger();
        } else {
            // The query on the settings is released here too before the rebuild reads the same
            // table.
            zamk.reset();
            iRekordy = iPrzeliczStanKont(m_db, m_tr);
        }
        ustawPostep(postep, iKroki);
        // The savepoint is given up only after the last step, just before the commit that makes
        // the whole close visible to others.
        sp.release();
        m_tr->commitRetaining();
    } catch (const std::exception &e) {
        const QString sBlad = sTekstBledu(e);
        // The bar goes back to the start, since none of the steps shown so far took effect.
        ustawPostep(postep, 0);
        ui::error(nullptr, kTytulBledu,
                  QStringLiteral("Miesiąc [%1] nie został zamknięty, nic nie zmieniono.\n\n").arg(sNazwa) + sBlad);
        return 0;
    }
    if (bNumeruj)
        ui::warning(nullptr, QStringLiteral("Zamknięcie miesiąca."),
                    QStringLiteral("Zamknięto miesiąc %1.\nNadano numery dzienników %2")
                        .arg(sNazwa, sys::countOf(iLicznik, QStringLiteral("dekretowi"), QStringLiteral("dekretom"), QStringLiteral("dekretom"))));
    else
        ui::warning(nullptr, QStringLiteral("Zamknięcie miesiąca."),
                    QStringLiteral("Zamknięto miesiąc %1.\nNie nadawano numerów dzienników dekretom").arg(sNazwa));
    vPokazStanKont(iRekordy);
    return bNumeruj ? iLicznik : 1;
}

// Undoes the last close: reopens the period, removes its journal numbers, moves the settings back
// and rebuilds the balances. Returns 1 on success or when there is nothing to reopen, and -1 on a
// failure. The progress bar is not used.
int CJVAdmin::iOtworzMiesiac(QProgressBar *, const QString &sUzytkownik)
{
    const QString kTytulBledu = QStringLiteral("Błąd otwarcia miesiąca.");
    int r = -1;
    int iNowyZamk = -1;
    try {
        auto p = fb::executeQuery(m_db, m_tr, QStringLiteral("SELECT MIES_ROB_JV, MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0"));
        if (!p->open() || p->eof()) {
            ui::error(nullptr, kTytulBledu, QStringLiteral("Nie można odczytać ustawień JV."));
            return -1;
        }
        // A null working month reads as 0, and a null closed month as -1, meaning that none is
        // closed.
        const int iRob = p->field(0).isNull() ? 0 : p->field(0).asInteger();
        const int iZamk = p->field(1).isNull() ? -1 : p->field(1).asInteger();
        // With none closed, period 0 is the one opened. After month 12 the working month is -1 and
        // cannot be counted back from, so 12 is set directly. Otherwise both step back by one:
        // working 6 and closed 5 reopen month 5 and leave 4 as the closed one.
        if (iZamk == -1) {
            r = 0;
            iNowyZamk = -1;
        } else if (iZamk == 12) {
            r = 12;
            iNowyZamk = 11;
        } else {
            r = iRob - 1;
            iNowyZamk = iZamk - 1;
        }
    } catch (const std::exception &e) {
        ui::error(nullptr, kTytulBledu, QStringLiteral("Nie można odczytać ustawień JV.\n\n") + sTekstBledu(e));
        return -1;
    }
    // No period lies before the working month, so the database is left untouched.
    if (r < 0)
        return 1;
    int iRekordy = 0;
    try {
        fb::Savepoint sp(*m_tr);
        // The period first: the documents' rules refuse any change in a closed one.
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0, DATA_ZAMKNIECIA = NULL, ZMIENIL = ?, "
                                            "DATA_ZMIANY = ? WHERE ID = ?"),
                             {sUzytkownik, dzisiaj(), r});
        // Rows without a number are skipped, so they are not rewritten and their update triggers
        // do not run.
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("UPDATE JV_DOKUMENTY SET NR_DZIENNIKA = NULL WHERE ID_OKRESU = ? AND NR_DZIENNIKA IS NOT NULL"), {r});
        fb::executeImmediate(*m_db, *m_tr,
                             QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = NULL WHERE ID_OKRESU = ? AND NR_DZIENNIKA IS NOT NULL"), {r});
        // The month's highest numbers must go too; otherwise the next close would number on from
        // the numbers just removed and leave a gap.
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("DELETE FROM JV_DZIENNIK_NUMERY WHERE ID_OKRESU = ?"), {r});
        // The reopened period becomes the working month, so the next close takes it up again.
        fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = ?, MIESIAC_ZAMK = ? WHERE ID = 0"),
                             {r, iNowyZamk});
        // Must follow the change of the settings, because the rebuild reads the closed month from
        // there.
        iRekordy = iPrzeliczStanKont(m_db, m_tr);
        sp.release();
        m_tr->commitRetaining();
    } catch (const std::exception &e) {
        ui::error(nullptr, kTytulBledu, QStringLiteral("Miesiąc nie został otwarty, nic nie zmieniono.\n\n") + sTekstBledu(e));
        return -1;
    }
    vPokazStanKont(iRekordy);
    return 1;
}

// Sets one document to the wanted state by its ID, without a dataset or messages; a database
// failure is thrown. Returns false when the document was not in a state that allows the change,
// for instance because it was already booked.
bool CJVAdmin::bZmienZaksiegowanie(fb::Database *db, fb::Transaction *tr, int iDokument, bool bKsieguj,
                                   const QString &sUzytkownik, const QDateTime &tDzien)
{
    QString sSql;
    QVariantList parametry;
    if (bKsieguj) {
        int iSposob = 0;
        auto p = fb::executeQuery(db, tr, QStringLiteral("SELECT SPOSOB_KSIEGOWANIA FROM JV_PARAMETRY"));
        if (p->open() && !p->eof() && !p->field(0).isNull())
            iSposob = p->field(0).asInteger();
        // The settings query is released before the update is run.
        p.reset();
        QString sData;
        if (iSposob == 1)
            sData = QStringLiteral("DATA_DOKUMENTU");
        else if (iSposob == 2)
            sData = QStringLiteral("DATA_WPROWADZENIA");
        else {
            // Any rule other than 1 or 2 books with the caller's day. Its value is added first,
            // since its marker comes before the user and the document.
            sData = QStringLiteral("CAST(? AS TIMESTAMP)");
            parametry << tDzien;
        }
        // The list's own condition again: a document changed since the list was read is left alone.
        sSql = QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = ") + sData
               + QStringLiteral(", ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE WHERE ID = ? AND KOMPLETNY = 1 "
                                "AND ZABLOKOWANY = 0 AND ZAKSIEGOWANY = 0");
    } else {
        // The test on the current state makes a second unbooking change no row; tDzien plays no
        // part in this direction.
        sSql = QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 0, DATA_KSIEGOWANIA = NULL, ZMIENIL = ?, "
                              "DATA_ZMIANY = CURRENT_DATE WHERE ID = ? AND ZAKSIEGOWANY = 1");
    }
    parametry << sUzytkownik << iDokument;
    // The savepoint surrounds just this one update, apart from other work pending in the caller's
    // transaction.
    fb::Savepoint sp(*tr);
    fb::Sql s(db, tr);
    s.setSql(sSql);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    // Read before the statement is closed, as it is the only sign of whether the conditions in the
    // WHERE clause were met.
    const bool bZmieniony = s.rowsAffected() > 0;
    s.close();
    sp.release();
    // Commits the whole transaction, with whatever else the caller had pending in it, even when no
    // row was changed.
    tr->commitRetaining();
    return bZmieniony;
}
