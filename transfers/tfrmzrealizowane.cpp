/*
 * Shows the transfers already issued and works on their batches: it opens or creates a batch's JV
 * document, writes its bank file again and prints it. The list and the window with one transfer's
 * details both use the current row of DMP->queZrealizowane, while the batch choice reads
 * DMP->queWystawione. Either of those two windows is opened with the list disabled, and its
 * closing() must enable the list again. A global pointer for each window tells whether it is open.
 * A batch is handed to the wystawianie functions as its date, its letter and the company's bank
 * account.
 */
#include "tfrmzrealizowane.h"

#include "raportzrealizowanych.h"
#include "tdmp.h"
#include "wystawianie.h"
#include "zbiorbankowy.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include <sys/formats.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmZrealizowane *frmZrealizowane = nullptr;
TfrmZrealizowanePokaz *frmZrealizowanePokaz = nullptr;
TfrmWyborWystawione *frmWyborWystawione = nullptr;

namespace {

// The batch letter is the first character of KOLEJNY: "B" gives 'B'. An empty or null field gives
// a null QChar, since at(0) must not be called on an empty string.
QChar sLitera(fb::Query *q)
{
    const QString k = q->fieldByName(QStringLiteral("KOLEJNY")).asString();
    return k.isEmpty() ? QChar() : k.at(0);
}

} // namespace

