/*
 * Lists goods receipts, either those of one purchase invoice (iFaktura above 0) or those without
 * an invoice, and lets the user add, change, remove and post them. The rows come from the shared
 * query DM2->queXQ: the constructor chooses its source, then the condition and the order, and
 * vOdswiez opens it. When bUstawZrodlo answers true, bZXq changes the meaning of the commands:
 * adding becomes picking, removing becomes detaching, and changing is refused. A window opened
 * from here disables the list, which stays so until vPowrot enables it and rereads the rows.
 */
#include "tfrmpz.h"
#include "listyvat.h"
#include "przyjecia.h"
#include "dekretacjapz.h"
#include "tdm2.h"
#include "tfrmprzeniespz.h"
#include "tfrmpz2.h"
#include "tfrmpzdane.h"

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
#include <ui/dialogparts.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPZ *frmPZ = nullptr;

namespace {

using B = ui::MessageBox::Button;

// A missing field and a NULL both give 0, which the callers read as "none".
int iPole(fb::Query *q, const char *pole)
{
    const fb::Field *f = q->findField(QLatin1String(pole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

TfrmPZ::TfrmPZ(QWidget *owner, int kod, int idFaktury)
    : ui::MdiChild(sKlasa(), nullptr), iKod(kod), iFaktura(idFaktury), m_wlasciciel(owner)
{
    frmPZ = this;
    // The list starts sorted and searched by ID. The cell colouring, the key handling and the
    // first ordering below all use these names, so they are set before them.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("ID");
    const bool bFaktura = iFaktura > 0;
    resize(900, 480);
    auto *uklad = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    uklad->setMenuBar(menu);
    QMenu *mOperacje = menu->addMenu(QStringLiteral("&Operacje"));
    auto akcja = [this, mOperacje](const char *nazwa, const QString &tekst, const QKeySequence &klawisz) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setShortcut(klawisz);
        // Limits the shortcut to the time when the focus is inside this window, so Insert or F2
        // pressed in another MDI window does nothing here. It works through the widget the action
        // is added to, hence addAction on the window as well as on the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        mOperacje->addAction(a);
        return a;
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj PZ"), QKeySequence(Qt::Key_Insert));
    actZmien = akcja("actZmien", QStringLiteral("Modyfikuj"), QKeySequence(Qt::Key_F2));
    actUsun = akcja("actUsun", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actDekretujDoFaktury = akcja("actDekretujDoFaktury", QStringLiteral("Zadekretuj  PZ-tkę do Dokumentu Faktury"), QKeySequence());
    actDekretujDoFaktury->setEnabled(bFaktura);

    auto *gora = new QHBoxLayout;
    auto przycisk = [this, gora](const char *nazwa, const QString &tekst, const QString &podpowiedz) {
        auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
        b->setToolTip(podpowiedz);
        // A click then leaves the focus in the grid or the search field, whose keys the event
        // filter handles.
        b->setFocusPolicy(Qt::NoFocus);
        gora->addWidget(b);
        return b;
    };
    btnDodaj = przycisk("btnDodaj", QStringLiteral("Dodaj"), QStringLiteral("Dodaj PZ (Ins)"));
    btnZmien = przycisk("btnZmien", QStringLiteral("Zmień"), QStringLiteral("Modyfikuj (F2)"));
    btnUsun = przycisk("btnUsun", QStringLiteral("Usuń"), QStringLiteral("Usuń (Ctrl+Del)"));
    btnPobierz = przycisk("btnPobierz", QStringLiteral("Pobierz PZ"), QStringLiteral("Pobiera PZ z Nie-Przypisanych do faktur"));
    btnDokumentJV = przycisk("btnDokumentJV", QStringLiteral("F"), QStringLiteral("Dokument JV"));
    btnDekretacja = przycisk("btnDekretacja", QStringLiteral("Dekretacja PZ"),
                             QStringLiteral("Zadekretuj  PZtki (niezadrekrtowane) do nowego Dokumentu  PK...."));
    gora->addStretch();
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("Anuluj"), QStringLiteral("Zamknij okno (Esc)"));
    auto *btnHelp = przycisk("btnHelp", QStringLiteral("Pomoc"), QStringLiteral("Pomoc"));
    ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnUsun, 1}, {btnDodaj, 2}, {btnZmien, 3}});
    ui::setListFaces(dmMain ? sesjaMain()->PobierzFiltry() : nullptr, {{btnHelp, 5}});
    connect(btnHelp, &QPushButton::clicked, ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html")), &QAction::trigger);
    // Picking makes sense only with an invoice to assign the receipts to.
    btnPobierz->setVisible(bFaktura);
    uklad->addLayout(gora);

    lblTytul = ui::named(new QLabel(this), QStringLiteral("lblTytul"));
    QFont f = lblTytul->font();
    f.setBold(true);
    lblTytul->setFont(f);
    uklad->addWidget(lblTytul);

    grdPZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdPZ"));
    // The first name is the query's field and also the sort key, as a click on the heading passes
    // it to vKliknietoTytul. A name ending in _look marks a column that cannot be sorted by.
    const struct {
        const char *pole, *tytul;
        int szerokosc;
    } kolumny[] = {{"NR_MAGAZYNU_look", "Nr mag.", 60}, {"DATA_DOKUMENTU", "Data PZ", 80},  {"NR_DOKUMENTU", "Nr   PZ", 70},
                   {"NR_FAKTURY", "Nr faktury", 110},   {"WARTOSC", "Wartość", 100},       {"NUMER_DOK_look", "Nr dok JV", 90},
                   {"DODAL", "Dodał", 70},              {"DATA_DODANIA", "Data dodania", 80}, {"ZMIENIL", "Zmienił", 70},
                   {"DATA_ZMIANY", "Data zmiany", 80},  {"KOREKTA", "Korekta", 50},        {"ID_FAKTURY", "Id faktury", 60},
                   {"ID", "ID", 50},                    {"ID_OKRESU", "Okres", 50},    {"ID_KONTRAHENTA", "ID_KONTRAHENTA", 50},
                   {"ID_MAGAZYNU", "Id mag.", 50},  {"ID_DOKUMENTU_JV", "Id dok. JV", 50}};
    for (const auto &k : kolumny)
        grdPZ->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    grdPZ->setDataSource(DM2->dscXQ);
    grdPZ->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdPZ, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, QString());
    };
    uklad->addWidget(grdPZ, 1);

    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    auto *dol = new QHBoxLayout(pnlDol);
    dol->setContentsMargins(0, 0, 0, 0);
    dol->addWidget(new QLabel(QStringLiteral("Szukaj:"), pnlDol));
    edtSzukaj = ui::named(new QLineEdit(pnlDol), QStringLiteral("edtSzukaj"));
    dol->addWidget(edtSzukaj);
    dol->addStretch();
    uklad->addWidget(pnlDol);

