/*
 * Defines the runtime classes of the dimensions from the header's class list, and stores their
 * extension line symbology and options.
 */
#include "host/design/KaDgDimension.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgDimension, KaDgGraphicsElement);
#define KA_DG_DEFINE_DIMENSION(Class) KA_DEFINE_CLASS(Class, KaDgDimension);
KA_DG_DIMENSION_CLASSES(KA_DG_DEFINE_DIMENSION)
#undef KA_DG_DEFINE_DIMENSION

void KaDgDimension::setExtensionLineSymbology(unsigned style, unsigned weight, unsigned color)
{
    extensionStyle_ = style;
    extensionWeight_ = weight;
    extensionColor_ = color;
}

void KaDgDimension::addOption(const KaSmartPtr<KaDgDimOption>& option)
{
    if (!option)
        throw KaError(eInvalidInput);
    // Appends without checking getType(), so a second option of one type joins the first.
    options_.push_back(option);
}
