/*
 * Walks the records of a binary scheme and stops at each value that its user has to read or write.
 * init() finds the root class and must come before step(), which runs through the records until
 * there is something to announce. Classes, conditions and arrays each open a frame; callStack_
 * holds the return position of a class and the body start of an array, so frames and positions
 * have to be taken off together. Values fed back by the user decide later conditions and counts.
 * Work that reads no data is counted and limited, so a walk cannot go on without end.
 */
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

#include "common/Limits.h"
#include "host/root/KaRxDictionary.h"
#include "hv/schema/SchemaText.h"
#include "hv/schema/SchemeFormat.h"

#include <algorithm>

using namespace SchemeFormat;

namespace {

// This version is itself refused, as the constructor compares with <=.
constexpr int kOldestDwgVersion = 30;

// Records walked, and cached values compared or looked through, are work that reads no data. A value that
// reads data takes bytes of the stream and pays for some of it; the rest may not grow beyond the most. So a
// walk works in proportion to its data, where a crafted scheme could otherwise walk a tree of class
// references, or iterations that count in marks, for hours.
constexpr std::uint64_t kMostQuietWork = std::uint64_t(1) << 22;
constexpr std::uint64_t kWorkPaidByAValue = 64;
// Cached values looked through for one unit of that work: a cache holds a few dozen values in a real walk.
constexpr std::uint64_t kScannedEntriesPerUnit = 64;

// Whether the user reads bytes for a value of the type; a binary value only when its count is not 0.
bool readsData(KaHv::TypesEnum type)
{
    // The range test depends on the order of the enumerators, so a type placed between kBool and
    // kDateTime counts as reading data.
    return (type >= KaHv::kBool && type <= KaHv::kDateTime && type != KaHv::kBytes) ||
           type == KaHv::kDoubleWithDefault;
}

[[noreturn]] void violation(const wchar_t* text)
{
    throw KaError(eInvalidInput, text);
}

} // namespace

std::int64_t KaHvCacheValue::getInt64() const
{
    if (kind != kInteger)
        throw KaError(L"Current type is double");
    return integer;
}

// The pointer leads into this value itself and is of use only as long as the cache entry stays in
// place.
const double* KaHvCacheValue::getDoubles(std::uint8_t& n) const
{
    if (kind != kDoubles)
        throw KaError(L"Current type is integer");
    n = count;
    return doubles;
}

KaHvBinarySchemaIteratorImpl::KaHvBinarySchemaIteratorImpl(KaDb::DwgVersion version) : dwgVersion_(version)
{
    if (int(version) <= kOldestDwgVersion)
        throw KaError(eVersionTooOld);
}

// Resets the whole state, so one iterator can walk several classes in turn. The storage of the
// cache maps is kept.
void KaHvBinarySchemaIteratorImpl::init(const KaAnsiString& className, KaDbHostAppServices* services)
{
    if (!manager_)
        manager_ = kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
    if (!manager_)
        throw KaError(L"Hv was not initialized by kaHvInitialize");
    if (manager_->isNull())
        manager_->loadScheme(services, {});
    schemes_.clear();
    for (std::size_t i = 0, n = manager_->schemeCount(); i < n; ++i)
        schemes_.push_back(manager_->scheme(i));
    // Stays true until the root class is found, so that step() does nothing if the lookup below
    // throws.
    done_ = true;
    frames_.clear();
    callStack_.clear();
    arrayStack_.clear();
    tableCache_.clear();
    tableQueue_.clear();
    // The bottom map must exist before any frame does, because foldOwnCache writes to it.
    caches_.resize(std::max<std::size_t>(caches_.size(), 1));
    caches_[0].clear();
    cacheDepth_ = 1;
    current_ = {};
    type_ = KaHv::kNoType;
    elementName_ = 0;
    lastCached_ = 0;
    compareFlags_ = 0;
    announced_ = 0;
    quietWork_ = 0;
    scannedEntries_ = 0;
    rootName_ = className;
    const SchemaManagerImpl::Location at = manager_->getPosition(rootName_);
    current_.className = at.name;
    current_.scheme = at.scheme;
    // Forces a new cursor even if the scheme number is the same as in the last walk, as schemes_
    // has been filled again.
    boundScheme_ = kNoScheme;
    setCurrentSchemeNum(at.scheme);
    cursor_.seek(at.offset);
    current_.classVersion = cursor_.u16();
    done_ = false;
}

// Binds cursor_ to another scheme, keeping the offset if it fits. That offset means nothing in the
// new scheme until the caller seeks, as findType and endClassProcessing do.
void KaHvBinarySchemaIteratorImpl::setCurrentSchemeNum(std::uint8_t number)
{
    if (number == boundScheme_)
        return;
    if (number >= schemes_.size())
        throw KaError_InvalidIndex();
    const std::uint64_t position = cursor_.tell();
    cursor_ = SchemeCursor(schemes_[number]->bytes);
    boundScheme_ = number;
    if (position <= cursor_.size())
        cursor_.seek(position);
}

