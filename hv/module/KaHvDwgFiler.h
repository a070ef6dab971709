#pragma once

#include "host/drawing/KaDbDwgFiler.h"
#include "hv/module/KaHvSchemaWalker.h"

#include <map>
#include <memory>

/// The walk of a data schema, which adds groups that exist only when an earlier value has a given
/// value ("bsg:condition") and groups repeated as often as an earlier length ("bsg:array"). Values of
/// items marked as lengths or conditions are remembered by name for the life of the filer.
class KaHvDwgFilerImpl final : public KaHvSchemaWalker {
public:
    std::map<std::string, std::int32_t> conditions;

    /// Remembers `value` when the item reached is a length or a condition.
    void remember(std::int32_t value);
    /// Places the text of a value, as the XML filer does.
    void addNode(const std::string& text) { writeScalar(text); }
    [[noreturn]] void reportError(const std::string& message);

protected:
    std::optional<Next> examineMore(KaHv::TypesEnum type, bool& returning) override;

private:
    Next examineCondition(bool& returning);
    Next examineArray(bool& returning);
};

/// A DWG filer that turns the fields an object writes into XML under the data schema. Only writing is
/// meaningful; the readers step the walk as the writers do. One thread, one save.
class KaHvDwgFiler : public KaDbUndoFiler {
public:
    KA_DECLARE_CLASS(KaHvDwgFiler);
    /// A new object of the class, with one reference.
    static KaRxObjectPtr pseudoConstructor();
    KaHvDwgFiler();
    ~KaHvDwgFiler() override;

    KaHvDwgFilerImpl& impl() { return *impl_; }

    /// A new document of the drawing, or of the objects that `id` owns, under the data schema at
    /// `schemaPath`. The caller deletes it. Throws `eNotRegistered` when the filer class is not
    /// registered, and "class description is not in schema: " for a class without a definition.
    static TiXmlDocument* saveDwgToXml(KaDbDatabase* database, const char* schemaPath,
                                       const KaDbObjectId& id);

    KaRxObject* queryX(const KaRxClass* protocol) const override;
    KaDb::FilerType filerType() const override { return KaDb::kUndoFiler; }
    KaDbDatabase* database() const override { return impl_->targetDatabase; }
    void seek(std::int64_t, KaDb::FilerSeekType) override {}
    std::uint64_t tell() const override { return 0; }

    bool rdBool() override;
    KaString rdString() override;
    void rdBytes(void*, std::uint32_t) override {}
    std::int8_t rdInt8() override;
    std::uint8_t rdUInt8() override;
    std::int16_t rdInt16() override;
    std::int32_t rdInt32() override;
    std::int64_t rdInt64() override;
    void* rdAddress() override;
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
    void wrAddress(const void* address) override;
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

    bool usesReferences() const override { return true; }
    void addReference(const KaDbObjectId&, KaDb::ReferenceType) override {}
    void wrDatabase(KaDbDatabase*) override {}
    KaDbDatabase* rdDatabase() override { return nullptr; }
    void wrClass(const KaRxClass* rxClass) override;
    KaRxClass* rdClass() override;

private:
    void writeInteger(KaHv::TypesEnum type, std::int64_t value);
    void writeId(KaHv::TypesEnum type, const KaDbObjectId& id);
    KaDbObjectId readId(KaHv::TypesEnum type);
    std::string stepAndRead(KaHv::TypesEnum type);

    std::unique_ptr<KaHvDwgFilerImpl> impl_;
};
