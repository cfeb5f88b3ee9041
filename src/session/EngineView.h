// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's values as the windows read them: read-only references to the
// model, its numbers and the controls the step reads. A window changes them
// only through the commands of session/Session.h; the picture's own state
// (model/PictureState.h) is the view's to write.

#include <string>

#include "model/Extended.h"
#include "model/ModelRecord.h"
#include "model/PictureState.h"

namespace quendrel::engine {

extern const bool& SpiralMode;  // the spiral picture is shown instead of the taons
extern const Integer& StepNumber;
extern const std::string& FileName;       // the model's file name
extern const std::string& StartFileName;  // the name last read from or written to the start file
extern const ModelRecordBuffer& ModelRecord;

extern const Integer& TaonCount;
extern const Extended& TimeStep;
extern const Extended &A1, &B1, &A2, &B2, &C2, &D2, &A3, &B3, &C3, &D3;
extern const PointArray<Extended>&PosX, &PosY, &PosZ;
extern const PointArray<Extended>&VelX, &VelY, &VelZ;
extern const PointArray<Flag>& IsGravon;

extern const bool& Taoscope;
extern const bool& Cool;
extern const bool& Warm;
extern const bool& Construction;
// The picture's check boxes, read beside the engine's.
extern const bool& ShowList;
extern const bool& Diagonal;

}  // namespace quendrel::engine
