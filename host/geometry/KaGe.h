#pragma once

#include "host/root/KaError.h"

/// Codes and failures shared by the whole geometry library.
namespace KaGe {

/// What `type()` answers. The numbers are those that stored models and callers compare with.
enum EntityId : int {
    kCircArc3d = 11,
    kEllipArc3d = 17,
    kLineSeg3d = 23,
    kPlane = 25,
    kSphere = 29,
    kCylinder = 30,
    kTorus = 31,
    kCone = 32,
    kNurbCurve3d = 42,
    kCompositeCurve3d = 47,
    kExternalSurface = 48,
    kNurbSurface = 49,
    kCurve3d = 54,
    kExternalBoundedSurface = 58,
    kEllipCone = 73,
    kEllipCylinder = 74,
    // Kinds that no stored model or caller compares with.
    kLine3d = 80,
    kRay3d,
    kSurfaceCurve2dTo3d,
    kLine2d,
    kRay2d,
    kLineSeg2d,
    kCircArc2d,
    kEllipArc2d,
    kNurbCurve2d,
};

/// Who made an external surface; callers pass 0 and the library does not look at it.
enum ExternalEntityKind : int { kUnspecifiedKind = 0 };

} // namespace KaGe

/// The name of a kind, for messages: "kPlane" for `KaGe::kPlane`; "kUnknown" for any other number.
const char* geToString(KaGe::EntityId id);

/// What an external surface raises for an operation it does not offer.
class KaError_GeNotImplemted : public KaError {
public:
    explicit KaError_GeNotImplemted(const KaString& message);
    ~KaError_GeNotImplemted() override;
};

/// Reports a failed operation through `KaGeContext::gErrorFunc`, and throws `KaError(code)` when the
/// handler returns: a failed operation never goes on.
[[noreturn]] void geFail(KaResult code);

/// Reports `method` of an entity of kind `id` as not implemented, as the external surfaces do: the
/// error handler's `KaError` of code 3 becomes `KaError_GeNotImplemted`; other errors pass unchanged.
/// Returns when the handler returns.
void geReportNotImplemented(const char* method, KaGe::EntityId id);
