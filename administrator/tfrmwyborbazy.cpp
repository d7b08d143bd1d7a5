#include "tfrmwyborbazy.h"

#include "tdmsql.h"
#include "tfrmmain.h"

#include <ui/filedialog.h>
#include <ui/application.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <fb/database.h>
#include <fb/error.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TfrmWyborBazy> frmWyborBazy;

TfrmWyborBazy::TfrmWyborBazy(QWidget *owner) : QDialog(owner)
{
    vZbuduj();
    RekordKonfiguracji rekord;
    if (dmSql && bWczytajKonfiguracje(dmSql->sPlikKonfiguracji, &rekord))
        vPokazRekord(rekord);
}

TfrmWyborBazy::TfrmWyborBazy(QWidget *owner, const RekordKonfiguracji &rekord) : QDialog(owner)
{
    vZbuduj();
    vPokazRekord(rekord);
}

TfrmWyborBazy::~TfrmWyborBazy()
{
    if (frmWyborBazy == this)
        frmWyborBazy = nullptr;
}

void TfrmWyborBazy::vZbuduj()
{
    setObjectName(QStringLiteral("frmWyborBazy"));
    setWindowTitle(QStringLiteral("Ustawienia konfiguracyjne"));
    setFixedSize(500, 250);

    cmbRodzaj = ui::named(new QComboBox, QStringLiteral("cmbRodzaj"));
    cmbRodzaj->addItems({QStringLiteral("Lokalna"), QStringLiteral("Sieciowa")});
    cmbRodzaj->setCurrentIndex(-1);
    lblHost = ui::named(new QLabel(QStringLiteral("Nazwa hosta : ")), QStringLiteral("lblHost"));
    edtHost = ui::named(new QLineEdit, QStringLiteral("edtHost"));
    edtFirebird = ui::named(new QLineEdit, QStringLiteral("edtFirebird"));
    btnData = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnData"));
    edtAdmin = ui::named(new QLineEdit, QStringLiteral("edtAdmin"));
    btnAdmin = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnAdmin"));
    lblSysdba = ui::named(new QLabel(QStringLiteral("Hasło SYSDBA serwera Firebird ")), QStringLiteral("lblSysdba"));
    lblSysdba->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edtSysdba = ui::named(new QLineEdit, QStringLiteral("edtSysdba"));
    edtSysdba->setEchoMode(QLineEdit::Password);
    lblSysdba->hide();
    edtSysdba->hide();
    // A text field of the record holds at most 99 characters.
    for (QLineEdit *e : {edtHost, edtFirebird, edtAdmin})
        e->setMaxLength(RekordKonfiguracji::iDlugoscTekstu - 1);

    btnNowa = ui::named(new QPushButton(QStringLiteral("&Utwórz nową bazę danych")), QStringLiteral("btnNowa"));
    btnNowa->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("btnAnuluj"));
    btnZapisz = ui::named(new QPushButton(QStringLiteral("&Zapisz")), QStringLiteral("btnZapisz"));
    for (QPushButton *b : {btnNowa, btnAnuluj, btnZapisz, btnData, btnAdmin})
        b->setAutoDefault(false);

    opndlgAdmin = ui::named(new QFileDialog(this, QStringLiteral("Wybierz bazę danych administratora programu")),
                            QStringLiteral("opndlgAdmin"));
    opndlgAdmin->setNameFilters({QStringLiteral("Pliki baz danych (*.gdb *.GDB)"), QStringLiteral("Wszystkie pliki (*)")});
    opndlgAdmin->setDefaultSuffix(QStringLiteral("gdb"));
    opndlgAdmin->setFileMode(QFileDialog::ExistingFile);
    ui::fitFileDialog(opndlgAdmin);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rodzaj bazy danych : ")), 0, 0);
    grid->addWidget(cmbRodzaj, 0, 1, 1, 2);
    grid->addWidget(lblHost, 1, 0);
    grid->addWidget(edtHost, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka do serwera Firebird :")), 2, 0);
    grid->addWidget(edtFirebird, 2, 1);
    grid->addWidget(btnData, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka bazy parametrów :")), 3, 0);
    grid->addWidget(edtAdmin, 3, 1);
    grid->addWidget(btnAdmin, 3, 2);
    grid->addWidget(lblSysdba, 4, 0);
    grid->addWidget(edtSysdba, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNowa);
    buttons->addStretch();
    buttons->addWidget(btnAnuluj);
    buttons->addWidget(btnZapisz);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);

    connect(cmbRodzaj, &QComboBox::currentIndexChanged, this, &TfrmWyborBazy::cmbRodzajChange);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmWyborBazy::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmWyborBazy::btnAnulujClick);
    connect(btnNowa, &QPushButton::clicked, this, &TfrmWyborBazy::btnNowaClick);
    connect(btnData, &QPushButton::clicked, this, &TfrmWyborBazy::btnDataClick);
    connect(btnAdmin, &QPushButton::clicked, this, &TfrmWyborBazy::btnAdminClick);

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmWyborBazy::vPokazRekord(const RekordKonfiguracji &rekord)
{
    {
        const QSignalBlocker block(cmbRodzaj);
        cmbRodzaj->setCurrentIndex(rekord.bSieciowa != 0 ? 1 : 0);
    }
    cmbRodzajChange();
    edtHost->setText(rekord.sHost);
    edtFirebird->setText(rekord.sFirebird);
    edtAdmin->setText(rekord.sBazaAdmin);
}

