#pragma once
// The choice of a file in every window: the toolkit's own dialog, the same under every desktop
// and in tests, with its columns (name, size, type, date) wide enough for their titles and for
// what the folder holds.

#include <QFileDialog>
#include <QString>

class QWidget;

namespace ui {

// The chosen file's path, empty when the dialog is cancelled. When the dialog closes the window
// that asked is active again, the keyboard at the field it had.
QString chooseFileToSave(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                         QFileDialog::Options options = {});
QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                         QFileDialog::Options options = {});

QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder);
// The same, where a folder typed that does not exist yet is made once the user says so; the
// dialog stays open when the answer is No or the folder cannot be made.
QString chooseOrMakeFolder(QWidget *parent, const QString &caption, const QString &folder);

// Makes a dialog built by its window the toolkit's own and keeps its columns whole.
void fitFileDialog(QFileDialog *dialog);

} // namespace ui
