// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/WindowRunHost.h"

#include "app/MainForm.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "widgets/FrameThrottle.h"

namespace quendrel {

// The number goes unused: the frame callback calls PresentRun without arguments, and all three
// display requests share that one throttle.
void WindowRunHost::ShowStepNumber(Integer) {
    form_.RunFrames->Request();
}

void WindowRunHost::RedrawPicture() {
    form_.RunFrames->Request();
}

void WindowRunHost::RefreshListing() {
    form_.RunFrames->Request();
}

// Called directly, not through the throttle, since a dropped request would leave a gap in the
// records.
void WindowRunHost::RecordStep(Integer step) {
    form_.Undo->RecordStep();
    form_.AfterStep(step);
}

void WindowRunHost::ProcessMessages() {
    platform::ProcessMessages();
}

}  // namespace quendrel
