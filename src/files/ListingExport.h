// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Export Listing: the present points as CSV for other programs, one row per
// point: slot, held (1 for the slots the run holds, 0 for those it moves),
// position and velocity, each number as ExactNumber writes it.

#include <string>

namespace quendrel {

inline constexpr const char* kListingHeader = "slot,held,x,y,z,u,v,w\n";

// The CSV text of the published state; slots above lastMoving are held.
std::string ListingCsv(int lastMoving);

// Writes ListingCsv through the safe file writer. Throws InOutError.
void ExportListing(const std::string& name, int lastMoving);

}  // namespace quendrel
