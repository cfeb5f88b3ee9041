// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/LandscapeDatabase.h"

#include <cmath>
#include <map>
#include <sstream>

#include "landscape/ExtendedBytes.h"

namespace quendrel::landscape {

namespace {

// "Qndl": what marks the file as a landscape database.
constexpr std::int64_t kApplicationId = 0x516E646C;

// The law table can hold one row only, by its CHECK. A structure's potential is the rounded value
// that SQL sorts and searches by, while potential_exact keeps all ten bytes. stands_on may be
// NULL, for a walker whose start was no minimum. CheckSchema accepts one version only, so a change
// here needs a new kSchemaVersion.
constexpr const char* kSchema = R"SQL(
CREATE TABLE law (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    scope TEXT NOT NULL,
    construction INTEGER NOT NULL,
    parameters BLOB NOT NULL,
    moving_slots TEXT NOT NULL,
    held_slots TEXT NOT NULL,
    held_positions BLOB NOT NULL,
    dt BLOB NOT NULL);
CREATE TABLE structure (
    id INTEGER PRIMARY KEY,
    potential REAL NOT NULL,
    potential_exact BLOB NOT NULL,
    largest_force REAL NOT NULL,
    verdict TEXT NOT NULL,
    lowest_omega2 REAL NOT NULL,
    times_found INTEGER NOT NULL,
    first_walker INTEGER NOT NULL,
    first_hop INTEGER NOT NULL,
    positions BLOB NOT NULL);
CREATE INDEX structure_by_potential ON structure (potential);
CREATE TABLE walker (
    walker INTEGER PRIMARY KEY,
    seed INTEGER NOT NULL,
    hops INTEGER NOT NULL,
    stands_on INTEGER REFERENCES structure (id),
    potential_exact BLOB NOT NULL,
    positions BLOB NOT NULL);
CREATE TABLE hop_link (
    from_structure INTEGER NOT NULL REFERENCES structure (id),
    to_structure INTEGER NOT NULL REFERENCES structure (id),
    times INTEGER NOT NULL,
    PRIMARY KEY (from_structure, to_structure));
)SQL";

// StructureFrom reads these by number, so the order here and the indexes there must change
// together.
constexpr const char* kStructureColumns =
    "id, potential_exact, largest_force, verdict, lowest_omega2, times_found, first_walker, "
    "first_hop, positions";

// Slots 3, 7 and 12 become "3 7 12", which SlotsOf reads back in the same order. The order counts,
// because stored positions are matched to slots by their place in the list.
std::string SlotList(const std::vector<int>& slots) {
    std::ostringstream text;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        text << (k == 0 ? "" : " ") << slots[k];
    }
    return text.str();
}

// Reading ends at the first thing that is not a number; an empty text gives no slots.
std::vector<int> SlotsOf(const std::string& text) {
    std::vector<int> slots;
    std::istringstream in(text);
    int slot = 0;
    while (in >> slot) {
        slots.push_back(slot);
    }
    return slots;
}

Extended OneValue(const std::string& bytes) {
    const auto values = ExtendedValues(bytes);
    if (values.size() != 1) {
        throw DatabaseError("a stored V is not one exact value");
    }
    return values.front();
}

StructureRecord StructureFrom(const SqliteStatement& row) {
    StructureRecord record;
    record.id = row.Integer(0);
    record.potential = OneValue(row.Blob(1));
    record.largestForce = row.Real(2);
    record.verdict = row.Text(3);
    record.lowestOmega2 = row.Real(4);
    record.timesFound = row.Integer(5);
    record.firstWalker = row.Integer(6);
    record.firstHop = row.Integer(7);
    record.positions = ExtendedValues(row.Blob(8));
    return record;
}

