/*
 * Closes a month in the VAT registers and takes the last closing back. The public steps bZamknij
 * and bWycofaj check the user's rights, read the state with stan() and ask for confirmation; the
 * database work is done by zamknijMiesiac and wycofajMiesiac inside a transaction owned by their
 * caller, who commits or rolls back. Months are closed in ascending order and reopened from the
 * last one, and because time passes between the question and the write, both workers check this
 * again under a row lock. Closing also posts the month's receipts to the ledger, in the same
 * transaction as the flag.
 */
#include "zamkniecievat.h"
#include "dekretacjapz.h"
#include "tdm.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <vector>

CZamkniecieVat::CZamkniecieVat(QWidget *owner)
    : m_owner(owner)
{
    // The default check asks through the main module and fails when there is none. The lambda
    // holds this and reads m_owner when called, so the object must still exist at that moment.
    hasloAwaryjne = [this] { return dmMain && dmMain->bOknoAwaria(m_owner); };
}

CZamkniecieVat::Stan CZamkniecieVat::stan() const
{
    // The caption set here remains when no open month is found, and also when there is no main
    // module or the query fails at once.
    Stan s;
    s.sDoZamkniecia = QStringLiteral("Zamknięty rok");
    if (!dmMain)
        return s;
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto q = fb::executeQuery(dmMain->dbGlowna, &tr,
                                  QStringLiteral("SELECT ID, NAZWA, COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY "
                                                 "WHERE ID > 0 ORDER BY ID"));
        bool bOtwarty = false;
        for (; !q->eof(); q->next()) {
            const int id = q->field(0).asInteger();
            const QString nazwa = q->field(1).asString();
            // Rows come in ascending ID, so the last closed month is the highest one flagged,
            // while bOtwarty keeps the first open one. With 1 to 3 closed and 4 to 12 open the
            // result is 3 and 4. A null flag counts as open.
            if (q->field(2).asInteger() == 1) {
                s.iOstatniZamkniety = id;
                s.sOstatniZamkniety = nazwa;
            } else if (!bOtwarty) {
                bOtwarty = true;
                s.iDoZamkniecia = id;
                s.sDoZamkniecia = nazwa;
            }
        }
        q->close();
        tr.commit();
    } catch (const std::exception &e) {
        ui::error(m_owner, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    return s;
}

bool CZamkniecieVat::bZamknij()
{
    if (!dmMain || !dmFinanse)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(sKlasaOkna()) < 1) {
        ui::error(m_owner, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji);
        return false;
    }
    const Stan s = stan();
    // A number above 12 means there is no month left to close, so the method ends without a
    // question or a message.
    if (s.iDoZamkniecia > 12)
        return false;
    if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Czy zamknąć miesiąc ") + s.sDoZamkniecia + QStringLiteral(" w Rejestrach VAT  ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    const bool bZamkniety = bZamknijMiesiac(s.iDoZamkniecia, s.sDoZamkniecia);
    // Parameters are read again whatever the outcome, as a refusal may mean that another
    // workstation has changed the months.
    if (DM)
        DM->vWczytajParametry();
    return bZamkniety;
}

// Carries the map of receipts as well as the text, so the caller can compose its own message. It
// derives from std::runtime_error, which is why its handler has to stand before the one for
// std::exception.
CZamkniecieVat::BrakSzablonu::BrakSzablonu(const QMap<QString, QStringList> &braki)
    : std::runtime_error(CDekretacjaPZ::sBezSzablonu(braki).toStdString())
    , m_braki(braki)
{
}

CZamkniecieVat::Zamkniecie CZamkniecieVat::zamknijMiesiac(fb::Database *db, fb::Transaction *tr, int iMiesiac,
                                                          const std::function<void(int)> &poDekrecie)
{
    // The month's row is held for the whole closing: a second workstation closing or
    // reopening at the same time waits or is refused, and the state is read again here.
    {
        auto m = fb::executeQuery(db, tr,
                                  QStringLiteral("SELECT COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? WITH LOCK"),
                                  {iMiesiac});
        // A missing row counts as not open. For month 4 the closing goes on only if row 4 exists
        // with flag 0 or null and none of the months 1 to 3 is open; COUNT returns a row in any
        // case, so the second query needs no eof test.
        const bool bOtwarty = !m->eof() && m->field(0).asInteger() == 0;
        m->close();
        auto w = fb::executeQuery(db, tr,
                                  QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 AND ID < ? "
                                                 "AND COALESCE(ZAVATOWANY, 0) = 0"),
                                  {iMiesiac});
        const bool bPierwszy = w->field(0).asInteger() == 0;
        w->close();
        if (!bOtwarty || !bPierwszy)
            throw BladDekretu(QStringLiteral("Stan miesięcy zmienił się na innym stanowisku; otwórz okno ponownie."));
    }

    // The receipts without a ledger document, from the source the parameters name.
    CDekretacjaPZ dekretacja(db, tr);
    dekretacja.poDekrecie = poDekrecie;
    const std::vector<CDekretacjaPZ::Przyjecie> przyjecia = dekretacja.przyjeciaMiesiaca(iMiesiac);

    // A warehouse without a template refuses the whole closing, naming its receipts:
    // closed, the month would keep them out of the ledger for good.
    const QMap<QString, QStringList> bezSzablonu = dekretacja.bezSzablonu(przyjecia);
    if (!bezSzablonu.isEmpty())
        throw BrakSzablonu(bezSzablonu);

    Zamkniecie z;
    z.iPrzyjec = int(przyjecia.size());
    int iDokument = 0;
    // Posting comes before the flag is set, and both belong to the caller's transaction: an
    // exception here leaves the month open and, once rolled back, no documents behind.
    z.iDekretow = dekretacja.iDekretuj(przyjecia, iDokument, iMiesiac, QStringLiteral("PZ - bez faktur"));

    fb::executeImmediate(*db, *tr,
                         QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = 1, DATA_ZAMKNIECIA_VAT = CURRENT_DATE "
                                        "WHERE ID = ?"),
                         {iMiesiac});
    return z;
}

