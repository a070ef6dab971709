/*
 * Keeps the links found while elements are converted, and answers later look-ups by association
 * id, line style number, record or index. Line styles and tags are held twice, as a list of all
 * entries and as a map of the first entry for each key, so both have to be filled and cleared
 * together. Solid ids are collected without repeats through UniqueIds. The units and vertex
 * functions read the design's settings and stored points and change no links.
 */
#include "isffbridge/convert/DG7Context.h"

#include "host/root/KaError.h"
#include "isffbridge/convert/Units.h"

namespace Dgn7to8 {

namespace {

// Handles below this are marked in a table of their own; the table takes at most 8 MiB.
constexpr std::uint64_t kMarkedHandles = std::uint64_t{1} << 26;

template <class Item>
const Item& itemAt(const std::vector<Item>& items, unsigned index)
{
    if (index >= items.size())
        throw KaError_InvalidIndex();
    return items[index];
}

} // namespace

DG7Context::DG7Context(I_dgRecordsList* records) : records_(records)
{
    // A null list, a list without a settings record, or a record with another interface leaves the
    // settings null, and GetUnits then falls back to the defaults.
    if (I_dgRecHeader* header = records ? records->GetFileSettings() : nullptr)
        settings_ = dynamic_cast<I_dgSettings*>(header->GetEntityItf());
}

void DG7Context::AddAssociation(AssociationId id, const KaDgElementId& element)
{
    if (!associations_.try_emplace(id, element).second)
        throw KaError(eDuplicateKey);
}

KaDgElementId DG7Context::GetUID8ByAssocID(AssociationId id) const
{
    const auto found = associations_.find(id);
    return found == associations_.end() ? KaDgElementId() : found->second;
}

void DG7Context::addLineStyleAssociation(unsigned v7, unsigned v8)
{
    // A later pair for the same key is listed but does not replace the first: after 3 to 10 and
    // then 3 to 12, the look-up of 3 gives 10.
    lineStyles_.push_back({v7, v8});
    firstLineStyle_.try_emplace(v7, v8);
}

unsigned DG7Context::getLineStyleV8(unsigned v7) const
{
    const auto found = firstLineStyle_.find(v7);
    return found == firstLineStyle_.end() ? 0 : found->second;
}

void DG7Context::clearLineStyleAssociations()
{
    lineStyles_.clear();
    firstLineStyle_.clear();
}

void DG7Context::addSymbolPatternAssociation(KaString name, KaDgElementId element)
{
    patterns_.push_back({std::move(name), std::move(element)});
}

KaDgn7SymbolPatternAssocItem DG7Context::getSymbolPatternItem(unsigned index) const
{
    return itemAt(patterns_, index);
}

void DG7Context::setTagIdByRecHandlerPtr(KaDgElementId& tag, I_dgRecHeader* record)
{
    // The key is the record's address and not its content, so a look-up has to pass the very same
    // record object.
    tags_.push_back({tag, record});
    firstTag_.try_emplace(record, tag);
}

KaDgElementId DG7Context::getTagIdByRecHandlerPtr(const I_dgRecHeader* record) const
{
    const auto found = firstTag_.find(record);
    return found == firstTag_.end() ? KaDgElementId() : found->second;
}

void DG7Context::clearTagIdByRecHandlerPtrArray()
{
    tags_.clear();
    firstTag_.clear();
}

void DG7Context::addReferenceNumberItem(unsigned char number, KaDgElementId reference, KaDgElementId owner)
{
    referenceNumbers_.push_back({number, std::move(reference), std::move(owner)});
}

KaDgn7ReferenceNum DG7Context::getReferenceNumberItem(unsigned index) const
{
    return itemAt(referenceNumbers_, index);
}

KaDgElementId DG7Context::getReferenceOrderItem(unsigned index) const
{
    return itemAt(referenceOrders_, index);
}

void DG7Context::UniqueIds::add(const KaDgElementId& id)
{
    if (firstTime(id))
        ids.push_back(id);
}

bool DG7Context::UniqueIds::firstTime(const KaDgElementId& id)
{
    const KaDgDatabase* from = id.database();
    // The first id that has a database decides which database is marked by handle. The choice then
    // holds until clear, so equal ids take the same path each time and a repeat is found.
    if (!database)
        database = from;
    const std::uint64_t handle = id.getHandle();
    // Handles are the database's to give: one beyond those that a read makes would cost its size in marks.
    if (!from || from != database || handle >= kMarkedHandles)
        return seenElsewhere.insert(id).second;
    // The table grows only as far as the highest handle met: handle 5 makes it six entries long.
    // Growing leaves the new entries false, which means not seen.
    if (handle >= seenHandles.size())
        seenHandles.resize(handle + 1);
    if (seenHandles[handle])
        return false;
    seenHandles[handle] = true;
    return true;
}

void DG7Context::UniqueIds::clear()
{
    ids.clear();
    // The database is forgotten along with the marks, so that the next id may come from another
    // one.
    database = nullptr;
    seenHandles.clear();
    seenElsewhere.clear();
}

void DG7Context::GetUnits(I_dgSettings::UNITS& units) const
{
    if (settings_)
        settings_->GetUnits(units);
    else
        units = defaultUnits();
}

double DG7Context::GetScaleFactor() const
{
    I_dgSettings::UNITS units;
    GetUnits(units);
    // Each factor becomes a double before the product, so large units cannot overflow an integer:
    // 1000 by 10 gives 10000. A stored zero is not replaced and makes the result 0.
    return static_cast<double>(units.subPerMaster) * static_cast<double>(units.uorPerSub);
}

KaGePoint3d DG7Context::GetAbsoluteVertex(const HN_VERTEX_A& vertex, HN_COORD_MODE mode) const
{
    constexpr HN_COORD_MODE kPlain = 0, kAssociative = 1, kLastMode = 3;
    // A mode outside 0 to 3 gives the origin and not an error.
    if (mode < kPlain || mode > kLastMode)
        return KaGePoint3d();
    // The association is looked at in mode 1 only. With an association type of 0 there is nothing
    // to follow, and the vertex falls back to its own coordinates, as in modes 0, 2 and 3.
    if (mode == kAssociative && vertex.assoc.assocType != 0)
        return _translateAssocPoint(vertex.assoc);
    return KaGePoint3d(vertex.x, vertex.y, vertex.z);
}

} // namespace Dgn7to8
