// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Global.h"

namespace quendrel {

// Holds the single definition of each shared variable, all starting at zero, false or empty, and
// two functions that work on them. One copies a point's published values into the working and view
// arrays, the other returns the whole set to its start values. The reset repeats by hand what the
// initialisers here say, so a variable added here needs its line there too.
bool Stopped = false;
bool SpiralMode = false;
Integer StepNumber = 0;

std::string StartFileName;
std::string FileName;
ModelRecordBuffer ModelRecord{};

Integer TaonCount = 0;
Extended TimeStep = 0;
Extended A1 = 0, B1 = 0;
Extended A2 = 0, B2 = 0, C2 = 0, D2 = 0;
Extended A3 = 0, B3 = 0, C3 = 0, D3 = 0;
PointArray<Extended> PosX, PosY, PosZ;
PointArray<Extended> VelX, VelY, VelZ;
PointArray<Flag> IsGravon;

PointArray<Extended> NewPosX, NewPosY, NewPosZ;
PointArray<Extended> NewVelX, NewVelY, NewVelZ;

PointArray<Extended> ViewX, ViewY, ViewZ;
PointArray<Extended> RotatedX, RotatedY, RotatedZ;
PointArray<Integer> ScreenX, ScreenY;
Integer CenterX = 0, CenterY = 0;
Extended Scale = 0;
Extended ShiftX = 0, ShiftY = 0;
Extended Theta = 0, Psi = 0, Phi = 0;
Extended DeltaTheta = 0, DeltaPsi = 0, DeltaPhi = 0;
RotationMatrix Rot{};
Integer FigureKind = 0;

namespace controls {
bool Taoscope = false;
bool Cool = false;
bool Warm = false;
bool Construction = false;
bool ShowList = false;
bool Diagonal = false;
}  // namespace controls

// Index i must lie in 1..60, which PointArray asserts. The rotated and screen arrays are left as
// they were.
void SeedWorkingAndViewCopies(int i) {
    ViewX[i] = PosX[i];
    ViewY[i] = PosY[i];
    ViewZ[i] = PosZ[i];
    NewPosX[i] = PosX[i];
    NewPosY[i] = PosY[i];
    NewPosZ[i] = PosZ[i];
    NewVelX[i] = VelX[i];
    NewVelY[i] = VelY[i];
    NewVelZ[i] = VelZ[i];
}

// TaonCount goes back to 0 too, so a caller that needs points in use must set it again afterwards.
void ResetGlobalState() {
    Stopped = false;
    SpiralMode = false;
    StepNumber = 0;
    StartFileName.clear();
    FileName.clear();
    ModelRecord.fill(0);

    TaonCount = 0;
    TimeStep = 0;
    A1 = B1 = 0;
    A2 = B2 = C2 = D2 = 0;
    A3 = B3 = C3 = D3 = 0;
    // Only the Extended arrays can share this list of pointers; the Flag and Integer arrays have
    // other types and are filled one by one below.
    for (PointArray<Extended>* a :
         {&PosX, &PosY, &PosZ, &VelX, &VelY, &VelZ, &NewPosX, &NewPosY, &NewPosZ, &NewVelX,
          &NewVelY, &NewVelZ, &ViewX, &ViewY, &ViewZ, &RotatedX, &RotatedY, &RotatedZ}) {
        a->Fill(0);
    }
    IsGravon.Fill(0);
    ScreenX.Fill(0);
    ScreenY.Fill(0);
    CenterX = CenterY = 0;
    Scale = 0;
    ShiftX = ShiftY = 0;
    Theta = Psi = Phi = 0;
    DeltaTheta = DeltaPsi = DeltaPhi = 0;
    Rot = RotationMatrix{};
    FigureKind = 0;

    controls::Taoscope = false;
    controls::Cool = false;
    controls::Warm = false;
    controls::Construction = false;
    controls::ShowList = false;
    controls::Diagonal = false;
}

}  // namespace quendrel
