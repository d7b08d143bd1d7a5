/*
 * Fills a grid with the rows of JV_DZIAL_PAR_PODP and hands one row's KONTO_ID to the window that
 * opened it. The constructor builds the controls first and opens the query afterwards. The
 * statement is kept as two lines, the select with its possible WHERE and then the sort, so
 * vOdswiez can put back the plain select without touching the order. A title click goes through
 * m_lista to the same vOdswiez, and KONTO_ID carries the user's place across each re-read. The
 * result reaches the owner's Tag in closing(), so the owner has it only once the window closes.
 * The two TdmFinanse launchers at the end share one opening routine.
 */
#include "tfrmdzialparpodp.h"
#include "corelib/lists/cstanlisty.h"

#include "oknaslownikowe.h"
#include "tdmfinanse.h"

#include "corelib/cdane.h"
#include "corelib/lists/zawezenie.h"
#include "dictionaries/uruchamianie.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// The picker opened last, or null. The destructor and closing() clear it only while it still
// points at their own window, so an older picker going away cannot wipe the pointer to a newer
// one.
TfrmDzialParPodp *frmDzialParPodp = nullptr;

namespace {
// The base class and the kartoteka::bMoznaOtworzyc check both get this name, so a change here
// reaches both.
const QString kKlasa = QStringLiteral("TfrmDzialParPodp");
// The select without any narrowing. The constructor adds its WHERE to a copy, and vOdswiez writes
// this text back alone, which is how a narrowing is dropped.
const QString kZapytanie = QStringLiteral(" SELECT * FROM JV_DZIAL_PAR_PODP(0)");
} // namespace

// A failed opening of the query does not fail the construction: the message is shown and the
// window stays with an empty list, for which iBiezaceID() gives 0.
TfrmDzialParPodp::TfrmDzialParPodp(QWidget *owner, const QString &sPole, const QString &sWartosc)
    : ui::MdiChild(kKlasa), m_owner(owner)
{
    // Only an MDI child can be the owner form. For another kind of widget m_owner alone is kept,
    // and that is enough for closing() to return the result.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    setCaption(QStringLiteral("Działy"));
    // Sort and quick search start on the same column, matching the ORDER BY in sLinia1 below. When
    // a field is passed in, all three change together.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NAZWA_PAR");
    // Must come before the SQL part: it creates queData and chbPodpowiedz, which the lines below
    // use without a null check.
    vBuduj();
    setMinimumSize(750, 500);
    resize(minimumSize());

    QString sLinia0 = kZapytanie;
    QString sLinia1 = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("NAZWA_PAR"));
    // The field goes into the statement's text, so only a plain column name is taken.
    const bool bPole = !sPole.isEmpty() && qz::bIdentyfikator(sPole);
    // A text the database cannot search for opens the list whole.
    const bool bZawezenie = bPole && !sWartosc.isEmpty() && bZawezenieWykonalne(this, sPole, sWartosc);
    if (bPole) {
        m_lista.sSortuj = m_lista.sSzukana = sPole;
        sLinia1 = QStringLiteral("ORDER BY ") + sPole + QStringLiteral(" ASC");
        if (bZawezenie) {
            // The column name is part of the text while the value travels as a parameter. With
            // sPole KONTO and sWartosc 401 the lines read SELECT * FROM JV_DZIAL_PAR_PODP(0) WHERE
            // UPPER(KONTO) CONTAINING UPPER(:WARTOSC) and ORDER BY KONTO ASC.
            sLinia0 += QStringLiteral(" WHERE UPPER(") + sPole + QStringLiteral(") CONTAINING UPPER(:WARTOSC)");
            chbPodpowiedz->setText(QStringLiteral("Zawężenie do [") + sWartosc + QLatin1Char(']'));
            chbPodpowiedz->setChecked(true);
            chbPodpowiedz->show();
        }
    }
    try {
        if (queData->active())
            queData->close();
        if (dmMain) {
            dmMain->vPrzydzielDane(queData, dmMain->dbGlowna, dmMain->tsnGlowna, false);
            dmMain->vPodstawMaskaDouble(queData, QString());
            dmMain->vPodstawMaskaTime(queData);
        }
        queData->setSql(QStringList{sLinia0, sLinia1});
        // The parameter exists only in the narrowed text, so it is set under the same condition
        // that added the WHERE, after setSql and before open.
        if (bZawezenie)
            queData->paramByName(QStringLiteral("WARTOSC")).setValue(sWartosc);
        queData->open();
        // CONTAINING also lets longer texts through: 401 keeps 401-01 as well. The locate
        // therefore looks for the value itself, and the account found is remembered as the answer
        // for a window closed without a choice. Without a match iIDZnaleziony stays 0.
        if (bZawezenie && queData->findField(sPole)
            && queData->locate(sPole, sWartosc, fb::LocateOptions{true, false}))
            iIDZnaleziony = iBiezaceID();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmDzialParPodp->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    setCaption(QStringLiteral("Wybór treści paragrafu"));
}

