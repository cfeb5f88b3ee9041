// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/DiagonalMarks.h"

#include <array>
#include <cstdint>

#include "model/Global.h"
#include "view/CanvasCoordinates.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

// Mark point i, its partner j across the edge, and the further points k, l.
struct MarkPoints {
    int i, j, k, l;
};

constexpr std::array<MarkPoints, 8> kMarks{{
    {7, 13, 19, 1},
    {8, 14, 20, 2},
    {9, 15, 21, 3},
    {10, 16, 22, 4},
    {11, 17, 23, 5},
    {12, 18, 24, 6},
    {53, 54, 55, 56},
    {58, 59, 60, 57},
}};

const MarkPoints* FindMark(int i) {
    for (const MarkPoints& mark : kMarks) {
        if (mark.i == i)
            return &mark;
    }
    return nullptr;
}

// Half the sum of two screen coordinates; the sum is formed in 64 bits so it
// cannot overflow.
Extended MiddleOfPixels(std::int64_t a, std::int64_t b) {
    return static_cast<Extended>(a + b) / 2;
}

Extended MiddleTo(Extended a, std::int64_t b) {
    return (a + static_cast<Extended>(b)) / 2;
}

std::int64_t Pixel(Extended v) {
    return static_cast<std::int64_t>(RoundHalfEven(v));
}

// A yellow pixel halfway between the midpoint (mx, my) and point p.
void HalfwayPixel(Canvas& canvas, Extended mx, Extended my, int p) {
    PutPixel(canvas, Pixel(MiddleTo(mx, ScreenX[p])), Pixel(MiddleTo(my, ScreenY[p])),
             colors::Yellow);
}

}  // namespace

bool IsMarkPoint(int i) {
    return FindMark(i) != nullptr;
}

void DrawDiagonalMarks(Canvas& canvas, int i) {
    const MarkPoints* mark = FindMark(i);
    if (mark == nullptr)
        return;
    const Extended mx = MiddleOfPixels(ScreenX[mark->i], ScreenX[mark->j]);
    const Extended my = MiddleOfPixels(ScreenY[mark->i], ScreenY[mark->j]);
    PutPixel(canvas, Pixel(mx), Pixel(my), colors::Yellow);
    for (int p : {mark->i, mark->j, mark->k, mark->l})
        HalfwayPixel(canvas, mx, my, p);
}

}  // namespace quendrel
