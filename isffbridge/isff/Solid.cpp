/*
 * Reads and writes the bodies of cones and surfaces, each between the shared display header and
 * the attribute linkages. Both readers keep the bytes they do not interpret as a tail, and both
 * writers put that tail back. Lengths are divided by the stream's scale on reading and multiplied
 * by it on writing. A surface also writes its child records, and only then can its length and
 * element count be filled in.
 */
#include "isffbridge/isff/Solid.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"

namespace {

void readRotation(CIsffStream& stream, DG_TRANSFORM& rotation)
{
    CMatrix33 matrix;
    stream >> matrix;
    isff::toTransform(matrix, rotation);
}

void writeRotation(CIsffOutStream& stream, const DG_TRANSFORM& rotation)
{
    stream << isff::toMatrix(rotation);
}

} // namespace

void CIsffCone3D::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    // A null pointer leaves the present rotation as it is.
    if (rotation)
        rotation_ = *rotation;
}

void CIsffCone3D::setIsSurfaceFlag(bool surface)
{
    flags_ = static_cast<std::uint16_t>(surface ? flags_ | kSurfaceBit : flags_ & ~kSurfaceBit);
}

void CIsffCone3D::setConeType(KaDgCone::ConeType type)
{
    // Replaces the three type bits alone, so the surface bit stays: 0x8001 with type 2 becomes
    // 0x8002.
    flags_ = static_cast<std::uint16_t>((flags_ & ~kTypeBits) | (type & kTypeBits));
}

void CIsffCone3D::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    flags_ = stream.word();
    readRotation(stream, rotation_);
    stream >> centre1_;
    radius1_ = stream.dfloat() / stream.scale();
    stream >> centre2_;
    radius2_ = stream.dfloat() / stream.scale();
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffCone3D::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    stream.word(flags_);
    writeRotation(stream, rotation_);
    stream << centre1_;
    stream.dfloat(radius1_ * stream.scale());
    stream << centre2_;
    stream.dfloat(radius2_ * stream.scale());
    stream << tail_;
    stream.WriteAttributes(*this);
}

CIsffSurface3D::CIsffSurface3D(KaDgElement::ElementTypes type) : CDispHeader(type, 1)
{
    SetProperties(kHasAttributes);
    getAttribData()->CreateDMRSAttrib();
}

CIsffSurface3D::CIsffSurface3D(const CIsffSurface3D& other)
    : CDispHeader(other), I_dgSurface3D(other), CIsffRecordsList(), elements_(other.elements_),
      surfaceType_(other.surfaceType_), boundaryCount_(other.boundaryCount_), tail_(other.tail_)
{
    // The list base starts out empty, so the children are copied here and the two surfaces do not
    // share them.
    copyRecordsFrom(other);
}

void CIsffSurface3D::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    stream.word(); // the total length, which the owned elements' own frames tell
    elements_ = stream.word();
    surfaceType_ = stream.byte();
    boundaryCount_ = stream.byte();
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffSurface3D::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    // Holds the place of the length word and the element count, which are known only after the
    // children are written.
    stream.int32(0);
    stream.byte(surfaceType_);
    stream.byte(boundaryCount_);
    stream << tail_;
    stream.WriteAttributes(*this);
    const std::uint32_t written = isff::writeNested(stream, *this);
    // Counts 16-bit words from just after the length word itself. With no tail, linkages or
    // children, 6 bytes have been written, which gives (6 - 2) / 2 = 2.
    const std::uint64_t words = (stream.GetFilePosition() - lengthAt - 2) / 2;
    // Each number gets one half of the patched 32-bit value, so a larger one would spill into the
    // other or be cut.
    if (words > isff::kMaxWord || written > isff::kMaxWord)
        throw KaError(eInvalidInput, "a surface is too long for the design format");
    stream.patchInt(lengthAt, static_cast<std::uint32_t>(words << 16 | written));
}
