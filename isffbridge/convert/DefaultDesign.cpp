/*
 * Fills a database with the model, views, levels, tag sets, line styles and palette of a design
 * file, all taken from its records. The entry point at the end runs these steps in turn, starting
 * with the units, because they leave a scale factor in the context that later conversions use. One
 * walk over the records then yields the list of table entries that the view, level, tag set and
 * line style steps share as their selection. Levels combine two sources: names and comments from a
 * named-level record, and line symbology from the level symbology record.
 */
#include "isffbridge/convert/Module.h"

#include "host/design/Classes.h"
#include "isffbridge/convert/LineStyles.h"
#include "isffbridge/convert/UnitTable.h"
#include "isffbridge/convert/Units.h"
#include "isffbridge/convert/Values.h"
#include "isffbridge/convert/Views.h"
#include "isffbridge/isff/ColorMap.h"
#include "isffbridge/isff/Levels.h"

#include "isffbridge/convert/Tags.h"
#include <array>

using namespace Dgn7to8;

namespace {

constexpr unsigned kLevelCount = 63;
constexpr unsigned kNamedLevelsType = 66, kNamedLevelsLevel = 6;
constexpr unsigned kDefaultModelType = 2;
constexpr unsigned kPaletteSize = 256, kBackground = 255;

struct LevelTexts {
    std::array<KaString, kLevelCount + 1> names, comments;
};

// The storage unit is tied to the UOR count of one master unit: 1000 sub-units of 10 UORs each
// give 10000. The same count goes into the context, where the dimension code later divides by a
// dimension's own units. The units must be on the model before the last line, which has the model
// convert the global origin from UORs.
KaGePoint3d setUnits(KaDgModel& model, DG7Context& context, const I_dgSettings& settings)
{
    I_dgSettings::UNITS units;
    settings.GetUnits(units);
    units = withDefaults(units);
    const UnitRow& unit = unitRow(detectUnitMeasure(units));
    const double uorPerMaster =
        static_cast<double>(units.uorPerSub) * static_cast<double>(units.subPerMaster);
    model.setStorageUnit({1, unit.system, unit.numerator, unit.denominator, uorPerMaster});
    model.setMasterUnit({1, unit.system, unit.numerator, unit.denominator, units.masterName});
    // The sub-unit shares the master's denominator and multiplies its numerator, so 1000 sub-units
    // per master give a numerator 1000 times that of the row.
    model.setSubUnit({1, unit.system, unit.numerator * static_cast<double>(units.subPerMaster),
                      unit.denominator, units.subName});
    model.setWorkingUnit(KaDgModel::kWuMasterUnit);
    context.setUORPreStorageUnitsFactor(uorPerMaster);
    return model.convertUORsToWorkingUnits(ConvertPoint3D(settings.GetGlobalOrigin()));
}

void setModel(KaDgDatabase& database, DG7Context& context, const I_dgSettings& settings)
{
    const auto model = kaCast<KaDgModel>(database.getActiveModelId().safeOpenObject(KaDg::kForWrite));
    model->setName(L"Default");
    model->setType(static_cast<KaDgModel::Type>(kDefaultModelType));
    model->setSolidExtent(0.0);
    // The units are set while this argument is evaluated, so the model has them before it receives
    // the origin.
    model->setGlobalOrigin(setUnits(*model, context, settings));
}

void nameLevels(LevelTexts& texts, const I_dgNamedLevel& named)
{
    for (int entry = 0; entry < named.GetLevelsCount(); ++entry) {
        const int number = named.GetLevelNumberAt(entry);
        // Level numbers index the text arrays directly. These have 64 slots with slot 0 unused, so
        // a stored 0 or 64 is passed over. If a number occurs twice, the later entry wins.
        if (number < 1 || number > static_cast<int>(kLevelCount))
            continue;
        texts.names[number] = named.GetNameOfLevelAt(entry);
        texts.comments[number] = named.GetCommentOfLevelAt(entry);
    }
}

LevelTexts namedLevels(I_dgRecordsList& records, RecordSelection selection)
{
    LevelTexts texts;
    VisitRecords(records, selection, [&](const I_dgRecHeader* record) {
        if (!record)
            throw KaError(eInvalidInput);
        // Type and level must both match. Returning true goes on to the next record, and false
        // ends the walk once one record's names are taken. If no record matches, the texts stay
        // empty and the levels get made-up names.
        if (record->GetType() != kNamedLevelsType || record->GetLevel() != kNamedLevelsLevel)
            return true;
        // One that could not be read is kept raw, and the one read after it holds the names.
        const auto* named = dynamic_cast<const I_dgNamedLevel*>(record->GetEntityItf());
        if (!named)
            return true;
        nameLevels(texts, *named);
        return false;
    });
    return texts;
}

KaString uniqueName(const KaDgLevelTable& table, const KaString& wanted)
{
    KaString name = wanted;
    // Each try starts again from the wanted name, so suffixes don't pile up: if "Roads" is taken,
    // "Roads-0" is tried next, then "Roads-1".
    for (int counter = 0; table.has(name); ++counter)
        name = wanted + L"-" + KaString(std::to_wstring(counter));
    return name;
}

void addLevel(KaDgLevelTable& table, const LevelTexts& texts, const I_dgLevelSymbology& symbology,
              unsigned level)
{
    // A level without a stored name is called after its number, such as "Level 12".
    const KaString wanted =
        texts.names[level].empty() ? KaString(L"Level " + std::to_wstring(level)) : texts.names[level];
    auto record = newElement<KaDgLevelTableRecord>();
    record->setName(uniqueName(table, wanted));
    record->setDescription(texts.comments[level]);
    record->setLevelSymbologyOverrideFlag(true);
    // The three override flags are asked for without a level number, so all 63 levels get the same
    // ones, while the symbology word below is looked up per level.
    record->setColorOverrideFlag(symbology.IsColorOverridden());
    record->setStyleOverrideFlag(symbology.IsStyleOverridden());
    record->setWeightOverrideFlag(symbology.IsWeightOverridden());
    const LineSymbology word = SplitLineSymbology(symbology.GetLevelSymbAt(static_cast<int>(level)));
    record->setColorIndex(word.colour);
    record->setLineStyleEntryId(word.style);
    record->setLineWeight(word.weight);
    record->setIsPlotFlag(true);
    record->setIsFrozenFlag(false);
    record->setIsReadOnlyFlag(false);
    table.add(record.get());
}

void setLevels(KaDgDatabase& database, I_dgRecordsList& records, RecordSelection selection,
               const I_dgLevelSymbology& symbology)
{
    const auto table = database.getLevelTable(KaDg::kForWrite);
    const LevelTexts texts = namedLevels(records, selection);
    for (unsigned level = 1; level <= kLevelCount; ++level)
        addLevel(*table, texts, symbology, level);
    // This level has its colour, style and weight overrides switched on whatever the symbology
    // record says. A table without it is left as filled above.
    const KaDgElementId defaultId = table->getAtNumber(KaDgLevelTable::kDefaultLevelNumber);
    if (defaultId.isNull())
        return;
    const auto level = kaCast<KaDgLevelTableRecord>(defaultId.safeOpenObject(KaDg::kForWrite));
    level->setColorOverrideFlag(true);
    level->setStyleOverrideFlag(true);
    level->setWeightOverrideFlag(true);
    level->setIsPlotFlag(true);
    level->setIsFrozenFlag(false);
    level->setIsReadOnlyFlag(false);
}

std::uint32_t colour(const I_dgColorMap::PaletteEntry& entry)
{
    // The first component lands in the lowest byte: 255, 128, 0 becomes 255 + 128 * 256 = 33023.
    return entry.components[0] | entry.components[1] << 8 | entry.components[2] << 16;
}

// Design-file colour 0 is the background; the palette keeps it last.
void setPalette(KaDgDatabase& database, I_dgRecordsList& records)
{
    const I_dgColorMap* map = records.GetColorMap();
    const auto table = database.getColorTable(KaDg::kForWrite);
    // Without a colour map or its entries the table keeps the palette it already has.
    if (!map || !table || !map->GetColors())
        return;
    const I_dgColorMap::PaletteEntry* entries = map->GetColors();
    KaArray<std::uint32_t> palette(kPaletteSize);
    // Entry 1 moves to slot 0 and entry 255 to slot 254, which leaves slot 255 for entry 0.
    for (unsigned i = 1; i < kPaletteSize; ++i)
        palette[i - 1] = colour(entries[i]);
    palette[kBackground] = colour(entries[0]);
    table->setPalette(palette);
}

} // namespace

void KaIsffBridgeModuleImpl::_initDefaultV7Design(KaSmartPtr<KaDgDatabase> database, DG7Context& context,
                                                  CDGFile7& file)
{
    I_dgRecordsList& records = *file.getRecords();
    const auto& settings = entityOf<I_dgSettings>(records.GetFileSettings());
    const auto* symbology = dynamic_cast<const I_dgLevelSymbology*>(records.GetLevelSymbology());
    // The cast also gives null for a record of another class. The test comes before the first
    // change to the database, so this failure leaves it untouched.
    if (!symbology)
        throw KaError(eInvalidInput);
    setModel(*database, context, settings);
    // The associations depend on the records alone, so they are noted in the walk that picks the
    // table entries for the steps before them.
    std::vector<unsigned> tableEntries;
    fillAssociationArray(&records, tableEntries);
    ConvertViews(database, &records, &tableEntries);
    setLevels(*database, records, &tableEntries, *symbology);
    ConvertTagsetDefinitions(&context, &records, database, &tableEntries);
    ConvertLineStyles(&context, &records, database, &tableEntries);
    setPalette(*database, records);
}
