// Postings: added with accounts named by symbol, deleted by a column's text, counted.
#include "tdmfinanse.h"

#include "cibwyjatek.h"
#include "cjv.h"
#include "cjvadmin.h"
#include "paczkadekretow.h"

#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The posting columns' NUMERIC(15,2): thirteen digits before the point, two after.
constexpr std::int64_t kNajwiekszaKwota = 999'999'999'999'999;

QString sKwotaTekst(const QString &sLiczba)
{
    QString t = sLiczba;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

BladDekretu bladKwoty(const QString &sKwota)
{
    return BladDekretu(QStringLiteral("Kwota %1 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem "
                                      "i 2 po przecinku).").arg(sKwotaTekst(sKwota)));
}

bool bKonfliktBlokady(const fb::Error &e)
{
    return e.hasCode(fb::codes::lock_conflict) || e.hasCode(fb::codes::deadlock) || e.hasCode(fb::codes::update_conflict);
}

// Called from the handler of an insert that `e` refused at line number iLp: the number to try
// next (iNowy, the document's free one). While another session holds the number or the
// document's row, waits a moment and tries again, for two seconds at most; rethrows what is no
// such clash, and reports a clash that lasts as a lock conflict.
int iLpPoKolizji(const fb::Error &e, int iLp, const std::function<int()> &wolnyLp, const QElapsedTimer &czas)
{
    const bool bZajety = e.hasCode(fb::codes::unique_key_violation) || e.hasCode(fb::codes::no_dup);
    const bool bKonflikt = bKonfliktBlokady(e);
    if (!bZajety && !bKonflikt)
        throw;
    const int iNowy = wolnyLp();
    if (bKonflikt || iNowy == iLp) {
        if (czas.elapsed() > 2000) {
            if (bKonflikt)
                throw;
            throw fb::Error({fb::codes::lock_conflict}, e.sqlCode(), e.message());
        }
        QThread::msleep(5);
    }
    return iNowy;
}

// A symbol the chart lacks is made as an analytic account under the synthetic account of its
// first three characters, numbered by the characters from the fifth on. Refused, naming the
// symbol and what is missing, when that cannot be done.
void vSprawdzNoweKonto(fb::Database *db, fb::Transaction *tr, const QString &sSymbol, int iZnalezione,
                       const QString &sStrona)
{
    if (sSymbol.isEmpty() || iZnalezione >= 1)
        return;
    const QString sPoczatek = QStringLiteral("Konta %1 (strona %2) nie ma w planie kont i nie można go dodać: ");
    if (sSymbol.trimmed().isEmpty())
        throw BladDekretu(QStringLiteral("Symbol konta po stronie %1 składa się z samych spacji.").arg(sStrona));
    const QString sSyntetyka = sSymbol.left(3);
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND NUMER = ?"),
                              {sSyntetyka});
    if (s->field(0).asInteger() == 0)
        throw BladDekretu((sPoczatek + QStringLiteral("brak konta syntetycznego %3.")).arg(sSymbol, sStrona, sSyntetyka));
    if (sSymbol.mid(4).trimmed().isEmpty())
        throw BladDekretu((sPoczatek + QStringLiteral("symbol nie ma numeru analitycznego po koncie syntetycznym %3 "
                                                      "i separatorze (np. %3-1).")).arg(sSymbol, sStrona, sSyntetyka));
}

} // namespace

sys::Decimal TdmFinanse::kwotaKolumny(const sys::Decimal &kwota)
{
    sys::Decimal d;
    try {
        d = kwota.rescaled(2);
    } catch (const std::exception &) {
        throw bladKwoty(kwota.toString());
    }
    if (d != kwota || d.mantissa() > kNajwiekszaKwota || d.mantissa() < -kNajwiekszaKwota)
        throw bladKwoty(kwota.toString());
    return d;
}

sys::Decimal TdmFinanse::kwotaKolumny(double dKwota)
{
    const QString sKwota = QLocale::c().toString(dKwota, 'g', QLocale::FloatingPointShortest);
    // Below 10^13 the double's 15 significant digits hold every grosz, so one rounding gives
    // the amount the caller meant; above it the grosze are already lost.
    if (!std::isfinite(dKwota) || std::fabs(dKwota) >= 1e13)
        throw bladKwoty(sKwota);
    try {
        return kwotaKolumny(sys::Decimal::fromDouble(dKwota, 2));
    } catch (const BladDekretu &) {
        throw bladKwoty(sKwota);
    }
}

