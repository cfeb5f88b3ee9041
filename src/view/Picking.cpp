// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Picking.h"

#include <algorithm>

#include "model/Global.h"

namespace quendrel {

int PointAtPixel(int x, int y) {
    if (SpiralMode)
        return 0;
    for (int i = std::clamp<int>(TaonCount, 0, kMaxTaons); i >= 1; --i) {
        if (!IsGravon[i])
            continue;
        const long dx = static_cast<long>(x) - ScreenX[i];
        const long dy = static_cast<long>(y) - ScreenY[i];
        // The dot covers the stored position and one more pixel right and down: with ScreenX[i] =
        // 100, columns 100 and 101 hit, while 99 and 102 miss.
        if (dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1)
            return i;
    }
    return 0;
}

}  // namespace quendrel
