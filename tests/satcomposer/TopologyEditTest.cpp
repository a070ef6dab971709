/*
 * Builds small topologies by hand, or reads them from model text, edits them through the entity
 * methods and checks the links that result. Each test makes its own ACIS::File first and hands it,
 * or entities already in it, to the constructors, so the tests share no state. They move from
 * coedge rings and loops up to faces, shells, lumps and bodies, then on to edge ends, attributes,
 * vertex types and body transforms. Where a change has to survive saving, the model is written to
 * text, which is then searched or read again.
 */
#include "Box.h"
#include "Models.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {
namespace {

// A lone coedge has a null partner instead of naming itself, so the null has to become a real ring
// when the second coedge arrives, and a null again when only one is left.
TEST(CoedgeRing, InsertingKeepsTheRingClosed)
{
    ACIS::File file;
    auto* edge = new ACIS::Edge(&file);
    ACIS::Coedge* coedges[] = {new ACIS::Coedge(&file), new ACIS::Coedge(&file), new ACIS::Coedge(&file)};
    edge->InsertCoedge(coedges[0]);
    EXPECT_EQ(edge->numCoedges(), 1);
    EXPECT_EQ(coedges[0]->GetPartner(), nullptr);
    // InsertCoedge puts the new coedge at the front and makes it the edge's own; AddCoedgeOnEdge
    // puts it at the end and leaves the front alone.
    edge->InsertCoedge(coedges[1]);
    edge->AddCoedgeOnEdge(coedges[2]);
    EXPECT_EQ(edge->numCoedges(), 3); // 1, 0, 2 and back to 1
    EXPECT_EQ(edge->GetCoedge(), coedges[1]);
    EXPECT_EQ(coedges[1]->GetPartner(), coedges[0]);
    EXPECT_EQ(coedges[0]->GetPartner(), coedges[2]);
    EXPECT_EQ(coedges[2]->GetPartner(), coedges[1]);
    // Taking out the front coedge also moves the edge's reference on to the next one, here from 1
    // to 0.
    edge->RemoveCoedge(coedges[1]);
    EXPECT_EQ(edge->GetCoedge(), coedges[0]);
    EXPECT_EQ(edge->numCoedges(), 2);
    edge->RemoveCoedge(coedges[2]);
    EXPECT_EQ(edge->numCoedges(), 1);
    EXPECT_EQ(coedges[0]->GetPartner(), nullptr);
}

TEST(CoedgeRing, ARingThatNeverClosesIsCountedInBoundedSteps)
{
    ACIS::File file;
    auto* edge = new ACIS::Edge(&file);
    auto* a = new ACIS::Coedge(&file);
    auto* b = new ACIS::Coedge(&file);
    edge->setNextOnEdge(a);
    a->SetPartner(b);
    // b names itself, so a walk that starts at a never comes back to a; waiting for the start to
    // return would not end.
    b->SetPartner(b);
    // No ring can hold more coedges than the file has entities, which gives the bound. The exact
    // count for such a broken ring is left open.
    EXPECT_LE(edge->numCoedges(), static_cast<std::int64_t>(file.size()));
}

TEST(Coedge, LinksIntoLoopsAndRings)
{
    ACIS::File file;
    auto* edge = new ACIS::Edge(&file);
    auto* forward = new ACIS::Coedge(edge, ACIS::kForward);
    EXPECT_EQ(forward->GetNext(false), forward); // a loop of its own
    EXPECT_EQ(forward->GetNext(true), forward);
    EXPECT_EQ(edge->GetCoedge(), forward);
    // The copy goes into the ring of the same edge, so the two coedges name each other through
    // GetNextOnEdge.
    ACIS::Coedge* copy = forward->Copy(1);
    EXPECT_FALSE(copy->GetSense());
    EXPECT_EQ(edge->numCoedges(), 2);
    EXPECT_EQ(forward->GetNextOnEdge(), copy);
    EXPECT_EQ(copy->GetNextOnEdge(), forward);
    // SetSense takes the reversed flag.
    copy->SetSense(false);
    EXPECT_TRUE(copy->GetSense());
    auto* loop = new ACIS::Loop(&file);
    EXPECT_EQ(forward->SetLoop(loop), nullptr);
    auto* third = new ACIS::Coedge(&file);
    // The new coedge goes between forward and its next, which is forward itself: a ring of one
    // becomes a ring of two. It also takes over forward's loop, which is why the loop is set
    // beforehand.
    forward->AddNextInLoop(third);
    EXPECT_EQ(forward->GetNext(), third);
    EXPECT_EQ(third->GetNext(), forward);
    EXPECT_EQ(forward->GetPrevious(), third);
    EXPECT_EQ(third->GetLoop(), loop);
    // The cut is made where the ring closes into forward, so third loses its next and forward its
    // previous.
    forward->BreakLoop();
    EXPECT_EQ(third->GetNext(), nullptr);
    EXPECT_EQ(forward->GetPrevious(), nullptr);
    // third was made without an edge, so it has no vertex to give; that is an exception, not a
    // null result.
    EXPECT_THROW(third->GetStartVertex(), ACIS::SCException);
}

// GetStart gives the first coedge of the ring that the chain runs into, and null when there is no
// coedge or no ring.
TEST(Loop, StartsWhereItsChainRunsIntoARing)
{
    ACIS::File file;
    ACIS::Coedge* c[] = {new ACIS::Coedge(&file), new ACIS::Coedge(&file), new ACIS::Coedge(&file)};
    auto* loop = new ACIS::Loop(&file);
    EXPECT_EQ(loop->GetStart(), nullptr);
    EXPECT_EQ(loop->numCoedges(), 0);
    EXPECT_FALSE(loop->isSingleEdge());
    // A loop without coedges still counts as valid.
    EXPECT_TRUE(loop->validLoop());
    // An open chain has no start.
    c[0]->SetNext(c[1]);
    c[1]->SetNext(c[2]);
    loop->SetCoedge(c[0]);
    EXPECT_EQ(loop->GetStart(), nullptr);
    // A loop that already has a coedge refuses another, even one from the same chain.
    EXPECT_THROW(loop->SetCoedge(c[1]), ACIS::SCException);
    // A lead-in: c0 -> c1 -> c2 -> c1.
    c[2]->SetNext(c[1]);
    // From c0 the walk meets c1, c2 and c1 again, so c1 is where the ring begins. Only c1 and c2
    // are counted; the lead-in c0 is not.
    EXPECT_EQ(loop->GetStart(), c[1]);
    EXPECT_EQ(loop->numCoedges(), 2);
}

// Fresh coedges, each a ring of its own, become one ring in list order; null entries are passed over.
TEST(Loop, MadeFromAListRingsItsCoedgesInListOrder)
{
    ACIS::File file;
    auto* edge = new ACIS::Edge(&file);
    ACIS::Coedge* c[] = {new ACIS::Coedge(edge, ACIS::kForward), nullptr,
                         new ACIS::Coedge(edge, ACIS::kForward), new ACIS::Coedge(edge, ACIS::kReversed)};
    // The 4 is the number of array entries, with the null one included, so three coedges are
    // linked.
    auto* loop = new ACIS::Loop(c, 4);
    EXPECT_EQ(loop->GetCoedge(), c[0]);
    EXPECT_EQ(loop->numCoedges(), 3);
    const std::pair<ACIS::Coedge*, ACIS::Coedge*> links[] = {{c[0], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
    for (const auto& [from, to] : links) {
        EXPECT_EQ(from->GetNext(), to);
        EXPECT_EQ(to->GetPrevious(), from);
        EXPECT_EQ(from->GetLoop(), loop);
    }
    // Only the first n entries are taken.
    ACIS::Coedge* d[] = {new ACIS::Coedge(edge, ACIS::kForward), new ACIS::Coedge(edge, ACIS::kForward)};
    // With n = 1 the first coedge stays a ring of its own, and the second is left without a loop.
    EXPECT_EQ((new ACIS::Loop(d, 1))->numCoedges(), 1);
    EXPECT_EQ(d[1]->GetLoop(), nullptr);
}

TEST(Chains, InsertAfterTheElementAndSetOwners)
{
    ACIS::File file;
    auto* body = new ACIS::Body(&file);
    auto* first = new ACIS::Lump(&file);
    auto* second = new ACIS::Lump(&file);
    // Setting the child also sets its owner, so the lump needs no call of its own.
    body->SetLump(first);
    EXPECT_EQ(first->GetBody(), body);
    first->AddNextLump(second);
    EXPECT_EQ(first->GetNext(), second);
    auto* shell = new ACIS::Shell(&file);
    auto* face = new ACIS::Face(&file);
    auto* added = new ACIS::Face(&file);
    face->SetShell(shell);
    // added takes its shell from face, so the shell has to be set on face before this call.
    face->AddFace(added);
    EXPECT_EQ(face->GetNext(), added);
    EXPECT_EQ(added->GetShell(), shell);
    added->SetReversed(true);
    EXPECT_FALSE(added->GetSense());
    added->SetDoubleSided(true);
    EXPECT_TRUE(added->isDoubleSided());
}

TEST(Chains, AFaceOnALoopChainBuildsUpToABody)
{
    ACIS::File file;
    auto* body = new ACIS::Body(&file);
    // A body without a lump answers false and does not throw.
    EXPECT_FALSE(body->isPlanarSingleFace());
    auto* outer = new ACIS::Loop(&file);
    auto* inner = new ACIS::Loop(&file);
    outer->AddNextLoop(inner);
    // The constructor follows the loop chain and sets the face on both loops, so the chain has to
    // be linked first.
    auto* face = new ACIS::Face(outer, nullptr);
    EXPECT_EQ(outer->GetFace(), face);
    EXPECT_EQ(inner->GetFace(), face);
    EXPECT_TRUE(face->isDoubleSided());
    // A loop that already has a face cannot be given to a second one.
    EXPECT_THROW(ACIS::Face(inner, nullptr), ACIS::SCException);

    // Built from the inside out, each constructor takes its child and makes itself the child's
    // owner, which links the tree in both directions.
    body->SetLump(new ACIS::Lump(new ACIS::Shell(face)));
    const ACIS::Shell* shell = body->GetLump()->GetShell();
    EXPECT_EQ(face->GetShell(), shell);
    EXPECT_EQ(shell->GetLump(), body->GetLump());
    EXPECT_EQ(body->GetLump()->GetBody(), body);
    EXPECT_TRUE(body->OneFaceFound());
    // A face without a surface is no plane; two faces in a shell are not a single face.
    EXPECT_FALSE(body->isPlanarSingleFace());
    face->AddFace(new ACIS::Face(&file));
    EXPECT_FALSE(body->isPlanarSingleFace());

    // Owners set, chains left to the caller.
    auto* lump = new ACIS::Lump(body);
    auto* other = new ACIS::Shell(lump);
    EXPECT_EQ(lump->GetBody(), body);
    EXPECT_EQ(other->GetLump(), lump);
    // Made from its owner, a lump only records that owner; the body's chain does not grow.
    EXPECT_EQ(body->GetLump()->GetNext(), nullptr);
    // Made from a lump, a body takes it over, and the lump's owner changes from the first body to
    // this one.
    const auto* second = new ACIS::Body(lump);
    EXPECT_EQ(second->GetLump(), lump);
    EXPECT_EQ(lump->GetBody(), second);
}

TEST(Edge, FindsItsEndsAndTheCoedgeOfALoop)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    auto* edge = ACIS::entity_cast<ACIS::Edge>(file.GetEntBySubId(2, 1));
    ASSERT_NE(edge, nullptr);
    ACIS::Vertex* start = edge->GetStart();
    const KaGeTol tol(1e-6);
    EXPECT_TRUE(edge->containVertex(*start));
    EXPECT_TRUE(edge->isPointAtEnd(start->Get3dPoint(), tol));
    EXPECT_FALSE(edge->isPointAtEnd(KaGePoint3d(100, 0, 0), tol));
    EXPECT_FALSE(edge->IsPeriodic());
    EXPECT_FALSE(edge->IsIsolated());
    EXPECT_TRUE(start->isEqualIn3d(start, tol));
    EXPECT_FALSE(start->isEqualIn3d(edge->GetEnd(), tol));
    // The two coedges of this edge lie in different loops, so the loop alone decides which one is
    // found.
    for (ACIS::Coedge* use : {edge->GetCoedge(), edge->GetCoedge()->GetPartner()})
        EXPECT_EQ(edge->findByLoop(*use->GetLoop()), use);

    // The edge closed on its curve: its end now starts it, and owns the vertex.
    ACIS::Vertex* end = edge->GetEnd();
    // Both ends are now the same vertex, which makes the edge periodic. The old parameters no
    // longer fit and are dropped until setParameters gives new ones.
    edge->SetStart(end);
    EXPECT_EQ(end->GetEdge(), edge);
    EXPECT_FALSE(edge->parametersKnown());
    EXPECT_FALSE(edge->containVertex(*start));
    EXPECT_TRUE(edge->IsPeriodic());
    edge->setParameters(-1.0, 4.0);
    EXPECT_EQ(edge->startParameter(), -1.0);
    EXPECT_EQ(edge->endParameter(), 4.0);
    edge->Setconvex("convex");
    EXPECT_EQ(edge->convexity(), "convex");

    // Made with the reversed logical: against its curve, and the edge of both its vertices.
    const ACIS::AUXLogicalReverse reversed(true);
    auto* made = new ACIS::Tedge(nullptr, start, end, reversed, 1e-3);
    EXPECT_FALSE(made->GetSense());
    EXPECT_EQ(made->tolerance(), 1e-3);
    EXPECT_EQ(start->GetEdge(), made);
    EXPECT_EQ(end->GetEdge(), made);
    EXPECT_TRUE((new ACIS::Edge(nullptr, start, end, ACIS::AUXLogicalReverse(false)))->GetSense());
}

TEST(Attributes, AReferenceToADestroyedAttributeBecomesNull)
{
    // The body's attribute carries one of its own, which an unknown record refers to.
    std::string text(kWireBody700);
    // The new text is as long as the old. The records added below take the numbers 11, 12 and 13,
    // so the body names the first of them.
    text.replace(text.find("body $-1"), 8, "body $11");
    text.replace(text.find("End-of"), 0,
                 "attrib $12 -1 $-1 $-1 $0 #\nattrib $-1 -1 $-1 $-1 $11 #\nfoo-bar $-1 -1 $12 #\n");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ACIS::Body* body = file.GetBody();
    ACIS::Attrib* attribute = body->GetAttrib();
    ASSERT_NE(attribute, nullptr);
    ASSERT_NE(attribute->GetAttrib(), nullptr);
    const std::size_t size = file.size();
    // The attribute leaves the body but can still be read; the one it carried is destroyed, so the
    // file shrinks by one entity, not two.
    body->DelAttrib(attribute);
    EXPECT_EQ(body->GetAttrib(), nullptr);
    EXPECT_EQ(attribute->GetAttrib(), nullptr);
    EXPECT_EQ(file.size(), size - 1);
    // The unknown record named the destroyed attribute as $12 and must now be written with a null
    // reference.
    EXPECT_NE(writeModel(file).find("foo-bar $-1 -1 $-1 #"), std::string::npos);
}

TEST(VertexType, AContradictedTypeIsFoundAgainOnWriting)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    // Version 700 vertex records carry no type, so the model is first written at a version that
    // has one.
    std::string text = writeModel(file, 21800);
    // The first vertex starts the edge; call it the end, and the second one "undetermined".
    const std::string first = "vertex $-1 -1 $-1 $6 2 $10 #", second = "vertex $-1 -1 $-1 $6 2 $11 #";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), "vertex $-1 -1 $-1 $6 1 $10 #");
    ACIS::File again;
    ASSERT_TRUE(readModel(again, text));
    const std::string written = writeModel(again, 21800);
    // The edge decides: the 1 read for its start vertex is written as 0. The 2 of the second
    // vertex contradicts nothing and stays.
    EXPECT_NE(written.find("vertex $-1 -1 $-1 $6 0 $10 #"), std::string::npos);
    EXPECT_NE(written.find(second), std::string::npos);
}

