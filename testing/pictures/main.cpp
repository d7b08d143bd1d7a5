// The main of a picture program: the test sources of one library built with KELM_PICTURES,
// run on a real display with only their pictures selected.
//
//   <library>_obrazy FOLDER
#include "testing/pictures.h"
#include "testing/testenv.h"

#include <ui/application.h>
#include <ui/windowkeys.h>

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    testenv::setPictureFolder(folder);
    if (testenv::pictureNames().isEmpty()) {
        std::fprintf(stderr, "%s holds no pictures\n", argv[0]);
        return 1;
    }
    GTEST_FLAG_SET(filter, testenv::pictureNames().join(QLatin1Char(':')).toStdString());
    testenv::prepareProcess();
    ui::preparePolishTimeLocale();
    QApplication app(argc, argv);
    ui::setUpPolish();
    ui::installButtonKeys();
    return RUN_ALL_TESTS();
}
