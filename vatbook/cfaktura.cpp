/*
 * Checks an invoice header, works out its accounts and saves it, for sales (DOK_FS) and purchases
 * (DOK_FZ) alike. bledy and sBledy turn the form into a numbered list of problems; rejestr and
 * paragraf supply what sKontoGot needs to build an account, which iKontoRozrachunkowe adds to the
 * chart. zapiszNaglowek completes the open row and posts it through zapiszWiersz, and
 * iDopiszDokument later links that row to a ledger document. The saving methods share the current
 * row of the caller's query and its transaction, which is not committed here. They report failure
 * by throwing Odmowa, with a title and a text for the user.
 */
#include "cfaktura.h"
#include "tdm.h"

#include "corelib/session/teksty.h"
#include "ledger/core/cjv.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>

QList<CFaktura::Blad> CFaktura::bledy(const Naglowek &n)
{
    // Collects all problems instead of stopping at the first, in the order they will be numbered.
    // The checks are independent, so a period of 0 yields both the closed-month and the
    // choose-a-period message when the last closed period is 3. Pole names the form field at
    // fault; Pole::Brak means there is none to point to.
    QList<Blad> b;
    auto blad = [&b](const QString &s, Pole p) { b.append({s, p}); };
    const bool s = n.bSprzedaz;
    // The last closed VAT period bounds both periods: when it is 4, periods 1 to 4 are refused and
    // 5 is the first one accepted.
    if (n.iOkres <= n.iOstatniOkresVat)
        blad(QStringLiteral(".Okres obrachunkowy nieprawidłowy ! Zamknięty miesiąc !\n"), Pole::Okres);
    if (n.iOkresVat <= n.iOstatniOkresVat)
        blad(QStringLiteral(".Okres VAT nieprawidłowy ! Zamknięty miesiąc !\n"), Pole::OkresVat);
    if (n.iOkres == 0)
        blad(QStringLiteral(".Wybierz okres obrachunkowy !\n"), Pole::Okres);
    if (n.sNrFaktury.trimmed().isEmpty())
        blad(QStringLiteral(".Pole NUMER FAKTURY nie może być puste !\n"), Pole::NrFaktury);
    if (!n.tWystawienia.isValid())
        blad(QStringLiteral(".Pole DATA WYSTAWIENIA nie może być puste !\n"), s ? Pole::Brak : Pole::DataWystawienia);
    if (s) {
        if (!n.tDruga.isValid())
            blad(QStringLiteral(".Pole DATA SPRZEDAŻY nie może być puste !\n"), Pole::DataDruga);
    } else {
        // Receipt on the day of issue is allowed. The two dates are compared only when both are
        // valid, so a missing issue date is reported once and not as a wrong order too.
        if (!n.tDruga.isValid())
            blad(QStringLiteral(".Pole DATA WPŁYNIĘCIA nie może być puste !\n"), Pole::DataDruga);
        else if (n.tWystawienia.isValid() && n.tDruga < n.tWystawienia)
            blad(QStringLiteral(".Pole DATA WPŁYNIĘCIA nie może być mniejsza od DATY WYSTAWIENIA !\n"), Pole::DataDruga);
    }
    if (!n.tTermin.isValid())
        blad(QStringLiteral(".Pole TERMIN ZAPŁATY nie może być puste !\n"), Pole::TerminZaplaty);
    if (n.iKontrahent <= 0)
        blad(s ? QStringLiteral(".Brak kontrahenta ") : QStringLiteral(".Brak kontrahenta \n"), Pole::Kontrahent);
    if (n.iOkresVat == 0)
        blad(s ? QStringLiteral(".Wybierz okres dl VAT ") : QStringLiteral(".Wybierz okres dla VAT \n"), s ? Pole::Brak : Pole::OkresVat);
    // A purchase may be deducted in its own period or a later one: period 5 with VAT period 4 is
    // refused, 5 with 5 passes. Zero is left out because the check above has already reported it.
    if (!s && n.iOkresVat != 0 && n.iOkresVat < n.iOkres)
        blad(QStringLiteral(".Nieprawidłowy okres dla VAT \n"), Pole::OkresVat);
    if (n.iRejestr <= 0)
        blad(s ? QStringLiteral(".Brak wybranego Rejestru ") : QStringLiteral(".Brak wybranego Rejestru \n"), Pole::Rejestr);
    if (!s) {
        const QString komplet = n.sKomplet.trimmed();
        // This is a comparison of text: an empty flag sorts below "0", so a register without the
        // flag asks for nothing, while "1" does. Completeness "1" then needs its own period,
        // whatever the register.
        if (n.iRejestr > 0 && n.sCzyPzRejestru > QLatin1String("0") && komplet == QLatin1String("3"))
            blad(QStringLiteral(".Zaznacz kompletność PZ\n"), Pole::Komplet);
        if (komplet == QLatin1String("1") && n.iOkresKompl < 1)
            blad(QStringLiteral(".Faktura kompletna z PZ-> Wstaw okresu kompletności \n"), Pole::Komplet);
    }
    // Currency code, rate and amount in currency are all required together, and one message covers
    // whichever is absent.
    if (n.iWalutowy > 0 && (n.sWaluta.trimmed().isEmpty() || !n.bKurs || !n.bKwotaWalutowa))
        blad(QStringLiteral(".Dokument walutowy  -> Wstaw waluty \n"), Pole::Waluta);
    // A paragraph is optional, so only one that was filled in has to be known; the caller looks it
    // up beforehand and passes the answer in the header.
    if (!n.sParagraf.trimmed().isEmpty() && !n.bParagrafZnany)
        blad(QStringLiteral(".Brak takiego PARAGRAFU w Planie Kont \n"), Pole::Paragraf);
    return b;
}

