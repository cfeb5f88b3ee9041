// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/ModelUndo.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUndoCommand>
#include <QUndoStack>

#include "app/MainForm.h"
#include "history/ui/FieldUndoKeys.h"
#include "history/ui/HistorySettings.h"
#include "history/ui/HistoryWindow.h"
#include "platform/Platform.h"
#include "session/EngineView.h"

namespace quendrel {

namespace {

constexpr int kUndoLimit = 500;

// What an undo and a redo are called as energy events.
const QString Undo = QStringLiteral("Undo");
const QString Redo = QStringLiteral("Redo");

// One entry: the program before and after a command.
class SnapshotCommand : public QUndoCommand {
  public:
    SnapshotCommand(ModelUndo& owner, ProgramSnapshot before, ProgramSnapshot after,
                    UndoHistory::Mark mark, const QString& text, UndoHistory::Kept kept)
        : owner_(owner),
          before_(std::move(before)),
          after_(std::move(after)),
          mark_(mark),
          kept_(std::move(kept)) {
        setText(text);
    }

    // The snapshot an undo (or a redo) puts back.
    const ProgramSnapshot& Target(bool undoing) const { return undoing ? before_ : after_; }

    void undo() override {
        platform::Guarded(
            [this] { owner_.PutBack(before_, mark_.generation, mark_.position, kept_, Undo); });
    }
    // The first redo is the push: the command has been carried out already.
    // A redo begins a new history, except for an entry that cut the history,
    // which cuts it again.
    void redo() override {
        if (pushed_) {
            platform::Guarded([this] {
                if (kept_.whole)
                    owner_.PutBack(after_, mark_.generation, kept_.cutAfter, kept_, Redo);
                else
                    owner_.PutBack(after_, 0, std::nullopt, {}, Redo);
            });
        }
        pushed_ = true;
    }

  private:
    ModelUndo& owner_;
    ProgramSnapshot before_, after_;
    UndoHistory::Mark mark_;
    UndoHistory::Kept kept_;
    bool pushed_ = false;
};

}  // namespace

QString RunEntryText(std::int64_t steps) {
    const QString count = QLocale(QLocale::English).toString(static_cast<qlonglong>(steps));
    return QStringLiteral("Run of %1 step%2").arg(count, steps == 1 ? "" : "s");
}

ModelUndo::ModelUndo(TMainForm& form)
    : QObject(&form), form_(form), stack_(new QUndoStack(this)), rules_(HistoryMemoryBound()) {
    stack_->setUndoLimit(kUndoLimit);
    BuildEditMenu();
    connect(stack_, &QUndoStack::indexChanged, this, &ModelUndo::UpdateActions);
    UpdateActions();
    form_.Face->Engine().run().Observe(*this);
}

ModelUndo::~ModelUndo() = default;

HistoryWindow& ModelUndo::Window() {
    if (!window_)
        window_ = new HistoryWindow(*this);
    return *window_;
}

void ModelUndo::BuildEditMenu() {
    auto* edit = new QMenu(QStringLiteral("&Edit"), &form_);
    form_.menuBar()->insertMenu(form_.View1->menuAction(), edit);
    undo_ = edit->addAction(QStringLiteral("&Undo"));
    undo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo_ = edit->addAction(QStringLiteral("&Redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, this, [this] {
        if (form_.Face->Allows(Command::Undo) && stack_->canUndo() &&
            MayRefillMemo(stack_->index() - 1, true))
            stack_->undo();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        if (form_.Face->Allows(Command::Redo) && stack_->canRedo() &&
            MayRefillMemo(stack_->index(), false))
            stack_->redo();
    });
    LeaveUndoKeysToFieldsWithTyping(form_);

    QAction* historyAction = form_.View1->addAction(QStringLiteral("&History"));
    historyAction->setShortcut(Qt::Key_F4);
    connect(historyAction, &QAction::triggered, this,
            [this] { platform::Guarded([this] { Window().ShowHistory(); }); });
}

// An undo or redo that refills the memo offers a changed commentary for
// saving first, as Open and exit do; Cancel leaves everything as it is.
bool ModelUndo::MayRefillMemo(int index, bool undoing) {
    const auto* command = static_cast<const SnapshotCommand*>(stack_->command(index));
    if (command == nullptr || command->Target(undoing).commentary == form_.Comment->toPlainText())
        return true;
    if (!form_.OfferCommentarySave())
        return false;
    form_.CommentChanged = false;  // offered; leaving the memo asks no more
    return true;
}

void ModelUndo::UpdateActions() {
    undo_->setEnabled(form_.Face->Offers(Command::Undo) && stack_->canUndo());
    redo_->setEnabled(form_.Face->Offers(Command::Redo) && stack_->canRedo());
    const QString undoText = stack_->undoText(), redoText = stack_->redoText();
    // An ampersand of an entry's text (a file name in it) is no letter.
    undo_->setText(QStringLiteral("&Undo %1").arg(QString(undoText).replace('&', "&&")).trimmed());
    redo_->setText(QStringLiteral("&Redo %1").arg(QString(redoText).replace('&', "&&")).trimmed());
}

void ModelUndo::BeginHistory() {
    rules_.Begin();
    emit HistoryChanged();
}

void ModelUndo::Push(const ProgramSnapshot& before, const ProgramSnapshot& after,
                     const UndoHistory::Mark& mark, const QString& text) {
    stack_->push(new SnapshotCommand(*this, before, after, mark, text, rules_.TakeKept()));
}

void ModelUndo::PutBack(const ProgramSnapshot& snapshot, std::uint64_t generation,
                        std::optional<std::int64_t> position, const UndoHistory::Kept& kept,
                        const QString& what) {
    // A changed commentary is offered for saving before it is replaced.
    if (form_.CommentChanged)
        form_.CommentExit();
    PuttingBack = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{PuttingBack};
    RestoreSnapshot(form_, snapshot);
    rules_.PutBack(generation, position, kept);
    emit HistoryChanged();
    emit ModelChangedByCommand(what);
}

}  // namespace quendrel
