// The console's pages of the main window: the four list grids with their sorting, column
// moves and quick search, the tool bar and pop-up menu, and the editors they open.
#include "tfrmmain.h"

#include "tdmsql.h"
#include "tfrmbazydane.h"
#include "tfrmformydane.h"
#include "tfrmparametrdane.h"
#include "tfrmuzytkownik.h"
#include "tfrmwelcome.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/quicksearch.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int kStronaUzytkownicy = 0;
const int kStronaUstawienia = 1;
const int kStronaBazy = 2;
const int kStronaOkna = 3;
const int kStronaFirma = 4;
const int kStronaInstalacji = 5;

ui::GridColumn kolumna(const char *pole, const char *tytul, int szerokosc = 64, bool widoczna = true)
{
    return ui::GridColumn(QLatin1String(pole), QString::fromUtf8(tytul), szerokosc, widoczna);
}

QString sBledu(const std::exception &e)
{
    return ui::failureText(e);
}

} // namespace

void TfrmMain::vZbudujStrony()
{
    auto siatka = [](const QString &nazwa) {
        auto *g = ui::named(new ui::DBGrid, nazwa);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        return g;
    };
    grdUzytkownicy = siatka(QStringLiteral("grdUzytkownicy"));
    grdParametry = siatka(QStringLiteral("grdParametry"));
    grdBazy = siatka(QStringLiteral("grdBazy"));
    grdFormy = siatka(QStringLiteral("grdFormy"));
    if (auto *grupa = tbsUzytkownicy->findChild<QGroupBox *>(QStringLiteral("grpUzytkownicy"))) {
        auto *l = new QVBoxLayout(grupa);
        l->addWidget(grdUzytkownicy);
    }
    for (auto [strona, grid] : {std::pair{tbsUstawienia, grdParametry}, std::pair{tbsBazy, grdBazy},
                                std::pair{tbsOkno, grdFormy}}) {
        auto *l = new QVBoxLayout(strona);
        l->addWidget(grid);
    }
    grdUzytkownicy->setColumns({kolumna("ID", "ID", 40), kolumna("NAZWA", "Grupa", 64, false),
                                kolumna("LOGIN", "Login", 122), kolumna("IMIE", "Imię", 108),
                                kolumna("NAZWISKO", "Nazwisko", 120), kolumna("AKTYWNY", "Aktywny"),
                                kolumna("DODAL", "Dodał"), kolumna("DATA_DODANIA", "Data dodania", 80),
                                kolumna("ZMIENIL", "Zmienił"), kolumna("DATA_ZMIANY", "Data zmiany", 80)});
    grdUzytkownicy->column(5)->alignment = Qt::AlignHCenter;
    grdParametry->setColumns({kolumna("AKTYWNY", "Aktywny"), kolumna("SKROT", "Skrót", 120),
                              kolumna("NAZWA", "Nazwa", 240), kolumna("WARTOSC", "Wartość", 200),
                              kolumna("TYP", "Typ")});
    grdBazy->setColumns({kolumna("ID", "ID", 40), kolumna("NAZWA", "Nazwa bazy danych", 125),
                         kolumna("SCIEZKA", "Ścieżka bazy danych", 157), kolumna("ROK", "Rok", 44),
                         kolumna("AKTYWNY", "Aktywna"), kolumna("SIECIOWA", "Sieciowa"),
                         kolumna("HOST", "Nazwa hosta", 120), kolumna("SPRAWDZ_BAZA", "Sprawdzanie"),
                         kolumna("DODAL", "Dodał"), kolumna("DATA_DODANIA", "Data dodania", 80),
                         kolumna("ZMIENIL", "Zmienił"), kolumna("DATA_ZMIANY", "Data zmiany", 80)});
    grdFormy->setColumns({kolumna("ID", "ID", 40, false), kolumna("LOGIN", "Login", 120),
                          kolumna("FORM", "Forma", 150), kolumna("NAZWA", "Nazwa", 200),
                          kolumna("GRID_SETTINGS", "Ust. gridu"), kolumna("WYSOKOSC", "Wysokość"),
                          kolumna("SZEROKOSC", "Szerokość")});
    vUstawSortowanie();
    vZbudujSiatke(grdUzytkownicy, dmSql->dscUzytkownicy, &sortUzytkownicy);
    vZbudujSiatke(grdParametry, dmSql->dscParametry, &sortParametry);
    vZbudujSiatke(grdBazy, dmSql->dscBazy, &sortBazy);
    vZbudujSiatke(grdFormy, dmSql->dscFormy, &sortFormy);
    // The windows grid shows only whether a layout is stored, never the bytes.
    auto malujFormy = grdFormy->onDrawColumnCell;
    grdFormy->onDrawColumnCell = [this, malujFormy](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                                    const ui::GridDrawState &stan) {
        if (!k || k->fieldName != QLatin1String("GRID_SETTINGS")) {
            malujFormy(p, r, iDataCol, k, stan);
            return;
        }
        ui::GridColumn pusta = *k;
        pusta.fieldName.clear();
        dmSql->vKolory(grdFormy, p, r, &pusta, stan, iDataCol, sortFormy.lista.bRosnaco, sortFormy.lista.sSortuj,
                       sortFormy.lista.sSzukana, sortFormy.lista.sPolaCheckbox);
        bool bUstawiony = false;
        if (fb::DataSet *z = grdFormy->dataSet())
            if (fb::Field *f = z->findField(QStringLiteral("GRID_SETTINGS")))
                z->visitRow(stan.row, [&] { bUstawiony = !f->isNull(); });
        if (bUstawiony) {
            // A small grid: the layout of that window is stored.
            const QRect obraz(r.left() + (r.width() - 26) / 2, r.top() + (r.height() - 12) / 2, 26, 12);
            p.save();
            p.setPen(stan.selected ? Qt::white : QColor(64, 64, 64));
            p.setBrush(Qt::NoBrush);
            p.drawRect(obraz.adjusted(0, 0, -1, -1));
            for (int x = obraz.left() + 9; x < obraz.right(); x += 8)
                p.drawLine(x, obraz.top(), x, obraz.bottom());
            p.drawLine(obraz.left(), obraz.top() + 4, obraz.right(), obraz.top() + 4);
            p.drawLine(obraz.left(), obraz.top() + 8, obraz.right(), obraz.top() + 8);
            p.restore();
        }
    };

    // Data changes keep each grid's marked row on its dataset's current row.
    for (auto [zrodlo, grid] : {std::pair{dmSql->dscUzytkownicy, grdUzytkownicy}, std::pair{dmSql->dscBazy, grdBazy},
                                std::pair{dmSql->dscParametry, grdParametry}, std::pair{dmSql->dscFormy, grdFormy}}) {
        ui::DBGrid *g = grid;
        fb::DataSource *z = zrodlo;
        connect(zrodlo, &fb::DataSource::dataChanged, g, [z, g] { dmSql->OnDataChange(z, g); });
    }

    // Tool bar.
    btnDodaj->setText(QStringLiteral("Dodaj"));
    btnUsun->setText(QStringLiteral("Usuń"));
    btnZmien->setText(QStringLiteral("Zmień"));
    for (QToolButton *b : {btnDodaj, btnUsun, btnZmien, btnZapas}) {
        // Without pictures the buttons show their captions, framed so they read as buttons.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
    }
    connect(btnDodaj, &QToolButton::clicked, this, [this] { actDodajExecute(); });
    connect(btnUsun, &QToolButton::clicked, this, [this] { actUsunExecute(); });
    connect(btnZmien, &QToolButton::clicked, this, [this] { actZmienExecute(); });
    connect(btnZapas, &QToolButton::clicked, this, [this] {
        if (pgAdministrator->currentIndex() == kStronaBazy)
            actNowaBazaExecute();
        else if (pgAdministrator->currentIndex() == kStronaOkna)
            actSystemGridExecute();
    });
    connect(btnCzysc, &QToolButton::clicked, this, [this] { actCzyscExecute(); });

    // Pop-up menu and the window's keys.
    for (QAction *a : {mmiDodaj, mmiUsun, mmiZmien, mmiNewDB, mmiGrid, pmiBilans}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(mmiDodaj, &QAction::triggered, this, [this] { actDodajExecute(); });
    connect(mmiUsun, &QAction::triggered, this, [this] { actUsunExecute(); });
    connect(mmiZmien, &QAction::triggered, this, [this] { actZmienExecute(); });
    connect(mmiNewDB, &QAction::triggered, this, [this] { actNowaBazaExecute(); });
    connect(mmiGrid, &QAction::triggered, this, [this] { actClearGridExecute(); });
    connect(pmiBilans, &QAction::triggered, this, [this] { actBilansExecute(); });
    actTemp2 = ui::named(new QAction(QStringLiteral("Sprawdzenie nazw województw"), this), QStringLiteral("actTemp2"));
    actTemp2->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    actTemp2->setShortcutContext(Qt::WindowShortcut);
    addAction(actTemp2);
    connect(actTemp2, &QAction::triggered, this, [this] { actTemp2Execute(); });
    actTempPomoc = ui::named(new QAction(QStringLiteral("Sprawdzenie tablicy liter DOS"), this), QStringLiteral("actTempPomoc"));
    actTempPomoc->setShortcut(QKeySequence(Qt::Key_F8));
    actTempPomoc->setShortcutContext(Qt::WindowShortcut);
    addAction(actTempPomoc);
    connect(actTempPomoc, &QAction::triggered, this, [this] { actTempPomocExecute(); });
    actNowaBaza = ui::named(new QAction(QStringLiteral("Nowa baza"), this), QStringLiteral("actNowaBaza"));
    actNowaBaza->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
    actSystemGrid = ui::named(new QAction(QStringLiteral("Wyczyść ustawienia gridu"), this), QStringLiteral("actSystemGrid"));
    actSystemGrid->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    for (QAction *a : {actNowaBaza, actSystemGrid}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(actNowaBaza, &QAction::triggered, this, [this] { actNowaBazaExecute(); });
    connect(actSystemGrid, &QAction::triggered, this, [this] { actSystemGridExecute(); });

    connect(pgAdministrator, &QTabWidget::currentChanged, this, [this] { actPrzelaczeniePageExecute(); });
    actPrzelaczeniePageExecute();
}

void TfrmMain::vUstawSortowanie()
{
    auto ustaw = [this](SortowanieGridu &sort, const QString &sSortuj, const QString &sCheckbox, const QString &sSzukaj,
                        int iLinia, bool bPrefiksy) {
        sort = SortowanieGridu();
        sort.lista.sSortuj = sSortuj;
        sort.lista.sPolaCheckbox = sCheckbox;
        sort.lista.sSzukana = sSzukaj;
        sort.lista.okno = this;
        sort.lista.sTytulBledu = ui::applicationCaption();
        sort.lista.opisBledu = [](const std::exception &e) { return sBledu(e); };
        sort.iLiniaSortu = iLinia;
        sort.bPrefiksy = bPrefiksy;
    };
    ustaw(sortUzytkownicy, QStringLiteral("LOGIN"), QStringLiteral("AKTYWNY,"), QStringLiteral("LOGIN"), 1, false);
    ustaw(sortParametry, QStringLiteral("ID"), QStringLiteral("AKTYWNY,"), QStringLiteral("ID"), 1, false);
    ustaw(sortBazy, QStringLiteral("NAZWA"), QStringLiteral("SIECIOWA,AKTYWNY,SPRAWDZ_BAZA,"), QStringLiteral("ROK"), 1, false);
    ustaw(sortFormy, QStringLiteral("FORM"), QString(), QStringLiteral("FORM"), 2, true);
}

void TfrmMain::vZbudujSiatke(ui::DBGrid *grid, fb::DataSource *zrodlo, SortowanieGridu *sort)
{
    grid->setDataSource(zrodlo);
    grid->onDrawColumnCell = [grid, sort](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                          const ui::GridDrawState &stan) {
        dmSql->vKolory(grid, p, r, k, stan, iDataCol, sort->lista.bRosnaco, sort->lista.sSortuj, sort->lista.sSzukana, sort->lista.sPolaCheckbox);
    };
    connect(grid, &ui::DBGrid::titleClicked, this, [this, grid](int iDataCol) { vKliknietoTytul(grid, iDataCol); });
    if (grid != grdFormy)
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { actZmienExecute(); });
}

SortowanieGridu *TfrmMain::sortowanie(ui::DBGrid *grid)
{
    if (grid == grdUzytkownicy)
        return &sortUzytkownicy;
    if (grid == grdParametry)
        return &sortParametry;
    if (grid == grdBazy)
        return &sortBazy;
    if (grid == grdFormy)
        return &sortFormy;
    return nullptr;
}

ui::DBGrid *TfrmMain::grdStrony() const
{
    switch (pgAdministrator->currentIndex()) {
    case kStronaUzytkownicy: return grdUzytkownicy;
    case kStronaUstawienia: return grdParametry;
    case kStronaBazy: return grdBazy;
    case kStronaOkna: return grdFormy;
    default: return nullptr;
    }
}

void TfrmMain::vKliknietoTytul(ui::DBGrid *grid, int iDataCol)
{
    SortowanieGridu *sort = sortowanie(grid);
    auto *zbior = grid ? qobject_cast<fb::Query *>(grid->dataSet()) : nullptr;
    if (!sort || !zbior || iDataCol < 0 || iDataCol >= grid->dataColumnCount())
        return;
    const QString sPole = grid->dataColumnAt(iDataCol).fieldName;
    if (sPole.isEmpty() || !zbior->findField(sPole))
        return;
    QString sWyrazenie = sPole;
    if (sort->bPrefiksy)
        sWyrazenie = sPole == QLatin1String("LOGIN") ? QStringLiteral("U.LOGIN") : QStringLiteral("F.") + sPole;
    ui::ListCore &lista = sort->lista;
    lista.vLiniaSortowania(zbior, sort->iLiniaSortu);
    const bool bPosortowano = lista.bSortuj(
        sPole,
        [&] {
            return std::optional<QString>(QStringLiteral("ORDER BY ") + sWyrazenie
                                          + (lista.bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
        },
        [zbior] {
            zbior->close();
            zbior->open();
            zbior->first();
            return true;
        },
        grid->dataColumnAt(iDataCol).title);
    if (bPosortowano) {
        lista.sSzukana = sPole;
        grid->setSelectedIndex(iDataCol);
    }
    grid->repaintCells();
}

bool TfrmMain::bZdarzenieKonsoli(QObject *obj, QEvent *event)
{
    if (obj == edtTekst && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete) {
            actCzyscExecute();
            return true;
        }
        ui::DBGrid *grid = grdStrony();
        SortowanieGridu *sort = sortowanie(grid);
        if (!sort || k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = k->text().at(0);
        if (c.unicode() < 32 && c.unicode() != 8)
            return false;
        // The edit shows what the search holds, so a refused key does not appear in it.
        if (ui::quickSearchKey(sSzukanyTekst, sWarunekSzukania, sort->lista.sSzukana, c, grid))
            dmSql->GridLocate(grid, sort->lista.sSzukana, sSzukanyTekst, sort->lista.bRosnaco);
        edtTekst->setText(sSzukanyTekst);
        return true;
    }
    auto *grid = qobject_cast<ui::DBGrid *>(obj);
    return grid && sortowanie(grid) && bZdarzenieSiatki(grid, event);
}

bool TfrmMain::bZdarzenieSiatki(ui::DBGrid *grid, QEvent *event)
{
    SortowanieGridu *sort = sortowanie(grid);
    if (!sort)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool bCtrl = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && grid != grdFormy) {
            actZmienExecute();
            return true;
        }
        if (k->key() == Qt::Key_Delete && !bCtrl) {
            actCzyscExecute();
            return true;
        }
        if (bCtrl || k->text().isEmpty())
            return false;
        const QChar c = k->text().at(0);
        if (c.unicode() < 32 && c.unicode() != 8)
            return false;
        if (ui::quickSearchKey(sSzukanyTekst, sWarunekSzukania, sort->lista.sSzukana, c, grid)) {
            edtTekst->setText(sSzukanyTekst);
            dmSql->GridLocate(grid, sort->lista.sSzukana, sSzukanyTekst, sort->lista.bRosnaco);
        }
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->isAutoRepeat())
            return false;
        const QString sPoprzednia = sort->lista.sSzukana;
        const int klawisz = k->key();
        if ((k->modifiers() & Qt::ShiftModifier)
            && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down || klawisz == Qt::Key_Left || klawisz == Qt::Key_Right)) {
            dmSql->vNawigacjaGrida(klawisz, k->modifiers(), grid, sort->lista.sSzukana);
            sort->lista.sSortuj = sPoprzednia;
            sort->lista.bRosnaco = false;
            vKliknietoTytul(grid, grid->selectedIndex());
        }
        if (sort->lista.sSzukana != sPoprzednia && !sSzukanyTekst.isEmpty())
            actCzyscExecute();
        return false;
    }
    return false;
}

