#pragma once
// The statements library's data module (reached through DMZ, made and freed by CZestawienia):
// the algorithm sets, algorithms and their components, the balance sheets, templates and
// printouts, bound to the session's company database, and the values of the last computation
// of each year, kept by algorithm number.

#include <sys/decimal.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class CPieczatka;

namespace report {
class Report;
}

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

class TDMZ : public QObject {
    Q_OBJECT
public:
    explicit TDMZ(QObject *owner = nullptr);
    ~TDMZ() override;
    TDMZ(const TDMZ &) = delete;
    TDMZ &operator=(const TDMZ &) = delete;

    // Algorithms of a set for editing (line 1 holds the set's filter) and their components
    // (line 1 holds the algorithm's filter).
    fb::Query *queAlg = nullptr;          fb::UpdateSql *updAlg = nullptr;          fb::DataSource *dscAlg = nullptr;
    fb::Query *queAlgSklad = nullptr;     fb::UpdateSql *updAlgSklad = nullptr;     fb::DataSource *dscAlgSklad = nullptr;
    // The same, read only, for the computation and the statements (lines 1 and 2 replaced).
    fb::Query *queAlgorytm = nullptr;
    fb::Query *queAlgorytmSklad = nullptr;
    fb::Query *queTyp = nullptr;          fb::UpdateSql *updTyp = nullptr;          fb::DataSource *dscTyp = nullptr;
    fb::Query *quePlanKont = nullptr;
    fb::Query *queRok = nullptr;                                                    fb::DataSource *dscRok = nullptr;
    fb::Query *queBilans = nullptr;       fb::UpdateSql *updBilans = nullptr;       fb::DataSource *dscBilans = nullptr;
    fb::Query *queBilansPar = nullptr;    fb::UpdateSql *updBilansPar = nullptr;    fb::DataSource *dscBilansPar = nullptr;
    fb::Query *queSzablony = nullptr;     fb::UpdateSql *updSzablony = nullptr;     fb::DataSource *dscSzablony = nullptr;
    fb::Query *queSzabWiersze = nullptr;  fb::UpdateSql *updSzabWiersze = nullptr;  fb::DataSource *dscSzabWiersze = nullptr;
    fb::Query *queWydruki = nullptr;      fb::UpdateSql *updWydruki = nullptr;      fb::DataSource *dscWydruki = nullptr;
    fb::Query *queWydrWiersze = nullptr;  fb::UpdateSql *updWydrWiersze = nullptr;  fb::DataSource *dscWydrWiersze = nullptr;
    fb::Query *queRob = nullptr;

    // The balance-sheet position the balance-sheet editor works on; -1 while the parameters
    // window is open.
    int iBiezacaPozycja = 0;
    // Values of the last computation by algorithm number (Annn), current and previous year;
    // an algorithm not computed reads 0.
    QMap<int, sys::Decimal> WartosciAlgorytmow;
    QMap<int, sys::Decimal> WartosciAlgorytmowPop;
    // The faults of the last computation, one line each, in the order they were met.
    QStringList bledyObliczen;

    // The stamp and footer of the statements' printouts.
    CPieczatka *Pieczatka = nullptr;
    // The letterhead stamp of the company logged in (company 0's when it has none of its own)
    // in the report's page header.
    void vWstawPieczatke(report::Report *rep, int iLewy, int iMinWysokosc);
    // The footer with the version and "W(1) - Drukowano dnia" and today's date.
    void vWstawStopke(report::Report *rep);

    // Takes the algorithms of the DOS edition's Krap_al.dbf and Krap_alt.dbf in the folder
    // into the set, with their part, section, number and condition when bPozycje. Every
    // record is checked first and the whole import is one piece of work: a fault (a missing
    // file, a bad record, a symbol already in the set) is said naming the file and record and
    // nothing is imported. Returns the number of algorithms imported, -1 after a fault.
    int vImportujAlgorytmy(const QString &sFolder, int iIdTypu, bool bPozycje);
    // A DOS account mask without its trailing '*' and blanks.
    static QString sKontoZDos(const QString &sMaska);
    // The mask as this system writes it: a '-' after the third character of a longer one.
    static QString sMaskaZDos(const QString &sMaska);

    // Posts the algorithm being edited in queAlg (or the set in queTyp) and makes it permanent.
    // A symbol that is not four characters, a symbol already in the set or a set number
    // already taken is refused with its message, the row staying in its editing state.
    bool bZapiszAlgorytm();
    bool bZapiszTyp();
    // Posts the row being edited in one of the module's datasets and makes it permanent in the
    // session's transaction; a new row without an ID (any new row with bNowyId) is numbered from
    // the generator sGenerator first. A failure rolls back what the transaction held since its
    // last end and is thrown, the row staying in its editing state.
    void vZapiszWiersz(fb::Query *q, const QString &sGenerator = {}, bool bNowyId = false);
    // Deletes a set's algorithms in one piece (their components and balance-sheet bindings follow
    // by the database's rules) and commits; a failure leaves them all and is thrown.
    void vUsunAlgorytmyZestawu(int iIdTypu);
    // The balance sheets' amount mask.
    static QString sMaskaKwot() { return QStringLiteral("### ### ### ##0.00"); }

    // "1.2.3" of the part, section and number; empty ones count 0.
    static QString sCzescDzialNumer(const QVariant &czesc, const QVariant &dzial, const QVariant &numer);

    // The twelve side codes of a component with their captions ("KW -Saldo Końc.WN").
    static const QStringList &kodyStron();
    // The caption of a stored code; an unknown code is shown as stored.
    static QString sStronaTekst(const QString &sKod);
    // What a side field stores for an entered text: its first two characters.
    static QString sStronaKod(const QString &sTekst);
};

extern TDMZ *DMZ;
