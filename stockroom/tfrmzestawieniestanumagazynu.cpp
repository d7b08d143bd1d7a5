/*
 * Prepares the stock statement for a chosen day, in three variants set by iWariant: by items, by
 * kinds of document, or for the whole company. The constructor builds the choice groups and hides
 * those a variant does not use; bPrzygotuj later reads them, checks them, warns about unclosed
 * warehouses and fills the Wydruk. Variant 2 writes its rows straight from the query, while the
 * other two first collect them in a vector and then walk it in nested groups of warehouse, account
 * and item. Both ways find a group's end by comparing neighbouring rows, so they depend on the
 * ORDER BY of their queries.
 */
#include "tfrmzestawieniestanumagazynu.h"

#include "zestawieniapola.h"

#include "tdmm.h"
#include "tdmm2.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

TfrmZestawienieStanuMagazynu *frmZestawienieStanuMagazynu = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieStanuMagazynu::TfrmZestawienieStanuMagazynu(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieStanuMagazynu"), owner, bZDokumentow, iWariant)
{
    frmZestawienieStanuMagazynu = this;
    // The count is shared through DMM2 and read again in bPrzygotuj, so it starts from zero with
    // each new window.
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Asortymenty w układzie ( Mag, KM , Symboli indeksów )"),
                         QStringLiteral("Asortymenty w układzie ( Mag, KM,  Nazwy asortymentu )")});
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo  ( Magazynami,KM, indeksami )"), QStringLiteral("  Sumarycznie ( Magazynami,KM )")});
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    // The order of the answers matters: bPrzygotuj passes this index to the query unchanged as
    // :ZER, 0 for "Tak" and 1 for "Nie".
    rgZerowe = new Wybor(this, QStringLiteral("rgZerowe"), QStringLiteral("Czy drukować  asortymenty ze stanami zerowymi   ?"),
                         {QStringLiteral("Tak"), QStringLiteral("Nie")});
    // The account subtotals start switched on only when DMM exists and its iCzyKM is 1; index 0 is
    // "Tak".
    rgDrukKM = new Wybor(this, QStringLiteral("rgDrukKM"), QStringLiteral("Czy drukować podsumowania KM?"),
                         {QStringLiteral("Tak"), QStringLiteral("Nie")}, DMM && DMM->iCzyKM == 1 ? 0 : 1);
    vZbuduj({rgUklad, rgCzySumar, rgStrona, rgZerowe, rgDrukKM}, 1, QStringLiteral("Wydruk asortymentami"));
    static const char *const tytuly[] = {"", "Zestawienie Stanu Magazynu w/g asortymentów",
                                         "Zestawienie Stanu Magazynu w/g rodzajów dokumentów", "Zestawienie calego zakładu"};
    // A variant outside 1 to 3 takes the first title, which also keeps the index inside the table.
    setCaption(QString::fromUtf8(tytuly[iWariant >= 1 && iWariant <= 3 ? iWariant : 1]));
    // Variant 2 lists kinds of document, so the choices that concern single items are hidden.
    // Variant 3 does not split by warehouse, so the page break choice goes instead.
    const bool bPozycje = iWariant != 2;
    rgUklad->setVisible(bPozycje);
    rgCzySumar->setVisible(bPozycje);
    rgZerowe->setVisible(bPozycje);
    rgCzyWybraneIndeksy->setVisible(bPozycje);
    grdIndeksy->setVisible(bPozycje);
    lblZaznacz->setVisible(bPozycje);
    rgStrona->setVisible(iWariant != 3);
}

TfrmZestawienieStanuMagazynu::~TfrmZestawienieStanuMagazynu()
{
    if (frmZestawienieStanuMagazynu == this)
        frmZestawienieStanuMagazynu = nullptr;
}

