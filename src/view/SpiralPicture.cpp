// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>

#include "model/Global.h"
#include "view/Pictures.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

// Number of points of the spiral.
constexpr int kSpiralPoints = 19;

// A line of the frame from a point to an earlier point it rests on.
struct FrameLine {
    int point, partner;
};

// Each point closes a tetrahedron with three earlier points; from point 6 on
// they are two hub points and the point just before it.
constexpr std::array<FrameLine, 51> kFrame{{
    {2, 1},                        //
    {3, 2},   {3, 1},              //
    {4, 1},   {4, 2},   {4, 3},    //
    {5, 1},   {5, 2},   {5, 3},    //
    {6, 1},   {6, 2},   {6, 5},    //
    {7, 1},   {7, 2},   {7, 6},    //
    {8, 2},   {8, 6},   {8, 7},    //
    {9, 2},   {9, 6},   {9, 8},    //
    {10, 2},  {10, 8},  {10, 9},   //
    {11, 2},  {11, 8},  {11, 10},  //
    {12, 2},  {12, 10}, {12, 11},  //
    {13, 2},  {13, 10}, {13, 12},  //
    {14, 10}, {14, 12}, {14, 13},  //
    {15, 10}, {15, 12}, {15, 14},  //
    {16, 10}, {16, 14}, {16, 15},  //
    {17, 10}, {17, 14}, {17, 16},  //
    {18, 10}, {18, 16}, {18, 17},  //
    {19, 10}, {19, 16}, {19, 18},  //
}};

// The spine 1-2-10-16 is white, the rest of the frame red.
Color LineColor(const FrameLine& line) {
    const bool spine = (line.point == 2 && line.partner == 1) ||
                       (line.point == 10 && line.partner == 2) ||
                       (line.point == 16 && line.partner == 10);
    return spine ? colors::White : colors::Red;
}

void DrawFrame(Canvas& canvas, const ProjectedPoints& projected) {
    for (const FrameLine& line : kFrame) {
        if (!projected[line.point] || !projected[line.partner])
            continue;
        canvas.SetPenColor(LineColor(line));
        canvas.MoveTo(ScreenX[line.point], ScreenY[line.point]);
        canvas.LineTo(ScreenX[line.partner], ScreenY[line.partner]);
    }
}

// Numbers exactly at the points, on the black brush.
void DrawNumbers(Canvas& canvas, const ProjectedPoints& projected) {
    canvas.SetFontColor(colors::Lime);
    for (int k = 1; k <= kSpiralPoints; ++k) {
        if (projected[k])
            canvas.TextOut(ScreenX[k], ScreenY[k], std::to_string(k));
    }
}

}  // namespace

void DrawSpiral(PictureArea& area) {
    RotationFromIncrements();
    ClearPicture(area);
    if (FigureKind != 1)
        return;
    ProjectedPoints projected;
    TurnAndProject(kSpiralPoints, projected);
    DrawFrame(area.canvas, projected);
    if (area.showNumbers)
        DrawNumbers(area.canvas, projected);
}

}  // namespace quendrel
