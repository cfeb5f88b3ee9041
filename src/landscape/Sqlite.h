// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The little of SQLite the landscape database needs: a connection, prepared
// statements with bound values (never text pasted into SQL), and a write
// transaction that rolls back unless committed. Every failure throws
// DatabaseError with SQLite's own words and the file's name.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Errors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quendrel::landscape {

class DatabaseError : public QuendrelError {
  public:
    using QuendrelError::QuendrelError;
};

class SqliteConnection {
  public:
    // Opens the file, making it when create says so; waits up to
    // busyMilliseconds for another process' write to end.
    SqliteConnection(const std::string& path, bool create, int busyMilliseconds = 60000);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const std::string& sql);
    sqlite3* handle() const { return db_; }
    std::int64_t LastInsertId() const;
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(const std::string& what) const;

  private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

class SqliteStatement {
  public:
    SqliteStatement(SqliteConnection& connection, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::string_view bytes);
    // The next row: true while there is one.
    bool Step();
    // Runs a statement that returns no row.
    void Run();

    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;

  private:
    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock from the start, so that a reader's view
// cannot go stale between the check for a structure and its insertion.
class WriteTransaction {
  public:
    explicit WriteTransaction(SqliteConnection& connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit();

  private:
    SqliteConnection& connection_;
    bool done_ = false;
};

}  // namespace quendrel::landscape
