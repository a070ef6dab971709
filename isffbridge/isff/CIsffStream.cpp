/*
 * Turns the bytes of a design into element headers and typed values through one moving cursor. The
 * bytes sit in a private mapping, in the caller's buffer or in an owned vector, and the reading
 * code sees them as one span. Reading a header fixes where the element's body starts and ends; the
 * extraction operators then move the cursor through that body, and a read across `readLimit_`
 * throws. The 2D or 3D setting must be right before the values that depend on it are read, because
 * it changes how many bytes they take.
 */
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/TextOptions.h"

#include "host/root/KaSystemServices.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The image lies in large pages where the system has them, and goes back by whole ones.
constexpr std::uint64_t kLargePage = 2 << 20;

} // namespace

CIsffStream::Image CIsffStream::imageOf(const KaStreamBuf& source)
{
    Image image;
    image.length = static_cast<std::size_t>(source.length());
    // `mmap` refuses a length of zero, so an empty source yields null pages, which the constructor
    // turns into an empty span.
    if (image.length == 0)
        return image;
    void* pages = mmap(nullptr, image.length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw KaError(eOutOfMemory);
    image.pages = static_cast<std::uint8_t*>(pages);
    // Faulting in a large page costs about what one small page does; without them this is nothing.
    madvise(image.pages, image.length, MADV_HUGEPAGE);
    // `Image` has no destructor, so a failed read must unmap the pages here or they would leak.
    try {
        source.readAt(0, image.pages, image.length);
    } catch (...) {
        munmap(image.pages, image.length);
        throw;
    }
    return image;
}

CIsffStream::CIsffStream(const KaString& path)
    : CIsffStream(*karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting))
{}

CIsffStream::CIsffStream(const KaStreamBuf& source) : CIsffStream(imageOf(source)) {}

CIsffStream::CIsffStream(Image image)
    : image_(image), bytes_(image.pages, image.pages ? image.length : 0), readLimit_(bytes_.size())
{}

CIsffStream::~CIsffStream()
{
    if (image_.pages)
        munmap(image_.pages, image_.length);
}

void CIsffStream::releaseBefore(std::uint64_t position)
{
    if (!image_.pages)
        return;
    // Whole large pages of the mapping only: splitting one would cost more than it gives back.
    const auto start = reinterpret_cast<std::uintptr_t>(image_.pages);
    // Rounds the address down, not the offset, since the mapping need not start on a large page.
    // With the pages at 3 MiB and a position of 4 MiB, 7 MiB rounds to 6 MiB and `end` is 3 MiB.
    const std::uint64_t end =
        (start + std::min<std::uint64_t>(position, image_.length)) / kLargePage * kLargePage - start;
    // When the rounded address falls before the mapping, the subtraction wraps to a huge value,
    // which the first test catches. The second waits until at least one more large page can go.
    if (end > image_.length || end < image_.released + kLargePage)
        return;
    // The pages stay mapped and would read back as zeros: `seek` refuses to go back to them.
    madvise(image_.pages + image_.released, end - image_.released, MADV_DONTNEED);
    image_.released = end;
}

CIsffStream::CIsffStream(unsigned char* buffer, int length)
    : bytes_(buffer, buffer && length > 0 ? static_cast<std::size_t>(length) : 0), readLimit_(bytes_.size())
{}

CIsffStream::CIsffStream(std::vector<std::uint8_t> content)
    : owned_(std::move(content)), bytes_(owned_), readLimit_(bytes_.size())
{}

void CIsffStream::throwEndOfFile()
{
    throw KaError(eEndOfFile, "the design ends inside an element");
}

// Tells the two causes apart: a limit at the end of the bytes means that the file is cut short, a
// lower one that a field crosses into the next element.
void CIsffStream::throwPastLimit() const
{
    if (readLimit_ >= bytes_.size())
        throwEndOfFile();
    throw KaError(eInvalidInput, "a field passes the end of its element");
}

