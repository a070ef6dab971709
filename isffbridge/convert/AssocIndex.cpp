#include "isffbridge/convert/AssocIndex.h"

#include "common/Limits.h"
#include "isffbridge/isff/RecHeader.h"

namespace Dgn7to8 {

AssociationId associationOf(const I_dgRecHeader& record)
{
    const I_dgElemHeader* header = record.GetElemHeaderItf();
    const I_dgDispElemHeader* display = header ? header->GetDispElemHeaderItf() : nullptr;
    AssociationId id = 0;
    return display && display->GetAssocID(id) ? id : 0;
}

namespace {

// Depth first, each record before its components, so that the first record met for an id is the
// one a search of the list would find.
void indexRecords(std::unordered_map<AssociationId, I_dgRecHeader*>& index, I_dgRecordsList* list, int depth)
{
    if (!list || depth > halvex::kMaxNesting)
        return;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        I_dgRecHeader* record = list->GetRecordAt(i);
        if (!record)
            continue;
        if (const AssociationId id = associationOf(*record); id != 0)
            index.try_emplace(id, record);
        indexRecords(index, record->GetSubRecordsList(), depth + 1);
    }
}

} // namespace

I_dgRecHeader* DG7Context::findByAssocId(AssociationId id) const
{
    if (id == 0 || !records_)
        return nullptr;
    if (!pointMemo_)
        pointMemo_ = std::make_shared<PointMemo>();
    if (!pointMemo_->indexed) {
        indexRecords(pointMemo_->byId, records_, 0);
        pointMemo_->indexed = true;
    }
    const auto found = pointMemo_->byId.find(id);
    return found == pointMemo_->byId.end() ? nullptr : found->second;
}

} // namespace Dgn7to8
