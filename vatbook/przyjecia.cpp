/*
 * Reads, saves, deletes and assigns goods receipts, kept in RE_PZ or, for assigning and detaching,
 * also in XQ_DOKUMENTY. Plain reads go through odczytvat; each writing function opens one
 * transaction and commits it as its last database step, so its changes take effect together. A
 * negative ID_FAKTURY means "no invoice" throughout: przyjecie reports it for a null, vUsun writes
 * it and bPrzypisz requires it.
 */
#include "przyjecia.h"

#include "dekretacjapz.h"
#include "odczytvat.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace przyjecia {

namespace {

fb::Database *bazaPrzyjec()
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return sesjaMain()->dbGlowna;
}

} // namespace

Przyjecie przyjecie(int iId)
{
    Przyjecie p;
    const QList<QVariantList> w = odczytvat::wiersze(
        bazaPrzyjec(), QStringLiteral("SELECT DATA_DOKUMENTU, NR_DOKUMENTU, ID_MAGAZYNU, WARTOSC, ID_FAKTURY FROM RE_PZ WHERE ID = ?"), {iId});
    // bJest is set only below, once a row has been found.
    if (w.isEmpty())
        return p;
    const QVariantList &r = w.first();
    p.bJest = true;
    // These flags keep a null number or value apart from a real 0, since iNr turns a null into 0.
    p.bNr = !r.at(1).isNull();
    p.bWartosc = !r.at(3).isNull();
    p.data = r.at(0).isNull() ? QDate() : r.at(0).toDateTime().date();
    p.iNr = r.at(1).isNull() ? 0 : r.at(1).toInt();
    p.iMagazyn = r.at(2).isNull() ? 0 : r.at(2).toInt();
    p.wartosc = r.at(3).isNull() ? sys::Decimal() : r.at(3).value<sys::Decimal>();
    p.iFaktura = r.at(4).isNull() ? -1 : r.at(4).toInt();
    return p;
}

QDateTime tWystawieniaFaktury(int iFaktura)
{
    const QVariant v = odczytvat::wartosc(bazaPrzyjec(), QStringLiteral("SELECT DATA_WYSTAWIENIA FROM DOK_FZ WHERE ID = ?"), {iFaktura});
    return v.isNull() ? QDateTime() : v.toDateTime();
}

// iKod and iFaktura are used only for a new receipt; a change leaves the document code and the
// invoice as they are. Returns the receipt's ID, new or given.
int iZapisz(bool bNowe, int iId, int iKod, int iFaktura, const Przyjecie &p, const QString &sUzytkownik)
{
    fb::Database *db = bazaPrzyjec();
    fb::Transaction tr(db);
    // The fiscal period of the receipt's month, -1 when this year's database has no such month
    // (a date of another year included).
    int iOkres = -1;
    {
        // The period's ID is matched with the month number, and a null ROK counts as the receipt's
        // own year. A receipt of March 2024 looks for ID 3 with ROK 2024 or null.
        auto o = fb::executeQuery(db, &tr, QStringLiteral("SELECT ID FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? AND COALESCE(ROK, ?) = ?"),
                                  {p.data.month(), p.data.year(), p.data.year()});
        if (!o->eof())
            iOkres = o->field(0).asInteger();
        o->close();
    }
    const QDateTime tData(p.data, QTime(0, 0));
    const QDateTime tTeraz = QDateTime::currentDateTime();
    const QVariant kwota = QVariant::fromValue(p.wartosc);
    if (bNowe) {
        // The ID is drawn before the insert so that it can be returned to the caller.
        iId = int(fb::generatorNext(*db, tr, QStringLiteral("GEN_RE_PZ_ID")));
        fb::executeImmediate(*db, tr,
                             QStringLiteral("INSERT INTO RE_PZ (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, ID_FAKTURY, "
                                            "NR_DOKUMENTU, DATA_DOKUMENTU, KOREKTA, ZATWIERDZONY, BLOKADA, WARTOSC, DODAL, "
                                            "DATA_DODANIA) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)"),
                             {iId, iOkres, p.iMagazyn, iKod, iFaktura, p.iNr, tData, kwota, sUzytkownik, tTeraz});
    } else {
        // Read before the update, as vDekretujPonownie is given the receipt as it stood earlier.
        // The reposting shares this transaction, so the changed receipt and its new posting are
        // committed together. A receipt without a document ID above 0 is just updated.
        const CDekretacjaPZ::Przyjecie przed = CDekretacjaPZ(db, &tr).przyjecie(iId);
        fb::executeImmediate(*db, tr,
                             QStringLiteral("UPDATE RE_PZ SET ID_OKRESU = ?, ID_MAGAZYNU = ?, NR_DOKUMENTU = ?, DATA_DOKUMENTU = ?, "
                                            "WARTOSC = ?, ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID = ?"),
                             {iOkres, p.iMagazyn, p.iNr, tData, kwota, sUzytkownik, tTeraz, iId});
        if (przed.id > 0 && przed.dokument > 0)
            CDekretacjaPZ(db, &tr).vDekretujPonownie(przed);
    }
    tr.commit();
    return iId;
}

void vUsun(int iId, bool bZXq)
{
    fb::Database *db = bazaPrzyjec();
    fb::Transaction tr(db);
    // Here the document itself stays and only loses its invoice, whereas a row of RE_PZ is
    // deleted.
    if (bZXq)
        fb::executeImmediate(*db, tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_FAKTURY = -1 WHERE ID = ?"), {iId});
    else
        fb::executeImmediate(*db, tr, QStringLiteral("DELETE FROM RE_PZ WHERE ID = ?"), {iId});
    tr.commit();
}

bool bPrzypisz(const QString &sTabela, int iId, int iFaktura)
{
    // A table name cannot be a statement parameter and goes into the SQL text, so only these two
    // names are let through.
    if (sTabela != QLatin1String("RE_PZ") && sTabela != QLatin1String("XQ_DOKUMENTY"))
        throw std::logic_error("Nieznana tabela przyjęć.");
    fb::Database *db = bazaPrzyjec();
    fb::Transaction tr(db);
    // A receipt another workstation assigned meanwhile is not taken from its invoice.
    auto u = fb::executeQuery(db, &tr, QStringLiteral("UPDATE %1 SET ID_FAKTURY = ? WHERE ID = ? AND ID_FAKTURY < 0").arg(sTabela),
                              {iFaktura, iId});
    // The condition ID_FAKTURY < 0 makes test and assignment one statement: 0 rows means the
    // receipt is absent or already has an invoice. The count is taken before the statement is
    // released, and that happens before the commit.
    const bool bZmieniony = u->rowsAffected() == 1;
    u.reset();
    tr.commit();
    return bZmieniony;
}

} // namespace przyjecia
