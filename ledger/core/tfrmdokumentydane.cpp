// The document editor's head: building the window, numbering, the save checks, saving and
// closing, then the postings panel below it. What it writes goes through the ledger's data
// module (zapisdokumentu.cpp).
#include "tfrmdokumentydane.h"
#include "corelib/lists/cstanlisty.h"

#include "cibwyjatek.h"
#include "tdmfinanse.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "corelib/session/crejestrwindows.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>


// Drives one document through an edit on the dataset handed in by the caller, within that
// dataset's transaction. The constructor builds the controls, then vUstaw links them to the head's
// fields and either reads the current row or appends a new one; the postings query joins the same
// transaction once the document has an ID. State passes between steps in iZapisano, which tells
// whether the last save went through, and iAktywacja, which marks a return from the posting
// editor. At closing, iZapisano decides whether the work is committed or dropped and on which row
// the caller lands.
TfrmDokumentyDane *frmDokumentyDane = nullptr;

namespace {

// One key for three uses: the window's name, the rights looked up in bPrawo and the grid layout
// stored in closing. A changed text would look up other rights and another layout.
const QString kKlasa = QStringLiteral("TfrmDokumentyDane");
const QColor kTlo(226, 226, 226);
const QColor kZablokowane(255, 255, 225); // the info-tip colour of locked controls
constexpr int kKodBO = 4;                 // the opening-balance code: always period 0

// Sets two palette roles because the locked controls are of two kinds: line edits paint their
// background with Base, while combo boxes can take theirs from Button.
void vKolorTla(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// Rounds to two decimals before formatting, so an amount typed in the balance panel is displayed
// in the same form as the sums below the grid.
QString sKwota(double d)
{
    return TdmFinanse::sKwotaSumy(sys::Decimal::fromDouble(d, 2)).trimmed();
}

// Year, month and day in fixed width make text order equal to date order, and the time of day
// drops out: 20231231 sorts before 20240105. bSprawdzDokument compares two dates this way.
QString sDzien(const QDateTime &t) { return t.date().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// One shared hook for opening postings. While it holds a function, bOtworzEdytorDekretu calls that
// instead of creating TfrmDekretDane; left empty, the normal editor opens. It returns a reference
// so that a caller can assign to it.
TfrmDokumentyDane::EdytorDekretu &TfrmDokumentyDane::edytorDekretu()
{
    static EdytorDekretu e;
    return e;
}

// The order matters: vZbudujDekrety inserts itself into the layout vZbuduj creates, and vUstaw
// needs both the head's controls and the postings query. A failure in vUstaw is shown here and
// does not leave the constructor, so the caller still gets a window. Activation is hooked up last,
// when everything vAktywacja touches exists.
TfrmDokumentyDane::TfrmDokumentyDane(QWidget *owner, const QString &sKolumna, const QString &sWartosc, int iKod,
                                     bool bEdycjaDok, fb::Query *queDok, fb::DataSource *dscDok)
    : ui::MdiChild(kKlasa), m_wlasciciel(owner), m_queDok(queDok), m_dscDok(dscDok), m_sKolumna(sKolumna),
      m_sWartosc(sWartosc)
{
    frmDokumentyDane = this;
    // Matches the first order of the postings query, by a.LP, so the quick search looks in the
    // column the rows are sorted by.
    m_lista.sSzukana = QStringLiteral("LP");
    m_lista.sPolaCheckbox = QStringLiteral("B_WN,B_MA,R_WN,R_MA");
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    bEdycja = bEdycjaDok;
    // For a new document this is the kind it is created with; for an existing one vUstaw replaces
    // it with the record's own RODZAJ_ID.
    iRodzajId = iKod;
    vZbuduj();
    vZbudujDekrety();
    try {
        vUstaw();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
}

TfrmDokumentyDane::~TfrmDokumentyDane()
{
    // The register frees the head's components itself at its next opening; any other owner
    // leaves them to the editor. A later opener may have replaced them already.
    if (m_wlasciciel && m_wlasciciel->metaObject()->className() != QByteArray("TfrmDokumenty")) {
        // Ownership is read from the parent: a query or data source that does not belong to the
        // owner is left alone. The update object is reached through the query, so it is taken
        // before the query is released. deleteLater puts the actual deletion off until control is
        // back in the event loop.
        if (m_queDok && m_queDok->parent() == m_wlasciciel) {
            if (fb::UpdateSql *u = m_queDok->updateObject(); u && u->parent() == m_wlasciciel)
                u->deleteLater();
            m_queDok->deleteLater();
        }
        if (m_dscDok && m_dscDok->parent() == m_wlasciciel)
            m_dscDok->deleteLater();
    }
    if (frmDokumentyDane == this)
        frmDokumentyDane = nullptr;
}

// Reads a head field by name. A closed dataset or an unknown name gives an empty QVariant instead
// of an error, so callers that test isNull cover those cases together with a field that is really
// empty.
QVariant TfrmDokumentyDane::pole(const char *sNazwa) const
{
    fb::Field *f = m_queDok && m_queDok->active() ? m_queDok->findField(QString::fromLatin1(sNazwa)) : nullptr;
    return f ? f->value() : QVariant();
}

// Returns the fallback for a null field, a closed dataset and an unknown name alike. A stored 0
// comes back as 0, which matters for ID_OKRESU, where 0 is a real period.
int TfrmDokumentyDane::iPole(const char *sNazwa, int brak) const
{
    const QVariant v = pole(sNazwa);
    return v.isNull() || !v.isValid() ? brak : v.toInt();
}

// An unknown field name is skipped without a message. The dataset has to be in edit or insert
// already, which is why the handlers that change an existing document call vWEdycji first.
void TfrmDokumentyDane::vUstawPole(const char *sNazwa, const QVariant &v)
{
    if (fb::Field *f = m_queDok ? m_queDok->findField(QString::fromLatin1(sNazwa)) : nullptr)
        f->setValue(v);
}

// Leaves a dataset that is already in edit or insert as it is, so a new document keeps its Insert
// state. vZapiszDokument and the posting actions rely on that state to tell a new document from a
// changed one.
void TfrmDokumentyDane::vWEdycji()
{
    if (m_queDok && m_queDok->active() && !m_queDok->isEditing())
        m_queDok->edit();
}

// The gate for changes: the handlers that alter the head or its postings test it and stop, or
// warn, when the document is booked.
bool TfrmDokumentyDane::bZaksiegowany() const { return iPole("ZAKSIEGOWANY") == 1; }

// Builds the head's controls without touching data; the links to fields come in vUstaw. The layout
// created at the end must stay a QVBoxLayout with the head at index 0 and the buttons after it,
// because vZbudujDekrety casts it and inserts the postings at index 1.
void TfrmDokumentyDane::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;

    // With false as the second argument the edit becomes display-only: it takes no typing, is left
    // out of the focus order and carries the locked colour. These fields are filled by numbering,
    // by booking or by an import, not by hand.
    auto edycja = [this](const char *nazwa, bool bEdytowalna = true) {
        auto *e = ui::named(new QLineEdit(this), QString::fromLatin1(nazwa));
        if (!bEdytowalna) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            vKolorTla(e, kZablokowane);
        }
        return e;
    };
    cmbKod = ui::named(new QComboBox(this), QStringLiteral("cmbKod"));
    cmbKod->setMinimumContentsLength(24);
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    cmbOkres->setMinimumContentsLength(14);
    edtIndeks = edycja("edtIndeks", false);
    edtIndeksDok = edycja("edtIndeksDok");
    edtIndeksDok->setMaxLength(9);
    edtNumer = edycja("edtNumer", false);
    edtImport = edycja("edtImport", false);
    edtWprowadzenia = edycja("edtWprowadzenia");
    edtDokumentu = edycja("edtDokumentu");
    edtKsiegowania = edycja("edtKsiegowania", false);
    for (QLineEdit *e : {edtIndeks, edtIndeksDok, edtWprowadzenia, edtDokumentu, edtKsiegowania})
        e->setMaximumWidth(110);
    edtTresc = ui::named(new QPlainTextEdit(this), QStringLiteral("edtTresc"));
    edtTresc->setFixedHeight(44);
    edtTresc->setTabChangesFocus(true);
    auto flaga = [this](const char *nazwa) {
        auto *c = ui::named(new QCheckBox(this), QString::fromLatin1(nazwa));
        c->setEnabled(false);
        return c;
    };
    chbZaksiegowany = flaga("chbZaksiegowany");
    chbZablokowany = flaga("chbZablokowany");
    chbKompletny = flaga("chbKompletny");
    lblIndeks = new QLabel(QStringLiteral("Numer : "), this);
    lblKsiegowania = new QLabel(QStringLiteral("Data ksiegowania : "), this);

    // The calendar buttons refuse focus, so a click does not pull it out of the date field and Tab
    // passes from one field to the next without stopping on them.
    auto kalendarz = [this](const char *nazwa) {
        auto *b = ui::named(new QToolButton(this), QString::fromLatin1(nazwa));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Kalendarz"));
        return b;
    };
    btnWprowadzenia = kalendarz("btnWprowadzenia");
    btnDokumentu = kalendarz("btnDokumentu");
    connect(btnWprowadzenia, &QToolButton::clicked, this, [this] { vKalendarz(true); });
    connect(btnDokumentu, &QToolButton::clicked, this, [this] { vKalendarz(false); });

    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    actZapiszTylko = ui::namedAction(this, QStringLiteral("actZapiszTylko"), QStringLiteral("Zapisz"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                     QStringLiteral("Ctrl+Shift+S - Zapisz zmiany bez zamykania"));
    btnZapiszTylko = ui::named(new QToolButton(this), QStringLiteral("btnZapiszTylko"));
    btnZapiszTylko->setDefaultAction(actZapiszTylko);
    btnZapiszTylko->setFocusPolicy(Qt::NoFocus);
    btnZapiszTylko->setMinimumSize(96, 22);
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? dmMain->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/J_V/DokumentyDane.html"));
    actHelp = pomoc.action;
    actZablokuj = ui::namedAction(this, QStringLiteral("actZablokuj"), QStringLiteral("Zablokuj dokument"));
    connect(actZapisz, &QAction::triggered, this, [this] { vZapiszDokument(true); });
    // A save that keeps the window open finishes the document's work with the same call that
    // closing uses, so the saved state does not wait for the window to close. It runs when
    // iZapisano is 1; after a failed check or a refused save the transaction is left as it was.
    connect(actZapiszTylko, &QAction::triggered, this, [this] {
        vZapiszDokument(false);
        if (iZapisano == 1 && m_queDok && dmFinanse) {
            try {
                dmFinanse->vZakonczPraceDokumentu(m_queDok->transaction(), true);
            } catch (const std::exception &e) {
                ui::showMessage(this, dmFinanse && dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e)
                                                                         : TdmMain::sOpisBledu(e));
            }
        }
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actZablokuj, &QAction::triggered, this, &TfrmDokumentyDane::actZablokujExecute);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // vPokazOkres and vWypelnijKody can move the lists without starting a renumbering.
    connect(cmbKod, &QComboBox::activated, this, &TfrmDokumentyDane::vWybierzKod);
    connect(cmbOkres, &QComboBox::activated, this, &TfrmDokumentyDane::vWybierzOkres);
    // textEdited reports typing alone. When the link writes a new number into the field the signal
    // stays silent, so NUMER_DOK is not worked out a second time.
    connect(edtIndeksDok, &QLineEdit::textEdited, this, [this] { vNumerDokumentu(); });
    // These fields get Enter as a move to the next field, and the two dates also get their check
    // when focus leaves them; both are done in eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbKod, cmbOkres, edtIndeksDok, edtWprowadzenia, edtDokumentu})
        w->installEventFilter(this);

    auto *glowa = ui::named(new QGroupBox(QStringLiteral(" Dokument księgowy :"), this), QStringLiteral("gbxDokument"));
    auto *g = new QGridLayout(glowa);
    g->setVerticalSpacing(4);
    auto etykieta = [glowa](const QString &t) { return new QLabel(t, glowa); };
    auto data = [](QLineEdit *e, QToolButton *b) {
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(e);
        if (b)
            h->addWidget(b);
        h->addStretch(1);
        return h;
    };
    g->addWidget(etykieta(QStringLiteral("Typ dokumentu : ")), 0, 0);
    g->addWidget(cmbKod, 0, 1);
    g->addWidget(etykieta(QStringLiteral("Okres : ")), 0, 2);
    g->addWidget(cmbOkres, 0, 3);
    g->addWidget(lblIndeks, 0, 4);
    g->addWidget(edtIndeks, 0, 5);
    g->addWidget(etykieta(QStringLiteral("Nr Rodz. Dok.")), 1, 0);
    g->addWidget(edtIndeksDok, 1, 1);
    g->addWidget(etykieta(QStringLiteral("Numer dokumentu : ")), 1, 2);
    g->addWidget(edtNumer, 1, 3);
    g->addWidget(etykieta(QStringLiteral("Import : ")), 1, 4);
    g->addWidget(edtImport, 1, 5);
    g->addWidget(etykieta(QStringLiteral("Data wprowadzenia : ")), 2, 0);
    g->addLayout(data(edtWprowadzenia, btnWprowadzenia), 2, 1);
    g->addWidget(etykieta(QStringLiteral("Data dokumentu : ")), 2, 2);
    g->addLayout(data(edtDokumentu, btnDokumentu), 2, 3);
    g->addWidget(lblKsiegowania, 2, 4);
    g->addWidget(edtKsiegowania, 2, 5);
    auto *flagi = new QHBoxLayout;
    for (auto [tekst, c] : {std::pair{"Zaksięgowany :", chbZaksiegowany}, std::pair{"Blokada :", chbZablokowany},
                            std::pair{"Poprawny :", chbKompletny}}) {
        flagi->addWidget(new QLabel(QString::fromUtf8(tekst), glowa));
        flagi->addWidget(c);
        flagi->addSpacing(16);
    }
    flagi->addStretch(1);
    g->addLayout(flagi, 3, 0, 1, 6);
    g->addWidget(etykieta(QStringLiteral("Opis :")), 4, 0, Qt::AlignTop);
    g->addWidget(edtTresc, 4, 1, 1, 5);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // Field to field in the order a document is written.
    setTabOrder(cmbKod, cmbOkres);
    setTabOrder(cmbOkres, edtIndeksDok);
    setTabOrder(edtIndeksDok, edtWprowadzenia);
    setTabOrder(edtWprowadzenia, edtDokumentu);
    setTabOrder(edtDokumentu, edtTresc);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 6, 8, 4);
    uklad->setSpacing(4);
    uklad->addWidget(glowa);
    // The postings panel adds itself between the head and the buttons.
    auto *dol = ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnZapiszTylko, "Ctrl+Shift+S"}, {btnAnuluj, "Esc"}});
    dol->addWidget(pomoc.button);
    dol->setObjectName(QStringLiteral("layPrzyciski"));
    uklad->addLayout(dol);
}

