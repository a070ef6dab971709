// Importing a design file of line strings in a process of its own, as an application would: the peak
// of its resident memory against the file's size, and the share of its time spent in the kernel.

#include "bench/support/Designs.h"
#include "bench/support/Ratio.h"

#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/root/KaRxDynamicLinker.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kLevels = 63;
// As many as the line strings of the real 2D designs that these figures were first taken on have
// (about 300 bytes of file each).
constexpr int kVertices = 36;

/// What the kernel counted for one finished child process.
struct Usage {
    double peakBytes;
    double userSeconds;
    double systemSeconds;
};

double seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

/// Runs this program again on `path`, which then only imports the design.
Usage importInChild(const std::string& path)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start a process");
    if (child == 0) {
        execl("/proc/self/exe", "dgn_import_process", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the import failed");
    return {double(usage.ru_maxrss) * 1024, seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

int importOnly(const char* path)
{
    KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
    auto* bridge = dynamic_cast<KaIsffBridgeModule*>(module.get());
    if (!bridge)
        return 1;
    KaSmartPtr<KaDgDatabase> database = KaDgDatabase::createObject();
    bridge->readFile(database.get(), KaString(path));
    return database->getModelTable() ? 0 : 1;
}

/// Writes the design of `lineStrings` line strings to `path`; its size.
double writeDesign(int lineStrings, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = bench::lineStringDesign(lineStrings, kLevels, kVertices);
    if (!std::ofstream(path, std::ios::binary)
             .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot write " + path);
    return static_cast<double>(bytes.size());
}

void measure(int lineStrings, const std::filesystem::path& directory)
{
    const std::string path =
        (directory / ("lines" + std::to_string(lineStrings) + "-" + std::to_string(getpid()) + ".dgn"))
            .string();
    const double size = writeDesign(lineStrings, path);
    // The least of three runs, of each figure: the machine may be busy with other work.
    Usage best{1e300, 0, 0};
    double systemShare = 1;
    for (int run = 0; run < 3; ++run) {
        const Usage usage = importInChild(path);
        best.peakBytes = std::min(best.peakBytes, usage.peakBytes);
        systemShare = std::min(systemShare, usage.systemSeconds / (usage.userSeconds + usage.systemSeconds));
    }
    std::filesystem::remove(path);
    const std::string name = "dgn_import_process_" + std::to_string(lineStrings);
    bench::report(name + "_peak_vs_file", best.peakBytes / size, 3.5);
    bench::report(name + "_system_share", systemShare, 1.0 / 3);
}

} // namespace

// With FILE, imports that design; with --design N FILE, writes the design of N line strings.
int main(int argc, char** argv)
{
    if (argc == 2)
        return importOnly(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--design")
        return writeDesign(std::atoi(argv[2]), argv[3]) > 0 ? 0 : 1;
    const std::filesystem::path directory = std::filesystem::temp_directory_path();
    measure(100000, directory);
    measure(1000000, directory);
}
