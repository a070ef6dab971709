/*
 * Resolving replaces a record index by the entity the File finds for it, and GetIndex goes the
 * other way, taking the index from the entity as it stands at that moment.
 */
#include "satcomposer/core/AUXPointer.h"

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/File.h"

namespace ACIS {

void AUXPointer::ResolvePointer(File* file, bool explode)
{
    if (!file)
        throwError(eInternalError);
    if (!isResolved())
        set(file->entityForReference(readIndex()));
    else if (entity() && file->isBeingForgotten(entity()))
        set(nullptr);
    // Comes after both branches, so a reference resolved earlier is passed on too.
    if (explode)
        file->RegisterEntityForExplode(entity());
}

void AUXPointer::NoteNotFollowed(File* file) const
{
    if (isResolved())
        file->NoteNamedForExplode(entity());
}

void AUXPointer::throwUnresolved()
{
    throwError(eInternalError);
}

std::int64_t AUXPointer::GetIndex() const
{
    if (!isResolved())
        return readIndex();
    const ENTITY* target = entity();
    if (!target)
        return -1;
    if (!target->GetFile())
        throwError(eInternalError);
    return File::GetIndexByEntity(target);
}

} // namespace ACIS
