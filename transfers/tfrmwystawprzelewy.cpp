/*
 * Issues the marked transfer orders as one batch from a chosen date and company bank account. The
 * constructor builds the form over the shared dataset DMP->queBanki and reads it afresh, and the
 * destructor closes that dataset again. btnWybierzClick does the work through the wystawianie
 * functions: first the refusals and questions, then the batch, then its bank file, then the
 * posting. The letter that bWystaw returns in the Paczka joins the date and the bank ID as the key
 * the two later steps work from, so they can run only after it.
 */
#include "tfrmwystawprzelewy.h"

#include "tdmp.h"
#include "wystawianie.h"

#include "corelib/cdane.h"
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include "corelib/session/sesja.h"

#include <ui/dateedit.h>
#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmWystawPrzelewy *frmWystawPrzelewy = nullptr;

TfrmWystawPrzelewy::TfrmWystawPrzelewy(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWystawPrzelewy"));
    setWindowTitle(QStringLiteral("Wystawianie przelewów"));
    resize(640, 360);
    frmWystawPrzelewy = this;
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Data wystawienia przelewów :"), this));
    dtPrzelewu = ui::named(new ui::DateEdit(QDate::currentDate(), this), QStringLiteral("dtPrzelewu"));
    gora->addWidget(dtPrzelewu);
    pnlKolejny = ui::named(new QLabel(this), QStringLiteral("pnlKolejny"));
    pnlKolejny->setMinimumWidth(30);
    pnlKolejny->setStyleSheet(QStringLiteral("font-weight: bold"));
    gora->addWidget(pnlKolejny);
    gora->addStretch();
    uklad->addLayout(gora);
    uklad->addWidget(new QLabel(QStringLiteral("Bank, z którego konta zostaną wysłane przelewy:"), this));
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("NAZWA"), QStringLiteral("Bank"), 140);
    DBGrid1->addColumn(QStringLiteral("KONTO"), QStringLiteral("Konto:"), 240);
    DBGrid1->addColumn(QStringLiteral("GRUPOWANIE_calc"), QStringLiteral("Grupować"), 60);
    DBGrid1->addColumn(QStringLiteral("SCIEZKA_PRZELEWOW"), QStringLiteral("Ścieżka przelewów"), 180);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->setDataSource(DMP->dscBanki);
    uklad->addWidget(DBGrid1, 1);
    auto *dol = new QHBoxLayout;
    btnWybierz = ui::named(new QPushButton(QStringLiteral("Wystaw"), this), QStringLiteral("btnWybierz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    // In a QDialog an auto-default button can be pressed by Enter while another field has the
    // focus. With that switched off, Enter in the date does not start the issue.
    btnWybierz->setAutoDefault(false);
    // The library's faces carry their captions; without it the buttons keep their texts.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnWybierz, "D_WYBIERZ"}});
    dol->addStretch();
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    // The help button at the right edge opens the page F1 opens.
    btnHelp = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html")).button;
    btnHelp->setParent(this);
    dol->addSpacing(12);
    dol->addWidget(btnHelp);
    uklad->addLayout(dol);
    connect(btnWybierz, &QPushButton::clicked, this, &TfrmWystawPrzelewy::btnWybierzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The dataset is shared and may still be open from earlier use; closing it first makes the
    // grid show the accounts as they are now.
    DMP->queBanki->close();
    DMP->queBanki->open();
}

TfrmWystawPrzelewy::~TfrmWystawPrzelewy()
{
    DMP->queBanki->close();
    // The global pointer is cleared only while it still points here, so a dialog created later
    // keeps its own entry.
    if (frmWystawPrzelewy == this)
        frmWystawPrzelewy = nullptr;
}

// The checks run before anything is written, and each refusal leaves the dialog open for a
// correction. Once bWystaw has succeeded the dialog closes in any case, because the batch then
// exists even if its file or its posting failed.
void TfrmWystawPrzelewy::btnWybierzClick()
{
    fb::Query *banki = DMP->queBanki;
    if (banki->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak  konta bankowego - firmy"), ui::MessageBox::Icon::Error);
        return;
    }
    // The document code matters only when posting is switched on (1); an ID below 1 counts as not
    // set.
    if (DMP->iKsiegowacPrzelewy == 1 && DMP->iIdKoduDokPrzelewu < 1) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Nie określono w parametrach Kodu dokumentu w JV  dla przelewów"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // The account is that of the grid's current row, read once so that the checks, the batch, the
    // file and the posting all use the same one.
    const int iBank = banki->fieldByName(QStringLiteral("ID")).asInteger();
    // The payer's name and address go into the bank file: a new installation's placeholder
    // company would reach the bank.
    if (const QString b = wystawianie::sBrakDanychFirmy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak danych firmy"), b + QStringLiteral("\n\nNie wystawiono przelewów."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (const QString b = wystawianie::sDataSpozaRoku(dtPrzelewu->date()); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), b + QStringLiteral("\n\nNie wystawiono przelewów."),
                             ui::MessageBox::Icon::Error);
        dtPrzelewu->setFocus();
        return;
    }
    // Said before anything is written: the batch and its file would stay without a posting.
    if (const QString b = wystawianie::sPrzeszkodaKsiegowania(iBank); !b.isEmpty()) {
        // Agreeing only lets the issue go on. Whether iKsieguj is called is still decided by
        // iKsiegowacPrzelewy further down.
        if (!ui::confirm(this, QStringLiteral("Uwaga"),
                         b + QStringLiteral("\n\nCzy mimo to wystawić przelewy i utworzyć zbiór do banku bez dokumentu JV?"),
                         ui::MessageBox::Button::No))
            return;
    }
    if (!ui::confirm(this, QStringLiteral("Zostaną wystawione zaznaczone przelewy"), QStringLiteral("Czy akceptujesz ?")))
        return;
    const QDate data = dtPrzelewu->date();
    wystawianie::Paczka paczka;
    QString blad;
    // Without a batch there is no letter to build a file or a posting from, so a failure ends here
    // with the dialog still open.
    if (!wystawianie::bWystaw(data, iBank, &paczka, &blad)) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad, ui::MessageBox::Icon::Error);
        return;
    }
    pnlKolejny->setText(QString(paczka.cLitera));
    QString plik;
    // A failed file is reported but does not stop the posting, which depends on the batch and not
    // on the file. The file can be made again from the list of issued transfers.
    if (wystawianie::bUtworzZbiorBankowy(data, paczka.cLitera, iBank, &plik, &blad))
        ui::MessageBox::show(this, QString(), QStringLiteral("Stworzono plik do banku: ") + plik, ui::MessageBox::Icon::Information);
    else
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad + QStringLiteral("\n\nNie stworzono zbioru bankowego "),
                             ui::MessageBox::Icon::Error);
    if (DMP->iKsiegowacPrzelewy == 1) {
        // Only a result above 0 means that a document was added; 0 and negative values both lead
        // to the error text.
        if (wystawianie::iKsieguj(data, paczka.cLitera, iBank, &blad) > 0)
            ui::MessageBox::show(this, QString(), QStringLiteral("Dopisano dokument JV"), ui::MessageBox::Icon::Information);
        else
            ui::MessageBox::show(this, QStringLiteral("Bład"),
                                 blad + QStringLiteral("\n\nNie stworzono dokumentu w JV lub błędny zapis dokumentu\nSprawdź !!! "),
                                 ui::MessageBox::Icon::Error);
    }
    accept();
}
