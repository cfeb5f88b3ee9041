// SPDX-License-Identifier: GPL-3.0-or-later
// Storing a point with "&Yes", and saving the model with OK and Save As.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "editor/ui/EditorFixture.h"
#include "files/ModelFile.h"
#include "model/NumberText.h"

namespace quendrel::testing {
namespace {

// Follows values from the editor's fields into the model and on into a file. Submit stores the
// current point in the published arrays at once. OK and Save As first ask for a file and only then
// take over the time step and the parameters and write; OK alone also adopts the file name, seeds
// the working copies of the gravons and closes the dialog. A test therefore queues the answer of
// the file dialog with Choose before it clicks, and finds error messages in the seam.
class EditorSave : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        FileName = StartFileName = "/old/model.var";
        TimeStep = 0.01L;
        A3 = 1;
        B3 = 0.3L;
        C3 = 0.671L;
        D3 = 1.2L;
        PutPoint(1, 0, 0, 0);
        PutPoint(2, 1, 2, 3, 4, 5, 6);
        PutPoint(3, 7, 7, 7, 7, 7, 7, false);
    }

    // Fills the fields through setText, which sends no key events, so even texts that the key
    // filter would stop get in. EditV takes u(x) and EditU takes u(y).
    void FillPoint(const char* x, const char* y, const char* z, const char* ux, const char* uy,
                   const char* uz) {
        dialog().EditX->setText(x);
        dialog().EditY->setText(y);
        dialog().EditZ->setText(z);
        dialog().EditV->setText(ux);
        dialog().EditU->setText(uy);
        dialog().EditW->setText(uz);
    }

    // The model as it stands, packed into a record.
    static std::string PackedModel() {
        // Packs the current globals into the shared ModelRecord, so for a comparison with a saved
        // file it has to run after the save.
        PackModelRecord();
        return std::string(ModelRecord.begin(), ModelRecord.end());
    }
};

// --- Submit ---------------------------------------------------------------------

TEST_F(EditorSave, YesStoresEachFieldIntoItsOwnArray) {
    ShowDialog();
    dialog().SelectPoint(5);
    FillPoint("1", "2", "3", "4", "5", "6");
    dialog().DaoTrue->setChecked(true);
    dialog().Submit->click();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(PosX[5], 1);
    EXPECT_EQ(PosY[5], 2);
    EXPECT_EQ(PosZ[5], 3);
    EXPECT_EQ(VelX[5], 4) << "EditV is u(x)";
    EXPECT_EQ(VelY[5], 5);
    EXPECT_EQ(VelZ[5], 6);
    EXPECT_TRUE(IsGravon[5]);
    EXPECT_EQ(NewPosX[5], 0) << "the working copies wait for OK";
    EXPECT_EQ(NewVelX[5], 0);
    EXPECT_EQ(ViewX[5], 0);
    // Submit refills the table too, so the row shows the new point without reopening.
    EXPECT_EQ(Cell(1, 5), "1");
    EXPECT_EQ(Cell(3, 5), "3");
}

TEST_F(EditorSave, AnUntickedGravonLeavesItsRowBlankButKeepsItsValues) {
    ShowDialog();
    dialog().SelectPoint(2);
    // Makes sure that the row was filled before, or the blanks below would prove nothing.
    ASSERT_EQ(Cell(1, 2), "1");
    dialog().DaoTrue->setChecked(false);
    dialog().Submit->click();

    EXPECT_FALSE(IsGravon[2]);
    EXPECT_EQ(Cell(0, 2), "2");
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(Cell(column, 2), "") << column;
    EXPECT_EQ(PosZ[2], 3);
    EXPECT_EQ(VelZ[2], 6);
}

TEST_F(EditorSave, ABadFieldStopsYesThereWithTheEarlierValuesStored) {
    ShowDialog();
    dialog().SelectPoint(2);
    // The fourth text has two dots and fails. By then x, y and z are stored as 10, 20 and 30,
    // while VelX keeps the 4 from SetUp.
    FillPoint("10", "20", "30", "4.5.6", "50", "60");
    dialog().DaoTrue->setChecked(false);
    dialog().Submit->click();

    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "'4.5.6' is not a valid floating point value.");
    EXPECT_EQ(PosX[2], 10);
    EXPECT_EQ(PosZ[2], 30);
    EXPECT_EQ(VelX[2], 4);
    EXPECT_EQ(VelY[2], 5);
    EXPECT_TRUE(IsGravon[2]) << "the flag is not taken over";
    EXPECT_EQ(Cell(1, 2), "1") << "the table is not refilled";
}

