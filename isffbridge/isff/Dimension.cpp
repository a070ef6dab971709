/*
 * Translates between the interface's view of a dimension and the packed words, points and option
 * blocks its record holds. Two flag sets are scattered over four stored words; tables of bit runs
 * drive both directions, so a getter and its setter share one mapping. Point access goes through a
 * checked index, and the points and their custom texts sit in two parallel vectors that
 * SetPointsCount resizes together. It therefore has to run before points are filled in. Whether a
 * custom text or option block is seen depends on present bits, held apart from the values
 * themselves.
 */
#include "isffbridge/isff/Dimension.h"

#include "isffbridge/isff/CheckedIndex.h"
#include "isffbridge/isff/StoredPoints.h"

#include <algorithm>

namespace {

using isff::checkedIndex;

constexpr std::uint16_t kElementClass = 3;

/// The stored words that hold the bits of the interface's flag words.
enum StoredWord { kWordA, kWordB, kWordC, kTextFlags };

/// `count` bits from bit `from` of an interface flag word, stored from bit `at` of a stored word.
struct BitRun {
    // A run must fit its stored word, so `at` + `count` stays within 32, within 16 for A and
    // within 8 for the text flags; store() cuts off anything higher.
    int from, count;
    StoredWord word;
    int at;
};

// For example, {2, 3, kWordA, 5} ties flags 2-4 to bits 5-7 of A. The default A of 0xE1 has bits 0
// and 5-7 set, so it contributes 1 + (7 << 2) = 0x1D to the flags. Flags 47 and 55 are absent
// because they are not plain copies.
constexpr BitRun kFlagRuns[] = {
    {0, 2, kWordA, 0},   {2, 3, kWordA, 5},   {5, 1, kWordA, 8},    {6, 4, kWordA, 12},  {10, 1, kWordB, 16},
    {11, 6, kWordB, 19}, {17, 5, kWordB, 27}, {22, 1, kWordB, 0},   {23, 1, kWordB, 3},  {25, 1, kWordB, 6},
    {26, 2, kWordB, 7},  {28, 1, kWordB, 13}, {29, 15, kWordC, 16}, {44, 3, kWordC, 0},  {48, 1, kWordC, 3},
    {49, 2, kWordC, 6},  {51, 1, kWordC, 10}, {52, 1, kWordB, 1},   {53, 2, kWordC, 11}, {56, 1, kWordC, 15},
    {57, 1, kWordB, 4},
};
constexpr int kInvertedFlag = 47; // set when C bit 31 is clear
constexpr int kDoubledFlag = 55;  // read from C bit 14, set into C bits 13 and 14
constexpr std::uint32_t kInvertedBit = 1u << 31;
constexpr std::uint32_t kDoubledRead = 1u << 14;
constexpr std::uint32_t kDoubledBits = 3u << 13;

// Shares the stored words with kFlagRuns. Bit 4 of B is in both tables, as flag 57 there and text
// flag 11 here, so setting either one changes what the other reads.
constexpr BitRun kTextRuns[] = {
    {0, 2, kWordB, 17},    {2, 2, kWordB, 25},     {4, 1, kWordB, 2},  {5, 4, kTextFlags, 0},
    {9, 1, kTextFlags, 5}, {10, 1, kTextFlags, 6}, {11, 1, kWordB, 4}, {12, 2, kWordC, 8},
};

// The lowest `count` bits set: 3 gives 7. The 64-bit type lets a run be shifted up to flag 57
// without losing bits; `count` must be below 64.
constexpr std::uint64_t runMask(int count)
{
    return (std::uint64_t(1) << count) - 1;
}

// Point flags: the mode, two flags, the justification and the texts present.
constexpr std::uint16_t kModeBits = isff::kPointModeBits;
constexpr std::uint16_t kFlag4 = 0x0010;
constexpr std::uint16_t kFlag5 = 0x0020;
constexpr int kJustificationShift = 6;
constexpr std::uint16_t kJustificationBits = 0x00C0;
constexpr std::uint16_t kJustificationHigh = 0x4000;
constexpr int kTextsShift = 8;
constexpr std::uint16_t kTextsBits = 0x3F00;

} // namespace

