#include "tfrmuprawnienia.h"

#include "tdmsql.h"
#include "tfrmbazawork.h"
#include "tfrmuprawnieniadane.h"
#include "tfrmuprawnieniespecjalne.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/quicksearch.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TfrmUprawnienia> frmUprawnienia;

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");

// Statements of the three lists: the lines before the order line, and the first order line.
const QStringList kOkna{QStringLiteral("SELECT A.*, B.NAZWA FROM AD_FORM_WORK A JOIN AD_FORM B ON A.ID_FORMY = B.ID"),
                        QStringLiteral("WHERE A.ID_UZYTKOWNIKA = :UZYTKOWNIK")};
const QStringList kSpecjalne{QStringLiteral("SELECT A.*, B.NUMER, B.NAZWA, B.SYSTEM, C.LOGIN"),
                             QStringLiteral("FROM AD_UPRAWNIENIA_WORK A JOIN AD_UPRAWNIENIA B ON A.UPRAWNIENIE_ID = B.ID "
                                            "JOIN AD_UZYTKOWNICY C ON A.UZYTKOWNIK_ID = C.ID"),
                             QStringLiteral("WHERE A.UZYTKOWNIK_ID = :UZYTKOWNIK")};
const QStringList kBazy{QStringLiteral("SELECT B.ID, B.NAZWA, B.HOST, B.ROK, B.SCIEZKA, W.ID AS IDENT"),
                        QStringLiteral("FROM AD_BAZA_WORK W JOIN AD_BAZY B ON W.BAZA_ID = B.ID"),
                        QStringLiteral("WHERE W.UZYTKOWNIK_ID = :UZYTKOWNIK")};

// Columns sorted by their upper-case form.
const QStringList kTekstowe{QStringLiteral("NAZWA"), QStringLiteral("SPECJALNE"), QStringLiteral("UWAGI"),
                            QStringLiteral("SYSTEM"), QStringLiteral("LOGIN"), QStringLiteral("HOST"),
                            QStringLiteral("SCIEZKA")};

// The flags the bulk actions may set, and nothing else.
const QStringList kFlagi{QStringLiteral("PODGLAD"), QStringLiteral("EDYCJA"), QStringLiteral("DOPIS"),
                         QStringLiteral("USUWANIE")};

// Fields drawn as check boxes, per page.
const QString kPolaWyboru[3] = {QStringLiteral("PODGLAD,EDYCJA,DOPIS,USUWANIE,"), QStringLiteral("AKTYWNY,"), QString()};

void vOtworzZ(fb::Query *q, const QStringList &linie, const QString &sPorzadek, int iUzytkownik)
{
    q->close();
    q->setSql(QStringList(linie) << sPorzadek);
    q->paramByName(QStringLiteral("UZYTKOWNIK")).setValue(iUzytkownik);
    q->open();
}

} // namespace

TfrmUprawnienia::TfrmUprawnienia(QWidget *owner, int iStrona, int iUzytkownikId, const QString &sLogin)
    : QDialog(owner), m_iUzytkownik(iUzytkownikId), m_sLogin(sLogin)
{
    vZbuduj();
    m_sort[0].sSortuj = m_sort[1].sSortuj = QStringLiteral("ID");
    m_sort[0].sSortowanie = m_sort[1].sSortowanie = QStringLiteral("ORDER BY A.ID");
    m_sort[2].sSortowanie = QStringLiteral("ORDER BY B.ROK, B.NAZWA");
    vOtworzListy();
    grdGrid->setSortMarker({0, true});
    grdSpecjal->setSortMarker({0, true});
    setWindowTitle(QStringLiteral("Uprawnienia do pracy z oknami użytkownika ") + sLogin);
    pgUprawnienie->setCurrentIndex(qBound(0, iStrona, 2));
    vZmianaStrony(pgUprawnienie->currentIndex());
}