int TdmFinanse::iWolnyLp(fb::Database *db, fb::Transaction *tr, int iDokumentId)
{
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*), COALESCE(MAX(LP), 0) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"),
                              {iDokumentId});
    const int iLp = s->field(0).asInteger() + 1;
    const int iMax = s->field(1).asInteger();
    s.reset();
    if (iLp > iMax)
        return iLp;
    auto z = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = ?"),
                              {iDokumentId, iLp});
    return z->field(0).asInteger() == 0 ? iLp : iMax + 1;
}

TdmFinanse::Glowka TdmFinanse::glowkaDokumentu(fb::Database *db, fb::Transaction *tr, int iDokumentId)
{
    auto dok = fb::executeQuery(db, tr, QStringLiteral("SELECT ID_OKRESU, DATA_DOKUMENTU, ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"),
                                {iDokumentId});
    if (!dok->open() || dok->eof())
        throw BladDekretu(sBrakDokumentu);
    Glowka g;
    g.okres = dok->field(0).value();
    g.dataDokumentu = dok->field(1).value();
    if (!dok->field(2).isNull() && dok->field(2).asInteger() == 1)
        throw BladDekretu(sDokumentZaksiegowany);
    return g;
}

void TdmFinanse::vZapiszDekret(fb::Query *dekrety, int iDokumentId, int iKontoRozliczane)
{
    if (!dekrety || !dekrety->active() || !dekrety->isEditing())
        throw fb::Error(QStringLiteral("Dekret nie jest w trybie edycji lub dopisu."));
    fb::Database *db = dekrety->database();
    fb::Transaction *tr = dekrety->transaction();
    const QString sUzytkownik = dmMain ? sesjaMain()->PobierzUzytkownik() : QString();
    const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
    auto ustaw = [&](const char *sPole, const QVariant &v) {
        if (fb::Field *f = dekrety->findField(QLatin1String(sPole)))
            f->setValue(v);
    };
    if (fb::Field *k = dekrety->findField(QStringLiteral("KWOTA")); k && !k->isNull())
        kwotaKolumny(k->asDecimal());
    if (dekrety->state() == fb::DataSetState::Insert) {
        const Glowka g = glowkaDokumentu(db, tr, iDokumentId);
        // The line number shown when the row was started stays when nobody took it since.
        fb::Field *lp = dekrety->findField(QStringLiteral("LP"));
        int iLp = lp && !lp->isNull() ? lp->asInteger() : 0;
        if (iLp > 0) {
            auto z = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = ?"),
                                      {iDokumentId, iLp});
            if (z->field(0).asInteger() > 0)
                iLp = 0;
        }
        if (iLp <= 0)
            iLp = iWolnyLp(db, tr, iDokumentId);
        ustaw("ID", int(fb::generatorNext(*db, *tr, QStringLiteral("GEN_JV_DEKRETY_ID"))));
        ustaw("ID_DOKUMENTU", iDokumentId);
        ustaw("ID_OKRESU", g.okres);
        ustaw("LP", iLp);
        // A posting written here is never a generated transfer posting.
        ustaw("ID_PRZENIESIENIA", QVariant());
        ustaw("DODAL", sUzytkownik);
        ustaw("DATA_DODANIA", tDzis);
        ustaw("ZMIENIL", QVariant());
        ustaw("DATA_ZMIANY", QVariant());
        // The database keeps a document's line numbers unique. Another session adding to the
        // same document may take the number first: it is taken again. While that session has
        // not committed (its row is there but unseen, or it holds the document's row), this one
        // waits for it for two seconds at most and then reports the conflict.
        QElapsedTimer czas;
        czas.start();
        for (;;) {
            try {
                dekrety->post();
                break;
            } catch (const fb::Error &e) {
                iLp = iLpPoKolizji(e, iLp, [&] { return iWolnyLp(db, tr, iDokumentId); }, czas);
                ustaw("LP", iLp);
            }
        }
    } else {
        ustaw("ZMIENIL", sUzytkownik);
        ustaw("DATA_ZMIANY", tDzis);
        dekrety->post();
    }
    if (iKontoRozliczane > 0 && objAdmin)
        objAdmin->iRozliczPoDekrecie(dekrety, iKontoRozliczane, sUzytkownik, QDateTime::currentDateTime());
}

