// The step from a host interface back to the record behind it.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A coedge class that the library does not know by its type.
class MarkedCoedge final : public ACIS::Coedge {
public:
    using Coedge::Coedge;
};

// A coedge of another modeller.
class ForeignCoedge final : public KaIBrCoedge {
public:
    KaIBrFile* getBrep() const override { return nullptr; }
    KaIBrEdge* getEdge() const override { return nullptr; }
    KaIBrLoop* getLoop() const override { return nullptr; }
    KaIBrCoedge* nextOnEdge(const KaIBrCoedge*, KaIBrCoedge*& current) const override { return current; }
};

// The interface as a host hands it over, its class unseen by the compiler.
[[gnu::noinline]] const KaIBrCoedge* handedOver(const KaIBrCoedge& coedge)
{
    return &coedge;
}

template <class T, class I>
void expectSameAsFullCast(const ACIS::ENTITY* entity)
{
    if (const auto* own = dynamic_cast<const T*>(entity)) {
        EXPECT_EQ((ACIS::libraryEntity<T>(static_cast<const I*>(own))), own) << typeid(*entity).name();
    }
}

// Plain, tolerant and other subclasses all come back as themselves; null and foreign objects as null.
TEST(HostCast, EveryRecordComesBackAsItselfAndForeignObjectsAsNull)
{
    ACIS::File file;
    double tolerance = 1e-3;
    ACIS::Vertex* plain = ACIS::Vertex::CreateFromGePoint(&file, {0, 0, 0});
    ACIS::Vertex* tolerant = ACIS::Tvertex::CreateFromGePoint(&file, {1, 0, 0}, tolerance);
    auto* edge = new ACIS::Edge(nullptr, plain, tolerant, ACIS::kForward);
    new ACIS::Tedge(&file);
    new ACIS::Coedge(edge, ACIS::kForward);
    new ACIS::Tcoedge(edge, ACIS::kReversed, 0, 1);
    new MarkedCoedge(&file);
    new ACIS::Loop(&file);
    new ACIS::Face(&file);
    for (const ACIS::ENTITY* entity : file.entities()) {
        expectSameAsFullCast<ACIS::Vertex, KaIBrVertex>(entity);
        expectSameAsFullCast<ACIS::Edge, KaIBrEdge>(entity);
        expectSameAsFullCast<ACIS::Coedge, KaIBrCoedge>(entity);
        expectSameAsFullCast<ACIS::Loop, KaIBrLoop>(entity);
        expectSameAsFullCast<ACIS::Face, KaIBrFace>(entity);
    }
    const ForeignCoedge foreign;
    EXPECT_EQ(ACIS::libraryEntity<ACIS::Coedge>(handedOver(foreign)), nullptr);
    EXPECT_EQ(ACIS::libraryEntity<ACIS::Coedge>(static_cast<const KaIBrCoedge*>(nullptr)), nullptr);
}

} // namespace
} // namespace test
