// SPDX-License-Identifier: GPL-3.0-or-later
// The modes window's exports through the export dialog: "Export Mode ..."
// writes the chosen mode as an Extended XYZ animation over one period,
// "Save CSV ..." the eigenvalues under the verdict; an existing file is
// replaced only after Yes, and a file that cannot be written gives an error
// box and leaves nothing behind.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>

#include "files/FileTestSupport.h"
#include "structure/ui/ModesWindow.h"
#include "structure/ui/StructureWindowFixture.h"

namespace quendrel::testing {
namespace {

namespace fs = std::filesystem;

// The saddle's w^2: the stretch along the held points, then twice across.
constexpr double kStretch = -3972.8;
constexpr double kAcross = 583.1;
constexpr double kFigureTolerance = 0.05;  // the figures are given to 0.1

class ModesExport : public StructureWindowFixture {
  protected:
    ModesWindow& OpenModes() {
        TMainForm& form = OpenWindowOnSaddle();
        form.StabilityModes1->trigger();
        EXPECT_NE(form.ModesForm, nullptr);
        return *form.ModesForm;
    }

    // Answers the export dialog with name and clicks button.
    void ExportTo(QPushButton* button, const std::string& name) {
        seam().fileDialogAnswers.push_back(name);
        button->click();
    }
};

struct XyzPoint {
    double x, y, z;
    int slot;
    bool held;
};

struct XyzFrame {
    std::string comment;
    std::vector<XyzPoint> points;
};

std::vector<XyzFrame> ParseXyz(const std::string& text) {
    std::istringstream in(text);
    std::vector<XyzFrame> frames;
    std::string line;
    while (std::getline(in, line)) {
        XyzFrame frame;
        const int count = std::stoi(line);
        std::getline(in, frame.comment);
        for (int k = 0; k < count && std::getline(in, line); ++k) {
            std::istringstream fields(line);
            std::string species, held;
            XyzPoint point{};
            fields >> species >> point.x >> point.y >> point.z >> point.slot >> held;
            EXPECT_EQ(species, "X");
            point.held = held == "T";
            frame.points.push_back(point);
        }
        frames.push_back(frame);
    }
    return frames;
}

// The value of key=value in an Extended XYZ comment line.
std::string Field(const std::string& comment, const std::string& key) {
    const std::size_t at = comment.find(" " + key + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + key.size() + 2;
    return comment.substr(from, comment.find(' ', from) - from);
}

// Every frame has the three points; the held ones stay, the moving one goes
// along the line of the held ones by the amplitude chosen times the sine
// of the frame's phase over one period.
TEST_F(ModesExport, ExportModeWritesTheChosenModeOverOnePeriod) {
    ModesWindow& modes = OpenModes();
    modes.Table->selectRow(0);
    const double amplitude = modes.Amplitude->value();
    const std::string name = files().File("stretch.xyz");

    ExportTo(modes.ExportButton, name);

    EXPECT_TRUE(seam().errors.empty());
    const std::vector<XyzFrame> frames = ParseXyz(ReadWholeFile(name));
    ASSERT_GE(frames.size(), 8u);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const XyzFrame& frame = frames[f];
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(Field(frame.comment, "frame"), std::to_string(f));
        EXPECT_EQ(Field(frame.comment, "mode"), "1");
        EXPECT_NEAR(std::stod(Field(frame.comment, "omega2")), kStretch, kFigureTolerance);
        ASSERT_EQ(frame.points.size(), 3u);
        const double phase =
            2 * std::numbers::pi * static_cast<double>(f) / static_cast<double>(frames.size());
        const XyzPoint& moving = frame.points[0];
        EXPECT_EQ(moving.slot, 1);
        EXPECT_FALSE(moving.held);
        EXPECT_NEAR(std::abs(moving.x), amplitude * std::abs(std::sin(phase)), 1e-12);
        EXPECT_NEAR(moving.y, 0, 1e-9);
        EXPECT_NEAR(moving.z, 0, 1e-9);
        for (std::size_t k : {1u, 2u}) {
            const XyzPoint& held = frame.points[k];
            EXPECT_EQ(held.slot, k == 1 ? 57 : 59);
            EXPECT_TRUE(held.held);
            EXPECT_EQ(held.x, k == 1 ? -0.31 : 0.31);
            EXPECT_EQ(held.y, 0);
            EXPECT_EQ(held.z, 0);
        }
    }
    // The moving point goes one way and comes back the other.
    EXPECT_LT(frames[frames.size() / 4].points[0].x * frames[3 * frames.size() / 4].points[0].x, 0);
}

TEST_F(ModesExport, SaveCsvWritesTheEigenvaluesUnderTheVerdict) {
    ModesWindow& modes = OpenModes();
    const std::string name = files().File("modes.csv");

    ExportTo(modes.CsvButton, name);

    EXPECT_TRUE(seam().errors.empty());
    std::istringstream in(ReadWholeFile(name));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "# a saddle: unstable along 1 mode");
    std::getline(in, line);
    EXPECT_EQ(line, "index,omega2,kind,omega,period");
    const double expected[] = {kStretch, kAcross, kAcross};
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream fields(line);
        std::string index, omega2, kind;
        std::getline(fields, index, ',');
        std::getline(fields, omega2, ',');
        std::getline(fields, kind, ',');
        EXPECT_EQ(index, std::to_string(row));
        EXPECT_NEAR(std::stod(omega2), expected[row - 1], kFigureTolerance);
        // The table of the window shows the same value.
        EXPECT_NEAR(modes.Table->item(row - 1, 1)->text().toDouble(), std::stod(omega2),
                    1e-6 * std::abs(std::stod(omega2)));
        EXPECT_EQ(kind, "internal");  // the held points pin the whole
    }
    EXPECT_FALSE(std::getline(in, line));
}

