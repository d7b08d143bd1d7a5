/*
 * Lists the accounting periods and edits one of them. The list turns adding and deleting off, so
 * its editor is created for changing an existing row. In that editor the name and description can
 * be typed, while the month, year, closing dates and the two yes/no states are only displayed. The
 * editor shares the list's query, and the TdmKartoteka methods at the end open the list alone or
 * for choosing.
 */
#include "tfrmrok_obrachunkowy.h"

#include "pola.h"
#include "tdmkartoteka.h"
#include "uruchamianie.h"

#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

TfrmRok_Obrachunkowy *frmRok_Obrachunkowy = nullptr;
TfrmRok_ObrachunkowyDane *frmRok_ObrachunkowyDane = nullptr;

namespace {

// Used both in the list's description and when the window is opened, so the two cannot drift
// apart.
const QString kKlasa = QStringLiteral("TfrmRok_Obrachunkowy");

// A read-only "Tak"/"Nie" group showing a 0/1 column.
QGroupBox *grupaTakNie(QWidget *rodzic, const QString &tytul, const fb::Field *pole, QRadioButton *&tak,
                       QRadioButton *&nie)
{
    auto *g = new QGroupBox(tytul, rodzic);
    auto *u = new QHBoxLayout(g);
    tak = new QRadioButton(QStringLiteral("Tak"), g);
    nie = new QRadioButton(QStringLiteral("Nie"), g);
    auto *grupa = new QButtonGroup(g);
    grupa->addButton(tak);
    grupa->addButton(nie);
    u->addWidget(tak);
    u->addWidget(nie);
    u->addStretch();
    // Only a value of 1 selects "Tak"; 0, any other number, a null and a missing column all select
    // "Nie". The value is read once, while the form is built, and is not followed afterwards as a
    // field link would do.
    const bool bTak = pole && !pole->isNull() && pole->asInteger() == 1;
    tak->setChecked(bTak);
    nie->setChecked(!bTak);
    // Disabling the group disables both buttons in it, so the state can be seen but not clicked.
    g->setEnabled(false);
    return g;
}

} // namespace

// The blank entry at 0 makes the index equal to the month number: 1 is January, 12 is December.
// The list is static, built on the first call, so the returned reference stays valid.
const QStringList &TfrmRok_ObrachunkowyDane::miesiace()
{
    static const QStringList lista = {QString(),
                                      QStringLiteral("Styczeń "),
                                      QStringLiteral("Luty"),
                                      QStringLiteral("Marzec"),
                                      QStringLiteral("Kwiecień"),
                                      QStringLiteral("Maj"),
                                      QStringLiteral("Czerwiec"),
                                      QStringLiteral("Lipiec"),
                                      QStringLiteral("Sierpień"),
                                      QStringLiteral("Wrzesień"),
                                      QStringLiteral("Październik"),
                                      QStringLiteral("Listopad"),
                                      QStringLiteral("Grudzień")};
    return lista;
}

