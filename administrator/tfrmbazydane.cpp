/*
 * Edits or adds one row of AD_BAZY in a form bound to the shared query dmSql->queBazy. Each
 * constructor builds the widgets with vZbuduj and then puts the query into edit or append state
 * with vPrzygotuj. Text fields reach the row through ui::FieldLink, while the Tak / Nie choices
 * write their column through vUstawPole. bZapisz flushes the links, checks the required fields and
 * stores the row; vPorzuc cancels it. As the query is shared, its current row must not be moved
 * while the window is open.
 */
#include "tfrmbazydane.h"

#include "pieczatka.h"
#include "tdmsql.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/filedialog.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QButtonGroup>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

QPointer<TfrmBazyDane> frmBazyDane;

namespace {

const QColor kSzary(0xDE, 0xDD, 0xDA); // 14343902 of the design, the colour of a field that is off

// Underlining marks a required field. The labels created with bWymagane set match the three fields
// that bSprawdz tests.
QLabel *etykieta(const QString &tekst, bool bWymagane = false)
{
    auto *l = new QLabel(tekst);
    if (bWymagane) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// For editing, queBazy must already stand on the row whose identifier is passed as id: the row
// itself is not looked up here, and the id serves the stamp.
TfrmBazyDane::TfrmBazyDane(QWidget *owner, bool bEdycjaWiersza, int id)
    : OknoEdycji(owner, QStringLiteral("frmBazyDane")), iId(id), bEdycja(bEdycjaWiersza)
{
    frmBazyDane = this;
    // Must precede vPrzygotuj, which sets the radio buttons and the stamp box created here.
    vZbuduj();
    vPrzygotuj();
}

// Adds a row for a database whose location is already known. vPrzygotuj appends the row with its
// defaults, and the values below replace some of them, for example AKTYWNY goes from 0 to 1.
TfrmBazyDane::TfrmBazyDane(QWidget *owner, int id, int iRok, bool bLokalna, const QString &sSciezka, const QString &sHost)
    : OknoEdycji(owner, QStringLiteral("frmBazyDane")), iId(id), bEdycja(false)
{
    frmBazyDane = this;
    vZbuduj();
    vPrzygotuj();
    fb::Query *q = dmSql->queBazy;
    q->fieldByName(QStringLiteral("AKTYWNY")).setValue(1);
    q->fieldByName(QStringLiteral("ROK")).setValue(iRok);
    q->fieldByName(QStringLiteral("SCIEZKA")).setValue(sSciezka);
    q->fieldByName(QStringLiteral("SPRAWDZ_BAZA")).setValue(0);
    q->fieldByName(QStringLiteral("SIECIOWA")).setValue(bLokalna ? 0 : 1);
    // A local database, or an empty host, is stored as NULL rather than as an empty text.
    q->fieldByName(QStringLiteral("HOST")).setValue(bLokalna || sHost.isEmpty() ? QVariant() : QVariant(sHost));
    // The radio buttons are not linked to the fields, so they are set by hand to match. setChecked
    // does not emit idClicked, which is why rgxSieciowaClick is called explicitly as well.
    rbtAktywnyTak->setChecked(true);
    (bLokalna ? rbtSieciowaNie : rbtSieciowaTak)->setChecked(true);
    rgxSieciowaClick();
}

TfrmBazyDane::~TfrmBazyDane()
{
    if (frmBazyDane == this)
        frmBazyDane = nullptr;
    // The parent is enabled again however the window came to be destroyed.
    if (parentWidget())
        parentWidget()->setEnabled(true);
}

void TfrmBazyDane::vZbuduj()
{
    setWindowTitle(QStringLiteral("Właściwości bazy danych"));
    auto *siatka = new QGridLayout;
    fb::DataSource *dsc = dmSql->dscBazy;
    // Creates a line edit bound to a column of queBazy; the length limit applies to what is typed.
    auto pole = [&](const QString &nazwa, const QString &kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit, nazwa);
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, dsc, kolumna);
        return e;
    };
    auto przegladaj = [&](const QString &nazwa, const QString &kolumna) {
        auto *b = ui::named(new QToolButton, nazwa);
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Wskaż plik bazy danych"));
        connect(b, &QToolButton::clicked, this, [this, kolumna] { vWybierzPlik(kolumna); });
        return b;
    };
    edtNazwa = pole(QStringLiteral("edtNazwa"), QStringLiteral("NAZWA"), 40);
    edtRok = pole(QStringLiteral("edtRok"), QStringLiteral("ROK"), 4);
    // Together with the limit of four characters this allows only digits forming a year from 0 to
    // 9999.
    edtRok->setValidator(new QIntValidator(0, 9999, edtRok));
    edtSciezka = pole(QStringLiteral("edtSciezka"), QStringLiteral("SCIEZKA"), 60);
    edtSciezkaPop = pole(QStringLiteral("edtSciezkaPop"), QStringLiteral("SCIEZKA_POP"), 60);
    edtSciezkaNast = pole(QStringLiteral("edtSciezkaNast"), QStringLiteral("SCIEZKA_NAST"), 60);
    edtHost = pole(QStringLiteral("edtHost"), QStringLiteral("HOST"), 40);
    btnOtworzBaze = przegladaj(QStringLiteral("btnOtworzBaze"), QStringLiteral("SCIEZKA"));
    btnOtworzPop = przegladaj(QStringLiteral("btnOtworzPop"), QStringLiteral("SCIEZKA_POP"));
    btnOtworzNast = przegladaj(QStringLiteral("btnOtworzNast"), QStringLiteral("SCIEZKA_NAST"));
    int w = 0;
    // The captured counter w moves on one row per call, so the order of the calls below is the
    // order on the screen.
    auto wiersz = [&](QLabel *l, QWidget *e, QWidget *b = nullptr) {
        siatka->addWidget(l, w, 0);
        siatka->addWidget(e, w, 1);
        if (b)
            siatka->addWidget(b, w, 2);
        ++w;
    };
    wiersz(etykieta(QStringLiteral("Nazwa bazy danych :"), true), edtNazwa);
    wiersz(etykieta(QStringLiteral("Rok :"), true), edtRok);
    wiersz(etykieta(QStringLiteral("Ścieżka bazy danych :"), true), edtSciezka, btnOtworzBaze);
    wiersz(etykieta(QStringLiteral("Ścieżka roku poprzed....")), edtSciezkaPop, btnOtworzPop);
    wiersz(etykieta(QStringLiteral("Ścieżka roku nast ...")), edtSciezkaNast, btnOtworzNast);
    wiersz(etykieta(QStringLiteral("Nazwa hosta :")), edtHost);
    tresc()->addLayout(siatka);

