/*
 * Supplies the shared building blocks of dialogs: action and button pairs with shortcuts, picture
 * faces for buttons, window placement, connection failure messages and layout measurements. The
 * pair makers create the action first and build the button from it. Faces come from a button
 * library or an image list and pass through two local helpers, which put the icon back after the
 * button's default action changes. The functions hold no state of their own; what must last is
 * kept in the widgets and their signal connections.
 */
#include "dialogparts.h"

#include "helpwindow.h"

#include <sys/help.h>

#include "actions.h"
#include "buttonlibrary.h"
#include "imagelist.h"
#include "mdi.h"
#include "messagebox.h"

#include <fb/error.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace ui {

ActionButton saveButton(QWidget *window, const ImageList *buttons)
{
    ActionButton b;
    b.action = namedAction(window, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                           QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    b.button = pictureButton(QStringLiteral("btnZapisz"), b.action, buttons, pictures::kZapiszZamknij);
    return b;
}

ActionButton cancelButton(QWidget *window, const ImageList *buttons)
{
    ActionButton b;
    b.action = namedAction(window, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                           QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    b.button = pictureButton(QStringLiteral("btnAnuluj"), b.action, buttons, pictures::kAnuluj);
    return b;
}

QAction *helpAction(QWidget *window, const QString &topic)
{
    QAction *a = namedAction(window, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1),
                             QStringLiteral("F1 - pomoc"));
    // The topic is captured by value because the action can fire long after this call returns.
    // With the window as context object, the connection ends when the window is destroyed.
    QObject::connect(a, &QAction::triggered, window, [window, topic] { HelpWindow::showTopic(window, sys::helpFolder(), topic); });
    return a;
}

ActionButton helpButton(QWidget *window, const ImageList *filters, const QString &topic)
{
    ActionButton b;
    b.action = helpAction(window, topic);
    b.button = pictureButton(QStringLiteral("btnHelp"), b.action, filters, pictures::kPomoc);
    return b;
}

// Replaces a button's caption with a picture that already carries the lettering. A null button or
// picture changes nothing, so the caption stays readable when a picture is absent.
void setLetteredPicture(QAbstractButton *button, const QPixmap &picture)
{
    if (!button || picture.isNull())
        return;
    // The size is taken in logical pixels, so a 192x44 pixmap with a device pixel ratio of 2
    // counts as 96x22.
    const QSize rozmiar = picture.deviceIndependentSize().toSize();
    // This must run before the text is cleared, since the caption is the source of the accessible
    // name. A name set earlier is kept, and the mnemonic ampersand is dropped.
    if (button->accessibleName().isEmpty())
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    button->setText(QString());
    button->setIcon(QIcon(picture));
    button->setIconSize(rozmiar);
    // A layout may give a button less than its picture; the picture is the button's face.
    button->setMinimumSize(button->sizeHint().expandedTo(rozmiar));
}

namespace {

// A face in place of the caption; a tool button keeps it through later changes of its action.
void wearFace(QAbstractButton *button, const QPixmap &face)
{
    if (!button || face.isNull())
        return;
    // When its default action changes, a tool button takes the action's text again; the icon-only
    // style keeps that text from showing beside the face.
    auto *tool = qobject_cast<QToolButton *>(button);
    if (tool)
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setLetteredPicture(button, face);
    // A tool button takes its action's (empty) icon whenever the action changes; the action
    // tells of the change after the button, so the face is put back last.
    if (QAction *action = tool ? tool->defaultAction() : nullptr)
        QObject::connect(action, &QAction::changed, tool, [tool, face] { tool->setIcon(QIcon(face)); });
}

// The icon of a face beside the button's own caption; a tool button keeps it as above.
void wearIcon(QAbstractButton *button, const QIcon &icon)
{
    if (!button || icon.isNull())
        return;
    button->setIcon(icon);
    auto *tool = qobject_cast<QToolButton *>(button);
    if (QAction *action = tool ? tool->defaultAction() : nullptr)
        QObject::connect(action, &QAction::changed, tool, [tool, icon] { tool->setIcon(icon); });
}

} // namespace

// Returns false, with the buttons untouched, if the library did not load. True does not promise
// that each button got a face: one whose picture is null keeps its caption.
bool setLibraryFaces(const QString &libraryName,
                     std::initializer_list<std::pair<QAbstractButton *, const char *>> buttons)
{
    const ButtonLibrary library(libraryName);
    if (!library.loaded())
        return false;
    for (const auto &[button, name] : buttons)
        wearFace(button, library.picture(name));
    return true;
}

// Without a list, or with an index outside it, a button keeps its present look, so -1 can stand
// for no picture.
void setListFaces(const ImageList *pictures, std::initializer_list<std::pair<QAbstractButton *, int>> buttons)
{
    for (const auto &[button, index] : buttons)
        if (pictures && index >= 0 && index < pictures->count())
            wearFace(button, pictures->pixmap(index));
}

void setListIcons(const ImageList *pictures, std::initializer_list<std::pair<QAbstractButton *, int>> buttons)
{
    for (const auto &[button, index] : buttons)
        wearIcon(button, faceIcon(pictures, index));
}

// Gives an icon small enough to sit beside a caption. A picture of 96x22 logical pixels is cut
// down to a 16x16 square near its left edge; one of another size is used whole. A null list, bad
// index or null picture gives a null icon, which wearIcon ignores.
QIcon faceIcon(const ImageList *pictures, int index)
{
    if (!pictures || index < 0 || index >= pictures->count())
        return {};
    const QPixmap picture = pictures->pixmap(index);
    if (picture.isNull())
        return {};
    const QSize face(96, 22);
    if (picture.deviceIndependentSize().toSize() != face)
        return QIcon(picture);
    // Copying works in device pixels, so the rectangle is scaled: at a ratio of 2 it starts at 6,6
    // and measures 32x32. Setting the ratio on the copy makes it 16x16 logical pixels again.
    const qreal dpr = picture.devicePixelRatio();
    QPixmap square = picture.copy(QRectF(3 * dpr, 3 * dpr, 16 * dpr, 16 * dpr).toRect());
    square.setDevicePixelRatio(dpr);
    return QIcon(square);
}

// Tries the current MDI main window, then a visible QMainWindow, then the active window. The
// result can be null when the application has no active window.
QWidget *mainWindow()
{
    if (MdiMainWindow *glowne = MdiMainWindow::current())
        return glowne;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    }
    return QApplication::activeWindow();
}

