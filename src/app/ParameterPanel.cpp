// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter panel and the listing: the grid of coordinates or
// velocities, the fields of dt and the parameters, the taking over of typed
// values, and the flags the engine reads from the check boxes.

#include <algorithm>
#include <array>
#include <string_view>

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QTableWidget>

#include "app/MainForm.h"
#include "history/ui/UndoScope.h"
#include "model/Errors.h"
#include "model/NumberText.h"
#include "model/PictureState.h"
#include "session/EngineView.h"
#include "widgets/GridCells.h"

namespace quendrel {

namespace {

struct FieldValue {
    QLineEdit* TMainForm::*field;
    const Extended* value;
    std::string_view name;  // the session's name of the number
};

// Every field with the value it shows; the first five take typed values over.
const FieldValue kFieldValues[] = {
    {&TMainForm::EditDT, &engine::TimeStep, "dt"}, {&TMainForm::EditA3, &engine::A3, "A3"},
    {&TMainForm::EditB3, &engine::B3, "B3"},       {&TMainForm::EditC3, &engine::C3, "C3"},
    {&TMainForm::EditD3, &engine::D3, "D3"},       {&TMainForm::EditA1, &engine::A1, "A1"},
    {&TMainForm::EditB1, &engine::B1, "B1"},       {&TMainForm::EditA2, &engine::A2, "A2"},
    {&TMainForm::EditB2, &engine::B2, "B2"},       {&TMainForm::EditC2, &engine::C2, "C2"},
    {&TMainForm::EditD2, &engine::D2, "D2"},
};
constexpr int kFieldsTakingInput = 5;

// Once the focus change under way is over (the error box closed), the field
// is made the window's focus again with its text selected.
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
        return {engine::VelX[i], engine::VelY[i], engine::VelZ[i]};
    }
    return {engine::PosX[i], engine::PosY[i], engine::PosZ[i]};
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
        const int rows = std::min<int>({engine::TaonCount, GridRowCount(*DaonsTable) - 1, last});
        for (int i = first; i <= rows; ++i) {
            SetCell(*DaonsTable, 0, i, QString::number(i));
            const Triple values = ListedValues(i, ListVelocities);
            for (int column = 1; column <= 3; ++column) {
                SetCell(*DaonsTable, column, i,
                        engine::IsGravon[i] != 0 ? NumberText(values[column - 1]) : QString());
            }
        }
    });
}

void TMainForm::DaonsTableDblClick() {
    ListVelocities = !ListVelocities;
    Face->Changed(shown::Listing);
}

// A filled field shows the start of its text; the fill is no typing of the
// user's.
void TMainForm::ShowParameters() {
    for (const FieldValue& entry : kFieldValues) {
        QLineEdit* field = this->*entry.field;
        field->setText(NumberText(*entry.value));
        field->setCursorPosition(0);
    }
    failedField_ = nullptr;
}

void TMainForm::EditDTExit() {
    ParameterFieldExit(EditDT);
}

namespace {

const FieldValue* TakingEntry(const TMainForm& form, const QLineEdit* field) {
    const auto* end = std::begin(kFieldValues) + kFieldsTakingInput;
    const auto* found = std::find_if(std::begin(kFieldValues), end, [&](const FieldValue& entry) {
        return form.*entry.field == field;
    });
    return found == end ? nullptr : found;
}

}  // namespace

// Only what the user typed is taken over: a field the program filled (or
// whose typing was taken already) leaves its value alone, whatever it shows.
// A text that is no number is reported; it stays in the field, selected and
// with the focus back once the box is closed, so the user sees the mistake.
bool TMainForm::TakeOverField(QLineEdit* field) {
    const FieldValue* entry = TakingEntry(*this, field);
    if (entry == nullptr || !field->isModified()) {
        return true;
    }
    failedField_ = nullptr;
    if (!Face->Allows(Command::TypedValue)) {
        field->setText(NumberText(*entry->value));
        field->setModified(false);
        return true;
    }
    try {
        UndoScope undo(*this, UndoKind::TypedValue);
        Face->Engine().SetNumber(entry->name, ParseFloat(platform::ToEightBit(field->text())));
    } catch (const ConversionError& error) {
        failedField_ = field;
        failedText_ = field->text();
        platform::ShowErrorBox(error.what());
        TakeFocusBack(*field);
        return false;
    }
    field->setModified(false);
    return true;
}

// Leaving a field again with the text that failed puts the value in force
// back instead of a second box. Either way the field then shows the start of
// its text.
void TMainForm::ParameterFieldExit(QLineEdit* field) {
    const FieldValue* entry = TakingEntry(*this, field);
    if (entry != nullptr && field == failedField_ && field->text() == failedText_) {
        failedField_ = nullptr;
        field->setText(NumberText(*entry->value));
    } else {
        TakeOverField(field);
    }
    if (failedField_ != field) {
        field->setCursorPosition(0);
    }
}

bool TMainForm::TakeOverTypedValues() {
    for (const FieldValue* entry = std::begin(kFieldValues);
         entry != std::begin(kFieldValues) + kFieldsTakingInput; ++entry) {
        if (!TakeOverField(this->*entry->field)) {
            return false;
        }
    }
    return true;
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
    session::Session& engine = Face->Engine();
    engine.SetScope(Taoscope->isChecked());
    engine.SetCooling(Cool->isChecked(), Warm->isChecked());
    engine.SetConstruction(Construction->isChecked());
    controls::ShowList = ShowList->isChecked();
    controls::Diagonal = Diagonal->isChecked();
}

}  // namespace quendrel
