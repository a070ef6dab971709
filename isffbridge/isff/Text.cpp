/*
 * Converts text elements and text nodes between their stored form and the values that callers
 * edit. A line's bytes are decoded through its font when read and kept, so that storedText can
 * return them while they still decode to the current text. A text node stores only its own header
 * here; its lines are nested records, written after it, and the node's length and count are filled
 * in once they are out. Text options live in the attribute data rather than in the elements.
 */
#include "isffbridge/isff/Text.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"

#include "host/design/KaDgV7FontsMapper.h"
#include "host/root/KaCharMapper.h"
#include "host/root/KaPlatformStreamer.h"

namespace {

// Second byte after kEscape: FF FE starts UTF-16 with the low byte first, FF FD starts multibyte
// text stored in swapped pairs.
constexpr std::uint8_t kWideMark = 0xFE;
constexpr std::uint8_t kMultiByteMark = 0xFD;
constexpr std::uint8_t kEscape = 0xFF;
// The text and field counts are stored in one byte each.
constexpr std::size_t kMaxCount = 255;

// Two marks with nothing after them are not an escape: FF FE alone reads as two plain characters.
bool hasEscape(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 3 && bytes[0] == kEscape && (bytes[1] == kWideMark || bytes[1] == kMultiByteMark);
}

// Without an escape each byte becomes the character of the same code, 0 to 255. In the UTF-16 form
// an odd last byte is dropped by the division: 5 bytes give (5 - 2) / 2 = 1 unit.
KaString decodedText(const std::vector<std::uint8_t>& bytes, unsigned char font)
{
    if (bytes.size() >= 3 && bytes[0] == kEscape && bytes[1] == kWideMark)
        return KaPlatformStreamer::getUnicodeStrFromBuffer(bytes.data() + 2, (bytes.size() - 2) / 2);
    if (bytes.size() >= 3 && bytes[0] == kEscape && bytes[1] == kMultiByteMark) {
        if (bytes.size() % 2 != 0)
            kaThrowInvalidIndex(); // the last byte has no partner
        // The bytes of each pair change places before conversion: 42 41 becomes 41 42. The even
        // size checked above leaves no byte without a partner.
        std::vector<char> swapped(bytes.begin() + 2, bytes.end());
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        // The code page comes from the name of the font, so the same bytes can decode to different
        // text under another font number. A font without a name gives an undefined code page.
        const KaString fontName = KaDgV7FontsMapper::getFontName(font);
        const KaCodePage codePage =
            fontName.empty() ? KaCodePage::Undefined : KaCharMapper::getCpByBigFont(fontName);
        KaArray<wchar_t> wide;
        KaCharMapper::multiByteToWideChar(codePage, swapped.data(), swapped.size(), wide);
        return KaString(wide.begin(), wide.end());
    }
    return KaString(bytes.begin(), bytes.end());
}

} // namespace

CIsffText::CIsffText() : CDispHeader(KaDgElement::kText, 1) {}

CIsffText::CIsffText(const CRecHeader& header) : CDispHeader(header) {}

// Null leaves the rotation as it is.
void CIsffText::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        rotation_ = *rotation;
}

void CIsffText::GetTextOptions(DG_TEXT_OPTIONS& options) const
{
    getAttribData()->GetTextOptions(options);
}

void CIsffText::SetTextOptions(const DG_TEXT_OPTIONS& options)
{
    getAttribData()->SetTextOptions(options);
    // The options are stored as a text linkage in the attribute data, so the header flag is raised
    // once that linkage is found. The lookup has to follow the call that sets the options.
    if (getAttribData()->FindAttributeConst(kTextLinkage, false))
        SetProperties(GetProperties() | kHasAttributes);
}

// New fields are zero-filled; a smaller count drops fields from the end.
bool CIsffText::SetEdFieldCount(int count)
{
    if (count < 0)
        return false;
    fields_.resize(static_cast<std::size_t>(count));
    return true;
}

