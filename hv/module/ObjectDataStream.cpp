/*
 * Turns a database object into a byte stream and restores an object from one. Behind the split
 * value, the data hold the class name, the undo flag, a marker byte when that flag is off, the
 * extended data and the fields. Reading goes in the same order: `initHvFiler` takes off the
 * framing, `openHvFiler` reads the name, and `restoreObjectFromHvStream` finds or creates the
 * object and binds it to its id. A change to what one side writes, or to its order, must be
 * matched on the other.
 */
#include "hv/module/ObjectDataStream.h"

#include "common/LittleEndian.h"
#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDictionary.h"
#include "hv/module/KaHvProxy.h"

namespace {

// Present only when the undo flag is off. The reader takes this byte to reach the extended data
// and does not look at its value.
constexpr std::uint8_t kFilerMarker = 1;
constexpr int kComposeVersion = 33;

bool filedByUndo(const KaDbObject& object)
{
    return object.isA()->flags() & kClassFiledByUndo;
}

KaSmartPtr<KaDbObject> createProxy(const KaDbClassMapEntry& entry)
{
    if (entry.isEntity) {
        auto proxy = KaHvProxyEntity::createObject();
        proxy->setOriginalClass(entry.descriptor());
        return proxy;
    }
    auto proxy = KaHvProxyObject::createObject();
    proxy->setOriginalClass(entry.descriptor());
    return proxy;
}

struct Created {
    KaSmartPtr<KaDbObject> object;
    // True when the object came through the database's class map and not from a runtime class;
    // `restoreObjectFromHvStream` does not compose such an object.
    bool fromClassMap = false;
};

// The object that a stream of class `name` restores into; null when nothing can hold it.
Created createFor(const KaString& name, const KaDbObjectId& id, bool undoFlag, bool onLoadingThread)
{
    if (auto rxClass = kaQuery<KaRxClass>(karxClassDictionary()->getAt(name))) {
        // A class that the runtime knows but that does not load on threads ends the search here.
        // Falling through to the class map would put another object in place of a class that is
        // available.
        if (onLoadingThread && !(rxClass->flags() & kClassLoadsOnThreads))
            return {};
        return {kaQuery<KaDbObject>(rxClass->create()), false};
    }
    const KaDbClassMapEntry* entry = getClassByName(id.database(), name);
    if (!entry)
        return {};
    // Data filed by the undo filer go into a proxy that is told its original class; for other data
    // the class map entry creates the object itself.
    return {undoFlag ? createProxy(*entry) : entry->create(), true};
}

void readObject(KaHskFiler& filer, KaDbObject& object)
{
    // Ids are separated for the fields but not for the extended data, just as
    // `kadbGetObjectDataStream` switches them while writing. The two sequences must stay alike.
    filer.separateIds(false);
    object.dwgInXData(&filer);
    filer.separateIds(true);
    object.dwgInFields(&filer);
}

void resetAsLoaded(KaDbObject& object)
{
    object.loadMarks[0] = object.loadMarks[1] = -1;
    object.setObjectFlags(object.objectFlags() & ~std::uint32_t(kObjectTransient | kObjectPendingNotify));
    object.setModified(false);
    // The flags are read anew and not reused from above, so that whatever `setModified` changed in
    // them is kept.
    object.setObjectFlags(object.objectFlags() & ~std::uint32_t(kObjectNewlyLoaded));
}

} // namespace

KaSmartPtr<KaStreamBuf> kadbGetObjectDataStream(KaDbObject* object, KaDbFilerController* controller)
{
    if (!object)
        throw KaError(eInvalidInput, L"No object");
    const bool undoFlag = filedByUndo(*object);
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, controller);
    filer.setDatabase(object->database());
    const KaAnsiString name = object->saveAsClass(object->isA())->name().toUtf8();
    // The length is stored as a signed 16-bit number. A name of 32768 bytes would be stored as
    // -32768, which `openHvFiler` refuses as damaged.
    if (name.size() > kMaxStringABytes)
        throw KaError(eInvalidInput, L"The class name is too long");
    filer.wrInt16(std::int16_t(name.size()));
    filer.wrBytes(name.data(), std::uint32_t(name.size()));
    filer.wrBool(undoFlag);
    // The filer type follows the flag just written, and the reader sets it from that flag before
    // it reads the object's data.
    filer.setFilerType(undoFlag ? KaDb::kUndoFiler : KaDb::kFileFiler);
    if (!undoFlag)
        filer.wrUInt8(kFilerMarker);
    filer.separateIds(false);
    object->dwgOutXData(&filer);
    filer.separateIds(true);
    object->dwgOutFields(&filer);
    filer.close();

    // With 100 bytes of data the result has 108: the split value fills bytes 0 to 7, and the data
    // start at byte 8.
    std::vector<std::uint8_t> bytes(kSplitValueSize + data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), filer.splitValue());
    std::copy(data.begin(), data.end(), bytes.begin() + kSplitValueSize);
    return KaMemoryStream::createNew(std::move(bytes));
}