void TfrmMain::actCzyscExecute()
{
    sSzukanyTekst.clear();
    sWarunekSzukania.clear();
    edtTekst->clear();
}

void TfrmMain::actPrzelaczeniePageExecute()
{
    const int strona = pgAdministrator->currentIndex();
    pnlPrawy->show();
    mmiNewDB->setVisible(false);
    mmiGrid->setVisible(false);
    tmInstall->stop();
    vPokazZapas(false);
    // The opening balance acts on the database chosen on the databases page only.
    pmiBilans->setEnabled(strona == kStronaBazy);
    struct Podpowiedzi {
        const char *dodaj, *usun, *zmien;
    };
    auto podpowiedzi = [this](const Podpowiedzi &p) {
        btnDodaj->setToolTip(QString::fromUtf8(p.dodaj));
        btnUsun->setToolTip(QString::fromUtf8(p.usun));
        btnZmien->setToolTip(QString::fromUtf8(p.zmien));
    };
    switch (strona) {
    case kStronaUzytkownicy:
        podpowiedzi({"Ins - Dodaj nowego użytkownika", "Ctrl+Del - Usuń zaznaczonego użytkownika",
                     "F2 - Modyfikuj zaznaczonego użytkownika"});
        break;
    case kStronaUstawienia:
        podpowiedzi({"Ins - Dodaj nowy parametr", "Ctrl+Del - Usuń zaznaczony parametr", "F2 - Modyfikuj zaznaczony parametr"});
        break;
    case kStronaBazy:
        podpowiedzi({"Ins - Dodaj bazę danych", "Ctrl+Del - Usuń bazę danych", "F2 - Modyfikuj  bazę danych"});
        lblZapas->setText(QStringLiteral("Ctrl+Shift+Ins"));
        btnZapas->setText(QStringLiteral("Nowa baza"));
        btnZapas->setToolTip(QStringLiteral("Ctrl+Shift+Ins - Nowa baza"));
        vPokazZapas(true);
        mmiNewDB->setVisible(true);
        break;
    case kStronaOkna:
        podpowiedzi({"Ins - Dodaj formę", "Ctrl+Del - Usuń formę", "F2 - Modyfikuj formę"});
        lblZapas->setText(QStringLiteral("Shift+Ctrl+Del"));
        btnZapas->setText(QStringLiteral("Wyczyść gridy"));
        btnZapas->setToolTip(QStringLiteral("Shift+Ctrl+Del - Wyczyść ustawienia gridu"));
        vPokazZapas(true);
        mmiGrid->setVisible(true);
        break;
    case kStronaFirma:
        pnlPrawy->hide();
        break;
    case kStronaInstalacji:
        pnlPrawy->hide();
        cgPostep->setFixedWidth(std::max(100, pnlBottom->width() - 120));
        cgPostepTemp->setFixedWidth(std::max(100, pnlBottom->width() - 120));
        tmInstall->start();
        break;
    default: break;
    }
    // What each page can do; a key or button without an effect on a page is off there.
    const bool bDodaj = strona == kStronaUzytkownicy || strona == kStronaBazy || strona == kStronaOkna;
    const bool bUsun = bDodaj;
    const bool bZmien = strona <= kStronaFirma;
    btnDodaj->setEnabled(bDodaj);
    mmiDodaj->setEnabled(bDodaj);
    btnUsun->setEnabled(bUsun);
    mmiUsun->setEnabled(bUsun);
    btnZmien->setEnabled(bZmien);
    mmiZmien->setEnabled(bZmien);
    mmiNewDB->setEnabled(strona == kStronaBazy);
    actNowaBaza->setEnabled(dmSql && dmSql->bZalogowany);
    // Clearing every stored layout asks first; its key works on every page, as the wizard's does.
    actSystemGrid->setEnabled(dmSql && dmSql->bZalogowany);
    mmiGrid->setEnabled(strona == kStronaOkna);
    try {
        if (strona == kStronaUzytkownicy && dmSql->dbAdmin->connected() && !dmSql->queUzytkownicy->active())
            dmSql->queUzytkownicy->open();
        if (strona == kStronaBazy && dmSql->dbAdmin->connected() && !dmSql->queBazy->active())
            dmSql->queBazy->open();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), sBledu(e), ui::MessageBox::Icon::Error);
    }
    if (strona != kStronaInstalacji && pgAdministrator->isTabVisible(kStronaInstalacji))
        vUkryjStroneInstalacji();
    actCzyscExecute();
}

