/*
 * Three windows that build on one another edit the cost-allocation algorithms and run them. The
 * list creates the algorithm editor, which in turn creates the position editor, and each editor
 * has its own query. The algorithm's ID travels down through iIDNadrzedny, which must be set
 * before the position editor refreshes, because its WHERE line is built from it. Validation first
 * copies the boxes into the fields and then judges the fields. A run takes the algorithm IDs in
 * the order the list shows them, passes them to rozliczKoszty, writes its progress lines over the
 * list and then previews printout 401 from the returned postings.
 */
#include "tfrmalgrozl.h"

#include "bases/qzbazy.h"
#include "rozliczeniekosztow.h"
#include "wzoryrozliczenia.h"

#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmprzeniesieniedane.h"

#include "corelib/cdane.h"
#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/tfrmpreview.h"
#include "printouts/rozliczeniekosztow.h"
#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/uruchamianie.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <report/report.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One name serves to open the list window, to construct it and to check the user's right to start
// the run, so the three stay in step.
const QString kKlasa = QStringLiteral("TfrmAlgRozl");
// Shown twice: as the tooltip of every formula box, and between brackets behind each formula error
// in the algorithm editor's check.
const QString kDozwolone = QStringLiteral("Dozwolone znaki : + - , K1 , S(2,3)");

// Splits at bare commas and keeps any blanks, so the column lists passed in must be written
// without spaces.
QStringList kolumny(const QString &s)
{
    return s.split(QLatin1Char(','));
}

// Without the main data module the computer's date at midnight stands in, so the date stamps
// always get a value.
QDateTime dzis()
{
    return dmMain ? dmMain->PobierzProgramData() : QDateTime(QDate::currentDate(), QTime(0, 0));
}

// Without the main data module the name is empty and the records are stamped with an empty user.
QString uzytkownik()
{
    return dmMain ? dmMain->PobierzUzytkownik() : QString();
}


} // namespace

// --- one row of character boxes --------------------------------------------------------------

TWierszZnakow::TWierszZnakow(QWidget *rodzic) : QWidget(rodzic)
{
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    uklad->setSpacing(0);
    // The order of creation is the order of the characters: m_znaki[i] holds character i, and both
    // the reading and the cursor movement rely on that index.
    for (int i = 0; i < kZnakow; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtZnak%1").arg(i));
        e->setMaxLength(1);
        e->setFixedWidth(18);
        e->setAlignment(Qt::AlignCenter);
        // The row sees each key before the box does. Printable keys are dealt with in eventFilter,
        // so the textEdited handler below is left with other edits, such as a paste or Delete.
        e->installEventFilter(this);
        // textEdited comes only from the user's edits, not from setText. Putting the upper-case
        // text back therefore does not call the handler again.
        connect(e, &QLineEdit::textEdited, this, [this, e, i](const QString &t) {
            if (t != t.toUpper()) {
                e->setText(t.toUpper());
            }
            // The cursor moves on only after a character went in; a deletion leaves it in the box,
            // and the last box has no follower.
            if (!t.isEmpty() && i + 1 < kZnakow)
                m_znaki[i + 1]->setFocus();
            emit zmieniono();
        });
        uklad->addWidget(e);
        m_znaki << e;
    }
    uklad->addStretch(1);
}

// Spreads a text over the boxes, one upper-case character each. A shorter text empties the
// remaining boxes and a longer one is cut at kZnakow. No zmieniono is emitted, because setText
// does not raise textEdited, so a record can be shown without being marked as changed.
void TWierszZnakow::vUstaw(const QString &sTekst)
{
    for (int i = 0; i < kZnakow; ++i)
        m_znaki[i]->setText(i < sTekst.size() ? QString(sTekst.at(i)).toUpper() : QString());
}

// Empty boxes add nothing to the result. Boxes holding 4, nothing and 1 give "41", and vUstaw
// would put that back into the first two boxes.
QString TWierszZnakow::sTekst() const
{
    QString s;
    for (const QLineEdit *e : m_znaki)
        s += e->text().trimmed();
    return s;
}

// Each box is switched by itself: an empty one gets a star, a star is removed, any other character
// stays. A row of 4, star, empty becomes 4, empty, star. The signal is sent once for the whole
// row, after the last box, so the listener reads the finished text.
void TWierszZnakow::vPrzelaczGwiazdki()
{
    for (QLineEdit *e : m_znaki) {
        if (e->text().isEmpty())
            e->setText(QStringLiteral("*"));
        else if (e->text() == QLatin1String("*"))
            e->clear();
    }
    emit zmieniono();
}

