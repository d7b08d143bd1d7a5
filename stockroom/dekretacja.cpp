/*
 * Turns a warehouse's stock documents of one period into ledger postings, following a table of
 * rules with account masks. wczytajReguly loads the rules by document code; dekretujMagazyn claims
 * each unposted document, matches its positions to the rules, expands the masks into accounts and
 * gathers sums, then writes them to one ledger document per warehouse. Claims and postings share a
 * transaction, so a failure leaves the whole warehouse unposted. The caller gets the outcome, the
 * sums and the report lines in WynikMagazynu. The rest edits the rule table and keeps report lines
 * in a database table until they are collected.
 */
#include "dekretacja.h"

#include "corelib/session/sesja.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <memory>
#include <optional>
#include <ui/failures.h>

namespace magazyn {

namespace {

// A mask letter picks the character of the cost account at the letter's index here: A is the first
// character, P the sixteenth and, as Q is left out, R the seventeenth. Stored masks depend on this
// order. X and Z are not in it because they have meanings of their own.
const QString kAlfabet = QStringLiteral("ABCDEFGHIJKLMNOPRSTUabcdefghij");

// A null amount counts as zero, so it can be added to the sums.
sys::Decimal dziesietna(const fb::SqlField &f)
{
    return f.isNull() ? sys::Decimal(0, 4) : f.asDecimal();
}

QString tekst(const fb::SqlField &f)
{
    return f.isNull() ? QString() : f.asString();
}

QString bezKoncowychSpacji(QString s)
{
    // Only plain spaces at the end go; leading and inner ones hold a position in the account and
    // stay.
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// Why a mask gives no account, naming the mask and what it asked for.
QString sPowodMaski(const QString &sStrona, const QString &sMaska, bool bPartner, const QString &sMagazyn, const QString &sKM)
{
    // Called after sRozwinMaske has failed or given an empty account. It tests the same causes
    // again to name one, so a change to the mask's rules has to be made in both places.
    const QString sPoczatek = QStringLiteral("Maska konta ") + sStrona + QStringLiteral(" reguły dekretacji : ") + sMaska + QLatin1Char('\n');
    const qsizetype iX = sMaska.count(QLatin1Char('X')), iZ = sMaska.count(QLatin1Char('Z'));
    // Each X uses up one character of the warehouse number: three X against warehouse 12 ask for 3
    // characters where there are 2.
    if (iX > sMagazyn.size()) {
        // A transfer without a receiving warehouse has an empty number, which would make the
        // general message unclear.
        if (bPartner && sMagazyn.isEmpty())
            return sPoczatek + QStringLiteral("Dokument M- nie ma magazynu odbierającego, więc maska nie daje konta.");
        return sPoczatek + QStringLiteral("Maska ma więcej znaków X (%1) niż numer magazynu %2 ma znaków.").arg(iX).arg(sMagazyn);
    }
    if (iZ > sKM.size())
        return sPoczatek + QStringLiteral("Maska ma więcej znaków Z (%1) niż konto materiałowe %2 ma znaków.").arg(iZ).arg(sKM);
    // Digits, the dash and other characters up to 9 are copied as they are, so only higher ones
    // can be unknown letters.
    for (const QChar c : sMaska)
        if (c > QLatin1Char('9') && c != QLatin1Char('X') && c != QLatin1Char('Z') && !kAlfabet.contains(c))
            return sPoczatek + QStringLiteral("Znak %1 maski nie jest literą konta kosztów (%2).").arg(c).arg(kAlfabet);
    // What remains is a mask that expanded without error but to nothing but spaces.
    return sPoczatek + QStringLiteral("Maska daje puste konto.");
}

} // namespace

Reguly wczytajReguly(fb::Database *db, fb::Transaction *tr)
{
    Reguly r;
    // The order decides which rule is tried first within a code, and so the order in which
    // accounts first appear in the sums.
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA "
                                             "FROM XQ_TAB_DEKRETY WHERE ID > 0 ORDER BY ID_MAGAZYNU, ID_KODU_DOK, ID"));
    for (; !q->eof(); q->next()) {
        RegulaDekretu g;
        g.iId = q->field(0).asInteger();
        // Rules without a code are filed under -1, the same key dekretujMagazyn gives a document
        // without a code.
        g.iKod = q->field(1).isNull() ? -1 : q->field(1).asInteger();
        // Zero for the warehouse, and below for the material account, means the rule is not
        // limited to one.
        g.iMagazyn = q->field(2).isNull() ? 0 : q->field(2).asInteger();
        g.iKM = q->field(3).isNull() ? 0 : q->field(3).asInteger();
        g.sBadane = tekst(q->field(4));
        // A null sign counts as plus, so the amount is posted as it stands.
        g.iZnak = q->field(5).isNull() ? 1 : q->field(5).asInteger();
        g.sWn = tekst(q->field(6));
        g.sMa = tekst(q->field(7));
        r[g.iKod].push_back(g);
    }
    return r;
}

