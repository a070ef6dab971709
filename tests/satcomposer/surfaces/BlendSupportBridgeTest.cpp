// A blend support as the host's external surface: it projects through the support and reports the rest.

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/File.h"
#include "satcomposer/surfaces/BlendSupport.h"
#include "satcomposer/surfaces/blendSupportExternalImpl.h"

#include "host/geometry/KaGeExternalSurface.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

std::unique_ptr<ACIS::BlendSupport> readSupport(ACIS::File& file, const std::string& text)
{
    ACIS::AUXStreamBufKAIn bytes{text};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    return ACIS::BlendSupport::ReadInline(&file, in);
}

/// A surface support on a spline of the unit square, with the given common block.
std::string onPatch(const std::string& block)
{
    return "@11 blendsupsur spline forward { exactsur " + block +
           " } I I I I straight 0 0 0 1 0 0 I I nullbs 0 0 0";
}

const std::string kFull =
    "full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0.001 "
    "0 0 0 0 0 0 F 0 F 1 F 0 F 1";
const std::string kNone =
    "none F 0 F 1 F 0 F 1 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 F 0 F 1 F 0 F 1";

TEST(BlendSupportBridge, ProjectsThroughTheSupportItPresents)
{
    ACIS::File file;
    const auto patch = readSupport(file, onPatch(kFull));
    const auto bare = readSupport(file, onPatch(kNone));
    const ACIS::BlendSupport_zro zero(&file);
    ACIS::blendSupportExternalImpl bridge;
    EXPECT_FALSE(bridge.isDefined());
    KaGePoint3d result(7, 7, 7);
    EXPECT_FALSE(bridge.project({0, 0, 1}, result, KaGeContext::gTol));

    bridge.set(const_cast<ACIS::BlendSupport*>(patch.get()), KaGe::kUnspecifiedKind, false);
    EXPECT_TRUE(bridge.isDefined());
    ASSERT_TRUE(bridge.project({0.2, 0.3, 5}, result, KaGeContext::gTol));
    EXPECT_TRUE(result.isEqualTo({0.2, 0.3, 0}, KaGeTol(1e-9)));
    // A copy presents the same support and does not own it.
    const std::unique_ptr<ACIS::blendSupportExternalImpl> copy(bridge.copy());
    EXPECT_TRUE(copy->project({0.5, 0.5, -1}, result, KaGeContext::gTol));
    EXPECT_TRUE(result.isEqualTo({0.5, 0.5, 0}, KaGeTol(1e-9)));

    // A spline without a NURBS form, and a support that cannot project, answer false and leave the result.
    for (const ACIS::BlendSupport* support : {static_cast<const ACIS::BlendSupport*>(bare.get()),
                                              static_cast<const ACIS::BlendSupport*>(&zero)}) {
        bridge.set(const_cast<ACIS::BlendSupport*>(support), KaGe::kUnspecifiedKind, false);
        result = KaGePoint3d(7, 7, 7);
        EXPECT_FALSE(bridge.project({0.2, 0.3, 5}, result, KaGeContext::gTol));
        EXPECT_EQ(result, KaGePoint3d(7, 7, 7));
    }
}

TEST(BlendSupportBridge, AnswersOnlyWhatItKnows)
{
    ACIS::blendSupportExternalImpl bridge;
    EXPECT_TRUE(bridge.isKindOf(KaGe::kExternalSurface));
    EXPECT_FALSE(bridge.isKindOf(KaGe::kNurbSurface));
    EXPECT_FALSE(bridge.isNurbSurface());
    bridge.reverseNormal();
    EXPECT_TRUE(bridge.isNormalReversed());
    bridge.reverseNormal();
    EXPECT_FALSE(bridge.isNormalReversed());
    KaGeInterval u, v;
    EXPECT_THROW(bridge.isPlane(), KaError_GeNotImplemted);
    EXPECT_THROW(bridge.getEnvelope(u, v), KaError_GeNotImplemted);
    EXPECT_THROW(bridge.evalPoint({0, 0}), KaError_GeNotImplemted);
    EXPECT_THROW(bridge.distanceTo({0, 0, 0}, KaGeContext::gTol), KaError_GeNotImplemted);
    EXPECT_THROW(bridge.setToOwnSurface(), KaError_GeNotImplemted);
}

} // namespace
} // namespace test
