// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/BasinHopping.h"

#include <chrono>
#include <cmath>

#include "landscape/HopRandom.h"
#include "model/Global.h"
#include "structure/MovingPoints.h"
#include "structure/Stability.h"

namespace quendrel::landscape {

namespace {

// The moving points at positions, every other slot as it is.
void PlaceMoving(session::Session& session, const std::vector<int>& slots,
                 const std::vector<Extended>& positions) {
    PointPositions places{PosX, PosY, PosZ};
    // The list holds x, y, z for each slot in slot-list order: slots[2] takes positions[6], [7]
    // and [8].
    for (std::size_t k = 0; k < slots.size(); ++k) {
        places.x[slots[k]] = positions[3 * k];
        places.y[slots[k]] = positions[3 * k + 1];
        places.z[slots[k]] = positions[3 * k + 2];
    }
    session.PlacePoints(places);
}

// The modes come in ascending order, so the first internal one is the lowest; 0 is returned when
// there is none.
Extended LowestInternalOmega2(const StabilityResult& stability) {
    for (const Mode& mode : stability.modes) {  // ascending
        if (mode.kind == ModeKind::Internal) {
            return mode.omega2;
        }
    }
    return 0;
}

// When stopped is true the other fields are not filled. Otherwise potential and positions say
// where Relax ended, and minimum is set only if that place passed the stability test too.
struct Relaxed {
    bool stopped = false;
    Extended potential = 0;
    std::vector<Extended> positions;
    std::optional<StructureRecord> minimum;  // where the result is one
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaves the session's model where Relax ended, even after a stop. The next call places every
// moving point again from its own start, so nothing carries over from one hop to the next.
Relaxed RelaxFrom(session::Session& session, const std::vector<Extended>& start,
                  const HopSettings& settings, const std::function<bool()>& more,
                  std::int64_t walker, std::int64_t hop, HopTimes& times) {
    const MovingPoints moving = CurrentMovingPoints();
    PlaceMoving(session, moving.slotList, start);
    Relaxed relaxed;
    const auto relaxStart = std::chrono::steady_clock::now();
    const RelaxResult result = session.Relax(settings.relax, [&] {
        // Once more() has said no, it is not asked again and the stop stands, whatever it would
        // answer later.
        relaxed.stopped = relaxed.stopped || !more();
        return !relaxed.stopped;
    });
    times.relax += SecondsSince(relaxStart);
    if (relaxed.stopped) {
        return relaxed;
    }
    relaxed.potential = result.potential;
    relaxed.positions = MovingPositions(moving);
    // Potential and positions go back without a minimum here: Hop rejects such a result, while
    // Resume still takes it as the walker's start.
    if (result.outcome != RelaxOutcome::Converged) {
        return relaxed;
    }
    // Only a minimum stable along every internal mode is a structure: one
    // with flat modes (a point drifted out of the others' reach, where the
    // law is flat to well below fmax) is a stretch of the law, not a well.
    const auto analysisStart = std::chrono::steady_clock::now();
    const StabilityResult stability = session.Analyse(settings.relax.fmax);
    times.analysis += SecondsSince(analysisStart);
    if (stability.verdict != Verdict::Minimum || stability.flatCount > 0) {
        return relaxed;
    }
    StructureRecord found;
    found.potential = result.potential;
    found.largestForce = static_cast<double>(result.largestForce);
    found.verdict = VerdictText(stability);
    found.lowestOmega2 = static_cast<double>(LowestInternalOmega2(stability));
    found.firstWalker = walker;
    found.firstHop = hop;
    found.positions = relaxed.positions;
    relaxed.minimum = found;
    return relaxed;
}

// A fall or a level move is taken without drawing a number. A rise of 0.2 at temperature 0.1 is
// taken with probability exp(-2), about 0.135; at temperature 0 no rise is.
bool Metropolis(Extended rise, Extended temperature, HopRandom& random) {
    if (rise <= 0) {
        return true;
    }
    return temperature > 0 && random.Uniform() < std::exp(static_cast<double>(-rise / temperature));
}

}  // namespace

// Session and database are kept as pointers and not owned, so both must outlive the walker.
BasinWalker::BasinWalker(session::Session& session, LandscapeDatabase& database, WalkerRecord state,
                         const HopSettings& settings)
    : session_(&session), database_(&database), state_(std::move(state)), settings_(settings) {}

std::optional<BasinWalker> BasinWalker::Resume(session::Session& session,
                                               LandscapeDatabase& database, std::int64_t index,
                                               const HopSettings& settings,
                                               const std::function<bool()>& more) {
    // A stored walker goes on from its recorded place, with no new Relax.
    if (auto stored = database.Walker(index)) {
        return BasinWalker(session, database, *stored, settings);
    }
    WalkerRecord start;
    start.walker = index;
    start.seed = settings.seed;
    HopTimes times;
    // The start counts as hop 0, and its time goes into a local HopTimes, so times() covers hops
    // alone.
    const Relaxed relaxed =
        RelaxFrom(session, MovingPositions(CurrentMovingPoints()), settings, more, index, 0, times);
    if (relaxed.stopped) {
        return std::nullopt;
    }
    start.potential = relaxed.potential;
    start.positions = relaxed.positions;
    // RecordHop works on its own copy of the record, so standsOn has to be set here as well. It
    // stays empty when the start is no minimum; the walker then has a potential and positions but
    // no structure.
    const auto id = database.RecordHop(relaxed.minimum, start, true);
    start.standsOn = id;
    return BasinWalker(session, database, start, settings);
}

std::optional<HopResult> BasinWalker::Hop(const std::function<bool()>& more) {
    const auto hopStart = std::chrono::steady_clock::now();
    const std::int64_t hop = state_.hops + 1;
    // The generator is made anew from the hop's number. A hop that was stopped did not advance
    // state_.hops, so trying it again draws the same displacements.
    HopRandom random(settings_.seed, static_cast<std::uint64_t>(state_.walker),
                     static_cast<std::uint64_t>(hop));
    std::vector<Extended> start = state_.positions;
    for (Extended& coordinate : start) {
        // With a step size of 0.5 a coordinate shifts by at least -0.5 and by less than 0.5.
        coordinate += settings_.stepSize * static_cast<Extended>(random.Signed());
    }
    const Relaxed relaxed =
        RelaxFrom(*session_, start, settings_, more, state_.walker, hop, times_);
    if (relaxed.stopped) {
        return std::nullopt;
    }
    WalkerRecord next = state_;
    next.hops = hop;
    // The minimum is tested first, so a rejected result never reaches Metropolis. Its draw, when
    // one is needed, comes after those of all coordinates; changing that order would change every
    // search for a given seed.
    const bool accepted = relaxed.minimum && Metropolis(relaxed.potential - state_.potential,
                                                        settings_.temperature, random);
    if (accepted) {
        next.potential = relaxed.potential;
        next.positions = relaxed.positions;
    }
    const auto id = database_->RecordHop(relaxed.minimum, next, accepted);
    if (accepted) {
        next.standsOn = id;
    }
    // Only after RecordHop has returned: if it throws, the walker still stands where the database
    // says.
    state_ = next;
    times_.total += SecondsSince(hopStart);
    // A declined minimum is stored and linked all the same; a rejected result leaves only the
    // higher hop count.
    if (!relaxed.minimum) {
        return HopResult::Rejected;
    }
    return accepted ? HopResult::Accepted : HopResult::Declined;
}

}  // namespace quendrel::landscape
