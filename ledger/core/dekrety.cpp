// Postings: added with accounts named by symbol, deleted by a column's text, counted.
#include "tdmfinanse.h"

#include "cibwyjatek.h"
#include "cjv.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>

#include <memory>

int TdmFinanse::iDodajDekret(fb::Query *query, int iDokumentId, const QString &sWn, const QString &sMa, double dKwota,
                             const QString &sTresc, const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci,
                             const QString &sNrRach, int iZaksiegowany, const QString &sParagraf)
{
    const QString sNazwa = QStringLiteral("iDodajDekret");
    fb::Database *db = bazaDla(query);
    fb::Transaction *tr = transakcjaDla(query);
    QVariant okres;
    QVariant dataDokumentu;
    try {
        auto dok = fb::executeQuery(db, tr, QStringLiteral("SELECT ID_OKRESU, DATA_DOKUMENTU, ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"),
                          {iDokumentId});
        if (!dok->open() || dok->eof()) {
            ui::showMessage(sBrakDokumentu);
            return -1;
        }
        if (dok->field(2).asInteger() == 1) {
            ui::showMessage(sDokumentZaksiegowany);
            return -1;
        }
        okres = dok->field(0).value();
        dataDokumentu = dok->field(1).value();
    } catch (const std::exception &e) {
        vPokazBlad(sNazwa, e);
    }

    // A symbol missing from the chart becomes an analytic account under its synthetic one.
    CJV konto(this, db, tr, dmMain->PobierzUzytkownik());
    auto idKonta = [&](const QString &sSymbol) {
        if (sSymbol.isEmpty())
            return 0;
        try {
            // "ID + 0": the symbol's index finds the row and the few matches are sorted; ordering by the
            // key itself would walk the whole chart along it.
            auto k = fb::executeQuery(db, tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ? ORDER BY ID + 0"),
                            {sSymbol});
            if (k->open() && !k->eof() && k->field(0).asInteger() >= 1)
                return k->field(0).asInteger();
            k.reset();
            return konto.iDodajKontoAnalityczne(-1, sSymbol.left(3), sSymbol.mid(4), QStringLiteral("DODANE PODCZAS TRAN"), -100);
        } catch (const std::exception &e) {
            vPokazBlad(sNazwa, e);
            return 0;
        }
    };
    const int iWn = idKonta(sWn);
    const int iMa = idKonta(sMa);

    try {
        auto lp = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {iDokumentId});
        const int iLp = lp->field(0).asInteger() + 1;
        lp.reset();
        const int id = int(fb::generatorNext(*db, *tr, QStringLiteral("GEN_JV_DEKRETY_ID")));
        const QVariant kwota = QVariant::fromValue(sys::Decimal::fromDouble(dKwota, 2));
        fb::executeQuery(db, tr, QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, "
            "KWOTA, DATA_OP_GOSP, NR_RACH, DATA_PLATNOSCI, ZAKSIEGOWANY, ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, "
            "ID_ZADANIE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, NULL)"),
               {id, iDokumentId, okres, iLp, sTresc, iWn, sWn.isEmpty() ? QVariant() : QVariant(sWn), iMa,
                sMa.isEmpty() ? QVariant() : QVariant(sMa), kwota,
                bDataPodana(tDataOperacji) ? QVariant(tDataOperacji) : dataDokumentu, sNrRach,
                bDataPodana(tDataPlatnosci) ? QVariant(tDataPlatnosci) : QVariant(), iZaksiegowany,
                sParagraf.isEmpty() ? QVariant() : QVariant(sParagraf), dmMain->PobierzUzytkownik(),
                QDateTime(QDate::currentDate(), QTime(0, 0))});
        tr->commitRetaining();
        return id;
    } catch (const fb::Error &e) {
        vPokazBlad(sNazwa, e, QStringLiteral("Error updating "));
    } catch (const std::exception &e) {
        vPokazBlad(sNazwa, e);
    }
    return -1;
}

int TdmFinanse::iUsunDekretyTekst(int iDokumentId, const QString &sKolumna, const QString &sWartosc)
{
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmDokumentyDane")) < 3) {
        ui::error(nullptr, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania);
        return 0;
    }
    fb::Database *db = dmMain->dbGlowna;
    int iUsuniete = 0;
    try {
        auto dok = fb::executeQuery(db, tsnDek, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
        if (!dok->open() || dok->eof())
            return 0;
        if (dok->field(0).asInteger() == 1) {
            ui::warning(nullptr, QStringLiteral("Ostrzeżenie"), sDokumentZaksiegowany);
            return 0;
        }
        dok.reset();
        if (sKolumna.isEmpty() && !sWartosc.isEmpty())
            return 0;
        QString sPole = QStringLiteral("ID");
        if (!sKolumna.isEmpty()) {
            // The column name goes into the statement text, so it must be one of the table's.
            auto kol = fb::executeQuery(db, tsnDek, QStringLiteral(
                "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'JV_DEKRETY' AND TRIM(RDB$FIELD_NAME) = ?"),
                              {sKolumna.toUpper()});
            if (!fb::isPlainIdentifier(sKolumna) || kol->field(0).asInteger() == 0)
                return 0;
            sPole = sKolumna.toUpper();
        }
        auto dekrety = fb::executeQuery(db, tsnDek, QStringLiteral("SELECT ID, ") + sPole
                                              + QStringLiteral(" AS WARTOSC FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP, ID"),
                              {iDokumentId});
        QList<int> doUsuniecia;
        while (dekrety->open() && !dekrety->eof()) {
            if (sKolumna.isEmpty() || (!dekrety->field(1).isNull() && dekrety->field(1).asString() == sWartosc))
                doUsuniecia << dekrety->field(0).asInteger();
            dekrety->next();
        }
        dekrety.reset();
        for (int id : doUsuniecia) {
            auto d = fb::executeQuery(db, tsnDek, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = ?"), {id});
            iUsuniete += int(d->rowsAffected());
        }
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("iUsunDekretyTekst"), e);
        try {
            tsnDek->rollbackRetaining();
        } catch (const std::exception &) {
        }
        return 0;
    }
    if (tsnDek->inTransaction()) {
        try {
            tsnDek->commitRetaining();
        } catch (const std::exception &) {
            tsnDek->rollbackRetaining();
            return -1;
        }
    }
    return iUsuniete;
}

int TdmFinanse::iIloscDekretowNaKoncie(int iKontoId, int iZKontem)
{
    try {
        const QString sql = iZKontem != 0
            ? QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY d WHERE "
                             "d.ID_KONTO_WN IN (SELECT ID FROM JV_PLANKONT WHERE ID = ? OR ID_NAD = ?) OR "
                             "d.ID_KONTO_MA IN (SELECT ID FROM JV_PLANKONT WHERE ID = ? OR ID_NAD = ?)")
            : QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT k JOIN JV_DEKRETY d ON d.ID_KONTO_WN = k.ID OR "
                             "d.ID_KONTO_MA = k.ID WHERE k.ID_NAD = ? AND k.ID <> ?");
        const QVariantList parametry = iZKontem != 0 ? QVariantList{iKontoId, iKontoId, iKontoId, iKontoId}
                                                     : QVariantList{iKontoId, iKontoId};
        auto s = fb::executeQuery(dmMain->dbGlowna, tsnDek, sql, parametry);
        return s->field(0).asInteger();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Module dmFinanse <iIloscDekretowNaKoncie> \n") + fb::errorText(e));
        return -1;
    }
}