TdmFinanse::PoleceniaDekretu &TdmFinanse::poleceniaDekretu(fb::Database *db, fb::Transaction *tr)
{
    // Statements of a closed connection or ended transaction object go with it.
    std::erase_if(m_polecenia, [](const std::unique_ptr<PoleceniaDekretu> &p) { return !p->db || !p->tr; });
    for (const auto &p : m_polecenia)
        if (p->db == db && p->tr == tr)
            return *p;
    auto p = std::make_unique<PoleceniaDekretu>();
    p->db = db;
    p->tr = tr;
    for (fb::Sql *s : {&p->glowka, &p->lp, &p->lpWolny, &p->wstaw}) {
        s->setDatabase(db);
        s->setTransaction(tr);
    }
    // The document's head and both accounts in one look. "ID + 0": the symbol's index finds the
    // row and the few matches are sorted; ordering by the key itself would walk the whole chart.
    p->glowka.setSql(QStringLiteral(
        "SELECT d.ID_OKRESU, d.DATA_DOKUMENTU, d.ZAKSIEGOWANY, "
        "(SELECT FIRST 1 k.ID FROM JV_PLANKONT k WHERE k.NAZWA_WYSWIETLANA = ? ORDER BY k.ID + 0), "
        "(SELECT FIRST 1 k.ID FROM JV_PLANKONT k WHERE k.NAZWA_WYSWIETLANA = ? ORDER BY k.ID + 0) "
        "FROM JV_DOKUMENTY d WHERE d.ID = ?"));
    p->lp.setSql(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(LP), 0) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"));
    p->lpWolny.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND LP = ?"));
    // Every column the ledger's posting window writes, those it leaves empty as NULL.
    p->wstaw.setSql(QStringLiteral(
        "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
        "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, "
        "WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY, ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, "
        "ZMIENIL, DATA_ZMIANY, ID_ZADANIE, DATA_FAKTURY) "
        "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, NULL, NULL, NULL, NULL, "
        "NULL, NULL, ?, NULL, ?, ?, ?, NULL, NULL, NULL, NULL) RETURNING ID"));
    m_polecenia.push_back(std::move(p));
    return *m_polecenia.back();
}

