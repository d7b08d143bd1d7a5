/*
 * Builds the stock turnover printout in one pass over sorted rows, with totals for price group,
 * item, KM, warehouse and the whole. When a key changes, a closing lambda first closes the levels
 * below it, then prints its own total where wanted and resets it. Each row goes either to the
 * opening balance or to the receipts or issues of the period, and the closing balance is computed
 * from those three. Variant 44 prints the balances as column pairs in one wide line, the others as
 * four lines. The sort order of the query must match the nesting of the levels.
 */
#include "tfrmzestawienieobrotow.h"

#include "zestawieniapola.h"

#include "tdmm.h"
#include "tdmm2.h"

#include <fb/sql.h>
#include <ui/dateedit.h>

TfrmZestawienieObrotow *frmZestawienieObrotow = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieObrotow::TfrmZestawienieObrotow(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieObrotow"), owner, bZDokumentow, iWariant)
{
    frmZestawienieObrotow = this;
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-dokumentami"), QStringLiteral("  Sumarycznie ( Magazynami,KM, indeksami )"),
                            QStringLiteral("  Sumarycznie ( Magazynami,KM )")});
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk w układzie : Mag, KM, Symbol-indeksu"), QStringLiteral("Wydruk w układzie : Mag, KM, Nazwa-indeksu")});
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    vZbuduj({rgCzySumar, rgUklad, rgStrona}, 2, QString(), false);
    setCaption(QStringLiteral("Zestawienie obrotów"));
}

TfrmZestawienieObrotow::~TfrmZestawienieObrotow()
{
    // A newer window may have taken over the global pointer, so it is cleared only if it still
    // points here.
    if (frmZestawienieObrotow == this)
        frmZestawienieObrotow = nullptr;
}

