/*
 * Presents a blend support to the host as an external surface that can do little more than project
 * points. The other geometric queries go through one helper, which reports the method and then
 * gives a fixed neutral answer. Assignment, copying and taking ownership all pass through the same
 * attaching method, which stores the support pointer and the owner flag together; the reversed
 * flag is carried over separately.
 */
#include "satcomposer/surfaces/blendSupportExternalImpl.h"

#include "satcomposer/surfaces/BlendSupport.h"

#include <memory>

namespace ACIS {

namespace {

constexpr double kProjectionGuess = 0.0;

/// Reports `method` as not implemented; when the host's handler returns, answers `answer`.
template <class T>
T notImplemented(const char* method, KaGe::EntityId id, T answer)
{
    // The handler may throw, in which case the answer below is not reached. Callers must therefore
    // be ready for an exception as well as for the neutral value.
    geReportNotImplemented(method, id);
    return answer;
}

} // namespace

bool blendSupportExternalImpl::isPlane() const
{
    return notImplemented("isPlane", type(), false);
}

bool blendSupportExternalImpl::isSphere() const
{
    return notImplemented("isSphere", type(), false);
}

bool blendSupportExternalImpl::isCylinder() const
{
    return notImplemented("isCylinder", type(), false);
}

bool blendSupportExternalImpl::isCone() const
{
    return notImplemented("isCone", type(), false);
}

bool blendSupportExternalImpl::isEllipCylinder() const
{
    return notImplemented("isEllipCylinder", type(), false);
}

bool blendSupportExternalImpl::isEllipCone() const
{
    return notImplemented("isEllipCone", type(), false);
}

bool blendSupportExternalImpl::isTorus() const
{
    return notImplemented("isTorus", type(), false);
}

bool blendSupportExternalImpl::isOwnerOfSurface() const
{
    return notImplemented("isOwnerOfSurface", type(), false);
}

bool blendSupportExternalImpl::getEnvelope(KaGeInterval&, KaGeInterval&) const
{
    return notImplemented("getEnvelope", type(), false);
}

bool blendSupportExternalImpl::isClosedInU(const KaGeTol&) const
{
    return notImplemented("isClosedInU", type(), false);
}

bool blendSupportExternalImpl::isClosedInV(const KaGeTol&) const
{
    return notImplemented("isClosedInV", type(), false);
}

KaGePoint3d blendSupportExternalImpl::evalPoint(const KaGePoint2d&) const
{
    return notImplemented("evalPoint", type(), KaGePoint3d::kOrigin);
}

KaGePoint3d blendSupportExternalImpl::evalPoint(const KaGePoint2d&, int, KaArray<KaGeVector3d>&) const
{
    return notImplemented("evalPoint", type(), KaGePoint3d::kOrigin);
}

KaGePoint3d blendSupportExternalImpl::evalPoint(const KaGePoint2d&, int, KaArray<KaGeVector3d>&,
                                                KaGeVector3d&) const
{
    return notImplemented("evalPoint", type(), KaGePoint3d::kOrigin);
}

KaGePoint2d blendSupportExternalImpl::paramOf(const KaGePoint3d&, const KaGeTol&) const
{
    return notImplemented("paramOf", type(), KaGePoint2d(0, 0));
}

bool blendSupportExternalImpl::isOn(const KaGePoint3d&, KaGePoint2d&, const KaGeTol&) const
{
    return notImplemented("isOn", type(), false);
}

KaGePoint3d blendSupportExternalImpl::closestPointTo(const KaGePoint3d&, const KaGeTol&) const
{
    return notImplemented("closestPointTo", type(), KaGePoint3d::kOrigin);
}

double blendSupportExternalImpl::distanceTo(const KaGePoint3d&, const KaGeTol&) const
{
    // A real distance is not negative, so -1 cannot be mistaken for one.
    return notImplemented("distanceTo", type(), -1.0);
}

void blendSupportExternalImpl::getClosestPointTo(const KaGePoint3d&, KaGePointOnSurface&,
                                                 const KaGeTol&) const
{
    geReportNotImplemented("getClosestPointTo", type());
}

bool blendSupportExternalImpl::project(const KaGePoint3d& point, KaGePoint3d& result, const KaGeTol&) const
{
    // The tolerance is not passed on; the support gets a fixed starting guess instead. The null
    // test comes first, so an unattached object answers false and leaves the result alone.
    return supportObject_ && supportObject_->Project(point, kProjectionGuess, result);
}

blendSupportExternalImpl& blendSupportExternalImpl::operator=(const KaIGeExternalSurface& other)
{
    // Another kind of external surface has no support to take over, so it is reported and this
    // object stays as it was.
    const auto* same = dynamic_cast<const blendSupportExternalImpl*>(&other);
    if (!same) {
        geReportNotImplemented("operator=", type());
        return *this;
    }
    // Self-assignment is skipped: attaching again would report "set" a second time for an object
    // flagged as owner.
    if (same != this) {
        set(const_cast<BlendSupport*>(same->supportObject_), KaGe::kUnspecifiedKind, same->owner_);
        // Copied after the support is attached, so that a throwing report leaves the whole object
        // unchanged.
        reversed_ = same->reversed_;
    }
    return *this;
}

// The pointer must refer to a BlendSupport, since the cast from void has no way to check it. The
// support has to outlive this object, which keeps the address and does not copy what it points to,
// even when a copy is requested.
void blendSupportExternalImpl::set(void* surface, KaGe::ExternalEntityKind, bool makeCopy)
{
    // Reported before either member changes, so a handler that throws leaves the old attachment in
    // place. If it returns, the new pointer is stored and the request is recorded in the owner
    // flag.
    if (makeCopy)
        geReportNotImplemented("set", type());
    supportObject_ = static_cast<const BlendSupport*>(surface);
    owner_ = makeCopy;
}

void blendSupportExternalImpl::setToOwnSurface()
{
    // Does nothing once the owner flag is set, so repeated calls report at most once when the
    // handler returns.
    if (!owner_)
        set(const_cast<BlendSupport*>(supportObject_), KaGe::kUnspecifiedKind, true);
}

blendSupportExternalImpl* blendSupportExternalImpl::copy() const
{
    // Held until attached: attaching an owning copy reports "set", which may throw.
    auto other = std::make_unique<blendSupportExternalImpl>();
    // The cast removes const merely to fit the void parameter; the pointer is stored as const
    // again.
    other->set(const_cast<BlendSupport*>(supportObject_), KaGe::kUnspecifiedKind, owner_);
    other->reversed_ = reversed_;
    // From here the caller owns the copy and must delete it.
    return other.release();
}

} // namespace ACIS
