// Stepping around a vertex answers what a scan of the record table would meet, in the same order,
// also after the model changes.

#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/Box.h"
#include "tests/satcomposer/Models.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using namespace test;

// The scan itself: from after current (or start), wrapping only with a start, until a record
// qualifies or the scan comes round to the start or to where it began.
template <class T, class I, class Qualifies>
I* scan(const ACIS::File& file, const I* start, I*& current, Qualifies qualifies)
{
    const auto size = static_cast<std::int64_t>(file.size());
    if (!dynamic_cast<const T*>(start))
        start = nullptr;
    const T* base = dynamic_cast<const T*>(current ? current : start);
    const std::int64_t began = base ? base->index() : -1;
    const T* startEntity = dynamic_cast<const T*>(start);
    for (std::int64_t step = 1; step <= size; ++step) {
        std::int64_t at = began + step;
        if (at >= size) {
            if (!start)
                return current = nullptr;
            at %= size;
        }
        T* candidate = ACIS::entity_cast<T>(file.GetEntityByIndex(at));
        if (start && (at == began || (candidate && candidate == startEntity))) {
            current = const_cast<I*>(start);
            return candidate;
        }
        if (candidate && qualifies(*candidate))
            return current = candidate;
    }
    return current = start ? const_cast<I*>(start) : nullptr;
}

template <class T>
std::vector<T*> all(const ACIS::File& file)
{
    std::vector<T*> found;
    for (ACIS::ENTITY* e : file.entities())
        if (T* t = ACIS::entity_cast<T>(e))
            found.push_back(t);
    return found;
}

// An edge and a loop of another modeller.
struct ForeignEdge final : KaIBrEdge {
    KaIBrFile* getBrep() const override { return nullptr; }
    KaIBrVertex* getVertex1() const override { return nullptr; }
    KaIBrVertex* getVertex2() const override { return nullptr; }
    bool getCurveType(KaGe::EntityId&) const override { return false; }
    KaGeCurve3d* getGeCurve() const override { return nullptr; }
    KaResult getGeCurve(KaGeCurve3d*&) const override { return eOk; }
    bool getCurveAsNurb(KaGeNurbCurve3d&) const override { return false; }
    bool getOrientToCurve() const override { return true; }
    KaIBrCoedge* next(const KaIBrCoedge*, KaIBrCoedge*& current) const override { return current; }
    bool hasColor(unsigned char) const override { return false; }
    bool getTrueColor(unsigned int&) const override { return false; }
    bool getColorIndex(unsigned short&) const override { return false; }
};

struct ForeignLoop final : KaIBrLoop {
    KaIBrFile* getBrep() const override { return nullptr; }
    KaIBrFace* getFace() const override { return nullptr; }
    KaIBrVertex* next(const KaIBrVertex*, KaIBrVertex*& current) const override { return current; }
    KaIBrCoedge* next(const KaIBrCoedge*, KaIBrCoedge*& current) const override { return current; }
    KaIBrCoedge* find(const KaIBrEdge*) const override { return nullptr; }
    KaGeNurbCurve2d* getParamCurve(const KaIBrCoedge*) const override { return nullptr; }
    bool getParamCurveAsNurb(const KaIBrCoedge*, KaGeNurbCurve2d&) const override { return false; }
    KaGeCurve3d* getOrientedCurve(const KaIBrCoedge*) const override { return nullptr; }
    bool getOrientedCurveAsNurb(const KaIBrCoedge*, KaGeNurbCurve3d&) const override { return false; }
    bool getEdgeOrientToLoop(const KaIBrCoedge*) const override { return true; }
    int getType() const override { return 0; }
};

template <class I>
I* foreign()
{
    static ForeignEdge edge;
    static ForeignLoop loop;
    if constexpr (std::is_same_v<I, KaIBrEdge>)
        return &edge;
    else
        return &loop;
}

// Every vertex, every start (none, any record of the kind, one of another model, or an object of
// another modeller) and every current likewise: the answer and the current left behind agree with the
// scan.
template <class T, class I>
void expectLikeTheScan(const ACIS::File& file, const ACIS::File& other,
                       const std::vector<const ACIS::Vertex*>& vertices)
{
    std::vector<I*> choices{nullptr, all<T>(other).front(), foreign<I>()};
    for (T* t : all<T>(file))
        choices.push_back(t);
    for (const ACIS::Vertex* vertex : vertices) {
        const auto qualifies = [&](const T& t) { return t.containVertex(*vertex); };
        for (I* start : choices) {
            for (I* from : choices) {
                I* expectedCurrent = from;
                I* current = from;
                I* expected = scan<T>(file, start, expectedCurrent, qualifies);
                ASSERT_EQ(vertex->next(start, current), expected) << vertex->index();
                ASSERT_EQ(current, expectedCurrent) << vertex->index();
            }
        }
    }
}

// For the vertices of the table and `outside`, one that the table does not hold.
void expectBothLikeTheScan(const ACIS::File& file, const ACIS::Vertex* outside = nullptr)
{
    ACIS::File other;
    ASSERT_TRUE(readModel(other, kBox700));
    auto vertices = all<const ACIS::Vertex>(file);
    if (outside)
        vertices.push_back(outside);
    expectLikeTheScan<ACIS::Edge, KaIBrEdge>(file, other, vertices);
    expectLikeTheScan<ACIS::Loop, KaIBrLoop>(file, other, vertices);
}

TEST(VertexStep, MeetsTheEdgesAndLoopsAsTheTableScanDoes)
{
    // Corners of three edges and loops; ends of a lone wire edge, where a walk must still stop.
    for (std::string_view model : {kBox700, kWireBody700}) {
        ACIS::File file;
        ASSERT_TRUE(readModel(file, model));
        expectBothLikeTheScan(file);
    }
}

TEST(VertexStep, FollowsChangesOfLinksAndOfTheTable)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    expectBothLikeTheScan(file);
    const auto edges = all<ACIS::Edge>(file);
    const auto vertices = all<ACIS::Vertex>(file);
    ASSERT_GE(vertices.size(), 2u);
    // An edge moved onto another vertex, then one coedge of a loop taken onto another edge.
    edges[0]->SetStart(vertices[1]);
    expectBothLikeTheScan(file);
    all<ACIS::Coedge>(file)[0]->SetEdge(edges[5]);
    expectBothLikeTheScan(file);
    // A new edge between two corners, then an edge unregistered from the table.
    new ACIS::Edge(nullptr, vertices[0], vertices[1], ACIS::kForward);
    expectBothLikeTheScan(file);
    file.Unregister(edges[3], false);
    expectBothLikeTheScan(file);
    // A vertex out of the table that edges still name.
    file.Unregister(vertices[2], false);
    expectBothLikeTheScan(file, vertices[2]);
    // Records the table no longer holds are the caller's, to destroy while their File lives.
    delete edges[3];
    delete vertices[2];
}

} // namespace
