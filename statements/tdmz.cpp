/*
 * Builds the datasets the statement windows work on, with helpers for saving, deleting and showing
 * their data. The constructor creates the queries, pairs the edited ones with update objects, adds
 * calculated and lookup fields, connects the queries to the session's main database and
 * transaction, and finally publishes the object as DMZ. Some datasets depend on others: the
 * symbols shown in template and printout rows are looked up in queAlgorytm, the same dataset
 * iWyliczAlgorytmy walks through, so the set opened there affects both. Saving and deleting go
 * through the session's shared transaction, which is kept open afterwards.
 */
#include "tdmz.h"

#include "corelib/session/generatory.h"
#include "corelib/session/nowyzbior.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/cpieczatka.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>

// Set at the end of the constructor and cleared by the destructor. It is null while no TDMZ
// exists, which iWyliczAlgorytmy tests before use.
TDMZ *DMZ = nullptr;

namespace {

// The index or constraint a clash names (the first quoted name of the engine's message).
QString sNazwaKlucza(const fb::Error &blad)
{
    // Errors of other kinds give an empty name, which equals none of the index names passed to
    // bZapisz, so they get the general message.
    if (!blad.hasCode(fb::codes::no_dup) && !blad.hasCode(fb::codes::unique_key_violation))
        return {};
    const QString &t = blad.message();
    const qsizetype a = t.indexOf(QLatin1Char('"'));
    const qsizetype b = a < 0 ? -1 : t.indexOf(QLatin1Char('"'), a + 1);
    // Without a complete pair of quotes b is -1, the comparison fails and the name is empty.
    return b > a ? t.mid(a + 1, b - a - 1) : QString();
}

// Posts and commits; a clash of the named index gets its own message, any other failure the
// database's text. The row stays in its editing state after a refusal.
bool bZapisz(fb::Query *q, const QString &sIndeks, const QString &sKomunikat)
{
    try {
        q->post();
        // The retaining commit keeps the transaction's context, so open datasets go on working
        // after the save. It commits whatever else is pending in the shared transaction too, not
        // this row alone.
        if (dmMain && sesjaMain()->tsnGlowna)
            sesjaMain()->tsnGlowna->commitRetaining();
        return true;
    } catch (const fb::Error &e) {
        if (sNazwaKlucza(e) == sIndeks)
            ui::error(nullptr, QStringLiteral("Błąd !"), sKomunikat);
        else
            ui::error(nullptr, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    } catch (const std::exception &e) {
        ui::error(nullptr, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
    return false;
}

// Splits at the commas without trimming, so the lists must be written without spaces.
QStringList kolumny(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(','));
}

} // namespace

// The order matters in places: datasets used as lookup sources are created before the fields that
// point at them, and DMZ is set when the datasets are complete.
TDMZ::TDMZ(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DMZ"));
    // Windows replace single lines by their index: keep the line structure.
    queAlg = nowyZbior(this, "queAlg",
                       {QStringLiteral("select * from  ZE_ALGORYTM  "), QStringLiteral("where ID_TYP =0"),
                        QStringLiteral("order by CZESC ASC, DZIAL  ASC, NUMER ASC")},
                       &dscAlg, "dscAlg");
    // Lists the columns that are written back. CZESC_DZIAL_NUMER_cal is left out because it is
    // calculated and the table does not have it. A new table column must be entered here to be
    // saved.
    updAlg = CSesja::updTabeli(this, QStringLiteral("updAlg"), QStringLiteral("ZE_ALGORYTM"),
                                kolumny("ID,ID_TYP,SYMBOL,NAZWA,CZESC,DZIAL,NUMER,WARUNEK,ZAOKRAGLAJ,KATEGORIA,WZOR,WARTOSC"));
    queAlg->setUpdateObject(updAlg);
    queAlgSklad = nowyZbior(this, "queAlgSklad",
                            {QStringLiteral("select * from ZE_ALGORYTM_SKLAD  "), QStringLiteral("where ID_ALGORYTMU=0"),
                             QStringLiteral("order by SKLADNIK")},
                            &dscAlgSklad, "dscAlgSklad");
    updAlgSklad = CSesja::updTabeli(this, QStringLiteral("updAlgSklad"), QStringLiteral("ZE_ALGORYTM_SKLAD"),
                                     kolumny("ID,ID_ALGORYTMU,SKLADNIK,NAZWA_WYSWIETLANA,ALGORYTM_SKLADOWY,WARTOSC,STRONA"));
    queAlgSklad->setUpdateObject(updAlgSklad);
    // Sorted by symbol, whereas queAlg follows part, section and number. The order counts in
    // iWyliczAlgorytmy, where an algorithm can use the values of those before it: A020 can take
    // the value of A010, but not the other way round.
    queAlgorytm = nowyZbior(this, "queAlgorytm",
                            {QStringLiteral("select * from  ZE_ALGORYTM  "), QStringLiteral("where  ID_TYP =0"),
                             QStringLiteral("order by SYMBOL")});
    queAlgorytmSklad = nowyZbior(this, "queAlgorytmSklad",
                                 {QStringLiteral("select * from ZE_ALGORYTM_SKLAD  "),
                                  QStringLiteral("where ID_ALGORYTMU=0"), QStringLiteral("order by SKLADNIK")});
    queTyp = nowyZbior(this, "queTyp", {QStringLiteral("select * from ZE_ALGORYTMY_TYPY"), QStringLiteral("order by TYP")},
                       &dscTyp, "dscTyp");
    updTyp = CSesja::updTabeli(this, QStringLiteral("updTyp"), QStringLiteral("ZE_ALGORYTMY_TYPY"), kolumny("ID,TYP,NAZWA"));
    queTyp->setUpdateObject(updTyp);
    quePlanKont = nowyZbior(this, "quePlanKont", {QStringLiteral("select * from JV_PLANKONT"), QStringLiteral("where id >0")});
    queRok = nowyZbior(this, "queRok", {QStringLiteral("select * from  JV_ROK_OBRACHUNKOWY where ID>0")}, &dscRok, "dscRok");
    queBilans = nowyZbior(this, "queBilans", {QStringLiteral("select * from ZE_BILANS where ID >0")}, &dscBilans,
                          "dscBilans");
    {
        // Seven header columns, then A1 to A70 with A100 and P1 to P70 with P100, 149 names in
        // all. The layout of the balance sheet has 66 and 56 positions, but the further columns
        // are listed for writing back as well.
        QStringList k = kolumny("ID,DATA,ID_OKRESU,KOLEJNY_NR,KOREKTA,WERSJA,BLOKADA");
        for (int i = 1; i <= 70; ++i)
            k << QStringLiteral("A%1").arg(i);
        k << QStringLiteral("A100");
        for (int i = 1; i <= 70; ++i)
            k << QStringLiteral("P%1").arg(i);
        k << QStringLiteral("P100");
        updBilans = CSesja::updTabeli(this, QStringLiteral("updBilans"), QStringLiteral("ZE_BILANS"), k);
        queBilans->setUpdateObject(updBilans);
    }
    // The totals are the two section lines of each side; an empty amount counts 0.
    for (const char *pole : {"AKTYWA", "PASYWA"}) {
        fb::Field *f = queBilans->addField(QString::fromLatin1(pole), fb::FieldType::Decimal, fb::FieldKind::Calculated);
        f->scale = 4;
        f->displayFormat = sMaskaKwot();
    }
    queBilans->addField(QStringLiteral("OpisBlokada"), fb::FieldType::String, fb::FieldKind::Calculated, 3);
    queBilans->onCalcFields = [](fb::DataSet &z) {
        // A missing or empty field counts 0, and amounts are brought to four decimals, so both
        // terms of a sum have the same scale.
        auto kwota = [&z](const char *a) {
            fb::Field *f = z.findField(QString::fromLatin1(a));
            return f && !f->isNull() ? f->asDecimal().rescaled(4) : sys::Decimal(0, 4);
        };
        // With A1 = 1200.50 and A29 empty, AKTYWA is 1200.5000.
        z.fieldByName(QStringLiteral("AKTYWA")).setAsDecimal(kwota("A1") + kwota("A29"));
        z.fieldByName(QStringLiteral("PASYWA")).setAsDecimal(kwota("P1") + kwota("P16"));
        z.fieldByName(QStringLiteral("OpisBlokada"))
            .setValue(z.fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1 ? QStringLiteral("Tak") : QStringLiteral("..."));
    };
    queBilans->afterOpen = [](fb::DataSet &z) {
        for (int i = 0; i < z.fieldCount(); ++i) {
            fb::Field *f = z.field(i);
            const QString &n = f->fieldName();
            // Recognises the amount columns by the form of their names: A or P followed by a
            // number above 0, at most four characters in all. "A29" and "P100" pass, while AKTYWA
            // and PASYWA are too long. A new column named in this way would get the amount format
            // as well.
            if ((n.startsWith(QLatin1Char('A')) || n.startsWith(QLatin1Char('P'))) && n.size() <= 4 && n.mid(1).toInt() > 0) {
                f->displayFormat = sMaskaKwot();
                // Edited with the two decimals it shows; the stored value stays as it is until typed over.
                f->editFormat = QStringLiteral("0.00");
            }
        }
    };
    // The algorithm's name and symbol come from a join, so a row whose ID_ALGORYTMU matches no
    // algorithm does not appear. They are for display: the update object below writes just the
    // three columns of ZE_BILANS_PAR.
    queBilansPar = nowyZbior(this, "queBilansPar",
                             {QStringLiteral("select a.*,"), QStringLiteral("b.nazwa as NAZWA_opis,"),
                              QStringLiteral("b.symbol as SYMBOL_opis"), QStringLiteral("from ZE_BILANS_PAR a, ZE_ALGORYTM b "),
                              QStringLiteral("where "), QStringLiteral("a.ID_ALGORYTMU=b.ID"), QStringLiteral(" and a.ID >0"),
                              QStringLiteral("order by a.POZYCJA, a.ID")},
                             &dscBilansPar, "dscBilansPar");
    updBilansPar = CSesja::updTabeli(this, QStringLiteral("updBilansPar"), QStringLiteral("ZE_BILANS_PAR"),
                                      kolumny("ID,ID_ALGORYTMU,POZYCJA"));
    queBilansPar->setUpdateObject(updBilansPar);
    queSzablony = nowyZbior(this, "queSzablony", {QStringLiteral("select * from ZE_SZABLONY where ID_TYPU >0")},
                            &dscSzablony, "dscSzablony");
    queSzabWiersze = nowyZbior(this, "queSzabWiersze",
                               {QStringLiteral("select * from ZE_SZABLONY_WIERSZE where ID_SZABLONU=0")}, &dscSzabWiersze,
                               "dscSzabWiersze");
    queWydruki = nowyZbior(this, "queWydruki", {QStringLiteral("select * from ZE_WYDRUKI where ID_SZABLONU >0")},
                           &dscWydruki, "dscWydruki");
    queWydrWiersze = nowyZbior(this, "queWydrWiersze",
                               {QStringLiteral("select * from ZE_WYDRUKI_WIERSZE WHERE ID_WYDRUKU=0")}, &dscWydrWiersze,
                               "dscWydrWiersze");
    queRob = nowyZbior(this, "queRob", {});
    {
        // Lists shared by templates and printouts: both headers use naglowek and both kinds of
        // rows use wiersz, with WARTOSC1 to WARTOSC9 added for printout rows. The paired tables
        // must therefore keep these columns alike, on which the copying in generujWydruk depends
        // too.
        QStringList naglowek = kolumny("LICZBA_KOLUMN,ORIENTACJA");
        QStringList alg, wart;
        for (int i = 1; i <= 9; ++i) {
            naglowek << QStringLiteral("NAZWAK%1").arg(i) << QStringLiteral("JAKABAZA%1").arg(i);
            alg << QStringLiteral("ID_ALG%1").arg(i);
            wart << QStringLiteral("WARTOSC%1").arg(i);
        }
        const QStringList wiersz = kolumny("NR_POZ,NAZWA_POZYCJI_CZ1,NAZWA_POZYCJI_CZ2,POGRUBIENIE") + alg;
        updSzablony = CSesja::updTabeli(this, QStringLiteral("updSzablony"), QStringLiteral("ZE_SZABLONY"),
                                         kolumny("ID,ID_TYPU,NAZWA_SZABLONU") + naglowek);
        queSzablony->setUpdateObject(updSzablony);
        updSzabWiersze = CSesja::updTabeli(this, QStringLiteral("updSzabWiersze"), QStringLiteral("ZE_SZABLONY_WIERSZE"),
                                            kolumny("ID,ID_SZABLONU") + wiersz);
        queSzabWiersze->setUpdateObject(updSzabWiersze);
        updWydruki = CSesja::updTabeli(this, QStringLiteral("updWydruki"), QStringLiteral("ZE_WYDRUKI"),
                                        kolumny("ID,ID_SZABLONU,DATA,TYTUL") + naglowek);
        queWydruki->setUpdateObject(updWydruki);
        updWydrWiersze = CSesja::updTabeli(this, QStringLiteral("updWydrWiersze"), QStringLiteral("ZE_WYDRUKI_WIERSZE"),
                                            kolumny("ID,ID_WYDRUKU") + wiersz + wart);
        queWydrWiersze->setUpdateObject(updWydrWiersze);
    }
    // The symbols of a row's algorithms, looked up among the set's algorithms in queAlgorytm.
    for (fb::Query *q : {queSzabWiersze, queWydrWiersze})
        for (int i = 1; i <= 9; ++i) {
            // Alg1 shows the symbol for ID_ALG1, and so on up to Alg9. This needs queAlgorytm open
            // on the set the rows use; an identifier that is not among its rows has no symbol to
            // show.
            fb::Field *f = q->addField(QStringLiteral("Alg%1").arg(i), fb::FieldType::String, fb::FieldKind::Lookup, 4);
            f->lookupDataSet = queAlgorytm;
            f->lookupKeyFields = QStringLiteral("ID");
            f->lookupResultField = QStringLiteral("SYMBOL");
            f->keyFields = QStringLiteral("ID_ALG%1").arg(i);
        }
    queSzabWiersze->addField(QStringLiteral("POGRUBIENIE_calc"), fb::FieldType::String, fb::FieldKind::Calculated, 3);
    // Both texts are three characters long, the size given to the field.
    queSzabWiersze->onCalcFields = [](fb::DataSet &z) {
        z.fieldByName(QStringLiteral("POGRUBIENIE_calc"))
            .setValue(z.fieldByName(QStringLiteral("POGRUBIENIE")).asInteger() == 1 ? QStringLiteral(" * ") : QStringLiteral("   "));
    };
    {
        // Shows the name of the template's set next to its number, for which queTyp must be open.
        fb::Field *f = queSzablony->addField(QStringLiteral("TYP_nazwa"), fb::FieldType::String, fb::FieldKind::Lookup, 30);
        f->lookupDataSet = queTyp;
        f->lookupKeyFields = QStringLiteral("ID");
        f->lookupResultField = QStringLiteral("NAZWA");
        f->keyFields = QStringLiteral("ID_TYPU");
    }


    for (fb::Query *q : {queAlg, queAlgorytm}) {
        q->addField(QStringLiteral("CZESC_DZIAL_NUMER_cal"), fb::FieldType::String, fb::FieldKind::Calculated, 40);
        // Both datasets read the same table and get the same handler. It is assigned, not added,
        // so a further calculated field of these datasets has to be filled in this same function.
        q->onCalcFields = [](fb::DataSet &z) {
            z.fieldByName(QStringLiteral("CZESC_DZIAL_NUMER_cal"))
                .setValue(sCzescDzialNumer(z.fieldByName(QStringLiteral("CZESC")).value(),
                                           z.fieldByName(QStringLiteral("DZIAL")).value(),
                                           z.fieldByName(QStringLiteral("NUMER")).value()));
        };
    }
    {
        // The account's name where the mask is an account's symbol.
        fb::Field *f = queAlgSklad->addField(QStringLiteral("NAZWA_KONTA"), fb::FieldType::String, fb::FieldKind::Lookup, 60);
        f->lookupDataSet = quePlanKont;
        f->lookupKeyFields = QStringLiteral("NAZWA_WYSWIETLANA");
        f->lookupResultField = QStringLiteral("NAZWA");
        f->keyFields = QStringLiteral("NAZWA_WYSWIETLANA");
    }
    // The side shows its caption and takes the code of an entered caption.
    queAlgSklad->afterOpen = [](fb::DataSet &z) {
        if (fb::Field *f = z.findField(QStringLiteral("STRONA"))) {
            // The field keeps the two-letter code; "KW" is merely shown as "KW -Saldo Końc.WN".
            f->onGetText = [](fb::Field &pole, QString &tekst, bool) { tekst = sStronaTekst(pole.asString()); };
            // Text entered while the row is not being edited is ignored.
            f->onSetText = [](fb::Field &pole, const QString &tekst) {
                if (pole.dataSet() && pole.dataSet()->isEditing())
                    pole.setValue(sStronaKod(tekst));
            };
        }
    };

    // A dataset added to the constructor must be entered in this list too, or the loop gives it no
    // database and transaction. Without dmMain the step is skipped, and the object can still be
    // built.
    for (fb::Query *q : {queAlg, queAlgSklad, queAlgorytm, queAlgorytmSklad, queTyp, quePlanKont, queRok, queBilans,
                         queBilansPar, queSzablony, queSzabWiersze, queWydruki, queWydrWiersze, queRob}) {
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    }
    // Created in both branches, so the two print methods below need no null test. Without a
    // session it gets no database and an empty date format.
    if (dmMain)
        Pieczatka = new CPieczatka(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic, CSesja::ProgramVersionInfo(),
                                   sesjaMain()->PobierzFormatDaty());
    else
        Pieczatka = new CPieczatka(nullptr, nullptr, CSesja::ProgramVersionInfo(), QString());
    // Published last, when the datasets are complete. A newer instance takes the pointer over from
    // an older one.
    DMZ = this;
}

// Clears DMZ only if it still points at this object, so destroying an older instance does not take
// the pointer away from a newer one.
TDMZ::~TDMZ()
{
    delete Pieczatka;
    if (DMZ == this)
        DMZ = nullptr;
}

// True also when no edit is open, so it can be called without testing the state first. Before
// saving it demands a symbol of four characters without counting spaces at the ends, the length
// numerSymbolu needs to find the value's number. On false the user has already been shown the
// reason.
bool TDMZ::bZapiszAlgorytm()
{
    if (!queAlg->isEditing())
        return true;
    if (queAlg->fieldByName(QStringLiteral("SYMBOL")).asString().trimmed().size() != 4) {
        ui::error(nullptr, QStringLiteral("Błąd !"), QStringLiteral("Zły symbol "));
        return false;
    }
    return bZapisz(queAlg, QStringLiteral("ZE_ALGORYTM_UNIKALNY"), QStringLiteral("Symbol algorytmu juz istnieje ! "));
}

// Posts the row through postRetained, handing it a step that gives a new row its identifier from
// the named generator. With bNowyId an identifier already present is replaced; otherwise just an
// empty one is filled. A row being edited keeps its ID, and an empty sGenerator leaves the ID to
// the caller. The generator's name is put into the SQL text, as a parameter cannot stand for an
// identifier, so pass a fixed name. Needs a session, and unlike bZapisz shows no message itself.
void TDMZ::vZapiszWiersz(fb::Query *q, const QString &sGenerator, bool bNowyId)
{
    sesjaMain()->tsnGlowna->postRetained(*q, [&] {
        if (!sGenerator.isEmpty() && q->state() == fb::DataSetState::Insert
            && (bNowyId || q->fieldByName(QStringLiteral("ID")).isNull()))
            q->fieldByName(QStringLiteral("ID")).setValue(generatoryMain()->iPobierzGenerator(
                QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator)));
    });
}

// Removes the algorithms of one set with a single statement in the shared transaction. The set's
// own row in ZE_ALGORYTMY_TYPY is not part of it, and open datasets are not reopened here, so the
// caller has to refresh what it shows.
void TDMZ::vUsunAlgorytmyZestawu(int iIdTypu)
{
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    tr->runRetained([&] {
        fb::Sql s(sesjaMain()->dbGlowna, tr);
        s.setSql(QStringLiteral("DELETE FROM ZE_ALGORYTM WHERE ID_TYP = ?"));
        s.params()[0].setValue(iIdTypu);
        s.execQuery();
    });
}

// Works like bZapiszAlgorytm but without a check of its own before the save; true also when
// nothing is being edited.
bool TDMZ::bZapiszTyp()
{
    if (!queTyp->isEditing())
        return true;
    return bZapisz(queTyp, QStringLiteral("ZE_ALGORYTMY_TYPY"), QStringLiteral("Już istnieje taki typ "));
}

// The parts are plain numbers without leading zeros: 2, 3 and 15 give "2.3.15". An empty value
// counts 0 in toInt, so a missing last part gives "2.3.0".
QString TDMZ::sCzescDzialNumer(const QVariant &czesc, const QVariant &dzial, const QVariant &numer)
{
    return QStringLiteral("%1.%2.%3").arg(czesc.toInt()).arg(dzial.toInt()).arg(numer.toInt());
}

// The first two characters of an entry are the code stored in STRONA, the rest is its caption.
// sStronaTekst and sStronaKod rely on that place, so an entry must begin with its code, and a new
// code needs a column in Salda::iKolumna as well. The list is built once, and the returned
// reference stays valid.
const QStringList &TDMZ::kodyStron()
{
    static const QStringList kody = {
        QStringLiteral("MW -Obr.mies.WN"),   QStringLiteral("MM -Obr.Mies.MA"),   QStringLiteral("NW -Narast.WN"),
        QStringLiteral("NM -Narast.MA"),     QStringLiteral("SW -Saldo Pocz.WN"), QStringLiteral("SM -Saldo Pocz.MA"),
        QStringLiteral("KW -Saldo Końc.WN"), QStringLiteral("KM -Saldo Końc.MA"), QStringLiteral("RW -Mies.(WN-MA)"),
        QStringLiteral("RM -Mies.(MA_WN)"),  QStringLiteral("BW -Bilans WN"),     QStringLiteral("BM -Bilans MA"),
    };
    return kody;
}

// The code must match exactly. One that is not in the list, an empty one included, is shown as it
// is stored.
QString TDMZ::sStronaTekst(const QString &sKod)
{
    for (const QString &k : kodyStron())
        if (k.left(2) == sKod)
            return k;
    return sKod;
}

// Accepts a full caption as well as a bare code: "NM -Narast.MA" and "NM" both give "NM". The
// result is not compared with kodyStron; iWyliczAlgorytmy reports a code without a column when it
// computes the algorithm.
QString TDMZ::sStronaKod(const QString &sTekst)
{
    return sTekst.left(2);
}

// Without a session the company passed on is 0.
void TDMZ::vWstawPieczatke(report::Report *rep, int iLewy, int iMinWysokosc)
{
    // The company the session works for; CPieczatka falls back to company 0's stamp.
    Pieczatka->vWstawPieczatke(rep, iLewy, iMinWysokosc, dmMain ? sesjaMain()->PobierzBazaID() : 0);
}

void TDMZ::vWstawStopke(report::Report *rep)
{
    Pieczatka->vWstawStopke(rep, 1, QDateTime());
}
