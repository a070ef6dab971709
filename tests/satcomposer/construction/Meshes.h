#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/core/File.h"

#include <vector>

namespace test {

/// A polygon mesh: points, mesh edges as pairs of point numbers, and count-prefixed faces.
struct Mesh {
    std::vector<KaGePoint3d> points;
    std::vector<int> edges;
    std::vector<int> faces;

    void add(std::initializer_list<int> face)
    {
        faces.push_back(static_cast<int>(face.size()));
        faces.insert(faces.end(), face);
    }
    /// Another mesh's points and faces, its point numbers moved past this one's.
    void append(const Mesh& other)
    {
        const int base = static_cast<int>(points.size());
        points.insert(points.end(), other.points.begin(), other.points.end());
        for (std::size_t p = 0; p < other.faces.size(); p += 1 + static_cast<std::size_t>(other.faces[p])) {
            faces.push_back(other.faces[p]);
            for (int k = 1; k <= other.faces[p]; ++k)
                faces.push_back(other.faces[p + static_cast<std::size_t>(k)] + base);
        }
    }
};

/// The corners of the box from `low` with sides `size`, numbered by bits: x 1, y 2, z 4, but in the
/// order bottom 0 1 3 2, top 4 5 7 6 so that each ring runs round.
inline std::vector<KaGePoint3d> boxCorners(const KaGePoint3d& low, double size)
{
    std::vector<KaGePoint3d> points;
    for (const double z : {0.0, size}) {
        points.emplace_back(low.x, low.y, low.z + z);
        points.emplace_back(low.x + size, low.y, low.z + z);
        points.emplace_back(low.x + size, low.y + size, low.z + z);
        points.emplace_back(low.x, low.y + size, low.z + z);
    }
    return points;
}

/// The six quadrilaterals of a cube, wound outward: bottom, top, front, back, left, right.
inline constexpr int kCubeQuads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                         {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};

/// A cube of quadrilaterals; the faces whose bit is set in `turned` run inward.
inline Mesh quadCube(const KaGePoint3d& low = {0, 0, 0}, double size = 1, unsigned turned = 0)
{
    Mesh mesh{boxCorners(low, size), {}, {}};
    for (int f = 0; f < 6; ++f) {
        const int* q = kCubeQuads[f];
        if (turned & (1u << f))
            mesh.add({q[3], q[2], q[1], q[0]});
        else
            mesh.add({q[0], q[1], q[2], q[3]});
    }
    return mesh;
}

/// A cube of twelve triangles, every one wound inward.
inline Mesh inwardTriangleCube()
{
    Mesh mesh{boxCorners({0, 0, 0}, 1), {}, {}};
    for (const auto& q : kCubeQuads) {
        mesh.add({q[0], q[2], q[1]});
        mesh.add({q[0], q[3], q[2]});
    }
    return mesh;
}

/// An L-shaped prism of height 1 over (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), volume 3; each cap starts so
/// that its first corner is the reflex one.
inline Mesh lPrism()
{
    const double outline[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Mesh mesh;
    for (const double z : {0.0, 1.0}) {
        for (const auto& xy : outline)
            mesh.points.emplace_back(xy[0], xy[1], z);
    }
    mesh.add({4, 3, 2, 1, 0, 5});
    mesh.add({8, 9, 10, 11, 6, 7});
    for (int i = 0; i < 6; ++i)
        mesh.add({i, (i + 1) % 6, (i + 1) % 6 + 6, i + 6});
    return mesh;
}

/// The mesh converted in `file`, with no colours.
inline int convert(ACIS::File& file, const Mesh& mesh, bool goOn = false)
{
    KaArray<int> colours, materials;
    KaArray<ACIS::CClrMatCtx*> contexts;
    return file.CreateSATFromMesh(KaArray<KaGePoint3d>(mesh.points.begin(), mesh.points.end()),
                                  KaArray<int>(mesh.edges.begin(), mesh.edges.end()),
                                  KaArray<int>(mesh.faces.begin(), mesh.faces.end()), colours, materials,
                                  contexts, goOn);
}

} // namespace test
