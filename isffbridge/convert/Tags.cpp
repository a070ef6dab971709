/*
 * Converts a tag record into a tag element and ties it to its definition and to the element it is
 * attached to. ConvertTag looks the definition up in gSetAssociations, fills value, text style and
 * placement, and links the target if it is known already; otherwise the tag waits in gPendingTags
 * until LinkPendingTags runs. The two scope classes swap this module-wide state, so that a
 * conversion started inside another does not mix its waiting tags or its sets with the outer ones.
 */
#include "isffbridge/convert/Tags.h"
#include "host/design/KaDgTags.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Tag.h"

#include <numbers>
#include <optional>

namespace Dgn7to8 {

namespace {

enum TextOption : std::uint16_t {
    kInterCharSpacing = 1 << 0,
    kFixedWidthSpacing = 1 << 1,
    kUnderline = 1 << 2,
    kSlant = 1 << 3,
    kVertical = 1 << 4,
};
constexpr HN_COORD_MODE kAssociative = 1;

// The tags of the read in progress that wait for their element.
std::vector<std::pair<KaSmartPtr<KaDgTagElement>, AssociationId>> gPendingTags;

struct Definition {
    KaDgElementId set;
    std::uint16_t entryId;
};

std::optional<Definition> definitionOf(const I_dgTag& tag)
{
    const auto set = gSetAssociations.find(tag.GetTagSetID());
    if (set == gSetAssociations.end())
        return std::nullopt;
    const auto entry = set->second.definitions.find(tag.GetTagSetElementID());
    if (entry == set->second.definitions.end())
        return std::nullopt;
    return Definition{set->second.definitionSetId, entry->second};
}

void setValue(KaDgTagElement& element, const I_dgTag& tag)
{
    switch (tag.GetTagType()) {
    case I_dgTag::kString: element.setString(tag.GetString()); break;
    case I_dgTag::kInt16: element.setInt16(tag.GetInt16()); break;
    case I_dgTag::kInt32: element.setInt32(tag.GetInt32()); break;
    case I_dgTag::kDouble: element.setDouble(tag.GetDouble()); break;
    case I_dgTag::kBinary: {
        KaArray<signed char> bytes;
        tag.GetBinary(bytes);
        KaBinaryData data;
        // The bytes arrive as signed char, and the cast keeps their bit pattern: -1 becomes 255.
        for (const signed char byte : bytes)
            data.push_back(static_cast<std::uint8_t>(byte));
        element.setBinaryData(data);
        break;
    }
    default: break;
    }
}

void setTextOptions(KaDgTagElement& element, const I_dgTag& tag)
{
    DG_TEXT_OPTIONS options;
    tag.GetTextOptions(options);
    // Degrees become radians: a slant of 45 gives about 0.785.
    element.setSlant(options.slant / 180.0 * std::numbers::pi);
    element.setUseSlantFlag(options.flags & kSlant);
    element.setUnderlineSpacing(options.distanceC);
    element.setUnderlineFlag(options.flags & kUnderline);
    element.setVerticalFlag(options.flags & kVertical);
    element.setCharacterSpacing(options.distanceA);
    element.setUseInterCharSpacingFlag(options.flags & kInterCharSpacing);
    element.setFixedWidthSpacingFlag(options.flags & kFixedWidthSpacing);
}

void setText(KaDgTagElement& element, const I_dgTag& tag)
{
    element.setFontEntryId(tag.GetFontID());
    element.setJustification(tag.GetJustification());
    element.setOffsetUsedFlag(true);
    // A zero width or height counts as not given and leaves the element's own multiplier in place.
    if (tag.GetCharWidth() != 0.0)
        element.setLengthMultiplier(tag.GetCharWidth());
    if (tag.GetCharHeight() != 0.0)
        element.setHeightMultiplier(tag.GetCharHeight());
    element.setHiddenFlag(!tag.IsVisible());
}

// An origin that cannot be worked out leaves the tag hidden at (0, 0, 0).
void setPlacement(KaDgTagElement& element, I_dgTag& tag, const DG7Context& context, bool is3d,
                  const HN_VERTEX_A& origin, const HN_VERTEX& offset)
{
    try {
        element.setOrigin(context.GetAbsoluteVertex(origin, kAssociative));
    } catch (...) {
        element.setOrigin(KaGePoint3d());
        element.setHiddenFlag(true);
    }
    element.setOffset(ConvertPoint3D(offset).asVector());
    if (is3d)
        element.setRotation3d(QuaternionFromMatrix(*tag.GetRotationMatrix()));
    else
        element.setRotation2d(RotationAngle(tag.GetRotationMatrix()));
}

} // namespace

KaSmartPtr<KaDgElement> ConvertTag(DG7Context* context, I_dgRecHeader* record, bool is3d)
{
    if (!context)
        throw KaError(eInvalidInput);
    auto& tag = entityOf<I_dgTag>(record);
    const auto definition = definitionOf(tag);
    if (!definition)
        return nullptr;
    const auto set = kaCast<KaDgTagDefinitionSet>(definition->set.safeOpenObject(KaDg::kForRead));
    const auto stored = set->getByEntryId(definition->entryId);
    // setValue goes by the tag's own type, so with a definition of another type the element would
    // hold a value that does not fit its definition.
    if (!stored || static_cast<unsigned>(stored->getType()) != tag.GetTagType())
        return nullptr;

    auto element = newElement<KaDgTagElement>();
    element->setTagDefinitionId(definition->set, definition->entryId);
    setValue(*element, tag);
    setTextOptions(*element, tag);
    // Has to come before setPlacement: setText writes the hidden flag from the tag's visibility
    // and would otherwise undo the hiding of a tag whose origin could not be worked out.
    setText(*element, tag);
    HN_VERTEX_A origin;
    HN_VERTEX offset;
    tag.GetOrigin(origin, offset);
    setPlacement(*element, tag, *context, is3d, origin, offset);
    const AssociationId target = origin.assoc.assocId;
    // A target that is already converted is linked at once. Id 0 stands for no target and is not
    // queued; the queue holds a smart pointer, so a waiting element stays alive until the list is
    // emptied.
    if (const KaDgElementId found = context->GetUID8ByAssocID(target); !found.isNull())
        element->setAssociationId(found, false);
    else if (target != 0)
        gPendingTags.emplace_back(element, target);
    element->setAssociatedFlag(true);
    return element;
}

void LinkPendingTags(const DG7Context& context)
{
    // A tag whose target is still unknown, or for which isDBRO is false, stays unlinked; the list
    // is emptied either way.
    for (const auto& [element, target] : gPendingTags)
        if (const KaDgElementId found = context.GetUID8ByAssocID(target);
            !found.isNull() && element->isDBRO())
            element->setAssociationId(found, false);
    gPendingTags.clear();
}

PendingTagScope::PendingTagScope() : outerPending_(std::move(gPendingTags))
{
    gPendingTags.clear();
}

PendingTagScope::~PendingTagScope()
{
    // Tags that the inner conversion left waiting are dropped here, so LinkPendingTags has to run
    // before the scope ends.
    gPendingTags = std::move(outerPending_);
}

TagReadScope::TagReadScope(bool nested) : nested_(nested)
{
    if (nested_)
        outerSets_ = std::move(gSetAssociations);
    // A moved-from map may still hold entries, so a nested read needs this clear too; in an
    // outermost read it drops the sets that the read before left in place.
    gSetAssociations.clear();
}

TagReadScope::~TagReadScope()
{
    if (nested_)
        gSetAssociations = std::move(outerSets_);
}

} // namespace Dgn7to8
