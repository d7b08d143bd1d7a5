#pragma once
// The stockroom's working data module (reached through DMM, made and freed by CMaterialowka):
// the documents and positions, the dictionaries, the numbering counters and the parameters,
// bound to the session's company database and its shared transaction. It holds the stock
// context of the chosen warehouse and the locks every change of a document or its positions
// passes, whichever window makes it.

#include "corelib/session/odmowa.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace fb {
class Database;
class DataSource;
class Transaction;
class Query;
class UpdateSql;
} // namespace fb

class TDMM : public QObject {
    Q_OBJECT
public:
    explicit TDMM(QObject *owner = nullptr);
    ~TDMM() override;
    TDMM(const TDMM &) = delete;
    TDMM &operator=(const TDMM &) = delete;

    // Documents: lines 3, 5, 6, 7 and 9 (table, filter, further condition, free line, order)
    // are replaced by the windows; as made it selects nothing.
    fb::Query *queXQ = nullptr;          fb::UpdateSql *updXQ = nullptr;        fb::DataSource *dscXQ = nullptr;
    // Positions of a document with the item's code, name, SWW, unit and material account;
    // the windows put their document filter into line 7.
    fb::Query *queXQPoz = nullptr;       fb::UpdateSql *updXQPoz = nullptr;     fb::DataSource *dscXQPoz = nullptr;
    fb::Query *queMagazyny = nullptr;    fb::UpdateSql *updMagazyny = nullptr;  fb::DataSource *dscMagazyny = nullptr;
    fb::Query *queKody = nullptr;        fb::UpdateSql *updKody = nullptr;      fb::DataSource *dscKody = nullptr;
    fb::Query *queJMiary = nullptr;                                             fb::DataSource *dscJMiary = nullptr;
    fb::Query *queNumeryDok = nullptr;   fb::UpdateSql *updNumeryDok = nullptr; fb::DataSource *dscNumeryDok = nullptr;
    fb::Query *queParametry = nullptr;   fb::UpdateSql *updParametry = nullptr; fb::DataSource *dscParametry = nullptr;
    fb::Query *queRok = nullptr;                                                fb::DataSource *dscRok = nullptr;

    // The stock context: the chosen warehouse (-1 none) and what follows from its closing.
    int iIdMagazynu = -1;
    QDateTime tDataZamkniecia;
    QString sMagazynNumer;
    QString sMagazynNazwa;
    int iRokBazy = 0;
    int iOkres = 0;
    int iMcZamkniecia = 0;
    int iRokZamkniecia = 0;
    int iRokBiezacy = 0;
    int iMcBiezacy = 0;
    QDateTime tDataProgramu;
    int iOkresPrzegladany = 0;
    int iRokOkresow = 0;
    int iBlokadaBO = 0;
    int iNumeryAuto = 0;
    int iCzySeria = 0;
    int iCzyJV = 0;
    int iSpbLiczeniaCeny = 0;
    int iIdKontaJVPozycji = -1;
    // The layer the stock-of-item window hands back to the position editor (unit 0: none).
    int iIdMiaryPartii = 0;
    QDateTime tDataPrzyjeciaPartii;
    QString sSeriaPartii;
    QString sCenaPartii;

    // The parameters (vWczytajParametry).
    QString sMaskaIndeksu;
    int iDlugoscMaski = 0;
    int iIndeksyDedykowane = 0;
    int iCzyKM = 0;
    int iZakresNumeracji = 0;
    int iIdKoduDokXQ = 0;
    int iIdKontaJVOdchylen = 0;
    int iIndeksAutomatem = 0;
    int iCzyWartoscFaktury = 0;
    int iMarginesTop = 0;
    int iMarginesLeft = 0;
    int iWersjaWydrPrz = 0;
    int iWersjaWydrRoz = 0;

    // Internal writers lift the locks for the time of their work: never set these directly,
    // take a ZdjecieBlokad, which lowers them again on every way out.
    bool bBezBlokad = false;
    bool bKasowanieMM = false;

