// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The database of a landscape: one SQLite file holding one law, the distinct
// structures found under it and the search's walkers, so that a search can
// be continued. docs/landscape.md documents the schema; a file of another
// schema version is refused.
//
// The file is written in write-ahead-log mode, one transaction per hop: a
// search killed at any moment loses at most the hop under way. Several
// processes on one machine may search into one file (SQLite's locking); on a
// network file system each should write its own and the files be merged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "landscape/LandscapeLaw.h"
#include "landscape/Sqlite.h"
#include "landscape/StructureIdentity.h"

namespace quendrel::landscape {

inline constexpr int kSchemaVersion = 1;

// The file holds another law than the one asked for.
class LawMismatch : public QuendrelError {
  public:
    using QuendrelError::QuendrelError;
};

struct StructureRecord {
    std::int64_t id = 0;
    Extended potential = 0;
    double largestForce = 0;
    std::string verdict;
    double lowestOmega2 = 0;
    std::int64_t timesFound = 1;
    std::int64_t firstWalker = 0;
    std::int64_t firstHop = 0;
    std::vector<Extended> positions;  // the moving points' x, y, z, in slot order
};

struct WalkerRecord {
    std::int64_t walker = 0;
    std::uint64_t seed = 0;
    std::int64_t hops = 0;                 // hops done
    std::optional<std::int64_t> standsOn;  // the structure of its accepted state
    Extended potential = 0;                // of its accepted state
    std::vector<Extended> positions;       // its accepted state
};

StructureShape ShapeOf(Extended potential, const std::vector<Extended>& positions);

class LandscapeDatabase {
  public:
    // Makes the file for law, or opens it when it holds law; processes that
    // start on one new file at once agree on who makes it. Throws
    // LawMismatch, DatabaseError.
    static std::unique_ptr<LandscapeDatabase> ForLaw(const std::string& path,
                                                     const LandscapeLaw& law);
    // An existing file. Throws DatabaseError.
    static std::unique_ptr<LandscapeDatabase> Existing(const std::string& path);

    const LandscapeLaw& law() const { return law_; }
    const std::string& path() const { return connection_.path(); }

    // Every structure, lowest V first.
    std::vector<StructureRecord> Structures();
    std::int64_t StructureCount();
    // The hops of every walker together.
    std::int64_t HopsDone();
    // V of the lowest structure; none in an empty database.
    std::optional<Extended> LowestPotential();
    std::optional<WalkerRecord> Walker(std::int64_t walker);
    std::vector<WalkerRecord> Walkers();

    // One hop in one transaction: the minimum it found counted again or added
    // (none when the hop was rejected), the link from the structure the walker
    // stood on, and the walker's new state, which stands on the found
    // structure when movesThere. Returns the found structure's id.
    std::optional<std::int64_t> RecordHop(const std::optional<StructureRecord>& found,
                                          WalkerRecord walker, bool movesThere);
    // Everything of another database of the same law: its structures counted
    // into these by identity, its walkers where this has none of that index.
    // Throws LawMismatch.
    void MergeFrom(LandscapeDatabase& other);

    LandscapeDatabase(const std::string& path, bool create);

  private:
    void MakeSchema(const LandscapeLaw& law);
    void CheckSchema();
    LandscapeLaw ReadLaw();
    // The id of the stored structure that found is, or of a new row for it.
    std::int64_t CountOrAdd(const StructureRecord& found);
    void WriteWalker(const WalkerRecord& walker);
    void AddLink(std::int64_t from, std::int64_t to, std::int64_t times);
    bool StructureTablesMissing();

    SqliteConnection connection_;
    LandscapeLaw law_;
    LawSymmetry symmetry_;
};

}  // namespace quendrel::landscape
