#include "host/design/KaDgLinkages.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgLinkage, KaRxObject);
KA_DEFINE_CLASS(KaDgDMRSLinkage, KaDgLinkage);
KA_DEFINE_CLASS(KaDgFillColorLinkage, KaDgLinkage);
KA_DEFINE_CLASS(KaDgLineStyleModificationLinkage, KaDgLinkage);
KA_DEFINE_CLASS(KaDgDepLinkageElementId, KaDgLinkage);
KA_DEFINE_CLASS(KaDgPatternLinkage, KaDgLinkage);
KA_DEFINE_CLASS(KaDgSymbolPatternLinkage, KaDgPatternLinkage);
KA_DEFINE_CLASS(KaDgLinearPatternLinkage, KaDgPatternLinkage);
KA_DEFINE_CLASS(KaDgCrossPatternLinkage, KaDgPatternLinkage);
KA_DEFINE_CLASS(KaDgProxyPatternLinkage, KaDgPatternLinkage);
