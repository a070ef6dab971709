/*
 * Looks up thread counts by kind of work, giving 1 for a kind never set.
 */
#include "host/drawing/KaDbHostAppServices.h"

#include <algorithm>

KaDbHostAppServices::~KaDbHostAppServices() = default;

int KaDbHostAppServices::numThreads(int mode) const
{
    const auto found = threads_.find(mode);
    return found == threads_.end() ? 1 : found->second;
}

void KaDbHostAppServices::setNumThreads(int mode, int count)
{
    // Raised to 1 here, so look-ups need no check.
    threads_[mode] = std::max(count, 1);
}
