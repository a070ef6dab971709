#include "isffbridge/convert/Module.h"

#include "host/design/KaDgDimension.h"
#include "host/design/KaDgMultiline.h"
#include "isffbridge/convert/AssocIndex.h"
#include "isffbridge/convert/Passes.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/Tag.h"

namespace {

constexpr unsigned kModeBits = 0x3;
constexpr std::int32_t kOriginAssociation = 7;

// Only dimensions and multilines carry associative points, and only tags are tied; the type
// decides before any cast, which costs more than the rest of the walk.
bool hasAssociativePoint(const I_dgRecHeader& record)
{
    const unsigned type = record.GetType();
    if (type != KaDgElement::kDimension && type != KaDgElement::kMultiLine)
        return false;
    if (const auto* dimension = dynamic_cast<const I_dgDimension*>(record.GetEntityItf())) {
        for (int j = 0; j < dimension->GetPointsCount(); ++j) {
            I_dgDimension::POINT_FLAGS flags = 0;
            if (dimension->GetPointAt(j, flags).assoc.assocType != 0)
                return true;
        }
    }
    if (const auto* multiline = dynamic_cast<const I_dgMultiLine*>(record.GetEntityItf())) {
        for (int j = 0; j < multiline->GetPointsCount(); ++j) {
            HN_COORD_MODE mode = 0;
            if (multiline->GetPointAt(j, mode).assoc.assocType != 0)
                return true;
        }
    }
    return false;
}

bool isTiedTag(const I_dgRecHeader& record)
{
    if (record.GetType() != KaDgElement::kTag)
        return false;
    const auto* tag = dynamic_cast<const I_dgTag*>(record.GetEntityItf());
    if (!tag)
        return false;
    HN_VERTEX_A origin;
    HN_VERTEX offset;
    tag->GetOrigin(origin, offset);
    return origin.assoc.assocType == kOriginAssociation;
}

void rewriteDimension(const Dgn7to8::DG7Context& context, const I_dgDimension& stored,
                      KaDgDimension& dimension)
{
    for (int j = 0; j < stored.GetPointsCount(); ++j) {
        I_dgDimension::POINT_FLAGS flags = 0;
        const HN_VERTEX_A& vertex = stored.GetPointAt(j, flags);
        if (vertex.assoc.assocType == 0)
            continue;
        KaDgDimPoint point = dimension.getPoint(static_cast<std::size_t>(j));
        point.setPoint(context.GetAbsoluteVertex(vertex, static_cast<HN_COORD_MODE>(flags & kModeBits)));
        dimension.setPoint(static_cast<std::size_t>(j), point);
    }
}

void rewriteMultiline(const Dgn7to8::DG7Context& context, const I_dgMultiLine& stored,
                      KaDgMultiline& multiline)
{
    std::vector<KaDgMultilinePoint> points;
    bool changed = false;
    for (int j = 0; j < stored.GetPointsCount(); ++j) {
        KaDgMultilinePoint point = multiline.getPoint(static_cast<std::size_t>(j));
        HN_COORD_MODE mode = 0;
        const HN_VERTEX_A& vertex = stored.GetPointAt(j, mode);
        if (vertex.assoc.assocType != 0) {
            point.setPoint(context.GetAbsoluteVertex(vertex, mode));
            changed = true;
        }
        points.push_back(point);
    }
    if (!changed)
        return;
    multiline.removeAllPoints();
    for (const KaDgMultilinePoint& point : points)
        multiline.addPoint(point);
}

// A point that cannot be resolved costs the element; the pass goes on with the next. An id that leads
// to an element of another class than the record's ends the read. A record that is not the first to
// carry its id was converted without it, so the dimension or multiline its id leads to is another's.
void rewritePoints(const Dgn7to8::DG7Context& context, I_dgRecHeader* record)
{
    const AssociationId id = Dgn7to8::associationOf(*record);
    if (id == 0)
        return;
    const KaSmartPtr<KaDgElement> element = context.GetUID8ByAssocID(id).openObject(KaDg::kForWrite);
    if (!element)
        return;
    KaSmartPtr<KaDgDimension> v8Dimension;
    KaSmartPtr<KaDgMultiline> v8Multiline;
    if (record->GetType() == KaDgElement::kDimension)
        v8Dimension = kaCast<KaDgDimension>(element.get());
    else
        v8Multiline = kaCast<KaDgMultiline>(element.get());
    if (context.findByAssocId(id) != record)
        return;
    const auto* dimension = dynamic_cast<const I_dgDimension*>(record->GetEntityItf());
    const auto* multiline = dynamic_cast<const I_dgMultiLine*>(record->GetEntityItf());
    try {
        if (dimension && v8Dimension)
            rewriteDimension(context, *dimension, *v8Dimension);
        else if (multiline && v8Multiline)
            rewriteMultiline(context, *multiline, *v8Multiline);
    } catch (...) {
        element->erase(true);
    }
}

} // namespace

void KaIsffBridgeModuleImpl::fillAssociationArray(I_dgRecordsList* records)
{
    std::vector<unsigned> tableEntries;
    fillAssociationArray(records, tableEntries);
}

void KaIsffBridgeModuleImpl::fillAssociationArray(I_dgRecordsList* records,
                                                  std::vector<unsigned>& tableEntries)
{
    m_assocRecordIndices = {};
    tableEntries.clear();
    // A record still to be read is a simple graphic: neither a table entry nor one with associative
    // points, so the walk passes over it unread.
    const auto* held = dynamic_cast<const CIsffRecordsList*>(records);
    const auto pending = [&](unsigned i) { return held && held->isPending(i); };
    // The walk reads a word or two of each record, which lie far apart and have left the caches
    // since loading: the records ahead are fetched while this one is looked at.
    constexpr unsigned kFetchedAhead = 16;
    const unsigned count = records->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        if (i + kFetchedAhead < count && !pending(i + kFetchedAhead))
            __builtin_prefetch(records->GetRecordAt(i + kFetchedAhead));
        if (pending(i))
            continue;
        const I_dgRecHeader* record = records->GetRecordAt(i);
        if (!record || record->GetType() == KaDgElement::kTableEntry)
            tableEntries.push_back(i);
        else if (hasAssociativePoint(*record) || isTiedTag(*record))
            m_assocRecordIndices.push_back(static_cast<int>(i));
    }
}

void KaIsffBridgeModuleImpl::recalculateAssociativePoints(Dgn7to8::DG7Context& context,
                                                          I_dgRecordsList* records,
                                                          KaSmartPtr<KaDgDatabase> database)
{
    for (const int index : m_assocRecordIndices) {
        I_dgRecHeader* record = records->GetRecordAt(static_cast<unsigned>(index));
        if (!record)
            continue;
        if (record->GetType() == KaDgElement::kTag)
            Dgn7to8::recalculateTagOriginAssociation(context, record, database);
        else
            rewritePoints(context, record);
    }
}
