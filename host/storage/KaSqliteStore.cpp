#include "host/storage/KaSqliteStore.h"

#include "host/root/KaError.h"
#include "host/storage/SqliteConnection.h"

#include <zlib.h>

namespace {

// A write-ahead log lets readers go on while a writer holds its transaction; a full sync at each commit
// makes a committed transaction survive a crash. Deleted rows are overwritten on the pages that are
// written anyway, so that no damaged page can show an old label row again.
//
// Nothing checks the pages of the file, so each label row carries a checksum of its name and digest:
// a damaged row, or a damaged index that leads to another label's row, fails it.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA secure_delete=FAST;"
    "CREATE TABLE IF NOT EXISTS blobs(digest BLOB PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS diffs(digest BLOB PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS labels(name TEXT PRIMARY KEY, digest BLOB NOT NULL, checksum INTEGER);";

// A file made before labels had checksums gets the column, and its rows their checksums, once.
constexpr const char* kHasChecksums =
    "SELECT COUNT(*) FROM pragma_table_info('labels') WHERE name = 'checksum'";
constexpr const char* kAddChecksums = "ALTER TABLE labels ADD COLUMN checksum INTEGER";
constexpr const char* kSealLabel = "UPDATE labels SET checksum = ?2 WHERE name = ?1";

enum Statement {
    kSelectBlob,
    kInsertBlob,
    kDeleteBlob,
    kSelectDiff,
    kReplaceDiff,
    kSelectLabel,
    kReplaceLabel,
    kSelectLabels,
    kStatementCount
};

constexpr const char* kStatementText[kStatementCount] = {
    "SELECT data FROM blobs WHERE digest = ?1",
    "INSERT OR IGNORE INTO blobs(digest, data) VALUES(?1, ?2)",
    "DELETE FROM blobs WHERE digest = ?1",
    "SELECT data FROM diffs WHERE digest = ?1",
    "INSERT OR REPLACE INTO diffs(digest, data) VALUES(?1, ?2)",
    "SELECT digest, checksum FROM labels WHERE name = ?1",
    "INSERT OR REPLACE INTO labels(name, digest, checksum) VALUES(?1, ?2, ?3)",
    "SELECT name, digest, checksum FROM labels ORDER BY name",
};

std::int64_t labelChecksum(const KaString& name, KaSqliteKey digest)
{
    const KaAnsiString utf8 = name.toUtf8();
    uLong crc = crc32_z(0, nullptr, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(utf8.data()), utf8.size());
    crc = crc32_z(crc, digest.data(), digest.size());
    return static_cast<std::int64_t>(crc);
}

// The digest of a label row, which must be the row of `name`.
KaSqliteBytes checkedLabel(const KaString& name, KaSqliteBytes digest, std::optional<std::int64_t> checksum)
{
    if (checksum != labelChecksum(name, digest))
        throw KaError(eInvalidInput, KaString(L"Invalid file: the label \"" + name + L"\" is damaged"));
    return digest;
}

std::optional<KaSqliteBytes> fetchOne(SqliteStatement& statement)
{
    std::optional<KaSqliteBytes> found;
    if (statement.step())
        found = statement.columnBytes(0);
    statement.reset();
    return found;
}

std::unique_ptr<SqliteStatement> prepare(SqliteConnection& connection, Statement which)
{
    return std::make_unique<SqliteStatement>(connection.handle(), kStatementText[which]);
}

} // namespace

struct KaSqliteReader::Connection {
    explicit Connection(const KaString& path)
        : connection(path, true), blob(connection.handle(), kStatementText[kSelectBlob]),
          diff(connection.handle(), kStatementText[kSelectDiff])
    {}
    SqliteConnection connection;
    SqliteStatement blob;
    SqliteStatement diff;
};

KaSqliteReader::KaSqliteReader(const KaString& path) : path_(path)
{
    // The first connection is opened at once, so that a missing file fails here.
    idle_.push_back(std::make_unique<Connection>(path_));
}

KaSqliteReader::~KaSqliteReader() = default;

std::unique_ptr<KaSqliteReader::Connection> KaSqliteReader::take()
{
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return std::make_unique<Connection>(path_);
}