TfrmUprawnienia::~TfrmUprawnienia()
{
    dmSql->queFormWork->close();
    if (frmUprawnienia == this)
        frmUprawnienia = nullptr;
}

int TfrmUprawnienia::iPokaz(QWidget *owner, int iUzytkownikId, const QString &sLogin, int iStrona)
{
    if (frmUprawnienia)
        return QDialog::Rejected;
    int wynik = QDialog::Rejected;
    try {
        auto *w = new TfrmUprawnienia(owner, iStrona, iUzytkownikId, sLogin);
        frmUprawnienia = w;
        wynik = w->exec();
        delete w;
    } catch (const std::exception &e) {
        ui::error(owner, kOstrzezenie, QStringLiteral("frmUprawnienia->FormCreate(...)\n\n") + ui::failureText(e));
    }
    return wynik;
}

void TfrmUprawnienia::vZbuduj()
{
    setObjectName(QStringLiteral("frmUprawnienia"));
    setMinimumSize(900, 600);

    // Lists of the window's own.
    queUprSpecjalne = new fb::Query(dmSql->dbAdmin, dmSql->tsnTransakcja, this);
    queUprSpecjalne->setObjectName(QStringLiteral("queUprSpecjalne"));
    // Made for the table: a switch saves only while the row still holds what was read, so a
    // second user's change is never undone unseen.
    fb::UpdateSql::Table tabela;
    tabela.name = QStringLiteral("AD_UPRAWNIENIA_WORK");
    tabela.columns = {QStringLiteral("ID"), QStringLiteral("UPRAWNIENIE_ID"), QStringLiteral("UZYTKOWNIK_ID"),
                      QStringLiteral("AKTYWNY")};
    updUprSpecjalne = fb::UpdateSql::forTable(this, QStringLiteral("updUprSpecjalne"), tabela);
    queUprSpecjalne->setUpdateObject(updUprSpecjalne);
    dscUprSpecjalne = new fb::DataSource(this);
    dscUprSpecjalne->setObjectName(QStringLiteral("dscUprSpecjalne"));
    dscUprSpecjalne->setDataSet(queUprSpecjalne);
    queBazaWork = new fb::Query(dmSql->dbAdmin, dmSql->tsnTransakcja, this);
    queBazaWork->setObjectName(QStringLiteral("queBazaWork"));
    dscBazaWork = new fb::DataSource(this);
    dscBazaWork->setObjectName(QStringLiteral("dscBazaWork"));
    dscBazaWork->setDataSet(queBazaWork);

    // Top panel: the quick search.
    edtTekst = ui::named(new QLineEdit, QStringLiteral("edtTekst"));
    QPalette pal = edtTekst->palette();
    pal.setColor(QPalette::Base, QColor(245, 245, 200));
    edtTekst->setPalette(pal);
    btnCzysc = ui::named(new QToolButton, QStringLiteral("btnCzysc"));
    btnCzysc->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    connect(btnCzysc, &QToolButton::clicked, this, &TfrmUprawnienia::actCzyscExecute);
    const ui::ActionButton pomoc = ui::helpButton(this, nullptr, QStringLiteral("html/Admin.html"));
    actHelp = pomoc.action;
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie : ")));
    gora->addWidget(edtTekst, 1);
    gora->addWidget(btnCzysc);
    gora->addStretch(1);
    gora->addWidget(pomoc.button);
    gora->setContentsMargins(0, 0, 8, 0);
    edtTekst->installEventFilter(this);

    // Pages.
    pgUprawnienie = ui::named(new QTabWidget, QStringLiteral("pgUprawnienie"));
    auto strona = [this](const QString &nazwa, const QString &tytul, ui::DBGrid **grid, const QString &nazwaSiatki,
                         fb::DataSource *zrodlo, int i) {
        auto *w = ui::named(new QWidget, nazwa);
        auto *g = ui::named(new ui::DBGrid(w), nazwaSiatki);
        g->setDataSource(zrodlo);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(g);
        pgUprawnienie->addTab(w, tytul);
        g->onDrawColumnCell = [this, g, i](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                           const ui::GridDrawState &stan) {
            dmSql->vKolory(g, p, r, k, stan, iDataCol, m_sort[i].bRosnaco, m_sort[i].sSortuj, m_sPoleSzukania,
                           kPolaWyboru[i]);
        };
        connect(zrodlo, &fb::DataSource::dataChanged, g, [zrodlo, g] { dmSql->OnDataChange(zrodlo, g); });
        g->installEventFilter(this);
        connect(g, &ui::DBGrid::titleClicked, this, [this, g, i](int kolumna) {
            vKliknietoTytul(i, g->dataColumnAt(kolumna).fieldName);
        });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, i] {
            if (i != 1)
                actZmienExecute();
        });
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { PopUp->popup(g->viewport()->mapToGlobal(p)); });
        *grid = g;
        return w;
    };
    tbsOkna = strona(QStringLiteral("tbsOkna"), QStringLiteral("Uprawnienia &okien systemowych"), &grdGrid,
                     QStringLiteral("grdGrid"), dmSql->dscFormWork, 0);
    tbsSpecjalne = strona(QStringLiteral("tbsSpecjalne"), QStringLiteral("Uprawnienia &specjalne - funkcjonalne "),
                          &grdSpecjal, QStringLiteral("grdSpecjal"), dscUprSpecjalne, 1);
    tbsBazy = strona(QStringLiteral("tbsBazy"), QStringLiteral("Dostęp do &baz danych"), &grdUprBaza,
                     QStringLiteral("grdUprBaza"), dscBazaWork, 2);
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40},
                         {QStringLiteral("ID_UZYTKOWNIKA"), QStringLiteral("ID Użytkownik"), 100},
                         {QStringLiteral("ID_FORMY"), QStringLiteral("Id formy"), 64, false},
                         {QStringLiteral("NAZWA"), QStringLiteral("Okno"), 200},
                         {QStringLiteral("PODGLAD"), QStringLiteral("Podgląd"), 80},
                         {QStringLiteral("DOPIS"), QStringLiteral("Dopis"), 80},
                         {QStringLiteral("EDYCJA"), QStringLiteral("Edycja"), 80},
                         {QStringLiteral("USUWANIE"), QStringLiteral("Usuwanie"), 80},
                         {QStringLiteral("SPECJALNE"), QStringLiteral("Specjalne"), 80},
                         {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 600}});
    grdSpecjal->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50},
                            {QStringLiteral("UZYTKOWNIK_ID"), QStringLiteral("Użytk. ID"), 70},
                            {QStringLiteral("UPRAWNIENIE_ID"), QStringLiteral("Uprawnienie"), 64, false},
                            {QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 80},
                            {QStringLiteral("SYSTEM"), QStringLiteral("Podsystem"), 80},
                            {QStringLiteral("NUMER"), QStringLiteral("Numer"), 80},
                            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa uprawnienia"), 400},
                            {QStringLiteral("LOGIN"), QStringLiteral("Login użytkownika"), 120}});
    grdUprBaza->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50},
                            {QStringLiteral("ROK"), QStringLiteral("Rok"), 60},
                            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 250},
                            {QStringLiteral("HOST"), QStringLiteral("Nazwa Hosta"), 150},
                            {QStringLiteral("SCIEZKA"), QStringLiteral("Ścieżka do pliku"), 350}});
    connect(pgUprawnienie, &QTabWidget::currentChanged, this, &TfrmUprawnienia::vZmianaStrony);

    // Actions.
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, void (TfrmUprawnienia::*f)()) {
        QAction *a = ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), &TfrmUprawnienia::actDodajExecute);
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), &TfrmUprawnienia::actZmienExecute);
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmUprawnienia::actUsunExecute);
    actWszystkoTak = akcja("actWszystkoTak", QStringLiteral("Dodaj wszystko aktywne"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           &TfrmUprawnienia::actWszystkoTakExecute);
    actWszystkoNie = akcja("actWszystkoNie", QStringLiteral("Dodaj wszystko nieaktywne"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &TfrmUprawnienia::actWszystkoNieExecute);
    actUsunWszystko = akcja("actUsunWszystko", QStringLiteral("Usuń wszystkie uprawnienia"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &TfrmUprawnienia::actUsunWszystkoExecute);
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);
    auto flaga = [this](const char *nazwa, const QString &pole, int wartosc) {
        QAction *a = ui::namedAction(this, QLatin1String(nazwa),
                                     wartosc ? QStringLiteral("Nadaj wszystkim") : QStringLiteral("Odbierz wszystkim"));
        connect(a, &QAction::triggered, this, [this, pole, wartosc] { AddMultiRigths(pole, wartosc); });
        return a;
    };
    actPodgladTak = flaga("actPodgladTak", QStringLiteral("PODGLAD"), 1);
    actPodgladNie = flaga("actPodgladNie", QStringLiteral("PODGLAD"), 0);
    actEdycjaTak = flaga("actEdycjaTak", QStringLiteral("EDYCJA"), 1);
    actEdycjaNie = flaga("actEdycjaNie", QStringLiteral("EDYCJA"), 0);
    actDopisTak = flaga("actDopisTak", QStringLiteral("DOPIS"), 1);
    actDopisNie = flaga("actDopisNie", QStringLiteral("DOPIS"), 0);
    actUsunTak = flaga("actUsunTak", QStringLiteral("USUWANIE"), 1);
    actUsunNie = flaga("actUsunNie", QStringLiteral("USUWANIE"), 0);

    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    PopUp->addAction(actDodaj);
    PopUp->addAction(actZmien);
    PopUp->addAction(actUsun);
    PopUp->addSeparator();
    PopUp->addAction(actWszystkoTak);
    PopUp->addAction(actWszystkoNie);
    PopUp->addAction(actUsunWszystko);
    PopUp->addSeparator();
    const struct {
        const char *nazwa;
        const char *tytul;
        QAction *tak, *nie;
    } podmenu[] = {{"pmiOknoPodglad", "Podgląd", actPodgladTak, actPodgladNie},
                   {"pmiOknoEdycja", "Edycja", actEdycjaTak, actEdycjaNie},
                   {"pmiOknoDopis", "Dopis", actDopisTak, actDopisNie},
                   {"pmiOknoUsun", "Usuń", actUsunTak, actUsunNie}};
    for (const auto &m : podmenu) {
        QMenu *sub = PopUp->addMenu(QString::fromUtf8(m.tytul));
        sub->setObjectName(QLatin1String(m.nazwa));
        sub->menuAction()->setObjectName(QLatin1String(m.nazwa));
        sub->addAction(m.tak);
        sub->addAction(m.nie);
        ui::assignAccessLetters(sub);
    }
    ui::keepAccessLetters(PopUp);
    connect(PopUp, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : PopUp->actions())
            if (a->objectName().startsWith(QLatin1String("pmiOkno")))
                a->setEnabled(pgUprawnienie->currentIndex() == 0);
    });

    // Bottom tool bar.
    btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, nullptr, 3);
    btnDodaj->setToolTip(QStringLiteral("Ins - Dodaj"));
    btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, nullptr, 7);
    btnUsun->setToolTip(QStringLiteral("Ctrl+Del - Usuń"));
    btnModyfikuj = ui::pictureButton(QStringLiteral("btnModyfikuj"), actZmien, nullptr, 1);
    btnModyfikuj->setToolTip(QStringLiteral("F2 - Edytuj"));
    for (QToolButton *b : {btnDodaj, btnUsun, btnModyfikuj})
        b->setMinimumSize(96, 24);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(pgUprawnienie, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnDodaj, "Ins"}, {btnUsun, "Ctrl+Del"}, {btnModyfikuj, "F2"}}));
    resize(900, 600);
}

