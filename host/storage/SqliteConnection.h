#pragma once

#include "host/root/KaString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// One prepared statement of a connection. Parameters are bound, never spliced into the text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& bind(int index, std::span<const std::uint8_t> bytes);
    SqliteStatement& bind(int index, const KaString& text);
    SqliteStatement& bind(int index, std::int64_t value);
    /// True while a row is at hand; false once the statement is done. Throws on a failure.
    bool step();
    std::vector<std::uint8_t> columnBytes(int index) const;
    KaString columnText(int index) const;
    /// Null when the column is NULL.
    std::optional<std::int64_t> columnInteger(int index) const;
    /// Makes the statement ready for its next use and clears its bindings.
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

/// An open database file. `readOnly` connections never take a write lock.
class SqliteConnection {
public:
    SqliteConnection(const KaString& path, bool readOnly);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    /// Runs fixed text of our own, which must bind nothing.
    void execute(std::string_view sql);
    /// Copies into the database file what of the write-ahead log no other connection is reading, without
    /// waiting for any; the next write transaction then starts the log afresh. What it cannot copy, a
    /// later checkpoint does. Does nothing while a transaction is open on this connection.
    void checkpoint() noexcept;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

/// Throws `eFileWriteError` or `eFileReadError` with SQLite's message when `code` is a failure.
void checkSqlite(sqlite3* db, int code, bool writing);
