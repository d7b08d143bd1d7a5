/*
 * Closes a month in one warehouse or in all of them, and takes a closing back. The current row of
 * queMagazyny is what the handlers start from: iBiezacyMagazyn and tBiezacaData read it, and the
 * month to close is derived from its closing date. Each handler checks the year against
 * DMM->iRokBazy, connects the next year's database for a December, asks the user, and only then
 * changes data and reloads the list. vAktywacja shuts the window when other stockroom windows or
 * queries are in use.
 */
#include "tfrmzamkniecie.h"
#include "cmaterialowka.h"
#include "slowniki.h"
#include "tfrmdokxq.h"

#include "tdmm.h"
#include "tfrminnabaza.h"
#include "wspolne.h"
#include "zamkniecie.h"

#include "bases/qzbazy.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmZamkniecieMC *frmZamkniecieMC = nullptr;

namespace {

void blad(QWidget *okno, const QString &tekst)
{
    ui::MessageBox::show(okno, QStringLiteral("Uwaga"), tekst, ui::MessageBox::Icon::Error);
}

} // namespace

TfrmZamkniecieMC::TfrmZamkniecieMC(QWidget *owner) : ui::MdiChild(QStringLiteral("TfrmZamkniecieMC"))
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmZamkniecieMC = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Zamkniecie m-ca "));
    // Read again before anything is shown: the label below and the later year checks both use
    // iRokBazy.
    if (DMM)
        DMM->vWczytajParametry();
    lblRok = ui::named(new QLabel(QStringLiteral("Rok :") + QString::number(DMM ? DMM->iRokBazy : 0), this), QStringLiteral("lblRok"));
    auto *pnlUwaga = ui::named(new QLabel(QStringLiteral("Uwaga !\nPrzed zamknięciem proszę zakończyć pracę w systemie  \nXQ \n"
                                                         "na innych komputerach ."),
                                          this),
                               QStringLiteral("pnlUwaga"));
    pnlInfo = ui::named(new QLabel(this), QStringLiteral("pnlInfo"));
    lblMagazyn = ui::named(new QLabel(this), QStringLiteral("lblMagazyn"));
    pbMagazyny = ui::named(new QProgressBar(this), QStringLiteral("pbMagazyny"));
    queMagazyny = new fb::Query(this);
    queMagazyny->setObjectName(QStringLiteral("queMagazyny"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queMagazyny, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    // Rows with an ID of 0 or less are left out, which lets the handlers take 0 from
    // iBiezacyMagazyn as "no warehouse chosen".
    queMagazyny->setSql({QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID > 0 "
                                        "ORDER BY NR_MAGAZYNU")});
    dscMagazyny = new fb::DataSource(this);
    dscMagazyny->setDataSet(queMagazyny);
    grdMagazyny = ui::named(new ui::DBGrid(this), QStringLiteral("grdMagazyny"));
    grdMagazyny->setDataSource(dscMagazyny);
    grdMagazyny->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMagazyny->setColumns({ui::GridColumn(QStringLiteral("NR_MAGAZYNU"), QStringLiteral("Nr"), 40),
                             ui::GridColumn(QStringLiteral("NAZWA_MAGAZYNU"), QStringLiteral("Nazwa magazynu"), 170),
                             ui::GridColumn(QStringLiteral("DATA_ZAMKNIECIA"), QStringLiteral("Miesiąc zamknięty"), 120),
                             ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)});
    // The month closed stays in sight beside the buttons.
    grdMagazyny->setMinimumWidth(400);
    btnZamknijMagazyn = ui::named(new QPushButton(QStringLiteral("Zamknij wybrany magazyn"), this), QStringLiteral("btnZamknijMagazyn"));
    btnZamknijMagazyn->setToolTip(QStringLiteral("Zamyka 1 wybrany magazyn"));
    btnZamknijWszystkie = ui::named(new QPushButton(QStringLiteral("Zamknij wszystkie magazyny"), this),
                                    QStringLiteral("btnZamknijWszystkie"));
    btnZamknijWszystkie->setToolTip(QStringLiteral("Zamyka wszystkie magazyny "));
    btnWycofajZamkniecie = ui::named(new QPushButton(QStringLiteral("Funkcja awaryjna w  magazynie"), this),
                                     QStringLiteral("btnWycofajZamkniecie"));
    btnWycofajZamkniecie->setToolTip(QStringLiteral("Wycofanie z zamknięcia wybranego magazynu"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnZamknijMagazyn, &QPushButton::clicked, this, [this] { btnZamknijMagazynClick(); });
    connect(btnZamknijWszystkie, &QPushButton::clicked, this, [this] { btnZamknijWszystkieClick(); });
    connect(btnWycofajZamkniecie, &QPushButton::clicked, this, [this] { btnWycofajZamkniecieClick(); });
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);

    auto *gora = new QHBoxLayout;
    gora->addWidget(lblRok);
    gora->addWidget(pnlUwaga, 1);
    auto *przyciski = new QVBoxLayout;
    przyciski->addWidget(btnZamknijMagazyn);
    przyciski->addWidget(btnZamknijWszystkie);
    przyciski->addWidget(btnWycofajZamkniecie);
    przyciski->addStretch(1);
    przyciski->addWidget(btnAnuluj);
    auto *srodek = new QHBoxLayout;
    srodek->addWidget(grdMagazyny, 1);
    srodek->addLayout(przyciski);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(srodek, 1);
    uklad->addWidget(pnlInfo);
    uklad->addWidget(lblMagazyn);
    uklad->addWidget(pbMagazyny);
    resize(635, 600);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    // The first load is made here directly. The activation hook is connected only afterwards, when
    // the query, the grid and the labels it relies on exist.
    vWczytajMagazyny();
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
}

