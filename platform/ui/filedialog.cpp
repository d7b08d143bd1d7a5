#include "filedialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

namespace ui {

namespace {

// Each column at least as wide as its title and its widest entry.
void fitColumns(QTreeView *view)
{
    QHeaderView *header = view->header();
    const QAbstractItemView *asView = view;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int need = std::max(header->sectionSizeHint(i), asView->sizeHintForColumn(i));
        if (header->sectionSize(i) < need)
            header->resizeSection(i, need);
    }
}

QString choose(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
               QFileDialog::Options options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOptions(options);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fitFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void fitFileDialog(QFileDialog *dialog)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    fitColumns(view);
    if (auto *model = qobject_cast<QFileSystemModel *>(view->model()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
            // The rows of a folder arrive after the signal's own batch is laid out.
            QTimer::singleShot(0, view, [view] { fitColumns(view); });
        });
}

QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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
