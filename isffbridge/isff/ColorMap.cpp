/*
 * Reads and writes two records: the colour palette with its description, and the window rectangles
 * of the views. In both, the display header comes first and yields the end of the body, and what
 * the model does not interpret is kept for writing back. The palette is always written from its
 * fields, the views from the bytes read as long as no rectangle has changed.
 */
#include "isffbridge/isff/ColorMap.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

namespace {

// The number of characters in kDefaultDescription, so a new map writes the text without its
// padding.
constexpr std::uint16_t kDefaultDescriptionLength = 25;
constexpr std::size_t kDescriptionWidth = 64;
const KaString kDefaultDescription = L"user attached from dialog";

/// The words of a view layout around its rectangles, as the writer fills them.
constexpr std::uint16_t kLayoutMark = 1024;
constexpr std::size_t kSlotWords = 10;

// One field order for both directions: io fills the rectangle from an input stream and writes it
// to an output stream.
template <class Archive, class Rect>
void rectLayout(Archive& ar, Rect& rect)
{
    ar.io(rect.left);
    ar.io(rect.top);
    ar.io(rect.right);
    ar.io(rect.bottom);
}

bool isOpen(const I_dgMSViewsLayout::RECT& rect)
{
    // The coordinates are taken as signed: a left edge of 0xFFF6 is -10, so with a right edge of
    // 20 the width is 30.
    const std::int64_t width = static_cast<std::int16_t>(rect.right) - static_cast<std::int16_t>(rect.left);
    const std::int64_t height = static_cast<std::int16_t>(rect.bottom) - static_cast<std::int16_t>(rect.top);
    return width * height > 0;
}

} // namespace

CIsffColorMap::CIsffColorMap()
    : CDispHeader(KaDgElement::kGroupData, 1), descriptionLength_(kDefaultDescriptionLength)
{
    description_ = kDefaultDescription;
    description_.resize(kDescriptionWidth, L' ');
}

CIsffColorMap::CIsffColorMap(const CRecHeader& header) : CIsffColorMap()
{
    setHeaderWord(header.headerWord());
}

int CIsffColorMap::SetColors(int start, int count, const PaletteEntry* entries)
{
    // Subtracting start avoids the overflow that start + count could have: from 250, a count of 6
    // passes and 7 is refused.
    if (count < 1 || start < 0 || count > static_cast<int>(kColors) - start || !entries)
        return 0;
    std::copy(entries, entries + count, palette_.begin() + start);
    return 0;
}

void CIsffColorMap::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    selector_ = stream.word();
    for (PaletteEntry& entry : palette_)
        stream.read(entry.components, sizeof entry.components);
    descriptionLength_ = stream.word();
    // The length comes from the file, so it is checked against the element before the loop relies
    // on it.
    stream.requireInElement(descriptionLength_, 1);
    description_.clear();
    for (std::uint16_t i = 0; i < descriptionLength_; ++i)
        description_.push_back(static_cast<wchar_t>(stream.byte()));
    if (description_.size() < kDescriptionWidth)
        description_.resize(kDescriptionWidth, L' ');
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffColorMap::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    stream.word(selector_);
    for (const PaletteEntry& entry : palette_)
        stream.write(entry.components, sizeof entry.components);
    // The length word says how much of the description the reader takes.
    stream.word(descriptionLength_);
    for (std::size_t i = 0; i < descriptionLength_; ++i)
        stream.byte(static_cast<std::uint8_t>(i < description_.size() ? description_[i] : L' '));
    stream << tail_;
    stream.WriteAttributes(*this);
}

const I_dgMSViewsLayout::RECT& CIsffMicroStationViews::GetViewRectAt(int index) const
{
    if (index < 0 || index >= kViews)
        kaThrowInvalidIndex();
    return views_[static_cast<std::size_t>(index)];
}

void CIsffMicroStationViews::SetViewRectAt(int index, const RECT& rect)
{
    if (index < 0 || index >= kViews)
        kaThrowInvalidIndex();
    views_[static_cast<std::size_t>(index)] = rect;
}

void CIsffMicroStationViews::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = header_.readDisplayHeader(stream);
    const std::uint64_t start = stream.position();
    // Takes the whole body as raw bytes first; the seek then goes back to pick out the rectangles.
    wordsAsRead_ = CDisplayHeaderOnly::readBodyTail(stream, bodyEnd);
    stream.seek(start);
    // The differences are of word numbers, two bytes each: from word 18 this skips 20 words to the
    // work space at word 38, which ends before word 42.
    stream.gap(2 * (38 - 18));
    rectLayout(stream, workSpace_);
    stream.gap(2 * (54 - 42));
    for (RECT& view : views_) {
        const std::uint16_t open = stream.word();
        stream.gap(2 * 5);
        if (open)
            rectLayout(stream, view);
        else
            stream.gap(2 * 4);
    }
    // Taken after parsing, as the state that write compares with to see whether the raw words
    // still hold.
    workSpaceAsRead_ = workSpace_;
    viewsAsRead_ = views_;
}

void CIsffMicroStationViews::write(CIsffOutStream& stream) const
{
    // Works on a copy because write is const and the header word in force is that of this record,
    // not of header_.
    CDisplayHeaderOnly header(header_);
    header.setHeaderWord(headerWord());
    header.writeDisplayHeader(stream);
    // Without words from a file there is nothing to repeat, and the body is built from the
    // rectangles.
    if (!wordsAsRead_.empty() && workSpace_ == workSpaceAsRead_ && views_ == viewsAsRead_) {
        stream << wordsAsRead_;
        stream.WriteAttributes(header);
        return;
    }
    stream.word(kLayoutMark);
    stream.zeros(2 * (34 - 19));
    stream.word(1);
    stream.zeros(2 * (38 - 35));
    rectLayout(stream, workSpace_);
    stream.zeros(2 * (54 - 42));
    for (const RECT& view : views_) {
        stream.word(isOpen(view) ? 1 : 0);
        stream.zeros(2 * 5);
        rectLayout(stream, view);
    }
    // Eight views of ten words from word 54 end at word 134, where this filler begins.
    stream.zeros(2 * (294 - 134));
    stream.word(1);
    stream.zeros(2 * 7);
    stream.WriteAttributes(header);
    static_assert(kSlotWords == 1 + 5 + 4);
}