    const QString sBrakUprawnienEdycji = QStringLiteral("Brak uprawnień do edycji,dopisu ");
    const QString sBrakUprawnienKasowania = QStringLiteral("Brak uprawnień do kasowania ");

    // Reloads the parameter members from XQ_PARAMETRY and the database year.
    void vWczytajParametry();
    // Opens the parameters' row, writing one with the defaults (committed) when XQ_PARAMETRY has
    // none; throws on a database failure.
    void vZalozParametry();

    // The number to propose for a new document; a counter row missing for the scope is made
    // with 0 and committed. -1 after a database failure.
    int iNastepnyNumer(int iMagazyn, int iRok, int iMiesiac, int iKod);
    // Records iNumer as the last number issued; false when there is no counter row. The
    // change goes with the caller's next commit.
    bool bZapiszNumer(int iMagazyn, int iRok, int iMiesiac, int iKod, int iNumer);
    // The same two in the caller's transaction, never committed or rolled back here; a database
    // failure throws. nastepnyNumer says through bNowyLicznik when it made the counter row.
    static int nastepnyNumer(fb::Database *db, fb::Transaction *tr, int iMagazyn, int iRok, int iMiesiac, int iKod,
                             bool *bNowyLicznik = nullptr);
    static bool zapiszNumer(fb::Database *db, fb::Transaction *tr, int iMagazyn, int iRok, int iMiesiac, int iKod, int iNumer);

    // Issues `ilosc` of an item in unit iIdMiary on an issue document, first in first out, as
    // one unit of work in a transaction of its own: the item's row is locked (a short wait, so
    // two workstations never issue the same layers), the layers are read again, and every part
    // is written or none. A stock short of the request issues what there is and *sBrak gets the
    // warning naming the quantity issued. Empty on success, else the Polish refusal; nothing is
    // written then.
    QString sWydajFifo(int iIdDokumentu, int iIdIndeksu, const QString &sIlosc, int iIdMiary, const QVariant &idKontaJV,
                       QString *sBrak = nullptr);