// --- OK -------------------------------------------------------------------------

TEST_F(EditorSave, OkWritesTheModelAdoptsTheNameAndSeedsTheGravons) {
    const std::string target = files().File("edited.var");
    // A mark in the copy of point 3, which is no gravon: seeding it would replace the -1 by 7.
    NewPosX[3] = -1;
    const int result = RunEditor([&](TEditDlg& editor) {
        editor.SelectPoint(2);
        FillPoint("8", "2", "3", "9", "5", "6");
        // Puts 8 and 9 into the published arrays; the seeding after OK then copies them from
        // there.
        editor.Submit->click();
        editor.EditDT->setText("0.5");
        editor.EditC3->setText("0.7");
        // The click on OK opens the file dialog straight away, so the answer has to be ready
        // before it.
        Choose(target);
        editor.OKBtn->click();
    });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(TimeStep, 0.5L);
    EXPECT_EQ(C3, 0.7L);
    EXPECT_EQ(FileName, target);
    EXPECT_EQ(StartFileName, target);
    // The name is adopted in three places: both globals and the start file on disk.
    EXPECT_EQ(StartFileContent(), target);
    EXPECT_EQ(ReadWholeFile(target), PackedModel());

    EXPECT_EQ(NewPosX[2], 8);
    EXPECT_EQ(ViewX[2], 8);
    EXPECT_EQ(NewVelX[2], 9);
    EXPECT_EQ(NewPosZ[2], 3);
    EXPECT_EQ(NewPosX[3], -1) << "a point that is no gravon keeps its copies";
    EXPECT_EQ(ViewX[3], 0);
}

// A field left as the editor showed it keeps its value with every digit; a
// changed field is taken over through its text.
TEST_F(EditorSave, OkLeavesUntouchedParametersWholeAndTakesChangedOnesOver) {
    A1 = 2.718281828459045235L;
    // A third has no finite decimal form, so going through the text shown would cut it off.
    D2 = 1.0L / 3;
    Choose(files().File("kept.var"));
    RunEditor([](TEditDlg& editor) {
        editor.EditD3->setText("1.25");
        editor.OKBtn->click();
    });

    EXPECT_EQ(A1, 2.718281828459045235L);
    EXPECT_EQ(D2, 1.0L / 3);
    EXPECT_EQ(D3, 1.25L);
    EXPECT_EQ(TimeStep, 0.01L);
}

TEST_F(EditorSave, YesLeavesUntouchedCoordinatesWhole) {
    // Set before the point is selected, so that the field shows the shortened text of this very
    // value.
    PosY[2] = 1.0L / 3;
    ShowDialog();
    dialog().SelectPoint(2);
    dialog().EditX->setText("8");
    dialog().Submit->click();
    EXPECT_EQ(PosY[2], 1.0L / 3);
    EXPECT_EQ(PosX[2], 8);
}

// After a conversion error the failing field keeps its text, selected, with
// the focus, so the user sees what was wrong.
TEST_F(EditorSave, ABadTextStaysInItsFieldSelectedWithTheFocus) {
    ShowDialog();
    dialog().activateWindow();
    dialog().EditC3->setText("1,5");
    // Needed although nothing gets written: the texts are converted only after a file has been
    // chosen.
    Choose(files().File("never.var"));
    dialog().Saveas->click();
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(dialog().EditC3->text(), "1,5");
    EXPECT_EQ(dialog().EditC3->selectedText(), "1,5");
    EXPECT_EQ(dialog().focusWidget(), dialog().EditC3);

    // The same must hold for a point's field, which fails through Submit instead of Save As.
    dialog().EditW->setText("x");
    dialog().Submit->click();
    EXPECT_EQ(dialog().EditW->text(), "x");
    EXPECT_EQ(dialog().focusWidget(), dialog().EditW);
}

TEST_F(EditorSave, OkWithTheSaveCancelledClosesWithOkAndTakesNothingOver) {
    const int result = RunEditor([&](TEditDlg& editor) {
        editor.EditDT->setText("0.5");
        editor.EditA3->setText("3");
        // No value stands for a file dialog that the user cancelled.
        Choose(std::nullopt);
        editor.OKBtn->click();
    });

    // OK closes the editor as accepted whatever becomes of the save, so the result does not tell
    // whether a file was written.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(TimeStep, 0.01L);
    EXPECT_EQ(A3, 1);
    EXPECT_EQ(FileName, "/old/model.var");
    EXPECT_EQ(StartFileContent(), "");
}