CIsffDimension::CIsffDimension() : CDispHeader(KaDgElement::kDimension, 1)
{
    SetProperties(kElementClass);
}

CIsffDimension::CIsffDimension(const CRecHeader& header) : CDispHeader(header) {}

// Codes 0 to 2 are the low two bits as they stand. Low 2 with the high bit is 3, and low 3 without
// it is 4. With the high bit set, any other low value reads as 2, so setting that code back stores
// a different pattern.
unsigned CIsffDimension::DimPoint::Flags::textJustification() const
{
    const unsigned low = (word & kJustificationBits) >> kJustificationShift;
    if (word & kJustificationHigh)
        return low == 2 ? 3 : 2;
    return low == 3 ? 4 : low;
}

void CIsffDimension::DimPoint::Flags::setTextJustification(unsigned code)
{
    // Indexed by code. Code 3 becomes 0x4080 in the word and code 4 becomes 0x00C0, the patterns
    // textJustification() turns back into 3 and 4.
    static constexpr struct {
        unsigned low;
        bool high;
    } kCodes[] = {{0, false}, {1, false}, {2, false}, {2, true}, {3, false}};
    if (code >= std::size(kCodes))
        return;
    word = static_cast<std::uint16_t>(word & ~(kJustificationBits | kJustificationHigh));
    word = static_cast<std::uint16_t>(word | kCodes[code].low << kJustificationShift |
                                      (kCodes[code].high ? kJustificationHigh : 0));
}

std::uint32_t CIsffDimension::stored(int word) const
{
    switch (word) {
    case kWordA: return flagsA_;
    case kWordB: return flagsB_;
    case kWordC: return flagsC_;
    default: return textFlags_;
    }
}

// A keeps 16 bits although its member is wider, and the text flags keep 8.
void CIsffDimension::store(int word, std::uint32_t value)
{
    switch (word) {
    case kWordA: flagsA_ = value & 0xFFFF; break;
    case kWordB: flagsB_ = value; break;
    case kWordC: flagsC_ = value; break;
    default: textFlags_ = static_cast<std::uint8_t>(value); break;
    }
}

I_dgDimension::FLAGS CIsffDimension::GetFlags() const
{
    FLAGS flags = 0;
    for (const BitRun& run : kFlagRuns)
        flags |= (stored(run.word) >> run.at & runMask(run.count)) << run.from;
    // Stored inverted: a clear bit 31 of C reads as flag 47 set, which is the state of a new
    // dimension.
    if (!(flagsC_ & kInvertedBit))
        flags |= FLAGS(1) << kInvertedFlag;
    if (flagsC_ & kDoubledRead)
        flags |= FLAGS(1) << kDoubledFlag;
    return flags;
}

// Stored bits that belong to no run keep their values, so what the interface cannot express
// survives a change of flags.
void CIsffDimension::SetFlags(FLAGS flags)
{
    for (const BitRun& run : kFlagRuns) {
        const auto mask = static_cast<std::uint32_t>(runMask(run.count) << run.at);
        const auto bits = static_cast<std::uint32_t>((flags >> run.from & runMask(run.count)) << run.at);
        store(run.word, (stored(run.word) & ~mask) | bits);
    }
    flagsC_ = (flags >> kInvertedFlag & 1) ? flagsC_ & ~kInvertedBit : flagsC_ | kInvertedBit;
    // Both bits are written though only bit 14 is read, so bits 13 and 14 end up equal even if
    // they differed before.
    flagsC_ = (flags >> kDoubledFlag & 1) ? flagsC_ | kDoubledBits : flagsC_ & ~kDoubledBits;
}

