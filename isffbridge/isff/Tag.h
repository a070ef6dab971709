#pragma once

#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/Text.h"

class I_dgTag : public I_dgEntity {
public:
    enum TYPE : std::uint16_t { kNone = 0, kString = 1, kInt16 = 2, kInt32 = 3, kDouble = 4, kBinary = 5 };

    virtual AssociationId GetAssocID() const = 0;
    virtual double GetCharWidth() const = 0;
    virtual double GetCharHeight() const = 0;
    virtual unsigned char GetFontID() const = 0;
    virtual I_dgText::JUSTIFICATION GetJustification() const = 0;
    virtual void GetOrigin(HN_VERTEX_A& assocOrigin, HN_VERTEX& origin) const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual unsigned short GetTagSetElementID() const = 0;
    virtual AssociationId GetTagSetID() const = 0;
    virtual TYPE GetTagType() const = 0;
    // The typed getters throw `KaError(eWrongValueType)` for a value of another type.
    virtual KaString GetString() const = 0;
    virtual short GetInt16() const = 0;
    virtual int GetInt32() const = 0;
    virtual double GetDouble() const = 0;
    virtual void GetBinary(KaArray<signed char>& value) const = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetAssocID(AssociationId id) = 0;
    virtual void SetOrigin(const HN_VERTEX_A& assocOrigin, const HN_VERTEX& origin) = 0;
    virtual void SetCharWidth(double width) = 0;
    virtual void SetCharHeight(double height) = 0;
    virtual void SetFontID(unsigned char font) = 0;
    virtual void SetJustification(I_dgText::JUSTIFICATION justification) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void SetTagSetID(AssociationId id) = 0;
    virtual void SetTagSetElementID(unsigned short id) = 0;
    // The typed setters also set the type.
    virtual void SetString(const KaString& value) = 0;
    virtual void SetInt16(short value) = 0;
    virtual void SetInt32(int value) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetBinary(const KaArray<signed char>& value) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void GetTextOptions(DG_TEXT_OPTIONS& options) const = 0;
    virtual void SetTextOptions(const DG_TEXT_OPTIONS& options) = 0;
};

/// One typed value of any of the kinds a tag holds; only the slot of its type means anything.
struct TagValue {
    I_dgTag::TYPE type = I_dgTag::kNone;
    KaArray<signed char> binary;
    KaString string;
    std::int16_t int16 = 0;
    std::int32_t int32 = 0;
    double real = 0;

    /// Throws `KaError(eWrongValueType)` unless the value is of the type.
    void require(I_dgTag::TYPE wanted) const;
};

/// A tag (37): a typed value attached to another element.
class CIsffTag : public CDispHeader, public I_dgTag {
public:
    static constexpr std::uint8_t kHidden = 0x04;

    explicit CIsffTag(const CRecHeader& header) : CDispHeader(header) {}
    CIsffTag() : CDispHeader(KaDgElement::kTag, 1) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffTag*>(this); }
    AssociationId GetAssocID() const override { return assocId_; }
    bool GetAssocID(AssociationId& id) const override { return CDispHeader::GetAssocID(id); }
    double GetCharWidth() const override { return charWidth_; }
    double GetCharHeight() const override { return charHeight_; }
    unsigned char GetFontID() const override { return font_; }
    I_dgText::JUSTIFICATION GetJustification() const override { return justification_; }
    void GetOrigin(HN_VERTEX_A& assocOrigin, HN_VERTEX& origin) const override;
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    unsigned short GetTagSetElementID() const override { return tagSetElementId_; }
    AssociationId GetTagSetID() const override { return tagSetId_; }
    TYPE GetTagType() const override { return value_.type; }
    KaString GetString() const override;
    short GetInt16() const override;
    int GetInt32() const override;
    double GetDouble() const override;
    void GetBinary(KaArray<signed char>& value) const override;
    bool IsVisible() const override { return !(flags_ & kHidden); }
    void SetAssocID(AssociationId id) override { assocId_ = id; }
    void SetOrigin(const HN_VERTEX_A& assocOrigin, const HN_VERTEX& origin) override;
    void SetCharWidth(double width) override { charWidth_ = width; }
    void SetCharHeight(double height) override { charHeight_ = height; }
    void SetFontID(unsigned char font) override { font_ = font; }
    void SetJustification(I_dgText::JUSTIFICATION justification) override { justification_ = justification; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void SetTagSetID(AssociationId id) override { tagSetId_ = id; }
    void SetTagSetElementID(unsigned short id) override { tagSetElementId_ = id; }
    void SetString(const KaString& value) override;
    void SetInt16(short value) override;
    void SetInt32(int value) override;
    void SetDouble(double value) override;
    void SetBinary(const KaArray<signed char>& value) override;
    void SetVisible(bool visible) override;
    void GetTextOptions(DG_TEXT_OPTIONS& options) const override { options = options_; }
    void SetTextOptions(const DG_TEXT_OPTIONS& options) override { options_ = options; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffTag(*this); }

private:
    AssociationId assocId_ = 0;
    std::uint16_t word20_ = 3;
    std::uint8_t flags_ = 0x0B;
    std::uint8_t byte43_ = 0;
    HN_VERTEX_A assocOrigin_;
    HN_VERTEX origin_;
    AssociationId tagSetId_ = 0;
    std::uint16_t tagSetElementId_ = 0;
    DG_TEXT_OPTIONS options_;
    double charWidth_ = 0, charHeight_ = 0;
    DG_TRANSFORM rotation_;
    /// In 2D, the bytes after the stored angle, written back while the rotation still reads as it.
    std::array<std::uint8_t, 12> skippedAfterAngle_{};
    std::uint8_t font_ = 0;
    I_dgText::JUSTIFICATION justification_ = 0;
    std::uint8_t byte151_ = 0;
    TagValue value_;
    /// The options' three D-floats as stored (a value whose flag is clear may still be there), written
    /// back while the options are those read.
    std::array<std::uint8_t, 24> optionBytes_{};
    DG_TEXT_OPTIONS optionsAsRead_;
    /// A double value as stored, written back while it still reads as the value: a zero may be stored
    /// with bits set that do not count.
    std::array<std::uint8_t, 8> doubleAsRead_{};
    /// The bytes between the value and the linkages, and the type and length of the value they followed.
    KaBinaryData tail_;
    TYPE typeAsRead_ = kNone;
    std::size_t lengthAsRead_ = 0;
    /// The bytes that the model does not hold: after the type, after the rotation and after the
    /// justification, in that order; kept as read.
    static constexpr std::size_t kUnstoredAfterType = 6, kUnstoredAfterRotation = 12,
                                 kUnstoredAfterJustification = 4;
    std::array<std::uint8_t, kUnstoredAfterType + kUnstoredAfterRotation + kUnstoredAfterJustification>
        unstored_{};
};
