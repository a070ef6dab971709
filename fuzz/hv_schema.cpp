// Compiles the input as a schema document, loads it as a binary scheme, and walks every class of a
// scheme that loads, feeding zeros.

#include "host/root/KaMemoryStream.h"
#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvSchemaManager.h"
#include "hv/schema/SchemaManagerImpl.h"

namespace {

// Bounds the walk of one class, so that a scheme whose fields go on without end under zero input
// cannot hang the run.
constexpr int kMostSteps = 10'000;

void walkAll(SchemaManagerImpl& schemes)
{
    for (const auto& [name, offset] : schemes.scheme(0)->directory) {
        // Caught per class: one that throws ends its own walk, and the next name in the directory
        // is still tried.
        try {
            KaHvBinarySchemaIteratorImpl iterator;
            iterator.setSchemaManager(&schemes);
            iterator.init(name, nullptr);
            // This step comes before the first done() test; after that each turn handles one field
            // and steps on.
            iterator.step();
            for (int i = 0; i < kMostSteps && !iterator.done(); ++i) {
                FieldValue value;
                prepareField(iterator, value);
                // Set after prepareField, so that it replaces any length given there before the
                // field is fed.
                value.length = 0;
                feedField(iterator, value);
                iterator.step();
            }
        } catch (const KaError&) {
        }
    }
}

void load(std::vector<std::uint8_t> bytes)
{
    // A new manager for each call, so the scheme just added is the one that walkAll finds at index
    // 0.
    KaStaticRxObject<SchemaManagerImpl> schemes;
    try {
        schemes.addScheme(KaMemoryStream::createNew(std::move(bytes)));
    } catch (const KaError&) {
        return;
    }
    walkAll(schemes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    load(std::vector<std::uint8_t>(data, data + size));
    try {
        // Text that compiles goes through the same load as the raw bytes, so the compiler's output
        // is read back and walked too.
        KaSmartPtr<KaStreamBuf> scheme =
            compileSchemaText(std::string(reinterpret_cast<const char*>(data), size));
        load(scheme->getVector(scheme->length()));
    } catch (const KaError&) {
    }
    return 0;
}
