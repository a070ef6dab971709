#pragma once

#include "host/drawing/KaDbObjectId.h"

#include <string_view>
#include <vector>

namespace KaHv {

/// Appends the ids of the comma-separated handles of `answer` that `database` knows; blanks around a
/// handle are dropped, and so are unknown handles. Never throws for the text; uses the database from
/// the caller's thread.
void addHandles(KaDbDatabase* database, std::wstring_view answer, std::vector<KaDbObjectId>& ids);

} // namespace KaHv
