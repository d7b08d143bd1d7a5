#include "tfrmfaktury.h"
#include "dekretacja.h"
#include "tfrmfakturadane.h"
#include "tfrmfznota.h"
#include "tfrmpodajnrkasowego.h"
#include "tdm.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmFZ *frmFZ = nullptr;
TfrmFS *frmFS = nullptr;

namespace {

// The invoice statement's line that holds the filter.
constexpr int kLiniaFiltru = 6;

struct Kolumna {
    const char *pole;
    const char *tytul;
    int szerokosc;
};

} // namespace

TfrmFaktury::TfrmFaktury(QWidget *owner, bool sprzedaz)
    : ui::MdiChild(sprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ"), owner), bSprzedaz(sprzedaz)
{
    setObjectName(sprzedaz ? QStringLiteral("frmFS") : QStringLiteral("frmFZ"));
    setCaption(sprzedaz ? QStringLiteral("Faktury Sprzedaży") : QStringLiteral("Faktury Zakupu"));
    resize(900, 600);
    m_dekretacja = new CDekretacja(this);

    auto *uklad = new QVBoxLayout(this);
    auto *przyciski = new QHBoxLayout;
    btnDekretacja = new QPushButton(QStringLiteral("Dok.JV Dekretacja "), this);
    btnDekretacja->setObjectName(QStringLiteral("btnDekretacja"));
    btnUsun = new QPushButton(QStringLiteral("Usuń fakturę"), this);
    btnUsun->setObjectName(QStringLiteral("btnUsun"));
    btnDodaj = ui::named(new QPushButton(QStringLiteral("&Dodaj fakturę"), this), QStringLiteral("btnDodaj"));
    btnZmien = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnZmien"));
    btnZmien->setToolTip(QStringLiteral("Modyfikuj fakturę"));
    przyciski->addWidget(btnDodaj);
    przyciski->addWidget(btnZmien);
    przyciski->addWidget(btnDekretacja);
    if (!bSprzedaz) {
        btnNota = ui::named(new QPushButton(QStringLiteral("NOTA Korygująca"), this), QStringLiteral("btnNota"));
        btnNota->setToolTip(QStringLiteral("Nota dotycząca treści do Faktury zakupu"));
        przyciski->addWidget(btnNota);
        connect(btnNota, &QPushButton::clicked, this, &TfrmFaktury::vNota);
    }
    if (bSprzedaz) {
        btnDekretAutomat = new QPushButton(QStringLiteral("Dekretacja automat."), this);
        btnDekretAutomat->setObjectName(QStringLiteral("btnDekretAutomat"));
        btnDekretAutomat->setToolTip(QStringLiteral("Automatyczna dekretacja faktur z modułu TARVISTO"));
        przyciski->addWidget(btnDekretAutomat);
        connect(btnDekretAutomat, &QPushButton::clicked, this, &TfrmFaktury::vDekretacjaAutomatyczna);
        btnAnulujDekretacje = new QPushButton(QStringLiteral("Anuluj-KASUJ dekretację wszystkich dokumentów JV"), this);
        btnAnulujDekretacje->setObjectName(QStringLiteral("btnAnulujDekretacje"));
        przyciski->addWidget(btnAnulujDekretacje);
        connect(btnAnulujDekretacje, &QPushButton::clicked, this, &TfrmFaktury::vAnulujDekretacje);
    }
    przyciski->addWidget(btnUsun);
    przyciski->addStretch();
    uklad->addLayout(przyciski);

    auto *podzial = new QSplitter(this);
    tvOkresy = new QTreeWidget(podzial);
    tvOkresy->setObjectName(QStringLiteral("tvOkresy"));
    tvOkresy->setHeaderHidden(true);
    grdFaktury = new ui::DBGrid(podzial);
    grdFaktury->setObjectName(bSprzedaz ? QStringLiteral("grdFS") : QStringLiteral("grdFZ"));
    podzial->setStretchFactor(1, 4);
    podzial->setSizes({160, 740});
    uklad->addWidget(podzial, 1);
    lblZamknietyVat = new QLabel(this);
    lblZamknietyVat->setObjectName(QStringLiteral("lblZamknietyVat"));
    uklad->addWidget(lblZamknietyVat);

    const std::vector<Kolumna> zakup = {
        {"KOREKTA", "Kor.", 30},           {"NR_FAKTURY", "Nr Faktury", 110},   {"NR_WLASNY", "Nr wlasny", 60},
        {"NUMER_DOK_JV", "Nr dok.JV", 80}, {"KONTRAHENT_NAZWA", "Nazwa kontrahenta", 170},
        {"KONTRAHENT_NIP", "NIP", 100},    {"DATA_WYSTAWIENIA", "Data wystaw.", 80},
        {"DATA_WPLYNIECIA", "Data wpływu", 80}, {"AUTO_DEKRETACJA", "Dekrety", 50},
        {"NETTO_REJ", "Netto", 90},        {"VAT_REJ", "VAT", 80},             {"BRUTTO_REJ", "Brutto", 90},
        {"TERMIN_ZAPLATY", "Termin zapłaty.", 80}, {"SPOSOB_ZAPLATY", "Sposób zapłaty", 40}, {"ID", "ID", 50},
    };
    const std::vector<Kolumna> sprzedazy = {
        {"ZRODLO", "Źródło", 40},          {"KOREKTA", "Kor.", 30},            {"NR_FAKTURY", "Nr Faktury", 110},
        {"NUMER_DOK_JV", "Nr dok.JV", 80}, {"KONTRAHENT_NAZWA", "Nazwa kontrahenta", 170},
        {"KONTRAHENT_NIP", "NIP", 100},    {"DATA_WYSTAWIENIA", "Data wystaw.", 80},
        {"DATA_SPRZEDAZY", "Dat.sprzedaży", 80}, {"AUTO_DEKRETACJA", "Dekrety", 50},
        {"NETTO_REJ", "Netto", 90},        {"VAT_REJ", "VAT", 80},             {"BRUTTO_REJ", "Brutto", 90},
        {"SPOSOB_ZAPLATY", "Sposób zapłaty", 40}, {"TERMIN_ZAPLATY", "Termin zapłaty", 80},
        {"NR_WLASNY", "Nr wlasny", 60},    {"ID", "ID", 50},
    };
    for (const Kolumna &k : bSprzedaz ? sprzedazy : zakup)
        grdFaktury->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    grdFaktury->setDataSource(bSprzedaz ? DM->dscFS : DM->dscFZ);

    auto *actDekretacja = new QAction(this);
    actDekretacja->setObjectName(QStringLiteral("actDekretacja"));
    actDekretacja->setShortcut(QKeySequence(Qt::Key_F7));
    actDekretacja->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actDekretacja);
    connect(actDekretacja, &QAction::triggered, this, &TfrmFaktury::vDekretacja);
    connect(btnDekretacja, &QPushButton::clicked, this, &TfrmFaktury::vDekretacja);
    auto *actDodaj = ui::named(new QAction(this), QStringLiteral("actDodaj"));
    actDodaj->setShortcut(QKeySequence(Qt::Key_Insert));
    actDodaj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actDodaj);
    connect(actDodaj, &QAction::triggered, this, &TfrmFaktury::vDodaj);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmFaktury::vDodaj);
    auto *actZmien = ui::named(new QAction(this), QStringLiteral("actZmien"));
    actZmien->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actZmien->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdFaktury->addAction(actZmien);
    connect(actZmien, &QAction::triggered, this, &TfrmFaktury::vZmien);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmFaktury::vZmien);
    connect(grdFaktury, &QAbstractItemView::doubleClicked, this, &TfrmFaktury::vZmien);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmFaktury::vUsun);
    connect(tvOkresy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) { vOkresZmieniony(w); });

    iBiezacyOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    DM->vWczytajParametry();
    lblZamknietyVat->setText(QStringLiteral("Zamknięty m-c VAT: ") + DM->sOstatniOkresVat);
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    q->close();
    q->sql()[5] = QStringLiteral("a.id >0 ");
    q->sql()[8] = QStringLiteral("a.id");
    sFiltrOkresu = QStringLiteral(" and a.ID>0");
    vZbudujDrzewo();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmFaktury::~TfrmFaktury() = default;

