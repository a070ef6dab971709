#include "host/design/KaDgText.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgText2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgText3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgTextNode2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgTextNode3d, KaDgGraphicsElement);
