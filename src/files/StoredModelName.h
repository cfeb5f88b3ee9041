// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which file holds the model in memory, so that Save writes only there.

#include <string>

namespace quendrel {

// The file the model in memory was last read from or written to as a whole;
// empty while it has none (a built figure, or a model whose file could not be
// opened). Start-up, Open, Save As, the velocity reset, the editor's OK and
// the Taons command keep it.
extern std::string StoredModelName;

// Whether Save may write the model to FileName without asking for a name:
// FileName is the file the model was read from or written to. A name the
// program made up, or one that could not be opened, is never written to.
bool SaveMayWriteToFileName();

}  // namespace quendrel
