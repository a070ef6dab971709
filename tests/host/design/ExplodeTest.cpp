/*
 * Explodes a shared cell reference and checks the copies of its definition's components. The
 * fixture builds one definition and one instance, and the tests add components to the definition,
 * explode the instance and check either the copies or the error. A component point p lands at the
 * instance origin plus the instance matrix times (p - definition origin). A failed call must leave
 * the caller's array as it was.
 */
#include "tests/host/design/DesignFixture.h"

#include "host/design/Implementation.h"
#include "host/geometry/KaGeQuaternion.h"

#include <functional>
#include <numbers>

namespace {

// The quarter turn comes from a rounded pi, so turned coordinates can miss their exact values by a
// tiny amount.
constexpr double kTolerance = 1e-12;

void expectNear(const KaGePoint3d& actual, const KaGePoint3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A definition "Block" with its origin at (1, 2, 3), and an instance of it at (10, 0, 0) that turns
// it a quarter about z and doubles it.
class Explode : public test::DesignFixture {
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        definition_ = KaDgSharedCellDefinition::createObject();
        definition_->setName(L"Block");
        definition_->setOrigin({1, 2, 3});
        db_->getSharedCellDefinitionTable()->add(definition_.get());
        instance_ = KaDgSharedCellReference::createObject();
        instance_->setDefinitionName(L"Block");
        instance_->setOrigin({10, 0, 0});
        // The scale is uniform, so the order of the two factors does not matter. An offset of (1,
        // 0, 0) from the definition's origin becomes (0, 2, 0).
        instance_->setTransformation(KaGeMatrix3d::scaling(2) *
                                     KaGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1}));
        activeModel()->addElement(instance_.get());
    }

    // Hands the element back after adding it, so that a test can go on to set its fields; explode
    // sees them because the definition holds the same object. The order of the calls is the order
    // of the exploded copies.
    template <class T>
    KaSmartPtr<T> add()
    {
        auto element = T::createObject();
        definition_->add(element.get());
        return element;
    }

    KaSmartPtr<KaDgSharedCellDefinition> definition_;
    KaSmartPtr<KaDgSharedCellReference> instance_;
};

TEST_F(Explode, CopiesTheComponentsWhereTheInstanceShowsThem)
{
    const auto line = add<KaDgLine3d>();
    line->setStartPoint({1, 2, 3});
    line->setEndPoint({2, 2, 3});
    line->setColorIndex(4);
    const auto arc = add<KaDgArc3d>();
    arc->setOrigin({1, 3, 3});
    arc->setPrimaryAxis(1.5);
    arc->setSweepAngle(1);
    const auto cell = add<KaDgCellHeader3d>();
    cell->setOrigin({1, 2, 4});
    const auto solid = add<KaDgSolid>();
    const auto inner = KaDgLineString3d::createObject();
    inner->addVertex({1, 2, 5});
    dynamic_cast<CDGComplexGeneral&>(*solid->implementation()).addItem(inner.get());
    instance_->setColorOverrideFlag(true);
    instance_->setColorIndex(9);

    KaArray<KaRxObjectPtr> objects;
    ASSERT_EQ(instance_->explode(objects), eOk);
    ASSERT_EQ(objects.size(), 4u);

    const auto lineCopy = kaCast<KaDgLine3d>(objects[0]);
    EXPECT_FALSE(lineCopy->isDBRO());
    expectNear(lineCopy->getStartPoint(), {10, 0, 0});
    // (2, 2, 3) less (1, 2, 3) is (1, 0, 0); turned it is (0, 1, 0), doubled (0, 2, 0), and from
    // (10, 0, 0) that gives (10, 2, 0).
    expectNear(lineCopy->getEndPoint(), {10, 2, 0});
    EXPECT_EQ(lineCopy->getColorIndex(), 9u);
    // The definition's own line keeps its point and color; only the copy is moved and recolored.
    EXPECT_EQ(line->getEndPoint(), KaGePoint3d(2, 2, 3));
    EXPECT_EQ(line->getColorIndex(), 4u);

    const auto arcCopy = kaCast<KaDgArc3d>(objects[1]);
    expectNear(arcCopy->getOrigin(), {8, 0, 0});
    EXPECT_NEAR(arcCopy->getPrimaryAxis(), 3, kTolerance);
    EXPECT_EQ(arcCopy->getSweepAngle(), 1);
    // The scale went into the axis, 1.5 to 3, so the rotation must still give a unit vector.
    const KaGeVector3d turned = arcCopy->getRotation().rotate({1, 0, 0});
    expectNear(KaGePoint3d::kOrigin + turned, {0, 1, 0});

    const auto cellCopy = kaCast<KaDgCellHeader3d>(objects[2]);
    expectNear(cellCopy->getOrigin(), {10, 0, 2});
    // Unlike the arc, the cell keeps the scale in its matrix, so a unit x comes out with length 2.
    const auto& frame = dynamic_cast<const ECell3D&>(*cellCopy->implementation()).getTransformation();
    expectNear(frame * KaGePoint3d(1, 0, 0), {0, 2, 0});

    const auto solidCopy = kaCast<KaDgSolid>(objects[3]);
    ASSERT_EQ(solidCopy->componentCount(), 1u);
    const auto innerCopy = kaCast<KaDgLineString3d>(solidCopy->componentAt(0));
    expectNear(innerCopy->getVertexAt(0), {10, 0, 4});
    // The instance's color override also reaches a component inside the solid.
    EXPECT_EQ(innerCopy->getColorIndex(), 9u);
    EXPECT_EQ(solid->componentCount(), 1u);
}

