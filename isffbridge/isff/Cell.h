/*
 * Models the cell records of a design: library cell headers, placed cells, shared cell definitions
 * and the placements of those. Each has an abstract interface for callers and a class that holds
 * the fields, reads and writes them, and hands itself out through GetEntityItf. The first three
 * are also lists of the elements that follow them, and nestedBound tells by an end position where
 * that group stops. The setters defined here change fields in memory, which reach a stream when
 * write is called. clone uses the copy constructor, so a field added to a class that declares its
 * own must be copied there too.
 */
#pragma once

#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/RecordsList.h"

#include <array>

// What callers see of a library cell header: plain text in and out, while the class behind it
// keeps the words that the text is packed into.
class I_dgCellHeader : public I_dgEntity {
public:
    /// Throws `KaError_InvalidIndex` when the description holds fewer than nine words.
    virtual KaString GetDescription() const = 0;
    virtual KaString GetName() const = 0;
    /// Keeps the first 27 characters.
    virtual void SetDescription(const KaString& description) = 0;
    virtual void SetName(const KaString& name) = 0;
};

/// The header of a cell of a cell library (1): a named, described group of the elements that follow it
/// up to its end.
class CIsffCellHeader : public CElHeader, public I_dgCellHeader, public CIsffRecordsList {
public:
    explicit CIsffCellHeader(const CRecHeader& header);
    CIsffCellHeader(const CIsffCellHeader& other);

    // The const_cast lets a const record give out a changeable interface to itself. The pointer is
    // this very object, so it must not be deleted separately and is good only while the record
    // lives.
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffCellHeader*>(this); }
    // The record is its own list, so the answer is never null and changes to the list are changes
    // to this record.
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffCellHeader*>(this); }
    KaString GetDescription() const override;
    KaString GetName() const override { return name_.GetString(); }
    void SetDescription(const KaString& description) override;
    void SetName(const KaString& name) override { name_.SetString(name); }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    // The copy is made with new, so whoever receives it has to see to its release.
    CRecHeader* clone() const override { return new CIsffCellHeader(*this); }
    // Gives an end position and no count; -1 stands for the bound that is not used. A complex
    // shape does the reverse and gives {-1, components_}.
    NestedBound nestedBound() const override { return {end_, -1}; }

private:
    std::uint16_t words14to15_[2] = {};
    CIsffRad50 name_;
    std::uint16_t words19to21_[3] = {};
    std::array<std::int16_t, 4> words22to25_ = {};
    // Nine zero words from the start, the least that GetDescription accepts; at three characters
    // to a word they hold the 27 that SetDescription keeps. The parentheses matter: braces around
    // the 9 would make a single word of value 9.
    std::vector<std::int16_t> description_ = std::vector<std::int16_t>(9);
    /// What lies between the description and the element's end, written back as read.
    KaBinaryData tail_;
    // -1 while no end is known; nestedBound then gives -1 for both bounds.
    long end_ = -1;
};

// The view of a placed cell that callers work with. Ranges and origins are passed as plain
// vertices, whatever point type the class stores them in.
class I_dgCellInst : public I_dgEntity {
public:
    virtual void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const = 0;
    virtual long GetLevelsUsed() const = 0;
    virtual KaString GetName() const = 0;
    virtual HN_VERTEX GetOrigin() const = 0;
    // Not const, unlike the other getters: the cell answers with the address of its own matrix, so
    // a caller can change the placement through the pointer without calling SetTransformMatrix.
    virtual DG_TRANSFORM* GetTransformMatrix() = 0;
    virtual void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) = 0;
    virtual void SetLevelsUsed(const long& levels) = 0;
    virtual void SetName(const KaString& name) = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    virtual void SetTransformMatrix(DG_TRANSFORM* transform) = 0;
};

/// A cell (2): a placed group of the elements that follow it up to its end.
class CIsffCellInst : public CDispHeader, public I_dgCellInst, public CIsffRecordsList {
public:
    static constexpr PROPERTIES kNewProperties = 0xC200;

    CIsffCellInst();
    // The zeros replace the member defaults of 1, so a cell made from a header starts with no bits
    // set in these two fields.
    explicit CIsffCellInst(const CRecHeader& header) : CDispHeader(header), word21_(0), levelsUsed_(0) {}
    CIsffCellInst(const CIsffCellInst& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffCellInst*>(this); }
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffCellInst*>(this); }
    void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const override;
    long GetLevelsUsed() const override { return static_cast<long>(levelsUsed_); }
    KaString GetName() const override { return name_.GetString(); }
    HN_VERTEX GetOrigin() const override { return origin_; }
    DG_TRANSFORM* GetTransformMatrix() override { return &transform_; }
    void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) override;
    // A negative value is widened with its sign: -1 sets all 64 bits, and GetLevelsUsed gives -1
    // back.
    void SetLevelsUsed(const long& levels) override { levelsUsed_ = static_cast<std::uint64_t>(levels); }
    void SetName(const KaString& name) override { name_.SetString(name); }
    // The cast assigns to the point as a plain HN_VERTEX, which is the type that callers pass.
    void SetOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    void SetTransformMatrix(DG_TRANSFORM* transform) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffCellInst(*this); }
    NestedBound nestedBound() const override { return {end_, -1}; }

