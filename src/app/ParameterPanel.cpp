// The parameter panel and the listing: the grid of coordinates or
// velocities, the fields of dt and the parameters, the taking over of typed
// values, and the flags the engine reads from the check boxes.

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "app/GridCells.h"
#include "app/MainForm.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/NumberText.h"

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
    static const char* const kCoordinateHeadings[] = {"X", "Y", "Z"};
    static const char* const kVelocityHeadings[] = {"u(x)", "u(y)", "u(z)"};
    const char* const* headings = ListVelocities ? kVelocityHeadings : kCoordinateHeadings;
    for (int column = 1; column <= 3; ++column) {
        SetCell(*DaonsTable, column, 0, QString::fromLatin1(headings[column - 1]));
    }
    const int rows = std::min<int>(TaonCount, GridRowCount(*DaonsTable) - 1);
    for (int i = 1; i <= rows; ++i) {
        SetCell(*DaonsTable, 0, i, QString::number(i));
    }
    for (int i = 1; i <= rows; ++i) {
        const Triple values = ListedValues(i, ListVelocities);
        for (int column = 1; column <= 3; ++column) {
            SetCell(*DaonsTable, column, i,
                    IsGravon[i] != 0 ? NumberText(values[column - 1]) : QString());
        }
    }
}

void TMainForm::DaonsTableDblClick() {
    ListVelocities = !ListVelocities;
    FillListing();
}

void TMainForm::ShowParameters() {
    for (const FieldValue& entry : kFieldValues) {
        (this->*entry.field)->setText(NumberText(*entry.value));
    }
}

void TMainForm::EditDTExit() {
    ParameterFieldExit(EditDT);
}

void TMainForm::ParameterFieldExit(QLineEdit* field) {
    const auto taking = std::find_if(
        std::begin(kFieldValues), std::begin(kFieldValues) + kFieldsTakingInput,
        [this, field](const FieldValue& entry) { return this->*entry.field == field; });
    if (taking == std::begin(kFieldValues) + kFieldsTakingInput) {
        return;
    }
    UndoScope undo(*this, UndoKind::TypedValue);
    // The value changes only when the whole text reads as a number.
    *taking->value = ParseFloat(platform::ToEightBit(field->text()));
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