KaAnsiString initHvFiler(KaHskFiler& filer, KaBinaryData& buffer, KaStreamBuf* stream,
                         KaDbFilerController* controller, const bool& withDiffPrefix)
{
    if (!stream)
        throw KaError(eInvalidInput, L"No stream");
    // The framing is 8 bytes, or 21 + 8 = 29 with a difference prefix. The length test below keeps
    // the unsigned subtractions that give the final size from wrapping. A stream of 50 bytes with
    // a prefix leaves 50 - 21 - 8 = 21 bytes of object data; one without a prefix, standing at
    // position 10, leaves 50 - 10 - 8 = 32.
    const std::uint64_t framing = kSplitValueSize + (withDiffPrefix ? kDiffPrefixSize : 0);
    const std::uint64_t start = withDiffPrefix ? 0 : stream->tell();
    if (stream->length() < start + framing)
        throw KaError(eInvalidInput, L"The object data stream is too short");
    std::uint64_t remaining = stream->length() - stream->tell();
    if (withDiffPrefix) {
        stream->seek(kDiffPrefixSize);
        remaining = stream->length() - kDiffPrefixSize;
    }
    remaining -= kSplitValueSize;
    const auto split = stream->get<std::uint64_t>();
    std::vector<std::uint8_t> bytes = stream->getVector(remaining);
    buffer = KaBinaryData(std::move(bytes));
    return openHvFiler(filer, buffer, split, controller);
}

KaAnsiString openHvFiler(KaHskFiler& filer, const KaBinaryData& buffer, std::uint64_t split,
                         KaDbFilerController* controller)
{
    filer.openR(buffer, controller);
    filer.setDataSize(std::uint32_t(split));
    filer.rdInitData();
    const std::int16_t length = filer.rdInt16();
    // Tested before the conversion to `std::size_t`, which would turn -1 into an enormous size. A
    // length of 0 passes and gives an empty name.
    if (length < 0)
        throw KaError(eInvalidInput, L"The object data are damaged");
    KaAnsiString name(std::size_t(length), '\0');
    filer.rdBytes(name.data(), std::uint32_t(length));
    return name;
}

KaSmartPtr<KaDbObject> restoreObjectFromHvStream(KaStreamBuf* stream, KaDbObject* object, KaDbObjectId& id,
                                                 bool onLoadingThread, KaDbFilerController* controller)
{
    KaHskFiler filer;
    KaBinaryData buffer;
    const KaString name(initHvFiler(filer, buffer, stream, controller, false));
    filer.setDatabase(id.database());
    const bool undoFlag = filer.rdBool();
    if (!undoFlag)
        filer.rdUInt8();
    filer.setFilerType(undoFlag ? KaDb::kUndoFiler : KaDb::kFileFiler);

    KaDbStub* stub = id.stub();
    if (!stub)
        throw KaError(eInvalidInput, L"No object id");
    stub->setFlags(kStubReading);
    // The guard clears the reading mark on each way out, be it a result, null or an exception. It
    // comes after the null test because it uses the stub.
    const halvex::ScopeGuard reading([stub] { stub->clearFlags(kStubReading); });

    // When the class matches, the given object is filled in place: it keeps its binding to the id,
    // and its flags are not reset as those of a new object are.
    if (object && object->isA()->name() == name) {
        readObject(filer, *object);
        if (!undoFlag)
            object->composeForLoad(0, kComposeVersion);
        stub->setFlags(kStubUnchanged);
        return object;
    }
    // The stub keeps what it holds until the new object is read whole, so that a failure leaves no
    // half-read object behind for a commit to store.
    Created created = createFor(name, id, undoFlag, onLoadingThread);
    if (!created.object)
        return nullptr;
    readObject(filer, *created.object);
    stub->hold(nullptr);
    id.database()->bindObject(id, created.object.get());
    resetAsLoaded(*created.object);
    // Composing is left out for objects made through the class map and for data filed by the undo
    // filer.
    if (!created.fromClassMap && !undoFlag)
        created.object->composeForLoad(0, kComposeVersion);
    stub->setFlags(kStubUnchanged);
    return created.object;
}

KaAnsiString rdStringA(KaStreamBuf& stream)
{
    const auto count = stream.get<std::int16_t>();
    // Without this test a count of -1 would become 18446744073709551615 in the unsigned conversion
    // below.
    if (count < 0)
        throw KaError(eInvalidInput, L"A text count is negative");
    const std::vector<std::uint8_t> bytes = stream.getVector(std::uint64_t(count));
    return KaAnsiString(std::string(bytes.begin(), bytes.end()));
}

void wrStringA(const KaAnsiString& text, KaStreamBuf& stream)
{
    // Tested before the count is put, so a text that is refused leaves the stream untouched.
    if (text.size() > kMaxStringABytes)
        throw KaError(eInvalidInput, L"The text is too long");
    stream.put(std::int16_t(text.size()));
    stream.putBytes(text.data(), text.size());
}
