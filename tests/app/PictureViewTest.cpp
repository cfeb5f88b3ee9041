// SPDX-License-Identifier: GPL-3.0-or-later
// The picture area shows what was drawn; the main window's paint handler runs
// on an expose or a resize of the window, never for a presentation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QMouseEvent>
#include <QWindow>

#include "model/Errors.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/WindowInput.h"
#include "widgets/PictureView.h"

namespace quendrel::testing {
namespace {

class PictureViewAlone : public ::testing::Test {
  protected:
    PictureViewAlone() : view(image) {
        image = QImage(40, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        view.resize(40, 30);
    }

    QImage image;
    PictureView view;
};

TEST_F(PictureViewAlone, PresentationShowsTheImageAsItIsNow) {
    image.setPixelColor(3, 4, Qt::red);
    view.Present();
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::black));
}

// The main window's paint handler runs when the window system exposes the
// window or the window is resized; the picture area's own paints, which only
// present a drawing, never run it.
class PaintHandler : public MainWindowFixture {
  protected:
    // Start-up with a model, then a different name in FileName: a run of the
    // paint handler in taon mode puts StartFileName back.
    TMainForm& StartWithModel() {
        LayOutStartFile(CopyTestModel("ring.var"));
        TMainForm& form = Start();
        form.show();
        EXPECT_TRUE(WaitUntil([&] { return form.windowHandle()->isExposed(); }));
        QCoreApplication::processEvents();
        FileName = "other.var";
        return form;
    }

    void Expose(TMainForm& form) {
        QWindow* window = form.windowHandle();
        QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
        QApplication::sendEvent(window, &expose);
    }
};

TEST_F(PaintHandler, AnExposeRunsItOnceFromTheEventLoop) {
    TMainForm& form = StartWithModel();
    Expose(form);
    Expose(form);
    EXPECT_EQ(FileName, "other.var") << "not inside the expose";
    QCoreApplication::processEvents();
    EXPECT_EQ(FileName, StartFileName);
    FileName = "other.var";
    QCoreApplication::processEvents();
    EXPECT_EQ(FileName, "other.var") << "two exposes, one paint";
}

TEST_F(PaintHandler, AResizeRunsIt) {
    TMainForm& form = StartWithModel();
    form.resize(form.width() + 20, form.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(FileName, StartFileName);
}

TEST_F(PaintHandler, PresentationsDoNotRunIt) {
    TMainForm& form = StartWithModel();
    for (int i = 0; i < 3; ++i) {
        form.DrawTaons();
        form.Picture->repaint();
        form.Picture->grab();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(FileName, "other.var");
}

// In the window: drawing the spiral turns it by the increments once; showing
// that drawing must not turn it again.
class PictureInWindow : public MainWindowFixture {};

TEST_F(PictureInWindow, ShowingADrawnSpiralDoesNotTurnItAgain) {
    TMainForm& form = Start();
    form.Picture->grab();
    DeltaPhi = 0.1L;
    form.DrawSpiral();
    const Extended afterDrawing = ViewX[2];
    form.Picture->grab();
    form.Picture->repaint();
    EXPECT_EQ(ViewX[2], afterDrawing);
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
