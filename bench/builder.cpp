// Speed targets of the B-rep builder: a sheet of square faces built one piece at a time from host points
// and lines takes time in proportion to its vertices, and not much longer than reading the sheet back.

#include "bench/support/Models.h"
#include "bench/support/Ratio.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/Surface.h"
#include "tests/satcomposer/Models.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A side-by-side grid: the edges along x of each row, then those along y, each found again by its faces.
class SheetBuilder {
public:
    explicit SheetBuilder(int side) : side_(side) {}

    void build(ACIS::AcisBrepBuilderHelper& helper)
    {
        const KaGePlane plane{};
        KaResult result = eOk;
        surface_ = helper.createACISSurface(&plane, 0, result);
        rows_.assign(static_cast<std::size_t>(side_ + 1) * side_, nullptr);
        columns_.assign(static_cast<std::size_t>(side_ + 1) * side_, nullptr);
        for (int j = 0; j <= side_; ++j)
            for (int i = 0; i < side_; ++i) {
                rows_[index(i, j)] = edge(helper, {double(i), double(j), 0}, {i + 1.0, double(j), 0});
                columns_[index(j, i)] = edge(helper, {double(j), double(i), 0}, {double(j), i + 1.0, 0});
            }
        auto* body = new ACIS::Body(helper.getAcisFile());
        ACIS::Face* previous = nullptr;
        for (int j = 0; j < side_; ++j)
            for (int i = 0; i < side_; ++i) {
                ACIS::Face* face = square(helper, i, j);
                if (previous)
                    previous->AddFace(face);
                else
                    body->SetLump(new ACIS::Lump(new ACIS::Shell(face)));
                previous = face;
            }
    }

private:
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * side_ + i; }

    ACIS::Edge* edge(ACIS::AcisBrepBuilderHelper& helper, const KaGePoint3d& from, const KaGePoint3d& to)
    {
        const KaGeLineSeg3d line(from, to);
        KaResult result = eOk;
        double fit = 0;
        ACIS::Curve* curve = helper.createACISCurve(&line, nullptr, nullptr, nullptr, nullptr, fit, result);
        return helper.createACISEdge(&line, nullptr, curve, surface_, 0, result);
    }

    // Bottom and right along their edges, top and left against them.
    ACIS::Face* square(ACIS::AcisBrepBuilderHelper& helper, int i, int j)
    {
        ACIS::Edge* sides[] = {rows_[index(i, j)], columns_[index(i + 1, j)], rows_[index(i, j + 1)],
                               columns_[index(i, j)]};
        ACIS::Coedge* first = nullptr;
        ACIS::Coedge* last = nullptr;
        for (int k = 0; k < 4; ++k) {
            ACIS::Coedge* coedge = helper.createACISCoedge(sides[k], nullptr, surface_, k >= 2, false);
            if (last)
                last->AddNextInLoop(coedge);
            else
                first = coedge;
            last = coedge;
        }
        return new ACIS::Face(new ACIS::Loop(first), surface_);
    }

    int side_;
    ACIS::Surface* surface_ = nullptr;
    std::vector<ACIS::Edge*> rows_, columns_;
};

// A build into a new helper, each sheet size with a helper of its own; the last one made is kept until
// the next build of its size.
class Build {
public:
    explicit Build(int side) : side_(side) {}

    void prepare() { helper_ = std::make_unique<ACIS::AcisBrepBuilderHelper>(); }
    void run() { SheetBuilder(side_).build(*helper_); }

private:
    int side_;
    std::unique_ptr<ACIS::AcisBrepBuilderHelper> helper_;
};

double readBackSeconds(int side)
{
    ACIS::AcisBrepBuilderHelper helper;
    SheetBuilder(side).build(helper);
    return bench::readBackSeconds(*helper.getAcisFile());
}

} // namespace

int main()
{
    constexpr int kLargeSide = 316; // about 100,000 vertices
    constexpr int kSmallSide = 100; // about 10,000 vertices
    Build large(kLargeSide), small(kSmallSide);
    const std::vector<double> times = bench::secondsByTurns(
        {{[&] { large.run(); }, [&] { large.prepare(); }}, {[&] { small.run(); }, [&] { small.prepare(); }}});
    const double largeSeconds = times[0];
    bench::report("builder, 100000 vs 10000 vertices", largeSeconds / times[1], 15);
    bench::report("builder vs reading its result, 100000 vertices",
                  largeSeconds / readBackSeconds(kLargeSide), 3);
}
