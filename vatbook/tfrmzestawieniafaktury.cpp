/*
 * Collects the choices for the statement of purchase or sales invoices and lays it out as a banded
 * report. The counterparty can be typed as a shortcut, picked in another window or left open, and
 * these ways meet in iKontrahent and the two radio buttons of the selection group. For printing,
 * vUstaw copies the choices into a CZestawienieFaktur, which reads the invoices, and raport turns
 * them into bands. The rows are filled in by callbacks while printing, whereas the totals are
 * written as fixed texts when the report is built.
 */
#include "tfrmzestawieniafaktury.h"
#include "listyvat.h"
#include "oknozestawienia.h"
#include "zestawieniefaktur.h"

#include "corelib/session/sesja.h"
#include "counterparties/tdmkontr.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/wydrukraportu.h"

#include <ui/dialogparts.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfrmZestawieniaFaktury *frmZestawieniaFaktury = nullptr;

namespace {

QString sKw(const sys::Decimal &d)
{
    // Brought to two decimals first, so the number matches the two places of the pattern.
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2));
}

QString sData(const QDateTime &d)
{
    // An invoice may lack a date; the cell then stays empty.
    return d.isValid() ? d.date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

TfrmZestawieniaFaktury::TfrmZestawieniaFaktury(QWidget *owner, int iTryb)
    : TfrmOknoZestawienia(QStringLiteral("TfrmZestawieniaFaktury"), owner, iTryb, true)
{
    setCaption(QStringLiteral("Zestawienia faktur"));
    setMinimumSize(560, 560);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    cmbRodzaj->addItems({QStringLiteral("1  - Faktury zakupu      "), QStringLiteral("2  - Faktury sprzedaży ")});
    cmbOd = ui::named(new QComboBox(this), QStringLiteral("cmbOd"));
    cmbDo = ui::named(new QComboBox(this), QStringLiteral("cmbDo"));
    pola->addRow(QStringLiteral("Faktury:"), cmbRodzaj);
    pola->addRow(QStringLiteral("Od:"), cmbOd);
    pola->addRow(QStringLiteral("Do:"), cmbDo);
    uklad->addLayout(pola);
    // Builds a group box with any number of radio buttons and stores them in the members given.
    // The two lists run in parallel, one text taken per button, so there must be at least as many
    // texts as buttons. The first button becomes the default choice.
    auto grupa = [this, uklad](const QString &tytul, std::initializer_list<std::pair<QRadioButton **, const char *>> przyciski,
                               std::initializer_list<QString> teksty) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QVBoxLayout(g);
        auto t = teksty.begin();
        bool pierwszy = true;
        for (const auto &[p, nazwa] : przyciski) {
            *p = ui::named(new QRadioButton(*t++, g), QString::fromLatin1(nazwa));
            (*p)->setChecked(pierwszy);
            pierwszy = false;
            l->addWidget(*p);
        }
        uklad->addWidget(g);
        return g;
    };
    grupa(QStringLiteral("Czy korekty"),
          {{&rbKorektyWszystkie, "rbKorektyWszystkie"}, {&rbKorygujace, "rbKorygujace"}, {&rbBezKorekt, "rbBezKorekt"}},
          {QStringLiteral("Wszystkie faktury ( właściwe +korygujące )"), QStringLiteral("Faktury korygujące"),
           QStringLiteral("Faktury nie będące korektami")});
    grupa(QStringLiteral("Okres VAT:"), {{&rbOkresVatWszystkie, "rbOkresVatWszystkie"}, {&rbInnyOkresVat, "rbInnyOkresVat"}},
          {QStringLiteral("Wszystkie faktury"), QStringLiteral("Z innym okresem VAT ")});
    // This box is kept in a member because it is shown for purchase invoices only.
    grpKompletnosc = grupa(QStringLiteral("Kompletność"),
                           {{&rbKompletnoscWszystkie, "rbKompletnoscWszystkie"}, {&rbNiekompletne, "rbNiekompletne"}},
                           {QStringLiteral("Wszystkie faktury"), QStringLiteral("Faktury niekompletne (materiały w drodze)")});
    grupa(QStringLiteral("Układ faktur na wydruku :"), {{&rbDataWystawienia, "rbDataWystawienia"}, {&rbNumerJV, "rbNumerJV"}},
          {QStringLiteral("w/g  Daty wystawienia"), QStringLiteral("w/g  Nr  Dokumentu JV")});
    auto *selekcja = grupa(QStringLiteral("Selekcja"), {{&rbWszyscy, "rbWszyscy"}, {&rbWybrany, "rbWybrany"}},
                           {QStringLiteral("Wszyscy Kontrahenci"), QStringLiteral("Wybrany Kontrahent")});
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Skrót :"), selekcja));
    edtSkrot = ui::named(new QLineEdit(selekcja), QStringLiteral("edtSkrot"));
    wiersz->addWidget(edtSkrot);
    btnKontrahent = ui::named(new QToolButton(selekcja), QStringLiteral("btnKontrahent"));
    btnKontrahent->setText(QStringLiteral("..."));
    btnKontrahent->setToolTip(QStringLiteral("Wybór kontrahenta"));
    // A tool button shows its icon in place of its text by default, so the dots set above remain
    // only when there is no session or no picture.
    if (ui::ImageList *srednie = dmMain ? sesjaMain()->PobierzSrednie() : nullptr; srednie && !srednie->icon(0).isNull())
        btnKontrahent->setIcon(srednie->icon(0));
    wiersz->addWidget(btnKontrahent);
    lblNazwa = ui::named(new QLabel(selekcja), QStringLiteral("lblNazwa"));
    wiersz->addWidget(lblNazwa, 1);
    // The general layout class has no addLayout; the cast relies on grupa having given the box a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(selekcja->layout())->addLayout(wiersz);
    auto *przyciski = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("&Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Ctr-P"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    // The pictures stand beside the captions, which keep their access keys.
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}, {btnAnuluj, 0}});
    przyciski->addStretch();
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);

    const int iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;
    bWczytajOkresy(this, m_okresy, {cmbOd, cmbDo}, iOkres);
    // Turns a list position into the period stored beside it; nothing selected, index -1, gives 0.
    auto okres = [this](int i) { return i >= 0 && i < int(m_okresy.size()) ? m_okresy[i] : 0; };
    // Read by hand, as the signals are connected only after the lists were filled.
    iOd = okres(cmbOd->currentIndex());
    iDo = okres(cmbDo->currentIndex());
    connect(cmbOd, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iOd = okres(i); });
    connect(cmbDo, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iDo = okres(i); });
    // Position 0 is purchase invoices, which is also where the list starts, so the box is visible
    // from the beginning without a call here.
    connect(cmbRodzaj, &QComboBox::currentIndexChanged, this, [this](int i) { grpKompletnosc->setVisible(i == 0); });
    // Going back to all counterparties drops the earlier one. The signal also comes when this
    // button is switched off, and clearing then would wipe the shortcut that has just been typed
    // or picked.
    connect(rbWszyscy, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        iKontrahent = -1;
        edtSkrot->clear();
        lblNazwa->clear();
    });
    connect(edtSkrot, &QLineEdit::editingFinished, this, &TfrmZestawieniaFaktury::vSzukajKontrahenta);
    // Clicking into the shortcut means a chosen counterparty.
    edtSkrot->installEventFilter(this);
    connect(btnKontrahent, &QToolButton::clicked, this, [this] {
        if (!dmKontr)
            return;
        // The picked number is read from this window's Tag property once the other window is
        // destroyed. Setting it to 0 first means that closing without a choice leaves 0, which
        // vUstawKontrahenta ignores, instead of an earlier pick.
        setProperty("Tag", 0);
        if (QWidget *okno = dmKontr->KontrahentModalne(this, 0))
            connect(okno, &QObject::destroyed, this, [this] { vUstawKontrahenta(property("Tag").toInt()); });
    });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaFaktury::vDrukuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmZestawieniaFaktury::~TfrmZestawieniaFaktury()
{
    if (frmZestawieniaFaktury == this)
        frmZestawieniaFaktury = nullptr;
}