private:
    // Taking the object as a parameter of its own type, not as `this`, lets one body serve both a
    // const cell and a changeable one, so that the order of the fields need be set down only once.
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    CIsffRad50 name_;
    // The 1 here and in the next field is for cells not made from a header; the header constructor
    // puts 0 in both.
    std::uint16_t word21_ = 1;
    std::uint64_t levelsUsed_ = 1;
    CLPoint low_, high_;
    CTransformation transform_;
    CLPoint origin_;
    /// Words after the origin, before the linkages.
    KaBinaryData tail_;
    long end_ = -1;
};

// The view of a shared definition that callers work with. It offers no class map: that is reached
// through the class itself.
class I_dgSharedCellDef : public I_dgEntity {
public:
    virtual KaString GetName() const = 0;
    virtual HN_VERTEX GetOrigin() const = 0;
    virtual void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const = 0;
    virtual long GetLevelsUsed() const = 0;
    // Points to const, unlike the matrix of a placed cell, so a change has to go through
    // SetRotationMatrix.
    virtual const DG_TRANSFORM* GetRotationMatrix() const = 0;
    virtual void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) = 0;
    virtual void SetLevelsUsed(const long& levels) = 0;
    virtual void SetName(const KaString& name) = 0;
    virtual void SetRotationMatrix(const DG_TRANSFORM* rotation) = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    // The id has no setter in this interface, so callers can read it but not change it.
    virtual KaString GetUniqueID() const = 0;
};

/// A shared cell definition (34): a named group of the elements that follow it up to its end.
class CIsffSharedCellDef : public CDispHeader, public I_dgSharedCellDef, public CIsffRecordsList {
public:
    CIsffSharedCellDef();
    // Word 21 starts at 0 here because addClassMap can only add bits: a default of 1 would
    // otherwise stay in the map.
    explicit CIsffSharedCellDef(const CRecHeader& header) : CDispHeader(header), word21_(0), levelsUsed_(0) {}
    CIsffSharedCellDef(const CIsffSharedCellDef& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffSharedCellDef*>(this); }
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffSharedCellDef*>(this); }
    KaString GetName() const override { return name_.text; }
    HN_VERTEX GetOrigin() const override { return origin_; }
    void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const override;
    long GetLevelsUsed() const override { return static_cast<long>(levelsUsed_); }
    const DG_TRANSFORM* GetRotationMatrix() const override { return &rotation_; }
    void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) override;
    void SetLevelsUsed(const long& levels) override { levelsUsed_ = static_cast<std::uint64_t>(levels); }
    void SetName(const KaString& name) override { name_.text = name; }
    void SetRotationMatrix(const DG_TRANSFORM* rotation) override;
    void SetOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    KaString GetUniqueID() const override { return uniqueId_; }
    /// The classes of its elements, one bit each: word 21, as a shared cell's class map is.
    short classMap() const { return static_cast<short>(word21_); }
    // Adds bits and never clears any: a map of 0x0001 given 0x0004 becomes 0x0005. A negative
    // short is widened with its sign before the OR, and the cast back to 16 bits drops the
    // surplus, so -32768 sets bit 15 alone.
    void addClassMap(short classes) { word21_ = static_cast<std::uint16_t>(word21_ | classes); }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffSharedCellDef(*this); }
    NestedBound nestedBound() const override { return {end_, -1}; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::int32_t words19to20_ = 0;
    std::uint16_t word21_ = 1;
    // One bit per level in 64 bits, passed in and out as a long.
    std::uint64_t levelsUsed_ = 1;
    CL1Point3D low_, high_;
    CTransformation3D rotation_;
    CL1Point3D origin_;
    std::uint32_t reservedValue_ = 0;
    CLimitedString name_{{}, 6};
    KaString uniqueId_;
    /// Bytes after the unique id, before the linkages.
    KaBinaryData tail_;
    // Handed out by nestedBound; -1 while no end is known.
    long end_ = -1;
};

