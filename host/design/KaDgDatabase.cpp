#include "host/design/KaDgDatabase.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgColorTable.h"
#include "host/design/KaDgLevelTable.h"
#include "host/design/KaDgModel.h"
#include "host/design/KaDgTables.h"
#include "host/design/KaDgView.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgAppServices, KaRxObject);
KA_DEFINE_CLASS(KaDgDatabase, KaRxObject);

namespace {

constexpr int kViewCount = 8;
const wchar_t* const kDefaultModelName = L"Default";
const wchar_t* const kDefaultLevelName = L"Default";

template <class Table>
KaSmartPtr<Table> openAs(const KaDgElementId& id)
{
    return kaQuery<Table>(id.openObject(KaDg::kForWrite));
}

} // namespace

KaDgDatabase::KaDgDatabase()
    : anchor_(std::make_shared<KaDgDatabaseAnchor>(KaDgDatabaseAnchor{this})), elements_(1),
      appServices_(kaCreate<KaDgAppServices>())
{}

KaDgDatabase::~KaDgDatabase()
{
    clear();
}

void KaDgDatabase::clear()
{
    anchor_->database = nullptr;
    const std::size_t handles = elements_.size();
    // Elements hold their components, so the slots go first and the owners release the rest.
    for (auto& element : elements_)
        element.reset();
    elements_.assign(handles, nullptr);
    anchor_ = std::make_shared<KaDgDatabaseAnchor>(KaDgDatabaseAnchor{this});
    activeModel_ = activeViewGroup_ = {};
    modelTable_ = levelTable_ = lineStyleTable_ = colorTable_ = sharedCellTable_ = tagSetTable_ = {};
    extMin_ = extMax_ = {};
    tagAttachments_.clear();
}

void KaDgDatabase::initialize(bool)
{
    clear();
    modelTable_ = placeTable(KaDgModelTable::createObject().get());
    levelTable_ = placeTable(KaDgLevelTable::createObject().get());
    lineStyleTable_ = placeTable(KaDgLineStyleTable::createObject().get());
    colorTable_ = placeTable(KaDgColorTable::createObject().get());
    sharedCellTable_ = placeTable(KaDgSharedCellDefinitionTable::createObject().get());
    tagSetTable_ = placeTable(KaDgTagDefinitionSetTable::createObject().get());

    KaSmartPtr<KaDgModel> model = KaDgModel::createObject();
    model->setName(kDefaultModelName);
    activeModel_ = getModelTable()->add(model.get(), true);

    KaSmartPtr<KaDgLevelTableRecord> level = KaDgLevelTableRecord::createObject();
    level->setName(kDefaultLevelName);
    getLevelTable()->addDefaultLevel(level.get());

    KaSmartPtr<KaDgViewGroup> group = KaDgViewGroup::createObject();
    activeViewGroup_ = placeTable(group.get());
    for (int i = 0; i < kViewCount; ++i)
        group->add(KaDgView::createObject().get());
}

void KaDgDatabase::setActiveModelId(const KaDgElementId& model)
{
    if (!kaQuery<KaDgModel>(model.openObject()) || model.database() != this)
        throw KaError(eInvalidInput);
    activeModel_ = model;
}

KaSmartPtr<KaDgModelTable> KaDgDatabase::getModelTable(int) const
{
    return openAs<KaDgModelTable>(modelTable_);
}

KaSmartPtr<KaDgLevelTable> KaDgDatabase::getLevelTable(int) const
{
    return openAs<KaDgLevelTable>(levelTable_);
}

KaSmartPtr<KaDgLineStyleTable> KaDgDatabase::getLineStyleTable(int) const
{
    return openAs<KaDgLineStyleTable>(lineStyleTable_);
}

KaSmartPtr<KaDgColorTable> KaDgDatabase::getColorTable(int) const
{
    return openAs<KaDgColorTable>(colorTable_);
}