    // The three Tak / Nie choices, each writing its column at once.
    auto wybor = [&](const QString &nazwa, const QString &tytul, const QString &kolumna, QRadioButton **tak,
                     QRadioButton **nie) {
        auto *g = ui::named(new QGroupBox(tytul), nazwa);
        auto *l = new QHBoxLayout(g);
        *tak = new QRadioButton(QStringLiteral("Tak"));
        *nie = new QRadioButton(QStringLiteral("Nie"));
        // The button ids are the values stored in the column: 1 for Tak, 0 for Nie.
        auto *grupa = new QButtonGroup(g);
        grupa->addButton(*tak, 1);
        grupa->addButton(*nie, 0);
        l->addWidget(*tak);
        l->addWidget(*nie);
        l->addStretch();
        // idClicked comes only from the user's clicks, so filling the form from the row does not
        // write back to it. The network choice also has to refresh the host field and the browse
        // buttons.
        connect(grupa, &QButtonGroup::idClicked, this, [this, kolumna](int id) {
            vUstawPole(kolumna, id);
            if (kolumna == QLatin1String("SIECIOWA"))
                rgxSieciowaClick();
        });
        return g;
    };
    auto *wybory = new QHBoxLayout;
    wybory->addWidget(wybor(QStringLiteral("rgxAktywny"), QStringLiteral("Aktywny"), QStringLiteral("AKTYWNY"),
                            &rbtAktywnyTak, &rbtAktywnyNie));
    wybory->addWidget(wybor(QStringLiteral("rgxSieciowa"), QStringLiteral("Baza sieciowa "), QStringLiteral("SIECIOWA"),
                            &rbtSieciowaTak, &rbtSieciowaNie));
    tresc()->addLayout(wybory);
    tresc()->addWidget(wybor(QStringLiteral("rgxSprawdz"), QStringLiteral(" Sprawdzanie bazy danych na przełomie roku"),
                             QStringLiteral("SPRAWDZ_BAZA"), &rbtSprawdzTak, &rbtSprawdzNie));

