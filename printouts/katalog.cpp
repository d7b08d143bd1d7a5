// The printout catalogue: which printouts the selection window offers to which window.
#include "tdmrep.h"

#include "crepitem.h"

// Fills m_katalog from one static table: for each row it decodes the caption, settles the title
// and picks the constructor by variant. Nothing empties m_katalog first, so a second call would
// append every entry again. To add a printout, put a row at the place where its line should stand
// in the list; the loop needs no change.
void TdmRep::vRejestrujWydruki()
{
    // The number is not a key by itself: 19 stands once for TfrmPrezentacjaStanow and once for
    // TfrmPrezentacjaFast, and 119 stands twice for TfrmOdsetkiWykaz, told apart by the variants 0
    // and 1 alone. Number, class and variant together are unique, and a new row should keep them
    // so. The numbers also have gaps (27, 29 and 120 have no row), so they cannot be worked out
    // from a row's position. The texts are pointers to literals, which live as long as the
    // program, so the static table owns nothing.
    struct Wpis { int numer; int wariant; const char *klasa; const char *opis; const char *tytul; };
    // In registration order, which is the order of the selection list; captions as they
    // stand, trailing blanks included. A null title is the caption.
    static const Wpis kWpisy[] = {
        {1, -1, "TfrmPlanKont", "Plan Kont Analitycznie ", "Plan Kont Analitycznie"},
        {2, -1, "TfrmPlanKont", "Plan Kont Syntetycznie ", "Plan Kont Syntetycznie"},
        {3, -1, "TfrmDokumenty", "Bilans otwarcia kont analitycznych ", nullptr},
        {4, -1, "TfrmDokumenty", "Bilans otwarcia kont syntetycznych ", nullptr},
        {5, -1, "TfrmPrezentacjaKonto", "Zestawienie księgowań na koncie ", nullptr},
        {6, -1, "TfrmSaldaSynt", "Salda kont syntetycznych ", nullptr},
        {7, -1, "TfrmObrotySynt", "Stany i obroty kont syntetycznych ", "Stany i obroty syntetycznych "},
        {8, -1, "TfrmObrotyAnal", "Stany i obroty kont analitycznych ", nullptr},
        {9, -1, "TfrmDokumenty", "Zestawienie dokumentów główki z dekretami ", nullptr},
        {10, -1, "TfrmDokumenty", "Zestawienie dokumentów księgowych", nullptr},
        {11, -1, "TfrmDokumenty", "Zestawienie dekretów w ramach dokumentu", nullptr},
        {12, -1, "TfrmDokumentyDane", "Dokument księgowy", nullptr},
        {13, -1, "TfrmWykazDekretow", "Zestawienie dekretów na kontach", nullptr},
        {14, -1, "TfrmSaldaAnal", "Salda kont analitycznych", nullptr},
        {15, -1, "TfrmWykazDekretow", "Zestawienie sum dekretów na kontach ", nullptr},
        {16, -1, "TfrmTransakcjeKonta", "Zestawienie wszystkich transakcji(księgowań) na koncie ", nullptr},
        {17, -1, "TfrmDokumenty", "Dokument w formie polecenia księgowego", nullptr},
        {18, -1, "TfrmDokumentyDane", "Dokument w formie polecenia księgowego", nullptr},
        {19, -1, "TfrmPrezentacjaStanow", "Zestawienie obrotów i sald księgi głównej.", nullptr},
        {19, -1, "TfrmPrezentacjaFast", "Zestawienie obrotów i sald księgi głównej.", nullptr},
        {20, -1, "TfrmPrezentacjaStanow", "Prezentacja stanów rocznych.", nullptr},
        {20, -1, "TfrmPrezentacjaFast", "Prezentacja stanów rocznych.", nullptr},
        {21, -1, "TfrmSaldoMiesiac", "Salda kont na dzień.", nullptr},
        {22, -1, "TfrmPrezentacjaStanow", "Prezentacja stanów rocznych - podział na miesiące.", nullptr},
        {22, -1, "TfrmPrezentacjaFast", "Prezentacja stanów rocznych - podział na miesiące.", nullptr},
        {23, -1, "TfrmPrezentacjaStanow", "Prezentacja stanów rocznych ( 1 konto ) - podział na miesiące.", nullptr},
        {23, -1, "TfrmPrezentacjaFast", "Prezentacja stanów rocznych ( 1 konto ) - podział na miesiące.", nullptr},
        {24, -1, "TfrmDzienniki", "Syntetyczne zestawienie dzienników.", nullptr},
        {25, -1, "TfrmDzienniki", "Dziennik wybranych rejestrów.", nullptr},
        {26, -1, "TfrmDzienniki", "Dziennik za miesiąc syntetycznie.", nullptr},
        {28, -1, "TfrmPrezentacjaStanow", "Prezentacja stanów rocznych syntetycznie - podział na miesiące.", "Prezentacja stanów rocznych syntetycznie  - podział na miesiące."},
        {28, -1, "TfrmPrezentacjaFast", "Prezentacja stanów rocznych syntetycznie - podział na miesiące.", "Prezentacja stanów rocznych syntetycznie  - podział na miesiące."},
        {30, -1, "TfrmDokumentyDane", "Dokument księgowy - symulacja księg.", nullptr},
        {31, -1, "TfrmDokumentyKontrola", "Dokumenty wynik kontroli kręgu.", nullptr},
        {32, -1, "TfrmWykazDekretow", "Szczegółowy wykaz dekretów na kontach", nullptr},
        {33, -1, "TfrmPrezentacjaAgrFast", "Sumowanie wg agregacji - wydruk ogólny.", nullptr},
        {34, -1, "TfrmPrezentacjaAgrFast", "Sumowanie wg agregacji - wydruk szczegółowy.", nullptr},
        {35, -1, "TfrmPrezentacjaAgrFast", "Sumowanie wg agregacji - wydruk szczegółowy ( 1 - konto ).", nullptr},
        {36, -1, "TfrmWykazDekretow", "Wykaz dekretów na kontach (paragraf i zadanie).", nullptr},
        {37, -1, "TfrmPrezentacjaZadanie", "Prezentacja wg zadań  syntetycznie.", "Prezentacja wg zadań syntetycznie."},
        {38, -1, "TfrmPrezentacjaZadanie", "Prezentacja wg zadań  analitycznie.", "Prezentacja wg zadań analitycznie."},
        {39, -1, "TfrmPrezentacjaZadanie", "Prezentacja wg zadań  analitycznie ( 1 - zadanie ).", "Prezentacja wg zadań analitycznie ( 1 - zadanie )."},
        {40, -1, "TfrmPrezentacjaBudzet", "Zestawienie budżetowe wg. schematu.", nullptr},
        {41, -1, "TfrmPrezentacjaBudzet", "Zestawienie budżetowe wg. schematu(sumowanie na paragraf).", nullptr},
        {101, -1, "TfrmRozrachunkiNaDzien", "Zestawienie rozrachuków do rozliczenia na dzień... .", nullptr},
        {102, -1, "TfrmRozrachunki", "Salda kont rozrachunkowych", nullptr},
        {103, -1, "TfrmRozrachunkiDane", "Zestawienie rozrachunków na koncie.", nullptr},
        {104, -1, "TfrmRozrachunki", "Zestawienie rozrachunków do rozliczenia na koncie.", nullptr},
        {105, -1, "TfrmRozrachunki", "Zestawienie rozrachunków do rozliczenia (wszystkie konta).", nullptr},
        {106, -1, "TfrmRozrachunki", "Wezwanie do zapłaty.", nullptr},
        {107, -1, "TfrmRozrachunkiDane", "Wezwanie do zapłaty.", nullptr},
        {108, -1, "TfrmRozrachunki", "Wezwanie do zapłaty(pojedyncze konto).", nullptr},
        {109, -1, "TfrmRozrachunki", "Potwierdzenie salda.", nullptr},
        {110, -1, "TfrmRozrachunkiDane", "Potwierdzenie salda.", nullptr},
        {111, -1, "TfrmRozrachunki", "Potwierdzenie salda(pojedyncze konto).", nullptr},
        {112, -1, "TfrmRozrachunkiPrzeterminowane", "Rozrachunki przeterminowane syntetycznie.", nullptr},
        {113, -1, "TfrmRozrachunkiPrzeterminowane", "Rozrachunki przeterminowane analitycznie.", nullptr},
        {114, -1, "TfrmRozrachunkiPrzeterminowane", "Rozrachunki przeterminowane podsumowanie.", nullptr},
        {115, -1, "TfrmRozrachunkiNaDzien", "Zestawienie rozrachuków(analitycznie) do rozliczenia na dzień... .", nullptr},
        {116, -1, "TfrmRozrachunkiNaDzien", "Zestawienie rozrachuków(analitycznie) do rozliczenia na dzień( pojedyncza data)... .", nullptr},
        {117, -1, "TfrmRozrachunkiPrzeterminowane", "Rozrachunki przeterminowane analitycznie - pojedyncze konto.", nullptr},
        {118, 0, "TfrmOdsetkiWykaz", "Noty odsetkowe w wybranym zakresie.", nullptr},
        {119, 0, "TfrmOdsetkiWykaz", "Noty odsetkowe w wybranym zakresie - pojedyncze konto.", nullptr},
        {119, 1, "TfrmOdsetkiWykaz", "Noty odsetkowe w wybranym zakresie - pojedyncze konto.", nullptr},
        {121, -1, "TfrmRozrachunkiPrzeterminowanePoz", "Rozrachunki przeterminowane analitycznie - pojedyncze konto.", nullptr},
        {122, 0, "TfrmOdsetkiWykaz", "Wykaz odsetek.", nullptr},
        {123, 1, "TfrmOdsetkiWykaz", "Szczegółowy wykaz odsetek.", nullptr},
        {124, -1, "TfrmRozrachunkiDane", "Wykaz rozrachunków - na koncie", nullptr},
        {125, -1, "TfrmKompensata", "Kompensaty rozrachunków.", nullptr},
        {126, -1, "TfrmKompensata", "Kompensata rozrachunków - pojedyncze konto.", nullptr},
        {127, -1, "TfrmKompensataDane", "Kompensata rozrachunków.", nullptr},
        {150, -1, "TfrmRozrachunkiParagraf", "Zestawienie rozrachuków wg paragrafów syntetycznie.", nullptr},
        {151, -1, "TfrmRozrachunkiParagraf", "Zestawienie rozrachuków wg paragrafów analitycznie - pojedynczy paragraf.", nullptr},
        {152, -1, "TfrmRozrachunkiParagraf", "Zestawienie rozrachuków wg paragrafów analitycznie - wszystkie paragrafy.", nullptr},
        {300, 1, "TfrmSprawRB", "RB-28 sprawozdanie testowe.", nullptr},
        {300, 1, "TfrmSprawRBDane", "RB-28 sprawozdanie testowe.", nullptr},
        {301, 1, "TfrmSprawRB", "RB-28 sprawozdanie pełne.", nullptr},
        {301, 1, "TfrmSprawRBDane", "RB-28 sprawozdanie pełne.", nullptr},
        {302, 0, "TfrmSprawRB", "RB-27 sprawozdanie testowe.", nullptr},
        {302, 0, "TfrmSprawRBDane", "RB-27 sprawozdanie testowe.", nullptr},
        {303, 0, "TfrmSprawRB", "RB-27 sprawozdanie pełne.", nullptr},
        {303, 0, "TfrmSprawRBDane", "RB-27 sprawozdanie pełne.", nullptr},
        {304, 1, "TfrmSprawRB", "RB-28S sprawozdanie wg rozdziałów.", nullptr},
        {304, 1, "TfrmSprawRBDane", "RB-28S sprawozdanie wg rozdziałów.", nullptr},
        {305, 1, "TfrmSprawRB", "RB-28Q sprawozdanie pełne.", "RB-28 sprawozdanie pełne."},
        {305, 1, "TfrmSprawRBDane", "RB-28Q sprawozdanie pełne.", "RB-28 sprawozdanie pełne."},
        {306, 1, "TfrmSprawRB", "RB-28 sprawozdanie pełne Dz. U. Nr 20 poz. 103 2010 R.", nullptr},
        {306, 1, "TfrmSprawRBDane", "RB-28 sprawozdanie pełne Dz. U. Nr 20 poz. 103 2010 R.", nullptr},
        {307, 0, "TfrmSprawRB", "RB-27 sprawozdanie pełne Dz. U. Nr 20 poz. 103 2010 R.", nullptr},
        {307, 0, "TfrmSprawRBDane", "RB-27 sprawozdanie pełne Dz. U. Nr 20 poz. 103 2010 R.", nullptr},
    };
    // Each entry goes to the end, which keeps the table's order: for TfrmSprawRB the printouts 300
    // to 307 follow one another although rows of TfrmSprawRBDane stand between them. Sorting here,
    // or inserting elsewhere than at the end, would reorder what the user sees.
    for (const Wpis &w : kWpisy) {
        // The captions hold Polish letters, so the literals must be decoded as UTF-8; read as
        // Latin-1, the two bytes of a letter such as ę would come out as two wrong characters.
        // This relies on the compiler keeping the literals in UTF-8. The class names are plain
        // ASCII, which is why fromLatin1 is enough for them below.
        const QString opis = QString::fromUtf8(w.opis);
        // A title is written out only where it differs from the caption: printout 1 drops the
        // trailing blank, 37 has one blank where its caption has two, and 305 says RB-28 for the
        // caption's RB-28Q. Elsewhere the caption is reused unchanged, so the title of printout 3
        // ends in a blank as well. The test is needed because fromUtf8 turns a null pointer into a
        // null string, not into the caption.
        const QString tytul = w.tytul ? QString::fromUtf8(w.tytul) : opis;
        // A negative value means no variant: the four-argument constructor leaves iWariant at its
        // default of -1. The test must be for less than zero and not for zero, since 0 is a real
        // variant: printout 118 carries it, and taking it for none would lift the entry's
        // restriction.
        if (w.wariant < 0)
            m_katalog.push_back(std::make_unique<CRepItem>(w.numer, QString::fromLatin1(w.klasa), opis, tytul));
        else
            m_katalog.push_back(
                std::make_unique<CRepItem>(w.numer, QString::fromLatin1(w.klasa), opis, tytul, w.wariant));
    }
}
