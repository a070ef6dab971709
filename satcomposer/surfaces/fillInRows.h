#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaArray.h"

namespace ACIS {

class AUXpPoint;
class SCc_NURBSCurve;

/// Fills the control-net rows between two cross sections of a section sweep: the span's first section
/// row is carried forward, and its last one backward, through the mitre planes at the spine's inner
/// control points, and the two are blended. The spine and the net belong to the caller. A local of one
/// construction; one thread.
class fillInRows {
public:
    using Rows = KaArray<KaArray<KaGePoint3d>>;

    /// `spine` has `rowsPerSpan` (its order) of 3 or more; `net` holds its rows of `rowLength` points.
    fillInRows(const SCc_NURBSCurve* spine, AUXpPoint* net, int rowLength, int rowsPerSpan);

    static void new2DArray(Rows& rows, int nRows, int nCols);
    /// Takes net rows `a` and `b` as the span's first and last section rows.
    void fillComputedRows(int a, int b);
    /// Carries a section row through the mitre planes at the spine's control points from `index` on;
    /// false when a leg of the control polygon has no length or doubles back on itself.
    bool projectPoints(bool forward, int index);
    /// Writes the blended interior rows from net row `firstRow` on; `knotIndex` starts the span.
    void blendProjectedPoints(int firstRow, int knotIndex);

private:
    const SCc_NURBSCurve* spine_;
    AUXpPoint* net_;
    int rowLength_;
    int rowsPerSpan_;
    Rows forward_;
    Rows backward_;
    KaArray<double> forwardWeights_;
    KaArray<double> backwardWeights_;
};

} // namespace ACIS
