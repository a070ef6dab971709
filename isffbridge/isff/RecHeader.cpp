/*
 * Implements what element records share: the header word, the range, the display header with its
 * linkages, and a raw form for bodies kept unparsed. A derived reader calls readDisplayHeader
 * first, reads its fields from where the stream then stands, and passes the returned body end to
 * readBodyTail. A derived writer starts with writeDisplayHeader and puts the linkages after its
 * fields and tail, so their index is still open when the header goes out.
 */
#include "isffbridge/isff/RecHeader.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include <algorithm>

void CRecHeader::SetDeleted(bool deleted)
{
    header_ = deleted ? header_ | kDeletedBit : header_ & ~kDeletedBit;
}

void CRecHeader::SetLevel(unsigned level)
{
    // Only the low six bits are taken: level 70 is stored as 70 & 63 = 6, and the other bits of
    // the word stay.
    header_ = static_cast<std::uint16_t>((header_ & ~kLevelMask) | (level & kLevelMask));
}

void CRecHeader::read(CIsffStream&) {}

void CRecHeader::write(CIsffOutStream&) const {}

CRecHeader* CRecHeader::clone() const
{
    throw KaError(eNotImplemented, "this record cannot be copied");
}

void CElHeader::GetRange(HN_VERTEX& low, HN_VERTEX& high) const
{
    low = low_;
    high = high_;
}

void CElHeader::SetRange(const HN_VERTEX& low, const HN_VERTEX& high)
{
    low_ = low;
    high_ = high;
}

void CElHeader::readRange(CIsffStream& stream)
{
    // Six biased values of two words each, the high word first, checked against the element at once.
    const std::uint8_t* bytes = stream.take(6 * 4);
    const auto value = [&bytes] {
        const std::uint32_t stored = static_cast<std::uint32_t>(isff::wordsToInt(
            halvex::loadLittle<std::uint16_t>(bytes), halvex::loadLittle<std::uint16_t>(bytes + 2)));
        bytes += 4;
        // Adding the bias a second time removes it, as unsigned 32-bit sums wrap: 0x80000005
        // becomes 5 and 0x7FFFFFFF becomes -1.
        return static_cast<std::int32_t>(stored + 0x80000000u);
    };
    for (HN_VERTEX* corner : {&low_, &high_}) {
        corner->x = value();
        corner->y = value();
        corner->z = value();
    }
}

void CElHeader::writeRange(CIsffOutStream& stream) const
{
    for (const HN_VERTEX* corner : {&low_, &high_}) {
        for (const double value : {corner->x, corner->y, corner->z}) {
            // The limit applies after scaling: at a scale of 1000 a coordinate of 3000000 becomes
            // 3000000000, beyond a signed 32-bit field.
            stream.biased(static_cast<std::uint32_t>(isff::storedInt32(
                value * stream.scale(), "a range is out of the range of the design format")));
        }
    }
}

bool CDispHeader::GetAssocID(AssociationId& id) const
{
    const auto* linkage =
        dynamic_cast<const CAssocAttrib*>(attributes_.FindAttributeConst(kAssociationLinkage, false));
    if (!linkage)
        return false;
    id = linkage->associationId;
    return true;
}

void CDispHeader::SetAssocID(AssociationId id)
{
    // readDisplayHeader looks for linkages only when this bit is set, so one added without it
    // would be missed on the next read.
    properties_ |= kHasAttributes;
    attributes_.SetAssocID(id);
}

void CDispHeader::SetFillColor(int colour)
{
    properties_ |= kHasAttributes;
    attributes_.SetFillColor(colour);
}

void CDispHeader::ReadAttributes(CIsffStream& stream, unsigned long)
{
    attributes_.read(stream);
}

void CDispHeader::WriteAttributes(CIsffOutStream& stream) const
{
    attributes_.write(stream);
}

std::uint64_t CDispHeader::readDisplayHeader(CIsffStream& stream)
{
    // Words 2-17; an element too short for them would take them from the elements after it.
    constexpr std::uint64_t kDisplayHeaderBytes = 32;
    stream.requireInElement(1, kDisplayHeaderBytes);
    readRange(stream);
    graphicGroup_ = stream.word();
    const std::uint16_t index = stream.word();
    // The index counts words from here, the properties word, so an index of 2 points just past the
    // symbology.
    const std::uint64_t indexBase = stream.position();
    properties_ = stream.word();
    symbology_ = stream.word();
    if (!(properties_ & kHasAttributes)) {
        indexWithoutLinkages_ = indexBase + 2 * std::uint64_t(index) == stream.elementEnd() ? 0 : index;
        // An element cut short by the end of the file is written back with what there is.
        const std::uint64_t end = std::min(stream.elementEnd(), stream.length());
        // Rounded up, so 7 bytes count as 4 words.
        wordsAfterIndexAsRead_ = end > indexBase ? static_cast<std::uint16_t>((end - indexBase + 1) / 2) : 0;
        return stream.elementEnd();
    }
    if (index == 0)
        return stream.elementEnd();
    const std::uint64_t start = indexBase + 2 * std::uint64_t(index);
    if (start >= stream.elementEnd())
        return stream.elementEnd();
    // The linkages are read ahead of the body; the stream then goes back, so that the caller finds
    // its first field next.
    const std::uint64_t resume = stream.position();
    stream.seek(start);
    // Not virtual, so a function of the same name in a derived class is not called here.
    ReadAttributes(stream, static_cast<unsigned long>(stream.elementEnd() - start));
    stream.seek(resume);
    return start;
}

KaBinaryData CDispHeader::readBodyTail(CIsffStream& stream, std::uint64_t bodyEnd)
{
    KaBinaryData tail;
    // An element cut short by the end of the file keeps what there is.
    bodyEnd = std::min(bodyEnd, stream.length());
    // When the fields already reach the body end the tail stays empty, and the unsigned difference
    // below cannot wrap.
    if (bodyEnd > stream.position()) {
        tail.resize(bodyEnd - stream.position());
        stream >> tail;
    }
    return tail;
}

void CDispHeader::writeDisplayHeader(CIsffOutStream& stream) const
{
    stream.WriteRecHeader(*this);
    writeRange(stream);
    stream.word(graphicGroup_);
    stream.word(0);
    // Taken right after the index word, because this is the base from which readDisplayHeader
    // counts.
    stream.setIndexPosition(stream.GetFilePosition());
    stream.word(properties_);
    stream.word(symbology_);
}

const unsigned char* CIsffUnknown::GetEntityData(unsigned& size) const
{
    if (data_.empty())
        kaThrowInvalidIndex();
    size = static_cast<unsigned>(data_.size());
    // Points into the record's own buffer, so it holds only until the body is replaced or the
    // record is freed.
    return data_.data();
}

void CIsffUnknown::read(CIsffStream& stream)
{
    const std::uint64_t count = stream.bytesLeftInElement();
    data_.resize(count);
    stream >> data_;
}

void CIsffUnknown::write(CIsffOutStream& stream) const
{
    stream.WriteRecHeader(*this);
    stream << data_;
}
