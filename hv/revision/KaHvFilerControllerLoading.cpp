#include "host/drawing/KaApcAtom.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvStorage.h"
#include "hv/revision/RunLoading.h"

// The controller's storage belongs to the revision code, so its members that touch it live here.

KaHvFilerController::KaHvFilerController() = default;
KaHvFilerController::~KaHvFilerController() = default;

KaHvStorage* KaHvFilerController::storage() const
{
    return storage_.get();
}

void KaHvFilerController::setStorage(KaSmartPtr<KaHvStorage> storage)
{
    storage_ = std::move(storage);
}

KaSmartPtr<KaApcAtom> KaHvFilerController::beginMTLoading(int)
{
    if (!storage_ || !database())
        return nullptr;
    return KaHvLoadMTProc::createObject(this);
}

void KaHvFilerController::endDbLoading()
{
    // A repository file read on the caller's thread alone is read in runs first; the loop after them
    // loads what they leave.
    if (database() && !(isMTLoading() && threadCount() > 1))
        if (const KaHvRepositoryFile* file = kaHvRepositoryFileBehind(storage_.get()))
            kaHvLoadInRuns(*database(), *file);
    KaDbFilerController::loadDrawingMT();
    KaDbFilerController::endDbLoading();
}
