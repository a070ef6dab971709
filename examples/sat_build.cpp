// Writes a solid of fixed size as a version 700 SAT text; the mesh may be read from a file instead.

#include "SatExample.h"
#include "sat_build_mesh.h"

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaString.h"
#include "host/root/KaSystemServices.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/core/File.h"

#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Makes one of a fixed set of solids and writes it as SAT text. `main` takes the allowed names
// from the `kShapes` table, and `build` looks the name up, lets its function fill an empty
// `ACIS::File` and writes the result. The simple solids are single calls; the swept ones first
// load a flat profile, and the mesh and the trimmed patch prepare their input before the file is
// touched. A failure throws before the output is committed.
constexpr int kVersion = 700;

// A 2 x 3 rectangle on the plane z = 0, the profile of the extrusion.
constexpr const char* kRectangle =
    "700 26 1 0 \n@9 sat_build @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
    "1 9.9999999999999995e-07 1e-10 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\n"
    "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\n"
    "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
    "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\n"
    "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\n"
    "edge $-1 -1 $-1 $14 0 $15 2 $6 $18 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $15 0 $16 3 $7 $19 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $16 0 $17 2 $8 $20 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $17 0 $14 3 $9 $21 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $10 $22 #\n"
    "vertex $-1 -1 $-1 $11 $23 #\n"
    "vertex $-1 -1 $-1 $12 $24 #\n"
    "vertex $-1 -1 $-1 $13 $25 #\n"
    "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
    "straight-curve $-1 -1 $-1 2 0 0 0 1 0 I I #\n"
    "straight-curve $-1 -1 $-1 2 3 0 -1 0 0 I I #\n"
    "straight-curve $-1 -1 $-1 0 3 0 0 -1 0 I I #\n"
    "point $-1 -1 $-1 0 0 0 #\n"
    "point $-1 -1 $-1 2 0 0 #\n"
    "point $-1 -1 $-1 2 3 0 #\n"
    "point $-1 -1 $-1 0 3 0 #\n";

void extrusion(ACIS::File& file)
{
    // The profile has to be in the file first, because the sweep works on what the file holds.
    file.CreateFromString(kRectangle);
    if (!file.Extrude(5, 0, false))
        throw std::runtime_error("cannot extrude the rectangle");
}

// The unit cube, in the mesh text of `sat_build_mesh.h`.
constexpr const char* kCube = "point 0 0 0\npoint 1 0 0\npoint 1 1 0\npoint 0 1 0\n"
                              "point 0 0 1\npoint 1 0 1\npoint 1 1 1\npoint 0 1 1\n"
                              "face 0 3 2 1\nface 4 5 6 7\nface 0 1 5 4\n"
                              "face 3 7 6 2\nface 0 4 7 3\nface 1 2 6 5\n";

// The mesh file named with --mesh, else the cube.
std::string meshPath;

std::string meshText()
{
    // The path is a global because the functions in `kShapes` receive only the file; no other
    // shape reads it.
    if (meshPath.empty())
        return kCube;
    const KaStreamBufPtr stream = karxSystemServices()->createFile(KaString(meshPath));
    // Sized before the read, as `getBytes` writes straight into the string's own storage.
    std::string text(stream->length(), '\0');
    stream->getBytes(text.data(), text.size());
    return text;
}

void mesh(ACIS::File& file)
{
    const mesh_text::Mesh mesh = mesh_text::parse(meshText());
    KaArray<int> colours, materials;
    KaArray<ACIS::CClrMatCtx*> contexts;
    // The faces go in as one flat list, each a count followed by its point numbers: "face 0 3 2 1"
    // becomes 4, 0, 3, 2, 1. The cube thus passes 8 points and 30 integers. Colours, materials and
    // contexts stay empty.
    const int status = file.CreateSATFromMesh(KaArray<KaGePoint3d>(mesh.points.begin(), mesh.points.end()),
                                              {}, KaArray<int>(mesh.faces.begin(), mesh.faces.end()), colours,
                                              materials, contexts, mesh.open);
    // Has a message of its own because the user can cure it by a line in the mesh text; other
    // failures give just the status number.
    if (status == ACIS::kMeshOpenEdge)
        throw std::runtime_error(
            "cannot make the mesh: an edge has one face only (write \"open\" to allow it)");
    if (status != ACIS::kMeshMade)
        throw std::runtime_error("cannot make the mesh: status " + std::to_string(status));
}

// The rectangle turned a full turn about the line x = -1 of its plane: a ring with a rectangular section.
void revolution(ACIS::File& file)
{
    file.CreateFromString(kRectangle);
    // The profile spans x from 0 to 2, so about x = -1 the ring has an inner radius of 1, an outer
    // radius of 3 and a height of 3.
    if (!file.Revolve(KaGePoint3d(-1, 0, 0), KaGeVector3d(0, 1, 0), 2 * std::numbers::pi, false))
        throw std::runtime_error("cannot revolve the rectangle");
}

