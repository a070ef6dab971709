/*
 * Builds raster elements from their records: a header in two or three dimensions, a component with
 * its pixels, and an attachment to a raster file. Headers and components share one routine that
 * unpacks the flag word into numbered properties, so both read it alike. The attachment unpacks
 * its own two flag words for views, plotting and transparency, and looks its colours up in the
 * database's colour table, for which it must already be placed.
 */
#include "isffbridge/convert/Rasters.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgColorTable.h"
#include "host/root/KaError.h"
#include "isffbridge/convert/Bits.h"
#include "isffbridge/convert/Complexity.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Raster.h"
#include "isffbridge/isff/RasterReference.h"

namespace Dgn7to8 {

namespace {

// The raster properties by their place in the host's declaration.
enum RasterProperty : std::size_t {
    // The values count up from 0 and are passed to setProperty as they are, so the order must stay
    // in step with the host's declaration.
    kFlagBit0,
    kFlagBit1,
    kFlagBit2,
    kFirstSwitch,
    kFlagBit9,
    kSecondSwitch,
    kFormat,
    kForeground,
    kBackground,
};
// The mask applies after the shift, so the format is taken from bits 3 to 7.
constexpr DG_RASTER_FLAGS kFormatMask = 0x1F;
constexpr int kFormatShift = 3, kBit9 = 9;

void setRasterFlags(KaDgRasterProperties& properties, DG_RASTER_FLAGS flags, unsigned foreground,
                    unsigned background)
{
    properties.setProperty(kFlagBit0, bitOf(flags, 0));
    properties.setProperty(kFlagBit1, bitOf(flags, 1));
    properties.setProperty(kFlagBit2, bitOf(flags, 2));
    properties.setProperty(kFlagBit9, bitOf(flags, kBit9));
    // Flags 0x0228 have bits 3, 5 and 9 set: shifted right by 3 they give 0x45, and the mask
    // leaves format 5, while bit 9 goes to its own property. Bit 8 is dropped by the mask.
    properties.setProperty(kFormat, (flags >> kFormatShift) & kFormatMask);
    properties.setProperty(kBackground, background);
    properties.setProperty(kForeground, foreground);
    // Both switches are turned on whatever the flag word says.
    properties.setProperty(kSecondSwitch, true);
    properties.setProperty(kFirstSwitch, true);
}

// The 2D and 3D headers differ in the class created, and the stored fields are read the same way
// for both.
template <class Header>
KaSmartPtr<KaDgElement> rasterHeader(I_dgRecHeader* rec)
{
    auto& stored = entityOf<I_dgRasterHeader>(rec);
    auto header = newElement<Header>();
    header->setXExtent(stored.GetColumnsCount());
    header->setYExtent(stored.GetRowsCount());
    header->setOrigin(ConvertPoint3D(stored.GetOrigin()));
    header->setScale(stored.GetScale());
    // The header is itself the property holder, and the flags are read again from the same record.
    ConvertRasterFlags(rec, header.get());
    return header;
}

// A flag word that shows the raster without naming a view shows it everywhere.
void setDisplayFlags(KaDgRasterAttachmentHeader& attachment, const I_dgRasterReference& stored)
{
    constexpr int kInvert = 2, kTransparent = 3, kPlot = 1, kShownEverywhere = 0, kTransparentOn = 1;
    constexpr int kFirstViewBit = 15;
    constexpr unsigned kViewBits = 0xFF00;
    const unsigned flags = stored.GetFlags(), flags1 = stored.GetFlags1();
    attachment.setInvertFlag(bitOf(flags, kInvert));
    // Transparency needs a bit in each of the two words: bit 3 of the first and bit 1 of the
    // second.
    attachment.setTransparencyFlag(bitOf(flags, kTransparent) && bitOf(flags1, kTransparentOn));
    // Views run down from the top of the low sixteen bits: view 1 is bit 15, view 2 is bit 14.
    for (unsigned view = 1; view <= KaDgRasterAttachmentHeader::kViewCount; ++view)
        attachment.setViewFlag(
            view, bitOf(flags, static_cast<unsigned>(kFirstViewBit + 1 - static_cast<int>(view))));
    attachment.setPlotFlag(bitOf(flags, kPlot));
    // Flags 0x0001 name no view, so every view and plotting are switched on, even though the plot
    // bit is clear. Flags 0x8001 name view 1, so the flags set above stand and plotting stays off.
    if (!bitOf(flags, kShownEverywhere) || (flags & kViewBits) != 0)
        return;
    for (unsigned view = 1; view <= KaDgRasterAttachmentHeader::kViewCount; ++view)
        attachment.setViewFlag(view, true);
    attachment.setPlotFlag(true);
}

// The stored background counts from the palette's second entry; 0 stands for the background entry.
void setColours(KaDgRasterAttachmentHeader& attachment, const I_dgRasterReference& stored)
{
    constexpr int kColouredType = 1;
    constexpr unsigned kBackgroundEntry = 255;
    // The two colours are set on the implementation object, so an attachment backed by another
    // kind gets none.
    auto* implementation = dynamic_cast<ERasterReference*>(attachment.implementation());
    const KaDgDatabase* database = attachment.database();
    // Colours are looked up for type 1 alone, and without a database there is no table to look in.
    if (stored.GetRasterReferenceType() != kColouredType || !implementation || !database)
        return;
    const unsigned background = stored.GetBackground();
    // A background of 5 is looked up as entry 4 and a background of 0 as entry 255. The test for 0
    // also keeps the unsigned subtraction from wrapping round.
    implementation->setFirstColor(
        KaDgColorTable::lookupRGB(database, background == 0 ? kBackgroundEntry : background - 1));
    // The foreground is used as the entry number without a shift.
    implementation->setSecondColor(KaDgColorTable::lookupRGB(database, stored.GetColor()));
}

} // namespace

KaSmartPtr<KaDgElement> ConvertRasterHeader2D(I_dgRecHeader* rec)
{
    return rasterHeader<KaDgRasterHeader2d>(rec);
}

KaSmartPtr<KaDgElement> ConvertRasterHeader3D(I_dgRecHeader* rec)
{
    return rasterHeader<KaDgRasterHeader3d>(rec);
}

void ConvertRasterFlags(I_dgRecHeader* rec, KaDgRasterProperties* flags)
{
    auto& stored = entityOf<I_dgRasterHeader>(rec);
    setRasterFlags(*flags, stored.GetFlags(), stored.GetForegroundColor(), stored.GetBackgroundColor());
}

KaSmartPtr<KaDgElement> ConvertRasterComponent(I_dgRecHeader* rec)
{
    auto& stored = entityOf<I_dgRasterData>(rec);
    auto component = newElement<KaDgRasterComponent>();
    setRasterFlags(*component, stored.GetFlags(), stored.GetForegroundColor(), stored.GetBackgroundColor());
    component->setOffsetX(stored.GetOffsetX());
    component->setOffsetY(stored.GetOffsetY());
    // The pixel count comes from the record and is independent of the byte count passed with the
    // data.
    component->setNumberOfPixels(stored.GetPixelsCount());
    const KaBinaryData& data = stored.getBinaryData();
    component->setData(data.data(), data.size());
    return component;
}

KaSmartPtr<KaDgElement> ConvertRasterReference(I_dgRecHeader* rec, KaSmartPtr<KaDgElement> owner)
{
    // Tested before anything is created, so a missing record leaves the owner unchanged.
    if (!rec)
        throw KaError(eInvalidInput);
    auto attachment = newElement<KaDgRasterAttachmentHeader>();
    auto& stored = entityOf<I_dgRasterReference>(rec);
    // Placing comes first because setColours further down gives up when the attachment has no
    // database.
    placeInto(owner.get(), attachment.get());
    attachment->setOrientation(ConvertPoint3D(stored.GetOrigin()), KaGeVector3d(), KaGeVector3d());
    attachment->setExtent(KaGePoint2d(stored.GetWidth(), stored.GetHeight()));
    attachment->setFilename(stored.GetFileName());
    attachment->setLogicalName(stored.GetLogicalName());
    attachment->setDescription(stored.GetDescription());
    setDisplayFlags(*attachment, stored);
    attachment->setDisplayGamma(stored.GetDisplayGamma());
    attachment->setPlotGamma(stored.GetPlotGamma());
    attachment->setRasterLayer(stored.GetLayer());
    constexpr unsigned kRasterPlane = 1;
    // The layer comes from the record, but the plane is fixed.
    attachment->setRasterPlane(kRasterPlane);
    setColours(*attachment, stored);
    return attachment;
}

} // namespace Dgn7to8