// Moves the cursor but not `readLimit_`, so after a jump beyond the open element reads throw until
// a header is read there. The end itself is a valid position.
void CIsffStream::seek(std::uint64_t position)
{
    if (position > bytes_.size())
        throwEndOfFile();
    if (position < image_.released)
        throw KaError(eInvalidInput, "the design's bytes there were released");
    position_ = position;
}

// Divides instead of multiplying, so a huge count cannot overflow: with 10 bytes left and a size
// of 4, a count of 2 passes and 3 throws. `size` must not be zero.
void CIsffStream::requireInElement(std::uint64_t count, std::uint64_t size)
{
    if (position_ > nextElement_ || count > (nextElement_ - position_) / size)
        throw KaError(eInvalidInput, "a count passes the end of its element");
}

void CIsffStream::SeekToNextEntity()
{
    if (nextElement_ < bytes_.size()) {
        position_ = nextElement_;
        return;
    }
    position_ = bytes_.size();
    throwEndOfFile();
}

// Returns a pointer to the one header that the stream holds, so the next header read overwrites
// what it points to.
CRecHeader* CIsffStream::GetNextRecHeader()
{
    if (header_.GetType() == CRecHeader::kEndOfDesignType)
        return &header_;
    SeekToNextEntity();
    return readRecHeader();
}

CRecHeader* CIsffStream::GetRecHeaderAt(std::uint64_t position)
{
    seek(position);
    if (position >= bytes_.size())
        throwEndOfFile();
    return readRecHeader();
}

CRecHeader* CIsffStream::readRecHeader()
{
    // The new header lies beyond the previous element's limit, so the limit is lifted before the
    // first word is read.
    readLimit_ = bytes_.size();
    header_.setHeaderWord(word());
    // The end marker is a single word with no length after it; the bounds of the element before it
    // stay in place.
    if (header_.GetType() == CRecHeader::kEndOfDesignType)
        return &header_;
    const std::uint16_t wordsToFollow = word();
    bodyStart_ = position_;
    // With the body at offset 104 and 20 words to follow, the next element starts at 144. This may
    // lie past the end of a truncated file, hence the smaller value for the limit.
    nextElement_ = bodyStart_ + 2 * std::uint64_t(wordsToFollow);
    readLimit_ = std::min<std::uint64_t>(nextElement_, bytes_.size());
    if (!header_.IsDeleted())
        ++elementCounter_;
    return &header_;
}

void CIsffStream::handBack()
{
    // The count goes back too: the element is counted again when it is read again, and counted twice
    // it would end a count of elements above it one element early.
    nextElement_ = bodyStart_ - 4;
    // Cursor and limit meet at the start of the four header bytes, so a field read throws until
    // the header has been read again.
    position_ = nextElement_;
    readLimit_ = nextElement_;
    if (!header_.IsDeleted())
        --elementCounter_;
}

double CIsffStream::getDouble(double scale)
{
    return int32() / (scale == -1.0 ? kScale : scale);
}

// The low half comes first. Two statements fix the order of the reads, which a single expression
// would leave open.
CIsffStream& CIsffStream::operator>>(std::uint64_t& value)
{
    value = le32();
    value |= std::uint64_t(le32()) << 32;
    return *this;
}

// Widens each byte as it is, without a code page, and steps over the zero byte. If there is none,
// the cursor stays where it was and `value` is left empty.
CIsffStream& CIsffStream::operator>>(KaString& value)
{
    value.clear();
    const std::uint64_t end = std::min<std::uint64_t>(nextElement_, bytes_.size());
    for (std::uint64_t at = position_; at < end; ++at) {
        if (bytes_[at] == 0) {
            for (std::uint64_t i = position_; i < at; ++i)
                value.push_back(static_cast<wchar_t>(bytes_[i]));
            position_ = at + 1;
            return *this;
        }
    }
    throw KaError(eInvalidInput, "a text runs past the end of its element");
}

