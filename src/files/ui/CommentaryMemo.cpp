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

bool TMainForm::SaveMemo() {
    const std::optional<NotesPlace> model = ModelFileForCommentary();
    if (!model) {
        return false;
    }
    const std::string notes = CommentaryName(model->modelFile);
    // Notes beside a name chosen just now may replace another model's notes.
    if (model->chosenNow && std::filesystem::exists(notes) &&
        !platform::AskYesNo(this, notes + " already exists. Replace it?")) {
        return false;
    }
    const QString text = Comment->toPlainText();
    SaveCommentary(notes, text.toStdString(), platform::CommentaryCodePage());
    savedComment_ = text;
    return true;
}

// The commentary goes beside the model's own file. A model without one (a
// made-up name, or one that could not be opened) is first saved under a chosen
// name as Save does; the spiral, which Save leaves alone, only gets the
// chosen name for its notes.
std::optional<TMainForm::NotesPlace> TMainForm::ModelFileForCommentary() {
    if (!SaveMayWriteToFileName() && engine::SpiralMode) {
        const std::optional<std::string> chosen = platform::RunNameDialog(this, SaveDialog);
        if (!chosen) {
            return std::nullopt;
        }
        return NotesPlace{*chosen, true};
    }
    const bool chosenNow = !SaveMayWriteToFileName();
    if (chosenNow) {
        Saveas1Click();
    }
    if (!SaveMayWriteToFileName()) {
        return std::nullopt;
    }
    return NotesPlace{engine::FileName, chosenNow};
}

}  // namespace quendrel
