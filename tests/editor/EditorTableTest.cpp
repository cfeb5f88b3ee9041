// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorTable.h"

#include <ostream>

#include <gtest/gtest.h>

#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {
namespace {

// Checks the cell texts of the editor's table, which EditorTableText builds from the global model
// for a column, a row and the choice of coordinates or velocities. Row 0 holds the headings and
// row n the point n. SetUp resets the globals and then prepares a full gravon, a point with values
// but no flag, and a flagged point without values.
class EditorTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGlobalState();
        TaonCount = kMaxTaons;
        DecimalSeparator = '.';
        PosX[7] = 1.5L;
        PosY[7] = -2;
        PosZ[7] = 1e-5L;
        VelX[7] = 0.25L;
        VelY[7] = 3;
        VelZ[7] = -4;
        IsGravon[7] = 1;
        PosX[8] = 9;  // no gravon
        VelX[8] = 9;
        // Point 9 keeps the zeros of the reset, so its cells read "0" where those of point 8 stay
        // empty.
        IsGravon[9] = 2;
    }
};

struct HeadingCase {
    bool taoscope;
    bool velocities;
    // Expected headings, indexed by column from 0.
    const char* texts[4];
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << (c.taoscope ? "Taoscope" : "Gravoscope") << (c.velocities ? " velocities" : "");
}

class EditorTableHeadings : public EditorTableTest,
                            public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(EditorTableHeadings, NameTheScopeOrTheViewAndTheColumns) {
    // Set in the test body because SetUp has already reset the globals by then.
    controls::Taoscope = GetParam().taoscope;
    for (int column = 0; column < kEditorTableColumns; ++column) {
        EXPECT_EQ(EditorTableText(column, 0, GetParam().velocities), GetParam().texts[column])
            << "column " << column;
    }
}

// The scope changes only the heading of column 0, and only in the coordinate view.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorTableHeadings,
    ::testing::Values(HeadingCase{true, false, {"Taons", "X", "Y", "Z"}},
                      HeadingCase{false, false, {"Gravons", "X", "Y", "Z"}},
                      HeadingCase{true, true, {"Velo", "u(x)", "u(y)", "u(z)"}},
                      HeadingCase{false, true, {"Velo", "u(x)", "u(y)", "u(z)"}}));

TEST_F(EditorTableTest, ShowsAGravonsCoordinatesOrVelocities) {
    EXPECT_EQ(EditorTableText(0, 7, false), "7");
    EXPECT_EQ(EditorTableText(1, 7, false), "1.5");
    EXPECT_EQ(EditorTableText(2, 7, false), "-2");
    EXPECT_EQ(EditorTableText(3, 7, false), "1E-5");
    EXPECT_EQ(EditorTableText(1, 7, true), "0.25");
    EXPECT_EQ(EditorTableText(2, 7, true), "3");
    EXPECT_EQ(EditorTableText(3, 7, true), "-4");
}

TEST_F(EditorTableTest, LeavesThePointsThatAreNoGravonsBlankButNumbered) {
    for (bool velocities : {false, true}) {
        EXPECT_EQ(EditorTableText(0, 8, velocities), "8");
        EXPECT_EQ(EditorTableText(1, 9, velocities), "0") << "any non-zero flag marks a gravon";
        for (int column = 1; column < kEditorTableColumns; ++column) {
            EXPECT_EQ(EditorTableText(column, 8, velocities), "");
        }
    }
    EXPECT_EQ(EditorTableText(0, 60, false), "60");
}

TEST_F(EditorTableTest, WritesTheLocalesSeparator) {
    DecimalSeparator = ',';
    EXPECT_EQ(EditorTableText(1, 7, false), "1,5");
    // This fixture has no TearDown, so the global is put back here. A failed EXPECT_EQ does not
    // leave the test, so this line is still reached.
    DecimalSeparator = '.';
}

}  // namespace
}  // namespace quendrel
