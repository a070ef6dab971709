#pragma once

#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

#include <utility>
#include <vector>

/// The iterator of a class-version conversion: it reports the version marks of its scheme instead of
/// acting on them, announces class references without entering them, and marks after each step what
/// kind of structure it passed, so that a convertor can walk two layouts of a class side by side.
/// Threads and failures as for the iterator it extends.
class KaHvConvertorIterator : public KaHvBinarySchemaIteratorImpl {
public:
    KaHvConvertorIterator();

    void init(const KaAnsiString& className, KaDbHostAppServices* services);
    void step() { stepToNextSchemaItem(); }
    void stepToNextSchemaItem();

    /// 0 after an element, 1 after an array begin or a condition that does not hold, 2 after an array
    /// end, a condition that holds, a condition end or a skipped conditional block.
    std::uint32_t structureMark() const { return structureMark_; }
    /// Where the walk stands in its scheme.
    std::uint64_t schemePosition() const { return cursor_.tell(); }
    bool skippedByVersion() const { return skippedByVersion_; }
    KaHv::ClassVersionEnum savedVersionForm() const { return savedVersionForm_; }

    /// The most iterations that any one array may take; past them a step throws `KaError` "More array
    /// elements than the stored stream can hold". A conversion gives the current side the bits of the
    /// stored stream: there every counted element of an array was filed, each in one bit at least.
    void limitIterations(std::uint64_t most) { iterationLimit_ = most; }

    /// Writes the default of the current item and feeds it back: with `fromSchema` the one that follows
    /// its version mark, else the type's zero. A class reference is entered instead.
    void writeDefaultValue(KaDwgR21FileSplitStream& filer, bool fromSchema);

private:
    bool arrayBegin();
    bool arrayEnd();
    bool conditionBegin();
    void conditionEnd();
    void skipBlock(std::uint8_t op);
    void evaluate(std::uint16_t name, std::int64_t tested, std::uint8_t op);

    std::uint64_t iterationLimit_ = UINT64_MAX;
    std::uint32_t structureMark_ = 0;
    bool skippedByVersion_ = false;
    KaHv::ClassVersionEnum savedVersionForm_ = KaHv::kNoVersion;
    // The version form of each open array, with the frame depth it was entered at.
    std::vector<std::pair<std::size_t, KaHv::ClassVersionEnum>> arrayVersions_;
    FieldValue default_;
};
