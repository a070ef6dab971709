#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaRxClass.h"

class KaDbFilerController;

/// The interface through which objects write and read their fields.
///
/// A reader past the end of its data throws `eEndOfFile`. A filer belongs to one thread.
class KaDbDwgFiler : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDbDwgFiler);
    ~KaDbDwgFiler() override;

    virtual KaDb::FilerType filerType() const = 0;
    virtual KaDbDatabase* database() const = 0;
    virtual void seek(std::int64_t offset, KaDb::FilerSeekType origin) = 0;
    virtual std::uint64_t tell() const = 0;

    virtual bool rdBool() = 0;
    virtual KaString rdString() = 0;
    virtual void rdBytes(void* buffer, std::uint32_t count) = 0;
    virtual std::int8_t rdInt8() = 0;
    virtual std::uint8_t rdUInt8() = 0;
    virtual std::int16_t rdInt16() = 0;
    virtual std::int32_t rdInt32() = 0;
    virtual std::int64_t rdInt64() = 0;
    virtual void* rdAddress();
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
    virtual void wrAddress(const void* address);
    virtual void wrDouble(double value) = 0;
    virtual void wrDbHandle(const KaDbHandle& handle) = 0;
    virtual void wrSoftOwnershipId(const KaDbObjectId& id) = 0;
    virtual void wrHardOwnershipId(const KaDbObjectId& id) = 0;
    virtual void wrSoftPointerId(const KaDbObjectId& id) = 0;
    virtual void wrHardPointerId(const KaDbObjectId& id) = 0;
    virtual void wrPoint2d(const KaGePoint2d& value) = 0;
    virtual void wrPoint3d(const KaGePoint3d& value) = 0;
    virtual void wrVector2d(const KaGeVector2d& value) = 0;
    virtual void wrVector3d(const KaGeVector3d& value) = 0;
    virtual void wrScale3d(const KaGeScale3d& value) = 0;

    /// Whether `addReference` wants to hear of the ids written.
    virtual bool usesReferences() const { return false; }
    virtual void addReference(const KaDbObjectId& id, KaDb::ReferenceType type);
    virtual void wrDatabase(KaDbDatabase* database);
    virtual KaDbDatabase* rdDatabase();
    /// By the class's name.
    virtual void wrClass(const KaRxClass* rxClass);
    /// Null for a name that is not registered.
    virtual KaRxClass* rdClass();

    /// A thickness of 0 and the z axis as extrusion take one bit each.
    virtual double rdThickness();
    virtual KaGeVector3d rdExtrusion();
    virtual void wrThickness(double value);
    virtual void wrExtrusion(const KaGeVector3d& value);

    virtual KaDb::DwgVersion dwgVersion() const { return KaDb::kDHL_CURRENT; }
    virtual KaDbFilerController* controller() const { return controller_.get(); }
    virtual void setController(KaDbFilerController* controller);
    /// `eOk` until a read or write failed.
    virtual KaResult filerStatus() const { return status_; }
    virtual void resetFilerStatus() { status_ = eOk; }
    virtual bool isPersistentMode() const { return false; }

protected:
    KaSmartPtr<KaDbFilerController> controller_;
    KaResult status_ = eOk;
};

/// A filer of undo records. Objects may write less for it than for a file.
class KaDbUndoFiler : public KaDbDwgFiler {
public:
    KA_DECLARE_CLASS(KaDbUndoFiler);
    KaDb::FilerType filerType() const override { return KaDb::kUndoFiler; }
};
