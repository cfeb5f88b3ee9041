// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the last Relax found, in a box beside the main window that needs no
// answer: its iterations, V before and after, the largest force and the
// verdict on the rest reached. It stands beside the main window, clear of
// the picture, which shows the model Relax left. When Relax did not converge, "Relax again"
// goes on from where it stopped. Each Relax writes the same box anew.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quendrel {

class TMainForm;

class RelaxSummaryBox : public QDialog {
    Q_OBJECT
  public:
    explicit RelaxSummaryBox(TMainForm& form);

    // Shows text, with "Relax again" when offered.
    void Show(const QString& text, bool relaxAgain);

    // The box of the main window, made at its first use.
    static RelaxSummaryBox& Of(TMainForm& form);

    QLabel* Summary = nullptr;
    QPushButton *RelaxAgain = nullptr, *CloseButton = nullptr;

  private:
    bool placed_ = false;
};

}  // namespace quendrel