// The rectangle turned a quarter turn about its side on the y axis: the caps share that side.
void quarterTurn(ACIS::File& file)
{
    file.CreateFromString(kRectangle);
    // The axis lies on the edge x = 0 of the profile, so that edge stays in place and the opposite
    // one sweeps a quarter circle of radius 2.
    if (!file.Revolve(KaGePoint3d(0, 0, 0), KaGeVector3d(0, 1, 0), std::numbers::pi / 2, false))
        throw std::runtime_error("cannot revolve the rectangle");
}

// Knots of a degree-1 curve or direction with two control points.
KaGeKnotVector lineKnots()
{
    // The count must be control points plus degree plus one, here 2 + 1 + 1 = 4. The doubled end
    // knots make the curve start and end exactly on its control points.
    return KaGeKnotVector(KaArray<double>{0, 0, 1, 1});
}

// The trim curves through the parameter points of the flat patch below, and their 2D curves.
struct Trims {
    // These two vectors own the curves; the lists below only borrow pointers, valid as long as
    // this object lives. Each curve has its own allocation, so growth of the vectors does not move
    // it.
    std::vector<std::unique_ptr<KaGeNurbCurve3d>> curves;
    std::vector<std::unique_ptr<KaGeNurbCurve2d>> pcurves;
    KaArray<KaGeNurbCurve3d*> curveList;
    KaArray<KaGeNurbCurve2d*> pcurveList;

    Trims(const KaGeNurbSurface& surface, const std::vector<KaGePoint2d>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const KaGePoint2d& a = corners[i];
            // The remainder closes the loop: with four corners, corner 3 is joined to corner 0.
            const KaGePoint2d& b = corners[(i + 1) % corners.size()];
            // The ends are evaluated on the surface at the same parameters the 2D curve uses, so
            // the two curves agree. Straight segments suffice because the patch is flat and evenly
            // parametrised.
            curves.push_back(std::make_unique<KaGeNurbCurve3d>(
                1, lineKnots(), KaArray<KaGePoint3d>{surface.evalPoint(a), surface.evalPoint(b)}));
            pcurves.push_back(std::make_unique<KaGeNurbCurve2d>(1, lineKnots(), KaArray<KaGePoint2d>{a, b}));
            curveList.push_back(curves.back().get());
            pcurveList.push_back(pcurves.back().get());
        }
    }
};

// A flat 10 x 10 NURBS patch trimmed to a square, with a triangular hole.
void nurbsPatch(ACIS::File& file)
{
    KaGeNurbSurface patch;
    // Parameters run from 0 to 1 over 10 units, so (0.1, 0.1) lies at (1, 1, 0) and (0.9, 0.9) at
    // (9, 9, 0): the outer trim is a square of side 8.
    patch.set(1, 1, 0, 0, 2, 2,
              {KaGePoint3d(0, 0, 0), KaGePoint3d(0, 10, 0), KaGePoint3d(10, 0, 0), KaGePoint3d(10, 10, 0)},
              {}, lineKnots(), lineKnots());
    const Trims outer(patch, {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}});
    const Trims hole(patch, {{0.3, 0.3}, {0.6, 0.3}, {0.45, 0.6}});
    // The curves and their 2D counterparts must be listed in the same loop order, the outer
    // boundary and then the hole. Zero means success.
    if (file.CreateFromNurbs(patch, {outer.curveList, hole.curveList}, {outer.pcurveList, hole.pcurveList},
                             nullptr) != 0)
        throw std::runtime_error("cannot make the trimmed patch");
}

// The table also supplies the names the command line accepts, so a new entry here is enough to
// offer a new shape.
const std::map<std::string, std::function<void(ACIS::File&)>> kShapes = {
    {"box", [](ACIS::File& file) { file.CreateBox(2, 4, 6); }},
    {"wedge", [](ACIS::File& file) { file.CreateWedge(2, 4, 6); }},
    {"sphere", [](ACIS::File& file) { file.CreateSphere(1); }},
    {"frustum", [](ACIS::File& file) { file.CreateFrustum(10, 4, 2, 1); }},
    {"torus", [](ACIS::File& file) { file.CreateTorus(3, 1); }},
    {"extrusion", extrusion},
    {"mesh", mesh},
    {"revolution", revolution},
    {"quarter-turn", quarterTurn},
    {"nurbs-patch", nurbsPatch},
};

void build(const std::string& shape, const std::string& out)
{
    const auto found = kShapes.find(shape);
    if (found == kShapes.end())
        throw std::runtime_error("cannot make a " + shape);
    ACIS::File file;
    found->second(file);
    // Opened only once the shape is made, and committed only after the model is written; an
    // exception on the way skips the commit.
    KaFileReplacement output{KaString(out)};
    if (!file.SatOut(output.stream().get(), kVersion, true))
        throw std::runtime_error("cannot write the " + shape);
    output.commit();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Writes a solid of fixed size as SAT text", "sat_build");
    std::string shape, out;
    std::vector<std::string> shapes;
    shapes.reserve(std::size(kShapes));
    for (const auto& [name, make] : kShapes)
        shapes.push_back(name);
    app.add_option("SHAPE", shape, "the solid")->required()->check(CLI::IsMember(shapes));
    app.add_option("OUT", out, "the model written")->required();
    app.add_option("--mesh", meshPath, "the mesh text to convert, for the mesh (see sat_build_mesh.h)");
    return runSatExample(app, argc, argv, [&] { build(shape, out); });
}