// Builds an account from a mask, character by character. Mask 401-XX-AB with warehouse 12 and cost
// account 57 gives 401-12-57. No value means the mask asks for something that is not there, which
// callers must tell apart from an empty result.
std::optional<QString> sRozwinMaske(const QString &sMaska, const QString &sMagazyn, const QString &sKM, const QString &sKonto)
{
    QString out;
    int iX = 0, iZ = 0;
    for (const QChar c : sMaska) {
        if (c == QLatin1Char('-'))
            out += c;
        else if (c == QLatin1Char('X')) {
            // A number too short for the mask gives no account at all, because a shortened one
            // could name a different account.
            if (iX >= sMagazyn.size())
                return std::nullopt;
            out += sMagazyn.at(iX++);
        } else if (c == QLatin1Char('Z')) {
            if (iZ >= sKM.size())
                return std::nullopt;
            out += sKM.at(iZ++);
        } else if (c > QLatin1Char('9')) {
            // X and Z also sort above 9, so they have to be handled before this branch.
            const int p = int(kAlfabet.indexOf(c));
            if (p < 0)
                return std::nullopt;
            // A letter past the end of the cost account gives a space, not a failure: with account
            // 501, D (index 3) is blank. This lets one mask serve accounts of different lengths.
            out += p < sKonto.size() ? sKonto.at(p) : QLatin1Char(' ');
        } else
            out += c;
    }
    return bezKoncowychSpacji(out);
}

QString sObetnijMyslniki(const QString &s)
{
    QString t = s;
    // Goes from the end and blanks dashes and spaces until another character appears: "401-12- -"
    // becomes "401-12". Such tails come from mask letters past the end of the cost account. Dashes
    // further in are kept.
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char(' '))
            continue;
        if (t.at(i) != QLatin1Char('-'))
            break;
        t[i] = QLatin1Char(' ');
    }
    return bezKoncowychSpacji(t);
}

bool bMaskaWnDozwolona(int iKod, const QString &sKtoWn)
{
    // In a debit mask X takes the number of the receiving warehouse, which only documents of code
    // 101 have.
    return iKod == 101 || !sKtoWn.contains(QLatin1Char('X'));
}

