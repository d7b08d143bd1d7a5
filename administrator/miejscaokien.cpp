/*
 * Turns the class name of a JV or XQ window into Polish text telling where the user opens it. Two
 * constant tables feed one hash, built at the first lookup and kept for the rest of the process:
 * the first pairs a class with its place, the second lists classes that share a single sentence
 * saying nothing checks them. sOpisOkna builds the full caption on top of sMiejsceOkna and falls
 * back to the class name when the hash has no entry.
 */
#include "miejscaokien.h"

#include <QHash>

namespace {

// Rows are plain string literals, so the table is constant data and no QString exists until the
// hash is filled. Several places in one text are parted by "; ", and the text is returned whole,
// never split here.
struct Miejsce {
    // Must match the looked-up class letter for letter, case included.
    const char *klasa;
    // Holds UTF-8 for the Polish letters and the › sign. It must not be empty, because sOpisOkna
    // takes an empty place for an unknown class.
    const char *miejsce;
};

// The menu items of JV and XQ that open each window, and the windows that open the rest.
const Miejsce kMiejsca[] = {
    {"TfrmPlanKont", "JV: JV › Plan Kont; XQ: JV › Plan Kont"},
    {"TfrmDokumenty", "JV: JV › Dokumenty Księgowe; XQ: JV › Dokumenty Księgowe"},
    {"TfrmRok_Obrachunkowy", "JV: JV › Lata obrachunkowe"},
    {"TfrmKody_Dok", "JV: JV › Kody dokumentów; XQ: JV › Kody dokumentów JV"},
    {"TfrmDzial", "JV: JV › Działy"},
    {"TfrmParagraf", "JV: JV › Paragrafy"},
    {"TfrmMiejsce", "JV: JV › Miejsca Kosztów"},
    {"TfrmDekretTresc", "JV: JV › Treści dekretacji"},
    {"TfrmSchematAgr", "JV: JV › Schematy agregacji"},
    {"TfrmSchematBudzet", "JV: JV › Schematy zestawień budżetowych"},
    {"TfrmPrzeniesienie", "JV: JV › Tablica przeniesień księgowych"},
    {"TfrmAlgRozl", "JV: JV › Algorytmy rozliczenia kosztów"},
    {"TfrmZadanie", "JV: JV › Zadania finansowo-księgowe"},
    {"TfrmKelmTran", "JV: JV › Import dokumentów i dekretów; XQ: Gospodarka magazynowa › Export do starego JV"},
    {"TfrmKelmAdmin", "JV: JV › Administrator JV"},
    {"TfrmUstawienia", "JV: System › Ustawienia systemu; XQ: System › Ustawienia ogólne"},
    {"TfrmUstawieniaJV", "JV: System › Ustawienia JV"},
    {"TfrmPrezentacjaStanow", "JV: Zestawienia JV › Stany i obroty wg. agregacji (kody dok.)"},
    {"TfrmPrezentacjaFast", "JV: Zestawienia JV › Stany i obroty wg. agregacji (szybkie)"},
    {"TfrmPrezentacjaAgrFast", "JV: Zestawienia JV › Pełna agregacja (stany i obroty)"},
    {"TfrmDzienniki", "JV: Zestawienia JV › Dzienniki"},
    {"TfrmPrezentacjaRok", "JV: Zestawienia JV › Prezentacja stanów rocznych"},
    {"TfrmSaldaSynt", "JV: Zestawienia JV › Salda kont syntetycznych"},
    {"TfrmSaldaAnal", "JV: Zestawienia JV › Salda kont analitycznych"},
    {"TfrmObrotySynt", "JV: Zestawienia JV › Stany i obroty kont syntetycznych"},
    {"TfrmObrotyAnal", "JV: Zestawienia JV › Stany i obroty kont analitycznych"},
    {"TfrmWykazDekretow", "JV: Zestawienia JV › Wykaz dekretów na kontach"},
    {"TfrmSaldoMiesiac", "JV: Zestawienia JV › Salda kont w miesiącu"},
    {"TfrmPrezentacjaZadanie", "JV: Zestawienia JV › Prezentacja wg zadań"},
    {"TfrmPrezentacjaBudzet", "JV: Zestawienia JV › Zestawienia budżetowe"},
    {"TfrmPrezentacjaKonto", "JV: konto wybrane w oknach stanów i obrotów wg agregacji"},
    {"TfrmTransakcjeKonta", "JV: dekrety konta wybranego w oknach stanów i obrotów wg agregacji"},
    {"TfrmRozrachunki", "JV: Rozrachunki › Rozrachunki w systemie"},
    {"TfrmRozrachunkiDane", "JV: konto wybrane w oknie Rozrachunki w systemie"},
    {"TfrmRozrachunkiPar", "JV: rozliczanie pozycji w oknie Rozrachunki w systemie"},
    {"TfrmRozrachunkiNaDzien", "JV: Rozrachunki › Rozrachunki na dzień"},
    {"TfrmRozrachunkiPrzeterminowane", "JV: Rozrachunki › Rozrachunki przeterminowane"},
    {"TfrmRozrachunkiPrzeterminowanePoz", "JV: konto wybrane w oknie Rozrachunki przeterminowane"},
    {"TfrmRozrachunkiParagraf", "JV: Rozrachunki › Rozrachunki wg paragrafów"},
    {"TfrmKompensata", "JV: Rozrachunki › Kompensaty wykaz"},
    {"TfrmKompensataRozl", "JV: Rozrachunki › Kompensaty tworzenie"},
    {"TfrmOdsetkiWykaz", "JV: Rozrachunki › Odsetki"},
    {"TfrmOdsetki", "JV: Rozrachunki › Tabela odsetek"},
    {"TfrmSchematy_Operacji", "JV: Kartoteki › Schematy operacji"},
    {"TfrmKontrahent", "JV: Kartoteki › Kontrahenci; XQ: Słowniki › Kontrahenci - Odbiorcy"},
    {"TEdycjaKontrahenta", "JV i XQ: karta kontrahenta z listy Kontrahenci i z faktur"},
    {"TfrmBanki", "JV: Kartoteki › Bankowe › Banki"},
    {"TfrmBankSchemat", "JV: Kartoteki › Bankowe › Słownik przelewów bankowych"},
    {"TfrmUS", "JV: Kartoteki › Urzędy skarbowe"},
    {"TfrmUSDane", "JV: urząd z listy Urzędy skarbowe"},
    {"TfrmMagazyny", "JV: Kartoteki › Magazyny; XQ: Słowniki › Magazyny"},
    {"TfrmFiltr", "JV: Kartoteki › Filtry systemowe; XQ: Słowniki › Filtry systemowe"},
    {"TfrmFiltrDane", "JV i XQ: filtr z listy Filtry systemowe"},
    {"TfrmAdresat", "JV: Kartoteki › Adresaci korespondencji"},
    {"TfrmWaluta", "JV: Kartoteki › Waluty"},
    {"TfrmWalutaKurs", "JV: Kartoteki › Kursy walut"},
    {"TfrmFZ", "JV: Faktury › Wprowadzanie faktur zakupu"},
    {"TfrmFS", "JV: Faktury › Wprowadzanie faktur sprzedaży"},
    {"TfrmRejestrVatZak", "JV: Faktury › Faktury wg rejestrów zakupu"},
    {"TfrmRejestrVatSprz", "JV: Faktury › Faktury wg rejestrów sprzedaży"},
    {"TfrmZestawieniaFaktury", "JV: Faktury › R1 - Zestawienie faktur"},
    {"TfrmZestawienia", "JV: Faktury › R2 - Zestawienie PZ"},
    {"TfrmPZ", "JV: przycisk PZ w listach i oknach faktur zakupu"},
    {"TfrmOdchylenia_PZ", "JV: przycisk odchyleń w liście faktur zakupu"},
    {"TfrmWyborZestawien", "JV: VAT › Zestawienia"},
    {"TfrmZestawieniaVat", "JV: wydruk rejestru z okna VAT › Zestawienia"},
    {"TfrmZestawieniaPodatek", "JV: zestawienie podatku z okna VAT › Zestawienia"},
    {"TfrmSlownikRejestrow", "JV: VAT › Słowniki › Słownik rejestrów"},
    {"TfrmGrupyRejestru", "JV: VAT › Słowniki › Grupy"},
    {"TfrmStawkiVat", "JV: VAT › Słowniki › Stawki VAT"},
    {"TfrmSlownikDekrety", "JV: VAT › Słowniki › Tablice dekretacji"},
    {"TfrmTypRejestru", "JV: typy rejestrów z okna Słownik rejestrów"},
    {"TfrmTresc", "JV: treści dekretacji z okna faktury"},
    {"TfrmREParametry", "JV: VAT › Parametry"},
    {"TfrmZamkniecieRejestru", "JV: VAT › Zamknięcie rejestru VAT"},
    {"TfrmKontrolna", "JV: kontrola kompletności z list faktur"},
    {"TfrmPrzelewy", "JV: Przelewy › Wystawianie przelewów"},
    {"TfrmParametryPrzelewow", "JV: Przelewy › Parametry"},
    {"TfrmAlgorytm", "JV: Sprawozdania › Algorytmy"},
    {"TfrmVAT7", "JV: Sprawozdania › VAT-7"},
    {"TfrmCIT2", "JV: Sprawozdania › CIT-2"},
    {"TfrmBilans", "JV: Sprawozdania › Bilans"},
    {"TfrmSprawRB", "JV: Sprawozdania › Sprawozdania RB"},
    {"TfrmSzablony", "JV: Sprawozdania › Wydruki wg szablonów"},
    {"TfrmDokumentyDane", "JV: dokument z listy Dokumenty Księgowe i dokument JV faktury"},
    {"TfrmDekretDane", "JV: dekret w oknie dokumentu księgowego"},
    {"TfrmDokumentyKontrola", "JV: kontrola z listy Dokumenty Księgowe i z okna dokumentu"},
    {"TfrmPKDane", "JV: konto z okna Plan Kont"},
    {"TfrmAlgRozlDane", "JV: algorytm z okna Algorytmy rozliczenia kosztów"},
    {"TfrmDzialParPodp", "JV: treść paragrafu z okna Działy"},
    {"TfrmDokXQ", "XQ: Gospodarka magazynowa › Wprowadzanie dokumentów"},
    {"TfrmDokumentyGlowka", "XQ: nagłówek dokumentu z okna Wprowadzanie dokumentów"},
    {"TfrmDekretacja", "XQ: Gospodarka magazynowa › Twórz dokumenty do JV"},
    {"TfrmInwentaryzacja", "XQ: Gospodarka magazynowa › Inwentaryzacja"},
    {"TfrmZamkniecieMC", "XQ: Gospodarka magazynowa › Zamknięcie miesiąca"},
    {"TfrmStanyWMagazynieBezKM", "XQ: Zestawienia › Aktualne stany w magazynie"},
    {"TfrmWyborZestawienXQ", "XQ: Zestawienia › Wybór zestawień"},
    {"TfrmIndeksy", "XQ: Słowniki › Kartoteka asortymentów"},
    {"TfrmJednostkiMiary", "XQ: Słowniki › Jednostki miary"},
    {"TfrmKontaMaterialowe", "XQ: Słowniki › Konta materiałowe"},
    {"TfrmKodyDokumentow", "XQ: Słowniki › Kody dokumentów Przychodowych i Rozchodowych"},
    {"TfrmKontaJV", "XQ: Słowniki › Konta kosztów"},
    {"TfrmTabDekrety", "XQ: Słowniki › Tablica dekretacji"},
    {"TfrmParametry", "XQ: System › Ustawienia systemu : XQ"},
    {"TfrmKontrolna_XQ", "XQ: kontrola kompletności z okna Wprowadzanie dokumentów"},
};

// Catalogue rows of windows the programs no longer have: restricting them restricts nothing.
const char *const kNieuzywane[] = {"EdycjaKontrahenta", "TfmrMiejsce", "TfrmAsortyment", "TfrmOdsetkiWykazDane",
                                   "TfrmSprawozdanieRB", "TfrmSprawozdanieRB_27"};

} // namespace

