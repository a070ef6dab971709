#include "isffbridge/isff/AttribData.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Linkages.h"

#include <algorithm>
#include <span>

namespace {

std::unique_ptr<CBaseAttrib> makeUserLinkage(std::uint8_t flags, std::uint8_t wordsToFollow,
                                             std::uint16_t userId)
{
    switch (userId) {
    case kFillLinkage: return std::make_unique<CFillAttrib>(flags, wordsToFollow, userId);
    case kAssociationLinkage: return std::make_unique<CAssocAttrib>(flags, wordsToFollow, userId);
    case kVertexLinkage: return std::make_unique<CVertexAttrib>(flags, wordsToFollow, userId);
    case kCustomStyleLinkage: return std::make_unique<CCustStyleAttrib>(flags, wordsToFollow, userId);
    case kPatternLinkage: return std::make_unique<CPatternAttrib>(flags, wordsToFollow, userId);
    case kTextLinkage: return std::make_unique<CTextAttrib>(flags, wordsToFollow, userId);
    default: return std::make_unique<CUnknownAttrib>(flags, wordsToFollow, userId);
    }
}

/// The longest linkage that a frame counts, with room to spare.
constexpr std::size_t kLongestLinkage = 1024;

/// The linkage as the model writes it.
void writeLinkage(CIsffOutStream& stream, const CBaseAttrib& linkage)
{
    if (linkage.IsDMRSLinkage()) {
        stream.byte(linkage.wordsToFollow);
        stream.byte(linkage.flags);
        stream.word(linkage.userId);
        linkage.writeBody(stream);
        return;
    }
    if (const auto* unknown = dynamic_cast<const CUnknownAttrib*>(&linkage)) {
        // The frame counts the words written, whatever it said when read.
        const std::size_t words = (unknown->body.size() + 1) / 2 + 1;
        if (words > 0xFF)
            throw KaError(eInvalidInput, "a linkage is too long for its frame");
        stream.byte(static_cast<std::uint8_t>(words));
        stream.byte(linkage.flags);
        stream.word(linkage.userId);
        linkage.writeBody(stream);
        if (unknown->body.size() % 2 != 0)
            stream.byte(0);
        return;
    }
    const unsigned actual = linkage.GetActualLengthInWords();
    const unsigned padded = (actual + 3) / 4 * 4;
    if (padded - 1 > 0xFF)
        throw KaError(eInvalidInput, "a linkage is too long for its frame");
    const std::uint64_t start = stream.GetFilePosition();
    stream.byte(static_cast<std::uint8_t>(padded - 1));
    stream.byte(linkage.flags);
    stream.word(linkage.userId);
    linkage.writeBody(stream);
    const std::uint64_t written = stream.GetFilePosition() - start;
    if (written < 2 * std::uint64_t(padded))
        stream.zeros(2 * padded - written);
}

/// Runs `write` into a buffer of `bytes` and answers the bytes written.
template <class Write>
std::span<const std::uint8_t> writtenInto(std::span<std::uint8_t> bytes, bool is3D, Write write)
{
    CIsffOutStream stream(bytes.data(), static_cast<int>(bytes.size()));
    stream.setIs3D(is3D);
    write(stream);
    return bytes.first(stream.length());
}

bool same(std::span<const std::uint8_t> a, const KaBinaryData& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

/// Keeps the bytes of a linkage just read when the model would write it otherwise.
void keepAsRead(CBaseAttrib& linkage, const std::uint8_t* read, std::size_t count, bool is3D)
{
    std::uint8_t buffer[kLongestLinkage];
    std::span<const std::uint8_t> model;
    try {
        model = writtenInto(buffer, is3D, [&](CIsffOutStream& stream) { writeLinkage(stream, linkage); });
    } catch (const KaError&) {
        return; // the model cannot write it, and a save says so
    }
    if (std::equal(model.begin(), model.end(), read, read + count))
        return;
    linkage.asRead = KaBinaryData(read, read + count);
    linkage.modelAsRead = KaBinaryData(model.begin(), model.end());
}

/// A linkage that states no words still has a body of three words, but the next linkage is looked for
/// right after its frame word, inside it.
bool overlapsNext(const CBaseAttrib& linkage)
{
    return linkage.IsUnknown() && linkage.wordsToFollow == 0;
}

} // namespace

void CUnknownAttrib::readBody(CIsffStream& stream)
{
    const unsigned words = wordsToFollow == 0 ? 4 : wordsToFollow;
    body.resize(2 * std::size_t(words) - 2);
    stream >> body;
}

void CUnknownAttrib::writeBody(CIsffOutStream& stream) const
{
    stream << body;
}

void CDMRSAttrib::readBody(CIsffStream& stream)
{
    words[0] = stream.word();
    words[1] = stream.word();
}

void CDMRSAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.word(words[0]);
    stream.word(words[1]);
}

