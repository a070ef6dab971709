/*
 * Fills an empty database with what a fresh drawing needs: header defaults, symbol tables, the two
 * space blocks, standard records and the named dictionaries. The constant tables drive the loops
 * of buildDefaultDrawing, and each object made is added to the database and its id put in a header
 * variable. Order matters, because later steps use tables, ids and dictionaries that earlier ones
 * created.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbStyles.h"
#include "host/drawing/KaDbSymbolTable.h"

namespace {

template <class Table>
KaSmartPtr<KaDbSymbolTable> makeTable()
{
    return kaCreate<Table>();
}

using TableFactory = KaSmartPtr<KaDbSymbolTable> (*)();

// The position of a factory is the KaDbTable value of its table, so the order here must match that
// enumeration. A swapped pair would file a table under the wrong header variable and send records
// to the wrong table.
constexpr std::array<TableFactory, kTableCount> kTableFactories = {
    &makeTable<KaDbBlockTable>,    &makeTable<KaDbLayerTable>,  &makeTable<KaDbTextStyleTable>,
    &makeTable<KaDbLinetypeTable>, &makeTable<KaDbViewTable>,   &makeTable<KaDbUCSTable>,
    &makeTable<KaDbViewportTable>, &makeTable<KaDbRegAppTable>, &makeTable<KaDbDimStyleTable>,
};

// Values that differ from zero, so that a fresh drawing looks like one.
void putDefaults(KaDbHeader& header)
{
    for (const char* name : {"LTSCALE", "CELTSCALE", "DIMSCALE", "PSVPSCALE", "FACETRES", "CMLSCALE"})
        header.put(name, 1.0);
    header.put("TEXTSIZE", 0.2);
    // The cast makes this a 16-bit value instead of an int. The entity line weight functions use
    // the same -1 for their by-layer index.
    header.put("CELWEIGHT", std::int16_t(-1));
    for (const char* name : {"UCSXDIR", "PUCSXDIR"})
        header.put(name, KaGeVector3d::kXAxis);
    for (const char* name : {"UCSYDIR", "PUCSYDIR"})
        header.put(name, KaGeVector3d::kYAxis);
}

// One record to create: its name, its factory, the table that takes it and the header variable
// that receives its id. The row "0", for example, makes a layer record, adds it to the layer table
// and puts the new id in CLAYER.
struct Records {
    const char* name;
    KaSmartPtr<KaDbSymbolTableRecord> (*make)();
    KaDbTable table;
    const char* headerVariable;
};

template <class Record>
KaSmartPtr<KaDbSymbolTableRecord> makeRecord()
{
    return kaCreate<Record>();
}

constexpr std::array kStandardRecords = {
    Records{"ByLayer", &makeRecord<KaDbLinetypeTableRecord>, KaDbTable::kLinetype, "BYLAYER"},
    Records{"ByBlock", &makeRecord<KaDbLinetypeTableRecord>, KaDbTable::kLinetype, "BYBLOCK"},
    Records{"Continuous", &makeRecord<KaDbLinetypeTableRecord>, KaDbTable::kLinetype, "CONTINUOUS"},
    Records{"0", &makeRecord<KaDbLayerTableRecord>, KaDbTable::kLayer, "CLAYER"},
    Records{"Standard", &makeRecord<KaDbTextStyleTableRecord>, KaDbTable::kTextStyle, "TEXTSTYLE"},
    Records{"Standard", &makeRecord<KaDbDimStyleTableRecord>, KaDbTable::kDimStyle, "DIMSTYLE"},
};

constexpr std::array kNamedDictionaries = {"ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE"};

} // namespace

void KaDbDatabase::buildDefaultDrawing()
{
    putDefaults(header_);
    std::array<KaSmartPtr<KaDbSymbolTable>, kTableCount> tables;
    for (std::size_t i = 0; i < kTableCount; ++i) {
        tables[i] = kTableFactories[i]();
        header_.put(tableVariable(KaDbTable(i)), addKaDbObject(tables[i].get(), {}));
    }
    // Index 0 holds the block table because its factory comes first in kTableFactories.
    auto blocks = kaCast<KaDbBlockTable>(tables[0]);
    for (auto [name, variable] : {std::pair{"*Model_Space", "MODELSPACE"}, {"*Paper_Space", "PAPERSPACE"}}) {
        auto record = kaCreate<KaDbBlockTableRecord>();
        record->setName(name);
        header_.put(variable, blocks->add(record.get()));
    }
    // Both spaces must be in the header by now, as the block table's own two ids are filled from
    // there.
    blocks->modelSpace = modelSpaceId();
    blocks->paperSpace = paperSpaceId();
    for (const Records& row : kStandardRecords) {
        auto record = row.make();
        record->setName(row.name);
        header_.put(row.headerVariable, tables[std::size_t(row.table)]->add(record.get()));
    }
    // Follows the loop because the ByLayer linetype is created in it.
    header_.put("CELTYPE", byLayerLinetype());

    auto named = kaCreate<KaDbDictionary>();
    named->setHardOwner(true);
    // The dictionary has to join the database before the loop below, since entering an object in a
    // dictionary without a database throws.
    header_.put("NAMEDOBJECTS", addKaDbObject(named.get(), {}));
    for (const char* key : kNamedDictionaries) {
        auto dictionary = kaCreate<KaDbDictionary>();
        dictionary->setHardOwner(true);
        header_.put(key, named->setAt(key, dictionary.get()));
    }
    for (auto verify : {&kadbVerifyDefMaterials, &kadbVerifyDefVisualStyles, &kadbVerifyDefTableStyle,
                        &kadbVerifyDefMLeaderStyle})
        verify(this);
    getScaleListDictionaryId(this, true);
}
