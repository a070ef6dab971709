#include "isffbridge/isff/BSplineParts.h"

#include "host/root/KaError.h"

namespace isff::bspline {

CDisplayHeaderOnly component(CIsffStream& stream, unsigned type, const char* missing)
{
    CRecHeader* header = stream.GetNextRecHeader();
    if (header->GetType() != type) {
        if (header->GetType() != CRecHeader::kEndOfDesignType)
            stream.handBack();
        throw KaError(eInvalidInput, missing);
    }
    CDisplayHeaderOnly display(*header);
    display.readDisplayHeader(stream);
    return display;
}

void readInts(CIsffStream& stream, std::vector<std::int32_t>& values, std::size_t count)
{
    stream.requireInElement(count, 4);
    values.resize(count);
    for (std::int32_t& value : values)
        value = stream.int32();
}

} // namespace isff::bspline
