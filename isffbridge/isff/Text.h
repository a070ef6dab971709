#pragma once

#include "isffbridge/isff/RecordsList.h"
#include "isffbridge/isff/TextOptions.h"

class I_dgText : public I_dgEntity {
public:
    using JUSTIFICATION = std::uint8_t;
    /// An enter-data field: three bytes kept in file order.
    struct TEXT_ED_FIELD {
        std::uint8_t values[3] = {};
    };

    virtual double GetCharWidth() const = 0;
    virtual unsigned char GetFontID() const = 0;
    virtual double GetCharHeight() const = 0;
    virtual JUSTIFICATION GetJustification() const = 0;
    virtual HN_VERTEX GetOrigin() const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual KaString GetText() const = 0;
    virtual void SetFontID(unsigned char font) = 0;
    virtual void SetCharHeight(double height) = 0;
    virtual void SetCharWidth(double width) = 0;
    virtual void SetJustification(JUSTIFICATION justification) = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void SetText(const KaString& text) = 0;
    virtual void GetTextOptions(DG_TEXT_OPTIONS& options) const = 0;
    virtual void SetTextOptions(const DG_TEXT_OPTIONS& options) = 0;
    virtual int GetEdFieldCount() const = 0;
    /// False, and nothing changed, for a negative count.
    virtual bool SetEdFieldCount(int count) = 0;
    /// False when `index` is not below the count.
    virtual bool SetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field) = 0;
    virtual bool GetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field) const = 0;
};

/// A text element (17): one line of text with its font, sizes, rotation and origin.
class CIsffText : public CDispHeader, public I_dgText {
public:
    /// At level 1, empty.
    CIsffText();
    /// The header word of `header`; everything else as a new text has it.
    explicit CIsffText(const CRecHeader& header);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffText*>(this); }
    double GetCharWidth() const override { return width_; }
    unsigned char GetFontID() const override { return font_; }
    double GetCharHeight() const override { return height_; }
    JUSTIFICATION GetJustification() const override { return justification_; }
    HN_VERTEX GetOrigin() const override { return origin_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    KaString GetText() const override { return text_; }
    void SetFontID(unsigned char font) override { font_ = font; }
    void SetCharHeight(double height) override { height_ = height; }
    void SetCharWidth(double width) override { width_ = width; }
    void SetJustification(JUSTIFICATION justification) override { justification_ = justification; }
    void SetOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void SetText(const KaString& text) override { text_ = text; }
    void GetTextOptions(DG_TEXT_OPTIONS& options) const override;
    void SetTextOptions(const DG_TEXT_OPTIONS& options) override;
    int GetEdFieldCount() const override { return static_cast<int>(fields_.size()); }
    bool SetEdFieldCount(int count) override;
    bool SetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field) override;
    bool GetEdFieldByIndex(unsigned index, TEXT_ED_FIELD& field) const override;

    /// Text bytes or fields that pass the element's end throw `KaError(eInvalidInput)`.
    void read(CIsffStream& stream) override;
    /// More than 255 text bytes or fields throw `KaError(eInvalidInput)`.
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffText(*this); }

    /// The bytes the text is written as: those it was read from while they still read as it; else one a
    /// character, or the UTF-16 form for characters above 0xFF.
    std::vector<std::uint8_t> storedText() const;

private:
    std::uint8_t font_ = 0;
    JUSTIFICATION justification_ = 0;
    double width_ = 0;
    double height_ = 0;
    DG_TRANSFORM rotation_;
    CLPoint origin_;
    std::uint8_t fieldCountAsRead_ = 0;
    KaString text_;
    std::vector<TEXT_ED_FIELD> fields_;
    std::vector<std::uint8_t> bytesAsRead_;
    /// The byte after an odd number of text and field bytes.
    std::uint8_t padAsRead_ = 0;
    /// The words between the text and the linkages.
    KaBinaryData tail_;
};

