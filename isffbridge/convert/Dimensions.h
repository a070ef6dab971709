#pragma once

#include "host/design/KaDgDimension.h"
#include "isffbridge/convert/Bits.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/isff/Dimension.h"

namespace Dgn7to8 {

/// The dimension of a record (33), unplaced; null for a dimension type without a class. A null
/// context or record, or a point of mode 3, throws `KaError(eInvalidInput)`.
KaSmartPtr<KaDgElement> ConvertDimension(DG7Context* context, I_dgRecHeader* record);

/// Fills the properties that the dimension's class declares itself from the stored flags. Sets
/// `justifyAllWith4` when a linear dimension asks for all its points to be justified with 4.
void ConvertDimensionTypeFlags(KaSmartPtr<KaDgDimension>& dimension, const I_dgDimension& stored,
                               bool& justifyAllWith4);

/// The new dimension of the stored type; null for a type without a class.
KaSmartPtr<KaDgDimension> createDimension(I_dgDimension::TYPE type);

/// Accuracies, number flags and unit options of the dimension's text format; may scale the dimension.
void convertTextFormat(const DG7Context& context, const I_dgDimension& stored, KaDgDimension& dimension);

/// The tolerance, prefix/suffix, terminator and terminator-symbology options.
void convertOptions(const I_dgDimension& stored, KaDgDimension& dimension);

} // namespace Dgn7to8
