/*
 * Shows the stock of the current warehouse for the working month in a sortable grid and hands the
 * ID of the picked row to a callback. The constructor builds the query, the grid, the search field
 * and the buttons, then reads the list once. Sorting, searching and key handling work on the one
 * state in m_lista, which the SQL and the cell drawing read too. Choosing a row returns nothing by
 * itself: it sets a flag and closes the window, and closing then reads the ID, enables the owner
 * again and runs the callback last.
 */
#include "tfrmindeksyzestanem.h"

#include "poleszukania.h"
#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TfrmIndeksyZeStanem::TfrmIndeksyZeStanem(QWidget *owner, int iIdIndeksu, bool bWybor)
    : ui::MdiChild(QStringLiteral("TfrmIndeksyZeStanem")), m_owner(owner), m_bWybor(bWybor)
{
    // Must be set before the first read at the end of the constructor, which builds its ORDER BY
    // from sSortuj.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("INDEKS_NAZWA");
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Asortymenty z wyliczonym stanem"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    queStany = new fb::Query(this);
    queStany->setObjectName(QStringLiteral("queProcStanuMagAsort"));
    if (dmMain)
        dmMain->vPrzydzielDane(queStany, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    dscStany = new fb::DataSource(this);
    dscStany->setDataSet(queStany);
    grdIndeksy = ui::named(new ui::DBGrid(this), QStringLiteral("grdIndeksy"));
    grdIndeksy->setDataSource(dscStany);
    grdIndeksy->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIndeksy->setColumns({ui::GridColumn(QStringLiteral("INDEKS_SYMBOL"), QStringLiteral("Indeks"), 110),
                            ui::GridColumn(QStringLiteral("INDEKS_NAZWA"), QStringLiteral("Nazwa"), 300),
                            ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 90)});
    // The sort and search state is read at each painting, so a new order or search text shows at
    // the next repaint without setting this callback again.
    grdIndeksy->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdIndeksy, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, QString());
    };
    connect(grdIndeksy, &ui::DBGrid::titleClicked, this, [this](int i) { vKliknietoTytul(grdIndeksy->columnFieldName(i)); });

    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    m_klawisze.vPodlacz(grdIndeksy, edtTekst, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_iWyciszenie,
                        KlawiszeSiatki::Odczyt::Scisle);
    m_klawisze.enter = [this] { vWybierz(); };
    m_klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Shift with an arrow: the neighbouring column sorts ascending and is searched.
    m_klawisze.kolumna = [this](const QString &) {
        // A copy, because vKliknietoTytul takes its argument by reference and changes m_lista
        // while it runs.
        const QString sNowa = m_lista.sSzukana;
        // With no sort column left, the new one can't pass for a second click on the same title,
        // which would turn the order round.
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
    };
    // Both widgets send their events through eventFilter below, so the keys work alike whether the
    // focus is in the grid or in the search field.
    grdIndeksy->installEventFilter(this);
    edtTekst->installEventFilter(this);

    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_Return));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    addAction(actAnuluj);
    connect(grdIndeksy, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnWybierz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr) {
        btnWybierz->setIcon(ui::faceIcon(obrazy, 4));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnWybierz);
    dol->addWidget(new QLabel(QStringLiteral("Enter"), this));
    dol->addSpacing(16);
    dol->addWidget(btnAnuluj);
    dol->addWidget(new QLabel(QStringLiteral("Esc"), this));
    dol->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(szukaj);
    uklad->addWidget(grdIndeksy, 1);
    uklad->addLayout(dol);
    move(0, 0);
    resize(600, 600);
    if (dmMain) {
        // closing() stores the layout under this same name, so the two strings must stay equal.
        dmMain->vWczytajGrid(grdIndeksy, QStringLiteral("TfrmIndeksyZeStanem"), true);
        dmMain->vAddWindowTab(this);
    }
    vWczytajStany();
    // A read that failed or was skipped leaves the query closed, hence the active() test before
    // locate. An item with no row in this month's list puts the cursor on the first row.
    if (iIdIndeksu > 0 && queStany->active() && !queStany->locate(QStringLiteral("ID_INDEKSU"), iIdIndeksu))
        queStany->first();
}

TfrmIndeksyZeStanem::~TfrmIndeksyZeStanem() = default;

