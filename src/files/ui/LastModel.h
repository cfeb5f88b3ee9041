// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Naming the model in memory after a command has read or written its file.

#include <string>

#include "session/Session.h"

namespace quendrel {

// The model in memory was just read from or written to the file name as a
// whole: it becomes FileName, the file Save writes to, and the last model
// (WriteStartFile), and it goes first in File > Open Recent. A start file that cannot be written
// does not stop the command: StartFileName keeps the name in memory, and the failure is reported
// once in the error box.
void AdoptModelFile(session::Session& engine, const std::string& name);

}  // namespace quendrel
