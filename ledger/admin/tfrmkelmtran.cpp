/*
 * Moves documents and entries between the ledger and DBF files: one tab imports a file into the
 * current period, the other exports a chosen period for the DOS system. Actions start the work:
 * their handlers check the input, then iImportujTran and iEksportujTran talk to the user while the
 * tran functions read, check and write. Both directions share the progress row under the tabs and
 * the DOS letter standard from standardZnakow. Export takes two steps, because picking an operator
 * file is what fills the operator and period lists and uncovers the rest of the form. A second
 * small dialog collects the header for an export sent as one document, and the main dialog keeps
 * its values until the export reads them.
 */
#include "tfrmkelmtran.h"

#include "corelib/lists/cstanlisty.h"
#include "bases/qzbazy.h"
#include "oknomodalne.h"
#include "tranimport.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <corelib/session/teksty.h>
#include "corelib/dos/cdoswin.h"
#include <bases/qzbazy.h>
#include <dictionaries/tdmkartoteka.h>
#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/filedialog.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <dbf/table.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer falls back to null by itself once the dialog is destroyed, so the global does not
// keep the address of a deleted window.
QPointer<TfrmKelmTran> frmKelmTran;

void TdmFinanse::vTranImportModalne(QWidget *owner)
{
    vOtworzModalnie(frmKelmTran, owner, QStringLiteral("TfrmKelmTran"),
                    QStringLiteral("Należy zamknąć wszystkie okna w programie przed wykonaniem pobrania danych."));
}

namespace {

// A picture button of the medium list (or the one given) that triggers its action.
QPushButton *przycisk(QWidget *rodzic, const QString &nazwa, QAction *akcja, int obraz,
                      ui::ImageList *obrazy = dmMain ? dmMain->PobierzSrednie() : nullptr)
{
    auto *b = ui::named(new QPushButton(rodzic), nazwa);
    b->setToolTip(akcja->toolTip().isEmpty() ? akcja->text() : akcja->toolTip());
    // The button carries a picture and no text, so a screen reader gets its name from here. The
    // trim matters for texts such as "Otwórz ", which end in a space.
    b->setAccessibleName(akcja->text().trimmed());
    if (obrazy)
        b->setIcon(obrazy->icon(obraz));
    // The click goes through the action, so the button and the action's shortcut end in the same
    // handler.
    QObject::connect(b, &QPushButton::clicked, akcja, &QAction::trigger);
    return b;
}

// Builds a block of fixed text as a list just tall enough for its rows. With a line spacing of 16,
// two rows and a frame of 1, the height is (16 + 2) * 2 + 2 * 1 + 6 = 44 pixels. It is worked out
// once, so rows added later would have to scroll.
QListWidget *lista(QWidget *rodzic, const QString &nazwa, const QStringList &wiersze)
{
    auto *l = ui::named(new QListWidget(rodzic), nazwa);
    l->addItems(wiersze);
    const int wysokosc = (l->fontMetrics().lineSpacing() + 2) * int(wiersze.size()) + 2 * l->frameWidth() + 6;
    l->setFixedHeight(wysokosc);
    return l;
}

} // namespace

