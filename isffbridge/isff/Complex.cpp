/*
 * Reads and writes the header of a complex chain or shape together with its components. The length
 * and count stand before the components but are known only after them, so write leaves room and
 * fills it in at the end.
 */
#include "isffbridge/isff/Complex.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"

CIsffComplexShape::CIsffComplexShape(KaDgElement::ElementTypes type) : CDispHeader(type, 1)
{
    SetProperties(kHasAttributes);
    getAttribData()->CreateDMRSAttrib();
}

CIsffComplexShape::CIsffComplexShape(const CIsffComplexShape& other)
    : CDispHeader(other), I_dgComplexShape(other), CIsffRecordsList(), components_(other.components_),
      tail_(other.tail_)
{
    // The list base starts empty, and the components are copied into it here.
    copyRecordsFrom(other);
}

void CIsffComplexShape::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    stream.word(); // the total length, which the components' own frames tell
    components_ = stream.word();
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffComplexShape::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.int32(0);
    stream << tail_;
    stream.WriteAttributes(*this);
    const std::uint32_t written = isff::writeNested(stream, *this);
    // Counts the words after the length word itself, linkages and components included: 100 bytes
    // from lengthAt give (100 - 2) / 2 = 49.
    const std::uint64_t words = (stream.GetFilePosition() - lengthAt - 2) / 2;
    if (words > isff::kMaxWord || written > isff::kMaxWord)
        throw KaError(eInvalidInput, "a complex element is too long for the design format");
    stream.patchInt(lengthAt, static_cast<std::uint32_t>(words << 16 | written));
}