WynikMagazynu dekretujMagazyn(fb::Database *db, const Reguly &reguly, int iIdMagazynu, const QString &sNumer,
                              const ParametryDekretacji &p, const std::function<void(const char *)> &etap)
{
    WynikMagazynu w;
    const QString sMagazyn = QStringLiteral("Magazyn : ") + sNumer;
    fb::Transaction tr(db);
    // A lock held by another workstation is waited for up to 5 seconds, then the statement fails
    // and the run with it.
    tr.setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("wait"),
                  QStringLiteral("lock_timeout=5")});
    // If the transaction ends without an explicit commit, the work is undone.
    tr.setDefaultAction(fb::Transaction::Action::Rollback);
    // The common way out on failure. The count, the ledger document's ID and the sums are cleared
    // because the rollback has removed what they describe; the report lines stay, so the user
    // still sees the reason.
    const auto niepowodzenie = [&](const QString &sPowod) {
        if (tr.inTransaction())
            tr.rollback();
        w.bOk = false;
        w.iZadekretowane = 0;
        w.iIdDokumentuJV = 0;
        w.sumy.clear();
        w.sBlad = sPowod;
        return w;
    };
    try {
        tr.start();
        struct Dokument {
            int iId, iKod, iNumer, iMagazynMM;
            QString sKod;
        };
        // The list is read to its end and the query closed before any document is claimed, because
        // claiming changes the very column the query filters on.
        std::vector<Dokument> dokumenty;
        {
            QString sql = QStringLiteral("SELECT D.ID, D.ID_KODU_DOK, D.NR_DOKUMENTU, D.ID_MAGAZYNU_MM, K.KOD FROM XQ_DOKUMENTY D "
                                         "LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK "
                                         "WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = ? AND D.ID_DOKUMENTU_JV IS NULL");
            QVariantList par{iIdMagazynu, p.iOkres};
            // A single document takes precedence over a document kind. In both cases the
            // warehouse, the period and the unposted condition still apply.
            if (p.iIdDokumentu >= 1) {
                sql += QStringLiteral(" AND D.ID = ?");
                par << p.iIdDokumentu;
            } else if (p.iRodzaj > 0) {
                sql += QStringLiteral(" AND D.ID_KODU_DOK = ?");
                par << p.iRodzaj;
            }
            auto q = fb::executeQuery(db, &tr, sql + QStringLiteral(" ORDER BY D.ID"), par);
            for (; !q->eof(); q->next())
                dokumenty.push_back({q->field(0).asInteger(), q->field(1).isNull() ? -1 : q->field(1).asInteger(),
                                     q->field(2).isNull() ? 0 : q->field(2).asInteger(),
                                     q->field(3).isNull() ? 0 : q->field(3).asInteger(), tekst(q->field(4))});
        }
        fb::Sql pozycje(db, &tr);
        // The cost account is joined loosely, so a position without one still comes through, with
        // an empty account, and must match a rule like the others.
        pozycje.setSql(QStringLiteral("SELECT P.WARTOSC, K.NAZWA_WYSWIETLANA, M.KM, I.ID_KM FROM XQ_DOK_POZ P "
                                      "JOIN KL_INDEKSY I ON I.ID = P.ID_INDEKSU "
                                      "JOIN KL_KONTA_MATERIALOWE M ON M.ID = I.ID_KM "
                                      "LEFT JOIN JV_PLANKONT K ON K.ID = P.ID_KONTA_JV "
                                      "WHERE P.ID_DOKUMENTU = ? ORDER BY P.ID"));
        fb::Sql znacznik(db, &tr);
        // The IS NULL condition lets the update itself detect a document that another run has
        // posted since the list was read.
        znacznik.setSql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = ? WHERE ID = ? AND ID_DOKUMENTU_JV IS NULL"));
        // Holds positions in w.sumy, not pointers, since the vector may move its elements as it
        // grows. The vector keeps the accounts in the order they first appeared.
        QHash<QString, std::size_t> indeks;
        QHash<int, QString> numeryMagazynow;
        // Looks each warehouse up once per run and remembers the answer, also an empty one for an
        // ID that was not found.
        const auto numerMagazynu = [&](int iId) -> QString {
            if (iId <= 0)
                return {};
            auto it = numeryMagazynow.constFind(iId);
            if (it != numeryMagazynow.cend())
                return *it;
            auto q = fb::executeQuery(db, &tr, QStringLiteral("SELECT NR_MAGAZYNU FROM KL_MAGAZYNY WHERE ID = ?"), {iId});
            const QString s = q->eof() ? QString() : q->field(0).asString();
            numeryMagazynow.insert(iId, s);
            return s;
        };
        // Adds an amount to one side of an account, making its entry on first use. Debit and
        // credit of the same account are kept apart and are not set off against each other.
        const auto dodaj = [&](const QString &sKonto, bool bWn, const sys::Decimal &kwota) {
            auto it = indeks.constFind(sKonto);
            std::size_t i;
            if (it == indeks.cend()) {
                i = w.sumy.size();
                indeks.insert(sKonto, i);
                w.sumy.push_back({sKonto, sys::Decimal(0, 4), sys::Decimal(0, 4)});
            } else
                i = *it;
            (bWn ? w.sumy[i].wn : w.sumy[i].ma) += kwota;
        };
        // The rules that may serve this warehouse, by code: those of other warehouses are never tried.
        QHash<int, std::vector<const RegulaDekretu *>> regulyMagazynu;
        // Holds pointers into reguly, so the table must stay unchanged while the run lasts.
        for (auto it = reguly.cbegin(); it != reguly.cend(); ++it) {
            // The entry is made even if none of the code's rules fits this warehouse. The position
            // loop depends on it: a code found in the table is then found here too, if only with
            // an empty list.
            std::vector<const RegulaDekretu *> &v = regulyMagazynu[it.key()];
            for (const RegulaDekretu &g : *it)
                if (g.iMagazyn <= 0 || g.iMagazyn == iIdMagazynu)
                    v.push_back(&g);
        }
        // May be null; that matters only once there is a document to post, so a run without one
        // ends normally.
        TdmFinanse *fin = dmFinanse;
        // The run's document and postings as one batch of the ledger's posting interface.
        std::optional<PaczkaDekretow> paczka;
        if (fin)
            paczka.emplace(fin, db, &tr);
        for (const Dokument &d : dokumenty) {
            // Every document the run leaves unposted is named in the report, with the reason.
            const QString sDokument = sMagazyn + QStringLiteral("   Dokument :  ") + d.sKod + QLatin1Char(' ') + QString::number(d.iNumer);
            if (d.iKod == 102) {
                // The transfer in is posted by its transfer out, which debits this warehouse.
                const QString sZrodlo = numerMagazynu(d.iMagazynMM);
                w.raport << sDokument + QStringLiteral("        Nie dekretowany: dekretuje go dokument M-") +
                                (sZrodlo.isEmpty() ? QString() : QStringLiteral(" magazynu ") + sZrodlo);
                continue;
            }
            const auto r = regulyMagazynu.constFind(d.iKod);
            // A code any rule of the table serves is posted; one no rule names is left out.
            const auto wszystkie = reguly.constFind(d.iKod);
            // The whole table is asked, not just this warehouse's rules. A code unknown to it is
            // reported and skipped, while a code with rules only for other warehouses goes on and
            // fails at its first position.
            if (wszystkie == reguly.cend() || wszystkie->empty()) {
                w.raport << sDokument + (d.iKod == 0 ? QStringLiteral("        Bilans otwarcia - nie dekretowany")
                                                     : QStringLiteral("        Brak w Tablicy Dekretacji"));
                continue;
            }
            // The ledger document is made when the first document needs it, so a run with nothing
            // to post creates none.
            if (w.iIdDokumentuJV <= 0) {
                if (!fin)
                    return niepowodzenie(QStringLiteral("Brak modułu księgowego"));
                try {
                    w.iIdDokumentuJV = paczka->iDokument(p.iOkres, -1, p.iKodDokumentuJV, QStringLiteral("XQ"), p.tData, p.tData,
                                                         QString(), QString());
                } catch (const BladDekretu &e) {
                    return niepowodzenie(e.tekst());
                }
            }
            // The document is claimed first: one another run posted meanwhile is not posted again.
            znacznik.params()[0].setValue(w.iIdDokumentuJV);
            znacznik.params()[1].setValue(d.iId);
            znacznik.execQuery();
            // One document taken by another workstation fails the whole warehouse, since the list
            // read at the start is no longer true.
            if (znacznik.rowsAffected() != 1)
                return niepowodzenie(QStringLiteral("Dokument ") + d.sKod + QLatin1Char(' ') + QString::number(d.iNumer) +
                                     QStringLiteral(" został zadekretowany na innym stanowisku."));
            znacznik.close();
            // Counts claimed documents, also those without positions; the choice between commit
            // and rollback at the end rests on it.
            ++w.iZadekretowane;
            // Only a transfer out has a receiving warehouse; for other codes the partner stays
            // empty.
            const QString sPartner = d.iKod == 101 ? numerMagazynu(d.iMagazynMM) : QString();
            pozycje.params()[0].setValue(d.iId);
            for (pozycje.execQuery(); !pozycje.eof(); pozycje.next()) {
                const sys::Decimal wartosc = dziesietna(pozycje.field(0));
                const QString sKonto = tekst(pozycje.field(1));
                const QString sKM = tekst(pozycje.field(2));
                const int iKM = pozycje.field(3).isNull() ? 0 : pozycje.field(3).asInteger();
                bool bJest = false;
                // There is no stop at the first match: each fitting rule adds its own amounts, so
                // a position can be posted by several rules.
                for (const RegulaDekretu *pg : *r) {
                    const RegulaDekretu &g = *pg;
                    // A rule tied to a material account skips positions of items on other
                    // accounts.
                    if (g.iKM > 0 && g.iKM != iKM)
                        continue;
                    // The expanded mask has to be the beginning of the cost account: 401 fits
                    // 401-05, and an empty mask fits every position, even one without an account.
                    // A mask that cannot be expanded is no match here, not an error.
                    const std::optional<QString> badane = sRozwinMaske(g.sBadane, sNumer, sKM, sKonto);
                    if (!badane || sKonto.left(badane->size()) != *badane)
                        continue;
                    bJest = true;
                    // A negative sign keeps the side and turns the amount: 150 is added as -150.
                    const sys::Decimal kwota = g.iZnak < 0 ? -wartosc : wartosc;
                    // A mask of spaces only means the rule does not post on that side.
                    const QString sWn = bezKoncowychSpacji(g.sWn), sMa = bezKoncowychSpacji(g.sMa);
                    // A fault in a mask stops the whole warehouse, with the same text in the
                    // report and in the result.
                    const auto bladMaski = [&](const QString &sPowod) {
                        const QString s = sPowod + QStringLiteral("\nDokument :  ") + d.sKod + QStringLiteral(" ->") +
                                          QString::number(d.iNumer) + QStringLiteral("\nKonto kosztów : ") +
                                          (sKonto.isEmpty() ? QStringLiteral("(pozycja bez konta kosztów)") : sKonto);
                        w.raport << s;
                        return niepowodzenie(s);
                    };
                    if (!sWn.isEmpty()) {
                        if (!bMaskaWnDozwolona(g.iKod, sWn))
                            return bladMaski(QStringLiteral("Maska konta WN reguły dekretacji : ") + sWn +
                                             QStringLiteral("\nZnak X w masce konta WN oznacza magazyn odbierający dokumentu M-, "
                                                            "a reguła dotyczy dokumentu ") +
                                             d.sKod + QStringLiteral(": maska nie daje konta WN."));
                        // For a transfer out from warehouse 12 to 15, the mask 310-XX gives the
                        // debit account 310-15, while the same mask on the credit side below gives
                        // 310-12.
                        const QString sMagazynWn = g.iKod == 101 ? sPartner : sNumer;
                        const std::optional<QString> s = sRozwinMaske(sWn, sMagazynWn, sKM, sKonto);
                        if (!s || s->isEmpty())
                            return bladMaski(sPowodMaski(QStringLiteral("WN"), sWn, g.iKod == 101, sMagazynWn, sKM));
                        // Cut before adding up, so that 401-12- and 401-12 end in the same sum.
                        dodaj(sObetnijMyslniki(*s), true, kwota);
                    }
                    if (!sMa.isEmpty()) {
                        const std::optional<QString> s = sRozwinMaske(sMa, sNumer, sKM, sKonto);
                        if (!s || s->isEmpty())
                            return bladMaski(sPowodMaski(QStringLiteral("MA"), sMa, false, sNumer, sKM));
                        dodaj(sObetnijMyslniki(*s), false, kwota);
                    }
                }
                // One position without a rule fails the whole run. Its document is already
                // claimed, so going on would mark it as posted with an amount missing.
                if (!bJest) {
                    const QString s = QStringLiteral("Brak w tablicy dekretacji   \n") + QStringLiteral("Dokument :  ") + d.sKod +
                                      QStringLiteral(" ->") + QString::number(d.iNumer) + QStringLiteral("    \n") +
                                      QStringLiteral("Konto kosztów : ") + sKonto;
                    w.raport << s;
                    return niepowodzenie(s);
                }
            }
            pozycje.close();
        }
        if (w.iIdDokumentuJV > 0) {
            const QString sRach = QStringLiteral("Magazyn=") + sNumer;
            fb::Sql konto(db, &tr);
            // Takes the debit account's ID if the posting has one, else the credit one, as each
            // posting here names a single side.
            konto.setSql(QStringLiteral("SELECT IIF(ID_KONTO_WN > 0, ID_KONTO_WN, ID_KONTO_MA) FROM JV_DEKRETY WHERE ID = ?"));
            // One rounding per account and side, of the exact sum.
            for (const WynikMagazynu::Suma &s : w.sumy)
                for (const bool bWn : {true, false}) {
                    // Adding first and rounding once keeps small parts: 0.004 and 0.004 give 0.01,
                    // where rounding each would give 0.
                    const sys::Decimal kwota = (bWn ? s.wn : s.ma).rounded(2);
                    // Sums that cancel out, such as 50 and -50, leave no posting. Negative sums
                    // are written with their sign.
                    if (kwota.isZero())
                        continue;
                    int iDekret = 0;
                    try {
                        // The side is told by which of the two accounts is filled; the other is
                        // passed empty.
                        iDekret = paczka->iDekret(w.iIdDokumentuJV, bWn ? s.sKonto : QString(), bWn ? QString() : s.sKonto, kwota,
                                                  QStringLiteral("Materialowka-dokumenty"), p.tData, p.tData, sRach, 0, QString());
                    } catch (const BladDekretu &e) {
                        return niepowodzenie(QStringLiteral("Błąd dopisu dekretu\n") + e.tekst());
                    }
                    // The ledger makes a missing account under its synthetic one; without that
                    // one the posting would stand on no account.
                    konto.params()[0].setValue(iDekret);
                    // Reads the new posting back on the same transaction, where it is visible
                    // before the commit.
                    konto.execQuery();
                    const bool bBezKonta = konto.eof() || konto.field(0).isNull() || konto.field(0).asInteger() <= 0;
                    konto.close();
                    if (bBezKonta) {
                        // The first three characters are named as the synthetic account the user
                        // has to add.
                        const QString sTekst = QStringLiteral("Konta ") + s.sKonto +
                                               QStringLiteral(" nie ma w planie kont i nie można go dodać: brak konta syntetycznego ") +
                                               s.sKonto.left(3) + QStringLiteral(".\nDodaj je w planie kont albo popraw tablicę dekretacji.");
                        w.raport << sMagazyn + QLatin1Char('\n') + sTekst;
                        return niepowodzenie(sTekst);
                    }
                }
        }
        // Called before the commit, so a std::exception thrown by the callback still undoes the
        // whole run.
        if (etap)
            etap("DEKRETY");
        // With no document claimed nothing was written, so there is nothing to commit; the report
        // of skipped documents is returned all the same.
        if (w.iZadekretowane == 0)
            tr.rollback();
        else
            tr.commit();
        return w;
    } catch (const std::exception &e) {
        return niepowodzenie(QStringLiteral("Błąd zapisu ") + ui::failureText(e));
    }
}

