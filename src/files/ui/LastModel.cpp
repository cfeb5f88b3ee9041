// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ui/LastModel.h"

#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "files/ui/RecentModels.h"
#include "model/Errors.h"
#include "platform/Platform.h"
#include "session/EngineView.h"

namespace quendrel {

// Sets the engine's name, the stored model name and the recent list before it touches the start
// file, so a failed start file leaves those three in place.
void AdoptModelFile(session::Session& engine, const std::string& name) {
    engine.Rename(name);
    StoredModelName = name;
    RememberRecentModel(name);
    // Only InOutError ends in the box; another exception still reaches the caller.
    try {
        engine.RememberLastModel(name);  // StartFileName := FileName comes first
    } catch (const InOutError& error) {
        platform::ShowErrorBox(std::string("The last model could not be remembered: ") +
                               error.what());
    }
}

}  // namespace quendrel