// Runs when editing of the shortcut ends, by Enter or by leaving the field, and looks the
// counterparty up by it.
void TfrmZestawieniaFaktury::vSzukajKontrahenta()
{
    const QString skrot = edtSkrot->text().trimmed();
    // Forgotten before the search, so an unknown shortcut or a failed query cannot leave the
    // previous counterparty in force under a new text.
    iKontrahent = -1;
    lblNazwa->clear();
    if (skrot.isEmpty())
        return;
    // This switches the other button off, whose handler returns early in that case, so the typed
    // text survives.
    rbWybrany->setChecked(true);
    try {
        const QList<QStringList> w = listyvat::kontrahentWgSkrotu(skrot);
        if (!w.isEmpty()) {
            // The first row counts if several match. Here the row holds the number at position 0
            // and the name at 2; the query in vUstawKontrahenta has a different layout.
            iKontrahent = w.first().value(0).toInt();
            lblNazwa->setText(w.first().value(2));
        } else {
            // An unknown shortcut is removed, so the field does not show a counterparty that is
            // not selected.
            edtSkrot->clear();
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

bool TfrmZestawieniaFaktury::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == edtSkrot && zdarzenie->type() == QEvent::MouseButtonPress)
        rbWybrany->setChecked(true);
    // The click is only noticed, not consumed: the base class decides, and the field still gets
    // its cursor.
    return TfrmOknoZestawienia::eventFilter(obiekt, zdarzenie);
}

// Takes over the counterparty picked by number. Numbers below 1 mean no choice, and if the query
// finds nothing or fails before that, the earlier selection stays as it was.
void TfrmZestawieniaFaktury::vUstawKontrahenta(int iId)
{
    if (iId < 1)
        return;
    try {
        const QList<QStringList> w = listyvat::kontrahentStatystyk(iId);
        if (!w.isEmpty()) {
            rbWybrany->setChecked(true);
            iKontrahent = iId;
            // Setting the text from code does not raise editingFinished, so this starts no second
            // search.
            edtSkrot->setText(w.first().value(0));
            lblNazwa->setText(w.first().value(1));
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można odczytać wybranego kontrahenta.\n") + CTeksty::sOpisBledu(e));
    }
}

void TfrmZestawieniaFaktury::vUstaw(CZestawienieFaktur &z) const
{
    z.bZakup = cmbRodzaj->currentIndex() == 0;
    z.iOd = iOd;
    z.iDo = iDo;
    // The radio button decides, not the stored number: without a chosen counterparty -1 is passed.
    z.iKontrahent = rbWybrany->isChecked() ? iKontrahent : -1;
    // Neither of the two narrower choices checked means all invoices, corrections included.
    z.korekty = rbKorygujace->isChecked()  ? CZestawienieFaktur::Korekty::Korygujace
                : rbBezKorekt->isChecked() ? CZestawienieFaktur::Korekty::BezKorekt
                                           : CZestawienieFaktur::Korekty::Wszystkie;
    z.bInnyOkresVat = rbInnyOkresVat->isChecked();
    z.bNiekompletne = rbNiekompletne->isChecked();
    z.uklad = rbNumerJV->isChecked() ? CZestawienieFaktur::Uklad::NumerDokumentuJV : CZestawienieFaktur::Uklad::DataWystawienia;
}

// Builds the report without printing it; the caller owns the result. The kind of invoice and the
// filter line are taken from d, but the months in the heading come from the lists in the window.
report::Report *TfrmZestawieniaFaktury::raport(const CZestawienieFaktur &d) const
{
    auto *r = wydrukzestawien::nowyRaport(d.bZakup ? QStringLiteral("Zestawienie faktur zakupu") : QStringLiteral("Zestawienie faktur sprzedaży"));
    const qreal szer = r->printableWidth();
    using wydrukzestawien::napis;
    const QString okres = wydrukzestawien::sZaOkres(cmbOd->currentText(), cmbDo->currentText());
    // Tall enough for the title, the period and the filter line over the column heading.
    auto *naglowek = r->addBand(report::BandType::PageHeader, 64);
    napis(naglowek, 0, 0, okres, 11, true)->setObjectName(QStringLiteral("_sysOkres"));
    napis(naglowek, 0, 16, d.sFiltr(), 8)->setObjectName(QStringLiteral("_sysFiltr"));
    napis(naglowek, szer - 150, 0, QStringLiteral("( R1 )"), 12, true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->left = szer - 80;
    struct Kol {
        qreal x, w;
        const char *gora, *dol;
        bool kwota;
    };
    // Every column has an upper and a lower heading, matching the two lines of an invoice below.
    // The columns join without gaps, for instance 40 + 110 = 150, and the last one takes the rest
    // of the width. The second date is the receipt date for purchases and the sale date for sales.
    const Kol kol[] = {{0, 40, "Lp", "", false},          {40, 110, "Nr faktury", "Nr własny", false},
                       {150, 70, "Nr dok.JV", "", false}, {220, 150, "Kontrahent", "Symb.", false},
                       {370, 66, "Data wyst.", d.bZakup ? "Data wpływu" : "Data sprzed.-", false},
                       {436, 66, "Termin zapł.", "", false}, {502, 72, "Vat", "", true}, {574, 80, "Netto", "", true},
                       {654, szer - 654, "Brutto", "", true}};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 32);
    kolumny->frameTop = kolumny->frameBottom = kolumny->frameLeft = kolumny->frameRight = true;
    for (const Kol &k : kol) {
        napis(kolumny, k.x + 2, 1, QString::fromUtf8(k.gora), 9, true);
        napis(kolumny, k.x + 2, 15, QString::fromUtf8(k.dol), 9);
    }
    // A copy of the rows, shared by the callbacks that run after this method has returned.
    auto wiersze = std::make_shared<std::vector<CZestawienieFaktur::Wiersz>>(d.wiersze);
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    // Back before the first row, so the same report can be run again from the start.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Raised before the test: from -1 the first call reaches row 0, and an empty statement ends at
    // once.
    r->onNeedData = [wiersze, biezacy](report::Report &) { return ++*biezacy < int(wiersze->size()); };
    auto *detal = r->addBand(report::BandType::Detail, 30);
    detal->frameBottom = true;
    // Nine columns with two lines each; the bound has to match the column table and the cases
    // below. The lines start at 1 and 15 and are 13 high, so they end at 28, inside the band of
    // 30.
    for (int i = 0; i < 9; ++i) {
        for (int linia = 0; linia < 2; ++linia) {
            auto *l = detal->add<report::Label>();
            l->font = report::printFont(9, i == 1 && linia == 0);
            l->left = kol[i].x + 2;
            l->width = kol[i].w - 4;
            l->top = 1 + linia * 14;
            l->height = 13;
            l->autoSize = false;
            if (kol[i].kwota)
                l->alignment = Qt::AlignRight;
            l->onPrint = [wiersze, biezacy, i, linia](report::Label &, QString &t) {
                // The position is not tested here: the detail band counts on onNeedData having
                // just accepted the row. With the counter still at -1 this access would throw.
                const CZestawienieFaktur::Wiersz &w = wiersze->at(std::size_t(*biezacy));
                const bool dol = linia == 1;
                switch (i) {
                // The third invoice, if it is a correction, shows "3. K"; the line below carries a
                // mark when its VAT cannot be deducted.
                case 0: t = dol ? (w.vatNieodliczany ? QStringLiteral("Vat-nieod.") : QString())
                                : QString::number(w.lp) + QLatin1Char('.') + (w.korekta ? QStringLiteral(" K") : QString()); break;
                case 1: t = dol ? w.nrWlasny : w.nrFaktury; break;
                case 2: t = dol ? QString() : w.nrDokumentuJV; break;
                case 3: t = dol ? w.kodJV : w.kontrahent; break;
                case 4: t = sData(dol ? w.data2 : w.dataWystawienia); break;
                // The due date, with a mark below it for goods still in transit.
                case 5: t = dol ? (w.materialyWDrodze ? QStringLiteral("M-d") : QString()) : sData(w.termin); break;
                case 6: t = dol ? QString() : sKw(w.kwoty.vat); break;
                case 7: t = dol ? QString() : sKw(w.kwoty.netto); break;
                default: t = dol ? QString() : sKw(w.kwoty.brutto); break;
                }
            };
        }
    }
    auto *suma = r->addBand(report::BandType::Summary, 50);
    suma->color = QColor(222, 222, 222);
    suma->frameTop = true;
    // The pointers into d are used only while the report is being built, so they need not outlive
    // this method.
    const struct {
        const char *etykieta;
        const CZestawienieFaktur::Kwoty *k;
        bool pokaz;
    } linie[] = {{"R   A   Z   E   M :", &d.razem, true},
                 {"w tym z VAT nieodl;iczany:", &d.nieodliczany, d.nieodliczany.vat > sys::Decimal(0, 0)},
                 {"Materiały w drodze:", &d.wDrodze, true}};
    // The line about VAT that cannot be deducted appears only if that VAT is above zero. The lines
    // stand at 2, 17 and 32 by their number, so leaving out the middle one keeps the third in its
    // place.
    for (int j = 0; j < 3; ++j) {
        if (!linie[j].pokaz)
            continue;
        napis(suma, 40, 2 + j * 15, QString::fromUtf8(linie[j].etykieta), 9, j == 0);
        // The order must follow the last three columns, 6 to 8: VAT, net, gross.
        const sys::Decimal *k[3] = {&linie[j].k->vat, &linie[j].k->netto, &linie[j].k->brutto};
        for (int c = 0; c < 3; ++c) {
            // The amount becomes text here, not while printing, so later changes to the figures
            // would not show.
            auto *l = napis(suma, kol[6 + c].x + 2, 2 + j * 15, sKw(*k[c]), 9, j == 0);
            l->autoSize = false;
            l->width = kol[6 + c].w - 4;
            l->alignment = Qt::AlignRight;
        }
    }
    wydrukzestawien::vPieczatkaIStopka(r, 40);
    return r;
}

void TfrmZestawieniaFaktury::vDrukuj()
{
    if (!dmMain)
        return;
    // The report points into the figures: they live until the preview closes.
    CZestawienieFaktur dane;
    // The steps are handed over as one function: settings first, since they decide what is read,
    // then the reading, then the layout built from the rows.
    wydrukraportu::vPodglad(
        this,
        [&] {
            vUstaw(dane);
            dane.vWczytaj(sesjaMain()->dbGlowna);
            return std::unique_ptr<report::Report>(raport(dane));
        },
        QStringLiteral("zestawienia faktur"));
}