// Handles typing and cursor keys for all the boxes of the row. An event from an object that is not
// one of the boxes gives index -1 and falls through to the base class, as does a key not treated
// here.
bool TWierszZnakow::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const int i = int(m_znaki.indexOf(qobject_cast<QLineEdit *>(obiekt)));
        auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
        const int k = klawisz->key();
        // A character typed into a box takes the place of the one there (a new position's boxes
        // all hold letters), however the cursor came into the box, and the next box follows.
        const QString t = klawisz->text();
        // Ctrl and Alt combinations are let through so that shortcuts such as Ctrl+A still work.
        // Backspace, Delete and Tab carry no printable text and also pass on to the box.
        if (i >= 0 && t.size() == 1 && t.at(0).isPrint() && !(klawisz->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // A blank typed leaves the box empty, as Delete does.
            m_znaki[i]->setText(t.trimmed().toUpper());
            if (i + 1 < kZnakow)
                m_znaki[i + 1]->setFocus();
            // setText raises no textEdited, so the change has to be announced here or the record
            // would not take it over.
            emit zmieniono();
            // Reporting the key as handled keeps the box from inserting the same character a
            // second time.
            return true;
        }
        // Up and Left both step back, Down and Right both step forward. At either end of the row
        // the key is not consumed and goes on to the box itself.
        if (i >= 0 && (k == Qt::Key_Left || k == Qt::Key_Up) && i > 0) {
            m_znaki[i - 1]->setFocus();
            return true;
        }
        if (i >= 0 && (k == Qt::Key_Right || k == Qt::Key_Down) && i + 1 < kZnakow) {
            m_znaki[i + 1]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

// --- position editor -----------------------------------------------------------------------

QStringList TfrmAlgRozlPozDane::typyOperacji()
{
    // The first two letters of each entry are the code kept in TYP_OPER: vPrzepiszKonta cuts them
    // off and vZerujZapisano finds the entry again by them. They must therefore stay distinct and
    // at the front. BR also has to remain first, since a new position selects index 0 together
    // with that code.
    return {QStringLiteral("BR - Własna kwota"),          QStringLiteral("MW - Miesięczne WN"),
            QStringLiteral("MM - Miesięczne MA"),         QStringLiteral("KW - Saldo końcowe WN"),
            QStringLiteral("KM - Saldo końcowe MA"),      QStringLiteral("NW - Narastające WN"),
            QStringLiteral("NM - Narastające MA"),        QStringLiteral("BW - Bilans otwarcia WN"),
            QStringLiteral("BM - Bilans otwarcia MA"),    QStringLiteral("RW - Róznica obr. mies. WN"),
            QStringLiteral("RM - Róznica obr. mies. MA")};
}

TfrmAlgRozlPozDane::TfrmAlgRozlPozDane(QWidget *owner)
    : TfrmQZDane(owner, QStringLiteral("TfrmAlgRozlPozDane"), QStringLiteral("GEN_JV_ALG_ROZL_POZ_ID"))
{
    if (dmMain)
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    queDane->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ALG_ROZL_POZ"), QStringLiteral("WHERE ID_ALG_ROZL=0 "),
                                QStringLiteral("ORDER BY ID")});
    // The column list is one string joined from two literals, so the comma closing the first is
    // what separates DODAL from DATA_DODANIA.
    updDane->setTable(TdmMain::tabelaID(
        QStringLiteral("JV_ALG_ROZL_POZ"),
        kolumny(QStringLiteral("ID,ID_ALG_ROZL,AKTYWNY,LP,KONTO,TYP_OPER,KWOTA,KONTO_WYJSCIE,STRONA_WYJSCIE,DODAL,"
                               "DATA_DODANIA,ZMIENIL,DATA_ZMIANY,KONTO_WSKAZNIK,LICZ_WSKAZNIK")),
        true));
    setFixedSize(700, 400);

    auto *uklad = new QVBoxLayout(pnlDane);
    auto *we = new QGroupBox(QStringLiteral(" Konto wejściowe "), pnlDane);
    auto *ukWe = new QGridLayout(we);
    pnlKonto = ui::named(new TWierszZnakow(we), QStringLiteral("pnlKonto"));
    auto *btnSuma = ui::named(new QToolButton(we), QStringLiteral("btnSuma"));
    btnSuma->setText(QStringLiteral("*"));
    btnSuma->setToolTip(QStringLiteral("Ctrl+A"));
    cmbOper = ui::named(new QComboBox(we), QStringLiteral("cmbOper"));
    cmbOper->addItems(typyOperacji());
    ukWe->addWidget(pnlKonto, 0, 0, 1, 3);
    ukWe->addWidget(btnSuma, 1, 0);
    ukWe->addWidget(new QLabel(QStringLiteral("Ctrl+A"), we), 1, 1);
    ukWe->addWidget(cmbOper, 1, 2);
    uklad->addWidget(we);

    auto *wy = new QGroupBox(QStringLiteral(" Konto wyjściowe "), pnlDane);
    auto *ukWy = new QHBoxLayout(wy);
    pnlKontoWyjscie = ui::named(new TWierszZnakow(wy), QStringLiteral("pnlKontoWyjscie"));
    cmbStronaWyjscie = ui::named(new QComboBox(wy), QStringLiteral("cmbStronaWyjscie"));
    cmbStronaWyjscie->addItems({QStringLiteral("WN"), QStringLiteral("MA")});
    ukWy->addWidget(pnlKontoWyjscie, 1);
    ukWy->addWidget(cmbStronaWyjscie);
    uklad->addWidget(wy);

    auto *srodek = new QHBoxLayout;
    edtLP = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtLP"));
    edtMnoznik = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtMnoznik"));
    // Tak and Nie stand beside the values 1 and 0, the same 1 that a new position writes into
    // AKTYWNY and LICZ_WSKAZNIK.
    rdgAktywny = ui::named(new TGrupaWartosci(QStringLiteral(" Aktywny "), {QStringLiteral("Tak"), QStringLiteral("Nie")},
                                              {1, 0}, pnlDane),
                           QStringLiteral("rdgAktywny"));
    rdgLiczWskaznik = ui::named(new TGrupaWartosci(QStringLiteral(" Licz wg wskaźnika  "),
                                                   {QStringLiteral("Tak"), QStringLiteral("Nie")}, {1, 0}, pnlDane),
                                QStringLiteral("rdgLiczWskaznik"));
    srodek->addWidget(new QLabel(QStringLiteral("LP"), pnlDane));
    srodek->addWidget(edtLP);
    srodek->addWidget(new QLabel(QStringLiteral("Mnożnik"), pnlDane));
    srodek->addWidget(edtMnoznik);
    srodek->addWidget(rdgAktywny);
    srodek->addWidget(rdgLiczWskaznik);
    uklad->addLayout(srodek);

    auto *ws = new QGroupBox(QStringLiteral(" Wyliczenie wskaźnika "), pnlDane);
    auto *ukWs = new QHBoxLayout(ws);
    pnlWskaznik = ui::named(new TWierszZnakow(ws), QStringLiteral("pnlWskaznik"));
    chbWskaznik = ui::named(new QCheckBox(QStringLiteral("Licz wskaźnik"), ws), QStringLiteral("chbWskaznik"));
    ukWs->addWidget(pnlWskaznik, 1);
    ukWs->addWidget(chbWskaznik);
    uklad->addWidget(ws);

    // Only these controls are linked to fields. The three character rows and the operation list
    // have no link, so vZerujZapisano fills them from the record and vPrzepiszKonta copies them
    // back.
    new ui::FieldLink(edtLP, dscDane, QStringLiteral("LP"));
    // The position's multiplier is kept in the column KWOTA; the grid of the algorithm editor
    // shows the same column under the heading Mnożnik.
    new ui::FieldLink(edtMnoznik, dscDane, QStringLiteral("KWOTA"));
    new ui::FieldLink(cmbStronaWyjscie, dscDane, QStringLiteral("STRONA_WYJSCIE"));
    rdgAktywny->vPodlacz(dscDane, QStringLiteral("AKTYWNY"));
    rdgLiczWskaznik->vPodlacz(dscDane, QStringLiteral("LICZ_WSKAZNIK"));

    actSuma = ui::named(new QAction(QStringLiteral("*"), this), QStringLiteral("actSuma"));
    actSuma->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    // The shortcut works while the focus is in this window or in one of its children, so the same
    // keys elsewhere do not reach it.
    actSuma->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSuma);
    connect(btnSuma, &QToolButton::clicked, actSuma, &QAction::trigger);
    connect(actSuma, &QAction::triggered, this, [this] {
        if (isVisible())
            pnlKonto->vPrzelaczGwiazdki();
    });
    // The order matters: vEdytuj first takes a browsed record into editing, because vPrzepiszKonta
    // returns without writing while the state is still Browse.
    for (TWierszZnakow *w : {pnlKonto, pnlKontoWyjscie, pnlWskaznik})
        connect(w, &TWierszZnakow::zmieniono, this, [this] {
            vEdytuj();
            vPrzepiszKonta();
        });
    // Ticking opens the row and fills it with the default letters, unticking empties and closes
    // it. As vUstaw sends no zmieniono, the field is cleared here directly; the letters reach
    // KONTO_WSKAZNIK with the next vPrzepiszKonta, at the latest during validation.
    connect(chbWskaznik, &QCheckBox::clicked, this, [this](bool bZaznaczony) {
        vEdytuj();
        pnlWskaznik->setEnabled(bZaznaczony);
        pnlWskaznik->vUstaw(bZaznaczony ? TWierszZnakow::sLitery() : QString());
        if (!bZaznaczony && queDane->active())
            queDane->fieldByName(QStringLiteral("KONTO_WSKAZNIK")).clear();
    });
    // activated is raised only by the user's choice, so selecting an entry from code while a
    // record is shown does not start an edit. The chosen code itself is copied by vPrzepiszKonta.
    connect(cmbOper, &QComboBox::activated, this, [this] { vEdytuj(); });
    // Ctrl+A toggles the input row's wildcards wherever the cursor stands, not selecting a text.
    const QList<QLineEdit *> pola = pnlDane->findChildren<QLineEdit *>();
    // findChildren goes through all levels below pnlDane and so also returns the single character
    // boxes. It has to run after the whole form is built, since boxes added later would not be in
    // the list.
    ui::keysOverText(QList<QWidget *>(pola.cbegin(), pola.cend()), {QKeyCombination(Qt::ControlModifier, Qt::Key_A)});
}