void TfrmZamkniecieMC::vAktywacja()
{
    // A window opened meanwhile over the documents or the warehouses would work on what the
    // closing changes: the closing gives way.
    QString sPrzeszkoda;
    // The queries are tested beside the window pointers, so data still open without its window
    // stops the closing as well. The hook in CMaterialowka is asked only if it has been set.
    if (DMM && (frmDokXQ || DMM->queXQ->active()))
        sPrzeszkoda = QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ");
    else if (DMM && (frmMagazyny || DMM->queMagazyny->active()))
        sPrzeszkoda = QStringLiteral("Przed zamknieciem prosze zamknąć okna z magazynami");
    else if (CMaterialowka::bOknaMagazynoweOtwarte && CMaterialowka::bOknaMagazynoweOtwarte())
        sPrzeszkoda = QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ");
    if (!sPrzeszkoda.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), sPrzeszkoda, ui::MessageBox::Icon::Error);
        // Returns without reloading, since the window is on its way out.
        close();
        return;
    }
    // With nothing in the way, each activation reloads the list, so closing dates changed
    // elsewhere are seen; the chosen row is kept.
    vWczytajMagazyny();
}

TfrmZamkniecieMC::~TfrmZamkniecieMC()
{
    // A window created later may have taken the pointer over; then it is not touched.
    if (frmZamkniecieMC == this)
        frmZamkniecieMC = nullptr;
}

void TfrmZamkniecieMC::vWczytajMagazyny()
{
    // Taken before the query is closed, because reopening loses the position. Without the locate
    // below the next click could act on another warehouse than the one the user had chosen.
    const int iBiezacy = iBiezacyMagazyn();
    try {
        if (queMagazyny->active())
            queMagazyny->close();
        queMagazyny->open();
        if (iBiezacy > 0)
            queMagazyny->locate(QStringLiteral("ID"), iBiezacy);
    } catch (const std::exception &e) {
        // A failed load is reported and not passed on. The query may then be inactive, which the
        // two readers below answer with 0 and an empty date.
        ui::showMessage(this, QStringLiteral("frmZamkniecieMC->vWczytajMagazyny() \n\n") + ui::failureText(e));
    }
}

int TfrmZamkniecieMC::iBiezacyMagazyn() const
{
    // 0 stands for no current row, and the handlers stop on it.
    if (!queMagazyny->active() || queMagazyny->isEmpty())
        return 0;
    return queMagazyny->fieldByName(QStringLiteral("ID")).asInteger();
}

