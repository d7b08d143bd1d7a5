/*
 * Lets the user pick a month and either print its deviations between invoice and goods receipt
 * values or create a ledger document from them. The constructor fills the month list and iRok from
 * the list of periods; the month handed to COdchylenia is the position in that list plus one. For
 * printing, vDrukuj supplies a builder that reads the rows and lays out a report whose callbacks
 * share one row counter. The document is created by COdchylenia, and a positive result closes the
 * dialog.
 */
#include "tfrmodchyleniapz.h"
#include "listyvat.h"
#include "oknozestawienia.h"
#include "obliczenia.h"
#include "odchylenia.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/wydrukraportu.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <sys/formats.h>

TfrmOdchylenia_PZ *frmOdchylenia_PZ = nullptr;

TfrmOdchylenia_PZ::TfrmOdchylenia_PZ(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmOdchylenia_PZ"));
    setWindowTitle(QStringLiteral("Odchylenia-> Wartość faktury - Wartość PZ"));
    resize(380, 160);
    m_odchylenia = new COdchylenia(this);
    auto *uklad = new QVBoxLayout(this);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Odchylenia za m-c:"), this));
    cmbMiesiac = new QComboBox(this);
    cmbMiesiac->setObjectName(QStringLiteral("cmbMiesiac"));
    wiersz->addWidget(cmbMiesiac, 1);
    uklad->addLayout(wiersz);
    auto *przyciski = new QHBoxLayout;
    btnDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    btnDrukuj->setObjectName(QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Wydruk odchyleń  faktury   - PZ"));
    btnDokument = new QPushButton(QStringLiteral("&Utwórz dokument"), this);
    btnDokument->setObjectName(QStringLiteral("btnDokument"));
    btnDokument->setToolTip(QStringLiteral("Tworzenie dokumentu odchyleń"));
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnDokument);
    przyciski->addWidget(btnAnuluj);
    uklad->addStretch();
    uklad->addLayout(przyciski);
    // Without dmMain the period is 0; if no listed period matches, the combo box stays on its
    // first item, which Qt selects by itself.
    const int iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;
    try {
        for (const QStringList &r :
             listyvat::okresyZRokiem()) {
            // The year comes from the first record that has a non-zero one; later records do not
            // change it. Reading with value() lets a shorter record count as empty text.
            if (iRok == 0 && !r.value(2).isEmpty())
                iRok = r.value(2).toInt();
            cmbMiesiac->addItem(r.value(1));
            if (r.value(0).toInt() == iOkres)
                cmbMiesiac->setCurrentIndex(cmbMiesiac->count() - 1);
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmOdchylenia_PZ::vDrukuj);
    connect(btnDokument, &QPushButton::clicked, this, &TfrmOdchylenia_PZ::vUtworzDokument);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOdchylenia_PZ::~TfrmOdchylenia_PZ()
{
    if (frmOdchylenia_PZ == this)
        frmOdchylenia_PZ = nullptr;
}

// The result is a month number only as long as okresyZRokiem lists the periods in calendar order
// from the first month: the third entry has index 2 and gives 3.
int TfrmOdchylenia_PZ::iMiesiac() const
{
    return cmbMiesiac->currentIndex() + 1;
}

void TfrmOdchylenia_PZ::vUtworzDokument()
{
    // With a result of 0 or less the dialog stays open, so another month can be chosen.
    if (m_odchylenia->iUtworzDokument(iMiesiac(), iRok) > 0)
        accept();
}

// Gives vPodglad a function that builds the report, or returns null when there is nothing to
// print. The rows and the counter are held by shared pointers captured in the callbacks, because
// the report is used after the builder and its locals are gone.
void TfrmOdchylenia_PZ::vDrukuj()
{
    if (!dmMain)
        return;
    const wydrukraportu::Budowa zbuduj = [this]() -> std::unique_ptr<report::Report> {
        auto wiersze = std::make_shared<std::vector<COdchylenia::Wiersz>>(m_odchylenia->wiersze(iMiesiac()));
        // An empty month ends in a message and a null report, not in a page of headings without
        // rows.
        if (wiersze->empty()) {
            ui::MessageBox::show(this, QStringLiteral("Uwaga "), QStringLiteral("Nie występują odchylenia dla wybranego m-ca"),
                                 ui::MessageBox::Icon::Information);
            return nullptr;
        }
        std::unique_ptr<report::Report> r(wydrukzestawien::nowyRaport(QStringLiteral("Zestawienie   odchyleń Faktur -  PZ ")));
        const qreal szer = r->printableWidth();
        using wydrukzestawien::napis;
        auto *naglowek = r->addBand(report::BandType::PageHeader, 50);
        napis(naglowek, 0, 0, QStringLiteral("za okres: ") + cmbMiesiac->currentText(), 12, true)
            ->setObjectName(QStringLiteral("_sysOkres"));
        napis(naglowek, szer - 150, 0, QStringLiteral("( R2 )"), 12, true);
        auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
        strona->prefix = QStringLiteral("Strona: ");
        strona->font = report::printFont(10);
        strona->left = szer - 80;
        // Each column starts where the one before it ends, for instance 148 + 80 = 228, and the
        // last takes what is left of the printable width from 598 on. The order must match the
        // switch that fills the detail labels, and kwota marks the columns aligned to the right.
        const struct {
            const char *tytul;
            qreal x, w;
            bool kwota;
        } kol[] = {{"Lp", 0, 36, false},           {"Mag.", 36, 40, false},       {"Data PZ", 76, 72, false},
                   {"Nr dok.", 148, 80, false},    {"Netto PZ", 228, 80, true},   {"Nr faktury", 308, 130, false},
                   {"Data fakt.", 438, 72, false}, {"Netto Faktury", 510, 88, true}, {"Różnica", 598, szer - 598, true}};
        auto *kolumny = r->addBand(report::BandType::ColumnHeader, 20);
        kolumny->color = QColor(222, 222, 222);
        kolumny->frameTop = kolumny->frameBottom = true;
        for (const auto &k : kol)
            napis(kolumny, k.x + 2, 2, QString::fromUtf8(k.tytul), 9, true);
        auto biezacy = std::make_shared<int>(-1);
        auto *start = r->addBand(report::BandType::Title, 1);
        // The title band is there to set the counter back before the first row is asked for.
        start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
        // Steps first and then compares: with two rows the counter becomes 0 and 1, and at 2 the
        // data ends. The detail labels read the row at the counter, so it must have been stepped
        // before they print.
        r->onNeedData = [wiersze, biezacy](report::Report &) { return ++*biezacy < int(wiersze->size()); };
        auto *detal = r->addBand(report::BandType::Detail, 18);
        for (int i = 0; i < 9; ++i) {
            auto *l = detal->add<report::Label>();
            l->font = report::printFont(9);
            // Leaves two units free on both sides: the column at 36 with width 40 gets a label
            // from 38, 36 wide.
            l->left = kol[i].x + 2;
            l->width = kol[i].w - 4;
            l->top = 1;
            l->height = 15;
            l->autoSize = false;
            if (kol[i].kwota)
                l->alignment = Qt::AlignRight;
            // The column index is captured by value because the label prints long after the loop.
            // The table kol is a local of the builder and must not be used in here.
            l->onPrint = [wiersze, biezacy, i](report::Label &, QString &t) {
                const COdchylenia::Wiersz &w = wiersze->at(std::size_t(*biezacy));
                // Dates as the receipts' statement beside it prints them.
                auto data = [](const QDateTime &d) { return sys::dateToStr(d.date()); };
                switch (i) {
                case 0: t = QString::number(*biezacy + 1) + QLatin1Char('.'); break;
                case 1: t = w.magazyn; break;
                case 2: t = data(w.dataPz); break;
                case 3: t = w.nrPz; break;
                case 4: t = sKwota(w.wartoscPz.rescaled(2)); break;
                case 5: t = w.nrFaktury; break;
                case 6: t = data(w.dataFaktury); break;
                case 7: t = sKwota(w.wartoscFaktury.rescaled(2)); break;
                default: t = sKwota(w.odchylenie); break;
                }
            };
        }
        // Added up from the rows before printing, so the total does not depend on how the detail
        // labels are called.
        sys::Decimal suma(0, 2);
        for (const auto &w : *wiersze)
            suma += w.odchylenie;
        auto *podsumowanie = r->addBand(report::BandType::Summary, 22);
        podsumowanie->frameTop = true;
        napis(podsumowanie, 2, 3, QStringLiteral("R a z e m"), 10, true);
        // Placed by the last column's edges with the same inset, so the total stands under the
        // deviations.
        auto *razem = napis(podsumowanie, kol[8].x + 2, 3, sKwota(suma), 10, true);
        razem->autoSize = false;
        razem->width = kol[8].w - 4;
        razem->alignment = Qt::AlignRight;
        wydrukzestawien::vPieczatkaIStopka(r.get(), 50);
        return r;
    };
    wydrukraportu::vPodglad(this, zbuduj, QStringLiteral("odchyleń"));
}
