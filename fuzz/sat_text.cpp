// Reads a SAT text model, audits and splits it, and writes it back in its own form.

#include "fuzz/support/Input.h"
#include "tests/satcomposer/AuditSinks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = fuzz::streamOf(data, size);
    test::readAuditSplitWrite(*stream);
    return 0;
}
