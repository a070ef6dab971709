#pragma once

#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Values.h"

class VertexArena;
struct HN_VERTEX_ATTR;

#include "host/root/KaError.h"
#include "host/root/KaStreamBuf.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

/// Reads a design file element by element, through a cursor bounded by the bytes it holds.
///
/// A read past the end throws `KaError(eEndOfFile)`; a counted run that passes the end of the current
/// element throws `KaError(eInvalidInput)`. Coordinates come in units of resolution: the scale is 1.
/// Not thread-safe.
class CIsffStream {
public:
    /// Reads the whole file, opened through the system services. Throws what they throw.
    explicit CIsffStream(const KaString& path);
    /// Reads all of `source`, from its start. Throws what it throws.
    explicit CIsffStream(const KaStreamBuf& source);
    /// Over the caller's bytes, which are not copied and must outlive the stream.
    CIsffStream(unsigned char* buffer, int length);
    /// Over bytes of its own.
    explicit CIsffStream(std::vector<std::uint8_t> content);
    CIsffStream(const CIsffStream&) = delete;
    CIsffStream& operator=(const CIsffStream&) = delete;
    ~CIsffStream();

    /// The header just read; type 127 once the end of the design was met, for good.
    CRecHeader* GetNextRecHeader();
    /// The header of the element that starts at `position`, which becomes the one being read, whatever
    /// was read before. Throws as `seek` does, and `eEndOfFile` at the end.
    CRecHeader* GetRecHeaderAt(std::uint64_t position);
    /// Moves to the next element, or to the end of the stream and throws `eEndOfFile`.
    void SeekToNextEntity();

    /// Hands the element just read back to the enclosing loop, which reads it again.
    void handBack();

    bool is3D() const { return is3D_; }
    void setIs3D(bool is3D) { is3D_ = is3D; }
    double scale() const { return kScale; }
    /// An `int` divided by `scale`, or by the stream's scale for -1.
    double getDouble(double scale = -1.0);

    std::uint64_t position() const { return position_; }
    std::uint64_t length() const { return bytes_.size(); }
    bool atEnd() const { return position_ >= bytes_.size(); }
    /// Throws `eEndOfFile` beyond the end, and `eInvalidInput` before what was released.
    void seek(std::uint64_t position);
    /// Lets go of the memory of the file's bytes before `position`, where nothing will be read again,
    /// when the stream read the file into memory of its own; else nothing.
    void releaseBefore(std::uint64_t position);
    std::uint64_t bodyStart() const { return bodyStart_; }
    std::uint64_t elementEnd() const { return nextElement_; }
    std::uint64_t bytesLeftInElement() const
    {
        return nextElement_ > position_ ? nextElement_ - position_ : 0;
    }
    std::uint32_t elementCounter() const { return elementCounter_; }

    /// Where records take the storage of their vertices; not owned; null for the heap.
    VertexArena* vertexArena() const { return vertexArena_; }
    void setVertexArena(VertexArena* arena) { vertexArena_ = arena; }

    /// The elements that the loop could not read as their kind: kept raw, or dropped.
    std::uint32_t damagedElements() const { return damaged_; }
    void noteDamaged() { ++damaged_; }

    /// Throws `eInvalidInput` unless `count` items of `size` bytes lie before the element's end.
    void requireInElement(std::uint64_t count, std::uint64_t size);

    void read(void* buffer, std::size_t count)
    {
        if (count == 0)
            return;
        require(count);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
    }
    /// The next `count` bytes, passed over. Throws `eEndOfFile` beyond the end.
    const std::uint8_t* take(std::size_t count)
    {
        require(count);
        const std::uint8_t* bytes = bytes_.data() + position_;
        position_ += count;
        return bytes;
    }
    std::uint8_t byte()
    {
        require(1);
        return bytes_[position_++];
    }
    std::uint16_t word()
    {
        require(2);
        const auto value = halvex::loadLittle<std::uint16_t>(bytes_.data() + position_);
        position_ += 2;
        return value;
    }
    /// Two words, high word first.
    std::int32_t int32()
    {
        require(4);
        const std::uint8_t* p = bytes_.data() + position_;
        position_ += 4;
        return isff::wordsToInt(halvex::loadLittle<std::uint16_t>(p),
                                halvex::loadLittle<std::uint16_t>(p + 2));
    }
    /// Two words, high word first, holding the value + 0x80000000.
    std::uint32_t biased() { return static_cast<std::uint32_t>(int32()) + 0x80000000u; }
    /// A plain little-endian 32-bit value.
    std::uint32_t le32()
    {
        require(4);
        const auto value = halvex::loadLittle<std::uint32_t>(bytes_.data() + position_);
        position_ += 4;
        return value;
    }
    double dfloat()
    {
        require(8);
        const double value = isff::dFloatToDouble(bytes_.data() + position_);
        position_ += 8;
        return value;
    }

