#pragma once

#include "isffbridge/isff/RecordsList.h"

#include <memory>

class CIsffStream;
class I_dgLibraryImpl;

namespace isff {

/// What the reader of one element may use: the loop that reads it, for a container's children, and
/// the list it goes into.
struct ElementContext {
    I_dgLibraryImpl& library;
    CIsffStream& stream;
    CIsffRecordsList& list;
    int depth;
};

/// Reads the element whose header was just read. Null for an element that is skipped or merged into
/// a record already in the list. Throws `KaError` for a damaged element.
std::unique_ptr<CRecHeader> readElement(ElementContext& context, const CRecHeader& header);

} // namespace isff
