// The host's walk of a model through its B-rep interfaces.

#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/Box.h"
#include "tests/satcomposer/HostWalks.h"
#include "tests/satcomposer/Models.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using namespace test;

// The elements of a host walk: the first from a null start, then each step until it comes back to it.
template <class I>
std::vector<I*> walk(const std::function<I*(const I*, I*&)>& next)
{
    I* current = nullptr;
    I* first = next(nullptr, current);
    std::vector<I*> seen;
    if (!first)
        return seen;
    seen.push_back(first);
    current = nullptr;
    for (int guard = 0; guard < 1000; ++guard) {
        next(first, current);
        if (current == first)
            return seen;
        seen.push_back(current);
    }
    ADD_FAILURE() << "the walk never came back";
    return seen;
}

template <class I>
std::size_t distinct(const std::vector<I*>& items)
{
    return std::set<I*>(items.begin(), items.end()).size();
}

TEST(HostWalk, TheBoxWalksDownFromItsRootAsSixFacesTwelveEdgesAndEightVertices)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    KaIBrFile* root = file.getIBr();
    ASSERT_EQ(root, file.getBrep());

    auto bodies = walk<KaIBrBrep>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->getBrep(), root);
    KaGeMatrix3d matrix;
    EXPECT_FALSE(bodies[0]->getTransformation(matrix));

    auto lumps = walk<KaIBrComplex>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(lumps.size(), 1u);
    auto shells = walk<KaIBrShell>([&](auto s, auto& c) { return lumps[0]->next(s, c); });
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->getComplex(), lumps[0]);

    std::set<KaIBrEdge*> edges;
    std::set<KaIBrVertex*> vertices;
    auto faces = walk<KaIBrFace>([&](auto s, auto& c) { return shells[0]->next(s, c); });
    ASSERT_EQ(distinct(faces), 6u);
    for (KaIBrFace* face : faces) {
        EXPECT_EQ(face->getShell(), shells[0]);
        auto loops = walk<KaIBrLoop>([&](auto s, auto& c) { return face->next(s, c); });
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_EQ(loops[0]->getFace(), face);
        auto coedges = walk<KaIBrCoedge>([&](auto s, auto& c) { return loops[0]->next(s, c); });
        auto corners = walk<KaIBrVertex>([&](auto s, auto& c) { return loops[0]->next(s, c); });
        EXPECT_EQ(distinct(coedges), 4u);
        EXPECT_EQ(distinct(corners), 4u);
        for (KaIBrCoedge* coedge : coedges) {
            EXPECT_EQ(coedge->getLoop(), loops[0]);
            EXPECT_EQ(loops[0]->find(coedge->getEdge()), coedge);
            edges.insert(coedge->getEdge());
            vertices.insert(coedge->getEdge()->getVertex1());
            vertices.insert(coedge->getEdge()->getVertex2());
        }
    }
    EXPECT_EQ(edges.size(), 12u);
    EXPECT_EQ(vertices.size(), 8u);
}

