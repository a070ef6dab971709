#pragma once

#include "satcomposer/core/Attrib.h"

namespace ACIS {

/// Unlinks `attribute` from the chain of `owner`, empties its slot in the File's table and destroys it,
/// and the attributes it carries itself the same way. The table keeps its numbering until the caller
/// compacts it. `SCException` 6 for attributes nested deeper than 256.
void removeAttribute(ENTITY& owner, Attrib* attribute);

} // namespace ACIS
