// Document heads: creation in an open period, numbering, copying and deletion.
#include "tdmfinanse.h"

#include "cibwyjatek.h"
#include "ledger/admin/cjvadmin.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QString sMiesiac(int iOkres)
{
    return QStringLiteral("%1").arg(iOkres, 2, 10, QLatin1Char('0'));
}

} // namespace

QString sNumerWgMaski(const QString &sMaska, const QString &sKod, int iNumer, int iOkres, int iRok)
{
    QString wynik;
    if (sMaska.isEmpty()) {
        wynik = sKod + QLatin1Char('/') + QStringLiteral("%1").arg(iNumer, 5, 10, QLatin1Char('0'));
    } else {
        // Tokens end with ';'; what follows the last one is not part of the mask.
        QStringList tokeny = sMaska.split(QLatin1Char(';'));
        tokeny.removeLast();
        for (const QString &t : tokeny) {
            const QChar c = t.isEmpty() ? QChar() : t.at(0);
            if (c == QLatin1Char('C'))
                wynik += QStringLiteral("%1").arg(iNumer, int(t.size()), 10, QLatin1Char('0'));
            else if (c == QLatin1Char('N'))
                wynik += QString::number(iNumer);
            else if (c == QLatin1Char('K'))
                wynik += sKod;
            else if (c == QLatin1Char('M'))
                wynik += sMiesiac(iOkres);
            else if (c == QLatin1Char('R'))
                wynik += t.size() == 2 ? QStringLiteral("%1").arg(iRok % 100, 2, 10, QLatin1Char('0'))
                                       : QString::number(iRok);
            else
                wynik += t;
        }
    }
    // NUMER_DOK holds 40 characters; a longer number would fail the whole insert.
    return wynik.left(40);
}

int iWolnyNumer(const QList<int> &numery, int iStart)
{
    const int n = int(numery.size());
    if (n == 0)
        return 1;
    if (iStart >= n)
        return numery.last() + 1;
    for (int p = std::max(iStart, 1); p < n; ++p)
        if (numery.at(p) - numery.at(p - 1) > 1)
            return numery.at(p - 1) + 1;
    return numery.last() + 1;
}