    // One position as the position editor writes it; texts are exact decimals.
    struct Pozycja {
        int iIdDokumentu = 0;
        int iIdIndeksu = 0;
        int iIdMiaryWprowadz = 0;
        QString sIloscWprowadz;
        QString sPrzelicznik = QStringLiteral("1");
        int iIdMiary = 0;
        QString sIlosc;
        QString sCena;
        QString sWartosc;
        QVariant seria;
        QVariant idKontaJV;
        QVariant tDataPrz;
        QVariant tDataRoz;
        int iLiczCene = 0;
    };
    // Adds (iIdPozycji 0), changes or, without `p`, deletes a position as one unit of work of
    // its own: the document's locks are judged on its rows read in that transaction, the items
    // concerned are locked (a short wait) and no layer the write lowers may end below zero.
    // Empty on success, else the Polish refusal; nothing is written then.
    QString sZapiszPozycje(int iIdPozycji, const Pozycja *p, int *iNoweId = nullptr);
    // Several changes of one document's positions as one unit of work (a receipt split into two
    // prices); the new positions' IDs in order.
    struct Zmiana {
        int iIdPozycji = 0;
        const Pozycja *p = nullptr;
        // A change of a stored position: the row as its editor read it (stanPozycji). The
        // change is refused, nothing written, when the stored row differs from it.
        QVariantList przed{};
    };
    // A stored position's columns a change compares (empty when the row is gone).
    QVariantList stanPozycji(int iIdPozycji) const;
    static QString sPozycjaZmieniona();
    // The documents list's columns beside the header's own (its look-ups, joined) and the
    // tables they come from, the header as "a": a saved header reads them again at once.
    static QString sKolumnyListy();
    static QString sTabeleListy();
    QString sZapiszPozycje(const std::vector<Zmiana> &zmiany, std::vector<int> *noweId = nullptr);
    // The date of a receipt's positions moves with the receipt's date, in the shared transaction
    // (the caller commits or rolls back): refused while any layer it formed is issued in part.
    QString sPrzeniesDatePrzyjecia(int iIdDokumentu, const QDateTime &tNowa);
    // The header being posted locks its warehouse's row in the shared transaction to its commit,
    // as the position writers do: the refusal while that month is being closed, else empty.
    QString sZablokujMagazynNaglowka();
    static QString sMagazynZamykany();
    // Runs `usun` (deleting whole documents) in the shared transaction, their items locked and
    // their layers read before and after: empty when no layer ends below zero, else the refusal
    // (the caller rolls back).
    QString sUsunDokumenty(const std::vector<int> &dokumenty, const std::function<void()> &usun);
    // Deletes the document the documents' list stands on, with the M+ paired to an M- (iPara > 0),
    // as one unit of work in the shared transaction: committed when no layer ends below zero,
    // else rolled back and the refusal returned. A database failure is rolled back and thrown.
    QString sUsunBiezacyDokument(int iPara = 0);
    // Marks the document the list stands on approved (or not) and commits; a failure cancels the
    // edit, rolls back and is thrown.
    void vZatwierdzBiezacy(bool bZatwierdz);
    // Cancels a posting: the ledger deletes its document (a booked one stays, refused) and every
    // stock document posted on it is unlinked, in one transaction; a failure of either leaves
    // both as they were. The refusal's text; empty when cancelled.
    QString sAnulujDekretacje(int iIdDokumentuJV);
    // Assigns every item to each warehouse whose documents hold it; the number of new rows, -1
    // after a failure (rolled back, shown).
    int iPrzypiszDoMagazynow();
    // The item's assignment to a warehouse: made when missing, or removed by its ID (a row of
    // KL_INDEKSY_MAGAZYNY); each committed in the shared transaction, else rolled back and thrown.
    void vPrzypiszDoMagazynu(int iIdIndeksu, int iIdMagazynu);
    void vUsunPrzypisanie(int iIdPrzypisania);
    // Assigns to the warehouse every item of its documents not assigned to it yet; committed, else
    // rolled back and thrown.
    void vPrzypiszIndeksyMagazynu(int iIdMagazynu);
    // The same in the caller's transaction, never committed or rolled back here; throws.
    static int przypiszDoMagazynow(fb::Database *db, fb::Transaction *tr);
    // A stock document's link to a ledger document that is gone is removed, in the caller's
    // transaction (never committed here); a link to an existing document stays. True when it
    // was removed. Throws on a database failure.
    static bool odlaczOdBrakujacegoJV(fb::Database *db, fb::Transaction *tr, int iIdDokumentu);
    // The same for each document in turn, each one unit of work in the shared transaction: a
    // failure rolls back that document alone and is told to `blad`. The number unlinked.
    int iOdlaczOdBrakujacychJV(const QList<int> &dokumenty, const std::function<void(const QString &)> &blad);
    // A whole stock document deleted by its ID in the caller's transaction (the M+ of an M-
    // deleted with it); throws.
    static void usunDokument(fb::Database *db, fb::Transaction *tr, int iIdDokumentu);
    // True when some document position holds the item.
    bool bIndeksWDokumentach(int iIdIndeksu) const;
    static QString sStanUjemny() { return QStringLiteral("Stan tego asortymentu nie może być ujemny!!"); }
    // The launchers' and windows' rights question: the level of the class must reach `iMinimum`.
    bool bPrawo(QWidget *okno, const QString &sKlasa, int iMinimum) const;

