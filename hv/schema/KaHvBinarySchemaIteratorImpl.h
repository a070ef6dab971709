#pragma once

#include "host/drawing/KaDb.h"
#include "host/root/KaString.h"
#include "hv/module/KaHvTypes.h"
#include "hv/schema/ClassVersion.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "hv/schema/SchemeCursor.h"

#include <memory>
#include <string>
#include <vector>

class KaDwgR21FileSplitStream;

/// A value cached under a condition name while a class is walked.
struct KaHvCacheValue {
    enum Kind { kInteger = 0, kDoubles = 1, kEmpty = 2 };
    std::int64_t integer = 0;
    double doubles[3] = {};
    std::uint8_t count = 0;
    Kind kind = kEmpty;

    /// Throws "Current type is double" unless the value is an integer.
    std::int64_t getInt64() const;
    /// Throws "Current type is integer" unless the value holds doubles.
    const double* getDoubles(std::uint8_t& count) const;
};

/// One nesting level of a walk: the walked class, a class entered, a table, a condition or an array.
struct SchemaStackFrameBin {
    std::int64_t breakValue = 0;
    std::uint32_t iteration = 0;
    std::uint32_t arrayLength = 0;
    std::uint32_t conditionValue = 0;
    std::uint32_t nextSumIndex = 0;
    std::uint32_t sumCount = 0;
    std::uint16_t arrayLengthName = 0;
    std::uint16_t conditionName = 0;
    std::uint16_t elementName = 0;
    bool ownCache = false;
    bool breakReached = false;
    bool isArrayLength = false;
    bool isArrayFrame = false;
    std::uint8_t scheme = 0;
    std::uint16_t classVersion = 0;
    std::uint16_t dataClassVersion = 0;
    /// Values announced when the array's iteration began, to tell an iteration that reads nothing.
    std::uint64_t announcedAtIteration = 0;
    /// Of the iterations that read nothing, since the last that read a value: what the value caches held
    /// after one of them, and how many followed it, to find where they come round again.
    std::shared_ptr<const struct IterationState> emptyMark;
    std::uint32_t sinceEmptyMark = 0;
    std::uint32_t emptyMarkSpan = 1;
    std::string tableType;
    /// A directory key of the manager, or empty.
    std::string_view className;
};

/// The cached values and the queued table names after an array iteration.
struct IterationState {
    struct Entry {
        std::uint16_t key;
        bool folded;
        KaHvCacheValue value;
    };
    std::vector<std::vector<Entry>> caches;
    std::size_t queued = 0;

    /// Doubles bit for bit.
    bool operator==(const IterationState& other) const;
};

/// Walks the records of one class of a binary scheme and announces, one step at a time, the values that
/// the class writes, in their order. The user reads each value from its own data and feeds it back,
/// and the fed values decide conditions, array lengths and byte counts further on.
///
/// Each iterator has its own cursor over the immutable loaded schemes, so iterators on any threads walk
/// at once. One iterator belongs to one thread. Every failure is a `KaError`; after one, the iterator is
/// used again only through `init`. Walks are bounded: nesting deeper than 256, a class without its end,
/// end offsets that lead backwards, an iteration that announces nothing in an array that only a break
/// ends, and a walk that goes through millions of records more than its values of data pay for are
/// refused; a counted array passes over the rounds of iterations announcing nothing that would repeat.
class KaHvBinarySchemaIteratorImpl {
public:
    /// A version of 30 or less throws code 42.
    explicit KaHvBinarySchemaIteratorImpl(KaDb::DwgVersion version = KaDb::kDHL_CURRENT);

    /// Takes the module's "KARX_SCHEMA_MANAGER" unless a manager was given, loads the base scheme when
    /// none is held, and starts a walk of the class.
    void init(const KaAnsiString& className, KaDbHostAppServices* services);
    void setSchemaManager(KaSmartPtr<SchemaManagerImpl> manager) { manager_ = std::move(manager); }
    void setDwgVersion(KaDb::DwgVersion version) { dwgVersion_ = version; }
    KaDb::DwgVersion dwgVersion() const { return dwgVersion_; }

