#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace bench {

using Job = std::function<void()>;

/// The wall-clock time of one run of `job`, best of several. `prepare` runs before each, untimed.
double seconds(const Job& job, const Job& prepare = {});

/// A job to time, and what runs before each run of it, untimed.
struct Timed {
    Job job;
    Job prepare = {};
};

/// The best wall-clock time of each job, as `seconds` gives it, but taken by turns: one run of each job
/// (or runs enough to fill 50 ms, for a job without preparation) in every round. The two sides of a ratio
/// then sample the same stretch of time, and a burst of other programs' load lifts both or neither.
std::vector<double> secondsByTurns(const std::vector<Timed>& jobs);

/// How far the resident memory rises while `job` runs once, in a child process.
double peakBytes(const Job& job);

/// Prints the line of one target, which is met when `ratio <= target`.
void report(std::string_view name, double ratio, double target);

} // namespace bench