// --- actions --------------------------------------------------------------------------------

namespace {

int iBiezaceId(fb::DataSet *zbior)
{
    if (!zbior || !zbior->active() || zbior->isEmpty())
        return -1;
    fb::Field *f = zbior->findField(QStringLiteral("ID"));
    return f && !f->isNull() ? f->asInteger() : -1;
}

} // namespace

void TfrmMain::actDodajExecute()
{
    switch (pgAdministrator->currentIndex()) {
    case kStronaUzytkownicy: vOknoUzytkownika(iBiezaceId(dmSql->queUzytkownicy), true); break;
    case kStronaBazy: vOknoBazy(iBiezaceId(dmSql->queBazy), true); break;
    case kStronaOkna: vOknoFormy(); break;
    default: break;
    }
}

void TfrmMain::actUsunExecute()
{
    switch (pgAdministrator->currentIndex()) {
    case kStronaUzytkownicy: bUsunUzytkownika(); break;
    case kStronaBazy: bUsunBaze(); break;
    case kStronaOkna: bUsunUstawieniaOkna(); break;
    default: break;
    }
}

void TfrmMain::actZmienExecute()
{
    switch (pgAdministrator->currentIndex()) {
    case kStronaUzytkownicy: vOknoUzytkownika(iBiezaceId(dmSql->queUzytkownicy), false); break;
    case kStronaUstawienia: vOknoParametru(); break;
    case kStronaBazy: vOknoBazy(iBiezaceId(dmSql->queBazy), false); break;
    case kStronaOkna: vOknoFormy(); break;
    case kStronaFirma:
        if (pgFirma)
            pgFirma->setCurrentWidget(tbsFirma1);
        break;
    default: break;
    }
}

