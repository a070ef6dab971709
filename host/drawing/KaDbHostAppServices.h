#pragma once

#include <map>

/// The platform's services to the application that opens drawings. This stand-in offers only the
/// number of threads that a kind of work may use; every other service is the system services'.
/// Not thread-safe: set it up before the work that asks.
class KaDbHostAppServices {
public:
    /// The kinds of work that ask how many threads they may use.
    enum ThreadMode : int { kLoadingThreads = 2 };

    virtual ~KaDbHostAppServices();

    /// The threads that work of `mode` may use: 1 unless set.
    virtual int numThreads(int mode) const;
    /// Below 1 counts as 1.
    void setNumThreads(int mode, int count);

private:
    std::map<int, int> threads_;
};
