/*
 * Turns marked payment orders into an issued batch, writes the batch's bank file and posts it to
 * the ledger. Issuing checks the marked rows of PR_PRZELEWY, reserves a letter for the day in
 * PR_WYSTAWIONE and copies each order's payment into PR_PRZELEWY_ZREALIZOWANE. From then on the
 * batch is known by its date and letter: both the bank file and the ledger document are built from
 * the executed rows, not from the orders, so issuing has to come first. All of it works in the
 * session's main database and its one shared transaction. Refusals come back as texts to show the
 * user, and an empty text from a check means there is no obstacle.
 */
#include "wystawianie.h"

#include "nrb.h"
#include "tdmp.h"
#include "zbiorbankowy.h"

#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <sys/formats.h>
#include <fb/error.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QHash>
#include <QSet>

namespace wystawianie {

namespace {

fb::Database *baza()
{
    return sesjaMain()->dbGlowna;
}

fb::Transaction *transakcja()
{
    return sesjaMain()->tsnGlowna;
}

// Batch dates are written and compared as midnight of the day. The queries look a batch up by
// equality on DATA_REALIZACJI, so each write and read has to go through this conversion to find
// the same rows.
QDateTime dzien(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// A null amount counts as 0.00, and every other one is brought to two decimals, so the later
// comparisons and sums work on values of the same scale.
sys::Decimal kwota(const fb::Sql &s, const char *pole)
{
    const fb::SqlField f = s.fieldByName(QString::fromLatin1(pole));
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
}

QString sZl(const sys::Decimal &d)
{
    return sys::formatDecimal(d, 2);
}

// One marked order with what the checks and the issue need from its payee and account. wartosc is
// the amount to pay now, cala the whole amount due and wyplacona what earlier batches have already
// paid.
struct Zamowienie {
    int iId = 0, iKontrahent = 0, iKontoBank = 0;
    sys::Decimal wartosc, cala, wyplacona;
    QString sWn, sTresc, sParagraf, sNrFaktury, sNazwa, sKonto;
    bool bMaKonto = false;
};

// Reads the marked orders that have no execution date, so orders paid in full stay out. Both joins
// are left joins: an order whose payee or account row is missing still comes back and can be
// refused with a message instead of silently dropping out of the batch.
QList<Zamowienie> zaznaczone()
{
    fb::Sql s(baza(), transakcja());
    s.setSql(QStringLiteral(
        "select a.ID, a.ID_KONTRAHENTA, a.ID_KONTA_BANK, a.WARTOSC, a.WARTOSC_CALA, a.WARTOSC_WYPLACONA, a.WN, a.TRESC1, "
        "a.PARAGRAF, a.NR_FAKTURY, b.PELNA, c.ID as KONTO_ID, c.KONTO from PR_PRZELEWY a "
        "left join KL_KONTAKT b on b.ID = a.ID_KONTRAHENTA left join KL_BANK_KONTO c on c.ID = a.ID_KONTA_BANK "
        "where a.ZAZNACZ = 1 and a.DATA_REALIZACJI is null order by a.ID_KONTRAHENTA, a.ID"));
    s.execQuery();
    QList<Zamowienie> lista;
    for (; !s.eof(); s.next()) {
        Zamowienie z;
        z.iId = s[QStringLiteral("ID")].asInteger();
        z.iKontrahent = s[QStringLiteral("ID_KONTRAHENTA")].asInteger();
        z.iKontoBank = s[QStringLiteral("ID_KONTA_BANK")].asInteger();
        z.wartosc = kwota(s, "WARTOSC");
        z.cala = kwota(s, "WARTOSC_CALA");
        z.wyplacona = kwota(s, "WARTOSC_WYPLACONA");
        z.sWn = s[QStringLiteral("WN")].asString();
        z.sTresc = s[QStringLiteral("TRESC1")].asString();
        z.sParagraf = s[QStringLiteral("PARAGRAF")].asString();
        z.sNrFaktury = s[QStringLiteral("NR_FAKTURY")].asString();
        z.sNazwa = s[QStringLiteral("PELNA")].asString();
        // Taken from the joined row's ID and not from the number, so a missing account and an
        // account with a bad number get different messages.
        z.bMaKonto = !s[QStringLiteral("KONTO_ID")].isNull();
        z.sKonto = s[QStringLiteral("KONTO")].asString();
        lista << z;
    }
    s.close();
    return lista;
}

// Gives the first reason why an order cannot be paid, or an empty text. The account's existence is
// tested before its number, since without the row there is no number to judge.
QString sOdmowa(const Zamowienie &z)
{
    const QString sKto = QStringLiteral("Kontrahent: %1, faktura %2").arg(z.sNazwa, z.sNrFaktury);
    if (!z.bMaKonto)
        return sKto + QStringLiteral("\nBrak konta bankowego kontrahenta.");
    if (const QString b = nrb::sBlad(z.sKonto); !b.isEmpty())
        return sKto + QStringLiteral("\nNumer konta bankowego %1 %2.").arg(z.sKonto, b);
    if (z.wartosc <= sys::Decimal(0, 2))
        return sKto + QStringLiteral("\nKwota przelewu %1 nie jest większa od zera.").arg(sZl(z.wartosc));
    // Keeps the paid sum from passing the whole amount. With 1000.00 due and 300.00 paid, 700.00
    // is accepted and 700.01 refused. bWystaw relies on this when it computes the remainder, which
    // therefore cannot go below zero.
    if (z.wartosc > z.cala - z.wyplacona)
        return sKto + QStringLiteral("\nKwota przelewu %1 przekracza kwotę pozostałą do zapłaty %2.")
                          .arg(sZl(z.wartosc), sZl(z.cala - z.wyplacona));
    return {};
}

// Firebird reports a duplicate under one code for a unique index and another for a unique
// constraint; both mean here that the value is already taken.
bool bKonfliktKlucza(const fb::Error &e)
{
    return e.hasCode(fb::codes::no_dup) || e.hasCode(fb::codes::unique_key_violation);
}

// Fills in only the company's name and address. The account, bank name and procedure depend on the
// chosen bank and are added by bUtworzZbiorBankowy, after the sender's data have been checked for
// gaps.
zbiorbankowy::Nadawca nadawcaFirmy()
{
    zbiorbankowy::Nadawca n;
    const DaneFirmy firma = sesjaMain()->PobierzDaneFirmowe();
    n.sNazwa = firma.sNazwa;
    n.sUlica = firma.sUlica;
    n.sBudynek = firma.sBudynek;
    n.sLokal = firma.sLokal;
    n.sKodPoczt = firma.sKodPoczt;
    n.sMiejscowosc = firma.sMiejscowosc;
    return n;
}

// The amounts the batch's file and ledger document would hold: a transfer per order, or per
// payee account when the bank groups, and the document's total when posting is on.
QString sKwotyPaczki(const QList<Zamowienie> &lista, bool bGrupowanie, bool bKsiegowanie)
{
    // Running sums by payee and a second number: the account when the bank groups, otherwise the
    // order itself. Orders of 100.00 and 50.00 to one account of one payee make a single sum of
    // 150.00 with grouping, and two separate sums without it.
    QHash<QPair<int, int>, sys::Decimal> grupy;
    QHash<QPair<int, int>, QString> nazwy;
    sys::Decimal razem(0, 2);
    for (const Zamowienie &z : lista) {
        if (!zbiorbankowy::bKwotaMiesciSie(z.wartosc))
            return QStringLiteral("Kontrahent: %1, faktura %2\nPrzelew: %3.")
                .arg(z.sNazwa, z.sNrFaktury, zbiorbankowy::sKwotaZaDuza(z.wartosc));
        const QPair<int, int> k{z.iKontrahent, bGrupowanie ? z.iKontoBank : z.iId};
        grupy[k] = grupy.value(k, sys::Decimal(0, 2)) + z.wartosc;
        nazwy[k] = z.sNazwa;
        razem = razem + z.wartosc;
        // Tested after each addition. bWystaw has already refused amounts that are not above zero,
        // so the sums only grow and the first one over the limit settles the matter.
        if (!zbiorbankowy::bKwotaMiesciSie(grupy[k]))
            return QStringLiteral("Kontrahent: %1\nPrzelewy na jedno konto kontrahenta tworzą w zbiorze do banku jeden przelew, "
                                  "a jego %2.")
                .arg(nazwy[k], zbiorbankowy::sKwotaZaDuza(grupy[k]));
        if (bKsiegowanie && !zbiorbankowy::bKwotaMiesciSie(razem))
            return QStringLiteral("Dokument JV przelewów sumuje ich kwoty, a jego %1.").arg(zbiorbankowy::sKwotaZaDuza(razem));
    }
    return {};
}

} // namespace

QString sBrakDanychFirmy()
{
    return zbiorbankowy::sBrakiNadawcy(nadawcaFirmy());
}

// Speaks up only when posting of transfers is switched on. It looks for the bank's general
// account, the one iKsieguj requires before it posts anything, and not for the accounts of single
// paragraphs.
QString sPrzeszkodaKsiegowania(int iIdBanku)
{
    if (!DMP || DMP->iKsiegowacPrzelewy != 1)
        return {};
    if (sPobierzKontoFirmy(iIdBanku).isEmpty())
        return QStringLiteral("Brak konta w Planie kont dla banku firmy! \n"
                              "Bank nie ma konta analitycznego w planie kont (konto ze słownika banków), "
                              "więc przelewy nie zostaną zaksięgowane w JV.");
    return {};
}

QString sDataSpozaRoku(const QDate &data)
{
    // A batch of another year would be posted into this year's month of the same number.
    const int iRok = dmMain ? sesjaMain()->PobierzRokBazy() : 0;
    // With an invalid date, or when the database's year is not known, there is nothing to compare
    // and the date passes. In a database of 2024, 3 January 2025 is refused, as it would otherwise
    // land in month 1 of 2024.
    if (!data.isValid() || iRok <= 0 || data.year() == iRok)
        return {};
    return QStringLiteral("Data przelewów %1 nie należy do roku obrachunkowego %2.")
        .arg(sys::dateToStr(data))
        .arg(iRok);
}

// Returns the refusal of the first order that fails. Having nothing marked also gives an empty
// text; that case is refused in bWystaw, which runs the same checks again on freshly read rows.
QString sSprawdzZaznaczone()
{
    for (const Zamowienie &z : zaznaczone())
        if (const QString b = sOdmowa(z); !b.isEmpty())
            return b;
    return {};
}

// Issues all marked orders as one batch or none of them. Every check on the orders, the company's
// data and the amounts comes before the first write; then the letter is reserved, the orders are
// updated and the executed transfers inserted. The result in paczka is filled only after the
// commit, and blad only on a refusal.
bool bWystaw(const QDate &data, int iIdBanku, Paczka *paczka, QString *blad)
{
    auto odmowa = [blad](const QString &t) {
        if (blad)
            *blad = t;
        return false;
    };
    if (const QString b = sDataSpozaRoku(data); !b.isEmpty())
        return odmowa(QStringLiteral("Nie wystawiono przelewów – nic nie zostało zapisane.\n") + b);
    try {
        // Spans the whole issue and is released only once every order is written, so a failure
        // halfway does not leave some orders paid and others not.
        fb::Savepoint sp(*transakcja());
        // The marks as the database holds them now: a window's count may be stale.
        const QList<Zamowienie> lista = zaznaczone();
        if (lista.isEmpty())
            return odmowa(QStringLiteral("Nie zaznaczono faktur !"));
        for (const Zamowienie &z : lista)
            if (const QString b = sOdmowa(z); !b.isEmpty())
                return odmowa(QStringLiteral("Nie wystawiono przelewów.\n") + b);
        if (const QString b = sBrakDanychFirmy(); !b.isEmpty())
            return odmowa(QStringLiteral("Nie wystawiono przelewów.\n") + b);
        {
            auto bank = fb::executeQuery(baza(), transakcja(), QStringLiteral("select GRUPOWANIE from KL_BANKI where ID = ?"),
                                         {iIdBanku});
            // A bank that is not found counts as one that does not group.
            const bool bGrupowanie = !bank->eof() && bank->field(0).asInteger() == 1;
            bank->close();
            if (const QString b = sKwotyPaczki(lista, bGrupowanie, DMP && DMP->iKsiegowacPrzelewy == 1); !b.isEmpty())
                return odmowa(QStringLiteral("Nie wystawiono przelewów – nic nie zostało zapisane.\n") + b);
        }

        // Letters already used that day, whatever the bank, since the query has no bank condition.
        // The set only spares pointless attempts; whether a letter is really free is decided by
        // the insert below.
        QSet<QChar> zajete;
        {
            fb::Sql s(baza(), transakcja());
            s.setSql(QStringLiteral("select KOLEJNY from PR_WYSTAWIONE where DATA_REALIZACJI = ?"));
            s.params()[0].setValue(dzien(data));
            for (s.execQuery(); !s.eof(); s.next())
                zajete.insert(s.field(0).asString().left(1).at(0));
            s.close();
        }
        QChar cLitera;
        // A generator's step is not undone by a rollback, so a failed issue leaves a gap in the
        // IDs. The one number serves all the letter attempts below.
        const int iWystawienie =
            generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_PR_WYSTAWIONE_ID,1) AS ILE FROM RDB$DATABASE"));
        if (iWystawienie < 1)
            return odmowa(QStringLiteral("Nie można nadać numeru wystawienia przelewów."));
        // Tries the letters A to S, which allows 19 batches a day, and stops at the first one
        // inserted. With A and B taken it starts at C; if another session has just taken C, the
        // conflict is swallowed and D is tried. Any other database error goes on to the outer
        // handler and ends the issue.
        for (char c = 'A'; c <= 'S' && cLitera.isNull(); ++c) {
            if (zajete.contains(QLatin1Char(c)))
                continue;
            // Each attempt has its own savepoint inside the outer one, so a failed insert concerns
            // that letter alone and the next can be tried in the same transaction.
            fb::Savepoint proba(*transakcja());
            try {
                fb::executeImmediate(*baza(), *transakcja(),
                                     QStringLiteral("insert into PR_WYSTAWIONE (ID, DATA_REALIZACJI, KOLEJNY, ID_BANKU) "
                                                    "values (?, ?, ?, ?)"),
                                     {iWystawienie, dzien(data), QString(QLatin1Char(c)), iIdBanku});
                proba.release();
                cLitera = QLatin1Char(c);
            } catch (const fb::Error &e) {
                // Another session took the letter after this one read the day's batches.
                if (!bKonfliktKlucza(e) && !e.hasCode(fb::codes::lock_conflict) && !e.hasCode(fb::codes::deadlock))
                    throw;
            }
        }
        // Still null when every letter was taken or lost to another session.
        if (cLitera.isNull())
            return odmowa(QStringLiteral("Za duzo przelewów jednego dnia"));

        // Both statements are set up once and run for each order with new parameters. The values
        // are set by position, so the order of the lists in the loop must match the question marks
        // in the SQL.
        fb::Sql zmiana(baza(), transakcja());
        zmiana.setSql(QStringLiteral("update PR_PRZELEWY set ZAZNACZ = 0, WARTOSC_WYPLACONA = ?, WARTOSC = ?, "
                                     "DATA_REALIZACJI = ?, KOLEJNY = ? where ID = ?"));
        fb::Sql wykonany(baza(), transakcja());
        wykonany.setSql(QStringLiteral(
            "insert into PR_PRZELEWY_ZREALIZOWANE (ID, ID_KONTRAHENTA, ID_KONTA_BANK, WN, WARTOSC, ID_KONTA_FIRMY, "
            "DATA_REALIZACJI, KOLEJNY, TRESC1, PARAGRAF, NR_FAKTURY) "
            "values (GEN_ID(GEN_PR_PRZELEWY_ZREALIZOWANE_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Zamowienie &z : lista) {
            const sys::Decimal zaplacono = z.wyplacona + z.wartosc;
            // Tells a full payment from a part payment. With 1000.00 due and 300.00 paid, a
            // transfer of 200.00 gives 500.00 paid, and WARTOSC becomes the remaining 500.00 while
            // date and letter stay null, so the order can be marked and issued again. A transfer
            // of 700.00 gives 1000.00, a remainder of 0.00, and the date and letter close the
            // order.
            const bool bCaly = zaplacono == z.cala;
            const QVariantList p{QVariant::fromValue(zaplacono),
                                 QVariant::fromValue(bCaly ? sys::Decimal(0, 2) : z.cala - zaplacono),
                                 bCaly ? QVariant(dzien(data)) : QVariant(),
                                 bCaly ? QVariant(QString(cLitera)) : QVariant(), z.iId};
            for (int i = 0; i < p.size(); ++i)
                zmiana.params()[i].setValue(p[i]);
            zmiana.execQuery();
            // The executed row holds the amount of this payment, not the order's total, so an
            // order paid in parts has one such row in each batch that paid it. An empty paragraph
            // is stored as null.
            const QVariantList w{z.iKontrahent, z.iKontoBank, z.sWn, QVariant::fromValue(z.wartosc), iIdBanku, dzien(data),
                                 QString(cLitera), z.sTresc,
                                 z.sParagraf.isEmpty() ? QVariant() : QVariant(z.sParagraf), z.sNrFaktury};
            for (int i = 0; i < w.size(); ++i)
                wykonany.params()[i].setValue(w[i]);
            wykonany.execQuery();
        }
        sp.release();
        // Commits the shared transaction while keeping its context open for further work. It
        // covers everything pending in that transaction, not only the rows written here.
        transakcja()->commitRetaining();
        // The count is that of the orders paid; with a grouping bank the file may hold fewer
        // transfers.
        if (paczka)
            *paczka = Paczka{data, cLitera, iIdBanku, int(lista.size())};
        return true;
    } catch (const std::exception &e) {
        return odmowa(QStringLiteral("Nie wystawiono przelewów – nic nie zostało zapisane.\n") + CTeksty::sOpisBledu(e));
    }
}

// Collects a batch's transfers for the bank file, either one for each executed row or as grouped
// by the database procedure. sTrescGrupowanych is used only when grouping.
QList<zbiorbankowy::Przelew> przelewyPaczki(const QDate &data, QChar cLitera, bool bGrupowanie,
                                            const QString &sTrescGrupowanych)
{
    // The payees of the batch, read once.
    QHash<int, zbiorbankowy::Odbiorca> odbiorcy;
    {
        fb::Sql s(baza(), transakcja());
        s.setSql(QStringLiteral("select ID, PELNA, SKROT, KOD_JV, KOD_POCZT, MIEJSCOWOSC, ULICA, BUDYNEK, LOKAL from KL_KONTAKT "
                                "where ID in (select ID_KONTRAHENTA from PR_PRZELEWY_ZREALIZOWANE "
                                "where DATA_REALIZACJI = ? and KOLEJNY = ?)"));
        s.params()[0].setValue(dzien(data));
        s.params()[1].setValue(QString(cLitera));
        for (s.execQuery(); !s.eof(); s.next()) {
            zbiorbankowy::Odbiorca o;
            o.bZnaleziony = true;
            auto t = [&s](const char *p) { return s.fieldByName(QString::fromLatin1(p)).asString(); };
            o.sPelna = t("PELNA");
            o.sSkrot = t("SKROT");
            o.sKodJv = t("KOD_JV");
            o.sKodPoczt = t("KOD_POCZT");
            o.sMiejscowosc = t("MIEJSCOWOSC");
            o.sUlica = t("ULICA");
            o.sBudynek = t("BUDYNEK");
            o.sLokal = t("LOKAL");
            odbiorcy.insert(s[QStringLiteral("ID")].asInteger(), o);
        }
        s.close();
    }
    fb::Sql s(baza(), transakcja());
    if (bGrupowanie) {
        // The procedure's result is read by the same loop as the plain query, so it has to supply
        // the same column names, including KONTRAHENT_KONTO and KONTRAHENT_NAZWABANKU.
        s.setSql(QStringLiteral("select * from PR_PRZELEWY_GRUPOWANIE(?, ?, ?)"));
        s.params()[2].setValue(sTrescGrupowanych);
    } else {
        s.setSql(QStringLiteral("select a.*, c.KONTO as KONTRAHENT_KONTO, c.NAZWA as KONTRAHENT_NAZWABANKU "
                                "from PR_PRZELEWY_ZREALIZOWANE a join KL_KONTAKT b on b.ID = a.ID_KONTRAHENTA "
                                "join KL_BANK_KONTO c on c.ID = a.ID_KONTA_BANK "
                                "where a.DATA_REALIZACJI = ? and a.KOLEJNY = ? order by a.ID desc"));
    }
    s.params()[0].setValue(dzien(data));
    s.params()[1].setValue(QString(cLitera));
    QList<zbiorbankowy::Przelew> lista;
    for (s.execQuery(); !s.eof(); s.next()) {
        zbiorbankowy::Przelew p;
        p.data = s[QStringLiteral("DATA_REALIZACJI")].asDate();
        p.kwota = s[QStringLiteral("WARTOSC")].asDecimal();
        p.sTresc = s[QStringLiteral("TRESC1")].asString();
        p.sParagraf = s[QStringLiteral("PARAGRAF")].asString();
        p.sKontoOdbiorcy = s[QStringLiteral("KONTRAHENT_KONTO")].asString();
        p.sBankOdbiorcy = s[QStringLiteral("KONTRAHENT_NAZWABANKU")].asString();
        // A payee absent from the map yields a default Odbiorca; bZnaleziony is set above only for
        // payees that were read.
        p.odbiorca = odbiorcy.value(s[QStringLiteral("ID_KONTRAHENTA")].asInteger());
        lista << p;
    }
    s.close();
    return lista;
}

// Writes the bank file of a batch already issued. It changes nothing in the database, so it can be
// repeated for the same batch. The bank's row supplies the account, the procedure, the grouping
// and the target folder.
bool bUtworzZbiorBankowy(const QDate &data, QChar cLitera, int iIdBanku, QString *plik, QString *blad)
{
    auto odmowa = [blad](const QString &t) {
        if (blad)
            *blad = t;
        return false;
    };
    try {
        auto bank = fb::executeQuery(baza(), transakcja(),
                                     QStringLiteral("select NAZWA, KONTO, PROCEDURA, GRUPOWANIE, SCIEZKA_PRZELEWOW "
                                                    "from KL_BANKI where ID = ?"),
                                     {iIdBanku});
        if (bank->eof())
            return odmowa(QStringLiteral("Brak banku! "));
        zbiorbankowy::Nadawca n = nadawcaFirmy();
        if (const QString b = zbiorbankowy::sBrakiNadawcy(n); !b.isEmpty())
            return odmowa(b);
        n.sKonto = (*bank)[QStringLiteral("KONTO")].asString();
        n.sNazwaBanku = (*bank)[QStringLiteral("NAZWA")].asString();
        n.iProcedura = (*bank)[QStringLiteral("PROCEDURA")].asInteger();
        const bool bGrupowanie = (*bank)[QStringLiteral("GRUPOWANIE")].asInteger() == 1;
        const QString sFolder = (*bank)[QStringLiteral("SCIEZKA_PRZELEWOW")].asString();
        bank->close();
        if (sFolder.isEmpty() || !QDir(sFolder).exists())
            return odmowa(QStringLiteral("Brak folderu do tworzenia zbioru dla danego banku:\n ") + sFolder);
        // The procedure number decides the extension, and an empty one means that no file format
        // is assigned to it, so nothing is written.
        const QString sRozszerzenie = zbiorbankowy::sRozszerzenie(n.iProcedura);
        if (sRozszerzenie.isEmpty())
            return odmowa(QStringLiteral("Brak wstawionego numeru  procedury -> do tworzenia pliku do Banku "));
        const QString sPlik = QDir(sFolder).filePath(zbiorbankowy::sNazwaPliku(data, cLitera) + sRozszerzenie);
        const QList<zbiorbankowy::Przelew> lista =
            przelewyPaczki(data, cLitera, bGrupowanie, DMP ? DMP->sTrescPrzelewowGrupowanych : QString());
        // bZapisz receives blad itself, so its failure is passed on without another text being put
        // over it.
        if (!zbiorbankowy::bZapisz(sPlik, n, lista, blad))
            return false;
        if (plik)
            *plik = sPlik;
        return true;
    } catch (const std::exception &e) {
        return odmowa(CTeksty::sOpisBledu(e));
    }
}

// The chart account tied to the bank, or an empty text if there is none. When several match, the
// lowest ID wins, so repeated calls agree.
QString sPobierzKontoFirmy(int iIdBanku)
{
    auto s = fb::executeQuery(baza(), transakcja(),
                              QStringLiteral("select first 1 NAZWA_WYSWIETLANA from JV_PLANKONT "
                                             "where SLOWNIK_NALEZY = 1 and SLOWNIK_ID = ? order by ID"),
                              {iIdBanku});
    const QString k = s->eof() ? QString() : s->field(0).asString();
    s->close();
    return k;
}

// Narrows the bank's accounts to those whose section, paragraph and cost paragraph together match
// an entry named sParagraf. An empty result is no error: iKsieguj then keeps the bank's general
// account.
QString sPobierzKontoFirmyZParagrafem(int iIdBanku, const QString &sParagraf)
{
    auto s = fb::executeQuery(baza(), transakcja(),
                              QStringLiteral("select first 1 p.NAZWA_WYSWIETLANA from JV_PLANKONT p, JV_DZIAL_PAR_PODP(0) d "
                                             "where p.SLOWNIK_NALEZY = 1 and p.SLOWNIK_ID = ? and d.NAZWA_PAR = ? "
                                             "and p.DZIAL_ID = d.DZIAL_ID and p.PARAGRAF_ID = d.PARAGRAF_ID "
                                             "and p.PARAGRAF_KOSZT_ID = d.PARAGRAF_KOSZT_ID order by p.ID"),
                              {iIdBanku, sParagraf});
    const QString k = s->eof() ? QString() : s->field(0).asString();
    s->close();
    return k;
}

// Posts a batch as one ledger document with one posting for each executed transfer, and returns
// the document's ID or -1 with the reason in blad. All refusals known in advance are settled
// before the savepoint opens. poDekrecie, if given, gets the zero-based index of each row just
// posted.
int iKsieguj(const QDate &data, QChar cLitera, int iIdBanku, QString *blad, const std::function<void(int)> &poDekrecie)
{
    auto odmowa = [blad](const QString &t) {
        if (blad)
            *blad = t;
        return -1;
    };
    if (!dmFinanse)
        return odmowa(QStringLiteral("Moduł JV nie jest uruchomiony."));
    if (const QString b = sDataSpozaRoku(data); !b.isEmpty())
        return odmowa(QStringLiteral("Nie utworzono dokumentu w JV\n") + b);
    try {
        struct Wiersz {
            int iId;
            QString sWn, sTresc, sParagraf, sNr;
            sys::Decimal kwota;
            int iDokument;
        };
        QList<Wiersz> wiersze;
        {
            fb::Sql s(baza(), transakcja());
            // The document is looked up in JV_DOKUMENTY instead of trusting the stored ID. If a
            // transfer points to document 12 and that document no longer exists, the subquery
            // gives null, iDokument becomes 0 and the batch can be posted again.
            s.setSql(QStringLiteral("select a.ID, a.WN, a.TRESC1, a.PARAGRAF, a.NR_FAKTURY, a.WARTOSC, "
                                    "(select d.ID from JV_DOKUMENTY d where d.ID = a.ID_DOKUMENTU_JV) as DOKUMENT "
                                    "from PR_PRZELEWY_ZREALIZOWANE a where a.DATA_REALIZACJI = ? and a.KOLEJNY = ? "
                                    "order by a.ID desc"));
            s.params()[0].setValue(dzien(data));
            s.params()[1].setValue(QString(cLitera));
            for (s.execQuery(); !s.eof(); s.next())
                wiersze << Wiersz{s.field(0).asInteger(), s.field(1).asString(), s.field(2).asString(), s.field(3).asString(),
                                  s.field(4).asString(), s.field(5).asDecimal(), s.field(6).isNull() ? 0 : s.field(6).asInteger()};
            s.close();
        }
        if (wiersze.isEmpty())
            return odmowa(QStringLiteral("Brak przelewów z danego dnia! "));
        // A single transfer with an existing document blocks the whole batch, so no transfer is
        // posted twice.
        for (const Wiersz &w : wiersze)
            if (w.iDokument > 0)
                return odmowa(QStringLiteral("Przelewy z dnia %1 (%2) są już zaksięgowane w dokumencie JV o identyfikatorze %3.")
                                  .arg(sys::dateToStr(data), QString(cLitera))
                                  .arg(w.iDokument));
        sys::Decimal razem(0, 2);
        for (const Wiersz &w : wiersze)
            razem = razem + w.kwota;
        if (!zbiorbankowy::bKwotaMiesciSie(razem))
            return odmowa(QStringLiteral("Nie utworzono dokumentu w JV\nDokument JV przelewów sumuje ich kwoty, a jego %1.")
                              .arg(zbiorbankowy::sKwotaZaDuza(razem)));
        // Required even if every row has a paragraph, because it is the fallback for rows whose
        // paragraph has no account of its own.
        const QString sMaPaczki = sPobierzKontoFirmy(iIdBanku);
        if (sMaPaczki.isEmpty())
            return odmowa(QStringLiteral("Brak konta w Planie kont dla banku firmy! "));
        const int iKod = DMP ? DMP->iIdKoduDokPrzelewu : 0;
        if (iKod < 1)
            return odmowa(QStringLiteral("Nie określono w parametrach Kodu dokumentu w JV  dla przelewów"));

        fb::Savepoint sp(*transakcja());
        const QString sOpis = QStringLiteral("Przelewy z dnia %1 %2").arg(data.toString(QStringLiteral("dd-MM-yyyy")), QString(cLitera));
        // The transfers' document and postings as one batch of the ledger's posting interface.
        PaczkaDekretow paczka(dmFinanse, baza(), transakcja());
        // Only the month of the date is passed as the period, which is why the year was checked at
        // the start.
        const int iDokument = paczka.iDokument(data.month(), -1, iKod, QStringLiteral("PRZ"), dzien(data), dzien(data), sOpis,
                                               QString());
        fb::Sql lacze(baza(), transakcja());
        lacze.setSql(QStringLiteral("update PR_PRZELEWY_ZREALIZOWANE set ID_DOKUMENTU_JV = ? where ID = ?"));
        for (int i = 0; i < wiersze.size(); ++i) {
            const Wiersz &w = wiersze[i];
            QString sMa = sMaPaczki;
            // Chosen anew for each row: sMa starts from the general account and is replaced only
            // when the paragraph has its own, so one row's account never carries over to the next.
            if (!w.sParagraf.isEmpty())
                if (const QString k = sPobierzKontoFirmyZParagrafem(iIdBanku, w.sParagraf); !k.isEmpty())
                    sMa = k;
            paczka.iDekret(iDokument, w.sWn, sMa, w.kwota, w.sTresc, dzien(data), dzien(data), w.sNr, 0, w.sParagraf);
            // Links the transfer to its document within the same savepoint as the posting. This
            // link is what the check for an already posted batch reads next time.
            lacze.params()[0].setValue(iDokument);
            lacze.params()[1].setValue(w.iId);
            lacze.execQuery();
            // Runs before the release and the commit, so the rows reported here are not yet final,
            // and a standard exception thrown by the callback ends the posting as an error.
            if (poDekrecie)
                poDekrecie(i);
        }
        sp.release();
        transakcja()->commitRetaining();
        return iDokument;
    } catch (const BladDekretu &e) {
        // Handled apart from other exceptions so that the ledger's own explanation reaches the
        // user.
        return odmowa(QStringLiteral("Nie utworzono dokumentu w JV\n") + e.tekst());
    } catch (const std::exception &e) {
        return odmowa(QStringLiteral("Błąd zapisu Dokumentu do JV ") + CTeksty::sOpisBledu(e));
    }
}

} // namespace wystawianie