// Builds the SQL anew for the current sort column and opens it for the month and warehouse held by
// DMM. Without DMM nothing is read and the query stays closed, so the other methods test active()
// before they touch a row.
void TfrmIndeksyZeStanem::vWczytajStany()
{
    if (!DMM)
        return;
    // The working month of the session, not the period of the document being edited.
    const QDate od(DMM->iRokBiezacy, DMM->iMcBiezacy, 1);
    // The sort column comes from the fixed list of the grid's columns, never from typed text.
    const QString sPorzadek = m_lista.sSortuj == QLatin1String("CENA")
                                  ? m_lista.sPorzadek(QStringLiteral("s.CENA"), false)
                                  : m_lista.sPorzadek(m_lista.sSortuj == QLatin1String("INDEKS_SYMBOL") ? QStringLiteral("s.INDEKS_SYMBOL")
                                                                                                      : QStringLiteral("s.INDEKS_NAZWA"),
                                                      true);
    try {
        if (queStany->active())
            queStany->close();
        // An ORDER BY column can't be a bound parameter, so it is joined into the text, while the
        // dates and the warehouse are bound. Rows equal in the chosen column follow by symbol,
        // then by price.
        queStany->setSql({QStringLiteral("SELECT s.* FROM XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, -1, 1) s ORDER BY ") + sPorzadek +
                          QStringLiteral(", s.INDEKS_SYMBOL, s.CENA")});
        queStany->paramByName(QStringLiteral("OD")).setValue(QDateTime(od, QTime(0, 0)));
        // Both ends are midnights: for February 2024, OD is 2024-02-01 00:00 and DO is 2024-02-29
        // 00:00.
        queStany->paramByName(QStringLiteral("DO")).setValue(QDateTime(QDate(od.year(), od.month(), od.daysInMonth()), QTime(0, 0)));
        queStany->paramByName(QStringLiteral("MAG")).setValue(DMM->iIdMagazynu);
        queStany->open();
        vMaskiMagazynu(queStany);
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
}

void TfrmIndeksyZeStanem::vKliknietoTytul(const QString &sPole)
{
    // Only the list's own columns order it; a name from a stored layout that is none of them
    // changes nothing.
    if (sPole != QLatin1String("INDEKS_SYMBOL") && sPole != QLatin1String("INDEKS_NAZWA") && sPole != QLatin1String("CENA"))
        return;
    // The typed text belongs to the column searched until now, so it goes before the order
    // changes.
    vCzyscSzukanie();
    m_lista.okno = this;
    // vWczytajStany catches a failed read and shows the message itself. When bSortuj returns
    // false, the searched column stays as it was.
    if (!m_lista.bSortuj(sPole, [] { return std::optional<QString>(QString()); },
                         ui::ListCore::przeczytajBezKomunikatu([this] { vWczytajStany(); })))
        return;
    m_lista.sSzukana = sPole;
    ui::ListCore::iZaznaczKolumne(grdIndeksy, sPole);
}

void TfrmIndeksyZeStanem::vCzyscSzukanie()
{
    m_lista.vCzyscSzukanie();
    // Keeps clear() from emitting textChanged, so emptying the field doesn't pass for typing.
    const QSignalBlocker b(edtTekst);
    edtTekst->clear();
}

bool TfrmIndeksyZeStanem::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // A key that m_klawisze handles stops here and never reaches the widget. A hidden or disabled
    // window handles none.
    if ((obiekt == grdIndeksy || obiekt == edtTekst) && isVisible() && isEnabled() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmIndeksyZeStanem::vWybierz()
{
    // Opened without bWybor, the window only shows the list: Enter, a double click and the button
    // leave it open.
    if (!m_bWybor || !queStany->active() || queStany->isEmpty())
        return;
    // Set before close(), because closing() tells a choice from a cancel by this flag alone.
    m_bWybrany = true;
    close();
}

void TfrmIndeksyZeStanem::closing()
{
    // Read while the query is still open. vWybierz sets the flag only when there is a current row,
    // so the field has one to read.
    const int iId = m_bWybor && m_bWybrany ? queStany->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger() : 0;
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain) {
        dmMain->vZapiszGrid(grdIndeksy, QStringLiteral("TfrmIndeksyZeStanem"));
        dmMain->vRemoveWindowTab(this);
    }
    if (queStany->active())
        queStany->close();
    // Runs last, when the owner is enabled again and the query closed; iId is a copy and doesn't
    // need the row any more.
    if (poZamknieciu)
        poZamknieciu(iId);
}
