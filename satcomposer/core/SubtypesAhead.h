#pragma once

#include "satcomposer/core/AUXStream.h"

namespace ACIS {

class File;

/// Whether the rest of the record, up to its terminator, frames a subtype that the registry does not
/// know, or refers to one that no subtype read has. The stream is left where it was.
bool unbuiltSubtypeAhead(const File& file, AUXStreamIn& in);

} // namespace ACIS