int TdmFinanse::iSprawdzOkres(int iOkres)
{
    std::unique_ptr<fb::Sql> s(dmMain->ibStworzIBSQL(
        true, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ") + QString::number(iOkres), false));
    return -1;
}

QString TdmFinanse::sDokumentNumer(int iNumer, int iKodId, int iOkres)
{
    int iRok = QDate::currentDate().year();
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres});
        if (s->open() && !s->eof() && !s->field(0).isNull())
            iRok = s->field(0).asInteger();
    } catch (const std::exception &) {
    }
    QString sKod;
    std::unique_ptr<fb::Sql> k(dmMain->objUtworzTIBSQL(
        true, QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ") + QString::number(iKodId)));
    if (k && k->open() && !k->eof()) {
        sKod = k->field(0).asString();
        if (iNumer < 0)
            iNumer = iZnajdzNumerDokumentu(queDok, -1, iKodId, iOkres);
    }
    return sNumerWgMaski(sMaskaDok, sKod, iNumer, iOkres, iRok);
}

namespace {

// Numbers of one numbering scope seen without a gap from `od` to `do_`, while the generator that
// every deleted document or changed number, code or period moves stood at `zmiany`. Numbers
// only come into a scope otherwise, so while it stands no gap can open in the range.
struct Ciagle {
    int od = 0, do_ = 0;
    qint64 zmiany = -1;
};

QHash<QString, Ciagle> &ciagleZakresy()
{
    static QHash<QString, Ciagle> zakresy;
    return zakresy;
}

// The next free number by the rule without reading the scope's numbers: the value at the start
// position along the index, then the first gap above it, walked from where the scope was last
// seen without one. Empty when anything stands in the way (a document another session is
// changing, an older database): the caller then reads every number.
std::optional<int> iNumerPoIndeksie(fb::Database *db, const QString &sKlucz, const QString &sWarunek,
                                    const QVariantList &zakres, int iStart)
{
    fb::Transaction tr(db);
    // Committed numbers only, and a row another session is changing is reported, not read past:
    // what is taken as seen without a gap is so for everyone.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("no_rec_version"), QStringLiteral("nowait"),
                  QStringLiteral("read")});
    try {
        tr.start();
        const qint64 iZmiany = fb::generatorNext(*db, tr, QStringLiteral("GEN_JV_DOKUMENTY_NUMERY"), 0);
        auto wartosc = [&](int iPozycja) -> std::optional<int> {
            QVariantList p = zakres;
            p << iPozycja + 1 << iPozycja + 1;
            auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT COALESCE(INDEKS_RDOK, 0) FROM JV_DOKUMENTY WHERE ")
                                                   + sWarunek + QStringLiteral(" ORDER BY INDEKS_RDOK ROWS ? TO ?"), p);
            if (!s->open() || s->eof())
                return std::nullopt;
            return s->field(0).asInteger();
        };
        if (iStart >= 1 && !wartosc(iStart)) {
            // Not more numbers than the start position: past the highest, read along the index.
            auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT COALESCE(INDEKS_RDOK, 0) FROM JV_DOKUMENTY WHERE ")
                                                   + sWarunek + QStringLiteral(" ORDER BY INDEKS_RDOK"), zakres);
            int iOstatni = 0;
            bool bJest = false;
            while (s->open() && !s->eof()) {
                iOstatni = s->field(0).asInteger();
                bJest = true;
                s->next();
            }
            s.reset();
            tr.commit();
            return bJest ? iOstatni + 1 : 1;
        }
        const std::optional<int> a = wartosc(std::max(iStart, 1) - 1);
        if (!a) {
            tr.commit();
            return 1;
        }
        // The lowest number above a that nobody holds.
        Ciagle &c = ciagleZakresy()[sKlucz];
        const bool bZnany = c.zmiany == iZmiany && c.od <= *a && *a <= c.do_;
        int x = bZnany ? c.do_ : *a;
        QVariantList p = zakres;
        p << x;
        auto s = fb::executeQuery(db, &tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ") + sWarunek
                                               + QStringLiteral(" AND INDEKS_RDOK >= ? ORDER BY INDEKS_RDOK"), p);
        while (s->open() && !s->eof()) {
            const int y = s->field(0).asInteger();
            if (y > x + 1)
                break;
            x = std::max(x, y);
            s->next();
        }
        s.reset();
        tr.commit();
        c = Ciagle{bZnany ? c.od : *a, x, iZmiany};
        return x + 1;
    } catch (const std::exception &) {
        if (tr.inTransaction())
            tr.rollback();
        ciagleZakresy().remove(sKlucz);
        return std::nullopt;
    }
}

} // namespace

int TdmFinanse::iZnajdzNumerDokumentu(fb::Query *, int, int iKodId, int iOkres)
{
    try {
        fb::Database *db = queDok->database() ? queDok->database() : dmMain->dbGlowna;
        QString sWarunek = QStringLiteral("1 = 1");
        QVariantList parametry;
        if (bNumerRdok) {
            sWarunek += QStringLiteral(" AND RODZAJ_ID = ?");
            parametry << iKodId;
        }
        if (bNumerOkres) {
            sWarunek += QStringLiteral(" AND ID_OKRESU = ?");
            parametry << iOkres;
        }
        int iStart = 1;
        if (bNumerRdok)
            iStart = int(fb::generatorNext(*db, *tsnDek, QStringLiteral("KD_") + QString::number(iKodId), 0));
        const QString sKlucz = db->databaseName() + QStringLiteral("|%1|%2|%3|%4")
                                   .arg(int(bNumerRdok)).arg(int(bNumerOkres))
                                   .arg(bNumerRdok ? iKodId : 0).arg(bNumerOkres ? iOkres : 0);
        if (const std::optional<int> n = iNumerPoIndeksie(db, sKlucz, sWarunek, parametry, iStart))
            return *n;
        auto s = fb::executeQuery(db, tsnDek, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ") + sWarunek
                                                  + QStringLiteral(" ORDER BY INDEKS_RDOK"), parametry);
        QList<int> numery;
        while (s->open() && !s->eof()) {
            numery << s->field(0).asInteger();
            s->next();
        }
        return iWolnyNumer(numery, iStart);
    } catch (const std::exception &e) {
        ui::showMessage(objWyjatek ? objWyjatek->sTekstWyjatku(e) : fb::errorText(e));
        return -1;
    }
}

