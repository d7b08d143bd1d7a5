/*
 * Runs the window in which one filter and its conditions are edited, working directly on dmMain's
 * shared queries: queFiltr holds the header record, queFiltrPoz the condition rows. The
 * constructor opens or inserts the header, reads the field catalogue and loads the conditions,
 * which are then added or changed in a TfrmFiltrPoz window that reports back to vPoPozycji(). A
 * new header has to go through vZapis() before its first condition, because that is where it gets
 * its number. m_zapisany and m_zmieniony carry the state to the end: canClose() reads them to
 * decide whether to ask, and closing() uses m_zapisany to keep or drop the work.
 */
#include "tfrmfiltrdane.h"

#include "corelib/cdane.h"
#include "tfrmfiltr.h"
#include "tfrmfiltrpoz.h"

#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/buttonlibrary.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

// closing() and the destructor reset this pointer only when it still holds the window going away,
// so a pointer to another editor is left alone.
TfrmFiltrDane *frmFiltrDane = nullptr;

namespace {

const QColor kTlo(226, 226, 226);

// Looks at the current row of queFiltrPoz, so the result changes meaning whenever the cursor
// moves. findField may give null; liczba() checks for that, while code that writes through pole()
// needs the query open with the named column.
fb::Field *pole(const char *nazwa) { return dmMain->queFiltrPoz->findField(QString::fromLatin1(nazwa)); }
// A missing column, a NULL and a stored 0 all come back as 0. Callers use this to treat
// liczba("ID") == 0 as having no usable row.
int liczba(const char *nazwa)
{
    fb::Field *f = pole(nazwa);
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// The query is only configured here, not opened. Its database, transaction and text are set
// together at the end, so every false return leaves the caller's query untouched.
bool TfrmFiltrDane::bZapytanieOkna(fb::Query *zapytanie, const QString &sZapytanie, const QString &sKlasa)
{
    if (!dmMain || !zapytanie)
        return false;
    QString sql = sZapytanie;
    // The form registry is consulted only when no statement was given; a blank string counts as
    // none. From the registered row SQL wins, and MAIN_SQL is taken when SQL is NULL or blank.
    if (sql.trimmed().isEmpty() && !sKlasa.isEmpty()) {
        auto forma = TdmMain::sqlOtworz(dmMain->dbRodzic, dmMain->tsnRodzic,
                                        QStringLiteral("SELECT FIRST 1 SQL, MAIN_SQL FROM AD_FORM WHERE FORM = ? ORDER BY ID"),
                                        {sKlasa}, false);
        if (forma && !forma->eof())
            sql = forma->field(0).isNull() || forma->field(0).asString().trimmed().isEmpty() ? forma->field(1).asString()
                                                                                              : forma->field(0).asString();
    }
    // Checked again because the lookup may have found no row, or a row with both columns empty.
    if (sql.trimmed().isEmpty())
        return false;
    const int iFrom = sql.toUpper().indexOf(QLatin1String("FROM"));
    if (iFrom < 0)
        return false;
    // Skips the four letters of FROM and tests what follows. For "select * from ad_form" the rest
    // becomes "AD_FORM", which selects the administration database; "FROM KLIENT" gives "KLIENT"
    // and selects the main one.
    const bool bAdmin = sql.mid(iFrom + 4).trimmed().toUpper().startsWith(QLatin1String("AD_"));
    zapytanie->setDatabase(bAdmin ? dmMain->dbRodzic : dmMain->dbGlowna);
    zapytanie->setTransaction(bAdmin ? dmMain->tsnFiltr : dmMain->tsnGlowna);
    zapytanie->setSql(sql);
    return true;
}

// The widgets and actions are built first and the data is touched last. m_idFormy has to be known
// before the new record is filled and before vCreateQuery() runs, and m_idFiltra before
// vInicjacja().
TfrmFiltrDane::TfrmFiltrDane(ui::MdiChild *owner, const QString &sZapytanie, const QString &sKlasa, int iZmiana)
    : ui::MdiChild(QStringLiteral("TfrmFiltrDane")), m_zapytanie(sZapytanie), m_klasa(sKlasa), m_zmiana(iZmiana)
{
    setOwnerForm(owner);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kTlo);
    setPalette(paleta);
    setMinimumSize(675, 450);

    fb::Query *filtr = dmMain->queFiltr;
    TfrmFiltr::vPrzygotujQueFiltr();
    QString sNazwaOkna;
    if (!sKlasa.isEmpty()) {
        // If the class is not registered, m_idFormy stays 0. vCreateQuery() then ignores the
        // class, and bSprawdzDane() refuses a new filter because its ID_FORMY is below 1.
        auto forma = TdmMain::sqlOtworz(dmMain->dbRodzic, dmMain->tsnRodzic,
                                        QStringLiteral("SELECT FIRST 1 ID, NAZWA FROM AD_FORM WHERE FORM = ? ORDER BY ID"),
                                        {sKlasa}, false);
        if (forma && !forma->eof()) {
            m_idFormy = forma->field(0).asInteger();
            sNazwaOkna = forma->field(1).asString();
        }
    }

    // Header.
    edtNazwa = ui::named(new QLineEdit, QStringLiteral("edtNazwa"));
    edtFormatka = ui::named(new QLineEdit(sNazwaOkna), QStringLiteral("edtFormatka"));
    edtFormatka->setEnabled(false);
    QPalette pi = edtFormatka->palette();
    // The field is permanently disabled, so the colours go into the Disabled group of the palette;
    // setting the normal group would not change how it is drawn.
    pi.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 225));
    pi.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    edtFormatka->setPalette(pi);
    edtOpis = ui::named(new QLineEdit, QStringLiteral("edtOpis"));
    new ui::FieldLink(edtNazwa, dmMain->dscFiltr, QStringLiteral("NAZWA"));
    new ui::FieldLink(edtOpis, dmMain->dscFiltr, QStringLiteral("OPIS"));
    rgAktywny = ui::named(new QGroupBox(QStringLiteral(" Aktywny ")), QStringLiteral("rgAktywny"));
    rbTak = ui::named(new QRadioButton(QStringLiteral("Tak")), QStringLiteral("rbTak"));
    rbNie = ui::named(new QRadioButton(QStringLiteral("Nie")), QStringLiteral("rbNie"));
    auto *uAktywny = new QHBoxLayout(rgAktywny);
    uAktywny->addWidget(rbTak);
    uAktywny->addWidget(rbNie);
    // Leaves the record alone when the stored value already matches. Clicking the button that is
    // already chosen would otherwise start an edit, and canClose() would take that for an unsaved
    // change. A NULL never counts as a match, so the first click writes a definite 1 or 0.
    auto zapiszAktywny = [this](bool bTak) {
        fb::Query *q = dmMain->queFiltr;
        if (!q->active())
            return;
        fb::Field &f = q->fieldByName(QStringLiteral("AKTYWNY"));
        if (!f.isNull() && (f.asInteger() == 1) == bTak)
            return;
        if (!q->isEditing())
            q->edit();
        f.setAsInteger(bTak ? 1 : 0);
    };
    // The clicked signal is used because setChecked() does not emit it, so setting the buttons
    // from the record later in the constructor does not write back to that record.
    connect(rbTak, &QRadioButton::clicked, this, [zapiszAktywny] { zapiszAktywny(true); });
    connect(rbNie, &QRadioButton::clicked, this, [zapiszAktywny] { zapiszAktywny(false); });
    auto pomoc = ui::helpButton(this, dmMain->PobierzFiltry(), QStringLiteral("HTML/Wydruki.html"));
    actHelp = pomoc.action;
    btnHelp = pomoc.button;
    auto *pnlFiltr = ui::named(new QWidget, QStringLiteral("pnlFiltr"));
    auto *naglowek = new QGridLayout(pnlFiltr);
    naglowek->addWidget(new QLabel(QStringLiteral("Nazwa")), 0, 0);
    naglowek->addWidget(edtNazwa, 0, 1);
    naglowek->addWidget(new QLabel(QStringLiteral("Formatka")), 1, 0);
    naglowek->addWidget(edtFormatka, 1, 1);
    naglowek->addWidget(rgAktywny, 0, 2, 2, 1);
    naglowek->addWidget(btnHelp, 0, 3, Qt::AlignRight | Qt::AlignTop);
    naglowek->addWidget(new QLabel(QStringLiteral("Opis")), 2, 0);
    naglowek->addWidget(edtOpis, 2, 1, 1, 3);
    naglowek->setColumnStretch(1, 1);

    // Conditions.
    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->fixedColor = 14606046;
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("ID_FILTR"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("ID_NAD"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("ID_RELACJI"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("CZY_POLE"), QStringLiteral("Pole"), 40),
                         ui::GridColumn(QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 70),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 100),
                         ui::GridColumn(QStringLiteral("TABELA"), QStringLiteral("Tabela"), 100),
                         ui::GridColumn(QStringLiteral("KOLUMNA"), QStringLiteral("Kolumna"), 100),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Relacja"), 158),
                         ui::GridColumn(QStringLiteral("TYP"), QStringLiteral("Typ"), 30),
                         ui::GridColumn(QStringLiteral("OPERATOR"), QStringLiteral("Operator"), 60),
                         ui::GridColumn(QStringLiteral("WARTOSC_POLA"), QStringLiteral("Wartość domyślna"), 400)});
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *, const ui::GridDrawState &s) {
        vRysuj(p, r, kol, s);
    };
    // A double click acts on the cell's column. In OPERATOR the value flips: AND becomes OR, while
    // OR or an empty operator becomes AND. The ID is tested first so that the operator is not read
    // when there is no usable row. vUpdateOperator() may still decline the change.
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        const QString sPole = grdGrid->columnFieldName(i.column());
        if (sPole == QLatin1String("AKTYWNY"))
            vUpdateActive();
        else if (sPole == QLatin1String("OPERATOR"))
            vUpdateOperator(liczba("ID") && pole("OPERATOR")->asString() == QLatin1String("AND") ? QStringLiteral("OR")
                                                                                                  : QStringLiteral("AND"));
    });

    // Actions.
    auto zapisz = ui::saveButton(this, dmMain->PobierzPrzyciski());
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    auto anuluj = ui::cancelButton(this, dmMain->PobierzPrzyciski());
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    actZapisz->setText(QStringLiteral("&Zapisz"));
    connect(actZapisz, &QAction::triggered, this, [this] { vZapis(true); });
    // Cancelling is an ordinary close, so canClose() still gets to ask about unsaved work.
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    actDodajPole = ui::namedAction(this, QStringLiteral("actDodajPole"), QStringLiteral("Dodaj pole"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Insert), QStringLiteral("Ctrl+Ins - Dodaj pole z listy pól"));
    actDodajOgr = ui::namedAction(this, QStringLiteral("actDodajOgr"), QStringLiteral("Dodaj ograniczenie"),
                                  QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj ograniczenie na pole"));
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                              QStringLiteral("Ctrl+Del - Usuń"));
    actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2),
                               QStringLiteral("F2 - Zmiana"));
    actLub = ui::namedAction(this, QStringLiteral("actLub"), QStringLiteral("Operator Lub"), QKeySequence(Qt::CTRL | Qt::Key_L),
                             QStringLiteral("Ctrl+L- Dodaj operator OR"));
    actOraz = ui::namedAction(this, QStringLiteral("actOraz"), QStringLiteral("Operator Oraz"), QKeySequence(Qt::CTRL | Qt::Key_O),
                              QStringLiteral("Ctrl+O - Dodaj operator AND"));
    actUsunWszystkie = ui::namedAction(this, QStringLiteral("actUsunWszystkie"), QStringLiteral("Usuń wszystkie"),
                                       QKeySequence(Qt::CTRL | Qt::Key_W));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actZastosuj = ui::namedAction(this, QStringLiteral("actZastosuj"), QStringLiteral("Zastosuj"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    pmiTest = ui::namedAction(this, QStringLiteral("pmiTest"), QStringLiteral("Przetestuj"), QKeySequence(Qt::CTRL | Qt::Key_T));
    // The two arguments are bGlowny and bZmiana: a new main condition, a new restriction, and a
    // change of the current row.
    connect(actDodajPole, &QAction::triggered, this, [this] { vOtworzPozycje(true, false); });
    connect(actDodajOgr, &QAction::triggered, this, [this] { vOtworzPozycje(false, false); });
    connect(actZmien, &QAction::triggered, this, [this] { vOtworzPozycje(true, true); });
    connect(actUsun, &QAction::triggered, this, &TfrmFiltrDane::actUsunExecute);
    connect(actLub, &QAction::triggered, this, [this] { vUpdateOperator(QStringLiteral("OR")); });
    connect(actOraz, &QAction::triggered, this, [this] { vUpdateOperator(QStringLiteral("AND")); });
    connect(actUsunWszystkie, &QAction::triggered, this, &TfrmFiltrDane::actUsunWszystkieExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmFiltrDane::actDrukujExecute);
    connect(pmiTest, &QAction::triggered, this, [this] { ui::showMessage(this, QStringLiteral(" TESTUJ ZASTOSOWANY FILTR SQL")); });

    ui::ImageList *narzedzia = dmMain->PobierzFiltrEdit();
    btnPole = ui::pictureButton(QStringLiteral("btnPole"), actDodajPole, narzedzia, 0);
    btnOgraniczenie = ui::pictureButton(QStringLiteral("btnOgraniczenie"), actDodajOgr, narzedzia, 1);
    btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, narzedzia, 2);
    btnEdycja = ui::pictureButton(QStringLiteral("btnEdycja"), actZmien, narzedzia, 3);
    btnOr = ui::pictureButton(QStringLiteral("btnOr"), actLub, narzedzia, 5);
    btnAnd = ui::pictureButton(QStringLiteral("btnAnd"), actOraz, narzedzia, 4);
    btnOr->setToolTip(QStringLiteral("Ctrl+L- Dodaj operator OR"));
    btnAnd->setToolTip(QStringLiteral("Ctrl+O - Dodaj operator AND"));
    for (QToolButton *b : {btnPole, btnOgraniczenie, btnUsun, btnEdycja, btnOr, btnAnd})
        b->setMinimumSize(34, 33);
    tlbToolbar = ui::named(new QWidget, QStringLiteral("tlbToolbar"));
    // bSprawdzDane() moves the focus to this panel to take it out of the line edits before the
    // data is checked.
    tlbToolbar->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout;
    dol->addLayout(ui::keyedButtonRow({{btnPole, "Ctrl+Ins"}, {btnOgraniczenie, "Ins"}, {btnUsun, "Ctrl+Del"},
                                       {btnEdycja, "F2"}, {btnOr, "Ctrl+L"}, {btnAnd, "Ctrl+O"}}));
    auto *prawy = new QHBoxLayout(tlbToolbar);
    prawy->setContentsMargins(0, 0, 0, 0);
    prawy->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));
    dol->addStretch();
    dol->addWidget(tlbToolbar);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pnlFiltr);
    uklad->addWidget(grdGrid, 1);
    uklad->addLayout(dol);

    PopUp = new QMenu(this);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    PopUp->addAction(actDodajPole);
    PopUp->addAction(actDodajOgr);
    PopUp->addAction(actUsun);
    PopUp->addAction(actZmien);
    QMenu *operatory = PopUp->addMenu(QStringLiteral("Operator"));
    operatory->addAction(actLub);
    operatory->addAction(actOraz);
    PopUp->addSeparator();
    PopUp->addAction(actUsunWszystkie);
    PopUp->addAction(pmiTest);
    PopUp->addAction(actDrukuj);
    PopUp->addAction(actZastosuj);
    ui::assignAccessLetters(operatory);
    ui::keepAccessLetters(PopUp);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PopUp->popup(mapToGlobal(p)); });
    // The grid needs its own handler because a scroll area reports the menu position in viewport
    // coordinates; mapping them through the window would open the menu in the wrong place.
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    // The filter: the current row of the shared list, or a new row in it.
    try {
        if (!filtr->active())
            filtr->open();
        // Remembered before insert() moves to the new row, so that closing() can return to this
        // filter if the new one is abandoned.
        if (!filtr->isEmpty())
            m_idPoprzedni = filtr->fieldByName(QStringLiteral("ID")).asInteger();
        if (m_zmiana == 1) {
            m_idFiltra = m_idPoprzedni;
            setCaption(QStringLiteral("Filtry systemowe : Edycja ") + filtr->fieldByName(QStringLiteral("NAZWA")).asString());
        } else {
            setCaption(QStringLiteral("Filtry systemowe  : Zdefiniuj nowy filtr"));
            // Stands for a filter without a number until vZapis() draws one. The conditions are
            // first queried with this value.
            m_idFiltra = -1;
            // ID is deliberately not among the fields filled here; vZapis() sets it just before
            // posting.
            filtr->insert();
            filtr->fieldByName(QStringLiteral("AKTYWNY")).setAsInteger(1);
            filtr->fieldByName(QStringLiteral("ID_FORMY")).setAsInteger(m_idFormy);
            filtr->fieldByName(QStringLiteral("DODAL")).setAsString(dmMain->PobierzUzytkownik());
            // The time part is fixed at midnight, so only the day is recorded.
            filtr->fieldByName(QStringLiteral("DATA_DODANIA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        }
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrDane(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    // The radio buttons have no FieldLink. They are set from the record once here, and
    // zapiszAktywny carries later clicks the other way.
    const bool bAktywny = filtr->active() && filtr->fieldByName(QStringLiteral("AKTYWNY")).asInteger() == 1;
    rbTak->setChecked(bAktywny);
    rbNie->setChecked(!bAktywny);

    vCreateQuery();
    grdGrid->setDataSource(dmMain->dscFiltrPoz);
    vInicjacja(m_idFiltra);
    {
        // The library object lives only for this block. If it does not load, m_plus stays null and
        // vRysuj() leaves the CZY_POLE cells without a picture.
        const ui::ButtonLibrary biblioteka(TdmMain::sPlikPrzyciskow);
        if (biblioteka.loaded())
            m_plus = biblioteka.picture("I_PLUS");
    }
    resize(675, 450);
    dmMain->vAddWindowTab(this);
}

// Covers a window destroyed without closing() having run; otherwise the global pointer would be
// left dangling.
TfrmFiltrDane::~TfrmFiltrDane()
{
    if (frmFiltrDane == this)
        frmFiltrDane = nullptr;
}

// Fills m_katalog, the list of fields handed to each condition editor. It is cleared first, so
// when no statement is found or reading it fails the catalogue is empty rather than stale. The
// class name is passed on only if the constructor found it registered.
void TfrmFiltrDane::vCreateQuery()
{
    m_katalog.clear();
    try {
        m_zapytanieOkna = std::make_unique<fb::Query>();
        m_zapytanieOkna->setObjectName(QStringLiteral("queOkno"));
        if (bZapytanieOkna(m_zapytanieOkna.get(), m_zapytanie, m_idFormy > 0 ? m_klasa : QString()))
            m_katalog = dmMain->GetQueryFields(m_zapytanieOkna.get());
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrDane->vCreateQuery() \n\n") + TdmMain::sOpisBledu(blad));
    }
}

// Points the condition query at one filter and loads it. Run once at construction and again when a
// new filter receives its number. Later refreshes just close and reopen the query, keeping this
// statement and parameter.
void TfrmFiltrDane::vInicjacja(int iIdFiltra)
{
    try {
        fb::Query *poz = dmMain->queFiltrPoz;
        poz->close();
        // The order matters beyond display: rows sharing an ID_NAD come out next to each other,
        // and both bOstatniNaPoziomie() and actUsunExecute() recognise the end of a group by the
        // first differing ID_NAD.
        poz->setSql(QStringList{QStringLiteral("SELECT * FROM AD_FILTR_POZ WHERE ID_FILTR = :ID_FILTR"),
                                QStringLiteral("ORDER BY ID_NAD, ID")});
        poz->paramByName(QStringLiteral("ID_FILTR")).setValue(iIdFiltra);
        if (!dmMain->queFiltrRelacja->active())
            dmMain->queFiltrRelacja->open();
        poz->open();
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" fmrFiltrDane->vInicjacja(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

// Gathers all errors before showing them, so the user sees one message. The name is checked in the
// line edit, the form in the record, which is why queFiltr must be open for the check to pass.
bool TfrmFiltrDane::bSprawdzDane()
{
    tlbToolbar->setFocus();
    // Text typed but not yet passed on is pushed into the record here, so that a following post()
    // includes it.
    for (QLineEdit *e : {edtNazwa, edtOpis})
        if (ui::FieldLink *l = ui::FieldLink::of(e); l && l->modified())
            l->updateRecord();
    QStringList bledy;
    fb::Query *q = dmMain->queFiltr;
    if (edtNazwa->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole nazwa nie może być puste! \n");
    fb::Field *forma = q->active() ? q->findField(QStringLiteral("ID_FORMY")) : nullptr;
    if (!forma || forma->isNull() || forma->asInteger() < 1)
        bledy << QStringLiteral(". Pole formatka nie może być puste! \n");
    if (bledy.isEmpty())
        return true;
    QString sTekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // Each message begins with a full stop because the number is put in front of it: the first
    // error reads "1. Pole nazwa…", the second "2. Pole formatka…".
    for (int i = 0; i < bledy.size(); ++i)
        sTekst += QString::number(i + 1) + bledy.at(i);
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sTekst, ui::MessageBox::Icon::Error);
    return false;
}

// Validates, gives a new record its number, posts the header if it is being edited, and optionally
// closes the window. False means that nothing was posted and the window stays open. Nothing is
// committed here; that happens in closing().
bool TfrmFiltrDane::vZapis(bool bZamknij)
{
    if (!bSprawdzDane())
        return false;
    fb::Query *q = dmMain->queFiltr;
    if (m_zmiana == 1) {
        // In edit mode this marks the work for keeping even if the header itself was not touched,
        // since the conditions may have been changed and posted on their own.
        m_zapisany = true;
        m_zmieniony = false;
    } else if (q->state() == fb::DataSetState::Insert) {
        try {
            // The number is drawn only now, so opening and cancelling the window uses none.
            // Firebird generators work outside transactions, so a number drawn here is not
            // returned if the post fails or the work is rolled back.
            m_idFiltra = int(fb::generatorNext(*dmMain->dbRodzic, *dmMain->tsnFiltr, QStringLiteral("GEN_AD_FILTR_ID"), 1));
            q->fieldByName(QStringLiteral("ID")).setAsInteger(m_idFiltra);
            m_zapisany = true;
            m_zmieniony = false;
        } catch (const std::exception &blad) {
            ui::showMessage(this, QStringLiteral("Error getting generator dmMain->vZapis(...) \n\n") + TdmMain::sOpisBledu(blad));
            return false;
        }
    }
    // When an existing filter's header is not in an editing state there is nothing to post, and
    // the save still succeeds.
    if (m_zapisany && dmMain->tsnFiltr->inTransaction() && q->isEditing()) {
        try {
            q->post();
        } catch (const std::exception &blad) {
            q->cancel();
            // The header could not be written: the user is told instead of the failure passing as a save.
            ui::MessageBox::show(this, QStringLiteral("Błąd"),
                                 QStringLiteral("Nie udało się zapisać filtru.\n\n") + TdmMain::sOpisBledu(blad),
                                 ui::MessageBox::Icon::Error);
            m_zapisany = m_zmiana == 1;
            if (m_zmiana == 0)
                m_idFiltra = -1;
            return false;
        }
    }
    // This also matters after vZapis(false), when the window stays open: with m_zmiana at 1, the
    // next save skips the generator and keeps the same ID.
    if (m_zmiana == 0 && m_zapisany) {
        // From now on the editor works on the saved filter.
        m_zmiana = 1;
        setCaption(QStringLiteral("Filtry systemowe : Edycja ") + q->fieldByName(QStringLiteral("NAZWA")).asString());
    }
    if (bZamknij) {
        // While this is set canClose() agrees at once, so closing after a save does not ask about
        // saving again.
        m_zamykanieZapisem = true;
        close();
        m_zamykanieZapisem = false;
    }
    return true;
}

// Opens the condition editor for a new row or for the current one. The steps run from cheap
// refusals to side effects: row present, permission, header posted, no other editor open, and only
// then the new window.
void TfrmFiltrDane::vOtworzPozycje(bool bGlowny, bool bZmiana)
{
    fb::Query *poz = dmMain->queFiltrPoz;
    if (bZmiana && (!poz->active() || poz->isEmpty() || liczba("ID") == 0))
        return;
    // Adding and changing need level 1 or higher; the deleting methods ask for at least 3.
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltrDane")) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    // Conditions are tied to their filter by ID_FILTR, so a header still being inserted is posted
    // first to obtain its number. If validation or posting fails, no condition editor opens.
    if (dmMain->queFiltr->state() == fb::DataSetState::Insert) {
        if (!vZapis(false))
            return;
        // The condition query was opened with -1 and has to be reloaded for the number just
        // assigned.
        vInicjacja(m_idFiltra);
    }
    // Only one condition editor may exist at a time, whether opened from here or elsewhere,
    // because queFiltrPoz and its current row are shared.
    if (m_pozycja || frmFiltrPoz)
        return;
    // A restriction on an empty filter becomes its first top-level condition.
    if (!bGlowny && (!poz->active() || poz->isEmpty()))
        bGlowny = true;
    m_pozycja = new TfrmFiltrPoz(this, m_katalog, bGlowny, bZmiana);
    frmFiltrPoz = m_pozycja;
    connect(m_pozycja, &TfrmFiltrPoz::zakonczony, this, &TfrmFiltrDane::vPoPozycji);
    // Keeps the user from moving the current row or changing the header here while the condition
    // editor works on the same queries.
    setEnabled(false);
    m_pozycja->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Runs when the condition editor finishes. Conditions are reloaded in any case; a positive number
// also marks the filter as changed and puts the cursor on that row.
void TfrmFiltrDane::vPoPozycji(int iIdPozycji)
{
    // Cleared explicitly and first: canClose() refuses while it is set, and the QPointer would
    // empty itself only once the editor object is destroyed.
    m_pozycja = nullptr;
    try {
        fb::Query *poz = dmMain->queFiltrPoz;
        poz->close();
        poz->open();
        if (iIdPozycji > 0) {
            m_zmieniony = true;
            poz->locate(QStringLiteral("ID"), iIdPozycji);
        }
        if (!dmMain->queFiltr->active())
            dmMain->queFiltr->open();
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" fmrFiltrDane->vInicjacja(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    grdGrid->setFocus();
}

// Scans forward from the current row, skipping inactive ones. For a main condition, any later
// active main condition means it is not the last. For a sub-condition the next active row decides:
// with ID_NAD 7, a following row with ID_NAD 7 gives false, one with 9 gives true. Reaching the
// end gives true.
bool TfrmFiltrDane::bOstatniNaPoziomie() const
{
    fb::Query *poz = dmMain->queFiltrPoz;
    const int iNr = poz->recNo();
    const bool bGlowny = liczba("CZY_POLE") != 0;
    const int iNad = liczba("ID_NAD");
    bool bOstatni = true;
    // The scan moves the real cursor of the shared query. Controls are disabled so the grid does
    // not follow, and the position is restored before they are enabled again.
    poz->disableControls();
    for (poz->next(); !poz->eof(); poz->next()) {
        if (liczba("AKTYWNY") == 0)
            continue;
        if (bGlowny) {
            if (liczba("CZY_POLE") != 0) {
                bOstatni = false;
                break;
            }
        } else {
            bOstatni = liczba("ID_NAD") != iNad;
            break;
        }
    }
    poz->setRecNo(iNr);
    poz->enableControls();
    return bOstatni;
}

// Turns 0 or NULL into 1 and any other value into 0, posting at once.
void TfrmFiltrDane::vUpdateActive()
{
    fb::Query *poz = dmMain->queFiltrPoz;
    if (!poz->active() || poz->isEmpty())
        return;
    try {
        poz->edit();
        pole("AKTYWNY")->setAsInteger(liczba("AKTYWNY") != 0 ? 0 : 1);
        poz->post();
        m_zmieniony = true;
    } catch (const std::exception &blad) {
        // A row left in the editing state would make vUpdateOperator() and actUsunExecute() return
        // without doing anything, so a failed edit is cancelled.
        if (poz->isEditing())
            poz->cancel();
        ui::showMessage(this, QStringLiteral(" frmFiltrDane->vUpdateActive(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

// The operator connects a row with the next active one on its level. The last active row has
// nothing to connect to, so the request is silently ignored there, as it is while a row is being
// edited.
void TfrmFiltrDane::vUpdateOperator(const QString &sOperator)
{
    fb::Query *poz = dmMain->queFiltrPoz;
    if (!poz->active() || poz->isEmpty() || poz->isEditing())
        return;
    try {
        if (bOstatniNaPoziomie())
            return;
        poz->edit();
        pole("OPERATOR")->setAsString(sOperator);
        poz->post();
        m_zmieniony = true;
    } catch (const std::exception &blad) {
        if (poz->isEditing())
            poz->cancel();
        ui::showMessage(this, QStringLiteral("frmFiltrDane->vUpdateOperator(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

// Deletes the current condition and keeps the operators consistent. With A AND, B OR, C, deleting
// C leaves B last, so B's OR is cleared; deleting A changes no other operator.
void TfrmFiltrDane::actUsunExecute()
{
    fb::Query *poz = dmMain->queFiltrPoz;
    if (!poz->active() || poz->isEmpty() || liczba("ID") == 0)
        return;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltrDane")) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    if (poz->isEditing())
        return;
    // Hides the cursor movement and reloading from the user. The catch block does not return, so
    // the grid is shown again after a failure too.
    grdGrid->hide();
    try {
        const int iNr = poz->recNo();
        if (bOstatniNaPoziomie()) {
            const bool bGlowny = liczba("CZY_POLE") != 0;
            const int iNad = liczba("ID_NAD");
            poz->disableControls();
            // Walks back to the neighbour that becomes the last of its level. A main condition
            // looks for the previous row with CZY_POLE 1, passing over sub-conditions; a
            // sub-condition looks only among rows with its own ID_NAD and stops when that changes.
            for (poz->prior(); !poz->bof(); poz->prior()) {
                if (bGlowny && liczba("CZY_POLE") == 1) {
                    poz->edit();
                    pole("OPERATOR")->clear();
                    poz->post();
                    break;
                }
                if (!bGlowny) {
                    if (liczba("ID_NAD") != iNad)
                        break;
                    if (liczba("CZY_POLE") == 0) {
                        poz->edit();
                        pole("OPERATOR")->clear();
                        poz->post();
                        break;
                    }
                }
            }
            // The search moved the cursor, so it must go back to the chosen row; otherwise
            // deleteRecord() would remove another one.
            poz->setRecNo(iNr);
            poz->enableControls();
        }
        // Read before deleting, because afterwards the cursor stands on a different row.
        const bool bGlowa = liczba("CZY_POLE") != 0;
        poz->deleteRecord();
        if (bGlowa) {
            // The database removed the group's sub-conditions with their head.
            const int iNrPo = poz->recNo();
            poz->close();
            poz->open();
            if (iNrPo > 0)
                poz->setRecNo(std::min(iNrPo, std::max(1, poz->recordCount())));
        }
        m_zmieniony = true;
    } catch (const std::exception &blad) {
        // The error may have come in the middle of a search, here or in bOstatniNaPoziomie(), with
        // controls still disabled; without this the grid would stop following the query.
        if (poz->controlsDisabled())
            poz->enableControls();
        if (poz->isEditing())
            poz->cancel();
        ui::showMessage(this, QStringLiteral(" frmFiltrDane->actUsunExecute(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    grdGrid->show();
    grdGrid->setFocus();
}

// Removes the filter's conditions with one statement, bypassing the row-by-row work on operators,
// which is not needed when no row remains.
void TfrmFiltrDane::actUsunWszystkieExecute()
{
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltrDane")) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    if (ui::question(this, QStringLiteral("Potwierdzenie"),
                     QStringLiteral("Czy chcesz usunąć wszystkie zdefinioweane pozycje filtru ?"))
        != ui::MessageBox::Button::Yes)
        return;
    try {
        fb::Query *filtr = dmMain->queFiltr;
        // Closed before the direct delete so that the query holds no rows that are gone; reopening
        // it with the same parameter shows the result.
        dmMain->queFiltrPoz->close();
        fb::executeImmediate(*filtr->database(), *filtr->transaction(),
                             QStringLiteral("DELETE FROM AD_FILTR_POZ WHERE ID_FILTR = ?"),
                             {filtr->fieldByName(QStringLiteral("ID")).asInteger()});
        dmMain->queFiltrPoz->open();
        m_zmieniony = true;
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" frmFiltrDane->actUsunWszystkie(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

void TfrmFiltrDane::actDrukujExecute()
{
    dmMain->PrintData(this, dmMain->queFiltrPoz, nullptr);
}

// Yes saves and then allows closing, Cancel keeps the window, and No allows closing with the work
// dropped. While a condition editor is open, closing is refused without a question.
bool TfrmFiltrDane::canClose()
{
    if (m_zamykanieZapisem)
        return true;
    if (m_pozycja)
        return false;
    fb::Query *q = dmMain->queFiltr;
    // Two kinds of unsaved work count: a header edit not yet saved, and condition changes, which
    // are already posted but not committed.
    if ((!m_zapisany && q->isEditing()) || m_zmieniony) {
        const auto odp = ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel)
            return false;
        // Called with false because the window is already closing. If validation or posting fails,
        // the false result keeps it open for correction.
        if (odp == ui::MessageBox::Button::Yes)
            return vZapis(false);
        // With m_zapisany false, closing() takes the rollback branch. This also drops a new header
        // that vOtworzPozycje() posted earlier just to be able to add conditions.
        m_zapisany = false;
        m_zmieniony = false;
    }
    return true;
}

// Ends the edit and reports the outcome. The condition query is closed before the transaction
// ends, and queFiltr is reopened afterwards so the shared list shows the final state.
void TfrmFiltrDane::closing()
{
    fb::Query *q = dmMain->queFiltr;
    int iWynik = 0;
    try {
        if (!m_zapisany) {
            if (q->isEditing())
                q->cancel();
            dmMain->queFiltrPoz->close();
            dmMain->vZakonczEdycjeFiltru(false);
            q->close();
            q->open();
            // Reopening loses the position, so the list goes back to the filter that was current
            // when the editor opened; 0 means that the list was empty.
            if (m_idPoprzedni > 0)
                dmMain->vUstawNaDataSet(q, QStringLiteral("ID"), QString::number(m_idPoprzedni));
        } else {
            dmMain->queFiltrPoz->close();
            dmMain->vZakonczEdycjeFiltru(true);
            // Set only after the commit call has returned, so a failed commit cannot report a
            // saved filter.
            iWynik = m_idFiltra;
            q->close();
            q->open();
        }
    } catch (const std::exception &blad) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"),
                             QStringLiteral("Zmiany filtru nie zostały zapisane.\n\n") + TdmMain::sOpisBledu(blad),
                             ui::MessageBox::Icon::Error);
        iWynik = 0;
    }
    dmMain->vRemoveWindowTab(this);
    if (frmFiltrDane == this)
        frmFiltrDane = nullptr;
    // The owner is enabled before the signal goes out, so whoever handles zakonczony finds it
    // usable.
    if (ownerForm())
        ownerForm()->setEnabled(true);
    emit zakonczony(iWynik);
}

// Paints one cell. Values are read by row number through valueAt(), not from the current record,
// because the grid paints many rows while the cursor stands on one.
void TfrmFiltrDane::vRysuj(QPainter &p, const QRect &r, int kolumna, const ui::GridDrawState &s)
{
    fb::DataSet *zbior = grdGrid->dataSet();
    fb::Field *f = grdGrid->columnField(grdGrid->visibleColumn(kolumna));
    if (!zbior || !f)
        return;
    const fb::Field *fAktywny = zbior->findField(QStringLiteral("AKTYWNY"));
    const fb::Field *fPole = zbior->findField(QStringLiteral("CZY_POLE"));
    const QVariant vAktywny = fAktywny ? zbior->valueAt(s.row, *fAktywny) : QVariant();
    // A NULL or missing AKTYWNY leaves the row in its normal, active look.
    const bool bAktywny = vAktywny.isNull() || vAktywny.toInt() != 0;
    const bool bGlowny = fPole && zbior->valueAt(s.row, *fPole).toInt() == 1;
    QFont czcionka = grdGrid->font();
    czcionka.setBold(false);
    p.save();
    // Odd row numbers get the light grey and even ones white, so neighbouring rows alternate.
    p.fillRect(r, s.row % 2 == 1 ? QColor(245, 245, 245) : QColor(Qt::white));
    const QVariant v = zbior->valueAt(s.row, *f);
    if (f->fieldName() == QLatin1String("CZY_POLE")) {
        if (v.toInt() == 1 && !m_plus.isNull())
            p.drawPixmap(r.center() - QPoint(m_plus.width() / 2, m_plus.height() / 2), m_plus);
    } else if (f->fieldName() == QLatin1String("AKTYWNY")) {
        dmMain->vRysujCheckbox(p, r.adjusted(1, 1, -1, -1), v.toInt() > 0);
    } else if (!v.isNull()) {
        QColor kolor = Qt::black;
        if (bAktywny) {
            if (bGlowny) {
                czcionka.setBold(true);
                kolor = QColor(64, 64, 64);
            }
        } else {
            // Inactive rows use text two points smaller, for example 7 instead of 9. The lower
            // limit of 1 is needed because Qt requires a point size above zero, and pointSize() is
            // -1 for a font sized in pixels.
            czcionka.setPointSize(std::max(1, czcionka.pointSize() - 2));
            // The cell with the focus keeps black text so that an inactive row stays readable
            // there.
            kolor = s.focused ? QColor(Qt::black) : QColor(144, 144, 144);
        }
        p.setFont(czcionka);
        p.setPen(kolor);
        const QString sTekst = zbior->displayTextAt(s.row, *f);
        const QRect t = r.adjusted(3, 0, -3, 0);
        Qt::Alignment wyrownanie = Qt::AlignVCenter;
        // If a field carries several flags, right alignment wins over centred, and left is the
        // default.
        wyrownanie |= f->alignment & Qt::AlignRight ? Qt::AlignRight : f->alignment & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        p.drawText(t, wyrownanie, sTekst);
    }
    // Drawn after the background and contents so that neither covers the separating line.
    p.setPen(QColor(100, 120, 100));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.restore();
}
