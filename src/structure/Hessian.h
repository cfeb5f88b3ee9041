// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Hessian of V over the coordinates of the moving points, by central
// differences of the exact forces (the accelerations are -grad V) in extended
// precision:
//   H[k][j] = -(a_k(x + h e_j) - a_k(x - h e_j)) / (2 h),
// then symmetrised. The step h = 1e-7 (model lengths) balances the two errors
// of the difference: the truncation error h^2/6 |d3 a| grows with h, and the
// law changes on lengths of about 0.015 (its shell walls), so it is about
// 1e-10 relative here; the rounding error eps |a| / h of forces summed in
// extended precision (eps = 1.08e-19) shrinks with h and is about 1e-12
// relative. The step is taken as the difference of the two rounded positions,
// so the rounding of x +- h does not enter the quotient. Far from the origin
// (|x| above about 9e5), where x + h would round back to x, the step grows
// with |x| to 2^-43 |x|, 2^20 units in x's last place: the difference of a
// model 1e60 across is then one of forces too, not 0 / 0.

#include <vector>

#include "model/Extended.h"
#include "structure/LawProbe.h"

namespace quendrel {

inline constexpr Extended kHessianStep = 1e-7L;

struct HessianResult {
    bool valid = false;  // the law could be evaluated at every displaced position
    std::size_t size = 0;
    std::vector<Extended> matrix;  // size x size, row after row, symmetrised
    // The largest difference between the two central differences of one
    // second derivative (H[k][j] and H[j][k] before symmetrising): a measure
    // of the truncation error.
    Extended asymmetry = 0;
    // The rounding error of one difference: eps times the largest sum of the
    // magnitudes of a point's pair forces, over h.
    Extended roundingError = 0;
    Extended At(std::size_t k, std::size_t j) const { return matrix[k * size + j]; }
};

// The Hessian at positions (laid out as MovingPositions); 2 x 3m force passes.
HessianResult CentralDifferenceHessian(const LawProbe& probe,
                                       const std::vector<Extended>& positions,
                                       Extended step = kHessianStep);

// The same Hessian a column at a time (two force passes each), so that a
// command that forms it can be stopped between two columns.
class HessianColumns {
  public:
    HessianColumns(const LawProbe& probe, std::vector<Extended> positions,
                   Extended step = kHessianStep);

    // Whether every column is formed, or a displaced position could not be
    // evaluated (the result is then not valid).
    bool Done() const { return failed_ || next_ == positions_.size(); }
    // Forms the next column; nothing once Done.
    void Next();
    // The Hessian, symmetrised; valid once Done without a failure.
    HessianResult Result() const;

  private:
    const LawProbe& probe_;
    std::vector<Extended> positions_;
    Extended step_;
    std::vector<Extended> raw_;  // the columns formed so far, before symmetrising
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace quendrel
