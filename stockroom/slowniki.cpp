/*
 * Fills in descriptions of the warehouse, unit, account, document code and item dictionaries, and
 * builds the items window on top of the shared list. Each opis function returns an OpisSlownika
 * holding statements, columns, editor fields and lambdas; TfrmSlownikXQ and its editor work from
 * that data, so a dictionary's rules live in its description. In the editor, przygotuj runs before
 * it is shown, bledy on the save, and przedZapisem once a new row has its ID. TfrmIndeksy adds
 * sorting, search, filters, stock and turnover windows and warehouse assignment, and reads its
 * rows through bWczytaj. The settings in DMM decide much of the items' behaviour and are asked
 * again at each step, so the steps have to agree with one another.
 */
#include "slowniki.h"

#include "fifo.h"
#include "poleszukania.h"
#include "tdmm.h"
#include "tfrmobrotyindeksu.h"
#include "tfrmstanindeksu.h"
#include "tfrmzestawienieindeksy.h"
#include "zestawieniawybor.h"
#include "wspolne.h"

#include "bases/qzbazy.h"
#include "ledger/core/tdmfinanse.h"
#include "corelib/cdane.h"
#include "corelib/session/sesja.h"

#include "corelib/lists/cstanlisty.h"

#include <fb/dataset.h>
#include <fb/error.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/gauge.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Being QPointers, these turn null by themselves when their window is destroyed, so a test of the
// pointer tells whether the window still exists.
QPointer<TfrmSlownikXQ> frmMagazyny, frmJednostkiMiary, frmKontaMaterialowe, frmKodyDokumentow, frmKontaJV, frmIndeksy;

namespace magazyn {

namespace {

using R = PoleEdytora::Rodzaj;

// A missing field and a NULL one both give 0, the same as a real ID of 0. The refusals below lean
// on this: 0 is not negative and so passes odmowaUjemnych, but it does match the reserved code
// with ID 0 in opisKodow.
int iId(const fb::DataSet &d, const char *pole = "ID")
{
    const fb::Field *f = d.findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Rows with a negative ID are the reserved ones. An ID of -1 returns the given text, which refuses
// the command, while 0 or 7 returns an empty string, which lets it go ahead.
QString odmowaUjemnych(const fb::DataSet &d, const QString &sTekst)
{
    return iId(d) < 0 ? sTekst : QString();
}

const QString kNieZmieniac = QStringLiteral("Nie można zmieniać tej pozycji!");
const QString kNieKasowac = QStringLiteral("Nie można kasować tej pozycji!");

// Field names are plain Latin-1, but the titles carry Polish letters and must be read as UTF-8.
// Each column starts 90 wide; the callers then widen one by its index, so reordering a list of
// pairs means correcting the index used after it.
QList<ui::GridColumn> kolumny(std::initializer_list<std::pair<const char *, const char *>> l)
{
    QList<ui::GridColumn> k;
    for (const auto &[pole, tytul] : l)
        k.append(ui::GridColumn(QLatin1String(pole), QString::fromUtf8(tytul), 90));
    return k;
}

// The text is split at each comma with no trimming and no skipping of empty parts, so it must have
// no spaces and no comma at the end: "ID,KM," would give a third, empty column name. The
// sPolaCheckbox texts follow the opposite habit and do end with a comma.
QStringList lista(const char *s)
{
    return QString::fromLatin1(s).split(QLatin1Char(','));
}

} // namespace

// Negative rows are listed here but can be neither changed nor deleted, while row 0 is kept out of
// the list by the statement itself.
OpisSlownika opisMagazynow()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmMagazyny");
    o.sTytul = QStringLiteral("Magazyny");
    o.menuListy = {QStringLiteral("Dodaj magazyn"), QStringLiteral("Modyfikuj magazyn"), QStringLiteral("Usuń magazyn")};
    o.bUsunDelZMenu = true;
    o.iWydruk = 3;
    o.sTabela = QStringLiteral("KL_MAGAZYNY");
    o.kolumnyTabeli = lista("ID,NR_MAGAZYNU,NAZWA_MAGAZYNU,DATA_ZAMKNIECIA,CZY_SERIA,CZY_JV,CZY_NUMERY_AUTO,BLOKADA_BO,SPB_LICZENIA_CENY");
    o.sSelect = QStringLiteral("SELECT a.* FROM KL_MAGAZYNY a WHERE a.ID <> 0");
    o.sPorzadek = QStringLiteral(" ORDER BY a.NR_MAGAZYNU");
    o.kolumny = kolumny({{"NR_MAGAZYNU", "Nr "}, {"NAZWA_MAGAZYNU", "Magazyn"}, {"CZY_NUMERY_AUTO", "Auto-numery"},
                         {"CZY_JV", "Współpraca z JV"}, {"CZY_SERIA", "Ewidencja wg serii"}, {"DATA_ZAMKNIECIA", "Data zamknięcia"},
                         {"SPB_LICZENIA_CENY", "Sposób liczenia ceny"}, {"ID", "ID"}});
    // Index 1 is NAZWA_MAGAZYNU in the list just above.
    o.kolumny[1].width = 220;
    // SPB_LICZENIA_CENY is painted as a check box in the list because it holds 0 or 1, although
    // the editor offers the same two values as a list with texts.
    o.sPolaCheckbox = QStringLiteral("CZY_NUMERY_AUTO,CZY_JV,CZY_SERIA,SPB_LICZENIA_CENY,");
    o.sGenerator = QStringLiteral("GEN_KL_MAGAZYNY_ID");
    o.sPytanieUsun = QStringLiteral("Usunąć wybrany magazyn?");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Słowniku Magazynów ?");
    o.sTytulDopis = QStringLiteral("Magazyn-Dopis");
    o.sTytulZmiana = QStringLiteral("Magazyn-Zmiana ");
    // The values are positional and follow PoleEdytora's order: field, label, kind, length, list
    // statement, read-only, upper case, decimals, digits, hint, group. So the number's 3, {},
    // false, true means three characters, no list, editable and in upper case. A later value can
    // be given only with all those before it, which is why the closing date repeats the defaults
    // -1, -1 and {} to reach its group.
    o.pola = {{QStringLiteral("NR_MAGAZYNU"), QStringLiteral("Nr"), R::Tekst, 3, {}, false, true},
              {QStringLiteral("NAZWA_MAGAZYNU"), QStringLiteral("Nazwa magazynu"), R::Tekst, 40},
              {QStringLiteral("CZY_JV"), QStringLiteral("Współpraca z JV"), R::Znacznik},
              {QStringLiteral("CZY_SERIA"), QStringLiteral("Ewidencja wg Serii "), R::Znacznik},
              {QStringLiteral("CZY_NUMERY_AUTO"), QStringLiteral("Automatem numery dok."), R::Znacznik},
              {QStringLiteral("SPB_LICZENIA_CENY"), QStringLiteral("Sposób liczenia w dok. PZ"), R::Lista, 0,
               QStringLiteral("SELECT 0, 'Wartość liczona z ceny' FROM RDB$DATABASE UNION ALL "
                              "SELECT 1, 'Cena liczona z watości' FROM RDB$DATABASE")},
              {QStringLiteral("DATA_ZAMKNIECIA"), QStringLiteral("Data Zamkniecia:"), R::Data, 0, {}, false, false, -1, -1, {},
               QStringLiteral("Inicjacja:")},
              {QStringLiteral("BLOKADA_BO"), QStringLiteral("Blokada BO"), R::Znacznik, 0, {}, true}};
    o.odmowaZmiany = [](const fb::DataSet &d) { return odmowaUjemnych(d, kNieZmieniac); };
    o.odmowaUsuniecia = [](const fb::DataSet &d) { return odmowaUjemnych(d, kNieKasowac); };
    // A new warehouse starts with its three flags on and BLOKADA_BO at 0. That 0 matters beyond
    // the default: it makes the check in bledy ask for a closing date, and the editor shows the
    // field read-only.
    o.domyslne = [](fb::DataSet &d) {
        for (const char *p : {"CZY_JV", "CZY_SERIA", "CZY_NUMERY_AUTO"})
            d.fieldByName(QLatin1String(p)).setValue(1);
        d.fieldByName(QStringLiteral("BLOKADA_BO")).setValue(0);
        d.fieldByName(QStringLiteral("SPB_LICZENIA_CENY")).setValue(0);
    };
    o.przygotuj = [](TfrmSlownikXQDane &e) {
        // Once the opening balance is locked, the closing date belongs to the month closing.
        if (e.bEdycja && e.wartosc(QStringLiteral("BLOKADA_BO")).toInt() == 1)
            e.kontrolka(QStringLiteral("DATA_ZAMKNIECIA"))->setEnabled(false);
    };
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        if (e.sTekst(QStringLiteral("NAZWA_MAGAZYNU")).isEmpty())
            l << QStringLiteral(".Brak Nazwy !\n");
        if (e.sTekst(QStringLiteral("NR_MAGAZYNU")).isEmpty())
            l << QStringLiteral(".Brak Nr magazynu !\n");
        // The date is required only while BLOKADA_BO is 0. With 1 the control was disabled in
        // przygotuj, so asking for a date there would leave the user with an error that could not
        // be corrected. A NULL lock converts to 0 and so requires the date too.
        if (e.wartosc(QStringLiteral("BLOKADA_BO")).toInt() == 0 && e.wartosc(QStringLiteral("DATA_ZAMKNIECIA")).isNull())
            l << QStringLiteral(".Brak Daty Zamkniecia m-ca  !\n");
        return l;
    };
    return o;
}

