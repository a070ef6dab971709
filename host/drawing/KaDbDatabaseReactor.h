#pragma once

class KaDbDatabase;
class KaDbObject;

/// Told of changes to a database it is added to (`KaDbDatabase::addReactor`). Callbacks do nothing
/// unless overridden and run on the thread that changes the database.
class KaDbDatabaseReactor {
public:
    virtual ~KaDbDatabaseReactor();
    /// `object` has just been added to `database`.
    virtual void objectAppended(KaDbDatabase* database, KaDbObject* object);
};

/// The host's one reactor that keeps a database's layouts in step with its blocks: a block added to
/// the database has the layouts adjusted. It lives as long as the process.
KaDbDatabaseReactor* dbLayoutUpdater();

/// Makes the block table's model and paper space follow the header's; writes the block table only
/// when they differ. Does nothing for a database without a block table.
void kaAdjustLayouts(KaDbDatabase* database);

/// Sets the file format version and maintenance release that `database` counts as its own.
void kaDbSetCurrentVersion(KaDbDatabase* database, int version, int maintenance);

/// The database's own operations that loading calls.
struct KaDbDatabaseImpl {
    /// Forgets the last entity of `database`, so that it is found again when next asked for.
    static void updateEntLastCache(KaDbDatabase* database);
};
