#include "host/drawing/KaDwgFileSplitStream.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaCharMapper.h"

#include <bit>

namespace {

constexpr unsigned kSizeFieldBits = 32;
constexpr std::uint32_t kMaxStringUnits = 0xFFFF;

// The bit that a seek from `origin` names; throws `eEndOfFile` before the start.
std::uint64_t seekTarget(std::int64_t offset, KaDb::FilerSeekType origin, std::uint64_t begin,
                         std::uint64_t current, std::uint64_t end)
{
    const std::uint64_t base = origin == KaDb::kSeekFromStart     ? begin
                               : origin == KaDb::kSeekFromCurrent ? current
                                                                  : end;
    if (offset < 0 && std::uint64_t(-(offset + 1)) >= base)
        throw KaError(eEndOfFile, L"Seek before the start of the object data");
    return base + std::uint64_t(offset);
}

unsigned significantBytes(std::uint64_t value)
{
    return unsigned((std::bit_width(value) + 7) / 8);
}

} // namespace

KaDwgR21FileSplitStream::KaDwgR21FileSplitStream() = default;
KaDwgR21FileSplitStream::~KaDwgR21FileSplitStream() = default;

void KaDwgR21FileSplitStream::openW(KaBinaryData& data, KaBinaryData& strings, KaBinaryData& ids,
                                    KaDbFilerController* controller)
{
    data_ = KaBitWriter(data.takeRoom());
    strings.clear();
    ids.clear();
    output_ = &data;
    strings_ = {};
    ids_ = {};
    split_ = 0;
    setController(controller);
    mode_ = Mode::Writing;
}

void KaDwgR21FileSplitStream::openR(const KaBinaryData& data, KaDbFilerController* controller)
{
    input_ = data;
    // The parts of a buffer read before may be gone with it.
    dataIn_ = stringsIn_ = idsIn_ = {};
    setController(controller);
    splitGiven_ = false;
    mode_ = Mode::Reading;
}

void KaDwgR21FileSplitStream::rdInitData()
{
    requireReading();
    // Read through the const array: a mutable access would copy the caller's buffer, which shares it.
    const KaBinaryData& input = input_;
    const std::span<const std::uint8_t> bytes(input.data(), input.size());
    const std::uint64_t total = std::uint64_t(bytes.size()) * 8;
    std::uint64_t start = 0;
    if (!splitGiven_) {
        KaBitReader field(bytes, 0, total);
        split_ = field.get(kSizeFieldBits);
        start = kSizeFieldBits;
    } else if (reserved_) {
        start = kSizeFieldBits;
    }
    if (split_ > total || split_ < start + kSizeFieldBits)
        throw KaError(eInvalidInput, L"The object data are damaged");
    KaBitReader field(bytes, split_ - kSizeFieldBits, split_);
    const std::uint64_t stringBits = field.get(kSizeFieldBits);
    if (stringBits > split_ - kSizeFieldBits - start)
        throw KaError(eInvalidInput, L"The object data are damaged");
    const std::uint64_t stringStart = split_ - kSizeFieldBits - stringBits;
    dataIn_ = KaBitReader(bytes, start, stringStart);
    stringsIn_ = KaBitReader(bytes, stringStart, split_ - kSizeFieldBits);
    idsIn_ = KaBitReader(bytes, split_, total);
}

void KaDwgR21FileSplitStream::close()
{
    if (mode_ != Mode::Writing)
        return;
    // Without the reserved field the data part stands first, so the other parts go behind it in its own
    // buffer: a copy of a large object's data would take as much fresh memory again.
    KaBitWriter out;
    if (reserved_) {
        out.put(0, kSizeFieldBits);
        out.append(data_);
    } else {
        out = std::exchange(data_, {});
        out.setPosition(out.bits());
    }
    out.append(strings_);
    out.put(strings_.bits(), kSizeFieldBits);
    split_ = out.bits();
    if (split_ > UINT32_MAX)
        throw KaError(eInvalidInput, L"The object data are too large");
    out.append(ids_);
    std::vector<std::uint8_t> bytes = out.take();
    if (reserved_) {
        for (unsigned i = 0; i < 4; ++i)
            bytes[i] = std::uint8_t(split_ >> (8 * i));
    }
    *output_ = KaBinaryData(std::move(bytes));
    mode_ = Mode::Closed;
}

KaDbDatabase* KaDwgR21FileSplitStream::database() const
{
    if (database_)
        return database_;
    return controller_ ? controller_->database() : nullptr;
}

void KaDwgR21FileSplitStream::requireWriting() const
{
    if (mode_ != Mode::Writing)
        throw KaError(eInvalidInput, L"The filer is not open for writing");
}

