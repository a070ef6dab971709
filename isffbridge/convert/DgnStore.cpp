#include "isffbridge/isff/DgnStore.h"
#include "host/design/KaDgRaster.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/References.h"

namespace Dgn7to8 {

// The data and checksum pass through as stored; the bytes beyond the part size are not carried.
KaSmartPtr<KaDgElement> ConvertDgnStoreComp(I_dgRecHeader* rec)
{
    const auto* part = dynamic_cast<const I_dgDgnStoreComponent*>(rec);
    if (!part)
        throw KaError(eInvalidInput);
    auto component = newElement<KaDgDgnStoreComponent>();
    component->setPartSize(part->getPartSize());
    component->setSequenceNumber(part->getSequenceNumber());
    component->setDgnStoreId(part->getDgnStoreId());
    component->setAppStoreId(part->getAppStoreId());
    component->setTotalSize(part->getTotalSize());
    component->setZeroPartSize(part->getZeroPartSize());
    component->setXORCheckSum(part->getXORCheckSum());
    const KaBinaryData& data = part->getData();
    component->setData(data.data(), data.size());
    return component;
}

} // namespace Dgn7to8