bool CIsffText::SetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field)
{
    if (index >= fields_.size())
        return false;
    fields_[index] = field;
    return true;
}

bool CIsffText::GetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field) const
{
    if (index >= fields_.size())
        return false;
    field = fields_[index];
    return true;
}

// The kept bytes are checked by decoding them again, so neither SetText nor SetFontID has to clear
// them. Text that was stored in a longer form than it needs also keeps that form until it is
// edited.
std::vector<std::uint8_t> CIsffText::storedText() const
{
    // A multibyte text reads through the code page of its font, so the font is asked again.
    if (!bytesAsRead_.empty() && decodedText(bytesAsRead_, font_) == text_)
        return bytesAsRead_;
    std::vector<std::uint8_t> bytes;
    bool wide = false;
    for (const wchar_t character : text_) {
        // Once a character above 0xFF is met, the bytes gathered here are cut short and useless;
        // they are replaced below.
        wide = wide || static_cast<std::uint32_t>(character) > 0xFF;
        bytes.push_back(static_cast<std::uint8_t>(character));
    }
    // Text that would read as escaped, or that one byte a character cannot hold, goes as UTF-16.
    if (!wide && !hasEscape(bytes))
        return bytes;
    bytes = {kEscape, kWideMark};
    // U+0100 goes out as 00 01. A character above U+FFFF takes two units, hence four bytes.
    for (const char16_t unit : KaCharMapper::toUtf16(text_)) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

void CIsffText::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    font_ = stream.byte();
    justification_ = stream.byte();
    width_ = stream.getDouble();
    height_ = stream.getDouble();
    CMatrix33 rotation;
    stream >> rotation;
    isff::toTransform(rotation, rotation_);
    stream >> origin_;
    const std::uint8_t count = stream.byte();
    fieldCountAsRead_ = stream.byte();
    // Fields take three bytes each: 10 text bytes and 2 fields need 16. The check comes before the
    // buffers are sized and read.
    stream.requireInElement(count + 3u * fieldCountAsRead_, 1);
    std::vector<std::uint8_t> bytes(count);
    stream.read(bytes.data(), bytes.size());
    // Needs font_, read above, and has to come before the bytes are moved away.
    text_ = decodedText(bytes, font_);
    bytesAsRead_ = std::move(bytes);
    fields_.resize(fieldCountAsRead_);
    for (TEXT_ED_FIELD& field : fields_)
        stream.read(field.values, sizeof field.values);
    // Three bytes a field have the same parity as the field count, so adding the counts is enough:
    // 4 text bytes and 1 field make 7 bytes, and 4 + 1 is odd as well. The pad is skipped when the
    // body ends there.
    if ((count + fieldCountAsRead_) % 2 != 0 && stream.position() < bodyEnd)
        padAsRead_ = stream.byte();
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffText::write(CIsffOutStream& stream) const
{
    const std::vector<std::uint8_t> bytes = storedText();
    // Checked before any output. The UTF-16 form spends two bytes on its marks, so it holds at
    // most 126 units: 2 + 2 * 126 = 254.
    if (bytes.size() > kMaxCount || fields_.size() > kMaxCount)
        throw KaError(eInvalidInput, "a text is too long for one element");
    writeDisplayHeader(stream);
    stream.byte(font_);
    stream.byte(justification_);
    stream.scaled(width_);
    stream.scaled(height_);
    stream << isff::toMatrix(rotation_) << origin_;
    stream.byte(static_cast<std::uint8_t>(bytes.size()));
    // The fields held, not the count read: that would drop fields added since, or run past the end of
    // those that are left.
    stream.byte(static_cast<std::uint8_t>(fields_.size()));
    stream.write(bytes.data(), bytes.size());
    for (const TEXT_ED_FIELD& field : fields_)
        stream.write(field.values, sizeof field.values);
    // The pad read is reused only while the text bytes and field count are those it followed;
    // otherwise it is zero.
    if ((bytes.size() + fields_.size()) % 2 != 0)
        stream.byte(bytes == bytesAsRead_ && fields_.size() == fieldCountAsRead_ ? padAsRead_ : 0);
    stream << tail_;
    stream.WriteAttributes(*this);
}

CIsffTextNode::CIsffTextNode() : CDispHeader(KaDgElement::kTextNode, 1) {}

CIsffTextNode::CIsffTextNode(const CRecHeader& header) : CDispHeader(header) {}

// The record list starts empty and is filled by copyRecordsFrom in the body. Members are copied by
// name, so a new one must be added here or clone() will lose its value.
CIsffTextNode::CIsffTextNode(const CIsffTextNode& other)
    : CDispHeader(other), I_dgTextNode(other), CIsffRecordsList(), stringsCount_(other.stringsCount_),
      number_(other.number_), maxLength_(other.maxLength_), font_(other.font_),
      justification_(other.justification_), lineSpacing_(other.lineSpacing_),
      lengthMultiplier_(other.lengthMultiplier_), heightMultiplier_(other.heightMultiplier_),
      rotation_(other.rotation_), origin_(other.origin_)
{
    copyRecordsFrom(other);
}

// Counts stored bytes, escape marks included: two plain characters count 2, but two characters
// above 0xFF that need one unit each count 2 + 4 = 6. Records that are not CIsffText are passed
// over, and the result is capped to fit its byte.
unsigned char CIsffTextNode::GetMaxUsedLength() const
{
    std::size_t longest = 0;
    for (const auto& record : *this) {
        if (const auto* text = dynamic_cast<const CIsffText*>(record.get()))
            longest = std::max(longest, text->storedText().size());
    }
    return static_cast<unsigned char>(std::min(longest, kMaxCount));
}

void CIsffTextNode::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        rotation_ = *rotation;
}