KaSmartPtr<KaDgSharedCellDefinitionTable> KaDgDatabase::getSharedCellDefinitionTable(int) const
{
    return openAs<KaDgSharedCellDefinitionTable>(sharedCellTable_);
}

KaSmartPtr<KaDgTagDefinitionSetTable> KaDgDatabase::getTagDefinitionSetTable(int) const
{
    return openAs<KaDgTagDefinitionSetTable>(tagSetTable_);
}

void KaDgDatabase::setAppServices(KaSmartPtr<KaDgAppServices> services)
{
    if (!services)
        throw KaError(eInvalidInput);
    appServices_ = std::move(services);
}

KaDgElementId KaDgDatabase::placeTable(KaDgElement* table)
{
    place(table, {});
    return table->elementId();
}

void KaDgDatabase::place(KaDgElement* element, const KaDgElementId& owner)
{
    if (!element || element->isDBRO())
        throw KaError(eInvalidInput);
    placeOne(element, owner);
    if (element->components_.empty())
        return;
    // Components added before their owner was placed are placed with it, breadth first.
    std::vector<KaDgElement*> pending{element};
    for (std::size_t i = 0; i < pending.size(); ++i) {
        for (const auto& component : pending[i]->components_) {
            if (component && !component->isDBRO()) {
                placeOne(component.get(), pending[i]->id_);
                pending.push_back(component.get());
            }
        }
    }
}

void KaDgDatabase::placeOne(KaDgElement* element, const KaDgElementId& owner)
{
    elements_.emplace_back(element);
    element->id_ = KaDgElementId(anchor_, elements_.size() - 1);
    element->ownerHandle_ = owner.getHandle();
    element->fitStorage();
}

KaSmartPtr<KaDgElement> KaDgDatabase::elementAt(std::uint64_t handle, bool openErased) const
{
    if (handle == 0 || handle >= elements_.size())
        return nullptr;
    const KaSmartPtr<KaDgElement>& element = elements_[handle];
    return element && (openErased || !element->isErased()) ? element : nullptr;
}

void KaDgDatabase::addTagAttachment(const KaDgElementId& associated, const KaDgElementId& tag)
{
    if (associated.database() != this || tag.database() != this || associated.isNull() || tag.isNull())
        throw KaError(eInvalidInput);
    tagAttachments_[associated.getHandle()].push_back(tag);
}

KaArray<KaDgElementId> KaDgDatabase::getTagAttachments(const KaDgElementId& associated) const
{
    auto found =
        associated.database() == this ? tagAttachments_.find(associated.getHandle()) : tagAttachments_.end();
    return found == tagAttachments_.end() ? KaArray<KaDgElementId>() : found->second;
}

void KaDgDatabase::exchangeElement(const KaDgElementId& id, KaDgElement* successor)
{
    // `id` may be the previous element's own, which is cleared below.
    const std::uint64_t handle = id.getHandle();
    KaSmartPtr<KaDgElement> previous = id.database() == this ? id.openObject(KaDg::kForWrite, true) : nullptr;
    if (!previous || !successor || successor->isDBRO() || successor->pendingOwner_)
        throw KaError(eInvalidInput);
    if (KaSmartPtr<KaDgElement> owner = previous->ownerId().openObject(KaDg::kForWrite, true)) {
        const std::uint32_t slot = previous->slotInOwner_;
        if (slot < owner->components_.size() && owner->components_[slot] == previous) {
            owner->components_[slot] = successor;
            successor->slotInOwner_ = slot;
        }
        successor->pendingOwner_ = owner.get();
    }
    successor->id_ = previous->id_;
    successor->ownerHandle_ = previous->ownerHandle_;
    successor->erased_ = previous->erased_;
    previous->id_ = KaDgElementId();
    previous->ownerHandle_ = 0;
    elements_[handle] = successor;
    successor->implementation()->setDatabase(nullptr);
}
