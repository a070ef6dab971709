#include "hv/revision/KaHvDwgLoader.h"

#include "host/drawing/KaApcAtom.h"
#include "host/drawing/KaDbHostAppProgressMeter.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvMTLoadResolver.h"
#include "hv/revision/RunLoading.h"
#include "hv/revision/StorageReads.h"

namespace {

constexpr int kLoaded = 0;
// A class that loads only on the main thread restores no object on a loading thread.
constexpr int kNotLoadedHere = 2;
constexpr int kNoSuchObject = 5;

} // namespace

void KaHvDwgLoader::open(const KaString& path)
{
    open(karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kOpenExisting));
    path_ = path;
}

void KaHvDwgLoader::open(KaStreamBufPtr stream)
{
    if (!stream)
        throw KaError(eInvalidInput, KaString("No repository file to open"));
    KaString name = stream->fileName();
    file_ = KaHvRepositoryFile::open(std::move(stream), indexes_);
    path_ = std::move(name);
}

void KaHvDwgLoader::initAfterImport(KaSmartPtr<KaHvRepositoryFile> file)
{
    file_ = std::move(file);
    indexes_ = file_->indexes();
    path_ = file_->stream()->fileName();
}

KaHvRepositoryFile& KaHvDwgLoader::requireFile() const
{
    if (!file_)
        throw KaError(eInvalidInput, KaString("The repository file is not open"));
    return *file_;
}

KaSmartPtr<KaStreamBuf> KaHvDwgLoader::read(const KaHvDigest& digest, KaHvThreadContext* context)
{
    return requireFile().read(digest, context);
}

bool KaHvDwgLoader::getLabel(const KaString& name, KaHvDigest& digest)
{
    return requireFile().getLabel(name, digest);
}

void KaHvDwgLoader::getBranchList(KaHvBranchMap& branches)
{
    requireFile().getBranchList(branches);
}

KaSmartPtr<KaStreamBuf> KaHvDwgLoader::getDiff(const KaHvDigest& digest)
{
    return requireFile().getDiff(digest);
}

void KaHvDwgLoader::readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                                KaDbFilerController* controller)
{
    requireFile().readClasses(digest, database, controller);
}

void KaHvDwgLoader::readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                                 KaDbFilerController* controller)
{
    requireFile().readDatabase(digest, database, controller);
}

int KaHvDwgLoader::loadObject(KaSmartPtr<KaDbObject>& object, const KaHvMTLoadResolver& resolver,
                              int threadIndex)
{
    // An object of a compacted revision may be kept as a difference, so it reads as every blob.
    const KaSmartPtr<KaStreamBuf> stream = read(resolver.objectDigest, nullptr);
    if (!stream || stream->length() == 0)
        return kNoSuchObject;
    if (!hasDigest(*stream, resolver.objectDigest))
        throw KaError(eInvalidInput, KaString("Damaged repository: a blob does not match its key"));
    const bool onLoadingThread = threadIndex >= 0;
    KaSmartPtr<KaDbObject> restored =
        kadbRestoreObjectFromHvStream(resolver.objectId, stream.get(), this, resolver.currentSchemes,
                                      resolver.storedSchemes, this, nullptr, onLoadingThread);
    if (!restored)
        return kNotLoadedHere;
    object = std::move(restored);
    // The loading threads advance the meter once for each batch.
    if (!onLoadingThread && progressMeter()) {
        const std::lock_guard lock(progressMutex());
        progressMeter()->meterProgress();
    }
    return kLoaded;
}

KaSmartPtr<KaApcAtom> KaHvDwgLoader::beginMTLoading(int)
{
    if (!database())
        return nullptr;
    return KaHvLoadMTProc::createObject(database(), this);
}

void KaHvDwgLoader::endDbLoading()
{
    // On the caller's thread alone, the blobs are read in runs first; the loop after them loads what
    // they leave.
    if (database() && file_ && !(isMTLoading() && threadCount() > 1))
        kaHvLoadInRuns(*database(), *file_);
    KaDbFilerController::loadDrawingMT();
    KaDbFilerController::endDbLoading();
}

void kaHvRefuseLoader(KaHvStorage* storage)
{
    if (dynamic_cast<KaHvDwgLoader*>(storage))
        throw KaError(eInvalidInput, KaString("The loader of a repository file writes nothing"));
}