// Rings of coedges given by the vertices they start at, each running to the next one's start. A vertex
// may start two of them: both uses of a seam do, and a loop may touch itself at a vertex. The walk
// gives each vertex once, in ring order from its start, the same whether it runs alone, with a whole
// walk of the same loop inside each of its steps, or in turn with another walk of it.
TEST(HostWalk, ALoopGivesEachOfItsVerticesOnceHoweverItsWalksInterleave)
{
    struct Case {
        const char* name;
        std::vector<int> ring;   // the start vertex of each coedge
        std::vector<int> walked; // the vertices of the walk from the first
    };
    const Case cases[] = {
        {"triangle", {0, 1, 2}, {0, 1, 2}},
        {"cylinder side cut along a seam", {0, 1, 1, 0}, {0, 1}},
        {"a vertex met again before the end", {0, 1, 2, 1, 3}, {0, 1, 2, 3}},
        {"touching itself at the start", {0, 0, 1, 2, 0, 3}, {0, 1, 2, 3}},
        {"a closed edge first", {0, 0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        std::vector<ACIS::Vertex*> vertices;
        for (int i = 0; i < 4; ++i)
            vertices.push_back(ACIS::Vertex::CreateFromGePoint(&file, {double(i), 0, 0}));
        std::vector<ACIS::Coedge*> coedges;
        for (std::size_t i = 0; i < c.ring.size(); ++i) {
            auto* edge = new ACIS::Edge(nullptr, vertices[c.ring[i]],
                                        vertices[c.ring[(i + 1) % c.ring.size()]], ACIS::kForward);
            coedges.push_back(new ACIS::Coedge(edge, ACIS::kForward));
        }
        const auto* loop = new ACIS::Loop(coedges.data(), long(coedges.size()));
        const auto next = [&](const KaIBrVertex* s, KaIBrVertex*& k) { return loop->next(s, k); };
        std::vector<KaIBrVertex*> expected;
        for (int v : c.walked)
            expected.push_back(vertices[v]);

        EXPECT_EQ(walk<KaIBrVertex>(next), expected);

        std::vector<KaIBrVertex*> inner;
        const auto nested = walk<KaIBrVertex>([&](const KaIBrVertex* s, KaIBrVertex*& k) {
            inner = walk<KaIBrVertex>(next);
            return loop->next(s, k);
        });
        EXPECT_EQ(nested, expected);
        EXPECT_EQ(inner, expected);

        KaIBrVertex* other = nullptr;
        std::vector<KaIBrVertex*> second{expected.front()};
        const auto inTurn = walk<KaIBrVertex>([&](const KaIBrVertex* s, KaIBrVertex*& k) {
            if (s && (second.size() == 1 || other != s) && loop->next(s, other) != s)
                second.push_back(other);
            return loop->next(s, k);
        });
        EXPECT_EQ(inTurn, expected);
        EXPECT_EQ(second, expected);
    }
}

// The walk depends only on where it starts and stands: from another vertex of the loop, or after the
// caller moved it, it steps on in ring order and ends back at its start; from a vertex off the loop it
// ends at once.
TEST(HostWalk, ALoopVertexWalkStepsFromWhereverItStands)
{
    ACIS::File file;
    std::vector<ACIS::Vertex*> v;
    for (int i = 0; i < 5; ++i)
        v.push_back(ACIS::Vertex::CreateFromGePoint(&file, {double(i), 0, 0}));
    const int ring[] = {0, 1, 2, 1, 3};
    std::vector<ACIS::Coedge*> coedges;
    for (int i = 0; i < 5; ++i)
        coedges.push_back(new ACIS::Coedge(
            new ACIS::Edge(nullptr, v[ring[i]], v[ring[(i + 1) % 5]], ACIS::kForward), ACIS::kForward));
    const auto* loop = new ACIS::Loop(coedges.data(), 5);
    struct Step {
        int start, current, next; // -1 for no current
    };
    const Step steps[] = {
        {2, -1, 1}, {2, 1, 3}, {2, 3, 0}, {2, 0, 2}, // from the third coedge round to it
        {0, 2, 3},  {0, 1, 2},                       // set by the caller, past a repeat and back
        {4, -1, 4}, {4, 1, 4},                       // a start off the loop
    };
    for (const Step& s : steps) {
        KaIBrVertex* current = s.current < 0 ? nullptr : v[s.current];
        loop->next(v[s.start], current);
        EXPECT_EQ(current, v[s.next]) << s.start << " " << s.current;
    }
}

TEST(HostWalk, EveryEdgeHasTwoCoedgesAndEveryCornerThreeEdgesAndThreeLoops)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    KaIBrFile* root = file.getIBr();
    auto edges = walk<KaIBrEdge>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(edges.size(), 12u);
    for (KaIBrEdge* edge : edges) {
        auto uses = walk<KaIBrCoedge>([&](auto s, auto& c) { return edge->next(s, c); });
        ASSERT_EQ(distinct(uses), 2u);
        KaIBrCoedge* current = nullptr;
        uses[0]->nextOnEdge(uses[0], current);
        EXPECT_EQ(current, uses[1]);
        for (KaIBrCoedge* use : uses)
            EXPECT_EQ(use->getEdge(), edge);
    }
    auto corners = walk<KaIBrVertex>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(distinct(corners), 8u);
    for (KaIBrVertex* corner : corners) {
        auto atCorner = walk<KaIBrEdge>([&](auto s, auto& c) { return corner->next(s, c); });
        auto loops = walk<KaIBrLoop>([&](auto s, auto& c) { return corner->next(s, c); });
        EXPECT_EQ(distinct(atCorner), 3u);
        EXPECT_EQ(distinct(loops), 3u);
        for (KaIBrEdge* edge : atCorner)
            EXPECT_TRUE(edge->getVertex1() == corner || edge->getVertex2() == corner);
    }
}

TEST(HostWalk, SubentityPathsNumberTheCachesFromOne)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    KaIBrFile* root = file.getIBr();
    auto faces = walk<KaIBrFace>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(faces.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        int type = 0;
        int id = 0;
        ASSERT_EQ(faces[i]->getSubentPath(type, id), eOk);
        EXPECT_EQ(type, 1);
        EXPECT_EQ(id, i + 1);
        EXPECT_EQ(root->setSubentPath(1, i + 1), faces[i]);
        EXPECT_EQ(file.findIndexByEnt(faces[i]), i + 1);
    }
    struct Case {
        int type;
        long id;
        bool found;
    };
    for (Case c :
         {Case{2, 12, true}, Case{3, 8, true}, Case{1, 7, false}, Case{2, 0, false}, Case{4, 1, false}})
        EXPECT_EQ(root->setSubentPath(c.type, c.id) != nullptr, c.found) << c.type << " " << c.id;

    int type = 5;
    int id = 5;
    EXPECT_EQ(root->getSubentPath(type, id), eOk);
    EXPECT_EQ(type + id, 0);
    auto bodies = walk<KaIBrBrep>([&](auto s, auto& c) { return root->next(s, c); });
    EXPECT_EQ(bodies[0]->getSubentPath(type, id), eNoSubentity);

    // After the last cached face the walk answers its start; it does not wrap.
    KaIBrFace* current = faces[5];
    EXPECT_EQ(root->next(faces[0], current), faces[0]);
    EXPECT_FALSE(faces[0]->isEqualTo(faces[1]));
    EXPECT_TRUE(faces[0]->isEqualTo(faces[0]));
    KaGeNurbSurface* trimmed = nullptr;
    EXPECT_EQ(faces[0]->getSurfaceAsTrimmedNurbs(trimmed), 0);
    EXPECT_EQ(trimmed, nullptr);
}