TfrmAlgRozlPozDane::~TfrmAlgRozlPozDane() = default;

// Turns the first change by the user into an edit of the record. Nothing happens while the form is
// being filled, when the record is already being edited or inserted, or when there is no record.
void TfrmAlgRozlPozDane::vEdytuj()
{
    if (!m_bWypelnianie && queDane->active() && queDane->state() == fb::DataSetState::Browse && !queDane->isEmpty())
        queDane->edit();
}

// Copies the controls without a field link into the record: the three account rows and the
// operation code. It is called after every change in a row and again from bSprawdzDane, which
// picks up an operation chosen after the last typed character.
void TfrmAlgRozlPozDane::vPrzepiszKonta()
{
    // While the form is being filled the rows may still hold the previous record's characters,
    // which must not be written into the new one. In Browse the fields cannot be written at all.
    if (m_bWypelnianie || !queDane->active() || queDane->state() == fb::DataSetState::Browse)
        return;
    // An empty row is stored as NULL and not as an empty text, so an account left out has one form
    // in the table.
    const auto ustaw = [this](const char *pole, const QString &s) {
        fb::Field &f = queDane->fieldByName(QString::fromLatin1(pole));
        if (s.isEmpty())
            f.clear();
        else
            f.setValue(s);
    };
    ustaw("KONTO", pnlKonto->sTekst());
    ustaw("KONTO_WYJSCIE", pnlKontoWyjscie->sTekst());
    ustaw("KONTO_WSKAZNIK", pnlWskaznik->sTekst());
    // "MW - Miesięczne WN" is stored as "MW".
    queDane->fieldByName(QStringLiteral("TYP_OPER")).setValue(cmbOper->currentText().left(2));
}

// Prepares the window for the record the query stands on. A new one gets its defaults and the
// parent algorithm's ID, an existing one is put into the boxes and stamped with the user and time
// of the change. With neither, only the flag is set and dropped again.
void TfrmAlgRozlPozDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    // From here until the flag is dropped below, signals raised by filling the controls neither
    // start an edit nor copy half-filled rows back.
    m_bWypelnianie = true;
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        iIDRekordu = -1;
        // iIDNadrzedny is set by the algorithm editor before it opens this one; it is what ties
        // the new position to its algorithm.
        queDane->fieldByName(QStringLiteral("ID_ALG_ROZL")).setValue(iIDNadrzedny);
        queDane->fieldByName(QStringLiteral("TYP_OPER")).setValue(QStringLiteral("BR"));
        queDane->fieldByName(QStringLiteral("STRONA_WYJSCIE")).setValue(QStringLiteral("WN"));
        queDane->fieldByName(QStringLiteral("AKTYWNY")).setValue(1);
        queDane->fieldByName(QStringLiteral("LICZ_WSKAZNIK")).setValue(1);
        queDane->fieldByName(QStringLiteral("KWOTA")).setValue(QVariant::fromValue(sys::Decimal(0, 2)));
        queDane->fieldByName(QStringLiteral("DODAL")).setValue(uzytkownik());
        queDane->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis());
        setCaption(QStringLiteral("Nowa pozycja algorytm rozliczenia kosztów."));
        // The list entry at index 0 is BR, matching the TYP_OPER set above. The list has no field
        // link, so it must be set by hand or it would still show the previous record's operation.
        cmbOper->setCurrentIndex(0);
        cmbStronaWyjscie->setCurrentIndex(0);
        for (TWierszZnakow *w : {pnlKonto, pnlKontoWyjscie, pnlWskaznik})
            w->vUstaw(TWierszZnakow::sLitery());
    } else if (queDane->active() && !queDane->isEmpty()) {
        bEdycja = true;
        vUstawEdycje();
        iIDRekordu = iPobierzID();
        // The stamp is written when the record is opened for editing, before the user has typed
        // anything.
        queDane->fieldByName(QStringLiteral("ZMIENIL")).setValue(uzytkownik());
        queDane->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis());
        setCaption(QStringLiteral("Edycja pozycji alg. rozl. kosztów : ")
                   + queDane->fieldByName(QStringLiteral("KONTO")).asString());
        // The stored code is trimmed because a fixed-width column comes back padded with blanks,
        // and "MW" with a trailing blank pair would no longer match the start of any entry. An
        // empty code is passed over, since every text starts with an empty one and the first entry
        // would be taken.
        const QString sTyp = queDane->fieldByName(QStringLiteral("TYP_OPER")).asString().trimmed();
        const QStringList typy = typyOperacji();
        for (int i = 0; i < typy.size(); ++i)
            if (!sTyp.isEmpty() && typy[i].startsWith(sTyp)) {
                cmbOper->setCurrentIndex(i);
                break;
            }
        pnlKonto->vUstaw(queDane->fieldByName(QStringLiteral("KONTO")).asString());
        pnlWskaznik->vUstaw(queDane->fieldByName(QStringLiteral("KONTO_WSKAZNIK")).asString());
        pnlKontoWyjscie->vUstaw(queDane->fieldByName(QStringLiteral("KONTO_WYJSCIE")).asString());
    }
    m_bWypelnianie = false;
    if (dmMain && mainWindow())
        dmMain->vAddWindowTab(this);
}

