#include "satcomposer/core/File.h"

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/RecordArena.h"
#include "satcomposer/core/Subtype.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/VertexIncidence.h"

#include <algorithm>

#include "common/ScopeGuard.h"

namespace ACIS {

namespace {

constexpr std::size_t kEntityCapacity = 512;
constexpr std::size_t kSinkCapacity = 100;

} // namespace

File::File() : arena_(std::make_shared<RecordArena>())
{
    Clear();
}

File::~File()
{
    Clear();
}

void File::Clear()
{
    auditInfo_ = nullptr;
    subIndex_ = 0;
    standardSave_ = true;
    ownerInfo_ = AUXOwnerInfo();
    // Entities may reach one another while they go; destroy them first, then empty the table. What was
    // retired goes with them: no record that could name it is left.
    for (ENTITY* entity : entities_)
        delete entity;
    for (ENTITY* entity : retired_)
        delete entity;
    retired_.clear();
    // The subtypes' list is taken out first, so that a subtype going does not look for itself in it.
    std::vector<SUBTYPE_OBJECT*> subtypes;
    subtypes.swap(subtypes_);
    for (SUBTYPE_OBJECT* subtype : subtypes)
        delete subtype;
    entities_.clear();
    entities_.reserve(kEntityCapacity);
    resetArena();
    topologyChanged();
    incidence_.reset();
    header_ = AUXHeader();
    explodeIndices_.clear();
    explodeNamed_.clear();
    numberedPositions_.clear();
    contextType_ = kContextDefault;
    // The caches go too: the record indices of the model just destroyed would name records of the next.
    clearCaches();
}

void File::resetArena()
{
    keptArenas_.clear();
    if (arena_.use_count() == 1)
        arena_->reset();
    else
        arena_ = std::make_shared<RecordArena>();
}

void File::keepArenasOf(const File& other)
{
    const auto keep = [this](const std::shared_ptr<RecordArena>& arena) {
        if (arena != arena_ && std::find(keptArenas_.begin(), keptArenas_.end(), arena) == keptArenas_.end())
            keptArenas_.push_back(arena);
    };
    keep(other.arena_);
    for (const auto& arena : other.keptArenas_)
        keep(arena);
}

RecordArena& recordArenaOf(File* file)
{
    return file->recordArena();
}

void noteTopologyChange(const ENTITY& entity)
{
    if (const File* file = entity.GetFile())
        file->topologyChanged();
}

const VertexIncidence& File::vertexIncidence() const
{
    if (!incidence_ || incidence_->stamp() != topologyStamp_)
        incidence_ = std::make_unique<VertexIncidence>(*this, topologyStamp_);
    return *incidence_;
}

bool File::isSatVersionSupported(std::int64_t version)
{
    static constexpr std::int64_t kLaterVersions[] = {20800, 21200, 21500, 21600, 21700, 21800, 22300};
    return (version >= 105 && version <= 1100) ||
           std::find(std::begin(kLaterVersions), std::end(kLaterVersions), version) !=
               std::end(kLaterVersions);
}

std::int64_t File::Register(ENTITY* entity)
{
    topologyChanged();
    entities_.push_back(entity);
    return static_cast<std::int64_t>(entities_.size()) - 1;
}

std::int64_t File::Register(ENTITY* entity, std::int64_t index)
{
    topologyChanged();
    entities_.at(static_cast<std::size_t>(index)) = entity;
    return index;
}

void File::Unregister(ENTITY* entity, bool recache)
{
    const std::int64_t index = GetIndexByEntity(entity);
    if (index < 0 || static_cast<std::size_t>(index) >= entities_.size() || entities_[index] != entity)
        return;
    entities_.erase(entities_.begin() + index);
    topologyChanged();
    RestoreIndexing(recache, 0);
}

void File::dropLastEntity(ENTITY* entity)
{
    if (!entities_.empty() && entities_.back() == entity)
        entities_.pop_back();
    topologyChanged();
    delete entity;
}

void File::forgetEntity(ENTITY* entity)
{
    Unregister(entity, false);
    topologyChanged();
    std::vector<ENTITY*> doomed{entity};
    forgetAll(doomed);
}

void File::retireEntity(ENTITY* entity)
{
    if (!entity)
        return;
    // A record kept outside the chains (an unknown record's tokens, a generic attribute, a crafted
    // reference) may still name it. Clearing those references here would take a pass over the model
    // for each removal, and a run of removals over the faces would grow with the square of the model.
    retired_.push_back(entity);
}

void File::forgetAll(std::vector<ENTITY*>& doomed) const
{
    if (doomed.empty())
        return;
    {
        // Resolving again changes nothing but the references to the doomed entities.
        forgotten_.assign(doomed.begin(), doomed.end());
        std::sort(forgotten_.begin(), forgotten_.end(), std::less<const ENTITY*>{});
        const halvex::ScopeGuard done([this]() noexcept { forgotten_.clear(); });
        for (ENTITY* other : entities_)
            if (other)
                other->ResolvePointers(false);
    }
    std::vector<ENTITY*> destroyed;
    destroyed.swap(doomed);
    for (ENTITY* entity : destroyed)
        delete entity;
}

ENTITY* File::GetEntityByIndex(std::int64_t index) const
{
    return index >= 0 && static_cast<std::uint64_t>(index) < entities_.size() ? entities_[index] : nullptr;
}

std::int64_t File::GetIndexByEntity(const ENTITY* entity)
{
    return entity ? entity->index() : -1;
}

void File::RestoreIndexing(bool recache, std::uint32_t start) const
{
    topologyChanged();
    // Most records keep their number: leaving those untouched spares writing back every record's memory.
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (const auto index = static_cast<std::int64_t>(start + i); entities_[i]->index() != index)
            entities_[i]->setIndex(index);
    if (recache)
        CachedEdgesFacesIndex();
}

ENTITY* File::entityForReference(std::int64_t index) const
{
    if (numberedPositions_.empty())
        return GetEntityByIndex(index);
    const auto found = std::lower_bound(numberedPositions_.begin(), numberedPositions_.end(), index);
    if (found == numberedPositions_.end() || *found != index)
        return nullptr;
    return entities_[static_cast<std::size_t>(found - numberedPositions_.begin())];
}

void File::SubRegister(SUBTYPE_OBJECT* subtype)
{
    subtypes_.push_back(subtype);
}

void File::SubUnregister(const SUBTYPE_OBJECT* subtype) noexcept
{
    const auto found = std::find(subtypes_.rbegin(), subtypes_.rend(), subtype);
    if (found != subtypes_.rend())
        subtypes_.erase(std::next(found).base());
}

SUBTYPE_OBJECT* File::GetSubByIndex(std::int64_t number) const
{
    return number >= 0 && static_cast<std::uint64_t>(number) < numberedSubtypes_.size()
               ? numberedSubtypes_[number]
               : nullptr;
}

std::int64_t File::numberSubtype(const SUBTYPE_OBJECT* subtype) const
{
    const std::int64_t number = GetNextSubIndex();
    numberedSubtypes_.resize(static_cast<std::size_t>(subIndex_), nullptr);
    numberedSubtypes_[number] = const_cast<SUBTYPE_OBJECT*>(subtype);
    return number;
}

void File::ResetSubtypes() const
{
    for (SUBTYPE_OBJECT* subtype : subtypes_)
        subtype->ResetIndex();
    subIndex_ = 0;
    numberedSubtypes_.clear();
}

void File::resetNumberedSubtypes() const
{
    for (SUBTYPE_OBJECT* subtype : numberedSubtypes_)
        if (subtype)
            subtype->ResetIndex();
    subIndex_ = 0;
    numberedSubtypes_.clear();
}

void File::forgetSubtypeNumbersFrom(std::int64_t counter)
{
    for (SUBTYPE_OBJECT* subtype : subtypes_)
        if (subtype->GetIndex() >= counter)
            subtype->ResetIndex();
    subIndex_ = counter;
    numberedSubtypes_.resize(std::min(numberedSubtypes_.size(), static_cast<std::size_t>(counter)));
}

Body* File::GetBody() const
{
    for (ENTITY* entity : entities_)
        if (auto* body = entity_cast<Body>(entity))
            return body;
    return nullptr;
}

void File::audit(SCAuditInfo* sink)
{
    try {
        AcisTopologyCheck(sink);
    } catch (...) {
        // The reports are the answer; the check's end is not the caller's failure.
    }
    for (ENTITY* entity : entities_)
        entity->audit(sink);
    for (SUBTYPE_OBJECT* subtype : subtypes_)
        subtype->audit(sink);
}

void File::Subscribe(IEventSink* sink)
{
    if (eventSinks_.empty())
        eventSinks_.reserve(kSinkCapacity);
    eventSinks_.push_back(sink);
}

void File::UnSubscribe(IEventSink* sink)
{
    const auto found = std::find(eventSinks_.begin(), eventSinks_.end(), sink);
    if (found == eventSinks_.end())
        return;
    *found = eventSinks_.back();
    eventSinks_.pop_back();
}

void File::Fire_Modified()
{
    for (IEventSink* sink : eventSinks_)
        if (sink)
            sink->Modified();
}

} // namespace ACIS
