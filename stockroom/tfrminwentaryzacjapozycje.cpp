/*
 * Lists the positions of one inventory in a grid and starts the commands that add, change, delete,
 * fill in and print them. Reading goes through vPokazPozycje, which rebuilds the SQL from the
 * current sort column, reopens queInwentPoz and goes back to a row by its ID; commands that change
 * data lead back to it. The sort and search state in m_lista is shared by the title clicks, the
 * quick search, the row colouring and the SQL order. Child windows get a callback that reloads the
 * list after a save or on closing. The magazyn functions that write return a text, and an empty
 * text means success.
 */
#include "tfrminwentaryzacjapozycje.h"

#include "tfrminwentaryzacjadane.h"
#include "tfrmwydrukarkuszyinwentaryzacji.h"
#include "tfrmzestawienieinwentaryzacji.h"
#include "inwentaryzacja.h"
#include "poleszukania.h"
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
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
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

// Builds the window in order of dependence: the inventory's record comes first because the labels
// need its warehouse and day, then the query, the grid over it, the search field and the commands.
// The first read comes last, since vPokazPozycje uses the query, the sort column and pnlBrakASN.
TfrmInwentaryzacjaPozycje::TfrmInwentaryzacjaPozycje(QWidget *owner, int iId)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaPozycje"), QSize(900, 600), QPoint(0, 0)), iIdInwentaryzacji(iId)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The sorted and the searched column start out the same and have to stay in step, because the
    // quick search looks in the column the rows are ordered by.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NR_POZYCJI");
    // The cast gives null for a missing owner or a plain widget, so only another MDI child becomes
    // the owner form.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Inwentaryzacja"));
    magazyn::Inwentaryzacja inw;
    if (dmMain)
        magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw);
    iIdMagazynu = inw.iIdMagazynu;
    lblMagazyn = ui::named(new QLabel(sNumerMagazynu(iIdMagazynu) + QStringLiteral(" - ") + sNazwaMagazynu(iIdMagazynu), this),
                           QStringLiteral("lblMagazyn"));
    lblData = ui::named(new QLabel(QStringLiteral("Inwentaryzacja na dzień : ") +
                                       sys::formatDate(dmMain && !dmMain->PobierzFormatDaty().isEmpty() ? dmMain->PobierzFormatDaty()
                                                                                                       : QStringLiteral("yyyy-mm-dd"),
                                                       inw.tData),
                                   this),
                        QStringLiteral("lblData"));
    pnlBrakASN = ui::named(new QLabel(QStringLiteral("Nie drukowano jeszcze ASN --------->     Wykonaj  funkcję --> Arkusze ASN"), this),
                           QStringLiteral("pnlBrakASN"));
    pnlPobieranie = ui::named(new QLabel(QStringLiteral("Trwa pobieranie stanu księgowego..."), this), QStringLiteral("pnlPobieranie"));
    pnlPobieranie->hide();
    queInwentPoz = new fb::Query(this);
    queInwentPoz->setObjectName(QStringLiteral("queInwentPoz"));
    if (dmMain)
        dmMain->vPrzydzielDane(queInwentPoz, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    dscInwentPoz = new fb::DataSource(this);
    dscInwentPoz->setDataSet(queInwentPoz);
    grdInwentPoz = ui::named(new ui::DBGrid(this), QStringLiteral("grdInwentPoz"));
    grdInwentPoz->setDataSource(dscInwentPoz);
    grdInwentPoz->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInwentPoz->setColumns({ui::GridColumn(QStringLiteral("STATUS_calc"), QStringLiteral(" "), 14),
                              ui::GridColumn(QStringLiteral("NR_POZYCJI"), QStringLiteral("Nr poz."), 64),
                              ui::GridColumn(QStringLiteral("KM_OPIS"), QStringLiteral("KM"), 35),
                              ui::GridColumn(QStringLiteral("INDEKS_OPIS"), QStringLiteral("Indeks"), 90),
                              ui::GridColumn(QStringLiteral("NAZWA_INDEKSU_OPIS"), QStringLiteral("Nazwa asortymentu"), 220),
                              ui::GridColumn(QStringLiteral("JM_OPIS"), QStringLiteral("J.miary"), 50),
                              ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 80),
                              ui::GridColumn(QStringLiteral("ILOSC_WPROWADZ"), QStringLiteral("Ilość z ASN"), 90),
                              ui::GridColumn(QStringLiteral("WARTOSC_WPROWADZ"), QStringLiteral("Wartość z ASN"), 100),
                              ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 90),
                              ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)});
    // The sort column and direction are read from m_lista at each drawing, so a new sort shows at
    // the next repaint without setting this handler again.
    grdInwentPoz->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                            const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdInwentPoz, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSortuj, QString());
    };
    // The field name is passed on and not the column number, because both the sort state and
    // sPorzadek are keyed by field.
    connect(grdInwentPoz, &ui::DBGrid::titleClicked, this, [this](int i) { vKliknietoTytul(grdInwentPoz->dataColumnAt(i).fieldName); });
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    m_klawisze.vPodlacz(grdInwentPoz, edtTekst, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_iWyciszenie,
                        KlawiszeSiatki::Odczyt::Scisle);
    // The hooks are set before the event filters go in, so the first key that reaches eventFilter
    // already finds them.
    m_klawisze.enter = [this] { vZmien(); };
    m_klawisze.czysc = [this] { vCzyscSzukanie(); };
    grdInwentPoz->installEventFilter(this);
    edtTekst->installEventFilter(this);
    connect(grdInwentPoz, &QAbstractItemView::doubleClicked, this, [this] { vZmien(); });

    // One row describes a command completely: nazwa is the common ending of the object names, so
    // "Dodaj" gives actDodaj, btnDodaj and, in the right-click menu, pmiDodaj. The order of the
    // rows is the order of the buttons.
    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        void (TfrmInwentaryzacjaPozycje::*f)();
        QString sPodpowiedz;
    };
    const QList<Polecenie> polecenia = {
        {"Dodaj", QStringLiteral("Dodaj Pozycję"), QKeySequence(Qt::Key_Insert), &TfrmInwentaryzacjaPozycje::vDodaj, {}},
        {"Modyfikuj", QStringLiteral("Modyfikuj ILOŚĆ"), QKeySequence(Qt::Key_F2), &TfrmInwentaryzacjaPozycje::vZmien, {}},
        {"Usun", QStringLiteral("Usuń pozycję"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmInwentaryzacjaPozycje::vUsun, {}},
        {"Wspomaganie", QStringLiteral("Wspomaganie..."), {}, &TfrmInwentaryzacjaPozycje::vWspomaganie, {}},
        {"Rozlicz", QStringLiteral("Pobierz Stan Księgowy"), {}, &TfrmInwentaryzacjaPozycje::vPobierzStanKsiegowy,
         QStringLiteral("Pobierz aktualny stan księgowy (jeśli był zmieniany od momentu Wydruku ASN)")},
        {"Arkusze", QStringLiteral("Arkusze ASN"), {}, &TfrmInwentaryzacjaPozycje::vArkusze,
         QStringLiteral("Wydruk Arkuszy Spisu z Natury")},
        {"Wydruk", QStringLiteral("Wydruk inwentaryzacji"), QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmInwentaryzacjaPozycje::vZestawienie,
         QStringLiteral("Zestawienia wyników  inwentaryzacji")},
    };
    auto *dol = new QGridLayout;
    int i = 0;
    // Keeps the actions by name, so that the right-click menu further down can forward to them.
    QHash<QString, QAction *> polecenieO;
    for (const Polecenie &p : polecenia) {
        QAction *a = ui::namedAction(this, QStringLiteral("act") + QLatin1String(p.nazwa), p.tekst, p.klawisz);
        connect(a, &QAction::triggered, this, p.f);
        polecenieO[QLatin1String(p.nazwa)] = a;
        const QString sTekst = sTekstPolecenia(p.tekst, p.klawisz);
        QPushButton *b = przycisk(this, QStringLiteral("btn") + QLatin1String(p.nazwa), sTekst, a);
        b->setToolTip(p.sPodpowiedz);
        // Four buttons to a row: "Arkusze" has i = 5 and lands in row 1, column 1. After the seven
        // commands i is 7, which puts the closing button in row 1, column 3, directly behind the
        // last command.
        dol->addWidget(b, i / 4, i % 4);
        ++i;
    }
    // Return needs an action of its own, as the change command already holds F2; both end in
    // vZmien.
    QAction *enter = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Modyfikuj ILOŚĆ"), QKeySequence(Qt::Key_Return));
    connect(enter, &QAction::triggered, this, [this] { vZmien(); });
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { close(); });
    dol->addWidget(przycisk(this, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij okno (Esc)"), zamknij), i / 4, i % 4);
    // The positions' right-click menu holds the commands on a position and the printout; its
    // items show the commands' keys, and Del in the list is the delete item's own key.
    for (const char *polecenie : {"Dodaj", "Modyfikuj", "Usun", "Wspomaganie", "Wydruk"}) {
        // Each name in this loop must also stand in the table above: value() gives null for an
        // unknown name, and the pointer is used at once.
        QAction *cel = polecenieO.value(QLatin1String(polecenie));
        const bool bDel = QLatin1String(polecenie) == QLatin1String("Usun");
        const QString sKlawisz = cel->shortcut().toString(QKeySequence::NativeText);
        // Qt shows the text after a tab in the menu's shortcut column. The key is only displayed
        // this way; setting it as a second real shortcut would make it ambiguous with the
        // command's own and neither would fire. A command without a key, such as "Wspomaganie",
        // keeps its plain text.
        auto *m = new QAction(bDel || sKlawisz.isEmpty() ? cel->text() : cel->text() + QLatin1Char('\t') + sKlawisz, grdInwentPoz);
        m->setObjectName(QStringLiteral("pmi") + QLatin1String(polecenie));
        // The widget context limits Del to the moments when the grid has the focus, so that Del in
        // the search field still deletes characters.
        if (bDel) {
            m->setShortcut(QKeySequence(Qt::Key_Delete));
            m->setShortcutContext(Qt::WidgetShortcut);
        }
        // The menu item triggers the command's action instead of calling the method, so button,
        // key and menu share one path.
        connect(m, &QAction::triggered, cel, &QAction::trigger);
        grdInwentPoz->addAction(m);
    }
    // This policy builds the menu from the grid's own action list, in the order the loop added
    // them.
    grdInwentPoz->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *gora = new QHBoxLayout;
    gora->addWidget(lblMagazyn, 1);
    gora->addWidget(lblData);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(pnlBrakASN);
    uklad->addWidget(pnlPobieranie);
    uklad->addWidget(grdInwentPoz, 1);
    uklad->addLayout(dol);
    // The counterpart of vRemoveWindowTab in closing().
    if (dmMain)
        dmMain->vAddWindowTab(this);
    vPokazPozycje();
}

TfrmInwentaryzacjaPozycje::~TfrmInwentaryzacjaPozycje() = default;

// Turns the sorted grid column into an ORDER BY expression. Columns from joined tables are only
// aliases in the SELECT, so they are mapped to the real columns: KM_OPIS gives UPPER(d.KM), SERIA
// gives UPPER(a.SERIA) and CENA gives a.CENA. The prefixes a, b, c and d must match the table
// aliases in vPokazPozycje.
QString TfrmInwentaryzacjaPozycje::sPorzadek() const
{
    static const QHash<QString, QString> wyrazenia{{QStringLiteral("KM_OPIS"), QStringLiteral("d.KM")},
                                                   {QStringLiteral("NAZWA_INDEKSU_OPIS"), QStringLiteral("b.NAZWA")},
                                                   {QStringLiteral("INDEKS_OPIS"), QStringLiteral("b.INDEKS")},
                                                   {QStringLiteral("JM_OPIS"), QStringLiteral("c.SYMBOL")}};
    static const QStringList liczby{QStringLiteral("NR_POZYCJI"), QStringLiteral("CENA"), QStringLiteral("ILOSC_WPROWADZ"),
                                    QStringLiteral("WARTOSC_WPROWADZ"), QStringLiteral("ILOSC"), QStringLiteral("WARTOSC"),
                                    QStringLiteral("ID")};
    // Texts case-blind in the stored texts' own order, numbers as numbers.
    const QString &sPole = m_lista.sSortuj;
    if (wyrazenia.contains(sPole))
        return m_lista.sPorzadek(QStringLiteral("UPPER(") + wyrazenia.value(sPole) + QLatin1Char(')'), false);
    if (sPole == QLatin1String("SERIA"))
        return m_lista.sPorzadek(QStringLiteral("UPPER(a.SERIA)"), false);
    // A field found in neither list falls back to NR_POZYCJI, so a new grid column sorts by
    // position number until it is entered above. It also means that only names from the fixed
    // lists reach the SQL text.
    return m_lista.sPorzadek(QStringLiteral("a.") + (liczby.contains(sPole) ? sPole : QStringLiteral("NR_POZYCJI")), false);
}

// Reads the positions again. With iNaId 0 the cursor returns to the row it was on; the editors
// pass the ID of the position just saved instead.
void TfrmInwentaryzacjaPozycje::vPokazPozycje(int iNaId)
{
    // This has to come before the query is closed, because iBiezacyId gives 0 for a closed one and
    // the place in the list would be lost.
    if (!iNaId)
        iNaId = iBiezacyId();
    try {
        if (queInwentPoz->active())
            queInwentPoz->close();
        // The left joins keep a position whose index, unit or account is missing; its texts are
        // then null. Rows with a negative STATUS stay hidden and those with STATUS 1 get a star.
        // The closing a.ID settles ties: positions with equal prices come in the same order at
        // every read.
        queInwentPoz->setSql({QStringLiteral("SELECT a.*, b.INDEKS AS INDEKS_OPIS, b.NAZWA AS NAZWA_INDEKSU_OPIS, b.SWW AS SWW_OPIS, "
                                             "c.SYMBOL AS JM_OPIS, d.KM AS KM_OPIS, IIF(a.STATUS = 1, '*', ' ') AS STATUS_calc "
                                             "FROM XQ_INWENTARYZACJA_POZ a LEFT JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU "
                                             "LEFT JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY "
                                             "LEFT JOIN KL_KONTA_MATERIALOWE d ON d.ID = b.ID_KM "
                                             "WHERE a.ID_INWENTARYZACJI = :ID AND a.STATUS > -1 ORDER BY ") +
                              sPorzadek() + QStringLiteral(", a.ID")});
        queInwentPoz->paramByName(QStringLiteral("ID")).setValue(iIdInwentaryzacji);
        queInwentPoz->open();
        vMaskiMagazynu(queInwentPoz);
        if (iNaId > 0)
            queInwentPoz->locate(QStringLiteral("ID"), iNaId);
    } catch (const std::exception &e) {
        // The failure is shown and the window stays open, possibly with a closed query, which is
        // why the other methods test active() before they use it.
        ui::showMessage(this, QStringLiteral("frmInwentPoz->actSQLExecute(...) \n\n") + ui::failureText(e));
    }
    // The hint appears for an empty list and also when the read failed.
    pnlBrakASN->setVisible(!queInwentPoz->active() || queInwentPoz->isEmpty());
}

// Gives 0 when there is no current row or its ID is null; callers take 0 as "nothing selected".
int TfrmInwentaryzacjaPozycje::iBiezacyId() const
{
    if (!queInwentPoz || !queInwentPoz->active() || queInwentPoz->isEmpty())
        return 0;
    const fb::Field &f = queInwentPoz->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

// Sorts by the clicked column and moves the quick search there. The star column is passed over,
// since sPorzadek has no expression for it.
void TfrmInwentaryzacjaPozycje::vKliknietoTytul(const QString &sPole)
{
    if (sPole.isEmpty() || sPole == QLatin1String("STATUS_calc"))
        return;
    // Text typed for the old column has no meaning in the new one, so it goes before the sort
    // changes.
    vCzyscSzukanie();
    m_lista.okno = this;
    if (!m_lista.bSortuj(sPole, [] { return std::optional<QString>(QString()); },
                         ui::ListCore::przeczytajBezKomunikatu([this] { vPokazPozycje(); })))
        return;
    // Reached only when bSortuj returned true; otherwise the search column and the marked title
    // stay as they were.
    m_lista.sSzukana = sPole;
    ui::ListCore::iZaznaczKolumne(grdInwentPoz, sPole);
}

void TfrmInwentaryzacjaPozycje::vCzyscSzukanie()
{
    m_lista.vCzyscSzukanie();
    // Keeps clear() from emitting textChanged, so that emptying the field is not taken for typing
    // by the user.
    const QSignalBlocker b(edtTekst);
    edtTekst->clear();
}

// Offers the events of the grid and the search field to the key handler, and true stops those it
// has dealt with. While the window is disabled for a child window, the handler is left out.
bool TfrmInwentaryzacjaPozycje::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == grdInwentPoz || obiekt == edtTekst) && isVisible() && isEnabled() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Reads the record anew at each call, because the inventory can be closed elsewhere while this
// window stays open. The result is also false without dmMain or when bCzytaj returns false.
bool TfrmInwentaryzacjaPozycje::bZamknieta()
{
    magazyn::Inwentaryzacja inw;
    return dmMain && magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iIdInwentaryzacji, inw) && inw.bZamknieta();
}