// The master half of the units window. It asks for rights under the same class name as
// opisJednostek, so one set of rights covers both grids, and menuNadrzednego is what lets its rows
// be added, changed and deleted from its own right-click menu.
OpisSlownika opisGrupJednostek()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmJednostkiMiary");
    o.sTabela = QStringLiteral("KL_JEDNOSTKI_NADRZ");
    o.kolumnyTabeli = lista("ID,NAZWA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY");
    o.sSelect = QStringLiteral("SELECT a.* FROM KL_JEDNOSTKI_NADRZ a");
    o.sPorzadek = QStringLiteral(" ORDER BY a.ID");
    o.sEtykietaSiatki = QStringLiteral("Grupy jwdnostek miary  nadrzędnych:");
    o.kolumny = kolumny({{"NAZWA", "Nazwa"}, {"DODAL", "Dodał"}, {"DATA_DODANIA", "Data dodania"},
                         {"ZMIENIL", "Zmienił"}, {"DATA_ZMIANY", "Data zmiany"}, {"ID", "ID"}});
    o.kolumny[0].width = 200;
    o.sGenerator = QStringLiteral("GEN_KL_JEDNOSTKI_NADRZ_ID");
    o.bAudyt = true;
    o.sNaglowekBledow = QStringLiteral(" Błędy: \n");
    o.sPytanieUsun = QStringLiteral("Usunąć wybraną jednostkę Nadrzędna ?");
    o.sBladUsuwania = QStringLiteral("Nie można usunąć - skasuj najpierw j.miary podstawowe z tej grupy");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Jednostkach Miary-nadrzędnych ?");
    o.menuNadrzednego = {QStringLiteral("&Dodaj J.Miary Nadrzędną"), QStringLiteral("&Modyfilkuj J.Miary Nadrzędną"),
                         QStringLiteral("&Usuń J.Miary Nadrzędną")};
    o.sTytulDopis = QStringLiteral("J.Miary Podstawowa-Dopis");
    o.sTytulZmiana = QStringLiteral("J.miary Podstawowa-Zmiana ");
    o.pola = {{QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), R::Tekst, 30}};
    o.bledy = [](TfrmSlownikXQDane &e) {
        return e.sTekst(QStringLiteral("NAZWA")).isEmpty() ? QStringList{QStringLiteral(".Brak nazwy !\n")} : QStringList();
    };
    return o;
}

// The detail half of the units window, showing the units of the group current in the master grid.
// The same description serves the picker opened from the item editor, where opisGrupJednostek is
// passed beside it.
OpisSlownika opisJednostek()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmJednostkiMiary");
    o.sTytul = QStringLiteral("Jednostki miary");
    o.menuListy = {QStringLiteral("Dodaj jednostkę "), QStringLiteral("Modtfikuj jednostkę"), QStringLiteral("Usuń jednostkę")};
    o.sTabela = QStringLiteral("KL_JEDNOSTKI");
    o.kolumnyTabeli = lista("ID,ID_JM_NADRZ,PRZELICZNIK,SYMBOL,NAZWA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY");
    // The statement has no condition on the group; sPoleNadrzedne below names the column that ties
    // a unit to the master row.
    o.sSelect = QStringLiteral("SELECT a.* FROM KL_JEDNOSTKI a");
    o.sPorzadek = QStringLiteral(" ORDER BY a.PRZELICZNIK, a.SYMBOL");
    o.sPoleNadrzedne = QStringLiteral("ID_JM_NADRZ");
    o.sEtykietaSiatki = QStringLiteral("Jednostka miary - asortymentu:");
    o.kolumny = kolumny({{"SYMBOL", "Symbol"}, {"NAZWA", "Nazwa"}, {"PRZELICZNIK", "Przelicznik"}, {"DATA_DODANIA", "Data dodania"},
                         {"DODAL", "Dodał"}, {"DATA_ZMIANY", "Data zmiany"}, {"ZMIENIL", "Zmienił"}, {"ID", "ID"},
                         {"ID_JM_NADRZ", "Jedn. nadrz."}});
    o.sGenerator = QStringLiteral("GEN_KL_JEDNOSTKI_ID");
    o.bAudyt = true;
    o.sNaglowekBledow = QStringLiteral(" Błędy: \n");
    o.sPytanieUsun = QStringLiteral("Usunąć wybraną jednostkę?");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Jednostkach Miary ?");
    o.sTytulDopis = QStringLiteral("J.Miary-Dopis");
    o.sTytulZmiana = QStringLiteral("J.miary-Zmiana ");
    // Enter chooses the unit in a picker and opens the change elsewhere. With sWybierzZSiatki set,
    // the choose button chooses only while the list's grid has the keyboard, as the window has a
    // second grid in which a row can be current.
    o.enter = OpisSlownika::Enter::Wybiera;
    o.sWybierzZSiatki = QStringLiteral("Wybierz j.miary");
    o.pola = {{QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), R::Tekst, 5},
              {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), R::Tekst, 15},
              {QStringLiteral("PRZELICZNIK"), QStringLiteral("Przelicznik"), R::Liczba, 0, {}, false, false, 4, magazyn::kCyfryKwoty}};
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        if (e.sTekst(QStringLiteral("SYMBOL")).isEmpty())
            l << QStringLiteral(".Brak Symbolu !\n");
        if (e.sTekst(QStringLiteral("NAZWA")).isEmpty())
            l << QStringLiteral(".Brak nazwy !\n");
        const QString sPrzelicznik = e.sTekst(QStringLiteral("PRZELICZNIK"));
        if (sPrzelicznik.isEmpty())
            l << QStringLiteral(".Brak przelicznika !\n");
        // The number is taken from the dataset's field, not from the text, so the check sees the
        // value that would be saved. It must be greater than zero: 0 and -1 fail, 0.0001 passes.
        // If the field is NULL as well as the text empty, both the missing and the wrong factor
        // are reported.
        const fb::Field *f = e.queDane->findField(QStringLiteral("PRZELICZNIK"));
        if (!f || f->isNull() || !(f->asDecimal() > sys::Decimal()))
            l << QStringLiteral(".Przelicznik błędny !\n");
        return l;
    };
    return o;
}

// Accounts with a negative ID are reserved against both change and deletion. The account with ID 1
// is reserved against deletion alone, so its symbol and name can still be edited.
OpisSlownika opisKontMaterialowych()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmKontaMaterialowe");
    o.sTytul = QStringLiteral("Konta Materiałowe");
    o.menuListy = {QStringLiteral("Dodaj Konto Materialowe"), QStringLiteral("Modyfikuj Konto Materialowe"),
                   QStringLiteral("Usuń Konto Materialowe")};
    o.bUsunDelZMenu = true;
    o.sTabela = QStringLiteral("KL_KONTA_MATERIALOWE");
    o.kolumnyTabeli = lista("ID,KM,OPIS");
    o.sSelect = QStringLiteral("SELECT a.* FROM KL_KONTA_MATERIALOWE a");
    o.sPorzadek = QStringLiteral(" ORDER BY a.ID");
    o.kolumny = kolumny({{"KM", "KM"}, {"OPIS", "Opis"}, {"ID", "ID"}});
    o.kolumny[1].width = 160;
    o.sGenerator = QStringLiteral("GEN_KL_KONTA_MATERIALOWE_ID");
    o.sPytanieUsun = QStringLiteral("Usunąć wybrane Konto Materialowe?");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Kontach Materialowych ?");
    o.sTytulDopis = QStringLiteral("KM-Dopis");
    o.sTytulZmiana = QStringLiteral("KM-Zmiana ");
    // Enter changes the account in a picker too; only the double-click chooses.
    o.enter = OpisSlownika::Enter::Zmienia;
    o.pola = {{QStringLiteral("KM"), QStringLiteral("Symbol"), R::Tekst, 2},
              {QStringLiteral("OPIS"), QStringLiteral("Nazwa"), R::Tekst, 20}};
    o.odmowaZmiany = [](const fb::DataSet &d) { return odmowaUjemnych(d, kNieZmieniac); };
    // ID 1 has to be tested by itself, as odmowaUjemnych lets positive IDs through; its own text
    // tells the user that the account belongs to the system.
    o.odmowaUsuniecia = [](const fb::DataSet &d) {
        if (iId(d) == 1)
            return QStringLiteral("Konto Materialowe-systemowe \n Tego KM nie kasujemy !");
        return odmowaUjemnych(d, kNieKasowac);
    };
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        if (e.sTekst(QStringLiteral("KM")).isEmpty())
            l << QStringLiteral(".Brak Symbolu !\n");
        if (e.sTekst(QStringLiteral("OPIS")).isEmpty())
            l << QStringLiteral(".Brak Nazwy !\n");
        return l;
    };
    return o;
}

