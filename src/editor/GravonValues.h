// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the gravon editor takes typed texts over into the model. Each text is
// converted and stored at once, in the order given, so a text that is no
// number stops the take-over with the earlier values stored. A text that is
// exactly what the editor shows for the value in force leaves that value as
// it is (ReadUnlessShown).

#include <array>
#include <string>

#include "model/Errors.h"
#include "model/ModelState.h"

namespace quendrel {

// The conversion error of a take-over, with the place of the failing text in
// the order of the take-over (0 for the first).
class TakeOverError : public ConversionError {
  public:
    TakeOverError(const ConversionError& error, int position)
        : ConversionError(error), position_(position) {}
    int position() const { return position_; }

  private:
    int position_;
};

// The texts of one point: X, Y, Z, then u(x), u(y), u(z).
struct PointTexts {
    std::string x, y, z;
    std::string ux, uy, uz;
};

// PosX[n], PosY[n], PosZ[n], VelX[n], VelY[n], VelZ[n] from the texts in that
// order, then IsGravon[n] := isGravon. Only the published copy changes. Throws
// TakeOverError.
void StorePoint(int n, const PointTexts& texts, bool isGravon);

// The texts of dt and the ten parameters in the order of kStateNumbers.
using NumberTexts = std::array<std::string, kStateNumberCount>;

// The numbers of the state (TimeStep, then A1, B1, A2, B2, C2, D2, A3, B3, C3,
// D3) from the texts. Throws TakeOverError, whose position is the place of
// the bad text in kStateNumbers.
void TakeOverNumbers(const NumberTexts& texts);

// The texts of dt and the ten parameters by name.
struct ParameterTexts {
    std::string dt;
    std::string a1, b1;
    std::string a2, b2, c2, d2;
    std::string a3, b3, c3, d3;
};

// The same as TakeOverNumbers with the texts by name.
void TakeOverParameters(const ParameterTexts& texts);

// For every gravon: the view and working positions := its position, the
// working velocity := its velocity. Other points keep their copies.
void SeedCopiesOfGravons();

}  // namespace quendrel
