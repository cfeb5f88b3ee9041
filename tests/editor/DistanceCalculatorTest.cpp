// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DistanceCalculator.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "editor/EditorTable.h"
#include "model/Errors.h"
#include "model/Global.h"
#include "model/NumberText.h"

namespace quendrel {
namespace {

// Checks the text the distance calculator returns for two point numbers typed as text. The fixture
// fills the global model with a few points whose distances can be worked out by hand, and hands
// DistanceText a reader over EditorTableText, so results depend on the cell texts and not on the
// model's full precision. A table of cases covers results and error texts; separate tests cover
// the separator, rounding and overflow. The last test calls GridCellText with a counting table of
// its own.
void PutPoint(int n, Extended x, Extended y, Extended z, Extended ux = 0, Extended uy = 0,
              Extended uz = 0) {
    PosX[n] = x;
    PosY[n] = y;
    PosZ[n] = z;
    VelX[n] = ux;
    VelY[n] = uy;
    VelZ[n] = uz;
    IsGravon[n] = 1;
}

// The calculators read what the editor's table shows for the model below.
class DistanceCalculatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, since the points below are written into the same globals.
        ResetGlobalState();
        TaonCount = kMaxTaons;
        DecimalSeparator = '.';
        // Point 1 to point 2 is (3, 4, 0), length 5, and their velocities differ by (1, 2, 2),
        // length 3. Point 1 to point 3 is (1, 1, 0), the square root of 2, with velocities
        // differing by (3, 4, 0), length 5. Point 60 lies 12 away along z.
        PutPoint(1, 0, 0, 0, 1, 2, 2);
        PutPoint(2, 3, 4, 0, 0, 0, 0);
        PutPoint(3, 1, 1, 0, 4, 6, 2);
        PosX[4] = 7;  // point 4 keeps values but is no gravon
        PutPoint(60, 0, 0, 12);
    }
    // The separator is a global, so the comma set by one test would otherwise carry over into
    // later ones.
    void TearDown() override { DecimalSeparator = '.'; }

    std::string Distance(const char* first, const char* second) const {
        return DistanceText(Table(), first, second);
    }
    TableCellText Table() const {
        // Copied into a local so that the returned function holds the value itself and not the
        // fixture. It keeps the view chosen when Table() was called.
        const bool velocities = velocities_;
        return
            [velocities](int column, int row) { return EditorTableText(column, row, velocities); };
    }
    bool velocities_ = false;
};

enum class Failure { None, Conversion, ListIndex, FloatingPoint };

