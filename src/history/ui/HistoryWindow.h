// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// View > History (F4): a window with a slider over the steps of the current
// history and a box to type a step into. While it shows a step other than the last, the main
// picture and listing show that step, reproduced exactly, and Go is disabled; "Continue from here"
// makes that step the current state; closing the window shows the current state again. From here
// the history is written as a movie. What the main window shows is the window face's
// (app/WindowFace.h).

#include <cstdint>
#include <memory>

#include <QDialog>

#include "history/Replay.h"
#include "model/Extended.h"
#include "platform/Platform.h"

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace quendrel {

class ModelUndo;
class MovieExport;

class HistoryWindow : public QDialog {
    Q_OBJECT

  public:
    explicit HistoryWindow(ModelUndo& undo);
    ~HistoryWindow() override;

    // Shows the window at the last step of the history.
    void ShowHistory();
    // Shows position in the main window (the last one shows the current state).
    void ShowPosition(std::int64_t position);
    void ContinueFromHere();
    // "Export Movie...": asks for the file (a question before replacing one)
    // and writes the steps From..To of the history, one frame every Every
    // steps, to it (.mp4, or numbered PNG files beside it without ffmpeg).
    // The export under way, or nullptr when the dialog was cancelled.
    MovieExport* ChooseMovieFile();

    QSlider* Slider = nullptr;    // over the positions of the history
    QSpinBox* StepBox = nullptr;  // the step shown, to be typed
    QLabel* StepLabel = nullptr;
    QPushButton* ContinueButton = nullptr;
    QPushButton* MovieButton = nullptr;
    QSpinBox* Every = nullptr;
    // The range of the movie, in step numbers as the label shows them.
    QSpinBox* From = nullptr;
    QSpinBox* To = nullptr;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void Refresh();
    void ShowCurrent();
    // The slider and the buttons as the activities under way allow.
    void ShowButtons();
    MovieExport* ExportMovie(const QString& file);
    std::int64_t PositionOf(Integer step) const;
    Integer StepAt(std::int64_t position) const;

    ModelUndo& undo_;
    std::unique_ptr<Replayer> replayer_;
    platform::FileDialogMemory movieMemory_;
    bool showingPast_ = false;
    bool placed_ = false;
    bool typingStep_ = false;  // StepBox holds typing not yet taken
};

}  // namespace quendrel
