/*
 * Carries the linkages attached to a design record over to the converted element, and turns a
 * converted cell into an OLE frame. ConvertAttributes walks the record's linkages in order and
 * hands each to convertLinkage, which tests for database links first and then chooses a handler by
 * user id. A handler reads the linkage as the class it expects and adds its result to the element;
 * some ids are dropped on purpose. The OLE step is separate and works on two finished elements,
 * copying fields through a memory stream.
 */
#include "isffbridge/convert/Linkages.h"

#include "host/design/Classes.h"
#include "host/design/Implementation.h"
#include "host/root/KaMemoryStream.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Patterns.h"
#include "isffbridge/isff/Linkages.h"

namespace Dgn7to8 {

namespace {

// Keeps the low 24 bits of a custom style id, so 0x01000005 is looked up as 5.
constexpr unsigned kStyleIdMask = 0xFFFFFF;
constexpr unsigned kStrippedBytes = 8;
constexpr std::uint64_t kOleStreamSize = 1024;

// Turns a linkage whose class does not fit its id into eInvalidInput, so that handlers using it
// can read the fields without a test of their own.
template <class Linkage>
const Linkage& linkageAs(const CBaseAttrib& linkage)
{
    const auto* typed = dynamic_cast<const Linkage*>(&linkage);
    if (!typed)
        throw KaError(eInvalidInput);
    return *typed;
}

void convertDatabaseLink(const CBaseAttrib& linkage, KaDgElement& element)
{
    const auto& link = linkageAs<CDMRSAttrib>(linkage);
    const std::uint16_t low = link.words[0], fourth = link.words[1];
    const bool reversed = KaDgDMRSLinkage::getReversedMode();
    // The key has 24 bits: the first word is its low part and one byte of the second word its top,
    // with the reversed mode deciding which byte. For words 0x1234 and 0xAB05 the normal key is
    // 0x051234 with 0xAB remaining; reversed, it is 0xAB1234 with 0x05 remaining.
    const unsigned keyByte = reversed ? fourth >> 8 : fourth & 0xFF;
    const unsigned remaining = reversed ? fourth & 0xFF : fourth >> 8;
    auto converted = newElement<KaDgDMRSLinkage>();
    converted->setUserIdField(link.userId);
    converted->setKey(keyByte << 16 | low);
    converted->setRemainingByte(static_cast<std::uint8_t>(remaining));
    element.addLinkage(converted->getPrimaryId(), KaRxObjectPtr(converted));
}

void convertFill(const CBaseAttrib& linkage, KaDgElement& element)
{
    auto converted = newElement<KaDgFillColorLinkage>();
    converted->setColorIndex(linkageAs<CFillAttrib>(linkage).fillColor);
    element.addLinkage(converted->getPrimaryId(), KaRxObjectPtr(converted));
}

void convertCustomStyle(const DG7Context& context, const CBaseAttrib& linkage, KaDgElement& element)
{
    // Another class is passed over silently here, where linkageAs would throw.
    const auto* style = dynamic_cast<const CCustStyleAttrib*>(&linkage);
    if (!style)
        return;
    const unsigned v8 = context.getLineStyleV8(style->GetCustLineStyleID() & kStyleIdMask);
    // Zero means the context has no style for this id; the element then keeps its line style, and
    // the scale, widths and shift are not carried over either.
    if (v8 == 0)
        return;
    if (auto* graphics = dynamic_cast<KaDgGraphicsElement*>(&element))
        graphics->setLineStyleEntryId(static_cast<std::int32_t>(v8));
    constexpr unsigned kScale = 0x1, kStartWidth = 0x8, kEndWidth = 0x10, kShift = 0x20;
    const unsigned flags = style->GetFlags();
    // Without one of these four flags there is nothing to modify, so no empty modification linkage
    // is added. Below, each value is set only if its own flag is on.
    if (!(flags & (kScale | kStartWidth | kEndWidth | kShift)))
        return;
    auto modification = newElement<KaDgLineStyleModificationLinkage>();
    if (flags & kScale)
        modification->setScale(style->GetScaleFactor());
    if (flags & kEndWidth)
        modification->setEndWidth(style->GetEndWidth());
    if (flags & kStartWidth)
        modification->setStartWidth(style->GetOriginWidth());
    if (flags & kShift)
        modification->setShift(style->GetShift());
    element.addLinkage(modification->getPrimaryId(), KaRxObjectPtr(modification));
}

// The body keeps a header of its own before what the database keeps; a body too short to hold it
// carries nothing, and is dropped. One without a byte cannot lose its header at all.
void convertStripped(const CBaseAttrib& linkage, KaDgElement& element)
{
    const KaBinaryData& body = linkageAs<CUnknownAttrib>(linkage).body;
    if (body.empty())
        throw KaError_InvalidIndex();
    if (body.size() < kStrippedBytes)
        return;
    // A body of exactly 8 bytes passes the test above and gives an empty linkage; one of 12 bytes
    // keeps its last 4.
    element.addLinkage(kStrippedLinkage, KaBinaryData(body.begin() + kStrippedBytes, body.end()));
}

// Copies the body unchanged under the linkage's own user id. The flag decides what another class
// means: an error for OLE linkages, a silent skip for ids that have no handler.
void convertRaw(const CBaseAttrib& linkage, KaDgElement& element, bool required)
{
    const auto* raw = dynamic_cast<const CUnknownAttrib*>(&linkage);
    if (!raw && required)
        throw KaError(eInvalidInput);
    if (raw)
        element.addLinkage(linkage.userId, raw->body);
}

void convertLinkage(DG7Context& context, const CBaseAttrib& linkage, KaDgElement& element)
{
    if (linkage.IsDMRSLinkage()) {
        // The reader makes up an empty database link for elements that have none.
        if (linkage.fromFrame)
            convertDatabaseLink(linkage, element);
        return;
    }
    switch (linkage.userId) {
    case kFillLinkage: return convertFill(linkage, element);
    // These three ids add nothing to the element.
    case kVertexLinkage:
    case kAssociationLinkage:
    case kTextLinkage: return;
    case kStrippedLinkage: return convertStripped(linkage, element);
    case kCustomStyleLinkage: return convertCustomStyle(context, linkage, element);
    case kPatternLinkage: return convertPattern(context, linkageAs<CPatternAttrib>(linkage), element);
    case kOleLinkage: return convertRaw(linkage, element, true);
    default: return convertRaw(linkage, element, false);
    }
}

} // namespace

void ConvertAttributes(DG7Context* context, I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element)
{
    const I_dgElemHeader* header = record ? record->GetElemHeaderItf() : nullptr;
    const I_dgDispElemHeader* display = header ? header->GetDispElemHeaderItf() : nullptr;
    // A record without a display header has no linkages to give, so this is a normal way out. A
    // throw further down leaves the linkages already added on the element.
    if (!display || !element)
        return;
    const CAttribData& linkages = *display->getAttribData();
    for (std::size_t i = 0; i < linkages.size(); ++i)
        convertLinkage(*context, *linkages.at(i), *element);
}

void initOleElementByCellHeader(KaDgElement* frame, KaDgElement* cell)
{
    CDGElementGeneral* frameImplementation = frame->implementation();
    const CDGElementGeneral* cellImplementation = cell->implementation();
    // A frame that has no database borrows the cell's before the fields are read in.
    if (frameImplementation && cellImplementation && !frameImplementation->database())
        frameImplementation->setDatabase(cellImplementation->database());
    const auto filer = kaCreate<KaDgCopyFiler>(KaMemoryStream::createNew(kOleStreamSize));
    cell->dwgOutFields(filer.get());
    // Writing leaves the filer at the end of the data, so it must go back to the start before the
    // frame reads the same fields in the same order.
    filer->seek(0, KaDgFileFiler::kSeekFromStart);
    frame->dwgInFields(filer.get());
    if (KaDgDatabase* database = cell->database()) {
        // The exchange puts the frame under the cell's id; afterwards the database pointer on the
        // frame's implementation is cleared. A cell outside any database skips both.
        database->exchangeElement(cell->elementId(), frame);
        if (frameImplementation)
            frameImplementation->setDatabase(nullptr);
    }
}

} // namespace Dgn7to8
