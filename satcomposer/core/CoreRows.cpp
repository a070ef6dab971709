// The record rows of the model core's own classes; the attribute, curve and surface folders add theirs.

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

constexpr EntityRow kCoreRows[] = {
    {"attrib", createEntity<Attrib>},
    {"body", createEntity<Body>},
    {"transform", createEntity<Transform>},
    {"vertex_template", createEntity<VertexTemplate>},
    {"lump", createEntity<Lump>},
    {"shell", createEntity<Shell>},
    {"subshell", createEntity<SubShell>},
    {"coedge", createEntity<Coedge>},
    {"edge", createEntity<Edge>},
    {"loop", createEntity<Loop>},
    {"face", createEntity<Face>},
    {"vertex", createEntity<Vertex>},
    {"wire", createEntity<Wire>},
    {"point", createEntity<Point>},
    {"straight-curve", createEntity<Straight>},
    {"tcoedge-coedge", createEntity<Tcoedge>},
    {"tedge-edge", createEntity<Tedge>},
    {"tvertex-vertex", createEntity<Tvertex>},
    {"asmheader", createEntity<Attrib_Unknown_AsmHeader>},
};

} // namespace

std::span<const EntityRow> coreEntityRows()
{
    return kCoreRows;
}

} // namespace ACIS

#include "satcomposer/core/Subtype.h"

namespace ACIS {

// The model core frames subtypes but defines none; the curve and surface folders add theirs.
std::span<const SubtypeRow> coreSubtypeRows()
{
    return {};
}

} // namespace ACIS