    if (bFaktura) {
        setCaption(QStringLiteral("PZ-tki przypisane do faktury: ") + faktura().sNumer);
        lblTytul->setText(QStringLiteral("Wykaz PZ"));
    } else {
        setCaption(QStringLiteral("PZ-tki nie przypisane do faktur:"));
        lblTytul->setText(QStringLiteral("Wykaz PZ dla których brak jest Faktur"));
        // The inactive caption's colour of the classic scheme tells this list from an invoice's.
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(191, 205, 219));
        setPalette(p);
        setAutoFillBackground(true);
    }

    connect(actDodaj, &QAction::triggered, this, &TfrmPZ::vDodaj);
    connect(actZmien, &QAction::triggered, this, &TfrmPZ::vZmien);
    connect(actUsun, &QAction::triggered, this, &TfrmPZ::vUsun);
    connect(actDekretujDoFaktury, &QAction::triggered, this, &TfrmPZ::vDekretujDoFaktury);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmPZ::vDodaj);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmPZ::vZmien);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmPZ::vUsun);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmPZ::vPobierz);
    connect(btnDokumentJV, &QPushButton::clicked, this, &TfrmPZ::vDokumentJV);
    connect(btnDekretacja, &QPushButton::clicked, this, &TfrmPZ::vDekretacjaMiesiaca);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    connect(grdPZ, &QAbstractItemView::doubleClicked, this, &TfrmPZ::vZmien);
    connect(grdPZ, &ui::DBGrid::titleClicked, this, [this](int iKolumna) { vKliknietoTytul(grdPZ->dataColumnAt(iKolumna).fieldName); });
    grdPZ->installEventFilter(this);
    edtSzukaj->installEventFilter(this);
    m_klawisze.vPodlacz(grdPZ, edtSzukaj, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_iWyciszenie, KlawiszeSiatki::Odczyt::Scisle);
    // The typed text is kept both in the list's state and in the field, so the two are cleared
    // together.
    m_klawisze.czysc = [this] {
        m_lista.sUserTekst.clear();
        edtSzukaj->clear();
    };

    // The source is chosen first and the query opened last, so the first read already has the
    // condition and the order. For invoice 57 the added condition is " AND a.ID_FAKTURY= 57".
    bZXq = DM2->bUstawZrodlo();
    TDM2::vUstawWarunek(DM2->queXQ, iKod, QStringLiteral(" AND a.ID_FAKTURY= ") + QString::number(iFaktura));
    TDM2::bUstawPorzadek(DM2->queXQ, m_lista.sSortuj, m_lista.bRosnaco);
    vOdswiez();
}

