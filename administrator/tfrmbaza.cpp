#include "tfrmbaza.h"

#include "tdmsql.h"
#include "tfrmmain.h"
#include "tfrmsukces.h"

#include <fb/client.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>

QPointer<TfrmBaza> frmBaza;

TfrmBaza::TfrmBaza(TfrmMain *owner, bool bTryb)
    : WizardPage(QStringLiteral("frmBaza"), bTryb), m_main(owner ? owner : frmMain.data())
{
    vZbuduj();
    const QString folder = dmSql ? dmSql->sSciezkaInstalacji : QString();
    if (bTrybAdmin) {
        edtBaza->setText(QDir(folder).filePath(QStringLiteral("admin.gdb")));
        lblWelcome->setText(QStringLiteral("Ustawienia administracyjnej bazy danych"));
    } else {
        edtBaza->setText(QDir(folder).filePath(QStringLiteral("baza.gdb")));
        lblWelcome->setText(QStringLiteral("Ustawienia bazy danych na rok ") + QString::number(dmSql ? dmSql->iRok : 0));
    }
    // Start data only matter for a company database.
    chbPrzegraj->setVisible(!bTrybAdmin);
    chbPrzegraj->setChecked(true);
}

TfrmBaza::TfrmBaza(TfrmMain *owner)
    : WizardPage(QStringLiteral("frmBaza"), false), m_main(owner ? owner : frmMain.data())
{
    vZbuduj();
}

TfrmBaza::~TfrmBaza()
{
    if (frmBaza == this)
        frmBaza = nullptr;
}

QString TfrmBaza::sDomyslnyFolderFirebird()
{
    return fb::Client::systemEngineFolder();
}

