#include "host/design/KaDgGraphicsElement.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgGraphicsElement, KaDgElement);

void KaDgGraphicsElement::copyFieldsFrom(const KaDgElement& source)
{
    if (const auto* graphics = dynamic_cast<const KaDgGraphicsElement*>(&source))
        *this = *graphics;
    else
        KaDgElement::copyFieldsFrom(source);
}