TfrmZrealizowane::TfrmZrealizowane(ui::MdiChild *lista)
    : ui::MdiChild(QStringLiteral("TfrmZrealizowane"), lista), m_lista(lista)
{
    setObjectName(QStringLiteral("frmZrealizowane"));
    setOwnerForm(lista);
    setCaption(QStringLiteral("Przelewy-zrealizowane"));
    resize(900, 600);
    frmZrealizowane = this;
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *naglowek = new QLabel(QStringLiteral("PRZELEWY  ZREALIZOWANE"), this);
    naglowek->setStyleSheet(QStringLiteral("font-weight: bold"));
    gora->addWidget(naglowek);
    gora->addSpacing(20);
    spbJV = ui::named(new QToolButton(this), QStringLiteral("spbJV"));
    spbJV->setText(QStringLiteral("Dokument JV"));
    spbBank = ui::named(new QToolButton(this), QStringLiteral("spbBank"));
    spbBank->setText(QStringLiteral("Ponownie twórz zbiór do banku"));
    spbWydruk = ui::named(new QToolButton(this), QStringLiteral("spbWydruk"));
    spbWydruk->setText(QStringLiteral("Wydruk przelewów"));
    spbWydruk->setToolTip(QStringLiteral("Wydruk przelewow zrealizowanych"));
    gora->addWidget(spbJV);
    gora->addWidget(spbBank);
    gora->addWidget(spbWydruk);
    gora->addStretch();
    // The help button at the right edge opens the page F1 opens.
    btnHelp = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html")).button;
    btnHelp->setParent(this);
    gora->addWidget(btnHelp);
    uklad->addLayout(gora);
    grdZrealizowane = ui::named(new ui::DBGrid(this), QStringLiteral("grdZrealizowane"));
    // Field names are plain ASCII and the titles are UTF-8 because of the Polish letters, hence
    // the two conversions in the loop. KONTRAHENT_NAZWA, SYMBOL_NAZWA and NUMER_DOK are aliases
    // from the select line set at the end of this constructor, so a change there has to be made
    // here too.
    struct {
        const char *pole, *tytul;
        int szer;
    } kolumny[] = {{"DATA_REALIZACJI", "D-ta realizacji", 80}, {"KOLEJNY", "Kolejny", 50}, {"NUMER_DOK", "Nr dok. JV", 90},
                   {"KONTRAHENT_NAZWA", "Kontrahent", 200}, {"WARTOSC", "Kwota", 90}, {"TRESC1", "Treść", 200},
                   {"KONTRAHENT_KONTO", "Konto :", 240}, {"PARAGRAF", "Paragraf", 80}, {"ID", "ID", 40},
                   {"ID_KONTRAHENTA", "ID kontrahenta", 60}, {"ID_DOKUMENTU_JV", "ID dokumentu JV", 60},
                   {"SYMBOL_NAZWA", "Symb.", 60}};
    for (const auto &k : kolumny)
        grdZrealizowane->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szer);
    grdZrealizowane->setDataSource(DMP->dscZrealizowane);
    grdZrealizowane->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(grdZrealizowane, 1);
    connect(spbJV, &QToolButton::clicked, this, &TfrmZrealizowane::btnDokJVClick);
    connect(spbBank, &QToolButton::clicked, this, &TfrmZrealizowane::spbBankClick);
    connect(spbWydruk, &QToolButton::clicked, this, &TfrmZrealizowane::spbWydrukClick);
    connect(grdZrealizowane, &QAbstractItemView::doubleClicked, this, &TfrmZrealizowane::grdZrealizowaneDblClick);
    // The signal gives a column number; the sort works with field names, so it does not depend on
    // the order of the columns.
    connect(grdZrealizowane, &ui::DBGrid::titleClicked, this,
            [this](int kolumna) { vKliknietoTytul(grdZrealizowane->columnFieldName(kolumna)); });
    // The pop-up menu of the list: the same three commands as the buttons.
    const struct {
        const char *tekst;
        void (TfrmZrealizowane::*akcja)();
    } menu[] = {{"Dokument JV", &TfrmZrealizowane::btnDokJVClick},
                {"Utwórz zbior do banku", &TfrmZrealizowane::spbBankClick},
                {"Wydruk przelewów", &TfrmZrealizowane::spbWydrukClick}};
    // The actions belong to the grid because Qt::ActionsContextMenu, set below, builds the menu
    // from the widget's own actions.
    for (const auto &m : menu) {
        auto *a = new QAction(QString::fromUtf8(m.tekst), grdZrealizowane);
        connect(a, &QAction::triggered, this, m.akcja);
        grdZrealizowane->addAction(a);
    }
    grdZrealizowane->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Esc closes the list; Enter on a row shows it, as its double click does.
    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    // Key presses go to the grid, which has the focus, so Enter has to be caught there and not in
    // the window.
    grdZrealizowane->installEventFilter(this);
    // Replaces only the first line of the shared query, so it must stay the start of the select
    // list and end with a comma; the lines after it supply the rest, including the tables behind a
    // and b. NUMER_DOK comes from a subquery, so a transfer whose document does not exist stays in
    // the list with a null number. It has to be set before vOdswiez opens the query.
    DMP->queZrealizowane->sql()[0] =
        QStringLiteral("select a.*, b.PELNA as KONTRAHENT_NAZWA, b.KOD_JV as SYMBOL_NAZWA, b.SKROT as KONTRAHENT_SKROT, "
                       "(select d.NUMER_DOK from JV_DOKUMENTY d where d.ID = a.ID_DOKUMENTU_JV) as NUMER_DOK,");
    vOdswiez();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZrealizowane::~TfrmZrealizowane()
{
    if (frmZrealizowane == this)
        frmZrealizowane = nullptr;
}

