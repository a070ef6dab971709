#include "hv/revision/KaHvCommit.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/RecordFields.h"

namespace {

constexpr std::uint64_t kUserDataLimit = std::uint64_t{1} << 31;

std::array<KaHvDigest*, 5> blobDigests(KaHvCommit& commit)
{
    return {&commit.handleMapDigest, &commit.classesDigest, &commit.headerDigest, &commit.blocksDigest,
            &commit.schemesDigest};
}

} // namespace

KaHvCommitInfo::KaHvCommitInfo() : date(KaTimeStamp::kInitUniversalTime) {}

KaHvCommitInfo::KaHvCommitInfo(const KaString& textA, const KaString& textB, const KaTimeStamp& date,
                               KaStreamBuf* userData)
    : date(date), textB(textB), textA(textA)
{
    if (!userData)
        return;
    const std::uint64_t length = userData->length();
    if (length >= kUserDataLimit)
        throw KaError(KaString("User data size cannot exceed 2^31"));
    KaSmartPtr<KaMemoryStream> copy = KaMemoryStream::createNew(0);
    userData->copyDataTo(copy.get());
    copy->rewind();
    this->userData = copy;
}

KaHvCommit::KaHvCommit() = default;

void KaHvCommit::write(KaStreamBuf& stream) const
{
    stream.put<std::int16_t>(formatVersion);
    for (const KaHvDigest* digest : blobDigests(const_cast<KaHvCommit&>(*this)))
        writeDigest(stream, *digest);
    stream.put<std::uint64_t>(info.date.packedValue());
    writeText(stream, info.textB);
    writeText(stream, info.textA);
    stream.put<std::uint32_t>(static_cast<std::uint32_t>(info.parents.size()));
    for (const KaHvDigest& parent : info.parents)
        writeDigest(stream, parent);
    const std::uint64_t userLength = info.userData ? info.userData->length() : 0;
    stream.put<std::uint32_t>(static_cast<std::uint32_t>(userLength));
    if (userLength) {
        info.userData->copyDataTo(&stream);
        info.userData->rewind();
    }
}

void KaHvCommit::read(KaStreamBuf& stream)
{
    formatVersion = stream.get<std::int16_t>();
    if (formatVersion >= 1)
        throw KaError(KaString("Newer format version, please update the Halvex library"));
    for (KaHvDigest* digest : blobDigests(*this))
        *digest = readDigest(stream);
    info.date = KaTimeStamp::fromPackedValue(stream.get<std::uint64_t>());
    info.textB = readText(stream);
    info.textA = readText(stream);
    const std::uint64_t parents = checkedCount(stream, stream.get<std::uint32_t>(), sizeof(KaHvDigest));
    KaArray<KaHvDigest> read;
    for (std::uint64_t i = 0; i < parents; ++i)
        read.push_back(readDigest(stream));
    info.parents = read;
    const std::uint64_t userLength = checkedCount(stream, stream.get<std::int32_t>(), 1);
    if (userLength)
        info.userData = KaMemoryStream::createNew(stream.getVector(userLength));
}
