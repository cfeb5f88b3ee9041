// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's small layer over Qt: the error box and the handler wrapper,
// message processing, file dialogs, message boxes, modal windows and help.
// Every call honours the test seam (platform/TestSeam.h).

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include <QString>

class QDialog;
class QWidget;

namespace quendrel::platform {

// Caption of every box of the program.
inline constexpr const char* kApplicationTitle = "Quendrel";

// Runs an event handler; an error it throws is shown in the error box and
// never crosses Qt's event loop.
void Guarded(const std::function<void()>& handler);

// The text of the error box for an error: its own text, and for a refused
// file ("File access denied") the file's name before it.
std::string ErrorText(const std::exception& error);

// The application's error box: caption "Quendrel", stop icon, OK button, a
// full stop added when the text lacks one.
void ShowErrorBox(const std::string& text);

// Processes all pending window messages once and returns.
void ProcessMessages();

// Why a name chosen in a save dialog is refused before anything is asked
// about it (the error box's text), or nothing when it may be written.
using SaveRefusal = std::function<std::optional<std::string>(const std::string& file)>;

// The refusal of a name whose folder exists but cannot be written; the text
// names the file and its folder.
std::optional<std::string> UnwritableFolderRefusal(const std::string& file);

// Under the test seam, where no dialog stays open for another name: the
// refusal of the scripted answer, shown in the error box; nothing when the
// answer is taken.
std::optional<std::string> RefusedInTheSeam(const std::optional<std::string>& answer,
                                            const SaveRefusal& refusal);

// What a file dialog remembers from its previous use.
struct FileDialogMemory {
    QString folder;
    QString name;
};

// The open and save dialogs: default suffix "var", filter "Taons files
// (*.var)", a question before replacing an existing file, the open dialog
// accepts a missing name. Each opens in the folder it was last used in, on
// first use in the folder of the current model (FileName); for an example,
// in the folder last chosen outside the examples, else the home folder. The
// save dialogs refuse a name whose folder cannot be written
// (UnwritableFolderRefusal) before asking anything.
// Empty when cancelled. The chosen name is absolute and remembered in memory;
// under the test seam the scripted name is returned as written (no suffix
// added) and remembered the same way.
std::optional<std::string> RunOpenDialog(QWidget* parent, FileDialogMemory& memory);
std::optional<std::string> RunSaveDialog(QWidget* parent, FileDialogMemory& memory);
// The save dialog choosing a model name for something written beside it (the
// notes of the spiral): it asks nothing about an existing file of the chosen
// name, which is left alone; the caller asks about the file it replaces.
std::optional<std::string> RunNameDialog(QWidget* parent, FileDialogMemory& memory);

// What an export's save dialog offers: its title, the suffix a typed name
// without one gets, and the filter ("PNG pictures (*.png)").
struct ExportKind {
    QString title;
    QString suffix;
    QString filter;
};

// The save dialog of an export: a name refusal refuses is not taken; asks
// before replacing an existing file (No counts as cancelled). Empty when
// cancelled. Under the test seam the scripted name is taken as written, a
// refused one counts as cancelled, and the question is a scripted Yes/No.
std::optional<std::string> RunExportDialog(QWidget* parent, FileDialogMemory& memory,
                                           const ExportKind& kind, const SaveRefusal& refusal = {});

// A confirmation box with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const std::string& text);

// A confirmation box with Yes, No and Cancel; Esc and closing the box answer
// Cancel.
enum class Reply { Yes, No, Cancel };
Reply AskYesNoCancel(QWidget* parent, const std::string& text);

// An information box with OK.
void ShowInformation(QWidget* parent, const std::string& text);

// Shows a dialog modally and returns its result (QDialog::Accepted or
// QDialog::Rejected). Under the test seam the dialog is shown and painted,
// the next scripted action runs on it and decides the result, and the dialog
// is hidden again.
int RunModal(QDialog& dialog);

// Every modal dialog of the program runs through ExecModal, which tells the
// one observer of modal dialogs (the main window's activity table) that one
// begins and that it has ended. An owner replaces the observer; it stops
// observing only while it is still the one set.
int ExecModal(QDialog& dialog);
void ObserveModalDialogs(const void* owner, std::function<void(bool begins)> observer);
void StopObservingModalDialogs(const void* owner);

// Asks for the contents of a help file: looked up as FindHelpFile says and
// opened with the desktop's viewer, or in the program's help window when the
// desktop has no web browser (platform/HelpWindow.h); a missing file gets an
// information box naming it; an empty name does nothing.
void RequestHelpContents(const std::string& helpFile);

// The full name of the help file name for a program in programFolder: beside
// the program (the build folder), else in the installed help folder relative
// to it, else in quendrel/help/ of the desktop's shared data folders. Empty
// when none has it.
QString FindHelpFile(const QString& programFolder, const QString& name);

// The folder of the example models for a program in programFolder: models/
// beside the program (the build folder), else the installed models folder
// relative to it, else quendrel/models/ of the desktop's shared data folders.
// Empty when there is none.
QString FindExampleModelsFolder(const QString& programFolder);

// 8-bit strings of the engine (file names, commentary) to and from Qt text.
QString FromEightBit(const std::string& text);
std::string ToEightBit(const QString& text);

}  // namespace quendrel::platform