// An iZnak of 1 describes the receipt codes and any other value the issue codes. The same test
// picks the title, the rows and the sign given to a new code, so these must change together.
OpisSlownika opisKodow(int iZnak)
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmKodyDokumentow");
    o.sTytul = iZnak == 1 ? QStringLiteral("Kody dokumentów Przychodowych") : QStringLiteral("Kody dokumentów Rozchodowych");
    o.menuListy = {QStringLiteral("Dodaj Rodzaj Dokumentu"), QStringLiteral("Modyfikuj Rodzaj Dokumentu"),
                   QStringLiteral("Usuń Rodzaj Dokumentu")};
    o.bUsunDelZMenu = true;
    o.sTabela = QStringLiteral("XQ_KODY_DOK");
    o.kolumnyTabeli = lista("ID,KOD,OPIS,ZNAK,CZY_FAKTURA,CZY_ZUZYCIE,CZY_DOSTAWCA_ODBIORCA,ILOSC_KOPI_WYDRUKU,CIENIOWANIE,DRUKOWAC_KP");
    // The split is by the sign of ZNAK, not by its exact value: a row with 2 is listed among
    // receipts and one with -2 among issues. A row with 0 or NULL is in neither list.
    o.sSelect = iZnak == 1 ? QStringLiteral("SELECT a.* FROM XQ_KODY_DOK a WHERE a.ZNAK > 0")
                           : QStringLiteral("SELECT a.* FROM XQ_KODY_DOK a WHERE a.ZNAK < 0");
    o.sPorzadek = QStringLiteral(" ORDER BY a.ID");
    o.kolumny = kolumny({{"KOD", "Kod"}, {"OPIS", "Opis"}, {"CZY_FAKTURA", "Z fakturą"}, {"CZY_ZUZYCIE", "Czy dok.zuzycia"},
                         {"CZY_DOSTAWCA_ODBIORCA", "Czy dost/odbiorca"}, {"ZNAK", "Znak"}, {"ILOSC_KOPI_WYDRUKU", "Ile kopii"},
                         {"CIENIOWANIE", "Cieniowanie"}, {"DRUKOWAC_KP", "Drukowac_Konto"}, {"ID", "ID"}});
    o.kolumny[1].width = 180;
    o.sPolaCheckbox = QStringLiteral("CZY_FAKTURA,CZY_ZUZYCIE,CZY_DOSTAWCA_ODBIORCA,CIENIOWANIE,DRUKOWAC_KP,");
    o.sGenerator = QStringLiteral("GEN_XQ_KODY_DOK_ID");
    o.bTlumaczBledy = false;
    // Here the rights come first, so a user without them is told so even on a reserved code, while
    // the warehouses and material accounts refuse a reserved row before asking.
    o.bPrawoPrzedOdmowa = true;
    o.sPytanieUsun = QStringLiteral("Usunąć wybrany Kod Dokumentu?");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Kodach ?");
    o.sTytulDopis = QStringLiteral("Kody-Dopis");
    o.sTytulZmiana = QStringLiteral("Kody-Zmiana ");
    o.pola = {{QStringLiteral("KOD"), QStringLiteral("Symbol"), R::Tekst, 3},
              {QStringLiteral("OPIS"), QStringLiteral("Opis"), R::Tekst, 30},
              {QStringLiteral("CZY_FAKTURA"), QStringLiteral("Faktura"), R::Znacznik, 0, {}, false, false, -1, -1,
               QStringLiteral("Czy dokument wymaga faktury ?")},
              {QStringLiteral("CZY_ZUZYCIE"), QStringLiteral("Dok. zużycia"), R::Znacznik, 0, {}, false, false, -1, -1,
               QStringLiteral("Czy dokument zużycia kosztów")},
              {QStringLiteral("CZY_DOSTAWCA_ODBIORCA"), QStringLiteral("Dostawca/Odbiorca"), R::Znacznik, 0, {}, false, false, -1, -1,
               QStringLiteral("Czy dokument wymaga wprowadzenia DOSTAWCY/ODBIORCY")},
              {QStringLiteral("CIENIOWANIE"), QStringLiteral("Cieniowanie "), R::Znacznik, 0, {}, false, false, -1, -1,
               QStringLiteral("Czy na wydruku dokumentów cieniować główkę")},
              {QStringLiteral("ILOSC_KOPI_WYDRUKU"), QStringLiteral("Ilość kopi -wydruku danego dokumentu"), R::Liczba},
              {QStringLiteral("DRUKOWAC_KP"), QStringLiteral("Czy drukowac Konto na dokumencie "), R::Znacznik}};
    // A row in this table is never deletable; bZmiana says only whether it may still be changed.
    struct Zastrzezony {
        int id;
        const char *kod;
        bool bZmiana;
    };
    // ID 1 (PZ) can be edited but not deleted, while ID 100 (RZ) can be neither. The array is
    // static because the lambdas below use it without capturing it and run after this function has
    // returned.
    static const Zastrzezony kZastrzezone[] = {{0, "BO", false}, {1, "PZ", true},   {14, "P+", true},  {15, "P-", true},
                                               {100, "RZ", false}, {101, "M-", false}, {102, "M+", false}};
    // The row is matched by ID alone; kod serves just for the message. A row whose ID is NULL
    // reads as 0 and is therefore refused as BO.
    o.odmowaZmiany = [](const fb::DataSet &d) {
        for (const Zastrzezony &z : kZastrzezone)
            if (iId(d) == z.id && !z.bZmiana)
                return QStringLiteral("Kodu %1 nie zmieniamy").arg(QLatin1String(z.kod));
        return QString();
    };
    o.odmowaUsuniecia = [](const fb::DataSet &d) {
        for (const Zastrzezony &z : kZastrzezone)
            if (iId(d) == z.id)
                return QStringLiteral("Kodu %1 nie kasujemy").arg(QLatin1String(z.kod));
        return QString();
    };
    // iZnak is captured by value, since the lambda is called when a row is added, long after the
    // argument is gone.
    o.domyslne = [iZnak](fb::DataSet &d) {
        for (const char *p : {"CZY_FAKTURA", "ILOSC_KOPI_WYDRUKU", "CZY_ZUZYCIE", "CZY_DOSTAWCA_ODBIORCA", "DRUKOWAC_KP"})
            d.fieldByName(QLatin1String(p)).setValue(0);
        d.fieldByName(QStringLiteral("CIENIOWANIE")).setValue(1);
        // The sign must match the condition in sSelect. A code added in the receipts list gets 1
        // and meets ZNAK > 0; with the other sign it would be missing from the list once the rows
        // are read again.
        d.fieldByName(QStringLiteral("ZNAK")).setValue(iZnak == 1 ? 1 : -1);
    };
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        if (e.sTekst(QStringLiteral("KOD")).isEmpty())
            l << QStringLiteral(".Brak Symbolu !\n");
        if (e.sTekst(QStringLiteral("OPIS")).isEmpty())
            l << QStringLiteral(".Brak Nazwy !\n");
        return l;
    };
    return o;
}

// Builds the master grid of the cost accounts window from the receipt codes' description, then
// replaces what does not fit there. The statement loses its condition on ZNAK, so codes of both
// signs are shown, and bTylkoPodglad keeps the codes from being edited in this window.
OpisSlownika opisKodowDlaKont()
{
    OpisSlownika o = opisKodow(1);
    o.sKlasa = QStringLiteral("TfrmKontaJV");
    o.sSelect = QStringLiteral("SELECT a.* FROM XQ_KODY_DOK a");
    // The new column list discards the widths set in opisKodow, so the description's width is set
    // again below.
    o.kolumny = kolumny({{"KOD", "Kod"}, {"OPIS", "Opis"}, {"ID", "ID"}});
    o.kolumny[1].width = 160;
    o.bTylkoPodglad = true;
    o.menuListy.clear();
    o.bUsunDelZMenu = false;
    return o;
}

namespace {
// Declared ahead because opisKontJV uses it in przygotuj, while its definition stands further
// down, after the editor helpers it works with.
void vPrzyciskWyboru(TfrmSlownikXQDane &e, const QString &sPole, const char *nazwa, const QString &sPodpowiedz, bool bPlanKont);
} // namespace

