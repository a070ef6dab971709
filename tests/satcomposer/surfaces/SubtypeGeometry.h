#pragma once

#include "host/geometry/KaGeExtents3d.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace test {

/// The faces of a model that have no host surface by design, each named by why: those on a spline
/// subtype with neither a stored approximation nor a construction that answers, named by the subtype's
/// record name and approximation level; and those on a spline record whose subtype is framed inside the
/// tokens of a record kept as read, named "kept".
inline std::string facesWithoutOwnSurface(const ACIS::File& file, std::size_t& count)
{
    std::string named;
    count = 0;
    for (const ACIS::ENTITY* entity : file.entities()) {
        const auto* face = ACIS::entity_cast<const ACIS::Face>(entity);
        const auto* spline = face ? dynamic_cast<const ACIS::SplineDef*>(face->GetGeometry()) : nullptr;
        if (!spline)
            continue;
        const auto* subtype = dynamic_cast<const ACIS::Spl_sur*>(spline->subtype());
        if (!subtype) {
            ++count;
            named += " kept";
            continue;
        }
        if (subtype->storedApproximation() || subtype->GetNurbs())
            continue;
        ++count;
        named += std::string(" ") + subtype->GetName(700).c_str() + "/" + subtype->level().Value();
    }
    return named;
}

/// True when every face on a plane, cone, sphere or torus holds the vertices of its loops within
/// `tolerance`. Those surfaces owe nothing to the spline subtypes, so a model where one misses carries
/// vertices off its own faces, and its curves and spline faces cannot be held to them either.
inline bool analyticFacesHoldVertices(const ACIS::File& file, double tolerance)
{
    for (const ACIS::ENTITY* entity : file.entities()) {
        const auto* face = ACIS::entity_cast<const ACIS::Face>(entity);
        const ACIS::SurfaceDef* definition = face ? face->GetGeometry() : nullptr;
        if (!definition || dynamic_cast<const ACIS::SplineDef*>(definition))
            continue;
        const std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
        if (!surface)
            continue;
        std::size_t steps = file.size();
        for (const ACIS::Loop* loop = face->GetLoop(); loop && steps > 0; loop = loop->GetNext(), --steps) {
            const ACIS::Coedge* start = loop->GetStart();
            for (const ACIS::Coedge* coedge = start; coedge && steps > 0; --steps) {
                const ACIS::Edge* edge = coedge->GetEdge();
                const ACIS::Vertex* vertex = edge ? edge->GetStart() : nullptr;
                if (vertex && vertex->hasPoint()) {
                    const KaGePoint3d p = vertex->GetPoint()->position();
                    if (surface->closestPointTo(p).distanceTo(p) > tolerance)
                        return false;
                }
                coedge = coedge->GetNext();
                if (coedge == start)
                    break;
            }
            if (loop->GetNext() == face->GetLoop())
                break;
        }
    }
    return true;
}

/// The tolerance of the vertex checks: a ten-thousandth of the vertices' diagonal, at least 1e-3.
inline double vertexTolerance(const ACIS::File& file)
{
    KaGeExtents3d box;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* point = ACIS::entity_cast<const ACIS::Point>(entity))
            box.addPoint(point->position());
    return std::max(1e-3, 1e-4 * (box.maxPoint() - box.minPoint()).length());
}

} // namespace test
