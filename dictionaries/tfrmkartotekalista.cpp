#include "tfrmkartotekalista.h"
#include "tdmkartoteka.h"

#include "bases/qzbazy.h"
#include "tfrmkartotekadane.h"

#include "corelib/cdane.h"
#include "corelib/lists/zawezenie.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TfrmKartotekaLista::TfrmKartotekaLista(QWidget *owner, bool choice, const Opis &opis, const QString &sPole,
                                       const QString &sWartoscWpisana)
    : ui::MdiChild(opis.sKlasa), bWybor(choice), m_opis(opis), m_owner(owner)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    m_lista.sSortuj = m_lista.sSzukana = opis.sSortowanie;
    m_lista.sPolaCheckbox = opis.sPolaCheckbox;
    lstWydruk = new QStringList;
    // Has to come before the SQL part, which uses queData and chbPodpowiedz, both created in
    // vBuduj.
    vBuduj();
    setMinimumSize(750, 500);
    move(0, 0);
    resize(minimumSize());

    // The condition is put in parentheses because more may be joined to it with AND. Without them,
    // "A = 1 OR B = 2" followed by AND would tie the addition to the second half only.
    QString sLinia0 = QStringLiteral(" SELECT * FROM ") + opis.sTabela;
    if (!opis.sWarunek.isEmpty())
        sLinia0 += QStringLiteral(" WHERE (") + opis.sWarunek + QLatin1Char(')');
    QString sLinia1 = opis.sPorzadek.isEmpty() ? QStringLiteral(" ORDER BY ") + m_lista.sSortuj + QStringLiteral(" ASC")
                                               : opis.sPorzadek;
    // The field name is joined into the SQL text, so it has to pass as an identifier; the value
    // goes in as a parameter. A name that fails opens the list whole, in its usual order.
    const bool bZawezenie = !sPole.isEmpty() && qz::bIdentyfikator(sPole);
    // A text the database cannot search for opens the list whole.
    const QString sWartosc = bZawezenie && bZawezenieWykonalne(this, sPole, sWartoscWpisana) ? sWartoscWpisana : QString();
    // The sort and search columns follow the narrowing field even when the value is empty, so that
    // they agree with the ORDER BY set here.
    if (bZawezenie) {
        m_lista.sSortuj = m_lista.sSzukana = sPole;
        sLinia1 = QStringLiteral("ORDER BY ") + sPole + QStringLiteral(" ASC");
        if (!sWartosc.isEmpty()) {
            sLinia0 += (opis.sWarunek.isEmpty() ? QStringLiteral(" WHERE UPPER(") : QStringLiteral(" AND UPPER("))
                       + sPole + QStringLiteral(") CONTAINING UPPER(:WARTOSC)");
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
            updOwn = dmMain->updStworzUpdate(this, opis.wzor, opis.sNazwaUpdate);
            queData->setUpdateObject(updOwn);
        }
        queData->setSql(QStringList{sLinia0, sLinia1});
        if (bZawezenie && !sWartosc.isEmpty())
            queData->paramByName(QStringLiteral("WARTOSC")).setValue(sWartosc);
        queData->open();
        // Remembers the row that matches the value passed in. A picker closed without a choice can
        // hand this ID back, depending on bezWyboru.
        if (bZawezenie && !sWartosc.isEmpty()
            && queData->locate(sPole, sWartosc, fb::LocateOptions{true, false}))
            iIDZnaleziony = iBiezaceID();
    } catch (const std::exception &e) {
        ui::showMessage(this, m_opis.sPrefiks + QStringLiteral("->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    setCaption(opis.sTytul);
    if (dmMain)
        dmMain->vUpdateSQL(this, queData->sql());
}

TfrmKartotekaLista::~TfrmKartotekaLista()
{
    delete lstWydruk;
}

// Creates the actions first, because the search bar, the buttons and the menu are all built from
// them. The grid gets its data source here, but its columns are left to the derived class, whose
// constructor runs later.
void TfrmKartotekaLista::vBuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(pal);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    QStringLiteral("Ctrl+Del - Usuń"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10),
                       QStringLiteral("Ctrl+W - Wybierz"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      QStringLiteral("Ctrl+P - Drukuj"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actSQL = akcja("actSQL", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F),
                     QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Filtr włącz / wyłącz"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - Włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    // F1 is bound only if the description allows both help and its key; with help alone the button
    // works without a shortcut.
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), m_opis.bPomoc && m_opis.bKlawiszPomocy ? QKeySequence(Qt::Key_F1) : QKeySequence());

    connect(actDodaj, &QAction::triggered, this, [this] { vDodaj(); });
    connect(actUsun, &QAction::triggered, this, [this] { vUsun(); });
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actSQL, &QAction::triggered, this, [this] { vOdswiez(); });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });
    connect(actFiltr, &QAction::triggered, this, [this] { vWybierzFiltr(); });
    connect(actFiltrOn, &QAction::triggered, this, [this] { vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { vPokazFiltr(); });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain && m_opis.bPomoc)
            dmMain->ShowHelpWindow(this, QStringLiteral("Html/Kartoteki.html"));
    });

    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    edtTekst = pasek.edtTekst;
    btnCzysc = pasek.btnCzysc;
    btnFiltr = pasek.btnFiltr;
    btnFiltrOn = pasek.btnFiltrOn;
    btnShowFilter = pasek.btnShowFilter;
    btnHelp = pasek.btnHelp;
    btnHelp->setVisible(m_opis.bPomoc);
    chbPodpowiedz = ui::named(new QCheckBox(pnlTop), QStringLiteral("chbPodpowiedz"));
    chbPodpowiedz->setText(QStringLiteral("Zawężenie do :"));
    chbPodpowiedz->setStyleSheet(QStringLiteral("QCheckBox { color: red; font-weight: bold; }"));
    chbPodpowiedz->hide();
    // Goes in front of the last two items of the bar: with 8 items in the layout it is inserted at
    // index 6.
    if (auto *gora = qobject_cast<QHBoxLayout *>(pnlTop->layout()))
        gora->insertWidget(gora->count() - 2, chbPodpowiedz);
    // Lifts the narrowing: sZapytanie does not include it, so the refresh reads the whole list.
    // The current row's ID is saved first so that the cursor stays on the same row.
    connect(chbPodpowiedz, &QCheckBox::clicked, this, [this] {
        bPozycjonuj = true;
        iZapamietaneID = iBiezaceID();
        chbPodpowiedz->hide();
        vOdswiez();
    });
    edtTekst->installEventFilter(this);

    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    connect(dscData, &fb::DataSource::dataChanged, this, [this](fb::Field *) {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscData, grdGrid);
    });
    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setDataSource(dscData);
    // The sort arrow marks the sort column; Shift with an arrow is this window's own (eventFilter).
    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); },
                             CObslugaListy::Strzalka::NaSortowanej);
    // Enter and a double click share one meaning: choose the row in a picker, edit it in a
    // stand-alone list.
    m_obsluga.klawisze.enter = [this] { bWybor ? vWybierz() : vZmien(); };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.vPodlaczEdycje();
    m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { vWybierzFiltr(); }, [this] { vOdswiez(); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? vWybierz() : vZmien(); });

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza zmien = qz::przycisk(this, actZmien, QStringLiteral("btnZmien"), QStringLiteral("lblZmien"),
                                                    QStringLiteral("F2"), przyciski, 3);
    const qz::PrzyciskKlawisza usun = qz::przycisk(this, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"),
                                                   QStringLiteral("Ctrl+Del"), przyciski, 1);
    const qz::PrzyciskKlawisza dodaj = qz::przycisk(this, actDodaj, QStringLiteral("btnDodaj"), QStringLiteral("lblDodaj"),
                                                    QStringLiteral("Ins"), przyciski, 2);
    const qz::PrzyciskKlawisza drukuj = qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"),
                                                     QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11);
    const qz::PrzyciskKlawisza wybierz = qz::przycisk(this, actWybierz, QStringLiteral("btnWybierz"),
                                                      QStringLiteral("lblWybierz"), QStringLiteral("F10"), przyciski, 4);
    btnZmien = zmien.przycisk;
    btnUsun = usun.przycisk;
    btnDodaj = dodaj.przycisk;
    btnDrukuj = drukuj.przycisk;
    btnWybierz = wybierz.przycisk;
    lblWybierz = wybierz.etykieta;
    QWidget *tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {zmien, usun, dodaj, drukuj, wybierz});
    tlbToolbar->setFixedHeight(50);
    btnWybierz->setVisible(bWybor);
    lblWybierz->setVisible(bWybor);
    // Hiding a button does not stop its action's shortcut, so the actions are disabled as well,
    // here and for adding and deleting below. Otherwise F10, Ins or Ctrl+Del would still trigger
    // them.
    actWybierz->setEnabled(bWybor);
    for (QWidget *w : {static_cast<QWidget *>(btnDodaj), static_cast<QWidget *>(dodaj.etykieta)})
        w->setVisible(m_opis.bDodawanie);
    for (QWidget *w : {static_cast<QWidget *>(btnUsun), static_cast<QWidget *>(usun.etykieta)})
        w->setVisible(m_opis.bUsuwanie);
    actDodaj->setEnabled(m_opis.bDodawanie);
    actUsun->setEnabled(m_opis.bUsuwanie);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlTop);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(tlbToolbar);

    ui::ImageList *popup = dmMain ? dmMain->PobierzPopUp() : nullptr;
    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    // An action keeps the icon it has if the popup image list is missing or holds nothing at that
    // index.
    auto pozycja = [&](QAction *a, int iObraz) {
        if (popup && !popup->icon(iObraz).isNull())
            a->setIcon(popup->icon(iObraz));
        PopUp->addAction(a);
    };
    if (m_opis.bDodawanie)
        pozycja(actDodaj, 0);
    if (m_opis.bUsuwanie)
        pozycja(actUsun, 1);
    pozycja(actZmien, 2);
    if (bWybor)
        PopUp->addAction(actWybierz);
    pozycja(actDrukuj, 3);
    PopUp->addSeparator();
    pozycja(actSQL, 7);
    pozycja(actKolumny, 5);
    pozycja(actFiltr, 6);
    PopUp->addAction(actExcel);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });
}

