/*
 * Edits one RB-27 or RB-28 report in an MDI window: the header fields, a table of lines, and
 * commands that compute, add, delete and print. Typed amounts live only in the table's cells, and
 * reading the lines again replaces them, so computing and adding a line first save through
 * bZapisz, then write through ZapisSprawozdaniaRB and reload with vWczytajPozycje. Deletion writes
 * at once and takes just its own row out of the table. bEdycja, read from the booked flag when the
 * window opens, decides whether amounts can be edited and whether the commands that write may run.
 */
#include "tfrmsprawrbdane.h"
#include "zapissprawozdaniarb.h"

#include "tfrmsprawrbparam.h"
#include "tfrmsprawrbpoz.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "printouts/tdmrep.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSprawRBDane *frmSprawRBDane = nullptr;

namespace {

const QString kZaksiegowane = QStringLiteral("Sprawozdanie jest już zaksięgowane.");

// Kind 0 is RB-27 and any other value is treated as RB-28. Callers add _POZ for the lines, so kind
// 0 has its header in JV_SPRAW_RB27 and its lines in JV_SPRAW_RB27_POZ.
QString sTabela(int iRodzaj)
{
    return iRodzaj == 0 ? QStringLiteral("JV_SPRAW_RB27") : QStringLiteral("JV_SPRAW_RB28");
}

} // namespace