int TdmFinanse::iDekretWTransakcji(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn,
                                   const QString &sMa, const sys::Decimal &kwota, const QString &sTresc,
                                   const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci,
                                   const QString &sNrRach, int iZaksiegowany, const QString &sParagraf,
                                   bool bZatwierdzajKonta, int *piLp, PaczkaDekretow *paczka)
{
    const sys::Decimal dKwota = kwotaKolumny(kwota);
    PoleceniaDekretu &p = poleceniaDekretu(db, tr);
    // Nothing is written for a document that cannot be read: its period would be missing.
    Glowka g;
    int iWn = 0, iMa = 0;
    // A batch knows the heads it wrote and the accounts it met; anything else is read.
    bool bZnane = false;
    if (paczka) {
        const auto glowka = paczka->m_glowki.constFind(iDokumentId);
        const auto wn = paczka->m_konta.constFind(sWn), ma = paczka->m_konta.constFind(sMa);
        if (glowka != paczka->m_glowki.cend() && (sWn.isEmpty() || wn != paczka->m_konta.cend())
            && (sMa.isEmpty() || ma != paczka->m_konta.cend())) {
            g.okres = glowka->okres;
            g.dataDokumentu = glowka->dataDokumentu;
            iWn = sWn.isEmpty() ? 0 : *wn;
            iMa = sMa.isEmpty() ? 0 : *ma;
            bZnane = true;
        }
    }
    if (!bZnane) {
        try {
            p.glowka.params()[0].setValue(sWn);
            p.glowka.params()[1].setValue(sMa);
            p.glowka.params()[2].setValue(iDokumentId);
            p.glowka.execQuery();
            if (p.glowka.eof()) {
                p.glowka.close();
                throw BladDekretu(sBrakDokumentu);
            }
            g.okres = p.glowka.field(0).value();
            g.dataDokumentu = p.glowka.field(1).value();
            const bool bZaksiegowany = !p.glowka.field(2).isNull() && p.glowka.field(2).asInteger() == 1;
            iWn = p.glowka.field(3).isNull() ? 0 : p.glowka.field(3).asInteger();
            iMa = p.glowka.field(4).isNull() ? 0 : p.glowka.field(4).asInteger();
            p.glowka.close();
            if (bZaksiegowany)
                throw BladDekretu(sDokumentZaksiegowany);
        } catch (const fb::Error &e) {
            p.glowka.close();
            throw std::runtime_error(ui::failureText(e).toStdString());
        }
    }

    // A symbol missing from the chart becomes an analytic account under its synthetic one. A
    // posting always stands on the accounts it names: when a side's account can be neither found
    // nor made, the posting is refused before anything is written, a new account included.
    if (sWn.isEmpty() && sMa.isEmpty())
        throw BladDekretu(QStringLiteral("Dekret nie ma konta ani po stronie Wn, ani po stronie Ma."));
    vSprawdzNoweKonto(db, tr, sWn, iWn, QStringLiteral("Wn"));
    vSprawdzNoweKonto(db, tr, sMa, iMa, QStringLiteral("Ma"));
    CJV konto(this, db, tr, sesjaMain()->PobierzUzytkownik());
    konto.bZatwierdzaj = bZatwierdzajKonta;
    auto utworz = [&](const QString &sSymbol, int &iKonto, const QString &sStrona) {
        if (sSymbol.isEmpty() || iKonto >= 1)
            return;
        iKonto = konto.iDodajKontoAnalityczne(-1, sSymbol.left(3), sSymbol.mid(4), QStringLiteral("DODANE PODCZAS TRAN"), -100);
        if (iKonto < 1)
            throw BladDekretu(QStringLiteral("Konta %1 (strona %2) nie ma w planie kont i nie udało się go dodać.")
                                  .arg(sSymbol, sStrona));
    };
    utworz(sWn, iWn, QStringLiteral("Wn"));
    // The same symbol on both sides is one account, made once.
    if (!sMa.isEmpty() && sMa == sWn)
        iMa = iWn;
    utworz(sMa, iMa, QStringLiteral("Ma"));
    if (paczka) {
        if (!sWn.isEmpty())
            paczka->m_konta.insert(sWn, iWn);
        if (!sMa.isEmpty())
            paczka->m_konta.insert(sMa, iMa);
    }

    // The next line number: the document's number of postings + 1, or past the highest one when
    // that is taken.
    auto wolnyLp = [&]() {
        p.lp.params()[0].setValue(iDokumentId);
        p.lp.execQuery();
        const int iLp = p.lp.field(0).asInteger() + 1;
        const int iMax = p.lp.field(1).asInteger();
        p.lp.close();
        if (iLp > iMax)
            return iLp;
        p.lpWolny.params()[0].setValue(iDokumentId);
        p.lpWolny.params()[1].setValue(iLp);
        p.lpWolny.execQuery();
        const bool bWolny = p.lpWolny.field(0).asInteger() == 0;
        p.lpWolny.close();
        return bWolny ? iLp : iMax + 1;
    };
    // A hinted number is taken as it stands: the document's unique line index refuses it when it
    // is no longer free, and it is counted anew.
    // A batch numbers each document's lines in order from the first it counted.
    int iLpBatch = paczka ? paczka->m_lp.value(iDokumentId, 0) : 0;
    if (paczka)
        piLp = &iLpBatch;
    int iLp = piLp && *piLp > 0 ? *piLp : wolnyLp();

    const QString sUzytkownik = paczka ? paczka->m_sUzytkownik : dmMain ? sesjaMain()->PobierzUzytkownik() : QString();
    const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
    auto &w = p.wstaw.params();
    w[0].setValue(iDokumentId);
    w[1].setValue(g.okres);
    w[3].setValue(sTresc);
    w[4].setValue(iWn);
    w[5].setValue(sWn.isEmpty() ? QVariant() : QVariant(sWn));
    w[6].setValue(iMa);
    w[7].setValue(sMa.isEmpty() ? QVariant() : QVariant(sMa));
    w[8].setValue(QVariant::fromValue(dKwota));
    w[9].setValue(bDataPodana(tDataOperacji) ? QVariant(tDataOperacji) : g.dataDokumentu);
    w[10].setValue(sNrRach);
    w[11].setValue(bDataPodana(tDataPlatnosci) ? QVariant(tDataPlatnosci) : QVariant());
    w[12].setValue(iZaksiegowany);
    w[13].setValue(sParagraf.isEmpty() ? QVariant() : QVariant(sParagraf));
    w[14].setValue(sUzytkownik);
    w[15].setValue(tDzis);
    // One statement: a refused one leaves nothing behind, its triggers' rows included, so the
    // posting lands whole or not at all. The database keeps a document's line numbers unique.
    // Another session adding to the same document may take the number first: it is taken
    // again. While that session has not committed (its row is there but unseen, or it holds the
    // document's row), this one waits for it for two seconds at most and then reports the
    // conflict.
    int id = 0;
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        try {
            w[2].setValue(iLp);
            p.wstaw.execQuery();
            id = p.wstaw.field(0).asInteger();
            p.wstaw.close();
            break;
        } catch (const fb::Error &e) {
            p.wstaw.close();
            iLp = iLpPoKolizji(e, iLp, wolnyLp, czas);
        }
    }
    if (piLp)
        *piLp = iLp + 1;
    if (paczka)
        paczka->m_lp.insert(iDokumentId, iLp + 1);
    return id;
}

