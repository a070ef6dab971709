/*
 * Holds what the surface definitions share: two parameter ranges with their input and output, the
 * fitting of a NURBS surface to those ranges, and inline reading and writing by name. ReadInline
 * finds the creator for a name in the FactoryMap rows, and the ranges then follow the kind's own
 * fields.
 */
#include "satcomposer/surfaces/SurfaceDef.h"

#include "host/geometry/KaGeExternalSurface.h"
#include "satcomposer/surfaces/SCSurface_ExternalImpl.h"

#include <cmath>
#include <limits>

namespace ACIS {

namespace {

// Making a vector square to another moves its values by a few units in their last places.
constexpr double kRoundingSlack = 8 * std::numeric_limits<double>::epsilon();

} // namespace

KaGeVector3d referenceAsRead(const KaGeVector3d& held, const KaGeVector3d& read)
{
    // The slack is absolute, about 1.8e-15, which suits components of unit length. 0.6 against
    // 0.6000000000000001 passes; a single component off by 1e-12 makes the held vector win.
    for (int k = 0; k < 3; ++k)
        if (std::abs(held[k] - read[k]) > kRoundingSlack)
            return held;
    return read;
}

SurfaceDef::SurfaceDef(File* file) : BASE_OBJECT(file) {}

SurfaceDef::~SurfaceDef() = default;

AUXStreamIn& SurfaceDef::Import(AUXStreamIn& in)
{
    // At version 105 nothing is read and the ranges keep the values they had.
    if (in.version() >= kIntervalsFrom)
        in >> u_ >> v_;
    return in;
}

AUXStreamOut& SurfaceDef::Export(AUXStreamOut& out) const
{
    if (out.version() >= kIntervalsFrom)
        out << u_ << v_;
    return out;
}

void SurfaceDef::setIntervals(const AUXInterval& u, const AUXInterval& v)
{
    u_ = u;
    v_ = v;
}

void SurfaceDef::getIntervals(AUXInterval* u, AUXInterval* v) const
{
    if (u)
        *u = u_;
    if (v)
        *v = v_;
}

void SurfaceDef::clearUVIntervals()
{
    u_ = AUXInterval(kIntervalTolerance);
    v_ = AUXInterval(kIntervalTolerance);
}

void SurfaceDef::applyUVIntervals(KaGeNurbSurface* surface) const
{
    if (!surface || (!u_.isBounded() && !v_.isBounded()))
        return;
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector knotsU(kKnotTolerance), knotsV(kKnotTolerance);
    surface->getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV);
    // Only the knots move; degrees, control points and weights go back as they came, so the shape
    // stays. Knots 0, 0, 1, 1 with the range 2 to 5 become 2, 2, 5, 5.
    if (u_.isBounded())
        knotsU.setRange(u_.lowerBound(), u_.upperBound());
    if (v_.isBounded())
        knotsV.setRange(v_.lowerBound(), v_.upperBound());
    surface->set(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, knotsU, knotsV,
                 KaGeContext::gTol);
}

KaGeSurface* SurfaceDef::wrap(const KaGeSurface& host) const
{
    return SCSurface_ExternalImpl::newBoundedCopy(host);
}

std::unique_ptr<SurfaceDef> SurfaceDef::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<SurfaceDef, AUXEntityName>(file, in, FactoryMap(), sameIgnoringCase);
}

void SurfaceDef::WriteInline(const SurfaceDef& definition, AUXStreamOut& out)
{
    writeNamed<AUXEntityName>(out, definition);
}

int Null_surfaceDef::getSurfaceType() const
{
    return KaGe::kExternalBoundedSurface;
}

AUXStreamIn& operator>>(AUXStreamIn& in, AUXLogicalVDir& value)
{
    if (in.isBinary())
        return in >> static_cast<AUXLogical&>(value);
    AUXEntityName word;
    in >> word;
    if (value.SetTextValue(word.text))
        return in;
    AUXLogicalVDirAlternative alternative;
    if (!alternative.SetTextValue(word.text))
        throwError(eInvalidData);
    // Only the truth value is carried over, so "reverse" is accepted here and later written as
    // "reverse_v".
    value.set(alternative.value());
    return in;
}

} // namespace ACIS
