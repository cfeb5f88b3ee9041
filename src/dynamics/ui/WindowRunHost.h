// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the run loop asks of the main window after each step. The step's
// records (history, energy, trajectory) are taken at every step; what the
// window shows is brought to the screen at most once per frame of the screen
// (TMainForm::RunFrames), from the last completed step.

#include "dynamics/Integration.h"

namespace quendrel {

class TMainForm;

class WindowRunHost final : public RunHost {
  public:
    explicit WindowRunHost(TMainForm& form) : form_(form) {}

    // Each asks for the next frame (WindowFace::PresentRun): LTime shows the
    // step number only while the window shows the time; the run always
    // redraws the taon picture.
    void ShowStepNumber(Integer step) override;
    void RedrawPicture() override;
    void RefreshListing() override;
    // Lets every handler of the program run between two steps.
    void ProcessMessages() override;
    void RecordStep(Integer step) override;

  private:
    TMainForm& form_;
};

}  // namespace quendrel