class I_dgTextNode : public I_dgEntity {
public:
    virtual HN_VERTEX GetOrigin() const = 0;
    virtual unsigned short GetTextNodeNumber() const = 0;
    virtual unsigned char GetMaxLength() const = 0;
    virtual unsigned char GetMaxUsedLength() const = 0;
    virtual unsigned char GetFontID() const = 0;
    virtual I_dgText::JUSTIFICATION GetJustification() const = 0;
    virtual int GetLineSpacing() const = 0;
    virtual int GetLengthMultiplier() const = 0;
    virtual int GetHeightMultiplier() const = 0;
    virtual DG_TRANSFORM* GetRotationMatrix() = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    virtual void SetTextNodeNumber(unsigned short number) = 0;
    virtual void SetFontID(unsigned char font) = 0;
    virtual void SetJustification(I_dgText::JUSTIFICATION justification) = 0;
    virtual void SetLineSpacing(int spacing) = 0;
    virtual void SetLengthMultiplier(int multiplier) = 0;
    virtual void SetHeightMultiplier(int multiplier) = 0;
    virtual void SetRotationMatrix(DG_TRANSFORM* rotation) = 0;
    virtual void GetTextOptions(DG_TEXT_OPTIONS& options) const = 0;
    virtual void SetTextOptions(const DG_TEXT_OPTIONS& options) = 0;
    virtual void SetMaxLength(unsigned char length) = 0;
};

/// A text node (7): the header of the counted text elements that follow it, its lines.
class CIsffTextNode : public CDispHeader, public I_dgTextNode, public CIsffRecordsList {
public:
    CIsffTextNode();
    explicit CIsffTextNode(const CRecHeader& header);
    CIsffTextNode(const CIsffTextNode& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffTextNode*>(this); }
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffTextNode*>(this); }
    HN_VERTEX GetOrigin() const override { return origin_; }
    unsigned short GetTextNodeNumber() const override { return number_; }
    unsigned char GetMaxLength() const override { return maxLength_; }
    /// The longest text of the node's lines, in bytes of its 8-bit form.
    unsigned char GetMaxUsedLength() const override;
    unsigned char GetFontID() const override { return font_; }
    I_dgText::JUSTIFICATION GetJustification() const override { return justification_; }
    int GetLineSpacing() const override { return lineSpacing_; }
    int GetLengthMultiplier() const override { return lengthMultiplier_; }
    int GetHeightMultiplier() const override { return heightMultiplier_; }
    DG_TRANSFORM* GetRotationMatrix() override { return &rotation_; }
    void SetOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    void SetTextNodeNumber(unsigned short number) override { number_ = number; }
    void SetFontID(unsigned char font) override { font_ = font; }
    void SetJustification(I_dgText::JUSTIFICATION justification) override { justification_ = justification; }
    void SetLineSpacing(int spacing) override { lineSpacing_ = spacing; }
    void SetLengthMultiplier(int multiplier) override { lengthMultiplier_ = multiplier; }
    void SetHeightMultiplier(int multiplier) override { heightMultiplier_ = multiplier; }
    void SetRotationMatrix(DG_TRANSFORM* rotation) override;
    void GetTextOptions(DG_TEXT_OPTIONS& options) const override;
    void SetTextOptions(const DG_TEXT_OPTIONS& options) override;
    void SetMaxLength(unsigned char length) override { maxLength_ = length; }
    unsigned short GetStringsCount() const { return stringsCount_; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffTextNode(*this); }
    NestedBound nestedBound() const override { return {-1, stringsCount_}; }

private:
    std::uint16_t stringsCount_ = 0;
    std::uint16_t number_ = 0;
    std::uint8_t maxLength_ = 255;
    std::uint8_t font_ = 0;
    I_dgText::JUSTIFICATION justification_ = 0;
    std::int32_t lineSpacing_ = 0;
    std::int32_t lengthMultiplier_ = 1;
    std::int32_t heightMultiplier_ = 1;
    DG_TRANSFORM rotation_;
    CLPoint origin_;
};
