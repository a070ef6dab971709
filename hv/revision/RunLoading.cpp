#include "hv/revision/RunLoading.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/StorageReads.h"

#include <vector>

void kaHvLoadInRuns(KaDbDatabase& database, const KaHvRepositoryFile& file)
{
    std::vector<KaSmartPtr<const KaDbHskObjectResolver>> resolvers;
    std::vector<KaHvDigest> digests;
    for (KaHandleTreeIterator it(database.handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        if (!(id.stub()->flags() & kStubNotLoaded))
            continue;
        const KaRxObjectPtr held = id.stub()->held();
        if (const auto* resolver = dynamic_cast<const KaDbHskObjectResolver*>(held.get())) {
            resolvers.emplace_back(resolver);
            digests.push_back(resolver->objectDigest);
        }
    }
    file.readRuns(digests, [&](std::size_t i, KaStreamBuf& blob) {
        // A blob that does not match its key stays lazy, and its open reports the damage.
        if (hasDigest(blob, digests[i])) {
            resolvers[i]->loadObjectFrom(blob);
            // The id holds its object now; the resolver goes as it would have on an open.
            resolvers[i] = nullptr;
        }
    });
}
