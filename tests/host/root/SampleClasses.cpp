/*
 * Defines the sample classes; Square is registered under the name Quadrate.
 */
#include "tests/host/root/SampleClasses.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(Shape, KaRxObject);
KA_DEFINE_CLASS_WITH(Square, Shape, .name = L"Quadrate", .flags = 0x100);
KA_DEFINE_CLASS(CornerPE, KaRxObject);
