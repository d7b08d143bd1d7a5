/*
 * Lets the user tick settlement accounts from the chart of accounts and hands the choice back to
 * the form that opened it. The constructor fills the list from queKonta, and that query stays
 * open, because both the property panel and the final collecting look rows up in it by the
 * displayed name. Ticked accounts are added as strings to the caller's list, and the result goes
 * to the owner's "Tag" property on closing. Creating the accounts themselves is passed on to
 * dmKontr.
 */
#include "tfrmkartotekowe.h"

#include "tdmkontr.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/messagebox.h>

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

TfrmKartotekowe *frmKartotekowe = nullptr;

namespace {
const QColor kTlo(226, 226, 226);
}

// The list belongs to the caller and is written to when the button is clicked, so it has to
// outlive the form; it may be null. The third parameter isn't used.
TfrmKartotekowe::TfrmKartotekowe(QWidget *owner, QStringList *lista, int, bool bPokazPrzycisk)
    : ui::MdiChild(QStringLiteral("TfrmKartotekowe")), m_owner(owner), m_lista(lista)
{
    frmKartotekowe = this;
    if (auto *m = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(m);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
    setCaption(QStringLiteral("Wybór konta kartotekowego"));

    lstKonto = ui::named(new QListWidget(this), QStringLiteral("lstKonto"));
    lstKonto->setMinimumWidth(180);
    auto *grupa = new QGroupBox(QStringLiteral(" Właściwości konta "), this);
    auto *g = new QGridLayout(grupa);
    edtSymbol = ui::named(new QLineEdit(grupa), QStringLiteral("edtSymbol"));
    edtNazwa = ui::named(new QLineEdit(grupa), QStringLiteral("edtNazwa"));
    for (QLineEdit *e : {edtSymbol, edtNazwa})
        e->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Symbol konta")), 0, 0);
    g->addWidget(edtSymbol, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nazwa konta  ")), 1, 0);
    g->addWidget(edtNazwa, 1, 1);
    chbRozrachunkowe = new QCheckBox(QStringLiteral("Rozrachunkowe "), grupa);
    chbBlokada = new QCheckBox(QStringLiteral("Blokada"), grupa);
    chbBilansowe = new QCheckBox(QStringLiteral("Bilansowe"), grupa);
    chbWalutowe = new QCheckBox(QStringLiteral("Walutowe"), grupa);
    int r = 2;
    // The boxes only display the account's flags: they ignore the mouse and take no focus, yet
    // keep the normal look that disabling would grey out.
    for (QCheckBox *c : {chbRozrachunkowe, chbBlokada, chbBilansowe, chbWalutowe}) {
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        g->addWidget(c, r++, 1);
    }
    g->setRowStretch(r, 1);
    btnZaloz = ui::named(new QPushButton(QStringLiteral("Załóż konta"), this), QStringLiteral("btnZaloz"));
    // With the button hidden the form is for viewing: nothing else here adds to the caller's list.
    btnZaloz->setVisible(bPokazPrzycisk);
    lblRozszerzenie = new QLabel(QStringLiteral("Rozrzeszerzenie syntetyki"), this);
    edtRozszerzenie = ui::named(new QLineEdit(this), QStringLiteral("edtRozszerzenie"));
    auto *gora = new QHBoxLayout;
    gora->addWidget(lstKonto);
    gora->addWidget(grupa, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnZaloz);
    dol->addStretch(1);
    dol->addWidget(lblRozszerzenie);
    dol->addWidget(edtRozszerzenie);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora, 1);
    uklad->addLayout(dol);
    connect(btnZaloz, &QPushButton::clicked, this, &TfrmKartotekowe::btnZalozClick);
    // Connected before the list is filled, so that selecting the first row at the end of the
    // constructor also fills the property panel.
    connect(lstKonto, &QListWidget::currentRowChanged, this, &TfrmKartotekowe::vPokazWlasciwosci);

    auto par = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT ROZ_SYNT_KARTOTEKA FROM JV_PARAMETRY"),
                                  {}, false);
    // The extension field shows only when the parameter is 1; a missing row or a failed query
    // hides it.
    const bool bRozszerzenie = par && !par->eof() && par->field(0).asInteger() == 1;
    lblRozszerzenie->setVisible(bRozszerzenie);
    edtRozszerzenie->setVisible(bRozszerzenie);

    queKonta = new fb::Query(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, this);
    // Takes settlement accounts that are either synthetic, or not synthetic but with a number of
    // their own and no dictionary (SLOWNIK_ID null, zero or negative).
    queKonta->setSql(QStringList{
        QStringLiteral("select distinct p.id,p.id_nad,p.NAZWA_WYSWIETLANA,p.NAZWA,p.BILANSOWE,p.WALUTOWE,p.ROZRACHUNKOWE,p.BLOKADA,p.NUMER"),
        QStringLiteral("from jv_plankont p"), QStringLiteral("where   p.rozrachunkowe=1 and"),
        QStringLiteral("( (p.NUMER is not null and COALESCE(p.SLOWNIK_ID, 0) <= 0 and p.SYNTETYCZNE=0) or (p.SYNTETYCZNE=1))"),
        QStringLiteral("order by p.NAZWA_WYSWIETLANA")});
    try {
        queKonta->open();
        for (queKonta->first(); !queKonta->eof(); queKonta->next()) {
            // The item keeps nothing but the displayed name, so that text is the key by which its
            // row is found again later.
            auto *w = new QListWidgetItem(queKonta->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(), lstKonto);
            w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
            w->setCheckState(Qt::Unchecked);
        }
        if (lstKonto->count() > 0)
            lstKonto->setCurrentRow(0);
    } catch (const std::exception &) {
        // A query that fails leaves the form open with an empty or partly filled list, after
        // showing the SQL.
        ui::showMessage(this, QStringLiteral("Unable to open query :: ") + queKonta->sqlText());
    }
}

