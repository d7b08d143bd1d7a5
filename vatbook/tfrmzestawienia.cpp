/*
 * Collects the choices for the goods receipt statement and lays it out as a banded report. The
 * controls keep iOd, iDo and iMagazyn up to date; vDrukuj has vUstaw copy them into a
 * CZestawieniePZ, lets that read its rows from the database and passes it to raport. The report
 * fetches its data through callbacks that share a row counter and the number of the warehouse
 * being printed, so the order in which bands are visited matters. Those callbacks work on a copy
 * of the figures made in raport.
 */
#include "tfrmzestawienia.h"
#include "listyvat.h"
#include "oknozestawienia.h"
#include "obliczenia.h"
#include "zestawieniepz.h"

#include "corelib/cdane.h"
#include "corelib/printing/wydrukraportu.h"

#include <ui/dialogparts.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <sys/formats.h>

TfrmZestawienia *frmZestawienia = nullptr;

TfrmZestawienia::TfrmZestawienia(QWidget *owner, int iTryb)
    : TfrmOknoZestawienia(QStringLiteral("TfrmZestawienia"), owner, iTryb)
{
    setCaption(QStringLiteral("Zestawienia PZ"));
    setMinimumSize(420, 420);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    cmbOd = ui::named(new QComboBox(this), QStringLiteral("cmbOd"));
    cmbDo = ui::named(new QComboBox(this), QStringLiteral("cmbDo"));
    pola->addRow(QStringLiteral("Od:"), cmbOd);
    pola->addRow(QStringLiteral("Do:"), cmbDo);
    uklad->addLayout(pola);
    // Builds a group box with two radio buttons and stores them in the members whose addresses are
    // passed in. Sharing the box as parent makes the two exclude each other without touching the
    // other groups, and the first one is checked, so the argument order sets the default choice.
    auto grupa = [this, uklad](const QString &tytul, QRadioButton **a, const char *na, const QString &ta, QRadioButton **b,
                               const char *nb, const QString &tb) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QVBoxLayout(g);
        *a = ui::named(new QRadioButton(ta, g), QString::fromLatin1(na));
        *b = ui::named(new QRadioButton(tb, g), QString::fromLatin1(nb));
        (*a)->setChecked(true);
        l->addWidget(*a);
        l->addWidget(*b);
        uklad->addWidget(g);
        return g;
    };
    QGroupBox *selekcja = grupa(QStringLiteral("Selekcja"), &rbWszystkieMagazyny, "rbWszystkieMagazyny", QStringLiteral("Wszystkie magazyny"),
                                &rbWybranyMagazyn, "rbWybranyMagazyn", QStringLiteral("Wybrany magazyn"));
    cmbMagazyn = ui::named(new QComboBox(selekcja), QStringLiteral("cmbMagazyn"));
    selekcja->layout()->addWidget(cmbMagazyn);
    // Hidden to match the default choice of every warehouse; the toggled handler below shows it.
    cmbMagazyn->setVisible(false);
    grupa(QStringLiteral("Wydruk:"), &rbPozycjami, "rbPozycjami", QStringLiteral("  PZ - tkami"), &rbSumarycznie, "rbSumarycznie",
          QStringLiteral("  sumarycznie"));
    grupa(QStringLiteral("Układ:"), &rbNumer, "rbNumer", QStringLiteral("W/g   Nr dokumentu"), &rbData, "rbData",
          QStringLiteral("W/g   Data PZ-tki"));
    auto *przyciski = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("&Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    auto *btnHelp = ui::named(new QPushButton(QStringLiteral("Pomoc"), this), QStringLiteral("btnHelp"));
    // The pictures stand beside the captions, which keep their access keys.
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}, {btnAnuluj, 0}});
    ui::setListFaces(dmMain ? sesjaMain()->PobierzFiltry() : nullptr, {{btnHelp, 5}});
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("HTML/RejestrVAT.html"));
    });
    przyciski->addWidget(btnHelp);
    przyciski->addStretch();
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);

    const int iOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    // The warehouses only once the periods were read: a failing database is told once.
    if (bWczytajOkresy(this, m_okresy, {cmbOd, cmbDo}, iOkres)) {
        try {
            for (const QStringList &m : listyvat::magazyny()) {
                // The number and the list entry are added in the same pass, so position i in
                // cmbMagazyn is position i in m_magazyny. Sorting or filtering the list alone
                // would select the wrong warehouse.
                m_magazyny.push_back(m.value(0).toInt());
                cmbMagazyn->addItem(m.value(1).trimmed() + QLatin1Char(' ') + m.value(2).trimmed());
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
        }
    }
    // Turns a position in the list into the period stored beside it. With nothing selected the
    // index is -1 and the period becomes 0; the warehouse lookup below gives -1 in the same case.
    auto okres = [this](int i) { return i >= 0 && i < int(m_okresy.size()) ? m_okresy[std::size_t(i)] : 0; };
    auto magazyn = [this](int i) { return i >= 0 && i < int(m_magazyny.size()) ? m_magazyny[std::size_t(i)] : -1; };
    // The lists were filled before their signals were connected, so the first values have to be
    // read by hand.
    iOd = okres(cmbOd->currentIndex());
    iDo = okres(cmbDo->currentIndex());
    connect(cmbOd, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iOd = okres(i); });
    connect(cmbDo, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iDo = okres(i); });
    // Changes are ignored while every warehouse is chosen; the handler below picks up the list's
    // position once the choice switches to one warehouse.
    connect(cmbMagazyn, &QComboBox::currentIndexChanged, this, [this, magazyn](int i) {
        if (rbWybranyMagazyn->isChecked())
            iMagazyn = magazyn(i);
    });
    // One signal serves both directions: switching on takes the warehouse shown in the list,
    // switching off goes back to -1, which stands for no particular warehouse.
    connect(rbWybranyMagazyn, &QRadioButton::toggled, this, [this, magazyn](bool on) {
        cmbMagazyn->setVisible(on);
        iMagazyn = on ? magazyn(cmbMagazyn->currentIndex()) : -1;
    });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawienia::vDrukuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmZestawienia::~TfrmZestawienia()
{
    // vOtworz of the chooser may have put a newer window in the global before this one is deleted,
    // so only its own pointer is cleared.
    if (frmZestawienia == this)
        frmZestawienia = nullptr;
}

