// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model file: one little-endian record of 3784 bytes.
//
//   offset  size  content
//        0    10  TimeStep (Extended: 8 bytes significand, 2 bytes sign+exponent)
//       10     6  reserved
//       16   100  A1, B1, A2, B2, C2, D2, A3, B3, C3, D3, 10 bytes each
//      116     4  reserved
//      120   600  PosX[1..60]        720 600 PosY     1320 600 PosZ
//     1920   600  VelX[1..60]       2520 600 VelY     3120 600 VelZ
//     3720    60  IsGravon[1..60], one byte each
//     3780     4  reserved
//
// The reserved bytes are kept from the last record read.

#include <string>

namespace quendrel {

// Copies the model into ModelRecord.
void PackModelRecord();
// Copies ModelRecord into the model and seeds the working and view copies.
void UnpackModelRecord();

// Reads the first record of the named file into ModelRecord. The file is
// opened for reading only. Throws InOutError.
void ReadModelFile(const std::string& name);

// Writes ModelRecord as the only record of the named file. The record goes to
// a temporary file beside it that replaces the target only when complete.
// Throws InOutError.
void WriteModelFile(const std::string& name);

// Whether the named file can be opened for reading: the quiet probe of
// start-up and the Taons command.
bool CanOpenForReading(const std::string& name);

}  // namespace quendrel
