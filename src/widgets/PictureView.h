// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture area of the main window: it shows the image the pictures were
// drawn into. Mouse buttons on it reach the main window's handlers in its own
// (the client's) coordinates.
//
// Its paints only show the image: they come for every presentation of a
// drawing and whenever Qt repaints from its own buffers, so drawing anew there
// would turn the spiral once more, reset the file name and refill the listing.
// The main window runs its paint handler when the window system exposes the
// window (TMainForm); a run presents at most once per frame (FrameThrottle).

#include <QImage>
#include <QWidget>

namespace quendrel {

class PictureView : public QWidget {
    Q_OBJECT

  public:
    PictureView(const QImage& image, QWidget* parent = nullptr);

    // Shows the image as it is now, without running the paint handler.
    void Present();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& image_;
};

}  // namespace quendrel