// Ties a cost account to a warehouse within one document code, so it is meant to be shown beside a
// master grid of codes. The editor has no field for the code, as ID_KODU_DOK follows the master
// row.
OpisSlownika opisKontJV()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmKontaJV");
    o.sTytul = QStringLiteral("Konta kosztów");
    o.sNapis = QStringLiteral("K O N T A  -  K O S Z T Ó W");
    o.bZmianaNaOknie = true;
    o.menuListy = {QStringLiteral("Dodaj konto"), QStringLiteral("Modyfikuj konto"), QStringLiteral("Usuń konto")};
    o.bUsunDelZMenu = true;
    o.iWydruk = 1;
    o.sTabela = QStringLiteral("XQ_KONTA_JV");
    o.kolumnyTabeli = lista("ID,ID_MAGAZYNU,ID_KODU_DOK,ID_KONTA_JV");
    // The left joins keep a row in the list even when its warehouse or ledger account cannot be
    // found; its joined columns are then NULL. Those joined names are for display and are not in
    // kolumnyTabeli, which lists just what is written.
    o.sSelect = QStringLiteral("SELECT a.*, m.NR_MAGAZYNU AS MAGAZYN_numer, p.NAZWA_WYSWIETLANA AS KONTO_wyswietlane, "
                               "p.NAZWA AS KONTO_nazwa FROM XQ_KONTA_JV a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                               "LEFT JOIN JV_PLANKONT p ON p.ID = a.ID_KONTA_JV");
    o.sPorzadek = QStringLiteral(" ORDER BY a.ID_MAGAZYNU, p.NAZWA_WYSWIETLANA");
    o.sPoleNadrzedne = QStringLiteral("ID_KODU_DOK");
    o.kolumny = kolumny({{"MAGAZYN_numer", "Magazyn"}, {"KONTO_wyswietlane", "Konto kosztów"}, {"KONTO_nazwa", "Nazwa konta"},
                         {"ID_KONTA_JV", "Konto JV"}, {"ID", "ID"}});
    o.kolumny[2].width = 200;
    // As a picker this dictionary hands over the ledger account's ID, not the ID of the row that
    // joins it to a warehouse.
    o.sNazwaKlucza = QStringLiteral("ID_KONTA_JV");
    o.sGenerator = QStringLiteral("GEN_XQ_KONTA_JV_ID");
    o.bTlumaczBledy = false;
    o.sNaglowekBledow = QStringLiteral(" Błędy: \n");
    o.sPytanieUsun = QStringLiteral("Usunąć wybrane konto?");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Kontach ?");
    o.sTytulDopis = QStringLiteral("Konta JV-Dopis");
    o.sTytulZmiana = QStringLiteral("Konta JV-Zmiana ");
    o.enter = OpisSlownika::Enter::Wybiera;
    o.sWybierzZSiatki = QStringLiteral("Wybierz Konto");
    // COALESCE is needed in both lists because joining a text with NULL gives NULL in SQL: a
    // warehouse without a name would otherwise stand in the list as an empty line.
    o.pola = {{QStringLiteral("ID_MAGAZYNU"), QStringLiteral("Magazyn"), R::Lista, 0,
               QStringLiteral("SELECT ID, NR_MAGAZYNU || '  ' || COALESCE(NAZWA_MAGAZYNU, '') FROM KL_MAGAZYNY "
                              "WHERE ID <> 0 ORDER BY NR_MAGAZYNU")},
              {QStringLiteral("ID_KONTA_JV"), QStringLiteral("Konto"), R::Lista, 0,
               QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA || '  ' || COALESCE(NAZWA, '') FROM JV_PLANKONT "
                              "ORDER BY NAZWA_WYSWIETLANA")}};
    // The account is also chosen in the ledger's chart of accounts.
    o.przygotuj = [](TfrmSlownikXQDane &e) {
        vPrzyciskWyboru(e, QStringLiteral("ID_KONTA_JV"), "btnPlanKont", QStringLiteral("Plan kont"), true);
    };
    // Both fields are lists, so a missing choice is tested as a NULL key and not as an empty text.
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        if (e.wartosc(QStringLiteral("ID_MAGAZYNU")).isNull())
            l << QStringLiteral(".Brak Magazynu !\n");
        if (e.wartosc(QStringLiteral("ID_KONTA_JV")).isNull())
            l << QStringLiteral(".Brak Konta !\n");
        return l;
    };
    return o;
}

