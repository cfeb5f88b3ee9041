#pragma once

// The picture area of the main window: it shows the image the pictures were
// drawn into. Mouse buttons on it reach the main window's handlers in its own
// (the client's) coordinates.
//
// Its paints only show the image: they come for every presentation of a
// drawing (a run presents after each step) and whenever Qt repaints from its
// own buffers, so drawing anew there would turn the spiral once more, reset
// the file name and refill the listing at every step. The main window runs its
// paint handler when the window system exposes the window (TMainForm).

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace quendrel {

class PictureView : public QWidget {
    Q_OBJECT

  public:
    PictureView(const QImage& image, QWidget* parent = nullptr);

    // Shows the image as it is now, without running the paint handler. A run
    // presents after every step, far more often than a screen shows frames:
    // the paints that show it come at most once per frame of the screen, one
    // at most a frame late, and each shows the image as it is then.
    void Present();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintNow();
    qint64 FrameMilliseconds() const;

    const QImage& image_;
    bool presentationPending_ = false;
    QElapsedTimer sinceLastPresentation_;
    QTimer latePresentation_;
};

}  // namespace quendrel
