// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's handlers do with the model: fill the fields from it, store
// a point, and take dt and the parameters over when the model is saved. A
// field whose text the user left as shown leaves its value alone; a text that
// is no number stays in its field, selected, with the focus, after the error.

#include <array>

#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "app/MainForm.h"
#include "editor/EditorTable.h"
#include "editor/GravonValues.h"
#include "editor/ui/EditDlg.h"
#include "files/ui/LastModel.h"
#include "history/ui/UndoScope.h"
#include "model/ModelState.h"
#include "model/NumberText.h"
#include "session/EngineView.h"
#include "widgets/GridCells.h"

namespace quendrel {

namespace {

// The main window's session; the editor alone (in its tests) has one of its own.
session::Session& Engine() {
    static session::Session alone;
    return MainForm ? MainForm->Face->Engine() : alone;
}

// A filled field shows the start of its text.
void Show(QLineEdit* field, Extended value) {
    field->setText(QString::fromStdString(FormatGeneral(value)));
    field->setCursorPosition(0);
}

std::string TextOf(const QLineEdit* field) {
    return platform::ToEightBit(field->text());
}

// Runs a take-over of the fields in their order; on a text that is no number
// that field keeps its text, selected and with the focus, and the error goes
// on to the error box.
template <std::size_t N, typename TakeOver>
void TakeOverFields(const std::array<QLineEdit*, N>& inOrder, TakeOver takeOver) {
    try {
        takeOver();
    } catch (const TakeOverError& error) {
        QLineEdit* failed = inOrder.at(static_cast<std::size_t>(error.position()));
        failed->setFocus(Qt::OtherFocusReason);
        failed->selectAll();
        throw;
    }
}

// The editor's field of each number of the state, in the order of kStateNumbers.
constexpr auto kParameterFields = InNumberOrder<QLineEdit * TEditDlg::*>({
    {&ModelState::TimeStep, &TEditDlg::EditDT},
    {&ModelState::A1, &TEditDlg::EditA1},
    {&ModelState::B1, &TEditDlg::EditB1},
    {&ModelState::A2, &TEditDlg::EditA2},
    {&ModelState::B2, &TEditDlg::EditB2},
    {&ModelState::C2, &TEditDlg::EditC2},
    {&ModelState::D2, &TEditDlg::EditD2},
    {&ModelState::A3, &TEditDlg::EditA3},
    {&ModelState::B3, &TEditDlg::EditB3},
    {&ModelState::C3, &TEditDlg::EditC3},
    {&ModelState::D3, &TEditDlg::EditD3},
});

std::array<QLineEdit*, kStateNumberCount> ParameterFields(const TEditDlg& dialog) {
    std::array<QLineEdit*, kStateNumberCount> fields{};
    for (std::size_t k = 0; k < kStateNumberCount; ++k)
        fields[k] = dialog.*kParameterFields[k];
    return fields;
}

}  // namespace

int TEditDlg::CurrentPoint() const {
    const int row = DaonsTable->currentRow();
    return row < 0 ? 1 : row + 1;
}

void TEditDlg::SelectPoint(int n) {
    const int column = DaonsTable->currentColumn() > 0 ? DaonsTable->currentColumn() : 1;
    DaonsTable->setCurrentCell(n - 1, column);
}

std::string TEditDlg::CellTextAt(int column, int row) const {
    return platform::ToEightBit(CellText(*DaonsTable, column, row));
}

void TEditDlg::FormShow() {
    EditFileName->setText(platform::FromEightBit(engine::FileName));
    ShowPoint();
    WriteParameterFields();
    FillEditorTable();
}

void TEditDlg::ShowPoint() {
    const int n = CurrentPoint();
    NumberOfTaon->setText(QString::number(n));
    NumberOfTaon->adjustSize();
    Show(EditX, engine::PosX[n]);
    Show(EditY, engine::PosY[n]);
    Show(EditZ, engine::PosZ[n]);
    Show(EditV, engine::VelX[n]);
    Show(EditU, engine::VelY[n]);
    Show(EditW, engine::VelZ[n]);
    DaoTrue->setChecked(engine::IsGravon[n] != 0);
}

void TEditDlg::WriteParameterFields() {
    const auto fields = ParameterFields(*this);
    for (std::size_t k = 0; k < kStateNumberCount; ++k)
        Show(fields[k], *kStateNumbers[k].variable);
}

void TEditDlg::FillEditorTable() {
    for (int row = 0; row < kEditorTableRows; ++row) {
        for (int column = 0; column < kEditorTableColumns; ++column) {
            SetCell(*DaonsTable, column, row,
                    QString::fromStdString(EditorTableText(column, row, EditorListVelocities)));
        }
    }
}

void TEditDlg::DaonsTableClick() {
    ShowPoint();
    FillEditorTable();
}

void TEditDlg::DaonsTableDblClick() {
    EditorListVelocities = !EditorListVelocities;
    FillEditorTable();
}

void TEditDlg::SubmitClick() {
    std::optional<UndoScope> undo;
    if (MainForm)
        undo.emplace(*MainForm, UndoKind::Submit);
    const Integer n = ParseInt(platform::ToEightBit(NumberOfTaon->text()));
    TakeOverFields(std::array{EditX, EditY, EditZ, EditV, EditU, EditW}, [&] {
        Engine().StorePoint(n,
                            {TextOf(EditX), TextOf(EditY), TextOf(EditZ), TextOf(EditV),
                             TextOf(EditU), TextOf(EditW)},
                            DaoTrue->isChecked());
    });
    FillEditorTable();
    ShowPoint();
}

void TEditDlg::TakeOverParameterFields() {
    const auto fields = ParameterFields(*this);
    NumberTexts texts;
    for (std::size_t k = 0; k < kStateNumberCount; ++k)
        texts[k] = TextOf(fields[k]);
    TakeOverFields(fields, [&] { Engine().TakeNumbers(texts); });
    WriteParameterFields();
}

void TEditDlg::WriteModelAs(const std::string& name) {
    Engine().WriteModel(name);
}

void TEditDlg::OKBtnClick() {
    const std::optional<std::string> name = platform::RunSaveDialog(this, SaveDialog);
    if (!name)
        return;
    TakeOverParameterFields();
    WriteModelAs(*name);
    AdoptModelFile(Engine(), *name);
    Engine().SeedCopies();
}

void TEditDlg::SaveasClick() {
    const std::optional<std::string> name = platform::RunSaveDialog(this, SaveDialog);
    if (!name)
        return;
    EditFileName->setText(platform::FromEightBit(*name));
    TakeOverParameterFields();
    WriteModelAs(*name);
}

}  // namespace quendrel