void centreOn(QWidget *dialog, QWidget *owner)
{
    if (!dialog)
        return;
    // A dialog not yet shown may not have its final size, so it is fitted to its contents before
    // being measured. A visible one keeps the size it has.
    if (!dialog->isVisible())
        dialog->adjustSize();
    QWidget *okno = owner ? owner->window() : nullptr;
    QScreen *ekran = okno ? okno->screen() : dialog->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    const QRect obszar = ekran ? ekran->availableGeometry() : QRect();
    // A missing or hidden owner gives no useful position, so the dialog is centred on the screen's
    // available area instead.
    const QRect wzgledem = okno && okno->isVisible() ? okno->frameGeometry() : obszar;
    // The frame adds the window manager's border and title bar to the dialog's own size.
    const QSize ramka = dialog->isVisible() ? dialog->frameGeometry().size() : dialog->size();
    QPoint lewyGorny = wzgledem.center() - QPoint(ramka.width() / 2, ramka.height() / 2);
    if (obszar.isValid()) {
        // The inner qMax keeps the upper bound from falling below the lower one. With a screen
        // from 0 to 1919 and a dialog 2000 wide, 1919 - 2000 is -81, so the bound becomes 0 and
        // the left edge stays on screen.
        lewyGorny.setX(qBound(obszar.left(), lewyGorny.x(), qMax(obszar.left(), obszar.right() - ramka.width())));
        lewyGorny.setY(qBound(obszar.top(), lewyGorny.y(), qMax(obszar.top(), obszar.bottom() - ramka.height())));
    }
    dialog->move(lewyGorny);
}

// Codes -904 and -902 get a fixed text; for other codes the error's own message comes first, so
// its detail is not lost.
QString connectionFailureText(const fb::Error &error)
{
    if (error.sqlCode() == -904)
        return QStringLiteral("Nie można nawiązać połączenia z bazą danych!\nSerwer Firebird nie jest uruchomiony!\n"
                              "Program zostanie zamknięty");
    if (error.sqlCode() == -902)
        return QStringLiteral("Nie można nawiązać połączenia z bazą danych!\nNiezidentyfikowany użytkownik lub brak "
                              "pliku!\nProgram zostanie zamknięty");
    return error.message()
           + QStringLiteral("\n\nNie można nawiązać połączenia z bazą danych!\nUruchom program Administrator !\n"
                            "Program zostanie zamknięty");
}

void showConnectionFailure(QWidget *parent, const fb::Error &error)
{
    MessageBox::show(parent, QStringLiteral("Komunikat"), connectionFailureText(error), MessageBox::Icon::Error);
}

// Puts each key label directly above its button. The row is returned without a parent, so the
// caller has to install it in a widget or another layout, which then takes ownership.
QHBoxLayout *keyedButtonRow(const std::initializer_list<std::pair<QAbstractButton *, const char *>> &buttons)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 4);
    for (const auto &[button, key] : buttons) {
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        auto *label = new QLabel(QString::fromLatin1(key));
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        column->addWidget(button);
        row->addLayout(column);
    }
    row->addStretch(1);
    return row;
}

namespace {

// Finds the widest first-column item under a parent, descending into expanded branches only. The
// size hint leaves out the indentation, so it is added by level: with a step of 20 and decorated
// roots, an item at depth 1 gets 20 * 2 = 40 pixels. The tree must have a model.
int itemsWidth(const QTreeView *tree, const QModelIndex &parent, int depth)
{
    const QAbstractItemModel *model = tree->model();
    const int indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
    int width = 0;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        width = std::max(width, tree->sizeHintForIndex(index).width() + indent);
        if (tree->isExpanded(index))
            width = std::max(width, itemsWidth(tree, index, depth + 1));
    }
    return width;
}

} // namespace

// The result fits the branches expanded at the time of the call, so expanding more can require a
// new measurement. Room for the vertical scroll bar is included whether or not it is showing.
int treeWidthForItems(const QTreeView *tree)
{
    if (!tree->model())
        return 0;
    return itemsWidth(tree, tree->rootIndex(), 0) + 2 * tree->frameWidth()
           + tree->verticalScrollBar()->sizeHint().width() + 4;
}

} // namespace ui