struct CalculatorCase {
    const char* first;
    const char* second;
    bool velocities;
    Failure failure;
    const char* text;  // the result, or the error text
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as, for example,
// '1' '3' velocities.
void PrintTo(const CalculatorCase& c, std::ostream* out) {
    *out << "'" << c.first << "' '" << c.second << "'" << (c.velocities ? " velocities" : "");
}

class CalculatorCases : public DistanceCalculatorTest,
                        public ::testing::WithParamInterface<CalculatorCase> {};

TEST_P(CalculatorCases, GivesTheDistanceOrTheErrorOfTheFirstFailingConversion) {
    const CalculatorCase& c = GetParam();
    // Must be set before Distance, which builds the table from it.
    velocities_ = c.velocities;
    // A returned text must go with Failure::None and a caught error with its own kind, so a case
    // that expects an error also fails when a result comes back.
    try {
        const std::string result = Distance(c.first, c.second);
        EXPECT_EQ(c.failure, Failure::None) << "got " << result;
        EXPECT_EQ(result, c.text);
    } catch (const ConversionError& e) {
        EXPECT_EQ(c.failure, Failure::Conversion);
        EXPECT_STREQ(e.what(), c.text);
    } catch (const ListIndexError& e) {
        EXPECT_EQ(c.failure, Failure::ListIndex);
        EXPECT_STREQ(e.what(), c.text);
    }
}

// The square root of 2 is 1.414213562373095..., which to 15 digits is 1.41421356237310; the
// closing zero is dropped, leaving 1.4142135623731.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorCases,
    ::testing::Values(
        // both boxes at their start text: the heading of column 1 is read
        CalculatorCase{"0", "0", false, Failure::Conversion,
                       "'X' is not a valid floating point value"},
        CalculatorCase{"0", "0", true, Failure::Conversion,
                       "'u(x)' is not a valid floating point value"},
        CalculatorCase{"2", "2", false, Failure::None, "0"},
        CalculatorCase{"1", "2", false, Failure::None, "5"},
        CalculatorCase{"2", "1", false, Failure::None, "5"},
        CalculatorCase{"1", "3", false, Failure::None, "1.4142135623731"},
        CalculatorCase{"1", "60", false, Failure::None, "12"},
        CalculatorCase{" 1 ", "+2", false, Failure::None, "5"},
        // velocity view: the magnitude of the velocity difference
        CalculatorCase{"1", "2", true, Failure::None, "3"},
        CalculatorCase{"1", "3", true, Failure::None, "5"},
        // a point that is no gravon shows empty cells, whatever it holds
        CalculatorCase{"1", "4", false, Failure::Conversion,
                       "'' is not a valid floating point value"},
        // numbers above the table name no row and read as empty text
        CalculatorCase{"1", "61", false, Failure::Conversion,
                       "'' is not a valid floating point value"},
        CalculatorCase{"1000", "1", false, Failure::Conversion,
                       "'' is not a valid floating point value"},
        CalculatorCase{"-1", "2", false, Failure::ListIndex, "List index out of bounds (-1)"},
        CalculatorCase{"1", "-3", false, Failure::ListIndex, "List index out of bounds (-3)"},
        CalculatorCase{"1.5", "2", false, Failure::Conversion,
                       "'1.5' is not a valid integer value"},
        CalculatorCase{"", "2", false, Failure::Conversion, "'' is not a valid integer value"},
        CalculatorCase{"1", "two", false, Failure::Conversion,
                       "'two' is not a valid integer value"},
        // the first number's row is read before the second number
        CalculatorCase{"4", "two", false, Failure::Conversion,
                       "'' is not a valid floating point value"},
        CalculatorCase{"-2", "two", false, Failure::ListIndex, "List index out of bounds (-2)"}));

TEST_F(DistanceCalculatorTest, ShowsTheResultWithTheLocalesSeparator) {
    // The coordinates of points 1 and 3 are whole numbers, so the comma can only show in the
    // result.
    DecimalSeparator = ',';
    EXPECT_EQ(Distance("1", "3"), "1,4142135623731");
}

TEST_F(DistanceCalculatorTest, ReadsTheCellTextsNotTheModel) {
    // Both show "1": the 4E-15 between them is below the cells' 15 digits.
    PutPoint(5, 1 + 4e-15L, 0, 0);
    PutPoint(6, 1, 0, 0);
    EXPECT_EQ(Distance("5", "6"), "0");
}

TEST_F(DistanceCalculatorTest, ReportsAnOverflowingSumInsteadOfInfinity) {
    // The coordinates themselves fit an extended long double, whose range ends near 1e4932. Their
    // difference of 2e4000 fits too, but its square, 4e8000, does not.
    PutPoint(5, 1e4000L, 0, 0);
    PutPoint(6, -1e4000L, 0, 0);
    EXPECT_THROW(Distance("5", "6"), FloatingPointError);
}

TEST(GridCellText, AsksTheTableOnlyForItsOwnRows) {
    int asked = 0;
    const TableCellText table = [&asked](int, int) {
        ++asked;
        return std::string("7");
    };
    EXPECT_EQ(GridCellText(table, 1, 0), "7");
    EXPECT_EQ(GridCellText(table, 3, kEditorTableRows - 1), "7");
    // One row past the last gives empty text without a call to the table, and a negative row
    // throws, also without a call. Only the two reads before them count, so asked ends at 2.
    EXPECT_EQ(GridCellText(table, 1, kEditorTableRows), "");
    EXPECT_THROW(GridCellText(table, 1, -1), ListIndexError);
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace quendrel