QString CFaktura::sBledy(const QList<Blad> &bledy)
{
    // The texts begin with a dot and mostly bring their own line break, so the number is simply
    // put in front: "1.Wybierz okres obrachunkowy !". An empty list would still give the heading,
    // so the caller tests for that.
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < bledy.size(); ++i)
        s += QString::number(i + 1) + bledy.at(i).sTekst;
    return s;
}

bool CFaktura::bTerminPrzedWystawieniem(const Naglowek &n)
{
    // A missing due date counts as too early. A due date equal to the issue date does not, nor
    // does any valid due date while the issue date is missing.
    return !n.tTermin.isValid() || (n.tWystawienia.isValid() && n.tTermin < n.tWystawienia);
}

CFaktura::Rejestr CFaktura::rejestr(fb::Database *db, fb::Transaction *tr, int iRejestr)
{
    // An ID not above zero or without a row gives the default values, with no error. A null type
    // is turned into -1, which keeps it apart from a stored 0.
    Rejestr r;
    if (iRejestr <= 0)
        return r;
    auto s = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT KONTO_GOTOWKOWE, KONTO_BRUTTO, CZY_PZ, CZY_DOKUMENT_JV, ID_TYPU_REJESTRU "
                                             "FROM RE_REJESTRY WHERE ID = ?"),
                              {iRejestr});
    if (!s->eof()) {
        r.sKontoGotowkowe = s->field(0).asString().trimmed();
        r.sKontoBrutto = s->field(1).asString().trimmed();
        r.sCzyPz = s->field(2).isNull() ? QString() : s->field(2).asString().trimmed();
        r.iCzyDokumentJV = s->field(3).isNull() ? 0 : s->field(3).asInteger();
        r.iTyp = s->field(4).isNull() ? -1 : s->field(4).asInteger();
    }
    s->close();
    return r;
}

int CFaktura::iKodDokumentu(fb::Database *db, fb::Transaction *tr, int iRejestr, bool bSprzedaz)
{
    // The code falls back to 2 for sales and 1 for purchases when the register has none, does not
    // exist or cannot be read; a failed query is deliberately not passed on.
    int iKod = 0;
    try {
        auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT ID_KODU_DOK_JV FROM RE_REJESTRY WHERE ID = ?"), {iRejestr});
        iKod = s->eof() || s->field(0).isNull() ? 0 : s->field(0).asInteger();
        s->close();
    } catch (const std::exception &) {
        iKod = 0;
    }
    return iKod > 0 ? iKod : (bSprzedaz ? 2 : 1);
}

