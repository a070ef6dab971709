/*
 * Tidies solids, surfaces and smart solids once a design's elements exist. Smart solid cells have
 * their shared cell references replaced by the objects these break into, and components that may
 * not sit inside a solid or surface move out to its owner. Both passes work from id lists gathered
 * in the context and clear their list at the end. Changes to a container are collected during a
 * walk and applied after it, so the walk is not disturbed.
 */
#include "isffbridge/convert/Module.h"

#include "common/Limits.h"
#include "host/design/Implementation.h"
#include "host/design/KaDgCells.h"

#include <vector>

namespace {

constexpr int kForWrite = KaDg::kForWrite;

// Returns a snapshot of the ids, so callers can erase or place components without upsetting a live
// iterator.
std::vector<KaDgElementId> componentIds(const KaDgElement& element)
{
    std::vector<KaDgElementId> ids;
    for (auto it = element.createIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    return ids;
}

// Texts, text nodes and the solid kinds may not sit inside a surface or solid, nor in a cell that
// does. Cells nest no deeper than the design can, and a deeper one is taken as failing.
bool isCorrectInternalSolidElement(KaSmartPtr<KaDgElement>& element, int depth)
{
    switch (element->getElementType()) {
    case KaDgElement::kSolid:
    case KaDgElement::kSurface:
    case KaDgElement::kCone:
    case KaDgElement::kText:
    case KaDgElement::kTextNode: return false;
    case KaDgElement::kCellHeader: break;
    default: return true;
    }
    // Components of the solid start at depth 0 and each cell adds 1. The limit also bounds the
    // recursion.
    if (depth > halvex::kMaxNesting)
        return false;
    for (const KaDgElementId& id : componentIds(*element)) {
        KaSmartPtr<KaDgElement> component = id.openObject(kForWrite);
        // One wrong component at any depth fails the whole cell, which then moves as a unit.
        if (component && !isCorrectInternalSolidElement(component, depth + 1))
            return false;
    }
    return true;
}

void checkAndCorrectSolids(KaSmartPtr<KaDgElement>& solid)
{
    const KaDgElementId ownerId = solid->ownerId();
    const KaSmartPtr<KaDgElement> owner = ownerId.isNull() ? nullptr : ownerId.openObject(kForWrite);
    auto* complex = dynamic_cast<CDGComplexGeneral*>(solid->implementation());
    // Without an owner there is nowhere to move components to, and without the complex
    // implementation they cannot be taken out.
    if (!owner || !complex)
        return;
    // In a solid with a line, a text and a cell holding a text, the line stays while the text and
    // the cell are gathered here.
    std::vector<KaDgElementId> moving;
    for (auto it = complex->createIterator(); !it->done(); it->step()) {
        KaSmartPtr<KaDgElement> component = it->objectId().openObject(kForWrite);
        if (component && !isCorrectInternalSolidElement(component, 0))
            moving.push_back(it->objectId());
    }
    for (const KaDgElementId& id : moving) {
        const KaSmartPtr<KaDgElement> component = id.openObject(kForWrite);
        // The component is opened before it is removed, and it leaves the solid before it enters
        // the owner.
        complex->removeItem(id, true);
        Dgn7to8::placeInto(owner.get(), component.get());
    }
}

// The objects a reference breaks into; a 3D cell among them gives its components instead.
void appendBrokenUp(const KaArray<KaRxObjectPtr>& objects, std::vector<KaSmartPtr<KaDgElement>>& adding)
{
    for (const KaRxObjectPtr& object : objects) {
        if (const auto cell = kaQuery<KaDgCellHeader3d>(object.get())) {
            // One level is unpacked: a cell nested inside this one is added whole.
            for (const KaDgElementId& id : componentIds(*cell))
                if (KaSmartPtr<KaDgElement> component = id.openObject(kForWrite))
                    adding.push_back(component);
            continue;
        }
        adding.push_back(kaCast<KaDgElement>(object.get()));
    }
}

void breakUpReferences(KaDgCellHeader3d& cell)
{
    std::vector<KaSmartPtr<KaDgElement>> adding;
    for (const KaDgElementId& id : componentIds(cell)) {
        // Components that are not shared cell references, or do not open, stay as they are.
        const auto reference = kaQuery<KaDgSharedCellReference>(id.openObject(kForWrite).get());
        if (!reference)
            continue;
        KaArray<KaRxObjectPtr> objects;
        // A reference that cannot be broken up stays in the cell.
        if (reference->explode(objects) != eOk)
            continue;
        appendBrokenUp(objects, adding);
        // Erased once its objects are held in the list, so a failed break-up loses nothing.
        reference->erase(true);
    }
    // Placed after the walk, so the new objects are not themselves examined for references.
    for (const KaSmartPtr<KaDgElement>& element : adding)
        Dgn7to8::placeInto(&cell, element.get());
}

} // namespace

void KaIsffBridgeModuleImpl::updateSmartSolidsAfterLoading(Dgn7to8::DG7Context& context)
{
    for (const KaDgElementId& id : context.getSmartSolidIdArray())
        if (const KaSmartPtr<KaDgElement> element = id.openObject(kForWrite))
            breakUpReferences(*kaCast<KaDgCellHeader3d>(element.get()));
    // Emptied so that a second call on the same context finds nothing to do.
    context.claerSmartSolidIdArray();
}

void KaIsffBridgeModuleImpl::updateSolidsAndSurfacesAfterLoading(Dgn7to8::DG7Context& context)
{
    for (const KaDgElementId& id : context.getSolidIdArray()) {
        KaSmartPtr<KaDgElement> element = id.openObject(kForWrite);
        // Ids that open as some other class are skipped, as are those that do not open.
        if (element && (kaQuery<KaDgSolid>(element.get()) || kaQuery<KaDgSurface>(element.get())))
            checkAndCorrectSolids(element);
    }
    context.claerSolidIdArray();
}
