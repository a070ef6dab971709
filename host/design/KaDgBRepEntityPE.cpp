#include "host/design/KaDgBRepEntityPE.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgBRepEntityPE, KaRxObject);

KaDgBRepEntityPE::BRepType KaDgBRepEntityPE::brepType(const KaDgElement*) const
{
    return kNotBRep;
}
