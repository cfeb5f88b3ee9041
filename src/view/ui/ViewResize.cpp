// SPDX-License-Identifier: GPL-3.0-or-later
// The resize rule of the main window: the centre of the picture, and the
// widths of the bottom-left controls from the left edge of the right panel.

#include <algorithm>

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "app/MainForm.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

// A window narrower than the right panel would give negative sizes; they end
// at zero.
int AtLeastZero(int size) {
    return std::max(size, 0);
}

void SetWidth(QWidget& widget, int width) {
    widget.resize(AtLeastZero(width), widget.height());
}

void SetHeight(QWidget& widget, int height) {
    widget.resize(widget.width(), AtLeastZero(height));
}

}  // namespace

void TMainForm::FormResize() {
    ComputeCenter(OuterWidth(), PanTop());
    const int left = Panel1->x();
    SetWidth(*FName, left - 2);
    SetHeight(*Comment, PageControl->height() - 29);
    SetWidth(*Comment, left - 2);
    SetWidth(*PageControl, left - 5);
    SetWidth(*DaonsTable, left - 7);
    // Integer division truncates towards zero, like the column rule asks.
    DaonsTable->horizontalHeader()->setDefaultSectionSize(AtLeastZero((left - 35) / 6));
    Face->Changed(shown::Picture);
}

}  // namespace quendrel
