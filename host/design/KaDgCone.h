#pragma once

#include "host/design/Fields.h"
#include "host/design/KaDgGraphicsElement.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"

#define KA_DG_CONE_FIELDS(F)                                                                                 \
    F(KaGePoint3d, FirstCenter)                                                                              \
    F(KaGePoint3d, SecondCenter)                                                                             \
    F(double, FirstRadius)                                                                                   \
    F(double, SecondRadius)                                                                                  \
    F(KaGeQuaternion, Rotation)                                                                              \
    F(ConeType, ConeType)                                                                                    \
    F(bool, SolidFlag)

/// A cone or cylinder between two circles. Its type is the design file's cone type, 0 to 7, kept
/// as given; solid or surface is `SolidFlag`.
class KaDgCone : public KaDgGraphicsElement {
public:
    enum ConeType : unsigned {};

    KA_DECLARE_CLASS(KaDgCone);
    HN_DB_FIELDS(KA_DG_CONE_FIELDS)
    ElementTypes getElementType() const override { return kCone; }
};
