// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's save dialog that refuses some names before it asks anything about
// them (before "replace?"): the error box says why, and the dialog stays open
// for another name.

#include <QFileDialog>

#include "platform/Platform.h"

namespace quendrel::platform {

class RefusingSaveDialog : public QFileDialog {
  public:
    RefusingSaveDialog(QWidget* parent, const QString& title, SaveRefusal refusal);
    void accept() override;

  private:
    SaveRefusal refusal_;
};

}  // namespace quendrel::platform
