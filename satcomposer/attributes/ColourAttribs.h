#pragma once

#include "satcomposer/attributes/AttribFamily.h"

#include <vector>

namespace ACIS {

/// An indexed colour; the record carries it as a long, of which the low 16 bits are kept.
class Adesk_attached_color final : public Adesk {
public:
    explicit Adesk_attached_color(File* file, unsigned short index = 0) : Adesk(file), index_(index) {}
    ACIS_LAYOUT_RECORD(Adesk)
    KaAnsiString GetName(long v) const override { return nameChain("color", Adesk::GetName(v)); }

    unsigned short index() const { return index_; }
    void setIndex(unsigned short index) { index_ = index; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        asLong(ar, self.index_);
    }

private:
    unsigned short index_;
};

/// A packed true colour; the low 32 bits of its long are kept.
class Adesk_attached_truecolor final : public Adesk {
public:
    explicit Adesk_attached_truecolor(File* file, unsigned int color = 0) : Adesk(file), color_(color) {}
    ACIS_LAYOUT_RECORD(Adesk)
    KaAnsiString GetName(long v) const override { return nameChain("truecolor", Adesk::GetName(v)); }

    unsigned int color() const { return color_; }
    void setColor(unsigned int color) { color_ = color; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        asLong(ar, self.color_);
    }

private:
    unsigned int color_;
};

/// A material id, stored as its low and its high 32 bits.
class Adesk_material final : public Adesk {
public:
    static constexpr std::uint64_t kHalf = 32;

    explicit Adesk_material(File* file, unsigned long id = 0) : Adesk(file), id_(id) {}
    ACIS_LAYOUT_RECORD(Adesk)
    KaAnsiString GetName(long v) const override { return nameChain("material", Adesk::GetName(v)); }

    unsigned long id() const { return id_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        std::uint32_t low = static_cast<std::uint32_t>(self.id_);
        std::uint32_t high = static_cast<std::uint32_t>(self.id_ >> kHalf);
        asLong(ar, low);
        asLong(ar, high);
        if constexpr (Archive::kReading)
            self.id_ = low | (static_cast<unsigned long>(high) << kHalf);
    }

private:
    unsigned long id_;
};

/// How a material is mapped onto a face; the three enumerations travel as plain numbers.
class Adesk_MaterialMapper final : public Adesk {
public:
    enum Projection : std::int32_t {};
    enum Tiling : std::int32_t {};
    enum AutoTransform : std::int32_t {};
    /// The transform's rows and columns, written row by row.
    static constexpr int kOrder = 4;

    explicit Adesk_MaterialMapper(File* file) : Adesk(file) {}
    Adesk_MaterialMapper(File* file, Projection projection, Tiling tiling, AutoTransform autoTransform,
                         const KaGeMatrix3d& transform)
        : Adesk(file), transform_(transform), projection_(projection), tiling_(tiling),
          autoTransform_(autoTransform)
    {}
    ACIS_LAYOUT_RECORD(Adesk)
    KaAnsiString GetName(long v) const override { return nameChain("materialmapper", Adesk::GetName(v)); }

    const KaGeMatrix3d& transform() const { return transform_; }
    Projection projection() const { return projection_; }
    Tiling tiling() const { return tiling_; }
    AutoTransform autoTransform() const { return autoTransform_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        asLong(ar, self.projection_);
        asLong(ar, self.tiling_);
        asLong(ar, self.autoTransform_);
        for (int row = 0; row < kOrder; ++row)
            for (int column = 0; column < kOrder; ++column)
                ar(self.transform_(row, column));
    }

private:
    KaGeMatrix3d transform_;
    Projection projection_{};
    Tiling tiling_{};
    AutoTransform autoTransform_{};
};

/// Spline data kept for a modeller: points, two vectors and a real.
class Adesk_spline_data final : public Adesk {
public:
    explicit Adesk_spline_data(File* file) : Adesk(file) {}
    ACIS_LAYOUT_RECORD(Adesk)
    KaAnsiString GetName(long v) const override { return nameChain("Spline_Data", Adesk::GetName(v)); }

    const std::vector<KaGePoint3d>& points() const { return points_; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        std::int64_t count = static_cast<std::int64_t>(self.points_.size());
        if constexpr (Archive::kReading) {
            ar(count);
            checkCount(ar.stream(), count);
            self.points_.assign(static_cast<std::size_t>(count), KaGePoint3d());
            for (KaGePoint3d& point : self.points_)
                ar(point);
        } else {
            ar.counted(count, self.points_);
        }
        ar(self.first_, self.second_, self.real_);
    }

private:
    std::vector<KaGePoint3d> points_;
    double real_ = 0.0;
    KaGeVector3d first_;
    KaGeVector3d second_;
};

/// A colour as red, green and blue in [0, 1]; in SAB it is written inside a text block.
class AttribST_attached_rgb_color final : public AttribST {
public:
    explicit AttribST_attached_rgb_color(File* file) : AttribST(file) {}
    AttribST_attached_rgb_color(File* file, unsigned long packed) : AttribST(file) { SetColor(packed); }
    ACIS_LAYOUT_RECORD(AttribST)
    KaAnsiString GetName(long v) const override { return nameChain("rgb_color", AttribST::GetName(v)); }

    virtual const KaGeVector3d& GetColor() const { return rgb_; }
    virtual void SetColor(const KaGeVector3d& rgb) { rgb_ = rgb; }
    /// Red from bits 16 to 23, green from 8 to 15, blue from 0 to 7; higher bits are ignored.
    virtual void SetColor(unsigned long packed);

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        enterTextMode(ar);
        ar(self.rgb_);
    }

private:
    KaGeVector3d rgb_;
};

/// A colour of another modeller, a plain number; not consulted by the colour queries.
class AttribTSL_attached_colour final : public AttribTSL {
public:
    explicit AttribTSL_attached_colour(File* file) : AttribTSL(file) {}
    ACIS_LAYOUT_RECORD(AttribTSL)
    KaAnsiString GetName(long v) const override { return nameChain("colour", AttribTSL::GetName(v)); }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.colour_);
    }

private:
    std::int64_t colour_ = 0;
};

/// The first index, true or rgb colour attribute of the chain from `from` itself on; null when there
/// is none. A chain that loops is cut after as many steps as the model has records.
Attrib* findColorAttrib(Attrib* from);

} // namespace ACIS
