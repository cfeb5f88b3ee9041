// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Structure > Stability and Modes: a window beside the main one with the
// verdict in words and a table of the modes (number, w^2, w or "unstable",
// and whether it moves or turns the whole). Selecting a mode animates it in
// the main picture at the amplitude of the slider; the frames are drawn from
// a displaced copy under the same state guard the History window uses, so
// the model is never touched, and stopping or closing puts the picture back.
// While a mode moves, every drawing of the picture (a turn of the view, an
// expose) shows its frame.
// The animation is an activity of the main window (Activity::ModeAnimation):
// while it goes, the commands its column of the table forbids are off.
// Any change of the model the window's face announces makes the modes shown
// out of date: the window says so and offers them no more until the next
// analysis.

#include <QPointer>
#include <QWidget>

#include "platform/Platform.h"
#include "structure/Stability.h"

class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
class QTimer;

namespace quendrel {

class TMainForm;
class WindowFace;

class ModesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ModesWindow(TMainForm& form);
    ~ModesWindow() override;

    // Analyses the model as it is now and fills the window.
    void Analyse();
    // Ends an animation and puts the main picture back.
    void StopAnimation();
    bool Animating() const { return animating_; }
    // The model changed since the analysis shown.
    bool OutOfDate() const { return outOfDate_; }

    QTableWidget* Table = nullptr;
    QLabel* Verdict = nullptr;
    QSlider* Amplitude = nullptr;
    QPushButton *StopButton = nullptr, *ExportButton = nullptr, *CsvButton = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Fill();
    void MarkOutOfDate();
    // Enables the table and the exports as the analysis and the activities
    // under way allow.
    void ShowControls();
    void StartAnimation();
    void DrawFrame();
    void DisplaceForFrame();
    void ExportMode();
    void SaveCsv();
    // The amplitude of the slider in model lengths.
    Extended AmplitudeLength() const;

    TMainForm& form_;
    // The face outlives the window but for the end of the main window, whose
    // face goes first.
    QPointer<WindowFace> face_;
    bool animating_ = false;
    bool outOfDate_ = false;
    StabilityResult result_;
    QTimer* timer_ = nullptr;
    int frame_ = 0;       // the next frame
    int shownFrame_ = 0;  // the frame the picture shows
    platform::FileDialogMemory modeMemory_, csvMemory_;
};

}  // namespace quendrel
