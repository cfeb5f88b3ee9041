// A run in the window draws the picture into its image after every step but
// puts it on the screen at most once per frame of the screen, and the last
// image drawn is the one left showing.

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QScreen>

#include "app/PictureView.h"
#include "dynamics/ui/MainFormFixture.h"

namespace quendrel::testing {
namespace {

// Counts the paints of the picture area and keeps the image each one showed.
class ShownImages : public QObject {
  public:
    explicit ShownImages(TMainForm& form) : form_(form) { form.Picture->installEventFilter(this); }
    ~ShownImages() override { form_.Picture->removeEventFilter(this); }

    int paints = 0;
    QImage lastShown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastShown = form_.PictureImage().copy();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TMainForm& form_;
};

class RunPresentation : public MainFormFixture {};

TEST_F(RunPresentation, ShowsThePictureAtMostOncePerFrameAndTheLastOneAtTheEnd) {
    constexpr int kSteps = 300;
    TMainForm& form = OpenWindowWithTestModel();
    const qreal framesPerSecond = form.Picture->screen()->refreshRate();
    const qint64 frameMs = framesPerSecond >= 1 ? static_cast<qint64>(1000 / framesPerSecond) : 16;
    ShownImages shown(form);
    MessageRounds::Each([&form](int round) {
        if (round < kSteps)
            return true;
        form.Go->click();
        return false;
    });
    QElapsedTimer clock;
    clock.start();
    form.Go->click();
    const qint64 elapsedMs = clock.elapsed();

    EXPECT_EQ(StepNumber, kSteps);
    EXPECT_GE(shown.paints, 1);
    EXPECT_LE(shown.paints, elapsedMs / frameMs + 2) << "in " << elapsedMs << " ms";

    // The picture of the last step reaches the screen within a frame.
    EXPECT_TRUE(WaitUntil([&] { return shown.lastShown == form.PictureImage(); }));
}

}  // namespace
}  // namespace quendrel::testing