// The base works on the list's query and data source, so the current row of the list is the period
// being edited. The constructor reads that row directly for the month and the yes/no groups, so
// the query must already stand on it.
TfrmRok_ObrachunkowyDane::TfrmRok_ObrachunkowyDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query,
                                                   fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmRok_ObrachunkowyDane"), QStringLiteral("Okresy obrachunkowe : "),
                             QString(), QStringLiteral("NAZWA"), QStringLiteral("GEN_JV_ROK_OBRACHUNKOWY_ID")})
{
    // The constructor registers itself here, so the pointer names the editor created last; the
    // destructor clears it only if that is still this one.
    frmRok_ObrachunkowyDane = this;
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(30);
    new ui::FieldLink(edtNazwa, dscData, QStringLiteral("NAZWA"));
    cmbMiesiac = ui::named(new QComboBox(pnlDane), QStringLiteral("cmbMiesiac"));
    cmbMiesiac->addItems(miesiace());
    const fb::Field *id = queData->findField(QStringLiteral("ID"));
    const int iId = id && !id->isNull() ? id->asInteger() : 0;
    // The period's ID serves as its month number: ID 4 selects "Kwiecień". ID 0, a null or missing
    // ID and anything outside the 13 entries, such as 13, select the blank one.
    cmbMiesiac->setCurrentIndex(iId >= 0 && iId < miesiace().size() ? iId : 0);
    // Shows a column without letting it be changed: the link is read-only and the widget is made
    // unavailable as well.
    auto tylkoOdczyt = [this](const char *nazwa, const char *kolumna) {
        auto *e = ui::named(new QLineEdit(pnlDane), QLatin1String(nazwa));
        auto *link = new ui::FieldLink(e, dscData, QLatin1String(kolumna));
        link->setReadOnly(true);
        kartoteka::vDostepne(e, false);
        return e;
    };
    edtRok = tylkoOdczyt("edtRok", "ROK");
    edtDataZamkniecia = tylkoOdczyt("edtDataZamkniecia", "DATA_ZAMKNIECIA");
    edtDataZamknieciaVat = tylkoOdczyt("edtDataZamknieciaVat", "DATA_ZAMKNIECIA_VAT");
    kartoteka::vDostepne(cmbMiesiac, false);
    memOpis = ui::named(new QPlainTextEdit(pnlDane), QStringLiteral("memOpis"));
    new ui::FieldLink(memOpis, dscData, QStringLiteral("OPIS"));
    // setPlainText fires textChanged again from inside this handler. Pasting 300 characters cuts
    // the text to 255, and the nested call then finds 255, which is not over the limit, and stops.
    // The cursor is moved because setPlainText puts it back at the start.
    connect(memOpis, &QPlainTextEdit::textChanged, this, [this] {
        // The description holds at most 255 characters.
        const QString s = memOpis->toPlainText();
        if (s.size() > 255) {
            memOpis->setPlainText(s.left(255));
            memOpis->moveCursor(QTextCursor::End);
        }
    });

    auto *siatka = new QGridLayout(pnlDane);
    int r = 0;
    // Adds a label and its field in row r, then moves r on. The counter is captured by reference
    // and shared with the rows added by hand below, so each of those must advance it too or the
    // next row would land on top of it.
    auto wiersz = [&](const QString &tekst, QWidget *pole) {
        siatka->addWidget(new QLabel(tekst, pnlDane), r, 0);
        siatka->addWidget(pole, r++, 1);
    };
    wiersz(QStringLiteral("Nazwa : "), edtNazwa);
    wiersz(QStringLiteral("Miesiąc : "), cmbMiesiac);
    wiersz(QStringLiteral("Rok"), edtRok);
    auto *grupy = new QHBoxLayout;
    grupy->addWidget(grupaTakNie(pnlDane, QStringLiteral(" Zaksięgowany "), queData->findField(QStringLiteral("ZAKSIEGOWANY")),
                                 rbZaksiegowanyTak, rbZaksiegowanyNie));
    grupy->addWidget(grupaTakNie(pnlDane, QStringLiteral(" Zamknięty rejestr VAT "),
                                 queData->findField(QStringLiteral("ZAVATOWANY")), rbVatTak, rbVatNie));
    // The two groups share one row across both columns, as they carry their own titles and need no
    // label.
    siatka->addLayout(grupy, r++, 0, 1, 2);
    wiersz(QStringLiteral("Data zamknięcia okresu obrachunkowego : "), edtDataZamkniecia);
    wiersz(QStringLiteral("Data zamknięcia VAT  : "), edtDataZamknieciaVat);
    siatka->addWidget(new QLabel(QStringLiteral("Opis : "), pnlDane), r, 0, Qt::AlignTop);
    siatka->addWidget(memOpis, r++, 1);
    siatka->setColumnStretch(1, 1);
    edtRok->setMaximumWidth(80);
    setMinimumSize(520, 380);
    resize(minimumSize());
}

TfrmRok_ObrachunkowyDane::~TfrmRok_ObrachunkowyDane()
{
    if (frmRok_ObrachunkowyDane == this)
        frmRok_ObrachunkowyDane = nullptr;
}

