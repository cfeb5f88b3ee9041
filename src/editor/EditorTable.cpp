// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorTable.h"

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {

namespace {

std::string HeadingText(int column, bool velocitiesView) {
    static const char* const kCoordinates[] = {"", "X", "Y", "Z"};
    static const char* const kVelocities[] = {"Velo", "u(x)", "u(y)", "u(z)"};
    if (velocitiesView)
        return kVelocities[column];
    // The corner heading depends on the scope, so the empty first entry of kCoordinates is never
    // returned.
    if (column == 0)
        return controls::Taoscope ? "Taons" : "Gravons";
    return kCoordinates[column];
}

// Column 0 holds the point number, so value columns count from 1: column 2 picks index 1, PosY or
// VelY. Column 0 must not get here, as its index would be -1.
Extended ValueOf(int column, int point, bool velocitiesView) {
    const PointArray<Extended>* const kPositions[] = {&PosX, &PosY, &PosZ};
    const PointArray<Extended>* const kVelocities[] = {&VelX, &VelY, &VelZ};
    const auto& values = velocitiesView ? kVelocities : kPositions;
    return (*values[column - 1])[point];
}

}  // namespace

std::string EditorTableText(int column, int row, bool velocitiesView) {
    if (row == 0)
        return HeadingText(column, velocitiesView);
    // Tested before IsGravon, so a point that is no gravon still shows its number.
    if (column == 0)
        return std::to_string(row);
    if (!IsGravon[row])
        return {};
    return FormatGeneral(ValueOf(column, row, velocitiesView));
}

}  // namespace quendrel
