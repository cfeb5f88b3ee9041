// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ui/LastModel.h"

#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "platform/Platform.h"

namespace quendrel {

void AdoptModelFile(const std::string& name) {
    FileName = name;
    StoredModelName = name;
    try {
        WriteStartFile();  // StartFileName := FileName comes first
    } catch (const InOutError& error) {
        platform::ShowErrorBox(std::string("The last model could not be remembered: ") +
                               error.what());
    }
}

}  // namespace quendrel
