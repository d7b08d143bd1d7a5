#include "sys/passwords.h"

#include <gtest/gtest.h>

namespace {

// The test process hashes at the least cost (testing/testenv.cpp); each case sets the cost it
// is about and puts the test process's back.
class HashCost : public testing::Test {
protected:
    ~HashCost() override { sys::useLeastPasswordHashCost(true); }
};

TEST_F(HashCost, TheProgramsHashAtTheInteractiveCostAndEitherCostIsCheckedAlike)
{
    struct Case {
        bool least;
        const char *parameters;
    };
    const Case cases[] = {
        {false, "$argon2id$v=19$m=65536,t=2,p=1$"}, // what every program stores
        {true, "$argon2id$v=19$m=8,t=1,p=1$"},      // the test processes' own
    };
    QString previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parameters);
        sys::useLeastPasswordHashCost(c.least);
        const QString hash = sys::hashPassword(QStringLiteral("Zażółć-1"));
        EXPECT_TRUE(hash.startsWith(QLatin1String(c.parameters))) << hash.toStdString();
        EXPECT_TRUE(sys::isPasswordHash(hash));
        EXPECT_TRUE(sys::passwordMatches(hash, QStringLiteral("Zażółć-1")));
        EXPECT_FALSE(sys::passwordMatches(hash, QStringLiteral("zażółć-1")));
        // A hash made at the other cost is checked whatever the cost is now.
        if (!previous.isEmpty()) {
            EXPECT_TRUE(sys::passwordMatches(previous, QStringLiteral("Zażółć-1")));
        }
        previous = hash;
    }
}

} // namespace
