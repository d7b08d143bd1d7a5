/*
 * Lets the user pick one of the active databases registered for a year and keeps its path, host
 * and network flag for the caller. The constructor reads the rows into m_bazy and puts their names
 * into the combo box in the same order. Choosing looks the name up in m_bazy, fills the public
 * fields and accepts the dialog, after which sNazwaBazy() gives the connection name; cancelling
 * leaves the fields untouched. frmInnaBaza points to the window built last while it lives.
 */
#include "tfrminnabaza.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInnaBaza *frmInnaBaza = nullptr;

TfrmInnaBaza::TfrmInnaBaza(QWidget *owner, int iRok, int iTryb) : QDialog(owner)
{
    frmInnaBaza = this;
    setObjectName(QStringLiteral("frmInnaBaza"));
    setWindowTitle(QStringLiteral("Baza następnego roku"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    setModal(true);
    lblTytul1 = ui::named(new QLabel(iTryb == 1 ? QStringLiteral("ZAMKNIĘCIE ROKU w magazynie.")
                                                : QStringLiteral("WYCOFANIE Z ZAMKNIĘCIA ROKU w magazynie."),
                                     this),
                          QStringLiteral("lblTytul1"));
    lblTytul2 = ui::named(new QLabel(iTryb == 1 ? QStringLiteral("Wskaż BAZĘ dla następnego roku")
                                                : QStringLiteral("Wskaż BAZĘ na której byl zapisany BO dla stycznia"),
                                     this),
                          QStringLiteral("lblTytul2"));
    lblTytul3 = ui::named(new QLabel(iTryb == 1 ? QStringLiteral("na której zostanie zapisany BO dla stycznia") : QString(), this),
                          QStringLiteral("lblTytul3"));
    cmbBaza = ui::named(new QComboBox(this), QStringLiteral("cmbBaza"));
    if (dmMain) {
        // A read-only transaction of its own, ended with the window's constructor: databases
        // registered since the session began are listed too.
        fb::Transaction tr(sesjaMain()->dbRodzic);
        // With rec_version, a row another transaction is changing is read in its last committed
        // version, so the list neither waits for it nor fails on it.
        tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        try {
            auto q = fb::executeQuery(sesjaMain()->dbRodzic, &tr,
                                      QStringLiteral("SELECT NAZWA, SCIEZKA, HOST, SIECIOWA FROM AD_BAZY "
                                                     "WHERE AKTYWNY = 1 AND ROK = ? ORDER BY ID"),
                                      {iRok});
            for (; !q->eof(); q->next()) {
                // An empty SIECIOWA counts as 0, so such a database is opened by its path alone.
                m_bazy.append({q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                               q->field(3).isNull() ? 0 : q->field(3).asInteger()});
                cmbBaza->addItem(m_bazy.last().sNazwa);
            }
        } catch (const std::exception &e) {
            // The window still opens after an error, with the rows read so far. If there are none,
            // choosing reports that there is no database.
            ui::showMessage(this, QStringLiteral("frmInnaBaza \n\n") + ui::failureText(e));
        }
    }
    if (cmbBaza->count() > 0)
        cmbBaza->setCurrentIndex(0);
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnWybierz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnWybierz, &QPushButton::clicked, this, [this] { btnWybierzClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *wybor = new QHBoxLayout;
    wybor->addWidget(new QLabel(QStringLiteral("Baza na następny rok :"), this));
    wybor->addWidget(cmbBaza, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(lblTytul1);
    uklad->addWidget(lblTytul2);
    uklad->addWidget(lblTytul3);
    uklad->addLayout(wybor);
    uklad->addLayout(dol);
    resize(430, 200);
}

TfrmInnaBaza::~TfrmInnaBaza()
{
    // A newer window may have taken the pointer over; then it must stay.
    if (frmInnaBaza == this)
        frmInnaBaza = nullptr;
}

QString TfrmInnaBaza::sNazwaBazy() const
{
    // Host "serwer" and path "/dane/rok.fdb" give "serwer:/dane/rok.fdb" when the flag is 1; with
    // other values the host is ignored. Before a choice the result is empty.
    return iSieciowa == 1 ? sHost + QLatin1Char(':') + sSciezka : sSciezka;
}

void TfrmInnaBaza::btnWybierzClick()
{
    // With nothing to choose from, the dialog ends as rejected, so the caller doesn't take an
    // empty path for a choice.
    if (m_bazy.isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak Bazy na Nowy Rok"), ui::MessageBox::Icon::Error);
        reject();
        return;
    }
    // Two databases of one name: the first registered is taken.
    for (const Baza &b : m_bazy)
        if (b.sNazwa == cmbBaza->currentText()) {
            // The combo box holds the sNazwa of these same rows, and m_bazy is in order of ID, so
            // the first match has the lowest ID.
            sSciezka = b.sSciezka;
            sHost = b.sHost;
            iSieciowa = b.iSieciowa;
            break;
        }
    accept();
}