// Read errors are shown here and not passed on. A caller that needs to know whether the list was
// read has to find out another way, as vKliknietoTytul does.
void TfrmZrealizowane::vOtworz(const QString &sPorzadek)
{
    try {
        DMP->vOtworzZrealizowane(QString(), sPorzadek);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

// Returns to the starting order as well as reading the rows again: the clicked column, its
// direction and its marker in the title are all dropped.
void TfrmZrealizowane::vOdswiez()
{
    m_stan.sSortuj.clear();
    m_stan.bRosnaco = true;
    grdZrealizowane->setSortMarker({});
    // Newest first: within one day batch B stands above batch A, and within a batch the higher ID
    // comes first.
    m_stan.sSortowanie = QStringLiteral("a.DATA_REALIZACJI desc, a.KOLEJNY desc, a.ID desc");
    vOtworz(m_stan.sSortowanie);
}

// Translates the clicked column into an SQL expression before sorting: KONTRAHENT_NAZWA becomes
// b.PELNA and WARTOSC becomes a.WARTOSC. A field in neither table, such as NUMER_DOK, gives an
// empty expression and the click does nothing. A new sortable column therefore needs an entry in
// one of them.
void TfrmZrealizowane::vKliknietoTytul(const QString &sPole)
{
    static const QHash<QString, QString> wyrazenia{{QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("b.PELNA")},
                                                  {QStringLiteral("SYMBOL_NAZWA"), QStringLiteral("b.KOD_JV")},
                                                  {QStringLiteral("KONTRAHENT_KONTO"), QStringLiteral("c.KONTO")}};
    // Fields of the transfer itself, whose SQL name is the field name with "a." in front.
    static const QStringList wlasne{QStringLiteral("DATA_REALIZACJI"), QStringLiteral("KOLEJNY"), QStringLiteral("WARTOSC"),
                                    QStringLiteral("TRESC1"), QStringLiteral("PARAGRAF"), QStringLiteral("ID"),
                                    QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("ID_DOKUMENTU_JV")};
    QString wyrazenie = wyrazenia.value(sPole);
    if (wyrazenie.isEmpty() && wlasne.contains(sPole))
        wyrazenie = QStringLiteral("a.") + sPole;
    if (wyrazenie.isEmpty())
        return;
    // Sorting opens the query again and loses the current row, so its ID is kept to find it
    // afterwards. It stays an invalid QVariant when the list is closed or empty, and the search is
    // then skipped.
    const QVariant id = DMP->queZrealizowane->active() && !DMP->queZrealizowane->isEmpty()
                            ? DMP->queZrealizowane->fieldByName(QStringLiteral("ID")).value()
                            : QVariant();
    m_stan.okno = this;
    // vOtworz says itself why the list could not be read.
    m_stan.bSortuj(
        sPole, [&] { return std::optional<QString>(m_stan.sPorzadek(wyrazenie, false)); },
        [&] {
            // vOtworz swallows its exceptions, so success is judged by the count of messages
            // shown: 3 before and 4 after means that an error was reported, and the sort is
            // returned as failed.
            const int iKomunikatow = ui::MessageBox::shownCount();
            vOtworz(m_stan.sSortowanie);
            if (id.isValid())
                DMP->queZrealizowane->locate(QStringLiteral("ID"), id);
            return ui::MessageBox::shownCount() == iKomunikatow;
        });
    // The marker follows the column and direction held in m_stan after the attempt, not the column
    // that was clicked.
    for (int i = 0; i < grdZrealizowane->columns().size(); ++i)
        if (grdZrealizowane->columnFieldName(i) == m_stan.sSortuj)
            grdZrealizowane->setSortMarker({i, m_stan.bRosnaco, 1});
}

// Opens the JV document of the current transfer's batch or, when there is none, offers to create
// it. The shown document ends the method; all other ways lead to the right check and the question
// below.
void TfrmZrealizowane::btnDokJVClick()
{
    fb::Query *q = DMP->queZrealizowane;
    if (DMP->iKsiegowacPrzelewy == 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Nie księgujemy przelewów - tak ustawiono parametry systemu !"),
                             ui::MessageBox::Icon::Information);
        return;
    }
    if (!q->active() || q->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Lista przelewów zrealizowanych jest pusta – nie ma czego księgować.\n"
                                            "Przelewy pojawiają się tu po wystawieniu zaznaczonych przelewów "
                                            "(„Wystaw przelewy” w oknie przelewów)."),
                             ui::MessageBox::Icon::Information);
        return;
    }
    const int iDok = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    // An ID alone is not enough: NUMER_DOK is null when no document with that ID exists any more,
    // and the transfer is then treated as not posted.
    if (iDok > 0 && !q->fieldByName(QStringLiteral("NUMER_DOK")).isNull() && dmFinanse) {
        // Only a result above 0 counts as the document having been opened; otherwise the method
        // goes on to the offer of a new one.
        if (dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDok, true, QString(), QString()) > 0)
            return;
    }
    // Opening the batch's document is viewing; making one is adding.
    if (!TDMP::bPrawo(this, 1))
        return;
    if (!ui::confirm(this, QStringLiteral("Uwaga"), QStringLiteral("Brak dokumetu JV !\nCzy chcesz utworzyć ?")))
        return;
    QString blad;
    const QDate data = q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate();
    const QChar litera = q->fieldByName(QStringLiteral("KOLEJNY")).asString().left(1).at(0);
    // The posting is asked for by date, letter and company account, not by the ID of the current
    // row, so it concerns the batch and not one transfer.
    if (wystawianie::iKsieguj(data, litera, q->fieldByName(QStringLiteral("ID_KONTA_FIRMY")).asInteger(), &blad) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad + QStringLiteral("\n\nNie stworzono dokumentw w JV "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    ui::MessageBox::show(this, QString(), QStringLiteral("Dopisano dokument JV"), ui::MessageBox::Icon::Information);
    // Reads the rows again so that the new document's number appears. The list also goes back to
    // its starting order.
    vOdswiez();
}

// Opens the batch choice for printing or for the bank file, depending on iTryb. One such window
// exists at a time, and a second call only brings it forward.
void TfrmZrealizowane::vWybor(int iTryb)
{
    fb::Query *q = DMP->queZrealizowane;
    if (frmWyborWystawione) {
        frmWyborWystawione->activateWindow();
        return;
    }
    QDate data;
    QChar litera;
    // The choice window opens on the batch of the current row. With no row the date stays null,
    // which it takes as no preference.
    if (q->active() && !q->isEmpty()) {
        data = q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate();
        litera = sLitera(q);
    }
    auto *okno = new TfrmWyborWystawione(this, iTryb, data, litera);
    // Locked until the closing() of the choice window enables it again, so the row and the dataset
    // cannot be changed from here meanwhile.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // The date, the letter and the whole company account in view.
    if (okno->subWindow())
        okno->subWindow()->setGeometry(60, 40, 480, 360);
}

void TfrmZrealizowane::spbBankClick()
{
    // The mode is a character kept in an int. 'W' means printing, and the choice window treats any
    // other value as the bank file.
    vWybor('B');
}

void TfrmZrealizowane::spbWydrukClick()
{
    vWybor('W');
}

void TfrmZrealizowane::grdZrealizowaneDblClick()
{
    fb::Query *q = DMP->queZrealizowane;
    // Does nothing while a details window is open, and the new window needs a current row because
    // its constructor reads the fields straight away.
    if (frmZrealizowanePokaz || !q->active() || q->isEmpty())
        return;
    auto *okno = new TfrmZrealizowanePokaz(this);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

bool TfrmZrealizowane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdZrealizowane && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Only Enter without a modifier opens the details. It is reported as handled so that the
        // grid does not act on it as well; other keys go on to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            grdZrealizowaneDblClick();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Gives back what the window holds: the order list is enabled, the shared dataset closed and the
// window tab removed. The destructor clears only the global pointer, so these steps depend on this
// method being run.
void TfrmZrealizowane::closing()
{
    if (m_lista)
        m_lista->setEnabled(true);
    DMP->queZrealizowane->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmZrealizowane == this)
        frmZrealizowane = nullptr;
}

// Copies the current row into read-only fields once, at construction. The fields do not follow the
// dataset afterwards, which is enough because the list stays disabled while this window is open.
TfrmZrealizowanePokaz::TfrmZrealizowanePokaz(ui::MdiChild *lista)
    : ui::MdiChild(QStringLiteral("TfrmZrealizowanePokaz"), lista), m_lista(lista)
{
    setObjectName(QStringLiteral("frmZrealizowanePokaz"));
    setOwnerForm(lista);
    setCaption(QStringLiteral("Przelew zrealizowany"));
    resize(555, 450);
    frmZrealizowanePokaz = this;
    fb::Query *q = DMP->queZrealizowane;
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    // Turns a field into display text. A column the query lacks and a null value both give an
    // empty text, so neither breaks the form. A timestamp loses its time of day and a decimal gets
    // two places, so an amount of 1250.5 shows 50 after the separator.
    auto wartosc = [q](const QString &kol) -> QString {
        const fb::Field *f = q->findField(kol);
        if (!f || f->isNull())
            return {};
        if (f->type() == fb::FieldType::Date || f->type() == fb::FieldType::Timestamp)
            return sys::dateToStr(f->asDate());
        if (f->type() == fb::FieldType::Decimal)
            return sys::formatDecimal(f->asDecimal(), 2);
        return f->asString().trimmed();
    };
    // Adds one labelled read-only field and records it in pola under its column name: "WARTOSC"
    // gives an edit named "edtWARTOSC" and the key "WARTOSC". The parent is passed in because the
    // paragraph goes into a panel of its own.
    auto pole = [&](QFormLayout *f, QWidget *rodzic, const char *kol, const char *opis) {
        auto *e = ui::named(new QLineEdit(wartosc(QString::fromLatin1(kol)), rodzic), QStringLiteral("edt") + QString::fromLatin1(kol));
        e->setReadOnly(true);
        pola.insert(QString::fromLatin1(kol), e);
        f->addRow(QString::fromUtf8(opis), e);
    };
    const struct {
        const char *kol, *opis;
    } kolumny[] = {{"DATA_REALIZACJI", "Data przelewu:"}, {"KOLEJNY", "Kolejny"}, {"NUMER_DOK", "Nr dokumentu JV"},
                   {"KONTRAHENT_SKROT", "Skrót :"}, {"SYMBOL_NAZWA", " Symbol :"}, {"KONTRAHENT_NAZWA", " Nazwa :"},
                   {"KONTRAHENT_KONTO", "Konto bankowe"}, {"KONTRAHENT_NAZWABANKU", "Bank"}, {"WN", "K-to WN "},
                   {"NR_FAKTURY", "Nr Faktury :"}, {"WARTOSC", "Kwota"}, {"TRESC1", "Treść :"}};
    for (const auto &k : kolumny)
        pole(formularz, this, k.kol, k.opis);
    // value() returns null for an unknown key, so WARTOSC has to stay in the table above or this
    // line would use a null pointer.
    pola.value(QStringLiteral("WARTOSC"))->setAlignment(Qt::AlignRight);
    uklad->addLayout(formularz);
    pnlParagraf = ui::named(new QWidget(this), QStringLiteral("pnlParagraf"));
    auto *par = new QFormLayout(pnlParagraf);
    par->setContentsMargins(0, 0, 0, 0);
    pole(par, pnlParagraf, "PARAGRAF", "Paragraf:");
    // The field is created and filled in either case. Hiding the panel takes the label and the
    // field away together.
    pnlParagraf->setVisible(DMP->iPokazParagraf == 1);
    uklad->addWidget(pnlParagraf);
    uklad->addStretch();
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(new QLabel(QStringLiteral("Esc"), this));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij"), this), QStringLiteral("btnAnuluj"));
    btnAnuluj->setAutoDefault(false);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZrealizowanePokaz::~TfrmZrealizowanePokaz()
{
    if (frmZrealizowanePokaz == this)
        frmZrealizowanePokaz = nullptr;
}

void TfrmZrealizowanePokaz::closing()
{
    // The list was disabled when this window was opened and nothing else here enables it again.
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmZrealizowanePokaz == this)
        frmZrealizowanePokaz = nullptr;
}

// Lists the issued batches and places the cursor on the one given by date and letter. The mode
// changes only the heading here; btnWybierzClick acts on it later.
TfrmWyborWystawione::TfrmWyborWystawione(ui::MdiChild *lista, int tryb, const QDate &data, QChar cLitera)
    : ui::MdiChild(QStringLiteral("TfrmWyborWystawione"), lista), iTryb(tryb), m_lista(lista)
{
    setObjectName(QStringLiteral("frmWyborWystawione"));
    setOwnerForm(lista);
    setCaption(QStringLiteral("Wybierz przelewy z dnia:"));
    resize(420, 360);
    frmWyborWystawione = this;
    auto *uklad = new QVBoxLayout(this);
    lblTytul = ui::named(new QLabel(iTryb == 'W' ? QStringLiteral("Wydruk :") : QStringLiteral("Tworzenie zbioru do banku :"), this),
                         QStringLiteral("lblTytul"));
    lblTytul->setStyleSheet(QStringLiteral("font-weight: bold"));
    uklad->addWidget(lblTytul);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("DATA_REALIZACJI"), QStringLiteral("Data realizacji"), 100);
    DBGrid1->addColumn(QStringLiteral("KOLEJNY"), QStringLiteral("Kolejny"), 60);
    DBGrid1->addColumn(QStringLiteral("KONTO_BANKU"), QStringLiteral("Z konta:"), 250);
    DBGrid1->setDataSource(DMP->dscWystawione);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnWybierz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    // The library's faces carry their captions; without it the buttons keep their texts.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnWybierz, "D_WYBIERZ"}});
    for (QPushButton *b : {btnWybierz, btnAnuluj}) {
        b->setAutoDefault(false);
        dol->addWidget(b);
    }
    btnHelp = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html")).button;
    btnHelp->setParent(this);
    dol->addWidget(btnHelp);
    uklad->addLayout(dol);
    connect(btnWybierz, &QPushButton::clicked, this, &TfrmWyborWystawione::btnWybierzClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmWyborWystawione::btnWybierzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    fb::Query *q = DMP->queWystawione;
    try {
        // Reads the batches again in case the shared dataset was left open with older rows.
        q->close();
        q->open();
        // Stands on the batch of the list's row; the latest batch when it has none.
        bool bJest = false;
        // Walks the dataset itself, so leaving the loop at a match also leaves the grid on that
        // batch. Date and letter are compared, not the account. A null letter makes a string of
        // one character, which never equals the empty text of a row without KOLEJNY, so such a row
        // is not found and the cursor goes to the first one.
        if (data.isValid())
            for (q->first(); !q->eof(); q->next())
                if (q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate() == data &&
                    q->fieldByName(QStringLiteral("KOLEJNY")).asString().left(1) == QString(cLitera)) {
                    bJest = true;
                    break;
                }
        if (!bJest)
            q->first();
    } catch (const std::exception &e) {
        // The window still opens after a failed read, with an empty grid; btnWybierzClick then
        // returns at its first test.
        ui::MessageBox::show(this, QStringLiteral("Bład"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmWyborWystawione::~TfrmWyborWystawione()
{
    if (frmWyborWystawione == this)
        frmWyborWystawione = nullptr;
}

// Prints the chosen batch or writes its bank file. The window stays open afterwards, so another
// batch can be handled without opening it again.
void TfrmWyborWystawione::btnWybierzClick()
{
    fb::Query *q = DMP->queWystawione;
    if (!q->active() || q->isEmpty())
        return;
    const QDate data = q->fieldByName(QStringLiteral("DATA_REALIZACJI")).asDate();
    const QChar litera = sLitera(q);
    const int iBank = q->fieldByName(QStringLiteral("ID_BANKU")).asInteger();
    try {
        // Checked first for both modes, so that neither an empty printout nor an empty bank file
        // is started for a batch without transfers.
        if (wystawianie::przelewyPaczki(data, litera, false, QString()).isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Bład"), QStringLiteral("Brak przelewów z tego wystawienia  ! "), ui::MessageBox::Icon::Error);
            return;
        }
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Bład"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return;
    }
    // Printing leaves before the right check below, because it only shows data. Writing the bank
    // file needs the same right, 1, as creating a JV document in btnDokJVClick.
    if (iTryb == 'W') {
        lblTytul->setText(QStringLiteral("Wydruk"));
        raportzrealizowanych::vPodglad(this, data, litera, iBank);
        return;
    }
    if (!TDMP::bPrawo(this, 1))
        return;
    lblTytul->setText(QStringLiteral("Plik do Banku:"));
    QString plik, blad;
    if (wystawianie::bUtworzZbiorBankowy(data, litera, iBank, &plik, &blad))
        ui::MessageBox::show(this, QString(), QStringLiteral("Stworzono plik do banku: ") + plik, ui::MessageBox::Icon::Information);
    else
        ui::MessageBox::show(this, QStringLiteral("Bład"), blad + QStringLiteral("\n\nNie stworzono zbioru bankowego "),
                             ui::MessageBox::Icon::Error);
}

void TfrmWyborWystawione::closing()
{
    // The shared dataset is closed with the window, and the next choice window opens it again in
    // its constructor.
    DMP->queWystawione->close();
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmWyborWystawione == this)
        frmWyborWystawione = nullptr;
}
