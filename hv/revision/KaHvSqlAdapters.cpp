/*
 * Stores a drawing's header and its class map as two separate blobs through the writer's `write`,
 * and reads each back into a database by its digest.
 */
#include "hv/revision/KaHvSqlAdapters.h"

#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/StorageReads.h"

void KaHvSqlWriter::writeDatabase(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller)
{
    // The blob is a temporary freed when this statement ends, so `write` must not keep the bare
    // pointer.
    write(headerBlob(database, controller).get(), digest);
}

void KaHvSqlWriter::writeClasses(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller)
{
    write(classMapBlob(database, controller).get(), digest);
}

void KaHvSqlLoader::readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                                KaDbFilerController* controller)
{
    // The null is the thread context: this read uses none.
    readClassMapBlob(*readChecked(*this, digest, nullptr), database, controller);
}

void KaHvSqlLoader::readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                                 KaDbFilerController* controller)
{
    readHeaderBlob(*readChecked(*this, digest, nullptr), database, controller);
}
