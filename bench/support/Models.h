#pragma once

#include "bench/support/Ratio.h"
#include "host/geometry/KaGeCurve3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/core/File.h"
#include "tests/satcomposer/Models.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

/// The version word the benchmarks write their models in.
inline constexpr int kModelVersionWord = 700;

/// A model made from the curves of a profile; the curves stay owned by `curves`.
inline std::unique_ptr<ACIS::File> profileOf(const std::vector<std::unique_ptr<KaGeCurve3d>>& curves)
{
    KaArray<KaGeCurve3d*> pointers;
    for (const auto& curve : curves)
        pointers.push_back(curve.get());
    auto file = std::make_unique<ACIS::File>();
    file->CreateFromCurves(pointers);
    return file;
}

/// The time to read back the text that `model` writes.
inline double readBackSeconds(ACIS::File& model)
{
    const std::string text = test::writeModel(model, kModelVersionWord);
    return seconds([&] {
        ACIS::File copy;
        test::readModel(copy, text);
    });
}

} // namespace bench
