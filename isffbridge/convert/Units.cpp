/*
 * Fills gaps in a design's unit settings and maps the master unit's name to a code, which unitRow
 * turns into the row with the unit's size.
 */
#include "isffbridge/convert/Units.h"

#include "isffbridge/convert/UnitTable.h"

#include <algorithm>
#include <cwctype>

namespace Dgn7to8 {

namespace {

constexpr long kDefaultSubPerMaster = 10;
constexpr long kDefaultUorPerSub = 1000;
constexpr long kFeetSubPerMaster = 12;
constexpr int kFoot = 12;

// The size in metres is denominator / numerator, for a foot 3048 / 10000 = 0.3048. Names have to
// be lower case here, because detectUnitMeasure lowers the design's name before it compares.
const UnitRow kUnits[] = {
    {L"km", 2, 1, 1000, kMetric},
    {L"m", 3, 1, 1, kMetric},
    {L"dm", 4, 10, 1, kMetric},
    {L"cm", 5, 100, 1, kMetric},
    {L"mm", 6, 1000, 1, kMetric},
    {L"um", 7, 1000000, 1, kMetric},
    {L"mi", 10, 10000, 16093440, kEnglish},
    {L"yd", 11, 10000, 9144, kEnglish},
    {L"ft", kFoot, 10000, 3048, kEnglish},
    {L"in", 13, 10000, 254, kEnglish},
    {L"sf", 15, 39370, 12000, kEnglish},
    {L"ui", 16, 10000000000.0, 254, kEnglish},
};

constexpr UnitRow kNoUnit = {L"", 0, 1, 1, kMetric};

} // namespace

I_dgSettings::UNITS defaultUnits()
{
    return withDefaults({});
}

I_dgSettings::UNITS withDefaults(I_dgSettings::UNITS units)
{
    // Fields are filled one by one: a design with 12 subunits but no UOR count keeps the 12 and
    // gets 1000.
    if (units.masterName.empty())
        units.masterName = L"mu";
    if (units.subName.empty())
        units.subName = L"su";
    if (units.uorPerSub == 0)
        units.uorPerSub = kDefaultUorPerSub;
    if (units.subPerMaster == 0)
        units.subPerMaster = kDefaultSubPerMaster;
    return units;
}

int detectUnitMeasure(const I_dgSettings::UNITS& units)
{
    std::wstring name(units.masterName.begin(), units.masterName.end());
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
    for (const UnitRow& row : kUnits)
        if (name == row.name)
            return row.code;
    // An unknown name with 12 subunits per master unit is taken for feet. The value returned is a
    // unit code, not that count, though both are 12.
    return units.subPerMaster == kFeetSubPerMaster ? kFoot : 0;
}

const UnitRow& unitRow(int code)
{
    for (const UnitRow& row : kUnits)
        if (row.code == code)
            return row;
    return kNoUnit;
}

} // namespace Dgn7to8
