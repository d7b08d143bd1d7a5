#include "tfrmsysdba.h"

#include <ui/mdi.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmSYSDBA::TfrmSYSDBA(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSYSDBA"));
    setWindowTitle(QStringLiteral("Hasło SYSDBA dla FIREBIRD"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    setFont(f);

    auto *picture = ui::named(new QLabel, QStringLiteral("imgObraz"));
    picture->setFixedSize(60, 60);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);

    auto *label = ui::named(new QLabel(QStringLiteral("Wprowadź hasło administratora serwera baz danych FIREBIRD")),
                            QStringLiteral("lblOpis"));
    label->setWordWrap(true);
    edtHaslo = ui::named(new QLineEdit, QStringLiteral("edtHaslo"));
    edtHaslo->setEchoMode(QLineEdit::Password);
    edtHaslo->installEventFilter(this);
    btnOk = ui::named(new QPushButton(QStringLiteral("&Ok")), QStringLiteral("btnOk"));
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSYSDBA::btnOkClick);

    auto *right = new QVBoxLayout;
    right->addWidget(label);
    auto *row = new QHBoxLayout;
    row->addWidget(edtHaslo, 1);
    row->addWidget(btnOk);
    right->addLayout(row);
    auto *main = new QHBoxLayout(this);
    main->addWidget(picture);
    main->addLayout(right, 1);
    setFixedSize(400, 130);
    edtHaslo->clear();
}

void TfrmSYSDBA::btnOkClick()
{
    if (isVisible())
        done(QDialog::Accepted);
}

bool TfrmSYSDBA::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == edtHaslo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done(QDialog::Accepted);
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void TfrmSYSDBA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect r = parentWidget()->window()->frameGeometry();
        move(r.center() - rect().center());
    }
    edtHaslo->setFocus();
}
