#pragma once

#include "isffbridge/isff/AttribData.h"
#include "isffbridge/isff/Values.h"

#include "host/design/KaDgElement.h"

#include <cstdint>

class CIsffStream;
class CIsffOutStream;
class CDispHeader;
class I_dgRecordsList;
class I_dgElemHeader;
class I_dgDispElemHeader;

namespace isff {

/// The simple graphics: lines, line strings, shapes, curves, ellipses, arcs and texts. Their readers look
/// at nothing beyond the element's own bytes, and nothing after their conversion finds them again but
/// by association id.
inline bool isSimpleGraphic(unsigned type)
{
    switch (type) {
    case KaDgElement::kLine:
    case KaDgElement::kLineString:
    case KaDgElement::kShape:
    case KaDgElement::kCurve:
    case KaDgElement::kEllipse:
    case KaDgElement::kArc:
    case KaDgElement::kText: return true;
    default: return false;
    }
}

} // namespace isff

/// The base of every element interface, reached from a record through `GetEntityItf`.
class I_dgEntity {
protected:
    virtual ~I_dgEntity() = default;
};

/// The header word of every record: level, complex and deleted flags, type.
class I_dgRecHeader {
public:
    virtual I_dgRecordsList* GetSubRecordsList() const = 0;
    virtual bool IsKnownRecordType() const = 0;
    virtual I_dgEntity* GetEntityItf() const = 0;
    virtual I_dgElemHeader* GetElemHeaderItf() const = 0;
    virtual unsigned GetLevel() const = 0;
    virtual void SetDeleted(bool deleted) = 0;
    virtual void SetLevel(unsigned level) = 0;
    virtual unsigned GetType() const = 0;
    virtual bool IsDeleted() const = 0;

protected:
    ~I_dgRecHeader() = default;
};

class I_dgElemHeader {
public:
    virtual void GetRange(HN_VERTEX& low, HN_VERTEX& high) const = 0;
    virtual void SetRange(const HN_VERTEX& low, const HN_VERTEX& high) = 0;
    virtual I_dgDispElemHeader* GetDispElemHeaderItf() const = 0;

protected:
    ~I_dgElemHeader() = default;
};

class I_dgDispElemHeader {
public:
    /// Bits 0-3 class; 0x0800 linkages present; 0x1000-0x8000 flags handed on unchanged.
    using PROPERTIES = std::uint16_t;
    static constexpr PROPERTIES kHasAttributes = 0x0800;

    /// False, and `id` untouched, without an association linkage.
    virtual bool GetAssocID(AssociationId& id) const = 0;
    /// -1 without a fill linkage.
    virtual int GetFillColor() const = 0;
    virtual DG_LINE_SYMB GetLineSymb() const = 0;
    virtual void SetProperties(PROPERTIES properties) = 0;
    virtual PROPERTIES GetProperties() const = 0;
    virtual void SetAssocID(AssociationId id) = 0;
    virtual void SetFillColor(int colour) = 0;
    virtual void SetLineSymb(DG_LINE_SYMB symbology) = 0;
    virtual unsigned short GetGGroup() const = 0;
    virtual void SetGGroup(unsigned short group) = 0;
    virtual CAttribData* getAttribData() const = 0;

protected:
    ~I_dgDispElemHeader() = default;
};

/// A record: the header word and what each element kind adds. A record belongs to the records list that
/// holds it, which frees it; a container frees its children. Readers throw `KaError` on a damaged element,
/// which the loop then drops; writers throw `KaError(eInvalidInput)` for a value that its stored field
/// cannot hold. Not thread-safe: one thread at a time works on a design.
class CRecHeader : public I_dgRecHeader {
public:
    static constexpr std::uint16_t kLevelMask = 0x003F;
    static constexpr std::uint16_t kComplexBit = 0x0080;
    static constexpr std::uint16_t kDeletedBit = 0x8000;
    static constexpr unsigned kEndOfDesignType = 127;

    explicit CRecHeader(std::uint16_t word = 0) : header_(word) {}
    CRecHeader(KaDgElement::ElementTypes type, unsigned short level)
        : header_(static_cast<std::uint16_t>((type & 127) << 8 | (level & kLevelMask)))
    {}
    virtual ~CRecHeader() = default;

    I_dgRecordsList* GetSubRecordsList() const override { return nullptr; }
    bool IsKnownRecordType() const override { return true; }
    I_dgEntity* GetEntityItf() const override { return nullptr; }
    I_dgElemHeader* GetElemHeaderItf() const override { return nullptr; }
    unsigned GetLevel() const override { return header_ & kLevelMask; }
    void SetDeleted(bool deleted) override;
    void SetLevel(unsigned level) override;
    unsigned GetType() const override { return (header_ >> 8) & 127; }
    bool IsDeleted() const override { return (header_ & kDeletedBit) != 0; }
    /// Null in every record class, display records included: callers that need the display header ask
    /// for its class.
    virtual CDispHeader* GetDispHeader() const { return nullptr; }

    bool isComplex() const { return (header_ & kComplexBit) != 0; }
    std::uint16_t headerWord() const { return header_; }
    void setHeaderWord(std::uint16_t word) { header_ = word; }

    /// Reads the body; the stream stands after the element's frame.
    virtual void read(CIsffStream& stream);
    /// Writes the whole element, frame first. The base writes nothing.
    virtual void write(CIsffOutStream& stream) const;
    /// A deep copy, which the caller frees. Throws `eNotImplemented` for records that cannot be copied.
    virtual CRecHeader* clone() const;

private:
    std::uint16_t header_;
};

