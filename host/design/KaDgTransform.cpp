#include "host/design/KaDgTransform.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgBSpline.h"
#include "host/design/KaDgCells.h"
#include "host/design/KaDgCone.h"
#include "host/design/KaDgCurves.h"
#include "host/geometry/KaGeQuaternion.h"

#include <array>
#include <cmath>

namespace {

// How far the axes of a map may stray from equal lengths and right angles, relative to their length.
constexpr double kAngleTolerance = 1e-9;
// Components nest no deeper than this; deeper ones are taken for damage.
constexpr int kDepthLimit = 64;

// The map, with its linear part split into a rotation and a uniform scale when it has them.
class Placement {
public:
    explicit Placement(const KaGeMatrix3d& map) : map_(map) { split(); }

    KaGePoint3d point(const KaGePoint3d& p) const { return map_ * p; }
    double length(double value) const { return turning().scale * value; }
    KaGeQuaternion turned(const KaGeQuaternion& rotation) const
    {
        static constexpr std::array<KaGeVector3d, 3> kUnits{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        KaGeMatrix3d frame;
        for (int axis = 0; axis < 3; ++axis) {
            const KaGeVector3d image = turning().rotation * rotation.rotate(kUnits[axis]);
            frame(0, axis) = image.x, frame(1, axis) = image.y, frame(2, axis) = image.z;
        }
        return KaGeQuaternion().set(frame);
    }
    // The linear part, for a cell's transformation.
    KaGeMatrix3d linear() const
    {
        KaGeMatrix3d part = map_;
        part(0, 3) = part(1, 3) = part(2, 3) = 0;
        return part;
    }

private:
    struct Turning {
        KaGeMatrix3d rotation;
        double scale = 0;
    };

    const Turning& turning() const
    {
        if (!turning_.scale)
            throw KaError(eNotImplemented);
        return turning_;
    }

    void split()
    {
        const std::array<KaGeVector3d, 3> axes{map_.getCsXAxis(), map_.getCsYAxis(), map_.getCsZAxis()};
        const double scale = axes[0].length();
        if (!(scale > 0) || !std::isfinite(scale) || linear().det() <= 0)
            return;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(axes[i].length() - scale) > kAngleTolerance * scale)
                return;
            if (std::abs(axes[i].dotProduct(axes[(i + 1) % 3])) > kAngleTolerance * scale * scale)
                return;
        }
        turning_.rotation = linear();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                turning_.rotation(row, column) /= scale;
        turning_.scale = scale;
    }

    KaGeMatrix3d map_;
    Turning turning_;
};

void move(KaDgLine3d& line, const Placement& at)
{
    line.setStartPoint(at.point(line.getStartPoint()));
    line.setEndPoint(at.point(line.getEndPoint()));
}

void move(KaDgVertices3d& vertices, const Placement& at)
{
    for (std::size_t i = 0; i < vertices.getVerticesCount(); ++i)
        vertices.setVertexAt(i, at.point(vertices.getVertexAt(i)));
}

void move(KaDgPointString3d& points, const Placement& at)
{
    for (std::size_t i = 0; i < points.getVerticesCount(); ++i) {
        points.setVertexAt(i, at.point(points.getVertexAt(i)));
        points.setOrientationAt(i, at.turned(points.getOrientationAt(i)));
    }
}

template <class Ellipse>
void moveEllipse(Ellipse& ellipse, const Placement& at)
{
    ellipse.setOrigin(at.point(ellipse.getOrigin()));
    ellipse.setPrimaryAxis(at.length(ellipse.getPrimaryAxis()));
    ellipse.setSecondaryAxis(at.length(ellipse.getSecondaryAxis()));
    ellipse.setRotation(at.turned(ellipse.getRotation()));
}

void move(KaDgEllipse3d& ellipse, const Placement& at)
{
    moveEllipse(ellipse, at);
}

void move(KaDgArc3d& arc, const Placement& at)
{
    moveEllipse(arc, at);
}

