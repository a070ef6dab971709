// Values fed back to the binary schema iterator, and its value cache.
#include "host/root/KaCharMapper.h"
#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"
#include "hv/schema/SchemeFormat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace SchemeFormat;

// Compares entries in their stored order. Doubles are compared by their bytes, so a NaN equals
// itself and a state that holds one can still be found to repeat.
bool IterationState::operator==(const IterationState& other) const
{
    const auto same = [](const Entry& a, const Entry& b) {
        return a.key == b.key && a.folded == b.folded && a.value.kind == b.value.kind &&
               a.value.integer == b.value.integer && a.value.count == b.value.count &&
               std::memcmp(a.value.doubles, b.value.doubles, sizeof a.value.doubles) == 0;
    };
    // Comparing the queue by its size is enough: names are added only when a value is fed back, so
    // between iterations without values it can only lose names at the front.
    if (queued != other.queued || caches.size() != other.caches.size())
        return false;
    for (std::size_t i = 0; i < caches.size(); ++i) {
        if (!std::equal(caches[i].begin(), caches[i].end(), other.caches[i].begin(), other.caches[i].end(),
                        same))
            return false;
    }
    return true;
}

// Looks from the innermost map outwards, so a nearer value hides an outer one of the same name,
// and returns null if there is none. The pointer leads into a vector and holds only until an entry
// is added to that map.
const KaHvCacheValue* KaHvBinarySchemaIteratorImpl::findInValueCache(std::uint16_t key) const
{
    for (std::size_t m = cacheDepth_; m-- > 0;) {
        // Counted here and turned into quiet work by countQuietWork, so that lookups in large
        // caches are limited too.
        scannedEntries_ += caches_[m].size();
        for (const CacheEntry& entry : caches_[m]) {
            if (entry.key == key)
                return &entry.value;
        }
    }
    return nullptr;
}

// Finds or adds the entry in the map of the current frame, which gets a map only at its first
// write. Since popState folds the maps of inner frames away, the map of the current frame is the
// last one in use.
KaHvCacheValue& KaHvBinarySchemaIteratorImpl::ownCacheEntry(std::uint16_t key)
{
    if (!current_.ownCache) {
        if (caches_.size() == cacheDepth_)
            caches_.emplace_back();
        // A spare map from an earlier frame is reused, so its old entries must go.
        caches_[cacheDepth_++].clear();
        current_.ownCache = true;
    }
    CacheMap& map = caches_[cacheDepth_ - 1];
    scannedEntries_ += map.size();
    for (CacheEntry& entry : map) {
        if (entry.key == key)
            return entry.value;
    }
    map.push_back({key, false, {}});
    return map.back().value;
}

// Moves the values of a closing frame to the bottom map, where lookups come last. If an inner
// class cached 3 under a name and closed, the name still gives 3 unless an open frame holds its
// own value. An entry already there is replaced only if it was folded too.
void KaHvBinarySchemaIteratorImpl::foldOwnCache()
{
    CacheMap& own = caches_[--cacheDepth_];
    CacheMap& bottom = caches_[0];
    scannedEntries_ += own.size() * (bottom.size() + own.size());
    for (const CacheEntry& entry : own) {
        auto held = std::find_if(bottom.begin(), bottom.end(),
                                 [&](const CacheEntry& e) { return e.key == entry.key; });
        if (held == bottom.end())
            bottom.push_back({entry.key, true, entry.value});
        else if (held->folded)
            held->value = entry.value;
    }
    own.clear();
}

// Call it after the cached name has been read, as the mark is the byte behind that name.
void KaHvBinarySchemaIteratorImpl::cacheFlags(std::uint8_t flags)
{
    if (flags & kCached)
        current_.isArrayLength = cursor_.u8() == 1;
}

