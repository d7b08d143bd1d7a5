/*
 * Lists the inventories of all warehouses and runs the commands on the one under the cursor.
 * Adding, changing, opening and closing an inventory happen in child windows: vPodrzedne disables
 * the list, and the child's closing callback enables it and reads it again. Deleting, reopening
 * and creating the (P+) and (P-) documents run from here, after a check of rights and a question,
 * through functions of the magazyn namespace. The commands take their row from iBiezacyId(), where
 * 0 means none. One table in the constructor makes the actions and buttons, and the context menu
 * forwards to the same actions.
 */
#include "tfrminwentaryzacja.h"

#include "tfrminwentaryzacjaopis.h"
#include "tfrminwentaryzacjapozycje.h"
#include "tfrmzamknijinwentaryzacje.h"
#include "inwentaryzacja.h"
#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QMouseEvent>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace inwentura;

TfrmInwentaryzacja *frmInwentaryzacja = nullptr;

TfrmInwentaryzacja::TfrmInwentaryzacja(QWidget *owner) : OknoInwentaryzacji(kKlasa, QSize(800, 460), QPoint(0, 0))
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmInwentaryzacja = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Wybór Inwentaryzacjia"));
    queInwent = new fb::Query(this);
    queInwent->setObjectName(QStringLiteral("queInwent"));
    if (dmMain)
        dmMain->vPrzydzielDane(queInwent, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    dscInwent = new fb::DataSource(this);
    dscInwent->setDataSet(queInwent);
    grdInwent = ui::named(new ui::DBGrid(this), QStringLiteral("grdInwent"));
    grdInwent->setDataSource(dscInwent);
    grdInwent->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<ui::GridColumn> kolumny{ui::GridColumn(QStringLiteral("DATA_INWENTARYZACJI"), QStringLiteral("Data inwentaryzacji"), 110),
                                  ui::GridColumn(QStringLiteral("MAGAZYN_numer"), QStringLiteral("Mag."), 45),
                                  ui::GridColumn(QStringLiteral("DATA_ROZALICZENIA"), QStringLiteral("Data rozliczenia"), 100),
                                  ui::GridColumn(QStringLiteral("RODZAJ"), QStringLiteral("Rodzaj inwent."), 150),
                                  ui::GridColumn(QStringLiteral("OPIS2"), QStringLiteral("Opis inwent."), 150)};
    for (int i = 1; i <= 5; ++i)
        kolumny << ui::GridColumn(QStringLiteral("SKLAD%1").arg(i), QStringLiteral("Skład komisji %1").arg(i), 110);
    for (int i = 1; i <= 5; ++i)
        kolumny << ui::GridColumn(QStringLiteral("ODPOW%1").arg(i), QStringLiteral("Odpowiedzialny %1").arg(i), 110);
    kolumny << ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)
            << ui::GridColumn(QStringLiteral("ID_MAGAZYNU"), QStringLiteral("Id mag."), 40);
    grdInwent->setColumns(kolumny);
    // The order passed here is fixed, ascending by date, because titles don't sort this list. It
    // has to agree with the ORDER BY in vOdswiez.
    grdInwent->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdInwent, p, r, k, stan, iKolumna, true, QStringLiteral("DATA_INWENTARYZACJI"),
                            QStringLiteral("DATA_INWENTARYZACJI"), QString());
    };

    // One entry makes an action named "act" plus nazwa, its button and its place in the button
    // grid; f is the method the action runs.
    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        void (TfrmInwentaryzacja::*f)();
    };
    // The actions by their nazwa, for the context menu below to find.
    QHash<QString, QAction *> polecenieO;
    const QList<Polecenie> polecenia = {
        {"Dodaj", QStringLiteral("Nowa inwentaryzacja"), QKeySequence(Qt::Key_Insert), &TfrmInwentaryzacja::vDodaj},
        {"Modyfikuj", QStringLiteral("Zmiana opisu inwentaryzacji"), QKeySequence(Qt::Key_F2), &TfrmInwentaryzacja::vZmien},
        {"Usun", QStringLiteral("Usuń całą inwentaryzację"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmInwentaryzacja::vUsun},
        {"Wybierz", QStringLiteral("Wybranie inwentaryzacji"), QKeySequence(Qt::Key_Return), &TfrmInwentaryzacja::vWybierz},
        {"Zakoncz", QStringLiteral("Zamknięcie inwentaryzacji"), {}, &TfrmInwentaryzacja::vZamknij},
        {"DokumentPR", QStringLiteral("Twórz dokument (P+) (P-)"), {}, &TfrmInwentaryzacja::vTworzDokumentyPR},
        {"AnulujZamkniecie", QStringLiteral("Anuluj zamkniecie inwentaryzacji"), {}, &TfrmInwentaryzacja::vAnulujZamkniecie},
    };
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QGridLayout(pnlBottom);
    int i = 0;
    for (const Polecenie &p : polecenia) {
        // The object name is also a lookup key: mouseDoubleClickEvent finds "actModyfikuj" among
        // the window's direct children.
        QAction *a = ui::namedAction(this, QStringLiteral("act") + QLatin1String(p.nazwa), p.tekst, p.klawisz);
        connect(a, &QAction::triggered, this, p.f);
        polecenieO[QLatin1String(p.nazwa)] = a;
        const QString sTekst = sTekstPolecenia(p.tekst, p.klawisz);
        // Four buttons to a row: the fifth command, i = 4, lands in row 1, column 0. Two of the
        // buttons take the prefix "bb" instead of "btn" in their object names.
        dol->addWidget(przycisk(pnlBottom, (p.nazwa == QLatin1String("Zakoncz") || p.nazwa == QLatin1String("DokumentPR")
                                                ? QStringLiteral("bb")
                                                : QStringLiteral("btn")) +
                                               QLatin1String(p.nazwa),
                                sTekst, a),
                       i / 4, i % 4);
        ++i;
    }
    // This one closes the window; "actZakoncz" from the table above is the one that closes an
    // inventory.
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { close(); });
    // After seven commands i is 7, so this button takes row 1, column 3. An eighth command would
    // push it to row 2, column 0.
    dol->addWidget(przycisk(pnlBottom, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij okno (Esc)"), zamknij), i / 4, i % 4);
    // The list's right-click menu words its commands apart from the buttons; its items show the
    // commands' keys, which stay the commands' own, and Del is the delete item's own key.
    const struct {
        const char *nazwa;
        QString tekst;
        const char *polecenie;
    } menu[] = {{"pmiDodaj", QStringLiteral("Nowa Inwentaryzacja"), "Dodaj"},
                {"pmiModyfikuj", QStringLiteral("Modyfikuj opis inwentaryzacji"), "Modyfikuj"},
                {"pmiUsun", QStringLiteral("Usuń całą inwentaryzację"), "Usun"},
                {"pmiAnulujZamkniecie", QStringLiteral("Anuluj zamkniecie inwentaryzacji"), "AnulujZamkniecie"}};
    for (const auto &m : menu) {
        // value() gives null for an unknown name and cel is used without a test, so each polecenie
        // in the menu must match a nazwa in the table of commands.
        QAction *cel = polecenieO.value(QLatin1String(m.polecenie));
        const bool bDel = QLatin1String(m.polecenie) == QLatin1String("Usun");
        const QString sKlawisz = cel->shortcut().toString(QKeySequence::NativeText);
        // Qt shows the text after a tab in the menu's shortcut column, as in "Modyfikuj opis
        // inwentaryzacji", tab, "F2". The key is only text here: a second real shortcut on the
        // same key would make it ambiguous and neither action would run.
        auto *p = new QAction(bDel || sKlawisz.isEmpty() ? m.tekst : m.tekst + QLatin1Char('\t') + sKlawisz, grdInwent);
        p->setObjectName(QLatin1String(m.nazwa));
        if (bDel) {
            p->setShortcut(QKeySequence(Qt::Key_Delete));
            // Del works only while the grid itself has the focus; Ctrl+Delete stays with the
            // command.
            p->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(p, &QAction::triggered, cel, &QAction::trigger);
        grdInwent->addAction(p);
    }
    grdInwent->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(grdInwent, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });

    auto *tytul = new QLabel(QStringLiteral("I N W E N T A R Y Z A C J A"), this);
    QFont f = tytul->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    tytul->setFont(f);
    tytul->setAlignment(Qt::AlignCenter);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(tytul);
    uklad->addWidget(grdInwent, 1);
    uklad->addWidget(pnlBottom);
    if (dmMain)
        dmMain->vAddWindowTab(this);
    vOdswiez();
}

TfrmInwentaryzacja::~TfrmInwentaryzacja()
{
    // A window opened later may own the pointer by now, and then it is left alone.
    if (frmInwentaryzacja == this)
        frmInwentaryzacja = nullptr;
}

// Reads the list again and puts the cursor on iNaId, or on the row it was on when iNaId is 0. If
// that row is gone, as after a deletion, locate finds nothing and the cursor stays where opening
// the query left it.
void TfrmInwentaryzacja::vOdswiez(int iNaId)
{
    if (!iNaId)
        iNaId = iBiezacyId();
    try {
        if (queInwent->active())
            queInwent->close();
        // The left join keeps an inventory whose warehouse has no row in KL_MAGAZYNY. Only IDs
        // above 0 are listed, so 0 is free to mean that there is no row.
        queInwent->setSql({QStringLiteral("SELECT a.*, m.NR_MAGAZYNU AS MAGAZYN_numer, m.NAZWA_MAGAZYNU AS MAGAZYN_nazwa "
                                          "FROM XQ_INWENTARYZACJA a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                                          "WHERE a.ID > 0 ORDER BY a.DATA_INWENTARYZACJI, a.ID")});
        queInwent->open();
        vMaskiMagazynu(queInwent);
        if (iNaId > 0)
            queInwent->locate(QStringLiteral("ID"), iNaId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmInwentaryzacja->vOdswiez() \n\n") + ui::failureText(e));
    }
}

// Returns 0 for a closed query, an empty list and a null ID alike, so callers need just one test
// before they act on a row.
int TfrmInwentaryzacja::iBiezacyId() const
{
    if (!queInwent || !queInwent->active() || queInwent->isEmpty())
        return 0;
    const fb::Field &f = queInwent->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

// An empty string from dmMain grants the right; any other is the reason for refusal and is shown.
// Without dmMain the answer is a refusal, so true also means that dmMain exists. vUsun and
// vAnulujZamkniecie rely on this when they use dmMain->dbGlowna without a test of their own.
bool TfrmInwentaryzacja::bUprawnienie1510()
{
    const QString s = dmMain ? dmMain->sPobierzUprawnienieSpecjalne(1510) : QStringLiteral("Brak połączenia z bazą");
    if (s.isEmpty())
        return true;
    ui::MessageBox::show(this, QString(), s);
    return false;
}

// Opens okno over the disabled list and restores the list when it closes. The caller's podlacz
// stores the closing callback in the window, as each child class has its own poZamknieciu member.
// naWiersz is called at closing time and not now, so it can return an ID that only saving creates;
// without it the list returns to its current row.
void TfrmInwentaryzacja::vPodrzedne(ui::MdiChild *okno, std::function<void(std::function<void()>)> podlacz,
                                    std::function<int()> naWiersz)
{
    setEnabled(false);
    pnlBottom->hide();
    // The list may be destroyed before the child closes; the QPointer is then null and the
    // callback does nothing.
    podlacz([ten = QPointer<TfrmInwentaryzacja>(this), naWiersz] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->pnlBottom->show();
        ten->vOdswiez(naWiersz ? naWiersz() : 0);
    });
    // Shown only once the callback is attached: a child closing without it would leave the list
    // disabled and its buttons hidden.
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacja::vDodaj()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    // ID 0 stands for an inventory not yet saved; vZmien passes the current one's ID to the same
    // window.
    auto *o = new TfrmInwentaryzacjaOpis(this, 0);
    // Once saved, the list stands on the new inventory, which Enter then opens.
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); }, [o] { return o->iId; });
}

void TfrmInwentaryzacja::vZmien()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1) || !iBiezacyId())
        return;
    auto *o = new TfrmInwentaryzacjaOpis(this, iBiezacyId());
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

