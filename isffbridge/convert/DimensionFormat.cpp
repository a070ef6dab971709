/*
 * Translates a dimension's number format, its units and its optional blocks into a text format and
 * a set of option objects. The text format is fetched as a value, changed by several helpers and
 * stored back at the end, so changes made after that would be lost. Adding primary units also
 * multiplies the dimension's scale factor, which must therefore be set beforehand. Secondary units
 * build on the primary ones: they need the ratio these return and the label flag these have set.
 */
#include "host/root/KaError.h"
#include "isffbridge/convert/Dimensions.h"
#include "isffbridge/convert/UnitTable.h"
#include "isffbridge/convert/Units.h"

namespace Dgn7to8 {

namespace {

using Flags = I_dgDimension::FLAGS;
using Options = I_dgDimension::OPTIONS;
using Unit = KaDgModel::UnitDescription;

// Bit n stands for dimension type n, so this mask holds types 5 to 9, 50 and 51.
constexpr std::uint64_t kAngularTypes =
    1ull << 5 | 1ull << 6 | 1ull << 7 | 1ull << 8 | 1ull << 9 | 1ull << 50 | 1ull << 51;
constexpr unsigned kLastAngularType = 51;
constexpr unsigned kAngleMeasureBit = 0, kStraightAccuracyBit = 13, kDualBit = 14, kLabelsBit = 17;
constexpr unsigned kSystemA = 1, kSystemB = 2;
constexpr unsigned kTerminatorCount = 4, kTerminatorProperties = 3;

bool isAngular(unsigned type, Flags flags)
{
    // The range test comes first so that a larger type number can't shift past the end of the
    // 64-bit mask. The type alone is not enough: the flag word must also have its angle bit set.
    return type <= kLastAngularType && bitOf(kAngularTypes, type) && bitOf(flags, kAngleMeasureBit);
}

void setAccuracies(const I_dgDimension& stored, Flags flags, KaDgDimTextFormat& format)
{
    using Accuracy = KaDgDimTextFormat::Accuracy;
    const auto primary = static_cast<Accuracy>(stored.GetPrimaryAccuracy());
    const auto secondary = static_cast<Accuracy>(stored.GetSecondaryAccuracy());
    // Bit 13 keeps the two accuracies in their stored order; without it they change places. For an
    // angular dimension the bit is ignored and they are swapped in any case.
    const bool straight = !isAngular(stored.GetDimensionType(), flags) && bitOf(flags, kStraightAccuracyBit);
    format.setPrimaryAccuracy(straight ? primary : secondary);
    format.setSecondaryAccuracy(straight ? secondary : primary);
}

template <class Option>
KaSmartPtr<Option> newOption(KaDgDimOption::Type type)
{
    KaSmartPtr<Option> option = kaCast<Option>(KaDgDimOption::createObject(type));
    // A failed creation stops the conversion of the dimension here, unlike the terminator
    // symbology below, which is simply left out.
    if (!option)
        throw KaError(eNotRegistered);
    return option;
}

void setPrimaryLabels(Flags flags, KaDgDimTextFormat& format)
{
    struct Labels {
        bool labels, subUnits, delimiter;
    };
    // Indexed by the three-bit mode in bits 2 to 4, so the eight rows cover every value it can
    // take. Mode 3 shows labels and sub-units, mode 5 sub-units with a delimiter but no labels,
    // and mode 7 all three.
    static constexpr Labels kByMode[] = {
        {false, false, false}, {false, false, false}, {true, false, false},  {true, true, false},
        {false, false, false}, {false, true, true},   {false, false, false}, {true, true, true},
    };
    // With the labels bit clear, the mode is not consulted and all three flags end up false.
    const Labels labels = bitOf(flags, kLabelsBit) ? kByMode[bitField(flags, 2, 3)] : Labels{};
    format.setPrimaryLabelsFlag(labels.labels);
    format.setPrimarySubUnitsFlag(labels.subUnits);
    format.setPrimaryDelimiterFlag(labels.delimiter);
}

// A block with a zero count takes the default units, as the design's own units do.
I_dgSettings::UNITS unitsOf(const DG7Context& context, const Options& options)
{
    I_dgSettings::UNITS units;
    // Units stored with the dimension take precedence over those of the design held by the
    // context.
    if (options.present & I_dgDimension::kKind9) {
        units.subPerMaster = options.kind9Values[0];
        units.uorPerSub = options.kind9Values[1];
        units.masterName = options.kind9Texts[0];
        units.subName = options.kind9Texts[1];
    } else {
        context.GetUnits(units);
    }
    // Both counts are divisors in the scale adjustment, so a stored zero must not reach it.
    return units.subPerMaster == 0 || units.uorPerSub == 0 ? withDefaults(units) : units;
}

double scaleAdjustment(const DG7Context& context, const I_dgSettings::UNITS& units)
{
    // Compares the design's UORs per master unit with the dimension's own. With 10000 in the
    // context and a dimension of 100 sub-units of 10 UORs, the result is 10000 / 100 / 10 = 10;
    // equal units give 1. The context factor must have been set by the unit setup first.
    return context.getUORPreStorageUnitsFactor() / static_cast<double>(units.subPerMaster) /
           static_cast<double>(units.uorPerSub);
}

// Answers n / d of the primary unit.
double addPrimaryUnits(const DG7Context& context, const Options& options, Flags flags,
                       KaDgDimTextFormat& format, KaDgDimension& dimension)
{
    auto option = newOption<KaDgDimOptionPrimaryUnits>(KaDgDimOption::kPrimaryUnits);
    setPrimaryLabels(flags, format);
    const I_dgSettings::UNITS units = unitsOf(context, options);
    const UnitRow& row = unitRow(detectUnitMeasure(units));
    // This multiplies the factor already on the dimension, so running it twice would apply the
    // adjustment twice.
    dimension.setScaleFactor(dimension.getScaleFactor() * scaleAdjustment(context, units));
    // Bit 13 picks system 2 here and system 1 for the secondary unit; with the bit clear it is the
    // other way round, so the two units never share a system.
    const std::int32_t system = bitOf(flags, kStraightAccuracyBit) ? kSystemB : kSystemA;
    const double subNumerator = row.numerator * static_cast<double>(units.subPerMaster);
    option->setMasterUnit(Unit{1, system, row.numerator, row.denominator, units.masterName});
    option->setSubUnit(Unit{1, system, subNumerator, row.denominator, units.subName});
    dimension.addOption(option);
    return row.numerator / row.denominator;
}

double secondaryNumerator(double k, Flags flags)
{
    constexpr unsigned kModeInches = 7, kModeFeet = 3;
    const unsigned mode = bitField(flags, 6, 3);
    const bool labels = bitOf(flags, kLabelsBit), straight = bitOf(flags, kStraightAccuracyBit);
    // Bit 13 is tested first and turns the multiplication into a division. With k = 1, mode 3 and
    // labels on, the result is 1 / 0.3048, about 3.281; with the bit clear, the same input gives 1
    // * 30.48.
    if (straight)
        return k / (mode == kModeFeet ? (labels ? 0.3048 : 304.8) : (labels ? 0.0254 : 25.4));
    if (mode == kModeInches)
        return k * (labels ? 0.3048 : 0.0254);
    return k * (mode == kModeFeet ? (labels ? 30.48 : 2.54) : (labels ? 304.8 : 25.4));
}

void addSecondaryUnits(const I_dgDimension& stored, Flags flags, double k, KaDgDimTextFormat& format,
                       KaDgDimension& dimension)
{
    auto option = newOption<KaDgDimOptionSecondaryUnits>(KaDgDimOption::kSecondaryUnits);
    // Copied from the format, not read from the flag word, so the primary labels must have been
    // set before.
    format.setSecondaryLabelsFlag(format.getPrimaryLabelsFlag());
    format.setSecondarySubUnitsFlag(false);
    format.setSecondaryDelimiterFlag(false);
    const std::int32_t system = bitOf(flags, kStraightAccuracyBit) ? kSystemA : kSystemB;
    // The denominator can be 1 because k is already the primary numerator divided by its
    // denominator.
    option->setUnit(Unit{1, system, secondaryNumerator(k, flags), 1.0, stored.GetSecondaryLabel()});
    dimension.addOption(option);
}

void addTolerance(const Options& options, KaDgDimension& dimension)
{
    auto option = newOption<KaDgDimOptionTolerance>(KaDgDimOption::kTolerance);
    // One running index spans both loops, so the byte values take the property numbers directly
    // after the doubles. Changing the number or order of the doubles would move every byte
    // property.
    std::size_t setter = 0;
    for (double value : options.tolerance)
        option->setProperty(setter++, value);
    for (unsigned char value : options.toleranceBytes)
        option->setProperty(setter++, value);
    dimension.addOption(option);
}

void addPrefixSuffix(const Options& options, Flags flags, KaDgDimension& dimension)
{
    auto option = newOption<KaDgDimOptionPrefixSuffix>(KaDgDimOption::kPrefixSuffix);
    const bool dual = bitOf(flags, kDualBit);
    // A single dimension fills properties 0 and 1, a dual one properties 2 to 5. Both read the
    // stored texts from index 0, so in the dual case text 0 goes to property 2.
    const std::size_t first = dual ? 2 : 0, count = dual ? 4 : 2;
    for (std::size_t i = 0; i < count; ++i)
        option->setProperty(first + i, options.prefixSuffix[i]);
    dimension.addOption(option);
}

// Only symbol terminators come across; an option without one is dropped.
void addTerminators(const Options& options, KaDgDimension& dimension)
{
    auto option = newOption<KaDgDimOptionTerminators>(KaDgDimOption::kTerminators);
    bool any = false;
    for (unsigned t = 0; t < kTerminatorCount; ++t) {
        const Options::CUSTOM_TERM& term = options.terms[t];
        if (term.type != I_dgDimension::kTermSymbol)
            continue;
        any = true;
        // Each terminator owns three consecutive properties, a marker and two data values:
        // terminator 2 uses 6, 7 and 8. Skipped terminators leave a gap, and the others don't move
        // up.
        option->setProperty(t * kTerminatorProperties, 1);
        option->setProperty(t * kTerminatorProperties + 1, term.data[0]);
        option->setProperty(t * kTerminatorProperties + 2, term.data[1]);
    }
    if (any)
        dimension.addOption(option);
}

void addTerminatorSymbology(const Options& options, KaDgDimension& dimension)
{
    auto option = kaCast<KaDgDimOptionTerminatorSymbology>(
        KaDgDimOption::createObject(KaDgDimOption::kTerminatorSymbology));
    if (!option)
        return;
    const std::uint32_t word = options.termSymb;
    // Three single bits come first, then the fields from the low half of the word. For 0x1022B the
    // values are 1, 0, 0, 3, 5 and 2.
    const unsigned values[] = {bitField(word, 16, 1), bitField(word, 17, 1), bitField(word, 18, 1),
                               bitField(word, 0, 3),  bitField(word, 3, 5),  bitField(word, 8, 8)};
    for (std::size_t i = 0; i < std::size(values); ++i)
        option->setProperty(i, values[i]);
    dimension.addOption(option);
}

} // namespace

void convertTextFormat(const DG7Context& context, const I_dgDimension& stored, KaDgDimension& dimension)
{
    const Flags flags = stored.GetFlags();
    Options options;
    stored.GetOptions(options);
    KaDgDimTextFormat format = dimension.getTextFormat();
    setAccuracies(stored, flags, format);
    format.setAngleMeasureFlag(bitOf(flags, kAngleMeasureBit));
    format.setAngleFormatFlag(bitOf(flags, 1));
    format.setDecimalCommaFlag(bitOf(flags, 5));
    format.setThousandSepFlag(bitOf(flags, 9));
    // The dual bit alone is enough to add primary units, even with mode 0, because the secondary
    // unit needs their ratio.
    if (bitField(flags, 2, 3) != 0 || bitOf(flags, kDualBit)) {
        const double k = addPrimaryUnits(context, options, flags, format, dimension);
        if (bitOf(flags, kDualBit))
            addSecondaryUnits(stored, flags, k, format, dimension);
    }
    // Must follow the unit helpers, which still change the label flags in this local format.
    dimension.setTextFormat(format);
}

void convertOptions(const I_dgDimension& stored, KaDgDimension& dimension)
{
    const Flags flags = stored.GetFlags();
    Options options;
    stored.GetOptions(options);
    // Each block is converted only if its bit in the presence mask is set.
    if (options.present & I_dgDimension::kTolerance)
        addTolerance(options, dimension);
    if (options.present & I_dgDimension::kPrefixSuffix)
        addPrefixSuffix(options, flags, dimension);
    if (options.present & I_dgDimension::kTerminators)
        addTerminators(options, dimension);
    if (options.present & I_dgDimension::kTermSymbology)
        addTerminatorSymbology(options, dimension);
}

} // namespace Dgn7to8
