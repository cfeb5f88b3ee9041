// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog of the exports: a picture, a listing, a trajectory, an
// energy series. Unlike the model's dialogs it asks before replacing a file.

#include <filesystem>

#include <QFileDialog>
#include <QFileInfo>

#include "platform/Platform.h"
#include "platform/RefusingSaveDialog.h"
#include "platform/ScriptedAnswer.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

// Qt's own dialog, which asks itself before an existing file is replaced.
std::optional<QString> AskOnScreen(QWidget* parent, const FileDialogMemory& memory,
                                   const ExportKind& kind, const SaveRefusal& refusal) {
    RefusingSaveDialog dialog(parent, kind.title, refusal);
    dialog.setDefaultSuffix(kind.suffix);
    dialog.setNameFilter(kind.filter);
    if (!memory.folder.isEmpty())
        dialog.setDirectory(memory.folder);
    if (!memory.name.isEmpty())
        dialog.selectFile(memory.name);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

// The scripted name, and the question a real dialog would ask about it.
std::optional<std::string> AskTheSeam(TestSeam& seam, QWidget* parent, const SaveRefusal& refusal) {
    std::optional<std::string> answer =
        TakeScriptedAnswer(seam, seam.fileDialogAnswers, "an export dialog");
    if (RefusedInTheSeam(answer, refusal))
        return std::nullopt;
    if (answer && std::filesystem::exists(*answer) &&
        !AskYesNo(parent, *answer + " already exists.\nDo you want to replace it?"))
        return std::nullopt;
    return answer;
}

}  // namespace

std::optional<std::string> RunExportDialog(QWidget* parent, FileDialogMemory& memory,
                                           const ExportKind& kind, const SaveRefusal& refusal) {
    std::optional<std::string> chosen;
    if (TestSeam* seam = ActiveTestSeam()) {
        chosen = AskTheSeam(*seam, parent, refusal);
    } else if (const std::optional<QString> onScreen = AskOnScreen(parent, memory, kind, refusal)) {
        chosen = ToEightBit(*onScreen);
    }
    if (chosen) {
        const QFileInfo info(FromEightBit(*chosen));
        memory.folder = info.absolutePath();
        memory.name = info.fileName();
    }
    return chosen;
}

}  // namespace quendrel::platform