bool CFaktura::bLinieTypuRejestru(fb::Database *db, fb::Transaction *tr, bool bSprzedaz, int iFaktura, int iTyp)
{
    // Counts the lines that do not match, so an invoice without lines passes. The outer join keeps
    // lines whose group is gone, and the IS NULL test is needed because in SQL a null is not
    // "different" from the type and would slip through. The table name is put in as text since it
    // cannot be a parameter.
    auto s = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT COUNT(*) FROM %1 l LEFT JOIN RE_GRUPY_REJESTRU g ON g.ID = l.ID_GRUPA "
                                             "WHERE l.ID_FAKTURY = ? AND (g.ID_TYPU_REJESTRU IS NULL OR g.ID_TYPU_REJESTRU <> ?)")
                                  .arg(bSprzedaz ? QStringLiteral("RE_FS") : QStringLiteral("RE_FZ")),
                              {iFaktura, iTyp});
    const bool ok = s->field(0).asInteger() == 0;
    s->close();
    return ok;
}

int CFaktura::iOkresDaty(fb::Database *db, fb::Transaction *tr, const QDate &data)
{
    // The ID of a period is its month number, so a date in May gives 5 when that row exists and -1
    // when not. The year is not looked at.
    const int iMiesiac = data.month();
    auto s = fb::executeQuery(db, tr, QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iMiesiac});
    const bool jest = s->field(0).asInteger() > 0;
    s->close();
    return jest ? iMiesiac : -1;
}

CFaktura::Paragraf CFaktura::paragraf(fb::Database *db, fb::Transaction *tr, int iKonto, const QString &sNazwa)
{
    Paragraf p;
    // An account ID above zero takes precedence over the name. The name is filled only together
    // with an account ID of at least 1, so a non-empty name means that a real account was found.
    auto s = iKonto > 0 ? fb::executeQuery(db, tr,
                                           QStringLiteral("SELECT FIRST 1 KONTO_ID, NAZWA_PAR FROM JV_DZIAL_PAR_PODP(0) WHERE KONTO_ID = ?"), {iKonto})
                        : fb::executeQuery(db, tr,
                                           QStringLiteral("SELECT FIRST 1 KONTO_ID, NAZWA_PAR FROM JV_DZIAL_PAR_PODP(0) WHERE NAZWA_PAR = ?"),
                                           {sNazwa});
    if (!s->eof()) {
        p.iKonto = s->field(0).isNull() ? 0 : s->field(0).asInteger();
        if (p.iKonto >= 1)
            p.sNazwa = s->field(1).asString().trimmed();
    }
    s->close();
    return p;
}

QString CFaktura::sPodstawParagraf(const QString &sWzor, const QString &sParagraf)
{
    // Each capital P of the pattern takes the next character of the paragraph: "201-PPP" with
    // "123" gives "201-123". When the paragraph runs out, the rest of the pattern is cut off, so
    // "12" gives "201-12"; surplus characters of a longer paragraph are ignored.
    QString wynik;
    int j = 0;
    for (const QChar c : sWzor) {
        if (c == QLatin1Char('P')) {
            if (j >= sParagraf.size())
                break;
            wynik += sParagraf.at(j++);
        } else {
            wynik += c;
        }
    }
    while (wynik.endsWith(QLatin1Char(' ')))
        wynik.chop(1);
    return wynik;
}

QString CFaktura::sKontoGot(const Rejestr &r, const QString &sSposob, bool bParagraf, const QString &sParagraf, const QString &sKodJV)
{
    const QString paragraf = sParagraf.trimmed();
    // A payment method starting with "G" uses the cash account without a counterparty part. Any
    // other takes the gross account and appends the counterparty's code, for example "201" and
    // "0045" to "201-0045".
    if (sSposob.trimmed().startsWith(QLatin1Char('G')))
        return bParagraf ? sPodstawParagraf(r.sKontoGotowkowe, paragraf) : r.sKontoGotowkowe;
    const QString konto = bParagraf ? sPodstawParagraf(r.sKontoBrutto, paragraf) : r.sKontoBrutto;
    return konto + QLatin1Char('-') + sKodJV.trimmed();
}

