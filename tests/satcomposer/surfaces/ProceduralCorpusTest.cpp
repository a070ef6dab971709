// Real offset surfaces that carry a stored approximation against the offset that this library builds.

#include "satcomposer/surfaces/Off_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace test {
namespace {

constexpr int kSamples = 6;

/// The furthest that a grid of points of `stored` lies from `built`.
double furthestMiss(const KaGeNurbSurface& stored, const KaGeNurbSurface& built)
{
    KaGeInterval u, v;
    stored.getEnvelope(u, v);
    double furthest = 0;
    for (int i = 0; i <= kSamples; ++i) {
        for (int j = 0; j <= kSamples; ++j) {
            const KaGePoint3d p = stored.evalPoint(
                {u.lowerBound() + u.length() * i / kSamples, v.lowerBound() + v.length() * j / kSamples});
            furthest = std::max(furthest, p.distanceTo(built.closestPointTo(p)));
        }
    }
    return furthest;
}

TEST(ProceduralCorpus, BuiltOffsetsAgreeWithTheirStoredApproximations)
{
    int compared = 0, stored = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        for (const ACIS::ENTITY* entity : file.entities()) {
            const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
            const auto* offset =
                spline ? dynamic_cast<const ACIS::Off_spl_sur*>(spline->GetDef()->subtype()) : nullptr;
            if (!offset || !offset->storedApproximation())
                continue;
            ++stored;
            ACIS::BS3_Surface built;
            // A progenitor framed in a record kept unread has no form to offset.
            if (!offset->offsetProgenitor(built))
                continue;
            ++compared;
            EXPECT_LE(furthestMiss(*offset->storedApproximation(), built), offset->getTolerance())
                << model.name;
        }
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    if (stored > 0) {
        EXPECT_GT(compared, 0);
    }
    std::cout << compared << " of " << stored << " stored offsets compared\n";
}

} // namespace
} // namespace test
