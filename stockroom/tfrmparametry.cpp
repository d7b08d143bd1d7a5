/*
 * Holds two editing windows that follow the same cycle: a change action puts a query into edit,
 * the save action posts the row and closes the window, and cancel drops the edit first.
 * TfrmParametry works on the parameters in DMM->queParametry, which belongs to the data module,
 * while TfrmNumery opens its own queNumery over the document counters. In both, bZapisz reports
 * whether the window may go, and canClose relies on that when it asks about unsaved changes. The
 * helpers at the top fill the combo boxes and tie buttons to actions.
 */
#include "tfrmparametry.h"

#include "tdmm.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/failures.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, the latter only while it still points at
// the window being destroyed.
TfrmParametry *frmParametry = nullptr;

namespace {

// Insert counts as editing too, so a row still being added is saved or cancelled like a changed
// one.
bool bEdytowany(const fb::Query *q)
{
    return q->state() == fb::DataSetState::Edit || q->state() == fb::DataSetState::Insert;
}

// The query must give the ID in its first column and the text in its second. The blank entry with
// ID 0 goes in first and stays alone without a session or a result, so index 0 stands for no
// choice.
void vWypelnij(QComboBox *c, const QString &sql)
{
    c->addItem(QString(), 0);
    if (!dmMain)
        return;
    if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, {}, false))
        for (; !q->eof(); q->next())
            c->addItem(q->field(1).asString(), q->field(0).value());
}

// The chart's accounts: the closed list shows the symbol, the open one the symbol and the name
// in two columns; a typed symbol finds its account.
void vWypelnijKonta(QComboBox *c)
{
    // Column 0 carries the symbol and, under Qt::UserRole, the account ID; that is the role
    // findData and currentData use by default. Column 1 holds the name that sNazwaKonta reads.
    auto *model = new QStandardItemModel(0, 2, c);
    // The blank row with ID 0 plays the same part as the one in vWypelnij: it is what gets
    // selected when no account matches.
    model->appendRow({new QStandardItem(), new QStandardItem()});
    model->item(0, 0)->setData(0, Qt::UserRole);
    if (dmMain)
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT ORDER BY NAZWA_WYSWIETLANA"),
                                        {}, false))
            for (; !q->eof(); q->next()) {
                auto *symbol = new QStandardItem(q->field(1).asString());
                symbol->setData(q->field(0).value(), Qt::UserRole);
                model->appendRow({symbol, new QStandardItem(q->field(2).asString())});
            }
    auto *lista = new QTreeView(c);
    // Without a header, root decoration and expanding, the tree reads as a flat list of two
    // columns.
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setItemsExpandable(false);
    lista->setAllColumnsShowFocus(true);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model goes in before the view, and setView hands it on to the tree, so the columns have
    // contents to be measured by below. Model column 0 limits the closed box to the symbol, while
    // the tree still shows both columns.
    c->setModel(model);
    c->setView(lista);
    c->setModelColumn(0);
    lista->resizeColumnToContents(0);
    lista->resizeColumnToContents(1);
    // Widens the popup so that the symbol, the name and the scroll bar fit, with 8 pixels to
    // spare.
    lista->setMinimumWidth(lista->columnWidth(0) + lista->columnWidth(1) + lista->verticalScrollBar()->sizeHint().width() + 8);
}

// Finds the name by the current row of the model, not by the account ID. No selection, or a model
// of another kind, gives an empty text.
QString sNazwaKonta(const QComboBox *c)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(c->model());
    const QStandardItem *nazwa = model && c->currentIndex() >= 0 ? model->item(c->currentIndex(), 1) : nullptr;
    return nazwa ? nazwa->text() : QString();
}

// The button triggers the action instead of having a handler of its own, so a click and the
// action's shortcut take the same path.
QPushButton *przyciskParametru(QWidget *rodzic, const QString &tekst, const QString &nazwa, QAction *a)
{
    auto *b = ui::named(new QPushButton(tekst, rodzic), nazwa);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

} // namespace