TEST_F(EditorSave, OkWithABadParameterShowsTheErrorWritesNothingAndStillClosesWithOk) {
    const std::string target = files().File("never.var");
    const int result = RunEditor([&](TEditDlg& editor) {
        editor.EditDT->setText("0.5");
        editor.EditA3->setText("2");
        // The third changed text in the take-over order fails: dt and A3 are already stored as 0.5
        // and 2, B3 keeps 0.3, and the 0.9 typed for C3 is not reached.
        editor.EditB3->setText("wide");
        editor.EditC3->setText("0.9");
        Choose(target);
        editor.OKBtn->click();
    });

    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_EQ(seam().errors[0], "'wide' is not a valid floating point value.");
    EXPECT_EQ(TimeStep, 0.5L);
    EXPECT_EQ(A3, 2);
    EXPECT_EQ(B3, 0.3L);
    EXPECT_EQ(C3, 0.671L);
    // The file is written only after every text has been converted, so a failure leaves no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(FileName, "/old/model.var");
}

TEST_F(EditorSave, OkWithAFileThatCannotBeWrittenReportsItAndKeepsTheName) {
    // The folder does not exist, so opening the file fails after the parameters were taken over.
    const std::string target = files().File("missing-folder/model.var");
    const int result = RunEditor([&](TEditDlg& editor) {
        Choose(target);
        editor.OKBtn->click();
    });

    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(seam().errors.size(), 1u);
    // The name is adopted only once the file has been written.
    EXPECT_EQ(FileName, "/old/model.var");
    EXPECT_EQ(StartFileContent(), "");
}

// --- Save As --------------------------------------------------------------------

TEST_F(EditorSave, SaveAsWritesAFileAndNothingElse) {
    const std::string target = files().File("copy.var");
    ShowDialog();
    // Point 2 is a gravon, so a seeding would replace this mark by 1.
    NewPosX[2] = -5;
    dialog().EditDT->setText("0.25");
    Choose(target);
    dialog().Saveas->click();

    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(dialog().isVisible()) << "the editor stays open";
    EXPECT_EQ(dialog().EditFileName->text().toStdString(), target);
    // Saving under another name still changes the model: the typed time step is taken over before
    // it is packed.
    EXPECT_EQ(TimeStep, 0.25L);
    EXPECT_EQ(ReadWholeFile(target), PackedModel());
    EXPECT_EQ(FileName, "/old/model.var");
    EXPECT_EQ(StartFileName, "/old/model.var");
    EXPECT_FALSE(std::filesystem::exists(StartFilePath()));
    EXPECT_EQ(NewPosX[2], -5) << "nothing is seeded";
    EXPECT_EQ(dialog().EditDT->text(), "0.25");
}

// Once stored, the fields show the values as stored.
TEST_F(EditorSave, StoringFillsTheFieldsFromTheModel) {
    ShowDialog();
    dialog().SelectPoint(2);
    dialog().EditX->setText(" 12.50 ");
    dialog().Submit->click();
    // Blanks around the number are accepted, and the refill writes the stored value in its
    // shortest form, 12.5.
    EXPECT_EQ(dialog().EditX->text(), "12.5");
    dialog().EditDT->setText("2.50e-1");
    Choose(files().File("copy.var"));
    dialog().Saveas->click();
    EXPECT_EQ(dialog().EditDT->text(), "0.25");
}

TEST_F(EditorSave, SaveAsCancelledChangesNothing) {
    ShowDialog();
    dialog().EditDT->setText("0.25");
    Choose(std::nullopt);
    dialog().Saveas->click();

    EXPECT_EQ(TimeStep, 0.01L);
    // The name field changes only with a chosen file.
    EXPECT_EQ(dialog().EditFileName->text(), "/old/model.var");
}

TEST_F(EditorSave, CancelKeepsThePointsStoredWithYes) {
    const int result = RunEditor([&](TEditDlg& editor) {
        editor.SelectPoint(2);
        FillPoint("11", "2", "3", "4", "5", "6");
        // Takes effect in the model at once, and Cancel does not undo it.
        editor.Submit->click();
        editor.EditDT->setText("0.9");
        editor.CancelBtn->click();
    });

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(PosX[2], 11);
    // The time step typed above waits for OK or Save As, so Cancel drops it, and the working
    // copies are not seeded either.
    EXPECT_EQ(TimeStep, 0.01L);
    EXPECT_EQ(NewPosX[2], 0);
}

}  // namespace
}  // namespace quendrel::testing
