// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TrajectoryFile.h"

#include "files/ExactNumber.h"
#include "model/Global.h"

namespace quendrel {

namespace {

// The columns each atom line must carry, in this order: one string, three position and three
// velocity reals, an integer slot and a T or F flag.
constexpr const char* kProperties = "Properties=species:S:1:pos:R:3:vel:R:3:slot:I:1:held:L:1";

// Uses the same bound and IsGravon test as the loop in TrajectoryFrame, because the count heading
// a frame must equal the number of its atom lines.
int PresentCount() {
    int count = 0;
    for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i)
        count += IsGravon[i] ? 1 : 0;
    return count;
}

}  // namespace

std::string TrajectoryFrame(std::int64_t step, int lastMoving) {
    return TrajectoryFrame("step=" + std::to_string(step), lastMoving);
}

std::string TrajectoryFrame(const std::string& fields, int lastMoving) {
    std::string text =
        std::to_string(PresentCount()) + "\n" + kProperties + " " + fields + " pbc=\"F F F\"\n";
    for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i) {
        if (!IsGravon[i])
            continue;
        text += "X";
        for (Extended value : {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]})
            text.append(" ").append(ExactNumber(value));
        // Absent slots are skipped, so the slot number is written out. With lastMoving 3, slot 3
        // ends in F and slot 4 in T.
        text.append(" ").append(std::to_string(i)).append(i > lastMoving ? " T\n" : " F\n");
    }
    return text;
}

TrajectoryFile::TrajectoryFile(const std::string& name, std::int64_t every)
    : file_(name), every_(every < 1 ? 1 : every) {}

// With every_ at 10, steps 0, 10 and 20 are written, and step 7 only when always is set.
void TrajectoryFile::Record(std::int64_t step, int lastMoving, bool always) {
    if (always || step % every_ == 0)
        file_.Append(TrajectoryFrame(step, lastMoving));
}

}  // namespace quendrel