CIsffStream& CIsffStream::operator>>(CLimitedString& value)
{
    const auto width = static_cast<std::size_t>(std::max(value.maximum, 0));
    require(width);
    value.text.clear();
    const std::uint8_t* field = bytes_.data() + position_;
    std::size_t length = 0;
    while (length < width && field[length] != 0)
        value.text.push_back(static_cast<wchar_t>(field[length++]));
    value.stored.clear();
    value.storedText.clear();
    // Non-zero bytes behind the terminator would be lost with the text alone, so the whole field
    // is kept next to the text it came with. A field of `A`, `B`, 0, 0, `C`, 0 gives the text `AB`
    // and six stored bytes.
    if (std::any_of(field + length, field + width, [](std::uint8_t byte) { return byte != 0; })) {
        value.stored = KaBinaryData(field, field + width);
        value.storedText = value.text;
    }
    position_ += width;
    return *this;
}

CIsffStream& CIsffStream::operator>>(HN_VERTEX& value)
{
    value.x = int32() / kScale;
    value.y = int32() / kScale;
    value.z = is3D_ ? int32() / kScale : 0.0;
    return *this;
}

CIsffStream& CIsffStream::operator>>(CLPoint2D& value)
{
    value.x = int32() / kScale;
    value.y = int32() / kScale;
    return *this;
}

CIsffStream& CIsffStream::operator>>(CLPoint3D& value)
{
    value.x = int32() / kScale;
    value.y = int32() / kScale;
    value.z = int32() / kScale;
    return *this;
}

// Plain little-endian values, unlike the other integer points: the bytes 01 00 02 00 are 131073
// here and 65538 through `int32`. The cast to signed keeps negative coordinates negative.
CIsffStream& CIsffStream::operator>>(CL1Point3D& value)
{
    value.x = static_cast<std::int32_t>(le32()) / kScale;
    value.y = static_cast<std::int32_t>(le32()) / kScale;
    value.z = static_cast<std::int32_t>(le32()) / kScale;
    return *this;
}

CIsffStream& CIsffStream::operator>>(CFPoint& value)
{
    value.x = dfloat() / kScale;
    value.y = dfloat() / kScale;
    value.z = is3D_ ? dfloat() / kScale : 0.0;
    return *this;
}

CIsffStream& CIsffStream::operator>>(CFPoint3D& value)
{
    value.x = dfloat();
    value.y = dfloat();
    value.z = dfloat();
    return *this;
}

// Starts from the default matrix, because a 2D design stores just the upper left four entries, row
// by row.
CIsffStream& CIsffStream::operator>>(CTransformation& value)
{
    value = CTransformation();
    const int size = is3D_ ? 3 : 2;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            value.m[row][column] = int32() / 214748.36475;
    }
    return *this;
}

CIsffStream& CIsffStream::operator>>(CTransformation3D& value)
{
    value = CTransformation3D();
    const int size = is3D_ ? 3 : 2;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            value.m[row][column] = dfloat();
    }
    // A 2D design has further bytes after its four entries. They are kept together with the
    // entries they were read with.
    if (!is3D_) {
        read(value.skipped.data(), value.skipped.size());
        value.skippedAfter = {value.m[0][0], value.m[0][1], value.m[1][0], value.m[1][1]};
    }
    return *this;
}

CIsffStream& CIsffStream::operator>>(CMatrix33& value)
{
    if (is3D_) {
        std::array<std::int32_t, 4> stored;
        for (std::int32_t& component : stored)
            component = int32();
        isff::setStoredQuaternion(value, stored);
    } else {
        isff::setStoredAngle(value, int32());
    }
    return *this;
}

CIsffStream& CIsffStream::operator>>(KaBinaryData& value)
{
    if (!value.empty())
        read(value.data(), value.size());
    return *this;
}

CIsffStream& CIsffStream::operator>>(CBaseAttrib& linkage)
{
    linkage.wordsToFollow = byte();
    linkage.flags = byte();
    linkage.userId = word();
    return *this;
}

CIsffStream& CIsffStream::operator>>(HN_VERTEX_ATTR& entry)
{
    entry.x = static_cast<std::int16_t>(word());
    entry.y = static_cast<std::int16_t>(word());
    entry.z = is3D_ ? static_cast<std::int16_t>(word()) : 0;
    return *this;
}