// Builds the widgets and actions first and reads the data last, since the reading fills the
// widgets. The database and the transaction are borrowed: the window does not delete them, and
// they have to outlive it.
TfrmSprawRBDane::TfrmSprawRBDane(QWidget *wlasciciel, fb::Database *db, fb::Transaction *tr, int iRodzajRaportu,
                                 int iId, bool bJest, int iWzorParametrow)
    : ui::MdiChild(QStringLiteral("TfrmSprawRBDane")), iRodzaj(iRodzajRaportu), iSprawozdanie(iId), bIstnieje(bJest),
      iWzor(iWzorParametrow), m_wlasciciel(wlasciciel), m_db(db), m_tr(tr)
{
    ui::helpAction(this, QStringLiteral("HTML/J_V/SprawRB.html"));
    setCaption((bIstnieje ? QStringLiteral("Edycja sprawozdania RB ") : QStringLiteral("Nowe sprawozdanie RB ")) +
               (iRodzaj == 0 ? QStringLiteral("27") : QStringLiteral("28")));
    edtNazwa = ui::named(new QLineEdit(this), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(60);
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    edtData = ui::named(new ui::DateEdit(this), QStringLiteral("edtData"));
    tblPozycje = ui::named(new QTableWidget(this), QStringLiteral("tblPozycje"));
    tblPozycje->verticalHeader()->hide();
    // Every caption and amount whole: each column as wide as its widest text.
    tblPozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actWylicz = ui::namedAction(this, QStringLiteral("actWylicz"), QStringLiteral("&Wylicz sprawozdanie"),
                                QKeySequence(Qt::CTRL | Qt::Key_R));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("&Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    // The window closes only when bZapisz returns true, so a refused amount or a failed write
    // leaves it open with everything typed. On a booked report bZapisz returns true without
    // writing, and the command just closes the window.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (isVisible() && bZapisz())
            close();
    });
    connect(actWylicz, &QAction::triggered, this, [this] {
        if (isVisible())
            vWylicz();
    });
    actDodaj = ui::namedAction(this, QStringLiteral("actDodaj"), QStringLiteral("Dodaj paragraf"), QKeySequence(Qt::Key_Insert));
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń pozycję "),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actDodaj, &QAction::triggered, this, [this] { vDodaj(); });
    connect(actUsun, &QAction::triggered, this, [this] {
        if (isVisible())
            vUsun();
    });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    pmMenu = ui::named(new QMenu(this), QStringLiteral("pmMenu"));
    pmMenu->addAction(actWylicz);
    pmMenu->addAction(actDrukuj);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(tblPozycje)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { pmMenu->popup(w->mapToGlobal(pos)); });
    }
    tblPozycje->installEventFilter(this);

    auto *gora = new QFormLayout;
    gora->addRow(QStringLiteral("Nazwa "), edtNazwa);
    gora->addRow(QStringLiteral("Okres"), cmbOkres);
    gora->addRow(QStringLiteral("Data utworzenia"), edtData);
    auto *przyciski = new QHBoxLayout;
    for (QAction *a : {actWylicz, actZapisz, actDodaj, actUsun, actDrukuj, actAnuluj}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(tblPozycje, 1);
    uklad->addLayout(przyciski);

    try {
        fb::Sql s(m_db, m_tr);
        // Only periods not yet booked are offered. The ID goes into aOkresy in the same pass as
        // the name into the box, so box entry 2 is aOkresy[2]; bZapisz, bWylicz and vDrukuj depend
        // on this match.
        s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 0 ORDER BY ID"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            aOkresy << s.field(0).asInteger();
            cmbOkres->addItem(s.field(1).asString());
            s.next();
        }
        s.close();
        if (bIstnieje) {
            s.setSql(QStringLiteral("SELECT ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY FROM ") + sTabela(iRodzaj) +
                     QStringLiteral(" WHERE ID = ?"));
            s.params()[0].setValue(iSprawozdanie);
            s.execQuery();
            if (s.open() && !s.eof()) {
                // indexOf gives -1 for a period missing from the unbooked ones. The box then shows
                // no entry, and bZapisz, finding no period, refuses to save.
                cmbOkres->setCurrentIndex(int(aOkresy.indexOf(s.field(0).asInteger())));
                edtNazwa->setText(s.field(1).asString());
                edtData->setDate(s.field(2).value().toDateTime().date());
                // Has to be known before vWczytajPozycje runs below, because the flags of the
                // amount cells depend on it. The value 1 means booked.
                bEdycja = s.field(3).asInteger() != 1;
            }
            s.close();
        } else {
            cmbOkres->setCurrentIndex(int(aOkresy.indexOf(dmMain ? sesjaMain()->PobierzOkresJV() : 0)));
            edtData->setDate(dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate());
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    // Period and date can be set only until the first save; bZapisz disables both fields once the
    // report is stored.
    cmbOkres->setEnabled(!bIstnieje);
    edtData->setEnabled(!bIstnieje);
    edtNazwa->setEnabled(bEdycja);
    vWczytajPozycje();
    // Takes 100 off the size the session gives but does not go below 700 by 500: a width of 1280
    // gives 1180, a width of 760 gives 700.
    if (dmMain)
        resize(std::max(700, sesjaMain()->PobierzSzerokosc() - 100), std::max(500, sesjaMain()->PobierzWysokosc() - 100));
}

TfrmSprawRBDane::~TfrmSprawRBDane()
{
    if (frmSprawRBDane == this)
        frmSprawRBDane = nullptr;
}

// This order ties three places together: amount k is field 2 + k of the query in vWczytajPozycje,
// table column 1 + k, and entry k of the amounts bZapisz hands over. For RB-27, POTRACENIA has k =
// 2, so it is field 4 and column 3. A column added here needs its title at the same place in
// vWczytajPozycje.
QStringList TfrmSprawRBDane::kolumnyKwot() const
{
    return iRodzaj == 0 ? QStringList{"PLAN", "NALICZENIA", "POTRACENIA", "DOCHODY_WYK", "DOCHODY_OTRZ", "DOCHODY_SALDO"}
                        : QStringList{"PLAN", "ZAANGAZOWANIE", "WYKONANIE", "ZOBOWIAZANIA", "ZOBOWIAZANIA_UBIEG",
                                      "ZOBOWIAZANIA_BIEZ", "KOSZTY"};
}

// Empties the table and refills it from the stored lines, so amounts typed and not saved are lost
// unless the caller saves first. A report without a number yet gets the headings and no rows.
void TfrmSprawRBDane::vWczytajPozycje()
{
    const QStringList kwoty = kolumnyKwot();
    QStringList tytuly{QStringLiteral("Klasyfikacja")};
    tytuly << (iRodzaj == 0 ? QStringList{"PLAN", "NALICZENIA", "POTRACENIA", "WYKONANE", "OTRZYMANE", "SALDO"}
                            : QStringList{"PLAN", "ZAANGAZOWANIE", "WYKONANIE", "ZOBOWIAZANIA", "UBIEGŁE", "BIEŻĄCE", "KOSZTY"});
    tblPozycje->clear();
    tblPozycje->setColumnCount(int(tytuly.size()));
    tblPozycje->setHorizontalHeaderLabels(tytuly);
    tblPozycje->setRowCount(0);
    if (iSprawozdanie <= 0)
        return;
    try {
        QStringList pola{QStringLiteral("ID"), QStringLiteral("KLASYFIKACJA")};
        // PLAN is a reserved word in Firebird, so as a column name it has to stand in double
        // quotes.
        for (const QString &k : kwoty)
            pola << (k == QLatin1String("PLAN") ? QStringLiteral("\"PLAN\"") : k);
        fb::Sql s(m_db, m_tr);
        s.setSql(QStringLiteral("SELECT ") + pola.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + sTabela(iRodzaj) +
                 QStringLiteral("_POZ WHERE ID_SPRAW = ? ORDER BY KLASYFIKACJA"));
        s.params()[0].setValue(iSprawozdanie);
        s.execQuery();
        while (s.open() && !s.eof()) {
            const int w = tblPozycje->rowCount();
            tblPozycje->insertRow(w);
            auto *klasa = new QTableWidgetItem(s.field(1).asString());
            // The line's ID is kept with the first cell; bZapisz, vUsun and bDodajPozycje identify
            // lines by it, not by row number or text.
            klasa->setData(Qt::UserRole, s.field(0).asInteger());
            klasa->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tblPozycje->setItem(w, 0, klasa);
            for (int k = 0; k < kwoty.size(); ++k) {
                const QVariant v = s.field(2 + k).value();
                // A null amount is shown as 0,00, and the next save reads it back from the cell as
                // a plain zero.
                auto *kwota = new QTableWidgetItem(
                    s.field(2 + k).isNull() ? QStringLiteral("0,00")
                                            : sys::formatNumber(QStringLiteral("### ### ### ##0.00"), v.value<sys::Decimal>()));
                kwota->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (!bEdycja)
                    kwota->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                tblPozycje->setItem(w, 1 + k, kwota);
            }
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

void TfrmSprawRBDane::vPokaz(ui::MdiMainWindow *glowne)
{
    showAsMdiChild(glowne);
    if (subWindow())
        subWindow()->move(0, 0);
}

// Takes over arrow presses made without Shift, Ctrl or Alt. The keypad flag is masked out because
// arrows on the numeric keypad carry it. Returning true stops the event, so the table does not
// move the cursor a second time.
bool TfrmSprawRBDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == tblPozycje && zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && bStrzalka(k->key()))
            return true;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Returns true for an arrow key even when the cursor cannot move, as with Left on the very first
// amount. Other keys, and a table without lines, give false and go on to the table. Column 0 holds
// the classification and is skipped.
bool TfrmSprawRBDane::bStrzalka(int iKlawisz)
{
    const int iOstatniWiersz = tblPozycje->rowCount() - 1;
    const int iOstatniaKolumna = tblPozycje->columnCount() - 1;
    if (iOstatniWiersz < 0 || iOstatniaKolumna < 1)
        return false;
    int w = std::max(0, tblPozycje->currentRow());
    int k = std::max(1, tblPozycje->currentColumn());
    switch (iKlawisz) {
    // With the six amounts of RB-27, Left from row 2, column 1 goes to row 1, column 6.
    case Qt::Key_Left:
        if (k > 1)
            --k;
        else if (w > 0)
            --w, k = iOstatniaKolumna;
        break;
    case Qt::Key_Right:
        if (k < iOstatniaKolumna)
            ++k;
        else if (w < iOstatniWiersz)
            ++w, k = 1;
        break;
    case Qt::Key_Up:
        if (w > 0)
            --w;
        else
            k = 1;
        break;
    case Qt::Key_Down:
        if (w < iOstatniWiersz)
            ++w;
        else
            k = iOstatniaKolumna;
        break;
    default:
        return false;
    }
    tblPozycje->setCurrentCell(w, k);
    return true;
}

// Checks the period, then the amounts, and writes only when all of them pass; the first bad amount
// is named in the message and its cell made current. After a successful write iSprawozdanie holds
// the report's number, which bWylicz and bDodajPozycje use right afterwards.
bool TfrmSprawRBDane::bZapisz()
{
    // Name, period, date and amounts are all read-only on a booked report.
    if (!bEdycja)
        return true;
    const int iOkres = aOkresy.value(cmbOkres->currentIndex(), -1);
    if (iOkres < 0) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Wybierz okres sprawozdania."));
        return false;
    }
    // Every amount read first: nothing is written while one of them is not a number.
    const QStringList kwoty = kolumnyKwot();
    QList<QPair<int, QList<sys::Decimal>>> pozycje;
    for (int w = 0; w < tblPozycje->rowCount(); ++w) {
        QList<sys::Decimal> wartosci;
        for (int k = 0; k < kwoty.size(); ++k) {
            // Undoes the display format before parsing: spaces and no-break spaces go and the
            // comma becomes a point, so 1 234,50 is parsed as 1234.50. An empty cell counts as not
            // a number, so a zero has to be typed.
            QString t = tblPozycje->item(w, 1 + k) ? tblPozycje->item(w, 1 + k)->text() : QString();
            t.remove(QLatin1Char(' ')).remove(QChar(0xA0));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            const std::optional<sys::Decimal> d = t.isEmpty() ? std::optional<sys::Decimal>() : sys::Decimal::parse(t);
            if (!d) {
                ui::error(this, QStringLiteral("Ostrzeżenie"),
                          QStringLiteral("Kwota \"%1\" w pozycji %2 nie jest liczbą. Nic nie zapisano.")
                              .arg(tblPozycje->item(w, 1 + k) ? tblPozycje->item(w, 1 + k)->text() : QString(),
                                   tblPozycje->item(w, 0)->text()));
                tblPozycje->setCurrentCell(w, 1 + k);
                return false;
            }
            wartosci << *d;
        }
        pozycje.append({tblPozycje->item(w, 0)->data(Qt::UserRole).toInt(), wartosci});
    }
    try {
        const int iId = ZapisSprawozdaniaRB(m_db, m_tr, iRodzaj)
                            .iZapisz(bIstnieje ? iSprawozdanie : 0, iOkres, edtNazwa->text(), edtData->date(), kwoty, pozycje);
        // The window's state changes only after the call has returned, so an exception leaves a
        // new report marked as new and the next attempt again passes 0 as its number.
        iSprawozdanie = iId;
        bIstnieje = true;
        cmbOkres->setEnabled(false);
        edtData->setEnabled(false);
        setCaption(QStringLiteral("Edycja sprawozdania RB ") + (iRodzaj == 0 ? QStringLiteral("27") : QStringLiteral("28")));
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu sprawozdania"),
                  QStringLiteral("Sprawozdanie nie zostało zapisane.\n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// Saves first for two reasons: a new report gets its number from bZapisz, and the reload at the
// end replaces the whole table. The booked check has to come before that save, because bZapisz
// returns true on a booked report and would let the computation through.
bool TfrmSprawRBDane::bWylicz(const QStringList &teksty)
{
    if (!bEdycja) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), kZaksiegowane);
        return false;
    }
    if (!bZapisz())
        return false;
    int iWiersze = 0;
    try {
        iWiersze = ZapisSprawozdaniaRB(m_db, m_tr, iRodzaj)
                       .iWylicz(iSprawozdanie, aOkresy.value(cmbOkres->currentIndex(), 0), teksty,
                                TfrmSprawRBParam::sParametry(teksty, iRodzaj));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd wyliczenia sprawozdania"),
                  QStringLiteral("Sprawozdanie nie zostało wyliczone.\n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
    ui::showMessage(this, QStringLiteral("WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : ") + QString::number(iWiersze));
    vWczytajPozycje();
    return true;
}

void TfrmSprawRBDane::vWylicz()
{
    if (!bEdycja) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), kZaksiegowane);
        return;
    }
    // With iWzor at 12 the dialog opens with the choices stored for report 12; with 0 it takes
    // this report's own. vZastosuj sets iWynik to 6, and with another value nothing is computed.
    TfrmSprawRBParam dialog(this, m_db, m_tr, iRodzaj, iWzor > 0 ? iWzor : iSprawozdanie);
    dialog.exec();
    if (dialog.iWynik == 6)
        bWylicz(dialog.K);
}

// Keeps one line window at a time: a second call brings the open one forward. The line is added
// not here but when that window closes with bZapisana set and Tag equal to 1.
void TfrmSprawRBDane::vDodaj()
{
    // A booked report is read-only: no line is added to it.
    if (!bEdycja) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), kZaksiegowane);
        return;
    }
    if (frmPozycja) {
        frmPozycja->bringToFront();
        return;
    }
    frmPozycja = new TfrmSprawRBPoz(this);
    connect(frmPozycja, &ui::MdiChild::closed, this, [this](ui::MdiChild *c) {
        auto *okno = static_cast<TfrmSprawRBPoz *>(c);
        if (okno->bZapisana && okno->Tag == 1)
            bDodajPozycje(okno->lblKlasyfikacja->text(), okno->edtDzial->text(), okno->edtParagraf->text());
    });
    if (ui::MdiMainWindow *glowne = mainWindow())
        frmPozycja->showAsMdiChild(glowne);
    else
        frmPozycja->show();
}