namespace {

// The warehouses an item is assigned to, beside its editor: read-only, and an assignment
// removed only from a document of its own warehouse.
void vPanelMagazynow(TfrmSlownikXQDane &e)
{
    // The query, the data source and the grid are all children of the panel, which is a child of
    // the editor, so they go together when the editor is destroyed.
    auto *pnl = ui::named(new QWidget(&e), QStringLiteral("pnlMagazyny"));
    pnl->setToolTip(QStringLiteral("MAGAZYNY  do których przypisany jest asortyment"));
    auto *q = new fb::Query(pnl);
    q->setObjectName(QStringLiteral("queMagazynyIndeksu"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    auto *zrodlo = new fb::DataSource(pnl);
    zrodlo->setDataSet(q);
    auto *grd = ui::named(new ui::DBGrid(pnl), QStringLiteral("grdMagazyny"));
    grd->setDataSource(zrodlo);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setColumns({ui::GridColumn(QStringLiteral("NR_MAGAZYNU"), QStringLiteral("Magazyn:"), 80)});
    grd->setToolTip(pnl->toolTip());
    auto *btn = ui::named(new QPushButton(QStringLiteral("Likwiduj"), pnl), QStringLiteral("btnLikwiduj"));
    btn->setToolTip(QStringLiteral("Zlikwiduj przypisanie do magazynu"));
    auto *uklad = new QHBoxLayout(pnl);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(grd, 1);
    uklad->addWidget(btn, 0, Qt::AlignTop);
    grd->setMaximumHeight(110);
    // A new item has no assignments yet.
    const int iIndeks = e.bEdycja ? e.wartosc(QStringLiteral("ID")).toInt() : 0;
    // The pointers and the item's ID are captured by value, because the click handler below keeps
    // a copy of this lambda after the function has returned. The ID is fixed when the panel is
    // made, and a new item reads with 0.
    const auto wczytaj = [q, zrodlo, iIndeks] {
        // Read with the grid detached, so it shows every row read.
        zrodlo->setDataSet(nullptr);
        try {
            if (q->active())
                q->close();
            q->setSql({QStringLiteral("SELECT m.ID, m.ID_MAGAZYNU, k.NR_MAGAZYNU FROM KL_INDEKSY_MAGAZYNY m "
                                      "JOIN KL_MAGAZYNY k ON k.ID = m.ID_MAGAZYNU WHERE m.ID_INDEKSU = :INDEKS ORDER BY k.NR_MAGAZYNU")});
            q->paramByName(QStringLiteral("INDEKS")).setValue(iIndeks);
            q->open();
            // An item's few warehouses, all of them in view.
            q->fetchAll();
        } catch (const std::exception &) {
            // The panel stays empty.
        }
        // Reached after a failed read as well, since the catch above lets nothing out; without
        // this the grid would stay detached from its query for good.
        zrodlo->setDataSet(q);
    };
    wczytaj();
    // The refusals come before the question: first the window must be a picker, then there must be
    // a row, then the row must belong to the current warehouse. Only after a yes is anything
    // removed. The editor is the connection's context, so the handler cannot run once it is gone.
    QObject::connect(btn, &QPushButton::clicked, &e, [&e, q, wczytaj] {
        TfrmSlownikXQ *lista = e.lista();
        if (!lista || !lista->bWybor) {
            ui::showMessage(&e, QStringLiteral("Funkacja dostępna z poziomu magazynu !"));
            return;
        }
        if (!q->active() || q->isEmpty())
            return;
        // The assignment's warehouse is compared with the one being worked in. With
        // DMM->iIdMagazynu at 5, a row for warehouse 3 is refused and a row for 5 goes on to the
        // question.
        if (!DMM || q->fieldByName(QStringLiteral("ID_MAGAZYNU")).asInteger() != DMM->iIdMagazynu) {
            ui::showMessage(&e, QStringLiteral("Aby zlikwidować przypisanie asortymentu do magazynu,\nnależy dokonać z poziomu tego magazynu !"));
            return;
        }
        if (ui::MessageBox::show(&e, QStringLiteral("Uwaga"),
                                 QStringLiteral("Czy chcesz zlikwidować przypisanie tego asortymentu do magazynu ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            != ui::MessageBox::Button::Yes)
            return;
        try {
            // The argument is m.ID, the key of the assignment row itself, not the item's ID or the
            // warehouse's.
            DMM->vUsunPrzypisanie(q->fieldByName(QStringLiteral("ID")).asInteger());
        } catch (const std::exception &ex) {
            ui::showMessage(&e, QStringLiteral("Nie zlikwidowano przypisania asortymentu do magazynu.\n\n") + ui::failureText(ex));
        }
        // Read again after a failure too, so the grid shows what the database holds and not what
        // the removal was meant to leave.
        wczytaj();
    });
    // Index 1 puts the panel just below the form. The form has to stay at index 0, because
    // vPrzyciskWyboru looks for it there, and opisIndeksow calls that after this function; a panel
    // inserted at 0 would leave the editor without its choose buttons.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(e.layout()))
        uklad->insertWidget(1, pnl);
    // The width grows to at least 700 and the height by 120, enough for a grid limited to 110: an
    // editor of 500 by 400 becomes 700 by 520, while one already 800 wide keeps its width.
    e.resize(std::max(e.width(), 700), e.height() + 120);
}

// Runs `f` once the picker an editor opened has enabled it again; queued, as the picker writes
// its choice into the editor's Tag after enabling it.
class PoPowrocie : public QObject {
public:
    // The watcher is a child of the window it watches, so it is deleted with it if the window goes
    // first. Create it when the window is already disabled: what it waits for is the next change
    // that leaves the window enabled.
    PoPowrocie(QWidget *okno, std::function<void()> f) : QObject(okno), m_f(std::move(f)) { okno->installEventFilter(this); }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        // EnabledChange is sent for both directions, so the present state is tested as well; being
        // disabled once more does not count as a return.
        if (zdarzenie->type() == QEvent::EnabledChange && static_cast<QWidget *>(obiekt)->isEnabled()) {
            // Removed before anything else so that f is run once, even if the window is disabled
            // and enabled again before deleteLater takes effect.
            obiekt->removeEventFilter(this);
            // The timer gets its own copy of m_f, so it does not matter that this object may be
            // deleted before the call. The window is the timer's context: if it is destroyed in
            // the meantime, f is not run.
            QTimer::singleShot(0, obiekt, m_f);
            deleteLater();
        }
        // The event is only observed and goes on to the window as usual.
        return false;
    }

private:
    std::function<void()> m_f;
};

// The list's rows read again (rows may have been added in the picker) and its row set to the
// editor's Tag, when the picker chose one.
void vPrzejmijWybor(TfrmSlownikXQDane &e, QComboBox *lista, const QString &sPole, bool bWczytaj)
{
    // The buttons set Tag to 0 before opening a picker, so 0 here means it closed without a
    // choice. The list then keeps both its rows and its current one.
    if (e.Tag <= 0)
        return;
    if (bWczytaj) {
        // Emptying and refilling the list moves its current index. With its signals blocked, those
        // passing positions are not announced as if the user had chosen them.
        const QSignalBlocker cisza(lista);
        lista->clear();
        // The statement comes from the field's own description: its first column becomes the
        // item's key and its second the text shown, the order that a list's select must keep. If
        // the editor has no such field, the list stays empty.
        for (const PoleEdytora &p : e.opis().pola)
            if (p.sPole == sPole && dmMain)
                for (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, p.sLista, {}, false); q && !q->eof(); q->next())
                    lista->addItem(q->field(1).asString(), q->field(0).value());
    }
    // Done after the refill, as a row added in the picker can be selected only when the list
    // already holds its key.
    e.vUstaw(sPole, e.Tag);
}

// The button beside a list of the editor that chooses its row in the dictionary's own window:
// the units (whose list is read again, as units may have been added there) or the material
// accounts, or with bPlanKont in the ledger's chart of accounts (read again too); the editor
// waits disabled until the picker closes.
void vPrzyciskWyboru(TfrmSlownikXQDane &e, const QString &sPole, const char *nazwa, const QString &sPodpowiedz,
                     bool bPlanKont)
{
    // The button needs a combo box standing in a form that is the first entry of the editor's
    // vertical layout. If any of this does not hold, the function returns and the editor simply
    // has no button for that field.
    auto *lista = qobject_cast<QComboBox *>(e.kontrolka(sPole));
    auto *uklad = qobject_cast<QVBoxLayout *>(e.layout());
    auto *formularz = uklad && uklad->count() > 0 ? qobject_cast<QFormLayout *>(uklad->itemAt(0)->layout()) : nullptr;
    int iWiersz = -1;
    QFormLayout::ItemRole rola;
    if (!lista || !formularz)
        return;
    // The row is remembered because the list is about to leave the form and its replacement must
    // go beside the same label. A row left at -1 means that the list is not in this form.
    formularz->getWidgetPosition(lista, &iWiersz, &rola);
    if (iWiersz < 0)
        return;
    auto *pole = new QWidget(&e);
    auto *wiersz = new QHBoxLayout(pole);
    wiersz->setContentsMargins(0, 0, 0, 0);
    // The list must be taken out first: a form cell holds one item, and the same cell then
    // receives the small panel with the list and the button side by side.
    formularz->removeWidget(lista);
    wiersz->addWidget(lista, 1);
    auto *btn = ui::named(new QToolButton(pole), QLatin1String(nazwa));
    btn->setText(QStringLiteral("..."));
    btn->setToolTip(sPodpowiedz);
    wiersz->addWidget(btn);
    formularz->setWidget(iWiersz, QFormLayout::FieldRole, pole);
    // Copied once, here. A list that must not be chosen from has to be disabled before this call,
    // as opisIndeksow does with ID_KM; disabling it later would leave the button working.
    btn->setEnabled(lista->isEnabled());
    // Without bPlanKont, ID_MIARY leads to the units and any other field to the material accounts,
    // so a button for a third dictionary needs a case of its own.
    const bool bJednostki = sPole == QLatin1String("ID_MIARY");
    QObject::connect(btn, &QToolButton::clicked, &e, [&e, lista, sPole, bJednostki, bPlanKont] {
        if (bPlanKont) {
            if (!dmFinanse)
                return;
            // Cleared so that a key left from an earlier choice is not taken again when this
            // picker closes without one.
            e.Tag = 0;
            // Once the chart is open this editor is disabled, and only then is the watcher made,
            // so that the first enabling it sees is the chart handing the editor back.
            dmFinanse->vPlanKontModalne(&e);
            // Still enabled: the chart refused to open.
            if (!e.isEnabled())
                new PoPowrocie(&e, [&e, lista, sPole] { vPrzejmijWybor(e, lista, sPole, true); });
            return;
        }
        const OpisSlownika opis = bJednostki ? opisJednostek() : opisKontMaterialowych();
        // The right is asked for the dictionary about to open, not for the editor, and before Tag
        // or the editor's state is touched, so a refusal changes nothing.
        if (!DMM || !DMM->bPrawo(&e, opis.sKlasa, 0))
            return;
        e.Tag = 0;
        const OpisSlownika grupy = opisGrupJednostek();
        auto *okno = new TfrmSlownikXQ(&e, true, opis, bJednostki ? &grupy : nullptr);
        // The choice is taken when the picker is destroyed, because it writes the key into Tag
        // while closing. The editor is the context, so nothing is called if it has gone by then.
        // Only the units' list is read again.
        QObject::connect(okno, &QObject::destroyed, &e, [&e, lista, sPole, bJednostki] { vPrzejmijWybor(e, lista, sPole, bJednostki); });
        e.setEnabled(false);
        okno->showAsMdiChild(e.mainWindow() ? e.mainWindow() : ui::MdiMainWindow::current());
    });
}

} // namespace

// Describes the items, whose editor depends on DMM's settings. Two of them run through several
// lambdas: iCzyKM (whether a material account is used) through domyslne, przygotuj and bledy, and
// iIndeksAutomatem (whether the code is made automatically) through przygotuj, bledy and
// przedZapisem. A change to one step has to be followed through the others.
OpisSlownika opisIndeksow()
{
    OpisSlownika o;
    o.sKlasa = QStringLiteral("TfrmIndeksy");
    o.sTytul = QStringLiteral("Asortymenty ");
    o.sTabela = QStringLiteral("KL_INDEKSY");
    o.kolumnyTabeli = lista("ID,ID_KM,ID_MIARY,INDEKS,NAZWA,SWW,PHWIU,MINIMUM,BLOKADA,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY");
    // Items without an account or a unit stay in the list thanks to the left joins, while rows
    // with an ID of 0 or below are hidden. The aliases a and k are also used in the sorting
    // expressions of kKolumnyIndeksow, so renaming one here breaks the sorting there.
    o.sSelect = QStringLiteral("SELECT a.*, k.KM AS KM_opis, j.SYMBOL AS JM_opis FROM KL_INDEKSY a "
                               "LEFT JOIN KL_KONTA_MATERIALOWE k ON k.ID = a.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = a.ID_MIARY "
                               "WHERE a.ID > 0");
    // The description's own order. TfrmIndeksy overrides sPorzadekListy and builds the order from
    // the column last sorted by, which starts as NAZWA too.
    o.sPorzadek = QStringLiteral(" ORDER BY ") + CStanListy::sPorzadekSql(QStringLiteral("a.NAZWA"), true, true);
    o.kolumny = kolumny({{"KM_opis", "KM"}, {"INDEKS", "Indeks"}, {"NAZWA", "Nazwa"}, {"JM_opis", "J.miary"}, {"SWW", "SWW"},
                         {"PHWIU", "PKWiU"}, {"ID", "ID"}});
    o.kolumny[2].width = 250;
    o.sGenerator = QStringLiteral("GEN_KL_INDEKSY_ID");
    o.bAudyt = true;
    o.sPytanieUsun = QStringLiteral("Czy chcesz usunąc indeks ?");
    o.sTytulPytaniaUsun = QStringLiteral("Usuwanie");
    o.sPytanieZamknij = QStringLiteral("Czy Zapisać zmiany w Asortymencie ?");
    o.sTytulDopis = QStringLiteral("Asortyment-Dopis");
    o.sTytulZmiana = QStringLiteral("Asortyment-Zmiana ");
    o.enter = OpisSlownika::Enter::Wybiera;
    o.pola = {{QStringLiteral("INDEKS"), QStringLiteral("Indeks:"), R::Tekst, 15, {}, false, true},
              {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), R::Tekst, 40},
              {QStringLiteral("ID_MIARY"), QStringLiteral("J.miary"), R::Lista, 0,
               QStringLiteral("SELECT ID, SYMBOL || '  ' || COALESCE(NAZWA, '') FROM KL_JEDNOSTKI ORDER BY SYMBOL")},
              {QStringLiteral("SWW"), QStringLiteral("SWW :"), R::Tekst, 15},
              {QStringLiteral("PHWIU"), QStringLiteral("PKWiU"), R::Tekst, 20},
              {QStringLiteral("MINIMUM"), QStringLiteral("Stan minimalny :"), R::Liczba, 0, {}, false, false, 3, magazyn::kCyfryKwoty},
              {QStringLiteral("ID_KM"), QStringLiteral("K-to Materialowe :"), R::Lista, 0,
               QStringLiteral("SELECT ID, KM || '  ' || COALESCE(OPIS, '') FROM KL_KONTA_MATERIALOWE ORDER BY KM")}};
    o.domyslne = [](fb::DataSet &d) {
        // BLOKADA has no control in the editor, so a new item gets its value from here.
        d.fieldByName(QStringLiteral("BLOKADA")).setValue(0);
        // With accounts switched off, the item gets account 0, przygotuj disables the control, and
        // bledy skips the account's checks, so the user is never asked for something that cannot
        // be entered.
        if (DMM && DMM->iCzyKM == 0)
            d.fieldByName(QStringLiteral("ID_KM")).setValue(0);
    };
    o.przygotuj = [](TfrmSlownikXQDane &e) {
        if (DMM && DMM->iIndeksyDedykowane == 1)
            vPanelMagazynow(e);
        // The unit's group is remembered as it was on opening. By the time of the save the unit
        // may have been changed, and bledy needs the old group to compare with. A new item has
        // none, and its unit is not compared.
        e.setProperty("grupaJM", e.bEdycja ? iJMNadrzedna(e.wartosc(QStringLiteral("ID_MIARY")).toInt()) : 0);
        if (DMM && DMM->iCzyKM == 0)
            e.kontrolka(QStringLiteral("ID_KM"))->setEnabled(false);
        // With automatic codes the control only shows a preview: bledy neither requires nor pads
        // the code, and przedZapisem writes the real one.
        if (DMM && DMM->iIndeksAutomatem == 1) {
            e.kontrolka(QStringLiteral("INDEKS"))->setEnabled(false);
            // Leaving the name shows the code the item will likely get: the saved one is made
            // from the identifier actually drawn.
            if (auto *nazwa = qobject_cast<QLineEdit *>(e.kontrolka(QStringLiteral("NAZWA"))))
                QObject::connect(nazwa, &QLineEdit::editingFinished, &e, [&e, nazwa] {
                    if (!dmMain || e.bEdycja)
                        return;
                    // GEN_ID with a step of 0 reads the generator without advancing it, so a
                    // preview uses up no number.
                    const int iBiezacy =
                        dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_KL_INDEKSY_ID, 0) AS ILE FROM RDB$DATABASE"));
                    // A negative answer gives no number to preview, so the field is left as it is.
                    if (iBiezacy < 0)
                        return;
                    // The first three letters of the name, a dash and the next number, in upper
                    // case: "Kabel" with the generator at 1204 shows KAB-1205. If someone else
                    // draws 1205 first, the saved code will have another number.
                    e.vUstaw(QStringLiteral("INDEKS"),
                             (nazwa->text().left(3) + QLatin1Char('-') + QString::number(iBiezacy + 1)).toUpper());
                });
        }
        // The material account's button only where its list may be chosen.
        vPrzyciskWyboru(e, QStringLiteral("ID_MIARY"), "btnJM", QStringLiteral("Wybierz jednostkę miary"), false);
        vPrzyciskWyboru(e, QStringLiteral("ID_KM"), "btnKM", QStringLiteral("Wybierz konto materiałowe"), false);
    };
    o.bledy = [](TfrmSlownikXQDane &e) {
        QStringList l;
        const bool bAutomat = DMM && DMM->iIndeksAutomatem == 1;
        if (!bAutomat && e.sTekst(QStringLiteral("INDEKS")).isEmpty())
            l << QStringLiteral(".Brak Indeksu !\n");
        if (e.sTekst(QStringLiteral("NAZWA")).isEmpty())
            l << QStringLiteral(".Brak Nazwy !\n");
        // A new item may take any unit. When an item is changed, a unit of the same group passes
        // without a word, and only one from another group leads to the refusal or the question
        // below.
        const QVariant miara = e.wartosc(QStringLiteral("ID_MIARY"));
        if (miara.isNull()) {
            l << QStringLiteral(".Brak J.miary !\n");
        } else if (e.bEdycja && iJMNadrzedna(miara.toInt()) != e.property("grupaJM").toInt()) {
            // Quantities already entered are in a unit of the old group: they would no longer convert.
            if (DMM && DMM->bIndeksWDokumentach(e.wartosc(QStringLiteral("ID")).toInt()))
                l << QStringLiteral(".Asortyment występuje w dokumentach - nie można zmienić grupy J.miary !\n");
            else if (ui::MessageBox::show(&e, QStringLiteral("Uwaga"),
                                          QStringLiteral("Jednostaka Miary nie odpowiada zmienianej jednostce Asortymentu !\n"
                                                         "Można zmieniać jeśli nie ma w magazynie stanu na tym indeksie\n"
                                                         "Czy decydujesz sie na zmianę ? "),
                                          ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                     != ui::MessageBox::Button::Yes)
                l << QStringLiteral(".Jednostaka Miary nie odpowiada jednostce Asortymentu !\n");
        }
        // An empty account and a negative one are refused; account 0 passes.
        if (DMM && DMM->iCzyKM > 0) {
            const QVariant km = e.wartosc(QStringLiteral("ID_KM"));
            if (km.isNull())
                l << QStringLiteral(".Brak Konta materiałowego !\n");
            else if (km.toInt() < 0)
                l << QStringLiteral(".ID_Konta materiałowego nie może byc ujemne!\n");
        }
        // This check also changes the row, so it waits until nothing else has failed; a refused
        // save leaves the code as typed.
        if (l.isEmpty() && !bAutomat && DMM) {
            // The code is padded with zeros to the mask's length, and cut to it.
            QString sMaska = DMM->sMaskaIndeksu;
            // Blanks at the end do not count towards the mask's length, so a mask made of blanks
            // alone leaves the code unchanged.
            while (sMaska.endsWith(QLatin1Char(' ')))
                sMaska.chop(1);
            if (!sMaska.isEmpty()) {
                QString sKod = e.wartosc(QStringLiteral("INDEKS")).toString();
                while (sKod.endsWith(QLatin1Char(' ')))
                    sKod.chop(1);
                // With a mask of 8 characters, "AB12" becomes AB120000 and a code of ten
                // characters loses its last two. The fifteen zeros match the 15 characters the
                // editor allows for a code. The result goes straight into the dataset, which is
                // what is saved.
                e.queDane->fieldByName(QStringLiteral("INDEKS"))
                    .setValue((sKod + QStringLiteral("000000000000000")).left(sMaska.size()));
            }
        }
        return l;
    };
    // By now the new row has its ID, so the code is built from that and not from the number
    // guessed for the preview: "Kabel" saved with ID 1207 gets KAB-1207 whatever the field showed.
    // A changed item keeps its old code even if its name is different now.
    o.przedZapisem = [](TfrmSlownikXQDane &e) {
        if (!DMM || DMM->iIndeksAutomatem != 1 || e.bEdycja)
            return;
        const QString sNazwa = e.wartosc(QStringLiteral("NAZWA")).toString();
        e.queDane->fieldByName(QStringLiteral("INDEKS"))
            .setValue((sNazwa.left(3) + QLatin1Char('-') + e.wartosc(QStringLiteral("ID")).toString()).toUpper());
    };
    return o;
}

} // namespace magazyn

namespace {

// The items list's columns and what orders the statement by each; the unit's column orders
// nothing. Numbers order as numbers.
struct KolumnaIndeksow {
    // pole is the grid's field name and wyrazenie the expression put into ORDER BY, written with
    // the aliases of the items' statement. bTekst is passed on to sPorzadek so that text and
    // numbers are ordered each in their own way.
    const char *pole, *wyrazenie;
    bool bTekst;
};
// This table is also the list of what may be sorted by: JM_opis is in the grid but not here, so a
// click on its title does nothing. A new sortable column must be spelled exactly as its grid
// field, as the comparison is case-sensitive.
constexpr KolumnaIndeksow kKolumnyIndeksow[] = {
    {"KM_opis", "k.KM", true}, {"INDEKS", "a.INDEKS", true}, {"NAZWA", "a.NAZWA", true},
    {"SWW", "a.SWW", true},    {"PHWIU", "a.PHWIU", true},   {"ID", "a.ID", false},
};

// Null means that the list cannot be sorted by that column, and callers test for it. The pointer
// leads into a constant table, so it stays valid and is not to be freed.
const KolumnaIndeksow *kolumnaIndeksow(const QString &sPole)
{
    for (const KolumnaIndeksow &k : kKolumnyIndeksow)
        if (sPole == QLatin1String(k.pole))
            return &k;
    return nullptr;
}

const QString kWczytanie = QStringLiteral("frmIndeksy->actSQLExecute(...) \n\n");

// The picture is set only if the image list has one at iObraz; otherwise the button keeps what its
// action gives it.
QToolButton *przyciskFiltru(QWidget *rodzic, QAction *a, const char *nazwa, int iObraz)
{
    auto *b = ui::named(new QToolButton(rodzic), QLatin1String(nazwa));
    b->setDefaultAction(a);
    b->setToolTip(a->toolTip());
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    if (filtry && !filtry->icon(iObraz).isNull())
        b->setIcon(filtry->icon(iObraz));
    return b;
}

} // namespace

// The base constructor has to make the grid, the bottom panel and the actions, as this one uses
// them at once. While it runs, C++ calls the base's own sWarunekListy and sPorzadekListy and not
// the overrides below, which is why the description carries a complete order of its own.
TfrmIndeksy::TfrmIndeksy(QWidget *owner, bool wybor)
    : TfrmSlownikXQ(owner, wybor, magazyn::opisIndeksow())
{
    // The list starts sorted by name and searched by name, in step with the ORDER BY in
    // opisIndeksow.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NAZWA");
    auto *a = new QAction(QStringLiteral("Przypisz do magazynów"), this);
    a->setObjectName(QStringLiteral("actPrzypisz"));
    a->setToolTip(QStringLiteral("Przypisz indeksy do odpowiednich magazynów  na podstawie wprowadzonych dokumentów"));
    connect(a, &QAction::triggered, this, [this] { vPrzypiszDoMagazynow(); });
    btnPrzypisz = ui::named(new QToolButton(pnlBottom), QStringLiteral("btnPrzypisz"));
    btnPrzypisz->setDefaultAction(a);
    auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout());
    if (dol)
        dol->insertWidget(4, btnPrzypisz);
    // Assigning in bulk makes sense only where items are kept per warehouse, and it is not offered
    // while a document is waiting for a choice.
    btnPrzypisz->setVisible(!wybor && DMM && DMM->iIndeksyDedykowane == 1);
    // The items' own delete key; Ctrl+Del deletes nothing here.
    actUsun->setShortcut(QKeySequence(Qt::Key_Delete));

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz) {
        QAction *x = ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz);
        x->setToolTip(podpowiedz);
        return x;
    };
    actStan = akcja("actStan", QStringLiteral("Pokaż stany w rozbiciu na datę przychodu"), QKeySequence(Qt::Key_F3),
                    QStringLiteral("Pokaż stan indeksu"));
    actObroty = akcja("actObroty", QStringLiteral("Pokaż obroty miesięczne indeksu"), QKeySequence(Qt::Key_F4),
                      QStringLiteral("Pokaż obroty indeksu"));
    actFiltr = akcja("actFiltr", QStringLiteral("Wybierz filtr"), QKeySequence(Qt::CTRL | Qt::Key_F),
                     QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Włącz/wyłącz filtr"), QKeySequence(), QStringLiteral(" włącz/wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), QKeySequence(), QStringLiteral("Pokaz zastosowany filtr"));
    connect(actStan, &QAction::triggered, this, &TfrmIndeksy::vStanIndeksu);
    connect(actObroty, &QAction::triggered, this, &TfrmIndeksy::vObrotyIndeksu);
    connect(actFiltr, &QAction::triggered, this, &TfrmIndeksy::vWybierzFiltr);
    connect(actFiltrOn, &QAction::triggered, this, [this] { m_obsluga.vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { m_obsluga.vPokazFiltr(); });

    // The layers and the turnover, with their keys, in a picker only.
    auto przyciskKlawisza = [this](QAction *x, const char *nazwa, const QString &sTekst) {
        auto *b = ui::named(new QToolButton(pnlBottom), QLatin1String(nazwa));
        b->setDefaultAction(x);
        b->setText(sTekst);
        b->setToolTip(x->toolTip());
        return b;
    };
    btnStan = przyciskKlawisza(actStan, "btnStan", QStringLiteral("Stan indeksu"));
    btnObroty = przyciskKlawisza(actObroty, "btnObroty", QStringLiteral("Obroty indeksu"));
    lblF3 = ui::named(new QLabel(QStringLiteral("F3"), pnlBottom), QStringLiteral("lblF3"));
    lblF4 = ui::named(new QLabel(QStringLiteral("F4"), pnlBottom), QStringLiteral("lblF4"));
    if (dol) {
        dol->insertWidget(5, btnStan);
        dol->insertWidget(6, lblF3);
        dol->insertWidget(7, btnObroty);
        dol->insertWidget(8, lblF4);
    }
    // Only the buttons and labels are hidden. F3 and F4 belong to the actions and work in either
    // mode, so vStanIndeksu and vObrotyIndeksu test bWybor themselves.
    for (QWidget *w : {static_cast<QWidget *>(btnStan), static_cast<QWidget *>(btnObroty), static_cast<QWidget *>(lblF3),
                       static_cast<QWidget *>(lblF4)})
        w->setVisible(wybor);

    // The quick search and the filters above the list.
    auto *pnlTop = ui::named(new QWidget(this), QStringLiteral("pnlTop"));
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(pnlTop);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    btnFiltr = przyciskFiltru(pnlTop, actFiltr, "btnFiltr", 2);
    btnFiltrOn = przyciskFiltru(pnlTop, actFiltrOn, "btnFiltrOn", 0);
    btnShowFilter = przyciskFiltru(pnlTop, actShowFilter, "btnShowFilter", 4);
    auto *gora = new QHBoxLayout(pnlTop);
    gora->setContentsMargins(4, 2, 8, 2);
    auto *lblSzukaj = ui::named(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), pnlTop), QStringLiteral("lblSzukaj"));
    lblSzukaj->setBuddy(edtTekst);
    gora->addWidget(lblSzukaj);
    gora->addWidget(edtTekst, 1);
    gora->addWidget(btnCzysc);
    gora->addSpacing(12);
    gora->addWidget(btnFiltr);
    gora->addWidget(btnFiltrOn);
    gora->addWidget(btnShowFilter);
    gora->addStretch(1);
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, pnlTop);

    m_obsluga.vPodlaczSiatke(grdDane, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); },
                             CObslugaListy::Strzalka::NaSortowanej);
    // bWybor is read when the key is pressed: Enter chooses in a picker and opens the change
    // otherwise, the same as the description's Enter::Wybiera.
    m_obsluga.klawisze.enter = [this] { bWybor ? vWybierz() : vZmien(); };
    m_obsluga.klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Shift with an arrow: the neighbouring column sorts ascending and is searched.
    m_obsluga.klawisze.kolumna = [this](const QString &) {
        // The column moved to is read from m_lista.sSzukana and not from the argument.
        const QString sNowa = m_lista.sSzukana;
        if (!kolumnaIndeksow(sNowa)) {
            // The unit's column is searched in the order the list has.
            m_obsluga.vCzysc();
            return;
        }
        // Emptied so that the new column cannot pass for the one already sorted by, and the arrow
        // starts it ascending instead of acting like a second click on its title.
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
    };
    m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { vWybierzFiltr(); }, [this] { bWczytaj(kWczytanie); });

    // The print command beside the others, and the list's right-click menu with the keys.
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Wydruk indeksów"));
    if (ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr; obrazy && !ui::faceIcon(obrazy, 11).isNull())
        actDrukuj->setIcon(ui::faceIcon(obrazy, 11));
    connect(actDrukuj, &QAction::triggered, this, &TfrmIndeksy::vDrukuj);
    btnDrukuj = ui::named(new QToolButton(pnlBottom), QStringLiteral("btnDrukuj"));
    btnDrukuj->setDefaultAction(actDrukuj);
    btnDrukuj->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnDrukuj->setMinimumWidth(80);
    // Inserted at 4 after the others were placed, the print button pushes them along by one:
    // assignment goes from 4 to 5, stock to 6, F3 to 7, turnover to 8 and F4 to 9.
    if (dol)
        dol->insertWidget(4, btnDrukuj);
    const struct {
        const char *nazwa;
        const char *tekst;
        QAction *polecenie;
    } menu[] = {{"popDodaj", "Dodaj indeks", actDodaj},
                {"popModyfikuj", "Modyfikuj indeks", actZmien},
                {"popUsun", "Usuń indeks", actUsun},
                {"popDrukuj", "Wydruk indeksów", actDrukuj},
                {"popStan", "Pokaż stany w rozbiciu na datę przychodu", actStan},
                {"popObroty", "Pokaż obroty miesięczne indeksu", actObroty}};
    // The key's text is copied into the item at this moment, after the tab that sets it apart in a
    // menu. So the loop must come after the shortcuts are set, Del for actUsun among them, and a
    // key changed later would not show here.
    for (const auto &m : menu) {
        // The menu's items run the window's commands and show their keys; the keys stay the
        // commands' own, so none is bound twice.
        auto *p = new QAction(QString::fromUtf8(m.tekst) + QLatin1Char('\t')
                                  + m.polecenie->shortcut().toString(QKeySequence::NativeText),
                              grdDane);
        p->setObjectName(QLatin1String(m.nazwa));
        QAction *polecenie = m.polecenie;
        connect(p, &QAction::triggered, polecenie, &QAction::trigger);
        grdDane->addAction(p);
    }
    grdDane->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Keys typed into the search field search as those typed into the list.
    edtTekst->installEventFilter(this);
    resize(900, 600);
    // The list takes keys only once the window is up: each activation enables it and puts the
    // cursor into it, wherever it was left.
    grdDane->setEnabled(false);
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
}