/// A record with a range block.
class CElHeader : public CRecHeader, public I_dgElemHeader {
public:
    using CRecHeader::CRecHeader;

    I_dgElemHeader* GetElemHeaderItf() const override { return const_cast<CElHeader*>(this); }
    void GetRange(HN_VERTEX& low, HN_VERTEX& high) const override;
    void SetRange(const HN_VERTEX& low, const HN_VERTEX& high) override;
    I_dgDispElemHeader* GetDispElemHeaderItf() const override { return nullptr; }

protected:
    /// The six range values, biased, unscaled.
    void readRange(CIsffStream& stream);
    void writeRange(CIsffOutStream& stream) const;

private:
    HN_VERTEX low_, high_;
};

/// A graphic record: range, graphic group, properties, symbology and the linkages.
class CDispHeader : public CElHeader, public I_dgDispElemHeader {
public:
    using CElHeader::CElHeader;
    /// The header word of `header`; everything else zero.
    explicit CDispHeader(const CRecHeader& header) : CElHeader(header.headerWord()) {}
    CDispHeader(const CDispHeader& other) = default;
    CDispHeader& operator=(const CDispHeader& other) = default;

    I_dgDispElemHeader* GetDispElemHeaderItf() const override { return const_cast<CDispHeader*>(this); }

    bool GetAssocID(AssociationId& id) const override;
    int GetFillColor() const override { return attributes_.GetFillColor(); }
    DG_LINE_SYMB GetLineSymb() const override { return symbology_; }
    void SetProperties(PROPERTIES properties) override { properties_ = properties; }
    PROPERTIES GetProperties() const override { return properties_; }
    void SetAssocID(AssociationId id) override;
    void SetFillColor(int colour) override;
    void SetLineSymb(DG_LINE_SYMB symbology) override { symbology_ = symbology; }
    unsigned short GetGGroup() const override { return graphicGroup_; }
    void SetGGroup(unsigned short group) override { graphicGroup_ = group; }
    CAttribData* getAttribData() const override { return &attributes_; }

    void ReadAttributes(CIsffStream& stream, unsigned long length);
    void WriteAttributes(CIsffOutStream& stream) const;
    /// The index to attributes of an element read without linkages, where it means nothing and may
    /// point anywhere; 0 for one that points at the end, or was not read.
    std::uint16_t indexWithoutLinkages() const { return indexWithoutLinkages_; }
    /// The words that the index counted from, to the end of the element, when it was read: the index
    /// is written back only while the element still has those, not once it has grown or shrunk.
    std::uint16_t wordsAfterIndexAsRead() const { return wordsAfterIndexAsRead_; }

protected:
    /// The range and words 14-17, and the linkages when the properties say there are some. Answers
    /// where the body ends: at the linkages, or at the end of the element.
    std::uint64_t readDisplayHeader(CIsffStream& stream);
    /// The frame, the range and words 14-17; the index to attributes is filled in later.
    void writeDisplayHeader(CIsffOutStream& stream) const;
    /// The bytes from the stream's position to `bodyEnd` (as `readDisplayHeader` answered it): what an
    /// element holds after the fields of the model, kept to be written back before the linkages.
    static KaBinaryData readBodyTail(CIsffStream& stream, std::uint64_t bodyEnd);

private:
    mutable CAttribData attributes_;
    std::uint16_t graphicGroup_ = 0;
    PROPERTIES properties_ = 0;
    DG_LINE_SYMB symbology_ = 0;
    std::uint16_t indexWithoutLinkages_ = 0;
    std::uint16_t wordsAfterIndexAsRead_ = 0;
};

/// A display header on its own: that of an element folded into another record, or one that a record
/// repeats on each element it writes.
class CDisplayHeaderOnly : public CDispHeader {
public:
    using CDispHeader::CDispHeader;
    /// All of `other`'s display data; the inherited constructors would take only its header word.
    explicit CDisplayHeaderOnly(const CDispHeader& other) : CDispHeader(other) {}
    using CDispHeader::readBodyTail;
    using CDispHeader::readDisplayHeader;
    using CDispHeader::writeDisplayHeader;
};

class I_dgUnknownRecord : public I_dgEntity {
public:
    /// The body as stored. Throws `KaError_InvalidIndex` for an empty body.
    virtual const unsigned char* GetEntityData(unsigned& size) const = 0;
};

/// An element kept as its raw body, without the 4-byte frame.
class CIsffUnknown : public CRecHeader, public I_dgUnknownRecord {
public:
    using CRecHeader::CRecHeader;
    CIsffUnknown(KaDgElement::ElementTypes type, unsigned short level) : CRecHeader(type, level) {}

    bool IsKnownRecordType() const override { return false; }
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffUnknown*>(this); }
    const unsigned char* GetEntityData(unsigned& size) const override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffUnknown(*this); }

    const KaBinaryData& data() const { return data_; }
    void setData(KaBinaryData data) { data_ = std::move(data); }

    /// Whether the reader keeps this element raw only so that saving gives the design back whole: a
    /// damaged element, or one that the design itself passes over. Such a record never hides the
    /// design's control block.
    bool standsInForSkipped() const { return standsInForSkipped_; }
    void markStandsInForSkipped() { standsInForSkipped_ = true; }

private:
    KaBinaryData data_;
    bool standsInForSkipped_ = false;
};

/// The end of a design, header word 0xFFFF.
class CIsffTermination : public CRecHeader {
public:
    CIsffTermination() : CRecHeader(0xFFFF) {}
};
