#include "satcomposer/attributes/AttribRemoval.h"

#include "satcomposer/core/File.h"

namespace ACIS {

namespace {

constexpr int kMaxDepth = 256;

void removeAt(ENTITY& owner, Attrib* attribute, int depth)
{
    if (depth > kMaxDepth)
        throwError(eInternalError);
    for (std::size_t steps = owner.GetFile()->size(); attribute->GetAttrib() && steps > 0; --steps)
        removeAt(*attribute, attribute->GetAttrib(), depth + 1);
    // Unlinked first: a chain that does not hold together refuses the unlinking, and the attribute then
    // stays in the chain and in the table, where clearing the references to what was retired reaches it.
    owner.DelAttrib(attribute);
    owner.GetFile()->emptySlot(attribute);
    owner.GetFile()->retireEntity(attribute);
}

} // namespace

void removeAttribute(ENTITY& owner, Attrib* attribute)
{
    removeAt(owner, attribute, 0);
}

} // namespace ACIS
