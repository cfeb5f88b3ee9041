// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Structure > Relax Settings ...: the convergence threshold of Relax, fmax,
// with its unit and default. OK keeps the value typed (RelaxSettings.h) for
// every later Relax; a value that is not a positive number gives an error box
// and the dialog stays. The dialog does not hold the main window.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quendrel {

class RelaxSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RelaxSettingsDialog(QWidget* parent);

    // Shows the setting in force.
    void Load();

    QLineEdit* Fmax = nullptr;
    QPushButton *DefaultButton = nullptr, *OkButton = nullptr;

  private:
    void Keep();
};

}  // namespace quendrel