int TdmFinanse::iWstawDokumentJV(fb::Database *db, fb::Transaction *tr, int iOkres, int iNumer, int iKodId,
                                 const QString &sPodrodzaj, const QDateTime &tDataDokumentu,
                                 const QDateTime &tDataWprowadzenia, const QString &sOpis, const QString &sImportInfo)
{
    if (!objAdmin || !objAdmin->bMiesiacOtwarty(iOkres, false))
        throw BladDekretu(QStringLiteral("Wybrany miesiąc jest już zamknięty"));
    const int id = int(fb::generatorNext(*db, *tr, QStringLiteral("GEN_JV_DOKUMENTY_ID")));
    // One search gives both the sequence number and the number text.
    const int iIndeks = iNumer < 0 ? iZnajdzNumerDokumentu(queDok, -1, iKodId, iOkres) : iNumer;
    const QString sNumer = sDokumentNumer(iIndeks, iKodId, iOkres);
    fb::Sql s(db, tr);
    s.setSql(QStringLiteral(
        "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, PODRODZAJ, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
        "OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, "
        "ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, DODAL, DATA_DODANIA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?)"));
    const QVariantList wartosci = {id, iOkres, iKodId, sPodrodzaj, sNumer, id, QString::number(id), iIndeks, sOpis,
                                   tDataDokumentu.isValid() ? QVariant(tDataDokumentu) : QVariant(), tDataWprowadzenia,
                                   sImportInfo.isEmpty() ? QVariant() : QVariant(sImportInfo),
                                   dmMain->PobierzUzytkownik(), QDateTime(QDate::currentDate(), QTime(0, 0))};
    for (int i = 0; i < wartosci.size(); ++i)
        s.params()[i].setValue(wartosci[i]);
    s.execQuery();
    return id;
}

int TdmFinanse::iDodajDokumentJV(fb::Query *query, int iOkres, int iNumer, int iKodId, const QString &sPodrodzaj, int,
                                 const QDateTime &tDataDokumentu, const QDateTime &tDataWprowadzenia,
                                 const QString &sOpis, const QString &sImportInfo)
{
    const QString sTytul = QStringLiteral("Błąd dopisu dokumentu JV");
    fb::Database *db = bazaDla(query);
    fb::Transaction *tr = transakcjaDla(query);
    try {
        const int id = iWstawDokumentJV(db, tr, iOkres, iNumer, iKodId, sPodrodzaj, tDataDokumentu, tDataWprowadzenia,
                                        sOpis, sImportInfo);
        tr->commitRetaining();
        return id;
    } catch (const BladDekretu &e) {
        ui::error(nullptr, sTytul, e.tekst());
        return -1;
    } catch (const std::exception &e) {
        ui::error(nullptr, sTytul, objWyjatek->sTekstWyjatku(e));
        return -1;
    }
}

