/*
 * Counts steps with an atomic, so that several threads can advance it at once; relaxed order is
 * enough because the count guards no other data.
 */
#include "host/drawing/KaDbHostAppProgressMeter.h"

KaDbHostAppProgressMeter::~KaDbHostAppProgressMeter() = default;

void KaDbHostAppProgressMeter::start(const KaString& displayString)
{
    displayString_ = displayString;
    steps_.store(0, std::memory_order_relaxed);
    running_ = true;
}

void KaDbHostAppProgressMeter::stop()
{
    // The step count stays readable until the next start.
    running_ = false;
}

void KaDbHostAppProgressMeter::meterProgress()
{
    steps_.fetch_add(1, std::memory_order_relaxed);
}

void KaDbHostAppProgressMeter::setLimit(std::int64_t max)
{
    limit_ = max;
}