// Covers a window destroyed without passing through closing(), which would otherwise leave the
// global pointer dangling.
TfrmDzialParPodp::~TfrmDzialParPodp()
{
    if (frmDzialParPodp == this)
        frmDzialParPodp = nullptr;
}

// Runs once, from the constructor. The actions come first because the search bar, the buttons and
// the menu take them; the grid and edtTekst must both exist before m_obsluga is attached to them.
void TfrmDzialParPodp::vBuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(pal);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10),
                       QStringLiteral("F10 - Wybierz"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape),
                      QStringLiteral("Esc - Anuluj"));
    actSQL = akcja("actSQL", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    // The bar's filter buttons need actions; this picker offers no user filter.
    QAction *actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), {});
    QAction *actFiltrOn = akcja("actFiltrOn", QStringLiteral("Filtr włącz / wyłącz"), {});
    QAction *actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {});
    for (QAction *a : {actFiltr, actFiltrOn, actShowFilter})
        a->setEnabled(false);

    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    // Closes without setting bWybrano, so closing() returns the account found at opening and not
    // the row the cursor happens to stand on.
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actSQL, &QAction::triggered, this, [this] { vOdswiez(); });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("Html/Kartoteki.html"));
    });

    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    edtTekst = pasek.edtTekst;
    btnCzysc = pasek.btnCzysc;
    btnHelp = pasek.btnHelp;
    for (QToolButton *b : {pasek.btnFiltr, pasek.btnFiltrOn, pasek.btnShowFilter})
        b->hide();
    chbPodpowiedz = ui::named(new QCheckBox(pnlTop), QStringLiteral("chbPodpowiedz"));
    chbPodpowiedz->setText(QStringLiteral("Zawężenie do :"));
    chbPodpowiedz->setStyleSheet(QStringLiteral("QCheckBox { color: red; font-weight: bold; }"));
    chbPodpowiedz->hide();
    if (auto *gora = qobject_cast<QHBoxLayout *>(pnlTop->layout())) {
        // Puts the box in front of the last two items of the bar: with 8 items it goes in at index
        // 6 and those two move to the right.
        gora->insertWidget(gora->count() - 2, chbPodpowiedz);
        gora->setContentsMargins(gora->contentsMargins().left(), gora->contentsMargins().top(), 8,
                                 gora->contentsMargins().bottom());
    }
    // The box's click re-reads every row: the narrowing goes, the box stays until a title click.
    connect(chbPodpowiedz, &QCheckBox::clicked, this, [this] { vOdswiez(); });

    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setDataSource(dscData);
    // iBiezaceID() reads KONTO_ID from the query and not from a column, so the columns can be
    // rearranged without affecting the result.
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("KONTO_ID"), QStringLiteral("Id konta"), 40, false),
                         ui::GridColumn(QStringLiteral("KONTO"), QStringLiteral("Konto"), 120),
                         ui::GridColumn(QStringLiteral("NAZWA_PAR"), QStringLiteral("Nazwa paragrafu"), 150),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150),
                         ui::GridColumn(QStringLiteral("DZIAL_ID"), QStringLiteral("Id działu"), 40, false),
                         ui::GridColumn(QStringLiteral("DZIAL_KOD"), QStringLiteral("Dział"), 40, false),
                         ui::GridColumn(QStringLiteral("DZIAL_NAZWA"), QStringLiteral("Nazwa działu"), 120),
                         ui::GridColumn(QStringLiteral("PARAGRAF_ID"), QStringLiteral("Id paragrafu"), 40, false),
                         ui::GridColumn(QStringLiteral("PARAGRAF_KOD"), QStringLiteral("Nazwa paragrafu"), 120),
                         ui::GridColumn(QStringLiteral("PARAGRAF_NAZWA"), QStringLiteral("Nazwa paragrafu"), 120, false),
                         ui::GridColumn(QStringLiteral("PARAGRAF_KOSZT_KOD"), QStringLiteral("Paragraf kosztowy"), 65),
                         ui::GridColumn(QStringLiteral("PARAGRAF_ANAL_KOD"), QStringLiteral("Paragraf analityczny"), 64)});
    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); },
                             CObslugaListy::Strzalka::NaSortowanej);
    m_obsluga.vPodlaczEdycje();
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });

    // The key handlers call the same methods as the double click and the title click, so keyboard
    // and mouse have the same effect.
    m_obsluga.klawisze.enter = [this] { vWybierz(); };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); };

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza wybierz = qz::przycisk(this, actWybierz, QStringLiteral("btnWybierz"),
                                                      QStringLiteral("lblWybierz"), QStringLiteral("F10"), przyciski, 4);
    const qz::PrzyciskKlawisza anuluj = qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"),
                                                     QStringLiteral("lblAnuluj"), QStringLiteral("Esc"), przyciski, 0);
    btnWybierz = wybierz.przycisk;
    btnAnuluj = anuluj.przycisk;
    QWidget *tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {wybierz, anuluj});
    tlbToolbar->setFixedHeight(50);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlTop);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(tlbToolbar);

    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    PopUp->addAction(actWybierz);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view reports this position in viewport coordinates. Mapping it through the grid
    // itself would shift the menu by the size of the headers.
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });
}

