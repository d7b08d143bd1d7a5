/*
 * Posts warehouse documents to the ledger for a chosen period and shows a report of the run. The
 * constructor builds the window and fills ID lists that run parallel to the combo boxes;
 * btnDekretujClick() turns the choices into parameters, posts warehouse by warehouse, collects the
 * report lines and closes the window after the preview. A warehouse that fails is reported and the
 * next one still gets its turn. raport() lays out the lines for both the preview and the PDF made
 * by bEksportuj().
 */
#include "tfrmdekretacja.h"

#include "dekretacja.h"
#include "tdmm.h"
#include "tdmm2.h"
#include "tfrmdokxq.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <sys/formats.h>

// Points to the window created last. The constructor sets it, and the destructor clears it only if
// no newer window has taken it over.
TfrmDekretacja *frmDekretacja = nullptr;

// bMagazyn limits the run to DMM's current warehouse, otherwise all of them are posted;
// iIdDokumentu below 1 means all documents. The window can also be built without dmMain or DMM,
// but then btnDekretujClick() returns at once.
TfrmDekretacja::TfrmDekretacja(QWidget *owner, bool bMagazyn, int iIdDokumentu)
    : ui::MdiChild(QStringLiteral("TfrmDekretacja")), m_owner(owner), m_bMagazyn(bMagazyn), m_iIdDokumentu(iIdDokumentu)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmDekretacja = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Dekretacja"));
    if (DMM)
        DMM->vWczytajParametry();
    const QString sMiejsce = bMagazyn && DMM ? QStringLiteral(" w magazynie : ") + DMM->sMagazynNumer
                                             : QStringLiteral(" we wszystkich magazynach ");
    auto *pnlUwaga = ui::named(new QLabel(QStringLiteral("Uwaga !\nProszę zakończyć pracę w systemie  XQ  \n") + sMiejsce +
                                              QStringLiteral("\nna innych komputerach ."),
                                          this),
                               QStringLiteral("pnlUwaga"));
    lblMagazyn = ui::named(new QLabel(bMagazyn && DMM ? DMM->sMagazynNumer + QStringLiteral(" - ") + DMM->sMagazynNazwa
                                                      : QStringLiteral("Wszystkie magazyny"),
                                      this),
                           QStringLiteral("lblMagazyn"));
    pbMagazyny = ui::named(new QProgressBar(this), QStringLiteral("pbMagazyny"));
    // One warehouse needs no progress bar. The run still updates it while it is hidden.
    pbMagazyny->setVisible(!bMagazyn);
    lblNaglowek = ui::named(new QLabel(iIdDokumentu < 1 ? QStringLiteral("Wszystkie dokumenty magazynowe  zostaną  zadekretowane :")
                                                         : QStringLiteral("Jeden wybrany  dokument XQ zostanie zadekretowany :"),
                                       this),
                            QStringLiteral("lblNaglowek"));
    rbWszystkie = ui::named(new QRadioButton(QStringLiteral("Wszystkie rodzaje dokumentów"), this), QStringLiteral("rbWszystkie"));
    rbWybrany = ui::named(new QRadioButton(QStringLiteral("Wybrany rodzaj dokumentu"), this), QStringLiteral("rbWybrany"));
    rbWszystkie->setChecked(true);
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    cmbRodzaj->setVisible(false);
    edtData = ui::named(new ui::DateEdit(this), QStringLiteral("edtData"));
    // A single warehouse proposes its own period, a run over all of them the ledger's. Without a
    // session it is 0.
    const int iOkres = bMagazyn && DMM ? DMM->iOkres : (dmMain ? sesjaMain()->PobierzOkresJV() : 0);
    if (dmMain) {
        edtData->setDate(sesjaMain()->PobierzProgramData().date());
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"), {}, true);
        for (; q && !q->eof(); q->next()) {
            // Position i of m_okresy belongs to entry i of the combo box, so the two must be
            // filled together. m_rodzaje and cmbRodzaj are paired the same way below.
            m_okresy << q->field(0).asInteger();
            cmbOkres->addItem(q->field(1).asString());
        }
        auto k = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT ID, KOD FROM XQ_KODY_DOK ORDER BY ID"),
                                    {}, true);
        for (; k && !k->eof(); k->next()) {
            m_rodzaje << k->field(0).asInteger();
            cmbRodzaj->addItem(k->field(1).asString());
        }
    }
    // indexOf() gives -1 for a period that isn't listed. Nothing is selected then, and
    // btnDekretujClick() does nothing until the user picks one.
    cmbOkres->setCurrentIndex(int(m_okresy.indexOf(iOkres)));
    // Needed after filling, because a combo box selects its first entry by itself when it gets
    // one.
    cmbRodzaj->setCurrentIndex(-1);
    // The kind is chosen only for all of a warehouse's documents.
    rbWszystkie->setVisible(iIdDokumentu < 1);
    // For a single document both buttons are hidden while rbWszystkie stays checked, so the run
    // gets -1 as its kind.
    rbWybrany->setVisible(iIdDokumentu < 1);
    connect(rbWybrany, &QRadioButton::toggled, cmbRodzaj, &QWidget::setVisible);
    btnDekretuj = ui::named(new QPushButton(QStringLiteral("Dekretuj"), this), QStringLiteral("btnDekretuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnDekretuj, &QPushButton::clicked, this, [this] { btnDekretujClick(); });
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    // The button goes through the same action as Escape, so both ways of leaving end in one
    // close().
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);

    auto *siatka = new QGridLayout;
    siatka->addWidget(new QLabel(QStringLiteral("Za miesiąc :"), this), 0, 0);
    siatka->addWidget(cmbOkres, 0, 1);
    siatka->addWidget(new QLabel(QStringLiteral("z datą dokumentu w JV :"), this), 1, 0);
    siatka->addWidget(edtData, 1, 1);
    siatka->addWidget(rbWszystkie, 2, 0, 1, 2);
    siatka->addWidget(rbWybrany, 3, 0);
    siatka->addWidget(cmbRodzaj, 3, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnDekretuj);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pnlUwaga);
    uklad->addWidget(lblMagazyn);
    uklad->addWidget(pbMagazyny);
    uklad->addWidget(lblNaglowek);
    uklad->addLayout(siatka);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    resize(500, 425);
    // closing() removes this tab again under the same dmMain condition; keep the two in step.
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmDekretacja::~TfrmDekretacja()
{
    if (frmDekretacja == this)
        frmDekretacja = nullptr;
}

