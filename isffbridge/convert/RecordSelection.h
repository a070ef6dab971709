#pragma once

#include "isffbridge/isff/RecordsList.h"

#include <vector>

namespace Dgn7to8 {

/// The indices of the records that a design-wide step looks at, in the list's order; null stands for
/// every record. One walk over the list can pick the table entries for all the steps that look at
/// nothing else, so that a large design is walked once rather than once a step.
using RecordSelection = const std::vector<unsigned>*;

/// Calls `visit` with each selected record (null for an empty slot), in order, until it answers false.
template <class Visit>
void VisitRecords(I_dgRecordsList& records, RecordSelection selection, Visit visit)
{
    if (selection) {
        for (const unsigned index : *selection)
            if (!visit(records.GetRecordAt(index)))
                return;
        return;
    }
    const unsigned count = records.GetCount();
    for (unsigned i = 0; i < count; ++i)
        if (!visit(records.GetRecordAt(i)))
            return;
}

} // namespace Dgn7to8