ui::DBGrid *TfrmUprawnienia::gridStrony(int i) const
{
    return i == 0 ? grdGrid : i == 1 ? grdSpecjal : grdUprBaza;
}

fb::Query *TfrmUprawnienia::listaStrony(int i) const
{
    return i == 0 ? dmSql->queFormWork : i == 1 ? queUprSpecjalne : queBazaWork;
}

void TfrmUprawnienia::vOtworzListy()
{
    vOtworzZ(dmSql->queFormWork, kOkna, QStringLiteral("ORDER BY A.ID"), m_iUzytkownik);
    vOtworzZ(queUprSpecjalne, kSpecjalne, QStringLiteral("ORDER BY A.ID"), m_iUzytkownik);
    vOtworzZ(queBazaWork, kBazy, QStringLiteral("ORDER BY B.ROK, B.NAZWA"), m_iUzytkownik);
}

void TfrmUprawnienia::vZmianaStrony(int i)
{
    actCzyscExecute();
    m_sPoleSzukania = i == 0 ? QStringLiteral("ID") : QStringLiteral("NAZWA");
    if (ui::DBGrid *g = gridStrony(i)) {
        g->setFocus();
        g->repaintCells();
    }
}

void TfrmUprawnienia::vKliknietoTytul(int iStrona, const QString &sPole)
{
    if (sPole.isEmpty())
        return;
    fb::Query *q = listaStrony(iStrona);
    if (!q->findField(sPole))
        return; // only the list's own columns
    QString wyrazenie;
    if (iStrona == 0)
        wyrazenie = (sPole == QLatin1String("NAZWA") ? QStringLiteral("B.") : QStringLiteral("A.")) + sPole;
    else if (iStrona == 1)
        wyrazenie = (QStringList{QStringLiteral("NAZWA"), QStringLiteral("NUMER"), QStringLiteral("SYSTEM")}.contains(sPole)
                         ? QStringLiteral("B.")
                         : sPole == QLatin1String("LOGIN") ? QStringLiteral("C.") : QStringLiteral("A."))
                    + sPole;
    else
        wyrazenie = QStringLiteral("B.") + sPole;
    ui::ListCore &s = m_sort[iStrona];
    actCzyscExecute();
    const QVariant id = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("ID")).value() : QVariant();
    s.okno = this;
    s.sTytulBledu = kOstrzezenie;
    s.sNaglowekBledu = QStringLiteral("frmUprawnienia->actSQLExecute(...) \n\n");
    const bool bPosortowano = s.bSortuj(
        sPole,
        [&] {
            const QString kierunek = s.bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
            const QString porzadek = kTekstowe.contains(sPole) ? QStringLiteral("UPPER(") + wyrazenie + QLatin1Char(')') : wyrazenie;
            return std::optional<QString>((iStrona == 2 ? QStringLiteral("ORDER BY B.ROK, ") : QStringLiteral("ORDER BY ")) + porzadek
                                          + kierunek);
        },
        [&] {
            vOtworzZ(q, iStrona == 0 ? kOkna : iStrona == 1 ? kSpecjalne : kBazy, s.sSortowanie, m_iUzytkownik);
            if (!id.isNull())
                q->locate(QStringLiteral("ID"), id);
            return true;
        });
    ui::DBGrid *g = gridStrony(iStrona);
    int kolumna = -1;
    for (int c = 0; c < g->dataColumnCount(); ++c)
        if (g->dataColumnAt(c).fieldName == s.sSortuj)
            kolumna = c;
    g->setSortMarker({kolumna, s.bRosnaco});
    if (bPosortowano) {
        if (kolumna >= 0)
            g->setSelectedIndex(kolumna);
        m_sPoleSzukania = sPole;
    }
    g->repaintCells();
}

