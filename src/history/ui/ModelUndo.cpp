// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/ModelUndo.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QUndoCommand>
#include <QUndoStack>

#include "app/MainForm.h"
#include "history/ui/FieldUndoKeys.h"
#include "history/ui/HistorySettings.h"
#include "history/ui/HistoryWindow.h"
#include "model/Global.h"
#include "platform/Platform.h"

namespace quendrel {

namespace {

constexpr int kUndoLimit = 500;

bool ReplacesModel(UndoKind kind) {
    return kind == UndoKind::Open || kind == UndoKind::New || kind == UndoKind::Taons ||
           kind == UndoKind::Spiral || kind == UndoKind::Submit;
}

QString DefaultText(UndoKind kind) {
    switch (kind) {
        case UndoKind::Run:
            return QStringLiteral("Run");
        case UndoKind::VelocityReset:
            return QStringLiteral("Velocity reset");
        case UndoKind::TypedValue:
            return QStringLiteral("Typed value");
        case UndoKind::Scope:
            return QStringLiteral("Change of scope");
        case UndoKind::Open:
            return QStringLiteral("Open");
        case UndoKind::New:
            return QStringLiteral("Editor");
        case UndoKind::Taons:
            return QStringLiteral("Taons");
        case UndoKind::Spiral:
            return QStringLiteral("Spiral");
        case UndoKind::Submit:
            return QStringLiteral("Submit");
        case UndoKind::ContinueFromHere:
            return QStringLiteral("Continue from here");
        case UndoKind::Relax:
            return QStringLiteral("Relax");
    }
    return {};
}

// One entry: the program before and after a command.
class SnapshotCommand : public QUndoCommand {
  public:
    SnapshotCommand(ModelUndo& owner, ProgramSnapshot before, ProgramSnapshot after,
                    std::uint64_t generation, std::int64_t historyBefore, const QString& text)
        : owner_(owner),
          before_(std::move(before)),
          after_(std::move(after)),
          generation_(generation),
          historyBefore_(historyBefore) {
        setText(text);
    }

    // The snapshot an undo (or a redo) puts back.
    const ProgramSnapshot& Target(bool undoing) const { return undoing ? before_ : after_; }

    void undo() override {
        platform::Guarded([this] { owner_.PutBack(before_, generation_, historyBefore_); });
    }
    // The first redo is the push: the command has been carried out already.
    void redo() override {
        if (pushed_)
            platform::Guarded([this] { owner_.PutBack(after_, 0, std::nullopt); });
        pushed_ = true;
    }

