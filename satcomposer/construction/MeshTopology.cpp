// The plane, face, shell and lump of each planar piece of a mesh, with its colour and material.

#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeInterval.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/construction/PlaneBounds.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SurfaceRecords.h"
#include "satcomposer/core/Topology.h"

#include <limits>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kTurnTolerance = 0.001;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

void CSubDMeshConverter::CreatePlane(KaGePlane& plane, KaGeVector3d normal,
                                     KaArray<KaSharedPtr<KaGeCurve3d>>& curves)
{
    double u[2] = {kInfinity, -kInfinity}, v[2] = {kInfinity, -kInfinity};
    const KaArray<KaSharedPtr<KaGeCurve3d>>& boundary = curves;
    for (const KaSharedPtr<KaGeCurve3d>& curve : boundary) {
        KaGeInterval range(kIntervalTolerance);
        curve->getInterval(range);
        widenByCurve(plane, *curve, range, u, v);
    }
    setPlaneEnvelope(&plane, KaGeInterval(u[0], u[1], kIntervalTolerance),
                     KaGeInterval(v[0], v[1], kIntervalTolerance));
    if ((-normal).isEqualTo(plane.normal(), KaGeTol(kTurnTolerance, kTurnTolerance)))
        plane.reverseNormal();
    curves.clear();
}

// Lump o of the body, made after the last one when the body has fewer. Objects are built in ascending
// order, so the new lump is lump o.
Lump* CSubDMeshConverter::lumpOf(int object)
{
    if (object >= 0 && static_cast<std::size_t>(object) < lumps_.size())
        return lumps_[static_cast<std::size_t>(object)];
    auto* lump = new Lump(body_);
    if (lumps_.empty())
        body_->SetLump(lump);
    else
        lumps_.back()->AddNextLump(lump);
    lumps_.push_back(lump);
    return lump;
}

const CClrMatCtx* CSubDMeshConverter::contextAt(const KaArray<int>& list, int position) const
{
    const KaArray<int>& positions = list;
    const KaArray<CClrMatCtx*>& contexts = contexts_;
    return contexts[static_cast<std::size_t>(positions[static_cast<std::size_t>(position)])];
}

// The face and every edge of its loop take the colour; an edge shared with a later face ends with that
// face's colour.
void CSubDMeshConverter::applyColour(Face* face, Loop* loop, const CClrMatCtx& context)
{
    const auto trueColor = static_cast<unsigned int>(context.colorValue & 0xffffffffu);
    const auto kinds = static_cast<ColorType>(context.colorType & kAllColors);
    face->SetColor(trueColor, context.colorIndex, false, false, kinds);
    Coedge* start = loop->GetStart();
    std::size_t steps = file_->size();
    for (Coedge* c = start; c && c->GetEdge() && steps-- > 0;) {
        c->GetEdge()->SetColor(trueColor, context.colorIndex, false, false, kinds);
        c = c->GetNext(false);
        if (c == start)
            break;
    }
}

void CSubDMeshConverter::CreateTopology(KaGePlane& plane, KaArray<Coedge*>& coedges, int object,
                                        int colorPosition, int materialPosition)
{
    Coedge* first = nullptr;
    Coedge* previous = nullptr;
    const KaArray<Coedge*>& ring = coedges;
    for (Coedge* coedge : ring) {
        if (!coedge)
            continue;
        if (previous)
            previous->AddNextInLoop(coedge);
        else
            first = coedge;
        previous = coedge;
    }
    if (!first)
        kaThrowInvalidIndex();
    auto* loop = new Loop(first);
    if (!body_)
        body_ = new Body(file_);
    Lump* lump = lumpOf(object);
    auto* face = new Face(loop, createPlaneRecord(file_, plane));
    Shell* shell = lump->GetShell();
    if (shell && shell->GetFace()) {
        shell->GetFace()->AddFace(face);
    } else {
        shell = new Shell(face);
        lump->SetShell(shell);
        shell->SetLump(lump);
    }
    face->SetDoubleSided(goOn_);
    // A face listed for a colour or material whose context is null takes none.
    if (colorPosition != -1) {
        if (const CClrMatCtx* context = contextAt(colorList_, colorPosition))
            applyColour(face, loop, *context);
    }
    if (materialPosition != -1) {
        if (const CClrMatCtx* context = contextAt(materialList_, materialPosition)) {
            unsigned long id = context->materialId;
            face->setMaterial(id);
        }
    }
    coedges.clear();
}

} // namespace ACIS