TfrmFZ::~TfrmFZ()
{
    if (frmFZ == this)
        frmFZ = nullptr;
}

TfrmFS::~TfrmFS()
{
    if (frmFS == this)
        frmFS = nullptr;
}

QString TfrmFaktury::sKlasa() const
{
    return bSprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ");
}

void TfrmFaktury::vZbudujDrzewo()
{
    tvOkresy->clear();
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto s = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral(" SELECT ID,NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
        QTreeWidgetItem *korzen = nullptr;
        for (; !s->eof(); s->next()) {
            auto *w = korzen ? new QTreeWidgetItem(korzen) : new QTreeWidgetItem(tvOkresy);
            w->setText(0, s->fieldByName(QStringLiteral("NAZWA")).asString());
            w->setData(0, Qt::UserRole, s->fieldByName(QStringLiteral("ID")).asInteger());
            if (!korzen)
                korzen = w;
        }
        s->close();
        tr.commit();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    tvOkresy->expandAll();
    vWybierzOkres(dmMain ? dmMain->PobierzOkresJV() : 0);
}

void TfrmFaktury::vWybierzOkres(int iOkres)
{
    QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(iOkres, tvOkresy);
    if (!w)
        return;
    if (tvOkresy->currentItem() == w)
        vOkresZmieniony(w);
    else
        tvOkresy->setCurrentItem(w);
}

void TfrmFaktury::vOkresZmieniony(QTreeWidgetItem *wezel)
{
    if (!wezel)
        return;
    const int id = wezel->data(0, Qt::UserRole).toInt();
    if (id != 0) {
        QList<GrupaDrzewa> lista;
        TdmMain::vGrupyDrzewa(wezel, lista);
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU IN (") + TdmMain::sElementySQL(lista, id) + QLatin1Char(')');
    } else {
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU>0");
    }
    vFiltruj();
}

void TfrmFaktury::vFiltruj()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    int iId = 0;
    if (q->active() && !q->isEmpty())
        iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    try {
        q->close();
        // The filter is built from identifiers read from the database, never from typed text.
        q->sql()[kLiniaFiltru] = sFiltrOkresu;
        q->open();
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        ui::showMessage((bSprzedaz ? QStringLiteral("frmFS->actSQLExecute(...) \n\n") : QStringLiteral("frmFZ->actSQLExecute(...) \n\n")) +
                        TdmMain::sOpisBledu(e));
    }
}

void TfrmFaktury::vUsun()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty()) {
        if (!bSprzedaz)
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak faktur do usuwania  "));
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::Usuwanie))
        return;
    const int iDokument = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()
                              ? 0
                              : q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    if (iDokument > 0) {
        try {
            fb::Transaction tr(dmMain->dbGlowna);
            auto s = fb::executeQuery(dmMain->dbGlowna, &tr,
                                      QStringLiteral("SELECT COALESCE(SUMA_WINIEN, 0) + COALESCE(SUMA_MA, 0) + "
                                                     "COALESCE(SUMA_WINIEN_P, 0) + COALESCE(SUMA_MA_P, 0) AS S "
                                                     "FROM JV_DOKUMENTY WHERE ID = ?"),
                                      {iDokument});
            const bool bDekrety = !s->eof() && !s->fieldByName(QStringLiteral("S")).asDecimal().rescaled(2).isZero();
            s->close();
            tr.commit();
            if (bDekrety) {
                ui::error(this, QStringLiteral("Nie można usunąć FAKTURY "), QStringLiteral("Najpierw usuń dekrety do tej faktury"));
                return;
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            return;
        }
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             bSprzedaz ? QStringLiteral("Usunąć wybraną fakturę sprzedazy ?")
                                       : QStringLiteral("Usunąć wybraną fakturę zakupu ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    try {
        q->deleteRecord();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        try {
            dmMain->tsnGlowna->rollbackRetaining();
        } catch (const std::exception &) {
        }
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        vFiltruj();
    }
}

void TfrmFaktury::vDekretacja()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty())
        return;
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    const int iDokument = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()
                              ? 0
                              : q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    const QString sSposob = q->fieldByName(QStringLiteral("SPOSOB_ZAPLATY")).asString();
    const bool bKasowa = DM->iCzyRejestrKasowy == 1 && sSposob == QLatin1String("G");
    if (iDokument > 0) {
        // A shared cash document shows this invoice's postings only.
        if (dmFinanse)
            dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDokument, true,
                                              bKasowa ? QStringLiteral("NR_RACH") : QString(),
                                              bKasowa ? q->fieldByName(QStringLiteral("NR_FAKTURY")).asString() : QString());
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    int iNrKasowy = -1;
    if (bKasowa) {
        // The sales list leaves cash invoices to their editor.
        if (bSprzedaz)
            return;
        vPodajNrKasowy(this);
        iNrKasowy = DM->iNrKasowy;
        if (iNrKasowy < 0)
            return;
    }
    if (m_dekretacja->iDekretuj(bSprzedaz, id, iNrKasowy) > 0)
        vFiltruj();
}

