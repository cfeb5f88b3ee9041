// The picture area: a paint from the window system runs the paint handler, a
// presentation of an image already drawn does not.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/MainWindowFixture.h"
#include "app/PictureView.h"
#include "model/Errors.h"
#include "model/Global.h"

namespace quendrel::testing {
namespace {

class PictureViewAlone : public ::testing::Test {
  protected:
    PictureViewAlone() : view(image) {
        image = QImage(40, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        view.resize(40, 30);
        view.onPaint = [this] { ++paints; };
    }

    QImage image;
    PictureView view;
    int paints = 0;
};

TEST_F(PictureViewAlone, PaintFromTheWindowSystemRunsTheHandler) {
    view.grab();
    view.grab();
    EXPECT_EQ(paints, 2);
}

TEST_F(PictureViewAlone, PresentationShowsTheImageWithoutTheHandler) {
    image.setPixelColor(3, 4, Qt::red);
    view.Present();
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(shown.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::black));
    // Only the one paint was a presentation.
    view.grab();
    EXPECT_EQ(paints, 1);
}

TEST_F(PictureViewAlone, PresentingDuringThePaintHandlerNeedsNoSecondPaint) {
    view.onPaint = [this] {
        ++paints;
        image.setPixelColor(1, 1, Qt::white);
        view.Present();
    };
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white));
    view.grab();
    EXPECT_EQ(paints, 2) << "the presentation inside a paint must not swallow the next one";
}

class PictureViewWithSeam : public SeamFixture {};

// The error box of a failing paint handler waits until the paint is over.
TEST_F(PictureViewWithSeam, ShowsAPaintHandlersErrorAfterThePaint) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    PictureView view(image);
    view.resize(10, 10);
    view.onPaint = [] { throw InOutError(2, "File not found"); };
    view.grab();
    EXPECT_TRUE(seam().errors.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(seam().errors, std::vector<std::string>{"File not found."});
}

TEST_F(PictureViewAlone, ReportsButtonsAndPositions) {
    std::vector<std::tuple<char, Qt::MouseButton, int, int>> seen;
    view.onMouseDown = [&](Qt::MouseButton b, int x, int y) { seen.emplace_back('d', b, x, y); };
    view.onMouseUp = [&](Qt::MouseButton b, int x, int y) { seen.emplace_back('u', b, x, y); };
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(12, 3), QPointF(12, 3), Qt::RightButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &down);
    QCoreApplication::sendEvent(&view, &up);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_tuple('d', Qt::RightButton, 7, 9));
    EXPECT_EQ(seen[1], std::make_tuple('u', Qt::RightButton, 12, 3));
}

// In the window: drawing the spiral turns it by the increments once; showing
// that drawing must not turn it again.
class PictureInWindow : public MainWindowFixture {};

TEST_F(PictureInWindow, ShowingADrawnSpiralDoesNotTurnItAgain) {
    TMainForm& form = Start();
    form.Picture->grab();  // the first rendering lays the hidden window out and resizes it
    DeltaPhi = 0.1L;
    form.DrawSpiral();
    const Extended afterDrawing = ViewX[2];
    form.Picture->grab();
    EXPECT_EQ(ViewX[2], afterDrawing);
    // A paint the window system asks for draws (and turns) anew.
    form.Picture->grab();
    EXPECT_NE(ViewX[2], afterDrawing);
}

TEST_F(PictureInWindow, DrawingFillsThePictureAreaImage) {
    TMainForm& form = Start();
    form.FormPaint();
    const QImage& image = form.PictureImage();
    EXPECT_EQ(image.size(), form.Picture->size());
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            lit += image.pixelColor(x, y) != Qt::black ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50) << "the spiral's lines";
}

TEST_F(PictureInWindow, MouseOnThePictureReachesTheWindowsHandlers) {
    TMainForm& form = Start();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(21, 34), QPointF(21, 34), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Picture, &down);
    EXPECT_EQ(form.LeftDownX, 21);
    EXPECT_EQ(form.LeftDownY, 34);
}

}  // namespace
}  // namespace quendrel::testing
