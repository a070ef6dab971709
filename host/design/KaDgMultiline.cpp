#include "host/design/KaDgMultiline.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgMultiline, KaDgGraphicsElement);
