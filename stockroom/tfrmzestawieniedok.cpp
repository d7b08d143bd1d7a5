/*
 * Builds the stockroom's document statements on top of the shared statement form. The constructor
 * adds the choices a variant needs, bPrzygotuj checks them and reduces them to a document kind and
 * a counterparty, and bPobrania or bDokumenty queries the database and fills the Wydruk with
 * headings, rows and footers. iWariant steers all of it: 3 is the withdrawals list, 23 compares
 * receipts with invoices, 22 merges positions, and other values give the plain list. Between the
 * methods a kind of -1 stands for all documents and -10 for consumption. The counterparty is
 * picked in a separate window, which hands its choice back through Tag when it is destroyed.
 */
#include "tfrmzestawieniedok.h"

#include "zestawieniapola.h"

#include "corelib/session/sesja.h"
#include "counterparties/tdmkontr.h"

#include <fb/sql.h>
#include <ui/dateedit.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QSpinBox>

// Points to the form created last. The constructor sets it and the destructor clears it.
TfrmZestawienieDok *frmZestawienieDok = nullptr;

using namespace zestawienia::pola;

// Creates the controls first, connects them next, and only then passes them to vZbuduj for layout.
// The visibility set at the end depends on the variant, and the query code relies on the same
// variant tests, so a change here usually needs one in bPrzygotuj or bDokumenty too.
TfrmZestawienieDok::TfrmZestawienieDok(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieDok"), owner, bZDokumentow, iWariant)
{
    frmZestawienieDok = this;
    lblZaznacz->setText(QStringLiteral("Zaznacz indeksy ..."));
    // The withdrawals variant opens on consumption (index 2) and on the summary (index 1); the
    // others open on index 0 of both groups.
    const bool bPobrania = iWariant == 3;
    rgCzyWybranyDok = new Wybor(this, QStringLiteral("rgCzyWybranyDok"), QStringLiteral("Jakie dokumenty"),
                                {QStringLiteral("Wszystkie rodzje dokumentów"), QStringLiteral("Wybrany rodzaj "), QStringLiteral("Z u ż y c i e")},
                                bPobrania ? 2 : 0);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    auto *pnlRodzaj = ui::named(new QWidget(this), QStringLiteral("pnlRodzaj"));
    spOd = ui::named(new QSpinBox(pnlRodzaj), QStringLiteral("spOd"));
    spDo = ui::named(new QSpinBox(pnlRodzaj), QStringLiteral("spDo"));
    // The range has to be widened before the value is set: a QSpinBox stops at 99 by default, so
    // setting 9999 first would leave 99.
    for (QSpinBox *sp : {spOd, spDo})
        sp->setRange(0, 99999999);
    spDo->setValue(9999);
    auto *zakres = new QHBoxLayout(pnlRodzaj);
    zakres->setContentsMargins(0, 0, 0, 0);
    zakres->addWidget(cmbRodzaj);
    zakres->addWidget(new QLabel(QStringLiteral("Od-Do"), pnlRodzaj));
    zakres->addWidget(spOd);
    zakres->addWidget(spDo);
    rgCzyWybranyKontrahent = new Wybor(this, QStringLiteral("rgCzyWybranyKontrahent"), QStringLiteral("Selekcja"),
                                       {QStringLiteral("Wszyscy Kontrahenci"), QStringLiteral("Wybrany Kontrahent")});
    pnlKontrahent = ui::named(new QWidget(this), QStringLiteral("pnlKontrahent"));
    edtSkrot = ui::named(new QLineEdit(pnlKontrahent), QStringLiteral("edtSkrot"));
    // The short name changes only together with m_iKontrahent, so typing is blocked to keep the
    // two in step.
    edtSkrot->setReadOnly(true);
    spbDajKontrahenta = ui::named(new QPushButton(QStringLiteral("..."), pnlKontrahent), QStringLiteral("spbDajKontrahenta"));
    spbDajKontrahenta->setToolTip(QStringLiteral("Wybór kontrahenta"));
    // In a dialog an auto-default button can be pressed by Enter from another field, which would
    // open the picker unasked.
    spbDajKontrahenta->setAutoDefault(false);
    // The init part yields null when dmMain is absent, and the button then keeps just its dots.
    // The same happens when the first icon is empty.
    if (ui::ImageList *srednie = dmMain ? sesjaMain()->PobierzSrednie() : nullptr; srednie && !srednie->icon(0).isNull())
        spbDajKontrahenta->setIcon(srednie->icon(0));
    lbNazwaKontrahenta = ui::named(new QLabel(pnlKontrahent), QStringLiteral("lbNazwaKontrahenta"));
    lbNazwaKontrahenta->setWordWrap(true);
    auto *kontrahent = new QGridLayout(pnlKontrahent);
    kontrahent->setContentsMargins(0, 0, 0, 0);
    auto *labSkrot = new QLabel(QStringLiteral("Skrót :"), pnlKontrahent);
    labSkrot->setBuddy(edtSkrot);
    kontrahent->addWidget(labSkrot, 0, 0);
    kontrahent->addWidget(edtSkrot, 0, 1);
    kontrahent->addWidget(spbDajKontrahenta, 0, 2);
    kontrahent->addWidget(lbNazwaKontrahenta, 1, 0, 1, 3);
    kontrahent->setColumnStretch(1, 1);
    connect(spbDajKontrahenta, &QPushButton::clicked, this, [this] { spbDajKontrahentaClick(); });
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk w układzie : Nr dokumentu"), QStringLiteral("Wydruk w układzie : Daty dokumentu")});
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-pozycjami"), QStringLiteral("  Sumarycznie")}, bPobrania ? 1 : 0);
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    // m_kody and the combo box are filled in the same pass, so entry i of the list has its ID in
    // m_kody[i]. Sorting or inserting in only one of them would make bPrzygotuj filter by the
    // wrong kind. If the query fails both stay empty, and a single kind cannot be chosen.
    if (auto q = otworz(QStringLiteral("SELECT ID, KOD FROM XQ_KODY_DOK ORDER BY KOD"), {}))
        for (; !q->eof(); q->next()) {
            m_kody.push_back(q->field(0).asInteger());
            cmbRodzaj->addItem(q->field(1).asString());
        }
    // Adding the first entry makes a combo box select it; going back to -1 forces a deliberate
    // choice, which bPrzygotuj insists on.
    cmbRodzaj->setCurrentIndex(-1);
    // Neither group starts on index 1, so both panels start hidden; the handlers below show them
    // when that index is chosen.
    pnlRodzaj->hide();
    pnlKontrahent->hide();
    connect(rgCzyWybranyDok, &Wybor::zmieniony, pnlRodzaj, [pnlRodzaj](int i) { pnlRodzaj->setVisible(i == 1); });
    // All counterparties forget the chosen one.
    connect(rgCzyWybranyKontrahent, &Wybor::zmieniony, pnlKontrahent, [this](int i) {
        pnlKontrahent->setVisible(i == 1);
        if (i == 0) {
            // An ID below 1 counts as no choice, so returning to a single counterparty requires a
            // new pick before the statement can be made.
            m_iKontrahent = -1;
            edtSkrot->clear();
            lbNazwaKontrahenta->clear();
        }
    });
    vZbuduj({rgCzyWybranyDok, pnlRodzaj, rgCzyWybranyKontrahent, pnlKontrahent, rgUklad, rgCzySumar, rgStrona}, 2);
    rgCzyWybranyKM->hide();
    static const char *const tytuly[] = {"Zestawienie dokumentów", "Zestawienie PZ z wartością różną od wartości faktury",
                                         "Zestawienie pobrań"};
    // Variant 3 takes title 2, variant 23 title 1 and the rest title 0, so 2 and 22 share one
    // caption. The plain char literals hold Polish letters, hence the conversion from UTF-8.
    setCaption(QString::fromUtf8(tytuly[bPobrania ? 2 : iWariant == 23 ? 1 : 0]));
    // Marked items only in M3; the receipts against invoices take the period and the warehouse.
    for (QWidget *o : std::initializer_list<QWidget *>{rgCzyWybraneIndeksy, grdIndeksy, lblZaznacz})
        o->setVisible(bPobrania);
    // Order and page breaks matter only to the document lists. bPobrania does not read these
    // groups, and bDokumenty passes over them for variant 23, which has a fixed order by number.
    rgUklad->setVisible(iWariant == 2 || iWariant == 22);
    rgStrona->setVisible(iWariant == 2 || iWariant == 22);
    // The same three choices are ignored for variant 23 when the statement is prepared, so their
    // hidden state has no effect on it.
    if (iWariant == 23)
        for (QWidget *o : std::initializer_list<QWidget *>{rgCzyWybranyDok, rgCzyWybranyKontrahent, rgCzySumar})
            o->hide();
    if (iWariant == 23) {
        m_rozmiar = QSize(360, 420);
        resize(m_rozmiar);
    }
}

// If another form of this class was created meanwhile, the global pointer already belongs to that
// one and must be left alone.
TfrmZestawienieDok::~TfrmZestawienieDok()
{
    if (frmZestawienieDok == this)
        frmZestawienieDok = nullptr;
}

// Turns the choices into iKod and iKontr and hands over to the query method. It returns false when
// a choice is missing, after a message, or when a query cannot be opened. The query methods write
// to w only after their queries have opened, so a failure leaves it untouched.
bool TfrmZestawienieDok::bPrzygotuj(Wydruk &w)
{
    // Index 0 gives -1 and index 2 gives -10. For index 1 the -10 is only provisional: the block
    // below either replaces it with an ID from m_kody or returns.
    int iKod = rgCzyWybranyDok->indeks() == 0 || iWariant == 23 ? -1 : -10;
    if (iWariant != 23 && rgCzyWybranyDok->indeks() == 1) {
        const int i = cmbRodzaj->currentIndex();
        // Catches both no selection (-1) and an index beyond the loaded IDs before it is used on
        // the vector.
        if (i < 0 || i >= int(m_kody.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano rodzaju dokumentu"));
            return false;
        }
        iKod = m_kody[std::size_t(i)];
    }
    if (!bSprawdzWybory())
        return false;
    // -1 means no restriction; both query methods add the counterparty to the filter text only
    // when the value is above 0.
    int iKontr = -1;
    if (iWariant != 23 && rgCzyWybranyKontrahent->indeks() == 1) {
        if (m_iKontrahent < 1) {
            ui::showMessage(this, QStringLiteral("Nie wybrano kontrahenta"));
            return false;
        }
        iKontr = m_iKontrahent;
    }
    return iWariant == 3 ? bPobrania(w, iKod, iKontr) : bDokumenty(w, iKod, iKontr);
}

// Opens the picker on the current counterparty and returns without waiting for the result. The
// choice is taken over later, when the window is destroyed. Without dmKontr the click does
// nothing.
void TfrmZestawienieDok::spbDajKontrahentaClick()
{
    if (!dmKontr)
        return;
    // Clears any earlier result, so a window closed without a choice leaves 0 and
    // vUstawKontrahenta changes nothing.
    Tag = 0;
    // Tag is read when the lambda runs, not when it is connected, so it holds what the picker
    // wrote in the meantime. Using this form as the context drops the connection if the form goes
    // first.
    if (QWidget *okno = dmKontr->KontrahentModalne(this, m_iKontrahent))
        connect(okno, &QObject::destroyed, this, [this] { vUstawKontrahenta(Tag); });
}

// Takes over a picked counterparty. The ID and both names change together and only when the row is
// found, so a failed lookup keeps the previous counterparty whole.
void TfrmZestawienieDok::vUstawKontrahenta(int iId)
{
    Tag = 0;
    // Closed without a choice: the one chosen before stays, as its names still say.
    if (iId < 1)
        return;
    if (auto q = otworz(QStringLiteral("SELECT SKROT, PELNA FROM KL_KONTAKT WHERE ID = ?"), {iId}); q && !q->eof()) {
        m_iKontrahent = iId;
        edtSkrot->setText(q->field(0).asString());
        lbNazwaKontrahenta->setText(q->field(1).asString());
        // Picking a counterparty also selects the matching option. Index 1 does not reach the
        // clearing branch of the handler, so the names set just above survive.
        rgCzyWybranyKontrahent->ustaw(1);
    }
}

// Prefers the full name for the printed filter and falls back to the short one when the full name
// is empty.
QString TfrmZestawienieDok::sNazwaKontrahenta() const
{
    return lbNazwaKontrahenta->text().isEmpty() ? edtSkrot->text() : lbNazwaKontrahenta->text();
}

// Prints withdrawals in one pass over sorted rows with two nested levels of totals: a footer for
// each counterparty inside an item, then one for the item. Totals are kept in the item's own unit,
// while the detail rows show the quantity and unit of the document.
bool TfrmZestawienieDok::bPobrania(Wydruk &w, int iKod, int iKontr)
{
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    // The footers depend on this order: rows of one item, and of one counterparty within it, must
    // be adjacent. Sorting by name and then by ID lists items alphabetically and still keeps two
    // items of the same name apart. The bound values follow the question marks: period, warehouse,
    // counterparty, kind.
    auto q = otworz(QStringLiteral("SELECT p.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS INDEKS_JM_OPIS FROM XQ_POBRANIA(?, ?, ?, -1, -1, ?, ?) p "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = p.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = p.INDEKS_JM "
                                   "ORDER BY p.INDEKS_NAZWA, p.ID_INDEKSU, p.KONTRAHENT_NAZWA, p.ID_KONTRAHENTA, p.DATA_DOKUMENTU, "
                                   "p.NR_DOKUMENTU, p.ID_POZYCJI"),
                    {polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date()), iMagazyn(), iKontr, iKod});
    if (!q)
        return false;
    w.sKod = QStringLiteral("M3");
    w.sTytul = QStringLiteral("Zestawienie pobrań");
    w.sOkres = QStringLiteral("w okresie: ") + sDzien(DateTimePickerOd->date()) + QStringLiteral(" - ") + sDzien(DateTimePickerDo->date());
    if (iKontr > 0)
        w.filtry << QStringLiteral("-Kontrahent : ") + sNazwaKontrahenta();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrane Magazyn : ") + sFiltrMagazynu();
    sFiltr += iKod == -1 ? QStringLiteral("   Wszystkie Dokumenty")
                         : iKod == -10 ? QStringLiteral("  ZUŻYCIE") : QStringLiteral("   Dokumenty : ") + cmbRodzaj->currentText();
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    w.filtry << sFiltr;
    // The price heading is left blank in the summary, because only detail rows fill that column.
    w.kolumny = {{QStringLiteral("Lp"), 0},         {QStringLiteral("K.M"), 30},          {QStringLiteral("Indeks"), 60},
                 {QStringLiteral("Nazwa"), 150},    {QStringLiteral("I l o ś ć"), 330, true}, {QStringLiteral("J.m"), 420},
                 {bSzczegoly ? QStringLiteral("Cena") : QString(), 450, true}, {QStringLiteral("W a r t o ś ć"), 560, true}};
    Przeliczniki przeliczniki;
    int lp = 1;
    int iIndeks = 0, iKontrBiez = 0;
    // Stays true until an item is printed, so a result that is empty or has no marked item gets no
    // footer.
    bool bPierwszy = true;
    QString sJmIndeksu, sKontrNazwa;
    Decimal iloscInd(0, 4), wartoscInd(0, 2), iloscKontr(0, 4), wartoscKontr(0, 2);
    // Closes a counterparty and resets only its own totals. It prints sKontrNazwa, so it must run
    // before that name is taken from the next row.
    const auto stopkaKontr = [&] {
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), sKontrNazwa, sIlosc(iloscKontr), sJmIndeksu, QString(),
                                          sKwota(wartoscKontr)}));
        iloscKontr = Decimal(0, 4);
        wartoscKontr = Decimal(0, 2);
    };
    // The last counterparty of an item is closed first, so its line stands above the item's total.
    // Must be called before sJmIndeksu changes to the next item's unit.
    const auto stopkaIndeksu = [&] {
        stopkaKontr();
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), QStringLiteral("Razem indeks:"), sIlosc(iloscInd), sJmIndeksu,
                                          QString(), sKwota(wartoscInd)}));
        iloscInd = Decimal(0, 4);
        wartoscInd = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        // An item not marked prints nothing and adds nothing.
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        const int kontr = num(*q, "ID_KONTRAHENTA");
        // Rows for item 1 with counterparty 5, item 1 with 7 and item 2 with 7 show both cases.
        // The second row closes only counterparty 5; the third closes counterparty 7 and item 1,
        // although the counterparty is the same, because the item is tested first.
        if (bPierwszy || indeks != iIndeks) {
            if (!bPierwszy)
                stopkaIndeksu();
            iIndeks = indeks;
            iKontrBiez = kontr;
            sJmIndeksu = txt(*q, "INDEKS_JM_OPIS");
            // The running number counts printed items, not documents, so unmarked items leave no
            // gaps.
            w.vDodaj(Rodzaj::Naglowek, komorki({QString::number(lp++) + QLatin1Char('.'), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                                                txt(*q, "INDEKS_NAZWA")}));
            bPierwszy = false;
        } else if (kontr != iKontrBiez) {
            stopkaKontr();
            iKontrBiez = kontr;
        }
        // Updated only after the footers above have printed the previous name.
        sKontrNazwa = txt(*q, "KONTRAHENT_NAZWA");
        const Decimal ilosc = dec(*q, "ILOSC", 4);
        const Decimal wartosc = dec(*q, "WARTOSC");
        // Quantities in different units cannot be added, so each is converted from the document's
        // unit to the item's first. The result is brought to three decimals row by row, so the
        // totals are sums of the converted figures as they stand at that precision.
        const Decimal przel =
            przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "INDEKS_JM"), txt(*q, "INDEKS_SYMBOL"), txt(*q, "MAGAZYN_NR"))
                .rescaled(3);
        iloscInd += przel;
        iloscKontr += przel;
        wartoscInd += wartosc;
        wartoscKontr += wartosc;
        // Detail rows reuse the item columns: the document code, with K for a correction, goes
        // under the item code, and the number with the date under the name.
        if (bSzczegoly)
            w.vDodaj(Rodzaj::Wiersz,
                     komorki({QString(), QString(), txt(*q, "KOD_DOKUMENTU_SYMBOL") + (num(*q, "KOREKTA") == 1 ? QStringLiteral(" K") : QString()),
                              QString::number(num(*q, "NR_DOKUMENTU")) + QStringLiteral("   ") +
                                  sDzien(q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date()),
                              sIlosc(ilosc), txt(*q, "JM_OPIS"), sCena(dec(*q, "CENA")), sKwota(wartosc)}));
    }
    // No further row follows the last item to trigger its footers, so they are printed here.
    if (!bPierwszy)
        stopkaIndeksu();
    // An empty list still gets its closing row and counts as success.
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}

