/*
 * Declares the two elements of an embedded image, each as an interface for callers and a class
 * that stores it. The header holds the size, scale, origin and a list of points, and as a records
 * list it also holds the nested elements. The data element holds pixel bytes, whose extent on
 * reading depends on the format bits in its flags. Setters only change memory; limits of the
 * stored form, such as the number of header points, are tested in write.
 */
#pragma once

#include "isffbridge/isff/RecordsList.h"

#include <vector>

/// Bits 3-7 of raster data flags are the data format.
using DG_RASTER_FLAGS = std::uint16_t;

// GetFlags is not const here, so callers need a modifiable object even to read the flags. The
// pixel count is an int, wider than the word it is stored in, and write refuses a count that does
// not fit.
class I_dgRasterHeader : public I_dgEntity {
public:
    virtual unsigned char GetBackgroundColor() const = 0;
    virtual unsigned short GetColumnsCount() const = 0;
    virtual DG_RASTER_FLAGS GetFlags() = 0;
    virtual void SetFlags(DG_RASTER_FLAGS flags) = 0;
    virtual unsigned char GetForegroundColor() const = 0;
    virtual int GetPixelsCount() const = 0;
    virtual HN_VERTEX GetOrigin() const = 0;
    virtual unsigned short GetRowsCount() const = 0;
    virtual double GetScale() const = 0;
    virtual void SetBackgroundColor(unsigned char colour) = 0;
    virtual void SetColumnsCount(unsigned short count) = 0;
    virtual void SetForegroundColor(unsigned char colour) = 0;
    virtual void SetPixelsCount(int count) = 0;
    virtual void SetOrigin(const HN_VERTEX& origin) = 0;
    virtual void SetRowsCount(unsigned short count) = 0;
    virtual void SetScale(double scale) = 0;
};

/// An embedded image (87), the header of the raster data elements that follow it up to its end.
class CIsffRasterHeader : public CDispHeader, public I_dgRasterHeader, public CIsffRecordsList {
public:
    CIsffRasterHeader() : CDispHeader(KaDgElement::kRasterHeader, 1) {}
    explicit CIsffRasterHeader(const CRecHeader& header) : CDispHeader(header) {}
    CIsffRasterHeader(const CIsffRasterHeader& other);

    // Hands out a modifiable interface from a const header, so constness of the header does not
    // protect it from changes made through the result.
    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffRasterHeader*>(this); }
    I_dgRecordsList* GetSubRecordsList() const override { return const_cast<CIsffRasterHeader*>(this); }
    unsigned char GetBackgroundColor() const override { return background_; }
    unsigned short GetColumnsCount() const override { return columns_; }
    DG_RASTER_FLAGS GetFlags() override { return flags_; }
    void SetFlags(DG_RASTER_FLAGS flags) override { flags_ = flags; }
    unsigned char GetForegroundColor() const override { return foreground_; }
    // There is no separate count field: the number is the size of points_, and SetPixelsCount
    // resizes that vector.
    int GetPixelsCount() const override { return static_cast<int>(points_.size()); }
    HN_VERTEX GetOrigin() const override { return origin_; }
    unsigned short GetRowsCount() const override { return rows_; }
    double GetScale() const override { return scale_; }
    void SetBackgroundColor(unsigned char colour) override { background_ = colour; }
    void SetColumnsCount(unsigned short count) override { columns_ = count; }
    void SetForegroundColor(unsigned char colour) override { foreground_ = colour; }
    // A negative count is taken as 0. Shrinking drops points from the end, and growing appends
    // default ones.
    void SetPixelsCount(int count) override { points_.resize(static_cast<std::size_t>(std::max(count, 0))); }
    // Assigns only the HN_VERTEX part of the origin; whatever else a CLPoint3D holds stays as it
    // was.
    void SetOrigin(const HN_VERTEX& origin) override { static_cast<HN_VERTEX&>(origin_) = origin; }
    void SetRowsCount(unsigned short count) override { rows_ = count; }
    void SetScale(double scale) override { scale_ = scale; }

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    CRecHeader* clone() const override { return new CIsffRasterHeader(*this); }
    // Gives the end found by the last read, or -1 for a header that was never read. Adding or
    // removing records does not move it.
    NestedBound nestedBound() const override { return {end_, -1}; }