void CZamkniecieVat::wycofajMiesiac(fb::Database *db, fb::Transaction *tr, int iMiesiac)
{
    // Only the last closed month: no later month may have been closed meanwhile.
    auto m = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? WITH LOCK"),
                              {iMiesiac});
    const bool bZamkniety = !m->eof() && m->field(0).asInteger() == 1;
    m->close();
    auto p = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID > ? AND ZAVATOWANY = 1"),
                              {iMiesiac});
    const bool bOstatni = p->field(0).asInteger() == 0;
    p->close();
    if (!bZamkniety || !bOstatni)
        throw BladDekretu(QStringLiteral("Stan miesięcy zmienił się na innym stanowisku; otwórz okno ponownie."));
    // Only the month's row is written; this method does not touch the ledger documents made by the
    // closing. The date is set on reopening too, so it tells when the state last changed, not that
    // the month is closed.
    fb::executeImmediate(*db, *tr,
                         QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = 0, DATA_ZAMKNIECIA_VAT = CURRENT_DATE "
                                        "WHERE ID = ?"),
                         {iMiesiac});
}

bool CZamkniecieVat::bZamknijMiesiac(int iMiesiac, const QString &sNazwa)
{
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    // Declared outside the try block because the counts are needed for the log and the messages
    // after the commit.
    Zamkniecie z;
    try {
        z = zamknijMiesiac(db, &tr, iMiesiac, poDekrecie);
        tr.commit();
    } catch (const BrakSzablonu &e) {
        // The rollback comes before the message, so the lock on the month's row is not kept while
        // the user reads it. The test covers a failure that has already ended the transaction.
        if (tr.inTransaction())
            tr.rollback();
        ui::error(m_owner, QStringLiteral("Nie wszystkie PZ zostaną zaksięgowane !"),
                  CDekretacjaPZ::sBezSzablonu(e.braki()) + QStringLiteral("\n\nMiesiąc ") + sNazwa
                      + QStringLiteral(" nie został zamknięty, nic nie zapisano."));
        return false;
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        // A BladDekretu brings its own text for the user; other exceptions are described by the
        // main module.
        const QString sPowod =
            dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : TdmMain::sOpisBledu(e);
        ui::error(m_owner, QStringLiteral("Uwaga! "),
                  QStringLiteral("Nie utworzono dekretów do PZ  - Zamknięcie niepoprawne\n") + sPowod
                      + QStringLiteral("\nMiesiąc ") + sNazwa + QStringLiteral(" pozostaje otwarty, nic nie zapisano."));
        return false;
    }
    // Logged only after the commit, so the entry stands for a closing that was really saved.
    dmMain->vZapisLog(QStringLiteral("VAT"), QStringLiteral("Zamknięto miesiąc %1 w rejestrach VAT (użytkownik %2, dekretów PZ: %3)")
                                                 .arg(sNazwa, dmMain->PobierzUzytkownik())
                                                 .arg(z.iDekretow));
    // A month without receipts is still closed; this is only a notice, and the message about the
    // closing follows it.
    if (z.iPrzyjec == 0)
        ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"),
                             QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: ") + QString::number(iMiesiac),
                             ui::MessageBox::Icon::Information);
    ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"),
                         QStringLiteral("Rejestr VAT został zamknięty!  Wszelkie zmiany w Rejestrze  \n z datą wcześniejszą  "
                                        "będą niemożliwe !"),
                         ui::MessageBox::Icon::Information);
    return true;
}

bool CZamkniecieVat::bWycofaj()
{
    if (!dmMain)
        return false;
    // Reopening needs level 3, where closing is content with 1, and the emergency password on top.
    if (dmMain->iPobierzUprawnienieOkna(sKlasaOkna()) < 3) {
        ui::error(m_owner, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania);
        return false;
    }
    // An empty function is treated as a refusal, so clearing hasloAwaryjne blocks reopening
    // instead of skipping the password.
    if (!hasloAwaryjne || !hasloAwaryjne()) {
        ui::error(m_owner, QStringLiteral("Błąd."), QStringLiteral("Nie dokonano wycofania z zamknięcia m-ca!"));
        return false;
    }
    const Stan s = stan();
    if (s.iOstatniZamkniety <= 0) {
        ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"), QStringLiteral("Żaden miesiąc nie jest zamknięty w rejestrach VAT."),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Czy wycofujesz się z zamkniętego  miesiąca : ") + s.sOstatniZamkniety
                                 + QStringLiteral(" w Rejestrach VAT  ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    try {
        // The number comes from the state read before the question; wycofajMiesiac throws if that
        // month has since been reopened or a later one closed, and nothing is saved.
        wycofajMiesiac(db, &tr, s.iOstatniZamkniety);
        tr.commit();
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        const QString sPowod =
            dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : TdmMain::sOpisBledu(e);
        ui::error(m_owner, QStringLiteral("Błąd"), QStringLiteral("Błąd zapisu ") + sPowod);
        return false;
    }
    dmMain->vZapisLog(QStringLiteral("VAT"), QStringLiteral("Wycofano zamknięcie miesiąca %1 w rejestrach VAT (użytkownik %2)")
                                                 .arg(s.sOstatniZamkniety, dmMain->PobierzUzytkownik()));
    if (DM)
        DM->vWczytajParametry();
    return true;
}