// "Export Mode ..." is offered only while a mode is chosen.
TEST_F(ModesExport, ExportModeWaitsForAChosenMode) {
    ModesWindow& modes = OpenModes();
    EXPECT_FALSE(modes.ExportButton->isEnabled());
    EXPECT_TRUE(modes.CsvButton->isEnabled());
    modes.Table->selectRow(1);
    EXPECT_TRUE(modes.ExportButton->isEnabled());
    modes.Table->clearSelection();
    EXPECT_FALSE(modes.ExportButton->isEnabled());
    EXPECT_TRUE(seam().errors.empty());
}

// The amplitude is the largest displacement of any point, in model lengths,
// 5 % of the model's extent to begin with: two free points 0.31 apart, whose
// stretch moves each of them by 1/sqrt(2) of the mode's unit length, go
// 0.0155 each way at the crest.
TEST_F(ModesExport, TheAmplitudeIsTheLargestDisplacementOfAPoint) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    form.Face->ShowNewModel();
    form.StabilityModes1->trigger();
    ASSERT_NE(form.ModesForm, nullptr);
    ModesWindow& modes = *form.ModesForm;
    EXPECT_NEAR(modes.Amplitude->value(), 0.05 * 0.31, 1e-9);
    modes.Amplitude->setValue(0.02);
    const int stretch = modes.Table->rowCount() - 1;  // the one internal mode, w^2 > 0
    modes.Table->selectRow(stretch);
    const std::string name = files().File("stretch.xyz");

    ExportTo(modes.ExportButton, name);

    const std::vector<XyzFrame> frames = ParseXyz(ReadWholeFile(name));
    ASSERT_FALSE(frames.empty());
    double largest = 0;
    for (const XyzFrame& frame : frames) {
        ASSERT_EQ(frame.points.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const XyzPoint& rest = frames[0].points[k];
            const XyzPoint& point = frame.points[k];
            largest =
                std::max(largest, std::hypot(point.x - rest.x, point.y - rest.y, point.z - rest.z));
        }
    }
    EXPECT_NEAR(largest, 0.02, 1e-12);
}

// --- Both exports: an existing file, a folder that cannot be written ---------

struct ExportCase {
    const char* name;
    QPushButton* ModesWindow::*button;
    const char* file;
    friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
};

class EachExport : public ModesExport, public ::testing::WithParamInterface<ExportCase> {
  protected:
    QPushButton* Button() { return form().ModesForm->*GetParam().button; }
};

// No to the question and Cancel of the dialog leave the file byte for byte;
// Yes replaces it with what the export writes to a new file.
TEST_P(EachExport, AnExistingFileIsReplacedOnlyAfterYes) {
    ModesWindow& modes = OpenModes();
    modes.Table->selectRow(0);
    const std::string name = files().File(GetParam().file);
    const std::string previous("kept\0\r\nbytes", 12);
    WriteWholeFile(name, previous);

    seam().yesNoAnswers.push_back(false);
    ExportTo(Button(), name);
    EXPECT_EQ(ReadWholeFile(name), previous);
    ASSERT_EQ(seam().questions.size(), 1u);
    EXPECT_NE(seam().questions[0].find("already exists"), std::string::npos);

    seam().fileDialogAnswers.push_back(std::nullopt);
    Button()->click();
    EXPECT_EQ(ReadWholeFile(name), previous);
    EXPECT_EQ(seam().questions.size(), 1u);

    const std::string fresh = files().File(std::string("fresh-") + GetParam().file);
    ExportTo(Button(), fresh);
    seam().yesNoAnswers.push_back(true);
    ExportTo(Button(), name);
    EXPECT_EQ(ReadWholeFile(name), ReadWholeFile(fresh));
    EXPECT_NE(ReadWholeFile(name), previous);
    EXPECT_EQ(seam().questions.size(), 2u);
    EXPECT_TRUE(seam().errors.empty());
}

// A folder the user may not write to: the error box, and no file, whole or
// partial, in the folder. Permission bits count only for an unprivileged
// user, so a privileged test does this part as "nobody".
TEST_P(EachExport, AnUnwritableFolderGivesAnErrorBoxAndNoFile) {
    ModesWindow& modes = OpenModes();
    modes.Table->selectRow(0);
    const TempFolder place;
    fs::permissions(place.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path base = place.path() / "user";
    const fs::path locked = base / "locked";
    fs::create_directories(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    seam().fileDialogAnswers.push_back((locked / GetParam().file).string());
    QPushButton* button = Button();

    EXPECT_UNPRIVILEGED_OK(RunUnprivileged(base, [&]() -> std::string {
        button->click();
        const std::string refused = (locked / GetParam().file).string() + ": File access denied.";
        if (seam().errors != std::vector<std::string>{refused})
            return "errors: " + (seam().errors.empty() ? "none" : seam().errors.front());
        if (!FolderEntries(locked).empty())
            return "left in the folder: " + FolderEntries(locked).front();
        return "";
    }));
    // A child process as "nobody" took the answer in its own copy of the seam.
    seam().fileDialogAnswers.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Exports, EachExport,
    ::testing::Values(ExportCase{"ExportMode", &ModesWindow::ExportButton, "mode.xyz"},
                      ExportCase{"SaveCsv", &ModesWindow::CsvButton, "modes.csv"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel::testing
