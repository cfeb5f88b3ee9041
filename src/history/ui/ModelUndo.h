// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Undo and redo of the model, and the history of its runs, for the main
// window: an undo stack of snapshots taken around each undoable command, the
// Edit menu, and the recording of each step of a run.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "history/RunHistory.h"
#include "history/UndoHistory.h"
#include "history/ui/ProgramSnapshot.h"
#include "history/ui/UndoScope.h"
#include "session/Run.h"

class QAction;
class QMenu;
class QUndoStack;

namespace quendrel {

class TMainForm;
class HistoryWindow;

class ModelUndo : public QObject, public session::RunObserver {
    Q_OBJECT

  public:
    // The main window's undo (TMainForm::Undo): its Edit menu between File
    // and View, its View > History command. It observes the window's runs for
    // as long as the window lives.
    explicit ModelUndo(TMainForm& form);
    ~ModelUndo() override;

    QUndoStack& Stack() { return *stack_; }
    RunHistory& History() { return rules_.History(); }
    // What the history of runs does for undo and redo (Qt-free).
    UndoHistory& Rules() { return rules_; }
    PendingSubmits<ProgramSnapshot>& Submits() { return submits_; }
    TMainForm& Form() { return form_; }
    QAction* UndoAction() const { return undo_; }
    QAction* RedoAction() const { return redo_; }
    // The History window, made by the first View > History.
    HistoryWindow& Window();

    // Counts the steps of the history; called by the run after each step.
    void RecordStep() { rules_.RecordStep(); }
    void AfterStep(const session::StepDone&) override { RecordStep(); }
    // A run's frame: the History window shows the steps recorded so far.
    void ShowRunProgress() { emit HistoryChanged(); }
    // Starts the history again at the program's state.
    void BeginHistory();

    // An entry for a command that has been carried out, begun at mark. It
    // takes what the rules keep for the next entry (a history cut whole).
    void Push(const ProgramSnapshot& before, const ProgramSnapshot& after,
              const UndoHistory::Mark& mark, const QString& text);
    // Puts a snapshot back and the history where the rules say; what is
    // "Undo" or "Redo".
    void PutBack(const ProgramSnapshot& snapshot, std::uint64_t generation,
                 std::optional<std::int64_t> position, const UndoHistory::Kept& kept = {},
                 const QString& what = QStringLiteral("Undo"));

    // While a snapshot is put back, the controls' signals make no entries.
    bool PuttingBack = false;

    // Enables Undo and Redo as the stack and the activities allow.
    void UpdateActions();

  signals:
    void HistoryChanged();
    // A command other than a run, or an undo or redo, changed the model: the
    // energy changed without cooling or warming. what names the command
    // ("Open", "Typed value" ...) or says "Undo" or "Redo".
    void ModelChangedByCommand(const QString& what);

  private:
    void BuildEditMenu();
    // Whether the entry at index may be undone (or redone): its memo text is
    // the memo's, or the user was offered to save the memo and did not cancel.
    bool MayRefillMemo(int index, bool undoing);

    TMainForm& form_;
    QUndoStack* stack_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    UndoHistory rules_;
    PendingSubmits<ProgramSnapshot> submits_;
    HistoryWindow* window_ = nullptr;
};

// The undo-stack text of a run of the given number of steps: "Run of 12,345 steps".
QString RunEntryText(std::int64_t steps);

}  // namespace quendrel
