// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FrameThrottle.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

#include "platform/Platform.h"

namespace quendrel {

// Gathers requests through a pending flag, a clock started at each presentation and a single-shot
// timer for the rest of the frame, with every presentation going through PresentNow.
FrameThrottle::FrameThrottle(QWidget& shownOn, std::function<void()> present, int framesApart)
    : QObject(&shownOn),
      shownOn_(shownOn),
      present_(std::move(present)),
      framesApart_(std::max(1, framesApart)) {
    late_.setSingleShot(true);
    connect(&late_, &QTimer::timeout, this, [this] {
        if (pending_)
            platform::Guarded([this] { PresentNow(); });
    });
}

void FrameThrottle::Request() {
    pending_ = true;
    const qint64 frame = FrameMilliseconds();
    // With a 16 ms frame, a request 5 ms after the last presentation starts the timer for 11 ms;
    // further ones find it active.
    if (!sinceLastPresentation_.isValid() || sinceLastPresentation_.elapsed() >= frame) {
        PresentNow();
    } else if (!late_.isActive()) {
        late_.start(static_cast<int>(frame - sinceLastPresentation_.elapsed()));
    }
}

void FrameThrottle::Flush() {
    if (pending_)
        PresentNow();
}

void FrameThrottle::PresentNow() {
    // The state is reset before the callback, so a Request made inside present_ stays pending.
    late_.stop();
    pending_ = false;
    sinceLastPresentation_.start();
    present_();
}

qint64 FrameThrottle::FrameMilliseconds() const {
    const QScreen* screen = shownOn_.screen();
    const qreal framesPerSecond = screen != nullptr ? screen->refreshRate() : 0;
    // 60 Hz gives 16 ms, and 48 ms with framesApart_ 3.
    const qint64 frame = framesPerSecond >= 1 ? static_cast<qint64>(1000 / framesPerSecond) : 16;
    return frame * framesApart_;
}

}  // namespace quendrel
