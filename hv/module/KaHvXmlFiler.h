#pragma once

#include "hv/module/KaHvFiler.h"
#include "hv/module/KaHvSchemaWalker.h"

#include <deque>
#include <queue>
#include <string>
#include <unordered_map>

class TiXmlDocument;
class TiXmlElement;

/// Writes the values that an extension gives as XML elements, and reads them back, in step with an XSD
/// schema: every value must match the next schema item's type, and its element takes the item's name.
///
/// A value that does not fit fails with `KaError` "Schema violation: ...". Byte blocks have no XML form:
/// they take their schema item and nothing else. The owner keeps the documents; one thread.
class KaHvXmlFiler : public KaHvFiler, public KaHvSchemaWalker {
public:
    KaDbDatabase* database() const override { return targetDatabase; }
    void seek(std::int64_t, KaDb::FilerSeekType) override {}
    std::int64_t tell() const override { return 0; }

    bool rdBool() override;
    KaString rdString() override;
    void rdBytes(void*, std::uint32_t) override {}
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
    void wrDbHandle(const KaDbHandle& value) override;
    void wrSoftOwnershipId(const KaDbObjectId& id) override;
    void wrHardOwnershipId(const KaDbObjectId& id) override;
    void wrSoftPointerId(const KaDbObjectId& id) override;
    void wrHardPointerId(const KaDbObjectId& id) override;
    void wrPoint2d(const KaGePoint2d& value) override;
    void wrPoint3d(const KaGePoint3d& value) override;
    void wrVector2d(const KaGeVector2d& value) override;
    void wrVector3d(const KaGeVector3d& value) override;
    void wrScale3d(const KaGeScale3d& value) override;

    void wrSubobject(std::int32_t index, const char* typeName) override;
    const char* rdSubobject(std::int32_t& index) override;
    void wrDateTime(KaTimeStamp value) override;
    void rdDateTime(KaTimeStamp& value) override;

private:
    KaDbObjectId readId(KaHv::TypesEnum type);
    void writeId(KaHv::TypesEnum type, const KaDbObjectId& id);
    std::int64_t readInteger(KaHv::TypesEnum type);
};