// Brings all controls into the record and then checks that both accounts are filled. A hidden
// window has nothing typed into it and passes at once.
bool TfrmAlgRozlPozDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    try {
        // Pushes the text of the linked boxes into their fields, so that a value still being typed
        // when the user saves is included.
        ui::FieldLink::updateAll(queDane);
    } catch (const std::exception &) {
        // A multiplier that is no number stays empty.
    }
    vPrzepiszKonta();
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    int iLinia = 1;
    if (queDane->fieldByName(QStringLiteral("KONTO")).asString().trimmed().isEmpty())
        sTekst += QString::number(++iLinia) + QStringLiteral(".Konto wejściowe nie może być puste!\n");
    if (queDane->fieldByName(QStringLiteral("KONTO_WYJSCIE")).asString().trimmed().isEmpty())
        sTekst += QString::number(++iLinia) + QStringLiteral(".Konto wyjściowe nie może być puste!\n");
    return bPokazBledy(iLinia, sTekst);
}

// Reloads the positions of the algorithm in iIDNadrzedny and returns the cursor to the position it
// stood on. The ID is read before the reload because the reopened query starts from its own first
// row; 0 means there was nothing to return to.
void TfrmAlgRozlPozDane::vOdswiez()
{
    const int iID = queDane->active() && !queDane->isEmpty() ? iPobierzID() : 0;
    // Always the positions of the algorithm the editor points at: a new algorithm gets its ID
    // only when its first position is added.
    QStringList &linie = queDane->sql();
    while (linie.size() < 3)
        linie.append(QString());
    linie[1] = QStringLiteral("WHERE ID_ALG_ROZL=") + QString::number(iIDNadrzedny) + QLatin1Char(' ');
    TfrmQZDane::vOdswiez();
    if (iID > 0)
        queDane->locate(QStringLiteral("ID"), iID);
}

// --- algorithm editor ----------------------------------------------------------------------