void TfrmUprawnienia::actCzyscExecute()
{
    m_sSzukanyTekst.clear();
    m_sWarunekSzukania.clear();
    if (edtTekst)
        edtTekst->clear();
}

void TfrmUprawnienia::vSzukaj(ui::DBGrid *grid, QChar cKlawisz)
{
    const int strona = grid == grdGrid ? 0 : grid == grdSpecjal ? 1 : 2;
    if (ui::quickSearchKey(m_sSzukanyTekst, m_sWarunekSzukania, m_sPoleSzukania, cKlawisz, grid))
        dmSql->GridLocate(grid, m_sPoleSzukania, m_sSzukanyTekst, m_sort[strona].bRosnaco);
    edtTekst->setText(m_sSzukanyTekst);
}

bool TfrmUprawnienia::eventFilter(QObject *obj, QEvent *event)
{
    auto *grid = qobject_cast<ui::DBGrid *>(obj);
    if (event->type() == QEvent::KeyRelease && grid) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->isAutoRepeat())
            return false;
        const int strona = grid == grdGrid ? 0 : grid == grdSpecjal ? 1 : 2;
        const QString poprzednia = m_sPoleSzukania;
        const int klawisz = k->key();
        if ((k->modifiers() & Qt::ShiftModifier)
            && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down || klawisz == Qt::Key_Left || klawisz == Qt::Key_Right)) {
            // The sort follows the column the search moved to, always ascending.
            dmSql->vNawigacjaGrida(klawisz, k->modifiers(), grid, m_sPoleSzukania);
            m_sort[strona].sSortuj = poprzednia;
            m_sort[strona].bRosnaco = false;
            vKliknietoTytul(strona, grid->dataColumnAt(grid->selectedIndex()).fieldName);
        }
        if (m_sPoleSzukania != poprzednia && !m_sSzukanyTekst.isEmpty())
            actCzyscExecute();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obj, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    const bool ctrl = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (obj == edtTekst) {
        if (ke->key() == Qt::Key_Delete) {
            actCzyscExecute();
            return true;
        }
        if (ctrl || ke->text().isEmpty())
            return false;
        const QChar c = ke->text().at(0);
        if (c.unicode() < 32 && c.unicode() != 8)
            return false;
        // The box shows what the search holds, so a refused key does not appear in it.
        vSzukaj(gridStrony(pgUprawnienie->currentIndex()), c);
        return true;
    }
    if (!grid)
        return QDialog::eventFilter(obj, event);
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !ctrl) {
        actZmienExecute();
        return true;
    }
    if (ke->key() == Qt::Key_Delete && !ctrl) {
        actCzyscExecute();
        return true;
    }
    if (ctrl || ke->text().isEmpty())
        return QDialog::eventFilter(obj, event);
    const QChar c = ke->text().at(0);
    if (c.unicode() < 32 && c.unicode() != 8)
        return QDialog::eventFilter(obj, event);
    vSzukaj(grid, c);
    return true;
}

