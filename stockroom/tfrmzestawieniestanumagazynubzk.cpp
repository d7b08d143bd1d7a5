/*
 * Prints the item stock of one warehouse, given by the caller, as of a chosen day. The constructor
 * builds a window with a sort choice and a date; the print action calls vDrukuj, which lets
 * bPrzygotuj fill a Wydruk and opens the preview only if that succeeds. bPrzygotuj reads the query
 * once, row by row, and closes item and warehouse groups when their IDs change, so it depends on
 * the sort order of the query. On closing, the window enables its owner again if it was told to.
 */
#include "tfrmzestawieniestanumagazynubzk.h"

#include "zestawieniapola.h"

#include "tdmm2.h"
#include "corelib/printing/cpieczatka.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmZestawienieStanuMagazynuBZK *frmZestawienieStanuMagazynuBZK = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieStanuMagazynuBZK::TfrmZestawienieStanuMagazynuBZK(QWidget *owner, bool bWlaczWlasciciela, int iMagazyn,
                                                                 int iZapas)
    : ui::MdiChild(QStringLiteral("TfrmZestawienieStanuMagazynuBZK")), iMagazyn(iMagazyn), iZapas(iZapas),
      m_bWlaczWlasciciela(bWlaczWlasciciela)
{
    frmZestawienieStanuMagazynuBZK = this;
    if (bWlaczWlasciciela)
        m_owner = owner;
    setCaption(QStringLiteral("Stan magazynu w/g asortymentów"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The last day of the working date's month.
    QDate dzien = dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
    if (!dzien.isValid())
        dzien = QDate::currentDate();
    // The order heads the focus chain and the day ends it: a day's field keeps Tab for its own
    // parts.
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Asortymenty w układzie ( Mag, KM , Symboli indeksów )"),
                         QStringLiteral("Asortymenty w układzie ( Mag, KM,  Nazwy asortymentu )")});
    auto *actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj (Ctrl+P)"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Wydruk asortymentami"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    // daysInMonth gives the last day, leap years included: a working date of 10 February 2024
    // proposes 29 February 2024.
    DateTimePickerDo = ui::named(new ui::DateEdit(QDate(dzien.year(), dzien.month(), dzien.daysInMonth()), this),
                                 QStringLiteral("DateTimePickerDo"));
    DateTimePickerDo->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    auto *uklad = new QVBoxLayout(this);
    auto *daty = new QHBoxLayout;
    daty->addWidget(new QLabel(QStringLiteral("Stan na dzień :"), this));
    daty->addWidget(DateTimePickerDo);
    daty->addStretch(1);
    uklad->addLayout(daty);
    uklad->addWidget(rgUklad);
    uklad->addStretch(1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    setMinimumSize(300, 200);
    // The window opens at its natural size, but never smaller than 350 by 200.
    resize(sizeHint().expandedTo(QSize(350, 200)));
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawienieStanuMagazynuBZK::~TfrmZestawienieStanuMagazynuBZK()
{
    if (frmZestawienieStanuMagazynuBZK == this)
        frmZestawienieStanuMagazynuBZK = nullptr;
}

bool TfrmZestawienieStanuMagazynuBZK::bPrzygotuj(Wydruk &w)
{
    const QDate dzien = DateTimePickerDo->date();
    // The query covers the chosen day's month from its first day up to that day.
    const QDate od(dzien.year(), dzien.month(), 1);
    w.sKod = QStringLiteral("M5");
    w.sTytul = QStringLiteral("Zestawienie stanów");
    w.sOkres = QStringLiteral("na dzień: ") + sDzien(dzien);
    w.filtry << QString();
    w.bStopkaWlasna = true;
    w.sStopkaLewa = CPieczatka::sStopkaInstalacji();
    w.kolumny = {{QStringLiteral("Lp"), 0},      {QStringLiteral("Indeks"), 30},       {QStringLiteral("Nazwa"), 120},
                 {QStringLiteral("Ilość"), 330, true}, {QStringLiteral("J.m"), 440},  {QStringLiteral("Cena"), 480, true},
                 {QStringLiteral("Wartość"), 580, true}};
    // The warehouse given, every account, zero lines left out.
    const QString sPorzadek = rgUklad->indeks() == 1 ? QStringLiteral("s.INDEKS_NAZWA") : QStringLiteral("s.INDEKS_SYMBOL");
    // The loop below compares a row only with the one before it, so rows of one warehouse, and
    // within it of one item, have to arrive side by side. ID_INDEKSU comes after the symbol or
    // name to separate items that share it.
    auto q = otworz(QStringLiteral("SELECT s.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS JM_INDEKSU_OPIS, w.NAZWA_MAGAZYNU "
                                   "FROM XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, -1, 1) s "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = s.JM_INDEKSU "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU ORDER BY s.MAGAZYN_NUMER, s.KM_SYMBOL, ") +
                        sPorzadek + QStringLiteral(", s.ID_INDEKSU, s.CENA, s.ID_MIARY, s.SERIA"),
                    {polnoc(od), polnoc(dzien), iMagazyn});
    if (!q)
        return false;
    // Apart from the message, this guarantees that the closing footers after the loop have a group
    // to close.
    if (q->eof()) {
        ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
        return false;
    }
    Przeliczniki przeliczniki;
    Decimal razemMag(0, 2);
    int lp = 0;
    QString sMag;
    // The state of the open groups: the IDs being compared, and the number of lines written for
    // the current item.
    int iMag = 0, iIndeks = 0, iWierszy = 0;
    Decimal iloscInd(0, 4), wartoscInd(0, 2);
    QString sJmIndeksu;
    bool bPierwszy = true;
    // Ends an item. The sum is printed only from two lines up, as one line is its own sum, but the
    // counters are cleared either way so that nothing carries over to the next item.
    const auto stopkaIndeksu = [&] {
        if (iWierszy >= 2)
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem:"), sIlosc(iloscInd), sJmIndeksu, QString(),
                                              sKwota(wartoscInd)}));
        iloscInd = Decimal(0, 4);
        wartoscInd = Decimal(0, 2);
        iWierszy = 0;
    };
    // Ends a warehouse. It prints sMag as it stands, so it must be called before sMag changes.
    const auto stopkaMagazynu = [&] {
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("R a z e m   M a g a z y n : ") + sMag, QString(), QString(),
                                          QString(), sKwota(razemMag)}),
                 true);
        razemMag = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int mag = num(*q, "ID_MAGAZYNU"), indeks = num(*q, "ID_INDEKSU");
        const QString sSymbol = txt(*q, "INDEKS_SYMBOL");
        if (bPierwszy || mag != iMag) {
            if (!bPierwszy) {
                // The item is closed before its warehouse, so that its sum is printed above the
                // warehouse total, and both run while sMag still names the old one.
                stopkaIndeksu();
                stopkaMagazynu();
            }
            iMag = mag;
            sMag = txt(*q, "MAGAZYN_NUMER");
            lp = 0;
            w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + sMag + QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU")}),
                     true);
            // Zero marks that no item is open. If item 7 ends one warehouse and begins the next,
            // the comparison below still sees a change and gives it a new numbered line, and
            // stopkaIndeksu is not called a second time.
            iIndeks = 0;
        }
        const Decimal ilosc = dec(*q, "ILOSC", 4), wartosc = dec(*q, "WARTOSC");
        if (bPierwszy || indeks != iIndeks) {
            if (!bPierwszy && iIndeks != 0)
                stopkaIndeksu();
            iIndeks = indeks;
            sJmIndeksu = txt(*q, "JM_INDEKSU_OPIS");
            // Only the first line of an item has a number, symbol and name; the lines after it
            // show the series instead.
            w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), sSymbol, txt(*q, "INDEKS_NAZWA"), sIlosc(ilosc),
                                              txt(*q, "JM_OPIS"), sCena(dec(*q, "CENA")), sKwota(wartosc)}));
        } else {
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), txt(*q, "SERIA"), sIlosc(ilosc), txt(*q, "JM_OPIS"),
                                              sCena(dec(*q, "CENA")), sKwota(wartosc)}));
        }
        // Cleared only here, because both group tests above need to know that this is the first
        // row.
        bPierwszy = false;
        ++iWierszy;
        // The sum is kept in the item's own unit, matching sJmIndeksu in its footer, while the
        // line shows the quantity in the unit of the row.
        iloscInd += przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "JM_INDEKSU"), sSymbol, sMag);
        wartoscInd += wartosc;
        razemMag += wartosc;
    }
    // No later row closes the last item and warehouse, so both are closed here in the same order
    // as in the loop.
    stopkaIndeksu();
    stopkaMagazynu();
    return true;
}

void TfrmZestawienieStanuMagazynuBZK::vDrukuj()
{
    Wydruk w;
    // A failed query or an empty result ends here without a preview.
    if (!bPrzygotuj(w))
        return;
    zestawienia::vPodglad(this, w);
}

void TfrmZestawienieStanuMagazynuBZK::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // The window is placed on its first showing only, with the size it already has, so later show
    // events leave it where the user put it.
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, QPoint(300, 0), size());
    }
}

void TfrmZestawienieStanuMagazynuBZK::closing()
{
    // The QPointer is null if the owner has been destroyed in the meantime.
    if (m_bWlaczWlasciciela && m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
