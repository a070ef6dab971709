// Opens a repository file and checks out the tip of "main" in full, as a drawing bound to the file
// and through the file as a storage of its own.

#include "fuzz/support/HvModule.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hvModule();
    try {
        const std::vector<std::uint8_t> bytes(data, data + size);
        KaHvRevisionControl::checkout(KaMemoryStream::createNew(bytes).get(), nullptr, L"main", L"main",
                                      false);
    } catch (const KaError&) {
    }
    try {
        auto repository =
            KaHvRepositoryFile::open(KaMemoryStream::createNew(std::vector<std::uint8_t>(data, data + size)));
        KaHvBranchMap branches;
        repository->getBranchList(branches);
        KaHvRevisionControl::checkout(repository.get(), nullptr, L"main", L"main", false);
    } catch (const KaError&) {
    }
    return 0;
}
