/*
 * Reads and writes the component elements that follow a B-spline's header. Reading goes through
 * component, which checks the type and leaves the stream at the body for the caller. Writing goes
 * through ComponentWriter, whose constructor and finish bracket the components and share the
 * stream's nesting depth.
 */
#include "isffbridge/isff/BSplineParts.h"

#include "isffbridge/isff/BSplinePoles.h"
#include "isffbridge/isff/Linkages.h"

#include "host/root/KaError.h"

namespace isff::bspline {

CDisplayHeaderOnly component(CIsffStream& stream, unsigned type, const char* missing)
{
    CRecHeader* header = stream.GetNextRecHeader();
    if (header->GetType() != type) {
        if (header->GetType() != CRecHeader::kEndOfDesignType)
            stream.handBack();
        throw KaError(eInvalidInput, missing);
    }
    CDisplayHeaderOnly display(*header);
    display.readDisplayHeader(stream);
    return display;
}

void StoredPoles::addFractions(const CAttribData& area, std::vector<HN_VERTEX>& poles)
{
    // Cleared first, so an area without vertex fractions leaves both copies empty, whatever an
    // earlier read left.
    stored_.clear();
    asRead_.clear();
    if (!isff::vertexFractions(area, poles.size()))
        return;
    // Copied before the fractions are added and again after, so the poles are held both as stored
    // and as the curve first sees them.
    stored_ = poles;
    isff::addVertexFractions(area, poles.data(), poles.size());
    asRead_ = poles;
}

void readInts(CIsffStream& stream, std::vector<std::int32_t>& values, std::size_t count)
{
    stream.requireInElement(count, 4);
    values.resize(count);
    for (std::int32_t& value : values)
        value = stream.int32();
}

ComponentWriter::ComponentWriter(CIsffOutStream& stream, const CDispHeader& owner, Deleted deleted)
    : stream_(stream),
      ownerWord_(static_cast<std::uint16_t>(
          deleted == Deleted::kKept ? owner.headerWord() : owner.headerWord() & ~CRecHeader::kDeletedBit)),
      part_(CRecHeader(owner.headerWord()))
{
    // The owner's display data, but not its index as read, which has its own element to point into.
    HN_VERTEX low, high;
    owner.GetRange(low, high);
    part_.SetRange(low, high);
    part_.SetGGroup(owner.GetGGroup());
    part_.SetProperties(owner.GetProperties() & ~CDispHeader::kHasAttributes);
    part_.SetLineSymb(owner.GetLineSymb());
    // Stays raised until finish lowers it; no destructor does so, so each writer needs one call to
    // finish.
    stream_.setComplexDepth(static_cast<short>(stream_.complexDepth() + 1));
}

void ComponentWriter::finish()
{
    stream_.UpdateRecHeader();
    stream_.setComplexDepth(static_cast<short>(stream_.complexDepth() - 1));
}

} // namespace isff::bspline
