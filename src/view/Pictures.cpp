// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Pictures.h"

#include "model/Global.h"

namespace quendrel {

void ClearPicture(PictureArea& area) {
    area.canvas.SetPenColor(colors::Black);
    // The brush stays black afterwards because TextOut fills the box behind each number with the
    // brush colour; the pictures rely on that.
    area.canvas.SetBrushColor(colors::Black);
    area.canvas.FillRect(0, 0, area.width, area.panTop);
}

void RedrawPicture(PictureArea& area) {
    if (SpiralMode) {
        DrawSpiral(area);
    } else {
        DrawTaons(area);
    }
}

}  // namespace quendrel
