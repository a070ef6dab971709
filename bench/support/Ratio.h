#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

namespace bench {

using Job = std::function<void()>;

/// The wall-clock time of one run of `job`, best of several. `prepare` runs before each, untimed.
double seconds(const Job& job, const Job& prepare = {});

/// How far the resident memory rises while `job` runs once, in a child process.
double peakBytes(const Job& job);

/// Prints the line of one target, which is met when `ratio <= target`.
void report(std::string_view name, double ratio, double target);

} // namespace bench
