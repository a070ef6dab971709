/*
 * While loaded, the module attaches one static Corners object to Shape, so that a Square answers
 * corner queries through its base class.
 */
#include "host/root/KaArray.h"
#include "host/root/KaRxClass.h"
#include "host/root/KaRxModule.h"
#include "tests/host/root/SampleClasses.h"

namespace {

class Corners : public CornerPE {
public:
    int corner(int index) const override { return KaArray<int>{10, 20}[index]; }
};

class SampleModule : public KaRxModule {
public:
    void initApp() override
    {
        if (!Shape::desc())
            throw KaError(eNotRegistered);
        CornerPE::rxInit();
        Shape::desc()->addX(CornerPE::desc(), &corners_);
    }

    void uninitApp() override
    {
        // Detaching comes first, as delX still needs the CornerPE descriptor.
        Shape::desc()->delX(CornerPE::desc());
        CornerPE::rxUninit();
    }

private:
    KaStaticRxObject<Corners> corners_;
};

} // namespace

KA_DEFINE_MODULE(SampleModule);