    gbxPieczatka = ui::named(new QGroupBox(QStringLiteral(" Pieczatka bazy danych ")), QStringLiteral("gbxPieczatka"));
    gbxPieczatka->setMinimumHeight(90);
    auto *lp = new QVBoxLayout(gbxPieczatka);
    lp->addStretch();
    SpeedButton1 = ui::named(new QToolButton, QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Pieczątka..."));
    SpeedButton1->setToolTip(QStringLiteral("Ctrl+P - Pieczątka bazy danych"));
    lp->addWidget(SpeedButton1, 0, Qt::AlignRight | Qt::AlignBottom);
    tresc()->addWidget(gbxPieczatka);
    actPieczatka = ui::named(new QAction(QStringLiteral("Pieczątka"), this), QStringLiteral("actPieczatka"));
    actPieczatka->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(actPieczatka);
    connect(SpeedButton1, &QToolButton::clicked, actPieczatka, &QAction::trigger);
    // The stamp line is drawn again only when the editor reports true.
    connect(actPieczatka, &QAction::triggered, this, [this] {
        if (bPokazEdytorPieczatki(this, iId))
            vPokazPieczatke();
    });
    // The stamp belongs to a registered row: while adding there is none to open yet.
    actPieczatka->setEnabled(bEdytorPieczatkiDostepny());
    SpeedButton1->setEnabled(actPieczatka->isEnabled());
    vDodajPrzyciski();
    setMinimumWidth(560);
}

// Puts queBazy into edit or append state and then copies its flags to the radio buttons. It starts
// the change that bZapisz or vPorzuc later ends.
void TfrmBazyDane::vPrzygotuj()
{
    fb::Query *q = dmSql->queBazy;
    if (!q->active())
        q->open();
    if (bEdycja) {
        q->edit();
        setWindowTitle(QStringLiteral("Edycja bazy danych :") + q->fieldByName(QStringLiteral("SCIEZKA")).asString());
        gbxPieczatka->show();
        vPokazPieczatke();
    } else {
        q->append();
        q->fieldByName(QStringLiteral("AKTYWNY")).setValue(0);
        q->fieldByName(QStringLiteral("SIECIOWA")).setValue(0);
        q->fieldByName(QStringLiteral("SPRAWDZ_BAZA")).setValue(0);
        q->fieldByName(QStringLiteral("DODAL")).setValue(dmSql->sUzytkownik);
        // An invalid QTime combined with a valid date gives midnight, so only the day is recorded.
        q->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(QDateTime(QDate::currentDate(), QTime()));
        setWindowTitle(QStringLiteral("Nowa baza danych :"));
        gbxPieczatka->hide();
        // Overrides what vZbuduj set: a new row has no stored identifier for a stamp to belong to.
        actPieczatka->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }
    auto zaznacz = [&](const char *kolumna, QRadioButton *tak, QRadioButton *nie) {
        fb::Field &f = q->fieldByName(QLatin1String(kolumna));
        // A NULL flag leaves both buttons unticked, so a missing value is not shown as Nie.
        // Otherwise a value above 0 means Tak, and 0 or less means Nie.
        if (!f.isNull())
            (f.asInteger() > 0 ? tak : nie)->setChecked(true);
    };
    zaznacz("AKTYWNY", rbtAktywnyTak, rbtAktywnyNie);
    zaznacz("SIECIOWA", rbtSieciowaTak, rbtSieciowaNie);
    zaznacz("SPRAWDZ_BAZA", rbtSprawdzTak, rbtSprawdzNie);
    rgxSieciowaClick();
}

// The browse buttons choose files on this machine, so they are hidden for a network database, and
// the host can be entered only for one.
void TfrmBazyDane::rgxSieciowaClick()
{
    const bool bSieciowa = rbtSieciowaTak->isChecked();
    for (QToolButton *b : {btnOtworzBaze, btnOtworzPop, btnOtworzNast})
        b->setVisible(!bSieciowa);
    edtHost->setEnabled(bSieciowa);
    QPalette p = edtHost->palette();
    p.setColor(QPalette::Base, bSieciowa ? QColor(Qt::white) : kSzary);
    edtHost->setPalette(p);
}

void TfrmBazyDane::vUstawPole(const QString &sPole, const QVariant &v)
{
    fb::Query *q = dmSql->queBazy;
    // A field can be written only in edit or insert state, so the row is switched to editing first
    // if it is not there yet.
    if (!q->isEditing())
        q->edit();
    q->fieldByName(sPole).setValue(v);
}

void TfrmBazyDane::vWybierzPlik(const QString &sPole)
{
    fb::Query *q = dmSql->queBazy;
    if (!q->isEditing())
        q->edit();
    const QString plik = ui::chooseFileToOpen(
        this, QStringLiteral("Otwórz bazę danyh"), q->fieldByName(sPole).asString(),
        QStringLiteral("Pliki baz danych (*.gbk *.gdb *.fdb);;Pliki tekstowe (*.txt);;Pliki kopii baz danych (*.fbk);;"
                       "Wszystkie pliki (*)"));
    // An empty name means nothing was chosen, and the column keeps its value.
    if (!plik.isEmpty())
        q->fieldByName(sPole).setValue(plik);
}

void TfrmBazyDane::vPokazPieczatke()
{
    // A negative identifier stands for a row not yet stored, which has no stamp to show.
    if (iId < 0)
        return;
    iPokazLiniePieczatki(gbxPieczatka, iId, false);
}

// Gathers the messages for all empty required fields so that they are shown together; blanks alone
// count as empty. The result comes from bPokazBledy, and bZapisz stops on false.
bool TfrmBazyDane::bSprawdz()
{
    QStringList bledy;
    if (edtSciezka->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole ścieżka nie może być puste!\n");
    if (edtNazwa->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole nazwa nie może być puste!\n");
    if (edtRok->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole rok nie może być puste!\n");
    return bPokazBledy(this, bledy);
}

// Returns false whenever the row could not be taken over, checked or stored, so the window can
// stay open. When the query is neither inserting nor editing there is nothing to store and the
// result is true.
bool TfrmBazyDane::bZapisz()
{
    fb::Query *q = dmSql->queBazy;
    try {
        // Moves text still waiting in the line edits into the fields. It must run before the row
        // is stored, and it may throw when a text does not fit its column.
        ui::FieldLink::updateAll(q);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), ui::failureText(e), ui::MessageBox::Icon::Warning);
        return false;
    }
    if (!bSprawdz())
        return false;
    fb::Transaction *tr = dmSql->tsnTransakcja;
    bool bDoZapisu = false;
    try {
        if (q->state() == fb::DataSetState::Insert) {
            // The identifier is drawn only when the row is about to be stored, so giving up
            // earlier uses no number. It is kept in iId as well, for use after the save.
            iId = int(fb::generatorNext(*dmSql->dbAdmin, *tr, QStringLiteral("GEN_AD_BAZY_ID")));
            q->fieldByName(QStringLiteral("ID")).setValue(iId);
            bDoZapisu = true;
        } else if (q->state() == fb::DataSetState::Edit) {
            q->fieldByName(QStringLiteral("ZMIENIL")).setValue(dmSql->sUzytkownik);
            q->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(QDateTime(QDate::currentDate(), QTime()));
            bDoZapisu = true;
        }
        if (bDoZapisu && tr->inTransaction())
            dmSql->vZapiszWiersz(q);
    } catch (const std::exception &e) {
        // The row stays in the editor as typed, so nothing is lost to a refused save.
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu"),
                             QStringLiteral("Nie zapisano bazy danych.\n\n") + ui::failureText(e), ui::MessageBox::Icon::Error);
        return false;
    }
    return true;
}

bool TfrmBazyDane::bZmiany() const
{
    // Tells the state of the query, not whether a value differs: a new row counts as changed from
    // the moment vPrzygotuj appends it.
    return dmSql->queBazy->isEditing();
}

// Drops the pending row. An error during cancel is swallowed so that it cannot stop the window
// from closing.
void TfrmBazyDane::vPorzuc()
{
    try {
        if (dmSql->queBazy->isEditing())
            dmSql->queBazy->cancel();
    } catch (const std::exception &) {
    }
}
