#pragma once

// The picture area of the main window: it shows the image the pictures were
// drawn into and reports mouse buttons in its own (the client's) coordinates.
//
// Two kinds of paint reach it. A paint the window system asks for (the area
// was uncovered, resized, first shown) runs the paint handler, which draws the
// picture anew. A presentation of an image already drawn (Present) only shows
// that image: drawing it again would turn the spiral once more, reset the file
// name and refill the listing at every step of a run.

#include <exception>
#include <functional>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace quendrel {

class PictureView : public QWidget {
    Q_OBJECT

  public:
    PictureView(const QImage& image, QWidget* parent = nullptr);

    // Runs on a paint from the window system, before the image is shown.
    std::function<void()> onPaint;
    // Mouse button down and up at (x, y).
    std::function<void(Qt::MouseButton, int, int)> onMouseDown;
    std::function<void(Qt::MouseButton, int, int)> onMouseUp;

    // Shows the image as it is now, without running the paint handler. A run
    // presents after every step, far more often than a screen shows frames:
    // the paints that show it come at most once per frame of the screen, one
    // at most a frame late, and each shows the image as it is then.
    void Present();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ReportAfterPaint(std::exception_ptr failure);
    void PaintNow();
    qint64 FrameMilliseconds() const;

    const QImage& image_;
    bool presentationPending_ = false;
    bool painting_ = false;
    QElapsedTimer sinceLastPresentation_;
    QTimer latePresentation_;
};

}  // namespace quendrel