TEST_F(Explode, FailuresLeaveTheObjectsAsTheyWere)
{
    const KaRxObjectPtr earlier = KaDgLine3d::createObject();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        KaResult expected;
    };
    const Case cases[] = {
        {"no such definition", [this] { instance_->setDefinitionName(L"Other"); }, eInvalidInput},
        {"a class the stand-in cannot move", [this] { add<KaDgText3d>(); }, eNotImplemented},
        {"a cell with components",
         [this] { add<KaDgCellHeader3d>()->addElement(KaDgLine3d::createObject()); }, eNotImplemented},
        {"an arc under a shear",
         [this] {
             KaGeMatrix3d shear;
             shear(0, 1) = 1;
             add<KaDgArc3d>();
             instance_->setTransformation(shear);
         },
         eNotImplemented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each round tears down first; the last SetUp
        // is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // A line can be exploded, so where the added component is the one refused, a good one
        // stands before it and its copy must not reach the array.
        add<KaDgLine3d>();
        c.arrange();
        KaArray<KaRxObjectPtr> objects{earlier};
        EXPECT_EQ(instance_->explode(objects), c.expected);
        EXPECT_EQ(objects, KaArray<KaRxObjectPtr>{earlier});
    }
    KaArray<KaRxObjectPtr> objects;
    EXPECT_EQ(KaDgSharedCellReference::createObject()->explode(objects), eInvalidInput);
}

TEST_F(Explode, AShearMovesPointsAndPoles)
{
    KaGeMatrix3d shear;
    shear(0, 1) = 1;
    instance_->setTransformation(shear);
    const auto curve = add<KaDgBSplineCurve3d>();
    curve->setNurbsData(2, false, false, {{1, 3, 3}, {1, 4, 3}}, KaGeKnotVector(), {});
    KaArray<KaRxObjectPtr> objects;
    ASSERT_EQ(instance_->explode(objects), eOk);
    const auto& poles = kaCast<KaDgBSplineCurve3d>(objects[0])->getNurbsData().poles;
    ASSERT_EQ(poles.size(), 2u);
    expectNear(poles[0], {11, 1, 0});
    // The shear turns x into x + y: the pole (1, 4, 3) is (0, 2, 0) from the definition's origin,
    // becomes (2, 2, 0) and lands at (12, 2, 0).
    expectNear(poles[1], {12, 2, 0});
}

} // namespace