TfrmParametry::TfrmParametry(QWidget *)
    : ui::MdiChild(QStringLiteral("TfrmParametry"))
{
    frmParametry = this;
    setCaption(QStringLiteral("Parametry XQ"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    fb::Query *q = DMM->queParametry;
    try {
        // Called before the widgets are linked to dscParametry. If it throws, the message is shown
        // and the window is built all the same, which is why the later reads test q->active()
        // first.
        DMM->vZalozParametry();
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
    fb::DataSource *dsc = DMM->dscParametry;
    edtMaska = ui::named(new QLineEdit(this), QStringLiteral("edtMaska"));
    edtMaska->setMaxLength(15);
    new ui::FieldLink(edtMaska, dsc, QStringLiteral("INDEKS_MASKA"));
    rgNumeracja = ui::named(new ui::RadioGroup(QStringLiteral("Numeracja dokumentów"),
                                               {QStringLiteral(" w skali roku"), QStringLiteral("w skali miesiąca")}, 0, this),
                            QStringLiteral("rgNumeracja"));
    // Ties the choices to the stored numbers in their order: numbering by year is 0, by month 1.
    rgNumeracja->setValues({0, 1});
    new ui::FieldLink(rgNumeracja, dsc, QStringLiteral("ZAKRES_NUMERACJI_DOK"));
    // Makes a check box bound to a field, with 1 for ticked and 0 for unticked.
    auto znacznik = [this, dsc](const QString &tekst, const char *nazwa, const char *pole) {
        auto *c = ui::named(new QCheckBox(tekst, this), QLatin1String(nazwa));
        (new ui::FieldLink(c, dsc, QLatin1String(pole)))->setCheckValues(1, 0);
        return c;
    };
    cmbCzyKM = znacznik(QStringLiteral("Czy podział asortymentów na Konta KM"), "cmbCzyKM", "CZY_KM");
    cmbIndeksAutomatem = znacznik(QStringLiteral("Czy Indeks nadawany automatem "), "cmbIndeksAutomatem", "INDEKS_AUTOMATEM");
    cmbIndeksyDedykowane = znacznik(QStringLiteral("Czy Indeksy  przypisane do magazynów"), "cmbIndeksyDedykowane", "INDEKSY_DEDYKOWANE");
    cmbCzyWartoscFaktury = znacznik(QStringLiteral("Czy wprowadzać wartość faktury na PZ ?"), "cmbCzyWartoscFaktury", "CZY_WARTOSC_FAKTURY");
    // clicked is emitted for the user's clicks but not when code sets the state, so showing the
    // stored row does not overwrite the mask. Ticking puts in the fixed mask; unticking brings
    // back m_sMaska, the mask read when the window opened, not one typed since.
    connect(cmbIndeksAutomatem, &QCheckBox::clicked, this, [this](bool bAutomat) {
        edtMaska->setText(bAutomat ? QStringLiteral("AAA-99999999") : m_sMaska);
        // The field is set together with the text, so both hold the same mask at once.
        DMM->queParametry->fieldByName(QStringLiteral("INDEKS_MASKA")).setValue(edtMaska->text());
    });
    cmbKody = ui::named(new QComboBox(this), QStringLiteral("cmbKody"));
    vWypelnij(cmbKody, QStringLiteral("SELECT ID, KOD || '  ' || COALESCE(OPIS, '') FROM JV_KODY_DOK ORDER BY KOD"));
    cmbKontoOdchylen = ui::named(new QComboBox(this), QStringLiteral("cmbKontoOdchylen"));
    vWypelnijKonta(cmbKontoOdchylen);
    lblNazwaKontaOdchylen = ui::named(new QLabel(this), QStringLiteral("lblNazwaKontaOdchylen"));
    lblNazwaKontaOdchylen->setFrameShape(QFrame::StyledPanel);
    lblNazwaKontaOdchylen->setMinimumWidth(160);
    connect(cmbKontoOdchylen, &QComboBox::currentIndexChanged, this,
            [this] { lblNazwaKontaOdchylen->setText(sNazwaKonta(cmbKontoOdchylen)); });
    // The two combo boxes have no FieldLink, so they are set by hand here and read back in
    // bZapisz. A closed query, a missing field or a null value looks for ID 0. For an ID absent
    // from the list findData returns -1, and max(0, -1) selects the blank entry.
    const auto ustaw = [q](QComboBox *c, const char *pole) {
        const fb::Field *f = q->active() ? q->findField(QLatin1String(pole)) : nullptr;
        c->setCurrentIndex(std::max(0, c->findData(f && !f->isNull() ? f->asInteger() : 0)));
    };
    ustaw(cmbKody, "ID_KODU_DOK_XQ");
    ustaw(cmbKontoOdchylen, "ID_KONTA_JV_ODCHYLEN");
    // Set directly, because currentIndexChanged is not emitted when ustaw picks the index the box
    // already has.
    lblNazwaKontaOdchylen->setText(sNazwaKonta(cmbKontoOdchylen));
    edtMTop = ui::named(new QLineEdit(this), QStringLiteral("edtMTop"));
    new ui::FieldLink(edtMTop, dsc, QStringLiteral("MARGINES_TOP_DOK"));
    edtMLeft = ui::named(new QLineEdit(this), QStringLiteral("edtMLeft"));
    new ui::FieldLink(edtMLeft, dsc, QStringLiteral("MARGINES_LEFT_DOK"));

    auto *actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2));
    auto *actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // The edit is cancelled before close() so that canClose finds nothing being edited and
        // does not ask about saving.
        if (bEdytowany(DMM->queParametry))
            DMM->queParametry->cancel();
        close();
    });
    btnModyfikuj = przyciskParametru(this, QStringLiteral("Zmień (F2)"), QStringLiteral("btnModyfikuj"), actZmien);
    btnZapisz = przyciskParametru(this, QStringLiteral("Zapisz (Ctrl+S)"), QStringLiteral("btnZapisz"), actZapisz);
    btnAnuluj = przyciskParametru(this, QStringLiteral("Anuluj (Esc)"), QStringLiteral("btnAnuluj"), actAnuluj);

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Maska Indeksu Materiałowego :"), edtMaska);
    f->addRow(rgNumeracja);
    for (QCheckBox *c : {cmbCzyKM, cmbIndeksAutomatem, cmbIndeksyDedykowane, cmbCzyWartoscFaktury})
        f->addRow(c);
    f->addRow(QStringLiteral("Kod dokumentu w JV pod jakim będą dekrety"), cmbKody);
    auto *odchylenia = new QHBoxLayout;
    odchylenia->addWidget(cmbKontoOdchylen);
    odchylenia->addWidget(lblNazwaKontaOdchylen, 1);
    f->addRow(QStringLiteral("Konto JV ->  odchyleń :"), odchylenia);
    f->addRow(QStringLiteral("Margines górny wydruku dokumentu :"), edtMTop);
    f->addRow(QStringLiteral("Margines lewy wydruku dokumentu :"), edtMLeft);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnModyfikuj);
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    resize(545, 400);
    // The mask as it was on opening, kept for the comparison in bZapisz and for unticking the
    // automatic index; empty when there is no row.
    m_sMaska = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("INDEKS_MASKA")).asString() : QString();
    vWlacz(false);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmParametry::~TfrmParametry()
{
    if (frmParametry == this)
        frmParametry = nullptr;
}

