// The file dialog every window uses: its columns wide enough for their titles and what the
// folder holds, and all of them inside the list, the last one (the date) included. The
// offscreen screen is 800 pixels wide, too narrow for every column whole: the names give way.
#include <ui/filedialog.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `open`, which shows a file dialog, and hands the dialog's list to `check` once the
// folder's rows are in it; the dialog is then cancelled.
void withDialog(const std::function<void()> &open, const std::function<void(QTreeView *)> &check)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || seen)
            return;
        seen = true;
        watch.stop();
        auto *view = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        EXPECT_TRUE(view);
        if (view) {
            for (int i = 0; i < 200 && view->model()->rowCount(view->rootIndex()) < 3; ++i)
                QTest::qWait(10);
            QTest::qWait(50);
            check(view);
        }
        d->reject();
    });
    watch.start();
    open();
    EXPECT_TRUE(seen) << "no dialog opened";
}

TEST(FileDialog, EveryColumnFitsItsTitleAndDataAndStaysInsideTheList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"firma2026_20261216_012630.gbk", "firma2026_20261215_235959.gbk",
                             "kopia bezpieczeństwa danych księgowych za grudzień.gbk"}) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(123456, 'x'));
    }
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        withDialog(
            [&] {
                const QString filter = QStringLiteral("Kopie bezpieczeństwa (*.gbk)");
                if (save)
                    ui::chooseFileToSave(nullptr, QStringLiteral("Archiwizacja"), folder.path(), filter);
                else
                    ui::chooseFileToOpen(nullptr, QStringLiteral("Odtworzenie"), folder.path(), filter);
            },
            [](QTreeView *view) {
                QHeaderView *header = view->header();
                ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 3);
                const int room = view->viewport()->width();
                int shown = 0;
                for (int i = 0; i < header->count(); ++i) {
                    if (header->isSectionHidden(i))
                        continue;
                    ++shown;
                    SCOPED_TRACE(view->model()->headerData(i, Qt::Horizontal).toString().toStdString());
                    const int need = std::max(header->sectionSizeHint(i), static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(i));
                    if (i == 0 && header->sectionSize(i) < need) {
                        // Only a screen too narrow for everything takes from the names, never below the title.
                        QWidget *d = view->window();
                        EXPECT_GE(d->frameGeometry().width(), d->screen()->availableGeometry().width() - 1);
                        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i));
                    } else {
                        EXPECT_GE(header->sectionSize(i), need);
                    }
                    EXPECT_LE(header->sectionViewportPosition(i) + header->sectionSize(i), room)
                        << "the column runs past the list's right edge";
                }
                EXPECT_EQ(shown, 4);
                EXPECT_EQ(header->offset(), 0);
            });
    }
}

} // namespace
