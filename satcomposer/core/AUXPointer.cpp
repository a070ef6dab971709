#include "satcomposer/core/AUXPointer.h"

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/File.h"

namespace ACIS {

void AUXPointer::ResolvePointer(File* file, bool explode)
{
    if (!file)
        throwError(eInternalError);
    if (!resolved_) {
        entity_ = file->entityForReference(index_);
        resolved_ = true;
    }
    if (explode)
        file->RegisterEntityForExplode(entity_);
}

ENTITY* AUXPointer::GetEntity() const
{
    if (!resolved_)
        throwError(eInternalError);
    return entity_;
}

std::int64_t AUXPointer::GetIndex() const
{
    if (!resolved_)
        return index_;
    if (!entity_)
        return -1;
    if (!entity_->GetFile())
        throwError(eInternalError);
    return entity_->GetFile()->GetIndexByEntity(entity_);
}

} // namespace ACIS
