// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's illustration: the curves of the pair potential U(r) of the
// interaction law and of its radial factor F(r) = -dU/dr over r, for the
// shell lengths of the square figure, in both scopes.

#include <array>

#include <QPixmap>
#include <QSize>

#include "model/Extended.h"

namespace quendrel {

// The shell lengths of the illustration: those of the square figure.
inline constexpr std::array<Extended, 3> kIllustrationShells = {0.3L, 0.671L, 1.2L};

QPixmap PotentialCurvesPixmap(QSize size);

}  // namespace quendrel
