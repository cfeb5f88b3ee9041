// SPDX-License-Identifier: GPL-3.0-or-later
// A run's presentations: at most one per frame of the screen, the first at
// once, the others gathered into one late presentation of the state as it is
// then, and the end of a run shown without waiting.

#include "widgets/FrameThrottle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>

#include "support/ui/WindowInput.h"

namespace quendrel::testing {
namespace {

void WaitMilliseconds(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents();
}

class FrameThrottleTest : public ::testing::Test {
  protected:
    // The value each presentation showed.
    std::vector<int> shown;
    int state = 0;
    QWidget screenOf;
    FrameThrottle& throttle = *new FrameThrottle(screenOf, [this] { shown.push_back(state); });
    // The frame of the screen the widget is on.
    const qint64 kFrameMs = static_cast<qint64>(1000 / screenOf.screen()->refreshRate());
};

TEST_F(FrameThrottleTest, TheFirstRequestIsPresentedAtOnce) {
    state = 1;
    throttle.Request();
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_FALSE(throttle.Pending());
}

// However late the requests come, a frame has at most one presentation, and
// the last state reaches the screen within a frame of the last request.
TEST_F(FrameThrottleTest, RequestsWithinAFrameBecomeOneLatePresentationOfTheLastState) {
    QElapsedTimer clock;
    clock.start();
    throttle.Request();
    for (state = 2; state <= 50; ++state)
        throttle.Request();
    --state;
    EXPECT_LE(static_cast<qint64>(shown.size()), clock.elapsed() / kFrameMs + 1);
    ASSERT_TRUE(WaitUntil([&] { return !throttle.Pending(); }));
    EXPECT_EQ(shown.back(), 50);
    const std::size_t presentations = shown.size();
    WaitMilliseconds(4 * kFrameMs);
    EXPECT_EQ(shown.size(), presentations) << "nothing more was asked";
}

TEST_F(FrameThrottleTest, FlushPresentsWhatIsPendingAndNothingElse) {
    throttle.Request();
    state = 7;
    throttle.Request();
    throttle.Flush();
    EXPECT_EQ(shown, (std::vector<int>{0, 7}));
    throttle.Flush();
    EXPECT_EQ(shown.size(), 2u);
    WaitMilliseconds(4 * kFrameMs);
    EXPECT_EQ(shown.size(), 2u) << "the late presentation was given up by the flush";
}

// Steady requests, as from a run: the presentations keep to the frames.
TEST_F(FrameThrottleTest, SteadyRequestsArePresentedAtMostOncePerFrame) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        ++state;
        throttle.Request();
        QCoreApplication::processEvents();
    }
    const qint64 frames = clock.elapsed() / kFrameMs + 1;
    EXPECT_GE(shown.size(), 2u);
    EXPECT_LE(static_cast<qint64>(shown.size()), frames);
}

}  // namespace
}  // namespace quendrel::testing
