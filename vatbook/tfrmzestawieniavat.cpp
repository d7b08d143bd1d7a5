/*
 * Collects the choices for a VAT register, purchase or sales, and prints it by invoice or as a
 * summary. The handlers translate combo box rows into ids held in iRodzaj, iOkres, iRejestr and
 * iGrupa, where 0 in the last two means no narrowing. Changing the kind reloads the register and
 * group lists. The print action loads the figures for these ids and passes them to raport, which
 * builds a list of rows pointing into the figures and a table of columns. During layout one shared
 * index walks the rows, and a single function supplies the text of each cell.
 */
#include "tfrmzestawieniavat.h"
#include "listyvat.h"
#include "oknozestawienia.h"
#include "obliczenia.h"
#include "rejestrvat.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/wydrukraportu.h"

#include <ui/dialogparts.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TfrmZestawieniaVat *frmZestawieniaVat = nullptr;

namespace {

// Serves the upper line of the gross column; the other amounts go through sKwota. Rescaling to two
// places comes before formatting.
QString sBrutto(const sys::Decimal &k)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), k.rescaled(2));
}

} // namespace

TfrmZestawieniaVat::TfrmZestawieniaVat(QWidget *owner, int iTryb)
    : TfrmOknoZestawienia(QStringLiteral("TfrmZestawieniaVat"), owner, iTryb)
{
    setCaption(QStringLiteral("Zestawienia VAT"));
    setMinimumSize(520, 380);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    cmbRodzaj->addItems({QStringLiteral("1  -  Zakup      "), QStringLiteral("2  -  Sprzedaż ")});
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    pola->addRow(QStringLiteral("Rejestr:"), cmbRodzaj);
    pola->addRow(QStringLiteral("Okres Vat:"), cmbOkres);
    uklad->addLayout(pola);

    // Builds one group with two choices. The buttons and the list are passed by reference or
    // pointer so that the window's own members get set; a null lista makes a group without a list,
    // as for the print mode.
    auto grupa = [this, uklad](const QString &tytul, QRadioButton *&a, const QString &ta, QRadioButton *&b, const QString &tb,
                               QComboBox **lista, const char *nA, const char *nB, const char *nL) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QGridLayout(g);
        a = ui::named(new QRadioButton(ta, g), QString::fromLatin1(nA));
        b = ui::named(new QRadioButton(tb, g), QString::fromLatin1(nB));
        // The first choice is the default, and for registers and groups it means no narrowing. No
        // handler is connected yet, so this triggers nothing.
        a->setChecked(true);
        l->addWidget(a, 0, 0);
        l->addWidget(b, 0, 1);
        if (lista) {
            // The list under the choice, as wide as the group: register and group names are long.
            *lista = ui::named(new QComboBox(g), QString::fromLatin1(nL));
            (*lista)->setVisible(false);
            (*lista)->setMinimumContentsLength(30);
            l->addWidget(*lista, 1, 0, 1, 2);
        }
        uklad->addWidget(g);
    };
    grupa(QStringLiteral("Selekcja"), rbWszystkieRejestry, QStringLiteral("Wszystkie rejestry"), rbWybranyRejestr,
          QStringLiteral("Wybrany rejestr"), &cmbRejestr, "rbWszystkieRejestry", "rbWybranyRejestr", "cmbRejestr");
    grupa(QStringLiteral("Wybór"), rbWszystkieGrupy, QStringLiteral("Wszystkie grupy"), rbWybranaGrupa,
          QStringLiteral("Wybrana grupa"), &cmbGrupa, "rbWszystkieGrupy", "rbWybranaGrupa", "cmbGrupa");
    grupa(QStringLiteral("Wydruk:"), rbFakturami, QStringLiteral("  fakturami"), rbSumarycznie, QStringLiteral("  sumarycznie"),
          nullptr, "rbFakturami", "rbSumarycznie", "");
    auto *przyciski = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("&Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Ctr-P"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    przyciski->addStretch();
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnAnuluj);
    btnPomoc = ui::named(new QPushButton(QStringLiteral("Pomoc"), this), QStringLiteral("btnPomoc"));
    btnPomoc->setToolTip(QStringLiteral("F1 - pomoc"));
    // Keeps help from becoming the button that Enter presses in a dialog.
    btnPomoc->setAutoDefault(false);
    // The pictures stand beside the captions, which keep their access keys.
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}, {btnAnuluj, 0}});
    ui::setListFaces(dmMain ? sesjaMain()->PobierzFiltry() : nullptr, {{btnPomoc, 5}});
    // The button triggers the window's existing help action, so both take the same path. If there
    // is no such direct child, the button stays without effect.
    if (QAction *pomoc = findChild<QAction *>(QStringLiteral("actHelp"), Qt::FindDirectChildrenOnly))
        connect(btnPomoc, &QPushButton::clicked, pomoc, &QAction::trigger);
    przyciski->addSpacing(8);
    przyciski->addWidget(btnPomoc);
    uklad->addStretch();
    uklad->addLayout(przyciski);

    // The periods of the year; the session's period chosen.
    iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;
    bWczytajOkresy(this, m_okresy, {cmbOkres}, iOkres);
    // When the loader selects no row, the session's period must not remain as a hidden choice, so
    // the value goes back to 0.
    if (cmbOkres->currentIndex() < 0)
        iOkres = 0;
    // Has to come after the groups are built, because it reads their buttons and fills their
    // lists.
    vWczytajListy();

    // Row 0 is purchase (1) and row 1 is sales (2). The register list depends on the kind, so
    // iRodzaj must be set before the lists are reloaded.
    connect(cmbRodzaj, &QComboBox::currentIndexChanged, this, [this](int i) {
        iRodzaj = i + 1;
        vWczytajListy();
    });
    connect(cmbOkres, &QComboBox::currentIndexChanged, this,
            [this](int i) { iOkres = i >= 0 && i < int(m_okresy.size()) ? m_okresy[i] : 0; });
    // Applies one rule to registers and groups alike: the id of the selected row while the second
    // button is checked, otherwise 0. With ids 7 and 9 and row 1 selected the result is 9, and 0
    // once the button is released. An empty list has row -1 and also gives 0.
    auto wybor = [](QRadioButton *wybrany, QComboBox *lista, std::vector<int> &ids, int &cel) {
        lista->setVisible(wybrany->isChecked());
        const int i = lista->currentIndex();
        cel = wybrany->isChecked() && i >= 0 && i < int(ids.size()) ? ids[i] : 0;
    };
    // Both the button and the list can change the result, so each signal runs the same rule. The
    // lambdas copy wybor, which is local to the constructor, but reach the id vectors through
    // this, so they see reloaded lists.
    connect(rbWybranyRejestr, &QRadioButton::toggled, this, [=, this] { wybor(rbWybranyRejestr, cmbRejestr, m_rejestry, iRejestr); });
    connect(cmbRejestr, &QComboBox::currentIndexChanged, this, [=, this] { wybor(rbWybranyRejestr, cmbRejestr, m_rejestry, iRejestr); });
    connect(rbWybranaGrupa, &QRadioButton::toggled, this, [=, this] { wybor(rbWybranaGrupa, cmbGrupa, m_grupy, iGrupa); });
    connect(cmbGrupa, &QComboBox::currentIndexChanged, this, [=, this] { wybor(rbWybranaGrupa, cmbGrupa, m_grupy, iGrupa); });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaVat::vDrukuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmZestawieniaVat::~TfrmZestawieniaVat()
{
    // Only the window the global pointer refers to clears it, so closing an older one leaves a
    // newer one registered.
    if (frmZestawieniaVat == this)
        frmZestawieniaVat = nullptr;
}

