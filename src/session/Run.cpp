// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Run.h"

#include <algorithm>
#include <limits>

#include "dynamics/CheckedExtended.h"
#include "dynamics/Energy.h"
#include "dynamics/Integration.h"
#include "dynamics/PresentForces.h"
#include "model/Global.h"
#include "model/ModelState.h"

namespace quendrel::session {

namespace {

// What a step writes: the points with their working and view copies, the
// energy its velocity factors move and the kept force pass. Put back when the
// law fails in the middle of a step.
struct StepState {
    ModelState model;
    EnergyTransfers moved;
    KeptForcePass kept;

    static StepState Capture() { return {ModelState::Capture(), EnergyMoved, KeptForces}; }
    void Restore() const {
        model.Restore();
        EnergyMoved = moved;
        KeptForces = kept;
    }
};

}  // namespace

void Run::Observe(RunObserver& observer, Stage stage) {
    if (stage == Stage::Present) {
        observers_.push_back(&observer);
        return;
    }
    // recording_ is the index where the records end and the presenters begin. Inserting there
    // keeps both in order of registration: with R1, P1 and recording_ 1, a new record R2 gives R1,
    // R2, P1.
    observers_.insert(observers_.begin() + static_cast<std::ptrdiff_t>(recording_), &observer);
    ++recording_;
}

void Run::Forget(RunObserver& observer) {
    const auto found = std::find(observers_.begin(), observers_.end(), &observer);
    if (found == observers_.end())
        return;
    // Removing a record moves the boundary down by one. This has to be worked out before erase,
    // which invalidates the iterator.
    if (found - observers_.begin() < static_cast<std::ptrdiff_t>(recording_))
        --recording_;
    observers_.erase(found);
}

std::int64_t Run::Steps(std::int64_t count) {
    return Drive(count, {});
}

std::int64_t Run::UntilStopped() {
    return Drive(std::numeric_limits<std::int64_t>::max(), {});
}

std::int64_t Run::While(const std::function<bool()>& more) {
    return Drive(std::numeric_limits<std::int64_t>::max(), more);
}

std::int64_t Run::Drive(std::int64_t limit, const std::function<bool()>& more) {
    stop_.store(false);
    notNumbers_ = {NotNumberCount(), NotNumberParameters(), 0};
    // The destructor counts the result on every way out of the drive, also when a step fails or an
    // observer throws. After a failed step it sees the restored state.
    struct CountResult {
        NotNumbersOfRun& found;
        ~CountResult() { found.result = NotNumberCount(); }
    } countResult{notNumbers_};
    std::int64_t done = 0;
    // The limit is tested first, so more is not asked once it is reached, and a count of zero or
    // less does no step.
    while (done < limit && (!more || more())) {
        const StepState before = StepState::Capture();
        // Worked out before the step so that a failure can report it; StepNumber itself takes the
        // value only once the step has succeeded.
        const Integer next = NextStepNumber(StepNumber);
        try {
            AdvanceOneStep();
        } catch (const FloatingPointError& error) {
            before.Restore();
            ClearFloatingPointFlags();
            // done holds only completed steps, so a failure after two of them is reported as step
            // 3.
            throw StepFailed(error, done + 1, next);
        }
        StepNumber = next;
        ++done;
        const StepDone step{done, next};
        // Goes through a copy, so an observer may register or forget observers while it is called.
        // The change counts from the next step; one forgotten meanwhile is still called in this
        // pass and must live until then.
        for (RunObserver* observer : std::vector<RunObserver*>(observers_))
            observer->AfterStep(step);
        // Looked at after the observers, so a request made by one of them ends the drive with this
        // same step.
        if (stop_.load())
            break;
    }
    return done;
}

ProgressEvery::ProgressEvery(std::chrono::steady_clock::duration every, Report report)
    : every_(every),
      report_(std::move(report)),
      start_(std::chrono::steady_clock::now()),
      next_(start_ + every) {}

void ProgressEvery::AfterStep(const StepDone& step) {
    const auto now = std::chrono::steady_clock::now();
    if (!report_ || now < next_)
        return;
    report_(step.ofRun, std::chrono::duration<double>(now - start_).count());
    // The due time moves on from the old due time, not from now. With one second between reports
    // and a first step ending at 3.5 s, it goes from 1 to 2, so the next steps report too until it
    // has caught up.
    next_ += every_;
}

}  // namespace quendrel::session
