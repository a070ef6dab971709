#pragma once

#include "hv/module/KaHvSchemaWalker.h"

#include <functional>

namespace KaHv {

/// Visits `start`, when it is valid, and then, breadth first, every id that the walker's `ownedQueue`
/// holds or receives while the objects are visited. The walk is reset before each visit.
///
/// An object reached through two ownership references is visited twice; an id that is its own ancestor
/// along the references that reached it is skipped, so that an ownership cycle ends. Errors of `visit`
/// and the walker pass through. On the walker's thread, while nothing edits the database.
void walkOwnership(KaHvSchemaWalker& walker, const KaDbObjectId& start,
                   const std::function<void(const KaDbObjectId&)>& visit);

} // namespace KaHv
