/*
 * Checks the stream and save type, then hands the whole drawing to the paged DWG writer or the DXF
 * writer; bad input throws before anything is written.
 */
#include "host/drawing/DxfWriter.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/PagedDrawingWriter.h"
#include "host/root/KaError.h"

namespace {

enum SaveType : int { kSaveDwg = 0, kSaveDxf = 1 };
constexpr int kFullPrecision = 16;
constexpr int kMostDigits = 17;

} // namespace

void KaDbDatabase::writeFile(KaStreamBuf* stream, int saveType, KaDb::DwgVersion, bool, int precision)
{
    if (!stream)
        throw KaError(eInvalidInput, KaString("No stream to write the drawing to"));
    if (saveType == kSaveDwg)
        return kadbWritePagedDrawing(*this, KaStreamBufPtr(stream));
    if (saveType != kSaveDxf)
        throw KaError(eInvalidInput, KaString("No such save type"));
    // Precision matters to DXF alone: 0 or less gives 16, 8 stays 8, and 20 is cut to 17.
    kadbWriteDxf(*this, *stream, precision > 0 ? std::min(precision, kMostDigits) : kFullPrecision);
}