WalkerRecord WalkerFrom(const SqliteStatement& row) {
    WalkerRecord record;
    record.walker = row.Integer(0);
    // The seed is stored as a signed integer, since SQLite has no unsigned one. The cast brings it
    // back whole: 2^64 - 1 is stored as -1 and returns as 2^64 - 1.
    record.seed = static_cast<std::uint64_t>(row.Integer(1));
    record.hops = row.Integer(2);
    if (row.Text(3) != "") {
        record.standsOn = row.Integer(3);
    }
    record.potential = OneValue(row.Blob(4));
    record.positions = ExtendedValues(row.Blob(5));
    return record;
}

// WalkerFrom reads these by number; keep the two in step.
constexpr const char* kWalkerColumns = "walker, seed, hops, stands_on, potential_exact, positions";

}  // namespace

// Rounds to double, which is enough for a comparison within tolerances; the exact values stay in
// the record. Coordinates are taken in threes and an incomplete last point is left out: seven
// values give two points.
StructureShape ShapeOf(Extended potential, const std::vector<Extended>& positions) {
    StructureShape shape;
    shape.potential = static_cast<double>(potential);
    for (std::size_t k = 0; k + 2 < positions.size(); k += 3) {
        shape.points.push_back({static_cast<double>(positions[k]),
                                static_cast<double>(positions[k + 1]),
                                static_cast<double>(positions[k + 2])});
    }
    return shape;
}

// Only opens the file. law_ and symmetry_, which CountOrAdd and MergeFrom rely on, are filled by
// ForLaw and Existing, so a database should be obtained through one of these.
LandscapeDatabase::LandscapeDatabase(const std::string& path, bool create)
    : connection_(path, create) {}

std::unique_ptr<LandscapeDatabase> LandscapeDatabase::ForLaw(const std::string& path,
                                                             const LandscapeLaw& law) {
    auto database = std::make_unique<LandscapeDatabase>(path, true);
    // Both settings come before MakeSchema because SQLite does not change them inside a
    // transaction.
    database->connection_.Execute("PRAGMA journal_mode = WAL");
    // In write-ahead-log mode NORMAL survives a killed process (not a power
    // cut): a hop costs no disk flush.
    database->connection_.Execute("PRAGMA synchronous = NORMAL");
    // The order matters: MakeSchema fills an empty file, CheckSchema then refuses one that is not
    // ours, and only after that can the law table be read.
    database->MakeSchema(law);
    database->CheckSchema();
    database->law_ = database->ReadLaw();
    // The law compared is the one read from the file, so this also catches another process that
    // made the tables first, for a different law.
    if (!(database->law_ == law)) {
        throw LawMismatch(path + " holds the structures of another law (" +
                          LawSummary(database->law_) + "; this model's: " + LawSummary(law) + ")");
    }
    database->symmetry_ = SymmetryOf(database->law_);
    return database;
}

// Opens without creating: no tables are made, and the law is taken from the file instead of being
// compared with a model's.
std::unique_ptr<LandscapeDatabase> LandscapeDatabase::Existing(const std::string& path) {
    auto database = std::make_unique<LandscapeDatabase>(path, false);
    database->CheckSchema();
    database->law_ = database->ReadLaw();
    database->symmetry_ = SymmetryOf(database->law_);
    return database;
}

// Counts every object in the file, not just this program's tables. A database of some other kind
// is therefore not given these tables, and CheckSchema refuses it afterwards.
bool LandscapeDatabase::StructureTablesMissing() {
    SqliteStatement count(connection_, "SELECT count(*) FROM sqlite_schema");
    count.Step();
    return count.Integer(0) == 0;
}

