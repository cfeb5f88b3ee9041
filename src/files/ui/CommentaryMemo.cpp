// SPDX-License-Identifier: GPL-3.0-or-later
// The commentary memo: loading a model's commentary into it, noticing
// changes, offering to save them when the focus leaves it, and before the
// memo is refilled or the program ends.

#include <filesystem>

#include <QPlainTextEdit>

#include "app/MainForm.h"
#include "files/Commentary.h"
#include "files/StoredModelName.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "session/EngineView.h"

namespace quendrel {

namespace {
const char* const kQuestion = "The text was changed. Save now?";
// What the memo shows before any commentary was loaded (MainLayout): no notes.
const char* const kNoNotes = "No Comment";
}  // namespace

bool TMainForm::LoadCommentaryOf(const std::string& modelName) {
    std::optional<std::string> text;
    try {
        text = LoadCommentary(CommentaryName(modelName), platform::CommentaryCodePage(),
                              platform::CommentaryMaxBytes());
    } catch (const CommentaryTooLarge& tooLarge) {
        // As without a commentary: the memo empty, the file left alone.
        platform::ShowErrorBox(tooLarge.what());
        return false;
    }
    if (!text) {
        return false;
    }
    const QString loaded = QString::fromStdString(*text);
    // The same text again is no change of the memo.
    if (loaded != Comment->toPlainText()) {
        Comment->setPlainText(loaded);
    }
    savedComment_ = Comment->toPlainText();
    return true;
}

// A model without a commentary file has no notes: the memo is emptied, and
// that is no change of it.
void TMainForm::RefillCommentary(const std::string& modelName) {
    if (LoadCommentaryOf(modelName)) {
        return;
    }
    commentText_.clear();
    Comment->clear();
    CommentChanged = false;
    savedComment_.clear();
}

// The memo also reports changes of layout and format; only a different text
// counts.
void TMainForm::CommentChange() {
    const QString now = Comment->toPlainText();
    if (now == commentText_) {
        return;
    }
    commentText_ = now;
    CommentChanged = true;
}

// A save that fails or finds no name leaves the text changed, so that the
// next exit from the memo asks again.
void TMainForm::CommentExit() {
    if (!CommentChanged) {
        return;
    }
    CommentChanged = false;
    if (!platform::AskYesNo(this, kQuestion)) {
        return;
    }
    CommentChanged = true;  // until the text is written
    if (SaveMemo()) {
        CommentChanged = false;
    }
}

bool TMainForm::OfferCommentarySave() {
    if (Comment->toPlainText() == savedComment_) {
        return true;
    }
    bool goOn = false;
    platform::Guarded([this, &goOn] {
        switch (platform::AskYesNoCancel(this, kQuestion)) {
            case platform::Reply::Yes:
                goOn = SaveMemo();
                break;
            case platform::Reply::No:
                goOn = true;
                break;
            case platform::Reply::Cancel:
                break;
        }
    });
    return goOn;
}

// The commentary goes beside the model's own file. A model without one (a
// made-up name, or one that could not be opened) is first saved under a chosen
// name as Save does, and Save As writes the notes beside it; the spiral, which
// Save leaves alone, only gets the chosen name for its notes.
bool TMainForm::SaveMemo() {
    if (!SaveMayWriteToFileName() && engine::SpiralMode) {
        const std::optional<std::string> chosen = platform::RunNameDialog(this, SaveDialog);
        return chosen && WriteMemoBeside(*chosen, true);
    }
    if (SaveMayWriteToFileName()) {
        return WriteMemoBeside(engine::FileName, false);
    }
    Saveas1Click();
    return SaveMayWriteToFileName() && Comment->toPlainText() == savedComment_;
}

namespace {

// The text of a commentary file already there, or nothing when there is none
// or it cannot be read (a different text, as far as a question goes).
std::optional<QString> StoredCommentary(const std::string& notes) {
    try {
        const std::optional<std::string> text =
            LoadCommentary(notes, platform::CommentaryCodePage(), platform::CommentaryMaxBytes());
        if (text)
            return QString::fromStdString(*text);
    } catch (const CommentaryTooLarge&) {
    }
    return std::nullopt;
}

}  // namespace

bool TMainForm::WriteMemoBeside(const std::string& modelFile, bool ask) {
    const std::string notes = CommentaryName(modelFile);
    const QString text = Comment->toPlainText();
    if (ask && std::filesystem::exists(notes)) {
        const std::optional<QString> there = StoredCommentary(notes);
        if (there == text) {
            savedComment_ = text;
            return true;
        }
        if (!platform::AskYesNo(this, notes + " already exists. Replace it?")) {
            // The notes kept there are the model's; the memo's text is unsaved.
            savedComment_ = there.value_or(QString());
            return false;
        }
    }
    SaveCommentary(notes, text.toStdString(), platform::CommentaryCodePage());
    savedComment_ = text;
    return true;
}

void TMainForm::CarryMemoToSavedModel() {
    const std::string notes = CommentaryName(engine::FileName);
    const QString text = Comment->toPlainText();
    if ((text.isEmpty() || text == kNoNotes) && !std::filesystem::exists(notes)) {
        savedComment_ = text;  // no notes, and none stored: nothing to write
        return;
    }
    WriteMemoBeside(engine::FileName, true);
}

}  // namespace quendrel
