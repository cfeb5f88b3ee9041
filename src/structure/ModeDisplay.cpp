// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ModeDisplay.h"

#include <cmath>
#include <numbers>

#include "files/ExactNumber.h"
#include "model/Global.h"

namespace quendrel {

// Works on a copy of the positions published now, not those of the analysis, so the two should
// agree. An index past the last mode gives the copy undisplaced.
PointPositions DisplacedAlongMode(const StabilityResult& result, std::size_t index,
                                  Extended amplitude, Extended phase) {
    PointPositions shown{PosX, PosY, PosZ};
    if (index >= result.modes.size())
        return shown;
    // With amplitude 0.1, a phase of pi/2 shifts each point by 0.1 times its mode components, and
    // a phase of 0 leaves it in place.
    const Extended factor = amplitude * std::sin(phase);
    const std::vector<Extended>& mode = result.modes[index].vector;
    for (std::size_t n = 0; n < result.slotList.size(); ++n) {
        const int i = result.slotList[n];
        shown.x[i] += factor * mode[3 * n];
        shown.y[i] += factor * mode[3 * n + 1];
        shown.z[i] += factor * mode[3 * n + 2];
    }
    return shown;
}

PointPositions PlacedAt(const std::vector<int>& slotList, const std::vector<Extended>& positions) {
    PointPositions shown{PosX, PosY, PosZ};
    // The second condition stops at the last complete triple: with three slots and seven values,
    // the third point keeps its published position.
    for (std::size_t n = 0; n < slotList.size() && 3 * n + 2 < positions.size(); ++n) {
        const int i = slotList[n];
        shown.x[i] = positions[3 * n];
        shown.y[i] = positions[3 * n + 1];
        shown.z[i] = positions[3 * n + 2];
    }
    return shown;
}

// Modes of any other kind return the defaults, so the rounding left in their omega2 never shows up
// as a frequency or a period.
ModeFrequency FrequencyOf(const Mode& mode, Extended dt) {
    ModeFrequency frequency;
    if (mode.kind != ModeKind::Internal)
        return frequency;
    // The sign goes into imaginary, so the root stays real: omega2 = -4 gives omega 2, imaginary
    // and without a period. With omega2 = 4 and dt = 0.01 the period is 2 pi / 0.02, about 314
    // steps.
    frequency.omega = std::sqrt(std::fabs(mode.omega2));
    frequency.imaginary = mode.omega2 < 0;
    frequency.hasPeriod = mode.omega2 > 0 && dt > 0;
    if (frequency.hasPeriod)
        frequency.periodSteps = 2 * std::numbers::pi_v<Extended> / (frequency.omega * dt);
    return frequency;
}

std::string OmegaText(const ModeFrequency& frequency) {
    return ExactNumber(frequency.omega) + (frequency.imaginary ? "i" : "");
}

// Periods use the TimeStep in force at the time of the call. A mode without a period leaves its
// last field empty, so the row ends in a comma.
std::string EigenvaluesCsv(const StabilityResult& result) {
    std::string text = "# " + VerdictText(result) + "\nindex,omega2,kind,omega,period\n";
    for (std::size_t k = 0; k < result.modes.size(); ++k) {
        const ModeFrequency frequency = FrequencyOf(result.modes[k], TimeStep);
        text += std::to_string(k + 1) + "," + ExactNumber(result.modes[k].omega2) + "," +
                ModeKindName(result.modes[k].kind) + "," + OmegaText(frequency) + "," +
                (frequency.hasPeriod ? ExactNumber(frequency.periodSteps) : std::string()) + "\n";
    }
    return text;
}

std::string ModeAnimationXyz(const StabilityResult& result, std::size_t index, Extended amplitude,
                             int frames) {
    // Each frame opens with this count, so it must use the same range and the same IsGravon test
    // as the loop that writes the points.
    int present = 0;
    for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i)
        present += IsGravon[i] ? 1 : 0;
    std::vector<bool> moving(kMaxTaons + 1, false);
    for (int i : result.slotList)
        moving[i] = true;
    // An index out of range is written with omega2 0, matching the undisplaced frames
    // DisplacedAlongMode then returns.
    const Extended omega2 = index < result.modes.size() ? result.modes[index].omega2 : 0;
    std::string text;
    for (int f = 0; f < frames; ++f) {
        // The product is formed in extended precision before the division, so f / frames is never
        // an integer quotient. With 24 frames, frame 6 is at pi/2; frame 23 stops one step short
        // of the full period, so a looping viewer shows no frame twice.
        const Extended phase = 2 * std::numbers::pi_v<Extended> * f / frames;
        const PointPositions shown = DisplacedAlongMode(result, index, amplitude, phase);
        text +=
            std::to_string(present) +
            "\nProperties=species:S:1:pos:R:3:slot:I:1:held:L:1 mode=" + std::to_string(index + 1) +
            " omega2=" + ExactNumber(omega2) + " frame=" + std::to_string(f) + " pbc=\"F F F\"\n";
        for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i) {
            if (!IsGravon[i])
                continue;
            text += "X";
            for (Extended value : {shown.x[i], shown.y[i], shown.z[i]})
                text.append(" ").append(ExactNumber(value));
            text.append(" ").append(std::to_string(i)).append(moving[i] ? " F\n" : " T\n");
        }
    }
    return text;
}

}  // namespace quendrel
