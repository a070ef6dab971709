/*
 * Carries over what graphics elements have in common: level, symbology, property bits and range,
 * and for the file header the extents of the database. The smart pointer forms only reduce the
 * element to a graphics element and pass it on to the raw pointer forms, which do the work. An
 * element's class can depend on its chain of owners, so the element has to be placed into its
 * owner before its display header is converted.
 */
#include "isffbridge/convert/Dispatch.h"

#include "host/design/Implementation.h"
#include "host/design/KaDgGraphicsElement.h"
#include "isffbridge/convert/Bits.h"
#include "isffbridge/convert/Values.h"

#include <algorithm>
#include <cmath>

namespace Dgn7to8 {

namespace {

constexpr unsigned kDefaultLevel = 0, kDefaultLevelEntryId = 64;
constexpr unsigned kFileHeaderLevel = 8;
constexpr unsigned kClassMask = 0xF;
constexpr unsigned kClassPrimaryRule = 4, kClassConstructionRule = 6;
constexpr unsigned kClassPrimary = 0, kClassConstruction = 2;
constexpr unsigned kViewIndependentBit = 12, kNonPlanarBit = 13, kNotSnappableBit = 14, kHoleBit = 15;

// Classes 4 and 6 mean something only among the boundaries of a surface or solid.
bool insideSurfaceOrSolid(const KaDgElement& element)
{
    KaDgElementId owner = element.ownerId();
    // Owners never own one another in a ring, so the walk ends.
    while (!owner.isNull()) {
        const KaSmartPtr<KaDgElement> opened = kaCast<KaDgElement>(owner.openObject(KaDg::kForRead));
        if (!opened)
            return false;
        const auto type = opened->getElementType();
        if (type == KaDgElement::kSolid || type == KaDgElement::kSurface)
            return true;
        owner = opened->ownerId();
    }
    return false;
}

// Classes other than 4 and 6 pass unchanged and cost no walk through the owners. Outside a surface
// or solid, 4 becomes 0 and 6 becomes 2; inside one, both stay.
unsigned elementClass(unsigned stored, const KaDgElement& element)
{
    if (stored != kClassPrimaryRule && stored != kClassConstructionRule)
        return stored;
    if (insideSurfaceOrSolid(element))
        return stored;
    return stored == kClassPrimaryRule ? kClassPrimary : kClassConstruction;
}

void setRange(const I_dgElemHeader& header, KaDgElement& element)
{
    if (!element.implementation())
        return;
    HN_VERTEX low, high;
    header.GetRange(low, high);
    // Only z is put in order, so the z size is not negative: z from 5 to 2 is stored as low 2 and
    // size 3.
    if (low.z > high.z)
        std::swap(low.z, high.z);
    // Fractions are cut towards zero, so -1.6 becomes -1. The size is cut from the exact
    // difference and not from the cut corners: x from 1.6 to 4.4 gives low 1 and size 2.
    const auto whole = [](double value) { return static_cast<std::int64_t>(std::trunc(value)); };
    element.implementation()->dispHeader().SetRange({whole(low.x), whole(low.y), whole(low.z),
                                                     whole(high.x - low.x), whole(high.y - low.y),
                                                     whole(high.z - low.z)});
}

} // namespace

void ConvertLevel(I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element)
{
    convertLevelOf(record, kindOf<KaDgGraphicsElement>(element));
}

void ConvertDisplayHeaderInfo(I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element)
{
    convertDisplayHeaderOf(record, kindOf<KaDgGraphicsElement>(element));
}

void convertLevelOf(I_dgRecHeader* record, KaDgGraphicsElement* graphics)
{
    if (!graphics || !record)
        return;
    const unsigned level = record->GetLevel();
    // Stored level 0 goes to the entry with id 64; any other level number serves as the entry id
    // itself.
    graphics->setLevelEntryId(level == kDefaultLevel ? kDefaultLevelEntryId : level);
}

void convertDisplayHeaderOf(I_dgRecHeader* record, KaDgGraphicsElement* graphics)
{
    const I_dgElemHeader* header = record ? record->GetElemHeaderItf() : nullptr;
    const I_dgDispElemHeader* display = header ? header->GetDispElemHeaderItf() : nullptr;
    // With neither a display header nor a graphics element there is nothing to do. Having just one
    // of them means that record and element do not belong together, and that throws before
    // anything is set.
    if (!display && !graphics)
        return;
    if (!display || !graphics)
        throw KaError(eInvalidInput);
    const LineSymbology symbology = SplitLineSymbology(display->GetLineSymb());
    graphics->setColorIndex(symbology.colour);
    graphics->setLineStyleEntryId(symbology.style);
    graphics->setLineWeight(symbology.weight);
    graphics->setGraphicsGroup(display->GetGGroup());
    // One word holds the class in its low four bits and the flags in bits 12 to 15. For example,
    // 0x9004 is class 4 with the view independent and hole flags set; outside a surface or solid
    // that class ends as 0.
    const unsigned properties = display->GetProperties();
    graphics->setElementClass(elementClass(properties & kClassMask, *graphics));
    graphics->setViewIndependentFlag(bitOf(properties, kViewIndependentBit));
    graphics->setNonPlanarFlag(bitOf(properties, kNonPlanarBit));
    graphics->setNotSnappableFlag(bitOf(properties, kNotSnappableBit));
    graphics->setHoleFlag(bitOf(properties, kHoleBit));
    setRange(*header, *graphics);
}

void ConvertFileHeader(I_dgRecHeader* record, KaSmartPtr<KaDgDatabase> database)
{
    if (!record)
        throw KaError(eInvalidInput);
    // Records at levels other than 8 are passed over without an error, and the extents stay as
    // they were.
    if (record->GetLevel() != kFileHeaderLevel)
        return;
    const auto& settings = entityOf<I_dgSettings>(record);
    I_dgSettings::SETTINGS block;
    settings.GetSettings(block);
    I_dgSettings::UNITS units;
    settings.GetUnits(units);
    const std::int64_t s = units.subPerMaster, u = units.uorPerSub;
    // The corners are scaled by the units per master unit: 1000 subunits of 10 units give 10000,
    // so a corner at 2.5 lands at 25000. A zero in one factor leaves the other to stand alone;
    // with both zero the extents collapse to the origin. The factors are widened to 64 bits before
    // they are multiplied.
    const double f = static_cast<double>(u == 0 ? s : s == 0 ? u : s * u);
    const double* corners = block.values19to27;
    database->setExtMin(KaGePoint3d(f * corners[0], f * corners[1], f * corners[2]));
    database->setExtMax(KaGePoint3d(f * corners[3], f * corners[4], f * corners[5]));
}

} // namespace Dgn7to8
