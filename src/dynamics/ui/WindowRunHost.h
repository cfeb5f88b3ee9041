#pragma once

// What the run loop asks of the main window after each step.

#include "dynamics/Integration.h"

namespace quendrel {

class TMainForm;

class WindowRunHost final : public RunHost {
  public:
    explicit WindowRunHost(TMainForm& form) : form_(form) {}

    // LTime shows the step number only while the window shows the time.
    void ShowStepNumber(Integer step) override;
    // The run always redraws the taon picture.
    void RedrawPicture() override;
    void RefreshListing() override;
    // Lets every handler of the program run between two steps.
    void ProcessMessages() override;
    void RecordStep(Integer step) override;

  private:
    TMainForm& form_;
};

}  // namespace quendrel
