// Reads a SAT SAB model, audits it and writes it back in its own form.

#include "host/root/KaMemoryStream.h"
#include "satcomposer/core/File.h"

#include <cstdint>
#include <string_view>

namespace {

class QuietSink final : public ACIS::SCAuditInfo {
public:
    void printError(const KaString&, const KaString&, const KaString&, const KaString&) override {}
    void errorsFound(int) override {}
    void errorsRepaired(int) override {}
    void objectsAudited(int) override {}
    void errorsFixed(int) override {}
    bool checkGeometry() override { return true; }
    bool fixErrors() override { return false; }
    bool isStrict() override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The form mark comes first, so that the fuzzer spends its time on the records.
    constexpr std::string_view kMark = "ACIS BinaryFile";
    auto stream = KaMemoryStream::createNew();
    stream->putBytes(kMark.data(), kMark.size());
    stream->putBytes(data, size);
    stream->rewind();
    ACIS::File file;
    int word = 0;
    if (!file.SatIn(stream.get(), &word, true))
        return 0;
    QuietSink sink;
    file.audit(&sink);
    auto out = KaMemoryStream::createNew();
    file.SatOut(out.get(), word & (kVersionMask | kVersionWordBinary), true);
    return 0;
}
