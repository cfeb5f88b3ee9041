// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A structure as the landscape compares it: its V and the positions of its
// moving points, and what the law allows to be exchanged or moved without
// changing anything the law sees.
//
// The law's pair term takes its sign from the parity of the two slots (in
// Taoscope; in Gravoscope every pair has the same sign), so two moving points
// may be exchanged when their slots have the same parity (one class in
// Gravoscope, two in Taoscope). The two classes may be exchanged as wholes
// when no point is held, since a held point's partners would change sign, and
// when they are equal in number. The allowed rigid motions are those that fix
// every held point: all of them when none is held.

#include <array>
#include <vector>

namespace quendrel::landscape {

using Point3 = std::array<double, 3>;

struct LawSymmetry {
    std::vector<int> pointClass;   // of each moving point: 0 or 1
    bool classesExchange = false;  // the two classes may be swapped as wholes
    std::vector<Point3> held;      // the held points, which every motion fixes
};

// The symmetry of a law: taoscope, the slots of the moving points and the
// positions of the held ones.
LawSymmetry SymmetryOf(bool taoscope, const std::vector<int>& movingSlots,
                       const std::vector<Point3>& held);

struct StructureShape {
    double potential = 0;        // V
    std::vector<Point3> points;  // the moving points, in slot order
};

}  // namespace quendrel::landscape
