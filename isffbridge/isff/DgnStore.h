#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <vector>

class I_dgDgnStoreComponent : public I_dgEntity {
public:
    virtual unsigned getPartSize() const = 0;
    virtual void setPartSize(unsigned size) = 0;
    virtual unsigned getSequenceNumber() const = 0;
    virtual void setSequenceNumber(unsigned number) = 0;
    virtual unsigned getDgnStoreId() const = 0;
    virtual void setDgnStoreId(unsigned id) = 0;
    virtual unsigned getAppStoreId() const = 0;
    virtual void setAppStoreId(unsigned id) = 0;
    virtual unsigned getTotalSize() const = 0;
    virtual void setTotalSize(unsigned size) = 0;
    virtual unsigned getZeroPartSize() const = 0;
    virtual void setZeroPartSize(unsigned size) = 0;
    virtual unsigned getXORCheckSum() const = 0;
    virtual void setXORCheckSum(unsigned sum) = 0;
    virtual const KaBinaryData& getData() const = 0;
    virtual void setData(const KaBinaryData& data) = 0;
    virtual const KaBinaryData& getDataEx() const = 0;
    virtual void setDataEx(const KaBinaryData& data) = 0;
};

/// One part of an application data store kept in the design (type 38). It is written back with the
/// display header it was read with; a new one gets a display header of zeros.
class CIsffDgnStoreComponent : public CRecHeader, public I_dgDgnStoreComponent {
public:
    explicit CIsffDgnStoreComponent(const CRecHeader& header) : CRecHeader(header.headerWord()) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffDgnStoreComponent*>(this); }
    unsigned getPartSize() const override { return partSize_; }
    void setPartSize(unsigned size) override { partSize_ = size; }
    unsigned getSequenceNumber() const override { return sequenceNumber_; }
    void setSequenceNumber(unsigned number) override { sequenceNumber_ = number; }
    unsigned getDgnStoreId() const override { return dgnStoreId_; }
    void setDgnStoreId(unsigned id) override { dgnStoreId_ = id; }
    unsigned getAppStoreId() const override { return appStoreId_; }
    void setAppStoreId(unsigned id) override { appStoreId_ = id; }
    unsigned getTotalSize() const override { return totalSize_; }
    void setTotalSize(unsigned size) override { totalSize_ = size; }
    unsigned getZeroPartSize() const override { return zeroPartSize_; }
    void setZeroPartSize(unsigned size) override { zeroPartSize_ = size; }
    unsigned getXORCheckSum() const override { return xorCheckSum_; }
    void setXORCheckSum(unsigned sum) override { xorCheckSum_ = sum; }
    const KaBinaryData& getData() const override { return data_; }
    void setData(const KaBinaryData& data) override { data_ = data; }
    const KaBinaryData& getDataEx() const override { return dataEx_; }
    void setDataEx(const KaBinaryData& data) override { dataEx_ = data; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffDgnStoreComponent(*this); }

private:
    std::uint32_t partSize_ = 0, sequenceNumber_ = 0, dgnStoreId_ = 0, appStoreId_ = 0;
    std::uint32_t xorCheckSum_ = 0, totalSize_ = 0, zeroPartSize_ = 0;
    KaBinaryData data_, dataEx_;
    /// The display header and the unstored bytes as read; empty in a new record.
    KaBinaryData prefix_;
    /// Whether the index to attributes in `prefix_` pointed at the end of the element.
    bool indexAtEnd_ = false;
};

class I_dgCustLineStyles : public I_dgEntity {
public:
    struct ACCORDANCE {
        std::int32_t id = 0;
        KaString name;
    };

    virtual int GetAccordancesCount() const = 0;
    virtual void SetAccordancesCount(int count) = 0;
    /// Valid until the next call on the record. Throws `KaError_InvalidIndex` outside the definitions.
    virtual const ACCORDANCE& GetAccordanceAt(int index) const = 0;
    virtual void SetAccordanceAt(int index, const ACCORDANCE& accordance) = 0;
};

/// The names of the custom line styles, by id (type 66, level 23).
class CIsffCustLineStyleDef : public CRecHeader, public I_dgCustLineStyles {
public:
    using DEFINITION = ACCORDANCE;
    /// The entries are written into an area of this many bytes.
    static constexpr std::size_t kEntryArea = 1480;

    explicit CIsffCustLineStyleDef(const CRecHeader& header)
        : CRecHeader(header.headerWord()), header_(header)
    {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffCustLineStyleDef*>(this); }
    int GetAccordancesCount() const override { return static_cast<int>(definitions_.size()); }
    void SetAccordancesCount(int count) override;
    const ACCORDANCE& GetAccordanceAt(int index) const override;
    void SetAccordanceAt(int index, const ACCORDANCE& accordance) override;

    void read(CIsffStream& stream) override;
    /// Entries that do not fit the area with the empty one that ends them throw `KaError(eInvalidInput)`.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffCustLineStyleDef(*this); }

private:
    CDisplayHeaderOnly header_;
    std::vector<DEFINITION> definitions_;
    mutable ACCORDANCE current_;
};
