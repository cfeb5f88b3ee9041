#include "files/StoredModelName.h"

#include "model/Global.h"

namespace quendrel {

std::string StoredModelName;

bool SaveMayWriteToFileName() {
    return !StoredModelName.empty() && FileName == StoredModelName;
}

}  // namespace quendrel