int TdmFinanse::iWstawDekret(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn,
                             const QString &sMa, const sys::Decimal &kwota, const QString &sTresc,
                             const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci, const QString &sNrRach,
                             int iZaksiegowany, const QString &sParagraf)
{
    return iDekretWTransakcji(db, tr, iDokumentId, sWn, sMa, kwota, sTresc, tDataOperacji, tDataPlatnosci, sNrRach,
                              iZaksiegowany, sParagraf, false);
}

int TdmFinanse::iWstawDekret(fb::Database *db, fb::Transaction *tr, int iDokumentId, const QString &sWn,
                             const QString &sMa, const sys::Decimal &kwota, const QString &sTresc,
                             const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci, const QString &sNrRach,
                             int iZaksiegowany, const QString &sParagraf, int &iLp)
{
    return iDekretWTransakcji(db, tr, iDokumentId, sWn, sMa, kwota, sTresc, tDataOperacji, tDataPlatnosci, sNrRach,
                              iZaksiegowany, sParagraf, false, &iLp);
}

int TdmFinanse::iDodajDekret(fb::Query *query, int iDokumentId, const QString &sWn, const QString &sMa, double dKwota,
                             const QString &sTresc, const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci,
                             const QString &sNrRach, int iZaksiegowany, const QString &sParagraf)
{
    sys::Decimal kwota;
    try {
        kwota = kwotaKolumny(dKwota);
    } catch (const BladDekretu &e) {
        ui::showMessage(e.tekst());
        return -1;
    }
    return iDodajDekret(query, iDokumentId, sWn, sMa, kwota, sTresc, tDataOperacji, tDataPlatnosci, sNrRach,
                        iZaksiegowany, sParagraf);
}

int TdmFinanse::iDodajDekret(fb::Query *query, int iDokumentId, const QString &sWn, const QString &sMa,
                             const sys::Decimal &kwota, const QString &sTresc, const QDateTime &tDataOperacji,
                             const QDateTime &tDataPlatnosci, const QString &sNrRach, int iZaksiegowany,
                             const QString &sParagraf)
{
    const QString sNazwa = QStringLiteral("iDodajDekret");
    fb::Database *db = bazaDla(query);
    fb::Transaction *tr = transakcjaDla(query);
    try {
        const int id = iDekretWTransakcji(db, tr, iDokumentId, sWn, sMa, kwota, sTresc, tDataOperacji, tDataPlatnosci,
                                          sNrRach, iZaksiegowany, sParagraf, true);
        tr->commitRetaining();
        return id;
    } catch (const BladDekretu &e) {
        ui::showMessage(e.tekst());
    } catch (const fb::Error &e) {
        vPokazBlad(sNazwa, e, QStringLiteral("Error updating "));
    } catch (const std::exception &e) {
        vPokazBlad(sNazwa, e);
    }
    return -1;
}