TfrmAlgRozlDane::TfrmAlgRozlDane(QWidget *owner)
    : TfrmQZDaneGrid(owner, QStringLiteral("TfrmAlgRozlDane"), QStringLiteral("GEN_JV_ALG_ROZL_ID"))
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    if (dmMain)
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // The empty second line keeps ORDER BY in third place, which the list relies on when it reads
    // its sort order with sql().value(2).
    queDane->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ALG_ROZL"), QString(), QStringLiteral("ORDER BY NAZWA")});
    updDane->setTable(TdmMain::tabelaID(
        QStringLiteral("JV_ALG_ROZL"),
        kolumny(QStringLiteral("ID,ID_KOD_DOK,NAZWA,AKTYWNY,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,LICZNIK,MIANOWNIK,KSIEGOWAC,"
                               "LICZNIK_OPER,MIANOWNIK_OPER,KSIEGOWAC_OPER,LICZNIK_WART,MIANOWNIK_WART,KSIEGOWAC_WART,MNOZNIK")),
        true));
    setMinimumSize(800, 600);

    auto *uklad = new QGridLayout(pnlGlowka);
    edtNazwa = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(60);
    edtKod = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtKod"));
    rgAktywny = ui::named(new TGrupaWartosci(QStringLiteral(" Aktywny "), {QStringLiteral("Tak"), QStringLiteral("Nie")}, {1, 0},
                                             pnlGlowka),
                          QStringLiteral("rgAktywny"));
    uklad->addWidget(new QLabel(QStringLiteral("Nazwa"), pnlGlowka), 0, 0);
    uklad->addWidget(edtNazwa, 0, 1, 1, 4);
    uklad->addWidget(new QLabel(QStringLiteral("Kod dokumentu"), pnlGlowka), 1, 0);
    uklad->addWidget(edtKod, 1, 1);
    // The radio group needs the height of two lines: beside the name and the code.
    uklad->addWidget(rgAktywny, 0, 5, 2, 2);
    // Makes one formula box: limited to 60 characters, with the allowed signs as tooltip and
    // letters turned to upper case as they are typed.
    const auto wzor = [this](const char *nazwa) {
        auto *e = ui::named(new QLineEdit(pnlGlowka), QString::fromLatin1(nazwa));
        e->setToolTip(kDozwolone);
        e->setMaxLength(60);
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                // setText moves the cursor to the end, so its place is kept and restored.
                // Otherwise a letter typed into the middle of a formula would send the next one to
                // its end.
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
        return e;
    };
    // Makes one operator list. Its texts are what the record stores and what the other methods
    // compare with: "brak" for no operator, and "/" for the check of division by zero.
    const auto operatorLista = [this](const char *nazwa) {
        auto *c = ui::named(new QComboBox(pnlGlowka), QString::fromLatin1(nazwa));
        c->addItems({QStringLiteral("brak"), QStringLiteral("*"), QStringLiteral("/")});
        // The signal is connected after the entries are added, because filling an empty list
        // already changes its text. vOperatory would then run while the lists and value boxes it
        // touches are not yet created.
        connect(c, &QComboBox::currentTextChanged, this, [this] { vOperatory(); });
        return c;
    };
    edtLicznik = wzor("edtLicznik");
    edtMianownik = wzor("edtMianownik");
    edtKsieg = wzor("edtKsieg");
    cmbLicznikOper = operatorLista("cmbLicznikOper");
    cmbMianownikOper = operatorLista("cmbMianownikOper");
    cmbKsiegOper = operatorLista("cmbKsiegOper");
    edtLicznikWart = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtLicznikWart"));
    edtMianownikWart = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtMianownikWart"));
    edtKsiegWart = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtKsiegWart"));
    edtMnoznik = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtMnoznik"));
    // Each line of the table is one formula with its operator and the value the operator works
    // with; the loop lays them out alike.
    const struct {
        const char *etykieta;
        QLineEdit *wzor;
        QComboBox *oper;
        QLineEdit *wart;
    } wiersze[] = {{"Licznik", edtLicznik, cmbLicznikOper, edtLicznikWart},
                   {"Mianownik", edtMianownik, cmbMianownikOper, edtMianownikWart},
                   {"Rozksięgowywana kwota ", edtKsieg, cmbKsiegOper, edtKsiegWart}};
    // Rows 0 and 1 belong to the name and the document code. The three formulas take rows 2 to 4
    // and leave r at 5, so the multiplier at r - 1 stands beside the last formula and the caption
    // of the grid goes below it.
    int r = 2;
    for (const auto &w : wiersze) {
        uklad->addWidget(new QLabel(QString::fromUtf8(w.etykieta), pnlGlowka), r, 0);
        uklad->addWidget(w.wzor, r, 1);
        uklad->addWidget(new QLabel(QStringLiteral("Operator"), pnlGlowka), r, 2);
        uklad->addWidget(w.oper, r, 3);
        uklad->addWidget(w.wart, r, 4);
        ++r;
    }
    uklad->addWidget(new QLabel(QStringLiteral("Mnożnik"), pnlGlowka), r - 1, 5);
    uklad->addWidget(edtMnoznik, r - 1, 6);
    uklad->addWidget(new QLabel(QStringLiteral("Powsałe dekrety : "), pnlGlowka), r, 0, 1, 2);

    // The document code has no link here: the record holds the ID in ID_KOD_DOK while the box
    // shows the code, and vKodDokumentu translates between the two.
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    rgAktywny->vPodlacz(dscDane, QStringLiteral("AKTYWNY"));
    new ui::FieldLink(edtLicznik, dscDane, QStringLiteral("LICZNIK"));
    new ui::FieldLink(edtMianownik, dscDane, QStringLiteral("MIANOWNIK"));
    new ui::FieldLink(edtKsieg, dscDane, QStringLiteral("KSIEGOWAC"));
    new ui::FieldLink(cmbLicznikOper, dscDane, QStringLiteral("LICZNIK_OPER"));
    new ui::FieldLink(cmbMianownikOper, dscDane, QStringLiteral("MIANOWNIK_OPER"));
    new ui::FieldLink(cmbKsiegOper, dscDane, QStringLiteral("KSIEGOWAC_OPER"));
    new ui::FieldLink(edtLicznikWart, dscDane, QStringLiteral("LICZNIK_WART"));
    new ui::FieldLink(edtMianownikWart, dscDane, QStringLiteral("MIANOWNIK_WART"));
    new ui::FieldLink(edtKsiegWart, dscDane, QStringLiteral("KSIEGOWAC_WART"));
    new ui::FieldLink(edtMnoznik, dscDane, QStringLiteral("MNOZNIK"));
    auto *btnKod = ui::named(new QToolButton(pnlGlowka), QStringLiteral("btnKod"));
    btnKod->setText(QStringLiteral("..."));
    btnKod->setToolTip(QStringLiteral("Ctrl+K"));
    auto *kod = new QHBoxLayout;
    kod->addWidget(btnKod);
    kod->addWidget(new QLabel(QStringLiteral("Ctrl+K"), pnlGlowka));
    kod->addStretch(1);
    uklad->addLayout(kod, 1, 2, 1, 3);
    // The header keeps its height unless the layout needs more, so that the rows added here are
    // not cut off.
    pnlGlowka->setFixedHeight(std::max(pnlGlowka->height(), uklad->sizeHint().height()));
    actKodDok = ui::named(new QAction(QStringLiteral("Kody dokumentów"), this), QStringLiteral("actKodDok"));
    actKodDok->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    actKodDok->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actKodDok);
    connect(btnKod, &QToolButton::clicked, actKodDok, &QAction::trigger);
    connect(actKodDok, &QAction::triggered, this, [this] {
        if (!isVisible() || !dmKartoteka)
            return;
        // FormActivate reads Tag when this window becomes active again. Clearing it first keeps an
        // earlier choice from being taken for the new one.
        Tag = 0;
        m_bKodWybierany = true;
        dmKartoteka->KodyDokModalne(this);
    });
    // Runs when the box is left or Enter is pressed. A browsed record must be put into editing
    // first, since vKodDokumentu writes to ID_KOD_DOK straight away.
    connect(edtKod, &QLineEdit::editingFinished, this, [this] {
        if (!isVisible())
            return;
        if (queDane->state() == fb::DataSetState::Browse && !queDane->isEmpty())
            queDane->edit();
        vKodDokumentu(edtKod->text().trimmed());
    });
    // In the run's list window Ctrl+R starts the run; here it only says what it is for.
    actRozlicz = ui::named(new QAction(QStringLiteral("Rozliczenie kosztów"), this), QStringLiteral("actRozlicz"));
    actRozlicz->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    actRozlicz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actRozlicz);
    connect(actRozlicz, &QAction::triggered, this, [this] {
        if (isVisible())
            ui::showMessage(this, QStringLiteral("ROZLICZENIE KOSZTÓW"));
    });
    // The position editor and the grid are set up only after the header is complete, and the
    // button is then added to the grid's toolbar.
    vUstawOkno();
    const qz::PrzyciskKlawisza rozlicz = qz::przycisk(this, actRozlicz, QStringLiteral("btnRozlicz"), QStringLiteral("lblRozlicz"),
                                                      QStringLiteral("Ctrl+R"), dmMain ? dmMain->PobierzPrzyciski() : nullptr, 34);
    btnRozlicz = rozlicz.przycisk;
    if (auto *pasek = qobject_cast<QGridLayout *>(tlbGrid->layout())) {
        // The last column of the bar is the one that stretches. The button takes it over and the
        // stretch moves one further: with six columns the button goes into column 5 and column 6
        // takes the free space, so the buttons stay together on the left.
        const int k = pasek->columnCount() - 1;
        pasek->setColumnStretch(k, 0);
        pasek->addWidget(rozlicz.etykieta, 0, k, Qt::AlignLeft | Qt::AlignBottom);
        pasek->addWidget(rozlicz.przycisk, 1, k);
        pasek->setColumnStretch(k + 1, 1);
    }
    // The cursor goes row by row as the fields stand, then into the positions.
    QWidget *kolejne[] = {edtNazwa, edtKod, rgAktywny->przycisk(0), rgAktywny->przycisk(1),
                          edtLicznik, cmbLicznikOper, edtLicznikWart, edtMianownik, cmbMianownikOper, edtMianownikWart,
                          edtKsieg, cmbKsiegOper, edtKsiegWart, edtMnoznik, grdGrid};
    // setTabOrder links two neighbours at a time, so the 15 widgets need 14 calls and the loop
    // stops one before the end. The last link leads from the multiplier into the grid.
    for (size_t i = 0; i + 1 < std::size(kolejne); ++i)
        setTabOrder(kolejne[i], kolejne[i + 1]);
}

TfrmAlgRozlDane::~TfrmAlgRozlDane() = default;

