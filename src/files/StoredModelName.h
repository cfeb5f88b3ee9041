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

// The folder of the example models shipped with the program; empty while
// none is known.
extern std::string ExampleModelsFolder;

// Whether the named file lies in the example models' folder.
bool IsExampleModel(const std::string& name);

// Whether Save may write the model to FileName without asking for a name:
// FileName is the file the model was read from or written to. A name the
// program made up, one that could not be opened, and an example model are
// never written to.
bool SaveMayWriteToFileName();

}  // namespace quendrel
