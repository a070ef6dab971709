/*
 * Starts and stops the bridge module and fills a cell header from a block of version 7 data.
 * Start-up loads the design module if needed and attaches the placement extensions; shutdown
 * undoes this. fillCellHeader parses the bytes into records and converts them with the cell as
 * owner.
 */
#include "isffbridge/convert/Module.h"

#include "host/design/KaDgModel.h"
#include "host/root/KaRxDynamicLinker.h"
#include "isffbridge/convert/Tags.h"
#include "isffbridge/isff/CIsffStream.h"

namespace {

const wchar_t kDesignModule[] = L"HN_Db";

} // namespace

void KaIsffBridgeModuleImpl::initApp()
{
    KaRxDynamicLinker* linker = karxDynamicLinker();
    KaSmartPtr<KaRxModule> loaded;
    // A module that does not load is no error of its own: the classes may be there without it, and
    // attaching finds out.
    if (!linker->getModule(kDesignModule))
        loaded = linker->loadModule(kDesignModule, true);
    extensions_.attach();
    // Kept only if this call did the loading, so a module that was already there is not held by
    // this one.
    if (loaded)
        m_pDgnModule = std::move(loaded);
}

void KaIsffBridgeModuleImpl::uninitApp()
{
    extensions_.detach();
    m_pDgnModule = nullptr;
    m_assocRecordIndices = {};
    m_tagElementIds = {};
}

void KaIsffBridgeModuleImpl::writeFile(KaDgDatabase*, KaString)
{
    throw KaError(eNotImplemented);
}

void KaIsffBridgeModuleImpl::fillCellHeader(KaSmartPtr<KaDgCellHeader3d> cell, KaBinaryData& bytes)
{
    const KaSmartPtr<KaDgElement> owner = kaCast<KaDgElement>(cell);
    KaDgDatabase* database = owner ? owner->database() : nullptr;
    if (!database)
        throw KaError(eInvalidInput);
    const auto model = kaCast<KaDgModel>(database->getActiveModelId().safeOpenObject(KaDg::kForWrite));

    std::vector<std::uint8_t> content(bytes.begin(), bytes.end());
    CIsffStream stream(std::move(content));
    // The dimension comes from the active model and is set before the stream is loaded.
    stream.setIs3D(model->getModelIs3dFlag());
    CIsffRecordsList records;
    I_dgLibraryObject.LoadDGNFile(stream, static_cast<long>(bytes.size()), &records, -1, nullptr);

    Dgn7to8::DG7Context context(nullptr);
    // Opened before the conversion and still alive when LinkPendingTags runs, as the tags wait
    // until all records are converted.
    const Dgn7to8::PendingTagScope pendingTags;
    _convertV7RecList(KaSmartPtr<KaDgDatabase>(database), context, &records, owner);
    Dgn7to8::LinkPendingTags(context);
}

KA_DEFINE_MODULE(KaIsffBridgeModuleImpl);
