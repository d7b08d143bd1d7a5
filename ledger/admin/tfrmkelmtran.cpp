#include "tfrmkelmtran.h"

#include "tranimport.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <dictionaries/tdmkartoteka.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/filedialog.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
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

QPointer<TfrmKelmTran> frmKelmTran;

void TdmFinanse::vTranImportModalne(QWidget *owner)
{
    if (!dmMain->bPrawoPodgladu(QStringLiteral("TfrmKelmTran"), owner))
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::warning(glowne, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Należy zamknąć wszystkie okna w programie przed wykonaniem pobrania danych."));
        return;
    }
    if (frmKelmTran)
        return;
    auto *okno = new TfrmKelmTran(owner ? owner : glowne);
    okno->setAttribute(Qt::WA_DeleteOnClose);
    frmKelmTran = okno;
    okno->exec();
}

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
    // The export of a month's postings to the DOS edition is not built yet.
    pgTran->setTabEnabled(1, false);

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
    btnOpen = ui::named(new QPushButton(tbsImport), QStringLiteral("btnOpen"));
    btnOpen->setToolTip(actOpen->toolTip());
    btnHelp = ui::named(new QPushButton(tbsImport), QStringLiteral("btnHelp"));
    btnHelp->setToolTip(actHelp->toolTip());
    if (dmMain && dmMain->PobierzSrednie())
        btnOpen->setIcon(dmMain->PobierzSrednie()->icon(3));
    if (dmMain && dmMain->PobierzFiltry())
        btnHelp->setIcon(dmMain->PobierzFiltry()->icon(5));
    btnOpen->setAccessibleName(actOpen->text().trimmed());
    btnHelp->setAccessibleName(actHelp->text());
    connect(btnOpen, &QPushButton::clicked, actOpen, &QAction::trigger);
    connect(btnHelp, &QPushButton::clicked, actHelp, &QAction::trigger);
    przyciski->addWidget(btnOpen);
    przyciski->addWidget(btnHelp);
    siatka->addLayout(przyciski, 1, 2);
    lstText = ui::named(new QListWidget(tbsImport), QStringLiteral("lstText"));
    lstText->addItems({QStringLiteral("Wybierz plik tran.dbf, aby zaimporotować dekrety i dokumenty "),
                       QStringLiteral("z pozostałych systemów ( również dosowych ) firmy Kelm.")});
    lstText->setMaximumHeight(lstText->sizeHintForRow(0) * 2 + 2 * lstText->frameWidth() + 4);
    siatka->addWidget(lstText, 2, 0, 1, 3);
    lstStart = ui::named(new QListWidget(tbsImport), QStringLiteral("lstStart"));
    lstStart->addItems({QStringLiteral("Kliknij przycisk \"IMPORTUJ\" aby rozpocząć importowanie "),
                        QStringLiteral("dekretów i dokumentów.")});
    lstStart->setMaximumHeight(lstText->maximumHeight());
    siatka->addWidget(lstStart, 3, 0, 1, 3);
    auto *dol = new QHBoxLayout;
    btnImport = ui::named(new QPushButton(actImport->text(), tbsImport), QStringLiteral("btnImport"));
    connect(btnImport, &QPushButton::clicked, actImport, &QAction::trigger);
    dol->addWidget(new QLabel(QStringLiteral("Ctrl + I"), tbsImport));
    dol->addStretch(1);
    dol->addWidget(btnImport);
    siatka->addLayout(dol, 4, 0, 1, 3);
    siatka->setRowStretch(5, 1);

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
    connect(pgTran, &QTabWidget::currentChanged, this, &TfrmKelmTran::pgTranChange);
    pgTran->setCurrentWidget(tbsImport);
    setTabOrder(edtPath, btnOpen);
    setTabOrder(btnOpen, btnHelp);
    setTabOrder(btnHelp, lstText);
    setTabOrder(lstText, lstStart);
    setTabOrder(lstStart, btnImport);
    edtPath->setFocus();
}

