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

#include "app/GridCells.h"
#include "app/MainForm.h"
#include "editor/EditorTable.h"
#include "editor/GravonValues.h"
#include "editor/ui/EditDlg.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "files/ui/LastModel.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {

namespace {

void Show(QLineEdit* field, Extended value) {
    field->setText(QString::fromStdString(FormatGeneral(value)));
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
    EditFileName->setText(platform::FromEightBit(FileName));
    ShowPoint();
    WriteParameterFields();
    FillEditorTable();
}

void TEditDlg::ShowPoint() {
    const int n = CurrentPoint();
    NumberOfTaon->setText(QString::number(n));
    NumberOfTaon->adjustSize();
    Show(EditX, PosX[n]);
    Show(EditY, PosY[n]);
    Show(EditZ, PosZ[n]);
    Show(EditV, VelX[n]);
    Show(EditU, VelY[n]);
    Show(EditW, VelZ[n]);
    DaoTrue->setChecked(IsGravon[n] != 0);
}

void TEditDlg::WriteParameterFields() {
    Show(EditDT, TimeStep);
    Show(EditA1, A1);
    Show(EditB1, B1);
    Show(EditA2, A2);
    Show(EditB2, B2);
    Show(EditC2, C2);
    Show(EditD2, D2);
    Show(EditA3, A3);
    Show(EditB3, B3);
    Show(EditC3, C3);
    Show(EditD3, D3);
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
        StorePoint(n,
                   {TextOf(EditX), TextOf(EditY), TextOf(EditZ), TextOf(EditV), TextOf(EditU),
                    TextOf(EditW)},
                   DaoTrue->isChecked());
    });
    FillEditorTable();
    ShowPoint();
}

void TEditDlg::TakeOverParameterFields() {
    const std::array fields{EditDT, EditA1, EditB1, EditA2, EditB2, EditC2,
                            EditD2, EditA3, EditB3, EditC3, EditD3};
    TakeOverFields(fields, [&] {
        TakeOverParameters({TextOf(EditDT), TextOf(EditA1), TextOf(EditB1), TextOf(EditA2),
                            TextOf(EditB2), TextOf(EditC2), TextOf(EditD2), TextOf(EditA3),
                            TextOf(EditB3), TextOf(EditC3), TextOf(EditD3)});
    });
    WriteParameterFields();
}

void TEditDlg::WriteModelAs(const std::string& name) {
    PackModelRecord();
    WriteModelFile(name);
}

void TEditDlg::OKBtnClick() {
    const std::optional<std::string> name = platform::RunSaveDialog(this, SaveDialog);
    if (!name)
        return;
    TakeOverParameterFields();
    WriteModelAs(*name);
    AdoptModelFile(*name);
    SeedCopiesOfGravons();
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
