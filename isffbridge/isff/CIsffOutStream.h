#pragma once

#include "isffbridge/isff/RecHeader.h"
#include "isffbridge/isff/Values.h"

#include "common/GrowingBlock.h"
#include "common/LittleEndian.h"
#include "host/root/KaError.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

class CIsffSharedCellDef;
class CIsffPointString2d;
class CIsffPointString3d;
struct HN_VERTEX_ATTR;
class DPCellNameMap;

/// Writes a design file element by element, filling in each element's words to follow and index to
/// attributes when the next one starts.
///
/// The bytes gather in memory: a file is written only by `commit`, beside the target and then renamed,
/// so a failed save leaves the target as it was. A value that its field cannot hold throws
/// `KaError(eInvalidInput)`. Coordinates are written as held: the scale is 1. Not thread-safe.
class CIsffOutStream {
public:
    /// Into memory that grows.
    CIsffOutStream() = default;
    /// Into the caller's buffer; writing past its end throws `eEndOfFile`.
    CIsffOutStream(unsigned char* buffer, int length);
    /// For the file at `path`, written by `commit`.
    explicit CIsffOutStream(const KaString& path) : path_(path) {}
    CIsffOutStream(const CIsffOutStream&) = delete;
    CIsffOutStream& operator=(const CIsffOutStream&) = delete;
    virtual ~CIsffOutStream();

    virtual unsigned long GetFilePosition() const { return position_; }
    virtual void SetFilePosition(unsigned long position);
    virtual bool IsMeasure() const { return false; }

    /// Finishes the open element, then starts one with the record's header word.
    void WriteRecHeader(const CRecHeader& record);
    /// Fills in the open element's words to follow and, when still pending, its index to attributes.
    void UpdateRecHeader();
    /// Pads to a word, fills in the index to attributes and writes the linkages when the properties
    /// say there are some.
    void WriteAttributes(const CDispHeader& record);
    /// Finishes the last element, writes the end of the design and pads to 512 bytes.
    CIsffOutStream& operator<<(const CIsffTermination& end);

    /// The shared cell definitions made while splitting cells, which the save writes at the end.
    unsigned long GetSharedCellDefCount() const { return sharedCellDefs_.size(); }
    /// Null when `index` is not below the count.
    CIsffSharedCellDef* GetSharedCellDefByIndex(unsigned long index) const;
    /// Takes ownership.
    void AddSharedCellDef(CIsffSharedCellDef* definition);
    void RemoveSharedCellDefs();
    /// The cell names of the design being saved; not owned; null outside a save.
    DPCellNameMap* cellNameMap() const { return cellNames_; }
    void setCellNameMap(DPCellNameMap* names) { cellNames_ = names; }

    /// Marks the position just after a display header's index to attributes.
    void setIndexPosition(std::uint64_t position)
    {
        indexPosition_ = position;
        indexPending_ = true;
    }

    /// Writes `value` as the word at `position` and comes back; a value above 0xFFFF throws
    /// `KaError(eInvalidInput)`.
    void patchWord(std::uint64_t position, std::uint64_t value);
    /// The same for 32 bits, high word first.
    void patchInt(std::uint64_t position, std::uint32_t bits);

    /// Writes what was written to the file of the path constructor, replacing it whole.
    void commit();
    /// What was written, for a stream into memory; valid until the next write.
    std::span<const std::uint8_t> bytes() const
    {
        if (external_)
            return {external_, length_};
        if (!owned_.data())
            return {};
        return {owned_.data(), length_};
    }
    /// The largest position reached.
    std::uint64_t length() const { return length_; }

    bool is3D() const { return is3D_; }
    void setIs3D(bool is3D) { is3D_ = is3D; }
    double scale() const { return kScale; }
    short complexDepth() const { return complexDepth_; }
    void setComplexDepth(short depth) { complexDepth_ = depth; }
    std::uint32_t elementCount() const { return elementCount_; }

    void write(const void* bytes, std::size_t count)
    {
        if (count == 0)
            return;
        if (measuring_) {
            advance(count);
            return;
        }
        std::uint8_t* target = reserve(count);
        std::memcpy(target, bytes, count);
        advance(count);
    }
    void byte(std::uint8_t value) { write(&value, 1); }
    void word(std::uint16_t value)
    {
        std::uint8_t bytes[2];
        halvex::storeLittle(bytes, value);
        write(bytes, 2);
    }
    /// Two words, high word first.
    void int32(std::int64_t value)
    {
        const auto bits = static_cast<std::uint32_t>(checkedInt(value));
        std::uint8_t bytes[4];
        halvex::storeLittle(bytes, static_cast<std::uint16_t>(bits >> 16));
        halvex::storeLittle(bytes + 2, static_cast<std::uint16_t>(bits));
        write(bytes, 4);
    }
    void biased(std::uint32_t value) { int32(static_cast<std::int32_t>(value - 0x80000000u)); }
    void le32(std::uint32_t value)
    {
        std::uint8_t bytes[4];
        halvex::storeLittle(bytes, value);
        write(bytes, 4);
    }
    void dfloat(double value);
    /// A value as the `int` its field holds, truncated toward zero.
    void scaled(double value);
    /// The same for a run of values, written at once.
    void scaledInts(const double* values, std::size_t count);
    /// Zero bytes.
    void zeros(std::size_t count);

