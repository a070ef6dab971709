/*
 * Turns reader records for lines, vertex lists, ellipses, arcs, point strings and cones into new
 * design elements. The exported functions are mostly thin: each picks an element class and a 2D or
 * 3D point conversion, and one template per kind of geometry does the work for both dimensions. A
 * template finds the record's geometry interface, makes the element and copies the values across.
 * Vertex lists have a fast path for the reader's own shape class and a slower one for other
 * records that offer the shape interface. No state is kept between calls.
 */
#include "isffbridge/convert/Lines.h"

#include "host/design/KaDgCurves.h"

#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Solid.h"
#include <algorithm>
#include <typeinfo>

namespace Dgn7to8 {

namespace {

constexpr int kStart = 0, kEnd = 1;

// Line strings, shapes and curves arrive as the reader's shape records, and a comparison with that
// one class costs far less than a cast across the entity interfaces; other records take that cast.
const CIsffShape* readerShape(const I_dgRecHeader* record)
{
    // The null test has to come first, since typeid on a dereferenced null pointer throws
    // std::bad_typeid. The match is on the exact class, so a class derived from CIsffShape answers
    // null here and is served by the interface cast instead.
    if (record && typeid(*record) == typeid(CIsffShape))
        return static_cast<const CIsffShape*>(record);
    return nullptr;
}

const I_dgShape& shapeOf(const I_dgRecHeader* record)
{
    if (const CIsffShape* shape = readerShape(record))
        return *shape;
    return entityOf<I_dgShape>(record);
}

template <class Line, auto Convert>
KaSmartPtr<KaDgElement> line(I_dgRecHeader* record)
{
    const auto& shape = shapeOf(record);
    auto element = newElement<Line>();
    element->setStartPoint(Convert(shape.GetPointAt(kStart)));
    element->setEndPoint(Convert(shape.GetPointAt(kEnd)));
    return element;
}

// The record knows its count, so the element's list is sized once and each vertex is a store.
template <class Vertices, auto Convert>
KaSmartPtr<KaDgElement> verticesOf(const I_dgShape& shape)
{
    auto element = newElement<Vertices>();
    // A negative count is raised to 0 before the cast to size_t. Without that, -1 would become an
    // enormous size; with it the element simply gets no vertices.
    const int count = std::max(shape.GetPointsCount(), 0);
    element->addVertices(static_cast<std::size_t>(count),
                         [&](std::size_t i) { return Convert(shape.GetPointAt(static_cast<int>(i))); });
    return element;
}

// The reader's own records give all their points at once, without a call for each.
template <class Vertices, auto Convert>
KaSmartPtr<KaDgElement> verticesOf(const CIsffShape& shape)
{
    auto element = newElement<Vertices>();
    const std::span<const HN_VERTEX> points = shape.points();
    element->addVertices(points.size(), [&](std::size_t i) { return Convert(points[i]); });
    return element;
}

// Overload resolution picks the route: a CIsffShape reference selects the version that reads the
// whole span, while the reference from shapeOf selects the one that asks for each point by index.
template <class Vertices, auto Convert>
KaSmartPtr<KaDgElement> vertices(const I_dgRecHeader* record)
{
    if (const CIsffShape* shape = readerShape(record))
        return verticesOf<Vertices, Convert>(*shape);
    return verticesOf<Vertices, Convert>(shapeOf(record));
}

template <class LineString, class Shape, class Curve, class Conic, auto Convert>
KaSmartPtr<KaDgElement> multiVertices(I_dgRecHeader* record)
{
    // A null record is given type 0, so GetType is not called on it.
    switch (record ? record->GetType() : 0) {
    case KaDgElement::kLineString: return vertices<LineString, Convert>(record);
    case KaDgElement::kShape: return vertices<Shape, Convert>(record);
    case KaDgElement::kCurve: return vertices<Curve, Convert>(record);
    case KaDgElement::kConic: return vertices<Conic, Convert>(record);
    default: return nullptr;
    }
}

// Chosen at compile time by what the element class offers. A class with setRotationAngle gets a
// single angle taken from the matrix; the others get a quaternion, and that branch dereferences
// the matrix, so the record must supply one.
template <class Element>
void setRotation(Element& element, I_dgArc& arc)
{
    if constexpr (requires { element.setRotationAngle(0.0); })
        element.setRotationAngle(RotationAngle(arc.GetRotationMatrix()));
    else
        element.setRotation(QuaternionFromMatrix(*arc.GetRotationMatrix()));
}

// Returns the concrete element type rather than KaDgElement, because arc() goes on to set angles
// that the base pointer would not give it access to.
template <class Element, auto Convert>
KaSmartPtr<Element> ellipse(I_dgRecHeader* record)
{
    auto& arc = entityOf<I_dgArc>(record);
    auto element = newElement<Element>();
    element->setOrigin(Convert(arc.GetCenter()));
    element->setPrimaryAxis(arc.GetRadiusMajor());
    element->setSecondaryAxis(arc.GetRadiusMinor());
    setRotation(*element, arc);
    return element;
}

// An arc is an ellipse with two more values: centre, axes and rotation come from ellipse(), then
// the start and sweep angles are read from the same record.
template <class Element, auto Convert>
KaSmartPtr<KaDgElement> arc(I_dgRecHeader* record)
{
    auto element = ellipse<Element, Convert>(record);
    const auto& stored = entityOf<I_dgArc>(record);
    element->setStartAngle(stored.GetStartAngle());
    element->setSweepAngle(stored.GetSweepAngle());
    return element;
}

// The reader keeps a point string's vertices and orientations on the record itself.
template <class Target, class Record>
KaSmartPtr<KaDgElement> pointString(I_dgRecHeader* record)
{
    // The cast gives null both for a null record and for one of another class, so the one test
    // below covers both.
    const auto* stored = dynamic_cast<const Record*>(record);
    if (!stored)
        throw KaError(eInvalidInput);
    auto element = newElement<Target>();
    for (std::size_t i = 0; i < stored->points.size(); ++i) {
        // Every vertex needs its own orientation. With three points and two orientations, two
        // vertices are added and the throw comes at i = 2; the partly filled element is local and
        // does not reach the caller. Surplus orientations are ignored, and no points at all gives
        // an empty element.
        if (i >= stored->orientations.size())
            throw KaError_InvalidIndex();
        element->addVertex(stored->points[i], stored->orientations[i]);
    }
    return element;
}

} // namespace

KaSmartPtr<KaDgElement> ConvertLine2D(I_dgRecHeader* record)
{
    return line<KaDgLine2d, ConvertPoint2D>(record);
}

KaSmartPtr<KaDgElement> ConvertLine3D(I_dgRecHeader* record)
{
    return line<KaDgLine3d, ConvertPoint3D>(record);
}

KaSmartPtr<KaDgElement> ConvertMultiVertices2D(I_dgRecHeader* record)
{
    return multiVertices<KaDgLineString2d, KaDgShape2d, KaDgCurve2d, KaDgConic2d, ConvertPoint2D>(record);
}

KaSmartPtr<KaDgElement> ConvertMultiVertices3D(I_dgRecHeader* record)
{
    return multiVertices<KaDgLineString3d, KaDgShape3d, KaDgCurve3d, KaDgConic3d, ConvertPoint3D>(record);
}

KaSmartPtr<KaDgElement> ConvertEllipse2D(I_dgRecHeader* record)
{
    return ellipse<KaDgEllipse2d, ConvertPoint2D>(record);
}

KaSmartPtr<KaDgElement> ConvertEllipse3D(I_dgRecHeader* record)
{
    return ellipse<KaDgEllipse3d, ConvertPoint3D>(record);
}

KaSmartPtr<KaDgElement> ConvertArc2D(I_dgRecHeader* record)
{
    return arc<KaDgArc2d, ConvertPoint2D>(record);
}

KaSmartPtr<KaDgElement> ConvertArc3D(I_dgRecHeader* record)
{
    return arc<KaDgArc3d, ConvertPoint3D>(record);
}

KaSmartPtr<KaDgElement> ConvertPointString2D(I_dgRecHeader* record)
{
    return pointString<KaDgPointString2d, CIsffPointString2d>(record);
}

KaSmartPtr<KaDgElement> ConvertPointString3D(I_dgRecHeader* record)
{
    return pointString<KaDgPointString3d, CIsffPointString3d>(record);
}

KaSmartPtr<KaDgElement> ConvertCone(I_dgRecHeader* record)
{
    auto& cone = entityOf<I_dgCone3D>(record);
    auto element = newElement<KaDgCone>();
    element->setFirstCenter(ConvertPoint3D(cone.GetCenter_1()));
    element->setSecondCenter(ConvertPoint3D(cone.GetCenter_2()));
    element->setFirstRadius(cone.GetRadius_1());
    element->setSecondRadius(cone.GetRadius_2());
    element->setRotation(QuaternionFromMatrix(*cone.GetRotationMatrix()));
    element->setConeType(cone.getConeType());
    // The record says whether the cone is a surface and the element whether it is a solid, hence
    // the negation: a surface flag that is set gives a solid flag of false.
    element->setSolidFlag(!cone.getIsSurfaceFlag());
    return element;
}

} // namespace Dgn7to8