// The right is tested first, then the closed state, and only then is the editor created; its ID 0
// stands for a new position.
void TfrmInwentaryzacjaPozycje::vDodaj()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sZamknietaPozycje(), ui::MessageBox::Icon::Error);
        return;
    }
    auto *o = new TfrmInwentaryzacjaDane(this, 0);
    setEnabled(false);
    // The QPointer turns null when this window is destroyed, so a callback that comes later does
    // nothing.
    o->poZapisie = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)](int iId) {
        if (ten)
            ten->vPokazPozycje(iId);
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Serves F2, Enter, the double click, the button and the menu. The row is tested before the right,
// so Enter on an empty list ends here without asking for the right.
void TfrmInwentaryzacjaPozycje::vZmien()
{
    if (!iBiezacyId() || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sZamknietaPozycje(), ui::MessageBox::Icon::Error);
        return;
    }
    auto *o = new TfrmInwentaryzacjaDane(this, iBiezacyId());
    setEnabled(false);
    o->poZapisie = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)](int iId) {
        if (ten)
            ten->vPokazPozycje(iId);
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Deleting asks for right 3, where adding and changing ask for 1. Positions with STATUS 0 are
// refused: these are the ones made when the sheets were printed.
void TfrmInwentaryzacjaPozycje::vUsun()
{
    // The ID is taken once, before the question, so that the tests and the deletion concern the
    // same position.
    const int iId = iBiezacyId();
    if (!iId || !DMM || !DMM->bPrawo(this, kKlasa, 3))
        return;
    if (queInwentPoz->fieldByName(QStringLiteral("STATUS")).asInteger() == 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Nie możemy kasować pozycji ASN \n utworzonych automatycznie podczas wydruku ASN"));
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // The null last argument, in the place of the position's data, makes this call a deletion.
    const QString s = magazyn::sZapiszPozycjeSpisu(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji, iId, nullptr);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    // The list is read again after a failure too. After a deletion the query still stands on the
    // deleted row, so its ID is passed to locate and is simply not found.
    vPokazPozycje();
}

void TfrmInwentaryzacjaPozycje::vWspomaganie()
{
    if (!dmMain)
        return;
    // The special right answers with a text: empty means granted, anything else is the refusal
    // shown to the user.
    const QString sPrawo = dmMain->sPobierzUprawnienieSpecjalne(1510);
    if (!sPrawo.isEmpty()) {
        ui::MessageBox::show(this, QString(), sPrawo);
        return;
    }
    const QString s = magazyn::sWspomaganie(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    vPokazPozycje();
}

// Detaches the grid for the length of the fetch and attaches it again after the reload, so it
// shows only finished rows. Past the point where the panel appears there must be no early return,
// or the grid would stay empty and the panel visible.
void TfrmInwentaryzacjaPozycje::vPobierzStanKsiegowy()
{
    if (!dmMain || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sInwentaryzacjaZamknieta());
        return;
    }
    pnlPobieranie->show();
    grdInwentPoz->setDataSource(nullptr);
    // Lets the panel be painted before the long call blocks the event loop. User input is held
    // back, so a second click cannot start the fetch again from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString s = magazyn::sPobierzStanKsiegowy(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
    vPokazPozycje();
    grdInwentPoz->setDataSource(dscInwentPoz);
    pnlPobieranie->hide();
}

void TfrmInwentaryzacjaPozycje::vArkusze()
{
    // Hidden for now; the reload in the callback decides again whether the hint is needed.
    pnlBrakASN->hide();
    // No positions means that the sheets are still to be created, and the window is then disabled
    // until the sheets window closes. With positions present it stays usable beside the printout;
    // the callback's setEnabled(true) then changes nothing.
    const bool bTworzenie = !queInwentPoz->active() || queInwentPoz->isEmpty();
    auto *o = new TfrmWydrukArkuszyInwentaryzacji(this, bTworzenie);
    if (bTworzenie)
        setEnabled(false);
    o->poZamknieciu = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->vPokazPozycje();
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// The list is locked while the statement is open, and the callback on its closing is what unlocks
// and reloads it.
void TfrmInwentaryzacjaPozycje::vZestawienie()
{
    auto *o = new TfrmZestawienieInwentaryzacji(this);
    setEnabled(false);
    o->poZamknieciu = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->vPokazPozycje();
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// The grid's settings are stored before the query closes, and poZamknieciu runs last, so whoever
// opened the window is called when the tab and the query are already released.
void TfrmInwentaryzacjaPozycje::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdInwentPoz, QStringLiteral("TfrmInwentaryzacjaPozycje"));
        dmMain->vRemoveWindowTab(this);
    }
    if (queInwentPoz->active())
        queInwentPoz->close();
    if (poZamknieciu)
        poZamknieciu();
}
