/*
 * Streams curve definitions and answers parameter queries on them. The straight line handles its
 * root and direction first and then calls the base, which adds the interval, so reading and
 * writing must keep that order. Inline definitions go through the shared name table, matched
 * ignoring case.
 */
#include "satcomposer/core/CurveDef.h"

#include "satcomposer/core/File.h"

namespace ACIS {

AUXStreamIn& CurveDef::Import(AUXStreamIn& in)
{
    // An older stream carries no interval, so the one already held stays.
    if (in.version() >= kIntervalFrom)
        in >> interval_;
    return in;
}

AUXStreamOut& CurveDef::Export(AUXStreamOut& out) const
{
    if (out.version() >= kIntervalFrom)
        out << interval_;
    return out;
}

double CurveDef::GetParameterStartRange() const
{
    return interval_.isBoundedBelow() ? interval_.lowerBound() : -KaGeInterval::kInfinite;
}

double CurveDef::GetParameterEndRange() const
{
    return interval_.isBoundedAbove() ? interval_.upperBound() : KaGeInterval::kInfinite;
}

std::unique_ptr<CurveDef> CurveDef::CreateByName(File* file, std::string_view name)
{
    return createNamed<CurveDef>(file, FactoryMap(), name, sameIgnoringCase);
}

std::unique_ptr<CurveDef> CurveDef::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<CurveDef, AUXEntityName>(file, in, FactoryMap(), sameIgnoringCase);
}

void CurveDef::WriteInline(const CurveDef& definition, AUXStreamOut& out)
{
    writeNamed<AUXEntityName>(out, definition);
}

AUXStreamIn& StraightDef::Import(AUXStreamIn& in)
{
    in >> root_ >> direction_;
    return CurveDef::Import(in);
}

AUXStreamOut& StraightDef::Export(AUXStreamOut& out) const
{
    out << root_ << direction_;
    return CurveDef::Export(out);
}

double StraightDef::GetParameterByPoint(const KaGePoint3d& point) const
{
    const double squared = direction_.lengthSqrd();
    // Dividing by the squared length allows for a direction of any length: root (0,0,0), direction
    // (2,0,0) and point (6,0,0) give 12 / 4 = 3.
    return squared > 0 ? (point - root_).dotProduct(direction_) / squared : 0.0;
}

std::unique_ptr<StraightDef> StraightDef::copy(File* file) const
{
    return std::make_unique<StraightDef>(file, root_, direction_);
}

} // namespace ACIS