// Opens the list, or returns null: without the data modules, when a list is already open (it is
// brought to the front), or when the user may not view it. The owner is disabled only once all
// these checks have passed, and closing() enables it again.
TfrmPZ *TfrmPZ::otworz(QWidget *owner, int iKod, int iFaktura)
{
    if (!dmMain || !DM2)
        return nullptr;
    if (frmPZ && !frmPZ->isClosed()) {
        frmPZ->bringToFront();
        return nullptr;
    }
    if (!dmMain->bPrawoPodgladu(sKlasa()))
        return nullptr;
    auto *okno = new TfrmPZ(owner, iKod, iFaktura);
    if (owner)
        owner->setEnabled(false);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    dmMain->vAddWindowTab(okno);
    return okno;
}

TfrmPZ::~TfrmPZ()
{
    // otworz can create a new list while a closed one still awaits destruction; the old one must
    // not clear the pointer to the new.
    if (frmPZ == this)
        frmPZ = nullptr;
}

// Reads the invoice anew at each call, so a ledger document given to it since the list was opened
// is seen. Without an invoice, without a row found or after an error, which is shown, the default
// Faktura comes back. A NULL period or document becomes 0.
TfrmPZ::Faktura TfrmPZ::faktura() const
{
    Faktura f;
    if (iFaktura <= 0 || !dmMain)
        return f;
    try {
        const QList<QVariantList> w = listyvat::fakturaZakupu(iFaktura);
        if (!w.isEmpty()) {
            const QVariantList &r = w.first();
            f.sNumer = r.at(0).toString().trimmed();
            f.iOkres = r.at(1).isNull() ? 0 : r.at(1).toInt();
            f.iDokument = r.at(2).isNull() ? 0 : r.at(2).toInt();
            f.tData = r.at(3).isNull() ? QDateTime() : r.at(3).toDateTime();
        }
    } catch (const std::exception &e) {
        ui::error(const_cast<TfrmPZ *>(this), QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    return f;
}

bool TfrmPZ::bPrawo(bool bUsuwanie)
{
    return qz::bMaPrawo(this, sKlasa(), bUsuwanie ? qz::Prawo::Usuwanie : qz::Prawo::DopisEdycja);
}

// Gives 0 for a closed query, an empty list or a NULL ID, so callers need only test for a value
// above 0.
int TfrmPZ::iBiezacy() const
{
    fb::Query *q = DM2->queXQ;
    return q->active() && !q->isEmpty() ? iPole(q, "ID") : 0;
}

// Closes and reopens the query to show changes made elsewhere, then returns to a row. An ID of 0
// means the current row, which has to be read before the close loses it. A negative ID, as vUsun
// passes, skips the search and leaves the cursor where opening puts it.
void TfrmPZ::vOdswiez(int iId)
{
    fb::Query *q = DM2->queXQ;
    if (iId == 0)
        iId = iBiezacy();
    try {
        if (q->active())
            q->close();
        q->open();
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("frmPZ->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Sorts a receipt list by the given field; the list's state, query and error heading are passed
// in, so it is not tied to this window. CStanListy::bSortuj gets two steps: one writes the order
// into the statement and returns the order line, the other reopens the query and finds the former
// row. The row's ID is taken at the start because closing the query loses it.
bool bSortujListePZ(CStanListy &lista, QWidget *okno, fb::Query *q, const QString &sPole, const QString &sNaglowek)
{
    const fb::Field *f = q->active() ? q->findField(QStringLiteral("ID")) : nullptr;
    const int iId = f && !f->isNull() ? f->asInteger() : 0;
    lista.okno = okno;
    lista.sTytulBledu = QStringLiteral("Błąd");
    lista.sNaglowekBledu = sNaglowek;
    lista.vLiniaSortowania(q, 9);
    return lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            if (!TDM2::bUstawPorzadek(q, sPole, lista.bRosnaco))
                return std::nullopt;
            return q->sql().at(9);
        },
        [&] {
            if (q->active())
                q->close();
            q->open();
            if (iId > 0)
                q->locate(QStringLiteral("ID"), iId);
            return true;
        });
}

void TfrmPZ::vKliknietoTytul(const QString &sPole)
{
    // Columns such as NR_MAGAZYNU_look or NUMER_DOK_look are not sorted by, so a click on them
    // changes nothing.
    if (sPole.isEmpty() || sPole.endsWith(QLatin1String("_look")))
        return;
    if (!bSortujListePZ(m_lista, this, DM2->queXQ, sPole, QStringLiteral("frmPZ->grdTitleClick() \n\n")))
        return;
    // The search moves to the clicked column only after the sort succeeded. The text typed so far
    // belonged to the former column and is cleared.
    m_lista.sSzukana = sPole;
    m_lista.sUserTekst.clear();
    edtSzukaj->clear();
    m_lista.iZaznaczKolumne(grdPZ, sPole);
}

// Disables the list before showing the window over it. The opened window has to call vPowrot when
// it closes, as TfrmPrzeniesPZ does, or the list stays disabled.
void TfrmPZ::vPokazOkno(ui::MdiChild *okno)
{
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    if (dmMain)
        dmMain->vAddWindowTab(okno);
}

void TfrmPZ::vPokazEdytor(ui::MdiChild *okno)
{
    vPokazOkno(okno);
    // Below the list's rows, as wide as the list.
    if (QMdiSubWindow *ramka = okno->subWindow(); ramka && subWindow()) {
        ramka->resize(subWindow()->width(), ramka->sizeHint().height());
        ramka->move(subWindow()->pos() + QPoint(0, 350));
    }
}

// Reverses what opening a window did: enables the list, shows the search panel that vDodaj and
// vZmien hide, and rereads the rows. The ID has the same meaning as in vOdswiez.
void TfrmPZ::vPowrot(int iId)
{
    setEnabled(true);
    pnlDol->setVisible(true);
    vOdswiez(iId);
}

void TfrmPZ::vDodaj()
{
    // In this mode a receipt is not created but picked. vPobierz makes its own rights check and
    // does nothing without an invoice.
    if (bZXq) {
        vPobierz();
        return;
    }
    if (!bPrawo(false))
        return;
    pnlDol->setVisible(false);
    vPokazEdytor(new TfrmPZDane(this, iKod, iFaktura, 0));
}

void TfrmPZ::vZmien()
{
    if (bZXq) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Wersja z PZ-kami z XQ, zmiana niemożliwa"),
                             ui::MessageBox::Icon::Information);
        return;
    }
    if (!bPrawo(false))
        return;
    pnlDol->setVisible(false);
    // The last argument tells changing from adding. On an empty list there is nothing to change,
    // so 0 is passed and the editor opens as it does from vDodaj.
    vPokazEdytor(new TfrmPZDane(this, iKod, iFaktura, iBiezacy() > 0 ? 1 : 0));
}

// Removes the current receipt, or with bZXq only detaches it from the invoice; the question and
// przyjecia::vUsun follow the same flag. The checks go from the cheapest to the question, so the
// user is not asked to confirm what would then be refused.
void TfrmPZ::vUsun()
{
    const int iId = iBiezacy();
    if (iId <= 0) {
        ui::MessageBox::show(this, QStringLiteral("  "), QStringLiteral("Brak pozycji PZ"), ui::MessageBox::Icon::Information);
        return;
    }
    // Detaching asks for the right to edit, real deletion for the right to delete.
    if (!bPrawo(!bZXq))
        return;
    if (!bZXq && iPole(DM2->queXQ, "ID_DOKUMENTU_JV") > 0) {
        // Its postings would stay in the ledger for a receipt that is gone.
        ui::error(this, QStringLiteral("Ostrzeżenie"),
                  QStringLiteral("PZ jest zadekretowana do dokumentu JV - usuń najpierw jej dekrety z dokumentu."));
        return;
    }
    const QString pytanie = bZXq ? QStringLiteral("Czy odłączyć  wybraną PZ  od faktury?") : QStringLiteral("Usunąć wybraną pozycję PZ?");
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), pytanie, ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != B::Yes)
        return;
    try {
        przyjecia::vUsun(iId, bZXq);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    // The row is expected to be gone, so -1 avoids looking for it. The list is reread after an
    // error as well.
    vOdswiez(-1);
}