  private:
    ModelUndo& owner_;
    ProgramSnapshot before_, after_;
    std::uint64_t generation_;
    std::int64_t historyBefore_;
    bool pushed_ = false;
};

}  // namespace

QString RunEntryText(std::int64_t steps) {
    const QString count = QLocale(QLocale::English).toString(static_cast<qlonglong>(steps));
    return QStringLiteral("Run of %1 step%2").arg(count, steps == 1 ? "" : "s");
}

ModelUndo::ModelUndo(TMainForm& form)
    : QObject(&form), form_(form), stack_(new QUndoStack(this)), history_(HistoryMemoryBound()) {
    setObjectName(QStringLiteral("ModelUndo"));
    stack_->setUndoLimit(kUndoLimit);
    BuildEditMenu();
    WatchScope();
    connect(stack_, &QUndoStack::indexChanged, this, &ModelUndo::UpdateActions);
    UpdateActions();
}

ModelUndo::~ModelUndo() = default;

ModelUndo* ModelUndo::Of(const TMainForm& form) {
    return form.findChild<ModelUndo*>(QStringLiteral("ModelUndo"), Qt::FindDirectChildrenOnly);
}

HistoryWindow& ModelUndo::Window() {
    if (!window_)
        window_ = new HistoryWindow(*this);
    return *window_;
}

void ModelUndo::BuildEditMenu() {
    auto* edit = new QMenu(QStringLiteral("Edit"), &form_);
    form_.menuBar()->insertMenu(form_.View1->menuAction(), edit);
    undo_ = edit->addAction(QStringLiteral("Undo"));
    undo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo_ = edit->addAction(QStringLiteral("Redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, this, [this] {
        if (!RunGoing && stack_->canUndo() && MayRefillMemo(stack_->index() - 1, true))
            stack_->undo();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        if (!RunGoing && stack_->canRedo() && MayRefillMemo(stack_->index(), false))
            stack_->redo();
    });
    LeaveUndoKeysToFieldsWithTyping(form_);

    QAction* historyAction = form_.View1->addAction(QStringLiteral("History"));
    connect(historyAction, &QAction::triggered, this,
            [this] { platform::Guarded([this] { Window().ShowHistory(); }); });
}

void ModelUndo::WatchScope() {
    connect(form_.Taoscope, &QRadioButton::toggled, this, [this](bool taoscope) {
        if (PuttingBack || OpenScopes > 0)
            return;
        const ProgramSnapshot after = ProgramSnapshot::Capture(form_);
        ProgramSnapshot before = after;
        before.engine.model.Taoscope = !taoscope;
        Push(before, after, generation_, history_.LastPosition(), DefaultText(UndoKind::Scope));
        emit ModelChangedByCommand();
    });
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
    undo_->setEnabled(!RunGoing && stack_->canUndo());
    redo_->setEnabled(!RunGoing && stack_->canRedo());
    const QString undoText = stack_->undoText(), redoText = stack_->redoText();
    undo_->setText(undoText.isEmpty() ? QStringLiteral("Undo") : "Undo " + undoText);
    redo_->setText(redoText.isEmpty() ? QStringLiteral("Redo") : "Redo " + redoText);
}

void ModelUndo::RecordStep() {
    if (history_.Active())
        history_.RecordStep();
}

void ModelUndo::BeginHistory() {
    history_.Begin();
    ++generation_;
    emit HistoryChanged();
}

void ModelUndo::Push(const ProgramSnapshot& before, const ProgramSnapshot& after,
                     std::uint64_t generation, std::int64_t historyBefore, const QString& text) {
    stack_->push(new SnapshotCommand(*this, before, after, generation, historyBefore, text));
}

void ModelUndo::PutBack(const ProgramSnapshot& snapshot, std::uint64_t generation,
                        std::optional<std::int64_t> position) {
    // A changed commentary is offered for saving before it is replaced.
    if (form_.CommentChanged)
        form_.CommentExit();
    PuttingBack = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{PuttingBack};
    RestoreSnapshot(form_, snapshot);
    if (history_.Active() && position && generation == generation_ &&
        *position <= history_.LastPosition()) {
        history_.TruncateAfter(*position);
        history_.RecordChange();
        emit HistoryChanged();
    } else {
        BeginHistory();
    }
    emit ModelChangedByCommand();
}

UndoScope::UndoScope(TMainForm& form, UndoKind kind, QString text)
    : undo_(ModelUndo::Of(form)), kind_(kind), text_(std::move(text)) {
    if (!undo_ || undo_->PuttingBack) {
        undo_ = nullptr;
        return;
    }
    outermost_ = undo_->OpenScopes == 0;
    ++undo_->OpenScopes;
    if (kind_ == UndoKind::Run) {
        if (!undo_->History().Active())
            undo_->BeginHistory();
        undo_->RunGoing = true;
        undo_->UpdateActions();
    }
    before_ = ProgramSnapshot::Capture(form);
    historyBefore_ = undo_->History().LastPosition();
    generation_ = undo_->HistoryGeneration();
}

UndoScope::~UndoScope() {
    if (!undo_)
        return;
    try {
        Finish();
    } catch (const std::exception&) {
        // An entry that cannot be made is left out; the command itself stands.
    }
}

void UndoScope::Finish() {
    --undo_->OpenScopes;
    const ProgramSnapshot after = ProgramSnapshot::Capture(undo_->Form());
    const bool changed = !(after == before_);
    if (kind_ == UndoKind::Run) {
        undo_->RunGoing = false;
    } else if (changed && ReplacesModel(kind_)) {
        undo_->BeginHistory();
    } else if (changed && undo_->History().Active()) {
        undo_->History().RecordChange();
    }
    if (changed && kind_ != UndoKind::Run)
        emit undo_->ModelChangedByCommand();
    if (kind_ == UndoKind::Submit && !outermost_ && changed)
        undo_->PendingSubmits.push_back({before_, after, generation_, historyBefore_});
    if (outermost_)
        PushEntries(after);
    undo_->UpdateActions();
    emit undo_->HistoryChanged();
}

void UndoScope::PushEntries(const ProgramSnapshot& after) {
    std::vector<ModelUndo::PendingEntry> submits;
    submits.swap(undo_->PendingSubmits);
    // After Cancel the editor's opening leaves only what its Submits did.
    if (cancelled_) {
        for (const ModelUndo::PendingEntry& entry : submits) {
            undo_->Push(entry.before, entry.after, entry.generation, entry.historyBefore,
                        DefaultText(UndoKind::Submit));
        }
        return;
    }
    if (after == before_)
        return;
    QString text = text_.isEmpty() ? DefaultText(kind_) : text_;
    if (kind_ == UndoKind::Run && undo_->HistoryGeneration() == generation_)
        text = RunEntryText(undo_->History().LastPosition() - historyBefore_);
    undo_->Push(before_, after, generation_, historyBefore_, text);
}

void InstallModelUndo(TMainForm& form) {
    new ModelUndo(form);
}

}  // namespace quendrel
