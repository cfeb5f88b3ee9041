// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether each control of the main window that a command of the activity
// table belongs to may be used, in one fixed order.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "app/MainForm.h"

namespace quendrel::testing {

inline std::vector<bool> CommandControlsEnabled(TMainForm& form) {
    return {form.Go->isEnabled(),
            form.Null00->isEnabled(),
            form.Images->isEnabled(),
            form.Open1->isEnabled(),
            form.OpenExample1->isEnabled(),
            form.New1->isEnabled(),
            form.Save1->isEnabled(),
            form.Saveas1->isEnabled(),
            form.ExportPicture1->isEnabled(),
            form.ExportListing1->isEnabled(),
            form.RecordTrajectory1->isEnabled(),
            form.Relax1->isEnabled(),
            form.StabilityModes1->isEnabled(),
            form.Taoscope->isEnabled(),
            !form.EditDT->isReadOnly()};
}

}  // namespace quendrel::testing
