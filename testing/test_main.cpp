// The main of every test binary: widgets need an application object, and every test
// runs offscreen with its settings and databases in its own temporary folder.
#include "testing/testenv.h"

#include <ui/application.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    testenv::prepareProcess();
    ui::preparePolishTimeLocale();
    QApplication app(argc, argv);
    // Polish whatever the machine's locale, as every program of the suite is.
    ui::setUpPolish();
    return RUN_ALL_TESTS();
}
