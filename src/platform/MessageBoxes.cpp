// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes: the error box, the Yes/No and Yes/No/Cancel
// questions and the information box, all with the caption "Quendrel".

#include <QApplication>
#include <QMessageBox>

#include "platform/Platform.h"
#include "platform/ScriptedAnswer.h"
#include "platform/TestSeam.h"

namespace quendrel::platform {

namespace {

// The box's text is always plain: an error text may well contain '<'.
QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                          const std::string& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    // Without a parent the box belongs to the active window, if there is one, so that it stays in
    // front of it.
    QMessageBox box(icon, QString::fromLatin1(kApplicationTitle), FromEightBit(text), buttons,
                    parent != nullptr ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    ExecModal(box);
    // Esc or closing the box counts as a click on its escape button: Cancel where there is one,
    // else No, else the lone OK.
    return box.standardButton(box.clickedButton());
}

std::string WithFullStop(const std::string& text) {
    // Only the last character decides: "Disk full" becomes "Disk full.", while "Disk full." is
    // left as it is.
    if (!text.empty() && text.back() == '.')
        return text;
    return text + '.';
}

}  // namespace

void ShowErrorBox(const std::string& text) {
    // The stop is added before the seam is asked, so a test records the same text that the box
    // would show.
    const std::string shown = WithFullStop(text);
    if (TestSeam* seam = ActiveTestSeam()) {
        seam->errors.push_back(shown);
        return;
    }
    RunMessageBox(nullptr, QMessageBox::Critical, shown, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const std::string& text) {
    if (TestSeam* seam = ActiveTestSeam()) {
        // Recorded before the answer is taken, because TakeScriptedAnswer throws when none is
        // queued; the question is then still in the list.
        seam->questions.push_back(text);
        return TakeScriptedAnswer(*seam, seam->yesNoAnswers, "a Yes/No question");
    }
    // Enter answers Yes, the default button; every result other than Yes gives false.
    return RunMessageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes) == QMessageBox::Yes;
}

Reply AskYesNoCancel(QWidget* parent, const std::string& text) {
    if (TestSeam* seam = ActiveTestSeam()) {
        seam->questions.push_back(text);
        return TakeScriptedAnswer(*seam, seam->yesNoCancelAnswers, "a Yes/No/Cancel question");
    }
    switch (RunMessageBox(parent, QMessageBox::Question, text,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Reply::Yes;
        case QMessageBox::No:
            return Reply::No;
        // Whatever is neither Yes nor No ends up here, so a box closed without a choice is never
        // read as consent or refusal.
        default:
            return Reply::Cancel;
    }
}

void ShowInformation(QWidget* parent, const std::string& text) {
    // The text has no answer to wait for, so nothing is taken from the script's queues.
    if (TestSeam* seam = ActiveTestSeam()) {
        seam->informations.push_back(text);
        return;
    }
    RunMessageBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace quendrel::platform
