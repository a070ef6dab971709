// Reads a SAB model, audits and splits it, and writes it back in its own form.

#include "host/root/KaMemoryStream.h"
#include "tests/satcomposer/AuditSinks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The form mark comes first, so that the fuzzer spends its time on the records.
    constexpr std::string_view kMark = "ACIS BinaryFile";
    auto stream = KaMemoryStream::createNew();
    stream->putBytes(kMark.data(), kMark.size());
    stream->putBytes(data, size);
    stream->rewind();
    test::readAuditSplitWrite(*stream);
    return 0;
}
