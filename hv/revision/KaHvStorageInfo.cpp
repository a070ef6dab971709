/*
 * Attaches a revision state to a database, finds it again and picks the reader that serves its
 * revisions. The database keeps the state as a plain `KaRxObject`, so each lookup casts it back.
 * The reader comes from the outside storage, the state's own loader or the database's controller,
 * in that order.
 */
#include "hv/revision/KaHvStorageInfo.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaError.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvSqlAdapters.h"

KaHvStorageInfo::KaHvStorageInfo() = default;
KaHvStorageInfo::~KaHvStorageInfo() = default;

KaSmartPtr<KaHvStorageInfo> revisionStateOf(const KaDbDatabase* database)
{
    // The cast makes a state object of another type count as none, just like a null database.
    return database ? KaSmartPtr<KaHvStorageInfo>(dynamic_cast<KaHvStorageInfo*>(database->revisionState()))
                    : nullptr;
}

KaSmartPtr<KaHvStorageInfo> requireRevisionState(const KaDbDatabase* database)
{
    KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(database);
    if (!state)
        throw KaError(KaString("File was not read from HV"));
    return state;
}

void attachRevisionState(KaDbDatabase* database, const KaSmartPtr<KaHvStorageInfo>& state)
{
    database->setRevisionState(KaRxObjectPtr(state.get()));
}

KaSmartPtr<KaHvReader> readerOf(KaDbDatabase* database, const KaHvStorageInfo& state)
{
    if (state.storage)
        return kaCreate<KaHvSqlLoader>(state.storage);
    // A database of a repository file reads through the file's loader, its filer controller once it
    // has been checked out.
    if (state.containerLoader)
        return KaSmartPtr<KaHvReader>(state.containerLoader->reader());
    // A null controller also ends in the error below, since the cast of null gives null.
    auto* loader = dynamic_cast<KaHvDwgLoader*>(database->controller());
    if (!loader)
        throw KaError(eNotThatKindOfClass, KaString("The database's filer controller reads no revisions"));
    return KaSmartPtr<KaHvReader>(loader->reader());
}