private:
    DG_RASTER_FLAGS flags_ = 0;
    std::uint8_t foreground_ = 0, background_ = 0;
    std::uint16_t columns_ = 0, rows_ = 0;
    // This value and doubleKept_ have no accessors; they are carried from read to write so that
    // the element keeps them.
    std::uint32_t valueKept_ = 0;
    double doubleKept_ = 0;
    // Held with the stream's scale divided out; write multiplies it in again.
    double scale_ = 0;
    CLPoint3D origin_;
    std::vector<CLPoint> points_;
    // Only read sets it, and copies take it over. The stored length does not depend on it, as
    // write measures what it has written.
    long end_ = -1;
};

// The bytes and the pixel count are set separately, and neither setter adjusts the other. For
// counted data they have to be kept in step by the caller.
class I_dgRasterData : public I_dgEntity {
public:
    virtual unsigned char GetBackgroundColor() const = 0;
    virtual DG_RASTER_FLAGS GetFlags() = 0;
    virtual void SetFlags(DG_RASTER_FLAGS flags) = 0;
    virtual unsigned char GetForegroundColor() const = 0;
    virtual unsigned short GetPixelsCount() const = 0;
    virtual void SetPixelsCount(unsigned short count) = 0;
    virtual unsigned short GetOffsetX() const = 0;
    virtual unsigned short GetOffsetY() const = 0;
    virtual void SetBackgroundColor(unsigned char colour) = 0;
    virtual void SetForegroundColor(unsigned char colour) = 0;
    virtual void SetOffsetX(unsigned short offset) = 0;
    virtual void SetOffsetY(unsigned short offset) = 0;
    virtual const KaBinaryData& getBinaryData() const = 0;
    /// An odd number of bytes gains a zero byte.
    virtual void setBinaryData(const KaBinaryData& data) = 0;
};

/// Pixel bytes of an embedded image (88).
class CIsffRasterData : public CDispHeader, public I_dgRasterData {
public:
    // Values of the format bits, not of the whole flags word. kCounted takes as many bytes as the
    // pixel count says, and kWhole takes what lies before the linkages.
    enum Format : unsigned { kCounted = 2, kWhole = 9 };

    CIsffRasterData() : CDispHeader(KaDgElement::kRasterData, 1) {}
    explicit CIsffRasterData(const CRecHeader& header) : CDispHeader(header) {}

    I_dgEntity* GetEntityItf() const override { return const_cast<CIsffRasterData*>(this); }
    unsigned char GetBackgroundColor() const override { return background_; }
    DG_RASTER_FLAGS GetFlags() override { return flags_; }
    void SetFlags(DG_RASTER_FLAGS flags) override { flags_ = flags; }
    unsigned char GetForegroundColor() const override { return foreground_; }
    unsigned short GetPixelsCount() const override { return pixels_; }
    void SetPixelsCount(unsigned short count) override { pixels_ = count; }
    unsigned short GetOffsetX() const override { return offsetX_; }
    unsigned short GetOffsetY() const override { return offsetY_; }
    void SetBackgroundColor(unsigned char colour) override { background_ = colour; }
    void SetForegroundColor(unsigned char colour) override { foreground_ = colour; }
    void SetOffsetX(unsigned short offset) override { offsetX_ = offset; }
    void SetOffsetY(unsigned short offset) override { offsetY_ = offset; }
    const KaBinaryData& getBinaryData() const override { return data_; }
    void setBinaryData(const KaBinaryData& data) override;

    void read(CIsffStream& stream) override;
    void write(CIsffOutStream& stream) const override;
    // The implicit copy constructor serves here, so a new field is copied without further work,
    // unlike in CIsffRasterHeader.
    CRecHeader* clone() const override { return new CIsffRasterData(*this); }

private:
    // The shift is done before the mask: flags of 0x10 give 2, kCounted, and 0x48 gives 9, kWhole.
    // SetFlags can therefore change the format, but it leaves the bytes already held as they are.
    unsigned format() const { return flags_ >> 3 & 31; }
    static std::uint64_t wholeDataLength(const CIsffStream& stream, std::uint64_t linkagesAt);

    DG_RASTER_FLAGS flags_ = 0;
    std::uint8_t background_ = 0, foreground_ = 0;
    std::uint16_t offsetX_ = 0, offsetY_ = 0, pixels_ = 0;
    // Even in length, since setBinaryData is what fills it, also on reading. It is written out in
    // full whatever the format or pixels_ say.
    KaBinaryData data_;
};