bool TfrmUprawnienia::event(QEvent *e)
{
    // The list is shared with the rest of the console: whatever closed it meanwhile, it is
    // this user's list again when the window comes back.
    if (e->type() == QEvent::WindowActivate && !dmSql->queFormWork->active())
        vOtworzZ(dmSql->queFormWork, kOkna, m_sort[0].sSortowanie, m_iUzytkownik);
    return QDialog::event(e);
}

// ---- the actions, as the page shown decides -------------------------------------------------

void TfrmUprawnienia::actDodajExecute()
{
    const int strona = pgUprawnienie->currentIndex();
    if (strona == 0) {
        fb::Query *q = dmSql->queFormWork;
        const int nr = q->recNo();
        if (TfrmUprawnieniaDane::iPokaz(this, m_iUzytkownik, true) == QDialog::Accepted) {
            vOtworzZ(q, kOkna, q->sql().last(), m_iUzytkownik);
            if (nr > 0)
                q->setRecNo(nr);
        }
    } else if (strona == 1) {
        TfrmUprawnienieSpecjalne wybor(this, m_iUzytkownik);
        if (wybor.exec() != QDialog::Accepted || wybor.iWybrane < 0)
            return;
        try {
            dmSql->vDodajUprawnienieSpecjalne(m_iUzytkownik, wybor.iWybrane);
            vOtworzZ(queUprSpecjalne, kSpecjalne, queUprSpecjalne->sql().last(), m_iUzytkownik);
            queUprSpecjalne->last();
        } catch (const std::exception &e) {
            ui::error(this, kOstrzezenie, ui::failureText(e));
        }
    } else {
        QStringList pomin{QStringLiteral("-1")};
        const int nr = queBazaWork->recNo();
        queBazaWork->disableControls();
        for (queBazaWork->first(); !queBazaWork->eof(); queBazaWork->next())
            pomin << QString::number(queBazaWork->fieldByName(QStringLiteral("ID")).asInteger());
        if (nr > 0)
            queBazaWork->setRecNo(nr);
        queBazaWork->enableControls();
        TfrmBazaWork wybor(this, pomin.join(QLatin1Char(',')));
        if (wybor.exec() != QDialog::Accepted || wybor.iWybrane() < 0)
            return;
        try {
            dmSql->vDodajBazeUzytkownika(m_iUzytkownik, wybor.iWybrane());
            vOtworzZ(queBazaWork, kBazy, queBazaWork->sql().last(), m_iUzytkownik);
            queBazaWork->locate(QStringLiteral("ID"), wybor.iWybrane());
        } catch (const std::exception &e) {
            ui::error(this, kOstrzezenie, ui::failureText(e));
        }
    }
}

