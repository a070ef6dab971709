/*
 * Rewrites a filed object from its stored class layout to the current one by walking both layouts
 * side by side. The old iterator runs on the schemes given with the object, the actual one on its
 * own manager, and both share one input and one output filer. The extended data is converted
 * first, then the object's class, each with a fresh init and a first step on both sides. Each
 * round compares the two current items, then copies, skips or adds a value and moves one or both
 * walks. A round without progress, or input left at the end, refuses the conversion.
 */
#include "hv/schema/KaHvObjectConvertor.h"

#include "common/ScopeGuard.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/SchemaText.h"

KA_DEFINE_CLASS(KaHvObjectConvertor, KaRxObject);

namespace {

// Schemes are numbered in one byte from 0, and the iterator keeps 255 to mean that none is bound,
// so 0 to 254 are usable.
constexpr std::size_t kMaxOldSchemes = 255;
constexpr std::size_t kTestClassPrefix = 11;
constexpr std::uint64_t kBitsPerByte = 8;

// Where a walk stands, to refuse a round that moves nothing.
struct WalkPosition {
    std::uint64_t actual, old, in, out;
    std::uint32_t actualDepth, oldDepth;
    bool operator==(const WalkPosition&) const = default;
};

WalkPosition positionOf(const KaHvConvertorIterator& a, const KaHvConvertorIterator& o, KaCalcDiffFiler& in,
                        KaCalcDiffFiler& out)
{
    return {a.schemePosition(), o.schemePosition(), in.tell(), out.tell(), a.stackDepth(), o.stackDepth()};
}

bool isTestClass(const KaAnsiString& name)
{
    // The prefix length must equal that of the literal, 11 characters; a shorter name gives a
    // shorter view and does not match.
    return SchemaText::equalsNoCase(std::string_view(name).substr(0, kTestClassPrefix), "ExTestClass");
}

// A test class has its class version written where its values start, and then written over by them.
void writeClassVersion(std::uint16_t version, KaCalcDiffFiler& out)
{
    const std::uint64_t start = out.tell();
    out.wrInt32(std::int32_t(version));
    out.seek(std::int64_t(start), KaDb::kSeekFromStart);
}

[[noreturn]] void unpaired()
{
    throw KaError(eInvalidInput, L"The stored layout cannot be converted");
}

} // namespace

KaSmartPtr<KaStreamBuf>
KaHvObjectConvertor::convertToActual(KaStreamBuf* stream, const KaArray<KaSmartPtr<KaStreamBuf>>& oldSchemes,
                                     KaDbHostAppServices* services)
{
    if (oldSchemes.size() > kMaxOldSchemes)
        throw KaError(eInvalidInput, L"Too many stored schemes");
    oldIterator = std::make_unique<KaHvConvertorIterator>();
    actualIterator = std::make_unique<KaHvConvertorIterator>();
    auto stored = kaCreate<SchemaManagerImpl>();
    for (const KaSmartPtr<KaStreamBuf>& scheme : oldSchemes)
        stored->addScheme(scheme);
    // Only the old side is given a manager; the actual side has none set, so its init takes the
    // module's.
    oldIterator->setSchemaManager(stored);
    return convertToActualImpl(stream, services);
}

KaSmartPtr<KaStreamBuf> KaHvObjectConvertor::convertToActualImpl(KaStreamBuf* stream,
                                                                 KaDbHostAppServices* services)
{
    KaCalcDiffFiler in, out;
    KaBinaryData buffer, data, strings, ids;
    const KaAnsiString name = initHvFiler(in, buffer, stream, nullptr, false);
    out.openW(data, strings, ids, nullptr);
    // The limit is one iteration per stored bit: a stream of 100 bytes allows 800 in any one
    // array.
    actualIterator->limitIterations(std::uint64_t(stream->length()) * kBitsPerByte);
    inFiler = &in;
    outFiler = &out;
    // Declared after the filers, the guard runs before they are destroyed, so the members do not
    // keep pointers to dead locals even when a walk throws.
    const halvex::ScopeGuard detach([this] { inFiler = outFiler = nullptr; });
    const bool flag = in.rdBool();
    out.wrInt16(std::int16_t(name.size()));
    out.wrBytes(name.data(), std::uint32_t(name.size()));
    out.wrBool(flag);
    // A stream filed without the undo flag carries a marker byte before its extended data.
    if (!flag)
        out.wrUInt8(in.rdUInt8());
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), name}) {
        const bool classPhase = phase == name;
        in.separateIds(classPhase);
        out.separateIds(classPhase);
        actualIterator->init(phase, services);
        oldIterator->init(phase, services);
        if (classPhase && isTestClass(name))
            writeClassVersion(actualIterator->getClassVersionFor(name), out);
        // A round looks at the items already announced, so both sides need a first step before
        // walk.
        actualIterator->step();
        oldIterator->step();
        walk();
    }
    // Bits still unread mean that the old layout did not account for all the stored data.
    if (bitsLeft(in) != 0)
        unpaired();
    out.close();
    // The result starts with the split value, least significant byte first, and the data follows
    // it.
    std::vector<std::uint8_t> bytes(kSplitValueSize + data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), out.splitValue());
    std::copy(data.begin(), data.end(), bytes.begin() + std::ptrdiff_t(kSplitValueSize));
    return KaMemoryStream::createNew(std::move(bytes));
}

void KaHvObjectConvertor::walk()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    while (!(a.done() && o.done())) {
        const WalkPosition before = positionOf(a, o, *inFiler, *outFiler);
        round();
        // Without this check, a round that moves neither walk nor filer would repeat forever. A
        // last round that finishes both sides is exempt.
        if (positionOf(a, o, *inFiler, *outFiler) == before && !(a.done() && o.done()))
            unpaired();
    }
}

void KaHvObjectConvertor::round()
{
    KaHvConvertorIterator &a = *actualIterator, &o = *oldIterator;
    if (processingAddedSubClass())
        return;
    // This case must precede the one for the actual side alone, which would step only that side
    // and leave the old walk on its skipped item.
    if (a.skippedByVersion() && o.skippedByVersion()) {
        skipSchemeDefault(a);
        skipSchemeDefault(o);
        return stepBoth();
    }
    if (processingRemovedAdded())
        return;
    if (a.skippedByVersion()) {
        a.skipFilterData();
        return a.step();
    }
    // The actual walk goes on alone here when its depth differs, for instance where its condition
    // holds (mark 2) and the old one does not (mark 1).
    if (a.versionForm() != KaHv::kDeletedVersion && a.stackDepth() != o.stackDepth() &&
        (a.savedVersionForm() == KaHv::kAddedVersion || (a.structureMark() == 2 && o.structureMark() == 1)))
        return a.step();
    if (processingRemovedOrAdded() || processingRemovedOrAddedForAboth())
        return;
    copyValue();
}

void KaHvObjectConvertor::stepBoth()
{
    actualIterator->step();
    oldIterator->step();
}