QDateTime TfrmZamkniecieMC::tBiezacaData() const
{
    if (!queMagazyny->active() || queMagazyny->isEmpty())
        return {};
    const fb::Field &f = queMagazyny->fieldByName(QStringLiteral("DATA_ZAMKNIECIA"));
    // An empty date has two sources, no current row or a warehouse with no closing date, and the
    // caller cannot tell them apart by it.
    return f.isNull() ? QDateTime() : f.asDateTime();
}

bool TfrmZamkniecieMC::bWlasciwyRok(int iRok) const
{
    // Without DMM the answer is no, so closing and withdrawing are both refused.
    return DMM && iRok == DMM->iRokBazy;
}

bool TfrmZamkniecieMC::bPolaczInnyRok(int iRok, int iTryb)
{
    // The dialog only supplies the name of the database. The callers pass 1 as iTryb when closing
    // a month and 0 when withdrawing.
    TfrmInnaBaza dialog(this, iRok, iTryb);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A cancelled dialog leaves the former connection in place; an accepted one drops it before
    // the new one is tried. If the opening then fails, m_dbInnyRok is null.
    m_dbInnyRok.reset();
    auto db = std::make_unique<fb::Database>();
    db->setObjectName(QStringLiteral("dbBazaInnyRok"));
    db->setDatabaseName(dialog.sNazwaBazy());
    db->setParams(CSesja::parametryAplikacji());
    try {
        db->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Blad otwarcia ") + ui::failureText(e));
        return false;
    }
    // Kept only once open, so m_dbInnyRok never holds a database whose opening failed. It lives
    // until the next accepted dialog or until the window closes.
    m_dbInnyRok = std::move(db);
    return true;
}

bool TfrmZamkniecieMC::bZamknij(int iIdMagazynu, QString &sUwagaRZ)
{
    if (!dmMain || !DMM)
        return false;
    // The year, user, numbering range and variance account are gathered anew for each warehouse.
    // zamknijMiesiac gets the other year's database as a bare pointer, null if none was connected;
    // ownership stays with m_dbInnyRok.
    magazyn::ParametryZamkniecia p;
    p.iIdMagazynu = iIdMagazynu;
    p.iRokBazy = DMM->iRokBazy;
    p.sUzytkownik = sesjaMain()->PobierzUzytkownik();
    p.iZakresNumeracji = DMM->iZakresNumeracji;
    p.iIdKontaOdchylen = DMM->iIdKontaJVOdchylen;
    const magazyn::WynikZamkniecia w = magazyn::zamknijMiesiac(sesjaMain()->dbGlowna, m_dbInnyRok.get(), p);
    if (!w.bOk) {
        // Each entry of ujemne gets a box of its own, followed by the general reason without the
        // error icon. With no entries the reason alone is shown as an error. The caller adds its
        // own message that the closing failed.
        for (const QString &s : w.ujemne)
            ui::MessageBox::show(this, QString(), s);
        if (w.ujemne.isEmpty())
            blad(this, w.sBlad);
        else
            ui::MessageBox::show(this, QString(), w.sBlad);
        return false;
    }
    // Appended, not assigned: when all warehouses are closed the same string gathers the remarks
    // of each and is shown once at the end.
    sUwagaRZ += w.sUwagaRZ;
    return true;
}

