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
#include "history/ui/ProgramSnapshot.h"

class QAction;
class QMenu;
class QUndoStack;

namespace quendrel {

class TMainForm;
class HistoryWindow;

// The undoable commands. Those that replace the model start a new history.
enum class UndoKind {
    Run,
    VelocityReset,
    TypedValue,
    Scope,
    Open,
    New,
    Taons,
    Spiral,
    Submit,  // the gravon editor's Submit, inside an opening of the editor (New)
    ContinueFromHere,
    Relax
};

class ModelUndo : public QObject {
    Q_OBJECT

  public:
    explicit ModelUndo(TMainForm& form);
    ~ModelUndo() override;

    // The one of the main window, made by InstallModelUndo.
    static ModelUndo* Of(const TMainForm& form);

    QUndoStack& Stack() { return *stack_; }
    RunHistory& History() { return history_; }
    TMainForm& Form() { return form_; }
    QAction* UndoAction() const { return undo_; }
    QAction* RedoAction() const { return redo_; }
    HistoryWindow& Window();

    // Counts the steps of the history; called by the run after each step.
    void RecordStep();
    // A run's frame: the History window shows the steps recorded so far.
    void ShowRunProgress() { emit HistoryChanged(); }
    // Starts the history again at the program's state.
    void BeginHistory();
    // Changes each time a new history begins.
    std::uint64_t HistoryGeneration() const { return generation_; }

    // An entry for a command that has been carried out, begun at position
    // historyBefore of the history of that generation.
    void Push(const ProgramSnapshot& before, const ProgramSnapshot& after, std::uint64_t generation,
              std::int64_t historyBefore, const QString& text);
    // Putting a snapshot back: the history goes back to position when it is
    // still the one it was (and the position is in it), otherwise it begins anew.
    void PutBack(const ProgramSnapshot& snapshot, std::uint64_t generation,
                 std::optional<std::int64_t> position);

    // Undoable commands under way: those inside a run belong to the run.
    int OpenScopes = 0;
    // The Submits of the editor's opening under way, each one entry should
    // the opening end with Cancel.
    struct PendingEntry {
        ProgramSnapshot before, after;
        std::uint64_t generation;
        std::int64_t historyBefore;
    };
    std::vector<PendingEntry> PendingSubmits;
    bool RunGoing = false;
    // While a snapshot is put back, the controls' signals make no entries.
    bool PuttingBack = false;

    // Enables Undo and Redo as the stack and the run allow.
    void UpdateActions();

  signals:
    void HistoryChanged();
    // A command other than a run, or an undo or redo, changed the model: the
    // energy changed without cooling or warming.
    void ModelChangedByCommand();

  private:
    void BuildEditMenu();
    // Whether the entry at index may be undone (or redone): its memo text is
    // the memo's, or the user was offered to save the memo and did not cancel.
    bool MayRefillMemo(int index, bool undoing);
    void WatchScope();

    TMainForm& form_;
    QUndoStack* stack_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    RunHistory history_;
    std::uint64_t generation_ = 0;
    HistoryWindow* window_ = nullptr;
};

// An undoable command under way: takes a snapshot at its start and, at its
// end, makes an entry when anything changed. Inside another command's scope
// (a command chosen during a run) it makes no entry of its own, but still
// starts the history anew when the command replaced the model.
class UndoScope {
  public:
    UndoScope(TMainForm& form, UndoKind kind, QString text = {});
    ~UndoScope();
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

    // The editor's opening ended with Cancel: only its Submits are entries,
    // one each.
    void KeepOnlySubmits() { cancelled_ = true; }

  private:
    void Finish();
    // The entry (or entries) of the outermost command.
    void PushEntries(const ProgramSnapshot& after);

    ModelUndo* undo_;
    UndoKind kind_;
    QString text_;
    bool outermost_ = false;
    bool cancelled_ = false;
    ProgramSnapshot before_;
    std::int64_t historyBefore_ = 0;
    std::uint64_t generation_ = 0;
};

// Makes the main window's undo: its Edit menu between File and View, its
// View > History command. Called once while the window is built.
void InstallModelUndo(TMainForm& form);

// The undo-stack text of a run of the given number of steps: "Run of 12,345 steps".
QString RunEntryText(std::int64_t steps);

}  // namespace quendrel
