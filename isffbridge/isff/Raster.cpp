/*
 * Reads and writes embedded images, stored as a header element with raster data elements nested
 * after it. The header's length covers itself and its nested elements, so write leaves room for it
 * and patches it once they are out, while read turns it into the end position that nestedBound
 * reports. The data element decides from its format how many bytes to take, and its bytes pass
 * through setBinaryData, which keeps their number even.
 */
#include "isffbridge/isff/Raster.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"

// Written by hand, so a new field must be added to this list or copies will lose it. The records
// list starts empty and is filled by copyRecordsFrom.
CIsffRasterHeader::CIsffRasterHeader(const CIsffRasterHeader& other)
    : CDispHeader(other), I_dgRasterHeader(other), CIsffRecordsList(), flags_(other.flags_),
      foreground_(other.foreground_), background_(other.background_), columns_(other.columns_),
      rows_(other.rows_), valueKept_(other.valueKept_), doubleKept_(other.doubleKept_), scale_(other.scale_),
      origin_(other.origin_), points_(other.points_), end_(other.end_)
{
    copyRecordsFrom(other);
}

void CIsffRasterHeader::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    const auto length = static_cast<std::uint32_t>(stream.int32());
    // The length counts 16-bit words from just after the length field, so a length of 50 puts the
    // end 100 bytes further on.
    end_ = static_cast<long>(stream.position() + 2 * std::uint64_t(length));
    flags_ = stream.word();
    background_ = stream.byte();
    foreground_ = stream.byte();
    columns_ = stream.word();
    rows_ = stream.word();
    valueKept_ = stream.biased();
    doubleKept_ = stream.dfloat();
    const double scale = stream.dfloat();
    stream >> origin_;
    scale_ = scale / stream.scale();
    const std::uint16_t count = stream.word();
    // Checked before the resize, at 12 bytes a point in 3D and 8 in 2D.
    stream.requireInElement(count, stream.is3D() ? 12 : 8);
    points_.resize(count);
    for (CLPoint& point : points_)
        stream >> point;
}

void CIsffRasterHeader::write(CIsffOutStream& stream) const
{
    // The point count is stored as one word; testing it first means that nothing is written for a
    // header that cannot be stored.
    if (points_.size() > isff::kMaxWord)
        throw KaError(eInvalidInput, "a raster header is too long for the design format");
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.int32(0);
    stream.word(flags_);
    stream.byte(background_);
    stream.byte(foreground_);
    stream.word(columns_);
    stream.word(rows_);
    stream.biased(valueKept_);
    stream.dfloat(doubleKept_);
    stream.dfloat(scale_ * stream.scale());
    stream << origin_;
    stream.word(static_cast<std::uint16_t>(points_.size()));
    for (const CLPoint& point : points_)
        stream << point;
    stream.WriteAttributes(*this);
    isff::writeNested(stream, *this);
    // Has to follow the nested elements. The 4 bytes of the length field do not count: 104 bytes
    // from lengthAt give 50.
    stream.patchInt(lengthAt, static_cast<std::uint32_t>((stream.GetFilePosition() - lengthAt - 4) / 2));
}

// Leaves pixels_ alone, so in the counted format the caller sets the matching count as well.
void CIsffRasterData::setBinaryData(const KaBinaryData& data)
{
    data_ = data;
    if (data_.size() % 2 != 0)
        data_.push_back(0);
}

/// The data runs to the element's linkages, which are written again after it, or else to its end.
std::uint64_t CIsffRasterData::wholeDataLength(const CIsffStream& stream, std::uint64_t linkagesAt)
{
    if (linkagesAt < stream.position())
        return stream.bytesLeftInElement();
    // At position 100, with linkages at 160 and 200 bytes left, the data is 60 bytes long.
    return std::min(linkagesAt - stream.position(), stream.bytesLeftInElement());
}

void CIsffRasterData::read(CIsffStream& stream)
{
    const std::uint64_t linkagesAt = readDisplayHeader(stream);
    flags_ = stream.word();
    background_ = stream.byte();
    foreground_ = stream.byte();
    offsetX_ = stream.word();
    offsetY_ = stream.word();
    pixels_ = stream.word();
    // Stays zero for the other formats, which leaves the data empty. In the counted format a pixel
    // is one byte: 5 pixels read 5 bytes and keep 6, while pixels_ remains 5.
    std::uint64_t count = 0;
    if (format() == kCounted)
        count = pixels_;
    else if (format() == kWhole)
        count = wholeDataLength(stream, linkagesAt);
    stream.requireInElement(count, 1);
    KaBinaryData bytes(count);
    stream >> bytes;
    setBinaryData(bytes);
}

void CIsffRasterData::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    stream.word(flags_);
    stream.byte(background_);
    stream.byte(foreground_);
    stream.word(offsetX_);
    stream.word(offsetY_);
    stream.word(pixels_);
    stream << data_;
    stream.WriteAttributes(*this);
}
