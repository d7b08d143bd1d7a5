#pragma once
// One purchase or sales invoice's rules apart from its editor: the numbered checks of its
// header, and the writing of the header with the counterparty's settlement account, the own
// number's counter and, for a register that needs one, the ledger document with the invoice's
// link to it. The writing works in the header dataset's transaction, which is never committed
// or rolled back here: the editor commits the whole save once, or rolls it back whole.

#include "corelib/session/odmowa.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

class CFaktura {
public:
    // What the checks read of a header, as the editor holds it.
    struct Naglowek {
        bool bSprzedaz = false;
        int iOstatniOkresVat = 0; // the last month closed for VAT; 0 when none
        int iOkres = 0, iOkresVat = 0;
        QString sNrFaktury;
        QDateTime tWystawienia;
        QDateTime tDruga; // the receipt date of a purchase, the sale date of a sale
        QDateTime tTermin;
        int iKontrahent = 0;
        int iRejestr = 0;
        QString sCzyPzRejestru; // the register's CZY_PZ (purchase)
        QString sKomplet;       // KOMPLET_PZ (purchase)
        int iOkresKompl = 0;
        int iWalutowy = 0;
        QString sWaluta;
        bool bKurs = false, bKwotaWalutowa = false;
        QString sParagraf;
        bool bParagrafZnany = true; // the paragraph, when given, names one of the chart
    };

    // The field a fault belongs to (Brak: none to move to).
    enum class Pole { Brak, Okres, OkresVat, NrFaktury, DataWystawienia, DataDruga, TerminZaplaty, Kontrahent, Rejestr, Komplet, Waluta, Paragraf };
    struct Blad {
        QString sTekst; // as the list shows it after its number
        Pole pole = Pole::Brak;
    };
    // The header's faults in the order they are listed.
    static QList<Blad> bledy(const Naglowek &n);
    // The faults' list as one text: the heading, then each fault after its number.
    static QString sBledy(const QList<Blad> &bledy);
    // The payment date is before the issue date (an empty one counts as before any): a warning.
    static bool bTerminPrzedWystawieniem(const Naglowek &n);

    // A save refused, with the box's caption and text; an empty text was told already.
    using Odmowa = ::Odmowa;

    // The invoice register's settings an invoice follows; empty for no register (iRejestr not
    // above 0) or one not found. Throws on a database failure.
    struct Rejestr {
        QString sKontoGotowkowe, sKontoBrutto, sCzyPz;
        int iCzyDokumentJV = 0;
        int iTyp = -1;
    };
    static Rejestr rejestr(fb::Database *db, fb::Transaction *tr, int iRejestr);
    // The code of a non-cash invoice's ledger document: its register's, else 2 for a sale and
    // 1 for a purchase (also when the register cannot be read).
    static int iKodDokumentu(fb::Database *db, fb::Transaction *tr, int iRejestr, bool bSprzedaz);
    // Every VAT line's group of the invoice belongs to the register type iTyp. Throws on a
    // database failure.
    static bool bLinieTypuRejestru(fb::Database *db, fb::Transaction *tr, bool bSprzedaz, int iFaktura, int iTyp);

    // The VAT period a date falls in: its month when the fiscal year has that month, else -1.
    // Throws on a database failure.
    static int iOkresDaty(fb::Database *db, fb::Transaction *tr, const QDate &data);
    // The paragraph by its account (iKonto above 0) or its name: its account (0 when none) and
    // its name. Throws on a database failure.
    struct Paragraf {
        int iKonto = 0;
        QString sNazwa;
    };
    static Paragraf paragraf(fb::Database *db, fb::Transaction *tr, int iKonto, const QString &sNazwa);

    // The pattern with each "P" replaced by the paragraph's next character; when the paragraph
    // has no character left the copying stops; trailing blanks are dropped.
    static QString sPodstawParagraf(const QString &sWzor, const QString &sParagraf);
    // The invoice's settlement account (KONTO_GOT) for its payment method: cash ("G...") the
    // register's cash account, any other the register's gross account, "-" and the
    // counterparty's JV code; the register's patterns take the paragraph when bParagraf.
    static QString sKontoGot(const Rejestr &r, const QString &sSposob, bool bParagraf, const QString &sParagraf,
                             const QString &sKodJV);

    // The counterparty's analytic settlement account made sure of in the chart (found, or
    // added with its synthetic account's properties) in the caller's transaction; its ID, 0
    // when it could not be added (told by the chart).
    static int iKontoRozrachunkowe(fb::Database *db, fb::Transaction *tr, const QString &sKontoGot, const QString &sKodJV,
                                   const QString &sNazwa, int iKontrahent, const QString &sUzytkownik);

    // The header dataset's current row posted, with the clash rules: a new invoice whose own
    // number is taken gets the counter's next one (poZmianieNumeru is called each time) and is
    // posted again; a taken own number of a changed invoice and another invoice of the
    // counterparty with the number are refused. Throws Odmowa.
    static void zapiszWiersz(fb::Query *q, bool bSprzedaz, const std::function<void()> &poZmianieNumeru = {});

    struct Zapis {
        QString sUzytkownik;
        QString sNrWlasnyProponowany; // the own number proposed to a new invoice
        bool bNrWlasny = false;       // the register of own numbers is kept
    };
    // The header saved: stamped (a new one with the next identifier), its completeness month
    // set from its completeness, posted by zapiszWiersz, and the own number's counter moved on
    // when a new invoice kept the proposed number. The invoice's ID. Throws Odmowa; a failure
    // after the identifier was drawn leaves it in the row.
    static int zapiszNaglowek(fb::Query *q, bool bSprzedaz, const Zapis &z, const std::function<void()> &poZmianieNumeru = {});

    struct Dokument {
        int iOkres = 0;
        int iKod = 0;     // the ledger document's code
        int iKasowy = 0;  // the cash document to join (its ID); 0: a new document
        QDateTime tDokumentu, tWprowadzenia;
        QString sParagraf;
    };
    // The ledger document (a new one, or the cash document named) and the header's link to it
    // (AUTO_DEKRETACJA 0), under a savepoint: a failure of either leaves neither and the header
    // row as it was. The document's ID. Throws Odmowa when the ledger refuses the document,
    // the database's error when the link cannot be written. Needs the ledger's data module.
    static int iDopiszDokument(fb::Query *q, const Dokument &d);
};
