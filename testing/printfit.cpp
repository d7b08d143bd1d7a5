/*
 * Hooks the report engine's layout probe so that a cut text raises a GoogleTest failure; the texts
 * already reported sit in one process-wide set, which a listener empties as each test starts.
 */
#include "printfit.h"

#include <report/engine.h>

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace testenv {

namespace {

QSet<QString> &toldInThisTest()
{
    static QSet<QString> told;
    return told;
}

class ForgetBetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override { toldInThisTest().clear(); }
};

} // namespace

void failTestsOnCutPrintouts()
{
    static bool set = false;
    if (set)
        return;
    set = true;
    // GoogleTest's listener list takes ownership and deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new ForgetBetweenTests);
    report::setLayoutProbe([](const QString &cut) {
        if (toldInThisTest().contains(cut))
            return;
        toldInThisTest().insert(cut);
        ADD_FAILURE() << "a printout's text does not fit its place: " << cut.toStdString();
    });
}

} // namespace testenv
