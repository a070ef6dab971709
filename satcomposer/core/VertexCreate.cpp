// Vertices made for the host, at a position of its own.

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <new>

namespace ACIS {

// The point must not be null: its File is asked for before the body runs.
Vertex::Vertex(Point* point) : ENTITYPatTemplate(point->GetFile())
{
    kind_ = RecordKind::kVertex;
    point_.set(point);
}

void Vertex::SetPoint(Point* point)
{
    if (!point)
        throwError(eInvalidData);
    point_.set(point);
}

Point* Vertex::GetPoint() const
{
    // A missing point ends here in an exception, so Get3dPoint and getPoint need no null test of
    // their own.
    Point* point = point_.get<Point>();
    if (!point)
        throwError(eInvalidData);
    return point;
}

KaGePoint3d Vertex::Get3dPoint() const
{
    return GetPoint()->position();
}

KaGePoint3d Vertex::getPoint() const
{
    return Get3dPoint();
}

namespace {

template <class Make>
auto createOrThrow(Make make)
{
    try {
        // Only a failed allocation is translated; other exceptions from make pass through
        // unchanged.
        return make();
    } catch (const std::bad_alloc&) {
        throwError(eNotEnoughMemory);
    }
}

} // namespace

Vertex* Vertex::CreateFromGePoint(File* file, const KaGePoint3d& position)
{
    // The File is given to the point alone; the vertex takes it from there, so both end up in the
    // same one.
    return createOrThrow([&] { return new Vertex(new Point(file, position)); });
}

Tvertex* Tvertex::CreateFromGePoint(File* file, const KaGePoint3d& position, double& tolerance)
{
    return createOrThrow([&] { return new Tvertex(new Point(file, position), tolerance); });
}

} // namespace ACIS
