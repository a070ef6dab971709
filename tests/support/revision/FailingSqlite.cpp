/*
 * Registers an SQLite VFS that wraps the default one and makes a chosen file-changing call fail.
 * Each open file is a small shim followed in memory by the real file object, and the methods
 * forward to the latter. Writes, truncates, syncs and deletes first ask one process-wide counter,
 * which failAfter arms. Calls made during a checkpoint are recorded under a name of their own, so
 * a test can tell where the failure fell.
 */
#include "tests/support/revision/FailingSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace test {

namespace {

// The lock a connection holds while it copies the log into the database file.
constexpr int kCheckpointLock = 1;

// One counter for every connection: only the thread that writes changes files.
struct Counter {
    std::mutex mutex;
    // The number of calls still to pass; -1 when nothing is due.
    int callsLeft = -1;
    FailingSqlite::Mode mode = FailingSqlite::Mode::Once;
    bool failed = false;
    std::string failedCall;
    // Follows the checkpoint lock, as shmLock sees it taken and released.
    bool checkpointing = false;

    // The result code the call answers, or SQLITE_OK when it goes through. `copiesLog` tells a call
    // that changes the database file of a log, which only a checkpoint does.
    int fails(const char* call, int error, bool copiesLog)
    {
        const std::lock_guard lock(mutex);
        // With 1, the first call passes and the second finds 0 and fails, leaving -1.
        const bool due = callsLeft >= 0 && callsLeft-- == 0;
        if (!due && !(failed && mode == FailingSqlite::Mode::Crash))
            return SQLITE_OK;
        if (!failed)
            failedCall = checkpointing || copiesLog ? std::string("checkpoint ") + call : call;
        failed = true;
        // A crash stands for a full disk, so a failed write answers SQLITE_FULL. The other calls
        // keep their own error codes.
        return mode == FailingSqlite::Mode::Crash && error == SQLITE_IOERR_WRITE ? SQLITE_FULL : error;
    }
    // Claims the due failure for a write that should reach the file by half. Test and change
    // happen under one lock, so two writes cannot both claim it.
    bool tearsNextWrite(bool copiesLog)
    {
        const std::lock_guard lock(mutex);
        if (callsLeft != 0 || mode != FailingSqlite::Mode::Crash || failed)
            return false;
        // This call does not go through fails, so the countdown is ended here; later calls then
        // fail because failed is set.
        callsLeft = -1;
        failed = true;
        failedCall = checkpointing || copiesLog ? "checkpoint write" : "write";
        return true;
    }
};

// Shared by all connections and all FailingSqlite objects, so arming it through one affects the
// others.
Counter counter;
sqlite3_vfs* below = nullptr;

// SQLite sees only the base, and the methods cast its pointer back to File, so base must stay the
// first member.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool database; // the main file of a database, not its log or journal
    bool logged;   // a database file that has a log: written only by checkpoints
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}
bool copiesLog(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->logged;
}

