#pragma once

#include "hv/module/KaHvCommands.h"
#include "hv/module/KaHvExtensions.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/KaHvSchemaManager.h"
#include "hv/schema/SchemaManagerImpl.h"

/// What the module owns while it is initialized. Members live exactly as long as the state; the host
/// holds them without counting references. Created and destroyed by the module on the host's one thread;
/// the loaded schemes it keeps are guarded as their own header says.
class KaHvModuleImpl {
public:
    KaStaticRxObject<_hvsave_cmd> hvsaveCommand;
    KaStaticRxObject<_hvload_cmd> hvloadCommand;
    KaStaticRxObject<_xmlsave_cmd> xmlsaveCommand;

    KaStaticRxObject<KaDbObjectHvPE> objectExtension;
    KaStaticRxObject<KaDbDictionaryHvPE> dictionaryExtension;
    KaStaticRxObject<KaDbDatabaseHvPE> databaseExtension;
    KaStaticRxObject<KaDbSymbolTableHvPE> symbolTableExtension;
    KaStaticRxObject<KaDbBlockTableHvPE> blockTableExtension;
    KaStaticRxObject<KaDbSymbolTableRecordHvPE> symbolTableRecordExtension;
    KaStaticRxObject<KaDbBlockTableRecordHvPE> blockTableRecordExtension;
    KaStaticRxObject<KaDbEntityHvPE> entityExtension;
    KaStaticRxObject<KaDbLineHvPE> lineExtension;
    KaStaticRxObject<KaDbBlockReferenceHvPE> blockReferenceExtension;
    KaStaticRxObject<KaDb3dSolidHvPE> solidExtension;

    KaStaticRxObject<KaHvSchemaManager> schemaServices;
    KaStaticRxObject<SchemaManagerImpl> loadedSchemes;
    KaStaticRxObject<HvObjectChangesCalculation> changesCalculation;
};