// Creates the position editor, attaches it to the grid and opens the algorithms' query. A database
// error is shown as a message and does not escape, so the constructor that calls this method still
// finishes.
void TfrmAlgRozlDane::vUstawOkno()
{
    auto *poz = new TfrmAlgRozlPozDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("LP"), QStringLiteral("Lp."), 40),
                         ui::GridColumn(QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 60),
                         ui::GridColumn(QStringLiteral("LICZ_WSKAZNIK"), QStringLiteral("Wskaźnik"), 80),
                         ui::GridColumn(QStringLiteral("KONTO"), QStringLiteral("Konto wejściowe"), 120),
                         ui::GridColumn(QStringLiteral("TYP_OPER"), QStringLiteral("Typ operacji"), 70),
                         ui::GridColumn(QStringLiteral("KONTO_WSKAZNIK"), QStringLiteral("Wyliczenie wskaźnika"), 120),
                         ui::GridColumn(QStringLiteral("KWOTA"), QStringLiteral("Mnożnik"), 70),
                         ui::GridColumn(QStringLiteral("KONTO_WYJSCIE"), QStringLiteral("Konto wyj."), 120),
                         ui::GridColumn(QStringLiteral("STRONA_WYJSCIE"), QStringLiteral("Strona wyj."), 60),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczPozycje(poz);
    bRosnaco = true;
    sSzukana = QStringLiteral("LP");
    sPolaCheckbox = QStringLiteral("AKTYWNY,LICZ_WSKAZNIK,");
    vPokazNowy(false);
    pnlTop->hide();
    try {
        if (!queDane->active())
            queDane->open();
        if (dmMain) {
            dmMain->vPodstawMaskaTime(queDane);
            dmMain->vUpdateSQL(this, poz->queDane->sql());
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    iZapisano = 0;
}

// Shows the positions of the algorithm in the header. The same ID goes to the position editor and
// to the grid's condition, and it must be set before vOdswiez, which builds its WHERE line from
// it.
void TfrmAlgRozlDane::vPokazPozycjeAlgorytmu()
{
    if (!frmPozycja)
        return;
    // A head still being inserted has no ID of its own yet; 0 selects no positions of another
    // algorithm.
    const int iAlg = queDane->state() == fb::DataSetState::Insert ? 0 : iPobierzID();
    frmPozycja->iIDNadrzedny = iAlg;
    vUstawWarunekPozycji(QStringLiteral("ID_ALG_ROZL=") + QString::number(iAlg));
    frmPozycja->vOdswiez();
    if (frmPozycja->queDane->active())
        frmPozycja->queDane->first();
}

// Prepares the header for a new or an existing algorithm and then brings the positions and the
// value boxes in line with it. Both follow-up calls come last, since they read the state and the
// fields set here.
void TfrmAlgRozlDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    iZapisano = 0;
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        iIDRekordu = -1;
        queDane->fieldByName(QStringLiteral("ID_KOD_DOK")).clear();
        queDane->fieldByName(QStringLiteral("AKTYWNY")).setValue(1);
        // A new algorithm starts without operators, which also makes vOperatory below close the
        // three value boxes.
        for (const char *p : {"LICZNIK_OPER", "MIANOWNIK_OPER", "KSIEGOWAC_OPER"})
            queDane->fieldByName(QString::fromLatin1(p)).setValue(QStringLiteral("brak"));
        queDane->fieldByName(QStringLiteral("DODAL")).setValue(uzytkownik());
        queDane->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis());
        setCaption(QStringLiteral("Nowy algorytm rozliczenia kosztów."));
        edtKod->clear();
    } else if (queDane->active() && !queDane->isEmpty()) {
        bEdycja = true;
        vUstawEdycje();
        iIDRekordu = iPobierzID();
        queDane->fieldByName(QStringLiteral("ZMIENIL")).setValue(uzytkownik());
        queDane->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis());
        setCaption(QStringLiteral("Edycja alg. rozl. kosztów : ") + queDane->fieldByName(QStringLiteral("NAZWA")).asString());
        // The text stays empty when the record has no code ID or the ID is not found, and is then
        // written to the box, so the code of the previously shown algorithm never remains there.
        QString sKod;
        const fb::Field &kod = queDane->fieldByName(QStringLiteral("ID_KOD_DOK"));
        if (!kod.isNull())
            if (auto q = TdmMain::sqlOtworz(queDane->database(), queDane->transaction(),
                                            QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {kod.asInteger()}, false);
                q && !q->eof())
                sKod = q->field(0).asString().trimmed();
        edtKod->setText(sKod);
    }
    vPokazPozycjeAlgorytmu();
    // Called directly because a list whose text is the same as for the previous record sends no
    // change signal.
    vOperatory();
    if (dmMain && mainWindow())
        dmMain->vAddWindowTab(this);
}

// Closes the value box of each formula whose operator is "brak" and colours it like a tooltip; any
// other text opens it on white. All three pairs are set anew whichever list changed. Only the box
// is switched, the value in the field stays as it is.
void TfrmAlgRozlDane::vOperatory()
{
    const struct {
        QComboBox *c;
        QLineEdit *e;
    } pary[] = {{cmbLicznikOper, edtLicznikWart}, {cmbMianownikOper, edtMianownikWart}, {cmbKsiegOper, edtKsiegWart}};
    for (const auto &p : pary) {
        const bool bBrak = p.c->currentText().toUpper() == QLatin1String("BRAK");
        p.e->setEnabled(!bBrak);
        QPalette pal = p.e->palette();
        pal.setColor(QPalette::Base, bBrak ? palette().color(QPalette::ToolTipBase) : QColor(Qt::white));
        p.e->setPalette(pal);
    }
}

