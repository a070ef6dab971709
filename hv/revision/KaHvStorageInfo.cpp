#include "hv/revision/KaHvStorageInfo.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaError.h"
#include "hv/revision/KaHvSqlAdapters.h"

KaSmartPtr<KaHvStorageInfo> revisionStateOf(const KaDbDatabase* database)
{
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
    auto* reader = dynamic_cast<KaHvReader*>(database->controller());
    if (!reader)
        throw KaError(eNotThatKindOfClass, KaString("The database's filer controller reads no revisions"));
    return KaSmartPtr<KaHvReader>(reader);
}
