/*
 * Stores and reads back the header that says where in a schema walk a changed value belongs.
 * writeDiff records the target's element name, its stacked frames and an entry kind that decides
 * how array positions are stored, and getNext parses the same fields in the same order. matches
 * then tells whether a base walk has reached that place. Writer and reader must change together,
 * since the fields are known by their order alone.
 */
#include "hv/schema/DiffEntry.h"

#include "host/drawing/KaDwgFileSplitStream.h"

namespace {

// Stored as a byte in the header, where it selects what follows: nothing, one iteration, or a
// counted path of iterations.
enum EntryKind : std::uint8_t { kPlain = 0, kSameArray = 1, kOtherArray = 2, kNested = 3 };

template <class T>
void putLittle(KaDwgR21FileSplitStream& out, T value)
{
    std::uint8_t bytes[sizeof(T)];
    halvex::storeLittle(bytes, value);
    out.wrBytes(bytes, sizeof bytes);
}

template <class T>
T getLittle(KaDwgR21FileSplitStream& in)
{
    std::uint8_t bytes[sizeof(T)];
    in.rdBytes(bytes, sizeof bytes);
    return halvex::loadLittle<T>(bytes);
}

// An array among the stacked frames outranks the rest, because a single iteration can't name the
// place then and the whole path is needed. Otherwise the current frame decides.
std::uint8_t entryKindOf(const KaHvBinarySchemaIteratorImpl& target, const KaHvBinarySchemaIteratorImpl& base)
{
    for (std::size_t i = 0; i < target.stackDepth(); ++i) {
        if (target.stackedFrame(i).arrayLengthName != 0)
            return kNested;
    }
    const SchemaStackFrameBin& n = target.currentFrame();
    const SchemaStackFrameBin& b = base.currentFrame();
    if (n.arrayLengthName != 0)
        return b.arrayLengthName == n.arrayLengthName ? kSameArray : kOtherArray;
    // A frame without a length name can still have an iteration above 0. It is stored only if the
    // base's frame has no length name either.
    if (n.iteration == 0)
        return kPlain;
    return b.arrayLengthName == 0 ? kSameArray : kPlain;
}

} // namespace

bool writeDiff(KaDwgR21FileSplitStream& out, const KaHvBinarySchemaIteratorImpl& target,
               const KaHvBinarySchemaIteratorImpl& base)
{
    if (target.currentElementName() == 0)
        return false;
    putLittle(out, target.currentElementName());
    const std::uint32_t depth = target.stackDepth();
    putLittle(out, std::uint8_t(depth));
    for (std::size_t i = 0; i < depth; ++i) {
        putLittle(out, target.stackedFrame(i).elementName);
        out.wrUInt8(target.stackedFrame(i).scheme);
    }
    const std::uint8_t kind = entryKindOf(target, base);
    out.wrUInt8(kind);
    if (kind == kSameArray || kind == kOtherArray) {
        putLittle(out, target.currentFrame().iteration);
    } else if (kind == kNested) {
        putLittle(out, std::uint8_t(depth + 1));
        putLittle(out, target.currentFrame().iteration);
        // Iterations go out innermost first. With stacked iterations 4 and 1 and a current one of
        // 7, the stream holds 3, 7, 1, 4; getNext inserts each at the front and ends with 4, 1, 7.
        for (std::size_t i = depth; i-- > 0;)
            putLittle(out, target.stackedFrame(i).iteration);
    }
    return true;
}

void DiffEntry::getNext(KaDwgR21FileSplitStream& filer)
{
    indexPath.clear();
    frameNames.clear();
    frameSchemes.clear();
    elementName = getLittle<std::uint16_t>(filer);
    depth = getLittle<std::uint8_t>(filer);
    for (unsigned i = 0; i < depth; ++i) {
        frameNames.push_back(getLittle<std::uint16_t>(filer));
        // The cast drops a sign before widening to 16 bits: a scheme of 200 read as -56 is held as
        // 200 again and can equal the frame's scheme in matches.
        frameSchemes.push_back(std::uint8_t(filer.rdInt8()));
    }
    entryKind = filer.rdUInt8();
    if (entryKind == kSameArray || entryKind == kOtherArray) {
        // Held one above the stored iteration, so iteration 0 becomes 1; matches subtracts it
        // again. Other kinds leave index as it was, and matches ignores it for them.
        index = getLittle<std::uint32_t>(filer) + 1;
    } else if (entryKind == kNested) {
        const std::uint8_t count = getLittle<std::uint8_t>(filer);
        for (unsigned i = 0; i < count; ++i)
            indexPath.insert(indexPath.begin(), getLittle<std::int32_t>(filer));
    }
    consumed = false;
}

void DiffEntry::clear()
{
    index = 0;
    elementName = 0;
    depth = 0;
    entryKind = 0;
    consumed = true;
    indexPath.clear();
    frameNames.clear();
    frameSchemes.clear();
}

bool DiffEntry::matches(const KaHvBinarySchemaIteratorImpl& base) const
{
    // The stored depth is one byte, so the size of frameNames is compared with the full depth too:
    // a base depth of 257 would pass as 1 in the first test but fails the second.
    if (consumed || base.currentElementName() != elementName || std::uint8_t(base.stackDepth()) != depth ||
        base.stackDepth() != frameNames.size())
        return false;
    for (std::size_t i = 0; i < depth; ++i) {
        if (base.stackedFrame(i).elementName != frameNames[i] ||
            base.stackedFrame(i).scheme != frameSchemes[i])
            return false;
    }
    switch (entryKind) {
    case kPlain: return true;
    case kSameArray:
    case kOtherArray: return base.currentFrame().iteration == index - 1;
    case kNested:
        // The path's count is read separately from the depth, so its size is checked before
        // indexing. The last member belongs to the current frame, the ones before it to the
        // stacked frames from 0 up.
        if (indexPath.size() != std::size_t(depth) + 1 ||
            std::uint32_t(indexPath.back()) != base.currentFrame().iteration)
            return false;
        for (std::size_t i = 0; i < depth; ++i) {
            if (std::uint32_t(indexPath[i]) != base.stackedFrame(i).iteration)
                return false;
        }
        return true;
    // A kind byte outside the enumeration matches no position.
    default: return false;
    }
}