// The save comes first because the line needs a stored report to belong to and because the reload
// would drop typed amounts. If the save is refused, for example over an amount that is not a
// number, the line is not added.
bool TfrmSprawRBDane::bDodajPozycje(const QString &sKlasyfikacja, const QString &sDzial, const QString &sParagraf)
{
    if (!bEdycja) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), kZaksiegowane);
        return false;
    }
    if (!bZapisz())
        return false;
    int iPozycja = 0;
    try {
        iPozycja = ZapisSprawozdaniaRB(m_db, m_tr, iRodzaj).iDodajPozycje(iSprawozdanie, sKlasyfikacja, sDzial, sParagraf);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu sprawozdania"),
                  QStringLiteral("Pozycja nie została dodana.\n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
    vWczytajPozycje();
    // The lines come back sorted by classification, so the new one may be at any row and is found
    // by its ID. The cursor goes to its first amount.
    for (int w = 0; w < tblPozycje->rowCount(); ++w)
        if (tblPozycje->item(w, 0)->data(Qt::UserRole).toInt() == iPozycja) {
            tblPozycje->setCurrentCell(w, 1);
            tblPozycje->setFocus();
        }
    return true;
}

// Deletes without calling bZapisz, so an amount that does not parse elsewhere is no obstacle. The
// row leaves the table only after the write has succeeded; an exception keeps it in place.
void TfrmSprawRBDane::vUsun()
{
    if (!bEdycja) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), kZaksiegowane);
        return;
    }
    const int w = tblPozycje->currentRow();
    if (w < 0 || !tblPozycje->item(w, 0))
        return;
    const int iPozycja = tblPozycje->item(w, 0)->data(Qt::UserRole).toInt();
    const int iKolumna = std::max(1, tblPozycje->currentColumn());
    try {
        ZapisSprawozdaniaRB(m_db, m_tr, iRodzaj).vUsunPozycje(iSprawozdanie, iPozycja);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu sprawozdania"),
                  QStringLiteral("Pozycja nie została usunięta.\n\n") + CTeksty::sOpisBledu(e));
        return;
    }
    // Amounts typed in the other lines and not yet saved stay as typed.
    tblPozycje->removeRow(w);
    // The cursor keeps its row number or falls back to the new last line: with five lines,
    // deleting row 4 leaves rows 0 to 3 and selects row 3.
    if (tblPozycje->rowCount() > 0)
        tblPozycje->setCurrentCell(std::min(w, tblPozycje->rowCount() - 1), iKolumna);
}