void KaDwgR21FileSplitStream::requireReading() const
{
    if (mode_ != Mode::Reading)
        throw KaError(eInvalidInput, L"The filer is not open for reading");
}

void KaDwgR21FileSplitStream::seek(std::int64_t offset, KaDb::FilerSeekType origin)
{
    if (mode_ == Mode::Writing)
        return data_.setPosition(seekTarget(offset, origin, 0, data_.position(), data_.bits()));
    requireReading();
    dataIn_.setPosition(seekTarget(offset, origin, dataIn_.begin(), dataIn_.position(), dataIn_.end()));
}

std::uint64_t KaDwgR21FileSplitStream::tell() const
{
    return mode_ == Mode::Reading ? dataIn_.position() - dataIn_.begin() : data_.position();
}

// Reading

bool KaDwgR21FileSplitStream::rdBool()
{
    return dataIn_.get(1) != 0;
}

KaString KaDwgR21FileSplitStream::rdString()
{
    const auto count = std::uint32_t(stringsIn_.get(16));
    stringsIn_.require(std::uint64_t(count) * 16);
    std::u16string units(count, u'\0');
    for (auto& unit : units)
        unit = char16_t(stringsIn_.get(16));
    return KaCharMapper::fromUtf16(units);
}

void KaDwgR21FileSplitStream::rdBytes(void* buffer, std::uint32_t count)
{
    dataIn_.require(std::uint64_t(count) * 8);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    for (std::uint32_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(dataIn_.get(8));
}

std::int8_t KaDwgR21FileSplitStream::rdInt8()
{
    return std::int8_t(dataIn_.get(8));
}

std::uint8_t KaDwgR21FileSplitStream::rdUInt8()
{
    return std::uint8_t(dataIn_.get(8));
}

std::int16_t KaDwgR21FileSplitStream::rdInt16()
{
    return std::int16_t(dataIn_.get(16));
}

std::int32_t KaDwgR21FileSplitStream::rdInt32()
{
    return std::int32_t(dataIn_.get(32));
}

std::int64_t KaDwgR21FileSplitStream::rdInt64()
{
    return std::int64_t(dataIn_.get(64));
}

double KaDwgR21FileSplitStream::rdDouble()
{
    return std::bit_cast<double>(dataIn_.get(64));
}

KaDbHandle KaDwgR21FileSplitStream::rdDbHandle()
{
    const auto count = unsigned(dataIn_.get(4));
    if (count > 8)
        throw KaError(eInvalidInput, L"The object data are damaged");
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value = value << 8 | dataIn_.get(8);
    return value;
}

KaDbHandleRef KaDwgR21FileSplitStream::rdBitHRef()
{
    KaBitReader& in = idReader();
    KaDbHandleRef ref;
    ref.type = KaDb::ReferenceType(in.get(2));
    const auto count = unsigned(in.get(4));
    if (count > 8)
        throw KaError(eInvalidInput, L"The object data are damaged");
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value = value << 8 | in.get(8);
    ref.handle = value;
    return ref;
}

KaDbObjectId KaDwgR21FileSplitStream::handleToId(const KaDbHandle& handle)
{
    if (handle.isNull())
        return KaDbObjectId::kNull;
    KaDbDatabase* db = database();
    if (!db)
        throw KaError(eInvalidInput, L"The filer has no database");
    return db->getKaDbObjectId(handle, true);
}

KaDbObjectId KaDwgR21FileSplitStream::readReference()
{
    return handleToId(rdBitHRef().handle);
}

KaDbObjectId KaDwgR21FileSplitStream::rdSoftOwnershipId()
{
    return readReference();
}

KaDbObjectId KaDwgR21FileSplitStream::rdHardOwnershipId()
{
    return readReference();
}

KaDbObjectId KaDwgR21FileSplitStream::rdHardPointerId()
{
    return readReference();
}

KaDbObjectId KaDwgR21FileSplitStream::rdSoftPointerId()
{
    return readReference();
}

KaGePoint2d KaDwgR21FileSplitStream::rdPoint2d()
{
    const double x = rdDouble();
    return {x, rdDouble()};
}

KaGePoint3d KaDwgR21FileSplitStream::rdPoint3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return {x, y, rdDouble()};
}

KaGeVector2d KaDwgR21FileSplitStream::rdVector2d()
{
    const double x = rdDouble();
    return {x, rdDouble()};
}

KaGeVector3d KaDwgR21FileSplitStream::rdVector3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return {x, y, rdDouble()};
}

KaGeScale3d KaDwgR21FileSplitStream::rdScale3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return {x, y, rdDouble()};
}

double KaDwgR21FileSplitStream::rdDoubleWithDefault(double defaultValue)
{
    return rdBool() ? defaultValue : rdDouble();
}