TfrmKartotekowe::~TfrmKartotekowe()
{
    if (frmKartotekowe == this)
        frmKartotekowe = nullptr;
}

void TfrmKartotekowe::vPokaz()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    // The main window that holds the owner takes precedence over the current one, so the form
    // opens beside its owner.
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()); m && m->mainWindow())
        glowne = m->mainWindow();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        // Frame size less content size is what the frame itself takes, so the content gets 520 x
        // 330. With a frame of 408 x 334 around 400 x 300, the new frame is 528 x 364.
        ramka->resize(ramka->size() - size() + QSize(520, 330));
        ramka->show();
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// Row -1, sent when nothing is current, gives a null item and leaves the panel as it was. The
// lookup moves the cursor of queKonta, so no other code can count on its position.
void TfrmKartotekowe::vPokazWlasciwosci(int iWiersz)
{
    QListWidgetItem *w = lstKonto->item(iWiersz);
    if (!w || !queKonta->active())
        return;
    fb::LocateOptions o;
    o.caseInsensitive = true;
    if (!queKonta->locate(QStringLiteral("NAZWA_WYSWIETLANA"), w->text(), o))
        return;
    edtSymbol->setText(queKonta->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString());
    edtNazwa->setText(queKonta->fieldByName(QStringLiteral("NAZWA")).asString());
    auto tak = [this](const char *pole) { return queKonta->fieldByName(QLatin1String(pole)).asInteger() == 1; };
    chbRozrachunkowe->setChecked(tak("ROZRACHUNKOWE"));
    chbBlokada->setChecked(tak("BLOKADA"));
    chbBilansowe->setChecked(tak("BILANSOWE"));
    chbWalutowe->setChecked(tak("WALUTOWE"));
}

// Each ticked account adds one string. With a parent it is the parent's ID and the account's
// number, so parent 12 and number 3 give "12;3"; without a parent it is the account's own ID, such
// as "45". A reader of the list tells the two apart by the semicolon.
void TfrmKartotekowe::btnZalozClick()
{
    // Without a list there is nothing to collect, but the form still closes with result 1.
    if (m_lista) {
        fb::LocateOptions o;
        o.caseInsensitive = true;
        for (int i = 0; i < lstKonto->count(); ++i) {
            QListWidgetItem *w = lstKonto->item(i);
            if (w->checkState() != Qt::Checked || !queKonta->locate(QStringLiteral("NAZWA_WYSWIETLANA"), w->text(), o))
                continue;
            const int iNad = queKonta->fieldByName(QStringLiteral("ID_NAD")).asInteger();
            if (iNad != 0)
                *m_lista << QString::number(iNad) + QLatin1Char(';') + queKonta->fieldByName(QStringLiteral("NUMER")).asString();
            else
                *m_lista << queKonta->fieldByName(QStringLiteral("ID")).asString();
        }
    }
    // Has to be set before close(), since closing() copies it to the owner.
    m_wynik = 1;
    close();
}

// Gives control back to the owner: it is enabled and receives the result first, and is brought to
// the front last, when it can take input again.
void TfrmKartotekowe::closing()
{
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->setProperty("Tag", m_wynik);
    }
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Cleared already on closing, so the global doesn't refer to a closed form that hasn't been
    // destroyed yet.
    if (frmKartotekowe == this)
        frmKartotekowe = nullptr;
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()))
        m->bringToFront();
}

// Passes everything unchanged to dmKontr; if that module doesn't exist, no account is created and
// no message appears.
void TfrmKartotekowe::vUtworzKonta(const QStringList &lista, fb::Database *db, fb::Transaction *tr, const QString &sKod,
                                   const QString &sNazwa, int iIdKontrahenta)
{
    if (dmKontr)
        dmKontr->vUtworzKonta(lista, db, tr, sKod, sNazwa, iIdKontrahenta);
}
