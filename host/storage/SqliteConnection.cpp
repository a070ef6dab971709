/*
 * Turns SQLite's C interface into two owning classes and reports failed opens, prepares, binds and
 * steps as `KaError`. Statements are prepared on the handle of an open connection and then go
 * round a cycle of bind, step, column reads and reset. A statement keeps that raw handle, so it
 * must be destroyed before its connection: `sqlite3_close` refuses while a statement is not
 * finalized.
 */
#include "host/storage/SqliteConnection.h"

#include "host/root/KaError.h"

#include <sqlite3.h>

#include <limits>

namespace {

// Another process holding the write lock is waited for this long before the lock fails.
constexpr int kBusyWaitMilliseconds = 60'000;

void throwFailure(sqlite3* db, int code, bool writing)
{
    // The text belongs to the connection and changes with its next call, so it is copied into the
    // exception at once; without a connection only the general text of the code can be had.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw KaError(writing ? eFileWriteError : eFileReadError, KaString(std::string_view(message)));
}

int checkedSize(std::size_t size)
{
    // SQLite takes lengths as `int`: 2147483647 bytes pass, one more throws rather than turning
    // negative in the cast.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw KaError(eInvalidInput, KaString("A blob of 2 GiB or more cannot be stored"));
    return static_cast<int>(size);
}

} // namespace

void checkSqlite(sqlite3* db, int code, bool writing)
{
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throwFailure(db, code, writing);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    checkSqlite(db_,
                sqlite3_prepare_v3(db_, sql.data(), checkedSize(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &statement_, nullptr),
                false);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::span<const std::uint8_t> bytes)
{
    // An empty blob is bound as a zero-length blob, never as NULL.
    static const std::uint8_t none = 0;
    // SQLite binds a null pointer as NULL, and an empty span may hold one. `none` is static
    // because SQLITE_STATIC keeps the address after this call.
    const void* data = bytes.empty() ? &none : bytes.data();
    // No copy is made: the caller's bytes must stay alive and unchanged until the statement is
    // reset or the parameter bound again.
    checkSqlite(db_, sqlite3_bind_blob(statement_, index, data, checkedSize(bytes.size()), SQLITE_STATIC),
                true);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const KaString& text)
{
    const KaAnsiString utf8 = text.toUtf8();
    // `utf8` dies on return, so SQLite is told to take its own copy.
    checkSqlite(db_,
                sqlite3_bind_text(statement_, index, utf8.data(), checkedSize(utf8.size()), SQLITE_TRANSIENT),
                true);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    checkSqlite(db_, sqlite3_bind_int64(statement_, index, value), true);
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    checkSqlite(db_, code, sqlite3_stmt_readonly(statement_) == 0);
    return code == SQLITE_ROW;
}

std::vector<std::uint8_t> SqliteStatement::columnBytes(int index) const
{
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, index));
    const int size = sqlite3_column_bytes(statement_, index);
    if (!data || size <= 0)
        return {};
    return {data, data + size};
}

KaString SqliteStatement::columnText(int index) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // Asked after the text, since fetching the text may convert the value and so change its
    // length.
    const int size = sqlite3_column_bytes(statement_, index);
    return KaString(std::string_view(data ? data : "", data ? static_cast<std::size_t>(size) : 0));
}

std::optional<std::int64_t> SqliteStatement::columnInteger(int index) const
{
    if (sqlite3_column_type(statement_, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement_, index);
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteConnection::SqliteConnection(const KaString& path, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const KaAnsiString utf8 = path.toUtf8();
    const int code = sqlite3_open_v2(utf8.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const KaString message(std::string_view(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        // A failed open can still yield a handle, and no destructor runs when a constructor
        // throws. The message is copied first because it lives in that handle.
        sqlite3_close(db_);
        throw KaError(eCannotOpenFile, message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(db_);
}

void SqliteConnection::checkpoint() noexcept
{
    if (!sqlite3_get_autocommit(db_))
        return; // the transaction open on this connection is not committed yet
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqliteConnection::execute(std::string_view sql)
{
    // `sqlite3_exec` needs a terminating zero, which a view does not promise.
    const std::string text(sql);
    checkSqlite(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr), true);
}
