#include "tfrmloguj.h"

#include "tdmsql.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QPointer<TfrmLoguj> frmLoguj;

namespace {
const QColor kPanel(0xE2, 0xE2, 0xE2);
}

TfrmLoguj::TfrmLoguj(QWidget *owner, bool bAktualizacja)
    : QDialog(owner), m_bAktualizacja(bAktualizacja)
{
    setObjectName(QStringLiteral("frmLoguj"));
    setWindowTitle(QStringLiteral("Zaloguj do systemu ADMINISTRATOR KELM SQL"));
    setWindowIcon(QApplication::windowIcon());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPanel);
    setPalette(pal);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Użytkownik :")), 0, 0);
    edtUser = ui::named(new QLineEdit(QStringLiteral("ADMINISTRATOR")), QStringLiteral("edtUser"));
    edtUser->setEnabled(false);
    QPalette userPal = edtUser->palette();
    userPal.setColor(QPalette::Base, kPanel);
    edtUser->setPalette(userPal);
    grid->addWidget(edtUser, 0, 1);

    grid->addWidget(new QLabel(QStringLiteral("Hasło :")), 1, 0);
    edtHaslo = ui::named(new QLineEdit, QStringLiteral("edtHaslo"));
    edtHaslo->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtHaslo, 1, 1);

    lblTemp = ui::named(new QLabel(QStringLiteral("Wprowadź hasło administratora bazy danych")), QStringLiteral("lblTemp"));
    lblTemp->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    grid->addWidget(lblTemp, 2, 0, 1, 2);

    lblSysdba = ui::named(new QLabel(QStringLiteral("Hasło  bazy :")), QStringLiteral("lblSysdba"));
    grid->addWidget(lblSysdba, 3, 0);
    edtSysdba = ui::named(new QLineEdit, QStringLiteral("edtSysdba"));
    edtSysdba->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtSysdba, 3, 1);

    // Picture buttons: the pictures say what they do, the hints name it.
    btnLoguj = ui::named(new QPushButton, QStringLiteral("btnLoguj"));
    btnLoguj->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnLoguj->setToolTip(QStringLiteral("Zaloguj do systemu"));
    btnLoguj->setFixedSize(96, 22);
    btnLoguj->setAutoDefault(false);
    btnAnuluj = ui::named(new QPushButton, QStringLiteral("btnAnuluj"));
    btnAnuluj->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnAnuluj->setToolTip(QStringLiteral("Anuluj logowanie i zamknij okno"));
    btnAnuluj->setFixedSize(96, 22);
    btnAnuluj->setAutoDefault(false);
    connect(btnLoguj, &QPushButton::clicked, this, &TfrmLoguj::btnLogujClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmLoguj::btnAnulujClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLoguj);
    buttons->addWidget(btnAnuluj);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    // Wide enough for the whole title.
    setMinimumSize(430, 128);

    setTabOrder(edtHaslo, edtUser);
    setTabOrder(edtUser, edtSysdba);

    lblTemp->setVisible(m_bAktualizacja);
    lblSysdba->setVisible(m_bAktualizacja);
    edtSysdba->setVisible(m_bAktualizacja);
    edtSysdba->setText(TdmSql::sHasloSysdbaUstawienie());

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

TfrmLoguj::~TfrmLoguj()
{
    if (frmLoguj == this)
        frmLoguj = nullptr;
}

void TfrmLoguj::btnLogujClick()
{
    done(QDialog::Accepted);
}

void TfrmLoguj::btnAnulujClick()
{
    done(QDialog::Rejected);
}

bool TfrmLoguj::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnLogujClick();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void TfrmLoguj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edtHaslo->setFocus();
}
