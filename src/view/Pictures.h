// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The taon picture, the spiral picture and the dispatch between them.

#include "view/Canvas.h"

namespace quendrel {

// The picture area of the main window: from (0, 0) to the window's outer
// width and the top edge of the bottom panel.
struct PictureArea {
    Canvas& canvas;
    int width;         // outer width of the main window
    int panTop;        // top edge of the bottom panel = height of the picture area
    bool showNumbers;  // the main window's "Show Numbers of Points"
};

// Blanks the picture area and leaves pen and brush black.
void ClearPicture(PictureArea& area);

// The model's gravons as coloured dots, with numbers and diagonal marks.
void DrawTaons(PictureArea& area);

// The 19-point spiral as a wire frame, turned in place by the increments.
void DrawSpiral(PictureArea& area);

// DrawSpiral while SpiralMode is set, DrawTaons otherwise.
void RedrawPicture(PictureArea& area);

}  // namespace quendrel