// Adds a rule when iId is 0 or less, otherwise overwrites that rule, and returns its ID. wartosci
// must hold exactly seven values in the column order of the INSERT, from the document code to the
// credit mask.
int zapiszRegule(fb::Database *db, fb::Transaction *tr, int iId, const QVariantList &wartosci)
{
    CSesja::vWJednostce(tr, [&] {
        // iId is captured by reference, so the number drawn inside the unit is the one returned.
        if (iId <= 0) {
            iId = int(fb::generatorNext(*db, *tr, QStringLiteral("GEN_XQ_TAB_DEKRETY_ID")));
            fb::executeQuery(db, tr,
                             QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, "
                                            "KTO_MA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{iId} + wartosci);
        } else {
            // The ID comes last here and first in the INSERT, because the values follow the order
            // of the question marks.
            fb::executeQuery(db, tr,
                             QStringLiteral("UPDATE XQ_TAB_DEKRETY SET ID_KODU_DOK = ?, ID_MAGAZYNU = ?, ID_KM = ?, KTO_BADANE = ?, "
                                            "ZNAK = ?, KTO_WN = ?, KTO_MA = ? WHERE ID = ?"),
                             wartosci + QVariantList{iId});
        }
    });
    return iId;
}

void usunRegule(fb::Database *db, fb::Transaction *tr, int iId)
{
    // An ID that no longer exists deletes nothing and raises no error.
    CSesja::vWJednostce(tr, [&] { fb::executeQuery(db, tr, QStringLiteral("DELETE FROM XQ_TAB_DEKRETY WHERE ID = ?"), {iId}); });
}

RaportDekretacji::RaportDekretacji(fb::Database *db) : m_db(db)
{
    fb::Transaction tr(db);
    tr.start();
    // The number marks the rows of this report, so several workstations can use XQ_WYDRUK at once
    // without mixing their lines.
    m_iNumer = int(fb::generatorNext(*db, tr, QStringLiteral("GEN_XQ_WYDRUK_KOLEJNY")));
    tr.commit();
}

void RaportDekretacji::dopisz(const QString &sTekst)
{
    // Each line is committed in its own transaction, so it stays even when a posting run is rolled
    // back.
    fb::Transaction tr(m_db);
    tr.start();
    // The row IDs come from a generator and rise with each line, which is what zabierz sorts by.
    // Text beyond 100 characters is cut.
    fb::executeQuery(m_db, &tr, QStringLiteral("INSERT INTO XQ_WYDRUK (ID, ID_WYDRUKU, C100) VALUES (GEN_ID(GEN_XQ_WYDRUK_ID, 1), ?, ?)"),
                     {m_iNumer, sTekst.left(100)});
    tr.commit();
}

QStringList RaportDekretacji::zabierz()
{
    QStringList wiersze;
    // Reading and deleting share one transaction: if the delete fails, the lines are still there
    // for another try. A second call after success returns an empty list.
    fb::Transaction tr(m_db);
    tr.start();
    auto q = fb::executeQuery(m_db, &tr, QStringLiteral("SELECT C100 FROM XQ_WYDRUK WHERE ID_WYDRUKU = ? ORDER BY ID"), {m_iNumer});
    for (; !q->eof(); q->next())
        wiersze << q->field(0).asString();
    // The reading query is released before its rows are deleted.
    q.reset();
    fb::executeQuery(m_db, &tr, QStringLiteral("DELETE FROM XQ_WYDRUK WHERE ID_WYDRUKU = ?"), {m_iNumer});
    tr.commit();
    return wiersze;
}

} // namespace magazyn