void TfrmBaza::vZbuduj()
{
    setWindowTitle(QStringLiteral("Tworzenie bazy , lokalizacja"));
    lblWelcome->setText(QStringLiteral("Ustawienia bazy danych FIREBIRD"));
    setExplanation({
        QStringLiteral("Wskaż, gdzie znajduje się serwer baz danych,"),
        QStringLiteral("a następnie lokalizację tworzonej bazy danych."),
        QStringLiteral("\"Dalej\" kontynuuje, \"Anuluj\" przerywa tworzenie."),
    });

    rdbLokalna = ui::named(new QRadioButton(QStringLiteral("Lokalna")), QStringLiteral("rdbLokalna"));
    rdbSieciowa = ui::named(new QRadioButton(QStringLiteral("Sieciowa")), QStringLiteral("rdbSieciowa"));
    rdbLokalna->setChecked(true);
    edtHost = ui::named(new QLineEdit, QStringLiteral("edtHost"));
    chbPrzegraj = ui::named(new QCheckBox(QStringLiteral("Wprowadź dane startowe")), QStringLiteral("chbPrzegraj"));
    QFont bold = chbPrzegraj->font();
    bold.setBold(true);
    chbPrzegraj->setFont(bold);
    edtBaza = ui::named(new QLineEdit, QStringLiteral("edtBaza"));
    btnSciezka = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnSciezka"));
    edtFirebird = ui::named(new QLineEdit(sDomyslnyFolderFirebird()), QStringLiteral("edtFirebird"));
    btnFirebird = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnFirebird"));
    edtHaslo = ui::named(new QLineEdit, QStringLiteral("edtHaslo"));
    edtHaslo->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {edtHost, edtBaza, edtFirebird})
        e->setMaxLength(RekordKonfiguracji::iDlugoscTekstu - 1);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rodzaj bazy danych : ")), 0, 0);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rdbLokalna);
    kinds->addWidget(rdbSieciowa);
    kinds->addStretch();
    grid->addLayout(kinds, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa hosta")), 1, 0);
    grid->addWidget(edtHost, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka tworzonej bazy danych")), 2, 0, 1, 3);
    grid->addWidget(edtBaza, 3, 0, 1, 2);
    grid->addWidget(btnSciezka, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka do pliku gsec.exe Firebird")), 4, 0, 1, 3);
    grid->addWidget(edtFirebird, 5, 0, 1, 2);
    grid->addWidget(btnFirebird, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hasło administratora baz danych")), 6, 0);
    grid->addWidget(edtHaslo, 6, 1, 1, 2);
    grid->addWidget(chbPrzegraj, 7, 0, 1, 3);
    body()->addLayout(grid);
    body()->addStretch();

    btnDalej = ui::named(new QPushButton(QStringLiteral("&Dalej >>")), QStringLiteral("btnDalej"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("btnAnuluj"));
    buttonRow()->addWidget(btnDalej);
    buttonRow()->addWidget(btnAnuluj);

    dlgBaza = ui::named(new QFileDialog(this, QStringLiteral("Wskaż lokalizację bazy danych"), QStringLiteral("/")),
                        QStringLiteral("dlgBaza"));
    dlgBaza->setNameFilters({QStringLiteral("Pliki baz danych (*.gdb *.GDB)"), QStringLiteral("Wszystkie pliki (*)")});
    dlgBaza->setDefaultSuffix(QStringLiteral("gdb"));
    dlgBaza->setAcceptMode(QFileDialog::AcceptSave);
    dlgBaza->setOption(QFileDialog::DontConfirmOverwrite);

    connect(btnDalej, &QPushButton::clicked, this, &TfrmBaza::btnDalejClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmBaza::btnAnulujClick);
    connect(rdbLokalna, &QRadioButton::toggled, this, &TfrmBaza::rdbLokalnaClick);
    connect(edtHaslo, &QLineEdit::textChanged, this, &TfrmBaza::edtHasloChange);
    connect(btnSciezka, &QPushButton::clicked, this, &TfrmBaza::btnSciezkaClick);
    connect(btnFirebird, &QPushButton::clicked, this, &TfrmBaza::btnFirebirdClick);

    vUstawHost(true);
    edtHaslo->setText(TdmSql::sHasloSysdbaUstawienie());
    centreOnScreen();
}

void TfrmBaza::vUstawHost(bool bLokalna)
{
    QPalette pal = edtHost->palette();
    if (bLokalna) {
        edtHost->setEnabled(false);
        pal.setColor(QPalette::Base, Qt::white);
        edtHost->setText(QStringLiteral("localhost"));
    } else {
        edtHost->setEnabled(true);
        pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        edtHost->clear();
    }
    edtHost->setPalette(pal);
}

void TfrmBaza::rdbLokalnaClick()
{
    vUstawHost(rdbLokalna->isChecked());
}

void TfrmBaza::edtHasloChange()
{
    if (dmSql)
        dmSql->sHasloSysdba = edtHaslo->text();
}

void TfrmBaza::btnSciezkaClick()
{
    dlgBaza->selectFile(QString());
    if (dlgBaza->exec() == QDialog::Accepted && !dlgBaza->selectedFiles().isEmpty())
        edtBaza->setText(QDir::toNativeSeparators(dlgBaza->selectedFiles().constFirst()));
}

void TfrmBaza::btnFirebirdClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Ścieżka do pliku gsec.exe Firebird"),
                                                             edtFirebird->text());
    if (!folder.isEmpty())
        edtFirebird->setText(QDir::toNativeSeparators(folder));
}

void TfrmBaza::btnAnulujClick()
{
    hide();
    if (m_main) {
        m_main->iTrybInstalacji = 0;
        m_main->setEnabled(true);
    }
}

void TfrmBaza::closeEvent(QCloseEvent *event)
{
    btnAnulujClick();
    event->accept();
}

void TfrmBaza::btnDalejClick()
{
    const bool bLokalna = rdbLokalna->isChecked();
    QString bledy;
    QWidget *focus = nullptr;
    if (!bLokalna && edtHost->text().isEmpty())
        bledy += QStringLiteral("Nazwa hosta nie może być pusta!!\n");
    if (edtBaza->text().isEmpty()) {
        focus = edtBaza;
        bledy += QStringLiteral("Ścieżka dostępu do bazy danych nie może być pusta!!");
    }
    if (edtFirebird->text().isEmpty()) {
        bledy += QStringLiteral("Ścieżka do pliku gsec.exe Firebird nie może być pusta!!");
        focus = edtFirebird;
    } else if (bLokalna && !QDir(edtFirebird->text()).exists()) {
        bledy = QStringLiteral("Ścieżka do serwera baz danych Firebird nie istnieje!!");
        focus = edtFirebird;
    }
    if (edtHaslo->text().isEmpty()) {
        bledy = QStringLiteral("Hasło administratora baz danych nie może być puste!!");
        focus = edtHaslo;
    }
    if (!bledy.isEmpty()) {
        if (focus)
            focus->setFocus();
        ui::showMessage(this, bledy);
        return;
    }

    dmSql->vNowyZnacznikCzasu();
    hide();
    if (m_main) {
        m_main->raise();
        m_main->pgAdministrator->show();
        m_main->vPokazStroneInstalacji(true);
        m_main->repaint();
    }

    const QString host = bLokalna ? QString() : edtHost->text();
    const QString sciezka = edtBaza->text();
    bool bUdane = false;
    if (bTrybAdmin) {
        bUdane = dmSql->bUtworzAdmin(bLokalna, edtHaslo->text(), host, sciezka, edtFirebird->text());
        if (bUdane)
            vUtworzAdministracyjna(bLokalna, host, sciezka);
    } else {
        bUdane = bUtworzFirmowa(bLokalna, host, sciezka);
    }
    if (!bUdane) {
        show();
        raise();
        if (m_main)
            m_main->pgAdministrator->hide();
    }
}

void TfrmBaza::vUtworzAdministracyjna(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    hide();
    if (frmSukces && !frmSukces->bTrybAdmin)
        delete frmSukces.data();
    if (!frmSukces)
        frmSukces = new TfrmSukces(this, true);
    frmSukces->sHostWyniku = bLokalna ? QString() : sHost;
    frmSukces->sSciezkaWyniku = sSciezka;
    frmSukces->sFirebirdWyniku = edtFirebird->text();
    frmSukces->show();
    frmSukces->raise();
    frmSukces->activateWindow();
}

bool TfrmBaza::bUtworzFirmowa(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    const bool bUdane = dmSql->bUtworzBazeFirmy(bLokalna, edtHaslo->text(), sHost, sSciezka, chbPrzegraj->isChecked());
    if (bUdane) {
        dmSql->vUtworzRokObrachunkowy(dmSql->iRok);
        if (m_main)
            m_main->panelStatusu(2)->setText(dmSql->dbBaza->databaseName());
        hide();
        // The data conversion pages come between here and the last page once they exist.
        if (frmSukces && frmSukces->bTrybAdmin)
            delete frmSukces.data();
        if (!frmSukces)
            frmSukces = new TfrmSukces(m_main);
        frmSukces->show();
        frmSukces->raise();
        frmSukces->activateWindow();
    }
    dmSql->sSciezkaBazy = sSciezka;
    dmSql->bBazaLokalna = bLokalna;
    dmSql->sHostBazy = bLokalna ? QString() : sHost;
    return bUdane;
}
