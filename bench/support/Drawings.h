#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"

#include <vector>

namespace bench {

/// Appends `count` lines to the model space of `db`, the i-th ending at (i, 1, 0); their ids in order.
inline std::vector<KaDbObjectId> addLines(KaDbDatabase& db, int count)
{
    std::vector<KaDbObjectId> ids;
    ids.reserve(static_cast<std::size_t>(count));
    const auto space = kadbOpen<KaDbBlockTableRecord>(db.modelSpaceId());
    for (int i = 0; i < count; ++i) {
        auto line = kaCreate<KaDbLine>();
        line->endPoint = {double(i), 1, 0};
        ids.push_back(space->appendKaDbEntity(line.get()));
    }
    return ids;
}

/// A new drawing of `lines` lines, laid out as `addLines` does.
inline KaSmartPtr<KaDbDatabase> drawingOf(int lines)
{
    auto database = kaCreate<KaDbDatabase>();
    addLines(*database, lines);
    return database;
}

} // namespace bench
