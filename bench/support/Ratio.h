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

/// Jobs timed in turn: each round runs every job once, in the order added, and each keeps its best time.
/// The two sides of a ratio then see the machine over the same span: timed one after the other, a
/// spell of other work drawing on the memory would slow the one and not the other.
class Turns {
public:
    /// The slot of `job`, which `prepare` precedes untimed.
    std::size_t add(Job job, Job prepare = {});
    void run(int rounds = 5);
    /// The best time of the job in `slot`, in seconds.
    double best(std::size_t slot) const { return jobs_[slot].best; }

private:
    struct Entry {
        Job job, prepare;
        double best;
    };
    std::vector<Entry> jobs_;
};

/// How far the resident memory rises while `job` runs once, in a child process.
double peakBytes(const Job& job);

/// Prints the line of one target, which is met when `ratio <= target`.
void report(std::string_view name, double ratio, double target);

} // namespace bench
