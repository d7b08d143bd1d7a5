/*
 * Shows a small window that prints one of three dictionaries, chosen by iRodzaj when the window is
 * created. vOtworz disables the owner and shows the window, or raises the one already open, and
 * closing enables the owner again. Printing runs from the action through vDrukuj to bPrzygotuj,
 * which queries the chosen dictionary and fills a Wydruk with title, columns and rows for the
 * preview. The global pointer frmZestawienieSlownikow, set by the constructor and cleared by the
 * destructor, is what lets vOtworz find the open window.
 */
#include "tfrmzestawienieslownikow.h"

#include "zestawieniapola.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmZestawienieSlownikow *frmZestawienieSlownikow = nullptr;

using namespace zestawienia::pola;

TfrmZestawienieSlownikow::TfrmZestawienieSlownikow(QWidget *owner, int iRodzaj, bool bWlaczWlasciciela)
    : ui::MdiChild(QStringLiteral("TfrmZestawienieSlownikow")), iRodzaj(iRodzaj)
{
    frmZestawienieSlownikow = this;
    // The owner is remembered only when the caller asks for it; otherwise m_owner stays null and
    // closing leaves the owner's enabled state alone.
    if (bWlaczWlasciciela)
        m_owner = owner;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    // The caption and the title inside differ for the warehouses.
    static const char *const podpisy[] = {"", "Wydruk Slownika Kont Kosztów", "Wydruk Tablicy Dekretacji", "Wydruk Słownika magzynów"};
    static const char *const tytuly[] = {"", "Wydruk Slownika Kont Kosztów", "Wydruk Tablicy Dekretacji", "Wydruk Słownika magazynów"};
    // The clamp keeps the index inside the table. Entry 0 is a filler, so kinds 1 to 3 index it
    // directly: kind 2 picks the third entry.
    setCaption(QString::fromUtf8(podpisy[std::clamp(iRodzaj, 1, 3)]));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    auto *actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj (Ctrl+P)"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Wydruk rodzajami dokumentów"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    // The buttons trigger the actions instead of calling the methods, so a click and a shortcut
    // take the same path.
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(ui::named(new QLabel(QString::fromUtf8(tytuly[std::clamp(iRodzaj, 1, 3)]), this), QStringLiteral("lblTytul")));
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    move(300, 100);
    resize(360, 130);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawienieSlownikow::~TfrmZestawienieSlownikow()
{
    // Each constructor overwrites the pointer, so an older window must not clear it once it names
    // a newer one.
    if (frmZestawienieSlownikow == this)
        frmZestawienieSlownikow = nullptr;
}

void TfrmZestawienieSlownikow::vOtworz(QWidget *owner, int iRodzaj)
{
    // While a window is open, a second call only raises it: the new owner is not disabled and the
    // new iRodzaj is not used.
    if (frmZestawienieSlownikow) {
        frmZestawienieSlownikow->bringToFront();
        return;
    }
    auto *okno = new TfrmZestawienieSlownikow(owner, iRodzaj, true);
    if (owner)
        owner->setEnabled(false);
    // An owner that is not an MDI child, or that has no main window, falls back to the current
    // main window.
    auto *o = qobject_cast<ui::MdiChild *>(owner);
    okno->showAsMdiChild(o && o->mainWindow() ? o->mainWindow() : ui::MdiMainWindow::current());
}

void TfrmZestawienieSlownikow::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // A show event can come more than once, so the flag limits the placing to the first and a
    // window the user has moved stays where it is.
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, QPoint(300, 100), QSize(360, 130));
    }
}