// Connects the controls to the record and brings the window to its starting state. It throws when
// the dataset, the data source or dmMain is absent, and the constructor shows the message. The
// previous row's ID is taken before vNowyDokument appends, and the postings are opened last, when
// iIdDokumentu and the head are settled.
void TfrmDokumentyDane::vUstaw()
{
    if (!m_queDok || !m_dscDok || !dmMain)
        throw std::runtime_error("Brak zbioru dokumentu.");
    // Takes 100 off each dimension dmMain reports but keeps at least 900 by 600. From 1920 by 1080
    // this gives 1820 by 980; from 800 by 600 it gives 900 by 600, which vPokaz then cuts to the
    // area available.
    const int iSzer = std::max(900, dmMain->PobierzSzerokosc() - 100);
    const int iWys = std::max(600, dmMain->PobierzWysokosc() - 100);
    resize(iSzer, iWys);
    auto link = [this](QWidget *w, const char *sPole) { new ui::FieldLink(w, m_dscDok, QString::fromLatin1(sPole)); };
    link(edtIndeks, "INDEKS_GL");
    link(edtIndeksDok, "INDEKS_RDOK");
    link(edtNumer, "NUMER_DOK");
    link(edtImport, "IMPORT_INFO");
    link(edtWprowadzenia, "DATA_WPROWADZENIA");
    link(edtDokumentu, "DATA_DOKUMENTU");
    link(edtKsiegowania, "DATA_KSIEGOWANIA");
    link(edtTresc, "OPIS");
    for (auto [c, sPole] : {std::pair{chbZaksiegowany, "ZAKSIEGOWANY"}, std::pair{chbZablokowany, "ZABLOKOWANY"},
                            std::pair{chbKompletny, "KOMPLETNY"}}) {
        auto *l = new ui::FieldLink(c, m_dscDok, QString::fromLatin1(sPole));
        // A flag field holding 1 shows as checked and 0 as unchecked. The boxes only display:
        // ZABLOKOWANY is changed through its action, not by a click here.
        l->setCheckValues(1, 0);
        l->setReadOnly(true);
    }
    for (QLineEdit *e : {edtIndeks, edtNumer, edtImport, edtKsiegowania})
        ui::FieldLink::of(e)->setReadOnly(true);
    // A signal without a field means that the record as a whole may have changed, so both displays
    // are renewed. Otherwise ID_OKRESU moves the period list, and a field whose name starts with
    // SUMA_, such as SUMA_MA, renews the sums and the difference.
    connect(m_dscDok, &fb::DataSource::dataChanged, this, [this](fb::Field *f) {
        if (!f || f->fieldName() == QLatin1String("ID_OKRESU"))
            vPokazOkres();
        if (!f || f->fieldName().startsWith(QLatin1String("SUMA_")))
            vPokazRoznice();
    });
    if (!m_queDok->active())
        m_queDok->open();
    // The row the caller stood on. closing returns the list to it when nothing was saved, so it
    // has to be read before a new row is appended.
    iIdPoczatkowe = qz::iIDBiezacy(m_queDok, 0);
    vWypelnijOkresy();
    if (bEdycja) {
        iIdDokumentu = iIdPoczatkowe;
        setCaption(QStringLiteral("Dokument księgowy : ") + pole("NUMER_DOK").toString());
        iRodzajId = iPole("RODZAJ_ID");
        // The period as stored, against which vZapiszDokument compares the field to notice that
        // the user has moved the document to another period.
        iOkresZapisany = iPole("ID_OKRESU");
        sKod = pole("KOD").toString();
    } else {
        // -1 stands for a document without an ID yet. vPrzeliczDokument skips such a value, and
        // the duplicate-number check receives it as the document's own ID.
        iIdDokumentu = -1;
        setCaption(QStringLiteral("Nowy dokument księgowy"));
        vNowyDokument();
    }
    // The general index is hidden for a new document and appears after the first successful save,
    // in vZapiszDokument.
    lblIndeks->setVisible(bEdycja);
    edtIndeks->setVisible(bEdycja);
    const bool bKsiegowania = !pole("DATA_KSIEGOWANIA").isNull();
    lblKsiegowania->setVisible(bKsiegowania);
    edtKsiegowania->setVisible(bKsiegowania);
    vWypelnijKody();
    vPokazOkres();
    if (iRodzajId == kKodBO) {
        cmbOkres->setEnabled(false);
        vKolorTla(cmbOkres, kZablokowane);
    }
    if (bEdycja) {
        vOtworzDekrety();
        if (bZaksiegowany())
            vBlokujPola(false);
    }
    vPokazRoznice();
    dmMain->vUpdateSQL(this, queDataDek->sql());
}

// Appends the row and fills in what the user would otherwise have to give: period, next number,
// zeroed flags and sums, and the working date. The same kind and period go into both
// iZnajdzNumerDokumentu and sDokumentNumer, so the index and the written number agree. Without
// dmFinanse the number starts at 1 and NUMER_DOK stays unset.
void TfrmDokumentyDane::vNowyDokument()
{
    const int iOkres = dmMain->PobierzOkresJV();
    m_queDok->append();
    vUstawPole("ID_OKRESU", iOkres);
    const int iNumer = dmFinanse ? dmFinanse->iZnajdzNumerDokumentu(m_queDok, -1, iRodzajId, iOkres) : 1;
    vUstawPole("INDEKS_RDOK", iNumer);
    for (const char *f : {"KOMPLETNY", "ZABLOKOWANY", "ZAKSIEGOWANY", "SYSTEMOWY"})
        vUstawPole(f, 0);
    vUstawPole("RODZAJ_ID", iRodzajId);
    for (const char *f : {"SUMA_WINIEN", "SUMA_WINIEN_P", "SUMA_MA", "SUMA_MA_P"})
        vUstawPole(f, QVariant::fromValue(sys::Decimal()));
    if (dmFinanse)
        vUstawPole("NUMER_DOK", dmFinanse->sDokumentNumer(iNumer, iRodzajId, iOkres));
    // Both dates start as the program's working date at midnight. With the time cut off, a date
    // field does not carry an hour the user cannot see.
    const QDateTime tData = dmMain->PobierzProgramData();
    vUstawPole("DATA_WPROWADZENIA", QDateTime(tData.date(), QTime(0, 0)));
    vUstawPole("DATA_DOKUMENTU", QDateTime(tData.date(), QTime(0, 0)));
}

// lstKody runs parallel to the combo box: position n there holds the ID of entry n, and
// vWybierzKod depends on that. An unknown kind leaves iWybrany at -1 and the list without a
// selection.
void TfrmDokumentyDane::vWypelnijKody()
{
    cmbKod->clear();
    lstKody.clear();
    int iWybrany = -1;
    const QList<TdmFinanse::KodDokumentu> kody = dmFinanse ? dmFinanse->kodyDokumentow(dmMain->dbGlowna, dmMain->tsnGlowna)
                                                           : QList<TdmFinanse::KodDokumentu>();
    for (const TdmFinanse::KodDokumentu &k : kody) {
        cmbKod->addItem(k.sKod + QStringLiteral(" - ") + k.sOpis);
        lstKody << QString::number(k.iId);
        if (k.iId == iRodzajId)
            iWybrany = int(lstKody.size()) - 1;
    }
    cmbKod->setCurrentIndex(iWybrany);
    // Written when the record is already in edit, as it is for a new document; an existing one is
    // not put into edit just by being opened. The code is the part before the first separator, so
    // an entry "PK - Opis" gives "PK".
    if (iWybrany >= 0 && m_queDok->isEditing()) {
        const QString t = cmbKod->itemText(iWybrany);
        vUstawPole("KOD", t.left(t.indexOf(QStringLiteral(" - "))));
    }
}

// Each entry carries its period's ID as item data. vPokazOkres and vProponujDate find an entry by
// that ID and vWybierzOkres writes it to the field, so the order and wording of the names do not
// matter. The booked flag is read from the record for an existing document; a new one counts as
// unbooked.
void TfrmDokumentyDane::vWypelnijOkresy()
{
    cmbOkres->clear();
    if (!dmFinanse)
        return;
    const bool bZaks = bEdycja && bZaksiegowany();
    for (const auto &[id, sNazwa] : dmFinanse->okresyDokumentu(dmMain->dbGlowna, dmMain->tsnGlowna, bZaks, iPole("ID_OKRESU")))
        cmbOkres->addItem(sNazwa, id);
}

// Moves the list to the field's period and changes no data. The test is for null and not for 0,
// because period 0 can be chosen; a null field or a period absent from the list shows as no
// selection.
void TfrmDokumentyDane::vPokazOkres()
{
    if (!cmbOkres)
        return;
    const QVariant v = pole("ID_OKRESU");
    cmbOkres->setCurrentIndex(v.isNull() ? -1 : cmbOkres->findData(v.toInt()));
}

// Rebuilds the written number while the index is being typed. The text is taken straight from the
// control, since the field may not hold it yet; empty or non-numeric text counts as 0. The method
// steps aside while m_wczytywanie is raised, that is, while vWybierzOkres is setting the numbers
// itself.
void TfrmDokumentyDane::vNumerDokumentu()
{
    if (!m_queDok || !m_queDok->isEditing() || !dmFinanse || m_wczytywanie)
        return;
    const QString t = edtIndeksDok->text().trimmed();
    const int iNumer = t.isEmpty() ? 0 : t.toInt();
    vUstawPole("NUMER_DOK", dmFinanse->sDokumentNumer(iNumer, iPole("RODZAJ_ID"), iPole("ID_OKRESU")));
}

