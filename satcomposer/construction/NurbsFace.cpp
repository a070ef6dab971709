// A body of one face on a trimmed NURBS surface.

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/construction/NurbsFaceParts.h"
#include "satcomposer/construction/SplineRecord.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kKnotTolerance = 1e-9;
constexpr double kTrimFitTolerance = 0.001;
// The pole values of a stored surface direction.
constexpr std::int32_t kNoPole = 0;
constexpr std::int32_t kBothPoles = 3;

// The surface's periods where it is periodic, else 0.
struct Periods {
    double u = 0, v = 0;
};

Periods periodsOf(const KaGeNurbSurface& surface)
{
    KaGeInterval u, v;
    surface.getEnvelope(u, v);
    return {surface.isPeriodicInU() ? u.length() : 0.0, surface.isPeriodicInV() ? v.length() : 0.0};
}

// What one loop is built of, in the order of its trim curves.
struct LoopParts {
    std::vector<Vertex*> vertices;
    std::vector<Intcurve*> records;
    std::vector<KaGePoint2d> controls;
    ApexView view;
};

void sampleOnPlane(const KaGeNurbCurve3d& curve, ApexView& view)
{
    KaGeInterval range(kIntervalTolerance);
    curve.getInterval(range);
    KaArray<KaGePoint3d> samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples);
    for (const KaGePoint3d& sample : samples) {
        KaGePoint3d projected = KaGePoint3d::kOrigin;
        if (!view.plane.project(sample, view.direction, projected, KaGeContext::gTol))
            projected = KaGePoint3d::kOrigin;
        view.samples.push_back(projected);
    }
}

// Whether the outer loop runs clockwise in the parameters, by the shoelace sum over its 2D control
// points; on a periodic surface the sum stops at the first jump of half a period.
bool runsClockwise(const std::vector<KaGePoint2d>& points, const Periods& periods)
{
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const KaGePoint2d& a = points[i];
        const KaGePoint2d& b = points[i + 1];
        const double apart = a.distanceTo(b);
        if ((periods.u > 0 && apart >= periods.u / 2) || (periods.v > 0 && apart >= periods.v / 2))
            break;
        s1 += a.x * b.y;
        s2 += b.x * a.y;
    }
    return s1 - s2 < 0;
}

class NurbsFaceBuilder {
public:
    NurbsFaceBuilder(File* file, const KaGeNurbSurface& surface, const KaArray<KaGePoint3d>* apexes)
        : file_(file), surface_(surface), apexes_(apexes), body_(new Body(file)),
          spline_(makeExactSplineRecord(file, surface, &block_)), periods_(periodsOf(surface))
    {}

    /// Loop `index` of the list, the first the outer one; an empty loop is skipped. False when the loop's
    /// lists differ in length or miss a curve, or when it would be a hole of a face that an empty first
    /// loop left unmade.
    bool addLoop(std::size_t index, const KaArray<KaGeNurbCurve3d*>& curves,
                 const KaArray<KaGeNurbCurve2d*>& pcurves)
    {
        if (curves.size() != pcurves.size() ||
            std::find(curves.begin(), curves.end(), nullptr) != curves.end() ||
            std::find(pcurves.begin(), pcurves.end(), nullptr) != pcurves.end())
            return false;
        if (curves.empty())
            return true;
        const bool outer = index == 0;
        if (!outer && !face_)
            return false;
        LoopParts parts;
        file_->projectApex(block_, surface_, apexes_, parts.view.apexes, parts.view.plane,
                           parts.view.direction);
        for (std::size_t j = 0; j < curves.size(); ++j)
            addTrim(*curves[j], *pcurves[j], outer, parts);
        if (outer && runsClockwise(parts.controls, periods_))
            spline_->GetDef()->SetReversed(AUXLogicalReverse(true));
        Seam seam;
        if (poled() && !parts.view.apexes.empty() && runsRoundApex(parts.view, bothEnds()))
            seam = makeSeam(file_, spline_, surface_, (*apexes_)[0], parts.vertices.front(), outer);
        std::vector<Coedge*> coedges;
        attach(closeLoop(parts, seam, outer, coedges), outer);
        for (std::size_t k = 0; k < coedges.size(); ++k)
            coedges[k]->setPCurve(k < parts.records.size() ? parts.records[k] : seam.record);
        return true;
    }

private:
    bool poled() const { return block_->GetBsSurfaceUSing().value() != kNoPole; }
    bool bothEnds() const { return block_->GetBsSurfaceUSing().value() == kBothPoles; }

