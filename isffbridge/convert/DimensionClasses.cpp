/*
 * Creates the dimension object for a stored type and copies into it the properties particular to
 * its class. One table, keyed by tool type, ties each class to its factory, its cast check and a
 * list of assignments from bit fields to property numbers. Both public functions look up the same
 * table, so a type without a row yields no object and no properties. Classes with the same
 * properties share a list.
 */
#include "host/root/KaError.h"
#include "isffbridge/convert/Dimensions.h"

#include <algorithm>
#include <array>
#include <span>

namespace Dgn7to8 {

namespace {

// Where a class property comes from: a field of the flag word or of the text settings' flags.
struct Source {
    // Lowest bit of the field; with the width it names a range, so {29, 3} reads bits 29 to 31.
    unsigned low;
    unsigned width = 1;
    bool fromText = false;
};

// One class property: the setter's place in the class's order, and its source.
struct Assignment {
    // Counted from 1, whereas the property index passed to the dimension counts from 0, so setter
    // 5 writes property 4.
    unsigned setter;
    Source source;
};

constexpr Source textJustification{12, 2, true};
// This must stay the setter that the linear list pairs with the text justification, since the
// result is read back from that property.
constexpr unsigned kReadBackSetter = 9;

constexpr Assignment kLinear[] = {
    {1, {47}},     {2, {49}},     {3, {50}},
    {4, {48}},     {5, {29, 3}},  {6, {32, 3}},
    {7, {35, 3}},  {8, {38, 3}},  {9, textJustification},
    {10, {41, 3}}, {11, {44, 3}},
};
constexpr Assignment kAngular[] = {
    {1, {47}}, {2, {49}}, {3, {50}}, {4, {48}}, {5, {32, 3}}, {6, {35, 3}}, {7, {41, 3}}, {8, {44, 3}},
};
// Lists are applied from left to right, not sorted by setter; here setter 5 is written after 7.
constexpr Assignment kArcSize[] = {
    {1, {47}},    {2, {49}}, {3, {50}},    {4, {48}},    {6, {32, 3}},
    {7, {35, 3}}, {5, {56}}, {8, {41, 3}}, {9, {44, 3}},
};
constexpr Assignment kAngleLocation[] = {
    {1, {47}},    {2, {49}},    {3, {50}},    {4, {48}},    {5, {29, 3}},
    {6, {32, 3}}, {7, {35, 3}}, {8, {41, 3}}, {9, {44, 3}},
};
constexpr Assignment kRadial[] = {
    {2, {51}}, {3, {53}},    {4, {54}},    {5, {55}},     {6, {55}},     {1, {47}},
    {7, {48}}, {8, {35, 3}}, {9, {41, 3}}, {10, {44, 3}}, {11, {29, 3}},
};
constexpr Assignment kOrdinate[] = {{1, {47}}, {2, {48}}};
constexpr Assignment kCenter[] = {{1, {53}}, {2, {54}}, {3, {55}}, {4, {55}}};

using Create = KaSmartPtr<KaDgDimension> (*)();
using Check = void (*)(const KaDgDimension&);

template <class Class>
KaSmartPtr<KaDgDimension> create()
{
    return kaCast<KaDgDimension>(Class::createObject());
}

// The cast result is dropped, so a row's check matters only for how the cast treats an object of
// another class.
template <class Class>
void check(const KaDgDimension& dimension)
{
    kaCast<Class>(&dimension);
}

struct ClassRow {
    unsigned type;
    Create create;
    Check check;
    // The span doesn't own its assignments; it points at the constant arrays above, which live as
    // long as the program. An empty list, as for label lines and notes, means that no class
    // property is written.
    std::span<const Assignment> properties;
    bool readsBackJustification = false;
};

#define HN_DIMENSION_ROW(Class, ...)                                                                         \
    {                                                                                                        \
        Class::kToolType, create<Class>, check<Class>, __VA_ARGS__                                           \
    }

const ClassRow kClasses[] = {
    HN_DIMENSION_ROW(KaDgDimSizeArrow, kLinear, true),
    HN_DIMENSION_ROW(KaDgDimSizeStroke, kLinear, true),
    HN_DIMENSION_ROW(KaDgDimSingleLocation, kLinear, true),
    HN_DIMENSION_ROW(KaDgDimStackedLocation, kLinear, true),
    HN_DIMENSION_ROW(KaDgDimAngleSize, kAngular),
    HN_DIMENSION_ROW(KaDgDimArcSize, kArcSize),
    HN_DIMENSION_ROW(KaDgDimAngleLocation, kAngleLocation),
    HN_DIMENSION_ROW(KaDgDimArcLocation, kAngleLocation),
    HN_DIMENSION_ROW(KaDgDimAngleLines, kAngular),
    HN_DIMENSION_ROW(KaDgDimRadius, kRadial),
    HN_DIMENSION_ROW(KaDgDimDiameter, kRadial),
    HN_DIMENSION_ROW(KaDgDimDiameterParallel, kAngular),
    HN_DIMENSION_ROW(KaDgDimDiameterPerpendicular, kAngular),
    HN_DIMENSION_ROW(KaDgDimCustomLinear, kLinear, true),
    HN_DIMENSION_ROW(KaDgDimOrdinate, kOrdinate),
    HN_DIMENSION_ROW(KaDgDimRadiusExtended, kRadial),
    HN_DIMENSION_ROW(KaDgDimDiameterExtended, kRadial),
    HN_DIMENSION_ROW(KaDgDimCenter, kCenter),
    HN_DIMENSION_ROW(KaDgDimAngleAxisX, kAngleLocation),
    HN_DIMENSION_ROW(KaDgDimAngleAxisY, kAngleLocation),
    HN_DIMENSION_ROW(KaDgDimLabelLine, {}),
    HN_DIMENSION_ROW(KaDgDimNote, {}),
};

#undef HN_DIMENSION_ROW

const ClassRow* rowOf(unsigned type)
{
    const auto* row = std::ranges::find(kClasses, type, &ClassRow::type);
    return row == std::end(kClasses) ? nullptr : row;
}

unsigned valueOf(const Source& source, I_dgDimension::FLAGS flags, std::uint32_t textFlags)
{
    // Bit numbers from 32 up exist only in the dimension's flag word, as the text flags have 32
    // bits.
    return bitField(source.fromText ? textFlags : flags, source.low, source.width);
}

} // namespace

KaSmartPtr<KaDgDimension> createDimension(I_dgDimension::TYPE type)
{
    const ClassRow* row = rowOf(type);
    return row ? row->create() : nullptr;
}

void ConvertDimensionTypeFlags(KaSmartPtr<KaDgDimension>& dimension, const I_dgDimension& stored,
                               bool& justifyAllWith4)
{
    // Cleared before the early return, so a null dimension or a type without a row still gives the
    // caller a defined answer.
    justifyAllWith4 = false;
    const I_dgDimension::FLAGS flags = stored.GetFlags();
    I_dgDimension::TEXT_SETTINGS text;
    stored.GetTextSettings(text);
    // The row is found by the tool type of the object itself, not by the stored type.
    const ClassRow* row = dimension ? rowOf(dimension->getToolType()) : nullptr;
    if (!row)
        return;
    row->check(*dimension);
    for (const Assignment& assignment : row->properties)
        dimension->setProperty(assignment.setter - 1, valueOf(assignment.source, flags, text.flags));
    // Only the linear rows ask for this. If bits 12 and 13 of the text flags hold 1, property 8 is
    // set to 1, and when it reads back as 1 the caller gives every point the same justification
    // instead of its own.
    if (row->readsBackJustification)
        justifyAllWith4 = dimension->getProperty(kReadBackSetter - 1) == 1;
}

} // namespace Dgn7to8
