#include "isffbridge/isff/CIsffOutStream.h"

#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/TextOptions.h"

#include "host/root/KaFileReplacement.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr const char* kCoordinateOutOfRange = "a coordinate is out of the range of the design format";
/// The header word that ends a design, which is padded with zeros to a whole block.
constexpr std::uint16_t kEndOfDesignWord = 0xFFFF;
constexpr std::uint64_t kBlockBytes = 512;

} // namespace

CIsffOutStream::CIsffOutStream(unsigned char* buffer, int length)
    : external_(buffer), externalLength_(buffer && length > 0 ? static_cast<std::size_t>(length) : 0)
{}

CIsffOutStream::~CIsffOutStream() = default;

void CIsffOutStream::DefinitionDeleter::operator()(CIsffSharedCellDef* definition) const
{
    delete definition;
}

CIsffSharedCellDef* CIsffOutStream::GetSharedCellDefByIndex(unsigned long index) const
{
    return index < sharedCellDefs_.size() ? sharedCellDefs_[index].get() : nullptr;
}

void CIsffOutStream::AddSharedCellDef(CIsffSharedCellDef* definition)
{
    sharedCellDefs_.emplace_back(definition);
}

void CIsffOutStream::RemoveSharedCellDefs()
{
    sharedCellDefs_.clear();
}

std::int32_t CIsffOutStream::checkedInt(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw KaError(eInvalidInput, "a value is out of the range of its field");
    return static_cast<std::int32_t>(value);
}

std::uint8_t* CIsffOutStream::reserve(std::size_t count)
{
    if (external_) {
        if (count > externalLength_ - std::min<std::size_t>(position_, externalLength_))
            throw KaError(eEndOfFile, "the buffer is full");
        return external_ + position_;
    }
    if (owned_.capacity() - std::min<std::size_t>(position_, owned_.capacity()) < count) {
        constexpr std::uint64_t kMostHeld = std::uint64_t{1} << 48;
        if (count > kMostHeld - std::min(position_, kMostHeld))
            throw KaError(eOutOfMemory, "a design too long to hold in memory");
        try {
            owned_.reserve(position_ + count, length_);
        } catch (const std::bad_alloc&) {
            throw KaError(eOutOfMemory, "no memory for the design being written");
        }
    }
    return owned_.data() + position_;
}

void CIsffOutStream::SetFilePosition(unsigned long position)
{
    if (position > length_)
        throw KaError(eEndOfFile, "a seek past the end of the design");
    position_ = position;
}

void CIsffOutStream::patchWord(std::uint64_t position, std::uint64_t value)
{
    if (value > isff::kMaxWord)
        throw KaError(eInvalidInput, "an element is too long for the design format");
    const std::uint64_t end = position_;
    position_ = position;
    word(static_cast<std::uint16_t>(value));
    position_ = end;
}

void CIsffOutStream::patchInt(std::uint64_t position, std::uint32_t bits)
{
    const std::uint64_t end = position_;
    position_ = position;
    int32(static_cast<std::int32_t>(bits));
    position_ = end;
}

void CIsffOutStream::zeros(std::size_t count)
{
    static constexpr std::uint8_t kZeros[64] = {};
    while (count > 0) {
        const std::size_t step = std::min(count, sizeof kZeros);
        write(kZeros, step);
        count -= step;
    }
}

void CIsffOutStream::dfloat(double value)
{
    std::uint8_t bytes[8];
    if (!isff::doubleToDFloat(value, bytes))
        throw KaError(eInvalidInput, "a double is out of the range of the design format");
    write(bytes, 8);
}

void CIsffOutStream::scaled(double value)
{
    int32(isff::storedInt32(value * kScale, kCoordinateOutOfRange));
}

void CIsffOutStream::scaledInts(const double* values, std::size_t count)
{
    // Straight into the output: a run of coordinates needs no buffer of its own.
    std::uint8_t* bytes = measuring_ ? nullptr : reserve(4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto bits =
            static_cast<std::uint32_t>(isff::storedInt32(values[i] * kScale, kCoordinateOutOfRange));
        if (!bytes)
            continue;
        halvex::storeLittle(bytes + 4 * i, static_cast<std::uint16_t>(bits >> 16));
        halvex::storeLittle(bytes + 4 * i + 2, static_cast<std::uint16_t>(bits));
    }
    advance(4 * count);
}

void CIsffOutStream::WriteRecHeader(const CRecHeader& record)
{
    header_.setHeaderWord(record.headerWord());
    if (bodyStart_ != 0 && position_ > bodyStart_)
        UpdateRecHeader();
    std::uint16_t word = record.headerWord();
    if (record.GetType() != KaDgElement::kDesignFileHeader) {
        if (complexDepth_ >= 1)
            word |= CRecHeader::kComplexBit;
        else if (record.IsKnownRecordType()) // an element kept raw keeps its header word as read
            word &= ~CRecHeader::kComplexBit;
    }
    this->word(word);
    this->word(0);
    bodyStart_ = position_;
    indexPending_ = false;
    ++elementCount_;
}