void TfrmUprawnienia::actZmienExecute()
{
    const int strona = pgUprawnienie->currentIndex();
    if (strona == 0) {
        fb::Query *q = dmSql->queFormWork;
        if (!q->active() || q->isEmpty())
            return;
        const int nr = q->recNo();
        if (TfrmUprawnieniaDane::iPokaz(this, m_iUzytkownik, false) == QDialog::Accepted) {
            vOtworzZ(q, kOkna, q->sql().last(), m_iUzytkownik);
            q->setRecNo(nr);
        }
    } else if (strona == 1) {
        fb::Query *q = queUprSpecjalne;
        if (!q->active() || q->isEmpty())
            return;
        const int nr = q->recNo();
        try {
            q->edit();
            fb::Field &f = q->fieldByName(QStringLiteral("AKTYWNY"));
            f.setAsInteger(f.asInteger() == 0 ? 1 : 0);
            dmSql->vZapiszWiersz(q);
        } catch (const fb::RowChangedError &) {
            if (q->isEditing())
                q->cancel();
            ui::warning(this, kOstrzezenie,
                        QStringLiteral("Uprawnienie zostało zmienione przez innego użytkownika. Zmiany nie zostały zapisane; "
                                       "pokazano zapisane dane."));
        } catch (const std::exception &e) {
            if (q->isEditing())
                q->cancel();
            ui::error(this, kOstrzezenie, ui::failureText(e));
        }
        vOtworzZ(q, kSpecjalne, q->sql().last(), m_iUzytkownik);
        q->setRecNo(nr);
    } else {
        ui::error(this, kOstrzezenie, QStringLiteral("Uprawnień baz danych nie można edytować."));
    }
}