void CIsffDimension::GetTextSettings(TEXT_SETTINGS& settings) const
{
    settings.width = textWidth_;
    settings.height = textHeight_;
    settings.font = textFont_;
    settings.colour = textColour_;
    // Only bits 0-13 of the caller's flags are replaced; the higher ones stay as passed in, so the
    // caller should initialise them.
    for (const BitRun& run : kTextRuns) {
        const auto mask = static_cast<std::uint32_t>(runMask(run.count) << run.from);
        const auto bits =
            static_cast<std::uint32_t>((stored(run.word) >> run.at & runMask(run.count)) << run.from);
        settings.flags = (settings.flags & ~mask) | bits;
    }
}

void CIsffDimension::SetTextSettings(const TEXT_SETTINGS& settings)
{
    textWidth_ = settings.width;
    textHeight_ = settings.height;
    textFont_ = settings.font;
    textColour_ = settings.colour;
    for (const BitRun& run : kTextRuns) {
        const auto mask = static_cast<std::uint32_t>(runMask(run.count) << run.at);
        const auto bits =
            static_cast<std::uint32_t>((settings.flags >> run.from & runMask(run.count)) << run.at);
        store(run.word, (stored(run.word) & ~mask) | bits);
    }
}

CIsffDimension::DimPoint& CIsffDimension::point(int i)
{
    return points_[checkedIndex(points_, i)];
}

const CIsffDimension::DimPoint& CIsffDimension::point(int i) const
{
    return points_[checkedIndex(points_, i)];
}

// Bits 13 and up of `flags` are left as the caller had them. The returned vertex lives in the
// point vector, so resizing the points can invalidate it.
const HN_VERTEX_A& CIsffDimension::GetPointAt(int i, POINT_FLAGS& flags) const
{
    const DimPoint& stored = point(i);
    flags &= ~POINT_FLAGS(0x1FFF);
    flags |= stored.flags & kModeBits;
    // Texts move from stored bits 8-13 to bits 2-7, and the two flags swap order: a stored word of
    // 0x0120 gives 0x004 for text 0 plus 0x100 for kFlag5, 0x104 in all.
    flags |= POINT_FLAGS((stored.flags & kTextsBits) >> kTextsShift) << 2;
    flags |= (stored.flags & kFlag5) ? 0x100 : 0;
    flags |= (stored.flags & kFlag4) ? 0x200 : 0;
    flags |= POINT_FLAGS(stored.flags.textJustification()) << 10;
    return stored.vertex;
}

void CIsffDimension::SetPointAt(int i, const HN_VERTEX_A& vertex, POINT_FLAGS flags)
{
    DimPoint& stored = point(i);
    stored.vertex = vertex;
    // The justification bits are deliberately not cleared: codes 5 to 7 are refused below, and the
    // point then keeps its old justification.
    unsigned bits = stored.flags & ~(kModeBits | kTextsBits | kFlag4 | kFlag5);
    bits |= flags & kModeBits;
    bits |= (flags >> 2 & 0x3F) << kTextsShift;
    bits |= (flags & 0x100) ? kFlag5 : 0;
    bits |= (flags & 0x200) ? kFlag4 : 0;
    stored.flags = static_cast<std::uint16_t>(bits);
    // Has to follow the assignment of the whole word, which would otherwise put the old
    // justification back.
    stored.flags.setTextJustification(flags >> 10 & 7);
}

// A text whose present bit is clear comes back empty, even if a string is held for it.
void CIsffDimension::GetCustomTextStringsAt(int i, CUSTOM_STRINGS& strings) const
{
    const std::uint16_t present = point(i).flags;
    const CDimText& texts = texts_[checkedIndex(texts_, i)];
    for (int k = 0; k < 6; ++k)
        strings.strings[k] = (present & 1u << (kTextsShift + k)) ? texts.strings[k] : KaString();
}

void CIsffDimension::SetCustomTextStringsAt(int i, const CUSTOM_STRINGS& strings)
{
    // Called only for its index check, so a bad index throws before any text is touched. A string
    // stored here becomes visible once SetPointAt sets its present bit.
    point(i);
    CDimText& texts = texts_[checkedIndex(texts_, i)];
    std::copy(std::begin(strings.strings), std::end(strings.strings), texts.strings);
}