void CIsffTextNode::GetTextOptions(DG_TEXT_OPTIONS& options) const
{
    getAttribData()->GetTextOptions(options);
}

void CIsffTextNode::SetTextOptions(const DG_TEXT_OPTIONS& options)
{
    getAttribData()->SetTextOptions(options);
    if (getAttribData()->FindAttributeConst(kTextLinkage, false))
        SetProperties(GetProperties() | kHasAttributes);
}

// Only the node's own header is read. The lines are not touched here; stringsCount_ is kept for
// nestedBound, which gives it as the bound for the nested records.
void CIsffTextNode::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    stream.word(); // the total length, which the children's own frames tell
    stringsCount_ = stream.word();
    number_ = stream.word();
    maxLength_ = stream.byte();
    stream.byte(); // the longest line, which the lines tell
    font_ = stream.byte();
    justification_ = stream.byte();
    lineSpacing_ = stream.int32();
    lengthMultiplier_ = stream.int32();
    heightMultiplier_ = stream.int32();
    CMatrix33 rotation;
    stream >> rotation;
    isff::toTransform(rotation, rotation_);
    stream >> origin_;
}

void CIsffTextNode::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    // The total and the line count are not known until the lines are written, so zeros hold their
    // places and both positions are kept for patching.
    const std::uint64_t totalAt = stream.GetFilePosition();
    stream.word(0);
    const std::uint64_t countAt = stream.GetFilePosition();
    stream.word(0);
    stream.word(number_);
    stream.byte(maxLength_);
    stream.byte(GetMaxUsedLength());
    stream.byte(font_);
    stream.byte(justification_);
    stream.int32(lineSpacing_);
    stream.int32(lengthMultiplier_);
    stream.int32(heightMultiplier_);
    stream << isff::toMatrix(rotation_) << origin_;
    // The node's attributes go before its lines, as part of the node's own element.
    stream.WriteAttributes(*this);
    const std::uint32_t written = isff::writeNested(stream, *this);
    stream.patchWord(countAt, written);
    // The total counts the 16-bit words after itself, lines included: if 100 bytes follow the
    // total, the position is totalAt + 102 and the result is 50. It must be taken before anything
    // else is written.
    stream.patchWord(totalAt, (stream.GetFilePosition() - totalAt - 2) / 2);
}
