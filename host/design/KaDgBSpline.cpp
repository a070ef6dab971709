#include "host/design/KaDgBSpline.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgBSplineCurve2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgBSplineCurve3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgBSplineSurface, KaDgGraphicsElement);