// Takes a typed code and stores its ID. The field is cleared before the search, so an empty or
// unknown code ends as NULL with an empty box, and a code that remains visible is one that was
// found in JV_KODY_DOK.
void TfrmAlgRozlDane::vKodDokumentu(const QString &sKod)
{
    fb::Field &pole = queDane->fieldByName(QStringLiteral("ID_KOD_DOK"));
    pole.clear();
    QString sPokaz;
    if (!sKod.isEmpty())
        if (auto q = TdmMain::sqlOtworz(queDane->database(), queDane->transaction(),
                                        QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE KOD = ?"), {sKod}, false);
            q && !q->eof() && q->field(0).asInteger() > 0) {
            pole.setValue(q->field(0).asInteger());
            sPokaz = q->field(1).asString().trimmed();
        }
    edtKod->setText(sPokaz);
}

// The counterpart for a code picked in the dictionary window, where the ID is known and the text
// is looked up. An ID of 0, as left in Tag when nothing was chosen, clears both the field and the
// box.
void TfrmAlgRozlDane::vKodDokumentu(int iId)
{
    fb::Field &pole = queDane->fieldByName(QStringLiteral("ID_KOD_DOK"));
    pole.clear();
    QString sPokaz;
    if (iId > 0)
        if (auto q = TdmMain::sqlOtworz(queDane->database(), queDane->transaction(),
                                        QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE ID = ?"), {iId}, false);
            q && !q->eof()) {
            pole.setValue(q->field(0).asInteger());
            sPokaz = q->field(1).asString().trimmed();
        }
    edtKod->setText(sPokaz);
}

// Picks up the work after another window was open. Two flags tell which one it was, and each is
// dropped as soon as it is seen, so an ordinary activation changes nothing in the record.
void TfrmAlgRozlDane::FormActivate()
{
    // Back from the position editor: the head saved before the position can be typed into again.
    if (m_bPoPozycji) {
        m_bPoPozycji = false;
        if (queDane->active() && queDane->state() == fb::DataSetState::Browse && !queDane->isEmpty())
            queDane->edit();
        grdGrid->setFocus();
        grdGrid->viewport()->update();
    }
    if (m_bKodWybierany) {
        // Tag has a meaning only after actKodDok opened the dictionary. Without the flag every
        // return to the window would replace the document code with whatever Tag holds.
        m_bKodWybierany = false;
        if (queDane->active() && queDane->state() == fb::DataSetState::Browse && !queDane->isEmpty())
            queDane->edit();
        // The state is asked again because the edit above is not started for an empty query, and
        // the field can only be written during an insert or edit.
        if (queDane->active() && queDane->state() != fb::DataSetState::Browse)
            vKodDokumentu(Tag);
    }
    TfrmQZDaneGrid::FormActivate();
}

// Hands the algorithm's ID to the position editor and reloads it just before it opens. Unlike
// vPokazPozycjeAlgorytmu it takes the ID without the case for a new head, and it leaves the flag
// by which FormActivate puts the head back into editing.
void TfrmAlgRozlDane::vPrzedEdycjaPozycji()
{
    if (isVisible() && frmPozycja) {
        m_bPoPozycji = true;
        frmPozycja->iIDNadrzedny = iPobierzID();
        frmPozycja->vOdswiez();
    }
}

// Collects all errors into one message and does not stop at the first: the name, then the three
// formulas, then the divisors. The fields are filled from the boxes beforehand, so the checks see
// what is on the screen.
bool TfrmAlgRozlDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    try {
        ui::FieldLink::updateAll(queDane);
    } catch (const std::exception &) {
        // A value that is no number stays empty.
    }
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    int iLinia = 1;
    QWidget *pierwszy = nullptr;
    // Adds one numbered message and remembers the control of the first error only. The number goes
    // directly in front of the text, which is why the messages begin with a dot: the first becomes
    // "2.Pole nazwa...".
    const auto blad = [&](const QString &s, QWidget *w) {
        sTekst += QString::number(++iLinia) + s;
        if (!pierwszy)
            pierwszy = w;
    };
    // Uniqueness is asked only for a name that is not empty, so one field gives at most one
    // message.
    const QString sNazwa = queDane->fieldByName(QStringLiteral("NAZWA")).asString().trimmed();
    if (sNazwa.isEmpty())
        blad(QStringLiteral(".Pole nazwa nie może być puste!\n"), edtNazwa);
    else if (!bSprawdzUnikalnosc(QStringLiteral("JV_ALG_ROZL"), QStringLiteral("NAZWA"), sNazwa))
        blad(QStringLiteral(".Pole nazwa musi być unikalne!\n"), edtNazwa);
    // Counts every stored position of the algorithm, active or not, and the formula check receives
    // the number. For a head not yet saved the search is for algorithm 0.
    int iPozycji = 0;
    const int iAlg = queDane->state() == fb::DataSetState::Insert ? 0 : iPobierzID();
    if (auto q = TdmMain::sqlOtworz(queDane->database(), queDane->transaction(),
                                    QStringLiteral("SELECT COUNT(*) FROM JV_ALG_ROZL_POZ WHERE ID_ALG_ROZL = ?"), {iAlg}, false);
        q && !q->eof())
        iPozycji = q->field(0).asInteger();
    // One line per formula: its field, the two message beginnings, the operator and value fields,
    // and the box that gets the focus. Both loops below run over the same table, so a further
    // formula needs one more line here.
    const struct {
        const char *pole, *etykieta, *zero, *oper, *wart;
        QLineEdit *edt;
    } wzory[] = {{"LICZNIK", ".Licznik ", ".Licznik błąd dzielenia przez 0 !\n", "LICZNIK_OPER", "LICZNIK_WART", edtLicznik},
                 {"MIANOWNIK", ".Mianownik ", ".Mianownik błąd dzielenia przez 0 !\n", "MIANOWNIK_OPER", "MIANOWNIK_WART",
                  edtMianownik},
                 {"KSIEGOWAC", ".Księgować ", ".Ksieg błąd dzielenia przez 0 !\n", "KSIEGOWAC_OPER", "KSIEGOWAC_WART", edtKsieg}};
    for (const auto &w : wzory) {
        const QString sBlad =
            rozliczenie::sSprawdzWzor(queDane->fieldByName(QString::fromLatin1(w.pole)).asString(), iPozycji);
        if (!sBlad.isEmpty())
            blad(QString::fromUtf8(w.etykieta) + sBlad + QStringLiteral(" - [ ") + kDozwolone + QStringLiteral("]\n"), w.edt);
    }
    for (const auto &w : wzory) {
        const fb::Field &wart = queDane->fieldByName(QString::fromLatin1(w.wart));
        // Only "/" together with a stored zero is an error. Multiplying by 0 passes, and an empty
        // value is not treated as zero.
        if (queDane->fieldByName(QString::fromLatin1(w.oper)).asString().trimmed() == QLatin1String("/") && !wart.isNull()
            && wart.asFloat() == 0)
            blad(QString::fromUtf8(w.zero), w.edt);
    }
    // The messages are gathered from top to bottom, so the cursor lands on the first box that
    // needs correcting.
    if (pierwszy)
        pierwszy->setFocus();
    return bPokazBledy(iLinia, sTekst);
}

// --- the list and the run ------------------------------------------------------------------

void TdmFinanse::vAlgRozlMDI(QObject *)
{
    kartoteka::otworz<TfrmAlgRozl>("vAlgRozlMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmFinanse::vAlgRozlModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmAlgRozl>("vAlgRozlModalne", kKlasa, owner, {}, owner, true);
}

// Builds the list window: the base class gives the grid and the bars, and the action that starts
// the run is added to the window, to the context menu if there is one, and to the button bar.
TfrmAlgRozl::TfrmAlgRozl(QWidget *owner, bool bWybor) : TfrmQZGrid(owner, bWybor, kKlasa)
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    setCaption(QStringLiteral("Algorytmy automatycznego rozliczenia."));
    setMinimumSize(800, 500);
    actRozlicz = ui::named(new QAction(QStringLiteral("&Rozliczenie kosztów"), this), QStringLiteral("actRozlicz"));
    actRozlicz->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    actRozlicz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actRozlicz);
    connect(actRozlicz, &QAction::triggered, this, [this] { actRozliczExecute(); });
    if (PopUp)
        PopUp->addAction(actRozlicz);
    // A button of the bar like its neighbours, its key written above it.
    const qz::PrzyciskKlawisza rozlicz = qz::przycisk(pnlPrawy, actRozlicz, QStringLiteral("btnRozlicz"), QStringLiteral("lblRozlicz"),
                                                      QStringLiteral("Ctrl+R"), dmMain ? dmMain->PobierzPrzyciski() : nullptr, 34);
    rozlicz.przycisk->setToolTip(QStringLiteral("Ctrl+R"));
    // Index 0 puts the button in front of those already on the bar. With a different kind of
    // layout the button is not inserted there, while the shortcut keeps working.
    if (auto *l = qobject_cast<QHBoxLayout *>(pnlPrawy->layout()))
        l->insertWidget(0, qz::pasekPrzyciskow(QStringLiteral("tlbRozlicz"), {rozlicz}));

    // The progress panel is a child of pnlClient outside any layout, so that it can lie over the
    // list. It stays hidden, and actRozliczExecute gives it its size at each run.
    pnlInfo = ui::named(new QWidget(pnlClient), QStringLiteral("pnlInfo"));
    auto *ukInfo = new QVBoxLayout(pnlInfo);
    lstInfo = ui::named(new QListWidget(pnlInfo), QStringLiteral("lstInfo"));
    QFont f = lstInfo->font();
    f.setPixelSize(16);
    lstInfo->setFont(f);
    ukInfo->addWidget(lstInfo);
    pnlInfo->hide();
    vUstawOkno();
}

