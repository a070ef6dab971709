// Reads the header of an XML drawing document, as HVLOAD does, under the schema that the input carries.

#include "fuzz/support/HvModule.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvModule.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

namespace {

KaHvModule& loadedModule()
{
    return dynamic_cast<KaHvModule&>(fuzz::hvModule());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KaHvModule& module = loadedModule();
    try {
        const auto document =
            KaHv::parseXml(std::string_view(reinterpret_cast<const char*>(data), size), true);
        KaDbDatabase database(false);
        module.loadFromXml(document.get(), &database);
    } catch (const KaError&) {
    }
    return 0;
}
