// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/StoredModelName.h"

#include <filesystem>
#include <system_error>

#include "model/Global.h"

namespace quendrel {

std::string StoredModelName;
std::string ExampleModelsFolder;

namespace {

// The folder's full name with links and "." or ".." resolved as far as it
// exists; empty when even that fails.
std::filesystem::path SameFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(folder, error);
    return error ? std::filesystem::path() : full;
}

}  // namespace

bool IsExampleModel(const std::string& name) {
    if (ExampleModelsFolder.empty() || name.empty())
        return false;
    const std::filesystem::path examples = SameFolder(ExampleModelsFolder);
    std::error_code error;
    const std::filesystem::path model = std::filesystem::absolute(name, error);
    return !error && !examples.empty() && SameFolder(model.parent_path()) == examples;
}

bool SaveMayWriteToFileName() {
    return !StoredModelName.empty() && FileName == StoredModelName && !IsExampleModel(FileName);
}

}  // namespace quendrel
