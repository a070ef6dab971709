#pragma once

#include "host/root/KaStreamBuf.h"

/// Writes a file so that its path holds either what it held before or all of the new content.
///
/// The content goes to a new file beside the target, which is removed unless `commit` succeeds. A
/// symbolic link is followed; a target that is not a regular file throws `eCannotOpenFile`. A failed
/// `commit` throws the stream's or the rename's file error and leaves the target as it was, unless the
/// rename took place and only the folder sync after it failed: then `replaced` answers true. One thread.
class KaFileReplacement {
public:
    explicit KaFileReplacement(const KaString& path);
    KaFileReplacement(const KaFileReplacement&) = delete;
    KaFileReplacement& operator=(const KaFileReplacement&) = delete;
    ~KaFileReplacement();

    /// Open for reading and writing.
    const KaStreamBufPtr& stream() const { return stream_; }

    /// Syncs and closes the stream, and renames its file over the target.
    void commit();
    /// Whether the target now holds the new content, also after a `commit` that threw.
    bool replaced() const { return replaced_; }

private:
    KaString target_;
    KaString temporary_;
    KaStreamBufPtr stream_;
    bool replaced_ = false;
};
