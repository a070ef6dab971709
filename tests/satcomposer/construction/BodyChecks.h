#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Edge.h"
#include "satcomposer/core/Face.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/AuditSinks.h"
#include "tests/satcomposer/HostWalks.h"
#include "tests/satcomposer/Models.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct BodyCounts {
    std::size_t faces = 0, edges = 0, vertices = 0;
    bool operator==(const BodyCounts&) const = default;
};

inline BodyCounts countsOf(const ACIS::File& file)
{
    file.CachedEdgesFacesIndex();
    return {file.faceCache().size(), file.edgeCache().size(), file.vertexCache().size()};
}

inline void PrintTo(const BodyCounts& c, std::ostream* os)
{
    *os << c.faces << '/' << c.edges << '/' << c.vertices;
}

/// A point inside the body near the given point on its boundary.
using InsidePoint = std::function<KaGePoint3d(const KaGePoint3d&)>;

inline constexpr double kMiss = 1e-6;
// The sample points of an edge, as fractions of its interval.
inline constexpr double kEdgeSamples[] = {0, 0.25, 0.5, 0.75, 1};

inline std::vector<KaIBrFace*> facesOf(KaIBrEdge* edge)
{
    std::vector<KaIBrFace*> faces;
    walkSome<KaIBrCoedge>(
        8, [&](auto s, auto& c) { return edge->next(s, c); },
        [&](KaIBrCoedge* coedge) { faces.push_back(coedge->getLoop()->getFace()); });
    return faces;
}

/// The face's outward normal at a point of it must point away from the inside.
inline void expectOutward(KaIBrFace* face, const KaGePoint3d& point, const InsidePoint& inside)
{
    const std::unique_ptr<KaGeSurface> surface(face->getSurface());
    ASSERT_TRUE(surface);
    KaGeVector3d normal = surface->normalAt(surface->paramOf(point));
    if (!face->getOrientToSurface())
        normal = -normal;
    const KaGeVector3d out = point - inside(point);
    EXPECT_GT(normal.dotProduct(out), 0) << "at " << point.x << ' ' << point.y << ' ' << point.z;
}

/// Every curve end on a vertex of the edge, five points along each edge on each adjacent face, and the
/// face normals outward there; faces without curved edges are sampled at their surface's (0, 0).
inline void expectEdgesOnVerticesAndFaces(ACIS::File& file, const InsidePoint& inside)
{
    std::vector<const KaIBrFace*> sampled;
    for (ACIS::ENTITY* entity : file.entities()) {
        auto* edge = ACIS::entity_cast<ACIS::Edge>(entity);
        if (!edge)
            continue;
        const std::unique_ptr<KaGeCurve3d> curve(edge->getGeCurve());
        if (!curve)
            continue;
        const KaGeInterval range = curve->interval();
        const KaGePoint3d ends[] = {edge->getVertex1()->getPoint(), edge->getVertex2()->getPoint()};
        for (const double t : {range.lowerBound(), range.upperBound()}) {
            const KaGePoint3d p = curve->evalPoint(t);
            EXPECT_LT(std::min(p.distanceTo(ends[0]), p.distanceTo(ends[1])), kMiss);
        }
        for (KaIBrFace* face : facesOf(edge)) {
            const std::unique_ptr<KaGeSurface> surface(face->getSurface());
            for (const double f : kEdgeSamples) {
                const KaGePoint3d p = curve->evalPoint(range.lowerBound() + f * range.length());
                EXPECT_LT(surface->closestPointTo(p).distanceTo(p), kMiss);
            }
            expectOutward(face, curve->evalPoint(range.lowerBound() + 0.5 * range.length()), inside);
            sampled.push_back(face);
        }
    }
    for (ACIS::ENTITY* entity : file.entities()) {
        auto* face = ACIS::entity_cast<ACIS::Face>(entity);
        if (!face || std::find(sampled.begin(), sampled.end(), face) != sampled.end())
            continue;
        const std::unique_ptr<KaGeSurface> surface(face->getSurface());
        ASSERT_TRUE(surface);
        expectOutward(face, surface->evalPoint(KaGePoint2d(0, 0)), inside);
    }
}

/// The text without its second line, which holds the date of the write.
inline std::string undated(const std::string& text)
{
    const auto first = text.find('\n');
    const auto second = text.find('\n', first + 1);
    return first == std::string::npos || second == std::string::npos
               ? text
               : text.substr(0, first) + text.substr(second);
}

/// The topology check passes, and SAT and SAB copies read back to the same text.
inline void expectSoundAndRoundTrips(ACIS::File& file)
{
    RecordingSink sink;
    EXPECT_NO_THROW(file.AcisTopologyCheck(&sink));
    EXPECT_TRUE(sink.reports.empty());
    const std::string text = writeModel(file, 700);
    ASSERT_FALSE(text.empty());
    for (const int form : {0, kVersionWordBinary}) {
        ACIS::File copy;
        auto stream = streamOf(writeModel(file, 700 | form));
        ASSERT_TRUE(copy.SatIn(stream.get(), nullptr, true));
        EXPECT_EQ(countsOf(copy), countsOf(file));
        EXPECT_EQ(undated(writeModel(copy, 700)), undated(text));
    }
}

} // namespace test
