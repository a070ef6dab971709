#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {
namespace {

TEST(CoedgeRing, InsertingKeepsTheRingClosed)
{
    ACIS::File file;
    auto* edge = new ACIS::Edge(&file);
    ACIS::Coedge* coedges[] = {new ACIS::Coedge(&file), new ACIS::Coedge(&file), new ACIS::Coedge(&file)};
    edge->InsertCoedge(coedges[0]);
    EXPECT_EQ(edge->numCoedges(), 1);
    EXPECT_EQ(coedges[0]->GetPartner(), nullptr);
    edge->InsertCoedge(coedges[1]);
    edge->AddCoedgeOnEdge(coedges[2]);
    EXPECT_EQ(edge->numCoedges(), 3); // 1, 0, 2 and back to 1
    EXPECT_EQ(edge->GetCoedge(), coedges[1]);
    EXPECT_EQ(coedges[1]->GetPartner(), coedges[0]);
    EXPECT_EQ(coedges[0]->GetPartner(), coedges[2]);
    EXPECT_EQ(coedges[2]->GetPartner(), coedges[1]);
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
    b->SetPartner(b);
    EXPECT_LE(edge->numCoedges(), static_cast<std::int64_t>(file.size()));
}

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
    body->TransformBy(doubling);
    ASSERT_NE(body->GetTransform(), nullptr);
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
