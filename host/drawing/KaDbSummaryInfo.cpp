#include "host/drawing/KaDbSummaryInfo.h"

#include "host/drawing/KaDbDatabase.h"

void KaDbDatabaseSummaryInfo::addCustomSummaryInfo(const KaString& key, const KaString& value)
{
    for (auto& [present, old] : custom_) {
        if (present == key) {
            old = value;
            return;
        }
    }
    custom_.emplace_back(key, value);
}

KaDbDatabaseSummaryInfo kadbGetSummaryInfo(KaDbDatabase* database)
{
    if (!database)
        throw KaError(eInvalidInput, L"No database");
    KaDbDatabaseSummaryInfo info = database->summaryInfo();
    return info;
}

void kadbPutSummaryInfo(const KaDbDatabaseSummaryInfo& info)
{
    if (!info.database())
        throw KaError(eInvalidInput, L"The summary information has no database");
    info.database()->setSummaryInfo(info);
}