// Refills the registers of the current kind and the groups, together with the id vectors that run
// parallel to the combo box rows. An earlier choice in either list is lost; the first entry takes
// its place if the second button is checked.
void TfrmZestawieniaVat::vWczytajListy()
{
    m_rejestry.clear();
    m_grupy.clear();
    // Clearing and adding items change the current row. With signals on, the handlers would run in
    // the middle of the reload and read ids from a half-filled list.
    cmbRejestr->blockSignals(true);
    cmbGrupa->blockSignals(true);
    cmbRejestr->clear();
    cmbGrupa->clear();
    // A failed read is reported here and goes no further, so the code below still restores the
    // signals and sets both ids from the rows read so far.
    try {
        for (const QStringList &r : listyvat::rejestry(iRodzaj)) {
            // The id and the text are added in step, since the row number is the only link between
            // them.
            m_rejestry.push_back(r.value(0).toInt());
            cmbRejestr->addItem(r.value(1));
        }
        for (const QStringList &g : listyvat::grupy()) {
            m_grupy.push_back(g.value(0).toInt());
            cmbGrupa->addItem(g.value(1));
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    cmbRejestr->blockSignals(false);
    cmbGrupa->blockSignals(false);
    // The handlers were muted, so the ids are set by hand. A combo box selects the first item
    // added to an empty list, which is why front() matches what is shown.
    iRejestr = rbWybranyRejestr->isChecked() && !m_rejestry.empty() ? m_rejestry.front() : 0;
    iGrupa = rbWybranaGrupa->isChecked() && !m_grupy.empty() ? m_grupy.front() : 0;
}

// The caller owns the returned report, and d must outlive it: the rows and the cell function keep
// pointers into d rather than copies. The title lines and the summary mode are read from the
// window's controls, so these must still show the choices d was loaded with.
report::Report *TfrmZestawieniaVat::raport(const CRejestrVat &d) const
{
    const bool bZakup = d.rodzaj == 1;
    const bool bSumarycznie = rbSumarycznie->isChecked();
    auto *r = new report::Report;
    r->title = bZakup ? QStringLiteral("Rejestr VAT zakupu") : QStringLiteral("Rejestr VAT sprzedaży");
    r->orientation = QPageLayout::Landscape;
    r->marginLeftMm = r->marginTopMm = r->marginRightMm = r->marginBottomMm = 10;
    // If no invoice was read the row list stays empty, and the report is still produced with its
    // headings.
    r->printIfEmpty = true;
    const qreal szer = r->printableWidth();

    // Title lines, the statement's number and the page on every page.
    auto *naglowek = r->addBand(report::BandType::PageHeader, 62);
    auto napis = [](report::Band *b, qreal x, qreal y, const QString &t, int px = 11, bool gruby = false) {
        auto *l = b->add<report::Label>(t);
        l->font = report::printFont(px, gruby);
        l->left = x;
        l->top = y;
        l->height = px + 5;
        return l;
    };
    // With no period selected the title simply ends after its caption.
    const QString okres = cmbOkres->currentIndex() >= 0 ? cmbOkres->currentText() : QString();
    const QString suffix = bSumarycznie ? QStringLiteral(" ( Sumarycznie )") : QString();
    // The summary mark follows the register name, or the text for all registers; a chosen group is
    // appended after it.
    QString drugi = iRejestr != 0 ? cmbRejestr->currentText() + suffix + QStringLiteral("   ")
                                  : QStringLiteral(" - Wszystkie rejestry  -  ") + suffix;
    if (iGrupa != 0)
        drugi += QStringLiteral(" - Wybrana grupa : ") + cmbGrupa->currentText();
    // Named "_sys": the letterhead stamp moves them beside itself.
    napis(naglowek, 0, 0, (bZakup ? QStringLiteral("Rejestr zakupu za okres :  ") : QStringLiteral("Rejestr sprzedaży za okres :  ")) + okres,
          14, true)
        ->setObjectName(QStringLiteral("_sysTytul"));
    napis(naglowek, 0, 22, drugi, 11)->setObjectName(QStringLiteral("_sysWybor"));
    napis(naglowek, szer - 160, 0, QStringLiteral("( R3 )"), 12, true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->left = szer - 80;
    strona->top = 0;

    // Columns: (left, width) of each cell; two lines a row.
    struct Kol {
        qreal x, w;
    };
    std::vector<Kol> kol;
    // The column headings: a heading over one column or over several (first to last), on its
    // line of the header (0 at the top); a heading over several is centred and may take two lines.
    struct Tytul {
        int od, doKol, linia;
        QString tekst;
        bool gruby = true;
    };
    QList<Tytul> tytuly;
    if (bZakup) {
        // The columns touch: each starts where the one before ends, as 48 + 222 = 270. A changed
        // width therefore shifts all the lefts after it. The last column takes the rest of the
        // page, so the printable width must exceed 949.
        kol = {{0, 48}, {48, 222}, {270, 95}, {365, 72}, {437, 92}, {529, 84}, {613, 78}, {691, 84}, {775, 78}, {853, 96}, {949, szer - 949}};
        // The 'g' format drops trailing zeros and the Polish locale writes a decimal comma: 80.00
        // becomes "80 %" and 12.5 becomes "12,5 %".
        const QString pr = QLocale(QLocale::Polish).toString(d.procentRozliczany.toDouble(), 'g', 6) + QStringLiteral(" %");
        tytuly = {{0, 0, 0, QStringLiteral("Lp.")},
                  {1, 1, 0, QStringLiteral("Nr faktury")},
                  {1, 1, 1, QStringLiteral("Kontrahent"), false},
                  {2, 2, 0, QStringLiteral("NIP")},
                  {3, 3, 0, QStringLiteral("Data wyst.")},
                  {3, 3, 1, QStringLiteral("Data wpływ."), false},
                  {4, 4, 0, QStringLiteral("Brutto")},
                  {5, 6, 0, QStringLiteral("Zakupy podlegające odliczeniu w całości")},
                  {5, 5, 2, QStringLiteral("Netto"), false},
                  {6, 6, 2, QStringLiteral("VAT"), false},
                  {7, 8, 0, QStringLiteral("Zakupy podlegające odliczeniu częściowo")},
                  {7, 7, 2, QStringLiteral("Netto"), false},
                  // The deductible part's percentage beside its VAT.
                  {8, 8, 2, QStringLiteral("VAT odlicz. ") + pr, false},
                  {9, 9, 0, QStringLiteral("Zakup służący")},
                  {9, 9, 1, QStringLiteral("sprzedaży zwolnionej"), false},
                  {10, 10, 0, QStringLiteral("Nieopodatkowane")},
                  {10, 10, 1, QStringLiteral("  ZW, 0%, NP"), false}};
    } else {
        kol = {{0, 44}, {44, 196}, {240, 86}, {326, 70}, {396, 86}};
        // The four rate columns start at 482, 566, 650 and 734 and end at 818, where the next
        // column begins.
        for (int i = 0; i < 4; ++i)
            kol.push_back({482 + i * 84.0, 84});
        kol.push_back({818, 62});
        kol.push_back({880, 76});
        kol.push_back({956, szer - 956});
        tytuly = {{0, 0, 0, QStringLiteral("Lp.")},
                  {1, 1, 0, QStringLiteral("Nr faktury")},
                  {1, 1, 1, QStringLiteral("Kontrahent"), false},
                  {2, 2, 0, QStringLiteral("NIP")},
                  {3, 3, 0, QStringLiteral("Data wystaw.")},
                  {3, 3, 1, QStringLiteral("Data sprzed."), false},
                  {4, 4, 0, QStringLiteral("Brutto")},
                  {5, 8, 0, QStringLiteral("Sprzedaż opodatkowana")}};
        // The name of each rate column comes from the figures. Its index i matches the sn and sv
        // amounts that the cell function prints in column 5 + i.
        for (int i = 0; i < 4; ++i) {
            tytuly.append({5 + i, 5 + i, 1, d.kolumny[i]});
            tytuly.append({5 + i, 5 + i, 2, QStringLiteral("Wartość netto"), false});
            tytuly.append({5 + i, 5 + i, 3, QStringLiteral("VAT"), false});
        }
        tytuly.append({9, 9, 0, QStringLiteral("Stawka 0%")});
        tytuly.append({10, 10, 0, QStringLiteral("Sprzedaż wolna ")});
        tytuly.append({10, 10, 1, QStringLiteral("od podatku")});
        tytuly.append({10, 10, 3, QStringLiteral("Nie dotyczy Vat"), false});
        tytuly.append({11, 11, 0, QStringLiteral("Podatek należny")});
        tytuly.append({11, 11, 1, QStringLiteral("od sprzedaży")});
        tytuly.append({11, 11, 3, QStringLiteral("Sprzedaż NETTO"), false});
    }
    const int kWysokoscLinii = 13;
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, (bZakup ? 3 : 4) * kWysokoscLinii + 4);
    kolumny->color = QColor(222, 222, 222);
    kolumny->frameTop = kolumny->frameBottom = true;
    for (const Tytul &t : tytuly) {
        // A heading reaches from the left of its first column to the right edge of its last.
        // Purchase columns 5 to 6 give 613 + 78 - 529 = 162, less the margin of 2 on either side.
        const qreal x = kol[std::size_t(t.od)].x, w = kol[std::size_t(t.doKol)].x + kol[std::size_t(t.doKol)].w - x;
        auto *l = kolumny->add<report::Label>(t.tekst);
        l->font = report::printFont(8, t.gruby);
        l->autoSize = false;
        l->left = x + 2;
        l->width = w - 4;
        l->top = 1 + t.linia * kWysokoscLinii;
        l->height = kWysokoscLinii;
        if (t.od != t.doKol) {
            l->alignment = Qt::AlignHCenter | Qt::AlignTop;
            l->wordWrap = true;
            l->height = 2 * kWysokoscLinii;
        } else if (t.od >= 4) {
            // Over its amounts, which stand at the right.
            l->alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }

    // The rows: invoices (not in summary mode), then the totals line and the summary table,
    // unless no invoice was read.
    struct Wiersz {
        // The kind decides which pointer may be used: f for an invoice, p for a summary row,
        // neither for the totals line.
        enum Rodzaj { Faktura, Razem, Podsumowanie } rodzaj;
        const CRejestrVat::Faktura *f = nullptr;
        const CRejestrVat::WierszPodsumowania *p = nullptr;
    };
    // The rows point at elements of the vectors in d, so d must not be reloaded or changed while
    // this report is in use.
    auto wiersze = std::make_shared<std::vector<Wiersz>>();
    // Three invoices and two summary rows make 3 + 1 + 2 = 6 rows by invoice, and 3 rows in
    // summary mode.
    if (!d.faktury.empty()) {
        if (!bSumarycznie)
            for (const auto &f : d.faktury)
                wiersze->push_back({Wiersz::Faktura, &f, nullptr});
        wiersze->push_back({Wiersz::Razem, nullptr, nullptr});
        for (const auto &p : d.podsumowanie)
            wiersze->push_back({Wiersz::Podsumowanie, nullptr, &p});
    }
    // The index is shared because the callbacks outlive this method and must all see the same
    // current row.
    auto biezacy = std::make_shared<int>(-1);
    // Each layout (the preview lays out again to print) starts from the first row.
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Moves on before testing, so the first call turns -1 into row 0. The cast matters: compared
    // with an unsigned size, -1 would count as a huge number.
    r->onNeedData = [wiersze, biezacy](report::Report &) { return ++*biezacy < int(wiersze->size()); };

    auto *detal = r->addBand(report::BandType::Detail, 32);
    detal->frameBottom = true;
    const bool bVatZw = d.drukVatZw;
    const QString uwaga = d.inneStawkiWystapily ? QStringLiteral("Wystąpiły faktury z VAT-em   nie wyszczególnionym w nagłówku") : QString();
    const CRejestrVat *dane = &d;
    // The texts of cell i (top and bottom) of the current row.
    auto teksty = [wiersze, biezacy, bZakup, bVatZw, uwaga, dane](int i, bool bDol) -> QString {
        const Wiersz &w = wiersze->at(*biezacy);
        // All three kinds of row carry the same set of amounts, so the amount columns below need
        // no distinction by kind. Only the source differs: the invoice, the overall total or the
        // summary row.
        const CRejestrVat::Kwoty &k = w.rodzaj == Wiersz::Faktura ? w.f->kwoty
                                      : w.rodzaj == Wiersz::Razem  ? dane->razem
                                                                   : w.p->kwoty;
        // Columns 0 to 3 describe the row instead of giving amounts. Every path in this block
        // returns, so the code after it deals with column 4 and up.
        if (i <= 3) {
            if (w.rodzaj == Wiersz::Faktura) {
                const CRejestrVat::Faktura &f = *w.f;
                switch (i) {
                case 0: return bDol ? f.nrDokumentuJV : QString::number(f.lp) + QLatin1Char('.');
                case 1: return bDol ? f.kontrahent : f.nrFaktury + (f.znacznik.isEmpty() ? QString() : QStringLiteral("   ") + f.znacznik);
                case 2: return bDol ? QString() : f.nip;
                // Column 3 has the first date above and the second below, in line with its two
                // headings.
                default: {
                    const QDateTime &t = bDol ? f.data2 : f.data1;
                    return sys::dateToStr(t.date());
                }
                }
            }
            // The totals line uses only column 1: the caption above and, if other rates occurred,
            // the note below.
            if (w.rodzaj == Wiersz::Razem)
                return i == 1 && !bDol ? (bZakup ? QStringLiteral("Razem zakup :") : QStringLiteral("R a z e m   s p r z e d a ż :"))
                       : i == 1 && bDol ? uwaga
                                        : QString();
            // Summary rows have their mark in column 0 and their label in column 1, both on the
            // upper line.
            return i == 0 && !bDol ? w.p->znacznik : i == 1 && !bDol ? w.p->etykieta : QString();
        }
        if (i == 4) {
            if (!bDol)
                return sBrutto(k.brutto);
            // The lower line under the gross amount belongs to invoices only: a correction mark
            // for purchases, the text on other rates for sales.
            if (w.rodzaj == Wiersz::Faktura)
                return bZakup ? (w.f->korekta ? QStringLiteral("K o r e k t a") : QString()) : w.f->inneStawki;
            return QString();
        }
        // This mapping follows the purchase column table, so a column added or moved there must be
        // changed here too. Column 10 shows v1 on its lower line only when the figures ask for it
        // through drukVatZw.
        if (bZakup) {
            switch (i) {
            case 5: return bDol ? QString() : sKwota(k.n2);
            case 6: return bDol ? QString() : sKwota(k.v2);
            case 7: return bDol ? QString() : sKwota(k.n3);
            case 8: return bDol ? sKwota(k.o3) : sKwota(k.v3);
            case 9: return bDol ? sKwota(k.v4) : sKwota(k.n4);
            default: return bDol ? (bVatZw ? sKwota(k.v1) : QString()) : sKwota(k.b1);
            }
        }
        // Net stands above VAT, and column 5 reads index 0 while column 8 reads index 3.
        if (i >= 5 && i <= 8)
            return bDol ? sKwota(k.sv[i - 5]) : sKwota(k.sn[i - 5]);
        // Columns 9 to 11 close the sales row. Column 9 has a single amount, while the last two
        // print a second one below, in the order of their headings.
        switch (i) {
        case 9: return bDol ? QString() : sKwota(k.s0);
        case 10: return bDol ? sKwota(k.snp) : sKwota(k.szw);
        default: return bDol ? sKwota(k.snetto) : sKwota(k.svat);
        }
    };
    // Creates an upper and a lower label for each column, 22 for purchases and 24 for sales, with
    // tops at 1 and 16 inside the band of 32.
    for (std::size_t i = 0; i < kol.size(); ++i) {
        for (int linia = 0; linia < 2; ++linia) {
            auto *l = detal->add<report::Label>();
            l->font = report::printFont(i == 4 && linia == 0 ? 10 : 9, i == 4 && linia == 0);
            l->top = linia * 15 + 1;
            l->height = 14;
            l->left = kol[i].x + 2;
            l->width = kol[i].w - 4;
            const bool bKwota = i >= 4;
            // Column 1 alone may size itself to its text; it holds the long entries, such as
            // counterparty names and the note on the totals line.
            l->autoSize = !bKwota && i == 1;
            if (bKwota)
                l->alignment = Qt::AlignRight;
            // The callback needs the column and line of its own label, so both are captured as
            // values and not as references to the loop counters.
            const int ii = int(i);
            const bool bDol = linia == 1;
            l->onPrint = [teksty, ii, bDol](report::Label &, QString &t) { t = teksty(ii, bDol); };
        }
    }
    // One band prints all rows, so white has to be set as explicitly as grey. Grey marks the
    // totals line and those summary rows that are sums themselves.
    detal->beforePrint = [wiersze, biezacy](report::Band &b, bool &) {
        const Wiersz &w = wiersze->at(*biezacy);
        const bool bSzary = w.rodzaj == Wiersz::Razem || (w.rodzaj == Wiersz::Podsumowanie && w.p->razem);
        b.color = bSzary ? QColor(222, 222, 222) : Qt::white;
    };

    wydrukzestawien::vPieczatkaIStopka(r, 40);
    return r;
}

void TfrmZestawieniaVat::vDrukuj()
{
    if (!dmMain)
        return;
    // The report points into the figures: they live until the preview closes.
    CRejestrVat dane(iRodzaj, iOkres, iRejestr, iGrupa);
    // The callback works on the local figures by reference and reads them before raport takes
    // pointers into them. Reading after the layout was built could leave those pointers dangling.
    wydrukraportu::vPodglad(
        this,
        [&] {
            dane.vWczytaj(sesjaMain()->dbGlowna);
            // Skipped lines are reported with their count, but the printout goes on with the
            // figures that were read.
            if (dane.liniiBezOdliczenia > 0)
                ui::error(this, QStringLiteral("ZŁY ZBIOR"),
                          QStringLiteral("Brak pola ODICZENIA (pominięto linii: %1)").arg(dane.liniiBezOdliczenia));
            return std::unique_ptr<report::Report>(raport(dane));
        },
        QStringLiteral("rejestru VAT"));
}
