/*
 * Declares the reference attachment and the list that orders attachments, each as an abstract
 * interface joined to a record class. Callers reach the interface through GetEntityItf, while the
 * record side reads, writes and clones the element. The setters change only the fields in memory,
 * and write turns them into an element later. Beside the values it can interpret, each class keeps
 * raw bytes so that an element which was read can be written back with them.
 */
#pragma once

#include "isffbridge/isff/RecHeader.h"

#include <array>
#include <vector>

class I_dgReference : public I_dgEntity {
public:
    virtual KaString GetDescription() const = 0;
    virtual KaString GetFileName() const = 0;
    virtual unsigned char GetFileNum() const = 0;
    virtual KaString GetLogicalName() const = 0;
    virtual HN_VERTEX GetMasterOffset() const = 0;
    virtual HN_VERTEX GetReferenceOffset() const = 0;
    // Points at the reference's own matrix, so changes made through it take effect without
    // SetRotationMatrix. The pointer is good only as long as the reference lives.
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual double GetScale() const = 0;
    virtual bool IsDisplayable() const = 0;
    virtual bool IsOneToOne() const = 0;
    virtual void SetOneToOne(bool oneToOne) = 0;
    virtual void SetDescription(const KaString& description) = 0;
    virtual void SetDisplayable(bool displayable) = 0;
    virtual void SetFileName(const KaString& name) = 0;
    virtual void SetFileNum(unsigned char number) = 0;
    virtual void SetLogicalName(const KaString& name) = 0;
    virtual void SetMasterOffset(const HN_VERTEX& offset) = 0;
    virtual void SetReferenceOffset(const HN_VERTEX& offset) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void SetScale(double scale) = 0;
    // The indexed operations throw `KaError_InvalidIndex` outside their array.
    virtual unsigned long GetLevelsDisplayed(int view) const = 0;
    // Answers whether each kind of override is on, not the bits behind it.
    virtual void GetLevelSymbOverr(bool& colour, bool& weight, bool& style) const = 0;
    virtual DG_LINE_SYMB GetLevelSymbology(int index) const = 0;
    virtual int GetClipBoundaryPtsCount() const = 0;
    virtual void GetClipBoundaryPtAt(int index, HN_VERTEX& point) const = 0;
    // Replaces the view's whole mask; to change one level, get the mask, alter its bit and set it
    // again.
    virtual void SetLevelsDisplayed(int view, const unsigned long& levels) = 0;
    virtual void SetLevelSymbOverr(bool colour, bool weight, bool style) = 0;
    virtual void SetLevelSymbology(int index, DG_LINE_SYMB symbology) = 0;
    // Fixes how many indexes SetClipBoundaryPtAt accepts. At 0, the element is written with a
    // default square, while GetClipBoundaryPtsCount still answers 0.
    virtual void SetClipBoundaryPtsCount(int count) = 0;
    virtual void SetClipBoundaryPtAt(int index, HN_VERTEX& point) = 0;
};

/// A reference attachment (type 5 level 9, or type 66 level 5): another design shown in this one.
class CIsffReference : public CDispHeader, public I_dgReference {
public:
    // The number of level masks kept, so a view index runs from 0 to 7. These masks are part of
    // the element's fixed fields, so a change here changes the format.
    static constexpr std::size_t kViews = 8;
    // The number of level symbologies, indexed from 0 to 62; also part of the fixed fields.
    static constexpr std::size_t kLevels = 63;

    // The form that Create makes for group data at level 9; for a table entry at level 5 it passes
    // type and level to the next constructor instead.
    CIsffReference() : CIsffReference(KaDgElement::kGroupData, 9) {}
    CIsffReference(KaDgElement::ElementTypes type, int level);
    // For an element about to be read: flags, scale and masks start at zero, not at the defaults
    // below.
    explicit CIsffReference(const CRecHeader& header);

