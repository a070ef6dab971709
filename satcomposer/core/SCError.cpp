/*
 * Turns error codes into fixed texts and reports unknown names or numbers to the file's audit
 * sink.
 */
#include "satcomposer/core/SCError.h"

#include "satcomposer/core/File.h"

#include <array>

namespace ACIS {

namespace {

// The position is the code's number, so the order must follow SCError.
constexpr std::array<const char*, 12> kDescriptions = {
    "No errors",
    "Not enough memory",
    "Invalid data",
    "Not supported",
    "Invalid parameter",
    "Not implemented",
    "Internal error",
    "Split curve error",
    "Saving of unknown entity to non original version.",
    "Some data found at the end of element and before terminator.",
    "Var_rad_edge_offset not supported.",
    "Modeling operation error.",
};

} // namespace

const char* errorDescription(SCError code)
{
    // As unsigned, a negative code becomes huge (-1 gives 4294967295), so one comparison rejects
    // both ends.
    const auto index = static_cast<std::uint32_t>(code);
    return index < kDescriptions.size() ? kDescriptions[index] : nullptr;
}

void printErrorUnknown(File* file, const KaString& name)
{
    // Without a file, a sink or strict mode the report is dropped silently.
    SCAuditInfo* sink = file ? file->getAuditInfo() : nullptr;
    if (!sink || !sink->isStrict())
        return;
    sink->printError(L"Unknown entity", name, {}, {});
    sink->errorsFound(1);
    // The error counts as fixed only in addition to being found.
    if (sink->fixErrors())
        sink->errorsFixed(1);
}

void printErrorUnknown(File* file, long value)
{
    if (file)
        printErrorUnknown(file, KaString(std::to_wstring(value)));
}

} // namespace ACIS
