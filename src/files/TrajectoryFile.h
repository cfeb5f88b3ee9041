// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A trajectory in the Extended XYZ format that ASE, OVITO and VMD read: one
// frame per recorded step with the present points as atoms of species "X" (a
// dummy atom), their positions, their velocities ("vel"), their slot numbers
// ("slot") and whether the run holds them ("held"), and the step number in
// the comment line ("step=N").

#include <cstdint>
#include <string>

#include "files/GrowingFile.h"

namespace quendrel {

// One frame of the published state; slots above lastMoving are held.
std::string TrajectoryFrame(std::int64_t step, int lastMoving);
// The same with other key=value fields in the comment line than the step.
std::string TrajectoryFrame(const std::string& fields, int lastMoving);

// A trajectory being recorded: a frame every `every` steps, written as the
// run goes, under a temporary name until Finish.
class TrajectoryFile {
  public:
    // Starts the file. every >= 1. Throws InOutError.
    TrajectoryFile(const std::string& name, std::int64_t every);

    // Writes the frame of step when step is a multiple of every, or always
    // (the first frame of a recording started in the window).
    // Throws InOutError, after which the file is abandoned.
    void Record(std::int64_t step, int lastMoving, bool always = false);

    // Gives the file its name. Throws InOutError.
    void Finish() { file_.Finish(); }
    void Abandon() { file_.Abandon(); }
    std::int64_t every() const { return every_; }
    const std::string& name() const { return file_.name(); }

  private:
    GrowingFile file_;
    std::int64_t every_;
};

}  // namespace quendrel
