/*
 * Prints the item catalogue, optionally limited to one material account, sorted by code, name or
 * SWW. The constructor adapts the shared statement form by adding two choices and hiding the
 * warehouse and item selections, which the query does not use. bPrzygotuj then reads the choices,
 * runs one query and fills the Wydruk with a row per item.
 */
#include "tfrmzestawienieindeksy.h"

#include "zestawieniapola.h"

#include <fb/sql.h>
#include <ui/messagebox.h>

#include <QLabel>

TfrmZestawienieIndeksy *frmZestawienieIndeksy = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieIndeksy::TfrmZestawienieIndeksy(QWidget *owner, bool bZDokumentow)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieIndeksy"), owner, bZDokumentow, 0)
{
    frmZestawienieIndeksy = this;
    // Starts on index 1, the order by name. The options must stay in the order of porzadki in
    // bPrzygotuj, which is indexed by this choice.
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk asortymentów w układzie indeksów"), QStringLiteral("Wydruk asortymentów w układzie nazwy"),
                         QStringLiteral("Wydruk asortymentów w układzie SWW")},
                        1);
    rgID = new Wybor(this, QStringLiteral("rgID"), QStringLiteral("Czy wydrukować ID asortymentu"), {QStringLiteral("Nie"), QStringLiteral("Tak")});
    vZbuduj({new QLabel(QStringLiteral("Wydruk kartoteki asortymentów"), this), rgUklad, rgID}, 0,
            QStringLiteral("Wydruk rodzajami dokumentów"));
    rgCzyWybranyKM->setTitle(QStringLiteral("Konta materiałowe"));
    rgCzyWybranyMagazyn->hide();
    rgCzyWybraneIndeksy->hide();
    grdIndeksy->hide();
    lblZaznacz->hide();
    setCaption(QStringLiteral("Wydruk asortymentow"));
    m_pozycja = QPoint(300, 100);
    m_rozmiar = QSize(370, 340);
    move(m_pozycja);
    resize(m_rozmiar);
}

TfrmZestawienieIndeksy::~TfrmZestawienieIndeksy()
{
    // A newer form may have taken over the pointer, which must then stay.
    if (frmZestawienieIndeksy == this)
        frmZestawienieIndeksy = nullptr;
}

// Returns false, with w untouched, when no account is chosen or the query fails; an empty
// catalogue still succeeds.
bool TfrmZestawienieIndeksy::bPrzygotuj(Wydruk &w)
{
    // Zero means an account was asked for but not chosen. A positive value filters by it, and a
    // negative one lists all accounts.
    if (iKM() == 0) {
        ui::showMessage(this, QStringLiteral("Nie wybrano Konta materiałowego"));
        return false;
    }
    // A column name cannot be bound as a parameter, so the order comes from this fixed list and
    // the index is clamped to it. UPPER makes the name order ignore case.
    static const char *const porzadki[] = {"i.INDEKS", "UPPER(i.NAZWA)", "i.SWW"};
    QVariantList p;
    QString sWarunek;
    if (iKM() > 0) {
        sWarunek = QStringLiteral(" AND i.ID_KM = ?");
        p << iKM();
    }
    auto q = otworz(QStringLiteral("SELECT i.ID, i.INDEKS, i.NAZWA, i.SWW, km.KM, j.SYMBOL FROM KL_INDEKSY i "
                                   "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = i.ID_MIARY "
                                   "WHERE i.ID > 0") +
                        sWarunek + QStringLiteral(" ORDER BY i.ID_KM, ") + QLatin1String(porzadki[std::clamp(rgUklad->indeks(), 0, 2)]) +
                        QStringLiteral(", i.ID"),
                    p);
    if (!q)
        return false;
    w.sKod = QStringLiteral("M9");
    w.sTytul = QStringLiteral("Kartoteka asortymentów");
    if (iKM() > 0)
        w.filtry << sFiltrKM();
    w.kolumny = {{QStringLiteral("Lp"), 0},   {QStringLiteral("K.m."), 40},  {QStringLiteral("Indeks"), 75}, {QStringLiteral("J.m."), 175},
                 {QStringLiteral("Nazwa"), 215}, {QStringLiteral("SWW"), 520}, {QStringLiteral("ID"), 640, true}};
    // Without IDs the column keeps its heading and place, and only its cells are empty.
    const bool bID = rgID->indeks() == 1;
    int lp = 0;
    // Cells follow the printed columns rather than the SELECT list, hence the field order 4, 1, 5,
    // 2, 3, 0.
    for (; !q->eof(); q->next())
        w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), q->field(4).asString(), q->field(1).asString(),
                                          q->field(5).asString(), q->field(2).asString(), q->field(3).asString(),
                                          bID ? QString::number(q->field(0).asInteger()) : QString()}));
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}