void move(KaDgCone& cone, const Placement& at)
{
    cone.setFirstCenter(at.point(cone.getFirstCenter()));
    cone.setSecondCenter(at.point(cone.getSecondCenter()));
    cone.setFirstRadius(at.length(cone.getFirstRadius()));
    cone.setSecondRadius(at.length(cone.getSecondRadius()));
    cone.setRotation(at.turned(cone.getRotation()));
}

KaArray<KaGePoint3d> moved(const KaArray<KaGePoint3d>& poles, const Placement& at)
{
    KaArray<KaGePoint3d> result;
    result.reserve(poles.size());
    for (const KaGePoint3d& pole : poles)
        result.push_back(at.point(pole));
    return result;
}

void move(KaDgBSplineCurve3d& curve, const Placement& at)
{
    const KaDgNurbsCurveData<KaGePoint3d> data = curve.getNurbsData();
    curve.setNurbsData(data.order, data.rational, data.closed, moved(data.poles, at), data.knots,
                       data.weights);
}

// The boundaries lie in the surface's parameters, which the map leaves alone.
void move(KaDgBSplineSurface& surface, const Placement& at)
{
    const KaDgBSplineSurface::Data data = surface.getData();
    surface.set(data.orderU, data.orderV, data.rational, data.closedU, data.closedV, data.countU, data.countV,
                moved(data.poles, at), data.weights, data.knotsU, data.knotsV);
}

void move(KaDgCellHeader3d& cell, const Placement& at)
{
    cell.setOrigin(at.point(cell.getOrigin()));
    if (auto* implementation = dynamic_cast<ECell3D*>(cell.implementation())) {
        implementation->setTransformation(at.linear() * implementation->getTransformation(),
                                          implementation->getTransformationFlag());
    }
}

// Solids, surfaces and complex chains are their components.
void move(KaDgComplexElement&, const Placement&) {}

KaSmartPtr<KaDgElement> copyOf(const KaDgElement& element, const Placement& at, int depth);

void copyComponents(const KaDgElement& source, KaDgElement& copy, const Placement& at, int depth)
{
    if (source.componentCount() == 0)
        return;
    auto* complex = dynamic_cast<CDGComplexGeneral*>(copy.implementation());
    if (!complex || depth >= kDepthLimit)
        throw KaError(eNotImplemented);
    for (std::size_t i = 0; i < source.componentCount(); ++i)
        complex->addItem(copyOf(*source.componentAt(i), at, depth + 1).get());
}

template <class Class>
KaSmartPtr<KaDgElement> copyAs(const KaDgElement& element, const Placement& at, int depth)
{
    KaSmartPtr<Class> copy = kaCreate<Class>();
    *copy = static_cast<const Class&>(element);
    move(*copy, at);
    copyComponents(element, *copy, at, depth);
    return copy;
}

struct Row {
    KaRxClass* (*rxClass)();
    KaSmartPtr<KaDgElement> (*copy)(const KaDgElement&, const Placement&, int);
};

template <class Class>
constexpr Row row()
{
    return {&Class::desc, &copyAs<Class>};
}

constexpr std::array kRows{
    row<KaDgLine3d>(),  row<KaDgLineString3d>(),   row<KaDgShape3d>(),        row<KaDgCurve3d>(),
    row<KaDgConic3d>(), row<KaDgPointString3d>(),  row<KaDgEllipse3d>(),      row<KaDgArc3d>(),
    row<KaDgCone>(),    row<KaDgBSplineCurve3d>(), row<KaDgBSplineSurface>(), row<KaDgCellHeader3d>(),
    row<KaDgSolid>(),   row<KaDgSurface>(),        row<KaDgComplexString>(),  row<KaDgComplexShape>(),
};

// The class must match exactly: a copy made as a base class would lose what the class adds.
KaSmartPtr<KaDgElement> copyOf(const KaDgElement& element, const Placement& at, int depth)
{
    for (const Row& candidate : kRows) {
        if (element.isA() == candidate.rxClass())
            return candidate.copy(element, at, depth);
    }
    throw KaError(eNotImplemented);
}

} // namespace

KaSmartPtr<KaDgElement> kaDgTransformedCopy(const KaDgElement& element, const KaGeMatrix3d& map)
{
    return copyOf(element, Placement(map), 0);
}
