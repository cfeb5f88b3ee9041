// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/StructureModel.h"

namespace quendrel::landscape {

// Loads one stored structure into a session's model: the law's scalars go straight into the model
// state, then presence and positions are gathered in local tables and handed over through the
// setters. Slots count from 1 and table rows from 0, so slot 5 fills row 4. Rows that no slot
// names stay absent.
void PutStructure(session::BoundSession& model, const LandscapeLaw& law,
                  const StructureRecord& structure) {
    ModelState& state = model.state().model;
    state.TimeStep = law.dt;
    Extended* parameters[] = {&state.A1, &state.B1, &state.A2, &state.B2, &state.C2,
                              &state.D2, &state.A3, &state.B3, &state.C3, &state.D3};
    // The order of the pointers above must match the order of law.parameters; a list shorter than
    // ten makes at() throw.
    for (std::size_t k = 0; k < 10; ++k) {
        *parameters[k] = law.parameters.at(k);
    }
    state.Taoscope = law.taoscope;
    state.Construction = law.construction;
    session::SlotFlags present{};
    session::PointTable positions{};
    // Coordinates lie in the order of movingSlots, three per point: k = 2 reads entries 6, 7 and
    // 8.
    for (std::size_t k = 0; k < law.movingSlots.size(); ++k) {
        const auto row = static_cast<std::size_t>(law.movingSlots[k] - 1);
        present[row] = true;
        positions[row] = {structure.positions.at(3 * k), structure.positions.at(3 * k + 1),
                          structure.positions.at(3 * k + 2)};
    }
    for (const HeldPoint& h : law.held) {
        const auto row = static_cast<std::size_t>(h.slot - 1);
        present[row] = true;
        positions[row] = {h.x, h.y, h.z};
    }
    model.SetPresent(present);
    model.SetPositions(positions);
    model.SetVelocities(session::PointTable{});
}

}  // namespace quendrel::landscape