void CFillAttrib::readBody(CIsffStream& stream)
{
    stream.int32();
    fillColor = static_cast<std::uint8_t>(stream.word());
}

void CFillAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.int32(0x10802);
    stream.word(fillColor);
}

void CAssocAttrib::readBody(CIsffStream& stream)
{
    associationId = stream.le32();
}

void CAssocAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.le32(associationId);
}

CAttribData& CAttribData::operator=(const CAttribData& other)
{
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<CBaseAttrib>> copies;
    copies.reserve(other.linkages_.size());
    for (const auto& linkage : other.linkages_)
        copies.push_back(linkage->clone());
    linkages_ = std::move(copies);
    rawArea_ = other.rawArea_;
    restAt_ = other.restAt_;
    return *this;
}

const CBaseAttrib* CAttribData::FindAttributeConst(unsigned short userId, bool anyDmrs) const
{
    const CAttribCompare matches{userId, anyDmrs};
    for (const auto& linkage : linkages_) {
        if (matches(*linkage))
            return linkage.get();
    }
    return nullptr;
}

CBaseAttrib* CAttribData::FindAttribute(unsigned short userId, bool anyDmrs)
{
    return const_cast<CBaseAttrib*>(FindAttributeConst(userId, anyDmrs));
}

CBaseAttrib* CAttribData::at(std::size_t index) const
{
    if (index >= linkages_.size())
        kaThrowInvalidIndex();
    return linkages_[index].get();
}

int CAttribData::GetFillColor() const
{
    const auto* fill = dynamic_cast<const CFillAttrib*>(FindAttributeConst(kFillLinkage, false));
    return fill ? fill->fillColor : -1;
}

void CAttribData::SetFillColor(int colour)
{
    if (auto* fill = dynamic_cast<CFillAttrib*>(FindAttribute(kFillLinkage, false))) {
        fill->fillColor = static_cast<std::uint8_t>(colour);
        return;
    }
    auto fill = std::make_unique<CFillAttrib>(CBaseAttrib::kUserLinkage, 7, kFillLinkage);
    fill->fillColor = static_cast<std::uint8_t>(colour);
    linkages_.push_back(std::move(fill));
}

void CAttribData::SetAssocID(std::uint32_t id)
{
    if (auto* association = dynamic_cast<CAssocAttrib*>(FindAttribute(kAssociationLinkage, false))) {
        association->associationId = id;
        return;
    }
    auto association = std::make_unique<CAssocAttrib>(CBaseAttrib::kUserLinkage, 3, kAssociationLinkage);
    association->associationId = id;
    linkages_.push_back(std::move(association));
}

void CAttribData::GetTextOptions(DG_TEXT_OPTIONS& options) const
{
    options = DG_TEXT_OPTIONS();
    if (const auto* text = dynamic_cast<const CTextAttrib*>(FindAttributeConst(kTextLinkage, false)))
        options = *text;
}

void CAttribData::SetTextOptions(const DG_TEXT_OPTIONS& options)
{
    if (auto* text = dynamic_cast<CTextAttrib*>(FindAttribute(kTextLinkage, false))) {
        static_cast<DG_TEXT_OPTIONS&>(*text) = options;
        return;
    }
    if (options.flags == 0)
        return;
    auto text = std::make_unique<CTextAttrib>(CBaseAttrib::kUserLinkage, 3, kTextLinkage);
    static_cast<DG_TEXT_OPTIONS&>(*text) = options;
    linkages_.push_back(std::move(text));
}

CDMRSAttrib* CAttribData::CreateDMRSAttrib()
{
    auto linkage = std::make_unique<CDMRSAttrib>();
    CDMRSAttrib* result = linkage.get();
    linkages_.push_back(std::move(linkage));
    return result;
}

