// The record-name factory, the subtype registry and the inline curve names gather here the rows that
// each folder supplies.

#include "satcomposer/core/Entity.h"

namespace ACIS {

std::span<const EntityRow> coreEntityRows();
std::span<const EntityRow> attributeEntityRows();
std::span<const EntityRow> curveEntityRows();
std::span<const EntityRow> surfaceEntityRows();

SCEntityFactory::SCEntityFactory()
{
    for (const auto& rows : {coreEntityRows(), attributeEntityRows(), curveEntityRows(), surfaceEntityRows()})
        for (const EntityRow& row : rows)
            rows_.emplace(row.name, row.create);
}

const SCEntityFactory& ENTITY::EntityFactory()
{
    static const SCEntityFactory factory;
    return factory;
}

} // namespace ACIS

#include "satcomposer/core/Subtype.h"

#include <algorithm>
#include <cctype>

namespace ACIS {

std::span<const SubtypeRow> coreSubtypeRows();
std::span<const SubtypeRow> surfaceSubtypeRows();
std::span<const SubtypeRow> curveSubtypeRows();

namespace {

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

SubtypeCreator findSubtype(std::string_view name)
{
    static const auto registry = [] {
        std::map<std::string, SubtypeCreator, std::less<>> rows;
        for (const auto& list : {curveSubtypeRows(), surfaceSubtypeRows(), coreSubtypeRows()})
            for (const SubtypeRow& row : list)
                rows.emplace(lowerCase(row.name), row.create);
        return rows;
    }();
    const auto found = registry.find(lowerCase(name));
    return found != registry.end() ? found->second : nullptr;
}

} // namespace ACIS

#include "satcomposer/core/CurveDef.h"

namespace ACIS {

// The curve folder knows every curve kind, the straight line of the model core included.
std::span<const CurveDefRow> curveCurveDefRows();

std::span<const CurveDefRow> CurveDef::FactoryMap()
{
    return curveCurveDefRows();
}

} // namespace ACIS