// Returns false with w untouched if the choices do not pass or the query does not open.
bool TfrmZestawienieObrotow::bPrzygotuj(Wydruk &w)
{
    if (!bSprawdzWybory())
        return false;
    const QDate od = DateTimePickerOd->date(), doDnia = DateTimePickerDo->date();
    // The period's data start on the first of the start month: its opening balance and the days
    // before the start date make the opening.
    const QDate pierwszy(od.year(), od.month(), 1);
    const bool bM44 = iWariant == 44;
    const int iSumar = rgCzySumar->indeks();
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const bool bWszystkie = iMagazyn() == -1;
    // Without DMM this is false, and the KM totals are left out while the rest is printed as
    // usual.
    const bool bKM = DMM && DMM->iCzyKM == 1;
    // Ids follow the texts in the ORDER BY, so two items or KMs with the same symbol do not mix.
    // The price stands before the date, which keeps the documents of one price together within an
    // item, unit and series; sorting by date first would break the price groups apart.
    auto q = otworz(QStringLiteral("SELECT o.*, k.KOD AS RODZAJ, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS INDEKS_JM_OPIS, w.NAZWA_MAGAZYNU "
                                   "FROM XQ_OBROTY(?, ?, ?, -1, ?) o LEFT JOIN XQ_KODY_DOK k ON k.ID = o.ID_KODU_DOK "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = o.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = o.INDEKS_JM "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = o.ID_MAGAZYNU ORDER BY o.MAGAZYN_NR, o.ID_MAGAZYNU, o.KM_SYMBOL, "
                                   "o.ID_KM, ") +
                        (rgUklad->indeks() == 0 ? QStringLiteral("o.INDEKS_SYMBOL") : QStringLiteral("o.INDEKS_NAZWA")) +
                        QStringLiteral(", o.ID_INDEKSU, o.ID_MIARY, o.SERIA, o.CENA, o.DATA_DOKUMENTU, o.ID_POZYCJI"),
                    {polnoc(pierwszy), polnoc(doDnia), iMagazyn(), iKM()});
    if (!q)
        return false;
    w.sKod = bM44 ? QStringLiteral("M44") : QStringLiteral("M4");
    w.sTytul = QStringLiteral("Zestawienie obrotów");
    w.bPoziomo = bM44;
    w.sOkres = sOkres();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrane Magazyn : ") + sFiltrMagazynu();
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    sFiltr += sFiltrKM();
    if (!sFiltr.isEmpty())
        w.filtry << sFiltr;
    // The sixteen columns are eight for the item and four pairs of quantity and value. The M44
    // branch of blok has to build lists of the same length and order.
    if (bM44)
        w.kolumny = {{QStringLiteral("Lp."), 0},       {QStringLiteral("K.M"), 30},          {QStringLiteral("Indeks"), 60},
                     {QStringLiteral("Nazwa"), 140},   {QStringLiteral("I l o ś ć"), 300, true}, {QStringLiteral("J.m"), 385},
                     {QStringLiteral("Cena"), 425, true}, {QStringLiteral("Wartość"), 480, true},
                     {QStringLiteral("BO Ilość"), 550, true}, {QStringLiteral("Wartość"), 612, true},
                     {QStringLiteral("Przych. Ilość"), 680, true}, {QStringLiteral("Wartość"), 742, true},
                     {QStringLiteral("Rozch. Ilość"), 810, true}, {QStringLiteral("Wartość"), 872, true},
                     {QStringLiteral("St.koń. Ilość"), 940, true}, {QStringLiteral("Wartość"), 1000, true}};
    else
        w.kolumny = {{QStringLiteral("Lp"), 0},        {QStringLiteral("K.M"), 30},           {QStringLiteral("Indeks"), 60},
                     {QStringLiteral("Nazwa"), 150},   {QStringLiteral("I l o ś ć"), 330, true}, {QStringLiteral("J.m"), 420},
                     {QStringLiteral("Cena"), 450, true}, {QStringLiteral("W a r t o ś ć"), 560, true}};

    // Four balances of a level: opening, receipts, issues; the closing follows from them.
    struct Bilans {
        // Index 0 is the opening, 1 the receipts and 2 the issues, in the quantity and value
        // arrays alike.
        Decimal ilosc[3] = {Decimal(0, 4), Decimal(0, 4), Decimal(0, 4)};
        Decimal wartosc[3] = {Decimal(0, 2), Decimal(0, 2), Decimal(0, 2)};
        // Issues are held as positive amounts and subtracted here: an opening of 10, receipts of 5
        // and issues of 3 close at 12.
        Decimal iloscKon() const { return (ilosc[0] + ilosc[1] - ilosc[2]).rescaled(3); }
        Decimal wartoscKon() const { return (wartosc[0] + wartosc[1] - wartosc[2]).rescaled(2); }
    };
    // The first three captions match the indexes of Bilans; the fourth is for the computed closing
    // balance.
    static const char *const kNapisy4[] = {"BO :", "Przych.:", "Rozch.:", "     St.koń.:"};
    // A balance block: M4 four lines, M44 one line of column pairs.
    const auto blok = [&](Rodzaj r, const QString &sNapis, const Bilans &b, bool bIlosci, const QString &sJm, const QString &sCenaBloku,
                          bool bSzary = false) {
        if (bM44) {
            // Eight leading cells, three pairs from the loop and the closing pair make up the
            // sixteen columns.
            QStringList k{QString(), QString(), QString(), sNapis, QString(), bIlosci ? sJm : QString(), sCenaBloku, QString()};
            for (int i = 0; i < 3; ++i)
                k << (bIlosci ? sIlosc(b.ilosc[i]) : QString()) << sKwota(b.wartosc[i]);
            k << (bIlosci ? sIlosc(b.iloscKon()) : QString()) << sKwota(b.wartoscKon());
            w.vDodaj(r, k, bSzary);
            return;
        }
        // Price groups pass an empty caption, which leaves just the four balance lines under the
        // item.
        if (!sNapis.isEmpty())
            w.vDodaj(r, komorki({QString(), QString(), QString(), sNapis}), bSzary);
        for (int i = 0; i < 4; ++i) {
            const bool bKon = i == 3;
            const Decimal il = bKon ? b.iloscKon() : b.ilosc[i];
            const Decimal wa = bKon ? b.wartoscKon() : b.wartosc[i];
            // The unit and the price stand only on the closing line, and levels that pass bIlosci
            // as false get values without quantities.
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QString::fromUtf8(kNapisy4[i]),
                                              bIlosci ? sIlosc(il) : QString(), bKon && bIlosci ? sJm : QString(),
                                              bKon ? sCenaBloku : QString(), sKwota(wa)}),
                     bSzary);
        }
    };

    Przeliczniki przeliczniki;
    Bilans razem;
    // Keys of the levels now open; zero in iKMBiez and iIndBiez means that none is. The warehouse
    // has no such mark, so bPierwszy tells whether one has been opened yet.
    int iMagBiez = 0, iKMBiez = 0, iIndBiez = 0, lp = 0, iGrupCen = 0;
    bool bPierwszy = true, bGrupa = false;
    QString sMag, sKM, sJmIndeksu, sJmGrupy;
    Decimal cenaGrupy;
    Bilans mag, km, ind, grupa;
    // Does nothing when no group is open, so the outer levels can call it without checking. The
    // counter grows only for groups that were printed.
    const auto zamknijGrupe = [&] {
        if (!bGrupa)
            return;
        if (iSumar != 2) {
            blok(Rodzaj::Stopka, QString(), grupa, true, sJmGrupy, sCena(cenaGrupy));
            ++iGrupCen;
        }
        grupa = Bilans();
        bGrupa = false;
    };
    const auto zamknijIndeks = [&] {
        zamknijGrupe();
        // The item total appears only after more than one price group, since with a single one it
        // would repeat the block just above.
        if (iIndBiez && iSumar != 2 && iGrupCen > 1)
            blok(Rodzaj::Stopka, QStringLiteral("Razem indeks:"), ind, true, sJmIndeksu, QString());
        ind = Bilans();
        iGrupCen = 0;
        iIndBiez = 0;
    };
    const auto zamknijKM = [&] {
        zamknijIndeks();
        // A selection of marked items would give only part of a KM or warehouse, so both totals
        // are dropped in that case.
        if (!bWybrane && bKM && iKMBiez)
            blok(Rodzaj::Stopka, QStringLiteral("magazyn: ") + sMag + QStringLiteral("  Razem  KM: ") + sKM, km, false, QString(), QString());
        km = Bilans();
        iKMBiez = 0;
    };
    const auto zamknijMagazyn = [&] {
        zamknijKM();
        // bPierwszy is still set when the first warehouse opens and when no row was found, and
        // neither case has a total to print.
        if (!bWybrane && !bPierwszy)
            blok(Rodzaj::Stopka, QStringLiteral("Razem magazyn: ") + sMag, mag, false, QString(), QString(), true);
        mag = Bilans();
    };
    const auto dodaj = [](Bilans &b, int i, const Decimal &il, const Decimal &wa, int znak) {
        b.ilosc[i] += znak < 0 ? -il : il;
        b.wartosc[i] += znak < 0 ? -wa : wa;
    };
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        const int iMag = num(*q, "ID_MAGAZYNU"), iKMw = num(*q, "ID_KM");
        // The old warehouse must be closed before sMag is overwritten, because its totals print
        // that text. Closing also zeroes the KM and item keys, so the same item in the next
        // warehouse gets a heading of its own.
        if (bPierwszy || iMag != iMagBiez) {
            zamknijMagazyn();
            iMagBiez = iMag;
            sMag = txt(*q, "MAGAZYN_NR");
            lp = 0;
            w.vDodaj(Rodzaj::Naglowek,
                     komorki({QStringLiteral("Magazyn : ") + sMag + (bM44 ? QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU") : QString())}), true,
                     !bPierwszy && rgStrona->indeks() == 0);
            bPierwszy = false;
        }
        if (iKMw != iKMBiez) {
            // Same order as above: the total of the old KM still needs the old sKM.
            zamknijKM();
            iKMBiez = iKMw;
            sKM = txt(*q, "KM_SYMBOL");
        }
        const Decimal cena = dec(*q, "CENA");
        if (indeks != iIndBiez) {
            zamknijIndeks();
            iIndBiez = indeks;
            sJmIndeksu = txt(*q, "INDEKS_JM_OPIS");
            // lp restarts at zero with each warehouse, so the first item in it is number 1.
            if (iSumar != 2)
                w.vDodaj(Rodzaj::Naglowek, komorki({QString::number(++lp) + QLatin1Char('.'), sKM, txt(*q, "INDEKS_SYMBOL"),
                                                    txt(*q, "INDEKS_NAZWA") + (bM44 ? QString() : QStringLiteral("  ") + txt(*q, "SERIA"))}));
        }
        // Closing an item has already cleared bGrupa, so a new item starts a new group even at an
        // unchanged price.
        if (!bGrupa || cena != cenaGrupy) {
            zamknijGrupe();
            bGrupa = true;
            cenaGrupy = cena;
            sJmGrupy = txt(*q, "JM_OPIS");
        }
        const Decimal ilosc = dec(*q, "ILOSC", 4), wartosc = dec(*q, "WARTOSC");
        // The price group keeps quantities in the unit of the document, while all higher levels
        // add up this one, converted to the unit of the item, so that documents in different units
        // can be summed.
        const Decimal przel =
            przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "INDEKS_JM"), txt(*q, "INDEKS_SYMBOL"), sMag).rescaled(3);
        const int znak = num(*q, "ZNAK");
        const QDate data = q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date();
        const bool bBO = num(*q, "ID_KODU_DOK") == 0;
        // Rows with document code 0 are opening balances whatever their date. Other rows count as
        // opening if they fall before the start date: for a period from the 15th, a document of
        // the 10th goes here and one of the 15th is a movement.
        if (bBO || data < od) {
            // A balance row is always added, while an earlier document follows its sign: a balance
            // of 10 and an issue of 3 before the start open the period at 7.
            const int s = bBO ? 1 : znak;
            grupa.ilosc[0] += s < 1 ? -ilosc : ilosc;
            grupa.wartosc[0] += s < 1 ? -wartosc : wartosc;
            for (Bilans *b : {&ind, &km, &mag, &razem})
                dodaj(*b, 0, przel, wartosc, s < 1 ? -1 : 1);
        } else {
            // The sign only picks the slot here and the amount is added as read, because the
            // closing balance does the subtracting.
            const int i = znak < 1 ? 2 : 1;
            grupa.ilosc[i] += ilosc;
            grupa.wartosc[i] += wartosc;
            for (Bilans *b : {&ind, &km, &mag, &razem})
                dodaj(*b, i, przel, wartosc, 1);
            // Only movements within the period are listed; earlier documents show up just as part
            // of the opening.
            if (iSumar == 0)
                w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), txt(*q, "RODZAJ") + (num(*q, "KOREKTA") == 1 ? QStringLiteral(" Kor") : QString()),
                                                  QString::number(num(*q, "NR_DOKUMENTU")) + QStringLiteral("   ") + sDzien(data),
                                                  sIlosc(ilosc), txt(*q, "JM_OPIS"), sCena(cena), sKwota(wartosc)}));
        }
    }
    // The last groups have no following row to close them; this one call closes all the levels in
    // turn.
    zamknijMagazyn();
    // The grand total shows values only, as quantities of different items do not add up to
    // anything useful.
    if (bWszystkie) {
        blok(Rodzaj::Podsumowanie, QStringLiteral("R A Z E M :   BO na dzień: ") + sDzien(od), razem, false, QString(), QString());
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}
