// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs for model files.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "files/StoredModelName.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "platform/RefusingSaveDialog.h"
#include "platform/ScriptedAnswer.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

enum class FileDialogKind { Open, Save, Name };

// The folder last chosen in a model dialog outside the examples.
QString& UserFolder() {
    static QString folder;
    return folder;
}

void Remember(FileDialogMemory& memory, const QString& chosen) {
    const QFileInfo info(chosen);
    memory.folder = info.absolutePath();
    memory.name = info.fileName();
    if (!IsExampleModel(ToEightBit(chosen)))
        UserFolder() = memory.folder;
}

// The folder a dialog opens in: the one it was last used in, at first the
// folder of the current model when that folder exists and holds no examples;
// for an example the user's folder last chosen, else the home folder (never
// the examples' folder, which Qt would otherwise remember); else Qt's choice,
// the working folder.
QString StartingFolder(const FileDialogMemory& memory) {
    if (!memory.folder.isEmpty())
        return memory.folder;
    const QFileInfo model(FromEightBit(FileName));
    if (IsExampleModel(FileName))
        return UserFolder().isEmpty() ? QDir::homePath() : UserFolder();
    if (model.isAbsolute() && model.absoluteDir().exists())
        return model.absolutePath();
    return {};
}

// The save dialogs write the model or notes beside the chosen name.
SaveRefusal RefusalOf(FileDialogKind kind) {
    if (kind == FileDialogKind::Open)
        return {};
    return UnwritableFolderRefusal;
}

// Qt's own dialog: predictable on every desktop. A typed name without an
// extension gets ".var"; saving over an existing file asks first (unless the
// name is only chosen, not written); the open dialog takes a missing name too
// (reading it reports the error).
std::optional<QString> AskOnScreen(QWidget* parent, const FileDialogMemory& memory,
                                   FileDialogKind kind) {
    const bool open = kind == FileDialogKind::Open;
    RefusingSaveDialog dialog(parent, open ? QStringLiteral("Open") : QStringLiteral("Save As"),
                              RefusalOf(kind));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (kind == FileDialogKind::Name)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("var"));
    dialog.setNameFilter(QStringLiteral("Taons files (*.var)"));
    const QString folder = StartingFolder(memory);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!memory.name.isEmpty())
        dialog.selectFile(memory.name);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

std::optional<std::string> RunFileDialog(QWidget* parent, FileDialogMemory& memory,
                                         FileDialogKind kind) {
    if (TestSeam* seam = ActiveTestSeam()) {
        // A scripted name is taken as it is written.
        std::optional<std::string> answer =
            TakeScriptedAnswer(*seam, seam->fileDialogAnswers, "a file dialog");
        if (RefusedInTheSeam(answer, RefusalOf(kind)))
            return std::nullopt;
        if (answer)
            Remember(memory, FromEightBit(*answer));
        return answer;
    }
    const std::optional<QString> chosen = AskOnScreen(parent, memory, kind);
    if (!chosen)
        return std::nullopt;
    Remember(memory, *chosen);
    return ToEightBit(*chosen);
}

}  // namespace

std::optional<std::string> RunOpenDialog(QWidget* parent, FileDialogMemory& memory) {
    return RunFileDialog(parent, memory, FileDialogKind::Open);
}

std::optional<std::string> RunSaveDialog(QWidget* parent, FileDialogMemory& memory) {
    return RunFileDialog(parent, memory, FileDialogKind::Save);
}

std::optional<std::string> RunNameDialog(QWidget* parent, FileDialogMemory& memory) {
    return RunFileDialog(parent, memory, FileDialogKind::Name);
}

}  // namespace quendrel::platform