// Gives 0 for a closed or empty query and for a missing or null KONTO_ID. Both vOdswiez and
// closing() take 0 as no account.
int TfrmDzialParPodp::iBiezaceID() const
{
    if (!queData->active() || queData->isEmpty())
        return 0;
    const fb::Field *f = queData->findField(QStringLiteral("KONTO_ID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Closes and opens the query with the plain select and then returns to an account. A caller that
// must fix the row earlier sets iZapamietaneID beforehand; otherwise the current row is taken
// here.
void TfrmDzialParPodp::vOdswiez()
{
    if (iZapamietaneID == 0)
        iZapamietaneID = iBiezaceID();
    // Keeps the grid from following the close, the open and the locate. It is paired with
    // enableControls() after the catch, so the grid comes back to life after a failed read too.
    queData->disableControls();
    try {
        if (queData->active())
            queData->close();
        QStringList &linie = queData->sql();
        while (linie.size() < 2)
            linie.append(QString());
        linie[0] = kZapytanie;
        queData->open();
        // Back on the same account, so a re-sort or a re-read never loses the user's row.
        if (iZapamietaneID != 0)
            queData->locate(QStringLiteral("KONTO_ID"), iZapamietaneID, fb::LocateOptions{});
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmDzialParPodp->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    // Cleared so that the next refresh starts from the row current at that time and not from this
    // one.
    iZapamietaneID = 0;
    queData->enableControls();
}

// The field name ends up in the ORDER BY text, so anything other than a plain identifier is turned
// away before it gets near the statement.
void TfrmDzialParPodp::vKliknietoTytul(const QString &sPole)
{
    if (!qz::bIdentyfikator(sPole))
        return;
    // Taken before the search is cleared and the query re-read. vOdswiez respects a non-zero value
    // and returns to this account in the new order.
    iZapamietaneID = iBiezaceID();
    vCzysc();
    m_lista.okno = this;
    m_lista.vLiniaSortowania(queData, 1);
    // The first callback supplies the sort clause for the field, the second re-reads. Since
    // vOdswiez catches its own exceptions, the second reports success by whether the query is open
    // afterwards.
    const bool bPosortowano = m_lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            return m_lista.sKlauzula(queData->active() ? queData->findField(sPole) : nullptr, sPole, m_lista.bRosnaco);
        },
        [this] {
            vOdswiez();
            return queData->active();
        });
    // After a failed sort the search column, the marked column and the narrowing box stay as they
    // were.
    if (!bPosortowano)
        return;
    m_lista.sSzukana = sPole;
    const int i = m_lista.iZaznaczKolumne(grdGrid, sPole);
    if (i >= 0 && dmMain)
        dmMain->vGenerateControls(pnlTop, grdGrid, grdGrid->dataColumnAt(i), QString());
    // The re-read has put back the full select, so the narrowing this box announces no longer
    // holds.
    chbPodpowiedz->hide();
}

// The flag has to be set before close(), because closing() reads it to decide which account to
// return.
void TfrmDzialParPodp::vWybierz()
{
    bWybrano = true;
    close();
}

void TfrmDzialParPodp::vCzysc()
{
    m_obsluga.vCzysc();
}

// m_owner is a QPointer, so an owner destroyed in the meantime is skipped. The current row is read
// here, while the query still exists.
void TfrmDzialParPodp::closing()
{
    if (m_owner) {
        m_owner->setEnabled(true);
        // If the opening value matched account 57, choosing row 81 returns 81 and Esc returns 57.
        // With no match, Esc returns 0.
        qz::vUstawTag(m_owner, bWybrano ? iBiezaceID() : iIDZnaleziony);
    }
    if (frmDzialParPodp == this)
        frmDzialParPodp = nullptr;
}

// The list helper sees each event first. What it does not consume goes on to the base class, so
// ordinary window handling continues.
bool TfrmDzialParPodp::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (m_obsluga.bObsluz(obiekt, zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// --- launchers ---------------------------------------------------------------------------

namespace {

// Shared by both launchers. When bMoznaOtworzyc refuses, no window is created and the owner's Tag
// is not touched.
void vOtworzPodpisy(QWidget *owner, const QString &sPole, const QString &sWartosc)
{
    if (!kartoteka::bMoznaOtworzyc(kKlasa))
        return;
    auto *okno = new TfrmDzialParPodp(owner, sPole, sWartosc);
    frmDzialParPodp = okno;
    // No stored layout: the picker always shows its own columns.
    kartoteka::vPokaz(okno, nullptr, owner);
    // Done after vPokaz, which shows the window; the frame is tested because a window shown
    // without one has nothing to move.
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(0, 0);
    okno->grdGrid->setFocus();
}

} // namespace

// Opens the whole list: the empty field name leaves the default order and adds no WHERE.
// Exceptions end here as a message carrying the launcher's name.
void TdmFinanse::vDzialParPodpModalne(QWidget *wlasciciel)
{
    try {
        vOtworzPodpisy(wlasciciel, {}, {});
    } catch (const std::exception &e) {
        slowniki::vBlad("vDzialParPodpModalne", e, wlasciciel);
    }
}

// Passes field and value on to the constructor, which checks both before they affect the
// statement, so a caller may hand over text just as the user typed it.
void TdmFinanse::vDzialParPodpModalneTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc)
{
    try {
        vOtworzPodpisy(wlasciciel, sPole, sWartosc);
    } catch (const std::exception &e) {
        slowniki::vBlad("vDzialParPodpModalneTekst", e, wlasciciel);
    }
}
