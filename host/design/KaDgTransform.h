#pragma once

#include "host/design/KaDgElement.h"
#include "host/geometry/KaGeMatrix3d.h"

/// A copy of `element`, not placed, with its geometry moved by `map`, and with copies of its
/// components moved likewise. The copy takes the element's fields, linkages and implementation
/// state. The stand-in moves the 3D geometry classes: lines, vertex elements, point strings,
/// ellipses, arcs, cones, B-spline curves and surfaces, cells, solids, surfaces and complex chains.
/// Ellipses, arcs, cones and point strings turn with the map, so for them the map must keep
/// angles and sense (a rotation with a uniform scale); a cell takes the map's linear part into
/// its transformation. Any other class, or such a class under another
/// map, throws `KaError(eNotImplemented)`.
KaSmartPtr<KaDgElement> kaDgTransformedCopy(const KaDgElement& element, const KaGeMatrix3d& map);