TEST(HostWalk, BodiesCycleAndOnlyTheFirstBodyIsNumbered)
{
    // Without a reload the second body's records keep the numbers of the model they came from.
    for (bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        const auto merged = mergedCopies(kBox700, 2, reload);
        ACIS::File& file = *merged;
        KaIBrFile* root = file.getIBr();
        auto bodies = walk<KaIBrBrep>([&](auto s, auto& c) { return root->next(s, c); });
        ASSERT_EQ(bodies.size(), 2u);
        KaIBrBrep* current = bodies[1];
        EXPECT_EQ(root->next(bodies[0], current), bodies[0]);

        auto cached = walk<KaIBrFace>([&](auto s, auto& c) { return root->next(s, c); });
        EXPECT_EQ(cached.size(), 6u);
        auto shells = walk<KaIBrShell>([&](auto s, auto& c) { return root->next(s, c); });
        ASSERT_EQ(shells.size(), 2u);
        auto second = walk<KaIBrFace>([&](auto s, auto& c) { return shells[1]->next(s, c); });
        ASSERT_EQ(second.size(), 6u);
        for (KaIBrFace* face : second) {
            EXPECT_EQ(file.findIndexByEnt(face), 0);
            int type = 0;
            int id = 0;
            EXPECT_EQ(face->getSubentPath(type, id), eNoSubentity);
            EXPECT_EQ(type + id, 0);
        }
    }
}

TEST(HostWalk, AWireCoedgeHasNoLoopAndAModelWithoutShellsAnswersTheStart)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    KaIBrFile* root = file.getIBr();
    auto edges = walk<KaIBrEdge>([&](auto s, auto& c) { return root->next(s, c); });
    ASSERT_EQ(edges.size(), 1u);
    auto uses = walk<KaIBrCoedge>([&](auto s, auto& c) { return edges[0]->next(s, c); });
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0]->getLoop(), nullptr);
    KaGeCurve3d* curve = nullptr;
    EXPECT_EQ(edges[0]->getGeCurve(curve), eOk);
    EXPECT_NE(curve, nullptr);
    delete curve;

    ACIS::File empty;
    KaIBrShell* current = nullptr;
    EXPECT_EQ(empty.next(static_cast<const KaIBrShell*>(nullptr), current), nullptr);
}

TEST(HostWalk, AFaceChainThatRunsBackIntoItselfNeverReachesTheStartAgain)
{
    // The last face names the second as its next.
    std::string text(kBox700);
    const std::string_view last = "face $-1 -1 $-1 $-1 $34";
    text.replace(text.find(last), last.size(), "face $-1 -1 $-1 $4 $34");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    KaIBrFile* root = file.getIBr();
    KaIBrShell* shell = nullptr;
    root->next(nullptr, shell);
    ASSERT_NE(shell, nullptr);
    KaIBrFace* first = nullptr;
    shell->next(nullptr, first);
    std::set<KaIBrFace*> met{first};
    KaIBrFace* current = nullptr;
    for (int step = 0; step < 20; ++step) {
        shell->next(first, current);
        ASSERT_NE(current, first);
        met.insert(current);
    }
    EXPECT_EQ(met.size(), 6u);
    walkThroughHost(file); // every walk of a host ends in bounded steps
    EXPECT_EQ(file.faceCache().size(), 6u);
}

} // namespace