// Enabling has to come first, because a disabled widget does not accept the focus. The method can
// be repeated freely, and it is: on showing and on each activation.
void TfrmIndeksy::vAktywacja()
{
    grdDane->setEnabled(true);
    grdDane->setFocus(Qt::ActiveWindowFocusReason);
}

// Call this before setEnabled(false): once the window is disabled, its grid can no longer take the
// focus.
void TfrmIndeksy::vDoListy()
{
    // The window it opens hands the keyboard back to the control left last: the list.
    grdDane->setFocus(Qt::OtherFocusReason);
}

// A filter that is chosen but switched off adds nothing, so the list can be read without it while
// its condition is kept for later.
QString TfrmIndeksy::sWarunekListy() const
{
    return m_lista.m_filtr.bWlaczony() ? m_lista.m_filtr.sWarunek : QString();
}

QString TfrmIndeksy::sPorzadekListy() const
{
    // The order comes from the list's own columns, never from typed text.
    const KolumnaIndeksow *k = kolumnaIndeksow(m_lista.sSortuj);
    // NAZWA is in the table, so k cannot be null below, whatever sSortuj holds.
    if (!k)
        k = kolumnaIndeksow(QStringLiteral("NAZWA"));
    // The ID at the end settles ties: items with the same name or account come in the same order
    // at each reading.
    return QStringLiteral(" ORDER BY ") + m_lista.sPorzadek(QLatin1String(k->wyrazenie), k->bTekst) + QStringLiteral(", a.ID");
}

