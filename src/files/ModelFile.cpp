// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ModelFile.h"

#include <string_view>

#include "files/FileErrors.h"
#include "files/ReadableFile.h"
#include "files/ReplaceFile.h"
#include "model/Global.h"

namespace quendrel {

void ReadModelFile(const std::string& name) {
    // Reading only: a read-only model opens like any other.
    ReadableFile file = ReadableFile::Open(name);
    ModelRecordBuffer record;
    if (file.Read(record) < record.size())
        ThrowReadBeyondEnd();
    ModelRecord = record;
    file.Close();
}

void WriteModelFile(const std::string& name) {
    ReplaceFileContents(name, std::string_view(reinterpret_cast<const char*>(ModelRecord.data()),
                                               ModelRecord.size()));
}

bool CanOpenForReading(const std::string& name) {
    std::optional<ReadableFile> file = ReadableFile::TryOpen(name);
    return file.has_value();  // closed again on leaving
}

}  // namespace quendrel
