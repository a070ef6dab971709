/*
 * Collects points in a caller's array, leaving out near duplicates by a linear search.
 */
#include "satcomposer/core/AUXVectors.h"

#include "host/geometry/KaGeTol.h"

namespace ACIS::AUX {

int AddPoint(const KaGePoint3d& p, KaGePoint3d* points, int& count, int max)
{
    if (count == max)
        return count;
    // A match answers its position counted from one: `points[0]` gives 1.
    for (int i = 0; i < count; ++i)
        if (points[i].isEqualTo(p, KaGeContext::gTol))
            return i + 1;
    points[count++] = p;
    return count;
}

} // namespace ACIS::AUX