void KaSqliteReader::give(std::unique_ptr<Connection> connection)
{
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

template <class Read>
std::optional<KaSqliteBytes> KaSqliteReader::withConnection(Read read)
{
    std::unique_ptr<Connection> connection = take();
    std::optional<KaSqliteBytes> result = read(*connection);
    give(std::move(connection));
    return result;
}

std::optional<KaSqliteBytes> KaSqliteReader::blob(KaSqliteKey key)
{
    return withConnection([&](Connection& connection) { return fetchOne(connection.blob.bind(1, key)); });
}

std::optional<KaSqliteBytes> KaSqliteReader::diff(KaSqliteKey key)
{
    return withConnection([&](Connection& connection) { return fetchOne(connection.diff.bind(1, key)); });
}

KaSqliteStore::KaSqliteStore(const KaString& path)
    : path_(path), connection_(std::make_unique<SqliteConnection>(path, false))
{
    connection_->execute(kSchema);
    addLabelChecksums();
    for (int which = 0; which < kStatementCount; ++which)
        statements_.push_back(prepare(*connection_, static_cast<Statement>(which)));
}

bool KaSqliteStore::hasLabelChecksums()
{
    SqliteStatement count(connection_->handle(), kHasChecksums);
    return count.step() && count.columnInteger(0) == 1;
}

void KaSqliteStore::addLabelChecksums()
{
    if (hasLabelChecksums())
        return;
    connection_->execute("BEGIN IMMEDIATE");
    try {
        // Another process may have added them while this one waited for the lock.
        if (!hasLabelChecksums()) {
            connection_->execute(kAddChecksums);
            std::vector<std::pair<KaString, KaSqliteBytes>> rows;
            SqliteStatement all(connection_->handle(), "SELECT name, digest FROM labels");
            while (all.step())
                rows.emplace_back(all.columnText(0), all.columnBytes(1));
            SqliteStatement seal(connection_->handle(), kSealLabel);
            for (const auto& [name, digest] : rows)
                change(seal.bind(1, name).bind(2, labelChecksum(name, digest)));
        }
        connection_->execute("COMMIT");
    } catch (...) {
        rollbackQuietly();
        throw;
    }
}

KaSqliteStore::~KaSqliteStore()
{
    if (lockDepth_ > 0)
        abandon();
}

std::optional<KaSqliteBytes> KaSqliteStore::fetch(SqliteStatement& statement, KaSqliteKey key)
{
    return fetchOne(statement.bind(1, key));
}

void KaSqliteStore::change(SqliteStatement& statement)
{
    try {
        statement.step();
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    // A change outside the lock is a transaction of its own, committed now: it leaves the log as one
    // under the lock does.
    connection_->checkpoint();
}

std::optional<KaSqliteBytes> KaSqliteStore::blob(KaSqliteKey key)
{
    return fetch(*statements_[kSelectBlob], key);
}

void KaSqliteStore::putBlob(KaSqliteKey key, std::span<const std::uint8_t> data)
{
    change(statements_[kInsertBlob]->bind(1, key).bind(2, data));
}

void KaSqliteStore::eraseBlob(KaSqliteKey key)
{
    change(statements_[kDeleteBlob]->bind(1, key));
}

std::optional<KaSqliteBytes> KaSqliteStore::diff(KaSqliteKey key)
{
    return fetch(*statements_[kSelectDiff], key);
}

void KaSqliteStore::putDiff(KaSqliteKey key, std::span<const std::uint8_t> data)
{
    change(statements_[kReplaceDiff]->bind(1, key).bind(2, data));
}

std::optional<KaSqliteBytes> KaSqliteStore::label(const KaString& name)
{
    SqliteStatement& statement = statements_[kSelectLabel]->bind(1, name);
    std::optional<KaSqliteBytes> found;
    try {
        if (statement.step())
            found = checkedLabel(name, statement.columnBytes(0), statement.columnInteger(1));
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return found;
}

void KaSqliteStore::setLabel(const KaString& name, KaSqliteKey key)
{
    change(statements_[kReplaceLabel]->bind(1, name).bind(2, key).bind(3, labelChecksum(name, key)));
}

std::map<KaString, KaSqliteBytes> KaSqliteStore::labels()
{
    std::map<KaString, KaSqliteBytes> all;
    SqliteStatement& statement = *statements_[kSelectLabels];
    try {
        while (statement.step()) {
            KaString name = statement.columnText(0);
            KaSqliteBytes digest = checkedLabel(name, statement.columnBytes(1), statement.columnInteger(2));
            all[std::move(name)] = std::move(digest);
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return all;
}

void KaSqliteStore::lock()
{
    // IMMEDIATE takes the write lock at once, waiting for another process's transaction to end.
    if (lockDepth_ == 0)
        connection_->execute("BEGIN IMMEDIATE");
    ++lockDepth_;
}

void KaSqliteStore::unlock()
{
    if (lockDepth_ == 0)
        return;
    if (--lockDepth_ > 0)
        return;
    try {
        connection_->execute("COMMIT");
    } catch (...) {
        // A commit that failed leaves nothing half-written behind: the transaction is dropped whole.
        rollbackQuietly();
        throw;
    }
    // Recovery reads the log only up to its first damaged frame and silently drops what follows, so the
    // log should hold as little as it can: the transaction moves into the database file at once. It is
    // durable already, so what another connection keeps from moving now is left to a later checkpoint.
    connection_->checkpoint();
}

void KaSqliteStore::abandon()
{
    lockDepth_ = 0;
    rollbackQuietly();
}

void KaSqliteStore::rollbackQuietly() noexcept
{
    try {
        connection_->execute("ROLLBACK");
    } catch (...) {
        // SQLite has already rolled the transaction back itself.
    }
}

void KaSqliteStore::vacuum()
{
    if (lockDepth_ == 0)
        connection_->execute("VACUUM");
}