bool TfrmZestawienieSlownikow::bPrzygotuj(Wydruk &w)
{
    w.sKod.clear();
    w.bDataWNaglowku = true;
    // The cost accounts carry the letterhead, the other two only their title.
    w.bPieczatka = iRodzaj == 1;
    if (iRodzaj == 1) {
        w.sTytul = QStringLiteral("Tablica kont kosztów");
        w.kolumny = {{QStringLiteral("Kod dok."), 0}, {QStringLiteral("Magazyn"), 60}, {QStringLiteral("Konto kosztów"), 140}, {QString(), 280}};
        auto q = otworz(QStringLiteral("SELECT k.ID, k.KOD, k.OPIS, j.ID_MAGAZYNU, m.NR_MAGAZYNU, p.NAZWA_WYSWIETLANA, p.NAZWA "
                                       "FROM XQ_KODY_DOK k LEFT JOIN XQ_KONTA_JV j ON j.ID_KODU_DOK = k.ID "
                                       "LEFT JOIN KL_MAGAZYNY m ON m.ID = j.ID_MAGAZYNU LEFT JOIN JV_PLANKONT p ON p.ID = j.ID_KONTA_JV "
                                       "ORDER BY k.ID, m.NR_MAGAZYNU, p.NAZWA_WYSWIETLANA, j.ID"),
                        {});
        if (!q)
            return false;
        // The start value has to differ from the first ID, or the first group would get no
        // heading.
        int iKod = -999999;
        for (; !q->eof(); q->next()) {
            // The join repeats a code for each of its accounts, and the order by k.ID keeps those
            // rows together. A code with three accounts gives one heading and three lines.
            if (q->field(0).asInteger() != iKod) {
                iKod = q->field(0).asInteger();
                w.vDodaj(Rodzaj::Naglowek, {q->field(1).asString() + QStringLiteral("   ") + q->field(2).asString()}, true);
            }
            // The left join returns a code without accounts once, with nulls: its heading stays
            // and no line follows.
            if (q->field(3).isNull())
                continue;
            w.vDodaj(Rodzaj::Wiersz, {QString(), q->field(3).asInteger() == -1 ? QStringLiteral("Wszystkie") : q->field(4).asString(),
                                      q->field(5).asString(), q->field(6).asString()});
        }
    } else if (iRodzaj == 2) {
        w.sTytul = QStringLiteral("Tablica dekretacji");
        w.kolumny = {{QStringLiteral("Mag."), 0},         {QStringLiteral("Kod dok."), 40}, {QStringLiteral("KM"), 95},
                     {QStringLiteral("Konto badane"), 130}, {QString(), 330},              {QStringLiteral("WN"), 350},
                     {QStringLiteral("MA"), 540}};
        auto q = otworz(QStringLiteral("SELECT t.ID_MAGAZYNU, m.NR_MAGAZYNU, k.KOD, km.KM, t.KTO_BADANE, t.ZNAK, t.KTO_WN, t.KTO_MA "
                                       "FROM XQ_TAB_DEKRETY t LEFT JOIN XQ_KODY_DOK k ON k.ID = t.ID_KODU_DOK "
                                       "LEFT JOIN KL_MAGAZYNY m ON m.ID = t.ID_MAGAZYNU LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = t.ID_KM "
                                       "WHERE t.ID > 0 ORDER BY t.ID_MAGAZYNU, t.ID_KODU_DOK, t.ID"),
                        {});
        if (!q)
            return false;
        // The cells follow the order of the seven columns above. A negative warehouse ID prints as
        // "--" instead of a number, and a ZNAK other than 1 prints as a minus.
        for (; !q->eof(); q->next())
            w.vDodaj(Rodzaj::Wiersz, {q->field(0).asInteger() < 0 ? QStringLiteral("--") : q->field(1).asString(), q->field(2).asString(),
                                      q->field(3).asString(), q->field(4).asString(),
                                      q->field(5).asInteger() == 1 ? QStringLiteral("+") : QStringLiteral("-"), q->field(6).asString(),
                                      q->field(7).asString()});
    } else {
        w.sTytul = QStringLiteral("Magazyny");
        w.kolumny = {{QStringLiteral("Lp."), 0}, {QStringLiteral("Symbol"), 40}, {QStringLiteral("Magazyn"), 100}};
        auto q = otworz(QStringLiteral("SELECT NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {});
        if (!q)
            return false;
        // The running number starts at 1 with every printout.
        int lp = 0;
        for (; !q->eof(); q->next())
            w.vDodaj(Rodzaj::Wiersz, {QString::number(++lp) + QLatin1Char('.'), q->field(0).asString(), q->field(1).asString()});
    }
    // All three kinds end with this line, even when the query found no rows; only a failed query
    // returns false.
    w.vDodaj(Rodzaj::Koniec, {QStringLiteral("Koniec wydruku")});
    return true;
}

void TfrmZestawienieSlownikow::vDrukuj()
{
    // A new Wydruk for each run, because bPrzygotuj appends its rows and a reused one would still
    // hold the previous printout.
    Wydruk w;
    if (bPrzygotuj(w))
        zestawienia::vPodglad(this, w);
}

void TfrmZestawienieSlownikow::closing()
{
    // m_owner is a QPointer, so it reads as null if the owner was destroyed while this window was
    // open.
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
