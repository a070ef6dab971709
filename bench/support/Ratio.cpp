/*
 * Measures jobs in time and in memory, and prints how a measured ratio compares with its target.
 * Timing goes through Google Benchmark: `bestOf` registers one job, runs it and takes the fastest
 * repetition from a silent reporter. Memory is measured in a forked child, which sends a single
 * number back through a pipe. The benchmark registry is shared by the whole process, so each
 * timing empties it before returning.
 */
#include "bench/support/Ratio.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

class BestTime : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregate rows such as the standard deviation are skipped, since they could be
            // smaller than any real time. The accumulated time covers all iterations, hence the
            // division.
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
};

// Scans word by word up to `key` and takes the number after it, which the kernel gives in kB: 2048
// becomes 2,097,152. A key that is not found gives 0.
double statusBytes(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != key) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024;
}

double measurePeak(const Job& job)
{
    // Hands free heap pages back to the system, so that the job's reuse of them shows up as a
    // rise.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the high-water mark
    const double before = statusBytes("VmRSS:");
    job();
    // The high-water mark also counts memory that the job has already freed.
    return statusBytes("VmHWM:") - before;
}

constexpr int kRepetitions = 5;

// The best time of `repetitions` runs, each filling 50 ms unless the job has a preparation.
double bestOf(const Job& job, const Job& prepare, int repetitions)
{
    const auto loop = [&](benchmark::State& state) {
        while (state.KeepRunning()) {
            if (prepare) {
                state.PauseTiming();
                prepare();
                state.ResumeTiming();
            }
            job();
        }
    };
    auto* registered = benchmark::RegisterBenchmark("job", loop)->UseRealTime()->Repetitions(repetitions);
    // A short job behind a long preparation would otherwise repeat for minutes.
    if (prepare)
        registered->Iterations(1);
    else
        registered->MinTime(0.05);

    BestTime best;
    benchmark::RunSpecifiedBenchmarks(&best, "job");
    // The registered loop refers to this call's locals, so it must not remain for the next call to
    // run.
    benchmark::ClearRegisteredBenchmarks();
    return best.seconds;
}

} // namespace

double seconds(const Job& job, const Job& prepare)
{
    return bestOf(job, prepare, kRepetitions);
}

std::vector<double> secondsByTurns(const std::vector<Timed>& jobs)
{
    std::vector<double> best(jobs.size(), std::numeric_limits<double>::infinity());
    for (int round = 0; round < kRepetitions; ++round) {
        for (std::size_t i = 0; i < jobs.size(); ++i)
            best[i] = std::min(best[i], bestOf(jobs[i].job, jobs[i].prepare, 1));
    }
    return best;
}

double peakBytes(const Job& job)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");
    double bytes = 0;
    const pid_t child = fork();
    if (child == 0) {
        bytes = measurePeak(job);
        // Leaves without flushing the output buffers copied from the parent, which would print
        // their text twice.
        _exit(write(channel[1], &bytes, sizeof bytes) == sizeof bytes ? 0 : 1);
    }
    // While the parent holds a write end, a child that dies silently would leave the read below
    // waiting forever.
    close(channel[1]);
    const bool answered = read(channel[0], &bytes, sizeof bytes) == sizeof bytes;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (!answered)
        throw std::runtime_error("the measured job failed");
    return bytes;
}

void report(std::string_view name, double ratio, double target)
{
    std::printf("%s\t%.2f\t%g\t%s\n", std::string(name).c_str(), ratio, target,
                ratio <= target ? "ok" : "MISS");
    std::fflush(stdout);
}

} // namespace bench
