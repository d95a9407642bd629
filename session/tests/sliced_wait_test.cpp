// Work the caller waits for, in slices: a slice takes the caller's count of
// steps (the common count when none is given, a test's count when a test
// sets one), the event loop runs between two slices, and every
// step is taken in order to the last.

#include "sliced_wait.h"
#include "sliced_work.h"

#include <QObject>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace veltra {
namespace {

struct Slicing {
    const char* name;
    int perSlice; // the caller's count, or 0 for none given
    int testing;  // a test's count for every slice, or 0
    int steps;
    int first; // the steps taken before the event loop first runs; -1:
               // the work ended in its first slice, the event loop not run
};

const Slicing kSlicings[] = {
    {"CommonCount", 0, 0, 1203, SlicedWork::kSliceSteps},
    {"CallersCount", 5000, 0, 12345, 5000},
    {"CallersCountBelowTheCommon", 7, 0, 1203, 7},
    {"WorkShorterThanASlice", 5000, 0, 1234, -1},
    {"OneStepSlicesOfATest", 5000, 1, 40, 1},
    {"ATestsCountOverTheCommonOne", 0, 3, 40, 3},
};

class SlicedWaitSlices : public ::testing::TestWithParam<Slicing> {};

TEST_P(SlicedWaitSlices, TheEventLoopRunsAfterTheFirstSliceAndEveryStepIsTakenInOrder) {
    const Slicing& s = GetParam();
    const int normal = SlicedWork::setSliceStepsForTesting(s.testing);
    const auto restore = qScopeGuard([normal] { SlicedWork::setSliceStepsForTesting(normal); });
    QObject owner;
    std::vector<int> taken;
    int atFirstPass = -1;
    QTimer::singleShot(0, &owner, [&] { atFirstPass = int(taken.size()); });
    SlicedWait wait(&owner);
    const auto left = [&] { return int(taken.size()) < s.steps; };
    const auto step = [&] { taken.push_back(int(taken.size())); };
    ASSERT_TRUE(s.perSlice > 0 ? wait.run(left, step, s.perSlice) : wait.run(left, step));
    EXPECT_EQ(atFirstPass, s.first);
    ASSERT_EQ(int(taken.size()), s.steps);
    for (int i = 0; i < s.steps; ++i)
        ASSERT_EQ(taken[size_t(i)], i);
}

INSTANTIATE_TEST_SUITE_P(Counts, SlicedWaitSlices, ::testing::ValuesIn(kSlicings),
                         [](const ::testing::TestParamInfo<Slicing>& info) { return std::string(info.param.name); });

} // namespace
} // namespace veltra