// Blanks around the class are trimmed, then the hash is asked for an exact match. "TfrmBanki"
// gives "JV: Kartoteki › Bankowe › Banki", as does " TfrmBanki ", while "tfrmbanki" gives an empty
// string. A class from the unused list returns its sentence, so a caller can tell a known unused
// entry from a class the tables lack.
QString sMiejsceOkna(const QString &sKlasa)
{
    // The static local is initialised once, at the first call, and the language makes other
    // threads wait until that is done; afterwards the const hash is just read. The loops run over
    // the whole arrays, so a row added to either table needs no count adjusted.
    static const QHash<QString, QString> miejsca = [] {
        QHash<QString, QString> h;
        // Reading the place as Latin-1 would turn each Polish letter into two wrong characters.
        // insert replaces an earlier value, so of two rows for one class the later wins.
        for (const Miejsce &m : kMiejsca)
            h.insert(QString::fromLatin1(m.klasa), QString::fromUtf8(m.miejsce));
        // Running second, this loop overrides the place table wherever a class stands in both. The
        // spellings are keys of their own: "TfmrMiejsce" differs from "TfrmMiejsce" by two swapped
        // letters, and respelling it would replace the real place of TfrmMiejsce with the unused
        // sentence.
        for (const char *k : kNieuzywane)
            h.insert(QString::fromLatin1(k), QStringLiteral("żadne okno JV ani XQ nie sprawdza tego wpisu"));
        return h;
    }();
    // A missing key yields a default, empty QString and adds nothing to the hash.
    return miejsca.value(sKlasa.trimmed());
}

// Joins the trimmed name, a dash and the place. "Banki" with "TfrmBanki" becomes "Banki — JV:
// Kartoteki › Bankowe › Banki"; with a class outside the tables, say "TfrmNowe", it becomes "Banki
// — okno TfrmNowe". An empty name gets no special treatment: the text then starts with the blank
// and the dash.
QString sOpisOkna(const QString &sNazwa, const QString &sKlasa)
{
    // The class is passed untrimmed, since sMiejsceOkna trims it itself; the fallback below has to
    // trim its own copy.
    const QString sMiejsce = sMiejsceOkna(sKlasa);
    // A class not known here still tells itself apart by its class name.
    return sNazwa.trimmed() + QStringLiteral(" — ") + (sMiejsce.isEmpty() ? QStringLiteral("okno ") + sKlasa.trimmed() : sMiejsce);
}
