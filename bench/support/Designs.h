#pragma once

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Shape.h"

#include <cstdint>
#include <vector>

namespace bench {

/// The vertices of each line string that `lineStringDesign` writes.
inline constexpr int kLineStringVertices = 12;

/// The bytes of a design of `lineStrings` line strings of `vertices` vertices, the i-th on level
/// `i % levels`, after a design-file header.
inline std::vector<std::uint8_t> lineStringDesign(int lineStrings, int levels,
                                                  int vertices = kLineStringVertices)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    for (int i = 0; i < lineStrings; ++i) {
        auto* shape = static_cast<CIsffShape*>(list.Create(KaDgElement::kLineString, i % levels));
        shape->SetPointsCount(vertices);
        for (int v = 0; v < vertices; ++v)
            shape->SetPointAt(v, {double(i * 7 + v), double(-i - v * 3), 0});
    }
    CIsffOutStream stream;
    I_dgLibraryObject.SaveDGNFile(stream, &list);
    stream << CIsffTermination();
    return {stream.bytes().begin(), stream.bytes().end()};
}

} // namespace bench
