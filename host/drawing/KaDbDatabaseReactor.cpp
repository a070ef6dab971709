/*
 * Ties a database's block table to the model and paper space its header names, and keeps the
 * database's reactor list and last-entity cache. The layout updater, once added as a reactor,
 * answers each appended block table record by calling kaAdjustLayouts. The last entity is searched
 * for once and then served from the cache until that is dropped.
 */
#include "host/drawing/KaDbDatabaseReactor.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbSymbolTable.h"

#include <algorithm>

namespace {

class LayoutUpdater final : public KaDbDatabaseReactor {
public:
    void objectAppended(KaDbDatabase* database, KaDbObject* object) override
    {
        // The cast gives null for other kinds of object, so appending a line or a layer does not
        // open the block table.
        if (dynamic_cast<KaDbBlockTableRecord*>(object))
            kaAdjustLayouts(database);
    }
};

} // namespace

KaDbDatabaseReactor::~KaDbDatabaseReactor() = default;
void KaDbDatabaseReactor::objectAppended(KaDbDatabase*, KaDbObject*) {}

KaDbDatabaseReactor* dbLayoutUpdater()
{
    static LayoutUpdater updater;
    return &updater;
}

void kaAdjustLayouts(KaDbDatabase* database)
{
    const KaDbObjectId tableId = database->blockTableId();
    const auto table = kadbOpen<KaDbBlockTable>(tableId);
    if (!table)
        return;
    const KaDbObjectId model = database->modelSpaceId();
    const KaDbObjectId paper = database->paperSpaceId();
    if (table->modelSpace == model && table->paperSpace == paper)
        return;
    const auto writable = kaQuery<KaDbBlockTable>(tableId.openObject(KaDb::kForWrite));
    // The fields below are assigned directly, with no setter to check access, so the check has to
    // come first.
    writable->assertWriteEnabled();
    writable->modelSpace = model;
    writable->paperSpace = paper;
}

void kaDbSetCurrentVersion(KaDbDatabase* database, int version, int maintenance)
{
    database->setCurrentVersion({KaDb::DwgVersion(version), maintenance});
}

void KaDbDatabaseImpl::updateEntLastCache(KaDbDatabase* database)
{
    database->updateEntLastCache();
}

void KaDbDatabase::addReactor(KaDbDatabaseReactor* reactor)
{
    if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end())
        reactors_.push_back(reactor);
}

void KaDbDatabase::removeReactor(KaDbDatabaseReactor* reactor)
{
    std::erase(reactors_, reactor);
}

KaDbObjectId KaDbDatabase::entLast()
{
    if (entLastKnown_)
        return entLast_;
    // Cleared first, so that a missing or empty model space is remembered as a null id and not
    // searched again.
    entLast_ = {};
    if (const auto model = kadbOpen<KaDbBlockTableRecord>(modelSpaceId())) {
        const std::vector<KaDbObjectId> entities = model->entityIds(true);
        if (!entities.empty())
            entLast_ = entities.back();
    }
    entLastKnown_ = true;
    return entLast_;
}
