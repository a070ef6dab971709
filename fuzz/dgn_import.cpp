// Converts the bytes as a design, and again as the elements of a cell: either converts or fails with
// the host's error.

#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The module is loaded on the first call and held by a static pointer, so later inputs reuse it. A
// null or differently typed module aborts the process: no input could be tested without it.
KaIsffBridgeModule& bridge()
{
    static const KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
    auto* loaded = dynamic_cast<KaIsffBridgeModule*>(module.get());
    if (!loaded)
        std::abort();
    return *loaded;
}

void convertCell(KaDgDatabase& database, const std::uint8_t* data, std::size_t size)
{
    // The design import that ran before on this database may have thrown before there was an
    // active model, and the cell needs one to be added to.
    if (database.getActiveModelId().isNull())
        database.initialize(false);
    auto cell = KaDgCellHeader3d::createObject();
    // The cell joins the model first and is filled afterwards, so the conversion works on an
    // element that already belongs to the database.
    kaCast<KaDgModel>(database.getActiveModelId().safeOpenObject(KaDg::kForWrite))->addElement(cell.get());
    KaBinaryData bytes(data, data + size);
    bridge().fillCellHeader(cell, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KaIsffBridgeModule& module = bridge();
    const auto database = KaDgDatabase::createObject();
    try {
        KaSmartPtr<KaStreamBuf> stream =
            KaMemoryStream::createNew(std::vector<std::uint8_t>(data, data + size));
        module.readFile(database.get(), stream);
    } catch (const KaError&) {
    }
    // A try block of its own lets the cell conversion run even when the design was refused.
    try {
        convertCell(*database, data, size);
    } catch (const KaError&) {
    }
    return 0;
}