void TfrmZestawienia::vUstaw(CZestawieniePZ &z) const
{
    z.iOd = iOd;
    z.iDo = iDo;
    z.iMagazyn = rbWybranyMagazyn->isChecked() ? iMagazyn : -1;
    z.uklad = rbData->isChecked() ? CZestawieniePZ::Uklad::DataPZ : CZestawieniePZ::Uklad::NumerDokumentu;
}

// Builds the report without printing it. The caller owns the result; vDrukuj puts it into a
// unique_ptr at once. The two months and the warehouse name in the heading come from the controls,
// the rows and sums from d, so both must describe the same choice.
report::Report *TfrmZestawienia::raport(const CZestawieniePZ &d) const
{
    auto *r = wydrukzestawien::nowyRaport(QStringLiteral("Zestawienie PZ "));
    const qreal szer = r->printableWidth();
    using wydrukzestawien::napis;
    const QString okres = wydrukzestawien::sZaOkres(cmbOd->currentText(), cmbDo->currentText());
    // Room for the stamp's title and the two lines it moves below it.
    auto *naglowek = r->addBand(report::BandType::PageHeader, 76);
    napis(naglowek, 0, 0, okres, 11, true)->setObjectName(QStringLiteral("_sysOkres"));
    napis(naglowek, 0, 16, rbWybranyMagazyn->isChecked() ? QStringLiteral(" wybrany magazyn : ") + cmbMagazyn->currentText() : QString(), 8)
        ->setObjectName(QStringLiteral("_sysFiltr"));
    napis(naglowek, szer - 150, 0, QStringLiteral("( R2 )"), 12, true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->left = szer - 80;
    struct Kol {
        qreal x, w;
        const char *tytul;
        bool kwota;
    };
    // Left edge and width of the columns, shared by the headings, the rows and the sum lines. The
    // amount ends at 250 + 110 = 360 and the invoice number starts at 370, which keeps the
    // right-aligned figures off the next text. The last column takes whatever width is left.
    const Kol kol[] = {{0, 44, "Lp", false},         {44, 56, "Mag.", false},        {100, 80, "Data", false},
                       {180, 70, "Nr dok.", false},   {250, 110, "Kwota", true},      {370, 150, "Nr faktury", false},
                       {520, szer - 520, "Nr dok. JV", false}};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 18);
    kolumny->frameTop = kolumny->frameBottom = kolumny->frameLeft = kolumny->frameRight = true;
    for (const Kol &k : kol) {
        auto *l = napis(kolumny, k.x + 2, 1, QString::fromUtf8(k.tytul), 9, true);
        if (k.kwota) {
            l->autoSize = false;
            l->width = k.w - 4;
            l->alignment = Qt::AlignRight;
        }
    }

    // The callbacks outlive this method, so they share this copy of the figures instead of
    // referring to d. The row counter and the open warehouse are shared pointers for the same
    // reason: several bands read and change the same value.
    auto dane = std::make_shared<CZestawieniePZ>(d);
    auto biezacy = std::make_shared<int>(-1);
    auto otwarty = std::make_shared<int>(-1); // the warehouse whose rows are being printed
    auto grupaWiersza = std::make_shared<std::vector<int>>();
    for (std::size_t g = 0, i = 0; g < dane->magazyny.size(); ++g)
        for (; int(i) <= dane->magazyny[g].ostatni; ++i)
            grupaWiersza->push_back(int(g));
    // Read once, so changing the radio buttons later does not alter a report already built.
    const bool bPozycjami = rbPozycjami->isChecked();
    // A title band used for its callback: it puts the counters back before the first row, so
    // running the same report again starts from the beginning.
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [biezacy, otwarty](report::Band &, bool &) {
        *biezacy = -1;
        *otwarty = -1;
    };
    // The counter is raised before the test, which is why it starts at -1: the first call gives
    // row 0, and with no rows 0 < 0 ends the data at once.
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->wiersze.size()); };
    auto wiersz = [dane, biezacy]() -> const CZestawieniePZ::Wiersz * {
        return *biezacy >= 0 && *biezacy < int(dane->wiersze.size()) ? &dane->wiersze[std::size_t(*biezacy)] : nullptr;
    };

    auto *grupa = r->addBand(report::BandType::GroupHeader, 1);
    // The key is the warehouse's position, looked up by row. The table is filled from each
    // warehouse's last row number: with ostatni 2 and 4 it holds 0, 0, 0, 1, 1, so the group
    // changes at row 3. This needs the rows ordered by warehouse. Outside the rows the key is an
    // empty value.
    grupa->groupKey = [grupaWiersza, biezacy] {
        return *biezacy >= 0 && *biezacy < int(grupaWiersza->size()) ? QVariant((*grupaWiersza)[std::size_t(*biezacy)]) : QVariant();
    };
    // Notes which warehouse has just been opened. The footer must use this and not the row
    // counter, which may already stand on the next warehouse's first row, or past the end, when
    // the sums are printed.
    grupa->beforePrint = [grupaWiersza, biezacy, otwarty](report::Band &, bool &print) {
        *otwarty = *biezacy >= 0 && *biezacy < int(grupaWiersza->size()) ? (*grupaWiersza)[std::size_t(*biezacy)] : -1;
        // The header is there only for the step above and takes no room on the page.
        print = false;
    };

    auto *detal = r->addBand(report::BandType::Detail, 16);
    // With sums only the rows are still walked through but not printed, so the groups and their
    // footers keep working.
    detal->beforePrint = [wiersz, bPozycjami](report::Band &, bool &print) { print = bPozycjami && wiersz(); };
    // The bound has to match both the column table and the cases below. Each label is inset by 2
    // on either side: the amount column at 250, 110 wide, gives a label from 252 to 358.
    for (int i = 0; i < 7; ++i) {
        auto *l = detal->add<report::Label>();
        l->font = report::printFont(9);
        l->left = kol[i].x + 2;
        l->width = kol[i].w - 4;
        l->top = 1;
        l->height = 13;
        l->autoSize = false;
        if (kol[i].kwota)
            l->alignment = Qt::AlignRight;
        l->onPrint = [wiersz, i](report::Label &, QString &t) {
            const CZestawieniePZ::Wiersz *w = wiersz();
            if (!w)
                return;
            switch (i) {
            case 0: t = QString::number(w->lp) + QLatin1Char('.'); break;
            case 1: t = w->magazyn; break;
            case 2: t = sys::dateToStr(w->data.date()); break;
            case 3: t = QString::number(w->nr); break;
            case 4: t = sKwota(w->wartosc); break;
            case 5: t = w->faktura; break;
            default: t = w->dokumentJV; break;
            }
        };
    }

    // A sum line and its "not invoiced" line under it; texts and amounts given when printed
    // (empty for a warehouse footer with no warehouse open).
    auto sumy = [&](report::Band *b, std::function<QString()> etykieta, std::function<const sys::Decimal *(int)> kwota) {
        // The lines start at 2 and 17 and are 13 high, so they end at 30 and fit both the 34 of
        // the warehouse footer and the 36 of the summary. The outer lambda may use local variables
        // by reference because it runs within this method; the stored callbacks copy what they
        // need.
        for (int j = 0; j < 2; ++j) {
            auto *e = napis(b, 44, 2 + j * 15, QString(), 9, j == 0);
            // The label text is asked for only when there is an amount. The warehouse label uses
            // the open warehouse without checking it, so this test is what keeps it from following
            // a null pointer.
            e->onPrint = [etykieta, kwota, j](report::Label &, QString &t) {
                if (kwota(j))
                    t = j == 0 ? etykieta() : QStringLiteral("w tym   niefakturowane");
            };
            auto *l = b->add<report::Label>();
            l->font = report::printFont(9, j == 0);
            l->left = kol[4].x + 2;
            l->width = kol[4].w - 4;
            l->top = 2 + j * 15;
            l->height = 13;
            l->autoSize = false;
            l->alignment = Qt::AlignRight;
            l->onPrint = [kwota, j](report::Label &, QString &t) {
                const sys::Decimal *k = kwota(j);
                t = k ? sKwota(*k) : QString();
            };
        }
    };
    auto magazyn = [dane, otwarty]() -> const CZestawieniePZ::Magazyn * {
        return *otwarty >= 0 && *otwarty < int(dane->magazyny.size()) ? &dane->magazyny[std::size_t(*otwarty)] : nullptr;
    };
    auto *stopka = r->addBand(report::BandType::GroupFooter, 34);
    stopka->frameTop = true;
    stopka->beforePrint = [magazyn](report::Band &, bool &print) { print = magazyn() != nullptr; };
    // Ties the footer to the group, so that it closes the warehouse opened by the header.
    grupa->groupFooter = stopka;
    sumy(
        stopka, [magazyn] { return QStringLiteral("Razem magazyn  ") + magazyn()->nr; },
        [magazyn](int j) -> const sys::Decimal * {
            const CZestawieniePZ::Magazyn *m = magazyn();
            return m ? (j == 0 ? &m->suma : &m->niefakturowane) : nullptr;
        });
    auto *suma = r->addBand(report::BandType::Summary, 36);
    suma->color = QColor(222, 222, 222);
    suma->frameTop = true;
    // The totals belong to the copied figures and exist even with no rows, so these lines have an
    // amount in every case.
    sumy(
        suma, [] { return QStringLiteral("R a z e m"); },
        [dane](int j) { return j == 0 ? &dane->razem : &dane->razemNiefakturowane; });
    wydrukzestawien::vPieczatkaIStopka(r, 50);
    return r;
}

void TfrmZestawienia::vDrukuj()
{
    if (!dmMain)
        return;
    // The report points into the figures: they live until the preview closes.
    CZestawieniePZ dane;
    wydrukraportu::vPodglad(
        this,
        [&] {
            // The order matters: the settings decide what is read, and the layout needs the rows
            // and the warehouse limits already there.
            vUstaw(dane);
            dane.vWczytaj(dmMain->dbGlowna);
            return std::unique_ptr<report::Report>(raport(dane));
        },
        QStringLiteral("zestawienia PZ"));
}
