/*
 * Builds an intcurve record around a spline block and, once the caller has filled in the control
 * points, wraps that record in an edge, a coedge and a loop.
 */
#include "satcomposer/construction/SCBSplineCr.h"

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"

namespace ACIS {

namespace {

// Ends closer than this share one vertex.
constexpr double kSameEnd = 1e-7;

} // namespace

SCBSplineCr::SCBSplineCr(File* file, bool exact) : record_(new Intcurve(file)), file_(file)
{
    if (!exact)
        return;
    subtype_ = new Exact_int_cur(file);
    subtype_->SetBS3_Curve(this, true);
    record_->GetDef()->SetSubType(subtype_);
}

Coedge* SCBSplineCr::CreateCoedge()
{
    const long count = GetNumOfNodes();
    if (count <= 0)
        throwError(eInternalError);
    const KaGePoint3d first = curve().controlPointAt(0);
    const KaGePoint3d last = curve().controlPointAt(static_cast<int>(count - 1));
    Vertex* start = Vertex::CreateFromGePoint(file_, first);
    // A closed curve needs one vertex at both ends of its edge: ends 5e-8 apart share the start
    // vertex, ends 2e-7 apart get two.
    Vertex* end = first.distanceTo(last) < kSameEnd ? start : Vertex::CreateFromGePoint(file_, last);
    return new Coedge(new Edge(record_, start, end, kForward), kForward);
}

Loop* SCBSplineCr::CreateLoop()
{
    return new Loop(CreateCoedge());
}

} // namespace ACIS