std::string_view KaHvBinarySchemaIteratorImpl::outermostClassName() const
{
    return frames_.empty() ? current_.className : frames_.front().className;
}

// Reads through its own cursor, so it can be called in the middle of a walk.
std::uint16_t KaHvBinarySchemaIteratorImpl::getClassVersionFor(const KaAnsiString& className) const
{
    const SchemaManagerImpl::Location at = manager_->getPosition(className);
    SchemeCursor cursor(manager_->scheme(at.scheme)->bytes, at.offset);
    return cursor.u16();
}

// The new frame takes over the scheme and the versions only. Class name, table type and cache
// start empty, and the limit on depth stops classes that contain themselves.
void KaHvBinarySchemaIteratorImpl::pushState()
{
    if (frames_.size() >= std::size_t(halvex::kMaxNesting))
        violation(L"Schema violation: the walk nests too deeply");
    SchemaStackFrameBin next;
    next.scheme = current_.scheme;
    next.classVersion = current_.classVersion;
    next.dataClassVersion = current_.dataClassVersion;
    frames_.push_back(std::move(current_));
    current_ = std::move(next);
}

void KaHvBinarySchemaIteratorImpl::popState()
{
    if (frames_.empty())
        throw KaError(L"Schema violation: data request past the end of the schema");
    // Has to come before current_ is replaced, since the flag for the cache belongs to the closing
    // frame.
    if (current_.ownCache)
        foldOwnCache();
    current_ = std::move(frames_.back());
    frames_.pop_back();
    setCurrentSchemeNum(current_.scheme);
}

// Enters a class in the frame that the caller has just pushed. The return position is saved before
// the cursor is bound to the scheme of the new class.
void KaHvBinarySchemaIteratorImpl::findType(std::string_view name)
{
    callStack_.push_back(cursor_.tell());
    // A class that the scheme being read defines is read from it, as that scheme's author laid it out.
    const SchemaManagerImpl::Location at = manager_->getPosition(name, current_.scheme);
    current_.scheme = at.scheme;
    current_.className = at.name;
    setCurrentSchemeNum(at.scheme);
    cursor_.seek(at.offset);
    current_.classVersion = cursor_.u16();
    type_ = KaHv::kNoType;
}

// An empty callStack_ means that the root class has ended. Otherwise popState comes first, because
// it binds the owner's scheme again, and the saved position is an offset in that scheme.
void KaHvBinarySchemaIteratorImpl::endClassProcessing()
{
    versionForm_ = KaHv::kNoVersion;
    if (callStack_.empty()) {
        done_ = true;
        return;
    }
    // The last saved position would be the start of the array's body, not the return position of
    // the class.
    if (current_.isArrayFrame)
        violation(L"Schema violation: an array without its end");
    popState();
    popCallStack();
}

void KaHvBinarySchemaIteratorImpl::popCallStack()
{
    cursor_.seek(callStack_.back());
    callStack_.pop_back();
}

// Scanned entries are turned into units and the rest is carried over: 150 entries make 2 units and
// leave 22 for the next call.
void KaHvBinarySchemaIteratorImpl::countQuietWork(std::uint64_t units)
{
    quietWork_ += units + scannedEntries_ / kScannedEntriesPerUnit;
    scannedEntries_ %= kScannedEntriesPerUnit;
    if (quietWork_ > kMostQuietWork)
        violation(L"Schema violation: too long a walk for the data it reads");
}

void KaHvBinarySchemaIteratorImpl::payQuietWork()
{
    // The smaller of the two is taken off, as the unsigned total would wrap below 0.
    quietWork_ -= std::min(quietWork_, kWorkPaidByAValue);
}

// Arrays compare announced_ to tell whether an iteration gave a value, so each element handed to
// the user must pass through here.
void KaHvBinarySchemaIteratorImpl::announce()
{
    ++announced_;
    if (readsData(type_))
        payQuietWork();
}

// Returns at an element, at the start or end of a condition, at an absent array or at the end of
// the root class. Where no element is announced, type_ stays kNoType.
void KaHvBinarySchemaIteratorImpl::step()
{
    if (done_)
        return;
    current_.isArrayLength = false;
    current_.elementName = 0;
    elementName_ = 0;
    compareFlags_ = 0;
    type_ = KaHv::kNoType;
    for (;;) {
        if (cursor_.isEof())
            violation(L"Schema violation: the class has no end");
        countQuietWork(1);
        const std::uint8_t kind = cursor_.u8();
        if (kind == kEndOfClass) {
            endClassProcessing();
            if (done_)
                return;
        } else if (kind & kElement) {
            if (elementRecord(kind))
                return;
        } else if (kind & kConditionBit) {
            if (kind & kEndBit) {
                popState();
                return;
            }
            if (conditionRecord())
                return;
        } else if (kind & kArrayBit) {
            if (kind & kEndBit)
                arrayBreakProcessing();
            else if (arrayRecord() == kArrayAbsent)
                return;
        } else if (kind == kMark) {
            markProccesing();
        }
    }
}

