#pragma once

#include "host/drawing/KaBitBuffer.h"
#include "host/drawing/KaDbDwgFiler.h"
#include "host/root/KaArray.h"

/// Bits of an object's data that were read but not understood, kept to be written back unchanged.
struct KaDbRawData {
    KaBitWriter data, strings, ids;
};

/// A handle as it is stored with its reference type.
struct KaDbHandleRef {
    KaDb::ReferenceType type = KaDb::kSoftPointerRef;
    KaDbHandle handle;
};

/// The drawing's bit encoding of object data, which keeps data, strings and ids in separate parts.
///
/// The encoding is canonical: one value has one form. Numbers take their full width, least significant
/// bit first, doubles their exact 64 bits; a string is a 16-bit count of UTF-16 units and the units;
/// a handle is a 4-bit byte count and the bytes, most significant first, without leading zero bytes; a
/// reference adds its 2-bit type in front. Nothing depends on the clock or on the order of loading.
///
/// After `close`, the data buffer holds: [the split value in 32 bits, when reserved] the data part,
/// the string part, the string part's size in 32 bits; then, from the split value on (counted in bits
/// from the buffer's start), the handle part, padded with zero bits to a byte.
///
/// Every read past the end of its part throws `eEndOfFile`. One thread at a time.
class KaDwgR21FileSplitStream : public KaDbDwgFiler {
public:
    KaDwgR21FileSplitStream();
    ~KaDwgR21FileSplitStream() override;

    /// Writes into `data`, which must outlive the stream; the other two buffers are left empty. Room that
    /// the caller reserved in `data` serves the data part, which then grows without moving until it fills it.
    void openW(KaBinaryData& data, KaBinaryData& strings, KaBinaryData& ids, KaDbFilerController* controller);
    /// Reads `data`, once `rdInitData` has run; until then every read throws `eEndOfFile`. The stream shares
    /// the buffer with the caller, who may change or drop it afterwards without the stream seeing that.
    void openR(const KaBinaryData& data, KaDbFilerController* controller);
    /// Keeps a field for the split value at the start, so that a reader needs no split value of its own.
    void reserveDataSizePos() { reserved_ = true; }
    /// Writing: the split value, valid after `close`. Reading: set before `rdInitData`.
    std::uint64_t splitValue() const { return split_; }
    void setDataSize(std::uint32_t split)
    {
        split_ = split;
        splitGiven_ = true;
    }
    /// Finds the three parts; throws `eInvalidInput` when the sizes do not fit the buffer.
    void rdInitData();
    /// Lays the parts out into the data buffer.
    void close();

    /// While false, references go to the data part instead of the handle part.
    void separateIds(bool separate) { separate_ = separate; }
    bool idsSeparated() const { return separate_; }

    void setDatabase(KaDbDatabase* database) { database_ = database; }
    /// The reference's handle and type, from the current id stream; no id is made.
    KaDbHandleRef rdBitHRef();
    void wrBitHRef(const KaDbHandle& handle, KaDb::ReferenceType type);
    double rdDoubleWithDefault(double defaultValue);
    void wrDoubleWithDefault(double value, double defaultValue);

    /// The rest of every part, from the current positions.
    KaDbRawData rdRemainder();
    void wrRaw(const KaDbRawData& raw);

    /// The id that a handle read names: null for handle 0, else the database's, made when missing.
    virtual KaDbObjectId handleToId(const KaDbHandle& handle);

    KaDb::FilerType filerType() const override { return KaDb::kFileFiler; }
    KaDbDatabase* database() const override;
    /// Positions are bits of the data part, within its start and its end. Writing after a seek back
    /// replaces the bits that stand there; the part ends where the writing went farthest.
    void seek(std::int64_t offset, KaDb::FilerSeekType origin) override;
    std::uint64_t tell() const override;

    bool rdBool() override;
    KaString rdString() override;
    void rdBytes(void* buffer, std::uint32_t count) override;
    std::int8_t rdInt8() override;
    std::uint8_t rdUInt8() override;
    std::int16_t rdInt16() override;
    std::int32_t rdInt32() override;
    std::int64_t rdInt64() override;
    double rdDouble() override;
    KaDbHandle rdDbHandle() override;
    KaDbObjectId rdSoftOwnershipId() override;
    KaDbObjectId rdHardOwnershipId() override;
    KaDbObjectId rdHardPointerId() override;
    KaDbObjectId rdSoftPointerId() override;
    KaGePoint2d rdPoint2d() override;
    KaGePoint3d rdPoint3d() override;
    KaGeVector2d rdVector2d() override;
    KaGeVector3d rdVector3d() override;
    KaGeScale3d rdScale3d() override;

    void wrBool(bool value) override;
    void wrString(const KaString& value) override;
    void wrBytes(const void* data, std::uint32_t count) override;
    void wrInt8(std::int8_t value) override;
    void wrUInt8(std::uint8_t value) override;
    void wrInt16(std::int16_t value) override;
    void wrInt32(std::int32_t value) override;
    void wrInt64(std::int64_t value) override;
    void wrDouble(double value) override;
    void wrDbHandle(const KaDbHandle& handle) override;
    void wrSoftOwnershipId(const KaDbObjectId& id) override;
    void wrHardOwnershipId(const KaDbObjectId& id) override;
    void wrSoftPointerId(const KaDbObjectId& id) override;
    void wrHardPointerId(const KaDbObjectId& id) override;
    void wrPoint2d(const KaGePoint2d& value) override;
    void wrPoint3d(const KaGePoint3d& value) override;
    void wrVector2d(const KaGeVector2d& value) override;
    void wrVector3d(const KaGeVector3d& value) override;
    void wrScale3d(const KaGeScale3d& value) override;

    /// Writes a reference and reports it when `usesReferences`.
    void wrReference(const KaDbObjectId& id, KaDb::ReferenceType type);

private:
    KaBitWriter& idWriter() { return separate_ ? ids_ : data_; }
    KaBitReader& idReader() { return separate_ ? idsIn_ : dataIn_; }
    KaDbObjectId readReference();
    void requireWriting() const;
    void requireReading() const;

    enum class Mode { Closed, Writing, Reading };
    Mode mode_ = Mode::Closed;
    bool reserved_ = false;
    bool separate_ = true;
    bool splitGiven_ = false;
    std::uint64_t split_ = 0;
    KaDbDatabase* database_ = nullptr;

    KaBinaryData* output_ = nullptr;
    KaBitWriter data_, strings_, ids_;

    KaBinaryData input_;
    KaBitReader dataIn_, stringsIn_, idsIn_;
};

/// The same encoding, as the later releases name it.
class KaDwgR24FileSplitStream : public KaDwgR21FileSplitStream {};
