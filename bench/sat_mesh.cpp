// Speed of converting polygon meshes into bodies, on generated closed triangle meshes of a torus.

#include "bench/support/Ratio.h"

#include "host/root/KaMemoryStream.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/core/File.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// With these radii `ring` stays between 2 and 4, so the tube never reaches the axis or crosses
// itself.
constexpr double kMajor = 3, kMinor = 1;

struct Mesh {
    // A flat list in which each face is its vertex count followed by that many indices into
    // `points`, as in 3, a, b, c.
    KaArray<KaGePoint3d> points;
    KaArray<int> faces;
};

// A torus of n x n quadrilaterals, each cut into two triangles wound outward: 2 n^2 faces.
Mesh torus(int n)
{
    std::vector<KaGePoint3d> points;
    std::vector<int> faces;
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double u = i * step, v = j * step, ring = kMajor + kMinor * std::cos(v);
            points.emplace_back(ring * std::cos(u), ring * std::sin(u), kMinor * std::sin(v));
        }
    }
    // The remainders join the last row and column to the first, which closes the mesh without
    // duplicate points. For n = 100, at(100, 5) is 5 and at(99, 100) is 9900.
    const auto at = [n](int i, int j) { return (i % n) * n + j % n; };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // The triangles share the diagonal between a and c and run along it in opposite
            // directions, so their windings agree.
            faces.insert(faces.end(), {3, a, b, c, 3, a, c, d});
        }
    }
    return {KaArray<KaGePoint3d>(std::move(points)), KaArray<int>(std::move(faces))};
}

void convert(ACIS::File& file, const Mesh& mesh)
{
    KaArray<int> colours, materials;
    KaArray<ACIS::CClrMatCtx*> contexts;
    if (file.CreateSATFromMesh(mesh.points, {}, mesh.faces, colours, materials, contexts, false) != 0)
        throw std::runtime_error("the mesh was not converted");
}

double conversionTime(const Mesh& mesh)
{
    // Each run converts into a new file, so no run inherits a body from the one before.
    return bench::seconds([&] {
        ACIS::File file;
        convert(file, mesh);
    });
}

// Reading back the text of the body the mesh gives.
double readTime(const Mesh& mesh)
{
    ACIS::File made;
    convert(made, mesh);
    auto text = KaMemoryStream::createNew();
    made.SatOut(text.get(), 700, true);
    return bench::seconds([&] {
        ACIS::File file;
        // Each read moves the stream on, so every run has to start again from the beginning.
        text->rewind();
        file.SatIn(text.get(), nullptr, true);
    });
}

} // namespace

int main()
{
    constexpr int kLargeSide = 316; // about 200,000 triangles
    constexpr int kSmallSide = 100; // 20,000 triangles
    const Mesh large = torus(kLargeSide), small = torus(kSmallSide);
    const double big = conversionTime(large);
    // The large mesh has 199,712 triangles, so linear cost gives a ratio near 10, while quadratic
    // cost would give about 100.
    bench::report("sat mesh 10x", big / conversionTime(small), 15);
    bench::report("sat mesh against reading its body", big / readTime(large), 3);
}
