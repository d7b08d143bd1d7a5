#include "tfrmindeksyzestanem.h"

#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIndeksyZeStanem::TfrmIndeksyZeStanem(QWidget *owner, int iIdIndeksu, bool bWybor)
    : ui::MdiChild(QStringLiteral("TfrmIndeksyZeStanem")), m_owner(owner), m_bWybor(bWybor)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Asortymenty z wyliczonym stanem"));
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
    connect(grdIndeksy, &ui::DBGrid::titleClicked, this, [this](int i) {
        static const char *const pola[] = {"INDEKS_SYMBOL", "INDEKS_NAZWA", "CENA"};
        if (i >= 0 && i < 3)
            vSortuj(QLatin1String(pola[i]));
    });
    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_Return));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(grdIndeksy, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz (Enter)"), this), QStringLiteral("btnWybierz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grdIndeksy, 1);
    uklad->addLayout(dol);
    move(0, 0);
    resize(600, 600);
    if (dmMain)
        dmMain->vAddWindowTab(this);
    vWczytajStany();
    if (iIdIndeksu > 0 && queStany->active() && !queStany->locate(QStringLiteral("ID_INDEKSU"), iIdIndeksu))
        queStany->first();
}

TfrmIndeksyZeStanem::~TfrmIndeksyZeStanem() = default;

void TfrmIndeksyZeStanem::vWczytajStany()
{
    if (!DMM)
        return;
    // The working month of the session, not the period of the document being edited.
    const QDate od(DMM->iRokBiezacy, DMM->iMcBiezacy, 1);
    // The sort column comes from the fixed list of the grid's columns, never from typed text.
    const QString sPorzadek = m_sSort == QLatin1String("CENA")
                                  ? QStringLiteral("s.CENA")
                                  : QStringLiteral("UPPER(s.%1) COLLATE PXW_PLK").arg(m_sSort == QLatin1String("INDEKS_SYMBOL")
                                                                                          ? QStringLiteral("INDEKS_SYMBOL")
                                                                                          : QStringLiteral("INDEKS_NAZWA"));
    try {
        if (queStany->active())
            queStany->close();
        queStany->setSql({QStringLiteral("SELECT s.* FROM XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, -1, 1) s ORDER BY ") + sPorzadek +
                          (m_bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) +
                          QStringLiteral(", s.INDEKS_SYMBOL, s.CENA")});
        queStany->paramByName(QStringLiteral("OD")).setValue(QDateTime(od, QTime(0, 0)));
        queStany->paramByName(QStringLiteral("DO")).setValue(QDateTime(QDate(od.year(), od.month(), od.daysInMonth()), QTime(0, 0)));
        queStany->paramByName(QStringLiteral("MAG")).setValue(DMM->iIdMagazynu);
        queStany->open();
        vMaskiMagazynu(queStany);
    } catch (const std::exception &e) {
        ui::showMessage(this, fb::errorText(e));
    }
}

void TfrmIndeksyZeStanem::vSortuj(const QString &sPole)
{
    m_bRosnaco = sPole == m_sSort ? !m_bRosnaco : true;
    m_sSort = sPole;
    vWczytajStany();
}

void TfrmIndeksyZeStanem::vWybierz()
{
    if (!m_bWybor || !queStany->active() || queStany->isEmpty())
        return;
    m_bWybrany = true;
    close();
}

void TfrmIndeksyZeStanem::closing()
{
    const int iId = m_bWybor && m_bWybrany ? queStany->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger() : 0;
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (queStany->active())
        queStany->close();
    if (poZamknieciu)
        poZamknieciu(iId);
}