    // Posts the document header being edited or inserted. A number taken within its scope: a
    // new document takes the next free one, saying so except for an M+; a changed one is
    // refused with a message and stays in editing. Other failures reach the caller.
    bool bZapiszNaglowek(QWidget *okno = nullptr);
    // Saves the header being edited or inserted with what goes with it, as one unit of work in
    // the shared transaction: a new document takes its ID, a zero value and its code's sign, and
    // its number goes into the counters; a changed one takes its changer and day, and a receipt
    // moved off the date `tPrzyjecie` takes its positions along. True when committed; else rolled
    // back, `sOdmowa` holding the refusal of the date's move, or empty when the number was refused
    // (bZapiszNaglowek said so). A database failure is rolled back and thrown.
    bool bZapiszDokument(QWidget *okno, const QDateTime &tPrzyjecie, QString &sOdmowa);
    // The document's value from its positions written into the header being shown, committed
    // when it changed; a failure cancels the edit, rolls back and is thrown.
    void vPrzeliczWartosc(int iIdDokumentu);
    // A write refused, with the box's caption and text.
    using Odmowa = ::Odmowa;
    // The same post telling nothing itself: a new document's number moved on is given to
    // poZmianieNumeru (not for an M+); the month being closed and a changed document's taken
    // number throw Odmowa, the row staying in editing; other failures reach the caller.
    void zapiszNaglowek(const std::function<void(int)> &poZmianieNumeru = {});

    // What the lock says about a document header; empty when the change may go ahead.
    struct Naglowek {
        int iZatwierdzony = 0;
        int iIdKoduDok = 0;
        int iIdOkresu = 0;
        bool bZaksiegowany = false; // ID_DOKUMENTU_JV not null, 0 included
        int iIdDokumentuMM = 0;     // 0 for NULL
    };
    static QString sBlokadaZmiany(const Naglowek &dok, bool bBezBlokad, bool bKasowanieMM, int iBlokadaBO,
                                  int iMcZamkniecia);
    // What a warehouse's closing date makes of the database year. A warehouse without a
    // closing date counts as closed on 30 December 1899, so nothing of it can change.
    struct Zamkniecie {
        bool bWlasciwyRok = true; // false: closed in a year of another database
        int iMcZamkniecia = 0;    // 0 when nothing of the year is closed
        int iRokZamkniecia = 0;
        int iMcBiezacy = 0;       // the working month, the one after the closing date
        int iRokBiezacy = 0;
        QDateTime tBiezacy;
    };
    static Zamkniecie zamkniecie(const QDateTime &tZamkniecie, int iRokBazy);
    // The closed month a lock judges by: a closing of another year's database locks the year.
    static int iMiesiacZamkniety(const QDateTime &tZamkniecie, int iRokBazy);
    // The chooser's confirmation: reads the warehouse row and writes the whole stock context.
    // A closing date of another fiscal year refuses with a message and leaves iIdMagazynu -1.
    bool bWybierzMagazyn(int iId);
    // The Polish text for a dictionary's post (bKasowanie false) or delete failure, looked up
    // in the server's message; empty when none applies.
    static QString sBladSlownika(const QString &sKomunikatSerwera, bool bKasowanie);
    static QString sMiesiacZamkniety();

    // A document as the writers of its positions read it in their own transaction.
    struct Dokument {
        int iOkres = 0;
        int iMagazyn = 0;
        int iZnak = 0;
        QDateTime tData;
        QDateTime tDataPrzyjecia; // the corrected document's date on a correction
    };
    // The document's lock judged on its rows as `tr` sees them; empty when it may change.
    QString sBlokadaDokumentu(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, Dokument &d) const;

    // Lowers both lock switches when it ends, however it ends.
    class ZdjecieBlokad {
    public:
        explicit ZdjecieBlokad(TDMM &dmm, bool bBezBlokad = true, bool bKasowanieMM = false);
        ~ZdjecieBlokad();
        ZdjecieBlokad(const ZdjecieBlokad &) = delete;
        ZdjecieBlokad &operator=(const ZdjecieBlokad &) = delete;

    private:
        TDMM &m_dmm;
    };

private:
    // The lock on queXQ's current row; the warehouse's closing and opening-balance lock are
    // read again from its row in the shared transaction, not taken from the chooser.
    void vSprawdzZmiane();
    void vSprawdzNowy();
    void vStanMagazynu(int iIdMagazynuDok, int &iMcZamk, int &iBlokada) const;
};

extern TDMM *DMM;
