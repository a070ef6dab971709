#pragma once

#include "host/root/KaString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class SqliteConnection;
class SqliteStatement;

using KaSqliteKey = std::span<const std::uint8_t>;
using KaSqliteBytes = std::vector<std::uint8_t>;

/// Read-only connections to a store's file, for the threads of one loading procedure: each read takes
/// a connection no other thread is using, opening one when all are busy. A read sees what was committed
/// when it began and never waits for the store's writer. Thread-safe; the idle connections are guarded.
/// A failed read throws `eFileReadError`, a file that cannot be opened `eCannotOpenFile`.
class KaSqliteReader {
public:
    explicit KaSqliteReader(const KaString& path);
    ~KaSqliteReader();

    std::optional<KaSqliteBytes> blob(KaSqliteKey key);
    std::optional<KaSqliteBytes> diff(KaSqliteKey key);

    struct Connection;

private:
    std::unique_ptr<Connection> take();
    void give(std::unique_ptr<Connection> connection);
    template <class Read>
    std::optional<KaSqliteBytes> withConnection(Read read);

    KaString path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

/// A file of blobs and difference records keyed by bytes, and of labels naming keys, held in the
/// tables `blobs(digest, data)`, `diffs(digest, data)` and `labels(name, digest, checksum)`. A label
/// row that fails its checksum throws `eInvalidInput`.
///
/// The write lock is one write transaction: `lock` waits until no other process holds it, and the last
/// `unlock` commits it durably and then moves it from the write-ahead log into the database file. Writes
/// outside the lock are committed, and moved, one by one. Readers of other connections, among them loading
/// threads, are not blocked by it. One thread uses a store at a time. Failures throw `KaError`:
/// `eFileReadError` or `eFileWriteError` with the database's message, and `eInvalidInput` for a blob of 2 GiB
/// or more. A commit that fails drops the whole transaction, and a store destroyed inside the lock abandons
/// it.
class KaSqliteStore {
public:
    /// Opens the file, creating it and its tables when absent. Throws `eCannotOpenFile` or a file error.
    explicit KaSqliteStore(const KaString& path);
    ~KaSqliteStore();

    const KaString& path() const { return path_; }

    std::optional<KaSqliteBytes> blob(KaSqliteKey key);
    /// Stores a blob unless one is already stored under the key.
    void putBlob(KaSqliteKey key, std::span<const std::uint8_t> data);
    void eraseBlob(KaSqliteKey key);

    std::optional<KaSqliteBytes> diff(KaSqliteKey key);
    /// Stores a difference record, replacing an earlier one of the key.
    void putDiff(KaSqliteKey key, std::span<const std::uint8_t> data);

    std::optional<KaSqliteBytes> label(const KaString& name);
    void setLabel(const KaString& name, KaSqliteKey key);
    std::map<KaString, KaSqliteBytes> labels();

    /// Nests: only the outermost pair takes and commits the transaction.
    void lock();
    void unlock();
    /// Throws away what was written since the outermost `lock`, and releases it.
    void abandon();
    /// Gives freed pages back to the file system. Not within the lock.
    void vacuum();

private:
    bool hasLabelChecksums();
    void addLabelChecksums();
    std::optional<KaSqliteBytes> fetch(SqliteStatement& statement, KaSqliteKey key);
    void change(SqliteStatement& statement);
    void rollbackQuietly() noexcept;

    KaString path_;
    std::unique_ptr<SqliteConnection> connection_;
    std::vector<std::unique_ptr<SqliteStatement>> statements_;
    int lockDepth_ = 0;
};