void CIsffOutStream::UpdateRecHeader()
{
    if (bodyStart_ == 0)
        return;
    std::uint64_t end = position_;
    if ((end - bodyStart_) % 2 != 0) {
        byte(0);
        ++end;
    }
    const std::uint64_t words = (end - bodyStart_) / 2;
    if (words > isff::kMaxWord)
        throw KaError(eInvalidInput, "an element is too long for the design format");
    position_ = bodyStart_ - 2;
    word(static_cast<std::uint16_t>(words));
    if (indexPending_) {
        position_ = indexPosition_ - 2;
        word(static_cast<std::uint16_t>((end - indexPosition_) / 2));
        indexPending_ = false;
    }
    position_ = end;
    bodyStart_ = 0;
}

void CIsffOutStream::WriteAttributes(const CDispHeader& record)
{
    indexPending_ = false;
    if (position_ % 2 != 0)
        byte(0);
    const std::uint64_t end = position_;
    std::uint64_t words = (end - indexPosition_) / 2;
    if (words > isff::kMaxWord)
        throw KaError(eInvalidInput, "an element is too long for the design format");
    // Without linkages the index means nothing; one read that points inside the element stays for as
    // long as the element keeps its length.
    const std::uint16_t stored = record.indexWithoutLinkages();
    if (!(record.GetProperties() & I_dgDispElemHeader::kHasAttributes) && stored != 0 && stored < words &&
        words == record.wordsAfterIndexAsRead())
        words = stored;
    position_ = indexPosition_ - 2;
    word(static_cast<std::uint16_t>(words));
    position_ = end;
    if (record.GetProperties() & I_dgDispElemHeader::kHasAttributes)
        record.getAttribData()->write(*this);
}

CIsffOutStream& CIsffOutStream::operator<<(const CIsffTermination&)
{
    UpdateRecHeader();
    word(kEndOfDesignWord);
    if (position_ % kBlockBytes != 0)
        zeros(kBlockBytes - position_ % kBlockBytes);
    return *this;
}

void CIsffOutStream::commit()
{
    KaFileReplacement replacement(path_);
    replacement.stream()->putBytes(owned_.data(), length_);
    replacement.commit();
}

CIsffOutStream& CIsffOutStream::operator<<(std::uint64_t value)
{
    le32(static_cast<std::uint32_t>(value));
    le32(static_cast<std::uint32_t>(value >> 32));
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const KaString& value)
{
    for (const wchar_t character : value) {
        const auto stored = static_cast<std::uint8_t>(character);
        if (stored == 0)
            throw KaError(eInvalidInput, "a text holds a character that the design format takes for its end");
        byte(stored);
    }
    byte(0);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CLimitedString& value)
{
    const auto width = static_cast<std::size_t>(std::max(value.maximum, 0));
    if (!value.stored.empty() && value.stored.size() == width && value.text == value.storedText)
        return *this << value.stored;
    const std::size_t count = std::min(width, value.text.size());
    for (std::size_t i = 0; i < count; ++i)
        byte(static_cast<std::uint8_t>(value.text[i]));
    zeros(width - count);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const HN_VERTEX& value)
{
    scaled(value.x);
    scaled(value.y);
    if (is3D_)
        scaled(value.z);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CLPoint2D& value)
{
    scaled(value.x);
    scaled(value.y);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CLPoint3D& value)
{
    scaled(value.x);
    scaled(value.y);
    scaled(value.z);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CL1Point3D& value)
{
    for (const double coordinate : {value.x, value.y, value.z})
        le32(static_cast<std::uint32_t>(isff::storedInt32(coordinate * kScale, kCoordinateOutOfRange)));
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CFPoint& value)
{
    dfloat(value.x * kScale);
    dfloat(value.y * kScale);
    if (is3D_)
        dfloat(value.z * kScale);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CFPoint3D& value)
{
    dfloat(value.x);
    dfloat(value.y);
    dfloat(value.z);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CTransformation& value)
{
    const int size = is3D_ ? 3 : 2;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            int32(isff::storedInt32(214748.36475 * value.m[row][column],
                                    "a transformation is out of the range of the design format"));
    }
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CTransformation3D& value)
{
    const int size = is3D_ ? 3 : 2;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            dfloat(value.m[row][column]);
    }
    if (is3D_)
        return *this;
    const std::array<double, 4> entries = {value.m[0][0], value.m[0][1], value.m[1][0], value.m[1][1]};
    if (entries == value.skippedAfter)
        write(value.skipped.data(), value.skipped.size());
    else
        zeros(value.skipped.size());
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CMatrix33& value)
{
    if (is3D_) {
        for (const std::int32_t component : isff::storedQuaternion(value))
            int32(component);
    } else {
        int32(isff::storedAngle(value));
    }
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const CBaseAttrib& linkage)
{
    byte(linkage.wordsToFollow);
    byte(linkage.flags);
    word(linkage.userId);
    return *this;
}

CIsffOutStream& CIsffOutStream::operator<<(const HN_VERTEX_ATTR& entry)
{
    word(static_cast<std::uint16_t>(entry.x));
    word(static_cast<std::uint16_t>(entry.y));
    if (is3D_)
        word(static_cast<std::uint16_t>(entry.z));
    return *this;
}
