#pragma once

#include "host/drawing/KaCmColor.h"
#include "host/drawing/KaDbObject.h"

/// Bits of an entity's flag byte.
enum KaDbEntityFlags : std::uint8_t {
    kEntityMaterialKindShift = 3,
    kEntityMaterialKindMask = 0x18,
    kEntityNoteworthy = 0x20,
};

/// Line weights, in hundredths of a millimetre, and their stored indices.
namespace KaDbUtils {
/// -1 by layer, -2 by block, -3 the default; an index outside the table gives the default.
int lineWeightByIndex(std::uint8_t index);
/// The index of the nearest weight not above `weight`.
std::uint8_t lineWeightIndex(int weight);
} // namespace KaDbUtils

/// A graphical object of a block.
class KaDbEntity : public KaDbObject {
public:
    KA_DECLARE_CLASS(KaDbEntity);

    KaDbObjectId layerId() const { return layer_; }
    void setLayer(const KaDbObjectId& layer);
    /// The name of the layer record; empty without one.
    KaString layer() const;
    KaDbObjectId linetypeId() const { return linetype_; }
    void setLinetype(const KaDbObjectId& linetype);
    KaString linetype() const;
    KaDbObjectId materialId() const { return material_; }
    void setMaterial(const KaDbObjectId& material);
    KaString material() const;

    KaCmEntityColor entityColor() const { return color_; }
    void setColor(KaCmEntityColor color);
    double linetypeScale() const { return linetypeScale_; }
    void setLinetypeScale(double scale);
    std::int32_t transparency() const { return transparency_; }
    void setTransparency(std::int32_t value);
    std::int8_t visibility() const { return visibility_; }
    void setVisibility(std::int8_t value);
    KaDbObjectId plotStyleId() const { return plotStyle_; }
    void setPlotStyle(const KaDbObjectId& id);
    KaDbObjectId shadowReference() const { return shadow_; }
    void setShadowReference(const KaDbObjectId& id);
    KaDbObjectId visualStyle(int kind) const { return visualStyles_[kind % 3]; }
    void setVisualStyle(int kind, const KaDbObjectId& id, bool notify);
    std::uint8_t entityFlags() const { return entityFlags_; }
    void setEntityFlags(std::uint8_t flags);
    std::uint8_t lineWeightIndex() const { return lineWeightIndex_; }
    void setLineWeightIndex(std::uint8_t index);

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;

private:
    KaDbObjectId layer_;
    KaCmEntityColor color_;
    std::int32_t transparency_ = 0;
    double linetypeScale_ = 1.0;
    KaDbObjectId shadow_;
    KaDbObjectId linetype_;
    std::int8_t visibility_ = 0;
    KaDbObjectId plotStyle_;
    KaDbObjectId visualStyles_[3];
    KaDbObjectId material_;
    std::uint8_t entityFlags_ = 0;
    std::uint8_t lineWeightIndex_ = 31;
};

class KaDbLine : public KaDbEntity {
public:
    KA_DECLARE_CLASS(KaDbLine);
    KaGePoint3d startPoint, endPoint;
    double thickness = 0;
    KaGeVector3d normal = KaGeVector3d::kZAxis;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

class KaDbArc : public KaDbEntity {
public:
    KA_DECLARE_CLASS(KaDbArc);
    KaGePoint3d center;
    double radius = 0, thickness = 0;
    KaGeVector3d normal = KaGeVector3d::kZAxis;
    double startAngle = 0, endAngle = 0;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

/// A chain of straight and bulged segments in one plane.
class KaDbPolyline : public KaDbEntity {
public:
    KA_DECLARE_CLASS(KaDbPolyline);
    struct Vertex {
        KaGePoint2d point;
        double bulge = 0, startWidth = 0, endWidth = 0;
        bool operator==(const Vertex&) const = default;
    };
    std::vector<Vertex> vertices;
    std::int16_t polylineFlags = 0;
    double constantWidth = 0, elevation = 0, thickness = 0;
    KaGeVector3d normal = KaGeVector3d::kZAxis;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

class KaDbBlockReference : public KaDbEntity {
public:
    KA_DECLARE_CLASS(KaDbBlockReference);
    KaDbObjectId blockTableRecord;
    KaGePoint3d position;
    KaGeScale3d scaleFactors;
    double rotation = 0;
    KaGeVector3d normal = KaGeVector3d::kZAxis;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

/// A solid body, kept as the modeller's data, which the database does not read.
class KaDb3dSolid : public KaDbEntity {
public:
    KA_DECLARE_CLASS(KaDb3dSolid);
    KaBinaryData modelerData;

    void dwgOutFields(KaDbDwgFiler* filer) const override;
    void dwgInFields(KaDbDwgFiler* filer) override;
};

/// Reads a count written with `wrInt32` and checks it against `limit`.
std::uint32_t kadbReadCount(KaDbDwgFiler* filer, std::uint32_t limit = 1u << 24);