// Closing is passed on without being counted, so a crash still releases the real file.
int close(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}
int read(sqlite3_file* file, void* buffer, int count, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, count, offset);
}
int write(sqlite3_file* file, const void* buffer, int count, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    // Half the bytes reach the file, 2048 of 4096, yet the answer is an error, because xWrite has
    // no way to report a short count.
    if (count > 1 && counter.tearsNextWrite(copiesLog(file))) {
        real->pMethods->xWrite(real, buffer, count / 2, offset);
        return SQLITE_FULL;
    }
    // The counter's lock is released before the real write starts.
    const int failure = counter.fails("write", SQLITE_IOERR_WRITE, copiesLog(file));
    return failure != SQLITE_OK ? failure : real->pMethods->xWrite(real, buffer, count, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size)
{
    const int failure = counter.fails("truncate", SQLITE_IOERR_TRUNCATE, copiesLog(file));
    return failure != SQLITE_OK ? failure : realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int sync(sqlite3_file* file, int flags)
{
    const int failure = counter.fails("sync", SQLITE_IOERR_FSYNC, copiesLog(file));
    return failure != SQLITE_OK ? failure : realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int lock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int unlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int checkReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int fileControl(sqlite3_file* file, int op, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}
int sectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int deviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    auto* shim = reinterpret_cast<File*>(file);
    // SQLite asks for shared memory when a database uses a write-ahead log, so from here on
    // changes to the main file count as checkpoint work.
    shim->logged = shim->database;
    return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int count, int flags)
{
    // The real call goes first, since a refused lock must not mark a checkpoint as running.
    const int result = realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
    // Releasing an exclusive lock passes SQLITE_SHM_EXCLUSIVE as well, so this test catches both
    // directions and the LOCK bit tells them apart. Ranges of several locks are passed over.
    if (result == SQLITE_OK && offset == kCheckpointLock && count == 1 && (flags & SQLITE_SHM_EXCLUSIVE)) {
        const std::lock_guard lock(counter.mutex);
        counter.checkpointing = (flags & SQLITE_SHM_LOCK) != 0;
    }
    return result;
}
void shmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shmUnmap(sqlite3_file* file, int remove)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), remove);
}

// Version 2: memory-mapped reads stay off, so every read goes through `read`.
const sqlite3_io_methods methods = {
    2,
    close,
    read,
    write,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    nullptr,
    nullptr,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<File*>(file);
    // The real file object begins right behind the shim, in the extra room that szOsFile asks for.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    shim->logged = false;
    // The wrapped VFS gets its own pointer, not the shim's, whose pAppData is null.
    const int result = below->xOpen(below, name, shim->real, flags, outFlags);
    // Null methods tell SQLite that there is nothing to close.
    file->pMethods = result == SQLITE_OK && shim->real->pMethods ? &methods : nullptr;
    return result;
}

int remove(sqlite3_vfs*, const char* name, int syncFolder)
{
    // A deletion has no open file to look at, so the checkpointing flag alone decides whether it
    // counts as part of a checkpoint.
    const int failure = counter.fails("delete", SQLITE_IOERR_DELETE, false);
    return failure != SQLITE_OK ? failure : below->xDelete(below, name, syncFolder);
}

sqlite3_vfs* install()
{
    // Must run before the registration below: afterwards the default would be this shim, and it
    // would forward to itself.
    below = sqlite3_vfs_find(nullptr);
    // Static because SQLite keeps the pointer. Entries not replaced here stay those of the wrapped
    // VFS.
    static sqlite3_vfs vfs = *below;
    vfs.iVersion = std::min(vfs.iVersion, 3);
    // SQLite allocates this many bytes for each file, enough for the shim and the real object
    // together.
    vfs.szOsFile = int(sizeof(File)) + below->szOsFile;
    vfs.zName = "failing";
    vfs.pAppData = nullptr;
    vfs.xOpen = open;
    vfs.xDelete = remove;
    // The 1 makes it the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&vfs, 1);
    return &vfs;
}

} // namespace

FailingSqlite::FailingSqlite()
{
    // A local static is initialised once even with several threads, so later objects reuse the
    // same VFS.
    static sqlite3_vfs* const installed = install();
    (void)installed;
}

void FailingSqlite::failAfter(int calls, Mode mode)
{
    const std::lock_guard lock(counter.mutex);
    // Arming clears the last failure but leaves checkpointing alone, as that mirrors a lock that
    // may be held right now.
    counter.callsLeft = calls;
    counter.mode = mode;
    counter.failed = false;
    counter.failedCall.clear();
}

bool FailingSqlite::hasFailed() const
{
    const std::lock_guard lock(counter.mutex);
    return counter.failed;
}

std::string FailingSqlite::failedCall() const
{
    // The name is copied while the lock is held, so a failure on another thread cannot change it
    // midway.
    const std::lock_guard lock(counter.mutex);
    return counter.failedCall;
}

} // namespace test
