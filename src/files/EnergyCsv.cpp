// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/EnergyCsv.h"

#include "files/ExactNumber.h"

namespace quendrel {

// Turns energy rows into CSV text, for a whole series at once or row by row into a growing file.
// EnergyCsvRow formats the step and five energies and ends the line; the other writers build on
// it, so its column order must match both headers.
std::string EnergyCsvRow(const EnergyRow& row) {
    std::string text = std::to_string(row.step);
    for (Extended value : {row.kinetic, row.potential, row.total, row.removed, row.added})
        text.append(",").append(ExactNumber(value));
    return text + "\n";
}

std::string EnergyCsv(const std::vector<EnergyRow>& rows) {
    std::string text = kEnergyHeader;
    for (const EnergyRow& row : rows)
        text += EnergyCsvRow(row);
    return text;
}

namespace {

// Quotes only where needed and doubles inner quotes: a,"b" becomes "a,""b""".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace

std::string EnergyCsvWithEvents(const std::vector<EnergyRow>& rows) {
    std::string text = kEnergyEventsHeader;
    for (const EnergyRow& row : rows) {
        std::string line = EnergyCsvRow(row);
        // Takes off the line end so that the event can follow as the last column.
        line.pop_back();
        text.append(line).append(",").append(CsvField(row.event)).append("\n");
    }
    return text;
}

// An interval below 1 becomes 1, because Wants takes the remainder by every_ and zero would be
// undefined.
EnergyFile::EnergyFile(const std::string& name, std::int64_t every)
    : file_(name), every_(every < 1 ? 1 : every) {
    file_.Append(kEnergyHeader);
}

}  // namespace quendrel
