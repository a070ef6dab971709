#include "hv/module/KaHvObjectPE.h"

#include "hv/module/KaHvExtensions.h"

#include <algorithm>

KA_DEFINE_CLASS(KaHvObjectPE, KaRxObject);

namespace {

constexpr std::int32_t kNoNames = 0;
constexpr std::int32_t kWithNames = 1;
constexpr std::int32_t kWholeWord = 0;
constexpr std::int32_t kIndexOnly = 1;
// The method is the top byte of an entity's colour word.
constexpr int kMethodShift = 24;

bool keepsWholeWord(std::uint8_t method)
{
    return method == kByLayer || method == kByBlock || method == kByColor;
}

} // namespace

void KaHv::wrColor(KaHvFiler* filer, const KaCmColor& color)
{
    filer->wrInt32(std::int32_t(color.color()));
    if (color.colorMethod() == kByColor && !(color.colorName().empty() && color.bookName().empty())) {
        filer->wrSubobject(kWithNames, "KaCmColor.ColorName");
        filer->wrString(color.colorName());
        filer->wrString(color.bookName());
    } else {
        filer->wrSubobject(kNoNames, "KaDbEmptyData");
    }
}

void KaHv::rdColor(KaHvFiler* filer, KaCmColor& color)
{
    color.setColor(std::uint32_t(filer->rdInt32()));
    std::int32_t index = 0;
    filer->rdSubobject(index);
    if (index != kNoNames) {
        KaString name = filer->rdString();
        color.setNames(std::move(name), filer->rdString());
    }
}

void KaHv::wrEntityColor(KaHvFiler* filer, const KaCmEntityColor& color)
{
    filer->wrUInt8(color.colorMethod());
    if (keepsWholeWord(color.colorMethod())) {
        filer->wrSubobject(kWholeWord, "KaCmEntityColor.Value");
        filer->wrInt32(std::int32_t(color.color()));
    } else {
        filer->wrSubobject(kIndexOnly, "KaCmEntityColor.Index");
        filer->wrInt16(std::int16_t(color.colorIndex()));
    }
}

void KaHv::rdEntityColor(KaHvFiler* filer, KaCmEntityColor& color)
{
    const std::uint8_t method = filer->rdUInt8();
    std::int32_t index = 0;
    filer->rdSubobject(index);
    if (index == kWholeWord)
        color.setColor(std::uint32_t(filer->rdInt32()));
    else
        color.setColor(std::uint32_t(method) << kMethodShift | std::uint16_t(filer->rdInt16()));
}

template <>
void KaHv::Id::rdArray<KaHv::Id::SoftPointer>(KaHvFiler* filer, std::vector<KaDbObjectId>& ids)
{
    const std::int32_t count = filer->rdInt32();
    if (count < 0)
        throw KaError(eInvalidInput, L"A count is negative");
    // Grown one id at a time, so that a count larger than the data ends at the data's end.
    ids.clear();
    for (std::int32_t i = 0; i < count; ++i)
        ids.push_back(filer->rdSoftPointerId());
}

KaBinaryData KaHv::readBytes(KaHvFiler* filer, std::int32_t size)
{
    if (size < 0)
        throw KaError(eInvalidInput, L"A count is negative");
    // A size read from the data is taken only as far as the data go: the end is where seeking to it
    // leads. A filer whose position stays put (the XML filer, whose documents carry no byte blocks)
    // holds nothing here.
    const std::int64_t at = filer->tell();
    filer->seek(0, KaDb::kSeekFromEnd);
    const std::int64_t end = filer->tell();
    filer->seek(at, KaDb::kSeekFromStart);
    // Unsigned, since the two positions may be far enough apart to overflow their difference.
    const std::uint64_t left = end > at ? std::uint64_t(end) - std::uint64_t(at) : 0;
    const auto held = static_cast<std::size_t>(std::min<std::uint64_t>(left, std::uint64_t(size)));
    // One call, as the writer made one: a filer reads a block as one value.
    std::vector<std::uint8_t> bytes(held);
    filer->rdBytes(bytes.data(), std::uint32_t(held));
    return KaBinaryData(std::move(bytes));
}