void TfrmMain::vOknoUzytkownika(int id, bool bNowy)
{
    fb::Query *q = dmSql->queUzytkownicy;
    if (!q->active() || (!bNowy && (id < 0 || q->isEmpty())))
        return;
    TfrmUzytkownik::iPokaz(this, !bNowy, id);
    setEnabled(true);
    update();
    activateWindow(); // the keyboard comes back to the list, not to the closed editor
    grdUzytkownicy->setFocus();
}

void TfrmMain::vOknoParametru()
{
    fb::Query *q = dmSql->queParametry;
    if (!q->active() || q->isEmpty())
        return;
    TfrmParametrDane::iPokaz(this);
    setEnabled(true);
    update();
    activateWindow(); // the keyboard comes back to the list, not to the closed editor
    grdParametry->setFocus();
}

void TfrmMain::vOknoBazy(int id, bool bNowy)
{
    if (!bNowy && (id < 0 || dmSql->queBazy->isEmpty()))
        return;
    try {
        if (!frmBazyDane)
            frmBazyDane = new TfrmBazyDane(this, !bNowy, id);
        frmBazyDane->exec();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(),
                             QStringLiteral("frmMain->vOknoBazy(...) \n\n") + sBledu(e), ui::MessageBox::Icon::Error);
    }
    delete frmBazyDane.data();
    setEnabled(true);
    update();
    activateWindow(); // the keyboard comes back to the list, not to the closed editor
    grdBazy->setFocus();
}

