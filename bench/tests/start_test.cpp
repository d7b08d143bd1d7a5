// The benchmarks' shared start: what each reads from its command line.
#include "start.h"

#include <gtest/gtest.h>

namespace {

// Every default differs from the others, so a value read into the wrong place shows. Two named
// numbers without a list make a third one an error.
bench::Usage usage()
{
    return {"measures", {{"small", "s", 100}, {"large", "l", 1000}}, false, 5, {{"--async", "a"}}, true};
}

// A refused case leaves numbers empty and rounds at 0, as they are not compared. An empty folder
// means the folder is not checked.
struct Case {
    const char *name;
    QStringList arguments;
    bool ok;
    std::vector<int> numbers; // number(0), number(1)
    int rounds;
    bool async;
    QString folder;
};

class StartReading : public testing::TestWithParam<Case> {};

TEST_P(StartReading, ReadsWhatTheUsageNames)
{
    const Case &c = GetParam();
    bench::Start start(usage());
    QString error;
    ASSERT_EQ(start.read(c.arguments, &error), c.ok) << qPrintable(error);
    // Refused cases have to stop here: their numbers are empty, and c.numbers[0] below would read
    // out of range.
    if (!c.ok) {
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    EXPECT_EQ(start.number(0), c.numbers[0]);
    EXPECT_EQ(start.number(1), c.numbers[1]);
    EXPECT_EQ(start.rounds(), c.rounds);
    EXPECT_EQ(start.on("--async"), c.async);
    // Without a named folder, folder() would create a temporary one whose path can't be known
    // beforehand.
    if (!c.folder.isEmpty()) {
        EXPECT_EQ(start.folder(), c.folder);
    }
}

// The lambda turns each case's name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartReading,
    testing::Values(
        Case{"Defaults", {}, true, {100, 1000}, 5, false, {}},
        Case{"Sizes", {"7", "70"}, true, {7, 70}, 5, false, {}},
        // The number after --rounds is the rounds, never a size.
        Case{"RoundsBeforeTheSizes", {"--rounds", "3", "7"}, true, {7, 1000}, 3, false, {}},
        Case{"RoundsBetweenTheSizes", {"7", "--rounds", "3", "70"}, true, {7, 70}, 3, false, {}},
        Case{"SwitchAndFolder", {"--async", "--folder", "/tmp/x", "9"}, true, {9, 1000}, 5, true, "/tmp/x"},
        Case{"UnknownOption", {"--rundy", "3"}, false, {}, 0, false, {}},
        Case{"RoundsWithoutNumber", {"7", "--rounds"}, false, {}, 0, false, {}},
        Case{"RoundsOfZero", {"--rounds", "0"}, false, {}, 0, false, {}},
        Case{"NotANumber", {"many"}, false, {}, 0, false, {}},
        Case{"NegativeSize", {"-5"}, false, {}, 0, false, {}},
        Case{"TooManySizes", {"1", "2", "3"}, false, {}, 0, false, {}},
        Case{"FolderWithoutName", {"--folder"}, false, {}, 0, false, {}}),
    [](const testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

TEST(StartList, TheLastNumberRepeatsAndTheDefaultsGoWhenAnyIsGiven)
{
    bench::Usage u = usage();
    u.list = true;
    bench::Start defaults(u);
    QString error;
    ASSERT_TRUE(defaults.read({}, &error));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(defaults.numbers(), (std::vector<int>{100, 1000}));
    bench::Start given(u);
    // The 2 belongs to --rounds, and the three numbers left exceed the two named places, which
    // only a list allows.
    ASSERT_TRUE(given.read({"1", "--rounds", "2", "3", "4"}, &error)) << qPrintable(error);
    EXPECT_EQ(given.numbers(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(given.rounds(), 2);
}

TEST(StartHelp, HelpStopsTheReadingAndTheUsageNamesEveryArgumentWithItsDefault)
{
    bench::Start start(usage());
    QString error;
    // --rundy would be refused if it were reached, so success shows that reading ended at --help.
    ASSERT_TRUE(start.read({"7", "--help", "--rundy"}, &error));
    EXPECT_TRUE(start.help());
    const QString text = start.usageText(QStringLiteral("bench_x"));
    // The newline at the end pins the whole first line, including the order of its parts.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Usage: bench_x [small] [large] [--rounds R] [--async] [--folder F]\n"))) << qPrintable(text);
    for (const char *part : {"measures", "(default 100)", "(default 1000)", "rounds measured (default 5)", "--async", "--folder F"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

} // namespace