TfrmAlgRozl::~TfrmAlgRozl() = default;

void TfrmAlgRozl::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // Creating the algorithm editor also creates the position editor inside it, so one line sets
    // up the whole chain of windows.
    auto *edytor = new TfrmAlgRozlDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QString(), 40, false),
                         ui::GridColumn(QStringLiteral("ID_KOD_DOK"), QString(), 40, false),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
                         ui::GridColumn(QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 60),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90),
                         ui::GridColumn(QStringLiteral("LICZNIK"), QStringLiteral("Licznik"), 100),
                         ui::GridColumn(QStringLiteral("MIANOWNIK"), QStringLiteral("Mianownik"), 100),
                         ui::GridColumn(QStringLiteral("KSIEGOWAC"), QStringLiteral("Księgować"), 100),
                         ui::GridColumn(QStringLiteral("LICZNIK_OPER"), QStringLiteral("Operator licznika"), 60),
                         ui::GridColumn(QStringLiteral("MIANOWNIK_OPER"), QStringLiteral("Operator mianownika"), 60),
                         ui::GridColumn(QStringLiteral("KSIEGOWAC_OPER"), QStringLiteral("Operator księgowania"), 60),
                         ui::GridColumn(QStringLiteral("LICZNIK_WART"), QStringLiteral("Wartość licznika"), 80),
                         ui::GridColumn(QStringLiteral("MIANOWNIK_WART"), QStringLiteral("Wartość mianownika"), 80),
                         ui::GridColumn(QStringLiteral("KSIEGOWAC_WART"), QStringLiteral("Wartość księgowania"), 80),
                         ui::GridColumn(QStringLiteral("MNOZNIK"), QStringLiteral("Mnożnik algorytmu"), 80)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("NAZWA");
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox = QStringLiteral("AKTYWNY,");
    sTekst.clear();
    sUserTekst.clear();
    vCzysc();
    iAktywacja = -1000;
}

// Runs the allocation over the algorithms in the list and previews the result. The IDs are
// gathered first, then the run reports line by line, and the printout is made from the postings it
// returns.
void TfrmAlgRozl::actRozliczExecute()
{
    if (!isVisible() || !frmDane || !dmMain)
        return;
    // The run creates ledger documents, so the right to view the list is not enough: the right to
    // add and edit is required.
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    fb::Query *q = frmDane->queDane;
    // The list's order and filter decide which algorithms run and in which order.
    QList<int> algorytmy;
    if (q->active() && !q->isEmpty()) {
        // The loop walks the list's own cursor to its end, so the current algorithm is remembered
        // and found again afterwards. With an empty list no IDs are gathered and the run is called
        // with none.
        const int iBiezacy = q->fieldByName(QStringLiteral("ID")).asInteger();
        for (q->first(); !q->eof(); q->next())
            algorytmy << q->fieldByName(QStringLiteral("ID")).asInteger();
        if (iBiezacy > 0)
            q->locate(QStringLiteral("ID"), iBiezacy);
    }
    lstInfo->clear();
    // The panel is fitted to the present size of the client area each time, because no layout
    // adjusts it when the window is resized.
    pnlInfo->setGeometry(pnlClient->rect());
    pnlInfo->show();
    pnlInfo->raise();
    lstInfo->setEnabled(false);
    // The period, the fiscal year and the entry date are read once for the call, so all documents
    // of one run share them.
    const rozliczenie::WynikRozliczenia w = rozliczenie::rozliczKoszty(
        dmMain->dbGlowna, algorytmy, dmMain->PobierzOkresJV(), dmMain->PobierzRokBazy(), dmMain->PobierzProgramData(),
        [this](const QString &s) {
            lstInfo->addItem(s);
            // The run keeps control until it is finished and the event loop does not get to paint.
            // repaint draws at once, so each line appears as it is made.
            lstInfo->repaint();
        });
    lstInfo->setEnabled(true);
    // Announces only that the run has ended; the reason why an algorithm has no document is kept
    // in its sBlad.
    ui::MessageBox::show(this, QStringLiteral("Koniec."), QStringLiteral("Zakończono rozliczenia kosztów."),
                         ui::MessageBox::Icon::Warning);
    // The documents were written in the run's own transactions, so an error from here on concerns
    // the printout alone and does not take them back.
    try {
        // The algorithms are read through the list's own connection and transaction, while the
        // items come from the result of the run just made.
        std::unique_ptr<report::Report> rep = wydruk401::raport(
            rozliczenie::daneWydruku(q->database(), q->transaction(), w.pozycje), dmMain->PobierzNazweOkresuJV());
        {
            CPieczatka pieczatka(dmMain->dbRodzic, dmMain->tsnRodzic, dmMain->PobierzVersion(), dmMain->PobierzFormatDaty());
            // The footer goes in while rep still owns the report; after release() below the
            // pointer is empty. 401 is the number of the printout, and the inner block ends the
            // stamp object before the preview opens.
            pieczatka.vWstawStopke(rep.get(), 401, dmMain->PobierzProgramData());
        }
        auto *podglad = new TfrmPreview(this);
        frmPreview = podglad;
        // release() gives up ownership, so from here on rep no longer deletes the report when the
        // block is left.
        podglad->vUstawRaport(rep.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // Reached after a preview and after a caught error alike, so the list becomes visible again in
    // both cases.
    pnlInfo->hide();
}