    void addTrim(const KaGeNurbCurve3d& curve, const KaGeNurbCurve2d& pcurve, bool outer, LoopParts& parts)
    {
        // The samples are only compared with a projected apex.
        if (poled() && !parts.view.apexes.empty())
            sampleOnPlane(curve, parts.view);
        parts.vertices.push_back(Vertex::CreateFromGePoint(file_, curve.evalPoint(curve.startParam())));
        Par_int_cur* subtype = nullptr;
        parts.records.push_back(makeParameterLine(file_, spline_, curve, outer, subtype));
        subtype->SetFitTolerance(kTrimFitTolerance);
        CurveDefinition(pcurve).store(subtype->firstPCurve());
        for (int i = 0; i < pcurve.numControlPoints(); ++i)
            parts.controls.push_back(pcurve.controlPointAt(i));
    }

    // The outer loop's edges run against their curves, the holes' along them; every coedge runs along
    // its host curve. The seam's coedges follow the trims' in the loop, though made first.
    Loop* closeLoop(const LoopParts& parts, const Seam& seam, bool outer, std::vector<Coedge*>& coedges)
    {
        const std::size_t n = parts.records.size();
        std::vector<Coedge*> seamCoedges;
        if (seam.record)
            seamCoedges = makeSeamCoedges(parts.vertices.front(), seam, outer);
        for (std::size_t j = 0; j < n; ++j) {
            Vertex* here = parts.vertices[j];
            Vertex* next = parts.vertices[(j + 1) % n];
            auto* edge = outer ? new Edge(parts.records[j], next, here, kForward)
                               : new Edge(parts.records[j], here, next, kForward);
            coedges.push_back(new Coedge(edge, outer ? kReversed : kForward));
        }
        coedges.insert(coedges.end(), seamCoedges.begin(), seamCoedges.end());
        for (std::size_t k = 1; k < coedges.size(); ++k)
            coedges[k - 1]->AddNextInLoop(coedges[k]);
        return new Loop(coedges.front());
    }

    static std::vector<Coedge*> makeSeamCoedges(Vertex* first, const Seam& seam, bool outer)
    {
        auto* edge = outer ? new Edge(seam.record, seam.apex, first, kForward)
                           : new Edge(seam.record, first, seam.apex, kForward);
        edge->Setconvex("tangent");
        return {new Coedge(edge, outer ? kReversed : kForward),
                new Coedge(edge, outer ? kForward : kReversed)};
    }

    void attach(Loop* loop, bool outer)
    {
        if (outer) {
            face_ = new Face(loop, spline_);
            body_->SetLump(new Lump(new Shell(face_)));
            return;
        }
        loop->SetFace(face_);
        face_->GetLoop()->AddNextLoop(loop);
    }

    File* file_;
    const KaGeNurbSurface& surface_;
    const KaArray<KaGePoint3d>* apexes_;
    Body* body_;
    const BS3_Surface* block_ = nullptr;
    Spline* spline_;
    Periods periods_;
    Face* face_ = nullptr;
};

} // namespace

CurveDefinition::CurveDefinition(const KaGeNurbCurve3d& curve) : knots(kKnotTolerance)
{
    bool rational = false;
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
}

CurveDefinition::CurveDefinition(const KaGeNurbCurve2d& curve) : knots(kKnotTolerance)
{
    bool rational = false;
    KaArray<KaGePoint2d> flat;
    curve.getDefinitionData(degree, rational, periodic, knots, flat, weights);
    for (const KaGePoint2d& p : flat)
        points.push_back(KaGePoint3d(p.x, p.y, 0));
}

void CurveDefinition::store(BS2_Curve& block) const
{
    block.createGeCurve(degree, knots, points, weights, periodic);
}

long File::CreateFromNurbs(const KaGeNurbSurface& surface, const KaArray<KaArray<KaGeNurbCurve3d*>>& loops3d,
                           const KaArray<KaArray<KaGeNurbCurve2d*>>& loops2d,
                           const KaArray<KaGePoint3d>* apexes)
{
    Clear();
    try {
        NurbsFaceBuilder builder(this, surface, apexes);
        for (std::size_t l = 0; l < loops3d.size(); ++l)
            if (!builder.addLoop(l, loops3d[l], loops2d[l])) {
                Clear();
                return eInvalidInput;
            }
        CachedEdgesFacesIndex();
    } catch (const SCException&) {
        Clear();
        return eInvalidInput;
    } catch (const std::bad_alloc&) { // the library's failure to allocate, as its out-of-memory error
        Clear();
        return eInvalidInput;
    }
    return eOk;
}

} // namespace ACIS