// Of the two values that can be typed here, only the name is required; an empty description
// passes. Blanks alone count as an empty name.
void TfrmRok_ObrachunkowyDane::vSprawdz()
{
    // Tested whatever the year says: an empty name would only fail in the database.
    if (queData->fieldByName(QStringLiteral("NAZWA")).asString().trimmed().isEmpty())
        vBlad(QStringLiteral(". Pole NAZWA nie może być puste!"), edtNazwa);
}

// The description is built by a lambda called on the spot, because the base class needs it
// finished before the constructor's body runs.
TfrmRok_Obrachunkowy::TfrmRok_Obrachunkowy(QWidget *owner, bool choice)
    : TfrmKartotekaLista(owner, choice, [] {
          Opis o;
          o.sKlasa = kKlasa;
          o.sTytul = QStringLiteral("Okresy obrachunkowe");
          o.sTabela = QStringLiteral("JV_ROK_OBRACHUNKOWY");
          o.sSortowanie = QStringLiteral("NAZWA");
          o.sPrefiks = QStringLiteral("frmRok_Obrachunkowy");
          o.sNazwaUpdate = QStringLiteral("updOwnRok");
          // The update template exists only with the data module; otherwise null is passed.
          o.wzor = dmKartoteka ? dmKartoteka->updRok : nullptr;
          o.sPolaCheckbox = QStringLiteral("ZAKSIEGOWANY,");
          o.bDodawanie = false;
          o.bUsuwanie = false;
          o.bZmianaZerowego = true; // period 0 is the opening balance
          return o;
      }())
{
    // These replace the texts of the base list's actions, so they can be set only after the base
    // has been constructed.
    actZmien->setText(QStringLiteral("&Zmień  okres obrachunkowy"));
    actWybierz->setText(QStringLiteral("&Wybierz okres obrachunkowy"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 30, false),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 160),
                         ui::GridColumn(QStringLiteral("ROK"), QStringLiteral("Rok"), 50),
                         ui::GridColumn(QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięgowany"), 90),
                         ui::GridColumn(QStringLiteral("DATA_ZAMKNIECIA"), QStringLiteral("Data zamknięcia"), 110),
                         ui::GridColumn(QStringLiteral("DATA_ZAMKNIECIA_VAT"), QStringLiteral("Data zam. VAT"), 100),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 200),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    // The periods stay in their own order until a title is clicked.
    try {
        // The query is closed before its text is changed and opened again to read the rows in the
        // new order. Sorted by name, "Luty" would come before "Styczeń"; sorted by ID, the months
        // follow the calendar. An error is shown and does not stop the window from being created.
        queData->close();
        // A reference to the query's own lines, so the assignment below changes the SQL itself.
        // Index 1 has to be the ORDER BY line, and the size test keeps a shorter text from being
        // indexed past its end.
        QStringList &linie = queData->sql();
        if (linie.size() >= 2)
            linie[1] = QStringLiteral(" ORDER BY ID");
        queData->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmRok_Obrachunkowy->actSQLExecute(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}

TfrmRok_Obrachunkowy::~TfrmRok_Obrachunkowy()
{
    if (frmRok_Obrachunkowy == this)
        frmRok_Obrachunkowy = nullptr;
}

TfrmKartotekaDane *TfrmRok_Obrachunkowy::utworzEdytor(bool)
{
    // Periods are only changed, never added.
    return new TfrmRok_ObrachunkowyDane(this, true, queData, dscData);
}

namespace {

// The owner is passed on without testing choice, since the stand-alone caller already gives null.
// The last two arguments are those of the list's constructor.
void vOtworzOkresy(const char *sNazwa, QWidget *owner, bool choice)
{
    kartoteka::otworz<TfrmRok_Obrachunkowy>(sNazwa, kKlasa, owner, {}, owner, choice);
}

} // namespace

void TdmKartoteka::RokObrachunkowyMDI(QObject *)
{
    vOtworzOkresy("RokObrachunkowyMDI", nullptr, false);
}

void TdmKartoteka::RokObrachunkowyModalne(QWidget *owner)
{
    vOtworzOkresy("RokObrachunkowyModalne", owner, true);
}