void CAttribData::read(CIsffStream& stream, std::uint64_t areaEnd)
{
    const std::uint64_t start = stream.position();
    const std::uint64_t end = std::min({stream.elementEnd(), stream.length(), areaEnd});
    if (start >= end)
        return;
    rawArea_.resize(end - start);
    stream >> rawArea_;
    stream.seek(start);
    restAt_ = 0;
    while (end - stream.position() >= 4) {
        const std::uint64_t p = stream.position();
        restAt_ = static_cast<std::size_t>(p - start);
        const std::uint8_t wordsToFollow = stream.byte();
        const std::uint8_t flags = stream.byte();
        const std::uint16_t userId = stream.word();
        if (!(flags & CBaseAttrib::kUserLinkage)) {
            // A database link is always four words; its first byte is link data, not a length, and
            // often states more words than the element has left, so it ends nothing.
            if (end - stream.position() < 4)
                break;
            CDMRSAttrib* linkage = CreateDMRSAttrib();
            linkage->flags = flags;
            linkage->wordsToFollow = wordsToFollow;
            linkage->userId = userId;
            linkage->fromFrame = true;
            linkage->readBody(stream);
        } else {
            const std::uint64_t next = p + 2 * std::uint64_t(wordsToFollow) + 2;
            // A zero words to follow still reads a body of three words.
            const std::uint64_t bodyEnd = std::max(next, p + (wordsToFollow == 0 ? 10u : 0u));
            if (next > end || bodyEnd > end)
                break;
            auto linkage = makeUserLinkage(flags, wordsToFollow, userId);
            // A body that would run past the element's end ends the area like a frame that does not
            // fit: the element and the linkages before it stay, the rest comes back as read.
            try {
                linkage->readBody(stream);
            } catch (const KaError& error) {
                if (error.code() != eInvalidInput && error.code() != eEndOfFile)
                    throw;
                stream.seek(p);
                break;
            }
            // A kind's reader may run past the stated end; the model then writes the words it took.
            if ((!linkage->IsUnknown() && stream.position() <= next) || overlapsNext(*linkage))
                keepAsRead(*linkage, rawArea_.data() + (p - start), next - p, stream.is3D());
            linkages_.push_back(std::move(linkage));
            stream.seek(next);
        }
        restAt_ = static_cast<std::size_t>(stream.position() - start);
        if (stream.position() >= end)
            break;
    }
}

void CAttribData::write(CIsffOutStream& stream) const
{
    // The bytes after the last linkage that fitted go back after the linkages for as long as these
    // are written as they were read.
    const bool overlapping = std::any_of(linkages_.begin(), linkages_.end(),
                                         [](const auto& linkage) { return overlapsNext(*linkage); });
    if ((restAt_ < rawArea_.size() || overlapping) && linkagesAsRead(stream.is3D()))
        stream << rawArea_;
    else
        writeLinkages(stream);
}

bool CAttribData::linkagesAsRead(bool is3D) const
{
    if (restAt_ == 0)
        return linkages_.empty();
    std::vector<std::uint8_t> buffer(restAt_);
    try {
        const std::span<const std::uint8_t> written =
            writtenInto(buffer, is3D, [&](CIsffOutStream& into) { writeLinkages(into, true); });
        return std::equal(written.begin(), written.end(), rawArea_.begin(),
                          rawArea_.begin() + static_cast<std::ptrdiff_t>(restAt_));
    } catch (const KaError&) {
        return false; // longer than they were, or not to be written at all, which writing them says
    }
}

void CAttribData::writeLinkages(CIsffOutStream& stream, bool asStored) const
{
    for (const auto& linkage : linkages_) {
        // Written alone, the frame word would leave the body to whatever follows it.
        if (linkage->asRead.empty() || (!asStored && overlapsNext(*linkage))) {
            writeLinkage(stream, *linkage);
            continue;
        }
        std::uint8_t buffer[kLongestLinkage];
        const std::span<const std::uint8_t> model =
            writtenInto(buffer, stream.is3D(), [&](CIsffOutStream& into) { writeLinkage(into, *linkage); });
        if (same(model, linkage->modelAsRead))
            stream << linkage->asRead;
        else
            stream.write(model.data(), model.size());
    }
}
