// Restores an object from an object data stream into an empty drawing whose class map knows one class.

#include "fuzz/support/HvModule.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/ObjectDataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hvModule();
    KaDbDatabase database(false);
    KaDbClassMapEntry entry;
    entry.className = L"ZzDbThing";
    entry.isEntity = true;
    database.classMap().add(entry);
    KaDbObjectId id = database.getKaDbObjectId(0x2A, true);
    const auto stream = KaMemoryStream::createNew(std::vector<std::uint8_t>(data, data + size));
    try {
        if (const auto object = restoreObjectFromHvStream(stream.get(), nullptr, id, false, nullptr))
            kadbGetObjectDataStream(object.get(), nullptr);
    } catch (const KaError&) {
    }
    return 0;
}
