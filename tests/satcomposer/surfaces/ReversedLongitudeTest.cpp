#include "SurfaceStreams.h"

#include "host/geometry/KaGeExternalSurface.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace test {
namespace {

// Spheres and tori whose v sense is stored: the host surface a definition gives runs its angle about
// the axis the way the stored sense says, as the definition's NURBS form does.

struct Case {
    const char* text;
    KaGePoint3d centre;
    KaGeVector3d axis, reference;
    double major; // the torus's distance of the tube centres, 0 for a sphere
    double minor; // the sphere's or the tube's signed radius
    bool reversed;
};

const Case kCases[] = {
    {"sphere 1 2 3 2 1 0 0 0 0 1 reverse_v I I I I ", {1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 0, 2, true},
    {"sphere 1 2 3 -2 0 1 0 1 0 0 reverse_v I I I I ", {1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 0, -2, true},
    {"sphere 0 0 0 2 1 0 0 0 0 1 forward_v I I I I ", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 2, false},
    {"torus 0 0 1 0 0 1 5 1 1 0 0 reverse_v I I I I ", {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, 5, 1, true},
    {"torus 0 0 0 0 1 0 -1 2 0 0 1 reverse_v I I I I ", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, -1, 2, true},
    {"torus 0 0 1 0 0 1 5 1 1 0 0 forward_v I I I I ", {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, 5, 1, false},
};

/// The point of the case at (u, v) and the outward direction of the sphere or tube there.
std::pair<KaGePoint3d, KaGeVector3d> closedForm(const Case& c, double u, double v)
{
    const KaGeVector3d east = c.axis.crossProduct(c.reference) * (c.reversed ? -1 : 1);
    const KaGeVector3d out = c.reference * std::cos(v) + east * std::sin(v);
    const KaGeVector3d tube = out * std::cos(u) + c.axis * std::sin(u);
    return {c.centre + out * c.major + tube * std::abs(c.minor), c.minor < 0 ? -tube : tube};
}

/// The host surface of the definition read from the case.
std::unique_ptr<KaGeSurface> hostOf(const ACIS::SurfaceDef& definition)
{
    std::unique_ptr<KaGeSurface> wrapper(definition.GetSurface());
    return std::unique_ptr<KaGeSurface>(static_cast<KaGeExternalSurface&>(*wrapper).getBaseSurface());
}

bool hostReversed(const KaGeSurface& host)
{
    return host.type() == KaGe::kSphere ? static_cast<const KaGeSphere&>(host).isReverseV()
                                        : static_cast<const KaGeTorus&>(host).isReverseV();
}

/// Calls `check` with each case, the definition read from it and its host surface.
template <typename Check>
void forEachCase(Check check)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        ACIS::File file;
        const auto definition = readDef(file, c.text, 700);
        const auto host = hostOf(*definition);
        ASSERT_TRUE(host);
        check(c, *definition, *host);
    }
}

/// Parameters inside the envelope, off its seams and poles.
std::vector<KaGePoint2d> samples(const KaGeSurface& host)
{
    KaGeInterval u, v;
    host.getEnvelope(u, v);
    std::vector<KaGePoint2d> params;
    for (int i = 1; i < 6; ++i)
        for (int j = 1; j < 6; ++j)
            params.push_back({u.lowerBound() + u.length() * i / 6, v.lowerBound() + v.length() * j / 6});
    return params;
}

TEST(ReversedLongitude, TheHostFollowsTheClosedFormInvertsItAndPointsItsNormalOutOfTheSolid)
{
    forEachCase([](const Case& c, const ACIS::SurfaceDef&, const KaGeSurface& host) {
        EXPECT_EQ(hostReversed(host), c.reversed);
        for (const KaGePoint2d& uv : samples(host)) {
            const auto [point, outward] = closedForm(c, uv.x, uv.y);
            EXPECT_LT(host.evalPoint(uv).distanceTo(point), 1e-12);
            EXPECT_LT(host.paramOf(point).distanceTo(uv), 1e-9);
            EXPECT_GT(host.normalAt(uv).dotProduct(outward), 1 - 1e-9);
        }
    });
}

// At each point of the record's NURBS form the host runs in u and v the way the form does.
TEST(ReversedLongitude, TheHostRunsTheWayOfTheRecordsNurbsForm)
{
    forEachCase([](const Case&, const ACIS::SurfaceDef& definition, const KaGeSurface& host) {
        KaGeNurbSurface nurbs;
        ASSERT_TRUE(definition.GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
        for (const KaGePoint2d& st : samples(nurbs)) {
            KaArray<KaGeVector3d> form, own;
            const KaGePoint3d p = nurbs.evalPoint(st, 1, form);
            const KaGePoint2d uv = host.paramOf(p);
            EXPECT_LT(host.evalPoint(uv, 1, own).distanceTo(p), 1e-9);
            EXPECT_GT(form[0].normal().dotProduct(own[0].normal()), 1 - 1e-6);
            EXPECT_GT(form[1].normal().dotProduct(own[1].normal()), 1 - 1e-6);
        }
    });
}

// The host's own NURBS conversion lies on it with the host's normal.
TEST(ReversedLongitude, TheHostsNurbsConversionKeepsItsNormal)
{
    forEachCase([](const Case&, const ACIS::SurfaceDef&, const KaGeSurface& host) {
        const std::unique_ptr<KaGeNurbSurface> nurbs(KaGeNurbSurface::convertFrom(&host));
        ASSERT_TRUE(nurbs);
        for (const KaGePoint2d& st : samples(*nurbs)) {
            const KaGePoint3d p = nurbs->evalPoint(st);
            const KaGePoint2d uv = host.paramOf(p);
            EXPECT_LT(host.evalPoint(uv).distanceTo(p), 1e-9);
            EXPECT_GT(nurbs->normalAt(st).dotProduct(host.normalAt(uv)), 1 - 1e-6);
        }
    });
}

// Copies keep the flag; a move carries every point along, and a mirror carries (u, v) to (u, -v).
TEST(ReversedLongitude, CopiesAndMovesKeepTheSense)
{
    KaGeMatrix3d mirror;
    mirror(0, 0) = -1;
    mirror(1, 3) = 2;
    const KaGeMatrix3d turn = KaGeMatrix3d::rotation(0.7, {1, 1, 0}, {0, 1, 2});
    forEachCase([&](const Case& c, const ACIS::SurfaceDef&, const KaGeSurface& host) {
        for (const auto& [matrix, sign] : {std::pair{turn, 1.0}, std::pair{mirror, -1.0}}) {
            std::unique_ptr<KaGeSurface> moved(host.copy());
            EXPECT_EQ(hostReversed(*moved), c.reversed);
            moved->transformBy(matrix);
            for (const KaGePoint2d& uv : samples(host)) {
                const KaGePoint2d image(uv.x, sign * uv.y);
                EXPECT_LT(moved->evalPoint(image).distanceTo(matrix * host.evalPoint(uv)), 1e-9);
                EXPECT_LT(moved->paramOf(matrix * host.evalPoint(uv)).distanceTo(image), 1e-9);
            }
        }
    });
}

TEST(ReversedLongitude, TheSenseComesBackThroughTheRecord)
{
    forEachCase([](const Case& c, const ACIS::SurfaceDef& definition, const KaGeSurface&) {
        EXPECT_EQ(tokens(writeDef(definition, 700)), tokens(c.text));
        ACIS::File file;
        const auto again = readDef(file, writeDef(definition, 700) + " ", 700);
        EXPECT_EQ(hostReversed(*hostOf(*again)), c.reversed);
    });
}

} // namespace
} // namespace test
