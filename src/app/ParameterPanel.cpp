// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter panel and the listing: the grid of coordinates or
// velocities, the fields of dt and the parameters, the taking over of typed
// values, and the flags the engine reads from the check boxes.

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QTableWidget>

#include "app/MainForm.h"
#include "history/ui/UndoScope.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "widgets/GridCells.h"

namespace quendrel {

namespace {

struct FieldValue {
    QLineEdit* TMainForm::*field;
    Extended* value;
};

// Every field with the value it shows; the first five take typed values over.
const FieldValue kFieldValues[] = {
    {&TMainForm::EditDT, &TimeStep}, {&TMainForm::EditA3, &A3}, {&TMainForm::EditB3, &B3},
    {&TMainForm::EditC3, &C3},       {&TMainForm::EditD3, &D3}, {&TMainForm::EditA1, &A1},
    {&TMainForm::EditB1, &B1},       {&TMainForm::EditA2, &A2}, {&TMainForm::EditB2, &B2},
    {&TMainForm::EditC2, &C2},       {&TMainForm::EditD2, &D2},
};
constexpr int kFieldsTakingInput = 5;

// Once the focus change under way is over (and while the error box is up),
// the field is made the window's focus again with its text selected.
void TakeFocusBack(QLineEdit& field) {
    QMetaObject::invokeMethod(
        &field,
        [&field] {
            field.setFocus(Qt::OtherFocusReason);
            field.selectAll();
        },
        Qt::QueuedConnection);
}

QString NumberText(Extended value) {
    return platform::FromEightBit(FormatGeneral(value));
}

using Triple = std::array<Extended, 3>;

Triple ListedValues(int i, bool velocities) {
    if (velocities) {
        return {VelX[i], VelY[i], VelZ[i]};
    }
    return {PosX[i], PosY[i], PosZ[i]};
}

}  // namespace

void TMainForm::FillListing() {
    FillListingRows(1, GridRowCount(*DaonsTable) - 1);
}

void TMainForm::FillVisibleListing() {
    const int top = DaonsTable->rowAt(0);
    const int bottom = DaonsTable->rowAt(DaonsTable->viewport()->height() - 1);
    FillListingRows(std::max(1, top), bottom < 0 ? GridRowCount(*DaonsTable) - 1 : bottom);
}

void TMainForm::FillListingRows(int first, int last) {
    static const char* const kCoordinateHeadings[] = {"X", "Y", "Z"};
    static const char* const kVelocityHeadings[] = {"u(x)", "u(y)", "u(z)"};
    const char* const* headings = ListVelocities ? kVelocityHeadings : kCoordinateHeadings;
    for (int column = 1; column <= 3; ++column) {
        SetCell(*DaonsTable, column, 0, QString::fromLatin1(headings[column - 1]));
    }
    Face->WithShownState([this, first, last] {
        const int rows = std::min<int>({TaonCount, GridRowCount(*DaonsTable) - 1, last});
        for (int i = first; i <= rows; ++i) {
            SetCell(*DaonsTable, 0, i, QString::number(i));
            const Triple values = ListedValues(i, ListVelocities);
            for (int column = 1; column <= 3; ++column) {
                SetCell(*DaonsTable, column, i,
                        IsGravon[i] != 0 ? NumberText(values[column - 1]) : QString());
            }
        }
    });
}

void TMainForm::DaonsTableDblClick() {
    ListVelocities = !ListVelocities;
    Face->Changed(shown::Listing);
}

void TMainForm::ShowParameters() {
    for (const FieldValue& entry : kFieldValues) {
        (this->*entry.field)->setText(NumberText(*entry.value));
    }
}

void TMainForm::EditDTExit() {
    ParameterFieldExit(EditDT);
}

// A field left as it was shown leaves its value alone, digits beyond the 15
// shown included. A text that is no number stays in the field, selected and
// with the focus back, so the user sees the mistake; leaving the field again
// with that same text puts the value in force back instead of a second box.
void TMainForm::ParameterFieldExit(QLineEdit* field) {
    const auto taking = std::find_if(
        std::begin(kFieldValues), std::begin(kFieldValues) + kFieldsTakingInput,
        [this, field](const FieldValue& entry) { return this->*entry.field == field; });
    if (taking == std::begin(kFieldValues) + kFieldsTakingInput) {
        return;
    }
    Extended& value = *taking->value;
    if (field == failedField_ && field->text() == failedText_) {
        failedField_ = nullptr;
        field->setText(NumberText(value));
        return;
    }
    failedField_ = nullptr;
    if (!Face->Allows(Command::TypedValue)) {
        field->setText(NumberText(value));
        return;
    }
    UndoScope undo(*this, UndoKind::TypedValue);
    try {
        value = ReadUnlessShown(value, platform::ToEightBit(field->text()));
    } catch (const ConversionError&) {
        failedField_ = field;
        failedText_ = field->text();
        TakeFocusBack(*field);
        throw;
    }
}

void TMainForm::ScopeClick() {
    if (!Face->Allows(Command::Scope)) {
        Face->Changed(shown::Scope);
        return;
    }
    UndoScope undo(*this, UndoKind::Scope);
    SyncControlFlags();
}

void TMainForm::SyncControlFlags() {
    controls::Taoscope = Taoscope->isChecked();
    controls::Cool = Cool->isChecked();
    controls::Warm = Warm->isChecked();
    controls::Construction = Construction->isChecked();
    controls::ShowList = ShowList->isChecked();
    controls::Diagonal = Diagonal->isChecked();
}

}  // namespace quendrel