int TdmFinanse::iKlonujDokument(int iDokumentId, int)
{
    fb::Database *db = dmMain->dbGlowna;
    try {
        auto zrodlo = fb::executeQuery(db, tsnDek, QStringLiteral("SELECT RODZAJ_ID, SYSTEMOWY FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
        if (!zrodlo->open() || zrodlo->eof()) {
            ui::error(nullptr, QStringLiteral("Błąd"), sBrakDokumentu);
            return -1;
        }
        const int iKod = zrodlo->field(0).asInteger();
        const bool bSystemowy = zrodlo->field(1).asInteger() == 1;
        zrodlo->close();
        const int iOkres = dmMain->PobierzOkresJV();
        const QDateTime tData = dmMain->PobierzProgramData();
        const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
        const QString sUzytkownik = dmMain->PobierzUzytkownik();
        const int id = int(fb::generatorNext(*db, *tsnDek, QStringLiteral("GEN_JV_DOKUMENTY_ID")));
        const int iIndeks = iZnajdzNumerDokumentu(queDok, -1, iKod, iOkres);
        const QString sNumer = sDokumentNumer(iIndeks, iKod, iOkres);
        fb::executeQuery(db, tsnDek, QStringLiteral(
            "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, PODRODZAJ, NR_DZIENNIKA, ID_DOKUM_ZRODL, NUMER_DOK, "
            "INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, DATA_KSIEGOWANIA, SUMA_WINIEN, "
            "SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, DODAL, "
            "DATA_DODANIA, ZMIENIL, DATA_ZMIANY) "
            "SELECT ?, ?, RODZAJ_ID, PODRODZAJ, NR_DZIENNIKA, NULL, ?, ?, ?, ?, OPIS, ?, ?, NULL, SUMA_WINIEN, SUMA_MA, "
            "SUMA_WINIEN_P, SUMA_MA_P, 0, ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, ?, ?, NULL, NULL "
            "FROM JV_DOKUMENTY WHERE ID = ?"),
               {id, iOkres, sNumer, id, QString::number(id), iIndeks, tData, tData, sUzytkownik, tDzis, iDokumentId});
        // Postings the transfer rules generated are made again by the rules from their
        // copied origins; copying them too would book every transfer twice.
        auto dekrety = fb::executeQuery(db, tsnDek, QStringLiteral(
            "SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND ID_PRZENIESIENIA IS NULL ORDER BY LP, ID"), {iDokumentId});
        QList<int> idDekretow;
        while (dekrety->open() && !dekrety->eof()) {
            idDekretow << dekrety->field(0).asInteger();
            dekrety->next();
        }
        dekrety->close();
        for (int iDekret : idDekretow) {
            const int iNowy = int(fb::generatorNext(*db, *tsnDek, QStringLiteral("GEN_JV_DEKRETY_ID")));
            fb::executeQuery(db, tsnDek, QStringLiteral(
                "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, "
                "WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY, ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, "
                "ZMIENIL, DATA_ZMIANY, ID_ZADANIE, DATA_FAKTURY) "
                "SELECT ?, ?, ?, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, ?, "
                "NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, 0, "
                "ID_PRZENIESIENIA, PARAGRAF, ?, ?, NULL, NULL, ID_ZADANIE, DATA_FAKTURY FROM JV_DEKRETY WHERE ID = ?"),
                   {iNowy, id, iOkres, tData, sUzytkownik, tDzis, iDekret});
        }
        // The head came with the source's sums; the copy's own postings decide them.
        if (!bSystemowy)
            fb::executeQuery(db, tsnDek, QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {id});
        tsnDek->commitRetaining();
        return id;
    } catch (const std::exception &e) {
        try {
            tsnDek->rollbackRetaining();
        } catch (const std::exception &) {
        }
        ui::error(nullptr, QStringLiteral("Błąd"), objWyjatek->sTekstWyjatku(e));
        return -1;
    }
}

int TdmFinanse::iUsunDokumentJV(fb::Query *query, int iDokumentId)
{
    if (!ui::confirm(nullptr, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz usunąć ten dokument księgowy?")))
        return 0;
    if (query) {
        try {
            fb::Field *pole = query->active() ? query->findField(QStringLiteral("ID")) : nullptr;
            if (!pole || query->isEmpty() || pole->isNull()) {
                ui::error(nullptr, QStringLiteral("Błąd"), QStringLiteral("Brak dokumentu!"));
                return 0;
            }
            if (query->updateObject() && !query->updateObject()->deleteSql.isEmpty()) {
                query->deleteRecord();
            } else {
                fb::executeQuery(query->database(), query->transaction(), QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"),
                       {pole->value()});
                query->refresh();
            }
            query->transaction()->commitRetaining();
            return 1;
        } catch (const std::exception &e) {
            ui::error(nullptr, QStringLiteral("Błąd usuwania"), objWyjatek->sTekstWyjatku(e));
            return 0;
        }
    }
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
        const bool bUsuniety = s->rowsAffected() > 0;
        s.reset();
        dmMain->tsnGlowna->commitRetaining();
        return bUsuniety ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}
