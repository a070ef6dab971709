#pragma once

#include "host/drawing/KaDb.h"
#include "host/drawing/KaDbObjectId.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaTimeStamp.h"

class KaDbDatabase;

/// The filer through which the serialization extensions write and read an object's values.
///
/// The caller owns the filer; extensions never delete one. Errors are thrown as `KaError`. The order of
/// the id readers differs from that of the id writers; both orders are part of the interface. A filer
/// belongs to one thread.
class KaHvFiler {
public:
    virtual KaDbDatabase* database() const = 0;
    virtual void seek(std::int64_t offset, KaDb::FilerSeekType origin) = 0;
    virtual std::int64_t tell() const = 0;

    virtual bool rdBool() = 0;
    virtual KaString rdString() = 0;
    virtual void rdBytes(void* buffer, std::uint32_t count) = 0;
    virtual std::int8_t rdInt8() = 0;
    virtual std::uint8_t rdUInt8() = 0;
    virtual std::int16_t rdInt16() = 0;
    virtual std::int32_t rdInt32() = 0;
    virtual std::int64_t rdInt64() = 0;
    virtual double rdDouble() = 0;
    virtual KaDbHandle rdDbHandle() = 0;
    virtual KaDbObjectId rdSoftOwnershipId() = 0;
    virtual KaDbObjectId rdHardOwnershipId() = 0;
    virtual KaDbObjectId rdHardPointerId() = 0;
    virtual KaDbObjectId rdSoftPointerId() = 0;
    virtual KaGePoint2d rdPoint2d() = 0;
    virtual KaGePoint3d rdPoint3d() = 0;
    virtual KaGeVector2d rdVector2d() = 0;
    virtual KaGeVector3d rdVector3d() = 0;
    virtual KaGeScale3d rdScale3d() = 0;

    virtual void wrBool(bool value) = 0;
    virtual void wrString(const KaString& value) = 0;
    virtual void wrBytes(const void* data, std::uint32_t count) = 0;
    virtual void wrInt8(std::int8_t value) = 0;
    virtual void wrUInt8(std::uint8_t value) = 0;
    virtual void wrInt16(std::int16_t value) = 0;
    virtual void wrInt32(std::int32_t value) = 0;
    virtual void wrInt64(std::int64_t value) = 0;
    virtual void wrDouble(double value) = 0;
    virtual void wrDbHandle(const KaDbHandle& value) = 0;
    virtual void wrSoftOwnershipId(const KaDbObjectId& id) = 0;
    virtual void wrHardOwnershipId(const KaDbObjectId& id) = 0;
    virtual void wrSoftPointerId(const KaDbObjectId& id) = 0;
    virtual void wrHardPointerId(const KaDbObjectId& id) = 0;
    virtual void wrPoint2d(const KaGePoint2d& value) = 0;
    virtual void wrPoint3d(const KaGePoint3d& value) = 0;
    virtual void wrVector2d(const KaGeVector2d& value) = 0;
    virtual void wrVector3d(const KaGeVector3d& value) = 0;
    virtual void wrScale3d(const KaGeScale3d& value) = 0;

    /// States which of the alternatives that the schema allows here follows, by index and type name.
    virtual void wrSubobject(std::int32_t index, const char* typeName) = 0;
    /// Enters the sub-object that the data hold here; null when they hold none.
    virtual const char* rdSubobject(std::int32_t& index) = 0;
    virtual void wrDateTime(KaTimeStamp value) = 0;
    virtual void rdDateTime(KaTimeStamp& value) = 0;

protected:
    ~KaHvFiler() = default;
};