int TdmFinanse::iUsunDekrety(fb::Database *db, fb::Transaction *tr, int iDokumentId, const WyborDekretow &wybor)
{
    auto dok = fb::executeQuery(db, tr, QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {iDokumentId});
    if (!dok->open() || dok->eof())
        return 0;
    if (!dok->field(0).isNull() && dok->field(0).asInteger() == 1)
        throw BladDekretu(sDokumentZaksiegowany);
    dok.reset();
    if (wybor.sKolumna.isEmpty() && !wybor.sWartosc.isEmpty())
        return 0;
    QString sPole = QStringLiteral("ID");
    if (!wybor.sKolumna.isEmpty()) {
        // The column name goes into the statement text, so it must be one of the table's.
        if (!fb::isPlainIdentifier(wybor.sKolumna))
            return 0;
        auto kol = fb::executeQuery(db, tr, QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'JV_DEKRETY' AND TRIM(RDB$FIELD_NAME) = ?"),
                          {wybor.sKolumna.toUpper()});
        if (kol->field(0).asInteger() == 0)
            return 0;
        sPole = wybor.sKolumna.toUpper();
    }
    QString sql = QStringLiteral("SELECT ID, ") + sPole + QStringLiteral(" AS WARTOSC FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?");
    QVariantList parametry{iDokumentId};
    if (wybor.nrRach) {
        sql += QStringLiteral(" AND NR_RACH = ?");
        parametry << *wybor.nrRach;
    }
    if (wybor.kwota) {
        sql += QStringLiteral(" AND KWOTA = ?");
        parametry << QVariant::fromValue(*wybor.kwota);
    }
    if (wybor.nazwaWn) {
        sql += QStringLiteral(" AND COALESCE(NAZWA_WN, '') = ?");
        parametry << *wybor.nazwaWn;
    }
    if (wybor.nazwaMa) {
        sql += QStringLiteral(" AND COALESCE(NAZWA_MA, '') = ?");
        parametry << *wybor.nazwaMa;
    }
    sql += wybor.bTylkoOstatni ? QStringLiteral(" ORDER BY LP DESC, ID DESC") : QStringLiteral(" ORDER BY LP, ID");
    QList<int> doUsuniecia;
    {
        auto dekrety = fb::executeQuery(db, tr, sql, parametry);
        for (; dekrety->open() && !dekrety->eof(); dekrety->next()) {
            if (!wybor.sKolumna.isEmpty() && (dekrety->field(1).isNull() || dekrety->field(1).asString() != wybor.sWartosc))
                continue;
            doUsuniecia << dekrety->field(0).asInteger();
            if (wybor.bTylkoOstatni)
                break;
        }
    }
    int iUsuniete = 0;
    for (int id : doUsuniecia) {
        auto d = fb::executeQuery(db, tr, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = ?"), {id});
        iUsuniete += int(d->rowsAffected());
    }
    return iUsuniete;
}

int TdmFinanse::iUsunDekrety(fb::Database *db, fb::Transaction *tr, int iDokumentId)
{
    return iUsunDekrety(db, tr, iDokumentId, WyborDekretow());
}

int TdmFinanse::iUsunDekretyTekst(int iDokumentId, const QString &sKolumna, const QString &sWartosc)
{
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmDokumentyDane")) < 3) {
        ui::error(nullptr, QStringLiteral("Brak uprawnień"), uprawnieniaMain()->sBrakUsuwania);
        return 0;
    }
    int iUsuniete = 0;
    try {
        WyborDekretow wybor;
        wybor.sKolumna = sKolumna;
        wybor.sWartosc = sWartosc;
        iUsuniete = iUsunDekrety(sesjaMain()->dbGlowna, tsnDek, iDokumentId, wybor);
    } catch (const BladDekretu &e) {
        ui::warning(nullptr, QStringLiteral("Ostrzeżenie"), e.tekst());
        return 0;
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
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, tsnDek, sql, parametry);
        return s->field(0).asInteger();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Module dmFinanse <iIloscDekretowNaKoncie> \n") + ui::failureText(e));
        return -1;
    }
}

void TdmFinanse::vZapiszDekretZatwierdz(fb::Query *dekrety, int iDokumentId, int iKontoRozliczane)
{
    fb::Transaction *tr = dekrety->transaction();
    fb::Savepoint punkt(*tr);
    const bool bEdytowany = dekrety->isEditing();
    try {
        if (bEdytowany)
            vZapiszDekret(dekrety, iDokumentId, iKontoRozliczane);
        else if (iKontoRozliczane > 0 && objAdmin)
            objAdmin->iRozliczPoDekrecie(dekrety, iKontoRozliczane, dmMain ? sesjaMain()->PobierzUzytkownik() : QString(),
                                         QDateTime::currentDateTime());
        punkt.release();
        tr->commitRetaining();
    } catch (...) {
        // Nothing of the posting was stored: it is edited again as typed.
        if (bEdytowany)
            dekrety->resumeLastPost();
        throw;
    }
}
