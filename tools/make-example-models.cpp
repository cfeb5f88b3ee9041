// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the example models shipped beside lattice60 in models/: the square
// and the tetrahedral spiral of the View menu as models, and two and three
// points resting at the deepest minimum of the pair law (Gravoscope, the
// default parameters). Run once by hand when the examples change:
//
//   cmake --build build --target quendrel_make_examples
//   build/quendrel_make_examples models/

#include <cstdio>
#include <string>

#include "dynamics/Energy.h"
#include "dynamics/InteractionLaw.h"
#include "figures/Figures.h"
#include "figures/SquareFigure.h"
#include "files/ModelFile.h"
#include "model/Global.h"

namespace {

using namespace quendrel;

// An empty model with dt and the parameters every example starts with.
void EmptyModel() {
    ResetGlobalState();
    TaonCount = 60;
    BuildSquareFigure();  // sets the default parameters, then is cleared
    for (int i = 1; i <= 4; ++i)
        IsGravon[i] = 0;
    for (PointArray<Extended>* a :
         {&PosX, &PosY, &PosZ, &NewPosX, &NewPosY, &NewPosZ, &ViewX, &ViewY, &ViewZ})
        a->Fill(0);
    TimeStep = 0.001L;
}

void PlaceAtRest(int i, Extended x, Extended y, Extended z) {
    IsGravon[i] = 1;
    PosX[i] = NewPosX[i] = ViewX[i] = x;
    PosY[i] = NewPosY[i] = ViewY[i] = y;
    PosZ[i] = NewPosZ[i] = ViewZ[i] = z;
    VelX[i] = VelY[i] = VelZ[i] = NewVelX[i] = NewVelY[i] = NewVelZ[i] = 0;
}

void Write(const std::string& folder, const char* name) {
    PackModelRecord();
    WriteModelFile(folder + "/" + name);
    std::printf("%s: V = %.12Lg\n", name, PairsPotentialFrom(1));
}

// The potential of two points at distance r.
Extended PairPotentialAt(Extended r) {
    PlaceAtRest(1, -r / 2, 0, 0);
    PlaceAtRest(2, r / 2, 0, 0);
    return PairsPotentialFrom(1);
}

// The distance of the deepest minimum of the pair potential: the lowest of a
// fine scan, then the zero of the force between its neighbours, bisected to
// the last bit (the force pushes the points apart inside the minimum and
// pulls them together outside it).
Extended DeepestMinimum() {
    const Extended step = 1e-4L;
    Extended best = 0.05L, lowest = PairPotentialAt(best);
    for (Extended r = 0.05L; r < 5; r += step) {
        const Extended v = PairPotentialAt(r);
        if (v < lowest)
            lowest = v, best = r;
    }
    Extended inside = best - step, outside = best + step;
    for (int i = 0; i < 200; ++i) {
        const Extended middle = (inside + outside) / 2;
        if (middle == inside || middle == outside)
            break;
        PairPotentialAt(middle);  // places the points
        if (ForceX(2) > 0)
            inside = middle;
        else
            outside = middle;
    }
    return (inside + outside) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quendrel_make_examples FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];

    EmptyModel();
    BuildSquareFigure();
    TimeStep = 0.001L;
    Write(folder, "square.var");

    EmptyModel();
    SpiralMode = true;
    FigureKind = 1;  // the tetrahedral spiral
    BuildFigure();
    SpiralMode = false;
    for (int i = 1; i <= 19; ++i)
        PlaceAtRest(i, ViewX[i], ViewY[i], ViewZ[i]);
    Write(folder, "spiral.var");

    EmptyModel();
    const Extended r = DeepestMinimum();
    std::printf("deepest minimum of the pair law at r = %.18Lg\n", r);
    EmptyModel();
    PlaceAtRest(1, -r / 2, 0, 0);
    PlaceAtRest(2, r / 2, 0, 0);
    Write(folder, "two-points.var");

    // An equilateral triangle of side r: every pair at the minimum.
    EmptyModel();
    const Extended height = r * 0.8660254037844386467637231707529362L;
    PlaceAtRest(1, -r / 2, -height / 3, 0);
    PlaceAtRest(2, r / 2, -height / 3, 0);
    PlaceAtRest(3, 0, 2 * height / 3, 0);
    Write(folder, "three-points.var");
    return 0;
}