KaDbRawData KaDwgR21FileSplitStream::rdRemainder()
{
    requireReading();
    KaDbRawData raw;
    for (auto [reader, writer] :
         {std::pair{&dataIn_, &raw.data}, {&stringsIn_, &raw.strings}, {&idsIn_, &raw.ids}}) {
        writer->append(reader->buffer(), reader->position(), reader->left());
        reader->setPosition(reader->end());
    }
    return raw;
}

// Writing

void KaDwgR21FileSplitStream::wrBool(bool value)
{
    data_.put(value, 1);
}

void KaDwgR21FileSplitStream::wrString(const KaString& value)
{
    const std::u16string units = KaCharMapper::toUtf16(value);
    if (units.size() > kMaxStringUnits)
        throw KaError(eInvalidInput, L"The text is too long to be stored");
    strings_.put(units.size(), 16);
    for (char16_t unit : units)
        strings_.put(unit, 16);
}

void KaDwgR21FileSplitStream::wrBytes(const void* data, std::uint32_t count)
{
    data_.append(std::span(static_cast<const std::uint8_t*>(data), count), 0, std::uint64_t(count) * 8);
}

void KaDwgR21FileSplitStream::wrInt8(std::int8_t value)
{
    data_.put(std::uint8_t(value), 8);
}

void KaDwgR21FileSplitStream::wrUInt8(std::uint8_t value)
{
    data_.put(value, 8);
}

void KaDwgR21FileSplitStream::wrInt16(std::int16_t value)
{
    data_.put(std::uint16_t(value), 16);
}

void KaDwgR21FileSplitStream::wrInt32(std::int32_t value)
{
    data_.put(std::uint32_t(value), 32);
}

void KaDwgR21FileSplitStream::wrInt64(std::int64_t value)
{
    data_.put(std::uint64_t(value), 64);
}

void KaDwgR21FileSplitStream::wrDouble(double value)
{
    data_.put(std::bit_cast<std::uint64_t>(value), 64);
}

void KaDwgR21FileSplitStream::wrDbHandle(const KaDbHandle& handle)
{
    const unsigned count = significantBytes(handle.value());
    data_.put(count, 4);
    for (unsigned i = count; i-- > 0;)
        data_.put(handle.value() >> (8 * i), 8);
}

void KaDwgR21FileSplitStream::wrBitHRef(const KaDbHandle& handle, KaDb::ReferenceType type)
{
    KaBitWriter& out = idWriter();
    const unsigned count = significantBytes(handle.value());
    out.put(type, 2);
    out.put(count, 4);
    for (unsigned i = count; i-- > 0;)
        out.put(handle.value() >> (8 * i), 8);
}

void KaDwgR21FileSplitStream::wrReference(const KaDbObjectId& id, KaDb::ReferenceType type)
{
    wrBitHRef(id.handle(), type);
    if (usesReferences())
        addReference(id, type);
}

void KaDwgR21FileSplitStream::wrSoftOwnershipId(const KaDbObjectId& id)
{
    wrReference(id, KaDb::kSoftOwnershipRef);
}

void KaDwgR21FileSplitStream::wrHardOwnershipId(const KaDbObjectId& id)
{
    wrReference(id, KaDb::kHardOwnershipRef);
}

void KaDwgR21FileSplitStream::wrSoftPointerId(const KaDbObjectId& id)
{
    wrReference(id, KaDb::kSoftPointerRef);
}

void KaDwgR21FileSplitStream::wrHardPointerId(const KaDbObjectId& id)
{
    wrReference(id, KaDb::kHardPointerRef);
}

void KaDwgR21FileSplitStream::wrPoint2d(const KaGePoint2d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
}

void KaDwgR21FileSplitStream::wrPoint3d(const KaGePoint3d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
    wrDouble(value.z);
}

void KaDwgR21FileSplitStream::wrVector2d(const KaGeVector2d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
}

void KaDwgR21FileSplitStream::wrVector3d(const KaGeVector3d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
    wrDouble(value.z);
}

void KaDwgR21FileSplitStream::wrScale3d(const KaGeScale3d& value)
{
    wrDouble(value.sx);
    wrDouble(value.sy);
    wrDouble(value.sz);
}

void KaDwgR21FileSplitStream::wrDoubleWithDefault(double value, double defaultValue)
{
    const bool same = std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(defaultValue);
    wrBool(same);
    if (!same)
        wrDouble(value);
}

void KaDwgR21FileSplitStream::wrRaw(const KaDbRawData& raw)
{
    requireWriting();
    data_.append(raw.data);
    strings_.append(raw.strings);
    ids_.append(raw.ids);
}
