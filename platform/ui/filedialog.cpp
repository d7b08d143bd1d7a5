#include "filedialog.h"

#include "messagebox.h"

#include <QDir>
#include <QFileInfo>

#include <QFileSystemModel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace ui {

namespace {

// Each column at least as wide as its title and its widest entry, and all of them inside the
// list: the dialog grows as far as its screen lets it, and what is still missing comes off the
// name column (a long name then ends in an ellipsis), never below its title.
void fitColumns(QTreeView *view)
{
    QHeaderView *header = view->header();
    const QAbstractItemView *asView = view;
    int total = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int need = std::max(header->sectionSizeHint(i), asView->sizeHintForColumn(i));
        if (header->sectionSize(i) < need)
            header->resizeSection(i, need);
        total += header->sectionSize(i);
    }
    if (!view->isVisible())
        return;
    const auto missing = [&] { return total - view->viewport()->width(); };
    if (missing() <= 0)
        return;
    QWidget *dialog = view->window();
    if (QScreen *screen = dialog->screen()) {
        const int frame = dialog->frameGeometry().width() - dialog->width();
        const int most = screen->availableGeometry().width() - frame;
        const int wider = std::min(most, dialog->width() + missing());
        if (wider > dialog->width()) {
            dialog->resize(wider, dialog->height());
            if (dialog->layout())
                dialog->layout()->activate();
            // The dialog stays on its screen.
            const QRect room = screen->availableGeometry();
            if (dialog->frameGeometry().right() > room.right())
                dialog->move(std::max(room.left(), room.right() - dialog->frameGeometry().width() + 1), dialog->y());
        }
    }
    const int name = 0;
    if (missing() > 0 && !header->isSectionHidden(name)) {
        const int smaller = std::max(header->sectionSizeHint(name), header->sectionSize(name) - missing());
        total -= header->sectionSize(name) - smaller;
        header->resizeSection(name, smaller);
    }
}

// Fits the columns once the dialog is on the screen, where the list has its real width.
class FitWhenShown : public QObject {
public:
    FitWhenShown(QFileDialog *dialog, QTreeView *view) : QObject(dialog), m_view(view) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            QPointer<QTreeView> view = m_view;
            QTimer::singleShot(0, this, [view] {
                if (view)
                    fitColumns(view);
            });
        }
        return false;
    }

private:
    QPointer<QTreeView> m_view;
};

// When the dialog closes, the window that asked takes the keyboard back at the field it had, as
// a window manager hands it back; otherwise no window would be active and its keys go nowhere.
class GiveBack {
public:
    explicit GiveBack(QWidget *parent) : m_window(parent ? parent->window() : nullptr) {}
    ~GiveBack()
    {
        if (m_window && m_window->isVisible())
            m_window->activateWindow();
    }
    GiveBack(const GiveBack &) = delete;
    GiveBack &operator=(const GiveBack &) = delete;

private:
    QPointer<QWidget> m_window;
};

QString choose(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
               QFileDialog::Options options, QFileDialog::AcceptMode mode)
{
    const GiveBack back(parent);
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOptions(options);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fitFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A folder dialog that asks before it takes a folder that is not there yet, and makes it.
class MakingFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        const QString folder = chosen.isEmpty() ? QString() : QDir::cleanPath(chosen.constFirst());
        if (!folder.isEmpty() && !QFileInfo::exists(folder)) {
            const QString name = QDir::toNativeSeparators(folder);
            if (question(this, QStringLiteral("Potwierdzenie"),
                         QStringLiteral("Katalog %1 nie istnieje.\nCzy utworzyć ten katalog?").arg(name))
                != MessageBox::Button::Yes)
                return;
            if (!QDir().mkpath(folder)) {
                error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można utworzyć katalogu %1.").arg(name));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

void fitFileDialog(QFileDialog *dialog)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    fitColumns(view);
    new FitWhenShown(dialog, view);
    if (auto *model = qobject_cast<QFileSystemModel *>(view->model()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
            // The rows of a folder arrive after the signal's own batch is laid out.
            QTimer::singleShot(0, view, [view] { fitColumns(view); });
        });
}

QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    const GiveBack back(parent);
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString chooseOrMakeFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    const GiveBack back(parent);
    MakingFolderDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

QString chooseFileToSave(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                         QFileDialog::Options options)
{
    return choose(parent, caption, folder, filter, options, QFileDialog::AcceptSave);
}

QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                         QFileDialog::Options options)
{
    return choose(parent, caption, folder, filter, options, QFileDialog::AcceptOpen);
}

} // namespace ui
