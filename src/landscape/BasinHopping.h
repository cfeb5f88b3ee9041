// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One basin-hopping walker on the engine's published state. A hop moves each
// coordinate of each moving point by up to the step size at random (held
// points stay), relaxes, and keeps the minimum it reaches in the database;
// the walker moves there by the Metropolis rule on V at the temperature. A
// hop whose result is not a minimum stable along every internal mode by the
// stability verdict, or where the law raises, is rejected: nothing is stored
// but the hop's count.

#include <cstdint>
#include <functional>

#include "landscape/LandscapeDatabase.h"
#include "session/Session.h"
#include "structure/Relax.h"

namespace quendrel::landscape {

struct HopSettings {
    std::uint64_t seed = 1;
    Extended temperature = 0;
    Extended stepSize = 0;
    RelaxOptions relax;
};

// What a hop did, for progress reports.
enum class HopResult { Accepted, Declined, Rejected };

// Where a walker's time went, in seconds of wall time.
struct HopTimes {
    double relax = 0;     // Relax
    double analysis = 0;  // the stability analysis of what Relax reached
    double total = 0;     // the hops whole, the database's transactions too
};

class BasinWalker {
  public:
    // The walker of that index from the database, or a new one from the
    // session's model (its start relaxed and, where a minimum, stored).
    // Returns none when more() stopped the start's Relax.
    static std::optional<BasinWalker> Resume(session::Session& session, LandscapeDatabase& database,
                                             std::int64_t index, const HopSettings& settings,
                                             const std::function<bool()>& more);

    // One hop, recorded in one transaction; none (and nothing recorded) when
    // more() stopped its Relax.
    std::optional<HopResult> Hop(const std::function<bool()>& more);

    std::int64_t hopsDone() const { return state_.hops; }
    const HopTimes& times() const { return times_; }

  private:
    BasinWalker(session::Session& session, LandscapeDatabase& database, WalkerRecord state,
                const HopSettings& settings);

    session::Session* session_;
    LandscapeDatabase* database_;
    WalkerRecord state_;
    HopSettings settings_;
    HopTimes times_;
};

}  // namespace quendrel::landscape
