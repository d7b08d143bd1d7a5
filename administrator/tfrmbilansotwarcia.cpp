/*
 * Collects the parameters of an opening balance document in a modal dialog and runs the import
 * from the console, next to two small actions that try out character conversion. btnWykonajClick
 * accepts the dialog only once its checks pass, and the caller then reads the widgets directly.
 * actBilansExecute points dmSql->dbBaza at the database of the current queBazy row, makes sure
 * month zero is still open, shows the dialog and hands its values to a CKonwersja inside one
 * transaction. dmSql->iKodowanie is shared with the wizard pages, so it carries the dialog's
 * choice during the import and is put back afterwards.
 */
#include "tfrmbilansotwarcia.h"

#include "konwersja.h"
#include "tdmsql.h"
#include "tfrmkonwersja.h"
#include "tfrmmain.h"

#include <dbf/table.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <sys/codepage.h>
#include <ui/dateedit.h>
#include <ui/application.h>
#include <ui/filedialog.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The dialog touches no database itself: actBilansExecute reads its public widgets after exec(),
// while the object still exists.
TfrmBilansOtwarcia::TfrmBilansOtwarcia(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBilansOtwarcia"));
    setWindowTitle(QStringLiteral("Parametry bilansu otwarcia"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(p);

    edtNumer = ui::named(new QLineEdit, QStringLiteral("edtNumer"));
    dtpDataDok = ui::named(new ui::DateEdit, QStringLiteral("dtpDataDok"));
    edtOpis = ui::named(new QLineEdit, QStringLiteral("edtOpis"));
    edtSciezka = ui::named(new QLineEdit, QStringLiteral("edtSciezka"));
    edtSciezka->setMinimumWidth(280);
    cmbKodowanie = ui::named(new QComboBox, QStringLiteral("cmbKodowanie"));
    // The position in this list is the code page number, since actBilansExecute passes
    // currentIndex() on as iKodowanie: Brak is 0, Mazovia 1, Latin-2 2. Reordering the entries
    // would change which conversion runs.
    cmbKodowanie->addItems({QStringLiteral("Brak"), QStringLiteral("Mazovia"), QStringLiteral("Latin-2")});
    btnWykonaj = ui::named(new QPushButton(QStringLiteral("&Stwórz BILANS OTWARCIA z katalogu")), QStringLiteral("btnWykonaj"));
    actAnuluj = ui::named(new QAction(QStringLiteral("Anuluj"), this), QStringLiteral("actAnuluj"));
    actAnuluj->setShortcut(QKeySequence(Qt::Key_Escape));
    // An action's shortcut works only once the action is added to a widget, so without this call
    // Escape would not trigger actAnuluj.
    addAction(actAnuluj);

    auto *g = new QGridLayout(this);
    int r = 0;
    // The first entry spells out the pair type and the later braces take it over. r ends at 5, the
    // row where the button then spans both columns.
    for (const auto &[tekst, pole] : {std::pair<QString, QWidget *>{QStringLiteral("Numer dokumentu : "), edtNumer},
                                      {QStringLiteral("Data dokumentu : "), dtpDataDok},
                                      {QStringLiteral("Opis uwagi :"), edtOpis},
                                      {QStringLiteral("Ścieżka katalogu JV :"), edtSciezka},
                                      {QStringLiteral("Strona kodowa"), cmbKodowanie}}) {
        auto *l = new QLabel(tekst);
        l->setBuddy(pole);
        g->addWidget(l, r, 0);
        g->addWidget(pole, r, 1);
        ++r;
    }
    g->addWidget(btnWykonaj, r, 0, 1, 2);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnWykonaj, &QPushButton::clicked, this, &TfrmBilansOtwarcia::btnWykonajClick);
    connect(actAnuluj, &QAction::triggered, this, &TfrmBilansOtwarcia::actAnulujExecute);

    setResult(QDialog::Rejected);
    // The proposed date is the first day of the current year: opened on 17 May 2024, the dialog
    // shows 1 January 2024.
    dtpDataDok->setDate(QDate(QDate::currentDate().year(), 1, 1));
    edtNumer->clear();
    edtOpis->clear();
    edtSciezka->clear();
    cmbKodowanie->setCurrentIndex(1);
}

// A later check overwrites the message of an earlier one, so a single box appears: with both path
// and number empty the user is told about the number first and about the path on the next try. A
// folder that exists but has no kso.dbf is refused as well. pole stays null only when no check
// failed.
void TfrmBilansOtwarcia::btnWykonajClick()
{
    QString komunikat;
    QWidget *pole = nullptr;
    const QString sciezka = edtSciezka->text().trimmed();
    if (sciezka.isEmpty()) {
        komunikat = QStringLiteral("Ścieżka katalogu JV nie może być pusta!");
        pole = edtSciezka;
    } else if (dbf::findFile(sciezka, QStringLiteral("kso.dbf")).isEmpty()) {
        komunikat = QStringLiteral("Ścieżka katalogu JV nie istnieje!");
        pole = edtSciezka;
    }
    if (edtNumer->text().trimmed().isEmpty()) {
        komunikat = QStringLiteral("Numer dokumentu JV nie może być pusty!");
        pole = edtNumer;
    }
    if (!pole) {
        accept();
        return;
    }
    ui::MessageBox::show(this, QStringLiteral("Błąd"), komunikat, ui::MessageBox::Icon::Error);
    pole->setFocus();
}

void TfrmBilansOtwarcia::actAnulujExecute() { reject(); }

// --- the console's actions -----------------------------------------------------------------------

void TfrmMain::actBilansExecute()
{
    // The code below reads the current row of queBazy, so the action does nothing unless that page
    // is in front and the query is open with a row.
    if (!isVisible() || pgAdministrator->currentWidget() != tbsBazy || !dmSql->queBazy->active()
        || dmSql->queBazy->isEmpty())
        return;
    const int kodowanie = dmSql->iKodowanie;
    try {
        const QVariant host = dmSql->queBazy->fieldByName(QStringLiteral("HOST")).value();
        const QString sciezka = dmSql->queBazy->fieldByName(QStringLiteral("SCIEZKA")).value().toString();
        // HOST decides the kind of connection: NULL or only spaces means a local database.
        const bool lokalna = host.isNull() || host.toString().trimmed().isEmpty();
        // dbBaza may still be connected to a different database. Uncommitted work there is rolled
        // back before the close, and the new name and parameters are set while the connection is
        // down.
        if (dmSql->dbBaza->connected()) {
            if (dmSql->tsnBaza->inTransaction())
                dmSql->tsnBaza->rollback();
            dmSql->dbBaza->close();
        }
        dmSql->dbBaza->setDatabaseName(TdmSql::sNazwaPolaczenia(lokalna, host.toString(), sciezka));
        QStringList p{QStringLiteral("user_name=KELM")};
        if (!TdmSql::sHasloAplikacji().isEmpty())
            p << QStringLiteral("password=") + TdmSql::sHasloAplikacji();
        p << QStringLiteral("lc_ctype=WIN1250");
        dmSql->dbBaza->setParams(p);
        dmSql->dbBaza->open();
        // Only read: a read-only transaction of its own, ended when the value is in hand.
        fb::Transaction odczyt(dmSql->dbBaza);
        odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                          QStringLiteral("read")});
        const QVariant zamkniety = fb::executeQuery(dmSql->dbBaza, &odczyt,
                                                    QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0"))
                                       ->field(0)
                                       .value();
        // NULL or a negative month, such as -1, means month zero is still open and lets the import
        // go on; 0 or anything higher stops it before the dialog appears.
        if (!zamkniety.isNull() && zamkniety.toInt() >= 0) {
            ui::MessageBox::show(this, QStringLiteral("Błąd tworzenia BO"),
                                 QStringLiteral("Miesiąc zerowy jest już zamknięty, nie można utworzyć BO"),
                                 ui::MessageBox::Icon::Error);
            dmSql->iKodowanie = kodowanie;
            return;
        }
        TfrmBilansOtwarcia dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            pgAdministrator->setCurrentWidget(tbsInstall);
            dmSql->iKodowanie = dialog.cmbKodowanie->currentIndex();
            CKonwersja k(dmSql->dbBaza, dmSql->tsnBaza, dialog.edtSciezka->text().trimmed(), dmSql->iKodowanie);
            vPodlaczKonwersje(k, this);
            // Has to follow vPodlaczKonwersje, which copies dmSql->iRok into k. The year of the
            // document date replaces it, so 1 January 2024 imports with iRok 2024.
            k.iRok = dialog.dtpDataDok->date().year();
            QString blad;
            // A failed import makes bWTransakcji return false with the reason in blad, which goes
            // both to the log and to the box.
            const bool ok = bWTransakcji(dmSql->tsnBaza, [&] {
                k.vImportBilansuOtwarcia(QString(), dialog.edtNumer->text().trimmed(), dialog.dtpDataDok->date(),
                                         dialog.edtOpis->text());
            }, &blad);
            pgAdministrator->setCurrentWidget(tbsBazy);
            if (ok) {
                ui::MessageBox::show(this, QStringLiteral("Sukces tworzenia BO"), QStringLiteral("Utworzono dokument BO."),
                                     ui::MessageBox::Icon::Warning);
            } else {
                dmSql->vDopiszLogImportu(blad);
                ui::MessageBox::show(this, QStringLiteral("Błąd tworzenia BO"),
                                     blad + QStringLiteral("\n\nBilans otwarcia nie został zapisany."),
                                     ui::MessageBox::Icon::Error);
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, ui::applicationCaption(), ui::failureText(e));
    }
    // Reached after success, a failed import, a cancelled dialog and a caught exception alike, so
    // the dialog's code page does not leak into later conversions.
    dmSql->iKodowanie = kodowanie;
}

