#pragma once

#include "host/design/KaDgDatabase.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/convert/RecordSelection.h"

#include <cstdint>
#include <map>
#include <vector>

class KaDgTagElement;

struct KaDgDefinitionSetDescription {
    KaDgElementId definitionSetId;
    /// Design-file definition id to the entry id of the definition made for it.
    std::map<int, std::uint16_t> definitions;
};

/// How the tag sets of the read in progress are found again: by the association id of their record.
/// One map for the whole module, with no lock: reads of the module do not overlap in time.
extern std::map<std::int64_t, KaDgDefinitionSetDescription> gSetAssociations;

namespace Dgn7to8 {

/// Keeps the tags still waiting for the element they are attached to for one conversion (a read, or
/// cell bytes): those of the conversion around it are set aside and given back when it ends.
class PendingTagScope {
public:
    PendingTagScope();
    ~PendingTagScope();
    PendingTagScope(const PendingTagScope&) = delete;
    PendingTagScope& operator=(const PendingTagScope&) = delete;

private:
    std::vector<std::pair<KaSmartPtr<KaDgTagElement>, AssociationId>> outerPending_;
};

/// Keeps the waiting tags for the length of one read. A read made inside another also keeps the outer
/// read's tag sets and gives them back when it ends; an outermost read leaves its own tag sets in
/// place, for cell bytes converted after it.
class TagReadScope {
public:
    explicit TagReadScope(bool nested);
    ~TagReadScope();
    TagReadScope(const TagReadScope&) = delete;
    TagReadScope& operator=(const TagReadScope&) = delete;

private:
    PendingTagScope pending_;
    bool nested_;
    std::map<std::int64_t, KaDgDefinitionSetDescription> outerSets_;
};

/// Makes a definition set for every tag-set record (66 on level 24), merging records of one name,
/// and fills `gSetAssociations`. A renamed definition is told to the database's application services.
/// A null context or records list throws `KaError(eInvalidInput)`.
void ConvertTagsetDefinitions(DG7Context* context, I_dgRecordsList* records,
                              KaSmartPtr<KaDgDatabase> database);
/// The same, over the selected records only.
void ConvertTagsetDefinitions(DG7Context* context, I_dgRecordsList* records,
                              KaSmartPtr<KaDgDatabase> database, RecordSelection selection);

/// The tag element of a tag record (37), unplaced; null when its set, definition or type does not
/// match. A tag attached to an element that is not converted yet is linked by `LinkPendingTags`.
KaSmartPtr<KaDgElement> ConvertTag(DG7Context* context, I_dgRecHeader* record, bool is3d);

/// Links the tags whose element came later in the design, once every element exists.
void LinkPendingTags(const DG7Context& context);

} // namespace Dgn7to8
