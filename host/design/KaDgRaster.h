#pragma once

#include "host/design/ElementClass.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"

#include <cstdint>

/// Bytes handed over as a start and a count; a null start with a count throws
/// `KaError(eInvalidInput)`.
class KaDgByteData {
public:
    void setData(const std::uint8_t* bytes, std::size_t count);
    const KaBinaryData& getData() const { return data_; }

private:
    KaBinaryData data_;
};

/// The nine raster properties that raster headers and components declare, known by their order.
class KaDgRasterProperties : public KaDgIndexedProperties {
public:
    static constexpr std::size_t kCount = 9;
    KaDgRasterProperties() : KaDgIndexedProperties(kCount) {}
};

#define KA_DG_RASTER_HEADER_FIELDS(F)                                                                        \
    F(unsigned, XExtent) F(unsigned, YExtent) F(KaGePoint3d, Origin) F(double, Scale)

/// What the 2D and 3D raster headers share. Its components are raster components.
class KaDgRasterHeader : public KaDgGraphicsElement, public KaDgRasterProperties {
public:
    HN_DB_FIELDS(KA_DG_RASTER_HEADER_FIELDS)
    KA_DG_DECLARE_TYPE(kRasterHeader)
    void add(KaDgElement* component) { addComponent(component); }
};

KA_DG_ELEMENT_CLASS(KaDgRasterHeader2d, KaDgRasterHeader, kRasterHeader, KA_DG_NO_FIELDS);
KA_DG_ELEMENT_CLASS(KaDgRasterHeader3d, KaDgRasterHeader, kRasterHeader, KA_DG_NO_FIELDS);

#define KA_DG_RASTER_COMPONENT_FIELDS(F) F(unsigned, OffsetX) F(unsigned, OffsetY) F(unsigned, NumberOfPixels)

class KaDgRasterComponentBase : public KaDgGraphicsElement,
                                public KaDgRasterProperties,
                                public KaDgByteData {};
KA_DG_ELEMENT_CLASS(KaDgRasterComponent, KaDgRasterComponentBase, kRasterData, KA_DG_RASTER_COMPONENT_FIELDS);

#define KA_DG_RASTER_ATTACHMENT_FIELDS(F)                                                                    \
    F(KaGePoint2d, Extent)                                                                                   \
    F(KaString, Filename)                                                                                    \
    F(KaString, LogicalName)                                                                                 \
    F(KaString, Description)                                                                                 \
    F(bool, InvertFlag)                                                                                      \
    F(bool, TransparencyFlag)                                                                                \
    F(bool, PlotFlag)                                                                                        \
    F(double, DisplayGamma)                                                                                  \
    F(double, PlotGamma)                                                                                     \
    F(unsigned, RasterLayer)                                                                                 \
    F(unsigned, RasterPlane)

/// An attachment of a raster file, which is named, never opened. Its implementation is an
/// `ERasterReference`.
class KaDgRasterAttachmentHeader : public KaDgGraphicsElement {
public:
    KA_DECLARE_CLASS(KaDgRasterAttachmentHeader);
    HN_DB_FIELDS(KA_DG_RASTER_ATTACHMENT_FIELDS)
    KA_DG_DECLARE_TYPE(kRasterReference)
    static constexpr unsigned kViewCount = 8;

    KaDgRasterAttachmentHeader();

    void setOrientation(const KaGePoint3d& origin, const KaGeVector3d& u, const KaGeVector3d& v);
    const KaGePoint3d& getOrigin() const { return origin_; }
    const KaGeVector3d& getU() const { return u_; }
    const KaGeVector3d& getV() const { return v_; }

    /// Views are numbered 1 to 8; another number throws `KaError_InvalidIndex`.
    void setViewFlag(unsigned view, bool shown);
    bool getViewFlag(unsigned view) const;

private:
    KaGePoint3d origin_;
    KaGeVector3d u_, v_;
    std::uint8_t views_ = 0;
};

#define KA_DG_DGN_STORE_FIELDS(F)                                                                            \
    F(std::uint32_t, PartSize)                                                                               \
    F(std::uint32_t, SequenceNumber)                                                                         \
    F(std::uint32_t, DgnStoreId)                                                                             \
    F(std::uint32_t, AppStoreId)                                                                             \
    F(std::uint32_t, TotalSize)                                                                              \
    F(std::uint32_t, ZeroPartSize)                                                                           \
    F(std::uint32_t, XORCheckSum)

/// One part of a block of application data. Not a graphics element.
class KaDgDgnStoreComponentBase : public KaDgElement, public KaDgByteData {};
KA_DG_ELEMENT_CLASS(KaDgDgnStoreComponent, KaDgDgnStoreComponentBase, kDgnStoreComponent,
                    KA_DG_DGN_STORE_FIELDS);
