#include "host/design/KaDgGraphicsElement.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgGraphicsElement, KaDgElement);
