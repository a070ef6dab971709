/*
 * Checks stored counts against the bytes left in the stream and moves named definitions in and out
 * of it. `readCount` passes its value through `checkedProduct`, so both apply the same limit. The
 * writers refuse a null pointer before they put anything into the stream.
 */
#include "satcomposer/surfaces/SectionIO.h"

#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/File.h"

namespace ACIS::section {

std::size_t readCount(AUXStreamIn& in, std::uint64_t perItem)
{
    std::int64_t count = 0;
    in >> count;
    if (count < 0)
        throwError(eInvalidData);
    return checkedProduct(in, static_cast<std::size_t>(count), 1, perItem);
}

std::size_t checkedProduct(AUXStreamIn& in, std::size_t a, std::size_t b, std::uint64_t perItem)
{
    const std::uint64_t left = in.bytes().bytesLeft();
    if (a == 0 || b == 0)
        return 0;
    // The first test bounds the product by the bytes left, so the multiplication after it cannot
    // overflow. With 100 bytes left, 20 × 10 fails at once, as 20 > 10; 5 × 10 items of 3 tokens
    // fail the second test, as 50 > 33.
    if (a > left / b || a * b > left / perItem)
        throwError(eInvalidData);
    return a * b;
}

std::unique_ptr<PCurveDef> readPCurveInline(File* file, AUXStreamIn& in)
{
    return readNamed<PCurveDef, AUXEntityName>(file, in, PCurveDef::FactoryMap(), sameIgnoringCase);
}

void named(OutArchive& ar, File*, const std::unique_ptr<CurveDef>& curve)
{
    if (!curve)
        throwError(eInternalError);
    CurveDef::WriteInline(*curve, ar.stream());
}

void named(OutArchive& ar, File*, const std::unique_ptr<SurfaceDef>& surface)
{
    if (!surface)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*surface, ar.stream());
}

void named(OutArchive& ar, File*, const std::unique_ptr<PCurveDef>& pcurve)
{
    if (!pcurve)
        throwError(eInternalError);
    AUXStreamOut& out = ar.stream();
    writeNamed<AUXEntityName>(out, *pcurve);
}

} // namespace ACIS::section
