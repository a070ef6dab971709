#pragma once

#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDwgFileSplitStream.h"

/// What a proxy keeps of an object whose class is not registered: the class, as the class map knows
/// it, and the data after the base part, unread. The proxy holds a reference to the class. Not
/// thread-safe, as every object.
class KaDbProxyData {
public:
    /// The class the stored object was of; an unregistered descriptor of the class map.
    KaRxClass* originalClass() const { return originalClass_.get(); }
    void setOriginalClass(KaRxClass* rxClass) { originalClass_ = rxClass; }
    const KaDbRawData& rawData() const { return raw_; }

protected:
    /// Only an object data stream's filer carries data that can be kept; any other throws
    /// `eNotImplemented`.
    void readRest(KaDbDwgFiler* filer);
    void writeRest(KaDbDwgFiler* filer) const;

private:
    KaSmartPtr<KaRxClass> originalClass_;
    KaDbRawData raw_;
};

class KaDbProxyObject : public KaDbObject, public KaDbProxyData {
public:
    KA_DECLARE_CLASS(KaDbProxyObject);
    KaRxClass* saveAsClass(KaRxClass* ownClass) const override;
    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

class KaDbProxyEntity : public KaDbEntity, public KaDbProxyData {
public:
    KA_DECLARE_CLASS(KaDbProxyEntity);
    KaRxClass* saveAsClass(KaRxClass* ownClass) const override;
    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};
