// Taking a model apart into single-face models and the curves of its wires.

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include "host/brep/KaDbSubentId.h"

namespace ACIS {

bool File::Explode(KaArray<File*>& files, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points)
{
    ExplodeWires(curves, points);
    return ExplodeFaces(files, curves, points);
}

// Each face's copy puts back the coedges it switched on every way out, so no edge needs saving here.
bool File::ExplodeFaces(KaArray<File*>& files, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points)
{
    if (curves.empty() && faceCache_.size() == 1) {
        Face* face = entity_cast<Face>(GetEntityByIndex(faceCache_.front()));
        if (!face)
            return true;
        if (face->GetLoop())
            return ExplodeFaceToCurves(face, curves, points);
        files.push_back(ExplodeFaceToBody(face));
        return true;
    }
    for (const std::int64_t index : std::vector<std::int64_t>(faceCache_)) {
        if (Face* face = entity_cast<Face>(GetEntityByIndex(index)))
            files.push_back(ExplodeFaceToBody(face));
    }
    return true;
}

bool File::copyFace(const KaDbSubentId& id, File*& part)
{
    if (id.type() != KaDbSubentType::kFace)
        return false;
    Face* face = entity_cast<Face>(GetEntBySubId(static_cast<int>(KaDbSubentType::kFace), id.index()));
    if (!face)
        return false;
    part = ExplodeFaceToBody(face);
    return part != nullptr;
}

} // namespace ACIS
