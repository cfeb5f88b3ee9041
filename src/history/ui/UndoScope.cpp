// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/UndoScope.h"

#include <exception>

#include "app/MainForm.h"
#include "app/WindowFace.h"
#include "history/ui/ModelUndo.h"

namespace quendrel {

namespace {

// Brackets a command between two snapshots and turns their difference into undo entries. The
// constructor opens the command in the rules it shares through ModelUndo, then captures the state
// and the mark; the destructor runs Finish, which captures again, closes the rules, tells the
// listeners and, in the outermost scope, has PushEntries make the entries. A Submit inside another
// scope is only set aside, for the outermost one to use after a Cancel.
UndoHistory::Effect EffectOf(UndoKind kind) {
    switch (kind) {
        case UndoKind::Run:
            return UndoHistory::Effect::Run;
        case UndoKind::Open:
        case UndoKind::New:
        case UndoKind::Taons:
        case UndoKind::Spiral:
        case UndoKind::Submit:
            return UndoHistory::Effect::ReplacesModel;
        // A kind added to UndoKind lands here unless it gets a case of its own above.
        default:
            return UndoHistory::Effect::ChangesInPlace;
    }
}

}  // namespace

QString UndoText(UndoKind kind) {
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

UndoScope::UndoScope(TMainForm& form, UndoKind kind, QString text)
    : undo_(form.Undo), kind_(kind), text_(std::move(text)) {
    // With no undo object, or while an entry is being put back, the scope does nothing: the null
    // undo_ also stops the destructor, so putting back makes no new entry.
    if (!undo_ || undo_->PuttingBack) {
        undo_ = nullptr;
        return;
    }
    const bool historyBefore = undo_->History().Active();
    outermost_ = undo_->Rules().Open(EffectOf(kind_));
    if (historyBefore != undo_->History().Active())
        emit undo_->HistoryChanged();
    if (kind_ == UndoKind::Run)
        undo_->UpdateActions();
    before_ = ProgramSnapshot::Capture(form);
    // Marked after Open, so that the generation PushEntries compares later is the one the command
    // itself ran in.
    mark_ = undo_->Rules().Here();
}

UndoScope::~UndoScope() {
    if (!undo_)
        return;
    // An exception leaving a destructor would end the program.
    try {
        Finish();
    } catch (const std::exception&) {
        // An entry that cannot be made is left out; the command itself stands.
    }
}

void UndoScope::Finish() {
    const ProgramSnapshot after = ProgramSnapshot::Capture(undo_->Form());
    const bool changed = !(after == before_);
    undo_->Rules().Close(EffectOf(kind_), changed);
    if (changed && kind_ != UndoKind::Run)
        emit undo_->ModelChangedByCommand(UndoText(kind_));
    // Every window showing what was worked out from the model hears of it
    // from the face, whatever changed the model.
    if (changed)
        undo_->Form().Face->Changed(shown::Model);
    if (kind_ == UndoKind::Submit && !outermost_ && changed)
        undo_->Submits().Add(before_, after, mark_);
    if (outermost_) {
        PushEntries(after);
        undo_->Rules().TakeKept();  // an entry not made keeps nothing for the next
    }
    undo_->UpdateActions();
    emit undo_->HistoryChanged();
}

void UndoScope::PushEntries(const ProgramSnapshot& after) {
    // Without Cancel these go unused, since the one entry from before_ to after covers them.
    const auto submits = undo_->Submits().Take();
    // After Cancel the editor's opening leaves only what its Submits did.
    if (cancelled_) {
        for (const auto& entry : submits)
            undo_->Push(entry.before, entry.after, entry.mark, UndoText(UndoKind::Submit));
        return;
    }
    if (after == before_)
        return;
    QString text = text_.isEmpty() ? UndoText(kind_) : text_;
    // Positions can be subtracted only within one generation: marked at 100 and ending at 350, the
    // run is named for 250 steps. Otherwise the plain text stays.
    if (kind_ == UndoKind::Run && undo_->Rules().Generation() == mark_.generation)
        text = RunEntryText(undo_->History().LastPosition() - mark_.position);
    undo_->Push(before_, after, mark_, text);
}

}  // namespace quendrel