void TfrmMain::vOknoFormy()
{
    if (!isVisible() || !dmSql->queFormy->active() || dmSql->queFormy->isEmpty())
        return;
    {
        TfrmFormyDane okno(this, true);
        okno.exec();
    }
    setEnabled(true);
    update();
    activateWindow(); // the keyboard comes back to the list, not to the closed editor
    grdFormy->setFocus();
}

bool TfrmMain::bUsunUzytkownika()
{
    if (iBiezaceId(dmSql->queUzytkownicy) < 0)
        return false;
    return TfrmUzytkownik::bUsunUzytkownika(this);
}

bool TfrmMain::bUsunBaze()
{
    fb::Query *q = dmSql->queBazy;
    const int id = iBiezaceId(q);
    if (id < 0)
        return false;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną bazę ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    try {
        dmSql->vUsunBaze(q, id);
        return true;
    } catch (const std::exception &) {
        // The rows stay as they were: the unit of work was undone whole.
        try {
            q->refresh();
        } catch (const std::exception &) {
        }
        return false;
    }
}

bool TfrmMain::bUsunUstawieniaOkna()
{
    fb::Query *q = dmSql->queFormy;
    const int id = iBiezaceId(q);
    if (id < 0)
        return false;
    if (ui::MessageBox::show(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Usunąć ustawienia okna?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    try {
        dmSql->vUsunUstawieniaOkna(q, id);
        return true;
    } catch (const std::exception &) {
        try {
            q->refresh();
        } catch (const std::exception &) {
        }
        return false;
    }
}

void TfrmMain::actNowaBazaExecute()
{
    if (!isVisible() || !dmSql->bZalogowany)
        return;
    iTrybInstalacji = 200;
    lstStatus->clear();
    vPokazStroneInstalacji(true);
    setEnabled(false);
    if (frmWelcome && frmWelcome->bTrybAdmin)
        delete frmWelcome.data();
    if (!frmWelcome)
        frmWelcome = new TfrmWelcome(this, false);
    frmWelcome->vPokazNad(this);
}

void TfrmMain::actSystemGridExecute()
{
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral(" Wciścnięcie TAK spowoduje wyczyszczenie zapamiętanych ustawień szerokości "
                                            "kolumn w gridach. Kontynuować??"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        dmSql->vWyczyscSiatki();
        if (dmSql->queFormy->active())
            dmSql->queFormy->refresh();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), QStringLiteral("frmGlowny->actGrid(...) \n\n") + sBledu(e),
                             ui::MessageBox::Icon::Error);
    }
}

void TfrmMain::actClearGridExecute()
{
    fb::Query *q = dmSql->queFormy;
    try {
        if (!q->active())
            q->open();
        if (q->isEmpty())
            return;
        dmSql->dscFormy->setDataSet(nullptr);
        const int nr = q->recNo();
        const QString sForma = q->fieldByName(QStringLiteral("FORM")).asString();
        try {
            dmSql->vWyczyscSiatke(sForma);
            q->close();
            q->open();
        } catch (const std::exception &) {
        }
        if (q->active() && nr > 0)
            q->setRecNo(nr);
    } catch (const std::exception &) {
    }
    dmSql->dscFormy->setDataSet(q);
}