class I_dgSharedCellInst : public I_dgEntity {
public:
    /// `mode` is 1 when the origin is an association point, else 0.
    virtual HN_VERTEX_A GetOrigin(HN_COORD_MODE& mode) const = 0;
    virtual KaString GetName() const = 0;
    virtual void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const = 0;
    // The shared definition keeps the same kind of map in its word 21, one bit for each class.
    virtual short GetCLSMap() const = 0;
    virtual void SetCLSMap(short map) = 0;
    virtual long GetLevelsUsed() const = 0;
    virtual const DG_TRANSFORM* GetRotationMatrix() const = 0;
    virtual bool IsColorOverridden() const = 0;
    virtual bool IsLevelOverridden() const = 0;
    virtual bool IsLStyleOverridden() const = 0;
    virtual bool IsLWeightOverridden() const = 0;
    // This flag and the next two can be asked for but have no setter of their own in this
    // interface.
    virtual bool IsClassOverriden() const = 0;
    virtual bool IsRelativeOverriden() const = 0;
    virtual bool IsAssocPointOverriden() const = 0;
    virtual void SetOrigin(const HN_VERTEX_A& origin, HN_COORD_MODE mode) = 0;
    virtual void SetName(const KaString& name) = 0;
    virtual void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) = 0;
    virtual void SetLevelsUsed(const long& levels) = 0;
    virtual void SetRotationMatrix(const DG_TRANSFORM* rotation) = 0;
    virtual void SetLevelOverridden(bool overridden) = 0;
    virtual void SetColorOverridden(bool overridden) = 0;
    virtual void SetLStyleOverridden(bool overridden) = 0;
    virtual void SetLWeightOverridden(bool overridden) = 0;
    virtual KaString GetUniqueID() const = 0;
};

/// A placement of a shared cell definition (35). Its association number is a field of its own.
class CIsffSharedCellInst : public CDispHeader, public I_dgSharedCellInst {
public:
    // Masks within one 16-bit word, so they combine: 0x09 means that both level and colour are
    // overridden. The values are stored as they stand in overrides_, so each must remain a single
    // bit of its own.
    enum Override : std::uint16_t {
        kLevel = 0x01,
        kRelative = 0x02,
        kClass = 0x04,
        kColor = 0x08,
        kWeight = 0x10,
        kStyle = 0x20,
        kAssociativeOrigin = 0x40,
    };

    CIsffSharedCellInst();
    // The class map and levels start empty instead of at their defaults of 1; overrides_ keeps its
    // default of 0, so no override is on.
    explicit CIsffSharedCellInst(const CRecHeader& header) : CDispHeader(header), clsMap_(0), levelsUsed_(0)
    {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffSharedCellInst*>(this); }
    bool GetAssocID(AssociationId& id) const override;
    // Stores the number in the member, where the other records leave it to the base class.
    void SetAssocID(AssociationId id) override { associationId_ = id; }

    HN_VERTEX_A GetOrigin(HN_COORD_MODE& mode) const override;
    KaString GetName() const override { return name_.text; }
    void GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const override;
    short GetCLSMap() const override { return clsMap_; }
    void SetCLSMap(short map) override { clsMap_ = map; }
    long GetLevelsUsed() const override { return static_cast<long>(levelsUsed_); }
    const DG_TRANSFORM* GetRotationMatrix() const override { return &rotation_; }
    bool IsColorOverridden() const override { return has(kColor); }
    bool IsLevelOverridden() const override { return has(kLevel); }
    bool IsLStyleOverridden() const override { return has(kStyle); }
    bool IsLWeightOverridden() const override { return has(kWeight); }
    bool IsClassOverriden() const override { return has(kClass); }
    bool IsRelativeOverriden() const override { return has(kRelative); }
    bool IsAssocPointOverriden() const override { return has(kAssociativeOrigin); }
    void SetOrigin(const HN_VERTEX_A& origin, HN_COORD_MODE mode) override;
    void SetName(const KaString& name) override { name_.text = name; }
    void SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high) override;
    void SetLevelsUsed(const long& levels) override { levelsUsed_ = static_cast<std::uint64_t>(levels); }
    void SetRotationMatrix(const DG_TRANSFORM* rotation) override;
    void SetLevelOverridden(bool on) override { set(kLevel, on); }
    void SetColorOverridden(bool on) override { set(kColor, on); }
    void SetLStyleOverridden(bool on) override { set(kStyle, on); }
    void SetLWeightOverridden(bool on) override { set(kWeight, on); }
    KaString GetUniqueID() const override { return uniqueId_; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    // The implicit copy constructor is enough here: unlike the other three records, a placement
    // has no list of nested elements to copy.
    CRecHeader* clone() const override { return new CIsffSharedCellInst(*this); }

private:
    bool has(Override bit) const { return (overrides_ & bit) != 0; }
    // Changes one bit and leaves the others: from 0x09, switching kColor off gives 0x09 & ~0x08 =
    // 0x01. The operands are promoted to int, hence the cast back to 16 bits.
    void set(Override bit, bool on)
    {
        overrides_ = static_cast<std::uint16_t>(on ? overrides_ | bit : overrides_ & ~bit);
    }

    std::uint16_t overrides_ = 0;
    std::int32_t words19to20_ = 0;
    std::int16_t clsMap_ = 1;
    std::uint64_t levelsUsed_ = 1;
    HN_VERTEX low_, high_;
    CTransformation3D rotation_;
    // Holds either a plain vertex or an association point. The value alone does not tell which, so
    // it has to be passed on together with its mode.
    HN_VERTEX_A origin_;
    AssociationId associationId_ = 0;
    CLimitedString name_{{}, 6};
    KaString uniqueId_;
    /// Bytes after the unique id, before the linkages.
    KaBinaryData tail_;
};
