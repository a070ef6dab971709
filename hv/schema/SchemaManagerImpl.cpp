#include "hv/schema/SchemaManagerImpl.h"

#include "host/root/KaMemoryStream.h"
#include "host/root/KaSystemServices.h"
#include "hv/schema/SchemeCursor.h"
#include "hv/schema/SchemeFormat.h"

KA_DEFINE_CLASS(SchemaManagerImpl, KaRxObject);

namespace {

// A directory entry is a counted name and an offset at least, which bounds what a count may claim.
constexpr std::uint64_t kDirectoryEntryBytes = 10;
// A class version and an end byte.
constexpr std::uint64_t kLeastBody = 3;

void requireCount(const SchemeCursor& cursor, std::uint64_t count, std::uint64_t each)
{
    if (count * each > cursor.size() - cursor.tell())
        throwDamagedScheme();
}

} // namespace

std::shared_ptr<LoadedScheme> fillSchemeContent(std::vector<std::uint8_t> bytes)
{
    auto scheme = std::make_shared<LoadedScheme>();
    scheme->bytes = std::move(bytes);
    SchemeCursor cursor(scheme->bytes);
    const std::uint64_t directory = cursor.u64();
    if (directory < SchemeFormat::kFirstClass)
        throwDamagedScheme();
    cursor.seek(directory);
    cursor.skip(16);
    const std::uint16_t classes = cursor.u16();
    requireCount(cursor, classes, kDirectoryEntryBytes);
    for (unsigned i = 0; i < classes; ++i) {
        const std::string_view name = cursor.text();
        const std::uint64_t offset = cursor.u64();
        // A body holds at least its version and its end byte, before the directory. An offset of 0
        // names no body: lookups pass such an entry over.
        if (offset != 0 && (offset < SchemeFormat::kFirstClass || offset > directory - kLeastBody))
            throwDamagedScheme();
        scheme->directory[std::string(name)] = offset;
    }
    scheme->elementNames.read(cursor);
    return scheme;
}

bool SchemaManagerImpl::isSchemeLoaded() const
{
    std::lock_guard lock(mutex_);
    return !schemes_.empty();
}

std::size_t SchemaManagerImpl::schemeCount() const
{
    std::lock_guard lock(mutex_);
    return schemes_.size();
}

void SchemaManagerImpl::loadScheme(KaDbHostAppServices*, const KaString& name)
{
    if (isSchemeLoaded())
        return;
    const KaString path = name.empty() ? karxSystemServices()->findFile(L"HX.hsbf") : name;
    if (path.empty())
        throw KaError(L"The scheme not found");
    KaStreamBufPtr file = karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting);
    file->rewind();
    auto scheme = fillSchemeContent(file->getVector(file->length()));
    scheme->stream = KaMemoryStream::createNew(scheme->bytes);
    std::lock_guard lock(mutex_);
    if (schemes_.empty())
        schemes_.push_back(std::move(scheme));
}

void SchemaManagerImpl::addScheme(const KaSmartPtr<KaStreamBuf>& stream)
{
    if (!stream)
        throw KaError(L"StreamBuf is null");
    if (stream->length() == 0)
        throw KaError(L"StreamBuf has zero length");
    std::vector<std::uint8_t> bytes(stream->length());
    stream->readAt(0, bytes.data(), bytes.size());
    auto scheme = fillSchemeContent(std::move(bytes));
    scheme->stream = stream;
    append(std::move(scheme));
}

void SchemaManagerImpl::append(std::shared_ptr<const LoadedScheme> scheme)
{
    std::lock_guard lock(mutex_);
    if (schemes_.size() >= kMaxSchemes)
        throw KaError(eInvalidInput, L"More than 255 schemes");
    schemes_.push_back(std::move(scheme));
}

SchemaManagerImpl::Location SchemaManagerImpl::getPosition(std::string_view className,
                                                           std::size_t preferred) const
{
    std::lock_guard lock(mutex_);
    if (schemes_.empty())
        throw KaError_InvalidIndex();
    const auto in = [&](std::size_t i) {
        const auto found = schemes_[i]->directory.find(className);
        return found != schemes_[i]->directory.end() && found->second != 0 ? &*found : nullptr;
    };
    if (className.empty())
        throw KaError(L"Not found class");
    if (preferred < schemes_.size()) {
        if (const auto* found = in(preferred))
            return {std::uint8_t(preferred), found->second, found->first};
    }
    for (std::size_t i = 0; i < schemes_.size(); ++i) {
        if (const auto* found = in(i))
            return {std::uint8_t(i), found->second, found->first};
    }
    throw KaError(L"Not found class");
}

std::shared_ptr<const LoadedScheme> SchemaManagerImpl::scheme(std::size_t number) const
{
    std::lock_guard lock(mutex_);
    if (number >= schemes_.size())
        throw KaError_InvalidIndex();
    return schemes_[number];
}

KaArray<KaSmartPtr<KaStreamBuf>> SchemaManagerImpl::getSchemeArray() const
{
    std::lock_guard lock(mutex_);
    KaArray<KaSmartPtr<KaStreamBuf>> streams;
    for (const auto& scheme : schemes_)
        streams.push_back(scheme->stream);
    return streams;
}