    // The interface answered is not const even when the record is, so a caller can change the
    // record through it.
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffReference*>(this); }
    KaString GetDescription() const override { return description_.text; }
    KaString GetFileName() const override { return fileName_.text; }
    unsigned char GetFileNum() const override { return fileNum_; }
    KaString GetLogicalName() const override { return logicalName_.text; }
    HN_VERTEX GetMasterOffset() const override { return masterOffset_; }
    HN_VERTEX GetReferenceOffset() const override { return referenceOffset_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    double GetScale() const override { return scale_; }
    bool IsDisplayable() const override { return (displayFlags_ & kFlagBit) != 0; }
    bool IsOneToOne() const override { return (attachFlags_ & kFlagBit) != 0; }
    void SetOneToOne(bool on) override { setBit(attachFlags_, on); }
    void SetDescription(const KaString& text) override;
    void SetDisplayable(bool on) override { setBit(displayFlags_, on); }
    void SetFileName(const KaString& name) override;
    void SetFileNum(unsigned char number) override { fileNum_ = number; }
    void SetLogicalName(const KaString& name) override;
    void SetMasterOffset(const HN_VERTEX& offset) override
    {
        // Assigns the HN_VERTEX part alone, as the member has a type of its own that layout passes
        // to the stream.
        static_cast<HN_VERTEX&>(masterOffset_) = offset;
    }
    void SetReferenceOffset(const HN_VERTEX& offset) override
    {
        static_cast<HN_VERTEX&>(referenceOffset_) = offset;
    }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void SetScale(double scale) override { scale_ = scale; }
    unsigned long GetLevelsDisplayed(int view) const override;
    void GetLevelSymbOverr(bool& colour, bool& weight, bool& style) const override;
    DG_LINE_SYMB GetLevelSymbology(int index) const override;
    int GetClipBoundaryPtsCount() const override { return static_cast<int>(clipPoints_.size()); }
    void GetClipBoundaryPtAt(int index, HN_VERTEX& point) const override;
    void SetLevelsDisplayed(int view, const unsigned long& levels) override;
    void SetLevelSymbOverr(bool colour, bool weight, bool style) override;
    void SetLevelSymbology(int index, DG_LINE_SYMB symbology) override;
    void SetClipBoundaryPtsCount(int count) override;
    void SetClipBoundaryPtAt(int index, HN_VERTEX& point) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    // The caller owns the copy, which carries the tail and the read count too, so it is written
    // just as this one would be.
    CRecHeader* clone() const override { return new CIsffReference(*this); }

private:
    // The same bit serves in two separate words: one-to-one in attachFlags_, displayable in
    // displayFlags_.
    static constexpr std::uint16_t kFlagBit = 0x2;
    // Leaves the other bits as they are: turning it off in 0x76 gives 0x74. The cast is needed
    // because the operators work on int.
    static void setBit(std::uint16_t& flags, bool on)
    {
        flags = static_cast<std::uint16_t>(on ? flags | kFlagBit : flags & ~kFlagBit);
    }
    // Defined in the source file, where read and write both use it with their own stream type.
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    // Written as a field of its own ahead of the name. SetFileName keeps the two in step, so do
    // not change the text alone; the logical name and description follow the same rule.
    std::uint16_t fileNameLength_ = 0;
    CLimitedString fileName_{{}, 65};
    std::uint8_t fileNum_ = 0;
    // Holds the bit 0x2, so a new reference is one-to-one until SetOneToOne turns it off.
    std::uint16_t attachFlags_ = 0x76;
    // Just the bit 0x2: a new reference is displayable.
    std::uint16_t displayFlags_ = 2;
    /// Two groups of eight bytes that the model does not interpret: a new reference has these.
    std::array<std::uint8_t, 16> groupsAfterFlags_ = {0xFC, 0xB2, 0xFC, 0xB2, 0x7C, 0xB0, 0x7C, 0xB0,
                                                      0x7C, 0xB2, 0x7C, 0xB2, 0x7C, 0xB2, 0x7C, 0xB2};
    // One mask for each view. It has no initial value here, so a constructor must fill it.
    std::array<std::uint64_t, kViews> levelsDisplayed_;
    CLPoint3D referenceOffset_;
    CTransformation3D rotation_;
    double scale_ = 1.0;
    CLPoint3D masterOffset_;
    std::uint16_t logicalNameLength_ = 0;
    CLimitedString logicalName_{{}, 22};
    std::uint16_t descriptionLength_ = 0;
    CLimitedString description_{{}, 42};
    // Three groups of bits: 0xFF00 for colour, 0x00F8 for weight and 0x0007 for style.
    std::uint16_t symbOverrides_ = 0;
    std::array<DG_LINE_SYMB, kLevels> levelSymbologies_ = {};
    // Has no accessor; it is only carried from read to write.
    std::int32_t int32Kept_ = 0x7FFFFFFF;
    std::vector<CLPoint2D> clipPoints_;
    /// What lies between the clip points and the linkages, written back while as many clip points are
    /// written as were read.
    KaBinaryData tail_;
    // Stays 0 for a new reference, and no written count is 0, so such a reference writes no tail.
    std::size_t clipCountAsRead_ = 0;
};

class I_dgReferenceOrder : public I_dgEntity {
public:
    /// 0 at or beyond the count; a negative index throws `KaError_InvalidIndex`.
    virtual unsigned char GetReferenceNumberAt(int index) const = 0;
    // Counts a zero entry as well. Use it to tell a stored 0 from the 0 that GetReferenceNumberAt
    // answers past the end.
    virtual int GetReferencesCount() const = 0;
    virtual void SetReferenceAt(int index, unsigned char number) = 0;
    virtual void AddReference(unsigned char number) = 0;
    // Moves the later numbers down by one; an index past the end does nothing.
    virtual void DeleteReferenceAt(int index) = 0;
};

/// The display order of the reference attachments (type 66, level 25).
class CIsffReferenceOrder : public CElHeader, public I_dgReferenceOrder {
public:
    /// The body of the element read, whose signature and leading bytes are written back.
    CIsffReferenceOrder(std::uint16_t headerWord, KaBinaryData body);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffReferenceOrder*>(this); }
    unsigned char GetReferenceNumberAt(int index) const override;
    int GetReferencesCount() const override { return static_cast<int>(references_.size()); }
    void SetReferenceAt(int index, unsigned char number) override;
    // Adds at the end, after a zero entry if there is one, and does not look for duplicates.
    void AddReference(unsigned char number) override { references_.push_back(number); }
    void DeleteReferenceAt(int index) override;

    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffReferenceOrder(*this); }

    /// The order held by a raw 66/25 body, or null when the body is no reference order.
    static std::unique_ptr<CIsffReferenceOrder> fromBody(std::uint16_t headerWord, const KaBinaryData& body);

private:
    // The first 46 bytes of the body, signature included.
    KaBinaryData leading_;
    // May hold a zero as an entry; fromBody makes no order with fewer than two entries, though
    // deletions can leave fewer.
    std::vector<std::uint8_t> references_;
    /// The numbers as read, and the bytes after them, which go back while the numbers are unchanged.
    std::vector<std::uint8_t> referencesAsRead_;
    // Begins with the zero that ended the numbers, if there was one, so it must not be written
    // after a changed list.
    KaBinaryData trailing_;
};
