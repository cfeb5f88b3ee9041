// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/StoredModelName.h"

#include "model/Global.h"

namespace quendrel {

std::string StoredModelName;

bool SaveMayWriteToFileName() {
    return !StoredModelName.empty() && FileName == StoredModelName;
}

}  // namespace quendrel
