/*
 * Builds the About window and keeps a single instance of it, reached through the global AboutBox.
 * The constructor enters itself there and the destructor takes itself out, so vPokaz only has to
 * test the pointer. Closing merely hides the window, and the next vPokaz shows the same object
 * again. A press on the picture arrives through an event filter, since a QLabel has no click
 * signal.
 */
#include "taboutbox.h"

#include <corelib/cdane.h>
#include <sys/installation.h>
#include <ui/buttonlibrary.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QDesktopServices>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(const QString &sProgram)
    : QDialog(nullptr)
{
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(226, 226, 226));
    setPalette(p);

    m_obraz = ui::named(new QLabel, QStringLiteral("ProgramIcon"));
    m_obraz->setCursor(Qt::PointingHandCursor);
    m_obraz->setMinimumSize(64, 64);
    m_obraz->setAlignment(Qt::AlignCenter);
    // The product's picture is the program's own icon; without one no empty frame is shown.
    const QIcon ikona = QApplication::windowIcon();
    if (!ikona.isNull())
        m_obraz->setPixmap(ikona.pixmap(64, 64));
    else
        m_obraz->hide();
    m_obraz->installEventFilter(this);
    ProductName = ui::named(new QLabel(sProgram), QStringLiteral("ProductName"));
    // This text stays when there is no dmMain to ask for the version.
    Version = ui::named(new QLabel(QStringLiteral("AAA")), QStringLiteral("Version"));
    if (dmMain)
        Version->setText(dmMain->PobierzVersion());
    auto *copyright = ui::named(new QLabel(QStringLiteral("Copyright")), QStringLiteral("Copyright"));
    auto *comments = ui::named(new QLabel(QStringLiteral("Comments")), QStringLiteral("Comments"));
    btnOk = ui::named(new QPushButton(QStringLiteral("OK")), QStringLiteral("btnOk"));
    {
        const ui::ButtonLibrary biblioteka(TdmMain::sPlikPrzyciskow);
        ui::setLetteredPicture(btnOk, biblioteka.picture("D_OK"));
    }
    connect(btnOk, &QPushButton::clicked, this, &QDialog::close);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_obraz, 0, Qt::AlignHCenter);
    uklad->addWidget(ProductName);
    uklad->addWidget(Version);
    uklad->addWidget(copyright);
    uklad->addWidget(comments);
    uklad->addWidget(btnOk, 0, Qt::AlignHCenter);
    // The layout holds the window at the size its contents need, so the user cannot resize it.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutBox::~TAboutBox()
{
    // Cleared only when it still points here, so that another instance's entry would survive.
    if (AboutBox == this)
        AboutBox = nullptr;
}

// The result of `new` is not kept because the constructor sets AboutBox. The name counts only on
// the first call: a later call with another sProgram shows the existing window with its old
// product name.
void TAboutBox::vPokaz(const QString &sProgram)
{
    if (!AboutBox)
        new TAboutBox(sProgram);
    AboutBox->show();
    ui::centreOn(AboutBox, nullptr);
    AboutBox->raise();
    AboutBox->activateWindow();
}

bool TAboutBox::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == m_obraz && event->type() == QEvent::MouseButtonPress) {
        // The maker's web page is an installation setting; without one nothing opens.
        const QString adres = sys::machineSetting(QStringLiteral("StronaWWW"));
        if (!adres.isEmpty())
            QDesktopServices::openUrl(QUrl(adres));
        // The press is used up even when no address is set.
        return true;
    }
    return QDialog::eventFilter(obj, event);
}

} // namespace shell