double CIsffDimension::GetOffsetToDimLineAt(int i) const
{
    return point(i).offset;
}

void CIsffDimension::SetOffsetToDimLineAt(int i, double offset)
{
    point(i).offset = offset;
}

// A negative count empties both vectors. Points kept hold their values, and added ones start with
// default members and empty texts.
void CIsffDimension::SetPointsCount(int count)
{
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    points_.resize(size);
    texts_.resize(size);
}

void CIsffDimension::GetOptions(OPTIONS& options) const
{
    // Starting from defaults means absent blocks read as defaults, not as leftovers in the
    // caller's structure or in the held blocks.
    options = OPTIONS();
    const _OPTIONS& held = options_;
    options.present = held.present;
    const auto has = [&](std::uint16_t bit) { return (held.present & bit) != 0; };
    if (has(kTolerance)) {
        std::copy(std::begin(held.tolerance), std::end(held.tolerance), options.tolerance);
        std::copy(std::begin(held.toleranceBytes), std::end(held.toleranceBytes), options.toleranceBytes);
    }
    if (has(kFirstSymbol))
        std::copy(std::begin(held.kind3), std::end(held.kind3), options.first.bytes);
    if (has(kSecondSymbol))
        std::copy(std::begin(held.kind4), std::end(held.kind4), options.second.bytes);
    if (has(kFirstName))
        options.first.name = held.name5.GetString();
    if (has(kSecondName))
        options.second.name = held.name6.GetString();
    if (has(kKind7))
        std::copy(std::begin(held.kind7), std::end(held.kind7), options.kind7);
    if (has(kPrefixSuffix))
        std::copy(std::begin(held.kind8), std::end(held.kind8), options.prefixSuffix);
    if (has(kTermSymbology)) {
        options.termSymbWord = held.kind11Word;
        options.termSymb = held.kind11Value;
    }
    if (has(kTerminators))
        std::copy(std::begin(held.terms), std::end(held.terms), options.terms);
    if (has(kKind9)) {
        std::copy(std::begin(held.kind9Values), std::end(held.kind9Values), options.kind9Values);
        options.kind9Texts[0] = held.kind9Texts[0].text;
        options.kind9Texts[1] = held.kind9Texts[1].text;
    }
}

void CIsffDimension::SetOptions(const OPTIONS& options)
{
    _OPTIONS& held = options_;
    // Replaces the whole set of bits, so a block missing from `options` is switched off while its
    // old values remain held.
    held.present = options.present;
    const auto has = [&](std::uint16_t bit) { return (options.present & bit) != 0; };
    if (has(kTolerance)) {
        std::copy(std::begin(options.tolerance), std::end(options.tolerance), held.tolerance);
        std::copy(std::begin(options.toleranceBytes), std::end(options.toleranceBytes), held.toleranceBytes);
    }
    if (has(kFirstSymbol))
        std::copy(std::begin(options.first.bytes), std::end(options.first.bytes), held.kind3);
    if (has(kSecondSymbol))
        std::copy(std::begin(options.second.bytes), std::end(options.second.bytes), held.kind4);
    if (has(kFirstName))
        held.name5.SetString(options.first.name);
    if (has(kSecondName))
        held.name6.SetString(options.second.name);
    if (has(kKind7))
        std::copy(std::begin(options.kind7), std::end(options.kind7), held.kind7);
    if (has(kPrefixSuffix))
        std::copy(std::begin(options.prefixSuffix), std::end(options.prefixSuffix), held.kind8);
    if (has(kTermSymbology)) {
        held.kind11Word = options.termSymbWord;
        held.kind11Value = options.termSymb;
    }
    if (has(kTerminators))
        std::copy(std::begin(options.terms), std::end(options.terms), held.terms);
}