// Changing the kind affects the period as well as the number: the opening-balance kind forces
// period 0 and locks the list, and another kind unlocks it. Nothing happens for a booked document,
// before the window is shown, or for an index outside lstKody.
void TfrmDokumentyDane::vWybierzKod(int iIndeks)
{
    if (!isVisible() || iIndeks < 0 || iIndeks >= lstKody.size() || !dmFinanse || bZaksiegowany())
        return;
    vWEdycji();
    const int iKod = lstKody.at(iIndeks).toInt();
    vUstawPole("RODZAJ_ID", iKod);
    if (iKod == kKodBO) {
        vUstawPole("ID_OKRESU", 0);
        cmbOkres->setEnabled(false);
        vKolorTla(cmbOkres, kZablokowane);
    } else {
        cmbOkres->setEnabled(true);
        vKolorTla(cmbOkres, Qt::white);
    }
    // -1 tells vWybierzOkres that no entry was picked: the period already in the field stays, and
    // the numbers are worked out anew for the new kind.
    vWybierzOkres(-1);
}

// Renumbers after a change of period or kind. With bNumerRdok set, a new index is looked up within
// that kind and period; otherwise the index is kept and just the written number follows. A
// negative iIndeks leaves ID_OKRESU alone.
void TfrmDokumentyDane::vWybierzOkres(int iIndeks)
{
    if (!isVisible() || !dmFinanse || bZaksiegowany())
        return;
    vWEdycji();
    if (iIndeks >= 0)
        vUstawPole("ID_OKRESU", cmbOkres->itemData(iIndeks));
    // A counter rather than a flag, raised around the two writes so that vNumerDokumentu does not
    // react to them. Each raise needs its matching decrease, or typing an index would stop
    // updating the number.
    ++m_wczytywanie;
    if (dmFinanse->bNumerRdok)
        vUstawPole("INDEKS_RDOK", dmFinanse->iZnajdzNumerDokumentu(m_queDok, -1, iPole("RODZAJ_ID"), iPole("ID_OKRESU")));
    vUstawPole("NUMER_DOK", dmFinanse->sDokumentNumer(iPole("INDEKS_RDOK"), iPole("RODZAJ_ID"), iPole("ID_OKRESU")));
    --m_wczytywanie;
}

// Takes a date offered from outside the user's typing and applies it to a document already in
// edit; it does not start an edit of its own. A booked document or an invalid date leaves
// everything as it is.
void TfrmDokumentyDane::vProponujDate(const QDate &tDzien)
{
    if (!m_queDok || !m_queDok->active() || !m_queDok->isEditing() || bZaksiegowany() || !tDzien.isValid())
        return;
    const QDateTime t(tDzien, QTime(0, 0));
    vUstawPole("DATA_DOKUMENTU", t);
    // Entered on the working day, never before the document's own day.
    if (pole("DATA_WPROWADZENIA").isNull() || pole("DATA_WPROWADZENIA").toDateTime().date() < tDzien)
        vUstawPole("DATA_WPROWADZENIA", t);
    // Periods 1 to 12 are the months of the year; a closed one is not in the list and stays unchosen.
    int iRok = -1;
    // A failure to read the fiscal year is not reported: iRok stays -1, matches no year, and the
    // period is left as chosen. The dates above have been set by then.
    try {
        if (dmFinanse)
            iRok = dmFinanse->iRokObrachunkowy(m_queDok->database(), m_queDok->transaction());
    } catch (const std::exception &) {
        iRok = -1;
    }
    // With fiscal year 2024, 15 March 2024 looks for period 3, while 2 January 2025 gives -1
    // because the year differs. findData also returns -1 when period 3 is not in the list, and
    // then the current period remains.
    const int iIndeks = iRok == tDzien.year() && cmbOkres ? cmbOkres->findData(tDzien.month()) : -1;
    if (iIndeks >= 0 && iIndeks != cmbOkres->currentIndex()) {
        // Setting the index from code does not emit activated, so the handler is called directly
        // to write the period and renumber.
        cmbOkres->setCurrentIndex(iIndeks);
        vWybierzOkres(iIndeks);
    }
}

// Runs when focus leaves a date field. The link is made to pass its text to the field at once, and
// a date that reads is also copied into whichever of the two dates is still empty. Leaving the
// entry date as 15 March with no document date therefore fills in 15 March for both; a date
// already present is not replaced.
void TfrmDokumentyDane::vDataOpuszczona(QLineEdit *e, const char *sPole)
{
    if (!m_queDok || !m_queDok->active() || bZaksiegowany())
        return;
    ui::FieldLink *l = ui::FieldLink::of(e);
    try {
        if (l)
            l->updateRecord();
    } catch (const std::exception &) {
        // A text that reads as no date leaves the field empty.
        vWEdycji();
        vUstawPole(sPole, QVariant());
        return;
    }
    const QVariant v = pole(sPole);
    if (v.isNull())
        return;
    vKolorTla(e, Qt::white);
    vWEdycji();
    for (const char *f : {"DATA_WPROWADZENIA", "DATA_DOKUMENTU"})
        if (pole(f).isNull())
            vUstawPole(f, v);
}

// Opens the calendar over one of the two date fields. The buttons stay enabled on a booked
// document, so the refusal has to be given here.
void TfrmDokumentyDane::vKalendarz(bool bWprowadzenia)
{
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany "),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    QLineEdit *e = bWprowadzenia ? edtWprowadzenia : edtDokumentu;
    // vAktywacja does its return-from-editor work for the value 1 alone. Any other value makes it
    // do no more than reset the mark, so coming back from the calendar does not reload the
    // postings.
    iAktywacja = 10;
    e->setFocus();
    vWEdycji();
    if (dmMain)
        dmMain->vPokazKalendarz(e, m_queDok->findField(QString::fromLatin1(bWprowadzenia ? "DATA_WPROWADZENIA" : "DATA_DOKUMENTU")));
}

// Collects the problems into one message instead of stopping at the first, and puts the focus on
// the first field at fault. It may also change data on the way: bSprawdzDatyOperacji can correct
// postings, if the user agrees. True means that the save may go on.
bool TfrmDokumentyDane::bSprawdzDokument()
{
    // Taking the focus away from the field being typed in makes eventFilter finish a date there,
    // before the values are read. updateAll then passes on the remaining controls.
    btnZapisz->setFocus();
    try {
        ui::FieldLink::updateAll(m_queDok);
    } catch (const std::exception &) {
        // A date that does not read stays empty and is reported below.
    }
    QStringList linie;
    QWidget *fokus = nullptr;
    // Messages begin with a full stop because the number is put in front of them later: the first
    // becomes "1. Data wprowadzenia jest pusta !".
    auto blad = [&](const QString &t, QWidget *w) {
        linie << t + QLatin1Char('\n');
        if (!fokus)
            fokus = w;
    };
    const QVariant wprowadzenia = pole("DATA_WPROWADZENIA"), dokumentu = pole("DATA_DOKUMENTU");
    if (edtWprowadzenia->text().trimmed().isEmpty() || wprowadzenia.isNull()) {
        blad(QStringLiteral(". Data wprowadzenia jest pusta !"), edtWprowadzenia);
    } else if (dokumentu.isNull()) {
        blad(QStringLiteral(". Data dokumentu jest pusta !"), edtDokumentu);
    } else {
        // Equal days pass; an entry date earlier than the document's day does not. An entry on 14
        // March for a document dated 15 March is reported.
        if (sDzien(wprowadzenia.toDateTime()) < sDzien(dokumentu.toDateTime()))
            blad(QStringLiteral(". Data wprowadzenia nie może być mniejsza od daty dokumentu !"), edtDokumentu);
        if (!bSprawdzDatyOperacji())
            blad(QStringLiteral(". W dekratach występują pozycje gdzie data operacji gospodarczej jest większa od daty dokumentu !"),
                 edtDokumentu);
    }
    if (edtIndeksDok->text().trimmed().isEmpty()) {
        blad(QStringLiteral(". Numer dokumentu w ramach indeksu nie może być pusty!"), edtIndeksDok);
    } else if (linie.isEmpty()) {
        // The database is asked for a duplicate number when nothing else is wrong, so the user
        // does not answer a question about a save that cannot happen anyway. A duplicate may be
        // accepted with Yes; any other answer turns it into a reported problem. A failed query
        // stops the save after its own message.
        int iIle = 0;
        try {
            if (dmFinanse)
                iIle = dmFinanse->iIleDokumentowONumerze(m_queDok->database(), m_queDok->transaction(),
                                                         pole("NUMER_DOK").toString(), iIdDokumentu, iPole("ID_OKRESU"));
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
            return false;
        }
        if (iIle > 0
            && ui::MessageBox::show(this, QStringLiteral("Komunikat"),
                                    QStringLiteral("Dokument o podanym numerze już istnieje , czy chcesz zapisać ?"),
                                    ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                != ui::MessageBox::Button::Yes)
            blad(QStringLiteral(". Numer dokumentu w ramach indeksu jest juz używany!"), edtIndeksDok);
    }
    if (linie.isEmpty())
        return true;
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < linie.size(); ++i)
        s += QString::number(i + 1) + linie.at(i);
    if (fokus)
        fokus->setFocus();
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), s, ui::MessageBox::Icon::Warning);
    return false;
}

// The result is left in iZapisano, as there is no return value: 1 after a successful write, 0
// after a refusal, a cancel or an error. Callers read it straight after the call, among them
// canClose and actDodajDekretExecute. The checks run even when the head has no pending change.
void TfrmDokumentyDane::vZapiszDokument(bool bZamknij)
{
    iZapisano = 0;
    if (!m_queDok || !m_queDok->active() || !dmMain)
        return;
    if (!bSprawdzDokument())
        return;
    if (!m_queDok->isEditing()) {
        // Nothing left to write in the head, but a saved document (its postings written
        // meanwhile) still goes back to the caller, which stands on it.
        if (bEdycja && iIdDokumentu > 0)
            iZapisano = 1;
        if (bZamknij)
            close();
        return;
    }
    // The right is tested at the point of writing, so a user without it can still open a document
    // and look at it.
    if (!bPrawo(1, dmMain->sBrakDopisuEdycji) || !dmFinanse)
        return;
    // Read before the write, because the state has changed by the time the save returns, and the
    // steps after it still need to know that the document was new.
    const bool bNowy = m_queDok->state() == fb::DataSetState::Insert;
    bool bOkresDekretow = false;
    if (!bNowy) {
        // Moving an existing document that has postings raises the question whether they move too.
        // Yes carries the new period over to them, No puts the stored period back, and any other
        // answer abandons the save with the head still in edit.
        if (iPole("ID_OKRESU") != iOkresZapisany && queDataDek->active() && !queDataDek->isEmpty()) {
            switch (ui::MessageBox::show(this, QStringLiteral("Zmiana okresu obrachunkowego"),
                                         QStringLiteral("Zmieniono okres obrachunkowy , czy chcesz zastosować zmiany dla "
                                                        "występujących dekretów!?"),
                                         ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
            case ui::MessageBox::Button::Yes:
                bOkresDekretow = true;
                break;
            case ui::MessageBox::Button::No:
                vUstawPole("ID_OKRESU", iOkresZapisany);
                break;
            default:
                iZapisano = 0;
                return;
            }
        }
    }
    try {
        iIdDokumentu = dmFinanse->iZapiszDokument(m_queDok, queDataDek, bOkresDekretow);
        iZapisano = 1;
    } catch (const std::exception &e) {
        iZapisano = 0;
        // A failed first save may not leave an ID behind, or later steps would treat the document
        // as stored.
        if (bNowy)
            iIdDokumentu = -1;
        // The write was to change the postings' period as well, so after a failure the list is
        // read again to show what the database holds.
        if (bOkresDekretow && queDataDek->active())
            vOdswiezDekrety(iIdDekretu);
        // A conflict with another user's change is handled first by bZmienionyPrzezInnego; the
        // general error text is for the cases it does not claim.
        if (!qz::bZmienionyPrzezInnego(this, m_queDok, e, qz::Zapis::Dokument))
            ui::showMessage(this, dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e) : TdmMain::sOpisBledu(e));
        return;
    }
    lblIndeks->setVisible(true);
    edtIndeks->setVisible(true);
    if (bNowy) {
        bEdycja = true;
        setCaption(QStringLiteral("Dokument księgowy : ") + pole("NUMER_DOK").toString());
        // The postings query needs the document's ID, which a new document has from this save on.
        // Until then the list has nothing to open for.
        vOtworzDekrety();
    }
    if (bZamknij) {
        close();
        return;
    }
    // The saved values become the new baseline. Without this the next save would compare the
    // period with the one from opening and ask about the postings again.
    iRodzajId = iPole("RODZAJ_ID");
    iOkresZapisany = iPole("ID_OKRESU");
    sKod = pole("KOD").toString();
}