void TfrmKelmTran::pgTranChange(int iIndeks)
{
    if (pgTran->widget(iIndeks) == tbsImport)
        edtPath->clear();
}

void TfrmKelmTran::actOpenExecute()
{
    const QString plik = ui::chooseFileToOpen(this, QStringLiteral("Otwórz"), QString(),
                                              QStringLiteral("Pliki dbf *.dbf (*.dbf *.DBF);;Wszystkie pliki (*)"));
    if (!plik.isEmpty())
        edtPath->setText(plik);
}

void TfrmKelmTran::actImportExecute()
{
    const QString plik = edtPath->text().trimmed();
    if (plik.isEmpty() || !QFile::exists(plik)) {
        ui::error(this, QStringLiteral("Błąd importu"), QStringLiteral("Brak nazwy pliku "));
        return;
    }
    lblProgress->show();
    cgProgress->show();
    cgProgress->setValue(0);
    iImportujTran(plik);
}

bool TfrmKelmTran::CheckPeriod(int iOkres)
{
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto s = fb::executeQuery(dmMain->dbGlowna, &tr,
                                  QStringLiteral("SELECT DODAL, DATA_ZAMKNIECIA, ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"),
                                  {iOkres});
        const bool ok = !s->eof() && !s->fieldByName(QStringLiteral("DODAL")).isNull() &&
                        s->fieldByName(QStringLiteral("DATA_ZAMKNIECIA")).isNull() &&
                        s->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() != 1;
        s->close();
        tr.commit();
        return ok;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKelmTran->CheckPeriod() \n\n") + fb::errorText(e));
        return false;
    }
}

int TfrmKelmTran::iKodDokumentu(const QString &sKod)
{
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto s = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE KOD = ?"), {sKod});
        const bool znaleziony = !s->eof() && s->fieldByName(QStringLiteral("KOD")).asString().trimmed().toUpper() == sKod.toUpper();
        const int id = znaleziony ? s->fieldByName(QStringLiteral("ID")).asInteger() : 0;
        s->close();
        tr.commit();
        if (znaleziony)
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
    return qMax(0, id);
}

int TfrmKelmTran::iImportujTran(const QString &sSciezka)
{
    const auto pokazWynik = [this](int n) {
        ui::warning(this, QStringLiteral("Komunikat.Sukces"),
                    QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : %1").arg(n));
    };
    if (!CheckPeriod(dmMain->PobierzOkresJV())) {
        ui::warning(this, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Nie można wykonać operacji, wybrany miesiąc księgowy został zamknięty!"));
        return 0;
    }
    if (!QFile::exists(sSciezka))
        return 0;

    // The whole file is read and checked before anything is written, its codes asked about,
    // then every document goes in one transaction: a refusal leaves the ledger as it was.
    int iIlosc = 0;
    try {
        const QVector<tran::Dokument> dokumenty = tran::wczytaj(sSciezka);
        QHash<QString, int> kody;
        QVector<int> iKody;
        for (const tran::Dokument &d : dokumenty) {
            if (!kody.contains(d.sKod))
                kody.insert(d.sKod, iKodDokumentu(d.sKod));
            iKody.append(kody.value(d.sKod));
        }
        iIlosc = tran::iZapisz(dmMain->dbGlowna, dmMain->PobierzOkresJV(), dokumenty, iKody, [this](int p) {
            cgProgress->setValue(p);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        cgProgress->setValue(100);
    } catch (const tran::Blad &e) {
        ui::showMessage(this, e.tekst());
        pokazWynik(0);
        return 0;
    }
    if (ui::question(this, QStringLiteral("Potwierdzenie."), QStringLiteral("Usunąć plik tran ") + sSciezka) ==
        ui::MessageBox::Button::Yes)
        QFile::remove(sSciezka);
    pokazWynik(iIlosc);
    return iIlosc;
}
