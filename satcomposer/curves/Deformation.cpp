/*
 * Reads and writes deformations as a kind number followed by the kind's data, with the row table
 * tying each readable number to its creator. A plane_to_cyl puts the base transform first, then
 * its cone, number and count; import and export must keep that same order, as the fields carry no
 * labels here.
 */
#include "satcomposer/curves/Deformation.h"

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXStream.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/surfaces/ConeDef.h"

#include <new>

namespace ACIS {

namespace {

constexpr Deformation::Row kDeformationRows[] = {
    {plane_to_cyl::kKind, plane_to_cyl::Create},
    {0, nullptr},
};

} // namespace

AUXStreamIn& Deformation::Import(AUXStreamIn& in)
{
    return in >> transform_;
}

AUXStreamOut& Deformation::Export(AUXStreamOut& out) const
{
    return out << transform_;
}

std::span<const Deformation::Row> Deformation::FactoryMap()
{
    return kDeformationRows;
}

std::unique_ptr<Deformation> Deformation::ReadInline(File* file, AUXStreamIn& in)
{
    return readNamed<Deformation, long>(file, in, FactoryMap(), sameKind);
}

void Deformation::WriteInline(const Deformation& deformation, AUXStreamOut& out)
{
    writeNamed<long>(out, deformation);
}

plane_to_cyl::plane_to_cyl(File* file) : Deformation(file), cone_(std::make_unique<ConeDef>(file)) {}

// Defined here because ConeDef is incomplete in the header, and the unique_ptr needs the full type
// to delete it.
plane_to_cyl::~plane_to_cyl() = default;

std::unique_ptr<Deformation> plane_to_cyl::Create(File* file)
{
    // The non-throwing new returns null on a failed allocation, which is then reported as an
    // SCException instead of std::bad_alloc.
    auto* deformation = new (std::nothrow) plane_to_cyl(file);
    if (!deformation)
        throwError(eNotEnoughMemory);
    return std::unique_ptr<Deformation>(deformation);
}

AUXStreamIn& plane_to_cyl::Import(AUXStreamIn& in)
{
    Deformation::Import(in);
    cone_->Import(in);
    return in >> value_ >> count_;
}

AUXStreamOut& plane_to_cyl::Export(AUXStreamOut& out) const
{
    Deformation::Export(out);
    cone_->Export(out);
    return out << value_ << count_;
}

} // namespace ACIS