// Gives 0 as the fallback, which the rest of the class treats as "no row".
int TfrmKartotekaLista::iBiezaceID() const
{
    return qz::iIDBiezacy(queData, 0);
}

QString TfrmKartotekaLista::sZapytanie() const
{
    QString s = QStringLiteral(" SELECT * FROM ") + m_opis.sTabela;
    if (!m_opis.sWarunek.isEmpty())
        s += QStringLiteral(" WHERE (") + m_opis.sWarunek + QLatin1Char(')');
    if (m_lista.m_filtr.bWlaczony())
        s += (m_opis.sWarunek.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + m_lista.m_filtr.sWarunek;
    return s;
}

// Reads the list again. A caller that wants to stay on a row sets bPozycjonuj and iZapamietaneID
// first; a plain refresh leaves the cursor wherever open() puts it.
void TfrmKartotekaLista::vOdswiez()
{
    // Must happen while the query is still open, since the ID comes from its current row. An ID
    // already set by the caller is kept.
    if (iZapamietaneID == 0)
        iZapamietaneID = iBiezaceID();
    // Holds the linked controls still while the query is closed, reopened and moved. Errors are
    // caught inside, so enableControls at the end is reached after a failed open too.
    queData->disableControls();
    try {
        if (queData->active())
            queData->close();
        QStringList &linie = queData->sql();
        while (linie.size() < 2)
            linie.append(QString());
        linie[0] = sZapytanie();
        queData->open();
        if (bPozycjonuj) {
            queData->locate(QStringLiteral("ID"), iZapamietaneID, fb::LocateOptions{true, false});
            bPozycjonuj = false;
            iZapamietaneID = 0;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, m_opis.sPrefiks + QStringLiteral("->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    // If the open failed with bPozycjonuj still set, the ID is kept and the next refresh can go to
    // that row. In a plain refresh on row 12 the ID becomes 12 above, is not used, and returns to
    // 0 here.
    iZapamietaneID = bPozycjonuj ? iZapamietaneID : 0;
    queData->enableControls();
}

// Sorts by a column, called for a title click and for Shift with an arrow. The name ends up in the
// ORDER BY, so anything that is not an identifier is turned away first.
void TfrmKartotekaLista::vKliknietoTytul(const QString &sPole)
{
    if (!qz::bIdentyfikator(sPole))
        return;
    bPozycjonuj = true;
    iZapamietaneID = iBiezaceID();
    vCzysc();
    m_lista.okno = this;
    m_lista.vLiniaSortowania(queData, 1);
    // bSortuj gets the work as two callbacks: the first writes the ORDER BY for the column, with
    // the form depending on whether it is a text field, and the second refreshes the list and
    // reports success by whether the query is open.
    const bool bPosortowano = m_lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            const bool bTekst = m_lista.bPoleTekstowe(queData->active() ? queData->findField(sPole) : nullptr);
            return (bTekst ? QStringLiteral("ORDER BY ") : QStringLiteral(" ORDER BY ")) + m_lista.sPorzadek(sPole, bTekst);
        },
        [this] {
            vOdswiez();
            return queData->active();
        });
    bPozycjonuj = false;
    if (!bPosortowano)
        return;
    // Reached only after a successful sort, so a failed one leaves the search column and the
    // controls above the grid as they were.
    m_lista.sSzukana = sPole;
    const int i = m_lista.iZaznaczKolumne(grdGrid, sPole);
    if (i >= 0 && dmMain)
        dmMain->vGenerateControls(pnlTop, grdGrid, grdGrid->dataColumnAt(i), m_lista.sPolaCheckbox);
    chbPodpowiedz->hide();
    btnHelp->setVisible(m_opis.bPomoc);
}

// Opens the editor for the current row or for a new one. The list stays disabled until the
// editor's closing enables it again, which keeps the shared query from being moved in the
// meantime.
void TfrmKartotekaLista::vOtworzEdytor(bool bEdycja)
{
    // An edit needs a current row. ID 0 normally means there is none, but a dictionary that really
    // stores a row with ID 0 can allow it through bZmianaZerowego.
    if (bEdycja && (!queData->active() || queData->isEmpty() || (iBiezaceID() == 0 && !m_opis.bZmianaZerowego)))
        return;
    if (!qz::bMaPrawo(this, formClassName(), qz::Prawo::DopisEdycja))
        return;
    TfrmKartotekaDane *edytor = nullptr;
    try {
        edytor = utworzEdytor(bEdycja);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    if (!edytor)
        return;
    // Only after the editor exists: its constructor reads which control of the list has the focus,
    // and if creation fails the list must stay usable.
    setEnabled(false);
    edytor->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmKartotekaLista::vDodaj()
{
    if (m_opis.bDodawanie)
        vOtworzEdytor(false);
}

void TfrmKartotekaLista::vZmien()
{
    vOtworzEdytor(true);
}

// The checks run from cheap to final: a row to delete, the user's right, the question, then the
// dictionary's own bMoznaUsunac. Nothing is touched until all of them agree.
void TfrmKartotekaLista::vUsun()
{
    if (!m_opis.bUsuwanie || !queData->active() || queData->isEmpty() || iBiezaceID() == 0)
        return;
    if (!qz::bMaPrawo(this, formClassName(), qz::Prawo::Usuwanie))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), m_opis.sPytanieUsun, ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    if (!bMoznaUsunac())
        return;
    try {
        TdmKartoteka::vUsunWiersz(queData, true);
    } catch (const std::exception &e) {
        // Virtual, so a dictionary can show its own message and decide where the cursor goes after
        // the failure.
        vBladUsuwania(e);
    }
}

void TfrmKartotekaLista::vBladUsuwania(const std::exception &blad)
{
    ui::MessageBox::show(this, QStringLiteral("Usuwanie"),
                         QStringLiteral("Nie można usunąć rekordu.\n\n") + TdmMain::sOpisBledu(blad),
                         ui::MessageBox::Icon::Error);
    // Without positioning, the refresh does not look for the row whose delete failed.
    bPozycjonuj = false;
    vOdswiez();
}

// Only marks the choice; closing reads the current row's ID when it sees the 2.
void TfrmKartotekaLista::vWybierz()
{
    if (!bWybor)
        return;
    iWybrany = 2;
    close();
}

// The list passed to PrintData starts with the PARAMS_END line, then takes the sort order and, if
// a filter gives any, its description lines. It is one member list reused for each printout, so it
// is cleared first.
void TfrmKartotekaLista::vDrukuj()
{
    if (!dmMain)
        return;
    lstWydruk->clear();
    lstWydruk->append(QStringLiteral("PARAMS_END"));
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, m_lista.sSortuj, m_lista.bRosnaco);
    if (std::unique_ptr<QStringList> linie = dmMain->BuildUserDefFilter(m_lista.m_filtr.iId))
        lstWydruk->append(*linie);
    dmMain->PrintData(this, queData, lstWydruk);
}

// Takes over the filter chosen by the user; 0 means cleared. Resetting iAktywacja keeps
// FormActivate from applying the same choice a second time.
void TfrmKartotekaLista::vFiltrWybrany(int iIdFiltra)
{
    Tag = iIdFiltra;
    iAktywacja = 0;
    m_lista.m_filtr.vUstaw(iIdFiltra, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    m_obsluga.vIkonaFiltra();
    // Cleared, the list stays as it is until it is read again.
    if (iIdFiltra != 0)
        vOdswiez();
}

void TfrmKartotekaLista::vWybierzFiltr()
{
    if (!dmMain)
        return;
    // Marks that a chooser is open, so that FormActivate knows to read the Tag if the chooser has
    // not reported by then. It is set before the chooser starts because the report may come during
    // the call.
    iAktywacja = 100;
    dmMain->vUserFilterRun(this);
}

// When bPrzelacz answers true, the chooser opens and nothing is refreshed here; otherwise the list
// is read again with the filter in its new state and the icon follows.
void TfrmKartotekaLista::vPrzelaczFiltr()
{
    if (m_lista.m_filtr.bPrzelacz()) {
        vWybierzFiltr();
        return;
    }
    vOdswiez();
    m_obsluga.vIkonaFiltra();
}

void TfrmKartotekaLista::vPokazFiltr()
{
    std::unique_ptr<QStringList> linie = dmMain ? dmMain->BuildUserDefFilter(m_lista.m_filtr.iId) : nullptr;
    if (linie)
        ui::MessageBox::show(this, QStringLiteral("FILTR"), linie->join(QLatin1Char('\n')), ui::MessageBox::Icon::Warning);
    else
        ui::MessageBox::show(this, QStringLiteral("FILTR"), QStringLiteral("NIE ZASTOSOWANO FILTRA"));
}

void TfrmKartotekaLista::vCzysc()
{
    m_obsluga.vCzysc();
}

// The tab and the activation handler are set up once, on the first show inside a main window;
// without the flag, hiding and showing the window would add them again.
void TfrmKartotekaLista::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Runs on each activation of the window: settles an open filter choice, then reopens the query if
// something has closed it, which also gives a failed first open another try.
void TfrmKartotekaLista::FormActivate()
{
    // The chooser normally reports through vFiltrWybrany; a chooser that only left the Tag is read here.
    if (iAktywacja == 100)
        vFiltrWybrany(Tag);
    iAktywacja = 0;
    grdGrid->setVisible(true);
    try {
        if (!queData->active())
            queData->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, m_opis.sPrefiks + QStringLiteral("->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// In picker mode the owner is enabled again and its Tag gets the answer: the current ID after a
// choice, otherwise what bezWyboru asks for, that is the ID found at opening or 0. With another
// setting the Tag keeps its value.
void TfrmKartotekaLista::closing()
{
    if (bWybor && m_owner) {
        m_owner->setEnabled(true);
        if (iWybrany == 2)
            qz::vUstawTag(m_owner, iBiezaceID());
        else if (m_opis.bezWyboru == BezWyboru::IdZnalezionego)
            qz::vUstawTag(m_owner, iIDZnaleziony);
        else if (m_opis.bezWyboru == BezWyboru::Zero)
            qz::vUstawTag(m_owner, 0);
    }
    if (dmMain) {
        dmMain->vZapiszGrid(grdGrid, formClassName());
        dmMain->vRemoveWindowTab(this);
        // Only a picker brings its owner's tab forward, and only when that owner is itself a
        // window of the main form.
        if (auto *o = qobject_cast<ui::MdiChild *>(m_owner.data()); bWybor && o && o->isMdiChild())
            dmMain->vFindWindowTab(o);
    }
    delete lstWydruk;
    // The destructor deletes this pointer as well; null makes that second delete do nothing.
    lstWydruk = nullptr;
}

// Handles plain Delete in the search box and the keys of the grid. Returning true swallows the
// key; anything else goes on to the base class.
bool TfrmKartotekaLista::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Without modifiers only, so Ctrl+Del stays free for deleting the row. The whole search is
    // cleared, not one character.
    if (obiekt == edtTekst && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(zdarzenie)->modifiers() == Qt::NoModifier) {
        vCzysc();
        return true;
    }
    if (obiekt != grdGrid)
        return ui::MdiChild::eventFilter(obiekt, zdarzenie);
    if (zdarzenie->type() == QEvent::KeyPress) {
        // Remembers the search column as the key goes down, so that the release below can tell
        // whether the key changed it.
        m_sSzukajPrzed = m_lista.sSzukana;
        if (m_obsluga.klawisze.bObsluz(zdarzenie))
            return true;
    } else if (zdarzenie->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        const int iKlawisz = k->key();
        const bool bStrzalka = iKlawisz == Qt::Key_Up || iKlawisz == Qt::Key_Down || iKlawisz == Qt::Key_Left
                               || iKlawisz == Qt::Key_Right;
        // Acts on the release and ignores auto-repeat, so holding Shift with an arrow does not
        // sort, and read the table again, for each repeated key.
        if (bStrzalka && (k->modifiers() & Qt::ShiftModifier) && !k->isAutoRepeat() && dmMain) {
            int iK = iKlawisz;
            QString sNowa = m_lista.sSzukana;
            dmMain->vNawigacjaGrida(grdGrid, iK, k->modifiers(), grdGrid, sNowa);
            const int iWybrana = grdGrid->selectedIndex();
            if (iWybrana >= 0) {
                // The sort that follows is ascending by the column now selected.
                const QString sPole = grdGrid->dataColumnAt(iWybrana).fieldName;
                if (sPole == m_lista.sSortuj)
                    m_lista.bRosnaco = false;
                vKliknietoTytul(sPole);
            }
        }
        // Text typed for one column makes no sense in another, so the search is cleared once the
        // column differs from the one noted at the key press.
        if (m_lista.sSzukana != m_sSzukajPrzed)
            vCzysc();
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}