// Reads the filter data that follows the element and acts on the value: it may be cached, added to
// a sum, end a break array or pick a table name.
void KaHvBinarySchemaIteratorImpl::filterData(const std::int64_t& value)
{
    const std::uint8_t flags = cursor_.u8();
    lastCached_ = 0;
    if (flags & kCached) {
        const std::uint16_t name = cursor_.u16();
        lastCached_ = name;
        if (flags & kSum) {
            SchemaStackFrameBin* below = frames_.empty() ? nullptr : &frames_.back();
            // A summed value also tells how many iterations to pass before the next one. With
            // nextSumIndex at 0, a 4 in iteration 0 moves it to 5; a -3 in iteration 5 then brings
            // the sum to 7 and the index to 9.
            if (below && current_.iteration == below->nextSumIndex) {
                // In unsigned arithmetic, which wraps where the signed would overflow on crafted values.
                const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
                below->nextSumIndex += std::uint32_t(magnitude + 1);
                ++below->sumCount;
                KaHvCacheValue& sum = ownCacheEntry(name);
                const std::uint64_t start =
                    sum.kind == KaHvCacheValue::kInteger ? std::uint64_t(sum.integer) : 0;
                sum = {};
                sum.kind = KaHvCacheValue::kInteger;
                sum.integer = std::int64_t(start + magnitude);
            }
        } else {
            KaHvCacheValue& entry = ownCacheEntry(name);
            entry = {};
            entry.kind = KaHvCacheValue::kInteger;
            entry.integer = value;
        }
        cacheFlags(flags);
    }
    // Only noted here: elementRecord leaves the array at its next element, or arrayBreakProcessing
    // ends it at the end record.
    if ((flags & kBreak) && current_.arrayLengthName == 0 && value == current_.breakValue)
        current_.breakReached = true;
    if (flags & kTableQueue) {
        // The value is an index from 1 into the names cached so far: 1 picks tableCache_[0], and 0
        // is an error.
        if (value < 1 || std::uint64_t(value) > tableCache_.size())
            throw KaError(eInvalidInput, L"Value not found");
        tableQueue_.push_back(tableCache_[std::size_t(value - 1)]);
    }
}

void KaHvBinarySchemaIteratorImpl::filterDataDouble(const double& value)
{
    filterData3d(value, 0.0, 0.0);
}

void KaHvBinarySchemaIteratorImpl::filterData2d(const double& x, const double& y)
{
    filterData3d(x, y, 0.0);
}

// Serves one, two or three doubles. The number that counts is taken from type_, so type_ must
// still be that of the announced element; getDefaultDouble later uses it to limit the axis.
void KaHvBinarySchemaIteratorImpl::filterData3d(const double& x, const double& y, const double& z)
{
    lastCached_ = 0;
    const std::uint8_t flags = cursor_.u8();
    if (flags == 0)
        return;
    if (!(flags & kCached))
        throw KaError(L"KaGe3d can be only cached");
    KaHvCacheValue& entry = ownCacheEntry(cursor_.u16());
    entry = {};
    entry.kind = KaHvCacheValue::kDoubles;
    entry.doubles[0] = x;
    entry.doubles[1] = y;
    entry.doubles[2] = z;
    switch (type_) {
    case KaHv::kPoint2d:
    case KaHv::kVector2d: entry.count = 2; break;
    case KaHv::kPoint3d:
    case KaHv::kVector3d:
    case KaHv::kScale3d: entry.count = 3; break;
    default: entry.count = 1;
    }
    cacheFlags(flags);
}

// Keeps a string for later table elements: as the table type of this frame, as the next entry for
// index lookups, or both.
void KaHvBinarySchemaIteratorImpl::filterData(const KaString& value)
{
    lastCached_ = 0;
    const std::uint8_t flags = cursor_.u8();
    if (flags & kTableName)
        current_.tableType = KaCharMapper::unicodeToUtf8(value);
    if (flags & kTableCache)
        tableCache_.push_back(KaCharMapper::unicodeToUtf8(value));
    // The compiler writes the cached name and its mark for a string as for any other element.
    if (flags & kCached) {
        cursor_.u16();
        cursor_.u8();
    }
}