void TfrmFaktury::vDekretacjaAutomatyczna()
{
    fb::Query *q = DM->queFS;
    if (!bSprzedaz || !q->active())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    QList<int> lista;
    const int iBiezacy = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    for (q->first(); !q->eof(); q->next())
        lista << q->fieldByName(QStringLiteral("ID")).asInteger();
    if (iBiezacy > 0)
        q->locate(QStringLiteral("ID"), iBiezacy);
    m_dekretacja->vDekretujPrzejete(lista);
    vFiltruj();
}

void TfrmFaktury::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdFaktury, sKlasa());
        dmMain->vRemoveWindowTab(this);
    }
    (bSprzedaz ? DM->queFS : DM->queFZ)->close();
    DM->queRejestry->close();
}

void TfrmFaktury::vAnulujDekretacje()
{
    fb::Query *q = DM->queFS;
    if (!bSprzedaz || !q->active())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::Usuwanie))
        return;
    QList<int> lista;
    for (q->first(); !q->eof(); q->next())
        lista << q->fieldByName(QStringLiteral("ID")).asInteger();
    m_dekretacja->vCofnijPrzejete(lista);
    vFiltruj();
}

void TfrmFaktury::vDodaj()
{
    if (frmFZDane || frmFSDane || !qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    DM->vWczytajParametry();
    if (DM->iOstatniOkresVat >= iBiezacyOkres) {
        ui::error(this, QStringLiteral("Błąd"),
                  QStringLiteral("Miesiąc: ") + QString::number(iBiezacyOkres) + QStringLiteral(" jest zamknięty !!! Niemożliwy dopis!!!"));
        return;
    }
    setEnabled(false);
    TfrmFakturaDane *okno = bSprzedaz ? static_cast<TfrmFakturaDane *>(new TfrmFSDane(this, 0, 0, 0))
                                      : static_cast<TfrmFakturaDane *>(new TfrmFZDane(this, 0, 0, 0));
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmFaktury::vZmien()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (frmFZDane || frmFSDane)
        return;
    if (!q->active() || q->isEmpty()) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak faktury... Dopisz  "));
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    setEnabled(false);
    TfrmFakturaDane *okno = bSprzedaz ? static_cast<TfrmFakturaDane *>(new TfrmFSDane(this, 0, 1, id))
                                      : static_cast<TfrmFakturaDane *>(new TfrmFZDane(this, 0, 1, id));
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmFaktury::vPoEdytorze(int iIdFaktury)
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (q->active() && q->isEditing())
        q->cancel();
    vFiltruj();
    if (iIdFaktury > 0 && q->active())
        q->locate(QStringLiteral("ID"), iIdFaktury);
}

void TfrmFaktury::vNota()
{
    fb::Query *q = DM->queFZ;
    if (bSprzedaz || frmFZNota || !q->active() || q->isEmpty())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    setEnabled(false);
    auto *okno = new TfrmFZNota(this, !q->fieldByName(QStringLiteral("ID_NOTY")).isNull(), 1);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}