int CFaktura::iKontoRozrachunkowe(fb::Database *db, fb::Transaction *tr, const QString &sKontoGot, const QString &sKodJV,
                                  const QString &sNazwa, int iKontrahent, const QString &sUzytkownik)
{
    const QString konto = sKontoGot.trimmed();
    // Undoes the joining in sKontoGot: of "201-0045" the first three characters are the main
    // account, the fourth is skipped as the separator, and "0045" is the analytic part. An account
    // of four characters or fewer has no such part, so the counterparty's code is used.
    const QString analityka = konto.size() > 4 ? konto.mid(4) : sKodJV.trimmed();
    CJV plan(nullptr, db, tr, sUzytkownik);
    plan.bZatwierdzaj = false;
    return plan.iDodajKontoAnalityczne(0, konto.left(3), analityka, sNazwa, iKontrahent);
}

namespace {

// The value of a generator statement's ILE column, 0 when not above 0.
int iGenerator(fb::Query *q, const QString &sql)
{
    // The statement must name its column ILE. A generator does not follow the transaction, so a
    // number drawn here is not returned by a rollback and gaps can appear.
    auto s = fb::executeQuery(q->database(), q->transaction(), sql);
    const int n = s->fieldByName(QStringLiteral("ILE")).asInteger();
    s->close();
    return n > 0 ? n : 0;
}

} // namespace