// Locks or unlocks the entry fields. The buttons are not in the list, so the change button stays
// usable while the fields are locked.
void TfrmParametry::vWlacz(bool bWlacz)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtMaska, rgNumeracja, cmbCzyKM, cmbIndeksAutomatem, cmbIndeksyDedykowane,
                                                       cmbCzyWartoscFaktury, cmbKody, cmbKontoOdchylen, edtMTop, edtMLeft})
        w->setEnabled(bWlacz);
}

// The fields are unlocked after edit() has succeeded, so an exception leaves them as they were.
// Pressing F2 during an edit skips edit() and keeps what was entered.
void TfrmParametry::vZmien()
{
    if (!DMM->bPrawo(this, formClassName(), 1))
        return;
    try {
        if (!bEdytowany(DMM->queParametry))
            DMM->queParametry->edit();
        vWlacz(true);
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
}

// Returns true when the row was saved or there was nothing to save, and false after an error,
// which keeps the window open. The widgets' values have to reach the query before the mask is
// compared and the row is posted.
bool TfrmParametry::bZapisz()
{
    fb::Query *q = DMM->queParametry;
    if (!bEdytowany(q))
        return true;
    try {
        ui::FieldLink::updateAll(q);
        q->fieldByName(QStringLiteral("ID_KODU_DOK_XQ")).setValue(cmbKody->currentData());
        // The blank account, ID 0, is written as an empty QVariant, unlike the blank document code
        // just above, which goes in as 0; account ID 12 is written as 12. On opening, ustaw shows
        // the blank entry for a null and for a 0 alike.
        q->fieldByName(QStringLiteral("ID_KONTA_JV_ODCHYLEN")).setValue(cmbKontoOdchylen->currentData().toInt() > 0
                                                                              ? cmbKontoOdchylen->currentData()
                                                                              : QVariant());
        // Answering no puts back the old mask alone; the other changes are still saved.
        if (q->fieldByName(QStringLiteral("INDEKS_MASKA")).asString() != m_sMaska
            && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                    QStringLiteral("Została zmieniona maska Indeksu !\nJeśli masz już wprowadzone asortymenty w/g "
                                                   "starej maski \nzmiana nie jest w s k a z a n a !\n"
                                                   "gdyż wymaga poprawek w INDEKSACH wprowadzonych w/g poprzedniej maski\n\n"
                                                   "Czy decydujesz się na zmianę maski ?"),
                                    ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                   != ui::MessageBox::Button::Yes)
            q->fieldByName(QStringLiteral("INDEKS_MASKA")).setValue(m_sMaska);
        // The reload follows the write so that it picks up the new values. If writing throws, the
        // reload and the locking are both skipped and the fields stay open for another try.
        CSesja::vZapiszWiersz(q, sesjaMain()->tsnGlowna);
        DMM->vWczytajParametry();
        vWlacz(false);
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e));
        return false;
    }
}