// The deleted form is one number. The added form is two, the second being the version of the
// deletion or 0: 5 and 9 mean added in 5 and deleted in 9, which returns kAddedVersion with
// deleting set.
KaHv::ClassVersionEnum KaHvBinarySchemaIteratorImpl::readVersion(bool& deleting)
{
    const std::uint16_t first = cursor_.u16();
    versionNumber_ = first & kVersionMask;
    if (first & kDeletedBit) {
        deleting = true;
        versionForm_ = KaHv::kDeletedVersion;
        return versionForm_;
    }
    deleting = (cursor_.u16() & kVersionMask) != 0;
    versionForm_ = KaHv::kAddedVersion;
    return versionForm_;
}

bool KaHvBinarySchemaIteratorImpl::elementRecord(std::uint8_t kind)
{
    // The array's end offset lies right before its body, whose start is on callStack_. The element
    // that was begun is dropped unread.
    if (current_.breakReached && current_.isArrayFrame) {
        cursor_.seek(callStack_.back());
        cursor_.seek(cursor_.tell() - kEndOffsetBytes);
        leaveArrayAt(cursor_.u64());
        return false;
    }
    const auto type = KaHv::TypesEnum(cursor_.u8());
    compareFlags_ = cursor_.u8();
    elementName_ = cursor_.u16();
    current_.elementName = elementName_;
    const bool hasVersion = kind & kVersionBit;
    if (type == KaHv::kSubobject)
        return subobjectRecord(hasVersion);
    if (type == KaHv::kTable) {
        tableProcessing();
        const std::string name = current_.tableType;
        findType(name);
        return false;
    }
    return valueRecord(type, hasVersion);
}

// In convertor mode the class is only announced, and enterClass goes into it when the user passes
// the value. Otherwise it is entered at once and step() goes on with its records.
bool KaHvBinarySchemaIteratorImpl::subobjectRecord(bool hasVersion)
{
    bool deleting = false;
    if (convertorMode_)
        versionForm_ = KaHv::kNoVersion;
    if (hasVersion && readVersion(deleting) != KaHv::kNoVersion && deleting) {
        // The name is read just to move past it.
        cursor_.text();
        return false;
    }
    const std::string_view name = cursor_.text();
    if (convertorMode_) {
        pendingClass_ = name;
        deleted_ = false;
        type_ = KaHv::kSubobject;
        announce();
        return true;
    }
    pushState();
    findType(name);
    return false;
}

bool KaHvBinarySchemaIteratorImpl::valueRecord(KaHv::TypesEnum type, bool hasVersion)
{
    // Set before skipDefault, which takes the width of the default from it.
    type_ = type;
    versionForm_ = KaHv::kNoVersion;
    deleted_ = false;
    defaultAt_ = 0;
    if (!hasVersion) {
        announce();
        return true;
    }
    bool deleting = false;
    const KaHv::ClassVersionEnum form = readVersion(deleting);
    versionForm_ = form;
    deleted_ = deleting;
    if (form == KaHv::kAddedVersion) {
        defaultAt_ = cursor_.tell();
        skipDefault();
    }
    // A conversion also gets deleted values, marked by deleted_; in a plain walk they are passed
    // together with their filter data.
    if (convertorMode_) {
        announce();
        return true;
    }
    if (deleting) {
        skipFilterData();
        type_ = KaHv::kNoType;
        return false;
    }
    announce();
    return true;
}

void KaHvBinarySchemaIteratorImpl::tableProcessing()
{
    const std::uint8_t flags = cursor_.u8();
    // Copied first, because pushState moves the frame away and the new one does not take over its
    // table type.
    std::string type = current_.tableType;
    pushState();
    if (flags & kTableFromQueue) {
        if (tableQueue_.empty())
            violation(L"Schema violation: a table without a queued name");
        // Names leave the queue in the order in which they were fed back.
        current_.tableType = tableQueue_.front();
        tableQueue_.erase(tableQueue_.begin());
    } else {
        current_.tableType = std::move(type);
        // A table type of Layer becomes LayerTable.
        if (flags & kTableContextData)
            current_.tableType += "Table";
    }
}

// An offset must lie ahead of the cursor, so skipping a body cannot lead backwards into a loop.
// The end of the scheme itself is accepted.
std::uint64_t KaHvBinarySchemaIteratorImpl::forwardOffset()
{
    const std::uint64_t offset = cursor_.u64();
    if (offset <= cursor_.tell() || offset > cursor_.size())
        violation(L"Schema violation: an end offset out of place");
    return offset;
}

// Expects the array's own body start on top of callStack_ and its frame in current_, and removes
// both.
void KaHvBinarySchemaIteratorImpl::leaveArrayAt(std::uint64_t endOffset)
{
    if (endOffset <= callStack_.back() || endOffset > cursor_.size())
        violation(L"Schema violation: an end offset out of place");
    callStack_.pop_back();
    cursor_.seek(endOffset);
    popState();
}