bool TfrmIndeksy::bWczytaj(const QString &sBlad)
{
    // Taken before the read, which replaces the rows and with them the current one. A failed read
    // has already shown its message, so false only tells the caller to stop.
    const int iId = iBiezaceId();
    if (!bOtworzDetal(sBlad))
        return false;
    // If the item is no longer among the rows, for instance after a filter was switched on, the
    // search finds nothing and no error is raised.
    if (iId != 0)
        queDane->locate(QStringLiteral("ID"), iId);
    return true;
}

// Clears the typed search, lets m_lista sort by calling back to bWczytaj, and only after success
// moves the search to the clicked column.
void TfrmIndeksy::vKliknietoTytul(const QString &sPole)
{
    // The unit's column, and any name that is none of the list's columns, order nothing.
    if (!kolumnaIndeksow(sPole))
        return;
    m_obsluga.vCzysc();
    m_lista.okno = this;
    // The list is read in sSortuj's order; a read that fails says so itself.
    bool bKlik = true;
    const bool bPosortowano = m_lista.bSortuj(
        sPole, [] { return std::optional<QString>(QString()); },
        [&] {
            // The first read is the click's own and names it in an error message. Any further read
            // that bSortuj asks for is reported with the ordinary heading.
            const bool b = bWczytaj(bKlik ? QStringLiteral("frmIndeksy->grdTitleClick() \n\n") : kWczytanie);
            bKlik = false;
            return b;
        });
    if (!bPosortowano)
        return;
    // Set only now, so that after a failed sort the search still works on the column it had
    // before.
    m_lista.sSzukana = sPole;
    ui::ListCore::iZaznaczKolumne(grdDane, sPole);
    grdDane->repaintCells();
}

