// SPDX-License-Identifier: GPL-3.0-or-later
#include "landscape/Sqlite.h"

#include <sqlite3.h>

namespace quendrel::landscape {

// Wraps SQLite's C handles in objects that release them on destruction and turn error codes into
// DatabaseError. A connection is opened first, statements are prepared on it, bound, stepped and
// read, and a write transaction brackets the changes. Statements and transactions hold a reference
// to their connection, so it must outlive them.
SqliteConnection::SqliteConnection(const std::string& path, bool create, int busyMilliseconds)
    : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. SQLite can hand
        // back a handle even when opening fails, and the destructor does not run after a throwing
        // constructor, so it is closed here.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMilliseconds);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

// sqlite3_errmsg describes the latest call on the connection, so call this straight after the
// failure.
void SqliteConnection::Fail(const std::string& what) const {
    throw DatabaseError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

std::int64_t SqliteConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

void SqliteConnection::Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : "failed";
        sqlite3_free(message);
        throw DatabaseError(path_ + ": " + text);
    }
}

// Only the first statement in sql is compiled; Execute runs several.
SqliteStatement::SqliteStatement(SqliteConnection& connection, const std::string& sql)
    : connection_(connection) {
    if (sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &statement_, nullptr) !=
        SQLITE_OK) {
        connection.Fail("cannot read the database");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// Parameter indices count from 1, result columns from 0. Bind before the first Step: SQLite
// refuses a bind on a stepped statement that was not reset, and this class offers no reset.
SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        connection_.Fail("cannot bind a value");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) {
        connection_.Fail("cannot bind a value");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        connection_.Fail("cannot bind a value");
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        connection_.Fail("cannot bind a value");
    }
    return *this;
}

// Stop at false: a further call would start the statement over. A lock still held after the busy
// timeout ends in the throw.
bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        connection_.Fail("cannot read or write the database");
    }
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The length is asked for after the text, so it counts the UTF-8 bytes, and embedded zero
    // bytes survive. NULL reads as an empty string.
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
               : std::string();
}

std::string SqliteStatement::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(statement_, column);
    // SQLite returns a null pointer for a zero-length blob too, so NULL and empty look the same
    // here.
    return bytes != nullptr
               ? std::string(static_cast<const char*>(bytes),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
               : std::string();
}

// SQLite does not nest BEGIN, so one connection can hold only one of these at a time.
WriteTransaction::WriteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.Execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    if (!done_) {
        // Calls SQLite directly because Execute throws, and an exception leaving a destructor ends
        // the program.
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void WriteTransaction::Commit() {
    connection_.Execute("COMMIT");
    // Set only once COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    done_ = true;
}

}  // namespace quendrel::landscape
