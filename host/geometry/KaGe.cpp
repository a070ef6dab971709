/*
 * Names entity kinds and raises the geometry library's failures. Both failure functions hand the
 * code to `KaGeContext::gErrorFunc` first, so whether that handler throws or returns decides what
 * the caller sees. `geFail` ends in a throw either way; `geReportNotImplemented` can return, and
 * builds its message with `geToString`.
 */
#include "host/geometry/KaGe.h"

#include "host/geometry/KaGeTol.h"

#include <string>

namespace {

struct NamedKind {
    KaGe::EntityId id;
    const char* name;
};

// Searched from the front by value, so the order is free; a kind missing here is reported as
// "kUnknown".
constexpr NamedKind kNames[] = {
    {KaGe::kCircArc3d, "kCircArc3d"},
    {KaGe::kEllipArc3d, "kEllipArc3d"},
    {KaGe::kLineSeg3d, "kLineSeg3d"},
    {KaGe::kPlane, "kPlane"},
    {KaGe::kSphere, "kSphere"},
    {KaGe::kCylinder, "kCylinder"},
    {KaGe::kTorus, "kTorus"},
    {KaGe::kCone, "kCone"},
    {KaGe::kNurbCurve3d, "kNurbCurve3d"},
    {KaGe::kCompositeCurve3d, "kCompositeCurve3d"},
    {KaGe::kExternalSurface, "kExternalSurface"},
    {KaGe::kNurbSurface, "kNurbSurface"},
    {KaGe::kCurve3d, "kCurve3d"},
    {KaGe::kExternalBoundedSurface, "kExternalBoundedSurface"},
    {KaGe::kEllipCone, "kEllipCone"},
    {KaGe::kEllipCylinder, "kEllipCylinder"},
    {KaGe::kLine3d, "kLine3d"},
    {KaGe::kRay3d, "kRay3d"},
    {KaGe::kSurfaceCurve2dTo3d, "kSurfaceCurve2dTo3d"},
    {KaGe::kLine2d, "kLine2d"},
    {KaGe::kRay2d, "kRay2d"},
    {KaGe::kLineSeg2d, "kLineSeg2d"},
    {KaGe::kCircArc2d, "kCircArc2d"},
    {KaGe::kEllipArc2d, "kEllipArc2d"},
    {KaGe::kNurbCurve2d, "kNurbCurve2d"},
};

} // namespace

const char* geToString(KaGe::EntityId id)
{
    for (const NamedKind& kind : kNames) {
        if (kind.id == id)
            return kind.name;
    }
    return "kUnknown";
}

KaError_GeNotImplemted::KaError_GeNotImplemted(const KaString& message) : KaError(eNotImplemented, message) {}
KaError_GeNotImplemted::~KaError_GeNotImplemted() = default;

void geFail(KaResult code)
{
    KaGeContext::gErrorFunc(code);
    // Reached only when the handler returns; leaving a [[noreturn]] function by its end would be
    // undefined behaviour.
    throw KaError(code);
}

void geReportNotImplemented(const char* method, KaGe::EntityId id)
{
    try {
        KaGeContext::gErrorFunc(eNotImplemented);
    } catch (const KaError& error) {
        // The bare `throw` passes on the same exception object, so an error of a derived type
        // keeps that type.
        if (error.code() != eNotImplemented)
            throw;
        // The first placeholder is filled with its own two characters, as the message always was.
        const std::string message = std::string("%s method ") + method + " for Ge type " + geToString(id);
        throw KaError_GeNotImplemted(KaString(message));
    }
}