    void step();
    void stepToNextSchemaItem() { step(); }
    bool done() const { return done_; }
    KaHv::TypesEnum currentElementType() const { return type_; }
    std::uint16_t currentElementName() const { return elementName_; }
    std::uint32_t stackDepth() const { return std::uint32_t(frames_.size()); }
    std::size_t callDepth() const { return callStack_.size(); }
    const SchemaStackFrameBin& currentFrame() const { return current_; }
    /// Outermost first.
    const SchemaStackFrameBin& stackedFrame(std::size_t i) const { return frames_[i]; }
    /// The class of the outermost frame; the walked class when nothing is stacked.
    std::string_view outermostClassName() const;

    bool isCondition() const { return current_.conditionName != 0; }
    std::uint32_t conditionValue() const { return current_.conditionValue; }
    bool isArray() const { return current_.isArrayFrame && current_.arrayLengthName != 0; }
    std::uint32_t arrayLength() const { return current_.arrayLength; }
    bool isArrayLength() const { return current_.isArrayLength; }
    /// The condition name under which the last value fed back was cached; 0 when it was not, or was no
    /// integer.
    std::uint16_t lastCachedName() const { return lastCached_; }
    std::uint16_t classVersion() const { return current_.classVersion; }
    std::uint16_t getClassVersionFor(const KaAnsiString& className) const;
    void setClassVersion(std::uint16_t version) { current_.dataClassVersion = version; }

    bool isArrayStackEmpty() const { return arrayStack_.empty(); }
    std::uint32_t getArrayStackTop() const { return arrayStack_.back(); }
    void popArrayStack() { arrayStack_.pop_back(); }

    /// Integers are given extended as `FieldValue` holds them; ids and handles as their handle values.
    void filterData(const std::int64_t& value);
    void filterDataDouble(const double& value);
    void filterData2d(const double& x, const double& y);
    void filterData3d(const double& x, const double& y, const double& z);
    void filterData(const KaString& value);
    /// The byte count of a binary value; once per value.
    std::uint32_t binaryDataLength() { return countBytesForHexBinary(false); }
    /// Before a double with default is read: the default it is stored against.
    double getDefaultDouble(bool& found);
    /// Passes the trailing flags of the current element without feeding a value.
    void skipFilterData();
    /// Reads the current item's value from `stream`, laid out as a scheme holds it (a default after a
    /// version mark), and with `filter` feeds it back, trailing flags and all. With `platformStrings` a
    /// binary value's count block is passed too; a scheme holds no bytes of one. A class reference is
    /// entered instead.
    void skipValue(SchemeCursor& stream, const bool& platformStrings, const bool& filter);
    /// The same on a filer, whose value is read as the object filed it; the first flag has no effect.
    void skipValue(KaDwgR21FileSplitStream& filer, const bool& platformStrings, const bool& filter);
    /// The number of the scheme that the walk reads.
    std::uint8_t getCurrentSchemeNum() const { return boundScheme_; }
    /// The scheme that the walk reads, standing at the default that follows the current item's version
    /// mark, or where the walk stands when the item has none. A copy: reading it moves the walk nowhere.
    SchemeCursor getCurrentScheme() const;
    /// In convertor mode: enters the class of the reference announced.
    void enterClass();

    /// In convertor mode an element with a version mark is announced whether or not the layout holds
    /// it, and a class reference is announced as an item of type 0 instead of being entered.
    void setConvertorMode(bool on) { convertorMode_ = on; }
    /// Of the last version mark.
    KaHv::ClassVersionEnum versionForm() const { return versionForm_; }
    /// The 15-bit version of the last version mark.
    std::uint16_t versionNumber() const { return versionNumber_; }
    /// Whether the layout of this scheme no longer holds the element announced.
    bool isDeleted() const { return deleted_; }
    /// The default that follows an added element's mark; the type's zero without one.
    void readDefault(struct FieldValue& value) const;
    /// The name of the element announced, as its scheme spells it.
    std::string_view currentElementNameText() const;

protected:
    enum ArrayResult : std::uint8_t { kArrayEntered = 0, kArrayAbsent = 1, kArrayEmpty = 2 };

