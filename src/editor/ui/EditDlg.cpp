// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the gravon editor and the wiring of its handlers.

#include "editor/ui/EditDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/ConnectGuarded.h"
#include "widgets/NumericKeyFilter.h"
#include "widgets/WindowPlacement.h"

namespace quendrel {

TEditDlg* EditDlg = nullptr;

namespace {

constexpr int kClientWidth = 763;
constexpr int kClientHeight = 449;

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

// A dialog of the main window (its parent): the window manager keeps it above
// that window and gives it no minimise or maximise button, its size being fixed.
TEditDlg::TEditDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral(" Editing of gravon's values"));
    setFont(DialogFont());
    setFixedSize(kClientWidth, kClientHeight);
    BuildComponents();
    SelectPoint(1);
    ConnectHandlers();
    ConnectCalculators();
}

void TEditDlg::ConnectHandlers() {
    platform::ConnectGuarded(DaonsTable, &QTableWidget::currentCellChanged, this,
                             &TEditDlg::DaonsTableClick);
    for (QWidget* surface : {DaonsTable->viewport(), DaonsTable->horizontalHeader()->viewport()}) {
        platform::ConnectGuardedEvent(surface, QEvent::MouseButtonDblClick,
                                      [this] { DaonsTableDblClick(); });
    }

    platform::ConnectGuarded(Submit, &QPushButton::clicked, this, &TEditDlg::SubmitClick);
    platform::ConnectGuarded(Saveas, &QPushButton::clicked, this, &TEditDlg::SaveasClick);
    // OK and Cancel end the modal run with their result whatever the handler did.
    platform::ConnectGuarded(OKBtn, &QPushButton::clicked, this, &TEditDlg::OKBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    for (QLineEdit* field : FilteredFields()) {
        platform::ConnectGuardedEvent(field, QEvent::KeyPress, [](QEvent& event) {
            return !NumericFieldAcceptsKey(static_cast<const QKeyEvent&>(event));
        });
    }
    // A number field that loses the focus shows the start of its text.
    for (QLineEdit* field :
         {EditDT, EditA3, EditB3, EditC3, EditD3, EditX, EditY, EditZ, EditV, EditU, EditW}) {
        platform::ConnectGuardedEvent(field, QEvent::FocusOut,
                                      [field] { field->setCursorPosition(0); });
    }
}

std::array<QLineEdit*, 9> TEditDlg::FilteredFields() const {
    return {EditX, EditY, EditZ, EditV, EditU, EditW, EditDT, EditA1, EditB1};
}

// Centred on the screen by its outer frame, with or without a window manager.
void TEditDlg::setVisible(bool visible) {
    if (visible && !isVisible())
        CentreOnScreen(*this);
    QDialog::setVisible(visible);
}

// The fields are filled when the dialog opens; an expose never refills them,
// so text typed but not yet stored survives a dialog that covered the editor.
void TEditDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    platform::Guarded([this] { FormShow(); });
}

}  // namespace quendrel
