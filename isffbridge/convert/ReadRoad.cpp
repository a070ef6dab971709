/*
 * Loads a design from a path or a stream and converts it into a database. Both entry points hand a
 * small loader to one routine, which saves the module's per-read lists, checks the file,
 * initialises the database and runs the conversion. The saved lists form a stack, so that a read
 * started inside another one works on its own lists and gives the outer ones back. After the
 * records come the passes that tie elements together, and they rely on the ids gathered on the
 * way.
 */
#include "isffbridge/convert/Module.h"

#include "host/design/KaDgModel.h"
#include "isffbridge/convert/Tags.h"

#include "common/ScopeGuard.h"

#include <utility>

namespace {

// What the working unit becomes once a design is in.
constexpr int kWorkingUnitAfterLoad = 3;

// Opened for writing because the conversion sets the dimension flag and the working unit on it.
KaSmartPtr<KaDgModel> activeModel(const KaDgDatabase& database)
{
    return kaCast<KaDgModel>(database.getActiveModelId().safeOpenObject(KaDg::kForWrite));
}

} // namespace

void KaIsffBridgeModuleImpl::prepareToReadFile()
{
    m_contentStack.push_back({std::move(m_assocRecordIndices), std::move(m_tagElementIds)});
    // A container that was moved from has no specified content, so both lists are explicitly made
    // empty.
    m_assocRecordIndices = {};
    m_tagElementIds = {};
}

void KaIsffBridgeModuleImpl::endOfReadFile()
{
    // Without a saved state there is nothing to put back, and the current lists stay.
    if (m_contentStack.empty())
        return;
    m_assocRecordIndices = std::move(m_contentStack.back().assocRecordIndices);
    m_tagElementIds = std::move(m_contentStack.back().tagElementIds);
    m_contentStack.pop_back();
}

template <class Load>
void KaIsffBridgeModuleImpl::read(KaDgDatabase* database, Load load)
{
    prepareToReadFile();
    try {
        CDGFile7 file;
        load(file);
        // A file without records or settings is refused before the database is initialised, so
        // initialisation does not start for it.
        if (!file.getRecords() || !file.getRecords()->GetFileSettings())
            throw KaError(eInvalidInput);
        database->initialize(false);
        writeToBsg(file, KaSmartPtr<KaDgDatabase>(database));
    } catch (const KaError& error) {
        // Each way out calls endOfReadFile once, to match the push in prepareToReadFile. Missing
        // one would leave the caller with the inner read's lists.
        endOfReadFile();
        throw KaError(error);
    } catch (...) {
        endOfReadFile();
        throw;
    }
    endOfReadFile();
}

void KaIsffBridgeModuleImpl::readFile(KaDgDatabase* database, KaString path)
{
    read(database, [&](CDGFile7& file) { file.load(path); });
}

void KaIsffBridgeModuleImpl::readFile(KaDgDatabase* database, KaSmartPtr<KaStreamBuf>& stream)
{
    read(database, [&](CDGFile7& file) { file.load(stream); });
}

void KaIsffBridgeModuleImpl::writeToBsg(CDGFile7& file, KaSmartPtr<KaDgDatabase> database)
{
    // The read in progress has pushed the state of its caller; one more means a read inside a read.
    const Dgn7to8::TagReadScope tagScope(m_contentStack.size() > 1);
    I_dgRecordsList* records = file.getRecords();
    Dgn7to8::DG7Context context(records);
    const KaSmartPtr<KaDgModel> model = activeModel(*database);
    model->setModelIs3dFlag(Dgn7to8::entityOf<I_dgSettings>(records->GetFileSettings()).Is3D());
    context.clearSymbolPatternAssociations();
    _initDefaultV7Design(database, context, file);
    {
        // Each simple element's record goes once converted, so that the elements built after it take
        // its memory.
        CIsffRecordsList* const outer =
            std::exchange(m_releasedOnceConverted, dynamic_cast<CIsffRecordsList*>(records));
        // The guard puts the outer read's list back even if a conversion throws, and its scope
        // ends before the later passes, which still walk the records.
        const halvex::ScopeGuard restore([&] { m_releasedOnceConverted = outer; });
        _convertV7RecList(database, context, records, kaCast<KaDgElement>(model));
    }
    // These passes look up converted elements through the context and the module's lists, so they
    // wait until the whole record list is through.
    Dgn7to8::LinkPendingTags(context);
    recalculateAssociativePoints(context, records, database);
    addSymbolPatternDependency(context, database);
    addReferenceOrderComponent(context, database);
    addTagReactors();
    model->setWorkingUnit(kWorkingUnitAfterLoad);
    updateSmartSolidsAfterLoading(context);
    updateSolidsAndSurfacesAfterLoading(context);
}
