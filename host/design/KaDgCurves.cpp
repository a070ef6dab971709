#include "host/design/KaDgCurves.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgLine2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgLine3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgLineString2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgLineString3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgShape2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgShape3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgCurve2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgCurve3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgConic2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgConic3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgPointString2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgPointString3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgEllipse2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgEllipse3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgArc2d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgArc3d, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgCone, KaDgGraphicsElement);
