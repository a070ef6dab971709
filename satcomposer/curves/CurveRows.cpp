// The record rows and inline curve names of the curve folder.

#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/curves/Ellipse.h"

namespace ACIS {

namespace {

template <class Record>
ENTITY* createRecord(File* file, const AUXEntityName&)
{
    return new Record(file);
}

template <class Definition>
std::unique_ptr<CurveDef> createDefinition(File* file)
{
    return std::make_unique<Definition>(file);
}

constexpr EntityRow kCurveRows[] = {
    {"ellipse-curve", createRecord<Ellipse>},
};

constexpr CurveDefRow kCurveDefRows[] = {
    {"ellipse", createDefinition<EllipseDef>},
    {"degenerate_curve", createDefinition<Degenerate_curveDef>},
    {"null_curve", createDefinition<Null_curveDef>},
};

} // namespace

std::span<const EntityRow> curveEntityRows()
{
    return kCurveRows;
}

std::span<const CurveDefRow> curveCurveDefRows()
{
    return kCurveDefRows;
}

} // namespace ACIS
