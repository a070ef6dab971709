/*
 * Finishes a load by opening, in handle order, the stubs still flagged as not loaded, after any
 * threaded work has run. The base class supplies neither threaded work nor objects at offsets.
 * Without a database, loading classes throws, while the other steps do nothing.
 */
#include "host/drawing/KaDbFilerController.h"

#include "host/drawing/KaApcAtom.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"

KA_DEFINE_CLASS(KaDbFilerController, KaRxObject);

KaSmartPtr<KaDbObject> KaDbFilerController::loadObject(unsigned long)
{
    return nullptr;
}

void KaDbFilerController::endDbLoading()
{
    if (database_)
        database_->setLoading(false);
}

void KaDbFilerController::loadDrawingMT()
{
    if (!database_)
        return;
    // A thread count of 1 skips the threaded pass even when it is switched on.
    if (mtLoading_ && threadCount_ > 1)
        if (const KaSmartPtr<KaApcAtom> work = beginMTLoading(threadCount_))
            kaRunApcAtom(*work, threadCount_);
    for (KaHandleTreeIterator it(database_->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        if (id.stub()->flags() & kStubNotLoaded)
            id.openObject();
    }
}

KaSmartPtr<KaApcAtom> KaDbFilerController::beginMTLoading(int)
{
    return nullptr;
}

void KaDbFilerController::loadClasses(KaDbDwgFiler* filer, std::uint64_t)
{
    if (!database_)
        throw KaError(eInvalidInput, L"The controller has no database");
    database_->classMap().dwgInClassesData(filer);
}
