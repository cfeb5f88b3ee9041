// The commentary memo: loading a model's commentary into it, noticing
// changes, and offering to save them when the focus leaves it.

#include <QPlainTextEdit>

#include "app/MainForm.h"
#include "files/Commentary.h"
#include "model/Global.h"
#include "platform/Settings.h"

namespace quendrel {

void TMainForm::LoadCommentaryOf(const std::string& modelName) {
    const std::optional<std::string> text =
        LoadCommentary(CommentaryName(modelName), platform::CommentaryCodePage());
    if (!text) {
        return;
    }
    const QString loaded = QString::fromStdString(*text);
    // The same text again is no change of the memo.
    if (loaded != Comment->toPlainText()) {
        Comment->setPlainText(loaded);
    }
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

void TMainForm::CommentExit() {
    if (!CommentChanged) {
        return;
    }
    CommentChanged = false;
    if (!platform::AskYesNo(this, "The text was changed. Save now?")) {
        return;
    }
    SaveCommentary(CommentaryName(FileName), Comment->toPlainText().toStdString(),
                   platform::CommentaryCodePage());
}

}  // namespace quendrel
