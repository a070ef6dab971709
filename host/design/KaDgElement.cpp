/*
 * Keeps the tree of elements and the data attached to each one. A component is held by its owner
 * in a numbered slot and remembers that slot, so taking it out needs no search. Removal leaves an
 * empty slot behind, and closeUp() later squeezes the gaps out and renumbers the rest. An element
 * added to an owner that is in a database is placed there at once; otherwise it waits with its
 * owner. Linkages and the implementation's state are what assignment and the filer methods carry
 * from one element to another.
 */
#include "host/design/KaDgElement.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgFileFiler.h"
#include "host/root/KaRxClass.h"

#include <limits>

KA_DEFINE_CLASS(KaDgElement, KaRxObject);
KA_DEFINE_CLASS(KaDgBinaryLinkage, KaRxObject);

KaDgElement::KaDgElement() = default;

KaDgElement::~KaDgElement() = default;

void KaDgElement::erase(bool yes)
{
    // Clears only this element's mark: its components stay marked, and it is not put back among
    // its owner's components.
    if (!yes) {
        erased_ = false;
        return;
    }
    // The owner is opened even when erased, so that its slot is emptied in that case too.
    if (KaSmartPtr<KaDgElement> owner = ownerId().openObject(KaDg::kForWrite, true))
        owner->removeComponent(this);
    // Components are marked, not taken out, so that an erased cell still shows what it held.
    std::vector<KaDgElement*> pending{this};
    // An explicit stack instead of recursion, so deep nesting cannot exhaust the call stack.
    while (!pending.empty()) {
        KaDgElement* element = pending.back();
        pending.pop_back();
        element->erased_ = true;
        for (const auto& component : element->components_) {
            if (component)
                pending.push_back(component.get());
        }
    }
}

void KaDgElement::addLinkage(unsigned short linkageId, KaRxObjectPtr linkage)
{
    if (!linkage)
        throw KaError(eInvalidInput);
    linkages_.push_back({linkageId, std::move(linkage)});
}

void KaDgElement::addLinkage(unsigned short linkageId, const KaBinaryData& data)
{
    addLinkage(linkageId, kaCreate<KaDgBinaryLinkage>(data));
}

std::size_t KaDgElement::getLinkages(unsigned short linkageId, KaArray<KaRxObjectPtr>& found) const
{
    std::size_t count = 0;
    for (const auto& linkage : linkages_) {
        // Matches are appended and found is not cleared: two entries before and one match give
        // three entries and a result of 1.
        if (linkage.id == linkageId) {
            found.push_back(linkage.object);
            ++count;
        }
    }
    return count;
}

KaSmartPtr<KaDgElement> KaDgElement::componentAt(std::size_t index) const
{
    if (index >= componentCount())
        kaThrowInvalidIndex();
    // The index counts live components, but slots may be empty. With slots A, empty, C, index 1
    // must give C, so the gaps go first.
    closeUp();
    return components_[index];
}

KaSmartPtr<KaDgElementIterator> KaDgElement::createIterator(bool, bool) const
{
    // The iterator walks a copy of the ids, so later additions or removals do not disturb it.
    std::vector<KaDgElementId> ids;
    ids.reserve(componentCount());
    for (const auto& component : components_) {
        if (component)
            ids.push_back(component->elementId());
    }
    return kaCreate<KaDgElementIterator>(std::move(ids));
}

void KaDgElement::addComponent(KaDgElement* child)
{
    if (!child || child == this || child->pendingOwner_)
        throw KaError(eInvalidInput);
    if (child->isDBRO()) {
        adoptComponent(child);
        return;
    }
    // Read before the append, while the size still equals the new slot's number.
    child->slotInOwner_ = nextSlot();
    components_.emplace_back(child);
    child->pendingOwner_ = this;
    if (KaDgDatabase* db = database())
        db->place(child, id_);
}

void KaDgElement::adoptComponent(KaDgElement* child)
{
    // A placed element comes here only after its owner let it go, and keeps its id. It must stay in
    // its database, and must not be an owner of this element.
    if (child->ownerHandle_ != 0 || database() != child->database())
        throw KaError(eInvalidInput);
    // Climbs from this element through its owners. Meeting the child would mean a cycle; erased
    // owners are opened too, so they do not end the climb early.
    for (KaDgElementId owner = id_; !owner.isNull();) {
        if (owner == child->id_)
            throw KaError(eInvalidInput);
        KaSmartPtr<KaDgElement> next = owner.openObject(KaDg::kForRead, true);
        owner = next ? next->ownerId() : KaDgElementId();
    }
    child->slotInOwner_ = nextSlot();
    components_.emplace_back(child);
    child->pendingOwner_ = this;
    child->ownerHandle_ = id_.getHandle();
}

CDGElementGeneral* KaDgElement::implementation() const
{
    // Without an implementation of its own, the element uses the built-in general_, so the result
    // is never null.
    return implementation_ ? implementation_.get() : const_cast<CDGElementGeneral*>(&general_);
}

std::uint32_t KaDgElement::nextSlot() const
{
    if (components_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw KaError(eOutOfMemory);
    return static_cast<std::uint32_t>(components_.size());
}

void KaDgElement::setImplementation(std::unique_ptr<CDGElementGeneral> implementation)
{
    implementation_ = std::move(implementation);
}

bool KaDgElement::removeComponent(const KaDgElement* child)
{
    const std::size_t slot = child->slotInOwner_;
    // The slot number counts only if that slot really holds this child; a stale number or another
    // owner's child gives false.
    if (slot >= components_.size() || components_[slot].get() != child)
        return false;
    components_[slot].reset();
    ++removed_;
    // Closing up only past half keeps removals cheap: with five slots, the third removal triggers
    // it.
    if (removed_ > components_.size() / 2)
        closeUp();
    return true;
}

void KaDgElement::closeUp() const
{
    if (removed_ == 0)
        return;
    std::erase_if(components_, [](const KaSmartPtr<KaDgElement>& component) { return !component; });
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->slotInOwner_ = static_cast<std::uint32_t>(i);
    removed_ = 0;
}

void KaDgElementIterator::step(bool, bool)
{
    if (!done())
        ++next_;
}

void KaDgElement::dwgOutFields(KaDgFileFiler* filer) const
{
    if (!filer)
        throw KaError(eInvalidInput);
    filer->writeElement(*this);
}

void KaDgElement::dwgInFields(KaDgFileFiler* filer)
{
    const KaDgElement* source = filer ? filer->readElement() : nullptr;
    // A null filer is invalid input; a filer with no element left means end of file.
    if (!source)
        throw KaError(filer ? eEndOfFile : eInvalidInput);
    if (source != this)
        copyFieldsFrom(*source);
}

KaDgElement& KaDgElement::operator=(const KaDgElement& other)
{
    if (this != &other) {
        // The linkage objects become shared, not duplicated. Id, owner and components stay as they
        // were.
        linkages_ = other.linkages_;
        implementation()->copyStateFrom(*other.implementation());
    }
    return *this;
}

void KaDgElement::copyFieldsFrom(const KaDgElement& source)
{
    *this = source;
}