// The search is cleared before the rows are read again; the order and the filter are taken as they
// stand.
void TfrmIndeksy::vCzyscSzukanie()
{
    m_obsluga.vCzysc();
    bWczytaj(kWczytanie);
}

void TfrmIndeksy::vWybierzFiltr()
{
    if (dmMain)
        dmMain->vUserFilterRun(this);
}

void TfrmIndeksy::vDrukuj()
{
    // One printout window at a time: a second command brings the open one to the front.
    if (frmZestawienieIndeksy) {
        frmZestawienieIndeksy->bringToFront();
        return;
    }
    auto *okno = new TfrmZestawienieIndeksy(this, true);
    // The keyboard goes to the list while this window is still enabled; the next line disables it
    // until the printout hands control back.
    vDoListy();
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmIndeksy::vPrzypiszDoMagazynu(int iIdIndeksu, int iIdMagazynu)
{
    if (!dmMain || iIdIndeksu <= 0 || iIdMagazynu <= 0)
        return;
    // A failure is shown and goes no further, because the call comes from closing(), and the
    // window must still close and hand over the chosen item.
    try {
        DMM->vPrzypiszDoMagazynu(iIdIndeksu, iIdMagazynu);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Nie przypisano asortymentu do magazynu.\n\n") + ui::failureText(e));
    }
}

void TfrmIndeksy::showEvent(QShowEvent *e)
{
    TfrmSlownikXQ::showEvent(e);
    // The placing is done on the first showing only, so a window the user has moved or resized is
    // not put back when it is shown again.
    if (!m_bUlozone) {
        m_bUlozone = true;
        // In the working area's top-left corner at its own size.
        zestawienia::vUlozWObszarze(this, QPoint(0, 0), QSize(900, 600));
    }
    // The first activation comes with the showing, before the window belongs to its main
    // window's activations.
    vAktywacja();
}

void TfrmIndeksy::closing()
{
    // A picker's item goes with the document's warehouse, where the position editor offers it.
    if (bWybor && iWybrany > 0 && DMM && DMM->iIndeksyDedykowane == 1)
        vPrzypiszDoMagazynu(iWybrany, DMM->iIdMagazynu);
    // The base's closing comes last: it hands the choice to the owner, who should find the item
    // already assigned to the warehouse.
    TfrmSlownikXQ::closing();
}

// Takes the identifier of the filter chosen in the window that vWybierzFiltr opens and passes it
// to m_obsluga, which was given bWczytaj in the constructor for reading the rows.
void TfrmIndeksy::vFiltrWybrany(int iIdFiltra)
{
    m_obsluga.vFiltr(iIdFiltra);
}

namespace {

// The period of the document being entered, else the working one.
int iOkresDokumentu()
{
    // DMM must not be null here; both callers test it first. A document's dataset that is missing,
    // closed or empty, or has no period in its row, leads to the working period below.
    if (DMM->queXQ && DMM->queXQ->active() && !DMM->queXQ->isEmpty())
        if (const fb::Field *f = DMM->queXQ->findField(QStringLiteral("ID_OKRESU")); f && !f->isNull())
            return f->asInteger();
    return DMM->iOkres;
}

const QString kTylkoWDokumentach = QStringLiteral("Dostępna tylko w dokumentach magazynowych ");

} // namespace

void TfrmIndeksy::vStanIndeksu()
{
    // F3 gets here outside a picker too, where no document gives a warehouse and period to ask
    // about, so the user is told why nothing opens.
    if (!bWybor) {
        ui::showMessage(this, kTylkoWDokumentach);
        return;
    }
    const int iIndeks = iBiezaceId();
    if (iIndeks <= 0 || !DMM)
        return;
    vDoListy();
    auto *okno = new TfrmStanIndeksu(this, true, iIndeks, DMM->iIdMagazynu, iOkresDokumentu());
    // A layer chosen there chooses the item, once that window has gone.
    okno->poZamknieciu = [ten = QPointer<TfrmIndeksy>(this)](bool bWybrana) {
        // The pointer is tested twice because the items window may be destroyed before the stock
        // window closes, or between that and the queued call. The timer of 0 lets the closing
        // finish first, so that vWybierz does not run in the middle of it.
        if (ten && bWybrana)
            QTimer::singleShot(0, ten, [ten] {
                if (ten)
                    ten->vWybierz();
            });
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmIndeksy::vObrotyIndeksu()
{
    if (!bWybor) {
        ui::showMessage(this, kTylkoWDokumentach);
        return;
    }
    const int iIndeks = iBiezaceId();
    // Nothing opens without a current item, or while a turnover window is already there.
    if (iIndeks <= 0 || !DMM || frmObrotyIndeksu)
        return;
    vDoListy();
    auto *okno = new TfrmObrotyIndeksu(this, iIndeks, DMM->iIdMagazynu, iOkresDokumentu(), DMM->iRokBiezacy);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

bool TfrmIndeksy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdDane && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // The keypad flag is masked out so that Del on the keypad counts as well. With Ctrl, Shift
        // or Alt the key is not taken here and goes on to the handling below.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            vUsun();
            return true;
        }
    }
    // While the window is hidden, or disabled behind one it has opened, keys are not taken for the
    // search. The grid's keys are handled by bObsluz; the search field's also pass through
    // klawisze, so Enter and the arrows work from there.
    if (isVisible() && isEnabled()
        && (m_obsluga.bObsluz(obiekt, zdarzenie) || (obiekt == edtTekst && m_obsluga.klawisze.bObsluz(zdarzenie))))
        return true;
    return TfrmSlownikXQ::eventFilter(obiekt, zdarzenie);
}

// Collects the warehouses first and then assigns their items one warehouse at a time. A failure to
// read the list ends the whole run, while a failure in one warehouse is shown and the next one is
// still tried, so the work may end partly done. It can be run again, as only missing assignments
// are added.
void TfrmIndeksy::vPrzypiszDoMagazynow()
{
    // It writes the items' warehouses: the window's change right.
    if (!DMM || !DMM->bPrawo(this, formClassName(), 1) || !dmMain)
        return;
    CSesja *s = sesjaMain();
    QList<int> magazyny;
    // The identifiers are copied into a list so that the query is finished before the first
    // assignment writes anything.
    try {
        for (auto q = fb::executeQuery(s->dbGlowna, s->tsnGlowna,
                                       QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE ID <> 0 ORDER BY NR_MAGAZYNU"));
             !q->eof(); q->next())
            magazyny << q->field(0).asInteger();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Nie przypisano asortymentów do magazynów.\n\n") + ui::failureText(e));
        return;
    }
    // Made on first use and then only hidden, so later runs reuse the same panel and need just to
    // reset the gauge.
    if (!pnlCzekaj) {
        pnlCzekaj = ui::named(new QWidget(this), QStringLiteral("pnlCzekaj"));
        pnlCzekaj->setAutoFillBackground(true);
        auto *uklad = new QVBoxLayout(pnlCzekaj);
        uklad->addWidget(new QLabel(QStringLiteral("Trwa przypisanie indeksów do magazynów"), pnlCzekaj));
        pgbPostep = ui::named(new ui::Gauge(pnlCzekaj), QStringLiteral("pgbPostep"));
        uklad->addWidget(pgbPostep);
        pnlCzekaj->resize(360, 80);
    }
    pgbPostep->setRange(0, int(magazyny.size()));
    pgbPostep->setProgress(0);
    pnlCzekaj->move((width() - pnlCzekaj->width()) / 2, (height() - pnlCzekaj->height()) / 2);
    pnlCzekaj->show();
    pnlCzekaj->raise();
    // Override cursors form a stack, so each one set must be restored once. The catch below lifts
    // it for the message and sets it again, which keeps the single restore after the loop correct
    // whether or not something failed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < magazyny.size(); ++i) {
        pgbPostep->setProgress(i + 1);
        // The loop does not return to the event loop, so an ordinary update would be painted only
        // at the end; repaint draws at once. With four warehouses the gauge shows 1 to 4, each
        // before that warehouse's work begins.
        pnlCzekaj->repaint();
        // Every item of the warehouse's documents that is not assigned to it yet.
        try {
            DMM->vPrzypiszIndeksyMagazynu(magazyny[i]);
        } catch (const std::exception &e) {
            QApplication::restoreOverrideCursor();
            ui::showMessage(this, QStringLiteral("Nie przypisano asortymentów do magazynu.\n\n") + ui::failureText(e));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    QApplication::restoreOverrideCursor();
    pnlCzekaj->hide();
    QApplication::beep();
}
