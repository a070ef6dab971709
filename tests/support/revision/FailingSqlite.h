#pragma once

#include <string>

namespace test {

/// Puts itself under every SQLite database opened from then on (as the default file system layer) and
/// counts the calls that change a file: write, truncate, sync and delete. Like `FailingServices`, it
/// makes one of them fail, once (with an I/O error) or from then on (as a full disk, after half of the
/// write that fills it). It stays installed for the rest of the process; `stopFailing` quiets it.
class FailingSqlite {
public:
    enum class Mode { Once, Crash };

    FailingSqlite();
    FailingSqlite(const FailingSqlite&) = delete;
    FailingSqlite& operator=(const FailingSqlite&) = delete;
    ~FailingSqlite() { stopFailing(); }

    void failAfter(int calls, Mode mode = Mode::Once);
    void stopFailing() { failAfter(-1); }
    bool hasFailed() const;
    /// "write", "truncate", "sync" or "delete"; "checkpoint write" and so on for a call made while
    /// copying committed transactions from a log into its database file, which SQLite does not report.
    std::string failedCall() const;
};

} // namespace test
