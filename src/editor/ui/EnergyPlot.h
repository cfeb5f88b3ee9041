#pragma once

// The editor's illustration: the pair potential U(r) of the interaction law
// and its radial factor F(r) = -dU/dr over r, for the shell lengths of the
// square figure, in both scopes.

#include <QPixmap>
#include <QSize>

namespace quendrel {

QPixmap EnergyPlotPixmap(QSize size);

}  // namespace quendrel