void TfrmInwentaryzacja::vUsun()
{
    // Deleting needs two rights: the special one, which reports its own refusal, and then right 3
    // for this window, where adding and changing ask for 1.
    if (!bUprawnienie1510() || !DMM || !DMM->bPrawo(this, kKlasa, 3))
        return;
    const int iId = iBiezacyId();
    if (!iId)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć całą wybraną inwentaryzację?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // sUsun returns the error text, empty on success. The list is read again in both cases, so it
    // shows what the database really holds.
    const QString s = magazyn::sUsun(dmMain->dbGlowna, iId);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
    vOdswiez();
}

void TfrmInwentaryzacja::vWybierz()
{
    const int iId = iBiezacyId();
    if (!iId)
        return;
    auto *o = new TfrmInwentaryzacjaPozycje(this, iId);
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
    // Its layout row, which its closing stores into.
    if (dmMain)
        dmMain->vWczytajGrid(o->grdInwentPoz, QStringLiteral("TfrmInwentaryzacjaPozycje"), false);
}

void TfrmInwentaryzacja::vZamknij()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1) || !iBiezacyId())
        return;
    auto *o = new TfrmZamknijInwentaryzacje(this, iBiezacyId());
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

// Creates the (P+) and (P-) documents for the differences of a closed inventory. It goes on only
// with the special right, a row that could be read, a closed inventory settled in the year of its
// count, and a yes to the question. An error text in the result ends it with a message; items
// without enough stock only add a warning, and the closing message with the created documents
// still follows.
void TfrmInwentaryzacja::vTworzDokumentyPR()
{
    if (!bUprawnienie1510())
        return;
    const int iId = iBiezacyId();
    if (!iId || !dmMain || !DMM)
        return;
    magazyn::Inwentaryzacja inw;
    if (!magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw))
        return;
    if (!inw.bZamknieta()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Najpierw należy zamknąć INWENTARYZACJE ! "), ui::MessageBox::Icon::Error);
        return;
    }
    // A count of 31 December 2023 settled on 2 January 2024 is refused, 2023 against 2024; one of
    // 30 November settled on 5 December of the same year passes.
    if (inw.tData.year() != inw.tRozliczenie.year()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga "),
                             QStringLiteral("Rok zakończenia inwentaryzacji nie jest zgodny z rokiem inwentaryzacji\n"
                                            " Doumenty (P+) i P(-) nie mogą być wystawione !"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // A settlement on 15 March 2024 gives "03-2024", shown in the question and again in the final
    // message.
    const QString sMiesiac = inw.tRozliczenie.toString(QStringLiteral("MM-yyyy"));
    const QString sPytanie = QStringLiteral("Magazyn : ") + sNumerMagazynu(inw.iIdMagazynu) + QStringLiteral(" - ") +
                             sNazwaMagazynu(inw.iIdMagazynu) +
                             QStringLiteral("\n\nCzy wystawić dokumenty (P+)  (P-)   dla różnic inwentaryzacyjnych ?\n"
                                            " PR-ki będą utworzone z miesiącem :") +
                             sMiesiac;
    if (ui::MessageBox::show(this, QString(), sPytanie, ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // The inventory's own warehouse and settlement month; the chosen warehouse's context stays.
    magazyn::UstawieniaPR u;
    u.iRokBazy = DMM->iRokBazy;
    u.iZakresNumeracji = DMM->iZakresNumeracji;
    // An account that isn't set goes on as an empty QVariant, not as the number 0, which would
    // look like an account ID.
    u.idKontaJVOdchylen = DMM->iIdKontaJVOdchylen > 0 ? QVariant(DMM->iIdKontaJVOdchylen) : QVariant();
    magazyn::Blokady b;
    b.iRokBazy = DMM->iRokBazy;
    const magazyn::WynikPR w = magazyn::utworzDokumentyPR(dmMain->dbGlowna, b, u, dmMain->PobierzUzytkownik(), iId);
    if (!w.sBlad.isEmpty()) {
        ui::MessageBox::show(this, QString(),
                             w.sBlad + QStringLiteral("\n\nNiepoprawnie ukończona proceduta tworzenia dokumentów (P+) (P-)\n"
                                                      "Nie utworzono żadnego dokumentu."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // One warning naming every item the layers could not cover, however many.
    if (!w.braki.isEmpty()) {
        constexpr int kNajwyzej = 20;
        // With 23 items short, 20 are named and a last line counts the other 3, which keeps the
        // message box to a readable height.
        QString sNazwy = w.braki.mid(0, kNajwyzej).join(QStringLiteral("\n "));
        if (w.braki.size() > kNajwyzej)
            sNazwy += QStringLiteral("\n ... i ") +
                      sys::countOf(w.braki.size() - kNajwyzej, QStringLiteral("inny"), QStringLiteral("inne"), QStringLiteral("innych"));
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "),
                             QStringLiteral("Brak żadanej ilości na stanie aby wystawić (P-) dla asortymentu:\n ") + sNazwy +
                                 QStringLiteral("\n\nSprawdź utworzony dokument (P-) !!!"),
                             ui::MessageBox::Icon::Warning);
    }
    ui::MessageBox::show(this, QStringLiteral("Uwaga  : "),
                         QStringLiteral("W miesiącu :  ") + sMiesiac + QStringLiteral(" utworzono dokumenty") + w.sZnaczniki);
}

void TfrmInwentaryzacja::vAnulujZamkniecie()
{
    // Reopening lets the count change under documents already made: the inventory right too.
    if (!bUprawnienie1510() || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    const int iId = iBiezacyId();
    if (!iId)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Anulowanie"), QStringLiteral("Czy anulowac zamknięcie inwentaryzacji"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // As in vUsun, an empty string means success, and the list is read again even after an error.
    const QString s = magazyn::sAnulujZamkniecie(dmMain->dbGlowna, iId);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    vOdswiez(iId);
}

// Gets the double clicks that reach the window itself and opens the description for change; a
// double click on a row of the grid is handled by the grid's own signal and opens the inventory
// instead. The action is found by name, so renaming the "Modyfikuj" command would silently turn
// this off.
void TfrmInwentaryzacja::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        if (QAction *a = findChild<QAction *>(QStringLiteral("actModyfikuj"), Qt::FindDirectChildrenOnly); a && a->isEnabled())
            a->trigger();
        return;
    }
    OknoInwentaryzacji::mouseDoubleClickEvent(e);
}

void TfrmInwentaryzacja::closing()
{
    if (dmMain) {
        // The layout is stored while the query is still open; closing the query comes last.
        dmMain->vZapiszGrid(grdInwent, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
    if (queInwent->active())
        queInwent->close();
}