// A line that can't be written is shown to the user and not thrown further, so a report failure
// does not break off the run between two warehouses.
void TfrmDekretacja::vDopiszRaport(magazyn::RaportDekretacji &raport, const QString &sTekst)
{
    try {
        raport.dopisz(sTekst);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd zapisu ") + ui::failureText(e));
    }
}

// All checks, the opening of the report and the reading of the rules come before the first
// posting, and each early return leaves the window open so the user can correct the choice. Once
// the loop has started, the method goes on to the preview and closes the window, whatever the
// single warehouses returned.
void TfrmDekretacja::btnDekretujClick()
{
    if (!dmMain || !DMM || cmbOkres->currentIndex() < 0)
        return;
    // The run writes ledger documents: the change right, wherever the window was opened from.
    if (!DMM->bPrawo(this, QStringLiteral("TfrmDekretacja"), 1))
        return;
    magazyn::ParametryDekretacji p;
    p.iOkres = m_okresy.value(cmbOkres->currentIndex());
    p.tData = QDateTime(edtData->date(), QTime(0, 0));
    // The period's ID is compared directly with the month number: period 3 accepts 15 March and
    // refuses 1 April.
    if (p.tData.date().month() != p.iOkres) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Niezgodna  Data dokumentu JV  z okresem "), ui::MessageBox::Icon::Error);
        return;
    }
    // Applies only to a run over all warehouses, which won't start while the XQ documents query is
    // open or their window exists.
    if (!m_bMagazyn && (DMM->queXQ->active() || frmDokXQ)) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Zamknij okna korzystające z dokumentów XQ "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Read again although the constructor did so, since the ledger document code may have been set
    // while this window was open. Zero or less counts as not chosen.
    DMM->vWczytajParametry();
    if (DMM->iIdKoduDokXQ <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("W parametrach magazynów nie wybrano kodu dokumentu JV dla dokumentów z XQ."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    p.iKodDokumentuJV = DMM->iIdKoduDokXQ;
    // The combo box's row is translated into the code's ID. -1 is what goes out when rbWszystkie
    // is checked.
    p.iRodzaj = rbWybrany->isChecked() && cmbRodzaj->currentIndex() >= 0 ? m_rodzaje.value(cmbRodzaj->currentIndex()) : -1;
    p.iIdDokumentu = m_iIdDokumentu;
    p.sUzytkownik = sesjaMain()->PobierzUzytkownik();
    // Optional, because the object has to be constructed inside the try block yet live through the
    // whole run. If it can't be created, nothing has been posted so far.
    std::optional<magazyn::RaportDekretacji> raportRun;
    try {
        raportRun.emplace(sesjaMain()->dbGlowna);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd zapisu ") + ui::failureText(e));
        return;
    }
    struct Magazyn {
        int iId;
        QString sNumer, sNazwa;
    };
    QList<Magazyn> magazyny;
    QString sMiejsce;
    if (m_bMagazyn) {
        magazyny.append({DMM->iIdMagazynu, DMM->sMagazynNumer, DMM->sMagazynNazwa});
        sMiejsce = QStringLiteral("Magazyn : ") + DMM->sMagazynNumer;
    } else {
        sMiejsce = QStringLiteral("Wszystkie magazyny");
        // Only warehouses with a positive ID take part, in the order of their numbers. A query
        // that couldn't be opened leaves the list empty.
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"),
                                    {}, true);
        for (; q && !q->eof(); q->next())
            magazyny.append({q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString()});
    }
    magazyn::Reguly reguly;
    try {
        // The rules are loaded once and shared by every warehouse of the run, so all are posted by
        // the same set. A failure here ends the attempt before any posting.
        reguly = magazyn::wczytajReguly(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd zapisu ") + ui::failureText(e));
        return;
    }
    pbMagazyny->setRange(0, int(magazyny.size()));
    int i = 0;
    for (const Magazyn &m : magazyny) {
        // Set before the work, so the bar shows how many warehouses are finished: 0 during the
        // first, and the full count only after the loop.
        pbMagazyny->setValue(i++);
        lblMagazyn->setText(m.sNazwa);
        // Lets the label and the bar repaint during the long run. User input is held back, since a
        // second click on the button or a close in the middle would interfere with the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const magazyn::WynikMagazynu w = magazyn::dekretujMagazyn(sesjaMain()->dbGlowna, reguly, m.iId, m.sNumer, p);
        // The detail lines go in first, also for a warehouse that failed, and the one-line outcome
        // follows them.
        for (const QString &s : w.raport)
            vDopiszRaport(*raportRun, s);
        const QString sMag = QStringLiteral("Magazyn : ") + m.sNumer;
        // The message waits for the user, then the loop goes on with the next warehouse.
        if (!w.bOk) {
            const QString s = sMag + QStringLiteral("  \n Nie przeniesiono dokumentow do JV ");
            ui::MessageBox::show(this, QString(), w.sBlad + QStringLiteral("\n\n") + s, ui::MessageBox::Icon::Error);
            vDopiszRaport(*raportRun, s);
        } else if (w.iZadekretowane == 0)
            vDopiszRaport(*raportRun, sMag + QStringLiteral("  \n Brak dokumentów  do rozdekretowania "));
        else
            vDopiszRaport(*raportRun, sMag + QStringLiteral("\n Rozdekretorano dokumentów : ") + QString::number(w.iZadekretowane));
    }
    pbMagazyny->setValue(int(magazyny.size()));
    // Emptied first, so that if the lines can't be fetched the preview shows an empty report and
    // not stale lines.
    wierszeRaportu.clear();
    try {
        wierszeRaportu = raportRun->zabierz();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd zapisu ") + ui::failureText(e));
    }
    sTytul = QStringLiteral("Raport z przeniesienia do JV : za okres: ") + cmbOkres->currentText() + QStringLiteral("       ") + sMiejsce;
    try {
        std::unique_ptr<report::Report> r = raport(sTytul, wierszeRaportu);
        auto *podglad = new TfrmPreview(this);
        frmPreview = podglad;
        setEnabled(false);
        // release() gives the report away, so from here on this method no longer frees it.
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        // Deleted right after vPokazRaport(), so that call has to last for as long as the user
        // looks at the pages.
        delete podglad;
        setEnabled(true);
    } catch (const std::exception &e) {
        // An exception from the preview skips the line above that enables the window, so it is
        // done here as well. The postings are already made; only the printing is reported as
        // failed.
        setEnabled(true);
        ui::error(this, QStringLiteral("Błąd druku"), CTeksty::sOpisBledu(e));
    }
    close();
}

// Builds the report without running it. The callbacks fire later, when this function has returned,
// so the lines are copied into shared storage that the callbacks keep alive.
std::unique_ptr<report::Report> TfrmDekretacja::raport(const QString &sTytul, const QStringList &wiersze)
{
    auto dane = std::make_shared<QStringList>(wiersze);
    auto r = std::make_unique<report::Report>();
    r->title = sTytul;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 36);
    auto *tytul = naglowek->add<report::Label>(sTytul);
    tytul->font.setPointSize(9);
    tytul->font.setBold(true);
    tytul->autoSize = false;
    // The title ends 100 units before the right edge and the page number starts at 90, leaving a
    // gap of 10. With autoSize off a long title can't grow into it.
    tytul->setGeometry(0, 2, szer - 100, 18);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->setGeometry(szer - 90, 2, 90, 16);
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    // Starts the rows afresh for every run of the report. Without it a second run over the same
    // object would find the counter at the end and print no lines.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Steps first and then checks. With two lines the counter goes from -1 to 0 and 1, both true,
    // then to 2, which ends the data. An empty list ends at 0 straight away.
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->size()); };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 30);
    auto *tekst = wiersz->add<report::Label>(QString());
    tekst->font.setPointSize(8);
    tekst->autoSize = false;
    // Report lines may contain line breaks or be long; they have to fit into the 28 units of this
    // label, as the height is fixed.
    tekst->wordWrap = true;
    tekst->setGeometry(0, 1, szer, 28);
    // Reads the row that onNeedData has just moved to, so it depends on being called after it. Row
    // 0 is printed as "1. ".
    wiersz->beforePrint = [=](report::Band &, bool &) {
        tekst->caption = QString::number(*biezacy + 1) + QStringLiteral(". ") + dane->at(*biezacy);
    };
    report::Band *podsumowanie = r->addBand(report::BandType::Summary, 40);
    // The date is fixed when the report is built, not when its pages are made.
    auto *data = podsumowanie->add<report::Label>(QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()));
    data->font.setPointSize(8);
    data->setGeometry(0, 4, szer / 2, 16);
    auto *koniec = podsumowanie->add<report::Label>(QStringLiteral("Koniec wydruku"));
    koniec->font.setPointSize(8);
    koniec->setGeometry(0, 22, szer / 2, 16);
    return r;
}

// Runs the same layout into a page store in memory and writes it as PDF, with no window involved.
// Exceptions become false plus a text in blad, which may be null.
bool TfrmDekretacja::bEksportuj(const QString &sTytul, const QStringList &wiersze, const QString &sPlik, QString *blad)
{
    try {
        std::unique_ptr<report::Report> r = raport(sTytul, wiersze);
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

void TfrmDekretacja::closing()
{
    // Makes the owner usable again, for the case that it was disabled while this window was open.
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Called last, when the owner is enabled and the tab is gone, so the callback finds both
    // already restored. It may be left unset.
    if (poZamknieciu)
        poZamknieciu();
}