void TfrmPZ::vPobierz()
{
    // Without an invoice the command ends silently, before the rights check can show a refusal.
    if (iFaktura <= 0 || !bPrawo(false))
        return;
    auto *okno = new TfrmPZ2(this, iKod, iFaktura);
    vPokazOkno(okno);
    // The picker stands over the list, moved to the right.
    if (QMdiSubWindow *ramka = okno->subWindow(); ramka && subWindow()) {
        ramka->resize(subWindow()->size());
        ramka->move(subWindow()->pos() + QPoint(200, 0));
    }
}

void TfrmPZ::vDokumentJV()
{
    // Stays 0 for an empty list or a receipt not yet posted, and then nothing is opened.
    const int iDokument = iBiezacy() > 0 ? iPole(DM2->queXQ, "ID_DOKUMENTU_JV") : 0;
    if (iDokument > 0 && dmFinanse)
        dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDokument, true, QString(), QString());
}

// Posts the current receipt into a ledger document. One not yet posted goes to the invoice's
// document and must be of the invoice's period. One already posted needs a confirmation and goes
// to the invoice's document if the periods agree, otherwise back to its own. Say the invoice is in
// period 5 with document 70: a receipt of period 5 goes to 70, one of period 4 already in document
// 62 goes to 62, and one of period 4 never posted is refused.
void TfrmPZ::vDekretujDoFaktury()
{
    const int iId = iBiezacy();
    if (iFaktura <= 0 || iId <= 0 || !bPrawo(false))
        return;
    const Faktura f = faktura();
    const int iOkres = iPole(DM2->queXQ, "ID_OKRESU");
    const int iWlasny = iPole(DM2->queXQ, "ID_DOKUMENTU_JV");
    int iCel = f.iDokument;
    if (iWlasny <= 0) {
        if (iOkres != f.iOkres) {
            ui::error(this, QStringLiteral("BŁĄD  ! Uwaga"), QStringLiteral("PZ z innego okresu nie można dodekretować do Dok.Faktury"));
            return;
        }
    } else {
        if (ui::MessageBox::show(this, QStringLiteral("Uwaga "), QStringLiteral("PZ była juz zadekretowana !\nCzy zadekretować ponownie ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            != B::Yes)
            return;
        if (iOkres != f.iOkres)
            iCel = iWlasny;
    }
    if (dekretacjapz::iDekretujPZDoDokumentu(this, iId, iCel, f.sNumer) == 0)
        ui::warning(this, QStringLiteral("Uwaga! "), QStringLiteral("Nie utworzono dekretów do PZ "));
    // Reread whether or not postings were made, keeping the same row, so the document number shown
    // is the current one.
    vOdswiez(iId);
}

void TfrmPZ::vDekretacjaMiesiaca()
{
    // The right is checked here, before the window opens; TfrmPrzeniesPZ itself shows no check of
    // its own before posting.
    if (!bPrawo(false))
        return;
    vPokazOkno(new TfrmPrzeniesPZ(this));
}

// Offers the events of the grid and the search field to m_klawisze first; those it handles go no
// further. While the window is not visible they pass by it untouched.
bool TfrmPZ::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == grdPZ || obiekt == edtSzukaj) && isVisible() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmPZ::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Esc closes the window; with a modifier it is passed on like other keys.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

// Closes the shared query, so no rows stay open in it, and enables the owner that otworz disabled.
// Without that last step the owner would remain unusable after the list is gone.
void TfrmPZ::closing()
{
    DM2->queXQ->close();
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
