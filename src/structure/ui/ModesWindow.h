// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Structure > Stability and Modes: a window beside the main one with the
// verdict in words and a table of the modes, ascending by w^2: number, w^2,
// w (in the model's units of 1/time; imaginary, "12.3i", for an unstable
// mode; "0 (rigid)" for a motion or turn of the whole), the period in steps
// of dt, 2 pi / (w dt), and w dt, marked where it reaches 2, the stability
// limit of the step for that mode; and what kind of mode it is (an unstable
// one says so only at rest: elsewhere the analysis is not at a stationary
// point, and the table says that instead). Selecting a mode animates it in
// the main picture; the amplitude is the largest displacement of any point,
// in model lengths, 5 % of the model's extent to begin with. The frames are
// drawn from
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

class QDoubleSpinBox;
class QLabel;
class QPushButton;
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
    QDoubleSpinBox* Amplitude = nullptr;  // the largest displacement of a point

    // The columns of the table.
    enum Column { NumberColumn, Omega2Column, OmegaColumn, PeriodColumn, StepColumn, KindColumn };
    // The part of the model's extent the amplitude starts at.
    static constexpr double kAmplitudeShare = 0.05;
    // The rows the table shows at least.
    static constexpr int kRowsShown = 20;
    QPushButton *StopButton = nullptr, *ExportButton = nullptr, *CsvButton = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Fill();
    void FillRow(int row, const Mode& mode);
    // The amplitude at kAmplitudeShare of the model's extent.
    void ResetAmplitude();
    void MarkOutOfDate();
    // Enables the table and the exports as the analysis and the activities
    // under way allow.
    void ShowControls();
    void StartAnimation();
    void DrawFrame();
    void DisplaceForFrame();
    void ExportMode();
    void SaveCsv();
    // The factor of mode index's unit vector that moves its farthest-going
    // point by the amplitude chosen.
    Extended AmplitudeFactor(std::size_t index) const;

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
