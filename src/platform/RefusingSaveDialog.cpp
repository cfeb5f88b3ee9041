// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RefusingSaveDialog.h"

#include <unistd.h>

#include <filesystem>

#include <QFileInfo>

namespace quendrel::platform {

// Puts a refusal check in front of Qt's save dialog and supplies the check for unwritable folders.
// The dialog and the scripted path both call a SaveRefusal with the chosen name and show its text
// in the error box; a returned text means refused, nullopt means go on.
RefusingSaveDialog::RefusingSaveDialog(QWidget* parent, const QString& title, SaveRefusal refusal)
    : QFileDialog(parent, title), refusal_(std::move(refusal)) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptSave);
}

// A folder's name only opens the folder; a file's name is first asked about.
void RefusingSaveDialog::accept() {
    const QStringList files = selectedFiles();
    if (refusal_ && !files.isEmpty() && !QFileInfo(files.constFirst()).isDir()) {
        const std::string file = ToEightBit(QFileInfo(files.constFirst()).absoluteFilePath());
        if (const std::optional<std::string> why = refusal_(file)) {
            ShowErrorBox(*why);
            // Leaving without the base class's accept() keeps the dialog open.
            return;
        }
    }
    QFileDialog::accept();
}

std::optional<std::string> UnwritableFolderRefusal(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // A bare name without a folder and a folder that does not exist are not refused here. Creating
    // a file needs both write and search permission on the folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, error) ||
        ::access(folder.c_str(), W_OK | X_OK) == 0)
        return std::nullopt;
    return "Cannot save " + file + ": its folder " + folder.string() + " cannot be written";
}

std::optional<std::string> RefusedInTheSeam(const std::optional<std::string>& answer,
                                            const SaveRefusal& refusal) {
    // A cancelled answer has no name to check, and an empty refusal cannot be called.
    if (!answer || !refusal)
        return std::nullopt;
    std::optional<std::string> why = refusal(*answer);
    if (why)
        ShowErrorBox(*why);
    return why;
}

}  // namespace quendrel::platform
