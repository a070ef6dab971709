#pragma once

#include "isffbridge/isff/RecordsList.h"

#include <array>

class I_dgRasterReference : public I_dgEntity {
public:
    using ClassComponentType = std::int32_t;
    using FLAGS = std::uint16_t;
    using FLAGS1 = std::uint8_t;
    using FLAGS2 = std::uint8_t;

    // The colour, flag and type operations act on the last component when there are components.
    virtual ClassComponentType GetRasterReferenceType() const = 0;
    virtual void SetRasterReferenceType(ClassComponentType type) = 0;
    virtual HN_VERTEX GetOrigin() const = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    virtual KaString GetFileName() const = 0;
    virtual void SetFileName(const KaString& name) = 0;
    virtual KaString GetDescription() const = 0;
    virtual void SetDescription(const KaString& description) = 0;
    virtual KaString GetLogicalName() const = 0;
    virtual void SetLogicalName(const KaString& name) = 0;
    virtual double GetWidth() const = 0;
    virtual void SetWidth(double width) = 0;
    virtual double GetHeight() const = 0;
    virtual void SetHeight(double height) = 0;
    virtual double GetDisplayGamma() const = 0;
    virtual double GetPlotGamma() const = 0;
    virtual void SetDisplayGamma(double gamma) = 0;
    virtual void SetPlotGamma(double gamma) = 0;
    virtual unsigned char GetLayer() const = 0;
    virtual void SetLayer(unsigned char layer) = 0;
    virtual unsigned char GetColor() const = 0;
    virtual void SetColor(unsigned char colour) = 0;
    virtual FLAGS GetFlags() const = 0;
    virtual void SetFlags(FLAGS flags) = 0;
    virtual unsigned GetBackgroundColor() const = 0;
    virtual unsigned GetForegroundColor() const = 0;
    virtual void SetBackgroundColor(unsigned colour) = 0;
    virtual void SetForegroundColor(unsigned colour) = 0;
    virtual unsigned char GetBackground() const = 0;
    virtual void SetBackground(unsigned char colour) = 0;
    virtual FLAGS1 GetFlags1() const = 0;
    virtual void SetFlags1(FLAGS1 flags) = 0;
    virtual unsigned GetTransparentColor() const = 0;
    virtual void SetTransparentColor(unsigned colour) = 0;
    virtual FLAGS2 GetFlags2() const = 0;
    virtual void SetFlags2(FLAGS2 flags) = 0;
};

/// An attached image file (90): a top-level reference and the components, of the same type with the
/// complex bit, that carry its colours by kind.
class CIsffRasterReference : public CDispHeader, public I_dgRasterReference {
public:
    static constexpr unsigned kColorBit = 0x80000000u;