// Makes the tables of a file that has none, under the write lock: of two
// searches starting on one new file, the second finds the first's tables.
void LandscapeDatabase::MakeSchema(const LandscapeLaw& law) {
    WriteTransaction transaction(connection_);
    if (!StructureTablesMissing()) {
        transaction.Commit();
        return;
    }
    connection_.Execute(kSchema);
    std::vector<Extended> heldPositions;
    std::vector<int> heldSlots;
    // Slots and coordinates go into two columns in the same order, three values to a slot; ReadLaw
    // joins them again by index.
    for (const HeldPoint& h : law.held) {
        heldSlots.push_back(h.slot);
        heldPositions.insert(heldPositions.end(), {h.x, h.y, h.z});
    }
    SqliteStatement insert(connection_,
                           "INSERT INTO law (id, scope, construction, parameters, moving_slots, "
                           "held_slots, held_positions, dt) VALUES (1, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, std::string_view(law.taoscope ? "Taoscope" : "Gravoscope"))
        .Bind(2, std::int64_t{law.construction})
        .BindBlob(3, ExtendedBytes(law.parameters))
        .Bind(4, std::string_view(SlotList(law.movingSlots)))
        .Bind(5, std::string_view(SlotList(heldSlots)))
        .BindBlob(6, ExtendedBytes(heldPositions))
        .BindBlob(7, ExtendedBytes({law.dt}))
        .Run();
    connection_.Execute("PRAGMA application_id = " + std::to_string(kApplicationId));
    connection_.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.Commit();
}

void LandscapeDatabase::CheckSchema() {
    SqliteStatement id(connection_, "PRAGMA application_id");
    id.Step();
    // A SQLite file in which no application id was ever set reports 0 and is refused here.
    if (id.Integer(0) != kApplicationId) {
        throw DatabaseError(path() + " is not a landscape database of this program");
    }
    SqliteStatement version(connection_, "PRAGMA user_version");
    version.Step();
    const std::int64_t found = version.Integer(0);
    // The version must match exactly, in both directions; the comparison in the message only tells
    // the user which side is behind.
    if (found != kSchemaVersion) {
        throw DatabaseError(path() + " has the landscape schema version " + std::to_string(found) +
                            "; this program reads version " + std::to_string(kSchemaVersion) +
                            (found > kSchemaVersion ? " (the file is newer: use a newer program)"
                                                    : " (the file is older)"));
    }
}

LandscapeLaw LandscapeDatabase::ReadLaw() {
    SqliteStatement row(connection_,
                        "SELECT scope, construction, parameters, moving_slots, held_slots, "
                        "held_positions, dt FROM law WHERE id = 1");
    if (!row.Step()) {
        throw DatabaseError(path() + " holds no law");
    }
    LandscapeLaw law;
    law.taoscope = row.Text(0) == "Taoscope";
    law.construction = row.Integer(1) != 0;
    law.parameters = ExtendedValues(row.Blob(2));
    law.movingSlots = SlotsOf(row.Text(3));
    const std::vector<int> heldSlots = SlotsOf(row.Text(4));
    const std::vector<Extended> heldPositions = ExtendedValues(row.Blob(5));
    law.dt = OneValue(row.Blob(6));
    // Checked before the loop below indexes the positions: two held slots need exactly six
    // coordinates.
    if (law.parameters.size() != 10 || heldPositions.size() != 3 * heldSlots.size()) {
        throw DatabaseError(path() + " holds a law that is cut short");
    }
    for (std::size_t k = 0; k < heldSlots.size(); ++k) {
        law.held.push_back({heldSlots[k], heldPositions[3 * k], heldPositions[3 * k + 1],
                            heldPositions[3 * k + 2]});
    }
    return law;
}

// Sorted by the rounded potential, with the id deciding between equal ones, so the order is the
// same at each reading.
std::vector<StructureRecord> LandscapeDatabase::Structures() {
    SqliteStatement rows(connection_, std::string("SELECT ") + kStructureColumns +
                                          " FROM structure ORDER BY potential, id");
    std::vector<StructureRecord> records;
    while (rows.Step()) {
        records.push_back(StructureFrom(rows));
    }
    return records;
}

std::int64_t LandscapeDatabase::StructureCount() {
    SqliteStatement count(connection_, "SELECT count(*) FROM structure");
    count.Step();
    return count.Integer(0);
}

std::int64_t LandscapeDatabase::HopsDone() {
    // The sum over no rows is NULL in SQL; coalesce makes it 0 for a database without walkers.
    SqliteStatement sum(connection_, "SELECT coalesce(sum(hops), 0) FROM walker");
    sum.Step();
    return sum.Integer(0);
}

// Uses the order of Structures(), so this is the potential of its first record, in exact form;
// none when no structure is stored.
std::optional<Extended> LandscapeDatabase::LowestPotential() {
    SqliteStatement lowest(connection_,
                           "SELECT potential_exact FROM structure ORDER BY potential, id LIMIT 1");
    if (!lowest.Step()) {
        return std::nullopt;
    }
    return OneValue(lowest.Blob(0));
}

std::optional<WalkerRecord> LandscapeDatabase::Walker(std::int64_t walker) {
    SqliteStatement row(connection_,
                        std::string("SELECT ") + kWalkerColumns + " FROM walker WHERE walker = ?");
    row.Bind(1, walker);
    if (!row.Step()) {
        return std::nullopt;
    }
    return WalkerFrom(row);
}

std::vector<WalkerRecord> LandscapeDatabase::Walkers() {
    SqliteStatement rows(connection_,
                         std::string("SELECT ") + kWalkerColumns + " FROM walker ORDER BY walker");
    std::vector<WalkerRecord> records;
    while (rows.Step()) {
        records.push_back(WalkerFrom(rows));
    }
    return records;
}

// Looks for the structure among those stored and either raises its count or inserts it, returning
// the id in both cases. Callers must hold a write transaction, as RecordHop and MergeFrom do;
// otherwise two processes could both miss a structure and both insert it.
std::int64_t LandscapeDatabase::CountOrAdd(const StructureRecord& found) {
    const double v = static_cast<double>(found.potential);
    // The window is relative for large potentials and absolute below 1: at V = -50 it is 50 times
    // the tolerance, at V = 0.2 the tolerance itself. It only narrows the candidates through the
    // index on potential; SameStructure decides.
    const double window = IdentityTolerances{}.potential * std::max(1.0, std::abs(v));
    SqliteStatement near(connection_, std::string("SELECT ") + kStructureColumns +
                                          " FROM structure WHERE potential BETWEEN ? AND ? "
                                          "ORDER BY id");
    near.Bind(1, v - window).Bind(2, v + window);
    const StructureShape shape = ShapeOf(found.potential, found.positions);
    // Candidates come by ascending id, so where several would match, the one stored first gets the
    // count.
    while (near.Step()) {
        const StructureRecord stored = StructureFrom(near);
        if (SameStructure(ShapeOf(stored.potential, stored.positions), shape, symmetry_)) {
            SqliteStatement count(
                connection_, "UPDATE structure SET times_found = times_found + ? WHERE id = ?");
            // Adds the record's own count rather than 1, because a structure coming from MergeFrom
            // may already have been found many times.
            count.Bind(1, found.timesFound).Bind(2, stored.id).Run();
            return stored.id;
        }
    }
    SqliteStatement insert(connection_,
                           "INSERT INTO structure (potential, potential_exact, largest_force, "
                           "verdict, lowest_omega2, times_found, first_walker, first_hop, "
                           "positions) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, v)
        .BindBlob(2, ExtendedBytes({found.potential}))
        .Bind(3, found.largestForce)
        .Bind(4, std::string_view(found.verdict))
        .Bind(5, found.lowestOmega2)
        .Bind(6, found.timesFound)
        .Bind(7, found.firstWalker)
        .Bind(8, found.firstHop)
        .BindBlob(9, ExtendedBytes(found.positions))
        .Run();
    // Must be read before anything else is inserted on this connection.
    return connection_.LastInsertId();
}

// Replaces the walker's whole row, so the record passed in has to be complete.
void LandscapeDatabase::WriteWalker(const WalkerRecord& walker) {
    SqliteStatement write(connection_,
                          "INSERT OR REPLACE INTO walker (walker, seed, hops, stands_on, "
                          "potential_exact, positions) VALUES (?, ?, ?, ?, ?, ?)");
    write.Bind(1, walker.walker)
        .Bind(2, static_cast<std::int64_t>(walker.seed))
        .Bind(3, walker.hops);
    // A parameter left unbound is NULL in SQLite, which is how a walker standing on no structure
    // is stored.
    if (walker.standsOn) {
        write.Bind(4, *walker.standsOn);
    }
    write.BindBlob(5, ExtendedBytes({walker.potential}))
        .BindBlob(6, ExtendedBytes(walker.positions))
        .Run();
}

// Stores the structure, the link and the walker in one transaction, so that a search cut off in
// between never shows a hop counted without its result. Returns the structure's id, or none when
// nothing was found.
std::optional<std::int64_t> LandscapeDatabase::RecordHop(
    const std::optional<StructureRecord>& found, WalkerRecord walker, bool movesThere) {
    WriteTransaction transaction(connection_);
    std::optional<std::int64_t> id;
    if (found) {
        id = CountOrAdd(*found);
        // The link runs from where the walker stood before the hop, so it has to be added before
        // standsOn changes. It is recorded for a declined move too, and a hop falling back into
        // its own well links a structure to itself. A walker's start has nothing to link from.
        if (walker.standsOn) {
            AddLink(*walker.standsOn, *id, 1);
        }
        if (movesThere) {
            walker.standsOn = id;
        }
    }
    // Written even when nothing was found: the raised hop count is what keeps a continued search
    // from repeating the hop.
    WriteWalker(walker);
    transaction.Commit();
    return id;
}

// The pair is the table's key, so a repeated link adds to its count: a stored 3 and a new 1 make
// 4.
void LandscapeDatabase::AddLink(std::int64_t from, std::int64_t to, std::int64_t times) {
    SqliteStatement link(connection_,
                         "INSERT INTO hop_link (from_structure, to_structure, times) "
                         "VALUES (?, ?, ?) ON CONFLICT (from_structure, to_structure) "
                         "DO UPDATE SET times = times + excluded.times");
    link.Bind(1, from).Bind(2, to).Bind(3, times).Run();
}

// Brings in the other database's structures, links and walkers under this one's ids, all in one
// transaction. Structures go first, because links and walkers refer to them by ids that hold only
// within their own file.
void LandscapeDatabase::MergeFrom(LandscapeDatabase& other) {
    if (!(other.law_ == law_)) {
        throw LawMismatch(other.path() + " holds the structures of another law than " + path() +
                          " (" + LawSummary(other.law_) + " against " + LawSummary(law_) + ")");
    }
    WriteTransaction transaction(connection_);
    std::map<std::int64_t, std::int64_t> ids;  // the other's ids to these
    for (const StructureRecord& structure : other.Structures()) {
        // Two of the other's structures may match the same one here. If its 4 and 9 both become 2,
        // their links to a common third structure fall together and AddLink sums the counts.
        ids[structure.id] = CountOrAdd(structure);
    }
    SqliteStatement links(other.connection_,
                          "SELECT from_structure, to_structure, times FROM hop_link");
    while (links.Step()) {
        AddLink(ids.at(links.Integer(0)), ids.at(links.Integer(1)), links.Integer(2));
    }
    for (WalkerRecord walker : other.Walkers()) {
        // A walker already present here keeps its own record; the other's walker of the same index
        // is passed over, though its structures and links have been added.
        if (!Walker(walker.walker)) {
            if (walker.standsOn) {
                walker.standsOn = ids.at(*walker.standsOn);
            }
            WriteWalker(walker);
        }
    }
    transaction.Commit();
}

}  // namespace quendrel::landscape
