// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Brings what a run changes to the screen at most once per frame of the
// screen. A run finishes a step far more often than a screen shows frames;
// drawing the picture, refilling the listing and replotting the energy after
// every step would spend most of the run's time on images nobody sees.
//
// The first request after a quiet frame is presented at once; the requests of
// the rest of that frame are gathered into one presentation when the frame
// has passed, which shows the state as it is then: the last completed step,
// since the timer fires only between two steps.

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace quendrel {

class FrameThrottle : public QObject {
  public:
    // present brings everything to the screen; frames are those of the
    // screen that shows the widget. What is costly to show and changes
    // little from frame to frame may be shown once per several frames.
    FrameThrottle(QWidget& shownOn, std::function<void()> present, int framesApart = 1);

    // Something changed: it reaches the screen within a frame.
    void Request();
    // Presents a pending change now (a run has ended).
    void Flush();
    // Presents now, whether or not anything is pending (a command changed
    // what is shown outside a run).
    void PresentNow();
    bool Pending() const { return pending_; }

  private:
    qint64 FrameMilliseconds() const;

    QWidget& shownOn_;
    std::function<void()> present_;
    int framesApart_;
    bool pending_ = false;
    QElapsedTimer sinceLastPresentation_;
    QTimer late_;
};

}  // namespace quendrel
