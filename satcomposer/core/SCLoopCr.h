#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/core/Face.h"

namespace ACIS {

/// A loop that a caller outside the library describes as a polygon: points are added in order, and
/// `Close` makes a vertex per point, a straight edge per side and a coedge per edge, chained into the
/// loop's ring. It is written as a "loop" record; the points are not. The creator and the records it
/// makes belong to the File. Used by one thread at a time, as its File is.
class SCLoopCr : public Loop {
public:
    /// An empty loop in `file`, with room for some points.
    explicit SCLoopCr(File* file);

    /// Appends a copy of `point`; nothing is merged or filtered.
    void AddVertex(const KaGePoint3d& point);
    /// Builds the boundary, once, after the last point: `SCException` 6 without points, and from a second
    /// call (whose records stay in the File).
    void Close();

private:
    File* file_;
    KaArray<KaGePoint3d> points_;
};

} // namespace ACIS
