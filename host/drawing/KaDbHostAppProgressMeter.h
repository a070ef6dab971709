#pragma once

#include "host/root/KaString.h"

#include <atomic>
#include <cstdint>

/// The platform's meter of a long operation, such as loading a drawing: a limit, and the steps made
/// towards it. This stand-in shows nothing; it keeps the count, which callers and tests can read.
/// `meterProgress` may be called from several threads; the rest from one.
class KaDbHostAppProgressMeter {
public:
    virtual ~KaDbHostAppProgressMeter();

    /// Begins an operation named `displayString`, with no steps made.
    virtual void start(const KaString& displayString = KaString());
    virtual void stop();
    /// One step more.
    virtual void meterProgress();
    /// The number of steps the operation will take.
    virtual void setLimit(std::int64_t max);

    bool running() const { return running_; }
    const KaString& displayString() const { return displayString_; }
    std::int64_t limit() const { return limit_; }
    std::uint64_t steps() const { return steps_.load(std::memory_order_relaxed); }

private:
    bool running_ = false;
    KaString displayString_;
    std::int64_t limit_ = 0;
    std::atomic<std::uint64_t> steps_{0};
};