// Builds the window in an order that later steps rely on: actions first, because the buttons
// connect to them, then both tabs, then the progress row, and only at the end the tab-change
// signal and the focus.
TfrmKelmTran::TfrmKelmTran(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKelmTran"));
    setWindowTitle(QStringLiteral("Import dokumentów i dekretów"));
    setModal(true);

    actOpen = ui::namedAction(this, QStringLiteral("actOpen"), QStringLiteral("Otwórz "), QKeySequence(Qt::CTRL | Qt::Key_O));
    actOpen->setToolTip(QStringLiteral("Ctrl+O - Otwórz plik"));
    actCancel = ui::namedAction(this, QStringLiteral("actCancel"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actCancel->setToolTip(QStringLiteral("Esc - anuluj"));
    actHelp = ui::namedAction(this, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actHelp->setToolTip(QStringLiteral("F1 - Pomoc"));
    actImport = ui::namedAction(this, QStringLiteral("actImport"), QStringLiteral("&IMPORTUJ"), QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(actOpen, &QAction::triggered, this, &TfrmKelmTran::actOpenExecute);
    connect(actImport, &QAction::triggered, this, &TfrmKelmTran::actImportExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("HTML/J_V.html"));
    });

    pgTran = ui::named(new QTabWidget(this), QStringLiteral("pgTran"));
    tbsImport = ui::named(new QWidget, QStringLiteral("tbsImport"));
    tbsEksport = ui::named(new QWidget, QStringLiteral("tbsEksport"));
    pgTran->addTab(tbsImport, QStringLiteral("Import do systemu &Windows"));
    pgTran->addTab(tbsEksport, QStringLiteral("Eksport do systemu &DOS"));
    // The export tab is filled here, before the tab-change signal is connected, because
    // pgTranChange works on pnlOper, edtOper and pnlEksport as soon as the user changes tab.
    vZbudujEksport();

    auto *siatka = new QGridLayout(tbsImport);
    auto *tytul = new QLabel(QStringLiteral("Import dekretów i dokumentów"), tbsImport);
    QFont f = tytul->font();
    f.setBold(true);
    tytul->setFont(f);
    siatka->addWidget(tytul, 0, 0, 1, 3);
    auto *lblPath = new QLabel(QStringLiteral("Ścieżka do pliku"), tbsImport);
    siatka->addWidget(lblPath, 1, 0);
    edtPath = ui::named(new QLineEdit(tbsImport), QStringLiteral("edtPath"));
    edtPath->setMinimumWidth(360);
    lblPath->setBuddy(edtPath);
    siatka->addWidget(edtPath, 1, 1);
    auto *przyciski = new QHBoxLayout;
    btnOpen = przycisk(tbsImport, QStringLiteral("btnOpen"), actOpen, 3);
    btnHelp = przycisk(tbsImport, QStringLiteral("btnHelp"), actHelp, 5, dmMain ? dmMain->PobierzFiltry() : nullptr);
    przyciski->addWidget(btnOpen);
    przyciski->addWidget(btnHelp);
    siatka->addLayout(przyciski, 1, 2);
    lstText = lista(tbsImport, QStringLiteral("lstText"),
                    {QStringLiteral("Wybierz plik tran.dbf, aby zaimporotować dekrety i dokumenty "),
                     QStringLiteral("z pozostałych systemów ( również dosowych ) firmy Kelm.")});
    siatka->addWidget(lstText, 2, 0, 1, 3);
    lstStart = lista(tbsImport, QStringLiteral("lstStart"),
                     {QStringLiteral("Kliknij przycisk \"IMPORTUJ\" aby rozpocząć importowanie "),
                      QStringLiteral("dekretów i dokumentów.")});
    siatka->addWidget(lstStart, 3, 0, 1, 3);
    auto *dol = new QHBoxLayout;
    btnImport = ui::named(new QPushButton(actImport->text(), tbsImport), QStringLiteral("btnImport"));
    connect(btnImport, &QPushButton::clicked, actImport, &QAction::trigger);
    dol->addWidget(new QLabel(QStringLiteral("Ctrl + I"), tbsImport));
    dol->addStretch(1);
    dol->addWidget(btnImport);
    siatka->addLayout(dol, 4, 0, 1, 3);
    siatka->setRowStretch(5, 1);

    // The row belongs to the dialog and not to a tab, so one bar serves both import and export and
    // stays in view whichever tab is open. It starts hidden and is shown by the two Execute
    // handlers once their checks have passed.
    pnlProgress = ui::named(new QWidget(this), QStringLiteral("pnlProgress"));
    auto *postep = new QHBoxLayout(pnlProgress);
    postep->setContentsMargins(0, 0, 0, 0);
    lblProgress = ui::named(new QLabel(QStringLiteral("Ładowanie dekretów i dokumentów"), pnlProgress), QStringLiteral("lblProgress"));
    cgProgress = ui::named(new QProgressBar(pnlProgress), QStringLiteral("cgProgress"));
    postep->addWidget(lblProgress);
    postep->addWidget(cgProgress, 1);
    lblProgress->hide();
    cgProgress->hide();

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pgTran, 1);
    uklad->addWidget(pnlProgress);
    // Connected only now because adding the first tab already emits currentChanged, at a moment
    // when edtPath did not exist yet.
    connect(pgTran, &QTabWidget::currentChanged, this, &TfrmKelmTran::pgTranChange);
    pgTran->setCurrentWidget(tbsImport);
    setTabOrder(edtPath, btnOpen);
    setTabOrder(btnOpen, btnHelp);
    setTabOrder(btnHelp, lstText);
    setTabOrder(lstText, lstStart);
    setTabOrder(lstStart, btnImport);
    // The import tab has been current since it was added, so no change was signalled and
    // pgTranChange has not run; the first focus has to be set by hand.
    edtPath->setFocus();
}

// A change of tab starts that tab afresh. Import loses its path, and export goes back to its first
// step with the operator field empty, so a user who leaves the export tab and returns picks the
// operator file again.
void TfrmKelmTran::pgTranChange(int iIndeks)
{
    // Each tab takes the keyboard at its first field, as the window does when it opens.
    if (pgTran->widget(iIndeks) == tbsImport) {
        edtPath->clear();
        edtPath->setFocus();
    } else {
        // The two panels take turns: pnlOper asks for the operator file, and vWybierzOperatorow
        // swaps in pnlEksport. With edtOper cleared, actEksportExecute refuses to run until a name
        // stands there again.
        pnlOper->show();
        edtOper->clear();
        pnlEksport->hide();
        edtOper->setFocus();
    }
}

void TfrmKelmTran::actOpenExecute()
{
    // On the export tab Ctrl+O opens what that tab is waiting for, the operator file.
    if (pgTran->currentWidget() == tbsEksport) {
        // Goes through the action so that its own condition applies: once the operator file has
        // been chosen and pnlOper is hidden, Ctrl+O does nothing on this tab.
        actOpenOper->trigger();
        return;
    }
    const QString plik = ui::chooseFileToOpen(this, QStringLiteral("Otwórz"), QString(),
                                              QStringLiteral("Pliki dbf *.dbf (*.dbf *.DBF);;Wszystkie pliki (*)"));
    // An empty name means that nothing was chosen, and the path entered earlier stays.
    if (!plik.isEmpty())
        edtPath->setText(plik);
    // The cursor stands in the field the name went into, also when the button opened the dialog.
    edtPath->setFocus();
}

void TfrmKelmTran::actImportExecute()
{
    // The right is asked for first; without it neither the path is looked at nor the progress row
    // shown.
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmTran"), qz::Prawo::DopisEdycja))
        return;
    // The path can also be typed by hand, hence the trim and the test that the file exists.
    const QString plik = edtPath->text().trimmed();
    if (plik.isEmpty() || !QFile::exists(plik)) {
        ui::error(this, QStringLiteral("Błąd importu"), QStringLiteral("Brak nazwy pliku "));
        return;
    }
    lblProgress->show();
    cgProgress->show();
    // The bar may still stand where the previous run left it.
    cgProgress->setValue(0);
    iImportujTran(plik);
}

// Tells whether the period may still be written to. A query that fails is reported and counts as a
// closed period, so the import is refused when the state cannot be read.
bool TfrmKelmTran::CheckPeriod(int iOkres)
{
    try {
        return tran::bOkresOtwarty(dmMain->dbGlowna, iOkres);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKelmTran->CheckPeriod() \n\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// Turns a document code from the file into its id in the ledger. A known code returns at once; for
// an unknown one the user decides whether to add it. Declining gives 0, which the question
// describes as using the code INNY. iImportujTran calls this before it opens the writing
// connection, so no import transaction waits on the user's answer.
int TfrmKelmTran::iKodDokumentu(const QString &sKod)
{
    try {
        if (const int id = tran::iKodDokumentu(dmMain->dbGlowna, sKod))
            return id;
    } catch (const std::exception &) {
        return 0;
    }
    if (ui::question(this, QStringLiteral("Ostrzeżenie"),
                     QStringLiteral("Nie znaleziono kodu dokumentu.") + sKod +
                         QStringLiteral("\nCzy chcesz dopisać ?\nWybierz TAK aby dopisać, lub NIE aby użyć kodu INNY")) !=
        ui::MessageBox::Button::Yes)
        return 0;
    const int id = dmKartoteka ? dmKartoteka->DodajKodDokumentu(this, sKod) : 0;
    update();
    // Zero and negative results both come out as 0, so the caller has a single value for "no id".
    return qMax(0, id);
}

// The import takes this standard as its starting point and may replace it after checking the
// file's letters; the export writes with it as it is. A setting other than 1 or 2 gives None.
sys::PolishLetters TfrmKelmTran::standardZnakow() const
{
    // The standard of the ledger's DOS files, as the chart and settlement exchange use it.
    const CDosWin dos(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna);
    switch (dos.iStandartJV) {
    case 1:
        return sys::PolishLetters::Mazovia;
    case 2:
        return sys::PolishLetters::Latin2;
    default:
        return sys::PolishLetters::None;
    }
}

// Imports one file and returns the number of documents written, or 0 when the period is closed,
// the file is missing, the user declines a question or a check fails. The path comes in as an
// argument and is not read from the field again, so the question about deleting names the same
// file that was imported.
int TfrmKelmTran::iImportujTran(const QString &sSciezka)
{
    // The lambda below holds this text by reference, so it shows whatever stands here when it is
    // called. The text is filled only after a successful write.
    QString sUwagaWyniku;
    const auto pokazWynik = [this, &sUwagaWyniku](int n) {
        QString tekst = QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : %1").arg(n);
        if (n > 0 && !sUwagaWyniku.isEmpty())
            tekst += QStringLiteral("\n\n") + sUwagaWyniku;
        ui::warning(this, QStringLiteral("Komunikat.Sukces"), tekst);
    };
    // The documents go into the program's current period, so a closed one ends the import before
    // the file is opened or any question is put.
    if (!CheckPeriod(dmMain->PobierzOkresJV())) {
        ui::warning(this, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Nie można wykonać operacji, wybrany miesiąc księgowy został zamknięty!"));
        return 0;
    }
    // The button's handler has already tested this; here it covers a call made directly, or a file
    // that vanished in between.
    if (!QFile::exists(sSciezka))
        return 0;

    // The whole file is read and checked before anything is written, its codes asked about,
    // then every document goes in one transaction: a refusal leaves the ledger as it was.
    // Its Polish letters are read by the installation's standard of DOS files; a header that
    // names another code page is said before anything is read.
    // Texts that read garbled in that standard (signs no Polish text holds, bytes that would be
    // stored as '?') are asked about first, with the standard that reads the file cleanly.
    sys::PolishLetters standard = standardZnakow();
    // Declared outside the try block because the closing message and the return value need it
    // after the block ends.
    int iIlosc = 0;
    QString sUwaga;
    try {
        // An empty remark means there is nothing to ask about. Any answer other than Yes ends the
        // import here, with nothing written and without a result message.
        sUwaga = tran::sUwagaStronyKodowej(sSciezka, standard);
        if (!sUwaga.isEmpty()
            && ui::question(this, QStringLiteral("Potwierdzenie."), sUwaga + QStringLiteral("\nCzy importować plik?"))
                   != ui::MessageBox::Button::Yes)
            return 0;
        const sys::LetterCheck litery = tran::sprawdzLitery(sSciezka, standard);
        if (!litery.clean) {
            if (ui::question(this, QStringLiteral("Potwierdzenie."),
                             sys::letterQuestion(QFileInfo(sSciezka).fileName(), standard, litery))
                != ui::MessageBox::Button::Yes)
                return 0;
            // When the check found a standard that reads the file cleanly, the rest of the import
            // uses it and the closing message names it in place of the earlier code page remark.
            // For example, with an installation set to Mazovia and a file clean in Latin2, Yes
            // means reading as Latin2. With no such standard, Yes means reading on in the
            // installation's own.
            if (litery.cleanIn) {
                standard = *litery.cleanIn;
                sUwaga = QStringLiteral("Polskie litery pliku odczytano w standardzie %1.")
                             .arg(sys::letterStandardName(standard));
            }
        }
        const QVector<tran::Dokument> dokumenty = tran::wczytaj(sSciezka, standard);
        // Documents of another year would land in this year's period under their own dates.
        tran::vSprawdzRok(dokumenty, sSciezka, dmMain->PobierzRokBazy());
        // An amount the ledger would refuse is refused before any code is asked about.
        tran::vSprawdzKwoty(dokumenty, sSciezka);
        // The map makes sure a code is asked about once per file, and a declined code is
        // remembered as 0 in the same way. iKody runs parallel to dokumenty, one id per document
        // in the same order: codes A, B, A give two lookups and three entries, the first and third
        // equal. iZapisz receives both lists, so they must stay in step.
        QHash<QString, int> kody;
        QVector<int> iKody;
        for (const tran::Dokument &d : dokumenty) {
            if (!kody.contains(d.sKod))
                kody.insert(d.sKod, iKodDokumentu(d.sKod));
            iKody.append(kody.value(d.sKod));
        }
        // The file is written through a connection of its own whose cache holds what the whole
        // file dirties, so its pages are written once, at the commit.
        std::unique_ptr<fb::Database> db;
        // The handler at the end takes only tran::Blad, so a connection error is turned into one
        // here. The user then gets the same report as for a bad file, with the added assurance
        // that nothing was saved.
        try {
            db = dmMain->polaczenieWsadowe();
        } catch (const fb::Error &e) {
            throw tran::Blad(QStringLiteral("Nie udało się połączyć z bazą danych firmy, nic nie zostało zapisane:\n") +
                             CTeksty::sOpisBledu(e));
        }
        // The callback runs in the middle of the write. Handling events there lets the bar
        // repaint, while leaving out user input keeps a click or key from starting a second import
        // or closing the dialog before the write is over.
        iIlosc = tran::iZapisz(db.get(), dmMain->PobierzOkresJV(), dokumenty, iKody, [this](int p) {
            cgProgress->setValue(p);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        db->close();
        cgProgress->setValue(100);
        // Reached only when nothing above has thrown, so the remark goes with a finished import
        // and not with a failed one.
        sUwagaWyniku = sUwaga;
    } catch (const tran::Blad &e) {
        // The reason comes first, then the usual result message with a count of 0; its remark is
        // left out because that needs a count above 0.
        ui::showMessage(this, e.tekst());
        pokazWynik(0);
        return 0;
    }
    // Offered only after the write has succeeded; a refused or failed import has returned already
    // and leaves the file in place for another try. Any answer other than Yes keeps it.
    if (ui::question(this, QStringLiteral("Potwierdzenie."), QStringLiteral("Usunąć plik tran ") + sSciezka) ==
        ui::MessageBox::Button::Yes)
        QFile::remove(sSciezka);
    pokazWynik(iIlosc);
    return iIlosc;
}

// Builds the export tab as two panels, of which one is in view at a time. The handlers connected
// at the top use fields created further down; that works because they run only when an action is
// triggered, long after the build.
void TfrmKelmTran::vZbudujEksport()
{
    actEksport = ui::namedAction(this, QStringLiteral("actEksport"), QStringLiteral("&EKSPORTUJ"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actOpenOper = ui::namedAction(this, QStringLiteral("actOpenOper"), QStringLiteral("Otwórz plik operatorów"));
    actSelectDir = ui::namedAction(this, QStringLiteral("actSelectDir"), QStringLiteral("Wybierz katalog eksportu"));
    actOpenTran = ui::namedAction(this, QStringLiteral("actOpenTran"), QStringLiteral("Otwórz plik struktury"));
    connect(actEksport, &QAction::triggered, this, &TfrmKelmTran::actEksportExecute);
    connect(actOpenOper, &QAction::triggered, this, [this] {
        // Choosing an operator file makes sense only in the first step, so the action is ignored
        // on the other tab and once pnlOper has given way to pnlEksport.
        if (pgTran->currentWidget() != tbsEksport || !pnlOper->isVisible())
            return;
        const QString plik = ui::chooseFileToOpen(this, QStringLiteral("Otwórz"), QString(),
                                                  QStringLiteral("Pliki operatorow JV (oper.dbf koper.dbf OPER.DBF KOPER.DBF)"));
        // A chosen file moves the form on to its second step. After a cancelled choice the form
        // stays as it was and the cursor returns to the field.
        if (!plik.isEmpty())
            vWybierzOperatorow(plik);
        else
            edtOper->setFocus();
    });
    connect(actSelectDir, &QAction::triggered, this, [this] {
        // The choice opens at the folder already entered, and cancelling leaves that folder
        // unchanged.
        const QString k = ui::chooseFolder(this, QStringLiteral("Katalog eksportu"), edtEksportDir->text());
        if (!k.isEmpty())
            edtEksportDir->setText(k);
        edtEksportDir->setFocus();
    });
    connect(actOpenTran, &QAction::triggered, this, [this] {
        const QString plik = ui::chooseFileToOpen(this, QStringLiteral("Otwórz"), QString(),
                                                  QStringLiteral("Pliki struktury przeniesienia (s_trans.dbf S_TRANS.DBF)"));
        if (!plik.isEmpty())
            edtTran->setText(plik);
        edtTran->setFocus();
    });

    auto *uklad = new QVBoxLayout(tbsEksport);
    auto *tytul = new QLabel(QStringLiteral("Eksport dekretów i dokumentów"), tbsEksport);
    QFont f = tytul->font();
    f.setBold(true);
    tytul->setFont(f);
    uklad->addWidget(tytul);

    pnlOper = ui::named(new QWidget(tbsEksport), QStringLiteral("pnlOper"));
    auto *oper = new QHBoxLayout(pnlOper);
    oper->setContentsMargins(0, 0, 0, 0);
    lblOper = ui::named(new QLabel(QStringLiteral("Ścieżka do plik operatorów : "), pnlOper), QStringLiteral("lblOper"));
    edtOper = ui::named(new QLineEdit(pnlOper), QStringLiteral("edtOper"));
    lblOper->setBuddy(edtOper);
    btnOper = przycisk(pnlOper, QStringLiteral("btnOper"), actOpenOper, 3);
    oper->addWidget(lblOper);
    oper->addWidget(edtOper, 1);
    oper->addWidget(btnOper);
    uklad->addWidget(pnlOper);

    pnlEksport = ui::named(new QWidget(tbsEksport), QStringLiteral("pnlEksport"));
    // A plain child widget does not paint its palette's window colour by itself; without this flag
    // the white set below would not show.
    pnlEksport->setAutoFillBackground(true);
    QPalette p = pnlEksport->palette();
    p.setColor(QPalette::Window, Qt::white);
    pnlEksport->setPalette(p);
    auto *form = new QFormLayout(pnlEksport);
    cmbOper = ui::named(new QComboBox(pnlEksport), QStringLiteral("cmbOper"));
    cmbOkres = ui::named(new QComboBox(pnlEksport), QStringLiteral("cmbOkres"));
    form->addRow(QStringLiteral("Operator"), cmbOper);
    form->addRow(QStringLiteral("Okres obrachunkowy"), cmbOkres);
    auto *katalog = new QHBoxLayout;
    edtEksportDir = ui::named(new QLineEdit(pnlEksport), QStringLiteral("edtEksportDir"));
    btnEksport = przycisk(pnlEksport, QStringLiteral("btnEksport"), actSelectDir, 3);
    katalog->addWidget(edtEksportDir, 1);
    katalog->addWidget(btnEksport);
    form->addRow(QStringLiteral("Katalog eksportu"), katalog);
    auto *struktura = new QHBoxLayout;
    edtTran = ui::named(new QLineEdit(pnlEksport), QStringLiteral("edtTran"));
    btnTran = przycisk(pnlEksport, QStringLiteral("btnTran"), actOpenTran, 3);
    struktura->addWidget(edtTran, 1);
    struktura->addWidget(btnTran);
    form->addRow(QStringLiteral("Plik struktury przeniesienia"), struktura);
    chbJedenDok = ui::named(new QCheckBox(QStringLiteral("Eksportuj do systemu JV jednym dokumentem"), pnlEksport),
                            QStringLiteral("chbJedenDok"));
    // Connected to clicked and not to toggled: clicked comes from the user only, so
    // chbJedenDokClick can take the tick off by itself without being called again.
    connect(chbJedenDok, &QCheckBox::clicked, this, &TfrmKelmTran::chbJedenDokClick);
    form->addRow(chbJedenDok);
    uklad->addWidget(pnlEksport);
    pnlEksport->hide();

    ListBox1 = lista(tbsEksport, QStringLiteral("ListBox1"),
                     {QStringLiteral("Kliknij przycisk \"EKSPORTUJ\" aby rozpocząć eksportowanie"),
                      QStringLiteral("dekretów i dokumentów do systemu JV DOS.")});
    ListBox2 = lista(tbsEksport, QStringLiteral("ListBox2"),
                     {QStringLiteral("Wybierz operatora , miesiąc obrachunkowy oraz katalog domyślny"),
                      QStringLiteral("w którym zostanie utworzony plik tran.dbf. ")});
    // The layout decides what is seen, not the order of creation: ListBox2 stands above ListBox1.
    uklad->addWidget(ListBox2);
    uklad->addWidget(ListBox1);
    auto *dol = new QHBoxLayout;
    btnEksportuj = ui::named(new QPushButton(actEksport->text(), tbsEksport), QStringLiteral("btnEksportuj"));
    connect(btnEksportuj, &QPushButton::clicked, actEksport, &QAction::trigger);
    dol->addWidget(new QLabel(QStringLiteral("Ctrl + E"), tbsEksport));
    dol->addStretch(1);
    dol->addWidget(btnEksportuj);
    uklad->addLayout(dol);
    uklad->addStretch(1);
    tJedenData = dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate();
}

// Takes the export from its first step to its second: notes the operator file, swaps the panels,
// then fills operators, periods and the proposed paths. The parts fail separately, so an operator
// file that cannot be read is reported and the periods are still loaded.
void TfrmKelmTran::vWybierzOperatorow(const QString &sPlik)
{
    edtOper->setText(sPlik);
    pnlOper->hide();
    pnlEksport->show();
    cmbOper->clear();
    try {
        const dbf::Table t = dbf::Table::open(sPlik);
        // The two kinds of operator file keep the code in different fields: KOPER.DBF in KOD,
        // otherwise W_OPER. The test looks for the longer name because "OPER.DBF" is also part of
        // "KOPER.DBF"; upper case lets koper.dbf match as well.
        const QString pole = sPlik.toUpper().contains(QStringLiteral("KOPER.DBF")) ? QStringLiteral("KOD") : QStringLiteral("W_OPER");
        // A DBF file keeps deleted records in place and only flags them, so they have to be
        // skipped here or removed operators would turn up in the list.
        for (int r = 0; r < t.recordCount(); ++r)
            if (!t.isDeleted(r))
                cmbOper->addItem(t.text(r, pole, sys::CodePage::Windows1250).trimmed());
    } catch (const dbf::Error &e) {
        ui::error(this, QStringLiteral("Błąd!"), e.message());
    }
    if (cmbOper->count() > 0)
        cmbOper->setCurrentIndex(0);
    cmbOkres->clear();
    try {
        // Index of the row to preselect, which is the program's current period. Each row is
        // compared just after it is added, so count() - 1 is its index; with no match the first
        // row is chosen. The period's id travels as the item's data, where iOkresWybrany reads it.
        int wybrany = 0;
        for (const tran::Okres &o : tran::okresy(dmMain->dbGlowna)) {
            cmbOkres->addItem(o.sOpis, o.iId);
            if (o.sNazwa == dmMain->PobierzNazweOkresuJV())
                wybrany = cmbOkres->count() - 1;
        }
        cmbOkres->setCurrentIndex(wybrany);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd!"), CTeksty::sOpisBledu(e));
    }
    const QString katalog = QFileInfo(sPlik).absolutePath();
    const QString struktura = dbf::findFile(katalog, QStringLiteral("S_TRANS.DBF"));
    // A structure file lying beside the operator file is proposed together with its folder as the
    // export target. When there is none, both fields keep what they held and the user fills them
    // in.
    if (!struktura.isEmpty()) {
        edtTran->setText(struktura);
        edtEksportDir->setText(katalog);
    }
    cmbOper->setFocus(); // the operator row it stood in is gone
}

// Gives the id stored with the chosen period, or -1 when the list has no current row, for instance
// after the periods failed to load.
int TfrmKelmTran::iOkresWybrany() const
{
    return cmbOkres->currentIndex() < 0 ? -1 : cmbOkres->currentData().toInt();
}

// Puts the name together from the folder, period and operator at the moment of the call. An empty
// result means the operator's code cannot serve as a file name, which actEksportExecute tests
// before it starts.
QString TfrmKelmTran::sNazwaPlikuEksportu() const
{
    return tran::sNazwaPliku(edtEksportDir->text(), iOkresWybrany(), cmbOper->currentText());
}

// Keeps the tick only together with confirmed header data. Accepting the dialog stores the data
// and returns early; unticking the box and cancelling the dialog both fall through to the reset
// below, so bJedenDokument and the box agree afterwards.
void TfrmKelmTran::chbJedenDokClick()
{
    if (chbJedenDok->isChecked()) {
        TfrmKelmTranDokDane dane(this);
        // Has to come before exec, since the constructor leaves the list of document types empty
        // and the date unset.
        dane.vInicjuj();
        if (dane.exec() == QDialog::Accepted) {
            bJedenDokument = true;
            // The values are copied into the window's own fields because this dialog is gone at
            // the end of the block, while the export may start much later.
            sJedenRodzaj = dane.cmbRodzaj->currentText();
            sJedenNumer = dane.edtNumer->text().trimmed();
            tJedenData = dane.dtpData->date();
            return;
        }
    }
    chbJedenDok->setChecked(false);
    bJedenDokument = false;
    sJedenRodzaj.clear();
    sJedenNumer.clear();
    tJedenData = dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate();
}

// Runs the checks from the operator file to the finished file name and stops at the first that
// fails, so the progress row appears only when the input is complete.
void TfrmKelmTran::actEksportExecute()
{
    if (edtOper->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Błąd eksportu"), QStringLiteral("Brak nazwy operatora "));
        return;
    }
    if (!QFile::exists(edtTran->text().trimmed())) {
        ui::warning(this, QStringLiteral("Plik nie istnieje."),
                    QStringLiteral("Wskazanay plik przeniesiania danych s_trans nie istnieje [") + edtEksportDir->text() +
                        QLatin1Char(']'));
        return;
    }
    // The test for an empty text is needed beside exists(): a QDir made from an empty path means
    // the current directory, which would pass as existing.
    if (!QDir(edtEksportDir->text().trimmed()).exists() || edtEksportDir->text().trimmed().isEmpty()) {
        ui::warning(this, QStringLiteral("Katalog nie istnieje."),
                    QStringLiteral("Wskazanay katalog nie istnieje [") + edtEksportDir->text() + QLatin1Char(']'));
        return;
    }
    if (sNazwaPlikuEksportu().isEmpty()) {
        ui::error(this, QStringLiteral("Błąd eksportu"),
                  QStringLiteral("Kod operatora „%1” z pliku operatorów nie może być nazwą pliku w folderze eksportu "
                                 "(zawiera znak „/”, „\\” lub znak sterujący). Eksport nie został wykonany.")
                      .arg(cmbOper->currentText().trimmed()));
        return;
    }
    lblProgress->show();
    cgProgress->show();
    cgProgress->setValue(0);
    iEksportujTran(sNazwaPlikuEksportu());
    ui::warning(this, QStringLiteral("Komunikat"), QStringLiteral("Zakończono eksport do systemu DOS "));
}

// Writes the chosen period to the given file and returns what tran::iEksportuj returns, or -1 when
// the target exists already or the export fails.
int TfrmKelmTran::iEksportujTran(const QString &sPlik)
{
    // An existing file is left untouched and the export refused, so an earlier export has to be
    // moved or removed first.
    if (QFile::exists(sPlik.trimmed())) {
        ui::warning(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Dane nie zostały pobrane do systemu JV DOS"));
        return -1;
    }
    // Left empty unless the single-document data has been confirmed; when filled, it carries the
    // type, number and date that chbJedenDokClick stored.
    std::optional<tran::JedenDokument> jeden;
    if (bJedenDokument)
        jeden = tran::JedenDokument{sJedenRodzaj, sJedenNumer, tJedenData};
    try {
        // The file appears only whole, written through a temporary.
        return tran::iEksportuj(dmMain->dbGlowna, iOkresWybrany(), edtTran->text(), sPlik.trimmed(), standardZnakow(), jeden,
                                [this](int wiersz, int) {
                                    // The range grows with the row number: with a maximum of 100,
                                    // row 40 shows as 40 of 100, while row 150 raises the maximum
                                    // to 150 and fills the bar. The maximum must be raised first,
                                    // because QProgressBar ignores a value outside its range.
                                    cgProgress->setMaximum(qMax(cgProgress->maximum(), wiersz));
                                    cgProgress->setValue(wiersz);
                                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                });
    } catch (const tran::BladPliku &e) {
        // Handlers are tried from the top, so this one stands before the general one and gives a
        // failure of the target file its own message.
        ui::error(this, QStringLiteral("Błąd tworzenia pliku."), QStringLiteral("Nie udało się utworzyć pliku ") + e.tekst());
        return -1;
    } catch (const tran::Blad &e) {
        ui::error(this, QStringLiteral("Błąd!"), QStringLiteral("Wystąpił błąd : \n\n") + e.tekst());
        return -1;
    }
}

// Asks for the type, number and date of the single document. Only the widgets are made here;
// vInicjuj supplies the values and has to run before the dialog is shown.
TfrmKelmTranDokDane::TfrmKelmTranDokDane(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKelmTranDokDane"));
    setModal(true);
    setMinimumWidth(460);
    actOK = ui::namedAction(this, QStringLiteral("actOK"), QStringLiteral("Ok"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actOK->setToolTip(QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actAnuluj->setToolTip(QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    connect(actOK, &QAction::triggered, this, [this] {
        // Ctrl+S can arrive while a field is still being edited. Moving the focus away first makes
        // the editor finish its input, a half-typed date for instance, before the data is checked
        // and accepted.
        btnZapisz->setFocus();
        if (bSprawdzDane())
            accept();
    });
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);

    auto *uklad = new QVBoxLayout(this);
    // The same buttons as every record editor's.
    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza zapisz =
        qz::przycisk(this, actOK, QStringLiteral("btnZapisz"), QStringLiteral("lblZapisz"), QStringLiteral("Ctrl+S"), obrazy, 14);
    const qz::PrzyciskKlawisza anuluj =
        qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"), QStringLiteral("lblAnuluj"), QStringLiteral("Esc"), obrazy, 0);
    btnZapisz = zapisz.przycisk;
    btnAnuluj = anuluj.przycisk;
    uklad->addWidget(qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {zapisz, anuluj}));
    lstInfo = lista(this, QStringLiteral("lstInfo"),
                    {QStringLiteral("Wprowadź dane główki dokumentu JV, "), QStringLiteral("który zostanie wyeksportowany do systemu DOS.")});
    uklad->addWidget(lstInfo);
    auto *form = new QFormLayout;
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    edtNumer = ui::named(new QLineEdit(this), QStringLiteral("edtNumer"));
    dtpData = ui::named(new ui::DateEdit(this), QStringLiteral("dtpData"));
    form->addRow(QStringLiteral("Typ dokumentu : "), cmbRodzaj);
    form->addRow(QStringLiteral("Numer dokumentu : "), edtNumer);
    form->addRow(QStringLiteral("Data dokumentu : "), dtpData);
    uklad->addLayout(form);
}

// Puts the dialog into its starting state: document types from the database, no number and the
// program's working date, or the system date without the data module. If the types cannot be read,
// the error is shown and the list stays empty.
void TfrmKelmTranDokDane::vInicjuj()
{
    cmbRodzaj->clear();
    try {
        cmbRodzaj->addItems(tran::kodyDokumentow(dmMain->dbGlowna));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd!"), CTeksty::sOpisBledu(e));
    }
    edtNumer->clear();
    dtpData->setDate(dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate());
    setWindowTitle(QStringLiteral("Dane dokumentu eksportu do systemu DOS."));
    cmbRodzaj->setFocus();
}

// Decides whether the dialog may close with Ok; on false it stays open with what was entered. Only
// the number is tested, as it starts out empty and is typed by hand.
bool TfrmKelmTranDokDane::bSprawdzDane()
{
    // Blanks alone count as empty. chbJedenDokClick trims the number in the same way before
    // storing it, so a number that passes here does not become empty there.
    if (edtNumer->text().trimmed().isEmpty()) {
        // The focus is set before the message, so the cursor is already in the field to be filled
        // when the message closes.
        edtNumer->setFocus();
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral(" Numer dokumentu nie może być pusty!"));
        return false;
    }
    return true;
}
