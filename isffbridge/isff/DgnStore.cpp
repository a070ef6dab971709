#include "isffbridge/isff/DgnStore.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"

#include <algorithm>

namespace {

constexpr std::size_t kUnstoredBytes = 4;
/// Words 2-17, the display header, and the bytes not stored.
constexpr std::size_t kPrefixBytes = 32 + kUnstoredBytes;
/// Where, in those, the index to attributes counts its words from: just after the index word.
constexpr std::size_t kIndexBase = 28;
/// The smallest entry: the id and an empty name.
constexpr std::uint64_t kEntryEnd = 5;

} // namespace

void CIsffDgnStoreComponent::read(CIsffStream& stream)
{
    // The display header and the unstored bytes are kept as they stand, to be written back.
    const std::uint64_t start = stream.position();
    prefix_.resize(kPrefixBytes);
    stream >> prefix_;
    const std::uint64_t index = prefix_[kIndexBase - 2] | prefix_[kIndexBase - 1] << 8;
    indexAtEnd_ = start + kIndexBase + 2 * index == stream.elementEnd();
    partSize_ = stream.le32();
    dgnStoreId_ = stream.le32();
    appStoreId_ = stream.le32();
    sequenceNumber_ = stream.le32();
    if (sequenceNumber_ == 0) {
        totalSize_ = stream.le32();
        zeroPartSize_ = stream.le32();
        xorCheckSum_ = stream.le32();
    }
    // A part that the end of the file cuts short keeps what there is of it.
    const std::uint64_t end = std::min(stream.elementEnd(), stream.length());
    const std::uint64_t left = end > stream.position() ? end - stream.position() : 0;
    data_.resize(std::min<std::uint64_t>(left, partSize_));
    stream >> data_;
    dataEx_.resize(left - data_.size());
    stream >> dataEx_;
}

void CIsffDgnStoreComponent::write(CIsffOutStream& stream) const
{
    if (prefix_.size() == kPrefixBytes) {
        stream.WriteRecHeader(*this);
        stream << prefix_;
        // An index that pointed at the end follows the end when the data change.
        if (indexAtEnd_)
            stream.setIndexPosition(stream.GetFilePosition() - (kPrefixBytes - kIndexBase));
    } else {
        CDisplayHeaderOnly(static_cast<const CRecHeader&>(*this)).writeDisplayHeader(stream);
        stream.zeros(kUnstoredBytes);
    }
    for (const std::uint32_t value : {partSize_, dgnStoreId_, appStoreId_, sequenceNumber_})
        stream.le32(value);
    if (sequenceNumber_ == 0) {
        for (const std::uint32_t value : {totalSize_, zeroPartSize_, xorCheckSum_})
            stream.le32(value);
    }
    stream << data_ << dataEx_;
}

void CIsffCustLineStyleDef::SetAccordancesCount(int count)
{
    definitions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

const I_dgCustLineStyles::ACCORDANCE& CIsffCustLineStyleDef::GetAccordanceAt(int index) const
{
    current_ = definitions_[isff::checkedIndex(definitions_, index)];
    return current_;
}

void CIsffCustLineStyleDef::SetAccordanceAt(int index, const ACCORDANCE& accordance)
{
    definitions_[isff::checkedIndex(definitions_, index)] = accordance;
}

void CIsffCustLineStyleDef::read(CIsffStream& stream)
{
    header_.readDisplayHeader(stream);
    stream.int32();
    // An empty name ends the entries; so does the end of the element.
    while (stream.bytesLeftInElement() >= kEntryEnd) {
        DEFINITION definition;
        definition.id = stream.int32();
        stream >> definition.name;
        if (definition.name.empty())
            break;
        definitions_.push_back(definition);
    }
}

void CIsffCustLineStyleDef::write(CIsffOutStream& stream) const
{
    CDisplayHeaderOnly header(header_);
    header.setHeaderWord(headerWord());
    header.writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.int32(0);
    for (const DEFINITION& definition : definitions_) {
        // An empty name marks the end of the entries: this one and all after it would be lost.
        if (definition.name.empty())
            throw KaError(eInvalidInput,
                          "a line-style name is empty, which ends the names in the design format");
        stream << definition.id << definition.name;
    }
    const std::uint64_t used = stream.GetFilePosition() - lengthAt - 4;
    if (used + kEntryEnd > kEntryArea)
        throw KaError(eInvalidInput, "the line-style names do not fit their area");
    stream.patchInt(lengthAt, static_cast<std::uint32_t>(used));
    stream.zeros(kEntryArea - used);
    stream.WriteAttributes(header);
}
