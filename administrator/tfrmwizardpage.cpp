#include "tfrmwizardpage.h"

#include <ui/mdi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

WizardPage::WizardPage(const QString &sObjectName, bool bTryb)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      bTrybAdmin(bTryb)
{
    setObjectName(sObjectName);
    setFixedSize(502, 354);
    // The wizard holds the whole program while it runs.
    setWindowModality(Qt::ApplicationModal);

    auto *picture = ui::named(new QLabel, QStringLiteral("imgObraz"));
    picture->setFixedWidth(104);
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(96, 96));

    lblWelcome = ui::named(new QLabel, QStringLiteral("lblWelcome"));
    QFont bold = lblWelcome->font();
    bold.setBold(true);
    lblWelcome->setFont(bold);
    lblWelcome->setWordWrap(true);

    lstWelcome = ui::named(new QListWidget, QStringLiteral("lstWelcome"));
    lstWelcome->setFrameShape(QFrame::NoFrame);
    lstWelcome->setSelectionMode(QAbstractItemView::NoSelection);
    lstWelcome->setFocusPolicy(Qt::NoFocus);
    lstWelcome->setWordWrap(true);
    lstWelcome->setMaximumHeight(80);
    QPalette pal = lstWelcome->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    lstWelcome->setPalette(pal);

    m_body = new QVBoxLayout;
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(lblWelcome);
    right->addWidget(lstWelcome);
    right->addLayout(m_body, 1);
    right->addLayout(m_buttons);

    auto *main = new QHBoxLayout(this);
    main->addWidget(picture);
    main->addLayout(right, 1);
}

void WizardPage::setExplanation(const QStringList &lines)
{
    lstWelcome->clear();
    lstWelcome->addItems(lines);
}

void WizardPage::vPokazNad(QWidget *main)
{
    if (main) {
        QWidget *okno = main->window();
        okno->winId();
        winId();
        if (windowHandle() && okno->windowHandle())
            windowHandle()->setTransientParent(okno->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

void WizardPage::centreOnScreen()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WizardPage::setDefaultButton(QPushButton *button)
{
    m_default = button;
    if (button)
        button->setDefault(true);
}

void WizardPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button that has the keyboard, the folder button included: taking
        // it for "Dalej" would start the conversion with the folder not chosen yet. On a field
        // or a check box it presses the page's default button.
        QAbstractButton *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (!b || !isAncestorOf(b) || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            b = m_default;
        if (b && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
