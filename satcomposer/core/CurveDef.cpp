#include "satcomposer/core/CurveDef.h"

#include "satcomposer/core/File.h"

namespace ACIS {

AUXStreamIn& CurveDef::Import(AUXStreamIn& in)
{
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
    for (const CurveDefRow& row : curveDefRows())
        if (Ka_stricmpA(name, row.name) == 0)
            return row.create(file);
    return nullptr;
}

std::unique_ptr<CurveDef> CurveDef::ReadInline(File* file, AUXStreamIn& in)
{
    AUXEntityName name;
    in >> name;
    std::unique_ptr<CurveDef> definition = CreateByName(file, std::string_view(name.text));
    if (!definition) {
        printErrorUnknown(file, KaString(name.text));
        throwError(eInternalError);
    }
    definition->Import(in);
    return definition;
}

void CurveDef::WriteInline(const CurveDef& definition, AUXStreamOut& out)
{
    out << AUXEntityName{definition.GetName(static_cast<long>(out.version()))};
    definition.Export(out);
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
    return squared > 0 ? (point - root_).dotProduct(direction_) / squared : 0.0;
}

std::unique_ptr<StraightDef> StraightDef::copy(File* file) const
{
    return std::make_unique<StraightDef>(file, root_, direction_);
}

} // namespace ACIS