    CIsffOutStream& operator<<(std::int32_t value) { return int32(value), *this; }
    CIsffOutStream& operator<<(std::uint32_t value) { return biased(value), *this; }
    CIsffOutStream& operator<<(std::int16_t value) { return word(static_cast<std::uint16_t>(value)), *this; }
    CIsffOutStream& operator<<(std::uint16_t value) { return word(value), *this; }
    CIsffOutStream& operator<<(std::uint8_t value) { return byte(value), *this; }
    CIsffOutStream& operator<<(std::int8_t value) { return byte(static_cast<std::uint8_t>(value)), *this; }
    CIsffOutStream& operator<<(std::uint64_t value);
    CIsffOutStream& operator<<(double value) { return dfloat(value), *this; }
    /// One byte a character and a zero byte, as the reader takes it. A character whose byte would be
    /// zero would end the text there and shift what follows: it throws `KaError(eInvalidInput)`.
    CIsffOutStream& operator<<(const KaString& value);
    CIsffOutStream& operator<<(const CLimitedString& value);
    CIsffOutStream& operator<<(const HN_VERTEX& value);
    CIsffOutStream& operator<<(const CLPoint& value) { return *this << static_cast<const HN_VERTEX&>(value); }
    CIsffOutStream& operator<<(const CLPoint2D& value);
    CIsffOutStream& operator<<(const CLPoint3D& value);
    CIsffOutStream& operator<<(const CL1Point3D& value);
    CIsffOutStream& operator<<(const CFPoint& value);
    CIsffOutStream& operator<<(const CFPoint3D& value);
    CIsffOutStream& operator<<(const CTransformation& value);
    CIsffOutStream& operator<<(const CTransformation3D& value);
    CIsffOutStream& operator<<(const CMatrix33& value);
    CIsffOutStream& operator<<(const CIsffRad50& value)
    {
        return int32(static_cast<std::int32_t>(value.value)), *this;
    }
    CIsffOutStream& operator<<(const KaBinaryData& value) { return write(value.data(), value.size()), *this; }

    /// The whole element, frame first.
    template <class R>
    requires std::derived_from<R, CRecHeader> CIsffOutStream& operator<<(const R& record)
    {
        record.write(*this);
        return *this;
    }
    /// Point strings have no writer of their own: the save decides what becomes of them.
    CIsffOutStream& operator<<(const CIsffPointString2d&) = delete;
    CIsffOutStream& operator<<(const CIsffPointString3d&) = delete;
    /// The linkage area, linkage by linkage.
    CIsffOutStream& operator<<(const CAttribData& area) { return area.write(*this), *this; }
    /// A linkage's frame alone: words to follow, flags and user ID, as held.
    CIsffOutStream& operator<<(const CBaseAttrib& linkage);
    /// A linkage's body, after its frame.
    template <class L>
    requires(std::derived_from<L, CBaseAttrib> && !std::same_as<L, CBaseAttrib>) CIsffOutStream&
    operator<<(const L& linkage)
    {
        linkage.writeBody(*this);
        return *this;
    }
    /// Two words, or three in a 3D design.
    CIsffOutStream& operator<<(const HN_VERTEX_ATTR& entry);

    /// Zero bytes where the model keeps nothing.
    void gap(std::size_t count) { zeros(count); }

    /// Writes a field of a shared layout.
    template <class T>
    void io(const T& value)
    {
        *this << value;
    }
    static constexpr bool kReading = false;

protected:
    /// A stream that counts what would be written.
    struct Measuring {};
    explicit CIsffOutStream(Measuring) : measuring_(true) {}

private:
    static constexpr double kScale = 1.0;

    static std::int32_t checkedInt(std::int64_t value);
    std::uint8_t* reserve(std::size_t count);
    void advance(std::size_t count)
    {
        position_ += count;
        if (position_ > length_)
            length_ = position_;
    }

    KaString path_;
    halvex::GrowingBlock owned_;
    std::uint8_t* external_ = nullptr;
    std::size_t externalLength_ = 0;
    bool measuring_ = false;
    std::uint64_t position_ = 0;
    std::uint64_t length_ = 0;

    bool is3D_ = false;
    short complexDepth_ = 0;
    CRecHeader header_;
    std::uint64_t bodyStart_ = 0;
    bool indexPending_ = false;
    std::uint32_t elementCount_ = 0;
    std::uint64_t indexPosition_ = 0;
    DPCellNameMap* cellNames_ = nullptr;
    struct DefinitionDeleter {
        void operator()(CIsffSharedCellDef* definition) const;
    };
    std::vector<std::unique_ptr<CIsffSharedCellDef, DefinitionDeleter>> sharedCellDefs_;
};

/// Measures what a record or a list takes when written; stores nothing.
class CIsffOutStreamLengthCounter : public CIsffOutStream {
public:
    CIsffOutStreamLengthCounter() : CIsffOutStream(Measuring{}) {}
    bool IsMeasure() const override { return true; }
};
