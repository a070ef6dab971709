#pragma once

#include "host/root/KaStreamBuf.h"

enum KaFileAccess : std::uint32_t {
    kFileRead = 0x80000000,
    kFileWrite = 0x40000000,
    kFileReadWrite = 0xC0000000
};

/// What a caller lets others do. This system has no mandatory locks, so it is not enforced.
enum KaFileShare {
    kShareDenyReadWrite = 0x10,
    kShareDenyWrite = 0x20,
    kShareDenyRead = 0x30,
    kShareDenyNo = 0x40
};

enum KaFileCreation { kCreateNew = 1, kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4 };

/// The one road to the file system. An application or a test replaces it to redirect or fail calls.
/// The defaults keep no state and may be called from several threads at once; a replacement must allow
/// the same. Streams they answer are the caller's, one thread at a time each.
class KaSystemServices {
public:
    virtual ~KaSystemServices();

    /// Throws `eCannotOpenFile`.
    virtual KaStreamBufPtr createFile(const KaString& path, KaFileAccess access = kFileRead,
                                      KaFileShare share = kShareDenyNo,
                                      KaFileCreation creation = kOpenExisting);

    virtual bool fileExists(const KaString& path);

    /// The path of a file in the working directory or else the installed data folder; empty for none.
    virtual KaString findFile(const KaString& name);

    /// Replaces `to` atomically and durably, keeping its permissions, and then syncs its folder. Throws
    /// `eFileWriteError`; when the folder sync fails, the rename has happened.
    virtual void renameFile(const KaString& from, const KaString& to);

    /// Makes the entry of `path` in its folder durable, as after creating or renaming the file. Throws
    /// `eFileWriteError`. A folder that cannot be read, or a file system that does not sync folders, has
    /// nothing to sync.
    virtual void syncFolder(const KaString& path);

    virtual bool removeFile(const KaString& path) noexcept;
};

KaSystemServices* karxSystemServices();

/// Installs the caller's services, or the default ones for null, and answers those before. The swap is
/// atomic; the services stay the caller's, are never deleted here, and must outlive every call to them.
KaSystemServices* karxSetSystemServices(KaSystemServices* services);
