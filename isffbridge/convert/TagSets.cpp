/*
 * Turns tag-set records into definition sets of the database and remembers, per record, which set
 * and which entry ids came out of it. The public function empties gSetAssociations, walks the
 * records and hands tag sets to convertTagSet, which finds or makes the set by name, adds the
 * definitions under free names and then stores the id map. ConvertTag reads that map later, so tag
 * sets have to be converted before the tags that refer to them.
 */
#include "host/design/KaDgTables.h"
#include "host/design/KaDgTags.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/AssocIndex.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Tags.h"
#include "isffbridge/isff/TagSet.h"

std::map<std::int64_t, KaDgDefinitionSetDescription> gSetAssociations;

namespace Dgn7to8 {

namespace {

constexpr unsigned kTagSetLevel = 24;
const wchar_t* const kEmptyNameWarning =
    L"V7-V8 converter: a tag definition with empty name was renamed automatically";
const wchar_t* const kDuplicateNameWarning =
    L"V7-V8 converter: a tag definition with duplicate name was renamed automatically";

// Where the search for a free counter of a set and a name ends; names are only ever added, so the
// smallest free counter never falls and the next search starts there.
using Counters = std::map<std::pair<std::uint64_t, KaString>, int>;

// The smallest counter from 1 that gives a name the set does not hold. The set holds at most 65535
// definitions, so the search ends.
template <class Name>
KaString freeName(const KaDgTagDefinitionSet& set, Counters& counters, const KaString& base, Name name)
{
    // try_emplace leaves a counter that is already there alone, and the reference lets the loop
    // write its end back into the map. The counter stays on the number just returned: once "A #1
    // (duplicate name)" has been added, the next search for "A" starts at 1, finds it taken and
    // returns number 2.
    int& counter = counters.try_emplace({set.elementId().getHandle(), base}, 1).first->second;
    for (;; ++counter)
        if (KaString candidate = name(counter); !set.getByName(candidate))
            return candidate;
}

KaString definitionName(const KaDgTagDefinitionSet& set, const KaString& name, KaDgAppServices& services,
                        Counters& counters)
{
    // An empty name is replaced even when the set holds no other one. The empty string is then the
    // counter key, so unnamed definitions are numbered in a sequence of their own.
    if (name.empty()) {
        KaString renamed =
            freeName(set, counters, name, [](int n) { return KaString::format(L"Unnamed #%d", n); });
        services.warning(kEmptyNameWarning);
        return renamed;
    }
    if (!set.getByName(name))
        return name;
    KaString renamed = freeName(set, counters, name, [&](int n) {
        return KaString::format(L"%ls #%d (duplicate name)", name.c_str(), n);
    });
    services.warning(kDuplicateNameWarning);
    return renamed;
}

void setDefault(KaDgTagDefinition& definition, const I_dgTagDefinition& stored)
{
    // A type without a case here, such as binary, keeps the default that the new definition came
    // with.
    switch (stored.GetTagType()) {
    case I_dgTag::kString: definition.setString(stored.GetString()); break;
    case I_dgTag::kInt16: definition.setInt16(stored.GetInt16()); break;
    case I_dgTag::kInt32: definition.setInt32(stored.GetInt32()); break;
    case I_dgTag::kDouble: definition.setDouble(stored.GetDouble()); break;
    default: break;
    }
}

void addDefinition(KaDgTagDefinitionSet& set, I_dgTagDefinition& stored,
                   KaDgDefinitionSetDescription& description, KaDgAppServices& services, Counters& counters)
{
    // The stored type number is taken over unchanged; ConvertTag later compares the definition's
    // type with the tag's as plain numbers.
    const auto type = static_cast<KaDgTagDefinition::Type>(stored.GetTagType());
    const KaString name = definitionName(set, stored.GetName(), services, counters);
    const unsigned short entryId = set.addDefinition(type, name);
    const KaSmartPtr<KaDgTagDefinition> definition = set.getByEntryId(entryId);
    definition->setPrompt(stored.GetPrompt());
    setDefault(*definition, stored);
    // Tags name their definition by the stored id, not by its name, so a rename above does not
    // break the link. An id that occurs again overwrites the earlier entry.
    description.definitions[stored.GetID()] = entryId;
}

// A set of a name already made takes the definitions of the later record too.
KaSmartPtr<KaDgTagDefinitionSet> setNamed(KaDgTagDefinitionSetTable& table, const KaString& name,
                                          KaDgDefinitionSetDescription& description)
{
    if (const KaDgElementId existing = table.getByName(name); !existing.isNull()) {
        auto set = kaCast<KaDgTagDefinitionSet>(existing.safeOpenObject(KaDg::kForWrite));
        // The new record starts from the ids already known for this set. The first match is
        // enough, because convertTagSet keeps the maps of records that share a set equal.
        for (const auto& [key, known] : gSetAssociations)
            if (known.definitionSetId == set->elementId()) {
                description.definitions = known.definitions;
                break;
            }
        return set;
    }
    auto set = newElement<KaDgTagDefinitionSet>();
    set->setName(name);
    table.add(kaCast<KaDgElement>(set).get());
    return set;
}

void convertTagSet(KaDgTagDefinitionSetTable& table, I_dgRecHeader& record, I_dgTagSet& tagSet,
                   Counters& counters)
{
    KaDgDefinitionSetDescription description;
    const auto set = setNamed(table, tagSet.GetTagSetName(), description);
    description.definitionSetId = set->elementId();
    KaDgAppServices& services = *set->database()->appServices();
    for (int i = 0; i < tagSet.GetTagDefinitionsCount(); ++i)
        if (I_dgTagDefinition* stored = tagSet.GetTagDefinitionAt(i))
            addDefinition(*set, *stored, description, services, counters);
    // Records that led to the same set earlier get the merged map as well. If record 5 brought
    // definition 1 and record 9 of the same name brings definition 2, a tag pointing at either
    // record finds both.
    for (auto& [key, known] : gSetAssociations)
        if (known.definitionSetId == description.definitionSetId)
            known.definitions = description.definitions;
    gSetAssociations[associationOf(record)] = description;
}

} // namespace

void ConvertTagsetDefinitions(DG7Context* context, I_dgRecordsList* records,
                              KaSmartPtr<KaDgDatabase> database)
{
    ConvertTagsetDefinitions(context, records, std::move(database), nullptr);
}

void ConvertTagsetDefinitions(DG7Context* context, I_dgRecordsList* records,
                              KaSmartPtr<KaDgDatabase> database, RecordSelection selection)
{
    if (!context || !records)
        throw KaError(eInvalidInput);
    const KaSmartPtr<KaDgTagDefinitionSetTable> table = database->getTagDefinitionSetTable(KaDg::kForWrite);
    gSetAssociations.clear();
    Counters counters;
    VisitRecords(*records, selection, [&](I_dgRecHeader* record) {
        if (!record || record->GetType() != KaDgElement::kTableEntry || record->GetLevel() != kTagSetLevel)
            return true;
        if (auto* tagSet = dynamic_cast<I_dgTagSet*>(record->GetEntityItf()))
            convertTagSet(*table, *record, *tagSet, counters);
        return true;
    });
}

} // namespace Dgn7to8