// Compares all 16 entries with an absolute tolerance, which absorbs the rounding of the rotation's
// sine and cosine.
bool near(const KaGeMatrix3d& a, const KaGeMatrix3d& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > 1e-12)
                return false;
    return true;
}

TEST(BodyTransform, ComposesAndFindsItsFlagsAgain)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    ACIS::Body* body = file.GetBody();
    KaGeMatrix3d m;
    EXPECT_FALSE(body->GetTransformMatrix(m));
    const KaGeMatrix3d doubling = KaGeMatrix3d::scaling(2);
    // The body had no transform, so the first TransformBy creates one.
    body->TransformBy(doubling);
    ASSERT_NE(body->GetTransform(), nullptr);
    // The scale is kept apart from the matrix: doubling is stored as scale 2 with a matrix of
    // scale 1, and GetTransformMatrix puts the two together again.
    EXPECT_EQ(body->GetTransform()->scale(), 2);
    EXPECT_NEAR(body->GetTransform()->matrix().scale(), 1, 1e-12);
    EXPECT_FALSE(body->GetTransform()->rotates());
    ASSERT_TRUE(body->GetTransformMatrix(m));
    EXPECT_TRUE(near(m, doubling));
    // The second transform is applied on the left, and the flags follow the new matrix.
    const KaGeMatrix3d turn = KaGeMatrix3d::rotation(std::acos(-1) / 2, {0, 0, 1});
    body->TransformBy(turn);
    ASSERT_TRUE(body->GetTransformMatrix(m));
    EXPECT_TRUE(near(m, turn * doubling));
    EXPECT_TRUE(body->GetTransform()->rotates());
    // Undoing the turn leaves the doubling alone, so the rotation flag has to go back to false and
    // not stay set from the earlier call.
    body->TransformBy(turn.inverse());
    EXPECT_FALSE(body->GetTransform()->rotates());
    // The transform travels with the model.
    ACIS::File again;
    ASSERT_TRUE(readModel(again, writeModel(file)));
    ASSERT_TRUE(again.GetBody()->GetTransformMatrix(m));
    EXPECT_TRUE(near(m, doubling));
}

} // namespace
} // namespace test
