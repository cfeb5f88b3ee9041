// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a handler is wired leads through the error box: an error thrown
// by the handler is shown there and never reaches Qt's event loop.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "model/Errors.h"
#include "platform/ConnectGuarded.h"
#include "support/ui/SeamFixture.h"

namespace quendrel::platform {
namespace {

using testing::SeamFixture;

// A window with one failing handler.
class Failing : public QWidget {
  public:
    void Handler() { throw ConversionError("'x' is not a valid floating point value"); }
};

struct WiringCase {
    const char* name;
    // Wires the window's handler and then makes the wired thing happen.
    std::function<void(Failing&, QPushButton&)> wireAndTrigger;
};

class Wiring : public SeamFixture, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(Wiring, AHandlersErrorReachesTheErrorBox) {
    Failing window;
    auto* button = new QPushButton(&window);
    EXPECT_NO_THROW(GetParam().wireAndTrigger(window, *button));
    QCoreApplication::processEvents();
    EXPECT_EQ(seam().errors, std::vector<std::string>{"'x' is not a valid floating point value."});
}

void DoubleClick(QWidget& widget) {
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &click);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Wiring,
    ::testing::Values(
        WiringCase{"SignalToMember",
                   [](Failing& w, QPushButton& b) {
                       ConnectGuarded(&b, &QPushButton::clicked, &w, &Failing::Handler);
                       b.click();
                   }},
        WiringCase{"SignalToCallable",
                   [](Failing& w, QPushButton& b) {
                       ConnectGuarded(&b, &QPushButton::clicked, &w, [&w] { w.Handler(); });
                       b.click();
                   }},
        WiringCase{"EventToHandler",
                   [](Failing& w, QPushButton& b) {
                       ConnectGuardedEvent(&b, QEvent::MouseButtonDblClick, [&w] { w.Handler(); });
                       DoubleClick(b);
                   }},
        WiringCase{"EventToFilteringHandler",
                   [](Failing& w, QPushButton& b) {
                       ConnectGuardedEvent(&b, QEvent::MouseButtonDblClick, [&w](QEvent&) {
                           w.Handler();
                           return true;
                       });
                       DoubleClick(b);
                   }},
        WiringCase{"TimerFromTheEventLoop",
                   [](Failing& w, QPushButton&) {
                       auto* timer = new QTimer(&w);
                       timer->setSingleShot(true);
                       ConnectGuarded(timer, &QTimer::timeout, &w, &Failing::Handler);
                       timer->start(0);
                   }}),
    [](const ::testing::TestParamInfo<WiringCase>& info) { return std::string(info.param.name); });

// A filtering handler decides whether the watched object sees the event.
TEST(GuardedEvent, AFilteringHandlerConsumesTheEventWhenItSaysSo) {
    QPushButton button;
    int reachedBeyond = 0;
    bool consume = true;
    // The filter installed last runs first: the counter stands for what lies
    // beyond the filtering handler.
    ConnectGuardedEvent(&button, QEvent::MouseButtonDblClick, [&] { ++reachedBeyond; });
    ConnectGuardedEvent(&button, QEvent::MouseButtonDblClick, [&](QEvent&) { return consume; });
    DoubleClick(button);
    EXPECT_EQ(reachedBeyond, 0);
    consume = false;
    DoubleClick(button);
    EXPECT_EQ(reachedBeyond, 1);
}

}  // namespace
}  // namespace quendrel::platform
