/*
 * Files a database's revision through one KaHvRepositoryFile, which is either newly created over a
 * stream or borrowed from the loader in the database's revision state. One of the two begin calls
 * must come first, since writes, labels and close go straight to file_. Close then saves the file,
 * and the destructor discards whatever no close has saved.
 */
#include "hv/revision/KaHvDwgWriter.h"

#include "host/root/KaError.h"
#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvStorageInfo.h"

KaHvDwgWriter::~KaHvDwgWriter()
{
    if (file_ && !closed_)
        file_->discard();
}

void KaHvDwgWriter::createNewFile(KaStreamBufPtr stream, KaHvRepositoryIndexes indexes)
{
    file_ = KaHvRepositoryFile::create(std::move(stream), indexes);
    incremental_ = false;
}

void KaHvDwgWriter::beginIncrementalSave(KaDbDatabase* database)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(database);
    if (!state->containerLoader || !state->containerLoader->file())
        throw KaError(eInvalidInput, KaString("The database is not bound to a repository file"));
    file_ = state->containerLoader->file();
    incremental_ = true;
}

bool KaHvDwgWriter::setLabel(const KaString& name, const KaHvDigest& digest)
{
    return file_->setLabel(name, digest);
}

void KaHvDwgWriter::writeDatabase(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller)
{
    file_->write(headerBlob(database, controller).get(), digest);
}

void KaHvDwgWriter::writeClasses(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller)
{
    file_->write(prefixedClassMapBlob(database, controller).get(), digest);
}

void KaHvDwgWriter::close(bool incremental, bool)
{
    if (closed_)
        return;
    // Checked before saving, so a mismatch, such as close(false) after beginIncrementalSave,
    // leaves closed_ false and the destructor discards the writes.
    if (incremental != incremental_)
        throw KaError(eInvalidInput, KaString("A repository file must be closed the way its save began"));
    file_->save();
    // Reached only if save did not throw; after a failed save the destructor still discards.
    closed_ = true;
}