QString TfrmZestawienieStanuMagazynu::sOstrzezenie() const
{
    // A single chosen warehouse gives no warning; -1 means all of them.
    if (iMagazyn() != -1)
        return {};
    // The month before the chosen day's, as year * 12 + month, so a January looks at December
    // of the year before.
    const QDate dzien = DateTimePickerDo->date();
    // For 15 January 2024 this is 2024 * 12 + 1 - 1 = 24288, the same as December 2023: 2023 * 12
    // + 12. A warehouse closed in December is therefore not listed, while one closed in November
    // gives 24287 and is.
    const int iPoprzedni = dzien.year() * 12 + dzien.month() - 1;
    QString s;
    // If the query fails the loop is skipped and the text stays empty, so the statement goes ahead
    // without a warning.
    if (auto q = otworz(QStringLiteral("SELECT NR_MAGAZYNU, DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {}))
        for (; !q->eof(); q->next()) {
            // A warehouse with no closing date has no month to compare and is left out of the
            // list.
            if (q->field(1).isNull())
                continue;
            const QDate z = q->field(1).asDateTime().date();
            if (z.year() * 12 + z.month() < iPoprzedni)
                s += QStringLiteral("Magazyn : ") + q->field(0).asString() + QLatin1Char('\n');
        }
    return s.isEmpty() ? s : QStringLiteral("Magazyny które mogą być nie uwzględnione w zestawieniu za ten okres bo NIE były ZAMKNIĘTE \n") + s;
}

bool TfrmZestawienieStanuMagazynu::bPrzygotuj(Wydruk &w)
{
    const bool bPozycje = iWariant != 2;
    // A summary prints no item lines, so it is refused together with a selection of items. Variant
    // 2 skips the test because both choices are hidden there.
    if (bPozycje && rgCzySumar->indeks() == 1 && rgCzyWybraneIndeksy->indeks() == 1) {
        ui::showMessage(this, QStringLiteral("Jeśli sumarycznie to muszą być zaznaczone Wszystkie asortymenty"));
        return false;
    }
    if (!bSprawdzWybory())
        return false;
    const QDate dzien = DateTimePickerDo->date();
    // The period runs from the first of the month to the chosen day: 17 March gives 1 to 17 March.
    const QDate od(dzien.year(), dzien.month(), 1);
    const QString sOstrz = sOstrzezenie();
    // The warning only informs; the statement is prepared whatever the list holds.
    if (!sOstrz.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), sOstrz, ui::MessageBox::Icon::Warning);

    const bool bWszystkie = iMagazyn() == -1;
    w.sOkres = QStringLiteral("na dzień: ") + sDzien(dzien);
    QString sFiltr = bWszystkie ? QStringLiteral("Wszystkie magazyny") : QStringLiteral(" Magazyn: ") + sFiltrMagazynu();

    if (iWariant == 2) {
        w.sKod = QStringLiteral("M6");
        w.sTytul = QStringLiteral("Stan w magazynie na dzień: ") + sDzien(dzien);
        w.sOkres = QLatin1Char(' ') + sDzien(dzien);
        w.filtry << (bWszystkie ? QStringLiteral("Wszystkie magazyny") : QStringLiteral(" Wybrany magazyn: ") + sFiltrMagazynu()) + sFiltrKM();
        w.kolumny = {{QString(), 0}, {QStringLiteral("Rodzaj dokumentu:"), 20}, {QString(), 70}, {QStringLiteral("Wartość"), 420, true},
                     {QString(), 560}};
        // Sorting by MAGAZYN_NUMER first keeps each warehouse's rows together for the loop below,
        // and ZNAK DESC puts the larger signs, and so the additions, before the subtractions.
        auto q = otworz(QStringLiteral("SELECT s.*, w.NAZWA_MAGAZYNU, k.OPIS FROM XQ_STAN_MAGAZYNU(?, ?, ?, ?) s "
                                       "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU LEFT JOIN XQ_KODY_DOK k ON k.ID = s.ID_KODU "
                                       "ORDER BY s.MAGAZYN_NUMER, s.ZNAK DESC, s.ID_KODU, s.KOREKTA"),
                        {polnoc(od), polnoc(dzien), iMagazyn(), iKM()});
        if (!q)
            return false;
        // An empty result gets its own message, and it also guarantees at least one row for the
        // final stopka().
        if (q->eof()) {
            ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
            return false;
        }
        Decimal razemMag(0, 2), razem(0, 2);
        QString sMag, sNazwa;
        bool bPierwszy = true;
        // Closes the current warehouse. It reads sMag by reference, so it has to run before sMag
        // takes the next number, and it zeroes the subtotal for the next group.
        const auto stopka = [&] {
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QStringLiteral("R a z e m  magazyn: ") + sMag, QString(), sKwota(razemMag)}));
            razemMag = Decimal(0, 2);
        };
        for (; !q->eof(); q->next()) {
            const QString nr = txt(*q, "MAGAZYN_NUMER");
            if (bPierwszy || nr != sMag) {
                if (!bPierwszy)
                    stopka();
                sMag = nr;
                sNazwa = txt(*q, "NAZWA_MAGAZYNU");
                // The last argument asks for a new page, which is never wanted before the first
                // warehouse.
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + nr + QStringLiteral("   ") + sNazwa}), false,
                         !bPierwszy && rgStrona->indeks() == 0);
                bPierwszy = false;
            }
            const int znak = num(*q, "ZNAK");
            const Decimal wartosc = dec(*q, "WARTOSC");
            // The sign has a column of its own, so the amount is turned round for negative rows:
            // ZNAK -1 with WARTOSC -120 prints as "-" and 120. The totals below add the unturned
            // -120.
            w.vDodaj(Rodzaj::Wiersz, komorki({znak < 0 ? QStringLiteral("-") : QStringLiteral("+"), txt(*q, "KOD"),
                                              num(*q, "KOREKTA") == 1 ? QStringLiteral("      ( K o r e k t y )") : txt(*q, "OPIS"),
                                              sKwota(znak < 0 ? -wartosc : wartosc)}));
            razemMag += wartosc;
            razem += wartosc;
        }
        // No later row closes the last warehouse, so it is closed here.
        stopka();
        w.vDodaj(Rodzaj::Podsumowanie,
                 komorki({QString(), QStringLiteral("R a z e m  stan na dzień : ") + sDzien(dzien), QString(), sKwota(razem)}));
        w.vDodaj(Rodzaj::Koniec, {});
        return true;
    }

    // M5 by warehouse, M55 the whole company; one line per layer under item, account and
    // warehouse groups.
    const bool bZaklad = iWariant == 3;
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bKM = rgDrukKM->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const int iZaznaczonych = DMM2 ? DMM2->iLiczbaZaznaczonych : 0;
    w.sKod = bZaklad ? QStringLiteral("M55") : QStringLiteral("M5");
    w.sTytul = bZaklad ? QStringLiteral("Stan we wszystich magazynach") : QStringLiteral("Zestawienie stanów");
    if (bWybrane)
        sFiltr += iZaznaczonych == 1 ? QStringLiteral("  -Wybrany asortyment- ") : QStringLiteral("  -Wybrane asortymenty- ");
    w.filtry << sFiltr + sFiltrKM();
    w.kolumny = {{QStringLiteral("Lp"), 0},      {QStringLiteral("Indeks"), 30},       {QStringLiteral("Nazwa"), 120},
                 {QStringLiteral("Ilość"), 330, true}, {QStringLiteral("J.m"), 440},  {QStringLiteral("Cena"), 480, true},
                 {QStringLiteral("Wartość"), 580, true}};
    // A bound parameter cannot stand for a column name, so the sort column is joined into the text
    // from one of two fixed literals.
    const QString sPorzadek = rgUklad->indeks() == 0 ? QStringLiteral("s.INDEKS_SYMBOL") : QStringLiteral("s.INDEKS_NAZWA");
    const QString sZrodlo = bZaklad ? QStringLiteral("XQ_STANY_ZAKLADU(:OD, :DO, :KM, :ZER)")
                                    : QStringLiteral("XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, :KM, :ZER)");
    // The values are listed in the order of the placeholders. The company source has no :MAG, so
    // it takes four values and the other five.
    QVariantList p{polnoc(od), polnoc(dzien)};
    if (!bZaklad)
        p << iMagazyn();
    p << iKM() << rgZerowe->indeks();
    // The grouping below relies on this order. ID_KM follows KM_SYMBOL so that two accounts with
    // the same symbol do not mix, and ID_INDEKSU does the same for items sharing a symbol or name.
    auto q = otworz(QStringLiteral("SELECT s.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS JM_INDEKSU_OPIS, w.NAZWA_MAGAZYNU FROM ") + sZrodlo +
                        QStringLiteral(" s LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = s.JM_INDEKSU "
                                       "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU ORDER BY s.MAGAZYN_NUMER, s.KM_SYMBOL, s.ID_KM, ") +
                        sPorzadek + QStringLiteral(", s.ID_INDEKSU, s.CENA, s.ID_MIARY, s.SERIA"),
                    p);
    if (!q)
        return false;
    // One row of the query. The rows are kept in memory because the loops look ahead for the end
    // of a group and the closing band returns to the first row.
    struct Warstwa {
        int mag, km, indeks, miara, jmIndeksu;
        QString sMag, sNazwaMag, sKM, sSymbol, sNazwa, sSeria, sJm, sJmIndeksu;
        Decimal ilosc, cena, wartosc;
    };
    std::vector<Warstwa> warstwy;
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        // The selection of items is applied here and not in the query, which is why emptiness is
        // tested on the vector and not on the query.
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        warstwy.push_back({num(*q, "ID_MAGAZYNU"), num(*q, "ID_KM"), indeks, num(*q, "ID_MIARY"), num(*q, "JM_INDEKSU"),
                           txt(*q, "MAGAZYN_NUMER"), txt(*q, "NAZWA_MAGAZYNU"), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                           txt(*q, "INDEKS_NAZWA"), txt(*q, "SERIA"), txt(*q, "JM_OPIS"), txt(*q, "JM_INDEKSU_OPIS"),
                           dec(*q, "ILOSC", 4), dec(*q, "CENA"), dec(*q, "WARTOSC")});
    }
    if (warstwy.empty()) {
        ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
        return false;
    }
    Przeliczniki przeliczniki;
    Decimal razemKM(0, 2), razemMag(0, 2), razem(0, 2), iloscRazem(0, 4);
    int iMagazynow = 0, lp = 0;
    // The three loops share one pattern: i, j and a mark the start of a group, and kMag, kKM and
    // kInd the row just past its end. With warehouses 1, 1, 2 the first pass has i = 0 and kMag =
    // 2, the second i = 2 and kMag = 3. The first row of a group matches itself, so every pass
    // moves forward.
    for (std::size_t i = 0; i < warstwy.size();) {
        // A warehouse (M55: the whole company as one).
        const Warstwa &pm = warstwy[i];
        std::size_t kMag = i;
        while (kMag < warstwy.size() && (bZaklad || warstwy[kMag].mag == pm.mag))
            ++kMag;
        // The running number restarts in each warehouse; for the whole company it runs through to
        // the end.
        if (!bZaklad) {
            lp = 0;
            if (bSzczegoly)
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + pm.sMag + QStringLiteral("   ") + pm.sNazwaMag}), true,
                         iMagazynow > 0 && rgStrona->indeks() == 0);
        }
        for (std::size_t j = i; j < kMag;) {
            const Warstwa &pk = warstwy[j];
            std::size_t kKM = j;
            while (kKM < kMag && warstwy[kKM].km == pk.km)
                ++kKM;
            if (bKM)
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Konto  Materiałowe : ") + pk.sKM}));
            for (std::size_t a = j; a < kKM;) {
                const Warstwa &pi = warstwy[a];
                std::size_t kInd = a;
                Decimal iloscInd(0, 4), wartoscInd(0, 2);
                while (kInd < kKM && warstwy[kInd].indeks == pi.indeks) {
                    const Warstwa &x = warstwy[kInd];
                    // Layers of one item may be held in different units, so quantities are
                    // converted to the item's own unit before they are added. The line itself
                    // keeps the layer's quantity and unit.
                    const Decimal przel = przeliczniki.ilosc(x.ilosc, x.miara, x.jmIndeksu, x.sSymbol, x.sMag);
                    iloscInd += przel;
                    wartoscInd += x.wartosc;
                    iloscRazem += przel;
                    razemKM += x.wartosc;
                    razemMag += x.wartosc;
                    razem += x.wartosc;
                    if (bSzczegoly) {
                        // The first layer carries the number, symbol and name; later ones leave
                        // number and symbol blank and show the series in place of the name.
                        if (kInd == a)
                            w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), x.sSymbol, x.sNazwa, sIlosc(x.ilosc),
                                                              x.sJm, sCena(x.cena), sKwota(x.wartosc)}));
                        else
                            w.vDodaj(Rodzaj::Wiersz,
                                     komorki({QString(), QString(), x.sSeria, sIlosc(x.ilosc), x.sJm, sCena(x.cena), sKwota(x.wartosc)}));
                    }
                    ++kInd;
                }
                // With a single layer the sum would repeat the line above, so it appears from two
                // layers up.
                if (bSzczegoly && kInd - a >= 2)
                    w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem:"), sIlosc(iloscInd), pi.sJmIndeksu,
                                                      QString(), sKwota(wartoscInd)}));
                a = kInd;
            }
            if (bKM)
                w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem Konto Materiałowe : ") + pk.sKM, QString(),
                                                  QString(), QString(), sKwota(razemKM)}));
            // The reset stands outside the bKM test because the sum grows even when its footer is
            // not printed.
            razemKM = Decimal(0, 2);
            j = kKM;
        }
        if (!bZaklad) {
            ++iMagazynow;
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("R a z e m   M a g a z y n : ") + pm.sMag +
                                                  QStringLiteral("  ") + pm.sNazwaMag,
                                              QString(), QString(), QString(), sKwota(razemMag)}),
                     true);
        }
        razemMag = Decimal(0, 2);
        i = kMag;
    }
    // The closing band sums what the statement holds only when every warehouse is in it.
    if (bWszystkie) {
        // A total quantity makes sense only for a single item, since different items may have
        // different units. The front row can supply the unit because an empty vector has already
        // returned.
        const bool bJeden = bWybrane && iZaznaczonych == 1;
        w.vDodaj(Rodzaj::Podsumowanie,
                 komorki({QString(),
                          bZaklad ? QStringLiteral("R a z e m   wszystkie  magazyny:")
                                  : QStringLiteral("R a z e m   wszystkie  magazyny   Ilość mag. ") + QString::number(iMagazynow),
                          QString(), bJeden ? sIlosc(iloscRazem) : QString(), bJeden ? warstwy.front().sJmIndeksu : QString(), QString(),
                          sKwota(razem)}));
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}