// Shows each name from KL_WOJEWODZTWO in its own box after turning it into CP1250 bytes and back
// through sKonwertujZnaki. An error just ends the loop, and the closing box still appears.
void TfrmMain::actTemp2Execute()
{
    ui::MessageBox::show(this, ui::applicationCaption(), QStringLiteral("START ALT+CTRL+T"));
    try {
        auto q = fb::executeQuery(dmSql->dbAdmin, dmSql->tsnTransakcja,
                                  QStringLiteral("SELECT NAZWA FROM KL_WOJEWODZTWO ORDER BY ID"));
        for (; !q->eof(); q->next())
            ui::MessageBox::show(this, ui::applicationCaption(),
                                 TdmSql::sKonwertujZnaki(sys::toCp1250(q->field(0).asString()), 2));
    } catch (const std::exception &) {
    }
    ui::MessageBox::show(this, ui::applicationCaption(), QStringLiteral("END ALT+CTRL+T"));
}

void TfrmMain::actTempPomocExecute()
{
    // The DOS edition's letter table sits wherever its folder was copied: the user points at it.
    const QString folder = ui::chooseFolder(this, QStringLiteral("Katalog z plikiem litery.dbf"), dmSql->sSciezkaInstalacji);
    if (folder.isEmpty())
        return;
    // No database or transaction is passed, as the letter check works on the folder's files. The 1
    // is the number the dialog's list gives to Mazovia.
    CKonwersja k(nullptr, nullptr, folder, 1);
    k.log = [](const QString &s) { dmSql->vDopiszLogImportu(s); };
    try {
        const bool bJest = k.bSprawdzLitery();
        ui::MessageBox::show(this, ui::applicationCaption(), bJest ? QStringLiteral("KONIEC") : QStringLiteral("BRAK PLIKU"));
    } catch (const BladKonwersji &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), e.sKomunikat, ui::MessageBox::Icon::Error);
    }
}