    CIsffStream& operator>>(std::int32_t& value) { return value = int32(), *this; }
    CIsffStream& operator>>(std::uint32_t& value) { return value = biased(), *this; }
    CIsffStream& operator>>(std::int16_t& value) { return value = static_cast<std::int16_t>(word()), *this; }
    CIsffStream& operator>>(std::uint16_t& value) { return value = word(), *this; }
    CIsffStream& operator>>(std::uint8_t& value) { return value = byte(), *this; }
    CIsffStream& operator>>(std::int8_t& value) { return value = static_cast<std::int8_t>(byte()), *this; }
    CIsffStream& operator>>(std::uint64_t& value);
    CIsffStream& operator>>(double& value) { return value = dfloat(), *this; }
    /// Bytes up to a zero byte within the element.
    CIsffStream& operator>>(KaString& value);
    CIsffStream& operator>>(CLimitedString& value);
    CIsffStream& operator>>(HN_VERTEX& value);
    CIsffStream& operator>>(CLPoint& value) { return *this >> static_cast<HN_VERTEX&>(value); }
    CIsffStream& operator>>(CLPoint2D& value);
    CIsffStream& operator>>(CLPoint3D& value);
    CIsffStream& operator>>(CL1Point3D& value);
    CIsffStream& operator>>(CFPoint& value);
    CIsffStream& operator>>(CFPoint3D& value);
    CIsffStream& operator>>(CTransformation& value);
    CIsffStream& operator>>(CTransformation3D& value);
    CIsffStream& operator>>(CMatrix33& value);
    CIsffStream& operator>>(CIsffRad50& value)
    {
        return value.value = static_cast<std::uint32_t>(int32()), *this;
    }
    /// As many bytes as the array holds.
    CIsffStream& operator>>(KaBinaryData& value);

    /// A record's body; the stream stands after the element's frame.
    template <class R>
    requires std::derived_from<R, CRecHeader> CIsffStream& operator>>(R& record)
    {
        record.read(*this);
        return *this;
    }
    /// The linkage area, from the stream's position to the end of the element.
    CIsffStream& operator>>(CAttribData& area) { return area.read(*this), *this; }
    /// A linkage's frame alone: words to follow, flags and user ID.
    CIsffStream& operator>>(CBaseAttrib& linkage);
    /// A linkage's body; the stream stands after its user ID.
    template <class L>
    requires(std::derived_from<L, CBaseAttrib> && !std::same_as<L, CBaseAttrib>) CIsffStream&
    operator>>(L& linkage)
    {
        linkage.readBody(*this);
        return *this;
    }
    /// Two words, or three in a 3D design; a 2D entry has z 0.
    CIsffStream& operator>>(HN_VERTEX_ATTR& entry);

    /// Passes over bytes that the model does not keep.
    void gap(std::size_t count)
    {
        require(count);
        position_ += count;
    }

    /// Reads a field of a shared layout.
    template <class T>
    void io(T& value)
    {
        *this >> value;
    }
    static constexpr bool kReading = true;

private:
    static constexpr double kScale = 1.0;

    // Inside an element, reads stop at its end: what lies beyond belongs to the elements after it.
    void require(std::size_t count) const
    {
        if (position_ > readLimit_ || count > readLimit_ - position_)
            throwPastLimit();
    }
    [[noreturn]] void throwPastLimit() const;
    CRecHeader* readRecHeader();
    [[noreturn]] static void throwEndOfFile();

    /// A file's bytes in pages of their own, which `releaseBefore` hands back as the read goes on.
    struct Image {
        std::uint8_t* pages = nullptr;
        std::size_t length = 0;
        std::uint64_t released = 0;
    };
    static Image imageOf(const KaStreamBuf& source);
    explicit CIsffStream(Image image);

    std::vector<std::uint8_t> owned_;
    Image image_;
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
    bool is3D_ = false;
    CRecHeader header_{0x0001};
    std::uint64_t bodyStart_ = 0;
    std::uint64_t nextElement_ = 0;
    /// The end of the open element, or of the bytes before the first one.
    std::uint64_t readLimit_ = 0;
    std::uint32_t elementCounter_ = 0;
    std::uint32_t damaged_ = 0;
    VertexArena* vertexArena_ = nullptr;
};
