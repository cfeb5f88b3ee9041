// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/Global.h"
#include "view/CanvasCoordinates.h"
#include "view/DiagonalMarks.h"
#include "view/Pictures.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

// The points the taon picture looks at: 1..TaonCount, at most the 60 slots.
int LastTaon() {
    return std::clamp<int>(TaonCount, 0, kMaxTaons);
}

// Turns every gravon by Rot into Rotated* and projects it into Screen*.
// A gravon that cannot be placed on the screen is left out of the drawing.
ProjectedPoints ProjectGravons() {
    ProjectedPoints drawn{};
    for (int i = 1; i <= LastTaon(); ++i) {
        if (!IsGravon[i])
            continue;
        const TurnedPoint turned = Turn(ViewX[i], ViewY[i], ViewZ[i]);
        RotatedX[i] = turned.x;
        RotatedY[i] = turned.y;
        RotatedZ[i] = turned.z;
        drawn[i] = ProjectInto(i, RotatedX[i], RotatedZ[i]);
    }
    return drawn;
}

// Dot and label colour: by parity in Taoscope mode, aqua in Gravoscope mode.
Color TaonColor(int i) {
    if (!controls::Taoscope)
        return colors::Aqua;
    return i % 2 == 1 ? colors::Red : colors::Lime;
}

// A dot of 2x2 pixels with its top-left corner at the point.
void DrawDot(Canvas& canvas, int i) {
    const std::int64_t x = ScreenX[i], y = ScreenY[i];
    const Color color = TaonColor(i);
    PutPixel(canvas, x, y, color);
    PutPixel(canvas, x + 1, y, color);
    PutPixel(canvas, x, y + 1, color);
    PutPixel(canvas, x + 1, y + 1, color);
}

void DrawDots(Canvas& canvas, const ProjectedPoints& drawn) {
    const bool marks = !controls::Taoscope && controls::Diagonal;
    for (int i = 1; i <= LastTaon(); ++i) {
        if (!drawn[i])
            continue;
        DrawDot(canvas, i);
        if (marks && IsMarkPoint(i))
            DrawDiagonalMarks(canvas, i);
    }
}

// Numbers 2 pixels right of and below each dot, on the black brush.
void DrawLabels(Canvas& canvas, const ProjectedPoints& drawn) {
    for (int i = 1; i <= LastTaon(); ++i) {
        if (!drawn[i])
            continue;
        canvas.SetFontColor(TaonColor(i));
        PutText(canvas, std::int64_t{ScreenX[i]} + 2, std::int64_t{ScreenY[i]} + 2,
                std::to_string(i));
    }
}

}  // namespace

void DrawTaons(PictureArea& area) {
    RotationFromAngles();
    const ProjectedPoints drawn = ProjectGravons();
    ClearPicture(area);
    DrawDots(area.canvas, drawn);
    if (area.showNumbers)
        DrawLabels(area.canvas, drawn);
}

}  // namespace quendrel