// Computes how many bytes a binary value has: a count from the cache or the scheme, then divided,
// multiplied and limited, in that order. With skipOnly it just moves the cursor past the block,
// without looking up names or changing the cache.
std::uint32_t KaHvBinarySchemaIteratorImpl::countBytesForHexBinary(bool skipOnly)
{
    std::uint8_t first = cursor_.u8();
    std::uint64_t count = 0;
    std::uint16_t remainderName = 0;
    const bool counted = first & kCountMarker;
    if (counted) {
        const std::uint8_t mode = cursor_.u8();
        auto cached = [&](std::uint16_t name) -> std::uint64_t {
            const KaHvCacheValue* value = findInValueCache(name);
            if (!value)
                throw KaError(L"Value not found");
            return std::uint32_t(value->getInt64());
        };
        if (mode == kCountNamed) {
            remainderName = cursor_.u16();
            count = skipOnly ? 0 : cached(remainderName);
        } else if (mode == kCountFixed) {
            count = std::uint32_t(cursor_.i64());
        } else if (mode == kCountProduct) {
            // The product is formed in 64 bits and cut to 32, so 65536 by 65536 gives 0.
            const std::uint16_t a = cursor_.u16(), b = cursor_.u16();
            count = skipOnly ? 0 : std::uint32_t(cached(a) * cached(b));
        } else {
            throw KaError(L"Can't get count bytes. Check scheme.");
        }
        // After a count block a second byte holds the adjust flags; without one, the first byte
        // holds them itself.
        first = cursor_.u8();
    }
    // Adjust values written without a count block are passed over, so that the walk stays in step.
    if (first & kReduce) {
        const auto divisor = std::uint32_t(cursor_.i64());
        if (counted && !skipOnly) {
            if (divisor == 0)
                throw KaError(eInvalidInput, L"Schema violation: a byte count divided by zero");
            count /= divisor;
        }
    }
    if (first & kIncrease) {
        const auto factor = std::uint32_t(cursor_.i64());
        if (counted)
            count = std::uint32_t(count * factor);
    }
    if (first & kLimit) {
        const auto limit = std::uint32_t(cursor_.i64());
        if (counted && !skipOnly) {
            // The rest goes back under the count's name for the next iteration. A count of 300
            // with a limit of 127 gives 127, 127 and 46; the last one fits the limit and ends the
            // array.
            if (count > limit) {
                KaHvCacheValue& rest = ownCacheEntry(remainderName);
                rest = {};
                rest.kind = KaHvCacheValue::kInteger;
                rest.integer = std::int64_t(count - limit);
                count = limit;
            } else {
                current_.breakReached = true;
            }
        }
    }
    // announce() does not pay for a binary value, because its count is known only here.
    if (counted && !skipOnly && count != 0)
        payQuietWork();
    return std::uint32_t(count);
}

// Name and axis are read before the lookup, so the cursor ends behind them even if the name is not
// cached and found becomes false. An axis beyond the stored doubles gives 0.0 with found still
// true.
double KaHvBinarySchemaIteratorImpl::getDefaultDouble(bool& found)
{
    found = cursor_.u8() != 0;
    if (!found)
        return 0.0;
    const std::uint16_t name = cursor_.u16();
    const std::uint8_t axis = cursor_.u8();
    const KaHvCacheValue* value = findInValueCache(name);
    if (!value) {
        found = false;
        return 0.0;
    }
    std::uint8_t count = 0;
    const double* doubles = value->getDoubles(count);
    return axis < count ? doubles[axis] : 0.0;
}

// Passes the filter data of a deleted value, whose flags must not act on the cache. It has to
// follow the layout that the filter methods and getDefaultDouble read.
void KaHvBinarySchemaIteratorImpl::skipFilterData()
{
    switch (type_) {
    case KaHv::kBytes: countBytesForHexBinary(true); return;
    case KaHv::kNoData:
    case KaHv::kTable:
    case KaHv::kNoType: return;
    case KaHv::kDoubleWithDefault:
        if (cursor_.u8() != 0)
            cursor_.skip(kCachedNameBytes);
        break;
    default: break;
    }
    if (cursor_.u8() & kCached)
        cursor_.skip(kCachedNameBytes);
}

// Name indexes belong to one scheme, so the table of the current frame's scheme is used.
std::string_view KaHvBinarySchemaIteratorImpl::currentElementNameText() const
{
    return schemes_[current_.scheme]->elementNames.nameOf(elementName_);
}
