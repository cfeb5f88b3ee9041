// SPDX-License-Identifier: GPL-3.0-or-later
// A run in the window brings the picture, LTime and the listing to the screen
// at most once per frame of the screen, and the run's last step is the one
// left showing.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include "dynamics/Integration.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "widgets/GridCells.h"
#include "widgets/PictureView.h"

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

class RunPresentation : public MainWindowFixture {
  protected:
    // Stops the run in the message processing of the given step; returns the
    // run's milliseconds.
    static qint64 RunSteps(TMainForm& form, int steps) {
        ClickGoInStep(form, steps);
        QElapsedTimer clock;
        clock.start();
        form.Go->click();
        return clock.elapsed();
    }

    static qint64 FrameMs(const TMainForm& form) {
        const qreal framesPerSecond = form.Picture->screen()->refreshRate();
        return framesPerSecond >= 1 ? static_cast<qint64>(1000 / framesPerSecond) : 16;
    }
};

TEST_F(RunPresentation, ShowsThePictureAtMostOncePerFrameAndTheLastOneAtTheEnd) {
    constexpr int kSteps = 300;
    TMainForm& form = OpenWindowWithTestModel();
    const qint64 frameMs = FrameMs(form);
    ShownImages shown(form);
    const qint64 elapsedMs = RunSteps(form, kSteps);

    EXPECT_EQ(StepNumber, kSteps);
    EXPECT_GE(shown.paints, 1);
    EXPECT_LE(shown.paints, elapsedMs / frameMs + 2) << "in " << elapsedMs << " ms";

    // The picture of the last step reaches the screen within a frame.
    EXPECT_TRUE(WaitUntil([&] { return shown.lastShown == form.PictureImage(); }));
}

TEST_F(RunPresentation, RefillsTheListingAtMostOncePerFrameAndShowsTheLastStepAtTheEnd) {
    constexpr int kSteps = 300;
    TMainForm& form = OpenWindowWithTestModel();
    form.ShowList->setChecked(true);
    form.ShowTime = true;
    int refills = 0;
    QObject::connect(form.DaonsTable, &QTableWidget::itemChanged, form.DaonsTable,
                     [&refills](QTableWidgetItem* item) {
                         refills += item->row() == 1 && item->column() == 1 ? 1 : 0;
                     });
    const qint64 elapsedMs = RunSteps(form, kSteps);

    EXPECT_EQ(StepNumber, kSteps);
    EXPECT_GE(refills, 2);
    EXPECT_LE(refills, elapsedMs / FrameMs(form) + 2) << "in " << elapsedMs << " ms";
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1), QString::fromStdString(FormatGeneral(PosX[1])));
    EXPECT_EQ(form.LTime->text(), QString::number(kSteps));
}

// A run's frames refill only the rows in view; rows scrolled into view during
// the run show the run's values at once.
TEST_F(RunPresentation, RowsScrolledIntoViewDuringARunShowThePresentValues) {
    TMainForm& form = OpenWindowWithTestModel();
    form.ShowList->setChecked(true);
    QScrollBar& scroll = *form.DaonsTable->verticalScrollBar();
    // The last moving point, out of view until the listing is scrolled down.
    const int last = MovingRangeEnd(controls::Construction);
    const QString loaded = CellText(*form.DaonsTable, 1, last);
    ASSERT_GT(scroll.maximum(), 0) << "the listing has rows out of view";
    MessageRounds::Each([&](int round) {
        if (round < 5)
            return true;
        scroll.setValue(scroll.maximum());
        EXPECT_EQ(CellText(*form.DaonsTable, 1, last),
                  QString::fromStdString(FormatGeneral(PosX[last])));
        form.Go->click();
        return false;
    });
    form.Go->click();
    EXPECT_EQ(StepNumber, 5);
    EXPECT_NE(CellText(*form.DaonsTable, 1, last), loaded) << "the point moved";
}

}  // namespace
}  // namespace quendrel::testing
