// SPDX-License-Identifier: GPL-3.0-or-later
// The database keeps one row per structure: copies of a relaxed model that
// the law cannot tell apart are counted on one row, copies it can are not.

#include "landscape/LandscapeDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "dynamics/DynamicsTesting.h"
#include "session/Session.h"
#include "structure/MovingPoints.h"

namespace quendrel::landscape {
namespace {

using Motion = std::function<void(std::vector<Extended>&)>;

// Every point moved by motion(x, y, z).
Motion EachPoint(const std::function<void(Extended&, Extended&, Extended&)>& motion) {
    return [motion](std::vector<Extended>& p) {
        for (std::size_t k = 0; k < p.size(); k += 3) {
            motion(p[k], p[k + 1], p[k + 2]);
        }
    };
}

class StructureRows : public ::testing::Test {
  protected:
    // lattice60's parameters, seven free points relaxed.
    void SetUp() override {
        testing::ResetToReferenceLaw();
        const Extended places[7][3] = {{0, 0, 0},          {1.2L, 0, 0},     {0.6L, 1.0L, 0},
                                       {0.6L, 0.35L, 1},   {-0.6L, 1.0L, 0}, {1.8L, 1.0L, 0.1L},
                                       {0.6L, -1.0L, 0.2L}};
        for (int i = 0; i < 7; ++i) {
            testing::PlacePoint(i + 1, places[i][0], places[i][1], places[i][2]);
        }
        session::Session session;
        ASSERT_TRUE(session.Relax({}).converged);
        relaxed_.potential = session.Energy().potential;
        relaxed_.positions = MovingPositions(CurrentMovingPoints());
        database_ = LandscapeDatabase::ForLaw(folder_.File("rows.db"), PresentLaw());
    }

    std::int64_t Record(const Motion& motion) {
        StructureRecord copy = relaxed_;
        motion(copy.positions);
        return *database_->RecordHop(copy, WalkerRecord{}, false);
    }

    quendrel::testing::TempFolder folder_;
    StructureRecord relaxed_;
    std::unique_ptr<LandscapeDatabase> database_;
};

TEST_F(StructureRows, CopiesTheLawCannotTellApartShareARow) {
    const std::int64_t row = Record([](std::vector<Extended>&) {});
    const Motion motions[] = {
        EachPoint([](Extended& x, Extended& y, Extended&) {  // turned about z
            const Extended c = std::cos(1.1L), s = std::sin(1.1L), x0 = x;
            x = c * x0 - s * y;
            y = s * x0 + c * y;
        }),
        EachPoint([](Extended& x, Extended&, Extended& z) {  // moved
            x += 10;
            z -= 3;
        }),
        EachPoint([](Extended&, Extended& y, Extended&) { y = -y; }),  // reflected
        [](std::vector<Extended>& p) {                                 // points 2 and 5 exchanged
            std::swap_ranges(p.begin() + 3, p.begin() + 6, p.begin() + 12);
        }};
    for (const Motion& motion : motions) {
        EXPECT_EQ(Record(motion), row);
    }
    const auto structures = database_->Structures();
    ASSERT_EQ(structures.size(), 1u);
    EXPECT_EQ(structures.front().timesFound, 5);
    // The row keeps the first copy bit for bit.
    EXPECT_EQ(structures.front().positions, relaxed_.positions);
}

TEST_F(StructureRows, ADifferentShapeGetsItsOwnRow) {
    const std::int64_t row = Record([](std::vector<Extended>&) {});
    EXPECT_NE(Record([](std::vector<Extended>& p) { p[20] += 0.01L; }), row);
    EXPECT_EQ(database_->StructureCount(), 2);
}

// Taoscope, four free points and one held: exchanging the odd and the even
// slots changes the sign of every pair with the held point, so the exchanged
// copy is another structure; without the held point it is the same.
TEST(ParityExchangeRows, StayApartWithAHeldPointOnly) {
    quendrel::testing::TempFolder folder;
    const std::vector<Extended> square = {1, 0, 0, 0, 1.2L, 0, -1, 0, 0.1L, 0, -1.2L, 0};
    const std::vector<Extended> exchanged = {0, 1.2L, 0, 1, 0, 0, 0, -1.2L, 0, -1, 0, 0.1L};
    for (bool held : {false, true}) {
        LandscapeLaw law;
        law.parameters = {1, 2.718L, 1, 0.3L, 0.671L, 1.2L, 1, 0.3L, 0.671L, 1.2L};
        law.taoscope = true;
        law.movingSlots = {1, 2, 3, 4};
        if (held) {
            law.held = {{60, 0, 0, 5}};
        }
        auto database = LandscapeDatabase::ForLaw(folder.File(held ? "held.db" : "free.db"), law);
        for (const auto& positions : {square, exchanged}) {
            StructureRecord record;
            record.potential = -1;
            record.positions = positions;
            database->RecordHop(record, WalkerRecord{}, false);
        }
        EXPECT_EQ(database->StructureCount(), held ? 2 : 1) << (held ? "held" : "free");
    }
}

}  // namespace
}  // namespace quendrel::landscape