    void findType(std::string_view name);
    /// Makes scheme `number` the one the walk reads, keeping the position; throws `KaError_InvalidIndex`
    /// for a number not held.
    void setCurrentSchemeNum(std::uint8_t number);
    void pushState();
    void popState();
    bool elementRecord(std::uint8_t kind);
    bool subobjectRecord(bool hasVersion);
    bool valueRecord(KaHv::TypesEnum type, bool hasVersion);
    bool conditionRecord();
    ArrayResult arrayRecord();
    /// Whether the array ended.
    bool arrayBreakProcessing();
    /// After an iteration of a counted array that read nothing: passes over the iterations that would only
    /// repeat the ones before, and answers whether the array ended. Throws for an array that only a break
    /// ends.
    bool passRepeatedIterations();
    /// Adds to the work that reads no data; throws when it is more than the values read so far pay for.
    void countQuietWork(std::uint64_t units);
    /// A value that reads data pays for some of that work.
    void payQuietWork();
    /// Announces the value of the current type.
    void announce();
    /// With `pop` leaves the array; else goes back to the first byte of its body for the next iteration.
    void gotoNextIteration(bool pop);
    void markProccesing();
    /// The end of a class: the walk is done, or goes back to where the class was entered.
    void endClassProcessing();
    /// Goes back to the position on top of the call stack and drops it.
    void popCallStack();
    void leaveArrayAt(std::uint64_t endOffset);
    std::uint64_t forwardOffset();
    bool ownerProcessing(std::string_view owner, bool expected) const;
    bool conditionOperationProcessing(std::int64_t value, std::uint8_t op);
    void skipOperands(std::uint8_t op);
    void skipDefault();
    void passSchemeValue(SchemeCursor& stream) const;
    void readSchemeValue(SchemeCursor& cursor, struct FieldValue& value) const;
    KaHv::ClassVersionEnum readVersion(bool& deleting);
    std::uint32_t countBytesForHexBinary(bool skipOnly);
    void tableProcessing();

    const KaHvCacheValue* findInValueCache(std::uint16_t key) const;
    KaHvCacheValue& ownCacheEntry(std::uint16_t key);
    void foldOwnCache();
    void cacheFlags(std::uint8_t flags);

    using CacheEntry = IterationState::Entry;
    using CacheMap = std::vector<CacheEntry>;

    KaSmartPtr<SchemaManagerImpl> manager_;
    std::vector<std::shared_ptr<const LoadedScheme>> schemes_;
    SchemeCursor cursor_;
    // No scheme is bound: a manager holds 255 at most, numbered from 0.
    static constexpr std::uint8_t kNoScheme = 0xFF;
    std::uint8_t boundScheme_ = kNoScheme;

    std::vector<std::uint32_t> arrayStack_;
    std::vector<std::uint64_t> callStack_;
    // Maps in use are [0, cacheDepth_); the rest keep their capacity for later frames.
    std::vector<CacheMap> caches_;
    std::size_t cacheDepth_ = 0;
    std::vector<std::string> tableCache_, tableQueue_;
    std::vector<SchemaStackFrameBin> frames_;
    SchemaStackFrameBin current_;
    std::string rootName_;

    KaHv::TypesEnum type_ = KaHv::kNoType;
    std::uint16_t elementName_ = 0;
    std::uint16_t lastCached_ = 0;
    std::uint8_t compareFlags_ = 0;
    std::uint64_t announced_ = 0;
    std::uint64_t quietWork_ = 0;
    // Cached values looked through, not yet added to the work; lookups are const.
    mutable std::uint64_t scannedEntries_ = 0;
    std::uint64_t defaultAt_ = 0;
    KaHv::ClassVersionEnum versionForm_ = KaHv::kNoVersion;
    std::uint16_t versionNumber_ = 0;
    bool deleted_ = false;
    bool convertorMode_ = false;
    // In convertor mode: the class of the reference announced, entered by the convertor.
    std::string_view pendingClass_;
    bool done_ = true;
    KaDb::DwgVersion dwgVersion_;
};
