#include "tfrmzrealizowane.h"

#include "tdmp.h"
#include "wystawianie.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmZrealizowane *frmZrealizowane = nullptr;

TfrmZrealizowane::TfrmZrealizowane(ui::MdiChild *lista)
    : ui::MdiChild(QStringLiteral("TfrmZrealizowane"), lista), m_lista(lista)
{
    setObjectName(QStringLiteral("frmZrealizowane"));
    setOwnerForm(lista);
    setCaption(QStringLiteral("Przelewy-zrealizowane"));
    resize(900, 600);
    frmZrealizowane = this;
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *naglowek = new QLabel(QStringLiteral("PRZELEWY  ZREALIZOWANE"), this);
    naglowek->setStyleSheet(QStringLiteral("font-weight: bold"));
    gora->addWidget(naglowek);
    gora->addSpacing(20);
    spbJV = ui::named(new QToolButton(this), QStringLiteral("spbJV"));
    spbJV->setText(QStringLiteral("Dokument JV"));
    spbBank = ui::named(new QToolButton(this), QStringLiteral("spbBank"));
    spbBank->setText(QStringLiteral("Ponownie twórz zbiór do banku"));
    gora->addWidget(spbJV);
    gora->addWidget(spbBank);
    gora->addStretch();
    uklad->addLayout(gora);
    grdZrealizowane = ui::named(new ui::DBGrid(this), QStringLiteral("grdZrealizowane"));
    struct {
        const char *pole, *tytul;
        int szer;
    } kolumny[] = {{"DATA_REALIZACJI", "D-ta realizacji", 80}, {"KOLEJNY", "KOLEJNY", 30}, {"NUMER_DOK", "Nr dok. JV", 90},
                   {"KONTRAHENT_NAZWA", "KONTRAHENT_NAZWA", 200}, {"WARTOSC", "Kwota", 90}, {"TRESC1", "Treść", 200},
                   {"KONTRAHENT_KONTO", "Konto :", 200}, {"PARAGRAF", "PARAGRAF", 80}, {"ID", "ID", 40}};
    for (const auto &k : kolumny)
        grdZrealizowane->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szer);
    grdZrealizowane->setDataSource(DMP->dscZrealizowane);
    grdZrealizowane->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(grdZrealizowane, 1);
    connect(spbJV, &QToolButton::clicked, this, &TfrmZrealizowane::btnDokJVClick);
    connect(spbBank, &QToolButton::clicked, this, &TfrmZrealizowane::spbBankClick);
    DMP->queZrealizowane->sql()[0] =
        QStringLiteral("select a.*, b.PELNA as KONTRAHENT_NAZWA, b.KOD_JV as SYMBOL_NAZWA, b.SKROT as KONTRAHENT_SKROT, "
                       "(select d.NUMER_DOK from JV_DOKUMENTY d where d.ID = a.ID_DOKUMENTU_JV) as NUMER_DOK,");
    vOdswiez();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmZrealizowane::~TfrmZrealizowane()
{
    if (frmZrealizowane == this)
        frmZrealizowane = nullptr;
}

void TfrmZrealizowane::vOdswiez()
{
    try {
        DMP->vOtworzZrealizowane(QString(), QStringLiteral("a.DATA_REALIZACJI desc, a.KOLEJNY desc, a.ID desc"));
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

void TfrmZrealizowane::btnDokJVClick()
{
    fb::Query *q = DMP->queZrealizowane;
    if (!q->active() || q->isEmpty())
        return;
    if (DMP->iKsiegowacPrzelewy == 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Nie księgujemy przelewów - tak ustawiono parametry systemu !"),
                             ui::MessageBox::Icon::Information);
        return;
    }
    const int iDok = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    if (iDok > 0 && !q->fieldByName(QStringLiteral("NUMER_DOK")).isNull() && dmFinanse) {
        if (dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDok, true, QString(), QString()) > 0)
            return;
    }
    if (!ui::confirm(this, QStringLiteral("Uwaga"), QStringLiteral("Brak dokumetu JV !\nCzy chcesz utworzyć ?")))
        return;
    QString blad;
    const QDate data = q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate();
    const QChar litera = q->fieldByName(QStringLiteral("KOLEJNY")).asString().left(1).at(0);
    if (wystawianie::iKsieguj(data, litera, q->fieldByName(QStringLiteral("ID_KONTA_FIRMY")).asInteger(), &blad) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad + QStringLiteral("\n\nNie stworzono dokumentw w JV "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    ui::MessageBox::show(this, QString(), QStringLiteral("Dopisano dokument JV"), ui::MessageBox::Icon::Information);
    vOdswiez();
}

void TfrmZrealizowane::spbBankClick()
{
    fb::Query *q = DMP->queZrealizowane;
    if (!q->active() || q->isEmpty())
        return;
    const QDate data = q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate();
    const QChar litera = q->fieldByName(QStringLiteral("KOLEJNY")).asString().left(1).at(0);
    QString plik, blad;
    if (wystawianie::bUtworzZbiorBankowy(data, litera, q->fieldByName(QStringLiteral("ID_KONTA_FIRMY")).asInteger(), &plik, &blad))
        ui::MessageBox::show(this, QString(), QStringLiteral("Stworzono plik do banku: ") + plik, ui::MessageBox::Icon::Information);
    else
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad + QStringLiteral("\n\nNie stworzono zbioru bankowego "),
                             ui::MessageBox::Icon::Error);
}

void TfrmZrealizowane::closing()
{
    if (m_lista)
        m_lista->setEnabled(true);
    DMP->queZrealizowane->close();
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmZrealizowane == this)
        frmZrealizowane = nullptr;
}