// With no edit in progress closing is allowed at once. Yes lets the window go if bZapisz succeeds;
// any other answer discards the edit.
bool TfrmParametry::canClose()
{
    if (!DMM || !bEdytowany(DMM->queParametry))
        return true;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać zmiany w parametrach ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    DMM->queParametry->cancel();
    return true;
}

// queParametry belongs to DMM and not to this window, so it is not destroyed along with it and has
// to be closed here.
void TfrmParametry::closing()
{
    if (DMM && DMM->queParametry->active())
        DMM->queParametry->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

// ---- counters ----

TfrmNumery::TfrmNumery(QWidget *owner, int iMagazyn, int iRok, int iMiesiac)
    : ui::MdiChild(QStringLiteral("TfrmNumery")), m_owner(owner)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Numery wystawione:"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    queNumery = new fb::Query(this);
    queNumery->setObjectName(QStringLiteral("queNumeryDok"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queNumery, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    // The query joins another table for KOD_opis, so the update object is told which table to
    // write, XQ_NUMERY_DOK, and which of its columns it deals with.
    queNumery->setUpdateObject(CSesja::updTabeli(this, QStringLiteral("updNumery"), QStringLiteral("XQ_NUMERY_DOK"),
                                                  {QStringLiteral("ID"), QStringLiteral("NR_WYSTAWIONY")}));
    dscNumery = new fb::DataSource(this);
    dscNumery->setDataSet(queNumery);
    grdNumery = ui::named(new ui::DBGrid(this), QStringLiteral("grdNumery"));
    grdNumery->setDataSource(dscNumery);
    grdNumery->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNumery->setColumns({ui::GridColumn(QStringLiteral("KOD_opis"), QStringLiteral("Kod"), 60),
                           ui::GridColumn(QStringLiteral("NR_WYSTAWIONY"), QStringLiteral("Nr wystawiony"), 100),
                           ui::GridColumn(QStringLiteral("ID_KODU_DOK"), QStringLiteral("Id kodu dok."), 60),
                           ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50)});
    pnlEdycja = ui::named(new QWidget(this), QStringLiteral("pnlEdycja"));
    edtNumer = ui::named(new QLineEdit(pnlEdycja), QStringLiteral("edtNumer"));
    // The box is linked to the same data source as the grid, so it edits the counter of the row
    // selected there.
    new ui::FieldLink(edtNumer, dscNumery, QStringLiteral("NR_WYSTAWIONY"));
    auto *e = new QHBoxLayout(pnlEdycja);
    e->addWidget(new QLabel(QStringLiteral("Nr ostatnio wystawiony"), pnlEdycja));
    e->addWidget(edtNumer);
    auto *actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2));
    auto *actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        if (bEdytowany(queNumery))
            queNumery->cancel();
        close();
    });
    btnModyfikuj = przyciskParametru(this, QStringLiteral("Zmień (F2)"), QStringLiteral("btnModyfikuj"), actZmien);
    btnZapisz = przyciskParametru(this, QStringLiteral("Zapisz (Ctrl+S)"), QStringLiteral("btnZapisz"), actZapisz);
    btnAnuluj = przyciskParametru(this, QStringLiteral("Anuluj (Esc)"), QStringLiteral("btnAnuluj"), actAnuluj);
    auto *gora = new QFormLayout;
    gora->addRow(QStringLiteral("Magazyn :"), new QLabel(sNazwaMagazynu(iMagazyn), this));
    gora->addRow(QStringLiteral("Rok"), new QLabel(QString::number(iRok), this));
    // Month 0 leaves this line out but is still a value for the query below, which then looks for
    // counters with MC = 0.
    if (iMiesiac > 0)
        gora->addRow(QStringLiteral("M-c"), new QLabel(QString::number(iMiesiac), this));
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnModyfikuj);
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(grdNumery, 1);
    uklad->addWidget(pnlEdycja);
    uklad->addLayout(dol);
    resize(500, 240);
    // The window starts as a plain list; vZmien brings out the edit panel and the save and cancel
    // buttons.
    pnlEdycja->hide();
    btnZapisz->hide();
    btnAnuluj->hide();
    // A failure is shown as a message and does not stop the window from opening, though its query
    // has then not been opened.
    try {
        queNumery->setSql({QStringLiteral("SELECT a.*, k.KOD AS KOD_opis FROM XQ_NUMERY_DOK a LEFT JOIN XQ_KODY_DOK k "
                                          "ON k.ID = a.ID_KODU_DOK WHERE a.ID_MAGAZYNU = :MAG AND a.ROK = :ROK AND a.MC = :MC "
                                          "ORDER BY a.ID_KODU_DOK")});
        queNumery->paramByName(QStringLiteral("MAG")).setValue(iMagazyn);
        queNumery->paramByName(QStringLiteral("ROK")).setValue(iRok);
        queNumery->paramByName(QStringLiteral("MC")).setValue(iMiesiac);
        queNumery->open();
    } catch (const std::exception &ex) {
        ui::showMessage(this, ui::failureText(ex));
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmNumery::~TfrmNumery() = default;

// Switches from the list to editing the current row. With no rows, or with an edit under way, it
// does nothing, so a repeated F2 has no effect.
void TfrmNumery::vZmien()
{
    if (bEdytowany(queNumery) || queNumery->isEmpty())
        return;
    // The counters belong to the documents window, which opens this one: its change right.
    if (!DMM->bPrawo(this, QStringLiteral("TfrmDokXQ"), 1))
        return;
    queNumery->edit();
    pnlEdycja->show();
    btnZapisz->show();
    btnAnuluj->show();
    btnModyfikuj->hide();
    // Locking the grid keeps the user from moving off the row while it is being edited.
    grdNumery->setEnabled(false);
    edtNumer->setFocus();
}

// Does not switch back to the list, since the save action and canClose both go on to close the
// window after a true result. After an error the edit panel stays as it is.
bool TfrmNumery::bZapisz()
{
    if (!bEdytowany(queNumery))
        return true;
    try {
        CSesja::vZapiszWiersz(queNumery, sesjaMain()->tsnGlowna);
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd zapisu Numeru") + ui::failureText(e));
        return false;
    }
}

// A failed save after yes returns false and stops the closing, so the entered number is not lost
// with the window.
bool TfrmNumery::canClose()
{
    if (!bEdytowany(queNumery))
        return true;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w Numerach ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    queNumery->cancel();
    return true;
}

// The owner is enabled before poZamknieciu runs, so the callback finds it ready for input. The
// callback also runs after a cancelled edit and is not told whether anything was saved.
void TfrmNumery::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