void CFaktura::zapiszWiersz(fb::Query *q, bool bSprzedaz, const std::function<void()> &poZmianieNumeru)
{
    // Posts the row and decides by the name of the violated key what a failure means. Only a clash
    // of the own number on a new row is repaired and retried; every other error ends in Odmowa.
    const QString sTabela = bSprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
    // A renumbered new invoice is retried; a second clash of the fresh number would loop only
    // if the generator ran behind the stored numbers, so a few rounds suffice.
    for (int proba = 0; proba < 50; ++proba) {
        try {
            q->post();
            return;
        } catch (const fb::Error &e) {
            const QString klucz = TDM::sNazwaKlucza(e);
            if (klucz == sTabela + QStringLiteral("_WLASNY")) {
                // An existing invoice is not renumbered behind the user's back: a clash while
                // editing is reported, and the number stays as entered.
                if (q->state() == fb::DataSetState::Edit)
                    throw Odmowa(bSprzedaz ? QStringLiteral("Błąd !") : QStringLiteral("Błąd zapisu danych"),
                                 QStringLiteral("Numer własny faktury musi by unikalny"));
                int n = 0;
                try {
                    n = iGenerator(q, QStringLiteral(" SELECT GEN_ID(GEN_%1_WLASNY,1) AS ILE FROM RDB$DATABASE").arg(sTabela));
                } catch (const std::exception &g) {
                    throw Odmowa(QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(g));
                }
                if (n <= 0)
                    throw Odmowa(QStringLiteral("Błąd zapisu danych"), QString());
                // The fresh number must be in the row before the callback runs, so that the caller
                // can read it from there; the next round of the loop then posts the same row
                // again.
                q->fieldByName(QStringLiteral("NR_WLASNY")).setValue(TDM::sUzupelnijZerami(n));
                if (poZmianieNumeru)
                    poZmianieNumeru();
                continue;
            }
            if (klucz == sTabela + QStringLiteral("_UNIKALNYNRFAKTURY"))
                throw Odmowa(QStringLiteral("Błąd !"), bSprzedaz ? QStringLiteral("Już istnieje faktura danego kontrahenta")
                                                                 : QStringLiteral("Już istnieje faktura danego kontrahenta "));
            throw Odmowa(QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        } catch (const Odmowa &) {
            // Lets a refusal raised inside post() keep its own title and text. Those thrown in the
            // handler above do not come through here, because C++ does not try sibling handlers.
            throw;
        } catch (const std::exception &e) {
            throw Odmowa(QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        }
    }
    throw Odmowa(QStringLiteral("Błąd zapisu danych"), QString());
}

int CFaktura::zapiszNaglowek(fb::Query *q, bool bSprzedaz, const Zapis &z, const std::function<void()> &poZmianieNumeru)
{
    const QString sTabela = bSprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
    // Read before the post ends the insert state, as the answer is needed again afterwards for the
    // own number.
    const bool bNowa = q->state() == fb::DataSetState::Insert;
    auto pole = [q](const char *p) -> fb::Field & { return q->fieldByName(QString::fromLatin1(p)); };
    try {
        if (!bNowa) {
            pole("ZMIENIL").setValue(z.sUzytkownik);
            pole("DATA_ZMIANY").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        } else {
            // No identifier, no save: the header stays open for another attempt.
            const int id = iGenerator(q, QStringLiteral("SELECT GEN_ID(GEN_%1_ID,1) AS ILE FROM RDB$DATABASE").arg(sTabela));
            if (id <= 0)
                throw Odmowa(QStringLiteral("Błąd zapisu danych"),
                             QStringLiteral("Nie można nadać numeru nowej fakturze; faktura nie została zapisana."));
            pole("ID").setValue(id);
        }
        if (!bSprzedaz) {
            // Completeness "0" and "3" have no period and store -1, and "2" takes over the
            // invoice's own period. With "1" the entered period stays, which bledy requires to be
            // at least 1.
            const QString k = pole("KOMPLET_PZ").isNull() ? QString() : pole("KOMPLET_PZ").asString().trimmed();
            if (k == QLatin1String("0") || k == QLatin1String("3"))
                pole("ID_OKRESU_KOMPL").setValue(-1);
            else if (k == QLatin1String("2"))
                pole("ID_OKRESU_KOMPL").setValue(pole("ID_OKRESU").value());
        }
    } catch (const Odmowa &) {
        throw;
    } catch (const std::exception &e) {
        throw Odmowa(QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
    zapiszWiersz(q, bSprzedaz, poZmianieNumeru);
    const int id = pole("ID").asInteger();
    try {
        // Read back after the post, since zapiszWiersz may have renumbered the row. Only a
        // proposed number that was really used moves the generator on; a number typed by hand
        // leaves it alone, and a renumbered row has already drawn from it. An error here comes
        // when the row is already posted, so undoing it is up to the caller's transaction.
        const QString sNrWlasny = pole("NR_WLASNY").isNull() ? QString() : pole("NR_WLASNY").asString();
        if (bNowa && z.bNrWlasny && !z.sNrWlasnyProponowany.isEmpty() && sNrWlasny == z.sNrWlasnyProponowany)
            iGenerator(q, QStringLiteral("SELECT GEN_ID(GEN_%1_WLASNY,1) AS ILE FROM RDB$DATABASE").arg(sTabela));
    } catch (const std::exception &e) {
        throw Odmowa(QStringLiteral("Błąd zapisu danych"),
                     (bNowa ? QStringLiteral("Błąd podczas zapisu na %1  ") : QStringLiteral("Błąd podczas zapisu na %1  \n"))
                             .arg(bSprzedaz ? "FS" : "FZ") +
                         CTeksty::sOpisBledu(e));
    }
    return id;
}

int CFaktura::iDopiszDokument(fb::Query *q, const Dokument &d)
{
    // Covers both the new ledger document and its link to the invoice: if either fails, both are
    // undone while earlier work of the transaction remains.
    fb::Savepoint punkt(*q->transaction());
    try {
        int iDokument = d.iKasowy;
        // A document ID given in iKasowy is linked as it is; a new document is created only
        // without one.
        if (iDokument <= 0) {
            try {
                iDokument = dmFinanse->iWstawDokumentJV(q->database(), q->transaction(), d.iOkres, -1, d.iKod, QString(),
                                                        d.tDokumentu, d.tWprowadzenia, QString(), d.sParagraf);
            } catch (const std::exception &e) {
                // A posting error brings its own text for the user; other exceptions are described
                // by the general routine.
                throw Odmowa(QStringLiteral("Błąd dopisu dokumentu JV"),
                             dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : CTeksty::sOpisBledu(e));
            }
        }
        if (!q->isEditing())
            q->edit();
        q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).setValue(iDokument);
        q->fieldByName(QStringLiteral("AUTO_DEKRETACJA")).setValue(0);
        q->post();
        punkt.release();
        return iDokument;
    } catch (...) {
        // The pending edit is dropped before the savepoint is rolled back, so the query does not
        // stay in edit state with values of a link that no longer exists. The original exception
        // then goes on to the caller.
        if (q->isEditing())
            q->cancel();
        punkt.rollback();
        throw;
    }
}