void TfrmZamkniecieMC::btnZamknijMagazynClick()
{
    const int iId = iBiezacyMagazyn();
    if (iId <= 0 || !DMM)
        return;
    // The row's date and name are read now, before the dialogs, so the question and the checks
    // speak of the same warehouse even if the list is reloaded meanwhile.
    const QDateTime tMiesiac = tNastepnyMiesiac(tBiezacaData());
    const QString sNazwa = queMagazyny->fieldByName(QStringLiteral("NAZWA_MAGAZYNU")).asString();
    pbMagazyny->setRange(0, 1);
    pbMagazyny->setValue(0);
    pnlInfo->setText(QStringLiteral("Będzie zamykany miesiąc : ") + magazyn::sMiesiacRok(tMiesiac) + QStringLiteral("  ") + sNazwa);
    // The month about to be closed must lie in this database's year. If tMiesiac is January 2024
    // and iRokBazy is 2023, it is refused here, before any connection or question.
    if (!bWlasciwyRok(tMiesiac.date().year())) {
        blad(this, QStringLiteral("Nie jest to  BAZA  z właściwego Roku !\nSprawdź Daty zamknięcia !!! "));
        return;
    }
    // December needs the following year's database: for December 2023 the dialog is asked for
    // 2024. Cancelling it or failing to connect ends the closing with nothing changed.
    if (tMiesiac.date().month() == 12 && !bPolaczInnyRok(tMiesiac.date().year() + 1, 1))
        return;
    // Whatever sDokumentyNiezatwierdzone returns is added to the question, so the user sees it
    // before deciding. It is information only: Yes goes on regardless of it.
    if (ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Czy   zamykasz   miesiąc :  ") + magazyn::sMiesiacRok(tMiesiac) +
                                 QStringLiteral("\n\nw   magazynie: ") + sNazwa +
                                 magazyn::sDokumentyNiezatwierdzone(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iId, tMiesiac.date().month()),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    QString sUwaga;
    const bool bOk = bZamknij(iId, sUwaga);
    // Marks the attempt as finished, not as successful; the bar fills after a failure too. The
    // list is reloaded in both cases before the result is reported.
    pbMagazyny->setValue(1);
    vWczytajMagazyny();
    if (!bOk) {
        blad(this, QStringLiteral("Zamknięcia nie dokonano !"));
        return;
    }
    if (!sUwaga.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("U W A G A -  wystąpiły różnice z zaokrągleń"), sUwaga);
    ui::MessageBox::show(this, QString(), QStringLiteral("Zamknięcie miesiąca P O P R A W N E !"));
}

void TfrmZamkniecieMC::btnZamknijWszystkieClick()
{
    if (iBiezacyMagazyn() <= 0 || !DMM)
        return;
    // The chosen row sets the pattern: its closing date gives the month for all, and the others
    // are compared with it below.
    const QDateTime tZamk = tBiezacaData();
    const QDateTime tMiesiac = tNastepnyMiesiac(tZamk);
    pnlInfo->setText(QStringLiteral("W s z y s t k i e   magazyny"));
    if (!bWlasciwyRok(tMiesiac.date().year())) {
        blad(this, QStringLiteral("Nie jest to  BAZA  z właściwego Roku !\nSprawdź Daty zamknięcia !!! "));
        return;
    }
    if (tMiesiac.date().month() == 12 && !bPolaczInnyRok(tMiesiac.date().year() + 1, 1))
        return;
    // The 0 in the warehouse's place stands where the single closing passes its iId, as this
    // question concerns all of them.
    if (ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Czy we wszystkich magazynach zamykasz miesiąc  : ") + magazyn::sMiesiacRok(tMiesiac) +
                                 magazyn::sDokumentyNiezatwierdzone(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, 0, tMiesiac.date().month()),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    struct Magazyn {
        int iId;
        QString sNazwa;
    };
    // The list is collected in full before the first closing, so the run does not depend on the
    // query's cursor and nothing is changed until all dates have been compared.
    QList<Magazyn> magazyny;
    bool bTenSam = true;
    for (queMagazyny->first(); !queMagazyny->eof(); queMagazyny->next()) {
        const fb::Field &d = queMagazyny->fieldByName(QStringLiteral("DATA_ZAMKNIECIA"));
        // A null date is turned into an empty QDateTime, just as tBiezacaData does, so a warehouse
        // without a date matches a chosen row without one.
        if ((d.isNull() ? QDateTime() : d.asDateTime()) != tZamk)
            bTenSam = false;
        magazyny.append({queMagazyny->fieldByName(QStringLiteral("ID")).asInteger(),
                         queMagazyny->fieldByName(QStringLiteral("NAZWA_MAGAZYNU")).asString()});
    }
    // One differing date stops the whole run: if the chosen row was last closed for May and
    // another for April, one question could not name the right month for both.
    if (!bTenSam) {
        blad(this, QStringLiteral("Nie wszystkie magazyny mają ten sam miesiąc zamknięty\n\n"
                                  "Jesli zamykamy wszystkie to muszą miec ten sam okres do zamknięcia "));
        vWczytajMagazyny();
        return;
    }
    pbMagazyny->setRange(0, int(magazyny.size()));
    int iZamkniete = 0;
    QString sUwaga;
    for (const Magazyn &m : magazyny) {
        lblMagazyn->setText(m.sNazwa);
        // Lets the label and the bar repaint during the long loop. User input is held back, so no
        // button can start a second closing in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The first failure ends the run, and nothing here takes back the warehouses closed before
        // it. If the third of five fails, two have been dealt with and the last two are not tried;
        // with dates then differing, the check above refuses another run for all.
        if (!bZamknij(m.iId, sUwaga)) {
            vWczytajMagazyny();
            blad(this, QStringLiteral("Zamknięcie niepoprawne !\n Nie wszystkie magazyny zostały zamknięte !"));
            return;
        }
        pbMagazyny->setValue(++iZamkniete);
    }
    vWczytajMagazyny();
    if (!sUwaga.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("U W A G A -  wystąpiły różnice z zaokrągleń"), sUwaga);
    ui::MessageBox::show(this, QString(),
                         QStringLiteral("Zamknięcie miesiąca p o p r a w n e !\n") + QStringLiteral("Liczba zamkniętych magazynów : ") +
                             QString::number(iZamkniete));
}

void TfrmZamkniecieMC::btnWycofajZamkniecieClick()
{
    const int iId = iBiezacyMagazyn();
    if (iId <= 0 || !DMM || !dmMain)
        return;
    const QDateTime tZamk = tBiezacaData();
    const QString sNazwa = queMagazyny->fieldByName(QStringLiteral("NAZWA_MAGAZYNU")).asString();
    // The year checked is that of the closed month itself, not of the next one. A warehouse with
    // no closing date gives an empty date, whose year Qt returns as 0, so it fails against an
    // ordinary base year.
    if (!bWlasciwyRok(tZamk.date().year())) {
        blad(this, QStringLiteral("Nie jest właściwy  rok BAZY\nWycofanie z zamknięcia trzeba wykonać na innym roku"));
        return;
    }
    // Taking back December also concerns the next year's database: for December 2023 the one for
    // 2024 is connected first, and without it the withdrawal does not start.
    const bool bGrudzien = tZamk.date().month() == 12;
    if (bGrudzien && !bPolaczInnyRok(tZamk.date().year() + 1, 0))
        return;
    const QString sPytanie = (bGrudzien ? QStringLiteral("Czy wycofujesz się z ZAMKNIĘCIA ROKU  : ")
                                        : QStringLiteral("Czy wycofujesz się z zamknięcia  miesiąca : ")) +
                             magazyn::sMiesiacRok(tZamk) + QStringLiteral("  \n w magazynie: ") + sNazwa;
    if (ui::MessageBox::show(this, QString(), sPytanie, ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) !=
        ui::MessageBox::Button::Yes)
        return;
    // Null is passed for other months even if a connection is left over from an earlier December,
    // so the next year's database is not handed over. An empty result means success; the list is
    // reloaded either way.
    const QString s = magazyn::sWycofajZamkniecie(sesjaMain()->dbGlowna, bGrudzien ? m_dbInnyRok.get() : nullptr, iId, DMM->iRokBazy);
    vWczytajMagazyny();
    if (!s.isEmpty()) {
        blad(this, s);
        return;
    }
    ui::MessageBox::show(this, QString(), QStringLiteral("Wycofanie z zamknięcia  miesiąca dokonane..."), ui::MessageBox::Icon::Question);
}

void TfrmZamkniecieMC::closing()
{
    // Data is let go on closing and not left to the destructor: the warehouse query is closed and
    // the other year's connection dropped while the window object still exists.
    if (queMagazyny->active())
        queMagazyny->close();
    m_dbInnyRok.reset();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
