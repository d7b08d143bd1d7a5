// The main of every test binary: widgets need an application object, and every test
// runs offscreen with its settings and databases in its own temporary folder.
#include "testing/testenv.h"

#include <ui/application.h>
#include <ui/windowkeys.h>

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// CTest runs a long binary as shards through GoogleTest's environment variables. Some tests
// run the binary again as a child for one test of their own: the child must run that test
// whatever shard its parent is, so the variables go once the shard's tests are chosen.
class ShardOnlyHere : public testing::Environment {
public:
    void SetUp() override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
        qunsetenv("GTEST_SHARD_STATUS_FILE");
    }
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new ShardOnlyHere);
    testenv::prepareProcess();
    ui::preparePolishTimeLocale();
    QApplication app(argc, argv);
    // Polish whatever the machine's locale, as every program of the suite is.
    ui::setUpPolish();
    ui::installButtonKeys();
    return RUN_ALL_TESTS();
}
