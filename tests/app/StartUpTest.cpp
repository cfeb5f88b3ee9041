// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: the four end states, a failing step, and the
// paint that follows.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "files/StartFile.h"
#include "model/Global.h"
#include "model/NumberText.h"
#include "support/ui/MainWindowFixture.h"
#include "view/Projection.h"
#include "widgets/GridCells.h"

namespace quendrel::testing {
namespace {

// Counts over the whole table from 1 to kMaxTaons, not just up to TaonCount, so a mark left behind
// past the last taon would show up too. Index 0 is not looked at.
int GravonCount() {
    int count = 0;
    for (int i = 1; i <= kMaxTaons; ++i) {
        count += IsGravon[i] != 0 ? 1 : 0;
    }
    return count;
}

// Stops at the first coordinate that is not zero. A point at the origin counts as not set, so the
// result tells only that something was put into the view arrays, not how many points.
bool AnyViewPointSet() {
    for (int i = 1; i <= kMaxTaons; ++i) {
        if (ViewX[i] != 0 || ViewY[i] != 0 || ViewZ[i] != 0) {
            return true;
        }
    }
    return false;
}

// What the start file holds when the window starts; LayOut turns each kind into files on disk.
enum class StartFileKind {
    Missing,
    FirstLineEmpty,
    NamesMissingModel,
    NamesModel,          // the path alone, without a line end
    NamesModelThenMore,  // the path, CR LF and a second line
};

// Fewer pictures than file kinds: a missing file and an empty first line both lead to Spiral, and
// both ways of naming an existing model lead to Model.
enum class Expected { Spiral, Square, Model };

struct StartCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    StartFileKind file;
    Expected picture;
};

// WithParamInterface adds the parameter to a fixture that already exists; TestWithParam would
// bring in a second test base class.
class StartUpStates : public MainWindowFixture, public ::testing::WithParamInterface<StartCase> {
  protected:
    // Lays out the start file of the case; returns the model name it names.
    std::string LayOut(StartFileKind kind) {
        // The model is copied in every case, even where the start file does not name it. A spiral
        // therefore comes from the start file and not from a lack of models.
        const std::string model = CopyTestModel("Ring.var", true);
        switch (kind) {
            case StartFileKind::Missing:
                return "";
            // The valid path stands on the second line. If start-up skipped empty lines, it would
            // load this model and the Spiral expectations would fail.
            case StartFileKind::FirstLineEmpty:
                LayOutStartFile("\r\n" + model);
                return "";
            case StartFileKind::NamesMissingModel:
                LayOutStartFile(files().File("Deleted.var"));
                return files().File("Deleted.var");
            case StartFileKind::NamesModel:
                LayOutStartFile(model);
                return model;
            case StartFileKind::NamesModelThenMore:
                LayOutStartFile(model + "\r\nsecond line");
                return model;
        }
        // Not reached for the enumerators above; it gives the function a result on every path,
        // since an enum can hold other values.
        return "";
    }
};

TEST_P(StartUpStates, EndsInTheStateTheStartFileLeadsTo) {
    const StartCase& c = GetParam();
    // The start file has to be in place before Start(), because start-up decides by its content.
    const std::string named = LayOut(c.file);
    TMainForm& form = Start();

    // From here to the switch the checks hold for every case. A start file naming a deleted model
    // is no error either: it ends in the square.
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_TRUE(Stopped);
    EXPECT_EQ(StepNumber, 0);
    EXPECT_EQ(TaonCount, 60);
    EXPECT_EQ(FigureKind, 1);
    EXPECT_EQ(Scale, 120);
    EXPECT_EQ(form.MoveStep, 5);
    EXPECT_EQ(form.ZoomStep, 3);
    EXPECT_EQ(form.AngleStep, 0.01L);
    EXPECT_EQ(StartFile, StartFilePath().string());

    switch (c.picture) {
        case Expected::Spiral:
            EXPECT_TRUE(SpiralMode);
            EXPECT_EQ(FileName, "ThetraSpiral");
            EXPECT_EQ(form.FName->text(), "File Name");
            EXPECT_FALSE(form.Go->isEnabled());
            EXPECT_EQ(GravonCount(), 0);
            EXPECT_EQ(form.Comment->toPlainText(), "No Comment");
            EXPECT_TRUE(AnyViewPointSet()) << "the spiral is built into the view arrays";
            break;
        case Expected::Square:
            EXPECT_FALSE(SpiralMode);
            // The name of the deleted model is kept in FileName and StartFileName although the
            // label shows the square's title, so the label and FileName differ in this state.
            EXPECT_EQ(FileName, named);
            EXPECT_EQ(StartFileName, named);
            EXPECT_EQ(form.FName->text(), "The easy square");
            EXPECT_TRUE(form.Go->isEnabled());
            // Only the four corners are marked, while TaonCount is 60 as in the other states.
            EXPECT_EQ(GravonCount(), 4);
            EXPECT_EQ(form.Comment->toPlainText(), "No Comment");
            break;
        case Expected::Model:
            EXPECT_FALSE(SpiralMode);
            EXPECT_EQ(FileName, named);
            EXPECT_EQ(StartFileName, named);
            EXPECT_EQ(form.FName->text().toStdString(), named);
            EXPECT_TRUE(form.Go->isEnabled());
            EXPECT_EQ(GravonCount(), 60);
            EXPECT_EQ(TimeStep, 0.001L);
            EXPECT_EQ(form.EditDT->text(), "0.001");
            EXPECT_EQ(form.EditC3->text(), "0.671");
            EXPECT_TRUE(form.Comment->toPlainText().startsWith("A jittered 3 x 4 x 5 lattice"));
            break;
    }
    EXPECT_TRUE(form.Null00->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FourStates, StartUpStates,
    ::testing::Values(StartCase{"NoStartFile", StartFileKind::Missing, Expected::Spiral},
                      StartCase{"EmptyFirstLine", StartFileKind::FirstLineEmpty, Expected::Spiral},
                      StartCase{"DeletedModel", StartFileKind::NamesMissingModel, Expected::Square},
                      StartCase{"PathWithoutLineEnd", StartFileKind::NamesModel, Expected::Model},
                      StartCase{"PathThenSecondLine", StartFileKind::NamesModelThenMore,
                                Expected::Model}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

using StartUp = MainWindowFixture;

TEST_F(StartUp, CreatesAMissingStartFileEmpty) {
    Start();
    // An assertion that ends the test, since reading the content makes sense only if the file is
    // there.
    ASSERT_TRUE(std::filesystem::exists(StartFilePath()));
    EXPECT_EQ(StartFileContent(), "");
}

TEST_F(StartUp, LeavesAStartFileWithAnEmptyFirstLineAsItIs) {
    LayOutStartFile("\r\nsomething");
    Start();
    // The comparison includes the CR LF, so rewriting the file with other line ends would fail as
    // well.
    EXPECT_EQ(StartFileContent(), "\r\nsomething");
}

TEST_F(StartUp, FillsTheListingAndTheParameterFields) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    // CellText takes the column before the row: row 0 holds the headings, column 0 the numbers.
    // The cell (2, 7) below is thus the Y of taon 7.
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 0), "X");
    EXPECT_EQ(CellText(*form.DaonsTable, 0, 60), "60");
    EXPECT_EQ(CellText(*form.DaonsTable, 2, 7).toStdString(), FormatGeneral(PosY[7]));
    EXPECT_EQ(form.EditA3->text().toStdString(), FormatGeneral(A3));
    EXPECT_EQ(form.EditD3->text().toStdString(), FormatGeneral(D3));
}

TEST_F(StartUp, FirstStartListsOnlyTheRowNumbers) {
    TMainForm& form = Start();
    for (int row = 1; row <= 60; ++row) {
        EXPECT_EQ(CellText(*form.DaonsTable, 0, row), QString::number(row));
        for (int column = 1; column <= 3; ++column) {
            EXPECT_TRUE(CellText(*form.DaonsTable, column, row).isEmpty());
        }
    }
    EXPECT_EQ(form.EditDT->text(), "0");
    // The layout's own text for this field is 1, as the failing read below shows, so 0 proves that
    // start-up wrote the field.
    EXPECT_EQ(form.EditA3->text(), "0");
}

// A model shorter than one record fails at its read: the steps after it are
// not carried out, and the window is there all the same, stopped.
TEST_F(StartUp, StopsAtAFailingReadAndShowsTheError) {
    const std::string shortModel = files().File("Short.var");
    // The file exists, so start-up tries to load it instead of falling back to the square, and 100
    // bytes run out within the first record.
    WriteWholeFile(shortModel, std::string(100, '\0'));
    LayOutStartFile(shortModel);
    TMainForm& form = Start();

    EXPECT_EQ(seam().errors, std::vector<std::string>{"Read beyond end of file."});
    EXPECT_TRUE(Stopped);
    // The three steps are still zero because they are set after the read that failed; a complete
    // start-up gives 5, 3 and 0.01.
    EXPECT_EQ(form.MoveStep, 0);
    EXPECT_EQ(form.ZoomStep, 0);
    EXPECT_EQ(form.AngleStep, 0);
    // Steps 1 to 11 were done.
    EXPECT_EQ(Scale, 120);
    EXPECT_FALSE(SpiralMode);
    EXPECT_EQ(FileName, shortModel);
    EXPECT_EQ(form.FName->text().toStdString(), shortModel);
    EXPECT_TRUE(form.Go->isEnabled());
    // The fields keep the texts of the window's layout; nothing was listed.
    EXPECT_EQ(form.EditDT->text(), "0");
    // This text tells an untouched field from a filled one: a first start, which fills the fields,
    // leaves 0 here.
    EXPECT_EQ(form.EditA3->text(), "1");
    EXPECT_EQ(form.EditB3->text(), "0.3");
    EXPECT_TRUE(CellText(*form.DaonsTable, 1, 0).isEmpty());
    EXPECT_TRUE(CellText(*form.DaonsTable, 0, 1).isEmpty());
}

// A configuration folder where the start file cannot be created: the failure
// is reported once and start-up ends as a first start does; the program then
// works, only the last model is not remembered.
TEST_F(StartUp, AnUnwritableConfigurationFolderIsReportedOnceAndStartUpFinishes) {
    // A plain file takes the name the folder needs, so the folder cannot be made. This works even
    // for a user whom file permissions do not stop, and it must happen before Start().
    WriteWholeFile(configFolder().path() / "quendrel", "a file where the folder should be");
    TMainForm& form = Start();

    ASSERT_EQ(seam().errors.size(), 1u);
    EXPECT_TRUE(Stopped);
    EXPECT_EQ(form.MoveStep, 5);
    EXPECT_EQ(form.ZoomStep, 3);
    EXPECT_EQ(form.AngleStep, 0.01L);
    EXPECT_TRUE(SpiralMode);
    EXPECT_EQ(FileName, "ThetraSpiral");
    EXPECT_EQ(form.FName->text(), "File Name");
    EXPECT_FALSE(form.Go->isEnabled());
    EXPECT_TRUE(AnyViewPointSet()) << "the spiral is built";
    EXPECT_EQ(CellText(*form.DaonsTable, 0, 60), "60");
    EXPECT_EQ(form.EditA3->text(), "0");

    // The view buttons work, and a model can be opened.
    form.DaoForvard->click();
    // One click takes Scale from its start value of 120 to 129.
    EXPECT_EQ(Scale, 129);
    const std::string model = CopyTestModel("Ring.var");
    // The answer has to be queued before Open1Click() asks for a file name.
    seam().fileDialogAnswers.push_back(model);
    form.Open1Click();
    // The list of errors is never emptied: one entry is from start-up, the second from this
    // opening.
    EXPECT_EQ(seam().errors.size(), 2u) << "Open reports that it is not remembered";
    EXPECT_FALSE(SpiralMode);
    EXPECT_EQ(FileName, model);
    // The time step comes from the model's data, so this shows that the file was read and not only
    // its name taken over.
    EXPECT_EQ(TimeStep, 0.001L);
}

TEST_F(StartUp, CentresOnHalfTheOuterWidthAndHalfThePanTop) {
    TMainForm& form = Start();
    EXPECT_EQ(form.OuterWidth(), 703);
    // 703 / 2 = 351.5 lies between 351 and 352, and 352 is even. A half such as 350.5 would go
    // down to 350.
    EXPECT_EQ(CenterX, 352);  // 351.5 goes to the even neighbour
    EXPECT_EQ(CenterY, static_cast<Integer>(RoundHalfEven(form.PanTop() / 2.0L)));
}

// --- The paint of the picture area ------------------------------------------

TEST_F(StartUp, TaonPaintSetsTheFileNameBackAndRefillsTheListing) {
    LayOutStartFile(CopyTestModel("Ring.var"));
    TMainForm& form = Start();
    // Both the name and one cell are made wrong first, so the checks pass only if the paint itself
    // restores them.
    FileName = "Other.var";
    SetCell(*form.DaonsTable, 1, 1, "stale");
    form.FormPaint();
    EXPECT_EQ(FileName, StartFileName);
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1).toStdString(), FormatGeneral(PosX[1]));
}

TEST_F(StartUp, SpiralPaintLeavesTheFileNameAndTheListingAlone) {
    TMainForm& form = Start();
    // Differs from FileName on purpose: if the paint copied it in spiral mode as it does in taon
    // mode, the check on FileName would fail.
    StartFileName = "Elsewhere.var";
    SetCell(*form.DaonsTable, 1, 1, "kept");
    form.FormPaint();
    EXPECT_EQ(FileName, "ThetraSpiral");
    EXPECT_EQ(CellText(*form.DaonsTable, 1, 1), "kept");
}

TEST_F(StartUp, PaintRecomputesTheCentre) {
    TMainForm& form = Start();
    // Start-up has already set the centre, so it is cleared to values that only a new computation
    // in the paint can replace.
    CenterX = 0;
    CenterY = 0;
    form.FormPaint();
    EXPECT_EQ(CenterX, 352);
    EXPECT_EQ(CenterY, static_cast<Integer>(RoundHalfEven(form.PanTop() / 2.0L)));
}

}  // namespace
}  // namespace quendrel::testing
