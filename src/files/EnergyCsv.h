// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy of a run as CSV: one row per recorded step with the kinetic,
// potential and total energy and the energy removed by cooling and added by
// warming so far, each number as ExactNumber writes it. The energy window's
// series adds a last column, the event after which a sample starts a new
// balance (empty for the other samples), so that the balance can be rebuilt
// from the file; the batch runner's record has no events and no such column.

#include <cstdint>
#include <string>
#include <vector>

#include "files/GrowingFile.h"
#include "model/Extended.h"

namespace quendrel {

inline constexpr const char* kEnergyHeader = "step,K,V,E,removed,added\n";
inline constexpr const char* kEnergyEventsHeader = "step,K,V,E,removed,added,event\n";

struct EnergyRow {
    std::int64_t step = 0;
    Extended kinetic = 0, potential = 0, total = 0;
    Extended removed = 0, added = 0;
    std::string event = {};  // written by EnergyCsvWithEvents only
};

std::string EnergyCsvRow(const EnergyRow& row);

// The header and every row.
std::string EnergyCsv(const std::vector<EnergyRow>& rows);
// The same with the event column; written by the energy window's Save. A
// name with a comma, a quote or a line break is quoted as CSV quotes it.
std::string EnergyCsvWithEvents(const std::vector<EnergyRow>& rows);

// An energy series being recorded: a row every `every` steps, written as the
// run goes, under a temporary name until Finish.
class EnergyFile {
  public:
    // Starts the file with its header. every >= 1. Throws InOutError.
    EnergyFile(const std::string& name, std::int64_t every);

    // Whether the row of step is to be recorded.
    bool Wants(std::int64_t step) const { return step % every_ == 0; }
    // Writes the row. Throws InOutError, after which the file is abandoned.
    void Record(const EnergyRow& row) { file_.Append(EnergyCsvRow(row)); }

    void Finish() { file_.Finish(); }
    void Abandon() { file_.Abandon(); }
    const std::string& name() const { return file_.name(); }

  private:
    GrowingFile file_;
    std::int64_t every_;
};

}  // namespace quendrel
