/*
 * Checks that memory blocks of freed shapes are reused, and that a block still in use is not given
 * to another shape. Each shape carries its mark and point index as coordinates, so a block handed
 * out twice shows up as overwritten points.
 */
#include "isffbridge/isff/Shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<CRecHeader> shapeOf(int mark)
{
    std::unique_ptr<CIsffShape> shape = mark % 3 == 0
                                            ? std::make_unique<CIsffLine>()
                                            : std::make_unique<CIsffShape>(KaDgElement::kLineString, 3);
    for (int i = 0; i < shape->GetPointsCount(); ++i)
        shape->SetPointAt(i, {double(mark), double(i), 0});
    return shape;
}

bool intact(const CRecHeader& record, int mark)
{
    const auto& shape = dynamic_cast<const CIsffShape&>(record);
    for (int i = 0; i < shape.GetPointsCount(); ++i)
        if (shape.GetPointAt(i).x != mark || shape.GetPointAt(i).y != i)
            return false;
    return true;
}

} // namespace

TEST(SpareBlocks, ShapesFreedServeTheNextOnesAndNoLiveOneIsHandedOutAgain)
{
    // Made and freed in turn, as a conversion does: the block comes back.
    auto made = shapeOf(1);
    // Kept only to compare addresses; it must not be followed once the shape is freed.
    const void* first = made.get();
    made.reset();
    // Marks 1 and 2 both give line strings of three points, so the freed block has the right size.
    auto next = shapeOf(2);
    if (isff::spare::kKeeps) {
        EXPECT_EQ(next.get(), first);
    }
    next.reset();

    // Many alive at once, freed in an odd order, some on another thread, lines among them.
    std::vector<std::unique_ptr<CRecHeader>> alive;
    for (int i = 0; i < 200; ++i)
        alive.push_back(shapeOf(i));
    std::vector<std::unique_ptr<CRecHeader>> elsewhere;
    for (int i = 0; i < 200; i += 2)
        elsewhere.push_back(std::move(alive[i]));
    // Joined at once, so the blocks freed there are available before the next shapes are made.
    std::thread([&] { elsewhere.clear(); }).join();
    for (int i = 200; i < 300; ++i)
        alive.push_back(shapeOf(i));
    for (std::size_t i = 0; i < alive.size(); ++i)
        if (alive[i]) {
            EXPECT_TRUE(intact(*alive[i], int(i))) << i;
        }
}