void TfrmUprawnienia::actUsunExecute()
{
    const int strona = pgUprawnienie->currentIndex();
    fb::Query *q = listaStrony(strona);
    if (!q->active() || q->isEmpty())
        return;
    try {
        if (strona == 0) {
            if (ui::MessageBox::show(this, kOstrzezenie, QStringLiteral("Usunąć uprawnienie do pracy z wybranym oknem ?"),
                                     ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
                != ui::MessageBox::Button::Yes)
                return;
            dmSql->vUsunWiersz(q);
        } else if (strona == 1) {
            // Granting back is one click away: no question here.
            dmSql->vUsunWiersz(q);
        } else {
            if (ui::MessageBox::show(this, kOstrzezenie, QStringLiteral("Usunąć uprawnienie do pracy z bazą ?"),
                                     ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
                != ui::MessageBox::Button::Yes)
                return;
            dmSql->vUsunBazeUzytkownika(q->fieldByName(QStringLiteral("IDENT")).asInteger());
            const int nr = q->recNo();
            vOtworzZ(q, kBazy, q->sql().last(), m_iUzytkownik);
            if (!q->isEmpty())
                q->setRecNo(qMin(nr, q->recordCount()));
        }
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
        try {
            vOtworzZ(q, strona == 0 ? kOkna : strona == 1 ? kSpecjalne : kBazy, q->sql().last(), m_iUzytkownik);
        } catch (const std::exception &) {
        }
    }
}

void TfrmUprawnienia::vDodajWszystko(int iWartosc)
{
    const int strona = pgUprawnienie->currentIndex();
    if (strona == 2)
        return;
    fb::Query *q = listaStrony(strona);
    const QString porzadek = q->sql().isEmpty() ? QString() : q->sql().last();
    q->close();
    try {
        dmSql->vDodajWszystkieUprawnienia(strona == 0, m_iUzytkownik, iWartosc);
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
    }
    try {
        vOtworzZ(q, strona == 0 ? kOkna : kSpecjalne, porzadek, m_iUzytkownik);
        q->last();
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
    }
}

void TfrmUprawnienia::actUsunWszystkoExecute()
{
    const int strona = pgUprawnienie->currentIndex();
    if (strona == 2)
        return;
    fb::Query *q = listaStrony(strona);
    const QString porzadek = q->sql().last();
    q->close();
    try {
        dmSql->vUsunWszystkieUprawnienia(strona == 0, m_iUzytkownik);
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
    }
    try {
        vOtworzZ(q, strona == 0 ? kOkna : kSpecjalne, porzadek, m_iUzytkownik);
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
    }
}

void TfrmUprawnienia::AddMultiRigths(const QString &sPole, int iWartosc)
{
    if (pgUprawnienie->currentIndex() != 0 || !kFlagi.contains(sPole))
        return;
    static const QHash<QString, QString> nazwy{{QStringLiteral("PODGLAD"), QStringLiteral("podgląd")},
                                               {QStringLiteral("EDYCJA"), QStringLiteral("edycja")},
                                               {QStringLiteral("DOPIS"), QStringLiteral("dopis")},
                                               {QStringLiteral("USUWANIE"), QStringLiteral("usuń")}};
    const QString pytanie = QStringLiteral("Czy chcesz nadać wszystkim oknom ") + nazwy.value(sPole)
                            + (iWartosc ? QStringLiteral(" na TAK ?") : QStringLiteral(" na NIE ?"));
    if (!ui::confirm(this, kOstrzezenie, pytanie))
        return;
    fb::Query *q = dmSql->queFormWork;
    const int nr = q->recNo();
    const QString porzadek = q->sql().last();
    q->close();
    try {
        dmSql->vUstawFlageOkien(sPole, m_iUzytkownik, iWartosc);
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, QStringLiteral("frmUprawnienia->AddMultiRigths(...)\n\n") + ui::failureText(e));
    }
    try {
        vOtworzZ(q, kOkna, porzadek, m_iUzytkownik);
        if (nr > 0 && !q->isEmpty())
            q->setRecNo(qMin(nr, q->recordCount()));
    } catch (const std::exception &e) {
        ui::error(this, kOstrzezenie, ui::failureText(e));
    }
}
