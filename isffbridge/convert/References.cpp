/*
 * Converts a reference record into an attachment with its file names, placement, clip boundary,
 * view masks and levels, and an order record into a list of reference numbers. The attachment's
 * plain properties are set first; it is then placed into its owner, and the level masks and level
 * records are added under it. The order keeps numbers for the time being, and a later pass ties
 * them to attachments.
 */
#include "isffbridge/convert/References.h"

#include "host/design/KaDgLevelTable.h"
#include "host/design/KaDgReference.h"
#include "host/design/KaDgView.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/Complexity.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Reference.h"

#include <limits>

namespace Dgn7to8 {

namespace {

// ConvertReference accepts records at these two levels and refuses others.
constexpr unsigned kAttachmentLevel = 9, kNestedAttachmentLevel = 5;
constexpr int kViews = 8;
constexpr unsigned kLevels = 63;
// This is the smallest signed 32-bit integer, held as a double so that it compares directly with
// the vertex coordinates.
constexpr double kMarkerCoordinate = -2147483648.0;
constexpr double kLargest = std::numeric_limits<double>::max();

// Only a backslash separates folders in a stored name.
void setFileNames(KaDgReferenceAttachmentHeader& attachment, const KaString& name)
{
    // A name such as jobs\site.dgn is kept whole as the full name, and site.dgn becomes the file
    // name. A name without a backslash sets the file name alone, and forward slashes stay part of
    // it.
    const std::size_t slash = name.rfind(L'\\');
    if (slash == std::wstring::npos) {
        attachment.setFileName(name);
        return;
    }
    attachment.setFullFileName(name);
    attachment.setFileName(KaString(name.substr(slash + 1)));
}

// A vertex at the smallest stored value in both coordinates marks a break of the boundary.
void setClipBoundary(KaDgReferenceAttachmentHeader& attachment, const I_dgReference& reference)
{
    const int count = reference.GetClipBoundaryPtsCount();
    // A negative count is stored as 0, and the loop below then does not run.
    attachment.setClipPointsCount(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        HN_VERTEX vertex;
        reference.GetClipBoundaryPtAt(i, vertex);
        // Both coordinates must be at the limit; a vertex with just one of them there is converted
        // as an ordinary point.
        const bool marker = vertex.x <= kMarkerCoordinate && vertex.y <= kMarkerCoordinate;
        // A break keeps its slot in the list, so point indices match the record's, and the largest
        // double in both coordinates takes the marker's place.
        attachment.setClipPoint(static_cast<std::size_t>(i),
                                marker ? KaGePoint2d(kLargest, kLargest) : ConvertPoint2D(vertex));
    }
}

void addLevelMasks(KaDgReferenceAttachmentHeader& attachment, const I_dgReference& reference)
{
    for (int view = 0; view < kViews; ++view) {
        auto mask = newElement<KaDgLevelMask>();
        // The mask joins the attachment before its view index and levels are set.
        attachment.add(mask.get());
        KaDgLevelMask_over_3_3(mask).setViewIndex(static_cast<unsigned>(view));
        const std::uint64_t word = reference.GetLevelsDisplayed(view);
        for (unsigned level = 1; level <= kLevels; ++level)
            mask->setLevelIsVisible(level, (word >> (level - 1)) & 1);
    }
}

// The three switches are read once per reference and applied to each of its levels.
struct Overrides {
    bool colour = false, weight = false, style = false;
};

void setOverrides(KaDgLevelTableRecord& level, const Overrides& overrides, DG_LINE_SYMB symbology)
{
    // This is set even if the three switches below are all false. Colour, style and weight are
    // stored as well, whether or not their switch is on.
    level.setLevelSymbologyOverrideFlag(true);
    level.setColorOverrideFlag(overrides.colour);
    level.setWeightOverrideFlag(overrides.weight);
    level.setStyleOverrideFlag(overrides.style);
    const LineSymbology parts = SplitLineSymbology(symbology);
    level.setColorIndex(parts.colour);
    level.setLineStyleEntryId(parts.style);
    level.setLineWeight(parts.weight);
    level.setIsPlotFlag(true);
    level.setIsFrozenFlag(false);
    level.setIsReadOnlyFlag(false);
}

void convertLevel(KaDgLevelTable& table, unsigned number, const Overrides& overrides, DG_LINE_SYMB symbology)
{
    const KaDgElementId existing = table.getAtNumber(number, false);
    // A level that is already in the table is updated in place and keeps its name, so no second
    // record is made for the same number.
    if (!existing.isNull()) {
        setOverrides(*kaCast<KaDgLevelTableRecord>(existing.openObject(KaDg::kForWrite, false)), overrides,
                     symbology);
        return;
    }
    auto level = newElement<KaDgLevelTableRecord>();
    // A level that is not in the table is named after its number, so 7 becomes "Level 7".
    level->setName(KaString::format(L"Level %d", static_cast<int>(number)));
    setOverrides(*level, overrides, symbology);
    table.add(level.get(), true);
}

void convertLevels(KaDgReferenceAttachmentHeader& attachment, const I_dgReference& reference)
{
    const KaSmartPtr<KaDgLevelTable> table = attachment.getLevelTable(KaDg::kForWrite);
    // Without a level table the attachment is still returned, just without level records.
    if (!table)
        return;
    Overrides overrides;
    reference.GetLevelSymbOverr(overrides.colour, overrides.weight, overrides.style);
    // Levels count from 1 but the stored symbologies from 0: level 1 takes entry 0 and level 63
    // entry 62.
    for (unsigned number = 1; number <= kLevels; ++number)
        convertLevel(*table, number, overrides, reference.GetLevelSymbology(static_cast<int>(number - 1)));
}

} // namespace

KaSmartPtr<KaDgElement> ConvertReference(I_dgRecHeader* rec, KaSmartPtr<KaDgElement> owner,
                                         unsigned char& refNumber)
{
    // The null test must come first, since the level is read through the same pointer.
    if (!rec || (rec->GetLevel() != kAttachmentLevel && rec->GetLevel() != kNestedAttachmentLevel))
        throw KaError(eInvalidInput);
    auto& reference = entityOf<I_dgReference>(rec);
    refNumber = reference.GetFileNum();
    auto attachment = newElement<KaDgReferenceAttachmentHeader>();
    setFileNames(*attachment, reference.GetFileName());
    attachment->setDescription(reference.GetDescription());
    attachment->setLogicalName(reference.GetLogicalName());
    attachment->setMasterOrigin(ConvertPoint3D(reference.GetMasterOffset()));
    attachment->setReferenceOrigin(ConvertPoint3D(reference.GetReferenceOffset()));
    attachment->setTransformation(ConvertMatrix3D(*reference.GetRotationMatrix()));
    attachment->setScale(reference.GetScale());
    attachment->setDisplayFlag(reference.IsDisplayable());
    attachment->setOneToOneFlag(reference.IsOneToOne());
    setClipBoundary(*attachment, reference);
    placeInto(owner.get(), attachment.get());
    addLevelMasks(*attachment, reference);
    convertLevels(*attachment, reference);
    return attachment;
}

KaSmartPtr<KaDgElement> ConvertReferenceOrder(I_dgRecHeader* rec)
{
    const auto& records = entityOf<I_dgReferenceOrder>(rec);
    auto order = newElement<KaDgReferenceOrder>();
    constexpr std::int32_t kAllBits = -1;
    // Stored numbers 4 and 2 become entries 0 and 1 in that order, each with all bits set as its
    // second value. addReferenceOrderComponent later writes handles for the entries whose number
    // is not 0. A count of 0 gives an empty order.
    for (int i = 0; i < records.GetReferencesCount(); ++i)
        order->append(records.GetReferenceNumberAt(i), kAllBits);
    return order;
}

} // namespace Dgn7to8