// Prints documents warehouse by warehouse. Positions are read up front with the same filter and
// looked up by document ID, which avoids a query per document. Totals run on two levels: the ones
// ending in Mag are reset after each warehouse, the others cover the whole statement.
bool TfrmZestawienieDok::bDokumenty(Wydruk &w, int iKod, int iKontr)
{
    const bool bM22 = iWariant == 22, bM23 = iWariant == 23;
    const bool bSzczegoly = bM23 || rgCzySumar->indeks() == 0;
    const bool bWszystkie = iMagazyn() == -1;
    // One filter for the documents and their positions, every value bound.
    QString sWarunek = QStringLiteral(" WHERE w.ID > 0 AND a.DATA_DOKUMENTU BETWEEN ? AND ?");
    // The values must stand in the order of the question marks in sWarunek, so each condition adds
    // its own right away. Warehouse 2, kind 5, numbers 0 to 9999 and counterparty 7 give: from,
    // to, 2, 5, 0, 9999, 7. Both queries use this list.
    QVariantList p{polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date())};
    if (iMagazyn() > 0) {
        sWarunek += QStringLiteral(" AND a.ID_MAGAZYNU = ?");
        p << iMagazyn();
    }
    // Variant 23 fixes the kind itself and lists only documents whose two values differ. In SQL a
    // NULL on either side makes the comparison unknown, so such a row would be left out.
    if (bM23)
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK = 1 AND a.WARTOSC <> a.WARTOSC_FAKTURY");
    else if (iKod >= 0) {
        // The number range applies only to a single chosen kind. BETWEEN matches nothing when the
        // lower bound exceeds the upper.
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK = ? AND a.NR_DOKUMENTU BETWEEN ? AND ?");
        p << iKod << spOd->value() << spDo->value();
    } else if (iKod == -10)
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK > 0 AND k.CZY_ZUZYCIE = 1");
    else
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK > 0");
    if (iKontr > 0) {
        sWarunek += QStringLiteral(" AND a.ID_KONTRAHENTA = ?");
        p << iKontr;
    }
    // Shared by both queries, since sWarunek refers to the aliases a, w and k defined here.
    const QString sZrodlo = QStringLiteral(" FROM XQ_DOKUMENTY a JOIN KL_MAGAZYNY w ON w.ID = a.ID_MAGAZYNU "
                                           "LEFT JOIN XQ_KODY_DOK k ON k.ID = a.ID_KODU_DOK ");
    // ZNAK descending lists receipts (1 or more) before issues (below 1), either throughout a
    // warehouse or within each day.
    const QString sPorzadek = bM23 ? QStringLiteral("a.NR_DOKUMENTU")
                                   : rgUklad->indeks() == 0 ? QStringLiteral("a.ZNAK DESC, a.NR_DOKUMENTU")
                                                            : QStringLiteral("a.DATA_DOKUMENTU, a.ZNAK DESC, a.NR_DOKUMENTU");
    // Sorting by warehouse first is what lets the loop below detect a change of warehouse.
    // ID_MAGAZYNU after the number separates warehouses that share a number, and a.ID settles
    // remaining ties.
    auto q = otworz(QStringLiteral("SELECT a.ID, a.ID_MAGAZYNU, w.NR_MAGAZYNU, w.NAZWA_MAGAZYNU, a.ID_KODU_DOK, k.KOD, a.KOREKTA, "
                                   "a.NR_DOKUMENTU, a.DATA_DOKUMENTU, a.ZNAK, a.WARTOSC, a.WARTOSC_FAKTURY, mm.NR_MAGAZYNU AS NR_MM, "
                                   "COALESCE(c.PELNA, c.NAZWA_JV) AS KONTRAHENT") +
                        sZrodlo +
                        QStringLiteral("LEFT JOIN KL_KONTAKT c ON c.ID = a.ID_KONTRAHENTA LEFT JOIN KL_MAGAZYNY mm ON mm.ID = a.ID_MAGAZYNU_MM") +
                        sWarunek + QStringLiteral(" ORDER BY w.NR_MAGAZYNU, a.ID_MAGAZYNU, ") + sPorzadek + QStringLiteral(", a.ID"),
                    p);
    if (!q)
        return false;
    // The positions of the same documents, merged in M2.2 by account, item, unit, series, price
    // and cost account.
    QMap<int, QList<QStringList>> pozycje;
    if (bSzczegoly && !bM23) {
        // Serves as both the SELECT list and the GROUP BY list. Adding or moving a field shifts
        // the field numbers read below, the poz indexes and the numbers in ORDER BY, where 1, 3, 6
        // and 7 are document, item code, series and price.
        const QString sPola = QStringLiteral("b.ID_DOKUMENTU, km.KM, i.INDEKS, i.NAZWA, j.SYMBOL, b.SERIA, b.CENA, pk.NAZWA_WYSWIETLANA");
        // In M2.2 two positions alike in every grouped field, with quantities 2 and 3, become one
        // row of 5. The IDs added to the grouping keep apart items, units or accounts that merely
        // share a name.
        auto qp = otworz(QStringLiteral("SELECT ") + sPola + (bM22 ? QStringLiteral(", SUM(b.ILOSC), SUM(b.WARTOSC)") : QStringLiteral(", b.ILOSC, b.WARTOSC")) +
                             sZrodlo +
                             QStringLiteral("JOIN XQ_DOK_POZ b ON b.ID_DOKUMENTU = a.ID LEFT JOIN KL_INDEKSY i ON i.ID = b.ID_INDEKSU "
                                            "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = b.ID_MIARY "
                                            "LEFT JOIN JV_PLANKONT pk ON pk.ID = b.ID_KONTA_JV") +
                             sWarunek +
                             (bM22 ? QStringLiteral(" GROUP BY ") + sPola + QStringLiteral(", b.ID_INDEKSU, b.ID_MIARY, b.ID_KONTA_JV ORDER BY 1, 3, 6, 7")
                                   : QStringLiteral(" ORDER BY b.ID_DOKUMENTU, b.ID")),
                         p);
        if (!qp)
            return false;
        // Field 0 is the map key, so poz[n] holds field n + 1. NULL prices, quantities and values
        // are formatted as a default Decimal.
        for (; !qp->eof(); qp->next())
            pozycje[qp->field(0).asInteger()] << QStringList{qp->field(1).asString(), qp->field(2).asString(), qp->field(3).asString(),
                                                            qp->field(4).asString(), qp->field(5).asString().trimmed(),
                                                            sCena(qp->field(6).isNull() ? Decimal() : qp->field(6).asDecimal()),
                                                            qp->field(7).asString().trimmed(),
                                                            sIlosc(qp->field(8).isNull() ? Decimal() : qp->field(8).asDecimal()),
                                                            sKwota(qp->field(9).isNull() ? Decimal() : qp->field(9).asDecimal())};
    }

    w.sKod = bM23 ? QStringLiteral("M2.3") : bM22 ? QStringLiteral("M2.2") : QStringLiteral("M2");
    w.sTytul = bM23 ? QStringLiteral("Różnice wartości :  PZ  i Faktury") : QStringLiteral("Zestawienie dokumentów");
    w.sOkres = sOkres();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral(" Magazyn: ") + sFiltrMagazynu();
    if (!bM23 && iKod >= 0)
        sFiltr += QStringLiteral("   Dokumenty : ") + cmbRodzaj->currentText() + QStringLiteral("    Od:") + QString::number(spOd->value()) +
                  QStringLiteral(" - ") + QString::number(spDo->value());
    else if (!bM23 && iKod == -10)
        sFiltr += QStringLiteral("   Dokumenty : ZUŻYCIE");
    if (iKontr > 0)
        w.filtry << QStringLiteral(" Kontrahent : ") + sNazwaKontrahenta();
    if (!sFiltr.isEmpty())
        w.filtry << sFiltr;
    // Cells are matched to columns by order, so the detail rows below must follow these lists: 8
    // cells for M2.3, 11 for M2.2 with the item name last, and 9 otherwise.
    if (bM23)
        w.kolumny = {{QStringLiteral("Lp"), 0},     {QStringLiteral("R.d"), 30},   {QStringLiteral("Nr.dok."), 70},
                     {QStringLiteral("Data"), 120}, {QString(), 190},              {QStringLiteral("Wartość PZ"), 420, true},
                     {QStringLiteral("Wartość faktury"), 520, true}, {QStringLiteral("Różnica"), 620, true}};
    else if (bM22)
        w.kolumny = {{QStringLiteral("Mag."), 0},  {QStringLiteral("Nr.dok."), 30}, {QStringLiteral("Data"), 95},
                     {QStringLiteral("Konto kosztów"), 155}, {QStringLiteral("KM"), 240}, {QStringLiteral("Indeks"), 265},
                     {QStringLiteral("Ilość"), 345, true}, {QStringLiteral("J.m"), 410}, {QStringLiteral("Cena"), 440, true},
                     {QStringLiteral("Wartość"), 500, true}, {QStringLiteral("Nazwa asortymentu"), 572}};
    else
        w.kolumny = {{QStringLiteral("Lp"), 0},    {QStringLiteral("R.d"), 30},    {QStringLiteral("Nr.dok."), 70},
                     {QStringLiteral("Data"), 120}, {QStringLiteral("Nazwa asortymentu"), 190}, {QStringLiteral("Ilość"), 400, true},
                     {QStringLiteral("J.m"), 470},  {QStringLiteral("Cena"), 500, true}, {QStringLiteral("Wartość"), 580, true}};

    Decimal przychodMag(0, 2), rozchodMag(0, 2), przychod(0, 2), rozchod(0, 2), fakturyMag(0, 2), faktury(0, 2);
    // A current warehouse of 0 means none has been opened yet, so no footer is due.
    int iMagBiez = 0, lp = 1, iMagazynow = 0;
    QString sMag;
    // Closes the current warehouse and resets its totals. It uses sMag, so it must run before the
    // next warehouse's number is stored. In M2.3 the difference is invoice minus receipt: 100.00
    // received and 120.00 invoiced gives 20.00.
    const auto stopkaMagazynu = [&] {
        if (bM23)
            w.vDodaj(Rodzaj::Stopka, {QString(), QStringLiteral("R a z e m  magazyn : ") + sMag, QString(), QString(), QString(),
                                      sKwota(przychodMag), sKwota(fakturyMag), sKwota(fakturyMag - przychodMag)}, true);
        else {
            w.vDodaj(Rodzaj::Stopka, {QStringLiteral("R a z e m  magazyn : ") + sMag, QString(), QString(), QString(),
                                      QStringLiteral("Razem dok.przychodowe:"), QString(), QString(), QString(), sKwota(przychodMag)}, true);
            w.vDodaj(Rodzaj::Wiersz, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dok.rozchodowe:"), QString(),
                                      QString(), QString(), sKwota(rozchodMag)}, true);
        }
        przychodMag = rozchodMag = fakturyMag = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int iMag = num(*q, "ID_MAGAZYNU");
        if (iMag != iMagBiez) {
            if (iMagBiez)
                stopkaMagazynu();
            iMagBiez = iMag;
            sMag = txt(*q, "NR_MAGAZYNU");
            lp = 1;
            // The last argument asks for a new page from the second warehouse on; the first one
            // has nothing before it to separate.
            w.vDodaj(Rodzaj::Naglowek, {QStringLiteral("Magazyn : ") + sMag + QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU")}, true,
                     iMagazynow > 0 && !bM23 && rgStrona->indeks() == 0);
            ++iMagazynow;
        }
        const int iDok = num(*q, "ID"), iKodDok = num(*q, "ID_KODU_DOK");
        const Decimal wartosc = dec(*q, "WARTOSC").rescaled(2);
        const QString sKod = txt(*q, "KOD") + (num(*q, "KOREKTA") == 1 ? QStringLiteral("/K") : QString());
        const QString sNr = QString::number(num(*q, "NR_DOKUMENTU"));
        const QString sData = sDzien(q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date());
        // M2.3 needs one line per document and no split into receipts and issues, so the rest of
        // the loop is skipped. Here przychod gathers the receipt values.
        if (bM23) {
            const Decimal faktura = dec(*q, "WARTOSC_FAKTURY").rescaled(2);
            przychodMag += wartosc;
            przychod += wartosc;
            fakturyMag += faktura;
            faktury += faktura;
            w.vDodaj(Rodzaj::Wiersz, {QString::number(lp++) + QLatin1Char('.'), sKod, sNr, sData, txt(*q, "KONTRAHENT"), sKwota(wartosc),
                                      sKwota(faktura), sKwota(faktura - wartosc)});
            continue;
        }
        // Issues to the issues; any other to the warehouse's receipts and, but for an opening
        // balance, to the statement's.
        if (num(*q, "ZNAK") < 1) {
            rozchodMag += wartosc;
            rozchod += wartosc;
        } else {
            przychodMag += wartosc;
            // Kind 0 gets this far only when it was chosen by itself, as the other filters exclude
            // it. An opening balance of 100 then adds 100 to the warehouse total and nothing to
            // the statement's.
            if (iKodDok != 0)
                przychod += wartosc;
        }
        QString sOpis;
        // Kinds 101 and 102 are transfers to and from another warehouse, whose number is put
        // before the counterparty's name.
        if (iKodDok == 101)
            sOpis = QStringLiteral("Przesunięto na magazyn : ") + txt(*q, "NR_MM") + QStringLiteral("  ");
        else if (iKodDok == 102)
            sOpis = QStringLiteral("Przesunięto z magazynu: ") + txt(*q, "NR_MM") + QStringLiteral("  ");
        sOpis += txt(*q, "KONTRAHENT");
        // The value stands in the heading only in the summary; with positions it appears in the
        // document's footer instead. M2.2 has no heading because its rows repeat the warehouse,
        // document and date.
        if (!bM22)
            w.vDodaj(Rodzaj::Naglowek, {QString::number(lp) + QLatin1Char('.'), sKod, sNr, sData, sOpis, QString(), QString(), QString(),
                                        bSzczegoly ? QString() : sKwota(wartosc)});
        ++lp;
        if (!bSzczegoly)
            continue;
        // A document without positions yields an empty list, so only its footer follows.
        for (const QStringList &poz : pozycje.value(iDok)) {
            // poz: account, item code, item name, unit, series, price, cost account, quantity, value
            if (bM22)
                w.vDodaj(Rodzaj::Wiersz, {sMag, sKod + QLatin1Char(' ') + sNr, sData, poz[6], poz[0], poz[1], poz[7], poz[3], poz[5], poz[8],
                                          poz[2]});
            else
                w.vDodaj(Rodzaj::Wiersz, {QString(), QString(), poz[1], QString(), poz[2], poz[7], poz[3], poz[5], poz[8]});
        }
        // The footer shows the value stored with the document, not a sum of the positions printed
        // above it.
        if (bM22)
            w.vDodaj(Rodzaj::Stopka, {QString(), QString(), QString(), QStringLiteral("Razem dokument: ") + sKod + QLatin1Char(' ') + sNr,
                                      QString(), QString(), QString(), QString(), QString(), sKwota(wartosc)});
        else
            w.vDodaj(Rodzaj::Stopka, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dokument:"), QString(), QString(),
                                      QString(), sKwota(wartosc)});
    }
    // The last warehouse has no successor to trigger its footer.
    if (iMagBiez)
        stopkaMagazynu();
    // Grand totals and the closing row belong to a statement over all warehouses; otherwise the
    // warehouse footer ends the print. With no documents the totals are printed as zero.
    if (bWszystkie) {
        if (bM23)
            w.vDodaj(Rodzaj::Podsumowanie, {QString(), QStringLiteral("R a z e m  wszystkie magazyny  :"), QString(), QString(), QString(),
                                            sKwota(przychod), sKwota(faktury), sKwota(faktury - przychod)});
        else {
            w.vDodaj(Rodzaj::Podsumowanie, {QStringLiteral("R a z e m  wszystkie magazyny  :"), QString(), QString(), QString(),
                                            QStringLiteral("Razem dok.przychodowe:"), QString(), QString(), QString(), sKwota(przychod)});
            w.vDodaj(Rodzaj::Podsumowanie, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dok.rozchodowe:"), QString(),
                                            QString(), QString(), sKwota(rozchod)});
        }
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}