    /// A top-level one gets one component of type 1.
    explicit CIsffRasterReference(const CRecHeader& header);
    /// A new top-level reference, which also carries a linkage area of zeros.
    static std::unique_ptr<CIsffRasterReference> created(unsigned short level);
    CIsffRasterReference(const CIsffRasterReference& other);

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffRasterReference*>(this); }
    ClassComponentType GetRasterReferenceType() const override { return target().referenceType_; }
    void SetRasterReferenceType(ClassComponentType type) override;
    HN_VERTEX GetOrigin() const override { return origin_; }
    void SetOrigin(const HN_VERTEX& origin) override { origin_ = origin; }
    KaString GetFileName() const override { return fileName_; }
    void SetFileName(const KaString& name) override { fileName_ = name; }
    KaString GetDescription() const override { return description_; }
    void SetDescription(const KaString& text) override { description_ = text; }
    KaString GetLogicalName() const override { return logicalName_; }
    void SetLogicalName(const KaString& name) override { logicalName_ = name; }
    double GetWidth() const override { return width_; }
    void SetWidth(double width) override { width_ = width; }
    double GetHeight() const override { return height_; }
    void SetHeight(double height) override { height_ = height; }
    double GetDisplayGamma() const override { return displayGamma_; }
    double GetPlotGamma() const override { return plotGamma_; }
    void SetDisplayGamma(double gamma) override { displayGamma_ = gamma; }
    void SetPlotGamma(double gamma) override { plotGamma_ = gamma; }
    unsigned char GetLayer() const override { return layer_; }
    void SetLayer(unsigned char layer) override { layer_ = layer; }
    unsigned char GetColor() const override { return color_; }
    void SetColor(unsigned char colour) override;
    FLAGS GetFlags() const override { return flags_; }
    void SetFlags(FLAGS flags) override { flags_ = flags; }
    unsigned GetBackgroundColor() const override { return target().background_; }
    unsigned GetForegroundColor() const override { return target().foreground_; }
    void SetBackgroundColor(unsigned colour) override { target().background_ = colour; }
    void SetForegroundColor(unsigned colour) override { target().foreground_ = colour; }
    unsigned char GetBackground() const override { return static_cast<unsigned char>(GetBackgroundColor()); }
    void SetBackground(unsigned char colour) override { SetBackgroundColor(kColorBit + colour); }
    FLAGS1 GetFlags1() const override { return target().flags1_; }
    void SetFlags1(FLAGS1 flags) override { target().flags1_ = flags; }
    unsigned GetTransparentColor() const override { return target().transparent_; }
    void SetTransparentColor(unsigned colour) override { target().transparent_ = colour; }
    FLAGS2 GetFlags2() const override { return target().flags2_; }
    void SetFlags2(FLAGS2 flags) override { target().flags2_ = flags; }

    /// Throws `KaError_InvalidIndex` outside the components.
    const CIsffRasterReference& getReference(int index) const;
    CIsffRasterReference& getReference(int index);

    /// Takes the next `length` bytes of the element as the linkage area. An area that opens with "XR"
    /// carries the display and the plot gamma as doubles at its bytes 3-10 and 11-18. The reader does
    /// not call this: it reads the area as any display header does.
    void ReadAttributes(CIsffStream& stream, unsigned int length);

    /// Components of another kind throw `KaError(eInvalidInput)`.
    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffRasterReference(*this); }
    /// The components are read into the list that this returns, up to `nestedEnd()`.
    CIsffRecordsList& components() { return components_; }
    long nestedEnd() const { return nestedEnd_; }

private:
    bool isComponent() const { return isComplex(); }
    const CIsffRasterReference& target() const;
    CIsffRasterReference& target();
    void readComponent(CIsffStream& stream);
    void writeComponent(CIsffOutStream& stream) const;

    /// The D-float after the flags, then the display and the plot gamma.
    static constexpr int kAllTrailingFields = 3;

    std::int32_t wordCount_ = 0;
    std::uint8_t typeByte_ = 1, byte117_ = 1;
    KaString fileName_;
    std::uint8_t layer_ = 0, color_ = 0;
    std::int32_t int32Kept_ = 0;
    HN_VERTEX origin_;
    double width_ = 0, height_ = 0;
    KaString logicalName_, description_;
    FLAGS flags_ = 0xFF1B;
    unsigned foreground_ = kColorBit, background_ = kColorBit;
    FLAGS1 flags1_ = 0;
    unsigned transparent_ = kColorBit;
    FLAGS2 flags2_ = 0;
    CIsffRecordsList components_;
    ClassComponentType referenceType_ = 1;
    double displayGamma_ = 1.0, plotGamma_ = 1.0;
    /// How many of the fields after the flags the element holds.
    int trailingFields_ = kAllTrailingFields;
    /// The origin, width and height as stored, written back while they still read as the values held.
    std::array<std::uint8_t, 40> placementAsRead_{};
    /// The D-float after the flags as stored; the model does not use it.
    std::array<std::uint8_t, 8> dfloatAsRead_{};
    /// The bytes between the fields and the linkages.
    KaBinaryData tail_;
    long nestedEnd_ = -1;
};
