// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh gravon editor per test over a small model, with the main window of
// MainWindowFixture for the tests of File > New.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QWindow>

#include "editor/ui/EditDlg.h"
#include "files/StartFile.h"
#include "model/Global.h"
#include "support/ui/MainWindowFixture.h"
#include "support/ui/WindowInput.h"
#include "widgets/GridCells.h"

namespace quendrel::testing {

class EditorFixture : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        TaonCount = kMaxTaons;
        // Start-up binds the start file; these tests may run without it.
        StartFile = DefaultStartFilePath();
        dialog_ = std::make_unique<TEditDlg>();
        EditDlg = dialog_.get();
    }
    void TearDown() override {
        EditDlg = nullptr;
        dialog_.reset();
        MainWindowFixture::TearDown();
    }

    TEditDlg& dialog() { return *dialog_; }

    static void PutPoint(int n, Extended x, Extended y, Extended z, Extended ux = 0,
                         Extended uy = 0, Extended uz = 0, bool gravon = true) {
        PosX[n] = x;
        PosY[n] = y;
        PosZ[n] = z;
        VelX[n] = ux;
        VelY[n] = uy;
        VelZ[n] = uz;
        IsGravon[n] = gravon ? 1 : 0;
    }

    // Shows the editor without a modal run, as the window system would.
    TEditDlg& ShowDialog() {
        dialog_->show();
        EXPECT_TRUE(WaitUntil([this] {
            return dialog_->windowHandle() != nullptr && dialog_->windowHandle()->isExposed();
        }));
        return *dialog_;
    }

    // The editor as File > New runs it, with user acting inside the modal
    // run; user must close it (OK, Cancel or Escape). Returns the result.
    int RunEditor(const std::function<void(TEditDlg&)>& user) {
        seam().modalActions.push_back([user](QDialog& modal) {
            auto& editor = static_cast<TEditDlg&>(modal);
            editor.setResult(-1);
            user(editor);
            EXPECT_FALSE(editor.isVisible()) << "the editor was left open";
            return editor.result();
        });
        return platform::RunModal(*dialog_);
    }

    // What the save dialog answers next (nothing = cancelled).
    void Choose(const std::optional<std::string>& answer) {
        seam().fileDialogAnswers.push_back(answer);
    }

    QString Cell(int column, int row) const { return CellText(*dialog_->DaonsTable, column, row); }

    static void Type(QWidget* field, int key, const QString& text,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(field, &release);
    }

  private:
    std::unique_ptr<TEditDlg> dialog_;
};

}  // namespace quendrel::testing