bool TfrmWyborBazy::sieciowa() const
{
    return cmbRodzaj->currentIndex() == 1;
}

void TfrmWyborBazy::cmbRodzajChange()
{
    const bool lokalna = cmbRodzaj->currentText() == QLatin1String("Lokalna");
    QPalette pal = edtHost->palette();
    pal.setColor(QPalette::Base, lokalna ? QColor(0xDE, 0xDE, 0xDA) : QColor(Qt::white));
    edtHost->setPalette(pal);
    edtHost->setEnabled(!lokalna);
    lblHost->setEnabled(!lokalna);
    btnData->setVisible(lokalna);
    btnAdmin->setVisible(lokalna);
}

void TfrmWyborBazy::btnDataClick()
{
    const QString folder = ui::chooseOrMakeFolder(this, QStringLiteral("Ścieżka do serwera Firebird :"),
                                                             ui::dialogFolder(edtFirebird->text()));
    if (!folder.isEmpty())
        edtFirebird->setText(QDir::toNativeSeparators(folder));
}

void TfrmWyborBazy::btnAdminClick()
{
    opndlgAdmin->setDirectory(ui::dialogFolder(edtAdmin->text(), dmSql ? dmSql->sSciezkaInstalacji : QString()));
    opndlgAdmin->selectFile(edtAdmin->text());
    if (opndlgAdmin->exec() == QDialog::Accepted && !opndlgAdmin->selectedFiles().isEmpty())
        edtAdmin->setText(QDir::toNativeSeparators(opndlgAdmin->selectedFiles().constFirst()));
}

bool TfrmWyborBazy::bSprawdzDane()
{
    QString tekst = QStringLiteral("Znaleziono następujące błędy podczas kontroli wporwadzonych danych : \n\n");
    int n = 0;
    if (edtFirebird->text().isEmpty())
        tekst += QString::number(++n) + QStringLiteral(". Ścieżka do serwera baz danych nie może być pusta\n");
    if (edtAdmin->text().isEmpty())
        tekst += QString::number(++n) + QStringLiteral(". Ścieżka bazy konfiguracji nie może być pusta");
    if (sieciowa() && edtHost->text().isEmpty())
        tekst += QString::number(++n) + QStringLiteral(". Nazwa hosta nie może być pusta.\n");
    if (n == 0)
        return true;
    ui::error(this, QStringLiteral("Ostrzeżenie"), tekst);
    return false;
}

QString TfrmWyborBazy::sNazwaPolaczenia() const
{
    return sieciowa() ? edtHost->text() + QLatin1Char(':') + edtAdmin->text() : edtAdmin->text();
}

void TfrmWyborBazy::btnZapiszClick()
{
    if (!bSprawdzDane())
        return;
    RekordKonfiguracji rekord;
    rekord.sHost = edtHost->text();
    rekord.sArchiwum = QStringLiteral("Archiwum niewymagane");
    rekord.sFirebird = edtFirebird->text();
    rekord.sBazaAdmin = edtAdmin->text();
    rekord.bSieciowa = sieciowa() ? 1 : 0;
    QString blad;
    if (!bZapiszKonfiguracje(dmSql->sPlikKonfiguracji, rekord, &blad))
        ui::error(this, QStringLiteral("Ostrzeżenie"),
                  QStringLiteral("Nie zapisano pliku konfiguracji ") + dmSql->sPlikKonfiguracji + QStringLiteral(".\n\n") + blad);
    vSprawdzUzytkownika();
    done(QDialog::Accepted);
}

void TfrmWyborBazy::vSprawdzUzytkownika()
{
    // A failure here is no error of the settings: the console's own connection check asks
    // again and reports.
    try {
        fb::Database test;
        test.setDatabaseName(sNazwaPolaczenia());
        test.setParams({QStringLiteral("user_name=KELM"), QStringLiteral("password=") + TdmSql::sHasloAplikacji()});
        bool polaczony = false;
        try {
            test.open();
            polaczony = test.connected();
        } catch (const std::exception &) {
            polaczony = false;
        }
        if (polaczony) {
            test.close();
            return;
        }
        lblSysdba->show();
        edtSysdba->show();
        edtSysdba->setText(TdmSql::sHasloSysdbaUstawienie());
        const QString haslo = edtSysdba->text();
        if (!sieciowa() || !dmSql || dmSql->dbAdmin->connected())
            return;
        const bool bKomunikaty = dmSql->bPokazujKomunikaty;
        dmSql->bPokazujKomunikaty = false;
        const auto przywroc = qScopeGuard([bKomunikaty] { dmSql->bPokazujKomunikaty = bKomunikaty; });
        dmSql->vUstawPolaczenieAdmin(sNazwaPolaczenia());
        dmSql->bDodajUzytkownikaSerwera(edtFirebird->text(), haslo);
    } catch (const std::exception &) {
    }
}

void TfrmWyborBazy::btnAnulujClick()
{
    done(QDialog::Rejected);
}

void TfrmWyborBazy::btnNowaClick()
{
    hide();
    if (frmMain)
        frmMain->actNowaAdminExecute();
}
