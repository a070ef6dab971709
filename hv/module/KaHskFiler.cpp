#include "hv/module/KaHskFiler.h"

#include "host/drawing/KaDbDatabase.h"

void KaHskFiler::wrSoftOwnershipId(const KaDbObjectId& id)
{
    wrBitHRef(id.getHandle(), KaDb::kSoftOwnershipRef);
    addReference(id, KaDb::kSoftOwnershipRef);
}

void KaHskFiler::wrHardOwnershipId(const KaDbObjectId& id)
{
    wrBitHRef(id.getHandle(), KaDb::kHardOwnershipRef);
    addReference(id, KaDb::kHardOwnershipRef);
}

KaDbObjectId KaHskFiler::handleToId(const KaDbHandle& handle)
{
    if (handle.isNull())
        return KaDbObjectId::kNull;
    KaDbDatabase* db = database();
    if (!db)
        throw KaError(eInvalidInput, L"The filer has no database");
    return db->getKaDbObjectId(handle, true, 0);
}