// Writes the head without the checks of bSprawdzDokument and without setting iZapisano. Errors go
// on to the caller; bPrzedEdytoremDekretu catches them and then does not open the editor.
void TfrmDokumentyDane::vZapiszGlowke(bool bOtworz)
{
    if (m_queDok && dmFinanse)
        dmFinanse->vZapiszGlowkeDokumentu(m_queDok, queDataDek, bOtworz);
}

// Switches the lock between 1 and 0 in the field, leaving the head in edit. The change is written
// with the next save and is lost if the edit is cancelled.
void TfrmDokumentyDane::actZablokujExecute()
{
    if (!bPrawo(1, dmMain ? dmMain->sBrakDopisuEdycji : QString()))
        return;
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany "),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    vWEdycji();
    vUstawPole("ZABLOKOWANY", iPole("ZABLOKOWANY") == 1 ? 0 : 1);
}

// Locks the head of a booked document. The two calendar buttons are left enabled on purpose of
// their handler: a click there answers with the warning that the document is booked.
void TfrmDokumentyDane::vBlokujPola(bool bWlacz)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtIndeksDok, edtWprowadzenia, edtDokumentu, edtTresc, cmbKod, cmbOkres,
                                                       edtIndeks, edtNumer, edtImport, edtKsiegowania}) {
        w->setEnabled(bWlacz);
        vKolorTla(w, bWlacz ? QColor(Qt::white) : kZablokowane);
    }
    for (QCheckBox *c : {chbZaksiegowany, chbZablokowany, chbKompletny})
        c->setEnabled(false);
    btnWprowadzenia->setEnabled(true);
    btnDokumentu->setEnabled(true);
}

// Decides whether the window may close; false keeps it open. A head without pending changes closes
// without a question. After Yes the answer depends on the save: if a check fails or the write is
// refused, iZapisano is not 1 and the user stays in the document. While m_zamykanie is raised, a
// nested request passes straight through.
bool TfrmDokumentyDane::canClose()
{
    if (m_zamykanie)
        return true;
    // Changes typed after a save without closing are asked about too: closing commits, and they
    // have not been through the checks.
    if (!m_queDok || !m_queDok->isEditing())
        return true;
    switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // The save runs inside this close: it must not start another.
        ++m_zamykanie;
        vZapiszDokument(false);
        --m_zamykanie;
        return iZapisano == 1;
    case ui::MessageBox::Button::No:
        // What was saved stays saved; only the later changes go.
        if (iZapisano > 0)
            m_queDok->cancel();
        return true;
    default:
        return false;
    }
}

// Runs once closing is decided and settles three things: the transaction, the caller's position
// and what the window had registered elsewhere. The owner is enabled again before the database
// work, so an error there cannot leave it locked.
void TfrmDokumentyDane::closing()
{
    ++m_zamykanie;
    if (dmMain && Grid)
        dmMain->vZapiszGrid(Grid, kKlasa);
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    fb::Transaction *tr = m_queDok ? m_queDok->transaction() : nullptr;
    try {
        if (iZapisano > 0 && m_queDok) {
            // The saved document's ID goes to the owner through its tag, and the shared dataset is
            // placed on that row. A tag of 0 in the other branch tells the owner that nothing was
            // saved.
            const int id = iPole("ID");
            qz::vUstawTag(m_wlasciciel, id);
            if (dmMain)
                dmMain->vUstawNaDataSet(m_queDok, QStringLiteral("ID"), QString::number(id));
            if (dmFinanse)
                dmFinanse->vZakonczPraceDokumentu(tr, true);
        } else if (m_queDok) {
            // Pending edits of the head and of a posting are cancelled before the transaction ends
            // without keeping the work, so neither dataset is left in an edit state.
            if (m_queDok->isEditing())
                m_queDok->cancel();
            if (queDataDek && queDataDek->isEditing())
                queDataDek->cancel();
            if (dmFinanse)
                dmFinanse->vZakonczPraceDokumentu(tr, false);
            qz::vUstawTag(m_wlasciciel, 0);
            if (dmMain)
                dmMain->vUstawNaDataSet(m_queDok, QStringLiteral("ID"), QString::number(iIdPoczatkowe));
            if (!bEdycja) {
                m_queDok->close();
                m_queDok->open();
            }
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, dmFinanse && dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e)
                                                                 : TdmMain::sOpisBledu(e));
    }
    if (queDataDek)
        queDataDek->close();
    // Panel choices are remembered from the full window alone. Head-only mode hides both panels
    // itself, and storing that would overwrite what the user had chosen.
    if (dmMain && dmMain->rejUstawienia && bPelneOkno) {
        dmMain->rejUstawienia->bZapiszLogiczna(QStringLiteral("frmDekretyPanelSaldo"), pnlSaldo->isVisibleTo(this));
        dmMain->rejUstawienia->bZapiszLogiczna(QStringLiteral("frmDekretyPanelSzukaj"), pnlTop->isVisibleTo(this));
    }
    lstWydruk.clear();
    // The links are cut because the caller's data source can outlive this window; changes made to
    // it afterwards no longer reach these controls.
    for (ui::FieldLink *l : findChildren<ui::FieldLink *>())
        l->setDataSource(nullptr);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmDokumentyDane == this)
        frmDokumentyDane = nullptr;
    if (auto *o = qobject_cast<ui::MdiChild *>(m_wlasciciel.data()))
        o->bringToFront();
}

// Places the window in the main window that holds its owner, or in the current one when there is
// no such owner. It is then centred over the owner's window, or over the whole area without one.
// The tab is added last, when the window is on screen.
void TfrmDokumentyDane::vPokaz()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (auto *o = qobject_cast<ui::MdiChild *>(m_wlasciciel.data()); o && o->mainWindow())
        glowne = o->mainWindow();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::WindowMinMaxButtonsHint);
        QSize s = size();
        if (QWidget *obszar = ramka->parentWidget())
            s = s.boundedTo(obszar->size());
        // The frame's border is the difference between the frame and its content, and it is added
        // to the wanted content size. A frame of 916 by 638 around 900 by 600, with 800 by 500
        // wanted, becomes 816 by 538.
        ramka->resize(ramka->size() - ramka->widget()->size() + s);
        QRect wzgledem = ramka->parentWidget() ? ramka->parentWidget()->rect() : QRect();
        if (auto *o = qobject_cast<ui::MdiChild *>(m_wlasciciel.data()); o && o->subWindow())
            wzgledem = o->subWindow()->geometry();
        // A window larger than the one it is centred on would get a negative position; the lower
        // bound of 0 keeps its top left corner, and with it the title bar, within reach.
        if (wzgledem.isValid())
            ramka->move(std::max(0, wzgledem.center().x() - ramka->width() / 2),
                        std::max(0, wzgledem.center().y() - ramka->height() / 2));
        ramka->show();
    } else {
        show();
    }
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

