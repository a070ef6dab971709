// Reads a SAT model and asks every face for its host surface and NURBS form.

#include "host/geometry/KaGeNurbSurface.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cstdint>
#include <memory>

namespace {

void askFace(const ACIS::Face& face)
{
    try {
        std::unique_ptr<KaGeSurface> surface(face.getGeSurface());
        if (surface)
            surface->evalPoint({0, 0});
    } catch (const ACIS::SCException&) {
    } catch (const KaError&) {
    }
    try {
        KaGeNurbSurface nurbs;
        int value = 0;
        face.getSurfaceAsGeNurb(nurbs);
        face.getNurbSurfaceData(0, value);
    } catch (const ACIS::SCException&) {
    } catch (const KaError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = KaMemoryStream::createNew();
    stream->putBytes(data, size);
    stream->rewind();
    ACIS::File file;
    int word = 0;
    if (!file.SatIn(stream.get(), &word, true))
        return 0;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* face = ACIS::entity_cast<const ACIS::Face>(entity))
            askFace(*face);
    return 0;
}
