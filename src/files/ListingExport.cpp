// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ListingExport.h"

#include "files/ExactNumber.h"
#include "files/ReplaceFile.h"
#include "model/Global.h"

namespace quendrel {

// Builds the whole CSV text in memory from the global point arrays before ReplaceFileContents is
// handed any of it.
std::string ListingCsv(int lastMoving) {
    std::string text = kListingHeader;
    for (int i = 1; i <= std::min(TaonCount, kMaxTaons); ++i) {
        // Skipped slots leave gaps, so the first field is the slot and not a row count.
        if (!IsGravon[i])
            continue;
        // With lastMoving 3, slot 3 gets 0 and slot 4 gets 1.
        text += std::to_string(i) + (i > lastMoving ? ",1" : ",0");
        for (Extended value : {PosX[i], PosY[i], PosZ[i], VelX[i], VelY[i], VelZ[i]})
            text.append(",").append(ExactNumber(value));
        text += "\n";
    }
    return text;
}

void ExportListing(const std::string& name, int lastMoving) {
    ReplaceFileContents(name, ListingCsv(lastMoving));
}

}  // namespace quendrel