// Serves the head's fields, the search line, the balance amount and the grid. Losing focus is
// acted on but not consumed, so the control still receives the event; keys that are handled return
// true and go no further.
bool TfrmDokumentyDane::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (obj == edtSaldoKwota) {
            // vLiczSaldo works from dSaldoPoczatkowe and not from the text, so the amount is taken
            // over here and written back in its normal format. Text that gives no number becomes
            // 0.
            dSaldoPoczatkowe = dKwotaZTekstu(edtSaldoKwota->text());
            edtSaldoKwota->setText(sKwota(dSaldoPoczatkowe));
        } else if (obj == edtWprowadzenia)
            vDataOpuszczona(edtWprowadzenia, "DATA_WPROWADZENIA");
        else if (obj == edtDokumentu)
            vDataOpuszczona(edtDokumentu, "DATA_DOKUMENTU");
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool bEnter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
        if (obj == edtTekst && k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            actCzysc->trigger();
            return true;
        }
        if (obj == Grid) {
            if (bEnter) {
                actZmienDekretExecute();
                return true;
            }
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
                actCzysc->trigger();
                return true;
            }
            // Shift with an arrow lets dmMain move the selected column, then sorts by the column
            // now selected, just as a click on its title would.
            if (k->modifiers() & Qt::ShiftModifier && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
                int iKlawisz = k->key();
                if (dmMain)
                    dmMain->vNawigacjaGrida(Grid, iKlawisz, k->modifiers(), Grid, m_lista.sSzukana);
                vKliknietoTytul(Grid->selectedIndex());
                return true;
            }
            const QString t = k->text();
            // Printable characters and Backspace (code 8) typed in the grid go to the quick
            // search. Ctrl combinations are left out so that they can act as shortcuts.
            if (!t.isEmpty() && (t.at(0).isPrint() || t.at(0) == QChar(8)) && !(k->modifiers() & Qt::ControlModifier)
                && dmMain) {
                m_szukanie.bSzukaj(t.at(0));
                return true;
            }
        } else if (bEnter && (obj == cmbKod || obj == cmbOkres || obj == edtIndeksDok || obj == edtWprowadzenia
                              || obj == edtDokumentu)) {
            // Enter moves on to the next field, as Tab does.
            focusNextChild();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

// --- postings panel ----------------------------------------------------------------------------

namespace {

// Positions in the postings statement, counted from 0 in the list built by vZbudujDekrety: the
// document condition is its sixth line, then come the narrowing and the order. Adding or removing
// a line above them means changing these numbers too.
enum LiniaDekretow { kLiniaDokumentu = 5, kLiniaZawezenia = 6, kLiniaSortowania = 7 };

} // namespace

// Builds the postings query, its actions, the grid, the sums and the balance panel. It must follow
// vZbuduj, whose layout and description field it uses, and precede vUstaw, which fills the sums.
// The query is prepared here but not opened.
void TfrmDokumentyDane::vZbudujDekrety()
{
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    queDataDek = new fb::Query(this);
    queDataDek->setObjectName(QStringLiteral("queDataDek"));
    // The statement starts with document -1 until vOtworzDekrety puts in the real ID. Both account
    // tables are joined by equality, so a posting is listed when each of its two account IDs finds
    // a row. The blank line holds the place of the narrowing condition, which keeps the line
    // numbers fixed.
    queDataDek->setSql(QStringList{
        QStringLiteral("select a.*,"),
        QStringLiteral("b.rozrachunkowe as r_wn,b.bilansowe as b_wn,b.nazwa as wn,"),
        QStringLiteral("c.rozrachunkowe as r_ma,c.bilansowe as b_ma,c.nazwa as ma"),
        QStringLiteral("from JV_DEKRETY a, jv_plankont b,jv_plankont c"),
        QStringLiteral("where"),
        QStringLiteral("a.id_konto_wn = b.id and a.id_konto_ma = c.id  and a.id_dokumentu = -1"),
        QStringLiteral(" "),
        QStringLiteral("order by a.LP")});
    updOwnDekret = dmMain ? dmMain->updStworzUpdate(this, dmFinanse ? dmFinanse->updDek : nullptr, QStringLiteral("updOwnDekret"))
                          : nullptr;
    queDataDek->setUpdateObject(updOwnDekret);
    fb::Field *zadanie = queDataDek->addField(QStringLiteral("WYDZIAL_CALC"), fb::FieldType::String, fb::FieldKind::Calculated, 20);
    zadanie->displayLabel = QStringLiteral("Zadanie");
    // Fills the calculated column row by row with the code of the posting's task. It stays blank
    // when bPokazZadanie is off, the ID is null or not positive, or the lookup fails; an error is
    // swallowed here so that one row does not stop the list from being read.
    queDataDek->onCalcFields = [this](fb::DataSet &z) {
        fb::Field *f = z.findField(QStringLiteral("WYDZIAL_CALC"));
        fb::Field *id = z.findField(QStringLiteral("ID_ZADANIE"));
        if (!f)
            return;
        QString sKodZadania;
        if (dmFinanse && dmFinanse->bPokazZadanie && id && !id->isNull() && id->asInteger() > 0) {
            try {
                sKodZadania = dmFinanse->sKodZadania(queDataDek->database(), queDataDek->transaction(), id->asInteger());
            } catch (const std::exception &) {
            }
        }
        f->setValue(sKodZadania);
    };
    dscDataDek = new fb::DataSource(this);
    dscDataDek->setObjectName(QStringLiteral("dscDataDek"));
    dscDataDek->setDataSet(queDataDek);
    dscDataDek->autoEdit = false;

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz);
    };
    actDodajDekret = akcja("actDodajDekret", QStringLiteral("&Dodaj dekret"), QKeySequence(Qt::Key_Insert));
    actZmienDekret = akcja("actZmienDekret", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2));
    actKlonujDekret = akcja("actKlonujDekret", QStringLiteral("&Klonuj dekret"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    actUsunDekret = akcja("actUsunDekret", QStringLiteral("&Usuń dekret"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actWykazDek = akcja("actWykazDek", QStringLiteral("Suma kont"), QKeySequence(Qt::Key_F11));
    actSaldo = akcja("actSaldo", QStringLiteral("Saldo na konto"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    actPrzeliczSaldo = akcja("actPrzeliczSaldo", QStringLiteral("Przelicz kwoty salda"));
    actRenumeracja = akcja("actRenumeracja", QStringLiteral("&Renumeracja dekretów"));
    actUsunAll = akcja("actUsunAll", QStringLiteral("Usun wszys&tkie dekrety"), QKeySequence(Qt::CTRL | Qt::Key_A));
    actSprawdzRozrach = akcja("actSprawdzRozrach", QStringLiteral("Napraw podwójne konta rozrachunkowe"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    actKontrola = akcja("actKontrola", QStringLiteral("Kontrola dokumentu"), QKeySequence(Qt::CTRL | Qt::Key_F11));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actOdswiez = akcja("actOdswiez", QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    actPanelSzukaj = akcja("actPanelSzukaj", QStringLiteral("Wyszukiwanie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"));
    connect(actDodajDekret, &QAction::triggered, this, &TfrmDokumentyDane::actDodajDekretExecute);
    connect(actZmienDekret, &QAction::triggered, this, &TfrmDokumentyDane::actZmienDekretExecute);
    connect(actKlonujDekret, &QAction::triggered, this, &TfrmDokumentyDane::actKlonujDekretExecute);
    connect(actUsunDekret, &QAction::triggered, this, &TfrmDokumentyDane::actUsunDekretExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmDokumentyDane::actDrukujExecute);
    connect(actWykazDek, &QAction::triggered, this, &TfrmDokumentyDane::actWykazDekExecute);
    connect(actKontrola, &QAction::triggered, this, &TfrmDokumentyDane::actKontrolaExecute);
    connect(actSaldo, &QAction::triggered, this, &TfrmDokumentyDane::actSaldoExecute);
    // Hiding the panel in head-only mode does not disable its actions, so the handlers that belong
    // to the full window test bPelneOkno themselves.
    connect(actPrzeliczSaldo, &QAction::triggered, this, [this] {
        if (bPelneOkno)
            vLiczSaldo(edtSaldoKonto->text());
    });
    connect(actRenumeracja, &QAction::triggered, this, &TfrmDokumentyDane::actRenumeracjaExecute);
    connect(actUsunAll, &QAction::triggered, this, &TfrmDokumentyDane::actUsunAllExecute);
    connect(actSprawdzRozrach, &QAction::triggered, this, &TfrmDokumentyDane::actSprawdzRozrachExecute);
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (bPelneOkno && dmMain)
            dmMain->vColumnList(QString(), QString());
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (bPelneOkno && dmMain)
            dmMain->vListaExcel(queDataDek);
    });
    connect(actOdswiez, &QAction::triggered, this, [this] {
        if (bPelneOkno && dmMain && queDataDek->active())
            dmMain->vOdswiezDane(queDataDek, dscDataDek);
    });
    // isHidden tells whether the panel itself was hidden, regardless of whether the window around
    // it is on screen, so the switch works from the panel's own state.
    connect(actPanelSzukaj, &QAction::triggered, this, [this] {
        if (bPelneOkno)
            pnlTop->setVisible(pnlTop->isHidden());
    });
    // Clears both copies of the search text and then the field. Clearing from code does not emit
    // textEdited, so the current posting stays where it is.
    connect(actCzysc, &QAction::triggered, this, [this] {
        m_lista.sTekst.clear();
        m_lista.sUserTekst.clear();
        edtTekst->clear();
    });

    gbxDekrety = ui::named(new QGroupBox(QStringLiteral(" Dekrety powiązane z dokumentem księgowym :"), this),
                           QStringLiteral("gbxDekrety"));
    auto *dek = new QVBoxLayout(gbxDekrety);
    dek->setContentsMargins(4, 2, 4, 2);
    dek->setSpacing(2);

    QList<qz::PrzyciskKlawisza> lista;
    lista << qz::przycisk(this, actDodajDekret, QStringLiteral("btnDodajDekret"), QStringLiteral("lblDodajDekret"), QStringLiteral("Ins"), przyciski, 8)
          << qz::przycisk(this, actUsunDekret, QStringLiteral("btnUsunDekret"), QStringLiteral("lblUsunDekret"), QStringLiteral("Ctrl+Del"), przyciski, 9)
          << qz::przycisk(this, actZmienDekret, QStringLiteral("btnZmienDekret"), QStringLiteral("lblZmienDekret"), QStringLiteral("F2"), przyciski, 10)
          << qz::przycisk(this, actKlonujDekret, QStringLiteral("btnKlonujDekret"), QStringLiteral("lblKlonujDekret"), QStringLiteral("Ctrl+Ins"), przyciski, 29);
    const qz::PrzyciskKlawisza druk = qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"), QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11);
    const qz::PrzyciskKlawisza wykaz = qz::przycisk(this, actWykazDek, QStringLiteral("btnWykazDek"), QStringLiteral("lblWykazDek"), QStringLiteral("F11"), przyciski, 32);
    const qz::PrzyciskKlawisza saldo = qz::przycisk(this, actSaldo, QStringLiteral("btnSaldo"), QStringLiteral("lblSaldo"), QStringLiteral("Ctrl+F5"), przyciski, 33);
    btnDrukuj = druk.przycisk;
    btnWykazDek = wykaz.przycisk;
    btnSaldo = saldo.przycisk;
    lista << druk << wykaz << saldo;
    pnlPrzyciskiDek = qz::pasekPrzyciskow(QStringLiteral("pnlPrzyciskiDek"), lista);
    dek->addWidget(pnlPrzyciskiDek);

    // Quick search.
    pnlTop = ui::named(new QWidget(gbxDekrety), QStringLiteral("pnlTop"));
    auto *szukaj = new QHBoxLayout(pnlTop);
    szukaj->setContentsMargins(0, 0, 0, 0);
    auto *lblSzukaj = ui::named(new QLabel(QStringLiteral("Szybkie wyszukiwanie : "), pnlTop), QStringLiteral("lblSzukaj"));
    auto *lblFind = ui::named(new QLabel(pnlTop), QStringLiteral("lblFind"));
    edtTekst = ui::named(new QLineEdit(pnlTop), QStringLiteral("edtTekst"));
    if (dmMain)
        vKolorTla(edtTekst, dmMain->clPobierzParzysty());
    auto *btnCzysc = ui::named(new QToolButton(pnlTop), QStringLiteral("btnCzysc"));
    btnCzysc->setDefaultAction(actCzysc);
    btnCzysc->setFocusPolicy(Qt::NoFocus);
    // The search line's rebuild shows every control of the panel; the narrowing box keeps its own
    // visibility inside a holder of its own.
    auto *pnlPodpowiedz = ui::named(new QWidget(pnlTop), QStringLiteral("pnlPodpowiedz"));
    auto *podpowiedz = new QHBoxLayout(pnlPodpowiedz);
    podpowiedz->setContentsMargins(0, 0, 0, 0);
    chbPodpowiedz = ui::named(new QCheckBox(QStringLiteral("Zawężenie do :"), pnlPodpowiedz), QStringLiteral("chbPodpowiedz"));
    podpowiedz->addWidget(chbPodpowiedz);
    chbPodpowiedz->setVisible(false);
    // Unticking the box ends the narrowing. The condition line is replaced by a blank one and not
    // removed, so the order keeps its position, and the list is read again at the same posting.
    connect(chbPodpowiedz, &QCheckBox::clicked, this, [this] {
        queDataDek->sql()[kLiniaZawezenia] = QStringLiteral(" ");
        chbPodpowiedz->setVisible(false);
        vOdswiezDekrety(qz::iIDBiezacy(queDataDek, 0));
    });
    // Searches as the user types, in the column given by sSzukana and the direction given by
    // bRosnaco. Both are set by the last sort, because the search follows the order of the rows.
    connect(edtTekst, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_lista.sUserTekst = t;
        m_lista.sTekst = t;
        TdmMain::GridLocate(Grid, m_lista.sSzukana, m_lista.sTekst, m_lista.bRosnaco);
    });
    edtTekst->installEventFilter(this);
    szukaj->addWidget(lblSzukaj);
    szukaj->addWidget(lblFind);
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    szukaj->addWidget(pnlPodpowiedz);
    dek->addWidget(pnlTop);

    Grid = ui::named(new ui::DBGrid(gbxDekrety), QStringLiteral("Grid"));
    // The account names are wide enough for a counterparty's name as its account carries it.
    Grid->setColumns({{QStringLiteral("LP"), QStringLiteral("Lp"), 35},
                      {QStringLiteral("NAZWA_WN"), QStringLiteral("Konto WN"), 100},
                      {QStringLiteral("WN"), QStringLiteral("Nazwa WN"), 220},
                      {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100},
                      {QStringLiteral("NAZWA_MA"), QStringLiteral("Konto MA"), 100},
                      {QStringLiteral("MA"), QStringLiteral("Nazwa MA"), 220},
                      {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data plat."), 80},
                      {QStringLiteral("NR_RACH"), QStringLiteral("Nr rach"), 90},
                      {QStringLiteral("NR_DZIENNIKA"), QStringLiteral("Nr. dziennika"), 80},
                      {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 70},
                      {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data op. gosp."), 90},
                      {QStringLiteral("TRESC"), QStringLiteral("Treść"), 200},
                      {QStringLiteral("B_MA"), QStringLiteral("Bil. MA"), 50},
                      {QStringLiteral("B_WN"), QStringLiteral("Bil. WN"), 50},
                      {QStringLiteral("R_WN"), QStringLiteral("Roz. WN"), 50},
                      {QStringLiteral("R_MA"), QStringLiteral("Roz. MA"), 50},
                      {QStringLiteral("WYDZIAL_CALC"), QStringLiteral("Zadanie"), 70}});
    Grid->setDataSource(dscDataDek);
    // The arrows walk the postings; Tab leaves the grid for the head, as everywhere else.
    Grid->setTabKeyNavigation(false);
    // Paints a cell through dmMain and then blanks the account flags of a side whose account ID is
    // 0. On a posting with ID_KONTO_MA at 0, B_MA and R_MA are painted over while B_WN and R_WN
    // stay. valueAt reads the row being drawn without moving the current record, and no exception
    // may escape into Qt's painting.
    Grid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (!dmMain || !c)
            return;
        try {
            dmMain->vKolory(Grid, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSzukana, m_lista.sSzukana, m_lista.sPolaCheckbox);
            // The flags of a side the posting does not have are left blank.
            const bool bMa = c->fieldName == QLatin1String("B_MA") || c->fieldName == QLatin1String("R_MA");
            const bool bWn = c->fieldName == QLatin1String("B_WN") || c->fieldName == QLatin1String("R_WN");
            if (bMa || bWn) {
                fb::Field *konto = queDataDek->findField(QString::fromLatin1(bMa ? "ID_KONTO_MA" : "ID_KONTO_WN"));
                if (konto && queDataDek->valueAt(s.row, *konto).toInt() == 0)
                    p.fillRect(r.adjusted(1, 1, -1, -1), s.selected ? Grid->palette().highlight() : Grid->palette().base());
            }
        } catch (...) {
        }
    };
    // The search helper receives pointers into m_lista, not copies, so a column or direction
    // changed by a sort applies to the next key typed. m_lista must therefore live as long as the
    // helper.
    m_szukanie.grdGrid = Grid;
    m_szukanie.edtTekst = edtTekst;
    m_szukanie.sSzukana = &m_lista.sSzukana;
    m_szukanie.sTekst = &m_lista.sTekst;
    m_szukanie.sUserTekst = &m_lista.sUserTekst;
    m_szukanie.bRosnaco = &m_lista.bRosnaco;
    m_szukanie.znaleziono = [this] { TdmMain::GridLocate(Grid, m_lista.sSzukana, m_lista.sTekst, m_lista.bRosnaco); };
    Grid->installEventFilter(this);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {actDodajDekret, actZmienDekret, actKlonujDekret, actUsunDekret})
        Grid->addAction(a);
    auto *sep = new QAction(Grid);
    sep->setSeparator(true);
    Grid->addAction(sep);
    for (QAction *a : {actDrukuj, actWykazDek, actSaldo, actPrzeliczSaldo, actKolumny, actExcel})
        Grid->addAction(a);
    auto *funkcje = new QMenu(QStringLiteral("Funkcje dodatkowe"), Grid);
    ui::keepAccessLetters(funkcje);
    funkcje->setObjectName(QStringLiteral("mnuFunkcje"));
    funkcje->addActions({actRenumeracja, actUsunAll, actSprawdzRozrach, actKontrola, actZablokuj});
    Grid->addAction(funkcje->menuAction());
    connect(Grid, &ui::DBGrid::titleClicked, this, &TfrmDokumentyDane::vKliknietoTytul);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { actZmienDekretExecute(); });
    // Record changes while the window is still being prepared are ignored; the grid is informed
    // once the window is visible.
    connect(dscDataDek, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscDataDek, Grid);
    });
    dek->addWidget(Grid, 1);

    // Sums below the grid.
    pnlSumy = ui::named(new QWidget(gbxDekrety), QStringLiteral("pnlSumy"));
    auto *sumy = new QHBoxLayout(pnlSumy);
    sumy->setContentsMargins(0, 0, 0, 0);
    auto suma = [this](const char *nazwa) {
        auto *e = ui::named(new QLineEdit(pnlSumy), QString::fromLatin1(nazwa));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        vKolorTla(e, kZablokowane);
        return e;
    };
    edtSumaWn = suma("edtSumaWn");
    edtSumaMa = suma("edtSumaMa");
    edtSumaWnP = suma("edtSumaWnP");
    edtSumaMaP = suma("edtSumaMaP");
    edtRoznica = suma("edtRoznica");
    sumy->addWidget(new QLabel(QStringLiteral("WN :"), pnlSumy));
    sumy->addWidget(edtSumaWn);
    sumy->addWidget(new QLabel(QStringLiteral("MA :"), pnlSumy));
    sumy->addWidget(edtSumaMa);
    sumy->addSpacing(12);
    sumy->addWidget(new QLabel(QStringLiteral("Pozabilansowe"), pnlSumy));
    sumy->addWidget(new QLabel(QStringLiteral("WN :"), pnlSumy));
    sumy->addWidget(edtSumaWnP);
    sumy->addWidget(new QLabel(QStringLiteral("MA :"), pnlSumy));
    sumy->addWidget(edtSumaMaP);
    sumy->addSpacing(12);
    sumy->addWidget(new QLabel(QStringLiteral("WN-MA"), pnlSumy));
    sumy->addWidget(edtRoznica);
    sumy->addStretch(1);
    dek->addWidget(pnlSumy);

    // Balance panel.
    pnlSaldo = ui::named(new QGroupBox(QStringLiteral(" Saldo na konto "), this), QStringLiteral("pnlSaldo"));
    auto *sl = new QVBoxLayout(pnlSaldo);
    edtSaldoKonto = ui::named(new QLineEdit(pnlSaldo), QStringLiteral("edtSaldoKonto"));
    edtSaldoKwota = ui::named(new QLineEdit(pnlSaldo), QStringLiteral("edtSaldoKwota"));
    edtSaldoKwota->setAlignment(Qt::AlignRight);
    rbSaldoWN = ui::named(new QRadioButton(QStringLiteral("WN"), pnlSaldo), QStringLiteral("rbSaldoWN"));
    rbSaldoMA = ui::named(new QRadioButton(QStringLiteral("MA"), pnlSaldo), QStringLiteral("rbSaldoMA"));
    rbSaldoWN->setChecked(true);
    lblSaldo = ui::named(new QLabel(QStringLiteral("Saldo WN"), pnlSaldo), QStringLiteral("lblSaldoWynik"));
    edtSaldoSaldo = ui::named(new QPlainTextEdit(pnlSaldo), QStringLiteral("edtSaldoSaldo"));
    edtSaldoSaldo->setReadOnly(true);
    edtSaldoSaldo->setEnabled(false);
    edtSaldoSaldo->setFixedHeight(28);
    vKolorTla(edtSaldoSaldo, kZablokowane);
    btnPrzelicz = ui::named(new QToolButton(pnlSaldo), QStringLiteral("btnPrzelicz"));
    btnPrzelicz->setDefaultAction(actPrzeliczSaldo);
    sl->addWidget(new QLabel(QStringLiteral("Konto "), pnlSaldo));
    sl->addWidget(edtSaldoKonto);
    sl->addWidget(new QLabel(QStringLiteral("Saldo początkowe"), pnlSaldo));
    sl->addWidget(edtSaldoKwota);
    auto *strony = new QHBoxLayout;
    strony->addWidget(rbSaldoWN);
    strony->addWidget(rbSaldoMA);
    sl->addLayout(strony);
    sl->addWidget(lblSaldo);
    sl->addWidget(edtSaldoSaldo);
    sl->addWidget(btnPrzelicz);
    sl->addStretch(1);
    pnlSaldo->setFixedWidth(170);
    edtSaldoKwota->installEventFilter(this);

    // Without stored choices the balance panel starts hidden and the search line shown. Each value
    // is tested for existence first, so an absent one keeps its default.
    bool bSaldo = false, bSzukaj = true;
    if (dmMain && dmMain->rejUstawienia) {
        sys::Registry &r = dmMain->rejUstawienia->rejestr();
        if (r.valueExists(QStringLiteral("frmDekretyPanelSaldo")))
            bSaldo = r.readBool(QStringLiteral("frmDekretyPanelSaldo"));
        if (r.valueExists(QStringLiteral("frmDekretyPanelSzukaj")))
            bSzukaj = r.readBool(QStringLiteral("frmDekretyPanelSzukaj"));
    }
    pnlSaldo->setVisible(bSaldo);
    pnlTop->setVisible(bSzukaj);

    auto *srodek = new QHBoxLayout;
    srodek->addWidget(gbxDekrety, 1);
    srodek->addWidget(pnlSaldo);
    // The cast relies on vZbuduj having installed a QVBoxLayout. Index 1 lies between the head and
    // the row of buttons, and the stretch of 1 gives the postings the spare height.
    auto *uklad = static_cast<QVBoxLayout *>(layout());
    uklad->insertLayout(1, srodek, 1);
    setTabOrder(edtTresc, Grid);

    // Sums follow the head.
    for (auto [e, sPole] : {std::pair{edtSumaWn, "SUMA_WINIEN"}, std::pair{edtSumaMa, "SUMA_MA"},
                            std::pair{edtSumaWnP, "SUMA_WINIEN_P"}, std::pair{edtSumaMaP, "SUMA_MA_P"}})
        e->setProperty("pole", QString::fromLatin1(sPole));
}

// Reduces the window to the document's head. bPelneOkno is cleared first, which turns off the
// handlers that test it and keeps closing from storing the hidden panels. The window is shown from
// here, so a caller does not need vPokaz as well.
void TfrmDokumentyDane::vTrybGlowki()
{
    bPelneOkno = false;
    for (QWidget *w : std::initializer_list<QWidget *>{gbxDekrety, pnlSaldo, pnlTop, btnZapiszTylko})
        w->setVisible(false);
    // The button row writes each shortcut in a separate label. Hiding the button alone would leave
    // its key text standing there, so the label is found by that text.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QLatin1String("Ctrl+Shift+S"))
            l->setVisible(false);
    setFixedSize(900, 300);
    vPokaz();
    cmbKod->setFocus();
}

// Debit less credit from the head's balance-sheet sums; the off-balance pair is not included. Sums
// of 150.00 and 120.00 give 30.00, and a null sum counts as zero. Decimal arithmetic keeps equal
// sums at exactly zero. A document not saved yet shows zero without looking at its fields.
QString TfrmDokumentyDane::sRoznica() const
{
    if (iIdDokumentu <= 0 && !bEdycja)
        return TdmFinanse::sKwotaSumy(sys::Decimal()).trimmed();
    fb::Field *wn = m_queDok ? m_queDok->findField(QStringLiteral("SUMA_WINIEN")) : nullptr;
    fb::Field *ma = m_queDok ? m_queDok->findField(QStringLiteral("SUMA_MA")) : nullptr;
    sys::Decimal r;
    if (wn && !wn->isNull())
        r += wn->asDecimal();
    if (ma && !ma->isNull())
        r -= ma->asDecimal();
    return TdmFinanse::sKwotaSumy(r).trimmed();
}

// Each sum control names its head field in the "pole" property set by vZbudujDekrety, so one loop
// serves the four of them. A null sum is shown blank, whereas the difference always gets a text.
void TfrmDokumentyDane::vPokazRoznice()
{
    if (!edtRoznica)
        return;
    for (QLineEdit *e : {edtSumaWn, edtSumaMa, edtSumaWnP, edtSumaMaP}) {
        fb::Field *f = m_queDok && m_queDok->active() ? m_queDok->findField(e->property("pole").toString()) : nullptr;
        e->setText(f && !f->isNull() ? TdmFinanse::sKwotaSumy(f->asDecimal()).trimmed() : QString());
    }
    edtRoznica->setText(sRoznica());
}

// Points the postings query at the current document and opens it. It is called when an existing
// document is opened and after the first save of a new one, since both have an ID to filter by.
void TfrmDokumentyDane::vOtworzDekrety()
{
    QStringList &s = queDataDek->sql();
    s[kLiniaDokumentu] = QStringLiteral("a.id_konto_wn = b.id and a.id_konto_ma = c.id  and a.id_dokumentu = ")
        + QString::number(iPole("ID"));
    s[kLiniaZawezenia] = QStringLiteral(" ");
    // The column name is pasted into the statement, so bIdentyfikator has to accept it first; the
    // value searched for goes in as a parameter. Order and search column switch to the same
    // column, so the quick search works on the rows as sorted.
    if (!m_sKolumna.isEmpty() && !m_sWartosc.isEmpty() && qz::bIdentyfikator(m_sKolumna)) {
        s[kLiniaZawezenia] = QStringLiteral("and upper(a.") + m_sKolumna + QStringLiteral(") containing upper(:WARTOSC)");
        s[kLiniaSortowania] = QStringLiteral(" ORDER BY ") + m_lista.sPorzadekSql(QStringLiteral("a.") + m_sKolumna, true, true);
        m_lista.sSzukana = m_sKolumna;
        chbPodpowiedz->setText(QStringLiteral("Zawężenie do :") + QStringLiteral("[") + m_sWartosc + QStringLiteral("]"));
        chbPodpowiedz->setChecked(true);
        chbPodpowiedz->setVisible(true);
        // Only the first opening narrows.
        m_sKolumna.clear();
    }
    queDataDek->close();
    // The postings share the head's transaction, so they see the document as written there even
    // before it is committed, and both are committed or dropped together.
    queDataDek->setDatabase(m_queDok->database());
    queDataDek->setTransaction(m_queDok->transaction());
    // The parameter exists only while the narrowing line is in the statement, hence the test
    // before it is set. vOdswiezDekrety later re-opens the query without setting it again.
    if (s[kLiniaZawezenia].contains(QLatin1String(":WARTOSC"))) {
        queDataDek->prepare();
        queDataDek->paramByName(QStringLiteral("WARTOSC")).setValue(m_sWartosc);
    }
    queDataDek->open();
    if (dmMain) {
        dmMain->vPodstawMaskaDouble(queDataDek, QString());
        dmMain->vPodstawMaskaTime(queDataDek);
    }
}

// Reads the postings again and returns to the one with the given ID. It does nothing while a
// posting is being edited, since closing the query would lose the entry. Callers pass 0 when there
// is no particular posting to return to.
void TfrmDokumentyDane::vOdswiezDekrety(int iNaId)
{
    if (!queDataDek->active() || queDataDek->isEditing())
        return;
    const int iNr = queDataDek->recNo();
    queDataDek->disableControls();
    try {
        queDataDek->close();
        queDataDek->open();
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(queDataDek, QString());
            dmMain->vPodstawMaskaTime(queDataDek);
        }
        // The ID comes first and the row number is the fallback. After the posting in row 4 has
        // been deleted its ID is no longer found, so the cursor goes to row 4, where the next one
        // now stands.
        if (iNaId <= 0 || !queDataDek->locate(QStringLiteral("ID"), iNaId))
            if (iNr > 0)
                queDataDek->setRecNo(iNr);
    } catch (const std::exception &e) {
        queDataDek->enableControls();
        ui::showMessage(this, QStringLiteral("frmDokumentyDane->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
        return;
    }
    queDataDek->enableControls();
}

// Brings the window in line after the postings have changed: sums from the database first, then
// the list, the panel balance and the difference that depend on them. A document without an ID has
// nothing to sum, and if the sums cannot be read the rest is skipped.
void TfrmDokumentyDane::vPrzeliczDokument()
{
    if (!m_queDok || !m_queDok->active() || iIdDokumentu <= 0)
        return;
    try {
        if (!bSumyZBazy(iIdDokumentu))
            return;
        vOdswiezDekrety(qz::iIDBiezacy(queDataDek, 0));
        vLiczSaldo(edtSaldoKonto->text());
        vPokazRoznice();
    } catch (const std::exception &) {
        // The sums stay as they were.
    }
}

bool TfrmDokumentyDane::bSumyZBazy(int iDokument)
{
    return dmFinanse && dmFinanse->bSumyDokumentuZBazy(m_queDok, iDokument);
}

// Looks for postings whose operation date is later than the document's. The user is asked once, at
// the first such posting, and the answer covers the rest. With Yes a posting of 20 March in a
// document of 15 March gets 15 March and the check passes; with No the result is false. An empty
// date, or one on the same day, passes.
bool TfrmDokumentyDane::bSprawdzDatyOperacji()
{
    const QVariant dokumentu = pole("DATA_DOKUMENTU");
    if (dokumentu.isNull() || !queDataDek->active() || queDataDek->isEmpty())
        return true;
    const QDate dzien = dokumentu.toDateTime().date();
    bool bWynik = true, bZapytano = false, bZastap = false;
    // The walk moves the current record, so the row is remembered and restored, and the controls
    // are disabled meanwhile to keep the grid from following each step.
    const int iNr = queDataDek->recNo();
    queDataDek->disableControls();
    try {
        queDataDek->first();
        while (!queDataDek->eof()) {
            fb::Field &f = queDataDek->fieldByName(QStringLiteral("DATA_OP_GOSP"));
            if (!f.isNull() && f.asDateTime().date() > dzien) {
                if (!bZapytano) {
                    bZapytano = true;
                    const QString sData = sys::formatDate(dmMain ? dmMain->PobierzFormatDaty() : sys::shortDateFormat(), dzien);
                    bZastap = ui::MessageBox::show(this, QStringLiteral("Znaleziono błąd"),
                                                   QStringLiteral("Znaleziono dekrety, których data operacji gospodarczej jest "
                                                                  "większa od daty dokumentu. Zastąpić tą datę datą ")
                                                       + sData + QStringLiteral("?"),
                                                   ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
                        == ui::MessageBox::Button::Yes;
                }
                if (bZastap) {
                    queDataDek->edit();
                    queDataDek->fieldByName(QStringLiteral("DATA_OP_GOSP")).setValue(QDateTime(dzien, QTime(0, 0)));
                    queDataDek->post();
                } else {
                    bWynik = false;
                }
            }
            queDataDek->next();
        }
        if (iNr > 0)
            queDataDek->setRecNo(iNr);
    } catch (const std::exception &e) {
        // An error in the middle of a replacement leaves a posting in edit; it is cancelled so
        // that the query can be used again, and the check counts as failed.
        if (queDataDek->isEditing())
            queDataDek->cancel();
        bWynik = false;
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    queDataDek->enableControls();
    return bWynik;
}

// Compares the user's level for this window with the one needed and shows the refusal itself, so
// callers just return. Adding and changing ask for level 1, deleting for level 3.
bool TfrmDokumentyDane::bPrawo(int iPoziom, const QString &sOdmowa)
{
    if (!dmMain || dmMain->iPobierzUprawnienieOkna(kKlasa) >= iPoziom)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), sOdmowa, ui::MessageBox::Icon::Error);
    return false;
}

// A posting has to belong to a stored document, so a new one is saved first with the full checks.
// If that save does not go through, the posting editor is not opened.
void TfrmDokumentyDane::actDodajDekretExecute()
{
    if (!bPelneOkno)
        return;
    if (m_queDok->state() == fb::DataSetState::Insert) {
        vZapiszDokument(false);
        if (iZapisano != 1)
            return;
    }
    vOtworzDekret(true);
}

void TfrmDokumentyDane::actZmienDekretExecute()
{
    if (!bPelneOkno)
        return;
    if (!queDataDek->active() || queDataDek->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral(" Na liście nie znaleziono żadnego dekretu."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // Pending changes in the head are saved through the full checks before the posting opens; a
    // failed check keeps the user in the head.
    if (m_queDok->state() == fb::DataSetState::Edit) {
        vZapiszDokument(false);
        if (iZapisano != 1)
            return;
    }
    vOtworzDekret(false);
}

// Opens the editor for a new posting or the current one. The panel balance is recalculated
// beforehand because its result becomes the proposed amount. The tag is cleared so that a non-zero
// value afterwards can only come from this editing.
void TfrmDokumentyDane::vOtworzDekret(bool bDodaj)
{
    if (!bDodaj && (!queDataDek->active() || queDataDek->isEmpty()))
        return;
    if (!bPrzedEdytoremDekretu())
        return;
    if (bDodaj && !pnlSaldo->isHidden())
        vLiczSaldo(edtSaldoKonto->text());
    vUstawTag(0);
    if (!bOtworzEdytorDekretu(bDodaj ? 0 : 1))
        return;
    // A new posting starts with the amount that settles the panel's account.
    if (bDodaj && !pnlSaldo->isHidden() && queDataDek->state() == fb::DataSetState::Insert)
        queDataDek->fieldByName(QStringLiteral("KWOTA"))
            .setAsDecimal(sys::Decimal::fromDouble(dKwotaZTekstu(edtSaldoSaldo->toPlainText()), 2));
}

// Common preparation for adding, changing and cloning. It remembers the current posting so that
// the list can return to it, and sets iAktywacja to 1 so that vAktywacja knows what to do. Each
// way out with false after that point puts the mark back to 0, or the next activation would reload
// the list for nothing.
bool TfrmDokumentyDane::bPrzedEdytoremDekretu()
{
    // Adding, changing and cloning a posting all need the add/change right.
    if (!bPrawo(1, dmMain ? dmMain->sBrakDopisuEdycji : QString()))
        return false;
    iIdDekretu = qz::iIDBiezacy(queDataDek, 0);
    iAktywacja = 1;
    if (bZaksiegowany()) {
        iAktywacja = 0;
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany."),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    iZapisano = 0;
    // A changed head goes down first, so the posting editor sees the document as it stands.
    try {
        if (m_queDok->isEditing() && m_queDok->transaction()->active())
            vZapiszGlowke(true);
    } catch (const std::exception &e) {
        iAktywacja = 0;
        ui::showMessage(this, dmFinanse && dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e)
                                                                 : TdmMain::sOpisBledu(e));
        return false;
    }
    return true;
}

// iTryb is 0 for adding, 1 for changing and 2 for cloning. This window is disabled while the
// editor is open, so the shared queries are not changed from two places; vAktywacja enables it
// again. If the editor cannot be created, the window is enabled here and the mark is cleared.
bool TfrmDokumentyDane::bOtworzEdytorDekretu(int iTryb)
{
    setEnabled(false);
    if (edytorDekretu()) {
        edytorDekretu()(this, iTryb, m_queDok, queDataDek, dscDataDek);
        return true;
    }
    TfrmDekretDane *okno = nullptr;
    try {
        okno = iTryb == 2 ? TfrmDekretDane::pKlonuj(this, m_queDok, queDataDek, dscDataDek)
                          : TfrmDekretDane::pDodajZmien(this, iIdDokumentu, iTryb == 1, m_queDok, queDataDek, dscDataDek);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    if (!okno) {
        setEnabled(true);
        iAktywacja = 0;
        return false;
    }
    // Its closing hands the saved posting back; the sums follow then, whether or not this
    // window is activated again.
    connect(okno, &ui::MdiChild::closed, this, [this] { vAktywacja(); });
    return true;
}

bool TfrmDokumentyDane::bPanelSaldaWidoczny() const { return pnlSaldo && !pnlSaldo->isHidden(); }

// Reads the result back from the displayed text, so the amount proposed for a posting is the one
// the user sees. An empty field gives zero.
sys::Decimal TfrmDokumentyDane::dSaldoPanelu() const
{
    return sys::Decimal::fromDouble(dKwotaZTekstu(edtSaldoSaldo->toPlainText()), 2);
}

sys::Decimal TfrmDokumentyDane::dSaldoPoczatkowePanelu() const { return sys::Decimal::fromDouble(dSaldoPoczatkowe, 2); }

// Sets the amount and its text together. Setting the text alone would not do, since
// dSaldoPoczatkowe is otherwise renewed when focus leaves the field.
void TfrmDokumentyDane::vUstawKwotePanelu(const sys::Decimal &kwota)
{
    dSaldoPoczatkowe = kwota.toString().toDouble();
    edtSaldoKwota->setText(sKwota(dSaldoPoczatkowe));
}

QString TfrmDokumentyDane::sKontoPanelu() const { return edtSaldoKonto->text(); }

void TfrmDokumentyDane::vUstawKontoPanelu(const QString &sKonto, bool bWn)
{
    edtSaldoKonto->setText(sKonto);
    bSaldoWN = bWn;
    rbSaldoWN->setChecked(bWn);
    rbSaldoMA->setChecked(!bWn);
}

// With nothing to copy, because the document is new or the list is empty, cloning turns into
// adding, which also saves a new document first.
void TfrmDokumentyDane::actKlonujDekretExecute()
{
    if (!bPelneOkno)
        return;
    if (m_queDok->state() == fb::DataSetState::Insert || !queDataDek->active() || queDataDek->isEmpty()) {
        actDodajDekretExecute();
        return;
    }
    if (!bPrzedEdytoremDekretu())
        return;
    vUstawTag(0);
    bOtworzEdytorDekretu(2);
}

// Finishes the return from the posting editor. It is reached by this window's activation and by
// the editor's closed signal, whichever comes first; the mark is cleared at once, so the second
// call finds nothing to do. A non-zero tag means that a posting was saved and the sums have to be
// read again.
void TfrmDokumentyDane::vAktywacja()
{
    if (iAktywacja == 1) {
        iAktywacja = 0;
        setEnabled(true);
        Grid->setVisible(true);
        if (m_tag != 0)
            vPrzeliczDokument();
        Grid->repaintCells();
        vOdswiezDekrety(iIdDekretu);
        Grid->setFocus();
    }
    iAktywacja = 0;
}

// Deletes the current posting after a confirmation and a test of the delete right. The sums are
// read again at the end, and after a failed delete the list is reloaded so that it shows what is
// really stored.
void TfrmDokumentyDane::actUsunDekretExecute()
{
    if (!bPelneOkno)
        return;
    if (!queDataDek->active() || queDataDek->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral(" Na liście nie znaleziono żadnego dekretu."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany !"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany dekret??"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    if (bPrawo(3, dmMain ? dmMain->sBrakUsuwania : QString()) && dmFinanse) {
        try {
            dmFinanse->vUsunDekretDokumentu(m_queDok, queDataDek);
        } catch (const std::exception &e) {
            vOdswiezDekrety(0);
            ui::showMessage(this, dmFinanse && dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e)
                                                                     : TdmMain::sOpisBledu(e));
        }
    }
    vPrzeliczDokument();
}

// Deletes the document's postings in one call, and afterwards reloads both the list and the sums
// even if the call failed, since the rows on screen may no longer match the database.
void TfrmDokumentyDane::actUsunAllExecute()
{
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany !"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!queDataDek->active())
        return;
    if (ui::MessageBox::show(this, QStringLiteral("POTWIERDZ"), QStringLiteral("Usunąć wszystkie dekrety"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    if (!bPrawo(3, dmMain ? dmMain->sBrakUsuwania : QString()) || !dmFinanse)
        return;
    try {
        dmFinanse->iUsunDekretyDokumentu(m_queDok, queDataDek, iIdDokumentu);
    } catch (const BladDekretu &e) {
        // BladDekretu brings a text meant for the user, so it is shown as a plain warning and not
        // as a database error.
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), e.tekst(), ui::MessageBox::Icon::Warning);
    } catch (const std::exception &e) {
        ui::showMessage(this, dmFinanse && dmFinanse->objWyjatek ? dmFinanse->objWyjatek->sTekstWyjatku(e)
                                                                 : TdmMain::sOpisBledu(e));
    }
    vOdswiezDekrety(0);
    vPrzeliczDokument();
}

// Renumbers the postings with the grid's controls disabled, then returns to the same row number if
// it still exists. The head is put into edit at the end, so a save writes it and closing without
// one asks first.
void TfrmDokumentyDane::actRenumeracjaExecute()
{
    if (!bPelneOkno || !queDataDek->active())
        return;
    if (!bPrawo(1, dmMain ? dmMain->sBrakDopisuEdycji : QString()))
        return;
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany !"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Potwierdzenie "),
                             QStringLiteral("Czy chcesz przenumerować dekrety w ramach dokumentu?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    const int iNr = queDataDek->recNo();
    queDataDek->disableControls();
    try {
        if (dmFinanse)
            dmFinanse->vPrzenumerujDekrety(queDataDek);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    queDataDek->enableControls();
    if (iNr > 0 && iNr <= queDataDek->recordCount())
        queDataDek->setRecNo(iNr);
    vWEdycji();
    vOdswiezDekrety(qz::iIDBiezacy(queDataDek, 0));
}

void TfrmDokumentyDane::actSprawdzRozrachExecute()
{
    if (bZaksiegowany()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dokument jest już zaksięgowany !"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!bPrawo(1, dmMain ? dmMain->sBrakDopisuEdycji : QString()))
        return;
    if (!isVisible() || !queDataDek->active() || !dmMain || !dmFinanse)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Kontrola kont."),
                             QStringLiteral("Czy chcesz dokonoć sprawdzenia i rozbicia podwójnych kont rozrachunkowych?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // The ID is remembered and not the row number, because splitting a posting can add rows and
    // shift the ones below it.
    const int iBiezacy = qz::iIDBiezacy(queDataDek, 0);
    queDataDek->disableControls();
    try {
        dmFinanse->vRozbijPodwojneRozrachunkowe(queDataDek, iIdDokumentu);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    queDataDek->enableControls();
    vOdswiezDekrety(iBiezacy);
}

// The printout receives a list whose order counts: the period, the document's ID, the end mark for
// the parameters, and after it the lines on sorting and on the month. The chooser in dmRep is used
// when it exists; otherwise the data is printed directly.
void TfrmDokumentyDane::actDrukujExecute()
{
    if (!bPelneOkno || !dmMain)
        return;
    lstWydruk.clear();
    lstWydruk << QString::number(iPole("ID_OKRESU")) << QString::number(iPole("ID")) << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(&lstWydruk, Grid, m_lista.sSzukana, m_lista.bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(&lstWydruk);
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queDataDek, &lstWydruk);
    else
        dmMain->PrintData(this, queDataDek, &lstWydruk);
}

void TfrmDokumentyDane::actWykazDekExecute()
{
    if (!bPelneOkno)
        return;
    if (!queDataDek->active() || queDataDek->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Brak dekretów w ramach dokumentu!"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // The list is limited to this document and reads in the head's transaction, so it also
    // includes postings that are not committed yet.
    if (dmFinanse)
        dmFinanse->vWykazDekretowModalne(this, iIdDokumentu, QStringLiteral("a.ID=") + QString::number(iIdDokumentu),
                                         QStringLiteral("DOKUMENT : ") + pole("NUMER_DOK").toString(), QString(),
                                         m_queDok->transaction());
}

void TfrmDokumentyDane::actKontrolaExecute()
{
    if (!bPelneOkno || !dmFinanse)
        return;
    dmFinanse->vDokumentyKontrolaMDI(this, m_queDok, true);
}

// Shows or hides the balance panel and empties it either way, so an old account does not influence
// the next posting. The side chosen last is kept in bSaldoWN and put back. With the opening amount
// at 0, vLiczSaldo stops before going through the postings.
void TfrmDokumentyDane::actSaldoExecute()
{
    if (!bPelneOkno)
        return;
    pnlSaldo->setVisible(pnlSaldo->isHidden());
    dSaldoPoczatkowe = 0;
    edtSaldoKonto->clear();
    edtSaldoKwota->clear();
    edtSaldoSaldo->clear();
    rbSaldoWN->setChecked(bSaldoWN);
    rbSaldoMA->setChecked(!bSaldoWN);
    vLiczSaldo(edtSaldoKonto->text());
    if (!pnlSaldo->isHidden())
        edtSaldoKonto->setFocus();
    else
        Grid->setFocus();
}

// Turns typed text into an amount. Both separators are accepted, a minus counts just as the first
// character, and other characters such as spaces or a currency sign are dropped: "-1 234,5 zł"
// becomes -1234.5. Empty text, or text that still does not read as a number, gives 0.
double TfrmDokumentyDane::dKwotaZTekstu(const QString &sTekst)
{
    QString t = sTekst;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    QString czyste;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() || c == QLatin1Char(',') || (c == QLatin1Char('-') && i == 0))
            czyste += c;
    }
    if (czyste.isEmpty())
        return 0;
    czyste.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = czyste.toDouble(&ok);
    return ok ? d : 0;
}

// Works out what is left of the panel's opening amount after the postings on an account. The
// account is matched by its beginning, so 201 also takes in 201-5. With side WN and 100.00 to
// start, a posting of 30.00 on the WN side leaves 70.00, and one of 20.00 on the MA side then
// gives 90.00. An opening amount of 0 leaves the result as it was.
void TfrmDokumentyDane::vLiczSaldo(const QString &sKonto)
{
    bSaldoWN = rbSaldoWN->isChecked();
    if (pnlSaldo->isHidden() || dSaldoPoczatkowe == 0 || !queDataDek->active())
        return;
    sys::Decimal wynik = sys::Decimal::fromDouble(dSaldoPoczatkowe, 2);
    if (!sKonto.isEmpty()) {
        const int iNr = queDataDek->recNo();
        queDataDek->disableControls();
        queDataDek->first();
        while (!queDataDek->eof()) {
            const QString wn = queDataDek->fieldByName(QStringLiteral("NAZWA_WN")).asString();
            const QString ma = queDataDek->fieldByName(QStringLiteral("NAZWA_MA")).asString();
            const sys::Decimal k = queDataDek->fieldByName(QStringLiteral("KWOTA")).asDecimal();
            if (wn.startsWith(sKonto))
                wynik += bSaldoWN ? -k : k;
            else if (ma.startsWith(sKonto))
                wynik += bSaldoWN ? k : -k;
            queDataDek->next();
        }
        if (iNr > 0)
            queDataDek->setRecNo(iNr);
        queDataDek->enableControls();
    }
    // The sign is shown by the label and not in the amount: a result of -20.00 appears as 20.00
    // under "Saldo MA". Exactly zero counts as WN.
    const bool bWn = wynik >= sys::Decimal();
    lblSaldo->setText(bWn ? QStringLiteral("Saldo WN") : QStringLiteral("Saldo MA"));
    edtSaldoSaldo->setPlainText(TdmFinanse::sKwotaSumy(bWn ? wynik : -wynik).trimmed());
    if (isVisible())
        Grid->setFocus();
}

// Sorts by the clicked column through the database, by replacing the order line and re-opening the
// query. Calculated columns such as WYDZIAL_CALC do not exist in the database and are refused, as
// is a name that is no plain identifier.
void TfrmDokumentyDane::vKliknietoTytul(int iKolumna)
{
    if (!bPelneOkno || !queDataDek->active() || iKolumna < 0 || iKolumna >= Grid->dataColumnCount())
        return;
    try {
        const QString sPole = Grid->dataColumnAt(iKolumna).fieldName;
        fb::Field *f = queDataDek->findField(sPole);
        if (!f || f->kind() != fb::FieldKind::Data || !qz::bIdentyfikator(sPole))
            return;
        iIdDekretu = qz::iIDBiezacy(queDataDek, 0);
        m_lista.bKliknieto(sPole, m_lista.sSzukana);
        // Columns that come from the joined account tables are aliases in the select, so they are
        // sorted by the column behind them: B_WN becomes b.BILANSOWE. A name not in the table
        // belongs to the postings themselves, so LP becomes a.LP.
        static const QHash<QString, QString> kWyrazenia = {
            {QStringLiteral("WN"), QStringLiteral(" b.NAZWA")},         {QStringLiteral("B_WN"), QStringLiteral(" b.BILANSOWE")},
            {QStringLiteral("R_WN"), QStringLiteral(" b.ROZRACHUNKOWE")}, {QStringLiteral("MA"), QStringLiteral(" c.NAZWA")},
            {QStringLiteral("B_MA"), QStringLiteral(" c.BILANSOWE")},   {QStringLiteral("R_MA"), QStringLiteral(" c.ROZRACHUNKOWE")}};
        const QString sWyrazenie = kWyrazenia.value(sPole, QStringLiteral("a.") + sPole);
        queDataDek->sql()[kLiniaSortowania] = QStringLiteral(" ORDER BY ")
            + CStanListy::sPorzadekSql(sWyrazenie, f->type() == fb::FieldType::String, m_lista.bRosnaco);
        // A sort ends the narrowing the editor opened with.
        if (!chbPodpowiedz->isHidden()) {
            queDataDek->sql()[kLiniaZawezenia] = QStringLiteral(" ");
            chbPodpowiedz->setVisible(false);
        }
        // A text searched for in the old column has no meaning in the new order, so the search is
        // emptied before the list is read again.
        actCzysc->trigger();
        queDataDek->disableControls();
        try {
            queDataDek->close();
            queDataDek->open();
            if (dmMain) {
                dmMain->vPodstawMaskaDouble(queDataDek, QString());
                dmMain->vPodstawMaskaTime(queDataDek);
            }
        } catch (const std::exception &e) {
            queDataDek->enableControls();
            ui::showMessage(this, QStringLiteral("frmDokumentyDane->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
            return;
        }
        queDataDek->enableControls();
        // The search column changes after the query has re-opened; when that fails, the method has
        // already returned and sSzukana keeps its former value.
        m_lista.sSzukana = sPole;
        Grid->setSelectedIndex(iKolumna);
        if (dmMain)
            dmMain->vGenerateControls(pnlTop, Grid, Grid->dataColumnAt(iKolumna), m_lista.sPolaCheckbox);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmDokumentyDane->TitleClick(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