// The query reads the stored lines, so amounts typed since the last save are not in it. The
// parameter list is filled even when there is no dmRep to show the print window.
void TfrmSprawRBDane::vDrukuj()
{
    const QString sOkres = QString::number(aOkresy.value(cmbOkres->currentIndex(), 0));
    lstParametryWydruku = {QString::number(iRodzaj), QString::number(iSprawozdanie), sOkres, QStringLiteral("PARAMS_END"), sOkres};
    if (!dmRep)
        return;
    fb::Query q;
    q.setDatabase(m_db);
    q.setTransaction(m_tr);
    q.setSql({QStringLiteral("SELECT * FROM ") + sTabela(iRodzaj) + QStringLiteral("_POZ WHERE ID_SPRAW = ") +
              QString::number(iSprawozdanie) + QStringLiteral(" ORDER BY KLASYFIKACJA")});
    dmRep->ShowSelectWindow(this, this, &q, &lstParametryWydruku);
}

void TfrmSprawRBDane::closing()
{
    // The list activated when this window goes refreshes itself only once no editor is open.
    if (frmSprawRBDane == this)
        frmSprawRBDane = nullptr;
    // A line window left open belongs to this report: it goes with it, unsaved.
    if (frmPozycja) {
        // Disconnected before closing, because the closed signal would otherwise run the handler
        // set in vDodaj, which can add a line to the report being closed.
        frmPozycja->disconnect(this);
        frmPozycja->close();
    }
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain && isMdiChild())
        oknaMain()->vRemoveWindowTab(this);
}
