/*
 * Prepares the printout of material costs by account, in two layouts fed by one query. The
 * constructor adds the choice groups and fills two combo boxes, keeping the ids behind their
 * entries in vectors. bPrzygotuj checks the choices, turns them into query parameters, reads the
 * rows into memory and walks them in nested groups that print and sum as they go. M7 nests
 * accounts within warehouses; M8, chosen by variant 2, nests warehouses within accounts within
 * aggregating accounts. Grouping joins neighbouring rows only, so the ORDER BY and the nesting
 * have to be changed together.
 */
#include "tfrmzestawieniekosztow.h"

#include "zestawieniapola.h"

#include "tdmm2.h"

#include <fb/sql.h>
#include <ui/dateedit.h>
#include <ui/messagebox.h>

#include <QComboBox>

TfrmZestawienieKosztow *frmZestawienieKosztow = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieKosztow::TfrmZestawienieKosztow(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieKosztow"), owner, bZDokumentow, iWariant)
{
    // The global points at the window created last; the destructor clears it only if it still
    // points at this one, so closing an older window does not lose a newer one.
    frmZestawienieKosztow = this;
    // The counter lives in DMM2 and not in the window, so a value left there earlier would
    // otherwise carry over.
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    // The index is read by position in bPrzygotuj: 0 is all kinds, 1 the kind from cmbRodzaj, 2
    // usage, which is preselected.
    rgCzyWybranyDok = new Wybor(this, QStringLiteral("rgCzyWybranyDok"), QStringLiteral("Jakie dokumenty"),
                                {QStringLiteral("Wszystkie rodzje dokumentów"), QStringLiteral("Wybrany rodzaj "), QStringLiteral("Z u ż y c i e")},
                                2);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    rgCzyWybraneKP = new Wybor(this, QStringLiteral("rgCzyWybraneKP"), QStringLiteral("Jakie konta przeciwstawne"),
                               {QStringLiteral("Wszystkie "), QStringLiteral("Wybrane KP")});
    cmbKP = ui::named(new QComboBox(this), QStringLiteral("cmbKP"));
    // Variant 2 starts with the summary, the others with the document details.
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-dokumentami"), QStringLiteral("  Sumarycznie")}, iWariant == 2 ? 1 : 0);
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    if (auto q = otworz(QStringLiteral("SELECT ID, KOD FROM XQ_KODY_DOK ORDER BY KOD"), {}))
        for (; !q->eof(); q->next()) {
            // The id and the text are added in the same pass, so entry i of the list always
            // matches m_kody[i]. Sorting or filtering the combo box alone would select wrong ids.
            m_kody.push_back(q->field(0).asInteger());
            cmbRodzaj->addItem(q->field(1).asString());
        }
    // The contra accounts assigned to warehouses and codes, each once.
    if (auto q = otworz(QStringLiteral("SELECT DISTINCT p.ID, p.NAZWA_WYSWIETLANA FROM XQ_KONTA_JV k JOIN JV_PLANKONT p ON p.ID = k.ID_KONTA_JV "
                                       "ORDER BY p.NAZWA_WYSWIETLANA"),
                        {}))
        for (; !q->eof(); q->next()) {
            m_kp.push_back(q->field(0).asInteger());
            cmbKP->addItem(q->field(1).asString());
        }
    // Qt selects the first entry when an empty combo box gets its items. Going back to -1 makes
    // the user choose, and bPrzygotuj refuses to run while a needed list is still at -1.
    cmbRodzaj->setCurrentIndex(-1);
    cmbKP->setCurrentIndex(-1);
    cmbRodzaj->hide();
    cmbKP->hide();
    // The list of kinds is shown only while index 1 of its group is chosen; the contra account
    // list below follows the same rule.
    connect(rgCzyWybranyDok, &Wybor::zmieniony, cmbRodzaj, [this](int i) { cmbRodzaj->setVisible(i == 1); });
    connect(rgCzyWybraneKP, &Wybor::zmieniony, cmbKP, [this](int i) { cmbKP->setVisible(i == 1); });
    // Choosing the items goes straight to their list.
    connect(rgCzyWybraneIndeksy, &Wybor::zmieniony, grdIndeksy, [this](int i) {
        if (i == 1)
            grdIndeksy->setFocus();
    });
    vZbuduj({rgCzyWybranyDok, cmbRodzaj, rgCzyWybraneKP, cmbKP, rgCzySumar, rgStrona}, 2);
    setCaption(iWariant == 2 ? QStringLiteral("Rozdzielnik kosztów materiałowych") : QStringLiteral("Dokumenty w/g kont kosztów"));
    // The distribution covers usage alone.
    rgCzyWybranyDok->setVisible(iWariant != 2);
}

TfrmZestawienieKosztow::~TfrmZestawienieKosztow()
{
    if (frmZestawienieKosztow == this)
        frmZestawienieKosztow = nullptr;
}

// Returns false when a choice is missing or the query does not open, and up to that point w has
// not been touched. Filling w starts only after all the checks have passed.
bool TfrmZestawienieKosztow::bPrzygotuj(Wydruk &w)
{
    if (!bSprawdzWybory())
        return false;
    // -1 means no restriction to one contra account; otherwise it is replaced by the id that
    // stands at the chosen position in m_kp.
    int iKP = -1;
    if (rgCzyWybraneKP->indeks() == 1) {
        const int i = cmbKP->currentIndex();
        if (i < 0 || i >= int(m_kp.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano Konta przeciwstawnego"));
            return false;
        }
        iKP = m_kp[std::size_t(i)];
    }
    // Starts as usage (-10). Choosing all kinds gives -1, and one kind gives its id from m_kody.
    // Variant 2 skips both branches and stays at -10, whatever the hidden group holds.
    int iKod = -10;
    if (iWariant != 2 && rgCzyWybranyDok->indeks() == 0)
        iKod = -1;
    else if (iWariant != 2 && rgCzyWybranyDok->indeks() == 1) {
        const int i = cmbRodzaj->currentIndex();
        // The lower bound catches the unselected state, and the upper one keeps the access to
        // m_kody within range.
        if (i < 0 || i >= int(m_kody.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano rodzaju dokumentu"));
            return false;
        }
        iKod = m_kody[std::size_t(i)];
    }
    const bool bM8 = iWariant == 2;
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const bool bWszystkie = iMagazyn() == -1;
    // The seven parameters are bound by position: both dates, warehouse, KM, document kind, contra
    // account, and last 3 for M8 or 0 for M7. The left joins keep a cost row even when a
    // dictionary has no entry for it. M7 sorts by warehouse first and M8 by account first, which
    // the grouping below relies on.
    auto q = otworz(QStringLiteral("SELECT k.*, i.INDEKS AS INDEKS_SYMBOL, i.NAZWA AS INDEKS_NAZWA, km.KM AS KM_SYMBOL, j.SYMBOL AS JM_OPIS, "
                                   "w.NR_MAGAZYNU, w.NAZWA_MAGAZYNU, d.KOD AS KOD_DOK, p.NAZWA AS KP_NAZWA "
                                   "FROM XQ_KOSZTY(?, ?, ?, -1, ?, ?, ?, ?) k LEFT JOIN KL_INDEKSY i ON i.ID = k.ID_INDEKSU "
                                   "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = k.ID_MIARY "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = k.ID_MAGAZYNU LEFT JOIN XQ_KODY_DOK d ON d.ID = k.ID_KODU_DOK "
                                   "LEFT JOIN JV_PLANKONT p ON p.ID = k.ID_KONTA_JV ORDER BY ") +
                        (bM8 ? QStringLiteral("k.NAZWA_WYSWIETLANA, k.ID_MAGAZYNU") : QStringLiteral("k.ID_MAGAZYNU, k.NAZWA_WYSWIETLANA")) +
                        QStringLiteral(", k.DATA_DOKUMENTU, k.NR_DOKUMENTU"),
                    {polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date()), iMagazyn(), iKM(), iKod, iKP, bM8 ? 3 : 0});
    if (!q)
        return false;
    // Filled by position in push_back below, so the order of the members must follow the order of
    // the values there. Swapping two of the strings would still compile and would put texts in
    // wrong columns.
    struct Pozycja {
        int mag;
        QString sMag, sNazwaMag, sKonto, sKontoNazwa, sSynt, sKod, sKM, sSymbol, sNazwa, sJm;
        int nr, znak, zuzycie;
        Decimal ilosc, cena, wartosc;
    };
    // The rows are kept in memory because the groups work on index ranges, and a heading or total
    // takes its texts from the first row of its range.
    std::vector<Pozycja> poz;
    for (; !q->eof(); q->next()) {
        // The marked items alone, in both statements.
        if (bWybrane && !bZaznaczony(num(*q, "ID_INDEKSU")))
            continue;
        poz.push_back({num(*q, "ID_MAGAZYNU"), txt(*q, "NR_MAGAZYNU"), txt(*q, "NAZWA_MAGAZYNU"), txt(*q, "NAZWA_WYSWIETLANA"),
                       txt(*q, "KP_NAZWA"), txt(*q, "KONTO_AGREGACJA"), txt(*q, "KOD_DOK"), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                       txt(*q, "INDEKS_NAZWA"), txt(*q, "JM_OPIS"), num(*q, "NR_DOKUMENTU"), num(*q, "ZNAK"), num(*q, "CZY_ZUZYCIE"),
                       dec(*q, "ILOSC", 4), dec(*q, "CENA"), dec(*q, "WARTOSC")});
    }
    w.sOkres = sOkres();
    QString sFiltr;
    // M7 names the warehouse by its whole number (up to three characters): two characters of
    // a longer one would name another warehouse.
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrany magazyn: ") + (bM8 ? sFiltrMagazynu() : sFiltrMagazynu().left(3).trimmed());
    // Only M7 names the document kind, since M8 is fixed to usage. The test of -10 comes first,
    // and -1, all kinds, adds nothing.
    if (!bM8) {
        if (iKod == -10)
            sFiltr += QStringLiteral("  -Wybrany rodzaj dok.: ZUŻYCIE  ");
        else if (iKod >= 0)
            sFiltr += QStringLiteral("  -Wybrany rodzaj dok.: ") + cmbRodzaj->currentText();
    }
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    sFiltr += sFiltrKM();
    if (iKP > 0)
        sFiltr += QStringLiteral("  -Wybrane KP : ") + cmbKP->currentText();
    w.filtry << sFiltr;
    // wartosc takes every row, while pobrania and zwroty take only rows with zuzycie equal to 1,
    // split by the sign in znak. For usage rows of 100.00 with znak -1 and -20.00 with znak 1, the
    // sums are wartosc 80.00, pobrania 100.00 and zwroty -20.00.
    struct Sumy {
        Decimal wartosc{0, 2}, pobrania{0, 2}, zwroty{0, 2};
        void dodaj(const Pozycja &p)
        {
            wartosc += p.wartosc;
            if (p.zuzycie == 1)
                (p.znak < 0 ? pobrania : zwroty) += p.wartosc;
        }
    };
    // Calls f once for each run of neighbouring rows with an equal key, with the end index
    // exclusive. Keys A, A, B from 0 give f(0, 2) and f(2, 3); an empty range gives no call. A key
    // that comes back after another one starts a new group, so the rows must arrive sorted. Nested
    // calls pass their own i and k down as the new limits.
    const auto grupy = [&](std::size_t od, std::size_t doIdx, const std::function<QString(const Pozycja &)> &klucz,
                           const std::function<void(std::size_t, std::size_t)> &f) {
        for (std::size_t i = od; i < doIdx;) {
            std::size_t k = i;
            const QString s = klucz(poz[i]);
            while (k < doIdx && klucz(poz[k]) == s)
                ++k;
            f(i, k);
            i = k;
        }
    };

    if (!bM8) {
        w.sKod = QStringLiteral("M7");
        w.sTytul = QStringLiteral("Zestawienie dokumentow wg kont kosztów");
        w.kolumny = {{QStringLiteral("Rodzaj"), 0},      {QStringLiteral("Nr dok."), 35},  {QStringLiteral("KM"), 90},
                     {QStringLiteral("Indeks"), 115},    {QStringLiteral("Ilość"), 200, true}, {QStringLiteral("J.m"), 270},
                     {QStringLiteral("Cena"), 300, true}, {QStringLiteral("Wartość"), 360, true}, {QStringLiteral("Nazwa asortymentu"), 446}};
        Sumy razem;
        bool bPierwszy = true;
        // Adds the total as a footer line, then the line of issues, then the line of returns if
        // their sum is not zero. That makes two or three lines, a count the grand total below
        // depends on.
        const auto linieSum = [&](const QString &sNapis, const Sumy &s) {
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), sNapis, QString(), QString(), QString(), sKwota(s.wartosc)}));
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QStringLiteral("w tym pobrania:"), QString(), QString(), QString(),
                                              sKwota(s.pobrania)}));
            // Returns come negated, so the line shows whenever there are any.
            if (!s.zwroty.isZero())
                w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QStringLiteral("w tym zwroty:"), QString(), QString(),
                                                  QString(), sKwota(s.zwroty)}));
        };
        grupy(0, poz.size(), [](const Pozycja &p) { return QString::number(p.mag); }, [&](std::size_t i, std::size_t k) {
            // The last argument asks for a new page, and bPierwszy holds it back for the first
            // warehouse so that the printout does not open with an empty page.
            w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + poz[i].sMag + QStringLiteral("   ") + poz[i].sNazwaMag}), true,
                     !bPierwszy && rgStrona->indeks() == 0);
            bPierwszy = false;
            Sumy mag;
            grupy(i, k, [](const Pozycja &p) { return p.sKonto; }, [&](std::size_t a, std::size_t b) {
                w.vDodaj(Rodzaj::Naglowek, komorki({poz[a].sKonto + QStringLiteral("   ") + poz[a].sKontoNazwa}));
                Sumy konto;
                for (std::size_t x = a; x < b; ++x) {
                    const Pozycja &p = poz[x];
                    // Each row goes into all three sums directly, whether or not it is printed, so
                    // the totals are the same in the detailed and the summary printout.
                    konto.dodaj(p);
                    mag.dodaj(p);
                    razem.dodaj(p);
                    if (bSzczegoly)
                        w.vDodaj(Rodzaj::Wiersz, komorki({p.sKod, QString::number(p.nr),
                                                          p.sKM, p.sSymbol, sIlosc(p.ilosc), p.sJm, sCena(p.cena), sKwota(p.wartosc),
                                                          p.sNazwa}));
                }
                linieSum(poz[a].sKonto + QStringLiteral("  Razem  konto:"), konto);
            });
            linieSum(QStringLiteral("R a z e m   m a g a z y n  ") + poz[i].sMag, mag);
        });
        // With a single warehouse its own total already says the same, so the grand total and the
        // closing line appear only for all warehouses.
        if (bWszystkie) {
            linieSum(QStringLiteral("R  A  Z  E  M  wszystkie magazyny:"), razem);
            // Steps back over the lines linieSum has just added to reach the total itself. If 40
            // lines stood before and there are returns, the size is now 43 and 43 - 3 = 40 is the
            // index of the total. This must run before the Koniec line is added, and a further
            // line in linieSum would need the offsets changed.
            w.linie[w.linie.size() - (razem.zwroty.isZero() ? 2 : 3)].rodzaj = Rodzaj::Podsumowanie;
            w.vDodaj(Rodzaj::Koniec, {});
        }
        // M7 ends here; everything below belongs to M8.
        return true;
    }

    w.sKod = QStringLiteral("M8");
    w.sTytul = QStringLiteral("Rozdzielnik kosztów materiałowych");
    w.kolumny = {{QStringLiteral("K o n t o  k o s z t ó w"), 0}, {QStringLiteral("Magazyn"), 150}, {QString(), 195},
                 {QString(), 235},  {QString(), 285}, {QStringLiteral("Pobrania:"), 380, true},
                 {QStringLiteral("Zwroty"), 490, true}, {QStringLiteral("Zużycie"), 600, true}};
    // Puts the three sums under the last three of the eight columns: issues, returns and their
    // usage total. The empty strings hold the columns that only detail rows fill.
    const auto linia = [&](Rodzaj r, const QString &a, const QString &b, const Sumy &s, bool bSzary = false) {
        w.vDodaj(r, komorki({a, b, QString(), QString(), QString(), sKwota(s.pobrania), sKwota(s.zwroty), sKwota(s.wartosc)}), bSzary);
    };
    Sumy razem;
    // Three levels are nested here: the aggregating account, the account and the warehouse. Each
    // declares its sums inside its own callback, so they start from zero for every group.
    grupy(0, poz.size(), [](const Pozycja &p) { return p.sSynt; }, [&](std::size_t i, std::size_t k) {
        Sumy synt;
        grupy(i, k, [](const Pozycja &p) { return p.sKonto; }, [&](std::size_t a, std::size_t b) {
            // In the summary the heading is left out, because the warehouse lines carry the
            // account symbol themselves.
            if (bSzczegoly)
                w.vDodaj(Rodzaj::Naglowek, komorki({poz[a].sKonto + QStringLiteral("   ") + poz[a].sKontoNazwa}));
            Sumy konto;
            grupy(a, b, [](const Pozycja &p) { return QString::number(p.mag); }, [&](std::size_t c, std::size_t d) {
                Sumy mag;
                for (std::size_t x = c; x < d; ++x) {
                    const Pozycja &p = poz[x];
                    // One pass feeds all four levels, so a total never has to be added up from the
                    // lines beneath it.
                    for (Sumy *s : {&mag, &konto, &synt, &razem})
                        s->dodaj(p);
                    if (bSzczegoly) {
                        // The sign decides which column gets the value and the other stays blank;
                        // the last column repeats the value in both cases.
                        const bool bPobranie = p.znak < 0;
                        w.vDodaj(Rodzaj::Wiersz, komorki({QString(), p.sMag, p.sKod, QString::number(p.nr), p.sSymbol,
                                                          bPobranie ? sKwota(p.wartosc) : QString(), bPobranie ? QString() : sKwota(p.wartosc),
                                                          sKwota(p.wartosc)}));
                    }
                }
                // Printed in both modes: it closes the document rows of a warehouse in the details
                // and is the lowest line of the summary.
                linia(Rodzaj::Wiersz, poz[c].sKonto, poz[c].sMag, mag);
            });
            linia(Rodzaj::Stopka, QStringLiteral("Razem Konto : ") + poz[a].sKonto, QString(), konto);
        });
        linia(Rodzaj::Stopka, QStringLiteral("Razem : ") + poz[i].sSynt, QString(), synt, true);
    });
    // Unlike in M7, the grand total is printed for a single warehouse too, and shows zeros when no
    // row was found.
    linia(Rodzaj::Podsumowanie, QStringLiteral("R A Z E M :"), QString(), razem);
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}
