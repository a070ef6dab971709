#pragma once

#include "host/design/KaDgElementId.h"
#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGeMatrix3d.h"

#include <cstdint>

class KaDgDatabase;
class KaDgElement;
class KaDgElementIterator;

namespace Dgn8 {
/// An element range in whole UORs: the low corner, then the extent along each axis.
struct SIntRange3D {
    std::int64_t lowX = 0, lowY = 0, lowZ = 0;
    std::int64_t sizeX = 0, sizeY = 0, sizeZ = 0;
    bool operator==(const SIntRange3D&) const = default;
};
} // namespace Dgn8

/// The display header of an element's implementation.
class CDGDispHeader {
public:
    void SetRange(const Dgn8::SIntRange3D& range) { range_ = range; }
    const Dgn8::SIntRange3D& GetRange() const { return range_; }

private:
    Dgn8::SIntRange3D range_;
};

/// The implementation object behind every element; reached by run-time cast. It lives and dies with
/// its element, which owns it; `database()` is borrowed. Not thread-safe, as its element.
class CDGElementGeneral {
public:
    explicit CDGElementGeneral(KaDgElement& element) : element_(element) {}
    virtual ~CDGElementGeneral();

    KaDgElement& element() const { return element_; }
    /// The database of the element's id when the element is placed, else the one given to
    /// `setDatabase`; null when there is neither or it is gone.
    KaDgDatabase* database() const;
    /// Gives an implementation of an unplaced element a database; null drops it.
    void setDatabase(KaDgDatabase* database);

    CDGDispHeader& dispHeader() { return dispHeader_; }
    const CDGDispHeader& dispHeader() const { return dispHeader_; }

    /// Takes what `other` holds beyond its element: the display header, and what a derived
    /// implementation of the same class adds.
    virtual void copyStateFrom(const CDGElementGeneral& other) { dispHeader_ = other.dispHeader_; }

private:
    KaDgElement& element_;
    CDGDispHeader dispHeader_;
    std::shared_ptr<const KaDgDatabaseAnchor> database_;
};

/// The implementation of elements made of components: surfaces, solids and cells.
class CDGComplexGeneral : public CDGElementGeneral {
public:
    using CDGElementGeneral::CDGElementGeneral;

    /// Makes `child` a component of the element; the element takes its own reference.
    void addItem(KaDgElement* child);
    /// Takes the component with id `id` out of the element. It stays placed under its id, with no
    /// owner, so that another owner can take it. False when the element has no such component.
    /// `reservedFlag` is accepted for the host's signature and changes nothing.
    bool removeItem(const KaDgElementId& id, bool reservedFlag);
    /// Walks the element's components.
    KaSmartPtr<KaDgElementIterator> createIterator() const;

    /// How many of a surface's or solid's components bound it; kept as given, 0 at first.
    void setBoundaryElementsCount(unsigned count) { boundaryElementsCount_ = count; }
    unsigned getBoundaryElementsCount() const { return boundaryElementsCount_; }

    void copyStateFrom(const CDGElementGeneral& other) override
    {
        CDGElementGeneral::copyStateFrom(other);
        if (const auto* complex = dynamic_cast<const CDGComplexGeneral*>(&other))
            boundaryElementsCount_ = complex->boundaryElementsCount_;
    }

private:
    unsigned boundaryElementsCount_ = 0;
};

/// The implementation of cells, which also carry the cell's transformation: a `KaGeMatrix2d` in a
/// 2D cell, a `KaGeMatrix3d` in a 3D one.
template <class Matrix>
class ECellGeneral : public CDGComplexGeneral {
public:
    using CDGComplexGeneral::CDGComplexGeneral;

    /// `reservedFlag` is kept as given; the stand-in gives it no meaning.
    void setTransformation(const Matrix& transformation, bool reservedFlag)
    {
        transformation_ = transformation;
        reservedFlag_ = reservedFlag;
    }
    const Matrix& getTransformation() const { return transformation_; }
    bool getTransformationFlag() const { return reservedFlag_; }

    void copyStateFrom(const CDGElementGeneral& other) override
    {
        CDGComplexGeneral::copyStateFrom(other);
        if (const auto* cell = dynamic_cast<const ECellGeneral*>(&other)) {
            transformation_ = cell->transformation_;
            reservedFlag_ = cell->reservedFlag_;
        }
    }

private:
    Matrix transformation_;
    bool reservedFlag_ = false;
};

class ECell2D : public ECellGeneral<KaGeMatrix2d> {
public:
    using ECellGeneral::ECellGeneral;
};

class ECell3D : public ECellGeneral<KaGeMatrix3d> {
public:
    using ECellGeneral::ECellGeneral;
};

/// The implementation of raster attachments, with their two colours (red | green << 8 | blue << 16).
class ERasterReference : public CDGElementGeneral {
public:
    using CDGElementGeneral::CDGElementGeneral;
    void setFirstColor(std::uint32_t color) { firstColor_ = color; }
    void setSecondColor(std::uint32_t color) { secondColor_ = color; }
    std::uint32_t getFirstColor() const { return firstColor_; }
    std::uint32_t getSecondColor() const { return secondColor_; }

    void copyStateFrom(const CDGElementGeneral& other) override
    {
        CDGElementGeneral::copyStateFrom(other);
        if (const auto* raster = dynamic_cast<const ERasterReference*>(&other)) {
            firstColor_ = raster->firstColor_;
            secondColor_ = raster->secondColor_;
        }
    }

private:
    std::uint32_t firstColor_ = 0;
    std::uint32_t secondColor_ = 0;
};
